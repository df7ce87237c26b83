#pragma once

#include "gui/platform/GradientDialog.h"
#include "model/entry/entry_rules.h"

#include <functional>

class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QPushButton;

namespace tailgate {

struct PoolContext;
namespace ui {
class Dialogs;
}

// The roster: add, rename and delete members, then save the whole set.
class MembersWindow final : public ui::GradientDialog {
    Q_OBJECT

public:
    explicit MembersWindow(PoolContext& context, QWidget* parent = nullptr);

    // The list as it stands: names in list order with their numbers.
    [[nodiscard]] std::vector<RosterEntry> entries() const;

public Q_SLOTS:
    // Cancel, Escape and the close box: asks when the roster was changed.
    void reject() override;
    void addName(const QString& name);
    void save();

private:
    void insertEntry(const QString& name, int item, bool select);
    void updateCount();
    // Warns when another member than `except` has the name already.
    void warnOfNameInUse(const QString& name, const QListWidgetItem* except);
    void updateButtons();
    void openAdd();
    void openEdit();
    void removeSelected();
    // The selected member's private link for picking online onto the
    // clipboard; with `renew`, a new link first (his old one stops working).
    void copyLink(bool renew);

    PoolContext& m_context;
    int m_countAtOpening;
    int m_runningCount;  // the number the next added name gets
    QListWidget* m_memberList = nullptr;
    QLineEdit* m_countBox = nullptr;
    QPushButton* m_editButton = nullptr;
    QPushButton* m_deleteButton = nullptr;
    QPushButton* m_copyLinkButton = nullptr;
    QPushButton* m_newLinkButton = nullptr;
};

// Types new names one after another into the roster.
class AddMembersDialog final : public ui::GradientDialog {
    Q_OBJECT

public:
    AddMembersDialog(std::function<void(const QString&)> add, ui::Dialogs& dialogs, QWidget* parent = nullptr);

private:
    void onAdd();

    std::function<void(const QString&)> m_add;
    ui::Dialogs& m_dialogs;
    QLineEdit* m_nameBox = nullptr;
};

// Renames one member.
class EditMemberDialog final : public ui::GradientDialog {
    Q_OBJECT

public:
    EditMemberDialog(const QString& name, ui::Dialogs& dialogs, QWidget* parent = nullptr);

    [[nodiscard]] QString name() const;

private:
    void onOK();

    ui::Dialogs& m_dialogs;
    QLineEdit* m_nameBox = nullptr;
};

}  // namespace tailgate
