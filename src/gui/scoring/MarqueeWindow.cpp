/*
 * Shows a scrolling sign that cycles through the messages BuildMarquee makes for the season's
 * current week, beside the week, the number played, the sort key, the tiebreaker and the number of
 * the message being shown. Each time the sign finishes a run it emits finished, and
 * displayFinished alternates between scrolling the next message and a plain pause; m_step holds
 * the phase and m_position the index of the next message. Stepping the week rebuilds the marquee
 * from season.CurrentWeek and starts again at the first message. The sign is started at the end of
 * the constructor and stopped in done, before the dialog closes.
 */
#include "gui/scoring/MarqueeWindow.h"

#include "gui/platform/Dialogs.h"
#include "gui/platform/LedSign.h"
#include "gui/platform/PoolContext.h"
#include "gui/platform/SpinButton.h"
#include "gui/platform/WindowHelpers.h"
#include "gui/platform/text.h"
#include "model/scoring/scoring.h"
#include "model/season/pool_rules.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace tailgate {
namespace {

// The sign's own units: a message scrolls a column every 30 ms at speed 0;
// the pause of value 30 lasts 30 × 50 ms.
constexpr int kScrollMilliseconds = 30;
// For the pause, the two constants are multiplied into a single speed of 1500 given to the sign.
constexpr int kPauseValue = 30;
constexpr int kPauseUnit = 50;

}  // namespace

MarqueeWindow::MarqueeWindow(PoolContext& context, double colours, QWidget* parent)
    : QDialog(parent), m_context(context)
{
    setObjectName(QStringLiteral("frmPTape"));
    setWindowTitle(QStringLiteral("The Pool Marquee"));
    Season& season = context.season;
    // Writes back into the shared season, so a current week of 0 becomes 1 before the marquee or
    // the label reads it.
    season.CurrentWeek = static_cast<std::int16_t>(std::clamp<int>(season.CurrentWeek, 1, NumWeeks));

    auto* title = new QLabel(QStringLiteral("This Week In The Office Pool"), this);
    title->setObjectName(QStringLiteral("lblTitle"));
    QFont titleFont = title->font();
    titleFont.setBold(true);
    titleFont.setPointSize(titleFont.pointSize() + 6);
    title->setFont(titleFont);
    title->setAlignment(Qt::AlignCenter);

    m_sign = new ui::LedSign(this);
    m_sign->setObjectName(QStringLiteral("picDisplay"));
    m_sign->setMinimumSize(ui::Twips(9000), ui::Twips(900));
    m_sign->setBackgroundColour(QColor(0, 0, 128));
    m_sign->setLedColour(QColor(255, 255, 0));

    m_weekLabel = ui::BoldLabel(QString(), QStringLiteral("lblWeek"), this);
    auto* weekSpin = new ui::SpinButton(this);
    weekSpin->setObjectName(QStringLiteral("SpinButton1"));
    weekSpin->setValueLabel(m_weekLabel);
    m_playedCount = ui::BoldLabel(QString(), QStringLiteral("lblPlayed"), this);
    auto* sortedByLabel = ui::BoldLabel(QString(), QStringLiteral("lblSort"), this);
    auto* tiebreakerLabel = ui::BoldLabel(QString(), QStringLiteral("lblTB"), this);
    m_weeklyRankLabel = ui::BoldLabel(QString(), QStringLiteral("lblRank"), this);
    const TiebreakMethod tb = RulesOf(season.Options).tiebreak;
    // Any tiebreak method other than the three named shows "Not Used".
    tiebreakerLabel->setText(tb == TiebreakMethod::MonGame      ? QStringLiteral("Game Pts")
                                 : tb == TiebreakMethod::Wins   ? QStringLiteral("Total Wins")
                                 : tb == TiebreakMethod::WinPct ? QStringLiteral("Win Pct.")
                                                                : QStringLiteral("Not Used"));
    const SortKey sort = SortKeyOf(season.Options.PoolSort);
    // Any sort key other than Wins or WinPct is shown as "Con. Pts".
    sortedByLabel->setText(sort == SortKey::Wins         ? QStringLiteral("Wins")
                               : sort == SortKey::WinPct ? QStringLiteral("Winning Pct")
                                                         : QStringLiteral("Con. Pts"));

    auto* facts = new QGridLayout;
    const std::pair<const char*, QWidget*> rows[] = {{"Week", m_weekLabel},
                                                     {"Played This Week", m_playedCount},
                                                     {"Sorted By", sortedByLabel},
                                                     {"Tiebreaker", tiebreakerLabel},
                                                     {"Weekly Rank", m_weeklyRankLabel}};
    // The count of 5 matches the five entries of rows.
    for (int row = 0; row < 5; ++row) {
        facts->addWidget(new QLabel(QString::fromLatin1(rows[row].first), this), row, 0);
        facts->addWidget(rows[row].second, row, 1);
    }
    // The spin button sits in a third column beside the week value.
    facts->addWidget(weekSpin, 0, 2);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    m_gridButton = ui::AddButton(*buttons, this, QStringLiteral("Hide &Grid"), QStringLiteral("cmdGrid"));
    QPushButton* okButton = ui::AddButton(*buttons, this, QStringLiteral("&OK"), QStringLiteral("cmdOK"));
    auto* body = new QHBoxLayout;
    body->addLayout(facts);
    body->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(title);
    layout->addWidget(m_sign);
    layout->addLayout(body);
    layout->addLayout(buttons);
    // A fixed-size constraint keeps the dialog at the size the layout computes.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    connect(m_sign, &ui::LedSign::finished, this, &MarqueeWindow::displayFinished);
    connect(weekSpin, &ui::SpinButton::stepped, this, &MarqueeWindow::stepWeek);
    connect(okButton, &QPushButton::clicked, this, &MarqueeWindow::accept);
    connect(m_gridButton, &QPushButton::clicked, this, [this] {
        const bool grid = !m_sign->isGridVisible();
        m_sign->setGridVisible(grid);
        m_gridButton->setText(grid ? QStringLiteral("Hide &Grid") : QStringLiteral("Show &Grid"));
    });

    computeWeek();
    m_weekLabel->setText(QString::number(season.CurrentWeek));
    // With 256 colours or fewer, the grid starts hidden and the button text is switched to match.
    if (colours <= 256) {
        m_sign->setGridVisible(false);
        m_gridButton->setText(QStringLiteral("Show &Grid"));
    }
    m_sign->setEffect(ui::LedSign::Plain);
    m_sign->setSpeed(kScrollMilliseconds);
    // The first run shows a single blank in plain mode, and its finished signal starts the first
    // scroll.
    m_sign->setMessage(QStringLiteral(" "));
    adjustSize();
    ui::CenterForm(*this);
    m_sign->start();
}

void MarqueeWindow::computeWeek()
{
    m_marquee = BuildMarquee(m_context.season, m_context.season.CurrentWeek);
    m_playedCount->setText(QString::number(m_marquee.played));
    m_position = 0;
}

void MarqueeWindow::displayFinished()
{
    // With no messages, nothing restarts the sign, so it stays still after the opening blank.
    if (m_marquee.messages.empty())
        return;
    ++m_step;
    // With three messages, the scrolls show messages 0, 1 and 2 and the rank label reads 1, 2 and
    // 3; after the third, m_position wraps to 0.
    if (m_step == 1) {
        m_sign->setEffect(ui::LedSign::Scroll);
        m_sign->setSpeed(kScrollMilliseconds);
        m_sign->setMessage(ui::ToQString(m_marquee.messages[static_cast<std::size_t>(m_position)]));
        ++m_position;
        m_weeklyRankLabel->setText(QString::number(m_position));
        if (m_position >= static_cast<int>(m_marquee.messages.size()))
            m_position = 0;
    } else {
        // The plain pass sets no new message, so the message just scrolled is held for the pause
        // before the step resets to 0.
        m_sign->setEffect(ui::LedSign::Plain);
        m_sign->setSpeed(kPauseValue * kPauseUnit);
        m_step = 0;
    }
    m_sign->start();
}

void MarqueeWindow::stepWeek(int step)
{
    int week = m_context.season.CurrentWeek;
    // A false result leaves the label and the marquee unchanged.
    if (!ui::StepShownWeek(m_context, week, step))
        return;
    m_weekLabel->setText(QString::number(week));
    // Only the position is reset; m_step is kept, so the scroll and pause cycle carries on with
    // the new week's messages.
    computeWeek();
}

void MarqueeWindow::done(int result)
{
    // Stopping the sign first keeps it from running on while the dialog closes.
    m_sign->stop();
    QDialog::done(result);
}

}  // namespace tailgate
