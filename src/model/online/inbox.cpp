#include "model/online/inbox.h"

#include "model/online/submission.h"
#include "model/season/pool_rules.h"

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
    if (!std::filesystem::exists(folder, error))
        return Status::Ok();
    for (std::filesystem::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        const std::string name = it->path().filename().string();
        if (it->is_regular_file(error) && name.ends_with(".csv") && !IsTemporarySaveName(name))
            files.push_back(it->path());
    }
    if (error)
        return Status::Failure("The inbox " + QuotedPath(folder) + " could not be read: " + error.message() + ".");
    std::sort(files.begin(), files.end());
    return Status::Ok();
}

}  // namespace

std::optional<ImportedPicks> LatestSubmissionIn(const std::filesystem::path& folder, const Season& season, int player,
                                                int week)
{
    const PlayerRec& member = season.Players[static_cast<std::size_t>(player)];
    // Its name holds "-ID-wWEEK-", as StoreSubmission names it.
    std::string mark(1, '-');
    mark.append(std::to_string(member.PlayerId)).append("-w").append(std::to_string(week)).append("-");
    std::vector<std::filesystem::path> files;
    if (!SubmissionFiles(folder, files).ok())
        return std::nullopt;
    for (auto it = files.rbegin(); it != files.rend(); ++it) {
        if (it->filename().string().find(mark) == std::string::npos)
            continue;
        std::optional<std::string> text;
        if (!ReadFileIfExists(*it, text).ok() || !text)
            return std::nullopt;
        std::vector<ImportedPicks> rows;
        std::vector<std::string> errors;
        ReadImportedPicks({{it->filename().string(), std::move(*text)}}, season, week, rows, errors);
        if (!errors.empty() || rows.size() != 1 || rows[0].player != player)
            return std::nullopt;
        return rows[0];
    }
    return std::nullopt;
}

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
    // The waiting submissions' names say whose week they hold: "...-ID-wWEEK-...".
    std::vector<std::filesystem::path> files;
    (void)SubmissionFiles(InboxFolder(folder), files);
    std::set<std::string> waiting;
    for (const std::filesystem::path& file : files) {
        const std::string name = file.filename().string();
        const std::size_t mark = name.find("-w" + std::to_string(week) + "-");
        const std::size_t dash = name.find('-');
        if (mark != std::string::npos && dash < mark)
            waiting.insert(name.substr(dash + 1, mark - dash - 1));
    }
    std::vector<int> members;
    for (int player = 0; player < season.NumPlayers(); ++player) {
        const PlayerRec& member = season.Players[static_cast<std::size_t>(player)];
        if (!HasPicksInWeek(member, week - 1) && !waiting.contains(std::to_string(member.PlayerId)))
            members.push_back(player);
    }
    return members;
}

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
