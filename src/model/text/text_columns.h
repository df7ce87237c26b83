#pragma once

#include "model/text/text_codec.h"

#include <charconv>
#include <string>

namespace tailgate {

// Fixed-width columns of the text reports, counted in characters. A text
// longer than its column runs on: it is padded to the width, never cut.
inline std::string PadRight(const std::string& text, std::size_t width)
{
    const std::size_t length = Utf8Length(text);
    return length >= width ? text : text + std::string(width - length, ' ');
}

inline std::string PadLeft(const std::string& text, std::size_t width)
{
    const std::size_t length = Utf8Length(text);
    return length >= width ? text : std::string(width - length, ' ') + text;
}

// The digits before the point of a formatted number.
inline std::size_t WholeDigits(const std::string& number)
{
    const auto point = number.find('.');
    return point == std::string::npos ? number.size() : point;
}

// A single in its shortest plain decimal form ("12", "12.5").
inline std::string PlainNumber(float value)
{
    char buffer[32];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

}  // namespace tailgate
