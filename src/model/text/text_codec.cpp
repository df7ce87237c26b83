/*
 * Converts between single-byte Windows-1252 text and UTF-8, and measures, slices, pads and escapes
 * UTF-8 text by character. NextChar is the decoder most functions step through: it returns a code
 * point or kInvalid and always moves pos forward, so every loop over a text ends. The 32-entry
 * table for bytes 0x80 to 0x9F is read both ways, by ByteToChar on the way into memory and by
 * CharToByte on the way out. IsUtf8 checks a whole text with its own stricter lead-byte ranges,
 * and HtmlEscaped builds on EscapeForDisplay through WithoutControls.
 */
#include "model/text/text_codec.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>

namespace tailgate {
namespace {

// Characters of bytes 0x80..0x9F; the undefined bytes keep their own number.
constexpr std::array<char32_t, 32> kHighControls = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

// Only bytes 0x80..0x9F need the table; every other byte is the code point of the same number, so
// 0x41 gives U+0041 and 0xE9 gives U+00E9.
char32_t ByteToChar(unsigned char byte)
{
    if (byte >= 0x80 && byte <= 0x9F)
        return kHighControls[byte - 0x80];
    return byte;
}

// Reverses ByteToChar: ASCII and U+00A0..U+00FF are their own byte, and anything else is searched
// for in the table, so a character found at index 5 gives byte 0x85. -1 means the code page has no
// byte for it.
int CharToByte(char32_t ch)
{
    if (ch < 0x80 || (ch >= 0xA0 && ch <= 0xFF))
        return static_cast<int>(ch);
    for (std::size_t i = 0; i < kHighControls.size(); ++i) {
        if (kHighControls[i] == ch)
            return static_cast<int>(0x80 + i);
    }
    return -1;
}

// Encodes one code point in one to four bytes, the lead byte's high bits telling the length.
// U+00E9 takes the second branch: 0xC0 | (0xE9 >> 6) is 0xC3 and 0x80 | (0xE9 & 0x3F) is 0xA9.
void AppendUtf8(std::string& out, char32_t ch)
{
    if (ch < 0x80) {
        out += static_cast<char>(ch);
    } else if (ch < 0x800) {
        out += static_cast<char>(0xC0 | (ch >> 6));
        out += static_cast<char>(0x80 | (ch & 0x3F));
    } else if (ch < 0x10000) {
        out += static_cast<char>(0xE0 | (ch >> 12));
        out += static_cast<char>(0x80 | ((ch >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (ch & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (ch >> 18));
        out += static_cast<char>(0x80 | ((ch >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((ch >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (ch & 0x3F));
    }
}

// Above any code point, so it cannot be mistaken for a character.
constexpr char32_t kInvalid = 0xFFFFFFFF;

// Decodes one character at text[pos] and advances pos past it. A malformed
// sequence yields kInvalid and advances by one byte.
char32_t NextChar(std::string_view text, std::size_t& pos)
{
    const auto lead = static_cast<unsigned char>(text[pos]);
    int extra = 0;
    char32_t ch = 0;
    char32_t minimum = 0;
    if (lead < 0x80) {
        ++pos;
        return lead;
    }
    if ((lead & 0xE0) == 0xC0) {
        extra = 1, ch = lead & 0x1F, minimum = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        extra = 2, ch = lead & 0x0F, minimum = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        extra = 3, ch = lead & 0x07, minimum = 0x10000;
    } else {
        ++pos;
        return kInvalid;
    }
    // The last continuation byte would lie at pos + extra, which must be inside the text; a
    // sequence cut off at the end is treated as one bad byte.
    if (pos + static_cast<std::size_t>(extra) >= text.size()) {
        ++pos;
        return kInvalid;
    }
    for (int i = 1; i <= extra; ++i) {
        const auto next = static_cast<unsigned char>(text[pos + static_cast<std::size_t>(i)]);
        if ((next & 0xC0) != 0x80) {
            ++pos;
            return kInvalid;
        }
        ch = (ch << 6) | (next & 0x3F);
    }
    // The bytes were well shaped, so the whole sequence is passed over even when its value is
    // refused: C0 80 decodes to 0, below its minimum of 0x80, and yields kInvalid after moving two
    // bytes.
    pos += static_cast<std::size_t>(extra) + 1;
    if (ch < minimum || ch > 0x10FFFF || (ch >= 0xD800 && ch <= 0xDFFF))
        return kInvalid;
    return ch;
}

}  // namespace

std::string Cp1252ToUtf8(std::string_view bytes)
{
    std::string out;
    // Enough for ASCII; each byte from 0x80 up grows to two or three bytes, and the string grows
    // past the reservation as needed.
    out.reserve(bytes.size());
    for (const char byte : bytes)
        AppendUtf8(out, ByteToChar(static_cast<unsigned char>(byte)));
    return out;
}

std::string Utf8ToCp1252(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (std::size_t pos = 0; pos < text.size();) {
        const char32_t ch = NextChar(text, pos);
        // Each kInvalid gives one '?', so a sequence cut off at the text's end, read one byte at a
        // time, gives a '?' for each of its bytes.
        const int byte = ch == kInvalid ? -1 : CharToByte(ch);
        out += byte < 0 ? '?' : static_cast<char>(byte);
    }
    return out;
}

std::string UnstorableCharacters(std::string_view text)
{
    std::string found;
    for (std::size_t pos = 0; pos < text.size();) {
        const std::size_t start = pos;
        const char32_t ch = NextChar(text, pos);
        // Storable characters are skipped; every malformed sequence is reported with the same
        // three bytes, so however many there are, they appear once.
        if (ch != kInvalid && CharToByte(ch) >= 0)
            continue;
        const std::string_view character
            = ch == kInvalid ? std::string_view("\xEF\xBF\xBD") : text.substr(start, pos - start);
        // The search over what was already found keeps each character once, in first-seen order.
        if (found.find(character) == std::string::npos)
            found += character;
    }
    return found;
}

std::string AsciiLower(std::string_view text)
{
    std::string lower(text);
    for (char& c : lower) {
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    }
    return lower;
}

bool SameIgnoringAsciiCase(std::string_view a, std::string_view b)
{
    // Most names compared are written alike.
    if (a.size() != b.size())
        return false;
    // Equal bytes settle most calls without folding; bytes outside A to Z, including every byte of
    // a multi-byte character, must match exactly.
    if (a == b)
        return true;
    const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
    return std::ranges::equal(a, b, [&](char x, char y) { return lower(x) == lower(y); });
}

std::size_t Utf8Length(std::string_view text)
{
    // Most texts are plain ASCII: a character a byte.
    if (std::all_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; }))
        return text.size();
    std::size_t count = 0;
    // Each call moves past one character, or past one byte of a malformed sequence, which
    // therefore counts as one character.
    for (std::size_t pos = 0; pos < text.size(); ++count)
        NextChar(text, pos);
    return count;
}

std::string_view Utf8Slice(std::string_view text, std::size_t first, std::size_t count)
{
    std::size_t begin = 0;
    // If the text has fewer than `first` characters, begin stops at its end and the slice is
    // empty.
    for (std::size_t skipped = 0; skipped < first && begin < text.size(); ++skipped)
        NextChar(text, begin);
    std::size_t end = begin;
    for (std::size_t taken = 0; taken < count && end < text.size(); ++taken)
        NextChar(text, end);
    return text.substr(begin, end - begin);
}

std::string FitToWidth(std::string_view text, std::size_t width)
{
    std::size_t pos = 0;
    std::size_t count = 0;
    // Stops on a character boundary, so "Ödön" at width 2 keeps the two bytes of "Ö" and the "d"
    // and pads nothing, while "ab" at width 4 gets two blanks.
    while (pos < text.size() && count < width) {
        NextChar(text, pos);
        ++count;
    }
    std::string out(text.substr(0, pos));
    out.append(width - count, ' ');
    return out;
}

std::string EscapeForDisplay(std::string_view text)
{
    static constexpr char kHex[] = "0123456789abcdef";
    std::string out;
    out.reserve(text.size());
    for (std::size_t pos = 0; pos < text.size();) {
        const std::size_t start = pos;
        const char32_t ch = NextChar(text, pos);
        // C1 controls are checked as decoded code points: U+0085 is the two bytes C2 85 in UTF-8
        // and is written as \xc2\x85, one escape per byte.
        const bool control = ch < 0x20 || (ch >= 0x7F && ch <= 0x9F);
        if (ch != kInvalid && !control) {
            out.append(text.substr(start, pos - start));
            continue;
        }
        // The bytes of the sequence are escaped, not a code point, so malformed input shows as it
        // is in the file.
        for (std::size_t at = start; at < pos; ++at) {
            const auto byte = static_cast<unsigned char>(text[at]);
            out.append("\\x").append(1, kHex[byte >> 4]).append(1, kHex[byte & 0xF]);
        }
    }
    return out;
}

bool IsUtf8(std::string_view bytes)
{
    for (std::size_t i = 0; i < bytes.size();) {
        // Plain ASCII, the bulk of most texts, is passed over eight bytes at a time.
        constexpr std::uint64_t kHighBits = 0x8080808080808080u;
        std::uint64_t eight = 0;
        // memcpy reads the eight bytes regardless of alignment; a word with no high bit set is all
        // ASCII. The last fewer than eight bytes go one at a time.
        if (i + sizeof eight <= bytes.size()) {
            std::memcpy(&eight, bytes.data() + i, sizeof eight);
            if ((eight & kHighBits) == 0) {
                i += sizeof eight;
                continue;
            }
        }
        const auto lead = static_cast<unsigned char>(bytes[i]);
        if (lead < 0x80) {
            ++i;
            continue;
        }
        // The lead byte tells the length and the first bits of the point.
        std::size_t length = 0;
        std::uint32_t point = 0;
        // 0xC0 and 0xC1 could only start overlong two-byte forms, and leads above 0xF4 only points
        // beyond U+10FFFF, so those leave length 0 and fail at once.
        if (lead >= 0xC2 && lead <= 0xDF) {
            length = 2;
            point = lead & 0x1Fu;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            length = 3;
            point = lead & 0x0Fu;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            length = 4;
            point = lead & 0x07u;
        }
        if (length == 0 || i + length > bytes.size())
            return false;
        for (std::size_t k = 1; k < length; ++k) {
            const auto next = static_cast<unsigned char>(bytes[i + k]);
            if ((next & 0xC0u) != 0x80u)
                return false;
            point = (point << 6) | (next & 0x3Fu);
        }
        // Three-byte forms must reach 0x800 and four-byte forms 0x10000; E0 80 80 decodes to 0 and
        // is refused as overlong.
        const std::uint32_t smallest = length == 3 ? 0x800u : length == 4 ? 0x10000u : 0x80u;
        if (point < smallest || point > 0x10FFFF || (point >= 0xD800 && point <= 0xDFFF))
            return false;
        i += length;
    }
    return true;
}

namespace {

// Control characters (ESC, NUL, C1) and bytes of no character as \xNN, as
// EscapeForDisplay shows them; line breaks and tabs stay.
std::string WithoutControls(std::string_view text)
{
    std::string shown;
    for (std::size_t at = 0;;) {
        // Splits at each line break or tab, escapes the run before it and copies the separator
        // itself; the loop ends when a run reaches the text's end, which an empty text does at
        // once.
        const std::size_t end = std::min(text.find_first_of("\n\t", at), text.size());
        shown += EscapeForDisplay(text.substr(at, end - at));
        if (end == text.size())
            return shown;
        shown += text[end];
        at = end + 1;
    }
}

}  // namespace

std::string HtmlEscaped(std::string_view text)
{
    // A control character has no place in a page, nor a byte that is no
    // character (it would make the page invalid).
    const std::string shown = WithoutControls(text);
    std::string escaped;
    // Escaping byte by byte after WithoutControls leaves UTF-8 characters whole, since & < > " '
    // never occur inside a multi-byte sequence, and the \xNN escapes contain none of them.
    for (const char c : shown) {
        switch (c) {
        case '&':
            escaped += "&amp;";
            break;
        case '<':
            escaped += "&lt;";
            break;
        case '>':
            escaped += "&gt;";
            break;
        case '"':
            escaped += "&quot;";
            break;
        case '\'':
            escaped += "&#39;";
            break;
        default:
            escaped += c;
        }
    }
    return escaped;
}

}  // namespace tailgate
