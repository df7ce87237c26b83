#pragma once

#include "model/season/pool_options.h"

#include <QDialog>

class QAbstractButton;
class QButtonGroup;
class QCheckBox;

namespace tailgate {

struct PoolContext;

// The pool options: spreads, ranking, confidence points and tiebreakers.
class OptionsWindow final : public QDialog {
    Q_OBJECT

public:
    explicit OptionsWindow(PoolContext& context, QWidget* parent = nullptr);

public Q_SLOTS:
    // Closing by Cancel, Escape or the close box asks about changes.
    void reject() override;

private:
    void buildControls();
    void showControls();
    void onOK();
    // Saves when something changed; false when the dialog must stay open.
    bool save();

    PoolContext& m_context;
    OptionsControls m_controls;
    OptionsControls m_opening;

    QCheckBox* m_useSpreadsCheck = nullptr;
    QCheckBox* m_secondTiebreakCheck = nullptr;
    QButtonGroup* m_spreadEntry = nullptr;  // OpUnd 0, OpFav 1
    QButtonGroup* m_gameOfWeekPointsOptions = nullptr;
    QButtonGroup* m_poolSortOptions = nullptr;
    QButtonGroup* m_confidenceRangeOptions = nullptr;
    QButtonGroup* m_tiebreakMethodOptions = nullptr;
};

}  // namespace tailgate
