/*
 * Builds the main window: a centred title above a summary of the pool folder, the season's member
 * count and its current week, with stretches above and below so both sit in the middle vertically.
 * The summary text is set once, from the values the season holds at construction.
 */
#include "core/frmMain.h"

#include "core/pool_folder.h"
#include "core/season_data.h"
#include "ui/text.h"

#include <QLabel>
#include <QVBoxLayout>

namespace tailgate {

frmMain::frmMain(Season& season, const PoolFolder& folder, QWidget* parent) : QMainWindow(parent), m_season(season)
{
    setObjectName(QStringLiteral("frmMain"));
    setWindowTitle(QStringLiteral("Tailgate Office Football Pool"));

    auto* central = new QWidget(this);
    auto* layout = new QVBoxLayout(central);
    auto* title = new QLabel(QStringLiteral("The Unia Office Football Pool"), central);
    title->setObjectName(QStringLiteral("lblUnia"));
    title->setAlignment(Qt::AlignCenter);
    QFont titleFont(QStringLiteral("Liberation Serif"), 24, QFont::Bold);
    title->setFont(titleFont);

    auto* summary = new QLabel(central);
    summary->setObjectName(QStringLiteral("lblSummary"));
    summary->setAlignment(Qt::AlignCenter);
    // Each arg replaces the lowest-numbered placeholder left, so the three calls fill %1, %2 and
    // %3 in order.
    summary->setText(QStringLiteral("Pool folder: %1\nMembers: %2\nCurrent week: %3")
                         .arg(ui::PathToQString(folder.path()))
                         .arg(m_season.NumPlayers())
                         .arg(m_season.CurrentWeek));

    layout->addStretch();
    layout->addWidget(title);
    layout->addWidget(summary);
    layout->addStretch();
    setCentralWidget(central);
    resize(640, 420);
}

}  // namespace tailgate
