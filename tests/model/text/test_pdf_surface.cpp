/*
 * Tests PdfSurface, which lays out text and lines in twips on Letter pages and builds a PDF 1.4
 * file. The cross-reference offsets must point at their objects, and each content stream's /Length
 * must end at endstream. Text must be escaped and encoded as WinAnsi bytes, and widths come from
 * the base-font metrics with kerning. The helpers parse the finished document so the tests can
 * check its structure byte for byte.
 */
#include "model/files/pool_folder.h"
#include "model/files/season_load.h"
#include "model/scoring/results_print.h"
#include "model/scoring/standings.h"
#include "model/text/pdf_surface.h"
#include "model/text/text_codec.h"
#include "support/SampleSeason.h"
#include "support/test_files.h"

#include <gtest/gtest.h>

#include <regex>

namespace tailgate {
namespace {

// The offsets the cross-reference table gives for objects 1, 2, ...
std::vector<std::size_t> XrefOffsets(const std::string& pdf)
{
    std::smatch start;
    // The file must end with startxref, the table's byte offset and %%EOF.
    EXPECT_TRUE(std::regex_search(pdf, start, std::regex("startxref\n(\\d+)\n%%EOF\n$")));
    const std::size_t xref = std::stoul(start[1]);
    EXPECT_EQ(pdf.compare(xref, 5, "xref\n"), 0);
    std::smatch header;
    const std::string table = pdf.substr(xref);
    // Entry 0 is the free head of the list and the count includes it, so objects run from 1 to
    // count-1.
    EXPECT_TRUE(std::regex_search(table, header, std::regex("^xref\n0 (\\d+)\n0000000000 65535 f \n")));
    std::vector<std::size_t> offsets;
    const int count = std::stoi(header[1]);
    for (int number = 1; number < count; ++number) {
        // Every entry is exactly 20 bytes, so object n's entry starts 20*(n-1) bytes after the
        // header.
        const std::string entry = table.substr(header.length() + 20 * static_cast<std::size_t>(number - 1), 20);
        EXPECT_TRUE(std::regex_match(entry, std::regex("\\d{10} 00000 n \n"))) << entry;
        offsets.push_back(std::stoul(entry.substr(0, 10)));
    }
    return offsets;
}

std::vector<std::string> ContentStreams(const std::string& pdf)
{
    std::vector<std::string> streams;
    const std::regex stream("<< /Length (\\d+) >>\nstream\n");
    for (auto it = std::sregex_iterator(pdf.begin(), pdf.end(), stream); it != std::sregex_iterator(); ++it) {
        // The body starts right after the stream line, and its /Length must end exactly at
        // endstream.
        const std::size_t begin = static_cast<std::size_t>(it->position() + it->length());
        const std::size_t length = std::stoul((*it)[1]);
        EXPECT_EQ(pdf.compare(begin + length, 9, "endstream"), 0);
        streams.push_back(pdf.substr(begin, length));
    }
    return streams;
}

// The standings of the sample season, one member named with the characters
// a PDF string must escape or encode.
TEST(PdfSurface, HoldsTwoLayoutsPrintedOneAfterTheOther)
{
    test::TempFolder temp;
    const PoolFolder folder(temp.path());
    test::WriteSampleSeason(folder);
    Season season;
    ASSERT_TRUE(LoadSeason(season, folder).ok());
    // Parentheses and the backslash must be escaped in a PDF string, and é written as the single
    // WinAnsi byte 0xE9 rather than its UTF-8 bytes.
    season.Players[0].Name = FitToWidth("Zoé (cap) \\", NameLength);
    StandingsModel standings(season);

    PdfSurface pdf;
    PrintStandings(pdf, standings, 1);
    PrintStandings(pdf, standings, 1);
    const std::string file = pdf.document();

    ASSERT_EQ(file.compare(0, 9, "%PDF-1.4\n"), 0);
    const auto offsets = XrefOffsets(file);
    ASSERT_FALSE(offsets.empty());
    // Each offset must land on the matching object's obj line.
    for (std::size_t i = 0; i < offsets.size(); ++i) {
        const std::string object = std::to_string(i + 1) + " 0 obj\n";
        EXPECT_EQ(file.compare(offsets[i], object.size(), object), 0) << "object " << i + 1;
    }
    // Each layout on its own page, and no page for the page break each one
    // ends with.
    EXPECT_EQ(pdf.pageCount(), 2);
    EXPECT_NE(file.find("/Type /Pages /Kids ["), std::string::npos);
    EXPECT_NE(file.find("/Count 2 >>"), std::string::npos);
    const auto streams = ContentStreams(file);
    ASSERT_EQ(streams.size(), 2U);
    for (const std::string& content : streams) {
        EXPECT_NE(content.find("(Zo\xE9 \\(cap\\) \\\\"), std::string::npos) << content;
        EXPECT_EQ(content.find("Zo\xC3\xA9"), std::string::npos);
    }
    // Printing the same standings twice gives identical pages.
    EXPECT_EQ(streams[0], streams[1]);
}

TEST(PdfSurface, PlacesTextInTheMarginsOfALetterPage)
{
    PdfSurface pdf;
    // Letter is 612 by 792 pt; less 18 pt margins on each side, that is 576 by 756 pt, times 20
    // twips per point: 11520 by 15120.
    EXPECT_EQ(pdf.pageWidth(), 11520);
    EXPECT_EQ(pdf.pageHeight(), 15120);
    // Twip 0,0 is 18 pt in from the top left corner; text hangs below it by
    // the font's ascent (Helvetica 10: 9.053 pt).
    pdf.setCurrentX(1440);
    pdf.printInline("A");
    // A is 667 thousandths of an em: at 10 pt that is 6.67 pt, or 133.4 twips.
    EXPECT_EQ(pdf.currentX(), 1440 + 667 * 10 * 20 / 1000.0);
    EXPECT_EQ(pdf.currentY(), 0);
    pdf.print("");
    EXPECT_EQ(pdf.currentX(), 0);
    // A line is ascent plus descent, (905.273 + 211.914)/1000 * 10 pt, about 223.44 twips.
    EXPECT_NEAR(pdf.currentY(), (905.273 + 211.914) * 10 * 20 / 1000, 0.01);
    pdf.setPenWidth(24);
    pdf.drawLine(0, 20, 11520, 20);
    // Kerned as the desktop sets it: A-W and W-A 37, A-Y 74 thousandths closer.
    pdf.printInline("AWAY");
    EXPECT_EQ(pdf.currentX(), (667 + 944 + 667 + 667 - 37 - 37 - 74) * 10 * 20 / 1000.0);

    pdf.newPage();
    pdf.setLandscape(true);
    EXPECT_EQ(pdf.pageWidth(), 15120);
    EXPECT_EQ(pdf.pageHeight(), 11520);
    pdf.setFont({"Courier New", 12, 700, true, true});
    pdf.print("B");
    pdf.endDocument();

    const std::string file = pdf.document();
    EXPECT_EQ(pdf.pageCount(), 2);
    const auto streams = ContentStreams(file);
    ASSERT_EQ(streams.size(), 2U);
    // x = 1440/20 + 18 = 90 pt, and y = 792 - 18 - 9.053 ascent = 764.947 pt, since PDF y counts
    // up from the bottom.
    EXPECT_NE(streams[0].find("BT /F0 10 Tf 90 764.947 Td [(A)] TJ ET"), std::string::npos) << streams[0];
    // A pen of 24 twips is 1.2 pt, and y 20 twips is 1 pt below the top margin: 792 - 18 - 1 =
    // 773.
    EXPECT_NE(streams[0].find("1.2 w 18 773 m 594 773 l S"), std::string::npos) << streams[0];
    EXPECT_NE(streams[0].find("[(A) 37 (W) 37 (A) 74 (Y)] TJ"), std::string::npos) << streams[0];
    EXPECT_NE(file.find("/MediaBox [0 0 612 792]"), std::string::npos);
    // The landscape page swaps the media box.
    EXPECT_NE(file.find("/MediaBox [0 0 792 612]"), std::string::npos);
    // Bold italic Courier, underlined below the baseline.
    EXPECT_NE(streams[1].find("BT /F11 12 Tf 18 584.01 Td [(B)] TJ ET"), std::string::npos) << streams[1];
    EXPECT_NE(streams[1].find("l S"), std::string::npos);
    EXPECT_NE(file.find("/F11 5 0 R"), std::string::npos);
    EXPECT_NE(file.find("/BaseFont /Courier-BoldOblique /Encoding /WinAnsiEncoding"), std::string::npos);
}

TEST(PdfSurface, MeasuresWithTheFontTheDesktopSubstitutes)
{
    struct Case {
        PrintFont font;
        BaseFont base;
    };
    const Case cases[] = {
        {{"Arial", 10, 400, false, false}, BaseFont::Helvetica},
        {{"Arial", 24, 600, false, true}, BaseFont::HelveticaBold},
        {{"Sans Serif", 10, 500, true, false}, BaseFont::HelveticaOblique},
        {{"Script", 10, 700, true, false}, BaseFont::HelveticaBoldOblique},
        {{"Courier New", 12, 400, false, false}, BaseFont::Courier},
        {{"Fixedsys", 9, 700, false, false}, BaseFont::CourierBold},
        {{"Times New Roman", 12, 900, true, false}, BaseFont::TimesBoldItalic},
    };
    // The family follows the name; weight 600 already counts as bold and 500 does not, and italic
    // picks the Oblique or Italic face.
    for (const Case& c : cases)
        EXPECT_EQ(BaseFontFor(c.font), c.base) << c.font.name << " " << c.font.weight;

    PdfSurface pdf;
    pdf.setFont({"Courier New", 10, 400, false, false});
    // A character is one code whatever its UTF-8 length; controls take no room.
    EXPECT_DOUBLE_EQ(pdf.textWidth("é€x"), 3 * 600 * 10 * 20 / 1000.0);
    EXPECT_DOUBLE_EQ(pdf.textWidth("\x1b"), 0);
    pdf.setFont({"Arial", 12, 700, false, false});
    // Bold Arial measures with Helvetica-Bold widths: W is 944 and é is 556.
    EXPECT_DOUBLE_EQ(pdf.textWidth("Wé"), (944 + 556) * 12 * 20 / 1000.0);
}

}  // namespace
}  // namespace tailgate
