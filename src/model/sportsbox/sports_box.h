#pragma once

#include "model/entry/entry_rules.h"
#include "model/season/season_data.h"
#include "model/text/report_table.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace tailgate {

inline constexpr int BoxesPerWeek = 100;
inline constexpr std::string_view ClearBoxName = "** Clear Box **";
inline constexpr std::string_view DefaultDigits = "0123456789";

// A sports box player, and the owner of a box: a name of 18 characters
// (padded with blanks) and an ID. An empty box has a blank name and ID 0.
struct BoxOwner {
    std::string Name = std::string(NameLength, ' ');
    std::int16_t Id = 0;

    [[nodiscard]] bool empty() const { return Id == 0 && Name.find_first_not_of(' ') == std::string::npos; }
    friend bool operator==(const BoxOwner&, const BoxOwner&) = default;
};

// A name as a record holds it: cut to 18 characters and padded with blanks.
std::string PaddedBoxName(std::string_view name);
// The name without its surrounding blanks, as a box owner is shown.
std::string TrimmedBoxName(std::string_view name);

// One week of the sports box: its 100 boxes (b = row * 10 + column), the
// digits over the columns and beside the rows, and the number of the game
// (text, as stored: "15", " 14") whose score decides the box.
struct BoxWeek {
    std::array<BoxOwner, BoxesPerWeek> boxes{};
    std::string top = std::string(DefaultDigits);
    std::string left = std::string(DefaultDigits);
    std::string gameNumber = "15";

    friend bool operator==(const BoxWeek&, const BoxWeek&) = default;
};
using BoxGrid = std::array<BoxWeek, NumWeeks>;

// The game of the week (0-based slot) that decides the box: the stored
// number, or the game of the week when it is not a number from 1 to 15.
int BoxGameSlot(const BoxWeek& week);

// The player list: "** Clear Box **" (ID 0) always first, then the players
// sorted by their lines. A line is the name padded to 18 characters and the
// ID right-aligned in 3 characters, wider when some ID needs it.
class BoxPlayerList {
public:
    BoxPlayerList();

    // Position 0 is the "** Clear Box **" entry; the players follow.
    [[nodiscard]] const std::vector<BoxOwner>& entries() const { return m_entries; }
    [[nodiscard]] int playerCount() const { return static_cast<int>(m_entries.size()) - 1; }
    [[nodiscard]] std::string line(int position) const;
    [[nodiscard]] std::vector<std::string> lines() const;
    // The players without the first entry, in list order, as the file holds them.
    [[nodiscard]] std::vector<BoxOwner> players() const;

    // Adds a player read from the file, keeping the list sorted.
    void insert(const BoxOwner& player);
    // Adds a player typed by the organiser: the text is cut to 18 characters
    // and trimmed; an empty result adds nothing. A new player takes the next
    // ID of the shared counter. Returns whether a player was added.
    bool addTyped(std::string_view typed, std::int16_t& boxPlayers);
    // Adds every member whose padded name begins no line yet, with the
    // member's own ID. Returns how many were added.
    int importPool(const std::vector<PlayerRec>& members);
    // Removes a player's line; the first entry cannot be removed.
    bool remove(int position);

private:
    [[nodiscard]] int idWidth() const;

    std::vector<BoxOwner> m_entries;
};

// The ways to hand out boxes (and the digits).
enum class FillMode { OnePerBox, OnePerBoxRandomRest, EqualNumber, EqualRandomRest, TotallyRandom, RandomDigits };

// Runs a fill mode on the week. A mode that hands out boxes needs at least
// one player: without one it changes nothing and returns false.
bool FillWeek(BoxWeek& week, FillMode mode, const BoxPlayerList& list, const RandomSource& random);

// The permutation of the boxes 0..99 the box modes use: for k = 99 down to 1
// swap p(k) with p(j), j = Int(u * k), so no entry stays in place.
std::array<int, BoxesPerWeek> ShuffledBoxes(const RandomSource& random);

// Empties every box of the week.
void ClearWeek(BoxWeek& week);

// The winning box of the week and its owner, from the week's game: no
// winner (box -1) while both scores are 0. The row is the last position of
// the away score's last digit among the left digits, the column that of the
// home score's among the top digits; a digit found nowhere gives 0.
struct BoxWinner {
    int box = -1;
    std::string name;  // trimmed; empty for an empty box or no winner
};
BoxWinner FindWinner(const BoxWeek& week, const GameRec& game);

// The grid as text for e-mail or a notice board: title, both teams with
// their scores when played, the winner, both digit texts and who owns each
// box, lines ended with CR LF.
std::string SportsBoxText(const BoxWeek& week, int weekNumber, const Season& season);

// The same as tables: the week's game ("game": week, both teams and
// scores, the winning box and its owner, both digit texts) and the boxes
// ("boxes": box, the digit beside its row and over its column, owner).
// Texts from the files are escaped as the text shows them.
std::vector<ReportTable> SportsBoxTables(const BoxWeek& week, int weekNumber, const Season& season);

}  // namespace tailgate
