/*
 * Tests per-player season statistics and the graph data built from StatsSeason. PlayerStatsModel
 * is built from a season, a sort name and a week. It gives the header, rows, averages, week
 * entries, report and clipboard texts, and it can step a week back or forward. PrintPlayerStats
 * prints chosen players. The graph tests check pool and player records, the plotted series and
 * totals for each method, where each line ends, grading against the spread and bitmap file names.
 */
#include "model/scoring/player_graph.h"
#include "model/scoring/player_stats.h"

#include "model/entry/entry_rules.h"
#include "support/RecordingSurface.h"

#include <gtest/gtest.h>

namespace tailgate {
namespace {

void Schedule(GameRec& game, int away, int home)
{
    game.AwayTeam = static_cast<std::uint8_t>(away);
    game.HomeTeam = static_cast<std::uint8_t>(home);
}

// Confidence runs 1, 2, 3 in the order the picks are listed.
void Picks(PlayerRec& player, int week, std::initializer_list<std::pair<int, int>> slotsAndTeams, int tiebreak)
{
    std::uint8_t confidence = 1;
    for (const auto& [slot, team] : slotsAndTeams) {
        player.Picks[week][slot] = static_cast<std::uint8_t>(team);
        player.Conf[week][slot] = confidence++;
    }
    player.Tiebreak[week] = static_cast<std::uint8_t>(tiebreak);
}

// Weeks 1 and 2 are scored alike: home 2 beats 1 (20-10), away 3 beats 4
// (30-14), home 6 wins the game of the week 21-17 (38 points). Week 3 is
// scheduled, not scored.
// Ann: week 1 3-0 (6 points, guess 40), week 2 1-1 (2 points, guess 38),
//      week 3 one pick still pending.
// Bob: week 1 0-1 (guess 0), then nothing.
// Cy:  week 2 only, 3-0 (6 points, guess 30).
Season StatsSeason()
{
    Season season;
    for (int week = 0; week < 3; ++week) {
        Schedule(season.Games[week][0], 1, 2);
        Schedule(season.Games[week][1], 3, 4);
        Schedule(season.Games[week][GameOfTheWeek], 5, 6);
    }
    for (int week = 0; week < 2; ++week) {
        SetGameScores(season.Games[week][0], 10, 20);
        SetGameScores(season.Games[week][1], 30, 14);
        SetGameScores(season.Games[week][GameOfTheWeek], 17, 21);
    }
    for (const char* name : {"Ann", "Bob", "Cy"}) {
        PlayerRec player;
        // Names are padded with blanks to NameLength, the stored width.
        player.Name = std::string(name).append(NameLength - std::string(name).size(), ' ');
        season.Players.push_back(player);
    }
    Picks(season.Players[0], 0, {{GameOfTheWeek, 6}, {1, 3}, {0, 2}}, 40);  // confidence 1, 2, 3
    Picks(season.Players[0], 1, {{0, 1}, {1, 3}}, 38);
    Picks(season.Players[0], 2, {{0, 2}}, 0);
    Picks(season.Players[1], 0, {{0, 1}}, 0);
    Picks(season.Players[2], 1, {{0, 2}, {1, 3}, {GameOfTheWeek, 6}}, 30);
    // Week 3 is scheduled, but statistics are checked up to week 2.
    season.CurrentWeek = 2;
    return season;
}

TEST(PlayerStats, RowsRanksAndAverages)
{
    const Season season = StatsSeason();
    const PlayerStatsModel stats(season, "Wins", 2);
    EXPECT_EQ(stats.header(), "Week  W  L  T   Pct.  T/B   TW   TL  TT    Pct.   WRank  SRank");
    EXPECT_EQ(stats.rankedBy(), " Wins ");
    // Week 1: 3-0 with tiebreak 2 (|40 − 38|). Week 2: 1-1 with an exact guess of 38. The running
    // totals 4-1 give 80.0.
    const std::vector<std::string> ann = {
        " 1)   3  0  0  100.0   2     3    0   0   100.0    1      1",
        " 2)   1  1  0   50.0   0     4    1   0    80.0    2      1",
    };
    EXPECT_EQ(stats.rows(0), ann);
    const auto figures = stats.averages(0);
    EXPECT_EQ(figures.wins, "2.00");
    EXPECT_EQ(figures.losses, "0.50");
    EXPECT_EQ(figures.points, "4.00");
    EXPECT_EQ(figures.tiebreak, "1.00");  // |40-38| and |38-38| over two weeks
    // Week ranks 1 and 2 average to 1.50, and season ranks of 1 both times average to 1.00.
    EXPECT_EQ(figures.weekRank, "1.50");
    EXPECT_EQ(figures.seasonRank, "1.00");
    EXPECT_EQ(figures.pct, "80.00");

    // Bob sat out week 2 and is ranked there by his zeros: the average week
    // rank counts it, the average wins do not.
    EXPECT_EQ(stats.entry(1, 1).weekRank, 3);
    // Bob's week ranks are 2 and 3, which average to 2.50.
    EXPECT_EQ(stats.averages(1).weekRank, "2.50");
    // Only week 1 is counted for the tiebreak: a guess of 0 against 38 points gives 38.
    EXPECT_EQ(stats.averages(1).tiebreak, "38.00");
    EXPECT_EQ(stats.averages(1).wins, "0.00");
    // Cy's week 1: nobody's zeros beat Bob's, so both share second place.
    EXPECT_EQ(stats.entry(2, 0).weekRank, 2);
    EXPECT_EQ(stats.entry(2, 1).weekRank, 1);
    // Cy guessed 30 against 38, so the week's tiebreak total is 8.
    EXPECT_EQ(stats.entry(2, 1).tiebreakTotal, 8);
}

TEST(PlayerStats, TheSortInForceDecidesTheRanks)
{
    const Season season = StatsSeason();
    // After week 2: Ann 4-1 (8 points), Cy 3-0 (6 points), Bob 0-1.
    const struct {
        const char* sort;
        int annSeasonRank;
        int cySeasonRank;
        const char* rankedBy;
    } cases[] = {{"Wins", 1, 2, " Wins "}, {"WinPct", 2, 1, " Win Pct. "}, {"Confidence", 1, 2, " Con. Pts "}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.sort);
        const PlayerStatsModel stats(season, c.sort, 2);
        EXPECT_EQ(stats.entry(0, 1).seasonRank, c.annSeasonRank);
        EXPECT_EQ(stats.entry(2, 1).seasonRank, c.cySeasonRank);
        EXPECT_EQ(stats.rankedBy(), c.rankedBy);
    }
    const PlayerStatsModel confidence(season, "Confidence", 2);
    EXPECT_EQ(confidence.header(), "Week  W  L  T   Pts.  T/B   TW   TL   TT   TPts.  WRank  SRank");
    // Under confidence sorting the week shows 2.0 points and the running total 8.0 (6 + 2).
    EXPECT_EQ(confidence.rows(0)[1], " 2)   1  1  0    2.0   0     4    1   0      8.0    2      1");
}

TEST(PlayerStats, WithoutTheMondayTiebreakerTheColumnSaysNA)
{
    Season season = StatsSeason();
    season.Options.SecondaryTB = "None";
    const PlayerStatsModel stats(season, "Wins", 1);
    // With no Monday tiebreak the T/B cell and its average read N/A.
    EXPECT_EQ(stats.rows(0)[0], " 1)   3  0  0  100.0  N/A    3    0   0   100.0    1      1");
    EXPECT_EQ(stats.averages(0).tiebreak, " N/A");
}

TEST(PlayerStats, SteppingDownAndUpAgainEqualsOpening)
{
    const Season season = StatsSeason();
    const PlayerStatsModel atThree(season, "WinPct", 3);
    PlayerStatsModel spun(season, "WinPct", 3);
    EXPECT_TRUE(spun.previousWeek());
    EXPECT_TRUE(spun.previousWeek());
    // Week 1 is the lowest, so a third step back fails and the week stays at 1.
    EXPECT_FALSE(spun.previousWeek());
    EXPECT_EQ(spun.week(), 1);
    const PlayerStatsModel atOne(season, "WinPct", 1);
    // Two steps forward return to week 3. The rows, text and totals must match a model opened at
    // week 3.
    EXPECT_TRUE(spun.nextWeek());
    EXPECT_TRUE(spun.nextWeek());
    for (int player = 0; player < 3; ++player) {
        EXPECT_EQ(spun.rows(player), atThree.rows(player));
        EXPECT_EQ(spun.textFile(player), atThree.textFile(player));
        EXPECT_EQ(spun.totals(player).weeksPlayed, atThree.totals(player).weeksPlayed);
    }
    PlayerStatsModel top(season, "Wins", NumWeeks);
    // A model opened at the last week cannot step forward.
    EXPECT_FALSE(top.nextWeek());
}

TEST(PlayerStats, ReportTextClipboardAndPrintout)
{
    Season season = StatsSeason();
    season.Players[0].Name = "  Ann Lee         ";
    const PlayerStatsModel stats(season, "Confidence", 2);
    const std::string text = stats.textFile(0);
    const std::string title = std::string(18, ' ') + "Season Statistics for Ann Lee";
    // The title uses the name with its blanks trimmed, indented 18 places. The header follows,
    // then a rule of 61 dashes.
    EXPECT_TRUE(text.starts_with("\r\n" + title + "\r\n\r\n" + stats.header() + "\r\n " + std::string(61, '-')));
    EXPECT_NE(text.find("\r\n " + std::string(59, '-') + "\r\n\r\nAvg Wins: 2.00" + std::string(26, ' ')
                        + "Avg Losses: 0.50\r\n"),
              std::string::npos);
    EXPECT_NE(text.find("Winning Pct: 80.00" + std::string(22, ' ') + "Avg Tiebreaker Pts: 1.00\r\n"),
              std::string::npos);
    EXPECT_TRUE(text.ends_with("Avg Season Rank: 1.00\r\nAvg Confidence Points: 4.00\r\n"));
    const std::string clipboard = stats.clipboardText(0);
    // The clipboard text is the file text without its leading and trailing CRLF.
    EXPECT_EQ(clipboard, text.substr(2, text.size() - 4));

    test::RecordingSurface surface;
    PrintPlayerStats(surface, stats, {0, 2});
    EXPECT_TRUE(surface.ended);
    ASSERT_EQ(surface.pages, 3);  // two pages, then the page the last newPage opened
    const auto& heading = surface.items.front();
    EXPECT_EQ(heading.text, "Ann Lee's Season Statistics");
    EXPECT_TRUE(heading.font.underline);
    EXPECT_EQ(heading.font.size, 16);
    bool printedCaptions = false;
    for (const auto& item : surface.items) {
        if (item.page == 1 && item.text.starts_with("Avg. Wins: 2.00"))
            printedCaptions = true;
        // On page 2 the only Arial text is Cy's heading, so each chosen player starts on a page of
        // their own.
        if (item.page == 2 && item.font.name == "Arial") {
            EXPECT_EQ(item.text, "Cy's Season Statistics");
        }
    }
    EXPECT_TRUE(printedCaptions);
}

TEST(PlayerGraph, PoolTotalsAndTheTextBoxes)
{
    const Season season = StatsSeason();
    const PoolGraphRecord pool = GetTotalPoolRegRecord(season);
    // Week 1 pool: Ann's 3 wins and Bob's 1 loss, by 2 players.
    EXPECT_EQ(pool.weeks[0].wins, 3);
    EXPECT_EQ(pool.weeks[0].losses, 1);
    EXPECT_EQ(pool.played[0], 2);
    EXPECT_EQ(pool.played[2], 1);  // Ann's pending pick counts as playing
    EXPECT_EQ(pool.played[3], 0);

    const PlayerGraphRecord ann = GetPlayerGraphRecord(season, 0, GradingMode::StraightUp);
    EXPECT_EQ(ann.gradedWeeks, 2);  // week 3 has no graded pick
    const GraphPlot wins = PlotGraph(GraphMethod::Wins, ann, pool);
    EXPECT_EQ(wins.axisMaximum, 15);
    EXPECT_EQ(wins.axisTicks, 15);
    // Week 1's pool value is 3 wins over 2 players, which is 1.5.
    EXPECT_DOUBLE_EQ(wins.pool[0], 1.5);
    EXPECT_DOUBLE_EQ(wins.pool[3], 0);  // nobody played week 4
    EXPECT_EQ(wins.playerTotal, "4.00");
    EXPECT_EQ(wins.playerAverage, "2.00");  // over the two graded weeks, not 24
    // The pool adds 1.5 for week 1, 2.0 for week 2 ((1 + 3) / 2) and 0 for week 3, giving 3.50.
    EXPECT_EQ(wins.poolTotal, "3.50");
    EXPECT_EQ(wins.poolAverage, "1.17");  // 3.5 over the three weeks somebody played

    const GraphPlot points = PlotGraph(GraphMethod::ConfidencePoints, ann, pool);
    EXPECT_EQ(points.axisMaximum, 120);
    EXPECT_EQ(points.axisTicks, 12);
    // Ann's week 1 wins carry confidence 1 + 2 + 3 = 6.
    EXPECT_DOUBLE_EQ(points.player[0], 6);
    EXPECT_DOUBLE_EQ(points.pool[1], 4);  // (2 + 6) / 2

    const GraphPlot pct = PlotGraph(GraphMethod::WinPct, ann, pool);
    EXPECT_EQ(pct.axisMaximum, 100);
    EXPECT_EQ(pct.axisTicks, 10);
    // The pool won 3 of 4 games in week 1, which is 75 percent.
    EXPECT_DOUBLE_EQ(pct.pool[0], 75);
    EXPECT_EQ(pct.playerAverage, "80.00");
    EXPECT_EQ(pct.poolAverage, "77.78");  // 7 wins, 2 losses
    // Percentages have no totals, only averages.
    EXPECT_TRUE(pct.playerTotal.empty());
    EXPECT_TRUE(pct.poolTotal.empty());
}

TEST(PlayerGraph, LinesEndAtTheLastWeekPlayed)
{
    const Season season = StatsSeason();
    const PoolGraphRecord pool = GetTotalPoolRegRecord(season);
    const struct {
        int player;
        int playerWeeks;
    } cases[] = {
        {0, 2},  // Ann: week 3's pick is not graded yet
        {1, 1},  // Bob: week 1 only
        {2, 2},  // Cy: week 2 only; week 1 stays on the line as 0
    };
    for (const auto& c : cases) {
        const PlayerGraphRecord record = GetPlayerGraphRecord(season, c.player, GradingMode::StraightUp);
        for (const GraphMethod method : {GraphMethod::Wins, GraphMethod::ConfidencePoints, GraphMethod::WinPct}) {
            const GraphPlot plot = PlotGraph(method, record, pool);
            EXPECT_EQ(plot.playerLineWeeks, c.playerWeeks) << "player " << c.player;
            EXPECT_EQ(plot.poolLineWeeks, 3) << "player " << c.player;  // somebody picked in week 3
        }
    }

    // A single player with no picks leaves both lines with zero weeks.
    Season empty = StatsSeason();
    empty.Players.resize(1);
    empty.Players[0] = PlayerRec{};
    const GraphPlot nothing = PlotGraph(GraphMethod::Wins, GetPlayerGraphRecord(empty, 0, GradingMode::StraightUp),
                                        GetTotalPoolRegRecord(empty));
    EXPECT_EQ(nothing.playerLineWeeks, 0);
    EXPECT_EQ(nothing.poolLineWeeks, 0);
}

TEST(PlayerGraph, AgainstTheSpreadAndBitmapNames)
{
    Season season = StatsSeason();
    season.Games[0][0].HomeSpread = -15;  // 20 - 15 < 10: the away side covers
    // Grades every week against the spread before the spread records are read.
    ComputeSpreadResults(season.Games, NumWeeks - 1);
    const PoolGraphRecord pool = GetTotalPoolPsRecord(season);
    EXPECT_EQ(pool.weeks[0].wins, 3);  // Ann loses game 1, Bob wins it
    EXPECT_EQ(pool.weeks[0].losses, 1);
    EXPECT_EQ(GetPlayerGraphRecord(season, 1, GradingMode::AgainstSpread).weeks[0].wins, 1);

    const struct {
        const char* name;
        const char* file;
    } names[] = {{"  Ann Lee         ", "Ann Lee.bmp"},
                 {"a/b\\c:d*e?\"<>|   ", "a_b_c_d_e_____.bmp"},
                 {"..hidden         ", "_.hidden.bmp"},
                 {"                  ", "Player.bmp"},
                 {"Zo\xc3\xab              ", "Zo\xc3\xab.bmp"}};
    for (const auto& n : names) {
        PlayerRec player;
        player.Name = n.name;
        EXPECT_EQ(GraphBitmapName(player), n.file);
    }
}

}  // namespace
}  // namespace tailgate
