/*
 * Turns a season into one week's static web pages, stylesheet and printed PDF, and writes them
 * into a folder through PublishFolder. WeekReports builds the graded season copy, both standings
 * views and the pool-room tables once. Pages turns those reports into HTML files wrapped by
 * PageWriter with a shared navigation bar, plus one page per member with a statistics table and an
 * SVG chart. PublishWeek runs the steps in order: it checks the week and the folder, takes the
 * folder, lists the names, writes every file with the index last, and then removes earlier files
 * not written again. PublishedPages yields the same pages without the PDF and without touching any
 * folder.
 */
#include "model/reports/published_pages.h"

#include "model/entry/entry_rules.h"
#include "model/reports/pick_form.h"
#include "model/reports/pick_matrix.h"
#include "model/reports/publish_folder.h"
#include "model/reports/results_by_team.h"
#include "model/scoring/player_graph.h"
#include "model/scoring/player_stats.h"
#include "model/scoring/pool_room.h"
#include "model/scoring/results_print.h"
#include "model/scoring/standings.h"
#include "model/season/pool_rules.h"
#include "model/text/number_format.h"
#include "model/text/pdf_surface.h"
#include "model/text/plain_text.h"
#include "model/text/text_codec.h"

#include <algorithm>
#include <cmath>
#include <map>

namespace tailgate {
namespace {

// Written as style.css, which every page links, member pages through "../". The .matrix rules
// stack the header rows as sticky bands (the second 1.9em down, the third 3.8em) and pin the
// member column. The w, l and p classes colour the cells MarkOf picks. Print media hides the
// navigation and lets the scroll boxes grow to full size.
constexpr std::string_view kStyle = R"(body{font:16px/1.45 system-ui,-apple-system,"Segoe UI",Roboto,Arial,sans-serif;
margin:0 auto;max-width:80rem;padding:0 1rem 2rem;color:#111;background:#fff}
nav ul{display:flex;flex-wrap:wrap;gap:.25rem 1.25rem;list-style:none;margin:0;padding:.75rem 0;
border-bottom:1px solid #bbb}
a{color:#0645ad}h1{font-size:1.6rem;margin:1rem 0 .5rem}h2{font-size:1.2rem;margin:1.75rem 0 .5rem}
.scroll{overflow-x:auto;max-width:100%}.tall{overflow:auto;max-height:85vh}
table{border-collapse:separate;border-spacing:0;font-variant-numeric:tabular-nums;margin-bottom:1rem}
caption{text-align:left;font-weight:600;padding:.25rem 0}
th,td{padding:.2rem .5rem;border-bottom:1px solid #ddd;text-align:right;white-space:nowrap}
thead th{background:#eee;border-bottom:2px solid #999}th[scope=row]{text-align:left;font-weight:normal;white-space:pre}
h1{white-space:pre-wrap}
.matrix thead th{position:sticky;top:0;z-index:2}.matrix thead tr+tr th{top:1.9em}
.matrix thead tr+tr+tr th{top:3.8em}
.matrix th[scope=row],.matrix thead th:first-child{position:sticky;left:0;background:#fff;z-index:1}
.matrix thead th:first-child{background:#eee;z-index:3}
.matrix td{text-align:left}.w{background:#d4efd4}.l{background:#f6d3d3}.p{background:#fbeebb}
.t{text-align:left}small{color:#444}.note{color:#333;font-size:.95rem}.chart{max-width:100%;height:auto}
dl{display:grid;grid-template-columns:max-content max-content;gap:.2rem 1rem}dd{margin:0;text-align:right}
@media print{nav,.skip{display:none}.scroll,.tall{overflow:visible;max-height:none}body{max-width:none}
.matrix th,.matrix thead th{position:static}.matrix th,.matrix td{padding:0 .2rem;font-size:8pt}}
)";

// The marks of a pick in the matrix: a class for the colour, and a symbol
// that reads without it.
struct OutcomeMark {
    const char* cssClass;
    const char* symbol;
};

// Pending falls through to the last return: class "n" has no rule in the stylesheet, so an
// unplayed pick stays uncoloured and shows only the circle.
OutcomeMark MarkOf(PickOutcome outcome)
{
    switch (outcome) {
    case PickOutcome::Win:
        return {"w", "\u2713"};
    case PickOutcome::Loss:
        return {"l", "\u2717"};
    case PickOutcome::Tie:
        return {"p", "="};
    case PickOutcome::Pending:
        break;
    }
    return {"n", "\u25CB"};
}

// Each member's page, by ID; a damaged roster's repeated ID gets "-2"...
std::vector<std::string> MemberPages(const Season& season)
{
    std::vector<std::string> pages;
    std::map<int, int> seen;
    for (const PlayerRec& player : season.Players) {
        // seen counts each ID in roster order. The first player with ID 7 gets "members/7.html"
        // and a second gets "members/7-2.html", while ID -3 gives "members/-3.html", all shapes
        // IsPublishedName accepts. The result is indexed like season.Players.
        const int times = ++seen[player.PlayerId];
        pages.push_back("members/" + std::to_string(player.PlayerId) + (times > 1 ? "-" + std::to_string(times) : "")
                        + ".html");
    }
    return pages;
}

// A report's table as a page shows it: the member column heads its row and
// links to the member's page; text columns read from the left.
std::string TableHtml(const ReportTable& table, const std::vector<std::string>& pages = {})
{
    const std::size_t nameColumn = table.column("member");
    // The member column is kept out of the text test because its cells become row headers. Its
    // column header still gets the "t" class below, so both read from the left.
    const auto isText = [&](std::size_t c) { return c != nameColumn && table.columns[c].align == CellAlign::Left; };
    std::string html = "<div class=\"scroll\"><table>\n<caption>" + HtmlEscaped(CollapsedBlanks(table.caption))
        + "</caption>\n<thead><tr>";
    for (std::size_t c = 0; c < table.columns.size(); ++c)
        html += std::string("<th scope=\"col\"") + (isText(c) || c == nameColumn ? " class=\"t\">" : ">")
            + HtmlEscaped(table.columns[c].title) + "</th>";
    html += "</tr></thead>\n<tbody>\n";
    for (std::size_t r = 0; r < table.rows.size(); ++r) {
        html += "<tr>";
        for (std::size_t c = 0; c < table.columns.size(); ++c) {
            // Every cell is trimmed and HTML-escaped, so markup characters in names and captions
            // show as text.
            const std::string text = HtmlEscaped(Trimmed(table.rows[r][c].text));
            if (c != nameColumn) {
                html += (isText(c) ? "<td class=\"t\">" : "<td>") + text + "</td>";
                continue;
            }
            const int member = table.members[r];
            // table.members[r] is an index into pages. With the default empty pages, or an index
            // out of range, the name is written without a link.
            const std::string link = member >= 0 && static_cast<std::size_t>(member) < pages.size()
                ? pages[static_cast<std::size_t>(member)]
                : std::string();
            html
                += "<th scope=\"row\">" + (link.empty() ? text : "<a href=\"" + link + "\">" + text + "</a>") + "</th>";
        }
        html += "</tr>\n";
    }
    return html + "</tbody>\n</table></div>\n";
}

struct Link {
    const char* file;
    const char* caption;
};

// The navigation bar, in this order, on every page PageWriter builds.
constexpr Link kLinks[]
    = {{"index.html", "This week"}, {"standings.html", "Standings"}, {"matrix.html", "Everybody's picks"},
       {"results.html", "Results"}, {"poolroom.html", "Pool room"},  {"picksheet.html", "Next week's picksheet"}};

// A page of the folder: `root` is the way back to the folder's top ("" or
// "../").
class PageWriter {
public:
    PageWriter(int week, bool hasPicksheet, std::string root = {})
        : m_week(week), m_hasPicksheet(hasPicksheet), m_root(std::move(root))
    {
    }

    // The title is escaped into both <title> and <h1>. The body goes in as given, so callers pass
    // finished HTML. m_root prefixes the stylesheet and every link, which lets pages one folder
    // down reach the top.
    [[nodiscard]] std::string page(const std::string& title, const std::string& body) const
    {
        std::string html = "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n"
                           "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n<title>"
            + HtmlEscaped(title) + "</title>\n<link rel=\"stylesheet\" href=\"" + m_root
            + "style.css\">\n</head>\n<body>\n<nav aria-label=\"Pages of week " + std::to_string(m_week) + "\"><ul>";
        for (const Link& link : kLinks) {
            // The picksheet link is left out when there is no next week's sheet, so no bar links
            // to a file that was not written.
            if (std::string_view(link.file) != "picksheet.html" || m_hasPicksheet)
                html += "<li><a href=\"" + m_root + link.file + "\">" + link.caption + "</a></li>";
        }
        return html + "</ul></nav>\n<main>\n<h1>" + HtmlEscaped(title) + "</h1>\n" + body
            + "</main>\n</body>\n</html>\n";
    }

private:
    int m_week;
    bool m_hasPicksheet;
    std::string m_root;
};

// The week's reports, each built once for all the pages: the season as the
// windows open on the week, graded once, the standings there (the pool's
// sort) in both views with their option lines, and the pool room.
struct WeekReports {
    // Members initialise in declaration order, so atWeek is already the copy of season when grades
    // is computed from it.
    WeekReports(const Season& season, int shownWeek) : week(shownWeek), atWeek(season), grades(GradeSeason(atWeek))
    {
        // Set before any model is built from atWeek, so the standings, pool room and stats all
        // work on a season whose current week is the shown one.
        atWeek.CurrentWeek = static_cast<std::int16_t>(week);
        StandingsModel standings(atWeek, grades);
        const std::vector<std::string> lines = standings.headingLines();
        standingsNotes = "<p class=\"note\">";
        // The first heading line is skipped. The remaining lines become one note paragraph,
        // separated by <br>.
        for (std::size_t i = 1; i < lines.size(); ++i)
            standingsNotes += (i > 1 ? "<br>" : "") + HtmlEscaped(Trimmed(lines[i]));
        standingsNotes += "</p>\n";
        pages = MemberPages(season);
        // table() follows the chosen view. The week table is taken in the default view, and the
        // season table only after the switch, so these three lines must stay in this order.
        weekStandings = standings.table();
        standings.chooseView(StandingsView::Season);
        seasonStandings = standings.table();
        poolRoomTables = BuildPoolRoomTables(atWeek, *grades, week, week, week);
        poolRoom = BuildPoolRoomReport(poolRoomTables);
    }

    int week;
    Season atWeek;
    // One grading shared by the standings, the member statistics and the graph records, so every
    // page agrees on the same results.
    std::shared_ptr<const SeasonGrades> grades;
    std::vector<std::string> pages;  // each member's page
    std::string standingsNotes;
    ReportTable weekStandings;
    ReportTable seasonStandings;
    PoolRoomTables poolRoomTables;
    PoolRoomReport poolRoom;
};

// The first and the last member of the week, from the pool room's list.
ReportTable FirstAndLastTable(const ReportTable& bestAndWorst, int week)
{
    // The week column is removed from the titles and from each kept row alike, so cells stay under
    // their titles. Each row keeps its member index for links.
    const std::size_t weekColumn = bestAndWorst.column("week");
    ReportTable table;
    table.caption = "First and last of week " + std::to_string(week);
    table.columns = bestAndWorst.columns;
    table.columns.erase(table.columns.begin() + static_cast<std::ptrdiff_t>(weekColumn));
    for (std::size_t r = 0; r < bestAndWorst.rows.size(); ++r) {
        std::vector<ReportCell> cells = bestAndWorst.rows[r];
        // Only rows of the shown week are kept. A row without a week number never equals it and is
        // dropped.
        if (cells[weekColumn].number != week)
            continue;
        cells.erase(cells.begin() + static_cast<std::ptrdiff_t>(weekColumn));
        table.addRow(std::move(cells), bestAndWorst.members[r]);
    }
    return table;
}

std::string ResultsBody(const Season& season, int week)
{
    std::string html;
    for (const ReportTable& table : ResultsTables(season, week)) {
        // The main "results" table is always shown, even when empty. The other tables only show
        // when they have rows.
        if (table.key == "results" || !table.rows.empty())
            html += TableHtml(table);
    }
    return html
        + "<p class=\"note\">The winner (on a tie or before the game, the away team) comes first. Home teams are in "
          "CAPS; + and the spread stand beside the team that received points.</p>\n";
}

std::string MatrixBody(const Season& season, const std::vector<std::string>& pages, int week)
{
    const bool spreads = RulesOf(season.Options).spreads();
    const bool confidence = RulesOf(season.Options).confidence();
    const PickMatrix matrix(season, week, true, confidence);
    const ReportTable& picks = matrix.picksTable();
    const ReportTable& points = matrix.confidenceTable();
    // Column 0 holds the member, columns 1 up to the tiebreak column hold the games, and the
    // tiebreak ends each row. slotOfColumn maps a game column to its game slot for headings and
    // outcomes.
    const std::size_t tiebreak = picks.column("tiebreak");
    // The table's own box scrolls both ways (a box that scrolls only
    // sideways would carry the sticky header row off with the page).
    std::string html = "<p class=\"note\">Each pick is marked \u2713 won, \u2717 lost, = push, \u25CB not yet played"
        + std::string(confidence ? "; confidence points below the pick" : "") + ".</p>\n"
        + "<div class=\"scroll tall\"><table class=\"matrix\">\n<caption>" + HtmlEscaped(picks.caption)
        + "</caption>\n<thead>\n";
    using Heading = std::string PickMatrix::GameHeading::*;
    // Appends one header row: the label, then each game's heading taken through the member pointer
    // part (in capitals when asked), then the last cell. That last cell is "TB" only on the final
    // row.
    const auto headerRow = [&](const std::string& label, Heading part, bool capitals, const std::string& last) {
        html += "<tr><th scope=\"col\">" + HtmlEscaped(label) + "</th>";
        for (std::size_t c = 1; c < tiebreak; ++c) {
            const std::string text = Trimmed(matrix.heading(matrix.slotOfColumn(c)).*part);
            html += "<th scope=\"col\">" + HtmlEscaped(capitals ? CapitalName(text) : text) + "</th>";
        }
        html += "<th scope=\"col\">" + last + "</th></tr>\n";
    };
    // With spreads, three rows show favourite, points and underdog. Without, two rows reuse the
    // favourite and underdog fields as away and home, with home teams in capitals as on the
    // results page.
    if (spreads) {
        headerRow("Favorite", &PickMatrix::GameHeading::favourite, false, "");
        headerRow("Points", &PickMatrix::GameHeading::points, false, "");
        headerRow("Underdog", &PickMatrix::GameHeading::underdog, false, "TB");
    } else {
        headerRow("Away", &PickMatrix::GameHeading::favourite, false, "");
        headerRow("Home", &PickMatrix::GameHeading::underdog, true, "TB");
    }
    html += "</thead>\n<tbody>\n";
    for (std::size_t r = 0; r < picks.rows.size(); ++r) {
        const std::vector<ReportCell>& row = picks.rows[r];
        const auto outcomes = matrix.outcomes(picks.members[r]);
        // Each member name links to its page through the roster index that MemberPages follows.
        html += "<tr><th scope=\"row\"><a href=\"" + pages[static_cast<std::size_t>(picks.members[r])] + "\">"
            + HtmlEscaped(Trimmed(row.front().text)) + "</a></th>";
        for (std::size_t c = 1; c < tiebreak; ++c) {
            const std::string pick = Trimmed(row[c].text);
            // A game the member did not pick gets an empty, uncoloured cell.
            if (pick.empty()) {
                html += "<td></td>";
                continue;
            }
            const OutcomeMark mark = MarkOf(outcomes[matrix.slotOfColumn(c)]);
            html += std::string("<td class=\"") + mark.cssClass + "\">" + HtmlEscaped(pick) + " " + mark.symbol;
            // The confidence value comes from the same row and column of the confidence table.
            // When the pool does not play confidence, or the value is blank, no second line is
            // added.
            if (const std::string value = confidence ? Trimmed(points.rows[r][c].text) : ""; !value.empty())
                html += "<br><small>" + HtmlEscaped(value) + "</small>";
            html += "</td>";
        }
        html += "<td>" + HtmlEscaped(Trimmed(row[tiebreak].text)) + "</td></tr>\n";
    }
    return html + "</tbody>\n</table></div>\n";
}

std::string PoolRoomBody(const PoolRoomTables& tables)
{
    // Best and worst always shows. The hottest, best-record and best-tiebreak tables show only
    // when they have rows.
    std::string html = TableHtml(tables.bestAndWorst);
    for (const ReportTable* table : {&tables.hottest, &tables.bestRecord, &tables.bestTiebreak}) {
        if (!table->rows.empty())
            html += TableHtml(*table);
    }
    return html;
}

// Formats with the "#0.0" pattern, used for every SVG coordinate.
std::string Number(double value)
{
    return FormatNumber(value, "#0.0");
}

// The member against the pool over the season as an SVG line chart: no
// script, readable as an image with its own title.
std::string ChartSvg(const GraphPlot& plot, const std::string& member, const std::string& measure)
{
    constexpr double kWidth = 640;
    constexpr double kHeight = 260;
    constexpr double kLeft = 44;
    constexpr double kBottom = 30;
    constexpr double kTop = 12;
    constexpr double kRight = 12;
    // A non-positive axis maximum becomes 1, so y never divides by zero and an empty season still
    // draws a frame.
    const double top = plot.axisMaximum > 0 ? plot.axisMaximum : 1;
    // Week 1 sits at x=44 and the last week at x=628 (640 less the 12-unit right margin), with the
    // weeks evenly spaced between.
    const auto x = [&](int week) { return kLeft + (kWidth - kLeft - kRight) * (week - 1) / (NumWeeks - 1); };
    const auto y = [&](double value) {
        // Values rise from the bottom margin. With top 10, a value of 0 gives y=230 and 5 gives
        // 230-218*0.5=121. Anything above top is clamped to 12, and anything below 0 to 230.
        return kHeight - kBottom - (kHeight - kBottom - kTop) * std::clamp(value / top, 0.0, 1.0);
    };
    std::string svg = "<svg class=\"chart\" role=\"img\" aria-labelledby=\"chart-title\" viewBox=\"0 0 640 260\" "
                      "width=\"640\" height=\"260\" xmlns=\"http://www.w3.org/2000/svg\" font-size=\"11\" "
                      "font-family=\"sans-serif\">\n<title id=\"chart-title\">"
        + HtmlEscaped(measure + " a week: " + member + " (solid) and the pool's average (dashed)") + "</title>\n";
    // At least one tick, so ticks+1 grid lines run from 0 to top. With axisTicks 4 and top 20,
    // they are labelled 0, 5, 10, 15 and 20.
    const int ticks = std::max(plot.axisTicks, 1);
    for (int t = 0; t <= ticks; ++t) {
        const double value = top * t / ticks;
        const std::string at = Number(y(value));
        svg += "<line x1=\"" + Number(kLeft) + "\" x2=\"" + Number(kWidth - kRight) + "\" y1=\"" + at + "\" y2=\"" + at
            + "\" stroke=\"#ddd\"/><text x=\"" + Number(kLeft - 4) + "\" y=\"" + at
            + "\" text-anchor=\"end\" dominant-baseline=\"middle\">" + FormatNumber(value, "#0") + "</text>\n";
    }
    // Every week of the season gets its label on the axis, whether or not it has data yet.
    for (int week = 1; week <= NumWeeks; week += 1)
        svg += "<text x=\"" + Number(x(week)) + "\" y=\"" + Number(kHeight - 12) + "\" text-anchor=\"middle\">"
            + std::to_string(week) + "</text>";
    // Only the first `weeks` points are drawn, so a line stops at its last week with data. A line
    // with no weeks is left out.
    const auto line = [&](const std::array<double, NumWeeks>& values, int weeks, const char* style) {
        if (weeks <= 0)
            return;
        svg += "\n<polyline fill=\"none\" stroke-width=\"2\" " + std::string(style) + " points=\"";
        for (int week = 1; week <= weeks; ++week)
            svg += Number(x(week)) + "," + Number(y(values[static_cast<std::size_t>(week - 1)])) + " ";
        svg += "\"/>";
    };
    // The pool's dashed line is drawn first, so the member's solid line lies on top where they
    // meet.
    line(plot.pool, plot.poolLineWeeks, "stroke=\"#777\" stroke-dasharray=\"6 4\"");
    line(plot.player, plot.playerLineWeeks, "stroke=\"#0645ad\"");
    // The legend, in the top right corner.
    svg += "\n<g aria-hidden=\"true\"><line x1=\"440\" x2=\"470\" y1=\"20\" y2=\"20\" stroke=\"#0645ad\" "
           "stroke-width=\"2\"/>"
           "<text x=\"476\" y=\"20\" dominant-baseline=\"middle\">"
        + HtmlEscaped(member)
        + "</text><line x1=\"440\" x2=\"470\" y1=\"36\" y2=\"36\" stroke=\"#777\" stroke-width=\"2\" "
          "stroke-dasharray=\"6 4\"/><text x=\"476\" y=\"36\" dominant-baseline=\"middle\">Pool Avg.</text></g>";
    return svg + "\n</svg>\n";
}

std::string MemberBody(const Season& season, const SeasonGrades& grades, const PlayerStatsModel& stats,
                       const PoolGraphRecord& pool, int player)
{
    ReportTable table = stats.table(player);
    table.caption = "Season statistics, week 1 to week " + std::to_string(stats.week()) + " ("
        + CollapsedBlanks(stats.rankedBy()) + ")";
    // The week as a number, without the list's " 1)".
    const std::size_t weekColumn = table.column("week");
    for (std::vector<ReportCell>& cells : table.rows)
        cells[weekColumn].text = std::to_string(static_cast<int>(cells[weekColumn].number.value_or(0)));
    std::string html = TableHtml(table);
    const PlayerStatsModel::Averages averages = stats.averages(player);
    html += "<h2>Averages</h2>\n<dl>";
    const std::pair<const char*, const std::string*> figures[] = {{"Avg Wins", &averages.wins},
                                                                  {"Avg Losses", &averages.losses},
                                                                  {"Winning Pct", &averages.pct},
                                                                  {"Avg Tiebreaker Pts", &averages.tiebreak},
                                                                  {"Avg Weekly Rank", &averages.weekRank},
                                                                  {"Avg Season Rank", &averages.seasonRank}};
    for (const auto& [label, value] : figures)
        html += std::string("<dt>") + label + "</dt><dd>" + HtmlEscaped(Trimmed(*value)) + "</dd>";
    // The confidence average is listed only when the statistics are sorted by confidence.
    if (stats.confidenceSort())
        html += "<dt>Avg Confidence Points</dt><dd>" + HtmlEscaped(Trimmed(averages.points)) + "</dd>";
    html += "</dl>\n";
    const SortKey sort = SortKeyOf(season.Options.PoolSort);
    // The chart follows the pool's sort: confidence sort plots confidence points, win-percentage
    // sort plots the percentage, and any other sort plots wins. measure names the same choice for
    // the heading, chart title and legend.
    const GraphMethod method = sort == SortKey::Confidence ? GraphMethod::ConfidencePoints
        : sort == SortKey::WinPct                          ? GraphMethod::WinPct
                                                           : GraphMethod::Wins;
    const char* measure = method == GraphMethod::ConfidencePoints ? "Confidence points"
        : method == GraphMethod::WinPct                           ? "Winning percentage"
                                                                  : "Wins";
    const GraphPlot plot = PlotGraph(method, GetPlayerGraphRecord(grades, player), pool);
    html += "<h2>" + std::string(measure) + " against the pool</h2>\n"
        + ChartSvg(plot, stats.memberName(player), measure) + "<p class=\"note\">Total " + HtmlEscaped(plot.playerTotal)
        + ", average " + HtmlEscaped(plot.playerAverage) + "; the pool: total " + HtmlEscaped(plot.poolTotal)
        + ", average " + HtmlEscaped(plot.poolAverage) + ".</p>\n";
    return html;
}

// What the standings' short column titles stand for.
constexpr std::string_view kStandingsLegend
    = "<p class=\"note\">W, L, T: the week's wins, losses and ties; Pct.: winning percentage (Pts.: confidence "
      "points); T/B: the tiebreaker's difference; TW, TL, TT, TPts.: the same over the season; SRank: the season's "
      "rank; Pos: position.</p>\n";

std::string IndexBody(const WeekReports& reports)
{
    const Season& season = reports.atWeek;
    const int week = reports.week;
    // The index opens with the week's standings, member links and legend, as the standings page
    // shows them.
    std::string html
        = reports.standingsNotes + TableHtml(reports.weekStandings, reports.pages) + std::string(kStandingsLegend);
    // Before the week's first score nobody has won or lost it yet.
    const auto& games = season.Games[static_cast<std::size_t>(week - 1)];
    if (std::none_of(games.begin(), games.end(), IsScored)) {
        html += "<p class=\"note\">No game of week " + std::to_string(week) + " has a score yet.</p>\n";
    } else {
        // Once a game is scored, the pool room's best-and-worst rows for this week become a
        // first-and-last table. That table is left out when no row belongs to the week.
        const ReportTable firstAndLast = FirstAndLastTable(reports.poolRoomTables.bestAndWorst, week);
        if (!firstAndLast.rows.empty())
            html += TableHtml(firstAndLast);
    }
    return html + "<h2>Results</h2>\n" + ResultsBody(season, week);
}

// The printed standings, matrix, results and pool room, one after another.
std::string WeekPdf(WeekReports& reports)
{
    Season& season = reports.atWeek;
    const int week = reports.week;
    // Each print call appends its report to one PdfSurface, so the PDF holds the standings,
    // matrix, results and pool room in this order. document() yields the bytes written as the
    // week's PDF.
    PdfSurface pdf;
    pdf.setDocumentInfo("Week " + std::to_string(week) + ": standings, picks, results and pool room", "Tailgate");
    // A fresh StandingsModel in its default view, not the season view WeekReports switched to.
    PrintStandings(pdf, StandingsModel(season, reports.grades), 1);
    PickMatrix(season, week, true, RulesOf(season.Options).confidence()).print(pdf, 1);
    PrintResults(pdf, season, week, 1);
    PrintPoolRoom(pdf, season, reports.poolRoom, 1);
    return pdf.document();
}

std::vector<PublishedFile> Pages(const WeekReports& reports)
{
    const Season& season = reports.atWeek;
    const int week = reports.week;
    const int next = week + 1;
    // The picksheet exists only when a next week exists and has scheduled games. The same flag
    // hides its link in every navigation bar.
    const bool hasPicksheet = next <= NumWeeks && ScheduledGames(season.Games, next - 1) > 0;
    const PageWriter top(week, hasPicksheet);
    const std::string w = std::to_string(week);
    std::vector<PublishedFile> files;
    files.push_back({"style.css", std::string(kStyle)});
    files.push_back({"index.html", top.page("Week " + w, IndexBody(reports))});
    files.push_back(
        {"standings.html",
         top.page("Standings after week " + w,
                  reports.standingsNotes + TableHtml(reports.weekStandings, reports.pages)
                      + TableHtml(reports.seasonStandings, reports.pages) + std::string(kStandingsLegend))});
    files.push_back({"matrix.html", top.page("Everybody's picks, week " + w, MatrixBody(season, reports.pages, week))});
    files.push_back({"results.html", top.page("Results, week " + w, ResultsBody(season, week))});
    files.push_back({"poolroom.html", top.page("Pool room, week " + w, PoolRoomBody(reports.poolRoomTables))});
    // Stored as PickFormPage returns it, without PageWriter's navigation bar.
    if (hasPicksheet)
        files.push_back({"picksheet.html", PickFormPage(season, next, season.Options.PicksheetComment)});

    // Member pages live one folder down in members/, so their stylesheet and links go through
    // "../".
    const PageWriter member(week, hasPicksheet, "../");
    const PlayerStatsModel stats(season, season.Options.PoolSort, week, reports.grades);
    const PoolGraphRecord pool = GetTotalPoolRecord(*reports.grades);
    // Member p's file is pages[p], the same index the standings and the matrix use for their
    // links.
    for (int p = 0; p < season.NumPlayers(); ++p)
        files.push_back({reports.pages[static_cast<std::size_t>(p)],
                         member.page(stats.memberName(p), MemberBody(season, *reports.grades, stats, pool, p))});
    return files;
}

}  // namespace

int DefaultPublishWeek(const Season& season)
{
    // Searches back from the last week, and the latest week with any scored game wins. With none
    // scored, CurrentWeek is clamped into 1..NumWeeks, so 0 becomes 1.
    for (int week = NumWeeks; week >= 1; --week) {
        const auto& games = season.Games[static_cast<std::size_t>(week - 1)];
        if (std::any_of(games.begin(), games.end(), IsScored))
            return week;
    }
    return std::clamp<int>(season.CurrentWeek, 1, NumWeeks);
}

std::vector<PublishedFile> PublishedPages(const Season& season, int week)
{
    // The same files a publish writes, except the week's PDF, and nothing is written to disk.
    return Pages(WeekReports(season, week));
}

Status PublishableWeek(const Season& season, int week)
{
    // A week without games has nothing for members to read: its pages
    // would stand in for the week they expect.
    if (week < 1 || week > NumWeeks || ScheduledGames(season.Games, week - 1) == 0)
        return Status::Failure("Week " + std::to_string(week) + " has no games: nothing was published.");
    return Status::Ok();
}

Status PublishWeek(const Season& season, int week, const std::filesystem::path& folder,
                   std::vector<std::string>& written)
{
    // Emptied first, so a failure before the files are written leaves it empty.
    written.clear();
    if (auto status = PublishableWeek(season, week); !status.ok())
        return status;
    std::error_code error;
    // A path that exists but is not a folder, and a missing path, get different messages. The
    // folder is never created here.
    if (!std::filesystem::is_directory(folder, error))
        return Status::Failure(std::filesystem::exists(folder, error)
                                   ? QuotedPath(folder) + " is not a folder."
                                   : "There is no folder " + QuotedPath(folder) + ".");
    // The members' pages stay inside the folder: a link there could lead
    // anywhere.
    const std::filesystem::path members = folder / "members";
    // symlink_status does not follow links, so a link named members shows as one. The kind also
    // decides below whether members must be created.
    const auto kind = std::filesystem::symlink_status(members, error).type();
    if (kind == std::filesystem::file_type::symlink)
        return Status::Failure(QuotedPath(members) + " is a link; the pages were not written.");
    // Taken before members is created, so a folder refused for foreign files gets no new members
    // directory. The lock holds until taken is destroyed on return.
    PublishFolder taken(folder);
    if (auto status = taken.take(); !status.ok())
        return status;
    // Only a missing members is created. An existing directory is reused as it is.
    if (kind == std::filesystem::file_type::not_found && !std::filesystem::create_directory(members, error))
        return Status::Failure("Could not create " + QuotedPath(members) + ": " + error.message() + ".");
    WeekReports reports(season, week);
    std::vector<PublishedFile> files = Pages(reports);
    // The PDF is named "week<N>.pdf", for example "week5.pdf". IsPublishedName accepts that name,
    // and later publishes keep it.
    files.push_back({"week" + std::to_string(week) + ".pdf", WeekPdf(reports)});
    // The index goes in last: a member who comes in through it finds every
    // page it links to already there.
    std::stable_partition(files.begin(), files.end(),
                          [](const PublishedFile& file) { return file.name != "index.html"; });
    std::vector<std::string> names;
    std::vector<FileToWrite> writes;
    writes.reserve(files.size());
    for (const PublishedFile& file : files) {
        names.push_back(file.name);
        // names and writes keep the same order, so the index is still the last file written.
        writes.push_back({folder / file.name, file.bytes});
    }
    // Listed before they are written: a publish killed part way leaves no
    // file of its own that the next one would not know as its own.
    if (auto status = taken.list(names); !status.ok())
        return status;
    // On a failed write, the list already names every file, so the next publish can replace or
    // remove whatever was left.
    if (auto status = WriteFilesTogether(writes); !status.ok())
        return status;
    written = names;
    // Removes earlier files not written this time, except other weeks' PDFs, and rewrites the list
    // to match. Its status is the publish's result.
    return taken.removeOutdated(names);
}

}  // namespace tailgate
