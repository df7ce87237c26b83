#pragma once

#include "core/file_io.h"
#include "core/season_data.h"

namespace tailgate {

class PoolFolder;

// Starts a new season: the current week goes back to 1 and the player ID
// counter to 0 (in memory and in the settings file), the sports box digits
// and game numbers are dropped, the schedule, roster and sports box files
// are deleted and the season in memory is cleared. Team names, pool options,
// picksheet settings and the main window's look stay. Stops at the first
// step that fails and says which.
Status StartNewSeason(Season& season, const PoolFolder& folder);

}  // namespace tailgate
