#include "model/scoring/scoring.h"
#include "model/text/number_format.h"
#include "model/text/plain_text.h"

#include <gtest/gtest.h>

#include <random>

namespace tailgate {
namespace {

constexpr std::uint8_t kAway = 10;
constexpr std::uint8_t kHome = 20;

// One game in week 1 slot 0 and a member who picked `pick` with 6
// confidence points.
struct OneGame {
    Season season;

    OneGame(int awayScore, int homeScore, float awaySpread, float homeSpread, std::uint8_t pick)
    {
        GameRec& game = season.Games[0][0];
        game.AwayTeam = kAway;
        game.HomeTeam = kHome;
        game.AwaySpread = awaySpread;
        game.HomeSpread = homeSpread;
        game.AwayScore = static_cast<std::uint8_t>(awayScore);
        game.HomeScore = static_cast<std::uint8_t>(homeScore);
        game.Winner = awayScore > homeScore ? kAway : homeScore > awayScore ? kHome : 0;
        game.Loser = awayScore > homeScore ? kHome : homeScore > awayScore ? kAway : 0;
        game.WinScore = static_cast<std::uint8_t>(std::max(awayScore, homeScore));
        game.LoseScore = static_cast<std::uint8_t>(std::min(awayScore, homeScore));
        PlayerRec player;
        player.Picks[0][0] = pick;
        player.Conf[0][0] = 6;
        season.Players.push_back(player);
        ComputeSpreadResults(season.Games, 0);
    }

    WeekTally grade(GradingMode mode) const
    {
        WeekTally tally;
        GradePlayerWeek(WeekResults(season.Games, 0, mode), season.Players[0], 0, tally);
        return tally;
    }
};

TEST(Grading, EdgeCases)
{
    struct Case {
        const char* what;
        int away, home;
        float awaySpread, homeSpread;
        std::uint8_t pick;
        GradingMode mode;
        int wins, losses, ties;
        float points;
    } const cases[] = {
        {"0-0 is unplayed straight up", 0, 0, 0, 0, kHome, GradingMode::StraightUp, 0, 0, 0, 0},
        {"0-0 is unplayed against the spread", 0, 0, 3, 0, kHome, GradingMode::AgainstSpread, 0, 0, 0, 0},
        {"a tie gives half points", 21, 21, 0, 0, kAway, GradingMode::StraightUp, 0, 0, 1, 3},
        {"winner straight up", 21, 24, 3, 0, kHome, GradingMode::StraightUp, 1, 0, 0, 6},
        {"home giving 3 wins by 3: push", 21, 24, 3, 0, kHome, GradingMode::AgainstSpread, 0, 0, 1, 3},
        {"home giving 3 wins by 4: covers", 21, 25, 3, 0, kHome, GradingMode::AgainstSpread, 1, 0, 0, 6},
        {"home giving 3 wins by 4: away loses", 21, 25, 3, 0, kAway, GradingMode::AgainstSpread, 0, 1, 0, 0},
        {"3.5 never pushes", 21, 24, 3.5f, 0, kAway, GradingMode::AgainstSpread, 1, 0, 0, 6},
        {"a pick of neither team is a tie", 10, 14, 0, 0, 77, GradingMode::StraightUp, 0, 0, 1, 3},
    };
    for (const auto& c : cases) {
        const OneGame game(c.away, c.home, c.awaySpread, c.homeSpread, c.pick);
        const WeekTally tally = game.grade(c.mode);
        EXPECT_EQ(tally.wins, c.wins) << c.what;
        EXPECT_EQ(tally.losses, c.losses) << c.what;
        EXPECT_EQ(tally.ties, c.ties) << c.what;
        EXPECT_EQ(tally.points, c.points) << c.what;
        EXPECT_TRUE(tally.played) << c.what;
    }
}

TEST(Grading, SpreadResultsMarkPushesAndUnplayedGames)
{
    const OneGame push(21, 24, 3, 0, kHome);
    EXPECT_EQ(push.season.Games[0][0].SpreadWinner, 0);
    EXPECT_EQ(push.season.Games[0][0].SpreadLoser, 0);
    EXPECT_EQ(push.season.Games[0][1].SpreadWinner, NoResult);  // empty slot
    const OneGame covered(21, 25, 3, 0, kHome);
    EXPECT_EQ(covered.season.Games[0][0].SpreadWinner, kHome);
    EXPECT_EQ(covered.season.Games[0][0].SpreadLoser, kAway);
}

TEST(Grading, TiebreakActualAndPlayed)
{
    OneGame week(0, 0, 0, 0, kHome);  // nothing scored yet
    GameRec& gameOfWeek = week.season.Games[0][GameOfTheWeek];
    EXPECT_EQ(TiebreakActual(week.season.Games, 0, "TotalPoints"), 0);
    gameOfWeek.AwayScore = 17;
    gameOfWeek.HomeScore = 17;
    gameOfWeek.WinScore = gameOfWeek.LoseScore = 17;
    EXPECT_EQ(TiebreakActual(week.season.Games, 0, "WinningMargin"), 0);
    EXPECT_EQ(TiebreakActual(week.season.Games, 0, "TotalPoints"), 34);
    EXPECT_EQ(TiebreakDifference(30, 34), 4);
    EXPECT_EQ(TiebreakDifference(40, 34), 6);

    week.season.Players.push_back(PlayerRec{});  // no picks: has not played
    week.season.Players[0].Tiebreak[0] = 41;
    std::vector<PlayerWeek> table(2);
    table[1].player = 1;
    week.season.Options.MondayPts = "TotalPoints";
    EXPECT_EQ(GradeWeek(week.season, 0, GradingMode::StraightUp, table), 1);
    EXPECT_TRUE(table[0].tally.played);
    EXPECT_EQ(table[0].tiebreakDifference, 7);
    EXPECT_FALSE(table[1].tally.played);
    EXPECT_EQ(table[1].tiebreakDifference, 0);
}

TEST(Grading, WinningPercentage)
{
    float pct = 0;
    WinPct(0, 0, 0, pct);
    EXPECT_EQ(pct, 0.0f);
    WinPct(2, 1, 1, pct);
    EXPECT_EQ(pct, 62.5f);
    WinPct(0, 0, 0, pct);
    EXPECT_EQ(pct, 62.5f);  // nothing to count: left as it was
    WinPct(1, 2, 0, pct);
    EXPECT_EQ(pct, static_cast<float>(100.0 / 3));
}

struct Row {
    int player;
    int wins;
    int rank = 0;
};

TEST(Ordering, RanksShareTiesAndSkip)
{
    std::vector<Row> rows = {{0, 8}, {1, 7}, {2, 9}, {3, 8}};
    const auto wins = [](const Row& row) { return row.wins; };
    SortPlayers(rows, wins, SortDirection::Descending);
    AssignRanks(rows, wins, [](Row& row, int rank) { row.rank = rank; });
    std::vector<int> players;
    std::vector<int> ranks;
    for (const Row& row : rows) {
        players.push_back(row.player);
        ranks.push_back(row.rank);
    }
    EXPECT_EQ(players, (std::vector<int>{2, 0, 3, 1}));  // equal rows keep roster order
    EXPECT_EQ(ranks, (std::vector<int>{1, 2, 2, 4}));
}

// The exchange sort the ordering must match, written out literally.
void ExchangeSort(std::vector<Row>& rows, bool descending)
{
    const std::size_t n = rows.size();
    bool swapped = true;
    for (std::size_t k = 1; k < n && swapped; ++k) {
        swapped = false;
        for (std::size_t i = 0; i + k < n; ++i) {
            const bool outOfOrder = descending ? rows[i].wins < rows[i + 1].wins : rows[i].wins > rows[i + 1].wins;
            if (outOfOrder) {
                std::swap(rows[i], rows[i + 1]);
                swapped = true;
            }
        }
    }
}

TEST(Ordering, MatchesTheExchangeSortOnManyTables)
{
    std::mt19937 random(7);
    for (int table = 0; table < 200; ++table) {
        std::vector<Row> rows;
        const int size = 1 + static_cast<int>(random() % 40);
        for (int i = 0; i < size; ++i)
            rows.push_back({i, static_cast<int>(random() % 6)});
        for (const bool descending : {true, false}) {
            auto expected = rows;
            ExchangeSort(expected, descending);
            auto actual = rows;
            SortPlayers(
                actual, [](const Row& row) { return row.wins; },
                descending ? SortDirection::Descending : SortDirection::Ascending);
            for (std::size_t i = 0; i < rows.size(); ++i)
                ASSERT_EQ(actual[i].player, expected[i].player) << "table " << table;
        }
    }
}

TEST(NumberFormat, RoundsTheShortestDecimalHalfAwayFromZero)
{
    struct Case {
        double value;
        const char* pattern;
        const char* text;
    } const cases[] = {
        {3.0 / 40, "#0.00", "0.08"},   {0, "#0.0", "0.0"},        {62.5, "#0.0", "62.5"}, {99.95, "#0.0", "100.0"},
        {1234.5, "####0.0", "1234.5"}, {2.345, "##0.00", "2.35"}, {7, "#0.00", "7.00"},   {0.04, "#0.0", "0.0"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FormatNumber(c.value, c.pattern), c.text) << c.value;
    EXPECT_EQ(FormatNumber(50.05f, "#0.0"), "50.1");
    EXPECT_EQ(FormatNumber(static_cast<float>(100.0 / 3), "#0.0"), "33.3");
    EXPECT_EQ(PadLeft("4.5", 6), "   4.5");
    EXPECT_EQ(PadLeft("123456", 3), "123456");
    EXPECT_EQ(PadRight("Ren\u00e9e", 7), "Ren\u00e9e  ");
    EXPECT_EQ(CenterIn66("Pool"), std::string(31, ' ') + "Pool");
}

}  // namespace
}  // namespace tailgate
