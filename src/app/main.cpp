#include "core/frmMain.h"
#include "core/pool_folder.h"
#include "core/season_data.h"
#include "core/season_load.h"
#include "ui/text.h"

#include <QApplication>
#include <QMessageBox>

#include <unistd.h>

namespace {

constexpr auto kTitle = "Tailgate Office Football Pool";

int FailToStart(const tailgate::Status& status)
{
    QMessageBox::critical(nullptr, QString::fromUtf8(kTitle), tailgate::ui::ToQString(status.message()));
    return 1;
}

}  // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Tailgate"));

    std::vector<std::string> args;
    for (const QString& argument : QApplication::arguments().mid(1))
        args.push_back(tailgate::ui::ToStdString(argument));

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
    tailgate::Season season;
    if (auto status = tailgate::LoadSeason(season, folder); !status.ok()) {
        QMessageBox::warning(nullptr, QString::fromUtf8(kTitle),
                             QStringLiteral("Part of the pool could not be loaded:\n\n%1")
                                 .arg(tailgate::ui::ToQString(status.message())));
    }

    tailgate::frmMain window(season, folder);
    window.show();
    return QApplication::exec();
}
