#include "model/entry/game_import.h"

#include "model/entry/csv_reader.h"
#include "model/entry/entry_rules.h"
#include "model/files/pool_folder.h"
#include "model/files/profile_file.h"
#include "model/files/season_load.h"
#include "model/season/settings_keys.h"
#include "model/text/plain_text.h"
#include "model/text/text_codec.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <map>
#include <set>
#include <tuple>

namespace tailgate {
namespace {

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
        errors.push_back(Problem(line, name, QuotedExcerpt(text) + " is not a score from 0 to 255."));
        return std::nullopt;
    }
    return value;
}

bool SameCode(std::string_view a, std::string_view b)
{
    return !CodeLess{}(a, b) && !CodeLess{}(b, a);
}

// The columns the import reads, by the name errors give them, and the
// header names that stand for each (compared without case, blanks and
// underscores).
enum Column : std::size_t { kWeek, kAway, kHome, kAwayScore, kHomeScore, kSpread, kHomeLine, kDay, kTime, kColumns };
constexpr std::array<std::string_view, kColumns> kColumnNames
    = {"week", "away_team", "home_team", "away_score", "home_score", "spread_line", "spread", "gameday", "gametime"};
struct ColumnName {
    std::string_view name;
    Column column;
};
constexpr ColumnName kColumnSynonyms[] = {
    {"week", kWeek},
    {"wk", kWeek},
    {"awayteam", kAway},
    {"away", kAway},
    {"visitor", kAway},
    {"visitorteam", kAway},
    {"hometeam", kHome},
    {"home", kHome},
    {"awayscore", kAwayScore},
    {"awaypoints", kAwayScore},
    {"awaypts", kAwayScore},
    {"homescore", kHomeScore},
    {"homepoints", kHomeScore},
    {"homepts", kHomeScore},
    {"spreadline", kSpread},
    {"spread", kHomeLine},
    {"line", kHomeLine},
    {"gameday", kDay},
    {"date", kDay},
    {"startdate", kDay},
    {"gametime", kTime},
    {"time", kTime},
};

std::optional<Column> ColumnForHeader(std::string_view header)
{
    std::string key = HeadingKey(header);
    std::erase(key, '-');
    for (const ColumnName& entry : kColumnSynonyms) {
        if (entry.name == key)
            return entry.column;
    }
    return std::nullopt;
}

// Turns the fields of the file into games, keeping only the import's columns
// of the record being read.
class GamesReader {
public:
    GamesReader(ImportedGames& imported, std::vector<std::string>& errors, bool decimalComma)
        : m_imported(imported), m_errors(errors), m_decimalComma(decimalComma)
    {
        m_columns.fill(-1);
    }

    void field(int column, std::string_view text)
    {
        if (m_inHeader) {
            headerName(column, text);
            return;
        }
        for (std::size_t i = 0; i < kColumns; ++i) {
            if (m_columns[i] == column)
                m_values[i] = Trimmed(text);
        }
    }

    void record(int line)
    {
        if (m_inHeader) {
            endHeader();
        } else {
            ++m_rows;
            if (m_usable)
                game(line);
        }
        for (std::string& value : m_values)
            value.clear();
    }

    void finish()
    {
        for (int week = 1; week <= NumWeeks; ++week) {
            if (m_perWeek[static_cast<std::size_t>(week - 1)] > kMostGamesInAWeek)
                report("Week " + std::to_string(week) + " has more than " + std::to_string(kMostGamesInAWeek)
                       + " games: the file is no schedule.");
        }
        if (m_rows == 0)
            report("The file has a header and no games.");
        reportGamesListedTwice();
        if (m_unlisted > 0)
            m_errors.push_back(std::to_string(m_unlisted) + " more errors are not listed.");
    }

private:
    static constexpr std::size_t kListedErrors = 100;
    static constexpr std::size_t kMostGamesInAWeek = 2000;

    // A game twice in one week (a postponed row beside the played one, say)
    // would let one remembered choice cover two rows: which row is the game
    // is for the organiser to say, by deleting the other.
    void reportGamesListedTwice()
    {
        std::vector<std::size_t> order(m_imported.games.size());
        for (std::size_t i = 0; i < order.size(); ++i)
            order[i] = i;
        const auto key = [this](std::size_t i) {
            const ImportedGame& game = m_imported.games[i];
            return std::tuple(game.week, AsciiLower(game.away), AsciiLower(game.home), game.line);
        };
        std::sort(order.begin(), order.end(), [&key](std::size_t a, std::size_t b) { return key(a) < key(b); });
        for (std::size_t i = 1; i < order.size(); ++i) {
            const ImportedGame& first = m_imported.games[order[i - 1]];
            const ImportedGame& again = m_imported.games[order[i]];
            if (first.week != again.week || !SameCode(first.away, again.away) || !SameCode(first.home, again.home))
                continue;
            report("Lines " + std::to_string(first.line) + " and " + std::to_string(again.line) + " are both "
                   + QuotedExcerpt(std::to_string(again.week) + ":" + again.away + "@" + again.home)
                   + ": a game is listed once a week; delete the row that is wrong.");
        }
    }

    void headerName(int column, std::string_view text)
    {
        const std::string name = Trimmed(text);
        const auto known = ColumnForHeader(name);
        if (!known)
            return;
        int& slot = m_columns[*known];
        if (slot < 0) {
            slot = column;
            // Errors name the column as the file does, unless that is no name
            // to quote ("h_o_m_e ..." padded to a megabyte).
            m_headers[*known] = name.size() <= 60 ? name : std::string(kColumnNames[*known]);
        } else if (slot != kTwice) {
            slot = kTwice;  // which one would be read is anyone's guess
        }
    }

    void endHeader()
    {
        m_inHeader = false;
        for (std::size_t i = 0; i < kColumns; ++i) {
            const std::string name(kColumnNames[i]);
            if (m_columns[i] == kTwice)
                report("The file has more than one column \"" + name + "\".");
            else if (m_columns[i] < 0 && i <= kHome)
                report("The file has no column \"" + name + "\".");
        }
        m_imported.hasScores = m_columns[kAwayScore] >= 0 && m_columns[kHomeScore] >= 0;
        m_usable = m_errors.size() + m_unlisted == 0;
    }

    // The column as the file names it, for the errors.
    [[nodiscard]] const std::string& header(Column column) const { return m_headers[column]; }

    void game(int line)
    {
        std::vector<std::string> problems;
        ImportedGame game;
        game.line = line;
        const std::string& week = m_values[kWeek];
        if (!ParseInt(week, game.week) || game.week < 1 || game.week > NumWeeks)
            problems.push_back(Problem(line, header(kWeek), QuotedExcerpt(week) + " is not a week from 1 to 24."));
        game.away = m_values[kAway];
        game.home = m_values[kHome];
        for (const auto& [code, name] : {std::pair{&game.away, header(kAway)}, std::pair{&game.home, header(kHome)}}) {
            if (code->empty())
                problems.push_back(Problem(line, name, "no team."));
            else if (!IsTeamCode(*code))
                problems.push_back(Problem(line, name,
                                           QuotedExcerpt(*code)
                                               + " is not a team code: a code is letters, digits, blanks and . & ' - "
                                                 "( ) [ ] / + and does not start with \"[\"."));
        }
        if (problems.empty() && SameCode(game.away, game.home))
            problems.push_back(Problem(line, header(kHome), QuotedExcerpt(game.home) + " would play itself."));
        game.awayScore = Score(m_values[kAwayScore], line, header(kAwayScore), problems);
        game.homeScore = Score(m_values[kHomeScore], line, header(kHomeScore), problems);
        // The home team's betting line counts the other way round.
        const Column spreadColumn = m_values[kSpread].empty() && !m_values[kHomeLine].empty() ? kHomeLine : kSpread;
        if (std::string spread = m_values[spreadColumn]; !spread.empty()) {
            if (m_decimalComma)
                std::replace(spread.begin(), spread.end(), ',', '.');
            double value = 0;
            if (!ParseNumber(spread, value) || std::fabs(value) > 99.5)
                problems.push_back(
                    Problem(line, header(spreadColumn),
                            QuotedExcerpt(m_values[spreadColumn]) + " is not a spread from -99.5 to 99.5."));
            else
                game.spread = spreadColumn == kHomeLine ? -value : value;
        }
        game.kickoff = Trimmed(m_values[kDay] + " " + m_values[kTime]);
        for (std::string& problem : problems)
            report(std::move(problem));
        // No week of any league has this many games: past it a file is no
        // schedule, and memory stays small whatever its size.
        if (problems.empty() && ++m_perWeek[static_cast<std::size_t>(game.week - 1)] <= kMostGamesInAWeek)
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
    bool m_decimalComma;
    std::array<int, kColumns> m_columns{};  // -1 absent, kTwice when named twice
    std::array<std::string, kColumns> m_headers;
    std::array<std::string, kColumns> m_values;
    std::array<std::size_t, NumWeeks> m_perWeek{};
    bool m_inHeader = true;
    bool m_usable = false;
    std::size_t m_rows = 0;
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
        const auto conflict = [&] { preview.conflictGames.push_back({slot, now, imported[slot], 0, {}, false}); };
        if (!imported[slot]) {
            if (!IsEmptySlot(now))
                conflict();  // the week holds another game
            continue;
        }
        const GameRec& next = *imported[slot];
        if (IsEmptySlot(now))
            ++preview.added;
        else if (SameGame(now, next))
            ++preview.unchanged;
        else if (now.HomeTeam != next.HomeTeam || now.AwayTeam != next.AwayTeam)
            conflict();
        else if (IsScored(now) && (now.HomeScore != next.HomeScore || now.AwayScore != next.AwayScore))
            conflict();  // a score already entered would be overwritten
        else
            ++preview.changed;
    }
    preview.conflicts = static_cast<int>(preview.conflictGames.size());
    return preview;
}

// Codes of the professional league since the mid-nineties, by the city slot
// of the built-in table, with the club's name of today where the table's
// is older. HOU named the Oilers, now TEN; today it is a club the table does
// not have, as is CLE.
struct CodeSlot {
    std::string_view code;
    CurrentClub club;
};
constexpr CodeSlot kCodes[] = {
    {"ARI", {6, "", ""}},
    {"ATL", {10, "", ""}},
    {"BAL", {13, "", ""}},
    {"BUF", {17, "", ""}},
    {"CAR", {20, "", ""}},
    {"CHI", {22, "", ""}},
    {"CIN", {24, "", ""}},
    {"DAL", {28, "", ""}},
    {"DEN", {29, "", ""}},
    {"DET", {30, "", ""}},
    {"GB", {39, "", ""}},
    {"TEN", {42, "Tennessee[P]", "Tit"}},
    {"IND", {45, "", ""}},
    {"JAX", {48, "", ""}},
    {"JAC", {48, "", ""}},
    {"KC", {50, "", ""}},
    {"MIA", {61, "", ""}},
    {"MIN", {65, "", ""}},
    {"NE", {76, "", ""}},
    {"NO", {79, "", ""}},
    {"NYG", {82, "", ""}},
    {"NYJ", {83, "", ""}},
    {"OAK", {84, "", ""}},
    {"LV", {84, "Las Vegas[P]", ""}},
    {"PHI", {93, "", ""}},
    {"PIT", {95, "", ""}},
    {"SD", {101, "", ""}},
    {"LAC", {101, "LA Chargers[P]", ""}},
    {"SF", {103, "", ""}},
    {"SEA", {105, "", ""}},
    {"STL", {109, "", ""}},
    {"LA", {109, "LA Rams[P]", ""}},
    {"LAR", {109, "LA Rams[P]", ""}},
    {"TB", {112, "", ""}},
    {"WAS", {135, "", ""}},
    {"WSH", {135, "", ""}},
    {"HOU", {0, "Houston[P]", "Tex"}},
    {"CLE", {0, "Cleveland[P]", "Brn"}},
};

const CodeSlot* FindCode(std::string_view code)
{
    for (const CodeSlot& entry : kCodes) {
        if (SameCode(entry.code, code))
            return &entry;
    }
    return nullptr;
}

// Other common names of the table's schools, as published season files
// write them, each with the table's built-in name.
struct SchoolAlias {
    std::string_view alias;
    std::string_view school;
};
constexpr SchoolAlias kSchoolAliases[] = {
    {"USC", "Southern Cal"},
    {"Southern California", "Southern Cal"},
    {"Ole Miss", "Mississippi"},
    {"LSU", "Louisiana St"},
    {"BYU", "Byu"},
    {"Brigham Young", "Byu"},
    {"TCU", "Tcu"},
    {"Texas Christian", "Tcu"},
    {"SMU", "Smu"},
    {"Southern Methodist", "Smu"},
    {"UNLV", "Unlv"},
    {"Nevada-Las Vegas", "Unlv"},
    {"UTEP", "Utep"},
    {"Texas-El Paso", "Utep"},
    {"UCLA", "Ucla"},
    {"Miami", "Miami Fl"},
    {"Miami (FL)", "Miami Fl"},
    {"Miami (Florida)", "Miami Fl"},
    {"Miami (Ohio)", "Miami OH"},
    {"Louisiana Tech", "La Tech"},
    {"Louisiana-Monroe", "NE Louisiana"},
    {"UL Monroe", "NE Louisiana"},
    {"Louisiana", "SW Louisiana"},
    {"Louisiana-Lafayette", "SW Louisiana"},
    {"UL Lafayette", "SW Louisiana"},
    {"Southern Miss", "S Mississippi"},
    {"Pitt", "Pittsburgh"},
    {"Kent State", "Kent"},
    {"Ohio", "Ohio U"},
    {"NC State", "N Carolina St"},
    {"Army West Point", "Army"},
};

// Accented letters of Windows-1252 (0xC0..0xFF) without their accents.
constexpr std::string_view kUnaccented = "AAAAAAACEEEEIIIIDNOOOOOxOUUUUYPsaaaaaaaceeeeiiiidnooooo/ouuuuypy";

std::string SchoolToken(std::string token)
{
    static constexpr std::pair<std::string_view, std::string_view> kShort[] = {
        {"state", "st"},  {"north", "n"}, {"northern", "n"}, {"south", "s"},   {"southern", "s"}, {"east", "e"},
        {"eastern", "e"}, {"west", "w"},  {"western", "w"},  {"central", "c"}, {"cent", "c"},     {"&", "and"},
    };
    for (const auto& [longForm, shortForm] : kShort) {
        if (token == longForm)
            return std::string(shortForm);
    }
    return token;
}

}  // namespace

std::optional<CurrentClub> CurrentClubForCode(std::string_view code)
{
    const CodeSlot* entry = FindCode(code);
    if (entry == nullptr || entry->club.name.empty())
        return std::nullopt;
    return entry->club;
}

std::string NormalisedSchoolName(std::string_view name)
{
    std::string folded;
    for (const char c : Utf8ToCp1252(name)) {
        const auto byte = static_cast<unsigned char>(c);
        const char plain = byte >= 0xC0 ? kUnaccented[byte - 0xC0] : c;
        if (plain == '\'' || plain == '.' || byte == 0x92)  // apostrophes and dots join
            continue;
        if (plain == '&')
            folded += " & ";
        else if (std::isalnum(static_cast<unsigned char>(plain)) != 0 || plain == '[' || plain == ']')
            folded += static_cast<char>(std::tolower(static_cast<unsigned char>(plain)));
        else
            folded += ' ';
    }
    std::vector<std::string> tokens;
    std::size_t start = 0;
    while (start < folded.size()) {
        const std::size_t end = std::min(folded.find(' ', start), folded.size());
        if (end > start)
            tokens.push_back(SchoolToken(folded.substr(start, end - start)));
        start = end + 1;
    }
    if (tokens.size() > 2 && tokens[0] == "university" && tokens[1] == "of")
        tokens.erase(tokens.begin(), tokens.begin() + 2);
    std::string joined;
    for (const std::string& token : tokens)
        joined += (joined.empty() ? "" : " ") + token;
    return joined;
}

namespace {

using NormalisedNames = std::array<std::string, NumTeams>;

NormalisedNames NormalisedTable(const std::array<std::string, NumTeams>& names)
{
    NormalisedNames normalised;
    for (std::size_t team = 1; team < NumTeams; ++team)
        normalised[team] = NormalisedSchoolName(names[team]);
    return normalised;
}

// The slot a normalised name stands for; none when two slots do (`any` says
// whether any slot does).
std::optional<int> SlotForName(const std::string& wanted, const NormalisedNames& table, bool& any)
{
    std::optional<int> found;
    int count = 0;
    for (int team = 1; team < NumTeams; ++team) {
        if (table[static_cast<std::size_t>(team)] == wanted && count++ == 0)
            found = team;
    }
    any = count > 0;
    return count == 1 ? found : std::nullopt;
}

std::optional<int> TeamForNormalisedName(const std::string& wanted, const NormalisedNames& table)
{
    if (wanted.empty())
        return std::nullopt;
    bool any = false;
    if (auto team = SlotForName(wanted, table, any); team || any)
        return team;
    for (const SchoolAlias& alias : kSchoolAliases) {
        if (NormalisedSchoolName(alias.alias) == wanted)
            return SlotForName(NormalisedSchoolName(alias.school), table, any);
    }
    return std::nullopt;
}

}  // namespace

std::optional<int> TeamForSchoolName(std::string_view name, const std::array<std::string, NumTeams>& names)
{
    return TeamForNormalisedName(NormalisedSchoolName(name), NormalisedTable(names));
}

std::optional<int> TeamForChoice(std::string_view text, const std::array<std::string, NumTeams>& names)
{
    const std::string trimmed = Trimmed(text);
    int number = 0;
    if (ParseInt(trimmed, number))
        return number >= 1 && number < NumTeams ? std::optional<int>(number) : std::nullopt;
    std::optional<int> found;
    for (int team = 1; team < NumTeams; ++team) {
        if (!SameIgnoringAsciiCase(Trimmed(names[static_cast<std::size_t>(team)]), trimmed))
            continue;
        if (found)
            return std::nullopt;
        found = team;
    }
    return found;
}

bool CodeLess::operator()(std::string_view a, std::string_view b) const
{
    const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
    return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), [&lower](char x, char y) {
        return static_cast<unsigned char>(lower(x)) < static_cast<unsigned char>(lower(y));
    });
}

Status ReadImportedGames(std::string_view text, ImportedGames& imported, std::vector<std::string>& errors)
{
    ImportedGames read;
    std::vector<std::string> problems;
    // A file that is not UTF-8 is taken for a Windows file of the West; a
    // byte-order mark is dropped first, never read as "ï»¿".
    text = WithoutByteOrderMark(text);
    std::string converted;
    if (!IsUtf8(text)) {
        converted = Cp1252ToUtf8(text);
        text = converted;
        read.notes.push_back("The file is not UTF-8: it was read as Windows-1252.");
    }
    const char separator = CsvSeparatorOf(text);
    GamesReader reader(read, problems, separator == ';');
    const Status status = ForEachCsvField(
        text, [&reader](int column, std::string_view field) { reader.field(column, field); },
        [&reader](int line) { reader.record(line); }, separator);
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
    const CodeSlot* entry = FindCode(code);
    if (entry == nullptr || entry->club.team == 0)
        return std::nullopt;
    return entry->club.team;
}

TeamMapping MapTeams(const ImportedGames& imported, const TeamChoices& chosen, const ProfileDocument& settings,
                     const std::array<std::string, NumTeams>& names)
{
    TeamMapping mapping;
    const NormalisedNames table = NormalisedTable(names);
    const auto valid = [](int team) { return team >= 1 && team < NumTeams; };
    const auto find = [&](const std::string& code) -> std::optional<int> {
        if (const auto it = chosen.find(code); it != chosen.end() && valid(it->second))
            return it->second;
        if (const int remembered = NumberInText(settings.read(keys::ImportTeams, code, "", 8)); valid(remembered))
            return remembered;
        if (const auto builtIn = BuiltInTeamForCode(code))
            return builtIn;
        return TeamForNormalisedName(NormalisedSchoolName(code), table);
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
            settings.write(keys::ImportTeams, code, std::to_string(team));
    }
}

namespace {

// Slots no game of the season or of the file uses.
std::vector<int> SpareSlots(const TeamMapping& mapping, const GameTable& schedule)
{
    std::array<bool, NumTeams> used{};
    for (const auto& week : schedule) {
        for (const GameRec& game : week) {
            used[game.AwayTeam < NumTeams ? game.AwayTeam : 0] = true;
            used[game.HomeTeam < NumTeams ? game.HomeTeam : 0] = true;
        }
    }
    for (const auto& [code, team] : mapping.teams)
        used[static_cast<std::size_t>(team)] = true;
    std::vector<int> spare;
    for (int team = 1; team < NumTeams; ++team) {
        if (!used[static_cast<std::size_t>(team)])
            spare.push_back(team);
    }
    return spare;
}

bool SameName(std::string_view a, std::string_view b)
{
    return SameIgnoringAsciiCase(Trimmed(a), Trimmed(b));
}

// The slot offered to the `at`-th club without one: its own, so that the
// slot an offer names is the slot it takes whichever others are taken.
std::vector<int> SpareSlotsFrom(const std::vector<int>& spare, std::size_t at)
{
    if (at >= spare.size())
        return {};
    std::vector<int> slots = spare;
    std::rotate(slots.begin(), slots.begin() + static_cast<std::ptrdiff_t>(at), slots.end());
    return slots;
}

// A kept school's name as the team editor would take it, and a code of its
// first three letters or digits.
RenameOffer SchoolOffer(const std::string& code)
{
    RenameOffer offer{code, 0, TrimAndCut(code, EditedNameLength), {}, {}};
    for (const char c : offer.name) {
        if (std::isalnum(static_cast<unsigned char>(c)) != 0 && offer.abbr.size() < EditedAbbrLength)
            offer.abbr += c;
    }
    return offer;
}

}  // namespace

namespace {

bool Offered(const std::vector<RenameOffer>& offers, std::string_view code)
{
    return std::any_of(offers.begin(), offers.end(),
                       [&code](const RenameOffer& offer) { return SameCode(offer.code, code); });
}

// Clubs that moved: their slot renamed to the club's name of today. Only the
// club's own slot is renamed, never a slot the organiser chose for it.
void AddClubRenames(const TeamMapping& mapping, const std::vector<std::string>& codesInUse,
                    const std::array<std::string, NumTeams>& names, std::vector<RenameOffer>& offers)
{
    for (const std::string& code : codesInUse) {
        const auto club = CurrentClubForCode(code);
        const auto mapped = mapping.teams.find(code);
        if (!club || mapped == mapping.teams.end() || mapped->second != club->team || Offered(offers, code)
            || SameName(names[static_cast<std::size_t>(club->team)], club->name))
            continue;
        offers.push_back({code, club->team, std::string(club->name), std::string(club->abbr), {}});
    }
}

// Clubs without a slot take the spare slots in the order of the built-in
// list, then the schools the organiser kept.
void AddSpareSlotOffers(const TeamMapping& mapping, const std::vector<std::string>& codesInUse,
                        const std::vector<std::string>& keptWithoutSlot, const std::vector<int>& spare,
                        std::vector<RenameOffer>& offers)
{
    std::size_t nextSpare = 0;
    for (const CodeSlot& entry : kCodes) {
        const auto code = std::find_if(codesInUse.begin(), codesInUse.end(),
                                       [&entry](const std::string& other) { return SameCode(entry.code, other); });
        if (entry.club.team != 0 || code == codesInUse.end() || mapping.teams.count(entry.code) != 0)
            continue;
        offers.push_back(
            {*code, 0, std::string(entry.club.name), std::string(entry.club.abbr), SpareSlotsFrom(spare, nextSpare++)});
    }
    for (const std::string& code : keptWithoutSlot) {
        if (mapping.teams.count(code) != 0 || Offered(offers, code) || !IsTeamCode(code))
            continue;
        RenameOffer offer = SchoolOffer(code);
        offer.spareSlots = SpareSlotsFrom(spare, nextSpare++);
        offers.push_back(std::move(offer));
    }
}

// A club that takes a name a slot still has (HOU's "Houston[P]", the slot
// TEN plays in) needs that slot renamed too.
void AddRenamesFreeingNames(const std::array<std::string, NumTeams>& names, std::vector<RenameOffer>& offers)
{
    for (std::size_t at = 0; at < offers.size(); ++at) {
        if (offers[at].team != 0)
            continue;
        for (const CodeSlot& entry : kCodes) {
            const int team = entry.club.team;
            if (team == 0 || entry.club.name.empty()
                || !SameName(names[static_cast<std::size_t>(team)], offers[at].name)
                || std::any_of(offers.begin(), offers.end(),
                               [team](const RenameOffer& other) { return other.team == team; }))
                continue;
            offers.push_back(
                {std::string(entry.code), team, std::string(entry.club.name), std::string(entry.club.abbr), {}});
        }
    }
}

}  // namespace

std::vector<RenameOffer> RenameOffers(const TeamMapping& mapping, const std::vector<std::string>& codesInUse,
                                      const GameTable& schedule, const std::array<std::string, NumTeams>& names,
                                      const std::vector<std::string>& keptWithoutSlot)
{
    std::vector<RenameOffer> offers;
    AddClubRenames(mapping, codesInUse, names, offers);
    AddSpareSlotOffers(mapping, codesInUse, keptWithoutSlot, SpareSlots(mapping, schedule), offers);
    AddRenamesFreeingNames(names, offers);
    return offers;
}

std::vector<std::size_t> TiedOffers(const std::vector<RenameOffer>& offers, std::size_t offer,
                                    const std::array<std::string, NumTeams>& names)
{
    std::vector<std::size_t> tied;
    for (std::size_t other = 0; other < offers.size(); ++other) {
        if (other == offer)
            continue;
        const RenameOffer& a = offers[offer];
        const RenameOffer& b = offers[other];
        const bool aNeedsB = b.team != 0 && SameName(names[static_cast<std::size_t>(b.team)], a.name);
        const bool bNeedsA = a.team != 0 && SameName(names[static_cast<std::size_t>(a.team)], b.name);
        if (aNeedsB || bNeedsA)
            tied.push_back(other);
    }
    return tied;
}

std::vector<std::string> RenameClashes(const std::vector<RenameOffer>& accepted,
                                       const std::array<std::string, NumTeams>& names)
{
    TeamMapping scratchMapping;
    ProfileDocument scratch;
    std::array<std::string, NumTeams> after = names;
    std::array<std::string, NumTeams> abbrs{};
    AcceptRenames(accepted, scratchMapping, scratch, after, abbrs);
    std::vector<std::string> clashes;
    for (const RenameOffer& offer : accepted) {
        const int mine = offer.team != 0 ? offer.team : (offer.spareSlots.empty() ? 0 : offer.spareSlots.front());
        for (int team = 1; team < NumTeams; ++team) {
            if (team == mine || !SameName(after[static_cast<std::size_t>(team)], offer.name))
                continue;
            clashes.push_back(QuotedExcerpt(offer.code) + " would be named " + QuotedExcerpt(offer.name)
                              + ", the name team " + std::to_string(team)
                              + " keeps: two teams cannot share a name. Rename team " + std::to_string(team)
                              + " as well, or give " + QuotedExcerpt(offer.code) + " a team.");
            break;
        }
    }
    return clashes;
}

void AcceptRenames(const std::vector<RenameOffer>& offers, TeamMapping& mapping, ProfileDocument& settings,
                   std::array<std::string, NumTeams>& names, std::array<std::string, NumTeams>& abbrs)
{
    std::vector<int> taken;
    for (const RenameOffer& offer : offers) {
        int team = offer.team;
        if (team == 0) {
            // The slot the offer names, never another one.
            if (offer.spareSlots.empty()
                || std::find(taken.begin(), taken.end(), offer.spareSlots.front()) != taken.end())
                continue;
            team = offer.spareSlots.front();
            taken.push_back(team);
            mapping.teams[offer.code] = team;
            std::erase_if(mapping.unmapped, [&offer](const std::string& code) { return SameCode(code, offer.code); });
        }
        names[static_cast<std::size_t>(team)] = offer.name;
        settings.write(keys::SchoolName, std::to_string(team), offer.name);
        if (!offer.abbr.empty()) {
            abbrs[static_cast<std::size_t>(team)] = offer.abbr;
            settings.write(keys::SchoolAbbr, std::to_string(team), offer.abbr);
        }
    }
}

bool WeekSlate::isChosen(std::size_t game) const
{
    return std::find(chosen.begin(), chosen.end(), game) != chosen.end();
}

std::optional<GameKey> ParseGameKey(std::string_view text)
{
    const auto colon = text.find(':');
    const auto at = text.find('@', colon == std::string_view::npos ? 0 : colon);
    if (colon == std::string_view::npos || at == std::string_view::npos)
        return std::nullopt;
    GameKey key;
    if (!ParseInt(Trimmed(text.substr(0, colon)), key.week) || key.week < 1 || key.week > NumWeeks)
        return std::nullopt;
    key.away = Trimmed(text.substr(colon + 1, at - colon - 1));
    key.home = Trimmed(text.substr(at + 1));
    if (key.away.empty() || key.home.empty())
        return std::nullopt;
    return key;
}

std::string GameKeyText(const GameKey& key)
{
    return std::to_string(key.week) + ":" + key.away + "@" + key.home;
}

namespace {

constexpr std::string_view kChosen = "Yes";
constexpr std::string_view kLeftOut = "No";
constexpr std::string_view kGameOfWeek = "Game of the Week";

GameKey KeyOf(const ImportedGame& game)
{
    return {game.week, game.away, game.home};
}

bool SameKey(const GameKey& a, const GameKey& b)
{
    return a.week == b.week && SameCode(a.away, b.away) && SameCode(a.home, b.home);
}

bool Placed(const ImportedGame& game, const TeamMapping& mapping)
{
    return mapping.teams.count(game.away) != 0 && mapping.teams.count(game.home) != 0;
}

void SortChosen(WeekSlate& slate)
{
    std::sort(slate.chosen.begin(), slate.chosen.end());
    slate.chosen.erase(std::unique(slate.chosen.begin(), slate.chosen.end()), slate.chosen.end());
}

// The last placed game is the game of the week and the first placed others
// fill up to `limit`. A game with a team the pool has no slot for is never
// taken unasked, however few games the week has.
void ChooseFirst(WeekSlate& slate, const ImportedGames& imported, const TeamMapping& mapping, std::size_t limit)
{
    const auto last = std::find_if(slate.games.rbegin(), slate.games.rend(),
                                   [&](std::size_t game) { return Placed(imported.games[game], mapping); });
    if (last == slate.games.rend())
        return;
    slate.gameOfWeek = *last;
    slate.chosen.push_back(*last);
    for (const std::size_t game : slate.games) {
        if (slate.chosen.size() >= limit)
            break;
        if (game != *last && Placed(imported.games[game], mapping))
            slate.chosen.push_back(game);
    }
    SortChosen(slate);
}

// The choice remembered for the week, when there is one.
bool ChooseRemembered(WeekSlate& slate, const ImportedGames& imported, const ProfileDocument& settings)
{
    bool remembered = false;
    WeekSlate choice = slate;
    choice.chosen.clear();
    choice.gameOfWeek.reset();
    for (const std::size_t game : slate.games) {
        const std::string key = GameKeyText(KeyOf(imported.games[game]));
        if (!settings.contains(keys::ImportGames, key))
            continue;
        remembered = true;
        const std::string value = settings.read(keys::ImportGames, key, "", kGameOfWeek.size());
        if (value == kChosen || value == kGameOfWeek)
            choice.chosen.push_back(game);
        if (value == kGameOfWeek)
            choice.gameOfWeek = game;
    }
    if (!remembered)
        return false;
    if (!choice.gameOfWeek && !choice.chosen.empty())
        choice.gameOfWeek = choice.chosen.back();
    slate = std::move(choice);
    return true;
}

const ImportedGame* FindGame(const WeekSlate& slate, const ImportedGames& imported, const GameKey& key,
                             std::size_t& index)
{
    for (const std::size_t game : slate.games) {
        if (SameKey(KeyOf(imported.games[game]), key)) {
            index = game;
            return &imported.games[game];
        }
    }
    return nullptr;
}

// Whether a --keep or --game-of-week rule names the game.
bool KeptByRule(const ImportedGame& game, const SlateRules& rules)
{
    const auto names = [&game](const GameKey& key) { return SameKey(KeyOf(game), key); };
    return std::any_of(rules.keep.begin(), rules.keep.end(), names)
        || std::any_of(rules.gameOfWeek.begin(), rules.gameOfWeek.end(), names);
}

// A game of the week left out of a full week takes the place of the last
// game chosen that no rule keeps.
void MakeRoomFor(WeekSlate& slate, const ImportedGames& imported, const SlateRules& rules, std::size_t limit)
{
    if (slate.chosen.size() < limit)
        return;
    const auto last = std::find_if(slate.chosen.rbegin(), slate.chosen.rend(),
                                   [&](std::size_t game) { return !KeptByRule(imported.games[game], rules); });
    if (last != slate.chosen.rend())
        slate.chosen.erase(std::next(last).base());
}

// Applies the organiser's rules to the slates; a rule that names no game of
// the file is an error.
bool SameGame(const GameKey& a, const GameKey& b)
{
    return a.week == b.week && SameCode(a.away, b.away) && SameCode(a.home, b.home);
}

// Rules that say two things of one game, or two games of the week for one
// week: which was meant cannot be told, so neither is followed.
void RefuseContradictingRules(const SlateRules& rules, std::vector<std::string>& errors)
{
    const auto clash = [&errors](const GameKey& key, std::string_view first, std::string_view second) {
        errors.push_back(std::string(first) + " and " + std::string(second) + " " + QuotedExcerpt(GameKeyText(key))
                         + " contradict each other: give one.");
    };
    for (const GameKey& skipped : rules.skip) {
        if (std::any_of(rules.keep.begin(), rules.keep.end(), [&](const GameKey& k) { return SameGame(k, skipped); }))
            clash(skipped, "--keep", "--skip");
        if (std::any_of(rules.gameOfWeek.begin(), rules.gameOfWeek.end(),
                        [&](const GameKey& k) { return SameGame(k, skipped); }))
            clash(skipped, "--game-of-week", "--skip");
    }
    for (std::size_t i = 0; i < rules.gameOfWeek.size(); ++i) {
        for (std::size_t j = i + 1; j < rules.gameOfWeek.size(); ++j) {
            const GameKey& a = rules.gameOfWeek[i];
            const GameKey& b = rules.gameOfWeek[j];
            if (a.week == b.week && !SameGame(a, b))
                errors.push_back("--game-of-week " + QuotedExcerpt(GameKeyText(a)) + " and " + QuotedExcerpt(GameKeyText(b))
                                 + ": week " + std::to_string(a.week) + " has one game of the week; give one.");
        }
    }
}

void ApplyRules(std::vector<WeekSlate>& slates, const ImportedGames& imported, const SlateRules& rules,
                std::size_t limit, std::vector<std::string>& errors)
{
    enum class Rule { Keep, Skip, GameOfWeek };
    const auto apply = [&](const GameKey& key, Rule rule, std::string_view option) {
        for (WeekSlate& slate : slates) {
            std::size_t game = 0;
            if (slate.week != key.week || FindGame(slate, imported, key, game) == nullptr)
                continue;
            if (rule == Rule::Skip) {
                std::erase(slate.chosen, game);
                if (slate.gameOfWeek == game)
                    slate.gameOfWeek = slate.chosen.empty() ? std::nullopt : std::optional(slate.chosen.back());
            } else {
                if (rule == Rule::GameOfWeek && !slate.isChosen(game))
                    MakeRoomFor(slate, imported, rules, limit);
                slate.chosen.push_back(game);
                SortChosen(slate);
                if (rule == Rule::GameOfWeek)
                    slate.gameOfWeek = game;
            }
            return;
        }
        errors.push_back(std::string(option) + " " + QuotedExcerpt(GameKeyText(key))
                         + ": the file has no such game in week " + std::to_string(key.week)
                         + " (or the week is not imported).");
    };
    for (const GameKey& key : rules.skip)
        apply(key, Rule::Skip, "--skip");
    for (const GameKey& key : rules.keep)
        apply(key, Rule::Keep, "--keep");
    for (const GameKey& key : rules.gameOfWeek)
        apply(key, Rule::GameOfWeek, "--game-of-week");
}

}  // namespace

std::vector<WeekSlate> ChooseSlates(const ImportedGames& imported, const TeamMapping& mapping,
                                    const ImportOptions& options, const SlateRules& rules,
                                    const ProfileDocument& settings, std::vector<std::string>& errors)
{
    std::vector<WeekSlate> slates;
    std::array<std::optional<std::size_t>, NumWeeks> slateOfWeek{};
    for (std::size_t game = 0; game < imported.games.size(); ++game) {
        const int week = imported.games[game].week;
        if (week < options.firstWeek || week > options.lastWeek)
            continue;
        auto& at = slateOfWeek[static_cast<std::size_t>(week - 1)];
        if (!at) {
            at = slates.size();
            slates.push_back(WeekSlate{week, {}, {}, {}});
        }
        slates[*at].games.push_back(game);
    }
    std::sort(slates.begin(), slates.end(), [](const WeekSlate& a, const WeekSlate& b) { return a.week < b.week; });
    const auto limit = static_cast<std::size_t>(std::clamp(rules.gamesPerWeek, 1, GamesPerWeek));
    for (WeekSlate& slate : slates) {
        if (!ChooseRemembered(slate, imported, settings))
            ChooseFirst(slate, imported, mapping, limit);
    }
    RefuseContradictingRules(rules, errors);
    ApplyRules(slates, imported, rules, limit, errors);
    for (const WeekSlate& slate : slates) {
        if (slate.chosen.size() > GamesPerWeek)
            errors.push_back("Week " + std::to_string(slate.week) + ": " + std::to_string(slate.chosen.size())
                             + " games chosen, more than the 15 a week can hold: leave one out with --skip "
                             + std::to_string(slate.week) + ":AWAY@HOME.");
    }
    return slates;
}

std::vector<std::string> CodesOfGames(const std::vector<WeekSlate>& slates, const ImportedGames& games,
                                      std::vector<std::size_t> WeekSlate::*which)
{
    std::vector<std::string> codes;
    std::set<std::string, CodeLess> seen;
    for (const WeekSlate& slate : slates) {
        for (const std::size_t index : slate.*which) {
            const ImportedGame& game = games.games[index];
            for (const std::string* code : {&game.away, &game.home}) {
                if (seen.insert(*code).second)
                    codes.push_back(*code);
            }
        }
    }
    return codes;
}

std::vector<std::string> KeptWithoutSlot(const ImportedGames& games, const TeamMapping& mapping,
                                         const std::vector<WeekSlate>& slates)
{
    std::vector<std::string> kept;
    for (std::string& code : CodesOfGames(slates, games, &WeekSlate::chosen)) {
        if (mapping.teams.count(code) == 0)
            kept.push_back(std::move(code));
    }
    return kept;
}

void RememberSlates(const std::vector<WeekSlate>& slates, const ImportedGames& imported, const ImportPlan& plan,
                    ProfileDocument& settings)
{
    for (const WeekSlate& slate : slates) {
        // A week left alone keeps no choice: the next import chooses afresh.
        const bool written = std::any_of(plan.weeks.begin(), plan.weeks.end(), [&slate](const WeekPreview& week) {
            return week.week == slate.week && week.applied;
        });
        if (!written)
            continue;
        for (const std::size_t game : slate.games) {
            const std::string_view value = slate.gameOfWeek == game ? kGameOfWeek
                : slate.isChosen(game)                              ? kChosen
                                                                    : kLeftOut;
            settings.write(keys::ImportGames, GameKeyText(KeyOf(imported.games[game])), value);
        }
    }
}

namespace {

// Where each chosen game goes in the week: a game the week already has (the
// same two teams) keeps its slot, the game of the week takes slot 15, the
// others take the free slots in order, empty slots first.
std::array<std::optional<GameRec>, GamesPerWeek> SlotsForWeek(const std::array<GameRec, GamesPerWeek>& current,
                                                              const std::vector<GameRec>& chosen,
                                                              std::optional<std::size_t> gameOfWeek)
{
    std::array<std::optional<GameRec>, GamesPerWeek> slots{};
    std::vector<bool> placed(chosen.size(), false);
    if (gameOfWeek) {
        slots[GameOfTheWeek] = chosen[*gameOfWeek];
        placed[*gameOfWeek] = true;
    }
    const auto reserved = [&](std::size_t slot) { return gameOfWeek && slot == GameOfTheWeek; };
    for (std::size_t i = 0; i < chosen.size(); ++i) {
        for (std::size_t slot = 0; slot < GamesPerWeek && !placed[i]; ++slot) {
            const GameRec& now = current[slot];
            if (!reserved(slot) && !slots[slot] && now.AwayTeam == chosen[i].AwayTeam
                && now.HomeTeam == chosen[i].HomeTeam && !now.isEmpty()) {
                slots[slot] = chosen[i];
                placed[i] = true;
            }
        }
    }
    for (const bool emptyFirst : {true, false}) {
        for (std::size_t i = 0; i < chosen.size(); ++i) {
            for (std::size_t slot = 0; slot < GamesPerWeek && !placed[i]; ++slot) {
                if (reserved(slot) || slots[slot] || (emptyFirst && !IsEmptySlot(current[slot])))
                    continue;
                slots[slot] = chosen[i];
                placed[i] = true;
            }
        }
    }
    return slots;
}

bool HasPicks(const std::vector<PlayerRec>& players, int week, std::size_t slot)
{
    return std::any_of(players.begin(), players.end(), [&](const PlayerRec& player) {
        return player.Picks[static_cast<std::size_t>(week - 1)][slot] != 0;
    });
}

// Errors of the chosen games: codes without a team, a game whose two codes
// are one team, a team in two games of a week. False when any game cannot be
// placed at all.
bool CheckChosenGames(const ImportedGames& imported, const TeamMapping& mapping, const std::vector<WeekSlate>& slates,
                      std::vector<std::string>& errors)
{
    std::vector<std::string> missing;
    bool everyGameMaps = true;  // to two teams, one each side
    for (const WeekSlate& slate : slates) {
        std::map<int, std::size_t> gameOfTeam;  // the chosen game each team plays in the week
        for (const std::size_t index : slate.chosen) {
            const ImportedGame& game = imported.games[index];
            for (const std::string& code : {game.away, game.home}) {
                if (mapping.teams.count(code) != 0
                    || std::any_of(missing.begin(), missing.end(),
                                   [&code](const std::string& other) { return SameCode(code, other); }))
                    continue;
                missing.push_back(code);
                errors.push_back("No team for the code " + QuotedExcerpt(code) + ": choose the team it stands for.");
            }
            if (!Placed(game, mapping)) {
                everyGameMaps = false;
                continue;
            }
            const int team = mapping.teams.at(game.home);
            if (mapping.teams.at(game.away) == team) {
                everyGameMaps = false;
                errors.push_back("Line " + std::to_string(game.line) + ": " + QuotedExcerpt(game.away) + " and "
                                 + QuotedExcerpt(game.home) + " are both team " + std::to_string(team)
                                 + ", which cannot play itself.");
                continue;
            }
            for (const std::string* code : {&game.away, &game.home}) {
                const auto [other, first] = gameOfTeam.emplace(mapping.teams.at(*code), index);
                if (first)
                    continue;
                const ImportedGame& earlier = imported.games[other->second];
                if (SameCode(earlier.away, game.away) && SameCode(earlier.home, game.home))
                    break;  // one game listed twice: the reading of the file says so
                errors.push_back("Week " + std::to_string(slate.week) + ": " + QuotedExcerpt(*code)
                                 + " plays twice in the games chosen, "
                                 + QuotedExcerpt(earlier.away + "@" + earlier.home) + " (line "
                                 + std::to_string(earlier.line) + ") and " + QuotedExcerpt(game.away + "@" + game.home)
                                 + " (line " + std::to_string(game.line) + "): leave one of them out.");
            }
        }
    }
    return everyGameMaps;
}

// The weeks of the file each pairing of teams plays in, to say where a game
// the week holds has gone.
using FileWeeks = std::map<std::pair<int, int>, std::vector<int>>;
FileWeeks WeeksOfPairings(const ImportedGames& imported, const TeamMapping& mapping)
{
    FileWeeks weeks;
    for (const ImportedGame& game : imported.games) {
        if (Placed(game, mapping))
            weeks[{mapping.teams.at(game.away), mapping.teams.at(game.home)}].push_back(game.week);
    }
    return weeks;
}

// Where a game in conflict has gone: to another slot of the week, out of
// the week's choice, or to another week of the file.
void ExplainConflict(WeekConflict& conflict, const std::array<std::optional<GameRec>, GamesPerWeek>& slots,
                     const FileWeeks& fileWeeks, int week)
{
    for (std::size_t slot = 0; slot < GamesPerWeek; ++slot) {
        if (slot != conflict.slot && slots[slot] && slots[slot]->AwayTeam == conflict.now.AwayTeam
            && slots[slot]->HomeTeam == conflict.now.HomeTeam)
            conflict.movedTo = slot;
    }
    const auto weeks = fileWeeks.find({conflict.now.AwayTeam, conflict.now.HomeTeam});
    if (weeks == fileWeeks.end() || conflict.movedTo)
        return;
    for (const int other : weeks->second) {
        conflict.notChosen = conflict.notChosen || other == week;
        conflict.fileWeek = other != week && conflict.fileWeek == 0 ? other : conflict.fileWeek;
    }
}

// Clears every member's pick and confidence points on the slot, made for a
// game it no longer holds, marking the members whose picks were cleared.
void ClearPicks(std::vector<PlayerRec>& players, int week, std::size_t slot, std::vector<bool>& clearedOf)
{
    const auto index = static_cast<std::size_t>(week - 1);
    for (std::size_t member = 0; member < players.size(); ++member) {
        auto& pick = players[member].Picks[index][slot];
        auto& points = players[member].Conf[index][slot];
        if (pick == 0 && points == 0)
            continue;
        pick = 0;
        points = 0;
        clearedOf[member] = true;
    }
}

}  // namespace

bool ChangesNothing(const ImportPlan& plan, const GameTable& current, const std::vector<PlayerRec>& players)
{
    return plan.games == current && (plan.players.empty() || plan.players == players);
}

ImportPlan PlanImport(const GameTable& current, const std::vector<PlayerRec>& players, const ImportedGames& imported,
                      const TeamMapping& mapping, const std::vector<WeekSlate>& slates, const ImportOptions& options)
{
    ImportPlan plan;
    plan.games = current;
    plan.notes = imported.notes;
    if (!imported.hasScores && !imported.empty())
        plan.notes.push_back("No score columns found: scores are not imported.");
    if (!CheckChosenGames(imported, mapping, slates, plan.errors))
        return plan;
    const FileWeeks fileWeeks = WeeksOfPairings(imported, mapping);
    plan.players = players;
    std::vector<bool> clearedOf(players.size(), false);  // members with picks cleared in the week
    for (const WeekSlate& slate : slates) {
        std::vector<GameRec> chosen;
        std::optional<std::size_t> gameOfWeek;
        for (const std::size_t index : slate.chosen) {
            if (options.gameOfWeekLast && slate.gameOfWeek == index)
                gameOfWeek = chosen.size();
            chosen.push_back(GameOf(imported.games[index], mapping));
        }
        auto& target = plan.games[static_cast<std::size_t>(slate.week - 1)];
        auto slots = SlotsForWeek(target, chosen, gameOfWeek);
        // A played game keeps its score: a row of it without one (the game
        // as first scheduled, say) never takes its slot.
        for (std::size_t slot = 0; slot < GamesPerWeek; ++slot) {
            if (slots[slot] && IsScored(target[slot]) && !IsScored(*slots[slot])
                && slots[slot]->AwayTeam == target[slot].AwayTeam && slots[slot]->HomeTeam == target[slot].HomeTeam)
                slots[slot] = target[slot];
        }
        WeekPreview preview = CompareWeek(slate.week, target, slots);
        for (WeekConflict& conflict : preview.conflictGames)
            ExplainConflict(conflict, slots, fileWeeks, slate.week);
        for (std::size_t slot = 0; slot < GamesPerWeek; ++slot) {
            const bool displaced = slots[slot] && !IsEmptySlot(target[slot])
                && (slots[slot]->HomeTeam != target[slot].HomeTeam || slots[slot]->AwayTeam != target[slot].AwayTeam);
            preview.withPicks += displaced && HasPicks(players, slate.week, slot) ? 1 : 0;
        }
        for (const std::size_t index : slate.games) {
            if (!slate.isChosen(index))
                preview.leftOut.push_back(index);
        }
        // A week with no game chosen is left as it is, even by a replace.
        preview.noneChosen = slate.chosen.empty();
        preview.applied = !preview.noneChosen && (preview.conflicts == 0 || options.replace);
        if (preview.applied) {
            for (std::size_t slot = 0; slot < GamesPerWeek; ++slot) {
                const GameRec before = target[slot];
                if (slots[slot])
                    target[slot] = *slots[slot];
                else if (options.replace)
                    target[slot] = GameRec{};
                if (!IsEmptySlot(before)
                    && (before.AwayTeam != target[slot].AwayTeam || before.HomeTeam != target[slot].HomeTeam))
                    ClearPicks(plan.players, slate.week, slot, clearedOf);
            }
            preview.picksCleared = static_cast<int>(std::count(clearedOf.begin(), clearedOf.end(), true));
            std::fill(clearedOf.begin(), clearedOf.end(), false);
        }
        plan.weeks.push_back(std::move(preview));
    }
    return plan;
}

ImportPlan PlanImport(const GameTable& current, const ImportedGames& imported, const TeamMapping& mapping,
                      const ImportOptions& options)
{
    std::vector<std::string> errors;
    const auto slates = ChooseSlates(imported, mapping, options, {}, ProfileDocument{}, errors);
    ImportPlan plan = PlanImport(current, {}, imported, mapping, slates, options);
    plan.errors.insert(plan.errors.begin(), errors.begin(), errors.end());
    return plan;
}

Status SaveGameImport(Season& season, const PoolFolder& folder, const GameImportSave& save)
{
    std::array<std::string, NumTeams> names = season.TeamNames;
    std::array<std::string, NumTeams> abbrs = season.TeamAbbrs;
    if (auto status = SettingsFile(folder.settingsFile()).update([&](ProfileDocument& document) {
            TeamMapping renamed = save.mapping;
            AcceptRenames(save.renames, renamed, document, names, abbrs);
            RememberTeams(renamed, document);
            RememberSlates(save.slates, save.games, save.plan, document);
            if (!save.gamesFile.empty() && UnstorableCharacters(save.gamesFile).empty()
                && save.gamesFile.find_first_of("\r\n") == std::string_view::npos)
                document.write(keys::ImportFiles, keys::GamesFile, save.gamesFile);
        });
        !status.ok())
        return Status::Failure(status.message() + " Nothing was imported; the pool's files are as they were.");
    season.TeamNames = names;
    season.TeamAbbrs = abbrs;
    const GameTable before = season.Games;
    season.Games = save.plan.games;
    if (auto status = SaveSeasonGames(season, folder); !status.ok()) {
        season.Games = before;
        return Status::Failure(status.message() + " Nothing was imported; only the team codes"
                               + (save.renames.empty() ? "" : " and the new team names")
                               + " were remembered in Tailgate.ini.");
    }
    if (save.plan.players.empty() || save.plan.players == season.Players)
        return Status::Ok();
    const std::vector<PlayerRec> picksBefore = season.Players;
    season.Players = save.plan.players;
    if (auto status = SaveSeasonPool(season, folder); !status.ok()) {
        season.Players = picksBefore;
        return Status::Failure(status.message()
                               + " The games were imported, but the members' picks on the "
                                 "games replaced are still in Pool.dat: clear them in the picks editor.");
    }
    return Status::Ok();
}

std::string LastGamesFile(const ProfileDocument& settings)
{
    return settings.read(keys::ImportFiles, keys::GamesFile, "", 4096);
}

namespace {

std::string TeamText(const std::array<std::string, NumTeams>& names, int team)
{
    return team > 0 && team < NumTeams ? Trimmed(names[static_cast<std::size_t>(team)]) : "?";
}

std::string GameText(const GameRec& game, const std::array<std::string, NumTeams>& names)
{
    return TeamText(names, game.AwayTeam) + " @ " + TeamText(names, game.HomeTeam);
}

std::string ConflictText(const WeekConflict& conflict, const std::array<std::string, NumTeams>& names, bool replaced)
{
    std::string text = "slot " + std::to_string(conflict.slot + 1) + (replaced ? " held " : " holds ")
        + GameText(conflict.now, names);
    const bool sameGame = conflict.next && conflict.next->AwayTeam == conflict.now.AwayTeam
        && conflict.next->HomeTeam == conflict.now.HomeTeam;
    if (sameGame)
        return text + ", scored " + std::to_string(conflict.now.AwayScore) + "-"
            + std::to_string(conflict.now.HomeScore) + ", which the file scores "
            + std::to_string(conflict.next->AwayScore) + "-" + std::to_string(conflict.next->HomeScore);
    if (conflict.movedTo)
        text += ", which " + std::string(replaced ? "moved" : "moves") + " to slot "
            + std::to_string(*conflict.movedTo + 1);
    else if (conflict.notChosen)
        text += ", which is not chosen this week";
    else if (conflict.fileWeek != 0)
        text += ", which the file has in week " + std::to_string(conflict.fileWeek);
    else
        text += ", which the file does not have this week";
    if (conflict.next)
        text += "; " + GameText(*conflict.next, names) + (replaced ? " took its place" : " would take its place");
    else if (replaced)
        text += "; the slot was emptied";
    return text;
}

}  // namespace

std::vector<std::string> PreviewLines(const ImportPlan& plan, const ImportedGames& imported, const TeamMapping& mapping,
                                      const std::array<std::string, NumTeams>& names, PreviewOf preview)
{
    std::vector<std::string> lines = plan.notes;
    const bool written = preview == PreviewOf::Written && plan.ok();
    for (const WeekPreview& week : plan.weeks) {
        std::string line = "Week " + std::to_string(week.week) + ": ";
        if (written && week.applied)
            line += std::to_string(week.added) + " added, " + std::to_string(week.changed) + " changed, ";
        else
            line += std::to_string(week.added) + " to add, " + std::to_string(week.changed) + " to change, ";
        line += std::to_string(week.unchanged) + " unchanged, ";
        const bool replaced = written && week.applied;
        if (week.applied && week.conflicts > 0)
            line += std::to_string(week.conflicts) + (replaced ? " replaced" : " to replace");
        else
            line += std::to_string(week.conflicts) + " conflicts";
        if (week.applied && week.picksCleared > 0)
            line += " (" + std::to_string(week.picksCleared) + " members' picks on displaced games "
                + (replaced ? "were" : "are") + " cleared)";
        else if (!week.applied && week.withPicks > 0)
            line += " (" + std::to_string(week.withPicks) + " would displace a game with picks)";
        if (!week.applied)
            line += week.noneChosen ? " (no game chosen)" : " (left alone; replace to import it)";
        lines.push_back(line);
        for (const WeekConflict& conflict : week.conflictGames)
            lines.push_back(std::string(replaced           ? "  replaced: "
                                            : week.applied ? "  to replace: "
                                                           : "  conflict: ")
                            + ConflictText(conflict, names, replaced) + ".");
        if (week.leftOut.empty())
            continue;
        std::string out = "  left out:";
        for (const std::size_t index : week.leftOut) {
            const ImportedGame& game = imported.games[index];
            out += " " + game.away + "@" + game.home + (Placed(game, mapping) ? "," : " (no slot),");
        }
        out.back() = '.';
        lines.push_back(out);
    }
    // The team of each code last: a college file has a couple of hundred.
    for (const auto& [code, team] : mapping.teams)
        lines.push_back(code + " -> " + std::to_string(team) + " " + Trimmed(names[static_cast<std::size_t>(team)]));
    return lines;
}

}  // namespace tailgate
