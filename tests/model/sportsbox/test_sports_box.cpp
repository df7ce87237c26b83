/*
 * Tests the Sports Box. FillWeek hands the 100 boxes of a week to a player list in several modes,
 * and FindWinner reads the winning box from the last digits of a game's scores. BoxPlayerList
 * keeps the roster, and the file functions store roster and grid as 20-byte records, with digits
 * and game numbers in the settings file. Draws come from an injected RandomSource so results can
 * be checked, and the text and print tests record output on a surface.
 */
#include "model/files/pool_folder.h"
#include "model/files/profile_file.h"
#include "model/sportsbox/sports_box.h"
#include "model/sportsbox/sports_box_files.h"
#include "model/sportsbox/sports_box_print.h"

#include "support/RecordingSurface.h"
#include "support/test_files.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>

namespace tailgate {
namespace {

using test::ReadBytes;
using test::TempFolder;
using test::WriteBytes;

// Players are named Player 1 to Player n with IDs 1 to n, since ID 0 counts as an empty box.
BoxPlayerList ListOf(int players)
{
    BoxPlayerList list;
    for (int i = 1; i <= players; ++i)
        list.insert({"Player " + std::to_string(i), static_cast<std::int16_t>(i)});
    return list;
}

// Counts how many boxes each owner ID holds; the key 0 counts the empty boxes.
std::map<std::int16_t, int> BoxesPerId(const BoxWeek& week)
{
    std::map<std::int16_t, int> count;
    for (const BoxOwner& box : week.boxes)
        ++count[box.Id];
    return count;
}

// Draws that walk through [0, 1) so every branch of a shuffle is taken.
RandomSource Walking()
{
    // Held by a shared pointer so every copy of the returned function advances one shared
    // position.
    auto next = std::make_shared<double>(0.0);
    return [next] {
        *next = std::fmod(*next + 0.381966, 1.0);
        return *next;
    };
}

TEST(SportsBoxFill, EachModeHandsOutTheRightBoxes)
{
    struct Case {
        int players;
        FillMode mode;
        int eachPlayer;  // boxes every player gets
        int empty;       // boxes left empty
    } const cases[] = {
        {3, FillMode::EqualNumber, 33, 1},          {3, FillMode::EqualRandomRest, -1, 0},
        {100, FillMode::EqualNumber, 1, 0},         {1, FillMode::OnePerBox, 1, 99},
        {1, FillMode::OnePerBoxRandomRest, 100, 0}, {7, FillMode::TotallyRandom, -1, 0},
        {100, FillMode::OnePerBox, 1, 0},           {120, FillMode::OnePerBox, -1, 0},
    };
    // Worked against 100 boxes: 3 players get 33 each with 1 left empty, and one player alone in
    // OnePerBox leaves 99 empty. 120 players fill every box though some get none, and -1 skips the
    // per-player check where counts differ.
    for (const Case& c : cases) {
        BoxWeek week;
        ASSERT_TRUE(FillWeek(week, c.mode, ListOf(c.players), Walking()));
        const auto count = BoxesPerId(week);
        const int empty = count.count(0) ? count.at(0) : 0;
        EXPECT_EQ(empty, c.empty) << c.players << " players, mode " << static_cast<int>(c.mode);
        if (c.eachPlayer > 0) {
            for (int id = 1; id <= c.players; ++id)
                EXPECT_EQ(count.at(static_cast<std::int16_t>(id)), c.eachPlayer) << "player " << id;
        }
        EXPECT_EQ(week.top, "0123456789");  // box modes leave the digits
    }
}

TEST(SportsBoxFill, NoPlayerChangesNothingAndDigitsShuffle)
{
    BoxWeek week;
    week.boxes[5] = {"Moe", 1};
    const BoxWeek before = week;
    // With no players the box modes return false and leave the week as it was.
    EXPECT_FALSE(FillWeek(week, FillMode::OnePerBox, BoxPlayerList{}, Walking()));
    EXPECT_FALSE(FillWeek(week, FillMode::TotallyRandom, BoxPlayerList{}, Walking()));
    EXPECT_EQ(week, before);

    // RandomDigits needs no players: it only permutes the top and left digit strings, leaving the
    // boxes untouched.
    ASSERT_TRUE(FillWeek(week, FillMode::RandomDigits, BoxPlayerList{}, Walking()));
    for (const std::string& digits : {week.top, week.left}) {
        std::string sorted = digits;
        std::sort(sorted.begin(), sorted.end());
        EXPECT_EQ(sorted, "0123456789");
    }
    EXPECT_EQ(week.boxes, before.boxes);
    // Fixed draws of 0: each k swaps with position 1, so 1..10 becomes 2..10, 1.
    BoxWeek fixed;
    FillWeek(fixed, FillMode::RandomDigits, BoxPlayerList{}, [] { return 0.0; });
    EXPECT_EQ(fixed.top, "1234567890");
}

TEST(SportsBoxFill, TheBoxShuffleLeavesNoEntryInPlace)
{
    // Constant draws at the bottom, middle and top of [0, 1) must still move every box off its own
    // position.
    for (const double u : {0.0, 0.5, 0.999999}) {
        const auto p = ShuffledBoxes([u] { return u; });
        for (int k = 0; k < BoxesPerWeek; ++k)
            EXPECT_NE(p[static_cast<std::size_t>(k)], k) << "draw " << u;
    }
}

TEST(SportsBoxWinner, LastDigitsOfTheScoresPickTheBox)
{
    BoxWeek week;
    week.boxes[74] = {"Moe Howard        ", 7};
    GameRec game;
    game.AwayScore = 17;
    game.HomeScore = 24;
    // Away 17 and home 24 end in 7 and 4. With the default digits the away digit picks row 7 and
    // the home digit column 4, giving box 7*10+4 = 74, and the stored name comes back without
    // trailing blanks.
    const BoxWinner winner = FindWinner(week, game);
    EXPECT_EQ(winner.box, 74);
    EXPECT_EQ(winner.name, "Moe Howard");

    game.AwayScore = game.HomeScore = 0;
    EXPECT_EQ(FindWinner(week, game).box, -1);  // not played, though box 0 exists

    game.AwayScore = 10;
    game.HomeScore = 3;
    week.left = "5555555555";  // 0 found nowhere: row 0
    week.top = "3333333333";   // 3 last at column 9
    // Row 0 and column 9 give box 0*10+9 = 9.
    EXPECT_EQ(FindWinner(week, game).box, 9);
}

TEST(SportsBoxList, LinesSortAndTheClearEntryStaysFirst)
{
    BoxPlayerList list;
    std::int16_t counter = 30;
    // addTyped trims the name, then bumps the counter and gives the new value, so zed gets 31 and
    // the next name 32; a blank name is refused and uses no number.
    EXPECT_TRUE(list.addTyped("  zed  ", counter));
    EXPECT_TRUE(list.addTyped("Bartholomew Montgomery III", counter));
    EXPECT_FALSE(list.addTyped("   ", counter));
    EXPECT_EQ(counter, 32);
    PlayerRec member;
    member.Name = "Abe               ";
    member.PlayerId = 5;
    PlayerRec listed;
    listed.Name = "zed";
    listed.PlayerId = 9;
    // Abe is added under his own ID 5; zed is already listed by name, so only one member is
    // imported.
    EXPECT_EQ(list.importPool({member, listed}), 1);
    // The clear entry stays first and the rest sort by name; names are cut or padded to 18
    // characters, and here the ID fills a three-wide column.
    EXPECT_EQ(list.lines(),
              (std::vector<std::string>{"** Clear Box **     0", "Abe                 5", "Bartholomew Montgo 32",
                                        "zed                31"}));
    // Entry 0, the clear entry, cannot be removed.
    EXPECT_FALSE(list.remove(0));
    EXPECT_TRUE(list.remove(1));
    list.insert({"Wide", 12345});
    EXPECT_EQ(list.line(0), "** Clear Box **       0");  // the ID column widens
}

TEST(SportsBoxFiles, RecordsAreByteExactAndRoundTrip)
{
    TempFolder temp;
    const PoolFolder folder(temp.path());
    BoxPlayerList list;
    list.insert({"José", 300});
    list.insert({"Moe", -2});
    ASSERT_TRUE(SaveBoxPlayers(list, 301, folder).ok());
    // Each record is the name in 18 single-byte characters, with é as 0xE9, then the ID as a
    // little-endian 16-bit value: 300 is 2C 01 and -2 is FE FF.
    std::string expected = "Jos\xE9              ";
    expected += std::string("\x2C\x01", 2);
    expected += "Moe               ";
    expected += std::string("\xFE\xFF", 2);
    EXPECT_EQ(ReadBytes(temp / "SBPlayer.dat"), expected);
    EXPECT_FALSE(std::filesystem::exists(folder.rosterTempFile()));
    // The save also stores the next-ID counter in the settings file.
    EXPECT_NE(ReadBytes(folder.settingsFile()).find("BoxPlayers=301"), std::string::npos);

    BoxPlayerList reloaded;
    ASSERT_TRUE(LoadBoxPlayers(reloaded, folder).ok());
    EXPECT_EQ(reloaded.lines(), list.lines());

    BoxGrid grid{};
    grid[1].boxes[99] = {"Larry", 4};
    grid[23].top = "9876543210";
    grid[2].gameNumber = " 14";
    ASSERT_TRUE(SaveBoxGrid(grid, folder).ok());
    const std::string bytes = ReadBytes(temp / "SportBox.Dat");
    // 24 weeks of 100 boxes of 20 bytes each; week 1 box 99 starts at (100+99)*20.
    ASSERT_EQ(bytes.size(), 48000u);
    EXPECT_EQ(bytes.substr((100 + 99) * 20, 20), std::string("Larry             \x04\x00", 20));
    BoxGrid back{};
    ProfileDocument settings;
    ASSERT_TRUE(SettingsFile(folder.settingsFile()).load(settings).ok());
    // Digits and game numbers come from the settings rather than from the grid file.
    ReadBoxSettings(back, settings);
    ASSERT_TRUE(LoadBoxGrid(back, folder).ok());
    EXPECT_EQ(back[1].boxes[99].Id, 4);
    EXPECT_EQ(back[23].top, "9876543210");
    // The stored game number 14 is 1-based, so it gives slot 13.
    EXPECT_EQ(BoxGameSlot(back[2]), 13);
    // Weeks with nothing stored keep the digits 0 to 9.
    EXPECT_EQ(back[0].left, "0123456789");
}

TEST(SportsBoxFiles, MissingFilesAreCreatedAndSettingsAreCut)
{
    TempFolder temp;
    const PoolFolder folder(temp.path());
    BoxPlayerList list;
    BoxGrid grid{};
    // Missing files load as empty and are created on disk.
    ASSERT_TRUE(LoadBoxPlayers(list, folder).ok());
    ASSERT_TRUE(LoadBoxGrid(grid, folder).ok());
    EXPECT_EQ(list.playerCount(), 0);
    EXPECT_TRUE(std::filesystem::exists(temp / "SBPlayer.dat"));
    EXPECT_TRUE(std::filesystem::exists(temp / "SportBox.Dat"));

    const ProfileDocument settings = ProfileDocument::fromBytes(
        "[Digits]\r\nTop1=01234567890123456789\r\n[GameNumber]\r\nWeek1=1234567890123\r\nWeek2=x\r\n");
    ReadBoxSettings(grid, settings);
    // Digit strings are cut to 14 characters and game numbers to 9.
    EXPECT_EQ(grid[0].top, "01234567890123");
    EXPECT_EQ(grid[0].gameNumber, "123456789");
    EXPECT_EQ(BoxGameSlot(grid[0]), 14);  // not a game: the game of the week
    EXPECT_EQ(BoxGameSlot(grid[1]), 14);

    WriteBytes(temp / "SBPlayer.dat", std::string(30, ' '));
    WriteBytes(temp / "SportBox.Dat", std::string(100, ' '));
    // Neither file has the expected length, and the inspection returns two entries.
    EXPECT_EQ(InspectSportsBoxFiles(folder).size(), 2u);
}

TEST(SportsBoxText, TheGridAsText)
{
    Season season;
    season.TeamNames[3] = "Alabama";
    season.TeamNames[4] = "Arizona";
    GameRec& game = season.Games[0][14];
    game.AwayTeam = 3;
    game.HomeTeam = 4;
    game.AwayScore = 17;
    game.HomeScore = 24;
    BoxWeek week;
    week.boxes[74] = {"Moe", 7};
    week.boxes[10] = {"A very long name 1", 8};
    // Week 1 reads its game from Games[0][14]; the winner is box 74, worked as in the winner test.
    const std::string text = SportsBoxText(week, 1, season);
    EXPECT_EQ(text.substr(0, text.find("Box Ownership")),
              "The Sports Box  Week 1\r\nHOME TEAM: Arizona : 24\r\nAWAY TEAM: Alabama : 17\r\nBOX WINNER: Moe\r\n"
              "TOP DIGITS: 0123456789\r\nLEFT DIGITS: 0123456789\r\n\r\n");
    EXPECT_NE(text.find("\r\nBox Ownership\r\n 0:                      1:                      2:"), std::string::npos);
    EXPECT_NE(text.find("\r\n10: A very long name 1  11:"), std::string::npos);
    EXPECT_NE(text.find("\r\n70:                     71:                     72:                     73:               "
                        "      74: Moe\r\n"),
              std::string::npos);
    // Seven heading lines, the Box Ownership line and 20 rows of five boxes end in 28 line breaks.
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 28);
}

TEST(SportsBoxPrint, SelectionSheetNamesTheRightGame)
{
    Season season;
    season.TeamNames[1] = "Air Force";
    season.TeamNames[2] = "Akron";
    season.TeamNames[5] = "Army";
    season.TeamNames[6] = "Auburn";
    season.Games[17][0] = {};
    season.Games[17][0].HomeTeam = 1;
    season.Games[17][0].AwayTeam = 2;
    season.Games[16][14].HomeTeam = 5;
    season.Games[16][14].AwayTeam = 6;
    const auto texts = [&season](int week, bool digits) {
        test::RecordingSurface surface;
        PrintSelectionSheet(surface, week, digits, season);
        std::vector<std::string> all;
        for (const auto& item : surface.items)
            all.push_back(item.text);
        return all;
    };
    // Week 18 names the game in slot 0 of index 17, and week 17 the one in slot 14 of index 16.
    const auto week18 = texts(18, false);
    EXPECT_NE(std::find(week18.begin(), week18.end(), "Home Team: Air Force"), week18.end());
    EXPECT_NE(std::find(week18.begin(), week18.end(), "Away Team: Akron"), week18.end());
    const auto week17 = texts(17, true);
    EXPECT_NE(std::find(week17.begin(), week17.end(), "Home Team: Army"), week17.end());
    EXPECT_EQ(std::count(week18.begin(), week18.end(), "7"), 0);  // no digits
    EXPECT_EQ(std::count(week17.begin(), week17.end(), "7"), 2);  // over a column and beside a row
    EXPECT_EQ(week17.front(), "The Sports Box  Week 17");
}

TEST(SportsBoxPrint, GridPrintsEachCopyOnItsOwnPage)
{
    Season season;
    BoxWeek week;
    week.boxes[3] = {"Moe", 1};
    test::RecordingSurface surface;
    // Each of the two copies starts a new page with the underlined title, and the footer closes
    // the second page.
    PrintSportsBox(surface, week, 2, season, 2);
    EXPECT_TRUE(surface.ended);
    EXPECT_EQ(surface.items.front().text, "The Sports Box  Week 2");
    EXPECT_TRUE(surface.items.front().font.underline);
    int titles = 0;
    for (const auto& item : surface.items)
        titles += item.text == "The Sports Box  Week 2" ? 1 : 0;
    EXPECT_EQ(titles, 2);
    EXPECT_EQ(surface.items.back().text, "Players: The LAST digit in each teams score is the Winning number.");
    EXPECT_EQ(surface.items.back().page, 2);
}

}  // namespace
}  // namespace tailgate
