/*
 * Runs the pool members window, which lists members sorted by name and lets the organiser add,
 * rename or delete them, copy or renew private online links, and then save the roster in one step.
 * Each list item holds the member's name as its text and a record number in Qt::UserRole. Numbers
 * below m_countAtOpening point into season.Players, and numbers from there up belong to members
 * added now, counted by m_runningCount. The roster reaches the season only in save, which hands
 * entries() to BuildSavedRoster; handOver.PlayersChanged tracks unsaved edits so reject can offer
 * to save. AddMembersDialog and EditMemberDialog share the layout from BuildNameDialog: Add calls
 * back into addName for each name, while Edit returns its name after exec.
 */
#include "gui/entry/MembersWindow.h"

#include "gui/platform/Dialogs.h"
#include "gui/platform/HelpViewer.h"
#include "gui/platform/PoolContext.h"
#include "gui/platform/Printing.h"
#include "gui/platform/WindowHelpers.h"
#include "gui/platform/text.h"
#include "model/files/pool_folder.h"
#include "model/files/profile_file.h"
#include "model/files/season_load.h"
#include "model/online/member_links.h"
#include "model/season/settings_keys.h"
#include "model/sportsbox/sports_box_files.h"
#include "model/text/plain_text.h"
#include "model/text/text_codec.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QShortcut>
#include <QVBoxLayout>

#include <algorithm>

namespace tailgate {

namespace {

const QString kCancelTitle = QStringLiteral("Cancel Player Editing");
constexpr int kHelpTopic = 22;

// Converts to std::string and back so the trimming follows the model's TrimAndCut rather than
// QString::trimmed.
QString Trimmed(const QString& text)
{
    return ui::ToQString(TrimAndCut(ui::ToStdString(text), std::string::npos));
}

// Every caption is bold, one point larger than the default font, and coloured through the
// WindowText palette role.
QLabel* Caption(const QString& text, const QColor& colour, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(QStringLiteral("Label1"));
    QFont font = label->font();
    font.setBold(true);
    font.setPointSize(font.pointSize() + 1);
    label->setFont(font);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, colour);
    label->setPalette(palette);
    return label;
}

}  // namespace

// m_runningCount starts at the record count, so the first member added gets number
// m_countAtOpening.
MembersWindow::MembersWindow(PoolContext& context, QWidget* parent)
    : GradientDialog(parent), m_context(context), m_countAtOpening(context.season.NumPlayers()),
      m_runningCount(m_countAtOpening)
{
    setObjectName(QStringLiteral("frmPlayer"));
    setWindowTitle(QStringLiteral("Pool Members"));
    setGradient(QColor(255, 255, 0), QColor(0, 0, 0), 3);
    // Cleared on opening so that reject only asks about edits made in this window.
    m_context.handOver.PlayersChanged = false;

    m_memberList = new QListWidget(this);
    m_memberList->setObjectName(QStringLiteral("lstPlayer"));
    m_memberList->setAccessibleName(QStringLiteral("Members"));
    m_memberList->setMinimumSize(ui::Twips(3600), ui::Twips(4800));
    m_memberList->setUniformItemSizes(true);  // one line each: no measuring
    auto* countCaption = Caption(QStringLiteral("Players In Pool"), Qt::black, this);
    m_countBox = new QLineEdit(this);
    m_countBox->setObjectName(QStringLiteral("txtNum"));
    m_countBox->setReadOnly(true);
    m_countBox->setFocusPolicy(Qt::NoFocus);
    m_countBox->setFixedWidth(ui::Twips(900));
    m_countBox->setAlignment(Qt::AlignCenter);

    auto* addButton = new QPushButton(QStringLiteral("&Add"), this);
    addButton->setObjectName(QStringLiteral("cmdAdd"));
    m_editButton = new QPushButton(QStringLiteral("&Edit"), this);
    m_editButton->setObjectName(QStringLiteral("cmdEdit"));
    m_deleteButton = new QPushButton(QStringLiteral("&Delete"), this);
    m_deleteButton->setObjectName(QStringLiteral("cmdRemove"));
    m_copyLinkButton = new QPushButton(QStringLiteral("Copy &Link"), this);
    m_copyLinkButton->setObjectName(QStringLiteral("cmdCopyLink"));
    m_copyLinkButton->setToolTip(QStringLiteral("The member's private link for picking online"));
    m_newLinkButton = new QPushButton(QStringLiteral("Ne&w Link"), this);
    m_newLinkButton->setObjectName(QStringLiteral("cmdNewLink"));
    m_newLinkButton->setToolTip(QStringLiteral("A new private link; the old one stops working"));
    auto* okButton = new QPushButton(QStringLiteral("&OK"), this);
    okButton->setObjectName(QStringLiteral("cmdOK"));
    auto* cancelButton = new QPushButton(QStringLiteral("&Cancel"), this);
    cancelButton->setObjectName(QStringLiteral("cmdCancel"));

    auto* count = new QHBoxLayout;
    count->addWidget(countCaption);
    count->addWidget(m_countBox);
    count->addStretch();
    auto* buttons = new QVBoxLayout;
    for (QPushButton* button : {addButton, m_editButton, m_deleteButton, m_copyLinkButton, m_newLinkButton}) {
        button->setAutoDefault(false);
        buttons->addWidget(button);
    }
    buttons->addStretch();
    for (QPushButton* button : {okButton, cancelButton}) {
        button->setAutoDefault(false);
        buttons->addWidget(button);
    }
    auto* list = new QVBoxLayout;
    list->addLayout(count);
    list->addWidget(m_memberList);
    auto* layout = new QHBoxLayout(this);
    layout->addLayout(list);
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    // Sorted once here; names added later find their place one by one.
    const auto& players = context.season.Players;
    // Records whose trimmed name is empty are left out, so they never appear in the list and
    // entries() never returns them.
    std::vector<int> order;
    for (int index = 0; index < m_countAtOpening; ++index) {
        if (!TrimmedName(players[static_cast<std::size_t>(index)]).empty())
            order.push_back(index);
    }
    // stable_sort keeps record order among names that ListOrderLess ranks equal, e.g. two members
    // with the same name stay in file order.
    std::stable_sort(order.begin(), order.end(),
                     [&players](int a, int b) { return ListOrderLess(players[a].Name, players[b].Name); });
    QStringList names;
    names.reserve(static_cast<qsizetype>(order.size()));
    for (const int index : order)
        names.append(ui::ToQString(players[static_cast<std::size_t>(index)].Name));
    // The list starts empty, so row r of the list matches order[r] when the record numbers are
    // attached below.
    m_memberList->addItems(names);
    for (std::size_t row = 0; row < order.size(); ++row)
        m_memberList->item(static_cast<int>(row))->setData(Qt::UserRole, order[row]);
    updateCount();
    updateButtons();

    connect(m_memberList, &QListWidget::itemSelectionChanged, this, &MembersWindow::updateButtons);
    connect(m_memberList, &QListWidget::itemDoubleClicked, this, &MembersWindow::openEdit);
    connect(addButton, &QPushButton::clicked, this, &MembersWindow::openAdd);
    connect(m_editButton, &QPushButton::clicked, this, &MembersWindow::openEdit);
    connect(m_deleteButton, &QPushButton::clicked, this, &MembersWindow::removeSelected);
    connect(m_copyLinkButton, &QPushButton::clicked, this, [this] { copyLink(false); });
    connect(m_newLinkButton, &QPushButton::clicked, this, [this] { copyLink(true); });
    connect(okButton, &QPushButton::clicked, this, &MembersWindow::save);
    connect(cancelButton, &QPushButton::clicked, this, &MembersWindow::reject);
    connect(new QShortcut(QKeySequence(Qt::Key_F1), this), &QShortcut::activated, this,
            [this] { m_context.help.showTopic(this, kHelpTopic); });
    ui::CenterForm(*this);
}

std::vector<RosterEntry> MembersWindow::entries() const
{
    std::vector<RosterEntry> result;
    // Returns rows in displayed, sorted order, each name exactly as shown, untrimmed, paired with
    // its record number.
    for (int row = 0; row < m_memberList->count(); ++row) {
        const QListWidgetItem* item = m_memberList->item(row);
        result.push_back({ui::ToStdString(item->text()), item->data(Qt::UserRole).toInt()});
    }
    return result;
}

void MembersWindow::insertEntry(const QString& name, int item, bool select)
{
    const std::string key = ui::ToStdString(name);
    int row = 0;
    // Linear scan to the first row whose name sorts after `key`. With rows Adams and Baker,
    // inserting Baker passes both rows and lands at row 2, so a duplicate name goes below its
    // twin.
    while (row < m_memberList->count() && !ListOrderLess(key, ui::ToStdString(m_memberList->item(row)->text())))
        ++row;
    auto* entry = new QListWidgetItem(name);
    entry->setData(Qt::UserRole, item);
    m_memberList->insertItem(row, entry);
    if (select)
        m_memberList->setCurrentItem(entry);
}

void MembersWindow::updateCount()
{
    m_countBox->setText(QString::number(m_memberList->count()));
}

void MembersWindow::updateButtons()
{
    const bool selected = !m_memberList->selectedItems().isEmpty();
    m_editButton->setEnabled(selected);
    m_deleteButton->setEnabled(selected);
    // Only a member already saved has an ID, and so a link.
    const QListWidgetItem* item = m_memberList->currentItem();
    // Members added in this window have numbers at or above m_countAtOpening, so their link
    // buttons stay disabled until after a save.
    const bool saved = selected && item != nullptr && item->data(Qt::UserRole).toInt() < m_countAtOpening;
    m_copyLinkButton->setEnabled(saved);
    m_newLinkButton->setEnabled(saved);
}

void MembersWindow::copyLink(bool renew)
{
    const QListWidgetItem* item = m_memberList->currentItem();
    // Repeats the button rule, because a link needs a saved member's record and PlayerId.
    if (item == nullptr || item->data(Qt::UserRole).toInt() >= m_countAtOpening)
        return;
    const PlayerRec& member = m_context.season.Players[static_cast<std::size_t>(item->data(Qt::UserRole).toInt())];
    const QString name = ui::ToQString(TrimmedName(member));
    const QString title = QStringLiteral("Private Link");
    // Only renewing asks for confirmation; a plain copy goes straight ahead.
    if (renew
        && m_context.dialogs.message(this, QStringLiteral("Give %1 a new link? The old one stops working.").arg(name),
                                     title, ui::MsgCode::YesNoExclamation)
            != ui::Answer::Yes)
        return;
    MemberLinks links;
    // EnsureMemberLinks fills `links`; renewing then replaces this member's token using
    // SystemRandomBytes and writes the links back. If any step fails, the error is shown and
    // nothing reaches the clipboard.
    Status status = EnsureMemberLinks(m_context.folder, m_context.season, links);
    if (status.ok() && renew) {
        status = links.renew(member.PlayerId, SystemRandomBytes);
        if (status.ok())
            status = SaveMemberLinks(m_context.folder, links);
    }
    if (!status.ok()) {
        m_context.dialogs.message(this, ui::ToQString(status.message()), title, ui::MsgCode::Critical);
        return;
    }
    ProfileDocument settings;
    // The listen setting comes from the settings file; if the file fails to load, an empty string
    // goes to LinkBaseFor instead.
    const std::string listen = SettingsFile(m_context.folder.settingsFile()).load(settings).ok()
        ? settings.read(keys::Online, keys::OnlineListen, "", 64)
        : std::string();
    const QString link = ui::ToQString(MemberLink(LinkBaseFor(listen), *links.tokenOf(member.PlayerId)));
    ui::PutOnClipboard(link);
    m_context.dialogs.message(this, QStringLiteral("%1's link is on the clipboard:\n%2").arg(name, link), title,
                              ui::MsgCode::Information);
}

// Compares trimmed names without regard to case. `except` skips the item being renamed so that it
// does not match itself, and only the first match triggers the warning.
void MembersWindow::warnOfNameInUse(const QString& name, const QListWidgetItem* except)
{
    const QString shown = Trimmed(name);
    for (int row = 0; row < m_memberList->count(); ++row) {
        const QListWidgetItem* item = m_memberList->item(row);
        if (item != except && Trimmed(item->text()).compare(shown, Qt::CaseInsensitive) == 0) {
            // Allowed, but picks imported by name alone cannot tell the two apart.
            m_context.dialogs.message(this,
                                      QStringLiteral("Another member is already named %1.\nPicks imported for this "
                                                     "name need the member's ID to tell the two apart.")
                                          .arg(shown),
                                      QStringLiteral("Name In Use"), ui::MsgCode::Exclamation);
            return;
        }
    }
}

// The number is taken before the increment: with 10 records at opening, the first added member is
// 10 and the next is 11. Deleting an added member does not give its number back.
void MembersWindow::addName(const QString& name)
{
    warnOfNameInUse(name, nullptr);
    insertEntry(name, m_runningCount, false);
    ++m_runningCount;
    updateCount();
    m_context.handOver.PlayersChanged = true;
}

void MembersWindow::openAdd()
{
    // The dialog stays open for several names, and each Add calls addName at once, so the list
    // grows while the dialog is still showing.
    AddMembersDialog dialog([this](const QString& name) { addName(name); }, m_context.dialogs, this);
    dialog.exec();
}

void MembersWindow::openEdit()
{
    QListWidgetItem* item = m_memberList->currentItem();
    if (item == nullptr || !item->isSelected())
        return;
    const QString original = Trimmed(item->text());
    EditMemberDialog dialog(original, m_context.dialogs, this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    // Only a changed name marks the roster changed. Spaces count, because dialog.name() is
    // untrimmed while `original` is trimmed: " Ann" differs from "Ann".
    if (dialog.name() != original) {
        m_context.handOver.PlayersChanged = true;
        warnOfNameInUse(dialog.name(), item);
    }
    const int number = item->data(Qt::UserRole).toInt();
    // The item is taken out and re-inserted so the new name sorts into place, keeping its record
    // number. takeItem returns ownership, hence the delete.
    delete m_memberList->takeItem(m_memberList->row(item));
    insertEntry(dialog.name(), number, true);
}

void MembersWindow::removeSelected()
{
    QListWidgetItem* item = m_memberList->currentItem();
    if (item == nullptr || !item->isSelected())
        return;
    // The No button is made the default, so pressing Enter does not delete.
    const QString text = QStringLiteral("Are you sure you want to delete %1 .\nNo record of the player will remain !")
                             .arg(Trimmed(item->text()));
    if (m_context.dialogs.message(this, text, QStringLiteral("Delete Player"),
                                  ui::MsgCode::YesNoExclamation + ui::MsgCode::SecondButtonDefault)
        != ui::Answer::Yes)
        return;
    // Only the list changes here; save sees the list alone, so this member is not among the
    // entries passed to BuildSavedRoster.
    delete m_memberList->takeItem(m_memberList->row(item));
    m_memberList->clearSelection();
    updateCount();
    updateButtons();
    m_context.handOver.PlayersChanged = true;
}

void MembersWindow::save()
{
    Season& season = m_context.season;
    // This is a working copy that BuildSavedRoster receives by reference; comparing it afterwards
    // decides whether the counter file needs writing.
    std::int16_t boxPlayers = season.BoxPlayers;
    std::vector<PlayerRec> table = BuildSavedRoster(entries(), season.Players, m_countAtOpening, boxPlayers,
                                                    HighestBoxPlayerId(m_context.folder));
    // The ID counter is raised before the roster is written: should the
    // roster then fail, some numbers stay unused, but none is handed out
    // twice.
    Status status = Status::Ok();
    if (boxPlayers != season.BoxPlayers)
        status = SaveBoxPlayerCounter(boxPlayers, m_context.folder);
    if (status.ok())
        status = RewriteSeasonPool(season, std::move(table), m_context.folder);
    if (!status.ok()) {
        // Nothing of the roster was written: keep the window and its edits.
        m_context.dialogs.message(this, ui::ToQString(status.message()), QStringLiteral("Save Failed"),
                                  ui::MsgCode::Critical);
        return;
    }
    // The season's counter changes only after both writes have succeeded.
    season.BoxPlayers = boxPlayers;
    m_context.handOver.PlayersChanged = false;
    accept();
}

void MembersWindow::reject()
{
    // Runs for Cancel and for Escape. Yes goes through save, which closes the window only when
    // saving succeeds, while Cancel keeps the window open.
    if (m_context.handOver.PlayersChanged) {
        const ui::Answer answer = ui::AskToSave(m_context.dialogs, this,
                                                QStringLiteral("The Players File has been changed."), kCancelTitle);
        if (answer == ui::Answer::Cancel)
            return;
        if (answer == ui::Answer::Yes) {
            save();
            return;
        }
        // Answering No drops the edits, so the flag is cleared before closing and does not report
        // changes that were never saved.
        m_context.handOver.PlayersChanged = false;
    }
    QDialog::reject();
}

namespace {

// The one-line name dialogs: a caption, the name box, OK (enabled while the
// box is not empty) and a closing button.
struct NameDialogParts {
    QLineEdit* nameBox;
    QPushButton* ok;
    QPushButton* cancel;
};

// OK starts enabled only when `text` holds more than spaces, and textChanged keeps it in step
// after that. Cancel is wired to reject here, while each dialog wires OK itself.
NameDialogParts BuildNameDialog(QDialog& dialog, const QString& caption, const QString& boxName, const QString& text,
                                const QString& okCaption, const QString& cancelCaption)
{
    auto* captionLabel = Caption(caption, Qt::white, &dialog);
    auto* box = new QLineEdit(text, &dialog);
    box->setObjectName(boxName);
    box->setAccessibleName(caption);
    // What a member record holds.
    box->setMaxLength(static_cast<int>(NameLength));
    box->setMinimumWidth(ui::Twips(3600));
    auto* ok = new QPushButton(okCaption, &dialog);
    ok->setObjectName(QStringLiteral("cmdOK"));
    ok->setDefault(true);
    ok->setEnabled(!text.trimmed().isEmpty());
    auto* cancel = new QPushButton(cancelCaption, &dialog);
    cancel->setObjectName(QStringLiteral("cmdCancel"));
    cancel->setAutoDefault(false);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    auto* layout = new QVBoxLayout(&dialog);
    layout->addWidget(captionLabel);
    layout->addWidget(box);
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    QObject::connect(box, &QLineEdit::textChanged, ok,
                     [ok](const QString& typed) { ok->setEnabled(!typed.trimmed().isEmpty()); });
    QObject::connect(cancel, &QPushButton::clicked, &dialog, &QDialog::reject);
    return {box, ok, cancel};
}

// True when the pool file can hold the name.
bool NameCanBeStored(QDialog& dialog, ui::Dialogs& dialogs, const QString& name)
{
    // Delegates to ui::CanBeStored, passing the dialog's window title for any message that
    // function shows.
    return ui::CanBeStored(dialogs, &dialog, name, QStringLiteral("The pool file"), QStringLiteral("name"),
                           dialog.windowTitle());
}

}  // namespace

AddMembersDialog::AddMembersDialog(std::function<void(const QString&)> add, ui::Dialogs& dialogs, QWidget* parent)
    : GradientDialog(parent), m_add(std::move(add)), m_dialogs(dialogs)
{
    setObjectName(QStringLiteral("frmAddPlayer"));
    setWindowTitle(QStringLiteral("Add Players"));
    setGradient(QColor(0, 0, 0), QColor(0, 255, 0), -1);
    const auto parts
        = BuildNameDialog(*this, QStringLiteral("Enter Zudavovirors Name Below"), QStringLiteral("TxtAddPl"), QString(),
                          QStringLiteral("&Add"), QStringLiteral("&Exit"));
    m_nameBox = parts.nameBox;
    connect(parts.ok, &QPushButton::clicked, this, &AddMembersDialog::onAdd);
    ui::CenterForm(*this);
}

void AddMembersDialog::onAdd()
{
    // On a rejected name the box keeps its text for correction; a successful add clears it and
    // refocuses it for the next name.
    if (m_nameBox->text().trimmed().isEmpty() || !NameCanBeStored(*this, m_dialogs, m_nameBox->text()))
        return;
    m_add(m_nameBox->text());
    m_nameBox->clear();
    m_nameBox->setFocus();
}

EditMemberDialog::EditMemberDialog(const QString& name, ui::Dialogs& dialogs, QWidget* parent)
    : GradientDialog(parent), m_dialogs(dialogs)
{
    setObjectName(QStringLiteral("frmEditPlayer"));
    setWindowTitle(QStringLiteral("Edit Player"));
    setGradient(QColor(0, 0, 0), QColor(255, 0, 0), -1);
    const auto parts = BuildNameDialog(*this, QStringLiteral("Edit Zudavovirors Name"), QStringLiteral("TxtEditPl"),
                                       name, QStringLiteral("&OK"), QStringLiteral("&Cancel"));
    m_nameBox = parts.nameBox;
    ui::SelectAllText(*m_nameBox);
    connect(parts.ok, &QPushButton::clicked, this, &EditMemberDialog::onOK);
    ui::CenterForm(*this);
}

void EditMemberDialog::onOK()
{
    // The dialog stays open on a blank name or one that cannot be stored, so exec returns Accepted
    // only for a usable name.
    if (!m_nameBox->text().trimmed().isEmpty() && NameCanBeStored(*this, m_dialogs, m_nameBox->text()))
        accept();
}

QString EditMemberDialog::name() const
{
    // Returns the text untrimmed; callers compare and store it as typed.
    return m_nameBox->text();
}

}  // namespace tailgate
