#pragma once

#include "model/entry/game_import.h"

#include <QDialog>

class QCheckBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QSpinBox;
class QTableWidget;

namespace tailgate {

struct PoolContext;

// Imports a season's games (schedule, spreads, scores) from a CSV file:
// the file, the team of each code, the weeks, a preview, then one save.
class GameImportWindow final : public QDialog {
    Q_OBJECT

public:
    explicit GameImportWindow(PoolContext& context, QWidget* parent = nullptr);
    ~GameImportWindow() override;

    // Reads a file as the Browse button does.
    void loadFile(const QString& path);
    [[nodiscard]] const ImportPlan& plan() const { return m_plan; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void chooseFile();
    void loadTypedFile();
    void fillMapping();
    void refresh();
    void import();

    PoolContext& m_context;
    ImportedGames m_games;
    std::vector<std::string> m_fileErrors;
    TeamChoices m_chosen;
    TeamMapping m_mapping;
    ImportPlan m_plan;
    QString m_loadedPath;

    QLineEdit* m_fileBox = nullptr;
    QTableWidget* m_teams = nullptr;
    QSpinBox* m_firstWeek = nullptr;
    QSpinBox* m_lastWeek = nullptr;
    QCheckBox* m_gameOfWeekCheck = nullptr;
    QCheckBox* m_replaceCheck = nullptr;
    QPlainTextEdit* m_preview = nullptr;
    QPushButton* m_importButton = nullptr;
};

}  // namespace tailgate
