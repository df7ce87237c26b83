#include "model/scoring/pool_room.h"

#include "model/scoring/scoring.h"
#include "model/season/pool_rules.h"
#include "model/text/number_format.h"
#include "model/text/plain_text.h"
#include "model/text/text_codec.h"

namespace tailgate {
namespace {

constexpr std::string_view kCrlf = "\r\n";

bool Monday(const Season& season)
{
    return RulesOf(season.Options).gameOfWeekTiebreak();
}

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
    const GradingMode mode = ModeForOptions(season.Options);
    std::vector<PoolRoomRow> rows(season.Players.size());
    for (std::size_t p = 0; p < rows.size(); ++p) {
        PoolRoomRow& row = rows[p];
        row.player = static_cast<int>(p);
        const PlayerRec& player = season.Players[p];
        for (int week = 0; week < currentWeek && week < NumWeeks; ++week) {
            const std::uint8_t pick = player.Picks[week][GameOfTheWeek];
            if (pick == 0)
                continue;
            ++row.weeksPlayed;
            row.tiebreakSum += TiebreakDifference(player.Tiebreak[week],
                                                  TiebreakActual(season.Games, week, season.Options.MondayPts));
            CountPick(row, GradePick(season.Games[week][GameOfTheWeek], pick, mode), player.Conf[week][GameOfTheWeek]);
        }
        Finish(season, row);
    }
    return rows;
}

std::string ValueText(const Season& season, float points, float pct, std::string_view pointsPattern)
{
    return RulesOf(season.Options).confidence() ? FormatNumber(points, pointsPattern) : FormatNumber(pct, "#0.0");
}

}  // namespace

std::vector<PoolRoomRow> HottestPlayers(const Season& season, int startWeek, int endWeek)
{
    const auto tallies = GetSeasonWins(season, startWeek - 1, endWeek - 1, ModeForOptions(season.Options));
    std::vector<PoolRoomRow> rows;
    for (std::size_t p = 0; p < tallies.size(); ++p) {
        const RangeTally& tally = tallies[p];
        PoolRoomRow row{static_cast<int>(p), tally.totals.wins,   tally.totals.losses,
                        tally.totals.ties,   tally.totals.points, 0,
                        tally.weeksPlayed,   tally.tiebreakSum,   0};
        Finish(season, row);
        rows.push_back(row);
    }
    OrderByAverage(season, rows);
    return rows;
}

std::vector<PoolRoomRow> BestGameOfTheWeek(const Season& season, int currentWeek)
{
    auto rows = GameOfTheWeekRows(season, currentWeek);
    OrderByAverage(season, rows);
    return rows;
}

std::vector<PoolRoomRow> BestTiebreakAverage(const Season& season, int currentWeek)
{
    auto rows = GameOfTheWeekRows(season, currentWeek);
    SortPlayers(
        rows, [](const PoolRoomRow& row) { return row.tiebreakAverage; }, SortDirection::Ascending);
    return rows;
}

std::vector<std::string> FirstAndLastLines(const Season& season, int currentWeek)
{
    const GradingMode mode = ModeForOptions(season.Options);
    // The order of one week is where the next week's sorting starts.
    std::vector<PlayerWeek> table(season.Players.size());
    for (std::size_t p = 0; p < table.size(); ++p)
        table[p].player = static_cast<int>(p);
    std::vector<float> pct(table.size());
    std::vector<std::string> lines;
    const auto line = [&](int week, const PlayerWeek& row) {
        const bool played = row.tally.played;
        const std::string name = played
            ? FitToWidth(season.Players[static_cast<std::size_t>(row.player)].Name, NameLength)
            : std::string("No Selections Made");
        return "Week " + PadLeft(std::to_string(week + 1), 2) + ": " + PadLeft(name, 18)
            + PadLeft(std::to_string(row.tally.wins), 3) + PadLeft(std::to_string(row.tally.losses), 4)
            + PadLeft(std::to_string(row.tally.ties), 3)
            + PadLeft(ValueText(season, row.tally.points, pct[static_cast<std::size_t>(row.player)], "#0.0"), 7)
            + (Monday(season) ? PadLeft(std::to_string(row.tiebreakDifference), 4) : PadLeft("N/A", 5));
    };
    for (int week = 0; week < currentWeek && week < NumWeeks; ++week) {
        for (PlayerWeek& row : table) {
            row.tally = WeekTally{};
            row.tiebreakDifference = 0;
        }
        GradeWeek(season, week, mode, table);
        // Each week's figures are its own: a week without a graded pick is 0.
        for (const PlayerWeek& row : table) {
            float& weekPct = pct[static_cast<std::size_t>(row.player)];
            weekPct = 0;
            WinPct(row.tally.wins, row.tally.losses, row.tally.ties, weekPct);
        }
        const auto pctOf = [&pct](const PlayerWeek& row) { return pct[static_cast<std::size_t>(row.player)]; };
        SortByTiebreakers(
            table, season.Options, TiebreakChain::Standard,
            [](const PlayerWeek& row) { return row.tiebreakDifference; },
            [](const PlayerWeek& row) { return row.tally.wins; }, pctOf);
        SortPlayers(
            table,
            [&season, &pctOf](const PlayerWeek& row) {
                return PrimaryKey(season.Options.PoolSort, row.tally.wins, pctOf(row), row.tally.points);
            },
            SortDirection::Descending);
        if (table.empty())
            continue;
        std::size_t last = 0;
        for (std::size_t r = 0; r < table.size(); ++r) {
            if (table[r].tally.played)
                last = r;
        }
        lines.push_back(line(week, table.front()));
        lines.push_back(line(week, table[last]));
        lines.push_back(week == 16 && currentWeek > 17 ? "-------------------POST SEASON--------------------"
                                                       : std::string(50, '-'));
    }
    return lines;
}

std::string PoolRoomRecordLine(const Season& season, const PoolRoomRow& row)
{
    return PadRight(FitToWidth(season.Players[static_cast<std::size_t>(row.player)].Name, NameLength), 25)
        + PadLeft(std::to_string(row.wins), 5) + PadLeft(std::to_string(row.losses), 4)
        + PadLeft(std::to_string(row.ties), 3) + PadLeft(ValueText(season, row.points, row.pct, "##0.0"), 7)
        + (Monday(season) ? PadLeft(FormatNumber(row.tiebreakAverage, "#0.0"), 6) : PadLeft("N/A", 5));
}

std::string PoolRoomTiebreakLine(const Season& season, const PoolRoomRow& row)
{
    return PadRight(FitToWidth(season.Players[static_cast<std::size_t>(row.player)].Name, NameLength), 22)
        + "Weeks Played: " + PadLeft(std::to_string(row.weeksPlayed), 2)
        + (Monday(season) ? PadLeft(FormatNumber(row.tiebreakAverage, "#0.00"), 12) : PadLeft("N/A", 11));
}

std::string PoolRoomStatHeader(const Season& season)
{
    return RulesOf(season.Options).confidence() ? "                             W   L  T    Pts  T/B"
                                                : "                             W   L  T    Pct  T/B";
}

PoolRoomReport BuildPoolRoomReport(const Season& season, int week, int hotStart, int hotEnd)
{
    PoolRoomReport report;
    report.week = week;
    report.hotStart = hotStart;
    report.hotEnd = hotEnd;
    const auto first = [](const std::vector<PoolRoomRow>& rows, auto line) {
        return rows.empty() ? std::string() : line(rows.front());
    };
    const auto recordLine = [&season](const PoolRoomRow& row) { return PoolRoomRecordLine(season, row); };
    report.hottest = first(HottestPlayers(season, hotStart, hotEnd), recordLine);
    report.bestRecord = first(BestGameOfTheWeek(season, week), recordLine);
    report.bestTiebreak = first(BestTiebreakAverage(season, week),
                                [&season](const PoolRoomRow& row) { return PoolRoomTiebreakLine(season, row); });
    report.firstAndLast = FirstAndLastLines(season, week);
    return report;
}

std::string PoolRoomTextFile(const Season& season, const PoolRoomReport& report)
{
    std::string text;
    const auto line = [&text](std::string_view content) { text.append(content).append(kCrlf); };
    line("");
    line(CenterIn66("PoolRoom Stats for Week " + std::to_string(report.week)));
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
    std::vector<std::string> lines;
    lines.push_back(CenterIn66("PoolRoom Stats for Week " + std::to_string(report.week)));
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
            if (printed == 42) {
                surface.newPage();
                surface.setCurrentX(0);
                surface.print(PoolRoomStatHeader(season));
            }
            surface.setCurrentX(0);
            surface.print(entry);
            ++printed;
        }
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
