/*
 * Tests BuildMarquee, which orders the players for one week and writes each a one-line message,
 * and MarqueeText, which joins the messages with CRLF. MarqueeSeason gives week 1 two games won by
 * the home teams and a scoreless game of the week. It has three players: one with no picks, one
 * who goes 1-1 guessing 9, and one who goes 2-0 guessing 40.
 */
#include "model/scoring/marquee.h"

#include "model/entry/entry_rules.h"

#include <gtest/gtest.h>

namespace tailgate {
namespace {

Season MarqueeSeason()
{
    Season season;
    for (int slot = 0; slot < 2; ++slot) {
        GameRec& game = season.Games[0][slot];
        game.AwayTeam = static_cast<std::uint8_t>(2 * slot + 1);
        game.HomeTeam = static_cast<std::uint8_t>(2 * slot + 2);
        SetGameScores(game, 10, 20);  // the home teams win
    }
    // A 0-0 game of the week makes the tiebreak target 0, so a guess of 9 is closer than 40.
    SetGameScores(season.Games[0][GameOfTheWeek], 0, 0);
    const auto member = [](const char* name, std::uint8_t first, std::uint8_t second, std::uint8_t tiebreak) {
        PlayerRec player;
        player.Name = name;
        player.Picks[0][0] = first;
        player.Picks[0][1] = second;
        player.Tiebreak[0] = tiebreak;
        return player;
    };
    // Half picks team 3, the losing away side, in game 2. Both picks both home winners. Idle's
    // name carries blanks that the message trims.
    season.Players = {member("  Idle  ", 0, 0, 0), member("Half", 2, 3, 9), member("Both", 2, 4, 40)};
    return season;
}

TEST(Marquee, RunningOrderAndMessages)
{
    Season season = MarqueeSeason();
    season.Options.PoolSort = "Wins";
    season.Options.TBMethod = "Wins";  // orders without the guesses
    const MarqueeWeek marquee = BuildMarquee(season, 1);
    // Two games are counted as played, the two graded picks.
    EXPECT_EQ(marquee.played, 2);
    EXPECT_EQ(marquee.order, (std::vector<int>{2, 1, 0}));
    EXPECT_EQ(marquee.messages[0], "Both  Won 2  Lost 0  Tied 0  Pct 100.0  Tb 40 ");  // the guess still shown
    EXPECT_EQ(marquee.messages[1], "Half  Won 1  Lost 1  Tied 0  Pct 50.0  Tb 9 ");
    // A player with no picks gets this fixed message instead of a record.
    EXPECT_EQ(marquee.messages[2], "Idle   No Selections Made    ");
    // Messages appear in running order, each ending in CRLF.
    EXPECT_EQ(MarqueeText(marquee).substr(0, marquee.messages[0].size() + 2), marquee.messages[0] + "\r\n");

    season.Options.PoolSort = "Confidence";
    season.Options.SecondaryTB = "None";
    // Only Half has confidence, 3 on the winning pick, so Half leads with 3.0 confidence points.
    // With SecondaryTB "None" the message carries no Tb field.
    season.Players[1].Conf[0][0] = 3;
    const MarqueeWeek points = BuildMarquee(season, 1);
    EXPECT_EQ(points.messages[0], "Half  Won 1  Lost 1  Tied 0  CPts 3.0   ");
}

TEST(Marquee, TheGameOfTheWeekGuessOrdersUnderMonGame)
{
    Season season = MarqueeSeason();
    season.Players[1].Picks[0][1] = 4;  // both members now 2-0
    season.Options.PoolSort = "Wins";
    const MarqueeWeek marquee = BuildMarquee(season, 1);
    EXPECT_EQ(marquee.order.front(), 1);  // guess 9 is closer to 0 than 40
}

}  // namespace
}  // namespace tailgate
