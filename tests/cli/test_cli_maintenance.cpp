#include "cli/cli_commands.h"

#include "core/data_files.h"
#include "core/pool_lock.h"
#include "support/CliRun.h"
#include "support/test_files.h"

#include <gtest/gtest.h>

#include <sstream>

namespace tailgate {
namespace {

using test::CliRun;

class CliMaintenance : public ::testing::Test {
protected:
    CliRun Run(std::vector<std::string> args) { return test::RunOnFolder(temp.path().string(), std::move(args)); }

    test::TempFolder temp;
    PoolFolder folder{temp.path()};
};

TEST_F(CliMaintenance, ImportPreviewsThenWritesOnce)
{
    test::WriteBytes(temp / "games.csv", "week,away_team,home_team,away_score,home_score\n2,KC,XYZ,3,7\n");
    const std::string file = (temp / "games.csv").string();
    CliRun run = Run({"import", "games", file});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.out, "KC -> 50 Kansas City[P]\n");
    EXPECT_EQ(run.err,
              "tailgate-cli: No team for the code \"XYZ\": choose the team it stands for.\n"
              "tailgate-cli: the file has errors; nothing was written\n");
    EXPECT_FALSE(std::filesystem::exists(folder.gameFile()));

    run = Run({"import", "games", file, "--map", "XYZ=22", "--dry-run"});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out,
              "KC -> 50 Kansas City[P]\nXYZ -> 22 Chicago[P]\nWeek 2: 1 added, 0 changed, 0 unchanged, 0 conflicts\n");
    EXPECT_FALSE(std::filesystem::exists(folder.gameFile()));

    {
        PoolLock program;  // the desktop program has the pool open
        ASSERT_TRUE(program.acquire(folder).ok());
        run = Run({"import", "games", file, "--map", "XYZ=22"});
        EXPECT_EQ(run.status, 1);
        EXPECT_NE(run.err.find("open in another copy of the program"), std::string::npos);
    }
    run = Run({"import", "games", file, "--map", "XYZ=22", "--weeks", "2-3"});
    ASSERT_EQ(run.status, 0) << run.err;
    GameTable games{};
    ASSERT_TRUE(LoadGames(games, folder.gameFile()).ok());
    EXPECT_EQ(games[1][14].HomeTeam, 22);
    EXPECT_EQ(games[1][14].Winner, 22);
    // Remembered: the next import needs no --map.
    EXPECT_EQ(Run({"import", "games", file, "--dry-run"}).out,
              "KC -> 50 Kansas City[P]\nXYZ -> 22 Chicago[P]\nWeek 2: 0 added, 0 changed, 1 unchanged, 0 conflicts\n");

    for (const auto& bad : std::vector<std::vector<std::string>>{{"import", "games"},
                                                                 {"import", "games", file, "--weeks", "5-2"},
                                                                 {"import", "games", file, "--map", "X=0"},
                                                                 {"import", "games", (temp / "none.csv").string()},
                                                                 {"import", "games", file, "--bogus"}}) {
        const CliRun failed = Run(bad);
        EXPECT_EQ(failed.status, 1);
        EXPECT_EQ(failed.err.find('\n'), failed.err.size() - 1) << failed.err;
    }
}

TEST_F(CliMaintenance, ImportKeepsACopyOfADamagedScheduleBeforeReplacingIt)
{
    const std::string damaged(100, '\0');  // five games and part of a sixth
    test::WriteBytes(folder.gameFile(), damaged);
    test::WriteBytes(temp / "games.csv", "week,away_team,home_team\n2,KC,CHI\n");
    const CliRun run = Run({"import", "games", (temp / "games.csv").string()});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(std::filesystem::file_size(folder.gameFile()), 6840u);
    std::vector<std::filesystem::path> copies;
    for (const auto& entry : std::filesystem::directory_iterator(temp.path())) {
        if (entry.path().filename().string().starts_with("Game.dat.damaged-"))
            copies.push_back(entry.path());
    }
    ASSERT_EQ(copies.size(), 1u);
    EXPECT_EQ(test::ReadBytes(copies.front()), damaged);
    EXPECT_NE(run.err.find(copies.front().filename().string()), std::string::npos) << run.err;
}

TEST_F(CliMaintenance, BackupAndRestore)
{
    const std::string before(GameFileSize, 'b');
    test::WriteBytes(folder.gameFile(), before);
    CliRun run = Run({"backup"});
    ASSERT_EQ(run.status, 0) << run.err;
    const std::filesystem::path backup = run.out.substr(0, run.out.size() - 1);
    EXPECT_EQ(backup.parent_path(), temp.path() / "Backups");
    EXPECT_EQ(test::ReadBytes(backup / "Game.dat"), before);

    test::WriteBytes(folder.gameFile(), std::string(GameFileSize, 'a'));
    run = Run({"restore", backup.filename().string()});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(test::ReadBytes(folder.gameFile()), before);
    EXPECT_NE(run.out.find("Restored Game.dat\n"), std::string::npos);
    EXPECT_EQ(Run({"restore", "../.."}).status, 1);
}

TEST_F(CliMaintenance, RestoreRefusesAPartOfABackupOrALinkedFile)
{
    test::WriteBytes(folder.gameFile(), std::string(GameFileSize, 'b'));
    test::WriteBytes(folder.poolFile(), std::string(30 * PlayerRecordSize, 'b'));
    CliRun run = Run({"backup"});
    ASSERT_EQ(run.status, 0) << run.err;
    const std::filesystem::path backup = run.out.substr(0, run.out.size() - 1);
    std::filesystem::resize_file(backup / "Pool.dat", 19 * PlayerRecordSize);  // as a killed copy leaves it
    std::filesystem::remove(backup / "Game.dat");
    std::filesystem::create_symlink("/etc/passwd", backup / "Game.dat");
    test::WriteBytes(folder.poolFile(), std::string(30 * PlayerRecordSize, 'a'));

    run = Run({"restore", backup.filename().string()});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.out, "");
    EXPECT_NE(run.err.find("nothing was restored"), std::string::npos) << run.err;
    EXPECT_EQ(test::ReadBytes(folder.poolFile()), std::string(30 * PlayerRecordSize, 'a'));
    EXPECT_EQ(test::ReadBytes(folder.gameFile()), std::string(GameFileSize, 'b'));
}

}  // namespace
}  // namespace tailgate
