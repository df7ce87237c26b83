/*
 * Builds and runs the dialog that writes one week's pages into a folder and then opens their index
 * page. The constructor fills the week box from DefaultPublishWeek and the folder box from
 * StartFolder, which prefers the folder remembered in the settings file. Browse only changes the
 * folder text. Publish checks the week with PublishableWeek, turns the typed text into an existing
 * absolute folder through takeFolder, and writes the pages with PublishWeek. Only after a
 * successful write does it close the dialog, remember the folder and open index.html, so a failure
 * at any earlier step leaves the dialog open with the problem reported.
 */
#include "gui/reports/PublishWeek.h"

#include "gui/platform/Dialogs.h"
#include "gui/platform/HelpViewer.h"
#include "gui/platform/PoolContext.h"
#include "gui/platform/WindowHelpers.h"
#include "gui/platform/text.h"
#include "model/files/pool_folder.h"
#include "model/files/profile_file.h"
#include "model/reports/publish_folder.h"
#include "model/reports/published_pages.h"
#include "model/season/season_data.h"

#include <QDir>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QStandardPaths>
#include <QVBoxLayout>

#include <filesystem>

namespace tailgate {
namespace {

constexpr int kHelpTopic = 28;
const QString kTitle = QStringLiteral("Publish Week");

// Falls back to the home folder when Qt reports no writable documents location. It is also the
// base for relative names in takeFolder and the starting place for browse.
QString DocumentsFolder()
{
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    return documents.isEmpty() ? QDir::homePath() : documents;
}

// Where the pages go unless the organiser says otherwise: last week's folder
// while it is there, else a folder of their own beside the organiser's
// documents, never the pool folder.
QString StartFolder(const PoolContext& context)
{
    // Settings that cannot be read only cost the remembered folder.
    ProfileDocument settings;
    // A settings file that fails to load yields an empty string, which falls through to the
    // default folder below.
    const std::string remembered
        = SettingsFile(context.folder.settingsFile()).load(settings).ok() ? ReadPublishFolder(settings) : std::string();
    // With the error_code overload, an unreadable path makes is_directory return false instead of
    // throwing, so the remembered folder is simply passed over.
    std::error_code error;
    if (!remembered.empty() && std::filesystem::is_directory(remembered, error))
        return ui::ToQString(remembered);
    // With documents at "/home/a/Documents" this gives "/home/a/Documents/Tailgate pages". The
    // folder is not created here; takeFolder creates it at publish time.
    return QDir(DocumentsFolder()).filePath(QStringLiteral("Tailgate pages"));
}

}  // namespace

PublishWeekWindow::PublishWeekWindow(PoolContext& context, QWidget* parent) : QDialog(parent), m_context(context)
{
    setObjectName(QStringLiteral("frmPublish"));
    setWindowTitle(kTitle);

    m_week = new QSpinBox(this);
    m_week->setObjectName(QStringLiteral("spnWeek"));
    // QSpinBox clamps setValue to this range, so an out-of-range default week still shows a week
    // from 1 to NumWeeks.
    m_week->setRange(1, NumWeeks);
    m_week->setValue(DefaultPublishWeek(context.season));
    m_week->setAccessibleName(QStringLiteral("Week"));
    m_week->setMaximumWidth(ui::Twips(900));
    m_folder = new QLineEdit(StartFolder(context), this);
    m_folder->setObjectName(QStringLiteral("txtFolder"));
    m_folder->setAccessibleName(QStringLiteral("Folder for the pages"));
    m_folder->setMinimumWidth(ui::Twips(6000));
    auto* browseButton = new QPushButton(QStringLiteral("&Browse..."), this);
    browseButton->setObjectName(QStringLiteral("cmdBrowse"));

    auto* weekLabel = new QLabel(QStringLiteral("&Week:"), this);
    weekLabel->setBuddy(m_week);
    auto* folderLabel = new QLabel(QStringLiteral("&Folder:"), this);
    folderLabel->setBuddy(m_folder);
    auto* folderRow = new QHBoxLayout;
    folderRow->addWidget(m_folder, 1);
    folderRow->addWidget(browseButton);
    auto* form = new QFormLayout;
    form->addRow(weekLabel, m_week);
    form->addRow(folderLabel, folderRow);
    auto* note = new QLabel(QStringLiteral("A new folder is made when missing. A folder that holds other files is "
                                           "used only if it was published into before."),
                            this);
    note->setWordWrap(true);

    auto* publishButton = new QPushButton(QStringLiteral("&Publish"), this);
    publishButton->setObjectName(QStringLiteral("cmdPublish"));
    // Being the default button, Publish is what Enter presses.
    publishButton->setDefault(true);
    auto* cancelButton = new QPushButton(QStringLiteral("&Cancel"), this);
    cancelButton->setObjectName(QStringLiteral("cmdCancel"));
    auto* helpButton = new QPushButton(QStringLiteral("&Help"), this);
    helpButton->setObjectName(QStringLiteral("cmdHelp"));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    for (auto* button : {publishButton, cancelButton, helpButton}) {
        button->setMinimumWidth(ui::Twips(1215));
        buttons->addWidget(button);
    }
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(note);
    layout->addLayout(buttons);

    connect(browseButton, &QPushButton::clicked, this, &PublishWeekWindow::browse);
    connect(publishButton, &QPushButton::clicked, this, &PublishWeekWindow::publish);
    connect(cancelButton, &QPushButton::clicked, this, &PublishWeekWindow::reject);
    connect(helpButton, &QPushButton::clicked, this, [this] { m_context.help.showTopic(this, kHelpTopic); });
    ui::CenterForm(*this);
}

void PublishWeekWindow::browse()
{
    // The chooser opens on the folder typed, or the nearest one above it
    // that exists.
    QDir start(m_folder->text().trimmed());
    while (!start.exists() && start.cdUp()) { }
    // QDir of an empty string means the current directory, which exists, so the isEmpty test keeps
    // blank text from opening the chooser on the working directory.
    const QString from
        = start.exists() && !m_folder->text().trimmed().isEmpty() ? start.absolutePath() : DocumentsFolder();
    const auto chosen = m_context.dialogs.chooseFolder(
        this, QStringLiteral("Publish Week %1: Choose a Folder for the Pages").arg(m_week->value()), from);
    // Cancelling the chooser leaves the typed text as it was.
    if (chosen)
        m_folder->setText(QDir::toNativeSeparators(*chosen));
    m_folder->setFocus();
}

void PublishWeekWindow::showError(const QString& text)
{
    m_context.dialogs.message(this, text, kTitle, ui::MsgCode::Critical);
}

bool PublishWeekWindow::takeFolder(std::filesystem::path& folder)
{
    QString typed = m_folder->text().trimmed();
    if (typed.isEmpty()) {
        showError(QStringLiteral("Type or choose the folder for the pages."));
        m_folder->setFocus();
        return false;
    }
    // Only "~" and "~/..." are expanded: "~/pages" becomes the home path plus "/pages", while
    // "~bob" stays as typed and becomes relative.
    if (typed == QStringLiteral("~") || typed.startsWith(QStringLiteral("~/")))
        typed = QDir::homePath() + typed.mid(1);
    // Relative text is resolved against the documents folder, so "pages" becomes
    // "<documents>/pages"; absolute text is kept, and cleanPath removes "." and ".." parts and
    // doubled separators.
    folder = ui::ToStdString(QDir::cleanPath(QDir(DocumentsFolder()).absoluteFilePath(typed)));
    std::error_code error;
    if (!std::filesystem::exists(folder, error) && !std::filesystem::create_directories(folder, error)) {
        showError(QStringLiteral("Could not make the folder \"%1\": %2.")
                      .arg(ui::PathToQString(folder), ui::ToQString(error.message())));
        m_folder->setFocus();
        return false;
    }
    return true;
}

void PublishWeekWindow::publish()
{
    const int week = m_week->value();
    // The week is checked before the folder, so a week that cannot be published never causes a
    // folder to be created.
    if (const Status publishable = PublishableWeek(m_context.season, week); !publishable.ok()) {
        showError(ui::ToQString(publishable.message()));
        m_week->setFocus();
        return;
    }
    std::filesystem::path folder;
    if (!takeFolder(folder))
        return;
    std::vector<std::string> written;
    m_context.dialogs.setBusy(true);
    // The busy state is cleared again whether or not the write succeeded, before any message is
    // shown.
    const Status status = PublishWeek(m_context.season, week, folder, written);
    m_context.dialogs.setBusy(false);
    if (!status.ok()) {
        showError(ui::ToQString(status.message()));
        m_folder->setFocus();
        return;
    }
    // Shows the cleaned absolute path that was actually used.
    m_folder->setText(ui::PathToQString(folder));
    // accept hides the dialog, so the messages that follow are parented to the window beneath it.
    accept();
    // A failure to store the folder does not undo the publish; it only produces a warning.
    const Status remembered
        = SettingsFile(m_context.folder.settingsFile()).update([&folder](ProfileDocument& settings) {
              WritePublishFolder(folder, settings);
          });
    if (!remembered.ok())
        m_context.dialogs.message(parentWidget(),
                                  QStringLiteral("The pages were published, but the folder could not be "
                                                 "remembered: %1")
                                      .arg(ui::ToQString(remembered.message())),
                                  kTitle, ui::MsgCode::Exclamation);
    const QString index = ui::PathToQString(folder / "index.html");
    // When no browser can be started, the organiser is told the path of the index page to open by
    // hand.
    if (!m_context.dialogs.openFile(index))
        m_context.dialogs.message(parentWidget(),
                                  QStringLiteral("Week %1 was published. No browser could be started; open \"%2\" "
                                                 "in one.")
                                      .arg(week)
                                      .arg(index),
                                  kTitle, ui::MsgCode::Information);
}

void PublishWeekInteractively(PoolContext& context, QWidget* parent)
{
    PublishWeekWindow window(context, parent);
    // Clears any busy state before the modal loop so it does not cover the dialog; the window
    // lives on the stack and is destroyed once exec returns.
    context.dialogs.setBusy(false);
    window.exec();
}

}  // namespace tailgate
