/*
 * Copies the season files into time-named folders under a Backups folder of the pool folder, and
 * copies them back. BackUpSeason creates a fresh folder for each backup and copies each file that
 * exists, removing the folder again if any copy fails. RestoreSeason reads all of the named
 * backup's files into memory first, then backs up the current files under a second name, and only
 * then writes each file back atomically.
 */
#include "core/backup.h"

#include "core/pool_folder.h"

#include <array>
#include <optional>
#include <string_view>
#include <system_error>

namespace tailgate {
namespace {

// The order here is the order in which files are copied and restored.
constexpr std::array<std::string_view, 5> kSeasonFiles
    = {"Game.dat", "Pool.dat", "Tailgate.ini", "SportBox.Dat", "SBPlayer.dat"};

std::filesystem::path BackupsFolder(const PoolFolder& folder)
{
    return folder.path() / "Backups";
}

// A backup's name names one folder inside "Backups", nothing else.
bool IsPlainName(const std::string& name)
{
    return !name.empty() && name != "." && name != ".." && name.find('/') == std::string::npos
        && name.find('\0') == std::string::npos;
}

}  // namespace

std::string BackupName(std::time_t when)
{
    // localtime_r fills a caller-owned struct instead of the C library's shared static one.
    std::tm local{};
    ::localtime_r(&when, &local);
    char text[32];
    // The format yields 17 characters, well inside the buffer, with no colon in the time.
    std::strftime(text, sizeof text, "%Y-%m-%d %H%M%S", &local);
    return text;
}

Status BackUpSeason(const PoolFolder& folder, const std::string& name, std::filesystem::path& backup)
{
    std::error_code error;
    std::filesystem::create_directories(BackupsFolder(folder), error);
    if (error)
        return Status::Failure("Could not create \"" + BackupsFolder(folder).string() + "\": " + error.message() + ".");
    backup = BackupsFolder(folder) / name;
    // create_directory returns false without an error when the folder exists; the first clash
    // tries " (2)", and the last name tried is " (99)", since the attempt after it exceeds 99 and
    // fails.
    for (int copy = 2; !std::filesystem::create_directory(backup, error); ++copy) {
        if (error || copy > 99)
            return Status::Failure("Could not create \"" + backup.string()
                                   + "\": " + (error ? error.message() : std::string("it exists")) + ".");
        backup = BackupsFolder(folder) / (name + " (" + std::to_string(copy) + ")");
    }
    for (const std::string_view file : kSeasonFiles) {
        const auto source = folder.path() / file;
        // With an error code, exists also returns false when the status check itself fails, so
        // such a file is skipped rather than failing the backup.
        if (!std::filesystem::exists(source, error))
            continue;
        if (auto status = CopyFileTo(source, backup / file); !status.ok()) {
            // Its own error is ignored: the copy's status is what the caller gets.
            std::filesystem::remove_all(backup, error);
            return status;
        }
    }
    return Status::Ok();
}

Status RestoreSeason(const PoolFolder& folder, const std::string& name, const std::string& safetyName,
                     std::filesystem::path& safety, std::vector<std::string>& restored)
{
    const auto backup = BackupsFolder(folder) / name;
    std::error_code error;
    // Names such as ".." or "a/b" are refused before the path is used, so only a folder directly
    // inside Backups can be restored.
    if (!IsPlainName(name) || !std::filesystem::is_directory(backup, error))
        return Status::Failure("There is no backup \"" + name + "\" in \"" + BackupsFolder(folder).string() + "\".");
    // Read every file first: a backup that cannot be read changes nothing.
    std::vector<std::pair<std::string_view, std::string>> files;
    for (const std::string_view file : kSeasonFiles) {
        std::optional<std::string> bytes;
        if (auto status = ReadFileIfExists(backup / file, bytes); !status.ok())
            return status;
        if (bytes)
            files.emplace_back(file, std::move(*bytes));
    }
    // An existing but empty backup folder fails here, before any safety backup is made.
    if (files.empty())
        return Status::Failure("The backup \"" + name + "\" holds no season files.");
    // The safety backup is taken only after every read succeeded, so a failed read leaves no extra
    // folder behind.
    if (auto status = BackUpSeason(folder, safetyName, safety); !status.ok())
        return status;
    for (const auto& [file, bytes] : files) {
        if (auto status = WriteFileAtomically(folder.path() / file, bytes); !status.ok())
            return status;
        // Only files actually written are listed; if a write fails, the files before it are
        // already replaced and appear here.
        restored.emplace_back(file);
    }
    return Status::Ok();
}

}  // namespace tailgate
