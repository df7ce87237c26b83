#include "cli/cli_commands.h"

#include "model/files/season_load.h"
#include "support/CliRun.h"
#include "support/SampleSeason.h"
#include "support/test_files.h"

#include <gtest/gtest.h>

namespace tailgate {
namespace {

using test::CliRun;

class CliPicks : public ::testing::Test {
protected:
    void SetUp() override { test::WriteSampleSeason(folder); }

    CliRun Run(std::vector<std::string> args) { return test::RunOnFolder(temp.path().string(), std::move(args)); }

    std::string File(const std::string& name, const std::string& text)
    {
        test::WriteBytes(temp / name, text);
        return (temp / name).string();
    }

    test::TempFolder temp;
    PoolFolder folder{temp.path()};
};

// An import that does nothing says why and fails; what its columns hold is
// remembered only by an import that saves.
TEST_F(CliPicks, AnImportThatDoesNothingFailsAndRemembersNothing)
{
    const std::string pool = test::ReadBytes(folder.poolFile());
    const std::string conflicts = File("form.csv", "Timestamp,member,week,g1\nx,Ann,2,Air Force\n");
    CliRun run = Run({"import", "picks", conflicts, "--column", "Timestamp=ignore"});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.out,
              "Week 2: Ann: conflicts with the picks there: game 1 Air Force for Akron, game 2 no pick for Alabama, "
              "game 15 no pick for Arkansas St and 1 more; its games have 3 scores (left alone; replace to import it) "
              "(form.csv, line 2)\n"
              "No picks to import: 1 of the members' weeks conflict with the picks there (--replace imports them).\n");
    EXPECT_EQ(run.err, "tailgate-cli: nothing was imported\n");
    EXPECT_EQ(test::ReadBytes(folder.settingsFile()).find("Import Picks"), std::string::npos);

    run = Run({"import", "picks", File("empty.csv", "member,week,g1\n")});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.out, "No picks to import: the files hold no rows of picks.\n");

    run = Run({"import", "picks", conflicts, "--column", "Timestamp=ignore", "--replace"});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_NE(test::ReadBytes(folder.settingsFile()).find("[Import Picks]\r\ntimestamp=ignore"), std::string::npos);
    EXPECT_NE(test::ReadBytes(folder.poolFile()), pool);

    // A week without games has no page to fill.
    run = Run({"export", "pickform", "--week", "5"});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, "tailgate-cli: week 5 has no games: no picksheet was written\n");
}

// A row that holds a member's name alone stops nothing: it is an error, and
// so is a tiebreak the picks editor could not show.
TEST_F(CliPicks, AShortRowOrATiebreakPastTwoDigitsIsAnError)
{
    const std::string pool = test::ReadBytes(folder.poolFile());
    CliRun run = Run({"import", "picks", File("short.csv", "member,week,g1\nDee\nCy,2,Akron\n")});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err,
              "tailgate-cli: short.csv, line 2: 1 of the header's 3 columns; a row gives a value (or an empty field) "
              "for each.\ntailgate-cli: the files have errors; nothing was written\n");
    run = Run({"import", "picks", File("tiebreak.csv", "member,week,tiebreak\nDee,2,150\n")});
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.err.find("line 2, column tiebreak: \"150\" is not a tiebreak from 0 to 99."), std::string::npos);
    EXPECT_EQ(test::ReadBytes(folder.poolFile()), pool);
}

// What a file holds beyond the pool's columns is said once: confidence
// points a pool does not use are a note, a row without picks and a heading
// of a game the pool does not have are errors with their remedy.
TEST_F(CliPicks, ColumnsThePoolCannotUseAreSaidOnce)
{
    const std::string pool = test::ReadBytes(folder.poolFile());
    CliRun run = Run({"import", "picks", "--dry-run",
                      File("conf.csv",
                           "member,week,Air Force @ Akron,Air Force @ Akron confidence,g2,KC @ CHI pts\n"
                           "Dee,2,Akron,3,Alabama,2\n")});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out,
              "conf.csv: the pool does not use confidence points; its confidence columns are passed over.\n"
              "Week 2: Dee: new (conf.csv, line 2)\n");

    for (const std::vector<std::string>& args :
         {std::vector<std::string>{File("nopicks.csv", "member,week\nDee,2\n")},
          {File("ignored.csv", "member,week,g1\nDee,2,Akron\n"), "--column", "g1=ignore"}}) {
        std::vector<std::string> command = {"import", "picks"};
        command.insert(command.end(), args.begin(), args.end());
        run = Run(command);
        EXPECT_EQ(run.status, 1);
        EXPECT_NE(run.err.find(", line 2: Dee's week 2 holds no picks.\n"), std::string::npos) << run.err;
        EXPECT_EQ(run.out, "Nothing was written.\n");
    }

    run = Run({"import", "picks", File("teams.csv", "member,week,g1,Minnesota @ Atlanta\nDee,2,Akron,x\n")});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err,
              "tailgate-cli: teams.csv, line 1, column Minnesota @ Atlanta: heading not recognised; --column "
              "\"Minnesota @ Atlanta=MEANING\" says what it holds.\n"
              "tailgate-cli: the files have errors; nothing was written\n");
    EXPECT_EQ(run.out.find("passed over"), std::string::npos) << run.out;
    EXPECT_EQ(test::ReadBytes(folder.poolFile()), pool);
}

}  // namespace
}  // namespace tailgate
