/*
 * Qt Test cases that drive the entry windows for the roster, teams, schedule, spreads, scores and
 * picks through their widgets, found by object name, and then check the season in memory, the
 * hand-over flags, the recorded message boxes and the bytes written to the fixture's folder. Each
 * test builds its own WindowFixture, seeds its season with Schedule and AddMembers, and queues
 * message-box answers with fixture.dialogs.answer before the action that raises those boxes. Modal
 * sub-dialogs are driven by OnNextModal callbacks, which are registered before the click that
 * opens them. Key-by-key typing goes through TypeInto, so each box's input filtering applies just
 * as it would for a user.
 */
#include "gui/entry/MembersWindow.h"
#include "gui/entry/PicksEditor.h"
#include "gui/entry/ScheduleEditor.h"
#include "gui/entry/ScoresEditor.h"
#include "gui/entry/SpreadsEditor.h"
#include "gui/entry/TeamListWindow.h"
#include "model/files/data_files.h"
#include "model/files/profile_file.h"
#include "model/online/member_links.h"
#include "model/season/team_table.h"
#include "model/sportsbox/sports_box_files.h"
#include "model/text/text_codec.h"
#include "support/WindowActions.h"
#include "support/WindowFixture.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <algorithm>
#include <functional>
#include <memory>

namespace tailgate {

using test::Click;
using test::Find;
using test::OnNextModal;
using test::WindowFixture;
using ui::Answer;

namespace {

// Clicks the button whose Qt object name is `name`. The name is converted from Latin-1 because
// Find takes a QString.
void ClickNamed(QWidget& window, const char* name)
{
    Click(Find<QAbstractButton>(window, QString::fromLatin1(name)));
}

// Week 1 (index 0) holds `games` games: team 2k+1 away at team 2k+2.
void Schedule(Season& season, int games)
{
    // Each slot's index is the entry's offset inside BuiltInTeams(), so slot i gets
    // BuiltInTeams()[i]'s name, and the team numbers used in these tests index that same table.
    for (const auto& team : BuiltInTeams())
        season.TeamNames[static_cast<std::size_t>(&team - BuiltInTeams().data())] = std::string(team.name);
    // Only week 1 (Games[0]) is filled. With games = 2, game 0 is team 1 at team 2 and game 1 is
    // team 3 at team 4, so 15 games use teams 1 to 30.
    for (int game = 0; game < games; ++game) {
        season.Games[0][game].AwayTeam = static_cast<std::uint8_t>(2 * game + 1);
        season.Games[0][game].HomeTeam = static_cast<std::uint8_t>(2 * game + 2);
    }
}

// Appends members with IDs 1, 2, ... in the given order, with names fitted to NameLength. It sets
// the BoxPlayers counter to the last ID handed out and then writes the pool file. A failed write
// ends the run through qFatal.
void AddMembers(WindowFixture& fixture, std::initializer_list<const char*> names)
{
    // The ID is pre-incremented, so the first name gets 1 and BoxPlayers ends equal to the number
    // of names.
    std::int16_t id = 0;
    for (const char* name : names) {
        PlayerRec player;
        player.Name = FitToWidth(name, NameLength);
        player.PlayerId = ++id;
        fixture.season.Players.push_back(player);
    }
    fixture.season.BoxPlayers = id;
    if (!RewritePool(fixture.season.Players, fixture.folder.poolFile(), fixture.folder.rosterTempFile()).ok())
        qFatal("cannot write the roster");
}

// Focuses the box and selects all, so the keys replace the old text. The keys are then sent one at
// a time, which lets validators and key handlers reject characters. setText would bypass that, and
// tests such as "213" becoming "21" depend on it.
void TypeInto(QLineEdit* box, const QString& keys)
{
    box->setFocus();
    box->selectAll();
    QTest::keyClicks(box, keys);
}

}  // namespace

// Each private slot is one test case that QTEST_MAIN runs in turn. Every case builds its own
// fixture, so no season or folder carries over from one case to the next.
class TestEntryWindows : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // ---- Roster ----

    void rosterSavesNamesInOrderWithNewIds()
    {
        WindowFixture fixture;
        AddMembers(fixture, {"Moe", "Larry"});
        MembersWindow roster(fixture.context);
        roster.show();
        // Leading spaces are kept in the saved name, and they make "  ann" sort before every
        // letter.
        roster.addName(QStringLiteral("Curley"));
        roster.addName(QStringLiteral("  ann"));
        ClickNamed(roster, "cmdOK");

        QCOMPARE(roster.result(), int(QDialog::Accepted));
        const auto& players = fixture.season.Players;
        // The list is saved in sorted order: "  ann", "Curley", "Larry", "Moe".
        QCOMPARE(players.size(), std::size_t(4));
        QCOMPARE(TrimmedName(players[0]), std::string("  ann"));
        QCOMPARE(TrimmedName(players[1]), std::string("Curley"));
        QCOMPARE(TrimmedName(players[3]), std::string("Moe"));
        // New members are numbered in list order, not in the order added.
        QCOMPARE(players[0].PlayerId, std::int16_t(3));
        // Curley gets 4 rather than 3 even though it was added first, because "  ann" sits above
        // it in the list.
        QCOMPARE(players[1].PlayerId, std::int16_t(4));
        // Moe keeps the ID 1 that AddMembers gave it. Existing members are never renumbered.
        QCOMPARE(players[3].PlayerId, std::int16_t(1));
        // Four records of 845 bytes each, so one fixed-size record is written per member.
        QCOMPARE(std::filesystem::file_size(fixture.folder.poolFile()), std::uintmax_t(4 * 845));
        QCOMPARE(fixture.season.BoxPlayers, std::int16_t(4));
        // The raised counter is also written to the settings file, not only kept in the season.
        QVERIFY(test::ReadBytes(fixture.folder.settingsFile()).find("BoxPlayers=4") != std::string::npos);
    }

    // A pool whose counter is behind its IDs (an older or hand-made file)
    // hands out none of them again, nor a sports box player's.
    void aCounterBehindTheIdsInUseHandsOutNoneOfThem()
    {
        WindowFixture fixture;
        AddMembers(fixture, {"Moe", "Larry"});
        // The counter is set below IDs 1 and 2, which are already in use.
        fixture.season.BoxPlayers = 0;
        MembersWindow roster(fixture.context);
        roster.show();
        roster.addName(QStringLiteral("5"));
        ClickNamed(roster, "cmdOK");
        // The new member gets 3, one past the highest ID in use, and not counter + 1 = 1. Digits
        // sort before letters, so "5" is row 0.
        QCOMPARE(fixture.season.Players[0].PlayerId, std::int16_t(3));  // "5" sorts first
        QCOMPARE(fixture.season.BoxPlayers, std::int16_t(3));

        // A sports box file holding one player whose ID is 9. The next ID must now go past that
        // player as well as the pool's highest ID of 3.
        test::WriteBytes(fixture.folder.path() / "SBPlayer.dat", EncodeBoxRecords({{PaddedBoxName("Shemp"), 9}}));
        MembersWindow again(fixture.context);
        again.show();
        again.addName(QStringLiteral("4"));
        ClickNamed(again, "cmdOK");
        // The pool's highest ID is 3, but the box player holds 9, so the new member "4" gets 10.
        QCOMPARE(fixture.season.Players[0].PlayerId, std::int16_t(10));
        QVERIFY(test::ReadBytes(fixture.folder.settingsFile()).find("BoxPlayers=10") != std::string::npos);
    }

    // A saved member's private link goes to the clipboard; a new one ends the
    // old; a member not saved yet has no ID, so no link.
    void aMembersLinkIsCopiedAndRenewed()
    {
        WindowFixture fixture;
        test::LoadSample(fixture);
        MembersWindow roster(fixture.context);
        roster.show();
        auto* list = Find<QListWidget>(roster, QStringLiteral("lstPlayer"));
        list->setCurrentRow(1);  // Bob, ID 2
        // A single OK, for the box that reports the copied link.
        fixture.dialogs.answer({Answer::OK});
        ClickNamed(roster, "cmdCopyLink");
        MemberLinks links;
        // An out-parameter of LoadMemberLinks. Only the links it loads are checked here.
        bool shared = true;
        QVERIFY(LoadMemberLinks(fixture.folder, links, shared).ok());
        // The expected link is the local server prefix plus the token now stored for ID 2.
        const QString first = QStringLiteral("http://127.0.0.1:8642/m/") + QString::fromStdString(*links.tokenOf(2));
        QCOMPARE(QApplication::clipboard()->text(), first);
        QCOMPARE(fixture.dialogs.boxes.last().text, QStringLiteral("Bob's link is on the clipboard:\n") + first);

        // Yes confirms the renewal and OK dismisses the report box. The confirmation is boxes[1]
        // because boxes[0] is the first copy report.
        fixture.dialogs.answer({Answer::Yes, Answer::OK});
        ClickNamed(roster, "cmdNewLink");
        QCOMPARE(fixture.dialogs.boxes[1].text, QStringLiteral("Give Bob a new link? The old one stops working."));
        QVERIFY(LoadMemberLinks(fixture.folder, links, shared).ok());
        QCOMPARE(QApplication::clipboard()->text(),
                 QStringLiteral("http://127.0.0.1:8642/m/") + QString::fromStdString(*links.tokenOf(2)));
        // The renewed token differs from the first, so the old link no longer matches.
        QVERIFY(QApplication::clipboard()->text() != first);

        // The newly added member is the last row. It has no ID until it is saved, so both link
        // buttons are disabled for it.
        roster.addName(QStringLiteral("Shemp"));
        list->setCurrentRow(list->count() - 1);
        QVERIFY(!Find<QPushButton>(roster, "cmdCopyLink")->isEnabled());
        QVERIFY(!Find<QPushButton>(roster, "cmdNewLink")->isEnabled());
    }

    void addedThenDeletedNameLeavesNoTrace()
    {
        WindowFixture fixture;
        AddMembers(fixture, {"Moe"});
        // One Yes, for the delete confirmation.
        fixture.dialogs.answer({Answer::Yes});
        MembersWindow roster(fixture.context);
        roster.show();
        roster.addName(QStringLiteral("Shemp"));
        auto* list = Find<QListWidget>(roster, QStringLiteral("lstPlayer"));
        list->setCurrentRow(1);
        ClickNamed(roster, "cmdRemove");
        // Exactly one box is shown: deleting asks once and nothing else is raised.
        QCOMPARE(fixture.dialogs.boxes.size(), 1);
        QCOMPARE(fixture.dialogs.boxes[0].title, QStringLiteral("Delete Player"));
        QCOMPARE(fixture.dialogs.boxes[0].text,
                 QStringLiteral("Are you sure you want to delete Shemp .\nNo record of the player will remain !"));
        QCOMPARE(fixture.dialogs.boxes[0].code, 52 + 256);
        // The change flag is set by the add and the delete, even though together they cancel out.
        QVERIFY(fixture.handOver.PlayersChanged);
        ClickNamed(roster, "cmdOK");

        QCOMPARE(fixture.season.NumPlayers(), 1);
        // Shemp was never saved, so no ID was taken and the counter stays at Moe's 1.
        QCOMPARE(fixture.season.BoxPlayers, std::int16_t(1));
    }

    void noToTheCloseQuestionKeepsEverything()
    {
        WindowFixture fixture;
        AddMembers(fixture, {"Moe"});
        // A byte copy of the pool, used to prove the file is untouched when the window closes.
        const std::string before = test::ReadBytes(fixture.folder.poolFile());
        fixture.dialogs.answer({Answer::No});
        MembersWindow roster(fixture.context);
        roster.show();
        roster.addName(QStringLiteral("Shemp"));
        // Closing with an unsaved addition raises the "Cancel Player Editing" question, which is
        // answered No.
        roster.close();

        QCOMPARE(fixture.dialogs.boxes.size(), 1);
        QCOMPARE(fixture.dialogs.boxes[0].title, QStringLiteral("Cancel Player Editing"));
        QCOMPARE(fixture.season.NumPlayers(), 1);
        QCOMPARE(fixture.season.BoxPlayers, std::int16_t(1));
        // The pool file is byte-identical and the roster and counter are as before.
        QCOMPARE(test::ReadBytes(fixture.folder.poolFile()), before);
    }

    void deletingEveryoneLeavesAnEmptyRoster()
    {
        WindowFixture fixture;
        AddMembers(fixture, {"Moe", "Larry"});
        // Two Yes answers, one for each delete.
        fixture.dialogs.answer({Answer::Yes, Answer::Yes});
        MembersWindow roster(fixture.context);
        roster.show();
        auto* list = Find<QListWidget>(roster, QStringLiteral("lstPlayer"));
        for (int i = 0; i < 2; ++i) {
            // Row 0 each time, because the list shrinks after every removal.
            list->setCurrentRow(0);
            ClickNamed(roster, "cmdRemove");
        }
        QCOMPARE(Find<QLineEdit>(roster, QStringLiteral("txtNum"))->text(), QStringLiteral("0"));
        ClickNamed(roster, "cmdOK");
        QCOMPARE(fixture.season.NumPlayers(), 0);
        // An empty roster still writes the pool file with zero bytes. file_size would throw if the
        // file were missing.
        QCOMPARE(std::filesystem::file_size(fixture.folder.poolFile()), std::uintmax_t(0));
    }

    void renamingToTheSameTextLeavesTheFlag()
    {
        WindowFixture fixture;
        AddMembers(fixture, {"Moe"});
        MembersWindow roster(fixture.context);
        roster.show();
        Find<QListWidget>(roster, QStringLiteral("lstPlayer"))->setCurrentRow(0);
        // Registered before cmdEdit is clicked, because the edit dialog runs modally and the click
        // does not return until it closes. The callback accepts the dialog with the name
        // unchanged.
        const auto editing = OnNextModal(&roster, [](QDialog& edit) {
            QCOMPARE(Find<QLineEdit>(edit, QStringLiteral("TxtEditPl"))->text(), QStringLiteral("Moe"));
            Click(Find<QPushButton>(edit, QStringLiteral("cmdOK")));
        });
        ClickNamed(roster, "cmdEdit");
        // Accepting identical text does not count as an edit.
        QVERIFY(!fixture.handOver.PlayersChanged);
        QCOMPARE(roster.entries().size(), std::size_t(1));
        QCOMPARE(roster.entries().front().name, std::string("Moe"));
    }

    // A second member given a name already in use is warned of, not
    // refused: added or renamed, the name stays.
    void aNameAlreadyInUseIsWarnedOf()
    {
        WindowFixture fixture;
        AddMembers(fixture, {"Moe", "Larry"});
        MembersWindow roster(fixture.context);
        roster.show();
        // Two OKs: one for the warning on adding, one for the warning on renaming.
        fixture.dialogs.answer({Answer::OK, Answer::OK});
        roster.addName(QStringLiteral("moe "));
        QCOMPARE(fixture.dialogs.boxes.size(), 1);
        QCOMPARE(fixture.dialogs.boxes[0].title, QStringLiteral("Name In Use"));
        // The check ignores case and trailing spaces ("moe " against "Moe"), and the message shows
        // the typed name trimmed.
        QVERIFY(fixture.dialogs.boxes[0].text.startsWith(QStringLiteral("Another member is already named moe.")));
        auto* list = Find<QListWidget>(roster, QStringLiteral("lstPlayer"));
        // Sorted, Larry comes before both Moe entries.
        list->setCurrentRow(0);  // Larry
        const auto editing = OnNextModal(&roster, [](QDialog& edit) {
            auto* box = Find<QLineEdit>(edit, QStringLiteral("TxtEditPl"));
            box->setText(QStringLiteral("Moe"));
            Click(Find<QPushButton>(edit, QStringLiteral("cmdOK")));
        });
        ClickNamed(roster, "cmdEdit");
        // The rename raised the second warning.
        QCOMPARE(fixture.dialogs.boxes.size(), 2);
        // Still three members: both clashing names were kept, not refused.
        QCOMPARE(roster.entries().size(), std::size_t(3));
        list->setCurrentRow(0);
        const auto same
            = OnNextModal(&roster, [](QDialog& edit) { Click(Find<QPushButton>(edit, QStringLiteral("cmdOK"))); });
        ClickNamed(roster, "cmdEdit");  // its own name again: no warning
        QCOMPARE(fixture.dialogs.boxes.size(), 2);
    }

    // ---- Teams ----

    void teamEditsAreCutAndOnlyChangesWritten()
    {
        WindowFixture fixture;
        // No games, only the team names are filled in.
        Schedule(fixture.season, 0);
        fixture.season.TeamAbbrs = {};
        for (std::size_t slot = 0; slot < fixture.season.TeamAbbrs.size(); ++slot)
            fixture.season.TeamAbbrs[slot] = std::string(BuiltInTeams()[slot].abbr);
        TeamListWindow teams(fixture.context);
        teams.show();
        auto* list = Find<QListWidget>(teams, QStringLiteral("lstTeam"));
        // 137 teams. The schedule combo below holds one more item, the blank " ".
        QCOMPARE(list->count(), 137);
        // Name padded to a column, then the abbreviation.
        QCOMPARE(list->item(0)->text(), QStringLiteral("Air Force       Af"));
        list->setCurrentRow(0);
        const auto editing = OnNextModal(&teams, [](QDialog& edit) {
            // The name is trimmed and then cut to 16 characters: "Air Force Academy X" becomes
            // "Air Force Academ". "AFAX" is cut to 3 characters, "AFA".
            TypeInto(Find<QLineEdit>(edit, QStringLiteral("txtInput0")), QStringLiteral(" Air Force Academy X "));
            TypeInto(Find<QLineEdit>(edit, QStringLiteral("txtInput2")), QStringLiteral("AFAX"));
            Click(Find<QPushButton>(edit, QStringLiteral("cmdOK")));
        });
        ClickNamed(teams, "CmdEdit");
        QVERIFY(fixture.handOver.TeamsChanged);
        ClickNamed(teams, "CmdOK");

        // Only slot 1, the one team changed, is written, in a name section and an abbreviation
        // section with CRLF line ends. The other 136 teams are not stored.
        QCOMPARE(test::ReadBytes(fixture.folder.settingsFile()),
                 std::string("[School Name]\r\n1=Air Force Academ\r\n[School Abbr]\r\n1=AFA\r\n"));
        QCOMPARE(fixture.season.TeamNames[1], std::string("Air Force Academ"));
        QCOMPARE(fixture.season.TeamAbbrs[1], std::string("AFA"));
    }

    void aTeamNameTheSettingsFileCannotHoldIsRefused()
    {
        // Pasted, as such names come: the test keyboard types Latin-1 only.
        const auto Paste = [](QLineEdit* box, const QString& text) {
            box->setFocus();
            box->selectAll();
            box->insert(text);
        };
        WindowFixture fixture;
        fixture.dialogs.answer({Answer::OK, Answer::OK});
        // The dialog is built directly from its current name and abbreviation, with the fixture's
        // dialogs recording the boxes it raises.
        EditTeamDialog edit("Air Force", "Af", fixture.dialogs);
        edit.show();
        auto* name = Find<QLineEdit>(edit, QStringLiteral("txtInput0"));
        auto* abbr = Find<QLineEdit>(edit, QStringLiteral("txtInput2"));
        Paste(name, QStringLiteral("\u0141\u00f3d\u017a Tech"));
        // Return tries to accept. The dialog stays open because the name is refused.
        QTest::keyClick(name, Qt::Key_Return);
        QVERIFY(edit.isVisible());
        QCOMPARE(fixture.dialogs.boxes.size(), 1);
        QCOMPARE(fixture.dialogs.boxes[0].text,
                 QStringLiteral("The settings file cannot store these characters of the name: \u0141\u017a\n"
                                "Please type the name without them."));
        Paste(name, QStringLiteral("L\u00f3dz Tech"));
        Paste(abbr, QStringLiteral("\u0141T"));
        // The abbreviation is checked on its own and reported with its own wording.
        Click(Find<QPushButton>(edit, QStringLiteral("cmdOK")));
        QVERIFY(edit.isVisible());
        QCOMPARE(fixture.dialogs.boxes.size(), 2);
        QVERIFY(fixture.dialogs.boxes[1].text.contains(QStringLiteral("of the abbreviation: \u0141")));
        TypeInto(abbr, QStringLiteral("LT"));
        Click(Find<QPushButton>(edit, QStringLiteral("cmdOK")));
        QCOMPARE(edit.result(), int(QDialog::Accepted));
        // The accepted name keeps its accented character unchanged.
        QCOMPARE(edit.name(), std::string("L\u00f3dz Tech"));
    }

    void aTeamNameAnotherTeamHasIsRefused()
    {
        WindowFixture fixture;
        fixture.dialogs.answer({Answer::OK});
        const std::array<std::string, NumTeams> names = BuiltInTeamNames();
        // The clashing team's number is found in the table rather than hard-coded, because the
        // message cites it.
        const auto arkansas
            = static_cast<int>(std::find(names.begin(), names.end(), std::string("Arkansas")) - names.begin());
        EditTeamDialog edit("Air Force", "Af", fixture.dialogs);
        // The 1 matches Air Force's slot used elsewhere in these tests, which is why that name
        // below is not treated as a clash.
        edit.refuseNamesInUse(names, 1);
        edit.show();
        auto* name = Find<QLineEdit>(edit, QStringLiteral("txtInput0"));
        // Surrounding spaces and case are ignored when matching. The message quotes the stored
        // spelling "Arkansas".
        TypeInto(name, QStringLiteral(" arkansas "));
        QTest::keyClick(name, Qt::Key_Return);
        QVERIFY(edit.isVisible());
        QCOMPARE(fixture.dialogs.boxes.size(), 1);
        QCOMPARE(fixture.dialogs.boxes[0].text,
                 QStringLiteral("Team %1 is already named \"Arkansas\": two teams of one name could not be told "
                                "apart. Please type another name.")
                     .arg(arkansas));
        // Its own name, in another case, is no clash.
        TypeInto(name, QStringLiteral("AIR FORCE"));
        QTest::keyClick(name, Qt::Key_Return);
        QCOMPARE(edit.result(), int(QDialog::Accepted));
    }

    void teamResetRemovesBothSections()
    {
        WindowFixture fixture;
        test::WriteBytes(fixture.folder.settingsFile(),
                         "[School Name]\r\n1=Falcons\r\n[Options]\r\nPoolSort=Wins\r\n[school abbr]\r\n1=Fal\r\n");
        fixture.season.TeamNames[1] = "Falcons";
        fixture.dialogs.answer({Answer::Yes});
        TeamListWindow teams(fixture.context);
        teams.show();
        ClickNamed(teams, "CmdReset");
        QCOMPARE(fixture.dialogs.boxes.size(), 1);
        QCOMPARE(fixture.dialogs.boxes[0].title, QStringLiteral("Reset Unia Schools"));
        QCOMPARE(test::ReadBytes(fixture.folder.settingsFile()), std::string("[Options]\r\nPoolSort=Wins\r\n"));
        // Slot 1 returns to its built-in name in memory as well as in the file.
        QCOMPARE(fixture.season.TeamNames[1], std::string("Air Force"));
        QCOMPARE(teams.result(), int(QDialog::Accepted));
    }

    // ---- Schedule ----

    void scheduleKeepsEditsAcrossWeeksAndSavesAll()
    {
        WindowFixture fixture;
        Schedule(fixture.season, 0);
        ScheduleEditor schedule(fixture.context);
        schedule.show();
        auto* away = Find<QComboBox>(schedule, QStringLiteral("Combo1_0"));
        auto* home = Find<QComboBox>(schedule, QStringLiteral("Combo1_1"));
        // With no games, each combo starts on the blank item, which is one of its 138 items.
        QCOMPARE(away->currentText(), QStringLiteral(" "));
        QCOMPARE(away->count(), 138);
        away->setCurrentIndex(away->findText(QStringLiteral("Navy")));
        home->setCurrentIndex(home->findText(QStringLiteral("Army")));
        schedule.nextWeek();
        // CurrentWeek counts from 1, while Games[0] holds week 1.
        QCOMPARE(fixture.season.CurrentWeek, std::int16_t(2));
        QCOMPARE(away->currentText(), QStringLiteral(" "));
        schedule.previousWeek();
        // Edits made in a week survive moving away and back, before any save.
        QCOMPARE(away->currentText(), QStringLiteral("Navy"));
        // At week 1 the call only beeps. The beep counter proves that nothing else happened.
        schedule.previousWeek();  // already at week 1
        QCOMPARE(fixture.dialogs.beeps, 1);
        QVERIFY(schedule.isChanged());
        schedule.save();

        const GameTable saved = [&] {
            GameTable games{};
            (void)LoadGames(games, fixture.folder.gameFile());
            return games;
        }();
        // The away and home slots hold the team numbers of the names chosen in the combos.
        QCOMPARE(int(saved[0][0].AwayTeam), 72);
        QCOMPARE(int(saved[0][0].HomeTeam), 9);
        // The file's size covers the whole table, not just the week that was edited.
        QCOMPARE(std::filesystem::file_size(fixture.folder.gameFile()), std::uintmax_t(6840));
    }

    void selectingTheOldTeamAgainIsNoChange()
    {
        WindowFixture fixture;
        Schedule(fixture.season, 1);
        ScheduleEditor schedule(fixture.context);
        schedule.show();
        auto* away = Find<QComboBox>(schedule, QStringLiteral("Combo1_0"));
        const int old = away->currentIndex();
        // Moving away and back must compare against the loaded value, not merely note that a
        // change signal fired.
        away->setCurrentIndex(old + 1);
        away->setCurrentIndex(old);
        schedule.close();
        // No close question was asked, so the window saw no change, and closing rejects it.
        QVERIFY(fixture.dialogs.boxes.isEmpty());
        QCOMPARE(schedule.result(), int(QDialog::Rejected));
    }

    // ---- Spreads ----

    void spreadsAreTypedBesideTheUnderdogOrFavorite()
    {
        // The same checks run once for each PSEntrys option, each time with a fresh fixture.
        for (const char* entry : {"Underdog", "Favorite"}) {
            WindowFixture fixture;
            Schedule(fixture.season, 15);
            fixture.season.Options.PSEntrys = entry;
            SpreadsEditor spreads(fixture.context);
            spreads.show();
            const bool underdog = std::string(entry) == "Underdog";
            // The box that is typed into is the one beside the underdog (away) or beside the
            // favourite (home), depending on the option.
            auto* box = Find<QLineEdit>(spreads, underdog ? QStringLiteral("txtAway0") : QStringLiteral("txtHome0"));
            TypeInto(box, QStringLiteral("3.2"));
            // The "2" after the point is refused.
            QCOMPARE(box->text(), QStringLiteral("3."));
            QTest::keyClicks(box, QStringLiteral("5x"));
            // The "5" is kept and the "x" is refused.
            QCOMPARE(box->text(), QStringLiteral("3.5"));
            spreads.save();
            // Either box stores into AwaySpread. A number beside the home favourite is the away
            // team's points, so the stored value does not depend on the option.
            QCOMPARE(fixture.season.Games[0][0].AwaySpread, 3.5f);
            QCOMPARE(fixture.season.Games[0][0].HomeSpread, 0.0f);
            // The label's wording, including its padding, follows the option.
            QCOMPARE(Find<QLabel>(spreads, QStringLiteral("lblFavUnd"))->text(),
                     underdog ? QStringLiteral(" Place Point Spreads Next to Underdog ")
                              : QStringLiteral("Place Point Spreads Next to Favorite"));
        }
    }

    void theEntryOptionMovesTheBoxNotTheValue()
    {
        for (const char* entry : {"Underdog", "Favorite"}) {
            WindowFixture fixture;
            Schedule(fixture.season, 1);
            fixture.season.Games[0][0].AwaySpread = 3;
            fixture.season.Options.PSEntrys = entry;
            SpreadsEditor spreads(fixture.context);
            const bool underdog = std::string(entry) == "Underdog";
            // A stored AwaySpread of 3 is shown in the away box for Underdog and in the home box
            // for Favorite, as the reverse of the save rule above.
            QCOMPARE(Find<QLineEdit>(spreads, QStringLiteral("txtAway0"))->text(),
                     underdog ? QStringLiteral("3") : QString());
            QCOMPARE(Find<QLineEdit>(spreads, QStringLiteral("txtHome0"))->text(),
                     underdog ? QString() : QStringLiteral("3"));
        }
    }

    void gamesWithoutBothTeamsAreHidden()
    {
        WindowFixture fixture;
        Schedule(fixture.season, 2);
        // Game 1 loses its home team and so has no opponent to show.
        fixture.season.Games[0][1].HomeTeam = 0;
        SpreadsEditor spreads(fixture.context);
        QVERIFY(!Find<QLineEdit>(spreads, QStringLiteral("txtAway0"))->isHidden());
        // Game 1's row is hidden because it lacks a team.
        QVERIFY(Find<QLineEdit>(spreads, QStringLiteral("txtAway1"))->isHidden());
        // Rows past the week's games, up to row 14 (15 rows), are hidden too.
        QVERIFY(Find<QLabel>(spreads, QStringLiteral("lblHome14"))->isHidden());
    }

    void spreadsWindowKeepsItsSizeFromWeekToWeek()
    {
        WindowFixture fixture;
        Schedule(fixture.season, 2);
        for (int game = 0; game < GamesPerWeek; ++game) {
            // Week 2 has all its games, one of them involving team 40, whose name is long.
            fixture.season.Games[1][game].AwayTeam = static_cast<std::uint8_t>(game + 1);
            fixture.season.Games[1][game].HomeTeam = static_cast<std::uint8_t>(game + 40);
        }
        fixture.season.TeamNames[40] = "A Very Long School Name Indeed";
        // The window opens on week 1, which has two games.
        fixture.season.CurrentWeek = 1;
        SpreadsEditor spreads(fixture.context);
        spreads.show();
        // Waiting for exposure makes size() the laid-out size rather than a pending one.
        QVERIFY(QTest::qWaitForWindowExposed(&spreads));
        auto* up = Find<QAbstractButton>(spreads, QStringLiteral("spinUp"));
        const QSize size = spreads.size();
        const QPoint arrow = up->mapTo(&spreads, QPoint(0, 0));
        up->click();                        // two games to fifteen, one of them with the long name
        QCoreApplication::processEvents();  // any relayout still posted
        QCOMPARE(fixture.season.CurrentWeek, std::int16_t(2));
        QCOMPARE(spreads.size(), size);
        // Both the window's size and the arrow's position must stay fixed, so that repeated clicks
        // land on the same spot.
        QCOMPARE(up->mapTo(&spreads, QPoint(0, 0)), arrow);
    }

    // ---- Scores ----

    void scoresGiveWinnersWhenTheWeekIsTaken()
    {
        WindowFixture fixture;
        Schedule(fixture.season, 2);
        // Week 2 is never shown: its stored winner must stay as it is.
        fixture.season.Games[1][0] = {7, 8, 10, 3, 99, 98, 0, 0, 42, 43, 0, 0, 0};
        // Yes to the close question takes the week's scores.
        fixture.dialogs.answer({Answer::Yes});
        ScoresEditor scores(fixture.context);
        scores.show();
        auto* away = Find<QLineEdit>(scores, QStringLiteral("txtAway0"));
        TypeInto(away, QStringLiteral("213"));
        // The box holds two digits, so the third key is dropped.
        QCOMPARE(away->text(), QStringLiteral("21"));
        TypeInto(Find<QLineEdit>(scores, QStringLiteral("txtHome0")), QStringLiteral("21"));
        // Only the digit survives: "a", "-" and "." are refused, leaving 7.
        TypeInto(Find<QLineEdit>(scores, QStringLiteral("txtAway1")), QStringLiteral("a-7."));
        scores.close();

        QCOMPARE(fixture.dialogs.boxes.size(), 1);
        QCOMPARE(fixture.dialogs.boxes[0].title, QStringLiteral("Cancel Game Scores"));
        const GameRec& tie = fixture.season.Games[0][0];
        // A 21-21 tie sets neither a winner nor a loser, but both scores are still stored.
        QCOMPARE(int(tie.Winner), 0);
        QCOMPARE(int(tie.Loser), 0);
        QCOMPARE(int(tie.WinScore), 21);
        QCOMPARE(int(tie.LoseScore), 21);
        QCOMPARE(int(fixture.season.Games[0][1].AwayScore), 7);
        // Team 3 is game 1's away team. It is the winner with 7 against a home box left empty.
        QCOMPARE(int(fixture.season.Games[0][1].Winner), 3);
        QCOMPARE(int(fixture.season.Games[1][0].Winner), 42);
        QCOMPARE(int(fixture.season.Games[1][0].WinScore), 99);
    }

    // The schedule, spreads and scores windows save through one path: a
    // Game.dat that failed to load is never overwritten, and the window
    // stays open with its edits.
    void weekEditorsLeaveAnUnreadScheduleFileAlone()
    {
        using Open = std::function<std::unique_ptr<WeekEditor>(PoolContext&)>;
        // One factory per editor type, so the same save-failure checks run against each one
        // through the WeekEditor interface.
        const std::pair<const char*, Open> editors[] = {
            {"schedule", [](PoolContext& context) { return std::make_unique<ScheduleEditor>(context); }},
            {"spreads", [](PoolContext& context) { return std::make_unique<SpreadsEditor>(context); }},
            {"scores", [](PoolContext& context) { return std::make_unique<ScoresEditor>(context); }},
        };
        for (const auto& [name, open] : editors) {
            WindowFixture fixture;
            Schedule(fixture.season, 1);
            // The game file's exact bytes must come back unchanged after the failed save.
            const std::string before(19 * 7, 'x');
            test::WriteBytes(fixture.folder.gameFile(), before);
            // Marks the game file as not read, which is the condition that save() must refuse.
            fixture.season.Unread.games = true;
            // OK dismisses the "Save Failed" box.
            fixture.dialogs.answer({Answer::OK});
            const std::unique_ptr<WeekEditor> editor = open(fixture.context);
            editor->show();
            editor->save();
            QVERIFY2(fixture.dialogs.boxes.size() == 1, name);
            QCOMPARE(fixture.dialogs.boxes[0].title, QStringLiteral("Save Failed"));
            QVERIFY2(fixture.dialogs.boxes[0].text.contains(QStringLiteral("Game.dat\" could not be read")), name);
            // A result of 0 is QDialog::Rejected: the editor was not accepted or closed by the
            // save.
            QVERIFY2(editor->result() == 0, name);
            QVERIFY2(test::ReadBytes(fixture.folder.gameFile()) == before, name);
        }
    }

    // ---- Picks ----

    void quickPicksAndConfidenceTyping()
    {
        WindowFixture fixture;
        Schedule(fixture.season, 10);
        fixture.season.Options.PoolSort = "Confidence";
        fixture.season.Options.MaxCPoints = "MaxGames";
        fixture.season.Games[0][1].HomeSpread = 7;  // home team gets points: away is favoured
        AddMembers(fixture, {"Moe"});
        // The random source always returns 0, so draws in this test are fixed.
        PicksEditor picks(fixture.context, [] { return 0.0; });
        picks.show();
        // The confidence checks run when focus leaves a box, so the window must be active.
        QVERIFY(QTest::qWaitForWindowActive(&picks));

        // Picks each game's favourite. Game 0 has no spread and gets the home team; game 1's
        // spread makes the away team the favourite.
        ClickNamed(picks, "cmdFav");
        QVERIFY(Find<QRadioButton>(picks, QStringLiteral("OpHome0"))->isChecked());
        QVERIFY(Find<QRadioButton>(picks, QStringLiteral("OpAway1"))->isChecked());
        // lblNotUsed labels are indexed by value - 1. With 10 games, values run from 6 to 15.
        QVERIFY(Find<QLabel>(picks, QStringLiteral("lblNotUsed4"))->isHidden());  // 5 is below 16 - 10
        QVERIFY(!Find<QLabel>(picks, QStringLiteral("lblNotUsed5"))->isHidden());

        auto* box = Find<QLineEdit>(picks, QStringLiteral("Text1_0"));
        box->setFocus();
        QTest::keyClicks(box, QStringLiteral("123"));
        // The box keeps only two digits, so it is left holding 23, which is out of range.
        QCOMPARE(box->text(), QStringLiteral("23"));

        // 23 is out of range: answered Yes, the box is emptied.
        fixture.dialogs.answer({Answer::Yes});
        // Moving focus away triggers the range check on Text1_0.
        Find<QLineEdit>(picks, QStringLiteral("Text1_1"))->setFocus();
        // QTRY_ waits for the focus change to be handled and the box to be raised.
        QTRY_COMPARE(fixture.dialogs.boxes.size(), 1);
        QCOMPARE(fixture.dialogs.boxes[0].title, QStringLiteral("Possible Incorrect Entry"));
        QCOMPARE(fixture.dialogs.boxes[0].text,
                 QStringLiteral("You should be entering a value between 6 and 15. Would you like to correct it ?"));
        QTRY_VERIFY(box->text().isEmpty());
    }

    void confidenceButtonsFillTheWeeksRange()
    {
        WindowFixture fixture;
        Schedule(fixture.season, 10);
        fixture.season.Options.PoolSort = "Confidence";
        fixture.season.Options.MaxCPoints = "MaxGames";
        AddMembers(fixture, {"Moe"});
        PicksEditor picks(fixture.context, [] { return 0.0; });
        picks.show();
        const auto box
            = [&picks](int game) { return Find<QLineEdit>(picks, QStringLiteral("Text1_%1").arg(game))->text(); };
        const auto available = [&picks](int value) {
            return !Find<QLabel>(picks, QStringLiteral("lblNotUsed%1").arg(value - 1))->isHidden();
        };

        // Ascending assigns 6 to 15 in game order and marks each value as used.
        ClickNamed(picks, "cmdCAscend");
        QCOMPARE(box(0), QStringLiteral("6"));
        QCOMPARE(box(9), QStringLiteral("15"));
        // 6 and 15 are now taken, and 1 was never in the week's range.
        QVERIFY(!available(6) && !available(15) && !available(1));
        QVERIFY(picks.isChanged());

        ClickNamed(picks, "cmdCDescend");
        QCOMPARE(box(0), QStringLiteral("15"));
        QCOMPARE(box(9), QStringLiteral("6"));

        // Adding 5 to the fixed draw order gives 7 for the first game and 6 for the last.
        ClickNamed(picks, "CmdPts");  // draws fixed at 0: 2, 3, ..., 10, 1, raised by 5
        QCOMPARE(box(0), QStringLiteral("7"));
        QCOMPARE(box(9), QStringLiteral("6"));

        ClickNamed(picks, "cmdCClear");
        QVERIFY(box(0).isEmpty());
        // Clearing frees 6 to 15 again, while 5 stays hidden as out of range.
        QVERIFY(available(6) && available(15) && !available(5));
    }

    void randomQuickPicksDrawEachGame()
    {
        WindowFixture fixture;
        Schedule(fixture.season, 2);
        AddMembers(fixture, {"Moe"});
        double next = 0.9;
        // The source alternates 0.1, 0.9, ..., starting from 0.9. Here 0.1 picks the away team and
        // 0.9 the home team.
        PicksEditor picks(fixture.context, [&next] { return next = 1.0 - next; });  // 0.1, 0.9, ...
        picks.show();
        ClickNamed(picks, "cmdGms");
        QVERIFY(Find<QRadioButton>(picks, QStringLiteral("OpAway0"))->isChecked());
        QVERIFY(Find<QRadioButton>(picks, QStringLiteral("OpHome1"))->isChecked());
        QVERIFY(Find<QLineEdit>(picks, QStringLiteral("Text1_0"))->isHidden());  // not a confidence pool
        picks.save();
        // Picks store team numbers: game 0's away team is 1 and game 1's home team is 4.
        QCOMPARE(int(fixture.season.Players[0].Picks[0][0]), 1);
        QCOMPARE(int(fixture.season.Players[0].Picks[0][1]), 4);
    }

    void duplicateAnsweredNoStillGetsTheRangeCheck()
    {
        WindowFixture fixture;
        Schedule(fixture.season, 3);
        fixture.season.Options.PoolSort = "Confidence";
        AddMembers(fixture, {"Moe"});
        // Game 0 already holds confidence 9.
        fixture.season.Players[0].Conf[0][0] = 9;
        fixture.season.Players[0].Picks[0][0] = 1;
        // No to the duplicate question, then No to the range question.
        fixture.dialogs.answer({Answer::No, Answer::No});
        PicksEditor picks(fixture.context, [] { return 0.0; });
        picks.show();
        QVERIFY(QTest::qWaitForWindowActive(&picks));
        auto* box = Find<QLineEdit>(picks, QStringLiteral("Text1_1"));
        box->setFocus();
        QTest::keyClicks(box, QStringLiteral("9"));
        Find<QLineEdit>(picks, QStringLiteral("Text1_2"))->setFocus();
        // Both boxes are raised, in order: answering No to the duplicate does not skip the range
        // check.
        QTRY_COMPARE(fixture.dialogs.boxes.size(), 2);
        QCOMPARE(fixture.dialogs.boxes[0].title, QStringLiteral("Duplicate Value"));
        QCOMPARE(fixture.dialogs.boxes[0].code, 20);
        QCOMPARE(fixture.dialogs.boxes[1].title, QStringLiteral("Possible Incorrect Entry"));
        // Both answers were No, so the typed 9 stays.
        QCOMPARE(box->text(), QStringLiteral("9"));
    }

    void confidenceOnlyEditsAskAndFollowTheAnswer()
    {
        // The same edits run under each answer, each time with a fresh fixture.
        for (const Answer answer : {Answer::No, Answer::Yes}) {
            WindowFixture fixture;
            Schedule(fixture.season, 15);
            fixture.season.Options.PoolSort = "Confidence";
            AddMembers(fixture, {"Moe"});
            fixture.dialogs.answer({answer});
            PicksEditor picks(fixture.context, [] { return 0.0; });
            picks.show();
            // setText bypasses key filtering. The edits touch only the confidence and tiebreak
            // boxes, not the picks.
            Find<QLineEdit>(picks, QStringLiteral("Text1_0"))->setText(QStringLiteral("15"));
            Find<QLineEdit>(picks, QStringLiteral("txtMP"))->setText(QStringLiteral("41"));
            picks.close();

            QCOMPARE(fixture.dialogs.boxes.size(), 1);
            QCOMPARE(fixture.dialogs.boxes[0].title, QStringLiteral("Cancel Player Picks"));
            std::vector<PlayerRec> saved;
            // Read back from the file, so the check shows what closing actually wrote.
            QVERIFY(LoadPool(saved, fixture.folder.poolFile()).ok());
            const int expectedConf = answer == Answer::Yes ? 15 : 0;
            // Yes saves 15. No leaves the file's default of 0.
            QCOMPARE(int(saved[0].Conf[0][0]), expectedConf);
            QCOMPARE(int(saved[0].Tiebreak[0]), answer == Answer::Yes ? 41 : 0);
            // The selected player in the hand-over is 0 after either answer.
            QCOMPARE(fixture.handOver.SelPlayer, std::int16_t(0));
        }
    }

    // An older file's tiebreak of 150 shows cut to the box's two digits;
    // saving other changes keeps it, editing the box replaces it.
    void aTiebreakTheBoxCannotShowIsKeptUnlessEdited()
    {
        // An empty string leaves the tiebreak box alone, while "7" types over it.
        for (const char* typed : {"", "7"}) {
            WindowFixture fixture;
            Schedule(fixture.season, 15);
            fixture.season.Options.PoolSort = "Confidence";
            AddMembers(fixture, {"Moe"});
            fixture.season.Players[0].Tiebreak[0] = 150;
            // Yes to the close question saves the confidence edit.
            fixture.dialogs.answer({Answer::Yes});
            PicksEditor picks(fixture.context, [] { return 0.0; });
            picks.show();
            Find<QLineEdit>(picks, QStringLiteral("Text1_0"))->setText(QStringLiteral("15"));
            if (*typed != '\0')
                Find<QLineEdit>(picks, QStringLiteral("txtMP"))->setText(QString::fromLatin1(typed));
            picks.close();
            std::vector<PlayerRec> saved;
            QVERIFY(LoadPool(saved, fixture.folder.poolFile()).ok());
            QCOMPARE(int(saved[0].Conf[0][0]), 15);
            // The untouched box keeps 150 in the file even though it displays fewer digits. An
            // edit replaces it.
            QCOMPARE(int(saved[0].Tiebreak[0]), *typed == '\0' ? 150 : 7);
        }
    }
};

}  // namespace tailgate

// QTEST_MAIN supplies main and the QApplication these windows need. The .moc include is required
// because the Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(tailgate::TestEntryWindows)
#include "test_entry_windows.moc"
