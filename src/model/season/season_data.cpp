/*
 * Small operations on the in-memory season: emptying it, grading games against the spread,
 * stepping the shown week and reading members' names, picks and game counts. ComputeSpreadResults
 * stores into each game what SpreadResultOf derives from its current scores and spreads, so scores
 * must be entered before it runs.
 */
#include "model/season/season_data.h"

#include <algorithm>

namespace tailgate {

void ClearSeason(Season& season)
{
    season.Players.clear();
    season.Games = GameTable{};
}

SpreadOutcome SpreadResultOf(const GameRec& game)
{
    if (game.AwayScore == 0 && game.HomeScore == 0)
        return {};
    // Example: away 17 with spread +3.5 makes 20.5, home 21 with -3.5 makes 17.5, so the away team
    // wins against the spread.
    const float away = static_cast<float>(game.AwayScore) + game.AwaySpread;
    const float home = static_cast<float>(game.HomeScore) + game.HomeSpread;
    if (away > home)
        return {game.AwayTeam, game.HomeTeam};
    if (away < home)
        return {game.HomeTeam, game.AwayTeam};
    return {0, 0};
}

void ComputeSpreadResults(GameTable& games, int lastWeek)
{
    // A lastWeek past the table stops at its final week; a negative one writes nothing.
    for (int week = 0; week <= lastWeek && week < NumWeeks; ++week) {
        for (GameRec& game : games[week]) {
            const SpreadOutcome outcome = SpreadResultOf(game);
            game.SpreadWinner = outcome.winner;
            game.SpreadLoser = outcome.loser;
        }
    }
}

bool StepWeek(int& week, int step)
{
    const int next = week + step;
    if (next < 1 || next > NumWeeks)
        return false;
    week = next;
    return true;
}

std::string TrimmedName(const PlayerRec& player)
{
    const auto end = player.Name.find_last_not_of(' ');
    return end == std::string::npos ? std::string() : player.Name.substr(0, end + 1);
}

bool HasPicksInWeek(const PlayerRec& player, int week)
{
    const auto& row = player.Picks.at(week);
    return std::any_of(row.begin(), row.end(), [](std::uint8_t pick) { return pick != 0; });
}

WeekCounts CountWeekGames(const Season& season, int week)
{
    WeekCounts counts;
    for (const auto& game : season.Games.at(week)) {
        if (game.HomeTeam == 0 || game.AwayTeam == 0)
            continue;
        ++counts.scheduled;
        if (IsScored(game))
            ++counts.scored;
    }
    return counts;
}

}  // namespace tailgate
