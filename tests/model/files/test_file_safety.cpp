// Nothing is lost when a data file is damaged, unreadable, shared or huge.
#include "model/files/data_files.h"
#include "model/files/new_season.h"
#include "model/files/pool_folder.h"
#include "model/files/pool_lock.h"
#include "model/files/profile_file.h"
#include "model/files/season_load.h"

#include "support/test_files.h"

#include <gtest/gtest.h>

#include <thread>

#include <sys/stat.h>
#include <unistd.h>

namespace tailgate {
namespace {

using test::ReadBytes;
using test::TempFolder;
using test::WriteBytes;

// Encodes a pool record that holds only the given name, giving the exact bytes of a one-member
// pool file; tests append stray bytes to it to get one whole member followed by a damaged tail.
std::string Member(const char* name)
{
    PlayerRec player;
    player.Name = name;
    return EncodePlayer(player);
}

// Creates an empty file and extends it with resize_file, so a file of gigabytes exists without
// writing that many bytes; the extended part reads back as zeros.
void MakeSparse(const std::filesystem::path& file, std::uintmax_t size)
{
    WriteBytes(file, "");
    std::filesystem::resize_file(file, size);
}

TEST(FileSafety, AFileThatCouldNotBeReadIsNeverReplaced)
{
    TempFolder temp;
    const PoolFolder folder(temp.path());
    ASSERT_EQ(::mkfifo(folder.poolFile().c_str(), 0644), 0);  // read fails, and must not hang
    Season season;
    EXPECT_FALSE(LoadSeasonFiles(season, folder).ok());
    // Only the pool is flagged as unread; the games file is simply absent, and an absent file is
    // not a failed read.
    EXPECT_TRUE(season.Unread.pool);
    EXPECT_FALSE(season.Unread.games);

    // With one player the rewrite would put different contents over a pool that was never read, so
    // both the rewrite and the save must refuse, and the FIFO must still be there afterwards.
    season.Players.resize(1);
    const Status rewrite = RewriteSeasonPool(season, season.Players, folder);
    EXPECT_FALSE(rewrite.ok());
    EXPECT_NE(rewrite.message().find("Pool.dat\" could not be read when the pool was opened"), std::string::npos);
    EXPECT_FALSE(SaveSeasonPool(season, folder).ok());
    EXPECT_TRUE(std::filesystem::is_fifo(folder.poolFile()));
    // The games file was not flagged, so its save goes ahead: the guard applies to each file on
    // its own.
    EXPECT_TRUE(SaveSeasonGames(season, folder).ok());

    // Starting over is the organiser's explicit choice.
    ASSERT_TRUE(StartNewSeason(season, folder, {"Pool.dat"}).ok());
    // Removing Pool.dat as part of the new season clears every Unread flag, so rewriting a pool is
    // allowed again.
    EXPECT_EQ(season.Unread, UnreadFiles{});
    EXPECT_TRUE(RewriteSeasonPool(season, {PlayerRec{}}, folder).ok());
}

TEST(FileSafety, DamagedFilesAreReportedAndCopiedAsideWhole)
{
    TempFolder temp;
    const PoolFolder folder(temp.path());
    // 100 bytes is shorter than a whole schedule, so the games file counts as damaged; the fixed
    // 0x01 filler lets the set-aside copy be compared byte for byte.
    const std::string shortGames(100, '\x01');
    const std::string pool = Member("Moe") + "part";
    WriteBytes(folder.gameFile(), shortGames);
    WriteBytes(folder.poolFile(), pool);
    Season season;
    std::vector<DamagedFile> damaged;
    ASSERT_TRUE(LoadSeasonFiles(season, folder, &damaged).ok());
    // Damage is listed games first, then pool, and the partial pool still yields its one whole
    // member.
    ASSERT_EQ(damaged.size(), 2u);
    EXPECT_EQ(damaged[0].file, folder.gameFile());
    EXPECT_EQ(damaged[1].file, folder.poolFile());
    EXPECT_EQ(season.NumPlayers(), 1);

    std::vector<std::string> copies;
    // Each damaged file is copied to its name plus ".damaged-" plus the given stamp; the copy
    // names come back as bare file names in the same order as the damage list.
    ASSERT_TRUE(SetAsideDamagedFiles(damaged, "20261213-101500", copies).ok());
    EXPECT_EQ(copies,
              (std::vector<std::string>{"Game.dat.damaged-20261213-101500", "Pool.dat.damaged-20261213-101500"}));
    EXPECT_EQ(ReadBytes(temp / "Game.dat.damaged-20261213-101500"), shortGames);
    EXPECT_EQ(ReadBytes(temp / "Pool.dat.damaged-20261213-101500"), pool);

    // The next start finds the same damage: the earlier copy stands for it.
    // Damage that changed since is copied anew.
    WriteBytes(folder.poolFile(), pool + "more");
    copies.clear();
    // The game file has not changed, so the copy made under the first stamp is reported again and
    // no new copy is made; the pool grew, so it gets a copy under the new stamp that holds its new
    // bytes.
    ASSERT_TRUE(SetAsideDamagedFiles(damaged, "20261214-090000", copies).ok());
    EXPECT_EQ(copies,
              (std::vector<std::string>{"Game.dat.damaged-20261213-101500", "Pool.dat.damaged-20261214-090000"}));
    EXPECT_FALSE(std::filesystem::exists(temp / "Game.dat.damaged-20261214-090000"));
    EXPECT_EQ(ReadBytes(temp / "Pool.dat.damaged-20261214-090000"), pool + "more");

    // A sound pool reports nothing.
    damaged.clear();
    // An encoded empty table and one encoded member are files of exactly sound length, so they
    // load with an empty damage list.
    WriteBytes(folder.gameFile(), EncodeGames(GameTable{}));
    WriteBytes(folder.poolFile(), Member("Moe"));
    ASSERT_TRUE(LoadSeasonFiles(season, folder, &damaged).ok());
    EXPECT_TRUE(damaged.empty());
}

TEST(FileSafety, HugeFilesAreReadOnlyAsFarAsTheyCanHold)
{
    TempFolder temp;
    const PoolFolder folder(temp.path());
    // 2ull << 30 is 2147483648 bytes. The games loader still returns ok, reads only what one
    // schedule holds and records one damage line that names the real size.
    MakeSparse(folder.gameFile(), 2ull << 30);
    GameTable games{};
    DamageList damage;
    ASSERT_TRUE(LoadGames(games, folder.gameFile(), &damage).ok());
    ASSERT_FALSE(damage.empty());
    EXPECT_EQ(damage[0], "Game.dat is 2147483648 bytes long; a whole schedule is 6840 bytes (the rest was not read).");

    // One byte past MaxReadBytes makes the pool load fail outright, unlike the games file, which
    // is cut short; the settings file below is refused by the same limit.
    MakeSparse(folder.poolFile(), MaxReadBytes + 1);
    std::vector<PlayerRec> players;
    const Status pool = LoadPool(players, folder.poolFile());
    EXPECT_FALSE(pool.ok());
    EXPECT_NE(pool.message().find("larger than any pool file can be"), std::string::npos);

    MakeSparse(folder.settingsFile(), MaxReadBytes + 1);
    ProfileDocument settings;
    EXPECT_FALSE(SettingsFile(folder.settingsFile()).load(settings).ok());
}

TEST(FileSafety, ADeviceOrFifoIsRefusedAtOnce)
{
    TempFolder temp;
    // A FIFO is not a regular file, so the load fails at once with that message, and the save must
    // leave the FIFO in place instead of replacing it.
    ASSERT_EQ(::mkfifo((temp / "Game.dat").c_str(), 0644), 0);
    GameTable games{};
    const Status status = LoadGames(games, temp / "Game.dat");
    EXPECT_FALSE(status.ok());
    EXPECT_NE(status.message().find("not a regular file"), std::string::npos);
    EXPECT_FALSE(SaveGames(games, temp / "Game.dat").ok());
    EXPECT_TRUE(std::filesystem::is_fifo(temp / "Game.dat"));

    std::vector<PlayerRec> players;
    // A character device would return zeros without end, so it has to be refused by its type, just
    // as the FIFO is.
    EXPECT_FALSE(LoadPool(players, "/dev/zero").ok());
}

TEST(FileSafety, SavesGoThroughLinksAndKeepReadOnlyFiles)
{
    TempFolder temp;
    std::filesystem::create_directory(temp / "shared");
    // The target already holds 6840 zero bytes; the save must write through the link into the
    // shared file and leave the symlink itself in place.
    WriteBytes(temp / "shared" / "Game.dat", std::string(6840, '\0'));
    std::filesystem::create_symlink("shared/Game.dat", temp / "Game.dat");
    GameTable games{};
    games[0][0].HomeTeam = 7;
    ASSERT_TRUE(SaveGames(games, temp / "Game.dat").ok());
    EXPECT_TRUE(std::filesystem::is_symlink(temp / "Game.dat"));
    EXPECT_EQ(ReadBytes(temp / "shared" / "Game.dat"), EncodeGames(games));

    const std::string before = Member("Larry");
    WriteBytes(temp / "Pool.dat", before);
    // Mode 0444 makes the pool read-only; RewritePool must say so, leave the pool's bytes as they
    // were and leave no Temp.dat behind.
    std::filesystem::permissions(temp / "Pool.dat", std::filesystem::perms(0444));
    std::vector<PlayerRec> players{PlayerRec{}};
    const Status status = RewritePool(players, temp / "Pool.dat", temp / "Temp.dat");
    EXPECT_FALSE(status.ok());
    EXPECT_NE(status.message().find("read-only"), std::string::npos);
    EXPECT_EQ(ReadBytes(temp / "Pool.dat"), before);
    EXPECT_FALSE(std::filesystem::exists(temp / "Temp.dat"));
}

TEST(FileSafety, ConcurrentSavesNeverLeaveATornFile)
{
    TempFolder temp;
    const auto file = temp / "Game.dat";
    GameTable first{};
    GameTable second{};
    // One field that differs lets the final check tell which writer's table ended up in the file.
    second[3][4].AwayTeam = 9;
    // Each thread saves to the same path 150 times, so the two writers overlap many times.
    const auto saveMany = [&file](const GameTable& games) {
        for (int round = 0; round < 150; ++round)
            EXPECT_TRUE(SaveGames(games, file).ok());
    };
    std::thread one(saveMany, first);
    std::thread two(saveMany, second);
    one.join();
    two.join();
    const std::string bytes = ReadBytes(file);
    // Whatever the order, the file must equal one complete encoding and never a mix of both, and
    // the folder must hold only Game.dat, so neither writer left a temporary file.
    EXPECT_TRUE(bytes == EncodeGames(first) || bytes == EncodeGames(second));
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(temp.path()), {}), 1);
}

TEST(FileSafety, OneProgramPerPoolAndNoStaleTemporaries)
{
    TempFolder temp;
    const PoolFolder folder(temp.path());
    {
        // Both locks live in one process, yet the second acquire still fails while the first is
        // held; leaving the block ends both, and that frees the lock for the next acquire.
        PoolLock first;
        ASSERT_TRUE(first.acquire(folder).ok());
        PoolLock second;
        const Status status = second.acquire(folder);
        EXPECT_FALSE(status.ok());
        EXPECT_NE(status.message().find("is open in another copy of the program"), std::string::npos);
    }
    PoolLock again;  // the first program has ended
    EXPECT_TRUE(again.acquire(folder).ok());

    // The first list are leftovers of interrupted saves and must be removed; the second holds a
    // name with nothing after ".saving-" and ordinary files, all of which must survive.
    for (const char* name : {"Game.dat.saving-123456", "Tailgate.ini.saving-9", "Temp.dat"})
        WriteBytes(temp / name, "x");
    for (const char* name : {"Notes.saving-", "Game.dat", "PStnd6.txt"})
        WriteBytes(temp / name, "x");
    RemoveStaleTemporaries(folder);
    for (const char* name : {"Game.dat.saving-123456", "Tailgate.ini.saving-9", "Temp.dat"})
        EXPECT_FALSE(std::filesystem::exists(temp / name)) << name;
    for (const char* name : {"Notes.saving-", "Game.dat", "PStnd6.txt"})
        EXPECT_TRUE(std::filesystem::exists(temp / name)) << name;
}

TEST(FileSafety, ManyReadsOfALargeSettingsFileAreAnswered)
{
    // Reads go through an index; the answers must stay the first match.
    std::string text;
    // 2000 sections of 10 keys each, where each value is section*10+key; for example, section
    // 1999, key 9 gives 19999.
    for (int section = 0; section < 2000; ++section) {
        text.append("[S").append(std::to_string(section)).append("]\r\n");
        for (int key = 0; key < 10; ++key)
            text.append("K")
                .append(std::to_string(key))
                .append("=")
                .append(std::to_string(section * 10 + key))
                .append("\r\n");
    }
    // A lowercase copy and a later duplicate of section S5 are appended; lookups ignore case, so
    // neither may win over the first [S5], whose K1 is 51.
    text += "[s5]\r\nK1=second\r\n[S5]\r\nk1=third\r\n";
    ProfileDocument document = ProfileDocument::fromBytes(text);
    EXPECT_EQ(document.read("S1999", "K9", "", 20), "19999");
    EXPECT_EQ(document.read("s5", "k1", "", 20), "51");
    EXPECT_EQ(document.read("S5", "K11", "none", 20), "none");
    // A new key and a changed key must both be seen by later reads, and the neighbouring section
    // S1 must keep its value.
    document.write("S5", "K11", "new");
    document.write("S0", "K0", "changed");
    EXPECT_EQ(document.read("S5", "K11", "", 20), "new");
    EXPECT_EQ(document.read("S0", "K0", "", 20), "changed");
    EXPECT_EQ(document.read("S1", "K0", "", 20), "10");
    // Every section named S5 in any case is removed, so K1 falls back to the default; S6 comes
    // after them and must still be found.
    EXPECT_TRUE(document.deleteSection("S5"));
    EXPECT_EQ(document.read("S5", "K1", "gone", 20), "gone");
    EXPECT_EQ(document.read("S6", "K1", "", 20), "61");
}

}  // namespace
}  // namespace tailgate
