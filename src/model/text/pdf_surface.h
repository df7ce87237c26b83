#pragma once

#include "model/text/font_widths.h"
#include "model/text/print_surface.h"

#include <string>
#include <vector>

namespace tailgate {

// The standard PDF font that stands in for a font of the layouts, as the
// desktop program substitutes its fonts: "Courier New" and "Fixedsys" are
// Courier, "Times New Roman" is Times, anything else (Arial, Sans Serif) is
// Helvetica; bold from weight 600.
BaseFont BaseFontFor(const PrintFont& font);

// A PDF file in memory, on US Letter paper with the printable area of the
// desktop program's PDF printouts (18 pt in from every edge). Text is set in
// the standard PDF fonts, which every viewer has, with the widths and the
// kerning of the fonts the desktop sets it in, so columns land where they do
// on the desktop's printouts. Several layouts may be printed one after
// another: each starts on a new page and the file holds them all.
class PdfSurface final : public PrintSurface {
public:
    PdfSurface();

    void setFont(const PrintFont& font) override;
    [[nodiscard]] double textWidth(std::string_view text) const override;
    [[nodiscard]] double textHeight() const override;
    [[nodiscard]] double currentX() const override { return m_x; }
    [[nodiscard]] double currentY() const override { return m_y; }
    void setCurrentX(double x) override { m_x = x; }
    void setCurrentY(double y) override { m_y = y; }
    void print(std::string_view text) override;
    void printInline(std::string_view text) override;
    void setPenWidth(double twips) override { m_penWidth = twips; }
    void drawLine(double x1, double y1, double x2, double y2) override;
    // Takes effect on the next page begun.
    void setLandscape(bool landscape) override { m_landscape = landscape; }
    [[nodiscard]] double pageWidth() const override;
    [[nodiscard]] double pageHeight() const override;
    void newPage() override;
    // Ends the layout: whatever is printed next starts a new page.
    void endDocument() override;
    // Nothing fails before the file is written, which is the caller's part.
    [[nodiscard]] bool failed() const override { return false; }
    [[nodiscard]] std::string errorDescription() const override { return {}; }

    // The title and the producer the file names in its document
    // information.
    void setDocumentInfo(std::string title, std::string producer)
    {
        m_title = std::move(title);
        m_producer = std::move(producer);
    }

    // The whole PDF file as printed so far.
    [[nodiscard]] std::string document() const;
    [[nodiscard]] int pageCount() const { return static_cast<int>(m_pages.size()); }

private:
    struct Page {
        bool landscape = false;
        std::string content;  // the page's content stream
    };

    // The content stream to draw on, beginning the pending page first.
    std::string& canvas();
    [[nodiscard]] const BaseFontMetrics& metrics() const { return MetricsOf(m_baseFont); }
    // Twips of the printable area to points from the page's bottom left.
    [[nodiscard]] double pointsX(double x) const;
    [[nodiscard]] double pointsY(double y) const;
    void strokeLine(std::string& out, double x1, double y1, double x2, double y2, double widthPoints) const;

    std::vector<Page> m_pages;
    std::vector<BaseFont> m_usedFonts;  // in order of first use
    bool m_pagePending = true;          // the next drawing begins a page
    bool m_landscape = false;
    PrintFont m_font;
    BaseFont m_baseFont = BaseFont::Helvetica;
    double m_x = 0;
    double m_y = 0;
    double m_penWidth = 15;
    std::string m_title;
    std::string m_producer = "Tailgate";
};

}  // namespace tailgate
