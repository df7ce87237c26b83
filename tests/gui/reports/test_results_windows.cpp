/*
 * Exercises the report and scoring windows against a WindowFixture, usually loaded with the sample
 * season written into its pool folder. Many tests compare the desktop's text output byte for byte
 * with what the command-line companion's export prints for the same folder, which CliExport runs.
 * The anonymous-namespace helpers build a picksheet or output window by short name (OutputWindow),
 * act on it as a person would (Act), and sum up which copies controls are visible (ShownCopies). A
 * data-driven test combines all three. Output is steered with test::ChooseOutput, whose result is
 * held in a local across the print click. Message boxes are recorded in fixture.dialogs.boxes,
 * with their answers queued beforehand.
 */
#include "gui/entry/PicksEditor.h"
#include "gui/platform/LedSign.h"
#include "gui/platform/OutputChooser.h"
#include "gui/platform/ReportView.h"
#include "gui/platform/SpinButton.h"
#include "gui/reports/AllPicksWindow.h"
#include "gui/reports/GameResultsWindow.h"
#include "gui/reports/PickMatrixWindow.h"
#include "gui/reports/PicksheetWindow.h"
#include "gui/scoring/MarqueeWindow.h"
#include "gui/scoring/PoolRoomWindow.h"
#include "gui/scoring/PoolStatisticsWindow.h"
#include "gui/scoring/StandingsWindow.h"
#include "model/files/data_files.h"
#include "model/files/season_load.h"
#include "model/reports/results_by_team.h"
#include "model/season/settings_keys.h"
#include "support/CliRun.h"
#include "support/SampleSeason.h"
#include "support/WindowActions.h"
#include "support/WindowFixture.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QGuiApplication>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPrinterInfo>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QTextCursor>

#include <memory>
#include <string_view>

namespace tailgate {

using test::ChooseOutput;
using test::Click;
using test::Find;
using test::OnNextModal;
using test::WindowFixture;
using ui::Answer;

namespace {

// A report window that chooses its own channel and copies, by a short name.
std::unique_ptr<QDialog> OutputWindow(const QString& kind, PoolContext& context)
{
    // Short names map to window classes. Any other kind, including "dialog" as the data rows use
    // it, falls through to a plain OutputChooser.
    if (kind == QLatin1String("standard"))
        return std::make_unique<StandardPicksheet>(context);
    if (kind == QLatin1String("tearoff"))
        return std::make_unique<TearoffPicksheet>(context);
    if (kind == QLatin1String("compact"))
        return std::make_unique<CompactPicksheet>(context);
    if (kind == QLatin1String("allpicks"))
        return std::make_unique<AllPicksWindow>(context);
    return std::make_unique<OutputChooser>(context);
}

// Acts on the window as a person would: "Text", "Printer", "Clipboard"
// (the channel), "Yes", "No" (names on the sheet), "OnePer" (clicks "One
// Per Player"), "Week" (the next week).
void Act(QDialog& window, const QString& action)
{
    // Maps each action name to the object name of the control it uses. The map is built once and
    // shared by every call.
    static const QMap<QString, QString> controls = {{QStringLiteral("Text"), QStringLiteral("OpOutput0")},
                                                    {QStringLiteral("Printer"), QStringLiteral("OpOutput1")},
                                                    {QStringLiteral("Clipboard"), QStringLiteral("OpOutput2")},
                                                    {QStringLiteral("Yes"), QStringLiteral("OpName0")},
                                                    {QStringLiteral("No"), QStringLiteral("OpName1")},
                                                    {QStringLiteral("OnePer"), QStringLiteral("CkNum")},
                                                    {QStringLiteral("Week"), QStringLiteral("spinUp")}};
    // An unknown action aborts the whole run, so a misspelt data row cannot pass silently.
    if (!controls.contains(action))
        qFatal("no action %s", qPrintable(action));
    auto* control = Find<QAbstractButton>(window, controls[action]);
    if (action == QLatin1String("Week"))
        control->click();
    else
        Click(control);
}

// What the copies controls show: "all" four, only "CkNum", or "none".
QString ShownCopies(QDialog& window)
{
    // isVisibleTo asks about each control relative to the window itself, so the answer reflects
    // the window's own show and hide logic.
    const auto shown = [&window](const char* name) { return Find<QWidget>(window, name)->isVisibleTo(&window); };
    const bool number = shown("hsbNumCopies");
    // The copies scroll bar and its two labels must agree. Any disagreement yields "mixed", which
    // no data row expects, so that case fails the comparison.
    if (number != shown("lblNumCopies") || number != shown("lblNum"))
        return QStringLiteral("mixed");
    // The result is "all" when the number controls and CkNum are all shown, and "number only" when
    // CkNum alone is hidden. When the number controls are hidden, it is "CkNum" if that box still
    // shows, otherwise "none".
    if (number)
        return shown("CkNum") ? QStringLiteral("all") : QStringLiteral("number only");
    return shown("CkNum") ? QStringLiteral("CkNum") : QStringLiteral("none");
}

// What the companion's export writes for the fixture's pool folder.
std::string CliExport(const WindowFixture& fixture, std::vector<std::string> args)
{
    // Prepending "export" turns {"results", "--week", "2"} into export results --week 2. A
    // non-zero exit aborts the run with the companion's error text.
    args.insert(args.begin(), "export");
    const test::CliRun run = test::RunOnFolder(fixture.folder.path().string(), std::move(args));
    if (run.status != 0)
        qFatal("export failed: %s", run.err.c_str());
    return run.out;
}

}  // namespace

class TestResultsWindows : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // The season is loaded with point spreads on and a confidence sort. The week view lists 2
    // rows, and season view with every member shown lists 4 with 3 active. Printing to a text file
    // must produce PStnd3.txt matching the companion's season export with --show-all, and must
    // leave the game file's bytes untouched.
    void standingsTextFileIsTheCliExport()
    {
        WindowFixture fixture;
        test::WriteSampleSeason(fixture.folder, "[Options]\r\nPointSpreads=Yes\r\nPoolSort=Confidence\r\n");
        QVERIFY(LoadSeason(fixture.season, fixture.folder).ok());
        const std::string before = test::ReadBytes(fixture.folder.gameFile());
        fixture.dialogs.answer({Answer::OK});
        StandingsWindow standings(fixture.context);
        standings.show();
        QCOMPARE(Find<ui::ReportView>(standings, "lstPlayer")->rowCount(), 2);
        Click(Find<QRadioButton>(standings, "OpSeason"));
        Click(Find<QCheckBox>(standings, "ckShowAll"));
        QCOMPARE(Find<ui::ReportView>(standings, "lstPlayer")->rowCount(), 4);
        QCOMPARE(Find<QLabel>(standings, "lblActiveNum")->text(), QStringLiteral("3"));

        // Channel 0 is the text file, as the resulting "text file" box confirms.
        const auto toFile = ChooseOutput(&standings, 0);
        Click(Find<QPushButton>(standings, "cmdPrint"));

        QCOMPARE(fixture.dialogs.boxes.size(), 1);
        QCOMPARE(fixture.dialogs.boxes[0].text, QStringLiteral("A text file named PStnd3.txt was created."));
        QCOMPARE(fixture.dialogs.boxes[0].title, QStringLiteral("Player Standings Text File"));
        const std::string written = test::ReadBytes(fixture.temp / "PStnd3.txt");
        QCOMPARE(written, CliExport(fixture, {"standings", "--view", "season", "--show-all"}));
        QCOMPARE(test::ReadBytes(fixture.folder.gameFile()), before);
    }

    // Double-clicking a standings row opens the statistics window for that player. While it is
    // open, the Win Pct sort chosen in the combo is in force and the rank caption shows it.
    // Lowering the week inside it and pressing OK must restore the sort, the selected player and
    // the override flag. The standings must also follow the week down to 2.
    void standingsDoubleClickOpensTheRowsStatistics()
    {
        WindowFixture fixture;
        test::WriteSampleSeason(fixture.folder);
        QVERIFY(LoadSeason(fixture.season, fixture.folder).ok());
        StandingsWindow standings(fixture.context);
        standings.show();
        QVERIFY(QTest::qWaitForWindowExposed(&standings));
        Find<QComboBox>(standings, "Combo1")->setCurrentIndex(1);  // "Win Pct"
        auto* list = Find<ui::ReportView>(standings, "lstPlayer");
        // Week 3 lists Ann then Bob; Bob is player 1.
        const QPoint bob = list->visualRect(list->model()->index(1, 3)).center();
        QString shown;
        // The handler is registered before the click because the statistics window runs modally
        // and blocks until closed. Its checks and button presses run while it is open.
        const auto statisticsOpen = OnNextModal(&standings, [&](QDialog& statistics) {
            QCOMPARE(statistics.objectName(), QStringLiteral("frmStats"));
            QCOMPARE(Find<QComboBox>(statistics, "Combo1")->currentText(), QStringLiteral("Bob"));
            QCOMPARE(fixture.season.Options.PoolSort, std::string("WinPct"));
            shown = Find<QLabel>(statistics, "lblRank")->text();
            Click(Find<QWidget>(statistics, "SpinButton1")->findChild<QAbstractButton*>(QStringLiteral("spinDown")));
            Click(Find<QPushButton>(statistics, "cmdOK"));
        });
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, bob);  // a double click starts with a press
        QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, bob);
        QCOMPARE(shown, QStringLiteral(" Win Pct. "));
        // Closing put everything back, and the standings followed the week.
        QCOMPARE(fixture.season.Options.PoolSort, std::string("Wins"));
        QCOMPARE(fixture.handOver.SelPlayer, std::int16_t(0));
        QVERIFY(!fixture.handOver.SortOverrideOn);
        QCOMPARE(fixture.season.CurrentWeek, std::int16_t(2));
        QCOMPARE(Find<QLabel>(standings, "lblEnd")->text(), QStringLiteral("2"));
        QCOMPARE(standings.standings().endWeek(), 2);
    }

    // The end spin button moves both the season's current week and the end label down to 2. The
    // start spin button's down arrow records exactly one beep with the fixture.
    void standingsWeeksFollowTheSpinButtons()
    {
        WindowFixture fixture;
        test::WriteSampleSeason(fixture.folder);
        QVERIFY(LoadSeason(fixture.season, fixture.folder).ok());
        StandingsWindow standings(fixture.context);
        auto* spinEnd = Find<QWidget>(standings, "SpinButton1");
        Click(spinEnd->findChild<QAbstractButton*>(QStringLiteral("spinDown")));
        QCOMPARE(fixture.season.CurrentWeek, std::int16_t(2));
        QCOMPARE(Find<QLabel>(standings, "lblEnd")->text(), QStringLiteral("2"));
        auto* spinStart = Find<QWidget>(standings, "SpinButton2");
        Click(spinStart->findChild<QAbstractButton*>(QStringLiteral("spinDown")));
        QCOMPARE(fixture.dialogs.beeps, 1);
    }

    // The test is skipped when printers exist, since the PDF fallback only runs without one.
    // previousWeek takes the week from 3 to 2 and the list from 3 rows to 2. Printing then saves
    // ZuruRuv.pdf, which must start with the PDF header and exceed 1000 bytes.
    void poolStatsSpinsAndPrintsToPdf()
    {
        if (!QPrinterInfo::availablePrinters().isEmpty())
            QSKIP("a printer is installed; the PDF fallback is not used");
        WindowFixture fixture;
        test::WriteSampleSeason(fixture.folder);
        QVERIFY(LoadSeason(fixture.season, fixture.folder).ok());
        fixture.dialogs.answer({Answer::OK});
        PoolStatisticsWindow stats(fixture.context);
        stats.show();
        QCOMPARE(Find<ui::ReportView>(stats, "lstPlayer")->rowCount(), 3);
        stats.previousWeek();
        QCOMPARE(fixture.season.CurrentWeek, std::int16_t(2));
        QCOMPARE(Find<ui::ReportView>(stats, "lstPlayer")->rowCount(), 2);

        const auto toPrinter = ChooseOutput(&stats, 1, 2);
        Click(Find<QPushButton>(stats, "cmdPrint"));

        QCOMPARE(fixture.dialogs.boxes.size(), 1);
        QCOMPARE(fixture.dialogs.boxes[0].title, QStringLiteral("Printout Saved"));
        QVERIFY(fixture.dialogs.boxes[0].text.contains(QStringLiteral("ZuruRuv.pdf")));
        const std::string pdf = test::ReadBytes(fixture.temp / "ZuruRuv.pdf");
        QVERIFY(pdf.starts_with("%PDF"));
        QVERIFY(pdf.size() > 1000);
    }

    // Week 1 gets 15 games pairing teams 1 to 30, and week 2 copies the first 12. The settings
    // file names team 2 "Akron". Week 1 shows the row at index 14. After spinning up to week 2,
    // rows 12 and 14 are hidden because only indices 0 to 11 hold games, and team 2 appears
    // upper-cased as game 0's loser.
    void resultsByTeamFollowTheWeekAndWriteTheirText()
    {
        WindowFixture fixture;
        for (int game = 0; game < 15; ++game) {
            fixture.season.Games[0][game].AwayTeam = static_cast<std::uint8_t>(2 * game + 1);
            fixture.season.Games[0][game].HomeTeam = static_cast<std::uint8_t>(2 * game + 2);
        }
        for (int game = 0; game < 12; ++game)
            fixture.season.Games[1][game] = fixture.season.Games[0][game];
        test::WriteBytes(fixture.folder.settingsFile(), "[School Name]\r\n2=Akron\r\n");
        QVERIFY(LoadSeasonSettings(fixture.season, fixture.folder).ok());
        GameResultsWindow results(fixture.context);
        results.show();
        QVERIFY(Find<QLabel>(results, "lblWonT14")->isVisible());
        Click(test::Find<QAbstractButton>(results, "spinUp"));
        QCOMPARE(fixture.season.CurrentWeek, std::int16_t(2));
        QVERIFY(!Find<QLabel>(results, "lblWonT12")->isVisible());
        QVERIFY(!Find<QLabel>(results, "lblLostT14")->isVisible());
        QCOMPARE(Find<QLabel>(results, "lblLostT0")->text(), QStringLiteral("AKRON"));

        // The clipboard channel raises no box and must hold BuildResultsText for week 2.
        const auto toClipboard = ChooseOutput(&results, 2);  // the clipboard: no message
        Click(Find<QPushButton>(results, "cmdPrint"));
        QVERIFY(fixture.dialogs.boxes.isEmpty());
        QCOMPARE(QGuiApplication::clipboard()->text(), QString::fromStdString(BuildResultsText(fixture.season, 2)));

        // The text channel must write Week2.txt with ResultsFileText's bytes, show one box and
        // leave the window open.
        fixture.dialogs.answer({Answer::OK});
        const auto toFile = ChooseOutput(&results, 0);
        Click(Find<QPushButton>(results, "cmdPrint"));
        QCOMPARE(fixture.dialogs.boxes.size(), 1);
        QCOMPARE(fixture.dialogs.boxes[0].title, QStringLiteral("Team Results Text File"));
        QCOMPARE(fixture.dialogs.boxes[0].text, QStringLiteral("A text file named Week2.txt was created."));
        const std::string file = test::ReadBytes(fixture.temp / "Week2.txt");
        QCOMPARE(file, ResultsFileText(fixture.season, 2));
        QVERIFY(results.isVisible());
        // The companion writes the same bytes.
        QVERIFY(SaveGames(fixture.season.Games, fixture.folder.gameFile()).ok());
        QCOMPARE(CliExport(fixture, {"results", "--week", "2"}), file);
    }

    // Four members are set up, and Bea has no pick for game 0. With every member shown, the matrix
    // has 8 lines, a name line and a separator for each. Unticking ckShowAll drops Bea, leaving 6
    // lines: Abe at 0, Cal at 2 and Dot at 4.
    void matrixDoubleClickOpensTheListedMember()
    {
        WindowFixture fixture;
        for (const char* name : {"Abe", "Bea", "Cal", "Dot"}) {
            PlayerRec player;
            player.Name = name;
            fixture.season.Players.push_back(player);
        }
        fixture.season.Games[0][0].AwayTeam = 1;
        fixture.season.Games[0][0].HomeTeam = 2;
        for (const int member : {0, 2, 3})  // Bea made no pick
            fixture.season.Players[static_cast<std::size_t>(member)].Picks[0][0] = 2;
        PickMatrixWindow matrix(fixture.context);
        matrix.show();
        auto* showAll = Find<QCheckBox>(matrix, "ckShowAll");
        QVERIFY(showAll->isChecked());
        QCOMPARE(Find<QLabel>(matrix, "lblActiveNum")->text(), QStringLiteral("3"));
        // The counts stand apart from their captions.
        for (const QString& caption : {QStringLiteral("lblPool"), QStringLiteral("lblActive")}) {
            const QLabel* label = Find<QLabel>(matrix, caption);
            const QLabel* count = Find<QLabel>(matrix, caption + QStringLiteral("Num"));
            // The count label must start at least 6 pixels beyond the caption's preferred right
            // edge.
            QVERIFY2(count->x() - (label->x() + label->sizeHint().width()) >= 6, qPrintable(caption));
        }
        QCOMPARE(int(matrix.matrix().lines().size()), 8);  // a name line and a separator each
        Click(showAll);
        QCOMPARE(int(matrix.matrix().lines().size()), 6);

        // The third listed member's name line is row 4: Dot, the roster's fourth.
        int opened = -1;
        const auto rowOpens = OnNextModal(&matrix, [&opened](QDialog& picks) {
            if (auto* editor = qobject_cast<PicksEditor*>(&picks))
                opened = editor->shownPlayer();
            picks.reject();
        });
        // Row 4 is Dot's name line, so the editor must open roster index 3. Closing the editor
        // resets SelPlayer to 0.
        matrix.openRow(4);
        QCOMPARE(opened, 3);
        QCOMPARE(fixture.handOver.SelPlayer, std::int16_t(0));  // reset when the editor closed
        fixture.handOver.SelPlayer = 9;
        // Opening a separator line must leave SelPlayer as it was, so it is preset to 9 to make
        // any change visible.
        matrix.openRow(5);  // a separator: nothing
        QCOMPARE(fixture.handOver.SelPlayer, std::int16_t(9));

        fixture.dialogs.answer({Answer::OK});
        Click(Find<QPushButton>(matrix, "cmdHint"));
        QCOMPARE(fixture.dialogs.boxes.size(), 1);
        QCOMPARE(fixture.dialogs.boxes.last().title, QStringLiteral("Some Helpful Hints"));
    }

    // OK with no channel raises the first box, and the printer channel with no copies raises the
    // second. The window stays open and no AllPicks section is saved yet. Choosing the text file,
    // Entire and sort 0 then passes the checks.
    void allPicksChecksItsChoicesAndKeepsThem()
    {
        WindowFixture fixture;
        test::WriteSampleSeason(fixture.folder);
        QVERIFY(LoadSeason(fixture.season, fixture.folder).ok());
        fixture.dialogs.answer({Answer::OK, Answer::OK, Answer::OK});
        AllPicksWindow report(fixture.context);
        report.show();
        Click(Find<QPushButton>(report, "cmdOK"));
        QCOMPARE(fixture.dialogs.boxes.size(), 1);
        QCOMPARE(fixture.dialogs.boxes.last().text,
                 QStringLiteral("You need to specify where you want the output to go."));
        Click(Find<QRadioButton>(report, "OpOutput1"));
        Click(Find<QPushButton>(report, "cmdOK"));
        QCOMPARE(fixture.dialogs.boxes.size(), 2);
        QCOMPARE(fixture.dialogs.boxes.last().text,
                 QStringLiteral("You need to specify the number\nof copies to print"));
        QVERIFY(report.isVisible());
        QVERIFY(!std::filesystem::exists(fixture.folder.settingsFile())
                || test::ReadBytes(fixture.folder.settingsFile()).find("AllPicks") == std::string::npos);

        Click(Find<QRadioButton>(report, "OpOutput0"));
        Click(Find<QRadioButton>(report, "OpEntire"));
        Click(Find<QRadioButton>(report, "OpSort0"));
        const int week = fixture.season.CurrentWeek;
        // A folder in the text file's place: the failure is shown and the
        // window stays to try again.
        const auto fileName = "Pks" + std::to_string(week) + ".txt";
        // A directory with the text file's name makes the write fail, which must raise a critical
        // box naming the file. Removing the directory lets the next OK succeed and accept.
        QVERIFY(std::filesystem::create_directory(fixture.temp / fileName));
        fixture.dialogs.answer({Answer::OK});
        Click(Find<QPushButton>(report, "cmdOK"));
        QCOMPARE(fixture.dialogs.boxes.size(), 3);
        QCOMPARE(fixture.dialogs.boxes.last().code, int(ui::MsgCode::Critical));
        QVERIFY(fixture.dialogs.boxes.last().text.contains(QString::fromStdString(fileName)));
        QVERIFY(report.isVisible());
        std::filesystem::remove(fixture.temp / fileName);
        Click(Find<QPushButton>(report, "cmdOK"));
        QCOMPARE(report.result(), int(QDialog::Accepted));
        QCOMPARE(fixture.dialogs.boxes.size(), 4);
        QCOMPARE(fixture.dialogs.boxes.last().title, QStringLiteral("Selection Sheet Text File"));
        const std::string file = test::ReadBytes(fixture.temp / ("Pks" + std::to_string(week) + ".txt"));
        // The saved choices must appear in this key order under [AllPicks] with CR LF endings,
        // because the companion reads them from that file.
        QVERIFY(
            test::ReadBytes(fixture.folder.settingsFile()).find("[AllPicks]\r\nAPSort=Standings\r\nPrintCopies=Entire")
            != std::string::npos);
        // The companion, with the saved choices, writes the same bytes.
        QCOMPARE(CliExport(fixture, {"allpicks"}), file);
    }

    // Return in the comment box must not add a line break. OK with no channel still saves the
    // comment and the group choice ("HomeAway" for OpGroup1) but keeps the window open. With the
    // text channel, Pksht<week>.txt must equal the companion's picksheet export.
    void picksheetTextFileIsTheCompanionsExport()
    {
        WindowFixture fixture;
        test::WriteSampleSeason(fixture.folder);
        QVERIFY(LoadSeason(fixture.season, fixture.folder).ok());
        fixture.dialogs.answer({Answer::OK, Answer::OK});
        StandardPicksheet sheet(fixture.context);
        sheet.show();
        auto* comment = Find<QPlainTextEdit>(sheet, "txtComment");
        comment->setFocus();
        comment->setPlainText(QStringLiteral("Due Thursday"));
        QTest::keyClick(comment, Qt::Key_Return);  // one paragraph
        QCOMPARE(comment->toPlainText(), QStringLiteral("Due Thursday"));
        Click(Find<QRadioButton>(sheet, "OpGroup1"));

        // No channel: the choices are kept all the same, the window stays.
        Click(Find<QPushButton>(sheet, "cmdOK"));
        QCOMPARE(fixture.dialogs.boxes.size(), 1);
        QCOMPARE(fixture.dialogs.boxes.last().text,
                 QStringLiteral("You need to specify where\nyou want the output to go to."));
        QVERIFY(sheet.isVisible());
        const std::string settings = test::ReadBytes(fixture.folder.settingsFile());
        QVERIFY(settings.find("Comment=Due Thursday") != std::string::npos);
        QVERIFY(settings.find("GroupBy=HomeAway") != std::string::npos);

        Click(Find<QRadioButton>(sheet, "OpOutput0"));
        Click(Find<QPushButton>(sheet, "cmdOK"));
        QCOMPARE(sheet.result(), int(QDialog::Accepted));
        const int week = sheet.shownWeek();
        QCOMPARE(fixture.dialogs.boxes.size(), 2);
        QCOMPARE(fixture.dialogs.boxes.last().title, QStringLiteral("Selection Sheet Text File"));
        const std::string file = test::ReadBytes(fixture.temp / ("Pksht" + std::to_string(week) + ".txt"));
        QCOMPARE(CliExport(fixture, {"picksheet"}), file);
    }

    // The tear-off sheet's comment box must hold a single line that fits the settings file. Tab
    // leaves the box unchanged, Return types a blank, and each pasted break or tab becomes one
    // blank, with a CR LF pair counting as a single break.
    void picksheetCommentIsOneParagraphTheSettingsCanKeep()
    {
        WindowFixture fixture;
        fixture.dialogs.answer({Answer::OK});
        TearoffPicksheet sheet(fixture.context);
        sheet.show();
        QApplication::setActiveWindow(&sheet);
        auto* comment = Find<QPlainTextEdit>(sheet, "txtComment");
        comment->setFocus();
        QApplication::processEvents();  // the whole comment is selected on focus

        // Tab moves on and leaves the comment alone.
        const QString before = comment->toPlainText();
        QTest::keyClick(comment, Qt::Key_Tab);
        QCOMPARE(comment->toPlainText(), before);
        QVERIFY(!comment->hasFocus());

        // Enter types a blank; pasted line breaks become blanks, a CR LF one.
        comment->clear();
        QTest::keyClicks(comment, QStringLiteral("Due"));
        QTest::keyClick(comment, Qt::Key_Return);
        QTest::keyClicks(comment, QStringLiteral("Friday"));
        QGuiApplication::clipboard()->setText(QStringLiteral("\r\nat noon\nin\troom 12"));
        QTest::keyClick(comment, Qt::Key_V, Qt::ControlModifier);
        // "Due", a blank from Return, "Friday", then the pasted text "\r\nat noon\nin\troom 12"
        // with each break turned into one blank.
        QCOMPARE(comment->toPlainText(), QStringLiteral("Due Friday at noon in room 12"));

        // A full box takes no more, typed or pasted; a paste takes what fits.
        const QString full(static_cast<int>(keys::CommentLength) - 2, QLatin1Char('x'));
        comment->setPlainText(full);
        QTextCursor cursor = comment->textCursor();
        cursor.setPosition(10);
        comment->setTextCursor(cursor);
        QGuiApplication::clipboard()->setText(QStringLiteral("abc"));
        QTest::keyClick(comment, Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(comment->toPlainText(), full.left(10) + QStringLiteral("ab") + full.mid(10));
        QTest::keyClicks(comment, QStringLiteral("yz"));
        QCOMPARE(comment->toPlainText().size(), qsizetype(keys::CommentLength));

        // Characters the settings file cannot hold: a warning, nothing kept.
        comment->setPlainText(QStringLiteral("Due Friday \u2603"));
        Click(Find<QRadioButton>(sheet, "OpOutput0"));
        Click(Find<QPushButton>(sheet, "cmdOK"));
        QCOMPARE(fixture.dialogs.boxes.size(), 1);
        QCOMPARE(fixture.dialogs.boxes.last().text,
                 QStringLiteral("The settings file cannot store these characters of the comment: \u2603\n"
                                "Please type the comment without them."));
        QVERIFY(sheet.isVisible());
        QVERIFY(!std::filesystem::exists(fixture.folder.settingsFile()));
    }

    // Checks run before anything is saved. The tear-off sheet first asks for a channel. The
    // compact sheet, which has no channel choice, first asks for a number of sheets.
    void picksheetChecksComeFirstOnTheTearoffAndCompactSheets()
    {
        WindowFixture fixture;
        fixture.dialogs.answer({Answer::OK, Answer::OK});
        {
            TearoffPicksheet sheet(fixture.context);
            sheet.show();
            Click(Find<QPushButton>(sheet, "cmdOK"));
            QCOMPARE(fixture.dialogs.boxes.size(), 1);
            QCOMPARE(fixture.dialogs.boxes.last().text,
                     QStringLiteral("You need to specify where you want the output to go."));
        }
        {
            CompactPicksheet sheet(fixture.context);
            sheet.show();
            Click(Find<QPushButton>(sheet, "cmdOK"));
            QCOMPARE(fixture.dialogs.boxes.size(), 2);
            QCOMPARE(fixture.dialogs.boxes.last().text,
                     QStringLiteral("You need to specify the number\nof Picksheets to print"));
            // Names on the sheets means one per member; a new week unticks it.
            Click(Find<QRadioButton>(sheet, "OpName0"));
            QVERIFY(Find<QCheckBox>(sheet, "CkNum")->isChecked());
            Find<QAbstractButton>(sheet, "spinUp")->click();
            QVERIFY(!Find<QCheckBox>(sheet, "CkNum")->isChecked());
        }
        QVERIFY(!std::filesystem::exists(fixture.folder.settingsFile()));  // checks come before the save
    }

    // A 256-colour marquee starts with its grid hidden. Each of five runs steps the sign until
    // finished fires and records the effect and the rank label. The effects must alternate 3 and
    // 0, and the ranks must read 1, 1, 2, 2, 1, returning to the first member after both have been
    // shown. Accepting the window must stop the sign.
    void marqueeRunsEachMemberThenAPause()
    {
        WindowFixture fixture;
        for (const char* name : {"Moe", "Larry"}) {
            PlayerRec player;
            player.Name = name;
            fixture.season.Players.push_back(player);
        }
        MarqueeWindow marquee(fixture.context, 256);
        marquee.show();
        ui::LedSign& sign = marquee.sign();
        QVERIFY(!sign.isGridVisible());  // 256 colours: no grid
        QCOMPARE(Find<QPushButton>(marquee, "cmdGrid")->text(), QStringLiteral("Show &Grid"));
        auto* rank = Find<QLabel>(marquee, "lblRank");
        QStringList ranks;
        QList<int> effects;
        QSignalSpy finished(&sign, &ui::LedSign::finished);
        for (int i = 0; i < 5; ++i) {
            // Run what the sign shows to its end without waiting: the opening
            // blank, then each message or pause.
            const auto before = finished.count();
            // step() advances the sign by hand instead of waiting on its timer. The 100000-tick
            // cap ends the loop if finished never fires.
            for (int tick = 0; tick < 100000 && finished.count() == before; ++tick)
                sign.step();
            effects.append(sign.effect());
            ranks.append(rank->text());
        }
        QCOMPARE(effects, (QList<int>{3, 0, 3, 0, 3}));
        QCOMPARE(ranks, (QStringList{"1", "1", "2", "2", "1"}));
        Click(Find<QPushButton>(marquee, "cmdGrid"));
        QVERIFY(sign.isGridVisible());
        marquee.accept();
        QVERIFY(!sign.isRunning());
    }

    // The first down arrow lowers the week from 3 to 2, and SpinButton2 lowers the hottest range's
    // start. Each list is then filled, and the text file must match the companion's export. At
    // week 2 that export is called with --week 2, --hot-start 2 and --hot-end 3.
    void poolRoomTextFileIsTheCompanionsExport()
    {
        WindowFixture fixture;
        test::WriteSampleSeason(fixture.folder);
        QVERIFY(LoadSeason(fixture.season, fixture.folder).ok());
        fixture.dialogs.answer({Answer::OK});
        PoolRoomWindow room(fixture.context);
        room.show();
        Find<QAbstractButton>(room, "spinDown")->click();       // SpinButton1 comes first: a week earlier
        Find<ui::SpinButton>(room, "SpinButton2")->spinDown();  // the hottest range starts a week earlier too
        for (const char* list : {"cmdHottest", "cmdBestMN", "cmdBestTB", "cmdFirstLast"})
            Click(Find<QPushButton>(room, list));
        QVERIFY(Find<QListWidget>(room, "lstFirstLast")->count() > 0);
        const auto toFile = ChooseOutput(&room, 0);
        Click(Find<QPushButton>(room, "cmdPrint"));
        QCOMPARE(fixture.dialogs.boxes.size(), 1);
        QCOMPARE(fixture.dialogs.boxes.last().title, QStringLiteral("The PoolRoom"));
        QCOMPARE(fixture.dialogs.boxes.last().text, QStringLiteral("A text file named PoolRoom.txt has been created."));
        const std::string file = test::ReadBytes(fixture.temp / "PoolRoom.txt");
        const int week = fixture.season.CurrentWeek;
        // Opened at week 3: the range 3..3 stayed when the week went to 2,
        // then its start went to 2.
        QCOMPARE(CliExport(fixture,
                           {"poolroom", "--week", std::to_string(week), "--hot-start", std::to_string(week),
                            "--hot-end", std::to_string(week + 1)}),
                 file);
    }

    // Each row names a window kind, the actions applied in order, the expected ShownCopies
    // summary, and the expected states of CkNum and OpName0. For example, "names, then printer"
    // ends with only CkNum visible and names on.
    void copiesFollowTheChannelAndTheNames_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QStringList>("actions");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<bool>("onePerPlayer");
        QTest::addColumn<bool>("names");
        const auto row = [](const char* name, const char* window, const QStringList& actions, const char* shown,
                            bool onePerPlayer = false, bool names = false) {
            QTest::newRow(name) << QString::fromLatin1(window) << actions << QString::fromLatin1(shown) << onePerPlayer
                                << names;
        };
        row("no channel yet", "standard", {}, "none");
        row("printer", "standard", {"Printer"}, "all");
        row("names, then printer", "standard", {"Yes", "Printer"}, "CkNum", false, true);
        row("printer, then names", "tearoff", {"Printer", "Yes"}, "all", false, true);
        row("names, printer, one per player on and off", "standard", {"Yes", "Printer", "OnePer", "OnePer"}, "all",
            false, true);
        row("one per player", "standard", {"Printer", "OnePer"}, "CkNum", true);
        row("a new week under the printer", "standard", {"Printer", "OnePer", "Week"}, "all");
        row("a new week under text file", "standard", {"Printer", "OnePer", "Text", "Week"}, "none");
        row("a new week under clipboard", "tearoff", {"Printer", "OnePer", "Clipboard", "Week"}, "none");
        row("text file switches names off", "standard", {"Yes", "Printer", "Text"}, "none");
        row("compact always prints", "compact", {}, "all");
        row("compact with names", "compact", {"Yes"}, "CkNum", true, true);
        row("compact names off again", "compact", {"Yes", "No"}, "all");
        row("compact, a new week", "compact", {"Yes", "Week"}, "all", false, true);
        row("all-picks, no channel yet", "allpicks", {}, "none");
        row("all-picks printer", "allpicks", {"Printer"}, "all");
        row("all-picks printer, then text file", "allpicks", {"Printer", "OnePer", "Text"}, "none", true);
        row("output dialog, text file", "dialog", {"Printer", "Text"}, "none");
        row("output dialog, one per player", "dialog", {"Printer", "OnePer"}, "CkNum", true);
    }

    // The OpName0 column is checked only on windows that have that radio button. When CkNum sits
    // inside its own frame, that frame must be visible exactly when ShownCopies is not "none".
    void copiesFollowTheChannelAndTheNames()
    {
        QFETCH(QString, window);
        QFETCH(QStringList, actions);
        WindowFixture fixture;
        const std::unique_ptr<QDialog> report = OutputWindow(window, fixture.context);
        report->show();
        for (const QString& action : actions)
            Act(*report, action);
        QTEST(ShownCopies(*report), "shown");
        QTEST(Find<QCheckBox>(*report, "CkNum")->isChecked(), "onePerPlayer");
        if (auto* names = report->findChild<QRadioButton*>(QStringLiteral("OpName0")))
            QTEST(names->isChecked(), "names");
        // A frame around the copies is never shown empty.
        QWidget* frame = Find<QCheckBox>(*report, "CkNum")->parentWidget();
        if (frame != report.get())
            QCOMPARE(frame->isVisibleTo(report.get()), ShownCopies(*report) != QLatin1String("none"));
    }

    // Each kind's copies prompt is read from a window built just for the comparison. Then, in a
    // pool with no members, asking for one sheet per player must raise "Incomplete Data" and keep
    // the window open. This is done with names on the compact sheet, and with the printer plus one
    // per player on the standard sheet.
    void copiesPromptsAndOnePerPlayerOfAnEmptyPool()
    {
        WindowFixture fixture;
        const struct {
            const char* window;
            const char* prompt;
        } prompts[] = {{"standard", "Select # of Copies If Printing"},
                       {"compact", "Select # of Picksheets to print"},
                       {"allpicks", "Select # of Copies to Print"},
                       {"dialog", "Select # of Copies If Printing"}};
        for (const auto& p : prompts)
            QCOMPARE(Find<QLabel>(*OutputWindow(QString::fromLatin1(p.window), fixture.context), "lblNum")->text(),
                     QString::fromLatin1(p.prompt));

        // Names on the compact sheet of a pool without members: nothing to
        // print, and the window says so and stays.
        fixture.dialogs.answer({Answer::OK, Answer::OK});
        auto boxesShown = fixture.dialogs.boxes.size();
        for (const char* kind : {"compact", "standard"}) {
            const std::unique_ptr<QDialog> sheet = OutputWindow(QString::fromLatin1(kind), fixture.context);
            sheet->show();
            if (std::string_view(kind) == "compact") {
                Act(*sheet, QStringLiteral("Yes"));
            } else {
                Act(*sheet, QStringLiteral("Printer"));
                Act(*sheet, QStringLiteral("OnePer"));
            }
            Click(Find<QPushButton>(*sheet, "cmdOK"));
            QCOMPARE(fixture.dialogs.boxes.size(), ++boxesShown);
            QCOMPARE(fixture.dialogs.boxes.last().title, QStringLiteral("Incomplete Data"));
            QCOMPARE(fixture.dialogs.boxes.last().text,
                     QStringLiteral("The pool has no players yet,\nso there are no sheets to print One Per Player."));
            QVERIFY(sheet->isVisible());
        }
        // No box may appear beyond those with queued answers.
        QVERIFY(fixture.dialogs.unexpected.isEmpty());
    }

    // The test is skipped when printers exist, because only then are printouts saved as PDF. It
    // makes four picksheet kinds, including TopTen, which OutputWindow cannot build. The compact
    // sheet needs no channel. With one copy each, every sheet must accept and leave
    // Pksht<week>-<Kind>.pdf in the temp folder, and the fourth box names the compact file.
    void eachPicksheetKindPrintsToItsOwnFile()
    {
        if (!QPrinterInfo::availablePrinters().isEmpty())
            QSKIP("a printer is installed: nothing is saved as PDF");
        WindowFixture fixture;
        test::WriteSampleSeason(fixture.folder);
        QVERIFY(LoadSeason(fixture.season, fixture.folder).ok());
        fixture.dialogs.answer({Answer::OK, Answer::OK, Answer::OK, Answer::OK});
        const int week = fixture.season.CurrentWeek;
        for (const char* kind : {"standard", "topten", "tearoff", "compact"}) {
            std::unique_ptr<QDialog> sheet;
            if (std::string_view(kind) == "topten")
                sheet = std::make_unique<TopTenPicksheet>(fixture.context);
            else
                sheet = OutputWindow(QString::fromLatin1(kind), fixture.context);
            sheet->show();
            if (std::string_view(kind) != "compact")
                Act(*sheet, QStringLiteral("Printer"));
            Find<QScrollBar>(*sheet, "hsbNumCopies")->setValue(1);
            Click(Find<QPushButton>(*sheet, "cmdOK"));
            QCOMPARE(sheet->result(), int(QDialog::Accepted));
        }
        const QString stem = QStringLiteral("Pksht%1-").arg(week);
        for (const char* name : {"Standard", "TopTen", "TearOff", "Compact"}) {
            const QString file = stem + QString::fromLatin1(name) + QStringLiteral(".pdf");
            QVERIFY2(std::filesystem::exists(fixture.temp / file.toStdString()), qPrintable(file));
        }
        QCOMPARE(fixture.dialogs.boxes.size(), 4);
        QCOMPARE(fixture.dialogs.boxes.last().text,
                 QStringLiteral("No printer is installed, so the printout was saved as %1Compact.pdf in the pool "
                                "folder.")
                     .arg(stem));
    }

    // OK with nothing chosen does nothing at all. The printer without copies raises "Incomplete
    // Data". Ticking CkNum hides the scroll bar, and OK then accepts with both the printer and
    // one-per-player flags set in handOver.
    void outputDialogNeedsAChannelAndCopies()
    {
        WindowFixture fixture;
        fixture.dialogs.answer({Answer::OK});
        OutputChooser dialog(fixture.context);
        dialog.show();
        Click(Find<QPushButton>(dialog, "cmdOK"));  // nothing chosen: nothing happens
        QVERIFY(dialog.isVisible());
        QVERIFY(fixture.dialogs.boxes.isEmpty());

        Click(Find<QRadioButton>(dialog, "OpOutput1"));
        Click(Find<QPushButton>(dialog, "cmdOK"));
        QCOMPARE(fixture.dialogs.boxes.size(), 1);
        QCOMPARE(fixture.dialogs.boxes[0].title, QStringLiteral("Incomplete Data"));
        QCOMPARE(fixture.dialogs.boxes[0].text, QStringLiteral("You need to specify the number\nof copies to print"));

        Click(Find<QCheckBox>(dialog, "CkNum"));
        QVERIFY(Find<QScrollBar>(dialog, "hsbNumCopies")->isHidden());
        Click(Find<QPushButton>(dialog, "cmdOK"));
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QVERIFY(fixture.handOver.OutputToPrinter);
        QVERIFY(fixture.handOver.OnePerPlayer);
    }

    // Switching from the printer to the text file hides both the copies scroll bar and CkNum.
    void textFileChoiceHidesTheCopies()
    {
        WindowFixture fixture;
        OutputChooser dialog(fixture.context);
        dialog.show();
        Click(Find<QRadioButton>(dialog, "OpOutput1"));
        QVERIFY(!Find<QScrollBar>(dialog, "hsbNumCopies")->isHidden());
        Click(Find<QRadioButton>(dialog, "OpOutput0"));
        QVERIFY(Find<QScrollBar>(dialog, "hsbNumCopies")->isHidden());
        QVERIFY(Find<QCheckBox>(dialog, "CkNum")->isHidden());
    }

    // Every output flag and OnePerPlayer are preset true, so cancelling is seen to clear them even
    // after a channel was clicked.
    void cancelClearsEveryChoice()
    {
        WindowFixture fixture;
        HandOver& handOver = fixture.handOver;
        handOver.OutputToFile = handOver.OutputToPrinter = handOver.OutputToClipboard = true;
        handOver.OnePerPlayer = true;
        OutputChooser dialog(fixture.context);
        dialog.show();
        Click(Find<QRadioButton>(dialog, "OpOutput0"));
        Click(Find<QPushButton>(dialog, "cmdCancel"));
        QCOMPARE(dialog.result(), int(QDialog::Rejected));
        QVERIFY(!handOver.OutputToFile && !handOver.OutputToPrinter && !handOver.OutputToClipboard);
        QVERIFY(!handOver.OnePerPlayer);
    }

    // With 7 players, OK and no number raises a box and leaves goToPrinter false. A value of 3
    // hands over 3 copies. Ticking CkNum hands over 7, one per player. Closing resets the choice
    // to 0 copies and no printer, even after the scroll bar was moved.
    void copiesDialogAsksForANumberAndHandsItOver()
    {
        WindowFixture fixture;
        fixture.season.Players.resize(7);
        fixture.dialogs.answer({Answer::OK});
        CopiesChoice choice;
        CopiesDialog dialog(fixture.context, choice);
        dialog.show();
        Click(Find<QPushButton>(dialog, "cmdOK"));
        QCOMPARE(fixture.dialogs.boxes.size(), 1);
        QCOMPARE(fixture.dialogs.boxes[0].text,
                 QStringLiteral("You need to specify the number\nof Picksheets to print"));
        QCOMPARE(fixture.dialogs.boxes[0].title, QStringLiteral("Incomplete Data"));
        QVERIFY(dialog.isVisible() && !choice.goToPrinter);

        Find<QScrollBar>(dialog, "hsbNumCopies")->setValue(3);
        Click(Find<QPushButton>(dialog, "cmdOK"));
        QCOMPARE(choice.copies, 3);
        QVERIFY(choice.goToPrinter);

        CopiesChoice perMember;
        CopiesDialog onePer(fixture.context, perMember);
        onePer.show();
        Click(Find<QCheckBox>(onePer, "CkNum"));
        Click(Find<QPushButton>(onePer, "cmdOK"));
        QCOMPARE(perMember.copies, 7);
        QVERIFY(perMember.goToPrinter);

        // The choice starts at 4 copies with the printer on, so the reset on closing is visible.
        CopiesChoice cancelled{4, true};
        CopiesDialog closed(fixture.context, cancelled);
        closed.show();
        Find<QScrollBar>(closed, "hsbNumCopies")->setValue(2);
        closed.close();
        QCOMPARE(cancelled.copies, 0);
        QVERIFY(!cancelled.goToPrinter);
    }
};

}  // namespace tailgate

QTEST_MAIN(tailgate::TestResultsWindows)
#include "test_results_windows.moc"
