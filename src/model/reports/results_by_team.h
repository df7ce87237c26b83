#pragma once

#include "model/season/season_data.h"
#include "model/text/print_surface.h"
#include "model/text/report_table.h"

#include <array>
#include <optional>
#include <string>

namespace tailgate {

// A name in capitals the way the results write home teams: one character
// at a time, a character whose capital is no single Windows-1252 character
// ("ß") staying as it is, so the width never changes.
std::string CapitalName(std::string_view name);

// One game of the results: the winner (on a tie, or unplayed, the away
// team) on the left, the home team always in capitals, and "+" and the
// spread beside the team that received points.
struct ResultLine {
    std::string left;
    std::string right;
    std::string leftScore;
    std::string rightScore;
};

// The line of a game slot; nothing when the slot holds no game.
std::optional<ResultLine> ResultLineFor(const GameRec& game, const std::array<std::string, NumTeams>& names);

// The results of a week as two tables with the same columns (first_team,
// first_score, second_score, second_team, each line's sides as above): the
// week's games ("results") and the game of the week ("game_of_week", no row
// when the week has none).
std::vector<ReportTable> ResultsTables(const Season& season, int week);

// The results of a week as one text (CR LF line ends): the title, a line a
// game (the game of the week set apart), "Home teams are in CAPS".
std::string BuildResultsText(const Season& season, int week);

// "Week" + week + ".txt": the text and one more line end.
std::string ResultsFileName(int week);
std::string ResultsFileText(const Season& season, int week);

// The printout, `copies` times, each copy ending with a page break.
void PrintResults(PrintSurface& surface, const Season& season, int week, int copies);

}  // namespace tailgate
