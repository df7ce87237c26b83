#include "model/files/season_load.h"
#include "model/reports/all_picks.h"
#include "model/reports/pick_matrix.h"
#include "model/reports/picksheets.h"
#include "model/reports/results_by_team.h"
#include "model/scoring/marquee.h"
#include "model/scoring/player_stats.h"
#include "model/scoring/pool_room.h"
#include "model/scoring/pool_stats.h"
#include "model/scoring/standings.h"
#include "model/sportsbox/sports_box.h"
#include "model/text/plain_text.h"
#include "model/text/report_table.h"
#include "model/text/text_codec.h"
#include "support/SampleSeason.h"
#include "support/test_files.h"

#include <gtest/gtest.h>

#include <array>
#include <charconv>
#include <functional>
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
    // "N/A" in a number column is no number: empty in CSV, null in JSON.
    EXPECT_EQ(TablesCsv({table}), "member,pct,tiebreak\r\n\"O'Neil, \"\"Pat\"\"\",66.7,\r\nZoë,100,7\r\n");
    EXPECT_EQ(TablesJson("Week  3", {table}),
              "{\"title\":\"Week 3\",\"columns\":[{\"key\":\"member\",\"title\":\"Name\",\"kind\":\"text\"},"
              "{\"key\":\"pct\",\"title\":\"Pct.\",\"kind\":\"percentage\"},"
              "{\"key\":\"tiebreak\",\"title\":\"T/B\",\"kind\":\"integer\"}],\"rows\":[\n"
              "{\"member\":\"O'Neil, \\\"Pat\\\"\",\"pct\":66.7,\"tiebreak\":null},\n"
              "{\"member\":\"Zoë\",\"pct\":100,\"tiebreak\":7}]}\n");
    EXPECT_EQ(table.members, (std::vector<int>{4, -1}));
    // A line whose first columns are left blank keeps their width; a row
    // laid out without a table reads as the table's own.
    EXPECT_EQ(TextLine(table, 1, 1), "          100.0   7");
    EXPECT_EQ(TextLine(table.columns, table.rows[1]), TextLines(table)[1]);
}

TEST(ReportTable, ASingleRoundsAtItsOwnPrecision)
{
    // 50.05 as a single is 50.04999... as a double: the list shows "50.1".
    const ReportCell cell = DecimalCell(50.05F, "#0.0");
    EXPECT_EQ(cell.text, "50.1");
    EXPECT_DOUBLE_EQ(*cell.number, 50.1);
    EXPECT_EQ(DecimalCell(3, "#0.00").text, "3.00");  // a whole number is a double
}

// Two members may share a name: a script gets each row's member ID.
TEST(ReportTable, ScriptsGetEachMembersId)
{
    ReportTable table;
    table.columns = {{"rank", "Pos", CellKind::Integer, CellAlign::Right, 3, 0},
                     {"member", "Name", CellKind::Text, CellAlign::Left, 8, 1}};
    table.addRow({WholeCell(1), TextCell("Al")}, 1);
    table.addRow({WholeCell(2), TextCell("Al")}, 0);
    table.addRow({WholeCell(3), TextCell("No Selections Made")});
    std::vector<PlayerRec> players(2);
    players[0].PlayerId = 6;
    players[1].PlayerId = 7;
    EXPECT_EQ(TablesCsv(WithMemberIds({table}, players)),
              "rank,member,member_id\r\n1,Al,7\r\n2,Al,6\r\n3,No Selections Made,\r\n");
    EXPECT_EQ(TextLines(table).front(), "  1 Al      ");  // the text layout keeps its columns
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
    for (const char* options :
         {"[Options]\r\nPoolSort=Wins\r\n", "[Options]\r\nPoolSort=Confidence\r\nTBMethod=Wins\r\n",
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

// The sample pool under each way of playing it: straight up by wins,
// against the spread by percentage, and with confidence points.
constexpr const char* kPoolOptions[]
    = {"[Options]\r\nPoolSort=Wins\r\n", "[Options]\r\nPointSpreads=Yes\r\nPoolSort=WinPct\r\nTBMethod=Wins\r\n",
       "[Options]\r\nPoolSort=Confidence\r\nMaxCPoints=MaxGames\r\n"};

// Runs `check` on the sample season loaded under each set of options.
void ForEachPool(const std::function<void(const Season&, const std::string&)>& check)
{
    test::TempFolder dir;
    for (const char* options : kPoolOptions) {
        const PoolFolder folder(dir.path());
        test::WriteSampleSeason(folder, options);
        Season season;
        ASSERT_TRUE(LoadSeason(season, folder).ok());
        check(season, options);
    }
}

// Every cell of the column that holds a number carries the figure its text
// shows; `blankAllowed` lets an empty cell (no pick, no score) carry none.
void ExpectNumbersAsShown(const ReportTable& table, const std::string& key, bool blankAllowed, const std::string& what)
{
    const std::size_t column = table.column(key);
    ASSERT_NE(column, std::string::npos) << what << ": no column " << key;
    for (std::size_t r = 0; r < table.rows.size(); ++r) {
        const ReportCell& cell = table.rows[r][column];
        if (blankAllowed && Trimmed(cell.text).empty()) {
            EXPECT_FALSE(cell.number) << what << ", row " << r;
            continue;
        }
        ASSERT_TRUE(cell.number) << what << ", row " << r << ": \"" << cell.text << "\" has no number";
        EXPECT_DOUBLE_EQ(*cell.number, std::stod(Trimmed(cell.text))) << what << ", row " << r;
    }
}

TEST(ReportTables, PickMatrixInEveryView)
{
    ForEachPool([](const Season& season, const std::string& options) {
        for (const bool showAll : {false, true}) {
            for (const bool confidence : {false, true}) {
                const PickMatrix matrix(season, 1, showAll, confidence);
                const std::string what = "matrix, " + options + (showAll ? ", all" : "") + (confidence ? ", conf" : "");
                const std::vector<ReportTable> tables = matrix.tables();
                ASSERT_EQ(tables.size(), confidence ? 2U : 1U) << what;
                for (const ReportTable& table : tables)
                    ExpectWellFormed(table, what);
                // Two games and the game of the week, and every listed member.
                EXPECT_EQ(tables[0].columns.size(), 5U) << what;
                EXPECT_EQ(tables[0].rows.size(), showAll ? 4U : 3U) << what;
                ExpectNumbersAsShown(tables[0], "tiebreak", false, what);
                if (confidence) {
                    EXPECT_EQ(tables[1].members, tables[0].members) << what;
                    ExpectNumbersAsShown(tables[1], "g15", true, what);
                }
            }
        }
    });
}

// A pick that a damaged file holds in a slot without a game still shows:
// the text keeps it in its place, the table gives it a column of its own.
TEST(ReportTables, PickMatrixKeepsAPickWhereNoGameIs)
{
    test::TempFolder dir;
    const PoolFolder folder(dir.path());
    test::WriteSampleSeason(folder);
    Season season;
    ASSERT_TRUE(LoadSeason(season, folder).ok());
    season.Players[0].Picks[0][5] = 9;
    const PickMatrix matrix(season, 1, false, false);
    const ReportTable& table = matrix.picksTable();
    ExpectWellFormed(table, "damaged slot");
    const std::size_t column = table.column("g6");
    ASSERT_NE(column, std::string::npos);
    EXPECT_EQ(matrix.slotOfColumn(column), 5U);
    EXPECT_EQ(table.columns[column].title, "");  // no game to name
    EXPECT_EQ(Trimmed(table.rows[0][column].text), season.TeamAbbrs[9]);
    const std::string& line = matrix.lines()[0].text;
    EXPECT_EQ(Trimmed(Utf8Slice(line, NameLength + 5 * 4, 4)), season.TeamAbbrs[9]) << line;
    EXPECT_EQ(Trimmed(Utf8Slice(line, NameLength + 15 * 4, 4)), "40") << line;
}

TEST(ReportTables, ResultsAndTheGameOfTheWeek)
{
    ForEachPool([](const Season& season, const std::string& options) {
        const std::vector<ReportTable> tables = ResultsTables(season, 2);
        ASSERT_EQ(tables.size(), 2U);
        for (const ReportTable& table : tables) {
            ExpectWellFormed(table, "results, " + options);
            ExpectNumbersAsShown(table, "first_score", false, "results, " + options);
            ExpectNumbersAsShown(table, "second_score", false, "results, " + options);
        }
        EXPECT_EQ(tables[0].rows.size(), 2U);
        ASSERT_EQ(tables[1].rows.size(), 1U);
        EXPECT_EQ(tables[1].rows[0][0].text, CapitalName(season.TeamNames[8]));  // the winner, at home
        // A game not played yet shows 0 0 in the text, and no score to a script.
        Season unplayed = season;
        GameRec& game = unplayed.Games[1][0];
        game.AwayScore = game.HomeScore = game.WinScore = game.LoseScore = 0;
        const ReportTable week = ResultsTables(unplayed, 2)[0];
        EXPECT_EQ(week.rows[0][week.column("first_score")].text, "0");
        EXPECT_FALSE(week.rows[0][week.column("first_score")].number);
        EXPECT_TRUE(week.rows[1][week.column("first_score")].number);
    });
}

TEST(ReportTables, AllPicksUnderEachChoice)
{
    ForEachPool([](const Season& season, const std::string& options) {
        for (const bool standingsOrder : {false, true}) {
            for (const bool activeOnly : {false, true}) {
                const AllPicksReport report(season, 3, {standingsOrder, activeOnly});
                const std::string what = "all-picks, " + options;
                const std::vector<ReportTable> tables = report.tables();
                ASSERT_EQ(tables.size(), options.find("Confidence") != std::string::npos ? 2U : 1U) << what;
                for (const ReportTable& table : tables) {
                    ExpectWellFormed(table, what);
                    EXPECT_EQ(table.rows.size(), activeOnly ? 2U : 4U) << what;
                }
                // The standing value is the figure the text lines up.
                const ReportColumn& standing = tables[0].columns.back();
                ExpectNumbersAsShown(tables[0], standing.key, false, what);
                EXPECT_EQ(standing.kind,
                          standing.key == "pct"        ? CellKind::Percentage
                              : standing.key == "wins" ? CellKind::Integer
                                                       : CellKind::Decimal)
                    << what;
            }
        }
    });
}

TEST(ReportTables, SportsBoxGameAndBoxes)
{
    ForEachPool([](const Season& season, const std::string& options) {
        BoxWeek week;
        week.top = "9876543210";
        week.left = "01234x6789";  // a damaged digit text reads as text
        week.boxes[17].Name = PaddedBoxName("Olga");
        const std::vector<ReportTable> tables = SportsBoxTables(week, 1, season);
        ASSERT_EQ(tables.size(), 2U);
        for (const ReportTable& table : tables)
            ExpectWellFormed(table, "sports box, " + options);
        const ReportTable& boxes = tables[1];
        ASSERT_EQ(boxes.rows.size(), 100U);
        ExpectNumbersAsShown(boxes, "box", false, "boxes");
        EXPECT_EQ(boxes.rows[17][boxes.column("owner")].text, "Olga");
        EXPECT_EQ(boxes.rows[17][boxes.column("home_digit")].number, 2.0);  // column 7 of "9876543210"
        EXPECT_EQ(boxes.rows[57][boxes.column("away_digit")].text, "x");
        EXPECT_FALSE(boxes.rows[57][boxes.column("away_digit")].number);
        ExpectNumbersAsShown(tables[0], "home_score", false, "game");
    });
}

TEST(ReportTables, MarqueeAndPicksheetGames)
{
    ForEachPool([](const Season& season, const std::string& options) {
        const MarqueeWeek marquee = BuildMarquee(season, 2);
        const ReportTable messages = MarqueeTable(marquee);
        ExpectWellFormed(messages, "marquee, " + options);
        EXPECT_EQ(messages.members, marquee.order);
        EXPECT_EQ(TextLines(messages), marquee.messages);

        const ReportTable games = PicksheetGamesTable(season, 2);
        ExpectWellFormed(games, "picksheet, " + options);
        ASSERT_EQ(games.rows.size(), 3U);
        ExpectNumbersAsShown(games, "spread", false, "picksheet, " + options);
        ExpectNumbersAsShown(games, "game", false, "picksheet, " + options);
        EXPECT_EQ(games.rows[1][games.column("spread")].text, "3.5");
        EXPECT_EQ(games.rows[2][games.column("game")].number, 15.0);
        EXPECT_EQ(games.rows[2][games.column("game_of_week")].text, "yes");
    });
}

// A numeric column's cell carries the number its text shows ("71.4",
// " 3)" for a week as a list numbers it); "N/A" carries none.
void ExpectNumbersAsShown(const ReportTable& table, const std::string& what)
{
    for (std::size_t c = 0; c < table.columns.size(); ++c) {
        const CellKind kind = table.columns[c].kind;
        if (kind != CellKind::Integer && kind != CellKind::Decimal && kind != CellKind::Percentage)
            continue;
        for (const auto& row : table.rows) {
            const ReportCell& cell = row[c];
            const std::string shown = Trimmed(cell.text);
            double number = 0;
            const auto [end, error] = std::from_chars(shown.data(), shown.data() + shown.size(), number);
            const std::string rest(end, shown.data() + shown.size());
            if (error != std::errc() || (rest != "" && rest != ")")) {
                EXPECT_EQ(shown, "N/A") << what << ", " << table.columns[c].key;
                EXPECT_FALSE(cell.number) << what << ", " << table.columns[c].key << " " << shown;
                continue;
            }
            ASSERT_TRUE(cell.number) << what << ", " << table.columns[c].key << " " << shown;
            EXPECT_DOUBLE_EQ(*cell.number, number) << what << ", " << table.columns[c].key;
        }
    }
}

void ExpectSound(const std::vector<ReportTable>& tables, const std::string& what)
{
    std::set<std::string> keys;
    for (const ReportTable& table : tables) {
        EXPECT_TRUE(keys.insert(table.key).second) << what << ": table " << table.key << " twice";
        ExpectWellFormed(table, what + ", " + table.key);
        ExpectNumbersAsShown(table, what + ", " + table.key);
    }
}

// The sample pool with the settings, loaded.
void LoadSample(const test::TempFolder& dir, const char* settings, Season& season)
{
    const PoolFolder folder(dir.path());
    test::WriteSampleSeason(folder, settings);
    ASSERT_TRUE(LoadSeason(season, folder).ok());
}

// The sample pool under each way of scoring and breaking ties.
class StatisticsTables : public ::testing::TestWithParam<const char*> {
protected:
    void SetUp() override { LoadSample(dir, GetParam(), season); }

    test::TempFolder dir;
    Season season;
};

std::string SettingsName(const ::testing::TestParamInfo<const char*>& info)
{
    const std::array<const char*, 3> names = {"WinsMonday", "ConfidenceNoSecondTiebreak", "WinPctSpreads"};
    return names.at(info.index);
}

INSTANTIATE_TEST_SUITE_P(Options, StatisticsTables,
                         ::testing::Values("[Options]\r\nPoolSort=Wins\r\nTBMethod=MonGame\r\n",
                                           "[Options]\r\nPoolSort=Confidence\r\nSecondaryTB=None\r\n",
                                           "[Options]\r\nPointSpreads=Yes\r\nPoolSort=WinPct\r\n"),
                         SettingsName);

TEST_P(StatisticsTables, PoolStatisticsRowsMatchTheirColumns)
{
    for (const int week : {1, 3, 24}) {
        const PoolStatsModel stats(season, week);
        const std::string what = std::string(GetParam()) + " pool statistics, week " + std::to_string(week);
        ExpectSound(stats.tables(), what);
        const ReportTable table = stats.table();
        ASSERT_EQ(table.rows.size(), static_cast<std::size_t>(week)) << what;
        EXPECT_EQ(*table.rows.back()[table.column("week")].number, week) << what;
        EXPECT_EQ(stats.averagesTable().rows.size(), 1U) << what;
    }
}

TEST_P(StatisticsTables, MemberStatisticsRowsMatchTheirColumns)
{
    for (const char* sort : {"Wins", "WinPct", "Confidence"}) {
        const PlayerStatsModel stats(season, sort, 3);
        for (int player = 0; player < season.NumPlayers(); ++player) {
            const std::string what = std::string(GetParam()) + " " + sort + " member " + std::to_string(player);
            ExpectSound(stats.tables(player), what);
            EXPECT_EQ(stats.table(player).rows.size(), 3U) << what;
            EXPECT_EQ(stats.table(player).members, std::vector<int>(3, player)) << what;
        }
    }
    // Ann wins all three weeks: her percentage column holds 100.
    const ReportTable ann = PlayerStatsModel(season, "WinPct", 3).table(0);
    EXPECT_EQ(*ann.rows[2][ann.column("total_pct")].number, 100.0);
}

TEST_P(StatisticsTables, PoolRoomRowsMatchTheirColumns)
{
    for (const int week : {1, 3, 18}) {
        const PoolRoomTables tables = BuildPoolRoomTables(season, week, 1, week);
        const std::string what = std::string(GetParam()) + " pool room, week " + std::to_string(week);
        ExpectSound(tables.all(), what);
        // Two rows a week, the first and the last, each with its week.
        ASSERT_EQ(tables.bestAndWorst.rows.size(), 2U * static_cast<std::size_t>(week)) << what;
        const std::size_t weekColumn = tables.bestAndWorst.column("week");
        EXPECT_EQ(*tables.bestAndWorst.rows.back()[weekColumn].number, week) << what;
        EXPECT_EQ(tables.bestAndWorst.rows.back()[tables.bestAndWorst.column("place")].text, "Last") << what;
        for (const ReportTable* top : {&tables.hottest, &tables.bestRecord, &tables.bestTiebreak})
            EXPECT_EQ(top->rows.size(), 1U) << what << ", " << top->key;
    }
}

// The lists' lines are the tables' rows with a separator after each week;
// the row of a week nobody played stands for no member.
TEST(ReportTables, PoolRoomLinesComeFromItsTables)
{
    test::TempFolder dir;
    Season season;
    LoadSample(dir, "[Options]\r\nTBMethod=MonGame\r\n", season);
    const PoolRoomTables tables = BuildPoolRoomTables(season, 4, 1, 3);
    const PoolRoomReport report = BuildPoolRoomReport(tables);
    ASSERT_EQ(report.firstAndLast.size(), 12U);
    EXPECT_EQ(report.firstAndLast[0].substr(0, 9), "Week  1: ");
    EXPECT_EQ(report.firstAndLast[2], std::string(50, '-'));
    EXPECT_EQ(report.firstAndLast[9], "Week  4: No Selections Made  0   0  0    0.0   0");
    EXPECT_EQ(tables.bestAndWorst.members.back(), -1);
    EXPECT_EQ(report.hottest, TextLine(tables.hottest, 0));
    // Those who never played the game of the week average 0 and come first.
    EXPECT_EQ(report.bestTiebreak.find("Weeks Played:  0"), 22U);
    EXPECT_EQ(tables.bestTiebreak.rows[0][tables.bestTiebreak.column("weeks_played")].number, 0.0);
}

}  // namespace
}  // namespace tailgate
