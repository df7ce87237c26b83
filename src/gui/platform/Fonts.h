#pragma once

class QFont;

namespace tailgate::ui {

// Names of the fonts the windows ask for.
inline constexpr const char* ScriptFontFamily = "Tailgate Script";

// Maps the font names the windows use (Times New Roman, Arial, Courier New,
// Sans Serif, Fixedsys and the script font of the banner) to installed
// fonts with the same measurements, so layouts come out as designed.
void InstallFontSubstitutions();

// The fixed-pitch font of the lists whose columns must line up.
QFont FixedPitchFont();

}  // namespace tailgate::ui
