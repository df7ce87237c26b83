#pragma once

#include <QDialog>

class QCheckBox;
class QLabel;

namespace tailgate {

struct PoolContext;

// Prints the empty selection sheet of a week, with or without the digits.
class SportsBoxPrintWindow final : public QDialog {
    Q_OBJECT

public:
    explicit SportsBoxPrintWindow(PoolContext& context, QWidget* parent = nullptr);

private:
    void stepWeek(int step);
    void print();

    PoolContext& m_context;
    QLabel* m_weekLabel = nullptr;
    QCheckBox* m_digitsCheck = nullptr;
};

}  // namespace tailgate
