/*
 * Maps the display's colour count to the appearance dialog's sentence, and converts between the
 * dialog's option numbers and the stored main-window look names.
 */
#include "model/season/appearance.h"

#include <cstdint>

namespace tailgate {

std::string DisplayDepthText(double colorCount)
{
    if (colorCount == 256)
        return "Your display is set to 8 bit or 256 colors.";
    if (colorCount == 65536)
        return "Your display is set to 16 bit or 65,536 colors.";
    if (colorCount == 16777216)
        return "Your display is set to 24 bit or 16,777,216 colors.";
    // Any count that matches none of the three exact values above, such as 16 or 4294967296, falls
    // through to this sentence.
    return "Your display is set to 32 bit color.";
}

std::string BackgroundStyleForOption(int option)
{
    switch (option) {
    case 0:
        return "Shadowed";
    case 1:
        return "Recessed";
    default:
        return "None";
    }
}

int OptionForBackgroundStyle(const std::string& style)
{
    if (style == "Shadowed")
        return 0;
    if (style == "Recessed")
        return 1;
    return 2;
}

}  // namespace tailgate
