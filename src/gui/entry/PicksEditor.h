#pragma once

#include "gui/entry/WeekEditor.h"
#include "model/entry/entry_rules.h"

#include <array>
#include <vector>

class QButtonGroup;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QRadioButton;

namespace tailgate {

// Each member's picks, confidence points and tiebreaker, week by week.
class PicksEditor final : public WeekEditor {
    Q_OBJECT

public:
    // `random` draws the random quick picks and confidence points.
    PicksEditor(PoolContext& context, RandomSource random, QWidget* parent = nullptr);

    [[nodiscard]] int shownPlayer() const { return m_player; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void done(int result) override;

private:
    struct PlayerWeeks {
        std::array<std::array<std::uint8_t, GamesPerWeek>, NumWeeks> picks{};
        std::array<std::array<std::uint8_t, GamesPerWeek>, NumWeeks> conf{};
        std::array<std::uint8_t, NumWeeks> tiebreak{};
    };

    void buildControls();
    void showWeek(int week) override;
    void takeWeek(int week, bool store) override;
    Status saveWorkingCopy() override;
    bool finishBoxEdit() override;

    void selectPlayer(int index);
    void setSide(int game, PickSide side);
    void quickPick(PickSide (*choose)(const GameRec&));
    void fillConfidence(const std::vector<int>& values);
    void clearConfidence();
    void resetAvailable();
    // The duplicate and range checks of a confidence box typed in; false
    // when the user chose to correct it (the box then has the focus).
    bool checkConfidenceBox(int game);
    [[nodiscard]] bool isConfidencePool() const;
    [[nodiscard]] bool gameShown(int game) const;
    [[nodiscard]] const GameRec& gameOf(int game) const;

    RandomSource m_random;
    std::vector<PlayerWeeks> m_working;
    std::array<std::uint8_t, GamesPerWeek> m_shownPicks{};
    int m_player = 0;
    int m_games = 0;  // scheduled games of the shown week
    ConfidenceRange m_range;
    bool m_loading = false;
    std::array<bool, GamesPerWeek> m_typedSinceFocus{};
    // The confidence box typed in (shown week and member) whose checks have
    // not run yet, or -1.
    int m_uncheckedBox = -1;

    QComboBox* m_memberChooser = nullptr;
    std::array<QFrame*, GamesPerWeek> m_pickPanels{};
    std::array<QRadioButton*, GamesPerWeek> m_awayButtons{};
    std::array<QRadioButton*, GamesPerWeek> m_homeButtons{};
    std::array<QRadioButton*, GamesPerWeek> m_noPickButtons{};
    std::array<QButtonGroup*, GamesPerWeek> m_sides{};
    std::array<QLineEdit*, GamesPerWeek> m_confidenceBoxes{};
    std::array<QLabel*, GamesPerWeek> m_availableLabels{};
    QLabel* m_availableHeader = nullptr;
    QWidget* m_confidenceFrame = nullptr;
    QLabel* m_tiebreakLabel = nullptr;
    QLineEdit* m_tiebreakBox = nullptr;
    QString m_shownTiebreak;  // as the box showed the stored value: an older file's 150 as "15"
};

}  // namespace tailgate
