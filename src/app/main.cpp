#include "gui/MainWindow.h"
#include "gui/SplashScreen.h"
#include "gui/platform/Dialogs.h"
#include "gui/platform/Fonts.h"
#include "gui/platform/HelpViewer.h"
#include "gui/platform/KeyFilters.h"
#include "gui/platform/PoolContext.h"
#include "gui/platform/WindowHelpers.h"
#include "gui/platform/text.h"
#include "model/files/backup.h"
#include "model/files/pool_folder.h"
#include "model/files/pool_lock.h"
#include "model/files/season_load.h"
#include "model/scoring/graded_season.h"
#include "model/season/season_data.h"
#include "model/sportsbox/sports_box_files.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QIcon>
#include <QMessageBox>

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <memory>
#include <new>
#include <optional>
#include <string>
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
    const tailgate::Status status
        = tailgate::SetAsideDamagedFiles(damaged, tailgate::DamageStamp(std::time(nullptr)), copies);
    if (!copies.empty())
        report += QStringLiteral("\n\n") + tailgate::ui::ToQString(tailgate::CopiedAsideText(copies));
    if (!status.ok())
        report += QStringLiteral("\n\nA copy could not be made: %1").arg(tailgate::ui::ToQString(status.message()));
    return report;
}

// What the command line asks of the program.
struct StartOptions {
    std::optional<std::string> dataDir;
    bool noSplashDelay = false;
};

constexpr const char* kHelp = "usage: tailgate [--data-dir DIR] [--no-splash-delay]\n"
                              "       tailgate --help | --version\n"
                              "\n"
                              "Runs an office football pool for a college season.\n"
                              "\n"
                              "  --data-dir DIR     the pool folder; else the folder named by TAILGATE_DIR,\n"
                              "                     else Tailgate in the per-user data folder. It is created\n"
                              "                     when missing.\n"
                              "  --no-splash-delay  open the main window as soon as the pool is loaded\n"
                              "  -h, --help         show this help\n"
                              "  -v, --version      show the program's version\n"
                              "\n"
                              "Qt's own options, such as -platform and -style, are accepted too.\n";

// Qt's own options, which QApplication takes out of the arguments itself.
void AcceptQtOptions(QCommandLineParser& parser)
{
    for (const char* name : {"platform", "platformpluginpath", "platformtheme", "plugin", "qwindowgeometry",
                             "qwindowicon", "qwindowtitle", "session", "display", "geometry", "style", "stylesheet"}) {
        QCommandLineOption option(QString::fromLatin1(name), QString(), QStringLiteral("value"));
        option.setFlags(QCommandLineOption::HiddenFromHelp);
        parser.addOption(option);
    }
    for (const char* name : {"reverse", "widgetcount", "nograb", "dograb", "sync"}) {
        QCommandLineOption option(QString::fromLatin1(name));
        option.setFlags(QCommandLineOption::HiddenFromHelp);
        parser.addOption(option);
    }
}

int CommandLineError(QString message)
{
    if (message.endsWith(QLatin1Char('.')))
        message.chop(1);
    std::fprintf(stderr, "tailgate: %s; \"tailgate --help\" lists the options\n", message.toLocal8Bit().constData());
    return 2;
}

// An unknown option as it was typed, dashes and all ("--bogus", "-x"):
// Qt names it without them.
QString TypedOption(const QStringList& arguments, const QString& name)
{
    for (const QString& argument : arguments.mid(1)) {
        const QString typed = argument.section(QLatin1Char('='), 0, 0);
        if (typed == QLatin1String("-") + name || typed == QLatin1String("--") + name)
            return typed;
    }
    return QLatin1String("--") + name;
}

// Reads the command line before Qt or the pool folder is touched, so that
// --help, --version and a mistyped option need no display and create
// nothing. Returns the status to exit with when the program is not to start.
std::optional<int> ParseCommandLine(int argc, char** argv, StartOptions& start)
{
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments.append(QString::fromLocal8Bit(argv[i]));
    QCommandLineParser parser;
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    const QCommandLineOption help(QStringList{QStringLiteral("h"), QStringLiteral("help")});
    const QCommandLineOption version(QStringList{QStringLiteral("v"), QStringLiteral("version")});
    const QCommandLineOption dataDir(QStringLiteral("data-dir"), QString(), QStringLiteral("DIR"));
    // For automation: open the main window as soon as the season is loaded.
    const QCommandLineOption noSplashDelay(QStringLiteral("no-splash-delay"));
    parser.addOptions({help, version, dataDir, noSplashDelay});
    AcceptQtOptions(parser);
    if (!parser.parse(arguments)) {
        const QStringList unknown = parser.unknownOptionNames();
        if (!unknown.isEmpty())
            return CommandLineError(
                QStringLiteral("unknown option \"%1\"").arg(TypedOption(arguments, unknown.first())));
        return CommandLineError(parser.errorText());
    }
    if (parser.isSet(help)) {
        std::fputs(kHelp, stdout);
        return std::fflush(stdout) == 0 ? 0 : 1;
    }
    if (parser.isSet(version)) {
        std::fputs("tailgate " TAILGATE_VERSION "\n", stdout);
        return std::fflush(stdout) == 0 ? 0 : 1;
    }
    if (!parser.positionalArguments().isEmpty())
        return CommandLineError(QStringLiteral("unexpected argument \"%1\"").arg(parser.positionalArguments().first()));
    const QStringList dirs = parser.values(dataDir);
    if (dirs.size() > 1)
        return CommandLineError(QStringLiteral("--data-dir is given more than once"));
    if (!dirs.isEmpty())
        start.dataDir = tailgate::ui::ToStdString(dirs.first());
    start.noSplashDelay = parser.isSet(noSplashDelay);
    return std::nullopt;
}

// While Qt opens its platform, its fatal error (no display, or none that
// answers) ends the program with one line on standard error and status 1
// instead of an abort; its warnings about the attempt say nothing more.
void StartupMessage(QtMsgType type, const QMessageLogContext&, const QString&)
{
    if (type != QtFatalMsg)
        return;
    const bool named = std::getenv("DISPLAY") != nullptr || std::getenv("WAYLAND_DISPLAY") != nullptr;
    std::fputs(named ? "tailgate: the display could not be opened; the program needs a desktop session to run\n"
                     : "tailgate: no display to open the program's windows on (neither DISPLAY nor "
                       "WAYLAND_DISPLAY is set); start it from a desktop session\n",
               stderr);
    std::_Exit(1);
}

}  // namespace

namespace {
int RunProgram(QApplication& app, const StartOptions& start);
}

int main(int argc, char** argv)
{
    StartOptions start;
    if (const auto status = ParseCommandLine(argc, argv, start))
        return *status;
    qInstallMessageHandler(StartupMessage);
    QApplication app(argc, argv);
    qInstallMessageHandler(nullptr);
    try {
        return RunProgram(app, start);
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

int RunProgram(QApplication& app, const StartOptions& start)
{
    QApplication::setApplicationName(QStringLiteral("Tailgate"));
    QApplication::setApplicationVersion(QStringLiteral(TAILGATE_VERSION));
    QApplication::setDesktopFileName(QStringLiteral("org.tailgate.Tailgate"));
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/art/appicon.svg")));
    tailgate::ui::InstallFontSubstitutions();
    tailgate::ui::PressHelpOnF1(app);

    std::filesystem::path path;
    if (auto status = tailgate::ChoosePoolFolder(start.dataDir, tailgate::CurrentFolderEnvironment(), path);
        !status.ok())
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
    // A restore stopped part way is completed before anything is read; a
    // journal that cannot be read (or a waiting file that is a link) leaves
    // the files as they are, and the user is told.
    std::vector<std::string> finishedRestore;
    const tailgate::Status restore = tailgate::FinishInterruptedRestore(folder, finishedRestore);

    tailgate::Season season;
    tailgate::GradedSeason grades;
    tailgate::HandOver handOver;
    tailgate::ui::QtDialogs dialogs;
    tailgate::ui::HelpViewer help;
    tailgate::PoolContext context{season, grades, handOver, folder, dialogs, help};

    dialogs.setBusy(true);
    std::vector<tailgate::DamagedFile> damaged;
    const tailgate::Status files = tailgate::LoadSeasonFiles(season, folder, &damaged);
    for (auto& file : tailgate::InspectSportsBoxFiles(folder))
        damaged.push_back(std::move(file));
    const QString damageReport = SetAsideDamage(damaged);

    tailgate::SplashScreen splash(start.noSplashDelay ? 0 : kSplashDelay);
    std::unique_ptr<tailgate::MainWindow> mainWindow;
    QObject::connect(&splash, &tailgate::SplashScreen::timerFired, &splash, [&] {
        const tailgate::Status settings = tailgate::LoadSeasonSettings(season, folder);
        mainWindow = std::make_unique<tailgate::MainWindow>(context);
        QObject::connect(mainWindow.get(), &tailgate::MainWindow::closed, &app, &QApplication::quit,
                         Qt::QueuedConnection);
        mainWindow->show();
        splash.accept();
        dialogs.setBusy(false);
        ReportLoadProblems(mainWindow.get(), restore);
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
