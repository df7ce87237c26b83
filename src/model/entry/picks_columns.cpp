#include "model/entry/picks_columns.h"

#include "model/entry/csv_reader.h"
#include "model/entry/game_import.h"
#include "model/entry/import_columns.h"
#include "model/files/profile_file.h"
#include "model/season/pool_rules.h"
#include "model/season/settings_keys.h"
#include "model/text/plain_text.h"
#include "model/text/text_codec.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <set>

namespace tailgate {
namespace {

// The named columns, in the order of the table of their headings.
enum NamedColumn : std::size_t { kMemberColumn, kIdColumn, kWeekColumn, kTiebreakColumn };
static_assert(std::size(kPicksColumns) == 4 && kPicksColumns[kIdColumn].name == "id"
              && kPicksColumns[kTiebreakColumn].name == "tiebreak");

std::optional<std::size_t> NamedColumnOf(std::string_view key)
{
    return ColumnForKey(kPicksColumns, key);
}

bool IsMemberHeader(std::string_view header)
{
    return NamedColumnOf(HeadingKey(header)) == kMemberColumn;
}

bool IsMemberIdHeader(std::string_view header)
{
    return NamedColumnOf(HeadingKey(header)) == kIdColumn;
}

constexpr std::size_t kListedErrors = 100;
constexpr std::string_view kIgnore = "ignore";
constexpr std::string_view kNotListed = " more errors are not listed.";

// A heading's HeadingKey made its settings key, kept to what reads back as
// one.
void MakePicksKey(std::string& key)
{
    std::replace(key.begin(), key.end(), '=', '-');
    if (key.starts_with('['))
        key.front() = '(';
}

// Tells a member column's heading, by its built-in name or by the
// organiser's word. Asked of every field of a pasted text, so a field is
// mostly told by its first letter, and a key is made (in a room kept from
// field to field) only of one that could be a heading's.
class MemberHeadingTest {
public:
    explicit MemberHeadingTest(const HeadingMeanings& meanings) : m_meanings(meanings)
    {
        for (const std::string_view heading : kPicksColumns[kMemberColumn].headings) {
            if (!heading.empty())
                mayStart(m_memberKeys.emplace_back(HeadingKey(heading)));
        }
        for (const auto& [key, meaning] : meanings) {
            // A settings key's first '(' and its '-' were the heading's '[' and '='.
            mayStart(key);
            if (key.starts_with('('))
                mayStart("[");
            if (key.starts_with('-'))
                mayStart("=");
        }
    }

    bool operator()(std::string_view header)
    {
        std::size_t first = 0;
        while (first < header.size() && (header[first] == ' ' || header[first] == '_'))
            ++first;
        if (first == header.size() ? !m_emptyKeys : !m_starts[KeyByte(header[first])])
            return false;
        // A key longer than every heading's is none of them.
        if (!HeadingKeyInto(header, m_key, m_longest))
            return false;
        if (!m_meanings.empty()) {
            m_picksKey = m_key;
            MakePicksKey(m_picksKey);
            if (const auto meant = m_meanings.find(m_picksKey); meant != m_meanings.end())
                return meant->second == "member";
        }
        // As NamedColumnOf reads it: the member column comes first, so any
        // of its headings names it.
        static_assert(kMemberColumn == 0);
        return std::find(m_memberKeys.begin(), m_memberKeys.end(), m_key) != m_memberKeys.end();
    }

private:
    // A heading's byte as its key holds it, as an index.
    static unsigned char KeyByte(char c)
    {
        return static_cast<unsigned char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    }

    void mayStart(std::string_view key)
    {
        if (key.empty())
            m_emptyKeys = true;
        else
            m_starts[KeyByte(key.front())] = true;
        m_longest = std::max(m_longest, key.size());
    }

    const HeadingMeanings& m_meanings;
    std::vector<std::string> m_memberKeys;  // of the built-in headings
    std::array<bool, 256> m_starts{};       // by the first byte of a key
    bool m_emptyKeys = false;
    std::size_t m_longest = 0;
    std::string m_key;
    std::string m_picksKey;
};

bool IsConfidenceWord(std::string_view key)
{
    return std::find(kConfidenceWords.begin(), kConfidenceWords.end(), key) != kConfidenceWords.end();
}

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
    if (IsConfidenceWord(rest.starts_with(':') ? rest.substr(1) : rest))
        return std::pair{number, true};
    return std::nullopt;
}

// A heading's last word that marks a game's confidence points column, as
// form tools write it ("Away @ Home confidence", "Game 3 pts").
std::optional<std::string> WithoutConfidenceWord(std::string_view heading)
{
    for (const std::string_view word : kConfidenceWords) {
        if (heading.size() > word.size() + 1 && heading[heading.size() - word.size() - 1] == ' '
            && SameIgnoringAsciiCase(heading.substr(heading.size() - word.size()), word))
            return Trimmed(heading.substr(0, heading.size() - word.size() - 1));
    }
    return std::nullopt;
}

}  // namespace

PicksColumn ColumnOf(const std::string& header, const HeadingMeanings& meanings)
{
    PicksColumn column;
    column.header = Trimmed(header);
    const auto meant = meanings.find(PicksHeadingKey(header));
    std::string key = HeadingKey(header);
    if (meant != meanings.end()) {
        if (meant->second == kIgnore)
            return column;
        key = meant->second;
    }
    int number = 0;
    using Kind = PicksColumn::Kind;
    if (meant != meanings.end() ? key == "member" : IsMemberHeader(header))
        column.kind = Kind::Member;
    else if (meant == meanings.end() && IsMemberIdHeader(header))
        column.kind = Kind::MemberId;
    else if (NamedColumnOf(key) == kWeekColumn)
        column.kind = Kind::Week;
    else if (NamedColumnOf(key) == kTiebreakColumn)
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
        const auto withoutWord = WithoutConfidenceWord(home);
        column.kind = withoutWord ? Kind::Confidence : Kind::Pick;
        if (withoutWord)
            home = *withoutWord;
        // A form tool puts its own label before the teams ("Game 1: Away @
        // Home"); the teams change every week, so the heading is read by them.
        const std::string before = column.header.substr(0, at);
        const std::size_t label = before.rfind(':');
        column.away = Trimmed(label == std::string::npos ? before : before.substr(label + 1));
        column.home = home;
    }
    return column;
}

TeamWords::TeamWords(const Season& season, const ProfileDocument* settings) : m_season(season), m_settings(settings)
{
    for (std::size_t team = 0; team < NumTeams; ++team) {
        m_names[team] = Trimmed(season.TeamNames[team]);
        m_abbrs[team] = Trimmed(season.TeamAbbrs[team]);
    }
}

bool TeamWords::isName(std::string_view text, int team) const
{
    return SameIgnoringAsciiCase(text, m_names[static_cast<std::size_t>(team)]);
}

bool TeamWords::names(std::string_view text, int team)
{
    return isName(text, team) || SameIgnoringAsciiCase(text, m_abbrs[static_cast<std::size_t>(team)])
        || codeTeam(text) == team;
}

bool TeamWords::namesSomeTeam(std::string_view text)
{
    // Any team's name or abbreviation, else the one team a code stands for,
    // looked up once.
    for (int team = 1; team < NumTeams; ++team) {
        if (isName(text, team) || SameIgnoringAsciiCase(text, m_abbrs[static_cast<std::size_t>(team)]))
            return true;
    }
    const std::optional<int> code = codeTeam(text);
    return code && *code >= 1 && *code < NumTeams;
}

// The team a code stands for, in the game import's order; looked up once
// a text, and at most a few thousand texts kept, so a file of junk
// grows nothing.
std::optional<int> TeamWords::codeTeam(std::string_view text)
{
    constexpr std::size_t kRemembered = 4096;
    const std::string key = AsciiLower(text);
    if (const auto known = m_codes.find(key); known != m_codes.end())
        return known->second;
    std::optional<int> team;
    int remembered = 0;
    if (m_settings != nullptr && ProfileDocument::isKeyName(text)
        && ParseWhole(m_settings->read(keys::ImportTeams, text, "", 8), remembered) && remembered >= 1
        && remembered < NumTeams)
        team = remembered;
    else if (const auto builtIn = BuiltInTeamForCode(text))
        team = builtIn;
    else if (!text.empty()) {
        if (!m_schools)
            m_schools = NormalisedSchoolNames(m_season.TeamNames);
        team = TeamForSchoolName(text, *m_schools);
    }
    if (m_codes.size() < kRemembered)
        m_codes.emplace(key, team);
    return team;
}

ErrorList::ErrorList(std::vector<std::string>& errors) : m_errors(errors)
{
    int counted = 0;
    if (!errors.empty() && errors.back().ends_with(kNotListed)
        && ParseWhole(std::string_view(errors.back()).substr(0, errors.back().size() - kNotListed.size()), counted)) {
        m_unlisted = static_cast<std::size_t>(counted);
        errors.pop_back();
    }
}

ErrorList::~ErrorList()
{
    if (m_unlisted > 0)
        m_errors.push_back(std::to_string(m_unlisted) + std::string(kNotListed));
}

void ErrorList::add(std::string error)
{
    if (m_errors.size() < kListedErrors)
        m_errors.push_back(std::move(error));
    else
        ++m_unlisted;
}

std::string SourceText(const PicksSource& source)
{
    // A spreadsheet's UTF-8 export starts with a byte-order mark, which is
    // no part of the first heading.
    const std::string_view text = WithoutByteOrderMark(source.text);
    std::string unquoted = IsUtf8(text) ? UnquoteMailText(text) : UnquoteMailText(Cp1252ToUtf8(text));
    // Taking the quoting off UTF-8 drops and adds only ASCII, so it stays
    // UTF-8 unless an "=XX" gave a byte of its own.
    if (text.find('=') == std::string_view::npos || IsUtf8(unquoted))
        return unquoted;
    return Utf8OrCp1252(unquoted);
}

namespace {

// How a line reads alone, as ParseCsv reads it.
struct LineReading {
    bool parsed = false;  // it holds a record, every quote closed
    // Its fields read the same in its table as alone, as views of the line:
    // no byte-order mark first, ',' between them, no field copied (a
    // doubled quote), no line break but at its end.
    bool asInTable = false;
};

// Calls `onField(column, text)` for each field of a line's first record, as
// ParseCsv reads the line alone.
template <typename OnField> LineReading ForEachLineField(std::string_view row, OnField&& onField)
{
    const std::string_view text = WithoutByteOrderMark(row);
    const char separator = CsvSeparatorOf(text);
    const std::size_t lineBreak = text.find('\r');
    bool firstRecord = true;
    bool views = true;
    const bool parsed = ForEachCsvField(
                            text,
                            [&](int column, std::string_view field) {
                                if (!firstRecord)
                                    return;
                                views = views && IsViewOf(field, text);
                                onField(static_cast<std::size_t>(column), field);
                            },
                            [&firstRecord](int) { firstRecord = false; }, separator)
                            .ok();
    return {parsed,
            parsed && views && text.size() == row.size() && separator == ','
                && (lineBreak == std::string_view::npos || lineBreak + 1 == text.size())};
}

// The fields of a line's first record as ParseCsv reads the line alone, into
// `fields`: false when the line holds none.
bool LineFields(std::string_view row, std::vector<std::string>& fields)
{
    fields.clear();
    const bool parsed
        = ForEachLineField(row, [&fields](std::size_t, std::string_view field) { fields.emplace_back(field); }).parsed;
    if (!parsed)
        fields.clear();
    return parsed;
}

// Keeps the rows of a text's tables as its split reads them, each field as
// where it lies in its line, up to a bound on the fields of them all: a file
// of any size is split in little more memory than its text.
class RowKeeper {
public:
    explicit RowKeeper(std::string_view text) : m_keeps(text.size() <= std::numeric_limits<std::uint32_t>::max())
    {
        for (std::size_t at = text.find('\n'); at != std::string_view::npos; at = text.find('\n', at + 1))
            ++m_lines;
    }

    // The fields of the line being read, as they are read.
    void startLine() { m_lineFields.clear(); }
    void field(std::string_view row, std::string_view field)
    {
        if (IsViewOf(field, row))
            m_lineFields.emplace_back(static_cast<std::uint16_t>(field.data() - row.data()),
                                      static_cast<std::uint16_t>(field.size()));
    }

    // A table whose header, of `width` fields, is the text's `line`th: room
    // for a row of its width on each line left, taken at once rather than
    // as the rows come.
    void start(PicksFiles::Table& table, std::size_t width, int line)
    {
        table.rowsKept = m_keeps;
        if (!m_keeps)
            return;
        const std::size_t linesLeft = m_lines - static_cast<std::size_t>(line) + 1;
        table.rows.reserve(std::min(kKeptFields - m_kept, linesLeft));
        table.fields.reserve(std::min(kKeptFields - m_kept, width * linesLeft));
    }

    // Keeps the line just read as the table's row at `line`, starting at
    // `at` in the text, or gives the table's rows up.
    void keep(PicksFiles::Table& table, const LineReading& reading, std::string_view row, int line, std::size_t at)
    {
        if (!table.rowsKept || (!reading.parsed && (row.empty() || row == "\r")))
            return;  // a blank line is no row, alone or in the table
        if (reading.asInTable && row.size() <= std::numeric_limits<std::uint16_t>::max()
            && m_kept + m_lineFields.size() <= kKeptFields) {
            table.rows.push_back({line, static_cast<std::uint32_t>(at), static_cast<std::uint32_t>(table.fields.size()),
                                  static_cast<std::uint32_t>(m_lineFields.size())});
            table.fields.insert(table.fields.end(), m_lineFields.begin(), m_lineFields.end());
            m_kept += m_lineFields.size();
            return;
        }
        table.rowsKept = false;
        m_kept -= table.fields.size();
        table.rows = {};
        table.fields = {};
    }

    // A table that ends gives back the room its rows did not take.
    static void finish(PicksFiles::Table& table)
    {
        if (table.fields.size() < table.fields.capacity() / 2) {
            table.rows.shrink_to_fit();
            table.fields.shrink_to_fit();
        }
    }

private:
    static constexpr std::size_t kKeptFields = std::size_t{1} << 20;
    bool m_keeps;
    std::size_t m_lines = 1;
    std::size_t m_kept = 0;
    std::vector<std::pair<std::uint16_t, std::uint16_t>> m_lineFields;
};

}  // namespace

std::vector<PicksFiles::Table> Tables(std::string_view text, const HeadingMeanings& meanings,
                                      const std::function<bool(std::string_view)>& isMemberName)
{
    std::vector<PicksFiles::Table> tables;
    MemberHeadingTest headsMemberColumn(meanings);
    RowKeeper keeper(text);
    std::size_t tableStart = 0;
    int line = 0;
    std::size_t at = 0;
    std::size_t columns = 0;                 // of the open table's header
    std::vector<std::size_t> memberColumns;  // of the open table's header
    std::vector<std::size_t> lineMemberColumns;
    std::vector<std::string> fields;  // of a row of another width than its header's
    bool open = false;
    bool afterBlank = false;
    while (at < text.size()) {
        const std::size_t end = std::min(text.find('\n', at), text.size());
        const std::string_view row = text.substr(at, end - at);
        ++line;
        // Each field is looked at as it is read, and kept as where it lies.
        std::size_t width = 0;
        bool valueAfterFirst = false;
        lineMemberColumns.clear();
        keeper.startLine();
        const LineReading reading = ForEachLineField(row, [&](std::size_t column, std::string_view field) {
            ++width;
            if (headsMemberColumn(field))
                lineMemberColumns.push_back(column);
            valueAfterFirst = valueAfterFirst || (column > 0 && !TrimmedView(field).empty());
            keeper.field(row, field);
        });
        const bool parsed = reading.parsed;
        if (parsed && !lineMemberColumns.empty()) {
            if (open)
                RowKeeper::finish(tables.back());
            tables.push_back({line, {}, false, {}, {}});
            keeper.start(tables.back(), width, line);
            tableStart = at;
            columns = width;
            std::swap(memberColumns, lineMemberColumns);
            open = true;
            afterBlank = false;
        } else if (open) {
            // A mail's signature is no row: a line that holds no value past
            // its first field ("Thanks,", "Cheers"), or after a blank line
            // one of another width than the header's, ends the table. A line
            // naming a member in the member column is a row, however short
            // (only a row of another width is asked, so its fields are
            // read again then).
            width = parsed ? width : 0;
            const bool blank = TrimmedView(row).empty();
            const bool valueless = parsed && width != columns && !valueAfterFirst;
            const auto namesMember = [&] {
                return parsed && LineFields(row, fields)
                    && std::any_of(memberColumns.begin(), memberColumns.end(), [&](std::size_t column) {
                           return column < fields.size() && isMemberName(fields[column]);
                       });
            };
            if (!blank && (valueless || (afterBlank && width != columns)) && !namesMember()) {
                open = false;
                RowKeeper::finish(tables.back());
            }
            afterBlank = afterBlank || blank;
            if (!blank && width == columns)
                afterBlank = false;
        }
        // A table is the lines from its header to where it closes, as the
        // text holds them.
        if (open) {
            keeper.keep(tables.back(), reading, row, line, at);
            tables.back().text = text.substr(tableStart, std::min(end + 1, text.size()) - tableStart);
        }
        at = end + 1;
    }
    if (open)
        RowKeeper::finish(tables.back());
    return tables;
}

bool NamesNoGame(const PicksColumn& column, TeamWords& teams)
{
    const bool namedGame
        = column.slot < 0 && (column.kind == PicksColumn::Kind::Pick || column.kind == PicksColumn::Kind::Confidence);
    return namedGame && (!teams.namesSomeTeam(column.away) || !teams.namesSomeTeam(column.home));
}

namespace {

// Two columns that hold the same thing (two member columns, "g1" and
// "G1", a tiebreak given a second time by --column): which one holds the
// member's choice cannot be told, so the table is refused.
void RefuseColumnsTwice(const std::vector<PicksColumn>& columns, const std::string& where, ErrorList& errors)
{
    using Kind = PicksColumn::Kind;
    std::map<std::pair<Kind, int>, const PicksColumn*> seen;
    for (const PicksColumn& column : columns) {
        const bool once = column.kind == Kind::Member || column.kind == Kind::MemberId || column.kind == Kind::Week
            || column.kind == Kind::Tiebreak
            || ((column.kind == Kind::Pick || column.kind == Kind::Confidence) && column.slot >= 0);
        if (!once)
            continue;
        const auto [first, isNew] = seen.emplace(std::pair(column.kind, column.slot), &column);
        if (!isNew)
            errors.add(where + ", columns " + QuotedExcerpt(first->second->header) + " and "
                       + QuotedExcerpt(column.header) + ": both hold the same; leave one out.");
    }
}

}  // namespace

std::vector<PicksColumn> TableColumns(const std::vector<std::string>& header, const HeadingMeanings& meanings,
                                      TeamWords& teams, const std::string& where, const HeadingRemedy& remedy,
                                      ErrorList& errors)
{
    std::vector<PicksColumn> columns;
    for (const std::string& heading : header) {
        PicksColumn column = ColumnOf(heading, meanings);
        if (NamesNoGame(column, teams)) {
            errors.add(where + ", column " + Excerpt(column.header) + ": heading not recognised; "
                       + (remedy ? remedy(column.header) : std::string("say what the column holds.")));
            column.kind = PicksColumn::Kind::Other;
        }
        columns.push_back(std::move(column));
    }
    RefuseColumnsTwice(columns, where, errors);
    return columns;
}

std::string UnquoteMailText(std::string_view text)
{
    std::string lines;
    lines.reserve(text.size() + 1);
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
    const auto hex = [](char c) { return c >= '0' && c <= '9' ? c - '0' : c >= 'A' && c <= 'F' ? c - 'A' + 10 : -1; };
    // Decoded in place, as no byte is written ahead of the one read; the
    // text between one '=' and the next is moved whole, when it moves.
    std::size_t decoded = 0;
    for (std::size_t i = 0; i < lines.size();) {
        const std::size_t equals = std::min(lines.find('=', i), lines.size());
        if (decoded != i)
            std::copy(lines.begin() + static_cast<std::ptrdiff_t>(i),
                      lines.begin() + static_cast<std::ptrdiff_t>(equals),
                      lines.begin() + static_cast<std::ptrdiff_t>(decoded));
        decoded += equals - i;
        i = equals;
        if (i == lines.size())
            break;
        if (i + 2 < lines.size() && hex(lines[i + 1]) >= 0 && hex(lines[i + 2]) >= 0) {
            lines[decoded++] = static_cast<char>(hex(lines[i + 1]) * 16 + hex(lines[i + 2]));
            i += 3;
        } else {
            lines[decoded++] = lines[i++];
        }
    }
    lines.resize(decoded);
    return lines;
}

std::string PicksHeadingKey(std::string_view heading)
{
    std::string key = HeadingKey(heading);
    MakePicksKey(key);
    return key;
}

bool IsHeadingMeaning(std::string_view meaning)
{
    int number = 0;
    return meaning == "member" || meaning == "week" || meaning == "tiebreak" || meaning == kIgnore
        || (meaning.size() >= 2 && (meaning[0] == 'g' || meaning[0] == 'c') && ParseWhole(meaning.substr(1), number)
            && number >= 1 && number <= GamesPerWeek);
}

PicksFiles::PicksFiles(const std::vector<PicksSource>& sources, const Season& season) : m_season(season)
{
    m_files.reserve(sources.size());
    for (const PicksSource& source : sources)
        m_files.push_back({source.name, SourceText(source)});
}

const std::vector<std::vector<PicksFiles::Table>>& PicksFiles::tables(const HeadingMeanings& meanings) const
{
    if (const auto split = m_tables.find(meanings); split != m_tables.end())
        return split->second;
    const auto isMemberName = [this](std::string_view text) {
        if (!m_memberNames) {
            m_memberNames.emplace(m_season.Players.size());
            for (const PlayerRec& player : m_season.Players)
                m_memberNames->insert(AsciiLower(TrimmedName(player)));
        }
        return m_memberNames->contains(AsciiLower(TrimmedView(text)));
    };
    std::vector<std::vector<Table>> split;
    for (const File& file : m_files)
        split.push_back(Tables(file.text, meanings, isMemberName));
    return m_tables.emplace(meanings, std::move(split)).first->second;
}

namespace {

// Calls `use` with each heading of the files' header lines (a file's first
// line when none names the member column) and the file's name.
void ForEachHeading(const PicksFiles& files, const HeadingMeanings& meanings,
                    const std::function<void(const std::string&, const std::string&)>& use)
{
    const auto& tables = files.tables(meanings);
    for (std::size_t at = 0; at < files.files().size(); ++at) {
        const PicksFiles::File& file = files.files()[at];
        std::vector<PicksFiles::Table> first;
        // A form whose name column is not yet mapped: its first line.
        if (tables[at].empty())
            first.push_back({1, std::string_view(file.text).substr(0, file.text.find('\n')), false, {}, {}});
        for (const auto& table : tables[at].empty() ? first : tables[at]) {
            std::vector<std::string> headers;
            (void)LineFields(table.text.substr(0, table.text.find('\n')), headers);
            for (const std::string& header : headers)
                use(file.name, header);
        }
    }
}

}  // namespace

std::vector<std::string> FormHeadings(const std::vector<PicksSource>& sources, const Season& season,
                                      const HeadingMeanings& meanings, const ProfileDocument* settings)
{
    return FormHeadings(PicksFiles(sources, season), season, meanings, settings);
}

std::vector<std::string> FormHeadings(const PicksFiles& files, const Season& season, const HeadingMeanings& meanings,
                                      const ProfileDocument* settings)
{
    std::vector<std::string> headings;
    std::set<std::string> seen;
    TeamWords teams(season, settings);
    ForEachHeading(files, meanings, [&](const std::string&, const std::string& header) {
        const PicksColumn column = ColumnOf(header, meanings);
        const bool builtIn = column.kind != PicksColumn::Kind::Other && !NamesNoGame(column, teams);
        const bool mapped = meanings.contains(PicksHeadingKey(header));
        if ((mapped || !builtIn) && !column.header.empty() && seen.insert(PicksHeadingKey(header)).second)
            headings.push_back(column.header);
    });
    return headings;
}

std::vector<std::string> PassedOverHeadings(const std::vector<PicksSource>& sources, const Season& season,
                                            const HeadingMeanings& meanings, const ProfileDocument* settings)
{
    return PassedOverHeadings(FormHeadings(sources, season, meanings, settings), season, meanings, settings);
}

std::vector<std::string> PassedOverHeadings(const PicksFiles& files, const Season& season,
                                            const HeadingMeanings& meanings, const ProfileDocument* settings)
{
    return PassedOverHeadings(FormHeadings(files, season, meanings, settings), season, meanings, settings);
}

std::vector<std::string> PassedOverHeadings(std::vector<std::string> headings, const Season& season,
                                            const HeadingMeanings& meanings, const ProfileDocument* settings)
{
    TeamWords teams(season, settings);
    std::erase_if(headings, [&](const std::string& heading) {
        return meanings.contains(PicksHeadingKey(heading)) || NamesNoGame(ColumnOf(heading, meanings), teams);
    });
    return headings;
}

std::vector<std::string> UnusedConfidenceNotes(const std::vector<PicksSource>& sources, const Season& season,
                                               const HeadingMeanings& meanings, const ProfileDocument* settings)
{
    return UnusedConfidenceNotes(PicksFiles(sources, season), season, meanings, settings);
}

std::vector<std::string> UnusedConfidenceNotes(const PicksFiles& files, const Season& season,
                                               const HeadingMeanings& meanings, const ProfileDocument* settings)
{
    std::vector<std::string> notes;
    if (RulesOf(season.Options).confidence())
        return notes;
    TeamWords teams(season, settings);
    std::set<std::string> noted;
    ForEachHeading(files, meanings, [&](const std::string& name, const std::string& header) {
        const PicksColumn column = ColumnOf(header, meanings);
        if (column.kind == PicksColumn::Kind::Confidence && !NamesNoGame(column, teams) && noted.insert(name).second)
            notes.push_back(name
                            + ": the pool does not use confidence points; its confidence columns are passed over.");
    });
    return notes;
}

HeadingMeanings RememberedHeadings(const ProfileDocument& settings, const std::vector<std::string>& headings)
{
    HeadingMeanings meanings;
    for (const std::string& heading : headings) {
        const std::string key = PicksHeadingKey(heading);
        const std::string meaning = AsciiLower(settings.read(keys::ImportPicks, key, "", 16));
        if (IsHeadingMeaning(meaning))
            meanings[key] = meaning;
    }
    return meanings;
}

HeadingMeanings HeadingMeaningsFor(const std::vector<PicksSource>& sources, const Season& season,
                                   const ProfileDocument& settings, const HeadingMeanings& given)
{
    return HeadingMeaningsFor(PicksFiles(sources, season), season, settings, given);
}

HeadingMeanings HeadingMeaningsFor(const PicksFiles& files, const Season& season, const ProfileDocument& settings,
                                   const HeadingMeanings& given)
{
    // A remembered name column splits pasted texts into tables of their own,
    // whose headings are then looked up in turn.
    HeadingMeanings meanings = given;
    for (int pass = 0; pass < 2; ++pass) {
        HeadingMeanings remembered = RememberedHeadings(settings, FormHeadings(files, season, meanings, &settings));
        meanings.merge(remembered);  // a given meaning stays
    }
    return meanings;
}

void RememberHeadings(const HeadingMeanings& meanings, ProfileDocument& settings)
{
    for (const auto& [key, meaning] : meanings) {
        if (meaning.empty() ? settings.contains(keys::ImportPicks, key) : IsHeadingMeaning(meaning))
            settings.write(keys::ImportPicks, key, meaning);
    }
}

}  // namespace tailgate
