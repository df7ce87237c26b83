#pragma once

#include "model/files/data_files.h"
#include "model/files/file_io.h"
#include "model/season/season_data.h"

#include <ctime>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace tailgate {

class PoolFolder;
class ProfileDocument;

// The numeric value of a settings text the way the program has always read
// numbers: blanks skipped, an optional sign, then the leading digits; text
// without a number is 0. Clamped to what a 16-bit field holds.
std::int16_t NumberInText(std::string_view text);

// Fill the team tables from the sections "School Name" and "School Abbr"
// (key = slot number), with the built-in texts as defaults.
void LoadTeamNames(std::array<std::string, NumTeams>& names, const ProfileDocument& settings);
void LoadTeamAbbrs(std::array<std::string, NumTeams>& abbrs, const ProfileDocument& settings);

// Reads the pool options, current week, player ID counter, look and
// picksheet settings into the season, in the start-up order, each with its
// default and its length cut. A current week outside 1..24 opens on the
// nearest valid week.
void ReadSettings(Season& season, const ProfileDocument& settings);

// The writing halves: each window that saves one of these choices writes it
// through its function here, so every section and key is spelled once.
void WritePoolOptions(const PoolSettings& options, ProfileDocument& settings);
void WriteCurrentWeek(int week, ProfileDocument& settings);
void WriteBackgroundStyle(std::string_view style, ProfileDocument& settings);
// The picksheet's comment and grouping.
void WritePicksheetChoice(const PoolSettings& options, ProfileDocument& settings);
// The team names and codes that differ from the season's; with `reset`,
// none: every name and code goes back to the built-in ones.
void WriteTeamTables(const std::array<std::string, NumTeams>& names, const std::array<std::string, NumTeams>& abbrs,
                     const Season& season, ProfileDocument& settings);
void ResetTeamTables(ProfileDocument& settings);

// A data file that loaded with problems, and what they were.
struct DamagedFile {
    std::filesystem::path file;
    std::vector<std::string> problems;
};

// The first half of start-up: the roster, the schedule and the settings
// path. Missing data files are created empty. A file that cannot be read is
// marked in `season.Unread`, so no save replaces it; files that loaded with
// problems are listed in `damaged`.
Status LoadSeasonFiles(Season& season, const PoolFolder& folder, std::vector<DamagedFile>* damaged = nullptr,
                       LoadMode mode = LoadMode::CreateMissing);

// What the program tells the user about damaged files: a heading, then
// each problem on a line of its own; empty when nothing is damaged.
std::string DamageReport(const std::vector<DamagedFile>& damaged);

// Copies each damaged file aside as "<name>.damaged-<stamp>" in its folder
// before anything can overwrite it, unless the newest such copy already
// holds the same bytes; returns the copies' names (new or earlier), and the
// failure of any copy.
// The stamp of a copy made at that local time ("20261213-101500").
std::string DamageStamp(std::time_t when);

// The sentence that says where the copies are.
std::string CopiedAsideText(const std::vector<std::string>& copies);

Status SetAsideDamagedFiles(const std::vector<DamagedFile>& damaged, const std::string& stamp,
                            std::vector<std::string>& copies);

// The last member ID handed out (`BoxPlayers`, shared by the roster and
// the sports box), written the moment an ID is given so that no later start
// hands it out again.
Status SaveBoxPlayerCounter(std::int16_t boxPlayers, const PoolFolder& folder);

// The saves of the data files, refused with a message naming the file when
// it could not be read at start-up.
Status SaveSeasonGames(const Season& season, const PoolFolder& folder);
Status SaveSeasonPool(const Season& season, const PoolFolder& folder);
// Replaces the roster with `table` (through the roster's temporary file);
// on success the season holds it.
Status RewriteSeasonPool(Season& season, std::vector<PlayerRec> table, const PoolFolder& folder);

// The second half: every setting and the team tables, from the settings
// file (its defaults when it is missing).
Status LoadSeasonSettings(Season& season, const PoolFolder& folder);

// Both halves, in the start-up order. Whatever cannot be read is reported
// (one line per problem) while the rest still loads; files that loaded with
// problems are listed in `damaged`.
Status LoadSeason(Season& season, const PoolFolder& folder, LoadMode mode = LoadMode::CreateMissing,
                  std::vector<DamagedFile>* damaged = nullptr);

}  // namespace tailgate
