/*
 * Grades members' picks straight up or against the spread and adds them into tallies of wins,
 * losses, ties, confidence points and tiebreaker differences. WeekResults works out each game's
 * winner and loser once per week, and countPicks grades one member's whole week against them.
 * SeasonGrades grades every member over a range of weeks and packs the results week by week.
 * SeasonWins then sums those packed weeks into per-member range totals. GradeWeek and WinPct serve
 * callers that grade one week, or that turn counts into a percentage.
 */
#include "model/scoring/scoring.h"
#include "model/season/pool_rules.h"

#include <algorithm>
#include <array>
#include <cstdlib>

namespace tailgate {

GradingMode ModeForOptions(const PoolSettings& options)
{
    return RulesOf(options).spreads() ? GradingMode::AgainstSpread : GradingMode::StraightUp;
}

PickOutcome GradePick(const GameRec& game, std::uint8_t pick, GradingMode mode)
{
    // A pick of 0 means no pick was made; a game without a result leaves every pick pending.
    if (pick == 0 || !IsScored(game))
        return PickOutcome::Pending;
    // Against the spread the covering side counts as the winner; straight up the game's stored
    // Winner and Loser are used. The winner is checked first, so a pick that matches neither side
    // is a tie.
    const SpreadOutcome result
        = mode == GradingMode::AgainstSpread ? SpreadResultOf(game) : SpreadOutcome{game.Winner, game.Loser};
    if (pick == result.winner)
        return PickOutcome::Win;
    if (pick == result.loser)
        return PickOutcome::Loss;
    return PickOutcome::Tie;
}

WeekResults::WeekResults(const GameTable& games, int week, GradingMode mode)
{
    for (std::size_t slot = 0; slot < GamesPerWeek; ++slot) {
        const GameRec& game = games[static_cast<std::size_t>(week)][slot];
        // An unscored game keeps the default Result with scored false, so countPicks grades no
        // pick of that game.
        if (!IsScored(game))
            continue;
        const SpreadOutcome result
            = mode == GradingMode::AgainstSpread ? SpreadResultOf(game) : SpreadOutcome{game.Winner, game.Loser};
        m_results[slot] = {result.winner, result.loser, true};
    }
}

void WeekResults::countPicks(const PickRow& picks, const PickRow& points, WeekTally& tally) const
{
    // Without a branch per pick: a week's outcomes are as good as random to
    // the processor, and a mispredicted branch costs more than this sum.
    // Points are counted in halves, as whole numbers, and halved once.
    int wins = 0;
    int losses = 0;
    int ties = 0;
    int picked = 0;
    int halfPoints = 0;
    // Example: a pick of 3 where the winner is 3 gives made 1, counted 1, win 1 and loss 0, and
    // adds points*2 half-points. A pick matching neither side gives tie 1 and adds points once,
    // which is half the confidence. The (1 - win) term counts a pick equal to both sides as a win
    // only, in the same order GradePick checks.
    for (std::size_t slot = 0; slot < GamesPerWeek; ++slot) {
        const Result& result = m_results[slot];
        const unsigned pick = picks[slot];
        const int made = pick != 0 ? 1 : 0;
        const int counted = made & (result.scored ? 1 : 0);
        const int win = counted & (pick == result.winner ? 1 : 0);
        const int loss = counted & (1 - win) & (pick == result.loser ? 1 : 0);
        const int tie = counted - win - loss;
        wins += win;
        losses += loss;
        ties += tie;
        // played becomes true on any pick, even one in a game that has no result yet.
        picked |= made;
        halfPoints += points[slot] * (2 * win + tie);
    }
    tally.wins += wins;
    tally.losses += losses;
    tally.ties += ties;
    // A whole or half number of points is exact in a float.
    tally.points += static_cast<float>(halfPoints) * 0.5f;
    // played never goes back to false, so a tally added to across several weeks stays played.
    tally.played = tally.played || picked != 0;
}

void GradePlayerWeek(const WeekResults& results, const PlayerRec& player, int week, WeekTally& tally)
{
    const auto w = static_cast<std::size_t>(week);
    results.countPicks(player.Picks[w], player.Conf[w], tally);
}

SeasonGrades::SeasonGrades(const Season& season, GradingMode mode, int weeks, int firstWeek)
    : m_players(season.Players.size()), m_grades(NumWeeks * season.Players.size())
{
    // Both bounds are clamped to 0..NumWeeks, so the loops below never index past the season.
    const auto graded = static_cast<std::size_t>(std::clamp(weeks, 0, NumWeeks));
    const auto first = static_cast<std::size_t>(std::clamp(firstWeek, 0, NumWeeks));
    std::vector<WeekResults> results;
    std::array<int, NumWeeks> actual{};
    // Results are built for every week from 0 onwards, even those before firstWeek, because
    // `results` is indexed by week number.
    for (int week = 0; week < static_cast<int>(graded); ++week) {
        results.emplace_back(season.Games, week, mode);
        actual[static_cast<std::size_t>(week)] = TiebreakActual(season.Games, week, season.Options.MondayPts);
    }
    // Members form the outer loop, so each member's picks are read once; the index week *
    // m_players + p still stores the grades week by week.
    for (std::size_t p = 0; p < m_players; ++p) {
        const PlayerRec& player = season.Players[p];
        for (std::size_t week = first; week < graded; ++week) {
            WeekTally tally;
            GradePlayerWeek(results[week], player, static_cast<int>(week), tally);
            Grade& grade = m_grades[week * m_players + p];
            grade.wins = static_cast<std::uint8_t>(tally.wins);
            grade.losses = static_cast<std::uint8_t>(tally.losses);
            grade.ties = static_cast<std::uint8_t>(tally.ties);
            // Points are stored doubled as whole half-points, for example 10.5 is stored as 21,
            // and week() halves them again.
            grade.halfPoints = static_cast<std::uint16_t>(tally.points * 2);
            grade.played = tally.played;
            // A week with no pick keeps tiebreakDifference at 0.
            if (tally.played)
                grade.tiebreakDifference = TiebreakDifference(player.Tiebreak[week], actual[week]);
        }
    }
}

std::shared_ptr<const SeasonGrades> GradeSeason(const Season& season)
{
    return std::make_shared<const SeasonGrades>(season, ModeForOptions(season.Options));
}

int TiebreakActual(const GameTable& games, int week, std::string_view mondayPts)
{
    const GameRec& game = games[week][GameOfTheWeek];
    // Under TotalPoints both teams' scores are added; otherwise the margin WinScore - LoseScore is
    // used.
    if (GameOfWeekScoreOf(mondayPts) == GameOfWeekScore::TotalPoints)
        return game.AwayScore + game.HomeScore;
    return game.WinScore - game.LoseScore;
}

std::uint8_t TiebreakDifference(std::uint8_t guess, int actual)
{
    // Example: a guess of 40 against an actual 33 gives 7; a guess of 30 gives 3.
    return static_cast<std::uint8_t>(std::abs(static_cast<int>(guess) - actual));
}

void WinPct(int wins, int losses, int ties, float& pct)
{
    const int games = wins + losses + ties;
    // Example: 9 wins, 4 losses and 1 tie give (9 + 0.5) / 14 * 100 ≈ 67.86.
    if (games > 0)
        pct = static_cast<float>((wins + ties / 2.0) / games * 100.0);
}

int GradeWeek(const Season& season, int week, GradingMode mode, std::vector<PlayerWeek>& table)
{
    const int actual = TiebreakActual(season.Games, week, season.Options.MondayPts);
    const WeekResults results(season.Games, week, mode);
    int played = 0;
    // The row tallies are added to and never reset, so the rows should come in empty. Each row's
    // player field selects the roster entry.
    for (PlayerWeek& row : table) {
        const PlayerRec& player = season.Players[static_cast<std::size_t>(row.player)];
        GradePlayerWeek(results, player, week, row.tally);
        if (row.tally.played) {
            row.tiebreakDifference = TiebreakDifference(player.Tiebreak[week], actual);
            ++played;
        }
    }
    return played;
}

std::vector<RangeTally> GetSeasonWins(const Season& season, int weekStart, int weekEnd, GradingMode mode)
{
    // Only weekStart..weekEnd are graded; weekEnd + 1 is capped at NumWeeks so the grading stops
    // at the season's end.
    const SeasonGrades grades(season, mode, std::min(weekEnd + 1, NumWeeks), weekStart);
    return SeasonWins(grades, weekStart, weekEnd);
}

std::vector<RangeTally> SeasonWins(const SeasonGrades& grades, int weekStart, int weekEnd)
{
    const std::size_t players = grades.players();
    std::vector<RangeTally> result(players);
    // A negative start is raised to 0 and the end is capped at the last week; with start > end
    // every member's tally stays zero.
    for (int week = std::max(0, weekStart); week <= weekEnd && week < NumWeeks; ++week) {
        for (std::size_t p = 0; p < players; ++p) {
            const PlayerWeek& grade = grades.week(week, static_cast<int>(p));
            const WeekTally& weekTally = grade.tally;
            RangeTally& range = result[p];
            range.totals.wins += weekTally.wins;
            range.totals.losses += weekTally.losses;
            range.totals.ties += weekTally.ties;
            range.totals.points += weekTally.points;
            // Weeks without a pick add nothing to weeksPlayed or to tiebreakSum, even though their
            // zero counts are still summed.
            if (weekTally.played) {
                range.totals.played = true;
                ++range.weeksPlayed;
                range.tiebreakSum += grade.tiebreakDifference;
            }
        }
    }
    return result;
}

std::vector<RangeTally> GetRegSeasonWins(const Season& season, int weekStart, int weekEnd)
{
    // These two wrappers only fix the grading mode, whatever the pool's own setting is.
    return GetSeasonWins(season, weekStart, weekEnd, GradingMode::StraightUp);
}

std::vector<RangeTally> GetPtSpSeasonWins(const Season& season, int weekStart, int weekEnd)
{
    return GetSeasonWins(season, weekStart, weekEnd, GradingMode::AgainstSpread);
}

}  // namespace tailgate
