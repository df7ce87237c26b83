/*
 * Tests MemberLinks, a table that pairs member IDs with secret tokens, and the helpers for its
 * tokens, its file and its web addresses. Parse reads lines of ID, tab and token; text writes them
 * back sorted by ID; tokenOf and memberOf look up in either direction. keepFor and renew add, drop
 * and replace tokens using a source of random bytes passed in by the caller. Loading reports
 * whether the file was readable by others, saving limits it to its owner, and LinkBase checks a
 * base address that MemberLink puts in front of a token.
 */
#include "model/online/member_links.h"

#include "support/test_files.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <deque>

namespace tailgate {
namespace {

// Random bytes handed out as scripted: each call takes the next pattern,
// every byte of the token that value.
RandomBytes Scripted(std::deque<std::uint8_t> patterns)
{
    // When the script runs out, the call fails, so tests can check what happens when no token can
    // be made.
    return [patterns = std::move(patterns)](std::span<std::uint8_t> bytes) mutable {
        if (patterns.empty())
            return Status::Failure("no more random bytes");
        std::fill(bytes.begin(), bytes.end(), patterns.front());
        patterns.pop_front();
        return Status::Ok();
    };
}

// A token is 32 lowercase hex digits; the two tokens differ, so duplicate checks can tell them
// apart.
const std::string kTokenA(32, 'a');
const std::string kTokenB = "0123456789abcdef0123456789abcdef";

TEST(MemberLinks, FileReadsBackAsWritten)
{
    MemberLinks links;
    // CRLF line ends and a blank line are accepted, and text writes LF lines sorted by member ID,
    // so 2 comes before 7.
    ASSERT_TRUE(MemberLinks::Parse("7\t" + kTokenA + "\r\n\n2\t" + kTokenB + "\n", links).ok());
    EXPECT_EQ(links.text(), "2\t" + kTokenB + "\n7\t" + kTokenA + "\n");
    ASSERT_NE(links.tokenOf(7), nullptr);
    EXPECT_EQ(*links.tokenOf(7), kTokenA);
    EXPECT_EQ(links.tokenOf(3), nullptr);
}

TEST(MemberLinks, DamagedLinesAreRefusedByNumber)
{
    const struct {
        std::string text;
        std::string says;
    } cases[] = {
        {"1\t" + kTokenA + "\nx\t" + kTokenB + "\n", "Line 2 of the members' links is not a member ID and a link"},
        {"1 " + kTokenA + "\n", "Line 1 of the members' links is not a member ID and a link"},
        {"1\t" + kTokenA.substr(1) + "\n", "Line 1 of the members' links is not a member ID and a link"},
        {"1\t" + std::string(32, 'A') + "\n", "Line 1 of the members' links is not a member ID and a link"},
        {"-1\t" + kTokenA + "\n", "Line 1 of the members' links is not a member ID and a link"},
        {"32768\t" + kTokenA + "\n", "Line 1 of the members' links is not a member ID and a link"},
        {"1\t" + kTokenA + "\n1\t" + kTokenB + "\n", "Line 2 of the members' links repeats a member or a link"},
        {"1\t" + kTokenA + "\n2\t" + kTokenA + "\n", "Line 2 of the members' links repeats a member or a link"},
    };
    // Each case fails: an ID that is not a number, is negative or is over 32767, a space instead
    // of the tab, a token that is one character short or in uppercase, or a repeated ID or token
    // on the second line; each message starts with the line number.
    for (const auto& entry : cases) {
        MemberLinks links;
        const Status status = MemberLinks::Parse(entry.text, links);
        ASSERT_FALSE(status.ok()) << entry.text;
        EXPECT_TRUE(status.message().starts_with(entry.says)) << status.message();
    }
}

TEST(MemberLinks, OnlyTheWholeTokenFindsItsMember)
{
    MemberLinks links;
    ASSERT_TRUE(MemberLinks::Parse("4\t" + kTokenA + "\n9\t" + kTokenB + "\n", links).ok());
    EXPECT_EQ(links.memberOf(kTokenB), std::optional<std::int16_t>(9));
    EXPECT_EQ(links.memberOf(kTokenA), std::optional<std::int16_t>(4));
    // The empty string, tokens one character short or long, and a different token of the same
    // length all find nobody; ConstantTimeEqual returns false when the lengths differ.
    for (const std::string& wrong : {std::string(), kTokenB.substr(0, 31), kTokenB + "0", std::string(32, 'b')})
        EXPECT_EQ(links.memberOf(wrong), std::nullopt) << wrong;
    EXPECT_TRUE(ConstantTimeEqual(kTokenA, kTokenA));
    EXPECT_FALSE(ConstantTimeEqual(kTokenA, kTokenA.substr(1)));
}

TEST(MemberLinks, MembersGetLinksAndRemovedMembersLoseThem)
{
    MemberLinks links;
    ASSERT_TRUE(MemberLinks::Parse("1\t" + kTokenA + "\n5\t" + kTokenB + "\n", links).ok());
    bool changed = false;
    // Members 1 and 3 are kept: member 5 loses its token, member 1 keeps its token, and member 3
    // gets one whose 16 bytes are all 0x3c, written as "3c" sixteen times.
    ASSERT_TRUE(links.keepFor({1, 3}, Scripted({0x3c}), changed).ok());
    EXPECT_TRUE(changed);
    EXPECT_EQ(links.text(), "1\t" + kTokenA + "\n3\t" + "3c3c3c3c3c3c3c3c3c3c3c3c3c3c3c3c" + "\n");
    // The same members in another order change nothing and draw no random bytes, since the empty
    // script would have failed.
    ASSERT_TRUE(links.keepFor({3, 1}, Scripted({}), changed).ok());
    EXPECT_FALSE(changed);

    // A new link never repeats another member's, and the old one stops working.
    ASSERT_TRUE(links.renew(1, Scripted({0x3c, 0x3c, 0xa0})).ok());
    // The first two draws repeat member 3's token and are discarded; the third gives a fresh
    // token, and the old token no longer finds member 1.
    EXPECT_EQ(*links.tokenOf(1), "a0a0a0a0a0a0a0a0a0a0a0a0a0a0a0a0");
    EXPECT_EQ(links.memberOf(kTokenA), std::nullopt);

    // With no random bytes to draw, renew fails and member 3 keeps its token.
    const Status failed = links.renew(3, Scripted({}));
    EXPECT_FALSE(failed.ok());
    EXPECT_EQ(*links.tokenOf(3), "3c3c3c3c3c3c3c3c3c3c3c3c3c3c3c3c");  // kept when no new one could be made
}

TEST(MemberLinks, SystemTokensDiffer)
{
    std::string first;
    std::string second;
    // The system source gives well-formed tokens, and two calls give different ones.
    ASSERT_TRUE(NewToken(SystemRandomBytes, first).ok());
    ASSERT_TRUE(NewToken(SystemRandomBytes, second).ok());
    EXPECT_TRUE(IsWellFormedToken(first)) << first;
    EXPECT_NE(first, second);
}

TEST(MemberLinks, TheFileIsForItsOwnerAlone)
{
    test::TempFolder temp;
    const PoolFolder folder(temp.path());
    MemberLinks links;
    bool shared = true;
    // A missing file loads as an empty table and is not reported as shared.
    ASSERT_TRUE(LoadMemberLinks(folder, links, shared).ok());  // none yet
    EXPECT_FALSE(shared);
    EXPECT_EQ(links.text(), "");

    // Over a copy anyone could read, as a careless copy leaves it.
    test::WriteBytes(MemberLinksFile(folder), "1\t" + kTokenA + "\n");
    ::chmod(MemberLinksFile(folder).c_str(), 0644);
    ASSERT_TRUE(LoadMemberLinks(folder, links, shared).ok());
    EXPECT_TRUE(shared);
    // Saving leaves the file with mode 0600, so the next load no longer reports it as shared, and
    // the file's bytes stay the same.
    ASSERT_TRUE(SaveMemberLinks(folder, links).ok());
    struct stat info { };
    ASSERT_EQ(::stat(MemberLinksFile(folder).c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    ASSERT_TRUE(LoadMemberLinks(folder, links, shared).ok());
    EXPECT_FALSE(shared);
    EXPECT_EQ(test::ReadBytes(MemberLinksFile(folder)), "1\t" + kTokenA + "\n");

    test::WriteBytes(MemberLinksFile(folder), "1\tnot a token\n");
    // A damaged line fails the load with the file's name followed by the parser's message for that
    // line.
    const Status damaged = LoadMemberLinks(folder, links, shared);
    ASSERT_FALSE(damaged.ok());
    EXPECT_NE(damaged.message().find("MemberLinks.txt\": Line 1 "), std::string::npos) << damaged.message();
}

TEST(MemberLinks, LinkBasesAreWebAddressesEndingInOneSlash)
{
    const std::pair<std::string, std::string> taken[] = {
        {"http://192.168.1.20:8642/", "http://192.168.1.20:8642/"},
        {"https://pool.example", "https://pool.example/"},
        {"http://host/picks//", "http://host/picks/"},
    };
    // A slash is added when there is none, and several trailing slashes become one.
    for (const auto& [text, base] : taken) {
        std::string made;
        ASSERT_TRUE(LinkBase(text, made).ok()) << text;
        EXPECT_EQ(made, base);
    }
    // Refused: other schemes, no host, an empty host, a query, a fragment, a space, a control byte
    // and text with no http scheme.
    for (const std::string text : {"ftp://host/", "http://", "http:///x", "http://host/?a=1", "http://host/#top",
                                   "http://a b/", "javascript:alert(1)", "http://host/\x01", "host:8642"}) {
        std::string made;
        const Status status = LinkBase(text, made);
        EXPECT_FALSE(status.ok()) << text;
    }
    // A member's link is the base, then "m/", then the token; the default base is a loopback
    // address.
    EXPECT_EQ(MemberLink("http://h/", kTokenA), "http://h/m/" + kTokenA);
    EXPECT_EQ(DefaultLinkBase(), "http://127.0.0.1:8642/");
}

}  // namespace
}  // namespace tailgate
