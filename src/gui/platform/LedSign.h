#pragma once

#include <QColor>
#include <QImage>
#include <QTimer>
#include <QWidget>

namespace tailgate::ui {

// A dot-matrix message sign: the message is drawn in lit LEDs on a dark
// board and either scrolls through from right to left or stands still for
// a pause. `finished` is emitted when the message has gone through once.
class LedSign final : public QWidget {
    Q_OBJECT

public:
    static constexpr int Scroll = 3;  // effect: scroll from right to left
    static constexpr int Plain = 0;   // effect: stand still, then finish
    static constexpr int Rows = 11;   // LED rows of the board

    explicit LedSign(QWidget* parent = nullptr);

    void setBackgroundColour(const QColor& colour);
    void setLedColour(const QColor& colour);
    void setMessage(const QString& message);
    void setEffect(int effect);
    // Milliseconds per column when scrolling; the pause when plain.
    void setSpeed(int milliseconds);
    void setGridVisible(bool visible);

    void start();
    void stop();
    [[nodiscard]] bool isRunning() const { return m_timer.isActive(); }
    [[nodiscard]] bool isGridVisible() const { return m_grid; }
    [[nodiscard]] int effect() const { return m_effect; }
    // One tick of the sign's timer, as the timer would run it: tests step
    // the sign without waiting.
    void step() { advance(); }

    // Lit dots of a text: one pixel per LED, Rows high, black where lit.
    static QImage RenderDots(const QString& text);

    [[nodiscard]] QSize sizeHint() const override;

Q_SIGNALS:
    void finished();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void advance();
    [[nodiscard]] int columns() const;
    [[nodiscard]] int pitch() const;

    QColor m_background{12, 12, 12};
    QColor m_led{255, 60, 30};
    QImage m_dots;
    int m_effect = Scroll;
    int m_speed = 30;
    bool m_grid = true;
    int m_offset = 0;  // board column where the message's first column is
    QTimer m_timer;
};

}  // namespace tailgate::ui
