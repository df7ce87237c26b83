#pragma once

#include "model/scoring/player_stats.h"

#include <QDialog>

#include <memory>
#include <string>

class QComboBox;
class QLabel;
class QLayout;

namespace tailgate {

struct PoolContext;
namespace ui {
class ColumnList;
}

// One member's season week by week: records, running totals, the week's
// and the season's rank among all members, and the averages. Opened from
// the menu, or from the standings with their sort in force while it is open.
class MemberStatsWindow final : public QDialog {
    Q_OBJECT

public:
    explicit MemberStatsWindow(PoolContext& context, QWidget* parent = nullptr);
    ~MemberStatsWindow() override;

    [[nodiscard]] const PlayerStatsModel& statistics() const { return *m_model; }
    // The member chosen in the list, or -1.
    [[nodiscard]] int selectedPlayer() const;

    void done(int result) override;

private:
    QLayout* buildTopRow();
    QLayout* buildAverages(bool confidence);
    // Hands back what the window borrowed: the pool's sort, the standings'
    // choice of member. Runs once.
    void restoreHandOver();
    void showPlayer();
    void stepWeek(int step);
    void output();

    PoolContext& m_context;
    std::string m_savedSort;  // the pool's sort, put back on closing
    bool m_restored = false;
    std::unique_ptr<PlayerStatsModel> m_model;

    QComboBox* m_memberChooser = nullptr;
    QLabel* m_weekLabel = nullptr;
    ui::ColumnList* m_standingsFrame = nullptr;
    QLabel* m_averageWins = nullptr;
    QLabel* m_averageLosses = nullptr;
    QLabel* m_winPct = nullptr;
    QLabel* m_averageTiebreak = nullptr;
    QLabel* m_averageWeekRank = nullptr;
    QLabel* m_averageSeasonRank = nullptr;
    QLabel* m_averageConfidence = nullptr;
};

}  // namespace tailgate
