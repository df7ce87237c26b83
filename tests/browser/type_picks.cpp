// Types members' weeks into the picks editor as an organiser does, by
// keyboard alone, and saves them with OK: the records the browser test
// compares the imported picks with.
//
//   type_picks POOL_DIR (NAME TIEBREAK SLOT=SIDE[/CONF],...)...
//
// SLOT counts from 1, SIDE is "a" or "h". The week is the pool's current
// week. Any message box fails the run.

#include "gui/entry/PicksEditor.h"
#include "gui/platform/PoolContext.h"
#include "model/files/pool_folder.h"
#include "model/files/season_load.h"
#include "model/scoring/graded_season.h"
#include "model/season/season_data.h"
#include "support/ScriptedDialogs.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QTest>

#include <iostream>

namespace tailgate {
namespace {

template <typename Widget> Widget* Named(QWidget& window, const QString& name)
{
    auto* widget = window.findChild<Widget*>(name);
    if (widget == nullptr) {
        std::cerr << "type_picks: no control " << name.toStdString() << '\n';
        std::exit(2);
    }
    return widget;
}

void TypeInto(QLineEdit* box, const QString& text)
{
    box->setFocus();
    QApplication::processEvents();
    QTest::keyClicks(box, text);
}

// One member's week: the member chosen with the arrow keys, each side with
// the Space bar on its button, the numbers typed.
void TypeWeek(PicksEditor& editor, const QString& name, const QString& tiebreak, const QString& picks)
{
    auto* members = Named<QComboBox>(editor, QStringLiteral("Combo1"));
    const int member = members->findText(name, Qt::MatchStartsWith);
    if (member < 0) {
        std::cerr << "type_picks: no member " << name.toStdString() << '\n';
        std::exit(2);
    }
    members->setFocus();
    QTest::keyClick(members, Qt::Key_Home);
    for (int i = 0; i < member; ++i)
        QTest::keyClick(members, Qt::Key_Down);
    for (const QString& pick : picks.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        const QStringList slotAndValue = pick.split(QLatin1Char('='));
        const QString index = QString::number(slotAndValue[0].toInt() - 1);
        const QStringList sideAndConf = slotAndValue.value(1).split(QLatin1Char('/'));
        const QString sideName
            = sideAndConf[0] == QLatin1String("a") ? QStringLiteral("OpAway") : QStringLiteral("OpHome");
        auto* side = Named<QRadioButton>(editor, sideName + index);
        side->setFocus();
        QTest::keyClick(side, Qt::Key_Space);
        if (sideAndConf.size() > 1)
            TypeInto(Named<QLineEdit>(editor, QStringLiteral("Text1_") + index), sideAndConf[1]);
    }
    TypeInto(Named<QLineEdit>(editor, QStringLiteral("txtMP")), tiebreak);
}

int Run(int argc, char** argv)
{
    if (argc < 5 || (argc - 2) % 3 != 0) {
        std::cerr << "usage: type_picks POOL_DIR (NAME TIEBREAK SLOT=SIDE[/CONF],...)...\n";
        return 2;
    }
    const PoolFolder folder{std::filesystem::path(argv[1])};
    Season season;
    season.IniFile = folder.settingsFile().string();
    if (const Status status = LoadSeason(season, folder); !status.ok()) {
        std::cerr << "type_picks: " << status.message() << '\n';
        return 1;
    }
    GradedSeason grades;
    HandOver handOver;
    test::ScriptedDialogs dialogs;
    dialogs.allowUnscriptedBoxes();
    test::RecordingHelp help;
    PoolContext context{season, grades, handOver, folder, dialogs, help};
    PicksEditor editor(context, [] { return 0.0; });
    editor.show();
    QApplication::setActiveWindow(&editor);
    if (!QTest::qWaitForWindowActive(&editor)) {
        std::cerr << "type_picks: the picks editor did not become active\n";
        return 1;
    }
    for (int i = 2; i + 2 < argc; i += 3)
        TypeWeek(editor, QString::fromUtf8(argv[i]), QString::fromUtf8(argv[i + 1]), QString::fromUtf8(argv[i + 2]));
    // OK by its access key, which clicks the button a moment later.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_O, Qt::AltModifier);
    (void)QTest::qWaitFor([&editor] { return !editor.isVisible(); }, 5000);
    for (const auto& box : dialogs.boxes)
        std::cerr << "type_picks: a message came up: " << box.title.toStdString() << ": " << box.text.toStdString()
                  << '\n';
    if (editor.isVisible() || !dialogs.boxes.isEmpty())
        return 1;
    return 0;
}

}  // namespace
}  // namespace tailgate

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    return tailgate::Run(argc, argv);
}
