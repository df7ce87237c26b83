/*
 * Drives the game import dialog over a WindowFixture: each test writes a CSV into the pool folder,
 * reads it with loadFile or by typing its path, and checks the preview text, the Import button and
 * the per-code team choice boxes. Import writes the game file and remembers each chosen team under
 * the settings section "Import Teams"; before that the season's games stay untouched. Message
 * boxes go through the fixture's ScriptedDialogs, so each box a test expects is scripted with
 * answer() before the click that raises it, and any other box fails the test.
 */
#include "model/files/data_files.h"
#include "model/files/profile_file.h"
#include "model/season/team_table.h"
#include "gui/entry/GameImportWindow.h"
#include "support/WindowActions.h"
#include "support/WindowFixture.h"

#include <QCheckBox>
#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QCompleter>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>

namespace tailgate {

using test::Click;
using test::Find;
using test::WindowFixture;
using ui::Answer;

class TestGameImportWindow : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void previewMapImportAndRemember()
    {
        WindowFixture fixture;
        // Naming every built-in team lets KC, CHI and MIA match; CLE is expected to stay unmatched
        // and get its own choice box.
        for (std::size_t team = 0; team < BuiltInTeams().size(); ++team)
            fixture.season.TeamNames[team] = std::string(BuiltInTeams()[team].name);
        test::WriteBytes(fixture.folder.path() / "games.csv",
                         "week,away_team,home_team,away_score,home_score,spread_line\r\n"
                         "1,KC,CHI,17,20,-3\r\n1,CLE,MIA,,,7.5\r\n");
        GameImportWindow dialog(fixture.context);
        dialog.show();
        dialog.loadFile(QString::fromStdString((fixture.folder.path() / "games.csv").string()));
        auto* import = Find<QPushButton>(dialog, "cmdImport");
        QVERIFY(!import->isEnabled());  // CLE has no team yet
        QVERIFY(Find<QPlainTextEdit>(dialog, "txtPreview")
                    ->toPlainText()
                    .contains(QStringLiteral("No team for the code \"CLE\"")));

        // Choosing index 137 in CLE's box maps the code; the same number is checked below as the
        // saved AwayTeam and as the remembered setting.
        Find<QComboBox>(dialog, "team_CLE")->setCurrentIndex(137);
        QVERIFY(import->isEnabled());
        QVERIFY(Find<QPlainTextEdit>(dialog, "txtPreview")
                    ->toPlainText()
                    .contains(QStringLiteral("Week 1: 2 added, 0 changed, 0 unchanged, 0 conflicts")));
        QVERIFY(fixture.season.Games[0][0].HomeTeam == 0);  // nothing before Import

        // One OK answers the box Import shows; the count below checks that no second box came.
        fixture.dialogs.answer({Answer::OK});
        Click(import);
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QCOMPARE(fixture.dialogs.boxes.size(), 1);
        QCOMPARE(fixture.dialogs.boxes.last().text, QStringLiteral("2 games were imported."));
        GameTable saved{};
        QVERIFY(LoadGames(saved, fixture.folder.gameFile()).ok());
        // 22 is the team number the test expects for CHI, home side of the first row, kept in week
        // 0 at slot 0.
        QCOMPARE(int(saved[0][0].HomeTeam), 22);
        // The file's spread_line of -3 is expected back as a home spread of 3.0.
        QCOMPARE(saved[0][0].HomeSpread, 3.0f);
        // The second week-1 row is expected at slot 14, not slot 1, with CLE as its away team.
        QCOMPARE(int(saved[0][14].AwayTeam), 137);
        QCOMPARE(saved, fixture.season.Games);
        ProfileDocument settings;
        QVERIFY(SettingsFile(fixture.folder.settingsFile()).load(settings).ok());
        // The choice is remembered under the code as the text of the chosen index.
        QCOMPARE(settings.read("Import Teams", "CLE", "", 8), std::string("137"));
    }

    void aBadFileImportsNothing()
    {
        WindowFixture fixture;
        // Week 30 lies outside 1 to 24, so the file is refused, with its line and column named in
        // the preview.
        test::WriteBytes(fixture.folder.path() / "bad.csv", "week,away_team,home_team\n30,KC,CHI\n");
        GameImportWindow dialog(fixture.context);
        dialog.show();
        dialog.loadFile(QString::fromStdString((fixture.folder.path() / "bad.csv").string()));
        QVERIFY(!Find<QPushButton>(dialog, "cmdImport")->isEnabled());
        QVERIFY(Find<QPlainTextEdit>(dialog, "txtPreview")
                    ->toPlainText()
                    .contains(QStringLiteral("Line 2, column week: \"30\" is not a week from 1 to 24.")));
        dialog.loadFile(QStringLiteral("/no/such/file.csv"));
        QVERIFY(Find<QPlainTextEdit>(dialog, "txtPreview")->toPlainText().contains(QStringLiteral("There is no file")));
        // Neither failed load may create the game file.
        QVERIFY(!std::filesystem::exists(fixture.folder.gameFile()));
    }

    // One choice serves a code however the file spells it; a code that would
    // forge a settings section holds the import back.
    void codesDifferingInCaseShareOneChoice()
    {
        WindowFixture fixture;
        for (std::size_t team = 0; team < BuiltInTeams().size(); ++team)
            fixture.season.TeamNames[team] = std::string(BuiltInTeams()[team].name);
        // The lowercase cle comes first in the file, so the one shared choice box is named after
        // that spelling and no team_CLE box exists.
        test::WriteBytes(fixture.folder.path() / "games.csv", "week,away_team,home_team\n1,cle,CHI\n2,CLE,MIA\n");
        GameImportWindow dialog(fixture.context);
        dialog.show();
        dialog.loadFile(QString::fromStdString((fixture.folder.path() / "games.csv").string()));
        QVERIFY(dialog.findChild<QComboBox*>(QStringLiteral("team_CLE")) == nullptr);
        Find<QComboBox>(dialog, "team_cle")->setCurrentIndex(137);
        QVERIFY(Find<QPushButton>(dialog, "cmdImport")->isEnabled());
        fixture.dialogs.answer({Answer::OK});
        Click(Find<QPushButton>(dialog, "cmdImport"));
        // Week 2's CLE row takes the choice made for cle, at slot 14 of week index 1.
        QCOMPARE(int(fixture.season.Games[1][14].AwayTeam), 137);
        ProfileDocument settings;
        QVERIFY(SettingsFile(fixture.folder.settingsFile()).load(settings).ok());
        // The setting key is upper-case CLE although the box was named after cle.
        QCOMPARE(settings.read("Import Teams", "CLE", "", 8), std::string("137"));

        // A bracketed code could read as a section header in the settings file, so it must be
        // refused as a team code.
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
        test::WriteBytes(fixture.folder.path() / "games.csv",
                         "week,away_team,home_team\n1,\x1b[2JKC,CH\xffI\n1,\"A\r\nB\",\"\x9b\"\n");
        GameImportWindow dialog(fixture.context);
        dialog.show();
        dialog.loadFile(QString::fromStdString((fixture.folder.path() / "games.csv").string()));
        const QString preview = Find<QPlainTextEdit>(dialog, "txtPreview")->toPlainText();
        QVERIFY2(preview.contains(QStringLiteral("The file is not UTF-8: it was read as Windows-1252.")),
                 qPrintable(preview));
        for (const QString& code :
             {QStringLiteral("\\x1b[2JKC"), QStringLiteral("A\\x0d\\x0aB"), QString(QChar(0x203A))}) {
            QVERIFY2(preview.contains(QStringLiteral("\"%1\" is not a team code").arg(code)), qPrintable(preview));
        }
        // Each preview character must be a line break or printable, and none may be U+FFFD, the
        // mark a failed decode leaves.
        for (const QChar ch : preview)
            QVERIFY2(ch == QLatin1Char('\n') || (ch >= QLatin1Char(' ') && ch != QChar(0xFFFD)), qPrintable(preview));
        // Every code was refused, so the team table stays empty.
        QCOMPARE(Find<QTableWidget>(dialog, "tblTeams")->rowCount(), 0);
    }

    // The path box takes a typed path: Enter reads the file (and imports
    // nothing), a relative name is found in the pool folder, and editing
    // the path holds Import back until the new file is read.
    void aTypedPathIsReadOnEnter()
    {
        WindowFixture fixture;
        for (std::size_t team = 0; team < BuiltInTeams().size(); ++team)
            fixture.season.TeamNames[team] = std::string(BuiltInTeams()[team].name);
        test::WriteBytes(fixture.folder.path() / "games.csv", "week,away_team,home_team\r\n1,KC,CHI\r\n");
        GameImportWindow dialog(fixture.context);
        dialog.show();
        // The dialog must be active for typed keys and the completer popup to reach it.
        QApplication::setActiveWindow(&dialog);
        QVERIFY(QTest::qWaitForWindowActive(&dialog));
        auto* box = Find<QLineEdit>(dialog, "txtFile");
        auto* import = Find<QPushButton>(dialog, "cmdImport");
        auto* preview = Find<QPlainTextEdit>(dialog, "txtPreview");
        QVERIFY(!box->isReadOnly());
        box->setFocus();
        // A bare name is looked up in the pool folder, and the box then shows the full path.
        QTest::keyClicks(box, QStringLiteral("games.csv"));
        QTest::keyClick(box, Qt::Key_Return);
        QVERIFY(dialog.isVisible());
        QCOMPARE(box->text(), QString::fromStdString((fixture.folder.path() / "games.csv").string()));
        QVERIFY(preview->toPlainText().contains(QStringLiteral("Week 1: 1 added")));
        QVERIFY(import->isEnabled());
        QVERIFY(fixture.season.Games[0][0].HomeTeam == 0);  // read, not imported

        // Any edit to the path disables Import until Enter reads a file again.
        QTest::keyClick(box, Qt::Key_X);
        QVERIFY(!import->isEnabled());
        // A folder is not read: its files are offered.
        std::filesystem::create_directory(fixture.folder.path() / "seasons");
        box->selectAll();
        QTest::keyClicks(box, QStringLiteral("seasons"));
        QTest::keyClick(box, Qt::Key_Return);
        // A folder name is completed with a trailing slash and not opened as a file, so no
        // regular-file complaint appears.
        QCOMPARE(box->text(), QString::fromStdString((fixture.folder.path() / "seasons/").string()));
        QVERIFY(!preview->toPlainText().contains(QStringLiteral("regular file")));
        QVERIFY(!import->isEnabled());
        // The folder's completion popup is closed so it does not take the next keys.
        box->completer()->popup()->hide();
        // Completion offers the pool folder's files; typing goes on in the box.
        box->selectAll();
        QTest::keyClicks(box, QStringLiteral("gam"));
        // QTRY_VERIFY waits because the popup shows through the event loop.
        QTRY_VERIFY(box->completer()->popup()->isVisible());
        QTest::keyClicks(box, QStringLiteral("es.csv"));
        // Typing on while the popup is up keeps the text as typed.
        QCOMPARE(box->text(), QStringLiteral("games.csv"));
        QVERIFY(!import->isEnabled());
        // Enter while the list is up reads the file as typed.
        QTest::keyClick(box->completer()->popup(), Qt::Key_Return);
        // Return on the popup closes it and reads the file, while the dialog stays open.
        QVERIFY(!box->completer()->popup()->isVisible());
        QVERIFY(dialog.isVisible());
        QVERIFY(import->isEnabled());
        box->selectAll();
        QTest::keyClicks(box, QStringLiteral("missing.csv"));
        // Key_Enter reads the typed path just as Key_Return does.
        QTest::keyClick(box, Qt::Key_Enter);
        QVERIFY(preview->toPlainText().contains(QStringLiteral("There is no file")));
        QVERIFY(!import->isEnabled());
        // No message box came in the whole test: read errors go to the preview only.
        QCOMPARE(fixture.dialogs.boxes.size(), 0);
    }
};

}  // namespace tailgate

QTEST_MAIN(tailgate::TestGameImportWindow)
#include "test_game_import_window.moc"
