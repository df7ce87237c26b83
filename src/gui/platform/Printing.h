#pragma once

#include <QString>

#include <functional>
#include <string>

class QWidget;

namespace tailgate {

struct PoolContext;
class PrintSurface;

namespace ui {

// Runs a printout on the printer chosen in Printer Setup; without a printer
// it becomes "<stem>.pdf" in the pool folder and the user is told so. A
// printer error is shown with its description under `errorTitle`. Returns
// true when the printout went through.
bool RunPrintout(PoolContext& context, QWidget* parent, const std::string& stem, const QString& errorTitle,
                 const std::function<void(PrintSurface&)>& layout);

class QtPrintSurface;
// The same for a printout that also draws with Qt itself (a chart).
bool RunQtPrintout(PoolContext& context, QWidget* parent, const std::string& stem, const QString& errorTitle,
                   const std::function<void(QtPrintSurface&)>& layout);

// Puts text on the clipboard, replacing what was there.
void PutOnClipboard(const QString& text);

// A report as it leaves a results window: its text file, its clipboard text
// and its printout, each with the message that confirms it (none for the
// clipboard when its message is empty).
struct ReportOutput {
    std::string fileName;
    std::string fileText;
    QString fileTitle;
    QString fileMessage;
    QString clipboardText;
    QString clipboardTitle;
    QString clipboardMessage;
    std::string printStem;  // of the PDF when no printer is installed
    std::function<void(PrintSurface&, int copies)> print;
    QString printErrorTitle = QStringLiteral("Unable To Print, Please Check Your Printer");
};

// Shows the output dialog, then sends the report to the channel chosen
// there: a failed text file says so, a printer error shows its description.
void SendReport(PoolContext& context, QWidget* parent, const ReportOutput& report);

}  // namespace ui
}  // namespace tailgate
