/*
 * Tests the command-line tool's member links and picks inbox against a sample season written into
 * a temporary folder. Each fixture's SetUp writes the season before any Run, and Run executes the
 * tool on that folder, returning its status, out and err. The link tests parse the tab-separated
 * output with Lines and compare tokens across runs. The inbox tests store submissions through the
 * model's read and store calls, run the import, then reload the season to check what was saved.
 */
#include "model/files/data_files.h"
#include "model/files/season_load.h"
#include "model/online/inbox.h"
#include "model/online/member_links.h"
#include "model/online/submission.h"
#include "support/CliRun.h"
#include "support/SampleSeason.h"
#include "support/test_files.h"

#include <gtest/gtest.h>

#include <regex>

namespace tailgate {
namespace {

class CliLinks : public ::testing::Test {
protected:
    void SetUp() override { test::WriteSampleSeason(folder); }
    test::CliRun Run(std::vector<std::string> args) { return test::RunOnFolder(temp.path().string(), std::move(args)); }

    test::TempFolder temp;
    // folder is built from temp.path(), so temp must be declared before it; members are
    // initialised in declaration order.
    PoolFolder folder{temp.path()};
};

// "ID<TAB>name<TAB>link" lines by ID.
std::map<int, std::pair<std::string, std::string>> Lines(const std::string& out)
{
    std::map<int, std::pair<std::string, std::string>> lines;
    // Each line needs a numeric ID, a name without tabs and a link without whitespace; any other
    // line, a blank one included, is a test failure rather than skipped.
    static const std::regex line(R"(^(\d+)\t([^\t\n]*)\t(\S+)$)");
    std::istringstream in(out);
    for (std::string text; std::getline(in, text);) {
        std::smatch match;
        if (!std::regex_match(text, match, line))
            ADD_FAILURE() << "not a link line: " << text;
        else
            lines[std::stoi(match[1])] = {match[2], match[3]};
    }
    return lines;
}

TEST_F(CliLinks, EveryMemberHasOneLinkThatStaysUntilRenewed)
{
    const test::CliRun first = Run({"links"});
    ASSERT_EQ(first.status, 0) << first.err;
    const auto links = Lines(first.out);
    ASSERT_EQ(links.size(), 4u);
    EXPECT_EQ(links.at(1).first, "Ann");
    EXPECT_EQ(links.at(4).first, "Dee");
    const std::regex link(R"(http://127\.0\.0\.1:8642/m/[0-9a-f]{32})");
    for (const auto& [id, entry] : links)
        EXPECT_TRUE(std::regex_match(entry.second, link)) << entry.second;
    // The map hides output order, so the raw text's start checks that member 1 comes first.
    EXPECT_EQ(first.out.substr(0, 2), "1\t");  // in ID order

    const test::CliRun again = Run({"links", "--base", "https://pool.example:9000"});
    ASSERT_EQ(again.status, 0) << again.err;
    const auto moved = Lines(again.out);
    const std::string& bobs = links.at(2).second;
    EXPECT_EQ(moved.at(2).second, "https://pool.example:9000/m/" + bobs.substr(bobs.rfind('/') + 1));

    const test::CliRun renewed = Run({"links", "--renew", "2"});
    ASSERT_EQ(renewed.status, 0) << renewed.err;
    const auto after = Lines(renewed.out);
    // Renewing member 2 gives him a new token and leaves members 1 and 3 with the ones they had.
    EXPECT_NE(after.at(2).second, links.at(2).second);
    EXPECT_EQ(after.at(1).second, links.at(1).second);
    EXPECT_EQ(after.at(3).second, links.at(3).second);
}

TEST_F(CliLinks, WrongRequestsChangeNothing)
{
    ASSERT_EQ(Run({"links"}).status, 0);
    // The snapshot is taken after a successful run, so every failed request below is compared
    // against the same bytes.
    const std::string before = test::ReadBytes(MemberLinksFile(folder));
    // Status 1 marks a well-formed ID that no member holds; status 2 marks an argument that cannot
    // be used at all.
    const struct {
        std::vector<std::string> args;
        int status;
        std::string says;
    } cases[] = {
        {{"links", "--renew", "9"}, 1, "--renew \"9\" is no member's ID"},
        {{"links", "--renew", "x"}, 2, "--renew must be a member's ID, not \"x\""},
        {{"links", "--base", "ftp://host/"}, 2, "is no address for the links"},
        {{"links", "--base", "http://host/?x=1"}, 2, "is no address for the links"},
    };
    for (const auto& entry : cases) {
        const test::CliRun run = Run(entry.args);
        EXPECT_EQ(run.status, entry.status) << entry.args.back();
        EXPECT_NE(run.err.find(entry.says), std::string::npos) << run.err;
        // A refused request prints nothing to out and leaves the links file unchanged.
        EXPECT_EQ(run.out, "");
        EXPECT_EQ(test::ReadBytes(MemberLinksFile(folder)), before);
    }
}

TEST_F(CliLinks, MembersSharingAnIdGetNoLink)
{
    Season season;
    ASSERT_TRUE(LoadSeason(season, folder).ok());
    // The fourth member, Dee, is given Bob's ID 2. Since no links run came first, the refusal must
    // also stop the links file from being created.
    season.Players[3].PlayerId = 2;
    ASSERT_TRUE(RewritePool(season.Players, folder.poolFile(), folder.rosterTempFile()).ok());
    const test::CliRun run = Run({"links"});
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.err.find("\"Bob\" and \"Dee\" share the ID 2"), std::string::npos) << run.err;
    EXPECT_FALSE(std::filesystem::exists(MemberLinksFile(folder)));
}

// Submissions as members' pages leave them, and the organiser taking them in.
class CliInbox : public ::testing::Test {
protected:
    void SetUp() override { test::WriteSampleSeason(folder, "[Options]\r\nPoolSort=Confidence\r\n"); }
    test::CliRun Run(std::vector<std::string> args) { return test::RunOnFolder(temp.path().string(), std::move(args)); }

    // The member's week 3 as his page sends it, kept at the time given.
    std::filesystem::path Submit(int player, std::time_t at, const FormFields& fields)
    {
        // The season is reloaded on each call, so it sees picks that earlier imports saved. The
        // fields are read as week 3, turned into file text stamped with the given time and
        // address, and stored under the member's ID. The stored path is returned.
        Season season;
        EXPECT_TRUE(LoadSeason(season, folder).ok());
        Submission submission;
        std::vector<std::string> problems;
        EXPECT_TRUE(ReadSubmission(season, player, 3, fields, submission, problems));
        StoredSubmission stored;
        // player indexes Players, while the stored file is keyed by that member's PlayerId.
        const std::int16_t id = season.Players[static_cast<std::size_t>(player)].PlayerId;
        EXPECT_TRUE(StoreSubmission(folder, SubmissionFileText(season, submission, at, "127.0.0.1"),
                                    std::chrono::system_clock::from_time_t(at), id, 3, "00c0ffee", stored)
                        .ok());
        return stored.file;
    }

    PlayerRec Member(int player)
    {
        Season season;
        EXPECT_TRUE(LoadSeason(season, folder).ok());
        return season.Players[static_cast<std::size_t>(player)];
    }

    test::TempFolder temp;
    PoolFolder folder{temp.path()};
};

TEST_F(CliInbox, TheLatestSubmissionOfAWeekCountsAndMayChangeItsMind)
{
    // Two submissions for the same week at times 1000 and 2000: only the later one is imported,
    // and the output names its file. Index 2 of Picks, Conf and Tiebreak is week 3 because the
    // arrays are zero-based.
    const auto first = Submit(2, 1000, {{"week", "3"}, {"g1", "1"}, {"c1", "1"}});
    const auto second = Submit(2, 2000, {{"week", "3"}, {"g1", "2"}, {"c1", "3"}, {"tiebreak", "12"}});
    test::CliRun run = Run({"import", "picks", "--inbox"});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, "Week 3: Cy: new (" + second.filename().string() + ", line 2)\n");  // the latest
    EXPECT_EQ(Member(2).Picks[2][0], 2);
    EXPECT_EQ(Member(2).Conf[2][0], 3);
    EXPECT_EQ(Member(2).Tiebreak[2], 12);
    // Both files move to the imported folder, including the one that was superseded.
    for (const auto& file : {first, second}) {
        EXPECT_FALSE(std::filesystem::exists(file));
        EXPECT_TRUE(std::filesystem::exists(ImportedInboxFolder(folder) / file.filename()));
    }

    // A later change of mind replaces his own picks without --replace.
    Submit(2, 3000, {{"week", "3"}, {"g2", "4"}, {"c2", "2"}});
    run = Run({"import", "picks", "--inbox"});
    ASSERT_EQ(run.status, 0) << run.err;
    // Game 1 falls back to 0 because the newer submission replaced the whole week rather than
    // merging with it.
    EXPECT_EQ(Member(2).Picks[2][0], 0);
    EXPECT_EQ(Member(2).Picks[2][1], 4);

    run = Run({"import", "picks", "--inbox"});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out, "No submissions wait in the inbox.\n");
}

TEST_F(CliInbox, PicksTheOrganiserEnteredAreAConflict)
{
    // Bob's week 3 was typed by the organiser; his submission differs.
    const std::string pool = test::ReadBytes(folder.poolFile());
    const auto file = Submit(1, 1000, {{"week", "3"}, {"g1", "2"}, {"c1", "3"}});
    const test::CliRun run = Run({"import", "picks", "--inbox"});
    // A conflict exits with 1, leaves the pool file byte for byte and keeps the submission
    // waiting; --replace then imports it.
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.out.find("Week 3: Bob: conflict"), std::string::npos) << run.out;
    EXPECT_EQ(test::ReadBytes(folder.poolFile()), pool);
    EXPECT_TRUE(std::filesystem::exists(file));  // still waiting

    EXPECT_EQ(Run({"import", "picks", "--inbox", "--replace"}).status, 0);
    EXPECT_EQ(Member(1).Picks[2][0], 2);
    EXPECT_FALSE(std::filesystem::exists(file));
}

TEST_F(CliInbox, MissingListsWhoHasNeitherPicksNorASubmission)
{
    test::CliRun run = Run({"missing"});
    ASSERT_EQ(run.status, 0) << run.err;
    // Each line holds an ID, a name and a link, and the link field stays empty while no links
    // exist.
    EXPECT_EQ(run.out, "3\tCy\t\n4\tDee\t\n");  // week 3; no links given yet

    ASSERT_EQ(Run({"links"}).status, 0);
    Submit(2, 1000, {{"week", "3"}, {"g1", "1"}});
    run = Run({"missing", "--base", "http://pool/"});
    ASSERT_EQ(run.status, 0) << run.err;
    // Cy's stored but unimported submission takes him off the list; Dee's link is built on the
    // --base address.
    EXPECT_TRUE(std::regex_match(run.out, std::regex("4\tDee\thttp://pool/m/[0-9a-f]{32}\n"))) << run.out;
    EXPECT_EQ(Run({"missing", "--week", "1"}).out.substr(0, 6), "4\tDee\t");  // Cy played week 1
}

TEST_F(CliInbox, FilesOrTheInboxNotBoth)
{
    const test::CliRun run = Run({"import", "picks", "picks.csv", "--inbox"});
    // Giving both files and --inbox is a usage error with status 2, and so is giving neither.
    EXPECT_EQ(run.status, 2);
    EXPECT_NE(run.err.find("import picks reads the files given or --inbox, not both"), std::string::npos) << run.err;
    EXPECT_EQ(Run({"import", "picks"}).status, 2);
}

}  // namespace
}  // namespace tailgate
