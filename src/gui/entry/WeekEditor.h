#pragma once

#include "model/files/file_io.h"
#include "model/season/season_data.h"

#include <QDialog>

#include <functional>

class QHBoxLayout;
class QLabel;
class QPushButton;

namespace tailgate {

struct PoolContext;
namespace ui {
class SpinButton;
}

// What the week-paged editing windows share: a working copy edited week by
// week, the week spinner (which also moves the current week), OK that saves,
// and a close that takes the shown week and asks before dropping changes.
class WeekEditor : public QDialog {
    Q_OBJECT

public:
    // The week shown, 1 to 24.
    [[nodiscard]] int shownWeek() const { return m_week + 1; }
    [[nodiscard]] bool isChanged() const { return m_changed; }

public Q_SLOTS:
    void nextWeek();
    void previousWeek();
    // Cancel, Escape and the close box all come here.
    void reject() override;
    void save();

protected:
    WeekEditor(PoolContext& context, QString closeQuestion, QString closeTitle, QWidget* parent);

    // Call at the end of the derived constructor: shows the current week.
    void start();

    // Show week (0-based) from the working copy.
    virtual void showWeek(int week) = 0;
    // Read what the shown week's controls hold; mark a change; store it in
    // the working copy only when `store` is set.
    virtual void takeWeek(int week, bool store) = 0;
    // Copy the working copy into the season and write its file.
    virtual Status saveWorkingCopy() = 0;
    // Puts the working copy of one game (week and game 0-based) into `record`.
    using GameCopy = std::function<void(GameRec& record, int week, int game)>;
    // For the windows that edit the schedule file: every game of every week
    // goes back into the season with `copyGame`, then the file is written.
    Status saveGames(const GameCopy& copyGame);
    // Runs the checks of the box being edited before any way out of it (a
    // week change, OK, close); false when the user chose to correct it, so
    // the action must not happen.
    virtual bool finishBoxEdit() { return true; }
    // Asked after the shown week is taken and before anything is saved;
    // false keeps the window open unsaved.
    virtual bool confirmSave() { return true; }
    // Keeps the window on the screen after its content changed size.
    void keepOnScreen();

    // F1 opens this help topic.
    void setHelpTopic(int topic);

    void markChanged() { m_changed = true; }
    [[nodiscard]] int week() const { return m_week; }

    // The week label and spinner, for the derived window's layout.
    QLabel* weekLabel() const { return m_weekLabel; }
    ui::SpinButton* spinButton() const { return m_weekSpin; }

    // The bottom row of the grid windows: the week caption, number and
    // spinner, then OK and Cancel (wired to save and reject) and `more`.
    QHBoxLayout* weekBar(const QString& caption, const QString& captionName, const QString& okName,
                         const QString& cancelName, const QList<QPushButton*>& more = {});

    PoolContext& m_context;

private:
    void moveToWeek(int week);

    QString m_closeQuestion;
    QString m_closeTitle;
    int m_week = 0;
    bool m_changed = false;
    QLabel* m_weekLabel;
    ui::SpinButton* m_weekSpin;
};

}  // namespace tailgate
