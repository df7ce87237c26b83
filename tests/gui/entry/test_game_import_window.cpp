/*
 * Drives the game import window through Qt Test the way a user would. Each test writes a CSV into
 * a fixture pool folder and loads it. It then clicks, types or toggles slate rows and checks the
 * slate, the preview text, the teams and renames lists and the Import button. WindowFixture
 * supplies the in-memory season, the pool folder, and a dialog stub that answers message boxes
 * from a queue and records them and any beeps. After Import, tests compare the saved game, pool
 * and settings files with the in-memory season, and a second window on the same fixture shows what
 * was remembered.
 */
#include "gui/entry/GameImportWindow.h"
#include "model/files/data_files.h"
#include "model/files/profile_file.h"
#include "model/season/settings_keys.h"
#include "model/season/team_table.h"
#include "support/WindowActions.h"
#include "support/WindowFixture.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QCompleter>
#include <QDateTime>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QLocale>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTreeWidget>

namespace tailgate {

using test::Click;
using test::Find;
using test::WindowFixture;
using ui::Answer;

namespace {

// Returns the index in BuiltInTeams of the entry with exactly this name. The search starts at
// index 1, so entry 0 is never matched. A name that is not found ends the whole test run through
// qFatal, so the function never falls off its end.
int TeamNamed(std::string_view name)
{
    for (std::size_t team = 1; team < BuiltInTeams().size(); ++team) {
        if (BuiltInTeams()[team].name == name)
            return static_cast<int>(team);
    }
    qFatal("no team %s", std::string(name).c_str());
}

// One week of a college season as public sources publish it: 40 games,
// the first five between schools the pool's table does not have, the rest
// between schools it has (some spelt as the sources spell them).
struct CollegeWeek {
    // Games off the table come first, so rows 0 to 4 of the slate are the games the pool cannot
    // place.
    static constexpr int OffTableGames = 5;
    // Ten off-table names make 5 games and seventy tabled names make 35, which gives 40.
    static constexpr int Games = 40;
    std::vector<std::pair<std::string, std::string>> games;  // away, home, file order
    // The CSV text written to disk: the header first, then one line per game in the order of
    // games.
    std::string csv;

    CollegeWeek()
    {
        const std::vector<std::string> offTable{"Appalachian State", "James Madison", "Coastal Carolina", "Liberty",
                                                "Old Dominion",      "Marshall",      "Georgia Southern", "UTSA",
                                                "Sam Houston",       "Kennesaw State"};
        const std::vector<std::string> tabled{
            "Ohio State",  "Michigan",   "Hawai'i",   "San José State", "Miami (OH)",    "Toledo",
            "Air Force",   "Akron",      "Alabama",   "Arizona",        "Arkansas",      "Army",
            "Auburn",      "Ball St",    "Baylor",    "Boston College", "Bowling Green", "California",
            "Cincinnati",  "Clemson",    "Colorado",  "Colorado St",    "Duke",          "East Carolina",
            "Florida",     "Florida St", "Georgia",   "Georgia Tech",   "Illinois",      "Indiana",
            "Iowa",        "Iowa St",    "Kansas",    "Kansas St",      "Kentucky",      "Louisville",
            "Maryland",    "Memphis",    "Minnesota", "Navy",           "Nebraska",      "Nevada",
            "New Mexico",  "Notre Dame", "Oklahoma",  "Oklahoma St",    "Oregon",        "Oregon St",
            "Penn St",     "Pittsburgh", "Purdue",    "Rice",           "Rutgers",       "Stanford",
            "Syracuse",    "Temple",     "Tennessee", "Texas",          "Texas Tech",    "Tulane",
            "Tulsa",       "Utah",       "Utah St",   "Vanderbilt",     "Virginia",      "Virginia Tech",
            "Wake Forest", "Washington", "Wisconsin", "Wyoming"};
        // Consecutive names pair up as away then home, so game 0 is Appalachian State @ James
        // Madison.
        for (std::size_t i = 0; i < offTable.size(); i += 2)
            games.emplace_back(offTable[i], offTable[i + 1]);
        // Game 5 is Ohio State @ Michigan, game 25 is Nebraska @ Nevada and game 39 is Wisconsin @
        // Wyoming, the rows the test below relies on.
        for (std::size_t i = 0; i < tabled.size(); i += 2)
            games.emplace_back(tabled[i], tabled[i + 1]);
        // The header puts the home columns before the away ones, the reverse of the pairs in
        // games.
        csv = "id,season,week,start_date,home_team,home_points,away_team,away_points\n";
        for (std::size_t i = 0; i < games.size(); ++i) {
            // For i = 5 the line is id 401520005, kick-off 17:00Z (12 + 5 % 10), Michigan home
            // with 25 points (20 + 5 % 7) and Ohio State away with 10 (10 + 5 % 5).
            csv += std::to_string(401520000 + i) + ",2024,1,2024-09-07T" + std::to_string(12 + i % 10) + ":00:00.000Z,"
                + games[i].second + "," + std::to_string(20 + i % 7) + "," + games[i].first + ","
                + std::to_string(10 + i % 5) + "\n";
        }
    }
};

// The two teams the plan put in a slot of week 1.
std::pair<int, int> PlannedGame(const GameImportWindow& dialog, std::size_t slot)
{
    // Reads week 1 (index 0) of the plan only.
    const GameRec& game = dialog.plan().games[0][slot];
    return {game.AwayTeam, game.HomeTeam};
}

// True when any of week 1's GamesPerWeek slots holds exactly this away and home pair. Order
// matters, so a swapped pair does not count.
bool PlanHasGame(const GameImportWindow& dialog, int away, int home)
{
    for (std::size_t slot = 0; slot < GamesPerWeek; ++slot) {
        if (PlannedGame(dialog, slot) == std::pair{away, home})
            return true;
    }
    return false;
}

// Whether the teams table asks for the team of a code.
bool AsksFor(const QTableWidget* teams, const QString& code)
{
    // Column 0 of each row holds the code as the file writes it; for college rows that is the
    // school's full name.
    for (int row = 0; row < teams->rowCount(); ++row) {
        if (teams->item(row, 0)->text() == code)
            return true;
    }
    return false;
}

// Makes the row current and presses Space, the keyboard path an organiser takes, so the window's
// own checks (the 15-game limit, the beep) run instead of a direct setCheckState.
void ToggleRow(QTreeWidget* slate, int row)
{
    slate->setCurrentItem(slate->topLevelItem(row), 0);
    QTest::keyClick(slate, Qt::Key_Space);
}

}  // namespace

// Each private slot is one Qt Test case, and each builds its own WindowFixture.
class TestGameImportWindow : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Maps an unknown code by hand, imports two week-1 games, and checks that the schedule file,
    // the in-memory season and the remembered code mapping agree.
    void previewMapImportAndRemember()
    {
        WindowFixture fixture;
        // Built-in names let KC, CHI and MIA resolve without asking; CLE does not.
        fixture.season.TeamNames = BuiltInTeamNames();
        // CRLF line ends; the CLE@MIA row has empty scores and a 7.5 spread.
        test::WriteBytes(fixture.folder.path() / "games.csv",
                         "week,away_team,home_team,away_score,home_score,spread_line\r\n"
                         "1,KC,CHI,17,20,-3\r\n1,CLE,MIA,,,7.5\r\n");
        GameImportWindow dialog(fixture.context);
        dialog.show();
        dialog.loadFile(QString::fromStdString((fixture.folder.path() / "games.csv").string()));
        auto* import = Find<QPushButton>(dialog, "cmdImport");
        auto* slate = Find<QTreeWidget>(dialog, "lstSlate");
        // CLE has no team: its game is left out until it is checked.
        QCOMPARE(slate->topLevelItem(1)->checkState(0), Qt::Unchecked);
        // Column 4 describes the placement: the away side has no slot, and the home side is shown
        // by its number and name.
        QCOMPARE(slate->topLevelItem(1)->text(4), QStringLiteral("no slot @ 61 Miami[P]"));
        QVERIFY(Find<QPlainTextEdit>(dialog, "txtPreview")
                    ->toPlainText()
                    .contains(QStringLiteral("left out: CLE@MIA (no slot).")));
        // Checking the row brings CLE into the import, and an unmapped code holds Import back.
        ToggleRow(slate, 1);
        QVERIFY(!import->isEnabled());
        QVERIFY(Find<QPlainTextEdit>(dialog, "txtPreview")
                    ->toPlainText()
                    .contains(QStringLiteral("No team for the code \"CLE\"")));

        // The combo index chosen here is both the team saved for CLE and the away team placed, 137
        // in the checks below.
        Find<QComboBox>(dialog, "team_CLE")->setCurrentIndex(137);
        QVERIFY(import->isEnabled());
        QVERIFY(Find<QPlainTextEdit>(dialog, "txtPreview")
                    ->toPlainText()
                    .contains(QStringLiteral("Week 1: 2 to add, 0 to change, 0 unchanged, 0 conflicts")));
        QVERIFY(fixture.season.Games[0][0].HomeTeam == 0);  // nothing before Import

        // Queues OK for the single message box Import shows, the count of games imported.
        fixture.dialogs.answer({Answer::OK});
        Click(import);
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QCOMPARE(fixture.dialogs.boxes.size(), 1);
        QCOMPARE(fixture.dialogs.boxes.last().text, QStringLiteral("2 games were imported."));
        GameTable saved{};
        QVERIFY(LoadGames(saved, fixture.folder.gameFile()).ok());
        // The KC@CHI row lands in slot 14 of week 1, and its spread_line of -3 is saved as a
        // HomeSpread of 3.
        QCOMPARE(int(saved[0][14].HomeTeam), 22);  // still the game of the week
        QCOMPARE(saved[0][14].HomeSpread, 3.0f);
        // The CLE@MIA row takes slot 0, with the chosen team away.
        QCOMPARE(int(saved[0][0].AwayTeam), 137);
        // The file on disk matches the season the window updated in memory.
        QCOMPARE(saved, fixture.season.Games);
        ProfileDocument settings;
        QVERIFY(SettingsFile(fixture.folder.settingsFile()).load(settings).ok());
        // The mapping is kept under the code in the Import Teams section, which is what lets a
        // later import of CLE skip the choice.
        QCOMPARE(settings.read("Import Teams", "CLE", "", 8), std::string("137"));
    }

    // A replace counts the games it replaces and clears the picks made for
    // the game displaced; the same file again changes nothing and writes
    // nothing.
    void aReplaceCountsAndClearsPicksThenAnUnchangedFileWritesNothing()
    {
        WindowFixture fixture;
        fixture.season.TeamNames = BuiltInTeamNames();
        fixture.season.Games[0][GameOfTheWeek].AwayTeam = 65;  // Minnesota @ Atlanta
        fixture.season.Games[0][GameOfTheWeek].HomeTeam = 10;
        // One member has a pick and a confidence on the game that the imported KC@CHI will
        // displace.
        PlayerRec member;
        member.PlayerId = 1;
        member.Picks[0][GameOfTheWeek] = 10;
        member.Conf[0][GameOfTheWeek] = 1;
        fixture.season.Players = {member};
        test::WriteBytes(fixture.folder.path() / "games.csv", "week,away_team,home_team\n1,KC,CHI\n");
        const QString file = QString::fromStdString((fixture.folder.path() / "games.csv").string());
        {
            GameImportWindow dialog(fixture.context);
            dialog.show();
            dialog.loadFile(file);
            // Replace lets the file's game take a slot an existing game holds; the preview then
            // counts the replace and the members affected.
            Find<QCheckBox>(dialog, "ckReplace")->setChecked(true);
            QVERIFY(Find<QPlainTextEdit>(dialog, "txtPreview")
                        ->toPlainText()
                        .contains(QStringLiteral("1 to replace (1 members' picks on displaced games are cleared)")));
            fixture.dialogs.answer({Answer::OK});
            Click(Find<QPushButton>(dialog, "cmdImport"));
            QCOMPARE(fixture.dialogs.boxes.last().text,
                     QStringLiteral("1 games were imported, 1 of the pool's games replaced."));
        }
        // The first window lives in the block above, so it is gone before the pool file is read
        // here.
        std::vector<PlayerRec> saved;
        QVERIFY(LoadPool(saved, fixture.folder.poolFile()).ok());
        QCOMPARE(saved.size(), std::size_t{1});
        // The displaced game's pick and confidence are both reset to 0 in the saved pool.
        QCOMPARE(int(saved[0].Picks[0][GameOfTheWeek]), 0);
        QCOMPARE(int(saved[0].Conf[0][GameOfTheWeek]), 0);
        QCOMPARE(saved, fixture.season.Players);

        // Backdating the game file by a day means any rewrite would change its time, so equality
        // at the end proves nothing was written.
        const auto old = std::filesystem::file_time_type::clock::now() - std::chrono::hours(24);
        std::filesystem::last_write_time(fixture.folder.gameFile(), old);
        GameImportWindow again(fixture.context);
        again.show();
        again.loadFile(file);
        fixture.dialogs.answer({Answer::OK});
        Click(Find<QPushButton>(again, "cmdImport"));
        // An unchanged file gets its own message instead of an import count.
        QCOMPARE(fixture.dialogs.boxes.last().text,
                 QStringLiteral("Nothing to import: the pool already holds these games."));
        QCOMPARE(std::filesystem::last_write_time(fixture.folder.gameFile()), old);
    }

    // A week out of range and a missing path each leave Import disabled and put the reason in the
    // preview; no game file is created.
    void aBadFileImportsNothing()
    {
        WindowFixture fixture;
        // Week 30 is past the highest week, 24, that the preview message names.
        test::WriteBytes(fixture.folder.path() / "bad.csv", "week,away_team,home_team\n30,KC,CHI\n");
        GameImportWindow dialog(fixture.context);
        dialog.show();
        dialog.loadFile(QString::fromStdString((fixture.folder.path() / "bad.csv").string()));
        QVERIFY(!Find<QPushButton>(dialog, "cmdImport")->isEnabled());
        QVERIFY(Find<QPlainTextEdit>(dialog, "txtPreview")
                    ->toPlainText()
                    .contains(QStringLiteral("Line 2, column week: \"30\" is not a week from 1 to 24.")));
        // A second load replaces the first preview.
        dialog.loadFile(QStringLiteral("/no/such/file.csv"));
        QVERIFY(Find<QPlainTextEdit>(dialog, "txtPreview")->toPlainText().contains(QStringLiteral("There is no file")));
        QVERIFY(!std::filesystem::exists(fixture.folder.gameFile()));
    }

    // One choice serves a code however the file spells it; a code that would
    // forge a settings section holds the import back.
    void codesDifferingInCaseShareOneChoice()
    {
        WindowFixture fixture;
        fixture.season.TeamNames = BuiltInTeamNames();
        test::WriteBytes(fixture.folder.path() / "games.csv", "week,away_team,home_team\n1,cle,CHI\n2,CLE,MIA\n");
        GameImportWindow dialog(fixture.context);
        dialog.show();
        dialog.loadFile(QString::fromStdString((fixture.folder.path() / "games.csv").string()));
        QVERIFY(dialog.findChild<QComboBox*>(QStringLiteral("team_cle")) == nullptr);  // no game chosen yet
        // Checking the lowercase row creates one combo named by the spelling seen, team_cle, and
        // no team_CLE.
        ToggleRow(Find<QTreeWidget>(dialog, "lstSlate"), 0);
        QVERIFY(dialog.findChild<QComboBox*>(QStringLiteral("team_CLE")) == nullptr);
        Find<QComboBox>(dialog, "team_cle")->setCurrentIndex(137);
        QVERIFY(Find<QPushButton>(dialog, "cmdImport")->isEnabled());
        fixture.dialogs.answer({Answer::OK});
        Click(Find<QPushButton>(dialog, "cmdImport"));
        // The week-2 row, spelt CLE, uses the same choice: week index 1, slot 14, away team 137.
        QCOMPARE(int(fixture.season.Games[1][14].AwayTeam), 137);
        ProfileDocument settings;
        QVERIFY(SettingsFile(fixture.folder.settingsFile()).load(settings).ok());
        // The mapping is saved under the upper-case key, whatever spelling the file used.
        QCOMPARE(settings.read("Import Teams", "CLE", "", 8), std::string("137"));

        // A code in square brackets is refused while the file is parsed, with its line and column
        // named, and Import stays disabled.
        test::WriteBytes(fixture.folder.path() / "forged.csv", "week,away_team,home_team\n1,[Digits],CHI\n");
        GameImportWindow again(fixture.context);
        again.show();
        again.loadFile(QString::fromStdString((fixture.folder.path() / "forged.csv").string()));
        QVERIFY(!Find<QPushButton>(again, "cmdImport")->isEnabled());
        QVERIFY(Find<QPlainTextEdit>(again, "txtPreview")
                    ->toPlainText()
                    .contains(QStringLiteral("Line 2, column away_team: \"[Digits]\" is not a team code")));
    }

    // A code with a terminal control or a line break is refused, shown
    // escaped in the preview, never obeyed; bytes that are not UTF-8 are read
    // as Windows-1252, and the preview says so.
    void hostileCodesAreShownEscaped()
    {
        WindowFixture fixture;
        // Row 2 starts with an ESC clear-screen sequence and holds a 0xFF byte. Row 3 quotes a CR
        // LF inside a field and holds a lone 0x9B byte. Because 0xFF is not valid UTF-8, the whole
        // file is decoded as Windows-1252.
        test::WriteBytes(fixture.folder.path() / "games.csv",
                         "week,away_team,home_team\n1,\x1b[2JKC,CH\xffI\n1,\"A\r\nB\",\"\x9b\"\n");
        GameImportWindow dialog(fixture.context);
        dialog.show();
        dialog.loadFile(QString::fromStdString((fixture.folder.path() / "games.csv").string()));
        const QString preview = Find<QPlainTextEdit>(dialog, "txtPreview")->toPlainText();
        QVERIFY2(preview.contains(QStringLiteral("The file is not UTF-8: it was read as Windows-1252.")),
                 qPrintable(preview));
        // Control characters appear as \x escapes, while 0x9B, printable in Windows-1252, appears
        // as U+203A.
        for (const QString& code :
             {QStringLiteral("\\x1b[2JKC"), QStringLiteral("A\\x0d\\x0aB"), QString(QChar(0x203A))}) {
            QVERIFY2(preview.contains(QStringLiteral("\"%1\" is not a team code").arg(code)), qPrintable(preview));
        }
        // Every preview character is a newline or printable, and none is U+FFFD, so no byte was
        // turned into a replacement mark.
        for (const QChar ch : preview)
            QVERIFY2(ch == QLatin1Char('\n') || (ch >= QLatin1Char(' ') && ch != QChar(0xFFFD)), qPrintable(preview));
        // Refused codes get no row in the teams table.
        QCOMPARE(Find<QTableWidget>(dialog, "tblTeams")->rowCount(), 0);
    }

    // The path box takes a typed path: Enter reads the file (and imports
    // nothing), a relative name is found in the pool folder, and editing
    // the path holds Import back until the new file is read.
    void aTypedPathIsReadOnEnter()
    {
        WindowFixture fixture;
        fixture.season.TeamNames = BuiltInTeamNames();
        test::WriteBytes(fixture.folder.path() / "games.csv", "week,away_team,home_team\r\n1,KC,CHI\r\n");
        GameImportWindow dialog(fixture.context);
        dialog.show();
        // The window must be active for focus and key clicks to reach the path box.
        QApplication::setActiveWindow(&dialog);
        QVERIFY(QTest::qWaitForWindowActive(&dialog));
        auto* box = Find<QLineEdit>(dialog, "txtFile");
        auto* import = Find<QPushButton>(dialog, "cmdImport");
        auto* preview = Find<QPlainTextEdit>(dialog, "txtPreview");
        QVERIFY(!box->isReadOnly());
        box->setFocus();
        // A bare file name; the box turns it into the full path in the pool folder.
        QTest::keyClicks(box, QStringLiteral("games.csv"));
        QTest::keyClick(box, Qt::Key_Return);
        // Enter in the box does not close the dialog.
        QVERIFY(dialog.isVisible());
        QCOMPARE(box->text(), QString::fromStdString((fixture.folder.path() / "games.csv").string()));
        QVERIFY(preview->toPlainText().contains(QStringLiteral("Week 1: 1 to add")));
        QVERIFY(import->isEnabled());
        QVERIFY(fixture.season.Games[0][0].HomeTeam == 0);  // read, not imported

        // Any edit makes the preview stale, so Import is disabled until the path is read again.
        QTest::keyClick(box, Qt::Key_X);
        QVERIFY(!import->isEnabled());
        // A folder is not read: its files are offered.
        std::filesystem::create_directory(fixture.folder.path() / "seasons");
        box->selectAll();
        QTest::keyClicks(box, QStringLiteral("seasons"));
        QTest::keyClick(box, Qt::Key_Return);
        // A folder gets a trailing separator and its files are offered instead of an error.
        QCOMPARE(box->text(), QString::fromStdString((fixture.folder.path() / "seasons/").string()));
        QVERIFY(!preview->toPlainText().contains(QStringLiteral("regular file")));
        QVERIFY(!import->isEnabled());
        // The popup left open for the folder would otherwise take the next keys.
        box->completer()->popup()->hide();
        // Completion offers the pool folder's files; typing goes on in the box.
        box->selectAll();
        QTest::keyClicks(box, QStringLiteral("gam"));
        // The completer shows its popup only after the event loop runs, so the check polls.
        QTRY_VERIFY(box->completer()->popup()->isVisible());
        QTest::keyClicks(box, QStringLiteral("es.csv"));
        // The popup does not replace what was typed.
        QCOMPARE(box->text(), QStringLiteral("games.csv"));
        QVERIFY(!import->isEnabled());
        // Enter while the list is up reads the file as typed.
        QTest::keyClick(box->completer()->popup(), Qt::Key_Return);
        QVERIFY(!box->completer()->popup()->isVisible());
        QVERIFY(dialog.isVisible());
        QVERIFY(import->isEnabled());
        box->selectAll();
        QTest::keyClicks(box, QStringLiteral("missing.csv"));
        // Keypad Enter acts as Return, and a missing file disables Import.
        QTest::keyClick(box, Qt::Key_Enter);
        QVERIFY(preview->toPlainText().contains(QStringLiteral("There is no file")));
        QVERIFY(!import->isEnabled());
        // Errors from reading go to the preview, never to a message box.
        QCOMPARE(fixture.dialogs.boxes.size(), 0);
    }
    // A path typed or pasted and left with Tab is read as Enter reads it;
    // the next time the window opens, the file last imported is read again.
    void aPathLeftWithTabIsReadAndRemembered()
    {
        WindowFixture fixture;
        fixture.season.TeamNames = BuiltInTeamNames();
        test::WriteBytes(fixture.folder.path() / "games.csv", "week,away_team,home_team\r\n1,KC,CHI\r\n");
        const QString path = QString::fromStdString((fixture.folder.path() / "games.csv").string());
        {
            GameImportWindow dialog(fixture.context);
            dialog.show();
            QApplication::setActiveWindow(&dialog);
            QVERIFY(QTest::qWaitForWindowActive(&dialog));
            auto* box = Find<QLineEdit>(dialog, "txtFile");
            box->setFocus();
            QTest::keyClicks(box, QStringLiteral("games.csv"));
            // Tab goes to the popup when it is up and to the box otherwise; either way focus
            // leaves the box and the file is read.
            if (box->completer()->popup()->isVisible())
                QTest::keyClick(box->completer()->popup(), Qt::Key_Tab);
            else
                QTest::keyClick(box, Qt::Key_Tab);
            QVERIFY(!box->hasFocus());
            QVERIFY(
                Find<QPlainTextEdit>(dialog, "txtPreview")->toPlainText().contains(QStringLiteral("Week 1: 1 to add")));
            // Pasted, then left by a click elsewhere.
            box->setFocus();
            box->selectAll();
            box->insert(QStringLiteral("missing.csv"));
            // Moving focus elsewhere ends the edit; the read can come in a later event, hence the
            // polling check.
            Find<QTreeWidget>(dialog, "lstSlate")->setFocus();
            QTRY_VERIFY(
                Find<QPlainTextEdit>(dialog, "txtPreview")->toPlainText().contains(QStringLiteral("There is no file")));
            // The good file is loaded again so that Import can run.
            dialog.loadFile(path);
            fixture.dialogs.answer({Answer::OK});
            Click(Find<QPushButton>(dialog, "cmdImport"));
            QCOMPARE(dialog.result(), int(QDialog::Accepted));
        }
        // This window is never shown; the remembered file is read while the window is built.
        GameImportWindow again(fixture.context);
        QCOMPARE(Find<QLineEdit>(again, "txtFile")->text(), path);
        QVERIFY(Find<QPlainTextEdit>(again, "txtPreview")
                    ->toPlainText()
                    .contains(QStringLiteral("Week 1: 0 to add, 0 to change, 1 unchanged")));
    }

    // The settings go first: when they cannot be saved, Game.dat is left as
    // it was, so it never uses a slot whose new name was not saved.
    void aFailedSettingsSaveLeavesTheScheduleAlone()
    {
        WindowFixture fixture;
        fixture.season.TeamNames = BuiltInTeamNames();
        test::WriteBytes(fixture.folder.path() / "games.csv", "week,away_team,home_team\n1,LV,KC\n");
        std::filesystem::create_directory(fixture.folder.settingsFile());  // no file can be saved there
        GameImportWindow dialog(fixture.context);
        dialog.show();
        dialog.loadFile(QString::fromStdString((fixture.folder.path() / "games.csv").string()));
        // Checking the first rename offer makes Import save the settings as well as the games.
        Find<QListWidget>(dialog, "lstRenames")->item(0)->setCheckState(Qt::Checked);
        fixture.dialogs.answer({Answer::OK});
        Click(Find<QPushButton>(dialog, "cmdImport"));
        // Only the failure box appears; no count of imported games follows.
        QCOMPARE(fixture.dialogs.boxes.size(), 1);
        QCOMPARE(fixture.dialogs.boxes.last().title, QStringLiteral("Save Failed"));
        // The game file is never created, and the in-memory season keeps both its schedule and its
        // old slot name.
        QVERIFY(!std::filesystem::exists(fixture.folder.gameFile()));
        QCOMPARE(int(fixture.season.Games[0][GameOfTheWeek].HomeTeam), 0);
        QCOMPARE(fixture.season.TeamNames[84], std::string("Oakland[P]"));
    }

    // A college week of 40 games: the first choice takes 15 whose schools
    // the pool has, the last of them the game of the week; the organiser
    // changes the choice by keyboard, never past 15, and the next import of
    // the file starts from that choice.
    void aCollegeSlateIsChosenFromAndRemembered()
    {
        WindowFixture fixture;
        fixture.season.TeamNames = BuiltInTeamNames();
        const CollegeWeek week;
        const auto path = fixture.folder.path() / "cfb-2024-week1.csv";
        test::WriteBytes(path, week.csv);
        // Opens a window on the same CSV; it is used for the first window and for the one that
        // checks what was remembered.
        const auto open = [&](GameImportWindow& dialog) {
            dialog.show();
            dialog.loadFile(QString::fromStdString(path.string()));
        };
        GameImportWindow dialog(fixture.context);
        open(dialog);
        auto* slate = Find<QTreeWidget>(dialog, "lstSlate");
        auto* chosen = Find<QLabel>(dialog, "lblChosen");
        auto* teams = Find<QTableWidget>(dialog, "tblTeams");
        auto* import = Find<QPushButton>(dialog, "cmdImport");
        QCOMPARE(slate->topLevelItemCount(), CollegeWeek::Games);
        QCOMPARE(chosen->text(), QStringLiteral("15 of 15 chosen"));
        QCOMPARE(slate->topLevelItem(0)->checkState(0), Qt::Unchecked);  // a school off the table
        QCOMPARE(slate->topLevelItem(5)->checkState(0), Qt::Checked);
        QVERIFY(slate->topLevelItem(39)->text(1).endsWith(QStringLiteral("(game of the week)")));
        QCOMPARE(slate->topLevelItem(5)->text(1), QStringLiteral("Ohio State @ Michigan"));
        // Kick-offs in local time, as the locale writes them.
        QCOMPARE(slate->topLevelItem(5)->text(0),
                 QLocale().toString(QDateTime(QDate(2024, 9, 7), QTime(17, 0), Qt::UTC).toLocalTime(),
                                    QLocale::ShortFormat));
        // Row 5 shows 10 away (10 + 5 % 5) and 25 home (20 + 5 % 7), away first.
        QVERIFY(slate->topLevelItem(5)->text(3).contains(QStringLiteral("10-25")));
        QVERIFY(import->isEnabled());
        QCOMPARE(teams->rowCount(), 30);  // the schools of the chosen games, none off the table
        QVERIFY(!AsksFor(teams, QStringLiteral("James Madison")));
        // The game-of-the-week slot holds row 39, Wisconsin @ Wyoming.
        QCOMPARE(PlannedGame(dialog, GameOfTheWeek), std::pair(TeamNamed("Wisconsin"), TeamNamed("Wyoming")));

        // A 16th game is refused.
        ToggleRow(slate, 0);
        // Row 0 stays unchecked while 15 are chosen; the refusal beeps once and gives the reason
        // in the status label.
        QCOMPARE(slate->topLevelItem(0)->checkState(0), Qt::Unchecked);
        QCOMPARE(chosen->text(), QStringLiteral("15 of 15 chosen"));
        QCOMPARE(fixture.dialogs.beeps, 1);
        QVERIFY(Find<QLabel>(dialog, "lblStatus")->text().contains(QStringLiteral("at most 15")));

        // A school off the table is asked for once its game is chosen.
        ToggleRow(slate, 5);
        // Unchecking row 5 frees a place and takes its game out of the plan; the lookup uses the
        // table's name, Ohio St, not the file's spelling.
        QCOMPARE(chosen->text(), QStringLiteral("14 of 15 chosen"));
        QVERIFY(!PlanHasGame(dialog, TeamNamed("Ohio St"), TeamNamed("Michigan")));
        // Row 0 now fits, but James Madison has no team, so it gets a row and a combo at index 0
        // (no team), and Import is disabled.
        ToggleRow(slate, 0);
        QCOMPARE(chosen->text(), QStringLiteral("15 of 15 chosen"));
        QVERIFY(AsksFor(teams, QStringLiteral("James Madison")));
        QCOMPARE(Find<QComboBox>(dialog, "team_James Madison")->currentIndex(), 0);
        QVERIFY(!import->isEnabled());
        // Kept on purpose, the school is offered a spare slot as a club is.
        auto* renames = Find<QListWidget>(dialog, "lstRenames");
        // Item 1 is the offer for James Madison; another offer is listed first.
        QCOMPARE(renames->count(), 2);
        QVERIFY2(renames->item(1)->text().startsWith(QStringLiteral("James Madison has no slot: spare slot")),
                 qPrintable(renames->item(1)->text()));
        // Unchecking row 0 again drops the ask for James Madison.
        ToggleRow(slate, 0);
        QVERIFY(!AsksFor(teams, QStringLiteral("James Madison")));
        QTest::keyClick(slate, Qt::Key_Down);  // to row 1, unchecked
        // Twenty-four more presses move the current row from 1 to 25.
        for (int row = 1; row < 25; ++row)
            QTest::keyClick(slate, Qt::Key_Down);
        QCOMPARE(slate->currentItem(), slate->topLevelItem(25));
        // Space on row 25 adds Nebraska @ Nevada as the 15th game.
        QTest::keyClick(slate, Qt::Key_Space);
        QCOMPARE(chosen->text(), QStringLiteral("15 of 15 chosen"));
        const std::pair<int, int> added{TeamNamed("Nebraska"), TeamNamed("Nevada")};
        QCOMPARE(slate->topLevelItem(25)->text(1), QStringLiteral("Nebraska @ Nevada"));
        QVERIFY(PlanHasGame(dialog, added.first, added.second));
        QVERIFY(import->isEnabled());

        // The game of the week moves to slot 15.
        Click(Find<QPushButton>(dialog, "cmdGameOfWeek"));
        // cmdGameOfWeek moves the current row's game into the game-of-the-week slot, and Wisconsin
        // @ Wyoming stays in the plan in another slot.
        QCOMPARE(PlannedGame(dialog, GameOfTheWeek), added);
        QVERIFY(slate->topLevelItem(25)->text(1).endsWith(QStringLiteral("(game of the week)")));
        QVERIFY(!slate->topLevelItem(39)->text(1).contains(QStringLiteral("game of the week")));
        QVERIFY(PlanHasGame(dialog, TeamNamed("Wisconsin"), TeamNamed("Wyoming")));

        fixture.dialogs.answer({Answer::OK});
        Click(import);
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QCOMPARE(fixture.season.Games, dialog.plan().games);

        // A new window on the same file restores the last choice: row 5 off, and row 25 on and
        // still the game of the week.
        GameImportWindow again(fixture.context);
        open(again);
        auto* slateAgain = Find<QTreeWidget>(again, "lstSlate");
        QCOMPARE(Find<QLabel>(again, "lblChosen")->text(), QStringLiteral("15 of 15 chosen"));
        QCOMPARE(slateAgain->topLevelItem(5)->checkState(0), Qt::Unchecked);
        QCOMPARE(slateAgain->topLevelItem(25)->checkState(0), Qt::Checked);
        QVERIFY(slateAgain->topLevelItem(25)->text(1).endsWith(QStringLiteral("(game of the week)")));
        QCOMPARE(PlannedGame(again, GameOfTheWeek), added);
    }

    // Renames are offered, never made unchecked: a club that moved gets its
    // slot renamed, a club without a slot takes a spare one, and both reach
    // the settings file and the names every other window shows.
    void aKickoffWithoutATimeShowsItsDayAlone()
    {
        WindowFixture fixture;
        fixture.season.TeamNames = BuiltInTeamNames();
        // The MIN@ATL row has an empty gametime; the KC@CHI row has 13:05.
        test::WriteBytes(fixture.folder.path() / "games.csv",
                         "season,game_type,week,gameday,weekday,gametime,away_team,away_score,home_team,home_score\n"
                         "1999,REG,1,1999-09-12,Sunday,,MIN,17,ATL,14\n"
                         "1999,REG,1,1999-09-12,Sunday,13:05,KC,17,CHI,20\n");
        GameImportWindow dialog(fixture.context);
        dialog.show();
        dialog.loadFile(QString::fromStdString((fixture.folder.path() / "games.csv").string()));
        auto* slate = Find<QTreeWidget>(dialog, "lstSlate");
        // With no time, the slate shows only the date, in the locale's short form.
        QCOMPARE(slate->topLevelItem(0)->text(0), QLocale().toString(QDate(1999, 9, 12), QLocale::ShortFormat));
        // A time given in the file is taken as local time, not converted from UTC as the college
        // kick-offs are.
        QCOMPARE(slate->topLevelItem(1)->text(0),
                 QLocale().toString(QDateTime(QDate(1999, 9, 12), QTime(13, 5)), QLocale::ShortFormat));
    }

    // Walks the LV and HOU rename offers. Each starts unchecked; checking HOU brings in the TEN
    // rename it needs, and unchecking TEN drops HOU. After Import, the settings, the in-memory
    // names and the HOU mapping agree.
    void checkedRenameOffersAreTaken()
    {
        WindowFixture fixture;
        fixture.season.TeamNames = BuiltInTeamNames();
        test::WriteBytes(fixture.folder.path() / "games.csv",
                         "season,game_type,week,gameday,weekday,gametime,away_team,away_score,home_team,home_score,"
                         "spread_line,total_line\n"
                         "2023,REG,1,2023-09-10,Sunday,13:00,HOU,9,BAL,25,9.5,43.5\n"
                         "2023,REG,1,2023-09-10,Sunday,16:25,LV,17,DEN,16,3.5,43.5\n");
        GameImportWindow dialog(fixture.context);
        dialog.show();
        dialog.loadFile(QString::fromStdString((fixture.folder.path() / "games.csv").string()));
        auto* renames = Find<QListWidget>(dialog, "lstRenames");
        auto* import = Find<QPushButton>(dialog, "cmdImport");
        QListWidgetItem* moved = nullptr;
        QListWidgetItem* newClub = nullptr;
        // Finds the two offers by their text, and on the way checks that every offer starts
        // unchecked.
        for (int row = 0; row < renames->count(); ++row) {
            QListWidgetItem* item = renames->item(row);
            QCOMPARE(item->checkState(), Qt::Unchecked);
            if (item->text() == QStringLiteral("LV uses Oakland[P]: rename to Las Vegas[P]"))
                moved = item;
            if (item->text().startsWith(QStringLiteral("HOU has no slot")))
                newClub = item;
        }
        QVERIFY(moved != nullptr);
        QVERIFY(newClub != nullptr);
        // HOU has no team yet: its game is left out.
        QVERIFY(Find<QPlainTextEdit>(dialog, "txtPreview")
                    ->toPlainText()
                    .contains(QStringLiteral("left out: HOU@BAL (no slot).")));

        // HOU would be "Houston[P]", the name of the slot TEN plays in: that
        // slot's rename is taken with it, and the spare slot named is used.
        const int spare = newClub->text().section(QLatin1Char(' '), 6, 6).toInt();
        QVERIFY2(newClub->text().startsWith(QStringLiteral("HOU has no slot: spare slot %1 (").arg(spare)),
                 qPrintable(newClub->text()));
        newClub->setCheckState(Qt::Checked);
        QVERIFY(import->isEnabled());
        // HOU@BAL is planned in slot 0, with HOU away in the spare slot.
        const int houston = PlannedGame(dialog, 0).first;
        QCOMPARE(houston, spare);
        const auto tennessee
            = renames->findItems(QStringLiteral("TEN uses Houston[P]: rename to Tennessee[P]"), Qt::MatchExactly);
        QCOMPARE(tennessee.size(), 1);
        QCOMPARE(tennessee.front()->checkState(), Qt::Checked);
        // The status label gives the reason the TEN rename came along.
        QVERIFY(Find<QLabel>(dialog, "lblStatus")->text().contains(QStringLiteral("two teams cannot share a name")));
        tennessee.front()->setCheckState(Qt::Unchecked);  // and the other way round
        QCOMPARE(newClub->checkState(), Qt::Unchecked);
        newClub->setCheckState(Qt::Checked);
        moved->setCheckState(Qt::Checked);
        const int oakland = TeamNamed("Oakland[P]");
        // The spare slot's name before Import, kept to show that Import renamed it.
        const std::string spareName = fixture.season.TeamNames[static_cast<std::size_t>(houston)];
        QCOMPARE(fixture.season.TeamNames[static_cast<std::size_t>(oakland)], std::string("Oakland[P]"));

        fixture.dialogs.answer({Answer::OK});
        Click(import);
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        ProfileDocument settings;
        QVERIFY(SettingsFile(fixture.folder.settingsFile()).load(settings).ok());
        // Slot names are saved under keys::SchoolName, keyed by slot number.
        QCOMPARE(settings.read(keys::SchoolName, std::to_string(oakland), "", 40), std::string("Las Vegas[P]"));
        QCOMPARE(fixture.season.TeamNames[static_cast<std::size_t>(oakland)], std::string("Las Vegas[P]"));
        QVERIFY(fixture.season.TeamNames[static_cast<std::size_t>(houston)] != spareName);
        QCOMPARE(settings.read(keys::SchoolName, std::to_string(houston), "", 40),
                 fixture.season.TeamNames[static_cast<std::size_t>(houston)]);
        // HOU is remembered as the spare slot's number.
        QCOMPARE(settings.read("Import Teams", "HOU", "", 8), std::to_string(houston));
        QCOMPARE(int(fixture.season.Games[0][0].AwayTeam), houston);
    }
};

}  // namespace tailgate

// QTEST_MAIN builds the QApplication the widgets need and runs every slot; the moc include
// supplies the Q_OBJECT code for a class declared in a .cpp file.
QTEST_MAIN(tailgate::TestGameImportWindow)
#include "test_game_import_window.moc"
