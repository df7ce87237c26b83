// Saves a picture of every window into a folder, for looking at them without
// clicking through the program: window_gallery OUTPUT_FOLDER
#include "core/frmAbout.h"
#include "core/frmBgColor.h"
#include "core/frmMain.h"
#include "core/frmNew.h"
#include "core/frmOptions.h"
#include "core/frmSplash.h"
#include "core/pool_folder.h"
#include "core/season_data.h"
#include "core/season_load.h"
#include "ui/Dialogs.h"
#include "ui/Fonts.h"
#include "ui/HelpViewer.h"
#include "ui/PoolContext.h"

#include <QApplication>
#include <QDir>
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

    QWidget owner;
    help.showTopic(&owner, 5);
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (window->objectName() == QStringLiteral("frmHelp"))
            Save(*window, out, QStringLiteral("frmHelp-topic5"));
    }
    return 0;
}
