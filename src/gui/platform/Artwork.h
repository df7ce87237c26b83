#pragma once

#include <QPixmap>
#include <QString>

namespace tailgate::ui {

// One of the program's pictures (":/art/<name>.svg") drawn at the given size.
QPixmap Artwork(const QString& name, const QSize& size);

}  // namespace tailgate::ui
