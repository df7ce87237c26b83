/*
 * Builds the ranked standings for a range of weeks from a shared SeasonGrades. rebuild fills one
 * row per member with the range totals and the end week's figures. It sorts the rows by the
 * tiebreaker chain and then by the primary key, and gives the season ranks. showView only reorders
 * the existing rows for the chosen view: by name, by season rank, or by the end week's own
 * figures. Every setter that changes the range or the sort calls rebuild and then showView.
 * header, columns, cells and table turn the listed rows into text, the text file and the
 * clipboard.
 */
#include "model/scoring/standings.h"

#include "model/season/pool_rules.h"
#include "model/text/number_format.h"
#include "model/text/plain_text.h"

namespace tailgate {
namespace {

// There are four fixed headers, one for each view times confidence points or winning percentage;
// header() picks one.
constexpr const char* kHeaderWeekConfidence = " Zudavovirors        W  L  T    Pts.  T/B   TW   TL   TT   TPts.  SRank";
constexpr const char* kHeaderSeasonConfidence
    = "Pos  Zudavovirors         TW   TL   TT   TPts.    W  L  T    Pts.  T/B";
constexpr const char* kHeaderWeekOther = " Zudavovirors        W  L  T    Pct.  T/B   TW   TL  TT    Pct.   SRank";
constexpr const char* kHeaderSeasonOther = "Pos  Zudavovirors         TW   TL  TT     Pct.    W  L  T    Pct.  T/B";

double TotalKey(const StandingsRow& row, const std::string& sort)
{
    return PrimaryKey(sort, row.totalWins, row.totalPct, row.totalPoints);
}

double WeekKey(const StandingsRow& row, const std::string& sort)
{
    return PrimaryKey(sort, row.weekWins, row.weekPct, row.weekPoints);
}

double Tiebreak(const StandingsRow& row)
{
    return row.tiebreak;
}

// Player indexes follow roster order, so an ascending sort on them lists members as the roster
// holds them.
void SortByPlayer(std::vector<StandingsRow>& rows)
{
    SortPlayers(
        rows, [](const StandingsRow& row) { return row.player; }, SortDirection::Ascending);
}

}  // namespace

// With no grades supplied, the model grades the whole season itself under the pool's own mode.
StandingsModel::StandingsModel(Season& season) : StandingsModel(season, GradeSeason(season)) { }

StandingsModel::StandingsModel(Season& season, std::shared_ptr<const SeasonGrades> grades)
    : m_season(season), m_grades(std::move(grades))
{
    // The 1-based CurrentWeek becomes an index: 0 gives week index 0, and 30 gives 23.
    m_end = std::clamp<int>(season.CurrentWeek, 1, NumWeeks) - 1;
    m_start = 0;
    m_sort = season.Options.PoolSort;
    // The constructor ranks with the standard chain; the week and sort setters use the short
    // chain.
    rebuild(TiebreakChain::Standard);
    m_view = StandingsView::OneWeek;
    showView();
}

void StandingsModel::rebuild(TiebreakChain chain)
{
    const std::size_t count = m_season.Players.size();
    // Rows are rebuilt from scratch, one per member, and each row's player index is its position
    // in the roster.
    m_rows.assign(count, StandingsRow{});
    for (std::size_t i = 0; i < count; ++i)
        m_rows[i].player = static_cast<int>(i);

    const SeasonGrades& grades = *m_grades;
    const auto range = SeasonWins(grades, m_start, m_end);
    m_playedRange = 0;
    for (StandingsRow& row : m_rows) {
        const RangeTally& tally = range[static_cast<std::size_t>(row.player)];
        row.totalWins = tally.totals.wins;
        row.totalLosses = tally.totals.losses;
        row.totalTies = tally.totals.ties;
        row.totalPoints = tally.totals.points;
        row.playedRange = tally.totals.played;
        // m_playedRange counts the members with at least one pick in the range; m_playedWeek below
        // does the same for the end week alone.
        m_playedRange += row.playedRange ? 1 : 0;
    }

    m_playedWeek = 0;
    for (StandingsRow& row : m_rows) {
        const PlayerWeek& result = grades.week(m_end, row.player);
        m_playedWeek += result.tally.played ? 1 : 0;
        row.weekWins = result.tally.wins;
        row.weekLosses = result.tally.losses;
        row.weekTies = result.tally.ties;
        row.weekPoints = result.tally.points;
        row.playedWeek = result.tally.played;
        // The tiebreak comes from the end week only, not from the whole range.
        row.tiebreak = result.tiebreakDifference;
        // Each row is fresh, so a member with no graded games keeps a percentage of 0.
        WinPct(row.weekWins, row.weekLosses, row.weekTies, row.weekPct);
        WinPct(row.totalWins, row.totalLosses, row.totalTies, row.totalPct);
    }

    // All the sorts are stable and each later one decides over the earlier, so the primary key
    // sorted last wins. The tiebreakers only order the members who are equal on it.
    SortByTiebreakers(
        m_rows, m_season.Options, chain, Tiebreak, [](const StandingsRow& row) { return row.totalWins; },
        [](const StandingsRow& row) { return row.totalPct; });
    const std::string sort = m_sort;
    const auto primary = [&sort](const StandingsRow& row) { return TotalKey(row, sort); };
    SortPlayers(m_rows, primary, SortDirection::Descending);
    // Ranks follow the primary key alone, so tiebreakers order equal members without splitting
    // their rank: totals of 50, 48, 48 and 45 rank 1, 2, 2, 4.
    AssignRanks(m_rows, primary, [](StandingsRow& row, int rank) { row.rank = rank; });
}

void StandingsModel::showView()
{
    // Name order overrides any view.
    if (m_byNames) {
        SortByPlayer(m_rows);
        return;
    }
    // Members with equal ranks keep whatever order the rows already have.
    if (m_view == StandingsView::Season) {
        SortPlayers(
            m_rows, [](const StandingsRow& row) { return row.rank; }, SortDirection::Ascending);
        return;
    }
    // The week view always re-sorts with the standard chain, using the end week's wins, percentage
    // and key.
    SortByTiebreakers(
        m_rows, m_season.Options, TiebreakChain::Standard, Tiebreak,
        [](const StandingsRow& row) { return row.weekWins; }, [](const StandingsRow& row) { return row.weekPct; });
    const std::string sort = m_sort;
    SortPlayers(
        m_rows, [&sort](const StandingsRow& row) { return WeekKey(row, sort); }, SortDirection::Descending);
}

void StandingsModel::setStartWeek(int week)
{
    // The 1-based week is clamped to the season and stored as an index.
    m_start = std::clamp(week, 1, NumWeeks) - 1;
    rebuild(TiebreakChain::Short);
    showView();
}

void StandingsModel::setEndWeek(int week)
{
    m_end = std::clamp(week, 1, NumWeeks) - 1;
    // The end week is written back to the season as its 1-based CurrentWeek, so the setting is
    // kept with the season.
    m_season.CurrentWeek = static_cast<std::int16_t>(m_end + 1);
    rebuild(TiebreakChain::Short);
    showView();
}

void StandingsModel::chooseSort(int item)
{
    // Items 1 to 3 choose the primary key and leave name order. Any other item lists the rows by
    // name and keeps the previous key.
    switch (item) {
    case 1:
        m_sort = "Wins";
        m_byNames = false;
        break;
    case 2:
        m_sort = "WinPct";
        m_byNames = false;
        break;
    case 3:
        m_sort = "Confidence";
        m_byNames = false;
        break;
    default:
        m_byNames = true;
        break;
    }
    // The rows are rebuilt even for name order, so the ranks stay current.
    rebuild(TiebreakChain::Short);
    showView();
}

void StandingsModel::chooseView(StandingsView view)
{
    m_view = view;
    showView();
}

void StandingsModel::setShowAll(bool showAll)
{
    m_showAll = showAll;
}

void StandingsModel::refreshAfterStatistics(int endWeek)
{
    m_end = std::clamp(endWeek, 1, NumWeeks) - 1;
    // Against the spread the standard chain is used; straight up the short chain is used.
    rebuild(ModeForOptions(m_season.Options) == GradingMode::AgainstSpread ? TiebreakChain::Standard
                                                                           : TiebreakChain::Short);
    showView();
}

std::string StandingsModel::header() const
{
    // Any sort other than wins or winning percentage shows confidence points.
    const bool confidence = SortKeyOf(m_sort) != SortKey::Wins && SortKeyOf(m_sort) != SortKey::WinPct;
    if (m_view == StandingsView::Season)
        return confidence ? kHeaderSeasonConfidence : kHeaderSeasonOther;
    return confidence ? kHeaderWeekConfidence : kHeaderWeekOther;
}

bool StandingsModel::listed(const StandingsRow& row) const
{
    // Unless all members are shown, the season view lists the members who picked in the range and
    // the week view those who picked in the end week.
    if (m_showAll)
        return true;
    return m_view == StandingsView::Season ? row.playedRange : row.playedWeek;
}

std::vector<ReportColumn> StandingsModel::columns() const
{
    const bool confidence = SortKeyOf(m_sort) != SortKey::Wins && SortKeyOf(m_sort) != SortKey::WinPct;
    const bool monday = RulesOf(m_season.Options).gameOfWeekTiebreak();
    const CellKind figure = confidence ? CellKind::Decimal : CellKind::Percentage;
    const ReportColumn member{"member",        "Zudavovirors", CellKind::Text,
                              CellAlign::Left, NameWidth,      m_view == StandingsView::Season ? 1U : 0U};
    // The T/B column is one character narrower when the game-of-the-week tiebreaker is in use.
    const ReportColumn tiebreak = RightColumn("tiebreak", "T/B", CellKind::Integer, monday ? 4 : 5);
    if (m_view == StandingsView::Season) {
        return {RightColumn("rank", "Pos", CellKind::Integer, 3),
                member,
                RightColumn("wins", "TW", CellKind::Integer, 5),
                RightColumn("losses", "TL", CellKind::Integer, 5),
                RightColumn("ties", "TT", CellKind::Integer, 4),
                RightColumn(confidence ? "points" : "pct", confidence ? "TPts." : "Pct.", figure, 9),
                RightColumn("week_wins", "W", CellKind::Integer, 5),
                RightColumn("week_losses", "L", CellKind::Integer, 3),
                RightColumn("week_ties", "T", CellKind::Integer, 3),
                RightColumn(confidence ? "week_points" : "week_pct", confidence ? "Pts." : "Pct.", figure, 8),
                tiebreak};
    }
    return {member,
            RightColumn("week_wins", "W", CellKind::Integer, 3),
            RightColumn("week_losses", "L", CellKind::Integer, 3),
            RightColumn("week_ties", "T", CellKind::Integer, 3),
            RightColumn(confidence ? "week_points" : "week_pct", confidence ? "Pts." : "Pct.", figure, 8),
            tiebreak,
            RightColumn("wins", "TW", CellKind::Integer, monday ? 6 : 5),
            RightColumn("losses", "TL", CellKind::Integer, 5),
            RightColumn("ties", "TT", CellKind::Integer, 4),
            RightColumn(confidence ? "points" : "pct", confidence ? "TPts." : "Pct.", figure, confidence ? 9 : 8),
            RightColumn("season_rank", "SRank", CellKind::Integer, confidence ? 5 : 6)};
}

std::vector<ReportCell> StandingsModel::cells(const StandingsRow& row) const
{
    const bool confidence = SortKeyOf(m_sort) != SortKey::Wins && SortKeyOf(m_sort) != SortKey::WinPct;
    const ReportCell name = TextCell(m_season.Players[static_cast<std::size_t>(row.player)].Name);
    // Points and percentages share the format "#0.0"; which one is shown follows the same test as
    // columns().
    const ReportCell weekFigure = DecimalCell(confidence ? row.weekPoints : row.weekPct, "#0.0");
    const ReportCell totalFigure = DecimalCell(confidence ? row.totalPoints : row.totalPct, "#0.0");
    // "N/A" replaces the tiebreak difference when the pool does not break ties on the game of the
    // week.
    const ReportCell tiebreak
        = RulesOf(m_season.Options).gameOfWeekTiebreak() ? WholeCell(row.tiebreak) : TextCell("N/A");
    // The cells must stay in the same order as columns() for the same view, or the values land
    // under the wrong headings.
    if (m_view == StandingsView::Season) {
        return {WholeCell(row.rank),
                name,
                WholeCell(row.totalWins),
                WholeCell(row.totalLosses),
                WholeCell(row.totalTies),
                totalFigure,
                WholeCell(row.weekWins),
                WholeCell(row.weekLosses),
                WholeCell(row.weekTies),
                weekFigure,
                tiebreak};
    }
    return {name,
            WholeCell(row.weekWins),
            WholeCell(row.weekLosses),
            WholeCell(row.weekTies),
            weekFigure,
            tiebreak,
            WholeCell(row.totalWins),
            WholeCell(row.totalLosses),
            WholeCell(row.totalTies),
            totalFigure,
            WholeCell(row.rank)};
}

ReportTable StandingsModel::table() const
{
    ReportTable table;
    // The first heading line becomes the caption; the other heading lines are not part of the
    // table.
    table.key = m_view == StandingsView::Season ? "season" : "week";
    const std::vector<std::string> lines = headingLines();
    table.caption = lines.front();
    table.columns = columns();
    for (const StandingsRow& row : m_rows) {
        // Each row keeps its player index, so a chosen line can be traced back to its member.
        if (listed(row))
            table.addRow(cells(row), row.player);
    }
    return table;
}

std::vector<std::string> StandingsModel::listTexts() const
{
    return TextLines(table());
}

std::vector<int> StandingsModel::listedPlayers() const
{
    std::vector<int> players;
    for (const StandingsRow& row : m_rows) {
        if (listed(row))
            players.push_back(row.player);
    }
    return players;
}

std::vector<std::string> StandingsModel::headingLines() const
{
    const PoolSettings& options = m_season.Options;
    const std::string start = std::to_string(startWeek());
    const std::string end = std::to_string(endWeek());
    std::string title;
    // Examples: week index 0 to week 5 in the week view gives "Player Standings:   Week 5"; start
    // 3 to end 5 gives "Player Standings:   Week 3 To 5".
    if (m_view == StandingsView::Season)
        title = "Season Standings   Week " + start + " To Week " + end;
    else if (m_start == 0)
        title = "Player Standings:   Week " + end;
    else
        title = "Player Standings:   Week " + start + " To " + end;

    const PoolRules rules = RulesOf(options);
    std::string tiebreak;
    // A game-of-the-week tiebreak names its score kind; the other methods are named directly.
    if (rules.tiebreak == TiebreakMethod::MonGame)
        tiebreak = std::string("Tiebreaker: ")
            + (rules.gameOfWeek == GameOfWeekScore::WinningMargin ? "Winning Margin" : "Total Points");
    else if (rules.tiebreak == TiebreakMethod::Wins)
        tiebreak = "Tiebreak Method: Wins";
    else if (rules.tiebreak == TiebreakMethod::WinPct)
        tiebreak = "Tiebreak Method: Winning Pct.";
    else
        tiebreak = "Tiebreak Method: None";

    const SortKey sort = SortKeyOf(m_sort);
    const std::string sortLine = std::string("Standings Determined By: ")
        + (sort == SortKey::Wins         ? "Total Wins"
               : sort == SortKey::WinPct ? "Winning Pct."
                                         : "Confidence Pts.");
    const std::string spreads = std::string("Point Spreads: ") + (rules.spreads() ? "In Use" : "Not Used");
    return {title, tiebreak, sortLine, spreads};
}

std::string StandingsModel::textFile() const
{
    std::string text;
    for (const std::string& line : headingLines())
        text += line + "\r\n";
    // Lines end in CRLF. The file has a blank line after the header, while the clipboard text
    // below has none.
    text += "\r\n" + header() + "\r\n\r\n";
    for (const std::string& row : listTexts())
        text += row + "\r\n";
    return text;
}

std::string StandingsModel::textFileName() const
{
    // The file name carries the end week, for example PStnd5.txt.
    return "PStnd" + std::to_string(endWeek()) + ".txt";
}

std::string StandingsModel::clipboardText() const
{
    std::string text;
    for (const std::string& line : headingLines())
        text += line + "\r\n";
    text += "\r\n" + header() + "\r\n";
    for (const std::string& row : listTexts())
        text += row + "\r\n";
    return text;
}

}  // namespace tailgate
