/*
 * Tests the text helpers that convert names between UTF-8 and Windows-1252, fit them to a width in
 * characters, and escape them for terminals, quoted excerpts and HTML pages. Each test passes
 * literal inputs to one helper and compares the exact bytes it returns. A change to a replacement
 * character or to the escape format therefore fails here.
 */
#include "model/text/plain_text.h"
#include "model/text/text_codec.h"

#include <gtest/gtest.h>

namespace tailgate {
namespace {

// One name in both encodings, so each case checks both directions.
struct CodecCase {
    const char* utf8;
    const char* cp1252;
};

TEST(TextCodec, ConvertsBetweenUtf8AndWindows1252)
{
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
    // Each character the code page cannot hold becomes exactly one '?', even a four-byte one, so
    // the character count is kept.
    EXPECT_EQ(Utf8ToCp1252("Zo\u00eb \u65e5\u672c \U0001F3C8"), "Zo\xeb ?? ?");
    // Malformed UTF-8: a stray continuation byte, a cut-off sequence, an
    // overlong encoding.
    EXPECT_EQ(Utf8ToCp1252("a\x80z"), "a?z");
    // A sequence cut off at the end gives one '?' per leftover byte, while the overlong pair below
    // gives a single one.
    EXPECT_EQ(Utf8ToCp1252("a\xe2\x82"), "a??");
    EXPECT_EQ(Utf8ToCp1252("\xc0\xaf"), "?");
}

TEST(TextCodec, EveryByteSurvivesARoundTrip)
{
    std::string all;
    for (int byte = 0; byte < 256; ++byte)
        all += static_cast<char>(byte);
    // Decoding must turn each of the 256 bytes into exactly one character that encodes back to
    // that byte.
    EXPECT_EQ(Utf8ToCp1252(Cp1252ToUtf8(all)), all);
    EXPECT_EQ(Utf8Length(Cp1252ToUtf8(all)), 256u);
}

TEST(TextCodec, FitsTextToAWidthInCharacters)
{
    EXPECT_EQ(FitToWidth("Moe", 6), "Moe   ");
    // Width counts characters, not bytes, so the two-byte ö counts once and 12 characters end
    // after "Borgst".
    EXPECT_EQ(FitToWidth("Bj\u00f6rn Borgstr\u00f6m Jr", 12), "Bj\u00f6rn Borgst");
    EXPECT_EQ(FitToWidth("", 2), "  ");
}

TEST(TextCodec, EscapesControlCharactersAndMalformedUtf8ForDisplay)
{
    const struct {
        std::string_view text;
        std::string shown;
    } cases[] = {
        {"Zo\u00eb \u65e5 \U0001F3C8 a\\b", "Zo\u00eb \u65e5 \U0001F3C8 a\\b"},
        {"\x1b[2J\x1b]0;owned\x07", "\\x1b[2J\\x1b]0;owned\\x07"},
        {std::string_view("a\0b\r\nc\x7f", 7), "a\\x00b\\x0d\\x0ac\\x7f"},
        {"\xc2\x9b"
         "31m",
         "\\xc2\\x9b31m"},                                        // the one-character CSI
        {"a\x80z\xff", "a\\x80z\\xff"},                           // stray bytes
        {"\xc0\xaf \xed\xa0\x80", "\\xc0\\xaf \\xed\\xa0\\x80"},  // overlong, surrogate
        {"\xe2\x82", "\\xe2\\x82"},                               // cut short
    };
    // Control bytes and each byte of a malformed sequence become a backslash, x and two lowercase
    // hex digits. Valid printable text, including backslashes, is left as it is.
    for (const auto& c : cases)
        EXPECT_EQ(EscapeForDisplay(c.text), c.shown) << c.shown;
}

}  // namespace
}  // namespace tailgate

TEST(QuotedExcerpt, QuotesShortTextsWholeAndCutsLongOnesAtSixtyCharacters)
{
    EXPECT_EQ(tailgate::QuotedExcerpt("KC"), "\"KC\"");
    const std::string sixty(60, 'x');
    EXPECT_EQ(tailgate::QuotedExcerpt(sixty), std::string("\"").append(sixty).append("\""));
    EXPECT_EQ(tailgate::QuotedExcerpt(sixty + "y"), std::string("\"").append(sixty).append("...\""));
    // Cut between characters, never inside one.
    std::string accents;
    for (int i = 0; i < 70; ++i)
        accents += "\xc3\xa9";
    // 70 two-byte characters make 140 bytes, and the cut after 60 characters falls at byte 120.
    EXPECT_EQ(tailgate::QuotedExcerpt(accents), std::string("\"").append(accents, 0, 120).append("...\""));
}

TEST(TextCodec, HtmlEscapingShowsControlCharactersAsEscapes)
{
    using tailgate::HtmlEscaped;
    EXPECT_EQ(HtmlEscaped("<b>\"Al\" & 'Bo'</b>"), "&lt;b&gt;&quot;Al&quot; &amp; &#39;Bo&#39;&lt;/b&gt;");
    // ESC and a byte of no character would make the page invalid; a line
    // break and a tab are only white space there.
    EXPECT_EQ(HtmlEscaped("Ann\x1b[31m <x\xff>"), "Ann\\x1b[31m &lt;x\\xff&gt;");
    EXPECT_EQ(HtmlEscaped("one\ntwo\tthree"), "one\ntwo\tthree");
    EXPECT_EQ(HtmlEscaped("Ren\xc3\xa9"), "Ren\xc3\xa9");
}
