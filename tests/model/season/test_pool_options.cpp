/*
 * Tests the pool options dialog model. ControlsFromOptions turns stored settings strings into
 * control states, and the choose and set methods apply the coupling between the game-of-the-week
 * and tiebreak groups on each click. ApplyControls and OptionsToWrite turn the controls back into
 * settings and an ordered list of keys to save.
 */
#include "model/season/pool_options.h"

#include <gtest/gtest.h>

namespace tailgate {
namespace {

// Sets only the three fields that decide the game-of-the-week and tiebreak controls; the rest keep
// their defaults.
PoolSettings Options(const char* mondayPts, const char* tbMethod, const char* secondaryTB)
{
    PoolSettings options;
    options.MondayPts = mondayPts;
    options.TBMethod = tbMethod;
    options.SecondaryTB = secondaryTB;
    return options;
}

TEST(PoolOptions, ControlsOpenOnTheStoredValues)
{
    struct Case {
        PoolSettings options;
        int scoring, method;
        bool also;
    } const cases[] = {
        {Options("TotalPoints", "MonGame", "None"), 0, 0, true},  // rule 1 checks the second tiebreaker
        {Options("WinningMargin", "Wins", "Monday"), 1, 1, true},
        {Options("WinningMargin", "WinPct", "None"), 1, 2, false},
        {Options("NotUsed", "Wins", "Monday"), -1, 1, false},
        {Options("TotalPoints", "NotUsed", "Monday"), -1, 3, false},  // rule 2 clears the game-of-week group
        {Options("TotalPoints", "Coin toss", "Monday"), -1, 3, false},
    };
    // Scoring is 0 for TotalPoints, 1 for WinningMargin and -1 for none; the method is 0, 1 or 2
    // for MonGame, Wins or WinPct, and 3 for NotUsed or any other text.
    for (const auto& c : cases) {
        const auto controls = ControlsFromOptions(c.options);
        EXPECT_EQ(controls.gameOfWeekScoring, c.scoring) << c.options.TBMethod;
        EXPECT_EQ(controls.tiebreakMethod, c.method) << c.options.TBMethod;
        EXPECT_EQ(controls.gameOfWeekAlso, c.also) << c.options.TBMethod;
    }

    // Values that match no stored spelling, case included, open on fallbacks: sort 2, favorite
    // gets points, confidence 0 and spreads off.
    PoolSettings odd;
    odd.PoolSort = "Points";
    odd.PSEntrys = "underdog";
    odd.MaxCPoints = "Games";
    odd.PointSpreads = "yes";
    const auto controls = ControlsFromOptions(odd);
    EXPECT_EQ(controls.poolSort, 2);
    EXPECT_TRUE(controls.favoriteGetsPoints);
    EXPECT_EQ(controls.confidencePoints, 0);
    EXPECT_FALSE(controls.usePointSpreads);
}

TEST(PoolOptions, CouplingRulesFollowEachClick)
{
    OptionsControls controls = ControlsFromOptions(PoolSettings{});  // game of the week first, total points
    // Picking method 3 clears the scoring choice and unchecks the also box.
    controls.chooseTiebreakMethod(3);
    EXPECT_EQ(controls.gameOfWeekScoring, -1);
    EXPECT_FALSE(controls.gameOfWeekAlso);
    EXPECT_EQ(controls.tiebreakMethod, 3);

    // Picking a scoring clears the method and checks also.
    controls.chooseGameOfWeekScoring(1);
    EXPECT_EQ(controls.tiebreakMethod, -1);
    EXPECT_TRUE(controls.gameOfWeekAlso);
    EXPECT_EQ(controls.gameOfWeekScoring, 1);

    controls.chooseTiebreakMethod(0);
    // After these two clicks, both groups are empty.
    controls.setGameOfWeekAlso(false);
    EXPECT_EQ(controls.tiebreakMethod, -1);
    EXPECT_EQ(controls.gameOfWeekScoring, -1);

    controls.chooseTiebreakMethod(3);
    // Checking also leaves the method cleared while no scoring is picked, which is the state
    // IsMissingGameOfWeekScoring reports.
    controls.setGameOfWeekAlso(true);
    EXPECT_EQ(controls.tiebreakMethod, -1);
    EXPECT_TRUE(IsMissingGameOfWeekScoring(controls));
    controls.chooseGameOfWeekScoring(0);
    EXPECT_FALSE(IsMissingGameOfWeekScoring(controls));
}

TEST(PoolOptions, NoTiebreakersSavesAsNotUsedAndNone)
{
    OptionsControls controls = ControlsFromOptions(PoolSettings{});
    controls.chooseTiebreakMethod(3);
    PoolSettings options;
    ApplyControls(controls, options);
    EXPECT_EQ(options.TBMethod, "NotUsed");
    EXPECT_EQ(options.MondayPts, "NotUsed");
    EXPECT_EQ(options.SecondaryTB, "None");
}

TEST(PoolOptions, EveryStoredValueRoundTripsThroughTheControls)
{
    // All 24 combinations of the four stored values are tried; saved starts as a copy, so fields
    // ApplyControls leaves alone compare equal anyway.
    for (const char* sort : {"WinPct", "Wins", "Confidence"})
        for (const char* entry : {"Underdog", "Favorite"})
            for (const char* spreads : {"Yes", "No"})
                for (const char* points : {"MaxGames", "GamesPlayed"}) {
                    PoolSettings options;
                    options.PoolSort = sort;
                    options.PSEntrys = entry;
                    options.PointSpreads = spreads;
                    options.MaxCPoints = points;
                    PoolSettings saved = options;
                    ApplyControls(ControlsFromOptions(options), saved);
                    EXPECT_EQ(saved, options) << sort << entry << spreads << points;
                }
}

TEST(PoolOptions, SaveWritesTheKeysInItsOrder)
{
    const auto entries = OptionsToWrite(PoolSettings{});
    std::vector<std::string> keys;
    for (const auto& entry : entries)
        keys.push_back(entry.first);
    EXPECT_EQ(keys,
              (std::vector<std::string>{"PoolSort", "MondayPts", "PointSpreads", "MaxCPoints", "TBMethod",
                                        "SecondaryTB", "PSEntrys"}));
}

}  // namespace
}  // namespace tailgate
