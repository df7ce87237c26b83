// A whole pool folder: whatever its three files hold, the season loads,
// reports its damage and grades without harm, down to each member's
// statistics and graph.
#include "fuzz_input.h"
#include "model/files/season_load.h"
#include "model/scoring/player_graph.h"
#include "model/scoring/player_stats.h"
#include "model/scoring/pool_stats.h"
#include "model/scoring/standings.h"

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
    // Whatever the settings file holds, loading must leave the current week within 1 to NumWeeks,
    // since every model below is built for that week.
    if (season.CurrentWeek < 1 || season.CurrentWeek > NumWeeks)
        std::abort();
    StandingsModel standings(season);
    (void)standings.textFile();
    const PoolStatsModel stats(season, season.CurrentWeek);
    (void)stats.textFile();
    PlayerStatsModel players(season, season.Options.PoolSort, season.CurrentWeek);
    (void)players.previousWeek();
    (void)players.nextWeek();
    const PoolGraphRecord pool = GetTotalPoolRecord(season, ModeForOptions(season.Options));
    // Only the first three members get per-member statistics and graphs, however many the pool
    // file holds.
    for (int player = 0; player < season.NumPlayers() && player < 3; ++player) {
        (void)players.textFile(player);
        const PlayerGraphRecord record = GetPlayerGraphRecord(season, player, ModeForOptions(season.Options));
        for (const GraphMethod method : {GraphMethod::Wins, GraphMethod::ConfidencePoints, GraphMethod::WinPct})
            (void)PlotGraph(method, record, pool);
        (void)GraphBitmapName(season.Players[static_cast<std::size_t>(player)]);
    }
    return 0;
}
