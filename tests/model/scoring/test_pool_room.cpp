/*
 * Checks the pool-room statistics built from a graded season: the hottest players over a week
 * range, the best game-of-the-week record and tiebreak average, the first and last member of each
 * week, and the text, clipboard and printed forms of a report. RoomSeason builds a small two-week
 * season that the first four tests share. TiedSeason builds a larger pool full of ties, and the
 * last test checks BestAndWorstTable against an order rebuilt here from GradeWeek,
 * SortByTiebreakers and SortPlayers. Each test builds its own season, so no state passes between
 * tests.
 */
#include "model/scoring/pool_room.h"

#include "model/entry/entry_rules.h"
#include "model/scoring/scoring.h"
#include "support/RecordingSurface.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace tailgate {
namespace {

// Builds two weeks in which slot 0 and the game of the week are each won 20-10 by team 2, so a
// pick of 2 wins and a pick of 1 loses. Cy makes no pick at all and so never plays.
Season RoomSeason()
{
    Season season;
    for (int week = 0; week < 2; ++week) {
        for (const int slot : {0, GameOfTheWeek}) {
            GameRec& game = season.Games[week][slot];
            game.AwayTeam = 1;
            game.HomeTeam = 2;
            SetGameScores(game, 10, 20);
        }
    }
    const auto member = [](const char* name) {
        PlayerRec player;
        player.Name = name;
        return player;
    };
    season.Players = {member("Ann"), member("Bob"), member("Cy")};
    season.Players[0].Picks[0][0] = 2;              // Ann: week 1, game 1 only
    season.Players[1].Picks[0][GameOfTheWeek] = 2;  // Bob: both games of the week
    season.Players[1].Picks[1][GameOfTheWeek] = 1;
    // Against a game-of-the-week total of 30, these guesses leave differences of 3 and 0, which
    // average to 1.5. Ann makes no guess, so her week-1 difference is the full 30.
    season.Players[1].Tiebreak[0] = 27;
    season.Players[1].Tiebreak[1] = 30;
    return season;
}

TEST(PoolRoom, HottestPlayersAndAnEmptyRange)
{
    const Season season = RoomSeason();
    // Over weeks 1 and 2 Ann has one win, Bob one win and one loss, and Cy nothing, so the first
    // row holds the single win that is the most anyone has.
    const auto hottest = HottestPlayers(season, 1, 2);
    ASSERT_EQ(hottest.size(), 3u);  // fewer than five: all of them
    EXPECT_EQ(hottest[0].wins, 1);
    // A start week after the end week counts no games, so every row keeps a zero record. With
    // nothing to separate them, the rows stay in roster order.
    const auto none = HottestPlayers(season, 2, 1);
    for (std::size_t i = 0; i < none.size(); ++i) {
        EXPECT_EQ(none[i].player, static_cast<int>(i));  // roster order
        EXPECT_EQ(none[i].wins + none[i].losses + none[i].ties, 0);
    }
}

TEST(PoolRoom, GameOfTheWeekListsCountSlotFifteenOnly)
{
    const Season season = RoomSeason();
    // Only the game-of-the-week slot is graded here, over weeks 1 to 2.
    const auto record = BestGameOfTheWeek(season, 2);
    EXPECT_EQ(record[0].player, 1);  // Bob 1-1 on the game of the week; Ann's game-1 win does not count
    EXPECT_EQ(record[0].wins, 1);
    EXPECT_EQ(record[0].losses, 1);
    EXPECT_FLOAT_EQ(record[0].tiebreakAverage, 1.5f);  // |27-30| = 3 and |30-30| = 0
    const auto average = BestTiebreakAverage(season, 2);
    EXPECT_EQ(average.back().player, 1);  // those who never played have 0 and come first
    // The tiebreak line is the padded name, the weeks played and the average to two decimals. The
    // record line is the name, wins, losses, ties, the percentage to one decimal and the average
    // to one decimal.
    EXPECT_EQ(PoolRoomTiebreakLine(season, average.back()), "Bob                   Weeks Played:  2        1.50");
    EXPECT_EQ(PoolRoomRecordLine(season, record[0]), "Bob                          1   1  0   50.0   1.5");
}

TEST(PoolRoom, FirstAndLastOfEveryWeek)
{
    Season season = RoomSeason();
    // Each week gives three lines: its first member, its last member and a separator, so three
    // weeks give nine.
    auto lines = FirstAndLastLines(season, 3);
    ASSERT_EQ(lines.size(), 9u);
    // Both 1-0: Bob's guess was closer (3 against 30), and Ann, who played, is last.
    EXPECT_EQ(lines[0], "Week  1: Bob                 1   0  0  100.0   3");
    EXPECT_EQ(lines[1], "Week  1: Ann                 1   0  0  100.0  30");
    EXPECT_EQ(lines[2], std::string(50, '-'));
    // Week 2: Ann sat out at 0.0, not her week-1 100.0, so Bob's loss ties
    // her on every key and the order of week 1 stands.
    EXPECT_EQ(lines[3], "Week  2: Bob                 0   1  0    0.0   0");
    EXPECT_EQ(lines[4], lines[3]);
    EXPECT_EQ(lines[6], "Week  3: No Selections Made  0   0  0    0.0   0");  // nobody played week 3
    EXPECT_EQ(lines[7], lines[6]);
    // Week 17's separator becomes the POST SEASON marker when the list runs on to week 18. It
    // stays plain dashes when week 17 is the last week listed.
    lines = FirstAndLastLines(season, 18);
    EXPECT_EQ(lines[16 * 3 + 2], "-------------------POST SEASON--------------------");
    EXPECT_EQ(FirstAndLastLines(season, 17)[16 * 3 + 2], std::string(50, '-'));
}

TEST(PoolRoom, OutputsCarryTheTopLines)
{
    Season season = RoomSeason();
    PoolRoomReport report;
    report.week = 2;
    report.hotStart = 1;
    report.hotEnd = 2;
    report.hottest = PoolRoomRecordLine(season, HottestPlayers(season, 1, 2)[0]);
    report.bestRecord = PoolRoomRecordLine(season, BestGameOfTheWeek(season, 2)[0]);
    report.bestTiebreak = PoolRoomTiebreakLine(season, BestTiebreakAverage(season, 2)[0]);
    report.firstAndLast = FirstAndLastLines(season, 2);
    const std::string text = PoolRoomTextFile(season, report);
    // The text file opens with a CRLF, carries the week title and the week range, and ends with
    // the tiebreak line and a CRLF. The clipboard drops the range line and the final CRLF.
    EXPECT_EQ(text.substr(0, 2), "\r\n");
    EXPECT_NE(text.find("\r\n                    PoolRoom Stats for Week 2\r\n"), std::string::npos);
    EXPECT_NE(text.find("Between Week 1 And Week 2\r\n"), std::string::npos);
    EXPECT_EQ(text.substr(text.size() - report.bestTiebreak.size() - 2), report.bestTiebreak + "\r\n");
    const std::string clip = PoolRoomClipboard(season, report);
    EXPECT_EQ(clip.find("Between Week"), std::string::npos);
    EXPECT_EQ(clip.substr(clip.size() - report.bestTiebreak.size()), report.bestTiebreak);

    // Forty more lines on top of the six for two weeks push the list past one printed page, so the
    // stat header has to appear a second time.
    for (int i = 0; i < 40; ++i)
        report.firstAndLast.push_back("Week  9: filler");
    test::RecordingSurface surface;
    PrintPoolRoom(surface, season, report, 1);
    int headers = 0;
    for (const auto& item : surface.items)
        headers += item.text == PoolRoomStatHeader(season) ? 1 : 0;
    EXPECT_EQ(headers, 2);  // repeated after the 42nd line
    EXPECT_TRUE(surface.ended);
}

// A pool with many ties: 60 members, 8 weeks of 15 games, picks, points
// and tiebreaks from a fixed sequence.
Season TiedSeason(const char* poolSort, const char* tiebreakMethod)
{
    Season season;
    season.Options.PoolSort = poolSort;
    season.Options.TBMethod = tiebreakMethod;
    // A fixed linear congruential sequence makes every run build the same season. Draws from small
    // ranges give scores and guesses in steps of 7 and confidence from 1 to 3, so equal records
    // and equal tiebreak differences are common.
    unsigned state = 12345;
    const auto next = [&state](unsigned range) {
        state = state * 1103515245U + 12345U;
        return (state >> 16) % range;
    };
    for (int week = 0; week < 8; ++week) {
        for (int slot = 0; slot < GamesPerWeek; ++slot) {
            GameRec& game = season.Games[week][slot];
            game.AwayTeam = static_cast<std::uint8_t>(1 + slot * 2);
            game.HomeTeam = static_cast<std::uint8_t>(2 + slot * 2);
            SetGameScores(game, static_cast<std::uint8_t>(next(4) * 7), static_cast<std::uint8_t>(next(4) * 7));
        }
    }
    season.Players.resize(60);
    for (PlayerRec& player : season.Players) {
        for (int week = 0; week < 8; ++week) {
            // About one week in six is skipped. Because the skip draw comes before the pick draws,
            // reordering any draw changes everything drawn after it.
            if (next(6) == 0)
                continue;  // sits the week out
            for (int slot = 0; slot < GamesPerWeek; ++slot) {
                const GameRec& game = season.Games[week][slot];
                player.Picks[week][slot] = next(2) != 0 ? game.AwayTeam : game.HomeTeam;
                player.Conf[week][slot] = static_cast<std::uint8_t>(1 + next(3));
            }
            player.Tiebreak[week] = static_cast<std::uint8_t>(next(5) * 7);
        }
    }
    return season;
}

// The first and last of each week are the ends of the order the stable sorts
// by the tiebreaker difference, then wins or percentage, then the pool's
// measure give, each week starting from the order of the week before.
TEST(PoolRoom, FirstAndLastFollowTheWeekByWeekOrder)
{
    // Every pool sort is paired with every tiebreak method, since each pair can order the ties
    // differently.
    for (const char* sort : {"Wins", "WinPct", "Confidence"}) {
        for (const char* method : {"MonGame", "Wins", "WinPct", "NotUsed"}) {
            const Season season = TiedSeason(sort, method);
            std::vector<int> expected;
            std::vector<PlayerWeek> table(season.Players.size());
            for (std::size_t p = 0; p < table.size(); ++p)
                table[p].player = static_cast<int>(p);
            std::vector<float> pct(table.size());
            for (int week = 0; week < 8; ++week) {
                // Rows keep the position the previous week's sorts left them in, while their tally
                // and tiebreak difference are cleared. Each week therefore starts from last week's
                // order.
                for (PlayerWeek& row : table)
                    row = PlayerWeek{row.player, WeekTally{}, 0};
                GradeWeek(season, week, GradingMode::StraightUp, table);
                for (const PlayerWeek& row : table) {
                    // The percentage is zeroed first because WinPct leaves it unchanged when there
                    // is nothing to count. Without this, a week the member sat out would carry an
                    // earlier week's figure.
                    pct[static_cast<std::size_t>(row.player)] = 0;
                    WinPct(row.tally.wins, row.tally.losses, row.tally.ties, pct[static_cast<std::size_t>(row.player)]);
                }
                const auto pctOf = [&pct](const PlayerWeek& row) { return pct[static_cast<std::size_t>(row.player)]; };
                // Both sorts keep equal rows in place. The later sort on the pool's primary key
                // therefore decides the order, and the tiebreaker sort only settles the rows that
                // key leaves equal.
                SortByTiebreakers(
                    table, season.Options, TiebreakChain::Standard,
                    [](const PlayerWeek& row) { return row.tiebreakDifference; },
                    [](const PlayerWeek& row) { return row.tally.wins; }, pctOf);
                SortPlayers(
                    table,
                    [&](const PlayerWeek& row) {
                        return PrimaryKey(season.Options.PoolSort, row.tally.wins, pctOf(row), row.tally.points);
                    },
                    SortDirection::Descending);
                // The first row is taken as it stands, but the last is the lowest-placed member
                // who actually played that week.
                const auto last = std::find_if(table.rbegin(), table.rend(),
                                               [](const PlayerWeek& row) { return row.tally.played; });
                expected.push_back(table.front().player);
                expected.push_back(last->player);
            }
            const ReportTable report = BestAndWorstTable(season, 8);
            EXPECT_EQ(report.members, expected) << sort << ", " << method;
        }
    }
}

}  // namespace
}  // namespace tailgate
