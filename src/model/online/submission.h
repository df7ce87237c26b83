#pragma once

#include "model/files/file_io.h"
#include "model/files/pool_folder.h"
#include "model/season/season_data.h"

#include <array>
#include <chrono>
#include <cstdint>
#include <ctime>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace tailgate {

// A form's fields in the order they came, names and values decoded.
using FormFields = std::vector<std::pair<std::string, std::string>>;

// One member's picks of one week as his page sent them: for each slot the
// pool's number of the team picked (0 for none) and its confidence points.
struct Submission {
    int player = 0;  // index into the season's members
    int week = 0;    // 1..24
    std::array<std::uint8_t, GamesPerWeek> picks{};
    std::array<std::uint8_t, GamesPerWeek> conf{};
    std::optional<int> tiebreak;
};

// Reads a member's form for the week his page shows: "week", then "g1".."g15"
// (the team's number, or empty), "c1".."c15" (confidence points, in a
// confidence pool) and "tiebreak" (0-99, where the pool has one). Anything
// else, a field twice, a team not in that game, points out of the week's
// range or used twice, or points on a game not picked is refused: the
// reasons come back in `problems`, one sentence each, and nothing is kept.
bool ReadSubmission(const Season& season, int player, int openWeek, const FormFields& fields, Submission& submission,
                    std::vector<std::string>& problems);

// A time in UTC as the strftime pattern lays it out.
std::string UtcTime(std::time_t time, const char* pattern);

// Where submissions wait for the organiser, and where they go once taken in.
std::filesystem::path InboxFolder(const PoolFolder& folder);
std::filesystem::path ImportedInboxFolder(const PoolFolder& folder);

// The file a submission is kept in: the picks as the picks import reads a
// row of the fillable page, with two more columns, "submitted" (the server's
// time, UTC, as 2026-12-15T02:30:00Z) and "address" (the client's).
std::string SubmissionFileText(const Season& season, const Submission& submission, std::time_t submitted,
                               const std::string& address);

// What a member is shown as his receipt: the name of the file that holds
// the submission and the code that names it.
struct StoredSubmission {
    std::filesystem::path file;
    std::string receipt;  // 8 hex digits
};

// Writes the submission as a new file of the inbox (created when missing),
// flushed to disk and renamed into place before this returns, so a receipt
// given afterwards always stands for a file that is there. The name starts
// with the time to the microsecond ("20261215T023000.250000Z-ID-wWEEK-CODE"),
// so the inbox lists in the order submissions came.
Status StoreSubmission(const PoolFolder& folder, const std::string& text,
                       std::chrono::system_clock::time_point submitted, std::int16_t memberId, int week,
                       const std::string& receipt, StoredSubmission& stored);

// One line of the server's log, Inbox/log.txt: every submission tried,
// tab-separated: the time (UTC), the member's ID ("-" for an unknown
// link), the client's address, the week ("-"), "accepted" or "refused",
// and what changed or why it was refused. Tabs and line ends in the parts
// become blanks; the line is appended whole, for the file's owner alone.
struct LogEntry {
    std::time_t time = 0;
    std::string memberId = "-";
    std::string address;
    std::string week = "-";
    bool accepted = false;
    std::string detail;
};
std::filesystem::path ServerLogFile(const PoolFolder& folder);
Status AppendToServerLog(const PoolFolder& folder, const LogEntry& entry);

}  // namespace tailgate
