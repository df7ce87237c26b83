/*
 * Shows the final scores of one week in a fixed-size dialog: a grid holds four labels per game
 * (winner name, winner score, loser score, loser name), with a horizontal rule above the game of
 * the week. The week spinner goes through StepShownWeek, and ShowWeek then refills the grid and
 * stores the week in m_week. Print reads m_week in output and sends that same week to a text file,
 * the clipboard or the printer through SendReport.
 */
#include "gui/reports/GameResultsWindow.h"

#include "gui/platform/Dialogs.h"
#include "gui/platform/PoolContext.h"
#include "gui/platform/Printing.h"
#include "gui/platform/SpinButton.h"
#include "gui/platform/WindowHelpers.h"
#include "gui/platform/text.h"
#include "model/files/text_export.h"
#include "model/reports/results_by_team.h"
#include "model/text/output_channel.h"

#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace tailgate {

GameResultsWindow::GameResultsWindow(PoolContext& context, QWidget* parent) : QDialog(parent), m_context(context)
{
    setObjectName(QStringLiteral("frmNFLResults"));
    setWindowTitle(QStringLiteral("Game Results"));
    HandOver& handOver = context.handOver;
    // Every output flag of the shared hand-over starts false when the window opens.
    handOver.OutputToFile = handOver.OutputToPrinter = handOver.OutputToClipboard = false;

    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(12);
    grid->setVerticalSpacing(2);
    QFont bold = font();
    bold.setBold(true);
    for (int game = 0; game < GamesPerWeek; ++game) {
        const QString index = QString::number(game);
        // Each label's object name is a prefix plus the game index, e.g. "lblWon" for game 3 gives
        // "lblWon3"; vertical centring is always added to the given alignment.
        const auto label = [this, &index](const char* name, Qt::Alignment alignment) {
            auto* created = new QLabel(this);
            created->setObjectName(QString::fromLatin1(name) + index);
            created->setAlignment(alignment | Qt::AlignVCenter);
            return created;
        };
        m_winnerNames[game] = label("lblWonT", Qt::AlignRight);
        m_winnerScores[game] = label("lblWon", Qt::AlignRight);
        m_loserScores[game] = label("lblLost", Qt::AlignRight);
        m_loserNames[game] = label("lblLostT", Qt::AlignLeft);
        m_winnerNames[game]->setMinimumWidth(ui::Twips(2800));
        m_loserNames[game]->setMinimumWidth(ui::Twips(2800));
        m_winnerScores[game]->setFont(bold);
        // The game of the week stands apart, under a line.
        const int row = game == GameOfTheWeek ? game + 1 : game;
        grid->addWidget(m_winnerNames[game], row, 0);
        grid->addWidget(m_winnerScores[game], row, 1);
        grid->addWidget(m_loserScores[game], row, 2);
        grid->addWidget(m_loserNames[game], row, 3);
    }
    auto* gameOfWeekRule = new QFrame(this);
    gameOfWeekRule->setObjectName(QStringLiteral("Line1"));
    gameOfWeekRule->setFrameShape(QFrame::HLine);
    gameOfWeekRule->setFrameShadow(QFrame::Sunken);
    // The rule spans all four columns of row GameOfTheWeek, the row that game left free by moving
    // one row down.
    grid->addWidget(gameOfWeekRule, GameOfTheWeek, 0, 1, 4);

    auto* weekCaption = new QLabel(QStringLiteral("Week"), this);
    weekCaption->setObjectName(QStringLiteral("Label200"));
    m_weekLabel = ui::WeekNumberLabel(QStringLiteral("lblWeek"), this);
    auto* weekSpin = new ui::SpinButton(this);
    weekSpin->setObjectName(QStringLiteral("SpinButton1"));
    weekSpin->setValueLabel(m_weekLabel);
    auto* bar = new QHBoxLayout;
    bar->addWidget(weekCaption);
    bar->addWidget(m_weekLabel);
    bar->addWidget(weekSpin);
    bar->addStretch();
    QPushButton* printButton = ui::AddButton(*bar, this, QStringLiteral("&Print"), QStringLiteral("cmdPrint"));
    QPushButton* okButton = ui::AddButton(*bar, this, QStringLiteral("&OK"), QStringLiteral("cmdOK"));

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addLayout(bar);
    // The dialog takes the size its layout asks for and cannot be resized.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    connect(weekSpin, &ui::SpinButton::stepped, this, &GameResultsWindow::stepWeek);
    connect(printButton, &QPushButton::clicked, this, &GameResultsWindow::output);
    connect(okButton, &QPushButton::clicked, this, &GameResultsWindow::accept);

    // The clamp keeps the index in ShowWeek in range: a CurrentWeek of 0 shows week 1, and one
    // above NumWeeks shows the last week.
    ShowWeek(std::clamp<int>(context.season.CurrentWeek, 1, NumWeeks));
    adjustSize();
    ui::CenterForm(*this);
}

void GameResultsWindow::ShowWeek(int week)
{
    m_week = week;
    m_weekLabel->setText(QString::number(week));
    // Weeks are 1-based, so week 1 reads Games[0].
    const auto& games = m_context.season.Games[static_cast<std::size_t>(week - 1)];
    for (std::size_t game = 0; game < GamesPerWeek; ++game) {
        // A game with no result line hides all four of its labels, leaving its row blank; texts
        // left from an earlier week stay in them but are not shown.
        const auto line = ResultLineFor(games[game], m_context.season.TeamNames);
        for (QLabel* label : {m_winnerNames[game], m_winnerScores[game], m_loserScores[game], m_loserNames[game]})
            label->setVisible(line.has_value());
        if (!line)
            continue;
        m_winnerNames[game]->setText(ui::ToQString(line->left));
        m_winnerScores[game]->setText(ui::ToQString(line->leftScore));
        m_loserScores[game]->setText(ui::ToQString(line->rightScore));
        m_loserNames[game]->setText(ui::ToQString(line->right));
    }
}

void GameResultsWindow::stepWeek(int step)
{
    // The step works on a copy, so m_week changes only through ShowWeek, together with the labels;
    // when StepShownWeek returns false nothing is redrawn.
    int next = m_week;
    if (ui::StepShownWeek(m_context, next, step))
        ShowWeek(next);
}

void GameResultsWindow::output()
{
    // The print callback captures the week by value and the season by reference; the file name is
    // built twice, once for the file and once inside the created-file message.
    const int week = m_week;
    const Season& season = m_context.season;
    // The clipboard takes the text without a message.
    ui::SendReport(m_context, this,
                   {ResultsFileName(week), ResultsFileText(season, week), QStringLiteral("Team Results Text File"),
                    ui::ToQString(TextFileCreatedMessage(ResultsFileName(week))),
                    ui::ToQString(BuildResultsText(season, week)), QString(), QString(), "Week" + std::to_string(week),
                    [&season, week](PrintSurface& surface, int copies) { PrintResults(surface, season, week, copies); },
                    QStringLiteral("Unable to Print, Please check your Printer")});
}

}  // namespace tailgate
