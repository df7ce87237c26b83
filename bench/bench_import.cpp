// How long reading and planning an import of games takes.
#include "model/entry/game_import.h"
#include "model/entry/picks_import.h"
#include "model/files/data_files.h"
#include "model/files/file_io.h"
#include "model/files/profile_file.h"
#include "model/reports/pick_form.h"
#include "model/season/team_table.h"
#include "model/text/text_codec.h"

#include "realistic_season.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <fstream>
#include <sstream>

#include <sys/resource.h>

namespace tailgate {
namespace {

void Import(benchmark::State& state, const std::string& csv)
{
    const auto names = BuiltInTeamNames();
    const ProfileDocument settings;
    for (auto _ : state) {
        ImportedGames games;
        std::vector<std::string> errors;
        if (!ReadImportedGames(csv, games, errors).ok())
            state.SkipWithError("read failed");
        const TeamMapping mapping = MapTeams(games, {{"CLE", 137}}, settings, names);
        const ImportPlan plan = PlanImport(GameTable{}, games, mapping, ImportOptions{});
        benchmark::DoNotOptimize(plan.games.data());
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(std::count(csv.begin(), csv.end(), '\n')));
}

void ImportFixtureSeason(benchmark::State& state)
{
    std::ifstream file(std::string(TAILGATE_TEST_DATA) + "/nfl-1999-games.csv", std::ios::binary);
    if (!file) {
        state.SkipWithError("the fixture season is not here");
        return;
    }
    std::stringstream text;
    text << file.rdbuf();
    Import(state, text.str());
}
BENCHMARK(ImportFixtureSeason)->Unit(benchmark::kMicrosecond);

// Ten thousand rows, quoted fields and all (most weeks then hold too many
// games: the plan reports them, which is part of the work).
void ImportTenThousandRows(benchmark::State& state)
{
    const char* codes[] = {"KC", "CHI", "MIA", "NE", "SF", "SEA", "DAL", "NYG"};
    std::string csv = "season,week,\"away_team\",away_score,home_team,home_score,spread_line\r\n";
    for (int row = 0; row < 10000; ++row) {
        csv.append("1999,").append(std::to_string(1 + row % 24)).append(",\"").append(codes[row % 8]).append("\",");
        csv.append(std::to_string(row % 40)).append(",").append(codes[(row + 3) % 8]).append(",");
        csv.append(std::to_string(row % 37)).append(",-3.5\r\n");
    }
    Import(state, csv);
}
BENCHMARK(ImportTenThousandRows)->Unit(benchmark::kMillisecond);

// A college season's full slates in the published layout: 20,000 rows of
// school names (a third of them off the pool's table), read, matched,
// chosen from and previewed, as the import window does on opening a file.
void PreviewTwentyThousandRowSlate(benchmark::State& state)
{
    const auto names = BuiltInTeamNames();
    std::vector<std::string> schools;
    for (int team = 1; team < NumTeams; ++team) {
        if (names[static_cast<std::size_t>(team)].find('[') == std::string::npos)
            schools.push_back(names[static_cast<std::size_t>(team)]);
    }
    for (int other = 0; other < 60; ++other)
        schools.push_back("Lower Division " + std::to_string(other));
    std::string csv = "id,season,week,start_date,home_team,home_points,away_team,away_points,notes\n";
    for (int row = 0; row < 20000; ++row) {
        const std::size_t home = static_cast<std::size_t>(row * 7) % schools.size();
        const std::size_t away = (home + 1 + static_cast<std::size_t>(row % 13)) % schools.size();
        csv.append(std::to_string(400000 + row)).append(",2024,").append(std::to_string(1 + row % 15));
        csv.append(",2024-09-07T16:00:00.000Z,").append(schools[home]).append(",").append(std::to_string(row % 50));
        csv.append(",").append(schools[away]).append(",").append(std::to_string(row % 45)).append(",\n");
    }
    for (auto _ : state) {
        ImportedGames games;
        std::vector<std::string> errors;
        if (!ReadImportedGames(csv, games, errors).ok())
            state.SkipWithError("read failed");
        const TeamMapping mapping = MapTeams(games, {}, ProfileDocument{}, names);
        const auto slates = ChooseSlates(games, mapping, ImportOptions{}, SlateRules{}, ProfileDocument{}, errors);
        const ImportPlan plan = PlanImport(GameTable{}, {}, games, mapping, slates, ImportOptions{});
        benchmark::DoNotOptimize(PreviewLines(plan, games, mapping, names, PreviewOf::Plan).size());
    }
}
BENCHMARK(PreviewTwentyThousandRowSlate)->Unit(benchmark::kMillisecond);

// A week's picks of 1,000 members (15 games, confidence points) arriving as
// one file: read, checked, previewed and put into the season.
Season PicksSeason(int members)
{
    Season season;
    season.TeamNames = BuiltInTeamNames();
    season.TeamAbbrs = BuiltInTeamAbbrs();
    season.Options.PoolSort = "Confidence";
    for (int slot = 0; slot < GamesPerWeek; ++slot) {
        season.Games[0][static_cast<std::size_t>(slot)].AwayTeam = static_cast<std::uint8_t>(1 + 2 * slot);
        season.Games[0][static_cast<std::size_t>(slot)].HomeTeam = static_cast<std::uint8_t>(2 + 2 * slot);
    }
    for (int m = 0; m < members; ++m) {
        PlayerRec player;
        player.Name = FitToWidth("Member " + std::to_string(m), NameLength);
        player.PlayerId = static_cast<std::int16_t>(m + 1);
        season.Players.push_back(player);
    }
    return season;
}

void ImportAThousandMembersPicks(benchmark::State& state)
{
    const Season season = PicksSeason(1000);
    std::string csv = "member,week,tiebreak";
    for (int slot = 1; slot <= GamesPerWeek; ++slot)
        csv += ",g" + std::to_string(slot) + ",c" + std::to_string(slot);
    csv += "\n";
    for (int m = 0; m < 1000; ++m) {
        csv += "Member " + std::to_string(m) + ",1," + std::to_string(m % 60);
        for (int slot = 0; slot < GamesPerWeek; ++slot)
            csv += std::string((m + slot) % 2 ? ",home," : ",away,") + std::to_string(1 + (m + slot) % GamesPerWeek);
        csv += "\n";
    }
    const std::vector<PicksSource> sources = {{"picks.csv", csv}};
    const ProfileDocument settings;
    for (auto _ : state) {
        // As the window reads it: the form's own headings looked up first.
        Season target = season;
        std::vector<ImportedPicks> rows;
        std::vector<std::string> errors;
        const HeadingMeanings meanings = HeadingMeaningsFor(sources, target, settings);
        ReadImportedPicks(sources, target, std::nullopt, rows, errors, meanings);
        if (!errors.empty() || rows.size() != 1000)
            state.SkipWithError("the picks did not read");
        ApplyPicks(target, PreviewPicks(target, rows, false, errors));
        benchmark::DoNotOptimize(target.Players.data());
    }
}
BENCHMARK(ImportAThousandMembersPicks)->Unit(benchmark::kMillisecond);

// A week's picks of 10,000 members in the fillable page's own columns (its
// header: "Away @ Home" headings, names, IDs; its rows: quoted names and
// values), read as the import window reads it: the headings looked up, the
// passed-over ones and the notes found, the rows read, previewed and put
// into a real pool's season. Against the floor below.
std::string FormRowsOfWeek(const Season& season, int week)
{
    const auto w = static_cast<std::size_t>(week - 1);
    std::string csv = PickFormHeader(season, week) + "\r\n";
    const auto quoted = [](const std::string& text) { return "\"" + text + "\""; };
    for (std::size_t m = 0; m < season.Players.size(); ++m) {
        const PlayerRec& player = season.Players[m];
        csv += quoted(TrimmedName(player)) + "," + std::to_string(player.PlayerId) + "," + std::to_string(week) + ","
            + quoted(std::to_string(20 + m % 50));
        for (std::size_t slot = 0; slot < GamesPerWeek; ++slot) {
            const GameRec& game = season.Games[w][slot];
            csv.append(",").append(quoted(season.TeamNames[(m + slot) % 3 == 0 ? game.AwayTeam : game.HomeTeam]));
        }
        for (std::size_t slot = 0; slot < GamesPerWeek; ++slot)
            csv.append(",").append(quoted(std::to_string(1 + (m + slot) % GamesPerWeek)));
        csv += "\r\n";
    }
    return csv;
}

void ImportFormRows(benchmark::State& state)
{
    const Season season = RealisticSeason(static_cast<int>(state.range(0)), PoolKind::Confidence);
    constexpr int kWeek = kPickedWeeks + 1;  // no member has picked it yet
    const std::vector<PicksSource> sources = {{"picks.csv", FormRowsOfWeek(season, kWeek)}};
    const ProfileDocument settings;
    for (auto _ : state) {
        Season target = season;
        std::vector<ImportedPicks> rows;
        std::vector<std::string> errors;
        const PicksFiles files(sources, target);
        const HeadingMeanings meanings = HeadingMeaningsFor(files, target, settings);
        const auto headings = FormHeadings(files, target, meanings, &settings);
        benchmark::DoNotOptimize(PassedOverHeadings(headings, target, meanings, &settings));
        benchmark::DoNotOptimize(UnusedConfidenceNotes(files, target, meanings, &settings));
        ReadImportedPicks(files, target, kWeek, rows, errors, meanings, &settings);
        if (!errors.empty() || rows.size() != season.Players.size())
            state.SkipWithError("the picks did not read");
        ApplyPicks(target, PreviewPicks(target, rows, false, errors));
        benchmark::DoNotOptimize(target.Players.data());
    }
}
BENCHMARK(ImportFormRows)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

// The floor of the import above: the same pool's Game.dat and Pool.dat
// decoded from their bytes.
void ImportFormRowsFloor(benchmark::State& state)
{
    const Season season = RealisticSeason(static_cast<int>(state.range(0)), PoolKind::Confidence);
    const std::string games = EncodeGames(season.Games);
    const std::string pool = EncodePool(season.Players);
    for (auto _ : state) {
        benchmark::DoNotOptimize(DecodeGames(games).data());
        benchmark::DoNotOptimize(DecodePool(pool).data());
    }
}
BENCHMARK(ImportFormRowsFloor)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

// The fillable page of 15 games for 200 members: its size in bytes.
void FillablePageOfTwoHundredMembers(benchmark::State& state)
{
    const Season season = PicksSeason(200);
    std::size_t size = 0;
    for (auto _ : state)
        size = PickFormPage(season, 1, "Pick Sheets are due by Friday, Noon").size();
    state.counters["page_bytes"] = static_cast<double>(size);
}
BENCHMARK(FillablePageOfTwoHundredMembers)->Unit(benchmark::kMicrosecond);

long PeakKilobytes()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

// A file just under the size any file may have, of short rows (the most
// games for its size), every week far past what a schedule holds: the
// memory the import takes beyond the file's own text, as bytes per byte of
// the file.
void ImportAHundredMegabytes(benchmark::State& state)
{
    std::string csv = "week,away_team,home_team,away_score,home_score\n";
    csv.reserve(MaxReadBytes);
    for (int row = 0; csv.size() + 32 < MaxReadBytes; ++row)
        csv.append(std::to_string(1 + row % 24)).append(row % 2 ? ",KC,CHI,7,3\n" : ",MIA,NE,,\n");
    const long before = PeakKilobytes();
    for (auto _ : state) {
        ImportedGames games;
        std::vector<std::string> errors;
        if (!ReadImportedGames(csv, games, errors).ok())
            state.SkipWithError("read failed");
        const TeamMapping mapping = MapTeams(games, {}, ProfileDocument{}, BuiltInTeamNames());
        const ImportPlan plan = PlanImport(GameTable{}, games, mapping, ImportOptions{});
        benchmark::DoNotOptimize(plan.games.data());
    }
    state.counters["extra_bytes_per_file_byte"]
        = static_cast<double>(PeakKilobytes() - before) * 1024.0 / static_cast<double>(csv.size());
}
BENCHMARK(ImportAHundredMegabytes)->Unit(benchmark::kMillisecond)->Iterations(1);

// A picks file just under the size any file may have, every row of it bad
// (a member not in the pool, a team of no game): the first hundred errors
// are kept and the rest counted, so the memory the import takes beyond the
// file's own text stays a few bytes per byte of the file.
void ImportAHundredMegabytesOfBadPicks(benchmark::State& state)
{
    const Season season = PicksSeason(1000);
    std::string csv = "member,week,g1,g2\n";
    csv.reserve(MaxReadBytes);
    for (int row = 0; csv.size() + 32 < MaxReadBytes; ++row)
        csv.append(row % 2 ? "Nobody,1,home,away\n" : "Member 7,1,Nowhere,away\n");
    const std::vector<PicksSource> sources = {{"picks.csv", std::move(csv)}};
    const long before = PeakKilobytes();
    std::size_t errorCount = 0;
    for (auto _ : state) {
        std::vector<ImportedPicks> rows;
        std::vector<std::string> errors;
        ReadImportedPicks(sources, season, std::nullopt, rows, errors);
        errorCount = errors.size();
        benchmark::DoNotOptimize(rows.data());
    }
    state.counters["errors_listed"] = static_cast<double>(errorCount);
    state.counters["extra_bytes_per_file_byte"]
        = static_cast<double>(PeakKilobytes() - before) * 1024.0 / static_cast<double>(sources.front().text.size());
}
BENCHMARK(ImportAHundredMegabytesOfBadPicks)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
}  // namespace tailgate
