#pragma once

#include "model/season/season_data.h"

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

namespace tailgate {

inline constexpr std::size_t TeamNameLength = 18;  // longest name kept from the settings file
inline constexpr std::size_t TeamAbbrLength = 4;   // longest code kept

struct BuiltInTeam {
    std::string_view name;
    std::string_view abbr;
};

// The team of each slot until the organiser renames it. Slot 0 (" ") is "no
// team". The texts are the program's own and some codes repeat on purpose.
const std::array<BuiltInTeam, NumTeams>& BuiltInTeams();

// The built-in names and abbreviations as a season's tables hold them.
std::array<std::string, NumTeams> BuiltInTeamNames();
std::array<std::string, NumTeams> BuiltInTeamAbbrs();

}  // namespace tailgate
