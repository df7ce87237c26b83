#pragma once

#include <array>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tailgate {

// Every window the main window's menu can open.
enum class PoolWindow {
    None,
    TeamNames,
    Schedule,
    PointSpreads,
    GameScores,
    PoolMembers,
    PoolSelections,
    WeeklyResults,
    PlayerMatrix,
    PoolStandings,
    PlayerStatPak,
    PlayerGraphs,
    PoolRoom,
    PoolMarquee,
    PoolStatistics,
    SportsBox,
    PoolOptions,
    BackgroundGraphic,
    NewSeason,
    AllPicksReport,
    SportsBoxPrintout,
    PicksheetStandard,
    PicksheetCompact,
    PicksheetTearoff,
    PicksheetTopTen,
    ImportGames,
    ImportPicks,
    PicksOnline,
};

inline constexpr std::string_view InsufficientPlayersTitle = "Insufficient # of Players";

// The message shown instead of opening a window that needs at least one
// member, when the pool has none; nothing for the other windows.
std::optional<std::string> InsufficientPlayersText(PoolWindow window);

inline constexpr std::string_view QuickTourTitle = "The Unia Office Pool Quick Tour";
inline constexpr std::string_view EndOfTourTitle = "End Of Tour";
inline constexpr std::string_view EndOfTourText
    = "The Tour cannot continue without any players entered into the pool. You need to restart the tour again.";

struct TourStep {
    std::string_view text;
    PoolWindow window;  // opened when the step is answered OK
};

// The fifteen steps of the Quick Tour, in order.
const std::array<TourStep, 15>& QuickTourSteps();

// The desktop helpers of the Tools menu.
enum class Tool { Notepad, Clipboard, Calculator };

inline constexpr std::string_view ProgramNotInstalledTitle = "Program Not Installed";

// Programs that can stand in for the tool on this computer, best first.
const std::vector<std::string_view>& ToolCandidates(Tool tool);

// The message shown when none of them is installed.
std::string MissingToolText(Tool tool);

// The first candidate found as an executable file in one of the folders of
// `searchPath` (a PATH value: folders separated by ':').
std::optional<std::filesystem::path> FindProgram(const std::vector<std::string_view>& candidates,
                                                 std::string_view searchPath);

}  // namespace tailgate
