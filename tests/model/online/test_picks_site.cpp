/*
 * Runs PicksSite::handle end to end against a pool folder in a temporary directory. SetUp makes
 * the sample week 3 a confidence pool and gives the roster member whose token `cy` holds a name
 * that needs HTML escaping. It also gives members 1 to 4 saved links. Get and Post send every
 * request from one address at kNow, so log lines can be compared whole. Waiting counts what
 * reached the inbox. The site's random source is a fixed fill, so receipt codes are predictable.
 */
#include "model/online/picks_site.h"

#include "model/files/data_files.h"
#include "model/files/season_load.h"
#include "model/online/inbox.h"
#include "support/SampleSeason.h"
#include "support/test_files.h"

#include <gtest/gtest.h>

namespace tailgate {
namespace {

// The sample pool's week 3, a confidence pool, with Cy's name made to need
// escaping; every member has a link.
class PicksSiteTest : public ::testing::Test {
protected:
    // The site member is built before SetUp runs, so it must find the roster and links in the
    // folder at request time. ANewLinkEndsTheOldOne relies on the same thing.
    void SetUp() override
    {
        test::WriteSampleSeason(folder, "[Options]\r\nPoolSort=Confidence\r\n");
        Season season;
        ASSERT_TRUE(LoadSeason(season, folder).ok());
        // Index 2 is the member logged as 3 and linked through tokenOf(3). The `<`, `>` and `&`
        // let the page test check escaping.
        season.Players[2].Name = "Cy <b>&";
        ASSERT_TRUE(RewritePool(season.Players, folder.poolFile(), folder.rosterTempFile()).ok());
        bool changed = false;
        // Gives members 1 to 4 a link each, drawing real random bytes. `changed` is not checked
        // here.
        ASSERT_TRUE(links.keepFor({1, 2, 3, 4}, SystemRandomBytes, changed).ok());
        ASSERT_TRUE(SaveMemberLinks(folder, links).ok());
        // Holds the member's full path, "/m/" plus his token. The first test trims and extends it
        // to build near misses.
        cy = "/m/" + *links.tokenOf(3);
    }

    SiteResponse Get(const std::string& path) { return site.handle({"GET", path, {}, "10.0.0.9", kNow}); }
    SiteResponse Post(const std::string& path, FormFields form)
    {
        return site.handle({"POST", path, std::move(form), "10.0.0.9", kNow});
    }
    // Reads the inbox folder afresh on each call, so the count reflects every accepted submission
    // so far.
    std::size_t Waiting() const
    {
        InboxFiles inbox;
        EXPECT_TRUE(ReadInbox(folder, inbox).ok());
        return inbox.paths.size();
    }

    const std::chrono::system_clock::time_point kNow
        = std::chrono::system_clock::from_time_t(1'797'301'800);  // 2026-12-15 02:30:00 UTC
    test::TempFolder temp;
    PoolFolder folder{temp.path()};
    MemberLinks links;
    std::string cy;
    // Every byte the site asks for comes back as 0xab, which is why a receipt code reads
    // "abababab".
    PicksSite site{folder, [](std::span<std::uint8_t> bytes) {
                       std::fill(bytes.begin(), bytes.end(), 0xab);
                       return Status::Ok();
                   }};
};

TEST_F(PicksSiteTest, OnlyAMembersOwnLinkLeadsAnywhere)
{
    // A token of the right shape that no member holds.
    const std::string wrong(32, '0');
    // The near misses cover: the root, an empty token, a trailing slash, a token one character
    // short, paths into the pool folder, and a valid token followed by a query string.
    for (const std::string& path :
         std::vector<std::string>{"/", "/m/", "/m/" + wrong, cy + "/", cy.substr(0, cy.size() - 1), "/m/../Pool.dat",
                                  "/Pool.dat", "/m/" + cy.substr(3) + "?x"}) {
        EXPECT_EQ(Get(path).status, 404) << path;
        EXPECT_EQ(Post(path, {{"week", "3"}, {"g1", "2"}}).status, 404) << path;
    }
    // A method other than GET or POST gets 405 even on a valid link.
    EXPECT_EQ(site.handle({"PUT", cy, {}, "10.0.0.9", kNow}).status, 405);
    // A link of no member is logged once a form is sent to it.
    const std::string log = test::ReadBytes(ServerLogFile(folder));
    // The member columns hold "-" because no link matched.
    EXPECT_EQ(log.substr(0, log.find('\n') + 1), "2026-12-15T02:30:00Z\t-\t10.0.0.9\t-\trefused\tunknown link\n");
    EXPECT_EQ(Waiting(), 0u);
    // The stylesheet is served outside the /m/ paths.
    EXPECT_EQ(Get("/site.css").contentType, "text/css; charset=utf-8");
}

TEST_F(PicksSiteTest, AMemberPicksAndGetsAReceipt)
{
    const SiteResponse page = Get(cy);
    ASSERT_EQ(page.status, 200);
    EXPECT_NE(page.body.find("<h1>Week 3 picks</h1>"), std::string::npos);
    EXPECT_NE(page.body.find("For Cy &lt;b&gt;&amp;."), std::string::npos);
    EXPECT_NE(page.body.find("<form method=\"post\" action=\"" + cy + "\">"), std::string::npos);
    EXPECT_NE(page.body.find("name=\"g1\" value=\"1\""), std::string::npos);
    // The page must work without any script.
    EXPECT_EQ(page.body.find("<script"), std::string::npos);

    // Picks for games 1 and 15 with 3 and 1 points; in this three-game week, points run 1 to 3.
    const SiteResponse receipt = Post(cy, {{"week", "3"}, {"g1", "2"}, {"c1", "3"}, {"g15", "7"}, {"c15", "1"}});
    ASSERT_EQ(receipt.status, 200) << receipt.body;
    EXPECT_NE(receipt.body.find("Receipt <span class=\"code\">abababab</span>"), std::string::npos);
    EXPECT_NE(receipt.body.find("received 2026-12-15 02:30:00 UTC"), std::string::npos);
    EXPECT_EQ(Waiting(), 1u);
    // The accepted line names the member and lists only the games the form changed.
    EXPECT_EQ(test::ReadBytes(ServerLogFile(folder)),
              "2026-12-15T02:30:00Z\t3\t10.0.0.9\t3\taccepted\treceipt abababab; games 1, 15 changed\n");

    // His page shows what he sent while it waits for the organiser.
    const SiteResponse again = Get(cy);
    // Until the organiser takes it in, the page reflects the waiting submission rather than the
    // stored picks.
    EXPECT_NE(again.body.find("name=\"g1\" value=\"2\" checked"), std::string::npos);
    EXPECT_NE(again.body.find("name=\"c1\" min=\"1\" max=\"3\" inputmode=\"numeric\" aria-label=\"Points for game 1\" "
                              "value=\"3\""),
              std::string::npos)
        << again.body;
}

TEST_F(PicksSiteTest, RefusedPicksSayWhyAndKeepNothing)
{
    // Two faults at once: 9 points is outside 1 to 3, and "id" is a field the page never sends.
    const SiteResponse refused = Post(cy, {{"week", "3"}, {"g1", "2"}, {"c1", "9"}, {"id", "1"}});
    EXPECT_EQ(refused.status, 400);
    EXPECT_NE(refused.body.find("<li>Game 1: enter a value between 1 and 3.</li>"), std::string::npos);
    EXPECT_NE(refused.body.find("<li>The form holds &quot;id&quot;, which the picks page does not send.</li>"),
              std::string::npos)
        << refused.body;
    EXPECT_EQ(Waiting(), 0u);
    // The log joins every reason on one line, the form-level reason before the per-game one.
    EXPECT_EQ(test::ReadBytes(ServerLogFile(folder)),
              "2026-12-15T02:30:00Z\t3\t10.0.0.9\t3\trefused\tThe form holds \"id\", which the picks page does not "
              "send. Game 1: enter a value between 1 and 3.\n");
}

TEST_F(PicksSiteTest, ANewLinkEndsTheOldOne)
{
    // Renewing replaces member 3's token, and the site reads the saved file, so the old path goes
    // dead at once.
    ASSERT_TRUE(links.renew(3, SystemRandomBytes).ok());
    ASSERT_TRUE(SaveMemberLinks(folder, links).ok());
    EXPECT_EQ(Get(cy).status, 404);
    EXPECT_EQ(Get("/m/" + *links.tokenOf(3)).status, 200);
}

}  // namespace
}  // namespace tailgate
