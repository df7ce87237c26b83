#pragma once

// A season as a real pool has it in its twenty-first week, for the window and
// export benchmarks: 24 weeks of 15 games with spreads, scores through week
// 20 (a few ties among them), and every member's picks of most weeks through
// week 21 (some weeks skipped), with tiebreaks and, in a confidence pool,
// confidence points 1 to 15. The same arguments always make the same season.
#include "model/entry/entry_rules.h"
#include "model/season/season_data.h"
#include "model/season/team_table.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <numeric>
#include <random>
#include <string>

namespace tailgate {

// The three kinds of pool the organiser can run.
enum class PoolKind { StraightUp, Spreads, Confidence };

inline constexpr int kScoredWeeks = 20;
inline constexpr int kPickedWeeks = 21;

inline const char* PoolKindName(PoolKind kind)
{
    return kind == PoolKind::StraightUp ? "straight-up" : kind == PoolKind::Spreads ? "spreads" : "confidence";
}

inline void SetPoolKind(Season& season, PoolKind kind)
{
    season.Options.PointSpreads = kind == PoolKind::Spreads ? "Yes" : "No";
    season.Options.PoolSort = kind == PoolKind::Confidence ? "Confidence" : "Wins";
}

// Each week 30 different teams of the table, the underdog given 1 to 14
// points, scores like a football game's.
inline void ScheduleRealisticGames(Season& season, std::mt19937& random)
{
    std::vector<int> teams(NumTeams - 1);
    std::iota(teams.begin(), teams.end(), 1);
    constexpr std::array<float, 10> kSpreads = {1.0f, 1.5f, 2.5f, 3.0f, 3.5f, 4.5f, 6.5f, 7.0f, 10.5f, 14.0f};
    for (int week = 0; week < NumWeeks; ++week) {
        std::shuffle(teams.begin(), teams.end(), random);
        for (int slot = 0; slot < GamesPerWeek; ++slot) {
            GameRec& game = season.Games[static_cast<std::size_t>(week)][static_cast<std::size_t>(slot)];
            game.AwayTeam = static_cast<std::uint8_t>(teams[static_cast<std::size_t>(2 * slot)]);
            game.HomeTeam = static_cast<std::uint8_t>(teams[static_cast<std::size_t>(2 * slot + 1)]);
            const float spread = kSpreads[random() % kSpreads.size()];
            (random() % 3 == 0 ? game.HomeSpread : game.AwaySpread) = spread;
            if (week >= kScoredWeeks)
                continue;
            const auto away = static_cast<std::uint8_t>(3 + random() % 40);
            // About one game in sixty is a tie.
            const auto home = random() % 60 == 0 ? away : static_cast<std::uint8_t>(3 + random() % 40);
            SetGameScores(game, away, home);
        }
    }
    ComputeSpreadResults(season.Games, NumWeeks - 1);
}

// Names as a roster holds them, each one different ("Ann Baker",
// "Ann Baker 2", ...), and IDs from 1.
inline std::string RealisticMemberName(int member)
{
    static constexpr std::array<const char*, 24> kFirst
        = {"Ann",  "Bob", "Carol", "Dave", "Eve",   "Frank", "Grace", "Hank", "Ida", "Jack", "Kim", "Leo",
           "Mona", "Ned", "Olga",  "Pete", "Quinn", "Rosa",  "Sam",   "Tina", "Uma", "Vic",  "Wes", "Zoe"};
    static constexpr std::array<const char*, 25> kLast = {
        "Baker", "Cole", "Diaz", "Ellis", "Ford", "Gray",  "Hart", "Ives",  "Jones", "Kent",  "Lowe",  "Moss", "Nash",
        "Owen",  "Park", "Reed", "Shaw",  "Tate", "Vance", "Wade", "Young", "Zahn",  "Banks", "Cross", "Dunn"};
    const int combinations = static_cast<int>(kFirst.size() * kLast.size());
    std::string name = kFirst[static_cast<std::size_t>(member) % kFirst.size()];
    name += ' ';
    name += kLast[static_cast<std::size_t>(member / static_cast<int>(kFirst.size())) % kLast.size()];
    if (member >= combinations) {
        name += ' ';
        name += std::to_string(member / combinations + 1);
    }
    return name;
}

// One member's picks: about one week in twelve skipped, the favourite picked
// a little more often than the underdog.
inline void PickRealisticWeeks(const Season& season, PlayerRec& player, PoolKind kind, std::mt19937& random)
{
    std::array<std::uint8_t, GamesPerWeek> points{};
    std::iota(points.begin(), points.end(), std::uint8_t{1});
    for (int week = 0; week < kPickedWeeks; ++week) {
        if (random() % 12 == 0)
            continue;
        const auto w = static_cast<std::size_t>(week);
        std::shuffle(points.begin(), points.end(), random);
        for (std::size_t slot = 0; slot < GamesPerWeek; ++slot) {
            const GameRec& game = season.Games[w][slot];
            const bool homeFavoured = game.AwaySpread > 0;
            const bool pickHome = (random() % 100 < 58) == homeFavoured;
            player.Picks[w][slot] = pickHome ? game.HomeTeam : game.AwayTeam;
            if (kind == PoolKind::Confidence)
                player.Conf[w][slot] = points[slot];
        }
        player.Tiebreak[w] = static_cast<std::uint8_t>(24 + random() % 50);
    }
}

inline Season RealisticSeason(int members, PoolKind kind)
{
    Season season;
    season.TeamNames = BuiltInTeamNames();
    season.TeamAbbrs = BuiltInTeamAbbrs();
    SetPoolKind(season, kind);
    std::mt19937 random(1999);
    ScheduleRealisticGames(season, random);
    season.Players.resize(static_cast<std::size_t>(members));
    for (int m = 0; m < members; ++m) {
        PlayerRec& player = season.Players[static_cast<std::size_t>(m)];
        player.Name = RealisticMemberName(m);
        player.Name.resize(NameLength, ' ');
        player.PlayerId = static_cast<std::int16_t>(m + 1);
        PickRealisticWeeks(season, player, kind, random);
    }
    season.BoxPlayers = static_cast<std::int16_t>(members);
    season.CurrentWeek = kScoredWeeks;
    return season;
}

}  // namespace tailgate
