/*
 * Builds report tables of typed columns and cells, and writes them as fixed-width text lines, CSV
 * or JSON. Cell constructors keep both the text shown in the layout and, for numbers, the figure
 * that text reads as. The script formats emit that figure; for a number column without one they
 * emit null or nothing, and otherwise trimmed text. WithMemberIds adds an ID column before export,
 * and TablesCsv and TablesJson write all the tables of a report into one document.
 */
#include "model/text/report_table.h"

#include "model/text/number_format.h"
#include "model/text/plain_text.h"
#include "model/text/text_codec.h"

#include <charconv>
#include <cstdio>

namespace tailgate {
namespace {

// The shortest text that reads back as the number, with a decimal point in
// every locale.
std::string NumberText(double number)
{
    char buffer[32];
    // Without a precision, to_chars writes the shortest form that reads back the same, so 0.1
    // prints "0.1" and the decimal point never depends on the locale.
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, number);
    return std::string(buffer, result.ptr);
}

bool IsNumeric(CellKind kind)
{
    return kind == CellKind::Integer || kind == CellKind::Decimal || kind == CellKind::Percentage;
}

// A cell's content for a script: its number; in a number column without one
// ("N/A"), nothing, as JSON's null; else its text without the blanks that
// only place it in the layout.
std::string ScriptText(const ReportColumn& column, const ReportCell& cell)
{
    if (cell.number)
        return NumberText(*cell.number);
    return IsNumeric(column.kind) ? std::string() : Trimmed(cell.text);
}

std::string CsvField(const std::string& text)
{
    // A field is quoted only when it holds a comma, a quote or a line break. Inside the quotes
    // each quote is doubled, so He said "hi" becomes "He said ""hi""".
    if (text.find_first_of(",\"\r\n") == std::string::npos)
        return text;
    std::string quoted = "\"";
    for (const char c : text) {
        quoted += c;
        if (c == '"')
            quoted += '"';
    }
    return quoted + '"';
}

const char* KindName(CellKind kind)
{
    // Text, and any value outside the enum, both give "text".
    switch (kind) {
    case CellKind::Integer:
        return "integer";
    case CellKind::Decimal:
        return "decimal";
    case CellKind::Percentage:
        return "percentage";
    case CellKind::Team:
        return "team";
    case CellKind::Text:
        break;
    }
    return "text";
}

std::string JsonValue(const ReportColumn& column, const ReportCell& cell)
{
    if (cell.number)
        return NumberText(*cell.number);
    // A number column with no figure exports null, so "N/A" never reaches a script as a string.
    if (IsNumeric(column.kind))
        return "null";
    return JsonString(Trimmed(cell.text));
}

std::string JsonTable(const ReportTable& table)
{
    std::string json = "\"columns\":[";
    for (std::size_t c = 0; c < table.columns.size(); ++c) {
        const ReportColumn& column = table.columns[c];
        json += (c > 0 ? ",{\"key\":" : "{\"key\":") + JsonString(column.key) + ",\"title\":" + JsonString(column.title)
            + ",\"kind\":\"" + KindName(column.kind) + "\"}";
    }
    json += "],\"rows\":[";
    for (std::size_t r = 0; r < table.rows.size(); ++r) {
        // Each row is an object keyed by the column keys, one row to a line. A row needs a cell
        // for every column, which addRow ensures.
        json += r > 0 ? ",\n{" : "\n{";
        for (std::size_t c = 0; c < table.columns.size(); ++c)
            json.append(c > 0 ? "," : "")
                .append(JsonString(table.columns[c].key))
                .append(":")
                .append(JsonValue(table.columns[c], table.rows[r][c]));
        json += "}";
    }
    return json + "]";
}

}  // namespace

ReportColumn RightColumn(std::string key, std::string title, CellKind kind, std::size_t width, std::size_t gap)
{
    return {std::move(key), std::move(title), kind, CellAlign::Right, width, gap};
}

ReportCell WeekCell(int week)
{
    // The shown text is "5)", while the number is 5.
    return {std::to_string(week) + ")", static_cast<double>(week)};
}

ReportCell TextCell(std::string text)
{
    return {std::move(text), std::nullopt};
}

ReportCell WholeCell(long long value)
{
    return {std::to_string(value), static_cast<double>(value)};
}

namespace {

// A formatted number's cell: the figure its text shows.
ReportCell ShownNumberCell(std::string shownText)
{
    ReportCell cell{std::move(shownText), std::nullopt};
    const std::string shown = Trimmed(cell.text);
    double number = 0;
    // The trimmed shown text is parsed, so the number is the rounded figure: if the pattern shows
    // "3.14", the cell holds 3.14, not the unrounded value. A shown text that is not wholly a
    // number, such as one with a percent sign or thousands separators, leaves the number empty.
    const auto result = std::from_chars(shown.data(), shown.data() + shown.size(), number);
    if (result.ec == std::errc() && result.ptr == shown.data() + shown.size())
        cell.number = number;
    return cell;
}

}  // namespace

ReportCell DecimalCell(double value, std::string_view pattern)
{
    return ShownNumberCell(FormatNumber(value, pattern));
}

ReportCell SingleDecimalCell(float value, std::string_view pattern)
{
    return ShownNumberCell(FormatNumber(value, pattern));
}

void ReportTable::addRow(std::vector<ReportCell> cells, int member)
{
    // Short rows are padded with empty cells and long ones are cut, so every row has one cell per
    // column; members stays parallel to rows.
    cells.resize(columns.size());
    rows.push_back(std::move(cells));
    members.push_back(member);
}

std::size_t ReportTable::column(std::string_view wanted) const
{
    for (std::size_t c = 0; c < columns.size(); ++c) {
        if (columns[c].key == wanted)
            return c;
    }
    // Returns npos when no column has the key.
    return std::string::npos;
}

std::string TextLine(const ReportTable& table, std::size_t row, std::size_t blankColumns)
{
    return TextLine(table.columns, table.rows.at(row), blankColumns);
}

std::string TextLine(const std::vector<ReportColumn>& columns, const std::vector<ReportCell>& cells,
                     std::size_t blankColumns)
{
    std::string line;
    for (std::size_t c = 0; c < columns.size(); ++c) {
        const ReportColumn& column = columns[c];
        // The first blankColumns columns are written blank at their full width, so the later
        // columns stay aligned.
        const std::string_view text = c < blankColumns ? std::string_view() : std::string_view(cells[c].text);
        // Padded in place, as PadLeft and PadRight pad.
        const std::size_t length = Utf8Length(text);
        // A text longer than its column runs on with no padding. Width 5, right-aligned, gap 1 and
        // text "12" give "    12": one gap blank and three padding blanks.
        const std::size_t blanks = length >= column.width ? 0 : column.width - length;
        line.append(column.gap, ' ');
        if (column.align == CellAlign::Left) {
            line += text;
            line.append(blanks, ' ');
        } else {
            line.append(blanks, ' ');
            line += text;
        }
    }
    return line;
}

std::vector<std::string> TextLines(const ReportTable& table)
{
    std::vector<std::string> lines;
    lines.reserve(table.rows.size());
    for (std::size_t r = 0; r < table.rows.size(); ++r)
        lines.push_back(TextLine(table, r));
    return lines;
}

std::vector<ReportTable> WithMemberIds(std::vector<ReportTable> tables, const std::vector<PlayerRec>& players)
{
    for (ReportTable& table : tables) {
        const std::size_t member = table.column("member");
        // Tables without a member column, or that already have member_id, are left as they are, so
        // a second call adds no column.
        if (member == std::string::npos || table.column("member_id") != std::string::npos)
            continue;
        // The new column goes right after member. With width 0 its text is never padded; only the
        // one gap blank is placed before it.
        const auto at = static_cast<std::ptrdiff_t>(member + 1);
        table.columns.insert(table.columns.begin() + at,
                             {"member_id", "ID", CellKind::Integer, CellAlign::Right, 0, 1});
        for (std::size_t r = 0; r < table.rows.size(); ++r) {
            // A row without a member index, or whose index lies outside players, gets an empty
            // cell, which exports like a number column without a figure.
            const int index = r < table.members.size() ? table.members[r] : -1;
            const bool known = index >= 0 && static_cast<std::size_t>(index) < players.size();
            table.rows[r].insert(table.rows[r].begin() + at,
                                 known ? WholeCell(players[static_cast<std::size_t>(index)].PlayerId) : TextCell(""));
        }
    }
    return tables;
}

std::optional<TableFormat> TableFormatNamed(std::string_view name)
{
    if (name == "text")
        return TableFormat::Text;
    if (name == "csv")
        return TableFormat::Csv;
    if (name == "json")
        return TableFormat::Json;
    return std::nullopt;
}

std::string TablesCsv(const std::vector<ReportTable>& tables)
{
    std::string csv;
    for (const ReportTable& table : tables) {
        // Tables are separated by an empty line. Each table starts with a header of column keys,
        // and every line ends in CRLF.
        if (!csv.empty())
            csv += "\r\n";
        for (std::size_t c = 0; c < table.columns.size(); ++c)
            csv.append(c > 0 ? "," : "").append(CsvField(table.columns[c].key));
        csv += "\r\n";
        for (const std::vector<ReportCell>& row : table.rows) {
            for (std::size_t c = 0; c < row.size(); ++c)
                csv.append(c > 0 ? "," : "").append(CsvField(ScriptText(table.columns[c], row[c])));
            csv += "\r\n";
        }
    }
    return csv;
}

std::string TablesJson(std::string_view title, const std::vector<ReportTable>& tables)
{
    std::string json = "{\"title\":" + JsonString(CollapsedBlanks(title)) + ",";
    // A single table is written flat into the top object. Several tables go into a tables array,
    // each with its key and caption.
    if (tables.size() == 1)
        return json + JsonTable(tables.front()) + "}\n";
    json += "\"tables\":[";
    for (std::size_t t = 0; t < tables.size(); ++t)
        json += (t > 0 ? ",\n{\"key\":" : "\n{\"key\":") + JsonString(tables[t].key)
            + ",\"caption\":" + JsonString(CollapsedBlanks(tables[t].caption)) + "," + JsonTable(tables[t]) + "}";
    return json + "]}\n";
}

std::string JsonString(std::string_view text)
{
    // A byte of no character (a path from the file system may hold one)
    // is shown as \xNN rather than making the whole document unreadable.
    const std::string safe = IsUtf8(text) ? std::string(text) : EscapeForDisplay(text);
    std::string json = "\"";
    for (const char c : safe) {
        const auto byte = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            json += '\\';
            json += c;
        } else if (byte < 0x20 || c == '<' || c == '>' || c == '&') {
            char escape[8];
            std::snprintf(escape, sizeof escape, "\\u%04x", byte);
            json += escape;
        } else {
            json += c;
        }
    }
    return json + '"';
}

}  // namespace tailgate
