#pragma once

#include "gui/platform/OutputChooser.h"
#include "model/sportsbox/sports_box.h"
#include "model/sportsbox/sports_box_files.h"

#include <QDialog>

#include <array>

class QAbstractButton;
class QButtonGroup;
class QLabel;
class QListWidget;

namespace tailgate {

struct PoolContext;
namespace ui {
class SpinButton;
}

// The office sports box: one week's 10 x 10 grid, the player list to drag
// names from, the fill modes, the digits, the deciding game and its winner.
class SportsBoxWindow final : public QDialog {
    Q_OBJECT

public:
    // `random` draws the fill modes' numbers.
    SportsBoxWindow(PoolContext& context, RandomSource random, QWidget* parent = nullptr);

    [[nodiscard]] int shownWeek() const { return m_week + 1; }
    [[nodiscard]] bool isChanged() const { return m_changed; }
    [[nodiscard]] const BoxWeek& shownBoxes() const { return m_grid[static_cast<std::size_t>(m_week)]; }
    [[nodiscard]] const BoxPlayerList& players() const { return m_list; }

    // What a drop does, whether it came by the mouse or a test: the list's
    // selected line goes onto box b, or into the waste bin.
    void dropOnBox(int box);
    void dropOnBin();
    // Delete on a box of the grid.
    void emptyBox(int box);

    // Written by the copies dialog.
    std::int16_t Copies = 0;
    bool GoToPrinter = false;

public Q_SLOTS:
    // Cancel, Escape and the close box: asks when something changed.
    void reject() override;

private:
    void buildControls();
    QWidget* buildGrid();
    void showWeek();
    void showBoxes();
    void showBox(int box);
    void showGame();
    void showWinner();
    void setOwner(int box, const BoxOwner& owner);
    void fillList();
    void chooseMode(int mode, bool byClick);
    void clearModes(bool digitsToo);
    void stepWeek(int step);
    void stepGame(int step);
    void askDigit(bool top, int position);
    void addPlayer();
    void importPool();
    void savePlayers();
    void printGrid();
    bool saveGrid();
    BoxWeek& week() { return m_grid[static_cast<std::size_t>(m_week)]; }

    PoolContext& m_context;
    RandomSource m_random;
    BoxGrid m_grid{};
    BoxPlayerList m_list;
    int m_week = 0;
    bool m_changed = false;
    UnreadBoxFiles m_unread;  // never replaced by a save

    std::array<QLabel*, BoxesPerWeek> m_boxes{};
    std::array<QLabel*, 10> m_topDigits{};
    std::array<QLabel*, 10> m_leftDigits{};
    QListWidget* m_playerList = nullptr;
    QButtonGroup* m_modes = nullptr;
    QLabel* m_gameNumberLabel = nullptr;
    QLabel* m_weekLabel = nullptr;
    QLabel* m_awayTeamLabel = nullptr;
    QLabel* m_awayScoreLabel = nullptr;
    QLabel* m_homeTeamLabel = nullptr;
    QLabel* m_homeScoreLabel = nullptr;
    QLabel* m_winnerLabel = nullptr;
};

}  // namespace tailgate
