#pragma once

#include "model/scoring/scoring.h"
#include "model/season/season_data.h"
#include "model/text/print_surface.h"
#include "model/text/report_table.h"

#include <array>
#include <string>
#include <vector>

namespace tailgate {

// The on-screen pick matrix of a week: three header lines, then for each
// member listed an optional confidence line, the name line (picks and the
// tiebreak guess, 4 characters a game) and a separator.
//
// Its rows come from two tables with the same game columns: the picks
// (member, a team a game, the tiebreak guess) and the confidence points
// (member, points a game). Two tables rather than two values a cell, so that
// each cell holds one kind of thing for a script and a page.
class PickMatrix {
public:
    enum class LineKind { Confidence, Name, Separator };
    struct Line {
        LineKind kind;
        int player;  // index in Players
        std::string text;
    };

    // `week` is 1..24. Spreads are graded first when the pool uses them.
    PickMatrix(const Season& season, int week, bool showAll, bool confidence);

    // The header as the window shows it: favourite (or nothing), points (or
    // away), underdog (or home, in capitals) + "  TB".
    [[nodiscard]] const std::string& favouriteLine() const { return m_favourite; }
    [[nodiscard]] const std::string& pointsLine() const { return m_points; }
    [[nodiscard]] const std::string& underdogLine() const { return m_underdog; }
    [[nodiscard]] std::string screenAwayLabel() const;
    [[nodiscard]] std::string screenPointsLabel() const;
    [[nodiscard]] std::string screenHomeLabel() const;

    // What a page heads a game's column with, slot by slot (blank where
    // the slot holds no game).
    struct GameHeading {
        std::string favourite;  // or the away team
        std::string points;     // empty without spreads
        std::string underdog;   // or the home team
    };
    [[nodiscard]] const GameHeading& heading(std::size_t slot) const { return m_headings.at(slot); }

    // The listed members' picks: "member", a column per game ("g1" for the
    // first slot: every scheduled game, and any slot where a listed member
    // has a pick), "tiebreak". The confidence table has the member and the
    // same game columns, its rows the same members in the same order.
    [[nodiscard]] ReportTable picksTable() const;
    [[nodiscard]] ReportTable confidenceTable() const;
    // The tables of the view: the picks, and the confidence points when shown.
    [[nodiscard]] std::vector<ReportTable> tables() const;
    // The game slot (0-based) of a column of the picks table.
    [[nodiscard]] std::size_t slotOfColumn(std::size_t column) const { return m_columnSlots.at(column); }

    [[nodiscard]] const std::vector<Line>& lines() const { return m_lines; }
    [[nodiscard]] int playedCount() const { return m_played; }
    // How each pick of a name line fared (slot by slot), for colouring.
    [[nodiscard]] std::array<PickOutcome, GamesPerWeek> outcomes(int player) const;

    // "Picks" + week + ".txt", the clipboard text and the printout.
    [[nodiscard]] std::string textFileName() const;
    [[nodiscard]] std::string textFile() const;
    [[nodiscard]] std::string clipboardText() const;
    void print(PrintSurface& surface, int copies) const;

private:
    void buildHeader();
    [[nodiscard]] std::vector<std::size_t> shownSlots(const std::vector<int>& listed) const;
    void buildTables(const std::vector<int>& listed);
    // The member's row of each table.
    [[nodiscard]] std::vector<ReportCell> picksRow(int player) const;
    [[nodiscard]] std::vector<ReportCell> pointsRow(int player) const;
    [[nodiscard]] ReportTable filled(ReportTable table, std::vector<ReportCell> (PickMatrix::*row)(int) const) const;
    void buildLines();
    [[nodiscard]] std::string title() const;

    const Season& m_season;
    int m_week;
    bool m_spreads;
    bool m_confidence;
    std::string m_favourite;
    std::string m_points;
    std::string m_underdog;
    std::array<GameHeading, GamesPerWeek> m_headings{};
    // The tables' columns; their rows are made when asked for, not kept.
    ReportTable m_picks;
    ReportTable m_confidencePoints;
    std::vector<int> m_listed;               // the members shown, in order
    std::vector<std::size_t> m_columnSlots;  // per column of the picks table; npos for member and tiebreak
    std::size_t m_trailingBlanks = 0;        // of the slots after the last game column
    std::vector<Line> m_lines;
    int m_played = 0;
};

// Points as the matrix header writes them: "3", "3½", "Pk" for 0.
std::string MatrixPoints(float points, bool scheduled);

}  // namespace tailgate
