/*
 * Checks that the main window's summary label shows the member count and current week of the
 * Season it is built with; the window must be exposed before the label is read.
 */
#include "core/frmMain.h"
#include "core/pool_folder.h"
#include "core/season_data.h"

#include <QLabel>
#include <QTest>

namespace tailgate {

class TestFrmMain : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void showsTheSeasonItWasGiven()
    {
        Season season;
        // Three empty players suffice, since only their number is checked.
        season.Players.resize(3);
        season.CurrentWeek = 7;
        frmMain window(season, PoolFolder("/pools/office"));
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));

        const auto* summary = window.findChild<QLabel*>(QStringLiteral("lblSummary"));
        QVERIFY(summary != nullptr);
        QVERIFY(summary->text().contains(QStringLiteral("Members: 3")));
        QVERIFY(summary->text().contains(QStringLiteral("Current week: 7")));
    }
};

}  // namespace tailgate

QTEST_MAIN(tailgate::TestFrmMain)
#include "test_frmMain.moc"
