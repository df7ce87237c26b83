/*
 * Checks the platform layer under the windows with real Qt widgets and no WindowFixture. Its
 * subjects are the bundled help pages and viewer, keeping a window on screen, the LED sign's
 * animation and dot rendering, and selecting a box's text on focus. It also covers how a numeric
 * message code becomes QMessageBox buttons, an icon and a default, and the twips-to-pixels
 * conversion. One test is data-driven: the _data slot supplies a row per message code and the test
 * slot runs once per row.
 */
#include "gui/platform/Dialogs.h"
#include "gui/platform/HelpViewer.h"
#include "gui/platform/LedSign.h"
#include "gui/platform/WindowHelpers.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFile>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QSignalSpy>
#include <QTest>
#include <QTextBrowser>
#include <QTimer>

namespace tailgate {

class TestPlatformLayer : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Every listed topic number must have a topicN.html among the :/help/ resources and a link to
    // it in index.html. The page name is passed as the failure message so the missing page is
    // named.
    void everyHelpTopicHasAPageListedInTheContents()
    {
        QFile index(QStringLiteral(":/help/index.html"));
        QVERIFY(index.open(QIODevice::ReadOnly));
        const QString contents = QString::fromUtf8(index.readAll());
        for (const int topic : {2, 3, 4, 5, 6, 8, 13, 14, 15, 17, 20, 21, 22, 23, 24, 25, 26}) {
            const QString page = QStringLiteral("topic%1.html").arg(topic);
            QVERIFY2(QFile::exists(QStringLiteral(":/help/") + page), qPrintable(page));
            QVERIFY2(contents.contains(QStringLiteral("href=\"%1\"").arg(page)), qPrintable(page));
        }
    }

    // The 300 by 500 window is moved so its top-left corner sits 100 pixels in from the right and
    // bottom of the available area, so it overhangs both edges. KeepOnScreen must bring the whole
    // frame back inside.
    void aGrownWindowIsMovedBackOnScreen()
    {
        QWidget window;
        window.resize(300, 500);
        window.show();
        const QRect area = window.screen()->availableGeometry();
        window.move(area.right() - 100, area.bottom() - 100);  // grown past two edges
        ui::KeepOnScreen(window);
        QVERIFY(area.contains(window.frameGeometry().topLeft()));
        QVERIFY(window.frameGeometry().bottom() <= area.bottom());
        QVERIFY(window.frameGeometry().right() <= area.right());
    }

    // showTopic places a QTextBrowser named helpBrowser under the owner. Topic 15 must load the
    // page whose title is checked.
    void helpOpensAtItsTopicOverItsOwner()
    {
        QWidget owner;
        owner.show();
        ui::HelpViewer help;
        help.showTopic(&owner, 15);
        auto* browser = owner.findChild<QTextBrowser*>(QStringLiteral("helpBrowser"));
        QVERIFY(browser != nullptr);
        QCOMPARE(browser->documentTitle(), QStringLiteral("Starting a new season"));
    }

    // A two-letter message scrolled at speed 1 must raise finished within five seconds, exactly
    // once, and leave the sign stopped.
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
        QCOMPARE(finished.count(), 1);
        QVERIFY(!sign.isRunning());
    }

    // RenderDots returns an image Rows pixels tall whose width grows with the text. Pixel index 0
    // is counted as a lit dot here, so "WIN" must light more than ten dots and be wider than a
    // single blank.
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

    // Focus goes to the first box and then to the numeric one, so the numeric box gains focus by a
    // real change. The selection may only appear after queued events run, which is why
    // QTRY_COMPARE keeps polling.
    void numericBoxesSelectTheirTextOnFocus()
    {
        QWidget window;
        auto* first = new QLineEdit(QStringLiteral("21"), &window);
        auto* box = new QLineEdit(QStringLiteral("35"), &window);
        box->move(0, 40);
        ui::SelectAllText(*box);
        window.show();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        first->setFocus();
        box->setFocus();
        QTRY_COMPARE(box->selectedText(), QStringLiteral("35"));
    }

    // Each row maps a message code to its button captions, icon and default button. The "52+256"
    // row passes 308: adding 256 to 52 keeps the same buttons and icon but moves the default from
    // Yes to No.
    void messageCodesPickButtonsIconsAndDefaults_data()
    {
        QTest::addColumn<int>("code");
        QTest::addColumn<QStringList>("buttons");
        QTest::addColumn<int>("icon");
        QTest::addColumn<QString>("defaultButton");
        QTest::newRow("16") << 16 << QStringList{"OK"} << int(QMessageBox::Critical) << "OK";
        QTest::newRow("48") << 48 << QStringList{"OK"} << int(QMessageBox::Warning) << "OK";
        QTest::newRow("64") << 64 << QStringList{"OK"} << int(QMessageBox::Information) << "OK";
        QTest::newRow("35") << 35 << QStringList{"Yes", "No", "Cancel"} << int(QMessageBox::Question) << "Yes";
        QTest::newRow("52") << 52 << QStringList{"Yes", "No"} << int(QMessageBox::Warning) << "Yes";
        QTest::newRow("52+256") << 308 << QStringList{"Yes", "No"} << int(QMessageBox::Warning) << "No";
        QTest::newRow("65") << 65 << QStringList{"OK", "Cancel"} << int(QMessageBox::Information) << "OK";
    }

    // message() runs the box modally and blocks. The zero-delay timer therefore fires inside the
    // box's own event loop, where it reads the buttons, icon and default and then presses Escape
    // to close it. Ampersands are stripped so mnemonic markers do not affect the comparison.
    void messageCodesPickButtonsIconsAndDefaults()
    {
        QFETCH(int, code);
        QFETCH(QStringList, buttons);
        QFETCH(int, icon);
        QFETCH(QString, defaultButton);
        ui::QtDialogs dialogs;
        QStringList seen;
        int seenIcon = -1;
        QString seenDefault;
        QTimer::singleShot(0, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            QVERIFY(box != nullptr);
            for (QAbstractButton* button : box->buttons())
                seen << button->text().remove(QLatin1Char('&'));
            seenIcon = int(box->icon());
            seenDefault = box->defaultButton()->text().remove(QLatin1Char('&'));
            QTest::keyClick(box, Qt::Key_Escape);
        });
        const ui::Answer answer = dialogs.message(nullptr, QStringLiteral("text"), QStringLiteral("title"), code);
        // Both lists are sorted, so only the set of captions is compared and not their order in
        // the box.
        std::sort(seen.begin(), seen.end());
        std::sort(buttons.begin(), buttons.end());
        QCOMPARE(seen, buttons);
        QCOMPARE(seenIcon, icon);
        QCOMPARE(seenDefault, defaultButton);
        // Escape answers Cancel where there is one; a lone OK answers OK.
        if (buttons.contains(QStringLiteral("Cancel")))
            QCOMPARE(answer, ui::Answer::Cancel);
        else if (buttons.size() == 1)
            QCOMPARE(answer, ui::Answer::OK);
    }

    // At 96 pixels per 1440-twip inch, one pixel is 15 twips. So 15 gives 1, and 1000 gives 66.67,
    // which rounds to 67.
    void twipsBecomePixels()
    {
        QCOMPARE(ui::Twips(1440), 96);
        QCOMPARE(ui::Twips(15), 1);
        QCOMPARE(ui::Twips(1000), 67);
    }
};

}  // namespace tailgate

QTEST_MAIN(tailgate::TestPlatformLayer)
#include "test_platform_layer.moc"
