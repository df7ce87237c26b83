#include "cli/cli_commands.h"

#include "core/season_data.h"
#include "core/season_load.h"

#include <algorithm>
#include <ostream>

namespace tailgate {
namespace {

constexpr const char* kUsage = "usage: tailgate-cli [--data-dir DIR] info";

int Fail(std::ostream& err, std::string message)
{
    // Errors are one line, for scripts to read.
    std::replace(message.begin(), message.end(), '\n', ' ');
    err << "tailgate-cli: " << message << '\n';
    return 1;
}

int WeeksWithPicks(const PlayerRec& player)
{
    int weeks = 0;
    for (int week = 0; week < NumWeeks; ++week)
        weeks += HasPicksInWeek(player, week) ? 1 : 0;
    return weeks;
}

void PrintInfo(const Season& season, const PoolFolder& folder, std::ostream& out)
{
    const PoolSettings& options = season.Options;
    out << "Pool folder: " << folder.path().string() << '\n';
    out << "Current week: " << season.CurrentWeek << '\n';
    out << "PointSpreads=" << options.PointSpreads << '\n';
    out << "PSEntrys=" << options.PSEntrys << '\n';
    out << "PoolSort=" << options.PoolSort << '\n';
    out << "MondayPts=" << options.MondayPts << '\n';
    out << "MaxCPoints=" << options.MaxCPoints << '\n';
    out << "TBMethod=" << options.TBMethod << '\n';
    out << "SecondaryTB=" << options.SecondaryTB << '\n';
    out << "Members: " << season.NumPlayers() << '\n';
    for (const auto& player : season.Players) {
        out << TrimmedName(player) << " (ID " << player.PlayerId << "): picks in " << WeeksWithPicks(player)
            << " weeks\n";
    }
    for (int week = 0; week < NumWeeks; ++week) {
        const WeekCounts counts = CountWeekGames(season, week);
        if (counts.scheduled > 0)
            out << "Week " << week + 1 << ": " << counts.scheduled << " games, " << counts.scored << " scored\n";
    }
}

}  // namespace

int RunCli(std::vector<std::string> args, const FolderEnvironment& environment, std::ostream& out, std::ostream& err)
{
    std::optional<std::string> dataDir;
    if (auto status = TakeDataDirOption(args, dataDir); !status.ok())
        return Fail(err, status.message());
    if (args.size() != 1 || args.front() != "info")
        return Fail(err, args.empty() ? kUsage : "unknown command \"" + args.front() + "\"; " + kUsage);

    std::filesystem::path path;
    if (auto status = ChoosePoolFolder(dataDir, environment, path); !status.ok())
        return Fail(err, status.message());
    if (auto status = PreparePoolFolder(path); !status.ok())
        return Fail(err, status.message());

    const PoolFolder folder(path);
    Season season;
    if (auto status = LoadSeason(season, folder); !status.ok())
        return Fail(err, status.message());
    PrintInfo(season, folder, out);
    return 0;
}

}  // namespace tailgate
