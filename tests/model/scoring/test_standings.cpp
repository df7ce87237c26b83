/*
 * Checks the standings and pool-statistics models and their printing on a small hand-built season.
 * SetGame and Member fill in games and roster entries, and SmallSeason lays out three scored weeks
 * with four members whose records differ. Each test builds its own StandingsModel or
 * PoolStatsModel, changes its view, sort, range or week, and compares the listed players, row
 * texts, headings and file text. The printing tests hand a RecordingSurface to the print functions
 * and check positions, fonts, page breaks, copies and what happens when the surface fails.
 */
#include "model/scoring/pool_stats.h"
#include "model/scoring/results_print.h"
#include "model/scoring/standings.h"
#include "support/RecordingSurface.h"

#include <gtest/gtest.h>

namespace tailgate {
namespace {

// Derives the winner, the loser and the two result scores from the scores alone; a tie sets Winner
// and Loser to 0.
void SetGame(GameRec& game, int away, int home, int awayScore, int homeScore)
{
    game.AwayTeam = static_cast<std::uint8_t>(away);
    game.HomeTeam = static_cast<std::uint8_t>(home);
    game.AwayScore = static_cast<std::uint8_t>(awayScore);
    game.HomeScore = static_cast<std::uint8_t>(homeScore);
    game.Winner = static_cast<std::uint8_t>(awayScore > homeScore ? away : homeScore > awayScore ? home : 0);
    game.Loser = static_cast<std::uint8_t>(awayScore > homeScore ? home : homeScore > awayScore ? away : 0);
    game.WinScore = static_cast<std::uint8_t>(std::max(awayScore, homeScore));
    game.LoseScore = static_cast<std::uint8_t>(std::min(awayScore, homeScore));
}

PlayerRec Member(const char* name)
{
    PlayerRec player;
    // Pads each name with spaces to 18 characters so the expected row texts line up.
    player.Name = std::string(name) + std::string(18 - std::string(name).size(), ' ');
    return player;
}

// Three scored weeks: in each, the home team wins game 1, the away team
// game 2, and the game of the week ends 21-17 for the home team.
// Ann picks every winner, Bob every loser, Cy plays week 1 only (winners),
// Dee never plays.
Season SmallSeason()
{
    Season season;
    season.CurrentWeek = 3;
    for (int week = 0; week < 3; ++week) {
        SetGame(season.Games[week][0], 1, 2, 10, 20);
        SetGame(season.Games[week][1], 3, 4, 30, 14);
        SetGame(season.Games[week][GameOfTheWeek], 7, 8, 17, 21);
    }
    season.Players = {Member("Ann"), Member("Bob"), Member("Cy"), Member("Dee")};
    for (int week = 0; week < 3; ++week) {
        // Ann's 2 and 3 win games 1 and 2 and her 8 wins the game of the week, giving 3 wins a
        // week. Bob's 1 and 4 lose both games, and he picks nothing for the game of the week.
        season.Players[0].Picks[week] = {2, 3};
        season.Players[0].Picks[week][GameOfTheWeek] = 8;
        // The game of the week totals 17 + 21 = 38, so Ann's 40 is 2 away and Bob's 30 is 8 away.
        season.Players[0].Tiebreak[week] = 40;
        season.Players[1].Picks[week] = {1, 4};
        season.Players[1].Tiebreak[week] = 30;
    }
    season.Players[2].Picks[0] = {2, 3};
    return season;
}

std::vector<int> Players(const StandingsModel& standings)
{
    return standings.listedPlayers();
}

TEST(Standings, OpensOnTheEndWeekWithRanks)
{
    Season season = SmallSeason();
    StandingsModel standings(season);
    // The model opens on week 3, the end week, and lists only that week's players. Two members
    // played week 3, and three, counting Cy, played somewhere in weeks 1 to 3.
    EXPECT_EQ(Players(standings), (std::vector<int>{0, 1}));  // only who played week 3
    EXPECT_EQ(standings.playedWeekCount(), 2);
    EXPECT_EQ(standings.playedRangeCount(), 3);
    const auto rows = standings.listTexts();
    // The end-week columns come first (Ann 3-0 with a difference of 2), then the range totals
    // (9-0) and the season rank.
    EXPECT_EQ(rows[0], "Ann                  3  0  0   100.0   2     9    0   0   100.0     1");
    EXPECT_EQ(rows[1], "Bob                  0  2  0     0.0   8     0    6   0     0.0     3");
    EXPECT_EQ(standings.header(), " Zudavovirors        W  L  T    Pct.  T/B   TW   TL  TT    Pct.   SRank");

    standings.chooseView(StandingsView::Season);
    // Over the whole season, Cy's 2-0 from week 1 places him between Ann's 9-0 and Bob's 0-6.
    EXPECT_EQ(Players(standings), (std::vector<int>{0, 2, 1}));
    EXPECT_EQ(standings.listTexts()[1], "  2 Cy                     2    0   0    100.0    0  0  0     0.0   0");
    standings.setShowAll(true);
    // Bob and Dee share rank 3; Dee, who made no guess, has the smaller
    // end-week tiebreak difference.
    EXPECT_EQ(Players(standings), (std::vector<int>{0, 2, 3, 1}));
}

TEST(Standings, EqualTotalsShareARank)
{
    Season season = SmallSeason();
    for (int week = 0; week < 3; ++week) {
        season.Players[2].Picks[week] = {2, 3};
        season.Players[2].Picks[week][GameOfTheWeek] = 8;
    }
    StandingsModel standings(season);
    standings.chooseView(StandingsView::Season);
    // Ann and Cy both have 9 wins: the same rank, ordered by the tiebreak.
    ASSERT_EQ(standings.rows()[0].totalWins, 9);
    ASSERT_EQ(standings.rows()[1].totalWins, 9);
    EXPECT_EQ(standings.rows()[0].rank, 1);
    EXPECT_EQ(standings.rows()[1].rank, 1);
    EXPECT_EQ(standings.rows()[0].player, 0);  // Ann guessed closer in the end week
    EXPECT_EQ(standings.rows()[2].rank, 3);
}

TEST(Standings, NamesKeepPlayerOrderWithTheSortsRanks)
{
    Season season = SmallSeason();
    StandingsModel standings(season);
    standings.setShowAll(true);
    // Sort 4 lists rows in roster order, but each row keeps the rank the standings order gave it.
    // Bob's row, listed second, still shows rank 3.
    standings.chooseSort(4);
    EXPECT_TRUE(standings.byNames());
    EXPECT_EQ(Players(standings), (std::vector<int>{0, 1, 2, 3}));
    EXPECT_EQ(standings.rows()[1].rank, 3);
    standings.chooseView(StandingsView::Season);
    EXPECT_EQ(Players(standings), (std::vector<int>{0, 1, 2, 3}));
}

TEST(Standings, NoSecondTiebreakerShowsNotApplicable)
{
    Season season = SmallSeason();
    season.Options.SecondaryTB = "None";
    StandingsModel standings(season);
    // With no second tiebreaker, its column shows N/A instead of a number; in the season view N/A
    // ends the row.
    EXPECT_NE(standings.listTexts()[0].find("  N/A"), std::string::npos);
    standings.chooseView(StandingsView::Season);
    EXPECT_TRUE(standings.listTexts()[0].ends_with("  N/A"));
}

TEST(Standings, StartAfterEndLeavesTheRangeEmpty)
{
    Season season = SmallSeason();
    // End week 2 and start week 3 make an empty range. Range totals are zero and nobody counts as
    // having played it, while the end-week columns still hold Ann's 3 wins.
    season.CurrentWeek = 2;
    StandingsModel standings(season);
    standings.setStartWeek(3);
    standings.setShowAll(true);
    for (const StandingsRow& row : standings.rows()) {
        EXPECT_EQ(row.totalWins + row.totalLosses + row.totalTies, 0);
        EXPECT_FALSE(row.playedRange);
    }
    EXPECT_EQ(standings.rows()[0].weekWins, 3);
    EXPECT_EQ(standings.headingLines()[0], "Player Standings:   Week 3 To 2");
}

TEST(Standings, TextFileHasHeadingsHeaderAndRows)
{
    Season season = SmallSeason();
    season.Options.PointSpreads = "Yes";
    season.Options.PoolSort = "Confidence";
    StandingsModel standings(season);
    standings.chooseView(StandingsView::Season);
    const std::string text = standings.textFile();
    EXPECT_TRUE(text.starts_with("Season Standings   Week 1 To Week 3\r\nTiebreaker: Total Points\r\n"
                                 "Standings Determined By: Confidence Pts.\r\nPoint Spreads: In Use\r\n\r\n"
                                 "Pos  Zudavovirors         TW   TL   TT   TPts.    W  L  T    Pts.  T/B\r\n\r\n"));
    EXPECT_TRUE(text.ends_with("\r\n"));
    EXPECT_EQ(standings.textFileName(), "PStnd3.txt");
    // The clipboard text leaves out the blank line that follows the header in the file.
    EXPECT_EQ(standings.clipboardText().find("T/B\r\n\r\n"), std::string::npos);
}

TEST(PoolStats, SpinningDownAndUpAgainEqualsOpening)
{
    Season season = SmallSeason();
    for (int week = 3; week < 5; ++week) {
        // Weeks 4 and 5 each get a game won 3-0 by the away team; Ann picks that team and Bob
        // picks the other.
        SetGame(season.Games[week][0], 1, 2, 3, 0);
        season.Players[0].Picks[week][0] = 1;
        season.Players[1].Picks[week][0] = 2;
    }
    const PoolStatsModel atFive(season, 5);
    PoolStatsModel spun(season, 5);
    // Stepping back to week 4 leaves four rows, one per week. Stepping forward again must rebuild
    // week 5 exactly as a model opened there.
    EXPECT_TRUE(spun.previousWeek());
    EXPECT_EQ(spun.rows().size(), 4u);
    EXPECT_TRUE(spun.nextWeek());
    EXPECT_EQ(spun.rows(), atFive.rows());
    EXPECT_EQ(spun.textFile(), atFive.textFile());
}

TEST(PoolStats, RowsAndAverages)
{
    Season season = SmallSeason();
    const PoolStatsModel stats(season, 1);
    ASSERT_EQ(stats.rows().size(), 1u);
    // Week 1: Ann 3-0, Bob 0-2, Cy 2-0 -> 5 wins, 2 losses, 3 played.
    EXPECT_EQ(stats.rows()[0], " 1)     5     2   0     71.4        5      2   0    71.4       3");
    const auto averages = stats.averages();
    EXPECT_EQ(averages.wins, "1.67");
    EXPECT_EQ(averages.losses, "0.67");
    EXPECT_EQ(averages.pct, "71.43");
    EXPECT_EQ(averages.tiebreak, "16.00");  // |40-38|, |30-38| and |0-38| over 3
    // The file version opens with a CRLF before its title. The clipboard version has no leading
    // CRLF, different title spacing and no trailing CRLF.
    EXPECT_TRUE(stats.textFile().starts_with("\r\n" + std::string(20, ' ') + "Pool Statistics for Week 1\r\n\r\n"));
    EXPECT_TRUE(stats.clipboardText().starts_with(std::string(21, ' ') + "Pool DovuVid for Week 1\r\n\r\n"));
    EXPECT_FALSE(stats.clipboardText().ends_with("\r\n"));
}

TEST(ResultsPrint, StandingsTitleIsCentredAndLongListsTurnThePage)
{
    Season season = SmallSeason();
    // Eighty more members who play week 3 make the list run past one page.
    for (int i = 0; i < 80; ++i) {
        season.Players.push_back(Member("Extra"));
        season.Players.back().Picks[2] = {2, 3};
    }
    StandingsModel standings(season);
    test::RecordingSurface surface;
    PrintStandings(surface, standings, 2);

    const auto& title = surface.items.front();
    EXPECT_EQ(title.text, "Player Standings:   Week 3");
    // The title is centred on half of 11520, shifted left by half its width at 240 units a
    // character.
    EXPECT_DOUBLE_EQ(title.x, 11520 / 2.0 - static_cast<double>(title.text.size()) * 24 * 10 / 2.0);
    EXPECT_TRUE(title.font.underline);
    EXPECT_EQ(title.font.weight, 600);
    // The option lines change only the size and the underline.
    EXPECT_EQ(surface.items[1].font.weight, 600);
    EXPECT_FALSE(surface.items[1].font.underline);
    EXPECT_EQ(surface.items[1].font.size, 16);
    EXPECT_TRUE(surface.ended);
    int headers = 0;
    int lastPage = 0;
    for (const auto& item : surface.items) {
        headers += item.text == standings.header() ? 1 : 0;
        // Every item must fall above 15120, so rows that would go lower start a new page with the
        // header again. That gives two pages a copy and two copies.
        EXPECT_LT(item.y, 15120) << item.text;
        lastPage = item.page;
    }
    EXPECT_EQ(headers, 4);  // two copies of two pages each
    EXPECT_EQ(lastPage, 4);
}

TEST(ResultsPrint, PrinterErrorStopsTheCopies)
{
    Season season = SmallSeason();
    StandingsModel standings(season);
    test::RecordingSurface surface;
    // The surface fails once the first row is drawn. Nothing is recorded after that row, so the
    // later copies are never started.
    surface.failAfter = standings.listTexts()[0];
    PrintStandings(surface, standings, 3);
    EXPECT_TRUE(surface.failed());
    EXPECT_EQ(surface.items.back().text, surface.failAfter);
}

TEST(ResultsPrint, DecimalPointsLineUp)
{
    test::RecordingSurface surface;
    surface.setFont({"Courier New", 12, 400, false, false});
    // Each number is placed so its decimal point falls at x 5000. At 120 units a character here,
    // one whole digit starts 120 to the left and three start 360 to the left.
    PrintDecimalAligned(surface, 5000, 7.25);
    PrintDecimalAligned(surface, 5000, 123.5);
    PrintDecimalAligned(surface, 5000, 50.05f);  // the single's own digits, not the double's 50.04999...
    ASSERT_EQ(surface.items.size(), 3u);
    EXPECT_EQ(surface.items[2].text, "50.1");
    EXPECT_EQ(surface.items[0].text, "7.3");
    EXPECT_DOUBLE_EQ(surface.items[0].x, 5000 - 120);  // one whole digit
    EXPECT_EQ(surface.items[1].text, "123.5");
    EXPECT_DOUBLE_EQ(surface.items[1].x, 5000 - 360);  // three whole digits
    // The six characters of Week 3 are 720 units wide, so PrintCentered starts them 360 to the
    // left of 5000.
    PrintCentered(surface, 5000, "Week 3");
    EXPECT_DOUBLE_EQ(surface.items[3].x, 5000 - 360);
}

TEST(ResultsPrint, PoolStatsPrintsOnePagePerCopy)
{
    Season season = SmallSeason();
    const PoolStatsModel stats(season, 3);
    test::RecordingSurface surface;
    PrintPoolStats(surface, stats, 2);
    // The printed title has a colon before the week number, unlike the clipboard title.
    EXPECT_EQ(surface.items.front().text, "Pool DovuVid for Week: 3");
    EXPECT_EQ(surface.pages, 3);  // two pages, then the page break of the last copy
    EXPECT_TRUE(surface.ended);
}

}  // namespace
}  // namespace tailgate
