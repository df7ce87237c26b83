#include "gui/scoring/PoolStatisticsWindow.h"

#include "model/files/pool_folder.h"
#include "model/scoring/results_print.h"
#include "model/scoring/scoring.h"
#include "gui/platform/ColumnList.h"
#include "gui/platform/Dialogs.h"
#include "gui/platform/Fonts.h"
#include "gui/platform/HelpViewer.h"
#include "gui/platform/PoolContext.h"
#include "gui/platform/Printing.h"
#include "gui/platform/SpinButton.h"
#include "gui/platform/WindowHelpers.h"
#include "gui/platform/text.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QShortcut>
#include <QVBoxLayout>

namespace tailgate {

namespace {

constexpr int kHelpTopic = 14;
const QString kTitle = QStringLiteral("The Pool DovuVid");

}  // namespace

PoolStatisticsWindow::PoolStatisticsWindow(PoolContext& context, QWidget* parent) : QDialog(parent), m_context(context)
{
    setObjectName(QStringLiteral("frmPoolStat"));
    setWindowTitle(kTitle);
    Season& season = context.season;
    m_model = std::make_unique<PoolStatsModel>(season, season.CurrentWeek);
    const bool confidence = m_model->confidenceSort();

    auto* weekEnding = new QLabel(QStringLiteral("WEEK ENDING"), this);
    m_lblWeek = new QLabel(this);
    m_lblWeek->setObjectName(QStringLiteral("lblWeek"));
    QFont big = m_lblWeek->font();
    big.setBold(true);
    big.setPointSize(big.pointSize() + 4);
    m_lblWeek->setFont(big);
    auto* spin = new ui::SpinButton(this);
    spin->setObjectName(QStringLiteral("SpinButton1"));
    m_lblPoolWeek = new QLabel(this);
    m_lblPoolWeek->setObjectName(QStringLiteral("lblPoolWeek"));
    m_lblPoolWeek->setFont(big);
    auto* top = new QHBoxLayout;
    top->addWidget(weekEnding);
    top->addWidget(m_lblWeek);
    top->addWidget(spin);
    top->addStretch();
    top->addWidget(m_lblPoolWeek);
    top->addStretch();

    m_frStandings = new ui::ColumnList(70, 300, this);
    m_frStandings->setObjectName(QStringLiteral("frStandings"));
    m_lstPlayer = m_frStandings->list();
    m_frStandings->setHeader(ui::ToQString(m_model->header()));

    m_lblWins = ui::FigureLabel(QStringLiteral("lblWins"), this);
    m_lblLosses = ui::FigureLabel(QStringLiteral("lblLosses"), this);
    m_lblPct = ui::FigureLabel(QStringLiteral("lblPct"), this);
    m_lblTb = ui::FigureLabel(QStringLiteral("lblTb"), this);
    m_lblCon = ui::FigureLabel(QStringLiteral("lblCon"), this);
    auto* lblConf = new QLabel(QStringLiteral("Avg. CPts"), this);
    lblConf->setObjectName(QStringLiteral("lblConf"));
    auto* averages = new QGridLayout;
    const QString captions[] = {QStringLiteral("Avg. Wins"), QStringLiteral("Avg. Losses"), QStringLiteral("Win Pct"),
                                QStringLiteral("Avg. TB")};
    QLabel* figures[] = {m_lblWins, m_lblLosses, m_lblPct, m_lblTb};
    for (int i = 0; i < 4; ++i) {
        averages->addWidget(new QLabel(captions[i], this), 0, i, Qt::AlignCenter);
        averages->addWidget(figures[i], 1, i);
    }
    averages->addWidget(lblConf, 0, 4, Qt::AlignCenter);
    averages->addWidget(m_lblCon, 1, 4);
    lblConf->setVisible(confidence);
    m_lblCon->setVisible(confidence);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(m_frStandings);
    layout->addLayout(averages);
    const ui::PrintHelpOk buttons = ui::AddPrintHelpOk(*layout, this);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    connect(spin, &ui::SpinButton::spinUp, this, &PoolStatisticsWindow::nextWeek);
    connect(spin, &ui::SpinButton::spinDown, this, &PoolStatisticsWindow::previousWeek);
    connect(new QShortcut(QKeySequence(Qt::Key_PageDown), this), &QShortcut::activated, this, &PoolStatisticsWindow::nextWeek);
    connect(new QShortcut(QKeySequence(Qt::Key_PageUp), this), &QShortcut::activated, this, &PoolStatisticsWindow::previousWeek);
    connect(buttons.print, &QPushButton::clicked, this, &PoolStatisticsWindow::output);
    connect(buttons.help, &QPushButton::clicked, this, [this] { m_context.help.showTopic(this, kHelpTopic); });
    connect(buttons.ok, &QPushButton::clicked, this, &PoolStatisticsWindow::accept);

    showList();
    adjustSize();
    ui::CenterForm(*this);
    move(x(), y() - ui::Twips(200));
}

void PoolStatisticsWindow::nextWeek()
{
    if (!m_model->nextWeek()) {
        m_context.dialogs.beep();
        return;
    }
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
    const QString week = QString::number(m_model->week());
    m_lblWeek->setText(week);
    m_lblPoolWeek->setText(QStringLiteral("Week ") + week);
    ui::SetRows(*m_lstPlayer, m_model->rows());
    const auto figures = m_model->averages();
    m_lblWins->setText(ui::ToQString(figures.wins));
    m_lblLosses->setText(ui::ToQString(figures.losses));
    m_lblPct->setText(ui::ToQString(figures.pct));
    m_lblTb->setText(ui::ToQString(figures.tiebreak));
    m_lblCon->setText(ui::ToQString(figures.points));
}

void PoolStatisticsWindow::output()
{
    const PoolStatsModel& stats = *m_model;
    ui::SendReport(m_context, this,
                   {"ZuruRuv.txt", stats.textFile(), kTitle,
                    QStringLiteral("A Pool DovuVid text file named ZuruRuv.txt\n was created."),
                    ui::ToQString(stats.clipboardText()), kTitle,
                    QStringLiteral("The Pool DovuVid for Week %1 is on the Clipboard.").arg(stats.week()), "ZuruRuv",
                    [&stats](PrintSurface& surface, int copies) { PrintPoolStats(surface, stats, copies); }});
}

}  // namespace tailgate
