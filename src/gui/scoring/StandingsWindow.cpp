#include "gui/scoring/StandingsWindow.h"

#include "gui/platform/ColumnList.h"
#include "gui/platform/Dialogs.h"
#include "gui/platform/Fonts.h"
#include "gui/platform/HelpViewer.h"
#include "gui/platform/PoolContext.h"
#include "gui/platform/Printing.h"
#include "gui/platform/SpinButton.h"
#include "gui/platform/WindowHelpers.h"
#include "gui/platform/text.h"
#include "gui/scoring/MemberStatsWindow.h"
#include "model/files/pool_folder.h"
#include "model/files/text_export.h"
#include "model/scoring/results_print.h"
#include "model/season/pool_rules.h"
#include "model/text/output_channel.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace tailgate {

namespace {

constexpr int kHelpTopic = 4;

}  // namespace

StandingsWindow::StandingsWindow(PoolContext& context, QWidget* parent) : QDialog(parent), m_context(context)
{
    setObjectName(QStringLiteral("frmPoolStn"));
    setWindowTitle(QStringLiteral("Zudavoviror Standings"));
    buildControls();

    m_model = std::make_unique<StandingsModel>(context.season);
    m_lblEnd->setText(QString::number(m_model->endWeek()));
    m_lblStart->setText(QStringLiteral("1"));
    m_combo->addItem(QStringLiteral("Wins"), 1);
    m_combo->addItem(QStringLiteral("Win Pct"), 2);
    m_combo->addItem(QStringLiteral("Con. Pts"), 3);
    m_combo->addItem(QStringLiteral("Names"), 4);
    const SortKey sort = SortKeyOf(m_model->sort());
    m_combo->setCurrentIndex(sort == SortKey::Confidence ? 2 : sort == SortKey::Wins ? 0 : 1);
    m_opOneWeek->setChecked(true);
    m_building = false;
    showList();

    adjustSize();
    ui::CenterForm(*this);
    move(x(), y() - ui::Twips(300));
}

void StandingsWindow::buildControls()
{
    auto* display = new QGroupBox(QStringLiteral("Display Standings"), this);
    m_lblStart = ui::WeekNumberLabel(QStringLiteral("lblStart"), display);
    m_lblEnd = ui::WeekNumberLabel(QStringLiteral("lblEnd"), display);
    auto* spinStart = new ui::SpinButton(display);
    spinStart->setObjectName(QStringLiteral("SpinButton2"));
    spinStart->setAccessibleName(QStringLiteral("Between week"));
    auto* spinEnd = new ui::SpinButton(display);
    spinEnd->setObjectName(QStringLiteral("SpinButton1"));
    spinEnd->setAccessibleName(QStringLiteral("And week"));
    auto* weeks = new QGridLayout(display);
    weeks->addWidget(new QLabel(QStringLiteral("Between Week"), display), 0, 0);
    weeks->addWidget(m_lblStart, 0, 1);
    weeks->addWidget(spinStart, 0, 2);
    weeks->addWidget(new QLabel(QStringLiteral("And Week"), display), 1, 0);
    weeks->addWidget(m_lblEnd, 1, 1);
    weeks->addWidget(spinEnd, 1, 2);

    auto* sortFrame = new QGroupBox(QStringLiteral("Sort By"), this);
    m_combo = new QComboBox(sortFrame);
    m_combo->setObjectName(QStringLiteral("Combo1"));
    (new QVBoxLayout(sortFrame))->addWidget(m_combo);

    auto* ckShowAll = new QCheckBox(QStringLiteral("Show &All Players"), this);
    ckShowAll->setObjectName(QStringLiteral("ckShowAll"));
    m_opOneWeek = new QRadioButton(QStringLiteral("One &Week"), this);
    m_opOneWeek->setObjectName(QStringLiteral("OpOneWeek"));
    m_opSeason = new QRadioButton(QStringLiteral("&Season Totals"), this);
    m_opSeason->setObjectName(QStringLiteral("OpSeason"));
    auto* views = new QVBoxLayout;
    views->addWidget(ckShowAll);
    views->addWidget(m_opOneWeek);
    views->addWidget(m_opSeason);

    auto* poolSize = new QLabel(QStringLiteral("Pool Size"), this);
    auto* lblPoolNum = ui::WeekNumberLabel(QStringLiteral("lblPoolNum"), this);
    lblPoolNum->setText(QString::number(m_context.season.NumPlayers()));
    m_lblActive = new QLabel(this);
    m_lblActive->setObjectName(QStringLiteral("lblActive"));
    // Wide enough for the longest text, so the counts stay put when it changes.
    m_lblActive->setMinimumWidth(m_lblActive->fontMetrics().horizontalAdvance(QStringLiteral("Played Weeks 24-24")));
    m_lblActiveNum = ui::WeekNumberLabel(QStringLiteral("lblActiveNum"), this);
    auto* counts = new QGridLayout;
    counts->addWidget(poolSize, 0, 0);
    counts->addWidget(lblPoolNum, 0, 1);
    counts->addWidget(m_lblActive, 1, 0);
    counts->addWidget(m_lblActiveNum, 1, 1);

    auto* top = new QHBoxLayout;
    top->addWidget(display);
    top->addWidget(sortFrame);
    top->addLayout(views);
    top->addStretch();
    top->addLayout(counts);

    // Column-group titles sit above their columns.
    auto* titles = new QWidget(this);
    titles->setFixedHeight(20);
    m_lblLeft = new QLabel(titles);
    m_lblLeft->setObjectName(QStringLiteral("lblLeft"));
    m_lblRight = new QLabel(titles);
    m_lblRight->setObjectName(QStringLiteral("lblRight"));
    for (QLabel* label : {m_lblLeft, m_lblRight}) {
        label->setAutoFillBackground(true);
        label->setFrameStyle(QFrame::Box);
    }

    m_frStandings = new ui::ColumnList(76, 330, this);
    m_frStandings->setObjectName(QStringLiteral("frStandings"));
    m_lstPlayer = m_frStandings->list();

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(titles);
    layout->addWidget(m_frStandings);
    const ui::PrintHelpOk buttons = ui::AddPrintHelpOk(*layout, this);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    connect(spinStart, &ui::SpinButton::stepped, this, &StandingsWindow::stepStart);
    connect(spinEnd, &ui::SpinButton::stepped, this, &StandingsWindow::stepEnd);
    connect(m_combo, &QComboBox::currentIndexChanged, this, [this] {
        if (m_building)
            return;
        m_model->chooseSort(m_combo->currentData().toInt());
        showList();
    });
    connect(ckShowAll, &QCheckBox::toggled, this, [this](bool checked) {
        m_model->setShowAll(checked);
        showList();
    });
    connect(m_opOneWeek, &QRadioButton::toggled, this, [this](bool checked) {
        if (checked && !m_building) {
            m_model->chooseView(StandingsView::OneWeek);
            showList();
        }
    });
    connect(m_opSeason, &QRadioButton::toggled, this, [this](bool checked) {
        if (checked) {
            m_model->chooseView(StandingsView::Season);
            showList();
        }
    });
    connect(m_lstPlayer, &QListWidget::itemDoubleClicked, this,
            [this](QListWidgetItem* item) { openStatistics(m_lstPlayer->row(item)); });
    connect(buttons.print, &QPushButton::clicked, this, &StandingsWindow::output);
    connect(buttons.help, &QPushButton::clicked, this, [this] { m_context.help.showTopic(this, kHelpTopic); });
    connect(buttons.ok, &QPushButton::clicked, this, &StandingsWindow::accept);
}

void StandingsWindow::showList()
{
    const bool season = m_model->view() == StandingsView::Season;
    const QString start = QString::number(m_model->startWeek());
    const QString end = QString::number(m_model->endWeek());
    m_frStandings->setHeader(ui::ToQString(m_model->header()));
    if (season) {
        m_lblActiveNum->setText(QString::number(m_model->playedRangeCount()));
        m_lblActive->setText(QStringLiteral("Played Weeks %1-%2").arg(start, end));
        m_lblLeft->setText(QStringLiteral(" Weeks %1 - %2 ").arg(start, end));
        m_lblRight->setText(QStringLiteral(" Week %1 ").arg(end));
        m_lblLeft->move(ui::Twips(3375), 0);
        m_lblRight->move(ui::Twips(6190), 0);
    } else {
        m_lblActiveNum->setText(QString::number(m_model->playedWeekCount()));
        m_lblActive->setText(QStringLiteral("Played Week %1").arg(end));
        m_lblLeft->setText(QStringLiteral(" Week %1 ").arg(end));
        m_lblRight->setText(QStringLiteral(" Weeks %1 - %2 ").arg(start, end));
        m_lblLeft->move(ui::Twips(2680), 0);
        m_lblRight->move(ui::Twips(5530), 0);
    }
    m_lblLeft->adjustSize();
    m_lblRight->adjustSize();
    ui::SetRows(*m_lstPlayer, m_model->listTexts());
}

void StandingsWindow::stepStart(int delta)
{
    const int week = m_model->startWeek() + delta;
    if (week < 1 || week > NumWeeks) {
        m_context.dialogs.beep();
        return;
    }
    m_model->setStartWeek(week);
    m_lblStart->setText(QString::number(week));
    showList();
}

void StandingsWindow::stepEnd(int delta)
{
    const int week = m_model->endWeek() + delta;
    if (week < 1 || week > NumWeeks) {
        m_context.dialogs.beep();
        return;
    }
    m_model->setEndWeek(week);
    m_lblEnd->setText(QString::number(week));
    showList();
}

void StandingsWindow::openStatistics(int row)
{
    const auto players = m_model->listedPlayers();
    if (row < 0 || row >= static_cast<int>(players.size()))
        return;
    m_context.handOver.SelPlayer = static_cast<std::int16_t>(players[static_cast<std::size_t>(row)]);
    m_context.handOver.SortOverrideOn = true;
    m_context.handOver.SortOverride = m_model->sort();
    const int week = m_context.season.CurrentWeek;
    m_context.dialogs.setBusy(true);
    {
        MemberStatsWindow statistics(m_context, this);
        m_context.dialogs.setBusy(false);
        statistics.exec();
    }
    if (m_context.season.CurrentWeek != week) {
        m_model->refreshAfterStatistics(m_context.season.CurrentWeek);
        m_lblEnd->setText(QString::number(m_model->endWeek()));
        showList();
    }
}

void StandingsWindow::output()
{
    const StandingsModel& standings = *m_model;
    ui::SendReport(m_context, this,
                   {standings.textFileName(), standings.textFile(), QStringLiteral("Player Standings Text File"),
                    ui::ToQString(TextFileCreatedMessage(standings.textFileName())),
                    ui::ToQString(standings.clipboardText()), QStringLiteral("Player Standings"),
                    QStringLiteral("Player Standings are now on the Clipboard"),
                    "PStnd" + std::to_string(standings.endWeek()),
                    [&standings](PrintSurface& surface, int copies) { PrintStandings(surface, standings, copies); }});
}

}  // namespace tailgate
