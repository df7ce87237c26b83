#include "model/scoring/player_stats.h"

#include "model/entry/entry_rules.h"
#include "model/scoring/scoring.h"
#include "model/season/pool_rules.h"
#include "model/text/number_format.h"
#include "model/text/plain_text.h"
#include "model/text/print_surface.h"

#include <algorithm>

namespace tailgate {
namespace {

constexpr const char* kHeaderConfidence = "Week  W  L  T   Pts.  T/B   TW   TL   TT   TPts.  WRank  SRank";
constexpr const char* kHeaderOther = "Week  W  L  T   Pct.  T/B   TW   TL  TT    Pct.   WRank  SRank";

float SeasonKey(const StatsWeek& entry, const std::string& sort)
{
    return static_cast<float>(PrimaryKey(sort, entry.totalWins, entry.totalPct, entry.totalPoints));
}

float WeekKey(const StatsWeek& entry, const std::string& sort)
{
    return static_cast<float>(PrimaryKey(sort, entry.wins, entry.pct, entry.points));
}

// Competition ranks on a key, best (largest) first: a member's rank is one
// more than the number of larger keys. The window sorts by the tiebreakers
// before it ranks, but ranks look at the primary key alone, so the order of
// equal keys never shows.
template <typename SetRank> void RankDescending(const std::vector<float>& keys, SetRank setRank)
{
    std::vector<std::pair<float, std::size_t>> order(keys.size());
    for (std::size_t i = 0; i < keys.size(); ++i)
        order[i] = {keys[i], i};
    std::sort(order.begin(), order.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    int rank = 0;
    for (std::size_t i = 0; i < order.size(); ++i) {
        if (i == 0 || order[i].first != order[i - 1].first)
            rank = static_cast<int>(i) + 1;
        setRank(order[i].second, rank);
    }
}

std::string Average(double total, int count)
{
    return FormatNumber(count > 0 ? total / count : 0.0, "#0.00");
}

}  // namespace

PlayerStatsModel::PlayerStatsModel(const Season& season, std::string poolSort, int week)
    : m_season(season), m_sort(std::move(poolSort)), m_totals(season.Players.size())
{
    for (std::vector<StatsWeek>& figures : m_weeks)
        figures.resize(season.Players.size());
    m_week = std::clamp(week, 1, NumWeeks);
    for (int index = 0; index < m_week; ++index)
        addWeek(index);
}

void PlayerStatsModel::addWeek(int index)
{
    const GradingMode mode = ModeForOptions(m_season.Options);
    std::vector<PlayerWeek> graded(m_totals.size());
    for (std::size_t p = 0; p < graded.size(); ++p)
        graded[p].player = static_cast<int>(p);
    GradeWeek(m_season, index, mode, graded);

    std::vector<StatsWeek>& week = m_weeks[static_cast<std::size_t>(index)];
    for (std::size_t p = 0; p < m_totals.size(); ++p) {
        StatsTotals& row = m_totals[p];
        StatsWeek& entry = week[p];
        const WeekTally& tally = graded[p].tally;
        entry.wins = tally.wins;
        entry.losses = tally.losses;
        entry.ties = tally.ties;
        entry.points = tally.points;
        entry.played = tally.played;
        row.wins += tally.wins;
        row.losses += tally.losses;
        row.ties += tally.ties;
        row.points += tally.points;
        if (tally.played) {
            ++row.weeksPlayed;
            entry.tiebreak = graded[p].tiebreakDifference;
        }
        entry.tiebreakTotal = row.tiebreakSum + entry.tiebreak;
        row.tiebreakSum = entry.tiebreakTotal;
        entry.totalWins = row.wins;
        entry.totalLosses = row.losses;
        entry.totalTies = row.ties;
        entry.totalPoints = row.points;
        WinPct(entry.wins, entry.losses, entry.ties, entry.pct);
        WinPct(entry.totalWins, entry.totalLosses, entry.totalTies, entry.totalPct);
    }
    rankWeek(index);
}

void PlayerStatsModel::rankWeek(int index)
{
    std::vector<StatsWeek>& week = m_weeks[static_cast<std::size_t>(index)];
    std::vector<float> keys(week.size());
    for (std::size_t p = 0; p < week.size(); ++p)
        keys[p] = SeasonKey(week[p], m_sort);
    RankDescending(keys, [&week](std::size_t p, int rank) { week[p].seasonRank = rank; });
    for (std::size_t p = 0; p < week.size(); ++p)
        keys[p] = WeekKey(week[p], m_sort);
    RankDescending(keys, [&week](std::size_t p, int rank) { week[p].weekRank = rank; });
}

void PlayerStatsModel::removeWeek(int index)
{
    std::vector<StatsWeek>& week = m_weeks[static_cast<std::size_t>(index)];
    for (std::size_t p = 0; p < m_totals.size(); ++p) {
        StatsTotals& row = m_totals[p];
        const StatsWeek dropped = week[p];
        row.wins -= dropped.wins;
        row.losses -= dropped.losses;
        row.ties -= dropped.ties;
        row.points -= dropped.points;
        row.tiebreakSum -= dropped.tiebreak;
        if (dropped.played)
            --row.weeksPlayed;
        // Cleared as a week never added, so adding it again rebuilds it.
        StatsWeek& entry = week[p];
        entry = StatsWeek{};
        entry.totalWins = row.wins;
        entry.totalLosses = row.losses;
        entry.totalTies = row.ties;
        entry.totalPoints = row.points;
        entry.tiebreakTotal = row.tiebreakSum;
    }
}

bool PlayerStatsModel::nextWeek()
{
    return StepWeekForward(m_week, [this](int week) { addWeek(week); });
}

bool PlayerStatsModel::previousWeek()
{
    return StepWeekBack(m_week, [this](int week) { removeWeek(week); });
}

std::string PlayerStatsModel::header() const
{
    return confidenceSort() ? kHeaderConfidence : kHeaderOther;
}

std::string PlayerStatsModel::rankedBy() const
{
    if (SortKeyOf(m_sort) == SortKey::Confidence)
        return " Con. Pts ";
    if (SortKeyOf(m_sort) == SortKey::Wins)
        return " Wins ";
    return " Win Pct. ";
}

std::string PlayerStatsModel::rowText(const StatsWeek& entry, int index) const
{
    const bool confidence = confidenceSort();
    const bool monday = RulesOf(m_season.Options).gameOfWeekTiebreak();
    std::string row = PadLeft(index + 1, 2) + ")";
    row += PadLeft(entry.wins, 4) + PadLeft(entry.losses, 3) + PadLeft(entry.ties, 3);
    row += PadLeft(FormatNumber(confidence ? entry.points : entry.pct, "#0.0"), 7);
    row += monday ? PadLeft(entry.tiebreak, 4) : PadLeft("N/A", 5);
    row += PadLeft(entry.totalWins, monday ? 6 : 5);
    row += PadLeft(entry.totalLosses, 5) + PadLeft(entry.totalTies, 4);
    row += PadLeft(FormatNumber(confidence ? entry.totalPoints : entry.totalPct, "#0.0"), confidence ? 9 : 8);
    row += PadLeft(entry.weekRank, 5) + PadLeft(entry.seasonRank, 7);
    return row;
}

std::string PlayerStatsModel::memberName(int player) const
{
    return TrimAndCut(m_season.Players.at(static_cast<std::size_t>(player)).Name, std::string::npos);
}

std::vector<std::string> PlayerStatsModel::rows(int player) const
{
    std::vector<std::string> rows;
    rows.reserve(static_cast<std::size_t>(m_week));
    for (int index = 0; index < m_week; ++index)
        rows.push_back(rowText(entry(player, index), index));
    return rows;
}

PlayerStatsModel::Averages PlayerStatsModel::averages(int player) const
{
    const StatsTotals& table = totals(player);
    int weekRanks = 0;
    int seasonRanks = 0;
    for (int index = 0; index < m_week; ++index) {
        weekRanks += entry(player, index).weekRank;
        seasonRanks += entry(player, index).seasonRank;
    }
    const int played = table.weeksPlayed;
    Averages figures;
    figures.wins = Average(table.wins, played);
    figures.losses = Average(table.losses, played);
    figures.points = Average(table.points, played);
    figures.tiebreak = RulesOf(m_season.Options).gameOfWeekTiebreak() ? Average(table.tiebreakSum, played) : " N/A";
    figures.weekRank = Average(weekRanks, m_week);
    figures.seasonRank = Average(seasonRanks, m_week);
    figures.pct = FormatNumber(entry(player, m_week - 1).totalPct, "#0.00");
    return figures;
}

std::vector<std::string> PlayerStatsModel::bodyLines(int player, bool printed) const
{
    std::vector<std::string> lines = {"", header(), " " + std::string(61, '-')};
    for (std::string& text : rows(player))
        lines.push_back(std::move(text));
    lines.push_back(" " + std::string(59, '-'));
    lines.push_back("");
    const Averages figures = averages(player);
    lines.push_back(PadRight((printed ? "Avg. Wins: " : "Avg Wins: ") + figures.wins, 40)
                    + "Avg Losses: " + figures.losses);
    lines.push_back(PadRight("Winning Pct: " + figures.pct, 40) + "Avg Tiebreaker Pts: " + figures.tiebreak);
    lines.push_back(PadRight((printed ? "Avg. Weekly Rank: " : "Avg Weekly Rank: ") + figures.weekRank, 40)
                    + "Avg Season Rank: " + figures.seasonRank);
    if (confidenceSort())
        lines.push_back("Avg Confidence Points: " + figures.points);
    return lines;
}

std::string PlayerStatsModel::textFile(int player) const
{
    std::string text = "\r\n";
    text += CenterIn66(std::string("Season Statistics for ").append(memberName(player)));
    text += "\r\n";
    for (const std::string& line : bodyLines(player, false))
        text.append(line).append("\r\n");
    return text;
}

std::string PlayerStatsModel::clipboardText(int player) const
{
    std::string text = CenterIn66(std::string("Season Statistics for ").append(memberName(player)));
    for (const std::string& line : bodyLines(player, false))
        text.append("\r\n").append(line);
    return text;
}

void PrintPlayerStats(PrintSurface& surface, const PlayerStatsModel& stats, const std::vector<int>& pages)
{
    for (const int player : pages) {
        if (surface.failed())
            break;
        surface.setFont({"Arial", 16, 700, false, true});
        PrintCentered(surface, surface.pageWidth() / 2,
                      std::string(stats.memberName(player)).append("'s Season Statistics"));
        surface.setFont({"Courier New", 12, 400, false, false});
        surface.setCurrentX(0);
        for (const std::string& line : stats.bodyLines(player, true))
            surface.print(line);
        surface.newPage();
    }
    surface.endDocument();
}

}  // namespace tailgate
