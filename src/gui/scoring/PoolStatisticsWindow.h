/*
 * Declares the dialog that shows pool statistics week by week. It owns a PoolStatsModel and offers
 * it read-only through stats(), while the week-stepping methods change both the model and the
 * season's current week.
 */
#pragma once

#include "model/scoring/pool_stats.h"

#include <QDialog>

#include <memory>

class QLabel;

namespace tailgate {

struct PoolContext;
namespace ui {
class ColumnList;
}

// The whole pool week by week ("The Pool DovuVid").
class PoolStatisticsWindow final : public QDialog {
    Q_OBJECT

public:
    explicit PoolStatisticsWindow(PoolContext& context, QWidget* parent = nullptr);

    // The reference stays valid as long as the window exists: m_model is set in the constructor
    // and never reset.
    [[nodiscard]] const PoolStatsModel& stats() const { return *m_model; }
    // nextWeek and previousWeek move one week and refresh the display, or beep at either end.
    void nextWeek();
    void previousWeek();

private:
    void showList();
    void output();

    PoolContext& m_context;
    // Created in the constructor. Every label and the table are filled from it by showList.
    std::unique_ptr<PoolStatsModel> m_model;
    QLabel* m_weekLabel = nullptr;
    QLabel* m_poolWeekTitle = nullptr;
    ui::ColumnList* m_standingsFrame = nullptr;
    QLabel* m_averageWins = nullptr;
    QLabel* m_averageLosses = nullptr;
    QLabel* m_winPct = nullptr;
    QLabel* m_averageTiebreak = nullptr;
    QLabel* m_averageConfidence = nullptr;
};

}  // namespace tailgate
