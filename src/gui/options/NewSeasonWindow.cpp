/*
 * Builds a fixed-size dialog whose Proceed button runs the season reset in a fixed order: two
 * confirmations, then a backup of the season folder, then StartNewSeason, then a message naming
 * the backup folder. A "no" or a failure at any step rejects the dialog, and the steps after it
 * never run. backUpSeason can retry the backup: when the backup stops on one unreadable season
 * data file, the user may agree twice to drop that file. The backup is then rerun without it. The
 * dropped files are added to the file list handed to StartNewSeason.
 */
#include "gui/options/NewSeasonWindow.h"

#include "gui/platform/Dialogs.h"
#include "gui/platform/HelpViewer.h"
#include "gui/platform/PoolContext.h"
#include "gui/platform/WindowHelpers.h"
#include "gui/platform/text.h"
#include "model/files/backup.h"
#include "model/files/new_season.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace tailgate {
namespace {

// Help topic that the Help button opens.
constexpr int kHelpTopic = 15;
// Used as the caption of every message box here and as the window's accessible name.
const QString kTitle = QStringLiteral("Start New Season");

}  // namespace

NewSeasonWindow::NewSeasonWindow(PoolContext& context, QWidget* parent) : QDialog(parent), m_context(context)
{
    setObjectName(QStringLiteral("frmNew"));
    // The window shows no caption, so kTitle reaches screen readers through the accessible name
    // set next.
    setWindowTitle(QString());
    setAccessibleName(kTitle);

    auto* heading = new QLabel(QStringLiteral("Start A New Season"), this);
    heading->setObjectName(QStringLiteral("lblHeading"));
    heading->setAlignment(Qt::AlignCenter);
    heading->setFont(QFont(QStringLiteral("Times New Roman"), 20, QFont::Bold));
    auto* note = new QLabel(QStringLiteral("Clears the schedule, scores, members, picks and the sports box.\n"
                                           "Team names, pool options and the picksheet comment are kept."),
                            this);
    note->setAlignment(Qt::AlignCenter);

    auto* proceedButton = new QPushButton(QStringLiteral("&Proceed"), this);
    proceedButton->setObjectName(QStringLiteral("cmdProceed"));
    auto* cancelButton = new QPushButton(QStringLiteral("&Cancel"), this);
    cancelButton->setObjectName(QStringLiteral("cmdCancel"));
    // Cancel is the default button, so pressing Enter closes the dialog instead of starting the
    // destructive path.
    cancelButton->setDefault(true);
    auto* helpButton = new QPushButton(QStringLiteral("&Help"), this);
    helpButton->setObjectName(QStringLiteral("cmdHelp"));

    auto* buttons = new QHBoxLayout;
    for (auto* button : {proceedButton, cancelButton, helpButton}) {
        button->setMinimumWidth(ui::Twips(1215));
        buttons->addWidget(button);
    }
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(24, 18, 24, 18);
    layout->setSpacing(14);
    layout->addWidget(heading);
    layout->addWidget(note);
    layout->addLayout(buttons);
    // The dialog takes its layout's size and cannot be resized.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    connect(proceedButton, &QPushButton::clicked, this, &NewSeasonWindow::onProceed);
    connect(cancelButton, &QPushButton::clicked, this, &NewSeasonWindow::reject);
    connect(helpButton, &QPushButton::clicked, this, [this] { m_context.help.showTopic(this, kHelpTopic); });
    ui::CenterForm(*this);
}

void NewSeasonWindow::onProceed()
{
    ui::Dialogs& dialogs = m_context.dialogs;
    // First of two confirmations. Any answer other than Yes rejects before any file is touched.
    if (dialogs.message(this,
                        QStringLiteral("By starting a new season, you will lose all previous player and game data: "
                                       "members, picks, schedule, spreads, scores and the sports box. Team names and "
                                       "pool options are kept, and last season's files are backed up first. "
                                       "Do you want to continue?"),
                        kTitle, ui::MsgCode::YesNoExclamation)
        != ui::Answer::Yes) {
        reject();
        return;
    }
    if (dialogs.message(this, QStringLiteral("One last chance to cancel. Are you sure you want to continue?"), kTitle,
                        ui::MsgCode::YesNoExclamation)
        != ui::Answer::Yes) {
        reject();
        return;
    }
    // Nothing is deleted before the season is safely copied.
    std::filesystem::path backup;
    // Filled by backUpSeason with the files the backup holds plus any the user agreed to lose, and
    // passed on to StartNewSeason.
    std::vector<std::string> files;
    if (!backUpSeason(backup, files)) {
        reject();
        return;
    }
    // Runs only after a successful backup. A failure here is reported with the model's message,
    // and the dialog is rejected.
    const Status status = StartNewSeason(m_context.season, m_context.folder, files);
    if (!status.ok()) {
        dialogs.message(this,
                        QStringLiteral("The new season could not be started:\n%1").arg(ui::ToQString(status.message())),
                        kTitle, ui::MsgCode::Critical);
        reject();
        return;
    }
    // Success path: the message shows the folder that backUpSeason reported, then the dialog
    // accepts.
    dialogs.message(this,
                    QStringLiteral("You are now ready to start a new season. Good Luck!!\n\nLast season's files "
                                   "were backed up to \"%1\".")
                        .arg(ui::PathToQString(backup)),
                    QStringLiteral("New Season Started"), ui::MsgCode::OkOnly);
    accept();
}

// The first attempt backs up everything. Each failure names the unreadable file in
// made.unreadable; an agreed file joins leftOut and the backup is rerun without it. The
// out-parameters are written only on success.
bool NewSeasonWindow::backUpSeason(std::filesystem::path& backup, std::vector<std::string>& files)
{
    std::vector<std::string> leftOut;
    BackupResult made;
    // Each attempt builds its backup name from the current time.
    Status saved = BackUpSeason(m_context.folder, BackupName(std::time(nullptr)), made);
    // The loop ends because a file may be left out only once. For example, the first attempt fails
    // on file A, the user agrees, and leftOut becomes {A}. If the retry fails on A again, its
    // count is 1, so mayLeaveOut is false and the error ends the loop.
    while (!saved.ok()) {
        // Only a data file the new season deletes anyway may be left out.
        const bool mayLeaveOut = IsSeasonDataFile(made.unreadable) && std::ranges::count(leftOut, made.unreadable) == 0;
        if (!mayLeaveOut) {
            m_context.dialogs.message(this,
                                      QStringLiteral("The season could not be backed up, so nothing was deleted:\n%1")
                                          .arg(ui::ToQString(saved.message())),
                                      kTitle, ui::MsgCode::Critical);
            return false;
        }
        // Declining either question stops here, and nothing has been deleted.
        if (!agreeToLoseUnreadable(made.unreadable, saved.message()))
            return false;
        leftOut.push_back(made.unreadable);
        saved = BackUpSeason(m_context.folder, BackupName(std::time(nullptr)), made, leftOut);
    }
    backup = made.folder;
    files = made.files;
    // Left-out files are appended after the backed-up ones, so the caller's list still covers
    // every season file.
    files.insert(files.end(), leftOut.begin(), leftOut.end());
    return true;
}

// Asks two Yes/No questions. The && short-circuits, so the second question appears only after a
// Yes to the first. The result is true only when both answers are Yes.
bool NewSeasonWindow::agreeToLoseUnreadable(const std::string& file, const std::string& reason)
{
    const QString name = ui::ToQString(file);
    ui::Dialogs& dialogs = m_context.dialogs;
    return dialogs.message(this,
                           QStringLiteral("%1 cannot be read, so it cannot be backed up:\n%2\n\nStart the new season "
                                          "without it in the backup? It will be deleted.")
                               .arg(name, ui::ToQString(reason)),
                           kTitle, ui::MsgCode::YesNoExclamation)
        == ui::Answer::Yes
        && dialogs.message(this,
                           QStringLiteral("%1 will be deleted and no backup will hold it. Are you sure you want to "
                                          "continue?")
                               .arg(name),
                           kTitle, ui::MsgCode::YesNoExclamation)
        == ui::Answer::Yes;
}

}  // namespace tailgate
