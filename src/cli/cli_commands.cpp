#include "cli/cli_commands.h"

#include "cli/cli_handlers.h"
#include "model/entry/entry_rules.h"
#include "model/files/backup.h"
#include "model/files/pool_lock.h"
#include "model/files/season_load.h"
#include "model/sportsbox/sports_box_files.h"
#include "model/text/plain_text.h"
#include "model/text/text_codec.h"

#include <algorithm>
#include <ctime>
#include <optional>
#include <ostream>

namespace tailgate {

namespace cli {

std::string ErrorLine(std::string message)
{
    // Errors are one line, for scripts to read, and show what came from a
    // file or the command line escaped.
    std::replace(message.begin(), message.end(), '\n', ' ');
    return "tailgate-cli: " + EscapeForDisplay(message) + '\n';
}

}  // namespace cli

namespace {

using cli::CommandSpec;
using cli::ErrorLine;

// The status of a failure of the work, and of a fault of the command line.
constexpr int kFailed = 1;
constexpr int kWrongUse = 2;

// Copies the damaged files aside before a save can replace one, as the
// program does when it opens the pool, and says where the copies are.
Status SetAsideDamage(const std::vector<DamagedFile>& damaged, std::ostream& err)
{
    if (damaged.empty())
        return Status::Ok();
    std::vector<std::string> copies;
    if (auto status = SetAsideDamagedFiles(damaged, DamageStamp(std::time(nullptr)), copies); !status.ok())
        return Status::Failure("the damaged files could not be copied aside, so nothing was written: "
                               + status.message());
    err << ErrorLine(CopiedAsideText(copies));
    return Status::Ok();
}

int Fail(std::ostream& err, const std::string& message, int status = kFailed)
{
    err << ErrorLine(message);
    return status;
}

// The program's report on damaged files, a line at a time.
void ReportDamage(const std::vector<DamagedFile>& damaged, std::ostream& err)
{
    const std::string report = DamageReport(damaged);
    std::size_t at = 0;
    while (at < report.size()) {
        const std::size_t end = std::min(report.find('\n', at), report.size());
        if (end > at)
            err << ErrorLine(report.substr(at, end - at));
        at = end + 1;
    }
}

int Help(const std::string& topic, std::ostream& out, std::ostream& err)
{
    if (topic.empty()) {
        out << cli::FullUsage();
    } else if (const auto usage = cli::CommandUsage(topic)) {
        out << *usage;
    } else {
        return Fail(err, "there is no command " + QuotedExcerpt(topic) + "; \"tailgate-cli --help\" lists the commands",
                    kWrongUse);
    }
    return out.flush() ? 0 : Fail(err, "could not write to standard output");
}

int UnknownCommand(const std::vector<std::string>& args, std::ostream& err)
{
    if (args.empty())
        return Fail(err, "no command given; \"tailgate-cli --help\" lists the commands", kWrongUse);
    const std::string& first = args.front();
    if (cli::CommandUsage(first))
        return Fail(err,
                    "wrong use of " + QuotedExcerpt(first) + "; \"tailgate-cli help " + first + "\" shows its form",
                    kWrongUse);
    return Fail(err, "unknown command " + QuotedExcerpt(first) + "; \"tailgate-cli --help\" lists the commands",
                kWrongUse);
}

// Whether the command saves into the pool's own files.
bool WritesToPool(const CommandSpec& command, const cli::ParsedOptions& options)
{
    return command.savesToPool && !options.has("--dry-run");
}

// What a command that went through had changed, for an error that comes
// after it: a script must not take a failed report for a failed change.
std::string DoneNote(const CommandSpec& command, const cli::ParsedOptions& options)
{
    return command.savesToPool && !WritesToPool(command, options) ? "" : command.doneNote;
}

// A restore stopped part way left the pool's files mixed. A command that
// saves (or backs up) completes it first, as the program does when it
// starts, so that nothing it saves is replaced by the restore later; one
// that only reads says so on standard error (`pending`) and goes on.
Status SettlePendingRestore(const PoolFolder& folder, const std::string& command, bool writes, PoolLock& lock,
                            bool& pending, std::ostream& err)
{
    pending = false;
    if (command == "restore" || !RestorePending(folder))
        return Status::Ok();  // a restore completes the earlier one itself
    if (!writes && command != "backup") {
        pending = true;
        err << ErrorLine(PendingRestoreText(folder));
        return Status::Ok();
    }
    if (!lock.held()) {
        if (auto status = lock.acquire(folder); !status.ok())
            return status;
    }
    std::vector<std::string> finished;
    if (auto status = FinishInterruptedRestore(folder, finished); !status.ok())
        return Status::Failure(status.message() + " Nothing was done.");
    for (const std::string& file : finished)
        err << ErrorLine("Completed an interrupted restore of " + file + ".");
    return Status::Ok();
}

}  // namespace

int RunCli(std::vector<std::string> args, const FolderEnvironment& environment, std::ostream& out, std::ostream& err)
{
    std::optional<std::string> dataDir;
    if (auto status = TakeDataDirOption(args, dataDir); !status.ok())
        return Fail(err, status.message(), kWrongUse);
    if (args.size() == 1 && args.front() == "--version") {
        out << "tailgate-cli " TAILGATE_VERSION "\n";
        return out.flush() ? 0 : Fail(err, "could not write to standard output");
    }
    if (!args.empty()) {
        if (const auto topic = cli::HelpTopic(args))
            return Help(*topic, out, err);
    }
    const CommandSpec* command = args.empty() ? nullptr : cli::FindCommand(args);
    if (command == nullptr || !command->handler)
        return UnknownCommand(args, err);
    cli::ParsedOptions options;
    const auto wrongUse = cli::ParseOptions(*command, args, options);
    // A report that needs members says first that there are none.
    if (wrongUse && !command->needsMembers)
        return Fail(err, wrongUse->message, kWrongUse);

    std::filesystem::path path;
    if (auto status = ChoosePoolFolder(dataDir, environment, path); !status.ok())
        return Fail(err, status.message());
    // The companion only reads: a mistyped folder is an error, never a new pool.
    if (auto status = FindPoolFolder(path); !status.ok())
        return Fail(err, status.message());

    const PoolFolder folder(path);
    const bool writes = WritesToPool(*command, options);
    // A command that saves holds the pool from before it reads until it has
    // saved: another one in between would have its work saved over.
    PoolLock lock;
    if (writes) {
        if (auto status = lock.acquire(folder); !status.ok())
            return Fail(err, status.message());
        RemoveStaleTemporaries(folder);
    }
    bool restoreLeftPending = false;
    if (auto status = SettlePendingRestore(folder, command->name, writes, lock, restoreLeftPending, err); !status.ok())
        return Fail(err, status.message());
    Season season;
    std::vector<DamagedFile> damaged;
    const Status loaded = LoadSeason(season, folder, LoadMode::ReadOnly, &damaged);
    for (auto& file : InspectSportsBoxFiles(folder))
        damaged.push_back(std::move(file));
    // What could be read is used, as in the program, but never silently.
    ReportDamage(damaged, err);
    if (!loaded.ok())
        return Fail(err, loaded.message());
    if (command->needsMembers && season.NumPlayers() == 0) {
        if (const auto guard = InsufficientPlayersText(*command->needsMembers))
            return Fail(err, *guard);
    }
    if (wrongUse)
        return Fail(err, wrongUse->message, kWrongUse);
    if (command->name == "check") {
        // Two members with one ID: imports by ID and the published pages
        // cannot tell them apart.
        const std::vector<std::string> sharedIds = SharedMemberIds(season.Players);
        for (const std::string& line : sharedIds)
            err << ErrorLine(EscapeForDisplay(line));
        if (!damaged.empty() || restoreLeftPending || !sharedIds.empty())
            return 1;  // the report above says what is wrong
    }
    if (writes) {
        if (auto status = SetAsideDamage(damaged, err); !status.ok())
            return Fail(err, status.message());
    }
    if (auto status = command->handler({season, folder, options, out, err}); !status.ok())
        return Fail(err, status.message());
    // A full disk or a closed pipe shows only when the output is flushed.
    if (!out.flush())
        return Fail(err, "could not write to standard output" + DoneNote(*command, options));
    return 0;
}

}  // namespace tailgate
