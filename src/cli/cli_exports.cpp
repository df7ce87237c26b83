/*
 * Implements the export commands. Each handler turns the options the table has already checked
 * into an ExportOptions map with ExportValues and resolves its weeks with WeekOption, which falls
 * back to the season's current week or another default. It then builds a report model over the
 * loaded season and hands DeliverReport two lazy builders, one for the text layout and one for the
 * tables. DeliverReport picks text, CSV or JSON from --format and calls only the builder that
 * format needs. Deliver writes the result to standard output, or atomically to the --out file
 * unless that file lies inside the pool folder. Several handlers set CurrentWeek on the run's
 * shared season before they build their model, so the model sees the requested week.
 */
#include "cli/cli_handlers.h"

#include "model/files/profile_file.h"
#include "model/reports/all_picks.h"
#include "model/reports/pick_form.h"
#include "model/reports/pick_matrix.h"
#include "model/reports/picksheets.h"
#include "model/reports/results_by_team.h"
#include "model/scoring/marquee.h"
#include "model/scoring/player_stats.h"
#include "model/scoring/pool_room.h"
#include "model/scoring/pool_stats.h"
#include "model/scoring/scoring.h"
#include "model/scoring/standings.h"
#include "model/season/main_commands.h"
#include "model/sportsbox/sports_box.h"
#include "model/sportsbox/sports_box_files.h"
#include "model/text/plain_text.h"
#include "model/text/report_table.h"
#include "model/text/text_codec.h"

#include <algorithm>
#include <filesystem>
#include <functional>
#include <ostream>

namespace tailgate::cli {

ExportOptions ExportValues(const ParsedOptions& parsed)
{
    ExportOptions options;
    for (const auto& [name, values] : parsed.given) {
        if (name == "--show-all")
            options.showAll = true;
        else if (!values.empty())
            options.values[name.substr(2)] = values.back();
    }
    return options;
}

// An empty result means the text is accepted; any other result is the error line to print. For
// example, CheckWeek("--week", "0") parses 0, fails the lower bound and returns the message
// quoting "0".
std::string CheckWeek(const std::string& option, const std::string& text)
{
    int week = 0;
    if (!ParseWhole(text, week) || week < 1 || week > NumWeeks)
        return option + " must be a week from 1 to 24, not " + QuotedExcerpt(text);
    return "";
}

// Only a given value is checked against 1..NumWeeks; the fallback is passed through as it is.
Status WeekOption(const ExportOptions& options, const std::string& name, int fallback, int& week)
{
    const auto it = options.values.find(name);
    if (it == options.values.end()) {
        week = fallback;
        return Status::Ok();
    }
    if (const std::string error = CheckWeek("--" + name, it->second); !error.empty())
        return Status::Failure(error);
    // This parse repeats the one CheckWeek just made on the same text, so it fills week with the
    // value that was checked.
    ParseWhole(it->second, week);
    return Status::Ok();
}

std::string CheckMember(const std::string& text)
{
    int id = 0;
    return ParseWhole(text, id) ? "" : "--member must be a member's ID, not " + QuotedExcerpt(text);
}

namespace {

// Whether the file would land in the pool folder (or a folder inside it),
// links followed: an export never replaces the pool's own files.
bool InsidePoolFolder(const std::filesystem::path& file, const PoolFolder& folder)
{
    // weakly_canonical resolves links in the part of each path that exists, so a link to the pool
    // folder and the folder itself compare equal, and the export file need not exist yet.
    std::error_code error;
    const std::filesystem::path pool = std::filesystem::weakly_canonical(folder.path(), error);
    const std::filesystem::path target = std::filesystem::weakly_canonical(std::filesystem::absolute(file), error);
    // When path resolution reports an error, the answer is false and the export goes on to the
    // write.
    if (error)
        return false;
    // Walks up from the file's folder. For target /home/p/pool/sub/a.txt and pool /home/p/pool it
    // compares /home/p/pool/sub, then /home/p/pool, and matches.
    for (std::filesystem::path at = target.parent_path(); !at.empty(); at = at.parent_path()) {
        if (at == pool)
            return true;
        // At the root, parent_path returns the path itself, so without this test the loop would
        // never end for an absolute path.
        if (at == at.parent_path())
            break;
    }
    return false;
}

// Sends an export to the file of --out, or to standard output when it is
// not given or is "-".
Status Deliver(const CommandRun& run, const ExportOptions& options, const std::string& text)
{
    const auto it = options.values.find("out");
    if (it == options.values.end() || it->second == "-") {
        run.out << text;
        // The stream state after the write is checked here, but an error that appears only on
        // flush is caught by RunCli's own flush after the handler returns.
        return run.out ? Status::Ok() : Status::Failure("could not write to standard output");
    }
    if (InsidePoolFolder(it->second, run.folder))
        return Status::Failure("--out " + QuotedExcerpt(it->second)
                               + " is in the pool folder, which an export never changes: choose a file elsewhere");
    // Like every save: a full disk or a kill leaves the old file, never half a new one.
    return WriteFileAtomically(it->second, text);
}

// A report in the format --format names: its text layout (the default), or
// its tables as CSV or as one JSON object headed by the title, each member
// row with the member's ID.
Status DeliverReport(const CommandRun& run, const ExportOptions& options, const std::string& title,
                     const std::function<std::string()>& text, const std::function<std::vector<ReportTable>()>& tables)
{
    // A --format name that TableFormatNamed does not recognise yields the text layout, the same as
    // no --format at all.
    const auto given = options.values.find("format");
    const TableFormat format = given == options.values.end()
        ? TableFormat::Text
        : TableFormatNamed(given->second).value_or(TableFormat::Text);
    // Only the builder the format needs is called, so a report's tables are never computed for a
    // text export, and its text never for CSV or JSON.
    switch (format) {
    case TableFormat::Csv:
        return Deliver(run, options, TablesCsv(WithMemberIds(tables(), run.season.Players)));
    case TableFormat::Json:
        return Deliver(run, options, TablesJson(title, WithMemberIds(tables(), run.season.Players)));
    case TableFormat::Text:
        break;
    }
    return Deliver(run, options, text());
}

// The options of an export of one week: --week (the current week when not
// given) and --out.
Status ParseWeekExport(const Season& season, const ExportOptions& options, int& week)
{
    return WeekOption(options, "week", season.CurrentWeek, week);
}

}  // namespace

// Covers weeks start..end: start defaults to 1, end to the season's current week.
Status ExportStandings(const CommandRun& run)
{
    Season& season = run.season;
    const ExportOptions options = ExportValues(run.options);
    int start = 1;
    int end = 1;
    if (auto status = WeekOption(options, "start", 1, start); !status.ok())
        return status;
    if (auto status = WeekOption(options, "end", season.CurrentWeek, end); !status.ok())
        return status;
    // Any --view other than "season" leaves the model's week view.
    const std::string view = options.values.count("view") ? options.values.at("view") : "week";
    const std::map<std::string, int> sortItems = {{"Wins", 1}, {"WinPct", 2}, {"Confidence", 3}, {"Names", 4}};
    const std::string sort = options.values.count("sort") ? options.values.at("sort") : season.Options.PoolSort;

    // The window's own sequence: opened on the end week, the start week
    // spun to its place, the sort chosen, the view chosen, all shown.
    season.CurrentWeek = static_cast<std::int16_t>(end);
    StandingsModel standings(season);
    if (start != 1)
        standings.setStartWeek(start);
    // The sort is chosen only when --sort was given and either differs from the pool's own sort or
    // is Names. With pool sort Wins, "--sort Wins" leaves the model's initial order.
    if (options.values.count("sort") && (sort != season.Options.PoolSort || sort == "Names"))
        standings.chooseSort(sortItems.at(sort));
    if (view == "season")
        standings.chooseView(StandingsView::Season);
    if (options.showAll)
        standings.setShowAll(true);
    // The title is the first heading line, so headingLines must not be empty here.
    return DeliverReport(
        run, options, standings.headingLines().front(), [&] { return standings.textFile(); },
        [&] { return std::vector<ReportTable>{standings.table()}; });
}

Status ExportPoolStats(const CommandRun& run)
{
    const ExportOptions options = ExportValues(run.options);
    int week = 1;
    if (auto status = ParseWeekExport(run.season, options, week); !status.ok())
        return status;
    // The lambdas capture stats by reference; that is sound because DeliverReport calls them
    // before this function returns.
    const PoolStatsModel stats(run.season, week);
    return DeliverReport(
        run, options, stats.title(), [&] { return stats.textFile(); }, [&] { return stats.tables(); });
}

Status ExportResults(const CommandRun& run)
{
    const ExportOptions options = ExportValues(run.options);
    int week = 1;
    if (auto status = ParseWeekExport(run.season, options, week); !status.ok())
        return status;
    return DeliverReport(
        run, options, "Results  Week " + std::to_string(week), [&] { return ResultsFileText(run.season, week); },
        [&] { return ResultsTables(run.season, week); });
}

// The on-screen matrix's text file: "Show All Players" stays ticked unless
// --active-only, "View Confidence Points" is ticked with --confidence.
Status ExportMatrix(const CommandRun& run)
{
    // These flags take no value, so they are read from run.options: ExportValues keeps only
    // options that have values.
    const bool activeOnly = run.options.has("--active-only");
    const bool confidence = run.options.has("--confidence");
    const ExportOptions options = ExportValues(run.options);
    int week = 1;
    if (auto status = ParseWeekExport(run.season, options, week); !status.ok())
        return status;
    // Showing all players is the default; --active-only turns it off.
    const PickMatrix matrix(run.season, week, !activeOnly, confidence);
    return DeliverReport(
        run, options, "Player Selections For Week " + std::to_string(week), [&] { return matrix.textFile(); },
        [&] { return matrix.tables(); });
}

// The all-picks report's text file, its choices defaulting to the ones the
// window last saved.
Status ExportAllPicks(const CommandRun& run)
{
    Season& season = run.season;
    const ExportOptions options = ExportValues(run.options);
    int week = 1;
    if (auto status = WeekOption(options, "week", season.CurrentWeek, week); !status.ok())
        return status;
    ProfileDocument settings;
    // The report's saved choices come from the settings file, so a settings file that cannot be
    // loaded ends the export.
    if (auto status = SettingsFile(run.folder.settingsFile()).load(settings); !status.ok())
        return status;
    AllPicksChoice choice = ReadAllPicksChoice(settings);
    if (const auto it = options.values.find("order"); it != options.values.end())
        choice.standingsOrder = it->second == "Standings";
    if (const auto it = options.values.find("players"); it != options.values.end())
        choice.activeOnly = it->second == "Active";
    // The report reads the requested week as the current one, as the standings export does.
    season.CurrentWeek = static_cast<std::int16_t>(week);
    const AllPicksReport report(season, week, choice);
    return DeliverReport(
        run, options, "Player Selections Week " + std::to_string(week), [&] { return report.textFile(); },
        [&] { return report.tables(); });
}

// The text file of a picksheet window: kind, grouping and comment default to
// the standard sheet and the pool's own choices.
Status ExportPicksheet(const CommandRun& run)
{
    Season& season = run.season;
    const ExportOptions options = ExportValues(run.options);
    PicksheetSetup setup;
    if (auto status = WeekOption(options, "week", season.CurrentWeek, setup.week); !status.ok())
        return status;
    const std::string kind = options.values.count("kind") ? options.values.at("kind") : "standard";
    const std::map<std::string, PicksheetKind> kinds = {
        {"standard", PicksheetKind::Standard}, {"topten", PicksheetKind::TopTen}, {"tearoff", PicksheetKind::Tearoff}};
    // kinds.at throws for a name outside the map, so --kind must be standard, topten or tearoff
    // here.
    setup.kind = kinds.at(kind);
    const std::string group = options.values.count("group") ? options.values.at("group") : season.Options.GroupBy;
    // Any grouping other than "FavUnd" sets favUnd to false.
    setup.favUnd = group == "FavUnd";
    const std::string comment
        = options.values.count("comment") ? options.values.at("comment") : season.Options.PicksheetComment;
    setup.comment = SplitComment(comment, false);
    TopTenTables tables;
    // The top-ten tables are computed only for that kind of sheet. setup.topTen points at the
    // local tables, which stay alive until DeliverReport has returned.
    if (setup.kind == PicksheetKind::TopTen) {
        season.CurrentWeek = static_cast<std::int16_t>(setup.week);
        tables = ComputeTopTen(season, setup.week);
        setup.topTen = &tables;
    }
    return DeliverReport(
        run, options, "Picksheet Week " + std::to_string(setup.week),
        [&] { return BuildPicksheetText(season, setup) + "\r\n"; },
        [&] { return std::vector<ReportTable>{PicksheetGamesTable(season, setup.week)}; });
}

// The marquee's messages for a week, in running order.
Status ExportMarquee(const CommandRun& run)
{
    const ExportOptions options = ExportValues(run.options);
    int week = 1;
    if (auto status = ParseWeekExport(run.season, options, week); !status.ok())
        return status;
    const MarqueeWeek marquee = BuildMarquee(run.season, week);
    return DeliverReport(
        run, options, "Marquee Week " + std::to_string(week), [&] { return MarqueeText(marquee); },
        [&] { return std::vector<ReportTable>{MarqueeTable(marquee)}; });
}

// The week's fillable picksheet, with the picksheet's comment.
Status ExportPickForm(const CommandRun& run)
{
    const Season& season = run.season;
    const ExportOptions options = ExportValues(run.options);
    int week = 1;
    if (auto status = ParseWeekExport(season, options, week); !status.ok())
        return status;
    // CountWeekGames takes a zero-based week, so week 3 is passed as 2. A week with no scheduled
    // games fails before anything is written.
    if (CountWeekGames(season, week - 1).scheduled == 0)
        return Status::Failure("week " + std::to_string(week) + " has no games: no picksheet was written");
    return DeliverReport(
        run, options, "Picksheet Week " + std::to_string(week),
        [&] { return PickFormPage(season, week, season.Options.PicksheetComment); },
        [&] { return std::vector<ReportTable>{PicksheetGamesTable(season, week)}; });
}

// "PoolRoom.txt" as the window writes it after opening at the week,
// spinning the hottest range and pressing its four buttons.
Status ExportPoolRoom(const CommandRun& run)
{
    const Season& season = run.season;
    const ExportOptions options = ExportValues(run.options);
    int week = 1;
    int hotStart = 1;
    int hotEnd = 1;
    // The hottest range defaults to the chosen week at both ends: "--week 5" alone gives hot weeks
    // 5 to 5.
    if (auto status = WeekOption(options, "week", season.CurrentWeek, week); !status.ok())
        return status;
    if (auto status = WeekOption(options, "hot-start", week, hotStart); !status.ok())
        return status;
    if (auto status = WeekOption(options, "hot-end", week, hotEnd); !status.ok())
        return status;
    const PoolRoomTables tables = BuildPoolRoomTables(season, week, hotStart, hotEnd);
    return DeliverReport(
        run, options, PoolRoomTitle(week), [&] { return PoolRoomTextFile(season, BuildPoolRoomReport(tables)); },
        [&] { return tables.all(); });
}

// "DovuVid.txt" of one member as the statistics window writes it at the
// week: opened from the menu with the pool's sort, or from the standings
// with theirs (--sort).
Status ExportPlayerStats(const CommandRun& run)
{
    const Season& season = run.season;
    const ExportOptions options = ExportValues(run.options);
    int week = 1;
    if (auto status = WeekOption(options, "week", season.CurrentWeek, week); !status.ok())
        return status;
    int id = 0;
    // at() throws when "member" is absent, so --member must be required and already checked by
    // CheckMember; the parse repeats that check's parse.
    ParseWhole(options.values.at("member"), id);
    // The member is matched by PlayerId, not by position; the position in season.Players is worked
    // out afterwards and passed to the model.
    const auto found = std::find_if(season.Players.begin(), season.Players.end(),
                                    [id](const PlayerRec& player) { return player.PlayerId == id; });
    if (found == season.Players.end())
        return Status::Failure("no member has the ID " + std::to_string(id));
    std::string sort = season.Options.PoolSort;
    if (const auto given = options.values.find("sort"); given != options.values.end())
        sort = given->second;
    const PlayerStatsModel stats(season, sort, week);
    const int player = static_cast<int>(found - season.Players.begin());
    return DeliverReport(
        run, options, stats.title(player), [&] { return stats.textFile(player); },
        [&] { return stats.tables(player); });
}

Status ExportSportsBox(const CommandRun& run)
{
    const ExportOptions options = ExportValues(run.options);
    int week = 1;
    if (auto status = ParseWeekExport(run.season, options, week); !status.ok())
        return status;
    ProfileDocument settings;
    if (auto status = SettingsFile(run.folder.settingsFile()).load(settings); !status.ok())
        return status;
    // The grid starts value-initialised, takes the settings' box choices, and is then loaded from
    // the pool's files read-only.
    BoxGrid grid{};
    ReadBoxSettings(grid, settings);
    if (auto status = LoadBoxGrid(grid, run.folder, LoadMode::ReadOnly); !status.ok())
        return status;
    // Weeks are one-based and the grid is zero-based: week 1 reads grid[0].
    const BoxWeek& box = grid[static_cast<std::size_t>(week - 1)];
    return DeliverReport(
        run, options, "The Sports Box Week " + std::to_string(week),
        [&] { return SportsBoxText(box, week, run.season); }, [&] { return SportsBoxTables(box, week, run.season); });
}

}  // namespace tailgate::cli
