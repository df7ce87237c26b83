/*
 * Checks the entry rules with GoogleTest by calling them directly on literal inputs. The rules
 * cover settling typed spread text, converting between the two spread boxes and stored spreads,
 * deriving winners from scores, confidence ranges and fills, quick picks and captions, team name
 * trimming and ordering, and numbering members when a roster is saved. Random rules take a
 * RandomSource, so fixed lambdas make their results exact.
 */
#include "model/entry/entry_rules.h"

#include "model/files/data_files.h"
#include "model/text/plain_text.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace tailgate {
namespace {

// Types the keys one by one into a spread box, settling the text after each
// as the window does.
std::string TypeSpread(const std::string& keys)
{
    // Settles after each key, as the window does. For "3.2" that gives "3", then "3.", then "3."
    // again, because the 2 is refused.
    std::string text;
    for (const char key : keys)
        text = SettleSpreadText(text + key);
    return text;
}

// Each case gives the keys typed and the text left after settling each key.
TEST(SpreadEntry, TextRulesAfterEachKey)
{
    struct Case {
        const char* keys;
        const char* shown;
    } const cases[] = {
        {".", "0.5"},     {"0", ""},         {"123", "12"},   {"3.2", "3."},    {"3.5", "3.5"},
        {"10.5", "10.5"}, {"10.55", "10.5"}, {"99.9", "99."}, {"99.5", "99.5"}, {"7.", "7."},
        {"0.5", "0.5"},   {"3..", "3."},     {"1005", "10"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TypeSpread(c.keys), c.shown) << "typed " << c.keys;
    // Over-long inputs are not pinned to exact text, only kept to at most four characters.
    for (const char* typed : {"12.55", "45.55", "3.555"})
        EXPECT_LE(TypeSpread(typed).size(), 4u) << typed;
}

// The second check proves settling is idempotent: settled text passed through again comes back
// unchanged.
TEST(SpreadEntry, PastedOrMidTextChangesSettleToWhatTypingGives)
{
    struct Case {
        const char* text;  // the box's text right after the change
        const char* shown;
    } const cases[] = {
        {"12345", "12"},   // pasted: cut step by step, not once to "1234"
        {"3.25", "3."},    // a 2 typed before the 5 of "3.5"
        {"10.25", "10."},  // and of "10.5"
        {"1.5.5", "1.5"},  // a second point ends the number
        {"..", "0.5"},    {"99.5", "99.5"}, {"0", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(SettleSpreadText(c.text), c.shown) << c.text;
        EXPECT_EQ(SettleSpreadText(c.shown), c.shown) << "settled text changes again: " << c.shown;
    }
}

// Two box layouts, "Underdog" and "Favorite", must both store a home favourite giving 3 as away 3,
// home 0. BoxesForSpreads maps the stored value back into the box for each layout.
TEST(SpreadEntry, BoxesShowAndStoreTheSameValueEitherWay)
{
    float away = 0;
    float home = 0;
    // A home favourite giving 3: beside the away team under "Underdog", beside
    // the home team under "Favorite"; both store 3 as the away team's points.
    SpreadsFromBoxes({3, 0}, "Underdog", away, home);
    EXPECT_EQ(away, 3.0f);
    EXPECT_EQ(home, 0.0f);
    SpreadsFromBoxes({0, 3}, "Favorite", away, home);
    EXPECT_EQ(away, 3.0f);
    EXPECT_EQ(home, 0.0f);

    EXPECT_EQ(BoxesForSpreads(3.5f, 0, "Underdog").awayBox, 3.5f);
    EXPECT_EQ(BoxesForSpreads(3.5f, 0, "Favorite").homeBox, 3.5f);
    EXPECT_EQ(SpreadText(3), "3");
    EXPECT_EQ(SpreadText(3.5f), "3.5");
    EXPECT_EQ(SpreadText(10.5f), "10.5");
    // A zero spread shows as empty text, and empty or trailing-point text reads back as a number.
    EXPECT_EQ(SpreadText(0), "");
    EXPECT_EQ(ValueOfText("7."), 7.0);
    EXPECT_EQ(ValueOfText(""), 0.0);
}

// Scores are passed away first, then home. A tie sets no winner or loser but still stores both
// scores.
TEST(ScoreEntry, WinnerAndLoserFollowTheScores)
{
    GameRec game;
    game.AwayTeam = 10;
    game.HomeTeam = 20;
    SetGameScores(game, 21, 21);
    EXPECT_EQ(game.Winner, 0);
    EXPECT_EQ(game.Loser, 0);
    EXPECT_EQ(game.WinScore, 21);
    EXPECT_EQ(game.LoseScore, 21);

    // 24 to 17 makes the away team, 10, the winner. 3 to 30 makes the home team, 20, the winner
    // with 3 as the losing score.
    SetGameScores(game, 24, 17);
    EXPECT_EQ(game.Winner, 10);
    EXPECT_EQ(game.Loser, 20);
    EXPECT_EQ(game.WinScore, 24);
    EXPECT_EQ(game.LoseScore, 17);

    SetGameScores(game, 3, 30);
    EXPECT_EQ(game.Winner, 20);
    EXPECT_EQ(game.LoseScore, 3);
    EXPECT_EQ(CutScoreText("123"), "12");
}

// With 10 games, "MaxGames" gives the top 10 values, 6 to 15, and "GamesPlayed" gives 1 to 10.
// With 15 games both options give 1 to 15.
TEST(ConfidenceEntry, RangeDependsOnTheOptionAndTheGames)
{
    struct Case {
        int games;
        const char* option;
        int lowest, highest;
    } const cases[]
        = {{10, "MaxGames", 6, 15}, {10, "GamesPlayed", 1, 10}, {15, "MaxGames", 1, 15}, {15, "GamesPlayed", 1, 15}};
    for (const auto& c : cases) {
        const auto range = RangeForWeek(c.games, c.option);
        EXPECT_EQ(range.lowest, c.lowest) << c.games << c.option;
        EXPECT_EQ(range.highest, c.highest) << c.games << c.option;
    }
}

// The first digit replaces the selected "7", giving "1". Later digits append and keep the last
// two: "12", then "23".
TEST(ConfidenceEntry, BoxKeepsTheLastTwoDigitsTyped)
{
    std::string text = "7";  // shown, selected on focus
    bool typed = false;
    for (const char digit : std::string("123")) {
        text = TypeConfidenceDigit(text, digit, typed);
        typed = true;
    }
    EXPECT_EQ(text, "23");
}

TEST(ConfidenceEntry, FillsInOrderOrShuffled)
{
    EXPECT_EQ(AscendingValues({6, 15}).front(), 6);
    EXPECT_EQ(DescendingValues({1, 10}), (std::vector<int>{10, 9, 8, 7, 6, 5, 4, 3, 2, 1}));

    // A source that always returns 0.0 gives a fixed order, for example 2, 3, 1 over 1 to 3, and
    // 14, 15, 13 over the top three of 15.
    const RandomSource first = [] { return 0.0; };
    EXPECT_EQ(RandomValues(3, "GamesPlayed", first), (std::vector<int>{2, 3, 1}));
    EXPECT_EQ(RandomValues(3, "MaxGames", first), (std::vector<int>{14, 15, 13}));

    const RandomSource last = [] { return 0.999; };
    EXPECT_EQ(RandomValues(4, "GamesPlayed", last), (std::vector<int>{1, 2, 3, 4}));

    // With the clock as source, the order is not fixed, but sorting must give back exactly 6 to
    // 15, so the fill is a permutation.
    auto shuffled = RandomValues(10, "MaxGames", ClockRandomSource());
    std::sort(shuffled.begin(), shuffled.end());
    EXPECT_EQ(shuffled, AscendingValues({6, 15}));
}

TEST(PickEntry, QuickPicksAndCaptions)
{
    // With both spreads zero, the favourite pick is the home team and the underdog pick the away
    // team.
    GameRec even;
    EXPECT_EQ(FavoritePick(even), PickSide::Home);
    EXPECT_EQ(UnderdogPick(even), PickSide::Away);

    GameRec homeGetsPoints;
    // A home spread of 6.5 makes the home team the underdog, so both quick picks swap sides.
    homeGetsPoints.HomeSpread = 6.5f;
    EXPECT_EQ(FavoritePick(homeGetsPoints), PickSide::Away);
    EXPECT_EQ(UnderdogPick(homeGetsPoints), PickSide::Home);

    EXPECT_EQ(RandomPick([] { return 0.2; }), PickSide::Away);
    EXPECT_EQ(RandomPick([] { return 0.7; }), PickSide::Home);

    GameRec awayGetsPoints;
    awayGetsPoints.AwaySpread = 3;
    // The "Underdog" layout marks the team getting points, and "Favorite" marks the other team
    // with the same number. Even games get no mark.
    const auto underdog = CaptionsForGame(awayGetsPoints, "Navy", "Army", "Underdog");
    EXPECT_EQ(underdog.away, "Navy +3");
    EXPECT_EQ(underdog.home, "Army");
    const auto favorite = CaptionsForGame(awayGetsPoints, "Navy", "Army", "Favorite");
    EXPECT_EQ(favorite.away, "Navy");
    EXPECT_EQ(favorite.home, "Army +3");
    const auto home = CaptionsForGame(homeGetsPoints, "Navy", "Army", "Underdog");
    EXPECT_EQ(home.home, "Army+6.5");
    EXPECT_EQ(CaptionsForGame(even, "Navy", "Army", "Favorite").home, "Army");
}

TEST(TeamEntry, NamesAndCodesAreTrimmedAndCut)
{
    // Names are trimmed and cut to EditedNameLength, 16 here as "Massachusetts Te" shows. Codes
    // are cut to EditedAbbrLength, 3 here.
    EXPECT_EQ(TrimAndCut("Massachusetts Tech", EditedNameLength), "Massachusetts Te");
    EXPECT_EQ(TrimAndCut("  Navy  ", EditedNameLength), "Navy");
    EXPECT_EQ(TrimAndCut("NaVy", EditedAbbrLength), "NaV");
    // TeamLine pads the name to the same 16 columns before the code.
    EXPECT_EQ(TeamLine("Navy", "Nav"), "Navy            Nav");
    // Ordering ignores case, so "byu" sorts before "Cal" and "BYU" is not less than "byu". Blank
    // sorts first.
    EXPECT_TRUE(ListOrderLess(" ", "Air Force"));
    EXPECT_TRUE(ListOrderLess("byu", "Cal"));
    EXPECT_FALSE(ListOrderLess("BYU", "byu"));
}

TEST(RosterSave, CarriesRecordsAndNumbersNewMembers)
{
    std::vector<PlayerRec> old(3);
    old[0].PlayerId = 1;
    old[0].Picks[0][0] = 7;
    old[1].PlayerId = 2;
    old[2].PlayerId = 3;
    std::int16_t boxPlayers = 5;

    // Member 1 deleted, member 2 renamed, one name added (number 3 = the
    // count at opening), one added and deleted again (number 4, gone).
    const std::vector<RosterEntry> entries = {{"Bartholomew Simpson III", 2}, {"Curley", 3}, {"Moe", 0}};
    // The number of members at opening, 3, and the counter, 5, are passed in. The new member gets
    // 6 and blank picks, the counter moves to 6, and kept members keep their IDs and picks.
    const auto table = BuildSavedRoster(entries, old, 3, boxPlayers);

    ASSERT_EQ(table.size(), 3u);
    EXPECT_EQ(table[0].PlayerId, 3);
    EXPECT_EQ(table[1].PlayerId, 6);
    EXPECT_EQ(table[1].Picks, PickGrid{});
    EXPECT_EQ(table[2].PlayerId, 1);
    EXPECT_EQ(table[2].Picks[0][0], 7);
    EXPECT_EQ(boxPlayers, 6);
    // The encoded record keeps only the first 18 characters of the name.
    EXPECT_EQ(EncodePlayer(table[0]).substr(0, 18), "Bartholomew Simpso");
}

// A counter behind the IDs in use (an older or hand-made pool) hands out
// no ID twice: a new member's is past the members' and the sports box
// players'. Members sharing an ID are named.
TEST(RosterSave, ANewMembersIdIsPastEveryIdInUse)
{
    std::vector<PlayerRec> old(2);
    old[0].Name = "Ann  Vance";
    old[0].PlayerId = 1;
    old[1].PlayerId = 7;
    // Members hold IDs 1 and 7 and the counter is 0. With nothing else taken, the new member gets
    // 8. With 9 taken, it gets 10. Either way the counter becomes the ID handed out.
    for (const auto& [taken, expected] : std::vector<std::pair<std::int16_t, std::int16_t>>{{0, 8}, {9, 10}}) {
        std::int16_t boxPlayers = 0;
        const auto table = BuildSavedRoster({{"Ann  Vance", 0}, {"5", 2}}, old, 2, boxPlayers, taken);
        EXPECT_EQ(table[1].PlayerId, expected);
        EXPECT_EQ(boxPlayers, expected);
    }
    std::int16_t boxPlayers = 0;
    BuildSavedRoster({{"Ann  Vance", 0}}, old, 2, boxPlayers, 9);
    EXPECT_EQ(boxPlayers, 0);  // no member added: the counter stays

    old.push_back(old[0]);
    old[2].Name = "5";
    // One line names each pair of members whose IDs are equal.
    EXPECT_EQ(SharedMemberIds(old), std::vector<std::string>{"Members \"Ann  Vance\" and \"5\" share the ID 1."});
}

}  // namespace
}  // namespace tailgate
