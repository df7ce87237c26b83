#pragma once

#include "model/entry/game_import.h"

#include <QDialog>

#include <set>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QPlainTextEdit;
class QPushButton;
class QSpinBox;
class QStandardItemModel;
class QTableWidget;
class QTreeWidget;
class QTreeWidgetItem;

namespace tailgate {

struct PoolContext;

// Imports a season's games (schedule, spreads, scores) from a CSV file:
// the file, the games the pool takes from each week's slate, the team of
// each code, offers to rename clubs, the weeks, a preview, then one save.
class GameImportWindow final : public QDialog {
    Q_OBJECT

public:
    explicit GameImportWindow(PoolContext& context, QWidget* parent = nullptr);
    ~GameImportWindow() override;

    // Reads a file as the Browse button does.
    void loadFile(const QString& path);
    [[nodiscard]] const ImportPlan& plan() const { return m_plan; }
    [[nodiscard]] const std::vector<WeekSlate>& slates() const { return m_slates; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    enum SlateColumn { KickoffColumn, GameColumn, SpreadColumn, ScoreColumn, PoolTeamsColumn, SlateColumns };

    // The mapping and names the plan uses: the file's mapping with the
    // checked rename offers taken.
    struct Effective {
        TeamMapping mapping;
        std::array<std::string, NumTeams> names;
    };

    void chooseFile();
    enum class Leaving { Stay, Box };
    void loadTypedFile(Leaving leaving = Leaving::Stay);
    void remap();
    void chooseSlates();
    void refresh();
    void import();

    [[nodiscard]] ImportOptions options() const;
    [[nodiscard]] WeekSlate* shownSlate();
    [[nodiscard]] std::vector<std::string> codesInChosenGames() const;
    [[nodiscard]] std::vector<std::string> codesInWeeks() const;
    [[nodiscard]] std::vector<RenameOffer> checkedOffers() const;
    [[nodiscard]] Effective effective() const;

    void fillWeekChooser();
    void fillSlate();
    void markSlateRows(const Effective& effective);
    void slateItemChanged(QTreeWidgetItem* item);
    void makeGameOfWeek();
    void fillRenames();
    void offerChecked(int row, bool checked);
    void fillTeams(const Effective& effective);
    QComboBox* teamChooser(const std::string& code, int team);
    void showPreview(const Effective& effective);
    void say(const QString& text);

    PoolContext& m_context;
    ImportedGames m_games;
    std::vector<std::string> m_fileErrors;
    TeamChoices m_chosen;
    TeamMapping m_mapping;
    std::vector<WeekSlate> m_slates;
    std::set<int> m_editedWeeks;  // weeks whose choice the organiser changed
    std::vector<std::string> m_slateErrors;
    std::vector<RenameOffer> m_offers;
    std::set<std::string, CodeLess> m_acceptedOffers;
    std::vector<std::string> m_teamCodesShown;
    ImportPlan m_plan;
    QString m_loadedPath;

    QLineEdit* m_fileBox = nullptr;
    QComboBox* m_slateWeek = nullptr;
    QTreeWidget* m_slate = nullptr;
    QLabel* m_chosenLabel = nullptr;
    QPushButton* m_gameOfWeekButton = nullptr;
    QLabel* m_status = nullptr;
    QListWidget* m_renames = nullptr;
    QTableWidget* m_teams = nullptr;
    QStandardItemModel* m_teamChoices = nullptr;  // one list of teams for every drop-down
    QSpinBox* m_firstWeek = nullptr;
    QSpinBox* m_lastWeek = nullptr;
    QCheckBox* m_gameOfWeekCheck = nullptr;
    QCheckBox* m_replaceCheck = nullptr;
    QPlainTextEdit* m_preview = nullptr;
    QPushButton* m_importButton = nullptr;
};

}  // namespace tailgate
