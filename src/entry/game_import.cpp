/*
 * Imports a schedule from CSV text into the season's game table. ParseCsv splits the text into a
 * header and records, noting the line each record starts on. ReadImportedGames finds the named
 * columns and turns each valid record into an ImportedGame, collecting one message per problem.
 * MapTeams resolves each team code to a team number, and PlanImport lays the games into week slots
 * on a copy of the current table and counts the effect on each week. PreviewLines renders the
 * mapping and the counts as text, and RememberTeams stores the mapping in the settings for later
 * imports.
 */
#include "entry/game_import.h"

#include "core/profile_file.h"
#include "core/season_load.h"
#include "core/text_codec.h"
#include "entry/entry_rules.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace tailgate {
namespace {

// Settings section mapping team codes to team numbers, written by RememberTeams and read back by
// MapTeams.
constexpr std::string_view kImportTeams = "Import Teams";

std::string Trimmed(std::string_view text)
{
    return TrimAndCut(text, std::string::npos);
}

std::string Problem(int line, std::string_view column, const std::string& text)
{
    return "Line " + std::to_string(line) + ", column " + std::string(column) + ": " + text;
}

bool ParseInt(std::string_view text, int& value)
{
    const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text must be the number: "12x" parses 12 but stops short of the end, so it is
    // refused; a leading '+' is refused by from_chars as well.
    return result.ec == std::errc() && result.ptr == text.data() + text.size();
}

bool ParseNumber(std::string_view text, double& value)
{
    const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
    // Also refuses inf and nan, which from_chars accepts for a double.
    return result.ec == std::errc() && result.ptr == text.data() + text.size() && std::isfinite(value);
}

// Index of each recognised header column, or -1 when the header lacks it.
struct Columns {
    int week = -1;
    int away = -1;
    int home = -1;
    int awayScore = -1;
    int homeScore = -1;
    int spread = -1;
};

std::string Field(const std::vector<std::string>& record, int column)
{
    // A missing column (-1) and a record too short to reach the column both yield an empty field.
    return column >= 0 && static_cast<std::size_t>(column) < record.size()
        ? Trimmed(record[static_cast<std::size_t>(column)])
        : std::string();
}

std::optional<int> Score(const std::vector<std::string>& record, int column, int line, std::string_view name,
                         std::vector<std::string>& errors)
{
    const std::string text = Field(record, column);
    // An empty score means no score, not an error.
    if (text.empty())
        return std::nullopt;
    int value = 0;
    // A number too large for an int fails ParseInt and is reported the same way as one above 255.
    if (!ParseInt(text, value) || value < 0 || value > 255) {
        errors.push_back(Problem(line, name, "\"" + text + "\" is not a score from 0 to 255."));
        return std::nullopt;
    }
    return value;
}

// The game a line of the file makes, in the form Game.dat holds.
GameRec GameOf(const ImportedGame& game, const TeamMapping& mapping)
{
    GameRec record;
    // at throws for a code not in mapping.teams; PlanImport reaches this only when
    // mapping.unmapped is empty.
    record.AwayTeam = static_cast<std::uint8_t>(mapping.teams.at(game.away));
    record.HomeTeam = static_cast<std::uint8_t>(mapping.teams.at(game.home));
    // A positive spread goes to the away side, and a negative one goes to the home side as its
    // absolute value, e.g. -3.5 sets HomeSpread to 3.5; zero sets neither.
    if (game.spread && *game.spread > 0)
        record.AwaySpread = static_cast<float>(*game.spread);
    else if (game.spread && *game.spread < 0)
        record.HomeSpread = static_cast<float>(-*game.spread);
    // Scores are set only when both are given; a lone score is dropped.
    if (game.awayScore && game.homeScore)
        SetGameScores(record, static_cast<std::uint8_t>(*game.awayScore), static_cast<std::uint8_t>(*game.homeScore));
    return record;
}

bool IsEmptySlot(const GameRec& game)
{
    // A slot counts as empty when it has no teams, no score and no spread.
    return game.HomeTeam == 0 && game.AwayTeam == 0 && !IsScored(game) && game.HomeSpread == 0 && game.AwaySpread == 0;
}

bool SameGame(const GameRec& a, const GameRec& b)
{
    return a.HomeTeam == b.HomeTeam && a.AwayTeam == b.AwayTeam && a.HomeSpread == b.HomeSpread
        && a.AwaySpread == b.AwaySpread && a.HomeScore == b.HomeScore && a.AwayScore == b.AwayScore;
}

// Counts what one week's import does to the week as it stands.
WeekPreview CompareWeek(int week, const std::array<GameRec, GamesPerWeek>& current,
                        const std::array<std::optional<GameRec>, GamesPerWeek>& imported)
{
    WeekPreview preview;
    preview.week = week;
    for (std::size_t slot = 0; slot < GamesPerWeek; ++slot) {
        const GameRec& now = current[slot];
        if (!imported[slot]) {
            preview.conflicts += IsEmptySlot(now) ? 0 : 1;  // the week holds another game
            continue;
        }
        const GameRec& next = *imported[slot];
        // The checks run in order, so an empty slot is always an addition, and a different pair of
        // teams is a conflict even when the scores match.
        if (IsEmptySlot(now))
            ++preview.added;
        else if (SameGame(now, next))
            ++preview.unchanged;
        else if (now.HomeTeam != next.HomeTeam || now.AwayTeam != next.AwayTeam)
            ++preview.conflicts;
        else if (IsScored(now) && (now.HomeScore != next.HomeScore || now.AwayScore != next.AwayScore))
            ++preview.conflicts;  // a score already entered would be overwritten
        else
            ++preview.changed;
    }
    return preview;
}

// Codes of the professional league since the mid-nineties, by the city slot
// of the built-in table. HOU is left to the organiser: it named the Oilers,
// now TEN, and later a new club.
struct CodeSlot {
    std::string_view code;
    int team;
};
// Looked up by exact, case-sensitive match; several codes share a number where the table lists
// them so.
constexpr CodeSlot kCodes[] = {
    {"ARI", 6},   {"ATL", 10}, {"BAL", 13},  {"BUF", 17},  {"CAR", 20}, {"CHI", 22},  {"CIN", 24},  {"DAL", 28},
    {"DEN", 29},  {"DET", 30}, {"GB", 39},   {"TEN", 42},  {"IND", 45}, {"JAX", 48},  {"JAC", 48},  {"KC", 50},
    {"MIA", 61},  {"MIN", 65}, {"NE", 76},   {"NO", 79},   {"NYG", 82}, {"NYJ", 83},  {"OAK", 84},  {"LV", 84},
    {"PHI", 93},  {"PIT", 95}, {"SD", 101},  {"LAC", 101}, {"SF", 103}, {"SEA", 105}, {"STL", 109}, {"LA", 109},
    {"LAR", 109}, {"TB", 112}, {"WAS", 135}, {"WSH", 135},
};

}  // namespace

Status ParseCsv(std::string_view text, CsvTable& table)
{
    CsvTable parsed;
    std::vector<std::string> record;
    std::string field;
    bool quoted = false;
    bool fieldStarted = false;
    int line = 1;
    int recordLine = 1;
    // Closes the current record: a lone empty field (a blank line) is dropped, the first non-blank
    // record becomes the header, and each later one is stored with the line it began on.
    const auto endRecord = [&] {
        record.push_back(std::move(field));
        field.clear();
        const bool blank = record.size() == 1 && record[0].empty();
        if (!blank) {
            if (parsed.header.empty() && parsed.records.empty())
                parsed.header = std::move(record);
            else {
                parsed.records.push_back(std::move(record));
                parsed.lines.push_back(recordLine);
            }
        }
        record.clear();
        fieldStarted = false;
    };
    if (text.starts_with("\xEF\xBB\xBF"))
        text.remove_prefix(3);  // a byte-order mark
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (quoted) {
            // Inside quotes a doubled quote stands for one quote, e.g. "a""b" yields a"b.
            if (c == '"' && i + 1 < text.size() && text[i + 1] == '"') {
                field += '"';
                ++i;
            } else if (c == '"') {
                quoted = false;
            } else {
                // Line breaks inside a quoted field stay in the field but still advance the count,
                // so later records report the line they really start on.
                line += c == '\n' ? 1 : 0;
                field += c;
            }
            continue;
        }
        // A quote opens a quoted field only at the start of a field; anywhere else, including
        // after a closing quote, it is kept as an ordinary character.
        if (c == '"' && !fieldStarted) {
            quoted = true;
            fieldStarted = true;
        } else if (c == ',') {
            record.push_back(std::move(field));
            field.clear();
            fieldStarted = false;
        } else if (c == '\n' || c == '\r') {
            // CR LF counts as one line end, and a lone CR also ends a record.
            if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
                ++i;
            endRecord();
            recordLine = ++line;
        } else {
            field += c;
            fieldStarted = true;
        }
    }
    // An unclosed quote fails the whole parse, naming the line its record began on.
    if (quoted)
        return Status::Failure("Line " + std::to_string(recordLine) + ": a quoted field is not closed.");
    // Text with no final line end still forms a last record; after a final line end nothing is
    // pending, so no extra blank record appears.
    if (fieldStarted || !record.empty())
        endRecord();
    // Text with nothing but blank lines, or no text at all, leaves no header.
    if (parsed.header.empty())
        return Status::Failure("The file is empty.");
    // table changes only on success.
    table = std::move(parsed);
    return Status::Ok();
}

std::vector<ImportedGame> ReadImportedGames(const CsvTable& table, std::vector<std::string>& errors)
{
    Columns columns;
    for (std::size_t i = 0; i < table.header.size(); ++i) {
        const std::string name = AsciiLower(Trimmed(table.header[i]));
        // Header names are compared trimmed and lower-cased, e.g. " Home_Team " matches; when a
        // name repeats, the first such column is used.
        int* column = name == "week" ? &columns.week
            : name == "away_team"    ? &columns.away
            : name == "home_team"    ? &columns.home
            : name == "away_score"   ? &columns.awayScore
            : name == "home_score"   ? &columns.homeScore
            : name == "spread_line"  ? &columns.spread
                                     : nullptr;
        if (column != nullptr && *column < 0)
            *column = static_cast<int>(i);
    }
    // Only week, away_team and home_team are required; the score and spread columns may be absent.
    for (const auto& [column, name] : {std::pair{columns.week, "week"}, std::pair{columns.away, "away_team"},
                                       std::pair{columns.home, "home_team"}}) {
        if (column < 0)
            errors.push_back(std::string("The file has no column \"") + name + "\".");
    }
    std::vector<ImportedGame> games;
    // The test is on the whole vector, so messages the caller passed in also stop the read here.
    if (!errors.empty())
        return games;
    for (std::size_t r = 0; r < table.records.size(); ++r) {
        const auto& record = table.records[r];
        ImportedGame game;
        game.line = table.lines[r];
        // Each record's own problems are counted from here; a record with any is left out while
        // the rest are still read.
        const std::size_t before = errors.size();
        const std::string week = Field(record, columns.week);
        if (!ParseInt(week, game.week) || game.week < 1 || game.week > NumWeeks)
            errors.push_back(Problem(game.line, "week", "\"" + week + "\" is not a week from 1 to 24."));
        game.away = Field(record, columns.away);
        game.home = Field(record, columns.home);
        if (game.away.empty())
            errors.push_back(Problem(game.line, "away_team", "no team."));
        if (game.home.empty())
            errors.push_back(Problem(game.line, "home_team", "no team."));
        game.awayScore = Score(record, columns.awayScore, game.line, "away_score", errors);
        game.homeScore = Score(record, columns.homeScore, game.line, "home_score", errors);
        if (const std::string spread = Field(record, columns.spread); !spread.empty()) {
            double value = 0;
            // The limits are inclusive: -99.5 and 99.5 pass, 100 fails.
            if (!ParseNumber(spread, value) || std::fabs(value) > 99.5)
                errors.push_back(
                    Problem(game.line, "spread_line", "\"" + spread + "\" is not a spread from -99.5 to 99.5."));
            else
                game.spread = value;
        }
        if (errors.size() == before)
            games.push_back(std::move(game));
    }
    return games;
}

std::optional<int> BuiltInTeamForCode(std::string_view code)
{
    for (const CodeSlot& entry : kCodes) {
        if (entry.code == code)
            return entry.team;
    }
    return std::nullopt;
}

TeamMapping MapTeams(const std::vector<ImportedGame>& games, const std::map<std::string, int>& chosen,
                     const ProfileDocument& settings, const std::array<std::string, NumTeams>& names)
{
    TeamMapping mapping;
    // Team 0 is excluded; valid teams run from 1 to NumTeams - 1.
    const auto valid = [](int team) { return team >= 1 && team < NumTeams; };
    // Sources are tried in order: the caller's choice, the remembered setting, the built-in code
    // table, then a team whose trimmed name equals the code ignoring ASCII case.
    const auto find = [&](const std::string& code) -> std::optional<int> {
        if (const auto it = chosen.find(code); it != chosen.end() && valid(it->second))
            return it->second;
        // NumberInText gives 0 for a missing or non-numeric setting, which valid rejects.
        if (const int remembered = NumberInText(settings.read(kImportTeams, code, "", 8)); valid(remembered))
            return remembered;
        if (const auto builtIn = BuiltInTeamForCode(code))
            return builtIn;
        for (int team = 1; team < NumTeams; ++team) {
            if (AsciiLower(Trimmed(names[static_cast<std::size_t>(team)])) == AsciiLower(code))
                return team;
        }
        return std::nullopt;
    };
    for (const ImportedGame& game : games) {
        for (const std::string& code : {game.away, game.home}) {
            // Each code is resolved once; a code already in either list is skipped, so unmapped
            // holds no duplicates.
            if (mapping.teams.count(code) != 0
                || std::find(mapping.unmapped.begin(), mapping.unmapped.end(), code) != mapping.unmapped.end())
                continue;
            if (const auto team = find(code))
                mapping.teams[code] = *team;
            else
                mapping.unmapped.push_back(code);
        }
    }
    return mapping;
}

void RememberTeams(const TeamMapping& mapping, ProfileDocument& settings)
{
    // Every mapped code is written, including those found through the built-in table or the team
    // names, so the next import finds them in the settings.
    for (const auto& [code, team] : mapping.teams)
        settings.write(kImportTeams, code, std::to_string(team));
}

ImportPlan PlanImport(const GameTable& current, const std::vector<ImportedGame>& games, const TeamMapping& mapping,
                      const ImportOptions& options)
{
    ImportPlan plan;
    // The plan works on a copy; the current table stays as it is.
    plan.games = current;
    for (const std::string& code : mapping.unmapped)
        plan.errors.push_back("No team for the code \"" + code + "\": choose the team it stands for.");

    std::array<std::vector<const ImportedGame*>, NumWeeks> byWeek{};
    for (const ImportedGame& game : games) {
        // Games outside firstWeek..lastWeek are skipped without a message.
        if (game.week >= options.firstWeek && game.week <= options.lastWeek)
            byWeek[static_cast<std::size_t>(game.week - 1)].push_back(&game);
    }
    for (int week = 1; week <= NumWeeks; ++week) {
        const auto& list = byWeek[static_cast<std::size_t>(week - 1)];
        if (list.empty())
            continue;
        // An overfull week is reported and left out, even while codes remain unmapped.
        if (list.size() > GamesPerWeek) {
            plan.errors.push_back("Week " + std::to_string(week) + ": " + std::to_string(list.size())
                                  + " games, more than the 15 a week can hold.");
            continue;
        }
        // With any code unmapped no week is planned, though overfull weeks are still reported
        // above.
        if (!mapping.unmapped.empty())
            continue;
        std::array<std::optional<GameRec>, GamesPerWeek> slots{};
        for (std::size_t i = 0; i < list.size(); ++i) {
            const bool last = i + 1 == list.size();
            // Games fill slots in file order; with gameOfWeekLast, a week's last game goes to
            // GameOfTheWeek instead of the next slot, e.g. three games fill slots 0 and 1 and
            // GameOfTheWeek.
            const std::size_t slot = options.gameOfWeekLast && last ? GameOfTheWeek : i;
            slots[slot] = GameOf(*list[i], mapping);
        }
        auto& target = plan.games[static_cast<std::size_t>(week - 1)];
        WeekPreview preview = CompareWeek(week, target, slots);
        // A week with conflicts is applied only when replace is set; otherwise it keeps its games
        // but still appears in the preview.
        preview.applied = preview.conflicts == 0 || options.replace;
        if (preview.applied) {
            for (std::size_t slot = 0; slot < GamesPerWeek; ++slot) {
                // Without replace, slots the import leaves empty keep their games; with it, they
                // are reset to a default GameRec.
                if (slots[slot])
                    target[slot] = *slots[slot];
                else if (options.replace)
                    target[slot] = GameRec{};
            }
        }
        plan.weeks.push_back(preview);
    }
    return plan;
}

std::vector<std::string> PreviewLines(const ImportPlan& plan, const TeamMapping& mapping,
                                      const std::array<std::string, NumTeams>& names)
{
    std::vector<std::string> lines;
    // Codes come out in std::map order, sorted by code.
    for (const auto& [code, team] : mapping.teams)
        lines.push_back(code + " -> " + std::to_string(team) + " " + Trimmed(names[static_cast<std::size_t>(team)]));
    for (const WeekPreview& week : plan.weeks) {
        std::string line = "Week " + std::to_string(week.week) + ": " + std::to_string(week.added) + " added, "
            + std::to_string(week.changed) + " changed, " + std::to_string(week.unchanged) + " unchanged, "
            + std::to_string(week.conflicts) + " conflicts";
        if (!week.applied)
            line += " (left alone; replace to import it)";
        lines.push_back(line);
    }
    // The plan's errors come after all the per-week lines.
    lines.insert(lines.end(), plan.errors.begin(), plan.errors.end());
    return lines;
}

}  // namespace tailgate
