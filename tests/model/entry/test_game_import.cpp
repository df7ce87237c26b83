/*
 * Exercises the game import from start to finish. CSV text is parsed into imported games, each
 * team code is mapped to a slot of the built-in team table, weekly slates are chosen, and an
 * import plan is set against the current game table. The tests check the plan's per-week counts,
 * errors, notes and preview lines. The Plan helper runs reading, mapping and planning in that
 * order and gathers their messages into one list, so most tests compare a single vector of
 * strings. Settings documents carry remembered team codes and slate choices from one import to the
 * next, and rename offers give clubs without a slot a spare one.
 */
#include "model/entry/entry_rules.h"
#include "model/entry/game_import.h"
#include "model/entry/import_columns.h"
#include "model/files/data_files.h"
#include "model/files/pool_folder.h"
#include "model/files/profile_file.h"
#include "model/scoring/scoring.h"
#include "model/season/team_table.h"
#include "model/text/plain_text.h"

#include "support/test_files.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <map>
#include <sstream>

namespace tailgate {
namespace {

// Bundles what one pass through the import yields, so a test can check the mapping, the plan and
// the messages together; errors holds the read errors first, then the plan's.
struct Planned {
    ImportPlan plan;
    TeamMapping mapping;
    std::vector<std::string> errors;
};

// Runs ReadImportedGames, MapTeams with the built-in names, and PlanImport in that order; if
// reading fails outright its message is appended after any row errors and the mapping and plan
// stay default-built.
Planned Plan(const std::string& csv, const GameTable& current = {}, ImportOptions options = {},
             const TeamChoices& chosen = {}, const ProfileDocument& settings = {})
{
    Planned result;
    ImportedGames games;
    // Row problems land in result.errors while the read still succeeds; the status fails only for
    // a file the reader cannot use at all.
    if (const Status read = ReadImportedGames(csv, games, result.errors); !read.ok()) {
        result.errors.push_back(read.message());
        return result;
    }
    result.mapping = MapTeams(games, chosen, settings, BuiltInTeamNames());
    result.plan = PlanImport(current, games, result.mapping, options);
    // Plan errors follow the read errors, so expected lists run in file order first and then in
    // plan order.
    result.errors.insert(result.errors.end(), result.plan.errors.begin(), result.plan.errors.end());
    return result;
}

TEST(GameImport, CsvFieldsQuotesAndLineEnds)
{
    CsvTable table;
    // The three bytes ahead of the header are not part of the first heading, CRLF and LF both end
    // a record, a doubled quote inside quotes is one quote, the blank third line gives no record,
    // and a trailing comma gives an empty last field.
    ASSERT_TRUE(ParseCsv("\xEF\xBB\xBFweek,note\r\n1,\"a, \"\"b\"\"\"\r\n\r\n2,\"two\nlines\"\n3,", table).ok());
    EXPECT_EQ(table.header, (std::vector<std::string>{"week", "note"}));
    ASSERT_EQ(table.records.size(), 3u);
    EXPECT_EQ(table.records[0][1], "a, \"b\"");
    EXPECT_EQ(table.records[1][1], "two\nlines");
    EXPECT_EQ(table.lines, (std::vector<int>{2, 4, 6}));
    EXPECT_EQ(table.records[2], (std::vector<std::string>{"3", ""}));
    const Status open = ParseCsv("week\n\"1", table);
    EXPECT_FALSE(open.ok());
    EXPECT_EQ(open.message(), "Line 2: a quoted field is not closed.");

    // Fields are split as the game import splits them, so the two readers
    // agree on what is a field and on a quote left open.
    ASSERT_TRUE(ParseCsv("wk;away;home\n1;\"K;C\";x\"y\n", table).ok());
    // With ';' between the headings, fields split on ';': the quoted field keeps its ';', and a
    // quote in the middle of an unquoted field stays as text.
    EXPECT_EQ(table.records.front(), (std::vector<std::string>{"1", "K;C", "x\"y"}));
    // For each odd input only agreement on success or failure is checked, not which of the two it
    // is.
    for (const std::string_view text : {"wk;away\n1;\"KC\n", "wk,away\n1,x\"y\n",
                                        "\xEF\xBB\xBF\"\n\n2,\xD0\nweek,away\n1,\"K", "\xEF\xBB\xBF\xEF\xBB\xBF"}) {
        ImportedGames games;
        std::vector<std::string> errors;
        EXPECT_EQ(ParseCsv(text, table).ok(), ReadImportedGames(text, games, errors).ok()) << text;
    }
}

TEST(GameImport, BadValuesNameTheirLineAndColumn)
{
    const auto result = Plan("week,away_team,home_team,away_score,home_score,spread_line\n"
                             "25,KC,CHI,1,2,3\n1,KC,CHI,x,2,3\n1,KC,,1,2,3\n1,KC,CHI,1,256,3\n1,KC,CHI,1,2,1e400\n");
    EXPECT_EQ(result.errors,
              (std::vector<std::string>{"Line 2, column week: \"25\" is not a week from 1 to 24.",
                                        "Line 3, column away_score: \"x\" is not a score from 0 to 255.",
                                        "Line 4, column home_team: no team.",
                                        "Line 5, column home_score: \"256\" is not a score from 0 to 255.",
                                        "Line 6, column spread_line: \"1e400\" is not a spread from -99.5 to 99.5."}));
    // A missing required column is a file-level message with no line number.
    EXPECT_EQ(Plan("away_team,home_team\nKC,CHI\n").errors,
              (std::vector<std::string>{"The file has no column \"week\"."}));
}

TEST(GameImport, CodesMapByCityNeverByNickname)
{
    ProfileDocument remembered;
    remembered.write("Import Teams", "CLE", "137");
    // Remembered codes live under the Import Teams section, keyed by code, with the team number as
    // text; the organiser's choice for KC is passed as chosen, and XYZ matches nothing.
    const auto result
        = Plan("week,away_team,home_team\n1,KC,CHI\n1,CLE,Air Force\n1,XYZ,TEN\n", {}, {}, {{"KC", 7}}, remembered);
    EXPECT_EQ(result.mapping.teams.at("KC"), 7);         // the organiser's choice first
    EXPECT_EQ(result.mapping.teams.at("CHI"), 22);       // Chicago[P], not Kansas City's "Chi"
    EXPECT_EQ(result.mapping.teams.at("CLE"), 137);      // remembered
    EXPECT_EQ(result.mapping.teams.at("TEN"), 42);       // the Houston slot the club left
    EXPECT_EQ(result.mapping.teams.at("Air Force"), 1);  // a school by name
    EXPECT_EQ(result.mapping.unmapped, (std::vector<std::string>{"XYZ"}));
    ASSERT_TRUE(result.plan.ok());  // XYZ@TEN is left out, never chosen without a team for XYZ
    // leftOut holds indexes into the week's rows: XYZ@TEN is the third row of week 1, so index 2.
    EXPECT_EQ(result.plan.weeks[0].leftOut, (std::vector<std::size_t>{2}));
    // LV and OAK resolve to the same built-in team, so the two codes count as one club.
    EXPECT_EQ(BuiltInTeamForCode("LV"), BuiltInTeamForCode("OAK"));
    EXPECT_EQ(BuiltInTeamForCode("LAC"), 101);
}

TEST(GameImport, CodesThatCannotBeSettingsKeysAreRefused)
{
    // A code is remembered as a key of the settings file: one that would read
    // back as a section header or as another key must never get there.
    const std::pair<std::string, bool> codes[] = {
        {"[Digits]", false},  {"KC=1", false},     {"K\tC", false},      {"K\x7F", false},     {"K?C", false},
        {"NY Jets[P]", true}, {"Texas A&M", true}, {"St. John's", true}, {"Miami (OH)", true}, {"Bogot\xC3\xA1", true},
    };
    for (const auto& [code, valid] : codes) {
        EXPECT_EQ(IsTeamCode(code), valid) << code;
        const auto result = Plan("week,away_team,home_team\n1,\"" + code + "\",CHI\n", {}, {}, {{code, 3}});
        if (valid) {
            EXPECT_TRUE(result.errors.empty()) << code;
            continue;
        }
        ASSERT_EQ(result.errors.size(), 1u) << code;
        EXPECT_EQ(result.errors[0],
                  "Line 2, column away_team: \"" + code
                      + "\" is not a team code: a code is letters, digits, blanks and . & ' - ( ) [ ] / + "
                        "and does not start with \"[\".");
    }

    // Even a mapping that slipped past the file's checks writes no such key.
    ProfileDocument settings;
    // With a section already present, the key RememberTeams writes lands in a new Import Teams
    // section after it, and every line ends in CRLF.
    settings.write("Digits", "Top1", "0123456789");
    TeamMapping forged;
    forged.teams = {{"[Digits]", 11}, {"KC=1", 12}, {"NYJ", 83}};
    // Only NYJ is written: [Digits] would read back as a section header, and KC=1 as key KC with a
    // value.
    RememberTeams(forged, settings);
    EXPECT_EQ(settings.toBytes(), "[Digits]\r\nTop1=0123456789\r\n[Import Teams]\r\nNYJ=83\r\n");
    // A leading blank, an '=', a line break or an empty key all fail the key check.
    for (const std::string_view key : {"[Digits]", " NYJ", "A=B", "A\nB", "A\rB", ""})
        EXPECT_FALSE(ProfileDocument::isKeyName(key)) << key;
}

TEST(GameImport, CodesMatchWithoutRegardToCase)
{
    ProfileDocument remembered;
    // Stored in lower case, the remembered code still matches cle and Cle in the file, and the
    // chosen xyz matches both Xyz and XYZ.
    remembered.write("Import Teams", "cle", "137");
    const auto result = Plan("week,away_team,home_team\n1,NYJ,cle\n2,Cle,nyj\n3,kc,Xyz\n4,XYZ,chi\n", {}, {},
                             {{"xyz", 7}}, remembered);
    ASSERT_TRUE(result.errors.empty()) << result.errors.front();
    EXPECT_EQ(result.mapping.teams.size(), 5u);  // NYJ, cle, kc, Xyz, chi: one entry a team
    // Each of weeks 2 to 4 has one game, which takes the game-of-the-week slot as the last of its
    // week; in week 2 Cle away is 137 and nyj home is 83.
    EXPECT_EQ(result.plan.games[1][GameOfTheWeek].AwayTeam, 137);
    EXPECT_EQ(result.plan.games[1][GameOfTheWeek].HomeTeam, 83);
    EXPECT_EQ(result.plan.games[2][GameOfTheWeek].HomeTeam, 7);
    EXPECT_EQ(result.plan.games[3][GameOfTheWeek].AwayTeam, 7);
    EXPECT_EQ(result.plan.games[3][GameOfTheWeek].HomeTeam, 22);

    // Remembering the mapping and then CLE again must still leave one key per code, whatever its
    // case.
    ProfileDocument settings;
    RememberTeams(result.mapping, settings);
    TeamMapping again;
    again.teams = {{"CLE", 137}};
    RememberTeams(again, settings);
    // Reading back under yet another spelling still finds 137, so settings keys compare without
    // regard to case.
    EXPECT_EQ(settings.read("Import Teams", "Cle", "", 8), "137");
    const std::string bytes = settings.toBytes();
    EXPECT_EQ(std::count(bytes.begin(), bytes.end(), '\n'), 6);  // the header and five codes
}

TEST(GameImport, ATeamPlayingItselfAndAColumnNamedTwiceAreErrors)
{
    // kc and KC are one code, so the second row is a team playing itself; the message quotes the
    // home column's spelling.
    EXPECT_EQ(Plan("week,away_team,home_team\n1,KC,CHI\n1,kc,KC\n").errors,
              (std::vector<std::string>{"Line 3, column home_team: \"KC\" would play itself."}));
    // Two codes of one club (Oakland's, then Las Vegas's).
    EXPECT_EQ(Plan("week,away_team,home_team\n1,LV,OAK\n").errors,
              (std::vector<std::string>{"Line 2: \"LV\" and \"OAK\" are both team 84, which cannot play itself."}));
    // Headings match without regard to case, so home_score and HOME_SCORE clash while Week is
    // accepted; the doubled note column raises nothing.
    EXPECT_EQ(Plan("Week,away_team,home_team,home_score,HOME_SCORE,note,note\n1,KC,CHI,3,4,,\n").errors,
              (std::vector<std::string>{"The file has more than one column \"home_score\"."}));
}

TEST(GameImport, AHugeFileIsReadWithItsErrorsCounted)
{
    // Each week's games are 834 pairings of teams that play once a week.
    std::string csv = "week,note,away_team,home_team\n";
    TeamChoices teams;
    // Row r goes to week 1 + r % 24, so each run of 24 rows puts one game in every week. 20000 =
    // 24 × 833 + 8, so weeks 1 to 8 get 834 rows each. With k = r / 24, the codes map to teams 1 +
    // 2k and 2 + 2k, both taken modulo 136, so the first 68 games of a week use distinct teams.
    for (int row = 0; row < 20000; ++row) {
        const std::string away = 'A' + std::to_string(row);
        const std::string home = 'B' + std::to_string(row);
        csv += std::to_string(1 + row % 24) + ",\"" + std::string(40, 'x') + "\"," + away + "," + home + "\n";
        teams[away] = 1 + (2 * (row / 24)) % 136;
        teams[home] = 2 + (2 * (row / 24)) % 136;
    }
    csv += "1," + std::string(100000, ',') + "\n";  // a line of a hundred thousand empty fields
    for (int row = 0; row < 500; ++row)
        csv += "99,,KC,CHI\n";
    ImportedGames imported;
    std::vector<std::string> errors;
    ASSERT_TRUE(ReadImportedGames(csv, imported, errors).ok());
    // Bad rows are dropped while the 20000 good ones are kept.
    EXPECT_EQ(imported.games.size(), 20000u);
    // There are 502 messages in all: the first 100 are listed, and one more line counts the rest,
    // 502 - 100 = 402.
    ASSERT_EQ(errors.size(), 101u);
    EXPECT_EQ(errors[0], "Line 20002, column away_team: no team.");
    EXPECT_EQ(errors[99], "Line 20100, column week: \"99\" is not a week from 1 to 24.");
    EXPECT_EQ(errors[100], "402 more errors are not listed.");

    // A slate of 834 games a week: the pool takes 15 of each.
    const auto plan
        = PlanImport(GameTable{}, imported, MapTeams(imported, teams, {}, BuiltInTeamNames()), ImportOptions{});
    // The table's weeks each take at most 15 games: week 1 keeps 15 of its 834 rows and leaves out
    // the other 819.
    ASSERT_TRUE(plan.ok());
    ASSERT_EQ(plan.weeks.size(), 24u);
    EXPECT_EQ(plan.weeks[0].added, 15);
    EXPECT_EQ(plan.weeks[0].leftOut.size(), 819u);
}

TEST(GameImport, SlotsSpreadsScoresAndTheGameOfTheWeek)
{
    const auto result = Plan("week,away_team,home_team,away_score,home_score,spread_line\n"
                             "2,KC,CHI,17,20,3.5\n2,MIA,NE,,,-7\n2,SF,SEA,10,10,0\n");
    ASSERT_TRUE(result.plan.ok());
    // games is indexed by week less one, so week 2 is games[1]; slots fill in file order, and the
    // last game is held for slot 14.
    const auto& week = result.plan.games[1];
    EXPECT_EQ(week[0].AwayTeam, 50);
    EXPECT_EQ(week[0].HomeTeam, 22);
    EXPECT_EQ(week[0].AwaySpread, 3.5f);  // home favoured: the away team gets the points
    // A 17-20 score makes the home team 22 the winner, with 20 as the winning score.
    EXPECT_EQ(week[0].Winner, 22);
    EXPECT_EQ(week[0].WinScore, 20);
    // A spread_line of -7 favours the away team, so the home side gets 7 points.
    EXPECT_EQ(week[1].HomeSpread, 7.0f);
    // Empty score fields leave the game unscored rather than scored 0-0.
    EXPECT_FALSE(IsScored(week[1]));
    EXPECT_EQ(week[2].HomeTeam, 0);  // the last game went to slot 15
    EXPECT_EQ(week[14].HomeTeam, 105);
    EXPECT_EQ(week[14].Winner, 0);  // a tie
    // A line of 0 gives two spreads that cancel out.
    EXPECT_EQ(week[14].HomeSpread + week[14].AwaySpread, 0.0f);

    // With gameOfWeekLast off, the last game is not held back: SF@SEA takes slot 1, right after
    // KC@CHI.
    ImportOptions inOrder;
    inOrder.gameOfWeekLast = false;
    EXPECT_EQ(Plan("week,away_team,home_team\n2,KC,CHI\n2,SF,SEA\n", {}, inOrder).plan.games[1][1].HomeTeam, 105);

    std::string many = "week,away_team,home_team\n";
    TeamChoices teams;
    // Sixteen games over teams 1 to 32, all distinct, so only the limit of 15 slots can drop one.
    for (int i = 0; i < 16; ++i) {
        const std::string number = std::to_string(i + 10);
        const std::string away = 'A' + number;
        const std::string home = 'B' + number;
        many += "3," + away + "," + home + "\n";
        teams[away] = 1 + 2 * i;
        teams[home] = 2 + 2 * i;
    }
    const auto full = Plan(many, {}, {}, teams);
    ASSERT_TRUE(full.errors.empty());
    // Fifteen slots a week, so the sixteenth game is left out.
    EXPECT_EQ(full.plan.weeks[0].added, 15);
    EXPECT_EQ(full.plan.weeks[0].leftOut.size(), 1u);
}

TEST(GameImport, ConflictingWeeksAreLeftAloneUnlessReplaced)
{
    const std::string csv = "week,away_team,home_team,away_score,home_score\n1,KC,CHI,17,20\n1,MIA,NE,3,6\n";
    GameTable current{};
    current[0][0].AwayTeam = 50;
    current[0][0].HomeTeam = 22;  // the same game, not yet scored: changed
    current[0][14].AwayTeam = 61;
    current[0][14].HomeTeam = 76;
    SetGameScores(current[0][14], 3, 6);  // the same game and score: unchanged
    // Default options do not replace, so planning only compares the file with the current week.
    auto result = Plan(csv, current);
    ASSERT_EQ(result.plan.weeks.size(), 1u);
    // Week 1 counts: the scoreless KC@CHI gets its scores (changed), MIA@NE already matches
    // (unchanged), nothing is added and nothing conflicts.
    EXPECT_EQ((std::array{result.plan.weeks[0].added, result.plan.weeks[0].changed, result.plan.weeks[0].unchanged,
                          result.plan.weeks[0].conflicts}),
              (std::array{0, 1, 1, 0}));
    EXPECT_EQ(result.plan.games[0][0].HomeScore, 20);

    // Slot 5 now holds a game the file lacks, so the week conflicts and its games stay exactly as
    // they were.
    current[0][5].HomeTeam = 3;  // another game in the week
    result = Plan(csv, current);
    EXPECT_EQ(result.plan.weeks[0].conflicts, 1);
    EXPECT_FALSE(result.plan.weeks[0].applied);
    EXPECT_EQ(result.plan.games, current);
    // The preview numbers slots from 1, so index 5 shows as slot 6, and the empty away team shows
    // as ?.
    EXPECT_EQ(PreviewLines(result.plan, ImportedGames{}, {}, BuiltInTeamNames(), PreviewOf::Written),
              (std::vector<std::string>{
                  "Week 1: 0 to add, 1 to change, 1 unchanged, 1 conflicts (left alone; replace to import it)",
                  "  conflict: slot 6 holds ? @ Alabama, which the file does not have this week."}));

    // replace imports the week anyway: the foreign game in slot 5 is cleared, while the file's
    // games and scores go in.
    ImportOptions replace;
    replace.replace = true;
    result = Plan(csv, current, replace);
    EXPECT_TRUE(result.plan.weeks[0].applied);
    EXPECT_EQ(result.plan.games[0][5].HomeTeam, 0);
    EXPECT_EQ(result.plan.games[0][0].HomeScore, 20);

    // A week range of 2 to 2 excludes the file's only week, so the plan lists no weeks.
    ImportOptions range;
    range.firstWeek = range.lastWeek = 2;
    EXPECT_TRUE(Plan(csv, current, range).plan.weeks.empty());
}

TEST(GameImport, TheWholeFixtureSeason)
{
    // TAILGATE_TEST_DATA is the directory of test data; the file is read whole and in binary, so
    // its line ends reach the parser untouched.
    const std::string path = std::string(TAILGATE_TEST_DATA) + "/nfl-1999-games.csv";
    std::ifstream file(path, std::ios::binary);
    ASSERT_TRUE(file) << "cannot read " << path;
    std::stringstream text;
    text << file.rdbuf();
    // CLE is given team 137, so every code in the season maps and no error is expected.
    auto result = Plan(text.str(), {}, {}, {{"CLE", 137}});
    ASSERT_TRUE(result.errors.empty()) << result.errors.front();
    // Counts for weeks 1 to 21 sum to 15 + 15 + 7 × 14 + 8 × 15 + 4 + 4 + 2 + 1 = 259.
    const int perWeek[] = {15, 15, 14, 14, 14, 14, 14, 14, 14, 15, 15, 15, 15, 15, 15, 15, 15, 4, 4, 2, 1};
    ASSERT_EQ(result.plan.weeks.size(), 21u);
    int total = 0;
    for (const WeekPreview& week : result.plan.weeks) {
        EXPECT_EQ(week.added, perWeek[week.week - 1]) << "week " << week.week;
        total += week.added;
    }
    EXPECT_EQ(total, 259);
    GameTable games = result.plan.games;
    // Spread results are computed on a copy of the planned table; a push is a scored game with a
    // home team whose SpreadWinner stays 0.
    ComputeSpreadResults(games, NumWeeks - 1);
    int pushes = 0;
    for (int week = 0; week < NumWeeks; ++week) {
        for (const GameRec& game : games[static_cast<std::size_t>(week)])
            pushes += game.HomeTeam != 0 && IsScored(game) && game.SpreadWinner == 0 ? 1 : 0;
    }
    EXPECT_EQ(pushes, 10);
    // Week 1's Monday game, MIA at DEN, is the game of the week.
    EXPECT_EQ(games[0][GameOfTheWeek].HomeTeam, *BuiltInTeamForCode("DEN"));
    EXPECT_EQ(games[0][GameOfTheWeek].AwayTeam, *BuiltInTeamForCode("MIA"));
}

TEST(GameImport, PublishedLayoutsAreRead)
{
    // A college file: other column names, the home team's betting line,
    // kick-off times, no spread or score for games not yet played.
    auto result = Plan("id,season,Week,start_date,Home Team,home_points,Away_Team,AWAY POINTS,Line\n"
                       "1,2024,1,2024-08-31T16:00:00Z,Ohio State,52,Akron,6,-30.5\n"
                       "2,2024,1,2024-08-31T19:30:00Z,Hawai'i,,San José State,,\n");
    // The headings differ in case, blanks and underscores from the column names, and Line is the
    // home team's betting line; the unplayed second game leaves its score and line fields empty.
    ASSERT_TRUE(result.errors.empty()) << result.errors.front();
    const auto& week = result.plan.games[0];
    EXPECT_EQ(week[0].HomeTeam, 85);       // Ohio St
    EXPECT_EQ(week[0].AwaySpread, 30.5f);  // home gives 30.5
    EXPECT_EQ(week[0].HomeScore, 52);
    EXPECT_EQ(week[14].HomeTeam, 40);   // Hawaii, the game of the week
    EXPECT_EQ(week[14].AwayTeam, 104);  // San Jose St

    // A spreadsheet saved with ';' and a decimal comma, without scores.
    ImportedGames games;
    std::vector<std::string> errors;
    // Fields split on ';', so the comma in 3,5 is a decimal comma and reads as 3.5.
    ASSERT_TRUE(ReadImportedGames("wk;away;home;spread_line\n3;KC;CHI;3,5\n", games, errors).ok());
    ASSERT_EQ(games.games.size(), 1u);
    EXPECT_EQ(games.games[0].spread, 3.5);
    // Without score columns, PlanImport adds a note rather than an error.
    EXPECT_FALSE(games.hasScores);
    const auto plan = PlanImport(GameTable{}, games, MapTeams(games, {}, {}, BuiltInTeamNames()), ImportOptions{});
    EXPECT_EQ(plan.notes, (std::vector<std::string>{"No score columns found: scores are not imported."}));

    // Windows-1252 bytes are read as such, and said so.
    ASSERT_TRUE(ReadImportedGames("week,away,home\n1,Akron,San Jos\xE9 State\n", games, errors).ok());
    EXPECT_EQ(games.games[0].home, "San Jos\xC3\xA9 State");
    EXPECT_EQ(games.notes, (std::vector<std::string>{"The file is not UTF-8: it was read as Windows-1252."}));
}

TEST(GameImport, SchoolNamesFindTheirSlotOrNone)
{
    // names is indexed by team number, so a found team is shown by its name in the table.
    const auto names = BuiltInTeamNames();
    // Each input is paired with the table name it must find, or with nullptr where no slot may be
    // chosen.
    const std::pair<const char*, const char*> cases[] = {
        {"Ohio State", "Ohio St"},
        {"OHIO ST.", "Ohio St"},
        {"San José State", "San Jose St"},
        {"Hawai'i", "Hawaii"},
        {"Miami (OH)", "Miami OH"},
        {"Miami", "Miami Fl"},
        {"USC", "Southern Cal"},
        {"Central Michigan", "Cent Michigan"},
        {"North Carolina State", "N Carolina St"},
        {"Texas A&M", "Texas A&M"},
        {"Texas A and M", "Texas A&M"},
        {"University of Utah", "Utah"},
        {"Kent State", "Kent"},
        {"Ole Miss", "Mississippi"},
        {"Western Michigan", "W Michigan"},
        {"Buffalo", nullptr},
        {"San Diego", nullptr},
        {"Southern", nullptr},
        {"UConn", nullptr},
        {"Houston[P]", "Houston[P]"},
        {"Houston", "Houston"},
    };
    for (const auto& [name, school] : cases) {
        // When a name should find no slot, the name it did find is printed to make the failure
        // readable.
        const auto team = TeamForSchoolName(name, names);
        if (school == nullptr)
            EXPECT_FALSE(team) << name << " -> " << names[static_cast<std::size_t>(team.value_or(0))];
        else
            EXPECT_EQ(team ? names[static_cast<std::size_t>(*team)] : "(none)", school) << name;
    }
    auto twice = names;
    twice[1] = "Ohio State";  // two slots now stand for the school: never guessed
    EXPECT_FALSE(TeamForSchoolName("Ohio St", twice));
    // TeamForChoice takes a table name without regard to case, or a team number as text; 138 names
    // no team.
    EXPECT_EQ(TeamForChoice("ohio st", names), 85);
    EXPECT_EQ(TeamForChoice("85", names), 85);
    EXPECT_FALSE(TeamForChoice("138", names));
}

// A week of 16 professional games, one of them with a club the table has no
// slot for: the Monday game stays the game of the week.
std::string SixteenGames()
{
    std::string csv = "week,away_team,home_team\n";
    // Every row is in week 1; HOU and CLE find no slot, as the slate tests below show, and NYJ@SF
    // is the last row.
    const char* games[] = {"KC@BAL", "GB@PHI",  "PIT@ATL", "ARI@BUF", "TEN@CHI", "NE@CIN", "HOU@IND", "JAX@MIA",
                           "CAR@NO", "MIN@NYG", "LV@LAC",  "DEN@SEA", "DAL@CLE", "WAS@TB", "LA@DET",  "NYJ@SF"};
    // Each entry splits at '@' into away, then home.
    for (const char* game : games) {
        const std::string text(game);
        csv += "1," + text.substr(0, text.find('@')) + "," + text.substr(text.find('@') + 1) + "\n";
    }
    return csv;
}

TEST(GameImport, TheWeeksGamesAreChosenFromTheSlate)
{
    ImportedGames games;
    std::vector<std::string> errors;
    ASSERT_TRUE(ReadImportedGames(SixteenGames(), games, errors).ok());
    // Plain mapping: no choices and no remembered codes.
    const TeamMapping mapping = MapTeams(games, {}, {}, BuiltInTeamNames());
    ProfileDocument settings;
    // With no remembered choices and no rules, the last game becomes the game of the week and the
    // other games with slots fill the rest.
    auto slates = ChooseSlates(games, mapping, {}, {}, settings, errors);
    ASSERT_EQ(slates.size(), 1u);
    EXPECT_EQ(slates[0].gameOfWeek, 15u);  // NYJ@SF, the last game
    // Sixteen games less HOU@IND and DAL@CLE leaves 14 chosen, the game of the week included.
    EXPECT_EQ(slates[0].chosen.size(), 14u);
    EXPECT_FALSE(slates[0].isChosen(6));   // HOU has no slot
    EXPECT_FALSE(slates[0].isChosen(12));  // nor has CLE
    EXPECT_TRUE(slates[0].isChosen(13));
    EXPECT_TRUE(errors.empty());

    SlateRules rules;
    // Keys are week:AWAY@HOME, and la@det still matches LA@DET.
    rules.skip = {*ParseGameKey("1:KC@BAL")};
    rules.gameOfWeek = {*ParseGameKey("1:la@det")};
    slates = ChooseSlates(games, mapping, {}, rules, settings, errors);
    EXPECT_FALSE(slates[0].isChosen(0));
    EXPECT_EQ(slates[0].gameOfWeek, 14u);
    // Skipping KC@BAL drops one game, leaving 13 chosen, with LA@DET as the game of the week.
    EXPECT_EQ(slates[0].chosen.size(), 13u);

    // The choice comes back at the next import of the file.
    RememberSlates(slates, games, PlanImport(GameTable{}, {}, games, mapping, slates, {}), settings);
    // The choices are stored under Import Games by game key; read back with no rules, they rebuild
    // the same slate.
    EXPECT_EQ(settings.read("Import Games", "1:LA@DET", "", 20), "Game of the Week");
    const auto again = ChooseSlates(games, mapping, {}, {}, settings, errors);
    EXPECT_EQ(again[0].chosen, slates[0].chosen);
    EXPECT_EQ(again[0].gameOfWeek, slates[0].gameOfWeek);

    rules = {};
    // With four games a week and NE@CIN kept, the slate is rows 0, 1 and 2, the kept row 5, and
    // row 15 as the game of the week.
    rules.gamesPerWeek = 4;
    rules.keep = {*ParseGameKey("1:NE@CIN"), *ParseGameKey("2:NE@CIN")};
    // The week-2 key names a game the file lacks; it becomes an error, but week 1's choice is
    // still made.
    const auto few = ChooseSlates(games, mapping, {}, rules, ProfileDocument{}, errors);
    EXPECT_EQ(few[0].chosen, (std::vector<std::size_t>{0, 1, 2, 5, 15}));
    EXPECT_EQ(errors,
              (std::vector<std::string>{"--keep \"2:NE@CIN\": the file has no such game in week 2 (or the week "
                                        "is not imported)."}));
}

// Rules that say two things of one game, or name two games of the week
// for one week, are refused: which was meant cannot be told.
TEST(GameImport, ContradictingRulesAreRefused)
{
    ImportedGames games;
    std::vector<std::string> errors;
    ASSERT_TRUE(ReadImportedGames(SixteenGames(), games, errors).ok());
    const TeamMapping mapping = MapTeams(games, {}, {}, BuiltInTeamNames());
    // ParseGameKey returns an optional, and every key here is well formed.
    const auto key = [](const char* text) { return *ParseGameKey(text); };
    struct Case {
        SlateRules rules;
        std::string error;
    };
    Case cases[3];
    // Keys that differ only in case name one game, so keep and skip contradict each other; the
    // message quotes the skip's spelling.
    cases[0].rules.keep = {key("1:KC@BAL")};
    cases[0].rules.skip = {key("1:kc@bal")};
    cases[0].error = "--keep and --skip \"1:kc@bal\" contradict each other: give one.";
    cases[1].rules.gameOfWeek = {key("1:LA@DET")};
    cases[1].rules.skip = {key("1:LA@DET")};
    cases[1].error = "--game-of-week and --skip \"1:LA@DET\" contradict each other: give one.";
    cases[2].rules.gameOfWeek = {key("1:LA@DET"), key("1:NYJ@SF")};
    cases[2].error = "--game-of-week \"1:LA@DET\" and \"1:NYJ@SF\": week 1 has one game of the week; give one.";
    // errors is cleared for each case, so front() is that case's first message.
    for (const Case& test : cases) {
        errors.clear();
        (void)ChooseSlates(games, mapping, {}, test.rules, ProfileDocument{}, errors);
        ASSERT_FALSE(errors.empty()) << test.error;
        EXPECT_EQ(errors.front(), test.error);
    }
}

TEST(GameImport, AGameAlreadyInTheWeekKeepsItsSlot)
{
    const std::string first = "week,away_team,home_team\n1,KC,CHI\n1,MIA,NE\n1,SF,SEA\n";
    // A first import into an empty table puts KC@CHI in slot 0, MIA@NE in slot 1, and SF@SEA, the
    // game of the week, in slot 14.
    const auto planned = Plan(first);
    ASSERT_TRUE(planned.plan.ok());
    const GameTable current = planned.plan.games;
    // The same games in another order, and scores: every game stays where it is.
    const auto again
        = Plan("week,away_team,home_team,away_score,home_score\n1,MIA,NE,3,6\n1,KC,CHI,7,9\n1,SF,SEA,1,2\n", current);
    ASSERT_TRUE(again.plan.ok());
    // The rows come reordered and with scores, yet the slots follow the games already present, not
    // file order; all three count as changed because of their new scores.
    EXPECT_EQ(again.plan.games[0][0].AwayTeam, 50);
    EXPECT_EQ(again.plan.games[0][1].AwayTeam, 61);
    EXPECT_EQ(again.plan.games[0][14].AwayTeam, 103);
    EXPECT_EQ(again.plan.weeks[0].changed, 3);
    EXPECT_EQ(again.plan.weeks[0].conflicts, 0);

    // A new game of the week would take the slot of a game members picked:
    // a conflict, and the week is left alone.
    std::vector<PlayerRec> players(1);
    // One member picked 105, SEA, in week 1's game-of-the-week slot, where SF@SEA sits.
    players[0].Picks[0][GameOfTheWeek] = 105;
    ImportedGames games;
    std::vector<std::string> errors;
    // DAL@NYG as a new last row becomes the game of the week and wants slot 14.
    ASSERT_TRUE(ReadImportedGames(first + "1,DAL,NYG\n", games, errors).ok());
    const TeamMapping mapping = MapTeams(games, {}, {}, BuiltInTeamNames());
    const auto slates = ChooseSlates(games, mapping, {}, {}, ProfileDocument{}, errors);
    // This overload of PlanImport takes the members and the chosen slates; moving a game that has
    // picks counts as a conflict, so the week is not applied.
    const auto plan = PlanImport(current, players, games, mapping, slates, ImportOptions{});
    EXPECT_EQ(plan.weeks[0].added, 1);  // SF@SEA moves to a free slot
    EXPECT_EQ(plan.weeks[0].conflicts, 1);
    EXPECT_EQ(plan.weeks[0].withPicks, 1);
    EXPECT_FALSE(plan.weeks[0].applied);
}

TEST(GameImport, ClubsGetTheirNamesOfTodayOnlyWhenAsked)
{
    auto names = BuiltInTeamNames();
    std::array<std::string, NumTeams> abbrs;
    ImportedGames games;
    std::vector<std::string> errors;
    ASSERT_TRUE(ReadImportedGames(SixteenGames(), games, errors).ok());
    TeamMapping mapping = MapTeams(games, {}, {}, names);
    GameTable schedule{};
    schedule[5][0].HomeTeam = 1;  // Air Force plays: never a spare slot
    const std::vector<std::string> codes = {"LV", "TEN", "HOU", "CLE", "KC"};
    // KC gets no offer, which leaves four: LV with a new name for team 84, TEN, and then HOU and
    // CLE, which lack a slot and are offered spare ones.
    const auto offers = RenameOffers(mapping, codes, schedule, names);
    ASSERT_EQ(offers.size(), 4u);
    EXPECT_EQ(offers[0].team, 84);
    EXPECT_EQ(offers[0].name, "Las Vegas[P]");
    // Team 0 marks an offer whose code has no slot yet.
    EXPECT_EQ(offers[2].team, 0);
    EXPECT_EQ(offers[2].spareSlots.front(), 2);  // HOU: Akron
    EXPECT_EQ(offers[3].spareSlots.front(), 3);  // CLE: the next spare one
    ProfileDocument settings;
    // Accepting applies every offer. Names change in place, and renames and abbreviations are
    // stored under School Name and School Abbr by team number. HOU and CLE then map to their spare
    // slots.
    AcceptRenames(offers, mapping, settings, names, abbrs);
    EXPECT_EQ(names[84], "Las Vegas[P]");
    EXPECT_EQ(settings.read("School Name", "42", "", 18), "Tennessee[P]");
    EXPECT_EQ(mapping.teams.at("HOU"), 2);
    EXPECT_EQ(mapping.teams.at("CLE"), 3);
    EXPECT_EQ(settings.read("School Abbr", "3", "", 4), "Brn");
    EXPECT_TRUE(mapping.unmapped.empty());
    EXPECT_TRUE(RenameOffers(mapping, codes, schedule, names).empty());  // done once
}

// A game listed twice in a week (a postponed row beside the played one) is
// for the organiser to settle; so is a team in two chosen games. A played
// game never loses its score to a row without one.
TEST(GameImport, AGameOrATeamTwiceInAWeekIsNeverGuessed)
{
    EXPECT_EQ(Plan("week,away_team,home_team,away_score,home_score\n3,KC,CHI,17,20\n3,MIA,NE,,\n3,kc,chi,,\n"
                   "4,KC,CHI,,\n")
                  .errors,
              (std::vector<std::string>{"Lines 2 and 4 are both \"3:kc@chi\": a game is listed once a week; delete "
                                        "the row that is wrong."}));
    EXPECT_EQ(Plan("week,away_team,home_team\n3,KC,CHI\n3,DEN,KC\n3,OAK,NE\n3,LV,MIA\n").errors,
              (std::vector<std::string>{
                  "Week 3: \"KC\" plays twice in the games chosen, \"KC@CHI\" (line 2) and \"DEN@KC\" (line 3): "
                  "leave one of them out.",
                  "Week 3: \"LV\" plays twice in the games chosen, \"OAK@NE\" (line 4) and \"LV@MIA\" (line 5): "
                  "leave one of them out."}));

    GameTable current{};
    current[2][4].AwayTeam = 50;
    current[2][4].HomeTeam = 22;
    SetGameScores(current[2][4], 17, 20);
    ImportOptions replace;
    replace.replace = true;
    const auto unscored
        = Plan("week,away_team,home_team,away_score,home_score\n3,KC,CHI,,\n3,MIA,NE,,\n", current, replace);
    // Replacing with a row that has no scores keeps the scored game exactly as it was, slot 4
    // included, and counts it as unchanged.
    ASSERT_TRUE(unscored.errors.empty()) << unscored.errors.front();
    EXPECT_EQ(unscored.plan.games[2][4], current[2][4]);
    EXPECT_EQ(unscored.plan.weeks[0].unchanged, 1);
}

TEST(GameImport, GamesWithoutASlotAreNeverChosenUnasked)
{
    // A college week that fits in 15, two schools the table lacks.
    const std::string csv = "week,away,home\n1,Ohio State,Akron\n1,Coastal Carolina,Army\n1,Utah,James Madison\n"
                            "1,Navy,Air Force\n";
    ImportedGames games;
    std::vector<std::string> errors;
    ASSERT_TRUE(ReadImportedGames(csv, games, errors).ok());
    TeamMapping mapping = MapTeams(games, {}, {}, BuiltInTeamNames());
    // Coastal Carolina and James Madison have no slot, so rows 1 and 2 are left out unasked;
    // Navy@Air Force, the last row, is the game of the week.
    auto slates = ChooseSlates(games, mapping, {}, {}, ProfileDocument{}, errors);
    ASSERT_EQ(slates.size(), 1u);
    EXPECT_EQ(slates[0].chosen, (std::vector<std::size_t>{0, 3}));
    EXPECT_EQ(slates[0].gameOfWeek, 3u);
    auto plan = PlanImport(GameTable{}, {}, games, mapping, slates, {});
    ASSERT_TRUE(plan.ok()) << plan.errors.front();
    // PreviewOf::Plan lists the left-out games with the reason for each.
    const auto lines = PreviewLines(plan, games, mapping, BuiltInTeamNames(), PreviewOf::Plan);
    EXPECT_EQ(lines[1], "Week 1: 2 to add, 0 to change, 0 unchanged, 0 conflicts");
    EXPECT_EQ(lines[2], "  left out: Coastal Carolina@Army (no slot), Utah@James Madison (no slot).");

    // A school kept on purpose is offered a spare slot of its own.
    SlateRules rules;
    // Keeping a game with no slot on purpose makes the plan fail until that school gets a slot.
    rules.keep = {*ParseGameKey("1:Coastal Carolina@Army")};
    slates = ChooseSlates(games, mapping, {}, rules, ProfileDocument{}, errors);
    EXPECT_FALSE(PlanImport(GameTable{}, {}, games, mapping, slates, {}).ok());
    auto names = BuiltInTeamNames();
    // The last argument lists codes kept on purpose; Army already has a slot, so only Coastal
    // Carolina is offered, with its name and a short form.
    const auto offers = RenameOffers(mapping, {"Coastal Carolina", "Army"}, GameTable{}, names, {"Coastal Carolina"});
    ASSERT_EQ(offers.size(), 1u);
    EXPECT_EQ(offers[0].name, "Coastal Carolina");
    EXPECT_EQ(offers[0].abbr, "Coa");
    ASSERT_FALSE(offers[0].spareSlots.empty());
    std::array<std::string, NumTeams> abbrs;
    ProfileDocument settings;
    AcceptRenames(offers, mapping, settings, names, abbrs);
    // Once accepted, the school maps to its spare slot, and the kept game plans, so 3 are added.
    EXPECT_EQ(mapping.teams.at("Coastal Carolina"), offers[0].spareSlots.front());
    plan = PlanImport(GameTable{}, {}, games, mapping, slates, {});
    ASSERT_TRUE(plan.ok()) << plan.errors.front();
    EXPECT_EQ(plan.weeks[0].added, 3);
}

TEST(GameImport, OnlyTheChoicesOfWeeksWrittenAreRemembered)
{
    ImportedGames games;
    std::vector<std::string> errors;
    ASSERT_TRUE(ReadImportedGames("week,away_team,home_team\n4,KC,CHI\n5,JAX,BUF\n5,MIA,NE\n", games, errors).ok());
    const TeamMapping mapping = MapTeams(games, {}, {}, BuiltInTeamNames());
    SlateRules rules;
    rules.skip = {*ParseGameKey("5:JAX@BUF")};
    const auto slates = ChooseSlates(games, mapping, {}, rules, ProfileDocument{}, errors);
    GameTable current{};
    current[4][0].HomeTeam = 3;  // week 5 holds another game: left alone
    const auto plan = PlanImport(current, {}, games, mapping, slates, {});
    ASSERT_FALSE(plan.weeks[1].applied);
    ProfileDocument settings;
    // RememberSlates writes only for weeks the plan applied: week 4's game of the week is stored,
    // while week 5's skip and its chosen game are not.
    RememberSlates(slates, games, plan, settings);
    EXPECT_EQ(settings.read("Import Games", "4:KC@CHI", "", 20), "Game of the Week");
    EXPECT_FALSE(settings.contains("Import Games", "5:JAX@BUF"));
    EXPECT_FALSE(settings.contains("Import Games", "5:MIA@NE"));
}

TEST(GameImport, AGameOfTheWeekLeftOutTakesThePlaceOfTheLastChosen)
{
    ImportedGames games;
    std::vector<std::string> errors;
    // A seventeenth row, NO@CAR, is added, and HOU and CLE are given teams 2 and 3, so every game
    // has a slot.
    ASSERT_TRUE(ReadImportedGames(SixteenGames() + "1,NO,CAR\n", games, errors).ok());
    TeamChoices clubs = {{"HOU", 2}, {"CLE", 3}};
    const TeamMapping mapping = MapTeams(games, clubs, {}, BuiltInTeamNames());
    SlateRules rules;
    rules.gameOfWeek = {*ParseGameKey("1:NYJ@SF")};
    // Naming NYJ@SF the game of the week leaves NO@CAR, the default game of the week as the last
    // row, out of a full slate.
    auto slates = ChooseSlates(games, mapping, {}, rules, ProfileDocument{}, errors);
    ASSERT_TRUE(errors.empty()) << errors.front();
    ASSERT_EQ(slates[0].chosen.size(), 15u);
    EXPECT_EQ(slates[0].gameOfWeek, 15u);
    EXPECT_FALSE(slates[0].isChosen(16));  // NO@CAR, the game of the week before

    // Keeping NO@CAR needs a place, and WAS@TB, the last chosen game that no rule holds, gives it
    // up.
    rules.keep = {*ParseGameKey("1:NO@CAR")};
    slates = ChooseSlates(games, mapping, {}, rules, ProfileDocument{}, errors);
    ASSERT_TRUE(errors.empty()) << errors.front();
    ASSERT_EQ(slates[0].chosen.size(), 15u);
    EXPECT_EQ(slates[0].gameOfWeek, 15u);
    EXPECT_TRUE(slates[0].isChosen(16));   // kept by --keep
    EXPECT_FALSE(slates[0].isChosen(13));  // WAS@TB, the last chosen no rule keeps
}

TEST(GameImport, AConflictNamesTheGameAndWhereItWent)
{
    GameTable current{};
    current[4][2].AwayTeam = 50;  // KC @ CHI, moved from week 5 to week 7
    current[4][2].HomeTeam = 22;
    // Week 5 gains MIA@NE, but slot 2 holds KC@CHI, which the file lists in week 7, so week 5
    // conflicts.
    const auto moved = Plan("week,away_team,home_team\n5,MIA,NE\n7,KC,CHI\n", current);
    ASSERT_TRUE(moved.errors.empty()) << moved.errors.front();
    // The preview shows slot index 2 as slot 3 and says which week the file put the game in.
    const auto lines = PreviewLines(moved.plan, {}, {}, BuiltInTeamNames(), PreviewOf::Plan);
    EXPECT_EQ(lines[1], "Week 5: 1 to add, 0 to change, 0 unchanged, 1 conflicts (left alone; replace to import it)");
    EXPECT_EQ(lines[2], "  conflict: slot 3 holds Kansas City[P] @ Chicago[P], which the file has in week 7.");
}

TEST(GameImport, FailuresSayWhatHappenedAndQuoteLittle)
{
    // A header alone, even with CRLF, is refused as a file with no games.
    EXPECT_EQ(Plan("week,away_team,home_team\r\n").errors,
              (std::vector<std::string>{"The file has a header and no games."}));
    // Ten million characters in the away code, made invalid by the ?, and in the score still keep
    // each message under 200 characters.
    const std::string huge(10'000'000, 'K');
    const auto result = Plan("week,away_team,home_team,home_score\n1,\"" + huge + "?\",CHI,x" + huge + "\n");
    ASSERT_EQ(result.errors.size(), 2u);
    for (const std::string& error : result.errors)
        EXPECT_LT(error.size(), 200u) << error.substr(0, 200);
    // A quoted value is cut to its first 60 characters, x and 59 Ks, followed by "...".
    EXPECT_EQ(result.errors[1],
              "Line 2, column home_score: \"x" + std::string(59, 'K')
                  + "...\" is not a score "
                    "from 0 to 255.");
}

// Two teams never share a name: a club without a slot that takes the name
// of the slot another club plays in brings that slot's rename with it, and
// an offer takes the slot it names.
TEST(GameImport, RenamesNeverLeaveANameTwice)
{
    auto names = BuiltInTeamNames();
    ImportedGames games;
    std::vector<std::string> errors;
    // HOU and CLE have no slot; KC and MIA do.
    ASSERT_TRUE(ReadImportedGames("week,away_team,home_team\n1,HOU,KC\n1,CLE,MIA\n", games, errors).ok());
    TeamMapping mapping = MapTeams(games, {}, {}, names);
    // Offers come for HOU and CLE, and for TEN as well, because HOU's offered name Houston[P]
    // belongs to team 42, the slot TEN plays in.
    const auto offers = RenameOffers(mapping, {"HOU", "KC", "CLE", "MIA"}, GameTable{}, names);
    ASSERT_EQ(offers.size(), 3u);
    EXPECT_EQ(offers[0].code, "HOU");
    EXPECT_EQ(offers[1].code, "CLE");
    EXPECT_EQ(offers[2].code, "TEN");  // Houston[P] is the slot TEN plays in
    EXPECT_EQ(offers[2].team, 42);
    // TiedOffers lists the offers that must go along with the given one: HOU and TEN point at each
    // other, and CLE stands alone.
    EXPECT_EQ(TiedOffers(offers, 0, names), (std::vector<std::size_t>{2}));
    EXPECT_EQ(TiedOffers(offers, 2, names), (std::vector<std::size_t>{0}));
    EXPECT_TRUE(TiedOffers(offers, 1, names).empty());
    // HOU alone would duplicate team 42's name; with TEN's rename present too, no clash remains.
    EXPECT_EQ(RenameClashes({offers[0]}, names),
              (std::vector<std::string>{"\"HOU\" would be named \"Houston[P]\", the name team 42 keeps: two teams "
                                        "cannot share a name. Rename team 42 as well, or give \"HOU\" a team."}));
    EXPECT_TRUE(RenameClashes(offers, names).empty());

    // CLE alone takes the slot its offer names, not the first spare one.
    std::array<std::string, NumTeams> abbrs;
    ProfileDocument settings;
    AcceptRenames({offers[1]}, mapping, settings, names, abbrs);
    EXPECT_NE(offers[1].spareSlots.front(), offers[0].spareSlots.front());
    EXPECT_EQ(mapping.teams.at("CLE"), offers[1].spareSlots.front());
}

// Every heading the table of columns lists is read as its column: the
// table the help and the documents are held to is the one the reader uses.
TEST(GameImportColumns, EveryHeadingOfTheColumnTableIsRead)
{
    // Each column's value and the game as it reads it. A home team's betting
    // line counts the other way round from the points it is favoured by.
    const std::map<std::string_view, std::pair<std::string, std::string>> read = {
        {"week", {"2", "2 KC@CHI"}},
        {"away_team", {"KC", "2 KC@CHI"}},
        {"home_team", {"CHI", "2 KC@CHI"}},
        {"away_score", {"10", "2 KC@CHI 10-"}},
        {"home_score", {"20", "2 KC@CHI -20"}},
        {"spread_line", {"3", "2 KC@CHI spread 3"}},
        {"spread", {"3", "2 KC@CHI spread -3"}},
        {"gameday", {"2021-09-12", "2 KC@CHI at 2021-09-12"}},
        {"gametime", {"13:00", "2 KC@CHI at 13:00"}},
    };
    // Renders a game as its week and AWAY@HOME, adding score, spread and kickoff only when
    // present, so each column shows up as one added piece.
    const auto text = [](const ImportedGame& game) {
        std::string shown = std::to_string(game.week) + " " + game.away + "@" + game.home;
        if (game.awayScore || game.homeScore)
            shown += " " + (game.awayScore ? std::to_string(*game.awayScore) : "") + "-"
                + (game.homeScore ? std::to_string(*game.homeScore) : "");
        if (game.spread)
            shown += " spread " + PlainNumber(static_cast<float>(*game.spread));
        if (!game.kickoff.empty())
            shown += " at " + game.kickoff;
        return shown;
    };
    // There is one map entry per column of kGameColumns, so a column added to the table must also
    // be given here.
    ASSERT_EQ(std::size(kGameColumns), read.size());
    for (const ImportColumn& column : kGameColumns) {
        for (const std::string_view heading : column.headings) {
            if (heading.empty())
                continue;
            std::string header;
            std::string row;
            bool given = false;  // the column is one every file needs
            // The three needed columns are always present, and the one under test carries the
            // heading being checked in place of its name; any other column is appended after them.
            for (const std::string_view needed : {"week", "away_team", "home_team"}) {
                given = given || needed == column.name;
                // Header and row both end in ',', which adds an empty last field to each.
                header += (needed == column.name ? std::string(heading) : std::string(needed)) + ",";
                row += read.at(needed).first + ",";
            }
            if (!given) {
                header += std::string(heading) + ",";
                row += read.at(column.name).first + ",";
            }
            ImportedGames games;
            std::vector<std::string> errors;
            ASSERT_TRUE(ReadImportedGames(header + "\n" + row + "\n", games, errors).ok()) << heading;
            ASSERT_EQ(games.games.size(), 1u) << heading << ": " << (errors.empty() ? "" : errors.front());
            // spread_line and spread both read 3 but come out with opposite signs.
            EXPECT_EQ(text(games.games[0]), read.at(column.name).second) << heading;
        }
    }
}

}  // namespace
}  // namespace tailgate
