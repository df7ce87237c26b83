/*
 * Tests reading a picks form, writing it out, and storing it in the inbox. ReadSubmission checks
 * the fields against the open week and the schedule, filling a Submission or collecting the
 * reasons for refusal in `problems`. SubmissionFileText turns an accepted submission into CSV,
 * which the picks import must read back as the same picks. StoreSubmission writes that text into
 * the inbox under a name built from the time, member, week and receipt code. SetUp makes the
 * sample week 3 a confidence pool and loads it.
 */
#include "model/online/submission.h"

#include "model/entry/picks_import.h"
#include "model/files/season_load.h"
#include "support/SampleSeason.h"
#include "support/test_files.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace tailgate {
namespace {

// The sample pool's week 3 as a confidence pool: game 1 is team 1 at team 2,
// game 2 team 3 at team 4, game 15 (the game of the week) team 7 at team 8.
class Submissions : public ::testing::Test {
protected:
    void SetUp() override
    {
        test::WriteSampleSeason(folder, "[Options]\r\nPoolSort=Confidence\r\n");
        ASSERT_TRUE(LoadSeason(season, folder).ok());
    }

    // Reads every form as player 2's, with week 3 the week open for picking.
    bool Read(const FormFields& fields) { return ReadSubmission(season, 2, 3, fields, submission, problems); }

    test::TempFolder temp;
    PoolFolder folder{temp.path()};
    Season season;
    Submission submission;
    std::vector<std::string> problems;
};

TEST_F(Submissions, AFormReadsAsThePicksItHolds)
{
    // A blank pick and blank points for game 3 count as no pick, not as a fault.
    ASSERT_TRUE(Read({{"week", "3"},
                      {"g1", "2"},
                      {"c1", "3"},
                      {"g2", "3"},
                      {"c2", "1"},
                      {"g15", "8"},
                      {"c15", "2"},
                      {"tiebreak", "41"},
                      {"g3", ""},
                      {"c3", ""}}))
        << problems.front();
    EXPECT_EQ(submission.player, 2);
    EXPECT_EQ(submission.week, 3);
    // Games are numbered from 1 on the form and indexed from 0 here, so g15 lands at 14.
    EXPECT_EQ(submission.picks[0], 2);
    EXPECT_EQ(submission.picks[1], 3);
    EXPECT_EQ(submission.picks[14], 8);
    EXPECT_EQ(submission.conf[0], 3);
    EXPECT_EQ(submission.conf[14], 2);
    EXPECT_EQ(submission.tiebreak, std::optional<int>(41));
}

TEST_F(Submissions, WrongFormsAreRefusedWithTheirReasons)
{
    // Each form must be refused, and its reason must be one of the problems reported, not
    // necessarily the only one.
    const struct {
        FormFields fields;
        std::string reason;
    } cases[] = {
        {{{"week", "2"}, {"g1", "2"}},
         "These picks are not for week 3, the week open for picking; open your link again."},
        {{{"g1", "2"}}, "These picks are not for week 3, the week open for picking; open your link again."},
        {{{"week", "3"}, {"g1", "5"}}, "Game 1: the pick is neither of its teams."},
        {{{"week", "3"}, {"g1", "x"}}, "Game 1: the pick is neither of its teams."},
        {{{"week", "3"}, {"g4", "1"}}, "Game 4 is not on the schedule."},
        {{{"week", "3"}, {"g1", "2"}, {"c1", "4"}}, "Game 1: enter a value between 1 and 3."},
        {{{"week", "3"}, {"g1", "2"}, {"c1", "0"}}, "Game 1: enter a value between 1 and 3."},
        {{{"week", "3"}, {"g1", "2"}, {"c1", "2"}, {"g2", "3"}, {"c2", "2"}}, "Game 2: 2 is already used for game 1."},
        {{{"week", "3"}, {"c2", "2"}}, "Game 2 has confidence points but no pick."},
        {{{"week", "3"}, {"tiebreak", "100"}}, "The tiebreak is a number from 0 to 99."},
        {{{"week", "3"}, {"tiebreak", "-1"}}, "The tiebreak is a number from 0 to 99."},
        {{{"week", "3"}, {"g1", "2"}, {"g1", "1"}}, "The form holds \"g1\" twice."},
        {{{"week", "3"}, {"id", "1"}}, "The form holds \"id\", which the picks page does not send."},
        {{{"week", "3"}, {"g16", "1"}}, "The form holds \"g16\", which the picks page does not send."},
        {{{"week", "3"}, {"g01", "1"}}, "The form holds \"g01\", which the picks page does not send."},
        {{{"week", "3"}, {"g1", ""}, {"tiebreak", "3"}}, "Pick at least one game."},
    };
    for (const auto& entry : cases) {
        // Resetting lets the check on picks[0] speak for this case alone.
        submission = Submission{};
        EXPECT_FALSE(Read(entry.fields)) << entry.reason;
        EXPECT_NE(std::find(problems.begin(), problems.end(), entry.reason), problems.end())
            << entry.reason << "\nbut: " << (problems.empty() ? "nothing" : problems.front());
        // A refused read leaves the submission as it was.
        EXPECT_EQ(submission.picks[0], 0);  // nothing kept
    }
}

// What the inbox keeps, the picks import reads back as the same picks.
TEST_F(Submissions, TheKeptFileImportsAsTheSubmission)
{
    ASSERT_TRUE(Read({{"week", "3"}, {"g1", "1"}, {"c1", "2"}, {"g15", "8"}, {"c15", "3"}, {"tiebreak", "7"}}));
    // The time is given in Unix seconds; the text gains submitted and address columns after the
    // pick columns.
    const std::string text = SubmissionFileText(season, submission, 1'797'301'800, "192.168.1.7");
    EXPECT_NE(text.find(",submitted,address\r\n"), std::string::npos) << text;
    EXPECT_NE(text.find(",2026-12-15T02:30:00Z,192.168.1.7\r\n"), std::string::npos) << text;

    std::vector<ImportedPicks> rows;
    std::vector<std::string> errors;
    // The import must accept the extra columns and map the row back to player 2.
    ReadImportedPicks({{"inbox.csv", text}}, season, std::nullopt, rows, errors);
    ASSERT_TRUE(errors.empty()) << errors.front();
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].player, 2);
    EXPECT_EQ(rows[0].week, 3);
    EXPECT_EQ(rows[0].picks[0], 1);
    // Game 2 was not on the form, so it reads back as no pick.
    EXPECT_EQ(rows[0].picks[1], 0);
    EXPECT_EQ(rows[0].picks[14], 8);
    EXPECT_EQ(rows[0].conf[0], 2);
    EXPECT_EQ(rows[0].conf[14], 3);
    EXPECT_EQ(rows[0].tiebreak, 7);
}

TEST_F(Submissions, AStoredSubmissionIsAWholeFileForItsOwner)
{
    StoredSubmission stored;
    // The 2500 microseconds show up in the file name as .002500, so two sends within one second
    // get different names.
    const auto at = std::chrono::system_clock::from_time_t(1'797'301'800) + std::chrono::microseconds(2'500);
    ASSERT_TRUE(StoreSubmission(folder, "text", at, 3, 3, "0badf00d", stored).ok());
    EXPECT_EQ(stored.file, InboxFolder(folder) / "20261215T023000.002500Z-3-w3-0badf00d.csv");
    EXPECT_EQ(test::ReadBytes(stored.file), "text");
    struct stat info { };
    ASSERT_EQ(::stat(stored.file.c_str(), &info), 0);
    // Only the owner may read or write the file.
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    // The same name again (the same second, member and code) replaces nothing.
    EXPECT_FALSE(StoreSubmission(folder, "other", at, 3, 3, "0badf00d", stored).ok());
    EXPECT_EQ(test::ReadBytes(InboxFolder(folder) / "20261215T023000.002500Z-3-w3-0badf00d.csv"), "text");
}

}  // namespace
}  // namespace tailgate
