/*
 * Turns the text typed into boxes into season records and back, and builds the schedule and roster
 * messages. Spread text is settled by applying ApplySpreadTextRules until the text stops changing.
 * BoxesForSpreads and SpreadsFromBoxes swap the two boxes according to the spread-entry option,
 * and each undoes the other. Confidence values come from RangeForWeek as ascending, descending or
 * shuffled lists, and the shuffle draws from a RandomSource so its draws can be fixed.
 * ScheduleClashes and SharedMemberIds only build message lines, while BuildSavedRoster builds a
 * new table and moves the `boxPlayers` counter.
 */
#include "model/entry/entry_rules.h"

#include "model/season/pool_rules.h"
#include "model/text/plain_text.h"
#include "model/text/text_codec.h"

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cmath>
#include <map>
#include <memory>
#include <numeric>
#include <random>

namespace tailgate {

// Digits go into `whole` while `scale` is 0. The first point sets `scale` to 0.1, and each later
// digit adds digit × scale before scale shrinks tenfold. Any other byte, or a second point (scale
// is no longer 0), ends the read: "12.5x" gives 12.5, "1.2.3" gives 1.2, and "x" and "" give 0.
double ValueOfText(std::string_view text)
{
    double whole = 0;
    double scale = 0;  // 0 before the point, then 0.1, 0.01, ...
    for (const char c : text) {
        if (c == '.' && scale == 0) {
            scale = 0.1;
        } else if (c >= '0' && c <= '9') {
            if (scale == 0) {
                whole = whole * 10 + (c - '0');
            } else {
                whole += (c - '0') * scale;
                scale /= 10;
            }
        } else {
            break;
        }
    }
    return whole;
}

std::string ApplySpreadTextRules(const std::string& text)
{
    const double value = ValueOfText(text);
    const auto wholePart = static_cast<long>(std::floor(value));
    if (text == ".")
        return "0.5";
    if (text.size() == 1 && value == 0)
        return "";
    // Three or more whole digits lose the last one on each pass: "1234.5" becomes "123", and the
    // next pass of SettleSpreadText makes it "12".
    if (wholePart > 99)
        return std::to_string(wholePart / 10);
    // Below 10, three characters may only be "X.5": "3.2" becomes "3.", while "3.5" and "0.5"
    // stay.
    if (text.size() == 3 && value < 10 && text.back() != '5')
        return text.substr(0, 2);
    // Below 10, four characters are too many: "3.55" becomes "3.5", and "3.25" becomes "3.2",
    // which the rule above cuts to "3." on the next pass.
    if (text.size() == 4 && value < 10)
        return text.substr(0, 3);
    if (text.size() == 4 && value >= 10 && text.back() != '5')
        return text.substr(0, 3);
    // For example, "10.55" becomes "10.5", and "3.555" becomes "3.55", which the next pass cuts
    // again.
    if (text.size() == 5)
        return text.substr(0, 4);
    return text;
}

std::string SettleSpreadText(const std::string& text)
{
    std::string settled = text;
    // Cutting at the second point first means "3.5.2" is settled as "3.5". With no second point,
    // find returns npos and the whole text is kept.
    if (const auto point = settled.find('.'); point != std::string::npos)
        settled = settled.substr(0, settled.find('.', point + 1));
    // Every rule but "." -> "0.5" shortens the text, so this ends.
    for (std::string next = ApplySpreadTextRules(settled); next != settled; next = ApplySpreadTextRules(settled))
        settled = next;
    return settled;
}

std::string SpreadText(float value)
{
    if (value == 0)
        return "";
    char buffer[32];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

// Under "Underdog" each box shows the team's own stored spread. Under any other option the two are
// swapped, so a number typed beside the favourite is stored on the other team, the one that gets
// the points.
SpreadBoxes BoxesForSpreads(float awaySpread, float homeSpread, std::string_view psEntrys)
{
    if (SpreadSideOf(psEntrys) == SpreadSide::Underdog)
        return {awaySpread, homeSpread};
    return {homeSpread, awaySpread};
}

void SpreadsFromBoxes(const SpreadBoxes& boxes, std::string_view psEntrys, float& awaySpread, float& homeSpread)
{
    if (SpreadSideOf(psEntrys) == SpreadSide::Underdog) {
        awaySpread = boxes.awayBox;
        homeSpread = boxes.homeBox;
    } else {
        awaySpread = boxes.homeBox;
        homeSpread = boxes.awayBox;
    }
}

std::string CutScoreText(const std::string& text)
{
    return text.size() > 2 ? text.substr(0, 2) : text;
}

void SetGameScores(GameRec& game, std::uint8_t awayScore, std::uint8_t homeScore)
{
    game.AwayScore = awayScore;
    game.HomeScore = homeScore;
    if (awayScore > homeScore) {
        game.Winner = game.AwayTeam;
        game.Loser = game.HomeTeam;
        game.WinScore = awayScore;
        game.LoseScore = homeScore;
    } else if (awayScore < homeScore) {
        game.Winner = game.HomeTeam;
        game.Loser = game.AwayTeam;
        game.WinScore = homeScore;
        game.LoseScore = awayScore;
    } else {
        game.Winner = 0;
        game.Loser = 0;
        game.WinScore = homeScore;
        game.LoseScore = awayScore;
    }
}

// Both ranges hold `games` values: with 12 games, "MaxGames" gives 4 to 15 and any other option
// gives 1 to 12.
ConfidenceRange RangeForWeek(int games, std::string_view maxCPoints)
{
    if (ConfidenceTopOf(maxCPoints) == ConfidenceTop::MaxGames)
        return {16 - games, 15};
    return {1, games};
}

int ScheduledGames(const GameTable& games, int week)
{
    return static_cast<int>(std::count_if(games.at(week).begin(), games.at(week).end(), [](const GameRec& game) {
        return game.HomeTeam != 0 && game.AwayTeam != 0;
    }));
}

// Examples: the first key after focus replaces the text, so '7' gives "7". After that, "1" and '5'
// give "15", and "15" and '3' give "53".
std::string TypeConfidenceDigit(const std::string& text, char digit, bool typedSinceFocus)
{
    if (!typedSinceFocus)
        return std::string(1, digit);  // the whole text was selected on focus
    if (text.size() >= 2)
        return std::string(1, text.back()) + digit;
    return text + digit;
}

std::vector<int> AscendingValues(const ConfidenceRange& range)
{
    std::vector<int> values;
    for (int value = range.lowest; value <= range.highest; ++value)
        values.push_back(value);
    return values;
}

std::vector<int> DescendingValues(const ConfidenceRange& range)
{
    auto values = AscendingValues(range);
    std::reverse(values.begin(), values.end());
    return values;
}

// The engine is held by a shared_ptr, so copies of the returned function draw from one sequence
// instead of each repeating the same draws.
RandomSource ClockRandomSource()
{
    auto engine = std::make_shared<std::mt19937>(
        static_cast<std::mt19937::result_type>(std::chrono::steady_clock::now().time_since_epoch().count()));
    return [engine] { return std::uniform_real_distribution<double>(0.0, 1.0)(*engine); };
}

std::vector<int> RandomValues(int games, std::string_view maxCPoints, const RandomSource& random)
{
    std::vector<int> values(static_cast<std::size_t>(std::max(0, games)));
    std::iota(values.begin(), values.end(), 1);
    for (int k = games; k >= 1; --k) {
        // For draws below 1, `random() * k` is below k, which gives j in 1..k; the min keeps j at
        // k if a source returns 1. Example with 3 games: a draw of 0.5 at k = 3 gives j = 2,
        // swapping the 2nd and 3rd values.
        const int j = std::min(k, static_cast<int>(random() * k) + 1);
        std::swap(values[static_cast<std::size_t>(j - 1)], values[static_cast<std::size_t>(k - 1)]);
    }
    if (ConfidenceTopOf(maxCPoints) == ConfidenceTop::MaxGames) {
        for (int& value : values)
            value += 15 - games;
    }
    return values;
}

// The side with the larger spread gets the points and is the underdog. When the spreads are equal,
// none entered included, home counts as the favourite and away as the underdog.
PickSide FavoritePick(const GameRec& game)
{
    return game.HomeSpread > game.AwaySpread ? PickSide::Away : PickSide::Home;
}

PickSide UnderdogPick(const GameRec& game)
{
    return game.HomeSpread > game.AwaySpread ? PickSide::Home : PickSide::Away;
}

PickSide RandomPick(const RandomSource& random)
{
    return static_cast<int>(2 * random()) + 1 == 1 ? PickSide::Away : PickSide::Home;
}

// Only the side with the larger spread gets the number, so equal spreads show none. Example:
// AwaySpread 3.5 and HomeSpread 0 under "Favorite" append "+3.5" to the home caption, beside the
// favourite; under "Underdog" it goes on the away caption.
PickCaptions CaptionsForGame(const GameRec& game, const std::string& awayName, const std::string& homeName,
                             std::string_view psEntrys)
{
    PickCaptions captions{awayName, homeName};
    const bool favoriteShows = SpreadSideOf(psEntrys) == SpreadSide::Favorite;
    if (game.AwaySpread > game.HomeSpread) {
        // The away team gets the points: the home team is the favourite.
        std::string& caption = favoriteShows ? captions.home : captions.away;
        caption.append(" +").append(SpreadText(game.AwaySpread));
    } else if (game.HomeSpread > game.AwaySpread) {
        std::string& caption = favoriteShows ? captions.away : captions.home;
        caption.append("+").append(SpreadText(game.HomeSpread));
    }
    return captions;
}

std::vector<std::string> ScheduleClashes(const GameTable& games, const std::array<std::string, NumTeams>& names)
{
    std::vector<std::string> lines;
    for (int week = 0; week < NumWeeks; ++week) {
        const std::string prefix = "Week " + std::to_string(week + 1) + ": ";
        std::array<std::vector<int>, NumTeams> gamesOf{};
        for (int game = 0; game < GamesPerWeek; ++game) {
            const GameRec& record = games[week][game];
            // A team on both sides gets its own line and is not added to `gamesOf`, so that one
            // game is not also reported as two games.
            if (record.AwayTeam != 0 && record.AwayTeam == record.HomeTeam && record.AwayTeam < NumTeams) {
                lines.push_back(prefix + TrimAndCut(names[record.AwayTeam], std::string::npos)
                                + " on both sides of game " + std::to_string(game + 1));
                continue;
            }
            for (const std::uint8_t team : {record.AwayTeam, record.HomeTeam}) {
                if (team != 0 && team < NumTeams)
                    gamesOf[team].push_back(game + 1);
            }
        }
        for (int team = 1; team < NumTeams; ++team) {
            const auto& list = gamesOf[team];
            if (list.size() < 2)
                continue;
            std::string line = prefix + TrimAndCut(names[team], std::string::npos) + " in games ";
            for (std::size_t i = 0; i < list.size(); ++i)
                line += (i == 0 ? "" : i + 1 == list.size() ? " and " : ", ") + std::to_string(list[i]);
            lines.push_back(line);
        }
    }
    return lines;
}

std::string TeamLine(const std::string& name, const std::string& abbr)
{
    return FitToWidth(name, EditedNameLength) + abbr;
}

std::vector<PlayerRec> BuildSavedRoster(const std::vector<RosterEntry>& entries, const std::vector<PlayerRec>& old,
                                        int countAtOpening, std::int16_t& boxPlayers, std::int16_t highestTaken)
{
    std::vector<PlayerRec> table;
    table.reserve(entries.size());
    // An item names an old member only when it is below both the count at opening and the old
    // table's size. Any other number, negative ones included, makes a new member.
    const int known = std::min(countAtOpening, static_cast<int>(old.size()));
    std::int16_t highest = std::max(boxPlayers, highestTaken);
    for (const PlayerRec& player : old)
        highest = std::max(highest, player.PlayerId);
    for (const RosterEntry& entry : entries) {
        PlayerRec player;
        if (entry.item >= 0 && entry.item < known) {
            player = old[static_cast<std::size_t>(entry.item)];
        } else {
            // The counter moves only when a member is added.
            boxPlayers = std::max(boxPlayers, highest);
            // Example: with the counter at 5, old IDs up to 9 and highestTaken 7, the first new
            // member gets 10 and the next gets 11, and the counter ends at 11.
            ++boxPlayers;
            player.PlayerId = boxPlayers;
        }
        player.Name = entry.name;
        table.push_back(std::move(player));
    }
    return table;
}

std::vector<std::string> SharedMemberIds(const std::vector<PlayerRec>& players)
{
    // The map orders the lines by ascending ID, and each line lists its names in table order.
    std::map<std::int16_t, std::vector<std::string>> namesById;
    for (const PlayerRec& player : players)
        namesById[player.PlayerId].push_back(TrimmedName(player));
    std::vector<std::string> lines;
    for (const auto& [id, names] : namesById) {
        if (names.size() < 2)
            continue;
        std::string line = "Members ";
        for (std::size_t i = 0; i < names.size(); ++i)
            line += (i == 0 ? "\"" : i + 1 == names.size() ? " and \"" : ", \"") + names[i] + "\"";
        lines.push_back(line + " share the ID " + std::to_string(id) + ".");
    }
    return lines;
}

}  // namespace tailgate
