#pragma once

#include <array>
#include <cstdint>
#include <span>

namespace tailgate {

// The twelve standard PDF fonts a PDF viewer has without embedding, in the
// order of the table tools/font_widths.py writes: family, then italic, then
// bold.
enum class BaseFont : std::uint8_t {
    Helvetica,
    HelveticaOblique,
    HelveticaBold,
    HelveticaBoldOblique,
    TimesRoman,
    TimesItalic,
    TimesBold,
    TimesBoldItalic,
    Courier,
    CourierOblique,
    CourierBold,
    CourierBoldOblique,
};

constexpr int BaseFontCount = 12;
constexpr int FirstWidthCode = 32;  // the Windows-1252 codes measured
constexpr int LastWidthCode = 255;

// Two Windows-1252 codes set closer together (adjust < 0) or further apart.
struct KernPair {
    std::uint8_t left;
    std::uint8_t right;
    std::int16_t adjust;  // thousandths of an em
};

// A font's metrics in thousandths of an em: ascent and descent as the
// desktop's font engine reports them (a line is their sum high), the
// underline's distance below the baseline and its thickness, and the
// advance width of every Windows-1252 code from 32 to 255, and its kerning
// pairs (sorted by left, then right code).
struct BaseFontMetrics {
    const char* pdfName;
    double ascent;
    double descent;
    double underlinePosition;
    double underlineThickness;
    std::array<std::int16_t, LastWidthCode - FirstWidthCode + 1> widths;
    std::span<const KernPair> kerning;
};

const BaseFontMetrics& MetricsOf(BaseFont font);

}  // namespace tailgate
