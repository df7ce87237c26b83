#pragma once

#include "gui/entry/GameRows.h"
#include "gui/entry/WeekEditor.h"

namespace tailgate {

// Final scores of each week's games; winners and losers follow from them.
class ScoresEditor final : public WeekEditor {
    Q_OBJECT

public:
    explicit ScoresEditor(PoolContext& context, QWidget* parent = nullptr);

private:
    void showWeek(int week) override;
    void takeWeek(int week, bool store) override;
    Status saveWorkingCopy() override;

    GameTable m_working{};
    GameRows m_rows;
};

}  // namespace tailgate
