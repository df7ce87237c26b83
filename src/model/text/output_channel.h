#pragma once

#include "model/files/file_io.h"

#include <filesystem>
#include <string>
#include <string_view>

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

// Writes a text export (UTF-8, the report's own CR LF line ends) into the
// pool folder, replacing an older file of that name.
Status WriteTextExport(const std::filesystem::path& folder, std::string_view fileName, std::string_view text);

// "A text file named " + name + " was created."
std::string TextFileCreatedMessage(std::string_view fileName);

}  // namespace tailgate
