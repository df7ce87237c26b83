// Grading and ordering a whole 24-week season as the pool grows. The cost per
// member must stay flat: nothing may be quadratic in the number of members.
#include "cli/cli_commands.h"
#include "model/files/data_files.h"
#include "model/files/profile_file.h"
#include "model/files/season_load.h"
#include "model/reports/all_picks.h"
#include "model/reports/pick_matrix.h"
#include "model/reports/picksheets.h"
#include "model/reports/published_pages.h"
#include "model/scoring/graded_season.h"
#include "model/scoring/player_graph.h"
#include "model/scoring/player_stats.h"
#include "model/scoring/pool_room.h"
#include "model/scoring/pool_stats.h"
#include "model/scoring/scoring.h"
#include "model/scoring/standings.h"
#include "pool_on_disk.h"
#include "realistic_season.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <random>
#include <sstream>

namespace tailgate {
namespace {

// The fixed seed 42 makes every argument and every run grade the same season. Teams are paired 1
// and 2, 3 and 4, and so on in each slot.
Season FullSeason(int members)
{
    Season season;
    std::mt19937 random(42);
    for (int week = 0; week < NumWeeks; ++week) {
        for (int slot = 0; slot < GamesPerWeek; ++slot) {
            GameRec& game = season.Games[week][slot];
            game.AwayTeam = static_cast<std::uint8_t>(1 + 2 * slot);
            game.HomeTeam = static_cast<std::uint8_t>(2 + 2 * slot);
            // Scores fall in 0..44. The spread is one of 0, 1.5, ..., 10.5.
            game.AwayScore = static_cast<std::uint8_t>(random() % 45);
            game.HomeScore = static_cast<std::uint8_t>(random() % 45);
            game.AwaySpread = static_cast<float>(random() % 8) * 1.5f;
            const bool awayWins = game.AwayScore > game.HomeScore;
            const bool tie = game.AwayScore == game.HomeScore;
            // A tie gives 0 for both Winner and Loser. If away scores 21 and home 17, Winner is
            // AwayTeam, Loser is HomeTeam, WinScore is 21 and LoseScore is 17.
            game.Winner = tie ? 0 : awayWins ? game.AwayTeam : game.HomeTeam;
            game.Loser = tie ? 0 : awayWins ? game.HomeTeam : game.AwayTeam;
            game.WinScore = std::max(game.AwayScore, game.HomeScore);
            game.LoseScore = std::min(game.AwayScore, game.HomeScore);
        }
    }
    // Picks draw from the same generator after all the games, so any change to the game loop above
    // also changes every member's picks.
    season.Players.resize(static_cast<std::size_t>(members));
    for (PlayerRec& player : season.Players) {
        for (int week = 0; week < NumWeeks; ++week) {
            for (int slot = 0; slot < GamesPerWeek; ++slot) {
                const GameRec& game = season.Games[week][slot];
                player.Picks[week][slot] = random() % 2 ? game.AwayTeam : game.HomeTeam;
                // Confidence depends only on slot and week, so every member ranks the games the
                // same way; only the chosen side is random.
                player.Conf[week][slot] = static_cast<std::uint8_t>(1 + (slot + week) % 15);
            }
            player.Tiebreak[week] = static_cast<std::uint8_t>(random() % 80);
        }
    }
    // Setting the current week to the last one makes every week count as played for grading and
    // reports.
    season.CurrentWeek = NumWeeks;
    season.Options.PointSpreads = "Yes";
    season.Options.PoolSort = "Confidence";
    return season;
}

void GradeSeason(benchmark::State& state)
{
    const Season season = FullSeason(static_cast<int>(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(GetPtSpSeasonWins(season, 0, NumWeeks - 1));
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(GradeSeason)->Arg(20)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

// The season graded (every week, one pass), against finding that nothing
// grading reads has changed since the grades were kept.
void SeasonGradesRealistic(benchmark::State& state)
{
    const Season season = RealisticSeason(static_cast<int>(state.range(0)), PoolKind::Confidence);
    for (auto _ : state)
        benchmark::DoNotOptimize(SeasonGrades(season, GradingMode::StraightUp).players());
}
BENCHMARK(SeasonGradesRealistic)->Arg(10000)->Arg(30000)->Unit(benchmark::kMillisecond);

void KeptGradesUnchanged(benchmark::State& state)
{
    const Season season = RealisticSeason(static_cast<int>(state.range(0)), PoolKind::Confidence);
    GradedSeason graded;
    // The first call, made outside the loop, fills the kept grades. The loop then times only
    // repeated calls on a season that has not changed.
    benchmark::DoNotOptimize(graded.of(season));
    for (auto _ : state)
        benchmark::DoNotOptimize(graded.of(season));
}
BENCHMARK(KeptGradesUnchanged)->Arg(10000)->Arg(30000)->Unit(benchmark::kMillisecond);

void StandingsRebuild(benchmark::State& state)
{
    Season season = FullSeason(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        // The model is rebuilt on each iteration, so its whole construction and list text are
        // timed.
        StandingsModel standings(season);
        benchmark::DoNotOptimize(standings.listTexts());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(StandingsRebuild)->Arg(20)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

void PoolStatsWeek24(benchmark::State& state)
{
    const Season season = FullSeason(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        // Built at the last week, so the statistics cover the full season.
        const PoolStatsModel stats(season, NumWeeks);
        benchmark::DoNotOptimize(stats.rows());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(PoolStatsWeek24)->Arg(20)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

// The member statistics at week 24: every week graded and every member
// ranked after it twice (season and week).
void PlayerStatsWeek24(benchmark::State& state)
{
    const Season season = FullSeason(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        const PlayerStatsModel stats(season, season.Options.PoolSort, NumWeeks);
        benchmark::DoNotOptimize(stats.rows(0));
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(PlayerStatsWeek24)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

// One step of the statistics' week spinner down and back up at week 24.
void PlayerStatsWeekStep(benchmark::State& state)
{
    const Season season = FullSeason(static_cast<int>(state.range(0)));
    // Built once. Each iteration steps down one week and back up, ending on the same week, so
    // every iteration does the same work.
    PlayerStatsModel stats(season, season.Options.PoolSort, NumWeeks);
    for (auto _ : state) {
        stats.previousWeek();
        stats.nextWeek();
        benchmark::DoNotOptimize(stats.averages(0));
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(PlayerStatsWeekStep)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

// The pool room's first and last of every week through week 24.
void PoolRoomFirstAndLast24(benchmark::State& state)
{
    const Season season = FullSeason(static_cast<int>(state.range(0)));
    // Produces each week's first and last through week 24 in one call.
    for (auto _ : state)
        benchmark::DoNotOptimize(FirstAndLastLines(season, NumWeeks));
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(PoolRoomFirstAndLast24)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

// The graph's pool totals: every pick of the season graded.
void GraphPoolTotals(benchmark::State& state)
{
    const Season season = FullSeason(static_cast<int>(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(GetTotalPoolPsRecord(season));
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(GraphPoolTotals)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

// The all-picks report's text for week 24 in standings order (the season
// graded first) and the on-screen matrix's text.
void AllPicksText(benchmark::State& state)
{
    Season season = FullSeason(static_cast<int>(state.range(0)));
    season.Options.PoolSort = "Confidence";
    for (auto _ : state) {
        // The report is rebuilt on each iteration, so grading and ordering are timed along with
        // the text.
        const AllPicksReport report(season, NumWeeks, {true, false});
        benchmark::DoNotOptimize(report.textFile());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(AllPicksText)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

void TopTenTablesWeek24(benchmark::State& state)
{
    Season season = FullSeason(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        // Recomputed on each iteration, with all weeks through 24 included.
        const TopTenTables tables = ComputeTopTen(season, NumWeeks);
        benchmark::DoNotOptimize(tables.week.data());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(TopTenTablesWeek24)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

void MatrixText(benchmark::State& state)
{
    const Season season = FullSeason(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        const PickMatrix matrix(season, NumWeeks, true, true);
        benchmark::DoNotOptimize(matrix.textFile());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(MatrixText)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

// Ordering alone: the stable sort the program uses against the exchange sort
// it reproduces, on the same rows.
struct Row {
    // The index of the row in generation order. Stable ordering must keep these ascending among
    // rows with equal wins.
    int player;
    // A value in 0..299, so at 10,000 rows most values repeat and stability matters.
    int wins;
};

std::vector<Row> RandomRows(int count)
{
    // Seed 7 gives both sorts the same rows.
    std::mt19937 random(7);
    std::vector<Row> rows;
    for (int i = 0; i < count; ++i)
        rows.push_back({i, static_cast<int>(random() % 300)});
    return rows;
}

void OrderStable(benchmark::State& state)
{
    const auto rows = RandomRows(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        // Each iteration sorts a fresh unsorted copy, so no pass starts from already-ordered rows.
        auto copy = rows;
        SortPlayers(
            copy, [](const Row& row) { return row.wins; }, SortDirection::Descending);
        benchmark::DoNotOptimize(copy.data());
    }
}
BENCHMARK(OrderStable)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

void OrderExchangeReference(benchmark::State& state)
{
    const auto rows = RandomRows(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        auto copy = rows;
        const std::size_t n = copy.size();
        bool swapped = true;
        // Each pass bubbles the smallest remaining row to the end, and the next pass stops one
        // place earlier. Passes end early once one makes no swap. For wins [3,5,4]: the first pass
        // gives [5,3,4] and then [5,4,3]; the second pass swaps nothing and stops.
        for (std::size_t k = 1; k < n && swapped; ++k) {
            swapped = false;
            for (std::size_t i = 0; i + k < n; ++i) {
                // Strict < leaves rows with equal wins in place, so this exchange sort is also
                // stable and descending.
                if (copy[i].wins < copy[i + 1].wins) {
                    std::swap(copy[i], copy[i + 1]);
                    swapped = true;
                }
            }
        }
        benchmark::DoNotOptimize(copy.data());
    }
}
BENCHMARK(OrderExchangeReference)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

// The published week: its pages in memory (with their size, which must grow
// in step with the members), then the whole folder with its PDF, written.
Season NamedSeason(int members)
{
    // Adds names and IDs numbered from 1 so the published pages have member text to lay out.
    Season season = FullSeason(members);
    for (std::size_t p = 0; p < season.Players.size(); ++p) {
        season.Players[p].Name = "Member " + std::to_string(p + 1);
        season.Players[p].PlayerId = static_cast<std::int16_t>(p + 1);
    }
    return season;
}

void PublishedPagesWeek10(benchmark::State& state)
{
    const Season season = NamedSeason(static_cast<int>(state.range(0)));
    std::size_t bytes = 0;
    for (auto _ : state) {
        // Reset on each iteration so that the counter below holds the total of a single run.
        bytes = 0;
        for (const PublishedFile& file : PublishedPages(season, 10))
            bytes += file.bytes.size();
    }
    // Dividing by members shows whether the page size grows in step with the pool.
    state.counters["bytes_per_member"] = static_cast<double>(bytes) / static_cast<double>(state.range(0));
}
BENCHMARK(PublishedPagesWeek10)->Arg(200)->Arg(10000)->Unit(benchmark::kMillisecond);

void PublishWeek10ToFolder(benchmark::State& state)
{
    const Season season = NamedSeason(static_cast<int>(state.range(0)));
    std::string folder = (std::filesystem::temp_directory_path() / "publish-bench-XXXXXX").string();
    // Without a folder the benchmark is marked skipped and returns before the timing loop.
    if (::mkdtemp(folder.data()) == nullptr) {
        state.SkipWithError("no temporary folder");
        return;
    }
    std::vector<std::string> written;
    for (auto _ : state) {
        if (!PublishWeek(season, 10, folder, written).ok())
            state.SkipWithError("the week was not published");
    }
    // Removed after the loop, so every iteration writes over the same folder.
    std::filesystem::remove_all(folder);
}
BENCHMARK(PublishWeek10ToFolder)->Arg(200)->Arg(10000)->Unit(benchmark::kMillisecond);

// ---- Exports on a realistic pool ------------------------------------------
//
// Each export as the companion makes it, reading the pool folder and writing
// the text, on a season made as a real pool is (realistic_season.h), in each
// kind of pool; the floor is reading the two data files alone, which no
// export can beat. Arguments: members, then the pool kind (0 straight up,
// 1 spreads, 2 confidence).

// A pool folder holding the season's data files and options, removed at the end.
class PoolFolderOnDisk {
public:
    // If mkdtemp fails, m_path stays empty, and the destructor then removes nothing.
    PoolFolderOnDisk(const Season& season, benchmark::State& state)
    {
        std::string path = (std::filesystem::temp_directory_path() / "export-bench-XXXXXX").string();
        if (::mkdtemp(path.data()) == nullptr) {
            state.SkipWithError("no temporary folder");
            return;
        }
        m_path = path;
        // A failed write only marks the benchmark skipped; the folder is still removed at the end.
        const bool saved = WriteSeasonFolder(season, m_path);
        if (!saved)
            state.SkipWithError("the pool was not written");
    }
    // Copying is deleted so that only one object owns, and later removes, the folder.
    PoolFolderOnDisk(const PoolFolderOnDisk&) = delete;
    PoolFolderOnDisk& operator=(const PoolFolderOnDisk&) = delete;
    ~PoolFolderOnDisk()
    {
        if (!m_path.empty())
            std::filesystem::remove_all(m_path);
    }

    [[nodiscard]] const std::filesystem::path& path() const { return m_path; }

private:
    std::filesystem::path m_path;
};

Season RealisticSeasonOf(const benchmark::State& state)
{
    // The second argument selects the pool kind: 0 straight up, 1 spreads, 2 confidence.
    return RealisticSeason(static_cast<int>(state.range(0)), static_cast<PoolKind>(state.range(1)));
}

void RunExport(benchmark::State& state, std::vector<std::string> command)
{
    const Season season = RealisticSeasonOf(state);
    const PoolFolderOnDisk pool(season, state);
    state.SetLabel(PoolKindName(static_cast<PoolKind>(state.range(1))));
    // The folder option goes in front, so {"export", "standings"} becomes {"--data-dir", <folder>,
    // "export", "standings"}.
    command.insert(command.begin(), {"--data-dir", pool.path().string()});
    std::size_t bytes = 0;
    for (auto _ : state) {
        // New streams on each iteration keep the byte count to one export's output.
        std::ostringstream out;
        std::ostringstream err;
        // A nonzero exit code marks the benchmark skipped, with the command's error text as the
        // message.
        if (RunCli(command, FolderEnvironment{}, out, err) != 0)
            state.SkipWithError(err.str().c_str());
        bytes = out.str().size();
    }
    state.counters["bytes"] = static_cast<double>(bytes);
}

// The floor: Game.dat and Pool.dat decoded, as every export starts.
void DecodeFloor(benchmark::State& state)
{
    const Season season = RealisticSeasonOf(state);
    const PoolFolderOnDisk pool(season, state);
    state.SetLabel(PoolKindName(static_cast<PoolKind>(state.range(1))));
    const PoolFolder folder(pool.path());
    for (auto _ : state) {
        GameTable games;
        std::vector<PlayerRec> players;
        // Both files are read in LoadMode::ReadOnly. Either one failing marks the run skipped.
        if (!LoadGames(games, folder.gameFile(), nullptr, LoadMode::ReadOnly).ok()
            || !LoadPool(players, folder.poolFile(), nullptr, LoadMode::ReadOnly).ok())
            state.SkipWithError("the pool did not load");
        benchmark::DoNotOptimize(players.data());
    }
}

void ExportInfo(benchmark::State& state)
{
    RunExport(state, {"info"});
}
void ExportStandings(benchmark::State& state)
{
    RunExport(state, {"export", "standings"});
}
void ExportPoolStats(benchmark::State& state)
{
    RunExport(state, {"export", "poolstats"});
}
void ExportPoolRoom(benchmark::State& state)
{
    RunExport(state, {"export", "poolroom"});
}
void ExportPlayerStats(benchmark::State& state)
{
    RunExport(state, {"export", "playerstats", "--member", "1"});
}
void ExportAllPicks(benchmark::State& state)
{
    RunExport(state, {"export", "allpicks"});
}
void ExportMatrix(benchmark::State& state)
{
    RunExport(state, {"export", "matrix"});
}
void ExportResults(benchmark::State& state)
{
    RunExport(state, {"export", "results"});
}

void ExportSizes(benchmark::internal::Benchmark* bench)
{
    // The product gives nine runs per benchmark: 1,000, 10,000 and 30,000 members, each in all
    // three pool kinds.
    bench->ArgsProduct({{1000, 10000, 30000}, {0, 1, 2}})->ArgNames({"members", "kind"});
    bench->Unit(benchmark::kMillisecond);
}
BENCHMARK(DecodeFloor)->Apply(ExportSizes);
BENCHMARK(ExportInfo)->Apply(ExportSizes);
BENCHMARK(ExportStandings)->Apply(ExportSizes);
BENCHMARK(ExportPoolStats)->Apply(ExportSizes);
BENCHMARK(ExportPoolRoom)->Apply(ExportSizes);
BENCHMARK(ExportPlayerStats)->Apply(ExportSizes);
BENCHMARK(ExportAllPicks)->Apply(ExportSizes);
BENCHMARK(ExportMatrix)->Apply(ExportSizes);
BENCHMARK(ExportResults)->Apply(ExportSizes);

}  // namespace
}  // namespace tailgate
