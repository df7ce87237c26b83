#pragma once

#include "model/season/season_data.h"
#include "model/text/print_surface.h"
#include "model/text/report_table.h"

#include <string>
#include <vector>

namespace tailgate {

enum class PicksheetKind { Standard, TopTen, Tearoff, Compact };

// The favourite of a game: the home team when the away team receives
// points, else the away team (so a game without spread lists the away team
// first with 0.0); the spread shown is what the other side receives.
struct Favourite {
    bool home = false;
    float spread = 0;
};
Favourite FavouriteOf(const GameRec& game);

// The comment as one line, or split in two when it is longer than 65
// characters (60 on the compact sheet): at the first blank from the middle
// on (the middle less 3 on the compact sheet), else at the middle itself.
struct CommentLines {
    std::string first;
    std::string second;
    bool split = false;
};
CommentLines SplitComment(std::string_view comment, bool compact);

// The comment is one paragraph: every line break becomes one blank (a CR LF
// pair too), and so does any other control character such as a tab, so
// that what the box shows is what prints and what the settings keep.
std::string LineBreaksToBlanks(std::string_view text);

// Last week's top ten and the season's, as the top-ten sheet shows them.
struct TopTenRow {
    int player = 0;
    int wins = 0;
    int losses = 0;
    int ties = 0;
    float points = 0;
    float pct = 0;
    std::uint8_t tiebreak = 0;
    int rank = 0;
};
struct TopTenTables {
    std::vector<TopTenRow> week;    // the previous week (week 1 shows itself)
    std::vector<TopTenRow> season;  // weeks 1 to the sheet's week
    int shown = 0;                  // the smaller of the members and 10
};
// Grades (against the spread when the pool plays so) and orders both tables
// for a sheet of `week` (1..24).
TopTenTables ComputeTopTen(const Season& season, int week);

// What every sheet of a week needs.
struct PicksheetSetup {
    PicksheetKind kind = PicksheetKind::Standard;
    int week = 1;
    bool favUnd = true;  // "Fav/Und" grouping, else "Home/Away"
    CommentLines comment;
    const TopTenTables* topTen = nullptr;  // the top-ten sheet's tables
};

// The sheet as text (standard, top-ten and tear-off), CR LF line ends.
std::string BuildPicksheetText(const Season& season, const PicksheetSetup& setup);
std::string PicksheetFileName(int week);

// The week's games as the sheets list them, for a script: "game" (the slot's
// number), "away", "home", "favorite" (the team that gives the points),
// "spread" (what the other side receives, "#0.0" as the sheet shows it) and
// "game_of_week" ("yes" or "no").
ReportTable PicksheetGamesTable(const Season& season, int week);
// The stem of a printout's PDF when no printer is installed, one per kind
// so that one kind of sheet does not replace another: "Pksht5-TopTen".
std::string PicksheetPrintStem(PicksheetKind kind, int week);

// The printed sheets: `owners` holds the owner line of each copy ("Player
// Sheet For " and a name or underscores), one sheet per copy; the compact
// sheet pairs them two to a landscape page and sets the printer back to
// portrait afterwards.
void PrintPicksheets(PrintSurface& surface, const Season& season, const PicksheetSetup& setup,
                     const std::vector<std::string>& owners);

// The owner line of each of `copies` sheets: a member's name when names are
// printed (underscores past the last member), else underscores.
std::vector<std::string> SheetOwners(const Season& season, int copies, bool names, bool compact);

}  // namespace tailgate
