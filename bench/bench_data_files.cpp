// How long a season takes to load and save as the pool grows.
#include "model/files/data_files.h"
#include "model/files/pool_folder.h"
#include "model/files/profile_file.h"
#include "model/files/season_load.h"
#include "model/season/team_table.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>

namespace tailgate {
namespace {

// Builds the roster with fixed, repeatable values, so every run and every argument writes the same
// pool. Nothing is random, and each member's picks differ only by the shift that comes from its
// index.
std::vector<PlayerRec> MakeRoster(int members)
{
    std::vector<PlayerRec> players(static_cast<std::size_t>(members));
    for (int i = 0; i < members; ++i) {
        auto& player = players[static_cast<std::size_t>(i)];
        player.Name = "Member " + std::to_string(i);
        // IDs run from 1 upward in roster order, so member i has ID i + 1.
        player.PlayerId = static_cast<std::int16_t>(i + 1);
        for (int week = 0; week < NumWeeks; ++week) {
            for (int game = 0; game < GamesPerWeek; ++game) {
                // Picks cycle through 1..137 as i + week + game grows. For example, i=0, week=0,
                // game=0 gives 1; i=136 gives 137; i=137 wraps back to 1. Confidence is simply the
                // game slot plus one.
                player.Picks[week][game] = static_cast<std::uint8_t>(1 + (i + week + game) % 137);
                player.Conf[week][game] = static_cast<std::uint8_t>(1 + game);
            }
            // The tiebreak takes values 30..69: member 45 gets 30 + 5 = 35.
            player.Tiebreak[week] = static_cast<std::uint8_t>(30 + i % 40);
        }
    }
    return players;
}

// A pool folder of the given size under the temporary folder.
class BenchFolder {
public:
    // The folder is created in the member initializer before the body runs, so every file below
    // lands in an existing directory. Any failed write aborts, because a benchmark run against a
    // half-written folder would time the wrong work.
    explicit BenchFolder(int members) : m_folder(MakeTemporaryFolder())
    {
        auto players = MakeRoster(members);
        // The game file holds an empty GameTable, so the loads and saves timed below scale only
        // with the member count.
        if (!RewritePool(players, m_folder.poolFile(), m_folder.rosterTempFile()).ok()
            || !SaveGames(GameTable{}, m_folder.gameFile()).ok())
            std::abort();
        // Slot 0 is skipped. Each other slot gets a "School Name" entry keyed by its number, all
        // with the same value.
        for (int slot = 1; slot < NumTeams; ++slot) {
            if (!SettingsFile(m_folder.settingsFile()).write("School Name", std::to_string(slot), "Team").ok())
                std::abort();
        }
    }
    // Removes the whole folder, including anything the benchmarks wrote into it.
    ~BenchFolder() { std::filesystem::remove_all(m_folder.path()); }

    [[nodiscard]] const PoolFolder& folder() const { return m_folder; }

private:
    // mkdtemp replaces the XXXXXX in place inside the string's buffer, so afterwards pattern holds
    // the path of the folder it created.
    static std::filesystem::path MakeTemporaryFolder()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "tailgate-bench-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr)
            std::abort();
        return pattern;
    }

    PoolFolder m_folder;
};

// A new Season is made on each iteration, so no loaded state carries over and every pass reads the
// whole folder.
void LoadWholeSeason(benchmark::State& state)
{
    const BenchFolder bench(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        Season season;
        if (!LoadSeason(season, bench.folder()).ok())
            state.SkipWithError("load failed");
        benchmark::DoNotOptimize(season.Players.data());
    }
    // Reports throughput in members, so the per-member cost can be compared across 20, 1,000 and
    // 10,000.
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(LoadWholeSeason)->Arg(20)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

void SavePicks(benchmark::State& state)
{
    const BenchFolder bench(static_cast<int>(state.range(0)));
    std::vector<PlayerRec> players;
    // The roster is loaded once, outside the timed loop, so the loop measures only SavePool
    // rewriting the same file.
    if (!LoadPool(players, bench.folder().poolFile()).ok())
        std::abort();
    for (auto _ : state) {
        if (!SavePool(players, bench.folder().poolFile()).ok())
            state.SkipWithError("save failed");
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(SavePicks)->Arg(20)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

void WriteOneSetting(benchmark::State& state)
{
    // Twenty members is enough here, since one settings write does not depend on the pool's size.
    const BenchFolder bench(20);
    const SettingsFile settings(bench.folder().settingsFile());
    int week = 1;
    for (auto _ : state) {
        // The value cycles 2, 3, ..., 24, 1, 2, ... (week 23 gives 23 % 24 + 1 = 24, and week 24
        // gives 1), so each write changes the stored value.
        if (!settings.write("Tailgate", "CurrentWeek", std::to_string(week++ % 24 + 1)).ok())
            state.SkipWithError("write failed");
    }
}
BENCHMARK(WriteOneSetting)->Unit(benchmark::kMicrosecond);

// Every setting the program reads at start-up, from a settings file grown
// to the given number of megabytes by sections nobody reads.
void ReadStartUpSettings(benchmark::State& state)
{
    std::string text;
    // The argument is in megabytes, shifted left by 20: Arg(50) gives 52,428,800 bytes.
    const auto bytes = static_cast<std::size_t>(state.range(0)) << 20;
    // Whole sections of 20 CRLF-terminated keys are appended until the target is reached, so the
    // text may run a little past it.
    for (int section = 0; text.size() < bytes; ++section) {
        text.append("[Extra").append(std::to_string(section)).append("]\r\n");
        for (int key = 0; key < 20; ++key)
            text.append("Key").append(std::to_string(key)).append("=Some value or other\r\n");
    }
    for (auto _ : state) {
        // Parsing happens inside the loop, so the timing covers scanning all the padding as well
        // as the few lookups that follow.
        const ProfileDocument document = ProfileDocument::fromBytes(text);
        Season season;
        ReadSettings(season, document);
        LoadTeamNames(season.TeamNames, document);
        LoadTeamAbbrs(season.TeamAbbrs, document);
        benchmark::DoNotOptimize(season.TeamNames.data());
    }
}
BENCHMARK(ReadStartUpSettings)->Arg(1)->Arg(50)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tailgate
