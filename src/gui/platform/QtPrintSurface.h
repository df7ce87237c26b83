#pragma once

#include "model/text/print_surface.h"

#include <QFont>
#include <QPainter>
#include <QPrinter>

#include <filesystem>
#include <functional>
#include <memory>

namespace tailgate::ui {

// The printer chosen in Printer Setup (or the default one); on a computer
// without printers, a PDF file. Positions are twips of the printable area.
class QtPrintSurface final : public PrintSurface {
public:
    // `printerName` empty: the default printer. `pdfFile`: where the
    // printout goes when no printer is installed.
    QtPrintSurface(const std::string& printerName, const std::filesystem::path& pdfFile);
    ~QtPrintSurface() override;

    // True when this printout goes into the PDF file.
    [[nodiscard]] bool writesPdf() const { return m_pdf; }
    // False until something was drawn: only then is a page (or a PDF file)
    // produced.
    [[nodiscard]] bool drewAnything() const { return m_started; }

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
    void setLandscape(bool landscape) override;
    // Lets `paint` draw with Qt into a rectangle of the page (twips); it is
    // given the rectangle in the painter's coordinates.
    void drawPicture(double x, double y, double width, double height,
                     const std::function<void(QPainter&, const QRectF&)>& paint);
    [[nodiscard]] double pageWidth() const override;
    [[nodiscard]] double pageHeight() const override;
    void newPage() override;
    void endDocument() override;
    [[nodiscard]] bool failed() const override { return !m_error.empty(); }
    [[nodiscard]] std::string errorDescription() const override { return m_error; }

private:
    [[nodiscard]] std::string PdfFailure() const;
    // Begins the document or the pending page before the first drawing.
    bool readyToDraw();
    [[nodiscard]] double scale() const;  // device pixels per twip

    QPrinter m_printer;
    QPainter m_painter;
    QFont m_font;
    bool m_pdf = false;
    bool m_started = false;
    bool m_pagePending = false;
    double m_x = 0;
    double m_y = 0;
    double m_penWidth = 15;
    std::string m_error;
};

}  // namespace tailgate::ui
