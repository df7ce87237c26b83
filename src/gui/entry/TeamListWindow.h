#pragma once

#include "model/files/file_io.h"
#include "model/season/season_data.h"

#include <QDialog>

#include <array>
#include <string>

class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QPushButton;

namespace tailgate::ui {
class Dialogs;
}

namespace tailgate {

struct PoolContext;

// The team list: rename a team or put every team back as built in.
class TeamListWindow final : public QDialog {
    Q_OBJECT

public:
    explicit TeamListWindow(PoolContext& context, QWidget* parent = nullptr);

public Q_SLOTS:
    // Cancel, Escape and the close box: asks when teams were changed.
    void reject() override;

private:
    void addLine(int team);
    void editSelected();
    void save();
    void reset();
    void reloadTeams();

    PoolContext& m_context;
    std::array<std::string, NumTeams> m_names;
    std::array<std::string, NumTeams> m_abbrs;
    QListWidget* m_teamList = nullptr;
    QPushButton* m_editButton = nullptr;
};

// Editing one team's name and code.
class EditTeamDialog final : public QDialog {
    Q_OBJECT

public:
    EditTeamDialog(const std::string& name, const std::string& abbr, ui::Dialogs& dialogs, QWidget* parent = nullptr);

    // The texts as accepted: trimmed and cut to 16 and 3 characters.
    [[nodiscard]] std::string name() const;
    [[nodiscard]] std::string abbr() const;

    // The names of every team, `team` the one edited: a name another team
    // has is refused, as two teams of one name cannot be told apart.
    void refuseNamesInUse(const std::array<std::string, NumTeams>& names, int team);

    // Every way out with OK (the button, Enter in a box) comes here: a text
    // the settings file cannot hold is refused, never stored with '?', and
    // so is a name in use.
    void accept() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Another team of that name (case aside), or 0.
    [[nodiscard]] int teamNamed(const std::string& name) const;

    ui::Dialogs& m_dialogs;
    const std::array<std::string, NumTeams>* m_names = nullptr;
    int m_team = 0;
    QLineEdit* m_nameBox = nullptr;
    QLineEdit* m_abbrBox = nullptr;
};

}  // namespace tailgate
