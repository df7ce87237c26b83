// The command line as a new user types it: what is wrong with it is one line
// naming the fault, status 2, before any work; the work's own failures stay
// status 1. The completion file offers every command and option there is.
#include "cli/cli_commands.h"
#include "cli/cli_table.h"
#include "model/entry/import_columns.h"

#include "support/CliRun.h"
#include "support/SampleSeason.h"
#include "support/test_files.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <regex>
#include <span>

namespace tailgate {
namespace {

using test::CliRun;

class CliUsage : public ::testing::Test {
protected:
    void SetUp() override { test::WriteSampleSeason(folder); }

    CliRun Run(std::vector<std::string> args) { return test::RunOnFolder(temp.path().string(), std::move(args)); }

    test::TempFolder temp;
    PoolFolder folder{temp.path()};
};

TEST_F(CliUsage, AWrongCommandLineIsOneLineAndStatusTwo)
{
    const std::string games = (temp / "games.csv").string();
    test::WriteBytes(games, "week,away_team,home_team\n2,KC,CHI\n");
    const struct {
        std::vector<std::string> args;
        std::string err;
    } cases[] = {
        // An unknown option, named as typed, on every kind of command.
        {{"info", "--bogus"}, "unknown option \"--bogus\""},
        {{"teams", "-x"}, "unknown option \"-x\""},
        {{"restore", "--bogus"}, "unknown option \"--bogus\""},
        {{"export", "results", "--bogus", "1"}, "unknown option \"--bogus\""},
        {{"import", "games", games, "--bogus"}, "unknown option \"--bogus\""},
        {{"import", "picks", "--bogus", games}, "unknown option \"--bogus\""},
        {{"publish", "--out", (temp / "web").string(), "--bogus"}, "unknown option \"--bogus\""},
        // An option twice, unless it may repeat.
        {{"export", "poolstats", "--week", "1", "--week", "2"}, "the option --week is given more than once"},
        {{"export", "matrix", "--confidence", "--confidence"}, "the option --confidence is given more than once"},
        {{"export", "results", "--out", "a", "--out", "b"}, "the option --out is given more than once"},
        {{"import", "games", games, "--dry-run", "--dry-run"}, "the option --dry-run is given more than once"},
        // A missing value, a value not allowed, an option that must be given.
        {{"export", "allpicks", "--order"}, "the option --order needs a value"},
        {{"export", "allpicks", "--order", "Size"}, "--order must be Names or Standings, not \"Size\""},
        {{"export", "marquee", "--week", "0"}, "--week must be a week from 1 to 24, not \"0\""},
        {{"import", "games", games, "--skip", "2:KC@CHI", "--skip", "x"},
         "--skip needs WEEK:AWAY@HOME, such as 3:ARI@ATL, not \"x\""},
        {{"export", "playerstats", "--week", "2"}, "export playerstats needs --member ID"},
        {{"publish", "--week", "2"}, "publish needs --out DIR, the folder for the pages"},
        {{"publish"}, "publish needs --out DIR, the folder for the pages"},  // once an abort
        {{"publish", "--out", "-"},
         "publish needs --out DIR, the folder for the pages; the pages are many files, so \"-\" (standard output) "
         "cannot take them"},
    };
    const std::string pool = test::ReadBytes(folder.poolFile());
    for (const auto& [args, err] : cases) {
        const CliRun run = Run(args);
        EXPECT_EQ(run.status, 2) << args.back();
        EXPECT_EQ(run.err, "tailgate-cli: " + err + "\n") << args.back();
        EXPECT_EQ(run.out, "") << args.back();
    }
    EXPECT_EQ(test::ReadBytes(folder.poolFile()), pool);
    EXPECT_FALSE(std::filesystem::exists(temp / "web"));

    // Options that may repeat do; a failure of the work itself stays 1.
    const CliRun twice = Run({"import", "games", games, "--skip", "2:KC@CHI", "--skip", "2:KC@CHI", "--dry-run"});
    EXPECT_NE(twice.status, 2) << twice.err;
    EXPECT_EQ(twice.err.find("more than once"), std::string::npos) << twice.err;
    EXPECT_EQ(Run({"export", "playerstats", "--member", "99"}).status, 1);
}

TEST_F(CliUsage, OutDashIsStandardOutput)
{
    const std::filesystem::path before = std::filesystem::current_path();
    std::filesystem::current_path(temp.path());
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"export", "results", "--week", "2"}, {"export", "standings", "--show-all"}}) {
        const CliRun plain = Run(args);
        std::vector<std::string> dashed = args;
        dashed.insert(dashed.end(), {"--out", "-"});
        const CliRun run = Run(dashed);
        EXPECT_EQ(run.status, 0) << run.err;
        EXPECT_EQ(run.out, plain.out);
        EXPECT_FALSE(plain.out.empty());
    }
    EXPECT_FALSE(std::filesystem::exists(temp / "-"));
    std::filesystem::current_path(before);
}

// The file the package installs, as the build made it.
TEST(CliCompletion, TheFileNamesEveryCommandAndOption)
{
    const std::string script = test::ReadBytes(TAILGATE_CLI_COMPLETION);
    EXPECT_EQ(script, cli::BashCompletion());
    for (const cli::CommandSpec& command : cli::CommandTable()) {
        std::string word;
        for (std::istringstream words(command.name); words >> word;)
            EXPECT_NE(script.find(word), std::string::npos) << word;
        if (command.handler) {
            EXPECT_NE(script.find("\"" + command.name + "\")"), std::string::npos) << command.name;
        }
        for (const cli::OptionSpec& option : command.options) {
            EXPECT_NE(script.find(" " + option.name), std::string::npos) << command.name << " " << option.name;
            for (const std::string& value : option.allowed)
                EXPECT_NE(script.find(value), std::string::npos) << option.name << " " << value;
        }
    }
}

// The imports' help lists every heading each import reads, as the table of
// columns gives them.
TEST(CliHelp, TheImportsListEveryHeadingTheyRead)
{
    const struct {
        std::string command;
        std::vector<std::string_view> headings;
    } imports[] = {
        {"import games", {}},
        {"import picks", {kConfidenceWords.begin(), kConfidenceWords.end()}},
    };
    for (auto [command, headings] : imports) {
        for (const ImportColumn& column : command == "import games" ? std::span<const ImportColumn>(kGameColumns)
                                                                    : std::span<const ImportColumn>(kPicksColumns))
            std::copy_if(column.headings.begin(), column.headings.end(), std::back_inserter(headings),
                         [](std::string_view heading) { return !heading.empty(); });
        // The help is wrapped: a two-word heading may span a line break.
        std::string help = cli::CommandUsage(command).value_or("");
        std::replace(help.begin(), help.end(), '\n', ' ');
        help.erase(std::unique(help.begin(), help.end(), [](char a, char b) { return a == ' ' && b == ' '; }),
                   help.end());
        for (const std::string_view heading : headings)
            EXPECT_TRUE(std::regex_search(help, std::regex("[ (]" + std::string(heading) + "[,;). ]")))
                << command << ": " << heading;
    }
}

}  // namespace
}  // namespace tailgate
