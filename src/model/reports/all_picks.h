#pragma once

#include "model/scoring/scoring.h"
#include "model/season/season_data.h"
#include "model/text/print_surface.h"
#include "model/text/report_table.h"

#include <string>
#include <vector>

namespace tailgate {

// The all-picks report of a week: a legend of the week's teams, a column a
// game, a row a member with the tiebreak guess and a standing value for
// the season so far (and, in confidence pools, the confidence points).
struct AllPicksChoice {
    bool standingsOrder = false;  // else roster order
    bool activeOnly = true;       // only members who picked this week
};

class AllPicksReport {
public:
    // Grades weeks 1..week (against the spread when the pool uses spreads)
    // and orders the members.
    AllPicksReport(const Season& season, int week, AllPicksChoice choice);
    // The same from grades of the season under its own mode.
    AllPicksReport(const Season& season, int week, AllPicksChoice choice, const SeasonGrades& grades);

    [[nodiscard]] std::string textFileName() const;
    [[nodiscard]] std::string textFile() const;
    // The listed members in report order: "member", a team a game slot
    // ("g1".."g15"), "tiebreak" and the standing value ("pct", "wins" or
    // "points" after the pool's sort); in a confidence pool also the points
    // of each pick, by member and slot. Two tables rather than two values a
    // cell, so that each cell holds one kind of thing.
    [[nodiscard]] ReportTable picksTable() const;
    [[nodiscard]] ReportTable confidenceTable() const;
    [[nodiscard]] std::vector<ReportTable> tables() const;
    void print(PrintSurface& surface, int copies) const;

    // The members in report order (indexes into Players), and whether each
    // played the week.
    [[nodiscard]] const std::vector<int>& order() const { return m_order; }
    // A member's standing value: "#0.0" percentage, wins, or confidence points.
    [[nodiscard]] std::string standingValue(int player) const;

private:
    struct Standing {
        int wins = 0;
        float pct = 0;
        float points = 0;
    };
    struct Column {
        std::string top;     // away team, or favourite
        std::string middle;  // " @ ", or the spread
        std::string bottom;  // home team, or underdog
        bool scheduled = false;
    };

    [[nodiscard]] bool listed(int player) const;
    // The listed members in the report's order.
    [[nodiscard]] std::vector<int> listedOrder() const;
    [[nodiscard]] std::string pickAbbr(int player, std::size_t slot) const;
    [[nodiscard]] std::string standingCaption() const;
    [[nodiscard]] ReportCell standingCell(int player) const;
    [[nodiscard]] std::vector<ReportColumn> gameColumns(CellKind kind) const;
    // The tables without rows, and a member's row of each.
    [[nodiscard]] ReportTable picksHeading() const;
    [[nodiscard]] ReportTable confidenceHeading() const;
    [[nodiscard]] std::vector<ReportCell> picksRow(int player) const;
    [[nodiscard]] std::vector<ReportCell> pointsRow(int player) const;

    const Season& m_season;
    int m_week;
    AllPicksChoice m_choice;
    bool m_spreads;
    std::vector<Standing> m_standings;
    std::vector<int> m_order;
    std::vector<bool> m_played;
    std::vector<Column> m_columns;
};

// Reads and writes the report's two settings ("AllPicks": "APSort" and
// "PrintCopies").
class ProfileDocument;
AllPicksChoice ReadAllPicksChoice(const ProfileDocument& settings);
void WriteAllPicksChoice(const AllPicksChoice& choice, ProfileDocument& settings);

}  // namespace tailgate
