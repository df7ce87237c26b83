#pragma once

#include "model/season/season_data.h"

#include <array>
#include <cstddef>
#include <string_view>

namespace tailgate {

class ProfileDocument;

inline constexpr std::size_t TeamNameLength = 18;  // longest name kept from the settings file
inline constexpr std::size_t TeamAbbrLength = 4;   // longest code kept

struct BuiltInTeam {
    std::string_view name;
    std::string_view abbr;
};

// The team of each slot until the organiser renames it. Slot 0 (" ") is "no
// team". The texts are the program's own and some codes repeat on purpose.
const std::array<BuiltInTeam, NumTeams>& BuiltInTeams();

// Fill the team tables from the sections "School Name" and "School Abbr"
// (key = slot number), with the built-in texts as defaults.
void LoadTeamNames(std::array<std::string, NumTeams>& names, const ProfileDocument& settings);
void LoadTeamAbbrs(std::array<std::string, NumTeams>& abbrs, const ProfileDocument& settings);

}  // namespace tailgate
