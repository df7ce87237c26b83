/*
 * Sends reports and printouts from the windows to where the user chose. SendReport shows the
 * output dialog, reads the chosen channel from the hand-over values, and then writes the text
 * file, fills the clipboard or runs a printout. RunQtPrintout owns the print surface for one
 * printout: it marks the windows busy while the layout draws, then reports a printer error or
 * tells where a PDF was saved. RunPrintout routes layouts written for the general PrintSurface
 * through it.
 */
#include "gui/platform/Printing.h"

#include "gui/platform/Dialogs.h"
#include "gui/platform/OutputChooser.h"
#include "gui/platform/PoolContext.h"
#include "gui/platform/QtPrintSurface.h"
#include "gui/platform/text.h"
#include "model/files/pool_folder.h"
#include "model/files/text_export.h"
#include "model/season/season_data.h"
#include "model/text/output_channel.h"

#include <QClipboard>
#include <QGuiApplication>

namespace tailgate::ui {

bool RunPrintout(PoolContext& context, QWidget* parent, const std::string& stem, const QString& errorTitle,
                 const std::function<void(PrintSurface&)>& layout)
{
    // The lambda only forwards, so the layout sees the Qt surface through its PrintSurface base.
    // Capturing by reference works because the layout is called before RunPrintout returns.
    return RunQtPrintout(context, parent, stem, errorTitle, [&layout](QtPrintSurface& surface) { layout(surface); });
}

bool RunQtPrintout(PoolContext& context, QWidget* parent, const std::string& stem, const QString& errorTitle,
                   const std::function<void(QtPrintSurface&)>& layout)
{
    // For example, stem "standings" gives "standings.pdf" in the pool folder. The surface uses
    // this path only when no printer is installed.
    const auto pdf = context.folder.path() / (stem + ".pdf");
    QtPrintSurface surface(context.handOver.PrinterName, pdf);
    // Busy is set only around the layout. Errors are checked afterwards, so the messages appear
    // once the busy state is cleared.
    context.dialogs.setBusy(true);
    layout(surface);
    context.dialogs.setBusy(false);
    if (surface.failed()) {
        context.dialogs.message(parent, ToQString(surface.errorDescription()), errorTitle, MsgCode::Exclamation);
        return false;
    }
    // A PDF printout that drew nothing produces no file, so no message claims one was saved; such
    // a printout still returns true.
    if (surface.writesPdf() && surface.drewAnything()) {
        context.dialogs.message(parent,
                                QStringLiteral("No printer is installed, so the printout was saved as %1 in the "
                                               "pool folder.")
                                    .arg(PathToQString(pdf.filename())),
                                QStringLiteral("Printout Saved"), MsgCode::Information);
    }
    return true;
}

void SendReport(PoolContext& context, QWidget* parent, const ReportOutput& report)
{
    OutputChooser chooser(context, parent);
    chooser.exec();
    // The dialog's exec result is not used; the destination is read from the hand-over values.
    // None does nothing.
    switch (TakeNextOutput(context.handOver)) {
    case OutputKind::TextFile: {
        const Status status = WriteTextExport(context.folder.path(), report.fileName, report.fileText);
        if (!status.ok()) {
            // A failed write shows its status message as critical and returns before the
            // confirmation message.
            context.dialogs.message(parent, ToQString(status.message()), report.fileTitle, MsgCode::Critical);
            return;
        }
        context.dialogs.message(parent, report.fileMessage, report.fileTitle, MsgCode::Information);
        break;
    }
    case OutputKind::Clipboard:
        PutOnClipboard(report.clipboardText);
        if (!report.clipboardMessage.isEmpty())
            context.dialogs.message(parent, report.clipboardMessage, report.clipboardTitle, MsgCode::Information);
        break;
    case OutputKind::Printer: {
        const HandOver& handOver = context.handOver;
        // The copy count comes from the One Per Player flag, the copies number and the season's
        // player count at the moment of printing.
        const int copies = CopyCount(handOver.OnePerPlayer, handOver.Copies, context.season.NumPlayers());
        // The result is not needed here, because RunPrintout already shows any printer error
        // itself.
        RunPrintout(context, parent, report.printStem, report.printErrorTitle,
                    [&](PrintSurface& surface) { report.print(surface, copies); });
        break;
    }
    case OutputKind::None:
        break;
    }
}

void PutOnClipboard(const QString& text)
{
    QClipboard* clipboard = QGuiApplication::clipboard();
    clipboard->clear();
    clipboard->setText(text);
}

}  // namespace tailgate::ui
