#pragma once

#include "gui/entry/WeekEditor.h"

#include "model/season/season_data.h"

#include <array>

class QComboBox;
class QStandardItemModel;

namespace tailgate {

// Which teams meet in each game of each week.
class ScheduleEditor final : public WeekEditor {
    Q_OBJECT

public:
    explicit ScheduleEditor(PoolContext& context, QWidget* parent = nullptr);

private:
    struct Pairing {
        std::uint8_t away = 0;
        std::uint8_t home = 0;
    };

    void buildTeamList();
    void showWeek(int week) override;
    void takeWeek(int week, bool store) override;
    Status saveWorkingCopy() override;
    bool confirmSave() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

    std::array<std::array<Pairing, GamesPerWeek>, NumWeeks> m_working{};
    std::array<int, NumTeams> m_position{};  // team number -> line of the sorted list
    std::array<QComboBox*, 2 * GamesPerWeek> m_teamChoosers{};
    QStandardItemModel* m_teams = nullptr;  // one list shared by all thirty boxes
};

}  // namespace tailgate
