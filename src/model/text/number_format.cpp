/*
 * Formats floats and doubles to a pattern by taking the value's shortest fixed decimal text from
 * std::to_chars and rounding that text digit by digit, so the result follows the decimal the value
 * shows. ParsePattern reads the minimum whole digits and the decimals, RoundDecimalText rounds and
 * pads, and Format adds the sign.
 */
#include "model/text/number_format.h"

#include "model/text/text_codec.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace tailgate {
namespace {

struct Pattern {
    std::size_t wholeDigits = 1;  // 0s before the point
    std::size_t decimals = 0;
};

Pattern ParsePattern(std::string_view pattern)
{
    Pattern parsed;
    const auto point = pattern.find('.');
    const std::string_view whole = pattern.substr(0, point);
    // Only 0s before the point count, so "##0.0" gives one whole digit and one decimal.
    parsed.wholeDigits = static_cast<std::size_t>(std::count(whole.begin(), whole.end(), '0'));
    if (point != std::string_view::npos)
        parsed.decimals = pattern.size() - point - 1;
    return parsed;
}

// Rounds a plain decimal text (digits with at most one point, no sign) to
// `decimals` places, half away from zero, and pads the whole part.
std::string RoundDecimalText(std::string text, const Pattern& pattern)
{
    auto point = text.find('.');
    if (point == std::string::npos) {
        point = text.size();
        text += '.';
    }
    std::string whole = text.substr(0, point);
    std::string fraction = text.substr(point + 1);
    // Only the first dropped digit decides: "075" to two places looks at the 5 and rounds up.
    const bool roundUp = fraction.size() > pattern.decimals && fraction[pattern.decimals] >= '5';
    fraction.resize(pattern.decimals, '0');
    std::string digits = whole + fraction;
    if (roundUp) {
        int i = static_cast<int>(digits.size()) - 1;
        // A carry turns trailing 9s into 0s and may add a digit: 9.96 to "#0.0" becomes "99", then
        // "00", then "100", read as 10.0.
        while (i >= 0 && digits[static_cast<std::size_t>(i)] == '9')
            digits[static_cast<std::size_t>(i--)] = '0';
        if (i < 0)
            digits.insert(digits.begin(), '1');
        else
            ++digits[static_cast<std::size_t>(i)];
    }
    whole = digits.substr(0, digits.size() - pattern.decimals);
    fraction = digits.substr(digits.size() - pattern.decimals);
    // Leading zeros beyond the pattern's minimum go.
    while (whole.size() > pattern.wholeDigits && whole.front() == '0')
        whole.erase(whole.begin());
    if (whole.size() < pattern.wholeDigits)
        whole.insert(0, pattern.wholeDigits - whole.size(), '0');
    return pattern.decimals == 0 ? whole : whole + "." + fraction;
}

template <typename Number> std::string Format(Number value, std::string_view patternText)
{
    const Pattern pattern = ParsePattern(patternText);
    // NaN and infinities give "0" whatever the pattern.
    if (!std::isfinite(value))
        return "0";
    const bool negative = value < 0;
    char buffer[512];
    const auto result
        = std::to_chars(buffer, buffer + sizeof buffer, negative ? -value : value, std::chars_format::fixed);
    std::string text = RoundDecimalText(std::string(buffer, result.ptr), pattern);
    const bool allZero = text.find_first_not_of("0.") == std::string::npos;
    // A value that rounds to zero, such as -0.04 to "#0.0", shows "0.0" without a minus.
    return negative && !allZero ? "-" + text : text;
}

}  // namespace

std::string FormatNumber(float value, std::string_view pattern)
{
    return Format(value, pattern);
}

std::string FormatNumber(double value, std::string_view pattern)
{
    return Format(value, pattern);
}

std::string CenterIn66(std::string_view text)
{
    const auto length = static_cast<long>(Utf8Length(text));
    // Integer division truncates toward zero: a 21-character heading gets 22 blanks, and one
    // longer than 66 gets none.
    const long pad = (66 - length) / 2;
    return std::string(static_cast<std::size_t>(std::max(0L, pad)), ' ') + std::string(text);
}

}  // namespace tailgate
