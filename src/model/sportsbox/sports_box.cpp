/*
 * Runs a week of the Sports Box: a list of box players, several ways of spreading them over the
 * week's boxes, the drawing of the top and left digits, the choice of the winning box from a
 * game's scores, and the week as report tables or plain text. BoxPlayerList keeps a fixed first
 * entry, the clear-box placeholder, ahead of the players in line order, and the fill helpers pick
 * players only from position 1 on. FillWeek dispatches to those helpers; FindWinner,
 * SportsBoxTables and SportsBoxText only read a filled week with the season's games and team
 * names.
 */
#include "model/sportsbox/sports_box.h"

#include "model/files/season_load.h"
#include "model/text/plain_text.h"
#include "model/text/text_codec.h"

#include <algorithm>
#include <numeric>

namespace tailgate {
namespace {

// Player i (1..m) of the list.
const BoxOwner& Player(const BoxPlayerList& list, int i)
{
    return list.entries()[static_cast<std::size_t>(i)];
}

// Player Int(m * u + 1) for a fresh draw u.
const BoxOwner& RandomPlayer(const BoxPlayerList& list, const RandomSource& random)
{
    const int m = list.playerCount();
    // Example: with 7 players a draw of 0.99 gives Int(7.93) = 7; the clamp keeps a draw of
    // exactly 1.0 at player 7 instead of 8.
    return Player(list, std::clamp(static_cast<int>(m * random() + 1), 1, m));
}

void FillEmptyAtRandom(BoxWeek& week, const BoxPlayerList& list, const RandomSource& random)
{
    for (BoxOwner& box : week.boxes) {
        // Only boxes still empty after a fill are drawn for, so players placed by OnePerBox or
        // EqualNumber keep their boxes.
        if (box.empty())
            box = RandomPlayer(list, random);
    }
}

void OnePerBox(BoxWeek& week, const BoxPlayerList& list, const RandomSource& random)
{
    ClearWeek(week);
    const auto p = ShuffledBoxes(random);
    const int m = list.playerCount();
    // Player i goes to the box at shuffled position i, for at most 99 players; with 30 players,
    // positions 31..99 and position 0 stay empty.
    for (int i = 1; i <= std::min(m, BoxesPerWeek - 1); ++i)
        week.boxes[static_cast<std::size_t>(p[static_cast<std::size_t>(i)])] = Player(list, i);
    // The hundredth player gets the one box the shuffle leaves over.
    if (m >= BoxesPerWeek)
        week.boxes[static_cast<std::size_t>(p[0])] = Player(list, BoxesPerWeek);
}

void EqualNumber(BoxWeek& week, const BoxPlayerList& list, const RandomSource& random)
{
    ClearWeek(week);
    const auto p = ShuffledBoxes(random);
    const int m = list.playerCount();
    // Every player gets BoxesPerWeek / m boxes by integer division: 30 players get 3 each, filling
    // 90 boxes and leaving 10 empty, and more than 100 players get none. FillWeek rules out m = 0
    // before this runs.
    const int rounds = BoxesPerWeek / m;
    std::size_t q = 0;
    for (int round = 0; round < rounds; ++round) {
        for (int i = 1; i <= m; ++i)
            week.boxes[static_cast<std::size_t>(p[q++])] = Player(list, i);
    }
}

// Fisher-Yates over positions 1..10, drawing j from 1..k: the digit of
// position k - 1 is the value at position k, less one.
std::string ShuffledDigits(const RandomSource& random)
{
    std::array<int, 10> values{};
    std::iota(values.begin(), values.end(), 1);
    for (int k = 10; k >= 1; --k) {
        // j is drawn from 1..k; the clamp holds it there if a draw reaches 1.0, and the last turn,
        // k = 1, swaps a value with itself.
        const int j = std::clamp(static_cast<int>(random() * k) + 1, 1, k);
        std::swap(values[static_cast<std::size_t>(j - 1)], values[static_cast<std::size_t>(k - 1)]);
    }
    std::string digits;
    for (const int value : values)
        digits += static_cast<char>('0' + value - 1);
    return digits;
}

// Last position (0..9) of the digit among the first ten characters; 0 when
// it occurs nowhere.
int LastPositionOf(const std::string& digits, int digit)
{
    int found = 0;
    for (int position = 0; position < 10 && position < static_cast<int>(digits.size()); ++position) {
        if (digits[static_cast<std::size_t>(position)] == static_cast<char>('0' + digit))
            found = position;
    }
    return found;
}

// "name" or "name : score" of one side of the game.
std::string TeamWithScore(const Season& season, std::uint8_t team, std::uint8_t score, bool scored)
{
    std::string text = team < NumTeams ? season.TeamNames[team] : std::string();
    if (scored)
        text.append(" : ").append(std::to_string(score));
    return text;
}

}  // namespace

std::string PaddedBoxName(std::string_view name)
{
    return FitToWidth(name, NameLength);
}

std::string TrimmedBoxName(std::string_view name)
{
    return TrimAndCut(name, std::string::npos);
}

int BoxGameSlot(const BoxWeek& week)
{
    const int number = NumberInText(week.gameNumber);
    // Example: a game number of "3" gives slot 2; any number outside 1..15 falls back to 15, which
    // is slot 14, the game of the week.
    return (number >= 1 && number <= GamesPerWeek ? number : GamesPerWeek) - 1;
}

BoxPlayerList::BoxPlayerList()
{
    // Position 0 always holds the clear-box placeholder with ID 0; insert and remove never move
    // it, and players() leaves it out.
    m_entries.push_back({PaddedBoxName(ClearBoxName), 0});
}

int BoxPlayerList::idWidth() const
{
    // The ID column is at least three characters wide and widens to the longest ID, e.g. to 4 once
    // any ID reaches 1000, so every line's ID aligns on the right.
    int width = 3;
    for (const BoxOwner& entry : m_entries)
        width = std::max(width, static_cast<int>(std::to_string(entry.Id).size()));
    return width;
}

std::string BoxPlayerList::line(int position) const
{
    const BoxOwner& entry = m_entries.at(static_cast<std::size_t>(position));
    std::string id = std::to_string(entry.Id);
    const auto width = static_cast<std::size_t>(idWidth());
    if (id.size() < width)
        id.insert(0, width - id.size(), ' ');
    return PaddedBoxName(entry.Name) + id;
}

std::vector<std::string> BoxPlayerList::lines() const
{
    std::vector<std::string> result;
    result.reserve(m_entries.size());
    for (int position = 0; position < static_cast<int>(m_entries.size()); ++position)
        result.push_back(line(position));
    return result;
}

std::vector<BoxOwner> BoxPlayerList::players() const
{
    return {m_entries.begin() + 1, m_entries.end()};
}

void BoxPlayerList::insert(const BoxOwner& player)
{
    BoxOwner entry{PaddedBoxName(player.Name), player.Id};
    // Sorted by line: the padded name, then the right-aligned ID.
    const auto lineLess = [](const BoxOwner& a, const BoxOwner& b) {
        if (a.Name != b.Name)
            return ListOrderLess(a.Name, b.Name);
        return a.Id < b.Id;
    };
    // Searching from position 1 keeps the placeholder first; upper_bound puts an entry whose line
    // equals an existing one after it.
    const auto at = std::upper_bound(m_entries.begin() + 1, m_entries.end(), entry, lineLess);
    m_entries.insert(at, std::move(entry));
}

bool BoxPlayerList::addTyped(std::string_view typed, std::int16_t& boxPlayers)
{
    // The typed text is cut to NameLength and then trimmed; a blank entry returns false without
    // using up an ID.
    const std::string name = TrimAndCut(FitToWidth(typed, NameLength), std::string::npos);
    if (name.empty())
        return false;
    // The season counter is raised before use, so the new player's ID is one past the last ID
    // handed out.
    ++boxPlayers;
    insert({name, boxPlayers});
    return true;
}

int BoxPlayerList::importPool(const std::vector<PlayerRec>& members)
{
    int added = 0;
    for (const PlayerRec& member : members) {
        const std::string name = PaddedBoxName(member.Name);
        // Members are matched by padded name alone, IDs aside; a member whose name is already
        // listed, including one added earlier in this loop, is skipped.
        const bool listed = std::any_of(m_entries.begin(), m_entries.end(),
                                        [&name](const BoxOwner& entry) { return entry.Name == name; });
        if (!listed) {
            insert({name, member.PlayerId});
            ++added;
        }
    }
    return added;
}

bool BoxPlayerList::remove(int position)
{
    if (position < 1 || position >= static_cast<int>(m_entries.size()))
        return false;
    m_entries.erase(m_entries.begin() + position);
    return true;
}

std::array<int, BoxesPerWeek> ShuffledBoxes(const RandomSource& random)
{
    std::array<int, BoxesPerWeek> p{};
    std::iota(p.begin(), p.end(), 0);
    for (int k = BoxesPerWeek - 1; k >= 1; --k) {
        // Each turn swaps position k with a j drawn from 0..k-1; the clamp holds j there if a draw
        // reaches 1.0.
        const int j = std::clamp(static_cast<int>(random() * k), 0, k - 1);
        std::swap(p[static_cast<std::size_t>(j)], p[static_cast<std::size_t>(k)]);
    }
    return p;
}

void ClearWeek(BoxWeek& week)
{
    week.boxes.fill(BoxOwner{});
}

bool FillWeek(BoxWeek& week, FillMode mode, const BoxPlayerList& list, const RandomSource& random)
{
    // Drawing digits touches only top and left and needs no players, so it works on an empty list
    // and leaves box owners as they are.
    if (mode == FillMode::RandomDigits) {
        week.top = ShuffledDigits(random);
        week.left = ShuffledDigits(random);
        return true;
    }
    // Every other mode needs a player: with none, the week is left unchanged and false is
    // returned, which also keeps EqualNumber from dividing by zero.
    if (list.playerCount() < 1)
        return false;
    switch (mode) {
    case FillMode::OnePerBox:
        OnePerBox(week, list, random);
        break;
    case FillMode::OnePerBoxRandomRest:
        OnePerBox(week, list, random);
        FillEmptyAtRandom(week, list, random);
        break;
    case FillMode::EqualNumber:
        EqualNumber(week, list, random);
        break;
    case FillMode::EqualRandomRest:
        EqualNumber(week, list, random);
        FillEmptyAtRandom(week, list, random);
        break;
    case FillMode::TotallyRandom:
        for (BoxOwner& box : week.boxes)
            box = RandomPlayer(list, random);
        break;
    case FillMode::RandomDigits:
        break;
    }
    return true;
}

BoxWinner FindWinner(const BoxWeek& week, const GameRec& game)
{
    // An unscored game has no winner; the default BoxWinner is returned and no box name is looked
    // up.
    if (game.HomeScore == 0 && game.AwayScore == 0)
        return {};
    // The row comes from the away score's last digit found in the left digits, the column from the
    // home score's in the top digits: home 24, away 17, with 7 at left position 3 and 4 at top
    // position 8, wins box 38.
    const int row = LastPositionOf(week.left, game.AwayScore % 10);
    const int column = LastPositionOf(week.top, game.HomeScore % 10);
    BoxWinner winner;
    winner.box = row * 10 + column;
    winner.name = TrimmedBoxName(week.boxes[static_cast<std::size_t>(winner.box)].Name);
    return winner;
}

namespace {

// The digit at a position of a digit text, as a number when it is one.
ReportCell DigitCell(const std::string& digits, std::size_t position)
{
    // A digit text shorter than the position gives an empty cell; a character that is not a digit
    // is shown escaped as text.
    if (position >= digits.size())
        return TextCell("");
    const char digit = digits[position];
    if (digit >= '0' && digit <= '9')
        return WholeCell(digit - '0');
    return TextCell(EscapeForDisplay(std::string(1, digit)));
}

ReportCell ScoreCell(std::uint8_t score, bool scored)
{
    return scored ? WholeCell(score) : TextCell("");
}

ReportTable BoxesTable(const BoxWeek& week)
{
    ReportTable table;
    table.key = "boxes";
    table.caption = "Box Ownership";
    table.columns = {{"box", "Box", CellKind::Integer, CellAlign::Right, 2, 0},
                     {"away_digit", "Row digit", CellKind::Integer, CellAlign::Right, 1, 1},
                     {"home_digit", "Column digit", CellKind::Integer, CellAlign::Right, 1, 1},
                     {"owner", "Owner", CellKind::Text, CellAlign::Left, 0, 1}};
    // Box b lies in row b / 10 and column b % 10, so box 38 shows the left digit at position 3 and
    // the top digit at position 8.
    for (std::size_t box = 0; box < BoxesPerWeek; ++box)
        table.addRow({WholeCell(static_cast<long long>(box)), DigitCell(week.left, box / 10),
                      DigitCell(week.top, box % 10), TextCell(EscapeForDisplay(TrimmedBoxName(week.boxes[box].Name)))});
    return table;
}

}  // namespace

std::vector<ReportTable> SportsBoxTables(const BoxWeek& week, int weekNumber, const Season& season)
{
    // weekNumber counts from 1 and indexes without a bounds check, so it must lie in 1..NumWeeks.
    const GameRec& game
        = season.Games[static_cast<std::size_t>(weekNumber - 1)][static_cast<std::size_t>(BoxGameSlot(week))];
    const bool scored = IsScored(game);
    const BoxWinner winner = FindWinner(week, game);
    const auto team = [&season](std::uint8_t t) {
        return TextCell(EscapeForDisplay(t < NumTeams ? season.TeamNames[t] : std::string()));
    };
    ReportTable summary;
    summary.key = "game";
    summary.caption = "The Sports Box  Week " + std::to_string(weekNumber);
    summary.columns = {{"week", "Week", CellKind::Integer},           {"home_team", "Home team", CellKind::Team},
                       {"home_score", "Score", CellKind::Integer},    {"away_team", "Away team", CellKind::Team},
                       {"away_score", "Score", CellKind::Integer},    {"winning_box", "Box", CellKind::Integer},
                       {"winner", "Box winner", CellKind::Text},      {"top_digits", "Top digits", CellKind::Text},
                       {"left_digits", "Left digits", CellKind::Text}};
    summary.addRow({WholeCell(weekNumber), team(game.HomeTeam), ScoreCell(game.HomeScore, scored), team(game.AwayTeam),
                    ScoreCell(game.AwayScore, scored), winner.box >= 0 ? WholeCell(winner.box) : TextCell(""),
                    TextCell(EscapeForDisplay(winner.name)), TextCell(EscapeForDisplay(week.top)),
                    TextCell(EscapeForDisplay(week.left))});
    return {summary, BoxesTable(week)};
}

std::string SportsBoxText(const BoxWeek& week, int weekNumber, const Season& season)
{
    const GameRec& game
        = season.Games[static_cast<std::size_t>(weekNumber - 1)][static_cast<std::size_t>(BoxGameSlot(week))];
    const bool scored = IsScored(game);
    std::string text;
    const auto line = [&text](std::string_view content) { text.append(content).append("\r\n"); };
    line("The Sports Box  Week " + std::to_string(weekNumber));
    // Names and digits come from the files: a line break or a terminal
    // control in one is shown escaped, never obeyed.
    line("HOME TEAM: " + EscapeForDisplay(TeamWithScore(season, game.HomeTeam, game.HomeScore, scored)));
    line("AWAY TEAM: " + EscapeForDisplay(TeamWithScore(season, game.AwayTeam, game.AwayScore, scored)));
    line("BOX WINNER: " + EscapeForDisplay(FindWinner(week, game).name));
    line("TOP DIGITS: " + EscapeForDisplay(week.top));
    line("LEFT DIGITS: " + EscapeForDisplay(week.left));
    line("");
    line("Box Ownership");
    // Five boxes a line, each "box: owner" in 24 characters.
    const ReportTable boxes = BoxesTable(week);
    const std::size_t box = boxes.column("box");
    const std::size_t owner = boxes.column("owner");
    // A full week gives twenty lines; each cell is padded to 24 characters and trailing blanks are
    // then cut, so an all-blank line comes out empty.
    for (std::size_t first = 0; first < boxes.rows.size(); first += 5) {
        std::string row;
        for (std::size_t r = first; r < std::min(first + 5, boxes.rows.size()); ++r)
            row += PadRight(PadLeft(boxes.rows[r][box].text, 2) + ": " + boxes.rows[r][owner].text, 24);
        row.erase(row.find_last_not_of(' ') + 1);
        line(row);
    }
    return text;
}

}  // namespace tailgate
