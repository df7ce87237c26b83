#include "model/files/new_season.h"

#include "model/files/pool_folder.h"
#include "model/files/profile_file.h"
#include "model/season/settings_keys.h"
#include "model/text/text_codec.h"

#include <algorithm>
#include <array>
#include <string_view>
#include <system_error>

namespace tailgate {
namespace {

// The season's data files; the settings file stays. The names are matched
// without regard to case, as the sports box files have been spelt both ways.
constexpr std::array<std::string_view, 4> kDataFiles = {"Game.dat", "Pool.dat", "SBPlayer.dat", "Sportbox.dat"};

Status DeleteDataFiles(const PoolFolder& folder, const std::vector<std::string>& files)
{
    for (const std::string& name : files) {
        if (!IsSeasonDataFile(name))
            continue;
        std::error_code error;
        const auto path = folder.path() / name;
        if (!std::filesystem::remove(path, error) && error)
            return Status::Failure("Could not delete \"" + path.string() + "\": " + error.message() + ".");
    }
    return Status::Ok();
}

}  // namespace

bool IsSeasonDataFile(const std::string& name)
{
    return std::ranges::any_of(kDataFiles, [&](std::string_view data) { return SameIgnoringAsciiCase(name, data); });
}

Status StartNewSeason(Season& season, const PoolFolder& folder, const std::vector<std::string>& files)
{
    // The files go first: should one of them stay, the member ID counter
    // must still count past the IDs its members hold.
    if (auto status = DeleteDataFiles(folder, files); !status.ok())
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
