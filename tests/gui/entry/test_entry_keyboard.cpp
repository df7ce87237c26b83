// Every way out of a box, typed or pasted, meets the same rules.
#include "gui/entry/MembersWindow.h"
#include "gui/entry/PicksEditor.h"
#include "gui/entry/ScheduleEditor.h"
#include "gui/entry/ScoresEditor.h"
#include "gui/entry/SpreadsEditor.h"
#include "gui/entry/TeamListWindow.h"
#include "model/files/data_files.h"
#include "model/season/team_table.h"
#include "model/text/text_codec.h"
#include "support/WindowActions.h"
#include "support/WindowFixture.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QToolButton>

#include <functional>

namespace tailgate {

using test::Find;
using test::WindowFixture;
using ui::Answer;

namespace {

// Week 1 and week 2 hold `games` games each: team 2k+1 away at team 2k+2.
void Schedule(Season& season, int games)
{
    season.TeamNames = BuiltInTeamNames();
    for (int week = 0; week < 2; ++week) {
        for (int game = 0; game < games; ++game) {
            season.Games[week][game].AwayTeam = static_cast<std::uint8_t>(2 * game + 1);
            season.Games[week][game].HomeTeam = static_cast<std::uint8_t>(2 * game + 2);
        }
    }
}

void AddMember(WindowFixture& fixture, const char* name)
{
    PlayerRec player;
    player.Name = FitToWidth(name, NameLength);
    player.PlayerId = 1;
    fixture.season.Players.push_back(player);
    fixture.season.BoxPlayers = 1;
    if (!SavePool(fixture.season.Players, fixture.folder.poolFile()).ok())
        qFatal("cannot write the roster");
}

// The tests send keys to QApplication::focusWidget(), which is only meaningful in the active
// window, so a window that never becomes active ends the run at once instead of letting later
// checks fail for an unclear reason.
void Activate(QWidget& window)
{
    window.show();
    QApplication::setActiveWindow(&window);
    if (!QTest::qWaitForWindowActive(&window))
        qFatal("the window did not become active");
}

void TypeInto(QLineEdit* box, const QString& keys)
{
    // Processing events after setFocus lets the focus change be handled before the first key
    // arrives, so every key lands in this box.
    box->setFocus();
    QApplication::processEvents();
    QTest::keyClicks(box, keys);
}

void Paste(QLineEdit* box, const QString& text)
{
    // Selecting everything before Ctrl+V makes the paste replace the box's whole text, so each
    // paste is judged alone, through the same path a user's paste takes.
    QApplication::clipboard()->setText(text);
    box->setFocus();
    box->selectAll();
    QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
}

}  // namespace

class TestEntryKeyboard : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Each of the five ways out is tried with both answers, so ten fresh fixtures run. Each types
    // 99 into week 1's first confidence box, a value the editor questions. Yes means the member
    // wants to correct it, so nothing else may happen. No keeps the value, and the way then goes
    // on with its own action.
    void confidenceCheckRunsOnceOnEveryWayOut()
    {
        struct Way {
            const char* name;
            std::function<void(PicksEditor&)> act;
            bool closes;  // when the value is kept
        };
        // A way with closes set, Alt+O or Escape, ends with the window gone once the value is
        // kept; the others move within the window and leave it shown.
        const Way ways[] = {
            {"Alt+O", [](PicksEditor&) { QTest::keyClick(QApplication::focusWidget(), Qt::Key_O, Qt::AltModifier); },
             true},
            {"spin arrow", [](PicksEditor& picks) { test::Click(Find<QToolButton>(picks, "spinUp")); }, false},
            {"PageDown", [](PicksEditor&) { QTest::keyClick(QApplication::focusWidget(), Qt::Key_PageDown); }, false},
            {"Escape", [](PicksEditor&) { QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape); }, true},
            {"member change", [](PicksEditor& picks) { Find<QComboBox>(picks, "Combo1")->setCurrentIndex(1); }, false},
        };
        for (const Way& way : ways) {
            for (const Answer answer : {Answer::Yes, Answer::No}) {
                WindowFixture fixture;
                Schedule(fixture.season, 3);
                fixture.season.Options.PoolSort = "Confidence";
                AddMember(fixture, "Moe");
                AddMember(fixture, "Shemp");
                // Conf[1][0] is week 2's first game. The final check of each pass proves that no
                // way out, whichever answer is given, writes week 1's typed value over it.
                fixture.season.Players[0].Conf[1][0] = 2;  // week 2's stored value must survive
                PicksEditor picks(fixture.context, [] { return 0.0; });
                Activate(picks);
                QLineEdit* box = Find<QLineEdit>(picks, "Text1_0");
                TypeInto(box, QStringLiteral("99"));
                // Escape closes with a save question after the check.
                fixture.dialogs.answer({answer, Answer::No});
                // Two answers are queued: the first for the confidence check, the second, No, for
                // the save question that only Escape goes on to ask.
                way.act(picks);

                // Labels each failure with the way and the answer, so a failing pass among the ten
                // can be told apart.
                const QString what = QStringLiteral("%1, answer %2").arg(way.name).arg(int(answer));
                // An access key clicks its button after a moment.
                QTRY_VERIFY2(!fixture.dialogs.boxes.isEmpty(), qPrintable(what));
                QCOMPARE(fixture.dialogs.boxes[0].title, QStringLiteral("Possible Incorrect Entry"));
                // Counting every "Possible…" box proves the check runs exactly once even when one
                // action both leaves the box and changes the week or member.
                const int checks = int(std::count_if(fixture.dialogs.boxes.begin(), fixture.dialogs.boxes.end(),
                                                     [](const auto& b) { return b.title.startsWith("Possible"); }));
                QVERIFY2(checks == 1, qPrintable(what));
                if (answer == Answer::Yes) {
                    // Nothing happened but the correction.
                    QVERIFY2(picks.isVisible(), qPrintable(what));
                    QCOMPARE(picks.shownWeek(), 1);
                    QCOMPARE(picks.shownPlayer(), 0);
                    QVERIFY(box->text().isEmpty());
                    QVERIFY(box->hasFocus());
                } else {
                    // With No the value stands, so the window is hidden exactly for the ways
                    // marked to close.
                    QVERIFY2(picks.isVisible() != way.closes, qPrintable(what));
                }
                QCOMPARE(int(fixture.season.Players[0].Conf[1][0]), 2);
            }
        }
    }

    void cancelClickedSkipsTheCheck()
    {
        WindowFixture fixture;
        Schedule(fixture.season, 3);
        fixture.season.Options.PoolSort = "Confidence";
        AddMember(fixture, "Moe");
        PicksEditor picks(fixture.context, [] { return 0.0; });
        Activate(picks);
        TypeInto(Find<QLineEdit>(picks, "Text1_0"), QStringLiteral("99"));
        fixture.dialogs.answer({Answer::No});
        test::Click(Find<QPushButton>(picks, "cmdCancel"));
        QApplication::processEvents();
        QCOMPARE(fixture.dialogs.boxes.size(), 1);
        QCOMPARE(fixture.dialogs.boxes[0].title, QStringLiteral("Cancel Player Picks"));
    }

    void pastedTextMeetsTheTypingRules()
    {
        WindowFixture fixture;
        Schedule(fixture.season, 3);
        fixture.season.Options.PoolSort = "Confidence";
        AddMember(fixture, "Moe");
        {
            ScoresEditor scores(fixture.context);
            Activate(scores);
            QLineEdit* box = Find<QLineEdit>(scores, "txtAway0");
            // Letters, a sign, an exponent and a decimal are all refused outright, and the earlier
            // 7 stays.
            for (const char* refused : {"ab", "-5", "1e5", "3.2"}) {
                box->setText(QStringLiteral("7"));
                Paste(box, QString::fromLatin1(refused));
                QCOMPARE(box->text(), QStringLiteral("7"));
            }
            Paste(box, QStringLiteral("12345"));
            // A score box keeps at most two digits, so a long paste is cut rather than refused:
            // 12345 gives 12.
            QCOMPARE(box->text(), QStringLiteral("12"));
        }
        {
            SpreadsEditor spreads(fixture.context);
            Activate(spreads);
            QLineEdit* box = Find<QLineEdit>(spreads, "txtAway0");
            // The spread cases show the rules: a sign or exponent is refused, with the box left
            // empty; at most two digits stand before the point and one after it, and that one must
            // be 5, so 3.2 and 10.25 keep only "3." and "10."; a comma counts as the point, so a
            // lone "," becomes 0.5.
            struct Case {
                const char* pasted;
                const char* shown;
            } const cases[] = {{"-3.2", ""},   {"1e5", ""},      {"12345", "12"}, {"3.2", "3."},    {"10.25", "10."},
                               {"3.5", "3.5"}, {"1.5.5", "1.5"}, {"3,5", "3.5"},  {"10,5", "10.5"}, {",", "0.5"}};
            for (const Case& c : cases) {
                box->clear();
                Paste(box, QString::fromLatin1(c.pasted));
                QCOMPARE(box->text(), QString::fromLatin1(c.shown));
            }
            // Typed in the middle of a text: "3.5" becomes "3.25" for a moment.
            box->setText(QStringLiteral("3.5"));
            // The cursor sits between the point and the 5, so typing 2 gives a second decimal
            // digit, which the box cuts back as it does a pasted 3.2.
            box->setCursorPosition(2);
            QTest::keyClick(box, Qt::Key_2);
            QCOMPARE(box->text(), QStringLiteral("3."));
            // A decimal comma, as a German keyboard types it, is the point.
            box->clear();
            TypeInto(box, QStringLiteral("3,5"));
            QCOMPARE(box->text(), QStringLiteral("3.5"));
            // The Egyptian Arabic locale's decimal sign is neither a point nor a comma. The event
            // below carries only that sign as its text, and the box must still store a point. The
            // default locale is put back before the compare so that later steps run under the C
            // locale.
            QLocale::setDefault(QLocale(QLocale::Arabic, QLocale::Egypt));
            box->clear();
            TypeInto(box, QStringLiteral("7"));
            QKeyEvent sign(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QLocale().decimalPoint());
            QApplication::sendEvent(box, &sign);
            TypeInto(box, QStringLiteral("5"));
            QLocale::setDefault(QLocale::c());
            QCOMPARE(box->text(), QStringLiteral("7.5"));
        }
        {
            PicksEditor picks(fixture.context, [] { return 0.0; });
            Activate(picks);
            QLineEdit* box = Find<QLineEdit>(picks, "Text1_0");
            Paste(box, QStringLiteral("ab"));
            QVERIFY(box->text().isEmpty());
            // A confidence box also keeps two digits: 300 becomes 30, which the later check still
            // questions.
            Paste(box, QStringLiteral("300"));
            QCOMPARE(box->text(), QStringLiteral("30"));
            QLineEdit* tiebreak = Find<QLineEdit>(picks, "txtMP");
            Paste(tiebreak, QStringLiteral("12345"));
            QCOMPARE(tiebreak->text(), QStringLiteral("12"));
            // The pasted confidence value is checked like a typed one.
            fixture.dialogs.answer({Answer::No});
            // Alt+O pressed from the tiebreak box must still check the confidence value pasted
            // earlier. The check appears after a short delay, so the compare waits for it.
            tiebreak->setFocus();
            QTest::keyClick(tiebreak, Qt::Key_O, Qt::AltModifier);
            QTRY_COMPARE(fixture.dialogs.boxes.size(), 1);
            QCOMPARE(fixture.dialogs.boxes[0].title, QStringLiteral("Possible Incorrect Entry"));
        }
    }

    void keyboardChoosesASideInEveryRow()
    {
        WindowFixture fixture;
        Schedule(fixture.season, 2);
        AddMember(fixture, "Moe");
        PicksEditor picks(fixture.context, [] { return 0.0; });
        Activate(picks);
        auto* none0 = Find<QRadioButton>(picks, "OpNone0");
        auto* home0 = Find<QRadioButton>(picks, "OpHome0");
        auto* none1 = Find<QRadioButton>(picks, "OpNone1");
        QVERIFY(none0->isChecked());
        none0->setFocus();
        // Left moves from None to Home and checks it. The arrow keys both select and move focus
        // within the row.
        QTest::keyClick(none0, Qt::Key_Left);
        QVERIFY(home0->isChecked());
        QVERIFY(home0->hasFocus());
        // Tab goes on to the next row's checked button, not its first one.
        QTest::keyClick(home0, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(none1));
    }

    void spaceInATeamBoxSearches()
    {
        WindowFixture fixture;
        fixture.season.TeamNames = BuiltInTeamNames();
        ScheduleEditor schedule(fixture.context);
        Activate(schedule);
        auto* combo = Find<QComboBox>(schedule, "Combo1_0");
        combo->setFocus();
        QTest::keyClicks(combo, QStringLiteral("san f"));
        QCOMPARE(combo->currentText(), QStringLiteral("San Francisco[P]"));
    }

    void aTeamTwiceInAWeekAsksBeforeSaving()
    {
        for (const Answer answer : {Answer::No, Answer::Yes}) {
            WindowFixture fixture;
            Schedule(fixture.season, 2);
            // Week 1's second game now has team 1 at home while its first game has team 1 away, so
            // one team plays twice. Answering No keeps the editor open, and Yes saves and closes
            // it.
            fixture.season.Games[0][1].HomeTeam = 1;  // team 1 in games 1 and 2
            fixture.dialogs.answer({answer});
            ScheduleEditor schedule(fixture.context);
            Activate(schedule);
            test::Click(Find<QPushButton>(schedule, "CmdOK"));
            QCOMPARE(fixture.dialogs.boxes.size(), 1);
            QVERIFY(fixture.dialogs.boxes[0].text.contains(QStringLiteral("Week 1: Air Force in games 1 and 2")));
            QCOMPARE(schedule.isVisible(), answer == Answer::No);
        }
    }

    void memberNamesAreStoredAsShown()
    {
        WindowFixture fixture;
        QStringList added;
        AddMembersDialog add([&added](const QString& name) { added.append(name); }, fixture.dialogs);
        Activate(add);
        auto* box = Find<QLineEdit>(add, "TxtAddPl");
        auto* cmdAdd = Find<QPushButton>(add, "cmdOK");
        TypeInto(box, QStringLiteral("   "));
        QVERIFY(!cmdAdd->isEnabled());
        QTest::keyClick(box, Qt::Key_Return);
        QVERIFY(added.isEmpty());

        box->clear();
        TypeInto(box, QStringLiteral("Bartholomew Montgomery III"));
        // Typing stops at 18 characters, so the rest of the name is dropped as it is typed.
        QCOMPARE(box->text(), QStringLiteral("Bartholomew Montgo"));

        box->setText(QStringLiteral("Łukasz Żółć"));
        // The refused name lists the letters it cannot store, ŁŻłć, but not ó, which José Núñez
        // shows to be allowed. The box keeps the name for editing, and the callback is not called.
        fixture.dialogs.answer({Answer::OK});
        test::Click(cmdAdd);
        QVERIFY(added.isEmpty());
        QCOMPARE(fixture.dialogs.boxes.size(), 1);
        QVERIFY(fixture.dialogs.boxes[0].text.contains(QStringLiteral("ŁŻłć")));
        QCOMPARE(box->text(), QStringLiteral("Łukasz Żółć"));  // left for correcting

        box->setText(QStringLiteral("José Núñez"));
        test::Click(cmdAdd);
        QCOMPARE(added, QStringList{QStringLiteral("José Núñez")});
    }

    void rosterOfAnUnreadFileIsNotSaved()
    {
        WindowFixture fixture;
        const std::string before(845 * 3, ' ');
        test::WriteBytes(fixture.folder.poolFile(), before);
        // With Unread.pool set, saving must refuse and show Save Failed, and Pool.dat keeps every
        // byte it had; the window stays open and still holds the added name.
        fixture.season.Unread.pool = true;  // as when Pool.dat failed to load
        fixture.dialogs.answer({Answer::OK});
        MembersWindow roster(fixture.context);
        roster.addName(QStringLiteral("Moe"));
        roster.save();
        QCOMPARE(fixture.dialogs.boxes.size(), 1);
        QCOMPARE(fixture.dialogs.boxes[0].title, QStringLiteral("Save Failed"));
        QVERIFY(fixture.dialogs.boxes[0].text.contains(QStringLiteral("Pool.dat\" could not be read")));
        QCOMPARE(roster.result(), 0);  // still open, the new name kept
        QCOMPARE(int(roster.entries().size()), 1);
        QCOMPARE(test::ReadBytes(fixture.folder.poolFile()), before);
    }

    void enterInTheTeamDialogFollowsItsBox()
    {
        test::ScriptedDialogs dialogs;
        {
            EditTeamDialog edit("Air Force", "Af", dialogs);
            Activate(edit);
            auto* name = Find<QLineEdit>(edit, "txtInput0");
            name->setFocus();
            name->clear();
            QTest::keyClick(name, Qt::Key_Return);
            QVERIFY(edit.isVisible());  // an empty box: nothing
        }
        {
            EditTeamDialog edit("Air Force", "Af", dialogs);
            Activate(edit);
            Find<QLineEdit>(edit, "txtInput2")->clear();  // OK now disabled
            auto* name = Find<QLineEdit>(edit, "txtInput0");
            name->setFocus();
            QTest::keyClick(name, Qt::Key_Return);
            QCOMPARE(edit.result(), int(QDialog::Accepted));
        }
    }
};

}  // namespace tailgate

// QTEST_MAIN creates the QApplication and runs every private slot as a test. The moc include is
// needed because the Q_OBJECT class is defined in this .cpp file.
QTEST_MAIN(tailgate::TestEntryKeyboard)
#include "test_entry_keyboard.moc"
