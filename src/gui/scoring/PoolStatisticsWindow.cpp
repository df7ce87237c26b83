/*
 * Shows a table of pool statistics for one week at a time, with averages beneath it, all read from
 * a PoolStatsModel built for the season's current week and its grades. The spin button and the
 * PageUp/PageDown keys ask the model to move one week. When the model agrees, the season's
 * CurrentWeek is set to the model's week and showList reloads the labels, table and figures from
 * the model. When it refuses, the window beeps and nothing changes. Print hands the model's text
 * file, clipboard text and print routine to ui::SendReport.
 */
#include "gui/scoring/PoolStatisticsWindow.h"

#include "gui/platform/ColumnList.h"
#include "gui/platform/Dialogs.h"
#include "gui/platform/Fonts.h"
#include "gui/platform/HelpViewer.h"
#include "gui/platform/PoolContext.h"
#include "gui/platform/Printing.h"
#include "gui/platform/ReportView.h"
#include "gui/platform/SpinButton.h"
#include "gui/platform/WindowHelpers.h"
#include "gui/platform/text.h"
#include "model/files/pool_folder.h"
#include "model/scoring/graded_season.h"
#include "model/scoring/results_print.h"
#include "model/scoring/scoring.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QShortcut>
#include <QVBoxLayout>

namespace tailgate {

namespace {

constexpr int kHelpTopic = 14;
// Used as the window title and again as both report titles in output.
const QString kTitle = QStringLiteral("The Pool DovuVid");

}  // namespace

PoolStatisticsWindow::PoolStatisticsWindow(PoolContext& context, QWidget* parent) : QDialog(parent), m_context(context)
{
    setObjectName(QStringLiteral("frmPoolStat"));
    setWindowTitle(kTitle);
    Season& season = context.season;
    // The model opens on the season's CurrentWeek, with the graded data that context.grades holds
    // for this season.
    m_model = std::make_unique<PoolStatsModel>(season, season.CurrentWeek, context.grades.of(season));
    // Read once here, so the confidence average and its caption stay shown or hidden for the whole
    // life of the window, whatever week is chosen later.
    const bool confidence = m_model->confidenceSort();

    auto* weekEnding = new QLabel(QStringLiteral("WEEK ENDING"), this);
    m_weekLabel = new QLabel(this);
    m_weekLabel->setObjectName(QStringLiteral("lblWeek"));
    QFont big = m_weekLabel->font();
    big.setBold(true);
    big.setPointSize(big.pointSize() + 4);
    m_weekLabel->setFont(big);
    auto* weekSpin = new ui::SpinButton(this);
    weekSpin->setObjectName(QStringLiteral("SpinButton1"));
    weekSpin->setValueLabel(m_weekLabel);
    m_poolWeekTitle = new QLabel(this);
    m_poolWeekTitle->setObjectName(QStringLiteral("lblPoolWeek"));
    m_poolWeekTitle->setFont(big);
    auto* top = new QHBoxLayout;
    top->addWidget(weekEnding);
    top->addWidget(m_weekLabel);
    top->addWidget(weekSpin);
    top->addStretch();
    top->addWidget(m_poolWeekTitle);
    top->addStretch();

    m_standingsFrame = new ui::ColumnList(70, 300, this);
    m_standingsFrame->view()->setAccessibleName(QStringLiteral("Pool statistics by week"));
    m_standingsFrame->setObjectName(QStringLiteral("frStandings"));
    // The header is set only here. showList changes the table and figures but never the header.
    m_standingsFrame->setHeader(ui::ToQString(m_model->header()));

    m_averageWins = ui::FigureLabel(QStringLiteral("lblWins"), this);
    m_averageLosses = ui::FigureLabel(QStringLiteral("lblLosses"), this);
    m_winPct = ui::FigureLabel(QStringLiteral("lblPct"), this);
    m_averageTiebreak = ui::FigureLabel(QStringLiteral("lblTb"), this);
    m_averageConfidence = ui::FigureLabel(QStringLiteral("lblCon"), this);
    auto* confidenceCaption = new QLabel(QStringLiteral("Avg. CPts"), this);
    confidenceCaption->setObjectName(QStringLiteral("lblConf"));
    auto* averages = new QGridLayout;
    const QString captions[] = {QStringLiteral("Avg. Wins"), QStringLiteral("Avg. Losses"), QStringLiteral("Win Pct"),
                                QStringLiteral("Avg. TB")};
    QLabel* figures[] = {m_averageWins, m_averageLosses, m_winPct, m_averageTiebreak};
    // The four captions and four figures are paired by index into columns 0 to 3. The confidence
    // pair goes in column 4 separately so that it can be hidden.
    for (int i = 0; i < 4; ++i) {
        averages->addWidget(new QLabel(captions[i], this), 0, i, Qt::AlignCenter);
        averages->addWidget(figures[i], 1, i);
    }
    averages->addWidget(confidenceCaption, 0, 4, Qt::AlignCenter);
    averages->addWidget(m_averageConfidence, 1, 4);
    confidenceCaption->setVisible(confidence);
    m_averageConfidence->setVisible(confidence);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(m_standingsFrame);
    layout->addLayout(averages);
    const ui::PrintHelpOk buttons = ui::AddPrintHelpOk(*layout, this);
    // With SetFixedSize the dialog takes the layout's size hint and cannot be resized. Hiding the
    // confidence column therefore narrows it.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    // spinUp and PageDown go forward a week; spinDown and PageUp go back one. All four end in the
    // same two methods.
    connect(weekSpin, &ui::SpinButton::spinUp, this, &PoolStatisticsWindow::nextWeek);
    connect(weekSpin, &ui::SpinButton::spinDown, this, &PoolStatisticsWindow::previousWeek);
    connect(new QShortcut(QKeySequence(Qt::Key_PageDown), this), &QShortcut::activated, this,
            &PoolStatisticsWindow::nextWeek);
    connect(new QShortcut(QKeySequence(Qt::Key_PageUp), this), &QShortcut::activated, this,
            &PoolStatisticsWindow::previousWeek);
    connect(buttons.print, &QPushButton::clicked, this, &PoolStatisticsWindow::output);
    connect(buttons.help, &QPushButton::clicked, this, [this] { m_context.help.showTopic(this, kHelpTopic); });
    connect(buttons.ok, &QPushButton::clicked, this, &PoolStatisticsWindow::accept);

    // Filled before adjustSize, so the size is worked out with the table and figures in place
    // rather than with empty labels.
    showList();
    adjustSize();
    ui::CenterForm(*this);
    // After centring, the window is raised by Twips(200) from the centred position.
    move(x(), y() - ui::Twips(200));
}

void PoolStatisticsWindow::nextWeek()
{
    // The model reports false when there is no next week. The user only hears a beep, and neither
    // the season nor the display changes.
    if (!m_model->nextWeek()) {
        m_context.dialogs.beep();
        return;
    }
    // The season's CurrentWeek follows the model. The next window opened on this context,
    // including this one, therefore starts from the week last shown here.
    m_context.season.CurrentWeek = static_cast<std::int16_t>(m_model->week());
    showList();
}

void PoolStatisticsWindow::previousWeek()
{
    if (!m_model->previousWeek()) {
        m_context.dialogs.beep();
        return;
    }
    m_context.season.CurrentWeek = static_cast<std::int16_t>(m_model->week());
    showList();
}

void PoolStatisticsWindow::showList()
{
    // The same number appears twice: beside the spinner and in the large title, for example "7"
    // and "Week 7".
    const QString week = QString::number(m_model->week());
    m_weekLabel->setText(week);
    m_poolWeekTitle->setText(QStringLiteral("Week ") + week);
    m_standingsFrame->setTable(m_model->table());
    // All five figures are written even when the confidence figure is hidden, so it is up to date
    // if it is ever shown.
    const auto figures = m_model->averages();
    m_averageWins->setText(ui::ToQString(figures.wins));
    m_averageLosses->setText(ui::ToQString(figures.losses));
    m_winPct->setText(ui::ToQString(figures.pct));
    m_averageTiebreak->setText(ui::ToQString(figures.tiebreak));
    m_averageConfidence->setText(ui::ToQString(figures.points));
}

void PoolStatisticsWindow::output()
{
    // The print routine captures this reference to the model, so it prints whatever week the model
    // holds when it runs.
    const PoolStatsModel& stats = *m_model;
    // The report's text file, clipboard text and message all come from the model's current week.
    // For example, week 3 gives "The Pool DovuVid for Week 3 is on the Clipboard."
    ui::SendReport(m_context, this,
                   {"ZuruRuv.txt", stats.textFile(), kTitle,
                    QStringLiteral("A Pool DovuVid text file named ZuruRuv.txt\n was created."),
                    ui::ToQString(stats.clipboardText()), kTitle,
                    QStringLiteral("The Pool DovuVid for Week %1 is on the Clipboard.").arg(stats.week()), "ZuruRuv",
                    [&stats](PrintSurface& surface, int copies) { PrintPoolStats(surface, stats, copies); }});
}

}  // namespace tailgate
