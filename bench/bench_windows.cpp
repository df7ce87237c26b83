// How long each window takes to open on a pool of 1,000 and 10,000 members
// with a full 24-week schedule (offscreen, so this is our own work, not
// drawing on a screen). The goal is under 50 ms of CPU for every window.
#include "model/files/pool_folder.h"
#include "model/season/season_data.h"
#include "model/season/team_table.h"
#include "gui/entry/frmImport.h"
#include "gui/entry/frmNFLCity.h"
#include "gui/entry/frmPicks.h"
#include "gui/entry/frmPlayer.h"
#include "gui/entry/frmSchedule.h"
#include "gui/entry/frmScores.h"
#include "gui/entry/frmSpreads.h"
#include "gui/reports/frmNFLResults.h"
#include "gui/reports/frmPMatrix.h"
#include "gui/scoring/frmPGraph.h"
#include "gui/scoring/frmPoolRoom.h"
#include "gui/scoring/frmPoolStat.h"
#include "gui/scoring/frmPoolStn.h"
#include "gui/scoring/frmStats.h"
#include "gui/sportsbox/frmOffBar.h"
#include "gui/platform/Dialogs.h"
#include "gui/platform/HelpViewer.h"
#include "gui/platform/PoolContext.h"

#include <QApplication>
#include <QCheckBox>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace tailgate {
namespace {

struct BenchPool {
    QTemporaryDir temp;
    PoolFolder folder{temp.path().toStdString()};
    Season season;
    HandOver handOver;
    ui::QtDialogs dialogs;
    ui::HelpViewer help;
    PoolContext context{season, handOver, folder, dialogs, help};

    explicit BenchPool(int members)
    {
        for (std::size_t slot = 0; slot < BuiltInTeams().size(); ++slot) {
            season.TeamNames[slot] = std::string(BuiltInTeams()[slot].name);
            season.TeamAbbrs[slot] = std::string(BuiltInTeams()[slot].abbr);
        }
        for (int week = 0; week < NumWeeks; ++week) {
            for (int game = 0; game < GamesPerWeek; ++game) {
                GameRec& record = season.Games[week][game];
                record.AwayTeam = static_cast<std::uint8_t>(1 + (week * 7 + game * 2) % 137);
                record.HomeTeam = static_cast<std::uint8_t>(1 + (week * 7 + game * 2 + 1) % 137);
                record.AwaySpread = static_cast<float>(game % 4) * 1.5f;
            }
        }
        season.Players.resize(static_cast<std::size_t>(members));
        for (int i = 0; i < members; ++i) {
            PlayerRec& player = season.Players[static_cast<std::size_t>(i)];
            player.Name = "Member " + std::to_string(100000 + i * 7919 % 99991);
            player.PlayerId = static_cast<std::int16_t>(i + 1);
            for (int game = 0; game < GamesPerWeek; ++game) {  // week 12's picks, for the matrix
                player.Picks[11][game] = season.Games[11][game].HomeTeam;
                player.Conf[11][game] = static_cast<std::uint8_t>(game + 1);
            }
        }
        season.Options.PoolSort = "Confidence";
        season.CurrentWeek = 12;
    }
};

template <typename Window, typename... Extra> void OpenWindow(benchmark::State& state, Extra... extra)
{
    BenchPool pool(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        Window window(pool.context, extra...);
        window.show();
        QApplication::processEvents();
        benchmark::DoNotOptimize(window.isVisible());
    }
}

void Schedule(benchmark::State& state)
{
    OpenWindow<frmSchedule>(state);
}
void Spreads(benchmark::State& state)
{
    OpenWindow<frmSpreads>(state);
}
void Scores(benchmark::State& state)
{
    OpenWindow<frmScores>(state);
}
void Roster(benchmark::State& state)
{
    OpenWindow<frmPlayer>(state);
}
void Teams(benchmark::State& state)
{
    OpenWindow<frmNFLCity>(state);
}
void Picks(benchmark::State& state)
{
    OpenWindow<frmPicks>(state, ClockRandomSource());
}

void Matrix(benchmark::State& state)
{
    OpenWindow<frmPMatrix>(state);
}
void SportsBox(benchmark::State& state)
{
    OpenWindow<frmOffBar>(state, ClockRandomSource());
}
void Results(benchmark::State& state)
{
    OpenWindow<frmNFLResults>(state);
}
void Import(benchmark::State& state)
{
    OpenWindow<frmImport>(state);
}

// The member statistics opened at week 24: every week added and ranked.
void Statistics(benchmark::State& state)
{
    BenchPool pool(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        pool.season.CurrentWeek = NumWeeks;
        frmStats window(pool.context);
        window.show();
        QApplication::processEvents();
        benchmark::DoNotOptimize(window.isVisible());
    }
}
void Graph(benchmark::State& state)
{
    OpenWindow<frmPGraph>(state);
}
void PoolRoom(benchmark::State& state)
{
    OpenWindow<frmPoolRoom>(state);
}
void Standings(benchmark::State& state)
{
    OpenWindow<frmPoolStn>(state);
}
void WeeklyStatistics(benchmark::State& state)
{
    OpenWindow<frmPoolStat>(state);
}

// The matrix again with the confidence view, as its check box does.
void MatrixConfidenceView(benchmark::State& state)
{
    BenchPool pool(static_cast<int>(state.range(0)));
    frmPMatrix window(pool.context);
    window.show();
    auto* view = window.findChild<QCheckBox*>(QStringLiteral("ckConPts"));
    for (auto _ : state) {
        view->toggle();
        QApplication::processEvents();
    }
}

BENCHMARK(WeeklyStatistics)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(Standings)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(Schedule)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(Statistics)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(Graph)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(PoolRoom)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(Matrix)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(MatrixConfidenceView)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(SportsBox)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(Results)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(Import)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(Spreads)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(Scores)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(Roster)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(Teams)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(Picks)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tailgate

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
