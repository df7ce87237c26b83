/*
 * Tests the main window through a WindowFixture whose season and pool folder are shared with the
 * window via fixture.context. The fixture's scripted dialogs record message boxes, chosen folders
 * and opened files instead of showing them. Each test builds a fresh fixture and window, then
 * triggers a menu action by object name or calls a window method. test::OnNextModal catches the
 * next modal dialog so it can be read and closed. Answers for expected boxes must be queued with
 * fixture.dialogs.answer before the action that raises them.
 */
#include "gui/MainWindow.h"
#include "gui/reports/PublishWeek.h"
#include "model/files/data_files.h"
#include "model/files/season_load.h"
#include "model/online/submission.h"
#include "model/sportsbox/sports_box_files.h"

#include "support/SampleSeason.h"

#include "support/WindowActions.h"
#include "support/WindowFixture.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTest>

namespace tailgate {

using test::WindowFixture;
using ui::Answer;

class TestMainWindow : public QObject {
    Q_OBJECT

private:
    // Finds an action by object name anywhere under the window. A missing name stops the whole run
    // with qFatal instead of returning null, so a renamed action fails at once with its name in
    // the message.
    static QAction* item(MainWindow& window, const QString& name)
    {
        auto* action = window.findChild<QAction*>(name);
        if (action == nullptr)
            qFatal("no menu item %s", qPrintable(name));
        return action;
    }

    // Lists a menu's entries in order, with "-" for each separator, so a whole layout, access-key
    // ampersands included, compares as one string list. The menu must exist, since findChild's
    // result is used unchecked.
    static QStringList captions(MainWindow& window, const QString& menuName)
    {
        QStringList result;
        for (QAction* action : window.findChild<QMenu*>(menuName)->actions())
            result << (action->isSeparator() ? QStringLiteral("-") : action->text());
        return result;
    }

private Q_SLOTS:
    // Checks the caption, order and separators of every menu, the help menu's entry count and
    // which help entries are hidden.
    void menusHoldEveryItem()
    {
        WindowFixture fixture;
        MainWindow window(fixture.context);
        QCOMPARE(captions(window, QStringLiteral("mnuEdits")),
                 QStringList({"&Team Names", "&Schedule", "&Point Spreads", "&Game Scores", "&Import Games...",
                              "Import Pic&ks...", "-", "Pool &Members", "P&ool Selections"}));
        QCOMPARE(captions(window, QStringLiteral("mnuPool")),
                 QStringList({"Player Matri&x", "-", "Pool &Standings", "-", "Player StatPa&k", "Player &Graphs", "-",
                              "&The Pool Room", "The Pool &Marquee", "The P&ool DovuVid", "-", "The Sports &Box", "-",
                              "Picks O&nline..."}));
        QCOMPARE(captions(window, QStringLiteral("mnuOptions")),
                 QStringList(
                     {"&Pool Options", "-", "Printer &Setup", "-", "&Background Graphic", "-", "Start &New Season"}));
        QCOMPARE(captions(window, QStringLiteral("mnuReports")),
                 QStringList({"&Pick Sheets", "-", "&All-Picks Report", "-", "&Sport Box ", "-", "P&ublish Week..."}));
        QCOMPARE(captions(window, QStringLiteral("mnuPiksheets")),
                 QStringList({"&Standard", "&Compact", "&Tear-off", "TopTe&n"}));
        QCOMPARE(captions(window, QStringLiteral("mnuHelp")).size(), 11);
        // HelpItem2 through HelpItem6 inclusive exist but are hidden, so they still count toward
        // the 11 help entries.
        for (int index = 2; index <= 6; ++index)
            QVERIFY(!item(window, QStringLiteral("HelpItem%1").arg(index))->isVisible());
        QCOMPARE(item(window, QStringLiteral("HelpItem10"))->text(), QStringLiteral("&Exit"));
    }

    // Each row gives an action's object name, the sentence that ends the warning shown with an
    // empty roster, and the object name of the dialog the action opens once there is a member.
    void guardedItemsNeedMembers_data()
    {
        QTest::addColumn<QString>("itemName");
        QTest::addColumn<QString>("purpose");
        QTest::addColumn<QString>("opens");
        QTest::newRow("selections") << "EditItem6"
                                    << "to enter player selections. "
                                    << "frmPicks";
        QTest::newRow("import picks") << "mnuImportPicks"
                                      << "to import player selections. "
                                      << "frmImportPicks";
        QTest::newRow("statpak") << "PoolItem4"
                                 << "to use the Player Dovuvid. "
                                 << "frmStats";
        QTest::newRow("graphs") << "PoolItem5"
                                << "to view Player Graphs. "
                                << "frmPGraph";
        QTest::newRow("pool room") << "PoolItem7"
                                   << "to enter the Pool Room. "
                                   << "frmPoolRoom";
    }

    // Runs each row twice. With no players, the action shows exactly one warning and emits no
    // windowOpening. With one player, it opens the named dialog once and adds no second warning.
    void guardedItemsNeedMembers()
    {
        QFETCH(QString, itemName);
        QFETCH(QString, purpose);
        QFETCH(QString, opens);
        WindowFixture fixture;
        // Only one OK is queued, because the second trigger must show no box at all.
        fixture.dialogs.answer({Answer::OK});
        MainWindow window(fixture.context);
        QSignalSpy opened(&window, &MainWindow::windowOpening);

        item(window, itemName)->trigger();

        QCOMPARE(fixture.dialogs.boxes.size(), 1);
        QCOMPARE(fixture.dialogs.boxes[0].title, QStringLiteral("Insufficient # of Players"));
        QCOMPARE(fixture.dialogs.boxes[0].text, "You need to have at least one player in pool\n" + purpose);
        QCOMPARE(fixture.dialogs.boxes[0].code, 48);
        QCOMPARE(opened.count(), 0);

        // A single default-constructed member is enough to pass the guard.
        fixture.season.Players.resize(1);
        QString shown;
        const auto windowOpens = test::OnNextModal(&window, [&shown](QDialog& dialog) {
            shown = dialog.objectName();
            dialog.reject();
        });
        item(window, itemName)->trigger();
        QCOMPARE(opened.count(), 1);
        QCOMPARE(shown, opens);
        QCOMPARE(fixture.dialogs.boxes.size(), 1);
    }

    // Publish Week asks for the week, at first the last week with a score
    // (imports of scores leave the current week behind), and for the
    // folder, typed (a new one is made) or chosen; the pages go there, the
    // folder is remembered and the index opens in the browser. All by
    // keyboard.
    void publishWeekAsksForTheWeekAndTheFolder()
    {
        // The sample season is loaded, then its current week is forced back to 1, so the dialog's
        // starting week of 3 must come from the scores rather than from CurrentWeek.
        WindowFixture fixture;
        test::WriteSampleSeason(fixture.folder);
        QVERIFY(LoadSeason(fixture.season, fixture.folder).ok());
        fixture.season.CurrentWeek = 1;
        MainWindow window(fixture.context);
        QString startedWith;
        int weekShown = 0;
        const auto opens = test::OnNextModal(&window, [&](QDialog& dialog) {
            startedWith = test::Find<QLineEdit>(dialog, "txtFolder")->text();
            weekShown = test::Find<QSpinBox>(dialog, "spnWeek")->value();
            dialog.reject();
        });
        // The first opening is only read and then rejected. The default folder ends in "Tailgate
        // pages", lies outside the pool folder, and nothing is opened.
        item(window, QStringLiteral("ReportItem6"))->trigger();
        QCOMPARE(weekShown, 3);
        QVERIFY(startedWith.endsWith(QStringLiteral("/Tailgate pages")));
        QVERIFY(!startedWith.startsWith(QString::fromStdString(fixture.folder.path().string())));
        QVERIFY(fixture.dialogs.opened.isEmpty());

        // A new folder's name typed; week 2 by the arrow key; Enter.
        const std::filesystem::path pages = fixture.temp.path() / "club" / "week pages";
        // The dialog is built and shown directly, not modally, so key clicks can reach it. Waiting
        // until it is active is needed because every click goes to the focused widget.
        PublishWeekWindow dialog(fixture.context);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowActive(&dialog));
        auto* folderBox = test::Find<QLineEdit>(dialog, "txtFolder");
        auto* weekBox = test::Find<QSpinBox>(dialog, "spnWeek");
        weekBox->setFocus();
        // Down from the starting week 3 gives week 2. Alt+F is the folder box's access key, and
        // selectAll makes the typed path replace the default.
        QTest::keyClick(weekBox, Qt::Key_Down);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_F, Qt::AltModifier);
        QVERIFY(folderBox->hasFocus());
        folderBox->selectAll();
        QTest::keyClicks(folderBox, QString::fromStdString(pages.string()));
        // Return presses the default button. The dialog closes, the index page is handed to the
        // browser, and the pages, member pages and settings entry are written under the new
        // folder.
        QTest::keyClick(folderBox, Qt::Key_Return);
        QVERIFY(!dialog.isVisible());
        QCOMPARE(fixture.dialogs.opened, QStringList({QString::fromStdString((pages / "index.html").string())}));
        QVERIFY(std::filesystem::exists(pages / "week2.pdf"));
        QVERIFY(std::filesystem::exists(pages / "members" / "4.html"));
        // The remembered folder is stored as a [Publish] Folder= line with CRLF endings in the
        // pool's settings file.
        QVERIFY(test::ReadBytes(fixture.folder.settingsFile()).find("[Publish]\r\nFolder=" + pages.string())
                != std::string::npos);

        // Next time the folder is last week's; Browse opens the chooser
        // there; a folder holding files of its own is refused and the
        // window stays.
        PublishWeekWindow again(fixture.context);
        again.show();
        QVERIFY(QTest::qWaitForWindowActive(&again));
        // A fresh dialog starts from the folder saved by the previous publish.
        QCOMPARE(test::Find<QLineEdit>(again, "txtFolder")->text(), QString::fromStdString(pages.string()));
        const std::filesystem::path other = fixture.temp.path() / "club";
        // The chooser is scripted to return the parent "club" folder, which now holds a page of
        // its own. An OK is queued for the refusal box that follows.
        test::WriteBytes(other / "index.html", "the club's own page");
        fixture.dialogs.chooseFolders({QString::fromStdString(other.string())});
        fixture.dialogs.answer({Answer::OK});
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_B, Qt::AltModifier);
        QTRY_COMPARE(fixture.dialogs.folderTitles.size(), 1);  // a button's access key clicks it a moment later
        // The chooser's title names the week and ends with the folder the dialog held when Browse
        // was pressed.
        QCOMPARE(fixture.dialogs.folderTitles.last(),
                 "Publish Week 3: Choose a Folder for the Pages @ " + QString::fromStdString(pages.string()));
        // Alt+P publishes. The refusal keeps the window open, leaves the foreign file's bytes
        // unchanged and opens nothing new in the browser.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_P, Qt::AltModifier);
        QTRY_COMPARE(fixture.dialogs.boxes.size(), 1);
        QVERIFY(again.isVisible());
        QCOMPARE(fixture.dialogs.boxes.last().title, QStringLiteral("Publish Week"));
        QVERIFY(fixture.dialogs.boxes.last().text.contains(QStringLiteral("holds files this program did not publish")));
        QCOMPARE(test::ReadBytes(other / "index.html"), std::string("the club's own page"));
        QCOMPARE(fixture.dialogs.opened.size(), 1);

        // A week without games is refused before any folder is made.
        const std::filesystem::path unmade = fixture.temp.path() / "unmade";
        fixture.dialogs.answer({Answer::OK});
        auto* againWeek = test::Find<QSpinBox>(again, "spnWeek");
        // Week 20 has no games in the sample season. The check must run before the folder is made,
        // and focus returns to the week box.
        againWeek->setValue(20);
        test::Find<QLineEdit>(again, "txtFolder")->setText(QString::fromStdString(unmade.string()));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_P, Qt::AltModifier);
        QTRY_COMPARE(fixture.dialogs.boxes.size(), 2);
        QCOMPARE(fixture.dialogs.boxes.last().text, QStringLiteral("Week 20 has no games: nothing was published."));
        QVERIFY(again.isVisible());
        QVERIFY(againWeek->hasFocus());
        QVERIFY(!std::filesystem::exists(unmade));
    }

    // Cancelling the tour's first box ends the tour: exactly one box is recorded and no window
    // opens.
    void cancellingTheTourAtOnceOpensNothing()
    {
        WindowFixture fixture;
        fixture.dialogs.answer({Answer::Cancel});
        MainWindow window(fixture.context);
        QSignalSpy opened(&window, &MainWindow::windowOpening);

        item(window, QStringLiteral("HelpItem8"))->trigger();

        QCOMPARE(fixture.dialogs.boxes.size(), 1);
        QCOMPARE(fixture.dialogs.boxes[0].title, QStringLiteral("The Unia Office Pool Quick Tour"));
        QCOMPARE(fixture.dialogs.boxes[0].code, 65);
        QVERIFY(fixture.dialogs.boxes[0].text.startsWith(QStringLiteral("Welcome to the Unia")));
        QCOMPARE(opened.count(), 0);
    }

    // Three OKs are queued for the two tour boxes before the roster and the end-of-tour box after
    // it. The roster is checked while the tour flag is set, then closed empty.
    void tourEndsWhenTheRosterStaysEmpty()
    {
        WindowFixture fixture;
        fixture.dialogs.answer({Answer::OK, Answer::OK, Answer::OK});
        MainWindow window(fixture.context);
        QSignalSpy opened(&window, &MainWindow::windowOpening);
        const auto rosterOpens = test::OnNextModal(&window, [&fixture](QDialog& roster) {
            QVERIFY(fixture.handOver.TourActive);
            QCOMPARE(roster.objectName(), QStringLiteral("frmPlayer"));
            roster.reject();
        });

        window.runQuickTour();

        QCOMPARE(opened.count(), 1);
        // The first argument of the first windowOpening signal, read back from its QVariant as a
        // PoolWindow.
        QCOMPARE(opened[0][0].value<PoolWindow>(), PoolWindow::PoolMembers);
        QVERIFY(!fixture.handOver.TourActive);
        QCOMPARE(fixture.dialogs.boxes.size(), 3);
        QCOMPARE(fixture.dialogs.boxes[2].title, QStringLiteral("End Of Tour"));
        QCOMPARE(fixture.dialogs.boxes[2].text,
                 QStringLiteral("The Tour cannot continue without any players entered into the pool. You need to "
                                "restart the tour again."));
        QCOMPARE(fixture.dialogs.boxes[2].code, 16);
        QVERIFY(fixture.dialogs.unexpected.isEmpty());
    }

    // The settings file starts with a comment and an [Options] section. After Exit the window is
    // hidden and the file is byte for byte the same, with only a [Tailgate] CurrentWeek=9 section
    // added in CRLF form.
    void exitWritesTheCurrentWeek()
    {
        WindowFixture fixture;
        test::WriteBytes(fixture.folder.settingsFile(), "; my pool\r\n[Options]\r\nPoolSort=Wins\r\n");
        fixture.season.CurrentWeek = 9;
        MainWindow window(fixture.context);
        window.show();

        item(window, QStringLiteral("HelpItem10"))->trigger();

        QVERIFY(!window.isVisible());
        QCOMPARE(test::ReadBytes(fixture.folder.settingsFile()),
                 std::string("; my pool\r\n[Options]\r\nPoolSort=Wins\r\n[Tailgate]\r\nCurrentWeek=9\r\n"));
    }

    // The game file holds home team 6, while the season in memory carries an unsaved 99. Opening
    // the schedule and cancelling it must reload the file, so the unsaved edit is gone.
    void closingTheScheduleReloadsTheGames()
    {
        WindowFixture fixture;
        GameTable saved{};
        saved[0][0].AwayTeam = 5;
        saved[0][0].HomeTeam = 6;
        QVERIFY(SaveGames(saved, fixture.folder.gameFile()).ok());
        fixture.season.Games = saved;
        fixture.season.Games[0][0].HomeTeam = 99;  // an edit nobody saved
        MainWindow window(fixture.context);
        const auto scheduleOpens = test::OnNextModal(&window, [](QDialog& schedule) { schedule.reject(); });
        window.openWindow(PoolWindow::Schedule);
        QCOMPARE(int(fixture.season.Games[0][0].HomeTeam), 6);
    }

    // Submissions from members' links are counted at the menu bar's end,
    // and the count opens Import Picks.
    void waitingSubmissionsAreShown()
    {
        // With the sample season loaded, the waiting label starts hidden.
        WindowFixture fixture;
        test::WriteSampleSeason(fixture.folder);
        QVERIFY(LoadSeason(fixture.season, fixture.folder).ok());
        MainWindow window(fixture.context);
        window.show();
        auto* waiting = test::Find<QLabel>(window, "lblWaiting");
        QVERIFY(!waiting->isVisible());
        StoredSubmission stored;
        // Two submissions with different times and identifiers are stored, so the inbox holds two
        // separate entries.
        QVERIFY(StoreSubmission(fixture.folder, "member,week\r\n", std::chrono::system_clock::from_time_t(1), 3, 3,
                                "00000001", stored)
                    .ok());
        QVERIFY(StoreSubmission(fixture.folder, "member,week\r\n", std::chrono::system_clock::from_time_t(2), 3, 3,
                                "00000002", stored)
                    .ok());
        const auto importOpens = test::OnNextModal(&window, [](QDialog& picks) {
            QCOMPARE(picks.objectName(), QStringLiteral("frmImportPicks"));
            picks.reject();
        });
        // After the link is followed, the caught dialog must be Import Picks. The label then shows
        // and names the count of 2.
        Q_EMIT waiting->linkActivated(QStringLiteral("#inbox"));  // as when the link is followed
        QVERIFY(waiting->isVisible());
        QCOMPARE(waiting->accessibleName(), QStringLiteral("2 submissions wait in the inbox; opens Import Picks"));
    }

    // Grading against the spread marks unplayed games "no result"; the
    // editors then save that mark. None of it is damage at the next start.
    void aPoolUsedEverywhereLoadsWithoutDamage()
    {
        // Point spreads are turned on, so the standings window grades against the spread.
        WindowFixture fixture;
        test::WriteSampleSeason(fixture.folder, "[Options]\r\nPointSpreads=Yes\r\n");
        QVERIFY(LoadSeason(fixture.season, fixture.folder).ok());
        // OK in an output window without a channel chosen asks for one.
        fixture.dialogs.allowUnscriptedBoxes();
        MainWindow window(fixture.context);
        // Opens one window and closes it whatever it is. OK is clicked when present and enabled,
        // then the dialog is rejected and, failing that, done(Rejected). QPointer makes each later
        // step skip a dialog the click already deleted.
        const auto openAndClose = [&window](PoolWindow which) {
            const auto closes = test::OnNextModal(
                &window,
                [](QDialog& dialog) {
                    QPointer<QDialog> open(&dialog);
                    auto* ok = dialog.findChild<QPushButton*>(QStringLiteral("cmdOK"));
                    if (ok != nullptr && ok->isEnabled())
                        test::Click(ok);
                    if (open && open->isVisible())
                        open->reject();
                    if (open && open->isVisible())
                        open->done(QDialog::Rejected);
                },
                1000);  // patient: a busy machine opens windows slowly
            window.openWindow(which);
        };
        // Each window right after one that grades against the spread.
        for (int index = int(PoolWindow::TeamNames); index <= int(PoolWindow::ImportPicks); ++index) {
            const auto which = static_cast<PoolWindow>(index);
            if (which == PoolWindow::NewSeason)
                continue;
            openAndClose(PoolWindow::PoolStandings);
            openAndClose(which);
        }
        std::string games = test::ReadBytes(fixture.folder.gameFile());
        QCOMPARE(int(static_cast<unsigned char>(games[19 * 5 + 16])), int(NoResult));  // week 1, game 6 unplayed

        // The folder is reloaded into a fresh Season, collecting damaged files, and the sports box
        // files are inspected too. Each problem's first message is printed before the final check,
        // so a failure names the file.
        Season reopened;
        std::vector<DamagedFile> damaged;
        QVERIFY(LoadSeasonFiles(reopened, fixture.folder, &damaged).ok());
        for (auto& file : InspectSportsBoxFiles(fixture.folder))
            damaged.push_back(std::move(file));
        for (const DamagedFile& file : damaged)
            qWarning("%s: %s", file.file.c_str(), file.problems.front().c_str());
        QVERIFY(damaged.empty());
    }

    // A style of "None" hides the FBPic picture. "Recessed" shows it with a sunken frame, and
    // "Shadowed" shows it with no frame.
    void looksShowOrHideThePicture()
    {
        WindowFixture fixture;
        fixture.season.Options.BackgroundStyle = "None";
        MainWindow window(fixture.context);
        window.show();
        auto* picture = window.findChild<QLabel*>(QStringLiteral("FBPic"));
        QVERIFY(!picture->isVisible());

        fixture.season.Options.BackgroundStyle = "Recessed";
        window.applyBackgroundStyle(true);
        QVERIFY(picture->isVisible());
        QCOMPARE(picture->frameShadow(), QFrame::Sunken);

        fixture.season.Options.BackgroundStyle = "Shadowed";
        window.applyBackgroundStyle(true);
        QCOMPARE(picture->frameShape(), QFrame::NoFrame);
    }
};

}  // namespace tailgate

QTEST_MAIN(tailgate::TestMainWindow)
#include "test_main_window.moc"
