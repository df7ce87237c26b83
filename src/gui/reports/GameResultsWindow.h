#pragma once

#include "model/season/season_data.h"

#include <QDialog>

#include <array>

class QLabel;

namespace tailgate {

struct PoolContext;

// The final scores of one week, winner on the left, with the spreads.
class GameResultsWindow final : public QDialog {
    Q_OBJECT

public:
    explicit GameResultsWindow(PoolContext& context, QWidget* parent = nullptr);

    [[nodiscard]] int shownWeek() const { return m_week; }

private:
    void ShowWeek(int week);
    void stepWeek(int step);
    void output();

    PoolContext& m_context;
    int m_week = 1;
    std::array<QLabel*, GamesPerWeek> m_winnerNames{};
    std::array<QLabel*, GamesPerWeek> m_winnerScores{};
    std::array<QLabel*, GamesPerWeek> m_loserScores{};
    std::array<QLabel*, GamesPerWeek> m_loserNames{};
    QLabel* m_weekLabel = nullptr;
};

}  // namespace tailgate
