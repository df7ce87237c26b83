/*
 * Ranks the members over a range of weeks using a StandingsModel. The window turns the model's
 * state into labels, boxed column titles and a table. Each control changes one thing in the model:
 * the start or end week, the sort key, show-all, or the one-week versus season view. Each change
 * then calls showList, which rereads everything from the model. m_building mutes the sort and
 * one-week handlers while the constructor fills them, so the model's own starting sort and view
 * are kept. Double-clicking a row opens MemberStatsWindow for that player through
 * context.handOver. If that window moved the season's week, the standings are refreshed.
 */
#include "gui/scoring/StandingsWindow.h"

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
#include "gui/scoring/MemberStatsWindow.h"
#include "model/files/pool_folder.h"
#include "model/files/text_export.h"
#include "model/scoring/graded_season.h"
#include "model/scoring/results_print.h"
#include "model/season/pool_rules.h"
#include "model/text/output_channel.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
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
    // Controls are built and connected before the model exists. This is safe only because
    // m_building is still true, which stops the sort handler from using m_model when addItem moves
    // the empty combo to index 0.
    buildControls();

    m_model = std::make_unique<StandingsModel>(context.season, context.grades.of(context.season));
    // The end week comes from the model. The start label is simply set to 1.
    m_endWeekLabel->setText(QString::number(m_model->endWeek()));
    m_startWeekLabel->setText(QStringLiteral("1"));
    // The item data, 1 to 4, is the value chooseSort receives. The combo index is only the
    // position in the list.
    m_sortChooser->addItem(QStringLiteral("Wins"), 1);
    m_sortChooser->addItem(QStringLiteral("Win Pct"), 2);
    m_sortChooser->addItem(QStringLiteral("Con. Pts"), 3);
    m_sortChooser->addItem(QStringLiteral("Names"), 4);
    const SortKey sort = SortKeyOf(m_model->sort());
    // Maps the model's sort back to a combo position: Confidence gives 2, Wins gives 0, and any
    // other key gives 1 (Win Pct). Because m_building is still true, this selection does not call
    // chooseSort.
    m_sortChooser->setCurrentIndex(sort == SortKey::Confidence ? 2 : sort == SortKey::Wins ? 0 : 1);
    // Checking One Week here does not reach the model, because that handler skips while m_building
    // is true.
    m_oneWeekOption->setChecked(true);
    // From here on, every control change is passed to the model.
    m_building = false;
    showList();

    adjustSize();
    ui::CenterForm(*this);
    // After centring, the window is raised by Twips(300).
    move(x(), y() - ui::Twips(300));
}

void StandingsWindow::buildControls()
{
    auto* display = ui::Group(QStringLiteral("Display Standings"), this);
    m_startWeekLabel = ui::WeekNumberLabel(QStringLiteral("lblStart"), display);
    m_endWeekLabel = ui::WeekNumberLabel(QStringLiteral("lblEnd"), display);
    auto* startWeekSpin = new ui::SpinButton(display);
    startWeekSpin->setObjectName(QStringLiteral("SpinButton2"));
    startWeekSpin->setValueLabel(m_startWeekLabel);
    startWeekSpin->setAccessibleName(QStringLiteral("Between week"));
    auto* endWeekSpin = new ui::SpinButton(display);
    endWeekSpin->setObjectName(QStringLiteral("SpinButton1"));
    endWeekSpin->setValueLabel(m_endWeekLabel);
    endWeekSpin->setAccessibleName(QStringLiteral("And week"));
    auto* weeks = new QGridLayout(display);
    weeks->addWidget(new QLabel(QStringLiteral("Between Week"), display), 0, 0);
    weeks->addWidget(m_startWeekLabel, 0, 1);
    weeks->addWidget(startWeekSpin, 0, 2);
    weeks->addWidget(new QLabel(QStringLiteral("And Week"), display), 1, 0);
    weeks->addWidget(m_endWeekLabel, 1, 1);
    weeks->addWidget(endWeekSpin, 1, 2);

    auto* sortFrame = ui::Group(QStringLiteral("Sort By"), this);
    m_sortChooser = new QComboBox(sortFrame);
    m_sortChooser->setObjectName(QStringLiteral("Combo1"));
    (new QVBoxLayout(sortFrame))->addWidget(m_sortChooser);

    auto* showAllCheck = new QCheckBox(QStringLiteral("Show &All Players"), this);
    showAllCheck->setObjectName(QStringLiteral("ckShowAll"));
    m_oneWeekOption = new QRadioButton(QStringLiteral("One &Week"), this);
    m_oneWeekOption->setObjectName(QStringLiteral("OpOneWeek"));
    m_seasonOption = new QRadioButton(QStringLiteral("&Season Totals"), this);
    m_seasonOption->setObjectName(QStringLiteral("OpSeason"));
    auto* views = new QVBoxLayout;
    views->addWidget(showAllCheck);
    views->addWidget(m_oneWeekOption);
    views->addWidget(m_seasonOption);

    auto* poolSizeCaption = new QLabel(QStringLiteral("Pool Size"), this);
    auto* poolSizeCount = ui::WeekNumberLabel(QStringLiteral("lblPoolNum"), this);
    // The pool size is read once, when the window is built.
    poolSizeCount->setText(QString::number(m_context.season.NumPlayers()));
    m_activeCaption = new QLabel(this);
    m_activeCaption->setObjectName(QStringLiteral("lblActive"));
    // Wide enough for the longest text, so the counts stay put when it changes.
    m_activeCaption->setMinimumWidth(
        m_activeCaption->fontMetrics().horizontalAdvance(QStringLiteral("Played Weeks 24-24")));
    m_activeCount = ui::WeekNumberLabel(QStringLiteral("lblActiveNum"), this);
    auto* counts = new QGridLayout;
    counts->addWidget(poolSizeCaption, 0, 0);
    counts->addWidget(poolSizeCount, 0, 1);
    counts->addWidget(m_activeCaption, 1, 0);
    counts->addWidget(m_activeCount, 1, 1);

    auto* top = new QHBoxLayout;
    top->addWidget(display);
    top->addWidget(sortFrame);
    top->addLayout(views);
    top->addStretch();
    top->addLayout(counts);

    // Column-group titles sit above their columns.
    auto* titles = new QWidget(this);
    // The titles strip has no layout. showList places the two boxed labels at fixed x positions
    // inside its fixed 20-pixel height.
    titles->setFixedHeight(20);
    m_leftTitle = new QLabel(titles);
    m_leftTitle->setObjectName(QStringLiteral("lblLeft"));
    m_rightTitle = new QLabel(titles);
    m_rightTitle->setObjectName(QStringLiteral("lblRight"));
    for (QLabel* label : {m_leftTitle, m_rightTitle}) {
        label->setAutoFillBackground(true);
        label->setFrameStyle(QFrame::Box);
    }

    m_standingsFrame = new ui::ColumnList(76, 330, this);
    m_standingsFrame->view()->setAccessibleName(QStringLiteral("Standings"));
    m_standingsFrame->setObjectName(QStringLiteral("frStandings"));

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(titles);
    layout->addWidget(m_standingsFrame);
    const ui::PrintHelpOk buttons = ui::AddPrintHelpOk(*layout, this);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    // stepped passes the spinner's step as the delta added to the start or end week.
    connect(startWeekSpin, &ui::SpinButton::stepped, this, &StandingsWindow::stepStart);
    connect(endWeekSpin, &ui::SpinButton::stepped, this, &StandingsWindow::stepEnd);
    connect(m_sortChooser, &QComboBox::currentIndexChanged, this, [this] {
        if (m_building)
            return;
        // currentData is the item data 1 to 4 set in the constructor, not the index. Choosing
        // "Names" passes 4.
        m_model->chooseSort(m_sortChooser->currentData().toInt());
        showList();
    });
    // This handler has no m_building check. Nothing in the constructor toggles the box.
    connect(showAllCheck, &QCheckBox::toggled, this, [this](bool checked) {
        m_model->setShowAll(checked);
        showList();
    });
    // Only the newly checked button acts. The partner's toggled(false) is ignored, so one switch
    // of view calls showList once.
    connect(m_oneWeekOption, &QRadioButton::toggled, this, [this](bool checked) {
        if (checked && !m_building) {
            m_model->chooseView(StandingsView::OneWeek);
            showList();
        }
    });
    // Unguarded, because the constructor only ever checks the one-week option.
    connect(m_seasonOption, &QRadioButton::toggled, this, [this](bool checked) {
        if (checked) {
            m_model->chooseView(StandingsView::Season);
            showList();
        }
    });
    connect(m_standingsFrame->view(), &QAbstractItemView::doubleClicked, this,
            [this](const QModelIndex& index) { openStatistics(index.row()); });
    connect(buttons.print, &QPushButton::clicked, this, &StandingsWindow::output);
    connect(buttons.help, &QPushButton::clicked, this, [this] { m_context.help.showTopic(this, kHelpTopic); });
    connect(buttons.ok, &QPushButton::clicked, this, &StandingsWindow::accept);
}

void StandingsWindow::showList()
{
    const bool season = m_model->view() == StandingsView::Season;
    const QString start = QString::number(m_model->startWeek());
    const QString end = QString::number(m_model->endWeek());
    // The header is reloaded on every refresh, so it always matches the model's current view and
    // sort.
    m_standingsFrame->setHeader(ui::ToQString(m_model->header()));
    // The view decides which column group sits on the left. For start 3 and end 7, Season shows "
    // Weeks 3 - 7 " left and " Week 7 " right, with the range's played count. One Week reverses
    // the titles and shows the count for week 7.
    if (season) {
        m_activeCount->setText(QString::number(m_model->playedRangeCount()));
        m_activeCaption->setText(QStringLiteral("Played Weeks %1-%2").arg(start, end));
        m_leftTitle->setText(QStringLiteral(" Weeks %1 - %2 ").arg(start, end));
        m_rightTitle->setText(QStringLiteral(" Week %1 ").arg(end));
        // These are fixed x positions in Twips within the titles strip, one pair for each view.
        m_leftTitle->move(ui::Twips(3375), 0);
        m_rightTitle->move(ui::Twips(6190), 0);
    } else {
        m_activeCount->setText(QString::number(m_model->playedWeekCount()));
        m_activeCaption->setText(QStringLiteral("Played Week %1").arg(end));
        m_leftTitle->setText(QStringLiteral(" Week %1 ").arg(end));
        m_rightTitle->setText(QStringLiteral(" Weeks %1 - %2 ").arg(start, end));
        m_leftTitle->move(ui::Twips(2680), 0);
        m_rightTitle->move(ui::Twips(5530), 0);
    }
    // Resized after the text changes, so each box frame fits its new title.
    m_leftTitle->adjustSize();
    m_rightTitle->adjustSize();
    m_standingsFrame->setTable(m_model->table());
}

void StandingsWindow::stepStart(int delta)
{
    // Only the 1..NumWeeks bound is checked here. For example, start 1 with delta -1 gives 0,
    // which beeps and changes nothing.
    const int week = m_model->startWeek() + delta;
    if (week < 1 || week > NumWeeks) {
        m_context.dialogs.beep();
        return;
    }
    // The model is updated first, then the label, then the table that depends on both.
    m_model->setStartWeek(week);
    m_startWeekLabel->setText(QString::number(week));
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
    m_endWeekLabel->setText(QString::number(week));
    showList();
}

void StandingsWindow::openStatistics(int row)
{
    // A row outside the list the model reports is ignored, for example a double-click past the
    // last member.
    const auto players = m_model->listedPlayers();
    if (row < 0 || row >= static_cast<int>(players.size()))
        return;
    // The player and the current sort are placed in context.handOver before MemberStatsWindow is
    // built from the same context.
    m_context.handOver.SelPlayer = static_cast<std::int16_t>(players[static_cast<std::size_t>(row)]);
    m_context.handOver.SortOverrideOn = true;
    m_context.handOver.SortOverride = m_model->sort();
    // Saved so that a week change made inside the statistics window can be detected afterwards.
    const int week = m_context.season.CurrentWeek;
    // Busy is on only while the statistics window is built. It is turned off before the window
    // runs modally.
    m_context.dialogs.setBusy(true);
    {
        // The inner scope destroys the statistics window before the week is compared.
        MemberStatsWindow statistics(m_context, this);
        m_context.dialogs.setBusy(false);
        statistics.exec();
    }
    // Only when the week moved is the model refreshed to the new CurrentWeek. The end label then
    // takes the model's new end week.
    if (m_context.season.CurrentWeek != week) {
        m_model->refreshAfterStatistics(m_context.season.CurrentWeek);
        m_endWeekLabel->setText(QString::number(m_model->endWeek()));
        showList();
    }
}

void StandingsWindow::output()
{
    // The print routine captures this reference to the model, so it prints the range and view
    // being shown.
    const StandingsModel& standings = *m_model;
    // The print job name adds the end week to "PStnd", so an end week of 9 gives "PStnd9".
    ui::SendReport(m_context, this,
                   {standings.textFileName(), standings.textFile(), QStringLiteral("Player Standings Text File"),
                    ui::ToQString(TextFileCreatedMessage(standings.textFileName())),
                    ui::ToQString(standings.clipboardText()), QStringLiteral("Player Standings"),
                    QStringLiteral("Player Standings are now on the Clipboard"),
                    "PStnd" + std::to_string(standings.endWeek()),
                    [&standings](PrintSurface& surface, int copies) { PrintStandings(surface, standings, copies); }});
}

}  // namespace tailgate
