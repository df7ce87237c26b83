/*
 * Tests the picksheet reports. It checks the plain-text sheets of each kind, the comment split
 * over two lines, week one's top-ten tables, and printouts drawn to a recording surface whose
 * items, rules and pages are then inspected. Every test starts from SheetSeason and SheetSetup.
 * The setup runs its comment through SplitComment before any builder sees it. Printouts go through
 * PrintPicksheets with an owner list from SheetOwners. Printed positions are checked on the rule
 * that one character is ten times the font size wide.
 */
#include "model/reports/picksheets.h"

#include "model/entry/entry_rules.h"
#include "model/season/settings_keys.h"
#include "support/RecordingSurface.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace tailgate {
namespace {

// Builds a season with seven team slots, the first left blank, and three week-1 games. The games
// in slots 0 and 1 carry spreads, and the game in slot 14 is printed under the Game of the Week
// heading.
Season SheetSeason()
{
    Season season;
    // Both tables are indexed by team number, so slot 0 stays empty and real teams are numbered
    // from 1.
    const char* names[] = {"", "Air Force", "Akron", "Alabama", "Army", "Navy", "Ohio State"};
    const char* abbrs[] = {"", "Af", "Ak", "Ala", "Arm", "Nav", "Osu"};
    for (std::size_t team = 0; team < 7; ++team) {
        season.TeamNames[team] = names[team];
        season.TeamAbbrs[team] = abbrs[team];
    }
    // Games[0] is week 1, the week that SheetSetup asks for.
    auto& week = season.Games[0];
    week[0].AwayTeam = 1;  // Air Force at Akron, Air Force receives 7: Akron favoured
    week[0].HomeTeam = 2;
    // An away spread of 7 means the away side receives the points, so the home side is the
    // favourite. The expected sheet reads "AKRON 7.0 Air Force", with the home team in capitals.
    week[0].AwaySpread = 7;
    week[1].AwayTeam = 3;  // Alabama at Army, Army receives 3.5: Alabama favoured
    week[1].HomeTeam = 4;
    // Army at home receives 3.5, so the away side Alabama is the favourite: "Alabama 3.5 ARMY".
    week[1].HomeSpread = 3.5f;
    // With no spread on either side the sheet prints 0.0, keeps the away team in the favourite
    // column and the home team in capitals.
    week[14].AwayTeam = 5;  // no spread
    week[14].HomeTeam = 6;
    return season;
}

PicksheetSetup SheetSetup(PicksheetKind kind, bool favUnd, const char* comment = "Due Friday")
{
    PicksheetSetup setup;
    setup.kind = kind;
    setup.week = 1;
    setup.favUnd = favUnd;
    // The second argument is true only for the compact kind. The split test shows that it shortens
    // the first line of a comment with no blank from 35 characters to 32.
    setup.comment = SplitComment(comment, kind == PicksheetKind::Compact);
    return setup;
}

TEST(Picksheets, StandardTextBothGroupings)
{
    const Season season = SheetSeason();
    // The whole sheet is compared exactly. It has a 48-underscore rule, home teams in capitals,
    // and the game of the week under its own heading. The total-points line, the CAPS note and the
    // comment come last.
    EXPECT_EQ(BuildPicksheetText(season, SheetSetup(PicksheetKind::Standard, true)),
              "\r\n Player Name ___________________________\r\n\r\n"
              "                      Pool Schedule\r\n                           Week  1\r\n\r\n"
              "  Pks.     Favorite         Pts     Underdog\r\n"
                  + std::string(48, '_')
                  + "\r\n"
                    " ________  AKRON            7.0     Air Force\r\n"
                    " ________  Alabama          3.5     ARMY\r\n"
                    "\r\n                     Game of the Week\r\n\r\n"
                    " ________  Navy             0.0     OHIO STATE\r\n"
                    "\r\n\r\n               Total Points: _______\r\n"
                    "\r\n               Home teams are in CAPS\r\n"
                    "\r\nDue Friday");
    Season margin = season;
    // This option renames the tiebreak caption from "Total Points" to "Winning Margin".
    margin.Options.MondayPts = "WinningMargin";
    margin.Games[0][14] = GameRec{};  // no game of the week: no heading
    const std::string text = BuildPicksheetText(margin, SheetSetup(PicksheetKind::Standard, false));
    // Away/home grouping changes the heading, widens the pick blank from 8 to 9 underscores and
    // prints no team in capitals.
    EXPECT_NE(text.find("  Pks.      Away Team           Home Team\r\n"), std::string::npos);
    EXPECT_NE(text.find(" _________  Air Force           Akron\r\n"), std::string::npos);
    EXPECT_EQ(text.find("Game of the Week"), std::string::npos);
    EXPECT_NE(text.find("\r\n\r\n               Winning Margin: _______\r\nDue Friday"), std::string::npos);
    // Without capitals the CAPS note is left off, so the comment follows the margin line directly.
    EXPECT_EQ(text.find("CAPS"), std::string::npos);
    // SecondaryTB "None" removes the tiebreak line altogether.
    margin.Options.SecondaryTB = "None";
    EXPECT_EQ(BuildPicksheetText(margin, SheetSetup(PicksheetKind::Standard, false)).find("Margin"), std::string::npos);
}

TEST(Picksheets, CommentsSplitAtABlankFromTheMiddleOn)
{
    // 65 characters still fit on one line, so no split happens.
    const std::string sixtyFive(65, 'x');
    EXPECT_FALSE(SplitComment(sixtyFive, false).split);
    // 66 characters must split. The only blank sits at index 35, past the middle (66 / 2 = 33), so
    // the first line ends with that blank.
    std::string sixtySix = std::string(35, 'a') + " " + std::string(30, 'b');
    const CommentLines lines = SplitComment(sixtySix, false);
    ASSERT_TRUE(lines.split);
    EXPECT_EQ(lines.first, std::string(35, 'a') + " ");  // the first blank at or after position 33
    EXPECT_EQ(lines.second, std::string(30, 'b'));
    // With no blank anywhere, 70 characters split evenly into 35 and 35.
    const CommentLines noBlank = SplitComment(std::string(70, 'z'), false);
    EXPECT_EQ(noBlank.first.size(), 35u);
    EXPECT_EQ(noBlank.second.size(), 35u);
    // The compact flag caps the first line at 32 characters, leaving 38 for the second.
    EXPECT_EQ(SplitComment(std::string(70, 'z'), true).first.size(), 32u);
    // 60 characters need no split even in the compact layout.
    EXPECT_FALSE(SplitComment(std::string(60, 'z'), true).split);
}

TEST(Picksheets, TearoffTextAndItsStrip)
{
    Season season = SheetSeason();
    season.Options.SecondaryTB = "None";  // the strip carries the tiebreak all the same
    const std::string text = BuildPicksheetText(season, SheetSetup(PicksheetKind::Tearoff, true));
    // The tearoff sheet indents the player-name line by six blanks, and its pick blanks are five
    // underscores.
    EXPECT_NE(text.find("\r\n      Player Name ___________________________\r\n"), std::string::npos);
    EXPECT_NE(text.find("_____  AKRON            7.0     Air Force\r\n"), std::string::npos);
    EXPECT_NE(text.find("\r\n                Game of the Week\r\n"), std::string::npos);
    // The strip after the dashed rule holds the comment, then one abbreviated line of all three
    // games and the total-points line. Each game shows favourite, spread and underdog, with the
    // home abbreviation in capitals ("AK", "ARM", "OSU").
    const std::string strip = "\r\n" + std::string(48, '-')
        + "\r\n\r\nDue Friday\r\n\r\n"
          " AK  7.0 Af      Ala  3.5 ARM     Nav  0.0 OSU\r\n\r\n"
          "Mon. Total Points: _______  Home teams are in CAPS";
    // The strip must be the exact end of the text.
    EXPECT_EQ(text.substr(text.size() - strip.size()), strip);

    const std::string homeAway = BuildPicksheetText(season, SheetSetup(PicksheetKind::Tearoff, false));
    // In away/home mode each game reads "away vs. home" with the abbreviations as stored,
    // uncapitalised.
    EXPECT_NE(homeAway.find(" Af vs. Ak      Ala vs. Arm     Nav vs. Osu\r\n\r\nMon. Total Points: _______"),
              std::string::npos);
    // A season with no games leaves the games line empty, so the comment is followed by four line
    // breaks before the points line.
    Season empty;
    const std::string none = BuildPicksheetText(empty, SheetSetup(PicksheetKind::Tearoff, false));
    const std::string ending = "Due Friday\r\n\r\n\r\n\r\nMon. Total Points: _______";
    EXPECT_EQ(none.substr(none.size() - ending.size()), ending);
}

TEST(Picksheets, TopTenShowsWeekOnesOwnResultsInWeekOne)
{
    Season season = SheetSeason();
    // Akron, the home side, wins 24 to 3, so Larry's pick of team 2 below is a win.
    SetGameScores(season.Games[0][0], 3, 24);
    // Confidence sorting makes the Pts. columns show confidence points. Larry's 3 on his one win
    // gives the 3.0 in the expected row.
    season.Options.PoolSort = "Confidence";
    for (const char* name : {"Moe", "Larry"}) {
        PlayerRec player;
        player.Name = name;
        season.Players.push_back(player);
    }
    season.Players[1].Picks[0][0] = 2;  // Larry picked Akron: a win
    season.Players[1].Conf[0][0] = 3;
    season.Players[1].Tiebreak[0] = 5;
    // Week 1 is asked for, and the tables already hold week 1's own result. Two players give two
    // shown rows, and Larry leads both the week and the season.
    const TopTenTables tables = ComputeTopTen(season, 1);
    EXPECT_EQ(tables.shown, 2);
    EXPECT_EQ(tables.week[0].player, 1);
    EXPECT_EQ(tables.week[0].wins, 1);
    EXPECT_EQ(tables.season[0].rank, 1);
    EXPECT_EQ(tables.season[1].rank, 2);
    PicksheetSetup setup = SheetSetup(PicksheetKind::TopTen, true);
    setup.topTen = &tables;
    const std::string text = BuildPicksheetText(season, setup);
    EXPECT_NE(text.find("\r\n                  Game of the Week\r\n"), std::string::npos);  // away favourite
    EXPECT_NE(text.find("               Mon. Total Points: _______\r\n"), std::string::npos);
    // The row shows Larry 1-0-0 with his tiebreak guess 5 and 3.0 points on the week side, and the
    // same record and points on the season side.
    EXPECT_NE(text.find("\r\n\r\n   Last Weeks Top 2" + std::string(34, ' ')
                        + "Season Standings\r\n\r\n"
                          "Name"
                        + std::string(15, ' ') + "W  L  T  TB   Pts.    Name" + std::string(15, ' ')
                        + "W    L   T    Pts.\r\n\r\n"
                          "Larry              1  0  0   5    3.0    Larry               1    0   0     3.0\r\n"),
              std::string::npos)
        << text;
}

TEST(Picksheets, CompactPairsTheSheetsAndOwnersFillTheLines)
{
    Season season = SheetSeason();
    for (const char* name : {"Moe", "Larry", "Curly"}) {
        PlayerRec player;
        player.Name = name;
        season.Players.push_back(player);
    }
    // Asks for three sheets for three players. Each name is padded so the owner text is 35
    // characters long.
    const auto owners = SheetOwners(season, 3, true, true);
    EXPECT_EQ(owners[0], "Player Sheet For Moe               ");
    // A fourth sheet has no player, so its owner line ends in a blank to write on: 17 underscores
    // with these flags and 22 with the next.
    EXPECT_EQ(SheetOwners(season, 4, true, false)[3], "Player Sheet For " + std::string(17, '_'));
    EXPECT_EQ(SheetOwners(season, 1, false, true)[0], "Player Sheet For " + std::string(22, '_'));

    test::RecordingSurface surface;
    // The compact kind pairs sheets left and right. Three sheets fill page 1 and only the left
    // half of page 2.
    PrintPicksheets(surface, season, SheetSetup(PicksheetKind::Compact, true), owners);
    // Three sheets: two pages, the second with its right half empty.
    int ownersOnPageTwo = 0;
    // Counts the owner texts on page 2. Exactly one shows that the right half of that page stays
    // empty.
    for (const auto& item : surface.items)
        ownersOnPageTwo += item.page == 2 && item.text.starts_with("Player Sheet For") ? 1 : 0;
    EXPECT_EQ(ownersOnPageTwo, 1);
    // Two pages are printed, yet the count is 3. The recorded count includes a page opened after
    // the last sheet, as the stats printout test also shows.
    EXPECT_EQ(surface.pages, 3);
    EXPECT_TRUE(surface.ended);
}

TEST(Picksheets, StandardPrintoutPutsTheSpreadOnTheCentre)
{
    const Season season = SheetSeason();
    test::RecordingSurface surface;
    PrintPicksheets(surface, season, SheetSetup(PicksheetKind::Standard, true), SheetOwners(season, 2, false, false));
    // A character is font size × 10 wide, the rule the comment test also uses. So "3.5" starting
    // one character left of the centre puts its decimal point on the centre line.
    const double c = surface.pageWidth() / 2;
    bool found = false;
    for (const auto& item : surface.items) {
        if (item.text == "3.5") {
            EXPECT_DOUBLE_EQ(item.x, c - item.font.size * 10);  // one whole digit before the point
            found = true;
        }
    }
    EXPECT_TRUE(found);
    // Two owners give two standard sheets. The footer credit is the last item, on page 2.
    EXPECT_EQ(surface.items.back().text, "Printed by Tailgate");
    EXPECT_EQ(surface.items.back().page, 2);
}

TEST(Picksheets, LineBreaksAndControlsInTheCommentBecomeOneBlank)
{
    // CRLF, LF, CR, tab and the Unicode line and paragraph separators each become one blank. A
    // doubled CRLF therefore becomes two blanks, and accented and euro characters pass through
    // unchanged.
    const std::pair<const char*, const char*> cases[] = {
        {"Due\r\nFriday", "Due Friday"},      {"Due\nFriday", "Due Friday"},
        {"Due\rFriday", "Due Friday"},        {"Due\tFriday", "Due Friday"},
        {"Due\u2029Friday", "Due Friday"},    {"Due\u2028Friday", "Due Friday"},
        {"Due\r\n\r\nFriday", "Due  Friday"}, {"Caf\u00e9 \u20ac5", "Caf\u00e9 \u20ac5"},
    };
    for (const auto& [typed, kept] : cases)
        EXPECT_EQ(LineBreaksToBlanks(typed), kept) << typed;
}

// The comment items of a printout: every text that is part of the comment.
std::vector<test::RecordingSurface::Item> CommentItems(const test::RecordingSurface& surface,
                                                       const std::string& comment)
{
    std::vector<test::RecordingSurface::Item> found;
    for (const auto& item : surface.items) {
        // Keeps texts longer than 8 characters whose content, with trailing blanks cut, occurs
        // inside the comment. The length floor stops short sheet texts that might occur in the
        // comment by chance from being counted as part of it.
        if (item.text.size() > 8
            && comment.find(item.text.substr(0, item.text.find_last_not_of(' ') + 1)) != std::string::npos)
            found.push_back(item);
    }
    return found;
}

TEST(Picksheets, TheLongestCommentStaysInsideItsPartOfThePage)
{
    std::string comment;
    // Repeats a sentence until it reaches the comment limit, then cuts it to exactly that length,
    // the longest comment that can be set.
    while (comment.size() < keys::CommentLength)
        comment += "Picks are due Friday at noon in room 12. ";
    comment.resize(keys::CommentLength);
    const Season season = SheetSeason();
    for (const PicksheetKind kind :
         {PicksheetKind::Standard, PicksheetKind::TopTen, PicksheetKind::Tearoff, PicksheetKind::Compact}) {
        test::RecordingSurface surface;
        const bool compact = kind == PicksheetKind::Compact;
        PrintPicksheets(surface, season, SheetSetup(kind, true, comment.c_str()),
                        SheetOwners(season, compact ? 2 : 1, false, compact));
        const double w = surface.pageWidth();
        // The test treats w / 2 + 180 as the border between the left and right compact sheets.
        const double divider = w / 2 + 180;
        const auto items = CommentItems(surface, comment);
        ASSERT_FALSE(items.empty());
        std::string printed;
        for (const auto& item : items) {
            // The right edge of the text is its start plus one font size × 10 per character.
            const double end = item.x + static_cast<double>(item.text.size()) * item.font.size * 10;
            // In the compact kind, items starting past the divider belong to the right-hand sheet.
            const bool rightSheet = compact && item.x > divider;
            EXPECT_GE(item.x, rightSheet ? divider : 0) << static_cast<int>(kind) << item.text;
            // Left-sheet text must end by the divider, and any other text by the page edge.
            EXPECT_LE(end, compact && !rightSheet ? divider : w) << static_cast<int>(kind) << item.text;
            // The font may not shrink below 10 to make the comment fit.
            EXPECT_GE(item.font.size, 10);
            // Only the left sheet's pieces are joined, since the right-hand compact sheet repeats
            // the same comment.
            if (!rightSheet)
                printed += item.text.back() == ' ' ? item.text : item.text + " ";
        }
        // The joined pieces must start with the whole comment, so no character was dropped or
        // moved by the split.
        EXPECT_EQ(printed.substr(0, comment.size()), comment) << static_cast<int>(kind);
    }
}

TEST(Picksheets, RulesAreDrawnInPrinterDotsAndTheFooterFollowsItsRule)
{
    const Season season = SheetSeason();
    test::RecordingSurface surface;
    PrintPicksheets(surface, season, SheetSetup(PicksheetKind::Standard, true), SheetOwners(season, 1, false, false));
    // A standard sheet draws two rules, and the first one drawn is the footer rule.
    ASSERT_EQ(surface.lines.size(), 2u);
    // At 1440 units per inch, 720 puts the footer rule half an inch above the bottom of the page.
    const double footerRule = surface.pageHeight() - 720;
    EXPECT_DOUBLE_EQ(surface.lines[0].y1, footerRule);
    for (const auto& line : surface.lines)
        EXPECT_DOUBLE_EQ(line.penWidth, 3 * 1440.0 / 600);  // 3 dots of a 600-dpi printer
    const auto banner = std::find_if(surface.items.begin(), surface.items.end(),
                                     [](const auto& item) { return item.text == "Tailgate Office Pool Manager"; });
    ASSERT_NE(banner, surface.items.end());
    EXPECT_DOUBLE_EQ(banner->y, footerRule + 50);  // right under the rule, no empty line between

    test::RecordingSurface compact;
    PrintPicksheets(compact, season, SheetSetup(PicksheetKind::Compact, true), SheetOwners(season, 2, false, true));
    ASSERT_EQ(compact.lines.size(), 1u);  // the line between the two sheets
    // The rule between the compact sheets is 4 printer dots wide rather than 3.
    EXPECT_DOUBLE_EQ(compact.lines[0].penWidth, 4 * 1440.0 / 600);
}

}  // namespace
}  // namespace tailgate
