/*
 * Text helpers for the fixed-width reports and messages. Padding and trimming are counted in UTF-8
 * characters rather than bytes, and numbers are parsed and formatted without regard to the locale.
 * Error messages get short excerpts, and lists get a case-insensitive order.
 */
#include "model/text/plain_text.h"

#include "model/text/text_codec.h"

#include <algorithm>
#include <charconv>

namespace tailgate {

std::string PadRight(std::string_view text, std::size_t width)
{
    // Width is compared in characters, so "é" is two bytes but pads as one.
    const std::size_t length = Utf8Length(text);
    return length >= width ? std::string(text) : std::string(text) + std::string(width - length, ' ');
}

std::string PadLeft(std::string_view text, std::size_t width)
{
    const std::size_t length = Utf8Length(text);
    return length >= width ? std::string(text) : std::string(width - length, ' ') + std::string(text);
}

std::string PadLeft(long long number, std::size_t width)
{
    return PadLeft(std::to_string(number), width);
}

std::size_t WholeDigits(std::string_view number)
{
    // Counts everything before the point, including a minus sign: "-12.5" gives 3, and "123" gives
    // 3.
    const auto point = number.find('.');
    return point == std::string_view::npos ? number.size() : point;
}

std::string PlainNumber(float value)
{
    char buffer[32];
    // Without a format, to_chars gives the shortest text that reads back as the same float, so
    // 0.1f prints "0.1".
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

std::string TrimAndCut(std::string_view text, std::size_t maxChars)
{
    // Only spaces are trimmed; tabs and other blanks stay.
    const auto first = text.find_first_not_of(' ');
    if (first == std::string_view::npos)
        return {};
    const auto last = text.find_last_not_of(' ');
    const std::string trimmed(text.substr(first, last - first + 1));
    // No text has more characters than bytes.
    if (trimmed.size() <= maxChars || Utf8Length(trimmed) <= maxChars)
        return trimmed;
    return FitToWidth(trimmed, maxChars);
}

std::string Trimmed(std::string_view text)
{
    // npos as the limit means no text is ever cut.
    return TrimAndCut(text, std::string::npos);
}

std::string CollapsedBlanks(std::string_view text)
{
    std::string collapsed;
    for (const char c : Trimmed(text)) {
        // back() is read only for a blank. The trimmed text never starts with a blank, so
        // collapsed is never empty at that point.
        if (c != ' ' || collapsed.back() != ' ')
            collapsed += c;
    }
    return collapsed;
}

bool ParseWhole(std::string_view text, int& value)
{
    const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
    // A leading '+' or blank fails, a '-' is accepted, and a number outside int's range fails.
    return !text.empty() && result.ec == std::errc() && result.ptr == text.data() + text.size();
}

std::string Excerpt(std::string_view text)
{
    constexpr std::size_t kLongest = 60;
    // The limit is counted in characters, so the cut falls after 60 characters rather than 60
    // bytes.
    if (Utf8Length(text) <= kLongest)
        return std::string(text);
    return std::string(Utf8Slice(text, 0, kLongest)).append("...");
}

std::string QuotedExcerpt(std::string_view text)
{
    return std::string(1, '"').append(Excerpt(text)).append(1, '"');
}

bool ListOrderLess(std::string_view a, std::string_view b)
{
    // Only ASCII letters are folded, so "apple" sorts before "Banana". Bytes of 128 and above
    // compare by their unsigned value, so an accented capital is not matched with its lowercase
    // form.
    return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        const auto lower
            = [](char c) { return static_cast<unsigned char>((c >= 'A' && c <= 'Z') ? c - 'A' + 'a' : c); };
        return lower(x) < lower(y);
    });
}

}  // namespace tailgate
