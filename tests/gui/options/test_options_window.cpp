/*
 * Drives the pool options dialog through a WindowFixture, which supplies the window context, a
 * pool folder, the season being edited, a record of message boxes with queued answers, and a help
 * log. Each test builds a fresh fixture and dialog and clicks controls by object name. It then
 * checks the dialog's result, whether the settings file was written and with what bytes, the
 * season's in-memory options, and which boxes appeared. Answers to expected boxes are queued on
 * fixture.dialogs before the clicks that raise them.
 */
#include "gui/options/OptionsWindow.h"

#include "support/WindowActions.h"
#include "support/WindowFixture.h"

#include <QCheckBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

namespace tailgate {

using test::WindowFixture;
using ui::Answer;

class TestOptionsWindow : public QObject {
    Q_OBJECT

private:
    // Looks the control up as a QAbstractButton, so radio buttons, check boxes and push buttons
    // all go through the same click path.
    static void click(QWidget& window, const char* name) { test::Click(test::Find<QAbstractButton>(window, name)); }

private Q_SLOTS:
    // Accepting untouched options must not create the settings file or raise any box, so OK writes
    // only when something changed.
    void okWithoutChangesWritesNothing()
    {
        WindowFixture fixture;
        OptionsWindow dialog(fixture.context);
        dialog.show();
        click(dialog, "cmdOK");
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QVERIFY(!std::filesystem::exists(fixture.folder.settingsFile()));
        QVERIFY(fixture.dialogs.boxes.isEmpty());
    }

    // On opening, the defaults are method 0 with Monday ticked and OpTb0 chosen. Choosing method 3
    // clears both tiebreaker radios and Monday. Choosing OpTb1 afterwards clears method 3 and
    // ticks Monday again.
    void clicksFollowTheCouplingRules()
    {
        WindowFixture fixture;
        OptionsWindow dialog(fixture.context);
        dialog.show();
        QVERIFY(test::Find<QRadioButton>(dialog, "OpTBMethod0")->isChecked());
        QVERIFY(test::Find<QCheckBox>(dialog, "ckMondayAlso")->isChecked());
        QVERIFY(test::Find<QRadioButton>(dialog, "OpTb0")->isChecked());

        click(dialog, "OpTBMethod3");
        QVERIFY(!test::Find<QRadioButton>(dialog, "OpTb0")->isChecked());
        QVERIFY(!test::Find<QRadioButton>(dialog, "OpTb1")->isChecked());
        QVERIFY(!test::Find<QCheckBox>(dialog, "ckMondayAlso")->isChecked());

        click(dialog, "OpTb1");
        QVERIFY(!test::Find<QRadioButton>(dialog, "OpTBMethod3")->isChecked());
        QVERIFY(test::Find<QCheckBox>(dialog, "ckMondayAlso")->isChecked());
    }

    // After choosing method 3 and sort 0, OK must write the whole Options section and also update
    // the season held in memory.
    void noTiebreakersIsSavedInItsOrder()
    {
        WindowFixture fixture;
        OptionsWindow dialog(fixture.context);
        dialog.show();
        click(dialog, "OpTBMethod3");
        click(dialog, "OpSort0");
        click(dialog, "cmdOK");

        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        // The expected bytes fix both the CR LF line endings and the order of the keys, including
        // keys left at their defaults.
        QCOMPARE(
            test::ReadBytes(fixture.folder.settingsFile()),
            std::string("[Options]\r\nPoolSort=WinPct\r\nMondayPts=NotUsed\r\nPointSpreads=No\r\n"
                        "MaxCPoints=GamesPlayed\r\nTBMethod=NotUsed\r\nSecondaryTB=None\r\nPSEntrys=Underdog\r\n"));
        QCOMPARE(fixture.season.Options.TBMethod, std::string("NotUsed"));
        QCOMPARE(fixture.season.Options.PoolSort, std::string("WinPct"));
    }

    // With TBMethod "Wins" and Monday points unused, ticking Monday without saying how the game is
    // scored must be refused. The dialog stays open, one warning box is shown and nothing is
    // written. One OK is queued for that box.
    void gameOfWeekWithoutScoringIsMissingData()
    {
        WindowFixture fixture;
        fixture.season.Options.TBMethod = "Wins";
        fixture.season.Options.MondayPts = "NotUsed";
        fixture.dialogs.answer({Answer::OK});
        OptionsWindow dialog(fixture.context);
        dialog.show();
        click(dialog, "ckMondayAlso");
        click(dialog, "cmdOK");

        QVERIFY(dialog.isVisible());
        QCOMPARE(fixture.dialogs.boxes.size(), 1);
        QCOMPARE(fixture.dialogs.boxes[0].title, QStringLiteral("Missing Data"));
        QCOMPARE(fixture.dialogs.boxes[0].text,
                 QStringLiteral("You need to specify if the Game of the Week Tiebreaker\nuses Total Points or "
                                "Winning Margin. "));
        // In the platform test's table, code 48 gives a single OK button with a warning icon.
        QCOMPARE(fixture.dialogs.boxes[0].code, 48);
        QVERIFY(!std::filesystem::exists(fixture.folder.settingsFile()));
    }

    // An unrecognised PoolSort value selects OpSort2 as soon as the dialog is built, before it is
    // shown.
    void unknownSortOpensOnConfidencePoints()
    {
        WindowFixture fixture;
        fixture.season.Options.PoolSort = "Streaks";
        OptionsWindow dialog(fixture.context);
        QVERIFY(test::Find<QRadioButton>(dialog, "OpSort2")->isChecked());
    }

    // Two answers are queued. Cancel to the first question keeps the dialog open after cmdCancel,
    // and No to the second, asked by the close box, discards the change. PointSpreads therefore
    // stays "No" and no file is written.
    void closingAsksAboutChanges()
    {
        WindowFixture fixture;
        fixture.dialogs.answer({Answer::Cancel, Answer::No});
        OptionsWindow dialog(fixture.context);
        dialog.show();
        click(dialog, "ckPS");

        click(dialog, "cmdCancel");
        QVERIFY(dialog.isVisible());
        QCOMPARE(fixture.dialogs.boxes.size(), 1);
        QCOMPARE(fixture.dialogs.boxes.last().title, QStringLiteral("Pool Options"));
        QCOMPARE(fixture.dialogs.boxes.last().text,
                 QStringLiteral("The Pool Options has been changed.\nWould you like to save these changes?"));
        // In the platform test's table, code 35 gives Yes, No and Cancel with a question icon and
        // Yes as the default.
        QCOMPARE(fixture.dialogs.boxes.last().code, 35);

        dialog.close();  // the close box asks too
        QVERIFY(!dialog.isVisible());
        QCOMPARE(dialog.result(), int(QDialog::Rejected));
        QCOMPARE(fixture.dialogs.boxes.size(), 2);
        QVERIFY(!std::filesystem::exists(fixture.folder.settingsFile()));
        QCOMPARE(fixture.season.Options.PointSpreads, std::string("No"));
    }

    // Escape after a change raises the same save question. Answering Yes saves, accepts the dialog
    // and stores "Favorite" in PSEntrys.
    void yesToTheCloseQuestionSaves()
    {
        WindowFixture fixture;
        fixture.dialogs.answer({Answer::Yes});
        OptionsWindow dialog(fixture.context);
        dialog.show();
        click(dialog, "OpFav");
        QTest::keyClick(&dialog, Qt::Key_Escape);
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QCOMPARE(fixture.season.Options.PSEntrys, std::string("Favorite"));
    }

    // The help button must log exactly one topic, 5, with the fixture's help viewer.
    void helpOpensItsTopic()
    {
        WindowFixture fixture;
        OptionsWindow dialog(fixture.context);
        dialog.show();
        click(dialog, "cmdHelp");
        QCOMPARE(fixture.help.topics, QList<int>({5}));
    }
};

}  // namespace tailgate

QTEST_MAIN(tailgate::TestOptionsWindow)
#include "test_options_window.moc"
