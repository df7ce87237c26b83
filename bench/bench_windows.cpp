// How long each window takes to open on a real pool's season of 1,000 and
// 10,000 members, in each kind of pool (offscreen, so this is our own work,
// not drawing on a screen). The goal is under 50 ms of CPU for every window,
// and under 150 ms at 30,000 members.
#include "gui/entry/GameImportWindow.h"
#include "gui/entry/MembersWindow.h"
#include "gui/entry/PicksEditor.h"
#include "gui/entry/PicksImportWindow.h"
#include "gui/entry/ScheduleEditor.h"
#include "gui/entry/ScoresEditor.h"
#include "gui/entry/SpreadsEditor.h"
#include "gui/entry/TeamListWindow.h"
#include "gui/platform/Dialogs.h"
#include "gui/platform/HelpViewer.h"
#include "gui/platform/PoolContext.h"
#include "gui/reports/GameResultsWindow.h"
#include "gui/reports/PickMatrixWindow.h"
#include "gui/reports/PublishWeek.h"
#include "gui/scoring/MemberGraphWindow.h"
#include "gui/scoring/MemberStatsWindow.h"
#include "gui/scoring/PoolRoomWindow.h"
#include "gui/scoring/PoolStatisticsWindow.h"
#include "gui/scoring/StandingsWindow.h"
#include "gui/sportsbox/SportsBoxWindow.h"
#include "model/files/pool_folder.h"
#include "model/scoring/graded_season.h"
#include "model/season/season_data.h"
#include "model/season/team_table.h"

#include <QApplication>
#include <QCheckBox>
#include <QTemporaryDir>
#include <QTreeWidget>

#include <fstream>

#include <benchmark/benchmark.h>

#include "realistic_season.h"

namespace tailgate {
namespace {

// The pool the benchmark opens its windows on, in a folder of its own.
struct BenchPool {
    QTemporaryDir temp;
    PoolFolder folder{temp.path().toStdString()};
    Season season;
    GradedSeason grades;
    HandOver handOver;
    ui::QtDialogs dialogs;
    ui::HelpViewer help;
    PoolContext context{season, grades, handOver, folder, dialogs, help};

    explicit BenchPool(Season made) : season(std::move(made)) { }
};

// A real pool's season (realistic_season.h): arguments are the members and
// the pool kind (0 straight up, 1 spreads, 2 confidence).
Season SeasonOf(const benchmark::State& state)
{
    return RealisticSeason(static_cast<int>(state.range(0)), static_cast<PoolKind>(state.range(1)));
}

// A full schedule with no scores and every member's picks of week 12 alone:
// kept for the game import window, whose work is reading a file of games and
// planning them against the schedule, not the members' picks.
Season SparseSeason(int members)
{
    Season season;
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
        for (int game = 0; game < GamesPerWeek; ++game) {
            player.Picks[11][game] = season.Games[11][game].HomeTeam;
            player.Conf[11][game] = static_cast<std::uint8_t>(game + 1);
        }
    }
    season.Options.PoolSort = "Confidence";
    season.CurrentWeek = 12;
    return season;
}

// A pick changed, as the organiser does between openings: the next window
// that reads the grades finds the change and grades the season again.
void ChangeAPick(Season& season)
{
    std::uint8_t& pick = season.Players.front().Picks[0][0];
    const GameRec& game = season.Games[0][0];
    pick = pick == game.HomeTeam ? game.AwayTeam : game.HomeTeam;
}

// Each opening is the first since the season changed, so it pays for
// grading.
template <typename Window, typename... Extra> void OpenWindow(benchmark::State& state, Extra... extra)
{
    BenchPool pool(SeasonOf(state));
    state.SetLabel(PoolKindName(static_cast<PoolKind>(state.range(1))));
    for (auto _ : state) {
        ChangeAPick(pool.season);
        Window window(pool.context, extra...);
        window.show();
        QApplication::processEvents();
        benchmark::DoNotOptimize(window.isVisible());
    }
}

void Schedule(benchmark::State& state)
{
    OpenWindow<ScheduleEditor>(state);
}
void Spreads(benchmark::State& state)
{
    OpenWindow<SpreadsEditor>(state);
}
void Scores(benchmark::State& state)
{
    OpenWindow<ScoresEditor>(state);
}
void Roster(benchmark::State& state)
{
    OpenWindow<MembersWindow>(state);
}
void Teams(benchmark::State& state)
{
    OpenWindow<TeamListWindow>(state);
}
void Picks(benchmark::State& state)
{
    OpenWindow<PicksEditor>(state, ClockRandomSource());
}

void Matrix(benchmark::State& state)
{
    OpenWindow<PickMatrixWindow>(state);
}
void SportsBox(benchmark::State& state)
{
    OpenWindow<SportsBoxWindow>(state, ClockRandomSource());
}
void Results(benchmark::State& state)
{
    OpenWindow<GameResultsWindow>(state);
}
void Import(benchmark::State& state)
{
    OpenWindow<GameImportWindow>(state);
}
void ImportPicks(benchmark::State& state)
{
    OpenWindow<PicksImportWindow>(state);
}
void Publish(benchmark::State& state)
{
    OpenWindow<PublishWeekWindow>(state);
}

// A full season's slates of 20,000 games (833 a week) for the import window:
// reading the file, and the organiser checking a game of the week shown.
std::string WriteSeasonOfSlates(const BenchPool& pool)
{
    const std::string path = (pool.folder.path() / "season.csv").string();
    std::ofstream file(path, std::ios::binary);
    file << "id,season,week,start_date,home_team,home_points,away_team,away_points\n";
    for (int game = 0; game < 20000; ++game) {
        const int away = 1 + game % 137;
        const int home = 1 + (game * 7 + 3) % 137;
        file << game << ",2024," << 1 + game % NumWeeks << ",2024-09-07," << BuiltInTeams()[home].name << ",21,"
             << BuiltInTeams()[away == home ? home % 137 + 1 : away].name << ",17\n";
    }
    return path;
}
void ImportSeasonOfSlates(benchmark::State& state)
{
    BenchPool pool(SparseSeason(static_cast<int>(state.range(0))));
    const QString path = QString::fromStdString(WriteSeasonOfSlates(pool));
    for (auto _ : state) {
        GameImportWindow window(pool.context);
        window.show();
        window.loadFile(path);
        QApplication::processEvents();
        benchmark::DoNotOptimize(window.plan().ok());
    }
}
void ImportCheckOneGame(benchmark::State& state)
{
    BenchPool pool(SparseSeason(static_cast<int>(state.range(0))));
    GameImportWindow window(pool.context);
    window.show();
    window.loadFile(QString::fromStdString(WriteSeasonOfSlates(pool)));
    auto* slate = window.findChild<QTreeWidget*>(QStringLiteral("lstSlate"));
    QTreeWidgetItem* row = slate->topLevelItem(0);
    for (auto _ : state) {
        row->setCheckState(0, row->checkState(0) == Qt::Checked ? Qt::Unchecked : Qt::Checked);
        QApplication::processEvents();
    }
}

// The member statistics opened at week 24: every week added and ranked.
void Statistics(benchmark::State& state)
{
    BenchPool pool(SeasonOf(state));
    state.SetLabel(PoolKindName(static_cast<PoolKind>(state.range(1))));
    for (auto _ : state) {
        pool.season.CurrentWeek = NumWeeks;
        ChangeAPick(pool.season);
        MemberStatsWindow window(pool.context);
        window.show();
        QApplication::processEvents();
        benchmark::DoNotOptimize(window.isVisible());
    }
}
void Graph(benchmark::State& state)
{
    OpenWindow<MemberGraphWindow>(state);
}
void PoolRoom(benchmark::State& state)
{
    OpenWindow<PoolRoomWindow>(state);
}
void Standings(benchmark::State& state)
{
    OpenWindow<StandingsWindow>(state);
}
void WeeklyStatistics(benchmark::State& state)
{
    OpenWindow<PoolStatisticsWindow>(state);
}

// The standings opened again with nothing changed since another window
// graded the season: the grades are shared, not made again.
void StandingsAgain(benchmark::State& state)
{
    BenchPool pool(SeasonOf(state));
    state.SetLabel(PoolKindName(static_cast<PoolKind>(state.range(1))));
    benchmark::DoNotOptimize(pool.grades.of(pool.season));
    for (auto _ : state) {
        StandingsWindow window(pool.context);
        window.show();
        QApplication::processEvents();
        benchmark::DoNotOptimize(window.isVisible());
    }
}

// The matrix again with the confidence view, as its check box does.
void MatrixConfidenceView(benchmark::State& state)
{
    BenchPool pool(SeasonOf(state));
    state.SetLabel(PoolKindName(static_cast<PoolKind>(state.range(1))));
    PickMatrixWindow window(pool.context);
    window.show();
    auto* view = window.findChild<QCheckBox*>(QStringLiteral("ckConPts"));
    for (auto _ : state) {
        view->toggle();
        QApplication::processEvents();
    }
}

// Every window at 1,000 and 10,000 members in each kind of pool; the
// standings and the statistics, which rank every member, at 30,000 too.
void Members(benchmark::internal::Benchmark* bench)
{
    bench->ArgsProduct({{1000, 10000}, {0, 1, 2}})->ArgNames({"members", "kind"})->Unit(benchmark::kMillisecond);
}
void ManyMembers(benchmark::internal::Benchmark* bench)
{
    bench->ArgsProduct({{1000, 10000, 30000}, {0, 1, 2}})->ArgNames({"members", "kind"})->Unit(benchmark::kMillisecond);
}

BENCHMARK(WeeklyStatistics)->Apply(ManyMembers);
BENCHMARK(Standings)->Apply(ManyMembers);
BENCHMARK(StandingsAgain)->Apply(ManyMembers);
BENCHMARK(Statistics)->Apply(ManyMembers);
BENCHMARK(PoolRoom)->Apply(ManyMembers);
BENCHMARK(Graph)->Apply(Members);
BENCHMARK(Schedule)->Apply(Members);
BENCHMARK(Matrix)->Apply(Members);
BENCHMARK(MatrixConfidenceView)->Apply(Members);
BENCHMARK(SportsBox)->Apply(Members);
BENCHMARK(Results)->Apply(Members);
BENCHMARK(Import)->Apply(Members);
BENCHMARK(ImportPicks)->Apply(Members);
BENCHMARK(Publish)->Apply(Members);
BENCHMARK(ImportSeasonOfSlates)->Arg(1000)->Unit(benchmark::kMillisecond);
BENCHMARK(ImportCheckOneGame)->Arg(1000)->Unit(benchmark::kMillisecond);
BENCHMARK(Spreads)->Apply(Members);
BENCHMARK(Scores)->Apply(Members);
BENCHMARK(Roster)->Apply(Members);
BENCHMARK(Teams)->Apply(Members);
BENCHMARK(Picks)->Apply(Members);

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
