/*
 * Writes a fixed small pool to disk for the report and statistics tests. It holds three weeks of
 * results, four members' picks, and settings that make week 3 current. The pool file is written
 * first, and any failed write throws.
 */
#pragma once

#include "model/files/data_files.h"
#include "model/files/pool_folder.h"
#include "model/files/profile_file.h"
#include "model/season/season_data.h"

#include <stdexcept>

namespace tailgate::test {

// A small pool written to a folder: three scored weeks of two games and a
// game of the week; Ann picks every winner, Bob every loser, Cy plays week 1
// only, Dee never plays. The current week is 3.
inline void WriteSampleSeason(const PoolFolder& folder, const char* extraSettings = "")
{
    GameTable games{};
    // Derives winner, loser and their scores from the two scores. For example, 10 at 20 gives team
    // 2 the win, 20 to 10.
    const auto set = [](GameRec& game, int away, int home, int awayScore, int homeScore) {
        game.AwayTeam = static_cast<std::uint8_t>(away);
        game.HomeTeam = static_cast<std::uint8_t>(home);
        game.AwayScore = static_cast<std::uint8_t>(awayScore);
        game.HomeScore = static_cast<std::uint8_t>(homeScore);
        game.Winner = static_cast<std::uint8_t>(awayScore > homeScore ? away : home);
        game.Loser = static_cast<std::uint8_t>(awayScore > homeScore ? home : away);
        game.WinScore = static_cast<std::uint8_t>(std::max(awayScore, homeScore));
        game.LoseScore = static_cast<std::uint8_t>(std::min(awayScore, homeScore));
    };
    for (int week = 0; week < 3; ++week) {
        set(games[week][0], 1, 2, 10, 20);
        set(games[week][1], 3, 4, 30, 14);
        set(games[week][GameOfTheWeek], 7, 8, 17, 21);
        // Only the second game has a spread; every other game keeps the zero from the
        // value-initialised table.
        games[week][1].AwaySpread = 3.5f;
    }
    std::vector<PlayerRec> players(4);
    const char* names[] = {"Ann", "Bob", "Cy", "Dee"};
    for (int p = 0; p < 4; ++p) {
        players[static_cast<std::size_t>(p)].Name = names[p];
        players[static_cast<std::size_t>(p)].PlayerId = static_cast<std::int16_t>(p + 1);
    }
    for (int week = 0; week < 3; ++week) {
        // Picks 2, 3 and 8 are each game's winner; Bob's 1 and 4 below are each game's loser, and
        // he has no pick for the game of the week.
        players[0].Picks[week] = {2, 3};
        players[0].Picks[week][GameOfTheWeek] = 8;
        players[0].Conf[week] = {3, 2};
        players[0].Conf[week][GameOfTheWeek] = 1;
        players[0].Tiebreak[week] = 40;
        players[1].Picks[week] = {1, 4};
        players[1].Conf[week] = {1, 3};
        players[1].Tiebreak[week] = 30;
    }
    players[2].Picks[0] = {2, 3};
    if (!RewritePool(players, folder.poolFile(), folder.rosterTempFile()).ok()
        || !SaveGames(games, folder.gameFile()).ok())
        throw std::runtime_error("cannot write the sample season");
    // The extra text goes into the same file, after the [Tailgate] section.
    const std::string settings = std::string("[Tailgate]\r\nCurrentWeek=3\r\n") + extraSettings;
    if (!WriteFileAtomically(folder.settingsFile(), settings).ok())
        throw std::runtime_error("cannot write the sample settings");
}

}  // namespace tailgate::test
