// Saves a picture of every window into a folder, for looking at them without
// clicking through the program: window_gallery OUTPUT_FOLDER [POOL_FOLDER]
// (a copy of the pool folder is used, so the pool itself is never changed).
#include "gui/frmMain.h"
#include "gui/frmSplash.h"
#include "gui/options/frmAbout.h"
#include "gui/options/frmBgColor.h"
#include "gui/options/frmNew.h"
#include "gui/options/frmOptions.h"
#include "model/files/pool_folder.h"
#include "model/season/season_data.h"
#include "model/files/season_load.h"
#include "gui/entry/frmImport.h"
#include "gui/entry/frmNFLCity.h"
#include "gui/entry/frmPicks.h"
#include "gui/entry/frmPlayer.h"
#include "gui/entry/frmSchedule.h"
#include "gui/entry/frmScores.h"
#include "gui/entry/frmSpreads.h"
#include "gui/reports/frmMatrix.h"
#include "gui/reports/frmNFLResults.h"
#include "gui/reports/frmPMatrix.h"
#include "gui/platform/frmPNFLResults.h"
#include "gui/reports/frmPicksheet.h"
#include "gui/scoring/frmPGraph.h"
#include "gui/scoring/frmPTape.h"
#include "gui/scoring/frmPoolRoom.h"
#include "gui/scoring/frmPoolStat.h"
#include "gui/scoring/frmPoolStn.h"
#include "gui/scoring/frmStats.h"
#include "gui/sportsbox/frmOffBar.h"
#include "gui/sportsbox/frmSBPrint.h"
#include "gui/platform/Dialogs.h"
#include "gui/platform/Fonts.h"
#include "gui/platform/HelpViewer.h"
#include "gui/platform/PoolContext.h"
#include "gui/platform/WindowHelpers.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTextBrowser>

namespace {

void Save(QWidget& window, const QString& folder, const QString& name)
{
    window.show();
    QApplication::processEvents();
    window.grab().save(QDir(folder).filePath(name + QStringLiteral(".png")));
    window.hide();
}

}  // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    tailgate::ui::InstallFontSubstitutions();
    const QString out = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral(".");
    QDir().mkpath(out);

    QTemporaryDir temp;
    if (argc > 2) {
        for (const QString& name : QDir(QString::fromLocal8Bit(argv[2])).entryList(QDir::Files))
            QFile::copy(QDir(QString::fromLocal8Bit(argv[2])).filePath(name), QDir(temp.path()).filePath(name));
    }
    const tailgate::PoolFolder folder(temp.path().toStdString());
    tailgate::Season season;
    (void)tailgate::LoadSeason(season, folder);
    tailgate::HandOver handOver;
    tailgate::ui::QtDialogs dialogs;
    tailgate::ui::HelpViewer help;
    tailgate::PoolContext context{season, handOver, folder, dialogs, help};

    tailgate::frmSplash splash(60000);
    Save(splash, out, QStringLiteral("frmSplash"));
    for (const char* style : {"Shadowed", "Recessed", "None"}) {
        season.Options.BackgroundStyle = style;
        tailgate::frmMain main(context);
        main.applyBackgroundStyle(std::string(style) != "Shadowed");
        Save(main, out, QStringLiteral("frmMain-%1").arg(QString::fromLatin1(style)));
    }
    season.Options.BackgroundStyle = "Shadowed";
    tailgate::frmOptions options(context);
    Save(options, out, QStringLiteral("frmOptions"));
    tailgate::frmNew newSeason(context);
    Save(newSeason, out, QStringLiteral("frmNew"));
    tailgate::frmBgColor look(context, 16777216);
    Save(look, out, QStringLiteral("frmBgColor"));
    tailgate::frmAbout about;
    Save(about, out, QStringLiteral("frmAbout"));

    tailgate::frmNFLCity teams(context);
    Save(teams, out, QStringLiteral("frmNFLCity"));
    tailgate::frmEditCity editCity("Air Force", "Af");
    Save(editCity, out, QStringLiteral("frmEditCity"));
    tailgate::frmSchedule schedule(context);
    Save(schedule, out, QStringLiteral("frmSchedule"));
    tailgate::frmSpreads spreads(context);
    Save(spreads, out, QStringLiteral("frmSpreads"));
    tailgate::frmScores scores(context);
    Save(scores, out, QStringLiteral("frmScores"));
    tailgate::frmPlayer roster(context);
    Save(roster, out, QStringLiteral("frmPlayer"));
    tailgate::frmAddPlayer add([](const QString&) {}, context.dialogs);
    Save(add, out, QStringLiteral("frmAddPlayer"));
    tailgate::frmEditPlayer edit(QStringLiteral("Moe"), context.dialogs);
    Save(edit, out, QStringLiteral("frmEditPlayer"));
    if (season.NumPlayers() > 0) {
        for (const char* sort : {"Wins", "Confidence"}) {
            season.Options.PoolSort = sort;
            tailgate::frmPicks picks(context, tailgate::ClockRandomSource());
            Save(picks, out, QStringLiteral("frmPicks-%1").arg(QString::fromLatin1(sort)));
        }
    }

    tailgate::frmImport import(context);
    // A pool folder that holds "games.csv" shows the import's preview of it.
    if (const QString games = QDir(temp.path()).filePath(QStringLiteral("games.csv")); QFile::exists(games))
        import.loadFile(games);
    Save(import, out, QStringLiteral("frmImport"));

    tailgate::frmNFLResults results(context);
    Save(results, out, QStringLiteral("frmNFLResults"));
    tailgate::frmStandard standardSheet(context);
    Save(standardSheet, out, QStringLiteral("frmStandard"));
    tailgate::frmCompact compactSheet(context);
    Save(compactSheet, out, QStringLiteral("frmCompact"));
    tailgate::frmPoolRoom poolRoom(context);
    for (const char* list : {"cmdHottest", "cmdBestMN", "cmdBestTB", "cmdFirstLast"})
        poolRoom.findChild<QPushButton*>(QString::fromLatin1(list))->click();
    Save(poolRoom, out, QStringLiteral("frmPoolRoom"));
    tailgate::frmPTape marquee(context, tailgate::ui::ColorCount());
    Save(marquee, out, QStringLiteral("frmPTape"));
    {
        tailgate::frmStats statistics(context);
        Save(statistics, out, QStringLiteral("frmStats"));
    }
    {
        handOver.SortOverrideOn = true;
        handOver.SortOverride = "Confidence";
        tailgate::frmStats statistics(context);
        Save(statistics, out, QStringLiteral("frmStats-Confidence"));
    }
    tailgate::frmPGraph graph(context);
    Save(graph, out, QStringLiteral("frmPGraph-WinPct-BAR"));
    graph.findChild<QRadioButton*>(QStringLiteral("OpMethod1"))->click();
    Save(graph, out, QStringLiteral("frmPGraph-Points-BAR"));
    graph.findChild<QRadioButton*>(QStringLiteral("OpMethod0"))->click();
    graph.findChild<QRadioButton*>(QStringLiteral("OpType1"))->click();
    Save(graph, out, QStringLiteral("frmPGraph-Wins-LINE"));
    tailgate::frmMatrix allPicks(context);
    Save(allPicks, out, QStringLiteral("frmMatrix"));
    tailgate::frmPMatrix matrix(context);
    Save(matrix, out, QStringLiteral("frmPMatrix"));

    tailgate::frmOffBar sportsBox(context, tailgate::ClockRandomSource());
    Save(sportsBox, out, QStringLiteral("frmOffBar"));
    tailgate::frmSBPrint selectionSheet(context);
    Save(selectionSheet, out, QStringLiteral("frmSBPrint"));

    tailgate::frmPoolStn standings(context);
    Save(standings, out, QStringLiteral("frmPoolStn"));
    tailgate::frmPoolStat poolStats(context);
    Save(poolStats, out, QStringLiteral("frmPoolStat"));
    tailgate::frmPNFLResults chooser(context);
    Save(chooser, out, QStringLiteral("frmPNFLResults"));
    tailgate::CopiesChoice copiesChoice;
    tailgate::frmCopies copies(context, copiesChoice);
    Save(copies, out, QStringLiteral("frmCopies"));

    QWidget owner;
    help.showTopic(&owner, 5);
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (window->objectName() == QStringLiteral("frmHelp"))
            Save(*window, out, QStringLiteral("frmHelp-topic5"));
    }
    return 0;
}
