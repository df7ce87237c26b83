/*
 * Checks the Windows-1252 codec both ways: known pairs convert, characters the code page lacks and
 * malformed UTF-8 become question marks, all 256 bytes round-trip, and widths count characters,
 * not bytes.
 */
#include "core/text_codec.h"

#include <gtest/gtest.h>

namespace tailgate {
namespace {

struct CodecCase {
    const char* utf8;
    const char* cp1252;
};

TEST(TextCodec, ConvertsBetweenUtf8AndWindows1252)
{
    // Each pair must map both ways; the third row uses bytes 0x80 to 0x9F, where Windows-1252
    // differs from Latin-1.
    const CodecCase cases[] = {
        {"Moe", "Moe"},
        {"Jos\u00e9 Mu\u00f1oz", "Jos\xe9 Mu\xf1oz"},
        {"\u20ac 5 \u2013 \u201cok\u201d \u0178", "\x80 5 \x96 \x93ok\x94 \x9f"},
        {"Texas A&M", "Texas A&M"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Utf8ToCp1252(c.utf8), c.cp1252) << c.utf8;
        EXPECT_EQ(Cp1252ToUtf8(c.cp1252), c.utf8) << c.utf8;
    }
}

TEST(TextCodec, ReplacesWhatTheCodePageCannotHoldWithOneQuestionMark)
{
    EXPECT_EQ(Utf8ToCp1252("Zo\u00eb \u65e5\u672c \U0001F3C8"), "Zo\xeb ?? ?");
    // Malformed UTF-8: a stray continuation byte, a cut-off sequence, an
    // overlong encoding.
    EXPECT_EQ(Utf8ToCp1252("a\x80z"), "a?z");
    EXPECT_EQ(Utf8ToCp1252("a\xe2\x82"), "a??");
    EXPECT_EQ(Utf8ToCp1252("\xc0\xaf"), "?");
}

TEST(TextCodec, EveryByteSurvivesARoundTrip)
{
    std::string all;
    for (int byte = 0; byte < 256; ++byte)
        all += static_cast<char>(byte);
    EXPECT_EQ(Utf8ToCp1252(Cp1252ToUtf8(all)), all);
    // Each byte, even one the code page leaves unassigned, must become exactly one character.
    EXPECT_EQ(Utf8Length(Cp1252ToUtf8(all)), 256u);
}

TEST(TextCodec, FitsTextToAWidthInCharacters)
{
    EXPECT_EQ(FitToWidth("Moe", 6), "Moe   ");
    // The width counts characters: the result is 12 characters in 13 bytes, since ö takes two
    // bytes in UTF-8.
    EXPECT_EQ(FitToWidth("Bj\u00f6rn Borgstr\u00f6m Jr", 12), "Bj\u00f6rn Borgst");
    EXPECT_EQ(FitToWidth("", 2), "  ");
}

}  // namespace
}  // namespace tailgate
