#include "gui/reports/PublishWeek.h"

#include "gui/platform/Dialogs.h"
#include "gui/platform/PoolContext.h"
#include "gui/platform/text.h"
#include "model/files/pool_folder.h"
#include "model/files/profile_file.h"
#include "model/reports/published_pages.h"
#include "model/season/season_data.h"

#include <algorithm>
#include <filesystem>

namespace tailgate {
namespace {

constexpr std::string_view kSection = "Publish";
constexpr std::string_view kFolderKey = "Folder";
const QString kTitle = QStringLiteral("Publish Week");

// Where the chooser starts: last week's folder while it is there, else the
// pool folder.
QString StartFolder(const PoolContext& context)
{
    std::string remembered;
    (void)SettingsFile(context.folder.settingsFile()).read(kSection, kFolderKey, "", 1024, remembered);
    std::error_code error;
    if (!remembered.empty() && std::filesystem::is_directory(remembered, error))
        return ui::ToQString(remembered);
    return ui::PathToQString(context.folder.path());
}

}  // namespace

void PublishWeekInteractively(PoolContext& context, QWidget* parent)
{
    const int week = std::clamp<int>(context.season.CurrentWeek, 1, NumWeeks);
    const auto chosen = context.dialogs.chooseFolder(
        parent, QStringLiteral("Publish Week %1: Choose a Folder for the Pages").arg(week), StartFolder(context));
    if (!chosen)
        return;
    const std::filesystem::path folder = ui::ToStdString(*chosen);
    std::vector<std::string> written;
    context.dialogs.setBusy(true);
    const Status status = PublishWeek(context.season, week, folder, written);
    context.dialogs.setBusy(false);
    if (!status.ok()) {
        context.dialogs.message(parent, ui::ToQString(status.message()), kTitle, ui::MsgCode::Critical);
        return;
    }
    const Status remembered = SettingsFile(context.folder.settingsFile()).write(kSection, kFolderKey, folder.string());
    if (!remembered.ok())
        context.dialogs.message(parent,
                                QStringLiteral("The pages were published, but the folder could not be remembered: %1")
                                    .arg(ui::ToQString(remembered.message())),
                                kTitle, ui::MsgCode::Exclamation);
    const QString index = ui::PathToQString(folder / "index.html");
    if (!context.dialogs.openFile(index))
        context.dialogs.message(parent,
                                QStringLiteral("Week %1 was published. No browser could be started; open \"%2\" in "
                                               "one.")
                                    .arg(week)
                                    .arg(index),
                                kTitle, ui::MsgCode::Information);
}

}  // namespace tailgate
