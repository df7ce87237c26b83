#include "gui/platform/Fonts.h"
#include "gui/platform/QtPrintSurface.h"
#include "model/text/pdf_surface.h"
#include "support/test_files.h"

#include <QPageLayout>
#include <QPrinter>
#include <QTest>

#include <cmath>

namespace tailgate {

// The command-line companion's PDF surface measures and pages as the
// desktop program's PDF printouts do, so a layout's columns land in the
// same places in both.
class TestPrintSurfaces : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { ui::InstallFontSubstitutions(); }

    // The desktop's PDF printouts take Qt's default paper, which need not be
    // Letter; on Letter paper their printable area, worked out as the
    // desktop's surface does, is the PDF surface's.
    void pdfSurfaceHasTheDesktopPdfPrintableArea()
    {
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setPageSize(QPageSize(QPageSize::Letter));
        printer.setPageMargins(QMarginsF(18, 18, 18, 18), QPageLayout::Point);
        PdfSurface pdf;
        for (const bool landscape : {false, true}) {
            printer.setPageOrientation(landscape ? QPageLayout::Landscape : QPageLayout::Portrait);
            pdf.setLandscape(landscape);
            const QRectF area = printer.pageLayout().paintRectPixels(printer.resolution());
            const double twipsPerPixel = 1440.0 / printer.resolution();
            QVERIFY(std::abs(pdf.pageWidth() - area.width() * twipsPerPixel) <= 1);
            QVERIFY(std::abs(pdf.pageHeight() - area.height() * twipsPerPixel) <= 1);
        }
    }

    void pdfSurfaceMeasuresTextAsTheDesktopPdf()
    {
        test::TempFolder temp;
        ui::QtPrintSurface qt("", temp / "desktop.pdf");
        if (!qt.writesPdf())
            QSKIP("a printer is installed; the PDF path is not used");
        PdfSurface pdf;
        const PrintFont fonts[] = {
            {"Arial", 10, 400, false, false},
            {"Arial", 12, 700, false, false},
            {"Courier New", 10, 400, false, false},
            {"Times New Roman", 12, 400, true, false},
        };
        // Kerned pairs too: the desktop kerns, and so does the PDF surface.
        const char* texts[] = {"Player Standings:   Week 3", "Zoé (cap) 100.0%", "WWW iii ...",
                               "Tiebreaker: Total Points", "AWAY  Yo To"};
        for (const PrintFont& font : fonts) {
            pdf.setFont(font);
            qt.setFont(font);
            const QString what = QString::fromStdString(font.name) + QStringLiteral(" %1").arg(font.size);
            QVERIFY2(
                std::abs(pdf.textHeight() / qt.textHeight() - 1) < 0.01,
                qPrintable(what
                           + QStringLiteral(": height %1, the desktop %2").arg(pdf.textHeight()).arg(qt.textHeight())));
            for (const char* text : texts) {
                QVERIFY2(std::abs(pdf.textWidth(text) / qt.textWidth(text) - 1) < 0.01,
                         qPrintable(what
                                    + QStringLiteral(" \"%1\": width %2, the desktop %3")
                                          .arg(QString::fromUtf8(text))
                                          .arg(pdf.textWidth(text))
                                          .arg(qt.textWidth(text))));
            }
        }
    }
};

}  // namespace tailgate

QTEST_MAIN(tailgate::TestPrintSurfaces)
#include "test_print_surfaces.moc"
