/*
 * Keeps the options dialog's control state consistent and converts it to and from the stored
 * option strings. ControlsFromOptions reads PoolSettings into OptionsControls, the three member
 * methods enforce the tiebreak coupling as each click changes it, ApplyControls writes the strings
 * back, and OptionsToWrite lists the seven saved keys in write order.
 */
#include "model/season/pool_options.h"

#include "model/season/settings_keys.h"

namespace tailgate {

// Method 0 forces the game-of-week check on, while method 3 clears both the scoring and the check;
// methods 1 and 2 leave both unchanged.
void OptionsControls::chooseTiebreakMethod(int method)
{
    tiebreakMethod = method;
    if (method == 0) {
        setGameOfWeekAlso(true);
    } else if (method == 3) {
        gameOfWeekScoring = -1;
        setGameOfWeekAlso(false);
    }
}

// Checking the box cancels method 3, and unchecking it cancels method 0 and clears the scoring; a
// cancelled method becomes -1, meaning no method is selected.
void OptionsControls::setGameOfWeekAlso(bool checked)
{
    gameOfWeekAlso = checked;
    if (checked) {
        if (tiebreakMethod == 3)
            tiebreakMethod = -1;
    } else {
        if (tiebreakMethod == 0)
            tiebreakMethod = -1;
        gameOfWeekScoring = -1;
    }
}

void OptionsControls::chooseGameOfWeekScoring(int scoring)
{
    gameOfWeekScoring = scoring;
    if (tiebreakMethod == 3)
        tiebreakMethod = -1;
    // Choosing a scoring always turns the check on as well, through setGameOfWeekAlso.
    setGameOfWeekAlso(true);
}

OptionsControls ControlsFromOptions(const PoolSettings& options)
{
    OptionsControls controls;
    controls.usePointSpreads = options.PointSpreads == "Yes";
    controls.favoriteGetsPoints = options.PSEntrys != "Underdog";
    controls.gameOfWeekScoring = options.MondayPts == "TotalPoints" ? 0 : options.MondayPts == "WinningMargin" ? 1 : -1;
    controls.confidencePoints = options.MaxCPoints == "GamesPlayed" ? 1 : 0;
    controls.poolSort = options.PoolSort == "WinPct" ? 0 : options.PoolSort == "Wins" ? 1 : 2;
    // Any TBMethod other than the three names maps to 3. Passing it through chooseTiebreakMethod
    // applies the same coupling a click would.
    const int method = options.TBMethod == "MonGame" ? 0
        : options.TBMethod == "Wins"                 ? 1
        : options.TBMethod == "WinPct"               ? 2
                                                     : 3;
    controls.chooseTiebreakMethod(method);
    // With method 0 the check is already on. With method 1 or 2 it is restored only when a scoring
    // is set, so SecondaryTB "Monday" with MondayPts "NotUsed" stays unchecked.
    if ((method == 1 || method == 2) && options.SecondaryTB == "Monday" && controls.gameOfWeekScoring >= 0)
        controls.gameOfWeekAlso = true;
    return controls;
}

void ApplyControls(const OptionsControls& controls, PoolSettings& options)
{
    options.PointSpreads = controls.usePointSpreads ? "Yes" : "No";
    options.PSEntrys = controls.favoriteGetsPoints ? "Favorite" : "Underdog";
    options.MondayPts = controls.gameOfWeekScoring == 0 ? "TotalPoints"
        : controls.gameOfWeekScoring == 1               ? "WinningMargin"
                                                        : "NotUsed";
    options.MaxCPoints = controls.confidencePoints == 0 ? "MaxGames" : "GamesPlayed";
    options.PoolSort = controls.poolSort == 0 ? "WinPct" : controls.poolSort == 1 ? "Wins" : "Confidence";
    options.TBMethod = controls.tiebreakMethod == 0 ? "MonGame"
        : controls.tiebreakMethod == 1              ? "Wins"
        : controls.tiebreakMethod == 2              ? "WinPct"
                                                    : "NotUsed";
    options.SecondaryTB = controls.gameOfWeekAlso ? "Monday" : "None";
}

bool IsMissingGameOfWeekScoring(const OptionsControls& controls)
{
    return controls.gameOfWeekAlso && controls.gameOfWeekScoring < 0;
}

std::vector<std::pair<std::string, std::string>> OptionsToWrite(const PoolSettings& options)
{
    return {
        {std::string(keys::PoolSort), options.PoolSort},         {std::string(keys::MondayPts), options.MondayPts},
        {std::string(keys::PointSpreads), options.PointSpreads}, {std::string(keys::MaxCPoints), options.MaxCPoints},
        {std::string(keys::TBMethod), options.TBMethod},         {std::string(keys::SecondaryTB), options.SecondaryTB},
        {std::string(keys::PSEntrys), options.PSEntrys},
    };
}

}  // namespace tailgate
