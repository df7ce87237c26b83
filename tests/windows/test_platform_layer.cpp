/*
 * Checks the platform pieces one by one: help pages packed as Qt resources, the help viewer, the
 * LED sign's scrolling and dot rendering, text selection on focus in line edits, and the
 * twips-to-pixels conversion. Each test builds its own widgets, so they share no state.
 */
#include "ui/HelpViewer.h"
#include "ui/LedSign.h"
#include "ui/WindowHelpers.h"

#include <QFile>
#include <QLineEdit>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>
#include <QTextBrowser>

namespace tailgate {

class TestPlatformLayer : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void everyHelpTopicHasAPageListedInTheContents()
    {
        QFile index(QStringLiteral(":/help/index.html"));
        QVERIFY(index.open(QIODevice::ReadOnly));
        const QString contents = QString::fromUtf8(index.readAll());
        // Each listed topic needs both a resource page and a link from the contents page; a miss
        // in either fails with that page's name.
        for (const int topic : {2, 3, 4, 5, 6, 8, 13, 14, 15, 17}) {
            const QString page = QStringLiteral("topic%1.html").arg(topic);
            QVERIFY2(QFile::exists(QStringLiteral(":/help/") + page), qPrintable(page));
            QVERIFY2(contents.contains(QStringLiteral("href=\"%1\"").arg(page)), qPrintable(page));
        }
    }

    void helpOpensAtItsTopicOverItsOwner()
    {
        QWidget owner;
        owner.show();
        ui::HelpViewer help;
        help.showTopic(&owner, 15);
        // The browser is looked up under the owner, so the help window is expected to be created
        // as its child.
        auto* browser = owner.findChild<QTextBrowser*>(QStringLiteral("helpBrowser"));
        QVERIFY(browser != nullptr);
        QCOMPARE(browser->documentTitle(), QStringLiteral("Starting a new season"));
    }

    void scrollingSignFinishesOnceTheMessageHasPassed()
    {
        ui::LedSign sign;
        sign.resize(120, 40);
        sign.setEffect(ui::LedSign::Scroll);
        sign.setSpeed(1);
        sign.setMessage(QStringLiteral("GO"));
        QSignalSpy finished(&sign, &ui::LedSign::finished);
        sign.start();
        QVERIFY(finished.wait(5000));
        // Exactly one finished signal: the sign stops once instead of looping.
        QCOMPARE(finished.count(), 1);
        QVERIFY(!sign.isRunning());
    }

    void messageDotsAreLitWhereTheTextIs()
    {
        const QImage blank = ui::LedSign::RenderDots(QStringLiteral(" "));
        const QImage text = ui::LedSign::RenderDots(QStringLiteral("WIN"));
        QCOMPARE(text.height(), ui::LedSign::Rows);
        QVERIFY(text.width() > blank.width());
        int lit = 0;
        for (int x = 0; x < text.width(); ++x)
            for (int y = 0; y < text.height(); ++y)
                lit += text.pixelIndex(x, y) == 0 ? 1 : 0;
        QVERIFY(lit > 10);
    }

    void numericBoxesSelectTheirTextOnFocus()
    {
        QWidget window;
        auto* first = new QLineEdit(QStringLiteral("21"), &window);
        auto* box = new QLineEdit(QStringLiteral("35"), &window);
        box->move(0, 40);
        ui::SelectAllText(*box);
        window.show();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        // Focusing the first box and then the second gives a real focus change, which is when the
        // selection is expected.
        first->setFocus();
        box->setFocus();
        QTRY_COMPARE(box->selectedText(), QStringLiteral("35"));
    }

    void twipsBecomePixels()
    {
        // The expected values fit pixels = twips × 96 / 1440 rounded to nearest: 15 gives exactly
        // 1, and 1000 gives 66.67, so 67.
        QCOMPARE(ui::Twips(1440), 96);
        QCOMPARE(ui::Twips(15), 1);
        QCOMPARE(ui::Twips(1000), 67);
    }
};

}  // namespace tailgate

QTEST_MAIN(tailgate::TestPlatformLayer)
#include "test_platform_layer.moc"
