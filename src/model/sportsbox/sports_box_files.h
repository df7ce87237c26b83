#pragma once

#include "model/files/data_files.h"
#include "model/files/file_io.h"
#include "model/files/season_load.h"
#include "model/sportsbox/sports_box.h"

#include <cstddef>
#include <filesystem>
#include <vector>

namespace tailgate {

class PoolFolder;
class ProfileDocument;

// The files' layout (BoxRecordSize, SportsBoxFileSize) is with the other
// data files'; the grid holds every box of every week.
static_assert(SportsBoxFileSize == BoxRecordSize * NumWeeks * BoxesPerWeek);

std::string EncodeBoxRecords(const std::vector<BoxOwner>& records);
std::vector<BoxOwner> DecodeBoxRecords(std::string_view bytes);
std::string EncodeBoxGrid(const BoxGrid& grid);
// Reads the boxes; a short file leaves the missing boxes empty.
void DecodeBoxGrid(std::string_view bytes, BoxGrid& grid);

// The two files whose length is wrong (none when missing or whole), for the
// report at start-up.
std::vector<DamagedFile> InspectSportsBoxFiles(const PoolFolder& folder);

// Loads the player list (after "** Clear Box **") and the boxes of every
// week; missing files are created empty. Nothing is changed on failure.
Status LoadBoxPlayers(BoxPlayerList& list, const PoolFolder& folder);
Status LoadBoxGrid(BoxGrid& grid, const PoolFolder& folder, LoadMode mode = LoadMode::CreateMissing);
// The highest ID in the players file (0 when it is missing or unreadable):
// a new member's ID must not be one of them.
std::int16_t HighestBoxPlayerId(const PoolFolder& folder);

// Reads each week's digits (cut to 14 characters) and game number (cut to
// 9) from the settings, with their defaults.
void ReadBoxSettings(BoxGrid& grid, const ProfileDocument& settings);
// Writes the digits and game numbers of all 24 weeks.
void WriteBoxSettings(const BoxGrid& grid, ProfileDocument& settings);

// The sports box files that could not be read when the window opened; a save
// never replaces them.
struct UnreadBoxFiles {
    bool players = false;
    bool grid = false;  // SportBox.Dat, or the settings file its digits live in
};

// The grid window's save: every box, then every week's digits and game
// number, each file replaced atomically.
Status SaveBoxGrid(const BoxGrid& grid, const PoolFolder& folder, const UnreadBoxFiles& unread = {});

// "Save Players to File": the ID counter first (so no ID is ever handed out
// twice, whatever fails next), then the players through Temp.dat.
Status SaveBoxPlayers(const BoxPlayerList& list, std::int16_t boxPlayers, const PoolFolder& folder,
                      const UnreadBoxFiles& unread = {});

}  // namespace tailgate
