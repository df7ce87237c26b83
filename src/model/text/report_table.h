#pragma once

#include "model/season/season_data.h"

#include <concepts>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tailgate {

// What a column holds: how a script reads it and how a page aligns it.
enum class CellKind { Text, Integer, Decimal, Percentage, Team };

enum class CellAlign { Left, Right };

// One column of a report. `key` names it in CSV and JSON ("week_wins"),
// `title` heads it on a page ("W"); `gap` blanks and then `width`
// characters hold it in the fixed-width text layout.
struct ReportColumn {
    std::string key;
    std::string title;
    CellKind kind = CellKind::Text;
    CellAlign align = CellAlign::Right;
    std::size_t width = 0;
    std::size_t gap = 0;
};

// A cell as the text shows it ("71.4", "N/A", "Olga Diaz"), and for a number
// the figure it shows, which CSV and JSON give as a number.
struct ReportCell {
    std::string text;
    std::optional<double> number;
};

// A right-aligned column, as most of a report's figures are.
ReportColumn RightColumn(std::string key, std::string title, CellKind kind, std::size_t width, std::size_t gap = 0);

ReportCell TextCell(std::string text);
ReportCell WholeCell(long long value);
// A week as the statistics lists number it: "3)", whose number is 3.
ReportCell WeekCell(int week);
// A number shown by a pattern of FormatNumber ("#0.0"): the cell's number is
// the rounded figure the text shows, not the unrounded value. A single
// rounds at its own precision, as FormatNumber does (50.05 shows "50.1").
ReportCell DecimalCell(double value, std::string_view pattern);
ReportCell SingleDecimalCell(float value, std::string_view pattern);
// Chosen for a float argument alone, so a whole number still means a double.
template <std::same_as<float> Single> ReportCell DecimalCell(Single value, std::string_view pattern)
{
    return SingleDecimalCell(value, pattern);
}

// The rows of a report in columns. Every row has one cell per column; each
// row may stand for a member (an index into the season's players, or -1).
struct ReportTable {
    std::string key;      // names the table among a report's tables ("week")
    std::string caption;  // what a page heads it with
    std::vector<ReportColumn> columns;
    std::vector<std::vector<ReportCell>> rows;
    std::vector<int> members;

    void addRow(std::vector<ReportCell> cells, int member = -1);
    // The column with the key, or npos.
    [[nodiscard]] std::size_t column(std::string_view key) const;
};

// A row in the fixed-width text layout: each cell after its gap, padded to
// its column's width on the side its alignment leaves open (never cut).
// The first `blankColumns` columns are written as blanks of their width.
std::string TextLine(const ReportTable& table, std::size_t row, std::size_t blankColumns = 0);
// The same of a row not kept in a table: one cell per column.
std::string TextLine(const std::vector<ReportColumn>& columns, const std::vector<ReportCell>& cells,
                     std::size_t blankColumns = 0);
std::vector<std::string> TextLines(const ReportTable& table);

// The tables as a script gets them: a "member_id" column after each
// "member" column, holding the ID of the member the row stands for (blank
// for a row of no member), since two members may share a name.
std::vector<ReportTable> WithMemberIds(std::vector<ReportTable> tables, const std::vector<PlayerRec>& players);

enum class TableFormat { Text, Csv, Json };

// "text", "csv" or "json"; nullopt for anything else.
std::optional<TableFormat> TableFormatNamed(std::string_view name);

// RFC 4180: a header row of the column keys, then the rows, CR LF after
// every record; numbers with a decimal point whatever the locale. Several
// tables follow one another with an empty line between.
std::string TablesCsv(const std::vector<ReportTable>& tables);

// One JSON object. A single table is {"title", "columns", "rows"}; several
// are {"title", "tables": [{"key", "caption", "columns", "rows"}...]}. Each
// row is an object by column key; numbers are numbers, and a cell that shows
// no number in a numeric column ("N/A", "") is null.
std::string TablesJson(std::string_view title, const std::vector<ReportTable>& tables);

// A text as a JSON string, quotes included, safe inside a <script> element
// too (no "<", ">" or "&" of the text can end it or start markup); bytes
// of no UTF-8 character appear as \xNN.
std::string JsonString(std::string_view text);

}  // namespace tailgate
