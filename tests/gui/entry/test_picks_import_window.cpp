/*
 * Drives PicksImportWindow through a WindowFixture that holds a season folder, a scripted
 * message-box recorder and a help recorder, usually after LoadSample has filled them. Sources
 * reach the window as added files, the inbox, pasted text or a dropped URL. The preview tree then
 * shows one row per member's week, marked new, unchanged, a conflict or an error, and Import
 * writes the accepted rows to the season in memory and to the pool file. Each action that shows a
 * message box must have its answer queued with dialogs.answer beforehand, and dialogs.boxes
 * records what was shown. The last test checks the standard picksheet's web page instead.
 */
#include "gui/entry/PicksEditor.h"
#include "gui/entry/PicksImportWindow.h"
#include "gui/platform/KeyFilters.h"
#include "gui/reports/PicksheetWindow.h"
#include "model/files/season_load.h"
#include "model/online/inbox.h"
#include "model/online/submission.h"
#include "model/reports/pick_form.h"
#include "model/text/text_codec.h"
#include "support/SampleSeason.h"
#include "support/WindowActions.h"
#include "support/WindowFixture.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QSpinBox>
#include <QTreeWidget>
#include <QUrl>

namespace tailgate {

using test::Click;
using test::Find;
using test::LoadSample;
using test::WindowFixture;
using ui::Answer;

namespace {

// A form tool's export: Dee's week 3 is new, Ann's conflicts with hers.
const char* const kFormCsv = "Timestamp,Your name,Week,g1,g2,g15,Tiebreak\r\n"
                             "2026-09-10 9:12,Dee,3,home,away,home,40\r\n"
                             "2026-09-10 9:40,Ann,3,away,away,away,33\r\n";
// Cy's reply, quoted as a mail program quotes it.
const char* const kMailText = "Here are my picks.\n> member,week,g1,g2,g15,tiebreak\n> Cy,2,home,away,away,35\n";

QString PathIn(WindowFixture& fixture, const char* name, const char* bytes)
{
    test::WriteBytes(fixture.folder.path() / name, bytes);
    return QString::fromStdString((fixture.folder.path() / name).string());
}

// Reads column 1 of each top-level row, because column 0 holds the replace check box that conflict
// rows carry.
QStringList PreviewTexts(PicksImportWindow& window)
{
    auto* list = Find<QTreeWidget>(window, "lstPreview");
    QStringList texts;
    for (int row = 0; row < list->topLevelItemCount(); ++row)
        texts.append(list->topLevelItem(row)->text(1));
    return texts;
}

}  // namespace

class TestPicksImportWindow : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Two files, then the conflict: left alone on the first import, replaced
    // once its own box is ticked (by the Space bar) on the next.
    // Members' submissions from their links: each member's week's latest
    // counts; once imported they leave the inbox.
    void theInboxGivesEachMembersLatestSubmission()
    {
        WindowFixture fixture;
        LoadSample(fixture);
        // Parses the form fields into a Submission and stores its file text in the inbox. The time
        // `at` is in seconds since the epoch, so at = 2 shows up as 19700101T000002 in the stored
        // file's name and also makes each stored name distinct.
        const auto submit = [&fixture](std::time_t at, const FormFields& fields) {
            Submission submission;
            std::vector<std::string> problems;
            QVERIFY(ReadSubmission(fixture.season, 2, 3, fields, submission, problems));
            StoredSubmission stored;
            QVERIFY(StoreSubmission(fixture.folder, SubmissionFileText(fixture.season, submission, at, "127.0.0.1"),
                                    std::chrono::system_clock::from_time_t(at), 3, 3, "0000000" + std::to_string(at),
                                    stored)
                        .ok());
        };
        // Two submissions for the same week: the later one (at = 2, g1 = 2, tiebreak 9) is the
        // only row previewed, while both files still count as sources.
        submit(1, {{"week", "3"}, {"g1", "1"}});
        submit(2, {{"week", "3"}, {"g1", "2"}, {"tiebreak", "9"}});
        PicksImportWindow window(fixture.context);
        Click(Find<QPushButton>(window, "cmdInbox"));
        QCOMPARE(Find<QListWidget>(window, "lstSources")->count(), 2);
        QCOMPARE(PreviewTexts(window),
                 QStringList({"Week 3: Cy: new (19700101T000002.000000Z-3-w3-00000002.csv, line 2)"}));
        // The import shows a summary box, so its answer is queued before the click.
        fixture.dialogs.answer({Answer::OK});
        Click(Find<QPushButton>(window, "cmdImport"));
        QCOMPARE(fixture.dialogs.boxes.last().text, QStringLiteral("Week 3: the picks of 1 member were imported."));
        // Picks[2] is week 3 and index 0 is game 1, so g1 = "2" from the later submission lands
        // here as 2.
        QCOMPARE(int(fixture.season.Players[2].Picks[2][0]), 2);
        QCOMPARE(int(fixture.season.Players[2].Tiebreak[2]), 9);
        InboxFiles inbox;
        QVERIFY(ReadInbox(fixture.folder, inbox).ok());
        // Once imported, both stored submissions are gone from the inbox, the older one included.
        QVERIFY(inbox.paths.empty());

        // A second window opened over the now empty inbox reports that in a box instead of listing
        // sources.
        PicksImportWindow empty(fixture.context);
        fixture.dialogs.answer({Answer::OK});
        Click(Find<QPushButton>(empty, "cmdInbox"));
        QCOMPARE(fixture.dialogs.boxes.last().text, QStringLiteral("No submissions wait in the inbox."));
    }

    void filesPreviewAndConflictsWaitForTheirReplaceBox()
    {
        WindowFixture fixture;
        LoadSample(fixture);
        const QStringList files = {PathIn(fixture, "form.csv", kFormCsv), PathIn(fixture, "reply.txt", kMailText)};
        // Keeps a copy of Ann (Players[0]) to show that her conflicting row was left alone.
        const auto annBefore = fixture.season.Players[0];
        {
            // The window lives in this block only, so the season is checked after the window is
            // destroyed.
            PicksImportWindow window(fixture.context);
            window.addFiles(files);
            // Adding a path already listed does not add a second source.
            window.addFiles({files[0]});  // listed once
            QCOMPARE(Find<QListWidget>(window, "lstSources")->count(), 2);
            QCOMPARE(PreviewTexts(window),
                     QStringList({"Week 3: Dee: new (form.csv, line 2)",
                                  "Week 3: Ann: conflicts with the picks there: game 1 Air Force for Akron, game 15 "
                                  "Arkansas for Arkansas St, tiebreak 33 for 40; its games have 3 scores (left alone; "
                                  "replace to import it) (form.csv, line 3)",
                                  "Week 2: Cy: new (reply.txt, line 3)"}));
            auto* list = Find<QTreeWidget>(window, "lstPreview");
            // A conflict row carries an unchecked replace box, and a new row has no box at all. An
            // unchecked conflict does not stop Import.
            QCOMPARE(list->topLevelItem(1)->checkState(0), Qt::Unchecked);
            QVERIFY(!(list->topLevelItem(0)->flags() & Qt::ItemIsUserCheckable));
            QVERIFY(Find<QPushButton>(window, "cmdImport")->isEnabled());

            fixture.dialogs.answer({Answer::OK});
            Click(Find<QPushButton>(window, "cmdImport"));
            QCOMPARE(window.result(), int(QDialog::Accepted));
            // Dee's week 3 and Cy's week 2 are imported, so the message counts 2 member-weeks over
            // weeks 2 to 3.
            QCOMPARE(fixture.dialogs.boxes.last().text,
                     QStringLiteral("The picks of 2 members' weeks were imported (weeks 2 to 3)."));
        }
        QCOMPARE(fixture.season.Players[0].Picks, annBefore.Picks);
        QCOMPARE(int(fixture.season.Players[3].Picks[2][0]), 2);  // Dee took the home team of game 1
        QCOMPARE(int(fixture.season.Players[3].Tiebreak[2]), 40);

        // The window has to be shown and active, or the key clicks below would not reach the list.
        PicksImportWindow again(fixture.context);
        again.show();
        QVERIFY(QTest::qWaitForWindowActive(&again));
        again.addFiles(files);
        // Dee's week 3 now matches the saved picks, so her row reads "unchanged".
        QCOMPARE(PreviewTexts(again)[0], QStringLiteral("Week 3: Dee: unchanged (form.csv, line 2)"));
        auto* list = Find<QTreeWidget>(again, "lstPreview");
        list->setFocus();
        list->setCurrentItem(list->topLevelItem(1), 0);
        // Space toggles the check box of the current row, and the conflict text turns from
        // "conflicts" into "replaces".
        QTest::keyClick(list, Qt::Key_Space);
        QCOMPARE(list->topLevelItem(1)->checkState(0), Qt::Checked);
        QCOMPARE(
            PreviewTexts(again)[1],
            QStringLiteral("Week 3: Ann: replaces the picks there: game 1 Air Force for Akron, game 15 Arkansas for "
                           "Arkansas St, tiebreak 33 for 40; its games have 3 scores (form.csv, line 3)"));
        fixture.dialogs.answer({Answer::OK});
        // Enter imports: Import is the window's default button.
        QTest::keyClick(list, Qt::Key_Return);
        QCOMPARE(again.result(), int(QDialog::Accepted));
        QCOMPARE(fixture.dialogs.boxes.last().text, QStringLiteral("Week 3: the picks of 1 member were imported."));

        // The file holds what memory holds, and the picks editor shows it.
        Season saved;
        // Reloading from the folder shows that the import wrote the pool file and did not just
        // change memory.
        QVERIFY(LoadSeason(saved, fixture.folder).ok());
        QCOMPARE(saved.Players[0].Picks, fixture.season.Players[0].Picks);
        // Ann's "away" is stored as 1, just as Dee's "home" became 2.
        QCOMPARE(int(saved.Players[0].Picks[2][0]), 1);  // Ann now takes the away team
        QCOMPARE(int(saved.Players[0].Tiebreak[2]), 33);
        QCOMPARE(int(saved.Players[2].Picks[1][GameOfTheWeek]), 7);
        // Picking Ann in the editor's member combo shows her week's game 1 pick as the away
        // option.
        PicksEditor editor(fixture.context, [] { return 0.0; });
        auto* members = Find<QComboBox>(editor, "Combo1");
        members->setCurrentIndex(members->findText(QStringLiteral("Ann"), Qt::MatchStartsWith));
        QVERIFY(Find<QRadioButton>(editor, "OpAway0")->isChecked());
    }

    // An error names its file, line and column and keeps Import off; nothing
    // is written. Pasted text and a dropped file are read like added files.
    void errorsBlockAndPastedOrDroppedTextReadsLikeAFile()
    {
        WindowFixture fixture;
        LoadSample(fixture);
        // A byte copy of the pool file taken now lets the test prove that no step below writes it.
        const auto poolBefore = test::ReadBytes(fixture.folder.poolFile());
        PicksImportWindow window(fixture.context);
        window.show();
        window.addFiles({PathIn(fixture, "bad.csv", "member,week,g1\nDee,3,nobody\n")});
        QVERIFY(!window.errors().empty());
        QVERIFY2(PreviewTexts(window)[0].startsWith(QStringLiteral("bad.csv, line 2, column g1")),
                 qPrintable(PreviewTexts(window)[0]));
        QVERIFY(!Find<QPushButton>(window, "cmdImport")->isEnabled());

        auto* sources = Find<QListWidget>(window, "lstSources");
        sources->setCurrentRow(0);
        // Removing the only source also clears its error rows from the preview.
        Click(Find<QPushButton>(window, "cmdRemove"));
        QCOMPARE(sources->count(), 0);

        // Setting the paste box's text is enough to refresh the preview, with no button pressed.
        // The paste is listed as a source of its own.
        Find<QPlainTextEdit>(window, "txtPaste")->setPlainText(QString::fromLatin1(kMailText));
        QCOMPARE(PreviewTexts(window), QStringList({"Week 2: Cy: new (pasted text, line 3)"}));
        QCOMPARE(sources->item(0)->text(), QStringLiteral("(the pasted text)"));

        QMimeData dropped;
        dropped.setUrls({QUrl::fromLocalFile(PathIn(fixture, "form.csv", kFormCsv))});
        // The drag must be accepted on entering the window, or no drop event follows.
        QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &dropped, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&window, &enter);
        QVERIFY(enter.isAccepted());
        QDropEvent drop(QPointF(10, 10), Qt::CopyAction, &dropped, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&window, &drop);
        // The pasted text and the dropped form are two sources giving three rows: Cy, Dee and Ann.
        QCOMPARE(sources->count(), 2);
        QCOMPARE(PreviewTexts(window).size(), 3);
        QCOMPARE(test::ReadBytes(fixture.folder.poolFile()), poolBefore);

        // Only week 2: the form's week 3 rows are errors now.
        Click(Find<QCheckBox>(window, "ckOnlyWeek"));
        Find<QSpinBox>(window, "spnWeek")->setValue(2);
        QVERIFY(!window.errors().empty());
        QVERIFY(!Find<QPushButton>(window, "cmdImport")->isEnabled());
        // Escape rejects the dialog, and the pool file keeps its bytes.
        QTest::keyClick(&window, Qt::Key_Escape);
        QCOMPARE(window.result(), int(QDialog::Rejected));
        QCOMPARE(test::ReadBytes(fixture.folder.poolFile()), poolBefore);
    }

    // A form whose name column has a heading of its own: Columns... says
    // what it holds, by keyboard, and once the import saves the next
    // window remembers it.
    void columnsDialogMapsAFormsHeadingsAndRemembersThem()
    {
        WindowFixture fixture;
        LoadSample(fixture);
        // The form has no week column and a "Full name" heading the window does not know, so only
        // the week filter set below supplies week 3.
        const QString form = PathIn(fixture, "form.csv", "Timestamp,Full name,g1\r\n9:12,Dee,home\r\n");
        {
            PicksImportWindow window(fixture.context);
            window.show();
            QVERIFY(QTest::qWaitForWindowActive(&window));
            Find<QCheckBox>(window, "ckOnlyWeek")->setChecked(true);
            Find<QSpinBox>(window, "spnWeek")->setValue(3);
            window.addFiles({form});
            QVERIFY(!window.errors().empty());
            // The status line names the unknown heading in quotes.
            QVERIFY(Find<QLabel>(window, "lblStatus")->text().contains(QStringLiteral("\"Full name\"")));
            // The script runs inside the next modal dialog the window opens, which is the Columns
            // dialog.
            const auto script = test::OnNextModal(&window, [](QDialog& dialog) {
                QCOMPARE(dialog.objectName(), QStringLiteral("frmImportColumns"));
                auto* name = Find<QComboBox>(dialog, "cboColumn2");
                name->setFocus();
                QTest::keyClick(name, Qt::Key_Down);
                QTest::keyClick(name, Qt::Key_Down);  // (not said), Pass over, Member
                QCOMPARE(name->currentText(), QStringLiteral("Member"));
                // Moves the Timestamp column's combo one step down, to Pass over.
                QTest::keyClick(Find<QComboBox>(dialog, "cboColumn1"), Qt::Key_Down);  // Pass over
                QTest::keyClick(&dialog, Qt::Key_Return);
            });
            // The access key clicks the button a moment later, as a click looks.
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_L, Qt::AltModifier);
            QTRY_VERIFY(window.errors().empty());
            QCOMPARE(PreviewTexts(window), QStringList({"Week 3: Dee: new (form.csv, line 2)"}));
            // A heading mapped to Pass over by the user is not listed as passed over in the status
            // line.
            QVERIFY(!Find<QLabel>(window, "lblStatus")->text().contains(QStringLiteral("Passed over")));
            // The mapping is not saved yet, because only an import that saves writes it.
            QVERIFY(test::ReadBytes(fixture.folder.settingsFile()).find("[Import Picks]") == std::string::npos);
            fixture.dialogs.answer({Answer::OK});
            Click(Find<QPushButton>(window, "cmdImport"));
            QCOMPARE(window.result(), int(QDialog::Accepted));
        }
        const std::string settings = test::ReadBytes(fixture.folder.settingsFile());
        // The mappings are saved under [Import Picks], keyed by the heading in lower case without
        // spaces: "Full name" becomes fullname=member and "Timestamp" becomes timestamp=ignore.
        QVERIFY(settings.find("[Import Picks]") != std::string::npos);
        QVERIFY(settings.find("timestamp=ignore") != std::string::npos);
        QVERIFY(settings.find("fullname=member") != std::string::npos);
        PicksImportWindow again(fixture.context);
        Find<QCheckBox>(again, "ckOnlyWeek")->setChecked(true);
        Find<QSpinBox>(again, "spnWeek")->setValue(3);
        // A new window applies the saved mapping at once, with no error and one row.
        again.addFiles({form});
        QVERIFY(again.errors().empty());
        QCOMPARE(again.preview().size(), std::size_t(1));
    }

    // A heading of a game the pool does not have is an error that says how
    // to mend it, never also "passed over"; Columns... offers it.
    void aHeadingNotRecognisedIsOneErrorThatColumnsMends()
    {
        WindowFixture fixture;
        LoadSample(fixture);
        PicksImportWindow window(fixture.context);
        window.show();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        window.addFiles({PathIn(fixture, "form.csv", "member,week,g1,Minnesota @ Atlanta\r\nDee,3,home,x\r\n")});
        QCOMPARE(window.errors(),
                 std::vector<std::string>({"form.csv, line 1, column Minnesota @ Atlanta: heading not "
                                           "recognised; Columns... says what it holds."}));
        QVERIFY(!Find<QLabel>(window, "lblStatus")->text().contains(QStringLiteral("Passed over")));
        auto* list = Find<QTreeWidget>(window, "lstPreview");
        // The error row's right edge stays within the viewport, so its text wraps instead of
        // scrolling sideways.
        QVERIFY(list->visualItemRect(list->topLevelItem(0)).right() <= list->viewport()->width());
        QStringList offered;
        // Collects every label text in the Columns dialog, where each heading is shown quoted and
        // followed by a colon.
        const auto script = test::OnNextModal(&window, [&offered](QDialog& dialog) {
            for (const QLabel* label : dialog.findChildren<QLabel*>())
                offered.append(label->text());
            QTest::keyClick(Find<QComboBox>(dialog, "cboColumn1"), Qt::Key_Down);  // Pass over
            QTest::keyClick(&dialog, Qt::Key_Return);
        });
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_L, Qt::AltModifier);
        QTRY_VERIFY(window.errors().empty());
        QVERIFY(offered.contains(QStringLiteral("\"Minnesota @ Atlanta\":")));
    }

    // A form of many headings of its own names them all below the preview,
    // wrapped: the window keeps its width, with Import and Cancel on screen.
    void manyPassedOverHeadingsKeepTheWindowsWidth()
    {
        WindowFixture fixture;
        LoadSample(fixture);
        PicksImportWindow window(fixture.context);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // The width is read once the window is exposed, before any heading note exists.
        const int width = window.width();
        // Thirty headings the window does not know, with a data row holding only member and week.
        std::string form = "member,week";
        for (int n = 1; n <= 30; ++n)
            form += ",How sure are you of game " + std::to_string(n) + "?";
        form += "\r\nDee,3\r\n";
        window.addFiles({PathIn(fixture, "form.csv", form.c_str())});
        QVERIFY(Find<QLabel>(window, "lblStatus")->text().contains(QStringLiteral("game 30?")));
        // The layout grows the window once the label's size is passed up.
        for (int round = 0; round < 3; ++round)
            QCoreApplication::processEvents();
        QCOMPARE(window.width(), width);
    }

    // A conflict's long line is shown whole, wrapped within the window's
    // width, and a note of hundreds of passed-over headings scrolls in its own box:
    // Import stays on screen. F1 opens the window's help topic.
    void longLinesFitAndF1OpensHelp()
    {
        WindowFixture fixture;
        LoadSample(fixture);
        PicksImportWindow window(fixture.context);
        window.show();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        std::string form = "Timestamp,Your name,Week,g1,g2,g15,Tiebreak";
        // Three hundred unknown headings follow the known ones.
        for (int n = 1; n <= 300; ++n)
            form += ",How sure are you of game " + std::to_string(n) + "?";
        // The 300 empty trailing fields give the row one field per heading.
        form += "\r\n9:40,Ann,3,away,away,away,33" + std::string(300, ',') + "\r\n";
        window.addFiles({PathIn(fixture, "form.csv", form.c_str())});
        for (int round = 0; round < 3; ++round)
            QCoreApplication::processEvents();
        auto* list = Find<QTreeWidget>(window, "lstPreview");
        const QString line = list->topLevelItem(0)->text(1);
        QVERIFY2(line.contains(QStringLiteral("conflicts")), qPrintable(line));
        auto* import = Find<QPushButton>(window, "cmdImport");
        // The window fits the screen's free height, and Import's bottom edge lies inside the
        // window.
        QVERIFY(window.height() <= window.screen()->availableGeometry().height());
        QVERIFY(import->mapTo(&window, QPoint(0, import->height())).y() <= window.height());
        auto* note = Find<QLabel>(window, "lblStatus");
        QVERIFY(note->text().contains(QStringLiteral("game 300?")));
        // The note is at least as tall as its whole wrapped text needs, so the text scrolls in its
        // box rather than being cut.
        QVERIFY(note->height() >= note->heightForWidth(note->width()));  // scrolled, never cut
        // Column 1 ends inside the viewport, yet the line is wider than the column, so it must
        // wrap.
        const int column = list->header()->sectionSize(1);
        QVERIFY(list->header()->sectionViewportPosition(1) + column <= list->viewport()->width());
        QVERIFY(list->fontMetrics().horizontalAdvance(line) > column);
        // Lines needed, rounded up: for example, a 1000-pixel line in a 400-pixel column gives
        // 1000 / 400 + 1 = 3.
        const int lines = list->fontMetrics().horizontalAdvance(line) / column + 1;
        QVERIFY(list->visualItemRect(list->topLevelItem(0)).height() >= lines * list->fontMetrics().lineSpacing());

        // Installs the application-wide F1 handler. The help recorder then logs the topic of the
        // focused widget's window.
        ui::PressHelpOnF1(*qApp);
        QTest::keyClick(list, Qt::Key_F1);
        QCOMPARE(fixture.help.topics, QList<int>({27}));
    }

    // A save that fails leaves memory as the file is.
    void aFailedSaveChangesNothing()
    {
        WindowFixture fixture;
        LoadSample(fixture);
        const auto players = fixture.season.Players;
        PicksImportWindow window(fixture.context);
        window.addFiles({PathIn(fixture, "form.csv", kFormCsv)});
        // A directory in place of the pool file makes the save fail.
        std::filesystem::remove(fixture.folder.poolFile());
        std::filesystem::create_directory(fixture.folder.poolFile());  // cannot be replaced by a file
        fixture.dialogs.answer({Answer::OK});
        Click(Find<QPushButton>(window, "cmdImport"));
        QCOMPARE(fixture.dialogs.boxes.last().title, QStringLiteral("Save Failed"));
        // Dee (Players[3]) keeps her picks in memory, so memory still matches the file.
        QCOMPARE(fixture.season.Players[3].Picks, players[3].Picks);
        QVERIFY(window.result() != int(QDialog::Accepted));
    }

    // The standard sheet saves the week as a page holding its games; only
    // the standard sheet offers it.
    void standardSheetSavesAWebPage()
    {
        WindowFixture fixture;
        LoadSample(fixture);
        // The standard picksheet has the web-page button, and the top-ten sheet, checked at the
        // end, has none.
        StandardPicksheet sheet(fixture.context);
        QVERIFY(sheet.findChild<QPushButton*>(QStringLiteral("cmdWebPage")) != nullptr);
        const auto path = fixture.folder.path() / "Picks-week3.html";
        fixture.dialogs.answer({Answer::OK});
        QVERIFY(sheet.saveWebPage(QString::fromStdString(path.string())));
        QCOMPARE(fixture.dialogs.boxes.last().text, QStringLiteral("A web page named Picks-week3.html was created."));
        const std::string page = test::ReadBytes(path);
        // The saved page matches PickFormPage byte for byte. Week 3 of the sample has 3 games, and
        // each game's heading appears HTML-escaped.
        QCOMPARE(page, PickFormPage(fixture.season, 3, fixture.season.Options.PicksheetComment));
        const auto games = PickFormGames(fixture.season, 3);
        QCOMPARE(games.size(), std::size_t(3));
        for (const PickFormGame& game : games)
            QVERIFY2(page.find(HtmlEscaped(game.heading)) != std::string::npos, game.heading.c_str());

        fixture.dialogs.answer({Answer::OK});
        // A path inside a folder that does not exist makes saveWebPage return false and show a
        // critical box.
        QVERIFY(!sheet.saveWebPage(QString::fromStdString((fixture.folder.path() / "no folder" / "p.html").string())));
        QCOMPARE(fixture.dialogs.boxes.last().code, int(ui::MsgCode::Critical));

        TopTenPicksheet topTen(fixture.context);
        QVERIFY(topTen.findChild<QPushButton*>(QStringLiteral("cmdWebPage")) == nullptr);
    }
};

}  // namespace tailgate

QTEST_MAIN(tailgate::TestPicksImportWindow)
#include "test_picks_import_window.moc"
