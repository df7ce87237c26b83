/*
 * Draws the named SVG resource, scaled to fill the whole pixmap, onto a transparent pixmap of the
 * requested size with antialiased edges.
 */
#include "gui/platform/Artwork.h"

#include <QPainter>
#include <QSvgRenderer>

namespace tailgate::ui {

QPixmap Artwork(const QString& name, const QSize& size)
{
    QSvgRenderer renderer(QStringLiteral(":/art/%1.svg").arg(name));
    QPixmap pixmap(size);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    renderer.render(&painter);
    return pixmap;
}

}  // namespace tailgate::ui
