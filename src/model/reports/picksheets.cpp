/*
 * Builds a week's pick sheets two ways, as CRLF-ended plain text and as printed pages, plus the
 * helpers they share: a games table, the favourite of a game, comment splitting, line-break
 * flattening and the top-ten standings. GamesOf turns the week's slots into SheetGame views, and
 * both BuildPicksheetText and PrintSheet walk that list in slot order. ComputeTopTen fills the
 * TopTenTables that either path reads through PicksheetSetup::topTen, and SplitComment prepares
 * the comment lines both paths print. PrintPicksheets drives PrintSheet once per owner line from
 * SheetOwners, with two sheets a landscape page for the compact kind.
 */
#include "model/reports/picksheets.h"

#include "model/reports/results_by_team.h"
#include "model/scoring/scoring.h"
#include "model/season/pool_rules.h"
#include "model/text/number_format.h"
#include "model/text/plain_text.h"
#include "model/text/text_codec.h"

#include <algorithm>
#include <numeric>

namespace tailgate {
namespace {

// Every line of the text sheet ends with CR LF, including the blank lines between sections.
constexpr std::string_view kCrlf = "\r\n";

// Spreads show one decimal on the text sheet and strip, with the same "#0.0" pattern the games
// table uses for its Pts cells.
std::string Spread(float spread)
{
    return FormatNumber(spread, "#0.0");
}

// A sheet's view of one game: the two sides as the grouping orders them.
struct SheetGame {
    // 0-based index into the week's games; it is compared with GameOfTheWeek and shown as slot + 1
    // in the games table.
    std::size_t slot = 0;
    std::string leftName;   // favourite, or away team
    std::string rightName;  // underdog, or home team
    std::string leftAbbr;
    std::string rightAbbr;
    // Filled by FavouriteOf, even on sheets that show away and home rather than favourite and
    // underdog.
    Favourite favourite;
};

// With favUnd, the home side is written in capitals and the favourite goes left. Without it, the
// away team is always left and the home team right, whoever is favoured. Example: home favoured
// and favUnd set gives left = HOME, right = away.
std::vector<SheetGame> GamesOf(const Season& season, int week, bool favUnd)
{
    std::vector<SheetGame> games;
    // `week` is 1-based here, so it must be at least 1.
    const auto& slots = season.Games[static_cast<std::size_t>(week - 1)];
    for (std::size_t slot = 0; slot < GamesPerWeek; ++slot) {
        const GameRec& game = slots[slot];
        // A team number of 0 marks an empty slot, and numbers at or past NumTeams are out of
        // range; such slots are left off the sheet.
        if (game.HomeTeam == 0 || game.AwayTeam == 0 || game.HomeTeam >= NumTeams || game.AwayTeam >= NumTeams)
            continue;
        SheetGame sheet;
        sheet.slot = slot;
        sheet.favourite = FavouriteOf(game);
        // The home strings are copies rather than references because favUnd may replace them with
        // capitals.
        std::string homeName = season.TeamNames[game.HomeTeam];
        std::string homeAbbr = season.TeamAbbrs[game.HomeTeam];
        const std::string& awayName = season.TeamNames[game.AwayTeam];
        const std::string& awayAbbr = season.TeamAbbrs[game.AwayTeam];
        if (favUnd) {
            homeName = CapitalName(homeName);
            homeAbbr = CapitalName(homeAbbr);
        }
        // The home team can only be on the left in favourite/underdog mode.
        const bool homeLeft = favUnd && sheet.favourite.home;
        sheet.leftName = homeLeft ? homeName : awayName;
        sheet.rightName = homeLeft ? awayName : homeName;
        sheet.leftAbbr = homeLeft ? homeAbbr : awayAbbr;
        sheet.rightAbbr = homeLeft ? awayAbbr : homeAbbr;
        games.push_back(std::move(sheet));
    }
    return games;
}

// `monday` only adds the "Mon. " prefix; the rest of the wording follows the pool's
// game-of-the-week score rule.
std::string TiebreakText(const Season& season, bool monday)
{
    const bool margin = RulesOf(season.Options).gameOfWeek == GameOfWeekScore::WinningMargin;
    return std::string(monday ? "Mon. " : "") + (margin ? "Winning Margin: _______" : "Total Points: _______");
}

// The value a top-ten row shows: points in a confidence pool, else the
// percentage, "#0.0".
std::string TopTenValue(const Season& season, const TopTenRow& row)
{
    // Both top-ten columns use this, so the week and season values switch between points and
    // percentage together.
    return RulesOf(season.Options).confidence() ? FormatNumber(row.points, "#0.0") : FormatNumber(row.pct, "#0.0");
}

// Writes a header and then tables.shown rows, each with last week's row on the left and the season
// row on the right. Row i of each table is independent, so one line may show two different
// members.
std::string TopTenText(const Season& season, const TopTenTables& tables)
{
    const PoolRules rules = RulesOf(season.Options);
    const bool confidence = rules.confidence();
    const std::string value = confidence ? "Pts." : "Pct.";
    const bool monday = rules.gameOfWeekTiebreak();
    std::string text;
    text.append(kCrlf).append(kCrlf).append("   Last Weeks Top ").append(std::to_string(tables.shown));
    text.append(34, ' ').append("Season Standings").append(kCrlf).append(kCrlf);
    text.append("Name").append(15, ' ').append("W  L  T  TB   ").append(value).append("    Name");
    text.append(15, ' ').append("W    L   T    ").append(value).append(kCrlf).append(kCrlf);
    // Both vectors need at least `shown` rows; ComputeTopTen gives each one row per member and
    // caps shown at the member count.
    for (int i = 0; i < tables.shown; ++i) {
        const TopTenRow& week = tables.week[static_cast<std::size_t>(i)];
        const TopTenRow& total = tables.season[static_cast<std::size_t>(i)];
        const std::string weekValue = TopTenValue(season, week);
        const std::string totalValue = TopTenValue(season, total);
        // Names are cut or padded to NameLength, so the columns after them start at a fixed
        // position.
        text += FitToWidth(season.Players[static_cast<std::size_t>(week.player)].Name, NameLength);
        text += PadLeft(std::to_string(week.wins), 2) + PadLeft(std::to_string(week.losses), 3)
            + PadLeft(std::to_string(week.ties), 3) + PadLeft(monday ? std::to_string(week.tiebreak) : "NA", 4);
        // The pad shrinks as WholeDigits of the value grows. The min against 5 keeps the unsigned
        // subtraction from wrapping when the value has more digits than the pad.
        text += std::string(5 - std::min<std::size_t>(5, WholeDigits(weekValue)), ' ') + weekValue;
        text += "    " + FitToWidth(season.Players[static_cast<std::size_t>(total.player)].Name, NameLength);
        text += PadLeft(std::to_string(total.wins), 3) + PadLeft(std::to_string(total.losses), 5)
            + PadLeft(std::to_string(total.ties), 4);
        // Same as the week value, but with a 6-wide field for the season column.
        text += std::string(6 - std::min<std::size_t>(6, WholeDigits(totalValue)), ' ') + totalValue;
        text.append(kCrlf);
    }
    return text;
}

// Three games a line with a blank line between groups. The gap before a game is 3 blanks plus
// whatever brings the previous right abbreviation up to 5 characters. Example: "NYG" (3) is
// followed by 5 blanks, and a 6-character abbreviation by 3 blanks.
std::string TearoffStrip(const Season& season, const std::vector<SheetGame>& games, bool favUnd)
{
    std::string text;
    int onLine = 0;
    std::size_t lastAbbr = 0;
    for (std::size_t i = 0; i < games.size(); ++i) {
        const SheetGame& game = games[i];
        if (i > 0) {
            if (onLine == 3) {
                text.append(kCrlf).append(kCrlf);
                onLine = 0;
            } else {
                text.append(3 + (lastAbbr < 5 ? 5 - lastAbbr : 0), ' ');
            }
        }
        if (favUnd)
            text += PadLeft(game.leftAbbr, 3) + " " + PadLeft(Spread(game.favourite.spread), 4) + " " + game.rightAbbr;
        else
            text += PadLeft(game.leftAbbr, 3) + " vs. " + game.rightAbbr;
        // Counted in UTF-8 characters rather than bytes, so accented abbreviations pad like plain
        // ones.
        lastAbbr = Utf8Length(game.rightAbbr);
        ++onLine;
    }
    // The strip always carries a tiebreak line with the "Mon. " prefix, whether or not the pool
    // uses a game-of-the-week tiebreak.
    text.append(kCrlf).append(kCrlf).append(TiebreakText(season, true));
    if (favUnd)
        text += "  Home teams are in CAPS";
    return text;
}

}  // namespace

// One row per playable game in slot order. A week with no valid games gives a table with its
// columns and no rows.
ReportTable PicksheetGamesTable(const Season& season, int week)
{
    ReportTable table;
    table.key = "games";
    table.caption = "Games of week " + std::to_string(week);
    table.columns = {{"game", "Game", CellKind::Integer},  {"away", "Away", CellKind::Team},
                     {"home", "Home", CellKind::Team},     {"favorite", "Favorite", CellKind::Team},
                     {"spread", "Pts", CellKind::Decimal}, {"game_of_week", "Game of the Week", CellKind::Text}};
    // favUnd is false, so leftName is always the away team and rightName the home team,
    // uncapitalised.
    for (const SheetGame& game : GamesOf(season, week, false)) {
        // The favourite column picks the home name when favourite.home is set, and the game number
        // is the 1-based slot.
        table.addRow({WholeCell(static_cast<long long>(game.slot + 1)), TextCell(game.leftName),
                      TextCell(game.rightName), TextCell(game.favourite.home ? game.rightName : game.leftName),
                      DecimalCell(game.favourite.spread, "#0.0"), TextCell(game.slot == GameOfTheWeek ? "yes" : "no")});
    }
    return table;
}

// Whichever side has the smaller spread field is the favourite, and the spread returned is the
// larger of the two fields. Example: away 3.5, home 0 gives a home favourite at 3.5. Equal fields
// give an away favourite at HomeSpread.
Favourite FavouriteOf(const GameRec& game)
{
    const bool home = game.AwaySpread > game.HomeSpread;
    return {home, home ? game.AwaySpread : game.HomeSpread};
}

// A comment of up to 65 characters (60 on the compact sheet) stays on one line. A longer one is
// split at the first blank at or after the middle, and the blank ends the first line. Example: 80
// characters, not compact, gives middle 40; if character 43 is the first blank from there, the
// first line is 43 characters and the second 37.
CommentLines SplitComment(std::string_view comment, bool compact)
{
    // Counted in characters: split the UTF-8 text at code point starts.
    std::vector<std::size_t> starts;
    // Bytes of the form 10xxxxxx continue a code point, so only lead bytes and ASCII are recorded
    // as character starts.
    for (std::size_t i = 0; i < comment.size(); ++i) {
        if ((static_cast<unsigned char>(comment[i]) & 0xC0) != 0x80)
            starts.push_back(i);
    }
    const std::size_t length = starts.size();
    CommentLines lines;
    if (length <= (compact ? 60u : 65u)) {
        lines.first = std::string(comment);
        return lines;
    }
    // length is over 60 here, so middle is at least 27 and starts[k - 1] below is in range.
    const std::size_t middle = length / 2 - (compact ? 3 : 0);
    // k counts the characters of the first line, which ends with a blank.
    std::size_t k = middle;
    // Stopping at k <= length keeps starts[k - 1] inside the vector.
    while (k <= length && comment[starts[k - 1]] != ' ')
        ++k;
    if (k > length)
        k = middle;  // no blank from the middle on: split at the middle
    // When the blank is the last character, end is the whole text, so the second line is empty
    // while split is still set.
    const std::size_t end = k < length ? starts[k] : comment.size();
    lines.first = std::string(comment.substr(0, end));
    lines.second = std::string(comment.substr(end));
    lines.split = true;
    return lines;
}

// Flattens a text to one line. A CR LF pair, NEL, LINE SEPARATOR and PARAGRAPH SEPARATOR each
// become a single blank, and every other byte below 0x20 and DEL becomes its own blank. Example:
// "a\r\nb" becomes "a b", but "a\n\nb" becomes "a  b".
std::string LineBreaksToBlanks(std::string_view text)
{
    // CR LF is checked before the single-byte control test, so the pair yields one blank instead
    // of two.
    constexpr std::string_view kBreaks[] = {"\r\n", "\u0085", "\u2028", "\u2029"};
    std::string result;
    result.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        const auto isBreak = [&](std::string_view mark) { return text.substr(i).starts_with(mark); };
        if (const auto* mark = std::find_if(std::begin(kBreaks), std::end(kBreaks), isBreak);
            mark != std::end(kBreaks)) {
            result += ' ';
            i += mark->size();
            continue;
        }
        const auto byte = static_cast<unsigned char>(text[i]);
        // Bytes of 0x80 and above pass through, which keeps UTF-8 sequences other than the three
        // listed separators intact.
        result += byte < 0x20 || byte == 0x7F ? ' ' : text[i];
        ++i;
    }
    return result;
}

// `week` is the week the sheet is for. The left-hand table grades the week before it, and the
// season table covers the weeks GetSeasonWins counts from 0 to week - 1.
TopTenTables ComputeTopTen(const Season& season, int week)
{
    const PoolSettings& options = season.Options;
    const GradingMode mode = ModeForOptions(options);
    // A 0-based index of the previous week: week 5 gives 3, and week 1 is clamped to 0, so week 1
    // grades itself.
    const int previous = std::max(week - 2, 0);
    const int actual = TiebreakActual(season.Games, previous, options.MondayPts);
    const auto seasonTallies = GetSeasonWins(season, 0, week - 1, mode);
    const WeekResults results(season.Games, previous, mode);
    TopTenTables tables;
    for (int p = 0; p < season.NumPlayers(); ++p) {
        const PlayerRec& player = season.Players[static_cast<std::size_t>(p)];
        WeekTally tally;
        GradePlayerWeek(results, player, previous, tally);
        // pct and rank start at 0. WinPct fills pct just below, and only the season table is given
        // ranks.
        TopTenRow row{p,
                      tally.wins,
                      tally.losses,
                      tally.ties,
                      tally.points,
                      0,
                      TiebreakDifference(player.Tiebreak[static_cast<std::size_t>(previous)], actual),
                      0};
        WinPct(row.wins, row.losses, row.ties, row.pct);
        tables.week.push_back(row);
        const WeekTally& totals = seasonTallies[static_cast<std::size_t>(p)].totals;
        TopTenRow total{p, totals.wins, totals.losses, totals.ties, totals.points, 0, 0, 0};
        WinPct(total.wins, total.losses, total.ties, total.pct);
        tables.season.push_back(total);
    }
    const PoolRules rules = RulesOf(options);
    // The main sort key, chosen by the pool's rule: wins, win percentage, or otherwise points.
    const auto primary = [&rules](const TopTenRow& row) {
        return rules.sort == SortKey::Wins  ? static_cast<double>(row.wins)
            : rules.sort == SortKey::WinPct ? static_cast<double>(row.pct)
                                            : static_cast<double>(row.points);
    };
    // Only the Wins and WinPct tiebreak methods add a sort; other methods leave the rows as they
    // are.
    const auto tbStep = [&rules](std::vector<TopTenRow>& rows) {
        if (rules.tiebreak == TiebreakMethod::Wins)
            SortPlayers(
                rows, [](const TopTenRow& row) { return row.wins; }, SortDirection::Descending);
        else if (rules.tiebreak == TiebreakMethod::WinPct)
            SortPlayers(
                rows, [](const TopTenRow& row) { return row.pct; }, SortDirection::Descending);
    };
    // The sorts run from the last-deciding key to the first. The week table is sorted by tiebreak
    // value (smallest first, and only with a game-of-the-week tiebreak), then by tiebreak method,
    // then by the primary key, so the primary key sorts last.
    if (rules.gameOfWeekTiebreak())
        SortPlayers(
            tables.week, [](const TopTenRow& row) { return row.tiebreak; }, SortDirection::Ascending);
    tbStep(tables.week);
    SortPlayers(tables.week, primary, SortDirection::Descending);
    tbStep(tables.season);
    SortPlayers(tables.season, primary, SortDirection::Descending);
    // Ranks follow the primary key of the sorted season table; the week table keeps rank 0.
    AssignRanks(tables.season, primary, [](TopTenRow& row, int rank) { row.rank = rank; });
    // At most ten rows are shown, and fewer when the pool has fewer members.
    tables.shown = std::min(season.NumPlayers(), 10);
    return tables;
}

// Example: week 3 gives "Pksht3.txt".
std::string PicksheetFileName(int week)
{
    return "Pksht" + std::to_string(week) + ".txt";
}

std::string PicksheetPrintStem(PicksheetKind kind, int week)
{
    const char* name = "Standard";
    switch (kind) {
    case PicksheetKind::TopTen:
        name = "TopTen";
        break;
    case PicksheetKind::Tearoff:
        name = "TearOff";
        break;
    case PicksheetKind::Compact:
        name = "Compact";
        break;
    case PicksheetKind::Standard:
        break;
    }
    // Example: a tear-off sheet for week 3 gives "Pksht3-TearOff".
    return "Pksht" + std::to_string(week) + "-" + name;
}

// Writes in order: the name blank, the title and week, the column headings with a rule, one row
// per game, the optional tiebreak line, and the capitals note. It then ends in one of two ways.
// The tear-off kind adds a dashed cut line, the comment and the strip. Every other kind adds the
// comment and, on the top-ten kind, the standings. Tear-off lines use their own indents
// throughout.
std::string BuildPicksheetText(const Season& season, const PicksheetSetup& setup)
{
    const bool tearoff = setup.kind == PicksheetKind::Tearoff;
    const bool topTen = setup.kind == PicksheetKind::TopTen;
    const bool favUnd = setup.favUnd;
    const auto games = GamesOf(season, setup.week, favUnd);
    std::string text;
    text.append(kCrlf)
        .append(tearoff ? "      Player Name ___________________________" : " Player Name ___________________________")
        .append(kCrlf)
        .append(kCrlf);
    text.append(tearoff ? "                  Pool Schedule" : "                      Pool Schedule").append(kCrlf);
    text.append(tearoff ? "                       Week  " : "                           Week  ")
        .append(std::to_string(setup.week))
        .append(kCrlf)
        .append(kCrlf);
    if (tearoff) {
        text.append(favUnd ? "Pks    Favorite         Pts     Underdog" : "Pks    Away Team           Home Team")
            .append(kCrlf)
            .append("      _____________________________________   ")
            .append(kCrlf);
    } else {
        text.append(favUnd ? "  Pks.     Favorite         Pts     Underdog"
                           : "  Pks.      Away Team           Home Team")
            .append(kCrlf)
            .append(48, '_')
            .append(kCrlf);
    }
    for (const SheetGame& game : games) {
        // The Game of the Week heading goes above that slot's row, not after it.
        if (game.slot == GameOfTheWeek) {
            std::string heading = "                     Game of the Week";
            if (tearoff)
                heading = "                Game of the Week";
            else if (topTen)
                heading = !favUnd         ? "               Game of the Week"
                    : game.favourite.home ? "                   Game of the Week"
                                          : "                  Game of the Week";
            text.append(kCrlf).append(heading).append(kCrlf).append(kCrlf);
        }
        // Favourite names are padded to 16 characters so the spread column lines up; a name longer
        // than 16 pushes its own row's spread right.
        if (favUnd) {
            text += (tearoff ? "_____  " : " ________  ") + PadRight(game.leftName, 16)
                + PadLeft(Spread(game.favourite.spread), 4) + "     " + game.rightName;
        } else {
            text += (tearoff ? "_____  " : " _________  ") + PadRight(game.leftName, 16) + "    " + game.rightName;
        }
        text.append(kCrlf);
    }
    // The tiebreak line only appears when the pool uses a game-of-the-week tiebreak. The top-ten
    // and tear-off kinds add the "Mon. " prefix.
    if (const PoolRules rules = RulesOf(season.Options); rules.gameOfWeekTiebreak()) {
        const std::string line = TiebreakText(season, topTen || tearoff);
        if (tearoff)
            text.append(kCrlf).append("           ").append(line);
        else if (rules.gameOfWeek == GameOfWeekScore::WinningMargin)
            text.append(kCrlf).append(kCrlf).append("               ").append(line);
        else
            text.append(kCrlf).append(kCrlf).append("               ").append(line).append(kCrlf);
    }
    if (favUnd) {
        if (tearoff)
            text.append(kCrlf).append(kCrlf).append("           Home teams are in CAPS");
        else
            text.append(kCrlf).append("               Home teams are in CAPS").append(kCrlf);
    }
    // The tear-off text returns here, so it never gets the top-ten section.
    if (tearoff) {
        text.append(kCrlf).append(48, '-').append(kCrlf).append(kCrlf);
        text.append(setup.comment.first).append(kCrlf);
        if (setup.comment.split)
            text.append(setup.comment.second).append(kCrlf);
        text.append(kCrlf).append(TearoffStrip(season, games, favUnd));
        return text;
    }
    // The comment line pair comes from SplitComment; the second line is only written when split is
    // set.
    text.append(kCrlf).append(setup.comment.first);
    if (setup.comment.split)
        text.append(kCrlf).append(setup.comment.second);
    // A top-ten sheet with no tables attached simply ends after the comment.
    if (topTen && setup.topTen != nullptr)
        text += TopTenText(season, *setup.topTen);
    return text;
}

// Makes one owner line per copy. With `names`, the first copies carry the members' names in order
// and any copies beyond the member count get the blank line. A copies value of 0 or less gives an
// empty list.
std::vector<std::string> SheetOwners(const Season& season, int copies, bool names, bool compact)
{
    std::vector<std::string> owners;
    // The compact blank has 22 underscores against 17 on the other kinds.
    const std::string blank = "Player Sheet For " + std::string(compact ? 22 : 17, '_');
    for (int copy = 0; copy < copies; ++copy) {
        if (names && copy < season.NumPlayers())
            owners.push_back("Player Sheet For "
                             + FitToWidth(season.Players[static_cast<std::size_t>(copy)].Name, NameLength));
        else
            owners.push_back(blank);
    }
    return owners;
}

}  // namespace tailgate

namespace tailgate {
namespace {

constexpr std::string_view kSans = "Sans Serif";

// The arguments come in the order size, weight, underline, italic, while PrintFont takes italic
// before underline, so the last two are swapped in the braces.
PrintFont Sans(double size, int weight = 400, bool underline = false, bool italic = false)
{
    return {std::string(kSans), size, weight, italic, underline};
}

// The x where `text` starts if it is centred on `centre` in the surface's current font, so set the
// font first.
double CentredX(PrintSurface& surface, double centre, std::string_view text)
{
    return centre - surface.textWidth(text) / 2;
}

// Draws from x = 0, so on the compact right half it still spans from the page's left edge.
void Rule(PrintSurface& surface, double width)
{
    surface.drawLine(0, surface.currentY(), width, surface.currentY());
}

// Where one kind of sheet puts things (x in twips; `d` shifts the compact
// sheet's right half).
struct Geometry {
    // Where the pick blank starts.
    double pickX;
    std::string pickBlank;
    double leftX;
    double rightX;
    // Where each row's spread is decimal-aligned, where "vs." ends, and where the "Pts" heading is
    // centred.
    double middle;  // spread point, "vs." end, "Pts" centre
    double centre;  // title, game-of-the-week heading, tiebreak line
    double commentCentre;
    double textSize;
};

// Positions come from the page width `w` and its twentieth `u`. Example: w = 12000 gives c = 6000
// and u = 600. A top-ten sheet then puts the pick at 600, the left team at 2700 and the right team
// at 7200. A standard sheet uses a fixed left column of 1400 and puts the right one at 7500.
Geometry GeometryFor(PicksheetKind kind, double w, double d)
{
    const double c = w / 2;
    const double u = w / 20;
    switch (kind) {
    case PicksheetKind::TopTen:
        return {u, std::string(13, '_'), 4.5 * u, 12 * u, c, c, c, 12};
    case PicksheetKind::Tearoff:
        return {180, std::string(14, '_'), w / 4, w / 1.6, c + 360, c + 360, c, 14};
    case PicksheetKind::Compact:
        // On the compact sheet every column is offset by `d`. The comment centre is w/4 on the
        // left half but 0.75w on the right, not w/4 + d. Example: w = 12000 and d = 6180 give a
        // title centre of 9180 and a comment centre of 9000.
        return {d == 0 ? 0 : d + 180,      "___", w / 14 - 360 + d, w / 3.2 - 180 + d, w / 4 + d, w / 4 + d,
                d == 0 ? w / 4 : 0.75 * w, 14};
    case PicksheetKind::Standard:
        break;
    }
    return {0, "______", 1400, w / 1.6, c, c, c, 18};
}

// Underlines the headings only on the standard sheet, and always leaves a plain font of the
// sheet's size set afterwards.
void PrintHeadings(PrintSurface& surface, PicksheetKind kind, bool favUnd, const Geometry& g, double w)
{
    const double u = w / 20;
    surface.setFont(Sans(g.textSize, 400, kind == PicksheetKind::Standard));
    // The top-ten "Selections" heading moves 100 twips right when spreads are shown.
    if (kind == PicksheetKind::TopTen)
        PrintAt(surface, favUnd ? u + 100 : u, "Selections");
    else if (kind == PicksheetKind::Tearoff)
        PrintAt(surface, 180, "Your Selections");
    PrintAt(surface, g.leftX, favUnd ? "Favorite" : "Away Team");
    if (favUnd)
        PrintCenteredInline(surface, g.middle, "Pts");
    PrintAt(surface, g.rightX, favUnd ? "Underdog" : "Home Team");
    surface.setFont(Sans(g.textSize));
}

// Each game starts on a fresh line. The Game of the Week slot gets an underlined centred heading
// with blank lines around it. The top-ten kind pulls those lines up and adds 75 twips before each
// row to fit its denser layout.
void PrintGameRows(PrintSurface& surface, const std::vector<SheetGame>& games, PicksheetKind kind, bool favUnd,
                   const Geometry& g)
{
    for (const SheetGame& game : games) {
        surface.print("");
        if (game.slot == GameOfTheWeek) {
            surface.print("");
            if (kind == PicksheetKind::TopTen)
                surface.setCurrentY(surface.currentY() - 150);
            surface.setFont(Sans(g.textSize, 400, true));
            PrintCenteredInline(surface, g.centre, "Game of the Week");
            surface.setFont(Sans(g.textSize));
            surface.print("");
            surface.print("");
            if (kind == PicksheetKind::TopTen)
                surface.setCurrentY(surface.currentY() - 100);
        }
        if (kind == PicksheetKind::TopTen)
            surface.setCurrentY(surface.currentY() + 75);
        PrintAt(surface, g.pickX, g.pickBlank);
        PrintAt(surface, g.leftX, game.leftName);
        // A spread is decimal-aligned on `middle`, while "vs." ends there, so both kinds share one
        // column point.
        if (favUnd) {
            PrintDecimalAligned(surface, g.middle, game.favourite.spread);
        } else {
            PrintEndingAt(surface, g.middle, "vs.");
        }
        PrintAt(surface, g.rightX, game.rightName);
    }
}

// Puts last week's top rows on the left half and the season rows on the right, with columns at
// multiples of u. The section opens with a 3-dot rule and closes with 2-dot rules.
void PrintTopTenSection(PrintSurface& surface, const Season& season, const TopTenTables& tables, double w)
{
    const double u = w / 20;
    const PoolRules rules = RulesOf(season.Options);
    const bool confidence = rules.confidence();
    const bool monday = rules.gameOfWeekTiebreak();
    surface.print("");
    surface.setPenWidth(PrinterDots(3));
    Rule(surface, w);
    surface.print("");
    surface.setFont(Sans(11, 400, true));
    const std::string last = "Last Weeks Top " + std::to_string(tables.shown);
    // Centres the caption on the first quarter of the page, shifted 300 twips left.
    PrintAt(surface, 0.25 * w - surface.textWidth(last) / 2 - 300, last);
    PrintCenteredInline(surface, 0.7 * w, "Season Standings");
    surface.print("");
    surface.setFont(Sans(11));
    // Each heading is right-aligned at x * u, matching the PrintEndingAt positions of the numbers
    // below it.
    for (const auto& [text, x] : std::initializer_list<std::pair<const char*, double>>{
             {"W", 4}, {"L", 5}, {"T", 6}, {"TB", 7}, {"TW", 14}, {"TL", 15}, {"TT", 16}})
        PrintEndingAt(surface, x * u, text);
    PrintAt(surface, 0.5 * u, "Name");
    PrintAt(surface, 10.5 * u - 180, "Name");
    PrintCenteredInline(surface, 8 * u, confidence ? "Pts." : "Pct.");
    PrintCenteredInline(surface, 17.5 * u, confidence ? "TPts." : "Pct.");
    surface.print("");
    surface.setPenWidth(PrinterDots(2));
    Rule(surface, w);
    surface.setCurrentY(surface.currentY() + 50);
    // Each row is lowered by 50 twips before printing for extra row spacing.
    for (int i = 0; i < tables.shown; ++i) {
        const TopTenRow& week = tables.week[static_cast<std::size_t>(i)];
        const TopTenRow& total = tables.season[static_cast<std::size_t>(i)];
        surface.setCurrentY(surface.currentY() + 50);
        PrintAt(surface, 0.5 * u, FitToWidth(season.Players[static_cast<std::size_t>(week.player)].Name, NameLength));
        PrintEndingAt(surface, 4 * u, std::to_string(week.wins));
        PrintEndingAt(surface, 5 * u, std::to_string(week.losses));
        PrintEndingAt(surface, 6 * u, std::to_string(week.ties));
        PrintEndingAt(surface, 7 * u, monday ? std::to_string(week.tiebreak) : "NA");
        PrintDecimalAligned(surface, 8 * u, confidence ? week.points : week.pct);
        PrintAt(surface, 10.5 * u - 180,
                FitToWidth(season.Players[static_cast<std::size_t>(total.player)].Name, NameLength));
        PrintEndingAt(surface, 14 * u, std::to_string(total.wins));
        PrintEndingAt(surface, 15 * u, std::to_string(total.losses));
        PrintEndingAt(surface, 16 * u, std::to_string(total.ties));
        PrintDecimalAligned(surface, 17.5 * u, confidence ? total.points : total.pct);
        surface.print("");
    }
    surface.setCurrentY(surface.currentY() + 50);
    Rule(surface, w);
}

// Four games a line in 14-point type. Each game's left abbreviation ends at x, and the spread or
// "at" sits 360 further on. The right abbreviation follows 180 after that, and the next game's
// left abbreviation ends 1800 past it. Example without spreads: the first ends at 720, "at" at
// 1080, the right starts at 1260, and the second game's left ends at 3060.
void PrintTearoffStrip(PrintSurface& surface, const Season& season, const std::vector<SheetGame>& games, bool favUnd)
{
    surface.setFont(Sans(14));
    surface.print("");
    double x = 720;
    int onLine = 0;
    for (std::size_t i = 0; i < games.size(); ++i) {
        const SheetGame& game = games[i];
        if (i > 0) {
            if (onLine == 4) {
                surface.print("");
                surface.print("");
                x = 720;
                onLine = 0;
            } else {
                x += 1800;
            }
        }
        PrintEndingAt(surface, x, game.leftAbbr);
        x = x + 360;
        if (favUnd) {
            PrintDecimalAligned(surface, x, game.favourite.spread);
            // After a decimal-aligned spread, the right abbreviation starts 180 past wherever the
            // surface's x was left, so its place depends on the spread's width.
            x = surface.currentX() + 180;
        } else {
            PrintEndingAt(surface, x, "at");
            x = x + 180;
        }
        PrintAt(surface, x, game.rightAbbr);
        ++onLine;
    }
    surface.print("");
    surface.print("");
    // The strip's tiebreak line is printed even when the pool has no game-of-the-week tiebreak.
    PrintAt(surface, 360, TiebreakText(season, true));
    if (favUnd)
        PrintAt(surface, 5000, "Home teams are in CAPS");
}

// The footer is placed from the page bottom, not after the content, so content that runs below h -
// 720 is drawn over.
void PrintFooter(PrintSurface& surface, double w, double h)
{
    surface.setCurrentY(h - 720);
    surface.setPenWidth(PrinterDots(3));
    Rule(surface, w);
    surface.setFont(Sans(8, 700, false, true));
    surface.setCurrentY(surface.currentY() + 50);
    PrintCentered(surface, w / 2, "Tailgate Office Pool Manager");
    surface.setFont(Sans(8, 700));
    PrintCentered(surface, w / 2, "Printed by Tailgate");
    surface.setCurrentY(surface.currentY() + 50);
    surface.setFont(Sans(8));
    surface.setPenWidth(PrinterDots(3));
    Rule(surface, w);
}

// Where the comment may go: its centre and the width around it that stays
// inside the page and, on the compact page, off the dividing line.
struct CommentSpace {
    double centre;
    double width;
};

// The compact halves are bounded by the page side and the divider at w/2 + 180, with a 180-twip
// gap kept on each side of it. The width is twice the distance from the centre to the nearer
// bound. Example: w = 12000 gives a left half of 0..6000 around 3000, width 6000. The right half
// is 6360..12000 around 9000, so its width is 2 × 2640 = 5280.
CommentSpace CommentArea(PicksheetKind kind, double w, double d, double centre)
{
    if (kind == PicksheetKind::Tearoff)
        return {w / 2, w};
    if (kind != PicksheetKind::Compact)
        return {centre, w};
    constexpr double kDividerGap = 180;
    const double divider = w / 2 + 180;
    // `d` is 0 only for the left half; any other value means the right half.
    const double left = d == 0 ? 0 : divider + kDividerGap;
    const double right = d == 0 ? divider - kDividerGap : w;
    return {centre, 2 * std::min(centre - left, right - centre)};
}

// The code point starts of a UTF-8 text, and its length as the last entry.
std::vector<std::size_t> CharacterStarts(std::string_view text)
{
    std::vector<std::size_t> starts;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80)
            starts.push_back(i);
    }
    starts.push_back(text.size());
    return starts;
}

// Breaks a word wider than `width` into pieces that fit, at characters.
std::vector<std::string> BreakWord(const PrintSurface& surface, std::string_view word, double width)
{
    std::vector<std::string> pieces;
    const auto starts = CharacterStarts(word);
    std::size_t from = 0;
    // starts has one more entry than there are characters, so c runs over every character after
    // the first.
    for (std::size_t c = 1; c + 1 < starts.size(); ++c) {
        if (surface.textWidth(word.substr(starts[from], starts[c + 1] - starts[from])) > width) {
            pieces.emplace_back(word.substr(starts[from], starts[c] - starts[from]));
            from = c;
        }
    }
    pieces.emplace_back(word.substr(starts[from]));
    return pieces;
}

// Wraps `text` at blanks into lines no wider than `width` in the current font.
std::vector<std::string> WrapText(const PrintSurface& surface, std::string_view text, double width)
{
    // Breaks at each blank, so two blanks in a row produce an empty word that still joins the line
    // with an extra blank. The result always has at least one line, empty when the text is.
    std::vector<std::string> lines;
    std::string line;
    std::size_t at = 0;
    while (at < text.size()) {
        const std::size_t end = std::min(text.find(' ', at), text.size());
        for (const std::string& word : BreakWord(surface, text.substr(at, end - at), width)) {
            const std::string longer = line.empty() ? word : line + " " + word;
            // A word is never wrapped onto a new line by itself when the line is empty; BreakWord
            // has already made it fit.
            if (!line.empty() && surface.textWidth(longer) > width) {
                lines.push_back(line);
                line = word;
            } else {
                line = longer;
            }
        }
        at = end + 1;
    }
    if (!line.empty() || lines.empty())
        lines.push_back(line);
    return lines;
}

// The comment in one or two lines centred in its space, in the sheet's size
// or smaller, down to a size still easy to read, until the lines fit; past
// that the comment is wrapped at that size into as many lines as it needs.
// The sheet's font is back in place afterwards.
void PrintComment(PrintSurface& surface, const CommentLines& comment, double size, const CommentSpace& space)
{
    constexpr double kSmallestSize = 10;
    std::vector<std::string> lines{comment.first};
    if (comment.split)
        lines.push_back(comment.second);
    const auto fits = [&] {
        return std::all_of(lines.begin(), lines.end(),
                           [&](const std::string& line) { return surface.textWidth(line) <= space.width; });
    };
    double fitted = size;
    surface.setFont(Sans(fitted));
    while (!fits() && fitted > kSmallestSize) {
        // The max keeps a size with a fraction from dropping below 10, for example 10.5 becomes
        // 10.
        fitted = std::max(kSmallestSize, fitted - 1);
        surface.setFont(Sans(fitted));
    }
    if (!fits())
        lines = WrapText(surface, comment.first + comment.second, space.width);
    for (const std::string& line : lines) {
        PrintCenteredInline(surface, space.centre, line);
        surface.print("");
    }
    // The restored font is Sans at `size`, which on the standard sheet is the 16-point comment
    // size, not the 18-point text size.
    surface.setFont(Sans(size));
}

// One sheet, from its owner line to its last section; `d` is the compact
// sheet's right-half offset.
void PrintSheet(PrintSurface& surface, const Season& season, const PicksheetSetup& setup, const std::string& owner,
                double d)
{
    const PicksheetKind kind = setup.kind;
    const double w = surface.pageWidth();
    const Geometry g = GeometryFor(kind, w, d);
    const auto games = GamesOf(season, setup.week, setup.favUnd);
    const std::string title = "Pool Schedule:  Week " + std::to_string(setup.week);

    surface.print("");
    surface.setFont(Sans(kind == PicksheetKind::Standard ? 17 : 12));
    // The owner line starts 720 twips in from its half, with y reset to a fixed top margin for
    // each kind.
    surface.setCurrentX(720 + d);
    surface.setCurrentY(kind == PicksheetKind::Compact ? 360 : kind == PicksheetKind::Tearoff ? 180 : 240);
    surface.printInline(owner);
    surface.print("");
    if (kind == PicksheetKind::Standard) {
        surface.print("");
        surface.setFont(Sans(24, 600));
    } else if (kind == PicksheetKind::TopTen) {
        surface.setFont(Sans(12));
    } else {
        surface.setFont(Sans(14, 600));
    }
    PrintCenteredInline(surface, g.centre, title);
    surface.setFont(Sans(g.textSize));
    surface.print("");
    surface.print("");
    if (kind == PicksheetKind::TopTen)
        surface.setCurrentY(surface.currentY() - 100);
    PrintHeadings(surface, kind, setup.favUnd, g, w);
    if (kind == PicksheetKind::TopTen) {
        surface.print("");
        surface.setCurrentY(surface.currentY() - 100);
    }
    PrintGameRows(surface, games, kind, setup.favUnd, g);
    surface.print("");

    // A value of -1 means no tiebreak line was printed. Otherwise it holds the line's left x, so
    // the capitals note starts at the same x rather than being centred itself.
    double remembered = -1;
    const bool mainTiebreak = RulesOf(season.Options).gameOfWeekTiebreak();
    if (mainTiebreak) {
        // Only the standard sheet leaves out the "Mon. " prefix.
        const std::string line = TiebreakText(season, kind != PicksheetKind::Standard);
        surface.print("");
        remembered = CentredX(surface, g.centre, line);
        PrintAt(surface, remembered, line);
        surface.print("");
    }
    if (setup.favUnd) {
        if (kind == PicksheetKind::TopTen) {
            surface.print("");
            surface.setCurrentY(surface.currentY() - 180);
        }
        const std::string note = "Home teams are in CAPS";
        PrintAt(surface, remembered >= 0 ? remembered : CentredX(surface, g.centre, note), note);
        surface.print("");
    }
    // The comment.
    if (kind == PicksheetKind::Standard)
        surface.setFont(Sans(16));
    surface.print("");
    if (kind == PicksheetKind::TopTen)
        surface.setCurrentY(surface.currentY() - 150);
    if (kind == PicksheetKind::Tearoff) {
        surface.setPenWidth(PrinterDots(4));
        Rule(surface, w);
    }
    // The standard sheet prints its comment at 16 points; other kinds use their text size and the
    // kind's comment space.
    PrintComment(surface, setup.comment, kind == PicksheetKind::Standard ? 16 : g.textSize,
                 CommentArea(kind, w, d, g.commentCentre));
    // As in the text form, the top-ten section is only printed when tables are attached.
    if (kind == PicksheetKind::TopTen && setup.topTen != nullptr)
        PrintTopTenSection(surface, season, *setup.topTen, w);
    if (kind == PicksheetKind::Tearoff)
        PrintTearoffStrip(surface, season, games, setup.favUnd);
    if (kind == PicksheetKind::Standard || kind == PicksheetKind::TopTen)
        PrintFooter(surface, w, surface.pageHeight());
}

}  // namespace

// The compact kind prints two sheets a landscape page, at offsets 0 and d, with a 4-dot divider
// between them. An odd owner count leaves the last page's right half empty. Other kinds print one
// sheet a page. Both loops stop as soon as the surface reports a failure.
void PrintPicksheets(PrintSurface& surface, const Season& season, const PicksheetSetup& setup,
                     const std::vector<std::string>& owners)
{
    if (setup.kind == PicksheetKind::Compact) {
        surface.setLandscape(true);
        // The same x as the divider CommentArea assumes (w/2 + 180), so the right half's comment
        // stays clear of the line.
        const double d = surface.pageWidth() / 2 + 180;
        for (std::size_t copy = 0; copy < owners.size() && !surface.failed(); copy += 2) {
            PrintSheet(surface, season, setup, owners[copy], 0);
            surface.setPenWidth(PrinterDots(4));
            surface.drawLine(d, 0, d, surface.pageHeight());
            if (copy + 1 < owners.size())
                PrintSheet(surface, season, setup, owners[copy + 1], d);
            surface.newPage();
        }
        surface.endDocument();
        // Landscape is turned off again after the document ends, so later print jobs start in
        // portrait.
        surface.setLandscape(false);
        return;
    }
    // Non-compact print jobs start with one extra empty line before the first sheet.
    surface.print("");  // the print job begins with one more empty line
    for (const std::string& owner : owners) {
        if (surface.failed())
            break;
        PrintSheet(surface, season, setup, owner, 0);
        surface.newPage();
    }
    surface.endDocument();
}

}  // namespace tailgate
