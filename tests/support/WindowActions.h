#pragma once

#include <QAbstractButton>
#include <QTest>

namespace tailgate::test {

// The window's control of that name; a missing control ends the test run.
template <typename T> T* Find(QWidget& window, const QString& name)
{
    auto* widget = window.findChild<T*>(name);
    if (widget == nullptr)
        qFatal("no control %s", qPrintable(name));
    return widget;
}

template <typename T> T* Find(QWidget& window, const char* name)
{
    return Find<T>(window, QString::fromLatin1(name));
}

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

#include <QApplication>
#include <QDialog>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTimer>

#include <functional>

namespace tailgate::test {

// Acts on the next modal dialog once it is up (for windows opened with
// exec()); gives up quietly after a while if none appears, or when `owner`
// (the window under test) is gone.
inline void OnNextModal(QObject* owner, std::function<void(QDialog&)> action, int attempts = 50)
{
    QTimer::singleShot(10, owner, [owner, action = std::move(action), attempts]() mutable {
        if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
            action(*dialog);
            return;
        }
        if (attempts > 0)
            OnNextModal(owner, std::move(action), attempts - 1);
    });
}

// Answers the output dialog when it comes up: channel 0 text file, 1
// printer, 2 clipboard; for the printer, the number of copies or "One Per
// Player".
inline void ChooseOutput(QWidget* owner, int channel, int copies = 0, bool onePerPlayer = false)
{
    OnNextModal(owner, [channel, copies, onePerPlayer](QDialog& dialog) {
        Click(Find<QRadioButton>(dialog, channel == 0 ? "OpOutput0" : channel == 1 ? "OpOutput1" : "OpOutput2"));
        Find<QScrollBar>(dialog, "hsbNumCopies")->setValue(copies);
        if (onePerPlayer)
            Click(Find<QAbstractButton>(dialog, "CkNum"));
        Click(Find<QPushButton>(dialog, "cmdOK"));
    });
}

}  // namespace tailgate::test
