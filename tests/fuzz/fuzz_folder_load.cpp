// A whole pool folder: whatever its three files hold, the season loads,
// reports its damage and grades without harm.
#include "core/season_load.h"
#include "fuzz_input.h"
#include "scoring/pool_stats.h"
#include "scoring/standings.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace tailgate;
    const PoolFolder folder = fuzz::WritePool(fuzz::SplitPoolInput(data, size));
    Season season;
    std::vector<DamagedFile> damaged;
    (void)LoadSeasonFiles(season, folder, &damaged, LoadMode::ReadOnly);
    (void)LoadSeasonSettings(season, folder);
    if (season.CurrentWeek < 1 || season.CurrentWeek > NumWeeks)
        std::abort();
    StandingsModel standings(season);
    (void)standings.textFile();
    const PoolStatsModel stats(season, season.CurrentWeek);
    (void)stats.textFile();
    return 0;
}
