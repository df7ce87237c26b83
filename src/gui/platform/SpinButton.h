#pragma once

#include <QWidget>

namespace tailgate::ui {

// A pair of arrow buttons, up over down, that report clicks: it holds no
// number of its own. With the focus, the Up and Down keys act as the arrows.
// Its accessible name is "Week" unless set otherwise.
class SpinButton final : public QWidget {
    Q_OBJECT

public:
    explicit SpinButton(QWidget* parent = nullptr);

Q_SIGNALS:
    void spinUp();
    void spinDown();
    // Either arrow as one step: +1 up, -1 down.
    void stepped(int step);

protected:
    void keyPressEvent(QKeyEvent* event) override;
};

}  // namespace tailgate::ui
