#pragma once

#include "model/files/pool_folder.h"

#include <iosfwd>
#include <string>
#include <vector>

namespace tailgate {

// Runs the command-line companion on `args` (the program name excluded),
// writing results to `out` and one-line errors to `err`. Returns the exit
// status: 0 on success, 1 on a failure of the work, 2 when the command line
// is wrong.
int RunCli(std::vector<std::string> args, const FolderEnvironment& environment, std::ostream& out, std::ostream& err);

}  // namespace tailgate
