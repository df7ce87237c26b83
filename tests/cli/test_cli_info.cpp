/*
 * Runs the command-line tool on pool folders built byte by byte and checks its exit status,
 * standard output and standard error for the info, check, help and version commands. MemberRecord
 * and PutGame lay out Pool.dat records and Game.dat slots at fixed offsets, so each test knows
 * what the tool should read. RunTool takes the folder either from --data-dir or from the
 * environment argument. Usage errors are expected to exit with status 2 and failures of the work
 * with status 1, each as a single line on standard error.
 */
#include "cli/cli_commands.h"

#include "support/CliRun.h"
#include "support/test_files.h"

#include <gtest/gtest.h>

#include <sstream>

namespace tailgate {
namespace {

using test::CliRun;
using test::PutByteAt;
using test::RunTool;
using test::TempFolder;
using test::WriteBytes;

// A member record as another program would write it.
std::string MemberRecord(const std::string& name, std::int16_t id, const std::vector<std::pair<int, int>>& picks)
{
    // Each record is 845 bytes, so three records plus "partial" leave a trailing fragment that the
    // tool must report as damage.
    std::string record(845, '\0');
    // Pads the name with blanks, then cuts it to exactly 18 bytes; "José Larry Fine Jr" is 18
    // bytes in Windows-1252, so nothing is lost.
    record.replace(0, 18, (name + std::string(18, ' ')).substr(0, 18));
    for (const auto& [week, game] : picks)
        PutByteAt(record, 18 + week + 25 * game, 7);
    // The ID is stored low byte first, so -3 is written as 0xFD then 0xFF, which tests that the
    // sign survives.
    PutByteAt(record, 818, static_cast<std::uint8_t>(id & 0xFF));
    PutByteAt(record, 819, static_cast<std::uint8_t>((id >> 8) & 0xFF));
    return record;
}

void PutGame(std::string& games, int week, int game, int home, int away, int homeScore, int awayScore)
{
    // Each game slot is 19 bytes and each week holds 15 slots; week 23, game 6 starts at (345 + 6)
    // * 19 = 6669, and 24 weeks fill the 6840 bytes.
    const std::size_t at = (week * 15 + game) * 19;
    PutByteAt(games, at, static_cast<std::uint8_t>(home));
    PutByteAt(games, at + 1, static_cast<std::uint8_t>(away));
    PutByteAt(games, at + 2, static_cast<std::uint8_t>(homeScore));
    PutByteAt(games, at + 3, static_cast<std::uint8_t>(awayScore));
}

// Keys missing from Tailgate.ini are expected as defaults, and weeks are printed 1-based (slot
// week 23 prints as Week 24).
TEST(CliInfo, ReportsASeasonWrittenByAnotherProgram)
{
    TempFolder folder;
    // The 0xE9 byte in the second name is expected back as UTF-8 é.
    WriteBytes(folder / "Pool.dat",
               MemberRecord("Moe", 1, {{0, 0}, {0, 5}, {2, 14}}) + MemberRecord("Jos\xe9 Larry Fine Jr", 2, {})
                   + MemberRecord("Curley", -3, {{23, 0}, {24, 15}}) + "partial");
    std::string games(6840, '\0');
    // Week 1 expects 3 games and 2 scored: slots 0, 1 and 14 have both teams, and 1 stays unscored
    // at 0-0 while 14 counts as scored at 0-3.
    PutGame(games, 0, 0, 22, 39, 24, 21);
    PutGame(games, 0, 1, 22, 39, 0, 0);
    PutGame(games, 0, 14, 10, 13, 0, 3);
    PutGame(games, 0, 2, 22, 0, 17, 3);  // one team only: not scheduled
    PutGame(games, 23, 6, 1, 2, 0, 0);
    WriteBytes(folder / "Game.dat", games);
    WriteBytes(folder / "Tailgate.ini",
               "[tailgate]\r\ncurrentweek=3\r\n[Options]\r\nPointSpreads=Yes\r\nPoolSort=Confidence\r\n");

    // Status stays 0 although Pool.dat is damaged: the damage goes to standard error and the
    // readable members are still listed.
    const CliRun run = RunTool({"--data-dir", folder.path().string(), "info"});

    EXPECT_EQ(run.status, 0);
    // The partial record is no secret.
    EXPECT_TRUE(run.err.starts_with("tailgate-cli: Some of the pool's files are damaged.")) << run.err;
    EXPECT_NE(run.err.find("\ntailgate-cli: Pool.dat "), std::string::npos) << run.err;
    EXPECT_EQ(run.out,
              "Pool folder: " + folder.path().string()
                  + "\n"
                    "Current week: 3\n"
                    "PointSpreads=Yes\n"
                    "PSEntrys=Underdog\n"
                    "PoolSort=Confidence\n"
                    "MondayPts=TotalPoints\n"
                    "MaxCPoints=GamesPlayed\n"
                    "TBMethod=MonGame\n"
                    "SecondaryTB=Monday\n"
                    "Members: 3\n"
                    "Moe (ID 1): picks in 2 weeks\n"
                    "Jos\u00e9 Larry Fine Jr (ID 2): picks in 0 weeks\n"
                    "Curley (ID -3): picks in 1 week\n"
                    "Week 1: 3 games, 2 scored\n"
                    "Week 24: 1 game, 0 scored\n");
}

// With no --data-dir, the first field of the environment gives the folder, and reading an empty
// one must create no files.
TEST(CliInfo, FolderComesFromTheEnvironmentAndNothingIsCreated)
{
    TempFolder parent;
    std::filesystem::create_directory(parent / "pool");
    const CliRun run = RunTool({"info"}, {(parent / "pool").string(), std::nullopt, std::nullopt});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out.substr(0, run.out.find('\n')), "Pool folder: " + (parent / "pool").string());
    EXPECT_NE(run.out.find("\nMembers: 0\n"), std::string::npos);
    // The info command on an empty folder reports zero members and writes nothing into it.
    EXPECT_TRUE(std::filesystem::is_empty(parent / "pool"));

    // A mistyped folder is an error, not a new pool.
    const CliRun missing = RunTool({"--data-dir", (parent / "poll").string(), "info"});
    EXPECT_EQ(missing.status, 1);
    EXPECT_EQ(missing.err, "tailgate-cli: There is no pool folder \"" + (parent / "poll").string() + "\".\n");
    // The missing folder must not be created as a side effect of the failed run.
    EXPECT_FALSE(std::filesystem::exists(parent / "poll"));
}

TEST(CliInfo, ControlCharactersInNamesAreEscaped)
{
    TempFolder folder;
    WriteBytes(folder / "Pool.dat", MemberRecord("Moe\nMembers: 99", 1, {}));
    const CliRun run = RunTool({"--data-dir", folder.path().string(), "info"});
    EXPECT_EQ(run.status, 0);
    // The newline inside the name is printed as \x0a, so a name cannot forge a "Members:" line of
    // its own.
    EXPECT_NE(run.out.find("\nMoe\\x0aMembers: 99 (ID 1): picks in 0 weeks\n"), std::string::npos) << run.out;
    EXPECT_EQ(run.out.find("\nMembers: 99"), std::string::npos);
}

TEST(CliInfo, DataDirTwiceSaysSo)
{
    TempFolder folder;
    // The = form counts as a second --data-dir just like the separate form, and the run fails with
    // usage status 2.
    const CliRun run = RunTool({"--data-dir", folder.path().string(), "--data-dir=/elsewhere", "info"});
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.err, "tailgate-cli: The option --data-dir is given more than once; give one pool folder.\n");
}

TEST(CliInfo, ErrorsAreOneLineWithStatusOne)
{
    TempFolder folder;
    WriteBytes(folder / "plain-file", "x");
    std::filesystem::create_directory(folder / "unreadable");
    // Directories stand in the place of Pool.dat and Game.dat, so opening them fails and the run
    // gives status 1.
    std::filesystem::create_directory(folder / "unreadable" / "Pool.dat");
    std::filesystem::create_directory(folder / "unreadable" / "Game.dat");

    // A wrong command line is status 2, a failure of the work status 1.
    const std::vector<std::pair<std::vector<std::string>, int>> cases = {
        {{}, 2},
        {{"stats"}, 2},
        {{"info", "extra"}, 2},
        {{"help", "stats"}, 2},
        {{"info", "--data-dir"}, 2},
        {{"--data-dir", (folder / "plain-file").string(), "info"}, 1},
        {{"--data-dir", (folder / "unreadable").string(), "info"}, 1},
    };
    for (const auto& [args, status] : cases) {
        // The environment names an existing folder, so the cases without --data-dir fail only on
        // their arguments.
        const CliRun run = RunTool(args, {folder.path().string(), std::nullopt, std::nullopt});
        EXPECT_EQ(run.status, status);
        EXPECT_EQ(run.out, "");
        ASSERT_FALSE(run.err.empty());
        // The first newline must be the last character, so each error is exactly one line.
        EXPECT_EQ(run.err.find('\n'), run.err.size() - 1) << run.err;
    }
}

// Splits on '\n'; a trailing newline adds no empty last element, so counts equal the number of
// printed lines.
std::vector<std::string> Lines(const std::string& text)
{
    std::vector<std::string> lines;
    std::istringstream stream(text);
    for (std::string line; std::getline(stream, line);)
        lines.push_back(line);
    return lines;
}

const std::string kDamageHeading = "tailgate-cli: Some of the pool's files are damaged. What could be read was loaded:";

TEST(CliInfo, DamageIsReportedAndCheckFailsOnIt)
{
    TempFolder folder;
    const std::string dir = folder.path().string();
    WriteBytes(folder / "Pool.dat", MemberRecord("Moe", 1, {{0, 0}}));
    std::string games(6840, '\0');
    PutGame(games, 0, 0, 22, 39, 24, 21);
    // 100 bytes hold five whole 19-byte games (95 bytes) and 5 bytes of a sixth; only slot 0 was
    // filled, so week 1 still shows 1 game, 1 scored.
    WriteBytes(folder / "Game.dat", games.substr(0, 100));  // five games and part of a sixth

    // The figures of what was whole, and the damage on standard error.
    const CliRun info = RunTool({"--data-dir", dir, "info"});
    EXPECT_EQ(info.status, 0);
    EXPECT_NE(info.out.find("\nWeek 1: 1 game, 1 scored\n"), std::string::npos) << info.out;
    const std::vector<std::string> report = Lines(info.err);
    ASSERT_EQ(report.size(), 2u) << info.err;
    EXPECT_EQ(report[0], kDamageHeading);
    EXPECT_TRUE(report[1].starts_with("tailgate-cli: Game.dat ")) << report[1];

    // check prints the same damage report as info but turns it into status 1 with nothing on
    // standard output.
    const CliRun check = RunTool({"--data-dir", dir, "check"});
    EXPECT_EQ(check.status, 1);
    EXPECT_EQ(check.out, "");
    EXPECT_EQ(check.err, info.err);
    // Reading sets nothing aside and repairs nothing.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.path()), {}), 2);
    EXPECT_EQ(std::filesystem::file_size(folder / "Game.dat"), 100u);

    WriteBytes(folder / "Game.dat", games);
    const CliRun whole = RunTool({"--data-dir", dir, "check"});
    EXPECT_EQ(whole.status, 0);
    EXPECT_EQ(whole.out, "The pool's files are whole.\n");
    EXPECT_EQ(whole.err, "");

    // The sports box files count as the program counts them.
    WriteBytes(folder / "SportBox.Dat", std::string(47999, '\0'));
    const CliRun box = RunTool({"--data-dir", dir, "check"});
    EXPECT_EQ(box.status, 1);
    EXPECT_EQ(Lines(box.err).size(), 2u) << box.err;
    EXPECT_NE(box.err.find("\ntailgate-cli: SportBox.Dat "), std::string::npos) << box.err;

    // A file that cannot be read at all fails the check with one line.
    std::filesystem::remove(folder / "SportBox.Dat");
    std::filesystem::remove(folder / "Pool.dat");
    // A directory named Pool.dat cannot be read at all, so check gives one line instead of a
    // damage heading and its list.
    std::filesystem::create_directory(folder / "Pool.dat");
    const CliRun unreadable = RunTool({"--data-dir", dir, "check"});
    EXPECT_EQ(unreadable.status, 1);
    EXPECT_EQ(unreadable.out, "");
    EXPECT_EQ(Lines(unreadable.err).size(), 1u) << unreadable.err;
}

TEST(CliHelp, HelpAndVersionGoToStandardOutputAndTouchNothing)
{
    TempFolder parent;
    // The folder named here is never created; the last check confirms that help and version left
    // it absent.
    const FolderEnvironment environment{(parent / "pool").string(), std::nullopt, std::nullopt};

    const CliRun full = RunTool({"--help"}, environment);
    EXPECT_EQ(full.status, 0);
    EXPECT_EQ(full.err, "");
    EXPECT_TRUE(full.out.starts_with("usage: tailgate-cli [--data-dir DIR] info [--format text|json]\n")) << full.out;
    // Every help line must fit within 80 columns.
    for (const std::string& line : Lines(full.out))
        EXPECT_LE(line.size(), 80u) << line;
    for (const char* command :
         {"] check\n", "] export standings [", "] export playerstats --member ID", "] import games FILE", "] backup\n",
          "] restore NAME\n", "tailgate-cli help [COMMAND]", "tailgate-cli --version"})
        EXPECT_NE(full.out.find(command), std::string::npos) << command;
    // -h, help, and --help after other options must all print exactly the same full help.
    for (const std::vector<std::string>& same :
         {std::vector<std::string>{"-h"}, {"help"}, {"--data-dir", "x", "--help"}})
        EXPECT_EQ(RunTool(same, environment).out, full.out) << same.back();

    const CliRun standings = RunTool({"help", "export", "standings"}, environment);
    EXPECT_EQ(standings.status, 0);
    EXPECT_TRUE(standings.out.starts_with("usage: tailgate-cli [--data-dir DIR] export standings [--start S]"))
        << standings.out;
    EXPECT_NE(standings.out.find("[--show-all]"), std::string::npos);
    // --help or -h placed anywhere after the command, even after its options, prints that
    // command's help.
    for (const std::vector<std::string>& same :
         {std::vector<std::string>{"export", "standings", "--help"}, {"export", "standings", "--week", "3", "-h"}})
        EXPECT_EQ(RunTool(same, environment).out, standings.out);
    const CliRun exports = RunTool({"export", "--help"}, environment);
    std::size_t forms = 0;
    for (const std::string& line : Lines(exports.out))
        forms += line.starts_with("usage: tailgate-cli [--data-dir DIR] export ") ? 1 : 0;
    // Counts only lines starting with the export usage prefix, so each export form is expected on
    // its own line.
    EXPECT_EQ(forms, 11u);  // every export, the fillable picksheet among them

    const CliRun version = RunTool({"--version"}, environment);
    EXPECT_EQ(version.status, 0);
    EXPECT_TRUE(version.out.starts_with("tailgate-cli ")) << version.out;
    EXPECT_EQ(Lines(version.out).size(), 1u);

    EXPECT_FALSE(std::filesystem::exists(parent / "pool"));
}

}  // namespace
}  // namespace tailgate
