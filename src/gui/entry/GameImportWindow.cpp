#include "gui/entry/GameImportWindow.h"

#include "model/files/pool_folder.h"
#include "model/files/profile_file.h"
#include "model/files/season_load.h"
#include "model/text/plain_text.h"
#include "model/text/text_codec.h"
#include "gui/platform/Dialogs.h"
#include "gui/platform/Fonts.h"
#include "gui/platform/HelpViewer.h"
#include "gui/platform/PoolContext.h"
#include "gui/platform/WindowHelpers.h"
#include "gui/platform/text.h"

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
constexpr std::size_t kMostChosen = GamesPerWeek;
constexpr int kGameRole = Qt::UserRole;  // the game's index in the file
enum SlateColumn { KickoffColumn, GameColumn, SpreadColumn, ScoreColumn, PoolTeamsColumn, SlateColumns };
const QString kGameOfWeekMark = QStringLiteral(" (game of the week)");

QString FileText(const std::string& text)
{
    return ui::ToQString(EscapeForDisplay(text));
}

// A kick-off as the locale writes a date and time: an instant with its zone
// ("2021-08-28T17:20:00.000Z") in local time, a day and time without one as
// given. Anything else is shown as the file has it.
QString KickoffText(const std::string& kickoff)
{
    const QString text = ui::ToQString(kickoff);
    // A day alone is no midnight kick-off: QDateTime would read it as one.
    if (const QDate day = QDate::fromString(text, QStringLiteral("yyyy-MM-dd")); day.isValid())
        return QLocale().toString(day, QLocale::ShortFormat);
    QDateTime when = QDateTime::fromString(text, Qt::ISODateWithMs);
    if (when.isValid() && when.timeSpec() != Qt::LocalTime)
        when = when.toLocalTime();
    for (const QString& format : {QStringLiteral("yyyy-MM-dd HH:mm"), QStringLiteral("yyyy-MM-dd HH:mm:ss")}) {
        if (!when.isValid())
            when = QDateTime::fromString(text, format);
    }
    return when.isValid() ? QLocale().toString(when, QLocale::ShortFormat) : FileText(kickoff);
}

QString TeamName(const std::array<std::string, NumTeams>& names, int team)
{
    return ui::ToQString(names[static_cast<std::size_t>(team)]).trimmed();
}

// The spread as words: the side favoured and by how much.
QString SpreadText(const ImportedGame& game)
{
    if (!game.spread)
        return {};
    if (*game.spread == 0)
        return QStringLiteral("even");
    return QStringLiteral("%1 by %2")
        .arg(*game.spread > 0 ? QStringLiteral("home") : QStringLiteral("away"))
        .arg(QString::number(std::abs(*game.spread)));
}

QString ScoreText(const ImportedGame& game)
{
    if (!game.awayScore || !game.homeScore)
        return {};
    return QStringLiteral("%1-%2").arg(*game.awayScore).arg(*game.homeScore);
}

QString PoolTeamText(const std::string& code, const TeamMapping& mapping, const std::array<std::string, NumTeams>& names)
{
    const auto it = mapping.teams.find(code);
    if (it == mapping.teams.end())
        return QStringLiteral("no slot");
    return QStringLiteral("%1 %2").arg(it->second).arg(TeamName(names, it->second));
}

QString OfferText(const RenameOffer& offer, const std::array<std::string, NumTeams>& names)
{
    const QString code = FileText(offer.code);
    const QString name = ui::ToQString(offer.name);
    if (offer.team != 0)
        return QStringLiteral("%1 uses %2: rename to %3").arg(code, TeamName(names, offer.team), name);
    if (offer.spareSlots.empty())
        return QStringLiteral("%1 has no slot, and no spare slot is free for %2").arg(code, name);
    const int slot = offer.spareSlots.front();
    return QStringLiteral("%1 has no slot: spare slot %2 (%3) becomes %4 (%5)")
        .arg(code)
        .arg(slot)
        .arg(TeamName(names, slot), name, ui::ToQString(offer.abbr));
}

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
    auto* slateFrame = new QGroupBox(QStringLiteral("Slate"), this);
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
    m_teams->setHorizontalHeaderLabels({QStringLiteral("Code in the file"), QStringLiteral("Team")});
    m_teams->horizontalHeader()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    m_teams->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    m_teams->verticalHeader()->hide();
    m_teams->setMinimumSize(ui::Twips(5200), ui::Twips(2400));
    auto* teamsFrame = new QGroupBox(QStringLiteral("&Teams of the chosen games"), this);
    auto* teamsLayout = new QVBoxLayout(teamsFrame);
    teamsLayout->addWidget(m_teams);

    m_renames = new QListWidget(this);
    m_renames->setObjectName(QStringLiteral("lstRenames"));
    m_renames->setMinimumSize(ui::Twips(5200), ui::Twips(1200));
    m_renames->setWordWrap(true);
    m_renames->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* renamesLabel = new QLabel(QStringLiteral("Re&name teams as they are called today:"), this);
    renamesLabel->setBuddy(m_renames);
    auto* renamesFrame = new QGroupBox(QStringLiteral("Renames"), this);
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
    m_preview->setMinimumSize(ui::Twips(6400), ui::Twips(2400));
    auto* previewFrame = new QGroupBox(QStringLiteral("Pre&view"), this);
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

WeekSlate* GameImportWindow::shownSlate()
{
    const int week = m_slateWeek->currentData().toInt();
    const auto it
        = std::find_if(m_slates.begin(), m_slates.end(), [week](const WeekSlate& slate) { return slate.week == week; });
    return it == m_slates.end() ? nullptr : &*it;
}

std::vector<std::string> GameImportWindow::codesInChosenGames() const
{
    return CodesOfGames(m_slates, m_games, &WeekSlate::chosen);
}

std::vector<RenameOffer> GameImportWindow::checkedOffers() const
{
    std::vector<RenameOffer> offers;
    for (const RenameOffer& offer : m_offers) {
        if (m_acceptedOffers.count(offer.code) != 0 && (offer.team != 0 || !offer.spareSlots.empty()))
            offers.push_back(offer);
    }
    return offers;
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

void GameImportWindow::fillWeekChooser()
{
    const QVariant shown = m_slateWeek->currentData();
    {
        const QSignalBlocker block(m_slateWeek);
        m_slateWeek->clear();
        for (const WeekSlate& slate : m_slates)
            m_slateWeek->addItem(QStringLiteral("Week %1 (%2 games)").arg(slate.week).arg(slate.games.size()),
                                 slate.week);
        m_slateWeek->setCurrentIndex(std::max(0, m_slateWeek->findData(shown)));
    }
    fillSlate();
}

void GameImportWindow::fillSlate()
{
    // Only the shown week has rows: a season's file has thousands of games.
    {
        const QSignalBlocker block(m_slate);
        m_slate->clear();
        const WeekSlate* slate = shownSlate();
        if (slate != nullptr) {
            QList<QTreeWidgetItem*> rows;
            rows.reserve(static_cast<qsizetype>(slate->games.size()));
            for (const std::size_t index : slate->games) {
                const ImportedGame& game = m_games.games[index];
                auto* row = new QTreeWidgetItem;
                row->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
                row->setData(KickoffColumn, kGameRole, QVariant::fromValue<qulonglong>(index));
                row->setText(KickoffColumn, KickoffText(game.kickoff));
                row->setText(SpreadColumn, SpreadText(game));
                row->setText(ScoreColumn, ScoreText(game));
                rows.append(row);
            }
            m_slate->addTopLevelItems(rows);
            if (!rows.empty())
                m_slate->setCurrentItem(rows.front(), KickoffColumn, QItemSelectionModel::NoUpdate);
        }
    }
    markSlateRows(effective());
    for (const int column : {KickoffColumn, GameColumn, SpreadColumn, ScoreColumn})
        m_slate->resizeColumnToContents(column);
    // Room for the mark of whichever game becomes the game of the week.
    QFont bold = m_slate->font();
    bold.setBold(true);
    m_slate->setColumnWidth(GameColumn, m_slate->columnWidth(GameColumn)
                                            + QFontMetrics(bold).horizontalAdvance(kGameOfWeekMark));
}

void GameImportWindow::markSlateRows(const Effective& effective)
{
    const QSignalBlocker block(m_slate);
    const WeekSlate* slate = shownSlate();
    const bool markGameOfWeek = m_gameOfWeekCheck->isChecked();
    for (int at = 0; slate != nullptr && at < m_slate->topLevelItemCount(); ++at) {
        QTreeWidgetItem* row = m_slate->topLevelItem(at);
        const auto index = static_cast<std::size_t>(row->data(KickoffColumn, kGameRole).toULongLong());
        const ImportedGame& game = m_games.games[index];
        row->setCheckState(KickoffColumn, slate->isChosen(index) ? Qt::Checked : Qt::Unchecked);
        const bool gameOfWeek = markGameOfWeek && slate->gameOfWeek == index;
        row->setText(GameColumn, FileText(game.away) + QStringLiteral(" @ ") + FileText(game.home)
                                     + (gameOfWeek ? kGameOfWeekMark : QString()));
        QFont font = row->font(GameColumn);
        font.setBold(gameOfWeek);
        row->setFont(GameColumn, font);
        row->setText(PoolTeamsColumn, PoolTeamText(game.away, effective.mapping, effective.names)
                                          + QStringLiteral(" @ ")
                                          + PoolTeamText(game.home, effective.mapping, effective.names));
    }
    m_chosenLabel->setText(slate == nullptr ? QString()
                                            : QStringLiteral("%1 of %2 chosen").arg(slate->chosen.size()).arg(kMostChosen));
    m_gameOfWeekButton->setEnabled(slate != nullptr && markGameOfWeek);
}

void GameImportWindow::slateItemChanged(QTreeWidgetItem* row)
{
    WeekSlate* slate = shownSlate();
    if (slate == nullptr || row == nullptr)
        return;
    const auto index = static_cast<std::size_t>(row->data(KickoffColumn, kGameRole).toULongLong());
    const bool wanted = row->checkState(KickoffColumn) == Qt::Checked;
    if (wanted == slate->isChosen(index))
        return;
    if (wanted && slate->chosen.size() >= kMostChosen) {
        const QSignalBlocker block(m_slate);
        row->setCheckState(KickoffColumn, Qt::Unchecked);
        m_context.dialogs.beep();
        say(QStringLiteral("A week holds at most %1 games: uncheck one first.").arg(kMostChosen));
        return;
    }
    say({});
    if (wanted) {
        slate->chosen.insert(std::lower_bound(slate->chosen.begin(), slate->chosen.end(), index), index);
    } else {
        std::erase(slate->chosen, index);
        // The game of the week is always one of the chosen games.
        if (slate->gameOfWeek == index) {
            slate->gameOfWeek.reset();
            if (!slate->chosen.empty()) {
                slate->gameOfWeek = slate->chosen.back();
                const ImportedGame& game = m_games.games[slate->chosen.back()];
                say(QStringLiteral("The game of the week is now %1 @ %2.").arg(FileText(game.away), FileText(game.home)));
            }
        }
    }
    if (!slate->gameOfWeek && !slate->chosen.empty())
        slate->gameOfWeek = slate->chosen.back();
    m_editedWeeks.insert(slate->week);
    refresh();
}

void GameImportWindow::makeGameOfWeek()
{
    WeekSlate* slate = shownSlate();
    QTreeWidgetItem* row = m_slate->currentItem();
    if (slate == nullptr || row == nullptr || !m_gameOfWeekCheck->isChecked()) {
        m_context.dialogs.beep();
        return;
    }
    const auto index = static_cast<std::size_t>(row->data(KickoffColumn, kGameRole).toULongLong());
    if (!slate->isChosen(index)) {
        if (slate->chosen.size() >= kMostChosen) {
            m_context.dialogs.beep();
            say(QStringLiteral("The game of the week must be a chosen game: uncheck another game first."));
            return;
        }
        slate->chosen.insert(std::lower_bound(slate->chosen.begin(), slate->chosen.end(), index), index);
    }
    slate->gameOfWeek = index;
    m_editedWeeks.insert(slate->week);
    say({});
    refresh();
    m_slate->setFocus();
}

void GameImportWindow::offerChecked(int row, bool checked)
{
    if (row < 0 || static_cast<std::size_t>(row) >= m_offers.size())
        return;
    const auto take = [this, checked](const std::string& code) {
        if (checked)
            m_acceptedOffers.insert(code);
        else
            m_acceptedOffers.erase(code);
    };
    // Offers tied by a name go together: two teams never share one.
    const auto at = static_cast<std::size_t>(row);
    QStringList followed;
    for (const std::size_t other : TiedOffers(m_offers, at, m_context.season.TeamNames)) {
        if ((m_acceptedOffers.count(m_offers[other].code) != 0) != checked)
            followed.append(FileText(m_offers[other].code));
        take(m_offers[other].code);
    }
    take(m_offers[at].code);
    if (followed.isEmpty())
        say({});
    else
        say(QStringLiteral("The offer for %1 was %2 too: two teams cannot share a name.")
                .arg(followed.join(QStringLiteral(", ")),
                     checked ? QStringLiteral("checked") : QStringLiteral("unchecked")));
}

std::vector<std::string> GameImportWindow::codesInWeeks() const
{
    return CodesOfGames(m_slates, m_games, &WeekSlate::games);
}

void GameImportWindow::fillRenames()
{
    // Clubs of any game in the weeks; schools only once a game of theirs is
    // checked, as the organiser keeps them on purpose.
    const std::vector<std::string> kept = KeptWithoutSlot(m_games, m_mapping, m_slates);
    m_offers = RenameOffers(m_mapping, codesInWeeks(), m_context.season.Games, m_context.season.TeamNames, kept);
    QStringList texts;
    for (const RenameOffer& offer : m_offers)
        texts.append(OfferText(offer, m_context.season.TeamNames));
    bool same = m_renames->count() == texts.size();
    for (int row = 0; same && row < m_renames->count(); ++row)
        same = m_renames->item(row)->text() == texts[row];
    const QSignalBlocker block(m_renames);
    if (same) {
        for (int row = 0; row < m_renames->count(); ++row) {
            QListWidgetItem* item = m_renames->item(row);
            const bool accepted = m_acceptedOffers.count(m_offers[static_cast<std::size_t>(row)].code) != 0;
            if ((item->flags() & Qt::ItemIsUserCheckable) && (item->checkState() == Qt::Checked) != accepted)
                item->setCheckState(accepted ? Qt::Checked : Qt::Unchecked);
        }
        return;
    }
    // Nothing is renamed unless the organiser checks the offer.
    m_renames->clear();
    for (std::size_t at = 0; at < m_offers.size(); ++at) {
        const RenameOffer& offer = m_offers[at];
        auto* item = new QListWidgetItem(texts[static_cast<qsizetype>(at)], m_renames);
        item->setToolTip(item->text());
        item->setData(Qt::UserRole, QByteArray::fromStdString(offer.code));  // the bytes, UTF-8 or not
        const bool possible = offer.team != 0 || !offer.spareSlots.empty();
        item->setFlags(possible ? Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable
                                : Qt::ItemIsSelectable);
        item->setCheckState(possible && m_acceptedOffers.count(offer.code) != 0 ? Qt::Checked : Qt::Unchecked);
        if (offer.spareSlots.size() > 1) {
            QStringList slots;
            for (const int slot : offer.spareSlots)
                slots.append(QString::number(slot));
            item->setToolTip(item->text() + QStringLiteral("\nSpare slots: ") + slots.join(QStringLiteral(", ")));
        }
    }
}

QComboBox* GameImportWindow::teamChooser(const std::string& code, int team)
{
    auto* choice = new QComboBox(m_teams);
    choice->setObjectName(QStringLiteral("team_") + ui::ToQString(code));
    choice->setModel(m_teamChoices);
    choice->setCurrentIndex(team);
    connect(choice, &QComboBox::currentIndexChanged, this, [this, code, choice] {
        m_chosen[code] = choice->currentData().toInt();
        remap();
        chooseSlates();
        refresh();
    });
    return choice;
}

void GameImportWindow::fillTeams(const Effective& effective)
{
    // Only the teams of chosen games need a slot. The code is spelt as the
    // mapping first met it.
    const auto spelt = [&effective](const std::string& code) {
        if (const auto it = effective.mapping.teams.find(code); it != effective.mapping.teams.end())
            return it->first;
        const CodeLess less;
        for (const std::string& other : effective.mapping.unmapped) {
            if (!less(code, other) && !less(other, code))
                return other;
        }
        return code;
    };
    std::vector<std::string> unmapped;
    std::vector<std::string> mapped;
    for (const std::string& code : codesInChosenGames())
        (effective.mapping.teams.count(code) != 0 ? mapped : unmapped).push_back(spelt(code));
    std::sort(unmapped.begin(), unmapped.end());
    std::sort(mapped.begin(), mapped.end());
    const auto teamOf = [&effective](const std::string& code) {
        const auto it = effective.mapping.teams.find(code);
        return it == effective.mapping.teams.end() ? 0 : it->second;
    };

    std::vector<std::string> shown = unmapped;
    shown.insert(shown.end(), mapped.begin(), mapped.end());
    std::vector<std::string> sortedShown = shown;
    std::sort(sortedShown.begin(), sortedShown.end());
    if (sortedShown == m_teamCodesShown) {
        // The same codes: the rows stay where they are (a drop-down may be
        // the one that asked for this), only their teams follow.
        for (int row = 0; row < m_teams->rowCount(); ++row) {
            auto* choice = qobject_cast<QComboBox*>(m_teams->cellWidget(row, 1));
            const std::string code = m_teams->item(row, 0)->data(Qt::UserRole).toByteArray().toStdString();
            if (choice != nullptr && choice->currentIndex() != teamOf(code)) {
                const QSignalBlocker block(choice);
                choice->setCurrentIndex(teamOf(code));
            }
        }
        return;
    }
    m_teamCodesShown = std::move(sortedShown);
    // Codes still without a team come first: they need the organiser.
    m_teams->setRowCount(static_cast<int>(shown.size()));
    for (int row = 0; row < static_cast<int>(shown.size()); ++row) {
        const std::string& code = shown[static_cast<std::size_t>(row)];
        auto* item = new QTableWidgetItem(FileText(code));
        item->setData(Qt::UserRole, QByteArray::fromStdString(code));  // the bytes, UTF-8 or not
        item->setFlags(Qt::ItemIsEnabled);
        m_teams->setItem(row, 0, item);
        m_teams->setCellWidget(row, 1, teamChooser(code, teamOf(code)));
    }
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
        const QString text = QStringLiteral("%1 %2").arg(team).arg(
            ui::ToQString(chosen.names[static_cast<std::size_t>(team)]));
        if (m_teamChoices->item(team)->text() != text)
            m_teamChoices->item(team)->setText(text);
    }
    fillTeams(chosen);
    markSlateRows(chosen);
    m_plan = PlanImport(m_context.season.Games, m_context.season.Players, m_games, chosen.mapping, m_slates,
                        options());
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
        lines.append(FileText(error));
    if (!m_plan.errors.empty())
        lines.append(QString());
    const std::set<std::string> errors(m_plan.errors.begin(), m_plan.errors.end());
    for (const std::string& line : PreviewLines(m_plan, m_games, effective.mapping, effective.names, PreviewOf::Plan)) {
        if (errors.count(line) == 0)
            lines.append(FileText(line));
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
