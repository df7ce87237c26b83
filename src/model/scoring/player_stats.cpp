/*
 * Builds a member's season statistics up to a viewed week. The constructor grades the season, or
 * takes grades already made, and adds weeks in order. addWeek copies each member's graded tally
 * into that week's row, adds it to the member's running totals in m_totals, stores the totals to
 * date in the row, and then ranks every member for the week. nextWeek and previousWeek move the
 * viewed week one step by adding or removing a week against those same totals. The rows come out
 * as report tables, text lines, file or clipboard text, or printed pages.
 */
#include "model/scoring/player_stats.h"

#include "model/entry/entry_rules.h"
#include "model/scoring/scoring.h"
#include "model/season/pool_rules.h"
#include "model/text/number_format.h"
#include "model/text/plain_text.h"
#include "model/text/print_surface.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>

namespace tailgate {
namespace {

// The two headers match the two column layouts, chosen by whether the pool sorts on confidence
// points.
constexpr const char* kHeaderConfidence = "Week  W  L  T   Pts.  T/B   TW   TL   TT   TPts.  WRank  SRank";
constexpr const char* kHeaderOther = "Week  W  L  T   Pct.  T/B   TW   TL  TT    Pct.   WRank  SRank";

// Season ranks use the running totals and week ranks use that week's own figures, each reduced to
// the pool's primary key.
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
// A float's bits as an unsigned number in the same order as the floats.
std::uint32_t OrderedBits(float key)
{
    const auto bits = std::bit_cast<std::uint32_t>(key + 0.0F);  // -0 counts as 0
    // Negative floats have every bit flipped, so a larger magnitude sorts lower, and positive
    // floats get the sign bit set, so they sit above every negative: 1.0 (0x3F800000) maps to
    // 0xBF800000 and -1.0 (0xBF800000) to 0x407FFFFF.
    return (bits & 0x80000000U) != 0 ? ~bits : bits | 0x80000000U;
}

template <typename SetRank> void RankDescending(const std::vector<float>& keys, SetRank setRank)
{
    // The indexes in the keys' order by a radix sort on their bits: ranking
    // runs twice for every week of the season, where a comparison sort of
    // ten thousand members was the window's main cost.
    const std::size_t count = keys.size();
    // bits holds each key's ordered form, order the indexes sorted so far, and sorted the next
    // pass's output; order and sorted swap after each pass.
    std::vector<std::uint32_t> bits(count);
    std::vector<std::uint32_t> order(count);
    std::vector<std::uint32_t> sorted(count);
    for (std::size_t i = 0; i < count; ++i) {
        bits[i] = OrderedBits(keys[i]);
        order[i] = static_cast<std::uint32_t>(i);
    }
    // Four passes of a least-significant-byte radix sort. Each pass places indexes in their
    // current order, so equal bytes keep the order the lower bytes gave, and the result ends
    // ascending by all 32 bits.
    for (int shift = 0; shift < 32; shift += 8) {
        std::array<std::size_t, 257> start{};
        // Counts go one slot up, so that the running sum below leaves start[b] at the first output
        // place for byte b.
        for (const std::uint32_t i : order)
            ++start[((bits[i] >> shift) & 0xFFU) + 1];
        // A bucket holding every index means the pass would not change the order; with no keys,
        // start[0] equals the count and every pass is skipped.
        if (std::find(start.begin(), start.end(), count) != start.end())
            continue;  // every key has this byte alike
        for (std::size_t b = 1; b < start.size(); ++b)
            start[b] += start[b - 1];
        for (const std::uint32_t i : order)
            sorted[start[(bits[i] >> shift) & 0xFFU]++] = i;
        order.swap(sorted);
    }
    // The ascending order is read from its end, so the largest key comes first. The rank changes
    // only where a key's bits differ from the one before, so ties share a rank and the next rank
    // skips: keys 9, 7, 7, 5 rank 1, 2, 2, 4.
    int rank = 0;
    for (std::size_t k = 0; k < count; ++k) {
        const std::uint32_t i = order[count - 1 - k];
        if (k == 0 || bits[i] != bits[order[count - k]])
            rank = static_cast<int>(k) + 1;
        setRank(i, rank);
    }
}

}  // namespace

// Without grades supplied, the season is graded here for this model alone.
PlayerStatsModel::PlayerStatsModel(const Season& season, std::string poolSort, int week)
    : PlayerStatsModel(season, std::move(poolSort), week, GradeSeason(season))
{
}

PlayerStatsModel::PlayerStatsModel(const Season& season, std::string poolSort, int week,
                                   std::shared_ptr<const SeasonGrades> grades)
    : m_season(season), m_sort(std::move(poolSort)), m_totals(season.Players.size()), m_grades(std::move(grades))
{
    // Every week's rows are sized for all members up front, including weeks not yet added.
    for (std::vector<StatsWeek>& figures : m_weeks)
        figures.resize(season.Players.size());
    // The viewed week is kept in 1..NumWeeks, and weeks are added in order from the first, since
    // each row's running totals build on those of the week before.
    m_week = std::clamp(week, 1, NumWeeks);
    for (int index = 0; index < m_week; ++index)
        addWeek(index);
}

void PlayerStatsModel::addWeek(int index)
{
    std::vector<StatsWeek>& week = m_weeks[static_cast<std::size_t>(index)];
    for (std::size_t p = 0; p < m_totals.size(); ++p) {
        StatsTotals& row = m_totals[p];
        StatsWeek& entry = week[p];
        const PlayerWeek& graded = m_grades->week(index, static_cast<int>(p));
        const WeekTally& tally = graded.tally;
        entry.wins = tally.wins;
        entry.losses = tally.losses;
        entry.ties = tally.ties;
        entry.points = tally.points;
        entry.played = tally.played;
        row.wins += tally.wins;
        row.losses += tally.losses;
        row.ties += tally.ties;
        row.points += tally.points;
        // Only a played week takes the member's tiebreak difference; the running tiebreak sum adds
        // the entry's value either way.
        if (tally.played) {
            ++row.weeksPlayed;
            entry.tiebreak = graded.tiebreakDifference;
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
    // Ranking waits until every member's row for the week is filled, since ranks compare across
    // members.
    rankWeek(index);
}

void PlayerStatsModel::rankWeek(int index)
{
    std::vector<StatsWeek>& week = m_weeks[static_cast<std::size_t>(index)];
    std::vector<float> keys(week.size());
    for (std::size_t p = 0; p < week.size(); ++p)
        keys[p] = SeasonKey(week[p], m_sort);
    RankDescending(keys, [&week](std::size_t p, int rank) { week[p].seasonRank = rank; });
    // The same keys vector is filled a second time, now for week ranks.
    for (std::size_t p = 0; p < week.size(); ++p)
        keys[p] = WeekKey(week[p], m_sort);
    RankDescending(keys, [&week](std::size_t p, int rank) { week[p].weekRank = rank; });
}

// Takes one week's figures back out of the running totals. The stored totals of later weeks are
// not touched, so this keeps the rows consistent only for the last week added.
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
        // The cleared row still shows the totals through the week before.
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
    // Moving the viewed week and keeping it in bounds is left to StepWeekForward and StepWeekBack,
    // which are given the week to add or remove.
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

std::vector<ReportColumn> PlayerStatsModel::columns() const
{
    const bool confidence = confidenceSort();
    // Without a game-of-week tiebreak, T/B widens by one and TW narrows by one, so the pair spans
    // 10 characters in both layouts.
    const bool monday = RulesOf(m_season.Options).gameOfWeekTiebreak();
    // Confidence pools show points as decimals; others show percentages.
    const CellKind figure = confidence ? CellKind::Decimal : CellKind::Percentage;
    return {RightColumn("week", "Week", CellKind::Integer, 3),
            RightColumn("wins", "W", CellKind::Integer, 4),
            RightColumn("losses", "L", CellKind::Integer, 3),
            RightColumn("ties", "T", CellKind::Integer, 3),
            RightColumn(confidence ? "points" : "pct", confidence ? "Pts." : "Pct.", figure, 7),
            RightColumn("tiebreak", "T/B", CellKind::Integer, monday ? 4 : 5),
            RightColumn("total_wins", "TW", CellKind::Integer, monday ? 6 : 5),
            RightColumn("total_losses", "TL", CellKind::Integer, 5),
            RightColumn("total_ties", "TT", CellKind::Integer, 4),
            RightColumn(confidence ? "total_points" : "total_pct", confidence ? "TPts." : "Pct.", figure,
                        confidence ? 9 : 8),
            RightColumn("week_rank", "WRank", CellKind::Integer, 5),
            RightColumn("season_rank", "SRank", CellKind::Integer, 7)};
}

std::vector<ReportCell> PlayerStatsModel::cells(const StatsWeek& entry, int index) const
{
    const bool confidence = confidenceSort();
    // The tiebreak cell reads N/A when the game of the week does not break ties.
    const bool monday = RulesOf(m_season.Options).gameOfWeekTiebreak();
    return {WeekCell(index + 1),
            WholeCell(entry.wins),
            WholeCell(entry.losses),
            WholeCell(entry.ties),
            DecimalCell(confidence ? entry.points : entry.pct, "#0.0"),
            monday ? WholeCell(entry.tiebreak) : TextCell("N/A"),
            WholeCell(entry.totalWins),
            WholeCell(entry.totalLosses),
            WholeCell(entry.totalTies),
            DecimalCell(confidence ? entry.totalPoints : entry.totalPct, "#0.0"),
            WholeCell(entry.weekRank),
            WholeCell(entry.seasonRank)};
}

std::string PlayerStatsModel::memberName(int player) const
{
    return TrimAndCut(m_season.Players.at(static_cast<std::size_t>(player)).Name, std::string::npos);
}

ReportTable PlayerStatsModel::table(int player) const
{
    ReportTable table;
    table.key = "weeks";
    table.caption = title(player);
    table.columns = columns();
    // One row for each week added so far, each tagged with the member.
    for (int index = 0; index < m_week; ++index)
        table.addRow(cells(entry(player, index), index), player);
    return table;
}

std::vector<std::string> PlayerStatsModel::rows(int player) const
{
    return TextLines(table(player));
}

// A member's averages through the viewed week: wins, losses, points and
// tiebreak differences over the weeks played, ranks over every week.
struct PlayerStatsModel::AverageFigures {
    double wins = 0;
    double losses = 0;
    double points = 0;
    double tiebreak = 0;
    double weekRank = 0;
    double seasonRank = 0;
    float pct = 0;
};

PlayerStatsModel::AverageFigures PlayerStatsModel::averageFigures(int player) const
{
    const StatsTotals& table = totals(player);
    int weekRanks = 0;
    int seasonRanks = 0;
    for (int index = 0; index < m_week; ++index) {
        weekRanks += entry(player, index).weekRank;
        seasonRanks += entry(player, index).seasonRank;
    }
    const auto average = [](double total, int count) { return count > 0 ? total / count : 0.0; };
    const int played = table.weeksPlayed;
    // Wins, losses, points and tiebreaks are averaged over weeks played and ranks over every
    // viewed week, with an empty count giving 0. With 3 weeks viewed, 2 played and 18 wins, the
    // average is 9 wins, and week ranks 1, 3 and 5 average 3. The winning percentage is the season
    // total as of the viewed week, not an average.
    return {average(table.wins, played),        average(table.losses, played), average(table.points, played),
            average(table.tiebreakSum, played), average(weekRanks, m_week),    average(seasonRanks, m_week),
            entry(player, m_week - 1).totalPct};
}

PlayerStatsModel::Averages PlayerStatsModel::averages(int player) const
{
    const AverageFigures figures = averageFigures(player);
    Averages texts;
    texts.wins = FormatNumber(figures.wins, "#0.00");
    texts.losses = FormatNumber(figures.losses, "#0.00");
    texts.points = FormatNumber(figures.points, "#0.00");
    // The text form pads N/A with a leading blank, while the table uses a plain N/A cell.
    texts.tiebreak = RulesOf(m_season.Options).gameOfWeekTiebreak() ? FormatNumber(figures.tiebreak, "#0.00") : " N/A";
    texts.weekRank = FormatNumber(figures.weekRank, "#0.00");
    texts.seasonRank = FormatNumber(figures.seasonRank, "#0.00");
    texts.pct = FormatNumber(figures.pct, "#0.00");
    return texts;
}

ReportTable PlayerStatsModel::averagesTable(int player) const
{
    const AverageFigures figures = averageFigures(player);
    ReportTable table;
    table.key = "averages";
    table.caption = "Averages of " + memberName(player);
    table.columns = {RightColumn("avg_wins", "Avg Wins", CellKind::Decimal, 0),
                     RightColumn("avg_losses", "Avg Losses", CellKind::Decimal, 0),
                     RightColumn("win_pct", "Winning Pct", CellKind::Percentage, 0),
                     RightColumn("avg_tiebreak", "Avg Tiebreaker Pts", CellKind::Decimal, 0),
                     RightColumn("avg_week_rank", "Avg Weekly Rank", CellKind::Decimal, 0),
                     RightColumn("avg_season_rank", "Avg Season Rank", CellKind::Decimal, 0)};
    std::vector<ReportCell> cells
        = {DecimalCell(figures.wins, "#0.00"),
           DecimalCell(figures.losses, "#0.00"),
           DecimalCell(figures.pct, "#0.00"),
           RulesOf(m_season.Options).gameOfWeekTiebreak() ? DecimalCell(figures.tiebreak, "#0.00") : TextCell("N/A"),
           DecimalCell(figures.weekRank, "#0.00"),
           DecimalCell(figures.seasonRank, "#0.00")};
    // The confidence-points average is added as a last column only for confidence pools.
    if (confidenceSort()) {
        table.columns.push_back(RightColumn("avg_points", "Avg Confidence Points", CellKind::Decimal, 0));
        cells.push_back(DecimalCell(figures.points, "#0.00"));
    }
    table.addRow(std::move(cells), player);
    return table;
}

std::vector<std::string> PlayerStatsModel::bodyLines(int player, bool printed) const
{
    // The body opens with a blank line, the header and a rule, followed by the week rows.
    std::vector<std::string> lines = {"", header(), " " + std::string(61, '-')};
    for (std::string& text : rows(player))
        lines.push_back(std::move(text));
    lines.push_back(" " + std::string(59, '-'));
    lines.push_back("");
    const Averages figures = averages(player);
    // The printed form writes "Avg." with a period in two labels; the left-hand figures are padded
    // to 40 characters so the right-hand ones line up.
    lines.push_back(PadRight((printed ? "Avg. Wins: " : "Avg Wins: ") + figures.wins, 40)
                    + "Avg Losses: " + figures.losses);
    lines.push_back(PadRight("Winning Pct: " + figures.pct, 40) + "Avg Tiebreaker Pts: " + figures.tiebreak);
    lines.push_back(PadRight((printed ? "Avg. Weekly Rank: " : "Avg Weekly Rank: ") + figures.weekRank, 40)
                    + "Avg Season Rank: " + figures.seasonRank);
    if (confidenceSort())
        lines.push_back("Avg Confidence Points: " + figures.points);
    return lines;
}

std::string PlayerStatsModel::title(int player) const
{
    return "Season Statistics for " + memberName(player);
}

std::string PlayerStatsModel::textFile(int player) const
{
    // File text starts with a line end and ends every line with CR LF.
    std::string text = "\r\n";
    text += CenterIn66(title(player));
    text += "\r\n";
    for (const std::string& line : bodyLines(player, false))
        text.append(line).append("\r\n");
    return text;
}

std::string PlayerStatsModel::clipboardText(int player) const
{
    // Clipboard text puts CR LF before each line instead of after it, so it has no leading or
    // trailing line end.
    std::string text = CenterIn66(title(player));
    for (const std::string& line : bodyLines(player, false))
        text.append("\r\n").append(line);
    return text;
}

std::vector<ReportTable> PlayerStatsModel::tables(int player) const
{
    return {table(player), averagesTable(player)};
}

void PrintPlayerStats(PrintSurface& surface, const PlayerStatsModel& stats, const std::vector<int>& pages)
{
    // Each listed member gets one page; printing stops at the first failure of the surface, and
    // the document is still ended.
    for (const int player : pages) {
        if (surface.failed())
            break;
        surface.setFont({"Arial", 16, 700, false, true});
        PrintCentered(surface, surface.pageWidth() / 2,
                      std::string(stats.memberName(player)).append("'s Season Statistics"));
        // The body uses Courier New, a fixed-width font, so the space-padded columns line up.
        surface.setFont({"Courier New", 12, 400, false, false});
        surface.setCurrentX(0);
        for (const std::string& line : stats.bodyLines(player, true))
            surface.print(line);
        surface.newPage();
    }
    surface.endDocument();
}

}  // namespace tailgate
