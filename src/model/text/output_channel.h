#pragma once

namespace tailgate {

struct HandOver;

inline constexpr int MaxCopies = 200;

// How many copies a printout makes: one per member when "One Per Player" is
// checked, else the number chosen.
int CopyCount(bool onePerPlayer, int chosenCopies, int numPlayers);

// The output the output dialog left for the report window: the first of
// text file, clipboard and printer that is set. All three choices are
// cleared, so a choice left from an earlier report never runs again.
enum class OutputKind { None, TextFile, Clipboard, Printer };
OutputKind TakeNextOutput(HandOver& handOver);

}  // namespace tailgate
