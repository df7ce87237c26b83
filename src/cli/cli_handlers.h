#pragma once

// The work of each of the companion's commands, by job: exports, imports,
// season maintenance and publishing. The table in cli_table.cpp names them.

#include "cli/cli_table.h"

#include <map>
#include <string>

namespace tailgate::cli {

// Exports (cli_exports.cpp).
Status ExportStandings(const CommandRun& run);
Status ExportPoolStats(const CommandRun& run);
Status ExportResults(const CommandRun& run);
Status ExportMatrix(const CommandRun& run);
Status ExportAllPicks(const CommandRun& run);
Status ExportPicksheet(const CommandRun& run);
Status ExportMarquee(const CommandRun& run);
Status ExportPickForm(const CommandRun& run);
Status ExportPoolRoom(const CommandRun& run);
Status ExportPlayerStats(const CommandRun& run);
Status ExportSportsBox(const CommandRun& run);

// Imports (cli_imports.cpp).
Status ImportGames(const CommandRun& run);
Status ImportPicks(const CommandRun& run);

// Season maintenance and publishing (cli_season.cpp).
Status PrintInfo(const CommandRun& run);
Status ReportWhole(const CommandRun& run);
Status PrintTeams(const CommandRun& run);
Status BackUp(const CommandRun& run);
Status Restore(const CommandRun& run);
Status Publish(const CommandRun& run);

// Members online (cli_online.cpp).
Status PrintLinks(const CommandRun& run);
Status Serve(const CommandRun& run);
Status PrintMissing(const CommandRun& run);

// The checks of values the table runs while parsing.
std::string CheckWeek(const std::string& option, const std::string& text);
std::string CheckWeekRange(const std::string& text);
std::string CheckMap(const std::string& text);
std::string CheckGamesPerWeek(const std::string& text);
std::string CheckGameKey(const std::string& option, const std::string& text);
std::string CheckMember(const std::string& text);
std::string CheckPicksWeek(const std::string& text);
std::string CheckColumn(const std::string& text);
std::string CheckLinkBase(const std::string& text);

// The values of single options by name without dashes ("week"), for the
// exports, and whether --show-all was given.
struct ExportOptions {
    std::map<std::string, std::string> values;
    bool showAll = false;
};
ExportOptions ExportValues(const ParsedOptions& options);

// A week number 1..24 from an option, or the fallback when it is not given.
Status WeekOption(const ExportOptions& options, const std::string& name, int fallback, int& week);

// An error as the companion prints it: one line, escaped.
std::string ErrorLine(std::string message);

}  // namespace tailgate::cli
