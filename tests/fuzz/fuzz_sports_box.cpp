// The sports box files and digits: any SportBox.Dat, SBPlayer.dat and
// settings decode; whole records save back byte for byte; every week's
// digits, whatever the settings hold, find a winner inside the grid, go into
// the grid's text, and read back as written. The input is cut as a pool's three files are:
// the grid, the players, the settings.
#include "fuzz_input.h"

#include "model/files/profile_file.h"
#include "model/sportsbox/sports_box.h"
#include "model/sportsbox/sports_box_files.h"

#include <cstdint>
#include <cstdlib>

namespace {

using namespace tailgate;

void CheckPlayers(std::string_view bytes)
{
    const std::vector<BoxOwner> records = DecodeBoxRecords(bytes);
    if (EncodeBoxRecords(records) != bytes.substr(0, records.size() * BoxRecordSize))
        std::abort();
    BoxPlayerList list;
    for (const BoxOwner& player : records)
        list.insert(player);
    (void)list.lines();
}

// A value the settings file gives back as it was written (quotes and blanks
// around a value, and line breaks, are the file's own).
bool Plain(std::string_view value)
{
    const auto blank = [](char c) { return c == ' ' || c == '\t'; };
    const bool quoted
        = value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front();
    const bool padded = !value.empty() && (blank(value.front()) || blank(value.back()));
    return !quoted && !padded && value.find('\r') == std::string_view::npos;
}

void CheckDigits(BoxGrid& grid, std::string_view file)
{
    ReadBoxSettings(grid, ProfileDocument::fromBytes(file));
    for (std::size_t week = 0; week < grid.size(); ++week) {
        GameRec game;
        game.AwayScore = static_cast<std::uint8_t>(week * 7);
        game.HomeScore = static_cast<std::uint8_t>(file.size());
        const BoxWinner winner = FindWinner(grid[week], game);
        if (winner.box < -1 || winner.box >= BoxesPerWeek)
            std::abort();
    }
    // One week's text (each week's is made alike), so a run tries more inputs.
    const std::size_t shown = file.size() % grid.size();
    (void)SportsBoxText(grid[shown], static_cast<int>(shown) + 1, Season{});
    ProfileDocument written = ProfileDocument::fromBytes(file);
    WriteBoxSettings(grid, written);
    BoxGrid reread;
    ReadBoxSettings(reread, ProfileDocument::fromBytes(written.toBytes()));
    for (std::size_t week = 0; week < grid.size(); ++week) {
        for (const auto& [before, after] :
             {std::pair{&grid[week].top, &reread[week].top}, std::pair{&grid[week].left, &reread[week].left},
              std::pair{&grid[week].gameNumber, &reread[week].gameNumber}}) {
            if (Plain(*before) && *before != *after)
                std::abort();
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const fuzz::PoolInput input = fuzz::SplitPoolInput(data, size);
    CheckPlayers(input.pool);
    BoxGrid grid{};
    DecodeBoxGrid(input.games, grid);
    const std::string saved = EncodeBoxGrid(grid);
    if (saved.size() != SportsBoxFileSize || (input.games.size() == SportsBoxFileSize && saved != input.games))
        std::abort();
    CheckDigits(grid, input.settings);
    return 0;
}
