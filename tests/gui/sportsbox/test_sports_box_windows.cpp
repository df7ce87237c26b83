/*
 * Tests drive the sports box window and its print sheet through a WindowFixture that holds a
 * season, a folder and scripted dialogs. Each test sets season fields, writes a player file and
 * queues dialog answers or typed texts before it builds the window, because the window can ask a
 * question while it is being built. Widgets are found by object name. The checks read labels, the
 * window's shown state, recorded dialogs and files read back from the folder. Every random draw
 * comes from Zero, so each shuffle gives the same result on every run.
 */
#include "gui/sportsbox/SportsBoxPrintWindow.h"
#include "gui/sportsbox/SportsBoxWindow.h"
#include "model/files/data_files.h"
#include "model/files/profile_file.h"
#include "model/sportsbox/sports_box_files.h"
#include "support/WindowActions.h"
#include "support/WindowFixture.h"

#include <QApplication>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QToolButton>

#include <sys/stat.h>

namespace tailgate {

using test::Click;
using test::Find;
using test::WindowFixture;
using ui::Answer;

namespace {

// The pairs are written to SBPlayer.dat in the fixture folder, encoded by EncodeBoxRecords, so
// that a window built afterwards lists them.
void WritePlayers(const WindowFixture& fixture, std::initializer_list<std::pair<const char*, std::int16_t>> players)
{
    std::vector<BoxOwner> records;
    for (const auto& [name, id] : players)
        records.push_back({name, id});
    test::WriteBytes(fixture.folder.path() / "SBPlayer.dat", EncodeBoxRecords(records));
}

// Every draw returns 0.0, so the shuffles that the window makes are the same on every run.
RandomSource Zero()
{
    return [] { return 0.0; };
}

}  // namespace

// Each slot builds its own WindowFixture, so no season, file or dialog queue is carried from one
// test to the next.
class TestSportsBoxWindows : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void dropsFillBoxesAndTheCloseQuestionSaves()
    {
        WindowFixture fixture;
        // Week 3 is shown and reads Games[2], because the season's week arrays start at 0.
        fixture.season.CurrentWeek = 3;
        // This game's scores are what make box 74 the winning box, as the lblWinner check below
        // confirms.
        GameRec& game = fixture.season.Games[2][14];
        game.AwayScore = 17;
        game.HomeScore = 24;
        // With the "** Clear Box **" line these give three rows, and the list puts Larry before
        // Moe even though Moe is written first.
        WritePlayers(fixture, {{"Moe", 4}, {"Larry", 9}});
        SportsBoxWindow box(fixture.context, Zero());
        box.show();
        QCOMPARE(box.shownWeek(), 3);
        auto* list = Find<QListWidget>(box, "lstPlayer");
        QCOMPARE(list->count(), 3);
        QCOMPARE(list->item(0)->text(), QStringLiteral("** Clear Box **     0"));

        list->setCurrentRow(0);  // "** Clear Box **" on an empty box is still a change
        box.dropOnBox(10);
        QVERIFY(box.isChanged());

        list->setCurrentRow(2);  // Moe, on the winning box 74
        box.dropOnBox(74);
        QCOMPARE(Find<QLabel>(box, "lblBox74")->text(), QStringLiteral("4"));
        QCOMPARE(Find<QLabel>(box, "lblWinner")->text(), QStringLiteral("Moe"));

        list->setCurrentRow(1);  // Larry into the waste bin: the list only
        box.dropOnBin();
        QCOMPARE(list->count(), 2);

        // The Yes answer must be queued before close(), because closing a changed window asks
        // whether to save it.
        fixture.dialogs.answer({Answer::Yes});
        box.close();
        QCOMPARE(fixture.dialogs.boxes.size(), 1);
        QCOMPARE(fixture.dialogs.boxes[0].title, QStringLiteral("Cancel SportsBox Entries"));
        QCOMPARE(fixture.dialogs.boxes[0].text,
                 QStringLiteral("The Sports Boxes have been changed.\nWould you like to save these changes?"));
        // The grid file is read back from disk: week index 2, box 74 holds Moe's id 4.
        BoxGrid grid{};
        QVERIFY(LoadBoxGrid(grid, fixture.folder).ok());
        QCOMPARE(grid[2].boxes[74].Id, std::int16_t(4));
        BoxPlayerList players;
        QVERIFY(LoadBoxPlayers(players, fixture.folder).ok());
        QCOMPARE(players.playerCount(), 2);  // the player list is saved only by its own button
    }

    // The arrows move over the grid and stop at its edges; Enter gives the
    // marked box the selected line, Delete empties it; Delete in the list
    // takes a player off it, never "** Clear Box **".
    void boxesAreGivenOutByKeyboard()
    {
        WindowFixture fixture;
        WritePlayers(fixture, {{"Moe", 4}, {"Larry", 9}});
        SportsBoxWindow box(fixture.context, Zero());
        box.show();
        QApplication::setActiveWindow(&box);
        QVERIFY(QTest::qWaitForWindowActive(&box));
        auto* list = Find<QListWidget>(box, "lstPlayer");
        list->setCurrentRow(2);  // Moe
        auto* grid = Find<QWidget>(box, "gridArea");
        grid->setFocus();
        // Up and Left press against the edges first; three Rights and two Downs then end on box
        // 23, whose tens digit is the row and units digit the column.
        for (const Qt::Key key :
             {Qt::Key_Up, Qt::Key_Left, Qt::Key_Right, Qt::Key_Right, Qt::Key_Right, Qt::Key_Down, Qt::Key_Down})
            QTest::keyClick(grid, key);
        QTest::keyClick(grid, Qt::Key_Return);
        QCOMPARE(Find<QLabel>(box, "lblBox23")->text(), QStringLiteral("4"));
        QCOMPARE(box.shownBoxes().boxes[23].Id, std::int16_t(4));
        QVERIFY(box.isChanged());
        QVERIFY(box.isVisible());  // Enter pressed no button

        // Twelve Downs are more than the grid has rows, so the mark stops on the bottom row and
        // box 23 becomes box 93.
        for (int step = 0; step < 12; ++step)
            QTest::keyClick(grid, Qt::Key_Down);  // stops on the bottom row
        // Key_Enter, from the keypad, gives out a box just as Key_Return does.
        QTest::keyClick(grid, Qt::Key_Enter);
        QCOMPARE(box.shownBoxes().boxes[93].Id, std::int16_t(4));
        QTest::keyClick(grid, Qt::Key_Delete);
        QVERIFY(box.shownBoxes().boxes[93].empty());
        QCOMPARE(Find<QLabel>(box, "lblBox93")->text(), QString());

        list->setFocus();
        list->setCurrentRow(0);
        // Row 0 is the "** Clear Box **" line, so this Delete leaves all three rows in place.
        QTest::keyClick(list, Qt::Key_Delete);
        QCOMPARE(list->count(), 3);
        list->setCurrentRow(1);  // Larry
        QTest::keyClick(list, Qt::Key_Delete);
        QCOMPARE(list->count(), 2);
        QCOMPARE(box.shownBoxes().boxes[23].Id, std::int16_t(4));  // boxes keep their owners
    }

    void fillModesNeedAPlayerAndWeeksKeepTheirDigits()
    {
        WindowFixture fixture;
        // The single OK answers the "Insufficient # of Players" message; no player file is
        // written, so the pool is empty.
        fixture.dialogs.answer({Answer::OK});
        SportsBoxWindow box(fixture.context, Zero());
        box.show();
        auto* equal = Find<QRadioButton>(box, "OpEqual");
        Click(equal);
        QVERIFY(!equal->isChecked());
        QCOMPARE(fixture.dialogs.boxes.size(), 1);
        QCOMPARE(fixture.dialogs.boxes[0].title, QStringLiteral("Insufficient # of Players"));
        QCOMPARE(fixture.dialogs.boxes[0].text,
                 QStringLiteral("You need to have at least one player in pool\nto use the randomize button. "));
        // Choosing the fill mode was refused, so nothing counts as changed.
        QVERIFY(!box.isChanged());

        Click(Find<QRadioButton>(box, "opDigits"));
        QVERIFY(box.isChanged());
        // Week 1's shuffled top digits are kept here so the test can check that they come back
        // after a week change.
        const std::string digits = box.shownBoxes().top;
        QVERIFY(digits != "0123456789");
        Click(Find<QToolButton>(box, "spinUp"));  // SpinButton1's up arrow comes first
        QCOMPARE(box.shownWeek(), 2);
        // Moving the week also writes the new week into the season's CurrentWeek.
        QCOMPARE(fixture.season.CurrentWeek, std::int16_t(2));
        QVERIFY(!Find<QRadioButton>(box, "opDigits")->isChecked());
        // Week 2 was never shuffled, so its first top digit is still 0.
        QCOMPARE(Find<QLabel>(box, "lblTop0")->text(), QStringLiteral("0"));
        const auto weekArrows = box.findChildren<QToolButton*>(QStringLiteral("spinDown"));
        QVERIFY(!weekArrows.isEmpty());
        // Going back to week 1 brings back the digits that were shuffled there.
        weekArrows.first()->click();
        QCOMPARE(box.shownBoxes().top, digits);
    }

    void digitsTypedByHandAreCheckedAndCountAsAChange()
    {
        WindowFixture fixture;
        // The first double-click reads "12", which is refused; the second reads "7". The OK
        // answers the "Wake Up!" message.
        fixture.dialogs.type({QStringLiteral("12"), QStringLiteral("7")});
        fixture.dialogs.answer({Answer::OK});
        SportsBoxWindow box(fixture.context, Zero());
        box.show();
        auto* digit = Find<QLabel>(box, "lblLeft3");
        QTest::mouseDClick(digit, Qt::LeftButton);
        QCOMPARE(fixture.dialogs.boxes.size(), 2);
        QCOMPARE(fixture.dialogs.boxes[0].title, QStringLiteral("Manually Randomize Digits"));
        QCOMPARE(fixture.dialogs.boxes[1].title, QStringLiteral("Wake Up!"));
        QCOMPARE(fixture.dialogs.boxes[1].text, QStringLiteral("You Need to Enter a Digit From 0 to 9."));
        QVERIFY(!box.isChanged());
        QTest::mouseDClick(digit, Qt::LeftButton);
        QCOMPARE(digit->text(), QStringLiteral("7"));
        // Only position 3 of the left digits takes the typed 7; the other positions keep their
        // values.
        QCOMPARE(box.shownBoxes().left, std::string("0127456789"));
        QVERIFY(box.isChanged());
    }

    void playersAreAddedImportedAndSaved()
    {
        WindowFixture fixture;
        // The counter stands at 12, so the next id handed out is 13.
        fixture.season.BoxPlayers = 12;
        PlayerRec member;
        member.Name = "Curly             ";
        member.PlayerId = 3;
        fixture.season.Players.push_back(member);
        fixture.dialogs.type(
            {QStringLiteral("\u0141ukasz \u017b\u00f3\u0142\u0107"), QStringLiteral("  Shemp  "), std::nullopt});
        fixture.dialogs.answer({Answer::OK});
        SportsBoxWindow box(fixture.context, Zero());
        box.show();
        Click(Find<QPushButton>(box, "cmdAdd"));  // refused: the file cannot hold it
        QCOMPARE(fixture.dialogs.boxes.last().text,
                 QStringLiteral("The sports box file cannot store these characters of the name: "
                                "\u0141\u017b\u0142\u0107\nPlease type the name without them."));
        Click(Find<QPushButton>(box, "cmdAdd"));
        Click(Find<QPushButton>(box, "cmdAdd"));  // cancelled: nothing
        Click(Find<QPushButton>(box, "cmdImport"));
        // The second import finds Curly already listed and adds nothing, so the list holds Clear
        // Box, Curly and Shemp.
        Click(Find<QPushButton>(box, "cmdImport"));  // already listed
        auto* list = Find<QListWidget>(box, "lstPlayer");
        QCOMPARE(list->count(), 3);
        QCOMPARE(list->item(1)->text(), QStringLiteral("Curly               3"));
        // Shemp's surrounding spaces are trimmed, and he gets id 13.
        QCOMPARE(list->item(2)->text(), QStringLiteral("Shemp              13"));
        // The counter moves once, because the refused and the cancelled adds take no id.
        QCOMPARE(fixture.season.BoxPlayers, std::int16_t(13));
        // The ID is on disk as soon as it is handed out: the next start
        // cannot give 13 to someone else, whatever is saved or not.
        ProfileDocument settings;
        QVERIFY(SettingsFile(fixture.folder.settingsFile()).load(settings).ok());
        QCOMPARE(settings.read("SportsBox", "BoxPlayers", "", 8), std::string("13"));
        // cmdSave writes the player list and clears the window's changed state.
        Click(Find<QPushButton>(box, "cmdSave"));
        BoxPlayerList saved;
        QVERIFY(LoadBoxPlayers(saved, fixture.folder).ok());
        QCOMPARE(saved.lines().size(), std::size_t(3));
        QVERIFY(!box.isChanged());
    }

    void gameSpinStoresItsNumberAndAsks()
    {
        WindowFixture fixture;
        SportsBoxWindow box(fixture.context, Zero());
        box.show();
        const auto arrows = box.findChildren<QToolButton*>(QStringLiteral("spinDown"));
        // There are two spin buttons, week first and game second, so last() is the game spinner.
        QCOMPARE(arrows.size(), 2);
        arrows.last()->click();  // SpinButton2: game 15 -> 14
        // The game number starts at 15, so one Down shows 14, padded with a leading space.
        QCOMPARE(Find<QLabel>(box, "lblGameNo")->text(), QStringLiteral(" 14"));
        QVERIFY(box.isChanged());
        const auto upArrows = box.findChildren<QToolButton*>(QStringLiteral("spinUp"));
        QCOMPARE(upArrows.size(), 2);
        upArrows.last()->click();
        // The first Up returns to 15; the second is past the top and only beeps.
        upArrows.last()->click();  // at 15: a beep
        QCOMPARE(fixture.dialogs.beeps, 1);
        // cmdOK writes the shown game number into the settings file.
        Click(Find<QPushButton>(box, "cmdOK"));
        ProfileDocument settings;
        QVERIFY(SettingsFile(fixture.folder.settingsFile()).load(settings).ok());
        QCOMPARE(settings.read("GameNumber", "Week1", "", 9), std::string("15"));
    }

    void anUnreadGridIsNotReplaced()
    {
        WindowFixture fixture;
        // A FIFO in place of the grid file: reading it fails at once.
        QVERIFY(::mkfifo((fixture.folder.path() / "SportBox.Dat").c_str(), 0644) == 0);
        // One OK answers the failed read when the window opens; the other answers "Save Failed".
        fixture.dialogs.answer({Answer::OK, Answer::OK});
        SportsBoxWindow box(fixture.context, Zero());
        QCOMPARE(fixture.dialogs.boxes.size(), 1);  // said at opening
        box.show();
        Click(Find<QPushButton>(box, "cmdReset"));
        // The save fails, so the window stays open rather than closing.
        Click(Find<QPushButton>(box, "cmdOK"));
        QVERIFY(box.isVisible());
        QCOMPARE(fixture.dialogs.boxes.size(), 2);
        QCOMPARE(fixture.dialogs.boxes.last().title, QStringLiteral("Save Failed"));
        // The path is still the FIFO, so the failed save did not replace it with a new grid.
        QVERIFY(std::filesystem::is_fifo(fixture.folder.path() / "SportBox.Dat"));
    }

    void selectionSheetWeekMovesTheCurrentWeek()
    {
        WindowFixture fixture;
        fixture.season.CurrentWeek = 24;
        SportsBoxPrintWindow sheet(fixture.context);
        sheet.show();
        // At week 24 the up arrow only beeps, so 24 is the highest week the sheet offers.
        Find<QToolButton>(sheet, "spinUp")->click();
        QCOMPARE(fixture.dialogs.beeps, 1);
        Find<QToolButton>(sheet, "spinDown")->click();
        QCOMPARE(Find<QLabel>(sheet, "lblWeek")->text(), QStringLiteral("23"));
        // The sheet's week change is copied into the season's CurrentWeek.
        QCOMPARE(fixture.season.CurrentWeek, std::int16_t(23));
    }
};

}  // namespace tailgate

// QTEST_MAIN creates the QApplication and runs each private slot as a test; the .moc include
// supplies the Q_OBJECT code for this class, which is declared in a .cpp file.
QTEST_MAIN(tailgate::TestSportsBoxWindows)
#include "test_sports_box_windows.moc"
