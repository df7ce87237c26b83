/*
 * The shared base of the week-paged editing windows: it owns the week label and spinner, moves
 * between weeks, and routes OK and every close through saving or asking. A week move first runs
 * finishBoxEdit, then takeWeek stores the shown week into the working copy, then the new week is
 * shown and becomes the season's current week. Save stores the shown week, asks confirmSave, and
 * writes through saveWorkingCopy; reject only reads the week, to mark a change, and asks before
 * dropping it. start calls the pure virtual showWeek, so it must run after the derived constructor
 * has built its controls.
 */
#include "gui/entry/WeekEditor.h"

#include "gui/platform/Dialogs.h"
#include "gui/platform/HelpViewer.h"
#include "gui/platform/PoolContext.h"
#include "gui/platform/SpinButton.h"
#include "gui/platform/WindowHelpers.h"
#include "gui/platform/text.h"
#include "model/files/season_load.h"
#include "model/season/season_data.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLayout>
#include <QPushButton>
#include <QShortcut>

namespace tailgate {

WeekEditor::WeekEditor(PoolContext& context, QString closeQuestion, QString closeTitle, QWidget* parent)
    : QDialog(parent), m_context(context), m_closeQuestion(std::move(closeQuestion)),
      m_closeTitle(std::move(closeTitle)), m_weekLabel(new QLabel(this)), m_weekSpin(new ui::SpinButton(this))
{
    m_weekLabel->setObjectName(QStringLiteral("lblWeek"));
    m_weekLabel->setAlignment(Qt::AlignCenter);
    QFont weekFont = m_weekLabel->font();
    weekFont.setBold(true);
    // Four points larger than the label's default size, so the week number stands out in the bar.
    weekFont.setPointSize(weekFont.pointSize() + 4);
    m_weekLabel->setFont(weekFont);
    m_weekSpin->setObjectName(QStringLiteral("SpinButton1"));
    m_weekSpin->setValueLabel(m_weekLabel);
    // Spinner and keys both go through nextWeek and previousWeek, so the bounds check and the beep
    // apply to each of them.
    connect(m_weekSpin, &ui::SpinButton::spinUp, this, &WeekEditor::nextWeek);
    connect(m_weekSpin, &ui::SpinButton::spinDown, this, &WeekEditor::previousWeek);
    // The keyboard pages through the weeks too.
    connect(new QShortcut(QKeySequence(Qt::Key_PageDown), this), &QShortcut::activated, this, &WeekEditor::nextWeek);
    connect(new QShortcut(QKeySequence(Qt::Key_PageUp), this), &QShortcut::activated, this, &WeekEditor::previousWeek);
}

// Reuses the label and spinner made in the constructor. OK goes through save and Cancel through
// reject, so both run the box checks first.
QHBoxLayout* WeekEditor::weekBar(const QString& caption, const QString& captionName, const QString& okName,
                                 const QString& cancelName, const QList<QPushButton*>& more)
{
    auto* label = new QLabel(caption, this);
    label->setObjectName(captionName);
    auto* ok = new QPushButton(QStringLiteral("&OK"), this);
    ok->setObjectName(okName);
    auto* cancel = new QPushButton(QStringLiteral("&Cancel"), this);
    cancel->setObjectName(cancelName);
    connect(ok, &QPushButton::clicked, this, &WeekEditor::save);
    connect(cancel, &QPushButton::clicked, this, &WeekEditor::reject);

    auto* bar = new QHBoxLayout;
    bar->addWidget(label);
    bar->addWidget(m_weekLabel);
    bar->addWidget(m_weekSpin);
    bar->addStretch();
    // Order in the bar: OK, Cancel, then `more` as given.
    QList<QPushButton*> buttons{ok, cancel};
    buttons.append(more);
    for (QPushButton* button : buttons) {
        // Enter in a box must not save the window.
        button->setAutoDefault(false);
        bar->addWidget(button);
    }
    return bar;
}

void WeekEditor::setHelpTopic(int topic)
{
    // Each call adds a new F1 shortcut bound to `topic`.
    connect(new QShortcut(QKeySequence(Qt::Key_F1), this), &QShortcut::activated, this,
            [this, topic] { m_context.help.showTopic(this, topic); });
}

void WeekEditor::start()
{
    // CurrentWeek is 1-based and clamped before it becomes an index: a CurrentWeek of 0 gives
    // index 0, shown as 1. start neither writes it back nor marks a change.
    m_week = std::clamp<int>(m_context.season.CurrentWeek, 1, NumWeeks) - 1;
    m_weekLabel->setText(QString::number(m_week + 1));
    showWeek(m_week);
}

void WeekEditor::nextWeek()
{
    // At the last week the spinner beeps and nothing moves, and previousWeek does the same at week
    // 0.
    if (m_week >= NumWeeks - 1) {
        m_context.dialogs.beep();
        return;
    }
    moveToWeek(m_week + 1);
}

void WeekEditor::previousWeek()
{
    if (m_week <= 0) {
        m_context.dialogs.beep();
        return;
    }
    moveToWeek(m_week - 1);
}

void WeekEditor::moveToWeek(int week)
{
    // A refused box edit stops the move before the old week is read.
    if (!finishBoxEdit())
        return;
    // The controls still show the old week, so it must be stored before m_week changes.
    takeWeek(m_week, true);
    m_week = week;
    m_weekLabel->setText(QString::number(week + 1));
    m_context.season.CurrentWeek = static_cast<std::int16_t>(week + 1);
    showWeek(week);
    keepOnScreen();
}

void WeekEditor::keepOnScreen()
{
    // Activating the layout first makes the new week's size take effect before the window is moved
    // back onto the screen.
    if (layout() != nullptr)
        layout()->activate();
    ui::KeepOnScreen(*this);
}

void WeekEditor::save()
{
    if (!finishBoxEdit())
        return;
    takeWeek(m_week, true);
    // When confirmSave refuses, the shown week is already in the working copy but nothing is
    // written, and the window stays open.
    if (!confirmSave())
        return;
    m_context.dialogs.setBusy(true);
    const Status status = saveWorkingCopy();
    m_context.dialogs.setBusy(false);
    // A failed write leaves m_changed set and the window open, so a later close still asks.
    if (!status.ok()) {
        m_context.dialogs.message(this, ui::ToQString(status.message()), QStringLiteral("Save Failed"),
                                  ui::MsgCode::Critical);
        return;
    }
    m_changed = false;
    accept();
}

Status WeekEditor::saveGames(const GameCopy& copyGame)
{
    // Walks every week and game, so copyGame fills every game record before the whole schedule
    // file is written; it returns the write's status.
    for (int week = 0; week < NumWeeks; ++week)
        for (int game = 0; game < GamesPerWeek; ++game)
            copyGame(m_context.season.Games[week][game], week, game);
    return SaveSeasonGames(m_context.season, m_context.folder);
}

void WeekEditor::reject()
{
    if (!finishBoxEdit())
        return;
    // Not stored: the controls are only read, so that edits in the shown week still count as a
    // change for the question below.
    takeWeek(m_week, false);
    if (m_changed) {
        const ui::Answer answer = ui::AskToSave(m_context.dialogs, this, m_closeQuestion, m_closeTitle);
        if (answer == ui::Answer::Cancel)
            return;
        if (answer == ui::Answer::Yes) {
            // Yes saves; if that save fails or confirmSave refuses, the window stays open.
            save();
            return;
        }
    }
    QDialog::reject();
}

}  // namespace tailgate
