/*
 * Drives the member statistics and member graph windows against a sample season loaded into a
 * WindowFixture. Each test slot builds its own fixture, so no state carries from one slot to the
 * next. Slots that expect message boxes first queue answers on the fixture's dialog stub. They
 * then work widgets looked up by object name and check the recorded boxes, the season and
 * hand-over state, files written to the fixture's temp folder, and the chart series. The text
 * export must match, byte for byte, a command-line "export playerstats" run on the same folder,
 * and printouts are checked by counting PDF pages when no printer is installed.
 */
#include "gui/platform/PoolChart.h"
#include "gui/platform/ReportView.h"
#include "gui/scoring/MemberGraphWindow.h"
#include "gui/scoring/MemberStatsWindow.h"
#include "model/files/season_load.h"
#include "support/CliRun.h"
#include "support/SampleSeason.h"
#include "support/WindowActions.h"
#include "support/WindowFixture.h"

#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QClipboard>
#include <QComboBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QLineSeries>
#include <QPrinterInfo>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QScrollBar>
#include <QTest>
#include <QValueAxis>

#include <filesystem>

namespace tailgate {

using test::ChooseOutput;
using test::Click;
using test::Find;
using test::LoadSample;
using test::OnNextModal;
using test::WindowFixture;
using ui::Answer;

namespace {

// Counts page objects in raw PDF bytes, which is how the printout tests tell how many pages were
// produced.
int PdfPages(const std::string& pdf)
{
    // The trailing [^s] keeps the "/Type /Pages" tree node out of the count, so only leaf pages
    // match; static so the pattern is compiled once.
    static const QRegularExpression page(QStringLiteral("/Type\\s*/Page[^s]"));
    // Latin-1 maps each byte to one character, so binary streams inside the PDF cannot break
    // decoding; count() adds up non-overlapping matches.
    return static_cast<int>(QString::fromLatin1(pdf).count(page));
}

}  // namespace

// QTEST_MAIN runs every private slot as a separate test case.
class TestPlayerWindows : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void statisticsTextFileIsTheCliExport()
    {
        WindowFixture fixture;
        // The options block sets PoolSort=Confidence, which is why lblCon is visible and the rank
        // header reads " Con. Pts " below.
        LoadSample(fixture, "[Options]\r\nPoolSort=Confidence\r\n");
        fixture.handOver.SelPlayer = 3;  // only the standings' hand-over is followed
        // Two OKs, one for each box raised by the text-file and clipboard outputs.
        fixture.dialogs.answer({Answer::OK, Answer::OK});
        MemberStatsWindow stats(fixture.context);
        stats.show();
        stats.activateWindow();
        // Waits for activation so the PageUp click below reaches a live, focused window.
        QVERIFY(QTest::qWaitForWindowActive(&stats));
        auto* combo = Find<QComboBox>(stats, "Combo1");
        QCOMPARE(combo->currentText(), QStringLiteral("Ann"));
        QCOMPARE(Find<ui::ReportView>(stats, "lstPlayer")->rowCount(), 3);
        QVERIFY(Find<QLabel>(stats, "lblCon")->isVisible());
        QCOMPARE(Find<QLabel>(stats, "lblRank")->text(), QStringLiteral(" Con. Pts "));
        // Selecting Bob and pressing PageUp moves the shared season back to week 2, and the list
        // shrinks from three rows to two.
        combo->setCurrentIndex(1);
        QTest::keyClick(combo, Qt::Key_PageUp);  // a week earlier
        QCOMPARE(fixture.season.CurrentWeek, std::int16_t(2));
        QCOMPARE(Find<ui::ReportView>(stats, "lstPlayer")->rowCount(), 2);
        QCOMPARE(Find<QLabel>(stats, "lblWRank")->text(),
                 QStringLiteral("2.00"));  // Bob: behind Ann, level with the rest

        // Output choice 0 writes a text file, as the message box checked below confirms.
        const auto toFile = ChooseOutput(&stats, 0);
        Click(Find<QPushButton>(stats, "cmdPrint"));
        QCOMPARE(fixture.dialogs.boxes.size(), 1);
        QCOMPARE(fixture.dialogs.boxes.last().title, QStringLiteral("Bob"));
        QCOMPARE(fixture.dialogs.boxes.last().text,
                 QStringLiteral("A DovuVid text file named DovuVid.txt\n was created for Bob"));
        // The command-line run asks for the same member and week the window shows; its stdout must
        // equal the file the window wrote.
        const test::CliRun run = test::RunOnFolder(fixture.folder.path().string(),
                                                   {"export", "playerstats", "--member", "2", "--week", "2"});
        QCOMPARE(run.status, 0);
        QCOMPARE(test::ReadBytes(fixture.temp / "DovuVid.txt"), run.out);

        // Output choice 2 sends the same report to the clipboard.
        const auto toClipboard = ChooseOutput(&stats, 2);
        Click(Find<QPushButton>(stats, "cmdPrint"));
        QCOMPARE(fixture.dialogs.boxes.size(), 2);
        QCOMPARE(fixture.dialogs.boxes.last().text, QStringLiteral("Bob's Season Stats are on the Clipboard"));
        // The clipboard copy starts with a 20-space indent before the heading.
        QVERIFY(QGuiApplication::clipboard()->text().startsWith(QString(20, QLatin1Char(' '))
                                                                + "Season Statistics for Bob"));

        // One more OK for the warning raised when nothing is selected.
        fixture.dialogs.answer({Answer::OK});
        // Index -1 clears the selection, so Print warns instead of producing output.
        combo->setCurrentIndex(-1);
        Click(Find<QPushButton>(stats, "cmdPrint"));
        QCOMPARE(fixture.dialogs.boxes.size(), 3);
        QCOMPARE(fixture.dialogs.boxes.last().title, QStringLiteral("Wake Up!"));
        QCOMPARE(fixture.dialogs.boxes.last().text,
                 QStringLiteral("You First Need to Select a Player from the Listbox"));
        // The box code is checked along with the title and text.
        QCOMPARE(fixture.dialogs.boxes.last().code, 48);
    }

    // Stepping below week 1 beeps instead of moving. A sort override handed over is applied when
    // the window is built, and closing the window resets the sort, the override flag and the
    // selected player.
    void statisticsWeekStopsAtTheEndsAndClosingRestores()
    {
        WindowFixture fixture;
        LoadSample(fixture);
        fixture.season.CurrentWeek = 1;
        fixture.handOver.SelPlayer = 2;
        fixture.handOver.SortOverrideOn = true;
        fixture.handOver.SortOverride = "WinPct";
        MemberStatsWindow stats(fixture.context);
        QCOMPARE(Find<QComboBox>(stats, "Combo1")->currentText(), QStringLiteral("Cy"));
        // The override is already copied into the season options by the constructor, before the
        // window is shown.
        QCOMPARE(fixture.season.Options.PoolSort, std::string("WinPct"));
        // isVisibleTo is used because the window has not been shown yet; the confidence label
        // stays hidden under a WinPct sort.
        QVERIFY(!Find<QLabel>(stats, "lblCon")->isVisibleTo(&stats));
        auto* spin = Find<QWidget>(stats, "SpinButton1");
        // Week 1 is the lower end, so the spin-down press only records a beep.
        Click(spin->findChild<QAbstractButton*>(QStringLiteral("spinDown")));
        QCOMPARE(fixture.dialogs.beeps, 1);
        stats.show();
        stats.close();  // the close box
        QCOMPARE(fixture.season.Options.PoolSort, std::string("Wins"));
        QVERIFY(!fixture.handOver.SortOverrideOn);
        QCOMPARE(fixture.handOver.SelPlayer, std::int16_t(0));
    }

    void statisticsPrintOnePagePerMember()
    {
        // With a printer present, printing would not fall back to a PDF in the temp folder, so
        // there would be nothing to count.
        if (!QPrinterInfo::availablePrinters().isEmpty())
            QSKIP("a printer is installed; the PDF fallback is not used");
        WindowFixture fixture;
        LoadSample(fixture);
        fixture.dialogs.answer({Answer::OK, Answer::OK});
        MemberStatsWindow stats(fixture.context);
        // Printer output with the per-member flag set gives one page for each of the sample's four
        // members.
        const auto onePerMember = ChooseOutput(&stats, 1, 0, true);
        Click(Find<QPushButton>(stats, "cmdPrint"));
        QCOMPARE(fixture.dialogs.boxes.size(), 1);
        QCOMPARE(fixture.dialogs.boxes.last().title, QStringLiteral("Printout Saved"));
        QCOMPARE(PdfPages(test::ReadBytes(fixture.temp / "DovuVid.pdf")), 4);
        // After printing every member, the combo is back on the first member.
        QCOMPARE(Find<QComboBox>(stats, "Combo1")->currentText(), QStringLiteral("Ann"));

        // Two copies of the selected member alone give two pages.
        const auto twoCopies = ChooseOutput(&stats, 1, 2);
        Click(Find<QPushButton>(stats, "cmdPrint"));
        QCOMPARE(PdfPages(test::ReadBytes(fixture.temp / "DovuVid.pdf")), 2);
    }

    // The defaults (OpMethod2, OpType0) give a bar chart with a Player set and a Pool Avg. set,
    // one bar per week for all 24 weeks.
    void graphDrawsTheChosenMethodAndType()
    {
        WindowFixture fixture;
        LoadSample(fixture);
        MemberGraphWindow graph(fixture.context);
        QVERIFY(Find<QRadioButton>(graph, "OpMethod2")->isChecked());
        QVERIFY(Find<QRadioButton>(graph, "OpType0")->isChecked());
        QChart* chart = graph.chart().chart();
        QCOMPARE(chart->title(), QStringLiteral("Ann"));
        auto* bars = qobject_cast<QBarSeries*>(chart->series().value(0));
        QVERIFY(bars != nullptr);
        QCOMPARE(bars->count(), 2);
        QCOMPARE(bars->barSets()[0]->label(), QStringLiteral("Player"));
        QCOMPARE(bars->barSets()[1]->label(), QStringLiteral("Pool Avg."));
        // Shaded bars: the palette colour lies between a lighter and a darker edge.
        const auto shadedIn = [](QBarSet* set, const QColor& color) {
            const QGradient* gradient = set->brush().gradient();
            // Three stops with the palette colour in the middle make up the shaded bar brush.
            return gradient != nullptr && gradient->stops().size() == 3 && gradient->stops()[1].second == color;
        };
        QVERIFY(shadedIn(bars->barSets()[0], ui::ChartColor(15)));
        QVERIFY(shadedIn(bars->barSets()[1], ui::ChartColor(12)));
        // Under this method Ann's first bar is 100. The vertical axis tops out at 100 with 11
        // ticks, one every 10, and no total is shown.
        QCOMPARE(bars->barSets()[0]->at(0), 100.0);
        QCOMPARE(bars->barSets()[0]->count(), 24);
        QCOMPARE(bars->barSets()[1]->count(), 24);
        QCOMPARE(Find<QLineEdit>(graph, "TxtPlAvg")->text(), QStringLiteral("100.00"));
        QVERIFY(Find<QLineEdit>(graph, "txtPlTot")->text().isEmpty());
        auto* axis = qobject_cast<QValueAxis*>(chart->axes(Qt::Vertical).value(0));
        QCOMPARE(axis->max(), 100.0);
        QCOMPARE(axis->tickCount(), 11);

        // Method 0 with type 1 replaces the bars with two line series in palette colours 10 and
        // 12.
        Click(Find<QRadioButton>(graph, "OpMethod0"));
        Click(Find<QRadioButton>(graph, "OpType1"));
        QCOMPARE(chart->series().size(), 2);
        auto* player = qobject_cast<QLineSeries*>(chart->series()[0]);
        QVERIFY(player != nullptr);
        QCOMPARE(player->color(), ui::ChartColor(10));
        QCOMPARE(qobject_cast<QLineSeries*>(chart->series()[1])->color(), ui::ChartColor(12));
        // The lines stop at the last week played (the sample's week 3); the
        // bars showed all 24 weeks.
        QCOMPARE(player->count(), 3);
        QCOMPARE(qobject_cast<QLineSeries*>(chart->series()[1])->count(), 3);
        // Ann scores 3 in week 1. Her total of 9 over 3 weeks gives the 3.00 average, and the axis
        // rises to 15.
        QCOMPARE(player->at(0).y(), 3.0);
        QCOMPARE(qobject_cast<QValueAxis*>(chart->axes(Qt::Vertical).value(0))->max(), 15.0);
        QCOMPARE(Find<QLineEdit>(graph, "txtPlTot")->text(), QStringLiteral("9.00"));
        QCOMPARE(Find<QLineEdit>(graph, "TxtPlAvg")->text(), QStringLiteral("3.00"));

        // The access keys choose the options.
        graph.show();
        graph.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&graph));
        // Alt+C and Alt+A pick OpMethod1 and OpType0; QTRY_VERIFY polls until the shortcut has
        // taken effect.
        QTest::keyClick(&graph, Qt::Key_C, Qt::AltModifier);
        QTest::keyClick(&graph, Qt::Key_A, Qt::AltModifier);
        QTRY_VERIFY(Find<QRadioButton>(graph, "OpMethod1")->isChecked());
        QTRY_VERIFY(Find<QRadioButton>(graph, "OpType0")->isChecked());
        QVERIFY(qobject_cast<QBarSeries*>(chart->series().value(0)) != nullptr);
        // Alt+L and Alt+W switch back to lines and method 0.
        QTest::keyClick(&graph, Qt::Key_L, Qt::AltModifier);
        QTest::keyClick(&graph, Qt::Key_W, Qt::AltModifier);
        QTRY_VERIFY(Find<QRadioButton>(graph, "OpType1")->isChecked());
        QTRY_VERIFY(Find<QRadioButton>(graph, "OpMethod0")->isChecked());

        // A member with no weeks played gets an empty player line, while the pool average line
        // keeps its three points.
        Find<QComboBox>(graph, "Combo1")->setCurrentIndex(3);  // Dee never played
        QCOMPARE(chart->title(), QStringLiteral("Dee"));
        QCOMPARE(Find<QLineEdit>(graph, "TxtPlAvg")->text(), QStringLiteral("0.00"));
        QCOMPARE(chart->series().size(), 2);
        QVERIFY(qobject_cast<QLineSeries*>(chart->series()[0]) != nullptr);
        QCOMPARE(qobject_cast<QLineSeries*>(chart->series()[0])->count(), 0);
        QCOMPARE(qobject_cast<QLineSeries*>(chart->series()[1])->count(), 3);
    }

    void graphSavesABitmapAndPrints()
    {
        WindowFixture fixture;
        LoadSample(fixture);
        // Four OKs cover the failed save, the successful save, the no-selection warning and the
        // PDF notice.
        fixture.dialogs.answer({Answer::OK, Answer::OK, Answer::OK, Answer::OK});
        MemberGraphWindow graph(fixture.context);
        graph.show();
        // Waiting for exposure gives the chart viewport its real size, which the bitmap is
        // compared against below.
        QVERIFY(QTest::qWaitForWindowExposed(&graph));
        // A folder in the bitmap's place: the save fails and says why.
        QVERIFY(std::filesystem::create_directory(fixture.temp / "Ann.bmp"));
        Click(Find<QPushButton>(graph, "cmdBMP"));
        QCOMPARE(fixture.dialogs.boxes.size(), 1);
        QCOMPARE(fixture.dialogs.boxes.last().title, QStringLiteral("Save Failed"));
        QVERIFY(fixture.dialogs.boxes.last().text.contains(QStringLiteral("Ann.bmp")));
        // With the folder gone, the same button press now saves successfully.
        std::filesystem::remove(fixture.temp / "Ann.bmp");
        Click(Find<QPushButton>(graph, "cmdBMP"));
        QCOMPARE(fixture.dialogs.boxes.size(), 2);
        QCOMPARE(fixture.dialogs.boxes.last().title, QStringLiteral("Windows Bitmap"));
        QCOMPARE(fixture.dialogs.boxes.last().text,
                 QStringLiteral("A Windows Bitmap file has been created showing Ann's season record against the rest "
                                "of the pool."));
        const std::string bitmap = test::ReadBytes(fixture.temp / "Ann.bmp");
        // "BM" is the bitmap file signature, and the loaded image must be exactly the size of the
        // chart viewport.
        QVERIFY(bitmap.starts_with("BM"));
        QImage image;
        QVERIFY(
            image.loadFromData(reinterpret_cast<const uchar*>(bitmap.data()), static_cast<int>(bitmap.size()), "BMP"));
        QCOMPARE(image.size(), graph.chart().viewport()->size());

        // With no member selected, the bitmap button warns instead of saving.
        Find<QComboBox>(graph, "Combo1")->setCurrentIndex(-1);
        Click(Find<QPushButton>(graph, "cmdBMP"));
        QCOMPARE(fixture.dialogs.boxes.size(), 3);
        QCOMPARE(fixture.dialogs.boxes.last().title, QStringLiteral("Wake Up!"));

        // Only without a printer does Print fall back to a one-page Graph.pdf in the temp folder.
        if (QPrinterInfo::availablePrinters().isEmpty()) {
            Click(Find<QPushButton>(graph, "cmdPrint"));
            QCOMPARE(fixture.dialogs.boxes.size(), 4);
            QCOMPARE(fixture.dialogs.boxes.last().title, QStringLiteral("Printout Saved"));
            QCOMPARE(PdfPages(test::ReadBytes(fixture.temp / "Graph.pdf")), 1);
        }
    }
};

}  // namespace tailgate

// QTEST_MAIN supplies main() and the application object, and the moc include is needed because the
// Q_OBJECT class lives in this .cpp.
QTEST_MAIN(tailgate::TestPlayerWindows)
#include "test_player_windows.moc"
