#pragma once

#include "model/files/file_io.h"
#include "model/season/season_data.h"

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace tailgate {

// Game.dat: 360 records of 19 bytes, week-major. Pool.dat: one 845-byte
// record per member. Numbers little-endian, spreads IEEE single, names
// Windows-1252 padded with blanks.
inline constexpr std::size_t GameRecordSize = 19;
inline constexpr std::size_t GameFileSize = GameRecordSize * NumWeeks * GamesPerWeek;  // 6840
inline constexpr std::size_t PlayerRecordSize = 845;

// SBPlayer.dat holds the sports box players and SportBox.Dat the 24 x 100
// boxes, each a 20-byte record: the name in Windows-1252 padded with blanks
// to 18 bytes, then the ID as a little-endian 16-bit number.
inline constexpr std::size_t BoxRecordSize = 20;
inline constexpr std::size_t SportsBoxFileSize = BoxRecordSize * NumWeeks * 100;  // 48000

// Byte images of the tables, exactly as the files hold them.
std::string EncodeGames(const GameTable& games);
std::string EncodePlayer(const PlayerRec& player);
std::string EncodePool(const std::vector<PlayerRec>& players);

// What was wrong with a data file that still loaded: its length, a partial
// last record, team numbers out of range. Empty for a sound file.
using DamageList = std::vector<std::string>;

// Reads the tables back from bytes of any length: whole records load, game
// slots past the end (or in a cut-off last record) stay empty, and an
// incomplete last member record is dropped. A team or pick byte above 137
// names no team and loads as 0. Each such finding is added to `damage`.
GameTable DecodeGames(std::string_view bytes, DamageList* damage = nullptr);
std::vector<PlayerRec> DecodePool(std::string_view bytes, DamageList* damage = nullptr);

// Loads the schedule from `file`, creating an empty file when there is none
// (a new pool starts with an empty schedule). Only the 360 records are read,
// however long the file. On failure `games` is left as it was and the status
// says what went wrong.
Status LoadGames(GameTable& games, const std::filesystem::path& file, DamageList* damage = nullptr,
                 LoadMode mode = LoadMode::CreateMissing);

// Writes all 360 game records to `file`. Bytes the file holds past them are
// kept, as a record-by-record write would.
Status SaveGames(const GameTable& games, const std::filesystem::path& file);

// Loads the roster from `file`, creating an empty file when there is none.
// On failure `players` is left as it was.
Status LoadPool(std::vector<PlayerRec>& players, const std::filesystem::path& file, DamageList* damage = nullptr,
                LoadMode mode = LoadMode::CreateMissing);

// Writes the members over the first records of `file` without shortening it;
// for saves that keep the roster size (picks).
Status SavePool(const std::vector<PlayerRec>& players, const std::filesystem::path& file);

// Replaces the roster file with exactly `players` (the only save that can
// make it shorter): they are written to `temporary`, which then takes the
// place of `file`. On success `players` holds exactly what the file now
// holds (names as stored), without reading it back.
Status RewritePool(std::vector<PlayerRec>& players, const std::filesystem::path& file,
                   const std::filesystem::path& temporary);

}  // namespace tailgate
