/*
 * Parses stored option strings into enum values through one table-driven lookup using exact,
 * case-sensitive matches; RulesOf converts a whole PoolSettings into PoolRules field by field.
 */
#include "model/season/pool_rules.h"

#include <array>
#include <utility>

namespace tailgate {
namespace {

// Scans the small table in order and returns the first matching name. Any unmatched text yields
// Enum::Other, so every enum passed here must declare an Other value.
template <typename Enum, std::size_t N>
Enum Lookup(std::string_view text, const std::array<std::pair<std::string_view, Enum>, N>& table)
{
    for (const auto& [name, value] : table) {
        if (text == name)
            return value;
    }
    return Enum::Other;
}

}  // namespace

SortKey SortKeyOf(std::string_view text)
{
    // The template arguments are spelled out because a braced list cannot deduce N, and each count
    // must equal the number of entries given.
    return Lookup<SortKey, 3>(
        text, {{{"Wins", SortKey::Wins}, {"WinPct", SortKey::WinPct}, {"Confidence", SortKey::Confidence}}});
}

SpreadSide SpreadSideOf(std::string_view text)
{
    return Lookup<SpreadSide, 2>(text, {{{"Underdog", SpreadSide::Underdog}, {"Favorite", SpreadSide::Favorite}}});
}

GameOfWeekScore GameOfWeekScoreOf(std::string_view text)
{
    return Lookup<GameOfWeekScore, 3>(text,
                                      {{{"TotalPoints", GameOfWeekScore::TotalPoints},
                                        {"WinningMargin", GameOfWeekScore::WinningMargin},
                                        {"NotUsed", GameOfWeekScore::NotUsed}}});
}

ConfidenceTop ConfidenceTopOf(std::string_view text)
{
    return Lookup<ConfidenceTop, 2>(
        text, {{{"GamesPlayed", ConfidenceTop::GamesPlayed}, {"MaxGames", ConfidenceTop::MaxGames}}});
}

PoolRules RulesOf(const PoolSettings& options)
{
    PoolRules rules;
    // YesNo, TiebreakMethod, SecondTiebreak and PicksheetGrouping have no named helper and call
    // Lookup directly; stored text that is not recognized becomes Other rather than any default
    // such as No.
    rules.pointSpreads = Lookup<YesNo, 2>(options.PointSpreads, {{{"Yes", YesNo::Yes}, {"No", YesNo::No}}});
    rules.spreadEntry = SpreadSideOf(options.PSEntrys);
    rules.sort = SortKeyOf(options.PoolSort);
    rules.gameOfWeek = GameOfWeekScoreOf(options.MondayPts);
    rules.confidenceTop = ConfidenceTopOf(options.MaxCPoints);
    rules.tiebreak = Lookup<TiebreakMethod, 4>(options.TBMethod,
                                               {{{"MonGame", TiebreakMethod::MonGame},
                                                 {"Wins", TiebreakMethod::Wins},
                                                 {"WinPct", TiebreakMethod::WinPct},
                                                 {"NotUsed", TiebreakMethod::NotUsed}}});
    rules.secondTiebreak = Lookup<SecondTiebreak, 2>(
        options.SecondaryTB, {{{"Monday", SecondTiebreak::Monday}, {"None", SecondTiebreak::None}}});
    // Only FavUnd and HomeAway are recognized; any other grouping text becomes Other.
    rules.grouping = Lookup<PicksheetGrouping, 2>(
        options.GroupBy, {{{"FavUnd", PicksheetGrouping::FavUnd}, {"HomeAway", PicksheetGrouping::HomeAway}}});
    return rules;
}

}  // namespace tailgate
