#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace tailgate {

// The headings each import reads a column under. This table is the one
// place they are listed: the readers match headings against it, the
// companion's help is made from it, and a test holds the README, the manual
// page and the help pages to it.

// One column: its name (as errors and the help call it) and every heading
// that names it, the name first. Headings are compared by HeadingKey (case,
// blanks and underscores aside; the game import drops dashes too).
struct ImportColumn {
    std::string_view name;
    std::array<std::string_view, 4> headings;  // empty past the last
};

// The game import's columns, in the order its reader keeps them.
inline constexpr ImportColumn kGameColumns[] = {
    {"week", {"week", "wk"}},
    {"away_team", {"away_team", "away", "visitor", "visitor_team"}},
    {"home_team", {"home_team", "home"}},
    {"away_score", {"away_score", "away_points", "away_pts"}},
    {"home_score", {"home_score", "home_points", "home_pts"}},
    // Points by which the home team is favoured (+3: home gives 3).
    {"spread_line", {"spread_line"}},
    // The home team's betting line (-3: home gives 3).
    {"spread", {"spread", "line"}},
    {"gameday", {"gameday", "date", "start_date"}},
    {"gametime", {"gametime", "time"}},
};

// The picks import's named columns; the games' columns ("g1".."g15",
// "c1".."c15", "Away @ Home") are read by their pattern.
inline constexpr ImportColumn kPicksColumns[] = {
    {"member", {"member", "name", "your name", "member name"}},
    {"id", {"id", "member id"}},
    {"week", {"week", "wk"}},
    {"tiebreak", {"tiebreak", "tiebreaker", "tb"}},
};

// The last word of a game's heading that makes it the game's confidence
// points column ("Away @ Home conf", "Game 3 pts").
inline constexpr std::array<std::string_view, 4> kConfidenceWords = {"conf", "confidence", "points", "pts"};

// The column among `columns` that a heading's key (HeadingKey, reduced as
// the import reduces it) names, by its index.
std::optional<std::size_t> ColumnForKey(std::span<const ImportColumn> columns, std::string_view key);

// The column's headings as the help lists them: "away_team (or away,
// visitor, visitor_team)".
std::string HeadingsText(const ImportColumn& column);

}  // namespace tailgate
