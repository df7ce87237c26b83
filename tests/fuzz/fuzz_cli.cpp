// The command-line companion on a fuzzed pool folder: every command ends
// with status 0 or 1, never a crash; standard error holds whole lines of the
// companion's (the damage report, then on failure the error).
#include "cli/cli_commands.h"
#include "fuzz_input.h"

#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace tailgate;
    // The fuzz bytes are split into the pool's files and written as one folder, so every command
    // below reads the same data.
    const PoolFolder folder = fuzz::WritePool(fuzz::SplitPoolInput(data, size));
    const std::string dir = folder.path().string();
    // Every line here is a well-formed command line, so the usage status 2 cannot come from the
    // arguments; only success or a failure of the work itself is allowed.
    const std::vector<std::vector<std::string>> commands = {
        {"--data-dir", dir, "info"},
        {"--data-dir", dir, "check"},
        {"--data-dir", dir, "export", "standings", "--view", "season", "--show-all"},
        {"--data-dir", dir, "export", "standings", "--sort", "Confidence", "--start", "2"},
        {"--data-dir", dir, "export", "poolstats"},
        {"--data-dir", dir, "export", "results"},
        {"--data-dir", dir, "export", "matrix", "--confidence"},
        {"--data-dir", dir, "export", "allpicks", "--players", "Entire", "--order", "Standings"},
        {"--data-dir", dir, "export", "picksheet", "--kind", "topten"},
        {"--data-dir", dir, "export", "picksheet", "--kind", "tearoff", "--group", "HomeAway"},
        {"--data-dir", dir, "export", "marquee"},
        {"--data-dir", dir, "export", "poolroom", "--hot-start", "1"},
        {"--data-dir", dir, "export", "sportsbox"},
        {"--data-dir", dir, "export", "playerstats", "--member", "1", "--sort", "WinPct"},
    };
    for (const auto& args : commands) {
        std::ostringstream out;
        std::ostringstream err;
        const int status = RunCli(args, {}, out, err);
        if (status != 0 && status != 1)
            std::abort();
        // Status 1 must come with at least one line on standard error that says why.
        if (status == 1 && err.str().empty())
            std::abort();
        std::istringstream lines(err.str());
        for (std::string line; std::getline(lines, line);) {
            // Each line must carry the companion's prefix, and the last must end in a line break:
            // std::getline sets eof only when the text ends without one, so "tailgate-cli: x"
            // aborts while "tailgate-cli: x\n" passes.
            if (!line.starts_with("tailgate-cli: ") || lines.eof())
                std::abort();
        }
    }
    return 0;
}
