#include "gui/entry/GameRows.h"

#include "gui/platform/KeyFilters.h"
#include "gui/platform/WindowHelpers.h"
#include "gui/platform/text.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

namespace tailgate {

void GameRows::build(QWidget* parent, QGridLayout* grid, int firstRow, const QString& characters)
{
    for (int game = 0; game < GamesPerWeek; ++game) {
        const QString index = QString::number(game);
        lblAway[game] = new QLabel(parent);
        lblAway[game]->setObjectName(QStringLiteral("lblAway") + index);
        lblAway[game]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        lblAway[game]->setMinimumWidth(ui::Twips(2400));
        lblHome[game] = new QLabel(parent);
        lblHome[game]->setObjectName(QStringLiteral("lblHome") + index);
        lblHome[game]->setMinimumWidth(ui::Twips(2400));
        txtAway[game] = new QLineEdit(parent);
        txtAway[game]->setObjectName(QStringLiteral("txtAway") + index);
        txtHome[game] = new QLineEdit(parent);
        txtHome[game]->setObjectName(QStringLiteral("txtHome") + index);
        for (QLineEdit* box : {txtAway[game], txtHome[game]}) {
            box->setFixedWidth(ui::Twips(735));
            box->setAlignment(Qt::AlignCenter);
            ui::AcceptOnly(*box, characters);
            ui::SelectAllText(*box);
        }
        const int row = firstRow + game;
        grid->addWidget(lblAway[game], row, 0);
        grid->addWidget(txtAway[game], row, 1);
        grid->addWidget(txtHome[game], row, 2);
        grid->addWidget(lblHome[game], row, 3);
    }
}

void GameRows::setRowVisible(int game, bool visible) const
{
    lblAway[game]->setVisible(visible);
    txtAway[game]->setVisible(visible);
    txtHome[game]->setVisible(visible);
    lblHome[game]->setVisible(visible);
}

bool GameRows::showGame(int game, const GameRec& record, const std::array<std::string, NumTeams>& teamNames) const
{
    const bool scheduled = record.AwayTeam != 0 && record.HomeTeam != 0;
    setRowVisible(game, scheduled);
    if (scheduled) {
        lblAway[game]->setText(ui::ToQString(teamNames[record.AwayTeam]));
        lblHome[game]->setText(ui::ToQString(teamNames[record.HomeTeam]));
    }
    return scheduled;
}

}  // namespace tailgate
