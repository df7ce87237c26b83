#pragma once

#include "core/file_io.h"
#include "core/season_data.h"

#include <string_view>

namespace tailgate {

class PoolFolder;
class ProfileDocument;

// The numeric value of a settings text the way the program has always read
// numbers: blanks skipped, an optional sign, then the leading digits; text
// without a number is 0. Clamped to what a 16-bit field holds.
std::int16_t NumberInText(std::string_view text);

// Reads the pool options, current week, player ID counter, look and
// picksheet settings into the season, in the start-up order, each with its
// default and its length cut. A current week outside 1..24 opens on the
// nearest valid week.
void ReadSettings(Season& season, const ProfileDocument& settings);

// The first half of start-up: the roster, the schedule and the settings
// path. Missing data files are created empty.
Status LoadSeasonFiles(Season& season, const PoolFolder& folder);

// The second half: every setting and the team tables, from the settings
// file (its defaults when it is missing).
Status LoadSeasonSettings(Season& season, const PoolFolder& folder);

// Both halves, in the start-up order. Whatever cannot be read is reported
// (one line per problem) while the rest still loads.
Status LoadSeason(Season& season, const PoolFolder& folder);

}  // namespace tailgate
