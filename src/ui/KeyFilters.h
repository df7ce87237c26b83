#pragma once

#include <QString>

class QLineEdit;

namespace tailgate::ui {

// Lets only the given characters (and Backspace and the keys that move or
// delete without typing) reach a text box; other typed characters are
// dropped, with a beep when `beep` is set. Pasted or dropped text holding
// any other character is refused whole, so what the box shows is always
// what typing could have produced. Where the set holds the decimal point, a
// decimal comma (or the locale's decimal sign), typed or pasted, is taken
// as the point.
void AcceptOnly(QLineEdit& box, const QString& characters, bool beep = false);

inline const QString Digits = QStringLiteral("0123456789");

}  // namespace tailgate::ui
