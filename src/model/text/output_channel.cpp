/*
 * Decides how many copies to make, and which single output a hand-over asks for, taking the file
 * first, then the clipboard, then the printer.
 */
#include "model/text/output_channel.h"

#include "model/season/season_data.h"

#include <algorithm>

namespace tailgate {

int CopyCount(bool onePerPlayer, int chosenCopies, int numPlayers)
{
    return onePerPlayer ? numPlayers : std::max(0, chosenCopies);
}

OutputKind TakeNextOutput(HandOver& handOver)
{
    OutputKind next = OutputKind::None;
    if (handOver.OutputToFile)
        next = OutputKind::TextFile;
    else if (handOver.OutputToClipboard)
        next = OutputKind::Clipboard;
    else if (handOver.OutputToPrinter)
        next = OutputKind::Printer;
    // All three flags are cleared, so only one output is taken.
    handOver.OutputToFile = handOver.OutputToClipboard = handOver.OutputToPrinter = false;
    return next;
}

}  // namespace tailgate
