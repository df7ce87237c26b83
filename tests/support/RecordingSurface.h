/*
 * Provides a fake printer for tests: code that prints through a PrintSurface writes into it. It
 * records each non-empty text with its page, position and font, and each line with its pen width.
 * The position advances by fixed metrics taken from the current font size. newPage adds one to the
 * page count and returns to the top left. Setting failAfter makes the surface report a failure
 * once that exact text is printed.
 */
#pragma once

#include "model/text/print_surface.h"

#include <string>
#include <vector>

namespace tailgate::test {

// A printer page that records what is printed where, with simple metrics:
// a character is size x 10 twips wide, a line size x 20 twips high; the
// printable area is 11520 x 15120 twips (a letter page inside half-inch
// margins).
class RecordingSurface final : public PrintSurface {
public:
    struct Item {
        int page;
        double x;
        double y;
        PrintFont font;
        std::string text;
    };

    struct Line {
        int page;
        double x1;
        double y1;
        double x2;
        double y2;
        double penWidth;  // twips
    };

    std::vector<Item> items;
    std::vector<Line> lines;
    int pages = 1;
    bool ended = false;
    std::string failAfter;  // fail when this text is printed

    void setFont(const PrintFont& font) override { m_font = font; }
    [[nodiscard]] double textWidth(std::string_view text) const override
    {
        // Width counts bytes, not characters, so a multibyte character is wider here than on
        // paper. At size 10, "Ann" is 3 x 10 x 10 = 300 twips.
        return static_cast<double>(text.size()) * m_font.size * 10;
    }
    [[nodiscard]] double textHeight() const override { return m_font.size * 20; }
    [[nodiscard]] double currentX() const override { return m_x; }
    [[nodiscard]] double currentY() const override { return m_y; }
    void setCurrentX(double x) override { m_x = x; }
    void setCurrentY(double y) override { m_y = y; }
    void print(std::string_view text) override
    {
        printInline(text);
        // Ends the line: back to the left edge and down one line height, which is 200 twips at
        // size 10.
        m_x = 0;
        m_y += textHeight();
    }
    void printInline(std::string_view text) override
    {
        if (!text.empty())
            items.push_back({pages, m_x, m_y, m_font, std::string(text)});
        // Once set, the failure stays set, and later text is still recorded.
        if (!failAfter.empty() && text == failAfter)
            m_failed = true;
        m_x += textWidth(text);
    }
    void setPenWidth(double twips) override { m_penWidth = twips; }
    void drawLine(double x1, double y1, double x2, double y2) override
    {
        lines.push_back({pages, x1, y1, x2, y2, m_penWidth});
    }
    void setLandscape(bool /*landscape*/) override { }
    [[nodiscard]] double pageWidth() const override { return 11520; }
    [[nodiscard]] double pageHeight() const override { return 15120; }
    void newPage() override
    {
        ++pages;
        m_x = m_y = 0;
    }
    void endDocument() override { ended = true; }
    [[nodiscard]] bool failed() const override { return m_failed; }
    [[nodiscard]] std::string errorDescription() const override { return m_failed ? "Out of paper" : ""; }

private:
    PrintFont m_font;
    double m_x = 0;
    double m_y = 0;
    double m_penWidth = 15;
    bool m_failed = false;
};

}  // namespace tailgate::test
