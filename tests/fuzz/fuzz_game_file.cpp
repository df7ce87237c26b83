// Game.dat bytes: any file decodes, every team read is in the table (the
// spread winner and loser may hold any byte: above the table is "no
// result"), and what is saved reads back the same.
#include "model/files/data_files.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace tailgate;
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    DamageList damage;
    const GameTable games = DecodeGames(bytes, &damage);
    for (const auto& week : games) {
        for (const GameRec& game : week) {
            if (game.HomeTeam >= NumTeams || game.AwayTeam >= NumTeams || game.Winner >= NumTeams
                || game.Loser >= NumTeams)
                std::abort();
        }
    }
    const std::string saved = EncodeGames(games);
    if (saved.size() != GameFileSize || EncodeGames(DecodeGames(saved)) != saved)
        std::abort();
    if (bytes.size() == GameFileSize && damage.empty() && saved != bytes)
        std::abort();  // a sound file is saved back unchanged
    return 0;
}
