#pragma once

#include "model/scoring/marquee.h"

#include <QDialog>

class QLabel;
class QPushButton;

namespace tailgate {

struct PoolContext;
namespace ui {
class LedSign;
}

// The pool marquee: the week's results run across an LED sign, one member
// after another in standing order, each followed by a pause.
class MarqueeWindow final : public QDialog {
    Q_OBJECT

public:
    // `colours` is the number of colours the screen shows (the grid is off
    // at 256 or fewer).
    MarqueeWindow(PoolContext& context, double colours, QWidget* parent = nullptr);

    [[nodiscard]] const MarqueeWeek& marquee() const { return m_marquee; }
    [[nodiscard]] ui::LedSign& sign() const { return *m_sign; }

protected:
    void done(int result) override;

private:
    void computeWeek();
    void displayFinished();
    void stepWeek(int step);

    PoolContext& m_context;
    MarqueeWeek m_marquee;
    int m_position = 0;
    int m_step = 0;
    ui::LedSign* m_sign = nullptr;
    QLabel* m_weekLabel = nullptr;
    QLabel* m_playedCount = nullptr;
    QLabel* m_weeklyRankLabel = nullptr;
    QPushButton* m_gridButton = nullptr;
};

}  // namespace tailgate
