/*
 * Builds the pool room report: a list of each week's first and last member, and three member
 * rankings. The rankings are the hottest players over a range of weeks, the best record on the
 * game of the week alone, and the best game-of-the-week tiebreak average. Each list is built first
 * as a ReportTable, then reduced to text lines, and last laid out as a text file, clipboard text
 * or printout. BuildPoolRoomTables grades the season once for the hottest list and the
 * first-and-last list. The two game-of-the-week lists grade slot GameOfTheWeek themselves from the
 * season's games. Weeks passed in are 1-based, and the grading calls take 0-based weeks.
 */
#include "model/scoring/pool_room.h"

#include "model/scoring/scoring.h"
#include "model/season/pool_rules.h"
#include "model/text/number_format.h"
#include "model/text/plain_text.h"
#include "model/text/text_codec.h"

#include <algorithm>

namespace tailgate {
namespace {

constexpr std::string_view kCrlf = "\r\n";

// True when the pool breaks ties on the game of the week; without it the tiebreak cells read "N/A"
// and the tiebreak averages stay 0.
bool Monday(const Season& season)
{
    return RulesOf(season.Options).gameOfWeekTiebreak();
}

// Fills the percentage through WinPct's out parameter and turns the tiebreak sum into a per-week
// average, computed in double before narrowing: a sum of 14 over 4 weeks played gives 3.5. The
// average stays 0 when no week was played, which avoids dividing by zero, and whenever the pool
// has no game-of-the-week tiebreak.
void Finish(const Season& season, PoolRoomRow& row)
{
    WinPct(row.wins, row.losses, row.ties, row.pct);
    row.tiebreakAverage = Monday(season) && row.weeksPlayed > 0
        ? static_cast<float>(static_cast<double>(row.tiebreakSum) / row.weeksPlayed)
        : 0;
}

// The standard chain with the tiebreak average as its tiebreaker step.
void OrderByAverage(const Season& season, std::vector<PoolRoomRow>& rows)
{
    // Two passes: the tiebreaker chain orders the rows first, then the rows are ordered by the
    // pool's primary measure, descending. The primary pass decides the order; rows it ranks equal
    // keep the tiebreaker order only as far as SortPlayers keeps equal rows in place.
    SortByTiebreakers(
        rows, season.Options, TiebreakChain::Standard, [](const PoolRoomRow& row) { return row.tiebreakAverage; },
        [](const PoolRoomRow& row) { return row.wins; }, [](const PoolRoomRow& row) { return row.pct; });
    SortPlayers(
        rows,
        [&season](const PoolRoomRow& row) {
            return PrimaryKey(season.Options.PoolSort, row.wins, row.pct, row.points);
        },
        SortDirection::Descending);
}

// Every member graded on game slot 15 alone over weeks 1..current.
std::vector<PoolRoomRow> GameOfTheWeekRows(const Season& season, int currentWeek)
{
    // One WeekResults and one actual tiebreak result per week, indexed by 0-based week. The
    // per-member loop below has the same bound, so results[w] and actuals[w] always exist. A
    // currentWeek of 0 or less grades nothing, and every row stays at zero.
    const GradingMode mode = ModeForOptions(season.Options);
    std::vector<WeekResults> results;
    std::vector<int> actuals;
    for (int week = 0; week < currentWeek && week < NumWeeks; ++week) {
        results.emplace_back(season.Games, week, mode);
        actuals.push_back(TiebreakActual(season.Games, week, season.Options.MondayPts));
    }
    std::vector<PoolRoomRow> rows(season.Players.size());
    for (std::size_t p = 0; p < rows.size(); ++p) {
        PoolRoomRow& row = rows[p];
        row.player = static_cast<int>(p);
        const PlayerRec& player = season.Players[p];
        for (int week = 0; week < currentWeek && week < NumWeeks; ++week) {
            const std::uint8_t pick = player.Picks[week][GameOfTheWeek];
            // A pick of 0 is no pick. The week then adds nothing, not even to weeksPlayed, so the
            // tiebreak average divides only by the weeks the member picked the game of the week.
            if (pick == 0)
                continue;
            ++row.weeksPlayed;
            const auto w = static_cast<std::size_t>(week);
            row.tiebreakSum += TiebreakDifference(player.Tiebreak[w], actuals[w]);
            // Adds the graded result of that single game to the row's wins, losses, ties and
            // points, together with the member's confidence in that game.
            CountPick(row, results[w].grade(GameOfTheWeek, pick), player.Conf[w][GameOfTheWeek]);
        }
        Finish(season, row);
    }
    return rows;
}

ReportCell ValueCell(const Season& season, float points, float pct, std::string_view pointsPattern)
{
    // Confidence pools show points with the caller's pattern; other pools show the percentage,
    // always as "#0.0".
    return RulesOf(season.Options).confidence() ? DecimalCell(points, pointsPattern) : DecimalCell(pct, "#0.0");
}

// The points or the percentage, as the pool sorts.
ReportColumn ValueColumn(const Season& season, std::size_t width)
{
    // Chosen by the same rule as ValueCell, so the column's caption and kind match what its cells
    // hold.
    const bool confidence = RulesOf(season.Options).confidence();
    return confidence ? RightColumn("points", "Pts", CellKind::Decimal, width)
                      : RightColumn("pct", "Pct", CellKind::Percentage, width);
}

// A cell as the text layout places it: its column's gap, then its text
// padded to the column's width.
std::string Laid(const ReportTable& table, std::size_t row, std::size_t column)
{
    // Used where a list's text needs labels between cells, as in "Week  4: " and "Weeks Played: ",
    // so those lines are built cell by cell instead of as whole table rows.
    const ReportColumn& format = table.columns[column];
    const std::string& text = table.rows[row][column].text;
    return std::string(format.gap, ' ')
        + (format.align == CellAlign::Left ? PadRight(text, format.width) : PadLeft(text, format.width));
}

std::string MemberName(const Season& season, int player)
{
    // Fitted to NameLength before any column pads it.
    return FitToWidth(season.Players[static_cast<std::size_t>(player)].Name, NameLength);
}

// The first-and-last list's columns: the week and the place head the row
// and read "Week  4: " in the text, which has no place column.
enum BestAndWorstColumn : std::size_t { WeekColumn, PlaceColumn, MemberColumn };

}  // namespace

std::vector<PoolRoomRow> HottestPlayers(const Season& season, int startWeek, int endWeek)
{
    // Builds grades for this call alone from endWeek and the 0-based start week, then hands over
    // to the overload below.
    const SeasonGrades grades(season, ModeForOptions(season.Options), endWeek, startWeek - 1);
    return HottestPlayers(season, grades, startWeek, endWeek);
}

std::vector<PoolRoomRow> HottestPlayers(const Season& season, const SeasonGrades& grades, int startWeek, int endWeek)
{
    // SeasonWins tallies each member over the 0-based range, so weeks 3..5 become indices 2..4.
    const auto tallies = SeasonWins(grades, startWeek - 1, endWeek - 1);
    std::vector<PoolRoomRow> rows;
    for (std::size_t p = 0; p < tallies.size(); ++p) {
        const RangeTally& tally = tallies[p];
        // The initializer follows PoolRoomRow's field order; pct and tiebreakAverage start at 0,
        // and Finish fills both before the rows are ordered.
        PoolRoomRow row{static_cast<int>(p), tally.totals.wins,   tally.totals.losses,
                        tally.totals.ties,   tally.totals.points, 0,
                        tally.weeksPlayed,   tally.tiebreakSum,   0};
        Finish(season, row);
        rows.push_back(row);
    }
    OrderByAverage(season, rows);
    return rows;
}

// Ranks the records made on the game of the week alone, with the same two-pass order as the
// hottest list.
std::vector<PoolRoomRow> BestGameOfTheWeek(const Season& season, int currentWeek)
{
    auto rows = GameOfTheWeekRows(season, currentWeek);
    OrderByAverage(season, rows);
    return rows;
}

std::vector<PoolRoomRow> BestTiebreakAverage(const Season& season, int currentWeek)
{
    auto rows = GameOfTheWeekRows(season, currentWeek);
    // Ascending, because a smaller difference from the actual tiebreak result ranks better. A
    // member who never picked the game of the week has an average of 0, as does every member when
    // the pool has no game-of-the-week tiebreak.
    SortPlayers(
        rows, [](const PoolRoomRow& row) { return row.tiebreakAverage; }, SortDirection::Ascending);
    return rows;
}

namespace {

std::vector<ReportColumn> BestAndWorstColumns(const Season& season)
{
    // The place column is in the table, but BestAndWorstLines skips it. The tiebreak column is one
    // character narrower when a tiebreak difference is shown than when it holds "N/A".
    return {RightColumn("week", "Week", CellKind::Integer, 2),
            {"place", "", CellKind::Text, CellAlign::Left, 0, 0},
            RightColumn("member", "Member", CellKind::Text, 18),
            RightColumn("wins", "W", CellKind::Integer, 3),
            RightColumn("losses", "L", CellKind::Integer, 4),
            RightColumn("ties", "T", CellKind::Integer, 3),
            ValueColumn(season, 7),
            RightColumn("tiebreak", "T/B", CellKind::Integer, Monday(season) ? 4 : 5)};
}

// Takes the week's grades (0-based) into `table` and sorts it best first,
// starting from the order it has; `pct` gets each member's percentage of the
// week. The order is the one the stable sorts by the tiebreaker difference,
// then wins or percentage, then the pool's measure give, made by one sort
// whose last key is the place each member had before.
void GradeAndSortWeek(const Season& season, const SeasonGrades& grades, int week, std::vector<PlayerWeek>& table,
                      std::vector<float>& pct)
{
    // The keys are indexed by player number, not by position, so each member keeps its keys while
    // std::sort moves the rows. This needs player numbers 0 to size-1, which BestAndWorstTable
    // puts in the table.
    const PoolRules rules = RulesOf(season.Options);
    struct Keys {
        double primary = 0;
        double secondary = 0;
        int tiebreak = 0;
        std::size_t before = 0;
    };
    std::vector<Keys> keys(table.size());
    for (std::size_t i = 0; i < table.size(); ++i) {
        PlayerWeek& row = table[i];
        // The row is overwritten with the member's graded week, and i is the member's place after
        // the previous week's sort.
        row = grades.week(week, row.player);
        const auto p = static_cast<std::size_t>(row.player);
        // Each week's figures are its own: a week without a graded pick is 0.
        pct[p] = 0;
        WinPct(row.tally.wins, row.tally.losses, row.tally.ties, pct[p]);
        Keys& key = keys[p];
        key.before = i;
        key.primary = PrimaryKey(season.Options.PoolSort, row.tally.wins, pct[p], row.tally.points);
        // The secondary key stays 0 under any other tiebreak method, and the tiebreak key is 0
        // without the Monday tiebreak. Those steps then tie and fall through to the next key.
        if (rules.tiebreak == TiebreakMethod::Wins)
            key.secondary = row.tally.wins;
        else if (rules.tiebreak == TiebreakMethod::WinPct)
            key.secondary = pct[p];
        key.tiebreak = rules.gameOfWeekTiebreak() ? row.tiebreakDifference : 0;
    }
    // The before key differs for every pair, so the comparison never ties, and std::sort, which
    // does not keep equal rows in order, still gives one fixed order. Example: two members both
    // have 9 wins and equal secondary keys, with differences 3 and 7; the one with 3 goes first.
    // Had both been 3, the one placed higher the week before stays ahead.
    std::sort(table.begin(), table.end(), [&keys](const PlayerWeek& a, const PlayerWeek& b) {
        const Keys& x = keys[static_cast<std::size_t>(a.player)];
        const Keys& y = keys[static_cast<std::size_t>(b.player)];
        if (x.primary != y.primary)
            return x.primary > y.primary;
        if (x.secondary != y.secondary)
            return x.secondary > y.secondary;
        if (x.tiebreak != y.tiebreak)
            return x.tiebreak < y.tiebreak;
        return x.before < y.before;
    });
}

}  // namespace

ReportTable BestAndWorstTable(const Season& season, int currentWeek)
{
    return BestAndWorstTable(season, SeasonGrades(season, ModeForOptions(season.Options), currentWeek), currentWeek);
}

ReportTable BestAndWorstTable(const Season& season, const SeasonGrades& grades, int currentWeek)
{
    ReportTable report;
    report.key = "best_and_worst";
    report.caption = "The best and worst of each week";
    report.columns = BestAndWorstColumns(season);
    // The order of one week is where the next week's sorting starts.
    std::vector<PlayerWeek> table(season.Players.size());
    // The table starts in member order, so week 1's full ties fall back to member number.
    for (std::size_t p = 0; p < table.size(); ++p)
        table[p].player = static_cast<int>(p);
    std::vector<float> pct(table.size());
    // Rows carry the 1-based week. A member without a pick is shown as "No Selections Made" and
    // tagged -1 instead of their player number.
    const auto addRow = [&](int week, const char* place, const PlayerWeek& row) {
        const bool played = row.tally.played;
        report.addRow({WholeCell(week + 1), TextCell(place),
                       TextCell(played ? MemberName(season, row.player) : std::string("No Selections Made")),
                       WholeCell(row.tally.wins), WholeCell(row.tally.losses), WholeCell(row.tally.ties),
                       ValueCell(season, row.tally.points, pct[static_cast<std::size_t>(row.player)], "#0.0"),
                       Monday(season) ? WholeCell(row.tiebreakDifference) : TextCell("N/A")},
                      played ? row.player : -1);
    };
    // The loop stops at currentWeek or NumWeeks. It adds nothing when the season has no members,
    // so table.front() is never read from an empty table.
    for (int week = 0; week < currentWeek && week < NumWeeks && !table.empty(); ++week) {
        GradeAndSortWeek(season, grades, week, table, pct);
        // The last is the lowest who played, else the lowest of all.
        const auto lastPlayed
            = std::find_if(table.rbegin(), table.rend(), [](const PlayerWeek& row) { return row.tally.played; });
        // The first row is always the table's front. lastPlayed falls back to the front when
        // nobody played, so that week shows "No Selections Made" twice.
        addRow(week, "First", table.front());
        addRow(week, "Last", lastPlayed == table.rend() ? table.front() : *lastPlayed);
    }
    return report;
}

std::vector<std::string> BestAndWorstLines(const ReportTable& table, int currentWeek)
{
    std::vector<std::string> lines;
    for (std::size_t r = 0; r < table.rows.size(); ++r) {
        // The place column is skipped, and the week cell is set between "Week " and ": " ahead of
        // the member's cells.
        std::string line = "Week " + Laid(table, r, WeekColumn) + ": ";
        for (std::size_t c = MemberColumn; c < table.columns.size(); ++c)
            line += Laid(table, r, c);
        lines.push_back(std::move(line));
        // Rows come in pairs, a week's first and then its last, so a separator follows each odd
        // index. After week 17 the separator is the POST SEASON banner, but only when later weeks
        // are shown, that is, when currentWeek is above 17.
        if (r % 2 == 0)
            continue;
        const bool postSeasonNext = table.rows[r][WeekColumn].number == 17 && currentWeek > 17;
        lines.push_back(postSeasonNext ? "-------------------POST SEASON--------------------" : std::string(50, '-'));
    }
    return lines;
}

std::vector<std::string> FirstAndLastLines(const Season& season, int currentWeek)
{
    return BestAndWorstLines(BestAndWorstTable(season, currentWeek), currentWeek);
}

std::vector<std::string> FirstAndLastLines(const Season& season, const SeasonGrades& grades, int currentWeek)
{
    return BestAndWorstLines(BestAndWorstTable(season, grades, currentWeek), currentWeek);
}

ReportTable PoolRoomRecordTable(const Season& season, const std::vector<PoolRoomRow>& rows)
{
    const bool monday = Monday(season);
    ReportTable table;
    table.columns = {{"member", "Member", CellKind::Text, CellAlign::Left, 25, 0},
                     RightColumn("wins", "W", CellKind::Integer, 5),
                     RightColumn("losses", "L", CellKind::Integer, 4),
                     RightColumn("ties", "T", CellKind::Integer, 3),
                     ValueColumn(season, 7),
                     RightColumn("tiebreak_average", "TB Avg", CellKind::Decimal, monday ? 6 : 5)};
    // One row per given row, in the given order, each tagged with its player number.
    for (const PoolRoomRow& row : rows) {
        table.addRow({TextCell(MemberName(season, row.player)), WholeCell(row.wins), WholeCell(row.losses),
                      WholeCell(row.ties), ValueCell(season, row.points, row.pct, "##0.0"),
                      monday ? DecimalCell(row.tiebreakAverage, "#0.0") : TextCell("N/A")},
                     row.player);
    }
    return table;
}

ReportTable PoolRoomTiebreakTable(const Season& season, const std::vector<PoolRoomRow>& rows)
{
    const bool monday = Monday(season);
    ReportTable table;
    table.columns = {{"member", "Member", CellKind::Text, CellAlign::Left, 22, 0},
                     RightColumn("weeks_played", "Weeks played", CellKind::Integer, 2),
                     RightColumn("tiebreak_average", "Average", CellKind::Decimal, monday ? 12 : 11)};
    for (const PoolRoomRow& row : rows) {
        table.addRow({TextCell(MemberName(season, row.player)), WholeCell(row.weeksPlayed),
                      monday ? DecimalCell(row.tiebreakAverage, "#0.00") : TextCell("N/A")},
                     row.player);
    }
    return table;
}

std::string PoolRoomTiebreakLine(const ReportTable& table, std::size_t row)
{
    // The column captions are not used: "Weeks Played: " sits between the name and the count, and
    // the average follows after its column's gap.
    return Laid(table, row, 0) + "Weeks Played: " + Laid(table, row, 1) + Laid(table, row, 2);
}

std::string PoolRoomRecordLine(const Season& season, const PoolRoomRow& row)
{
    // A one-row table gives the line the same layout as the report's tables.
    return TextLine(PoolRoomRecordTable(season, {row}), 0);
}

std::string PoolRoomTiebreakLine(const Season& season, const PoolRoomRow& row)
{
    return PoolRoomTiebreakLine(PoolRoomTiebreakTable(season, {row}), 0);
}

std::string PoolRoomStatHeader(const Season& season)
{
    // Only the value column's caption changes with the pool's mode.
    return RulesOf(season.Options).confidence() ? "                             W   L  T    Pts  T/B"
                                                : "                             W   L  T    Pct  T/B";
}

std::vector<ReportTable> PoolRoomTables::all() const
{
    // The order in which the text file shows the lists.
    return {bestAndWorst, hottest, bestRecord, bestTiebreak};
}

PoolRoomTables BuildPoolRoomTables(const Season& season, int week, int hotStart, int hotEnd)
{
    // The weeks both lists need, graded once.
    const SeasonGrades grades(season, ModeForOptions(season.Options), std::max(week, hotEnd));
    return BuildPoolRoomTables(season, grades, week, hotStart, hotEnd);
}

PoolRoomTables BuildPoolRoomTables(const Season& season, const SeasonGrades& grades, int week, int hotStart, int hotEnd)
{
    // Keeps only the best row, or none when the season has no members.
    const auto top = [](std::vector<PoolRoomRow> rows) {
        rows.resize(std::min<std::size_t>(rows.size(), 1));
        return rows;
    };
    PoolRoomTables tables;
    tables.week = week;
    tables.hotStart = hotStart;
    tables.hotEnd = hotEnd;
    tables.bestAndWorst = BestAndWorstTable(season, grades, week);
    // Only the hottest list and the first-and-last list read `grades`; BestGameOfTheWeek and
    // BestTiebreakAverage grade from season.Games themselves.
    tables.hottest = PoolRoomRecordTable(season, top(HottestPlayers(season, grades, hotStart, hotEnd)));
    tables.hottest.key = "hottest";
    tables.hottest.caption
        = "The pool's hottest player, week " + std::to_string(hotStart) + " to week " + std::to_string(hotEnd);
    tables.bestRecord = PoolRoomRecordTable(season, top(BestGameOfTheWeek(season, week)));
    tables.bestRecord.key = "best_game_of_the_week";
    tables.bestRecord.caption = "The best Game of the Week player after " + std::to_string(week) + " weeks";
    tables.bestTiebreak = PoolRoomTiebreakTable(season, top(BestTiebreakAverage(season, week)));
    tables.bestTiebreak.key = "best_tiebreak_average";
    tables.bestTiebreak.caption = "The best Game of the Week tiebreaker average";
    return tables;
}

PoolRoomReport BuildPoolRoomReport(const PoolRoomTables& tables)
{
    PoolRoomReport report;
    report.week = tables.week;
    report.hotStart = tables.hotStart;
    report.hotEnd = tables.hotEnd;
    // An empty table gives an empty line instead of reading a missing row 0.
    const auto first
        = [](const ReportTable& table, auto line) { return table.rows.empty() ? std::string() : line(table, 0); };
    const auto line = [](const ReportTable& table, std::size_t row) { return TextLine(table, row); };
    report.hottest = first(tables.hottest, line);
    report.bestRecord = first(tables.bestRecord, line);
    // The tiebreak list uses its labelled "Weeks Played" layout instead of the plain row text.
    report.bestTiebreak = first(tables.bestTiebreak, [](const ReportTable& table, std::size_t row) {
        return PoolRoomTiebreakLine(table, row);
    });
    // Passing tables.week places the POST SEASON banner only when weeks after 17 are shown.
    report.firstAndLast = BestAndWorstLines(tables.bestAndWorst, tables.week);
    return report;
}

PoolRoomReport BuildPoolRoomReport(const Season& season, int week, int hotStart, int hotEnd)
{
    return BuildPoolRoomReport(BuildPoolRoomTables(season, week, hotStart, hotEnd));
}

std::string PoolRoomTitle(int week)
{
    return "PoolRoom Stats for Week " + std::to_string(week);
}

std::string PoolRoomTextFile(const Season& season, const PoolRoomReport& report)
{
    std::string text;
    // Every line, the last one included, ends with CR LF.
    const auto line = [&text](std::string_view content) { text.append(content).append(kCrlf); };
    line("");
    line(CenterIn66(PoolRoomTitle(report.week)));
    line("                      The Best & Worse");
    line("");
    line("");
    line(PoolRoomStatHeader(season));
    line("");
    for (const std::string& entry : report.firstAndLast)
        line(entry);
    line("");
    line("                    THE POOLS HOTTEST PLAYER");
    line("                    Between Week " + std::to_string(report.hotStart) + " And Week "
         + std::to_string(report.hotEnd));
    line("");
    // The record headings are fixed text that reads "Pts" in either mode.
    line("                            W   L   T    Pts  TB Avg");
    line("");
    line(report.hottest);
    line("");
    line("      THE BEST GAME OF THE WEEK PLAYER AFTER " + std::to_string(report.week) + " WEEKS");
    line("");
    line("                             W   L  T    Pts  TB Avg");
    line(report.bestRecord);
    line("");
    line("");
    line("      THE BEST GAME OF THE WEEK TIEBREAKER AVG.");
    line("");
    line(report.bestTiebreak);
    return text;
}

std::string PoolRoomClipboard(const Season& season, const PoolRoomReport& report)
{
    // Mostly the text file's lines, without its leading empty line and with fewer blank lines.
    // They are joined below with CR LF between lines and none after the last.
    std::vector<std::string> lines;
    lines.push_back(CenterIn66(PoolRoomTitle(report.week)));
    lines.push_back("                      The Best & Worse");
    lines.push_back("");
    lines.push_back(PoolRoomStatHeader(season));
    lines.insert(lines.end(), report.firstAndLast.begin(), report.firstAndLast.end());
    for (const std::string& entry :
         {std::string(), std::string("                    THE POOLS HOTTEST PLAYER"),
          std::string("                             W   L  T    Pts  TB Avg"), report.hottest, std::string(),
          "       THE BEST GAME OF THE WEEK PLAYER AFTER " + std::to_string(report.week) + " WEEKS", std::string(),
          std::string("                             W   L  T    Pts  TB Avg"), report.bestRecord, std::string(),
          std::string("       THE BEST GAME OF THE WEEK TIEBREAKER AVG."), std::string(), report.bestTiebreak})
        lines.push_back(entry);
    std::string text;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        text += lines[i];
        if (i + 1 < lines.size())
            text.append(kCrlf);
    }
    return text;
}

void PrintPoolRoom(PrintSurface& surface, const Season& season, const PoolRoomReport& report, int copies)
{
    const PrintFont courier{"Courier New", 10, 400, false, false};
    // A section starts on a new page once the current position plus the section's lines would
    // reach the page height less 720.
    const double margin = surface.pageHeight() - 720;
    const auto section = [&](std::initializer_list<std::string> lines) {
        // A new page before a section when this one is nearly full.
        if (surface.currentY() + static_cast<double>(lines.size()) * surface.textHeight() >= margin)
            surface.newPage();
        for (const std::string& entry : lines) {
            surface.setCurrentX(0);
            surface.print(entry);
        }
    };
    // Each copy prints the whole report and ends with a new page. Copies stop once the surface
    // reports a failure, and the document is ended once after the loop in either case.
    for (int copy = 0; copy < copies && !surface.failed(); ++copy) {
        surface.setFont({"Arial", 16, 700, false, true});
        PrintCentered(surface, surface.pageWidth() / 2, "PoolRoom Stats For Week " + std::to_string(report.week));
        surface.setFont(courier);
        surface.print("");
        surface.setCurrentX(0);
        surface.print("                      The Best & Worse");
        surface.print("");
        surface.setCurrentX(0);
        surface.print(PoolRoomStatHeader(season));
        int printed = 0;
        for (const std::string& entry : report.firstAndLast) {
            if (surface.failed())
                break;
            // Once 42 lines of the first-and-last list have been printed, a new page starts and
            // the header is repeated. The list stops partway on a surface failure.
            if (printed == 42) {
                surface.newPage();
                surface.setCurrentX(0);
                surface.print(PoolRoomStatHeader(season));
            }
            surface.setCurrentX(0);
            surface.print(entry);
            ++printed;
        }
        // Each section begins with an empty line, and `section` starts a new page first when the
        // section would not fit.
        section({"", "                    THE POOLS HOTTEST PLAYER",
                 "                             W   L  T    Pts  TB Avg", report.hottest});
        section({"", "     THE BEST GAME OF THE WEEK PLAYER AFTER " + std::to_string(report.week) + " WEEKS", "",
                 "                             W   L  T    Pts  TB Avg", report.bestRecord});
        section({"", "     THE BEST GAME OF THE WEEK TIEBREAKER AVG.", "", report.bestTiebreak});
        surface.newPage();
    }
    surface.endDocument();
}

}  // namespace tailgate
