#include "gui/entry/GameImportWindow.h"

#include "model/files/pool_folder.h"
#include "model/files/profile_file.h"
#include "model/files/season_load.h"
#include "model/text/text_codec.h"
#include "gui/platform/Dialogs.h"
#include "gui/platform/Fonts.h"
#include "gui/platform/HelpViewer.h"
#include "gui/platform/PoolContext.h"
#include "gui/platform/WindowHelpers.h"
#include "gui/platform/text.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCompleter>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QVBoxLayout>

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
    connect(completer, qOverload<const QString&>(&QCompleter::activated), this, &GameImportWindow::loadTypedFile);
    m_fileBox->installEventFilter(this);
    auto* fileLabel = new QLabel(QStringLiteral("&File:"), this);
    fileLabel->setBuddy(m_fileBox);
    auto* fileRow = new QHBoxLayout;
    fileRow->addWidget(fileLabel);
    fileRow->addWidget(m_fileBox, 1);
    QPushButton* browseButton
        = ui::AddButton(*fileRow, this, QStringLiteral("&Browse..."), QStringLiteral("cmdBrowse"));

    m_teams = new QTableWidget(0, 2, this);
    m_teams->setObjectName(QStringLiteral("tblTeams"));
    m_teams->setHorizontalHeaderLabels({QStringLiteral("Code in the file"), QStringLiteral("Team")});
    m_teams->horizontalHeader()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    m_teams->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    m_teams->verticalHeader()->hide();
    m_teams->setMinimumSize(ui::Twips(5200), ui::Twips(3600));
    auto* teamsFrame = new QGroupBox(QStringLiteral("Teams"), this);
    auto* teamsLayout = new QVBoxLayout(teamsFrame);
    teamsLayout->addWidget(m_teams);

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
    auto* optionsFrame = new QGroupBox(QStringLiteral("Options"), this);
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
    m_preview->setMinimumSize(ui::Twips(6400), ui::Twips(3600));
    auto* previewFrame = new QGroupBox(QStringLiteral("Preview"), this);
    auto* previewLayout = new QVBoxLayout(previewFrame);
    previewLayout->addWidget(m_preview);

    auto* left = new QVBoxLayout;
    left->addWidget(teamsFrame, 1);
    left->addWidget(optionsFrame);
    auto* body = new QHBoxLayout;
    body->addLayout(left);
    body->addWidget(previewFrame, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(fileRow);
    layout->addLayout(body, 1);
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
    connect(m_fileBox, &QLineEdit::returnPressed, this, &GameImportWindow::loadTypedFile);
    connect(m_fileBox, &QLineEdit::editingFinished, this, [this] {
        // The completion list taking the focus is not leaving the box.
        const QCompleter* offer = m_fileBox->completer();
        if (offer == nullptr || !offer->popup()->isVisible())
            loadTypedFile();
    });
    connect(m_firstWeek, &QSpinBox::valueChanged, this, &GameImportWindow::refresh);
    connect(m_lastWeek, &QSpinBox::valueChanged, this, &GameImportWindow::refresh);
    connect(m_gameOfWeekCheck, &QCheckBox::toggled, this, &GameImportWindow::refresh);
    connect(m_replaceCheck, &QCheckBox::toggled, this, &GameImportWindow::refresh);
    connect(m_importButton, &QPushButton::clicked, this, &GameImportWindow::import);
    connect(cancelButton, &QPushButton::clicked, this, &GameImportWindow::reject);
    connect(helpButton, &QPushButton::clicked, this, [this] { m_context.help.showTopic(this, kHelpTopic); });
    refresh();
    adjustSize();
    ui::CenterForm(*this);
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

void GameImportWindow::loadTypedFile()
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
    // A folder is a step on the way to a file: its files are offered next.
    if (QFileInfo(path).isDir()) {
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
    m_fileBox->setText(path);
    std::optional<std::string> text;
    Status status = ReadFileIfExists(ui::ToStdString(path), text);
    if (status.ok() && !text)
        status = Status::Failure("There is no file \"" + ui::ToStdString(path) + "\".");
    if (status.ok())
        status = ReadImportedGames(*text, m_games, m_fileErrors);
    if (!status.ok())
        m_fileErrors.push_back(status.message());
    fillMapping();
    refresh();
}

void GameImportWindow::fillMapping()
{
    ProfileDocument settings;
    (void)SettingsFile(m_context.folder.settingsFile()).load(settings);
    m_mapping = MapTeams(m_games, m_chosen, settings, m_context.season.TeamNames);
    // Codes still without a team come first: they need the organiser.
    std::vector<std::string> codes = m_mapping.unmapped;
    std::sort(codes.begin(), codes.end());
    for (const auto& [code, team] : m_mapping.teams)
        codes.push_back(code);

    m_teams->setRowCount(static_cast<int>(codes.size()));
    for (int row = 0; row < static_cast<int>(codes.size()); ++row) {
        const std::string& code = codes[static_cast<std::size_t>(row)];
        auto* item = new QTableWidgetItem(ui::ToQString(EscapeForDisplay(code)));
        item->setFlags(Qt::ItemIsEnabled);
        m_teams->setItem(row, 0, item);
        auto* choice = new QComboBox(m_teams);
        choice->setObjectName(QStringLiteral("team_") + ui::ToQString(code));
        choice->addItem(QStringLiteral("(choose the team)"), 0);
        for (int team = 1; team < NumTeams; ++team)
            choice->addItem(QStringLiteral("%1 %2").arg(team).arg(
                                ui::ToQString(m_context.season.TeamNames[static_cast<std::size_t>(team)])),
                            team);
        const auto it = m_mapping.teams.find(code);
        choice->setCurrentIndex(it == m_mapping.teams.end() ? 0 : it->second);
        connect(choice, &QComboBox::currentIndexChanged, this, [this, code, choice] {
            m_chosen[code] = choice->currentData().toInt();
            ProfileDocument remembered;
            (void)SettingsFile(m_context.folder.settingsFile()).load(remembered);
            m_mapping = MapTeams(m_games, m_chosen, remembered, m_context.season.TeamNames);
            refresh();
        });
        m_teams->setCellWidget(row, 1, choice);
    }
}

void GameImportWindow::refresh()
{
    ImportOptions options;
    options.firstWeek = m_firstWeek->value();
    options.lastWeek = std::max(m_firstWeek->value(), m_lastWeek->value());
    options.gameOfWeekLast = m_gameOfWeekCheck->isChecked();
    options.replace = m_replaceCheck->isChecked();
    m_plan = PlanImport(m_context.season.Games, m_games, m_mapping, options);
    m_plan.errors.insert(m_plan.errors.begin(), m_fileErrors.begin(), m_fileErrors.end());
    // Errors first, where they are seen; then the mapping and the weeks.
    // What came from the file is shown escaped, never as a line break.
    QStringList lines;
    for (const std::string& error : m_plan.errors)
        lines.append(ui::ToQString(EscapeForDisplay(error)));
    if (!m_plan.errors.empty())
        lines.append(QString());
    for (const std::string& line : PreviewLines(m_plan, m_games, m_mapping, m_context.season.TeamNames))
        lines.append(ui::ToQString(EscapeForDisplay(line)));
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
    const GameTable before = m_context.season.Games;
    m_context.season.Games = m_plan.games;
    Status status = SaveSeasonGames(m_context.season, m_context.folder);
    if (!status.ok()) {
        m_context.season.Games = before;  // memory stays equal to the file
        m_context.dialogs.message(this, ui::ToQString(status.message()), QStringLiteral("Save Failed"),
                                  ui::MsgCode::Critical);
        return;
    }
    status = SettingsFile(m_context.folder.settingsFile()).update([this](ProfileDocument& settings) {
        RememberTeams(m_mapping, settings);
    });
    int games = 0;
    for (const WeekPreview& week : m_plan.weeks)
        games += week.applied ? week.added + week.changed : 0;
    QString text = QStringLiteral("%1 games were imported.").arg(games);
    if (!status.ok())
        text += QStringLiteral("\n\nThe team choices could not be remembered: %1").arg(ui::ToQString(status.message()));
    m_context.dialogs.message(this, text, kTitle, ui::MsgCode::Information);
    accept();
}

}  // namespace tailgate
