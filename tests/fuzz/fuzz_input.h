#pragma once

// Helpers the fuzz targets share: a pool folder written from one input.

#include "model/files/pool_folder.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include <unistd.h>

namespace tailgate::fuzz {

// The three files of a pool cut from one input: two little-endian 16-bit
// lengths, then Game.dat, Pool.dat and the settings file (the rest).
struct PoolInput {
    std::string_view games;
    std::string_view pool;
    std::string_view settings;
};

inline PoolInput SplitPoolInput(const std::uint8_t* data, std::size_t size)
{
    std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const auto length = [&bytes]() -> std::size_t {
        if (bytes.size() < 2)
            return 0;
        const std::size_t value = static_cast<std::uint8_t>(bytes[0]) | (static_cast<std::uint8_t>(bytes[1]) << 8);
        bytes.remove_prefix(2);
        return value;
    };
    const std::size_t gameLength = length();
    const std::size_t poolLength = length();
    PoolInput input;
    input.games = bytes.substr(0, gameLength);
    bytes.remove_prefix(input.games.size());
    input.pool = bytes.substr(0, poolLength);
    bytes.remove_prefix(input.pool.size());
    input.settings = bytes;
    return input;
}

inline void WriteFile(const std::filesystem::path& file, std::string_view bytes)
{
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// A folder of this process's own, reused for every input and removed when
// the process ends.
inline const std::filesystem::path& ScratchFolder()
{
    struct Scratch {
        std::filesystem::path path
            = std::filesystem::temp_directory_path() / ("tailgate-fuzz-" + std::to_string(::getpid()));
        Scratch() { std::filesystem::create_directories(path); }
        ~Scratch()
        {
            std::error_code ignored;
            std::filesystem::remove_all(path, ignored);
        }
    };
    static const Scratch scratch;
    return scratch.path;
}

inline PoolFolder WritePool(const PoolInput& input)
{
    const PoolFolder folder(ScratchFolder());
    WriteFile(folder.gameFile(), input.games);
    WriteFile(folder.poolFile(), input.pool);
    WriteFile(folder.settingsFile(), input.settings);
    return folder;
}

}  // namespace tailgate::fuzz
