#pragma once

#include <QString>

#include <functional>
#include <initializer_list>

class QApplication;
class QLineEdit;
class QWidget;

namespace tailgate::ui {

// Lets only the given characters (and Backspace and the keys that move or
// delete without typing) reach a text box; other typed characters are
// dropped, with a beep when `beep` is set. Pasted or dropped text holding
// any other character is refused whole, so what the box shows is always
// what typing could have produced. Where the set holds the decimal point, a
// decimal comma (or the locale's decimal sign), typed or pasted, is taken
// as the point.
void AcceptOnly(QLineEdit& box, const QString& characters, bool beep = false);

// Runs `action` when one of `keys` is pressed while `widget` has the focus;
// the key goes no further (Enter in a list must not press a button).
void OnKeys(QWidget& widget, std::initializer_list<int> keys, std::function<void()> action);

// F1 in any window presses that window's own Help button (named
// "cmdHelp"), so each window opens its help topic. A window that gives F1
// a shortcut of its own keeps it: shortcuts come before key presses.
void PressHelpOnF1(QApplication& app);

inline const QString Digits = QStringLiteral("0123456789");

}  // namespace tailgate::ui
