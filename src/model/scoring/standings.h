#pragma once

#include "model/scoring/scoring.h"
#include "model/season/season_data.h"
#include "model/text/report_table.h"

#include <memory>
#include <string>
#include <vector>

namespace tailgate {

// One member's row of the standings.
struct StandingsRow {
    int player = 0;
    int weekWins = 0;
    int weekLosses = 0;
    int weekTies = 0;
    float weekPoints = 0;
    std::uint8_t tiebreak = 0;  // the end week's tiebreaker difference
    int totalWins = 0;
    int totalLosses = 0;
    int totalTies = 0;
    float totalPoints = 0;
    float weekPct = 0;
    float totalPct = 0;
    int rank = 0;
    bool playedWeek = false;
    bool playedRange = false;
};

enum class StandingsView { OneWeek, Season };

// The standings of a range of weeks, with every step the standings window
// takes: the row order among equal ranks depends on that history, so the
// window and the command-line export both go through these steps.
class StandingsModel {
public:
    // Opens on the season: the end week is the current week, the start week
    // 1, the sort the pool's. Shows the one-week view.
    explicit StandingsModel(Season& season);
    // The same on grades of the season under its own mode.
    StandingsModel(Season& season, std::shared_ptr<const SeasonGrades> grades);

    // Spin buttons: each change rebuilds with the short chain and shows the
    // selected view. Weeks are 1..24.
    void setStartWeek(int week);
    void setEndWeek(int week);
    // The sort list: 1 "Wins", 2 "Win Pct", 3 "Con. Pts", 4 "Names".
    void chooseSort(int item);
    void chooseView(StandingsView view);
    void setShowAll(bool showAll);
    // Rebuilds after the statistics window changed the current week.
    void refreshAfterStatistics(int endWeek);

    [[nodiscard]] int startWeek() const { return m_start + 1; }
    [[nodiscard]] int endWeek() const { return m_end + 1; }
    [[nodiscard]] const std::string& sort() const { return m_sort; }
    [[nodiscard]] bool byNames() const { return m_byNames; }
    [[nodiscard]] StandingsView view() const { return m_view; }
    [[nodiscard]] bool showAll() const { return m_showAll; }
    [[nodiscard]] int playedWeekCount() const { return m_playedWeek; }
    [[nodiscard]] int playedRangeCount() const { return m_playedRange; }
    [[nodiscard]] const std::vector<StandingsRow>& rows() const { return m_rows; }

    // Characters of the name column in the text layout.
    static constexpr std::size_t NameWidth = NameLength + 1;

    // The listed rows of the current view in columns, each row with the
    // member it stands for.
    [[nodiscard]] ReportTable table() const;
    // What the list shows: the header and one text per listed row, with the
    // member each row stands for.
    [[nodiscard]] std::string header() const;
    [[nodiscard]] std::vector<std::string> listTexts() const;
    [[nodiscard]] std::vector<int> listedPlayers() const;

    // The heading lines every output starts with: title, tiebreaker, sort,
    // point spreads.
    [[nodiscard]] std::vector<std::string> headingLines() const;
    // The text file: headings, an empty line, header, an empty line, rows;
    // every line ends with CR LF.
    [[nodiscard]] std::string textFile() const;
    [[nodiscard]] std::string textFileName() const;
    // The clipboard: the same without the empty line after the header.
    [[nodiscard]] std::string clipboardText() const;

private:
    void rebuild(TiebreakChain chain);
    void showView();
    [[nodiscard]] bool listed(const StandingsRow& row) const;
    [[nodiscard]] std::vector<ReportColumn> columns() const;
    [[nodiscard]] std::vector<ReportCell> cells(const StandingsRow& row) const;

    Season& m_season;
    std::shared_ptr<const SeasonGrades> m_grades;  // every week
    std::vector<StandingsRow> m_rows;
    int m_start = 0;  // week indexes
    int m_end = 0;
    std::string m_sort;
    bool m_byNames = false;
    bool m_showAll = false;
    StandingsView m_view = StandingsView::OneWeek;
    int m_playedWeek = 0;
    int m_playedRange = 0;
};

}  // namespace tailgate
