/*
 * Tests StartNewSeason. It deletes the data files it is given from the pool folder, rewrites the
 * settings file for a fresh season and resets the in-memory Season to match what is on disk. The
 * first test shows which settings sections are dropped, which keys are reset and which sections
 * survive with their bytes. The others cover a folder with no files, a file that cannot be removed
 * and a settings file that cannot be written once the files are gone.
 */
#include "model/files/new_season.h"

#include "model/files/pool_folder.h"
#include "support/test_files.h"

#include <gtest/gtest.h>

namespace tailgate {
namespace {

using test::ReadBytes;
using test::WriteBytes;

TEST(NewSeason, ClearsTheSeasonAndKeepsTeamsOptionsAndLook)
{
    test::TempFolder temp;
    const PoolFolder folder(temp.path());
    // Notes.txt and PStnd6.txt are not in the delete list, so they must remain.
    for (const char* name : {"Game.dat", "Pool.dat", "SBPlayer.dat", "SportBox.Dat", "Notes.txt", "PStnd6.txt"})
        WriteBytes(temp / name, "x");
    WriteBytes(folder.settingsFile(),
               "[Tailgate]\r\nCurrentWeek=9\r\n[Options]\r\nPoolSort=Confidence\r\n[SportsBox]\r\nBoxPlayers=31\r\n"
               "[Digits]\r\nHome1=4\r\n[School Name]\r\n12=Ball State\r\n[GameNumber]\r\n1= 14\r\n"
               "[Picksheets]\r\nComment=Due Thursday\r\n[Background]\r\nGraphic=None\r\n");
    Season season;
    season.Players.resize(3);
    season.Games[4][2].HomeTeam = 7;
    season.CurrentWeek = 9;
    season.BoxPlayers = 31;
    season.TeamNames[12] = "Ball State";
    season.Options.PoolSort = "Confidence";

    ASSERT_TRUE(StartNewSeason(season, folder, {"Game.dat", "Pool.dat", "SBPlayer.dat", "SportBox.Dat"}).ok());

    for (const char* name : {"Game.dat", "Pool.dat", "SBPlayer.dat", "SportBox.Dat"})
        EXPECT_FALSE(std::filesystem::exists(temp / name)) << name;
    EXPECT_TRUE(std::filesystem::exists(temp / "Notes.txt"));
    EXPECT_TRUE(std::filesystem::exists(temp / "PStnd6.txt"));
    // [Digits] and [GameNumber] are gone, CurrentWeek becomes 1 and BoxPlayers 0, and every other
    // section keeps its bytes and its place.
    EXPECT_EQ(ReadBytes(folder.settingsFile()),
              "[Tailgate]\r\nCurrentWeek=1\r\n[Options]\r\nPoolSort=Confidence\r\n[SportsBox]\r\nBoxPlayers=0\r\n"
              "[School Name]\r\n12=Ball State\r\n"
              "[Picksheets]\r\nComment=Due Thursday\r\n[Background]\r\nGraphic=None\r\n");
    EXPECT_EQ(season.NumPlayers(), 0);
    EXPECT_EQ(season.Games, GameTable{});
    EXPECT_EQ(season.CurrentWeek, 1);
    EXPECT_EQ(season.BoxPlayers, 0);
    EXPECT_EQ(season.TeamNames[12], "Ball State");
    EXPECT_EQ(season.Options.PoolSort, "Confidence");
}

TEST(NewSeason, WorksWithNoFilesAtAll)
{
    test::TempFolder temp;
    Season season;
    ASSERT_TRUE(StartNewSeason(season, PoolFolder(temp.path()), {}).ok());
    // With no settings file, a new one is created that holds only the two reset keys, with
    // [SportsBox] first.
    EXPECT_EQ(ReadBytes(temp / "Tailgate.ini"), "[SportsBox]\r\nBoxPlayers=0\r\n[Tailgate]\r\nCurrentWeek=1\r\n");
}

TEST(NewSeason, AFileThatStaysKeepsTheIdCounterAndTheSeason)
{
    test::TempFolder temp;
    const PoolFolder folder(temp.path());
    WriteBytes(folder.settingsFile(), "[SportsBox]\r\nBoxPlayers=31\r\n");
    WriteBytes(folder.poolFile(), std::string(845, ' '));
    // Mode 0555 on the folder stops Pool.dat from being removed; root could remove it anyway, so
    // the call runs without root's rights, and an empty result means that could not be arranged.
    std::filesystem::permissions(temp.path(), static_cast<std::filesystem::perms>(0555));
    const auto result = test::RunWithoutPrivileges([&] {
        Season season;
        season.Players.resize(2);
        season.BoxPlayers = 31;
        const Status status = StartNewSeason(season, folder, {"Pool.dat"});
        // When the delete fails, the in-memory player count and BoxPlayers stay as they were, so
        // memory still agrees with the untouched settings file.
        return !status.ok() && season.NumPlayers() == 2 && season.BoxPlayers == 31;
    });
    std::filesystem::permissions(temp.path(), std::filesystem::perms::owner_all);
    if (!result)
        GTEST_SKIP() << "cannot drop root's rights here";
    EXPECT_TRUE(*result);
    EXPECT_EQ(ReadBytes(folder.settingsFile()), "[SportsBox]\r\nBoxPlayers=31\r\n");
}

TEST(NewSeason, FailedSettingsAfterTheFilesAreGoneIsReported)
{
    test::TempFolder temp;
    // The settings write fails only after the files are deleted, so the season is still cleared to
    // describe the now-empty folder.
    std::filesystem::create_directory(temp / "Tailgate.ini");  // settings cannot be written
    Season season;
    season.Players.resize(2);
    EXPECT_FALSE(StartNewSeason(season, PoolFolder(temp.path()), {}).ok());
    EXPECT_EQ(season.NumPlayers(), 0);  // as on disk
}

}  // namespace
}  // namespace tailgate
