#pragma once

// Writes a season as a pool folder holds it: Game.dat, Pool.dat and the
// options and current week in the settings file.
#include "model/files/data_files.h"
#include "model/files/pool_folder.h"
#include "model/files/profile_file.h"
#include "model/files/season_load.h"
#include "model/season/season_data.h"

#include <filesystem>

namespace tailgate {

inline bool WriteSeasonFolder(const Season& season, const std::filesystem::path& path)
{
    const PoolFolder folder(path);
    return SaveSeasonGames(season, folder).ok() && SaveSeasonPool(season, folder).ok()
        && SettingsFile(folder.settingsFile())
               .update([&season](ProfileDocument& settings) {
                   WritePoolOptions(season.Options, settings);
                   WriteCurrentWeek(season.CurrentWeek, settings);
               })
               .ok();
}

}  // namespace tailgate
