/*
 * Paints a dialog's background as a gradient between stored colours, or paints the default QDialog
 * background when the gradient is disabled.
 */
#include "gui/platform/GradientDialog.h"

#include "gui/platform/Effects.h"
#include "gui/platform/WindowHelpers.h"

#include <QPainter>

namespace tailgate::ui {

void GradientDialog::setGradient(const QColor& first, const QColor& second, int style)
{
    m_first = first;
    m_second = second;
    m_style = style;
    // The display check runs only here, so the dialog paints normally until setGradient is called.
    m_enabled = ColorCount() > 256;
    update();
}

void GradientDialog::paintEvent(QPaintEvent* event)
{
    if (!m_enabled) {
        QDialog::paintEvent(event);
        return;
    }
    QPainter painter(this);
    PaintGradient(painter, rect(), m_first, m_second, m_style);
}

}  // namespace tailgate::ui
