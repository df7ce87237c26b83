// Every window can be worked from the keyboard and read by a screen reader.
#include "gui/MainWindow.h"
#include "gui/entry/GameImportWindow.h"
#include "gui/entry/MembersWindow.h"
#include "gui/entry/PicksEditor.h"
#include "gui/entry/PicksImportWindow.h"
#include "gui/entry/ScheduleEditor.h"
#include "gui/entry/ScoresEditor.h"
#include "gui/entry/SpreadsEditor.h"
#include "gui/entry/TeamListWindow.h"
#include "gui/online/PicksOnlineWindow.h"
#include "gui/options/AboutWindow.h"
#include "gui/options/BackgroundWindow.h"
#include "gui/options/NewSeasonWindow.h"
#include "gui/options/OptionsWindow.h"
#include "gui/platform/OutputChooser.h"
#include "gui/platform/ReportView.h"
#include "gui/platform/SpinButton.h"
#include "gui/reports/AllPicksWindow.h"
#include "gui/reports/GameResultsWindow.h"
#include "gui/reports/PickMatrixWindow.h"
#include "gui/reports/PicksheetWindow.h"
#include "gui/reports/PublishWeek.h"
#include "gui/scoring/MarqueeWindow.h"
#include "gui/scoring/MemberGraphWindow.h"
#include "gui/scoring/MemberStatsWindow.h"
#include "gui/scoring/PoolRoomWindow.h"
#include "gui/scoring/PoolStatisticsWindow.h"
#include "gui/scoring/StandingsWindow.h"
#include "gui/sportsbox/SportsBoxPrintWindow.h"
#include "gui/sportsbox/SportsBoxWindow.h"
#include "model/entry/entry_rules.h"
#include "model/files/season_load.h"
#include "model/season/team_table.h"
#include "server/picks_server.h"
#include "support/SampleSeason.h"
#include "support/WindowActions.h"
#include "support/WindowFixture.h"
#include "support/test_files.h"

#include <QAbstractScrollArea>
#include <QAbstractSlider>
#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QListView>
#include <QListWidget>
#include <QMap>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QStyleOptionComboBox>
#include <QTest>

#include <functional>
#include <memory>

namespace tailgate {

using test::Find;
using test::OnNextModal;
using test::WindowFixture;

namespace {

// Key clicks and focus changes only reach the active window, so every test waits for activation
// here; qFatal ends the whole run if the window does not become active.
void Activate(QWidget& window)
{
    window.show();
    QApplication::setActiveWindow(&window);
    if (!QTest::qWaitForWindowActive(&window))
        qFatal("the window did not become active");
}

// The letter that Alt types to reach a caption ("&Print" -> "P"), or "".
QString AccessKey(const QString& caption)
{
    // mnemonic yields Alt plus the letter after '&'; section after the last '+' keeps "P" from
    // "Alt+P", and toUpper makes "&print" and "&Print" the same key.
    const QKeySequence key = QKeySequence::mnemonic(caption);
    return key.isEmpty() ? QString() : key.toString().section(QLatin1Char('+'), -1).toUpper();
}

// The caption a control is reached by, if it has one of its own.
QString CaptionOf(QWidget* widget)
{
    // A button's text holds its mnemonic directly.
    if (auto* button = qobject_cast<QAbstractButton*>(widget))
        return button->text();
    // A label's caption counts only when it has a buddy, because only then does its Alt key move
    // the focus somewhere.
    if (auto* label = qobject_cast<QLabel*>(widget))
        return label->buddy() != nullptr ? label->text() : QString();
    if (auto* frame = qobject_cast<QGroupBox*>(widget))
        return frame->title();
    return {};
}

// A control that shows no words of its own, so a screen reader has only
// its accessible name to say.
bool ShowsNoText(QWidget* widget)
{
    // Parts of Qt's own controls (a list's scroll bars, a table's corner
    // button) are named by Qt.
    if (qobject_cast<QAbstractScrollArea*>(widget->parentWidget()) != nullptr)
        return false;
    // Both the widget and its parent are checked, since Qt names its internal children with a
    // "qt_" prefix.
    for (const QWidget* part : {widget, widget->parentWidget()}) {
        if (part != nullptr && part->objectName().startsWith(QLatin1String("qt_")))
            return false;
    }
    if (auto* button = qobject_cast<QAbstractButton*>(widget))
        return button->text().isEmpty();
    // The remaining textless controls are spin buttons, sliders, labels that take drops, and plain
    // QWidget areas (whose class is exactly QWidget) that can take focus.
    return qobject_cast<ui::SpinButton*>(widget) != nullptr || qobject_cast<QAbstractSlider*>(widget) != nullptr
        || (qobject_cast<QLabel*>(widget) != nullptr && widget->acceptDrops())
        || (widget->metaObject() == &QWidget::staticMetaObject && widget->focusPolicy() != Qt::NoFocus);
}

// Fifteen games in the week (0-based), ten of them scored, every one picked
// by the first member with its confidence points.
void FillWeek(Season& season, int week)
{
    // The week index starts at 0 here, while CurrentWeek starts at 1; callers pass CurrentWeek -
    // 1.
    auto& games = season.Games[static_cast<std::size_t>(week)];
    for (int game = 0; game < GamesPerWeek; ++game) {
        GameRec& rec = games[static_cast<std::size_t>(game)];
        rec = GameRec{};
        // Each game gets its own pair of teams: game 0 is 1 at 2, and game 14 is 29 at 30.
        rec.AwayTeam = static_cast<std::uint8_t>(2 * game + 1);
        rec.HomeTeam = static_cast<std::uint8_t>(2 * game + 2);
        // Games 0 to 9 are scored 10+game to 14; for example, game 4 ends 14 to 14.
        if (game < 10)
            SetGameScores(rec, static_cast<std::uint8_t>(10 + game), 14);
        // The first member picks every home team, with confidence game+1, so the points run 1 to
        // 15 with none repeated.
        season.Players[0].Picks[static_cast<std::size_t>(week)][static_cast<std::size_t>(game)] = rec.HomeTeam;
        season.Players[0].Conf[static_cast<std::size_t>(week)][static_cast<std::size_t>(game)]
            = static_cast<std::uint8_t>(game + 1);
    }
}

QString AccessibleName(QWidget* widget)
{
    // The name is the one a screen reader would announce, trimmed; a widget with no accessible
    // interface gives an empty string.
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(widget);
    return face != nullptr ? face->text(QAccessible::Name).trimmed() : QString();
}

// A control the Tab key stops on, shown in the window.
bool TabReaches(QWidget* widget, QWidget* window)
{
    // Hidden, disabled and non-Tab-focusable widgets are never Tab stops.
    if (!widget->isVisibleTo(window) || !widget->isEnabled() || (widget->focusPolicy() & Qt::TabFocus) == 0)
        return false;
    // The parts of Qt's own controls (a spin box's editor, a view's
    // viewport) are reached and named through their control.
    const QWidget* parent = widget->parentWidget();
    const bool part = widget->objectName().startsWith(QLatin1String("qt_"))
        || (parent != nullptr && parent->focusProxy() == widget);
    // Widgets that hand their focus to a proxy, and widgets that belong to another top-level
    // window, are left out as well.
    return !part && widget->focusProxy() == nullptr && widget->window() == window;
}

// Where Tab gets stuck: from the first control, as many Tabs as there are
// controls and a few more must come back to it.
QString TabTrap(QWidget& window, const QList<QWidget*>& reached)
{
    // reached must not be empty; the caller checks this before calling.
    QWidget* first = reached.front();
    first->setFocus(Qt::TabFocusReason);
    // processEvents lets the focus change settle; start is the widget that really took the focus,
    // which can differ from first.
    QApplication::processEvents();
    QWidget* start = QApplication::focusWidget();
    if (start == nullptr)
        return QStringLiteral("nothing takes the focus");
    QStringList path;
    // The bound of 3n+10 allows a full cycle and then some; for 20 stops that is 70 Tabs before
    // the walk is called a trap.
    for (int step = 0; step < 3 * reached.size() + 10; ++step) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QWidget* now = QApplication::focusWidget();
        if (now == start)
            return {};
        // Focus that is lost, or that lands in another window, counts as leaving.
        if (now == nullptr || now->window() != &window)
            return QStringLiteral("Tab leaves the window");
        path << now->objectName();
    }
    // Only the first 12 names of the path are reported, to keep the message short.
    return QStringLiteral("Tab never comes back to %1: %2")
        .arg(start->objectName(), path.mid(0, 12).join(QStringLiteral(", ")));
}

// name labels every fault message; open builds the window from a fresh fixture.
struct WindowCase {
    const char* name;
    std::function<std::unique_ptr<QWidget>(WindowFixture&)> open;
    // The picks editor's rows are option buttons named by their teams and
    // worked by their own keys; every other option has an access key.
    bool optionsHaveKeys = true;
};

// Serves the windows whose constructor takes only the fixture's context.
template <typename Window> std::function<std::unique_ptr<QWidget>(WindowFixture&)> Opens()
{
    return [](WindowFixture& fixture) { return std::make_unique<Window>(fixture.context); };
}

RandomSource Zero()
{
    return [] { return 0.0; };
}

// Each call builds new factories. choice is static, so it lasts for the whole run and is shared by
// every Copies dialog opened.
std::vector<WindowCase> EveryWindow()
{
    static CopiesChoice choice;
    return {
        {"frmMain", Opens<MainWindow>()},
        {"frmAbout", [](WindowFixture&) { return std::make_unique<AboutWindow>(); }},
        {"frmBgColor", [](WindowFixture& f) { return std::make_unique<BackgroundWindow>(f.context, 16777216); }},
        {"frmNew", Opens<NewSeasonWindow>()},
        {"frmOptions", Opens<OptionsWindow>()},
        {"frmImport", Opens<GameImportWindow>()},
        {"frmImportPicks", Opens<PicksImportWindow>()},
        {"frmNFLCity", Opens<TeamListWindow>()},
        {"frmEditCity",
         [](WindowFixture& f) { return std::make_unique<EditTeamDialog>("Air Force", "Af", f.dialogs); }},
        {"frmPlayer", Opens<MembersWindow>()},
        {"frmAddPlayer",
         [](WindowFixture& f) { return std::make_unique<AddMembersDialog>([](const QString&) {}, f.dialogs); }},
        {"frmEditPlayer",
         [](WindowFixture& f) { return std::make_unique<EditMemberDialog>(QStringLiteral("Ann"), f.dialogs); }},
        {"frmSchedule", Opens<ScheduleEditor>()},
        {"frmSpreads", Opens<SpreadsEditor>()},
        {"frmScores", Opens<ScoresEditor>()},
        {"frmPicks", [](WindowFixture& f) { return std::make_unique<PicksEditor>(f.context, Zero()); }, false},
        {"frmPoolStn", Opens<StandingsWindow>()},
        {"frmPoolStat", Opens<PoolStatisticsWindow>()},
        {"frmPoolRoom", Opens<PoolRoomWindow>()},
        {"frmStats", Opens<MemberStatsWindow>()},
        {"frmPGraph", Opens<MemberGraphWindow>()},
        {"frmPTape", [](WindowFixture& f) { return std::make_unique<MarqueeWindow>(f.context, 256); }},
        {"frmStandard", Opens<StandardPicksheet>()},
        {"frmTopTen", Opens<TopTenPicksheet>()},
        {"frmTearoff", Opens<TearoffPicksheet>()},
        {"frmCompact", Opens<CompactPicksheet>()},
        {"frmMatrix", Opens<AllPicksWindow>()},
        {"frmPMatrix", Opens<PickMatrixWindow>()},
        {"frmNFLResults", Opens<GameResultsWindow>()},
        {"frmPNFLResults", Opens<OutputChooser>()},
        {"frmPublish", Opens<PublishWeekWindow>()},
        {"frmOnline",
         [](WindowFixture& f) {
             // The online window is opened with an empty server pointer, which is static so it
             // lasts for the whole run.
             static std::unique_ptr<PicksServer> none;
             return std::make_unique<PicksOnlineWindow>(f.context, none);
         }},
        {"frmCopies", [](WindowFixture& f) { return std::make_unique<CopiesDialog>(f.context, choice); }},
        {"frmOffBar", [](WindowFixture& f) { return std::make_unique<SportsBoxWindow>(f.context, Zero()); }},
        {"frmSBPrint", Opens<SportsBoxPrintWindow>()},
    };
}

}  // namespace

class TestKeyboardAccess : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // In every window: no two controls share an access key, every option
    // button and check box has one, and every control without words has a
    // name for screen readers.
    void everyWindowHasDistinctKeysAndNames()
    {
        // Every window gets a fresh fixture loaded with the sample season, so the windows do not
        // affect one another.
        for (const WindowCase& entry : EveryWindow()) {
            WindowFixture fixture;
            test::WriteSampleSeason(fixture.folder);
            QVERIFY(LoadSeason(fixture.season, fixture.folder).ok());
            const std::unique_ptr<QWidget> window = entry.open(fixture);
            window->show();
            // The map records the first caption seen for each letter, so that a clash names both
            // captions.
            QMap<QString, QString> keys;  // letter -> caption
            for (QWidget* widget : window->findChildren<QWidget*>()) {
                const QString where = QStringLiteral("%1 %2 (%3)")
                                          .arg(entry.name, widget->objectName(),
                                               QString::fromLatin1(widget->metaObject()->className()));
                const QString caption = CaptionOf(widget);
                const QString key = AccessKey(caption);
                if (!key.isEmpty()) {
                    QVERIFY2(!keys.contains(key),
                             qPrintable(QStringLiteral("%1: \"%2\" and \"%3\" share Alt+%4")
                                            .arg(where, caption, keys.value(key), key)));
                    keys.insert(key, caption);
                }
                // Option buttons and check boxes with a caption need an access key, except in
                // windows marked with optionsHaveKeys false.
                const bool isOption = qobject_cast<QRadioButton*>(widget) || qobject_cast<QCheckBox*>(widget);
                if (isOption && entry.optionsHaveKeys && !caption.isEmpty())
                    QVERIFY2(!key.isEmpty(), qPrintable(where + QStringLiteral(": no access key in ") + caption));
                // Only visible controls with no text of their own need an accessible name.
                if (widget->isVisibleTo(window.get()) && ShowsNoText(widget))
                    QVERIFY2(!widget->accessibleName().isEmpty(), qPrintable(where + QStringLiteral(": no name")));
            }
        }
    }

    // What a screen reader meets in every window: the window has a name,
    // every control the Tab key reaches has one, no two such neighbours
    // share one, and Tab from the first control comes back to it.
    // Each window is walked on the small sample and on a confidence pool
    // whose current week has all 15 games, so every game row is shown.
    void everyWindowIsNamedForScreenReaders()
    {
        // Faults are collected rather than failing at the first one, so a single run lists them
        // all.
        QStringList faults;
        for (const WindowCase& entry : EveryWindow()) {
            for (const bool fullWeek : {false, true}) {
                WindowFixture fixture;
                // The second pass adds settings text that turns on the confidence pool, and then
                // fills the current week.
                test::WriteSampleSeason(fixture.folder, fullWeek ? "[Options]\r\nPoolSort=Confidence\r\n" : "");
                QVERIFY(LoadSeason(fixture.season, fixture.folder).ok());
                // CurrentWeek starts at 1 while FillWeek's index starts at 0, hence the -1.
                if (fullWeek)
                    FillWeek(fixture.season, fixture.season.CurrentWeek - 1);
                const std::unique_ptr<QWidget> window = entry.open(fixture);
                Activate(*window);
                const QString windowName = AccessibleName(window.get());
                if (windowName.isEmpty())
                    faults << QStringLiteral("%1: the window has no name").arg(entry.name);
                // Names are compared only among siblings, so two controls may share a name when
                // they have different parents.
                QMap<QPair<QWidget*, QString>, QString> named;  // (parent, name) -> control
                QList<QWidget*> reached;
                for (QWidget* widget : window->findChildren<QWidget*>()) {
                    if (!TabReaches(widget, window.get()))
                        continue;
                    reached << widget;
                    const QString where = QStringLiteral("%1 %2 (%3)")
                                              .arg(entry.name, widget->objectName(),
                                                   QString::fromLatin1(widget->metaObject()->className()));
                    const QString name = AccessibleName(widget);
                    if (name.isEmpty()) {
                        faults << where + QStringLiteral(": no name");
                        continue;
                    }
                    // A spin button must also present the SpinBox role with a readable current
                    // value, not just a name.
                    if (qobject_cast<ui::SpinButton*>(widget) != nullptr) {
                        QAccessibleInterface* face = QAccessible::queryAccessibleInterface(widget);
                        QAccessibleValueInterface* value = face->valueInterface();
                        if (face->role() != QAccessible::SpinBox || value == nullptr
                            || !value->currentValue().isValid())
                            faults << where + QStringLiteral(": no value a screen reader can read");
                    }
                    // A clash is reported, and the later control then replaces the earlier one in
                    // the map.
                    const auto key = qMakePair(widget->parentWidget(), name);
                    if (named.contains(key))
                        faults << QStringLiteral("%1: named \"%2\" as %3 is").arg(where, name, named.value(key));
                    named.insert(key, widget->objectName());
                }
                for (QGroupBox* group : window->findChildren<QGroupBox*>()) {
                    // A group's accessible name must equal its title with '&' removed and spaces
                    // trimmed, for example "&Sort " becomes "Sort".
                    const QString title = QString(group->title()).remove(QLatin1Char('&')).trimmed();
                    if (group->isVisibleTo(window.get()) && AccessibleName(group) != title)
                        faults << QStringLiteral("%1 %2: the group is named \"%3\", not \"%4\"")
                                      .arg(entry.name, group->objectName(), AccessibleName(group), title);
                }
                // A window that has no Tab stops is not walked.
                if (!reached.isEmpty()) {
                    const QString trap = TabTrap(*window, reached);
                    if (!trap.isEmpty())
                        faults << QStringLiteral("%1: %2").arg(entry.name, trap);
                }
            }
        }
        for (const QString& fault : faults)
            qWarning("%s", qPrintable(fault));
        QVERIFY2(faults.isEmpty(), qPrintable(QStringLiteral("%1 faults, listed above").arg(faults.size())));
    }

    // With a file's teams listed, Tab still leaves the teams table and
    // every team choice is named by the code it stands for.
    void gameImportTeamsTableIsNoTrap()
    {
        WindowFixture fixture;
        fixture.season.TeamNames = BuiltInTeamNames();
        // The file lists two week-1 games; the second has empty scores.
        test::WriteBytes(fixture.folder.path() / "games.csv",
                         "week,away_team,home_team,away_score,home_score\r\n1,KC,CHI,17,20\r\n1,CLE,MIA,,\r\n");
        GameImportWindow dialog(fixture.context);
        Activate(dialog);
        // The file is loaded after activation, so the team choices built from it appear in an
        // active window.
        dialog.loadFile(QString::fromStdString((fixture.folder.path() / "games.csv").string()));
        QList<QWidget*> reached;
        for (QWidget* widget : dialog.findChildren<QWidget*>()) {
            if (TabReaches(widget, &dialog))
                reached << widget;
        }
        auto* choice = Find<QComboBox>(dialog, "team_KC");
        // Each team choice is named by the code from the file, here KC.
        QCOMPARE(AccessibleName(choice), QStringLiteral("Team for KC"));
        QVERIFY(reached.contains(choice));
        const QString trap = TabTrap(dialog, reached);
        QVERIFY2(trap.isEmpty(), qPrintable(trap));
    }

    // A screen reader reads a spin button's number and may set it: the
    // button steps until its label shows the number, and stops at the end.
    void aSpinButtonsValueIsItsLabelsNumber()
    {
        WindowFixture fixture;
        test::WriteSampleSeason(fixture.folder);
        QVERIFY(LoadSeason(fixture.season, fixture.folder).ok());
        fixture.season.CurrentWeek = 3;
        StandingsWindow standings(fixture.context);
        Activate(standings);
        // SpinButton1 in the standings is the end-week spinner, and its accessible name is "And
        // week".
        QAccessibleInterface* face = QAccessible::queryAccessibleInterface(Find<QWidget>(standings, "SpinButton1"));
        QAccessibleValueInterface* value = face->valueInterface();
        QVERIFY(value != nullptr);
        QCOMPARE(face->text(QAccessible::Name), QStringLiteral("And week"));
        QCOMPARE(value->currentValue().toInt(), 3);
        // Setting 5 steps the button until lblEnd shows 5.
        value->setCurrentValue(5);
        QCOMPARE(Find<QLabel>(standings, "lblEnd")->text(), QStringLiteral("5"));
        // 99 is out of range, so the stepping stops at NumWeeks.
        value->setCurrentValue(99);
        QCOMPARE(value->currentValue().toInt(), NumWeeks);

        // A window that listens to the arrows rather than the steps.
        ScoresEditor scores(fixture.context);
        Activate(scores);
        value = QAccessible::queryAccessibleInterface(Find<QWidget>(scores, "SpinButton1"))->valueInterface();
        const int week = value->currentValue().toInt();
        // Setting the value one lower must move the week label as the down arrow would.
        value->setCurrentValue(week - 1);
        QCOMPARE(Find<QLabel>(scores, "lblWeek")->text(), QString::number(week - 1));
    }

    // A report's rows are read cell by cell under their columns' titles,
    // each cell the text its line shows there; the keys move as in a list.
    void standingsAreReadInColumns()
    {
        WindowFixture fixture;
        test::WriteSampleSeason(fixture.folder);
        QVERIFY(LoadSeason(fixture.season, fixture.folder).ok());
        StandingsWindow standings(fixture.context);
        Activate(standings);
        // With "Win Pct" chosen, the two columns both titled "Pct." are read as "week pct" and
        // "pct", so their headers differ.
        Find<QComboBox>(standings, "Combo1")->setCurrentIndex(1);  // "Win Pct": two columns titled "Pct."
        auto* view = Find<ui::ReportView>(standings, "lstPlayer");
        QAccessibleTableInterface* table = QAccessible::queryAccessibleInterface(view)->tableInterface();
        QVERIFY(table != nullptr);
        // The sample season has two members, hence two rows.
        QCOMPARE(table->rowCount(), 2);
        QStringList headers;
        for (int column = 0; column < table->columnCount(); ++column)
            headers << table->cellAt(0, column)->tableCellInterface()->columnHeaderCells().value(0)->text(
                QAccessible::Name);
        QCOMPARE(headers,
                 QStringList({"Zudavovirors", "W", "L", "T", "week pct", "T/B", "TW", "TL", "TT", "pct", "SRank"}));
        for (int row = 0; row < table->rowCount(); ++row) {
            const QString line = view->lineAt(row);
            QStringList cells;
            for (int column = 0; column < table->columnCount(); ++column)
                cells << table->cellAt(row, column)->text(QAccessible::Name);
            // Each row's cells, joined with single spaces, must equal the shown line with its runs
            // of spaces collapsed.
            QCOMPARE(cells.join(QLatin1Char(' ')), line.simplified());
        }
        QCOMPARE(table->cellAt(1, 0)->text(QAccessible::Name), QStringLiteral("Bob"));

        view->setFocus();
        view->setCurrentIndex(view->model()->index(0, 0));
        // Right moves to column 1; End and Home then change the row but keep that column, and the
        // row selection follows the current row.
        QTest::keyClick(view, Qt::Key_Right);
        QCOMPARE(view->currentIndex(), view->model()->index(0, 1));
        QTest::keyClick(view, Qt::Key_End);
        QCOMPARE(view->currentIndex(), view->model()->index(1, 1));
        QTest::keyClick(view, Qt::Key_Home);
        QCOMPARE(view->currentIndex(), view->model()->index(0, 1));
        QCOMPARE(view->selectionModel()->selectedRows().value(0).row(), 0);
    }

    void mainWindowHasHelpAndQuitKeys()
    {
        WindowFixture fixture;
        MainWindow window(fixture.context);
        Activate(window);
        // F1 opens help topic 0, and Ctrl+Q closes the main window.
        QTest::keyClick(&window, Qt::Key_F1);
        QCOMPARE(fixture.help.topics, QList<int>{0});
        QTest::keyClick(&window, Qt::Key_Q, Qt::ControlModifier);
        QVERIFY(!window.isVisible());
    }

    void enterOnAMatrixNameLineOpensThatMember()
    {
        WindowFixture fixture;
        test::WriteSampleSeason(fixture.folder);
        QVERIFY(LoadSeason(fixture.season, fixture.folder).ok());
        PickMatrixWindow matrix(fixture.context);
        Activate(matrix);
        auto* list = Find<QListView>(matrix, "lstPlayer");
        list->setFocus();
        // List row 2 is Bob's name line, which opens member index 1.
        list->setCurrentIndex(list->model()->index(2, 0));  // Bob's name line
        int opened = -1;
        // The callback records which member the picks editor shows and then rejects the dialog, so
        // that keyClick returns.
        const auto rowOpens = OnNextModal(&matrix, [&opened](QDialog& picks) {
            if (auto* editor = qobject_cast<PicksEditor*>(&picks))
                opened = editor->shownPlayer();
            picks.reject();
        });
        QTest::keyClick(list, Qt::Key_Return);
        QCOMPARE(opened, 1);
        QVERIFY(matrix.isVisible());  // Enter pressed no button of the window

        opened = -1;
        // Row 1 is a separator line, so Enter there opens nothing.
        list->setCurrentIndex(list->model()->index(1, 0));  // a separator: nothing
        QTest::keyClick(list, Qt::Key_Enter);
        QCOMPARE(opened, -1);
        QVERIFY(matrix.isVisible());
    }

    // Tab stops once per group of options, on the chosen one.
    void picksheetTabLandsOnTheChosenOption()
    {
        WindowFixture fixture;
        // With GroupBy set to HomeAway, OpGroup1 is the checked option in its group.
        fixture.season.Options.GroupBy = "HomeAway";
        StandardPicksheet sheet(fixture.context);
        Activate(sheet);
        Find<QWidget>(sheet, "SpinButton1")->setFocus();
        // Tab from the spin button stops on the checked option of each group and passes over the
        // unchecked ones.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("OpName1"));  // "NO"
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("OpGroup1"));  // "Home/Away"
    }

    // The first and the last of each week are heard by their columns' titles,
    // and the lines between weeks as the weeks they close.
    void poolRoomFirstAndLastAreSpokenByColumn()
    {
        WindowFixture fixture;
        test::WriteSampleSeason(fixture.folder);
        QVERIFY(LoadSeason(fixture.season, fixture.folder).ok());
        PoolRoomWindow room(fixture.context);
        Activate(room);
        test::Click(Find<QPushButton>(room, "cmdFirstLast"));
        auto* list = Find<QListWidget>(room, "lstFirstLast");
        QVERIFY(list->count() >= 3);
        // Each first or last line is read as the week, a label, the member, the W, L and T counts,
        // a percentage and the T/B value or N/A.
        const QRegularExpression spoken(
            QStringLiteral(R"(^Week 1, \w+, Member \w+, W \d+, L \d+, T \d+, \S+ [\d.]+, T/B (\d+|N/A)$)"));
        for (int line : {0, 1})
            QVERIFY2(spoken.match(list->item(line)->data(Qt::AccessibleTextRole).toString()).hasMatch(),
                     qPrintable(list->item(line)->data(Qt::AccessibleTextRole).toString()));
        // The third line, between weeks, is read as the end of the week it closes.
        QCOMPARE(list->item(2)->data(Qt::AccessibleTextRole).toString(), QStringLiteral("End of week 1"));
    }

    // The pool room's lists show their whole lines beside the arrow.
    void poolRoomListsShowTheirWholeLines()
    {
        WindowFixture fixture;
        test::WriteSampleSeason(fixture.folder);
        QVERIFY(LoadSeason(fixture.season, fixture.folder).ok());
        PoolRoomWindow room(fixture.context);
        Activate(room);
        for (const char* button : {"cmdHottest", "cmdBestMN", "cmdBestTB"})
            test::Click(Find<QPushButton>(room, button));
        for (const char* name : {"cboHottest", "cboBestMN", "cboBestTB"}) {
            auto* combo = Find<QComboBox>(room, name);
            QVERIFY(combo->count() > 0);
            // The option describes a non-editable combo box, so subControlRect gives the width of
            // the field that shows the text.
            QStyleOptionComboBox option;
            option.initFrom(combo);
            option.editable = false;
            const QRect field
                = combo->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, combo);
            for (int row = 0; row < combo->count(); ++row) {
                // Every item's text width must fit inside that field, so no line is cut short.
                const int width = combo->fontMetrics().horizontalAdvance(combo->itemText(row));
                QVERIFY2(width <= field.width(), qPrintable(QStringLiteral("%1 row %2").arg(name).arg(row)));
            }
        }
    }
};

}  // namespace tailgate

// QTEST_MAIN creates the QApplication and runs each private slot; the .moc include supplies the
// Q_OBJECT code for this class, which is declared in a .cpp file.
QTEST_MAIN(tailgate::TestKeyboardAccess)
#include "test_keyboard_access.moc"
