// Saves a picture of every window into a folder, for looking at them without
// clicking through the program: window_gallery OUTPUT_FOLDER [POOL_FOLDER]
// (a copy of the pool folder is used, so the pool itself is never changed).
#include "gui/MainWindow.h"
#include "gui/SplashScreen.h"
#include "gui/entry/GameImportWindow.h"
#include "gui/entry/MembersWindow.h"
#include "gui/entry/PicksEditor.h"
#include "gui/entry/ScheduleEditor.h"
#include "gui/entry/ScoresEditor.h"
#include "gui/entry/SpreadsEditor.h"
#include "gui/entry/TeamListWindow.h"
#include "gui/options/AboutWindow.h"
#include "gui/options/BackgroundWindow.h"
#include "gui/options/NewSeasonWindow.h"
#include "gui/options/OptionsWindow.h"
#include "gui/platform/Dialogs.h"
#include "gui/platform/Fonts.h"
#include "gui/platform/HelpViewer.h"
#include "gui/platform/OutputChooser.h"
#include "gui/platform/PoolContext.h"
#include "gui/platform/WindowHelpers.h"
#include "gui/reports/AllPicksWindow.h"
#include "gui/reports/GameResultsWindow.h"
#include "gui/reports/PickMatrixWindow.h"
#include "gui/reports/PicksheetWindow.h"
#include "gui/scoring/MarqueeWindow.h"
#include "gui/scoring/MemberGraphWindow.h"
#include "gui/scoring/MemberStatsWindow.h"
#include "gui/scoring/PoolRoomWindow.h"
#include "gui/scoring/PoolStatisticsWindow.h"
#include "gui/scoring/StandingsWindow.h"
#include "gui/sportsbox/SportsBoxPrintWindow.h"
#include "gui/sportsbox/SportsBoxWindow.h"
#include "model/files/pool_folder.h"
#include "model/files/season_load.h"
#include "model/scoring/graded_season.h"
#include "model/season/season_data.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTextBrowser>

namespace {

// Shows the window, lets pending events lay it out and paint it, grabs it to NAME.png in the
// folder and hides it again.
void Save(QWidget& window, const QString& folder, const QString& name)
{
    window.show();
    QApplication::processEvents();
    window.grab().save(QDir(folder).filePath(name + QStringLiteral(".png")));
    window.hide();
}

}  // namespace

// Takes OUTPUT_FOLDER (default: the current folder) and an optional POOL_FOLDER, builds one
// PoolContext over the loaded season with real Qt dialogs and help, then builds each window in
// turn and saves its picture.
int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    tailgate::ui::InstallFontSubstitutions();
    const QString out = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral(".");
    // mkpath makes the output folder and any missing parents; an existing folder is accepted.
    QDir().mkpath(out);

    // QTemporaryDir removes itself and the copied files when main returns.
    QTemporaryDir temp;
    if (argc > 2) {
        // Only plain files are copied, not subfolders.
        for (const QString& name : QDir(QString::fromLocal8Bit(argv[2])).entryList(QDir::Files))
            QFile::copy(QDir(QString::fromLocal8Bit(argv[2])).filePath(name), QDir(temp.path()).filePath(name));
    }
    const tailgate::PoolFolder folder(temp.path().toStdString());
    tailgate::Season season;
    (void)tailgate::LoadSeason(season, folder);
    tailgate::GradedSeason grades;
    tailgate::HandOver handOver;
    tailgate::ui::QtDialogs dialogs;
    tailgate::ui::HelpViewer help;
    tailgate::PoolContext context{season, grades, handOver, folder, dialogs, help};

    tailgate::SplashScreen splash(60000);
    Save(splash, out, QStringLiteral("frmSplash"));
    // Each style gets a new MainWindow, built after the option is set; applyBackgroundStyle gets
    // false for Shadowed and true for the others, and each picture is named after its style.
    for (const char* style : {"Shadowed", "Recessed", "None"}) {
        season.Options.BackgroundStyle = style;
        tailgate::MainWindow main(context);
        main.applyBackgroundStyle(std::string(style) != "Shadowed");
        Save(main, out, QStringLiteral("frmMain-%1").arg(QString::fromLatin1(style)));
    }
    // Shadowed is put back so every window pictured after this sees the same style.
    season.Options.BackgroundStyle = "Shadowed";
    tailgate::OptionsWindow options(context);
    Save(options, out, QStringLiteral("frmOptions"));
    tailgate::NewSeasonWindow newSeason(context);
    Save(newSeason, out, QStringLiteral("frmNew"));
    tailgate::BackgroundWindow look(context, 16777216);
    Save(look, out, QStringLiteral("frmBgColor"));
    tailgate::AboutWindow about;
    Save(about, out, QStringLiteral("frmAbout"));

    tailgate::TeamListWindow teams(context);
    Save(teams, out, QStringLiteral("frmNFLCity"));
    // These dialogs are built from fixed sample values, not from the pool.
    tailgate::EditTeamDialog editCity("Air Force", "Af", context.dialogs);
    Save(editCity, out, QStringLiteral("frmEditCity"));
    tailgate::ScheduleEditor schedule(context);
    Save(schedule, out, QStringLiteral("frmSchedule"));
    tailgate::SpreadsEditor spreads(context);
    Save(spreads, out, QStringLiteral("frmSpreads"));
    tailgate::ScoresEditor scores(context);
    Save(scores, out, QStringLiteral("frmScores"));
    tailgate::MembersWindow roster(context);
    Save(roster, out, QStringLiteral("frmPlayer"));
    tailgate::AddMembersDialog add([](const QString&) {}, context.dialogs);
    Save(add, out, QStringLiteral("frmAddPlayer"));
    tailgate::EditMemberDialog edit(QStringLiteral("Moe"), context.dialogs);
    Save(edit, out, QStringLiteral("frmEditPlayer"));
    // The picks editor is pictured only when the season has members, once per PoolSort value, each
    // time in a new editor built after the change.
    if (season.NumPlayers() > 0) {
        for (const char* sort : {"Wins", "Confidence"}) {
            season.Options.PoolSort = sort;
            tailgate::PicksEditor picks(context, tailgate::ClockRandomSource());
            Save(picks, out, QStringLiteral("frmPicks-%1").arg(QString::fromLatin1(sort)));
        }
    }

    tailgate::GameImportWindow import(context);
    // A pool folder that holds "games.csv" shows the import's preview of it.
    if (const QString games = QDir(temp.path()).filePath(QStringLiteral("games.csv")); QFile::exists(games))
        import.loadFile(games);
    Save(import, out, QStringLiteral("frmImport"));

    tailgate::GameResultsWindow results(context);
    Save(results, out, QStringLiteral("frmNFLResults"));
    tailgate::StandardPicksheet standardSheet(context);
    Save(standardSheet, out, QStringLiteral("frmStandard"));
    tailgate::CompactPicksheet compactSheet(context);
    Save(compactSheet, out, QStringLiteral("frmCompact"));
    tailgate::PoolRoomWindow poolRoom(context);
    // The four buttons are clicked in turn before the grab, so the picture shows the window after
    // all of them ran.
    for (const char* list : {"cmdHottest", "cmdBestMN", "cmdBestTB", "cmdFirstLast"})
        poolRoom.findChild<QPushButton*>(QString::fromLatin1(list))->click();
    Save(poolRoom, out, QStringLiteral("frmPoolRoom"));
    tailgate::MarqueeWindow marquee(context, tailgate::ui::ColorCount());
    Save(marquee, out, QStringLiteral("frmPTape"));
    {
        // The braces end this window before the next statistics window is built.
        tailgate::MemberStatsWindow statistics(context);
        Save(statistics, out, QStringLiteral("frmStats"));
    }
    {
        // The override is set before the second window is built, so its picture is named for
        // Confidence.
        handOver.SortOverrideOn = true;
        handOver.SortOverride = "Confidence";
        tailgate::MemberStatsWindow statistics(context);
        Save(statistics, out, QStringLiteral("frmStats-Confidence"));
    }
    tailgate::MemberGraphWindow graph(context);
    Save(graph, out, QStringLiteral("frmPGraph-WinPct-BAR"));
    // One graph window is reused: option buttons clicked between grabs change what it draws, and
    // each file name records the choice.
    graph.findChild<QRadioButton*>(QStringLiteral("OpMethod1"))->click();
    Save(graph, out, QStringLiteral("frmPGraph-Points-BAR"));
    // OpMethod0 is clicked back first, so the third picture differs from the first only in the
    // OpType buttons.
    graph.findChild<QRadioButton*>(QStringLiteral("OpMethod0"))->click();
    graph.findChild<QRadioButton*>(QStringLiteral("OpType1"))->click();
    Save(graph, out, QStringLiteral("frmPGraph-Wins-LINE"));
    tailgate::AllPicksWindow allPicks(context);
    Save(allPicks, out, QStringLiteral("frmMatrix"));
    tailgate::PickMatrixWindow matrix(context);
    Save(matrix, out, QStringLiteral("frmPMatrix"));

    tailgate::SportsBoxWindow sportsBox(context, tailgate::ClockRandomSource());
    Save(sportsBox, out, QStringLiteral("frmOffBar"));
    tailgate::SportsBoxPrintWindow selectionSheet(context);
    Save(selectionSheet, out, QStringLiteral("frmSBPrint"));

    tailgate::StandingsWindow standings(context);
    Save(standings, out, QStringLiteral("frmPoolStn"));
    tailgate::PoolStatisticsWindow poolStats(context);
    Save(poolStats, out, QStringLiteral("frmPoolStat"));
    tailgate::OutputChooser chooser(context);
    Save(chooser, out, QStringLiteral("frmPNFLResults"));
    tailgate::CopiesChoice copiesChoice;
    tailgate::CopiesDialog copies(context, copiesChoice);
    Save(copies, out, QStringLiteral("frmCopies"));

    QWidget owner;
    // The help window is found among the top-level widgets by the object name frmHelp; when none
    // has that name, no help picture is saved.
    help.showTopic(&owner, 5);
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (window->objectName() == QStringLiteral("frmHelp"))
            Save(*window, out, QStringLiteral("frmHelp-topic5"));
    }
    // No event loop is started with exec: the only event processing is the processEvents call in
    // Save.
    return 0;
}
