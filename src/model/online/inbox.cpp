/*
 * Finds, reads and moves the picks submissions waiting as .csv files in a pool's inbox. Files are
 * listed sorted by name, and names begin with the time they came, so the last file seen for a
 * member's week is his latest. Such a file is read back as one member's picks through the picks
 * import. That read-back lets AcceptChangesOfMind tell the member's own earlier submission from
 * other picks. ReadInbox gathers every file's text for the import, and MoveToImported then moves
 * the handled files away.
 */
#include "model/online/inbox.h"

#include "model/online/submission.h"
#include "model/season/pool_rules.h"
#include "model/text/plain_text.h"

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <map>
#include <optional>
#include <set>

namespace tailgate {

namespace {

// The inbox's submission files in `folder`, by name.
Status SubmissionFiles(const std::filesystem::path& folder, std::vector<std::filesystem::path>& files)
{
    files.clear();
    std::error_code error;
    // A folder that does not exist, or whose existence cannot be checked, counts as an empty inbox
    // rather than a failure.
    if (!std::filesystem::exists(folder, error))
        return Status::Ok();
    // The loop stops at the first error, leaving `error` set for the failure below.
    for (std::filesystem::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        const std::string name = it->path().filename().string();
        if (it->is_regular_file(error) && name.ends_with(".csv") && !IsTemporarySaveName(name))
            files.push_back(it->path());
    }
    if (error)
        return Status::Failure("The inbox " + QuotedPath(folder) + " could not be read: " + error.message() + ".");
    // Paths in one folder sort by file name, and the callers rely on this order to let the last
    // file of a member's week win.
    std::sort(files.begin(), files.end());
    return Status::Ok();
}

}  // namespace

// Cuts the name at the first '-', at the next "-w" after it and at the next '-' after that, so
// "0930-17-w3-x.csv" gives ID 17 and week 3. The ID must lie in 0..32767, and `memberId` is set
// only when the call returns true.
bool SubmissionNameOf(std::string_view fileName, std::int16_t& memberId, int& week)
{
    // TIME-ID-wWEEK-CODE.csv
    const std::size_t idStart = fileName.find('-');
    const std::size_t weekStart = fileName.find("-w", idStart == std::string_view::npos ? 0 : idStart + 1);
    if (idStart == std::string_view::npos || weekStart == std::string_view::npos)
        return false;
    const std::size_t codeStart = fileName.find('-', weekStart + 2);
    int id = -1;
    if (codeStart == std::string_view::npos || !ParseWhole(fileName.substr(idStart + 1, weekStart - idStart - 1), id)
        || id < 0 || id > INT16_MAX || !ParseWhole(fileName.substr(weekStart + 2, codeStart - weekStart - 2), week))
        return false;
    memberId = static_cast<std::int16_t>(id);
    return true;
}

std::map<std::pair<std::int16_t, int>, std::filesystem::path> LatestSubmissionFiles(const std::filesystem::path& folder)
{
    std::vector<std::filesystem::path> files;
    std::map<std::pair<std::int16_t, int>, std::filesystem::path> latest;
    if (!SubmissionFiles(folder, files).ok())
        return latest;
    for (const std::filesystem::path& file : files) {  // oldest first: the last of each stays
        std::int16_t memberId = 0;
        int week = 0;
        // Names that SubmissionNameOf rejects are skipped, and a later file of the same member and
        // week overwrites the earlier one.
        if (SubmissionNameOf(file.filename().string(), memberId, week))
            latest[{memberId, week}] = file;
    }
    return latest;
}

// Reads the file as a one-file batch of the picks import. It accepts the result only with no
// errors, exactly one row, and that row for `player`. A missing file gives nothing.
std::optional<ImportedPicks> ReadSubmissionFile(const std::filesystem::path& file, const Season& season, int player,
                                                int week)
{
    std::optional<std::string> text;
    if (!ReadFileIfExists(file, text).ok() || !text)
        return std::nullopt;
    std::vector<ImportedPicks> rows;
    std::vector<std::string> errors;
    ReadImportedPicks({{file.filename().string(), std::move(*text)}}, season, week, rows, errors);
    if (!errors.empty() || rows.size() != 1 || rows[0].player != player)
        return std::nullopt;
    return rows[0];
}

std::optional<ImportedPicks> LatestSubmissionIn(const std::filesystem::path& folder, const Season& season, int player,
                                                int week)
{
    const auto latest = LatestSubmissionFiles(folder);
    const auto found = latest.find({season.Players[static_cast<std::size_t>(player)].PlayerId, week});
    return found == latest.end() ? std::nullopt : ReadSubmissionFile(found->second, season, player, week);
}

// Resets `inbox` first. `paths` and `sources` stay index-aligned, and a file whose text could not
// be had gets an empty one.
Status ReadInbox(const PoolFolder& folder, InboxFiles& inbox)
{
    inbox = {};
    if (auto status = SubmissionFiles(InboxFolder(folder), inbox.paths); !status.ok())
        return status;
    for (const std::filesystem::path& path : inbox.paths) {
        std::optional<std::string> text;
        if (auto status = ReadFileIfExists(path, text); !status.ok())
            return status;
        inbox.sources.push_back({path.filename().string(), text.value_or(std::string())});
    }
    return Status::Ok();
}

bool IsSubmissionColumn(std::string_view heading)
{
    return heading == "submitted" || heading == "address";
}

// Later rows overwrite earlier ones in the map, so each (player, week) keeps its last index, and
// the kept rows come back in input order. Example: rows for (2,5), (3,5), (2,5) keep rows 1 and 2.
std::vector<ImportedPicks> LatestSubmissions(const std::vector<ImportedPicks>& rows)
{
    std::map<std::pair<int, int>, std::size_t> latest;  // (member, week) -> row
    for (std::size_t at = 0; at < rows.size(); ++at)
        latest[{rows[at].player, rows[at].week}] = at;
    std::vector<bool> kept(rows.size());
    for (const auto& entry : latest)
        kept[entry.second] = true;
    std::vector<ImportedPicks> result;
    for (std::size_t at = 0; at < rows.size(); ++at) {
        if (kept[at])
            result.push_back(rows[at]);
    }
    return result;
}

// Only Conflict rows are looked at, and their `picks` must point at the imported row. The member's
// latest submission already in the imported folder is read back. If HoldsThePicks accepts it
// against his stored picks, the conflict becomes Replaced.
void AcceptChangesOfMind(const PoolFolder& folder, const Season& season, std::vector<PicksPreviewRow>& preview)
{
    const bool confidence = RulesOf(season.Options).confidence();
    for (PicksPreviewRow& row : preview) {
        if (row.change != PicksChange::Conflict)
            continue;
        const std::optional<ImportedPicks> before
            = LatestSubmissionIn(ImportedInboxFolder(folder), season, row.picks->player, row.picks->week);
        const PlayerRec& member = season.Players[static_cast<std::size_t>(row.picks->player)];
        if (before && HoldsThePicks(member, *before, confidence))
            row.change = PicksChange::Replaced;
    }
}

std::vector<int> MembersYetToPick(const PoolFolder& folder, const Season& season, int week)
{
    // The waiting submissions' names say whose week they hold.
    const auto waiting = LatestSubmissionFiles(InboxFolder(folder));
    std::vector<int> members;
    for (int player = 0; player < season.NumPlayers(); ++player) {
        const PlayerRec& member = season.Players[static_cast<std::size_t>(player)];
        // HasPicksInWeek takes a zero-based week, hence week - 1, while file names carry the week
        // as given.
        if (!HasPicksInWeek(member, week - 1) && !waiting.contains({member.PlayerId, week}))
            members.push_back(player);
    }
    return members;
}

// Makes the imported folder owner-only when it is missing. Each file keeps its name, and the first
// failed move stops the loop, leaving the later files in the inbox.
Status MoveToImported(const PoolFolder& folder, const std::vector<std::filesystem::path>& files)
{
    if (files.empty())
        return Status::Ok();
    const std::filesystem::path imported = ImportedInboxFolder(folder);
    if (::mkdir(imported.c_str(), 0700) != 0 && errno != EEXIST)
        return Status::Failure(QuotedPath(imported) + " could not be made: " + std::strerror(errno) + ".");
    for (const std::filesystem::path& file : files) {
        if (::rename(file.c_str(), (imported / file.filename()).c_str()) != 0)
            return Status::Failure(QuotedPath(file) + " could not be moved to " + QuotedPath(imported) + ": "
                                   + std::strerror(errno) + ".");
    }
    return Status::Ok();
}

}  // namespace tailgate
