#pragma once

#include "model/sportsbox/sports_box.h"
#include "model/text/print_surface.h"

namespace tailgate {

// The filled grid of a week as the grid window prints it, `copies` times,
// each copy ending with a page break, then the end of the print job.
void PrintSportsBox(PrintSurface& surface, const BoxWeek& week, int weekNumber, const Season& season, int copies);

// The empty selection sheet of a week (players write their names in the
// boxes), with or without the digits 0 to 9 along the sides.
void PrintSelectionSheet(PrintSurface& surface, int weekNumber, bool withDigits, const Season& season);

// The game whose teams the selection sheet names: the game of the week for
// weeks 1 to 17, game 1 from week 18 on (0-based slot).
int SelectionSheetGameSlot(int weekNumber);

}  // namespace tailgate
