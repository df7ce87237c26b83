#pragma once

#include "model/reports/pick_matrix.h"

#include <QDialog>

#include <memory>

class QCheckBox;
class QLabel;
class QListView;

namespace tailgate {

struct PoolContext;
class MatrixListModel;

// Every member's picks of a week side by side; a double-click on a name
// line opens that member in the picks editor.
class PickMatrixWindow final : public QDialog {
    Q_OBJECT

public:
    explicit PickMatrixWindow(PoolContext& context, QWidget* parent = nullptr);
    ~PickMatrixWindow() override;

    [[nodiscard]] int shownWeek() const { return m_week; }
    [[nodiscard]] const PickMatrix& matrix() const { return *m_matrix; }
    // What a double-click on list row `row` does.
    void openRow(int row);

private:
    void fill();
    void stepWeek(int step);
    void output();

    PoolContext& m_context;
    int m_week = 1;
    std::unique_ptr<PickMatrix> m_matrix;
    MatrixListModel* m_model = nullptr;
    QListView* m_matrixList = nullptr;
    QLabel* m_awayHeader = nullptr;
    QLabel* m_pointsHeader = nullptr;
    QLabel* m_homeHeader = nullptr;
    QLabel* m_weekLabel = nullptr;
    QLabel* m_activeCount = nullptr;
    QCheckBox* m_showAllCheck = nullptr;
    QCheckBox* m_confidenceCheck = nullptr;
};

}  // namespace tailgate
