#include "model/files/data_files.h"
#include "model/files/pool_folder.h"
#include "model/files/season_load.h"
#include "model/reports/published_pages.h"
#include "support/CliRun.h"
#include "support/SampleSeason.h"
#include "support/test_files.h"

#include <gtest/gtest.h>

#include <regex>
#include <sys/stat.h>

namespace tailgate {
namespace {

using test::CliRun;

// The words of a text, joined by single blanks.
std::string Collapsed(const std::string& text)
{
    std::string joined;
    std::istringstream words(text);
    for (std::string word; words >> word;)
        joined += (joined.empty() ? "" : " ") + word;
    return joined;
}

std::string Unescaped(std::string text)
{
    text = std::regex_replace(text, std::regex("<[^>]*>"), " ");
    for (const auto& [entity, character] : {std::pair{"&lt;", "<"}, std::pair{"&gt;", ">"}, std::pair{"&quot;", "\""},
                                            std::pair{"&#39;", "'"}, std::pair{"&amp;", "&"}})
        text = std::regex_replace(text, std::regex(entity), character);
    return text;
}

// Each body row of each table of a page: its cells' texts.
std::vector<std::vector<std::vector<std::string>>> Tables(const std::string& page)
{
    std::vector<std::vector<std::vector<std::string>>> tables;
    const std::regex table("<tbody>([\\s\\S]*?)</tbody>");
    const std::regex row("<tr>([\\s\\S]*?)</tr>");
    const std::regex cell("<t[hd][^>]*>([\\s\\S]*?)</t[hd]>");
    for (std::sregex_iterator t(page.begin(), page.end(), table), end; t != end; ++t) {
        auto& rows = tables.emplace_back();
        const std::string body = (*t)[1];
        for (std::sregex_iterator r(body.begin(), body.end(), row); r != end; ++r) {
            auto& cells = rows.emplace_back();
            const std::string text = (*r)[1];
            for (std::sregex_iterator c(text.begin(), text.end(), cell); c != end; ++c)
                cells.push_back(Collapsed(Unescaped((*c)[1])));
        }
    }
    return tables;
}

std::vector<std::string> Lines(const std::string& text)
{
    std::vector<std::string> lines;
    std::istringstream stream(text);
    for (std::string line; std::getline(stream, line);)
        lines.push_back(line.ends_with('\r') ? line.substr(0, line.size() - 1) : line);
    return lines;
}

std::string Joined(const std::vector<std::string>& cells)
{
    std::string joined;
    for (const std::string& cell : cells)
        joined += (joined.empty() ? "" : " ") + cell;
    return Collapsed(joined);
}

// The 1999 season's first ten weeks with spreads, and 20 members whose
// picks follow a pattern; one member's name is markup.
class Publish : public ::testing::Test {
protected:
    void SetUp() override
    {
        test::WriteBytes(folder.settingsFile(), "[Tailgate]\r\nCurrentWeek=10\r\n[Options]\r\nPointSpreads=Yes\r\n");
        std::vector<PlayerRec> members(20);
        for (std::size_t p = 0; p < members.size(); ++p) {
            members[p].Name = p == 7 ? std::string("<i>\"Al\" & 'Bo'") : "Member " + std::to_string(p + 1);
            members[p].PlayerId = static_cast<std::int16_t>(p + 1);
        }
        ASSERT_TRUE(RewritePool(members, folder.poolFile(), folder.rosterTempFile()).ok());
        const CliRun games = Run({"import", "games", std::string(TAILGATE_TEST_DATA) + "/nfl-1999-games.csv", "--weeks",
                                  "1-11", "--rename"});
        ASSERT_EQ(games.status, 0) << games.err;
        GameTable table;
        ASSERT_TRUE(LoadGames(table, folder.gameFile()).ok());
        for (std::size_t p = 0; p < members.size(); ++p) {
            for (std::size_t w = 0; w < 10; ++w) {
                for (std::size_t slot = 0; slot < GamesPerWeek; ++slot) {
                    const GameRec& game = table[w][slot];
                    if (game.AwayTeam != 0 && (p + w + slot) % 5 != 0)
                        members[p].Picks[w][slot] = (p * 7 + slot + w) % 3 == 0 ? game.AwayTeam : game.HomeTeam;
                }
                members[p].Tiebreak[w] = static_cast<std::uint8_t>(30 + (p * 3 + w) % 20);
            }
        }
        ASSERT_TRUE(RewritePool(members, folder.poolFile(), folder.rosterTempFile()).ok());
    }

    CliRun Run(std::vector<std::string> args) { return test::RunOnFolder(temp.path().string(), std::move(args)); }

    std::string Page(const std::string& name) { return test::ReadBytes(out / name); }

    test::TempFolder temp;
    PoolFolder folder{temp.path()};
    std::filesystem::path out = temp.path() / "web";
};

TEST_F(Publish, ThePagesHoldTheFiguresOfTheTextExports)
{
    const CliRun run = Run({"publish", "--week", "10", "--out", out.string()});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, "Published week 10 in " + out.string() + ": 28 files.\n");
    for (const char* name : {"index.html", "standings.html", "matrix.html", "results.html", "poolroom.html",
                             "picksheet.html", "style.css", "members/8.html"})
        EXPECT_TRUE(std::filesystem::exists(out / name)) << name;

    // Standings: the week, then the season, row for row.
    const auto standings = Tables(Page("standings.html"));
    ASSERT_EQ(standings.size(), 2u);
    for (const auto& [view, table] : {std::pair{"week", standings[0]}, std::pair{"season", standings[1]}}) {
        const auto lines = Lines(Run({"export", "standings", "--end", "10", "--view", view}).out);
        ASSERT_EQ(table.size(), 20u) << view;
        ASSERT_EQ(lines.size(), 7 + table.size()) << view;
        for (std::size_t r = 0; r < table.size(); ++r)
            EXPECT_EQ(Joined(table[r]), Collapsed(lines[7 + r])) << view << " row " << r;
    }
    EXPECT_EQ(Tables(Page("index.html"))[0], standings[0]);

    // The matrix: each member's picks and tiebreak, with its mark.
    const auto matrix = Tables(Page("matrix.html"));
    ASSERT_EQ(matrix.size(), 1u);
    std::vector<std::string> exported;
    for (const std::string& line : Lines(Run({"export", "matrix", "--week", "10"}).out)) {
        if (line.size() > NameLength && line[0] != ' ' && line[0] != '-')
            exported.push_back(Collapsed(line.substr(0, NameLength)) + " | " + Collapsed(line.substr(NameLength)));
    }
    ASSERT_EQ(exported.size(), 20u);
    ASSERT_EQ(matrix[0].size(), exported.size());
    for (std::size_t r = 0; r < exported.size(); ++r) {
        std::string picks;
        for (std::size_t c = 1; c < matrix[0][r].size(); ++c) {
            const std::string cell = std::regex_replace(matrix[0][r][c], std::regex(" (\u2713|\u2717|=|\u25CB)$"), "");
            picks += cell.empty() ? "" : (picks.empty() ? "" : " ") + cell;
        }
        EXPECT_EQ(matrix[0][r][0] + " | " + picks, exported[r]) << "row " << r;
    }

    // Results: every game's line of the text, in order.
    std::string results;
    for (const auto& table : Tables(Page("results.html")))
        for (const auto& row : table)
            results += Joined(row) + "\n";
    std::string exportedResults;
    for (const std::string& line : Lines(Run({"export", "results", "--week", "10"}).out)) {
        if (std::regex_search(line, std::regex("\\d+ +\\d+")))
            exportedResults += Collapsed(line) + "\n";
    }
    EXPECT_EQ(std::count(results.begin(), results.end(), '\n'), 15);
    EXPECT_EQ(results, exportedResults);

    // A member's season table is the statistics export's, week for week.
    const auto member = Tables(Page("members/8.html"));
    ASSERT_FALSE(member.empty());
    ASSERT_EQ(member[0].size(), 10u);
    const auto stats = Lines(Run({"export", "playerstats", "--member", "8", "--week", "10"}).out);
    for (std::size_t r = 0; r < member[0].size(); ++r)
        EXPECT_EQ(Joined(member[0][r]), std::regex_replace(Collapsed(stats[5 + r]), std::regex("^(\\d+)\\)"), "$1"));
}

// The pool room's page holds the lists of its text export, row for row:
// each week's first and last, then the three best.
TEST_F(Publish, ThePoolRoomPageHoldsTheListsOfItsExport)
{
    ASSERT_EQ(Run({"publish", "--week", "10", "--out", out.string()}).status, 0);
    const auto tables = Tables(Page("poolroom.html"));
    ASSERT_EQ(tables.size(), 4u);
    std::vector<std::string> weeks;
    std::vector<std::string> best;
    const std::regex weekLine("^Week +(\\d+): (.*)$");
    for (const std::string& line :
         Lines(Run({"export", "poolroom", "--week", "10", "--hot-start", "10", "--hot-end", "10"}).out)) {
        std::smatch match;
        if (std::regex_match(line, match, weekLine))
            weeks.push_back(match[1].str() + (weeks.size() % 2 == 0 ? " First " : " Last ") + Collapsed(match[2]));
        else if (line.starts_with("Member ") || line.starts_with("<i>"))
            best.push_back(std::regex_replace(Collapsed(line), std::regex(" Weeks Played:"), ""));
    }
    ASSERT_EQ(weeks.size(), 20u);
    ASSERT_EQ(tables[0].size(), weeks.size());
    for (std::size_t r = 0; r < weeks.size(); ++r)
        EXPECT_EQ(Joined(tables[0][r]), weeks[r]) << "row " << r;
    ASSERT_EQ(best.size(), 3u);
    for (std::size_t t = 1; t < tables.size(); ++t) {
        ASSERT_EQ(tables[t].size(), 1u) << "table " << t;
        EXPECT_EQ(Joined(tables[t][0]), best[t - 1]) << "table " << t;
    }
    // The week's page names the week's first and last alone.
    const auto index = Tables(Page("index.html"));
    ASSERT_GE(index.size(), 2u);
    ASSERT_EQ(index[1].size(), 2u);
    EXPECT_EQ("10 " + Joined(index[1][0]), weeks[18]);
}

// Text from the pool is shown, never run; nothing is fetched from outside
// the folder.
TEST_F(Publish, PagesEscapeThePoolsTextAndStandAlone)
{
    ASSERT_EQ(Run({"publish", "--week", "10", "--out", out.string()}).status, 0);
    for (const auto& entry : std::filesystem::recursive_directory_iterator(out)) {
        if (entry.path().extension() != ".html")
            continue;
        const std::string page = test::ReadBytes(entry.path());
        const std::string name = entry.path().filename().string();
        EXPECT_EQ(page.find("<i>"), std::string::npos) << name;
        EXPECT_TRUE(std::regex_search(page, std::regex("^<!DOCTYPE html>\n<html lang=\"en\">"))) << name;
        EXPECT_NE(page.find("<title>"), std::string::npos) << name;
        // The chart's namespace is a name, not a request.
        const std::string withoutNamespace
            = std::regex_replace(page, std::regex("xmlns=\"http://www.w3.org/2000/svg\""), "");
        EXPECT_FALSE(std::regex_search(withoutNamespace, std::regex("(src|href)=\"(https?:)?//|url\\(|@import")))
            << name;
    }
    EXPECT_NE(Page("members/8.html").find("&lt;i&gt;&quot;Al&quot; &amp; &#39;Bo&#39;"), std::string::npos);
}

// Until a game of the week has a score, the week's page names nobody
// first or last: week 11 has games but no picks graded yet, week 12 no games.
TEST_F(Publish, AWeekWithoutScoresNamesNoFirstOrLast)
{
    GameTable games;
    ASSERT_TRUE(LoadGames(games, folder.gameFile()).ok());
    for (GameRec& game : games[10])
        game.AwayScore = game.HomeScore = game.Winner = game.Loser = game.WinScore = game.LoseScore = 0;
    ASSERT_TRUE(SaveGames(games, folder.gameFile()).ok());
    ASSERT_EQ(Run({"publish", "--week", "11", "--out", out.string()}).status, 0);
    const std::string unscored = Page("index.html");
    EXPECT_EQ(unscored.find("First and last"), std::string::npos);
    EXPECT_NE(unscored.find("No game of week 11 has a score yet."), std::string::npos);
    ASSERT_EQ(Run({"publish", "--week", "10", "--out", out.string()}).status, 0);
    const auto index = Tables(Page("index.html"));
    ASSERT_EQ(index.size(), 4u);  // standings, first and last, results, Game of the Week
    EXPECT_EQ(index[1].size(), 2u);
}

TEST_F(Publish, TheFolderIsNamedAndNothingOutsideItIsWritten)
{
    EXPECT_EQ(Run({"publish", "--week", "10"}).err,
              "tailgate-cli: publish needs --out DIR, the folder for the pages\n");
    EXPECT_EQ(Run({"publish", "--out", (temp / "no" / "such").string()}).status, 1);
    EXPECT_FALSE(std::filesystem::exists(temp / "no"));
    // A week without games has no pages: nothing is made, not even the folder.
    CliRun empty = Run({"publish", "--week", "18", "--out", out.string()});
    EXPECT_EQ(empty.status, 1);
    EXPECT_EQ(empty.err, "tailgate-cli: Week 18 has no games: nothing was published.\n");
    EXPECT_FALSE(std::filesystem::exists(out));
    test::WriteBytes(temp / "afile", "x");
    EXPECT_EQ(Run({"publish", "--out", (temp / "afile").string()}).err,
              "tailgate-cli: \"" + (temp / "afile").string() + "\" is not a folder.\n");

    // A "members" that leads elsewhere is refused, and nothing is written.
    std::filesystem::create_directory(out);
    std::filesystem::create_directory(temp / "elsewhere");
    std::filesystem::create_directory_symlink(temp / "elsewhere", out / "members");
    CliRun run = Run({"publish", "--week", "10", "--out", out.string()});
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.err.find("is a link; the pages were not written."), std::string::npos) << run.err;
    EXPECT_TRUE(std::filesystem::is_empty(temp / "elsewhere"));
    EXPECT_FALSE(std::filesystem::exists(out / "index.html"));

    // A page that cannot be replaced: the week before stays whole, and no
    // temporary file is left.
    std::filesystem::remove(out / "members");
    ASSERT_EQ(Run({"publish", "--week", "9", "--out", out.string()}).status, 0);
    const std::string week9 = Page("index.html");
    ::chmod((out / "results.html").c_str(), 0444);
    run = Run({"publish", "--week", "10", "--out", out.string()});
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.err.find("read-only"), std::string::npos) << run.err;
    EXPECT_EQ(Page("index.html"), week9);
    for (const auto& entry : std::filesystem::recursive_directory_iterator(out))
        EXPECT_FALSE(IsTemporarySaveName(entry.path().filename().string())) << entry.path();
}

// A publish replaces only what it wrote: a folder holding other files is
// refused unless published into before, and what it no longer publishes
// (a member who left, a picksheet of a week without games, what a killed
// publish left) is removed.
TEST_F(Publish, APublishReplacesAndRemovesOnlyWhatItWrote)
{
    std::filesystem::create_directory(out);
    test::WriteBytes(out / "index.html", "the club's own page");
    CliRun run = Run({"publish", "--week", "10", "--out", out.string()});
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.err.find("holds files this program did not publish (\"index.html\" among them)"), std::string::npos)
        << run.err;
    EXPECT_EQ(Page("index.html"), "the club's own page");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(out), {}), 1);
    std::filesystem::remove(out / "index.html");
    test::WriteBytes(out / ".tailgate-pages.saving-5", "killed while the list was written");

    ASSERT_EQ(Run({"publish", "--week", "10", "--out", out.string()}).status, 0);
    EXPECT_FALSE(std::filesystem::exists(out / ".tailgate-pages.saving-5"));
    EXPECT_TRUE(std::filesystem::exists(out / "picksheet.html"));
    // Killed publishes' temporary files go; anything else of the folder stays.
    test::WriteBytes(out / "index.html.saving-12345", "half");
    test::WriteBytes(out / "members/3.html.saving-9", "half");
    test::WriteBytes(out / "notes.txt.saving-1", "not ours");
    test::WriteBytes(out / "notes.txt", "not ours");
    // Member 20 leaves the pool; week 12 has no games.
    std::vector<PlayerRec> members;
    ASSERT_TRUE(LoadPool(members, folder.poolFile()).ok());
    members.pop_back();
    ASSERT_TRUE(RewritePool(members, folder.poolFile(), folder.rosterTempFile()).ok());
    run = Run({"publish", "--week", "11", "--out", out.string()});
    ASSERT_EQ(run.status, 0) << run.err;
    for (const char* gone : {"picksheet.html", "members/20.html", "index.html.saving-12345", "members/3.html.saving-9"})
        EXPECT_FALSE(std::filesystem::exists(out / gone)) << gone;
    for (const char* kept : {"notes.txt", "notes.txt.saving-1", "week10.pdf", "week11.pdf", "members/19.html"})
        EXPECT_TRUE(std::filesystem::exists(out / kept)) << kept;
    EXPECT_EQ(Page("index.html").find("picksheet.html"), std::string::npos);

    // The list names only pages: one altered to name another file is refused.
    test::WriteBytes(out / ".tailgate-pages", "Tailgate published pages 1\nnotes.txt\n");
    run = Run({"publish", "--week", "11", "--out", out.string()});
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.err.find("cannot be read"), std::string::npos) << run.err;
    EXPECT_TRUE(std::filesystem::exists(out / "notes.txt"));
}

// Imports of scores leave the current week (10 here) where it was: a
// publish takes the last week with a score unless told.
TEST_F(Publish, WithoutAWeekThePublishTakesTheLastWeekWithAScore)
{
    const CliRun run = Run({"publish", "--out", out.string()});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out.substr(0, 18), "Published week 11 ");
    EXPECT_TRUE(std::filesystem::exists(out / "week11.pdf"));
    // The PDF names itself and its maker.
    const std::string pdf = Page("week11.pdf");
    EXPECT_TRUE(
        std::regex_search(pdf, std::regex("\\d+ 0 obj\n<< /Title \\(Week 11: [^)]*\\) /Producer \\(Tailgate\\) >>")));
    EXPECT_TRUE(std::regex_search(pdf, std::regex("trailer\n<< /Size \\d+ /Root 1 0 R /Info \\d+ 0 R >>")));
}

// Every cell of the matrix is escaped, the tiebreak and confidence too
// (here a code longer than its column pushes markup into the tiebreak's).
TEST(PublishedMatrix, EveryCellIsEscaped)
{
    test::TempFolder temp;
    const PoolFolder folder(temp.path());
    test::WriteSampleSeason(folder, "[Options]\r\nPoolSort=Confidence\r\n");
    Season season;
    ASSERT_TRUE(LoadSeason(season, folder).ok());
    season.TeamAbbrs[8] = "<i>x<u>yy</u>";
    for (const PublishedFile& file : PublishedPages(season, 1)) {
        if (file.name == "matrix.html") {
            EXPECT_EQ(file.bytes.find("<u>"), std::string::npos);
            EXPECT_EQ(file.bytes.find("<i>"), std::string::npos);
        }
    }
}

}  // namespace
}  // namespace tailgate
