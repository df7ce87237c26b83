#pragma once

#include <string>
#include <string_view>

namespace tailgate {

struct PrintFont {
    std::string name = "Arial";
    double size = 10;  // points
    int weight = 400;  // 400 normal, 700 bold
    bool italic = false;
    bool underline = false;
};

// A printer page as the printed layouts see it: positions in twips (1/1440
// inch) from the top left of the printable area, a current position that
// printing moves, fonts, text measurement, lines, pages. The program prints
// through the printer or into a PDF file; tests record what is drawn.
class PrintSurface {
public:
    virtual ~PrintSurface() = default;

    virtual void setFont(const PrintFont& font) = 0;
    [[nodiscard]] virtual double textWidth(std::string_view text) const = 0;
    // Height of a line of the current font.
    [[nodiscard]] virtual double textHeight() const = 0;

    [[nodiscard]] virtual double currentX() const = 0;
    [[nodiscard]] virtual double currentY() const = 0;
    virtual void setCurrentX(double x) = 0;
    virtual void setCurrentY(double y) = 0;

    // Prints at the current position, then goes to the start of the next
    // line. An empty text prints an empty line.
    virtual void print(std::string_view text) = 0;
    // Prints at the current position and stays on the line after the text.
    virtual void printInline(std::string_view text) = 0;

    virtual void setPenWidth(double twips) = 0;
    virtual void drawLine(double x1, double y1, double x2, double y2) = 0;
    virtual void setLandscape(bool landscape) = 0;

    [[nodiscard]] virtual double pageWidth() const = 0;
    [[nodiscard]] virtual double pageHeight() const = 0;

    // Starts a new page (a page nothing was drawn on is never produced).
    virtual void newPage() = 0;
    // Ends the document and sends it off.
    virtual void endDocument() = 0;

    // A printer error stops a printout: the layouts stop drawing and the
    // window shows the description.
    [[nodiscard]] virtual bool failed() const = 0;
    [[nodiscard]] virtual std::string errorDescription() const = 0;
};

// The printed layouts give their pen widths in dots of a 600-dpi printer;
// the surface takes twips.
constexpr double PrinterDots(double dots)
{
    return dots * 1440.0 / 600.0;
}

// Prints `text` centred on the vertical line at x.
void PrintCentered(PrintSurface& surface, double x, std::string_view text);

// The same three placements staying on the line: starting at x, ending at
// x, centred on x.
void PrintAt(PrintSurface& surface, double x, std::string_view text);
void PrintEndingAt(PrintSurface& surface, double x, std::string_view text);
void PrintCenteredInline(PrintSurface& surface, double x, std::string_view text);

// Prints `value` formatted "#0.0" with its decimal point on x, rounded at
// the value's own precision (a single 50.05 prints "50.1").
void PrintDecimalAligned(PrintSurface& surface, double x, float value);
void PrintDecimalAligned(PrintSurface& surface, double x, double value);

}  // namespace tailgate
