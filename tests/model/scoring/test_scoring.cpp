/*
 * Checks how picks are graded and what is built on that grading: single picks straight up and
 * against the spread, week tallies as sums of graded picks, and when GradedSeason grades again. It
 * also covers spread results, tiebreak actuals and differences, winning percentage, the ordering
 * and ranks, and number formatting. OneGame sets up one scored game and one member for the edge
 * cases, while MixedSeason builds a seeded random full season for the larger checks. ExchangeSort
 * spells out the order SortPlayers is compared against.
 */
#include "model/entry/entry_rules.h"
#include "model/scoring/graded_season.h"
#include "model/scoring/scoring.h"
#include "model/text/number_format.h"
#include "model/text/plain_text.h"

#include <gtest/gtest.h>

#include <random>
#include <tuple>

namespace tailgate {
namespace {

constexpr std::uint8_t kAway = 10;
constexpr std::uint8_t kHome = 20;

// One game in week 1 slot 0 and a member who picked `pick` with 6
// confidence points.
struct OneGame {
    Season season;

    // Fills the result fields by hand from the two scores. Equal scores, including an unplayed
    // 0-0, leave Winner and Loser at 0.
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
        // Spread results for week 0 are worked out from the scores and spreads set above, so this
        // call has to come after them. The SpreadWinner checks later read what it writes.
        ComputeSpreadResults(season.Games, 0);
    }

    WeekTally grade(GradingMode mode) const
    {
        WeekTally tally;
        // Grades week 0 through the results WeekResults gives for the chosen mode, so the same
        // game can grade differently straight up and against the spread.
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
    // With 6 confidence points a win scores 6, a tie or push 3 and a loss 0. A half-point spread
    // such as 3.5 can never equal a whole-number margin, so it never pushes.
    for (const auto& c : cases) {
        const OneGame game(c.away, c.home, c.awaySpread, c.homeSpread, c.pick);
        const WeekTally tally = game.grade(c.mode);
        EXPECT_EQ(tally.wins, c.wins) << c.what;
        EXPECT_EQ(tally.losses, c.losses) << c.what;
        EXPECT_EQ(tally.ties, c.ties) << c.what;
        EXPECT_EQ(tally.points, c.points) << c.what;
        // Played is expected in every case, even for the unscored 0-0 games. It follows from the
        // member having a pick, not from the game having a result.
        EXPECT_TRUE(tally.played) << c.what;
    }
}

// A season of every kind of week: scored and unscored games, ties, pushes,
// half-point spreads, members who picked some games, none, or a team that
// is not in the game, with confidence points 0 to 15 and tiebreak guesses.
Season MixedSeason(int members, unsigned seed)
{
    // Each game gets a spread from 0 to 3.5 in halves on one side, and one game in four is left
    // unscored. Of the scored games, one in five is forced to a tie. Scores run from 0 to 7, so
    // 0-0 results also appear.
    std::mt19937 random(seed);
    Season season;
    for (int week = 0; week < NumWeeks; ++week) {
        for (int slot = 0; slot < GamesPerWeek; ++slot) {
            GameRec& game = season.Games[static_cast<std::size_t>(week)][static_cast<std::size_t>(slot)];
            game.AwayTeam = static_cast<std::uint8_t>(1 + 2 * slot);
            game.HomeTeam = static_cast<std::uint8_t>(2 + 2 * slot);
            (random() % 2 ? game.HomeSpread : game.AwaySpread) = static_cast<float>(random() % 8) * 0.5f;
            if (random() % 4 == 0)
                continue;
            const auto away = static_cast<std::uint8_t>(random() % 8);
            SetGameScores(game, away, random() % 5 == 0 ? away : static_cast<std::uint8_t>(random() % 8));
        }
    }
    // Spread results are computed once for every week, after all scores are in.
    ComputeSpreadResults(season.Games, NumWeeks - 1);
    season.Players.resize(static_cast<std::size_t>(members));
    for (PlayerRec& player : season.Players) {
        for (std::size_t week = 0; week < NumWeeks; ++week) {
            for (std::size_t slot = 0; slot < GamesPerWeek; ++slot) {
                const GameRec& game = season.Games[week][slot];
                // Choice 0 leaves the pick empty, 1 picks team 99, which plays in no game, 3 picks
                // the away team, and 2 or 4 pick the home team.
                const auto choice = random() % 5;
                player.Picks[week][slot] = choice == 0 ? 0
                    : choice == 1                      ? 99
                    : choice % 2                       ? game.AwayTeam
                                                       : game.HomeTeam;
                player.Conf[week][slot] = static_cast<std::uint8_t>(random() % 16);
            }
            player.Tiebreak[week] = static_cast<std::uint8_t>(random() % 60);
        }
    }
    return season;
}

TEST(Grading, AWeekAddsUpAsItsPicksGradeOneByOne)
{
    const Season season = MixedSeason(60, 11);
    for (const GradingMode mode : {GradingMode::StraightUp, GradingMode::AgainstSpread}) {
        // SeasonGrades grades the whole season at once. Each of its weeks must equal the tally
        // built below one pick at a time with GradePick and CountPick.
        const SeasonGrades grades(season, mode);
        for (int week = 0; week < NumWeeks; ++week) {
            for (int p = 0; p < season.NumPlayers(); ++p) {
                const PlayerRec& player = season.Players[static_cast<std::size_t>(p)];
                WeekTally expected;
                for (int slot = 0; slot < GamesPerWeek; ++slot) {
                    const std::uint8_t pick = player.Picks[week][slot];
                    // A week counts as played as soon as any pick is non-zero, even a team-99 pick
                    // that names neither side.
                    expected.played = expected.played || pick != 0;
                    CountPick(expected, GradePick(season.game(week, slot), pick, mode), player.Conf[week][slot]);
                }
                const WeekTally& tally = grades.week(week, p).tally;
                ASSERT_EQ(std::tie(tally.wins, tally.losses, tally.ties, tally.points, tally.played),
                          std::tie(expected.wins, expected.losses, expected.ties, expected.points, expected.played))
                    << "week " << week + 1 << ", member " << p;
            }
        }
    }
}

// The kept grades are those of the season as it is now: any change to what
// grading reads grades it again, and nothing else does.
TEST(GradedSeason, GradesAgainOnlyWhenWhatGradingReadsChanged)
{
    // Compares every graded field for every member and week, then the member counts.
    const auto same = [](const SeasonGrades& x, const SeasonGrades& y) {
        for (int week = 0; week < NumWeeks; ++week) {
            for (int p = 0; p < static_cast<int>(x.players()); ++p) {
                const PlayerWeek& a = x.week(week, p);
                const PlayerWeek& b = y.week(week, p);
                if (std::tie(a.tally.wins, a.tally.losses, a.tally.ties, a.tally.points, a.tally.played,
                             a.tiebreakDifference)
                    != std::tie(b.tally.wins, b.tally.losses, b.tally.ties, b.tally.points, b.tally.played,
                                b.tiebreakDifference))
                    return false;
            }
        }
        return x.players() == y.players();
    };
    // Each change records whether grading reads what it alters. Picks, confidence, guesses,
    // scores, spreads, game-of-the-week scoring and roster size must grade again. The current
    // week, the sort and names must not.
    struct Change {
        const char* what;
        bool gradesAgain;
        void (*apply)(Season&);
    } const changes[] = {
        {"a pick", true,
         [](Season& s) {
             std::uint8_t& pick = s.Players[3].Picks[2][4];
             pick = pick == s.game(2, 4).AwayTeam ? s.game(2, 4).HomeTeam : s.game(2, 4).AwayTeam;
         }},
        {"a confidence point", true, [](Season& s) { ++s.Players[5].Conf[7][1]; }},
        {"a tiebreak guess", true, [](Season& s) { s.Players[0].Tiebreak[1] += 3; }},
        {"a score", true, [](Season& s) { SetGameScores(s.game(0, 0), 40, 3); }},
        {"a spread", true,
         [](Season& s) {
             s.game(1, 2).HomeSpread = 20;
             // The spread results are recomputed after the spread changes, as MixedSeason and
             // OneGame do after setting spreads.
             ComputeSpreadResults(s.Games, NumWeeks - 1);
         }},
        {"how the game of the week scores", true, [](Season& s) { s.Options.MondayPts = "WinningMargin"; }},
        {"a member more", true, [](Season& s) { s.Players.emplace_back(); }},
        {"a member fewer", true, [](Season& s) { s.Players.erase(s.Players.begin()); }},
        {"the current week", false, [](Season& s) { s.CurrentWeek = 9; }},
        {"the sort", false, [](Season& s) { s.Options.PoolSort = "WinPct"; }},
        {"a name", false, [](Season& s) { s.Players[2].Name = "Olga"; }},
    };
    for (const Change& change : changes) {
        Season season = MixedSeason(12, 5);
        GradedSeason graded;
        const auto before = graded.of(season, GradingMode::AgainstSpread);
        // Asking again for an unchanged season hands back the same grades object rather than
        // grading anew.
        EXPECT_EQ(graded.of(season, GradingMode::AgainstSpread), before) << change.what;
        change.apply(season);
        const auto after = graded.of(season, GradingMode::AgainstSpread);
        // The handle differs from the first one exactly when the change is one grading reads.
        // Either way, its grades must equal a fresh grading of the changed season.
        EXPECT_EQ(after != before, change.gradesAgain) << change.what;
        EXPECT_TRUE(same(*after, SeasonGrades(season, GradingMode::AgainstSpread))) << change.what;
    }
}

TEST(GradedSeason, KeepsEachModeApart)
{
    Season season = MixedSeason(8, 3);
    season.Options.PointSpreads = "Yes";
    GradedSeason graded;
    // With point spreads on and no mode given, the season is graded against the spread, as the
    // equality below shows. Each mode's grades are kept apart and handed back on a second request.
    const auto spread = graded.of(season);
    const auto straight = graded.of(season, GradingMode::StraightUp);
    EXPECT_NE(spread, straight);
    EXPECT_EQ(graded.of(season, GradingMode::AgainstSpread), spread);
    EXPECT_EQ(graded.of(season, GradingMode::StraightUp), straight);
}

TEST(Grading, SpreadResultsMarkPushesAndUnplayedGames)
{
    const OneGame push(21, 24, 3, 0, kHome);
    // A push leaves both spread fields at 0, while a slot with no game holds NoResult, so the two
    // cases stay distinct.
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
    // OneGame leaves the game of the week unscored, so the tiebreak actual starts at 0.
    EXPECT_EQ(TiebreakActual(week.season.Games, 0, "TotalPoints"), 0);
    gameOfWeek.AwayScore = 17;
    gameOfWeek.HomeScore = 17;
    gameOfWeek.WinScore = gameOfWeek.LoseScore = 17;
    EXPECT_EQ(TiebreakActual(week.season.Games, 0, "WinningMargin"), 0);
    EXPECT_EQ(TiebreakActual(week.season.Games, 0, "TotalPoints"), 34);
    // The difference is the distance either way: 34 is 4 above 30 and 6 below 40.
    EXPECT_EQ(TiebreakDifference(30, 34), 4);
    EXPECT_EQ(TiebreakDifference(40, 34), 6);

    week.season.Players.push_back(PlayerRec{});  // no picks: has not played
    week.season.Players[0].Tiebreak[0] = 41;
    std::vector<PlayerWeek> table(2);
    table[1].player = 1;
    week.season.Options.MondayPts = "TotalPoints";
    // With TotalPoints the actual is 34, so member 0's guess of 41 differs by 7. The 1 returned
    // matches the one member of two who played; the other keeps a difference of 0.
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
    // Two wins and a tie out of four games count as 2.5 wins, and 2.5 / 4 is 62.5 percent. One win
    // in three games gives 33.33.
    WinPct(2, 1, 1, pct);
    EXPECT_EQ(pct, 62.5f);
    WinPct(0, 0, 0, pct);
    EXPECT_EQ(pct, 62.5f);  // nothing to count: left as it was
    WinPct(1, 2, 0, pct);
    EXPECT_EQ(pct, static_cast<float>(100.0 / 3));
}

// A bare row; the ordering helpers reach its fields only through the lambdas they are given.
struct Row {
    int player;
    int wins;
    int rank = 0;
};

TEST(Ordering, RanksShareTiesAndSkip)
{
    // Sorted by wins descending, 9, 8, 8, 7 become players 2, 0, 3, 1. The two 8s share rank 2,
    // and the next rank skips to 4.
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
    // A fixed seed gives 200 tables of 1 to 40 rows with wins from 0 to 5, so most tables have
    // many equal keys and test how ties are kept.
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
    // Rounding works on the shortest decimal digits, so 2.345 and 3/40 = 0.075 round up to 2.35
    // and 0.08 even where the double lies just below. 99.95 carries into 100.0.
    for (const auto& c : cases)
        EXPECT_EQ(FormatNumber(c.value, c.pattern), c.text) << c.value;
    // A float is rounded on its own shortest digits, so 50.05f gives 50.1.
    EXPECT_EQ(FormatNumber(50.05f, "#0.0"), "50.1");
    EXPECT_EQ(FormatNumber(static_cast<float>(100.0 / 3), "#0.0"), "33.3");
    EXPECT_EQ(PadLeft("4.5", 6), "   4.5");
    // PadLeft never cuts a text longer than the width.
    EXPECT_EQ(PadLeft("123456", 3), "123456");
    // The width counts é as one character, so five characters get two spaces.
    EXPECT_EQ(PadRight("Ren\u00e9e", 7), "Ren\u00e9e  ");
    // Centring in 66 columns puts (66 - 4) / 2 = 31 spaces before a four-letter text and nothing
    // after it.
    EXPECT_EQ(CenterIn66("Pool"), std::string(31, ' ') + "Pool");
}

}  // namespace
}  // namespace tailgate
