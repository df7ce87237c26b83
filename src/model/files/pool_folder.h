#pragma once

#include "model/files/file_io.h"

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace tailgate {

// The folder that holds one pool: its data files, settings and exports.
class PoolFolder {
public:
    explicit PoolFolder(std::filesystem::path folder) : m_folder(std::move(folder)) { }

    [[nodiscard]] const std::filesystem::path& path() const { return m_folder; }
    [[nodiscard]] std::filesystem::path gameFile() const { return m_folder / "Game.dat"; }
    [[nodiscard]] std::filesystem::path poolFile() const { return m_folder / "Pool.dat"; }
    // Where a rewritten roster is written before it replaces Pool.dat.
    [[nodiscard]] std::filesystem::path rosterTempFile() const { return m_folder / "Temp.dat"; }
    // Held by the program that has the pool open.
    [[nodiscard]] std::filesystem::path lockFile() const { return m_folder / "Tailgate.lock"; }
    // Never has a doubled separator, whether or not the folder ends in one.
    [[nodiscard]] std::filesystem::path settingsFile() const { return m_folder / "Tailgate.ini"; }

private:
    std::filesystem::path m_folder;
};

// Where the environment may point the pool folder.
struct FolderEnvironment {
    std::optional<std::string> tailgateDir;  // TAILGATE_DIR
    std::optional<std::string> xdgDataHome;  // XDG_DATA_HOME
    std::optional<std::string> home;         // HOME
};

// Reads the variables above from the process environment.
FolderEnvironment CurrentFolderEnvironment();

// Takes "--data-dir DIR" or "--data-dir=DIR" out of `args` (the program name
// excluded). Fails when the option is given without a folder, or twice.
Status TakeDataDirOption(std::vector<std::string>& args, std::optional<std::string>& dataDir);

// Chooses the pool folder: the --data-dir value, else TAILGATE_DIR, else the
// per-user data folder ($XDG_DATA_HOME or ~/.local/share, then "Tailgate").
// Fails only when none of them is known.
Status ChoosePoolFolder(const std::optional<std::string>& dataDir, const FolderEnvironment& environment,
                        std::filesystem::path& folder);

// Makes the folder absolute and creates it (with its parents) when missing.
Status PreparePoolFolder(std::filesystem::path& folder);

// Makes the folder absolute; fails unless it is an existing folder.
Status FindPoolFolder(std::filesystem::path& folder);

}  // namespace tailgate
