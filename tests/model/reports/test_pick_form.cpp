#include "model/reports/pick_form.h"

#include "model/entry/picks_import.h"
#include "model/season/team_table.h"
#include "model/text/text_codec.h"

#include <gtest/gtest.h>

namespace tailgate {
namespace {

// Week 2: Air Force @ Akron with a spread, and as the game of the week
// Alabama @ a school renamed to a hostile text; a member named likewise.
Season SampleSeason()
{
    Season season;
    season.TeamNames = BuiltInTeamNames();
    season.TeamAbbrs = BuiltInTeamAbbrs();
    season.TeamNames[4] = "<script>x</script>";
    auto& week = season.Games[1];
    week[0].AwayTeam = 1;
    week[0].HomeTeam = 2;
    week[0].AwaySpread = 3.5f;
    week[GameOfTheWeek].AwayTeam = 3;
    week[GameOfTheWeek].HomeTeam = 4;
    season.Options.PointSpreads = "Yes";
    season.Options.PoolSort = "Confidence";
    for (const char* name : {"Ann", "\"&'<b>"}) {
        PlayerRec player;
        player.Name = FitToWidth(name, NameLength);
        player.PlayerId = static_cast<std::int16_t>(season.Players.size() + 1);
        season.Players.push_back(player);
    }
    return season;
}

TEST(PickForm, ThePageEscapesThePoolsTextAndCarriesTheWeek)
{
    const Season season = SampleSeason();
    const std::string page = PickFormPage(season, 2, "Due <Friday> & \"noon\"");
    EXPECT_EQ(page.find("<script>x"), std::string::npos);
    EXPECT_EQ(page.find("<b>"), std::string::npos);
    EXPECT_NE(page.find("&lt;script&gt;x&lt;/script&gt;"), std::string::npos);
    EXPECT_NE(page.find("<option value=\"2\">&quot;&amp;&#39;&lt;b&gt;</option>"), std::string::npos);
    EXPECT_NE(page.find("<p>Due &lt;Friday&gt; &amp; &quot;noon&quot;</p>"), std::string::npos);
    EXPECT_NE(page.find("Air Force @ Akron &#8212; Air Force gets 3.5"), std::string::npos);
    EXPECT_NE(page.find("Game of the Week"), std::string::npos);
    EXPECT_NE(page.find("min=\"1\" max=\"2\""), std::string::npos);  // two games: 1 to 2
    // The data for the script cannot end its element.
    const std::size_t data = page.find("<script type=\"application/json\"");
    const std::size_t dataEnd = page.find("</script>", data);
    EXPECT_EQ(page.substr(data, dataEnd - data).find('<', 1), std::string::npos);
    for (const char* external : {"http:", "https:", "src=", "@import"})
        EXPECT_EQ(page.find(external), std::string::npos) << external;
}

// The row the page's button makes (header, then the member's values, each
// quoted) is exactly what the picks import reads.
TEST(PickForm, ThePagesRowIsWhatThePicksImportReads)
{
    const Season season = SampleSeason();
    const std::string row = PickFormHeader(season, 2)
        + "\r\n\"\"\"&'<b>\",2,2,\"44\",\"Akron\","
          "\"<script>x</script>\",\"2\",\"1\"\r\n";
    std::vector<ImportedPicks> rows;
    std::vector<std::string> errors;
    ReadImportedPicks({{"picks-week2.csv", row}}, season, std::nullopt, rows, errors);
    ASSERT_TRUE(errors.empty()) << errors.front();
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].player, 1);
    EXPECT_EQ(rows[0].picks[0], 2);
    EXPECT_EQ(rows[0].picks[GameOfTheWeek], 4);
    EXPECT_EQ(rows[0].conf[0], 2);
    EXPECT_EQ(rows[0].conf[GameOfTheWeek], 1);
    EXPECT_EQ(rows[0].tiebreak, 44);
}

// Members whose names look alike on a page (one name twice, names apart
// only by their blanks) are offered with their IDs, and each one's row
// imports as that member's; the tiebreak takes what the picks editor holds.
TEST(PickForm, MembersWhoseNamesLookAlikeImportAsThemselves)
{
    Season season = SampleSeason();
    season.Players.clear();
    const std::pair<const char*, int> members[] = {{"Ann  Vance", 7}, {"Ann Vance", 8}, {"Cy", 9}, {"Cy", 10}};
    for (const auto& [name, id] : members) {
        PlayerRec player;
        player.Name = FitToWidth(name, NameLength);
        player.PlayerId = static_cast<std::int16_t>(id);
        season.Players.push_back(player);
    }
    const std::string page = PickFormPage(season, 2, "");
    for (const char* option :
         {"<option value=\"7\">Ann  Vance (ID 7)</option>", "<option value=\"8\">Ann Vance (ID 8)</option>",
          "<option value=\"10\">Cy (ID 10)</option>"})
        EXPECT_NE(page.find(option), std::string::npos) << option;
    EXPECT_NE(page.find("\"7\":\"Ann  Vance\""), std::string::npos);  // the name the row gives, blanks kept
    EXPECT_NE(page.find("id=\"tiebreak\" min=\"0\" max=\"99\""), std::string::npos);
    EXPECT_NE(page.find("\"tiebreakHigh\":99"), std::string::npos);

    const std::string header = PickFormHeader(season, 2) + "\r\n";
    for (const auto& [row, player] : {std::pair{"\"Ann  Vance\",7,2,\"\",\"\",\"\",\"\",\"\"", 0},
                                      std::pair{"\"Ann Vance\",8,2,\"\",\"\",\"\",\"\",\"\"", 1},
                                      std::pair{"\"Cy\",10,2,\"\",\"\",\"\",\"\",\"\"", 3}}) {
        std::vector<ImportedPicks> rows;
        std::vector<std::string> errors;
        ReadImportedPicks({{"picks.csv", header + row + "\r\n"}}, season, std::nullopt, rows, errors);
        ASSERT_EQ(rows.size(), 1u) << row << ": " << errors.front();
        EXPECT_EQ(rows[0].player, player) << row;
    }
}

}  // namespace
}  // namespace tailgate
