#pragma once

#include "model/season/season_data.h"

#include <array>

#include <QString>

class QGridLayout;
class QLabel;
class QLineEdit;
class QWidget;

namespace tailgate {

// The fifteen rows of the spreads and scores windows: away team's name, a
// box beside it, a box beside the home team, the home team's name.
struct GameRows {
    std::array<QLabel*, GamesPerWeek> awayNames{};
    std::array<QLineEdit*, GamesPerWeek> awayBoxes{};
    std::array<QLineEdit*, GamesPerWeek> homeBoxes{};
    std::array<QLabel*, GamesPerWeek> homeNames{};
    QString holds;  // what a box holds, as screen readers name it

    // Creates the rows in `grid` from row `firstRow` on; boxes accept only
    // `characters` and select their text on focus. `holds` names what a box
    // holds for screen readers: "Score" reads "Score of Detroit, game 3".
    void build(QWidget* parent, QGridLayout* grid, int firstRow, const QString& characters, const QString& holdsWhat);
    // Shows or hides one row.
    void setRowVisible(int game, bool visible) const;
    // Shows the game's row with its team names when both teams are set, else
    // hides it; true when shown.
    bool showGame(int game, const GameRec& record, const std::array<std::string, NumTeams>& teamNames) const;
};

}  // namespace tailgate
