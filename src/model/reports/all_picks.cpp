/*
 * Builds one week's all-picks report: each listed member's pick per game slot, the tiebreak and a
 * standing value, plus a confidence-points line in confidence pools. It renders this three ways:
 * as a CRLF text file, as ReportTables, and as printed pages through a PrintSurface. The
 * constructor prepares everything once: standings from the season's grades, the member order,
 * whether each member has picks this week, and each slot's three-part column heading. Every output
 * then walks that order and skips members the activeOnly choice filters out. ReadAllPicksChoice
 * and WriteAllPicksChoice keep the two choices in the settings profile.
 */
#include "model/reports/all_picks.h"

#include "model/entry/entry_rules.h"
#include "model/files/profile_file.h"
#include "model/reports/results_by_team.h"
#include "model/scoring/scoring.h"
#include "model/season/pool_rules.h"
#include "model/season/settings_keys.h"
#include "model/text/number_format.h"
#include "model/text/plain_text.h"
#include "model/text/text_codec.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <numeric>

namespace tailgate {
namespace {

constexpr std::size_t kPickWidth = 3;  // characters of a pick in the text, then
constexpr std::size_t kPickGap = 2;    // blanks before the next

// The printed legend of the week's teams, away then home team of each game:
// columns of at least 1600 twips with the name 360 after the abbreviation,
// six entries a line. Columns widen for the widest entry at the printed font
// (a long school name would run into the next entry), and then fewer games
// share a line, so that every line stays on the page.
void PrintLegend(PrintSurface& surface, const Season& season, int week, double pageWidth)
{
    constexpr double kGap = 120;
    std::vector<std::pair<std::string, std::string>> entries;  // abbreviation, "= " + name
    // Only games with both teams set get entries. An out-of-range team number falls back to entry
    // 0 of the team tables.
    for (const GameRec& game : season.Games[static_cast<std::size_t>(week - 1)]) {
        if (game.HomeTeam == 0 || game.AwayTeam == 0)
            continue;
        for (const std::uint8_t team : {game.AwayTeam, game.HomeTeam}) {
            const auto t = static_cast<std::size_t>(team < NumTeams ? team : 0);
            entries.emplace_back(season.TeamAbbrs[t], "= " + season.TeamNames[t]);
        }
    }
    // The names start past the widest abbreviation plus the gap. For example, a widest
    // abbreviation 500 wide moves them from 360 to 620.
    double nameOffset = 360;
    for (const auto& entry : entries)
        nameOffset = std::max(nameOffset, surface.textWidth(entry.first) + kGap);
    // Each column must hold the name offset, the widest "= name" and a gap, and is never narrower
    // than 1600.
    double column = 1600;
    for (const auto& entry : entries)
        column = std::max(column, nameOffset + surface.textWidth(entry.second) + kGap);
    // Whole games to a line: an even number of entries, two at least.
    const int perLine = std::clamp(static_cast<int>(pageWidth / column) / 2 * 2, 2, 6);
    int n = 0;
    for (std::size_t e = 0; e < entries.size(); ++e) {
        // A new line starts only at an away team's entry (even index), so a game's two teams never
        // split across lines.
        if (e % 2 == 0 && n == perLine) {
            surface.print("");
            n = 0;
        }
        PrintAt(surface, n * column, entries[e].first);
        PrintAt(surface, n * column + nameOffset, entries[e].second);
        ++n;
    }
}

// A member's row: the name, a cell per game slot, room for `extra` more.
template <typename SlotCell>
std::vector<ReportCell> MemberGameCells(const PlayerRec& player, std::size_t extra, SlotCell slotCell)
{
    // extra only reserves room; the caller appends those cells itself.
    std::vector<ReportCell> cells;
    cells.reserve(1 + GamesPerWeek + extra);
    cells.push_back(TextCell(FitToWidth(player.Name, NameLength)));
    for (std::size_t slot = 0; slot < GamesPerWeek; ++slot)
        cells.push_back(slotCell(slot));
    return cells;
}

}  // namespace

AllPicksChoice ReadAllPicksChoice(const ProfileDocument& settings)
{
    AllPicksChoice choice;
    // Any sort value other than "Names" means standings order, and any copies value other than
    // "Active" means the whole roster. With the defaults, standingsOrder is false and activeOnly
    // is true.
    choice.standingsOrder = settings.read(keys::AllPicks, keys::APSort, "Names", 10) != "Names";
    choice.activeOnly = settings.read(keys::AllPicks, keys::PrintCopies, "Active", 10) == "Active";
    return choice;
}

void WriteAllPicksChoice(const AllPicksChoice& choice, ProfileDocument& settings)
{
    // Writes the same strings that ReadAllPicksChoice compares against, so writing a choice and
    // reading it back returns that choice.
    settings.write(keys::AllPicks, keys::APSort, choice.standingsOrder ? "Standings" : "Names");
    settings.write(keys::AllPicks, keys::PrintCopies, choice.activeOnly ? "Active" : "Entire");
}

// Grades the season up to this week in the pool's scoring mode, then builds from those grades.
AllPicksReport::AllPicksReport(const Season& season, int week, AllPicksChoice choice)
    : AllPicksReport(season, week, choice, SeasonGrades(season, ModeForOptions(season.Options), week))
{
}

AllPicksReport::AllPicksReport(const Season& season, int week, AllPicksChoice choice, const SeasonGrades& grades)
    : m_season(season), m_week(week), m_choice(choice), m_spreads(RulesOf(season.Options).pointSpreads != YesNo::No)
{
    // Each tally becomes one standing, in the order SeasonWins returns them. m_standings is later
    // indexed by player number.
    const auto tallies = SeasonWins(grades, 0, week - 1);
    for (const RangeTally& tally : tallies) {
        Standing standing{tally.totals.wins, 0, tally.totals.points};
        WinPct(tally.totals.wins, tally.totals.losses, tally.totals.ties, standing.pct);
        m_standings.push_back(standing);
    }
    m_order.resize(season.Players.size());
    std::iota(m_order.begin(), m_order.end(), 0);
    // Without standings order, members stay in season order. Otherwise the key is win percentage,
    // wins or points, following the pool's sort; all three compare as doubles, sorted descending.
    if (choice.standingsOrder) {
        const SortKey sort = SortKeyOf(season.Options.PoolSort);
        const auto key = [this, &sort](int p) {
            const Standing& s = m_standings[static_cast<std::size_t>(p)];
            return sort == SortKey::WinPct ? static_cast<double>(s.pct)
                : sort == SortKey::Wins    ? s.wins
                                           : static_cast<double>(s.points);
        };
        SortPlayers(m_order, key, SortDirection::Descending);
    }
    const auto& games = season.Games[static_cast<std::size_t>(week - 1)];
    for (const PlayerRec& player : season.Players)
        m_played.push_back(HasPicksInWeek(player, week - 1));
    for (const GameRec& game : games) {
        Column column;
        column.scheduled = game.HomeTeam != 0 && game.AwayTeam != 0;
        const std::string away = season.TeamAbbrs[game.AwayTeam < NumTeams ? game.AwayTeam : 0];
        const std::string home = season.TeamAbbrs[game.HomeTeam < NumTeams ? game.HomeTeam : 0];
        if (!m_spreads) {
            column.top = away;
            column.middle = column.scheduled ? " @ " : "   ";
            column.bottom = home;
        } else {
            // With spreads the favourite goes on top. The home team counts as favourite when the
            // away spread is at least the home spread, so a tie goes to the home team. The home
            // name is passed through CapitalName, and the middle shows the favoured side's spread.
            const bool homeFavourite = game.AwaySpread >= game.HomeSpread;
            column.top = homeFavourite ? CapitalName(home) : away;
            column.bottom = homeFavourite ? away : CapitalName(home);
            // Unscheduled games get an empty middle with spreads, and three blanks without
            // spreads.
            column.middle = column.scheduled ? PlainNumber(homeFavourite ? game.AwaySpread : game.HomeSpread) : "";
        }
        m_columns.push_back(column);
    }
}

std::vector<int> AllPicksReport::listedOrder() const
{
    std::vector<int> order;
    // Keeps the sort order and drops members listed rejects.
    std::copy_if(m_order.begin(), m_order.end(), std::back_inserter(order), [this](int p) { return listed(p); });
    return order;
}

bool AllPicksReport::listed(int player) const
{
    // With activeOnly off, everyone is listed. Otherwise only members for whom HasPicksInWeek was
    // true are listed.
    return !m_choice.activeOnly || m_played[static_cast<std::size_t>(player)];
}

std::string AllPicksReport::pickAbbr(int player, std::size_t slot) const
{
    const std::uint8_t pick
        = m_season.Players[static_cast<std::size_t>(player)].Picks[static_cast<std::size_t>(m_week - 1)][slot];
    // Both an unpicked slot (0) and an out-of-range number show entry 0's abbreviation.
    return m_season.TeamAbbrs[pick < NumTeams ? pick : 0];
}

std::string AllPicksReport::standingValue(int player) const
{
    const Standing& standing = m_standings[static_cast<std::size_t>(player)];
    const SortKey sort = SortKeyOf(m_season.Options.PoolSort);
    if (sort == SortKey::WinPct)
        return FormatNumber(standing.pct, "#0.0");
    if (sort == SortKey::Wins)
        return std::to_string(standing.wins);
    return PlainNumber(standing.points);
}

std::string AllPicksReport::standingCaption() const
{
    const SortKey sort = SortKeyOf(m_season.Options.PoolSort);
    // The leading blanks line the caption up in the text file. picksHeading trims them for the
    // table.
    return sort == SortKey::WinPct ? "  WinPct" : sort == SortKey::Wins ? "   Wins" : "  Con.Pts";
}

std::string AllPicksReport::textFileName() const
{
    return "Pks" + std::to_string(m_week) + ".txt";
}

std::string AllPicksReport::textFile() const
{
    std::string text;
    // The legend: six entries a line.
    int entries = 0;
    const auto& games = m_season.Games[static_cast<std::size_t>(m_week - 1)];
    for (const GameRec& game : games) {
        if (game.HomeTeam == 0 || game.AwayTeam == 0)
            continue;
        // Each entry is padded to 20 characters. The break is checked before each game, so a line
        // holds three whole games (six entries).
        if (entries == 6) {
            text += "\r\n";
            entries = 0;
        }
        for (const std::uint8_t team : {game.AwayTeam, game.HomeTeam}) {
            const auto t = static_cast<std::size_t>(team < NumTeams ? team : 0);
            text += PadRight(m_season.TeamAbbrs[t] + "=" + m_season.TeamNames[t], 20);
            ++entries;
        }
    }
    text += "\r\n\r\n                                Player Selections   Week " + std::to_string(m_week) + "\r\n\r\n";

    const bool spreads = m_spreads;
    std::string top = spreads ? "     Favorite      " : "     Away Team     ";
    std::string middle(19, ' ');
    std::string bottom = spreads ? "     Underdog      " : "     Home Team     ";
    // After a 19-character label column, each game takes 5 characters: 3 for the abbreviation and
    // 2 blanks, matching kPickWidth plus kPickGap. A spread is padded to 4 plus one blank. The " @
    // " middle is 3 characters plus 2 blanks.
    for (const Column& column : m_columns) {
        top += PadRight(column.top, 3) + "  ";
        middle += spreads ? (column.scheduled ? PadRight(column.middle, 4) + " " : std::string(5, ' '))
                          : column.middle + "  ";
        bottom += PadRight(column.bottom, 3) + "  ";
    }
    text += top + "\r\n" + middle + "\r\n" + bottom + " TB" + standingCaption() + "\r\n\r\n\r\n";

    // Line by line from each member's rows, which no table needs to keep.
    const bool confidence = RulesOf(m_season.Options).confidence();
    const ReportTable picks = picksHeading();
    const ReportTable points = confidenceHeading();
    for (const int p : listedOrder()) {
        text += TextLine(picks.columns, picksRow(p));
        text += "\r\n";
        // The points line leaves the name out and keeps the blanks after
        // the last pick.
        if (confidence) {
            text += TextLine(points.columns, pointsRow(p), 1);
            text += "  \r\n";
        }
        // A blank line separates one member's block from the next.
        text += "\r\n";
    }
    return text;
}

std::vector<ReportColumn> AllPicksReport::gameColumns(CellKind kind) const
{
    std::vector<ReportColumn> columns;
    // Each slot gets a key of "g" plus its one-based number. The title is "top middle bottom" only
    // for scheduled games. The first column has a gap of 1 after the name and the others kPickGap.
    for (std::size_t slot = 0; slot < GamesPerWeek; ++slot) {
        const Column& game = m_columns[slot];
        std::string title;
        if (game.scheduled)
            title.append(game.top).append(" ").append(Trimmed(game.middle)).append(" ").append(game.bottom);
        std::string key = "g";
        key += std::to_string(slot + 1);
        columns.push_back({key, title, kind, CellAlign::Left, kPickWidth, slot == 0 ? 1U : kPickGap});
    }
    return columns;
}

ReportCell AllPicksReport::standingCell(int player) const
{
    const std::string value = standingValue(player);
    ReportCell cell{value, std::nullopt};
    double number = 0;
    // The cell carries a number only when from_chars consumes the whole text. Otherwise it stays
    // text alone.
    const auto read = std::from_chars(value.data(), value.data() + value.size(), number);
    if (read.ec == std::errc() && read.ptr == value.data() + value.size())
        cell.number = number;
    // Lined up on the decimal point.
    const std::size_t whole = WholeDigits(value);
    // Pads on the left by 6 minus WholeDigits, so values with the same point position line up. For
    // example, if WholeDigits gives 2, four blanks go first; at 6 or more, none.
    cell.text = std::string(whole < 6 ? 6 - whole : 0, ' ') + value;
    return cell;
}

ReportTable AllPicksReport::picksTable() const
{
    ReportTable table = picksHeading();
    for (const int p : listedOrder())
        table.addRow(picksRow(p), p);
    return table;
}

ReportTable AllPicksReport::confidenceTable() const
{
    ReportTable table = confidenceHeading();
    for (const int p : listedOrder())
        table.addRow(pointsRow(p), p);
    return table;
}

ReportTable AllPicksReport::picksHeading() const
{
    const PoolRules rules = RulesOf(m_season.Options);
    const bool monday = rules.gameOfWeekTiebreak();
    const SortKey sort = SortKeyOf(m_season.Options.PoolSort);
    ReportTable table;
    table.key = "picks";
    table.caption = "Player Selections   Week " + std::to_string(m_week);
    table.columns.push_back({"member", "Member", CellKind::Text, CellAlign::Left, NameLength, 0});
    for (ReportColumn& column : gameColumns(CellKind::Team))
        table.columns.push_back(std::move(column));
    // The TB column is 3 wide in a tiebreak pool and 4 otherwise, where its cells hold "N/A".
    table.columns.push_back({"tiebreak", "TB", CellKind::Integer, CellAlign::Right, monday ? 3U : 4U, kPickGap});
    // The last column's key and kind follow the same sort key as standingValue.
    table.columns.push_back({sort == SortKey::WinPct     ? "pct"
                                 : sort == SortKey::Wins ? "wins"
                                                         : "points",
                             Trimmed(standingCaption()),
                             sort == SortKey::WinPct     ? CellKind::Percentage
                                 : sort == SortKey::Wins ? CellKind::Integer
                                                         : CellKind::Decimal,
                             CellAlign::Left, 0, 0});
    return table;
}

std::vector<ReportCell> AllPicksReport::picksRow(int p) const
{
    const bool monday = RulesOf(m_season.Options).gameOfWeekTiebreak();
    const auto w = static_cast<std::size_t>(m_week - 1);
    const PlayerRec& player = m_season.Players[static_cast<std::size_t>(p)];
    std::vector<ReportCell> cells
        = MemberGameCells(player, 2, [this, p](std::size_t slot) { return TextCell(pickAbbr(p, slot)); });
    cells.push_back(monday ? WholeCell(player.Tiebreak[w]) : TextCell("N/A"));
    cells.push_back(standingCell(p));
    return cells;
}

ReportTable AllPicksReport::confidenceHeading() const
{
    ReportTable table;
    table.key = "confidence";
    table.caption = "Confidence points, week " + std::to_string(m_week);
    table.columns.push_back({"member", "Member", CellKind::Text, CellAlign::Left, NameLength, 0});
    for (ReportColumn& column : gameColumns(CellKind::Integer))
        table.columns.push_back(std::move(column));
    return table;
}

std::vector<ReportCell> AllPicksReport::pointsRow(int p) const
{
    const auto w = static_cast<std::size_t>(m_week - 1);
    const PlayerRec& player = m_season.Players[static_cast<std::size_t>(p)];
    return MemberGameCells(player, 0, [&player, w](std::size_t slot) {
        // An unpicked slot gets an empty cell rather than its stored points.
        return player.Picks[w][slot] != 0 ? WholeCell(player.Conf[w][slot]) : TextCell("");
    });
}

std::vector<ReportTable> AllPicksReport::tables() const
{
    // The confidence table exists only in confidence pools.
    if (RulesOf(m_season.Options).confidence())
        return {picksTable(), confidenceTable()};
    return {picksTable()};
}

void AllPicksReport::print(PrintSurface& surface, int copies) const
{
    const double w = surface.pageWidth();
    // The page is split into 24 equal units. Labels go at 1, games from 4 onward, TB at 19 and the
    // standing at 20. A new page starts once the line passes 1440 above the page's bottom.
    const double u = w / 24;
    const double bottomLimit = surface.pageHeight() - 1440;
    const auto& games = m_season.Games[static_cast<std::size_t>(m_week - 1)];
    const bool confidence = RulesOf(m_season.Options).confidence();
    const auto rule = [&surface, w] { surface.drawLine(0, surface.currentY(), w, surface.currentY()); };
    // The copy loop stops once the surface fails. Each copy ends on a new page, and endDocument is
    // called once, after all copies.
    for (int copy = 0; copy < copies && !surface.failed(); ++copy) {
        surface.print("");
        surface.setFont({"Sans Serif", 15, 400, false, true});
        surface.print("");
        surface.setCurrentY(0);
        PrintCentered(surface, w / 2, "Player Selections:  Week " + std::to_string(m_week));
        surface.setFont({"Sans Serif", 8, 400, false, false});
        surface.print("");
        rule();
        surface.print("");
        PrintLegend(surface, m_season, m_week, w);
        surface.print("");
        surface.setCurrentY(surface.currentY() + 75);
        rule();
        surface.print("");
        surface.print("");
        // Column header.
        const bool spreads = m_spreads;
        PrintAt(surface, u, spreads ? "Favorite" : "Away Team");
        for (std::size_t g = 0; g < m_columns.size(); ++g)
            PrintAt(surface, u * (4 + static_cast<double>(g)), m_columns[g].top);
        surface.print("");
        for (std::size_t g = 0; g < m_columns.size(); ++g) {
            // The middle line is printed for scheduled games, or, without spreads, for any slot
            // whose away team is set.
            if (m_columns[g].scheduled || (!spreads && games[g].AwayTeam != 0))
                PrintAt(surface, u * (4 + static_cast<double>(g)), spreads ? m_columns[g].middle : std::string(" @ "));
        }
        surface.print("");
        PrintAt(surface, u, spreads ? "Underdog" : "Home Team");
        for (std::size_t g = 0; g < m_columns.size(); ++g)
            PrintAt(surface, u * (4 + static_cast<double>(g)), m_columns[g].bottom);
        PrintAt(surface, 19 * u, "TB");
        const SortKey sort = SortKeyOf(m_season.Options.PoolSort);
        PrintAt(surface, 20 * u, sort == SortKey::WinPct ? "WinPct" : sort == SortKey::Wins ? "Wins" : "Con. Pts");
        surface.print("");
        surface.print("");
        // The members.
        const auto wk = static_cast<std::size_t>(m_week - 1);
        for (const int p : m_order) {
            if (surface.failed())
                break;
            if (!listed(p))
                continue;
            // The page check runs before each member, so no member's block starts below
            // bottomLimit, though a block can run past it.
            if (surface.currentY() > bottomLimit) {
                surface.newPage();
                surface.print("");
                surface.setCurrentX(720);
                surface.setCurrentY(0);
                surface.setFont({"Sans Serif", 8, 400, false, false});
                surface.print("");
            }
            const PlayerRec& player = m_season.Players[static_cast<std::size_t>(p)];
            rule();
            surface.setCurrentX(0);
            surface.setCurrentY(surface.currentY() + 75);
            surface.printInline(FitToWidth(player.Name, NameLength));
            for (std::size_t g = 0; g < GamesPerWeek; ++g)
                PrintAt(surface, u * (4 + static_cast<double>(g)), pickAbbr(p, g));
            PrintAt(surface, 19 * u, std::to_string(player.Tiebreak[wk]));
            const std::string value = standingValue(p);
            // Shifts left by the width of the whole-number part, so decimal points line up 375
            // past unit 20.
            PrintAt(surface, 20 * u + 375 - surface.textWidth(value.substr(0, WholeDigits(value))), value);
            surface.print("");
            if (confidence) {
                for (std::size_t g = 0; g < GamesPerWeek; ++g) {
                    // Points print only on picked slots; an unpicked slot stays blank.
                    if (player.Picks[wk][g] != 0)
                        PrintAt(surface, u * (4 + static_cast<double>(g)), std::to_string(player.Conf[wk][g]));
                }
                surface.print("");
            }
            surface.setCurrentY(surface.currentY() + 75);
            rule();
        }
        surface.newPage();
    }
    surface.endDocument();
}

}  // namespace tailgate
