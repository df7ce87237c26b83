/*
 * Exercises season backup and restore against a real temporary folder. BackUpSeason copies the
 * season's data files into a named folder under "Backups" along with a checksummed manifest.
 * RestoreSeason checks that folder in full, saves the current files in a safety backup, and then
 * replaces all of them or none. FinishInterruptedRestore uses a journal to complete a restore or
 * discard its staged copies. The Backups fixture writes whole seasons with distinct fill bytes and
 * compares the folder before and after each call, so a refused operation can be shown to have
 * changed nothing.
 */
#include "model/files/backup.h"

#include "model/files/data_files.h"
#include "model/files/new_season.h"
#include "model/files/pool_folder.h"
#include "model/sportsbox/sports_box_files.h"
#include "support/test_files.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tailgate {
namespace {

using test::ReadBytes;
using test::WriteBytes;
namespace fs = std::filesystem;

// Fixture shared by the season tests. Each test gets its own temporary folder, and the PoolFolder
// built over it supplies the paths of the game, pool and settings files.
class Backups : public ::testing::Test {
protected:
    // A whole season: each file of a size its kind allows, and all different.
    void WriteSeason(char fill)
    {
        WriteBytes(folder.gameFile(), std::string(GameFileSize, fill));
        WriteBytes(folder.poolFile(), std::string(3 * PlayerRecordSize, fill));
        WriteBytes(folder.settingsFile(), std::string("[Tailgate]\r\nCurrentWeek=") + fill + "\r\n");
        WriteBytes(temp / "SportBox.Dat", std::string(SportsBoxFileSize, fill));
        WriteBytes(temp / "SBPlayer.dat", std::string(2 * BoxRecordSize, fill));
    }

    std::string Contents() const
    {
        // Joins the five season files in a fixed order, with "-" for a missing file, so one string
        // comparison shows whether a call changed, created or removed any of them.
        std::string all;
        for (const char* name : {"Game.dat", "Pool.dat", "Tailgate.ini", "SportBox.Dat", "SBPlayer.dat"})
            all += fs::exists(temp / name) ? ReadBytes(temp / name) : std::string("-");
        return all;
    }

    fs::path BackUp(const std::string& name)
    {
        // Makes a backup that is expected to succeed and returns the folder it went to, printing
        // the status message if it fails.
        BackupResult made;
        const Status status = BackUpSeason(folder, name, made);
        EXPECT_TRUE(status.ok()) << status.message();
        return made.folder;
    }

    Status Restore(const std::string& name)
    {
        // Clears both outputs first so a test can check that a refused restore leaves them empty.
        // "safety" is the name under which the files being replaced are backed up.
        safety.clear();
        restored.clear();
        return RestoreSeason(folder, name, "safety", safety, restored);
    }

    test::TempFolder temp;
    PoolFolder folder{temp.path()};
    fs::path safety;
    std::vector<std::string> restored;
};

TEST_F(Backups, EveryFileTheNewSeasonDeletesIsBackedUpFirstWhateverItsCase)
{
    WriteBytes(folder.gameFile(), "g");
    WriteBytes(folder.poolFile(), "p");
    WriteBytes(folder.settingsFile(), "s");
    WriteBytes(temp / "Sportbox.dat", "box");  // as copied from another system
    WriteBytes(temp / "SBPLAYER.DAT", "players");
    WriteBytes(temp / "Notes.txt", "n");

    BackupResult made;
    ASSERT_TRUE(BackUpSeason(folder, "b", made).ok());
    // Names are matched without regard to case but kept in each file's own spelling. The list is
    // sorted by byte value, which puts "SBPLAYER.DAT" before "Sportbox.dat" because 'B' sorts
    // before 'p'.
    EXPECT_EQ(made.files,
              (std::vector<std::string>{"Game.dat", "Pool.dat", "SBPLAYER.DAT", "Sportbox.dat", "Tailgate.ini"}));
    Season season;
    // StartNewSeason is given the backed-up names and deletes those files; Notes.txt was never
    // backed up and must survive.
    ASSERT_TRUE(StartNewSeason(season, folder, made.files).ok());
    for (const char* name : {"Game.dat", "Pool.dat", "SBPLAYER.DAT", "Sportbox.dat"})
        EXPECT_FALSE(fs::exists(temp / name)) << name;
    EXPECT_EQ(ReadBytes(made.folder / "Sportbox.dat"), "box");
    EXPECT_EQ(ReadBytes(made.folder / "SBPLAYER.DAT"), "players");
    EXPECT_FALSE(fs::exists(made.folder / "Notes.txt"));
    EXPECT_TRUE(fs::exists(temp / "Notes.txt"));
}

TEST_F(Backups, AnUnreadableFileStopsTheBackupByNameUnlessLeftOut)
{
    WriteSeason('a');
    fs::remove(folder.poolFile());
    // A named pipe at Pool.dat cannot be read as a regular file, so that one file is unreadable
    // while the rest stay normal.
    ASSERT_EQ(::mkfifo(folder.poolFile().c_str(), 0644), 0);
    BackupResult made;
    EXPECT_FALSE(BackUpSeason(folder, "b", made).ok());
    EXPECT_EQ(made.unreadable, "Pool.dat");
    EXPECT_TRUE(made.folder.empty());
    // A failed backup removes the Backups folder it created, so no partial backup can later be
    // restored.
    EXPECT_FALSE(fs::exists(temp / "Backups"));  // nothing left behind

    // The extra argument lists files to leave out, so the same season now backs up with the other
    // four.
    ASSERT_TRUE(BackUpSeason(folder, "b", made, {"Pool.dat"}).ok());
    EXPECT_EQ(made.files.size(), 4u);
    EXPECT_FALSE(fs::exists(made.folder / "Pool.dat"));
}

TEST_F(Backups, FilesKeepTheirModeBothWays)
{
    WriteSeason('a');
    // Two different modes show that each file's mode is copied, rather than all files getting one
    // value.
    fs::permissions(folder.poolFile(), fs::perms(0600));
    fs::permissions(folder.gameFile(), fs::perms(0640));
    const fs::path backup = BackUp("b");
    EXPECT_EQ(fs::status(backup / "Pool.dat").permissions(), fs::perms(0600));
    EXPECT_EQ(fs::status(backup / "Game.dat").permissions(), fs::perms(0640));

    // Removing Pool.dat shows the restore recreates it with the backed-up mode rather than a
    // default one.
    fs::remove(folder.poolFile());
    ASSERT_TRUE(Restore("b").ok());
    EXPECT_EQ(fs::status(folder.poolFile()).permissions(), fs::perms(0600));
}

// Each way a backup can be incomplete (a killed copy) or altered after it
// was made: restore refuses it and changes nothing, not even a safety copy.
TEST_F(Backups, AnIncompleteOrAlteredBackupIsRefused)
{
    // Each entry pairs a description, which also names its backup, with damage done after the
    // backup is made. The damage is a missing or truncated file, byte 100 of Game.dat changed so
    // its checksum fails, or a manifest that is missing, empty, names a path outside the backup,
    // or lacks its last three characters.
    const std::vector<std::pair<const char*, std::function<void(const fs::path&)>>> damage = {
        {"a file missing", [](const fs::path& b) { fs::remove(b / "Pool.dat"); }},
        {"a file cut short", [](const fs::path& b) { fs::resize_file(b / "SportBox.Dat", 0); }},
        {"a byte changed",
         [](const fs::path& b) {
             std::string bytes = ReadBytes(b / "Game.dat");
             bytes[100] = 'x';
             WriteBytes(b / "Game.dat", bytes);
         }},
        {"no manifest", [](const fs::path& b) { fs::remove(b / "Manifest.txt"); }},
        {"an empty manifest", [](const fs::path& b) { WriteBytes(b / "Manifest.txt", ""); }},
        {"a manifest naming another file",
         [](const fs::path& b) {
             WriteBytes(b / "Manifest.txt", ReadBytes(b / "Manifest.txt") + "0000000000000000 0 ../x\n");
         }},
        {"a manifest cut mid-line",
         [](const fs::path& b) {
             const std::string text = ReadBytes(b / "Manifest.txt");
             WriteBytes(b / "Manifest.txt", text.substr(0, text.size() - 3));
         }},
    };
    for (const auto& [what, harm] : damage) {
        // Writing 'a', backing up, then writing 'z' means any file a restore touched would differ
        // from the snapshot taken just before it.
        WriteSeason('a');
        harm(BackUp(what));
        WriteSeason('z');
        const std::string before = Contents();
        const Status status = Restore(what);
        EXPECT_FALSE(status.ok()) << what;
        EXPECT_NE(status.message().find("incomplete or was altered; nothing was restored"), std::string::npos)
            << what << ": " << status.message();
        EXPECT_EQ(Contents(), before) << what;
        // An empty safety path shows the check came before the safety backup, so a refused backup
        // leaves no extra folder either.
        EXPECT_TRUE(safety.empty()) << what;
        EXPECT_TRUE(restored.empty()) << what;
    }
}

TEST_F(Backups, RestoreReadsOnlyTheBackupsOwnWholeFiles)
{
    test::TempFolder elsewhere;
    const std::string outside(GameFileSize, 'o');
    WriteBytes(elsewhere / "Game.dat", outside);
    WriteBytes(elsewhere / "Short.dat", "7 bytes");
    // A backup whose manifest matches what its links lead to.
    const auto forged = [&](const std::string& name, const std::string& bytes, const std::function<void()>& place) {
        fs::create_directories(temp / "Backups" / name);
        place();
        WriteBytes(temp / "Backups" / name / "Manifest.txt",
                   ManifestText({{"Game.dat", bytes.size(), BackupChecksum(bytes)}}));
    };
    forged("file link", outside,
           [&] { fs::create_symlink(elsewhere / "Game.dat", temp / "Backups/file link/Game.dat"); });
    forged("seven bytes", "7 bytes", [&] { WriteBytes(temp / "Backups/seven bytes/Game.dat", "7 bytes"); });
    // Here the backup folder itself is a link, to a folder holding a valid-looking manifest and a
    // full-size Game.dat.
    fs::create_directory_symlink(elsewhere.path(), temp / "Backups/folder link");
    WriteBytes(elsewhere / "Manifest.txt", ManifestText({{"Game.dat", outside.size(), BackupChecksum(outside)}}));

    WriteSeason('a');
    const std::string before = Contents();
    // The names tried are two links, a file of the wrong size, the Backups folder itself and its
    // parent, a path leading back in through "..", and the empty name. Each is refused without
    // touching the season or making a safety copy.
    for (const char* name : {"file link", "seven bytes", "folder link", ".", "..", "../Backups/seven bytes", ""}) {
        EXPECT_FALSE(Restore(name).ok()) << name;
        EXPECT_EQ(Contents(), before) << name;
        EXPECT_TRUE(safety.empty()) << name;
    }
    EXPECT_NE(Restore("file link").message().find("is a link"), std::string::npos);
    EXPECT_NE(Restore("seven bytes").message().find("cannot be 7 bytes long"), std::string::npos);
    // A name that is no backup says which there are; a link says it is one.
    EXPECT_EQ(Restore("nosuch").message(),
              "There is no backup \"nosuch\" in \"" + (temp / "Backups").string()
                  + "\". The newest there are seven bytes, folder link, file link.");
    EXPECT_EQ(Restore("folder link").message(),
              "\"folder link\" in \"" + (temp / "Backups").string() + "\" is a link, not a backup.");

    // Nor through a linked "Backups".
    const fs::path real = BackUp("b");
    // After the real Backups folder is moved elsewhere and linked back, "b" is a sound backup
    // reachable only through a link, and the restore refuses it.
    fs::rename(temp / "Backups", elsewhere / "Backups");
    fs::create_directory_symlink(elsewhere / "Backups", temp / "Backups");
    EXPECT_FALSE(Restore("b").ok());
    EXPECT_EQ(Contents(), before);
}

TEST_F(Backups, ARestoreReplacesAllFilesOrNone)
{
    WriteSeason('a');
    const std::string old = Contents();
    BackUp("b");
    WriteSeason('z');
    const std::string before = Contents();
    // A read-only Pool.dat is found before anything is written, so the message says nothing was
    // restored and mentions no safety copy.
    fs::permissions(folder.poolFile(), fs::perms(0444));
    Status status = Restore("b");
    EXPECT_FALSE(status.ok());
    EXPECT_NE(status.message().find("Pool.dat\" is marked read-only, so nothing was restored"), std::string::npos)
        << status.message();
    EXPECT_EQ(Contents(), before);

    // A failure after the safety copy says where the old files are.
    fs::permissions(folder.poolFile(), fs::perms(0644));
    // A non-empty folder at the name the new Pool.dat is staged under makes the restore fail after
    // the safety backup exists, so the message must say where the old files are.
    fs::create_directories(temp / "Pool.dat.restoring" / "in the way");
    status = Restore("b");
    EXPECT_FALSE(status.ok());
    ASSERT_FALSE(safety.empty());
    EXPECT_NE(status.message().find("Nothing was restored; the files as they were are also backed up in \""
                                    + safety.string() + "\""),
              std::string::npos)
        << status.message();
    EXPECT_EQ(Contents(), before);
    // The Game.dat copy staged before the failure is removed again.
    EXPECT_FALSE(fs::exists(temp / "Game.dat.restoring"));

    fs::remove_all(temp / "Pool.dat.restoring");
    ASSERT_TRUE(Restore("b").ok());
    // With the obstacle gone, all five files come back from "b", and the safety backup holds the
    // 'z' season they replaced.
    EXPECT_EQ(Contents(), old);
    EXPECT_EQ(restored.size(), 5u);
    EXPECT_EQ(ReadBytes(safety / "Game.dat"), std::string(GameFileSize, 'z'));
}

// A restore killed once its journal is written is completed, from wherever
// it stopped; one killed earlier leaves the old files and nothing else.
TEST_F(Backups, AnInterruptedRestoreIsCompletedOrUndone)
{
    WriteSeason('a');
    // The journal lists two files, but only Pool.dat still has a staged copy, so Game.dat counts
    // as already moved and only Pool.dat is finished.
    WriteBytes(temp / "Pool.dat.restoring", "new pool");  // Game.dat was already put in place
    WriteBytes(temp / "Restore.journal", "Game.dat\nPool.dat\n");
    std::vector<std::string> finished;
    ASSERT_TRUE(FinishInterruptedRestore(folder, finished).ok());
    EXPECT_EQ(finished, std::vector<std::string>{"Pool.dat"});
    EXPECT_EQ(ReadBytes(folder.poolFile()), "new pool");
    EXPECT_FALSE(fs::exists(temp / "Restore.journal"));
    EXPECT_FALSE(fs::exists(temp / "Pool.dat.restoring"));

    // Without a journal, a staged copy is discarded and the live file is kept; here Game.dat keeps
    // its 'a' season.
    WriteBytes(temp / "Game.dat.restoring", "half");  // killed before the journal
    finished.clear();
    ASSERT_TRUE(FinishInterruptedRestore(folder, finished).ok());
    EXPECT_TRUE(finished.empty());
    EXPECT_EQ(ReadBytes(folder.gameFile()), std::string(GameFileSize, 'a'));
    EXPECT_FALSE(fs::exists(temp / "Game.dat.restoring"));

    // A journal naming a path outside the folder makes the call fail, and the journal is left in
    // place rather than deleted.
    WriteBytes(temp / "Restore.journal", "../Game.dat\n");  // never acted on
    EXPECT_FALSE(FinishInterruptedRestore(folder, finished).ok());
    EXPECT_TRUE(fs::exists(temp / "Restore.journal"));
}

// The program opens "Pool.dat": a backup spelling it otherwise (copied from
// another system) is restored under that name, never beside it.
TEST_F(Backups, ARestoreWritesTheNamesThePoolUses)
{
    WriteSeason('a');
    const fs::path backup = BackUp("b");
    fs::rename(backup / "Pool.dat", backup / "POOL.DAT");
    fs::rename(backup / "SportBox.Dat", backup / "sportbox.dat");
    std::string manifest = ReadBytes(backup / "Manifest.txt");
    // The replaced lengths, 8 and 12, are those of "Pool.dat" and "SportBox.Dat", so the edited
    // manifest matches the renamed files.
    manifest.replace(manifest.find("Pool.dat"), 8, "POOL.DAT");
    manifest.replace(manifest.find("SportBox.Dat"), 12, "sportbox.dat");
    WriteBytes(backup / "Manifest.txt", manifest);
    const std::string old = Contents();
    WriteSeason('z');
    ASSERT_TRUE(Restore("b").ok());
    EXPECT_EQ(Contents(), old);
    EXPECT_FALSE(fs::exists(temp / "POOL.DAT"));
    EXPECT_FALSE(fs::exists(temp / "sportbox.dat"));
    EXPECT_NE(std::ranges::find(restored, "Pool.dat"), restored.end());

    // Two spellings: the program's own is the one it used; without it, the
    // backup cannot say which is meant.
    const std::string pool(PlayerRecordSize, 'p');
    const std::string other(PlayerRecordSize, 'o');
    WriteBytes(backup / "pool.dat", other);
    WriteBytes(backup / "Pool.dat", pool);
    // substr(18) drops the 18-character header line "Tailgate backup 1\n" that ManifestText begins
    // with, so only the two entry lines are appended. The backup now holds POOL.DAT, pool.dat and
    // Pool.dat.
    WriteBytes(backup / "Manifest.txt",
               manifest
                   + ManifestText({{"pool.dat", other.size(), BackupChecksum(other)},
                                   {"Pool.dat", pool.size(), BackupChecksum(pool)}})
                         .substr(18));
    ASSERT_TRUE(Restore("b").ok());
    EXPECT_EQ(ReadBytes(folder.poolFile()), pool);
    // That leaves POOL.DAT and pool.dat, neither in the program's own spelling, so the restore
    // cannot choose and changes nothing.
    fs::remove(backup / "Pool.dat");
    WriteBytes(backup / "Manifest.txt",
               manifest + ManifestText({{"pool.dat", other.size(), BackupChecksum(other)}}).substr(18));
    const Status status = Restore("b");
    EXPECT_FALSE(status.ok());
    EXPECT_NE(status.message().find("\"Pool.dat\" in two spellings"), std::string::npos) << status.message();
    EXPECT_EQ(ReadBytes(folder.poolFile()), pool);
}

TEST_F(Backups, ABackupHoldingALinkItsManifestDoesNotNameIsRefused)
{
    WriteSeason('a');
    const fs::path backup = BackUp("b");
    // The manifest does not name this link, yet its presence alone makes the restore refuse the
    // whole backup.
    fs::create_symlink("/etc/passwd", backup / "Notes.txt");
    WriteSeason('z');
    const std::string before = Contents();
    const Status status = Restore("b");
    EXPECT_FALSE(status.ok());
    EXPECT_NE(status.message().find("Notes.txt\" is a link"), std::string::npos) << status.message();
    EXPECT_EQ(Contents(), before);
    EXPECT_TRUE(safety.empty());
}

TEST_F(Backups, ALinkedBackupsFolderIsRefused)
{
    WriteSeason('a');
    test::TempFolder elsewhere;
    fs::create_directory_symlink(elsewhere.path(), temp / "Backups");
    BackupResult made;
    const Status status = BackUpSeason(folder, "b", made);
    EXPECT_FALSE(status.ok());
    EXPECT_NE(status.message().find("is a link or not a folder"), std::string::npos) << status.message();
    // Nothing is written through the linked folder.
    EXPECT_TRUE(fs::is_empty(elsewhere.path()));
}

// A backup killed while being made leaves a hidden folder; the next backup
// removes it, unless another backup is being made at that moment.
TEST_F(Backups, WhatKilledBackupsLeftIsRemovedWhenNoBackupRuns)
{
    WriteSeason('a');
    // A hidden ".making-" folder holding a partial file and a subfolder stands for a backup killed
    // mid-copy.
    fs::create_directories(temp / "Backups/.making-Ab12Cd/sub");
    WriteBytes(temp / "Backups/.making-Ab12Cd/Game.dat", "half");
    {
        const int other = ::open((temp / "Backups").c_str(), O_RDONLY | O_DIRECTORY);
        ASSERT_GE(other, 0);
        // A shared lock on the Backups folder through another descriptor stands for a backup in
        // progress, so the first backup must leave the leftover alone.
        ASSERT_EQ(::flock(other, LOCK_SH), 0);  // a backup being made
        BackUp("first");
        EXPECT_TRUE(fs::exists(temp / "Backups/.making-Ab12Cd"));
        ::close(other);
    }
    BackUp("second");
    // Once the lock is released, the next backup removes the leftover and keeps the earlier
    // finished backup.
    EXPECT_FALSE(fs::exists(temp / "Backups/.making-Ab12Cd"));
    EXPECT_TRUE(fs::exists(temp / "Backups/first/Manifest.txt"));
}

TEST_F(Backups, AnInterruptedRestoreNeverFollowsALink)
{
    WriteSeason('a');
    const std::string before = Contents();
    test::TempFolder elsewhere;
    WriteBytes(elsewhere / "Pool.dat", std::string(PlayerRecordSize, 'x'));
    // The staged Pool.dat is a link to a file outside the folder, while the staged Game.dat is a
    // plain full-size file.
    fs::create_symlink(elsewhere / "Pool.dat", temp / "Pool.dat.restoring");
    WriteBytes(temp / "Game.dat.restoring", std::string(GameFileSize, 'n'));
    WriteBytes(temp / "Restore.journal", "Game.dat\nPool.dat\n");
    std::vector<std::string> finished;
    const Status status = FinishInterruptedRestore(folder, finished);
    EXPECT_FALSE(status.ok());
    EXPECT_NE(status.message().find("Pool.dat.restoring\" is not a file the restore wrote"), std::string::npos)
        << status.message();
    EXPECT_TRUE(finished.empty());
    // Even Game.dat, whose staged copy is sound, is not moved in, so the link is found before any
    // file is replaced. The journal stays for a later attempt.
    EXPECT_EQ(Contents(), before);
    EXPECT_TRUE(fs::exists(temp / "Restore.journal"));
}

TEST(BackupManifest, ReadsWhatItWritesAndNothingElse)
{
    // The second entry, of size 0, shows that an empty file round-trips.
    const std::vector<ManifestEntry> entries = {{"Game.dat", 6840, 0x0123456789abcdefULL}, {"Sportbox.dat", 0, 1}};
    std::vector<ManifestEntry> read;
    ASSERT_TRUE(ParseManifest(ManifestText(entries), read).ok());
    ASSERT_EQ(read.size(), 2u);
    EXPECT_EQ(read[1].name, "Sportbox.dat");
    EXPECT_EQ(read[0].checksum, 0x0123456789abcdefULL);
    EXPECT_EQ(read[0].size, 6840u);
    const std::string header = "Tailgate backup 1\n";
    // Refused inputs, in order: a header with no entries, an entry without its final newline, a
    // name that is not a season file, a checksum one hex digit short, a negative size, the same
    // name twice, and an entry with no header.
    for (const std::string& bad :
         {header, header + "0123456789abcdef 1 Game.dat", header + "0123456789abcdef 1 Other.dat\n",
          header + "0123456789abcde 1 Game.dat\n", header + "0123456789abcdef -1 Game.dat\n",
          header + "0123456789abcdef 1 Game.dat\n0123456789abcdef 1 Game.dat\n",
          std::string("0123456789abcdef 1 Game.dat\n")})
        EXPECT_FALSE(ParseManifest(bad, read).ok()) << bad;
    // Fixed checksums of the empty string and "a" pin the checksum function, so any change to it
    // fails here rather than turning existing backups into refused ones.
    EXPECT_EQ(BackupChecksum(""), 0xcbf29ce484222325ULL);
    EXPECT_EQ(BackupChecksum("a"), 0xaf63dc4c8601ec8cULL);
}

TEST(BackupAndRestore, ABackupComesBackByteForByte)
{
    test::TempFolder temp;
    const PoolFolder folder(temp.path());
    const std::string games(GameFileSize, 'g');
    test::WriteBytes(folder.gameFile(), games);
    test::WriteBytes(folder.settingsFile(), "[Tailgate]\r\nCurrentWeek=3\r\n");
    BackupResult backup;
    ASSERT_TRUE(BackUpSeason(folder, "2026-12-13 101500", backup).ok());
    EXPECT_EQ(backup.folder, temp.path() / "Backups" / "2026-12-13 101500");
    EXPECT_EQ(test::ReadBytes(backup.folder / "Game.dat"), games);
    // Only files that exist are backed up, and this season has no Pool.dat.
    EXPECT_FALSE(std::filesystem::exists(backup.folder / "Pool.dat"));
    BackupResult second;
    ASSERT_TRUE(BackUpSeason(folder, "2026-12-13 101500", second).ok());
    // A second backup under a name already taken gets " (2)" appended instead of overwriting the
    // first.
    EXPECT_EQ(second.folder.filename(), "2026-12-13 101500 (2)");

    test::WriteBytes(folder.gameFile(), "changed");
    std::filesystem::path safety;
    std::vector<std::string> restored;
    ASSERT_TRUE(RestoreSeason(folder, "2026-12-13 101500", "2026-12-13 101600", safety, restored).ok());
    EXPECT_EQ(test::ReadBytes(folder.gameFile()), games);
    // restored lists only the files the backup held, in name order.
    EXPECT_EQ(restored, (std::vector<std::string>{"Game.dat", "Tailgate.ini"}));
    EXPECT_EQ(test::ReadBytes(safety / "Game.dat"), "changed");

    // Names that climb out of the Backups folder, the empty name and an unknown name all fail
    // before any safety backup is made.
    for (const char* name : {"../..", "", "nope", "2026-12-13 101500/../.."}) {
        restored.clear();
        safety.clear();
        EXPECT_FALSE(RestoreSeason(folder, name, "x", safety, restored).ok()) << name;
        EXPECT_TRUE(safety.empty());
    }
}

TEST(BackupAndRestore, AFailingBackupLeavesNothingAndStopsTheNewSeason)
{
    test::TempFolder temp;
    const PoolFolder folder(temp.path());
    test::WriteBytes(folder.gameFile(), "games");
    // A read-only season folder keeps the Backups folder from being created. The check runs
    // without root rights because root ignores these permissions, and the helper returns no result
    // when it cannot drop them.
    std::filesystem::permissions(temp.path(), std::filesystem::perms(0555));
    const auto result = test::RunWithoutPrivileges([&] {
        BackupResult backup;
        return !BackUpSeason(folder, "now", backup).ok();
    });
    // Write access is given back before any assertion so the temporary folder can still be
    // removed.
    std::filesystem::permissions(temp.path(), std::filesystem::perms::owner_all);
    if (!result)
        GTEST_SKIP() << "cannot drop root's rights here";
    EXPECT_TRUE(*result);
    EXPECT_FALSE(std::filesystem::exists(temp / "Backups"));
    EXPECT_EQ(test::ReadBytes(folder.gameFile()), "games");
}

}  // namespace
}  // namespace tailgate
