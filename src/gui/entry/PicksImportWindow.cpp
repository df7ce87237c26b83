/*
 * Gathers picks from chosen files, inbox submissions and pasted text, previews what importing them
 * would change, and writes the accepted changes into the season's pool file. Any change to the
 * sources, the week filter or the column meanings calls refresh(). It re-reads every source into
 * m_rows and m_errors, turns them into m_preview and redraws the list and status line through
 * showPreview() and showStatus(). The organiser's Replace ticks are kept in m_replace by member
 * and week, so they outlive each rebuild of the preview. Meanings chosen in Columns... stay in
 * m_chosenHeadings and reach the settings file only in import(), after the season has been saved.
 */
#include "gui/entry/PicksImportWindow.h"

#include "gui/platform/Dialogs.h"
#include "gui/platform/HelpViewer.h"
#include "gui/platform/PoolContext.h"
#include "gui/platform/WindowHelpers.h"
#include "gui/platform/text.h"
#include "model/files/pool_folder.h"
#include "model/files/profile_file.h"
#include "model/files/season_load.h"
#include "model/online/inbox.h"
#include "model/text/text_codec.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QStyledItemDelegate>
#include <QTreeWidget>
#include <QUrl>
#include <QVBoxLayout>

#include <algorithm>

namespace tailgate {
namespace {

// The help topic opened both by this window's Help button and by the Columns dialog's.
constexpr int kHelpTopic = 27;
const QString kTitle = QStringLiteral("Import Picks");
// The source name the pasted text goes under, so its rows and errors read apart from those of
// named files.
const std::string kPastedName = "pasted text";
enum PreviewColumn { ReplaceColumn, LineColumn };
// Stored on the Replace column of each preview item; previewItemChanged reads it back to find the
// matching m_preview entry, and error items carry -1 so they are passed over there.
constexpr int kRowRole = Qt::UserRole;  // the row's index in the preview; -1 for an error

// The local files a drag carries; nothing when it carries anything else.
QStringList DraggedFiles(const QMimeData* data)
{
    QStringList paths;
    if (data == nullptr || !data->hasUrls())
        return paths;
    for (const QUrl& url : data->urls()) {
        // One non-local URL turns the whole drag down, so a mixed drag adds nothing rather than
        // only some of what it carries.
        if (!url.isLocalFile())
            return {};
        paths.append(url.toLocalFile());
    }
    return paths;
}

// The meanings a form heading can be given, as the list shows them; the
// first, "not said", leaves the heading to its name.
std::vector<std::pair<QString, std::string>> HeadingChoices()
{
    // The empty meaning of "(not said)" is stored like any other choice when Columns... is
    // accepted.
    std::vector<std::pair<QString, std::string>> choices{{QStringLiteral("(not said)"), ""},
                                                         {QStringLiteral("Pass over"), "ignore"},
                                                         {QStringLiteral("Member"), "member"},
                                                         {QStringLiteral("Week"), "week"},
                                                         {QStringLiteral("Tiebreak"), "tiebreak"}};
    // Adds one "g" and one "c" choice per game: game 3, for example, gives "g3" captioned "Game 3:
    // team picked" and "c3" captioned "Game 3: confidence". The list then holds 5 + 2 ×
    // GamesPerWeek choices in this order, which chooseColumns relies on to map a combo box index
    // straight to a meaning.
    for (const char kind : {'g', 'c'}) {
        for (int game = 1; game <= GamesPerWeek; ++game) {
            std::string meaning(1, kind);
            meaning += std::to_string(game);
            const QString caption
                = kind == 'g' ? QStringLiteral("Game %1: team picked") : QStringLiteral("Game %1: confidence");
            choices.emplace_back(caption.arg(game), std::move(meaning));
        }
    }
    return choices;
}

// Rows as tall as their wrapped lines: a tree view measures a row without
// its column's width, so a line would wrap into a row of one line's height.
class WrappedLineDelegate : public QStyledItemDelegate {
public:
    // The view is also the delegate's parent, so the delegate lives as long as the view whose
    // column widths it reads.
    explicit WrappedLineDelegate(QTreeView* view) : QStyledItemDelegate(view), m_view(view) { }

    [[nodiscard]] QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        QStyleOptionViewItem sized(option);
        // The text is measured against the column's real width, so wrapped lines add height. The
        // height is kept at 1 or more so the rectangle is never empty.
        sized.rect = QRect(0, 0, m_view->columnWidth(index.column()), std::max(option.rect.height(), 1));
        return QStyledItemDelegate::sizeHint(sized, index);
    }

private:
    QTreeView* m_view;
};

// What was imported: "Week 3: the picks of 2 members were imported.", or
// over several weeks the members' weeks and the weeks' range.
QString ImportedText(const std::vector<PicksPreviewRow>& preview)
{
    std::set<int> weeks;
    int imported = 0;
    for (const PicksPreviewRow& row : preview) {
        // Only New and Replaced rows were written; Conflict rows were left alone and Unchanged
        // rows needed nothing.
        if (row.change == PicksChange::New || row.change == PicksChange::Replaced) {
            weeks.insert(row.picks->week);
            ++imported;
        }
    }
    // One week gives the one-week sentence, with "member were" or "members were" chosen by the
    // count.
    if (weeks.size() == 1)
        return QStringLiteral("Week %1: the picks of %2 %3 imported.")
            .arg(*weeks.begin())
            .arg(imported)
            .arg(imported == 1 ? QStringLiteral("member were") : QStringLiteral("members were"));
    // Otherwise the range runs from the smallest to the largest week: two members in week 3 and
    // one in week 5 give "The picks of 3 members' weeks were imported (weeks 3 to 5)."
    return QStringLiteral("The picks of %1 members' weeks were imported (weeks %2 to %3).")
        .arg(imported)
        .arg(*weeks.begin())
        .arg(*weeks.rbegin());
}

// How many preview rows have the given change; showStatus uses it for each count it shows.
int CountOf(const std::vector<PicksPreviewRow>& preview, PicksChange change)
{
    return static_cast<int>(std::count_if(preview.begin(), preview.end(),
                                          [change](const PicksPreviewRow& row) { return row.change == change; }));
}

}  // namespace

PicksImportWindow::PicksImportWindow(PoolContext& context, QWidget* parent) : QDialog(parent), m_context(context)
{
    setObjectName(QStringLiteral("frmImportPicks"));
    setWindowTitle(kTitle);
    // Drops on the dialog itself arrive at dragEnterEvent, dragMoveEvent and dropEvent below.
    setAcceptDrops(true);

    m_sourceList = new QListWidget(this);
    m_sourceList->setObjectName(QStringLiteral("lstSources"));
    m_sourceList->setAccessibleName(QStringLiteral("Files"));
    m_sourceList->setMinimumSize(ui::Twips(6000), ui::Twips(1200));
    auto* sourcesLabel = new QLabel(QStringLiteral("&Files (drop files here too):"), this);
    sourcesLabel->setBuddy(m_sourceList);
    auto* sourceButtons = new QVBoxLayout;
    QPushButton* addButton = ui::MakeButton(QStringLiteral("&Add Files..."), QStringLiteral("cmdAddFiles"), this);
    m_removeButton = ui::MakeButton(QStringLiteral("&Remove"), QStringLiteral("cmdRemove"), this);
    m_columnsButton = ui::MakeButton(QStringLiteral("Co&lumns..."), QStringLiteral("cmdColumns"), this);
    // N: I is Import's key.
    QPushButton* inboxButton = ui::MakeButton(QStringLiteral("From the I&nbox"), QStringLiteral("cmdInbox"), this);
    inboxButton->setToolTip(QStringLiteral("The picks members sent from their private links"));
    m_columnsButton->setToolTip(QStringLiteral("Say what a form tool's own columns hold"));
    sourceButtons->addWidget(addButton);
    sourceButtons->addWidget(inboxButton);
    sourceButtons->addWidget(m_removeButton);
    sourceButtons->addWidget(m_columnsButton);
    sourceButtons->addStretch();
    auto* sourceRow = new QHBoxLayout;
    sourceRow->addWidget(m_sourceList, 1);
    sourceRow->addLayout(sourceButtons);

    m_pasteBox = new QPlainTextEdit(this);
    m_pasteBox->setObjectName(QStringLiteral("txtPaste"));
    m_pasteBox->setPlaceholderText(QStringLiteral("Paste picks from e-mails here"));
    m_pasteBox->setTabChangesFocus(true);
    m_pasteBox->setMinimumSize(ui::Twips(6000), ui::Twips(1500));
    // A plain text edit takes drags on its viewport, so the filter goes there; eventFilter turns
    // dropped files into sources instead of pasted names.
    m_pasteBox->viewport()->installEventFilter(this);
    auto* pasteLabel = new QLabel(QStringLiteral("&Paste picks from e-mails here"), this);
    pasteLabel->setBuddy(m_pasteBox);

    m_onlyWeekCheck = new QCheckBox(QStringLiteral("Only &week"), this);
    m_onlyWeekCheck->setObjectName(QStringLiteral("ckOnlyWeek"));
    m_weekBox = new QSpinBox(this);
    m_weekBox->setObjectName(QStringLiteral("spnWeek"));
    m_weekBox->setAccessibleName(QStringLiteral("Week"));
    m_weekBox->setRange(1, NumWeeks);
    // Starts at the season's current week kept within 1..NumWeeks; a CurrentWeek of 0, for
    // example, shows 1.
    m_weekBox->setValue(std::clamp<int>(context.season.CurrentWeek, 1, NumWeeks));
    // Disabled until Only week is ticked; the toggled handler below enables it.
    m_weekBox->setEnabled(false);
    auto* weekRow = new QHBoxLayout;
    weekRow->addWidget(m_onlyWeekCheck);
    weekRow->addWidget(m_weekBox);
    weekRow->addWidget(new QLabel(QStringLiteral("(rows without a week column are of this week)"), this));
    weekRow->addStretch();

    auto* sourcesFrame = ui::Group(QStringLiteral("Picks"), this);
    auto* sourcesLayout = new QVBoxLayout(sourcesFrame);
    sourcesLayout->addWidget(sourcesLabel);
    sourcesLayout->addLayout(sourceRow);
    sourcesLayout->addWidget(pasteLabel);
    sourcesLayout->addWidget(m_pasteBox);
    sourcesLayout->addLayout(weekRow);

    m_previewList = new QTreeWidget(this);
    m_previewList->setObjectName(QStringLiteral("lstPreview"));
    m_previewList->setAccessibleName(QStringLiteral("What the import does"));
    m_previewList->setColumnCount(2);
    m_previewList->setHeaderLabels({QStringLiteral("Replace"), QStringLiteral("What the import does")});
    m_previewList->header()->setSectionResizeMode(ReplaceColumn, QHeaderView::ResizeToContents);
    // A conflict's or an error's line is long: it wraps within the window's
    // width, never cut and never past the side.
    m_previewList->header()->setSectionResizeMode(LineColumn, QHeaderView::Stretch);
    m_previewList->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_previewList->setWordWrap(true);
    m_previewList->setItemDelegateForColumn(LineColumn, new WrappedLineDelegate(m_previewList));
    m_previewList->setTextElideMode(Qt::ElideNone);
    m_previewList->setRootIsDecorated(false);
    // The rows' heights follow the column's width as the window is resized.
    connect(m_previewList->header(), &QHeaderView::sectionResized, m_previewList, [this](int column) {
        if (column == LineColumn)
            m_previewList->doItemsLayout();
    });
    m_previewList->setAllColumnsShowFocus(true);
    m_previewList->setMinimumSize(ui::Twips(9000), ui::Twips(2400));
    auto* previewLabel
        = new QLabel(QStringLiteral("Pre&view (Space ticks Replace on a member's week that conflicts):"), this);
    previewLabel->setBuddy(m_previewList);
    m_status = new QLabel(this);
    m_status->setObjectName(QStringLiteral("lblStatus"));
    // A form's headings can make a long line: it wraps rather than widen
    // the window past the screen.
    m_status->setWordWrap(true);
    m_status->setTextInteractionFlags(Qt::TextSelectableByMouse);
    // ...and past a few lines it scrolls rather than push the buttons off
    // the screen.
    auto* statusScroll = new QScrollArea(this);
    statusScroll->setObjectName(QStringLiteral("scrStatus"));
    statusScroll->setWidget(m_status);
    statusScroll->setWidgetResizable(true);
    statusScroll->setFrameShape(QFrame::NoFrame);
    statusScroll->viewport()->setAutoFillBackground(false);  // the frame's own background shows
    m_status->setAutoFillBackground(false);
    statusScroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Caps the status at six lines of text before it scrolls.
    statusScroll->setMaximumHeight(m_status->fontMetrics().lineSpacing() * 6);
    statusScroll->setAccessibleName(QStringLiteral("What the import found"));  // Tab reaches it; arrows scroll
    auto* previewFrame = ui::Group(QStringLiteral("Preview"), this);
    auto* previewLayout = new QVBoxLayout(previewFrame);
    previewLayout->addWidget(previewLabel);
    previewLayout->addWidget(m_previewList, 1);
    previewLayout->addWidget(statusScroll);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(sourcesFrame);
    layout->addWidget(previewFrame, 1);
    const auto [helpButton, importButton, cancelButton]
        = ui::AddHelpOkCancel(*layout, this, QStringLiteral("&Import"), QStringLiteral("cmdImport"));
    m_importButton = importButton;
    // Enter imports; on another button it presses that button instead.
    for (QPushButton* button : {addButton, m_removeButton, m_columnsButton, helpButton, cancelButton})
        button->setAutoDefault(true);
    // Import is the default button, so Enter anywhere else in the window imports.
    m_importButton->setDefault(true);

    connect(addButton, &QPushButton::clicked, this, &PicksImportWindow::chooseFiles);
    connect(inboxButton, &QPushButton::clicked, this, &PicksImportWindow::addInbox);
    connect(m_removeButton, &QPushButton::clicked, this, &PicksImportWindow::removeSource);
    connect(m_columnsButton, &QPushButton::clicked, this, &PicksImportWindow::chooseColumns);
    // fillSources adds or drops the "(the pasted text)" entry as text appears or goes, and the
    // preview is rebuilt on every edit.
    connect(m_pasteBox, &QPlainTextEdit::textChanged, this, [this] {
        fillSources();
        refresh();
    });
    connect(m_onlyWeekCheck, &QCheckBox::toggled, this, [this](bool only) {
        m_weekBox->setEnabled(only);
        refresh();
    });
    // A new week only matters while Only week is ticked, but the preview is rebuilt either way.
    connect(m_weekBox, &QSpinBox::valueChanged, this, &PicksImportWindow::refresh);
    // showPreview blocks the list's signals while it builds, so only the organiser's own ticks
    // reach previewItemChanged.
    connect(m_previewList, &QTreeWidget::itemChanged, this, &PicksImportWindow::previewItemChanged);
    connect(m_importButton, &QPushButton::clicked, this, &PicksImportWindow::import);
    connect(cancelButton, &QPushButton::clicked, this, &PicksImportWindow::reject);
    connect(helpButton, &QPushButton::clicked, this, [this] { m_context.help.showTopic(this, kHelpTopic); });
    // Lets Delete in the source list remove the chosen source (see eventFilter).
    m_sourceList->installEventFilter(this);

    // An unreadable settings file only means no column is remembered.
    (void)SettingsFile(m_context.folder.settingsFile()).load(m_settings);
    // Fills the empty list and preview once, so the status line shows what to do before the window
    // first appears.
    fillSources();
    refresh();
    adjustSize();
    ui::CenterForm(*this);
}

void PicksImportWindow::chooseFiles()
{
    const QStringList paths = QFileDialog::getOpenFileNames(this, QStringLiteral("Choose Files of Picks"),
                                                            ui::PathToQString(m_context.folder.path()),
                                                            QStringLiteral("Picks (*.csv *.txt *.eml);;All files (*)"));
    addFiles(paths);
}

// Each path is made absolute, so the same file reached by two paths is added only once.
void PicksImportWindow::addFiles(const QStringList& paths)
{
    for (const QString& path : paths) {
        const QString absolute = QFileInfo(path).absoluteFilePath();
        if (std::any_of(m_files.begin(), m_files.end(),
                        [&absolute](const FileSource& file) { return file.path == absolute; }))
            continue;
        // The file is read once, when it is added. A read error is kept on the entry and reported
        // by sources() on every refresh, rather than stopping the other files.
        FileSource file{absolute, {}, {}};
        std::optional<std::string> bytes;
        Status status = ReadFileIfExists(ui::ToStdString(absolute), bytes);
        // A successful read that finds no file still counts as a failure, with its own message.
        if (status.ok() && !bytes)
            status = Status::Failure("There is no file \"" + ui::ToStdString(absolute) + "\".");
        if (status.ok())
            file.bytes = std::move(*bytes);
        else
            file.readError = status.message();
        m_files.push_back(std::move(file));
    }
    fillSources();
    refresh();
}

void PicksImportWindow::removeSource()
{
    // The list's first m_files.size() rows are the files; a row after them is the pasted text.
    const int row = m_sourceList->currentRow();
    // No row chosen means nothing to remove, so it beeps.
    if (row < 0) {
        m_context.dialogs.beep();
        return;
    }
    if (row < static_cast<int>(m_files.size())) {
        m_files.erase(m_files.begin() + row);
        fillSources();
        refresh();
    } else {
        // Clearing the box fires textChanged, which already refreshes the list and the preview.
        m_pasteBox->clear();  // the pasted text is the last source
    }
    // Keeps the choice on the same row, or on the last row when the removed one was last.
    m_sourceList->setCurrentRow(std::min(row, m_sourceList->count() - 1));
    // With nothing left, fillSources has disabled Remove, so focus moves to the list instead of
    // staying on a disabled button.
    if (m_sourceList->count() == 0)
        m_sourceList->setFocus();
}

void PicksImportWindow::chooseColumns()
{
    // Read errors are ignored here; refresh already shows them in the preview.
    std::vector<std::string> unused;
    const std::vector<std::string> headings = FormHeadings(sources(unused), m_context.season, m_meanings, &m_settings);
    // Without form headings there is nothing to say; refresh also keeps the button disabled then.
    if (headings.empty()) {
        m_context.dialogs.beep();
        return;
    }
    QDialog dialog(this);
    dialog.setObjectName(QStringLiteral("frmImportColumns"));
    dialog.setWindowTitle(QStringLiteral("Columns"));
    auto* fields = new QWidget;
    auto* form = new QFormLayout(fields);
    const auto choices = HeadingChoices();
    std::vector<QComboBox*> boxes;
    for (const std::string& heading : headings) {
        auto* box = new QComboBox;
        box->setObjectName(QStringLiteral("cboColumn%1").arg(boxes.size() + 1));
        for (const auto& [caption, meaning] : choices)
            box->addItem(caption);
        // Preselects the meaning currently in force for the heading; a heading with no meaning, or
        // one not in the list, shows "(not said)" at index 0.
        const auto meant = m_meanings.find(PicksHeadingKey(heading));
        const auto chosen = std::find_if(choices.begin(), choices.end(), [&](const auto& choice) {
            return meant != m_meanings.end() && choice.second == meant->second;
        });
        box->setCurrentIndex(chosen == choices.end() ? 0 : static_cast<int>(chosen - choices.begin()));
        auto* label = new QLabel(QStringLiteral("\"%1\":").arg(ui::EscapedText(heading)));
        // The heading comes from a file, so it is shown as plain text and never read as markup.
        label->setTextFormat(Qt::PlainText);
        label->setBuddy(box);
        form->addRow(label, box);
        boxes.push_back(box);
    }
    auto* scroll = new QScrollArea;
    scroll->setWidget(fields);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    // Wide enough for the rows and the scroll bar, so no horizontal scroll bar is needed.
    scroll->setMinimumWidth(fields->sizeHint().width() + ui::Twips(400));
    auto* layout = new QVBoxLayout(&dialog);
    layout->addWidget(
        new QLabel(QStringLiteral("What each column of the form holds; the settings file remembers it:")));
    layout->addWidget(scroll, 1);
    const auto [helpButton, okButton, cancelButton] = ui::AddHelpOkCancel(*layout, &dialog);
    okButton->setDefault(true);
    connect(okButton, &QPushButton::clicked, &dialog, &QDialog::accept);
    connect(cancelButton, &QPushButton::clicked, &dialog, &QDialog::reject);
    connect(helpButton, &QPushButton::clicked, &dialog,
            [this, &dialog] { m_context.help.showTopic(&dialog, kHelpTopic); });
    if (dialog.exec() != QDialog::Accepted)
        return;
    // The settings file remembers the choices once the picks they read are
    // imported; until then only this window holds them.
    for (std::size_t i = 0; i < headings.size(); ++i)
        m_chosenHeadings[PicksHeadingKey(headings[i])]
            = choices[static_cast<std::size_t>(boxes[i]->currentIndex())].second;
    // Written into the in-memory settings, so the next refresh's HeadingMeaningsFor reads the
    // choices just made.
    RememberHeadings(m_chosenHeadings, m_settings);
    refresh();
}

void PicksImportWindow::fillSources()
{
    // The row chosen before the rebuild, or -1, is kept to be restored.
    const int current = m_sourceList->currentRow();
    m_sourceList->clear();
    for (const FileSource& file : m_files)
        m_sourceList->addItem(file.path);
    if (hasPastedText())
        m_sourceList->addItem(QStringLiteral("(the pasted text)"));
    // Restores that row clamped to the new list; an empty list gives min(0, -1) = -1, which leaves
    // nothing chosen.
    m_sourceList->setCurrentRow(std::min(std::max(current, 0), m_sourceList->count() - 1));
    // Remove is enabled only while there is a source to remove.
    m_removeButton->setEnabled(m_sourceList->count() > 0);
}

bool PicksImportWindow::hasPastedText() const
{
    // Text that is only blank space does not count as a source.
    return !m_pasteBox->toPlainText().trimmed().isEmpty();
}

std::string PicksImportWindow::sourceName(const FileSource& file) const
{
    // A file is named by its name alone unless another file has the same name.
    const QString name = QFileInfo(file.path).fileName();
    // Two files called picks.csv in different folders, for example, are both named by their full
    // paths, so their rows and errors can be told apart.
    const auto sameName = std::count_if(m_files.begin(), m_files.end(), [&name](const FileSource& other) {
        return QFileInfo(other.path).fileName() == name;
    });
    return ui::ToStdString(sameName > 1 ? file.path : name);
}

// Files that could not be read are left out and their errors appended to readErrors, which is
// added to, not cleared. The pasted text, if any, comes last.
std::vector<PicksSource> PicksImportWindow::sources(std::vector<std::string>& readErrors) const
{
    std::vector<PicksSource> sources;
    for (const FileSource& file : m_files) {
        if (!file.readError.empty())
            readErrors.push_back(sourceName(file) + ": " + file.readError);
        else
            sources.push_back({sourceName(file), file.bytes});
    }
    if (hasPastedText())
        sources.push_back({kPastedName, ui::ToStdString(m_pasteBox->toPlainText())});
    return sources;
}

void PicksImportWindow::addInbox()
{
    InboxFiles inbox;
    // A failing inbox read is shown and nothing is added.
    if (const Status status = ReadInbox(m_context.folder, inbox); !status.ok()) {
        m_context.dialogs.message(this, ui::ToQString(status.message()), kTitle, ui::MsgCode::Critical);
        return;
    }
    if (inbox.paths.empty()) {
        m_context.dialogs.message(this, QStringLiteral("No submissions wait in the inbox."), kTitle,
                                  ui::MsgCode::Information);
        return;
    }
    // inbox.sources is indexed along with inbox.paths. A submission already listed is skipped, and
    // new entries take the text the inbox read, marked as inbox files with no read error.
    for (std::size_t at = 0; at < inbox.paths.size(); ++at) {
        const QString path = ui::PathToQString(inbox.paths[at]);
        if (std::none_of(m_files.begin(), m_files.end(), [&path](const FileSource& file) { return file.path == path; }))
            m_files.push_back({path, std::move(inbox.sources[at].text), {}, true});
    }
    fillSources();
    refresh();
}

bool PicksImportWindow::hasInboxFiles() const
{
    return std::any_of(m_files.begin(), m_files.end(), [](const FileSource& file) { return file.inbox; });
}

// Splits m_rows into rows from inbox files and all others. Only the submissions go through
// LatestSubmissions, and they are appended after the others.
void PicksImportWindow::keepLatestSubmissions()
{
    std::set<std::string> inboxNames;
    for (const FileSource& file : m_files) {
        if (file.inbox)
            inboxNames.insert(sourceName(file) + ", ");
    }
    const auto fromInbox = [&inboxNames](const ImportedPicks& row) {
        return std::any_of(inboxNames.begin(), inboxNames.end(),
                           [&row](const std::string& name) { return row.source.starts_with(name); });
    };
    std::vector<ImportedPicks> submitted;
    std::vector<ImportedPicks> others;
    for (ImportedPicks& row : m_rows)
        (fromInbox(row) ? submitted : others).push_back(std::move(row));
    m_rows = std::move(others);
    for (ImportedPicks& row : LatestSubmissions(submitted))
        m_rows.push_back(std::move(row));
}

void PicksImportWindow::refresh()
{
    m_errors.clear();
    m_rows.clear();
    // The files are read and split once for every step below.
    const PicksFiles read(sources(m_errors), m_context.season);
    const std::optional<int> onlyWeek
        = m_onlyWeekCheck->isChecked() ? std::optional<int>(m_weekBox->value()) : std::nullopt;
    // The meanings come first: the headings, passed-over headings and notes below all take them.
    m_meanings = HeadingMeaningsFor(read, m_context.season, m_settings);
    const std::vector<std::string> headings = FormHeadings(read, m_context.season, m_meanings, &m_settings);
    m_passedOver = PassedOverHeadings(headings, m_context.season, m_meanings, &m_settings);
    m_notes = UnusedConfidenceNotes(read, m_context.season, m_meanings, &m_settings);
    // Columns... is useful only when the sources hold form headings.
    m_columnsButton->setEnabled(!headings.empty());
    // The remedy text ReadImportedPicks can give for a heading, pointing the organiser to
    // Columns....
    const auto remedy = [](const std::string&) { return std::string("Columns... says what it holds."); };
    // Rows are kept only for the chosen week when Only week is ticked.
    ReadImportedPicks(read, m_context.season, onlyWeek, m_rows, m_errors, m_meanings, &m_settings, remedy);
    // With inbox files, only what LatestSubmissions keeps of the submissions stays, and submission
    // columns are not listed as passed over.
    if (hasInboxFiles()) {
        keepLatestSubmissions();
        std::erase_if(m_passedOver, [](const std::string& heading) { return IsSubmissionColumn(heading); });
    }
    // Picks already there are replaced only where the organiser ticked, or
    // where they came from the member's own earlier submission.
    m_preview = PreviewPicks(m_context.season, m_rows, false, m_errors);
    if (hasInboxFiles())
        AcceptChangesOfMind(m_context.folder, m_context.season, m_preview);
    // Reapplies the ticks kept in m_replace: a member's week ticked before a new file was added
    // stays Replaced after the rebuild.
    for (PicksPreviewRow& row : m_preview) {
        if (row.change == PicksChange::Conflict && m_replace.count({row.picks->player, row.picks->week}) != 0)
            row.change = PicksChange::Replaced;
    }
    showPreview();
}

void PicksImportWindow::showPreview()
{
    // The current row's index, taken as 0 when nothing is current, is restored after the rebuild.
    const int current = std::max(0, m_previewList->indexOfTopLevelItem(m_previewList->currentItem()));
    // Blocks itemChanged while items are built and their check states set, so previewItemChanged
    // does not run on them.
    const QSignalBlocker block(m_previewList);
    m_previewList->clear();
    QList<QTreeWidgetItem*> items;
    // Errors first, where they are seen; text from a file is shown escaped.
    for (const std::string& error : m_errors) {
        auto* item = new QTreeWidgetItem;
        item->setText(LineColumn, ui::EscapedText(error));
        item->setToolTip(LineColumn, item->text(LineColumn));
        item->setForeground(LineColumn, QColor(Qt::darkRed));
        item->setData(ReplaceColumn, kRowRole, -1);
        items.append(item);
    }
    // One line per preview row, in the same order as m_preview.
    const std::vector<std::string> lines = PicksPreviewLines(m_context.season, m_preview);
    for (std::size_t at = 0; at < m_preview.size(); ++at) {
        auto* item = new QTreeWidgetItem;
        item->setText(LineColumn, ui::EscapedText(lines[at]));
        item->setToolTip(LineColumn, item->text(LineColumn));
        item->setData(ReplaceColumn, kRowRole, static_cast<int>(at));
        const PicksChange change = m_preview[at].change;
        // Only conflicting or already-replaced rows get a Replace box; other rows cannot be
        // ticked.
        if (change == PicksChange::Conflict || change == PicksChange::Replaced) {
            item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
            item->setCheckState(ReplaceColumn, change == PicksChange::Replaced ? Qt::Checked : Qt::Unchecked);
            // The tick shows no word; a screen reader says what it does.
            item->setData(ReplaceColumn, Qt::AccessibleTextRole, QStringLiteral("Replace"));
        } else {
            item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
        }
        items.append(item);
    }
    m_previewList->addTopLevelItems(items);
    // Restores the current row clamped to the new item count, without changing the selection.
    if (!items.empty())
        m_previewList->setCurrentItem(items[std::min<qsizetype>(current, items.size() - 1)], ReplaceColumn,
                                      QItemSelectionModel::NoUpdate);
    showStatus();
}

void PicksImportWindow::showStatus()
{
    const int added = CountOf(m_preview, PicksChange::New);
    const int replaced = CountOf(m_preview, PicksChange::Replaced);
    const int conflicts = CountOf(m_preview, PicksChange::Conflict);
    QString status;
    // Errors outrank every count, since Import stays disabled while there are any.
    if (!m_errors.empty())
        status = QStringLiteral("%1 problem(s): nothing can be imported until they are mended.").arg(m_errors.size());
    else if (m_files.empty() && !hasPastedText())
        status = QStringLiteral("Add files of picks, drop them here, or paste picks from e-mails.");
    else
        status = QStringLiteral("%1 new, %2 replaced, %3 left alone, %4 unchanged.")
                     .arg(added)
                     .arg(replaced)
                     .arg(conflicts)
                     .arg(CountOf(m_preview, PicksChange::Unchanged));
    for (const std::string& note : m_notes)
        status += QLatin1Char('\n') + ui::EscapedText(note);
    if (!m_passedOver.empty()) {
        QStringList headings;
        // A binary file's first line is no heading worth showing whole.
        constexpr qsizetype kLongest = 40;
        for (const std::string& heading : m_passedOver) {
            const QString shown = ui::EscapedText(heading);
            // Longer headings are cut to 40 characters and an ellipsis.
            headings.append(QLatin1Char('"') + (shown.size() > kLongest ? shown.left(kLongest) + QChar(0x2026) : shown)
                            + QLatin1Char('"'));
        }
        status += QStringLiteral("\nPassed over: %1 (Columns... says what they hold).")
                      .arg(headings.join(QStringLiteral(", ")));
    }
    m_status->setText(status);
    // Import needs no errors and at least one new or replaced member's week.
    m_importButton->setEnabled(m_errors.empty() && added + replaced > 0);
}

void PicksImportWindow::previewItemChanged(QTreeWidgetItem* item)
{
    const int at = item->data(ReplaceColumn, kRowRole).toInt();
    // Error items carry -1 and have no preview row to change.
    if (at < 0 || at >= static_cast<int>(m_preview.size()))
        return;
    const ImportedPicks& picks = *m_preview[static_cast<std::size_t>(at)].picks;
    // The tick is kept by member and week, so refresh can apply it again to a rebuilt preview.
    const MemberWeek key{picks.player, picks.week};
    const bool replace = item->checkState(ReplaceColumn) == Qt::Checked;
    if (replace)
        m_replace.insert(key);
    else
        m_replace.erase(key);
    // The row changes in place: the list must not be rebuilt under the
    // check box that is telling of its change.
    PicksPreviewRow& row = m_preview[static_cast<std::size_t>(at)];
    row.change = replace ? PicksChange::Replaced : PicksChange::Conflict;
    {
        // Blocks signals so the line's new text does not fire itemChanged back into this method.
        const QSignalBlocker block(m_previewList);
        item->setText(LineColumn, ui::EscapedText(PicksPreviewLines(m_context.season, {row}).front()));
        item->setToolTip(LineColumn, item->text(LineColumn));
    }
    // Only the counts and the Import button change, not the list.
    showStatus();
}

void PicksImportWindow::import()
{
    // Import stays disabled while there are errors; this check covers a call made anyway.
    if (!m_errors.empty())
        return;
    Season& season = m_context.season;
    // A copy of the members kept so a failed save can restore them.
    const std::vector<PlayerRec> before = season.Players;
    ApplyPicks(season, m_preview);
    const Status status = SaveSeasonPool(season, m_context.folder);
    if (!status.ok()) {
        season.Players = before;  // memory stays equal to the file
        m_context.dialogs.message(this, ui::ToQString(status.message()), QStringLiteral("Save Failed"),
                                  ui::MsgCode::Critical);
        return;
    }
    // Built from the preview before the inbox files are moved and the settings written.
    QString imported = ImportedText(m_preview);
    // The submissions taken in leave the inbox.
    std::vector<std::filesystem::path> taken;
    for (const FileSource& file : m_files) {
        if (file.inbox)
            taken.push_back(ui::ToStdString(file.path));
    }
    // A failed move is only reported: the picks are already saved.
    if (const Status moved = MoveToImported(m_context.folder, taken); !moved.ok())
        imported += QStringLiteral("\n\nThe submissions stay in the inbox: ") + ui::ToQString(moved.message());
    // The settings file is written only when columns were chosen here. A failure is reported, not
    // undone, since the picks are already saved.
    if (!m_chosenHeadings.empty()) {
        const Status remembered
            = SettingsFile(m_context.folder.settingsFile()).update([this](ProfileDocument& settings) {
                  RememberHeadings(m_chosenHeadings, settings);
              });
        if (!remembered.ok())
            imported += QStringLiteral("\n\nWhat the columns hold is not remembered: ")
                + ui::ToQString(remembered.message());
    }
    m_context.dialogs.message(this, imported, kTitle, ui::MsgCode::Information);
    // Closes the window only after the season was saved.
    accept();
}

void PicksImportWindow::dragEnterEvent(QDragEnterEvent* event)
{
    // Both drag enter and drag move have to accept the action, or Qt does not deliver the drop.
    if (!DraggedFiles(event->mimeData()).isEmpty())
        event->acceptProposedAction();
}

void PicksImportWindow::dragMoveEvent(QDragMoveEvent* event)
{
    if (!DraggedFiles(event->mimeData()).isEmpty())
        event->acceptProposedAction();
}

void PicksImportWindow::dropEvent(QDropEvent* event)
{
    const QStringList paths = DraggedFiles(event->mimeData());
    // A drop with no local files, or with any non-local URL, adds nothing.
    if (paths.isEmpty())
        return;
    event->acceptProposedAction();
    addFiles(paths);
}

bool PicksImportWindow::eventFilter(QObject* watched, QEvent* event)
{
    // Files dropped on the paste box are added as files, not pasted as names.
    if (watched == m_pasteBox->viewport()) {
        switch (event->type()) {
        case QEvent::DragEnter:
        case QEvent::DragMove:
        // DragEnter, DragMove and Drop are all QDropEvent subclasses in Qt, so one cast serves all
        // three.
        case QEvent::Drop: {
            auto* drag = static_cast<QDropEvent*>(event);
            // A drag without local files falls through to the text edit, so dragged text is still
            // pasted.
            if (DraggedFiles(drag->mimeData()).isEmpty())
                break;
            if (event->type() == QEvent::Drop)
                dropEvent(drag);
            else
                drag->acceptProposedAction();
            // Returning true keeps the text edit from inserting the files' names.
            return true;
        }
        default:
            break;
        }
    }
    // Delete in the list of sources removes the one chosen.
    if (watched == m_sourceList && event->type() == QEvent::KeyPress
        && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Delete) {
        // Delete with no source chosen beeps, as the Remove button does.
        removeSource();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

}  // namespace tailgate
