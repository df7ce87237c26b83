#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace tailgate {

// Fixed-width columns of the text reports, counted in characters. A text
// longer than its column runs on: it is padded to the width, never cut.
std::string PadRight(std::string_view text, std::size_t width);
std::string PadLeft(std::string_view text, std::size_t width);
std::string PadLeft(long long number, std::size_t width);

// The digits before the point of a formatted number.
std::size_t WholeDigits(std::string_view number);

// A single in its shortest plain decimal form ("12", "12.5").
std::string PlainNumber(float value);

// Blanks before and after dropped, then cut to the length.
std::string TrimAndCut(std::string_view text, std::size_t maxChars);
// Blanks before and after dropped.
std::string Trimmed(std::string_view text);
// The same as a view of the text, for a text looked at and let go.
inline std::string_view TrimmedView(std::string_view text)
{
    const auto first = text.find_first_not_of(' ');
    return first == std::string_view::npos ? std::string_view()
                                           : text.substr(first, text.find_last_not_of(' ') - first + 1);
}
// Trimmed, and each run of blanks inside made one: a report's title line
// ("Player Standings:   Week 5") as a caption.
std::string CollapsedBlanks(std::string_view text);

// A whole decimal number that is all of the text ("12", not "12a" or "").
bool ParseWhole(std::string_view text, int& value);

// A text from outside as an error message quotes it: in double quotes, cut
// to its first 60 characters with "..." after them, so a 10 MB field makes
// a line of a message, not 10 MB of it.
std::string QuotedExcerpt(std::string_view text);
// The same without the quotes.
std::string Excerpt(std::string_view text);

// Case-insensitive order of list lines, as a sorted list shows them.
bool ListOrderLess(std::string_view a, std::string_view b);

}  // namespace tailgate
