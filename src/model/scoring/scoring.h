#pragma once

#include "model/season/pool_rules.h"
#include "model/season/season_data.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

namespace tailgate {

// Picks are graded straight up, or against the spread when the pool option
// "PointSpreads" is "Yes".
enum class GradingMode { StraightUp, AgainstSpread };
GradingMode ModeForOptions(const PoolSettings& options);

// What one pick earned: nothing yet while the game has no result; a pick
// of the winner wins, of the loser loses, anything else is a tie (a push).
// Against the spread the result is worked out from the game's scores and
// spreads, so no caller has to prepare it.
enum class PickOutcome { Pending, Win, Loss, Tie };
PickOutcome GradePick(const GameRec& game, std::uint8_t pick, GradingMode mode);

// Results of a player's picks, added up over one week or a range.
struct WeekTally {
    int wins = 0;
    int losses = 0;
    int ties = 0;
    float points = 0;     // confidence points won; a tie earns half
    bool played = false;  // at least one pick
};

// The result of each game of a week under one grading mode, worked out once:
// grading a pick is then two comparisons, however many members picked.
class WeekResults {
public:
    WeekResults(const GameTable& games, int week, GradingMode mode);
    // As GradePick grades the pick of that game.
    [[nodiscard]] PickOutcome grade(int slot, std::uint8_t pick) const
    {
        const Result& result = m_results[static_cast<std::size_t>(slot)];
        if (pick == 0 || !result.scored)
            return PickOutcome::Pending;
        if (pick == result.winner)
            return PickOutcome::Win;
        return pick == result.loser ? PickOutcome::Loss : PickOutcome::Tie;
    }
    // Adds one member's picks of the week (and their confidence points) to
    // `tally`, as CountPick counts each graded pick.
    void countPicks(const PickRow& picks, const PickRow& points, WeekTally& tally) const;

private:
    struct Result {
        std::uint8_t winner = 0;
        std::uint8_t loser = 0;
        bool scored = false;
    };
    std::array<Result, GamesPerWeek> m_results{};
};

// Counts one graded pick into a tally (anything with wins, losses, ties and
// points): a win earns its confidence points, a tie half of them.
template <typename Tally> void CountPick(Tally& tally, PickOutcome outcome, std::uint8_t confidence)
{
    switch (outcome) {
    case PickOutcome::Win:
        ++tally.wins;
        tally.points += static_cast<float>(confidence);
        break;
    case PickOutcome::Loss:
        ++tally.losses;
        break;
    case PickOutcome::Tie:
        ++tally.ties;
        tally.points += static_cast<float>(confidence / 2.0);
        break;
    case PickOutcome::Pending:
        break;
    }
}

// The week stepping of the running statistics (1..24 weeks added): forward
// adds the next week, back removes the last one; false, and no change, at
// either end of the season.
template <typename AddWeek> bool StepWeekForward(int& weeksAdded, AddWeek addWeek)
{
    if (weeksAdded >= NumWeeks)
        return false;
    addWeek(weeksAdded);
    ++weeksAdded;
    return true;
}

template <typename RemoveWeek> bool StepWeekBack(int& weeksAdded, RemoveWeek removeWeek)
{
    if (weeksAdded <= 1)
        return false;
    --weeksAdded;
    removeWeek(weeksAdded);
    return true;
}

// Grades the player's picks of week (0..23) into `tally`: winner first,
// loser second, anything else a tie; a game without a result counts only
// towards "played".
void GradePlayerWeek(const WeekResults& results, const PlayerRec& player, int week, WeekTally& tally);

// The actual value of the week's game-of-the-week tiebreaker: both scores
// added under "TotalPoints", else the winning margin (0 for a tie or an
// unplayed game).
int TiebreakActual(const GameTable& games, int week, std::string_view mondayPts);

// |guess - actual| as the byte the windows keep.
std::uint8_t TiebreakDifference(std::uint8_t guess, int actual);

// The winning percentage, (wins + ties / 2) / games * 100 in double
// precision stored as a single; `pct` is left as it is when there are no
// games.
void WinPct(int wins, int losses, int ties, float& pct);

// One player's week in a table of tallies.
struct PlayerWeek {
    int player = 0;
    WeekTally tally;
    std::uint8_t tiebreakDifference = 0;  // recorded only when played
};

// The season graded once: every member's tally and tiebreaker difference of
// every week, worked out in one pass over the roster that reads each
// member's picks once and in the order they lie in memory (a pass per week
// would fetch every member's record again for each week).
class SeasonGrades {
public:
    // Weeks firstWeek..weeks-1 are graded; the others read as not played.
    SeasonGrades(const Season& season, GradingMode mode, int weeks = NumWeeks, int firstWeek = 0);

    [[nodiscard]] PlayerWeek week(int week, int player) const
    {
        const Grade& grade = m_grades[static_cast<std::size_t>(week) * m_players + static_cast<std::size_t>(player)];
        PlayerWeek result;
        result.player = player;
        result.tally.wins = grade.wins;
        result.tally.losses = grade.losses;
        result.tally.ties = grade.ties;
        result.tally.points = static_cast<float>(grade.halfPoints) * 0.5f;
        result.tally.played = grade.played;
        result.tiebreakDifference = grade.tiebreakDifference;
        return result;
    }

    [[nodiscard]] std::size_t players() const { return m_players; }

private:
    // A member's week in eight bytes (a week holds at most 15 picks of at
    // most 255 points each): the season of 30,000 members in under 6 MB.
    struct Grade {
        std::uint8_t wins = 0;
        std::uint8_t losses = 0;
        std::uint8_t ties = 0;
        bool played = false;
        std::uint8_t tiebreakDifference = 0;
        std::uint16_t halfPoints = 0;
    };

    std::size_t m_players;
    std::vector<Grade> m_grades;  // week by week, each in player order
};

// Every week of the season graded under the pool's own mode, for a caller
// that does not share grades (GradedSeason keeps them between callers).
std::shared_ptr<const SeasonGrades> GradeSeason(const Season& season);

// Grades week w for every player into `table` (one row per player, in
// player order); returns how many played it.
int GradeWeek(const Season& season, int week, GradingMode mode, std::vector<PlayerWeek>& table);

// Totals over a range of weeks (indexes, inclusive; an empty range when
// start > end).
struct RangeTally {
    WeekTally totals;
    int weeksPlayed = 0;
    int tiebreakSum = 0;
};
std::vector<RangeTally> GetSeasonWins(const Season& season, int weekStart, int weekEnd, GradingMode mode);
// The same from a season graded once.
std::vector<RangeTally> SeasonWins(const SeasonGrades& grades, int weekStart, int weekEnd);
std::vector<RangeTally> GetRegSeasonWins(const Season& season, int weekStart, int weekEnd);
std::vector<RangeTally> GetPtSpSeasonWins(const Season& season, int weekStart, int weekEnd);

enum class SortDirection { Ascending, Descending };

// Reorders the rows by one key exactly as a stable exchange sort would
// (rows equal on the key never change places), in O(n log n).
template <typename Row, typename Key> void SortPlayers(std::vector<Row>& rows, Key key, SortDirection direction)
{
    if (direction == SortDirection::Ascending)
        std::stable_sort(rows.begin(), rows.end(), [&key](const Row& a, const Row& b) { return key(a) < key(b); });
    else
        std::stable_sort(rows.begin(), rows.end(), [&key](const Row& a, const Row& b) { return key(a) > key(b); });
}

// Competition ranks on a key of sorted rows ("1, 2, 2, 4"): `setRank` is
// called with each row and its rank.
template <typename Row, typename Key, typename SetRank>
void AssignRanks(std::vector<Row>& rows, Key key, SetRank setRank)
{
    int rank = 0;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        if (i == 0 || !(key(rows[i]) == key(rows[i - 1])))
            rank = static_cast<int>(i) + 1;
        setRank(rows[i], rank);
    }
}

// The primary key of an ordering per the pool's "PoolSort": wins, winning
// percentage, or confidence points.
inline double PrimaryKey(std::string_view poolSort, int wins, float pct, float points)
{
    switch (SortKeyOf(poolSort)) {
    case SortKey::Wins:
        return wins;
    case SortKey::WinPct:
        return pct;
    default:
        return points;
    }
}

// The tiebreaker steps that come before the primary key, as stable sorts
// (a later step decides over an earlier one). The standard chain: the
// tiebreak difference ascending when "SecondaryTB" is "Monday", then wins
// or winning percentage descending per "TBMethod". The short chain: the
// one step "TBMethod" names ("MonGame" is the tiebreak difference).
enum class TiebreakChain { Standard, Short };
template <typename Row, typename Tiebreak, typename Wins, typename Pct>
void SortByTiebreakers(std::vector<Row>& rows, const PoolSettings& options, TiebreakChain chain, Tiebreak tiebreak,
                       Wins wins, Pct pct)
{
    const PoolRules rules = RulesOf(options);
    const bool byTiebreak
        = chain == TiebreakChain::Standard ? rules.gameOfWeekTiebreak() : rules.tiebreak == TiebreakMethod::MonGame;
    if (byTiebreak)
        SortPlayers(rows, tiebreak, SortDirection::Ascending);
    if (rules.tiebreak == TiebreakMethod::Wins)
        SortPlayers(rows, wins, SortDirection::Descending);
    else if (rules.tiebreak == TiebreakMethod::WinPct)
        SortPlayers(rows, pct, SortDirection::Descending);
}

}  // namespace tailgate
