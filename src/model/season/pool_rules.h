#pragma once

#include "model/season/season_data.h"

#include <string_view>

namespace tailgate {

// The pool's options as the program acts on them. The settings file keeps
// them as texts ("Yes", "WinPct", ...), and PoolSettings keeps those texts
// exactly as read so a save writes them back unchanged; everything that
// decides by an option reads it from here. A text the program does not know
// reads as Other, which no rule matches, so a hand-edited setting behaves as
// it always has.
enum class YesNo { Yes, No, Other };                                        // "PointSpreads"
enum class SpreadSide { Underdog, Favorite, Other };                        // "PSEntrys"
enum class SortKey { Wins, WinPct, Confidence, Other };                     // "PoolSort"
enum class GameOfWeekScore { TotalPoints, WinningMargin, NotUsed, Other };  // "MondayPts"
enum class ConfidenceTop { GamesPlayed, MaxGames, Other };                  // "MaxCPoints"
enum class TiebreakMethod { MonGame, Wins, WinPct, NotUsed, Other };        // "TBMethod"
enum class SecondTiebreak { Monday, None, Other };                          // "SecondaryTB"
enum class PicksheetGrouping { FavUnd, HomeAway, Other };                   // "GroupBy"

SortKey SortKeyOf(std::string_view text);
SpreadSide SpreadSideOf(std::string_view text);
GameOfWeekScore GameOfWeekScoreOf(std::string_view text);
ConfidenceTop ConfidenceTopOf(std::string_view text);

struct PoolRules {
    YesNo pointSpreads = YesNo::No;
    SpreadSide spreadEntry = SpreadSide::Underdog;
    SortKey sort = SortKey::Wins;
    GameOfWeekScore gameOfWeek = GameOfWeekScore::TotalPoints;
    ConfidenceTop confidenceTop = ConfidenceTop::GamesPlayed;
    TiebreakMethod tiebreak = TiebreakMethod::MonGame;
    SecondTiebreak secondTiebreak = SecondTiebreak::Monday;
    PicksheetGrouping grouping = PicksheetGrouping::FavUnd;

    // Picks are graded against the spread.
    [[nodiscard]] bool spreads() const { return pointSpreads == YesNo::Yes; }
    // The pool ranks by confidence points, and shows them.
    [[nodiscard]] bool confidence() const { return sort == SortKey::Confidence; }
    // The game-of-the-week guess breaks ties (and is shown).
    [[nodiscard]] bool gameOfWeekTiebreak() const { return secondTiebreak == SecondTiebreak::Monday; }
};

PoolRules RulesOf(const PoolSettings& options);

}  // namespace tailgate
