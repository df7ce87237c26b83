#include "model/entry/picks_import.h"

#include "model/entry/csv_reader.h"
#include "model/entry/entry_rules.h"
#include "model/entry/picks_columns.h"
#include "model/season/pool_rules.h"
#include "model/text/plain_text.h"
#include "model/text/text_codec.h"

#include <algorithm>
#include <unordered_map>

namespace tailgate {
namespace {

// The slot of the week's game an "Away @ Home" heading names.
std::optional<int> SlotOfHeading(const PicksColumn& column, TeamWords& teams, const Season& season, int week)
{
    for (int slot = 0; slot < GamesPerWeek; ++slot) {
        const GameRec& game = season.Games[static_cast<std::size_t>(week - 1)][static_cast<std::size_t>(slot)];
        if (game.AwayTeam != 0 && game.HomeTeam != 0 && teams.names(column.away, game.AwayTeam)
            && teams.names(column.home, game.HomeTeam))
            return slot;
    }
    return std::nullopt;
}

// Which team of its game a pick's text names.
enum class PickSide : std::uint8_t { Away, Home, Either, Neither };

// Checks one row of a table and turns it into a member's week. What a
// heading and a cell's text name is worked out once and remembered: the
// slot of an "Away @ Home" column per week of the table, the side a text
// picks per game of the import.
class RowReader {
public:
    RowReader(const Season& season, std::optional<int> onlyWeek, ErrorList& errors, TeamWords& teams)
        : m_season(season), m_onlyWeek(onlyWeek), m_errors(errors), m_teams(teams),
          m_confidence(RulesOf(season.Options).confidence())
    {
        for (int week = 0; week < NumWeeks; ++week) {
            const auto w = static_cast<std::size_t>(week);
            m_scheduled[w] = ScheduledGames(season.Games, week);
            m_ranges[w] = RangeForWeek(m_scheduled[w], season.Options.MaxCPoints);
        }
        // Members by ID, for files of many rows.
        m_byId.reserve(season.Players.size());
        for (int p = 0; p < season.NumPlayers(); ++p)
            m_byId[season.Players[static_cast<std::size_t>(p)].PlayerId].add(p);
    }

    // A table's columns, before its rows are read.
    void startTable(const std::vector<PicksColumn>& columns)
    {
        m_headingSlots.assign(columns.size(), {});
        m_headingSlots.shrink_to_fit();
        // The member's columns (the last of each kind counts) and the week's.
        m_memberColumn.reset();
        m_idColumn.reset();
        m_weekColumns.clear();
        for (std::size_t i = 0; i < columns.size(); ++i) {
            if (columns[i].kind == PicksColumn::Kind::Member)
                m_memberColumn = i;
            else if (columns[i].kind == PicksColumn::Kind::MemberId)
                m_idColumn = i;
            else if (columns[i].kind == PicksColumn::Kind::Week)
                m_weekColumns.push_back(i);
        }
    }

    std::optional<ImportedPicks> read(const std::string& source, int line, const std::vector<PicksColumn>& columns,
                                      const std::vector<std::string_view>& fields)
    {
        m_where.assign(source).append(", line ").append(std::to_string(line));
        m_ok = true;
        m_noGameReported = false;
        if (fields.size() < columns.size()) {
            m_errors.add(m_where + ": " + std::to_string(fields.size()) + " of the header's "
                         + std::to_string(columns.size())
                         + " columns; a row gives a value (or an empty field) for each.");
            return std::nullopt;
        }
        // Each cell's text without the blanks around it, taken once.
        m_values.clear();
        for (std::size_t i = 0; i < columns.size(); ++i)
            m_values.push_back(TrimmedView(fields[i]));
        const auto value = [this](std::size_t i) { return m_values[i]; };
        ImportedPicks picks;
        picks.source = m_where;
        std::optional<int> week = m_onlyWeek;
        for (const std::size_t i : m_weekColumns)
            week = weekOf(columns[i], value(i));
        const std::optional<std::size_t> memberColumn = m_memberColumn;
        const std::optional<std::size_t> idColumn = m_idColumn;
        const std::optional<int> player = idColumn && !value(*idColumn).empty()
            ? memberOfId(columns[*idColumn], value(*idColumn), memberColumn ? value(*memberColumn) : std::string_view())
            : memberColumn ? memberOf(columns[*memberColumn], value(*memberColumn))
                           : std::nullopt;
        if (!memberColumn && idColumn && value(*idColumn).empty())
            problem(columns[*idColumn], "no member named.");
        if (!week && m_weekColumns.empty())
            problem(PicksColumn{PicksColumn::Kind::Week, -1, {}, {}, "week"}, "no week given.");
        if (!player || !week)
            return std::nullopt;
        picks.player = *player;
        picks.week = *week;
        for (std::size_t i = 0; i < columns.size(); ++i)
            cell(i, columns[i], value(i), picks);
        checkConfidence(picks);
        return m_ok ? std::optional(std::move(picks)) : std::nullopt;
    }

private:
    // The members a name or an ID is: the first of them, and how many.
    struct Matches {
        int first = 0;
        int count = 0;
        void add(int player) { first = count++ == 0 ? player : first; }
    };

    void problem(const PicksColumn& column, const std::string& text) { problem(column.header, text); }
    void problem(const std::string& header, const std::string& text)
    {
        m_errors.add(m_where + ", column " + Excerpt(header) + ": " + text);
        m_ok = false;
    }

    // The member's name without the blanks that pad it.
    [[nodiscard]] std::string_view nameOf(int player) const
    {
        const std::string_view name = m_season.Players[static_cast<std::size_t>(player)].Name;
        return name.substr(0, name.find_last_not_of(' ') + 1);
    }

    [[nodiscard]] std::string memberText(int player) const
    {
        const PlayerRec& record = m_season.Players[static_cast<std::size_t>(player)];
        return TrimmedName(record) + " (ID " + std::to_string(record.PlayerId) + ")";
    }

    // The members of an ID.
    [[nodiscard]] Matches membersOfId(std::string_view text) const
    {
        int id = 0;
        if (!ParseWhole(text, id))
            return {};
        const auto found = m_byId.find(id);
        return found == m_byId.end() ? Matches{} : found->second;
    }

    // The members of a name, case aside; listed the first time a row asks.
    Matches membersNamed(std::string_view text)
    {
        if (!m_byName) {
            m_byName.emplace();
            for (int p = 0; p < m_season.NumPlayers(); ++p)
                (*m_byName)[AsciiLower(nameOf(p))].add(p);
        }
        const auto found = m_byName->find(AsciiLower(text));
        return found == m_byName->end() ? Matches{} : found->second;
    }

    // A member by name or by ID. A text that is one member's name and
    // another's ID is refused: either could be meant.
    std::optional<int> memberOf(const PicksColumn& column, std::string_view text)
    {
        const Matches byName = membersNamed(text);
        const Matches byId = membersOfId(text);
        if (byName.count == 1 && byId.count == 1 && byName.first != byId.first) {
            problem(column,
                    QuotedExcerpt(text) + " could be " + memberText(byId.first) + " or " + memberText(byName.first)
                        + ": give the member's ID in a column \"id\".");
            return std::nullopt;
        }
        const Matches found = byId.count == 0 ? byName : byId;
        if (found.count == 1)
            return found.first;
        problem(column,
                text.empty()           ? std::string("no member named.")
                    : found.count == 0 ? "no member is " + QuotedExcerpt(text) + "."
                                       : "two members are " + QuotedExcerpt(text) + ": give the member's ID.");
        return std::nullopt;
    }

    // A member by the ID of an "id" column, the name beside it (when given)
    // being that member's.
    std::optional<int> memberOfId(const PicksColumn& column, std::string_view idText, std::string_view name)
    {
        const Matches found = membersOfId(idText);
        if (found.count != 1) {
            problem(column,
                    found.count == 0 ? "no member has the ID " + QuotedExcerpt(idText) + "."
                                     : "two members have the ID " + QuotedExcerpt(idText) + ".");
            return std::nullopt;
        }
        const int player = found.first;
        if (!name.empty() && !SameIgnoringAsciiCase(name, nameOf(player))) {
            problem(column, QuotedExcerpt(name) + " is not the name of member " + memberText(player) + ".");
            return std::nullopt;
        }
        return player;
    }

    std::optional<int> weekOf(const PicksColumn& column, std::string_view text)
    {
        int week = 0;
        if (!ParseWhole(text, week) || week < 1 || week > NumWeeks) {
            problem(column, QuotedExcerpt(text) + " is not a week from 1 to 24.");
            return std::nullopt;
        }
        if (m_onlyWeek && week != *m_onlyWeek) {
            problem(column,
                    "week " + std::string(text) + ", not the week " + std::to_string(*m_onlyWeek) + " imported.");
            return std::nullopt;
        }
        if (m_scheduled[static_cast<std::size_t>(week - 1)] == 0) {
            problem(column, "week " + std::string(text) + " has no games.");
            return std::nullopt;
        }
        return week;
    }

    // The slot of the week's game the table's `index`th column names, found
    // the first time a row of that week asks.
    std::optional<int> headingSlot(std::size_t index, const PicksColumn& column, int week)
    {
        constexpr std::int8_t kUnknown = -2;
        constexpr std::int8_t kNone = -1;
        auto& slots = m_headingSlots[index];
        if (slots.empty())
            slots.assign(NumWeeks, kUnknown);
        std::int8_t& slot = slots[static_cast<std::size_t>(week - 1)];
        if (slot == kUnknown)
            slot = static_cast<std::int8_t>(SlotOfHeading(column, m_teams, m_season, week).value_or(kNone));
        return slot == kNone ? std::nullopt : std::optional<int>(slot);
    }

    void cell(std::size_t index, const PicksColumn& column, std::string_view text, ImportedPicks& picks)
    {
        using Kind = PicksColumn::Kind;
        if (column.kind == Kind::Tiebreak) {
            int value = 0;
            if (!text.empty() && (!ParseWhole(text, value) || value < 0 || value > MaxTiebreak))
                problem(column,
                        QuotedExcerpt(text) + " is not a tiebreak from 0 to " + std::to_string(MaxTiebreak) + ".");
            picks.tiebreak = static_cast<std::uint8_t>(std::clamp(value, 0, MaxTiebreak));
            return;
        }
        if ((column.kind != Kind::Pick && column.kind != Kind::Confidence) || text.empty())
            return;
        // A pool without confidence points passes its columns over (a note
        // per file says so).
        if (column.kind == Kind::Confidence && !m_confidence)
            return;
        int slot = column.slot;
        if (slot < 0) {
            const auto found = headingSlot(index, column, picks.week);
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
            pick(column, text, game, sideOf(text, picks.week, slot, game), picks.picks[static_cast<std::size_t>(slot)]);
        else
            confidence(column, text, picks.conf[static_cast<std::size_t>(slot)]);
    }

    // The team of the game the text names. A team's own name is read as
    // that team; an abbreviation or code that could be either is refused.
    PickSide sideOf(std::string_view text, int week, int slot, const GameRec& game)
    {
        // A team's own name, as most cells hold, is told at once.
        const bool awayName = m_teams.isName(text, game.AwayTeam);
        const bool homeName = m_teams.isName(text, game.HomeTeam);
        if (awayName || homeName)
            return awayName && homeName ? PickSide::Either : awayName ? PickSide::Away : PickSide::Home;
        // A file of junk grows no more than this many texts remembered.
        constexpr std::size_t kRemembered = 65536;
        auto& known = m_sides[static_cast<std::size_t>((week - 1) * GamesPerWeek + slot)];
        if (const auto found = known.find(text); found != known.end())
            return found->second;
        const bool away = SameIgnoringAsciiCase(text, "away") || m_teams.names(text, game.AwayTeam);
        const bool home = SameIgnoringAsciiCase(text, "home") || m_teams.names(text, game.HomeTeam);
        const PickSide side = away && home ? PickSide::Either
            : away                         ? PickSide::Away
            : home                         ? PickSide::Home
                                           : PickSide::Neither;
        if (m_sidesRemembered < kRemembered) {
            known.emplace(std::string(text), side);
            ++m_sidesRemembered;
        }
        return side;
    }

    // Stores the team the text picks, or says why it picks none.
    void pick(const PicksColumn& column, std::string_view text, const GameRec& game, PickSide side, std::uint8_t& pick)
    {
        const auto name = [this](int team) { return Trimmed(m_season.TeamNames[static_cast<std::size_t>(team)]); };
        const bool away = side == PickSide::Away;
        const bool home = side == PickSide::Home;
        if (side == PickSide::Either)
            problem(column,
                    QuotedExcerpt(text) + " could be " + name(game.AwayTeam) + " or " + name(game.HomeTeam)
                        + ": write the team's name.");
        else if (away || home)
            pick = away ? game.AwayTeam : game.HomeTeam;
        else
            problem(column,
                    QuotedExcerpt(text) + " is neither " + name(game.AwayTeam) + " nor " + name(game.HomeTeam) + ".");
    }

    void confidence(const PicksColumn& column, std::string_view text, std::uint8_t& value)
    {
        int number = 0;
        if (!ParseWhole(text, number) || number < 0 || number > 255) {
            problem(column, QuotedExcerpt(text) + " is not a number of confidence points.");
            return;
        }
        // An empty box is no value; a 0 typed is out of range, as in the editor.
        value = static_cast<std::uint8_t>(number);
        if (number == 0)
            m_zeroColumn = column.header;
        else
            m_confColumns[value] = &column.header;
    }

    // Every value within the week's range, none twice.
    void checkConfidence(const ImportedPicks& picks)
    {
        if (!m_confidence)
            return;
        const ConfidenceRange& range = m_ranges[static_cast<std::size_t>(picks.week - 1)];
        std::array<std::uint8_t, 256> seen{};  // a week holds at most PickGames values
        const std::string none;
        if (!m_zeroColumn.empty())
            problem(PicksColumn{PicksColumn::Kind::Confidence, -1, {}, {}, m_zeroColumn},
                    "0 is not between " + std::to_string(range.lowest) + " and " + std::to_string(range.highest) + ".");
        m_zeroColumn.clear();
        for (const std::uint8_t value : picks.conf) {
            if (value == 0)
                continue;
            const std::string& column = m_confColumns[value] != nullptr ? *m_confColumns[value] : none;
            if (value < range.lowest || value > range.highest)
                problem(column,
                        std::to_string(value) + " is not between " + std::to_string(range.lowest) + " and "
                            + std::to_string(range.highest) + ".");
            else if (++seen[value] == 2)
                problem(column, std::to_string(value) + " is given twice.");
        }
        for (const std::uint8_t value : picks.conf)
            m_confColumns[value] = nullptr;
    }

    const Season& m_season;
    std::optional<int> m_onlyWeek;
    ErrorList& m_errors;
    TeamWords& m_teams;
    bool m_confidence;
    std::array<int, NumWeeks> m_scheduled{};  // games of each week
    std::array<ConfidenceRange, NumWeeks> m_ranges{};
    // Of the table being read.
    std::optional<std::size_t> m_memberColumn;
    std::optional<std::size_t> m_idColumn;
    std::vector<std::size_t> m_weekColumns;
    std::string m_where;
    std::vector<std::string_view> m_values;  // the row's cells, trimmed
    bool m_ok = true;
    bool m_noGameReported = false;
    std::array<const std::string*, 256> m_confColumns{};  // the header of the column holding each value
    std::string m_zeroColumn;                             // a confidence column holding 0
    std::optional<std::unordered_map<std::string, Matches>> m_byName;
    std::unordered_map<int, Matches> m_byId;
    std::vector<std::vector<std::int8_t>> m_headingSlots;  // by column of the table, then week
    // A text's hash, for looking up a cell's text without a copy.
    struct TextHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view text) const { return std::hash<std::string_view>{}(text); }
    };
    std::array<std::unordered_map<std::string, PickSide, TextHash, std::equal_to<>>, NumWeeks * GamesPerWeek>
        m_sides;  // by week and slot
    std::size_t m_sidesRemembered = 0;
};

// Calls `onRecord(fields, line)` with each row the split of the file's
// `text` kept for the table, as ForEachCsvRecord reads the table's text:
// its fields, and its line counted from 1 at the header.
template <typename OnRecord>
void ForEachKeptRow(const PicksFiles::Table& table, std::string_view text, OnRecord&& onRecord)
{
    std::vector<std::string_view> fields;
    for (const PicksFiles::Table::Row& row : table.rows) {
        fields.clear();
        for (std::uint32_t field = row.firstField; field < row.firstField + row.fieldCount; ++field)
            fields.push_back(text.substr(row.at + table.fields[field].first, table.fields[field].second));
        onRecord(fields, row.line - table.firstLine + 1);
    }
}

}  // namespace

void ReadImportedPicks(const std::vector<PicksSource>& sources, const Season& season, std::optional<int> onlyWeek,
                       std::vector<ImportedPicks>& rows, std::vector<std::string>& errors,
                       const HeadingMeanings& meanings, const ProfileDocument* settings, const HeadingRemedy& remedy)
{
    ReadImportedPicks(PicksFiles(sources, season), season, onlyWeek, rows, errors, meanings, settings, remedy);
}

void ReadImportedPicks(const PicksFiles& files, const Season& season, std::optional<int> onlyWeek,
                       std::vector<ImportedPicks>& rows, std::vector<std::string>& errors,
                       const HeadingMeanings& meanings, const ProfileDocument* settings, const HeadingRemedy& remedy)
{
    ErrorList problems(errors);
    TeamWords teams(season, settings);
    RowReader reader(season, onlyWeek, problems, teams);
    const auto& tables = files.tables(meanings);
    for (std::size_t at = 0; at < files.files().size(); ++at) {
        const std::string& name = files.files()[at].name;
        if (tables[at].empty()) {
            problems.add(name + ": no header line with a column \"member\".");
            continue;
        }
        for (const PicksFiles::Table& table : tables[at]) {
            std::vector<PicksColumn> columns;
            // A record of the table and the line it starts on, from 1 at its header.
            const auto onRecord = [&](const std::vector<std::string_view>& fields, int line) {
                if (columns.empty()) {
                    columns = TableColumns(std::vector<std::string>(fields.begin(), fields.end()), meanings, teams,
                                           name + ", line " + std::to_string(table.firstLine), remedy, problems);
                    reader.startTable(columns);
                    return;
                }
                if (auto picks = reader.read(name, table.firstLine + line - 1, columns, fields))
                    rows.push_back(std::move(*picks));
            };
            if (table.rowsKept) {
                rows.reserve(rows.size() + table.rows.size());
                ForEachKeptRow(table, files.files()[at].text, onRecord);
            } else if (const Status status = ForEachCsvRecord(table.text, onRecord); !status.ok())
                problems.add(name + ": " + status.message());
        }
    }
}

bool HoldsThePicks(const PlayerRec& player, const ImportedPicks& row, bool confidence)
{
    const auto w = static_cast<std::size_t>(row.week - 1);
    bool same = player.Tiebreak[w] == row.tiebreak;
    for (std::size_t slot = 0; slot < GamesPerWeek; ++slot)
        same = same && player.Picks[w][slot] == row.picks[slot]
            && (!confidence || player.Conf[w][slot] == row.conf[slot]);
    return same;
}

std::vector<PicksPreviewRow> PreviewPicks(const Season& season, const std::vector<ImportedPicks>& rows, bool replace,
                                          std::vector<std::string>& errors)
{
    const bool confidence = RulesOf(season.Options).confidence();
    ErrorList problems(errors);
    std::vector<PicksPreviewRow> preview;
    preview.reserve(rows.size());
    // The first row of each member's week, by member and week, counted from 1.
    std::vector<std::uint32_t> firstRow(season.Players.size() * NumWeeks);
    for (std::size_t at = 0; at < rows.size(); ++at) {
        const ImportedPicks& row = rows[at];
        std::uint32_t& first = firstRow[static_cast<std::size_t>(row.player * NumWeeks + row.week - 1)];
        if (first != 0) {
            problems.add(row.source + ": " + TrimmedName(season.Players[static_cast<std::size_t>(row.player)])
                         + "'s week " + std::to_string(row.week) + " is also in " + rows[first - 1].source + ".");
            continue;
        }
        first = static_cast<std::uint32_t>(at + 1);
        const PlayerRec& player = season.Players[static_cast<std::size_t>(row.player)];
        // A row whose game columns are empty (or passed over) would store
        // nothing, however "new" it looked.
        if (std::all_of(row.picks.begin(), row.picks.end(), [](std::uint8_t pick) { return pick == 0; })) {
            problems.add(row.source + ": " + TrimmedName(player) + "'s week " + std::to_string(row.week)
                         + " holds no picks.");
            continue;
        }
        PicksPreviewRow entry{&row, PicksChange::New};
        if (HasPicksInWeek(player, row.week - 1)) {
            entry.change = HoldsThePicks(player, row, confidence) ? PicksChange::Unchanged
                : replace                                         ? PicksChange::Replaced
                                                                  : PicksChange::Conflict;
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
        if (row.change == PicksChange::Conflict || row.change == PicksChange::Replaced) {
            change += ": " + Differences(season, *row.picks);
            // Picks of a played week change its results.
            const int scored = CountWeekGames(season, row.picks->week - 1).scored;
            if (scored > 0)
                change += "; its games have " + std::to_string(scored) + (scored == 1 ? " score" : " scores");
        }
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
