#pragma once

// The companion's commands as one table: each entry's options drive the
// parsing of its command line, its help, its usage errors and the bash
// completion file, and its handler does the work.

#include "model/files/pool_folder.h"
#include "model/season/main_commands.h"
#include "model/season/season_data.h"

#include <functional>
#include <iosfwd>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace tailgate::cli {

enum class OptionKind {
    Flag,      // given alone: --dry-run
    Value,     // takes the next word, once: --week 3
    Repeated,  // takes the next word, as often as given: --map A=B
};

struct OptionSpec {
    std::string name;  // with its dashes: "--week"
    OptionKind kind = OptionKind::Value;
    std::string valueName;             // as the help shows the value: "W", "FILE"
    std::vector<std::string> allowed;  // the only values taken, when not empty
    // The error for a value it refuses, or "" when the value is fine.
    std::function<std::string(const std::string&)> check;
    // A missing value is put to `check` as "", for its own message.
    bool checkMissingValue = false;
    // The error when the option is not given; "" when it may be left out.
    std::string requiredText;
};

// What a command line gave: the options by name, their values in the order
// given, and the words that are no option.
struct ParsedOptions {
    std::map<std::string, std::vector<std::string>> given;
    std::vector<std::string> operands;

    bool has(const std::string& name) const { return given.contains(name); }
    std::optional<std::string> value(const std::string& name) const;
    std::vector<std::string> values(const std::string& name) const;
};

// What a handler works on: the pool as loaded, and the command line parsed.
struct CommandRun {
    Season& season;
    const PoolFolder& folder;
    const ParsedOptions& options;
    std::ostream& out;
    std::ostream& err;
};

using Handler = std::function<Status(const CommandRun&)>;

// How the words that are no option are taken.
enum class Operands {
    None,        // a stray word is an unknown option
    ExactlyOne,  // restore NAME
    FirstOnly,   // import games FILE [options]
    Any,         // import picks FILE...
};

struct CommandSpec {
    std::string name;                       // one or two words: "info", "export standings"
    std::vector<std::string> operandWords;  // as the help shows them: "FILE..."
    Operands operands = Operands::None;
    std::string missingOperandText;  // the error when an operand is needed and missing
    std::vector<OptionSpec> options;
    std::string summary;
    Handler handler;           // empty for help, which needs no pool
    bool savesToPool = false;  // unless --dry-run
    std::string doneNote;      // what an error after the work must add: it was done
    // The window whose report this is, when it needs members: without any,
    // that is said before anything about the command line.
    std::optional<PoolWindow> needsMembers = std::nullopt;
    // The operand is the name of one of the pool's backups (completion
    // offers them).
    bool operandIsBackup = false;
    // An option that takes the operands' place ("--inbox": the files to
    // read are the inbox's), so that one or the other is given.
    std::string insteadOfOperands = "";
};

const std::vector<CommandSpec>& CommandTable();

// The entry `args` begin with (its words taken), or nothing.
const CommandSpec* FindCommand(const std::vector<std::string>& args);

// A fault of the command line itself: status 2.
struct UsageError {
    std::string message;
};

// Parses `args`, which begin with the command's name; an error is a usage
// error.
std::optional<UsageError> ParseOptions(const CommandSpec& command, const std::vector<std::string>& args,
                                       ParsedOptions& parsed);

// The help of every command, and of the commands `topic` names ("export"
// names them all); nothing when it names none.
std::string FullUsage();
std::optional<std::string> CommandUsage(const std::string& topic);

// The words a request for help names, when `args` ask for help.
std::optional<std::string> HelpTopic(const std::vector<std::string>& args);

// The bash completion script for every command and option of the table.
std::string BashCompletion();

}  // namespace tailgate::cli
