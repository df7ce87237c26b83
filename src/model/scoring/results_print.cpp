/*
 * Prints the standings and the pool statistics through a PrintSurface, one copy after another, and
 * calls endDocument once after the last copy. Each copy sets its own fonts and ends with newPage,
 * so a copy never shares a page with the next. The standings move to a new page when a row would
 * start near the bottom, and repeat the list header there. The pool statistics print one page per
 * copy and do not check the page height.
 */
#include "model/scoring/results_print.h"

#include "model/scoring/pool_stats.h"
#include "model/scoring/standings.h"
#include "model/text/number_format.h"
#include "model/text/print_surface.h"

namespace tailgate {
namespace {

const PrintFont kListFont{"Courier New", 12, 500, false, false};

// Sets the fixed-width list font before the header so that the header and the rows printed under
// it line up column by column, with a blank line above and below.
void PrintListHeader(PrintSurface& surface, const std::string& header)
{
    surface.setFont(kListFont);
    surface.print("");
    surface.print(header);
    surface.print("");
}

}  // namespace

void PrintStandings(PrintSurface& surface, const StandingsModel& standings, int copies)
{
    const auto headings = standings.headingLines();
    const auto rows = standings.listTexts();
    const double middle = surface.pageWidth() / 2;
    // A printer failure stops any further copies, but endDocument is still called after the loop.
    for (int copy = 0; copy < copies && !surface.failed(); ++copy) {
        surface.setFont({"Arial", 24, 600, false, true});
        surface.print("");
        PrintCentered(surface, middle, headings[0]);
        // Only the size and the underline change after the title.
        surface.setFont({"Arial", 16, 600, false, false});
        for (std::size_t line = 1; line < headings.size(); ++line)
            PrintCentered(surface, middle, headings[line]);
        PrintListHeader(surface, standings.header());
        for (const std::string& row : rows) {
            if (surface.failed())
                break;
            // A row that would start within 720 units of the page bottom goes to a new page, and
            // the list header is printed again so each page can be read on its own.
            if (surface.currentY() >= surface.pageHeight() - 720) {
                surface.newPage();
                PrintListHeader(surface, standings.header());
            }
            // Every row starts at the left edge so its columns fall under the header's columns.
            surface.setCurrentX(0);
            surface.print(row);
        }
        surface.newPage();
    }
    surface.endDocument();
}

void PrintPoolStats(PrintSurface& surface, const PoolStatsModel& stats, int copies)
{
    const std::string week = std::to_string(stats.week());
    // No page-height check here: each copy is expected to fit on a single page.
    for (int copy = 0; copy < copies && !surface.failed(); ++copy) {
        surface.setFont({"Arial", 16, 700, false, true});
        PrintCentered(surface, surface.pageWidth() / 2, "Pool DovuVid for Week: " + week);
        surface.print("");
        surface.setFont({"Courier New", 12, 400, false, false});
        surface.setCurrentX(0);
        surface.print(stats.header());
        for (const std::string& row : stats.rows())
            surface.print(row);
        // The rule is one space followed by 64 dashes, and it closes the list of rows.
        surface.print(" " + std::string(64, '-'));
        surface.print("");
        surface.print(CenterIn66("Player Averages for Week: " + week));
        surface.print("");
        for (const std::string& line : stats.averageLines("Avg. Wins: "))
            surface.print(line);
        surface.newPage();
    }
    surface.endDocument();
}

}  // namespace tailgate
