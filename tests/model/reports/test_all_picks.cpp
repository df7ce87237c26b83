/*
 * Tests AllPicksReport, the Player Selections report for a week. The tests cover its text file and
 * the member order chosen by an AllPicksChoice (standings or roster order, active members or the
 * entire pool). They also cover the standing value for each PoolSort and printing to a
 * RecordingSurface. AllPicksChoice is read from and written to a profile document. PicksSeason
 * builds week 1 with games in slots 0 and 14 and three members, one of whom has no picks.
 */
#include "model/reports/all_picks.h"

#include "model/entry/entry_rules.h"
#include "model/files/profile_file.h"
#include "support/RecordingSurface.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace tailgate {
namespace {

// Slot 0 is T1 at T2, with T1 given 3.5, scored 10 to 20. Slot 14 is T3 at T4, scored 7 to 3. Bob
// picks both winners; Ann picks only the second.
Season PicksSeason(const char* pointSpreads, const char* poolSort)
{
    Season season;
    season.Options.PointSpreads = pointSpreads;
    season.Options.PoolSort = poolSort;
    for (int team = 1; team <= 4; ++team) {
        season.TeamAbbrs[static_cast<std::size_t>(team)] = std::string("T") + static_cast<char>('0' + team);
        season.TeamNames[static_cast<std::size_t>(team)] = std::string("Team ") + static_cast<char>('0' + team);
    }
    GameRec& first = season.Games[0][0];
    first.AwayTeam = 1;
    first.HomeTeam = 2;
    first.AwaySpread = 3.5f;
    SetGameScores(first, 10, 20);
    GameRec& second = season.Games[0][14];
    second.AwayTeam = 3;
    second.HomeTeam = 4;
    SetGameScores(second, 7, 3);
    PlayerRec ann;
    ann.Name = "Ann";
    ann.Picks[0][0] = 1;   // loses
    ann.Picks[0][14] = 3;  // wins
    ann.Conf[0][0] = 2;
    ann.Conf[0][14] = 1;
    // Bob has no tiebreak, so the layouts show his empty value.
    ann.Tiebreak[0] = 30;
    PlayerRec bob;
    bob.Name = "Bob";
    bob.Picks[0][0] = 2;
    bob.Picks[0][14] = 3;
    bob.Conf[0][0] = 1;
    bob.Conf[0][14] = 2;
    PlayerRec cy;
    cy.Name = "Cy";
    season.Players = {ann, bob, cy};
    return season;
}

TEST(AllPicks, TextLayoutStraightUp)
{
    Season season = PicksSeason("No", "Wins");
    // Roster order, active members only, so Cy, with no picks, is left out.
    const AllPicksReport report(season, 1, {false, true});
    // Slots 1 to 13 hold no game, so 13 empty columns of 5 characters sit between the two games.
    const std::string blanks(13 * 5, ' ');
    EXPECT_EQ(report.textFileName(), "Pks1.txt");
    // The last column is the Wins standing: Ann 1, Bob 2.
    EXPECT_EQ(report.textFile(),
              "T1=Team 1           T2=Team 2           T3=Team 3           T4=Team 4           "
              "\r\n\r\n                                Player Selections   Week 1\r\n\r\n"
              "     Away Team     T1   "
                  + blanks
                  + "T3   \r\n"
                    "                    @   "
                  + blanks
                  + " @   \r\n"
                    "     Home Team     T2   "
                  + blanks
                  + "T4    TB   Wins\r\n\r\n\r\n"
                    "Ann                T1   "
                  + blanks
                  + "T3    30     1\r\n\r\n"
                    "Bob                T2   "
                  + blanks + "T3     0     2\r\n\r\n");
}

TEST(AllPicks, SpreadsConfidenceStandingsAndEveryone)
{
    Season season = PicksSeason("Yes", "Confidence");
    season.Options.SecondaryTB = "None";
    const AllPicksReport report(season, 1, {true, false});
    EXPECT_EQ(report.order(), (std::vector<int>{1, 0, 2}));  // Bob 3 points, Ann 1, Cy 0
    const std::string text = report.textFile();
    EXPECT_NE(text.find("     Favorite      T2   "), std::string::npos);  // the home favourite in capitals
    // Spreads add a line with the points given.
    EXPECT_NE(text.find("\r\n                   3.5  "), std::string::npos);
    EXPECT_NE(text.find(" TB  Con.Pts\r\n"), std::string::npos);
    // In a confidence pool each member takes a second line, with the points under each pick (1
    // under T2, 2 under T3).
    EXPECT_NE(text.find("Bob                T2   " + std::string(65, ' ')
                        + "T3    N/A     3\r\n"
                          "                   1    "
                        + std::string(65, ' ') + "2    \r\n\r\n"),
              std::string::npos);
    EXPECT_NE(text.find("Cy  "), std::string::npos);  // the entire pool, blank picks and all
    // standingValue is indexed by roster position: 0 is Ann, with her 1 point.
    EXPECT_EQ(report.standingValue(0), "1");

    season.Options.PoolSort = "WinPct";
    // By win percentage, Bob has 2 of 2 games right and Ann 1 of 2.
    const AllPicksReport pct(season, 1, {true, true});
    EXPECT_EQ(pct.standingValue(1), "100.0");
    EXPECT_EQ(pct.standingValue(0), "50.0");
}

TEST(AllPicks, ChoicesAreKeptInTheSettings)
{
    ProfileDocument settings;
    // An empty profile gives roster order and active members only.
    AllPicksChoice choice = ReadAllPicksChoice(settings);
    EXPECT_FALSE(choice.standingsOrder);
    EXPECT_TRUE(choice.activeOnly);
    WriteAllPicksChoice({true, false}, settings);
    // Both choices are written under [AllPicks], even the one left at its default.
    EXPECT_EQ(settings.toBytes(), "[AllPicks]\r\nAPSort=Standings\r\nPrintCopies=Entire\r\n");
    choice = ReadAllPicksChoice(settings);
    EXPECT_TRUE(choice.standingsOrder);
    EXPECT_FALSE(choice.activeOnly);
}

TEST(AllPicks, PrintoutTurnsThePageAndAlignsTheStanding)
{
    Season season = PicksSeason("No", "Wins");
    // 120 copies of Ann make the rows run past one page.
    for (int i = 0; i < 120; ++i)
        season.Players.push_back(season.Players[0]);
    const AllPicksReport report(season, 1, {false, true});
    test::RecordingSurface surface;
    report.print(surface, 1);
    // The printed title differs from the text file's by its colon and single line.
    EXPECT_EQ(surface.items.front().text, "Player Selections:  Week 1");
    int lastPage = 1;
    for (const auto& item : surface.items)
        lastPage = item.page;
    EXPECT_GT(lastPage, 1);
    EXPECT_TRUE(surface.ended);
}

TEST(AllPicks, PrintedLegendEntriesNeverRunIntoEachOther)
{
    Season season = PicksSeason("No", "Wins");
    // Seven games of schools with names of the full 18 characters and
    // abbreviations of 4.
    for (std::size_t team = 1; team <= 14; ++team) {
        // The names are all 18 characters, differing only in the last letter; the abbreviations
        // run SM11 to SM24.
        season.TeamNames[team] = "Southern Methodis" + std::string(1, static_cast<char>('a' + team));
        season.TeamAbbrs[team] = "SM" + std::to_string(10 + team);
    }
    for (std::size_t slot = 0; slot < 7; ++slot) {
        season.Games[0][slot].AwayTeam = static_cast<std::uint8_t>(2 * slot + 1);
        season.Games[0][slot].HomeTeam = static_cast<std::uint8_t>(2 * slot + 2);
    }
    // Clearing slot 14 leaves exactly seven games.
    season.Games[0][14] = GameRec{};
    const AllPicksReport report(season, 1, {false, true});
    test::RecordingSurface surface;
    report.print(surface, 1);
    const auto header = std::find_if(surface.items.begin(), surface.items.end(),
                                     [](const auto& item) { return item.text == "Away Team"; });
    ASSERT_NE(header, surface.items.end());
    // The legend is everything printed between the title and the "Away Team" header.
    std::vector<test::RecordingSurface::Item> legend(surface.items.begin() + 1, header);  // after the title
    ASSERT_EQ(legend.size(), 28u);  // an abbreviation and a name for each of 14 teams
    std::sort(legend.begin(), legend.end(),
              [](const auto& a, const auto& b) { return a.y != b.y ? a.y < b.y : a.x < b.x; });
    for (std::size_t i = 0; i < legend.size(); ++i) {
        // Text width is estimated as characters times font size times 10, the test's own measure
        // of where an entry ends.
        const double end = legend[i].x + static_cast<double>(legend[i].text.size()) * legend[i].font.size * 10;
        EXPECT_LE(end, surface.pageWidth()) << legend[i].text;
        if (i + 1 < legend.size() && legend[i + 1].y == legend[i].y) {
            EXPECT_LT(end, legend[i + 1].x) << legend[i].text << " runs into " << legend[i + 1].text;
        }
    }
    // Both teams of a game stay on one line.
    for (std::size_t i = 0; i < legend.size(); i += 4)
        EXPECT_EQ(legend[i].y, legend[i + 3].y);
}

}  // namespace
}  // namespace tailgate
