#pragma once

#include "model/scoring/scoring.h"
#include "model/season/season_data.h"
#include "model/text/report_table.h"

#include <array>
#include <string>
#include <vector>

namespace tailgate {

// The whole pool's figures of one week, with the running totals from week 1.
struct PoolWeek {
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
    int tiebreakSum = 0;
    int played = 0;
};

// The pool statistics by week, built the way the window builds them: weeks
// are added one at a time from week 1 and taken away one at a time from the
// end.
class PoolStatsModel {
public:
    // Adds weeks 1 to `week` (1..24).
    PoolStatsModel(const Season& season, int week);
    // The same on grades of the season under its own mode.
    PoolStatsModel(const Season& season, int week, std::shared_ptr<const SeasonGrades> grades);

    // One week more (adds it) or less (removes the last); false at 24 or 1.
    bool nextWeek();
    bool previousWeek();

    [[nodiscard]] int week() const { return m_week; }
    [[nodiscard]] const PoolWeek& weekFigures(int week) const { return m_weeks.at(week - 1); }

    [[nodiscard]] bool confidenceSort() const;
    // Weeks 1 to the viewed week in columns, one row a week.
    [[nodiscard]] ReportTable table() const;
    // The averages of the viewed week as a table of one row.
    [[nodiscard]] ReportTable averagesTable() const;
    // What the list shows: the header and the table's rows as text.
    [[nodiscard]] std::string header() const;
    [[nodiscard]] std::vector<std::string> rows() const;

    struct Averages {
        std::string points;  // "##0.00"
        std::string wins;    // "#0.00"
        std::string losses;
        std::string tiebreak;
        std::string pct;
    };
    [[nodiscard]] Averages averages() const;

    // The two or three lines of averages, the first starting with
    // `winsCaption`.
    [[nodiscard]] std::vector<std::string> averageLines(const std::string& winsCaption) const;

    // "Pool Statistics for Week 5": the text file's title.
    [[nodiscard]] std::string title() const;
    // The text file "ZuruRuv.txt" and the clipboard text.
    [[nodiscard]] std::string textFile() const;
    [[nodiscard]] std::string clipboardText() const;
    // The tables of the text file: the weeks and the averages.
    [[nodiscard]] std::vector<ReportTable> tables() const;

private:
    void addWeek(int index);
    void removeWeek(int index);
    // Header, rows and averages: what the text file and the clipboard share.
    [[nodiscard]] std::vector<std::string> bodyLines() const;

    const Season& m_season;
    std::shared_ptr<const SeasonGrades> m_grades;  // every week
    std::array<PoolWeek, NumWeeks> m_weeks{};
    int m_seasonWins = 0;
    int m_seasonLosses = 0;
    int m_seasonTies = 0;
    float m_seasonPoints = 0;
    int m_week = 0;
};

}  // namespace tailgate
