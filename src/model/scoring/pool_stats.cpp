/*
 * Keeps pool-wide statistics for each week up to the viewed one. Each week holds the sums of every
 * member's graded wins, losses, ties and points, the running season totals after that week, the
 * number of members who played, and their summed tiebreak differences. The grades are shared, and
 * GradeSeason builds them when none are passed. The constructor adds weeks 1 to the viewed week in
 * order. addWeek and removeWeek share the running season sums, so nextWeek and previousWeek add or
 * remove weeks only at the end. The table, text, file and clipboard methods read the stored weeks.
 */
#include "model/scoring/pool_stats.h"

#include "model/scoring/scoring.h"
#include "model/season/pool_rules.h"
#include "model/text/number_format.h"
#include "model/text/plain_text.h"

namespace tailgate {

// Without grades passed in, the whole season is graded with GradeSeason.
PoolStatsModel::PoolStatsModel(const Season& season, int week) : PoolStatsModel(season, week, GradeSeason(season)) { }

PoolStatsModel::PoolStatsModel(const Season& season, int week, std::shared_ptr<const SeasonGrades> grades)
    : m_season(season), m_grades(std::move(grades))
{
    // The week is clamped, so 0 opens at week 1 and anything over NumWeeks opens at NumWeeks.
    // m_week is therefore at least 1, which averages() and averagesTable() rely on when they read
    // index m_week - 1.
    m_week = std::clamp(week, 1, NumWeeks);
    for (int index = 0; index < m_week; ++index)
        addWeek(index);
}

bool PoolStatsModel::confidenceSort() const
{
    // Follows the pool's rules, so a confidence pool shows points where other pools show
    // percentages.
    return RulesOf(m_season.Options).confidence();
}

void PoolStatsModel::addWeek(int index)
{
    // Adds onto the entry's current sums, so the entry must start at zero; removeWeek zeroes it
    // again. Wins, losses, ties and points are summed over all members, but played is counted and
    // tiebreak differences are summed only for members with a pick.
    PoolWeek& entry = m_weeks[static_cast<std::size_t>(index)];
    for (int p = 0; p < m_season.NumPlayers(); ++p) {
        const PlayerWeek& graded = m_grades->week(index, p);
        const WeekTally& tally = graded.tally;
        entry.wins += tally.wins;
        entry.losses += tally.losses;
        entry.ties += tally.ties;
        entry.points += tally.points;
        m_seasonWins += tally.wins;
        m_seasonLosses += tally.losses;
        m_seasonTies += tally.ties;
        m_seasonPoints += tally.points;
        if (tally.played) {
            ++entry.played;
            entry.tiebreakSum += graded.tiebreakDifference;
        }
        // Setting the totals on every pass leaves the values from the last member, which are the
        // full running sums after this week.
        entry.totalWins = m_seasonWins;
        entry.totalLosses = m_seasonLosses;
        entry.totalTies = m_seasonTies;
        entry.totalPoints = m_seasonPoints;
    }
    // With no members the loop never runs, so the totals are set here and carry the previous
    // weeks' sums.
    if (m_season.Players.empty()) {
        entry.totalWins = m_seasonWins;
        entry.totalLosses = m_seasonLosses;
        entry.totalTies = m_seasonTies;
        entry.totalPoints = m_seasonPoints;
    }
    WinPct(entry.wins, entry.losses, entry.ties, entry.pct);
    WinPct(entry.totalWins, entry.totalLosses, entry.totalTies, entry.totalPct);
}

void PoolStatsModel::removeWeek(int index)
{
    PoolWeek& entry = m_weeks[static_cast<std::size_t>(index)];
    // Subtracts this week's sums from the running season sums, which is exact only when this is
    // the last week added. The entry is then zeroed so that addWeek can add the week again.
    m_seasonWins -= entry.wins;
    m_seasonLosses -= entry.losses;
    m_seasonTies -= entry.ties;
    m_seasonPoints -= entry.points;
    entry.wins = entry.losses = entry.ties = 0;
    entry.points = 0;
    entry.tiebreakSum = 0;
    entry.played = 0;
    entry.totalWins = m_seasonWins;
    entry.totalLosses = m_seasonLosses;
    entry.totalTies = m_seasonTies;
    entry.totalPoints = m_seasonPoints;
}

bool PoolStatsModel::nextWeek()
{
    return StepWeekForward(m_week, [this](int week) { addWeek(week); });
}

bool PoolStatsModel::previousWeek()
{
    return StepWeekBack(m_week, [this](int week) { removeWeek(week); });
}

std::string PoolStatsModel::header() const
{
    if (confidenceSort())
        return "Week  Won   Lost Tied   CPts.      TW     TL   TT    TPts.  Played";
    return "Week  Won   Lost Tied    Pct.      TW     TL   TT    Pct.   Played";
}

namespace {

// The viewed week's averages over the members who played it.
struct PoolAverages {
    double points = 0;
    double wins = 0;
    double losses = 0;
    double tiebreak = 0;
    float pct = 0;
};

PoolAverages AveragesOf(const PoolWeek& entry)
{
    // Averages divide by the members who played the week and give 0 when nobody did: 27 wins over
    // 3 members who played gives 9.00. The percentage is the week's own, from all members' sums,
    // not an average.
    const auto average = [&entry](double total) { return entry.played > 0 ? total / entry.played : 0.0; };
    return {average(entry.points), average(entry.wins), average(entry.losses), average(entry.tiebreakSum), entry.pct};
}

}  // namespace

ReportTable PoolStatsModel::table() const
{
    const bool confidence = confidenceSort();
    const CellKind figure = confidence ? CellKind::Decimal : CellKind::Percentage;
    ReportTable table;
    table.key = "weeks";
    table.caption = title();
    table.columns = {RightColumn("week", "Week", CellKind::Integer, 3),
                     RightColumn("wins", "Won", CellKind::Integer, 6),
                     RightColumn("losses", "Lost", CellKind::Integer, 6),
                     RightColumn("ties", "Tied", CellKind::Integer, 4),
                     RightColumn(confidence ? "points" : "pct", confidence ? "CPts." : "Pct.", figure, 9),
                     RightColumn("total_wins", "TW", CellKind::Integer, 9),
                     RightColumn("total_losses", "TL", CellKind::Integer, 7),
                     RightColumn("total_ties", "TT", CellKind::Integer, 4),
                     RightColumn(confidence ? "total_points" : "total_pct", confidence ? "TPts." : "Pct.", figure,
                                 confidence ? 10 : 8),
                     RightColumn("played", "Played", CellKind::Integer, confidence ? 6 : 8)};
    // One row a week, from 1 to the viewed week. The week's value uses "#0.0" in either mode; the
    // season total uses "####0.0" for points and "#0.0" for the percentage.
    for (int index = 0; index < m_week; ++index) {
        const PoolWeek& entry = m_weeks[static_cast<std::size_t>(index)];
        table.addRow({WeekCell(index + 1), WholeCell(entry.wins), WholeCell(entry.losses), WholeCell(entry.ties),
                      DecimalCell(confidence ? entry.points : entry.pct, "#0.0"), WholeCell(entry.totalWins),
                      WholeCell(entry.totalLosses), WholeCell(entry.totalTies),
                      confidence ? DecimalCell(entry.totalPoints, "####0.0") : DecimalCell(entry.totalPct, "#0.0"),
                      WholeCell(entry.played)});
    }
    return table;
}

std::vector<std::string> PoolStatsModel::rows() const
{
    return TextLines(table());
}

ReportTable PoolStatsModel::averagesTable() const
{
    // The averages cover the viewed week alone, at index m_week - 1.
    const PoolAverages figures = AveragesOf(m_weeks[static_cast<std::size_t>(m_week - 1)]);
    ReportTable table;
    table.key = "averages";
    table.caption = "Player Averages for Week " + std::to_string(m_week);
    table.columns = {RightColumn("avg_wins", "Avg Wins", CellKind::Decimal, 0),
                     RightColumn("avg_losses", "Avg Losses", CellKind::Decimal, 0),
                     RightColumn("win_pct", "Winning Pct", CellKind::Percentage, 0),
                     RightColumn("avg_tiebreak", "Avg Tiebreaker Pts", CellKind::Decimal, 0)};
    std::vector<ReportCell> cells = {DecimalCell(figures.wins, "#0.00"), DecimalCell(figures.losses, "#0.00"),
                                     DecimalCell(figures.pct, "#0.00"), DecimalCell(figures.tiebreak, "#0.00")};
    // The points average is added as a fifth column only in confidence pools.
    if (confidenceSort()) {
        table.columns.push_back(RightColumn("avg_points", "Avg Confidence Points", CellKind::Decimal, 0));
        cells.push_back(DecimalCell(figures.points, "##0.00"));
    }
    table.addRow(std::move(cells));
    return table;
}

PoolStatsModel::Averages PoolStatsModel::averages() const
{
    const PoolAverages figures = AveragesOf(m_weeks[static_cast<std::size_t>(m_week - 1)]);
    return {FormatNumber(figures.points, "##0.00"), FormatNumber(figures.wins, "#0.00"),
            FormatNumber(figures.losses, "#0.00"), FormatNumber(figures.tiebreak, "#0.00"),
            FormatNumber(figures.pct, "#0.00")};
}

std::vector<std::string> PoolStatsModel::averageLines(const std::string& winsCaption) const
{
    const Averages figures = averages();
    // Each line pads its first caption and figure to 40 characters, so the second captions start
    // at the same column.
    std::vector<std::string> lines = {
        PadRight(winsCaption + figures.wins, 40) + "Avg Losses: " + figures.losses,
        PadRight("Winning Pct: " + figures.pct, 40) + "Avg Tiebreaker Pts: " + figures.tiebreak,
    };
    if (confidenceSort())
        lines.push_back("Avg Confidence Points: " + figures.points);
    return lines;
}

std::vector<std::string> PoolStatsModel::bodyLines() const
{
    // The top rule is 66 dashes and the bottom rule 64, each after a single space.
    std::vector<std::string> lines = {header(), " " + std::string(66, '-')};
    for (const std::string& row : rows())
        lines.push_back(row);
    lines.push_back(" " + std::string(64, '-'));
    lines.push_back("");
    lines.push_back(CenterIn66("Player Averages for Week " + std::to_string(m_week)));
    lines.push_back("");
    for (const std::string& line : averageLines("Avg Wins: "))
        lines.push_back(line);
    return lines;
}

std::string PoolStatsModel::title() const
{
    return "Pool Statistics for Week " + std::to_string(m_week);
}

std::string PoolStatsModel::textFile() const
{
    // A leading empty line, the centred title, then an empty line; every line ends with CR LF.
    std::string text = "\r\n" + CenterIn66(title()) + "\r\n\r\n";
    for (const std::string& line : bodyLines())
        text += line + "\r\n";
    return text;
}

std::vector<ReportTable> PoolStatsModel::tables() const
{
    return {table(), averagesTable()};
}

std::string PoolStatsModel::clipboardText() const
{
    // The same without the leading empty line and the last line end.
    std::string text = CenterIn66("Pool DovuVid for Week " + std::to_string(m_week)) + "\r\n";
    for (const std::string& line : bodyLines())
        text += "\r\n" + line;
    return text;
}

}  // namespace tailgate
