// Members' picks from files and e-mails: any text is read into checked
// weeks or errors, never a pick of a team outside its game, a confidence
// value outside the week's range or given twice, or a member who is not
// there.
#include "model/entry/entry_rules.h"
#include "model/entry/picks_import.h"
#include "model/season/team_table.h"
#include "model/text/text_codec.h"

#include <cstdint>
#include <cstdlib>
#include <string>

namespace tailgate {
namespace {

// Two weeks of games, four members (two of them with the same name), a
// confidence pool; some picks already there.
Season MakeSeason()
{
    Season season;
    season.TeamNames = BuiltInTeamNames();
    season.TeamAbbrs = BuiltInTeamAbbrs();
    season.Options.PoolSort = "Confidence";
    for (std::size_t week = 0; week < 2; ++week) {
        for (std::size_t slot = 0; slot < GamesPerWeek; slot += 3) {
            season.Games[week][slot].AwayTeam = static_cast<std::uint8_t>(1 + slot + week);
            season.Games[week][slot].HomeTeam = static_cast<std::uint8_t>(60 + slot);
        }
    }
    const char* names[] = {"Ann", "Bob", "Cy", "Cy"};
    for (int p = 0; p < 4; ++p) {
        PlayerRec player;
        player.Name = FitToWidth(names[p], NameLength);
        player.PlayerId = static_cast<std::int16_t>(p + 1);
        season.Players.push_back(player);
    }
    season.Players[0].Picks[0][0] = 1;
    return season;
}

void Check(const Season& season, const std::vector<ImportedPicks>& rows)
{
    for (const ImportedPicks& row : rows) {
        if (row.player < 0 || row.player >= season.NumPlayers() || row.week < 1 || row.week > NumWeeks)
            std::abort();
        const auto w = static_cast<std::size_t>(row.week - 1);
        const ConfidenceRange range = RangeForWeek(ScheduledGames(season.Games, row.week - 1), "GamesPlayed");
        std::array<bool, 256> seen{};
        for (std::size_t slot = 0; slot < PickGames; ++slot) {
            const std::uint8_t pick = row.picks[slot];
            const GameRec& game = season.Games[w][slot < GamesPerWeek ? slot : 0];
            if (pick != 0 && (slot >= GamesPerWeek || (pick != game.AwayTeam && pick != game.HomeTeam)))
                std::abort();  // only one of the game's two teams
            const std::uint8_t value = row.conf[slot];
            if (value != 0 && (value < range.lowest || value > range.highest || std::exchange(seen[value], true)))
                std::abort();
        }
    }
}

}  // namespace
}  // namespace tailgate

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace tailgate;
    static const Season season = MakeSeason();
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::vector<ImportedPicks> rows;
    std::vector<std::string> errors;
    ReadImportedPicks({{"picks.csv", text}}, season, std::nullopt, rows, errors);
    Check(season, rows);
    Season target = season;
    const auto preview = PreviewPicks(target, rows, true, errors);
    (void)PicksPreviewLines(target, preview);
    ApplyPicks(target, preview);
    return 0;
}
