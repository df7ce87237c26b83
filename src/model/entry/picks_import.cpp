#include "model/entry/picks_import.h"

#include "model/entry/entry_rules.h"
#include "model/entry/game_import.h"
#include "model/files/profile_file.h"
#include "model/season/pool_rules.h"
#include "model/text/plain_text.h"
#include "model/text/text_codec.h"

#include <algorithm>
#include <map>
#include <set>

namespace tailgate {
namespace {

// A header reduced to what names it: lower case, no blanks or underscores.
std::string HeaderKey(std::string_view header)
{
    std::string key;
    for (const char c : Trimmed(header)) {
        if (c != ' ' && c != '_')
            key += c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
    }
    return key;
}

bool IsMemberHeader(std::string_view header)
{
    const std::string key = HeaderKey(header);
    return key == "member" || key == "name" || key == "yourname" || key == "membername";
}

constexpr std::string_view kImportPicks = "Import Picks";
constexpr std::string_view kIgnore = "ignore";

// A member column, by its built-in name or by the organiser's word.
bool NamesMember(std::string_view header, const HeadingMeanings& meanings)
{
    const auto meant = meanings.find(PicksHeadingKey(header));
    return meant != meanings.end() ? meant->second == "member" : IsMemberHeader(header);
}

// What a column holds.
struct PicksColumn {
    enum class Kind { Other, Member, Week, Tiebreak, Pick, Confidence } kind = Kind::Other;
    int slot = -1;           // g1..g15, c1..c15
    std::string away, home;  // an "Away @ Home" heading
    std::string header;      // as the file writes it
};

// A form's "Game 3" or "Game 3 confidence" (as a header key): the game's
// number and whether the column holds confidence points.
std::optional<std::pair<int, bool>> GameNumberHeading(std::string_view key)
{
    if (!key.starts_with("game"))
        return std::nullopt;
    key.remove_prefix(4);
    const std::size_t digits = std::min(key.find_first_not_of("0123456789"), key.size());
    const std::string_view rest = key.substr(digits);
    int number = 0;
    if (!ParseWhole(key.substr(0, digits), number) || number < 1 || number > GamesPerWeek)
        return std::nullopt;
    if (rest.empty() || rest == ":")
        return std::pair{number, false};
    if (rest == "conf" || rest == "confidence" || rest == ":confidence")
        return std::pair{number, true};
    return std::nullopt;
}

// The column as its heading names it: what the organiser said it holds,
// else the built-in names.
PicksColumn ColumnOf(const std::string& header, const HeadingMeanings& meanings)
{
    PicksColumn column;
    column.header = Trimmed(header);
    const auto meant = meanings.find(PicksHeadingKey(header));
    std::string key = HeaderKey(header);
    if (meant != meanings.end()) {
        if (meant->second == kIgnore)
            return column;
        key = meant->second;
    }
    int number = 0;
    using Kind = PicksColumn::Kind;
    if (meant != meanings.end() ? key == "member" : IsMemberHeader(header))
        column.kind = Kind::Member;
    else if (key == "week" || key == "wk")
        column.kind = Kind::Week;
    else if (key == "tiebreak" || key == "tiebreaker" || key == "tb")
        column.kind = Kind::Tiebreak;
    else if ((key[0] == 'g' || key[0] == 'c') && ParseWhole(std::string_view(key).substr(1), number) && number >= 1
             && number <= GamesPerWeek) {
        column.kind = key[0] == 'g' ? Kind::Pick : Kind::Confidence;
        column.slot = number - 1;
    } else if (const auto game = GameNumberHeading(key)) {
        column.kind = game->second ? Kind::Confidence : Kind::Pick;
        column.slot = game->first - 1;
    } else if (const auto at = column.header.find('@'); at != std::string::npos && meant == meanings.end()) {
        std::string home = Trimmed(column.header.substr(at + 1));
        const bool conf = home.size() > 5 && SameIgnoringAsciiCase(home.substr(home.size() - 5), " conf");
        if (conf)
            home = Trimmed(home.substr(0, home.size() - 5));
        column.kind = conf ? Kind::Confidence : Kind::Pick;
        // A form tool puts its own label before the teams ("Game 1: Away @
        // Home"); the teams change every week, so the heading is read by them.
        const std::string before = column.header.substr(0, at);
        const std::size_t label = before.rfind(':');
        column.away = Trimmed(label == std::string::npos ? before : before.substr(label + 1));
        column.home = home;
    }
    return column;
}

// A team as a picksheet or a form names it: the pool's name or abbreviation
// of the team, or a code the game import knows.
bool NamesTeam(std::string_view text, const Season& season, int team)
{
    const auto slot = static_cast<std::size_t>(team);
    return SameIgnoringAsciiCase(text, Trimmed(season.TeamNames[slot]))
        || SameIgnoringAsciiCase(text, Trimmed(season.TeamAbbrs[slot])) || BuiltInTeamForCode(text) == team;
}

// The slot of the week's game an "Away @ Home" heading names.
std::optional<int> SlotOfHeading(const PicksColumn& column, const Season& season, int week)
{
    for (int slot = 0; slot < GamesPerWeek; ++slot) {
        const GameRec& game = season.Games[static_cast<std::size_t>(week - 1)][static_cast<std::size_t>(slot)];
        if (game.AwayTeam != 0 && game.HomeTeam != 0 && NamesTeam(column.away, season, game.AwayTeam)
            && NamesTeam(column.home, season, game.HomeTeam))
            return slot;
    }
    return std::nullopt;
}

// Checks one row of a table and turns it into a member's week.
class RowReader {
public:
    RowReader(const Season& season, std::optional<int> onlyWeek, std::vector<std::string>& errors)
        : m_season(season), m_onlyWeek(onlyWeek), m_errors(errors), m_confidence(RulesOf(season.Options).confidence())
    {
        // Members by name (case aside) and by ID, for files of many rows.
        for (int p = 0; p < season.NumPlayers(); ++p) {
            const PlayerRec& player = season.Players[static_cast<std::size_t>(p)];
            m_byName[AsciiLower(TrimmedName(player))].push_back(p);
            m_byId[player.PlayerId].push_back(p);
        }
    }

    std::optional<ImportedPicks> read(const std::string& source, int line, const std::vector<PicksColumn>& columns,
                                      const std::vector<std::string>& fields)
    {
        m_where = source + ", line " + std::to_string(line);
        m_ok = true;
        m_noGameReported = false;
        ImportedPicks picks;
        picks.source = m_where;
        const auto value = [&fields](std::size_t i) { return i < fields.size() ? Trimmed(fields[i]) : std::string(); };
        std::optional<int> player;
        std::optional<int> week = m_onlyWeek;
        for (std::size_t i = 0; i < columns.size(); ++i) {
            if (columns[i].kind == PicksColumn::Kind::Member)
                player = memberOf(columns[i], value(i));
            else if (columns[i].kind == PicksColumn::Kind::Week)
                week = weekOf(columns[i], value(i));
        }
        const bool hasWeekColumn = std::any_of(columns.begin(), columns.end(), [](const PicksColumn& column) {
            return column.kind == PicksColumn::Kind::Week;
        });
        if (!week && !hasWeekColumn)
            problem(PicksColumn{PicksColumn::Kind::Week, -1, {}, {}, "week"}, "no week given.");
        if (!player || !week)
            return std::nullopt;
        picks.player = *player;
        picks.week = *week;
        for (std::size_t i = 0; i < columns.size(); ++i)
            cell(columns[i], value(i), picks);
        checkConfidence(picks);
        return m_ok ? std::optional(picks) : std::nullopt;
    }

private:
    void problem(const PicksColumn& column, const std::string& text)
    {
        m_errors.push_back(m_where + ", column " + column.header + ": " + text);
        m_ok = false;
    }

    std::optional<int> memberOf(const PicksColumn& column, const std::string& text)
    {
        int id = 0;
        const std::vector<int>& found = ParseWhole(text, id) ? m_byId[id] : m_byName[AsciiLower(text)];
        if (found.size() == 1)
            return found.front();
        problem(column,
                text.empty()        ? std::string("no member named.")
                    : found.empty() ? "no member is \"" + text + "\"."
                                    : "two members are \"" + text + "\": give the member's ID.");
        return std::nullopt;
    }

    std::optional<int> weekOf(const PicksColumn& column, const std::string& text)
    {
        int week = 0;
        if (!ParseWhole(text, week) || week < 1 || week > NumWeeks) {
            problem(column, "\"" + text + "\" is not a week from 1 to 24.");
            return std::nullopt;
        }
        if (m_onlyWeek && week != *m_onlyWeek) {
            problem(column, "week " + text + ", not the week " + std::to_string(*m_onlyWeek) + " imported.");
            return std::nullopt;
        }
        if (ScheduledGames(m_season.Games, week - 1) == 0) {
            problem(column, "week " + text + " has no games.");
            return std::nullopt;
        }
        return week;
    }

    void cell(const PicksColumn& column, const std::string& text, ImportedPicks& picks)
    {
        using Kind = PicksColumn::Kind;
        if (column.kind == Kind::Tiebreak) {
            int value = 0;
            if (!text.empty() && (!ParseWhole(text, value) || value < 0 || value > 255))
                problem(column, "\"" + text + "\" is not a tiebreak from 0 to 255.");
            picks.tiebreak = static_cast<std::uint8_t>(value);
            return;
        }
        if ((column.kind != Kind::Pick && column.kind != Kind::Confidence) || text.empty())
            return;
        int slot = column.slot;
        if (slot < 0) {
            const auto found = SlotOfHeading(column, m_season, picks.week);
            if (!found) {
                // A row of another week names none of this week's games:
                // one error says so, not one a column.
                if (!m_noGameReported)
                    problem(column, "week " + std::to_string(picks.week) + " has no such game.");
                m_noGameReported = true;
                m_ok = false;
                return;
            }
            slot = *found;
        }
        const GameRec& game = m_season.Games[static_cast<std::size_t>(picks.week - 1)][static_cast<std::size_t>(slot)];
        if (game.AwayTeam == 0 || game.HomeTeam == 0) {
            problem(column,
                    "game " + std::to_string(slot + 1) + " of week " + std::to_string(picks.week)
                        + " is not scheduled.");
            return;
        }
        if (column.kind == Kind::Pick)
            pick(column, text, game, picks.picks[static_cast<std::size_t>(slot)]);
        else if (m_confidence)
            confidence(column, text, picks.conf[static_cast<std::size_t>(slot)]);
    }

    void pick(const PicksColumn& column, const std::string& text, const GameRec& game, std::uint8_t& pick)
    {
        if (SameIgnoringAsciiCase(text, "away") || NamesTeam(text, m_season, game.AwayTeam))
            pick = game.AwayTeam;
        else if (SameIgnoringAsciiCase(text, "home") || NamesTeam(text, m_season, game.HomeTeam))
            pick = game.HomeTeam;
        else
            problem(column,
                    "\"" + text + "\" is neither " + Trimmed(m_season.TeamNames[game.AwayTeam]) + " nor "
                        + Trimmed(m_season.TeamNames[game.HomeTeam]) + ".");
    }

    void confidence(const PicksColumn& column, const std::string& text, std::uint8_t& value)
    {
        int number = 0;
        if (!ParseWhole(text, number) || number < 0 || number > 255) {
            problem(column, "\"" + text + "\" is not a number of confidence points.");
            return;
        }
        // An empty box is no value; a 0 typed is out of range, as in the editor.
        value = static_cast<std::uint8_t>(number);
        if (number == 0)
            m_zeroColumn = column.header;
        else
            m_confColumns[value] = column.header;
    }

    // Every value within the week's range, none twice.
    void checkConfidence(const ImportedPicks& picks)
    {
        if (!m_confidence)
            return;
        const ConfidenceRange range
            = RangeForWeek(ScheduledGames(m_season.Games, picks.week - 1), m_season.Options.MaxCPoints);
        std::array<int, 256> seen{};
        if (!m_zeroColumn.empty())
            problem(PicksColumn{PicksColumn::Kind::Confidence, -1, {}, {}, m_zeroColumn},
                    "0 is not between " + std::to_string(range.lowest) + " and " + std::to_string(range.highest) + ".");
        m_zeroColumn.clear();
        for (const std::uint8_t value : picks.conf) {
            if (value == 0)
                continue;
            const PicksColumn column{PicksColumn::Kind::Confidence, -1, {}, {}, m_confColumns[value]};
            if (value < range.lowest || value > range.highest)
                problem(column,
                        std::to_string(value) + " is not between " + std::to_string(range.lowest) + " and "
                            + std::to_string(range.highest) + ".");
            else if (++seen[value] == 2)
                problem(column, std::to_string(value) + " is given twice.");
        }
        m_confColumns.fill({});
    }

    const Season& m_season;
    std::optional<int> m_onlyWeek;
    std::vector<std::string>& m_errors;
    bool m_confidence;
    std::string m_where;
    bool m_ok = true;
    bool m_noGameReported = false;
    std::array<std::string, 256> m_confColumns;
    std::string m_zeroColumn;  // a confidence column holding 0
    std::map<std::string, std::vector<int>> m_byName;
    std::map<int, std::vector<int>> m_byId;
};

// The text split where a header line starts a table of its own: pasted
// e-mails may each bring theirs. Lines before the first header are passed
// over (a greeting).
// A source's text as UTF-8, with its mail quoting taken off.
std::string SourceText(const PicksSource& source)
{
    return UnquoteMailText(IsUtf8(source.text) ? source.text : Cp1252ToUtf8(source.text));
}

std::vector<std::pair<int, std::string>> Tables(std::string_view text, const HeadingMeanings& meanings)
{
    std::vector<std::pair<int, std::string>> tables;
    int line = 0;
    std::size_t at = 0;
    std::size_t columns = 0;  // of the open table's header
    bool open = false;
    bool afterBlank = false;
    while (at < text.size()) {
        const std::size_t end = std::min(text.find('\n', at), text.size());
        const std::string_view row = text.substr(at, end - at);
        ++line;
        CsvTable header;
        const bool isHeader = ParseCsv(row, header).ok()
            && std::any_of(header.header.begin(), header.header.end(),
                           [&meanings](const std::string& field) { return NamesMember(field, meanings); });
        if (isHeader) {
            tables.emplace_back(line, std::string());
            columns = header.header.size();
            open = true;
            afterBlank = false;
        } else if (open) {
            // A mail's signature is no row: a line that holds no value past
            // its first field ("Thanks,", "Bob"), or after a blank line one
            // of another width than the header's, ends the table.
            const bool parsed = ParseCsv(row, header).ok();
            const std::size_t fields = parsed ? header.header.size() : 0;
            const bool blank = Trimmed(row).empty();
            const bool valueless = parsed && fields != columns
                && std::all_of(header.header.begin() + std::min<std::size_t>(fields, 1), header.header.end(),
                               [](const std::string& field) { return Trimmed(field).empty(); });
            if (!blank && (valueless || (afterBlank && fields != columns)))
                open = false;
            afterBlank = afterBlank || blank;
            if (!blank && fields == columns)
                afterBlank = false;
        }
        if (open)
            tables.back().second.append(row).append("\n");
        at = end + 1;
    }
    return tables;
}

}  // namespace

std::string UnquoteMailText(std::string_view text)
{
    std::string lines;
    std::size_t at = 0;
    while (at < text.size()) {
        const std::size_t end = std::min(text.find('\n', at), text.size());
        std::string_view line = text.substr(at, end - at);
        if (line.ends_with('\r'))
            line.remove_suffix(1);
        while (line.starts_with('>')) {
            line.remove_prefix(1);
            if (line.starts_with(' '))
                line.remove_prefix(1);
        }
        lines.append(line);
        // A quoted-printable soft break joins the line to the next.
        if (!lines.empty() && lines.back() == '=')
            lines.pop_back();
        else
            lines += '\n';
        at = end + 1;
    }
    std::string decoded;
    const auto hex = [](char c) { return c >= '0' && c <= '9' ? c - '0' : c >= 'A' && c <= 'F' ? c - 'A' + 10 : -1; };
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (lines[i] == '=' && i + 2 < lines.size() && hex(lines[i + 1]) >= 0 && hex(lines[i + 2]) >= 0) {
            decoded += static_cast<char>(hex(lines[i + 1]) * 16 + hex(lines[i + 2]));
            i += 2;
        } else {
            decoded += lines[i];
        }
    }
    return decoded;
}

std::string PicksHeadingKey(std::string_view heading)
{
    std::string key = HeaderKey(heading);
    // Kept to what reads back as a settings key.
    std::replace(key.begin(), key.end(), '=', '-');
    if (key.starts_with('['))
        key.front() = '(';
    return key;
}

bool IsHeadingMeaning(std::string_view meaning)
{
    int number = 0;
    return meaning == "member" || meaning == "week" || meaning == "tiebreak" || meaning == kIgnore
        || (meaning.size() >= 2 && (meaning[0] == 'g' || meaning[0] == 'c') && ParseWhole(meaning.substr(1), number)
            && number >= 1 && number <= GamesPerWeek);
}

std::vector<std::string> FormHeadings(const std::vector<PicksSource>& sources, const Season& season,
                                      const HeadingMeanings& meanings)
{
    std::vector<std::string> headings;
    std::set<std::string> seen;
    const auto namesNoTeam = [&season](const std::string& text) {
        for (int team = 1; team < NumTeams; ++team) {
            if (NamesTeam(text, season, team))
                return false;
        }
        return true;
    };
    for (const PicksSource& source : sources) {
        const std::string text = SourceText(source);
        auto tables = Tables(text, meanings);
        // A form whose name column is not yet mapped: its first line.
        if (tables.empty())
            tables.emplace_back(1, text.substr(0, text.find('\n')));
        for (const auto& table : tables) {
            CsvTable parsed;
            (void)ParseCsv(table.second.substr(0, table.second.find('\n')), parsed);
            for (const std::string& header : parsed.header) {
                const PicksColumn column = ColumnOf(header, meanings);
                const bool builtIn = column.kind != PicksColumn::Kind::Other
                    && (column.away.empty() || (!namesNoTeam(column.away) && !namesNoTeam(column.home)));
                const bool mapped = meanings.contains(PicksHeadingKey(header));
                if ((mapped || !builtIn) && !column.header.empty() && seen.insert(PicksHeadingKey(header)).second)
                    headings.push_back(column.header);
            }
        }
    }
    return headings;
}

HeadingMeanings RememberedHeadings(const ProfileDocument& settings, const std::vector<std::string>& headings)
{
    HeadingMeanings meanings;
    for (const std::string& heading : headings) {
        const std::string key = PicksHeadingKey(heading);
        const std::string meaning = AsciiLower(settings.read(kImportPicks, key, "", 16));
        if (IsHeadingMeaning(meaning))
            meanings[key] = meaning;
    }
    return meanings;
}

HeadingMeanings HeadingMeaningsFor(const std::vector<PicksSource>& sources, const Season& season,
                                   const ProfileDocument& settings, const HeadingMeanings& given)
{
    // A remembered name column splits pasted texts into tables of their own,
    // whose headings are then looked up in turn.
    HeadingMeanings meanings = given;
    for (int pass = 0; pass < 2; ++pass) {
        HeadingMeanings remembered = RememberedHeadings(settings, FormHeadings(sources, season, meanings));
        meanings.merge(remembered);  // a given meaning stays
    }
    return meanings;
}

void RememberHeadings(const HeadingMeanings& meanings, ProfileDocument& settings)
{
    for (const auto& [key, meaning] : meanings) {
        if (meaning.empty() ? settings.contains(kImportPicks, key) : IsHeadingMeaning(meaning))
            settings.write(kImportPicks, key, meaning);
    }
}

void ReadImportedPicks(const std::vector<PicksSource>& sources, const Season& season, std::optional<int> onlyWeek,
                       std::vector<ImportedPicks>& rows, std::vector<std::string>& errors,
                       const HeadingMeanings& meanings)
{
    RowReader reader(season, onlyWeek, errors);
    for (const PicksSource& source : sources) {
        const std::string text = SourceText(source);
        const auto tables = Tables(text, meanings);
        if (tables.empty()) {
            errors.push_back(source.name + ": no header line with a column \"member\".");
            continue;
        }
        for (const auto& [firstLine, table] : tables) {
            CsvTable parsed;
            if (auto status = ParseCsv(table, parsed); !status.ok()) {
                errors.push_back(source.name + ": " + status.message());
                continue;
            }
            std::vector<PicksColumn> columns;
            for (const std::string& header : parsed.header)
                columns.push_back(ColumnOf(header, meanings));
            for (std::size_t r = 0; r < parsed.records.size(); ++r) {
                const int line = firstLine + parsed.lines[r] - 1;
                if (auto picks = reader.read(source.name, line, columns, parsed.records[r]))
                    rows.push_back(std::move(*picks));
            }
        }
    }
}

std::vector<PicksPreviewRow> PreviewPicks(const Season& season, const std::vector<ImportedPicks>& rows, bool replace,
                                          std::vector<std::string>& errors)
{
    const bool confidence = RulesOf(season.Options).confidence();
    std::vector<PicksPreviewRow> preview;
    for (const ImportedPicks& row : rows) {
        const auto twice = std::find_if(preview.begin(), preview.end(), [&row](const PicksPreviewRow& other) {
            return other.picks->player == row.player && other.picks->week == row.week;
        });
        if (twice != preview.end()) {
            errors.push_back(row.source + ": " + TrimmedName(season.Players[static_cast<std::size_t>(row.player)])
                             + "'s week " + std::to_string(row.week) + " is also in " + twice->picks->source + ".");
            continue;
        }
        const PlayerRec& player = season.Players[static_cast<std::size_t>(row.player)];
        const auto w = static_cast<std::size_t>(row.week - 1);
        PicksPreviewRow entry{&row, PicksChange::New};
        if (HasPicksInWeek(player, row.week - 1)) {
            bool same = player.Tiebreak[w] == row.tiebreak;
            for (std::size_t slot = 0; slot < GamesPerWeek; ++slot)
                same = same && player.Picks[w][slot] == row.picks[slot]
                    && (!confidence || player.Conf[w][slot] == row.conf[slot]);
            entry.change = same ? PicksChange::Unchanged : replace ? PicksChange::Replaced : PicksChange::Conflict;
        }
        preview.push_back(entry);
    }
    return preview;
}

namespace {

// What the file's week changes in the member's, the first few differences:
// "game 1 Akron for Air Force, tiebreak 33 for 40".
std::string Differences(const Season& season, const ImportedPicks& picks)
{
    constexpr int kShown = 3;
    const PlayerRec& player = season.Players[static_cast<std::size_t>(picks.player)];
    const auto w = static_cast<std::size_t>(picks.week - 1);
    const bool confidence = RulesOf(season.Options).confidence();
    const auto team = [&season](std::uint8_t number) {
        return number == 0 ? std::string("no pick") : Trimmed(season.TeamNames[number < NumTeams ? number : 0]);
    };
    std::vector<std::string> changes;
    for (std::size_t slot = 0; slot < GamesPerWeek; ++slot) {
        const std::string game = "game " + std::to_string(slot + 1) + " ";
        if (picks.picks[slot] != player.Picks[w][slot])
            changes.push_back(game + team(picks.picks[slot]) + " for " + team(player.Picks[w][slot]));
        if (confidence && picks.conf[slot] != player.Conf[w][slot])
            changes.push_back(game + "confidence " + std::to_string(picks.conf[slot]) + " for "
                              + std::to_string(player.Conf[w][slot]));
    }
    if (picks.tiebreak != player.Tiebreak[w])
        changes.push_back("tiebreak " + std::to_string(picks.tiebreak) + " for " + std::to_string(player.Tiebreak[w]));
    std::string text;
    for (std::size_t i = 0; i < changes.size() && i < kShown; ++i)
        text += (i == 0 ? "" : ", ") + changes[i];
    if (changes.size() > kShown)
        text += " and " + std::to_string(changes.size() - kShown) + " more";
    return text;
}

}  // namespace

std::vector<std::string> PicksPreviewLines(const Season& season, const std::vector<PicksPreviewRow>& preview)
{
    std::vector<std::string> lines;
    for (const PicksPreviewRow& row : preview) {
        std::string change = row.change == PicksChange::New ? "new"
            : row.change == PicksChange::Unchanged          ? "unchanged"
            : row.change == PicksChange::Replaced           ? "replaces the picks there"
                                                            : "conflicts with the picks there";
        if (row.change == PicksChange::Conflict || row.change == PicksChange::Replaced)
            change += ": " + Differences(season, *row.picks);
        if (row.change == PicksChange::Conflict)
            change += " (left alone; replace to import it)";
        lines.push_back("Week " + std::to_string(row.picks->week) + ": "
                        + TrimmedName(season.Players[static_cast<std::size_t>(row.picks->player)]) + ": " + change
                        + " (" + row.picks->source + ")");
    }
    return lines;
}

void ApplyPicks(Season& season, const std::vector<PicksPreviewRow>& preview)
{
    const bool confidence = RulesOf(season.Options).confidence();
    for (const PicksPreviewRow& row : preview) {
        if (row.change != PicksChange::New && row.change != PicksChange::Replaced)
            continue;
        PlayerRec& player = season.Players[static_cast<std::size_t>(row.picks->player)];
        const auto w = static_cast<std::size_t>(row.picks->week - 1);
        for (std::size_t slot = 0; slot < GamesPerWeek; ++slot) {
            player.Picks[w][slot] = row.picks->picks[slot];
            if (confidence)
                player.Conf[w][slot] = row.picks->conf[slot];
        }
        player.Tiebreak[w] = row.picks->tiebreak;
    }
}

}  // namespace tailgate
