#pragma once

#include "model/scoring/scoring.h"
#include "model/season/pool_rules.h"
#include "model/season/season_data.h"
#include "model/text/report_table.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace tailgate {

class PrintSurface;

// One member's figures of one week, with the running season figures and
// the member's ranks among all members after that week.
struct StatsWeek {
    int wins = 0;
    int losses = 0;
    int ties = 0;
    float points = 0;
    int totalWins = 0;
    int totalLosses = 0;
    int totalTies = 0;
    float totalPoints = 0;
    float pct = 0;
    float totalPct = 0;
    int seasonRank = 0;
    int weekRank = 0;
    std::uint8_t tiebreak = 0;  // the week's difference, when played
    int tiebreakTotal = 0;      // running sum of the differences
    bool played = false;
};

// One member's season totals through the viewed week.
struct StatsTotals {
    int wins = 0;
    int losses = 0;
    int ties = 0;
    float points = 0;
    int tiebreakSum = 0;
    int weeksPlayed = 0;
};

// Every member's statistics from week 1 to the viewed week, built the way
// the window builds them: a week is added for all members at once (graded,
// then ranked on the running totals and on the week itself) and taken away
// again from the end.
class PlayerStatsModel {
public:
    // Ranks by `poolSort` ("Wins", "WinPct" or "Confidence") and adds weeks
    // 1 to `week` (1..24).
    PlayerStatsModel(const Season& season, std::string poolSort, int week);
    // The same on grades of the season under its own mode.
    PlayerStatsModel(const Season& season, std::string poolSort, int week, std::shared_ptr<const SeasonGrades> grades);

    // One week more (adds it) or less (removes the last); false at 24 or 1.
    bool nextWeek();
    bool previousWeek();

    [[nodiscard]] int week() const { return m_week; }
    [[nodiscard]] const std::string& poolSort() const { return m_sort; }
    [[nodiscard]] bool confidenceSort() const { return SortKeyOf(m_sort) == SortKey::Confidence; }
    [[nodiscard]] const StatsTotals& totals(int player) const { return m_totals.at(static_cast<std::size_t>(player)); }
    // A member's figures of a week index 0..23.
    [[nodiscard]] const StatsWeek& entry(int player, int week) const
    {
        return m_weeks.at(static_cast<std::size_t>(week)).at(static_cast<std::size_t>(player));
    }

    // The member's name without surrounding blanks.
    [[nodiscard]] std::string memberName(int player) const;
    // The member's weeks 1 to the viewed week in columns, one row a week.
    [[nodiscard]] ReportTable table(int player) const;
    // The member's averages as a table of one row.
    [[nodiscard]] ReportTable averagesTable(int player) const;
    // The list's header, the "Ranked By" text and the player's rows: the
    // table's rows as text.
    [[nodiscard]] std::string header() const;
    [[nodiscard]] std::string rankedBy() const;
    [[nodiscard]] std::vector<std::string> rows(int player) const;

    struct Averages {
        std::string wins;  // "#0.00"
        std::string losses;
        std::string points;
        std::string tiebreak;  // " N/A" without the Monday tiebreaker
        std::string weekRank;
        std::string seasonRank;
        std::string pct;
    };
    [[nodiscard]] Averages averages(int player) const;

    // The report's lines under its title: an empty line, the header, the
    // rows between rules, the averages; `printed` uses the printout's
    // captions "Avg. Wins: " and "Avg. Weekly Rank: ".
    [[nodiscard]] std::vector<std::string> bodyLines(int player, bool printed) const;
    // "Season Statistics for Ann": the text file's title.
    [[nodiscard]] std::string title(int player) const;
    // "DovuVid.txt": an empty line, the centred title, the body; every line
    // ends with CR LF.
    [[nodiscard]] std::string textFile(int player) const;
    // The title and the body joined by CR LF.
    [[nodiscard]] std::string clipboardText(int player) const;
    // The tables of the text file: the weeks and the averages.
    [[nodiscard]] std::vector<ReportTable> tables(int player) const;

private:
    void addWeek(int index);
    void removeWeek(int index);
    void rankWeek(int index);
    [[nodiscard]] std::vector<ReportColumn> columns() const;
    [[nodiscard]] std::vector<ReportCell> cells(const StatsWeek& entry, int index) const;
    struct AverageFigures;
    [[nodiscard]] AverageFigures averageFigures(int player) const;

    const Season& m_season;
    std::string m_sort;
    std::vector<StatsTotals> m_totals;  // per member
    // Per week, every member's figures side by side: adding or ranking a
    // week reads one block of memory, not a stripe through every member.
    std::array<std::vector<StatsWeek>, NumWeeks> m_weeks;
    std::shared_ptr<const SeasonGrades> m_grades;  // every week
    int m_week = 0;
};

// The printed statistics: one page for each member in `pages` (a member
// printed twice gets two pages), the title in Arial 16 bold underlined, the
// rest in Courier New 12. Ends the document; stops at a printer error.
void PrintPlayerStats(PrintSurface& surface, const PlayerStatsModel& stats, const std::vector<int>& pages);

}  // namespace tailgate
