#include "cli/cli_commands.h"

#include "model/files/season_load.h"
#include "model/sportsbox/sports_box.h"
#include "model/sportsbox/sports_box_files.h"
#include "support/CliRun.h"
#include "support/SampleSeason.h"
#include "support/test_files.h"

#include <gtest/gtest.h>

#include <cctype>
#include <csignal>
#include <filesystem>
#include <regex>
#include <sstream>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace tailgate {
namespace {

using test::CliRun;

class CliExport : public ::testing::Test {
protected:
    void SetUp() override { test::WriteSampleSeason(folder, "[Options]\r\nPointSpreads=Yes\r\n"); }

    CliRun Export(std::vector<std::string> args)
    {
        args.insert(args.begin(), "export");
        return test::RunOnFolder(temp.path().string(), std::move(args));
    }

    test::TempFolder temp;
    PoolFolder folder{temp.path()};
};

TEST_F(CliExport, StandingsFollowTheWindowsDefaults)
{
    const std::string games = test::ReadBytes(folder.gameFile());
    const CliRun run = Export({"standings"});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_TRUE(run.out.starts_with("Player Standings:   Week 3\r\nTiebreaker: Total Points\r\n"
                                    "Standings Determined By: Total Wins\r\nPoint Spreads: In Use\r\n\r\n"));
    EXPECT_NE(run.out.find("\r\nAnn "), std::string::npos);
    EXPECT_EQ(run.out.find("\r\nDee "), std::string::npos);  // did not play week 3
    EXPECT_EQ(test::ReadBytes(folder.gameFile()), games);    // grading changes no file
}

TEST_F(CliExport, RangeSortViewAndShowAll)
{
    const CliRun run = Export({"standings", "--start", "2", "--end", "3", "--sort", "Names", "--view", "season",
                               "--show-all", "--out", (temp / "out.txt").string()});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, "");
    const std::string text = test::ReadBytes(temp / "out.txt");
    EXPECT_TRUE(text.starts_with("Season Standings   Week 2 To Week 3\r\n"));
    // By names: roster order, Ann, Bob, Cy, Dee.
    const auto ann = text.find(" Ann ");
    const auto bob = text.find(" Bob ");
    const auto cy = text.find(" Cy ");
    const auto dee = text.find(" Dee ");
    EXPECT_LT(ann, bob);
    EXPECT_LT(bob, cy);
    EXPECT_LT(cy, dee);
}

// The words of a line, split at runs of blanks.
std::vector<std::string> Words(const std::string& line, char separator = ' ')
{
    std::vector<std::string> words;
    std::istringstream in(line);
    for (std::string word; std::getline(in, word, separator);) {
        if (!word.empty() || separator != ' ')
            words.push_back(word);
    }
    return words;
}

// CSV and JSON carry the numbers the text shows, row for row, in both views.
TEST_F(CliExport, StandingsAsCsvAndJsonHoldTheTextsNumbers)
{
    for (const char* view : {"week", "season"}) {
        const CliRun text = Export({"standings", "--view", view, "--show-all"});
        const CliRun csv = Export({"standings", "--view", view, "--show-all", "--format", "csv"});
        const CliRun json = Export({"standings", "--view", view, "--show-all", "--format", "json"});
        ASSERT_EQ(csv.status, 0) << csv.err;
        ASSERT_EQ(json.status, 0) << json.err;
        std::vector<std::string> textRows = Words(text.out, '\n');
        textRows.erase(textRows.begin(), textRows.begin() + 7);  // headings, header, blank lines
        const std::vector<std::string> csvRows = Words(csv.out, '\n');
        ASSERT_EQ(csvRows.size(), textRows.size() + 1) << csv.out;
        EXPECT_EQ(Words(csvRows[0], ',').size(), Words(csvRows[1], ',').size());
        for (std::size_t r = 0; r < textRows.size(); ++r) {
            std::vector<std::string> shown = Words(textRows[r].substr(0, textRows[r].size() - 1));
            std::vector<std::string> fields = Words(csvRows[r + 1].substr(0, csvRows[r + 1].size() - 1), ',');
            ASSERT_EQ(shown.size(), fields.size()) << textRows[r] << " / " << csvRows[r + 1];
            for (std::size_t c = 0; c < shown.size(); ++c) {
                if (std::isdigit(static_cast<unsigned char>(shown[c][0])))
                    EXPECT_DOUBLE_EQ(std::stod(fields[c]), std::stod(shown[c])) << csvRows[r + 1];
                else
                    EXPECT_EQ(fields[c], shown[c]);
            }
        }
        EXPECT_TRUE(json.out.starts_with("{\"title\":\"")) << json.out;
        EXPECT_NE(json.out.find("{\"key\":\"pct\",\"title\":\"Pct.\",\"kind\":\"percentage\"}"), std::string::npos);
        EXPECT_NE(json.out.find("\"member\":\"Ann\""), std::string::npos);
    }
    const CliRun help = test::RunTool({"help", "export", "standings"});
    EXPECT_NE(help.out.find("--format text|csv|json"), std::string::npos) << help.out;
}

TEST_F(CliExport, InfoAsJson)
{
    const CliRun run = test::RunOnFolder(temp.path().string(), {"info", "--format", "json"});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_NE(run.out.find("\"current_week\":3,"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("{\"id\":1,\"name\":\"Ann\",\"weeks_with_picks\":3}"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("{\"week\":3,\"games\":3,\"scored\":3}"), std::string::npos) << run.out;
    EXPECT_EQ(test::RunOnFolder(temp.path().string(), {"info", "--format", "csv"}).status, 2);
}

TEST_F(CliExport, PoolStatsOfAWeek)
{
    const CliRun run = Export({"poolstats", "--week", "2"});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_TRUE(run.out.starts_with("\r\n" + std::string(20, ' ') + "Pool Statistics for Week 2\r\n"));
    EXPECT_NE(run.out.find("\r\n 2)"), std::string::npos);
    EXPECT_EQ(run.out.find("\r\n 3)"), std::string::npos);
}

TEST_F(CliExport, PlayerStatsOfOneMember)
{
    const CliRun run = Export({"playerstats", "--member", "2", "--week", "2"});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_TRUE(
        run.out.starts_with("\r\n" + std::string(20, ' ') + "Season Statistics for Bob\r\n\r\nWeek  W  L  T   Pct."));
    EXPECT_NE(run.out.find("\r\n 2)"), std::string::npos);
    EXPECT_EQ(run.out.find("\r\n 3)"), std::string::npos);
    const CliRun confidence = Export({"playerstats", "--member", "2", "--sort", "Confidence"});
    ASSERT_EQ(confidence.status, 0) << confidence.err;
    EXPECT_NE(confidence.out.find("TPts.  WRank  SRank\r\n"), std::string::npos);
    EXPECT_NE(confidence.out.find("\r\n 3)"), std::string::npos);  // the current week by default
    EXPECT_NE(confidence.out.find("\r\nAvg Confidence Points: "), std::string::npos);
}

TEST_F(CliExport, MemberWindowsNeedMembers)
{
    ASSERT_TRUE(WriteFileAtomically(folder.poolFile(), "").ok());
    for (const char* window : {"poolroom", "playerstats"}) {
        const CliRun run = Export({window, "--member", "1"});
        EXPECT_EQ(run.status, 1) << window;
        EXPECT_NE(run.err.find("You need to have at least one player in pool"), std::string::npos) << run.err;
    }
    const CliRun marquee = Export({"marquee"});
    EXPECT_EQ(marquee.status, 0);
    EXPECT_EQ(marquee.out, "");
}

TEST_F(CliExport, BadOptionsAreOneLineErrors)
{
    // A wrong command line is status 2, a failure of the work status 1.
    const std::vector<std::pair<std::vector<std::string>, int>> cases = {
        {{"standings", "--start", "0"}, 2},
        {{"standings", "--end", "25"}, 2},
        {{"standings", "--end", "3x"}, 2},
        {{"standings", "--view", "year"}, 2},
        {{"standings", "--sort", "Pts"}, 2},
        {{"standings", "--colour", "red"}, 2},
        {{"poolstats", "--week"}, 2},
        {{"poolstats", "--show-all"}, 2},
        {{"scores"}, 2},
        {{"playerstats"}, 2},
        {{"playerstats", "--member", "99"}, 1},
        {{"playerstats", "--member", "two"}, 2},
        {{"playerstats", "--member", "2", "--sort", "Names"}, 2},
        {{"standings", "--out", (temp / "missing" / "x.txt").string()}, 1},
    };
    for (const auto& [args, status] : cases) {
        const CliRun run = Export(args);
        EXPECT_EQ(run.status, status) << args.back();
        ASSERT_FALSE(run.err.empty()) << args.back();
        EXPECT_EQ(run.err.find('\n'), run.err.size() - 1) << run.err;
    }
}

TEST_F(CliExport, SportsBoxIsTheGridAsTextAndChangesNothing)
{
    BoxGrid grid{};
    grid[1].boxes[7] = {"Moe", 1};
    grid[1].top = "9876543210";
    test::WriteBytes(temp / "SportBox.Dat", EncodeBoxGrid(grid));
    test::WriteBytes(folder.settingsFile(), "[Digits]\r\nTop2=9876543210\r\n");
    const auto before = std::distance(std::filesystem::directory_iterator(temp.path()), {});
    const CliRun run = Export({"sportsbox", "--week", "2"});
    ASSERT_EQ(run.status, 0) << run.err;
    Season season;
    ASSERT_TRUE(LoadSeason(season, folder).ok());
    EXPECT_EQ(run.out, SportsBoxText(grid[1], 2, season));
    EXPECT_NE(run.out.find("TOP DIGITS: 9876543210\r\n"), std::string::npos);
    EXPECT_NE(run.out.find(" 5:                      6:                      7: Moe"), std::string::npos);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(temp.path()), {}), before);

    std::filesystem::remove(temp / "SportBox.Dat");
    const CliRun empty = Export({"sportsbox"});
    EXPECT_EQ(empty.status, 0);
    EXPECT_FALSE(std::filesystem::exists(temp / "SportBox.Dat"));
    EXPECT_EQ(Export({"sportsbox", "--week", "25"}).status, 2);
}

// --out replaces the file whole: a disk that fills in the middle leaves the
// old file as it was, and no part of the new one.
TEST_F(CliExport, AnExportThatRunsOutOfRoomLeavesTheOldFile)
{
    const auto out = temp / "standings.txt";
    test::WriteBytes(out, "last week's standings\r\n");
    const pid_t child = ::fork();
    ASSERT_NE(child, -1);
    if (child == 0) {
        // The file size limit stands in for a full disk: writes past 64 bytes fail.
        std::signal(SIGXFSZ, SIG_IGN);
        const rlimit limit{64, 64};
        ::setrlimit(RLIMIT_FSIZE, &limit);
        ::_exit(Export({"standings", "--out", out.string()}).status);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 1);
    EXPECT_EQ(test::ReadBytes(out), "last week's standings\r\n");
    for (const auto& entry : std::filesystem::directory_iterator(temp.path()))
        EXPECT_FALSE(entry.path().filename().string().starts_with("standings.txt.")) << entry.path();

    const CliRun run = Export({"standings", "--out", out.string()});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_TRUE(test::ReadBytes(out).starts_with("Player Standings:"));
}

// Names and digits from the files cannot forge a line or steer a terminal.
TEST_F(CliExport, SportsBoxShowsControlCharactersEscaped)
{
    BoxGrid grid{};
    grid[1].boxes[7] = {"\x1b[2JMoe\r\nX", 1};
    test::WriteBytes(temp / "SportBox.Dat", EncodeBoxGrid(grid));
    const CliRun run = Export({"sportsbox", "--week", "2"});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_NE(run.out.find(" 7: \\x1b[2JMoe\\x0d\\x0aX  8:"), std::string::npos) << run.out;
    EXPECT_EQ(run.out.find('\x1b'), std::string::npos);
    std::size_t lineEnds = 0;
    for (std::size_t at = run.out.find('\n'); at != std::string::npos; at = run.out.find('\n', at + 1)) {
        EXPECT_EQ(run.out[at - 1], '\r');
        ++lineEnds;
    }
    EXPECT_EQ(lineEnds, 28u);  // the heading lines and twenty rows of five boxes
}

// The numbers of every "key":number of a JSON text, in order.
std::vector<std::string> JsonNumbers(const std::string& json, const std::string& key)
{
    std::vector<std::string> numbers;
    const std::regex pattern("\"" + key + "\":(-?[0-9.]+)");
    for (auto it = std::sregex_iterator(json.begin(), json.end(), pattern); it != std::sregex_iterator(); ++it)
        numbers.push_back((*it)[1]);
    return numbers;
}

// The records of a CSV text without quoted fields, CR LF ended.
std::vector<std::vector<std::string>> CsvRecords(const std::string& csv)
{
    std::vector<std::vector<std::string>> records;
    std::istringstream lines(csv);
    for (std::string line; std::getline(lines, line);) {
        EXPECT_TRUE(line.ends_with('\r')) << line;
        line.pop_back();
        std::vector<std::string> fields(1);
        for (const char c : line) {
            if (c == ',')
                fields.emplace_back();
            else
                fields.back() += c;
        }
        records.push_back(fields);
    }
    return records;
}

// The results as CSV and as JSON carry the scores the text shows, game by
// game, the game of the week in a table of its own.
TEST_F(CliExport, ResultsAsCsvAndJsonHoldTheTextsScores)
{
    const CliRun text = Export({"results", "--week", "2"});
    const CliRun csv = Export({"results", "--week", "2", "--format", "csv"});
    const CliRun json = Export({"results", "--week", "2", "--format", "json"});
    ASSERT_EQ(text.status + csv.status + json.status, 0) << text.err << csv.err << json.err;
    std::vector<std::string> shown;  // each game's two scores as the text shows them
    std::istringstream lines(text.out);
    for (std::string line; std::getline(lines, line);) {
        std::smatch score;
        if (std::regex_search(line, score, std::regex(" ([0-9]+) +([0-9]+)  [^ ]")))
            shown.insert(shown.end(), {score[1], score[2]});
    }
    ASSERT_EQ(shown.size(), 6U) << text.out;

    const auto records = CsvRecords(csv.out);
    std::vector<std::string> fromCsv;
    for (const auto& record : records) {
        if (record.size() == 4 && record[1] != "first_score")
            fromCsv.insert(fromCsv.end(), {record[1], record[2]});
    }
    EXPECT_EQ(fromCsv, shown) << csv.out;
    EXPECT_EQ(records.front(), (std::vector<std::string>{"first_team", "first_score", "second_score", "second_team"}));

    std::vector<std::string> fromJson;
    const auto first = JsonNumbers(json.out, "first_score");
    const auto second = JsonNumbers(json.out, "second_score");
    ASSERT_EQ(first.size(), second.size());
    for (std::size_t i = 0; i < first.size(); ++i)
        fromJson.insert(fromJson.end(), {first[i], second[i]});
    EXPECT_EQ(fromJson, shown) << json.out;
    EXPECT_NE(json.out.find("{\"key\":\"game_of_week\""), std::string::npos);
}

// Every report takes --format, says so in its help, and writes a table.
TEST_F(CliExport, EveryReportOffersItsTable)
{
    const std::vector<std::vector<std::string>> exports = {
        {"matrix", "--confidence"}, {"results"}, {"allpicks"}, {"sportsbox"}, {"marquee"}, {"picksheet"}, {"pickform"}};
    for (const auto& command : exports) {
        const CliRun help = test::RunTool({"help", "export", command[0]});
        EXPECT_NE(help.out.find("--format text|csv|json"), std::string::npos) << help.out;
        std::vector<std::string> args = command;
        args.insert(args.end(), {"--week", "2", "--format", "json"});
        const CliRun json = Export(args);
        EXPECT_EQ(json.status, 0) << command[0] << ": " << json.err;
        EXPECT_TRUE(json.out.starts_with("{\"title\":")) << json.out;
        args.back() = "csv";
        const CliRun csv = Export(args);
        EXPECT_EQ(csv.status, 0) << command[0] << ": " << csv.err;
        EXPECT_FALSE(CsvRecords(csv.out).empty()) << command[0];
    }
    // The fillable picksheet's table is the week's games.
    const auto games = CsvRecords(Export({"pickform", "--week", "2", "--format", "csv"}).out);
    ASSERT_EQ(games.size(), 4U);
    EXPECT_EQ(games[0], (std::vector<std::string>{"game", "away", "home", "favorite", "spread", "game_of_week"}));
    EXPECT_EQ(games[2][4], "3.5");
}

}  // namespace
}  // namespace tailgate
