/*
 * Holds the data and lookups behind the main window's commands: the message that keeps a window
 * that needs members from opening, the Quick Tour's fixed steps, and the search for a desktop
 * program to stand in for a Tools menu entry. For tools, ToolCandidates gives the ranked program
 * names, FindProgram walks a PATH-style string for the first executable one, and MissingToolText
 * gives the message when nothing is found. No function keeps state between calls beyond its
 * function-local tables.
 */
#include "model/season/main_commands.h"

#include <unistd.h>

namespace tailgate {

// Only the five windows below produce a message; every other PoolWindow, None included, returns
// nullopt.
std::optional<std::string> InsufficientPlayersText(PoolWindow window)
{
    std::string_view purpose;
    switch (window) {
    case PoolWindow::PoolSelections:
        purpose = "to enter player selections. ";
        break;
    case PoolWindow::ImportPicks:
        purpose = "to import player selections. ";
        break;
    case PoolWindow::PlayerStatPak:
        purpose = "to use the Player Dovuvid. ";
        break;
    case PoolWindow::PlayerGraphs:
        purpose = "to view Player Graphs. ";
        break;
    case PoolWindow::PoolRoom:
        purpose = "to enter the Pool Room. ";
        break;
    default:
        return std::nullopt;
    }
    // The purpose text keeps its trailing space, so the result is the fixed first line, a newline,
    // then for example "to view Player Graphs. ".
    return "You need to have at least one player in pool\n" + std::string(purpose);
}

// The table is function-local and constexpr, so it is built once and the returned reference stays
// valid. The first and last steps have window None and open nothing, and two steps open SportsBox.
const std::array<TourStep, 15>& QuickTourSteps()
{
    static constexpr std::array<TourStep, 15> kSteps = {{
        {"Welcome to the Unia Office Football Pool Quick Tour. This tour will get you started and show you the many "
         "features of the Pool. You can cancel the tour at any time by clicking the cancel button. Are you ready to "
         "tour the most powerful Office Pool on the market?",
         PoolWindow::None},
        {"The first thing we will be doing is entering players into the pool. You will need to keep the Players name "
         "to 17 character length or less. You are allowed to edit their names, delete them, or add as many as you "
         "like. For now, just add three names. Moe, Larry, and Curley",
         PoolWindow::PoolMembers},
        {"Now we will enter games into the weekly schedule. The display will take a while to appear. Then click on the "
         "Hint Button to find out how to enter games quickly.",
         PoolWindow::Schedule},
        {"Now you will need to set the Pool Options. You will be able to configure your pool any way you like. "
         "Throughout the many screen displays, I've installed help buttons. These buttons will bring up a help screen "
         "that gives help on the particular screen you have visible. For right now, lets go into the Options screen "
         "and LET EVERYTHING THE WAY IT IS. But please hit the help button that will show you how to configure your "
         "pool.",
         PoolWindow::PoolOptions},
        {"Did you try out the help button? Now we will enter Points spreads in the Pool. Because in the Options Screen "
         "we had the Underdogs as getting the points, we will pretend that all the away teams are the underdogs, and "
         "we will place the points next to the away teams. These are the teams on the left side of the screen. Once "
         "again, a help button is there to guide you. For right now, make every Away team a 3 point underdog",
         PoolWindow::PointSpreads},
        {"It's now time to print out the piksheets for Moe, Larry, and Curley. We will use the Compact Piksheet. When "
         "the screen opens up, Choose option One Per Player. If you do not want to print the piksheets now, when the "
         "form appears, simply hit the cancel button.",
         PoolWindow::PicksheetCompact},
        {"Now lets quickly enter the Players selections. When the screen comes up, Curley will be the first player in "
         "the listbox. Simply click on the two random buttons to easily enter his picks. Then do the same for Moe and "
         "Larry.",
         PoolWindow::PoolSelections},
        {"Now lets check the Player Selections. When this screen appears, click on the VIEW CONFIDENCE POINTS. Then "
         "DOUBLE CLICK on Curley's name, and you will see how to edit Player Selections right from this screen.",
         PoolWindow::PlayerMatrix},
        {"Now lets start having fun. We are going into the SportsBox. You'll do three simple things. You will hit the "
         "IMPORT button to bring in the players from the regular pool, then you will click on the EQUAL NUMBER button, "
         "and then simply hit the OK button.",
         PoolWindow::SportsBox},
        {"It's time to enter the game scores. Enter any scores you want. You can zero them out after the tour is over.",
         PoolWindow::GameScores},
        {"Lets see who the SportsBox winner was. Whoever had the square that corresponded to the Teams last digits in "
         "their score is the winner. DOUBLE CLICK on the Winning Square and the Winners name will pop up.",
         PoolWindow::SportsBox},
        {"Its time to check out the Player Standings. After you're finished, we'll do so more fun stuff.",
         PoolWindow::PoolStandings},
        {"Ready to see some Graphs? After the form appears, choose one of the Players from the listbox.",
         PoolWindow::PlayerGraphs},
        {"Now its time to check out the Player DovuVid. This is where Players can come to see how they are doing "
         "throughout the season. It doesn't show much the first couple of weeks, but as the season moves on, the "
         "Players can always see how they did on a week-by-week basis. You might want to hit the help button on this "
         "screen to understand its many features.",
         PoolWindow::PlayerStatPak},
        {"Thank you taking the time to learn about the Unia Office Football Pool.", PoolWindow::None},
    }};
    return kSteps;
}

// Each list is built on the first call and returned by reference, ordered best first as
// FindProgram expects.
const std::vector<std::string_view>& ToolCandidates(Tool tool)
{
    static const std::vector<std::string_view> kEditors = {
        "gnome-text-editor", "gedit", "kwrite", "kate", "mousepad", "pluma", "xed", "featherpad", "leafpad", "xedit"};
    static const std::vector<std::string_view> kClipboards = {"copyq", "diodon", "parcellite", "clipit", "xclipboard"};
    static const std::vector<std::string_view> kCalculators
        = {"gnome-calculator", "kcalc", "galculator", "mate-calc", "qalculate-gtk", "xcalc"};
    switch (tool) {
    case Tool::Notepad:
        return kEditors;
    case Tool::Clipboard:
        return kClipboards;
    case Tool::Calculator:
        // Calculator breaks out instead of returning, so every path out of the switch, including
        // an out-of-range value, ends at the calculator list.
        break;
    }
    return kCalculators;
}

std::string MissingToolText(Tool tool)
{
    // Any value other than Notepad or Clipboard is named Calculator, matching the fallback in
    // ToolCandidates.
    const char* name = tool == Tool::Notepad ? "Notepad" : tool == Tool::Clipboard ? "Clipboard" : "Calculator";
    return std::string("You Need to Install the ") + name + " Application on this computer";
}

// Candidates form the outer loop, so an earlier candidate in any folder beats a later one in the
// first folder. For example, with candidates {a, b} and searchPath "/x:/y", /y/a is returned even
// when /x/b exists.
std::optional<std::filesystem::path> FindProgram(const std::vector<std::string_view>& candidates,
                                                 std::string_view searchPath)
{
    for (const auto candidate : candidates) {
        // Each candidate rescans the whole search path from its start.
        std::string_view rest = searchPath;
        while (!rest.empty()) {
            const auto colon = rest.find(':');
            const std::string_view folder = rest.substr(0, colon);
            // With no colon left, the remainder is the last folder and rest empties, which ends
            // the loop. For "/x:" the loop stops after /x, and a leading or doubled colon yields
            // an empty folder that is skipped below.
            rest = colon == std::string_view::npos ? std::string_view() : rest.substr(colon + 1);
            if (folder.empty())
                continue;  // an empty entry would mean the working folder: never run from there
            const auto program = std::filesystem::path(folder) / candidate;
            // The error_code overload keeps a missing or unreadable folder from throwing; such a
            // folder simply fails the test.
            std::error_code error;
            // Both checks are needed: access alone would accept a searchable directory, and
            // is_regular_file alone would accept a file without execute permission.
            if (std::filesystem::is_regular_file(program, error) && ::access(program.c_str(), X_OK) == 0)
                return program;
        }
    }
    // Reached as well when candidates is empty or searchPath holds no usable folder.
    return std::nullopt;
}

}  // namespace tailgate
