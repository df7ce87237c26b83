#include "model/entry/picks_import.h"

#include "model/entry/game_import.h"
#include "model/entry/import_columns.h"
#include "model/files/profile_file.h"
#include "model/season/team_table.h"
#include "model/text/text_codec.h"

#include <gtest/gtest.h>

namespace tailgate {
namespace {

// Week 4 holds Air Force @ Akron, Alabama @ Arizona and, as the game of the
// week, Arkansas @ Arkansas St; Ann has picked it already. Confidence points
// run from 1 to the 3 games scheduled.
Season SampleSeason()
{
    Season season;
    season.TeamNames = BuiltInTeamNames();
    season.TeamAbbrs = BuiltInTeamAbbrs();
    auto& week = season.Games[3];
    week[0].AwayTeam = 1;
    week[0].HomeTeam = 2;
    week[1].AwayTeam = 3;
    week[1].HomeTeam = 4;
    week[GameOfTheWeek].AwayTeam = 7;
    week[GameOfTheWeek].HomeTeam = 8;
    season.Options.PoolSort = "Confidence";
    const char* names[] = {"Ann", "Bob", "Cy", "Cy"};
    for (int p = 0; p < 4; ++p) {
        PlayerRec player;
        player.Name = FitToWidth(names[p], NameLength);
        player.PlayerId = static_cast<std::int16_t>(p + 1);
        season.Players.push_back(player);
    }
    season.Players[0].Picks[3][0] = 1;
    season.Players[0].Conf[3][0] = 3;
    return season;
}

std::vector<ImportedPicks> Read(const Season& season, const std::string& text, std::vector<std::string>& errors,
                                std::optional<int> week = std::nullopt)
{
    std::vector<ImportedPicks> rows;
    ReadImportedPicks({{"picks.csv", text}}, season, week, rows, errors);
    return rows;
}

TEST(PicksImport, FormsAndMailsAreReadAsThePicksEditorStoresThem)
{
    const Season season = SampleSeason();
    std::vector<std::string> errors;
    const auto rows = Read(season,
                           "Timestamp,Your Name,Week,Air Force @ Akron,Air Force @ Akron conf,g2,C2,"
                           "Arkansas @ Arkansas St,c15,Tiebreak\n"
                           "2026-12-10 9:12,bob,4,akron,1,Ari,2,away,3,41\n",
                           errors);
    ASSERT_TRUE(errors.empty()) << errors.front();
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].player, 1);
    EXPECT_EQ(rows[0].week, 4);
    // A form's "Game N" and "Game N confidence" need no word from the organiser.
    const auto numbered = Read(season, "Name,Week,Game 1,Game 1 Confidence,Game 15:\nBob,4,Akron,2,home\n", errors);
    ASSERT_EQ(numbered.size(), 1u) << errors.front();
    EXPECT_EQ((std::array{numbered[0].picks[0], numbered[0].conf[0], numbered[0].picks[GameOfTheWeek]}),
              (std::array<std::uint8_t, 3>{2, 2, 8}));
    EXPECT_EQ((std::array{rows[0].picks[0], rows[0].picks[1], rows[0].picks[GameOfTheWeek]}),
              (std::array<std::uint8_t, 3>{2, 4, 7}));
    EXPECT_EQ((std::array{rows[0].conf[0], rows[0].conf[1], rows[0].conf[GameOfTheWeek]}),
              (std::array<std::uint8_t, 3>{1, 2, 3}));
    EXPECT_EQ(rows[0].tiebreak, 41);

    // Two members' mails pasted one after the other, quoted and with
    // quoted-printable soft breaks; the member given by ID.
    // A signature ends a table: a line with no value past its first field,
    // or after a blank line one of another width.
    const std::string mail = "Hi,\r\n> member,week,g1,g15\r\n> 2,4,Air Fo=\r\nrce,home\r\n> Thanks,\r\n> Bob\r\n\r\n"
                             "member,week,g2\r\nCy=2C4,Ari\r\n\r\nCheers, Cy\r\n";
    errors.clear();
    const auto pasted = Read(season, UnquoteMailText(mail), errors);
    EXPECT_EQ(pasted.size(), 1u);
    EXPECT_EQ(pasted[0].picks[0], 1);
    EXPECT_EQ(pasted[0].picks[GameOfTheWeek], 8);
    EXPECT_EQ(errors,
              (std::vector<std::string>{"picks.csv, line 8, column member: two members are \"Cy\": give the "
                                        "member's ID."}));
}

TEST(PicksImport, EveryProblemNamesItsLineAndColumn)
{
    const Season season = SampleSeason();
    const std::pair<const char*, const char*> cases[] = {
        {"member,week\nZed,4\n", "line 2, column member: no member is \"Zed\"."},
        {"member,week\nBob,25\n", "line 2, column week: \"25\" is not a week from 1 to 24."},
        {"member,week\nBob,5\n", "line 2, column week: week 5 has no games."},
        {"member,week,g1\nBob,4,Alabama\n", "line 2, column g1: \"Alabama\" is neither Air Force nor Akron."},
        {"member,week,g3\nBob,4,home\n", "line 2, column g3: game 3 of week 4 is not scheduled."},
        {"member,week,Akron @ Air Force,Akron @ Air Force conf\nBob,4,home,1\n",
         "line 2, column Akron @ Air Force: week 4 has no such game."},
        {"member,week,c1\nBob,4,4\n", "line 2, column c1: 4 is not between 1 and 3."},
        {"member,week,c1,c2\nBob,4,2,2\n", "line 2, column c2: 2 is given twice."},
        {"member,week,c1,c2\nBob,4,0,1\n", "line 2, column c1: 0 is not between 1 and 3."},
        {"member,week,tiebreak\nBob,4,100\n", "line 2, column tiebreak: \"100\" is not a tiebreak from 0 to 99."},
        {"name,g1\nBob,away\n", "line 2, column week: no week given."},
    };
    for (const auto& [text, error] : cases) {
        std::vector<std::string> errors;
        EXPECT_TRUE(Read(season, text, errors).empty()) << text;
        EXPECT_EQ(errors, (std::vector<std::string>{std::string("picks.csv, ") + error})) << text;
    }
    std::vector<std::string> errors;
    EXPECT_EQ(Read(season, "name,g1\nBob,away\n", errors, 4).size(), 1u);  // the week of the command line
    EXPECT_TRUE(Read(season, "member,week\nBob,3\n", errors, 4).empty());
    EXPECT_EQ(errors.back(), "picks.csv, line 2, column week: week 3, not the week 4 imported.");
}

TEST(PicksImport, PicksAlreadyThereAreLeftAloneUnlessReplaced)
{
    Season season = SampleSeason();
    std::vector<std::string> errors;
    const auto rows = Read(season,
                           "member,week,g1,c1\nAnn,4,Air Force,3\nBob,4,Akron,1\n"
                           "member,week,g1,c1\nAnn,4,Akron,3\n",
                           errors);
    ASSERT_TRUE(errors.empty());
    std::vector<ImportedPicks> first(rows.begin(), rows.begin() + 2);
    auto preview = PreviewPicks(season, first, false, errors);
    EXPECT_EQ(PicksPreviewLines(season, preview),
              (std::vector<std::string>{"Week 4: Ann: unchanged (picks.csv, line 2)",
                                        "Week 4: Bob: new (picks.csv, line 3)"}));
    PreviewPicks(season, rows, false, errors);
    EXPECT_EQ(errors, (std::vector<std::string>{"picks.csv, line 5: Ann's week 4 is also in picks.csv, line 2."}));

    const std::vector<ImportedPicks> changed = {rows[2]};
    errors.clear();
    preview = PreviewPicks(season, changed, false, errors);
    EXPECT_EQ(preview[0].change, PicksChange::Conflict);
    EXPECT_EQ(PicksPreviewLines(season, preview),
              (std::vector<std::string>{"Week 4: Ann: conflicts with the picks there: game 1 Akron for Air Force (left "
                                        "alone; replace to import it) (picks.csv, line 5)"}));
    ApplyPicks(season, preview);
    EXPECT_EQ(season.Players[0].Picks[3][0], 1);  // left alone
    preview = PreviewPicks(season, changed, true, errors);
    ApplyPicks(season, preview);
    EXPECT_EQ(season.Players[0].Picks[3][0], 2);
    EXPECT_EQ(season.Players[0].Conf[3][0], 3);
}

// A form tool's export: its own headings are passed over until the
// organiser says what they hold, which the settings file then remembers.
TEST(PicksImport, AFormToolsOwnHeadingsAreReadOnceTheOrganiserMapsThem)
{
    const Season season = SampleSeason();
    const std::vector<PicksSource> form
        = {{"form.csv",
            "Timestamp,Email Address,Full name,Game 1: Air Force @ Akron,How sure (1=low)?,Alabama @ Arizona\n"
            "12/10/2026 9:12:04,bob@example.com,Bob,Akron,2,Alabama\n"}};
    std::vector<ImportedPicks> rows;
    std::vector<std::string> errors;
    ReadImportedPicks(form, season, 4, rows, errors);
    EXPECT_EQ(errors, (std::vector<std::string>{"form.csv: no header line with a column \"member\"."}));
    // The first line's own headings; "Alabama @ Arizona" is a game's, and so
    // is "Game 1: Air Force @ Akron" (the form's label before the teams).
    EXPECT_EQ(FormHeadings(form, season, {}),
              (std::vector<std::string>{"Timestamp", "Email Address", "Full name", "How sure (1=low)?"}));

    ProfileDocument settings;
    RememberHeadings({{PicksHeadingKey("Full name"), "member"},
                      {PicksHeadingKey("GAME 1: Air Force @ Akron"), "g1"},
                      {PicksHeadingKey("How sure (1=low)?"), "c1"},
                      {PicksHeadingKey("Timestamp"), "ignore"},
                      {PicksHeadingKey("Email Address"), "bogus"}},
                     settings);
    const ProfileDocument reread = ProfileDocument::fromBytes(settings.toBytes());
    const HeadingMeanings meanings = HeadingMeaningsFor(form, season, reread);
    // The game's heading is read by its teams, so no word is looked up for it.
    EXPECT_EQ(meanings.size(), 3u);
    EXPECT_EQ(FormHeadings(form, season, meanings).size(), 4u);  // the mapped ones stay offered
    errors.clear();
    ReadImportedPicks(form, season, 4, rows, errors, meanings);
    ASSERT_TRUE(errors.empty()) << errors.front();
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].player, 1);
    EXPECT_EQ((std::array{rows[0].picks[0], rows[0].conf[0], rows[0].picks[1]}),
              (std::array<std::uint8_t, 3>{2, 2, 3}));

    // Next week's form names other games after the same label: only the
    // member column needs a word, never the games again.
    errors.clear();
    rows.clear();
    ReadImportedPicks({{"form.csv",
                        "Full name,Game 1: Alabama @ Arizona,Game 2: Arkansas @ Arkansas St\n"
                        "Cy,Arizona,Arkansas\n1,Alabama,Arkansas St\n"}},
                      season, 4, rows, errors, {{PicksHeadingKey("Full name"), "member"}});
    EXPECT_EQ(errors,
              (std::vector<std::string>{"form.csv, line 2, column Full name: two members are \"Cy\": give "
                                        "the member's ID."}));
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ((std::array{rows[0].picks[1], rows[0].picks[GameOfTheWeek]}), (std::array<std::uint8_t, 2>{3, 8}));

    // A given meaning wins over a remembered one, and an empty one forgets.
    EXPECT_EQ(HeadingMeaningsFor(form, season, reread, {{PicksHeadingKey("Timestamp"), "week"}})
                  .at(PicksHeadingKey("Timestamp")),
              "week");
    ProfileDocument forgetting = reread;
    RememberHeadings({{PicksHeadingKey("Timestamp"), ""}}, forgetting);
    EXPECT_EQ(HeadingMeaningsFor(form, season, forgetting).count(PicksHeadingKey("Timestamp")), 0u);
}

// A name column the organiser named may have a heading longer than any
// built-in one, or one whose settings key writes it otherwise ('[' first,
// '='): each still starts a table of its own in a pasted text.
TEST(PicksImport, ANamedMemberColumnOfAnyHeadingStartsATable)
{
    const Season season = SampleSeason();
    const HeadingMeanings meanings = {{PicksHeadingKey("What is your full name"), "member"},
                                      {PicksHeadingKey("[Player]"), "member"},
                                      {PicksHeadingKey("Name=Nick"), "member"}};
    std::vector<ImportedPicks> rows;
    std::vector<std::string> errors;
    ReadImportedPicks({{"mail.txt",
                        "Hi,\nWhat is your full name,week,g1\nBob,4,Akron\n"
                        "[Player],week,g2\nAnn,4,Ari\nName=Nick,week,g15\nBob,4,away\n"}},
                      season, std::nullopt, rows, errors, meanings);
    ASSERT_TRUE(errors.empty()) << errors.front();
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ((std::array{rows[0].picks[0], rows[1].picks[1], rows[2].picks[GameOfTheWeek]}),
              (std::array<std::uint8_t, 3>{2, 4, 7}));
    EXPECT_EQ(rows[2].source, "mail.txt, line 7");
}

// The split of a text into tables reads each line alone, and keeps its rows
// for the reading only where they read the same in their table: a doubled
// quote, a line of ';', a quoted field over two lines or a lone carriage
// return make the table be read whole, its rows and lines as the file has
// them, and the tables after it are read as before.
TEST(PicksImport, ARowIsReadAsItsTableHoldsIt)
{
    const Season season = SampleSeason();
    std::vector<std::string> errors;
    const auto rows = Read(season,
                           "member,week,g1,tiebreak\r\n\"Bob\",4,\"Akron\",\"1\"\r\n\"Cy \"\"2\"\"\",4,Akron,2\r\n"
                           "Ann;4;Akron;3\r\nAnn,4,Nowhere,4\r\n\r\nmember,week,g2\r\n\"Bob\",4,\"Ari\"\r\n"
                           "Ann,4,Nowhere\r\n\r\nmember,week,tiebreak\r\nBob,4,\"4\r\n\"\r\nAnn,4,x\r\n\r\n"
                           "member,week,g15\r\nAnn,4,away\rBob,4,Nowhere\r\nCy,4,home\r\n",
                           errors);
    EXPECT_EQ(errors,
              (std::vector<std::string>{
                  "picks.csv, line 3, column member: no member is \"Cy \"2\"\".",
                  "picks.csv, line 4: 1 of the header's 4 columns; a row gives a value (or an empty field) "
                  "for each.",
                  "picks.csv, line 5, column g1: \"Nowhere\" is neither Air Force nor Akron.",
                  "picks.csv, line 9, column g2: \"Nowhere\" is neither Alabama nor Arizona.",
                  "picks.csv, line 12, column tiebreak: \"4\n\" is not a tiebreak from 0 to 99.",
                  "picks.csv, line 14, column tiebreak: \"x\" is not a tiebreak from 0 to 99.",
                  "picks.csv, line 18, column g15: \"Nowhere\" is neither Arkansas nor Arkansas St.",
                  "picks.csv, line 19, column member: two members are \"Cy\": give the member's ID.",
              }));
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ((std::array{rows[0].source, rows[1].source, rows[2].source}),
              (std::array<std::string, 3>{"picks.csv, line 2", "picks.csv, line 8", "picks.csv, line 17"}));
    EXPECT_EQ((std::array{rows[0].picks[0], rows[1].picks[1], rows[2].picks[GameOfTheWeek]}),
              (std::array<std::uint8_t, 3>{2, 4, 7}));
}

// A text that fits both teams of its game is refused, whatever the case:
// the league code CHI is Chicago's, and "Chi" is Kansas City's abbreviation.
// Codes the game import mapped, and school names it places, are read.
TEST(PicksImport, ATeamsTextIsReadOnlyWhenItFitsOneTeamOfTheGame)
{
    Season season = SampleSeason();
    const int kansasCity = *BuiltInTeamForCode("KC");
    const int chicago = *BuiltInTeamForCode("CHI");
    constexpr int kSouthernCal = 107;
    auto& week = season.Games[3];
    week[2].AwayTeam = static_cast<std::uint8_t>(kansasCity);
    week[2].HomeTeam = static_cast<std::uint8_t>(chicago);
    week[3].AwayTeam = 42;  // Houston[P], whose slot a club without one took
    week[3].HomeTeam = static_cast<std::uint8_t>(kSouthernCal);
    ProfileDocument settings;
    settings.write("Import Teams", "HOU", "42");
    const std::pair<const char*, int> read[] = {
        {"Chicago[P]", chicago}, {"kansas city[p]", kansasCity}, {"KC", kansasCity}, {"away", kansasCity}, {"HOU", 42},
        {"USC", kSouthernCal},
    };
    for (const auto& [text, team] : read) {
        std::vector<ImportedPicks> rows;
        std::vector<std::string> errors;
        const std::string game = team == 42 || team == kSouthernCal ? "g4" : "g3";
        ReadImportedPicks({{"picks.csv", "member,week," + game + "\nBob,4," + text + "\n"}}, season, std::nullopt, rows,
                          errors, {}, &settings);
        ASSERT_EQ(rows.size(), 1u) << text << ": " << errors.front();
        EXPECT_EQ(rows[0].picks[game == "g3" ? 2 : 3], team) << text;
    }
    for (const char* text : {"CHI", "Chi", "chi"}) {
        std::vector<std::string> errors;
        EXPECT_TRUE(Read(season, std::string("member,week,g3\nBob,4,") + text + "\n", errors).empty());
        EXPECT_EQ(errors,
                  (std::vector<std::string>{"picks.csv, line 2, column g3: \"" + std::string(text)
                                            + "\" could be Kansas City[P] or Chicago[P]: write the "
                                              "team's name."}));
    }
    // Without the game import's mapping HOU is no team of the pool; a long
    // text is quoted by its first 60 characters.
    std::vector<std::string> errors;
    EXPECT_TRUE(Read(season, "member,week,g4\nBob,4,HOU\n", errors).empty());
    const std::string longText(100, 'x');
    Read(season, "member,week,g1\nBob,4," + longText + "\n", errors);
    EXPECT_EQ(errors.back(),
              "picks.csv, line 2, column g1: \"" + longText.substr(0, 60) + "...\" is neither Air Force nor Akron.");
    errors.clear();
    Read(season, "member,week,Air Force @ Akron " + longText + "\nBob,4,x\n", errors);
    EXPECT_EQ(errors.front(),
              "picks.csv, line 1, column Air Force @ Akron " + longText.substr(0, 42)
                  + "...: heading not recognised; say what the column holds.");
}

// A member's text must name one member: a name that is another member's ID
// is refused, and an "id" column beside the name tells look-alikes apart.
TEST(PicksImport, AMemberTextThatCouldBeTwoMembersIsRefused)
{
    Season season = SampleSeason();
    season.Players[1].Name = FitToWidth("3", NameLength);  // Bob, ID 2, is now named "3"
    season.Players[2].Name = FitToWidth("Ann  Vance", NameLength);
    season.Players[3].Name = FitToWidth("Ann Vance", NameLength);
    std::vector<std::string> errors;
    EXPECT_TRUE(Read(season, "member,week\n3,4\n", errors).empty());
    EXPECT_EQ(errors,
              (std::vector<std::string>{"picks.csv, line 2, column member: \"3\" could be Ann  Vance (ID 3) "
                                        "or 3 (ID 2): give the member's ID in a column \"id\"."}));
    errors.clear();
    const auto rows = Read(season,
                           "member,id,week\n3,2,4\nAnn  Vance,3,4\nann vance,4,4\n,1,4\n"
                           "Ann Vance,3,4\n",
                           errors);
    ASSERT_EQ(rows.size(), 4u);
    EXPECT_EQ((std::array{rows[0].player, rows[1].player, rows[2].player, rows[3].player}), (std::array{1, 2, 3, 0}));
    EXPECT_EQ(errors,
              (std::vector<std::string>{"picks.csv, line 6, column id: \"Ann Vance\" is not the name of "
                                        "member Ann  Vance (ID 3)."}));
}

// A row holding a member's name alone is a row: an error names its line,
// and the rows after it are read. A mail's signature is still passed over.
// After a hundred errors the rest are only counted.
TEST(PicksImport, AShortRowIsAnErrorAndErrorsAreCounted)
{
    const Season season = SampleSeason();
    std::vector<std::string> errors;
    const auto rows = Read(season, "member,week,g1\nBob\nCy,4\n2,4,away\nCheers\nAnn\n", errors);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(
        errors,
        (std::vector<std::string>{"picks.csv, line 2: 1 of the header's 3 columns; a row gives a value (or an empty "
                                  "field) for each.",
                                  "picks.csv, line 3: 2 of the header's 3 columns; a row gives a value (or an empty "
                                  "field) for each."}));
    std::string text = "member,week\n";
    for (int row = 0; row < 250; ++row)
        text += "Zed,4\n";
    errors.clear();
    Read(season, text, errors);
    ASSERT_EQ(errors.size(), 101u);
    EXPECT_EQ(errors.back(), "150 more errors are not listed.");
    // The preview's errors are counted in the same line.
    text = "member,week,g1\n";
    for (int row = 0; row < 250; ++row)
        text += "Bob,4,away\n";
    errors.clear();
    const auto twice = Read(season, text, errors);
    PreviewPicks(season, twice, false, errors);
    ASSERT_EQ(errors.size(), 101u);
    EXPECT_EQ(errors.back(), "149 more errors are not listed.");
}

// A form tool's own confidence headings after a game's teams are read; a
// heading whose teams are no team's is said not to be recognised. Mail in
// Windows-1252 quoted-printable is read as such.
TEST(PicksImport, FormHeadingsAndMailCharsets)
{
    Season season = SampleSeason();
    season.Players[1].Name = FitToWidth("Ren\xC3\xA9", NameLength);
    std::vector<std::string> errors;
    const auto rows = Read(season,
                           "member,week,Air Force @ Akron,Air Force @ Akron confidence,Alabama @ Arizona,"
                           "Alabama @ Arizona Points,Arkansas @ Arkansas St,Arkansas @ Arkansas St pts\n"
                           "Ren=E9,4,Akron,1,Alabama,2,home,3\n",
                           errors);
    ASSERT_EQ(rows.size(), 1u) << errors.front();
    EXPECT_EQ(rows[0].player, 1);
    EXPECT_EQ((std::array{rows[0].conf[0], rows[0].conf[1], rows[0].conf[GameOfTheWeek]}),
              (std::array<std::uint8_t, 3>{1, 2, 3}));
    errors.clear();
    EXPECT_EQ(Read(season, "member,week,Air Force @ Akron foo\nAnn,4,Akron\n1,4,Akron\n", errors).size(), 2u);
    EXPECT_EQ(errors,
              (std::vector<std::string>{"picks.csv, line 1, column Air Force @ Akron foo: heading not "
                                        "recognised; say what the column holds."}));
}

// A row that picks no team would store nothing: an error, whether its
// game columns are empty or all passed over. A pool without confidence
// points passes confidence columns over with one note a file.
TEST(PicksImport, ARowWithoutPicksIsAnErrorAndUnusedConfidenceIsNoted)
{
    Season season = SampleSeason();
    for (const auto& [text, meanings] : std::vector<std::pair<std::string, HeadingMeanings>>{
             {"member,week\nBob,4\n", {}},
             {"member,week,g1,tiebreak\nBob,4,,12\n", {}},
             {"member,week,Pick 1\nBob,4,Akron\n", {{"pick1", "ignore"}}}}) {
        std::vector<ImportedPicks> rows;
        std::vector<std::string> errors;
        ReadImportedPicks({{"picks.csv", text}}, season, std::nullopt, rows, errors, meanings);
        EXPECT_TRUE(PreviewPicks(season, rows, false, errors).empty()) << text;
        EXPECT_EQ(errors, std::vector<std::string>{"picks.csv, line 2: Bob's week 4 holds no picks."}) << text;
    }

    const std::vector<PicksSource> files
        = {{"a.csv", "member,week,Air Force @ Akron,Air Force @ Akron confidence,g2,c2\nBob,4,Akron,9,Ari,x\n"},
           {"b.csv", "member,week,g1\nAnn,4,Akron\n"}};
    EXPECT_TRUE(UnusedConfidenceNotes(files, season, {}).empty());  // a confidence pool reads them
    season.Options.PoolSort = "Wins";
    std::vector<ImportedPicks> rows;
    std::vector<std::string> errors;
    ReadImportedPicks(files, season, std::nullopt, rows, errors);
    ASSERT_TRUE(errors.empty()) << errors.front();
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].conf, (std::array<std::uint8_t, PickGames>{}));
    EXPECT_EQ(UnusedConfidenceNotes(files, season, {}),
              std::vector<std::string>{
                  "a.csv: the pool does not use confidence points; its confidence columns are passed over."});
}

// Replacing the picks of a played week says how many of its games have
// scores.
TEST(PicksImport, TheConflictOfAPlayedWeekSaysItHasScores)
{
    Season season = SampleSeason();
    season.Games[3][0].HomeScore = 21;
    season.Games[3][1].AwayScore = 7;
    std::vector<std::string> errors;
    const auto rows = Read(season, "member,week,g1,c1\nAnn,4,Akron,3\n", errors);
    const auto preview = PreviewPicks(season, rows, true, errors);
    EXPECT_EQ(PicksPreviewLines(season, preview),
              (std::vector<std::string>{"Week 4: Ann: replaces the picks there: game 1 Akron for Air Force; its games "
                                        "have 2 scores (picks.csv, line 2)"}));
}

}  // namespace
// A spreadsheet's byte-order mark is no part of the first heading, and two
// columns holding the same thing are refused: which holds the member's
// choice cannot be told.
TEST(PicksImport, AByteOrderMarkIsDroppedAndAColumnGivenTwiceIsRefused)
{
    const Season season = SampleSeason();
    std::vector<std::string> errors;
    const auto marked = Read(season, "\xEF\xBB\xBFtiebreak,member,week,g1\r\n42,Ann,4,Akron\r\n", errors);
    ASSERT_EQ(marked.size(), 1u) << (errors.empty() ? "" : errors.front());
    EXPECT_EQ(marked[0].tiebreak, 42);
    const std::pair<const char*, const char*> twice[] = {
        {"member,Member,week,g1\nAnn,Bob,4,Akron\n", "columns \"member\" and \"Member\""},
        {"member,week,g1,G1\nAnn,4,Akron,Air Force\n", "columns \"g1\" and \"G1\""},
        {"member,week,g1,tiebreak,Tiebreak\nAnn,4,Akron,33,44\n", "columns \"tiebreak\" and \"Tiebreak\""},
    };
    for (const auto& [text, columns] : twice) {
        errors.clear();
        Read(season, text, errors);
        ASSERT_FALSE(errors.empty()) << text;
        EXPECT_EQ(errors.front(), std::string("picks.csv, line 1, ") + columns + ": both hold the same; leave one out.")
            << text;
    }
}

// Every heading the table of columns lists is read as its column: the
// table the help and the documents are held to is the one the reader uses.
TEST(PicksImport, EveryHeadingOfTheColumnTableIsRead)
{
    const Season season = SampleSeason();
    // The row as each column reads it: Bob (ID 2), week 4, tiebreak 41.
    const std::string values[] = {"Bob", "2", "4", "41"};
    const std::string canonical[] = {"member", "id", "week", "tiebreak"};
    ASSERT_EQ(std::size(kPicksColumns), std::size(canonical));
    for (std::size_t column = 0; column < std::size(kPicksColumns); ++column) {
        for (const std::string_view heading : kPicksColumns[column].headings) {
            if (heading.empty())
                continue;
            std::string header;
            std::string row;
            for (std::size_t other = 0; other < std::size(canonical); ++other) {
                header += (column == other ? std::string(heading) : canonical[other]) + ",";
                row += values[other] + ",";
            }
            std::vector<std::string> errors;
            const auto rows = Read(season, header + "g1\n" + row + "Akron\n", errors);
            ASSERT_EQ(rows.size(), 1u) << heading << ": " << (errors.empty() ? "" : errors.front());
            EXPECT_EQ((std::array{rows[0].player, rows[0].week, int{rows[0].tiebreak}}), (std::array{1, 4, 41}))
                << heading;
        }
    }
    for (const std::string_view word : kConfidenceWords) {
        std::vector<std::string> errors;
        const auto rows
            = Read(season, "member,week,g1,Air Force @ Akron " + std::string(word) + "\nBob,4,Akron,2\n", errors);
        ASSERT_EQ(rows.size(), 1u) << word << ": " << (errors.empty() ? "" : errors.front());
        EXPECT_EQ(rows[0].conf[0], 2) << word;
    }
}

}  // namespace tailgate
