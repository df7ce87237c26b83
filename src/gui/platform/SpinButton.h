#pragma once

#include <QPointer>
#include <QVariant>
#include <QWidget>

namespace tailgate::ui {

// A pair of arrow buttons, up over down, that report clicks: it holds no
// number of its own. With the focus, the Up and Down keys act as the arrows.
// Its accessible name is "Week" unless set otherwise. A screen reader meets
// it as a spin box whose value is the number its label shows.
class SpinButton final : public QWidget {
    Q_OBJECT

public:
    explicit SpinButton(QWidget* parent = nullptr);

    // The label (or read-only box) showing the number this button steps.
    void setValueLabel(QWidget* label);
    // That number, or nothing when no label shows one.
    [[nodiscard]] QVariant shownValue() const;

Q_SIGNALS:
    void spinUp();
    void spinDown();
    // Either arrow as one step: +1 up, -1 down.
    void stepped(int step);

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    // Tells screen readers the number the label shows after a step.
    void announceValue();

    QPointer<QWidget> m_valueLabel;
};

}  // namespace tailgate::ui
