/*
 * Builds and updates the grid rows of GameRows, one row per game slot up to GamesPerWeek. build
 * creates each row's two name labels and two entry boxes once and places them in four grid
 * columns. showGame later fills in the team names and the screen-reader names from a game record,
 * then shows or hides the row through setRowVisible. build must run before either of the others,
 * since they dereference the stored widget pointers.
 */
#include "gui/entry/GameRows.h"

#include "gui/platform/KeyFilters.h"
#include "gui/platform/WindowHelpers.h"
#include "gui/platform/text.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

namespace tailgate {

// The widgets are parented to `parent`, so Qt owns and deletes them; the arrays hold only plain
// pointers.
void GameRows::build(QWidget* parent, QGridLayout* grid, int firstRow, const QString& characters,
                     const QString& holdsWhat)
{
    // Kept for showGame, which builds each box's accessible name from it.
    holds = holdsWhat;
    for (int game = 0; game < GamesPerWeek; ++game) {
        const QString index = QString::number(game);
        awayNames[game] = new QLabel(parent);
        // The index suffix gives each row's widgets a distinct name, e.g. lblAway0 and lblAway1.
        awayNames[game]->setObjectName(QStringLiteral("lblAway") + index);
        awayNames[game]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        awayNames[game]->setMinimumWidth(ui::Twips(2400));
        homeNames[game] = new QLabel(parent);
        homeNames[game]->setObjectName(QStringLiteral("lblHome") + index);
        homeNames[game]->setMinimumWidth(ui::Twips(2400));
        awayBoxes[game] = new QLineEdit(parent);
        awayBoxes[game]->setObjectName(QStringLiteral("txtAway") + index);
        homeBoxes[game] = new QLineEdit(parent);
        homeBoxes[game]->setObjectName(QStringLiteral("txtHome") + index);
        for (QLineEdit* box : {awayBoxes[game], homeBoxes[game]}) {
            box->setFixedWidth(ui::Twips(735));
            box->setAlignment(Qt::AlignCenter);
            ui::AcceptOnly(*box, characters);
            ui::SelectAllText(*box);
        }
        // Game `game` sits on grid row firstRow + game, e.g. firstRow 2 puts game 3 on row 5: away
        // name, away box, home box, home name in columns 0 to 3.
        const int row = firstRow + game;
        grid->addWidget(awayNames[game], row, 0);
        grid->addWidget(awayBoxes[game], row, 1);
        grid->addWidget(homeBoxes[game], row, 2);
        grid->addWidget(homeNames[game], row, 3);
    }
}

void GameRows::setRowVisible(int game, bool visible) const
{
    awayNames[game]->setVisible(visible);
    awayBoxes[game]->setVisible(visible);
    homeBoxes[game]->setVisible(visible);
    homeNames[game]->setVisible(visible);
}

bool GameRows::showGame(int game, const GameRec& record, const std::array<std::string, NumTeams>& teamNames) const
{
    // Team 0 means unset; a row with either team unset is hidden, and its labels keep whatever
    // text they had before.
    const bool scheduled = record.AwayTeam != 0 && record.HomeTeam != 0;
    setRowVisible(game, scheduled);
    if (scheduled) {
        const QString away = ui::ToQString(teamNames[record.AwayTeam]);
        const QString home = ui::ToQString(teamNames[record.HomeTeam]);
        awayNames[game]->setText(away);
        homeNames[game]->setText(home);
        // The first arg fills %1 and %2 and the second fills %3: holds "Score", away "Detroit",
        // game 2 gives "Score of Detroit, game 3".
        const QString named = QStringLiteral("%1 of %2, game %3");
        awayBoxes[game]->setAccessibleName(named.arg(holds, away).arg(game + 1));
        homeBoxes[game]->setAccessibleName(named.arg(holds, home).arg(game + 1));
    }
    return scheduled;
}

}  // namespace tailgate
