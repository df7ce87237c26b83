/*
 * Tests BackgroundWindow, which is built with the display's colour count. It opens on the radio
 * button matching Options.BackgroundStyle, and Save writes the chosen style to both the season
 * options and the settings file. Hint and Cancel leave the style and the files alone.
 */
#include "gui/options/BackgroundWindow.h"

#include "support/WindowActions.h"
#include "support/WindowFixture.h"

#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

namespace tailgate {

using test::WindowFixture;
using ui::Answer;

class TestBackgroundWindow : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void opensOnTheCurrentLookAndDepth()
    {
        WindowFixture fixture;
        fixture.season.Options.BackgroundStyle = "Recessed";
        // 65536 colours are shown with a thousands separator as 16 bit.
        BackgroundWindow dialog(fixture.context, 65536);
        // The style "Recessed" selects OpGraphic1.
        QVERIFY(dialog.findChild<QRadioButton*>(QStringLiteral("OpGraphic1"))->isChecked());
        QCOMPARE(dialog.findChild<QLabel*>(QStringLiteral("lblDisplay"))->text(),
                 QStringLiteral("Your display is set to 16 bit or 65,536 colors."));
    }

    void saveStoresTheChosenLook()
    {
        WindowFixture fixture;
        BackgroundWindow dialog(fixture.context, 16777216);
        dialog.show();
        test::Click(dialog.findChild<QRadioButton*>(QStringLiteral("OpGraphic2")));
        test::Click(dialog.findChild<QPushButton*>(QStringLiteral("cmdSave")));
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        // OpGraphic2 saves as "None", and the settings file holds just the [Background] section,
        // with CRLF line endings.
        QCOMPARE(fixture.season.Options.BackgroundStyle, std::string("None"));
        QCOMPARE(test::ReadBytes(fixture.folder.settingsFile()), std::string("[Background]\r\nGraphic=None\r\n"));
    }

    void cancelAndHintChangeNothing()
    {
        WindowFixture fixture;
        // The hint box is the only box shown, and its answer is queued here.
        fixture.dialogs.answer({Answer::OK});
        BackgroundWindow dialog(fixture.context, 256);
        dialog.show();
        test::Click(dialog.findChild<QRadioButton*>(QStringLiteral("OpGraphic1")));
        test::Click(dialog.findChild<QPushButton*>(QStringLiteral("cmdHint")));
        QCOMPARE(fixture.dialogs.boxes.size(), 1);
        QCOMPARE(fixture.dialogs.boxes[0].title, QStringLiteral("For Superior Graphics"));
        QCOMPARE(fixture.dialogs.boxes[0].code, 64);
        test::Click(dialog.findChild<QPushButton*>(QStringLiteral("cmdCancel")));
        QCOMPARE(dialog.result(), int(QDialog::Rejected));
        // The fixture's default style "Shadowed" is kept, and no settings file is created.
        QCOMPARE(fixture.season.Options.BackgroundStyle, std::string("Shadowed"));
        QVERIFY(!std::filesystem::exists(fixture.folder.settingsFile()));
    }
};

}  // namespace tailgate

QTEST_MAIN(tailgate::TestBackgroundWindow)
#include "test_background_window.moc"
