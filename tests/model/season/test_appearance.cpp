/*
 * Tests two appearance helpers: the sentence giving the display's color depth for a color count,
 * and the two-way mapping between background style names and option numbers 0 to 2.
 */
#include "model/season/appearance.h"

#include <gtest/gtest.h>

namespace tailgate {
namespace {

TEST(Appearance, DisplayDepthSentences)
{
    EXPECT_EQ(DisplayDepthText(256), "Your display is set to 8 bit or 256 colors.");
    EXPECT_EQ(DisplayDepthText(65536), "Your display is set to 16 bit or 65,536 colors.");
    EXPECT_EQ(DisplayDepthText(16777216), "Your display is set to 24 bit or 16,777,216 colors.");
    // Counts other than the three exact ones, whether small or past 24 bits, get the 32-bit
    // sentence.
    EXPECT_EQ(DisplayDepthText(16), "Your display is set to 32 bit color.");
    EXPECT_EQ(DisplayDepthText(4294967296.0), "Your display is set to 32 bit color.");
}

TEST(Appearance, StylesAndOptions)
{
    EXPECT_EQ(OptionForBackgroundStyle("Shadowed"), 0);
    EXPECT_EQ(OptionForBackgroundStyle("Recessed"), 1);
    EXPECT_EQ(OptionForBackgroundStyle("None"), 2);
    EXPECT_EQ(OptionForBackgroundStyle("shadowed"), 2);
    // Each option number maps to a style name that maps back to the same number.
    for (int option = 0; option < 3; ++option)
        EXPECT_EQ(OptionForBackgroundStyle(BackgroundStyleForOption(option)), option);
}

}  // namespace
}  // namespace tailgate
