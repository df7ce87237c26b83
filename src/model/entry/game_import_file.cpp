/*
 * Reads a schedule CSV into ImportedGames. ReadImportedGames drops a byte-order mark, converts
 * text that is not UTF-8 from Windows-1252, picks the separator, then drives one GamesReader
 * through ForEachCsvField: `field` for each field, `record` at each record's end, and `finish`
 * once after the last. The first record is the header, mapping each import column to a file
 * column. Later records become games only when the header gave no error. Errors collect in a local
 * list that reaches the caller only when the text parses as CSV. IsTeamCode checks a code's
 * characters in its Windows-1252 form.
 */
#include "model/entry/game_import.h"

#include "model/entry/csv_reader.h"
#include "model/entry/import_columns.h"
#include "model/text/plain_text.h"
#include "model/text/text_codec.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <tuple>

// Reading the file: its columns by their headings, each value checked.

namespace tailgate {
namespace {

std::string Problem(int line, std::string_view column, const std::string& text)
{
    return "Line " + std::to_string(line) + ", column " + std::string(column) + ": " + text;
}

// The whole text must be consumed and the value finite, so "3.5x", "inf" and "nan" fail;
// std::from_chars also rejects a leading '+'.
bool ParseNumber(std::string_view text, double& value)
{
    const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
    return result.ec == std::errc() && result.ptr == text.data() + text.size() && std::isfinite(value);
}

// An empty field is no score and no error; anything else must be a whole number from 0 to 255, and
// a failure goes into the row's own problem list.
std::optional<int> Score(std::string_view text, int line, std::string_view name, std::vector<std::string>& errors)
{
    if (text.empty())
        return std::nullopt;
    int value = 0;
    if (!ParseWhole(text, value) || value < 0 || value > 255) {
        errors.push_back(Problem(line, name, QuotedExcerpt(text) + " is not a score from 0 to 255."));
        return std::nullopt;
    }
    return value;
}

// The columns the import reads, in the order of the table of their headings.
enum Column : std::size_t { kWeek, kAway, kHome, kAwayScore, kHomeScore, kSpread, kHomeLine, kDay, kTime, kColumns };
static_assert(std::size(kGameColumns) == kColumns && kGameColumns[kAway].name == "away_team"
              && kGameColumns[kSpread].name == "spread_line" && kGameColumns[kHomeLine].name == "spread"
              && kGameColumns[kTime].name == "gametime");

std::optional<Column> ColumnForHeader(std::string_view header)
{
    // Dashes are erased after HeadingKey, so headings differing only by dashes find the same
    // column.
    std::string key = HeadingKey(header);
    std::erase(key, '-');
    const auto column = ColumnForKey(kGameColumns, key);
    return column ? std::optional(static_cast<Column>(*column)) : std::nullopt;
}

// Turns the fields of the file into games, keeping only the import's columns
// of the record being read.
class GamesReader {
public:
    GamesReader(ImportedGames& imported, std::vector<std::string>& errors, bool decimalComma)
        : m_imported(imported), m_errors(errors), m_decimalComma(decimalComma)
    {
        // -1 marks a column as absent; the zero from `{}` would make every import column claim the
        // file's first column.
        m_columns.fill(-1);
    }

    void field(int column, std::string_view text)
    {
        if (m_inHeader) {
            headerName(column, text);
            return;
        }
        // A file column the header did not name is never stored, and a column named twice holds
        // kTwice, so it matches no field and its values stay empty.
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
        // Values are cleared after every record, so a short row never inherits fields from the row
        // before it.
        for (std::string& value : m_values)
            value.clear();
    }

    void finish()
    {
        // Counts past 2,000 keep rising even though those games are not stored, so the week is
        // still reported.
        for (int week = 1; week <= NumWeeks; ++week) {
            if (m_perWeek[static_cast<std::size_t>(week - 1)] > kMostGamesInAWeek)
                report("Week " + std::to_string(week) + " has more than " + std::to_string(kMostGamesInAWeek)
                       + " games: the file is no schedule.");
        }
        if (m_rows == 0)
            report("The file has a header and no games.");
        reportGamesListedTwice();
        // Added straight to the list, not through `report`, so the count shows even when a hundred
        // errors are already listed.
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
        // Headings the import does not know are ignored.
        if (!known)
            return;
        int& slot = m_columns[*known];
        if (slot < 0) {
            slot = column;
            // Errors name the column as the file does, unless that is no name
            // to quote ("h_o_m_e ..." padded to a megabyte).
            m_headers[*known] = name.size() <= 60 ? name : std::string(kGameColumns[*known].name);
        } else if (slot != kTwice) {
            slot = kTwice;  // which one would be read is anyone's guess
        }
    }

    void endHeader()
    {
        m_inHeader = false;
        // Only week, away and home are required; scores, spreads, day and time may be missing.
        for (std::size_t i = 0; i < kColumns; ++i) {
            const std::string name(kGameColumns[i].name);
            if (m_columns[i] == kTwice)
                report("The file has more than one column \"" + name + "\".");
            else if (m_columns[i] < 0 && i <= kHome)
                report("The file has no column \"" + name + "\".");
        }
        // kTwice is negative, so a score column named twice counts as absent here.
        m_imported.hasScores = m_columns[kAwayScore] >= 0 && m_columns[kHomeScore] >= 0;
        // Any header error, counted ones included, means no row becomes a game; rows are still
        // counted.
        m_usable = m_errors.size() + m_unlisted == 0;
    }

    // The column as the file names it, for the errors.
    [[nodiscard]] const std::string& header(Column column) const { return m_headers[column]; }

    void game(int line)
    {
        // All problems of a row are collected before any is reported, and the game is kept only
        // when there are none.
        std::vector<std::string> problems;
        ImportedGame game;
        game.line = line;
        const std::string& week = m_values[kWeek];
        if (!ParseWhole(week, game.week) || game.week < 1 || game.week > NumWeeks)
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
        // Compared only when both codes are valid, so a bad code is not reported twice.
        if (problems.empty() && SameCode(game.away, game.home))
            problems.push_back(Problem(line, header(kHome), QuotedExcerpt(game.home) + " would play itself."));
        game.awayScore = Score(m_values[kAwayScore], line, header(kAwayScore), problems);
        game.homeScore = Score(m_values[kHomeScore], line, header(kHomeScore), problems);
        // The home team's betting line counts the other way round.
        const Column spreadColumn = m_values[kSpread].empty() && !m_values[kHomeLine].empty() ? kHomeLine : kSpread;
        if (std::string spread = m_values[spreadColumn]; !spread.empty()) {
            // With ';' as separator, "2,5" becomes "2.5" before parsing.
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
        // Trimming the joined pair means a day or time alone leaves no stray blank, and neither
        // gives an empty kickoff.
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
        // The first hundred errors are kept; the rest are only counted for `finish`.
        if (m_errors.size() < kListedErrors)
            m_errors.push_back(std::move(error));
        else
            ++m_unlisted;
    }

    // -2 differs from -1 (absent) and from any real column number.
    static constexpr int kTwice = -2;

    ImportedGames& m_imported;
    std::vector<std::string>& m_errors;
    bool m_decimalComma;
    std::array<int, kColumns> m_columns{};  // -1 absent, kTwice when named twice
    std::array<std::string, kColumns> m_headers;
    std::array<std::string, kColumns> m_values;
    // Indexed by week minus one; counts only rows without problems.
    std::array<std::size_t, NumWeeks> m_perWeek{};
    bool m_inHeader = true;
    bool m_usable = false;
    std::size_t m_rows = 0;
    std::size_t m_unlisted = 0;
};

}  // namespace

Status ReadImportedGames(std::string_view text, ImportedGames& imported, std::vector<std::string>& errors)
{
    // The reader fills locals. On a CSV failure, `imported` and `errors` are left untouched;
    // otherwise `imported` is replaced and the errors are appended. Bad values do not fail the
    // status.
    ImportedGames read;
    std::vector<std::string> problems;
    // A file that is not UTF-8 is taken for a Windows file of the West; a
    // byte-order mark is dropped first, never read as "ï»¿".
    text = WithoutByteOrderMark(text);
    // Declared outside the branch so that `text`, a view into it, stays valid until reading ends.
    std::string converted;
    if (!IsUtf8(text)) {
        converted = Cp1252ToUtf8(text);
        text = converted;
        read.notes.push_back("The file is not UTF-8: it was read as Windows-1252.");
    }
    const char separator = CsvSeparatorOf(text);
    // A ';' separator means ',' is the decimal sign in spreads.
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
    // Each character is checked in its single-byte Windows-1252 form, so one accented letter is
    // one byte.
    for (const char c : Utf8ToCp1252(code)) {
        const auto byte = static_cast<unsigned char>(c);
        // The `byte < 0x80` test keeps `isalnum` to ASCII letters and digits, whatever the locale.
        const bool letter = std::isalnum(byte) != 0 && byte < 0x80;
        // Bytes from 0xC0 up are Windows-1252 accented letters, except 0xD7 and 0xF7, the
        // multiplication and division signs.
        const bool accented
            = (byte >= 0xC0 && byte != 0xD7 && byte != 0xF7) || kOtherLetters.find(c) != std::string_view::npos;
        if (!letter && !accented && kMarks.find(c) == std::string_view::npos)
            return false;
    }
    return true;
}

}  // namespace tailgate
