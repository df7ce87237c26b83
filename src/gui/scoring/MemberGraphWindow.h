#pragma once

#include "model/scoring/player_graph.h"

#include <QDialog>

class QButtonGroup;
class QComboBox;
class QLayout;
class QLineEdit;

namespace tailgate {

struct PoolContext;
namespace ui {
class PoolChart;
}

// One member's weeks against the pool's average on a chart: wins,
// confidence points or winning percentage, as bars or lines. The chart can
// be printed or saved as a Windows bitmap in the pool folder.
class MemberGraphWindow final : public QDialog {
    Q_OBJECT

public:
    explicit MemberGraphWindow(PoolContext& context, QWidget* parent = nullptr);

    [[nodiscard]] GraphMethod method() const;
    [[nodiscard]] const GraphPlot& plot() const { return m_plot; }
    [[nodiscard]] ui::PoolChart& chart() const { return *m_chart; }
    // The member chosen in the list, or -1.
    [[nodiscard]] int selectedPlayer() const;

    void printChart();
    void saveBitmap();

private:
    QLayout* buildChoices();
    void choosePlayer();
    void draw();

    PoolContext& m_context;
    GradingMode m_mode = GradingMode::StraightUp;
    PoolGraphRecord m_pool;
    PlayerGraphRecord m_player;
    GraphPlot m_plot;
    bool m_loading = true;

    QComboBox* m_memberChooser = nullptr;
    QButtonGroup* m_figureOptions = nullptr;
    QButtonGroup* m_chartTypeOptions = nullptr;
    ui::PoolChart* m_chart = nullptr;
    QLineEdit* m_playerTotalBox = nullptr;
    QLineEdit* m_playerAverageBox = nullptr;
    QLineEdit* m_poolTotalBox = nullptr;
    QLineEdit* m_poolAverageBox = nullptr;
};

}  // namespace tailgate
