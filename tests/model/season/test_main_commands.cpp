/*
 * Tests the main-window command helpers. It checks which windows refuse to open on an empty pool
 * and the text they show, and which window each Quick Tour step brings up. It also checks the
 * search of a colon-separated path for the first executable in a list of tool names.
 */
#include "model/season/main_commands.h"

#include "support/test_files.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace tailgate {
namespace {

TEST(MainCommands, OnlyTheMembersWindowsNeedMembers)
{
    // Each refusal text is the same first line, then a phrase naming the window, ending in a
    // blank.
    EXPECT_EQ(InsufficientPlayersText(PoolWindow::PoolSelections),
              "You need to have at least one player in pool\nto enter player selections. ");
    EXPECT_EQ(InsufficientPlayersText(PoolWindow::ImportPicks),
              "You need to have at least one player in pool\nto import player selections. ");
    EXPECT_EQ(InsufficientPlayersText(PoolWindow::PlayerStatPak),
              "You need to have at least one player in pool\nto use the Player Dovuvid. ");
    EXPECT_EQ(InsufficientPlayersText(PoolWindow::PlayerGraphs),
              "You need to have at least one player in pool\nto view Player Graphs. ");
    EXPECT_EQ(InsufficientPlayersText(PoolWindow::PoolRoom),
              "You need to have at least one player in pool\nto enter the Pool Room. ");
    // These windows open on an empty pool, so the result is empty and tests false.
    for (const auto window : {PoolWindow::PoolMembers, PoolWindow::PoolStandings, PoolWindow::PoolStatistics,
                              PoolWindow::PlayerMatrix, PoolWindow::SportsBox})
        EXPECT_FALSE(InsufficientPlayersText(window));
}

TEST(MainCommands, TourVisitsTheWindowsInOrder)
{
    const auto& steps = QuickTourSteps();
    // Fifteen steps: the first and last show no window, and SportsBox is visited twice, once
    // before and once after GameScores.
    const PoolWindow expected[] = {PoolWindow::None,           PoolWindow::PoolMembers,   PoolWindow::Schedule,
                                   PoolWindow::PoolOptions,    PoolWindow::PointSpreads,  PoolWindow::PicksheetCompact,
                                   PoolWindow::PoolSelections, PoolWindow::PlayerMatrix,  PoolWindow::SportsBox,
                                   PoolWindow::GameScores,     PoolWindow::SportsBox,     PoolWindow::PoolStandings,
                                   PoolWindow::PlayerGraphs,   PoolWindow::PlayerStatPak, PoolWindow::None};
    for (std::size_t i = 0; i < steps.size(); ++i)
        EXPECT_EQ(steps[i].window, expected[i]) << "step " << i + 1;
    EXPECT_TRUE(steps[0].text.starts_with("Welcome to the Unia Office Football Pool Quick Tour."));
    EXPECT_TRUE(steps[3].text.ends_with("how to configure your pool."));
    EXPECT_EQ(steps[14].text, "Thank you taking the time to learn about the Unia Office Football Pool.");
}

TEST(MainCommands, ToolsAreFoundOnThePathOnly)
{
    test::TempFolder folder;
    const auto bin1 = folder / "bin1";
    const auto bin2 = folder / "bin2";
    std::filesystem::create_directories(bin1);
    std::filesystem::create_directories(bin2);
    test::WriteBytes(bin1 / "xcalc", "#!/bin/sh\n");  // not executable
    test::WriteBytes(bin2 / "xcalc", "#!/bin/sh\n");
    ::chmod((bin2 / "xcalc").c_str(), 0755);
    test::WriteBytes(bin2 / "kcalc", "#!/bin/sh\n");
    ::chmod((bin2 / "kcalc").c_str(), 0755);

    // The two empty entries at the front must be passed over, and bin1 holds only a non-executable
    // xcalc.
    const std::string path = "::" + bin1.string() + ":" + bin2.string();
    // kcalc and xcalc are both executable in bin2, so kcalc wins by coming earlier in the list;
    // gnome-calculator is in neither folder.
    EXPECT_EQ(FindProgram({"gnome-calculator", "kcalc", "xcalc"}, path), bin2 / "kcalc");
    // bin1's xcalc lacks the execute bit, so the search moves on to the copy in bin2.
    EXPECT_EQ(FindProgram({"xcalc"}, path), bin2 / "xcalc");
    // A name found in no path entry gives no result.
    EXPECT_EQ(FindProgram({"gedit"}, path), std::nullopt);
    EXPECT_EQ(MissingToolText(Tool::Clipboard), "You Need to Install the Clipboard Application on this computer");
}

}  // namespace
}  // namespace tailgate
