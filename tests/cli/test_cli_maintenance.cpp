#include "cli/cli_commands.h"

#include "model/files/backup.h"
#include "model/files/data_files.h"
#include "model/files/pool_lock.h"
#include "model/files/season_load.h"
#include "support/CliRun.h"
#include "support/SampleSeason.h"
#include "support/test_files.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <sstream>
#include <streambuf>

#include <sys/stat.h>

namespace tailgate {
namespace {

using test::CliRun;

// Standard output that calls `onFirstLine` once, when the first line is
// complete, and can be made to fail: the moment between reading the pool and
// saving it, and a full disk, on demand.
class HookedOutput : public std::streambuf {
public:
    std::function<void()> onFirstLine;
    bool fails = false;
    std::string text;

protected:
    int_type overflow(int_type ch) override
    {
        if (fails || traits_type::eq_int_type(ch, traits_type::eof()))
            return traits_type::eof();
        text += traits_type::to_char_type(ch);
        if (ch == '\n' && onFirstLine)
            std::exchange(onFirstLine, nullptr)();
        return ch;
    }
};

class CliMaintenance : public ::testing::Test {
protected:
    CliRun Run(std::vector<std::string> args) { return test::RunOnFolder(temp.path().string(), std::move(args)); }

    CliRun RunInto(HookedOutput& output, std::vector<std::string> args)
    {
        args.insert(args.begin(), {"--data-dir", temp.path().string()});
        std::ostream out(&output);
        std::ostringstream err;
        const int status = RunCli(std::move(args), {}, out, err);
        return {status, output.text, err.str()};
    }

    std::string Csv(const std::string& name, const std::string& rows)
    {
        test::WriteBytes(temp / name, "week,away_team,home_team\n" + rows);
        return (temp / name).string();
    }

    GameTable SavedGames()
    {
        GameTable games{};
        EXPECT_TRUE(LoadGames(games, folder.gameFile()).ok());
        return games;
    }

    test::TempFolder temp;
    PoolFolder folder{temp.path()};
};

TEST_F(CliMaintenance, ImportPreviewsThenWritesOnce)
{
    test::WriteBytes(temp / "games.csv", "week,away_team,home_team,away_score,home_score\n2,KC,XYZ,3,7\n");
    const std::string file = (temp / "games.csv").string();
    // A game with a code the pool has no team for is never chosen unasked.
    CliRun run = Run({"import", "games", file});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.out,
              "Week 2: 0 to add, 0 to change, 0 unchanged, 0 conflicts (no game chosen)\n"
              "  left out: KC@XYZ (no slot).\nKC -> 50 Kansas City[P]\n");
    EXPECT_EQ(run.err,
              "tailgate-cli: no week of the file can be imported as it stands (the preview says why); "
              "nothing was written\n");
    run = Run({"import", "games", file, "--keep", "2:KC@XYZ"});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.out,
              "KC -> 50 Kansas City[P]\n"
              "XYZ has no team: --rename gives it team 1 Air Force, which no game uses yet, or --map "
              "XYZ=TEAM.\nNothing was written.\n");
    EXPECT_EQ(run.err,
              "tailgate-cli: No team for the code \"XYZ\": choose the team it stands for.\n"
              "tailgate-cli: Give each such code a team with --map CODE=TEAM (a number or a name), or leave its games "
              "out with --skip WEEK:AWAY@HOME; \"tailgate-cli teams\" lists the teams.\n"
              "tailgate-cli: the file has errors; nothing was written\n");
    EXPECT_FALSE(std::filesystem::exists(folder.gameFile()));
    EXPECT_FALSE(std::filesystem::exists(folder.settingsFile()));

    // A dry run says what it would do, never that it did it.
    run = Run({"import", "games", file, "--map", "XYZ=22", "--dry-run"});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out,
              "Week 2: 1 to add, 0 to change, 0 unchanged, 0 conflicts\nKC -> 50 Kansas City[P]\n"
              "XYZ -> 22 Chicago[P]\n");
    EXPECT_FALSE(std::filesystem::exists(folder.gameFile()));

    {
        PoolLock program;  // the desktop program has the pool open
        ASSERT_TRUE(program.acquire(folder).ok());
        run = Run({"import", "games", file, "--map", "XYZ=22"});
        EXPECT_EQ(run.status, 1);
        EXPECT_NE(run.err.find("open in another copy of the program"), std::string::npos);
    }
    run = Run({"import", "games", file, "--map", "XYZ=22", "--weeks", "2-3"});
    ASSERT_EQ(run.status, 0) << run.err;
    GameTable games{};
    ASSERT_TRUE(LoadGames(games, folder.gameFile()).ok());
    EXPECT_EQ(games[1][14].HomeTeam, 22);
    EXPECT_EQ(games[1][14].Winner, 22);
    // Remembered: the next import needs no --map.
    EXPECT_EQ(Run({"import", "games", file, "--dry-run"}).out,
              "Week 2: 0 to add, 0 to change, 1 unchanged, 0 conflicts\nKC -> 50 Kansas City[P]\n"
              "XYZ -> 22 Chicago[P]\nNothing to import: the pool already holds these games.\n");

    // A wrong command line is status 2, a failure of the work status 1.
    for (const auto& [bad, status] :
         std::vector<std::pair<std::vector<std::string>, int>>{{{"import", "games"}, 2},
                                                               {{"import", "games", file, "--weeks", "5-2"}, 2},
                                                               {{"import", "games", file, "--map", "X=0"}, 1},
                                                               {{"import", "games", (temp / "none.csv").string()}, 1},
                                                               {{"import", "games", file, "--bogus"}, 2}}) {
        const CliRun failed = Run(bad);
        EXPECT_EQ(failed.status, status);
        EXPECT_EQ(failed.err.find('\n'), failed.err.size() - 1) << failed.err;
    }
}

TEST_F(CliMaintenance, ImportKeepsACopyOfADamagedScheduleBeforeReplacingIt)
{
    const std::string damaged(100, '\0');  // five games and part of a sixth
    test::WriteBytes(folder.gameFile(), damaged);
    test::WriteBytes(folder.poolFile(), std::string(900, ' '));  // one member and part of a second
    test::WriteBytes(temp / "games.csv", "week,away_team,home_team\n2,KC,CHI\n");
    const auto copiesOf = [this](const std::string& name) {
        std::vector<std::filesystem::path> copies;
        for (const auto& entry : std::filesystem::directory_iterator(temp.path())) {
            if (entry.path().filename().string().starts_with(name + ".damaged-"))
                copies.push_back(entry.path());
        }
        return copies;
    };
    // A dry run writes nothing, so it keeps no copy either; both report.
    for (const bool dryRun : {true, false}) {
        std::vector<std::string> args = {"import", "games", (temp / "games.csv").string()};
        if (dryRun)
            args.emplace_back("--dry-run");
        const CliRun run = Run(args);
        ASSERT_EQ(run.status, 0) << run.err;
        EXPECT_TRUE(run.err.starts_with("tailgate-cli: Some of the pool's files are damaged. What could be read "
                                        "was loaded:\ntailgate-cli: Game.dat is 100 bytes long; a whole schedule "
                                        "is 6840 bytes (5 whole games, then part of one).\n"))
            << run.err;
        EXPECT_EQ(copiesOf("Game.dat").size(), dryRun ? 0u : 1u);
    }
    EXPECT_EQ(std::filesystem::file_size(folder.gameFile()), 6840u);
    const auto games = copiesOf("Game.dat");
    const auto pool = copiesOf("Pool.dat");
    ASSERT_EQ(games.size(), 1u);
    ASSERT_EQ(pool.size(), 1u);  // copied as the program copies it, though the import leaves it alone
    EXPECT_EQ(test::ReadBytes(games.front()), damaged);
    EXPECT_EQ(test::ReadBytes(folder.poolFile()), std::string(900, ' '));
}

// Two imports on one pool: the second starts while the first has read the
// pool and not yet saved. Either it is refused, or both are saved; never is
// one saved over the other with both reporting success.
TEST_F(CliMaintenance, TwoImportsAtOnceNeverLoseOne)
{
    const std::string week2 = Csv("week2.csv", "2,KC,CHI\n");
    const std::string week3 = Csv("week3.csv", "3,CHI,KC\n");
    HookedOutput first;
    CliRun second{};
    first.onFirstLine = [&] { second = Run({"import", "games", week3}); };
    const CliRun run = RunInto(first, {"import", "games", week2});
    ASSERT_EQ(run.status, 0) << run.err;
    const GameTable games = SavedGames();
    EXPECT_EQ(games[1][14].HomeTeam, 22);
    if (second.status == 0)
        EXPECT_NE(games[2][14].HomeTeam, 0) << "the second import was saved over";
    else
        EXPECT_NE(second.err.find("open in another copy of the program"), std::string::npos) << second.err;
}

// The schedule and the remembered team codes are saved together or not at
// all, and a failure says which of them was saved.
TEST_F(CliMaintenance, AFailedImportSaysWhatWasSaved)
{
    const std::string file = Csv("games.csv", "2,KC,XYZ\n");
    test::WriteBytes(folder.settingsFile(), "[Options]\r\nPoolSort=Wins\r\n");
    test::WriteBytes(folder.gameFile(), std::string(6840, '\0'));
    const std::string settings = test::ReadBytes(folder.settingsFile());
    const std::string games = test::ReadBytes(folder.gameFile());
    const struct {
        std::filesystem::path readOnly;
        std::string says;
        bool codesRemembered;
    } cases[] = {
        {folder.settingsFile(), "Nothing was imported; the pool's files are as they were.", false},
        {folder.gameFile(), "Nothing was imported; only the team codes were remembered in Tailgate.ini.", true},
    };
    for (const auto& c : cases) {
        test::WriteBytes(folder.settingsFile(), settings);
        ::chmod(c.readOnly.c_str(), 0444);
        const CliRun run = Run({"import", "games", file, "--map", "XYZ=22"});
        ::chmod(c.readOnly.c_str(), 0644);
        EXPECT_EQ(run.status, 1);
        EXPECT_NE(run.err.find(c.says), std::string::npos) << run.err;
        EXPECT_EQ(run.err.find('\n'), run.err.size() - 1) << run.err;
        EXPECT_EQ(test::ReadBytes(folder.gameFile()), games);
        EXPECT_EQ(test::ReadBytes(folder.settingsFile()).find("XYZ=22") != std::string::npos, c.codesRemembered);
    }
}

// Saves of a killed program leave temporaries; a command that saves removes
// them under the lock, one that only reads leaves the folder alone.
TEST_F(CliMaintenance, AnImportRemovesTemporariesOfKilledSaves)
{
    const std::string file = Csv("games.csv", "2,KC,CHI\n");
    const std::vector<std::filesystem::path> stale
        = {temp / "Game.dat.saving-4711", temp / "Tailgate.ini.saving-12", folder.rosterTempFile()};
    for (const auto& path : stale)
        test::WriteBytes(path, "half");
    for (const auto& args : std::vector<std::vector<std::string>>{
             {"import", "games", file, "--dry-run"}, {"export", "results"}, {"info"}}) {
        ASSERT_EQ(Run(args).status, 0) << args.front();
        for (const auto& path : stale)
            EXPECT_TRUE(std::filesystem::exists(path)) << path;
    }
    ASSERT_EQ(Run({"import", "games", file}).status, 0);
    for (const auto& path : stale)
        EXPECT_FALSE(std::filesystem::exists(path)) << path;

    // A restore, which writes under the lock too.
    const CliRun backup = Run({"backup"});
    ASSERT_EQ(backup.status, 0);
    for (const auto& path : stale)
        test::WriteBytes(path, "half");
    const std::string name = std::filesystem::path(backup.out.substr(0, backup.out.find('\n'))).filename().string();
    ASSERT_EQ(Run({"restore", name}).status, 0);
    for (const auto& path : stale)
        EXPECT_FALSE(std::filesystem::exists(path)) << path;
}

TEST_F(CliMaintenance, ImportOptionsAndOutputFailuresSayWhatHappened)
{
    const std::string file = Csv("games.csv", "2,KC,CHI\n");
    for (const std::string option : {"--weeks", "--map"}) {
        const CliRun run = Run({"import", "games", file, option});
        EXPECT_EQ(run.status, 2);
        EXPECT_EQ(run.err, "tailgate-cli: the option " + option + " needs a value\n");
    }
    HookedOutput full;
    full.fails = true;
    CliRun run = RunInto(full, {"import", "games", file});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, "tailgate-cli: could not write to standard output, but the games were imported and saved\n");
    EXPECT_EQ(SavedGames()[1][14].HomeTeam, 22);
    HookedOutput fullAgain;
    fullAgain.fails = true;
    run = RunInto(fullAgain, {"import", "games", file, "--dry-run"});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, "tailgate-cli: could not write to standard output\n");
}

// Codes from the file are refused and reach the terminal escaped: no escape
// sequence or line break of theirs is written as it is. A file that is not
// UTF-8 is read as Windows-1252, and the preview says so.
TEST_F(CliMaintenance, ImportShowsHostileCodesEscaped)
{
    const std::string file = Csv("games.csv", "2,\x1b]0;owned\x07KC,\"CH\r\nI\xff\"\n");
    const CliRun run = Run({"import", "games", file, "--map", "\x1b]0;owned\x07KC=50", "--dry-run"});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.out, "The file is not UTF-8: it was read as Windows-1252.\nNothing was written.\n");
    const std::string rule = " is not a team code: a code is letters, digits, blanks and . & ' - ( ) [ ] / + and "
                             "does not start with \"[\".\n";
    EXPECT_EQ(run.err,
              "tailgate-cli: Line 2, column away_team: \"\\x1b]0;owned\\x07KC\"" + rule
                  + "tailgate-cli: Line 2, column home_team: \"CH\\x0d\\x0aI\xC3\xBF\"" + rule
                  + "tailgate-cli: the file has errors; nothing was written\n");
}

// A professional week of 16 games with clubs of today: the defaults, a few
// rules, a team given by name, and the names of today on request.
TEST_F(CliMaintenance, ImportChoosesTheWeeksGamesAndNamesClubs)
{
    const std::string file = Csv("slate.csv", "1,LV,KC\n1,HOU,CLE\n1,TEN,BUF\n1,LAC,LA\n1,NE,MIA\n1,NYJ,SF\n");
    CliRun run = Run({"import", "games", file, "--games-per-week", "3", "--dry-run"});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_NE(run.out.find("Week 1: 3 to add, 0 to change, 0 unchanged, 0 conflicts\n  left out: HOU@CLE (no slot), "
                           "LAC@LA, NE@MIA.\n"),
              std::string::npos)
        << run.out;
    EXPECT_NE(run.out.find("LV plays in team 84 Oakland[P]: --rename names it Las Vegas[P].\n"), std::string::npos);
    EXPECT_NE(run.out.find("HOU (Houston[P]) has no team: --rename gives it team 1 Air Force, which no game uses "
                           "yet, or --map HOU=TEAM.\n"),
              std::string::npos);

    run = Run({"import", "games", file, "--keep", "1:HOU@CLE", "--map", "HOU=akron", "--map", "CLE=3", "--game-of-week",
               "1:LAC@LA", "--skip", "1:NE@MIA", "--rename"});
    EXPECT_EQ(run.status, 0) << run.err;
    Season season;
    ASSERT_TRUE(LoadSeason(season, folder, LoadMode::ReadOnly).ok());
    EXPECT_EQ(season.Games[0][GameOfTheWeek].HomeTeam, 109);
    EXPECT_EQ(season.TeamNames[109], "LA Rams[P]");
    EXPECT_EQ(season.TeamNames[84], "Las Vegas[P]");
    EXPECT_EQ(season.TeamNames[2], "Akron");  // chosen by the organiser: never renamed
    EXPECT_EQ(std::count_if(season.Games[0].begin(), season.Games[0].end(),
                            [](const GameRec& game) { return !game.isEmpty(); }),
              5);
    EXPECT_NE(Run({"teams"}).out.find(" 84  Las Vegas[P]        Rai\n"), std::string::npos);

    for (const auto& [option, value, message, status] :
         {std::tuple{"--keep", "HOU@CLE", "--keep needs WEEK:AWAY@HOME, such as 3:ARI@ATL, not \"HOU@CLE\"", 2},
          std::tuple{"--games-per-week", "16", "--games-per-week must be a number from 1 to 15, not \"16\"", 2},
          std::tuple{"--map", "HOU=Nowhere",
                     "--map \"HOU=Nowhere\": \"Nowhere\" is no team number from 1 to 137 and "
                     "no one team's name; \"tailgate-cli teams\" lists them",
                     1}}) {
        run = Run({"import", "games", file, option, value});
        EXPECT_EQ(run.status, status);
        EXPECT_EQ(run.err, "tailgate-cli: " + std::string(message) + "\n");
    }
    // One code given two teams: which was meant cannot be told.
    run = Run({"import", "games", file, "--map", "CLE=1", "--map", "cle=2"});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, "tailgate-cli: --map \"cle\" is given two teams: give one\n");
}

// A college season as published: 20 games a week between schools of the
// table, and a last week of five whose schools the table partly lacks. The
// new organiser's only answer is --rename: every week imports, the games of
// schools without a slot are left out, and nothing needs a --map.
TEST_F(CliMaintenance, ACollegeSeasonImportsWithRenameAlone)
{
    const std::vector<std::string> schools = {
        "Ohio State",  "Michigan",       "Hawai'i",       "San José State", "Miami (OH)", "Toledo",    "Air Force",
        "Akron",       "Alabama",        "Arizona",       "Arkansas",       "Army",       "Auburn",    "Ball St",
        "Baylor",      "Boston College", "Bowling Green", "California",     "Cincinnati", "Clemson",   "Colorado",
        "Colorado St", "Duke",           "East Carolina", "Florida",        "Florida St", "Georgia",   "Georgia Tech",
        "Illinois",    "Indiana",        "Iowa",          "Iowa St",        "Kansas",     "Kansas St", "Kentucky",
        "Louisville",  "Maryland",       "Memphis",       "Minnesota",      "Navy"};
    std::string csv = "id,season,week,start_date,home_team,home_points,away_team,away_points,spread\n";
    int id = 0;
    for (int week = 1; week <= 3; ++week) {
        for (std::size_t game = 0; game < 20; ++game) {
            const std::size_t away = (game * 2 + static_cast<std::size_t>(week)) % schools.size();
            const std::size_t home = (game * 2 + 1 + static_cast<std::size_t>(week)) % schools.size();
            csv += std::to_string(++id) + ",2021," + std::to_string(week) + ",2021-09-04T16:00:00.000Z," + schools[home]
                + ",21," + schools[away] + ",14,-3.5\n";
        }
    }
    csv += "61,2021,4,2021-12-04T16:00:00.000Z,Liberty,,Coastal Carolina,,\n"
           "62,2021,4,2021-12-04T16:00:00.000Z,Sam Houston,,Army,,\n"
           "63,2021,4,2021-12-04T16:00:00.000Z,Navy,,Army West Point,,\n";
    test::WriteBytes(temp / "cfb-2021.csv", csv);
    const CliRun run = Run({"import", "games", (temp / "cfb-2021.csv").string(), "--rename"});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_NE(run.out.find("Week 4: 1 added, 0 changed, 0 unchanged, 0 conflicts\n  left out: Coastal "
                           "Carolina@Liberty (no slot), Army@Sam Houston (no slot).\n"),
              std::string::npos)
        << run.out;
    const GameTable games = SavedGames();
    for (int week = 0; week < 4; ++week)
        EXPECT_NE(games[static_cast<std::size_t>(week)][GameOfTheWeek].HomeTeam, 0) << "week " << week + 1;
}

// Imports that do nothing say so with status 1, quote little of what they
// were given, and remember no choice of a week they left alone.
TEST_F(CliMaintenance, AnImportThatDoesNothingSaysSo)
{
    const std::string empty = Csv("empty.csv", "");
    CliRun run = Run({"import", "games", empty});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err,
              "tailgate-cli: The file has a header and no games.\n"
              "tailgate-cli: the file has errors; nothing was written\n");
    const std::string file = Csv("games.csv", "4,KC,CHI\n5,JAX,BUF\n5,MIA,NE\n");
    run = Run({"import", "games", file, "--weeks", "7-9"});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err,
              "tailgate-cli: The file has no games in weeks 7-9.\n"
              "tailgate-cli: the file has errors; nothing was written\n");
    const std::string huge(1'000'000, 'x');
    for (const auto& [args, status] :
         std::vector<std::pair<std::vector<std::string>, int>>{{{"import", "games", file, "--map", "KC=" + huge}, 1},
                                                               {{"import", "games", file, "--weeks", huge}, 2},
                                                               {{"import", "games", file, huge}, 2},
                                                               {{"import", "games", huge}, 1}}) {
        run = Run(args);
        EXPECT_EQ(run.status, status);
        EXPECT_LT(run.err.size(), 300u) << run.err.substr(0, 300);
    }

    // Week 5 holds another game: left alone, and its --skip not remembered.
    GameTable games{};
    games[4][0].AwayTeam = 1;
    games[4][0].HomeTeam = 2;
    ASSERT_TRUE(SaveGames(games, folder.gameFile()).ok());
    run = Run({"import", "games", file, "--skip", "5:JAX@BUF"});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_NE(
        run.out.find("Week 5: 1 to add, 0 to change, 0 unchanged, 1 conflicts (left alone; replace to import it)\n"
                     "  conflict: slot 1 holds Air Force @ Akron, which the file does not have this week.\n"),
        std::string::npos)
        << run.out;
    run = Run({"import", "games", file, "--replace", "--dry-run"});
    EXPECT_NE(run.out.find("Week 5: 2 to add,"), std::string::npos) << run.out;
}

// A week already imported: the same file again writes nothing; a game left
// out or moved within the week is said to be so, never missing from the
// file; a replace counts what it replaced and clears the picks made for the
// games it displaced, in Pool.dat too.
TEST_F(CliMaintenance, ReimportingAWeekSaysWhatBecameOfItsGames)
{
    const std::string file = Csv("games.csv", "2,NYJ,BUF\n2,KC,CHI\n2,ATL,DAL\n");
    ASSERT_EQ(Run({"import", "games", file}).status, 0);
    PlayerRec member;
    member.PlayerId = 1;
    member.Picks[1][0] = 17;  // Buffalo, on NY Jets @ Buffalo
    member.Conf[1][0] = 3;
    member.Picks[1][1] = 22;  // Chicago, kept
    member.Conf[1][1] = 2;
    ASSERT_TRUE(SavePool({member}, folder.poolFile()).ok());
    const auto old = std::filesystem::file_time_type::clock::now() - std::chrono::hours(24);
    std::filesystem::last_write_time(folder.gameFile(), old);

    CliRun run = Run({"import", "games", file});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_NE(run.out.find("Week 2: 0 to add, 0 to change, 3 unchanged, 0 conflicts\n"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("\nNothing to import: the pool already holds these games.\n"), std::string::npos) << run.out;
    EXPECT_EQ(std::filesystem::last_write_time(folder.gameFile()), old);

    const struct {
        std::vector<std::string> rule;
        std::string conflicts;
    } cases[] = {
        {{"--skip", "2:NYJ@BUF"}, "  conflict: slot 1 holds NY Jets[P] @ Buffalo[P], which is not chosen this week.\n"},
        {{"--game-of-week", "2:NYJ@BUF"},
         "  conflict: slot 1 holds NY Jets[P] @ Buffalo[P], which moves to slot 15.\n"
         "  conflict: slot 15 holds Atlanta[P] @ Dallas[P], which moves to slot 3; NY Jets[P] @ Buffalo[P] would take "
         "its place.\n"},
    };
    for (const auto& test : cases) {
        std::vector<std::string> args = {"import", "games", file};
        args.insert(args.end(), test.rule.begin(), test.rule.end());
        run = Run(args);
        EXPECT_NE(run.out.find(test.conflicts), std::string::npos) << test.rule[0] << "\n" << run.out;
    }

    run = Run({"import", "games", file, "--skip", "2:NYJ@BUF", "--replace", "--dry-run"});
    EXPECT_NE(run.out.find("Week 2: 0 to add, 0 to change, 2 unchanged, 1 to replace (1 members' picks on displaced "
                           "games are cleared)\n"
                           "  to replace: slot 1 holds NY Jets[P] @ Buffalo[P], which is not chosen this week.\n"),
              std::string::npos)
        << run.out;
    run = Run({"import", "games", file, "--skip", "2:NYJ@BUF", "--replace"});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_NE(run.out.find("Week 2: 0 added, 0 changed, 2 unchanged, 1 replaced (1 members' picks on displaced "
                           "games were cleared)\n"
                           "  replaced: slot 1 held NY Jets[P] @ Buffalo[P], which is not chosen this week; the slot "
                           "was emptied.\n"),
              std::string::npos)
        << run.out;
    std::vector<PlayerRec> saved;
    ASSERT_TRUE(LoadPool(saved, folder.poolFile()).ok());
    ASSERT_EQ(saved.size(), 1u);
    EXPECT_EQ(saved[0].Picks[1][0], 0);
    EXPECT_EQ(saved[0].Conf[1][0], 0);
    EXPECT_EQ(saved[0].Picks[1][1], 22);  // the game kept keeps its pick
    EXPECT_EQ(saved[0].Conf[1][1], 2);
    EXPECT_EQ(SavedGames()[1][0].AwayTeam, 0);
}

// A school kept on purpose into a full week is one game too many, whether
// --rename gives it a slot or not: never another game dropped in its place.
TEST_F(CliMaintenance, KeepingAGameIntoAFullWeekIsTheSameErrorWithRename)
{
    const std::vector<std::string> schools
        = {"Air Force",  "Akron",      "Alabama",  "Arizona",        "Arkansas",      "Army",
           "Auburn",     "Ball St",    "Baylor",   "Boston College", "Bowling Green", "California",
           "Cincinnati", "Clemson",    "Colorado", "Colorado St",    "Duke",          "East Carolina",
           "Florida",    "Florida St", "Georgia",  "Georgia Tech",   "Illinois",      "Indiana",
           "Iowa",       "Iowa St",    "Kansas",   "Kansas St",      "Kentucky",      "Louisville"};
    std::string rows = "1,Nowhere Tech,Memphis\n";
    for (std::size_t i = 0; i < schools.size(); i += 2)
        rows += "1," + schools[i] + "," + schools[i + 1] + "\n";
    const std::string file = Csv("college.csv", rows);
    for (const bool rename : {false, true}) {
        std::vector<std::string> args = {"import", "games", file, "--keep", "1:Nowhere Tech@Memphis"};
        if (rename)
            args.push_back("--rename");
        const CliRun run = Run(args);
        EXPECT_EQ(run.status, 1) << rename;
        EXPECT_NE(run.err.find("Week 1: 16 games chosen, more than the 15 a week can hold: leave one out with --skip "
                               "1:AWAY@HOME.\n"),
                  std::string::npos)
            << rename << "\n"
            << run.err;
    }
    EXPECT_FALSE(std::filesystem::exists(folder.gameFile()));
}

// Members' picks from a form tool's file: previewed, then saved once; any
// error leaves Pool.dat as it was.
TEST_F(CliMaintenance, ImportPicksPreviewsThenSavesOnce)
{
    test::WriteSampleSeason(folder);
    const std::string before = test::ReadBytes(folder.poolFile());
    test::WriteBytes(temp / "form.csv",
                     "Timestamp,Your name,week,g1,g15,tiebreak\n"
                     "2026-12-10,Dee,2,Akron,Arkansas,33\n2026-12-10,Ann,2,away,home,40\n");
    test::WriteBytes(temp / "bad.csv", "member,week,g1\nNobody,2,Akron\n");
    const std::string form = (temp / "form.csv").string();
    CliRun run = Run({"import", "picks", form, (temp / "bad.csv").string()});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err,
              "tailgate-cli: bad.csv, line 2, column member: no member is \"Nobody\".\n"
              "tailgate-cli: the files have errors; nothing was written\n");
    EXPECT_EQ(test::ReadBytes(folder.poolFile()), before);

    run = Run({"import", "picks", form, "--column", "Timestamp=pass"});
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.err,
              "tailgate-cli: --column needs HEADING=MEANING, with MEANING member, week, tiebreak, "
              "g1..g15, c1..c15 or ignore\n");

    // The form tool's own column is named until it is given a meaning,
    // which the settings file then remembers.
    run = Run({"import", "picks", form, "--dry-run"});
    EXPECT_EQ(run.out.substr(0, run.out.find('\n') + 1),
              "Column \"Timestamp\" is passed over; --column \"Timestamp=MEANING\" says what it holds.\n");
    run = Run({"import", "picks", form, "--column", "timestamp=IGNORE"});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_NE(test::ReadBytes(folder.settingsFile()).find("[Import Picks]\r\ntimestamp=ignore"), std::string::npos);
    EXPECT_EQ(run.out,
              "Week 2: Dee: new (form.csv, line 2)\n"
              "Week 2: Ann: conflicts with the picks there: game 1 Air Force for Akron, game 2 no pick for "
              "Alabama; its games have 3 scores (left alone; replace to import it) (form.csv, line 3)\n");
    Season season;
    ASSERT_TRUE(LoadSeason(season, folder, LoadMode::ReadOnly).ok());
    EXPECT_EQ(season.Players[3].Picks[1][0], 2);
    EXPECT_EQ(season.Players[3].Picks[1][GameOfTheWeek], 7);
    EXPECT_EQ(season.Players[3].Tiebreak[1], 33);
    EXPECT_EQ(season.Players[0].Picks[1][0], 2);  // Ann's own picks stay
    EXPECT_EQ(Run({"import", "picks", form, "--replace", "--dry-run"}).out.find("Column"), std::string::npos);

    // Nothing new: said, and the pool file is not written (a read-only one
    // would fail the save). A week left alone is nothing done.
    ::chmod(folder.poolFile().c_str(), 0444);
    run = Run({"import", "picks", form});
    EXPECT_EQ(run.status, 1) << run.err;
    EXPECT_NE(run.out.find("No picks to import: 1 of the members' weeks conflict with the picks there (--replace "
                           "imports them).\n"),
              std::string::npos);
}

TEST_F(CliMaintenance, BackupAndRestore)
{
    const std::string before(GameFileSize, 'b');
    test::WriteBytes(folder.gameFile(), before);
    CliRun run = Run({"backup"});
    ASSERT_EQ(run.status, 0) << run.err;
    const std::filesystem::path backup = run.out.substr(0, run.out.size() - 1);
    EXPECT_EQ(backup.parent_path(), temp.path() / "Backups");
    EXPECT_EQ(test::ReadBytes(backup / "Game.dat"), before);

    test::WriteBytes(folder.gameFile(), std::string(GameFileSize, 'a'));
    run = Run({"restore", backup.filename().string()});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(test::ReadBytes(folder.gameFile()), before);
    EXPECT_NE(run.out.find("Restored Game.dat\n"), std::string::npos);
    EXPECT_EQ(Run({"restore", "../.."}).status, 1);
}

// A restore killed after its journal: Game.dat is the backup's, Pool.dat
// still waits. Readers say so; a command that saves completes the restore
// first, so that nothing it saves is replaced when the restore completes.
TEST_F(CliMaintenance, ARestoreStoppedPartWayIsCompletedBeforeASaveAndReportedByReaders)
{
    test::WriteSampleSeason(folder);
    const std::string backedUpPool = test::ReadBytes(folder.poolFile());
    test::WriteBytes(temp / "Pool.dat.restoring", backedUpPool);
    test::WriteBytes(temp / "Restore.journal", "Game.dat\nPool.dat\n");
    const std::string pending = "tailgate-cli: A restore was stopped part way";

    CliRun run = Run({"check"});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err.rfind(pending, 0), 0u) << run.err;
    for (const std::vector<std::string>& reader : std::vector<std::vector<std::string>>{
             {"info"}, {"export", "standings"}, {"import", "picks", "none.csv", "--dry-run"}}) {
        run = Run(reader);
        EXPECT_EQ(run.err.rfind(pending, 0), 0u) << reader.front() << ": " << run.err;
    }
    EXPECT_TRUE(std::filesystem::exists(temp / "Restore.journal"));

    // A waiting file that is a link stops a command that saves.
    std::filesystem::rename(temp / "Pool.dat.restoring", temp / "pool.saved");
    std::filesystem::create_symlink(temp / "pool.saved", temp / "Pool.dat.restoring");
    test::WriteBytes(temp / "form.csv", "member,week,g1,tiebreak\nDee,2,Akron,33\n");
    run = Run({"import", "picks", (temp / "form.csv").string()});
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.err.find("is not a file the restore wrote"), std::string::npos) << run.err;
    EXPECT_EQ(test::ReadBytes(folder.poolFile()), backedUpPool);
    std::filesystem::remove(temp / "Pool.dat.restoring");
    std::filesystem::rename(temp / "pool.saved", temp / "Pool.dat.restoring");

    run = Run({"import", "picks", (temp / "form.csv").string()});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, "tailgate-cli: Completed an interrupted restore of Pool.dat.\n");
    EXPECT_FALSE(std::filesystem::exists(temp / "Restore.journal"));
    std::vector<std::string> finished;
    ASSERT_TRUE(FinishInterruptedRestore(folder, finished).ok());  // as the program's next start does
    Season season;
    ASSERT_TRUE(LoadSeason(season, folder, LoadMode::ReadOnly).ok());
    EXPECT_EQ(season.Players[3].Tiebreak[1], 33);
    EXPECT_EQ(Run({"check"}).status, 0);
}

// Two members with one ID (a pool whose counter fell behind): check names
// them in one line and fails.
TEST_F(CliMaintenance, CheckNamesMembersWhoShareAnId)
{
    test::WriteSampleSeason(folder);
    std::vector<PlayerRec> players(3);
    players[0].Name = "Ann  Vance";
    players[0].PlayerId = 1;
    players[1].Name = "Bob";
    players[1].PlayerId = 2;
    players[2].Name = "5";
    players[2].PlayerId = 1;
    ASSERT_TRUE(RewritePool(players, folder.poolFile(), folder.rosterTempFile()).ok());
    const CliRun run = Run({"check"});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, "tailgate-cli: Members \"Ann  Vance\" and \"5\" share the ID 1.\n");
    EXPECT_EQ(run.out, "");
}

TEST_F(CliMaintenance, RestoreRefusesAPartOfABackupOrALinkedFile)
{
    test::WriteBytes(folder.gameFile(), std::string(GameFileSize, 'b'));
    test::WriteBytes(folder.poolFile(), std::string(30 * PlayerRecordSize, 'b'));
    CliRun run = Run({"backup"});
    ASSERT_EQ(run.status, 0) << run.err;
    const std::filesystem::path backup = run.out.substr(0, run.out.size() - 1);
    std::filesystem::resize_file(backup / "Pool.dat", 19 * PlayerRecordSize);  // as a killed copy leaves it
    std::filesystem::remove(backup / "Game.dat");
    std::filesystem::create_symlink("/etc/passwd", backup / "Game.dat");
    test::WriteBytes(folder.poolFile(), std::string(30 * PlayerRecordSize, 'a'));

    run = Run({"restore", backup.filename().string()});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.out, "");
    EXPECT_NE(run.err.find("nothing was restored"), std::string::npos) << run.err;
    EXPECT_EQ(test::ReadBytes(folder.poolFile()), std::string(30 * PlayerRecordSize, 'a'));
    EXPECT_EQ(test::ReadBytes(folder.gameFile()), std::string(GameFileSize, 'b'));
}

}  // namespace
}  // namespace tailgate
