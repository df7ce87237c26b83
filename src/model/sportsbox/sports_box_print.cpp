/*
 * Lays out two printed pages for a sports box week, in twips. The first is the filled grid with
 * the week's digits, the box numbers, the game, the winner and an ownership list. The second is
 * the blank selection sheet that players write their names on. Small helpers set the current Y
 * before printing and centre text by the surface's text width and height. PrintTitle must run
 * first on each page, because it resets Y and leaves the pen width and body font that the drawing
 * after it uses.
 */
#include "model/sportsbox/sports_box_print.h"

#include <string>

namespace tailgate {
namespace {

constexpr std::string_view kFont = "Sans Serif";
constexpr std::string_view kHomeLetters = "HOME TEAM";
constexpr std::string_view kAwayLetters = "AWAY TEAM";
constexpr double kPenWidth = 30;  // two pixels of a screen, in twips

PrintFont Font(double size, bool bold = false, bool underline = false)
{
    return {std::string(kFont), size, bold ? 700 : 400, false, underline};
}

void PrintAt(PrintSurface& surface, double x, double y, std::string_view text)
{
    surface.setCurrentY(y);
    PrintAt(surface, x, text);
}

// Centres the text on (x, y).
void PrintCentredAt(PrintSurface& surface, double x, double y, std::string_view text)
{
    // The text moves half its width left and half the line height up, so its middle lands on the
    // point.
    PrintAt(surface, x - surface.textWidth(text) / 2, y - surface.textHeight() / 2, text);
}

void DrawSquare(PrintSurface& surface, double left, double top, double size)
{
    surface.drawLine(left, top, left + size, top);
    surface.drawLine(left + size, top, left + size, top + size);
    surface.drawLine(left + size, top + size, left, top + size);
    surface.drawLine(left, top + size, left, top);
}

std::string Character(std::string_view text, std::size_t position)
{
    // Returns one character, or an empty string past the end, so a short digit text or the nine
    // letters of "HOME TEAM" leave the tenth place blank.
    return position < text.size() ? std::string(1, text[position]) : std::string();
}

// The title, centred on the page, underlined; then the body's pen and size.
void PrintTitle(PrintSurface& surface, int weekNumber, double size, double bodySize)
{
    surface.setFont(Font(size, false, true));
    surface.setCurrentY(0);
    PrintCentered(surface, surface.pageWidth() / 2, "The Sports Box  Week " + std::to_string(weekNumber));
    surface.setPenWidth(kPenWidth);
    surface.setFont(Font(bodySize));
}

// Grid of the filled printout: squares of 600 from (1435, 1520).
constexpr double kLeft = 1435;
constexpr double kTop = 1520;
constexpr double kSquare = 600;

double ColumnCentre(int column)
{
    return kLeft + kSquare * column + kSquare / 2;
}

double RowCentre(int row)
{
    return kTop + kSquare * row + kSquare / 2;
}

void PrintGridCopy(PrintSurface& surface, const BoxWeek& week, int weekNumber, const Season& season)
{
    PrintTitle(surface, weekNumber, 20, 12);
    for (int i = 0; i < 10; ++i) {
        surface.setFont(Font(12));
        // Team letters sit 700 above the grid's top and the digits 300 above it; the away letters
        // sit at x 500, and the left digits 300 left of the grid.
        PrintCentredAt(surface, ColumnCentre(i), kTop - 700, Character(kHomeLetters, static_cast<std::size_t>(i)));
        PrintCentredAt(surface, 500, RowCentre(i), Character(kAwayLetters, static_cast<std::size_t>(i)));
        surface.setFont(Font(12, true));
        PrintCentredAt(surface, ColumnCentre(i), kTop - 300, Character(week.top, static_cast<std::size_t>(i)));
        PrintCentredAt(surface, kLeft - 300, RowCentre(i), Character(week.left, static_cast<std::size_t>(i)));
    }
    surface.setFont(Font(10));
    for (int box = 0; box < BoxesPerWeek; ++box) {
        const int row = box / 10;
        const int column = box % 10;
        DrawSquare(surface, kLeft + kSquare * column, kTop + kSquare * row, kSquare);
        // Each square shows its box number b = row * 10 + column, the same numbering the ownership
        // list uses.
        PrintCentredAt(surface, ColumnCentre(column), RowCentre(row), std::to_string(box));
    }

    // Beside the grid: the game and the winner.
    const GameRec& game
        = season.Games[static_cast<std::size_t>(weekNumber - 1)][static_cast<std::size_t>(BoxGameSlot(week))];
    // The week number is 1-based, so week 1 reads season.Games[0] at the slot BoxGameSlot picks;
    // scores are shown only once the game counts as scored.
    const bool scored = IsScored(game);
    const auto side = [&](std::uint8_t team, std::uint8_t score) {
        std::string text = team < NumTeams ? season.TeamNames[team] : std::string();
        if (scored)
            text.append(" : ").append(std::to_string(score));
        return text;
    };
    // The side column starts 300 right of the grid's right edge: 1435 + 6000 + 300 = 7735.
    const double right = kLeft + 10 * kSquare + 300;
    const std::pair<std::string, std::string> blocks[] = {
        {"HOME TEAM", side(game.HomeTeam, game.HomeScore)},
        {"AWAY TEAM", side(game.AwayTeam, game.AwayScore)},
        {"BOX WINNER", FindWinner(week, game).name},
    };
    for (std::size_t i = 0; i < std::size(blocks); ++i) {
        // The blocks start at rows 1, 4 and 7, with each heading 300 above its row's centre and
        // its value on the centre, giving heading y = 2120, 3920 and 5720.
        const double y = RowCentre(static_cast<int>(1 + 3 * i)) - 300;
        surface.setFont(Font(12, false, true));
        PrintAt(surface, right, y, blocks[i].first);
        surface.setFont(Font(12));
        PrintAt(surface, right, y + 300, blocks[i].second);
    }

    // Below: who owns each box, five to a line.
    double y = kTop + 10 * kSquare + 300;
    // The list starts 300 below the grid, at 1520 + 6000 + 300 = 7820.
    surface.setFont(Font(12, false, true));
    PrintAt(surface, 700, y, "Box Ownership");
    y += surface.textHeight() + 60;
    surface.setFont(Font(8));
    for (int first = 0; first < BoxesPerWeek; first += 5) {
        for (int box = first; box < first + 5; ++box) {
            const double column = 700 + 2000.0 * (box - first);
            const std::string number = std::to_string(box);
            // Numbers are right-aligned to the width of "99", so "5" starts further right than
            // "15" and their right ends line up.
            PrintAt(surface, column + surface.textWidth("99") - surface.textWidth(number), y, number);
            surface.printInline(": " + TrimmedBoxName(week.boxes[static_cast<std::size_t>(box)].Name));
        }
        y += surface.textHeight();
    }
    surface.setFont(Font(12));
    surface.setCurrentY(y + 200);
    PrintCentered(surface, surface.pageWidth() / 2,
                  "Players: The LAST digit in each teams score is the Winning number.");
}

}  // namespace

void PrintSportsBox(PrintSurface& surface, const BoxWeek& week, int weekNumber, const Season& season, int copies)
{
    // Printing stops early once the surface reports failure; endDocument runs even then, and even
    // with zero copies.
    for (int copy = 0; copy < copies && !surface.failed(); ++copy) {
        PrintGridCopy(surface, week, weekNumber, season);
        surface.newPage();
    }
    surface.endDocument();
}

int SelectionSheetGameSlot(int weekNumber)
{
    // Weeks 1 to 17 use the last slot, GamesPerWeek - 1; week 18 and later use slot 0.
    return weekNumber <= 17 ? GamesPerWeek - 1 : 0;
}

void PrintSelectionSheet(PrintSurface& surface, int weekNumber, bool withDigits, const Season& season)
{
    constexpr double kSheetLeft = 1125;
    constexpr double kSheetTop = 2340;
    constexpr double kSheetSquare = 900;
    PrintTitle(surface, weekNumber, 24, 14);
    for (int i = 0; i < 10; ++i) {
        // Column centres are 1575 + 900 * i, which is the sheet's left edge 1125 plus half a
        // square, matching the squares drawn below.
        const double columnCentre = 1575 + kSheetSquare * i;
        const double rowCentre = kSheetTop + kSheetSquare * i + kSheetSquare / 2;
        const std::string letter = Character(kHomeLetters, static_cast<std::size_t>(i));
        PrintAt(surface, columnCentre - surface.textWidth(letter) / 2, 1340, letter);
        const std::string awayLetter = Character(kAwayLetters, static_cast<std::size_t>(i));
        PrintAt(surface, 225, rowCentre - surface.textHeight() / 2, awayLetter);
        // The digits printed here are always 0 to 9 in order, not the week's top and left texts.
        if (withDigits) {
            const std::string digit = std::to_string(i);
            PrintAt(surface, columnCentre - surface.textWidth(digit) / 2, 1840, digit);
            PrintAt(surface, 750, rowCentre - surface.textHeight() / 2, digit);
        }
    }
    for (int row = 0; row < 10; ++row) {
        for (int column = 0; column < 10; ++column)
            DrawSquare(surface, kSheetLeft + kSheetSquare * column, kSheetTop + kSheetSquare * row, kSheetSquare);
    }
    const GameRec& game = season.Games[static_cast<std::size_t>(weekNumber - 1)]
                                      [static_cast<std::size_t>(SelectionSheetGameSlot(weekNumber))];
    const auto name = [&season](std::uint8_t team) { return team < NumTeams ? season.TeamNames[team] : std::string(); };
    // The footer sits 200 below the grid, at 2340 + 9000 + 200 = 11540, with the instructions at x
    // 5625.
    const double y = kSheetTop + 10 * kSheetSquare + 200;
    PrintAt(surface, kSheetLeft, y, "Home Team: " + name(game.HomeTeam));
    PrintAt(surface, 5625, y, "Players: Print your name in box.");
    const double next = y + surface.textHeight();
    PrintAt(surface, kSheetLeft, next, "Away Team: " + name(game.AwayTeam));
    PrintAt(surface, 5625, next, "PLEASE PRINT NEATLY.");
    surface.newPage();
    surface.endDocument();
}

}  // namespace tailgate
