#pragma once

#include "model/entry/picks_import.h"
#include "model/files/profile_file.h"

#include <QDialog>
#include <QString>

#include <set>
#include <utility>
#include <vector>

class QCheckBox;
class QLabel;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QSpinBox;
class QTreeWidget;
class QTreeWidgetItem;

namespace tailgate {

struct PoolContext;

// Imports members' picks from CSV files (a form tool's export, saved
// e-mails) and from text pasted out of e-mails: the sources, an optional
// week, a preview where each conflict is replaced only when ticked, then
// one save of the pool file.
class PicksImportWindow final : public QDialog {
    Q_OBJECT

public:
    explicit PicksImportWindow(PoolContext& context, QWidget* parent = nullptr);

    // Adds files as Add Files and a drop do; a file already listed is read once.
    void addFiles(const QStringList& paths);
    // Adds the submissions waiting in the inbox: of a member's week only the
    // latest counts, and it replaces his own earlier submission's picks.
    void addInbox();
    [[nodiscard]] const std::vector<PicksPreviewRow>& preview() const { return m_preview; }
    [[nodiscard]] const std::vector<std::string>& errors() const { return m_errors; }

protected:
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // A file as it was read when added.
    struct FileSource {
        QString path;
        std::string bytes;
        std::string readError;  // why it could not be read, else empty
        bool inbox = false;     // a member's submission from the inbox
    };
    using MemberWeek = std::pair<int, int>;  // member index, week

    void chooseFiles();
    void removeSource();
    void chooseColumns();
    void fillSources();
    void refresh();
    // Of the inbox's rows, each member's week's latest; other rows as read.
    void keepLatestSubmissions();
    [[nodiscard]] bool hasInboxFiles() const;
    void showPreview();
    void showStatus();
    void previewItemChanged(QTreeWidgetItem* item);
    void import();

    [[nodiscard]] std::vector<PicksSource> sources(std::vector<std::string>& readErrors) const;
    [[nodiscard]] std::string sourceName(const FileSource& file) const;
    [[nodiscard]] bool hasPastedText() const;

    PoolContext& m_context;
    std::vector<FileSource> m_files;
    std::vector<ImportedPicks> m_rows;  // what m_preview points into
    std::vector<PicksPreviewRow> m_preview;
    std::vector<std::string> m_errors;
    std::set<MemberWeek> m_replace;         // conflicts the organiser ticked
    ProfileDocument m_settings;             // as read when the window opened, with the columns chosen since
    HeadingMeanings m_meanings;             // of the sources' form headings
    HeadingMeanings m_chosenHeadings;       // said in Columns..., remembered by the import
    std::vector<std::string> m_passedOver;  // form headings with no meaning
    std::vector<std::string> m_notes;       // what the import passes over without an error

    QListWidget* m_sourceList = nullptr;
    QPushButton* m_removeButton = nullptr;
    QPushButton* m_columnsButton = nullptr;
    QPlainTextEdit* m_pasteBox = nullptr;
    QCheckBox* m_onlyWeekCheck = nullptr;
    QSpinBox* m_weekBox = nullptr;
    QTreeWidget* m_previewList = nullptr;
    QLabel* m_status = nullptr;
    QPushButton* m_importButton = nullptr;
};

}  // namespace tailgate
