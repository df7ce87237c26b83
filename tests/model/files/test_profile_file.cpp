/*
 * Tests ProfileDocument, which parses settings text from bytes, answers reads, applies writes and
 * section deletions, and writes itself back with toBytes. It also tests SettingsFile, which
 * applies the same operations to a file on disk. Reads match sections and keys in any case, trim
 * spaces and outer quotes, cut the result to a character limit and fall back to a default. Writes
 * change only the lines they touch, and a document that is not changed gives back its input byte
 * for byte, even for arbitrary bytes.
 */
#include "model/files/profile_file.h"

#include "support/test_files.h"

#include <gtest/gtest.h>

#include <random>

namespace tailgate {
namespace {

using test::ReadBytes;
using test::TempFolder;
using test::WriteBytes;

// A settings file as an organiser might have left it: comments, blank
// lines, odd case, a line without its CR, no line end at the very end.
const std::string kOldFile = "; Pool settings\r\n"
                             "[tailgate]\r\n"
                             "CurrentWeek=6\r\n"
                             "\r\n"
                             "[OPTIONS]\n"
                             "  PoolSort = Confidence  \r\n"
                             "; keep this note\r\n"
                             "PointSpreads=Yes\r\n"
                             "\r\n"
                             "[School Name]\r\n"
                             "17=\"  Buffalo Bills  \"\r\n"
                             "18=Brigham Young University Cougars";

TEST(ProfileDocument, ReadsKeysWithDefaultsCutsAndAnyCase)
{
    const auto document = ProfileDocument::fromBytes(kOldFile);
    // maxChars is the longest result allowed; each expected value already shows the cut.
    struct Case {
        const char* section;
        const char* key;
        std::size_t maxChars;
        const char* value;
    } const cases[] = {
        {"Tailgate", "CurrentWeek", 3, "6"},
        {"Options", "POOLSORT", 10, "Confidence"},
        {"options", "PoolSort", 4, "Conf"},
        {"Options", "MondayPts", 16, "default"},
        {"Missing", "CurrentWeek", 16, "default"},
        {"School Name", "17", 18, "  Buffalo Bills  "},
        {"School Name", "18", 18, "Brigham Young Univ"},
        {"Tailgate", "; Pool settings", 20, "default"},
    };
    // Every case uses "default" as its fallback; for example, PoolSort cut to 4 characters gives
    // "Conf", and a comment line is never taken as a key.
    for (const auto& c : cases)
        EXPECT_EQ(document.read(c.section, c.key, "default", c.maxChars), c.value) << c.section << "/" << c.key;
    // The default is cut to maxChars too: "GamesPlayed" at 4 becomes "Game".
    EXPECT_EQ(document.read("Options", "Nothing", "GamesPlayed", 4), "Game");
}

TEST(ProfileDocument, UntouchedFileKeepsEveryByte)
{
    // Comments, blank lines, a bare LF line end and the missing final line end all come back
    // unchanged.
    EXPECT_EQ(ProfileDocument::fromBytes(kOldFile).toBytes(), kOldFile);
}

TEST(ProfileDocument, WritingAKeyChangesOnlyItsLine)
{
    auto document = ProfileDocument::fromBytes(kOldFile);
    // The rewritten line keeps the key's stored spelling, PoolSort, and loses the spaces around
    // it, while the [OPTIONS] header keeps its bare LF.
    document.write("OPTIONS", "poolsort", "Wins");
    document.write("Options", "MondayPts", "WinningMargin");  // new key: end of its section
    document.write("School Name", "17", "Bills");
    document.write("Background", "Graphic", "None");  // new section: end of file

    // The last original line gains a CRLF because new text now follows it; new and rewritten lines
    // end in CRLF.
    const std::string expected = "; Pool settings\r\n"
                                 "[tailgate]\r\n"
                                 "CurrentWeek=6\r\n"
                                 "\r\n"
                                 "[OPTIONS]\n"
                                 "PoolSort=Wins\r\n"
                                 "; keep this note\r\n"
                                 "PointSpreads=Yes\r\n"
                                 "MondayPts=WinningMargin\r\n"
                                 "\r\n"
                                 "[School Name]\r\n"
                                 "17=Bills\r\n"
                                 "18=Brigham Young University Cougars\r\n"
                                 "[Background]\r\n"
                                 "Graphic=None\r\n";
    EXPECT_EQ(document.toBytes(), expected);
}

TEST(ProfileDocument, ValuesCannotForgeLinesOrSections)
{
    ProfileDocument document;
    // CR and LF in a value each become a space, so "\r\n" turns into two spaces and no [Options]
    // section is created.
    document.write("Picksheets", "Comment", "Due Friday\r\n[Options]\nPointSpreads=Yes");
    EXPECT_EQ(document.toBytes(), "[Picksheets]\r\nComment=Due Friday  [Options] PointSpreads=Yes\r\n");
    EXPECT_EQ(document.read("Options", "PointSpreads", "No", 4), "No");
}

TEST(ProfileDocument, TextOutsideTheCodePageIsStoredAsQuestionMarks)
{
    ProfileDocument document;
    // Text is stored in a single-byte code page: ö becomes byte 0xF6, and a character outside the
    // page becomes '?'; reading converts the bytes back to the program's text.
    document.write("School Name", "3", "K\u00f6ln \u65e5");
    EXPECT_EQ(document.toBytes(), "[School Name]\r\n3=K\xf6ln ?\r\n");
    EXPECT_EQ(document.read("School Name", "3", "", 18), "K\u00f6ln ?");
}

TEST(ProfileDocument, DeletedSectionIsGoneWhateverTheCaseOfItsName)
{
    // The two sections differ only in case, and one call removes both and returns true; a second
    // call finds nothing and returns false.
    auto document = ProfileDocument::fromBytes("[Digits]\r\n1=5\r\n[Other]\r\nA=1\r\n[DIGITS]\r\n2=7\r\n");
    EXPECT_TRUE(document.deleteSection("digits"));
    EXPECT_EQ(document.toBytes(), "[Other]\r\nA=1\r\n");
    EXPECT_FALSE(document.deleteSection("Digits"));
}

TEST(SettingsFile, WritesCreateTheFileAndKeepOtherLines)
{
    TempFolder folder;
    const SettingsFile settings(folder / "Tailgate.ini");
    // Writing to a missing file creates it with only the new section and key.
    ASSERT_TRUE(settings.write("Tailgate", "CurrentWeek", "7").ok());
    EXPECT_EQ(ReadBytes(settings.path()), "[Tailgate]\r\nCurrentWeek=7\r\n");

    WriteBytes(settings.path(), kOldFile);
    ASSERT_TRUE(settings.write("Tailgate", "CurrentWeek", "12").ok());
    // The untouched lines keep their spacing and bare LF; deleting the section under another case
    // removes its header and keys but keeps the blank line before it.
    ASSERT_TRUE(settings.deleteSection("school name").ok());
    std::string value;
    ASSERT_TRUE(settings.read("Tailgate", "CurrentWeek", "1", 3, value).ok());
    EXPECT_EQ(value, "12");
    EXPECT_EQ(ReadBytes(settings.path()),
              "; Pool settings\r\n[tailgate]\r\nCurrentWeek=12\r\n\r\n[OPTIONS]\n  PoolSort = Confidence  \r\n"
              "; keep this note\r\nPointSpreads=Yes\r\n\r\n");
}

TEST(SettingsFile, MissingFileReadsDefaultsAndDeletingCreatesNothing)
{
    TempFolder folder;
    const SettingsFile settings(folder / "Tailgate.ini");
    std::string value;
    // A missing file is not an error: the read gives the default, and deleting a section does not
    // create the file.
    ASSERT_TRUE(settings.read("Options", "PoolSort", "Wins", 10, value).ok());
    EXPECT_EQ(value, "Wins");
    ASSERT_TRUE(settings.deleteSection("Digits").ok());
    EXPECT_FALSE(std::filesystem::exists(settings.path()));
}

TEST(SettingsFile, FailedWriteReportsAndKeepsTheFile)
{
    TempFolder folder;
    const SettingsFile settings(folder / "Tailgate.ini");
    WriteBytes(settings.path(), kOldFile);
    // Only the folder is made read-only; the write must fail, name the file in its message and
    // leave the old bytes. It runs without root's rights because root ignores these modes.
    std::filesystem::permissions(folder.path(), std::filesystem::perms(0555));

    const auto failedWithMessage = test::RunWithoutPrivileges([&] {
        const Status status = settings.write("Tailgate", "CurrentWeek", "9");
        return !status.ok() && status.message().find("Tailgate.ini") != std::string::npos;
    });
    if (!failedWithMessage)
        GTEST_SKIP() << "cannot run without root's rights here";
    EXPECT_TRUE(*failedWithMessage);
    EXPECT_EQ(ReadBytes(settings.path()), kOldFile);
}

TEST(ProfileDocument, AnyBytesParseAndKeepTheirBytes)
{
    // The fixed seed gives the same 300 rounds on every run; the alphabet mixes brackets, equals
    // signs, semicolons, quotes, CR, LF and bytes above 0x7F to make broken lines.
    std::mt19937 random(5);
    const std::string alphabet = "[]=;\r\n \"'abcAB\x80\xff";
    for (int round = 0; round < 300; ++round) {
        std::string bytes(random() % 200, ' ');
        for (char& byte : bytes)
            byte = alphabet[random() % alphabet.size()];
        auto document = ProfileDocument::fromBytes(bytes);
        // Whatever the bytes, the round trip is exact; a write can then be read back under other
        // case and removed again.
        EXPECT_EQ(document.toBytes(), bytes);
        document.write("a", "b", "value");
        EXPECT_EQ(document.read("A", "B", "", 10), "value");
        document.deleteSection("a");
        EXPECT_FALSE(document.contains("a", "b"));
    }
}

}  // namespace
}  // namespace tailgate
