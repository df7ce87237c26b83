#include "model/files/season_load.h"
#include "model/scoring/standings.h"
#include "model/text/report_table.h"
#include "support/SampleSeason.h"
#include "support/test_files.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace tailgate {
namespace {

// Every row has one cell per column and no two columns share a key: a page
// or a script would otherwise read a cell under the wrong heading.
void ExpectWellFormed(const ReportTable& table, const std::string& what)
{
    std::set<std::string> keys;
    for (const ReportColumn& column : table.columns)
        EXPECT_TRUE(keys.insert(column.key).second) << what << ": column " << column.key << " twice";
    EXPECT_EQ(table.members.size(), table.rows.size()) << what;
    for (std::size_t r = 0; r < table.rows.size(); ++r)
        EXPECT_EQ(table.rows[r].size(), table.columns.size()) << what << ", row " << r;
}

TEST(ReportTable, FormatsRowsAsTextCsvAndJson)
{
    ReportTable table;
    table.columns = {{"member", "Name", CellKind::Text, CellAlign::Left, 8, 0},
                     {"pct", "Pct.", CellKind::Percentage, CellAlign::Right, 6, 1},
                     {"tiebreak", "T/B", CellKind::Integer, CellAlign::Right, 4, 0}};
    table.addRow({TextCell("O'Neil, \"Pat\""), DecimalCell(2.0 / 3.0 * 100, "#0.0"), TextCell("N/A")}, 4);
    table.addRow({TextCell("Zoë"), DecimalCell(100, "#0.0"), WholeCell(7)});
    // A text longer than its column runs on, never cut.
    EXPECT_EQ(TextLines(table), (std::vector<std::string>{"O'Neil, \"Pat\"   66.7 N/A", "Zoë       100.0   7"}));
    EXPECT_EQ(TablesCsv({table}), "member,pct,tiebreak\r\n\"O'Neil, \"\"Pat\"\"\",66.7,N/A\r\nZoë,100,7\r\n");
    EXPECT_EQ(TablesJson("Week  3", {table}),
              "{\"title\":\"Week 3\",\"columns\":[{\"key\":\"member\",\"title\":\"Name\",\"kind\":\"text\"},"
              "{\"key\":\"pct\",\"title\":\"Pct.\",\"kind\":\"percentage\"},"
              "{\"key\":\"tiebreak\",\"title\":\"T/B\",\"kind\":\"integer\"}],\"rows\":[\n"
              "{\"member\":\"O'Neil, \\\"Pat\\\"\",\"pct\":66.7,\"tiebreak\":null},\n"
              "{\"member\":\"Zoë\",\"pct\":100,\"tiebreak\":7}]}\n");
    EXPECT_EQ(table.members, (std::vector<int>{4, -1}));
}

TEST(ReportTable, JsonStringsStayValid)
{
    EXPECT_EQ(JsonString("a\\b\n\x01"), "\"a\\\\b\\u000a\\u0001\"");
    // A byte of no character (a folder name) is shown, not passed on raw.
    EXPECT_EQ(JsonString("x\xff"), "\"x\\\\xff\"");
}

// The standings in both views under each sort, listing everyone.
TEST(ReportTables, StandingsRowsMatchTheirColumns)
{
    test::TempFolder dir;
    for (const char* options : {"[Options]\r\nPoolSort=Wins\r\n", "[Options]\r\nPoolSort=Confidence\r\nTBMethod=Wins\r\n",
                                "[Options]\r\nPointSpreads=Yes\r\nPoolSort=WinPct\r\n"}) {
        const PoolFolder folder(dir.path());
        test::WriteSampleSeason(folder, options);
        Season season;
        ASSERT_TRUE(LoadSeason(season, folder).ok());
        StandingsModel standings(season);
        standings.setShowAll(true);
        for (const StandingsView view : {StandingsView::OneWeek, StandingsView::Season}) {
            standings.chooseView(view);
            const ReportTable table = standings.table();
            ExpectWellFormed(table, std::string("standings, ") + options);
            ASSERT_EQ(table.rows.size(), 4U);
            EXPECT_EQ(TextLines(table), standings.listTexts());
            // The percentage's number is the figure the text shows.
            const std::size_t figure = table.column(season.Options.PoolSort == "Confidence" ? "points" : "pct");
            ASSERT_NE(figure, std::string::npos);
            for (const auto& row : table.rows)
                EXPECT_DOUBLE_EQ(*row[figure].number, std::stod(row[figure].text));
        }
    }
}

}  // namespace
}  // namespace tailgate
