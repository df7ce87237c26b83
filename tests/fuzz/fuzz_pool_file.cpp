// Pool.dat bytes: whole records load, picks stay in the team table, and a
// saved roster reads back the same.
#include "model/files/data_files.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace tailgate;
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    DamageList damage;
    const auto players = DecodePool(bytes, &damage);
    if (players.size() != size / PlayerRecordSize)
        std::abort();
    for (const PlayerRec& player : players) {
        for (const auto& week : player.Picks) {
            for (const std::uint8_t pick : week) {
                if (pick >= NumTeams)
                    std::abort();
            }
        }
    }
    const std::string saved = EncodePool(players);
    if (EncodePool(DecodePool(saved)) != saved)
        std::abort();
    if (damage.empty() && saved != bytes)
        std::abort();  // a sound file is saved back unchanged
    return 0;
}
