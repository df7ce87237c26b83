#pragma once

#include "model/season/season_data.h"

#include <string>
#include <vector>

namespace tailgate {

// A game of the week as the fillable page offers it.
struct PickFormGame {
    int slot = 0;      // 0..14
    std::string away;  // the pool's names of the teams
    std::string home;
    std::string heading;  // "Away @ Home": the column the picks import reads
    std::string note;     // "Away gets 3.5" when the pool uses spreads
    bool gameOfWeek = false;
};

// The week's scheduled games in slot order.
std::vector<PickFormGame> PickFormGames(const Season& season, int week);

// The header of the CSV row the page gives a member: member, id, week, tiebreak,
// then each game's heading, then (in a confidence pool) each "... conf".
std::string PickFormHeader(const Season& season, int week);

// One self-contained HTML page for week (1..24): the games as the standard
// picksheet lists them, a member list from the roster (each member's ID
// goes into the row beside the name, so members whose names look alike
// are told apart; those are shown with their IDs), one choice per game,
// confidence boxes in a confidence pool (range and duplicates checked as
// the member types), the tiebreak (0 to 99), the comment, and a button that gives the
// picks as one CSV row with its header, downloaded as
// "picks-week<W>-<name>.csv" and shown to copy into an e-mail. No network,
// no external script or font; every text from the pool is escaped.
std::string PickFormPage(const Season& season, int week, const std::string& comment);

}  // namespace tailgate
