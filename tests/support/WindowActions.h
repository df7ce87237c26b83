#pragma once

#include <QAbstractButton>
#include <QTest>

namespace tailgate::test {

// Clicks a button as a person would. Option buttons and check boxes react
// only to clicks on their mark or caption, so they are clicked on the mark.
inline void Click(QAbstractButton* button)
{
    if (button == nullptr)
        qFatal("no such button");
    const bool hasMark = button->inherits("QRadioButton") || button->inherits("QCheckBox");
    const QPoint at = hasMark ? QPoint(8, button->height() / 2) : button->rect().center();
    QTest::mouseClick(button, Qt::LeftButton, Qt::NoModifier, at);
}

}  // namespace tailgate::test
