#pragma once

#include "model/season/season_data.h"

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace tailgate {

// ---- Numbers typed into boxes ------------------------------------------

// The numeric value of a box's text the way the program reads it: leading
// digits with at most one decimal point; anything else ends the number, and
// an empty or non-numeric text is 0.
double ValueOfText(std::string_view text);

// ---- Point spreads -------------------------------------------------------

// Applies the first matching rule to a spread box's text after a change:
// "." becomes "0.5", a lone 0 is dropped, no more than two whole digits,
// below 10 only ".5" may follow the point, and never more than 4 characters.
std::string ApplySpreadTextRules(const std::string& text);

// What a spread box shows after any change of its text, typed in the middle
// or pasted whole: everything from a second point on is dropped, then the
// rules above are applied until the text no longer changes.
std::string SettleSpreadText(const std::string& text);

// A spread as the box shows it: empty for 0, else its plain decimal form
// ("3", "3.5", "10.5").
std::string SpreadText(float value);

// What the two boxes of a game show, and how their contents are stored,
// for the spread-entry option ("Underdog" or anything else = favourite).
struct SpreadBoxes {
    float awayBox = 0;  // beside the away team
    float homeBox = 0;  // beside the home team
};
SpreadBoxes BoxesForSpreads(float awaySpread, float homeSpread, std::string_view psEntrys);
void SpreadsFromBoxes(const SpreadBoxes& boxes, std::string_view psEntrys, float& awaySpread, float& homeSpread);

// ---- Scores --------------------------------------------------------------

// A score box keeps at most two characters.
std::string CutScoreText(const std::string& text);

// Stores a game's scores with its winner and loser: the higher score wins;
// on a tie (0 to 0 included) both teams are 0, the home score is WinScore.
void SetGameScores(GameRec& game, std::uint8_t awayScore, std::uint8_t homeScore);

// ---- Confidence points ---------------------------------------------------

struct ConfidenceRange {
    int lowest = 1;
    int highest = 15;
};

// The values a week with `games` scheduled games uses: 16 - n to 15 under
// "MaxGames", else 1 to n.
ConfidenceRange RangeForWeek(int games, std::string_view maxCPoints);

// Number of games of the week (0..23) with both teams set.
int ScheduledGames(const GameTable& games, int week);

// The text of a confidence box after a digit is typed: once the box holds
// two or more characters (and a key was already typed since it took the
// focus) the box keeps its last character and the new digit.
std::string TypeConfidenceDigit(const std::string& text, char digit, bool typedSinceFocus);

// Values for the visible games from top to bottom.
std::vector<int> AscendingValues(const ConfidenceRange& range);
std::vector<int> DescendingValues(const ConfidenceRange& range);

// A source of uniform numbers in [0, 1), standing in for the random
// generator so tests can fix the draws.
using RandomSource = std::function<double()>;

// A clock-seeded source.
RandomSource ClockRandomSource();

// 1..n shuffled (k from n down to 1: swap the k-th with a random j-th among
// the first k), each raised by 15 - n under "MaxGames".
std::vector<int> RandomValues(int games, std::string_view maxCPoints, const RandomSource& random);

// ---- Picks ----------------------------------------------------------------

enum class PickSide { None, Away, Home };

// The quick picks: favourites take the side with fewer points (home when
// there is no spread), underdogs the other; random draws each game.
PickSide FavoritePick(const GameRec& game);
PickSide UnderdogPick(const GameRec& game);
PickSide RandomPick(const RandomSource& random);

// Captions of a game's away and home buttons: the school names, with the
// spread shown beside the favourite under "Favorite" and beside the
// underdog otherwise.
struct PickCaptions {
    std::string away;
    std::string home;
};
PickCaptions CaptionsForGame(const GameRec& game, const std::string& awayName, const std::string& homeName,
                             std::string_view psEntrys);

// ---- Schedule -------------------------------------------------------------

// One line for every team named more than once in a week: in two or more
// games ("Week 2: Air Force in games 3 and 7") or on both sides of one game
// ("Week 2: Air Force on both sides of game 4"). Weeks and games count from 1.
std::vector<std::string> ScheduleClashes(const GameTable& games, const std::array<std::string, NumTeams>& names);

// ---- Teams ---------------------------------------------------------------

inline constexpr std::size_t EditedNameLength = 16;
inline constexpr std::size_t EditedAbbrLength = 3;

// A line of the team list: the name padded to 16 characters, then the code.
std::string TeamLine(const std::string& name, const std::string& abbr);

// ---- Roster -------------------------------------------------------------

// An entry of the roster list: the name as typed and the number tying it to
// a member of the table (new names get numbers from the count at opening).
struct RosterEntry {
    std::string name;
    int item = 0;
};

// The table a roster save writes: entries in list order; each entry whose
// number is an old member (0 .. countAtOpening - 1) carries that member's
// record with the new name, every other entry becomes a new member with the
// next player ID (raising `boxPlayers`). A new ID is past the counter, every
// old member's ID and `highestTaken` (the sports box players' highest): an
// older or hand-made pool's counter may lag behind the IDs in use.
std::vector<PlayerRec> BuildSavedRoster(const std::vector<RosterEntry>& entries, const std::vector<PlayerRec>& old,
                                        int countAtOpening, std::int16_t& boxPlayers, std::int16_t highestTaken = 0);

// One line for each ID that two or more members share: 'Members "Ann Vance"
// and "5" share the ID 1.'.
std::vector<std::string> SharedMemberIds(const std::vector<PlayerRec>& players);

}  // namespace tailgate
