#pragma once

#include <QColor>
#include <QRect>

class QFont;
class QPainter;
class QString;

namespace tailgate::ui {

// A soft shadow of the given depth (pixels) to the lower right of a picture.
void DrawDropShadow(QPainter& painter, const QRect& picture, const QColor& colour, int depth);

// Raised lettering: copies of the text stepped down and to the right under
// where the label draws it. Style 2 is a solid extrusion, style 5 a soft
// offset shadow; other styles draw a plain offset copy.
void Draw3DText(QPainter& painter, const QRect& labelRect, const QString& text, const QFont& font, int alignment,
                const QColor& colour, int depth, int style);

// Fills a rectangle with colours graded from `first` to `second`. Style 3
// grades from top to bottom; -1 from the top-left to the bottom-right
// corner; any other style from left to right.
void PaintGradient(QPainter& painter, const QRect& area, const QColor& first, const QColor& second, int style);

}  // namespace tailgate::ui
