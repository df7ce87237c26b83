#pragma once

#include <string>

namespace tailgate {

// The sentence the appearance dialog shows for the display's colour count.
std::string DisplayDepthText(double colorCount);

// The look of the main window for each option of the appearance dialog
// (0 "Shadowed", 1 "Recessed", 2 "None"), and back; any other stored look
// selects "Hide Graphic".
std::string BackgroundStyleForOption(int option);
int OptionForBackgroundStyle(const std::string& style);

}  // namespace tailgate
