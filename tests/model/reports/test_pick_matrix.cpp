/*
 * Tests PickMatrix, a grid with one column per game slot showing each member's picks for a week.
 * The tests cover its three header lines (favourite, points and underdog, or away and home without
 * spreads) and the member lines. They also cover grading picks for colouring, the text file,
 * clipboard text and print paging, plus MatrixPoints on its own. MatrixSeason fills three slots of
 * week 3 (Games[2]) and adds three members, one of whom has no picks.
 */
#include "model/reports/pick_matrix.h"

#include "model/entry/entry_rules.h"
#include "model/text/text_codec.h"
#include "support/RecordingSurface.h"

#include <gtest/gtest.h>

#include <limits>

namespace tailgate {
namespace {

Season MatrixSeason(const char* pointSpreads)
{
    Season season;
    season.Options.PointSpreads = pointSpreads;
    for (int team = 1; team <= 6; ++team)
        season.TeamAbbrs[static_cast<std::size_t>(team)] = std::string("Tm") + static_cast<char>('0' + team);
    auto& week = season.Games[2];
    week[0].AwayTeam = 1;
    week[0].HomeTeam = 2;
    week[0].AwaySpread = 3.5f;  // the away team receives 3.5: the home team is favoured
    week[1].AwayTeam = 3;
    week[1].HomeTeam = 4;
    week[1].HomeSpread = 7;  // the home team receives 7
    week[14].AwayTeam = 5;
    week[14].HomeTeam = 6;  // no spread: pick'em
    SetGameScores(week[0], 10, 21);
    PlayerRec moe;
    moe.Name = "Moe";
    moe.Picks[2][0] = 2;
    moe.Picks[2][1] = 3;
    moe.Conf[2][0] = 15;
    moe.Tiebreak[2] = 41;
    PlayerRec idle;
    idle.Name = "Idle";
    PlayerRec larry;
    larry.Name = "Larry";
    larry.Picks[2][14] = 5;
    season.Players = {moe, idle, larry};
    return season;
}

TEST(PickMatrix, HeaderShowsHalfPointsAndPickEm)
{
    const Season season = MatrixSeason("Yes");
    const PickMatrix matrix(season, 3, true, false);
    const std::string blanks(4 * 12, ' ');
    // Capitals mark the home team on whichever line it lands. The favourites here are TM2 (the
    // home side), Tm3 (the away side, since the home team receives 7) and TM6, a pick'em listed as
    // home.
    EXPECT_EQ(matrix.favouriteLine(), "  FAVORITE         TM2 Tm3" + blanks + " TM6");
    // Slots 2 to 13 are empty, giving 12 blank columns of 4 characters. The half point is written
    // as a UTF-8 ½.
    EXPECT_EQ(matrix.pointsLine(), "      PTS.          3\xC2\xBD   7" + blanks + "  Pk");
    EXPECT_EQ(matrix.underdogLine(), "  UNDERDOG         Tm1 TM4" + blanks + " Tm5");
    EXPECT_EQ(matrix.screenHomeLabel(), matrix.underdogLine() + "  TB");
    // 18 label characters plus 15 columns of 4 make 78, counted in characters because ½ takes two
    // bytes.
    EXPECT_EQ(Utf8Length(matrix.pointsLine()), 18u + 60u);

    const PickMatrix straight(MatrixSeason("No"), 3, true, false);
    // Without spreads the header has only AWAY and HOME lines, and the away label is empty.
    EXPECT_EQ(straight.screenAwayLabel(), "");
    EXPECT_EQ(straight.screenPointsLabel(), "      AWAY         Tm1 Tm3" + blanks + " Tm5");
    EXPECT_EQ(straight.screenHomeLabel(), "      HOME         TM2 TM4" + blanks + " TM6  TB");
    // The text file writes the away line, two blanks, the home line as built.
    const std::string text = straight.textFile();
    // Unlike the screen's home label, the text file's home line keeps abbreviations as stored.
    EXPECT_NE(text.find("\r\n\r\n      AWAY         Tm1 Tm3" + blanks + " Tm5\r\n  \r\n      HOME         Tm2 Tm4"
                        + blanks + " Tm6  TB\r\n"),
              std::string::npos);
}

TEST(PickMatrix, LinesOfPlayersAndOfEveryone)
{
    const Season season = MatrixSeason("Yes");
    const PickMatrix active(season, 3, false, true);
    // Moe and Larry have picks; Idle is left out.
    EXPECT_EQ(active.playedCount(), 2);
    ASSERT_EQ(active.lines().size(), 6u);  // two members, three lines each
    EXPECT_EQ(active.lines()[0].text, std::string(18, ' ') + "  15" + std::string(56, ' '));
    // Moe's picks sit under their columns, with his tiebreak, 41, at the end.
    EXPECT_EQ(active.lines()[1].text, "Moe                Tm2 Tm3" + std::string(52, ' ') + "  41");
    EXPECT_EQ(active.lines()[4].player, 2);  // Larry, the roster's third member
    // 83 dashes separate one member's block from the next.
    EXPECT_EQ(active.lines()[2].text, std::string(83, '-'));
    EXPECT_EQ(PickMatrix(season, 3, true, false).lines().size(), 6u);

    // Graded for colouring: the home team won by 11 giving 3.5, so Moe's pick
    // of it won against the spread; an unplayed game has no result yet.
    const auto outcomes = active.outcomes(0);
    EXPECT_EQ(outcomes[0], PickOutcome::Win);
    EXPECT_EQ(outcomes[1], PickOutcome::Pending);
}

TEST(PickMatrix, TextFileClipboardAndPrintout)
{
    const Season season = MatrixSeason("Yes");
    const PickMatrix matrix(season, 3, false, false);
    EXPECT_EQ(matrix.textFileName(), "Picks3.txt");
    const std::string separator(83, '-');
    // The text file is a centred title, the three header lines with TB added to the last, then
    // member lines each followed by a separator.
    EXPECT_EQ(matrix.textFile(),
              "                        Player Selections For Week 3\r\n\r\n" + matrix.favouriteLine() + "\r\n"
                  + matrix.pointsLine() + "\r\n" + matrix.underdogLine() + "  TB\r\n" + separator + "\r\n"
                  + matrix.lines()[0].text + "\r\n" + separator + "\r\n" + matrix.lines()[2].text + "\r\n");
    const PickMatrix confidence(season, 3, false, true);
    const std::string clip = confidence.clipboardText();
    // On the clipboard, each member's points line and picks line are followed by a blank line.
    EXPECT_NE(clip.find(confidence.lines()[0].text + "\r\n" + confidence.lines()[1].text + "\r\n\r\n"),
              std::string::npos);

    test::RecordingSurface surface;
    matrix.print(surface, 2);
    EXPECT_EQ(surface.items.front().text, "Player Selections:  Week 3");
    // Numbering starts from the page passed in, so one page of output is page 2.
    EXPECT_EQ(surface.items.back().text, matrix.lines()[2].text);
    EXPECT_EQ(surface.items.back().page, 2);
}

TEST(PickMatrix, PrintoutTurnsThePageTheWayEachViewDoes)
{
    Season season = MatrixSeason("Yes");
    // 200 copies of Moe force several pages.
    for (int i = 0; i < 200; ++i)
        season.Players.push_back(season.Players[0]);
    for (const bool confidence : {false, true}) {
        test::RecordingSurface surface;
        const PickMatrix matrix(season, 3, false, confidence);
        matrix.print(surface, 1);
        int pageLines = 0;
        int headers = 0;
        for (const auto& item : surface.items) {
            pageLines += item.text == "Page" ? 1 : 0;
            headers += item.text == matrix.favouriteLine() ? 1 : 0;
            // No item may be printed below the page's bottom edge.
            EXPECT_LE(item.y, surface.pageHeight()) << item.text;
        }
        EXPECT_GT(surface.pages, 2);
        if (confidence) {
            EXPECT_EQ(pageLines, 0);
            EXPECT_EQ(headers, surface.pages - 1);  // the header again on every page
        } else {
            EXPECT_EQ(pageLines, surface.pages - 2);  // "Page" on every page after the first
            EXPECT_EQ(headers, 1);
        }
    }
}

TEST(PickMatrix, PointsText)
{
    EXPECT_EQ(MatrixPoints(3.5f, true), "3\xC2\xBD");
    EXPECT_EQ(MatrixPoints(10, true), "10");
    // A zero spread reads "Pk" when spreads are on, and nothing when they are off.
    EXPECT_EQ(MatrixPoints(0, true), "Pk");
    EXPECT_EQ(MatrixPoints(0, false), "");
    EXPECT_EQ(MatrixPoints(0.5f, true), "0\xC2\xBD");
    // Bytes of a damaged file: no overflow, just the number as it is.
    EXPECT_EQ(MatrixPoints(3e20f, true), "3e+20");
    EXPECT_EQ(MatrixPoints(std::numeric_limits<float>::infinity(), true), "inf");
}

}  // namespace
}  // namespace tailgate
