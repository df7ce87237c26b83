#pragma once

#include "model/files/file_io.h"
#include "model/season/season_data.h"

#include <array>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tailgate {

class ProfileDocument;

// ---- Reading the file ------------------------------------------------------

// A CSV file: the header's names and the records, each with the line it
// starts on. Fields may be quoted ("a, ""b"""), records end with LF or
// CR LF, and a quoted field may span lines.
struct CsvTable {
    std::vector<std::string> header;
    std::vector<std::vector<std::string>> records;
    std::vector<int> lines;  // the line each record starts on, from 1
};
Status ParseCsv(std::string_view text, CsvTable& table);

// One game of the file, from the columns "week", "away_team", "home_team"
// and, when present and filled, "away_score", "home_score", "spread_line".
struct ImportedGame {
    int line = 0;
    int week = 0;
    std::string away;
    std::string home;
    std::optional<int> awayScore;
    std::optional<int> homeScore;
    std::optional<double> spread;  // points by which the home team is favoured
};

// The games of a file. A week can hold 15 games, so only the first 16 of
// each week are kept (enough to see that a week holds too many) and the
// rest are only counted: memory stays small whatever the file's size.
struct ImportedGames {
    std::vector<ImportedGame> games;
    std::array<std::size_t, NumWeeks> perWeek{};  // the file's games of each week
    [[nodiscard]] bool empty() const { return games.empty(); }
};

// Reads the games of a CSV file as it goes, keeping only the columns above.
// Each bad value is an error naming its line and column ("Line 7, column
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

// Where the team of each code comes from, in this order: the organiser's
// choice, the mapping remembered from the last import, the built-in list,
// a school of exactly that name (case aside). Codes without one are listed.
// Codes are matched without regard to case, as the settings file does: "nyj"
// is "NYJ".
struct CodeLess {
    using is_transparent = void;
    bool operator()(std::string_view a, std::string_view b) const;
};
using TeamChoices = std::map<std::string, int, CodeLess>;
struct TeamMapping {
    TeamChoices teams;
    std::vector<std::string> unmapped;
};
TeamMapping MapTeams(const ImportedGames& imported, const TeamChoices& chosen, const ProfileDocument& settings,
                     const std::array<std::string, NumTeams>& names);

// The remembered mapping: settings section "Import Teams", key = code,
// value = team number. Only team codes are written.
void RememberTeams(const TeamMapping& mapping, ProfileDocument& settings);

// ---- The plan --------------------------------------------------------------

struct ImportOptions {
    int firstWeek = 1;
    int lastWeek = NumWeeks;
    bool gameOfWeekLast = true;  // a week's last game goes into slot 15
    bool replace = false;        // conflicting weeks are replaced, not left alone
};

struct WeekPreview {
    int week = 0;
    int added = 0;
    int changed = 0;
    int unchanged = 0;
    int conflicts = 0;
    bool applied = false;
};

// What an import would do: the schedule afterwards, a preview per week, and
// every error (with any error nothing may be written), among them a game
// whose two codes stand for the same team.
struct ImportPlan {
    GameTable games{};
    std::vector<WeekPreview> weeks;
    std::vector<std::string> errors;
    [[nodiscard]] bool ok() const { return errors.empty(); }
};
ImportPlan PlanImport(const GameTable& current, const ImportedGames& imported, const TeamMapping& mapping,
                      const ImportOptions& options);

// The preview as lines: the mapping ("CHI -> 22 Chicago[P]"), a line a week
// ("Week 3: 14 added, 0 changed, 0 unchanged, 0 conflicts", with "left
// alone" for a conflicting week not replaced), then the errors.
std::vector<std::string> PreviewLines(const ImportPlan& plan, const TeamMapping& mapping,
                                      const std::array<std::string, NumTeams>& names);

}  // namespace tailgate
