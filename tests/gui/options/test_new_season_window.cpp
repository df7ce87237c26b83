/*
 * Tests NewSeasonWindow. fillSeason writes a two-member pool, the game file and settings at week 6
 * before each test. Proceed asks its questions in order, and each queued answer is used by the
 * next box. Only Yes to each question backs up the season's files into a folder named in quotes in
 * the final message, deletes the pool and game files and resets the week to 1. Any other answer
 * stops with memory and files unchanged. An unreadable pool file adds two questions naming it
 * before it can be deleted without a backup.
 */
#include "gui/options/NewSeasonWindow.h"

#include "model/files/data_files.h"
#include "support/WindowActions.h"
#include "support/WindowFixture.h"

#include <QPushButton>
#include <QTest>

#include <sys/stat.h>

namespace tailgate {

using test::WindowFixture;
using ui::Answer;

class TestNewSeasonWindow : public QObject {
    Q_OBJECT

private:
    // Fills both memory and disk, so that any change either one goes through shows in the checks.
    static void fillSeason(WindowFixture& fixture)
    {
        fixture.season.Players.resize(2);
        fixture.season.CurrentWeek = 6;
        fixture.season.BoxPlayers = 2;
        ASSERT_SAVED(RewritePool(fixture.season.Players, fixture.folder.poolFile(), fixture.folder.rosterTempFile()));
        ASSERT_SAVED(SaveGames(fixture.season.Games, fixture.folder.gameFile()));
        test::WriteBytes(fixture.folder.settingsFile(), kSettings);
    }

    // qFatal ends the whole test run, so no test goes on with setup files that failed to save.
    static void ASSERT_SAVED(const Status& status)
    {
        if (!status.ok())
            qFatal("%s", status.message().c_str());
    }

    static void proceed(NewSeasonWindow& dialog)
    {
        test::Click(dialog.findChild<QPushButton*>(QStringLiteral("cmdProceed")));
    }

    static constexpr const char* kSettings = "[Tailgate]\r\nCurrentWeek=6\r\n[SportsBox]\r\nBoxPlayers=2\r\n";

private Q_SLOTS:
    // No to the first question, or No to the second, last-chance question.
    void anyAnswerButYesChangesNothing_data()
    {
        QTest::addColumn<QList<Answer>>("answers");
        QTest::newRow("no at once") << QList<Answer>{Answer::No};
        QTest::newRow("no at the last chance") << QList<Answer>{Answer::Yes, Answer::No};
    }

    void anyAnswerButYesChangesNothing()
    {
        QFETCH(QList<Answer>, answers);
        WindowFixture fixture;
        fillSeason(fixture);
        // Queued in order, so each answer goes to the next box shown.
        for (const Answer answer : answers)
            fixture.dialogs.answer({answer});
        NewSeasonWindow dialog(fixture.context);
        dialog.show();
        proceed(dialog);

        QVERIFY(!dialog.isVisible());
        // No box is shown after a No: the count of boxes equals the count of answers.
        QCOMPARE(fixture.dialogs.boxes.size(), answers.size());
        QCOMPARE(fixture.dialogs.boxes[0].title, QStringLiteral("Start New Season"));
        QCOMPARE(fixture.dialogs.boxes[0].code, 52);
        QCOMPARE(fixture.season.NumPlayers(), 2);
        QCOMPARE(fixture.season.CurrentWeek, std::int16_t(6));
        QVERIFY(std::filesystem::exists(fixture.folder.poolFile()));
        // The settings file keeps its exact bytes.
        QCOMPARE(test::ReadBytes(fixture.folder.settingsFile()), std::string(kSettings));
    }

    void yesTwiceStartsTheSeason()
    {
        WindowFixture fixture;
        fillSeason(fixture);
        // Yes to both questions, then OK for the closing message.
        fixture.dialogs.answer({Answer::Yes, Answer::Yes, Answer::OK});
        NewSeasonWindow dialog(fixture.context);
        dialog.show();
        proceed(dialog);

        QCOMPARE(fixture.dialogs.boxes.size(), 3);
        // The question says what goes, what stays and that a backup is made.
        QCOMPARE(fixture.dialogs.boxes[0].text,
                 QStringLiteral("By starting a new season, you will lose all previous player and game data: members, "
                                "picks, schedule, spreads, scores and the sports box. Team names and pool options are "
                                "kept, and last season's files are backed up first. Do you want to continue?"));
        QCOMPARE(fixture.dialogs.boxes[1].text,
                 QStringLiteral("One last chance to cancel. Are you sure you want to continue?"));
        QCOMPARE(fixture.dialogs.boxes[2].title, QStringLiteral("New Season Started"));
        const QString done = fixture.dialogs.boxes[2].text;
        QVERIFY(done.startsWith(QStringLiteral("You are now ready to start a new season. Good Luck!!\n\nLast season's "
                                               "files were backed up to \"")));
        QCOMPARE(fixture.dialogs.boxes[2].code, 0);
        // The backup named in the message holds the old season.
        const QString backup = done.section(QLatin1Char('"'), 1, 1);
        QVERIFY(std::filesystem::exists(backup.toStdString() + "/Pool.dat"));
        QCOMPARE(fixture.season.NumPlayers(), 0);
        QCOMPARE(fixture.season.CurrentWeek, std::int16_t(1));
        QVERIFY(!std::filesystem::exists(fixture.folder.poolFile()));
        QVERIFY(!std::filesystem::exists(fixture.folder.gameFile()));
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
    }

    // Files copied from another system keep their spelling; each one the
    // new season deletes is in the backup first.
    void filesOfAnySpellingAreBackedUpBeforeTheyGo()
    {
        WindowFixture fixture;
        fillSeason(fixture);
        // Files with their own spelling (48000 bytes and 40 bytes) are backed up and deleted like
        // the pool's own files.
        test::WriteBytes(fixture.folder.path() / "Sportbox.dat", std::string(48000, '\x01'));
        test::WriteBytes(fixture.folder.path() / "SBPLAYER.DAT", std::string(40, 'p'));
        fixture.dialogs.answer({Answer::Yes, Answer::Yes, Answer::OK});
        NewSeasonWindow dialog(fixture.context);
        dialog.show();
        proceed(dialog);

        QCOMPARE(fixture.dialogs.boxes.size(), 3);
        const std::filesystem::path backup
            = fixture.dialogs.boxes[2].text.section(QLatin1Char('"'), 1, 1).toStdString();
        for (const char* name : {"Sportbox.dat", "SBPLAYER.DAT", "Game.dat", "Pool.dat"}) {
            QVERIFY2(!std::filesystem::exists(fixture.folder.path() / name), name);
            QVERIFY2(std::filesystem::exists(backup / name), name);
        }
        // The backup keeps the file's bytes.
        QCOMPARE(test::ReadBytes(backup / "SBPLAYER.DAT"), std::string(40, 'p'));
    }

    // An unreadable roster is lost only after two more questions, each
    // naming it; any other answer changes nothing.
    void anUnreadableFileIsLeftOutOnlyWhenTheUserAgrees_data()
    {
        // The third question offers to leave the unreadable file out, and the fourth is its last
        // chance. Only Yes to all four, then OK, starts the season.
        QTest::addColumn<QList<Answer>>("answers");
        QTest::addColumn<bool>("started");
        QTest::newRow("no to leaving it out") << QList<Answer>{Answer::Yes, Answer::Yes, Answer::No} << false;
        QTest::newRow("no at its last chance")
            << QList<Answer>{Answer::Yes, Answer::Yes, Answer::Yes, Answer::No} << false;
        QTest::newRow("yes to all") << QList<Answer>{Answer::Yes, Answer::Yes, Answer::Yes, Answer::Yes, Answer::OK}
                                    << true;
    }

    void anUnreadableFileIsLeftOutOnlyWhenTheUserAgrees()
    {
        QFETCH(QList<Answer>, answers);
        QFETCH(bool, started);
        WindowFixture fixture;
        fillSeason(fixture);
        std::filesystem::remove(fixture.folder.poolFile());
        QCOMPARE(::mkfifo(fixture.folder.poolFile().c_str(), 0644), 0);  // cannot be read
        for (const Answer answer : answers)
            fixture.dialogs.answer({answer});
        NewSeasonWindow dialog(fixture.context);
        dialog.show();
        proceed(dialog);

        // The questions stop at the first No.
        QCOMPARE(fixture.dialogs.boxes.size(), answers.size());
        QVERIFY(fixture.dialogs.boxes[2].text.startsWith(
            QStringLiteral("Pool.dat cannot be read, so it cannot be backed up:\n")));
        QVERIFY(fixture.dialogs.boxes[2].text.endsWith(
            QStringLiteral("Start the new season without it in the backup? It will be deleted.")));
        QCOMPARE(fixture.dialogs.boxes[2].code, 52);
        // The fourth question is asked only after Yes to the third.
        if (answers.size() > 3)
            QCOMPARE(fixture.dialogs.boxes[3].text,
                     QStringLiteral("Pool.dat will be deleted and no backup will hold it. Are you sure you want to "
                                    "continue?"));
        QCOMPARE(std::filesystem::exists(fixture.folder.poolFile()), !started);
        QCOMPARE(std::filesystem::exists(fixture.folder.gameFile()), !started);
        QCOMPARE(fixture.season.CurrentWeek, std::int16_t(started ? 1 : 6));
        // A Backups folder exists only once the season has started.
        QCOMPARE(std::filesystem::exists(fixture.folder.path() / "Backups"), started);
        if (started) {
            // With two extra questions, the closing message is box 4.
            const std::filesystem::path backup
                = fixture.dialogs.boxes[4].text.section(QLatin1Char('"'), 1, 1).toStdString();
            QVERIFY(std::filesystem::exists(backup / "Game.dat"));
            // The game file is in the backup, and the unreadable pool file is not.
            QVERIFY(!std::filesystem::exists(backup / "Pool.dat"));
        }
    }

    void helpOpensItsTopic()
    {
        WindowFixture fixture;
        NewSeasonWindow dialog(fixture.context);
        // Help works without showing the dialog, and the recorder logs the window's topic.
        test::Click(dialog.findChild<QPushButton*>(QStringLiteral("cmdHelp")));
        QCOMPARE(fixture.help.topics, QList<int>({15}));
    }
};

}  // namespace tailgate

QTEST_MAIN(tailgate::TestNewSeasonWindow)
#include "test_new_season_window.moc"
