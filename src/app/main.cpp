#include "app/frmMain.h"
#include "app/frmSplash.h"
#include "core/pool_folder.h"
#include "core/pool_lock.h"
#include "core/season_data.h"
#include "core/season_load.h"
#include "sportsbox/sports_box_files.h"
#include "ui/Dialogs.h"
#include "ui/Fonts.h"
#include "ui/HelpViewer.h"
#include "ui/PoolContext.h"
#include "ui/WindowHelpers.h"
#include "ui/text.h"

#include <QApplication>
#include <QDateTime>
#include <QIcon>
#include <QMessageBox>

#include <algorithm>
#include <memory>
#include <new>
#include <vector>

#include <unistd.h>

namespace {

const QString kTitle = QStringLiteral("Tailgate Office Pool Manager");
constexpr int kSplashDelay = 4000;

int FailToStart(const tailgate::Status& status)
{
    QMessageBox::critical(nullptr, kTitle, tailgate::ui::ToQString(status.message()));
    return 1;
}

void ReportLoadProblems(QWidget* parent, const tailgate::Status& status)
{
    if (!status.ok()) {
        QMessageBox::warning(parent, kTitle,
                             QStringLiteral("Part of the pool could not be loaded:\n\n%1")
                                 .arg(tailgate::ui::ToQString(status.message())));
    }
}

// Copies damaged data files aside before anything can overwrite them, and
// says what was wrong and where the copies are; empty when all was well.
QString SetAsideDamage(const std::vector<tailgate::DamagedFile>& damaged)
{
    if (damaged.empty())
        return {};
    QString report = tailgate::ui::ToQString(tailgate::DamageReport(damaged));
    std::vector<std::string> copies;
    const QString stamp = QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss"));
    const tailgate::Status status = tailgate::SetAsideDamagedFiles(damaged, tailgate::ui::ToStdString(stamp), copies);
    if (!copies.empty()) {
        report += QStringLiteral("\n\nThe damaged files were copied, as they were, to ");
        QStringList names;
        for (const std::string& copy : copies)
            names.append(QStringLiteral("\"%1\"").arg(tailgate::ui::ToQString(copy)));
        report += names.join(QStringLiteral(" and ")) + QStringLiteral(" in the pool folder.");
    }
    if (!status.ok())
        report += QStringLiteral("\n\nA copy could not be made: %1").arg(tailgate::ui::ToQString(status.message()));
    return report;
}

// Takes a switch without a value out of the arguments.
bool TakeSwitch(std::vector<std::string>& args, const std::string& name)
{
    const auto it = std::find(args.begin(), args.end(), name);
    if (it == args.end())
        return false;
    args.erase(it);
    return true;
}

}  // namespace

namespace {
int RunProgram(QApplication& app);
}

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    try {
        return RunProgram(app);
    } catch (const std::bad_alloc&) {
        // Nothing unsaved is written in this state; every file on disk is
        // still whole, as saves replace files only once they are complete.
        QMessageBox::critical(nullptr, kTitle,
                              QStringLiteral("The program ran out of memory and must close. Changes not yet "
                                             "saved are lost; every saved file is intact."));
        return 1;
    }
}

namespace {

int RunProgram(QApplication& app)
{
    QApplication::setApplicationName(QStringLiteral("Tailgate"));
    QApplication::setApplicationVersion(QStringLiteral(TAILGATE_VERSION));
    QApplication::setDesktopFileName(QStringLiteral("org.tailgate.Tailgate"));
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/art/appicon.svg")));
    tailgate::ui::InstallFontSubstitutions();

    std::vector<std::string> args;
    for (const QString& argument : QApplication::arguments().mid(1))
        args.push_back(tailgate::ui::ToStdString(argument));
    // For automation: open the main window as soon as the season is loaded.
    const bool noSplashDelay = TakeSwitch(args, "--no-splash-delay");

    std::optional<std::string> dataDir;
    std::filesystem::path path;
    if (auto status = tailgate::TakeDataDirOption(args, dataDir); !status.ok())
        return FailToStart(status);
    if (auto status = tailgate::ChoosePoolFolder(dataDir, tailgate::CurrentFolderEnvironment(), path); !status.ok())
        return FailToStart(status);
    if (auto status = tailgate::PreparePoolFolder(path); !status.ok())
        return FailToStart(status);
    // Text exports land in the pool folder; the library itself always takes
    // explicit paths.
    if (::chdir(path.c_str()) != 0)
        return FailToStart(tailgate::Status::Failure("Could not open the pool folder \"" + path.string() + "\"."));

    const tailgate::PoolFolder folder(path);
    // One program per pool: a second one would save over the first's work.
    tailgate::PoolLock lock;
    if (auto status = lock.acquire(folder); !status.ok())
        return FailToStart(status);
    tailgate::RemoveStaleTemporaries(folder);

    tailgate::Season season;
    tailgate::HandOver handOver;
    tailgate::ui::QtDialogs dialogs;
    tailgate::ui::HelpViewer help;
    tailgate::PoolContext context{season, handOver, folder, dialogs, help};

    dialogs.setBusy(true);
    std::vector<tailgate::DamagedFile> damaged;
    const tailgate::Status files = tailgate::LoadSeasonFiles(season, folder, &damaged);
    for (auto& file : tailgate::InspectSportsBoxFiles(folder))
        damaged.push_back(std::move(file));
    const QString damageReport = SetAsideDamage(damaged);

    tailgate::frmSplash splash(noSplashDelay ? 0 : kSplashDelay);
    std::unique_ptr<tailgate::frmMain> mainWindow;
    QObject::connect(&splash, &tailgate::frmSplash::timerFired, &splash, [&] {
        const tailgate::Status settings = tailgate::LoadSeasonSettings(season, folder);
        mainWindow = std::make_unique<tailgate::frmMain>(context);
        QObject::connect(mainWindow.get(), &tailgate::frmMain::closed, &app, &QApplication::quit, Qt::QueuedConnection);
        mainWindow->show();
        splash.accept();
        dialogs.setBusy(false);
        ReportLoadProblems(mainWindow.get(), files);
        ReportLoadProblems(mainWindow.get(), settings);
        if (!damageReport.isEmpty())
            QMessageBox::warning(mainWindow.get(), kTitle, damageReport);
    });
    // The splash stays up, modal, until the main window replaces it; it is
    // shown rather than run so that a timer that fires at once cannot end it
    // before it has started.
    tailgate::ui::ExplodeEffect(splash, true);
    splash.setWindowModality(Qt::ApplicationModal);
    splash.show();
    return QApplication::exec();
}

}  // namespace
