#pragma once

#include <cstddef>
#include <string_view>

// Sections and keys of the settings file "Tailgate.ini".
namespace tailgate::keys {

inline constexpr std::string_view SettingsFileName = "Tailgate.ini";

inline constexpr std::string_view Tailgate = "Tailgate";
inline constexpr std::string_view CurrentWeek = "CurrentWeek";

inline constexpr std::string_view Options = "Options";
inline constexpr std::string_view PointSpreads = "PointSpreads";
inline constexpr std::string_view PSEntrys = "PSEntrys";
inline constexpr std::string_view PoolSort = "PoolSort";
inline constexpr std::string_view MondayPts = "MondayPts";
inline constexpr std::string_view MaxCPoints = "MaxCPoints";
inline constexpr std::string_view TBMethod = "TBMethod";
inline constexpr std::string_view SecondaryTB = "SecondaryTB";

inline constexpr std::string_view SportsBox = "SportsBox";
inline constexpr std::string_view BoxPlayers = "BoxPlayers";

inline constexpr std::string_view Background = "Background";
inline constexpr std::string_view Graphic = "Graphic";

inline constexpr std::string_view Picksheets = "Picksheets";
inline constexpr std::string_view Comment = "Comment";
inline constexpr std::string_view GroupBy = "GroupBy";
// Characters of the comment that the settings file keeps.
inline constexpr std::size_t CommentLength = 148;

inline constexpr std::string_view SchoolName = "School Name";
inline constexpr std::string_view SchoolAbbr = "School Abbr";

inline constexpr std::string_view AllPicks = "AllPicks";
inline constexpr std::string_view APSort = "APSort";
inline constexpr std::string_view PrintCopies = "PrintCopies";
inline constexpr std::string_view Digits = "Digits";
inline constexpr std::string_view GameNumber = "GameNumber";

// What the imports remember for the next file: the team of each code, each
// week's choice of games, the meaning of a form's headings, the last file.
inline constexpr std::string_view ImportTeams = "Import Teams";
inline constexpr std::string_view ImportGames = "Import Games";
inline constexpr std::string_view ImportPicks = "Import Picks";
inline constexpr std::string_view ImportFiles = "Import Files";
inline constexpr std::string_view GamesFile = "Games";

// Where Publish Week put the pages last.
inline constexpr std::string_view Publish = "Publish";
inline constexpr std::string_view PublishFolder = "Folder";
// The picks server's address, as the Picks Online window last served on.
inline constexpr std::string_view Online = "Online";
inline constexpr std::string_view OnlineListen = "Listen";

}  // namespace tailgate::keys
