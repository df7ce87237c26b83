/*
 * Holds the one table of commands and derives the whole command line from it. BuildTable describes
 * each command: its words, operands, options with their checks, summary and handler. CommandTable
 * builds that table once on first use. FindCommand matches the arguments by leading words, and
 * ParseOptions splits what follows into operands and option values and validates them. The help
 * functions wrap usage and summaries to 80 columns, and BashCompletion turns the same table into a
 * completion script. Table order matters: the first matching command wins, and help and completion
 * follow it.
 */
#include "cli/cli_table.h"

#include "cli/cli_handlers.h"
#include "model/entry/import_columns.h"
#include "model/text/plain_text.h"

#include <algorithm>
#include <map>

namespace tailgate::cli {

std::optional<std::string> ParsedOptions::value(const std::string& name) const
{
    // Returns the last value given. A flag is stored with an empty list, so value() is nullopt for
    // flags and has() is the test for them.
    const auto it = given.find(name);
    if (it == given.end() || it->second.empty())
        return std::nullopt;
    return it->second.back();
}

std::vector<std::string> ParsedOptions::values(const std::string& name) const
{
    // All values in the order given, as a copy; empty when the option was never named.
    const auto it = given.find(name);
    return it == given.end() ? std::vector<std::string>{} : it->second;
}

namespace {

// Help lines, indentation included, stay within this width; only a single word too long for any
// line passes it.
constexpr std::size_t kLineWidth = 80;

// An import's columns for the help: "week (or wk); away_team (or away, ...)".
std::string ColumnsHelp(std::span<const ImportColumn> columns)
{
    std::string text;
    for (const ImportColumn& column : columns)
        text += (text.empty() ? "" : "; ") + HeadingsText(column);
    return text;
}

// "conf, confidence, points or pts".
std::string WordsHelp(std::span<const std::string_view> words)
{
    std::string text;
    // Joins with ", " except before the last word, which gets " or ": {"a"} gives "a", {"a","b"}
    // gives "a or b", {"a","b","c"} gives "a, b or c".
    for (std::size_t at = 0; at < words.size(); ++at)
        text += std::string(at == 0 ? "" : at + 1 == words.size() ? " or " : ", ") + std::string(words[at]);
    return text;
}

OptionSpec Flag(std::string name)
{
    // The builders fill OptionSpec positionally; the last two fields start as false and empty, and
    // CheckedWhenMissing and Required change them afterwards.
    return {std::move(name), OptionKind::Flag, "", {}, {}, false, ""};
}

OptionSpec Value(std::string name, std::string valueName)
{
    return {std::move(name), OptionKind::Value, std::move(valueName), {}, {}, false, ""};
}

// An option that takes one of `allowed`.
OptionSpec Choice(std::string name, std::vector<std::string> allowed)
{
    // No valueName: OptionWord shows the allowed values joined by "|" in its place, and ValueError
    // rejects anything outside them.
    return {std::move(name), OptionKind::Value, "", std::move(allowed), {}, false, ""};
}

OptionSpec Checked(std::string name, OptionKind kind, std::string valueName,
                   std::function<std::string(const std::string&)> check)
{
    return {std::move(name), kind, std::move(valueName), {}, std::move(check), false, ""};
}

OptionSpec Week(std::string name, std::string valueName = "W")
{
    // The lambda copies name before the next line moves it into Checked, so CheckWeek still gets
    // the option's name along with the text.
    auto check = [name](const std::string& text) { return CheckWeek(name, text); };
    return Checked(std::move(name), OptionKind::Value, std::move(valueName), std::move(check));
}

OptionSpec Out()
{
    return Value("--out", "FILE");
}

// The exports' choice of text, CSV or JSON.
OptionSpec Format()
{
    return Choice("--format", {"text", "csv", "json"});
}

OptionSpec GameKey(std::string name)
{
    // Repeated, so --keep, --skip and --game-of-week may each be given several times; every value
    // is checked on its own.
    auto check = [name](const std::string& text) { return CheckGameKey(name, text); };
    return Checked(std::move(name), OptionKind::Repeated, "WEEK:AWAY@HOME", std::move(check));
}

OptionSpec Required(OptionSpec option, std::string requiredText)
{
    // Setting this does two things: OptionWord drops the square brackets around the option in the
    // help, and ParseOptions reports this text when the option is absent.
    option.requiredText = std::move(requiredText);
    return option;
}

OptionSpec CheckedWhenMissing(OptionSpec option)
{
    // A value missing at the end of the line then goes to the option's own check as "" instead of
    // the generic error. The option must carry a check, because TakeOption calls it.
    option.checkMissingValue = true;
    return option;
}

// Appended by CommandUsage to the summary of every "export ..." command, before kFormatNote.
constexpr const char* kExportNote
    = "The text goes to standard output, or to FILE (\"-\" is standard output), in UTF-8 with CR LF line ends. The "
      "week defaults to the current week. Nothing in the pool folder changes.";

constexpr const char* kFormatNote
    = "--format csv writes the report's table instead (RFC 4180: a header row of column keys, then one row per "
      "line, numbers with a decimal point; a report of several tables gives each with its header row, an empty "
      "line between; empty where a number column shows none, as \"N/A\"); --format json writes one JSON object "
      "with the title, the columns and the rows (each row an object by column key, numbers as numbers, null where a "
      "number column shows none). A member's row also carries member_id, the member's ID.";

// Printed, wrapped, at the end of FullUsage.
constexpr const char* kFolderNote
    = "The pool folder is DIR, else the folder named by TAILGATE_DIR, else Tailgate in the per-user data folder; "
      "it is never created. \"tailgate-cli help COMMAND\" shows how to use a command. On success the status is 0; "
      "an error is one line on standard error and status 1, or 2 when the command line is wrong.";

// Shared by publish's required-option text and by CheckPublishFolder, so an absent and an empty
// --out read alike.
constexpr const char* kPublishNeedsFolder = "publish needs --out DIR, the folder for the pages";

// The pages are many files: "-", standard output elsewhere, cannot hold them.
std::string CheckPublishFolder(const std::string& text)
{
    // "" is the check's signal of a fine value, so empty text must return the message instead.
    if (text.empty())
        return kPublishNeedsFolder;
    if (text == "-")
        return std::string(kPublishNeedsFolder)
            + "; the pages are many files, so \"-\" (standard output) cannot "
              "take them";
    return "";
}

std::vector<CommandSpec> BuildTable()
{
    // Used by export playerstats; export standings lists its own choices, which add Names.
    const std::vector<std::string> sorts = {"Wins", "WinPct", "Confidence"};
    // Entries follow the CommandSpec field order: name, operand words for the usage, operand rule,
    // the message for missing operands, options, summary and handler, then further fields. help
    // has no handler, which keeps it out of the completion's command arms.
    return {
        {"info",
         {},
         Operands::None,
         "",
         {Choice("--format", {"text", "json"})},
         "Prints the pool folder, the current week, the pool options, every member and every week with games, "
         "one fact a line; with --format json, as one JSON object (folder, current_week, options, members with id, "
         "name and weeks_with_picks, weeks with games and scored).",
         PrintInfo,
         false,
         "",
         std::nullopt},
        {"check",
         {},
         Operands::None,
         "",
         {},
         "Reports damaged or unreadable data files on standard error, as the program does when it opens the pool, "
         "and members who share an ID. The status is 1 when any file is damaged or unreadable, when two members "
         "share an ID, or while a restore stopped part way has still to be completed.",
         ReportWhole,
         false,
         "",
         std::nullopt},
        {"export standings",
         {},
         Operands::None,
         "",
         {Week("--start", "S"), Week("--end", "E"), Choice("--view", {"week", "season"}),
          Choice("--sort", {"Wins", "WinPct", "Confidence", "Names"}), Flag("--show-all"), Format(), Out()},
         "Writes the text file of the standings window.",
         ExportStandings,
         false,
         "",
         std::nullopt},
        {"export poolstats",
         {},
         Operands::None,
         "",
         {Week("--week"), Format(), Out()},
         "Writes the text file of the pool statistics window; its tables are the weeks and the averages.",
         ExportPoolStats,
         false,
         "",
         std::nullopt},
        {"export results",
         {},
         Operands::None,
         "",
         {Week("--week"), Format(), Out()},
         "Writes the text file of the results by team; as tables, the week's games and the game of the week.",
         ExportResults,
         false,
         "",
         std::nullopt},
        {"export matrix",
         {},
         Operands::None,
         "",
         {Week("--week"), Flag("--active-only"), Flag("--confidence"), Format(), Out()},
         "Writes the text file of the on-screen pick matrix; as tables, the picks (a column a game, g1 for the first "
         "slot) and, with --confidence, the confidence points.",
         ExportMatrix,
         false,
         "",
         std::nullopt},
        {"export allpicks",
         {},
         Operands::None,
         "",
         {Week("--week"), Choice("--order", {"Names", "Standings"}), Choice("--players", {"Active", "Entire"}),
          Format(), Out()},
         "Writes the text file of the all-picks report; as tables, the picks and, in a confidence pool, the "
         "confidence points.",
         ExportAllPicks,
         false,
         "",
         std::nullopt},
        {"export picksheet",
         {},
         Operands::None,
         "",
         {Week("--week"), Choice("--kind", {"standard", "topten", "tearoff"}),
          Choice("--group", {"FavUnd", "HomeAway"}), Value("--comment", "TEXT"), Format(), Out()},
         "Writes the text file of the picksheets; as a table, the week's games (game, away, home, favorite, spread, "
         "game_of_week).",
         ExportPicksheet,
         false,
         "",
         std::nullopt},
        {"export marquee",
         {},
         Operands::None,
         "",
         {Week("--week"), Format(), Out()},
         "Writes the marquee's messages, one a line.",
         ExportMarquee,
         false,
         "",
         std::nullopt},
        {"export pickform",
         {},
         Operands::None,
         "",
         {Week("--week"), Format(), Out()},
         "Writes the week's fillable picksheet: one HTML page, with nothing to fetch, on which a member chooses "
         "the picks and gets them as one CSV row that \"tailgate-cli import picks\" reads; as a table, the week's "
         "games (game, away, home, favorite, spread, game_of_week).",
         ExportPickForm,
         false,
         "",
         std::nullopt},
        {"export poolroom",
         {},
         Operands::None,
         "",
         {Week("--week"), Week("--hot-start", "S"), Week("--hot-end", "E"), Format(), Out()},
         "Writes the text file of the pool room; its tables are each week's best and worst, the hottest player, the "
         "best game-of-the-week record and the best tiebreak average.",
         ExportPoolRoom,
         false,
         "",
         PoolWindow::PoolRoom},
        {"export playerstats",
         {},
         Operands::None,
         "",
         {Required(Checked("--member", OptionKind::Value, "ID", CheckMember), "export playerstats needs --member ID"),
          Week("--week"), Choice("--sort", sorts), Format(), Out()},
         "Writes the statistics text file of the member with that ID; its tables are the weeks and the averages.",
         ExportPlayerStats,
         false,
         "",
         PoolWindow::PlayerStatPak},
        {"export sportsbox",
         {},
         Operands::None,
         "",
         {Week("--week"), Format(), Out()},
         "Writes the week's sports box grid as text; as tables, the week's game and the boxes.",
         ExportSportsBox,
         false,
         "",
         std::nullopt},
        {"import games",
         {"FILE"},
         Operands::FirstOnly,
         "import games needs the file to read",
         {Checked("--weeks", OptionKind::Value, "A-B", CheckWeekRange),
          Checked("--map", OptionKind::Repeated, "CODE=TEAM", CheckMap),
          Checked("--games-per-week", OptionKind::Value, "N", CheckGamesPerWeek), GameKey("--keep"), GameKey("--skip"),
          GameKey("--game-of-week"), Flag("--rename"), Flag("--replace"), Flag("--dry-run")},
         "Imports games (schedule, spreads, scores) from a CSV file whose headings (case, blanks, underscores and "
         "dashes aside) name its columns: "
             + ColumnsHelp(kGameColumns)
             + ". Week and the two teams are needed; spread_line is the points by which the home team is favoured, "
               "spread the home team's betting line. It saves Game.dat once (and Pool.dat when --replace clears "
               "members' picks on the games "
               "it displaces; a file the pool already holds writes nothing). Each week takes only games whose teams "
               "have a "
               "slot: the "
               "last as its game of the week and the first others, N (15) in all; --keep, --skip and --game-of-week "
               "change that, and the choice of each week written is remembered for the next import. TEAM is a number "
               "or "
               "a name as \"tailgate-cli teams\" lists them. --rename gives clubs their names of today (and clubs and "
               "kept schools without a slot a spare one). Errors go to standard error before the preview. With any "
               "error, with --dry-run, or while the program has the pool open, nothing is written; an import that "
               "writes no week says so, with status 1.",
         ImportGames,
         true,
         ", but the games were imported and saved",
         std::nullopt},
        {"import picks",
         {"FILE..."},
         Operands::Any,
         "import picks needs the files to read, or --inbox",
         {CheckedWhenMissing(Checked("--week", OptionKind::Value, "W", CheckPicksWeek)),
          CheckedWhenMissing(Checked("--column", OptionKind::Repeated, "HEADING=MEANING", CheckColumn)),
          Flag("--replace"), Flag("--dry-run"), Flag("--inbox")},
         "Imports members' picks from CSV files, one row per member and week, whose headings (case and blanks "
         "aside) name its columns: "
             + ColumnsHelp(kPicksColumns)
             + ". The member is a name as in the roster, or the ID (or both, the ID in a column id), the tiebreak 0 "
               "to 99. Then g1..g15 (or \"Away @ Home\") hold the team picked, and c1..c15 (or a game's heading and "
             + WordsHelp(kConfidenceWords)
             + ") confidence points (passed over, with a note, in a pool not scored by confidence). A form tool's own "
               "column is passed over unless --column says what it holds "
               "(MEANING is member, week, tiebreak, g1..g15, c1..c15 or ignore); the settings file remembers it once "
               "the "
               "import saves. A team's text that could be either team of its game, or a member's that could be two "
               "members, a row that picks no team, and an \"Away @ Home\" heading whose teams are not the pool's are "
               "errors. Every "
               "value is checked as the picks editor checks it. A member's week that already holds other picks is left "
               "alone unless --replace. With any error, with --dry-run, or while the program has the pool open, "
               "nothing "
               "is written; else Pool.dat is saved once. --inbox reads, instead of files, the submissions that "
               "members' "
               "private links left in the pool folder's Inbox: of a member's week only his latest counts, and it "
               "replaces picks that came from his own submission before (a change of mind, no conflict); the "
               "submissions taken in move to Inbox/imported.",
         ImportPicks,
         true,
         ", but the picks were imported and saved",
         std::nullopt,
         false,
         "--inbox"},
        {"publish",
         {},
         Operands::None,
         "",
         {Week("--week"),
          Required(Checked("--out", OptionKind::Value, "DIR", CheckPublishFolder), kPublishNeedsFolder)},
         "Writes the week's pages (by default the last week with a score) for members to read into DIR (created "
         "when missing): index.html, "
         "standings.html, matrix.html, results.html, poolroom.html, members/ID.html, next week's picksheet.html "
         "and a stylesheet, plus weekW.pdf of the printed reports. Plain pages with nothing to fetch, written "
         "through temporary files and put in place together; nothing outside DIR is written. DIR must be empty or "
         "published into before: a list of what was written there (.tailgate-pages) says what may be replaced, and "
         "pages no longer published (a member who left, a picksheet of a week without games) are removed.",
         Publish,
         false,
         "",
         std::nullopt},
        {"teams",
         {},
         Operands::None,
         "",
         {},
         "Lists the pool's teams: number, name and abbreviation, one a line.",
         PrintTeams,
         false,
         "",
         std::nullopt},
        {"links",
         {},
         Operands::None,
         "",
         {Checked("--base", OptionKind::Value, "URL", CheckLinkBase),
          Checked("--renew", OptionKind::Repeated, "ID",
                  [](const std::string& text) {
                      // This check asks only for a whole number; the range and whether a member
                      // has that ID are decided in PrintLinks.
                      int id = 0;
                      return ParseWhole(text, id) ? "" : "--renew must be a member's ID, not " + QuotedExcerpt(text);
                  })},
         "Prints each member's private link for picking online, one member a line in ID order: the ID, a tab, the "
         "name, a tab, the link. A member without a link is given one, and a member removed loses his; --renew "
         "gives the member of that ID a new link, and his old one stops working. The links are the picks server's "
         "address (--base, by default http://127.0.0.1:8642/) and the member's secret, kept in MemberLinks.txt in "
         "the pool folder, which only its owner may read.",
         PrintLinks,
         true,
         "",
         std::nullopt},
        {"missing",
         {},
         Operands::None,
         "",
         {Week("--week"), Checked("--base", OptionKind::Value, "URL", CheckLinkBase)},
         "Lists the members who have neither picks of the week (the current week unless --week) in the pool nor "
         "a submission of it waiting in the Inbox, one a line in roster order: the ID, a tab, the name, a tab, "
         "the member's link (as links prints it, with --base; empty for a member given none yet).",
         PrintMissing,
         false,
         "",
         std::nullopt},
        {"serve",
         {},
         Operands::None,
         "",
         {Value("--listen", "ADDR:PORT"), Value("--cert", "FILE"), Value("--key", "FILE")},
         "Serves members' private links (see links) until stopped by SIGINT or SIGTERM: each member's page lists "
         "the current week's games, takes his picks and answers with a receipt; each submission is kept as a file "
         "in the pool folder's Inbox (\"import picks --inbox\" takes them in), and the pool's own files are never "
         "written. It listens on 127.0.0.1:8642 unless --listen gives another IPv4 address and port (port 0: any "
         "free one), and prints \"Serving URL\" once it answers. With --cert and --key (PEM files) it speaks "
         "HTTPS. One server serves a pool at a time.",
         Serve,
         false,
         "",
         std::nullopt},
        {"backup",
         {},
         Operands::None,
         "",
         {},
         "Copies the season's files into a new folder in Backups/ and prints its name. A Backups that is a link is "
         "refused.",
         BackUp,
         false,
         ", but the backup was made",
         std::nullopt},
        {"restore",
         {"NAME"},
         Operands::ExactlyOne,
         "",
         {},
         "Backs up the files as they are, then puts back the files of the backup NAME under the names the pool "
         "uses; a backup holding a link is refused. A restore stopped part way is completed by the next restore, "
         "backup or import (or start of the program) before anything else.",
         Restore,
         false,
         ", but the backup's files were restored",
         std::nullopt,
         true},
        {"help",
         {"[COMMAND]"},
         Operands::Any,
         "",
         {},
         "Lists the commands, or shows how to use one. COMMAND --help does the same.",
         {},
         false,
         "",
         std::nullopt},
    };
}

std::vector<std::string> SplitWords(const std::string& text)
{
    std::vector<std::string> words;
    // Splits on single blanks; runs of blanks and blanks at either end give no empty words.
    // "export standings" gives {"export","standings"}, and "" gives nothing.
    std::size_t at = 0;
    while (at < text.size()) {
        // When no blank is left, find returns npos and min clamps it to the text's end, which also
        // ends the loop.
        const std::size_t blank = std::min(text.find(' ', at), text.size());
        if (blank > at)
            words.push_back(text.substr(at, blank - at));
        at = blank + 1;
    }
    return words;
}

std::string Joined(const std::vector<std::string>& words, const std::string& between, const std::string& last)
{
    // between goes between words and last only before the final one: {"a","b","c"} with ", " and "
    // or " gives "a, b or c"; one word comes back alone, none gives "".
    std::string text;
    for (std::size_t i = 0; i < words.size(); ++i) {
        if (i > 0)
            text += i + 1 == words.size() ? last : between;
        text += words[i];
    }
    return text;
}

// `words` after `first`, on lines of at most 80 columns; further lines are
// indented by `indent` blanks. A word is never split.
std::string Wrap(std::string first, const std::vector<std::string>& words, std::size_t indent)
{
    std::string text;
    std::string line = std::move(first);
    bool lineHasWord = false;
    for (const std::string& word : words) {
        // A line that already holds a word is ended when a blank plus the next word would pass 80,
        // and a new line starts with indent blanks that count toward the 80. The first word always
        // joins first's line, so an overlong word stands alone rather than being split.
        if (lineHasWord && line.size() + 1 + word.size() > kLineWidth) {
            text += line + '\n';
            line = std::string(indent, ' ');
        } else if (!line.empty() && line.back() != ' ') {
            line += ' ';
        }
        line += word;
        lineHasWord = true;
    }
    return text + line + '\n';
}

// An option as the help shows it: "[--week W]", "--member ID",
// "[--map CODE=TEAM]...".
std::string OptionWord(const OptionSpec& option)
{
    std::string word = option.name;
    if (option.kind != OptionKind::Flag)
        word += " " + (option.allowed.empty() ? option.valueName : Joined(option.allowed, "|", "|"));
    if (option.requiredText.empty())
        word = "[" + word + "]";
    // The "..." goes after the closing bracket, as in "[--map CODE=TEAM]...".
    if (option.kind == OptionKind::Repeated)
        word += "...";
    return word;
}

// The command's form, wrapped under the program's name.
std::string UsageLines(const CommandSpec& command, const std::string& lead)
{
    std::vector<std::string> words;
    // help is the one command whose form leaves out [--data-dir DIR].
    if (command.name != "help")
        words.emplace_back("[--data-dir DIR]");
    for (std::string& word : SplitWords(command.name))
        words.push_back(std::move(word));
    words.insert(words.end(), command.operandWords.begin(), command.operandWords.end());
    for (const OptionSpec& option : command.options)
        words.push_back(OptionWord(option));
    // Continuation lines are indented past lead and "tailgate-cli ": with lead "usage: " that is 7
    // + 13 = 20 blanks, so wrapped options line up under the command name.
    return Wrap(lead + "tailgate-cli", words, lead.size() + std::string("tailgate-cli ").size());
}

const OptionSpec* FindOption(const CommandSpec& command, const std::string& name)
{
    // Exact match only: "--week=3" is not --week and is reported as an unknown option.
    const auto it = std::find_if(command.options.begin(), command.options.end(),
                                 [&name](const OptionSpec& option) { return option.name == name; });
    return it == command.options.end() ? nullptr : &*it;
}

// The error for the value of `option`, or "" when it is fine.
std::string ValueError(const OptionSpec& option, const std::string& value)
{
    // The allowed list is tested before check; the builders here set one or the other, never both.
    // A Choice value outside its list gets the full list, e.g. "--format must be text, csv or
    // json, not ...".
    if (!option.allowed.empty()
        && std::find(option.allowed.begin(), option.allowed.end(), value) == option.allowed.end())
        return option.name + " must be " + Joined(option.allowed, ", ", " or ") + ", not " + QuotedExcerpt(value);
    return option.check ? option.check(value) : "";
}

// Takes the word at `at` as an option of `command`, with its value.
std::optional<UsageError> TakeOption(const CommandSpec& command, const std::vector<std::string>& words, std::size_t& at,
                                     ParsedOptions& parsed)
{
    const std::string& word = words[at];
    const OptionSpec* option = FindOption(command, word);
    if (option == nullptr)
        return UsageError{"unknown option " + QuotedExcerpt(word)};
    // The duplicate test runs before the entry is made; Repeated options skip it and append.
    if (option->kind != OptionKind::Repeated && parsed.has(word))
        return UsageError{"the option " + word + " is given more than once"};
    // operator[] creates the entry even for a flag, which is how has() sees flags that carry no
    // value.
    auto& values = parsed.given[word];
    if (option->kind == OptionKind::Flag)
        return std::nullopt;
    // An option last on the line has no value. With checkMissingValue its own check supplies the
    // message from "", which import picks uses for --week and --column.
    if (at + 1 >= words.size()) {
        if (option->checkMissingValue)
            return UsageError{option->check("")};
        return UsageError{"the option " + word + " needs a value"};
    }
    // The next word is taken whatever it looks like, so "--week --dry-run" gives --week the value
    // "--dry-run", left for the checks in ParseOptions. Advancing at makes the caller's loop skip
    // it.
    values.push_back(words[++at]);
    return std::nullopt;
}

}  // namespace

const std::vector<CommandSpec>& CommandTable()
{
    // Built on the first call and kept; the summaries are concatenated at run time, so the table
    // cannot be a compile-time constant.
    static const std::vector<CommandSpec> table = BuildTable();
    return table;
}

const CommandSpec* FindCommand(const std::vector<std::string>& args)
{
    for (const CommandSpec& command : CommandTable()) {
        const std::vector<std::string> words = SplitWords(command.name);
        // The arguments need only start with the command's words; the rest are its operands and
        // options. "export" alone matches nothing, since every export command has two words.
        if (args.size() >= words.size() && std::equal(words.begin(), words.end(), args.begin()))
            return &command;
    }
    return nullptr;
}

std::optional<UsageError> ParseOptions(const CommandSpec& command, const std::vector<std::string>& args,
                                       ParsedOptions& parsed)
{
    // Assumes args begin with this command's words, as FindCommand checked; they are dropped here.
    const auto nameWords = static_cast<std::ptrdiff_t>(SplitWords(command.name).size());
    const std::vector<std::string> words(args.begin() + nameWords, args.end());
    const auto wrongUse = [&command] {
        return UsageError{"wrong use of " + QuotedExcerpt(command.name) + "; \"tailgate-cli help " + command.name
                          + "\" shows its form"};
    };
    for (std::size_t at = 0; at < words.size(); ++at) {
        const std::string& word = words[at];
        // For FirstOnly the first word after the command must be the operand: "import games
        // --dry-run" fails with "import games needs the file to read".
        const bool firstOnly = command.operands == Operands::FirstOnly && at == 0;
        if (word.starts_with("--")) {
            if (firstOnly)
                return UsageError{command.missingOperandText};
        } else if (firstOnly || command.operands == Operands::Any || command.operands == Operands::ExactlyOne) {
            parsed.operands.push_back(word);
            continue;
        } else if (command.options.empty() && !word.starts_with("-")) {
            return wrongUse();
        }
        if (auto error = TakeOption(command, words, at, parsed))
            return error;
    }
    // insteadOfOperands lets an option stand in for the operands: "import picks --inbox" needs no
    // files, and --inbox together with files is an error.
    const bool instead = !command.insteadOfOperands.empty() && parsed.has(command.insteadOfOperands);
    if (instead && !parsed.operands.empty())
        return UsageError{command.name + " reads the files given or " + command.insteadOfOperands + ", not both"};
    if (parsed.operands.empty() && !command.missingOperandText.empty() && !instead)
        return UsageError{command.missingOperandText};
    // ExactlyOne is counted only after all words are seen, so "restore a b" is a wrong use.
    if (command.operands == Operands::ExactlyOne && parsed.operands.size() != 1)
        return wrongUse();
    // The values are checked in the table's order, as the help lists them.
    for (const OptionSpec& option : command.options) {
        for (const std::string& value : parsed.values(option.name)) {
            if (std::string error = ValueError(option, value); !error.empty())
                return UsageError{std::move(error)};
        }
        // A required option's absence is reported only once the options before it in the table
        // have passed; the first failure in table order wins.
        if (!option.requiredText.empty() && !parsed.has(option.name))
            return UsageError{option.requiredText};
    }
    return std::nullopt;
}

std::string FullUsage()
{
    std::string text;
    for (const CommandSpec& command : CommandTable())
        text += UsageLines(command, text.empty() ? "usage: " : "       ");
    // --version is not in the table, so its line is added by hand.
    text += "       tailgate-cli --version\n\n";
    return text + Wrap("", SplitWords(kFolderNote), 0);
}

std::optional<std::string> CommandUsage(const std::string& topic)
{
    std::string text;
    for (const CommandSpec& command : CommandTable()) {
        // The topic matches a whole name or its leading words: "export" shows every export
        // command, "export matrix" just one. "" and unknown topics match nothing and give nullopt.
        if (command.name != topic && !command.name.starts_with(topic + " "))
            continue;
        std::string summary = command.summary;
        // Both notes go on export commands only, the general note first.
        if (command.name.starts_with("export "))
            summary += std::string(" ") + kExportNote;
        if (command.name.starts_with("export "))
            summary += std::string(" ") + kFormatNote;
        // A blank line separates the blocks when several commands match.
        if (!text.empty())
            text += '\n';
        text += UsageLines(command, "usage: ");
        text += '\n';
        text += Wrap("", SplitWords(summary), 0);
    }
    if (text.empty())
        return std::nullopt;
    return text;
}

// "help [COMMAND]", "--help" or "-h" first, or "--help" or "-h" after a
// command (whose words come first).
std::optional<std::string> HelpTopic(const std::vector<std::string>& args)
{
    const auto isHelp = [](const std::string& arg) { return arg == "--help" || arg == "-h"; };
    // args must not be empty, as front() is read unguarded. After help or a leading --help or -h,
    // the remaining words joined by blanks are the topic: "help export matrix" gives "export
    // matrix", bare "help" gives "".
    if (args.front() == "help" || isHelp(args.front())) {
        std::string topic;
        for (std::size_t i = 1; i < args.size(); ++i) {
            if (i > 1)
                topic += ' ';
            topic += args[i];
        }
        return topic;
    }
    if (std::none_of(args.begin(), args.end(), isHelp))
        return std::nullopt;
    // Otherwise the first word is the topic, widened to a two-word command when the arguments
    // begin with one: "export matrix --help" gives "export matrix", "teams -h" gives "teams". An
    // unknown first word is returned as it stands.
    std::string topic = args.front();
    for (const CommandSpec& command : CommandTable()) {
        const std::vector<std::string> words = SplitWords(command.name);
        if (words.size() > 1 && args.size() >= words.size() && std::equal(words.begin(), words.end(), args.begin()))
            topic = command.name;
    }
    return topic;
}

namespace {

// The words of `list`, between blanks.
std::string WordList(const std::vector<std::string>& list)
{
    // Joined with the same separator twice, so the words are simply separated by blanks.
    return Joined(list, " ", " ");
}

// The first words of the commands, each once, in the table's order; and
// the second words under each first word that has them.
std::vector<std::string> FirstWords()
{
    std::vector<std::string> firsts;
    for (const CommandSpec& command : CommandTable()) {
        const std::string first = SplitWords(command.name).front();
        // The linear search keeps table order and each first word once: "export" appears a single
        // time though many commands begin with it.
        if (std::find(firsts.begin(), firsts.end(), first) == firsts.end())
            firsts.push_back(first);
    }
    return firsts;
}

std::map<std::string, std::vector<std::string>> SecondWords()
{
    std::map<std::string, std::vector<std::string>> seconds;
    for (const CommandSpec& command : CommandTable()) {
        const std::vector<std::string> words = SplitWords(command.name);
        // Only two-word names count. The map sorts the first words, and each list keeps table
        // order, e.g. import maps to games then picks.
        if (words.size() == 2)
            seconds[words[0]].push_back(words[1]);
    }
    return seconds;
}

// What completes the value of `option`: its allowed values, files, folders
// or nothing.
std::string ValueCompletion(const OptionSpec& option)
{
    // Value kinds are told apart by valueName alone: FILE gives files, DIR folders, a Choice its
    // words. Anything else (W, ID, URL, ...) runs "true", which prints nothing, so no value is
    // suggested.
    if (!option.allowed.empty())
        return "compgen -W \"" + WordList(option.allowed) + "\" -- \"$cur\"";
    if (option.valueName == "FILE")
        return "compgen -f -- \"$cur\"";
    if (option.valueName == "DIR")
        return "compgen -d -- \"$cur\"";
    return "true";
}

// The case of one command: its options, the completion of each value, and
// files when it reads files.
std::string CommandCase(const CommandSpec& command)
{
    // Each command becomes one arm of the script's case on $command. When the previous word is one
    // of its value options, that value's completion is offered and the function returns. Otherwise
    // options lists every option plus --help, and files or backups tell the script what to
    // complete; for teams the arm is just options="--help".
    std::vector<std::string> names;
    std::string values;
    for (const OptionSpec& option : command.options) {
        names.push_back(option.name);
        if (option.kind != OptionKind::Flag)
            values += "            " + option.name + ") COMPREPLY=($(" + ValueCompletion(option) + ")); return ;;\n";
    }
    names.emplace_back("--help");
    // Only FirstOnly and Any commands read files; ExactlyOne is left to backups, set for the
    // command whose operand is a backup.
    const bool files = command.operands == Operands::FirstOnly || command.operands == Operands::Any;
    std::string text = "    \"" + command.name + "\")\n";
    if (!values.empty())
        text += "        case $prev in\n" + values + "        esac\n";
    text += "        options=\"" + WordList(names) + "\"\n";
    if (files)
        text += "        files=yes\n";
    if (command.operandIsBackup)
        text += "        backups=yes\n";
    return text + "        ;;\n";
}

}  // namespace

std::string BashCompletion()
{
    const std::vector<std::string> firsts = FirstWords();
    std::string groups;
    // One line per first word that has second words, consumed by _tailgate_cli_second_words.
    for (const auto& [first, seconds] : SecondWords())
        groups += "    " + first + ") echo \"" + WordList(seconds) + "\" ;;\n";
    std::string commands;
    for (const CommandSpec& command : CommandTable()) {
        // Only commands with a handler get an arm; help has none and is handled by the script's
        // own help branch.
        if (command.handler)
            commands += CommandCase(command);
    }
    // The script drops --data-dir and its value from the words it inspects, keeping the folder for
    // backup names. It completes first words, then second words for grouped commands, joining the
    // pair into the command name, then uses that command's arm. Backup names are offered only when
    // the arm asks, cur is no option and no operand has been typed; ${cur//\\/} strips backslashes
    // from cur before matching.
    return "# bash completion for tailgate-cli, made from its table of commands.\n"
           "\n"
           "# The second words of a command's first word, if it has them.\n"
           "_tailgate_cli_second_words()\n"
           "{\n"
           "    case $1 in\n"
        + groups
        + "    esac\n"
          "}\n"
          "\n"
          "# The pool's backups whose names begin with $2: the folders in Backups of\n"
          "# the pool folder (--data-dir, else TAILGATE_DIR, else the per-user one).\n"
          "_tailgate_cli_backups()\n"
          "{\n"
          "    local data=${XDG_DATA_HOME-}\n"
          "    [[ $data == /* ]] || data=$HOME/.local/share\n"
          "    local dir=${1:-${TAILGATE_DIR:-$data/Tailgate}} backup\n"
          "    dir=${dir#[\\\"\\']}\n"
          "    dir=${dir%[\\\"\\']}\n"
          "    [[ $dir == \"~\"* ]] && dir=$HOME${dir#\"~\"}\n"
          "    # Folders only (a link is no backup), never hidden ones; no glob, so\n"
          "    # the shell's glob options do not matter.\n"
          "    while IFS= read -r -d '' backup; do\n"
          "        backup=${backup##*/}\n"
          "        [[ $backup == \"$2\"* && $backup != .* ]] && COMPREPLY+=(\"$backup\")\n"
          "    done < <(find \"$dir/Backups\" -mindepth 1 -maxdepth 1 -type d -print0 2>/dev/null)\n"
          "}\n"
          "\n"
          "_tailgate_cli()\n"
          "{\n"
          "    local cur=${COMP_WORDS[COMP_CWORD]} prev=${COMP_WORDS[COMP_CWORD - 1]}\n"
          "    local words=() i data_dir=\n"
          "    COMPREPLY=()\n"
          "    if [[ $prev == --data-dir ]]; then\n"
          "        COMPREPLY=($(compgen -d -- \"$cur\"))\n"
          "        return\n"
          "    fi\n"
          "    for ((i = 1; i < COMP_CWORD; i++)); do\n"
          "        case ${COMP_WORDS[i]} in\n"
          "        --data-dir)\n"
          "            # Bash splits --data-dir=DIR into three words.\n"
          "            [[ ${COMP_WORDS[i + 1]-} == = ]] && ((i++))\n"
          "            data_dir=${COMP_WORDS[i + 1]-}\n"
          "            ((i++))\n"
          "            ;;\n"
          "        --data-dir=*) data_dir=${COMP_WORDS[i]#--data-dir=} ;;\n"
          "        *) words+=(\"${COMP_WORDS[i]}\") ;;\n"
          "        esac\n"
          "    done\n"
          "    local firsts=\""
        + WordList(firsts)
        + "\"\n"
          "    if [[ ${words[0]-} == help ]]; then\n"
          "        case ${#words[@]} in\n"
          "        1) COMPREPLY=($(compgen -W \"$firsts\" -- \"$cur\")) ;;\n"
          "        2) COMPREPLY=($(compgen -W \"$(_tailgate_cli_second_words \"${words[1]-}\")\" -- \"$cur\")) ;;\n"
          "        esac\n"
          "        return\n"
          "    fi\n"
          "    if ((${#words[@]} == 0)); then\n"
          "        COMPREPLY=($(compgen -W \"$firsts --data-dir --help --version\" -- \"$cur\"))\n"
          "        return\n"
          "    fi\n"
          "    local command=${words[0]-} seconds\n"
          "    seconds=$(_tailgate_cli_second_words \"$command\")\n"
          "    if [[ -n $seconds ]]; then\n"
          "        if ((${#words[@]} == 1)); then\n"
          "            COMPREPLY=($(compgen -W \"$seconds\" -- \"$cur\"))\n"
          "            return\n"
          "        fi\n"
          "        command+=\" ${words[1]-}\"\n"
          "    fi\n"
          "    local options= files= backups=\n"
          "    case $command in\n"
        + commands
        + "    esac\n"
          "    if [[ -n $backups && $cur != -* ]] && ((${#words[@]} <= 1)); then\n"
          "        _tailgate_cli_backups \"$data_dir\" \"${cur//\\\\/}\"\n"
          "        return\n"
          "    fi\n"
          "    if [[ $cur == -* || -z $files ]]; then\n"
          "        COMPREPLY=($(compgen -W \"$options\" -- \"$cur\"))\n"
          "    else\n"
          "        COMPREPLY=($(compgen -f -- \"$cur\"))\n"
          "    fi\n"
          "}\n"
          "complete -o filenames -F _tailgate_cli tailgate-cli\n";
}

}  // namespace tailgate::cli
