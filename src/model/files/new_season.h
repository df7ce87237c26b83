#pragma once

#include "model/files/file_io.h"
#include "model/season/season_data.h"

#include <string>
#include <vector>

namespace tailgate {

class PoolFolder;

// Starts a new season: the current week goes back to 1 and the player ID
// counter to 0 (in memory and in the settings file), the sports box digits
// and game numbers are dropped, the schedule, roster and sports box files
// among `files` (names in the pool folder, as the backup made just before
// found and copied them) are deleted and the season in memory is cleared. Team names, pool options,
// picksheet settings and the main window's look stay. Stops at the first
// step that fails and says which.
// Whether a new season deletes the file of that name (the settings file
// stays): the schedule, the roster or a sports box file, in any case.
bool IsSeasonDataFile(const std::string& name);

Status StartNewSeason(Season& season, const PoolFolder& folder, const std::vector<std::string>& files);

}  // namespace tailgate
