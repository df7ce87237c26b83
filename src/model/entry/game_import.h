#pragma once

#include "model/entry/csv_reader.h"
#include "model/files/file_io.h"
#include "model/season/season_data.h"

#include <array>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tailgate {

class PoolFolder;
class ProfileDocument;

// ---- Reading the file ------------------------------------------------------

// One game of the file. Columns are found by their header, case, blanks,
// underscores and dashes aside, under the names public season files use
// (kGameColumns in import_columns.h lists them).
struct ImportedGame {
    int line = 0;
    int week = 0;
    std::string away;
    std::string home;
    std::optional<int> awayScore;
    std::optional<int> homeScore;
    std::optional<double> spread;  // points by which the home team is favoured
    std::string kickoff;           // day and time as the file gives them, or empty
};

// Every game of a file, in file order (at most 2,000 a week: a file with
// more is no schedule, and its reading is an error).
struct ImportedGames {
    std::vector<ImportedGame> games;
    bool hasScores = false;          // the file has both score columns
    std::vector<std::string> notes;  // what the reader had to assume
    [[nodiscard]] bool empty() const { return games.empty(); }
};

// Reads the games of a CSV file (fields separated by ',' or, when the
// header has ';' and no ',', by ';' with ',' as the decimal sign). Each bad
// value is an error naming its line and column ("Line 7, column
// home_score: ..."); after the first hundred the rest are only counted. A
// file that is not CSV at all (empty, a quote left open) fails.
Status ReadImportedGames(std::string_view text, ImportedGames& imported, std::vector<std::string>& errors);

// A team code is stored as a key of the settings file, so it is letters,
// digits, blanks and a few marks (. & ' - ( ) [ ] / +), and never starts
// with "[" (a section header).
bool IsTeamCode(std::string_view code);

// ---- Teams -----------------------------------------------------------------

// The professional league's team codes of the last thirty seasons, each
// with the built-in slot of its city. The table's abbreviations are club
// nicknames ("Chi" is Kansas City's), so codes are never matched to them.
std::optional<int> BuiltInTeamForCode(std::string_view code);

// A club's name today, when it differs from the built-in table's, and its
// abbreviation when the slot's would be wrong: clubs that moved ("LV" plays in
// the Oakland slot as "Las Vegas[P]") or came after the table ("HOU",
// "CLE": slot 0, they need a spare slot).
struct CurrentClub {
    int team = 0;  // the built-in slot, or 0
    std::string_view name;
    std::string_view abbr;
};
std::optional<CurrentClub> CurrentClubForCode(std::string_view code);

// A school's name reduced to what tells schools apart: case, accents,
// apostrophes and punctuation dropped, "&" read as "and", "University of"
// dropped, "State" read as "St" and North/South/East/West/Central (and
// their -ern forms) as N/S/E/W/C.
std::string NormalisedSchoolName(std::string_view name);

// The slot whose name (as the pool's table has it now) is the school's,
// after normalising both, then through the built-in list of other common
// names ("USC", "Ole Miss", "LSU", ...). Nothing when no slot or two slots
// match: a name is never guessed.
std::optional<int> TeamForSchoolName(std::string_view name, const std::array<std::string, NumTeams>& names);
// The same with the pool's names normalised once, for many names looked up.
struct SchoolNames {
    std::array<std::string, NumTeams> normalised;
};
SchoolNames NormalisedSchoolNames(const std::array<std::string, NumTeams>& names);
std::optional<int> TeamForSchoolName(std::string_view name, const SchoolNames& schools);

// Where the team of each code comes from, in this order: the organiser's
// choice, the mapping remembered from the last import, the built-in list,
// a school of that name (TeamForSchoolName). Codes without one are listed.
// Codes are matched without regard to case, as the settings file does: "nyj"
// is "NYJ".
struct CodeLess {
    using is_transparent = void;
    bool operator()(std::string_view a, std::string_view b) const;
};
using TeamChoices = std::map<std::string, int, CodeLess>;
bool SameCode(std::string_view a, std::string_view b);
struct TeamMapping {
    TeamChoices teams;
    std::vector<std::string> unmapped;
    // Whether both teams of the game have a slot.
    [[nodiscard]] bool places(const ImportedGame& game) const;
};
TeamMapping MapTeams(const ImportedGames& imported, const TeamChoices& chosen, const ProfileDocument& settings,
                     const std::array<std::string, NumTeams>& names);

// The remembered mapping: settings section "Import Teams", key = code,
// value = team number. Only team codes are written.
void RememberTeams(const TeamMapping& mapping, ProfileDocument& settings);

// The organiser's "TEAM" for a code: a team number, or a name as the pool's
// table shows it (case aside).
std::optional<int> TeamForChoice(std::string_view text, const std::array<std::string, NumTeams>& names);

// A club whose slot should carry its name of today, or a club without a
// slot and the spare slots it could take: slots no game of the season or
// of the file uses yet, never one the schedule uses.
struct RenameOffer {
    std::string code;
    int team = 0;  // the slot it uses, or 0 when it has none yet
    std::string name;
    std::string abbr;
    std::vector<int> spareSlots;  // when team is 0
};
// Each club or kept school without a slot is offered a slot of its own
// (the first of its `spareSlots`), the same whichever other offers are
// taken. A school kept on purpose without a slot is offered one under its
// name as the file writes it (cut to the team editor's 16 characters). When
// a club would take the name a slot still has (HOU's "Houston[P]", the slot
// TEN plays in), that slot's rename is offered too.
std::vector<RenameOffer> RenameOffers(const TeamMapping& mapping, const std::vector<std::string>& codesInUse,
                                      const GameTable& schedule, const std::array<std::string, NumTeams>& names,
                                      const std::vector<std::string>& keptWithoutSlot = {});

// The other offers that must be taken with the offer, or the table would
// hold one name twice: the rename of the slot whose name it takes, and the
// other way round.
std::vector<std::size_t> TiedOffers(const std::vector<RenameOffer>& offers, std::size_t offer,
                                    const std::array<std::string, NumTeams>& names);

// Why the accepted offers cannot be taken: a line for each that would give
// a name another team keeps. Empty when the table stays one name a team.
std::vector<std::string> RenameClashes(const std::vector<RenameOffer>& accepted,
                                       const std::array<std::string, NumTeams>& names);

// Accepts the offers: a club without a slot takes the slot its offer names,
// and each slot's name (and, for a spare slot, abbreviation) is written as
// the team editor writes them ("School Name", "School Abbr").
void AcceptRenames(const std::vector<RenameOffer>& offers, TeamMapping& mapping, ProfileDocument& settings,
                   std::array<std::string, NumTeams>& names, std::array<std::string, NumTeams>& abbrs);

// ---- The week's slate ------------------------------------------------------

// A game of a week named the way the organiser and the settings file name
// it: "3:ARI@ATL" (week, away code, home code).
struct GameKey {
    int week = 0;
    std::string away;
    std::string home;
};
std::optional<GameKey> ParseGameKey(std::string_view text);
std::string GameKeyText(const GameKey& key);

// The games of one week of the file and which of them the pool takes: at
// most 15, one of them the game of the week (slot 15).
struct WeekSlate {
    int week = 0;
    std::vector<std::size_t> games;   // indexes into ImportedGames::games, file order
    std::vector<std::size_t> chosen;  // in file order
    std::optional<std::size_t> gameOfWeek;
    [[nodiscard]] bool isChosen(std::size_t game) const;
};

// The organiser's rules for the slates.
struct SlateRules {
    int gamesPerWeek = GamesPerWeek;  // 1..15
    std::vector<GameKey> keep;
    std::vector<GameKey> skip;
    std::vector<GameKey> gameOfWeek;
};

struct ImportOptions {
    int firstWeek = 1;
    int lastWeek = NumWeeks;
    bool gameOfWeekLast = true;  // a week's game of the week goes into slot 15
    bool replace = false;        // conflicting weeks are replaced, not left alone
};

// The first choice of each week in range: every game when it fits, the
// last in file order the game of the week; otherwise the week's last game
// whose two teams are placed is the game of the week, with the first
// others whose teams are placed (gamesPerWeek in all). Then the choices
// remembered from the last import of the file (settings section "Import
// Games", key "3:ARI@ATL", value "Yes", "No" or "Game of the Week"), then
// the rules. A rule naming a game the file does not have, or a week left
// with more than 15 games, is an error.
std::vector<WeekSlate> ChooseSlates(const ImportedGames& imported, const TeamMapping& mapping,
                                    const ImportOptions& options, const SlateRules& rules,
                                    const ProfileDocument& settings, std::vector<std::string>& errors);

// The team codes of the slates' games (every game, or the chosen ones,
// `&WeekSlate::chosen`), each once (case aside), in file order.
std::vector<std::string> CodesOfGames(const std::vector<WeekSlate>& slates, const ImportedGames& games,
                                      std::vector<std::size_t> WeekSlate::*which);
// The codes without a team in the games the slates take: schools the
// organiser kept on purpose, offered a spare slot.
std::vector<std::string> KeptWithoutSlot(const ImportedGames& games, const TeamMapping& mapping,
                                         const std::vector<WeekSlate>& slates);

struct ImportPlan;
// Remembers the choice of each week the plan writes, for the next import of
// the file; a week left alone is chosen afresh next time.
void RememberSlates(const std::vector<WeekSlate>& slates, const ImportedGames& imported, const ImportPlan& plan,
                    ProfileDocument& settings);

// ---- The plan --------------------------------------------------------------

// A game the week holds that the import would replace or take the score
// of, and the week the file has it in when that is another (a game moved).
struct WeekConflict {
    std::size_t slot = 0;
    GameRec now;
    std::optional<GameRec> next;  // the game the slot would take, if any
    int fileWeek = 0;
    std::optional<std::size_t> movedTo;  // the slot of the week the game moves to
    bool notChosen = false;              // the file has the game this week, left out
};

struct WeekPreview {
    int week = 0;
    int added = 0;
    int changed = 0;
    int unchanged = 0;
    int conflicts = 0;
    bool noneChosen = false;
    bool applied = false;              // written: games chosen, and no conflict or a replace
    int withPicks = 0;                 // conflicts that would displace a game with picks
    int picksCleared = 0;              // members whose picks on displaced games are cleared
    std::vector<std::size_t> leftOut;  // the file's games of the week not taken
    std::vector<WeekConflict> conflictGames;
};

// What an import would do: the schedule afterwards, a preview per week, and
// every error (with any error nothing may be written), among them a team
// without a slot in a chosen game, a game whose two codes stand for the
// same team and a team in two chosen games of a week. A game already in the
// week keeps its slot (matched by its two teams), so picks made against slot
// numbers stay with their game, and a scored game keeps its score against a
// row without one; a chosen game that would take the slot of a game with
// picks is a conflict. A week replaced clears every member's pick and
// confidence points on each slot that takes other teams (or none): they were
// made for the game displaced.
struct ImportPlan {
    GameTable games{};
    std::vector<PlayerRec> players;  // the members afterwards
    std::vector<WeekPreview> weeks;
    std::vector<std::string> errors;
    std::vector<std::string> notes;  // e.g. a file without score columns
    [[nodiscard]] bool ok() const { return errors.empty(); }
};
// Whether writing the plan would leave the games and picks as they are.
bool ChangesNothing(const ImportPlan& plan, const GameTable& current, const std::vector<PlayerRec>& players);
ImportPlan PlanImport(const GameTable& current, const std::vector<PlayerRec>& players, const ImportedGames& imported,
                      const TeamMapping& mapping, const std::vector<WeekSlate>& slates, const ImportOptions& options);
// The same with the first choice of every week and no picks to keep.
ImportPlan PlanImport(const GameTable& current, const ImportedGames& imported, const TeamMapping& mapping,
                      const ImportOptions& options);

// Saves an import: first the settings file (the renames taken, the team of
// each code, the choice of each week written and, when given, the file read,
// for the window to offer next time), then Game.dat, so a schedule is never
// saved using a slot whose new name failed to save, then Pool.dat when the
// plan clears picks on displaced games. The season in memory
// changes only as its files do; the message of a failure says what was saved.
struct GameImportSave {
    const ImportPlan& plan;
    const TeamMapping& mapping;
    const ImportedGames& games;
    const std::vector<WeekSlate>& slates;
    const std::vector<RenameOffer>& renames;
    std::string_view gamesFile;
};
Status SaveGameImport(Season& season, const PoolFolder& folder, const GameImportSave& save);

// The file last imported, as SaveGameImport remembered it, or empty.
std::string LastGamesFile(const ProfileDocument& settings);

// The preview as lines: the notes, a line a week ("Week 3: 14 added, 0
// changed, 0 unchanged, 0 conflicts", with "left alone" for a conflicting
// week not replaced, the games in conflict and the games left out, "no slot"
// for those with a team the pool has no slot for), then the team of each
// code ("CHI -> 22 Chicago[P]"). A week replaced counts its conflicts as
// replaced and says how many members' picks on displaced games are cleared.
// Unless the plan is `Written`, the week
// lines say what would be done ("Week 3: 14 to add, ..."), never "added".
enum class PreviewOf { Plan, Written };
std::vector<std::string> PreviewLines(const ImportPlan& plan, const ImportedGames& imported, const TeamMapping& mapping,
                                      const std::array<std::string, NumTeams>& names, PreviewOf preview);

}  // namespace tailgate
