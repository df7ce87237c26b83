#pragma once

#include <QDialog>

class QComboBox;
class QLabel;
class QListWidget;

namespace tailgate {

struct PoolContext;

// The pool's hall of fame and shame: the hottest members over a range of
// weeks, the best game-of-the-week record and tiebreak average, and the
// first and last of every week.
class PoolRoomWindow final : public QDialog {
    Q_OBJECT

public:
    explicit PoolRoomWindow(PoolContext& context, QWidget* parent = nullptr);

    // What the four buttons do.
    void showHottest();
    void showBestRecord();
    void showBestTiebreak();
    void showFirstAndLast();

private:
    void stepWeek(int step);
    void output();

    PoolContext& m_context;
    int m_start = 1;
    int m_end = 1;
    QLabel* m_weekLabel = nullptr;
    QLabel* m_startWeekLabel = nullptr;
    QLabel* m_endWeekLabel = nullptr;
    QComboBox* m_hottestList = nullptr;
    QComboBox* m_bestGameOfWeekList = nullptr;
    QComboBox* m_bestTiebreakList = nullptr;
    QListWidget* m_firstAndLastList = nullptr;
};

}  // namespace tailgate
