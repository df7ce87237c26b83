#pragma once

#include <QColor>
#include <QDialog>

namespace tailgate::ui {

// A dialog whose background is graded between two colours on displays of
// more than 256 colours (plain elsewhere).
class GradientDialog : public QDialog {
public:
    explicit GradientDialog(QWidget* parent = nullptr) : QDialog(parent) { }

    void setGradient(const QColor& first, const QColor& second, int style);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QColor m_first;
    QColor m_second;
    int m_style = 0;
    bool m_enabled = false;
};

}  // namespace tailgate::ui
