#pragma once

#include "model/scoring/standings.h"

#include <QDialog>

#include <memory>

class QComboBox;
class QLabel;
class QListWidget;
class QRadioButton;

namespace tailgate {

struct PoolContext;
namespace ui {
class ColumnList;
}

// The members ranked over a range of weeks.
class StandingsWindow final : public QDialog {
    Q_OBJECT

public:
    explicit StandingsWindow(PoolContext& context, QWidget* parent = nullptr);

    [[nodiscard]] const StandingsModel& standings() const { return *m_model; }

private:
    void buildControls();
    void showList();
    void stepStart(int delta);
    void stepEnd(int delta);
    void openStatistics(int row);
    void output();

    PoolContext& m_context;
    std::unique_ptr<StandingsModel> m_model;
    bool m_building = true;

    QLabel* m_lblStart = nullptr;
    QLabel* m_lblEnd = nullptr;
    QComboBox* m_combo = nullptr;
    QRadioButton* m_opOneWeek = nullptr;
    QRadioButton* m_opSeason = nullptr;
    ui::ColumnList* m_frStandings = nullptr;
    QListWidget* m_lstPlayer = nullptr;
    QLabel* m_lblLeft = nullptr;
    QLabel* m_lblRight = nullptr;
    QLabel* m_lblActiveNum = nullptr;
    QLabel* m_lblActive = nullptr;
};

}  // namespace tailgate
