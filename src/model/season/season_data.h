#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace tailgate {

// Fixed sizes of the season tables; the data files depend on them.
inline constexpr int NumWeeks = 24;      // scheduled weeks, index = week shown - 1
inline constexpr int GamesPerWeek = 15;  // game slots per week; slot 14 is the game of the week
inline constexpr int NumTeams = 138;     // team slots; slot 0 means "no team"
inline constexpr int PickWeeks = 25;     // week rows of a member's arrays; row 24 is never written
inline constexpr int PickGames = 16;     // game columns of a member's arrays; column 15 is never written

inline constexpr int GameOfTheWeek = GamesPerWeek - 1;
inline constexpr int NameLength = 18;  // characters of a member's name in storage

// Value of SpreadWinner/SpreadLoser for a game without a result yet: neither
// 0 (a push) nor any team index.
inline constexpr std::uint8_t NoResult = 255;

// One scheduled game. Team fields hold team indexes (0 = empty slot).
struct GameRec {
    std::uint8_t HomeTeam = 0;
    std::uint8_t AwayTeam = 0;
    std::uint8_t HomeScore = 0;
    std::uint8_t AwayScore = 0;
    std::uint8_t WinScore = 0;   // straight-up winner's points (home score on a tie)
    std::uint8_t LoseScore = 0;  // straight-up loser's points (away score on a tie)
    float HomeSpread = 0.0f;     // added to the home score when graded against the spread
    float AwaySpread = 0.0f;     // added to the away score likewise
    std::uint8_t Winner = 0;     // 0 on a tie
    std::uint8_t Loser = 0;
    std::uint8_t SpreadWinner = 0;  // 0 on a push, NoResult when unscored
    std::uint8_t SpreadLoser = 0;
    std::uint8_t Reserved = 0;

    // A slot with neither team set is empty and skipped everywhere.
    [[nodiscard]] bool isEmpty() const { return HomeTeam == 0 && AwayTeam == 0; }

    friend bool operator==(const GameRec&, const GameRec&) = default;
};

using WeekGames = std::array<GameRec, GamesPerWeek>;
using GameTable = std::array<WeekGames, NumWeeks>;  // indexed [week][game]

// A game against the spread: the side whose score plus its spread (in single
// precision) is larger wins, a push gives 0 to both, and a game without a
// score gives NoResult to both. Grading works it out from the game itself,
// so it never depends on what a file last stored.
struct SpreadOutcome {
    std::uint8_t winner = NoResult;
    std::uint8_t loser = NoResult;
};
SpreadOutcome SpreadResultOf(const GameRec& game);

// Writes SpreadWinner/SpreadLoser of every game of weeks 0..lastWeek, the
// bytes Game.dat keeps for them.
void ComputeSpreadResults(GameTable& games, int lastWeek);

// Per-member pick and confidence grids, indexed [week 0..24][game 0..15].
using PickRow = std::array<std::uint8_t, PickGames>;  // one week of a grid
using PickGrid = std::array<PickRow, PickWeeks>;

// One pool member.
struct PlayerRec {
    // Always NameLength characters, blank-padded (UTF-8 in memory; every
    // character is one that the data file can hold).
    std::string Name = std::string(NameLength, ' ');
    PickGrid Picks{};  // team index picked per game; 0 = no pick
    PickGrid Conf{};   // confidence points per game
    std::int16_t PlayerId = 0;
    std::array<std::uint8_t, PickWeeks> Tiebreak{};  // guess on the game of the week

    friend bool operator==(const PlayerRec&, const PlayerRec&) = default;
};

// Pool options and the other settings mirrored in memory, with the values a
// pool starts with when its settings file does not say otherwise.
struct PoolSettings {
    std::string PointSpreads = "No";         // "Yes" | "No"
    std::string PSEntrys = "Underdog";       // "Underdog" | "Favorite"
    std::string PoolSort = "Wins";           // "Wins" | "WinPct" | "Confidence"
    std::string MondayPts = "TotalPoints";   // "TotalPoints" | "WinningMargin" | "NotUsed"
    std::string MaxCPoints = "GamesPlayed";  // "GamesPlayed" | "MaxGames"
    std::string TBMethod = "MonGame";        // "MonGame" | "Wins" | "WinPct" | "NotUsed"
    std::string SecondaryTB = "Monday";      // "Monday" | "None"
    std::string PicksheetComment = "Pick Sheets are due by Friday, Noon";
    std::string GroupBy = "FavUnd";            // "FavUnd" | "HomeAway"
    std::string BackgroundStyle = "Shadowed";  // "Shadowed" | "Recessed" | "None"

    friend bool operator==(const PoolSettings&, const PoolSettings&) = default;
};

// Data files that could not be read when the pool was opened. A save never
// replaces such a file with what was (not) loaded from it.
struct UnreadFiles {
    bool games = false;
    bool pool = false;

    friend bool operator==(const UnreadFiles&, const UnreadFiles&) = default;
};

// The whole season in memory. The application owns exactly one and hands it
// to each window it opens.
struct Season {
    GameTable Games{};
    std::vector<PlayerRec> Players;
    std::array<std::string, NumTeams> TeamNames;
    std::array<std::string, NumTeams> TeamAbbrs;
    std::int16_t CurrentWeek = 1;  // 1..24
    PoolSettings Options;
    std::int16_t BoxPlayers = 0;  // the last player ID handed out
    std::string IniFile;          // full path of the settings file
    UnreadFiles Unread;

    [[nodiscard]] int NumPlayers() const { return static_cast<int>(Players.size()); }

    GameRec& game(int week, int slot) { return Games.at(week).at(slot); }
    [[nodiscard]] const GameRec& game(int week, int slot) const { return Games.at(week).at(slot); }
};

// Values one window leaves for the next one it opens.
struct HandOver {
    std::int16_t SelPlayer = 0;  // member the picks editor shows first
    bool SortOverrideOn = false;
    std::string SortOverride;  // a PoolSort value
    bool TourActive = false;
    bool TeamsChanged = false;
    bool PlayersChanged = false;
    bool OutputToFile = false;
    bool OutputToPrinter = false;
    bool OutputToClipboard = false;
    std::int16_t Copies = 1;
    bool OnePerPlayer = false;
    std::string PrinterName;  // chosen in Printer Setup; empty: the default printer
};

// Empties the season for a new one: no members and every game slot zeroed.
// Team names, options, the settings path and the current week are kept;
// the new-season command resets what it must in the settings file itself.
void ClearSeason(Season& season);

// Moves a week (1..24) one step by a spin button; false, and no change, at
// either end of the season.
bool StepWeek(int& week, int step);

// Returns the member's name without its trailing blanks, as windows show it.
std::string TrimmedName(const PlayerRec& player);

// True when the member has picked at least one game of the week (0..24).
bool HasPicksInWeek(const PlayerRec& player, int week);

// A game is scored once either score is not 0.
inline bool IsScored(const GameRec& game)
{
    return game.HomeScore != 0 || game.AwayScore != 0;
}

struct WeekCounts {
    int scheduled = 0;  // game slots with both teams set
    int scored = 0;     // of those, the scored ones
};

// Counts the games of a week (0..23) that have both teams set, and how many
// of them are scored.
WeekCounts CountWeekGames(const Season& season, int week);

}  // namespace tailgate
