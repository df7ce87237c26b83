/*
 * Runs the command-line tool's export and info commands on a sample pool written before each test.
 * It checks that text, CSV and JSON outputs agree, that bad command lines and failed work exit
 * with their statuses, and that exports leave the pool folder's files untouched. Small CSV and
 * JSON readers defined here parse the machine formats so their numbers can be set against those
 * the text report shows. Exports that write files go to a second temporary folder, and one test
 * forks a child under a file size limit to make a write run out of room.
 */
#include "cli/cli_commands.h"
#include "cli/cli_table.h"

#include "model/files/season_load.h"
#include "model/sportsbox/sports_box.h"
#include "model/sportsbox/sports_box_files.h"
#include "support/CliRun.h"
#include "support/SampleSeason.h"
#include "support/test_files.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <csignal>
#include <filesystem>
#include <map>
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
    // Each test starts from the sample season with point spreads switched on; the settings text is
    // written with CR LF line ends.
    void SetUp() override { test::WriteSampleSeason(folder, "[Options]\r\nPointSpreads=Yes\r\n"); }

    // Puts "export" in front of the arguments and runs the tool on the pool folder, so
    // {"standings"} runs "export standings" there.
    CliRun Export(std::vector<std::string> args)
    {
        args.insert(args.begin(), "export");
        return test::RunOnFolder(temp.path().string(), std::move(args));
    }

    // Declared before folder on purpose: members are built in declaration order, and folder is
    // built from temp.path().
    test::TempFolder temp;
    PoolFolder folder{temp.path()};
    test::TempFolder elsewhere;  // where exports go: never the pool folder
};

TEST_F(CliExport, StandingsFollowTheWindowsDefaults)
{
    // The game file's bytes are read before the export so the last check can show grading left it
    // byte for byte.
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
    // With --out the report goes to the file, which is why the checks below expect nothing on
    // standard output.
    const CliRun run = Export({"standings", "--start", "2", "--end", "3", "--sort", "Names", "--view", "season",
                               "--show-all", "--out", (elsewhere / "out.txt").string()});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, "");
    const std::string text = test::ReadBytes(elsewhere / "out.txt");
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
        // After the seven heading lines, text row r lines up with CSV record r + 1, the CSV having
        // one header record.
        textRows.erase(textRows.begin(), textRows.begin() + 7);  // headings, header, blank lines
        const std::vector<std::string> csvRows = Words(csv.out, '\n');
        // The CSV holds a header record and one record for each text row.
        ASSERT_EQ(csvRows.size(), textRows.size() + 1) << csv.out;
        // Each line split at '\n' still ends in the '\r' of its CR LF, so the last character is
        // cut before splitting into fields.
        const std::vector<std::string> keys = Words(csvRows[0].substr(0, csvRows[0].size() - 1), ',');
        // An absent "member_id" gives keys.size() here, which the next assertion rejects.
        const auto idColumn = std::find(keys.begin(), keys.end(), "member_id") - keys.begin();
        ASSERT_LT(static_cast<std::size_t>(idColumn), keys.size()) << "a script gets each member's ID";
        for (std::size_t r = 0; r < textRows.size(); ++r) {
            std::vector<std::string> shown = Words(textRows[r].substr(0, textRows[r].size() - 1));
            std::vector<std::string> fields = Words(csvRows[r + 1].substr(0, csvRows[r + 1].size() - 1), ',');
            ASSERT_EQ(fields.size(), keys.size());
            // The sample's members are Ann, Bob, Cy and Dee with IDs 1 to 4.
            const std::map<std::string, std::string> ids = {{"Ann", "1"}, {"Bob", "2"}, {"Cy", "3"}, {"Dee", "4"}};
            // The member's name sits in the column just before the ID, so "Ann,1" passes and
            // "Ann,2" fails.
            EXPECT_EQ(fields[static_cast<std::size_t>(idColumn)],
                      ids.at(fields[static_cast<std::size_t>(idColumn) - 1]));
            // With the ID dropped, the CSV fields stand in the text's column order, since the text
            // shows no IDs.
            fields.erase(fields.begin() + idColumn);
            ASSERT_EQ(shown.size(), fields.size()) << textRows[r] << " / " << csvRows[r + 1];
            for (std::size_t c = 0; c < shown.size(); ++c) {
                // A cell the text starts with a digit is compared as a number, so the same value
                // written with a different number of decimals still matches; other cells must be
                // equal as strings.
                if (std::isdigit(static_cast<unsigned char>(shown[c][0])))
                    EXPECT_DOUBLE_EQ(std::stod(fields[c]), std::stod(shown[c])) << csvRows[r + 1];
                else
                    EXPECT_EQ(fields[c], shown[c]);
            }
        }
        // The JSON is only spot-checked: its opening title member, the percentage column's
        // description and a row for Ann.
        EXPECT_TRUE(json.out.starts_with("{\"title\":\"")) << json.out;
        EXPECT_NE(json.out.find("{\"key\":\"pct\",\"title\":\"Pct.\",\"kind\":\"percentage\"}"), std::string::npos);
        EXPECT_NE(json.out.find("\"member\":\"Ann\""), std::string::npos);
    }
    const CliRun help = test::RunTool({"help", "export", "standings"});
    EXPECT_NE(help.out.find("--format text|csv|json"), std::string::npos) << help.out;
}

TEST_F(CliExport, InfoAsJson)
{
    // "info" gives JSON, and asking it for CSV is a command line error, status 2.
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
    // The heading is indented by twenty blanks; a row for week 2 is present and none for the
    // current week 3.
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
    // Sorting by confidence adds the confidence columns and the average line, and without --week
    // the current week 3 is shown.
    const CliRun confidence = Export({"playerstats", "--member", "2", "--sort", "Confidence"});
    ASSERT_EQ(confidence.status, 0) << confidence.err;
    EXPECT_NE(confidence.out.find("TPts.  WRank  SRank\r\n"), std::string::npos);
    EXPECT_NE(confidence.out.find("\r\n 3)"), std::string::npos);  // the current week by default
    EXPECT_NE(confidence.out.find("\r\nAvg Confidence Points: "), std::string::npos);
}

// CSV records: fields split at commas outside quotes, "" inside quotes one
// quote; a table ends at an empty record.
std::vector<std::vector<std::vector<std::string>>> CsvTables(const std::string& csv)
{
    std::vector<std::vector<std::vector<std::string>>> tables(1);
    std::vector<std::string> record(1);
    bool quoted = false;
    for (std::size_t i = 0; i < csv.size(); ++i) {
        const char c = csv[i];
        // A doubled quote inside quotes must be caught before the toggle below, or it would close
        // and reopen the field and lose the quote.
        if (quoted && c == '"' && i + 1 < csv.size() && csv[i + 1] == '"') {
            record.back() += '"';
            ++i;
        } else if (c == '"') {
            quoted = !quoted;
        } else if (!quoted && c == ',') {
            record.emplace_back();
        } else if (!quoted && c == '\r' && i + 1 < csv.size() && csv[i + 1] == '\n') {
            ++i;
            if (record.size() == 1 && record[0].empty())
                tables.emplace_back();
            else
                tables.back().push_back(record);
            record.assign(1, "");
        } else {
            record.back() += c;
        }
    }
    return tables;
}

// Just enough JSON for the exports: objects, arrays, strings, numbers and
// null. A document it cannot read fails the test.
struct JsonValue {
    std::optional<double> number;
    std::string text;
    std::vector<std::pair<std::string, JsonValue>> members;
    std::vector<JsonValue> items;

    // Returns the first member with the key; a missing key throws, and the exception fails the
    // test.
    [[nodiscard]] const JsonValue& at(const std::string& key) const
    {
        for (const auto& [name, value] : members) {
            if (name == key)
                return value;
        }
        throw std::runtime_error("no member " + key);
    }
};

// A recursive reader over a string_view: m_at is the position of the next unread character, and
// the viewed text must outlive the reader.
class JsonReader {
public:
    explicit JsonReader(std::string_view text) : m_text(text) { }

    // The whole text must be a single value, with nothing but blanks after it.
    JsonValue document()
    {
        JsonValue value = read();
        skipBlanks();
        if (m_at != m_text.size())
            throw std::runtime_error("text after the document");
        return value;
    }

private:
    void skipBlanks()
    {
        while (m_at < m_text.size() && std::string_view(" \r\n\t").find(m_text[m_at]) != std::string_view::npos)
            ++m_at;
    }

    void expect(char c)
    {
        skipBlanks();
        if (m_at >= m_text.size() || m_text[m_at] != c)
            throw std::runtime_error(std::string("expected ") + c + " at " + std::to_string(m_at));
        ++m_at;
    }

    std::string string()
    {
        expect('"');
        std::string text;
        while (m_at < m_text.size() && m_text[m_at] != '"') {
            if (m_text[m_at] == '\\')
                ++m_at;  // the exports escape only quotes, backslashes and controls
            text += m_text.at(m_at++);
        }
        expect('"');
        return text;
    }

    // Reads one value, choosing by its first character. Objects and arrays share one loop that
    // requires a comma before every entry after the first, so "{}" and "[]" read as empty. Running
    // off the end of the text throws from at().
    JsonValue read()
    {
        skipBlanks();
        JsonValue value;
        const char c = m_text.at(m_at);
        if (c == '{' || c == '[') {
            ++m_at;
            const char close = c == '{' ? '}' : ']';
            skipBlanks();
            while (m_text.at(m_at) != close) {
                if (!value.members.empty() || !value.items.empty())
                    expect(',');
                if (c == '{') {
                    std::string key = string();
                    expect(':');
                    value.members.emplace_back(std::move(key), read());
                } else {
                    value.items.push_back(read());
                }
                skipBlanks();
            }
            ++m_at;
        } else if (c == '"') {
            value.text = string();
        } else if (m_text.substr(m_at, 4) == "null") {
            m_at += 4;
        } else {
            // Anything else must parse as a number with from_chars; words such as true or false
            // throw here.
            double number = 0;
            const auto result = std::from_chars(m_text.data() + m_at, m_text.data() + m_text.size(), number);
            if (result.ec != std::errc())
                throw std::runtime_error("no value at " + std::to_string(m_at));
            m_at = static_cast<std::size_t>(result.ptr - m_text.data());
            value.number = number;
        }
        return value;
    }

    std::string_view m_text;
    std::size_t m_at = 0;
};

// The numbers of the text's week rows (" 2)  1  1  0   50.0 ..."), a row a
// week, the week's ")" dropped.
std::vector<std::vector<double>> WeekRowNumbers(const std::string& text)
{
    std::vector<std::vector<double>> rows;
    std::istringstream lines(text);
    std::string line;
    while (std::getline(lines, line)) {
        if (line.size() < 3 || line[2] != ')')
            continue;
        line[2] = ' ';
        std::istringstream words(line);
        std::vector<double> numbers;
        for (std::string word; words >> word;)
            numbers.push_back(std::stod(word));
        rows.push_back(numbers);
    }
    return rows;
}

// A script reading the CSV or the JSON of a member's statistics finds the
// figures the text shows, the averages included.
TEST_F(CliExport, MemberStatisticsAsCsvAndJsonHoldTheTextsFigures)
{
    // Ann, up to week 3, with the confidence columns.
    const std::vector<std::string> args = {"playerstats", "--member", "1", "--week", "3", "--sort", "Confidence"};
    const CliRun text = Export(args);
    ASSERT_EQ(text.status, 0) << text.err;
    const std::vector<std::vector<double>> expected = WeekRowNumbers(text.out);
    // One row for each of weeks 1 to 3.
    ASSERT_EQ(expected.size(), 3U) << text.out;
    const std::size_t avgWins = text.out.find("Avg Wins: ");
    ASSERT_NE(avgWins, std::string::npos);
    // "Avg Wins: " is ten characters long; stod reads the number after it and stops at the first
    // character that cannot belong to it.
    const double expectedAvgWins = std::stod(text.out.substr(avgWins + 10));

    auto withFormat = [&](const char* format) {
        std::vector<std::string> formatted = args;
        formatted.insert(formatted.end(), {"--format", format});
        return Export(formatted);
    };
    const CliRun csv = withFormat("csv");
    ASSERT_EQ(csv.status, 0) << csv.err;
    const auto tables = CsvTables(csv.out);
    // Two tables, the weeks and the averages, parted by a blank record.
    ASSERT_EQ(tables.size(), 2U) << csv.out;
    const auto& weeks = tables[0];
    ASSERT_EQ(weeks.size(), 4U) << csv.out;
    EXPECT_EQ(weeks[0].front(), "week");
    EXPECT_EQ(weeks[0].back(), "season_rank");
    for (std::size_t r = 0; r < expected.size(); ++r) {
        // The CSV columns follow the text's numbers in order, the week first, since the header
        // starts with "week".
        ASSERT_EQ(weeks[r + 1].size(), expected[r].size()) << csv.out;
        for (std::size_t c = 0; c < expected[r].size(); ++c)
            EXPECT_DOUBLE_EQ(std::stod(weeks[r + 1][c]), expected[r][c]) << weeks[0][c] << ", row " << r;
    }
    ASSERT_EQ(tables[1].size(), 2U);
    EXPECT_EQ(tables[1][0].front(), "avg_wins");
    EXPECT_DOUBLE_EQ(std::stod(tables[1][1].front()), expectedAvgWins);

    const CliRun json = withFormat("json");
    ASSERT_EQ(json.status, 0) << json.err;
    const JsonValue document = JsonReader(json.out).document();
    EXPECT_EQ(document.at("title").text, "Season Statistics for Ann");
    // A JSON row's members must match the text's columns in order, and each must hold a number.
    const JsonValue& weekTable = document.at("tables").items.at(0);
    EXPECT_EQ(weekTable.at("key").text, "weeks");
    const auto& rows = weekTable.at("rows").items;
    ASSERT_EQ(rows.size(), expected.size());
    for (std::size_t r = 0; r < rows.size(); ++r) {
        ASSERT_EQ(rows[r].members.size(), expected[r].size());
        for (std::size_t c = 0; c < expected[r].size(); ++c) {
            ASSERT_TRUE(rows[r].members[c].second.number) << rows[r].members[c].first;
            EXPECT_DOUBLE_EQ(*rows[r].members[c].second.number, expected[r][c]) << rows[r].members[c].first;
        }
    }
    const JsonValue& averages = document.at("tables").items.at(1);
    EXPECT_DOUBLE_EQ(*averages.at("rows").items.at(0).at("avg_wins").number, expectedAvgWins);
}

// Every table of the pool statistics and the pool room reaches a script,
// "N/A" as null where a number would stand.
TEST_F(CliExport, PoolReportsAsCsvAndJson)
{
    // The settings are replaced whole: week 3 stays current, the game-of-the-week tiebreaker is
    // off, and the point spread setting from SetUp is gone.
    ASSERT_TRUE(WriteFileAtomically(folder.settingsFile(),
                                    "[Tailgate]\r\nCurrentWeek=3\r\n[Options]\r\n"
                                    "SecondaryTB=None\r\n")
                    .ok());
    // The table keys each report should produce, in order; the CSV is checked only for the number
    // of tables, the JSON by each table's key.
    const std::map<std::string, std::vector<std::string>> reports
        = {{"poolstats", {"weeks", "averages"}},
           {"poolroom", {"best_and_worst", "hottest", "best_game_of_the_week", "best_tiebreak_average"}}};
    for (const auto& [report, keys] : reports) {
        const CliRun csv = Export({report, "--format", "csv"});
        ASSERT_EQ(csv.status, 0) << csv.err;
        EXPECT_EQ(CsvTables(csv.out).size(), keys.size()) << csv.out;
        const CliRun json = Export({report, "--format", "json"});
        ASSERT_EQ(json.status, 0) << json.err;
        const JsonValue document = JsonReader(json.out).document();
        const auto& tables = document.at("tables").items;
        ASSERT_EQ(tables.size(), keys.size()) << json.out;
        for (std::size_t t = 0; t < keys.size(); ++t)
            EXPECT_EQ(tables[t].at("key").text, keys[t]);
    }
    // Without the game-of-the-week tiebreaker the week's difference is "N/A".
    const JsonValue room = JsonReader(Export({"poolroom", "--format", "json"}).out).document();
    // The first row of the first table, week 1's first place, has a null tiebreak, so its number
    // is unset.
    const JsonValue& first = room.at("tables").items.at(0).at("rows").items.at(0);
    EXPECT_EQ(*first.at("week").number, 1);
    EXPECT_EQ(first.at("place").text, "First");
    EXPECT_FALSE(first.at("tiebreak").number);
    const CliRun text = Export({"poolroom"});
    EXPECT_NE(text.out.find("100.0  N/A\r\n"), std::string::npos) << text.out;
}

TEST_F(CliExport, StatisticsHelpNamesTheFormats)
{
    for (const char* command : {"export poolstats", "export poolroom", "export playerstats"}) {
        // The usage text is taken straight from the tool's code; newlines become blanks so a
        // phrase wrapped across lines still matches.
        const std::optional<std::string> help = cli::CommandUsage(command);
        ASSERT_TRUE(help) << command;
        std::string flat = *help;
        std::replace(flat.begin(), flat.end(), '\n', ' ');
        EXPECT_NE(flat.find("[--format text|csv|json]"), std::string::npos) << *help;
        EXPECT_NE(flat.find("--format csv writes"), std::string::npos) << *help;
    }
}

TEST_F(CliExport, MemberWindowsNeedMembers)
{
    // An empty pool file leaves the pool with no members, so the two member windows fail with
    // status 1, while the marquee succeeds and prints nothing.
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

// Each case must also give exactly one line of error: its only newline is the last character.
// "--end 3x" shows a number with trailing text is refused, "--member 99" is well formed but names
// no member, so it is a failure of the work, and an --out in a missing folder fails at writing.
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
        {{"standings", "--out", (elsewhere / "missing" / "x.txt").string()}, 1},
    };
    for (const auto& [args, status] : cases) {
        const CliRun run = Export(args);
        // The last argument names the failing case in the message.
        EXPECT_EQ(run.status, status) << args.back();
        ASSERT_FALSE(run.err.empty()) << args.back();
        EXPECT_EQ(run.err.find('\n'), run.err.size() - 1) << run.err;
    }
}

TEST_F(CliExport, SportsBoxIsTheGridAsTextAndChangesNothing)
{
    // The grid starts zeroed; index 1 holds week 2, as the comparison with SportsBoxText(grid[1],
    // 2, ...) below shows.
    BoxGrid grid{};
    grid[1].boxes[7] = {"Moe", 1};
    grid[1].top = "9876543210";
    test::WriteBytes(temp / "SportBox.Dat", EncodeBoxGrid(grid));
    test::WriteBytes(folder.settingsFile(), "[Digits]\r\nTop2=9876543210\r\n");
    // Counting the folder's entries before and after shows the export left no new file behind.
    const auto before = std::distance(std::filesystem::directory_iterator(temp.path()), {});
    const CliRun run = Export({"sportsbox", "--week", "2"});
    ASSERT_EQ(run.status, 0) << run.err;
    Season season;
    ASSERT_TRUE(LoadSeason(season, folder).ok());
    EXPECT_EQ(run.out, SportsBoxText(grid[1], 2, season));
    EXPECT_NE(run.out.find("TOP DIGITS: 9876543210\r\n"), std::string::npos);
    EXPECT_NE(run.out.find(" 5:                      6:                      7: Moe"), std::string::npos);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(temp.path()), {}), before);

    // Without the box file the export still succeeds and does not create it, while week 25 is out
    // of range, status 2.
    std::filesystem::remove(temp / "SportBox.Dat");
    const CliRun empty = Export({"sportsbox"});
    EXPECT_EQ(empty.status, 0);
    EXPECT_FALSE(std::filesystem::exists(temp / "SportBox.Dat"));
    EXPECT_EQ(Export({"sportsbox", "--week", "25"}).status, 2);
}

// An export never replaces the pool's own files nor writes among them, by
// name, by a path that leads back into the folder, or through a link.
TEST_F(CliExport, AnExportIsNeverWrittenIntoThePoolFolder)
{
    // The pool file's bytes are kept so the end of the test can show no attempt changed them.
    const std::string pool = test::ReadBytes(folder.poolFile());
    std::filesystem::create_symlink(folder.poolFile(), elsewhere / "link.csv");
    // The targets cover the three pool files by name, a new file in the folder, a path that climbs
    // out of the second folder and back in by the pool folder's name, and a link in the second
    // folder pointing at the pool file.
    const std::vector<std::filesystem::path> targets = {folder.poolFile(),
                                                        folder.gameFile(),
                                                        folder.settingsFile(),
                                                        temp / "new.csv",
                                                        elsewhere / ".." / temp.path().filename() / "Pool.dat",
                                                        elsewhere / "link.csv"};
    for (const std::filesystem::path& target : targets) {
        const CliRun run = Export({"results", "--format", "csv", "--out", target.string()});
        EXPECT_EQ(run.status, 1) << target;
        EXPECT_NE(run.err.find("is in the pool folder, which an export never changes"), std::string::npos) << run.err;
    }
    EXPECT_EQ(test::ReadBytes(folder.poolFile()), pool);
    EXPECT_FALSE(std::filesystem::exists(temp / "new.csv"));
    // A path truly outside the pool folder still works, so the refusals above are not a blanket
    // failure.
    EXPECT_EQ(Export({"results", "--out", (elsewhere / "results.txt").string()}).status, 0);
}

// --out replaces the file whole: a disk that fills in the middle leaves the
// old file as it was, and no part of the new one.
TEST_F(CliExport, AnExportThatRunsOutOfRoomLeavesTheOldFile)
{
    const auto out = elsewhere / "standings.txt";
    test::WriteBytes(out, "last week's standings\r\n");
    // Forking keeps the file size limit to the child. With SIGXFSZ ignored, a write past the limit
    // fails with an error instead of killing the process. The old file is 23 bytes, under the
    // 64-byte limit, while the standings heading alone is longer. The child leaves by _exit with
    // the export's status, skipping the parent's test teardown.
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
    // The export must report the failed write as status 1, keep the old contents and leave no file
    // starting with "standings.txt." beside it.
    EXPECT_EQ(WEXITSTATUS(status), 1);
    EXPECT_EQ(test::ReadBytes(out), "last week's standings\r\n");
    for (const auto& entry : std::filesystem::directory_iterator(elsewhere.path()))
        EXPECT_FALSE(entry.path().filename().string().starts_with("standings.txt.")) << entry.path();

    // Without the limit the same export replaces the file.
    const CliRun run = Export({"standings", "--out", out.string()});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_TRUE(test::ReadBytes(out).starts_with("Player Standings:"));
}

// Names and digits from the files cannot forge a line or steer a terminal.
TEST_F(CliExport, SportsBoxShowsControlCharactersEscaped)
{
    BoxGrid grid{};
    // A box name holding a terminal escape and a CR LF must come out as \x1b, \x0d and \x0a, so no
    // raw escape character reaches the output.
    grid[1].boxes[7] = {"\x1b[2JMoe\r\nX", 1};
    test::WriteBytes(temp / "SportBox.Dat", EncodeBoxGrid(grid));
    const CliRun run = Export({"sportsbox", "--week", "2"});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_NE(run.out.find(" 7: \\x1b[2JMoe\\x0d\\x0aX  8:"), std::string::npos) << run.out;
    EXPECT_EQ(run.out.find('\x1b'), std::string::npos);
    std::size_t lineEnds = 0;
    // Every line end is CR LF, and the count of 28 shows the name's own CR LF added no line.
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
        // A score pair is a number, blanks, a second number, then exactly two blanks before a
        // non-blank, the next team's name; six numbers make the week's three games.
        if (std::regex_search(line, score, std::regex(" ([0-9]+) +([0-9]+)  [^ ]")))
            shown.insert(shown.end(), {score[1], score[2]});
    }
    ASSERT_EQ(shown.size(), 6U) << text.out;

    const auto records = CsvRecords(csv.out);
    std::vector<std::string> fromCsv;
    for (const auto& record : records) {
        // Game records have four fields; the header, whose second field is "first_score", is
        // skipped, and scores are compared as strings, so the CSV must print them as the text
        // does.
        if (record.size() == 4 && record[1] != "first_score")
            fromCsv.insert(fromCsv.end(), {record[1], record[2]});
    }
    EXPECT_EQ(fromCsv, shown) << csv.out;
    EXPECT_EQ(records.front(), (std::vector<std::string>{"first_team", "first_score", "second_score", "second_team"}));

    std::vector<std::string> fromJson;
    // The two lists are paired in order of appearance, first and second score of each game in
    // turn.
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
        // Each report is run with --week 2 as JSON, then with the last argument changed to "csv"
        // and run again.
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
