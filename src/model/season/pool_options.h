#pragma once

#include "model/season/season_data.h"

#include <string>
#include <utility>
#include <vector>

namespace tailgate {

// The state of the pool options dialog's controls, with the coupling rules
// between its tiebreak controls. -1 stands for "no option of the group on".
struct OptionsControls {
    bool usePointSpreads = false;     // ckPS
    bool favoriteGetsPoints = false;  // OpFav on (else OpUnd)
    int gameOfWeekScoring = -1;       // OpTb: 0 total points, 1 winning margin
    int poolSort = 1;                 // OpSort: 0 win pct, 1 wins, 2 confidence points
    int confidencePoints = 1;         // OpCPts: 0 "15 down", 1 "1 to games scheduled"
    int tiebreakMethod = 0;           // OpTBMethod: 0 game of the week, 1 wins, 2 win pct, 3 none
    bool gameOfWeekAlso = false;      // ckMondayAlso

    friend bool operator==(const OptionsControls&, const OptionsControls&) = default;

    // The coupling rules, each applied as the user's click would apply it.
    void chooseTiebreakMethod(int method);
    void setGameOfWeekAlso(bool checked);
    void chooseGameOfWeekScoring(int scoring);
};

// The controls as the dialog opens on the season's options. A stored
// SecondaryTB of "Monday" shows as checked whenever the game-of-the-week
// scoring is set, so that saving another change keeps it.
OptionsControls ControlsFromOptions(const PoolSettings& options);

// The seven option values the controls stand for.
void ApplyControls(const OptionsControls& controls, PoolSettings& options);

// True when the game-of-the-week tiebreaker is asked for without saying
// what it scores: the save is refused with the "Missing Data" message.
bool IsMissingGameOfWeekScoring(const OptionsControls& controls);

// The keys of section "Options" and their values, in the order a save
// writes them.
std::vector<std::pair<std::string, std::string>> OptionsToWrite(const PoolSettings& options);

}  // namespace tailgate
