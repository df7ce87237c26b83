#include "core/new_season.h"

#include "core/pool_folder.h"
#include "core/profile_file.h"
#include "core/settings_keys.h"

#include <array>
#include <cctype>
#include <string_view>
#include <system_error>

namespace tailgate {
namespace {

// The season's data files. The names are matched without regard to case,
// as the sports box files have been spelt both ways.
constexpr std::array<std::string_view, 4> kSeasonFiles = {"Game.dat", "Pool.dat", "SBPlayer.dat", "Sportbox.dat"};

bool IsSeasonFile(const std::string& name)
{
    for (const auto season : kSeasonFiles) {
        if (name.size() == season.size() && std::equal(name.begin(), name.end(), season.begin(), [](char a, char b) {
                return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
            }))
            return true;
    }
    return false;
}

Status DeleteSeasonFiles(const PoolFolder& folder)
{
    std::error_code error;
    for (std::filesystem::directory_iterator it(folder.path(), error), end; !error && it != end; it.increment(error)) {
        if (!IsSeasonFile(it->path().filename().string()) || it->is_directory())
            continue;
        if (!std::filesystem::remove(it->path(), error) || error) {
            return Status::Failure("Could not delete \"" + it->path().string() + "\": " + error.message() + ".");
        }
    }
    if (error)
        return Status::Failure("Could not read the pool folder \"" + folder.path().string() + "\": " + error.message()
                               + ".");
    return Status::Ok();
}

}  // namespace

Status StartNewSeason(Season& season, const PoolFolder& folder)
{
    // The files go first: should one of them stay, the member ID counter
    // must still count past the IDs its members hold.
    if (auto status = DeleteSeasonFiles(folder); !status.ok())
        return status;
    // Started over: files that could not be read are gone.
    season.Unread = {};
    season.CurrentWeek = 1;
    const Status settings = SettingsFile(folder.settingsFile()).update([](ProfileDocument& document) {
        document.write(keys::SportsBox, keys::BoxPlayers, "0");
        document.write(keys::Tailgate, keys::CurrentWeek, "1");
        document.deleteSection(keys::Digits);
        document.deleteSection(keys::GameNumber);
    });
    ClearSeason(season);
    if (!settings.ok())
        return settings;
    season.BoxPlayers = 0;
    return Status::Ok();
}

}  // namespace tailgate
