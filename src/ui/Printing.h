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

// Puts text on the clipboard, replacing what was there.
void PutOnClipboard(const QString& text);

}  // namespace ui
}  // namespace tailgate
