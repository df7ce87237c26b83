#pragma once

#include "model/entry/picks_import.h"
#include "model/files/file_io.h"
#include "model/files/pool_folder.h"

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string_view>
#include <vector>

namespace tailgate {

// The submissions waiting in the inbox, oldest first (their names start
// with the time they came), as picks files for the picks import.
struct InboxFiles {
    std::vector<std::filesystem::path> paths;
    std::vector<PicksSource> sources;
};
Status ReadInbox(const PoolFolder& folder, InboxFiles& inbox);

// The columns a kept submission adds to the fillable page's row; the
// import passes over them without a word.
bool IsSubmissionColumn(std::string_view heading);

// Of each member's week only his latest submission counts: an earlier one
// was a change of mind. The rows come oldest first.
std::vector<ImportedPicks> LatestSubmissions(const std::vector<ImportedPicks>& rows);

// A week whose stored picks are those of the member's own submission taken
// in before is his to change: its conflict becomes a replacement. Picks the
// organiser typed or imported from elsewhere stay a conflict.
void AcceptChangesOfMind(const PoolFolder& folder, const Season& season, std::vector<PicksPreviewRow>& preview);

// The member's latest submission of the week kept in `folder` (the inbox,
// or the submissions taken in), read back; nothing when none reads whole.
std::optional<ImportedPicks> LatestSubmissionIn(const std::filesystem::path& folder, const Season& season, int player,
                                                int week);

// Whose week a submission file holds, from its name ("TIME-ID-wWEEK-CODE.csv").
bool SubmissionNameOf(std::string_view fileName, std::int16_t& memberId, int& week);
// Each member's week's latest submission file in `folder`, by member ID and week.
std::map<std::pair<std::int16_t, int>, std::filesystem::path>
LatestSubmissionFiles(const std::filesystem::path& folder);
// A submission file read back as the member's week; nothing unless it reads whole.
std::optional<ImportedPicks> ReadSubmissionFile(const std::filesystem::path& file, const Season& season, int player,
                                                int week);

// The members (indexes into the season's) who have neither picks of the
// week in the pool nor a submission of it waiting in the inbox.
std::vector<int> MembersYetToPick(const PoolFolder& folder, const Season& season, int week);

// Moves the files taken in to Inbox/imported (made when missing).
Status MoveToImported(const PoolFolder& folder, const std::vector<std::filesystem::path>& files);

}  // namespace tailgate
