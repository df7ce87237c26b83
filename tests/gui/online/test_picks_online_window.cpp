/*
 * Tests PicksOnlineWindow, which is given a reference to a caller-owned unique_ptr<PicksServer>.
 * Start fills the pointer and Stop resets it, so a running server outlives the window that started
 * it, and a later window over the same pointer can stop it. Listening probes a port with a plain
 * TCP connect to loopback, to check from outside whether the server really serves. The other tests
 * cover refused listen addresses, a second server on the same pool, and the list of members yet to
 * pick with the reminder text copied to the clipboard.
 */
#include "gui/online/PicksOnlineWindow.h"
#include "model/files/season_load.h"
#include "model/online/member_links.h"
#include "server/picks_server.h"
#include "support/SampleSeason.h"
#include "support/WindowActions.h"
#include "support/WindowFixture.h"

#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace tailgate {

using test::Click;
using test::Find;
using test::LoadSample;
using test::WindowFixture;
using ui::Answer;

namespace {

// Whether something answers a connection on 127.0.0.1 at the port.
bool Listening(int port)
{
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<std::uint16_t>(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    const bool connected = ::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
    ::close(fd);
    return connected;
}

}  // namespace

class TestPicksOnlineWindow : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void startsAndStopsTheServerWhichOutlivesTheWindow()
    {
        WindowFixture fixture;
        LoadSample(fixture);
        // The test owns the server pointer, and each window only borrows it.
        std::unique_ptr<PicksServer> server;
        int port = 0;
        {
            PicksOnlineWindow window(fixture.context, server);
            QCOMPARE(Find<QLabel>(window, "lblServing")->text(),
                     QStringLiteral("Not serving: members' links do not open."));
            // Port 0 lets the system choose a free port, and the label reports the port actually
            // bound.
            Find<QLineEdit>(window, "txtListen")->setText(QStringLiteral("127.0.0.1:0"));
            Click(Find<QPushButton>(window, "cmdStart"));
            QVERIFY(server && server->serving());
            const QString serving = Find<QLabel>(window, "lblServing")->text();
            QVERIFY2(serving.startsWith(QStringLiteral("Serving http://127.0.0.1:")), qPrintable(serving));
            port = serving.section(QLatin1Char(':'), 2).section(QLatin1Char('/'), 0, 0).toInt();
            QCOMPARE(Find<QPushButton>(window, "cmdStart")->text(), QStringLiteral("S&top"));
            QVERIFY(!Find<QLineEdit>(window, "txtListen")->isEnabled());
        }
        QVERIFY(Listening(port));  // the window closed, the server serves on

        PicksOnlineWindow again(fixture.context, server);
        // The listen text typed in the first window is what a new window shows.
        QCOMPARE(Find<QLineEdit>(again, "txtListen")->text(), QStringLiteral("127.0.0.1:0"));  // remembered
        // With the server running, the button reads Stop. Clicking it resets the pointer, and the
        // port no longer answers.
        Click(Find<QPushButton>(again, "cmdStart"));
        QVERIFY(!server);
        QVERIFY(!Listening(port));
        QCOMPARE(Find<QPushButton>(again, "cmdStart")->text(), QStringLiteral("&Start"));
    }

    void wrongAddressesAndASecondServerAreRefused()
    {
        WindowFixture fixture;
        LoadSample(fixture);
        ServerOptions options;
        options.port = 0;
        // A server started directly on the same folder, on a port the system chooses.
        PicksServer other(fixture.folder, options);  // the companion's, say
        QVERIFY(other.start().ok());
        std::unique_ptr<PicksServer> server;
        PicksOnlineWindow window(fixture.context, server);
        // Two error boxes follow, so two answers are queued.
        fixture.dialogs.answer({Answer::OK, Answer::OK});
        // A host name is refused. Only an IPv4 address with a port is accepted.
        Find<QLineEdit>(window, "txtListen")->setText(QStringLiteral("localhost:8642"));
        Click(Find<QPushButton>(window, "cmdStart"));
        QCOMPARE(fixture.dialogs.boxes.last().text,
                 QStringLiteral("The server listens on an IPv4 address and a port, such as 127.0.0.1:8642, not "
                                "\"localhost:8642\"."));
        Find<QLineEdit>(window, "txtListen")->setText(QStringLiteral("127.0.0.1:0"));
        // A free address is still refused while another server serves this pool, and the pointer
        // stays empty.
        Click(Find<QPushButton>(window, "cmdStart"));
        QCOMPARE(fixture.dialogs.boxes.last().text,
                 QStringLiteral("Another picks server is serving this pool already."));
        QVERIFY(!server);
    }

    void listsWhoHasYetToPickAndCopiesTheirReminder()
    {
        WindowFixture fixture;
        LoadSample(fixture);
        std::unique_ptr<PicksServer> server;
        PicksOnlineWindow window(fixture.context, server);
        // In the sample's week 3, two of the four members have picked. Cy and Dee are the ones
        // listed as missing.
        QCOMPARE(Find<QLabel>(window, "lblCount")->text(),
                 QStringLiteral("Week 3: 2 of 4 members have picked or sent picks."));
        auto* missing = Find<QListWidget>(window, "lstMissing");
        QCOMPARE(missing->count(), 2);
        QCOMPARE(missing->item(0)->text(), QStringLiteral("Cy"));
        QCOMPARE(missing->item(1)->text(), QStringLiteral("Dee"));

        // Copying creates the members' links file, which loads as not shared, and puts a reminder
        // on the clipboard.
        Click(Find<QPushButton>(window, "cmdCopy"));
        MemberLinks links;
        bool shared = true;
        QVERIFY(LoadMemberLinks(fixture.folder, links, shared).ok());
        QVERIFY(!shared);
        const QString text = QApplication::clipboard()->text();
        // The link after Cy's name ends with the token the links file holds for that member.
        QVERIFY2(text.startsWith(QStringLiteral("Week 3 picks: each member's private link\n\nCy: "
                                                "http://127.0.0.1:8642/m/")
                                 + QString::fromStdString(*links.tokenOf(3))),
                 qPrintable(text));
        QVERIFY(text.contains(QStringLiteral("\nDee: http://127.0.0.1:8642/m/")));
        // Ann has picked already, so she is not in the reminder.
        QVERIFY(!text.contains(QStringLiteral("Ann")));
        // The reminder ends with a mailto link whose subject and body are percent-encoded.
        QVERIFY(text.contains(QStringLiteral("mailto:?subject=Week%203%20picks&body=Pick%20week%203%20at")));
    }
};

}  // namespace tailgate

QTEST_MAIN(tailgate::TestPicksOnlineWindow)
#include "test_picks_online_window.moc"
