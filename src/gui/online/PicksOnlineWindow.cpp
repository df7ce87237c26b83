/*
 * Controls the picks server through a reference to a pointer owned elsewhere: the listen box's
 * address starts it, and a second press stops and frees it. A label tells whether it serves and
 * where. A 5-second timer reruns showWhoHasPicked, which counts and lists members who have yet to
 * pick the current week. Copy Reminder puts reminder text with each member's link on the
 * clipboard, based on the running server's URL or else on the typed address. The address comes
 * from the settings file when the window opens and is written back only after a start succeeds.
 */
#include "gui/online/PicksOnlineWindow.h"

#include "gui/platform/Dialogs.h"
#include "gui/platform/HelpViewer.h"
#include "gui/platform/PoolContext.h"
#include "gui/platform/Printing.h"
#include "gui/platform/WindowHelpers.h"
#include "gui/platform/text.h"
#include "model/files/profile_file.h"
#include "model/online/inbox.h"
#include "model/online/member_links.h"
#include "model/season/settings_keys.h"
#include "model/text/plain_text.h"
#include "server/picks_server.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace tailgate {

namespace {

// The help topic the Help button opens.
constexpr int kHelpTopic = 29;
const QString kTitle = QStringLiteral("Picks Online");

QString DefaultListen()
{
    // The loopback address on the default server port, used when no address is remembered and as
    // the example in the copy hint.
    return QStringLiteral("127.0.0.1:%1").arg(kDefaultServerPort);
}

}  // namespace

PicksOnlineWindow::PicksOnlineWindow(PoolContext& context, std::unique_ptr<PicksServer>& server, QWidget* parent)
    : QDialog(parent), m_context(context), m_server(server)
{
    setObjectName(QStringLiteral("frmOnline"));
    setWindowTitle(kTitle);

    ProfileDocument settings;
    const bool read = SettingsFile(context.folder.settingsFile()).load(settings).ok();
    // An unreadable settings file is treated as no remembered address, so the box falls back to
    // DefaultListen.
    const std::string remembered = read ? settings.read(keys::Online, keys::OnlineListen, "", 64) : std::string();
    m_listenBox = new QLineEdit(remembered.empty() ? DefaultListen() : ui::ToQString(remembered), this);
    m_listenBox->setObjectName(QStringLiteral("txtListen"));
    auto* listenLabel = new QLabel(QStringLiteral("&Listen on:"), this);
    listenLabel->setBuddy(m_listenBox);
    m_startButton = new QPushButton(this);
    m_startButton->setObjectName(QStringLiteral("cmdStart"));
    auto* listenRow = new QHBoxLayout;
    listenRow->addWidget(m_listenBox, 1);
    listenRow->addWidget(m_startButton);
    auto* form = new QFormLayout;
    form->addRow(listenLabel, listenRow);
    m_servingLabel = new QLabel(this);
    m_servingLabel->setObjectName(QStringLiteral("lblServing"));
    m_servingLabel->setWordWrap(true);
    m_servingLabel->setTextInteractionFlags(Qt::TextSelectableByMouse);

    auto* week = ui::Group(QStringLiteral("Yet to Pick"), this);
    m_countLabel = new QLabel(week);
    m_countLabel->setObjectName(QStringLiteral("lblCount"));
    m_missingList = new QListWidget(week);
    m_missingList->setObjectName(QStringLiteral("lstMissing"));
    m_missingList->setAccessibleName(QStringLiteral("Members yet to pick"));
    m_missingList->setMinimumSize(ui::Twips(5000), ui::Twips(2600));
    auto* copyButton = new QPushButton(QStringLiteral("&Copy Reminder"), week);
    copyButton->setObjectName(QStringLiteral("cmdCopy"));
    auto* weekLayout = new QVBoxLayout(week);
    weekLayout->addWidget(m_countLabel);
    weekLayout->addWidget(m_missingList);
    weekLayout->addWidget(copyButton, 0, Qt::AlignRight);

    auto* okButton = new QPushButton(QStringLiteral("OK"), this);
    okButton->setObjectName(QStringLiteral("cmdOK"));
    okButton->setDefault(true);
    auto* helpButton = new QPushButton(QStringLiteral("&Help"), this);
    helpButton->setObjectName(QStringLiteral("cmdHelp"));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    // Help is added before OK, so after the stretch OK sits at the right end.
    for (auto* button : {helpButton, okButton}) {
        button->setMinimumWidth(ui::Twips(1215));
        buttons->addWidget(button);
    }
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(m_servingLabel);
    layout->addWidget(week);
    layout->addLayout(buttons);

    // Submissions arrive while the window is open: the list follows them.
    m_refresh = new QTimer(this);
    m_refresh->setInterval(5000);
    connect(m_refresh, &QTimer::timeout, this, &PicksOnlineWindow::showWhoHasPicked);
    m_refresh->start();

    connect(m_startButton, &QPushButton::clicked, this, &PicksOnlineWindow::startOrStop);
    connect(copyButton, &QPushButton::clicked, this, &PicksOnlineWindow::copyReminder);
    connect(helpButton, &QPushButton::clicked, this, [this] { m_context.help.showTopic(this, kHelpTopic); });
    connect(okButton, &QPushButton::clicked, this, &PicksOnlineWindow::accept);
    // Sets the button text and serving line before the first refresh of the list.
    showServing();
    showWhoHasPicked();
    ui::CenterForm(*this);
}

void PicksOnlineWindow::startOrStop()
{
    // Stopping also resets the shared pointer, so the owner no longer holds a server.
    if (m_server && m_server->serving()) {
        m_server->stop();
        m_server.reset();
        showServing();
        return;
    }
    ServerOptions options;
    const std::string typed = ui::ToStdString(m_listenBox->text().trimmed());
    Status status = ListenAddress(typed, options);
    // A server is made only from an address that parsed; a parse or start failure resets the
    // pointer, so a server that failed is never kept.
    if (status.ok()) {
        m_server = std::make_unique<PicksServer>(m_context.folder, options);
        status = m_server->start();
    }
    if (!status.ok()) {
        m_server.reset();
        m_context.dialogs.message(this, ui::ToQString(status.message()), kTitle, ui::MsgCode::Critical);
        m_listenBox->setFocus();
        return;
    }
    // The next time, the same address.
    (void)SettingsFile(m_context.folder.settingsFile()).update([&typed](ProfileDocument& settings) {
        settings.write(keys::Online, keys::OnlineListen, typed);
    });
    showServing();
    showWhoHasPicked();
}

void PicksOnlineWindow::showServing()
{
    const bool serving = m_server && m_server->serving();
    m_startButton->setText(serving ? QStringLiteral("S&top") : QStringLiteral("&Start"));
    // The box is locked while serving, so it cannot be edited while the server runs.
    m_listenBox->setEnabled(!serving);
    if (!serving) {
        m_servingLabel->setText(QStringLiteral("Not serving: members' links do not open."));
        return;
    }
    QString text = QStringLiteral("Serving %1").arg(ui::ToQString(m_server->url()));
    if (!m_listenBox->text().trimmed().startsWith(QStringLiteral("127.")))
        text += QStringLiteral(". Plain HTTP: anyone on the network between a member and this computer can read "
                               "his link and picks.");
    m_servingLabel->setText(text);
}

QString PicksOnlineWindow::linkBase() const
{
    // While serving, links use the server's own URL; otherwise they are built from the typed
    // address.
    if (m_server && m_server->serving())
        return ui::ToQString(m_server->url());
    return ui::ToQString(LinkBaseFor(ui::ToStdString(m_listenBox->text().trimmed())));
}

void PicksOnlineWindow::showWhoHasPicked()
{
    const Season& season = m_context.season;
    // CurrentWeek is used as it is here, 1-based and unclamped.
    const int week = season.CurrentWeek;
    const std::vector<int> missing = MembersYetToPick(m_context.folder, season, week);
    // With 12 members and 3 missing this reads "Week 5: 9 of 12 members have picked or sent
    // picks."
    m_countLabel->setText(QStringLiteral("Week %1: %2 of %3 members have picked or sent picks.")
                              .arg(week)
                              .arg(season.NumPlayers() - static_cast<int>(missing.size()))
                              .arg(season.NumPlayers()));
    QStringList names;
    for (const int player : missing)
        names << ui::ToQString(Trimmed(season.Players[static_cast<std::size_t>(player)].Name));
    // The list is rebuilt only when the names differ, so the five-second refresh keeps the
    // selection and scroll.
    if (names != m_shownNames) {
        m_missingList->clear();
        m_missingList->addItems(names);
        m_shownNames = names;
    }
}

void PicksOnlineWindow::copyReminder()
{
    const Season& season = m_context.season;
    MemberLinks links;
    // Member links are made or loaded first; without them no reminder is built.
    if (const Status status = EnsureMemberLinks(m_context.folder, season, links); !status.ok()) {
        m_context.dialogs.message(this, ui::ToQString(status.message()), kTitle, ui::MsgCode::Critical);
        return;
    }
    std::string typed;
    const bool serving = m_server && m_server->serving();
    if (!serving && !LinkBase("http://" + ui::ToStdString(m_listenBox->text().trimmed()), typed).ok()) {
        m_context.dialogs.message(
            this, QStringLiteral("Type the address to listen on first, such as %1.").arg(DefaultListen()), kTitle,
            ui::MsgCode::Exclamation);
        m_listenBox->setFocus();
        return;
    }
    const int week = season.CurrentWeek;
    // The missing members are looked up again, so the reminder matches the folder at the moment of
    // copying, not the list last shown.
    ui::PutOnClipboard(ui::ToQString(ReminderText(season, MembersYetToPick(m_context.folder, season, week), links,
                                                  ui::ToStdString(linkBase()), week)));
}

}  // namespace tailgate
