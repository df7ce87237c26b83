/*
 * Carries out the PrintSurface drawing calls on a QPrinter and QPainter. Everything is measured in
 * twips (1440 per inch) and converted to device pixels only when drawing or measuring. When no
 * printer is installed, the same calls write a PDF file. The painter is begun by the first drawing
 * call, and newPage only marks a page as pending, so there are no blank pages or empty files. The
 * first error is kept in m_error; from then on drawing calls draw nothing, and the caller reads
 * the error through failed and errorDescription.
 */
#include "gui/platform/QtPrintSurface.h"

#include "gui/platform/text.h"

#include <QFile>
#include <QFontMetricsF>
#include <QPageLayout>
#include <QPrinterInfo>

namespace tailgate::ui {

QtPrintSurface::QtPrintSurface(const std::string& printerName, const std::filesystem::path& pdfFile)
    : m_printer(QPrinter::HighResolution)
{
    // If any printer is installed, the chosen or default printer is used and the PDF path is
    // ignored.
    m_pdf = QPrinterInfo::availablePrinters().isEmpty();
    if (m_pdf) {
        m_printer.setOutputFormat(QPrinter::PdfFormat);
        m_printer.setOutputFileName(PathToQString(pdfFile));
        // A printer cannot print to the paper's edge; the PDF keeps the
        // printable area of a typical one, so layouts land as on paper.
        m_printer.setPageMargins(QMarginsF(18, 18, 18, 18), QPageLayout::Point);
    } else if (!printerName.empty()) {
        m_printer.setPrinterName(ToQString(printerName));
    }
    // The painter is not active yet, so this only stores the default font; readyToDraw hands it to
    // the painter when the job begins.
    setFont(PrintFont{});
}

QtPrintSurface::~QtPrintSurface()
{
    // A printout whose layout did not call endDocument is still ended here, before the printer is
    // destroyed.
    if (m_painter.isActive())
        m_painter.end();
}

double QtPrintSurface::scale() const
{
    // At 600 dpi, one inch (1440 twips) becomes 600 pixels, a scale of about 0.417.
    return m_printer.resolution() / 1440.0;
}

void QtPrintSurface::setFont(const PrintFont& font)
{
    m_font = QFont(ToQString(font.name));
    m_font.setPointSizeF(font.size);
    // QFont weights run from 100 to 900, so a weight of 1000 is drawn as 900.
    m_font.setWeight(static_cast<QFont::Weight>(std::clamp(font.weight, 100, 900)));
    m_font.setItalic(font.italic);
    m_font.setUnderline(font.underline);
    if (m_painter.isActive())
        m_painter.setFont(m_font);
}

double QtPrintSurface::textWidth(std::string_view text) const
{
    // Measured against the printer device so that widths match what is printed, then divided by
    // scale to convert back to twips.
    return QFontMetricsF(m_font, &m_printer).horizontalAdvance(ToQString(text)) / scale();
}

double QtPrintSurface::textHeight() const
{
    return QFontMetricsF(m_font, &m_printer).height() / scale();
}

std::string QtPrintSurface::PdfFailure() const
{
    // The printer does not say why; opening the file ourselves does.
    QFile file(m_printer.outputFileName());
    const bool existed = file.exists();
    QString reason = QStringLiteral("unknown error");
    // Append opens the file without truncating it. If the open succeeds, the reason stays "unknown
    // error", and a file that this check created is removed again.
    if (!file.open(QIODevice::Append))
        reason = file.errorString();
    else if (!existed)
        file.remove();
    return "The PDF file \"" + ToStdString(m_printer.outputFileName())
        + "\" could not be written: " + ToStdString(reason) + ".";
}

bool QtPrintSurface::readyToDraw()
{
    if (failed())
        return false;
    if (!m_started) {
        if (!m_painter.begin(&m_printer)) {
            // For PDF output, the message gives the reason the file could not be opened.
            m_error = m_pdf ? PdfFailure() : "The printer could not be started.";
            return false;
        }
        m_started = true;
        m_painter.setFont(m_font);
    } else if (m_pagePending) {
        if (!m_printer.newPage()) {
            m_error = "The printer could not start a new page.";
            return false;
        }
    }
    m_pagePending = false;
    return true;
}

void QtPrintSurface::printInline(std::string_view text)
{
    if (!text.empty() && readyToDraw()) {
        m_painter.setFont(m_font);
        const QFontMetricsF metrics(m_font, &m_printer);
        // m_y is the top of the line, but drawText takes the baseline, so the font's ascent is
        // added.
        m_painter.drawText(QPointF(m_x * scale(), m_y * scale() + metrics.ascent()), ToQString(text));
    }
    // The position advances even when nothing is drawn (empty text or a failed job), so later
    // positions stay the same.
    m_x += textWidth(text);
}

void QtPrintSurface::print(std::string_view text)
{
    printInline(text);
    m_x = 0;
    // The next line starts at the left edge, one text height lower.
    m_y += textHeight();
}

void QtPrintSurface::drawLine(double x1, double y1, double x2, double y2)
{
    if (!readyToDraw())
        return;
    QPen pen(Qt::black);
    // The pen width is kept in twips; the default of 15 twips is 1/96 inch.
    pen.setWidthF(m_penWidth * scale());
    m_painter.setPen(pen);
    m_painter.drawLine(QPointF(x1 * scale(), y1 * scale()), QPointF(x2 * scale(), y2 * scale()));
}

void QtPrintSurface::drawPicture(double x, double y, double width, double height,
                                 const std::function<void(QPainter&, const QRectF&)>& paint)
{
    if (!readyToDraw())
        return;
    // save and restore keep any pen, font or transform that the callback sets from affecting later
    // drawing.
    m_painter.save();
    paint(m_painter, QRectF(x * scale(), y * scale(), width * scale(), height * scale()));
    m_painter.restore();
}

void QtPrintSurface::setLandscape(bool landscape)
{
    m_printer.setPageOrientation(landscape ? QPageLayout::Landscape : QPageLayout::Portrait);
}

double QtPrintSurface::pageWidth() const
{
    // The printable area in device pixels, converted back to twips. For example, a page 8.5 inches
    // wide with the PDF's quarter-inch margins gives 8 inches, or 11520 twips.
    return m_printer.pageLayout().paintRectPixels(m_printer.resolution()).width() / scale();
}

double QtPrintSurface::pageHeight() const
{
    return m_printer.pageLayout().paintRectPixels(m_printer.resolution()).height() / scale();
}

void QtPrintSurface::newPage()
{
    // The page is only started when something is drawn on it.
    if (m_started)
        m_pagePending = true;
    // Text starts again at the top left of the next page. Before anything is drawn, m_pagePending
    // stays false, so a newPage ahead of all drawing adds no blank page.
    m_x = 0;
    m_y = 0;
}

void QtPrintSurface::endDocument()
{
    // Ends the job if it began. A failure to finish is recorded only when there is no earlier
    // error, so the first cause is the one reported.
    if (m_painter.isActive() && !m_painter.end() && m_error.empty())
        m_error = "The printout could not be finished.";
}

}  // namespace tailgate::ui
