#include "gui/entry/GameImportWindow.h"

#include "gui/platform/Dialogs.h"
#include "gui/platform/Fonts.h"
#include "gui/platform/HelpViewer.h"
#include "gui/platform/PoolContext.h"
#include "gui/platform/WindowHelpers.h"
#include "gui/platform/text.h"
#include "model/files/pool_folder.h"
#include "model/files/profile_file.h"
#include "model/files/season_load.h"
#include "model/text/plain_text.h"
#include "model/text/text_codec.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QCompleter>
#include <QDateTime>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QFontMetrics>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QLocale>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QStandardItemModel>
#include <QTableWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace tailgate {
namespace {

constexpr int kHelpTopic = 24;
const QString kTitle = QStringLiteral("Import Games");
// Completes file paths, a relative one from the pool folder.
class PathCompleter final : public QCompleter {
public:
    PathCompleter(QString base, QObject* parent) : QCompleter(parent), m_base(std::move(base))
    {
        // Loaded from the pool folder first, where game files are kept;
        // other folders load as a path reaches them.
        auto* files = new QFileSystemModel(this);
        files->setRootPath(m_base);
        setModel(files);
        // Folders load in the background: what was typed before they were
        // there is offered again once they are.
        connect(files, &QFileSystemModel::directoryLoaded, this, [this] {
            const auto* box = qobject_cast<QLineEdit*>(widget());
            if (box != nullptr && box->hasFocus() && !box->text().isEmpty() && !popup()->isVisible()) {
                setCompletionPrefix(box->text());
                complete();
            }
        });
    }

    QStringList splitPath(const QString& path) const override
    {
        return QCompleter::splitPath(path.isEmpty() ? path : QDir(m_base).absoluteFilePath(path));
    }

private:
    QString m_base;
};

}  // namespace

GameImportWindow::GameImportWindow(PoolContext& context, QWidget* parent) : QDialog(parent), m_context(context)
{
    setObjectName(QStringLiteral("frmImport"));
    setWindowTitle(kTitle);

    m_fileBox = new QLineEdit(this);
    m_fileBox->setObjectName(QStringLiteral("txtFile"));
    m_fileBox->setPlaceholderText(QStringLiteral("A CSV file of games: week, away_team, home_team, ..."));
    // The path can be typed, with folders and files completed as it is.
    auto* completer = new PathCompleter(ui::PathToQString(m_context.folder.path()), this);
    m_fileBox->setCompleter(completer);
    // A file chosen from the completions is read at once; a folder opens.
    connect(completer, qOverload<const QString&>(&QCompleter::activated), this, [this] { loadTypedFile(); });
    m_fileBox->installEventFilter(this);
    auto* fileLabel = new QLabel(QStringLiteral("&File:"), this);
    fileLabel->setBuddy(m_fileBox);
    auto* fileRow = new QHBoxLayout;
    fileRow->addWidget(fileLabel);
    fileRow->addWidget(m_fileBox, 1);
    QPushButton* browseButton
        = ui::AddButton(*fileRow, this, QStringLiteral("&Browse..."), QStringLiteral("cmdBrowse"));

    // The slate: the file's games of one week, the pool's choice checked.
    m_slateWeek = new QComboBox(this);
    m_slateWeek->setObjectName(QStringLiteral("cboSlateWeek"));
    m_slateWeek->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    auto* weekLabel = new QLabel(QStringLiteral("Slate of wee&k:"), this);
    weekLabel->setBuddy(m_slateWeek);
    m_chosenLabel = new QLabel(this);
    m_chosenLabel->setObjectName(QStringLiteral("lblChosen"));
    m_slate = new QTreeWidget(this);
    m_slate->setObjectName(QStringLiteral("lstSlate"));
    m_slate->setAccessibleName(QStringLiteral("Games in the slate"));
    m_slate->setColumnCount(SlateColumns);
    m_slate->setHeaderLabels({QStringLiteral("Kick-off"), QStringLiteral("Game"), QStringLiteral("Spread"),
                              QStringLiteral("Score"), QStringLiteral("Teams in the pool")});
    m_slate->setRootIsDecorated(false);
    m_slate->setUniformRowHeights(true);
    m_slate->setAllColumnsShowFocus(true);
    m_slate->setMinimumSize(ui::Twips(12600), ui::Twips(4200));
    auto* slateLabel = new QLabel(QStringLiteral("Games in the &slate (Space checks or unchecks a game):"), this);
    slateLabel->setBuddy(m_slate);
    m_gameOfWeekButton = ui::MakeButton(QStringLiteral("Game &of the Week"), QStringLiteral("cmdGameOfWeek"), this);
    m_status = new QLabel(this);
    m_status->setObjectName(QStringLiteral("lblStatus"));
    auto* slateTop = new QHBoxLayout;
    slateTop->addWidget(weekLabel);
    slateTop->addWidget(m_slateWeek);
    slateTop->addStretch();
    slateTop->addWidget(m_chosenLabel);
    auto* slateBottom = new QHBoxLayout;
    slateBottom->addWidget(m_status, 1);
    slateBottom->addWidget(m_gameOfWeekButton);
    auto* slateFrame = ui::Group(QStringLiteral("Slate"), this);
    auto* slateLayout = new QVBoxLayout(slateFrame);
    slateLayout->addLayout(slateTop);
    slateLayout->addWidget(slateLabel);
    slateLayout->addWidget(m_slate, 1);
    slateLayout->addLayout(slateBottom);

    m_teamChoices = new QStandardItemModel(this);
    auto* unchosen = new QStandardItem(QStringLiteral("(choose the team)"));
    unchosen->setData(0, Qt::UserRole);
    m_teamChoices->appendRow(unchosen);
    for (int team = 1; team < NumTeams; ++team) {
        auto* item = new QStandardItem(QStringLiteral("%1 %2").arg(team).arg(
            ui::ToQString(m_context.season.TeamNames[static_cast<std::size_t>(team)])));
        item->setData(team, Qt::UserRole);
        m_teamChoices->appendRow(item);
    }
    m_teams = new QTableWidget(0, 2, this);
    m_teams->setObjectName(QStringLiteral("tblTeams"));
    m_teams->setAccessibleName(QStringLiteral("Teams of the chosen games"));
    m_teams->setHorizontalHeaderLabels({QStringLiteral("Code in the file"), QStringLiteral("Team")});
    m_teams->horizontalHeader()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    m_teams->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    m_teams->verticalHeader()->hide();
    // Tab goes on to the team choices and out of the table; the arrows move
    // between its cells.
    m_teams->setTabKeyNavigation(false);
    m_teams->setMinimumSize(ui::Twips(5200), ui::Twips(2400));
    auto* teamsFrame = ui::Group(QStringLiteral("&Teams of the chosen games"), this);
    auto* teamsLayout = new QVBoxLayout(teamsFrame);
    teamsLayout->addWidget(m_teams);

    m_renames = new QListWidget(this);
    m_renames->setObjectName(QStringLiteral("lstRenames"));
    m_renames->setAccessibleName(QStringLiteral("Rename teams as they are called today"));
    m_renames->setMinimumSize(ui::Twips(5200), ui::Twips(1200));
    m_renames->setWordWrap(true);
    m_renames->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* renamesLabel = new QLabel(QStringLiteral("Re&name teams as they are called today:"), this);
    renamesLabel->setBuddy(m_renames);
    auto* renamesFrame = ui::Group(QStringLiteral("Renames"), this);
    auto* renamesLayout = new QVBoxLayout(renamesFrame);
    renamesLayout->addWidget(renamesLabel);
    renamesLayout->addWidget(m_renames);

    m_firstWeek = new QSpinBox(this);
    m_firstWeek->setObjectName(QStringLiteral("spnFirstWeek"));
    m_lastWeek = new QSpinBox(this);
    m_lastWeek->setObjectName(QStringLiteral("spnLastWeek"));
    for (QSpinBox* box : {m_firstWeek, m_lastWeek})
        box->setRange(1, NumWeeks);
    m_lastWeek->setValue(NumWeeks);
    auto* weeks = new QHBoxLayout;
    weeks->addWidget(m_firstWeek);
    weeks->addWidget(new QLabel(QStringLiteral("to"), this));
    weeks->addWidget(m_lastWeek);
    weeks->addStretch();
    m_gameOfWeekCheck = new QCheckBox(QStringLiteral("The last game of each week is its &Game of the Week"), this);
    m_gameOfWeekCheck->setObjectName(QStringLiteral("ckGameOfWeek"));
    m_gameOfWeekCheck->setChecked(true);
    m_replaceCheck = new QCheckBox(QStringLiteral("&Replace weeks that already hold other games or scores"), this);
    m_replaceCheck->setObjectName(QStringLiteral("ckReplace"));
    auto* optionsFrame = ui::Group(QStringLiteral("Options"), this);
    auto* options = new QFormLayout(optionsFrame);
    auto* weeksLabel = new QLabel(QStringLiteral("&Weeks"), this);
    weeksLabel->setBuddy(m_firstWeek);
    options->addRow(weeksLabel, weeks);
    options->addRow(m_gameOfWeekCheck);
    options->addRow(m_replaceCheck);

    m_preview = new QPlainTextEdit(this);
    m_preview->setObjectName(QStringLiteral("txtPreview"));
    m_preview->setReadOnly(true);
    m_preview->setFont(ui::FixedPitchFont());
    m_preview->setMinimumSize(ui::Twips(6400), ui::Twips(2400));
    auto* previewFrame = ui::Group(QStringLiteral("Pre&view"), this);
    auto* previewLayout = new QVBoxLayout(previewFrame);
    previewLayout->addWidget(m_preview);

    auto* right = new QVBoxLayout;
    right->addWidget(teamsFrame, 1);
    right->addWidget(renamesFrame);
    right->addWidget(optionsFrame);
    auto* body = new QHBoxLayout;
    body->addWidget(slateFrame, 1);
    body->addLayout(right);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(fileRow);
    layout->addLayout(body, 3);
    layout->addWidget(previewFrame, 2);
    const auto [helpButton, importButton, cancelButton]
        = ui::AddHelpOkCancel(*layout, this, QStringLiteral("&Import"), QStringLiteral("cmdImport"));
    m_importButton = importButton;
    m_importButton->setEnabled(false);

    connect(browseButton, &QPushButton::clicked, this, &GameImportWindow::chooseFile);
    // A typed path is read when the box is left; until then nothing from
    // another file can be imported.
    connect(m_fileBox, &QLineEdit::textEdited, this, [this] { m_importButton->setEnabled(false); });
    // Enter reaches the box here only from the completion list, past the
    // filter below.
    connect(m_fileBox, &QLineEdit::returnPressed, this, [this] { loadTypedFile(); });
    // Leaving the box by any way (Tab, a click, a shortcut) reads the path.
    // The completion list swallows the box's own focus-out while it is up,
    // so the application's focus change is what tells.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget* old, QWidget* now) {
        const QCompleter* offer = m_fileBox->completer();
        if (old == m_fileBox && now != nullptr && (offer == nullptr || now != offer->popup()) && isAncestorOf(now))
            loadTypedFile(Leaving::Box);
    });
    connect(m_slateWeek, &QComboBox::currentIndexChanged, this, [this] {
        say({});
        fillSlate();
    });
    connect(m_slate, &QTreeWidget::itemChanged, this, &GameImportWindow::slateItemChanged);
    connect(m_gameOfWeekButton, &QPushButton::clicked, this, &GameImportWindow::makeGameOfWeek);
    connect(m_renames, &QListWidget::itemChanged, this, [this](QListWidgetItem* item) {
        offerChecked(m_renames->row(item), item->checkState() == Qt::Checked);
        // A club given a spare slot has its games placed now: weeks not
        // chosen by hand take them by the first choice again.
        chooseSlates();
        refresh();
    });
    // The weeks and the game of the week change what the first choice is;
    // weeks the organiser chose by hand keep their choice.
    const auto rechoose = [this] {
        chooseSlates();
        refresh();
    };
    connect(m_firstWeek, &QSpinBox::valueChanged, this, rechoose);
    connect(m_lastWeek, &QSpinBox::valueChanged, this, rechoose);
    connect(m_gameOfWeekCheck, &QCheckBox::toggled, this, rechoose);
    connect(m_replaceCheck, &QCheckBox::toggled, this, &GameImportWindow::refresh);
    connect(m_importButton, &QPushButton::clicked, this, &GameImportWindow::import);
    connect(cancelButton, &QPushButton::clicked, this, &GameImportWindow::reject);
    connect(helpButton, &QPushButton::clicked, this, [this] { m_context.help.showTopic(this, kHelpTopic); });
    refresh();
    adjustSize();
    ui::CenterForm(*this);
    // Scores come in week by week from the same file: the last one is read
    // again, as it is now.
    ProfileDocument settings;
    (void)SettingsFile(m_context.folder.settingsFile()).load(settings);
    const QString last = ui::ToQString(LastGamesFile(settings));
    if (!last.isEmpty() && QFileInfo(last).isFile())
        loadFile(last);
}

void GameImportWindow::chooseFile()
{
    const QString path = QFileDialog::getOpenFileName(this, QStringLiteral("Choose a File of Games"),
                                                      ui::PathToQString(m_context.folder.path()),
                                                      QStringLiteral("Game files (*.csv);;All files (*)"));
    if (!path.isEmpty())
        loadFile(path);
}

GameImportWindow::~GameImportWindow()
{
    // The path box outlives this part of the window by a little: it must
    // not call back into it while it goes.
    m_fileBox->removeEventFilter(this);
    disconnect(m_fileBox, nullptr, this, nullptr);
    disconnect(qApp, nullptr, this, nullptr);
}

bool GameImportWindow::eventFilter(QObject* watched, QEvent* event)
{
    // Enter in the path box reads the file; it must not press Import too.
    if (watched == m_fileBox && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            loadTypedFile();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void GameImportWindow::loadTypedFile(Leaving leaving)
{
    QString path = m_fileBox->text().trimmed();
    if (path.isEmpty()) {
        refresh();
        return;
    }
    if (path == QStringLiteral("~") || path.startsWith(QStringLiteral("~/")))
        path = QDir::homePath() + path.mid(1);
    // A relative path is taken from the pool folder, where Browse starts.
    path = QDir(ui::PathToQString(m_context.folder.path())).absoluteFilePath(path);
    // A folder is a step on the way to a file: its files are offered next,
    // unless the organiser went elsewhere.
    if (QFileInfo(path).isDir()) {
        if (leaving == Leaving::Box)
            return;
        m_fileBox->setText(QDir::cleanPath(path) + QLatin1Char('/'));
        m_fileBox->completer()->complete();
        return;
    }
    if (path == m_loadedPath) {
        m_fileBox->setText(path);
        refresh();
        return;
    }
    loadFile(path);
}

void GameImportWindow::loadFile(const QString& path)
{
    m_loadedPath = path;
    m_games = {};
    m_fileErrors.clear();
    m_chosen.clear();
    m_editedWeeks.clear();
    m_acceptedOffers.clear();
    m_fileBox->setText(path);
    std::optional<std::string> text;
    Status status = ReadFileIfExists(ui::ToStdString(path), text);
    if (status.ok() && !text)
        status = Status::Failure("There is no file " + QuotedExcerpt(ui::ToStdString(path)) + ".");
    if (status.ok())
        status = ReadImportedGames(*text, m_games, m_fileErrors);
    if (!status.ok())
        m_fileErrors.push_back(status.message());
    remap();
    chooseSlates();
    refresh();
}

ImportOptions GameImportWindow::options() const
{
    ImportOptions options;
    options.firstWeek = m_firstWeek->value();
    options.lastWeek = std::max(m_firstWeek->value(), m_lastWeek->value());
    options.gameOfWeekLast = m_gameOfWeekCheck->isChecked();
    options.replace = m_replaceCheck->isChecked();
    return options;
}

void GameImportWindow::remap()
{
    ProfileDocument settings;
    (void)SettingsFile(m_context.folder.settingsFile()).load(settings);
    m_mapping = MapTeams(m_games, m_chosen, settings, m_context.season.TeamNames);
}

void GameImportWindow::chooseSlates()
{
    ProfileDocument settings;
    (void)SettingsFile(m_context.folder.settingsFile()).load(settings);
    m_slateErrors.clear();
    std::vector<WeekSlate> fresh
        = ChooseSlates(m_games, effective().mapping, options(), SlateRules{}, settings, m_slateErrors);
    for (WeekSlate& slate : fresh) {
        if (m_editedWeeks.count(slate.week) == 0)
            continue;
        const auto old = std::find_if(m_slates.begin(), m_slates.end(),
                                      [&slate](const WeekSlate& other) { return other.week == slate.week; });
        if (old != m_slates.end())
            slate = *old;
    }
    m_slates = std::move(fresh);
    fillWeekChooser();
}

GameImportWindow::Effective GameImportWindow::effective() const
{
    Effective result{m_mapping, m_context.season.TeamNames};
    const std::vector<RenameOffer> offers = checkedOffers();
    if (offers.empty())
        return result;
    // The offers are taken on copies: nothing is renamed before Import.
    ProfileDocument scratch;
    std::array<std::string, NumTeams> abbrs = m_context.season.TeamAbbrs;
    AcceptRenames(offers, result.mapping, scratch, result.names, abbrs);
    std::erase_if(result.mapping.unmapped,
                  [&result](const std::string& code) { return result.mapping.teams.count(code) != 0; });
    return result;
}

void GameImportWindow::say(const QString& text)
{
    m_status->setText(text);
}

void GameImportWindow::refresh()
{
    fillRenames();
    const Effective chosen = effective();
    // The drop-downs show each slot as the checked renames will leave it.
    for (int team = 1; team < NumTeams; ++team) {
        const QString text
            = QStringLiteral("%1 %2").arg(team).arg(ui::ToQString(chosen.names[static_cast<std::size_t>(team)]));
        if (m_teamChoices->item(team)->text() != text)
            m_teamChoices->item(team)->setText(text);
    }
    fillTeams(chosen);
    markSlateRows(chosen);
    m_plan = PlanImport(m_context.season.Games, m_context.season.Players, m_games, chosen.mapping, m_slates, options());
    std::vector<std::string> errors = m_fileErrors;
    errors.insert(errors.end(), m_slateErrors.begin(), m_slateErrors.end());
    m_plan.errors.insert(m_plan.errors.begin(), errors.begin(), errors.end());
    const auto clashes = RenameClashes(checkedOffers(), m_context.season.TeamNames);
    m_plan.errors.insert(m_plan.errors.end(), clashes.begin(), clashes.end());
    showPreview(chosen);
}

void GameImportWindow::showPreview(const Effective& effective)
{
    // Errors first, where they are seen; then the mapping and the weeks.
    // What came from the file is shown escaped, never as a line break.
    QStringList lines;
    for (const std::string& error : m_plan.errors)
        lines.append(ui::EscapedText(error));
    if (!m_plan.errors.empty())
        lines.append(QString());
    const std::set<std::string> errors(m_plan.errors.begin(), m_plan.errors.end());
    for (const std::string& line : PreviewLines(m_plan, m_games, effective.mapping, effective.names, PreviewOf::Plan)) {
        if (errors.count(line) == 0)
            lines.append(ui::EscapedText(line));
    }
    if (m_games.empty() && m_fileErrors.empty())
        lines.append(QStringLiteral("Type the path of a file of games, or choose one with Browse."));
    m_preview->setPlainText(lines.join(QLatin1Char('\n')));
    const bool anything
        = std::any_of(m_plan.weeks.begin(), m_plan.weeks.end(), [](const WeekPreview& week) { return week.applied; });
    m_importButton->setEnabled(m_plan.ok() && anything);
}

void GameImportWindow::import()
{
    if (!m_plan.ok())
        return;
    // The settings first, the renames among them, then Game.dat, as the
    // companion saves: a schedule never uses a slot whose new name failed.
    const std::vector<RenameOffer> offers = checkedOffers();
    if (offers.empty() && ChangesNothing(m_plan, m_context.season.Games, m_context.season.Players)) {
        m_context.dialogs.message(this, QStringLiteral("Nothing to import: the pool already holds these games."),
                                  kTitle, ui::MsgCode::Information);
        return;
    }
    const Status status = SaveGameImport(m_context.season, m_context.folder,
                                         {m_plan, m_mapping, m_games, m_slates, offers, ui::ToStdString(m_loadedPath)});
    if (!status.ok()) {
        m_context.dialogs.message(this, ui::ToQString(status.message()), QStringLiteral("Save Failed"),
                                  ui::MsgCode::Critical);
        return;
    }
    // A game replacing another is imported too.
    int games = 0;
    int replaced = 0;
    for (const WeekPreview& week : m_plan.weeks) {
        if (!week.applied)
            continue;
        games += week.added + week.changed;
        for (const WeekConflict& conflict : week.conflictGames)
            games += conflict.next ? 1 : 0;
        replaced += week.conflicts;
    }
    const QString text = replaced == 0
        ? QStringLiteral("%1 games were imported.").arg(games)
        : QStringLiteral("%1 games were imported, %2 of the pool's games replaced.").arg(games).arg(replaced);
    m_context.dialogs.message(this, text, kTitle, ui::MsgCode::Information);
    accept();
}

}  // namespace tailgate
