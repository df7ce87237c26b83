/*
 * Tests loading a season. LoadSeason fills a Season from the settings and data files of a
 * PoolFolder; ReadSettings and the team loaders take values from a ProfileDocument, and
 * NumberInText reads leading integers. Missing settings take defaults, values are cut to fixed
 * lengths, the current week is held to a real week, and an unreadable file is reported while the
 * rest still loads. The PoolFolder tests cover how the folder is chosen, taken out of the
 * arguments, named and created.
 */
#include "model/files/season_load.h"

#include "model/files/data_files.h"
#include "model/files/pool_folder.h"
#include "model/files/profile_file.h"
#include "model/season/team_table.h"
#include "support/test_files.h"

#include <gtest/gtest.h>

namespace tailgate {
namespace {

using test::TempFolder;
using test::WriteBytes;

TEST(SeasonLoad, EmptyFolderGivesEveryDefaultAndEmptyDataFiles)
{
    TempFolder folder;
    Season season;
    // These values are set first so the test shows that loading replaces them with defaults rather
    // than keeping what was there.
    season.CurrentWeek = 9;
    season.Options.PoolSort = "Confidence";
    ASSERT_TRUE(LoadSeason(season, PoolFolder(folder.path())).ok());

    EXPECT_EQ(season.Options, PoolSettings{});
    EXPECT_EQ(season.Options.PointSpreads, "No");
    EXPECT_EQ(season.Options.PSEntrys, "Underdog");
    EXPECT_EQ(season.Options.PoolSort, "Wins");
    EXPECT_EQ(season.Options.MondayPts, "TotalPoints");
    EXPECT_EQ(season.Options.MaxCPoints, "GamesPlayed");
    EXPECT_EQ(season.Options.TBMethod, "MonGame");
    EXPECT_EQ(season.Options.SecondaryTB, "Monday");
    EXPECT_EQ(season.Options.PicksheetComment, "Pick Sheets are due by Friday, Noon");
    EXPECT_EQ(season.Options.GroupBy, "FavUnd");
    EXPECT_EQ(season.Options.BackgroundStyle, "Shadowed");
    EXPECT_EQ(season.CurrentWeek, 1);
    EXPECT_EQ(season.BoxPlayers, 0);
    EXPECT_EQ(season.NumPlayers(), 0);
    // With no settings, team names and abbreviations come from built-in tables; slot 0 holds a
    // single space.
    EXPECT_EQ(season.TeamNames[0], " ");
    EXPECT_EQ(season.TeamNames[18], "Byu");
    EXPECT_EQ(season.TeamNames[109], "St.Louis[P]");
    EXPECT_EQ(season.TeamAbbrs[103], "49s");
    EXPECT_EQ(season.IniFile, (folder / "Tailgate.ini").string());
    // Missing data files are created empty, but loading does not create the settings file.
    EXPECT_EQ(std::filesystem::file_size(folder / "Game.dat"), 0u);
    EXPECT_EQ(std::filesystem::file_size(folder / "Pool.dat"), 0u);
    EXPECT_FALSE(std::filesystem::exists(folder / "Tailgate.ini"));
}

TEST(SeasonLoad, ReadsEverySettingWithItsLengthCut)
{
    // Each value is longer than its limit to show the cut: the 150-character comment keeps 148,
    // the team name 18, the abbreviation 4, and the graphic "RecessedXYZ" becomes "Recessed".
    const auto settings = ProfileDocument::fromBytes(
        "[Tailgate]\r\nCurrentWeek=12\r\n"
        "[Options]\r\nPointSpreads=Yes\r\nPSEntrys=Favorite\r\nPoolSort=Confidence\r\nMondayPts=WinningMargin\r\n"
        "MaxCPoints=MaxGames\r\nTBMethod=WinPct\r\nSecondaryTB=None\r\n"
        "[SportsBox]\r\nBoxPlayers=42\r\n[Background]\r\nGraphic=RecessedXYZ\r\n"
        "[Picksheets]\r\nComment="
        + std::string(150, 'c')
        + "\r\nGroupBy=HomeAway\r\n"
          "[School Name]\r\n5=Arizona State University Sun Devils\r\n[School Abbr]\r\n5=ASUXYZ\r\n");
    Season season;
    ReadSettings(season, settings);
    LoadTeamNames(season.TeamNames, settings);
    LoadTeamAbbrs(season.TeamAbbrs, settings);

    EXPECT_EQ(season.CurrentWeek, 12);
    EXPECT_EQ(season.Options.PointSpreads, "Yes");
    EXPECT_EQ(season.Options.PSEntrys, "Favorite");
    EXPECT_EQ(season.Options.PoolSort, "Confidence");
    EXPECT_EQ(season.Options.MondayPts, "WinningMargin");
    EXPECT_EQ(season.Options.MaxCPoints, "MaxGames");
    EXPECT_EQ(season.Options.TBMethod, "WinPct");
    EXPECT_EQ(season.Options.SecondaryTB, "None");
    EXPECT_EQ(season.BoxPlayers, 42);
    EXPECT_EQ(season.Options.BackgroundStyle, "Recessed");
    EXPECT_EQ(season.Options.PicksheetComment, std::string(148, 'c'));
    EXPECT_EQ(season.Options.GroupBy, "HomeAway");
    EXPECT_EQ(season.TeamNames[5], "Arizona State Univ");
    EXPECT_EQ(season.TeamAbbrs[5], "ASUX");
    // Team 6 has no entry in the settings, so it keeps its built-in name even though team 5 was
    // replaced.
    EXPECT_EQ(season.TeamNames[6], "Arizona[P]");
}

TEST(SeasonLoad, CurrentWeekAlwaysOpensOnARealWeek)
{
    struct Case {
        const char* stored;
        int week;
    } const cases[] = {{"7", 7}, {" 24", 24}, {"0", 1}, {"-3", 1}, {"99", 24}, {"1234", 24}, {"abc", 1}, {"5th", 5}};
    // The stored text is read as a number and then held to 1 through 24: 0, -3 and "abc" (which
    // reads as 0) give 1, 99 and 1234 give 24, and "5th" gives its leading 5.
    for (const auto& c : cases) {
        Season season;
        ReadSettings(season, ProfileDocument::fromBytes(std::string("[Tailgate]\r\nCurrentWeek=") + c.stored));
        EXPECT_EQ(season.CurrentWeek, c.week) << c.stored;
    }
}

TEST(SeasonLoad, NumbersAreReadFromTheStartOfTheText)
{
    struct Case {
        const char* text;
        int value;
    } const cases[] = {{"42", 42},       {"  17abc", 17},     {"-5", -5},           {"+8", 8}, {"", 0}, {"x1", 0},
                       {"32767", 32767}, {"99999999", 32767}, {"-99999999", -32768}};
    for (const auto& c : cases)
        EXPECT_EQ(NumberInText(c.text), c.value) << c.text;
}

TEST(SeasonLoad, ReportsWhatItCannotReadAndLoadsTheRest)
{
    TempFolder folder;
    // A folder at the Pool.dat path cannot be read as a file; the load names it in the failure but
    // still applies the settings.
    std::filesystem::create_directory(folder / "Pool.dat");  // cannot be read as a file
    WriteBytes(folder / "Tailgate.ini", "[Options]\r\nPoolSort=WinPct\r\n");
    Season season;
    const Status status = LoadSeason(season, PoolFolder(folder.path()));
    EXPECT_FALSE(status.ok());
    EXPECT_NE(status.message().find("Pool.dat"), std::string::npos);
    EXPECT_EQ(season.Options.PoolSort, "WinPct");
}

TEST(PoolFolder, SettingsPathNeverDoublesItsSeparator)
{
    // A trailing slash is not doubled, and the root folder gives "/Tailgate.ini".
    EXPECT_EQ(PoolFolder("/pools/office").settingsFile(), "/pools/office/Tailgate.ini");
    EXPECT_EQ(PoolFolder("/pools/office/").settingsFile(), "/pools/office/Tailgate.ini");
    EXPECT_EQ(PoolFolder("/").settingsFile(), "/Tailgate.ini");
}

TEST(PoolFolder, IsChosenFromOptionThenEnvironmentThenHome)
{
    // As the cases show, the first field is taken as the pool folder as is, the second gets
    // "Tailgate" appended, and the third gets ".local/share/Tailgate" appended.
    const FolderEnvironment all{"/env/pool", "/xdg", "/home/ann"};
    const FolderEnvironment homeOnly{std::nullopt, std::nullopt, "/home/ann"};
    const FolderEnvironment relativeXdg{std::nullopt, "xdg", "/home/ann"};
    struct Case {
        std::optional<std::string> option;
        FolderEnvironment environment;
        const char* folder;
    } const cases[] = {
        {"/opt/pool", all, "/opt/pool"},
        {std::nullopt, all, "/env/pool"},
        {std::nullopt, {std::nullopt, "/xdg", "/home/ann"}, "/xdg/Tailgate"},
        {std::nullopt, homeOnly, "/home/ann/.local/share/Tailgate"},
        {std::nullopt, relativeXdg, "/home/ann/.local/share/Tailgate"},
    };
    // The option wins over everything, and a relative second field is skipped in favour of the
    // home fallback; with nothing set at all, the choice fails.
    for (const auto& c : cases) {
        std::filesystem::path folder;
        ASSERT_TRUE(ChoosePoolFolder(c.option, c.environment, folder).ok());
        EXPECT_EQ(folder, c.folder);
    }
    std::filesystem::path folder;
    EXPECT_FALSE(ChoosePoolFolder(std::nullopt, FolderEnvironment{}, folder).ok());
}

TEST(PoolFolder, DataDirOptionIsTakenOutOfTheArguments)
{
    struct Case {
        std::vector<std::string> args;
        std::optional<std::string> dataDir;
        std::vector<std::string> rest;
        bool ok;
    } const cases[] = {
        {{"--data-dir", "/p", "info"}, "/p", {"info"}, true},
        {{"info", "--data-dir=/q"}, "/q", {"info"}, true},
        {{"info"}, std::nullopt, {"info"}, true},
        {{"info", "--data-dir"}, std::nullopt, {}, false},
        {{"--data-dir="}, std::nullopt, {}, false},
    };
    // The option may come as its own argument or joined with '=', anywhere in the list, and is
    // removed from it; a missing or empty value fails, and then nothing else is checked.
    for (const auto& c : cases) {
        auto args = c.args;
        std::optional<std::string> dataDir;
        const Status status = TakeDataDirOption(args, dataDir);
        EXPECT_EQ(status.ok(), c.ok) << c.args.front();
        if (c.ok) {
            EXPECT_EQ(dataDir, c.dataDir);
            EXPECT_EQ(args, c.rest);
        }
    }
}

TEST(PoolFolder, IsCreatedWhenMissing)
{
    TempFolder parent;
    auto folder = parent / "a" / "b";
    // Missing parent folders are created too, while a path that is an existing regular file is
    // refused.
    ASSERT_TRUE(PreparePoolFolder(folder).ok());
    EXPECT_TRUE(std::filesystem::is_directory(parent / "a" / "b"));

    WriteBytes(parent / "file", "x");
    auto notAFolder = parent / "file";
    EXPECT_FALSE(PreparePoolFolder(notAFolder).ok());
}

}  // namespace
}  // namespace tailgate
