// The games import: any text reads (or fails with a message), what it keeps
// stays small and well formed, the plan puts only real teams in the table,
// and remembering the mapping never forges a settings key or section. The
// input is the CSV text, then a NUL and the settings file.
#include "model/entry/game_import.h"
#include "model/files/profile_file.h"
#include "model/files/season_load.h"
#include "model/season/team_table.h"

#include <cstdint>
#include <cstdlib>

namespace {

using namespace tailgate;

const std::array<std::string, NumTeams>& Names()
{
    static const auto names = [] {
        std::array<std::string, NumTeams> list;
        for (std::size_t team = 0; team < BuiltInTeams().size(); ++team)
            list[team] = std::string(BuiltInTeams()[team].name);
        return list;
    }();
    return names;
}

void CheckGames(const ImportedGames& imported, const std::vector<std::string>& errors, std::size_t size)
{
    if (imported.games.size() > size || errors.size() > 101)
        std::abort();  // memory bounded by the file's size
    for (const ImportedGame& game : imported.games) {
        if (game.week < 1 || game.week > NumWeeks || !IsTeamCode(game.away) || !IsTeamCode(game.home)
            || !CodeLess{}(game.away, game.home) == !CodeLess{}(game.home, game.away))
            std::abort();
    }
}

void CheckPlan(const ImportedGames& imported, const TeamMapping& mapping, const ImportOptions& options,
               const ProfileDocument& settings)
{
    std::vector<std::string> errors;
    const auto slates = ChooseSlates(imported, mapping, options, SlateRules{}, settings, errors);
    for (const WeekSlate& slate : slates) {
        if (slate.gameOfWeek && !slate.isChosen(*slate.gameOfWeek))
            std::abort();  // the game of the week is one of the games taken
    }
    const ImportPlan plan = PlanImport(GameTable{}, {}, imported, mapping, slates, options);
    (void)PreviewLines(plan, imported, mapping, Names(), PreviewOf::Plan);
    for (const auto& week : plan.games) {
        for (const GameRec& game : week) {
            if (game.HomeTeam >= NumTeams || game.AwayTeam >= NumTeams
                || (game.HomeTeam != 0 && game.HomeTeam == game.AwayTeam))
                std::abort();
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const std::size_t cut = bytes.find('\0');
    const std::string_view csv = bytes.substr(0, cut);
    const std::string_view file = cut == std::string_view::npos ? std::string_view() : bytes.substr(cut + 1);

    CsvTable table;
    ImportedGames imported;
    std::vector<std::string> errors;
    const Status read = ReadImportedGames(csv, imported, errors);
    if (read.ok() != ParseCsv(csv, table).ok())
        std::abort();  // one reader of CSV
    if (!read.ok())
        return 0;
    CheckGames(imported, errors, csv.size());

    ProfileDocument settings = ProfileDocument::fromBytes(file);
    const TeamMapping mapping = MapTeams(imported, {{"KC", 1}}, settings, Names());
    for (const auto& [code, team] : mapping.teams) {
        if (team < 1 || team >= NumTeams)
            std::abort();
    }
    ImportOptions options;
    CheckPlan(imported, mapping, options, settings);
    options.firstWeek = 3;
    options.lastWeek = 20;
    options.gameOfWeekLast = false;
    options.replace = true;
    CheckPlan(imported, mapping, options, settings);

    const bool hadDigits = settings.contains("Digits", "Top1");
    RememberTeams(mapping, settings);
    const ProfileDocument reread = ProfileDocument::fromBytes(settings.toBytes());
    if (reread.contains("Digits", "Top1") != hadDigits)
        std::abort();
    for (const auto& [code, team] : mapping.teams) {
        if (NumberInText(reread.read("Import Teams", code, "", 8)) != team)
            std::abort();  // every code is remembered under a key of its own
    }
    return 0;
}
