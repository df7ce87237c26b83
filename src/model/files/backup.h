#pragma once

#include "model/files/file_io.h"

#include <cstdint>
#include <ctime>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace tailgate {

class PoolFolder;

// A backup is a folder "Backups/<YYYY-MM-DD HHMMSS>" in the pool folder
// holding a copy of each season file that existed (Game.dat, Pool.dat,
// Tailgate.ini, SportBox.Dat and SBPlayer.dat, spelt as they were found) and
// a manifest naming each with its size and checksum. It is built under a
// hidden temporary name and renamed only when whole, so a folder with the
// manifest's name is never a partial backup; restore checks it all the same.

// The name of a backup made at that local time.
std::string BackupName(std::time_t when);

// The season files in the pool folder, spelt as they are there: the names
// are matched ignoring case, as files copied from other systems often have
// it changed. Regular files only.
Status FindSeasonFiles(const PoolFolder& folder, std::vector<std::string>& found);

// What a backup made, or why it failed.
struct BackupResult {
    std::filesystem::path folder;    // the finished backup
    std::vector<std::string> files;  // the season files it holds
    std::string unreadable;          // the season file that could not be read, when that stopped it
};

// Copies the season files found, except those in `leaveOut`, into a new
// backup folder (a second backup in the same second gets " (2)" and so on),
// each with its mode. On failure nothing of the backup is left and the status
// says why; a "Backups" that is a link is refused. What killed backups left
// is removed while no other backup is being made.
Status BackUpSeason(const PoolFolder& folder, const std::string& name, BackupResult& made,
                    const std::vector<std::string>& leaveOut = {});

// Puts the named backup's files back, after checking the whole backup against
// its manifest and that every file it replaces may be replaced, and after
// first backing up the files as they are (into `safety`, named
// `safetyName`). The files are replaced together: a failure or a kill part
// way leaves the old files or, once FinishInterruptedRestore has run, the new
// ones. `restored` lists the files put back.
Status RestoreSeason(const PoolFolder& folder, const std::string& name, const std::string& safetyName,
                     std::filesystem::path& safety, std::vector<std::string>& restored);

// Completes a restore that was stopped after all its files were ready, and
// removes what a restore stopped earlier left. Runs only while the pool is
// locked. `finished` lists the files it put in place.
Status FinishInterruptedRestore(const PoolFolder& folder, std::vector<std::string>& finished);

// Whether a restore stopped part way has still to be completed (by
// FinishInterruptedRestore); until then the pool's files are a mixture.
bool RestorePending(const PoolFolder& folder);

// What to tell a user who reads the pool meanwhile.
std::string PendingRestoreText(const PoolFolder& folder);

// The parts of a backup open to anyone who can write in its folder, kept
// apart for checking: the manifest, the backup's name and a file's size.
struct ManifestEntry {
    std::string name;
    std::uint64_t size = 0;
    std::uint64_t checksum = 0;
};

inline constexpr std::string_view BackupManifestName = "Manifest.txt";

// FNV-1a, 64 bits: catches a changed or truncated copy.
std::uint64_t BackupChecksum(std::string_view bytes);

std::string ManifestText(const std::vector<ManifestEntry>& entries);

// Reads a manifest: a header line, then "<checksum> <size> <name>" a line,
// each name a season file, once. Anything else is refused.
Status ParseManifest(std::string_view text, std::vector<ManifestEntry>& entries);

// A backup's name names one folder inside "Backups": not hidden, no path.
bool IsBackupName(std::string_view name);

// Whether a season file of that name may be that long (Game.dat is empty or
// one whole schedule, Pool.dat whole member records, and so on).
Status CheckSeasonFileSize(std::string_view name, std::uint64_t size);

}  // namespace tailgate
