#pragma once

namespace tailgate {

class PrintSurface;
class StandingsModel;
class PoolStatsModel;

// The printed standings: per copy a page (or more) with the centred title,
// the option lines, the header and the listed rows; a row that would start
// within half an inch of the page's end goes to a new page under the header
// again. Ends the document. Stops at a printer error.
void PrintStandings(PrintSurface& surface, const StandingsModel& standings, int copies);

// The printed pool statistics: one page per copy. Ends the document.
void PrintPoolStats(PrintSurface& surface, const PoolStatsModel& stats, int copies);

}  // namespace tailgate
