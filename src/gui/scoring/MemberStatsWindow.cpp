/*
 * Shows one member's season week by week: a column list of weeks with the member's averages under
 * it. A list chooses the member, and a spinner or Page Up/Page Down changes the week. A
 * PlayerStatsModel built in the constructor does all the figuring; the window asks it for the
 * chosen member's table, averages, name and report texts. When the standings hand over a sort, the
 * window puts it in place of the pool's sort while it is open and builds the model with it.
 * restoreHandOver puts the pool's sort back and clears the hand-over, once, from done() or from
 * the destructor, whichever runs first.
 */
#include "gui/scoring/MemberStatsWindow.h"

#include "gui/platform/ColumnList.h"
#include "gui/platform/Dialogs.h"
#include "gui/platform/HelpViewer.h"
#include "gui/platform/PoolContext.h"
#include "gui/platform/Printing.h"
#include "gui/platform/ReportView.h"
#include "gui/platform/SpinButton.h"
#include "gui/platform/WindowHelpers.h"
#include "gui/platform/text.h"
#include "model/scoring/graded_season.h"
#include "model/scoring/scoring.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QShortcut>
#include <QVBoxLayout>

#include <algorithm>

namespace tailgate {
namespace {

// Topic opened by the Help button.
constexpr int kHelpTopic = 25;

}  // namespace

MemberStatsWindow::MemberStatsWindow(PoolContext& context, QWidget* parent) : QDialog(parent), m_context(context)
{
    setObjectName(QStringLiteral("frmStats"));
    setWindowTitle(QStringLiteral("Player StatPak"));
    Season& season = context.season;
    HandOver& handOver = context.handOver;
    // Forces the current week into 1..NumWeeks and writes it back to the season, so the model
    // starts on a valid week; for example, 0 becomes 1.
    season.CurrentWeek = static_cast<std::int16_t>(std::clamp<int>(season.CurrentWeek, 1, NumWeeks));
    // Saved before any override, so restoreHandOver can put the pool's own sort back.
    m_savedSort = season.Options.PoolSort;
    if (handOver.SortOverrideOn)
        season.Options.PoolSort = handOver.SortOverride;
    // The model takes the sort in force, overridden or not, along with the graded season.
    m_model = std::make_unique<PlayerStatsModel>(season, season.Options.PoolSort, season.CurrentWeek,
                                                 context.grades.of(season));

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(buildTopRow());
    m_standingsFrame = new ui::ColumnList(64, 330, this);
    m_standingsFrame->view()->setAccessibleName(QStringLiteral("Statistics by week"));
    m_standingsFrame->setObjectName(QStringLiteral("frStandings"));
    m_standingsFrame->setHeader(ui::ToQString(m_model->header()));
    layout->addWidget(m_standingsFrame);
    // The confidence average is shown only when the model reports a confidence sort.
    layout->addLayout(buildAverages(m_model->confidenceSort()));
    const ui::PrintHelpOk buttons = ui::AddPrintHelpOk(*layout, this);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    int first = 0;
    // Only a hand-over picks the starting member; otherwise the list starts at its first entry.
    if (handOver.SortOverrideOn)
        first = std::clamp<int>(handOver.SelPlayer, 0, std::max(season.NumPlayers() - 1, 0));
    m_memberChooser->setCurrentIndex(season.NumPlayers() > 0 ? first : -1);
    m_weekLabel->setText(QString::number(m_model->week()));
    // Called directly because the chooser's signal is connected only after this point, so setting
    // the index above showed nothing.
    showPlayer();

    connect(m_memberChooser, &QComboBox::currentIndexChanged, this, &MemberStatsWindow::showPlayer);
    // Page Down and Page Up step the week just as the spinner's arrows do.
    connect(new QShortcut(QKeySequence(Qt::Key_PageDown), this), &QShortcut::activated, this, [this] { stepWeek(1); });
    connect(new QShortcut(QKeySequence(Qt::Key_PageUp), this), &QShortcut::activated, this, [this] { stepWeek(-1); });
    connect(buttons.print, &QPushButton::clicked, this, &MemberStatsWindow::output);
    connect(buttons.help, &QPushButton::clicked, this, [this] { m_context.help.showTopic(this, kHelpTopic); });
    connect(buttons.ok, &QPushButton::clicked, this, &MemberStatsWindow::accept);

    adjustSize();
    ui::CenterForm(*this);
    move(x(), y() - ui::Twips(200));
}

QLayout* MemberStatsWindow::buildTopRow()
{
    auto* top = new QHBoxLayout;
    std::vector<QString> names;
    // Names come from the model in player order, so entry i is player i.
    for (int player = 0; player < m_context.season.NumPlayers(); ++player)
        names.push_back(ui::ToQString(m_model->memberName(player)));
    m_memberChooser = ui::AddMemberChooser(*top, this, names);
    top->addStretch();
    m_weekLabel = ui::WeekNumberLabel(QStringLiteral("lblWeek"), this);
    auto* weekSpin = new ui::SpinButton(this);
    weekSpin->setObjectName(QStringLiteral("SpinButton1"));
    weekSpin->setValueLabel(m_weekLabel);
    // Spinner steps go through stepWeek, which moves the model's week and sets the label.
    connect(weekSpin, &ui::SpinButton::stepped, this, &MemberStatsWindow::stepWeek);
    top->addWidget(new QLabel(QStringLiteral("Week"), this));
    top->addWidget(m_weekLabel);
    top->addWidget(weekSpin);
    top->addStretch();
    // Set once here; nothing in this window changes the sort while it is open.
    auto* rankedByLabel = new QLabel(ui::ToQString(m_model->rankedBy()), this);
    rankedByLabel->setObjectName(QStringLiteral("lblRank"));
    rankedByLabel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    top->addWidget(new QLabel(QStringLiteral("Ranked By"), this));
    top->addWidget(rankedByLabel);
    return top;
}

// The six fixed figures take columns 0 to 5 under their captions. The confidence average takes
// column 6 and is hidden unless `confidence` is true.
QLayout* MemberStatsWindow::buildAverages(bool confidence)
{
    m_averageWins = ui::FigureLabel(QStringLiteral("lblWins"), this);
    m_averageLosses = ui::FigureLabel(QStringLiteral("lblLosses"), this);
    m_winPct = ui::FigureLabel(QStringLiteral("lblPct"), this);
    m_averageTiebreak = ui::FigureLabel(QStringLiteral("lblTb"), this);
    m_averageWeekRank = ui::FigureLabel(QStringLiteral("lblWRank"), this);
    m_averageSeasonRank = ui::FigureLabel(QStringLiteral("lblSRank"), this);
    m_averageConfidence = ui::FigureLabel(QStringLiteral("lblCon"), this);
    auto* confidenceCaption = new QLabel(QStringLiteral("Avg. CPts"), this);
    confidenceCaption->setObjectName(QStringLiteral("lblConf"));
    const std::pair<QString, QLabel*> figures[] = {
        {QStringLiteral("Avg. Wins"), m_averageWins},
        {QStringLiteral("Avg. Losses"), m_averageLosses},
        {QStringLiteral("Win Pct"), m_winPct},
        {QStringLiteral("Avg. TB"), m_averageTiebreak},
        {QStringLiteral("Avg. Wk Rank"), m_averageWeekRank},
        {QStringLiteral("Avg. Sn Rank"), m_averageSeasonRank},
    };
    auto* averages = new QGridLayout;
    int column = 0;
    for (const auto& [caption, label] : figures) {
        averages->addWidget(new QLabel(caption, this), 0, column, Qt::AlignCenter);
        averages->addWidget(label, 1, column++);
    }
    averages->addWidget(confidenceCaption, 0, column, Qt::AlignCenter);
    averages->addWidget(m_averageConfidence, 1, column);
    confidenceCaption->setVisible(confidence);
    m_averageConfidence->setVisible(confidence);
    return averages;
}

MemberStatsWindow::~MemberStatsWindow()
{
    // After done() this call finds m_restored set and does nothing; it still restores when the
    // window is destroyed without done().
    restoreHandOver();
}

void MemberStatsWindow::done(int result)
{
    // Restores before QDialog::done, so code that reacts to the result already sees the pool's own
    // sort.
    restoreHandOver();
    QDialog::done(result);
}

void MemberStatsWindow::restoreHandOver()
{
    if (m_restored)
        return;
    m_restored = true;
    HandOver& handOver = m_context.handOver;
    // Clearing the hand-over means a later opening from the menu uses the pool's sort and starts
    // at the first member.
    handOver.SelPlayer = 0;
    handOver.SortOverrideOn = false;
    m_context.season.Options.PoolSort = m_savedSort;
}

int MemberStatsWindow::selectedPlayer() const
{
    // Gives the data stored with the chosen entry, or -1 when nothing is chosen; output() and
    // showPlayer() pass it to the model as the player.
    return m_memberChooser->currentIndex() < 0 ? -1 : m_memberChooser->currentData().toInt();
}

void MemberStatsWindow::showPlayer()
{
    const int player = selectedPlayer();
    // With no member chosen the table and figures keep what they showed.
    if (player < 0)
        return;
    // The table and averages are asked of the model on each call, which is how a week step reaches
    // the screen.
    m_standingsFrame->setTable(m_model->table(player));
    const auto figures = m_model->averages(player);
    m_averageWins->setText(ui::ToQString(figures.wins));
    m_averageLosses->setText(ui::ToQString(figures.losses));
    m_averageConfidence->setText(ui::ToQString(figures.points));
    m_averageTiebreak->setText(ui::ToQString(figures.tiebreak));
    m_averageWeekRank->setText(ui::ToQString(figures.weekRank));
    m_averageSeasonRank->setText(ui::ToQString(figures.seasonRank));
    m_winPct->setText(ui::ToQString(figures.pct));
}

void MemberStatsWindow::stepWeek(int step)
{
    // A positive step moves forward and any other moves back. The model reports whether it could
    // move; when it can't, the window only beeps.
    const bool moved = step > 0 ? m_model->nextWeek() : m_model->previousWeek();
    if (!moved) {
        m_context.dialogs.beep();
        return;
    }
    // Written to the season so the chosen week stays current after the window closes.
    m_context.season.CurrentWeek = static_cast<std::int16_t>(m_model->week());
    m_weekLabel->setText(QString::number(m_model->week()));
    showPlayer();
}

void MemberStatsWindow::output()
{
    const int player = selectedPlayer();
    // A report needs a member, so the user is told to choose one first.
    if (player < 0) {
        m_context.dialogs.message(this, QStringLiteral("You First Need to Select a Player from the Listbox"),
                                  QStringLiteral("Wake Up!"), ui::MsgCode::Exclamation);
        return;
    }
    const PlayerStatsModel& stats = *m_model;
    const QString name = ui::ToQString(stats.memberName(player));
    const int members = m_context.season.NumPlayers();
    // SendReport gets the text file's name and contents, the clipboard text, the captions and
    // messages for each route, and a print callback.
    ui::SendReport(m_context, this,
                   {"DovuVid.txt", stats.textFile(player), name,
                    QStringLiteral("A DovuVid text file named DovuVid.txt\n was created for ") + name,
                    ui::ToQString(stats.clipboardText(player)), name,
                    name + QStringLiteral("'s Season Stats are on the Clipboard"), "DovuVid",
                    [&stats, player, members, this](PrintSurface& surface, int copies) {
                        // One page per member in the list's order, or the copies
                        // of the chosen member.
                        std::vector<int> pages;
                        // OnePerPlayer prints every member once and ignores copies; otherwise it
                        // prints copies pages of the chosen member, so 3 copies of member 2 give
                        // pages {2, 2, 2}. The callback reads the model through stats, a reference
                        // into this window.
                        if (m_context.handOver.OnePerPlayer) {
                            for (int member = 0; member < members; ++member)
                                pages.push_back(member);
                        } else {
                            pages.assign(static_cast<std::size_t>(copies), player);
                        }
                        PrintPlayerStats(surface, stats, pages);
                    }});
}

}  // namespace tailgate
