/*
 * Base dialog for editing a season one week at a time. m_week holds the zero-based week on screen,
 * while the label and season.CurrentWeek are one-based. Moving to another week first calls
 * takeWeek for the week being left and then showWeek for the new one. save writes the working copy
 * with the busy state on and accepts; reject asks whether to save when m_changed is set.
 */
#include "entry/WeekEditor.h"

#include "core/season_data.h"
#include "ui/Dialogs.h"
#include "ui/PoolContext.h"
#include "ui/SpinButton.h"
#include "ui/text.h"

#include <QLabel>
#include <QShortcut>

namespace tailgate {

WeekEditor::WeekEditor(PoolContext& context, QString closeQuestion, QString closeTitle, QWidget* parent)
    : QDialog(parent), m_context(context), m_closeQuestion(std::move(closeQuestion)),
      m_closeTitle(std::move(closeTitle)), m_lblWeek(new QLabel(this)), m_spin(new ui::SpinButton(this))
{
    m_lblWeek->setObjectName(QStringLiteral("lblWeek"));
    m_lblWeek->setAlignment(Qt::AlignCenter);
    QFont weekFont = m_lblWeek->font();
    weekFont.setBold(true);
    weekFont.setPointSize(weekFont.pointSize() + 4);
    m_lblWeek->setFont(weekFont);
    m_spin->setObjectName(QStringLiteral("SpinButton1"));
    connect(m_spin, &ui::SpinButton::spinUp, this, &WeekEditor::nextWeek);
    connect(m_spin, &ui::SpinButton::spinDown, this, &WeekEditor::previousWeek);
    // The keyboard pages through the weeks too.
    connect(new QShortcut(QKeySequence(Qt::Key_PageDown), this), &QShortcut::activated, this, &WeekEditor::nextWeek);
    connect(new QShortcut(QKeySequence(Qt::Key_PageUp), this), &QShortcut::activated, this,
            &WeekEditor::previousWeek);
}

void WeekEditor::start()
{
    // A stored week out of range is clamped, e.g. 0 opens on week 1, which is index 0.
    m_week = std::clamp<int>(m_context.season.CurrentWeek, 1, NumWeeks) - 1;
    m_lblWeek->setText(QString::number(m_week + 1));
    showWeek(m_week);
}

void WeekEditor::nextWeek()
{
    // At either end the editor beeps instead of moving.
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
    takeWeek(m_week, true);
    m_week = week;
    m_lblWeek->setText(QString::number(week + 1));
    // The season's current week follows the week being viewed.
    m_context.season.CurrentWeek = static_cast<std::int16_t>(week + 1);
    showWeek(week);
}

void WeekEditor::save()
{
    m_context.dialogs.setBusy(true);
    takeWeek(m_week, true);
    const Status status = saveWorkingCopy();
    // The busy state is cleared before any error message is shown.
    m_context.dialogs.setBusy(false);
    if (!status.ok()) {
        m_context.dialogs.message(this, ui::ToQString(status.message()), m_closeTitle, ui::MsgCode::Critical);
        return;
    }
    // Cleared before accepting, since the changes are now saved.
    m_changed = false;
    accept();
}

void WeekEditor::reject()
{
    takeWeek(m_week, false);
    if (m_changed) {
        const ui::Answer answer = m_context.dialogs.message(
            this, m_closeQuestion + QStringLiteral("\nWould you like to save these changes?"), m_closeTitle,
            ui::MsgCode::YesNoCancelQuestion);
        // Cancel keeps the dialog open; Yes saves, which closes it only if saving succeeds; No
        // falls through and closes without saving.
        if (answer == ui::Answer::Cancel)
            return;
        if (answer == ui::Answer::Yes) {
            save();
            return;
        }
    }
    QDialog::reject();
}

}  // namespace tailgate
