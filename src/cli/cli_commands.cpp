#include "cli/cli_commands.h"

#include "model/entry/entry_rules.h"
#include "model/entry/game_import.h"
#include "model/entry/picks_import.h"
#include "model/files/backup.h"
#include "model/files/pool_lock.h"
#include "model/files/profile_file.h"
#include "model/files/season_load.h"
#include "model/reports/all_picks.h"
#include "model/reports/pick_form.h"
#include "model/reports/pick_matrix.h"
#include "model/reports/picksheets.h"
#include "model/reports/published_pages.h"
#include "model/reports/results_by_team.h"
#include "model/scoring/marquee.h"
#include "model/scoring/player_stats.h"
#include "model/scoring/pool_room.h"
#include "model/scoring/pool_stats.h"
#include "model/scoring/scoring.h"
#include "model/scoring/standings.h"
#include "model/season/main_commands.h"
#include "model/season/season_data.h"
#include "model/sportsbox/sports_box.h"
#include "model/sportsbox/sports_box_files.h"
#include "model/text/plain_text.h"
#include "model/text/text_codec.h"

#include <algorithm>
#include <ctime>
#include <map>
#include <optional>
#include <ostream>

namespace tailgate {
namespace {

constexpr std::size_t kLineWidth = 80;

// A command as the help shows it: its words, its arguments (each kept whole
// when a line wraps) and what it does.
struct CommandHelp {
    std::string name;
    std::vector<std::string> arguments;
    std::string summary;
};

const std::vector<CommandHelp>& Commands()
{
    static const std::vector<CommandHelp> commands = {
        {"info",
         {},
         "Prints the pool folder, the current week, the pool options, every member and every week with games, "
         "one fact a line."},
        {"check",
         {},
         "Reports damaged or unreadable data files on standard error, as the program does when it opens the pool, "
         "and members who share an ID. The status is 1 when any file is damaged or unreadable, when two members "
         "share an ID, or while a restore stopped part way has still to be completed."},
        {"export standings",
         {"[--start S]", "[--end E]", "[--view week|season]", "[--sort Wins|WinPct|Confidence|Names]", "[--show-all]",
          "[--out FILE]"},
         "Writes the text file of the standings window."},
        {"export poolstats", {"[--week W]", "[--out FILE]"}, "Writes the text file of the pool statistics window."},
        {"export results", {"[--week W]", "[--out FILE]"}, "Writes the text file of the results by team."},
        {"export matrix",
         {"[--week W]", "[--active-only]", "[--confidence]", "[--out FILE]"},
         "Writes the text file of the on-screen pick matrix."},
        {"export allpicks",
         {"[--week W]", "[--order Names|Standings]", "[--players Active|Entire]", "[--out FILE]"},
         "Writes the text file of the all-picks report."},
        {"export picksheet",
         {"[--week W]", "[--kind standard|topten|tearoff]", "[--group FavUnd|HomeAway]", "[--comment TEXT]",
          "[--out FILE]"},
         "Writes the text file of the picksheets."},
        {"export marquee", {"[--week W]", "[--out FILE]"}, "Writes the marquee's messages, one a line."},
        {"export pickform",
         {"[--week W]", "[--out FILE]"},
         "Writes the week's fillable picksheet: one HTML page, with nothing to fetch, on which a member chooses "
         "the picks and gets them as one CSV row that \"tailgate-cli import picks\" reads."},
        {"export poolroom",
         {"[--week W]", "[--hot-start S]", "[--hot-end E]", "[--out FILE]"},
         "Writes the text file of the pool room."},
        {"export playerstats",
         {"--member ID", "[--week W]", "[--sort Wins|WinPct|Confidence]", "[--out FILE]"},
         "Writes the statistics text file of the member with that ID."},
        {"export sportsbox", {"[--week W]", "[--out FILE]"}, "Writes the week's sports box grid as text."},
        {"import games",
         {"FILE", "[--weeks A-B]", "[--map CODE=TEAM]...", "[--games-per-week N]", "[--keep WEEK:AWAY@HOME]...",
          "[--skip WEEK:AWAY@HOME]...", "[--game-of-week WEEK:AWAY@HOME]...", "[--rename]", "[--replace]",
          "[--dry-run]"},
         "Imports games (schedule, spreads, scores) from a CSV file with the columns week, away_team, home_team "
         "and, when known, away_score, home_score and spread_line (or the names public files use: home_points, "
         "spread, line, ...), and saves Game.dat once (and Pool.dat when --replace clears members' picks on the games "
         "it displaces; a file the pool already holds writes nothing). Each week takes only games whose teams have a "
         "slot: the "
         "last as its game of the week and the first others, N (15) in all; --keep, --skip and --game-of-week "
         "change that, and the choice of each week written is remembered for the next import. TEAM is a number or "
         "a name as \"tailgate-cli teams\" lists them. --rename gives clubs their names of today (and clubs and "
         "kept schools without a slot a spare one). Errors go to standard error before the preview. With any "
         "error, with --dry-run, or while the program has the pool open, nothing is written; an import that "
         "writes no week says so, with status 1."},
        {"import picks",
         {"FILE...", "[--week W]", "[--column HEADING=MEANING]...", "[--replace]", "[--dry-run]"},
         "Imports members' picks from CSV files, one row per member and week: columns member (a name as in the "
         "roster, or the ID; or both, the ID in a column id), week, tiebreak (0 to 99), g1..g15 (or \"Away @ Home\") "
         "holding the team picked, and c1..c15 "
         "for confidence points (passed over, with a note, in a pool not scored by confidence). A form tool's own "
         "column is passed over unless --column says what it holds "
         "(MEANING is member, week, tiebreak, g1..g15, c1..c15 or ignore); the settings file remembers it once the "
         "import saves. A team's text that could be either team of its game, or a member's that could be two "
         "members, a row that picks no team, and an \"Away @ Home\" heading whose teams are not the pool's are "
         "errors. Every "
         "value is checked as the picks editor checks it. A member's week that already holds other picks is left "
         "alone unless --replace. With any error, with --dry-run, or while the program has the pool open, nothing "
         "is written; else Pool.dat is saved once."},
        {"publish",
         {"[--week W]", "--out DIR"},
         "Writes the week's pages (by default the last week with a score) for members to read into DIR (created "
         "when missing): index.html, "
         "standings.html, matrix.html, results.html, poolroom.html, members/ID.html, next week's picksheet.html "
         "and a stylesheet, plus weekW.pdf of the printed reports. Plain pages with nothing to fetch, written "
         "through temporary files and put in place together; nothing outside DIR is written. DIR must be empty or "
         "published into before: a list of what was written there (.tailgate-pages) says what may be replaced, and "
         "pages no longer published (a member who left, a picksheet of a week without games) are removed."},
        {"teams", {}, "Lists the pool's teams: number, name and abbreviation, one a line."},
        {"backup",
         {},
         "Copies the season's files into a new folder in Backups/ and prints its name. A Backups that is a link is "
         "refused."},
        {"restore",
         {"NAME"},
         "Backs up the files as they are, then puts back the files of the backup NAME under the names the pool "
         "uses; a backup holding a link is refused. A restore stopped part way is completed by the next restore, "
         "backup or import (or start of the program) before anything else."},
        {"help", {"[COMMAND]"}, "Lists the commands, or shows how to use one. COMMAND --help does the same."},
    };
    return commands;
}

constexpr const char* kExportNote
    = "The text goes to standard output, or to FILE, in UTF-8 with CR LF line ends. The week defaults to the "
      "current week. Nothing in the pool folder changes.";

constexpr const char* kFolderNote
    = "The pool folder is DIR, else the folder named by TAILGATE_DIR, else Tailgate in the per-user data folder; "
      "it is never created. \"tailgate-cli help COMMAND\" shows how to use a command. On success the status is 0; "
      "an error is one line on standard error and status 1.";

std::vector<std::string> SplitWords(const std::string& text)
{
    std::vector<std::string> words;
    std::size_t at = 0;
    while (at < text.size()) {
        const std::size_t blank = std::min(text.find(' ', at), text.size());
        if (blank > at)
            words.push_back(text.substr(at, blank - at));
        at = blank + 1;
    }
    return words;
}

// `words` after `first`, on lines of at most 80 columns; further lines are
// indented by `indent` blanks. A word is never split.
std::string Wrap(std::string first, const std::vector<std::string>& words, std::size_t indent)
{
    std::string text;
    std::string line = std::move(first);
    bool lineHasWord = false;
    for (const std::string& word : words) {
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

// The command's form, wrapped under the program's name.
std::string UsageLines(const CommandHelp& command, const std::string& lead)
{
    std::vector<std::string> words;
    if (command.name != "help")
        words.emplace_back("[--data-dir DIR]");
    for (std::string& word : SplitWords(command.name))
        words.push_back(std::move(word));
    words.insert(words.end(), command.arguments.begin(), command.arguments.end());
    return Wrap(lead + "tailgate-cli", words, lead.size() + std::string("tailgate-cli ").size());
}

std::string FullUsage()
{
    std::string text;
    for (const CommandHelp& command : Commands())
        text += UsageLines(command, text.empty() ? "usage: " : "       ");
    text += "       tailgate-cli --version\n\n";
    return text + Wrap("", SplitWords(kFolderNote), 0);
}

// The help of every command named by `topic` ("export" names them all).
std::optional<std::string> CommandUsage(const std::string& topic)
{
    std::string text;
    for (const CommandHelp& command : Commands()) {
        if (command.name != topic && !command.name.starts_with(topic + " "))
            continue;
        std::string summary = command.summary;
        if (command.name.starts_with("export "))
            summary += std::string(" ") + kExportNote;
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

// The words a request for help names: "help [COMMAND]", "--help" or "-h"
// first, or "--help" or "-h" after a command (whose words come first).
std::optional<std::string> HelpTopic(const std::vector<std::string>& args)
{
    const auto isHelp = [](const std::string& arg) { return arg == "--help" || arg == "-h"; };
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
    std::string topic = args.front();
    for (const CommandHelp& command : Commands()) {
        const std::vector<std::string> words = SplitWords(command.name);
        if (words.size() > 1 && args.size() >= words.size() && std::equal(words.begin(), words.end(), args.begin()))
            topic = command.name;
    }
    return topic;
}

// The options of an export: "--name value" pairs and "--show-all".
struct ExportOptions {
    std::map<std::string, std::string> values;
    bool showAll = false;
};

Status ParseExportOptions(const std::vector<std::string>& args, const std::vector<std::string>& allowed,
                          ExportOptions& options)
{
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (arg == "--show-all" && std::find(allowed.begin(), allowed.end(), arg) != allowed.end()) {
            options.showAll = true;
            continue;
        }
        if (std::find(allowed.begin(), allowed.end(), arg) == allowed.end())
            return Status::Failure("unknown option " + QuotedExcerpt(arg));
        if (i + 1 >= args.size())
            return Status::Failure("the option " + arg + " needs a value");
        options.values[arg.substr(2)] = args[++i];
    }
    return Status::Ok();
}

// A week number 1..24 from an option, or the fallback when it is not given.
Status WeekOption(const ExportOptions& options, const std::string& name, int fallback, int& week)
{
    const auto it = options.values.find(name);
    if (it == options.values.end()) {
        week = fallback;
        return Status::Ok();
    }
    const std::string& text = it->second;
    if (!ParseWhole(text, week) || week < 1 || week > NumWeeks)
        return Status::Failure("--" + name + " must be a week from 1 to 24, not " + QuotedExcerpt(text));
    return Status::Ok();
}

// Sends an export to the file of --out, or to standard output.
Status Deliver(const ExportOptions& options, const std::string& text, std::ostream& out)
{
    const auto it = options.values.find("out");
    if (it == options.values.end()) {
        out << text;
        return out ? Status::Ok() : Status::Failure("could not write to standard output");
    }
    // Like every save: a full disk or a kill leaves the old file, never half a new one.
    return WriteFileAtomically(it->second, text);
}

Status ExportStandings(Season& season, const std::vector<std::string>& args, std::ostream& out)
{
    ExportOptions options;
    if (auto status
        = ParseExportOptions(args, {"--start", "--end", "--view", "--sort", "--show-all", "--out"}, options);
        !status.ok())
        return status;
    int start = 1;
    int end = 1;
    if (auto status = WeekOption(options, "start", 1, start); !status.ok())
        return status;
    if (auto status = WeekOption(options, "end", season.CurrentWeek, end); !status.ok())
        return status;
    const std::string view = options.values.count("view") ? options.values.at("view") : "week";
    if (view != "week" && view != "season")
        return Status::Failure("--view must be week or season, not " + QuotedExcerpt(view));
    const std::map<std::string, int> sortItems = {{"Wins", 1}, {"WinPct", 2}, {"Confidence", 3}, {"Names", 4}};
    const std::string sort = options.values.count("sort") ? options.values.at("sort") : season.Options.PoolSort;
    if (options.values.count("sort") && !sortItems.count(sort))
        return Status::Failure("--sort must be Wins, WinPct, Confidence or Names, not " + QuotedExcerpt(sort));

    // The window's own sequence: opened on the end week, the start week
    // spun to its place, the sort chosen, the view chosen, all shown.
    season.CurrentWeek = static_cast<std::int16_t>(end);
    StandingsModel standings(season);
    if (start != 1)
        standings.setStartWeek(start);
    if (options.values.count("sort") && (sort != season.Options.PoolSort || sort == "Names"))
        standings.chooseSort(sortItems.at(sort));
    if (view == "season")
        standings.chooseView(StandingsView::Season);
    if (options.showAll)
        standings.setShowAll(true);
    return Deliver(options, standings.textFile(), out);
}

// The options of an export of one week: --week (the current week when not
// given) and --out.
Status ParseWeekExport(const Season& season, const std::vector<std::string>& args, ExportOptions& options, int& week)
{
    if (auto status = ParseExportOptions(args, {"--week", "--out"}, options); !status.ok())
        return status;
    return WeekOption(options, "week", season.CurrentWeek, week);
}

Status ExportPoolStats(const Season& season, const std::vector<std::string>& args, std::ostream& out)
{
    ExportOptions options;
    int week = 1;
    if (auto status = ParseWeekExport(season, args, options, week); !status.ok())
        return status;
    const PoolStatsModel stats(season, week);
    return Deliver(options, stats.textFile(), out);
}

Status ExportResults(const Season& season, const std::vector<std::string>& args, std::ostream& out)
{
    ExportOptions options;
    int week = 1;
    if (auto status = ParseWeekExport(season, args, options, week); !status.ok())
        return status;
    return Deliver(options, ResultsFileText(season, week), out);
}

// The on-screen matrix's text file: "Show All Players" stays ticked unless
// --active-only, "View Confidence Points" is ticked with --confidence.
Status ExportMatrix(const Season& season, const std::vector<std::string>& args, std::ostream& out)
{
    std::vector<std::string> rest;
    bool activeOnly = false;
    bool confidence = false;
    for (const std::string& arg : args) {
        if (arg == "--active-only")
            activeOnly = true;
        else if (arg == "--confidence")
            confidence = true;
        else
            rest.push_back(arg);
    }
    ExportOptions options;
    int week = 1;
    if (auto status = ParseWeekExport(season, rest, options, week); !status.ok())
        return status;
    return Deliver(options, PickMatrix(season, week, !activeOnly, confidence).textFile(), out);
}

// The all-picks report's text file, its choices defaulting to the ones the
// window last saved.
Status ExportAllPicks(Season& season, const PoolFolder& folder, const std::vector<std::string>& args,
                      std::ostream& out)
{
    ExportOptions options;
    if (auto status = ParseExportOptions(args, {"--week", "--order", "--players", "--out"}, options); !status.ok())
        return status;
    int week = 1;
    if (auto status = WeekOption(options, "week", season.CurrentWeek, week); !status.ok())
        return status;
    ProfileDocument settings;
    if (auto status = SettingsFile(folder.settingsFile()).load(settings); !status.ok())
        return status;
    AllPicksChoice choice = ReadAllPicksChoice(settings);
    if (const auto it = options.values.find("order"); it != options.values.end()) {
        if (it->second != "Names" && it->second != "Standings")
            return Status::Failure("--order must be Names or Standings, not " + QuotedExcerpt(it->second));
        choice.standingsOrder = it->second == "Standings";
    }
    if (const auto it = options.values.find("players"); it != options.values.end()) {
        if (it->second != "Active" && it->second != "Entire")
            return Status::Failure("--players must be Active or Entire, not " + QuotedExcerpt(it->second));
        choice.activeOnly = it->second == "Active";
    }
    season.CurrentWeek = static_cast<std::int16_t>(week);
    return Deliver(options, AllPicksReport(season, week, choice).textFile(), out);
}

// The text file of a picksheet window: kind, grouping and comment default to
// the standard sheet and the pool's own choices.
Status ExportPicksheet(Season& season, const std::vector<std::string>& args, std::ostream& out)
{
    ExportOptions options;
    if (auto status = ParseExportOptions(args, {"--week", "--kind", "--group", "--comment", "--out"}, options);
        !status.ok())
        return status;
    PicksheetSetup setup;
    if (auto status = WeekOption(options, "week", season.CurrentWeek, setup.week); !status.ok())
        return status;
    const std::string kind = options.values.count("kind") ? options.values.at("kind") : "standard";
    const std::map<std::string, PicksheetKind> kinds = {
        {"standard", PicksheetKind::Standard}, {"topten", PicksheetKind::TopTen}, {"tearoff", PicksheetKind::Tearoff}};
    if (!kinds.count(kind))
        return Status::Failure("--kind must be standard, topten or tearoff, not " + QuotedExcerpt(kind));
    setup.kind = kinds.at(kind);
    const std::string group = options.values.count("group") ? options.values.at("group") : season.Options.GroupBy;
    if (options.values.count("group") && group != "FavUnd" && group != "HomeAway")
        return Status::Failure("--group must be FavUnd or HomeAway, not " + QuotedExcerpt(group));
    setup.favUnd = group == "FavUnd";
    const std::string comment
        = options.values.count("comment") ? options.values.at("comment") : season.Options.PicksheetComment;
    setup.comment = SplitComment(comment, false);
    TopTenTables tables;
    if (setup.kind == PicksheetKind::TopTen) {
        season.CurrentWeek = static_cast<std::int16_t>(setup.week);
        tables = ComputeTopTen(season, setup.week);
        setup.topTen = &tables;
    }
    return Deliver(options, BuildPicksheetText(season, setup) + "\r\n", out);
}

// The marquee's messages for a week, in running order.
Status ExportMarquee(const Season& season, const std::vector<std::string>& args, std::ostream& out)
{
    ExportOptions options;
    int week = 1;
    if (auto status = ParseWeekExport(season, args, options, week); !status.ok())
        return status;
    return Deliver(options, MarqueeText(BuildMarquee(season, week)), out);
}

// The week's fillable picksheet, with the picksheet's comment.
Status ExportPickForm(const Season& season, const std::vector<std::string>& args, std::ostream& out)
{
    ExportOptions options;
    int week = 1;
    if (auto status = ParseWeekExport(season, args, options, week); !status.ok())
        return status;
    if (CountWeekGames(season, week - 1).scheduled == 0)
        return Status::Failure("week " + std::to_string(week) + " has no games: no picksheet was written");
    return Deliver(options, PickFormPage(season, week, season.Options.PicksheetComment), out);
}

// "PoolRoom.txt" as the window writes it after opening at the week,
// spinning the hottest range and pressing its four buttons.
Status ExportPoolRoom(const Season& season, const std::vector<std::string>& args, std::ostream& out)
{
    if (const auto guard = InsufficientPlayersText(PoolWindow::PoolRoom); guard && season.NumPlayers() == 0)
        return Status::Failure(*guard);
    ExportOptions options;
    if (auto status = ParseExportOptions(args, {"--week", "--hot-start", "--hot-end", "--out"}, options); !status.ok())
        return status;
    int week = 1;
    int hotStart = 1;
    int hotEnd = 1;
    if (auto status = WeekOption(options, "week", season.CurrentWeek, week); !status.ok())
        return status;
    if (auto status = WeekOption(options, "hot-start", week, hotStart); !status.ok())
        return status;
    if (auto status = WeekOption(options, "hot-end", week, hotEnd); !status.ok())
        return status;
    return Deliver(options, PoolRoomTextFile(season, BuildPoolRoomReport(season, week, hotStart, hotEnd)), out);
}

// "DovuVid.txt" of one member as the statistics window writes it at the
// week: opened from the menu with the pool's sort, or from the standings
// with theirs (--sort).
Status ExportPlayerStats(const Season& season, const std::vector<std::string>& args, std::ostream& out)
{
    if (const auto guard = InsufficientPlayersText(PoolWindow::PlayerStatPak); guard && season.NumPlayers() == 0)
        return Status::Failure(*guard);
    ExportOptions options;
    if (auto status = ParseExportOptions(args, {"--member", "--week", "--sort", "--out"}, options); !status.ok())
        return status;
    int week = 1;
    if (auto status = WeekOption(options, "week", season.CurrentWeek, week); !status.ok())
        return status;
    const auto member = options.values.find("member");
    if (member == options.values.end())
        return Status::Failure("export playerstats needs --member ID");
    int id = 0;
    if (!ParseWhole(member->second, id))
        return Status::Failure("--member must be a member's ID, not " + QuotedExcerpt(member->second));
    const auto found = std::find_if(season.Players.begin(), season.Players.end(),
                                    [id](const PlayerRec& player) { return player.PlayerId == id; });
    if (found == season.Players.end())
        return Status::Failure("no member has the ID " + std::to_string(id));
    std::string sort = season.Options.PoolSort;
    if (const auto given = options.values.find("sort"); given != options.values.end()) {
        sort = given->second;
        if (sort != "Wins" && sort != "WinPct" && sort != "Confidence")
            return Status::Failure("--sort must be Wins, WinPct or Confidence, not " + QuotedExcerpt(sort));
    }
    const PlayerStatsModel stats(season, sort, week);
    return Deliver(options, stats.textFile(static_cast<int>(found - season.Players.begin())), out);
}

Status ExportSportsBox(const Season& season, const PoolFolder& folder, const std::vector<std::string>& args,
                       std::ostream& out)
{
    ExportOptions options;
    int week = 1;
    if (auto status = ParseWeekExport(season, args, options, week); !status.ok())
        return status;
    ProfileDocument settings;
    if (auto status = SettingsFile(folder.settingsFile()).load(settings); !status.ok())
        return status;
    BoxGrid grid{};
    ReadBoxSettings(grid, settings);
    if (auto status = LoadBoxGrid(grid, folder, LoadMode::ReadOnly); !status.ok())
        return status;
    return Deliver(options, SportsBoxText(grid[static_cast<std::size_t>(week - 1)], week, season), out);
}

// "A-B" with 1 <= A <= B <= 24.
Status WeekRange(const std::string& text, ImportOptions& options)
{
    const auto dash = text.find('-');
    int first = 0;
    int last = 0;
    if (dash == std::string::npos || !ParseWhole(text.substr(0, dash), first)
        || !ParseWhole(text.substr(dash + 1), last) || first < 1 || last > NumWeeks || first > last)
        return Status::Failure("--weeks must be two weeks A-B from 1 to 24, not " + QuotedExcerpt(text));
    options.firstWeek = first;
    options.lastWeek = last;
    return Status::Ok();
}

std::string ErrorLine(std::string message)
{
    // Errors are one line, for scripts to read, and show what came from a
    // file or the command line escaped.
    std::replace(message.begin(), message.end(), '\n', ' ');
    return "tailgate-cli: " + EscapeForDisplay(message) + '\n';
}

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

// What the organiser asked of an import on the command line.
struct ImportRequest {
    ImportOptions options;
    SlateRules rules;
    std::vector<std::pair<std::string, std::string>> maps;  // code, team as typed
    bool rename = false;
    bool dryRun = false;
};

Status ParseImportRequest(const std::vector<std::string>& args, ImportRequest& request)
{
    for (std::size_t i = 1; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (arg == "--replace" || arg == "--dry-run" || arg == "--rename") {
            (arg == "--replace"       ? request.options.replace
                 : arg == "--dry-run" ? request.dryRun
                                      : request.rename)
                = true;
            continue;
        }
        static const std::vector<std::string> kValued
            = {"--weeks", "--map", "--games-per-week", "--keep", "--skip", "--game-of-week"};
        if (std::find(kValued.begin(), kValued.end(), arg) == kValued.end())
            return Status::Failure("unknown option " + QuotedExcerpt(arg));
        if (i + 1 >= args.size())
            return Status::Failure("the option " + arg + " needs a value");
        const std::string& value = args[++i];
        if (arg == "--weeks") {
            if (auto status = WeekRange(value, request.options); !status.ok())
                return status;
        } else if (arg == "--map") {
            const auto equals = value.find('=');
            if (equals == std::string::npos || equals == 0 || equals + 1 == value.size())
                return Status::Failure("--map needs CODE=TEAM, with TEAM a number or a name as \"tailgate-cli "
                                       "teams\" lists them, not "
                                       + QuotedExcerpt(value));
            request.maps.emplace_back(value.substr(0, equals), value.substr(equals + 1));
        } else if (arg == "--games-per-week") {
            if (!ParseWhole(value, request.rules.gamesPerWeek) || request.rules.gamesPerWeek < 1
                || request.rules.gamesPerWeek > GamesPerWeek)
                return Status::Failure("--games-per-week must be a number from 1 to 15, not " + QuotedExcerpt(value));
        } else {
            const auto key = ParseGameKey(value);
            if (!key)
                return Status::Failure(arg + " needs WEEK:AWAY@HOME, such as 3:ARI@ATL, not " + QuotedExcerpt(value));
            (arg == "--keep"       ? request.rules.keep
                 : arg == "--skip" ? request.rules.skip
                                   : request.rules.gameOfWeek)
                .push_back(*key);
        }
    }
    return Status::Ok();
}

// The organiser's --map choices as team numbers.
Status TeamsChosen(const ImportRequest& request, const std::array<std::string, NumTeams>& names, TeamChoices& chosen)
{
    for (const auto& [code, typed] : request.maps) {
        const auto team = TeamForChoice(typed, names);
        if (!team)
            return Status::Failure("--map " + QuotedExcerpt(code + "=" + typed) + ": " + QuotedExcerpt(typed)
                                   + " is no team number from 1 to 137 and no one team's name; \"tailgate-cli "
                                     "teams\" lists them");
        chosen[code] = *team;
    }
    return Status::Ok();
}

// The codes of the games in the weeks imported.
std::vector<std::string> CodesInWeeks(const ImportedGames& games, const ImportOptions& options)
{
    std::vector<std::string> codes;
    for (const ImportedGame& game : games.games) {
        if (game.week < options.firstWeek || game.week > options.lastWeek)
            continue;
        for (const std::string& code : {game.away, game.home}) {
            if (std::none_of(codes.begin(), codes.end(), [&code](const std::string& other) {
                    return !CodeLess{}(code, other) && !CodeLess{}(other, code);
                }))
                codes.push_back(code);
        }
    }
    return codes;
}

std::string OfferLine(const RenameOffer& offer, const std::array<std::string, NumTeams>& names, bool accepted)
{
    if (offer.team != 0)
        return offer.code + " plays in team " + std::to_string(offer.team) + " "
            + TrimAndCut(names[static_cast<std::size_t>(offer.team)], std::string::npos)
            + (accepted ? ", renamed " : ": --rename names it ") + offer.name + ".";
    // A school's code is its name: quoted as a shell takes it, and cut.
    const bool plain = offer.code.size() <= 60 && offer.code.find(' ') == std::string::npos;
    const std::string code = plain ? offer.code : QuotedExcerpt(offer.code);
    const std::string who = offer.name == offer.code ? code : code + " (" + offer.name + ")";
    if (offer.spareSlots.empty())
        return who + " has no team and no team is spare: --map it to one.";
    const int spare = offer.spareSlots.front();
    return who + " has no team: " + (accepted ? "it takes" : "--rename gives it") + " team " + std::to_string(spare)
        + " " + TrimAndCut(names[static_cast<std::size_t>(spare)], std::string::npos) + ", which no game uses yet"
        + (accepted ? "." : ", or --map " + code + "=TEAM.");
}

// The codes without a team in the games the slates take: schools the
// organiser kept on purpose, offered a spare slot.
std::vector<std::string> KeptWithoutSlot(const ImportedGames& games, const TeamMapping& mapping,
                                         const std::vector<WeekSlate>& slates)
{
    std::vector<std::string> codes;
    for (const WeekSlate& slate : slates) {
        for (const std::size_t index : slate.chosen) {
            for (const std::string& code : {games.games[index].away, games.games[index].home}) {
                if (mapping.teams.count(code) == 0
                    && std::none_of(codes.begin(), codes.end(), [&code](const std::string& other) {
                           return !CodeLess{}(code, other) && !CodeLess{}(other, code);
                       }))
                    codes.push_back(code);
            }
        }
    }
    return codes;
}

// Imports games into the season, which was read with the pool locked unless
// this is a dry run. Errors come first, on standard error; then the preview.
Status ImportGames(Season& season, const PoolFolder& folder, const std::vector<std::string>& args, std::ostream& out,
                   std::ostream& err)
{
    if (args.empty() || args.front().starts_with("--"))
        return Status::Failure("import games needs the file to read");
    ImportRequest request;
    if (auto status = ParseImportRequest(args, request); !status.ok())
        return status;
    TeamChoices chosen;
    if (auto status = TeamsChosen(request, season.TeamNames, chosen); !status.ok())
        return status;
    // No system has a path longer than this; the error quotes what it says.
    constexpr std::size_t kLongestPath = 4096;
    std::optional<std::string> text;
    if (args.front().size() <= kLongestPath) {
        if (auto status = ReadFileIfExists(args.front(), text); !status.ok())
            return status;
    }
    if (!text)
        return Status::Failure("There is no file " + QuotedExcerpt(args.front()) + ".");
    ImportedGames games;
    std::vector<std::string> errors;
    if (auto status = ReadImportedGames(*text, games, errors); !status.ok())
        return status;
    text.reset();  // the games are read: the file's text is not needed any more
    ProfileDocument settings;
    if (auto status = SettingsFile(folder.settingsFile()).load(settings); !status.ok())
        return status;
    TeamMapping mapping = MapTeams(games, chosen, settings, season.TeamNames);
    // The schools kept without a slot are known once the rules are applied.
    std::vector<std::string> ruleErrors;
    const auto kept = KeptWithoutSlot(
        games, mapping, ChooseSlates(games, mapping, request.options, request.rules, settings, ruleErrors));
    const auto offers
        = RenameOffers(mapping, CodesInWeeks(games, request.options), season.Games, season.TeamNames, kept);
    const std::array<std::string, NumTeams> namesBefore = season.TeamNames;
    std::array<std::string, NumTeams> names = season.TeamNames;
    if (request.rename) {
        ProfileDocument scratch = settings;
        std::array<std::string, NumTeams> abbrs = season.TeamAbbrs;
        AcceptRenames(offers, mapping, scratch, names, abbrs);
    }
    // A school kept on purpose is chosen by its rule alone: the spare slot
    // --rename gives it never makes it one of the week's first choice, so a
    // full week is the same error with or without --rename.
    TeamMapping choiceMapping = mapping;
    for (const std::string& code : kept)
        choiceMapping.teams.erase(code);
    const auto slates = ChooseSlates(games, choiceMapping, request.options, request.rules, settings, errors);
    ImportPlan plan = PlanImport(season.Games, season.Players, games, mapping, slates, request.options);
    plan.errors.insert(plan.errors.begin(), errors.begin(), errors.end());
    if (request.rename) {
        const auto clashes = RenameClashes(offers, namesBefore);
        plan.errors.insert(plan.errors.end(), clashes.begin(), clashes.end());
    }
    if (plan.ok() && plan.weeks.empty() && !games.empty())
        plan.errors.push_back("The file has no games in weeks " + std::to_string(request.options.firstWeek) + "-"
                              + std::to_string(request.options.lastWeek) + ".");
    // Codes come from the file, so nothing of theirs reaches the terminal
    // unescaped; a line break from the file shows as one.
    for (const std::string& error : plan.errors)
        err << ErrorLine(EscapeForDisplay(error));
    if (std::any_of(plan.errors.begin(), plan.errors.end(),
                    [](const std::string& error) { return error.starts_with("No team for the code"); }))
        err << ErrorLine("Give each such code a team with --map CODE=TEAM (a number or a name), or leave its games "
                         "out with --skip WEEK:AWAY@HOME; \"tailgate-cli teams\" lists the teams.");
    const bool anyWeek
        = std::any_of(plan.weeks.begin(), plan.weeks.end(), [](const WeekPreview& week) { return week.applied; });
    const bool nothingNew
        = anyWeek && (!request.rename || offers.empty()) && ChangesNothing(plan, season.Games, season.Players);
    const PreviewOf preview = request.dryRun || !anyWeek || nothingNew ? PreviewOf::Plan : PreviewOf::Written;
    for (const std::string& line : PreviewLines(plan, games, mapping, names, preview))
        out << EscapeForDisplay(line) << '\n';
    for (const RenameOffer& offer : offers)
        out << EscapeForDisplay(OfferLine(offer, namesBefore, request.rename)) << '\n';
    if (!plan.ok()) {
        out << "Nothing was written.\n";
        return Status::Failure("the file has errors; nothing was written");
    }
    if (!anyWeek)
        return Status::Failure("no week of the file can be imported as it stands (the preview says why); nothing "
                               "was written");
    if (nothingNew) {
        out << "Nothing to import: the pool already holds these games.\n";
        return Status::Ok();
    }
    if (request.dryRun)
        return Status::Ok();
    const std::vector<RenameOffer> renames = request.rename ? offers : std::vector<RenameOffer>{};
    return SaveGameImport(season, folder, {plan, mapping, games, slates, renames, {}});
}

// Imports members' picks into the season, read with the pool locked unless
// this is a dry run. Errors come first, on standard error; then the preview.
Status ImportPicks(Season& season, const PoolFolder& folder, const std::vector<std::string>& args, std::ostream& out,
                   std::ostream& err)
{
    std::vector<PicksSource> sources;
    std::optional<int> week;
    HeadingMeanings given;
    bool replace = false;
    bool dryRun = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (arg == "--replace" || arg == "--dry-run") {
            (arg == "--replace" ? replace : dryRun) = true;
        } else if (arg == "--week") {
            int value = 0;
            if (i + 1 >= args.size() || !ParseWhole(args[i + 1], value) || value < 1 || value > NumWeeks)
                return Status::Failure("--week needs a week from 1 to 24");
            week = value;
            ++i;
        } else if (arg == "--column") {
            const std::string column = i + 1 < args.size() ? args[i + 1] : std::string();
            const std::size_t equals = column.rfind('=');
            const std::string meaning
                = equals == std::string::npos ? std::string() : AsciiLower(column.substr(equals + 1));
            if (equals == 0 || !IsHeadingMeaning(meaning))
                return Status::Failure("--column needs HEADING=MEANING, with MEANING member, week, tiebreak, g1..g15, "
                                       "c1..c15 or ignore");
            given[PicksHeadingKey(column.substr(0, equals))] = meaning;
            ++i;
        } else if (arg.starts_with("--")) {
            return Status::Failure("unknown option \"" + arg + "\"");
        } else {
            std::optional<std::string> text;
            if (auto status = ReadFileIfExists(arg, text); !status.ok())
                return status;
            if (!text)
                return Status::Failure("There is no file \"" + arg + "\".");
            sources.push_back({std::filesystem::path(arg).filename().string(), std::move(*text)});
        }
    }
    if (sources.empty())
        return Status::Failure("import picks needs the files to read");
    ProfileDocument settings;
    if (auto status = SettingsFile(folder.settingsFile()).load(settings); !status.ok())
        return status;
    const HeadingMeanings meanings = HeadingMeaningsFor(sources, season, settings, given);
    std::vector<ImportedPicks> rows;
    std::vector<std::string> errors;
    constexpr std::size_t kLongest = 60;  // a binary file's first line is no heading to suggest
    const auto remedy = [](const std::string& heading) {
        return "--column \"" + (Utf8Length(heading) > kLongest ? std::string("HEADING") : heading)
            + "=MEANING\" says what it holds.";
    };
    ReadImportedPicks(sources, season, week, rows, errors, meanings, &settings, remedy);
    const auto preview = PreviewPicks(season, rows, replace, errors);
    for (const std::string& error : errors)
        err << ErrorLine(EscapeForDisplay(error));
    for (const std::string& note : UnusedConfidenceNotes(sources, season, meanings, &settings))
        out << EscapeForDisplay(note) << '\n';
    for (const std::string& heading : PassedOverHeadings(sources, season, meanings, &settings)) {
        if (Utf8Length(heading) > kLongest)
            out << EscapeForDisplay("Column \"" + FitToWidth(heading, kLongest) + "...\" is passed over.") << '\n';
        else
            out << EscapeForDisplay("Column \"" + heading + "\" is passed over; --column \"" + heading
                                    + "=MEANING\" says what it holds.")
                << '\n';
    }
    for (const std::string& line : PicksPreviewLines(season, preview))
        out << EscapeForDisplay(line) << '\n';
    if (!errors.empty()) {
        out << "Nothing was written.\n";
        return Status::Failure("the files have errors; nothing was written");
    }
    const auto count = [&preview](PicksChange change) {
        return std::count_if(preview.begin(), preview.end(),
                             [change](const PicksPreviewRow& row) { return row.change == change; });
    };
    if (count(PicksChange::New) + count(PicksChange::Replaced) == 0) {
        // Nothing to write: a week already there is no failure, a week left
        // alone or a file without rows is.
        const auto conflicts = count(PicksChange::Conflict);
        if (conflicts > 0) {
            out << "No picks to import: " << conflicts << " of the members' weeks conflict with the picks there "
                << "(--replace imports them).\n";
            return Status::Failure("nothing was imported");
        }
        if (preview.empty()) {
            out << "No picks to import: the files hold no rows of picks.\n";
            return Status::Failure("nothing was imported");
        }
        out << "No picks to import: the pool already holds them.\n";
        return Status::Ok();
    }
    if (dryRun)
        return Status::Ok();
    const std::vector<PlayerRec> before = season.Players;
    ApplyPicks(season, preview);
    if (auto status = SaveSeasonPool(season, folder); !status.ok()) {
        season.Players = before;
        return Status::Failure(status.message() + " Nothing was imported.");
    }
    // What the columns hold is remembered once the picks they read are saved.
    if (!given.empty()) {
        if (auto status = SettingsFile(folder.settingsFile()).update([&given](ProfileDocument& document) {
                RememberHeadings(given, document);
            });
            !status.ok())
            return Status::Failure(status.message()
                                   + " The picks were imported, but what the columns hold is not remembered.");
    }
    return Status::Ok();
}

// The week's pages in the folder of --out, which is made when missing (its
// parent must exist); one line a file written.
Status Publish(const Season& season, const std::vector<std::string>& args, std::ostream& out)
{
    ExportOptions options;
    int week = 1;
    if (auto status = ParseExportOptions(args, {"--week", "--out"}, options); !status.ok())
        return status;
    if (auto status = WeekOption(options, "week", DefaultPublishWeek(season), week); !status.ok())
        return status;
    const auto given = options.values.find("out");
    if (given == options.values.end() || given->second.empty())
        return Status::Failure("publish needs --out DIR, the folder for the pages");
    if (auto status = PublishableWeek(season, week); !status.ok())
        return status;
    const std::filesystem::path folder = given->second;
    std::error_code error;
    if (!std::filesystem::exists(folder, error) && !std::filesystem::create_directory(folder, error))
        return Status::Failure("Could not create the folder " + QuotedExcerpt(folder.string()) + ": " + error.message()
                               + ".");
    std::vector<std::string> written;
    if (auto status = PublishWeek(season, week, folder, written); !status.ok())
        return status;
    out << "Published week " << week << " in " << folder.string() << ": " << written.size() << " files.\n";
    return out.flush() ? Status::Ok() : Status::Failure("could not write to standard output");
}

Status BackUp(const PoolFolder& folder, std::ostream& out)
{
    BackupResult made;
    if (auto status = BackUpSeason(folder, BackupName(std::time(nullptr)), made); !status.ok())
        return status;
    out << made.folder.string() << '\n';
    return Status::Ok();
}

Status Restore(const PoolFolder& folder, const std::string& name, std::ostream& out)
{
    PoolLock lock;
    if (auto status = lock.acquire(folder); !status.ok())
        return status;
    // Saves of killed programs left their temporaries behind; nothing else
    // can be writing now.
    RemoveStaleTemporaries(folder);
    // A restore stopped after its files were ready is completed first.
    std::vector<std::string> finished;
    if (auto status = FinishInterruptedRestore(folder, finished); !status.ok())
        return status;
    for (const std::string& file : finished)
        out << "Completed an interrupted restore of " << file << '\n';
    std::filesystem::path safety;
    std::vector<std::string> restored;
    const Status status = RestoreSeason(folder, name, BackupName(std::time(nullptr)), safety, restored);
    if (!safety.empty())
        out << "Backed up the files as they were to " << safety.string() << '\n';
    for (const std::string& file : restored)
        out << "Restored " << file << '\n';
    return status;
}

int Fail(std::ostream& err, const std::string& message)
{
    err << ErrorLine(message);
    return 1;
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

int WeeksWithPicks(const PlayerRec& player)
{
    int weeks = 0;
    for (int week = 0; week < NumWeeks; ++week)
        weeks += HasPicksInWeek(player, week) ? 1 : 0;
    return weeks;
}

void PrintTeams(const Season& season, std::ostream& out)
{
    for (int team = 1; team < NumTeams; ++team) {
        const auto slot = static_cast<std::size_t>(team);
        out << PadLeft(team, 3) << "  " << PadRight(EscapeForDisplay(TrimAndCut(season.TeamNames[slot], 18)), 20)
            << EscapeForDisplay(TrimAndCut(season.TeamAbbrs[slot], 4)) << '\n';
    }
}

void PrintInfo(const Season& season, const PoolFolder& folder, std::ostream& out)
{
    const PoolSettings& options = season.Options;
    out << "Pool folder: " << EscapeForDisplay(folder.path().string()) << '\n';
    out << "Current week: " << season.CurrentWeek << '\n';
    out << "PointSpreads=" << EscapeForDisplay(options.PointSpreads) << '\n';
    out << "PSEntrys=" << EscapeForDisplay(options.PSEntrys) << '\n';
    out << "PoolSort=" << EscapeForDisplay(options.PoolSort) << '\n';
    out << "MondayPts=" << EscapeForDisplay(options.MondayPts) << '\n';
    out << "MaxCPoints=" << EscapeForDisplay(options.MaxCPoints) << '\n';
    out << "TBMethod=" << EscapeForDisplay(options.TBMethod) << '\n';
    out << "SecondaryTB=" << EscapeForDisplay(options.SecondaryTB) << '\n';
    out << "Members: " << season.NumPlayers() << '\n';
    for (const auto& player : season.Players) {
        out << EscapeForDisplay(TrimmedName(player)) << " (ID " << player.PlayerId << "): picks in " << WeeksWithPicks(player)
            << (WeeksWithPicks(player) == 1 ? " week\n" : " weeks\n");
    }
    for (int week = 0; week < NumWeeks; ++week) {
        const WeekCounts counts = CountWeekGames(season, week);
        if (counts.scheduled > 0)
            out << "Week " << week + 1 << ": " << counts.scheduled << (counts.scheduled == 1 ? " game, " : " games, ")
                << counts.scored << " scored\n";
    }
}

}  // namespace

// Every export, by the name that follows "export".
using Exporter = Status (*)(Season&, const PoolFolder&, const std::vector<std::string>&, std::ostream&);
const std::map<std::string, Exporter>& Exporters()
{
    static const std::map<std::string, Exporter> exporters = {
        {"standings",
         [](Season& s, const PoolFolder&, const auto& a, std::ostream& o) { return ExportStandings(s, a, o); }},
        {"poolstats",
         [](Season& s, const PoolFolder&, const auto& a, std::ostream& o) { return ExportPoolStats(s, a, o); }},
        {"results",
         [](Season& s, const PoolFolder&, const auto& a, std::ostream& o) { return ExportResults(s, a, o); }},
        {"matrix", [](Season& s, const PoolFolder&, const auto& a, std::ostream& o) { return ExportMatrix(s, a, o); }},
        {"allpicks",
         [](Season& s, const PoolFolder& f, const auto& a, std::ostream& o) { return ExportAllPicks(s, f, a, o); }},
        {"picksheet",
         [](Season& s, const PoolFolder&, const auto& a, std::ostream& o) { return ExportPicksheet(s, a, o); }},
        {"marquee",
         [](Season& s, const PoolFolder&, const auto& a, std::ostream& o) { return ExportMarquee(s, a, o); }},
        {"pickform",
         [](Season& s, const PoolFolder&, const auto& a, std::ostream& o) { return ExportPickForm(s, a, o); }},
        {"playerstats",
         [](Season& s, const PoolFolder&, const auto& a, std::ostream& o) { return ExportPlayerStats(s, a, o); }},
        {"poolroom",
         [](Season& s, const PoolFolder&, const auto& a, std::ostream& o) { return ExportPoolRoom(s, a, o); }},
        {"sportsbox",
         [](Season& s, const PoolFolder& f, const auto& a, std::ostream& o) { return ExportSportsBox(s, f, a, o); }},
    };
    return exporters;
}

namespace {

// The command `args` name, when their form is right: "info", "export
// standings", ...; nothing otherwise.
std::optional<std::string> CommandOf(const std::vector<std::string>& args)
{
    const std::string& first = args.front();
    if ((first == "info" || first == "check" || first == "backup" || first == "teams") && args.size() == 1)
        return first;
    if (first == "restore" && args.size() == 2)
        return first;
    if (first == "publish")
        return first;
    if (first == "export" && args.size() >= 2 && Exporters().count(args[1]) != 0)
        return first + " " + args[1];
    if (first == "import" && args.size() >= 2 && (args[1] == "games" || args[1] == "picks"))
        return first + " " + args[1];
    return std::nullopt;
}

int Help(const std::string& topic, std::ostream& out, std::ostream& err)
{
    if (topic.empty()) {
        out << FullUsage();
    } else if (const auto usage = CommandUsage(topic)) {
        out << *usage;
    } else {
        return Fail(err,
                    "there is no command " + QuotedExcerpt(topic) + "; \"tailgate-cli --help\" lists the commands");
    }
    return out.flush() ? 0 : Fail(err, "could not write to standard output");
}

int UnknownCommand(const std::vector<std::string>& args, std::ostream& err)
{
    if (args.empty())
        return Fail(err, "no command given; \"tailgate-cli --help\" lists the commands");
    const std::string& first = args.front();
    if (CommandUsage(first))
        return Fail(err,
                    "wrong use of " + QuotedExcerpt(first) + "; \"tailgate-cli help " + first + "\" shows its form");
    return Fail(err, "unknown command " + QuotedExcerpt(first) + "; \"tailgate-cli --help\" lists the commands");
}

// Whether the command saves into the pool's own files.
bool WritesToPool(const std::string& command, const std::vector<std::string>& args)
{
    return (command == "import games" || command == "import picks")
        && std::find(args.begin(), args.end(), "--dry-run") == args.end();
}

// What a command that went through had changed, for an error that comes
// after it: a script must not take a failed report for a failed change.
std::string DoneNote(const std::string& command, const std::vector<std::string>& args)
{
    if (WritesToPool(command, args))
        return command == "import picks" ? ", but the picks were imported and saved"
                                         : ", but the games were imported and saved";
    if (command == "backup")
        return ", but the backup was made";
    if (command == "restore")
        return ", but the backup's files were restored";
    return "";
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

// Runs a recognised command on the loaded pool.
Status RunCommand(const std::string& command, Season& season, const PoolFolder& folder,
                  const std::vector<std::string>& args, std::ostream& out, std::ostream& err)
{
    if (command == "info") {
        PrintInfo(season, folder, out);
        return Status::Ok();
    }
    if (command == "check") {
        out << "The pool's files are whole.\n";
        return Status::Ok();
    }
    if (command == "teams") {
        PrintTeams(season, out);
        return Status::Ok();
    }
    if (command == "backup")
        return BackUp(folder, out);
    if (command == "restore")
        return Restore(folder, args[1], out);
    const std::vector<std::string> options(args.begin() + 2, args.end());
    if (command == "import games")
        return ImportGames(season, folder, options, out, err);
    if (command == "import picks")
        return ImportPicks(season, folder, options, out, err);
    if (command == "publish")
        return Publish(season, std::vector<std::string>(args.begin() + 1, args.end()), out);
    return Exporters().at(args[1])(season, folder, options, out);
}

}  // namespace

int RunCli(std::vector<std::string> args, const FolderEnvironment& environment, std::ostream& out, std::ostream& err)
{
    std::optional<std::string> dataDir;
    if (auto status = TakeDataDirOption(args, dataDir); !status.ok())
        return Fail(err, status.message());
    if (args.size() == 1 && args.front() == "--version") {
        out << "tailgate-cli " TAILGATE_VERSION "\n";
        return out.flush() ? 0 : Fail(err, "could not write to standard output");
    }
    if (!args.empty()) {
        if (const auto topic = HelpTopic(args))
            return Help(*topic, out, err);
    }
    const auto command = args.empty() ? std::nullopt : CommandOf(args);
    if (!command)
        return UnknownCommand(args, err);

    std::filesystem::path path;
    if (auto status = ChoosePoolFolder(dataDir, environment, path); !status.ok())
        return Fail(err, status.message());
    // The companion only reads: a mistyped folder is an error, never a new pool.
    if (auto status = FindPoolFolder(path); !status.ok())
        return Fail(err, status.message());

    const PoolFolder folder(path);
    const bool writes = WritesToPool(*command, args);
    // A command that saves holds the pool from before it reads until it has
    // saved: another one in between would have its work saved over.
    PoolLock lock;
    if (writes) {
        if (auto status = lock.acquire(folder); !status.ok())
            return Fail(err, status.message());
        RemoveStaleTemporaries(folder);
    }
    bool restoreLeftPending = false;
    if (auto status = SettlePendingRestore(folder, *command, writes, lock, restoreLeftPending, err); !status.ok())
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
    if (*command == "check") {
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
    if (auto status = RunCommand(*command, season, folder, args, out, err); !status.ok())
        return Fail(err, status.message());
    // A full disk or a closed pipe shows only when the output is flushed.
    if (!out.flush())
        return Fail(err, "could not write to standard output" + DoneNote(*command, args));
    return 0;
}

}  // namespace tailgate
