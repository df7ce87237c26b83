// Writes the benchmarks' realistic season to a folder, so that exports can be
// timed or compared by hand on it:
//
//   write_season FOLDER MEMBERS straight-up|spreads|confidence [KEY=VALUE]...
//
// where each KEY=VALUE sets one pool option as the settings file names it
// (PoolSort=WinPct, MondayPts=WinningMargin, TBMethod=Wins, ...) or the
// current week (CurrentWeek=12). The folder must exist.
#include "pool_on_disk.h"
#include "realistic_season.h"

#include <charconv>
#include <cstdio>
#include <map>
#include <string>
#include <string_view>

namespace {

using tailgate::PoolKind;
using tailgate::PoolSettings;
using tailgate::Season;

bool ParseInt(std::string_view text, int& value)
{
    // from_chars takes no leading spaces or '+', and the end check rejects trailing text, so "12"
    // parses but "12x" and " 12" do not; a number too large for int sets an error code and fails
    // too.
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc{} && end == text.data() + text.size();
}

bool ParseKind(std::string_view text, PoolKind& kind)
{
    // The accepted words are the benchmarks' own labels from PoolKindName, so "spreads" matches
    // but "Spreads" does not.
    for (const PoolKind candidate : {PoolKind::StraightUp, PoolKind::Spreads, PoolKind::Confidence}) {
        if (text == tailgate::PoolKindName(candidate)) {
            kind = candidate;
            return true;
        }
    }
    return false;
}

bool SetOption(Season& season, std::string_view assignment)
{
    // The split is at the first '=', so the value may itself hold '='; "PoolSort=WinPct" gives key
    // "PoolSort" and value "WinPct".
    const std::size_t equals = assignment.find('=');
    if (equals == std::string_view::npos)
        return false;
    const std::string_view key = assignment.substr(0, equals);
    const std::string value(assignment.substr(equals + 1));
    if (key == "CurrentWeek") {
        int week = 0;
        // Weeks count from 1 up to NumWeeks here, unlike the 0-based week indexes of the pick
        // arrays.
        if (!ParseInt(value, week) || week < 1 || week > tailgate::NumWeeks)
            return false;
        season.CurrentWeek = static_cast<std::int16_t>(week);
        return true;
    }
    const std::map<std::string_view, std::string PoolSettings::*> keys = {
        {"PointSpreads", &PoolSettings::PointSpreads}, {"PSEntrys", &PoolSettings::PSEntrys},
        {"PoolSort", &PoolSettings::PoolSort},         {"MondayPts", &PoolSettings::MondayPts},
        {"MaxCPoints", &PoolSettings::MaxCPoints},     {"TBMethod", &PoolSettings::TBMethod},
        {"SecondaryTB", &PoolSettings::SecondaryTB},   {"GroupBy", &PoolSettings::GroupBy},
    };
    const auto found = keys.find(key);
    if (found == keys.end())
        return false;
    // The value is stored as typed, through a pointer to the chosen string member of PoolSettings.
    season.Options.*(found->second) = value;
    return true;
}

}  // namespace

int main(int argc, char** argv)
{
    int members = 0;
    PoolKind kind{};
    // The 32000 cap keeps every member ID (m + 1) and BoxPlayers within the int16 fields
    // RealisticSeason casts them to.
    if (argc < 4 || !ParseInt(argv[2], members) || members < 1 || members > 32000 || !ParseKind(argv[3], kind)) {
        std::fprintf(stderr, "usage: write_season FOLDER MEMBERS straight-up|spreads|confidence [KEY=VALUE]...\n");
        return 2;
    }
    Season season = tailgate::RealisticSeason(members, kind);
    // Options are applied after the season is made, so they override the pool kind's PointSpreads
    // and PoolSort and the default current week of 20.
    for (int i = 4; i < argc; ++i) {
        if (!SetOption(season, argv[i])) {
            std::fprintf(stderr, "write_season: not an option: %s\n", argv[i]);
            return 2;
        }
    }
    // Exit status 2 marks a bad command line and 1 a failed write.
    if (!tailgate::WriteSeasonFolder(season, argv[1])) {
        std::fprintf(stderr, "write_season: the pool was not written to %s\n", argv[1]);
        return 1;
    }
    return 0;
}
