/*
 * Edits school names and abbreviations on copies of the season's tables, m_names and m_abbrs.
 * TeamListWindow lists teams 1 and up, one line each, kept in ListOrderLess order, with the team
 * number stored in each item. Editing a line opens EditTeamDialog, which trims and cuts the text,
 * checks it can be stored, and refuses a name another team already has. handOver.TeamsChanged
 * records a real change. OK writes both tables to the settings file and reloads the season's
 * tables from it, Reset rewrites the file through ResetTeamTables, and Cancel asks before dropping
 * changes.
 */
#include "gui/entry/TeamListWindow.h"

#include "gui/platform/Dialogs.h"
#include "gui/platform/Fonts.h"
#include "gui/platform/HelpViewer.h"
#include "gui/platform/PoolContext.h"
#include "gui/platform/WindowHelpers.h"
#include "gui/platform/text.h"
#include "model/entry/entry_rules.h"
#include "model/files/pool_folder.h"
#include "model/files/profile_file.h"
#include "model/files/season_load.h"
#include "model/season/team_table.h"
#include "model/text/plain_text.h"
#include "model/text/text_codec.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace tailgate {

namespace {

constexpr int kHelpTopic = 17;
// Title for the reload error message and for the ask-to-save question on cancel.
const QString kCancelTitle = QStringLiteral("Cancel Team Editing");

}  // namespace

TeamListWindow::TeamListWindow(PoolContext& context, QWidget* parent)
    : QDialog(parent), m_context(context), m_names(context.season.TeamNames), m_abbrs(context.season.TeamAbbrs)
{
    setObjectName(QStringLiteral("frmNFLCity"));
    setWindowTitle(QStringLiteral("Team Names"));
    // Cleared on opening, so the flag reflects only edits made in this window.
    m_context.handOver.TeamsChanged = false;

    auto* school = new QLabel(QStringLiteral("School"), this);
    auto* schoolAbbr = new QLabel(QStringLiteral("School Abbr."), this);
    // The headings sit over the list's columns: the name takes 16
    // characters of the fixed-pitch font, then comes the abbreviation.
    const QFontMetrics fixed(ui::FixedPitchFont());
    for (QLabel* label : {school, schoolAbbr}) {
        label->setObjectName(QStringLiteral("Label1"));
        label->setFont(ui::FixedPitchFont());
        label->setContentsMargins(0, 0, 0, 0);
    }
    auto* heads = new QHBoxLayout;
    heads->setSpacing(0);
    heads->addSpacing(3);  // the list's frame and the item's text margin
    heads->addWidget(school);
    // The gap after "School" is the width of EditedNameLength blanks minus the heading's own
    // width, so "School Abbr." starts where the abbreviation column starts in each list line.
    heads->addSpacing(fixed.horizontalAdvance(QString(int(EditedNameLength), QLatin1Char(' ')))
                      - fixed.horizontalAdvance(school->text()));
    heads->addWidget(schoolAbbr);
    heads->addStretch();

    m_teamList = new QListWidget(this);
    m_teamList->setObjectName(QStringLiteral("lstTeam"));
    m_teamList->setAccessibleName(QStringLiteral("Teams"));
    m_teamList->setFont(ui::FixedPitchFont());
    // Wide enough for 24 'M's of the fixed-pitch font and 360 pixels high.
    m_teamList->setMinimumSize(QFontMetrics(ui::FixedPitchFont()).horizontalAdvance(QString(24, QLatin1Char('M'))),
                               360);
    // Team 0, the blank "no team" entry, is not listed and so cannot be edited.
    for (int team = 1; team < NumTeams; ++team)
        addLine(team);
    // No line starts current or selected, which keeps Edit disabled until the user picks one.
    m_teamList->setCurrentItem(nullptr);
    m_teamList->scrollToTop();

    m_editButton = new QPushButton(QStringLiteral("&Edit"), this);
    m_editButton->setObjectName(QStringLiteral("CmdEdit"));
    m_editButton->setEnabled(false);
    auto* resetButton = new QPushButton(QStringLiteral("&Reset"), this);
    resetButton->setObjectName(QStringLiteral("CmdReset"));
    auto* okButton = new QPushButton(QStringLiteral("&OK"), this);
    okButton->setObjectName(QStringLiteral("CmdOK"));
    auto* cancelButton = new QPushButton(QStringLiteral("&Cancel"), this);
    cancelButton->setObjectName(QStringLiteral("cmdCancel"));
    auto* helpButton = new QPushButton(QStringLiteral("&Help"), this);
    helpButton->setObjectName(QStringLiteral("cmdHint"));
    auto* buttons = new QVBoxLayout;
    for (QPushButton* button : {m_editButton, resetButton, okButton, cancelButton, helpButton}) {
        // No button is automatically the default, so Enter is left to the list and its
        // itemActivated signal.
        button->setAutoDefault(false);
        buttons->addWidget(button);
    }
    buttons->addStretch();

    auto* list = new QVBoxLayout;
    list->addLayout(heads);
    list->addWidget(m_teamList);
    auto* layout = new QHBoxLayout(this);
    layout->addLayout(list);
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    connect(m_teamList, &QListWidget::itemSelectionChanged, this,
            [this] { m_editButton->setEnabled(!m_teamList->selectedItems().isEmpty()); });
    connect(m_teamList, &QListWidget::itemDoubleClicked, this, &TeamListWindow::editSelected);
    connect(m_teamList, &QListWidget::itemActivated, this, &TeamListWindow::editSelected);
    connect(m_editButton, &QPushButton::clicked, this, &TeamListWindow::editSelected);
    connect(resetButton, &QPushButton::clicked, this, &TeamListWindow::reset);
    connect(okButton, &QPushButton::clicked, this, &TeamListWindow::save);
    connect(cancelButton, &QPushButton::clicked, this, &TeamListWindow::reject);
    connect(helpButton, &QPushButton::clicked, this, [this] { m_context.help.showTopic(this, kHelpTopic); });
    ui::CenterForm(*this);
}

void TeamListWindow::addLine(int team)
{
    const std::string line = TeamLine(m_names[team], m_abbrs[team]);
    int row = 0;
    // Walks past every line the new one does not sort before, so a new line goes after its equals.
    // For example, with "Able", "Cole" and "Dunn" listed, "Cole" goes in at row 2, after the
    // existing "Cole".
    while (row < m_teamList->count() && !ListOrderLess(line, ui::ToStdString(m_teamList->item(row)->text())))
        ++row;
    auto* item = new QListWidgetItem(ui::ToQString(line));
    item->setData(Qt::UserRole, team);
    m_teamList->insertItem(row, item);
    // Makes the new line current without selecting it; editSelected selects it afterwards.
    m_teamList->setCurrentItem(item, QItemSelectionModel::NoUpdate);
}

void TeamListWindow::editSelected()
{
    QListWidgetItem* item = m_teamList->currentItem();
    // Needs a current line that is also selected, since a current item alone can exist with
    // nothing selected.
    if (item == nullptr || !item->isSelected())
        return;
    const int team = item->data(Qt::UserRole).toInt();
    EditTeamDialog dialog(m_names[team], m_abbrs[team], m_context.dialogs, this);
    // Lets the dialog refuse any name already used by another team; the team being edited is
    // exempt.
    dialog.refuseNamesInUse(m_names, team);
    if (dialog.exec() != QDialog::Accepted)
        return;
    // Flags a change only when the text really differs, so OK on an unchanged entry leaves nothing
    // to save.
    if (dialog.name() != m_names[team] || dialog.abbr() != m_abbrs[team])
        m_context.handOver.TeamsChanged = true;
    m_names[team] = dialog.name();
    m_abbrs[team] = dialog.abbr();
    // takeItem hands ownership to the caller, hence the delete. The team is then re-added so its
    // line moves to its new sorted place.
    delete m_teamList->takeItem(m_teamList->row(item));
    addLine(team);
    // addLine made the re-added line current; selecting it keeps Edit enabled on it.
    m_teamList->currentItem()->setSelected(true);
    m_teamList->scrollToItem(m_teamList->currentItem());
}

void TeamListWindow::save()
{
    // With no change, OK closes without touching the settings file.
    if (m_context.handOver.TeamsChanged) {
        const Season& season = m_context.season;
        // update applies the lambda to the settings document; WriteTeamTables puts both edited
        // tables into it.
        const Status status = SettingsFile(m_context.folder.settingsFile()).update([&](ProfileDocument& settings) {
            WriteTeamTables(m_names, m_abbrs, season, settings);
        });
        if (!status.ok()) {
            m_context.dialogs.message(this, ui::ToQString(status.message()), QStringLiteral("Save Failed"),
                                      ui::MsgCode::Critical);
            // On failure the message is shown and the window stays open with the edits intact.
            return;
        }
        // The season's tables are reloaded from the file just written, so they hold what was
        // stored.
        reloadTeams();
        m_context.handOver.TeamsChanged = false;
    }
    accept();
}

void TeamListWindow::reloadTeams()
{
    ProfileDocument settings;
    const Status status = SettingsFile(m_context.folder.settingsFile()).load(settings);
    if (!status.ok())
        m_context.dialogs.message(this, ui::ToQString(status.message()), kCancelTitle, ui::MsgCode::Critical);
    // The tables are loaded from settings even when the load reported an error.
    LoadTeamNames(m_context.season.TeamNames, settings);
    LoadTeamAbbrs(m_context.season.TeamAbbrs, settings);
}

void TeamListWindow::reset()
{
    // Only Yes goes on; No and Cancel leave everything as it was.
    if (m_context.dialogs.message(
            this, QStringLiteral("Would you like to reset the School Names back to their original state?"),
            QStringLiteral("Reset Unia Schools"), ui::MsgCode::YesNoCancelQuestion)
        != ui::Answer::Yes)
        return;
    // ResetTeamTables changes the settings document inside update; the tables are reloaded only if
    // that succeeds.
    const Status status = SettingsFile(m_context.folder.settingsFile()).update(ResetTeamTables);
    if (!status.ok()) {
        m_context.dialogs.message(this, ui::ToQString(status.message()), QStringLiteral("Reset Unia Schools"),
                                  ui::MsgCode::Critical);
        return;
    }
    reloadTeams();
    m_context.handOver.TeamsChanged = false;
    // Resetting closes the window as accepted, dropping any unsaved edits in the copies.
    accept();
}

void TeamListWindow::reject()
{
    if (m_context.handOver.TeamsChanged) {
        // Yes saves, and save either closes the window or keeps it open after a failed write. No
        // clears the flag and closes. Cancel keeps the window open.
        const ui::Answer answer = ui::AskToSave(m_context.dialogs, this,
                                                QStringLiteral("The Team Locations have been changed."), kCancelTitle);
        if (answer == ui::Answer::Cancel)
            return;
        if (answer == ui::Answer::Yes) {
            save();
            return;
        }
        m_context.handOver.TeamsChanged = false;
    }
    QDialog::reject();
}

EditTeamDialog::EditTeamDialog(const std::string& name, const std::string& abbr, ui::Dialogs& dialogs, QWidget* parent)
    : QDialog(parent), m_dialogs(dialogs)
{
    setObjectName(QStringLiteral("frmEditCity"));
    setWindowTitle(QStringLiteral("Edit Team"));
    m_nameBox = new QLineEdit(ui::ToQString(name), this);
    m_nameBox->setObjectName(QStringLiteral("txtInput0"));
    m_abbrBox = new QLineEdit(ui::ToQString(abbr), this);
    m_abbrBox->setObjectName(QStringLiteral("txtInput2"));
    m_nameBox->setAccessibleName(QStringLiteral("School Name"));
    m_abbrBox->setAccessibleName(QStringLiteral("School Abbrv."));
    ui::SelectAllText(*m_nameBox);
    ui::SelectAllText(*m_abbrBox);

    auto* okButton = new QPushButton(QStringLiteral("&OK"), this);
    okButton->setObjectName(QStringLiteral("cmdOK"));
    auto* cancelButton = new QPushButton(QStringLiteral("&Cancel"), this);
    cancelButton->setObjectName(QStringLiteral("cmdCancel"));
    // Enter is the boxes' own (below), never a default button's.
    okButton->setAutoDefault(false);
    cancelButton->setAutoDefault(false);

    auto* grid = new QGridLayout;
    grid->addWidget(new QLabel(QStringLiteral("School Name"), this), 0, 0);
    grid->addWidget(m_nameBox, 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("16 Letters Max."), this), 0, 2);
    grid->addWidget(new QLabel(QStringLiteral("School Abbrv."), this), 1, 0);
    grid->addWidget(m_abbrBox, 1, 1);
    grid->addWidget(new QLabel(QStringLiteral("3 Letters Max."), this), 1, 2);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(okButton);
    buttons->addWidget(cancelButton);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    // OK follows whichever box was changed last.
    for (QLineEdit* box : {m_nameBox, m_abbrBox})
        connect(box, &QLineEdit::textChanged, okButton,
                [okButton](const QString& text) { okButton->setEnabled(!text.isEmpty()); });
    connect(okButton, &QPushButton::clicked, this, &EditTeamDialog::accept);
    connect(cancelButton, &QPushButton::clicked, this, &EditTeamDialog::reject);
    m_nameBox->installEventFilter(this);
    m_abbrBox->installEventFilter(this);
    ui::CenterForm(*this);
}

bool EditTeamDialog::eventFilter(QObject* watched, QEvent* event)
{
    // Enter in a box with text acts as OK, whatever OK's state; in an empty
    // box it does nothing.
    auto* box = qobject_cast<QLineEdit*>(watched);
    // Only key presses are examined; other events go to the base filter.
    if (box != nullptr && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            // With an empty box, Enter is still consumed, so it does nothing.
            if (!box->text().isEmpty())
                accept();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void EditTeamDialog::refuseNamesInUse(const std::array<std::string, NumTeams>& names, int team)
{
    // Only the pointer is kept, so the table must outlive the dialog. Without this call m_names
    // stays null and teamNamed never finds a clash.
    m_names = &names;
    m_team = team;
}

void EditTeamDialog::accept()
{
    const QString file = QStringLiteral("The settings file");
    // Both texts are checked with CanBeStored before the name clash test; after a refusal, focus
    // returns to the box that holds the text.
    if (!ui::CanBeStored(m_dialogs, this, ui::ToQString(name()), file, QStringLiteral("name"), windowTitle())) {
        m_nameBox->setFocus();
        return;
    }
    if (!ui::CanBeStored(m_dialogs, this, ui::ToQString(abbr()), file, QStringLiteral("abbreviation"), windowTitle())) {
        m_abbrBox->setFocus();
        return;
    }
    // teamNamed returns the clashing team's number, or 0 when there is none, because team 0 is
    // never searched.
    if (const int other = teamNamed(name()); other != 0) {
        m_dialogs.message(this,
                          QStringLiteral("Team %1 is already named \"%2\": two teams of one name could not be told "
                                         "apart. Please type another name.")
                              .arg(other)
                              .arg(ui::ToQString(Trimmed((*m_names)[static_cast<std::size_t>(other)]))),
                          windowTitle(), ui::MsgCode::Exclamation);
        m_nameBox->setFocus();
        return;
    }
    QDialog::accept();
}

int EditTeamDialog::teamNamed(const std::string& name) const
{
    if (m_names == nullptr)
        return 0;
    for (int team = 1; team < NumTeams; ++team) {
        // Skips the team being edited and compares trimmed names ignoring ASCII case, so "ohio "
        // clashes with "Ohio".
        if (team != m_team && SameIgnoringAsciiCase(Trimmed((*m_names)[static_cast<std::size_t>(team)]), name))
            return team;
    }
    return 0;
}

std::string EditTeamDialog::name() const
{
    // Trimmed, then cut to EditedNameLength, so the comparisons and the stored name use the same
    // text.
    return TrimAndCut(ui::ToStdString(m_nameBox->text()), EditedNameLength);
}

std::string EditTeamDialog::abbr() const
{
    // The abbreviation is trimmed and cut the same way, to EditedAbbrLength.
    return TrimAndCut(ui::ToStdString(m_abbrBox->text()), EditedAbbrLength);
}

}  // namespace tailgate
