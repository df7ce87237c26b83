/*
 * Renders text to a one-bit image of lit dots and paints it as a grid of round LEDs, moving the
 * image one board column per timer tick when scrolling. m_offset ties the drawing to the timer: it
 * is the board column of the image's first column. setMessage and start set it, and advance lowers
 * it. A plain message gets a single-shot timer instead, whose one tick emits finished.
 */
#include "gui/platform/LedSign.h"

#include <QPainter>

namespace tailgate::ui {

LedSign::LedSign(QWidget* parent) : QWidget(parent)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
    connect(&m_timer, &QTimer::timeout, this, &LedSign::advance);
}

void LedSign::setBackgroundColour(const QColor& colour)
{
    m_background = colour;
    update();
}

void LedSign::setLedColour(const QColor& colour)
{
    m_led = colour;
    update();
}

void LedSign::setMessage(const QString& message)
{
    m_dots = RenderDots(message);
    // Scrolling starts just beyond the right edge. A plain message is centred, so 30 dots on 40
    // columns start at column 5, and a message wider than the board starts at column 0.
    m_offset = m_effect == Scroll ? columns() : std::max(0, (columns() - m_dots.width()) / 2);
    update();
}

void LedSign::setEffect(int effect)
{
    m_effect = effect;
}

void LedSign::setSpeed(int milliseconds)
{
    // Takes effect at the next start, the only place where the timer interval is set.
    m_speed = std::max(1, milliseconds);
}

void LedSign::setGridVisible(bool visible)
{
    m_grid = visible;
    update();
}

void LedSign::start()
{
    if (m_effect == Scroll) {
        m_offset = columns();
        m_timer.setSingleShot(false);
    } else {
        m_offset = std::max(0, (columns() - m_dots.width()) / 2);
        m_timer.setSingleShot(true);
    }
    m_timer.start(m_speed);
    update();
}

void LedSign::stop()
{
    m_timer.stop();
}

QImage LedSign::RenderDots(const QString& text)
{
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(Rows - 1);
    font.setBold(true);
    font.setStyleStrategy(QFont::NoAntialias);
    // The extra column and the minimum of 1 give even empty text a valid image.
    const int width = std::max(1, QFontMetrics(font).horizontalAdvance(text) + 1);

    QImage dots(width, Rows, QImage::Format_Mono);
    dots.fill(1);  // colour 1 is white: unlit
    QPainter painter(&dots);
    painter.setFont(font);
    painter.setPen(Qt::black);
    painter.drawText(QRect(0, 0, width, Rows), Qt::AlignLeft | Qt::AlignVCenter, text);
    return dots;
}

QSize LedSign::sizeHint() const
{
    return {360, Rows * 4 + 6};
}

int LedSign::pitch() const
{
    return std::max(2, (height() - 4) / Rows);
}

int LedSign::columns() const
{
    return std::max(1, (width() - 4) / pitch());
}

void LedSign::advance()
{
    if (m_effect != Scroll) {
        Q_EMIT finished();
        return;
    }
    --m_offset;
    // Stops once the message's last column has passed the left edge: 30 dots starting at column 40
    // take 71 ticks.
    if (m_offset + m_dots.width() < 0) {
        m_timer.stop();
        Q_EMIT finished();
    }
    update();
}

void LedSign::paintEvent(QPaintEvent* /*event*/)
{
    QPainter painter(this);
    painter.fillRect(rect(), m_background);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);

    const int step = pitch();
    const int rows = Rows;
    const int cols = columns();
    // With the 360 by 50 size hint, the pitch is 46 / 11 = 4, there are 356 / 4 = 89 columns, and
    // the board starts 2 pixels from the left.
    const int left = (width() - cols * step) / 2;
    const int top = (height() - rows * step) / 2;
    const QColor unlit = m_background.lighter(180);
    for (int col = 0; col < cols; ++col) {
        const int dotColumn = col - m_offset;
        for (int row = 0; row < rows; ++row) {
            const bool lit = !m_dots.isNull() && dotColumn >= 0 && dotColumn < m_dots.width()
                && m_dots.pixelIndex(dotColumn, row) == 0;
            if (!lit && !m_grid)
                continue;
            painter.setBrush(lit ? m_led : unlit);
            painter.drawEllipse(QRectF(left + col * step + 0.5, top + row * step + 0.5, step - 1.0, step - 1.0));
        }
    }
}

}  // namespace tailgate::ui
