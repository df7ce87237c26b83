#pragma once

#include "core/file_io.h"

#include <ctime>
#include <filesystem>
#include <string>
#include <vector>

namespace tailgate {

class PoolFolder;

// A backup is a folder "Backups/<YYYY-MM-DD HHMMSS>" in the pool folder
// holding a copy of each season file that existed: Game.dat, Pool.dat,
// Tailgate.ini, SportBox.Dat and SBPlayer.dat.

// The name of a backup made at that local time.
std::string BackupName(std::time_t when);

// Copies the season files into a new backup folder (a second backup in the
// same second gets " (2)" and so on). On failure nothing of the backup is
// left and the status says why.
Status BackUpSeason(const PoolFolder& folder, const std::string& name, std::filesystem::path& backup);

// Puts the named backup's files back, each replaced atomically, after first
// backing up the files as they are (into `safety`, named `safetyName`).
// `name` must be the name of a folder in "Backups"; `restored` lists the
// files put back.
Status RestoreSeason(const PoolFolder& folder, const std::string& name, const std::string& safetyName,
                     std::filesystem::path& safety, std::vector<std::string>& restored);

}  // namespace tailgate
