#include "model/entry/picks_import.h"

#include "model/entry/csv_reader.h"
#include "model/entry/entry_rules.h"
#include "model/entry/game_import.h"
#include "model/files/profile_file.h"
#include "model/season/pool_rules.h"
#include "model/season/settings_keys.h"
#include "model/text/plain_text.h"
#include "model/text/text_codec.h"

#include <algorithm>
#include <functional>
#include <map>
#include <set>

namespace tailgate {
namespace {

bool IsMemberHeader(std::string_view header)
{
    const std::string key = HeadingKey(header);
    return key == "member" || key == "name" || key == "yourname" || key == "membername";
}

bool IsMemberIdHeader(std::string_view header)
{
    const std::string key = HeadingKey(header);
    return key == "id" || key == "memberid";
}

constexpr std::size_t kListedErrors = 100;
constexpr std::string_view kIgnore = "ignore";

// A member column, by its built-in name or by the organiser's word.
bool NamesMember(std::string_view header, const HeadingMeanings& meanings)
{
    const auto meant = meanings.find(PicksHeadingKey(header));
    return meant != meanings.end() ? meant->second == "member" : IsMemberHeader(header);
}

// What a column holds.
struct PicksColumn {
    enum class Kind { Other, Member, MemberId, Week, Tiebreak, Pick, Confidence } kind = Kind::Other;
    int slot = -1;           // g1..g15, c1..c15
    std::string away, home;  // an "Away @ Home" heading
    std::string header;      // as the file writes it
};

constexpr std::array<std::string_view, 4> kConfidenceWords = {"conf", "confidence", "points", "pts"};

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

// The column as its heading names it: what the organiser said it holds,
// else the built-in names.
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

// The texts that name a team, as a picksheet or a form writes them: the
// pool's name or abbreviation of the team, or a code or school's name as the
// game import reads it (the organiser's mapping it remembered, the built-in
// codes, a school's other names).
class TeamWords {
public:
    TeamWords(const Season& season, const ProfileDocument* settings) : m_season(season), m_settings(settings) { }

    [[nodiscard]] bool isName(std::string_view text, int team) const
    {
        return SameIgnoringAsciiCase(text, Trimmed(m_season.TeamNames[static_cast<std::size_t>(team)]));
    }

    bool names(std::string_view text, int team)
    {
        return isName(text, team)
            || SameIgnoringAsciiCase(text, Trimmed(m_season.TeamAbbrs[static_cast<std::size_t>(team)]))
            || codeTeam(text) == team;
    }

    bool namesSomeTeam(std::string_view text)
    {
        for (int team = 1; team < NumTeams; ++team) {
            if (names(text, team))
                return true;
        }
        return false;
    }

private:
    // The team a code stands for, in the game import's order; looked up once
    // a text, and at most a few thousand texts kept, so a file of junk
    // grows nothing.
    std::optional<int> codeTeam(std::string_view text)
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
        else if (!text.empty())
            team = TeamForSchoolName(text, m_season.TeamNames);
        if (m_codes.size() < kRemembered)
            m_codes.emplace(key, team);
        return team;
    }

    const Season& m_season;
    const ProfileDocument* m_settings;
    std::map<std::string, std::optional<int>> m_codes;
};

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

// The errors of a reading: the first hundred, then only a count.
class ErrorList {
    static constexpr std::string_view kNotListed = " more errors are not listed.";

public:
    // Errors listed before go on counting in one line: the reading's count
    // and the preview's make one.
    explicit ErrorList(std::vector<std::string>& errors) : m_errors(errors)
    {
        int counted = 0;
        if (!errors.empty() && errors.back().ends_with(kNotListed)
            && ParseWhole(std::string_view(errors.back()).substr(0, errors.back().size() - kNotListed.size()), counted)) {
            m_unlisted = static_cast<std::size_t>(counted);
            errors.pop_back();
        }
    }
    ErrorList(const ErrorList&) = delete;
    ErrorList& operator=(const ErrorList&) = delete;
    ~ErrorList()
    {
        if (m_unlisted > 0)
            m_errors.push_back(std::to_string(m_unlisted) + std::string(kNotListed));
    }

    void add(std::string error)
    {
        if (m_errors.size() < kListedErrors)
            m_errors.push_back(std::move(error));
        else
            ++m_unlisted;
    }

private:
    std::vector<std::string>& m_errors;
    std::size_t m_unlisted = 0;
};

// Checks one row of a table and turns it into a member's week.
class RowReader {
public:
    RowReader(const Season& season, std::optional<int> onlyWeek, ErrorList& errors, TeamWords& teams)
        : m_season(season), m_onlyWeek(onlyWeek), m_errors(errors), m_teams(teams),
          m_confidence(RulesOf(season.Options).confidence())
    {
        // Members by name (case aside) and by ID, for files of many rows.
        for (int p = 0; p < season.NumPlayers(); ++p) {
            const PlayerRec& player = season.Players[static_cast<std::size_t>(p)];
            m_byName[AsciiLower(TrimmedName(player))].push_back(p);
            m_byId[player.PlayerId].push_back(p);
        }
    }

    // True when the text is a member's name: a line holding one is a row,
    // never a mail's signature.
    [[nodiscard]] bool isMemberName(std::string_view text) const
    {
        return m_byName.contains(AsciiLower(Trimmed(text)));
    }

    std::optional<ImportedPicks> read(const std::string& source, int line, const std::vector<PicksColumn>& columns,
                                      const std::vector<std::string>& fields)
    {
        m_where = source + ", line " + std::to_string(line);
        m_ok = true;
        m_noGameReported = false;
        if (fields.size() < columns.size()) {
            m_errors.add(m_where + ": " + std::to_string(fields.size()) + " of the header's "
                         + std::to_string(columns.size())
                         + " columns; a row gives a value (or an empty field) for each.");
            return std::nullopt;
        }
        ImportedPicks picks;
        picks.source = m_where;
        const auto value = [&fields](std::size_t i) { return i < fields.size() ? Trimmed(fields[i]) : std::string(); };
        std::optional<int> week = m_onlyWeek;
        std::optional<std::size_t> memberColumn;
        std::optional<std::size_t> idColumn;
        for (std::size_t i = 0; i < columns.size(); ++i) {
            if (columns[i].kind == PicksColumn::Kind::Member)
                memberColumn = i;
            else if (columns[i].kind == PicksColumn::Kind::MemberId)
                idColumn = i;
            else if (columns[i].kind == PicksColumn::Kind::Week)
                week = weekOf(columns[i], value(i));
        }
        const std::optional<int> player = idColumn && !value(*idColumn).empty()
            ? memberOfId(columns[*idColumn], value(*idColumn), memberColumn ? value(*memberColumn) : std::string())
            : memberColumn ? memberOf(columns[*memberColumn], value(*memberColumn))
                           : std::nullopt;
        if (!memberColumn && idColumn && value(*idColumn).empty())
            problem(columns[*idColumn], "no member named.");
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
        m_errors.add(m_where + ", column " + Excerpt(column.header) + ": " + text);
        m_ok = false;
    }

    [[nodiscard]] std::string memberText(int player) const
    {
        const PlayerRec& record = m_season.Players[static_cast<std::size_t>(player)];
        return TrimmedName(record) + " (ID " + std::to_string(record.PlayerId) + ")";
    }

    // A member by name or by ID. A text that is one member's name and
    // another's ID is refused: either could be meant.
    std::optional<int> memberOf(const PicksColumn& column, const std::string& text)
    {
        int id = 0;
        const auto named = m_byName.find(AsciiLower(text));
        const std::vector<int> none;
        const std::vector<int>& byName = named == m_byName.end() ? none : named->second;
        const auto numbered = ParseWhole(text, id) ? m_byId.find(id) : m_byId.end();
        const std::vector<int>& byId = numbered == m_byId.end() ? none : numbered->second;
        if (byName.size() == 1 && byId.size() == 1 && byName.front() != byId.front()) {
            problem(column,
                    QuotedExcerpt(text) + " could be " + memberText(byId.front()) + " or " + memberText(byName.front())
                        + ": give the member's ID in a column \"id\".");
            return std::nullopt;
        }
        const std::vector<int>& found = byId.empty() ? byName : byId;
        if (found.size() == 1)
            return found.front();
        problem(column,
                text.empty()        ? std::string("no member named.")
                    : found.empty() ? "no member is " + QuotedExcerpt(text) + "."
                                    : "two members are " + QuotedExcerpt(text) + ": give the member's ID.");
        return std::nullopt;
    }

    // A member by the ID of an "id" column, the name beside it (when given)
    // being that member's.
    std::optional<int> memberOfId(const PicksColumn& column, const std::string& idText, const std::string& name)
    {
        int id = 0;
        const auto found = ParseWhole(idText, id) ? m_byId.find(id) : m_byId.end();
        if (found == m_byId.end() || found->second.size() != 1) {
            problem(column,
                    found == m_byId.end() ? "no member has the ID " + QuotedExcerpt(idText) + "."
                                          : "two members have the ID " + QuotedExcerpt(idText) + ".");
            return std::nullopt;
        }
        const int player = found->second.front();
        if (!name.empty()
            && !SameIgnoringAsciiCase(name, TrimmedName(m_season.Players[static_cast<std::size_t>(player)]))) {
            problem(column, QuotedExcerpt(name) + " is not the name of member " + memberText(player) + ".");
            return std::nullopt;
        }
        return player;
    }

    std::optional<int> weekOf(const PicksColumn& column, const std::string& text)
    {
        int week = 0;
        if (!ParseWhole(text, week) || week < 1 || week > NumWeeks) {
            problem(column, QuotedExcerpt(text) + " is not a week from 1 to 24.");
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
            const auto found = SlotOfHeading(column, m_teams, m_season, picks.week);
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
        else
            confidence(column, text, picks.conf[static_cast<std::size_t>(slot)]);
    }

    // The team of the game the text names. A team's own name is read as
    // that team; an abbreviation or code that could be either is refused.
    void pick(const PicksColumn& column, const std::string& text, const GameRec& game, std::uint8_t& pick)
    {
        const auto name = [this](int team) { return Trimmed(m_season.TeamNames[static_cast<std::size_t>(team)]); };
        const bool awayName = m_teams.isName(text, game.AwayTeam);
        const bool homeName = m_teams.isName(text, game.HomeTeam);
        const bool away
            = awayName || (!homeName && (SameIgnoringAsciiCase(text, "away") || m_teams.names(text, game.AwayTeam)));
        const bool home
            = homeName || (!awayName && (SameIgnoringAsciiCase(text, "home") || m_teams.names(text, game.HomeTeam)));
        if (away && home)
            problem(column,
                    QuotedExcerpt(text) + " could be " + name(game.AwayTeam) + " or " + name(game.HomeTeam)
                        + ": write the team's name.");
        else if (away || home)
            pick = away ? game.AwayTeam : game.HomeTeam;
        else
            problem(column,
                    QuotedExcerpt(text) + " is neither " + name(game.AwayTeam) + " nor " + name(game.HomeTeam) + ".");
    }

    void confidence(const PicksColumn& column, const std::string& text, std::uint8_t& value)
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
    ErrorList& m_errors;
    TeamWords& m_teams;
    bool m_confidence;
    std::string m_where;
    bool m_ok = true;
    bool m_noGameReported = false;
    std::array<std::string, 256> m_confColumns;
    std::string m_zeroColumn;  // a confidence column holding 0
    std::map<std::string, std::vector<int>> m_byName;
    std::map<int, std::vector<int>> m_byId;
};

// A source's text as UTF-8, with its mail quoting taken off.
std::string SourceText(const PicksSource& source)
{
    // A spreadsheet's UTF-8 export starts with a byte-order mark, which is
    // no part of the first heading.
    const std::string_view text = WithoutByteOrderMark(source.text);
    return Utf8OrCp1252(UnquoteMailText(IsUtf8(text) ? std::string(text) : Cp1252ToUtf8(text)));
}

// The text split where a header line starts a table of its own: pasted
// e-mails may each bring theirs. Lines before the first header are passed
// over (a greeting). `isMemberName` tells a row from a signature.
std::vector<std::pair<int, std::string>> Tables(std::string_view text, const HeadingMeanings& meanings,
                                                const std::function<bool(std::string_view)>& isMemberName)
{
    std::vector<std::pair<int, std::string>> tables;
    int line = 0;
    std::size_t at = 0;
    std::size_t columns = 0;  // of the open table's header
    std::vector<std::size_t> memberColumns;
    bool open = false;
    bool afterBlank = false;
    while (at < text.size()) {
        const std::size_t end = std::min(text.find('\n', at), text.size());
        const std::string_view row = text.substr(at, end - at);
        ++line;
        CsvTable header;
        const bool parsed = ParseCsv(row, header).ok();
        const bool isHeader = parsed
            && std::any_of(header.header.begin(), header.header.end(),
                           [&meanings](const std::string& field) { return NamesMember(field, meanings); });
        if (isHeader) {
            tables.emplace_back(line, std::string());
            columns = header.header.size();
            memberColumns.clear();
            for (std::size_t i = 0; i < columns; ++i) {
                if (NamesMember(header.header[i], meanings))
                    memberColumns.push_back(i);
            }
            open = true;
            afterBlank = false;
        } else if (open) {
            // A mail's signature is no row: a line that holds no value past
            // its first field ("Thanks,", "Cheers"), or after a blank line
            // one of another width than the header's, ends the table. A line
            // naming a member in the member column is a row, however short.
            const std::size_t fields = parsed ? header.header.size() : 0;
            const bool blank = Trimmed(row).empty();
            const bool valueless = parsed && fields != columns
                && std::all_of(header.header.begin() + std::min<std::size_t>(fields, 1), header.header.end(),
                               [](const std::string& field) { return Trimmed(field).empty(); });
            const bool namesMember
                = parsed && std::any_of(memberColumns.begin(), memberColumns.end(), [&](std::size_t column) {
                      return column < fields && isMemberName(header.header[column]);
                  });
            if (!blank && !namesMember && (valueless || (afterBlank && fields != columns)))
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

// An "Away @ Home" heading whose teams are not the pool's: an error, never
// a column passed over.
bool NamesNoGame(const PicksColumn& column, TeamWords& teams)
{
    const bool namedGame
        = column.slot < 0 && (column.kind == PicksColumn::Kind::Pick || column.kind == PicksColumn::Kind::Confidence);
    return namedGame && (!teams.namesSomeTeam(column.away) || !teams.namesSomeTeam(column.home));
}

// The columns of a table's header. An "Away @ Home" heading whose teams
// are not the pool's is no game's column: one error says so, for the
// organiser to say what it holds.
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
    std::string key = HeadingKey(heading);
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

namespace {

// Calls `use` with each heading of the sources' header lines (a file's
// first line when none names the member column) and its source.
void ForEachHeading(const std::vector<PicksSource>& sources, const HeadingMeanings& meanings,
                    const std::function<void(const PicksSource&, const std::string&)>& use)
{
    // A signature's line is passed over here: only the headers count.
    const auto noMember = [](std::string_view) { return false; };
    for (const PicksSource& source : sources) {
        const std::string text = SourceText(source);
        auto tables = Tables(text, meanings, noMember);
        // A form whose name column is not yet mapped: its first line.
        if (tables.empty())
            tables.emplace_back(1, text.substr(0, text.find('\n')));
        for (const auto& table : tables) {
            CsvTable parsed;
            (void)ParseCsv(table.second.substr(0, table.second.find('\n')), parsed);
            for (const std::string& header : parsed.header)
                use(source, header);
        }
    }
}

}  // namespace

std::vector<std::string> FormHeadings(const std::vector<PicksSource>& sources, const Season& season,
                                      const HeadingMeanings& meanings, const ProfileDocument* settings)
{
    std::vector<std::string> headings;
    std::set<std::string> seen;
    TeamWords teams(season, settings);
    ForEachHeading(sources, meanings, [&](const PicksSource&, const std::string& header) {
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
    std::vector<std::string> notes;
    if (RulesOf(season.Options).confidence())
        return notes;
    TeamWords teams(season, settings);
    std::set<std::string> noted;
    ForEachHeading(sources, meanings, [&](const PicksSource& source, const std::string& header) {
        const PicksColumn column = ColumnOf(header, meanings);
        if (column.kind == PicksColumn::Kind::Confidence && !NamesNoGame(column, teams)
            && noted.insert(source.name).second)
            notes.push_back(source.name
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
    // A remembered name column splits pasted texts into tables of their own,
    // whose headings are then looked up in turn.
    HeadingMeanings meanings = given;
    for (int pass = 0; pass < 2; ++pass) {
        HeadingMeanings remembered = RememberedHeadings(settings, FormHeadings(sources, season, meanings, &settings));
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

void ReadImportedPicks(const std::vector<PicksSource>& sources, const Season& season, std::optional<int> onlyWeek,
                       std::vector<ImportedPicks>& rows, std::vector<std::string>& errors,
                       const HeadingMeanings& meanings, const ProfileDocument* settings, const HeadingRemedy& remedy)
{
    ErrorList problems(errors);
    TeamWords teams(season, settings);
    RowReader reader(season, onlyWeek, problems, teams);
    const auto isMemberName = [&reader](std::string_view text) { return reader.isMemberName(text); };
    for (const PicksSource& source : sources) {
        const std::string text = SourceText(source);
        const auto tables = Tables(text, meanings, isMemberName);
        if (tables.empty()) {
            problems.add(source.name + ": no header line with a column \"member\".");
            continue;
        }
        for (const auto& [firstLine, table] : tables) {
            std::vector<PicksColumn> columns;
            const Status status = ForEachCsvRecord(table, [&](std::vector<std::string>& fields, int line) {
                if (columns.empty()) {
                    columns = TableColumns(fields, meanings, teams, source.name + ", line " + std::to_string(firstLine),
                                           remedy, problems);
                    return;
                }
                if (auto picks = reader.read(source.name, firstLine + line - 1, columns, fields))
                    rows.push_back(std::move(*picks));
            });
            if (!status.ok())
                problems.add(source.name + ": " + status.message());
        }
    }
}

std::vector<PicksPreviewRow> PreviewPicks(const Season& season, const std::vector<ImportedPicks>& rows, bool replace,
                                          std::vector<std::string>& errors)
{
    const bool confidence = RulesOf(season.Options).confidence();
    ErrorList problems(errors);
    std::vector<PicksPreviewRow> preview;
    std::map<std::pair<int, int>, const ImportedPicks*> seen;  // by member and week
    for (const ImportedPicks& row : rows) {
        const auto [first, isNew] = seen.emplace(std::pair{row.player, row.week}, &row);
        if (!isNew) {
            problems.add(row.source + ": " + TrimmedName(season.Players[static_cast<std::size_t>(row.player)])
                         + "'s week " + std::to_string(row.week) + " is also in " + first->second->source + ".");
            continue;
        }
        const PlayerRec& player = season.Players[static_cast<std::size_t>(row.player)];
        // A row whose game columns are empty (or passed over) would store
        // nothing, however "new" it looked.
        if (std::all_of(row.picks.begin(), row.picks.end(), [](std::uint8_t pick) { return pick == 0; })) {
            problems.add(row.source + ": " + TrimmedName(player) + "'s week " + std::to_string(row.week)
                         + " holds no picks.");
            continue;
        }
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
