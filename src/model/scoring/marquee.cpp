/*
 * Builds one week's marquee. The week is graded under the pool's own mode, each member gets a
 * winning percentage, the rows are sorted, and a message is written for each member in that order.
 * MarqueeTable puts the messages in a one-column table, and MarqueeText writes that table's text
 * lines out.
 */
#include "model/scoring/marquee.h"

#include "model/entry/entry_rules.h"
#include "model/scoring/scoring.h"
#include "model/season/pool_rules.h"
#include "model/text/number_format.h"
#include "model/text/plain_text.h"

namespace tailgate {

MarqueeWeek BuildMarquee(const Season& season, int week)
{
    const PoolSettings& options = season.Options;
    std::vector<PlayerWeek> table(season.Players.size());
    for (std::size_t p = 0; p < table.size(); ++p)
        table[p].player = static_cast<int>(p);
    MarqueeWeek marquee;
    // The 1-based week becomes a 0-based index here; GradeWeek fills each member's tally, and its
    // result is kept as the played count.
    marquee.played = GradeWeek(season, week - 1, ModeForOptions(options), table);
    struct Row {
        PlayerWeek week;
        float pct = 0;
    };
    std::vector<Row> rows;
    for (const PlayerWeek& entry : table) {
        Row row{entry, 0};
        WinPct(entry.tally.wins, entry.tally.losses, entry.tally.ties, row.pct);
        rows.push_back(row);
    }
    // The short chain, then the primary key.
    SortByTiebreakers(
        rows, options, TiebreakChain::Short, [](const Row& row) { return row.week.tiebreakDifference; },
        [](const Row& row) { return row.week.tally.wins; }, [](const Row& row) { return row.pct; });
    const std::string& sort = options.PoolSort;
    SortPlayers(
        rows, [&sort](const Row& row) { return PrimaryKey(sort, row.week.tally.wins, row.pct, row.week.tally.points); },
        SortDirection::Descending);

    // Confidence pools show the week's points and others the winning percentage; the tiebreak
    // figure appears only when the game of the week breaks ties, with a single blank in its place
    // otherwise.
    const bool confidence = SortKeyOf(sort) == SortKey::Confidence;
    const bool monday = RulesOf(options).gameOfWeekTiebreak();
    for (const Row& row : rows) {
        const WeekTally& tally = row.week.tally;
        std::string message
            = TrimAndCut(season.Players[static_cast<std::size_t>(row.week.player)].Name, std::string::npos) + "  ";
        // A member without a played week gets this fixed text instead of counts.
        if (!tally.played) {
            message += " No Selections Made    ";
        } else {
            message += "Won " + std::to_string(tally.wins) + "  Lost " + std::to_string(tally.losses) + "  Tied "
                + std::to_string(tally.ties) + "  "
                + (confidence ? "CPts " + FormatNumber(tally.points, "#0.0") : "Pct " + FormatNumber(row.pct, "#0.0"))
                + "  " + (monday ? "Tb " + std::to_string(row.week.tiebreakDifference) + " " : std::string(" "));
        }
        marquee.order.push_back(row.week.player);
        marquee.messages.push_back(std::move(message));
    }
    return marquee;
}

ReportTable MarqueeTable(const MarqueeWeek& marquee)
{
    ReportTable table;
    table.key = "marquee";
    table.caption = "The marquee's messages";
    table.columns = {{"message", "Message", CellKind::Text, CellAlign::Left, 0, 0}};
    // A message without a matching entry in order is tagged with -1 instead of a member.
    for (std::size_t m = 0; m < marquee.messages.size(); ++m)
        table.addRow({TextCell(marquee.messages[m])}, m < marquee.order.size() ? marquee.order[m] : -1);
    return table;
}

std::string MarqueeText(const MarqueeWeek& marquee)
{
    // Every line, the last one included, ends with CR LF.
    std::string text;
    for (const std::string& line : TextLines(MarqueeTable(marquee)))
        text.append(line).append("\r\n");
    return text;
}

}  // namespace tailgate
