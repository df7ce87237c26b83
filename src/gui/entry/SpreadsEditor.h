#pragma once

#include "gui/entry/GameRows.h"
#include "gui/entry/WeekEditor.h"

namespace tailgate {

// Point spreads of each week's games, typed beside the underdog or the
// favourite as the pool options say.
class SpreadsEditor final : public WeekEditor {
    Q_OBJECT

public:
    explicit SpreadsEditor(PoolContext& context, QWidget* parent = nullptr);

private:
    struct Spreads {
        float away = 0;
        float home = 0;
    };

    void showWeek(int week) override;
    void takeWeek(int week, bool store) override;
    Status saveWorkingCopy() override;
    void onTextEdited(QLineEdit* box);

    std::array<std::array<Spreads, GamesPerWeek>, NumWeeks> m_working{};
    GameRows m_rows;
};

}  // namespace tailgate
