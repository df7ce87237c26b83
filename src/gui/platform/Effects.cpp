/*
 * Painting helpers that give a sense of depth: a layered soft shadow behind a picture, stepped
 * translucent copies under lettering, and a two-colour linear fill. The two helpers that change
 * the pen, brush or font save and restore the painter, so callers keep their own settings.
 */
#include "gui/platform/Effects.h"

#include <QFont>
#include <QLinearGradient>
#include <QPainter>
#include <QString>

namespace tailgate::ui {

void DrawDropShadow(QPainter& painter, const QRect& picture, const QColor& colour, int depth)
{
    painter.save();
    painter.setPen(Qt::NoPen);
    // Layers that fade outwards give the shadow a soft edge.
    for (int layer = depth; layer >= 1; --layer) {
        QColor shade = colour;
        // Outer layers are fainter and drawn first. With depth 4, layer 4 gets alpha 18 and layer
        // 1 gets 18 + 42 / 4 = 28, and the overlapping layers deepen the shade near the picture.
        shade.setAlpha(18 + 14 * (depth - layer) / std::max(1, depth));
        painter.setBrush(shade);
        painter.drawRoundedRect(picture.translated(layer, layer).adjusted(-1, -1, 1, 1), 4, 4);
    }
    painter.restore();
}

void Draw3DText(QPainter& painter, const QRect& labelRect, const QString& text, const QFont& font, int alignment,
                const QColor& colour, int depth, int style)
{
    painter.save();
    painter.setFont(font);
    QColor shade = colour;
    if (style == 2) {
        // A solid extrusion, darkest nearest the letters.
        for (int step = depth; step >= 1; --step) {
            // With depth 4, step 4 is drawn 3 pixels off at alpha 12 and step 1 is drawn 1 pixel
            // off at alpha 12 + 150 / 4 = 49. The later, nearer copies are drawn over the earlier
            // ones.
            shade.setAlpha(12 + 50 * (depth - step) / std::max(1, depth));
            painter.setPen(shade);
            painter.drawText(labelRect.translated(step / 2 + 1, step / 2 + 1), alignment, text);
        }
    } else if (style == 5) {
        for (int step = depth; step >= 1; --step) {
            shade.setAlpha(26);
            painter.setPen(shade);
            painter.drawText(labelRect.translated(step, step), alignment, text);
            // A second copy one pixel further right widens each step of the soft shadow.
            painter.drawText(labelRect.translated(step + 1, step), alignment, text);
        }
    } else {
        shade.setAlpha(110);
        painter.setPen(shade);
        painter.drawText(labelRect.translated(depth, depth), alignment, text);
    }
    painter.restore();
}

void PaintGradient(QPainter& painter, const QRect& area, const QColor& first, const QColor& second, int style)
{
    QLinearGradient gradient;
    if (style == 3) {
        gradient = QLinearGradient(area.topLeft(), area.bottomLeft());
    } else if (style == -1) {
        gradient = QLinearGradient(area.topLeft(), area.bottomRight());
    } else {
        gradient = QLinearGradient(area.topLeft(), area.topRight());
    }
    gradient.setColorAt(0, first);
    gradient.setColorAt(1, second);
    painter.fillRect(area, gradient);
}

}  // namespace tailgate::ui
