#pragma once

#include "cli/cli_commands.h"

#include <sstream>
#include <string>
#include <vector>

namespace tailgate::test {

// What one run of the companion gave back.
struct CliRun {
    int status;
    std::string out;
    std::string err;
};

// Runs the companion with in-memory streams.
inline CliRun RunTool(std::vector<std::string> args, FolderEnvironment environment = {})
{
    std::ostringstream out;
    std::ostringstream err;
    const int status = RunCli(std::move(args), environment, out, err);
    return {status, out.str(), err.str()};
}

// Runs the companion on `folder`.
inline CliRun RunOnFolder(const std::string& folder, std::vector<std::string> args)
{
    args.insert(args.begin(), {"--data-dir", folder});
    return RunTool(std::move(args));
}

}  // namespace tailgate::test
