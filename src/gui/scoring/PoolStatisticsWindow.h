#pragma once

#include "model/scoring/pool_stats.h"

#include <QDialog>

#include <memory>

class QLabel;
class QListWidget;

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

    [[nodiscard]] const PoolStatsModel& stats() const { return *m_model; }
    void nextWeek();
    void previousWeek();

private:
    void showList();
    void output();

    PoolContext& m_context;
    std::unique_ptr<PoolStatsModel> m_model;
    QLabel* m_lblWeek = nullptr;
    QLabel* m_lblPoolWeek = nullptr;
    ui::ColumnList* m_frStandings = nullptr;
    QListWidget* m_lstPlayer = nullptr;
    QLabel* m_lblWins = nullptr;
    QLabel* m_lblLosses = nullptr;
    QLabel* m_lblPct = nullptr;
    QLabel* m_lblTb = nullptr;
    QLabel* m_lblCon = nullptr;
};

}  // namespace tailgate
