/*
 * Dialog that starts a new season after two Yes/No confirmations. onProceed first backs up the
 * season files under a name taken from the current local time, and calls StartNewSeason on the
 * shared context's season and folder only once that backup succeeded. Each failure shows a
 * critical message and rejects the dialog; on success it reports the backup folder and accepts.
 * Help opens a fixed topic through the context's help viewer.
 */
#include "core/frmNew.h"

#include "core/backup.h"
#include "core/new_season.h"
#include "ui/Dialogs.h"
#include "ui/HelpViewer.h"
#include "ui/PoolContext.h"
#include "ui/WindowHelpers.h"
#include "ui/text.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace tailgate {
namespace {

constexpr int kHelpTopic = 15;
const QString kTitle = QStringLiteral("Start New Season");

}  // namespace

frmNew::frmNew(PoolContext& context, QWidget* parent) : QDialog(parent), m_context(context)
{
    setObjectName(QStringLiteral("frmNew"));
    // The empty title leaves the heading label as the dialog's only caption.
    setWindowTitle(QString());

    auto* heading = new QLabel(QStringLiteral("Start A New Season"), this);
    heading->setObjectName(QStringLiteral("lblHeading"));
    heading->setAlignment(Qt::AlignCenter);
    heading->setFont(QFont(QStringLiteral("Times New Roman"), 20, QFont::Bold));
    auto* note = new QLabel(QStringLiteral("Clears the schedule, scores, members, picks and the sports box.\n"
                                           "Team names, pool options and the picksheet comment are kept."),
                            this);
    note->setAlignment(Qt::AlignCenter);

    auto* cmdProceed = new QPushButton(QStringLiteral("&Proceed"), this);
    cmdProceed->setObjectName(QStringLiteral("cmdProceed"));
    auto* cmdCancel = new QPushButton(QStringLiteral("&Cancel"), this);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    // Cancel is the default button, so pressing Enter cancels rather than proceeds.
    cmdCancel->setDefault(true);
    auto* cmdHelp = new QPushButton(QStringLiteral("&Help"), this);
    cmdHelp->setObjectName(QStringLiteral("cmdHelp"));

    auto* buttons = new QHBoxLayout;
    for (auto* button : {cmdProceed, cmdCancel, cmdHelp}) {
        button->setMinimumWidth(ui::Twips(1215));
        buttons->addWidget(button);
    }
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(24, 18, 24, 18);
    layout->setSpacing(14);
    layout->addWidget(heading);
    layout->addWidget(note);
    layout->addLayout(buttons);
    // SetFixedSize pins the dialog to its layout's size hint, so it cannot be resized.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    connect(cmdProceed, &QPushButton::clicked, this, &frmNew::onProceed);
    connect(cmdCancel, &QPushButton::clicked, this, &frmNew::reject);
    // With this as the context object, the connection is dropped together with the dialog.
    connect(cmdHelp, &QPushButton::clicked, this, [this] { m_context.help.showTopic(this, kHelpTopic); });
    ui::CenterForm(*this);
}

void frmNew::onProceed()
{
    ui::Dialogs& dialogs = m_context.dialogs;
    if (dialogs.message(this,
                        QStringLiteral("By starting a new season, you will lose all previous player and game data: "
                                       "members, picks, schedule, spreads, scores and the sports box. Team names and "
                                       "pool options are kept, and last season's files are backed up first. "
                                       "Do you want to continue?"),
                        kTitle, ui::MsgCode::YesNoExclamation)
        != ui::Answer::Yes) {
        // Any answer other than Yes rejects before any file is touched.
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
    // A second backup within the same second gets a numbered suffix inside BackUpSeason; backup
    // receives the folder actually used.
    if (const Status saved = BackUpSeason(m_context.folder, BackupName(std::time(nullptr)), backup); !saved.ok()) {
        dialogs.message(this,
                        QStringLiteral("The season could not be backed up, so nothing was deleted:\n%1")
                            .arg(ui::ToQString(saved.message())),
                        kTitle, ui::MsgCode::Critical);
        reject();
        return;
    }
    // A failure here comes after the backup, so last season's files are still in the backup
    // folder.
    const Status status = StartNewSeason(m_context.season, m_context.folder);
    if (!status.ok()) {
        dialogs.message(this,
                        QStringLiteral("The new season could not be started:\n%1").arg(ui::ToQString(status.message())),
                        kTitle, ui::MsgCode::Critical);
        reject();
        return;
    }
    dialogs.message(this,
                    QStringLiteral("You are now ready to start a new season. Good Luck!!\n\nLast season's files "
                                   "were backed up to \"%1\".")
                        .arg(ui::PathToQString(backup)),
                    QStringLiteral("New Season Started"), ui::MsgCode::OkOnly);
    // The dialog accepts only on full success, so its result tells a started season apart from a
    // cancelled or failed one.
    accept();
}

}  // namespace tailgate
