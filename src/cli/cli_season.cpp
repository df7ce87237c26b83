/*
 * Handlers for the commands that read or manage the pool as a whole: info, check, teams, backup,
 * restore and publish. Each receives a CommandRun whose season and folder are already loaded and
 * writes its report to run.out. info also has a hand-built JSON form. restore takes the pool lock
 * and clears leftovers of killed saves and stopped restores before restoring. publish checks the
 * week and makes the output folder before any page is written.
 */
#include "cli/cli_handlers.h"

#include "model/files/backup.h"
#include "model/files/pool_lock.h"
#include "model/files/season_load.h"
#include "model/reports/published_pages.h"
#include "model/scoring/scoring.h"
#include "model/text/plain_text.h"
#include "model/text/report_table.h"
#include "model/text/text_codec.h"

#include <ctime>
#include <filesystem>
#include <ostream>

namespace tailgate::cli {
namespace {

int WeeksWithPicks(const PlayerRec& player)
{
    // Counts the weeks 0 to NumWeeks - 1 in which the player has picks; each call scans every
    // week.
    int weeks = 0;
    for (int week = 0; week < NumWeeks; ++week)
        weeks += HasPicksInWeek(player, week) ? 1 : 0;
    return weeks;
}

// The facts of `info` as one JSON object.
std::string InfoJson(const Season& season, const PoolFolder& folder)
{
    const PoolSettings& options = season.Options;
    // Each list is joined by looking at the last character: right after an opening { or [ no comma
    // is written, otherwise one is. Members and weeks each begin a new line, so the object spans
    // several lines, e.g. ..."members":[\n{"id":1,...},\n{"id":2,...}],...
    std::string json = "{\"folder\":" + JsonString(folder.path().string())
        + ",\"current_week\":" + std::to_string(season.CurrentWeek) + ",\"options\":{";
    // The settings in the same order as the text form prints them; pointers avoid copying the
    // strings.
    const std::pair<const char*, const std::string*> settings[] = {
        {"PointSpreads", &options.PointSpreads}, {"PSEntrys", &options.PSEntrys},     {"PoolSort", &options.PoolSort},
        {"MondayPts", &options.MondayPts},       {"MaxCPoints", &options.MaxCPoints}, {"TBMethod", &options.TBMethod},
        {"SecondaryTB", &options.SecondaryTB}};
    for (const auto& [key, value] : settings)
        json.append(json.ends_with('{') ? "" : ",").append(JsonString(key)).append(":").append(JsonString(*value));
    json += "},\"members\":[";
    for (const PlayerRec& player : season.Players)
        json.append(json.ends_with('[') ? "\n" : ",\n")
            .append("{\"id\":" + std::to_string(player.PlayerId) + ",\"name\":" + JsonString(TrimmedName(player))
                    + ",\"weeks_with_picks\":" + std::to_string(WeeksWithPicks(player)) + "}");
    json += "],\"weeks\":[";
    for (int week = 0; week < NumWeeks; ++week) {
        const WeekCounts counts = CountWeekGames(season, week);
        // Weeks are kept 0-based and written 1-based; a week with no scheduled games is left out.
        if (counts.scheduled > 0)
            json.append(json.ends_with('[') ? "\n" : ",\n")
                .append("{\"week\":" + std::to_string(week + 1) + ",\"games\":" + std::to_string(counts.scheduled)
                        + ",\"scored\":" + std::to_string(counts.scored) + "}");
    }
    return json + "]}\n";
}

}  // namespace

Status PrintInfo(const CommandRun& run)
{
    // value() returns an optional, so the comparison is false when --format is absent. Only this
    // JSON path checks the stream for a write failure.
    if (run.options.value("--format") == "json") {
        run.out << InfoJson(run.season, run.folder);
        return run.out ? Status::Ok() : Status::Failure("could not write to standard output");
    }
    const Season& season = run.season;
    const PoolFolder& folder = run.folder;
    std::ostream& out = run.out;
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
        // WeeksWithPicks runs twice per member, once for the count and once to choose "week" or
        // "weeks".
        out << EscapeForDisplay(TrimmedName(player)) << " (ID " << player.PlayerId << "): picks in "
            << WeeksWithPicks(player) << (WeeksWithPicks(player) == 1 ? " week\n" : " weeks\n");
    }
    for (int week = 0; week < NumWeeks; ++week) {
        const WeekCounts counts = CountWeekGames(season, week);
        if (counts.scheduled > 0)
            out << "Week " << week + 1 << ": " << counts.scheduled << (counts.scheduled == 1 ? " game, " : " games, ")
                << counts.scored << " scored\n";
    }
    return Status::Ok();
}

// Reached only when the pool loaded without damage.
Status ReportWhole(const CommandRun& run)
{
    run.out << "The pool's files are whole.\n";
    return Status::Ok();
}

Status PrintTeams(const CommandRun& run)
{
    const Season& season = run.season;
    std::ostream& out = run.out;
    // Team numbers start at 1, so slot 0 of TeamNames and TeamAbbrs is never listed. The name goes
    // through TrimAndCut with 18 and PadRight with 20, and the abbreviation through TrimAndCut
    // with 4.
    for (int team = 1; team < NumTeams; ++team) {
        const auto slot = static_cast<std::size_t>(team);
        out << PadLeft(team, 3) << "  " << PadRight(EscapeForDisplay(TrimAndCut(season.TeamNames[slot], 18)), 20)
            << EscapeForDisplay(TrimAndCut(season.TeamAbbrs[slot], 4)) << '\n';
    }
    return Status::Ok();
}

Status BackUp(const CommandRun& run)
{
    const PoolFolder& folder = run.folder;
    std::ostream& out = run.out;
    BackupResult made;
    // The backup's name is made from the current time; the folder actually made is what gets
    // printed.
    if (auto status = BackUpSeason(folder, BackupName(std::time(nullptr)), made); !status.ok())
        return status;
    out << made.folder.string() << '\n';
    return Status::Ok();
}

Status Restore(const CommandRun& run)
{
    const PoolFolder& folder = run.folder;
    // front() is reached only with one operand, since ParseOptions enforces ExactlyOne for
    // restore.
    const std::string& name = run.options.operands.front();
    std::ostream& out = run.out;
    PoolLock lock;
    // The lock comes first: the cleanup and restore below depend on no other program writing the
    // pool meanwhile.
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
    // The safety backup and restored files are printed before the status is returned, so a restore
    // that fails part way still reports what it changed.
    const Status status = RestoreSeason(folder, name, BackupName(std::time(nullptr)), safety, restored);
    if (!safety.empty())
        out << "Backed up the files as they were to " << safety.string() << '\n';
    for (const std::string& file : restored)
        out << "Restored " << file << '\n';
    return status;
}

// The week's pages in the folder of --out, which is made when missing (its
// parent must exist); one line a file written.
Status Publish(const CommandRun& run)
{
    const Season& season = run.season;
    std::ostream& out = run.out;
    const ExportOptions options = ExportValues(run.options);
    // The 1 is only a starting value; WeekOption writes the week, falling back to
    // DefaultPublishWeek.
    int week = 1;
    if (auto status = WeekOption(options, "week", DefaultPublishWeek(season), week); !status.ok())
        return status;
    const auto given = options.values.find("out");
    // Guarded here too, even though the table already marks --out as required for publish.
    if (given == options.values.end() || given->second.empty())
        return Status::Failure("publish needs --out DIR, the folder for the pages");
    // The week is validated before the folder is made, so an unpublishable week leaves no new
    // folder behind.
    if (auto status = PublishableWeek(season, week); !status.ok())
        return status;
    const std::filesystem::path folder = given->second;
    std::error_code error;
    // create_directory makes only the last level, so a missing parent fails with its error
    // message; an existing path of any kind skips creation.
    if (!std::filesystem::exists(folder, error) && !std::filesystem::create_directory(folder, error))
        return Status::Failure("Could not create the folder " + QuotedExcerpt(folder.string()) + ": " + error.message()
                               + ".");
    std::vector<std::string> written;
    if (auto status = PublishWeek(season, week, folder, written); !status.ok())
        return status;
    out << "Published week " << week << " in " << folder.string() << ": " << written.size() << " files.\n";
    // Flushing turns a write error on standard output into a failure status.
    return out.flush() ? Status::Ok() : Status::Failure("could not write to standard output");
}

}  // namespace tailgate::cli
