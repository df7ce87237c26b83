#pragma once

#include "model/scoring/scoring.h"
#include "model/season/season_data.h"
#include "model/text/print_surface.h"
#include "model/text/report_table.h"

#include <string>
#include <vector>

namespace tailgate {

// A member's totals over the weeks one pool room list looks at.
struct PoolRoomRow {
    int player = 0;
    int wins = 0;
    int losses = 0;
    int ties = 0;
    float points = 0;
    float pct = 0;
    int weeksPlayed = 0;
    int tiebreakSum = 0;
    float tiebreakAverage = 0;
};

// The four lists; weeks are 1..24. Each returns every member, best first.
// The hottest players over start..end (nothing graded when start > end).
std::vector<PoolRoomRow> HottestPlayers(const Season& season, int startWeek, int endWeek);
// The same from grades of the season that cover the range.
std::vector<PoolRoomRow> HottestPlayers(const Season& season, const SeasonGrades& grades, int startWeek, int endWeek);
// Records on the game of the week alone, weeks 1..current.
std::vector<PoolRoomRow> BestGameOfTheWeek(const Season& season, int currentWeek);
// Tiebreak averages alone, ascending.
std::vector<PoolRoomRow> BestTiebreakAverage(const Season& season, int currentWeek);
// For each week 1..current the first and the last member, and a separator.
std::vector<std::string> FirstAndLastLines(const Season& season, int currentWeek);
std::vector<std::string> FirstAndLastLines(const Season& season, const SeasonGrades& grades, int currentWeek);

// The lists in columns. Each week 1..current gives two rows, its first
// member and then its last; a week nobody played shows "No Selections Made".
ReportTable BestAndWorstTable(const Season& season, int currentWeek);
ReportTable BestAndWorstTable(const Season& season, const SeasonGrades& grades, int currentWeek);
// The lines of that table, a separator after each week.
std::vector<std::string> BestAndWorstLines(const ReportTable& table, int currentWeek);
// Records (the hottest players, the best on the game of the week) and
// tiebreak averages, one row each.
ReportTable PoolRoomRecordTable(const Season& season, const std::vector<PoolRoomRow>& rows);
ReportTable PoolRoomTiebreakTable(const Season& season, const std::vector<PoolRoomRow>& rows);
std::string PoolRoomTiebreakLine(const ReportTable& table, std::size_t row);

// The lines of the lists as the window shows them.
std::string PoolRoomRecordLine(const Season& season, const PoolRoomRow& row);
std::string PoolRoomTiebreakLine(const Season& season, const PoolRoomRow& row);
std::string PoolRoomStatHeader(const Season& season);

// What the outputs show: the first line of each of the three lists and the
// whole first-and-last list.
struct PoolRoomReport {
    int week = 1;
    int hotStart = 1;
    int hotEnd = 1;
    std::string hottest;
    std::string bestRecord;
    std::string bestTiebreak;
    std::vector<std::string> firstAndLast;
};
// The report's tables: every week's first and last, and the top member of
// each of the three lists (no row when there are no members).
struct PoolRoomTables {
    int week = 1;
    int hotStart = 1;
    int hotEnd = 1;
    ReportTable bestAndWorst;
    ReportTable hottest;
    ReportTable bestRecord;
    ReportTable bestTiebreak;

    [[nodiscard]] std::vector<ReportTable> all() const;
};
// The tables as the window shows them after opening at `week` and spinning
// the hottest range to hotStart..hotEnd (weeks 1..24).
PoolRoomTables BuildPoolRoomTables(const Season& season, int week, int hotStart, int hotEnd);
// The same from grades of the season that cover weeks 1..max(week, hotEnd).
PoolRoomTables BuildPoolRoomTables(const Season& season, const SeasonGrades& grades, int week, int hotStart,
                                   int hotEnd);
// The tables' lines.
PoolRoomReport BuildPoolRoomReport(const PoolRoomTables& tables);
PoolRoomReport BuildPoolRoomReport(const Season& season, int week, int hotStart, int hotEnd);
// "PoolRoom Stats for Week 5"
std::string PoolRoomTitle(int week);

std::string PoolRoomTextFile(const Season& season, const PoolRoomReport& report);
std::string PoolRoomClipboard(const Season& season, const PoolRoomReport& report);
void PrintPoolRoom(PrintSurface& surface, const Season& season, const PoolRoomReport& report, int copies);

}  // namespace tailgate
