/*
 * Turns graded weeks into the figures of a member's chart. The record builders add up each week's
 * tallies, either for one member or for every member along with a count of who played, and work
 * out the week's winning percentage from the summed counts. PlotGraph then turns a member's record
 * and the pool's into the two plotted series, how far each line is drawn, and the formatted totals
 * and averages. GraphBitmapName makes the file name for the chart.
 */
#include "model/scoring/player_graph.h"

#include "model/entry/entry_rules.h"
#include "model/text/number_format.h"
#include "model/text/plain_text.h"

namespace tailgate {
namespace {

// A week counts as graded when at least one pick won, lost or tied.
bool Graded(const GraphWeek& week)
{
    return week.wins + week.losses + week.ties > 0;
}

void Add(GraphWeek& week, const WeekTally& tally)
{
    week.wins += tally.wins;
    week.losses += tally.losses;
    week.ties += tally.ties;
    week.points += tally.points;
}

// The season percentage comes from the summed counts, not from an average of weekly percentages,
// so a 10-0 week and a 0-1 week count as 10 wins in 11 games.
float SeasonPct(const std::array<GraphWeek, NumWeeks>& weeks)
{
    int wins = 0;
    int losses = 0;
    int ties = 0;
    for (const GraphWeek& week : weeks) {
        wins += week.wins;
        losses += week.losses;
        ties += week.ties;
    }
    float pct = 0;
    WinPct(wins, losses, ties, pct);
    return pct;
}

double Value(GraphMethod method, const GraphWeek& week)
{
    switch (method) {
    case GraphMethod::Wins:
        return week.wins;
    case GraphMethod::ConfidencePoints:
        return week.points;
    case GraphMethod::WinPct:
        break;
    }
    return week.pct;
}

}  // namespace

PoolGraphRecord GetTotalPoolRecord(const Season& season, GradingMode mode)
{
    // Grades the whole season on each call; the SeasonGrades overload lets a caller reuse grades
    // already made.
    return GetTotalPoolRecord(SeasonGrades(season, mode));
}

PoolGraphRecord GetTotalPoolRecord(const SeasonGrades& grades)
{
    PoolGraphRecord pool;
    const auto players = static_cast<int>(grades.players());
    for (int week = 0; week < NumWeeks; ++week) {
        for (int player = 0; player < players; ++player) {
            const WeekTally& tally = grades.week(week, player).tally;
            Add(pool.weeks[static_cast<std::size_t>(week)], tally);
            if (tally.played)
                ++pool.played[static_cast<std::size_t>(week)];
        }
    }
    // The pool's percentage comes from every member's counts added together, so members with more
    // graded picks weigh more.
    for (GraphWeek& week : pool.weeks)
        WinPct(week.wins, week.losses, week.ties, week.pct);
    return pool;
}

PoolGraphRecord GetTotalPoolRegRecord(const Season& season)
{
    return GetTotalPoolRecord(season, GradingMode::StraightUp);
}

PoolGraphRecord GetTotalPoolPsRecord(const Season& season)
{
    return GetTotalPoolRecord(season, GradingMode::AgainstSpread);
}

PlayerGraphRecord GetPlayerGraphRecord(const Season& season, int player, GradingMode mode)
{
    return GetPlayerGraphRecord(SeasonGrades(season, mode), player);
}

PlayerGraphRecord GetPlayerGraphRecord(const SeasonGrades& grades, int player)
{
    PlayerGraphRecord record;
    for (int week = 0; week < NumWeeks; ++week) {
        GraphWeek& entry = record.weeks[static_cast<std::size_t>(week)];
        Add(entry, grades.week(week, player).tally);
        WinPct(entry.wins, entry.losses, entry.ties, entry.pct);
        if (Graded(entry))
            ++record.gradedWeeks;
    }
    return record;
}

GraphPlot PlotGraph(GraphMethod method, const PlayerGraphRecord& player, const PoolGraphRecord& pool)
{
    GraphPlot plot;
    // Wins run to 15 in 15 ticks, confidence points to 120 in 12, and percentages to 100 in 10.
    plot.axisMaximum = method == GraphMethod::Wins ? 15 : method == GraphMethod::ConfidencePoints ? 120 : 100;
    plot.axisTicks = method == GraphMethod::Wins ? 15 : method == GraphMethod::ConfidencePoints ? 12 : 10;
    double playerSum = 0;
    double poolSum = 0;
    int weeksAnybodyPlayed = 0;
    for (std::size_t week = 0; week < NumWeeks; ++week) {
        plot.player[week] = Value(method, player.weeks[week]);
        const int played = pool.played[week];
        // Wins and points in the pool series are averaged over members who played: 30 pool wins
        // with 3 players plots 10, and a week nobody played plots 0.
        if (method == GraphMethod::WinPct)
            plot.pool[week] = pool.weeks[week].pct;
        else
            plot.pool[week] = played > 0 ? Value(method, pool.weeks[week]) / played : 0.0;
        playerSum += plot.player[week];
        poolSum += plot.pool[week];
        weeksAnybodyPlayed += played > 0 ? 1 : 0;
        if (Graded(player.weeks[week]))
            plot.playerLineWeeks = static_cast<int>(week) + 1;
        if (played > 0)
            plot.poolLineWeeks = static_cast<int>(week) + 1;
    }
    // Percentage averages come from the season's counts, and the totals stay empty.
    if (method == GraphMethod::WinPct) {
        plot.playerAverage = FormatNumber(SeasonPct(player.weeks), "##0.00");
        plot.poolAverage = FormatNumber(SeasonPct(pool.weeks), "##0.00");
        return plot;
    }
    plot.playerTotal = FormatNumber(playerSum, "##0.00");
    // Averages divide by graded weeks (or by weeks anybody played), never by less than 1, so a
    // season with none gives 0.00 instead of a division by zero.
    plot.playerAverage = FormatNumber(playerSum / std::max(player.gradedWeeks, 1), "##0.00");
    plot.poolTotal = FormatNumber(poolSum, "##0.00");
    plot.poolAverage = FormatNumber(poolSum / std::max(weeksAnybodyPlayed, 1), "##0.00");
    return plot;
}

std::string GraphBitmapName(const PlayerRec& player)
{
    std::string name = TrimAndCut(player.Name, std::string::npos);
    for (char& c : name) {
        const auto byte = static_cast<unsigned char>(c);
        // Multi-byte UTF-8 characters stay; control characters and the
        // characters file names cannot hold on any common system go.
        if (byte < 0x20 || byte == 0x7f || std::string_view("/\\:*?\"<>|").find(c) != std::string_view::npos)
            c = '_';
    }
    if (name.empty())
        name = "Player";
    // A name such as ".Joe" becomes "_Joe.bmp".
    if (name.front() == '.')
        name.front() = '_';
    return name + ".bmp";
}

}  // namespace tailgate
