/*
 * Placement helpers over PrintSurface. Each measures the text in the current font, moves the
 * current x so the text starts, ends or centres at the given x, and then prints it.
 */
#include "model/text/print_surface.h"

#include "model/text/number_format.h"

#include <cmath>

namespace tailgate {

void PrintCentered(PrintSurface& surface, double x, std::string_view text)
{
    surface.setCurrentX(x - surface.textWidth(text) / 2);
    surface.print(text);
}

void PrintAt(PrintSurface& surface, double x, std::string_view text)
{
    surface.setCurrentX(x);
    surface.printInline(text);
}

void PrintEndingAt(PrintSurface& surface, double x, std::string_view text)
{
    PrintAt(surface, x - surface.textWidth(text), text);
}

void PrintCenteredInline(PrintSurface& surface, double x, std::string_view text)
{
    PrintAt(surface, x - surface.textWidth(text) / 2, text);
}

namespace {

template <typename Number> void PrintAligned(PrintSurface& surface, double x, Number value)
{
    // Only the whole digits of the magnitude are measured, so their end, where the point follows,
    // lands on x: for 123.4, "123" is measured.
    const auto whole = static_cast<long long>(std::trunc(std::fabs(value)));
    surface.setCurrentX(x - surface.textWidth(std::to_string(whole)));
    surface.printInline(FormatNumber(value, "#0.0"));
}

}  // namespace

void PrintDecimalAligned(PrintSurface& surface, double x, float value)
{
    PrintAligned(surface, x, value);
}

void PrintDecimalAligned(PrintSurface& surface, double x, double value)
{
    PrintAligned(surface, x, value);
}

}  // namespace tailgate
