/*
 * Declares the standings dialog. It owns a StandingsModel that all its controls change and that
 * standings() offers read-only.
 */
#pragma once

#include "model/scoring/standings.h"

#include <QDialog>

#include <memory>

class QComboBox;
class QLabel;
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

    // Valid for the window's life, since m_model is created in the constructor and never reset.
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
    // True until the constructor has filled the sort list and checked One Week. While true, the
    // sort and one-week handlers leave the model alone.
    bool m_building = true;

    QLabel* m_startWeekLabel = nullptr;
    QLabel* m_endWeekLabel = nullptr;
    QComboBox* m_sortChooser = nullptr;
    QRadioButton* m_oneWeekOption = nullptr;
    QRadioButton* m_seasonOption = nullptr;
    // Shows the model's table. Its rows follow the model's listed players, so a double-clicked row
    // picks a player.
    ui::ColumnList* m_standingsFrame = nullptr;
    QLabel* m_leftTitle = nullptr;
    QLabel* m_rightTitle = nullptr;
    QLabel* m_activeCount = nullptr;
    QLabel* m_activeCaption = nullptr;
};

}  // namespace tailgate
