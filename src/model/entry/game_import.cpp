#include "model/entry/game_import.h"

#include "model/files/profile_file.h"
#include "model/files/season_load.h"
#include "model/text/text_codec.h"
#include "model/entry/entry_rules.h"
#include "model/text/plain_text.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>

namespace tailgate {
namespace {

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
    return result.ec == std::errc() && result.ptr == text.data() + text.size();
}

bool ParseNumber(std::string_view text, double& value)
{
    const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
    return result.ec == std::errc() && result.ptr == text.data() + text.size() && std::isfinite(value);
}

std::optional<int> Score(std::string_view text, int line, std::string_view name, std::vector<std::string>& errors)
{
    if (text.empty())
        return std::nullopt;
    int value = 0;
    if (!ParseInt(text, value) || value < 0 || value > 255) {
        errors.push_back(Problem(line, name, "\"" + std::string(text) + "\" is not a score from 0 to 255."));
        return std::nullopt;
    }
    return value;
}

bool SameCode(std::string_view a, std::string_view b)
{
    return !CodeLess{}(a, b) && !CodeLess{}(b, a);
}

// Reads a CSV text field by field: `onField(column, text)` for each field of
// a record, then `onRecord(line)` with the line the record starts on. Blank
// lines are no records. Only one field is held at a time, so a file of any
// shape is read in little more memory than its text.
template <typename OnField, typename OnRecord>
Status ForEachCsvField(std::string_view text, OnField&& onField, OnRecord&& onRecord)
{
    std::string field;
    bool quoted = false;
    bool fieldStarted = false;
    int column = 0;
    int line = 1;
    int recordLine = 1;
    std::size_t records = 0;
    const auto endField = [&] {
        onField(column++, std::string_view(field));
        field.clear();
        fieldStarted = false;
    };
    const auto endRecord = [&] {
        const bool blank = column == 0 && field.empty();
        if (!blank) {
            endField();
            onRecord(recordLine);
            ++records;
        }
        field.clear();
        fieldStarted = false;
        column = 0;
    };
    if (text.starts_with("\xEF\xBB\xBF"))
        text.remove_prefix(3);  // a byte-order mark
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (quoted) {
            if (c == '"' && i + 1 < text.size() && text[i + 1] == '"') {
                field += '"';
                ++i;
            } else if (c == '"') {
                quoted = false;
            } else {
                line += c == '\n' ? 1 : 0;
                field += c;
            }
            continue;
        }
        if (c == '"' && !fieldStarted) {
            quoted = true;
            fieldStarted = true;
        } else if (c == ',') {
            endField();
        } else if (c == '\n' || c == '\r') {
            if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
                ++i;
            endRecord();
            recordLine = ++line;
        } else {
            field += c;
            fieldStarted = true;
        }
    }
    if (quoted)
        return Status::Failure("Line " + std::to_string(recordLine) + ": a quoted field is not closed.");
    if (fieldStarted || column > 0)
        endRecord();
    if (records == 0)
        return Status::Failure("The file is empty.");
    return Status::Ok();
}

// The columns the import reads, in this order.
constexpr std::array<std::string_view, 6> kColumnNames
    = {"week", "away_team", "home_team", "away_score", "home_score", "spread_line"};
enum Column : std::size_t { kWeek, kAway, kHome, kAwayScore, kHomeScore, kSpread };

// Turns the fields of the file into games, keeping only the import's columns
// of the record being read.
class GamesReader {
public:
    GamesReader(ImportedGames& imported, std::vector<std::string>& errors) : m_imported(imported), m_errors(errors)
    {
        m_columns.fill(-1);
    }

    void field(int column, std::string_view text)
    {
        if (m_inHeader) {
            headerName(column, text);
            return;
        }
        for (std::size_t i = 0; i < kColumnNames.size(); ++i) {
            if (m_columns[i] == column)
                m_values[i] = Trimmed(text);
        }
    }

    void record(int line)
    {
        if (m_inHeader)
            endHeader();
        else if (m_usable)
            game(line);
        for (std::string& value : m_values)
            value.clear();
    }

    void finish()
    {
        if (m_unlisted > 0)
            m_errors.push_back(std::to_string(m_unlisted) + " more errors are not listed.");
    }

private:
    static constexpr std::size_t kListedErrors = 100;

    void headerName(int column, std::string_view text)
    {
        const std::string name = AsciiLower(Trimmed(text));
        const auto known = std::find(kColumnNames.begin(), kColumnNames.end(), name);
        if (known == kColumnNames.end())
            return;
        int& slot = m_columns[static_cast<std::size_t>(known - kColumnNames.begin())];
        if (slot < 0)
            slot = column;
        else if (slot != kTwice)
            slot = kTwice;  // which one would be read is anyone's guess
    }

    void endHeader()
    {
        m_inHeader = false;
        for (std::size_t i = 0; i < kColumnNames.size(); ++i) {
            const std::string name(kColumnNames[i]);
            if (m_columns[i] == kTwice)
                report("The file has more than one column \"" + name + "\".");
            else if (m_columns[i] < 0 && i <= kHome)
                report("The file has no column \"" + name + "\".");
        }
        m_usable = m_errors.size() + m_unlisted == 0;
    }

    void game(int line)
    {
        std::vector<std::string> problems;
        ImportedGame game;
        game.line = line;
        const std::string& week = m_values[kWeek];
        if (!ParseInt(week, game.week) || game.week < 1 || game.week > NumWeeks)
            problems.push_back(Problem(line, "week", "\"" + week + "\" is not a week from 1 to 24."));
        game.away = m_values[kAway];
        game.home = m_values[kHome];
        for (const auto& [code, name] : {std::pair{&game.away, "away_team"}, std::pair{&game.home, "home_team"}}) {
            if (code->empty())
                problems.push_back(Problem(line, name, "no team."));
            else if (!IsTeamCode(*code))
                problems.push_back(Problem(line, name,
                                           "\"" + *code
                                               + "\" is not a team code: a code is letters, digits, blanks and . & ' - "
                                                 "( ) [ ] / + and does not start with \"[\"."));
        }
        if (problems.empty() && SameCode(game.away, game.home))
            problems.push_back(Problem(line, "home_team", "\"" + game.home + "\" would play itself."));
        game.awayScore = Score(m_values[kAwayScore], line, "away_score", problems);
        game.homeScore = Score(m_values[kHomeScore], line, "home_score", problems);
        if (const std::string& spread = m_values[kSpread]; !spread.empty()) {
            double value = 0;
            if (!ParseNumber(spread, value) || std::fabs(value) > 99.5)
                problems.push_back(
                    Problem(line, "spread_line", "\"" + spread + "\" is not a spread from -99.5 to 99.5."));
            else
                game.spread = value;
        }
        for (std::string& problem : problems)
            report(std::move(problem));
        if (!problems.empty())
            return;
        // One game more than a week holds is kept, to show the week is full.
        std::size_t& count = m_imported.perWeek[static_cast<std::size_t>(game.week - 1)];
        if (++count <= GamesPerWeek + 1)
            m_imported.games.push_back(std::move(game));
    }

    void report(std::string error)
    {
        if (m_errors.size() < kListedErrors)
            m_errors.push_back(std::move(error));
        else
            ++m_unlisted;
    }

    static constexpr int kTwice = -2;

    ImportedGames& m_imported;
    std::vector<std::string>& m_errors;
    std::array<int, kColumnNames.size()> m_columns{};  // -1 absent, kTwice when named twice
    std::array<std::string, kColumnNames.size()> m_values;
    bool m_inHeader = true;
    bool m_usable = false;
    std::size_t m_unlisted = 0;
};

// The game a line of the file makes, in the form Game.dat holds.
GameRec GameOf(const ImportedGame& game, const TeamMapping& mapping)
{
    GameRec record;
    record.AwayTeam = static_cast<std::uint8_t>(mapping.teams.at(game.away));
    record.HomeTeam = static_cast<std::uint8_t>(mapping.teams.at(game.home));
    if (game.spread && *game.spread > 0)
        record.AwaySpread = static_cast<float>(*game.spread);
    else if (game.spread && *game.spread < 0)
        record.HomeSpread = static_cast<float>(-*game.spread);
    if (game.awayScore && game.homeScore)
        SetGameScores(record, static_cast<std::uint8_t>(*game.awayScore), static_cast<std::uint8_t>(*game.homeScore));
    return record;
}

bool IsEmptySlot(const GameRec& game)
{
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
constexpr CodeSlot kCodes[] = {
    {"ARI", 6},   {"ATL", 10}, {"BAL", 13},  {"BUF", 17},  {"CAR", 20}, {"CHI", 22},  {"CIN", 24},  {"DAL", 28},
    {"DEN", 29},  {"DET", 30}, {"GB", 39},   {"TEN", 42},  {"IND", 45}, {"JAX", 48},  {"JAC", 48},  {"KC", 50},
    {"MIA", 61},  {"MIN", 65}, {"NE", 76},   {"NO", 79},   {"NYG", 82}, {"NYJ", 83},  {"OAK", 84},  {"LV", 84},
    {"PHI", 93},  {"PIT", 95}, {"SD", 101},  {"LAC", 101}, {"SF", 103}, {"SEA", 105}, {"STL", 109}, {"LA", 109},
    {"LAR", 109}, {"TB", 112}, {"WAS", 135}, {"WSH", 135},
};

}  // namespace

bool CodeLess::operator()(std::string_view a, std::string_view b) const
{
    const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
    return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), [&lower](char x, char y) {
        return static_cast<unsigned char>(lower(x)) < static_cast<unsigned char>(lower(y));
    });
}

Status ParseCsv(std::string_view text, CsvTable& table)
{
    CsvTable parsed;
    std::vector<std::string> record;
    bool header = true;
    const Status status = ForEachCsvField(
        text, [&record](int, std::string_view field) { record.emplace_back(field); },
        [&](int line) {
            if (header) {
                parsed.header = std::move(record);
                header = false;
            } else {
                parsed.records.push_back(std::move(record));
                parsed.lines.push_back(line);
            }
            record.clear();
        });
    if (!status.ok())
        return status;
    table = std::move(parsed);
    return Status::Ok();
}

Status ReadImportedGames(std::string_view text, ImportedGames& imported, std::vector<std::string>& errors)
{
    ImportedGames read;
    std::vector<std::string> problems;
    GamesReader reader(read, problems);
    const Status status = ForEachCsvField(
        text, [&reader](int column, std::string_view field) { reader.field(column, field); },
        [&reader](int line) { reader.record(line); });
    if (!status.ok())
        return status;
    reader.finish();
    imported = std::move(read);
    errors.insert(errors.end(), problems.begin(), problems.end());
    return Status::Ok();
}

bool IsTeamCode(std::string_view code)
{
    if (code.empty() || code.front() == '[' || !UnstorableCharacters(code).empty())
        return false;
    constexpr std::string_view kMarks = " .&'-()[]/+";
    constexpr std::string_view kOtherLetters = "\x8A\x8C\x8E\x9A\x9C\x9E\x9F";  // Š Œ Ž š œ ž Ÿ
    for (const char c : Utf8ToCp1252(code)) {
        const auto byte = static_cast<unsigned char>(c);
        const bool letter = std::isalnum(byte) != 0 && byte < 0x80;
        const bool accented
            = (byte >= 0xC0 && byte != 0xD7 && byte != 0xF7) || kOtherLetters.find(c) != std::string_view::npos;
        if (!letter && !accented && kMarks.find(c) == std::string_view::npos)
            return false;
    }
    return true;
}

std::optional<int> BuiltInTeamForCode(std::string_view code)
{
    for (const CodeSlot& entry : kCodes) {
        if (SameCode(entry.code, code))
            return entry.team;
    }
    return std::nullopt;
}

TeamMapping MapTeams(const ImportedGames& imported, const TeamChoices& chosen, const ProfileDocument& settings,
                     const std::array<std::string, NumTeams>& names)
{
    TeamMapping mapping;
    const auto valid = [](int team) { return team >= 1 && team < NumTeams; };
    const auto find = [&](const std::string& code) -> std::optional<int> {
        if (const auto it = chosen.find(code); it != chosen.end() && valid(it->second))
            return it->second;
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
    const auto listed = [&mapping](const std::string& code) {
        return std::any_of(mapping.unmapped.begin(), mapping.unmapped.end(),
                           [&code](const std::string& other) { return SameCode(code, other); });
    };
    for (const ImportedGame& game : imported.games) {
        for (const std::string& code : {game.away, game.home}) {
            if (mapping.teams.count(code) != 0 || listed(code))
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
    for (const auto& [code, team] : mapping.teams) {
        if (IsTeamCode(code))
            settings.write(kImportTeams, code, std::to_string(team));
    }
}

ImportPlan PlanImport(const GameTable& current, const ImportedGames& imported, const TeamMapping& mapping,
                      const ImportOptions& options)
{
    ImportPlan plan;
    plan.games = current;
    for (const std::string& code : mapping.unmapped)
        plan.errors.push_back("No team for the code \"" + code + "\": choose the team it stands for.");
    bool everyGameMaps = mapping.unmapped.empty();  // to two teams, one each side
    for (const ImportedGame& game : imported.games) {
        const auto away = mapping.teams.find(game.away);
        const auto home = mapping.teams.find(game.home);
        if (away == mapping.teams.end() || home == mapping.teams.end() || away->second != home->second)
            continue;
        everyGameMaps = false;
        plan.errors.push_back("Line " + std::to_string(game.line) + ": \"" + game.away + "\" and \"" + game.home
                              + "\" are both team " + std::to_string(home->second) + ", which cannot play itself.");
    }

    std::array<std::vector<const ImportedGame*>, NumWeeks> byWeek{};
    for (const ImportedGame& game : imported.games) {
        if (game.week >= options.firstWeek && game.week <= options.lastWeek)
            byWeek[static_cast<std::size_t>(game.week - 1)].push_back(&game);
    }
    for (int week = 1; week <= NumWeeks; ++week) {
        const auto& list = byWeek[static_cast<std::size_t>(week - 1)];
        if (list.empty())
            continue;
        if (const std::size_t count = imported.perWeek[static_cast<std::size_t>(week - 1)]; count > GamesPerWeek) {
            plan.errors.push_back("Week " + std::to_string(week) + ": " + std::to_string(count)
                                  + " games, more than the 15 a week can hold.");
            continue;
        }
        if (!everyGameMaps)
            continue;
        std::array<std::optional<GameRec>, GamesPerWeek> slots{};
        for (std::size_t i = 0; i < list.size(); ++i) {
            const bool last = i + 1 == list.size();
            const std::size_t slot = options.gameOfWeekLast && last ? GameOfTheWeek : i;
            slots[slot] = GameOf(*list[i], mapping);
        }
        auto& target = plan.games[static_cast<std::size_t>(week - 1)];
        WeekPreview preview = CompareWeek(week, target, slots);
        preview.applied = preview.conflicts == 0 || options.replace;
        if (preview.applied) {
            for (std::size_t slot = 0; slot < GamesPerWeek; ++slot) {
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
    lines.insert(lines.end(), plan.errors.begin(), plan.errors.end());
    return lines;
}

}  // namespace tailgate
