#include "model/scoring/pool_stats.h"

#include "model/scoring/scoring.h"
#include "model/season/pool_rules.h"
#include "model/text/number_format.h"
#include "model/text/plain_text.h"

namespace tailgate {

PoolStatsModel::PoolStatsModel(const Season& season, int week) : m_season(season)
{
    m_week = std::clamp(week, 1, NumWeeks);
    for (int index = 0; index < m_week; ++index)
        addWeek(index);
}

bool PoolStatsModel::confidenceSort() const
{
    return RulesOf(m_season.Options).confidence();
}

void PoolStatsModel::addWeek(int index)
{
    PoolWeek& entry = m_weeks[static_cast<std::size_t>(index)];
    const GradingMode mode = ModeForOptions(m_season.Options);
    const int actual = TiebreakActual(m_season.Games, index, m_season.Options.MondayPts);
    for (const PlayerRec& player : m_season.Players) {
        WeekTally tally;
        GradePlayerWeek(m_season.Games, player, index, mode, tally);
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
            entry.tiebreakSum += TiebreakDifference(player.Tiebreak[index], actual);
        }
        entry.totalWins = m_seasonWins;
        entry.totalLosses = m_seasonLosses;
        entry.totalTies = m_seasonTies;
        entry.totalPoints = m_seasonPoints;
    }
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

std::vector<std::string> PoolStatsModel::rows() const
{
    const bool confidence = confidenceSort();
    std::vector<std::string> rows;
    for (int index = 0; index < m_week; ++index) {
        const PoolWeek& entry = m_weeks[static_cast<std::size_t>(index)];
        std::string row = PadLeft(index + 1, 2) + ")" + PadLeft(entry.wins, 6) + PadLeft(entry.losses, 6)
            + PadLeft(entry.ties, 4) + PadLeft(FormatNumber(confidence ? entry.points : entry.pct, "#0.0"), 9)
            + PadLeft(entry.totalWins, 9) + PadLeft(entry.totalLosses, 7) + PadLeft(entry.totalTies, 4);
        if (confidence)
            row += PadLeft(FormatNumber(entry.totalPoints, "####0.0"), 10) + PadLeft(entry.played, 6);
        else
            row += PadLeft(FormatNumber(entry.totalPct, "#0.0"), 8) + PadLeft(entry.played, 8);
        rows.push_back(row);
    }
    return rows;
}

PoolStatsModel::Averages PoolStatsModel::averages() const
{
    const PoolWeek& entry = m_weeks[static_cast<std::size_t>(m_week - 1)];
    const auto average = [&entry](double total) { return entry.played > 0 ? total / entry.played : 0.0; };
    return {FormatNumber(average(entry.points), "##0.00"), FormatNumber(average(entry.wins), "#0.00"),
            FormatNumber(average(entry.losses), "#0.00"), FormatNumber(average(entry.tiebreakSum), "#0.00"),
            FormatNumber(entry.pct, "#0.00")};
}

std::vector<std::string> PoolStatsModel::averageLines(const std::string& winsCaption) const
{
    const Averages figures = averages();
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

std::string PoolStatsModel::textFile() const
{
    std::string text = "\r\n" + CenterIn66("Pool Statistics for Week " + std::to_string(m_week)) + "\r\n\r\n";
    for (const std::string& line : bodyLines())
        text += line + "\r\n";
    return text;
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
