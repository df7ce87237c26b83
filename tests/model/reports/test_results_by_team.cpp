/*
 * Tests the weekly results report. ResultLineFor turns one game into a left and a right text, and
 * BuildResultsText lays out a week as CRLF text. ResultsFileText adds a final line break, and
 * PrintResults draws columns on a recording surface. TwoWeeks names six teams, including one with
 * parentheses and one with non-ASCII letters. Game builds a scored game with both spreads.
 */
#include "model/reports/results_by_team.h"

#include "support/RecordingSurface.h"

#include <gtest/gtest.h>

namespace tailgate {
namespace {

Season TwoWeeks()
{
    Season season;
    season.TeamNames[1] = "Alabama";
    season.TeamNames[2] = "Auburn";
    season.TeamNames[3] = "Army";
    season.TeamNames[4] = "Navy";
    season.TeamNames[5] = "Miami(Ohio)";
    // Non-ASCII letters check that capitalising works beyond ASCII and leaves ß as it is.
    season.TeamNames[6] = "Göttingen ßtate";
    return season;
}

// WinScore and LoseScore come from max and min, so a tie such as 10-10 sets both to 10.
GameRec Game(std::uint8_t away, std::uint8_t home, std::uint8_t awayScore, std::uint8_t homeScore, float awaySpread,
             float homeSpread)
{
    GameRec game;
    game.AwayTeam = away;
    game.HomeTeam = home;
    game.AwaySpread = awaySpread;
    game.HomeSpread = homeSpread;
    game.AwayScore = awayScore;
    game.HomeScore = homeScore;
    game.WinScore = std::max(awayScore, homeScore);
    game.LoseScore = std::min(awayScore, homeScore);
    return game;
}

TEST(ResultsByTeam, LinesPutTheWinnerLeftAndTheSpreadBesideWhoGotIt)
{
    const Season season = TwoWeeks();
    struct Case {
        GameRec game;
        const char* left;
        const char* right;
    } const cases[] = {
        {Game(1, 2, 17, 24, 3.5f, 0), "AUBURN", "Alabama +3.5"},  // home won giving 3.5
        {Game(1, 2, 24, 17, 0, 7), "Alabama", "AUBURN +7"},       // away won, home got 7
        {Game(3, 4, 10, 10, 2, 0), "+2 Army", "NAVY"},            // a tie lists the away team first
        {Game(3, 4, 0, 0, 0, 0), "Army", "NAVY"},                 // unplayed
        {Game(1, 2, 3, 30, 0, 6.5f), "+6.5 AUBURN", "Alabama"},   // home won receiving points
    };
    for (const Case& c : cases) {
        const auto line = ResultLineFor(c.game, season.TeamNames);
        ASSERT_TRUE(line);
        EXPECT_EQ(line->left, c.left);
        EXPECT_EQ(line->right, c.right);
    }
    // A game with away team 0 has no teams, so no line is made.
    EXPECT_FALSE(ResultLineFor(Game(0, 2, 0, 0, 0, 0), season.TeamNames));
    EXPECT_EQ(CapitalName("Göttingen ßtate"), "GÖTTINGEN ßTATE");  // ß has no single capital
}

TEST(ResultsByTeam, TheTextOfAWeek)
{
    Season season = TwoWeeks();
    // Games[4] is week 5. Slot 3 is unplayed and slot 14 is the game of the week.
    season.Games[4][0] = Game(1, 2, 17, 24, 3.5f, 0);
    season.Games[4][3] = Game(3, 4, 0, 0, 0, 0);
    season.Games[4][14] = Game(5, 6, 21, 7, 0, 0);
    // Names are right-aligned against the scores, winner's score first. The unplayed game shows 0
    // 0 with the away team left, and the game of the week gets its own heading.
    EXPECT_EQ(BuildResultsText(season, 5),
              "                Results  Week 5\r\n\r\n"
              "              AUBURN 24  17  Alabama +3.5\r\n"
              "                Army  0   0  NAVY\r\n"
              "\r\n               Game of the Week\r\n\r\n"
              "         Miami(Ohio) 21   7  GÖTTINGEN ßTATE\r\n"
              "\r\n\r\n              Home teams are in CAPS");
    // The file name carries the week number, and the file text is the report plus one closing
    // CRLF.
    EXPECT_EQ(ResultsFileName(5), "Week5.txt");
    EXPECT_EQ(ResultsFileText(season, 5), BuildResultsText(season, 5) + "\r\n");
    // A long text runs on past its column.
    season.Games[4][0].HomeTeam = 6;
    season.Games[4][0].HomeSpread = 10.5f;
    season.Games[4][0].AwaySpread = 0;
    // "+10.5 GÖTTINGEN ßTATE" is wider than the left column, so it starts at the beginning of the
    // line instead of being padded.
    EXPECT_NE(BuildResultsText(season, 5).find("\r\n+10.5 GÖTTINGEN ßTATE 24  17  Alabama\r\n"), std::string::npos);
}

TEST(ResultsByTeam, PrintoutColumnsAndTheGameOfTheWeek)
{
    Season season = TwoWeeks();
    season.Games[0][0] = Game(1, 2, 17, 24, 3.5f, 0);
    season.Games[0][14] = Game(3, 4, 0, 0, 0, 0);
    test::RecordingSurface surface;
    PrintResults(surface, season, 1, 2);
    const double w = surface.pageWidth();
    const auto find = [&surface](const std::string& text) {
        for (const auto& item : surface.items) {
            if (item.text == text)
                return item;
        }
        ADD_FAILURE() << "not printed: " << text;
        return surface.items.front();
    };
    EXPECT_EQ(find("Team Results:  Week 1").font.weight, 600);
    EXPECT_DOUBLE_EQ(find("AUBURN").x, w / 16);
    // The score "24" is two characters at font size 20, so adding 2 × 20 × 10 to its start gives
    // the right edge at w / 2.2.
    EXPECT_DOUBLE_EQ(find("24").x + 2 * 20 * 10, w / 2.2);  // ends at W / 2.2
    const auto plus = find("+3.5");
    // The spread is printed as its own item in a smaller 12-point font, separate from the team
    // name.
    EXPECT_EQ(plus.font.size, 12);
    EXPECT_DOUBLE_EQ(find("Alabama").x, w / 1.7);
    EXPECT_TRUE(find("Game of the Week").font.underline);
    EXPECT_DOUBLE_EQ(find("Army").x, w / 16);  // unplayed: the away team on the left
    EXPECT_EQ(surface.items.back().text, "Home teams are in CAPS");
    EXPECT_EQ(surface.items.back().page, 2);
    EXPECT_TRUE(surface.ended);
}

}  // namespace
}  // namespace tailgate
