#pragma once

#include "model/season/season_data.h"
#include "model/text/print_surface.h"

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
// Records on the game of the week alone, weeks 1..current.
std::vector<PoolRoomRow> BestGameOfTheWeek(const Season& season, int currentWeek);
// Tiebreak averages alone, ascending.
std::vector<PoolRoomRow> BestTiebreakAverage(const Season& season, int currentWeek);
// For each week 1..current the first and the last member, and a separator.
std::vector<std::string> FirstAndLastLines(const Season& season, int currentWeek);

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
// The report as the window shows it after opening at `week` and spinning
// the hottest range to hotStart..hotEnd (weeks 1..24).
PoolRoomReport BuildPoolRoomReport(const Season& season, int week, int hotStart, int hotEnd);

std::string PoolRoomTextFile(const Season& season, const PoolRoomReport& report);
std::string PoolRoomClipboard(const Season& season, const PoolRoomReport& report);
void PrintPoolRoom(PrintSurface& surface, const Season& season, const PoolRoomReport& report, int copies);

}  // namespace tailgate
