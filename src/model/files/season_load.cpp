/*
 * Moves a season between a pool folder's files and memory: the roster and schedule through their
 * loaders and savers, and the settings through a ProfileDocument whose sections and keys are
 * spelled here. Loading runs both data files and then the settings even when an earlier step
 * fails, joining the failure messages. It marks each unreadable data file in season.Unread so the
 * save functions refuse to replace it. Damaged files can be reported and copied aside under a time
 * stamp, and the newest earlier copy is reused when its bytes match.
 */
#include "model/files/season_load.h"

#include "model/files/data_files.h"
#include "model/files/pool_folder.h"
#include "model/files/profile_file.h"
#include "model/season/pool_options.h"
#include "model/season/pool_rules.h"
#include "model/season/settings_keys.h"
#include "model/season/team_table.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <ctime>
#include <fstream>
#include <limits>
#include <optional>

namespace tailgate {

std::int16_t NumberInText(std::string_view text)
{
    std::size_t pos = text.find_first_not_of(" \t");
    if (pos == std::string_view::npos)
        return 0;
    bool negative = false;
    // A sign counts only right after the blanks: "+" or "-" alone gives 0, and text such as "x5"
    // stops at once and gives 0.
    if (text[pos] == '-' || text[pos] == '+')
        negative = text[pos++] == '-';
    long value = 0;
    // Digits accumulate with a cap of 1 << 20, so a long run of digits cannot overflow long. The
    // clamp below then fits the result into int16_t, so "99999" gives 32767 and "-99999" gives
    // -32768.
    for (; pos < text.size() && text[pos] >= '0' && text[pos] <= '9'; ++pos)
        value = std::min<long>(value * 10 + (text[pos] - '0'), 1L << 20);
    if (negative)
        value = -value;
    return static_cast<std::int16_t>(
        std::clamp<long>(value, std::numeric_limits<std::int16_t>::min(), std::numeric_limits<std::int16_t>::max()));
}

void ReadSettings(Season& season, const ProfileDocument& settings)
{
    const PoolSettings defaults;
    PoolSettings& options = season.Options;
    const auto readOption = [&](std::string_view key, const std::string& fallback, std::size_t maxChars) {
        return settings.read(keys::Options, key, fallback, maxChars);
    };
    options.PointSpreads = readOption(keys::PointSpreads, defaults.PointSpreads, 4);
    options.PoolSort = readOption(keys::PoolSort, defaults.PoolSort, 10);
    options.MondayPts = readOption(keys::MondayPts, defaults.MondayPts, 16);
    options.MaxCPoints = readOption(keys::MaxCPoints, defaults.MaxCPoints, 13);
    options.TBMethod = readOption(keys::TBMethod, defaults.TBMethod, 18);
    options.SecondaryTB = readOption(keys::SecondaryTB, defaults.SecondaryTB, 10);
    options.PSEntrys = readOption(keys::PSEntrys, defaults.PSEntrys, 14);

    // Every window indexes its week arrays with the current week.
    const std::int16_t week = NumberInText(settings.read(keys::Tailgate, keys::CurrentWeek, "1", 3));
    // A stored 0, a negative number or text without digits opens on week 1; anything above
    // NumWeeks opens on NumWeeks.
    season.CurrentWeek = std::clamp<std::int16_t>(week, 1, NumWeeks);

    // The text is cut to 8 characters before it is parsed, and NumberInText then clamps it to
    // int16_t.
    season.BoxPlayers = NumberInText(settings.read(keys::SportsBox, keys::BoxPlayers, "0", 8));
    options.BackgroundStyle = settings.read(keys::Background, keys::Graphic, defaults.BackgroundStyle, 8);
    options.PicksheetComment
        = settings.read(keys::Picksheets, keys::Comment, defaults.PicksheetComment, keys::CommentLength);
    options.GroupBy = settings.read(keys::Picksheets, keys::GroupBy, defaults.GroupBy, 13);
}

void WritePoolOptions(const PoolSettings& options, ProfileDocument& settings)
{
    for (const auto& [key, value] : OptionsToWrite(options))
        settings.write(keys::Options, key, value);
}

void WriteCurrentWeek(int week, ProfileDocument& settings)
{
    settings.write(keys::Tailgate, keys::CurrentWeek, std::to_string(week));
}

void WriteBackgroundStyle(std::string_view style, ProfileDocument& settings)
{
    settings.write(keys::Background, keys::Graphic, style);
}

void WritePicksheetChoice(const PoolSettings& options, ProfileDocument& settings)
{
    settings.write(keys::Picksheets, keys::Comment, options.PicksheetComment);
    settings.write(keys::Picksheets, keys::GroupBy, options.GroupBy);
}

void WriteTeamTables(const std::array<std::string, NumTeams>& names, const std::array<std::string, NumTeams>& abbrs,
                     const Season& season, ProfileDocument& settings)
{
    // Only slots whose text differs from the season's are written, keyed by the slot number as
    // LoadTeamNames reads them. Unchanged slots keep their defaults or earlier overrides, and slot
    // 0 is not written here.
    for (std::size_t team = 1; team < NumTeams; ++team) {
        if (names[team] != season.TeamNames[team])
            settings.write(keys::SchoolName, std::to_string(team), names[team]);
    }
    for (std::size_t team = 1; team < NumTeams; ++team) {
        if (abbrs[team] != season.TeamAbbrs[team])
            settings.write(keys::SchoolAbbr, std::to_string(team), abbrs[team]);
    }
}

void ResetTeamTables(ProfileDocument& settings)
{
    // With both sections gone, every later load falls back on BuiltInTeams.
    settings.deleteSection(keys::SchoolName);
    settings.deleteSection(keys::SchoolAbbr);
}

Status LoadSeasonFiles(Season& season, const PoolFolder& folder, std::vector<DamagedFile>* damaged, LoadMode mode)
{
    DamageList poolDamage;
    DamageList gameDamage;
    // Both loads run before either result is checked, so one failing file does not keep the other
    // from loading.
    const Status pool = LoadPool(season.Players, folder.poolFile(), &poolDamage, mode);
    const Status games = LoadGames(season.Games, folder.gameFile(), &gameDamage, mode);
    season.Unread = {!games.ok(), !pool.ok()};
    season.IniFile = folder.settingsFile().string();
    if (damaged != nullptr) {
        // The schedule's problems are listed before the roster's.
        if (!gameDamage.empty())
            damaged->push_back({folder.gameFile(), std::move(gameDamage)});
        if (!poolDamage.empty())
            damaged->push_back({folder.poolFile(), std::move(poolDamage)});
    }
    // When both failed, the roster's message comes first, then the schedule's; otherwise the
    // failed one's status is returned, or games' Ok when both loaded.
    if (!pool.ok() && !games.ok())
        return Status::Failure(pool.message() + "\n" + games.message());
    return pool.ok() ? games : pool;
}

namespace {

// The latest "<name>.damaged-<stamp>" copy beside `file`; stamps sort as
// they read (date, then time).
std::optional<std::filesystem::path> NewestDamagedCopy(const std::filesystem::path& file)
{
    // Matches only copies of this exact file name. The fixed-width stamp makes a larger name a
    // later copy.
    const std::string prefix = file.filename().string() + ".damaged-";
    std::optional<std::filesystem::path> newest;
    std::error_code error;
    for (std::filesystem::directory_iterator it(file.parent_path(), error), end; !error && it != end;
         it.increment(error)) {
        const std::string name = it->path().filename().string();
        // is_regular_file reuses error, so a failed check also ends the scan.
        if (name.starts_with(prefix) && it->is_regular_file(error) && (!newest || name > newest->filename().string()))
            newest = it->path();
    }
    return newest;
}

bool SameBytes(const std::filesystem::path& first, const std::filesystem::path& second)
{
    std::error_code error;
    const auto size = std::filesystem::file_size(first, error);
    // Different sizes, or a failed size query on either file, mean the files differ, without
    // reading either one.
    if (error || size != std::filesystem::file_size(second, error) || error)
        return false;
    std::ifstream a(first, std::ios::binary);
    std::ifstream b(second, std::ios::binary);
    std::array<char, 65536> left{};
    std::array<char, 65536> right{};
    // Compares the files in 64 KiB blocks, each of which must have the same length and bytes; only
    // both streams reaching their end together counts as equal.
    while (a && b) {
        a.read(left.data(), left.size());
        b.read(right.data(), right.size());
        if (a.gcount() != b.gcount() || !std::equal(left.begin(), left.begin() + a.gcount(), right.begin()))
            return false;
    }
    return a.eof() && b.eof();
}

}  // namespace

std::string DamageReport(const std::vector<DamagedFile>& damaged)
{
    if (damaged.empty())
        return {};
    std::string report = "Some of the pool's files are damaged. What could be read was loaded:\n";
    for (const DamagedFile& file : damaged) {
        for (const std::string& problem : file.problems)
            report += "\n" + problem;
    }
    return report;
}

std::string DamageStamp(std::time_t when)
{
    std::tm local{};
    ::localtime_r(&when, &local);
    char stamp[32];
    // The fixed-width %Y%m%d-%H%M%S pattern makes stamps sort in time order, which
    // NewestDamagedCopy relies on.
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
    return stamp;
}

std::string CopiedAsideText(const std::vector<std::string>& copies)
{
    std::string names;
    for (const std::string& copy : copies)
        names += (names.empty() ? "\"" : " and \"") + copy + '"';
    return "The damaged files were copied, as they were, to " + names + " in the pool folder.";
}

Status SetAsideDamagedFiles(const std::vector<DamagedFile>& damaged, const std::string& stamp,
                            std::vector<std::string>& copies)
{
    for (const DamagedFile& file : damaged) {
        // The same damage found at every start is kept once.
        if (const auto earlier = NewestDamagedCopy(file.file); earlier && SameBytes(file.file, *earlier)) {
            copies.push_back(earlier->filename().string());
            continue;
        }
        // += appends to the whole path, so "<name>" becomes "<name>.damaged-<stamp>" in the same
        // folder.
        auto copy = file.file;
        copy += ".damaged-" + stamp;
        // The first failed copy ends the loop; names already pushed stay in copies.
        if (auto status = CopyFileTo(file.file, copy); !status.ok())
            return status;
        copies.push_back(copy.filename().string());
    }
    return Status::Ok();
}

Status SaveBoxPlayerCounter(std::int16_t boxPlayers, const PoolFolder& folder)
{
    // A fresh SettingsFile reloads the file before writing, so other keys written meanwhile
    // survive.
    return SettingsFile(folder.settingsFile()).write(keys::SportsBox, keys::BoxPlayers, std::to_string(boxPlayers));
}

Status SaveSeasonGames(const Season& season, const PoolFolder& folder)
{
    if (season.Unread.games)
        return RefuseToReplaceUnread(folder.gameFile(), OpenedWith::Program);
    if (!RulesOf(season.Options).spreads())
        return SaveGames(season.Games, folder.gameFile());
    // The spread results the file keeps are those of the games it holds.
    GameTable games = season.Games;
    // The results are computed on the copy, so the season's own table is left as it was.
    ComputeSpreadResults(games, NumWeeks - 1);
    return SaveGames(games, folder.gameFile());
}

Status SaveSeasonPool(const Season& season, const PoolFolder& folder)
{
    if (season.Unread.pool)
        return RefuseToReplaceUnread(folder.poolFile(), OpenedWith::Program);
    return SavePool(season.Players, folder.poolFile());
}

Status RewriteSeasonPool(Season& season, std::vector<PlayerRec> table, const PoolFolder& folder)
{
    if (season.Unread.pool)
        return RefuseToReplaceUnread(folder.poolFile(), OpenedWith::Program);
    // The season takes the table only after the rewrite succeeds; on failure it keeps its previous
    // players.
    if (auto status = RewritePool(table, folder.poolFile(), folder.rosterTempFile()); !status.ok())
        return status;
    season.Players = std::move(table);
    return Status::Ok();
}

Status LoadSeasonSettings(Season& season, const PoolFolder& folder)
{
    ProfileDocument settings;
    // A failed load leaves settings empty, so every read below takes its default; the failure is
    // still returned once the season is filled.
    const Status status = SettingsFile(folder.settingsFile()).load(settings);
    ReadSettings(season, settings);
    LoadTeamNames(season.TeamNames, settings);
    LoadTeamAbbrs(season.TeamAbbrs, settings);
    return status;
}

Status LoadSeason(Season& season, const PoolFolder& folder, LoadMode mode, std::vector<DamagedFile>* damaged)
{
    const Status files = LoadSeasonFiles(season, folder, damaged, mode);
    const Status settings = LoadSeasonSettings(season, folder);
    // The same joining as LoadSeasonFiles, with the files' message first.
    if (!files.ok() && !settings.ok())
        return Status::Failure(files.message() + "\n" + settings.message());
    return files.ok() ? settings : files;
}

void LoadTeamNames(std::array<std::string, NumTeams>& names, const ProfileDocument& settings)
{
    const auto& teams = BuiltInTeams();
    // Every slot, 0 included, is read with the built-in text as its default, keyed by the slot
    // number as text.
    for (std::size_t slot = 0; slot < names.size(); ++slot)
        names[slot] = settings.read(keys::SchoolName, std::to_string(slot), teams[slot].name, TeamNameLength);
}

void LoadTeamAbbrs(std::array<std::string, NumTeams>& abbrs, const ProfileDocument& settings)
{
    const auto& teams = BuiltInTeams();
    for (std::size_t slot = 0; slot < abbrs.size(); ++slot)
        abbrs[slot] = settings.read(keys::SchoolAbbr, std::to_string(slot), teams[slot].abbr, TeamAbbrLength);
}

}  // namespace tailgate
