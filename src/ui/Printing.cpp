/*
 * Draws a caller's printout on a surface aimed at the printer named in the pool's hand-over
 * settings, with "<stem>.pdf" in the pool folder as its file path. The pool's dialogs show the
 * busy state while the layout draws and then report either the surface's error or the PDF the
 * printout became. PutOnClipboard replaces the clipboard's text.
 */
#include "ui/Printing.h"

#include "core/pool_folder.h"
#include "core/season_data.h"
#include "ui/Dialogs.h"
#include "ui/PoolContext.h"
#include "ui/QtPrintSurface.h"
#include "ui/text.h"

#include <QClipboard>
#include <QGuiApplication>

namespace tailgate::ui {

bool RunPrintout(PoolContext& context, QWidget* parent, const std::string& stem, const QString& errorTitle,
                 const std::function<void(PrintSurface&)>& layout)
{
    const auto pdf = context.folder.path() / (stem + ".pdf");
    QtPrintSurface surface(context.handOver.PrinterName, pdf);
    context.dialogs.setBusy(true);
    layout(surface);
    context.dialogs.setBusy(false);
    // A failure is checked before the PDF notice, so a failed surface shows only its error and
    // returns false, even when it was writing a PDF.
    if (surface.failed()) {
        context.dialogs.message(parent, ToQString(surface.errorDescription()), errorTitle, MsgCode::Exclamation);
        return false;
    }
    if (surface.writesPdf()) {
        context.dialogs.message(parent,
                                QStringLiteral("No printer is installed, so the printout was saved as %1 in the "
                                               "pool folder.")
                                    .arg(PathToQString(pdf.filename())),
                                QStringLiteral("Printout Saved"), MsgCode::Information);
    }
    return true;
}

void PutOnClipboard(const QString& text)
{
    QClipboard* clipboard = QGuiApplication::clipboard();
    clipboard->clear();
    clipboard->setText(text);
}

}  // namespace tailgate::ui
