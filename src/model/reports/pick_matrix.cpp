/*
 * Lays out one week's picks of the listed members as a fixed-width matrix, one cell per game slot,
 * and also as ReportTable data. The constructor builds the header strings, picks the members
 * (those with any pick, or everyone with showAll), then runs buildTables to fix the shown slots
 * and column gaps. Only then does buildLines render each member's lines from those columns and
 * m_listed. textFile, clipboardText and print replay the same header strings and m_lines,
 * differing only in separators, blank lines and paging. Headings run away/home, or
 * favourite/underdog with points when the pool uses spreads.
 */
#include "model/reports/pick_matrix.h"

#include "model/reports/results_by_team.h"
#include "model/season/pool_rules.h"
#include "model/text/plain_text.h"
#include "model/text/text_codec.h"

#include <algorithm>
#include <cmath>

namespace tailgate {
namespace {

constexpr std::size_t kSeparatorWidth = 83;
constexpr std::size_t kCellWidth = 4;  // characters of a game in the text

std::string Abbr(const Season& season, std::uint8_t team)
{
    // A team number at or above NumTeams falls back to entry 0 of TeamAbbrs, so a bad value from a
    // file never indexes past the table.
    return season.TeamAbbrs[team < NumTeams ? team : 0];
}

}  // namespace

std::string MatrixPoints(float points, bool scheduled)
{
    // Zero shows "Pk" only for a scheduled game and is blank otherwise. Otherwise the whole part
    // is written and any fraction adds the half sign, so 7 gives "7", while 3.5 and 3.25 both give
    // "3" with the sign.
    if (points == 0)
        return scheduled ? "Pk" : "";
    // A spread read from a file may be anything; only ordinary ones have a
    // whole part to write.
    if (!std::isfinite(points) || std::fabs(points) >= 1e9f)
        return PlainNumber(points);
    const float whole = std::floor(points);
    std::string text = std::to_string(static_cast<long>(whole));
    if (points != whole)
        text += "\xC2\xBD";  // ½
    return text;
}

PickMatrix::PickMatrix(const Season& season, int week, bool showAll, bool confidence)
    : m_season(season), m_week(week), m_spreads(RulesOf(season.Options).spreads()), m_confidence(confidence)
{
    buildHeader();
    const std::size_t w = static_cast<std::size_t>(week - 1);
    std::vector<int> listed;
    for (int p = 0; p < season.NumPlayers(); ++p) {
        const auto& picks = season.Players[static_cast<std::size_t>(p)].Picks[w];
        // A member played when any slot of the week holds a nonzero pick; m_played counts these
        // whether or not showAll lists more.
        const bool played = std::any_of(picks.begin(), picks.end(), [](std::uint8_t pick) { return pick != 0; });
        m_played += played ? 1 : 0;
        if (played || showAll)
            listed.push_back(p);
    }
    // buildTables must run before buildLines, which reads the columns, m_listed and
    // m_trailingBlanks that it sets.
    buildTables(listed);
    buildLines();
}

std::vector<std::size_t> PickMatrix::shownSlots(const std::vector<int>& listed) const
{
    // A slot without a game still shows when a listed member has a pick or
    // points there, so that nothing the file holds is hidden.
    const std::size_t w = static_cast<std::size_t>(m_week - 1);
    std::vector<std::size_t> slots;
    for (std::size_t slot = 0; slot < GamesPerWeek; ++slot) {
        const GameRec& game = m_season.Games[w][slot];
        // Confidence points count only in a confidence matrix and only when above zero.
        const bool shown
            = (game.HomeTeam != 0 && game.AwayTeam != 0) || std::any_of(listed.begin(), listed.end(), [&](int p) {
                  const PlayerRec& player = m_season.Players[static_cast<std::size_t>(p)];
                  return player.Picks[w][slot] != 0 || (m_confidence && player.Conf[w][slot] > 0);
              });
        if (shown)
            slots.push_back(slot);
    }
    return slots;
}

void PickMatrix::buildTables(const std::vector<int>& listed)
{
    const auto& games = m_season.Games[static_cast<std::size_t>(m_week - 1)];
    const ReportColumn member{"member", "Member", CellKind::Text, CellAlign::Left, NameLength, 0};
    m_picks.key = "picks";
    m_picks.caption = "Picks of week " + std::to_string(m_week);
    m_picks.columns = {member};
    m_confidencePoints.key = "confidence";
    m_confidencePoints.caption = "Confidence points of week " + std::to_string(m_week);
    m_confidencePoints.columns = {member};
    // m_columnSlots runs parallel to m_picks.columns, with npos for the member column at the front
    // and the tiebreak at the end. The row builders therefore walk indexes 1 to size - 2 to reach
    // just the game columns.
    m_columnSlots = {std::string::npos};
    // The blanks of the slots not shown go before the next column.
    std::size_t next = 0;
    for (const std::size_t slot : shownSlots(listed)) {
        // Example: with slots 0, 1 and 4 shown, slot 4 gets (4 - 2) * 4 = 8 leading blanks. That
        // keeps each cell under the header strings, which have a cell for every slot.
        const std::size_t gap = (slot - next) * kCellWidth;
        std::string key = "g";
        key += std::to_string(slot + 1);
        const GameRec& game = games[slot];
        const std::string title = game.HomeTeam != 0 && game.AwayTeam != 0
            ? Abbr(m_season, game.AwayTeam) + "@" + Abbr(m_season, game.HomeTeam)
            : std::string();
        m_picks.columns.push_back({key, title, CellKind::Team, CellAlign::Right, kCellWidth, gap});
        m_confidencePoints.columns.push_back({key, title, CellKind::Integer, CellAlign::Right, kCellWidth, gap});
        m_columnSlots.push_back(slot);
        next = slot + 1;
    }
    // Unshown slots after the last shown one become blanks in front of the tiebreak; buildLines
    // adds the same count to the confidence line, which has no tiebreak column.
    m_trailingBlanks = (GamesPerWeek - next) * kCellWidth;
    m_picks.columns.push_back({"tiebreak", "TB", CellKind::Integer, CellAlign::Right, kCellWidth, m_trailingBlanks});
    m_columnSlots.push_back(std::string::npos);
    m_listed = listed;
}

std::vector<ReportCell> PickMatrix::picksRow(int p) const
{
    const std::size_t w = static_cast<std::size_t>(m_week - 1);
    const PlayerRec& player = m_season.Players[static_cast<std::size_t>(p)];
    std::vector<ReportCell> picks;
    picks.reserve(m_columnSlots.size());
    picks.push_back(TextCell(FitToWidth(player.Name, NameLength)));
    for (std::size_t c = 1; c + 1 < m_columnSlots.size(); ++c) {
        const std::uint8_t pick = player.Picks[w][m_columnSlots[c]];
        // A zero pick gives an empty cell rather than an abbreviation.
        picks.push_back(TextCell(pick != 0 ? Abbr(m_season, pick) : std::string()));
    }
    picks.push_back(WholeCell(player.Tiebreak[w]));
    return picks;
}

std::vector<ReportCell> PickMatrix::pointsRow(int p) const
{
    const std::size_t w = static_cast<std::size_t>(m_week - 1);
    const PlayerRec& player = m_season.Players[static_cast<std::size_t>(p)];
    std::vector<ReportCell> points;
    // This row has one cell fewer than a picks row, since it has no tiebreak.
    points.reserve(m_columnSlots.size() - 1);
    points.push_back(TextCell(FitToWidth(player.Name, NameLength)));
    for (std::size_t c = 1; c + 1 < m_columnSlots.size(); ++c) {
        const std::uint8_t value = player.Conf[w][m_columnSlots[c]];
        // Zero or negative points leave the cell empty.
        points.push_back(value > 0 ? WholeCell(value) : TextCell(""));
    }
    return points;
}

ReportTable PickMatrix::filled(ReportTable table, std::vector<ReportCell> (PickMatrix::*row)(int) const) const
{
    // The table arrives by value, so each call fills a copy of the row-less heading kept in the
    // member; the member pointer chooses which row builder fills it.
    table.rows.reserve(m_listed.size());
    for (const int p : m_listed)
        table.addRow((this->*row)(p), p);
    return table;
}

ReportTable PickMatrix::picksTable() const
{
    return filled(m_picks, &PickMatrix::picksRow);
}

ReportTable PickMatrix::confidenceTable() const
{
    return filled(m_confidencePoints, &PickMatrix::pointsRow);
}

void PickMatrix::buildLines()
{
    // A confidence matrix stores three lines a member (points, name, separator), and other
    // matrices store two.
    m_lines.reserve(m_listed.size() * (m_confidence ? 3 : 2));
    for (const int p : m_listed) {
        // The confidence line leaves the name out.
        if (m_confidence)
            m_lines.push_back(
                {LineKind::Confidence, p,
                 TextLine(m_confidencePoints.columns, pointsRow(p), 1) + std::string(m_trailingBlanks, ' ')});
        // The stored separators are skipped by textFile, clipboardText and print, which each place
        // their own.
        m_lines.push_back({LineKind::Name, p, TextLine(m_picks.columns, picksRow(p))});
        m_lines.push_back({LineKind::Separator, p, std::string(kSeparatorWidth, '-')});
    }
}

std::vector<ReportTable> PickMatrix::tables() const
{
    if (m_confidence)
        return {picksTable(), confidenceTable()};
    return {picksTable()};
}

void PickMatrix::buildHeader()
{
    const auto& games = m_season.Games[static_cast<std::size_t>(m_week - 1)];
    // Each header string starts with a fixed label and gains one kCellWidth cell for every slot of
    // the week, shown in the tables or not. Without spreads, m_points stays just its short label.
    if (m_spreads) {
        m_underdog = "  UNDERDOG        ";
        m_favourite = "  FAVORITE        ";
        m_points = "      PTS.        ";
    } else {
        m_underdog = "      HOME        ";
        m_favourite = "      AWAY        ";
        m_points = "  ";
    }
    for (std::size_t slot = 0; slot < GamesPerWeek; ++slot) {
        const GameRec& game = games[slot];
        GameHeading& heading = m_headings[slot];
        if (!m_spreads) {
            heading.underdog = Abbr(m_season, game.HomeTeam);
            heading.favourite = Abbr(m_season, game.AwayTeam);
        } else {
            const bool scheduled = game.HomeTeam != 0 && game.AwayTeam != 0;
            // Equal spreads leave the home team as favourite; the points shown are the underdog's
            // spread.
            const bool homeUnderdog = game.AwaySpread < game.HomeSpread;
            // Only the home abbreviation goes through CapitalName, so in a spread matrix the home
            // side can be told apart in either row.
            const std::string home = CapitalName(Abbr(m_season, game.HomeTeam));
            const std::string away = Abbr(m_season, game.AwayTeam);
            heading.underdog = homeUnderdog ? home : away;
            heading.favourite = homeUnderdog ? away : home;
            heading.points = MatrixPoints(homeUnderdog ? game.HomeSpread : game.AwaySpread, scheduled);
            m_points += PadLeft(heading.points, kCellWidth);
        }
        m_underdog += PadLeft(heading.underdog, kCellWidth);
        m_favourite += PadLeft(heading.favourite, kCellWidth);
    }
}

std::string PickMatrix::screenAwayLabel() const
{
    // Without spreads, the away heading moves to the points label and the away label stays empty.
    return m_spreads ? m_favourite : std::string();
}

std::string PickMatrix::screenPointsLabel() const
{
    return m_spreads ? m_points : m_favourite;
}

std::string PickMatrix::screenHomeLabel() const
{
    return (m_spreads ? m_underdog : CapitalName(m_underdog)) + "  TB";
}

std::array<PickOutcome, GamesPerWeek> PickMatrix::outcomes(int player) const
{
    // All slots are graded, including those the tables leave out, with the mode taken from the
    // pool's options.
    std::array<PickOutcome, GamesPerWeek> result{};
    const std::size_t w = static_cast<std::size_t>(m_week - 1);
    const GradingMode mode = ModeForOptions(m_season.Options);
    for (std::size_t slot = 0; slot < GamesPerWeek; ++slot) {
        result[slot] = GradePick(m_season.Games[w][slot],
                                 m_season.Players[static_cast<std::size_t>(player)].Picks[w][slot], mode);
    }
    return result;
}

std::string PickMatrix::title() const
{
    return "                        Player Selections For Week " + std::to_string(m_week);
}

std::string PickMatrix::textFileName() const
{
    return "Picks" + std::to_string(m_week) + ".txt";
}

std::string PickMatrix::textFile() const
{
    std::string text;
    const auto line = [&text](const std::string& content) { text.append(content).append("\r\n"); };
    line(title());
    line("");
    line(m_favourite);
    line(m_points);
    line(m_underdog + "  TB");
    // A dashed line opens each member's block: before the confidence line in a confidence matrix,
    // or before the name line otherwise.
    for (const Line& entry : m_lines) {
        if (entry.kind == LineKind::Separator)
            continue;
        if (entry.kind == LineKind::Confidence || !m_confidence)
            line(std::string(kSeparatorWidth, '-'));
        line(entry.text);
    }
    return text;
}

std::string PickMatrix::clipboardText() const
{
    // Unlike textFile, there is no blank line after the title and no dashed lines; a confidence
    // matrix gets a blank line after each name line instead.
    std::string text = title() + "\r\n";
    for (const std::string& header : {m_favourite, m_points, m_underdog + "  TB"})
        text.append(header).append("\r\n");
    for (const Line& entry : m_lines) {
        if (entry.kind == LineKind::Separator)
            continue;
        text.append(entry.text).append("\r\n");
        if (entry.kind == LineKind::Name && m_confidence)
            text.append("\r\n");
    }
    return text;
}

void PickMatrix::print(PrintSurface& surface, int copies) const
{
    const PrintFont courier{"Courier New", 8, 400, false, false};
    const auto headers = [&] {
        surface.print(m_favourite);
        surface.print(m_points);
        surface.print(m_underdog + "  TB");
    };
    // Copies stop once the surface reports failure, and endDocument is reached even when copies is
    // zero or printing failed.
    for (int copy = 0; copy < copies && !surface.failed(); ++copy) {
        surface.print("");
        surface.setFont({"Sans Serif", 15, 400, false, true});
        surface.print("");
        surface.setCurrentY(0);
        PrintCentered(surface, surface.pageWidth() / 2, "Player Selections:  Week " + std::to_string(m_week));
        surface.print("");
        surface.setFont(courier);
        surface.print("");
        surface.setCurrentX(0);
        surface.print("");
        headers();
        for (const Line& entry : m_lines) {
            if (surface.failed())
                break;
            if (entry.kind == LineKind::Separator)
                continue;
            // Each member starts with a separator, on a new page when this
            // one is full.
            if (entry.kind == LineKind::Confidence || !m_confidence) {
                // The page break is tested only before a member's first line, so this check never
                // splits a member's lines across pages. A confidence matrix repeats the headers on
                // the new page; otherwise the page restarts at the top with "Page".
                if (surface.currentY() > surface.pageHeight() - 720) {
                    surface.newPage();
                    surface.print("");
                    if (m_confidence) {
                        surface.setFont({"Courier New", 8, 500, false, false});
                        headers();
                    } else {
                        surface.setCurrentX(0);
                        surface.setCurrentY(0);
                        surface.setFont(courier);
                        surface.print("Page");
                    }
                }
                surface.setCurrentX(0);
                surface.print(std::string(kSeparatorWidth, '-'));
            }
            surface.setCurrentX(0);
            surface.print(entry.text);
        }
        // Each copy ends its page, so the next copy starts on a fresh one.
        surface.newPage();
    }
    surface.endDocument();
}

}  // namespace tailgate
