/*
 * Turns a week's games into results lines: the winner first, the home team in capitals, and a
 * spread shown after a plus sign. ResultLineFor builds one line per filled slot. ResultsTables
 * sorts those lines into a results table and a separate game-of-the-week table. BuildResultsText
 * and ResultsFileText render both tables as CRLF text. PrintResults draws the games straight onto
 * a print surface through PrintGame, one set of pages per copy.
 */
#include "model/reports/results_by_team.h"

#include "model/entry/entry_rules.h"
#include "model/text/plain_text.h"
#include "model/text/text_codec.h"

namespace tailgate {
namespace {

// The capital of a Windows-1252 letter, or the byte itself.
unsigned char CapitalByte(unsigned char c)
{
    // ASCII letters shift by 32. Bytes 0xE0 to 0xFE other than 0xF7 map to the byte 0x20 lower,
    // e.g. 0xE9 becomes 0xC9. The four lower-case bytes whose capitals lie elsewhere are listed in
    // the switch.
    if (c >= 'a' && c <= 'z')
        return static_cast<unsigned char>(c - 'a' + 'A');
    if (c >= 0xE0 && c <= 0xFE && c != 0xF7)
        return static_cast<unsigned char>(c - 0x20);
    switch (c) {
    case 0x9A:  // š
        return 0x8A;
    case 0x9C:  // œ
        return 0x8C;
    case 0x9E:  // ž
        return 0x8E;
    case 0xFF:  // ÿ
        return 0x9F;
    default:
        return c;
    }
}

std::string Plus(float spread)
{
    return std::string("+").append(SpreadText(spread));
}

const std::string& Name(const std::array<std::string, NumTeams>& names, std::uint8_t team)
{
    // A team number at or past NumTeams falls back to names[0] rather than reading past the array.
    return names[team < NumTeams ? team : 0];
}

// "Game of the Week" or a game line, at the layout's columns.
void PrintSide(PrintSurface& surface, double x, const std::string& name, float spread)
{
    surface.setCurrentX(x);
    surface.printInline(name);
    // A zero spread prints nothing. Otherwise "+" and the spread go in smaller 12-point type, and
    // the 20-point game font is put back for the rest of the row.
    if (spread != 0) {
        surface.setFont({"Arial", 12, 400, false, false});
        surface.printInline(Plus(spread));
        surface.setFont({"Arial", 20, 400, false, false});
    }
}

void PrintGame(PrintSurface& surface, const GameRec& game, const std::array<std::string, NumTeams>& names)
{
    // The winner goes on the left: name at w/16, winner's score ending at w/2.2, the dash at
    // w/2.07, loser's score at w/1.85, loser from w/1.7. With w = 11000 these are about 688, 5000,
    // 5314, 5946 and 6471. A tie is not a home win, so the away team goes first.
    const double w = surface.pageWidth();
    const std::string home = CapitalName(Name(names, game.HomeTeam));
    const std::string& away = Name(names, game.AwayTeam);
    const bool homeWon = game.HomeScore > game.AwayScore;
    PrintSide(surface, w / 16, homeWon ? home : away, homeWon ? game.HomeSpread : game.AwaySpread);
    PrintEndingAt(surface, w / 2.2, std::to_string(homeWon ? game.HomeScore : game.AwayScore));
    PrintEndingAt(surface, w / 2.07, "-");
    PrintEndingAt(surface, w / 1.85, std::to_string(homeWon ? game.AwayScore : game.HomeScore));
    PrintSide(surface, w / 1.7, homeWon ? away : home, homeWon ? game.AwaySpread : game.HomeSpread);
    surface.print("");
}

}  // namespace

std::string CapitalName(std::string_view name)
{
    // Capitals are taken byte by byte in Windows-1252, so the name goes through that code page and
    // back to UTF-8.
    std::string bytes = Utf8ToCp1252(name);
    for (char& c : bytes)
        c = static_cast<char>(CapitalByte(static_cast<unsigned char>(c)));
    return Cp1252ToUtf8(bytes);
}

std::optional<ResultLine> ResultLineFor(const GameRec& game, const std::array<std::string, NumTeams>& names)
{
    // Team 0 marks an empty slot; such a slot gets no line, and every caller here skips it.
    if (game.HomeTeam == 0 || game.AwayTeam == 0)
        return std::nullopt;
    const std::string home = CapitalName(Name(names, game.HomeTeam));
    const std::string& away = Name(names, game.AwayTeam);
    ResultLine line;
    // Equal scores fall to the else branch, so the away team leads. Only the side with the larger
    // spread shows it: a home win with HomeSpread 0 and AwaySpread 3.5 gives right = away + " +" +
    // SpreadText(3.5). Equal spreads mark neither side.
    if (game.HomeScore > game.AwayScore) {
        line.left = home;
        line.right = away;
        if (game.HomeSpread < game.AwaySpread)
            line.right = away + " " + Plus(game.AwaySpread);
        if (game.AwaySpread < game.HomeSpread)
            line.left = Plus(game.HomeSpread) + " " + home;
    } else {
        line.left = away;
        line.right = home;
        if (game.HomeSpread > game.AwaySpread)
            line.right = home + " " + Plus(game.HomeSpread);
        if (game.AwaySpread > game.HomeSpread)
            line.left = Plus(game.AwaySpread) + " " + away;
    }
    // The printed scores come from WinScore and LoseScore, not from the home and away scores used
    // to pick the order.
    line.leftScore = std::to_string(game.WinScore);
    line.rightScore = std::to_string(game.LoseScore);
    return line;
}

std::vector<ReportTable> ResultsTables(const Season& season, int week)
{
    ReportTable games;
    games.key = "results";
    games.caption = "Results, week " + std::to_string(week);
    // Both tables share these four columns; the game of the week gets a copy with its own key and
    // caption.
    games.columns = {{"first_team", "Team", CellKind::Team, CellAlign::Right, 20, 0},
                     {"first_score", "Score", CellKind::Integer, CellAlign::Right, 3, 0},
                     {"second_score", "Score", CellKind::Integer, CellAlign::Right, 4, 0},
                     {"second_team", "Team", CellKind::Team, CellAlign::Left, 0, 2}};
    ReportTable gameOfWeek = games;
    gameOfWeek.key = "game_of_week";
    gameOfWeek.caption = "Game of the Week";
    // week must be at least 1, since week - 1 indexes Games directly.
    const auto& slots = season.Games[static_cast<std::size_t>(week - 1)];
    for (std::size_t slot = 0; slot < GamesPerWeek; ++slot) {
        const auto line = ResultLineFor(slots[slot], season.TeamNames);
        if (!line)
            continue;
        // A game not played yet shows "0 0" but has no score a script could
        // take for a real 0-0.
        const GameRec& game = slots[slot];
        const auto score
            = [&game](int points) { return IsScored(game) ? WholeCell(points) : TextCell(std::to_string(points)); };
        (slot == GameOfTheWeek ? gameOfWeek : games)
            .addRow({TextCell(line->left), score(game.WinScore), score(game.LoseScore), TextCell(line->right)});
    }
    // Always two tables in this order, even when either has no rows; BuildResultsText relies on
    // the key to place the heading.
    return {games, gameOfWeek};
}

std::string BuildResultsText(const Season& season, int week)
{
    std::string text = std::string("                Results  Week ").append(std::to_string(week)).append("\r\n\r\n");
    const std::vector<ReportTable> tables = ResultsTables(season, week);
    for (const ReportTable& table : tables) {
        // The game of the week is the week's last slot, set apart.
        if (table.key == "game_of_week" && !table.rows.empty())
            text += "\r\n               Game of the Week\r\n\r\n";
        for (const std::string& line : TextLines(table))
            text += line + "\r\n";
    }
    // The footer ends without a line break; ResultsFileText adds the final CRLF for the saved
    // file.
    text += "\r\n\r\n              Home teams are in CAPS";
    return text;
}

std::string ResultsFileName(int week)
{
    // For example, week 3 gives "Week3.txt".
    return "Week" + std::to_string(week) + ".txt";
}

std::string ResultsFileText(const Season& season, int week)
{
    return BuildResultsText(season, week) + "\r\n";
}

void PrintResults(PrintSurface& surface, const Season& season, int week, int copies)
{
    const auto& games = season.Games[static_cast<std::size_t>(week - 1)];
    // Each copy ends with its own newPage. A failed surface stops further copies and games, and
    // endDocument runs once after the loop, even when copies is 0.
    for (int copy = 0; copy < copies && !surface.failed(); ++copy) {
        const double middle = surface.pageWidth() / 2;
        surface.print("");
        surface.setCurrentX(720);
        surface.setCurrentY(720);
        surface.setFont({"Arial", 17, 400, false, false});
        surface.print("");
        surface.setFont({"Arial", 24, 600, false, true});
        PrintCentered(surface, middle, "Team Results:  Week " + std::to_string(week));
        surface.setFont({"Arial", 20, 400, false, false});
        surface.print("");
        for (std::size_t slot = 0; slot < GamesPerWeek && !surface.failed(); ++slot) {
            const GameRec& game = games[slot];
            if (game.HomeTeam == 0 || game.AwayTeam == 0)
                continue;
            // The game-of-the-week slot gets a heavier-weight heading between blank lines before
            // its game, then the normal font returns.
            if (slot == GameOfTheWeek) {
                surface.print("");
                surface.setFont({"Arial", 20, 600, false, true});
                PrintCentered(surface, middle, "Game of the Week");
                surface.setFont({"Arial", 20, 400, false, false});
                surface.print("");
            }
            PrintGame(surface, game, season.TeamNames);
        }
        surface.print("");
        PrintCentered(surface, middle, "Home teams are in CAPS");
        surface.newPage();
    }
    surface.endDocument();
}

}  // namespace tailgate
