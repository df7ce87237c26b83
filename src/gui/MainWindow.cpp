/*
 * Builds and runs the program's main window. A fixed-size MainFace paints the background, the
 * picture's shadow and raised titles beneath its labels and LED sign, and a menu bar routes most
 * items through openWindow into a modal dialog. openWindow refuses player-dependent windows while
 * the season has no players, marks the program busy while a dialog is built, then refreshes the
 * inbox count and reloads games after schedule or spread editing. A ten-second timer keeps a
 * clickable count of waiting submissions in the menu bar's corner. Closing writes the current week
 * to the settings file and closes the other top-level windows.
 */
#include "gui/MainWindow.h"

#include "gui/entry/GameImportWindow.h"
#include "gui/entry/MembersWindow.h"
#include "gui/entry/PicksEditor.h"
#include "gui/entry/PicksImportWindow.h"
#include "gui/entry/ScheduleEditor.h"
#include "gui/entry/ScoresEditor.h"
#include "gui/entry/SpreadsEditor.h"
#include "gui/entry/TeamListWindow.h"
#include "gui/online/PicksOnlineWindow.h"
#include "gui/options/AboutWindow.h"
#include "gui/options/BackgroundWindow.h"
#include "gui/options/NewSeasonWindow.h"
#include "gui/options/OptionsWindow.h"
#include "gui/platform/Artwork.h"
#include "gui/platform/Dialogs.h"
#include "gui/platform/Effects.h"
#include "gui/platform/Fonts.h"
#include "gui/platform/HelpViewer.h"
#include "gui/platform/LedSign.h"
#include "gui/platform/PoolContext.h"
#include "gui/platform/WindowHelpers.h"
#include "gui/platform/text.h"
#include "gui/reports/AllPicksWindow.h"
#include "gui/reports/GameResultsWindow.h"
#include "gui/reports/PickMatrixWindow.h"
#include "gui/reports/PicksheetWindow.h"
#include "gui/reports/PublishWeek.h"
#include "gui/scoring/MarqueeWindow.h"
#include "gui/scoring/MemberGraphWindow.h"
#include "gui/scoring/MemberStatsWindow.h"
#include "gui/scoring/PoolRoomWindow.h"
#include "gui/scoring/PoolStatisticsWindow.h"
#include "gui/scoring/StandingsWindow.h"
#include "gui/sportsbox/SportsBoxPrintWindow.h"
#include "gui/sportsbox/SportsBoxWindow.h"
#include "model/files/data_files.h"
#include "model/files/pool_folder.h"
#include "model/files/profile_file.h"
#include "model/files/season_load.h"
#include "model/online/inbox.h"
#include "model/season/season_data.h"
#include "server/picks_server.h"

#include <QApplication>
#include <QCloseEvent>
#include <QKeySequence>
#include <QLabel>
#include <QMenuBar>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QProcess>
#include <QTimer>

#include <cstdlib>

namespace tailgate {

namespace {

// The face's starting colour; only MainFace::setBackgroundColour replaces it.
const QColor kDesignedBackground(244, 240, 228);

// Opens a window modally; the hourglass shown while it was built goes once
// it is up.
template <typename Window, typename... Extra> int RunDialog(PoolContext& context, QWidget* parent, Extra&&... extra)
{
    // Extra arguments sit between the context and the parent, so each window's constructor takes
    // (context, extras..., parent); the dialog lives on the stack and is destroyed when exec
    // returns.
    Window dialog(context, std::forward<Extra>(extra)..., parent);
    context.dialogs.setBusy(false);
    // The exec result reaches the caller, though only the BackgroundGraphic case in showWindow
    // reads it.
    return dialog.exec();
}
// Colour the face takes after an accepted background change, unless the chosen style is
// "Shadowed".
const QColor kLightGrey(192, 192, 192);
// Size of the face alone; MainWindow adds the menu bar's height to this for its own fixed size.
constexpr QSize kWindowSize(720, 540);
// Size of the football artwork; its label is made 4 pixels larger each way, 404 by 254.
constexpr QSize kPictureSize(400, 250);

}  // namespace

// The main window's face: its children are the pictures and titles; it
// paints the background and the effects that sit under them.
class MainFace final : public QWidget {
public:
    // Every child is created and sized before layOut runs, because layOut positions them from
    // their widths, heights and geometries.
    explicit MainFace(QWidget* parent) : QWidget(parent)
    {
        setObjectName(QStringLiteral("MainFace"));
        setFixedSize(kWindowSize);

        footballPicture = new QLabel(this);
        footballPicture->setObjectName(QStringLiteral("FBPic"));
        footballPicture->setPixmap(ui::Artwork(QStringLiteral("football"), kPictureSize));
        // The pixmap is centred in a label 2 pixels larger on each side, the same width as the
        // two-pixel sunken panel the "Recessed" style draws.
        footballPicture->setFixedSize(kPictureSize + QSize(4, 4));
        footballPicture->setAlignment(Qt::AlignCenter);

        crestPicture = new QLabel(this);
        crestPicture->setObjectName(QStringLiteral("Unia1"));
        crestPicture->setPixmap(ui::Artwork(QStringLiteral("crest"), QSize(64, 64)));
        goalpostPicture = new QLabel(this);
        goalpostPicture->setObjectName(QStringLiteral("Unia2"));
        goalpostPicture->setPixmap(ui::Artwork(QStringLiteral("goalpost"), QSize(64, 64)));

        bannerTitle = new QLabel(QStringLiteral("Tailgate Pool Series"), this);
        bannerTitle->setObjectName(QStringLiteral("lblBanner"));
        bannerTitle->setFont(QFont(QString::fromLatin1(ui::ScriptFontFamily), 30));
        poolTitle = new QLabel(QStringLiteral("The Unia Office Football Pool"), this);
        poolTitle->setObjectName(QStringLiteral("lblUnia"));
        poolTitle->setFont(QFont(QStringLiteral("Times New Roman"), 24, QFont::Bold));
        for (QLabel* label : {bannerTitle, poolTitle})
            label->setAlignment(Qt::AlignCenter);
        // adjustSize makes width() and height() match the text or pixmap, so the centring
        // arithmetic in layOut uses real sizes rather than defaults.
        for (QLabel* label : {bannerTitle, poolTitle, crestPicture, goalpostPicture})
            label->adjustSize();

        ledSign = new ui::LedSign(this);
        ledSign->setObjectName(QStringLiteral("PicDisplay"));
        ledSign->setFixedSize(440, 50);

        layOut();
    }

    // Stores the colour and schedules a repaint; paintEvent is the only reader.
    void setBackgroundColour(const QColor& colour)
    {
        background = colour;
        update();
    }

    // Public so MainWindow can set visibility, frame and shadow directly from the season's
    // background style.
    QLabel* footballPicture;
    QLabel* crestPicture;
    QLabel* goalpostPicture;
    QLabel* bannerTitle;
    QLabel* poolTitle;
    ui::LedSign* ledSign;
    // Starts true, but MainWindow's constructor calls applyBackgroundStyle, which resets it from
    // the options.
    bool shadowed = true;

protected:
    void paintEvent(QPaintEvent* /*event*/) override
    {
        // Qt paints children after their parent, so everything drawn here lies under the labels
        // and the LED sign: fill first, then the shadow, then the titles.
        QPainter painter(this);
        painter.fillRect(rect(), background);
        painter.setRenderHint(QPainter::Antialiasing);
        // No shadow when the picture is hidden (the "None" style), so nothing outlines an absent
        // picture.
        if (shadowed && footballPicture->isVisible())
            ui::DrawDropShadow(painter, footballPicture->geometry(), Qt::black, 8);
        painter.setRenderHint(QPainter::TextAntialiasing);
        // Drawn at each label's own geometry, text, font and alignment so the raised text lines up
        // under the label's text; the two titles pass different final arguments.
        ui::Draw3DText(painter, bannerTitle->geometry(), bannerTitle->text(), bannerTitle->font(),
                       static_cast<int>(bannerTitle->alignment()), Qt::black, 10, 2);
        ui::Draw3DText(painter, poolTitle->geometry(), poolTitle->text(), poolTitle->font(),
                       static_cast<int>(poolTitle->alignment()), Qt::black, 4, 5);
    }

private:
    // Titles centred across the window; the picture a little left of centre
    // (room for its shadow) a twelfth of the way down.
    void layOut()
    {
        // With 720 by 540: the picture label is 404 wide, so it goes to x = 360 - 202 - Twips(100)
        // and y = 540 / 12 = 45.
        const int width = kWindowSize.width();
        const int height = kWindowSize.height();
        // When the window is not wider than the picture plus Twips(1000), the picture keeps its
        // default position.
        if (width > footballPicture->width() + ui::Twips(1000))
            footballPicture->move(width / 2 - footballPicture->width() / 2 - ui::Twips(100), height / 12);
        // The titles follow the picture's geometry, so the picture must be moved first: banner 18
        // pixels below it, pool title 6 below the banner.
        bannerTitle->move((width - bannerTitle->width()) / 2, footballPicture->geometry().bottom() + 18);
        poolTitle->move((width - poolTitle->width()) / 2, bannerTitle->geometry().bottom() + 6);
        // For the 440 by 50 sign: x = (720 - 440) / 2 = 140, y = 540 - 50 - 22 = 468.
        ledSign->move((width - ledSign->width()) / 2, height - ledSign->height() - 22);
        // The two small pictures sit in the bottom corners, 28 pixels in from the sides and 16 up
        // from the bottom.
        crestPicture->move(28, height - crestPicture->height() - 16);
        goalpostPicture->move(width - goalpostPicture->width() - 28, height - goalpostPicture->height() - 16);
    }

    QColor background = kDesignedBackground;
};

// The face must exist before applyBackgroundStyle, and the waiting label before
// showWaitingSubmissions. The size is fixed last so the menu bar's size hint includes every menu.
MainWindow::MainWindow(PoolContext& context, QWidget* parent) : QMainWindow(parent), m_context(context)
{
    setObjectName(QStringLiteral("frmMain"));
    setWindowTitle(QStringLiteral("Tailgate Office Pool Manager"));
    buildFace();
    buildMenus();
    m_waitingLabel = new QLabel(this);
    m_waitingLabel->setObjectName(QStringLiteral("lblWaiting"));
    // Without these flags the anchor in the label's text would not respond to clicks or keyboard
    // focus.
    m_waitingLabel->setTextInteractionFlags(Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
    menuBar()->setCornerWidget(m_waitingLabel, Qt::TopRightCorner);
    // Any link activation opens Import Picks; the href is not checked.
    connect(m_waitingLabel, &QLabel::linkActivated, this, [this] { openWindow(PoolWindow::ImportPicks); });
    // Members submit while the program is open: the count follows.
    auto* inboxTimer = new QTimer(this);
    connect(inboxTimer, &QTimer::timeout, this, &MainWindow::showWaitingSubmissions);
    // Polls the inbox every 10,000 ms, i.e. every ten seconds.
    inboxTimer->start(10'000);
    // Called at once so the count appears at startup, not after the first ten seconds.
    showWaitingSubmissions();
    // false keeps the designed background colour at startup; only an accepted background dialog
    // switches to grey.
    applyBackgroundStyle(false);
    setFixedSize(kWindowSize.width(), kWindowSize.height() + menuBar()->sizeHint().height());
    ui::CenterForm(*this);
}

MainWindow::~MainWindow() = default;

void MainWindow::showWaitingSubmissions()
{
    // A failed inbox read counts as zero waiting, which hides the label rather than reporting an
    // error.
    InboxFiles inbox;
    const std::size_t waiting = ReadInbox(m_context.folder, inbox).ok() ? inbox.paths.size() : 0;
    // The text below is still rebuilt when the label is hidden, so it is current whenever it next
    // shows.
    m_waitingLabel->setVisible(waiting > 0);
    // One file gives "1 submission waits"; three give "3 submissions wait".
    const QString text
        = waiting == 1 ? QStringLiteral("1 submission waits") : QStringLiteral("%1 submissions wait").arg(waiting);
    m_waitingLabel->setText(QStringLiteral("<a href=\"#inbox\">%1</a>&nbsp;").arg(text));
    m_waitingLabel->setAccessibleName(text + QStringLiteral(" in the inbox; opens Import Picks"));
}

void MainWindow::buildFace()
{
    m_face = new MainFace(this);
    setCentralWidget(m_face);
}

// Names each action from a per-menu array name and index, e.g. "EditItem5".
QAction* MainWindow::addItem(QMenu* menu, const QString& arrayName, int index, const QString& caption)
{
    QAction* action = menu->addAction(caption);
    action->setObjectName(arrayName + QString::number(index));
    return action;
}

// Separators take names from the same numbering, so an item's index counts the separators before
// it.
void MainWindow::addSeparator(QMenu* menu, const QString& arrayName, int index)
{
    menu->addSeparator()->setObjectName(arrayName + QString::number(index));
}

// The window is captured by value, so each action opens the window it was built with.
void MainWindow::addWindowItem(QMenu* menu, const QString& arrayName, int index, const QString& caption,
                               PoolWindow window)
{
    connect(addItem(menu, arrayName, index, caption), &QAction::triggered, this,
            [this, window] { openWindow(window); });
}

void MainWindow::buildMenus()
{
    QMenuBar* bar = menuBar();

    QMenu* edits = bar->addMenu(QStringLiteral("&Edits"));
    edits->setObjectName(QStringLiteral("mnuEdits"));
    const QString edit = QStringLiteral("EditItem");
    addWindowItem(edits, edit, 0, QStringLiteral("&Team Names"), PoolWindow::TeamNames);
    addWindowItem(edits, edit, 1, QStringLiteral("&Schedule"), PoolWindow::Schedule);
    addWindowItem(edits, edit, 2, QStringLiteral("&Point Spreads"), PoolWindow::PointSpreads);
    addWindowItem(edits, edit, 3, QStringLiteral("&Game Scores"), PoolWindow::GameScores);
    // The two import items are named outside the EditItem numbering, which is why the separator
    // after them is EditItem4.
    QAction* importGames = edits->addAction(QStringLiteral("&Import Games..."));
    importGames->setObjectName(QStringLiteral("mnuImportGames"));
    connect(importGames, &QAction::triggered, this, [this] { openWindow(PoolWindow::ImportGames); });
    // K: P is Point Spreads' key on this menu.
    QAction* importPicks = edits->addAction(QStringLiteral("Import Pic&ks..."));
    importPicks->setObjectName(QStringLiteral("mnuImportPicks"));
    connect(importPicks, &QAction::triggered, this, [this] { openWindow(PoolWindow::ImportPicks); });
    addSeparator(edits, edit, 4);
    addWindowItem(edits, edit, 5, QStringLiteral("Pool &Members"), PoolWindow::PoolMembers);
    addWindowItem(edits, edit, 6, QStringLiteral("P&ool Selections"), PoolWindow::PoolSelections);

    QMenu* games = bar->addMenu(QStringLiteral("&Game Displays"));
    games->setObjectName(QStringLiteral("mnuNFL"));
    addWindowItem(games, QStringLiteral("NFLItem"), 0, QStringLiteral("Weekly &Results"), PoolWindow::WeeklyResults);

    QMenu* pool = bar->addMenu(QStringLiteral("&Pool Displays"));
    pool->setObjectName(QStringLiteral("mnuPool"));
    const QString poolItem = QStringLiteral("PoolItem");
    addWindowItem(pool, poolItem, 0, QStringLiteral("Player Matri&x"), PoolWindow::PlayerMatrix);
    addSeparator(pool, poolItem, 1);
    addWindowItem(pool, poolItem, 2, QStringLiteral("Pool &Standings"), PoolWindow::PoolStandings);
    addSeparator(pool, poolItem, 3);
    addWindowItem(pool, poolItem, 4, QStringLiteral("Player StatPa&k"), PoolWindow::PlayerStatPak);
    addWindowItem(pool, poolItem, 5, QStringLiteral("Player &Graphs"), PoolWindow::PlayerGraphs);
    addSeparator(pool, poolItem, 6);
    addWindowItem(pool, poolItem, 7, QStringLiteral("&The Pool Room"), PoolWindow::PoolRoom);
    addWindowItem(pool, poolItem, 8, QStringLiteral("The Pool &Marquee"), PoolWindow::PoolMarquee);
    addWindowItem(pool, poolItem, 9, QStringLiteral("The P&ool DovuVid"), PoolWindow::PoolStatistics);
    addSeparator(pool, poolItem, 10);
    addWindowItem(pool, poolItem, 11, QStringLiteral("The Sports &Box"), PoolWindow::SportsBox);
    addSeparator(pool, poolItem, 12);
    // N: O is the DovuVid's key on this menu.
    addWindowItem(pool, poolItem, 13, QStringLiteral("Picks O&nline..."), PoolWindow::PicksOnline);

    QMenu* options = bar->addMenu(QStringLiteral("&Options"));
    options->setObjectName(QStringLiteral("mnuOptions"));
    const QString option = QStringLiteral("OptionItem");
    addWindowItem(options, option, 0, QStringLiteral("&Pool Options"), PoolWindow::PoolOptions);
    addSeparator(options, option, 1);
    // Printer Setup is not a pool window, so it skips openWindow's player check and busy marking.
    connect(addItem(options, option, 2, QStringLiteral("Printer &Setup")), &QAction::triggered, this,
            &MainWindow::printerSetup);
    addSeparator(options, option, 3);
    addWindowItem(options, option, 4, QStringLiteral("&Background Graphic"), PoolWindow::BackgroundGraphic);
    addSeparator(options, option, 5);
    addWindowItem(options, option, 6, QStringLiteral("Start &New Season"), PoolWindow::NewSeason);

    QMenu* tools = bar->addMenu(QStringLiteral("&Tools"));
    tools->setObjectName(QStringLiteral("mnuTools"));
    const QString tool = QStringLiteral("ToolItem");
    connect(addItem(tools, tool, 0, QStringLiteral("&Notepad")), &QAction::triggered, this,
            [this] { runTool(Tool::Notepad); });
    connect(addItem(tools, tool, 1, QStringLiteral("Clip&board")), &QAction::triggered, this,
            [this] { runTool(Tool::Clipboard); });
    connect(addItem(tools, tool, 2, QStringLiteral("&Calculator")), &QAction::triggered, this,
            [this] { runTool(Tool::Calculator); });

    QMenu* reports = bar->addMenu(QStringLiteral("&Reports"));
    reports->setObjectName(QStringLiteral("mnuReports"));
    const QString report = QStringLiteral("ReportItem");
    QMenu* picksheets = reports->addMenu(QStringLiteral("&Pick Sheets"));
    picksheets->setObjectName(QStringLiteral("mnuPiksheets"));
    // The submenu's own action takes ReportItem0, so the reports numbering begins with the Pick
    // Sheets entry.
    picksheets->menuAction()->setObjectName(report + QStringLiteral("0"));
    const QString picksheet = QStringLiteral("PiksheetItem");
    addWindowItem(picksheets, picksheet, 0, QStringLiteral("&Standard"), PoolWindow::PicksheetStandard);
    addWindowItem(picksheets, picksheet, 1, QStringLiteral("&Compact"), PoolWindow::PicksheetCompact);
    addWindowItem(picksheets, picksheet, 2, QStringLiteral("&Tear-off"), PoolWindow::PicksheetTearoff);
    addWindowItem(picksheets, picksheet, 3, QStringLiteral("TopTe&n"), PoolWindow::PicksheetTopTen);
    addSeparator(reports, report, 1);
    addWindowItem(reports, report, 2, QStringLiteral("&All-Picks Report"), PoolWindow::AllPicksReport);
    addSeparator(reports, report, 3);
    addWindowItem(reports, report, 4, QStringLiteral("&Sport Box "), PoolWindow::SportsBoxPrintout);
    addSeparator(reports, report, 5);
    // Publish Week bypasses openWindow: no player check, no busy marking and no inbox refresh
    // afterwards.
    connect(addItem(reports, report, 6, QStringLiteral("P&ublish Week...")), &QAction::triggered, this,
            [this] { PublishWeekInteractively(m_context, this); });

    QMenu* help = bar->addMenu(QStringLiteral("&Help"));
    help->setObjectName(QStringLiteral("mnuHelp"));
    const QString helpItem = QStringLiteral("HelpItem");
    QAction* contents = addItem(help, helpItem, 0, QStringLiteral("&Contents"));
    contents->setShortcut(QKeySequence::HelpContents);
    connect(contents, &QAction::triggered, this, [this] { m_context.help.showContents(this); });
    // About also bypasses openWindow and opens whatever the season holds.
    connect(addItem(help, helpItem, 1, QStringLiteral("&About")), &QAction::triggered, this, [this] {
        AboutWindow about(this);
        about.exec();
    });
    // Items 2 to 6 are kept for the menu's numbering but never shown.
    for (int index = 2; index <= 6; ++index)
        addItem(help, helpItem, index, QString())->setVisible(false);
    addSeparator(help, helpItem, 7);
    connect(addItem(help, helpItem, 8, QStringLiteral("&Quick Tour")), &QAction::triggered, this,
            &MainWindow::runQuickTour);
    addSeparator(help, helpItem, 9);
    QAction* exit = addItem(help, helpItem, 10, QStringLiteral("&Exit"));
    // Ctrl+Q calls close, which runs closeEvent below.
    exit->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q));
    connect(exit, &QAction::triggered, this, &MainWindow::close);
}

// Maps the style string: "None" hides the picture, "Recessed" frames it as a two-pixel sunken
// panel, "Shadowed" has the face draw a drop shadow; any other value shows it plain.
void MainWindow::applyBackgroundStyle(bool changeBackgroundColour)
{
    const std::string& style = m_context.season.Options.BackgroundStyle;
    QLabel* picture = m_face->footballPicture;
    picture->setVisible(style != "None");
    if (style == "Recessed") {
        picture->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        picture->setLineWidth(2);
    } else {
        picture->setFrameStyle(QFrame::NoFrame);
    }
    // A "Shadowed" style keeps the current colour; any other accepted style turns the face grey.
    if (changeBackgroundColour && style != "Shadowed")
        m_face->setBackgroundColour(kLightGrey);
    m_face->shadowed = style == "Shadowed";
    m_face->update();
}

// Modal windows open one at a time; the menus stay blocked until each one's exec returns.
void MainWindow::openWindow(PoolWindow window)
{
    // Windows run freely when there are players; with none, only those for which
    // InsufficientPlayersText returns a message are refused.
    if (m_context.season.NumPlayers() == 0) {
        if (const auto text = InsufficientPlayersText(window)) {
            m_context.dialogs.message(this, ui::ToQString(*text), ui::ToQString(InsufficientPlayersTitle),
                                      ui::MsgCode::Exclamation);
            return;
        }
    }
    // Listeners hear of the window before the busy state is set or the dialog is built.
    Q_EMIT windowOpening(window);
    m_context.dialogs.setBusy(true);
    showWindow(window);
    // Clears busy again for the None case, where RunDialog never runs to clear it.
    m_context.dialogs.setBusy(false);
    // Submissions may have been imported or arrived while the dialog was open, so the count is
    // refreshed at once instead of waiting for the timer.
    showWaitingSubmissions();

    // Edits the schedule and spreads windows did not save must not stay in
    // memory.
    if (window == PoolWindow::Schedule || window == PoolWindow::PointSpreads) {
        // Reloading from the game file drops whatever the editor changed in memory without saving;
        // a failed load is reported under the main window's title.
        if (const Status status = LoadGames(m_context.season.Games, m_context.folder.gameFile()); !status.ok())
            m_context.dialogs.message(this, ui::ToQString(status.message()), windowTitle(), ui::MsgCode::Critical);
        // Repaints the picture once the games are reloaded.
        m_face->footballPicture->update();
    }
}

void MainWindow::showWindow(PoolWindow window)
{
    switch (window) {
    case PoolWindow::TeamNames:
        RunDialog<TeamListWindow>(m_context, this);
        break;
    case PoolWindow::Schedule:
        RunDialog<ScheduleEditor>(m_context, this);
        break;
    case PoolWindow::PointSpreads:
        RunDialog<SpreadsEditor>(m_context, this);
        break;
    case PoolWindow::GameScores:
        RunDialog<ScoresEditor>(m_context, this);
        break;
    case PoolWindow::ImportGames:
        RunDialog<GameImportWindow>(m_context, this);
        break;
    case PoolWindow::ImportPicks:
        RunDialog<PicksImportWindow>(m_context, this);
        break;
    case PoolWindow::PicksOnline:
        // The online picks window is the only one given the picks server.
        RunDialog<PicksOnlineWindow>(m_context, this, m_picksServer);
        break;
    case PoolWindow::PoolMembers:
        RunDialog<MembersWindow>(m_context, this);
        break;
    case PoolWindow::PoolSelections:
        // The picks editor and the Sports Box each receive a fresh ClockRandomSource.
        RunDialog<PicksEditor>(m_context, this, ClockRandomSource());
        break;
    case PoolWindow::PoolStandings:
        RunDialog<StandingsWindow>(m_context, this);
        break;
    case PoolWindow::PoolStatistics:
        RunDialog<PoolStatisticsWindow>(m_context, this);
        break;
    case PoolWindow::PoolOptions:
        RunDialog<OptionsWindow>(m_context, this);
        break;
    case PoolWindow::BackgroundGraphic:
        // A saved look shows at once; a cancelled dialog only repaints.
        if (RunDialog<BackgroundWindow>(m_context, this, ui::ColorCount()) == QDialog::Accepted)
            applyBackgroundStyle(true);
        else
            m_face->update();
        break;
    case PoolWindow::NewSeason:
        RunDialog<NewSeasonWindow>(m_context, this);
        break;
    case PoolWindow::PlayerStatPak:
        RunDialog<MemberStatsWindow>(m_context, this);
        break;
    case PoolWindow::PlayerGraphs:
        RunDialog<MemberGraphWindow>(m_context, this);
        break;
    case PoolWindow::PoolRoom:
        RunDialog<PoolRoomWindow>(m_context, this);
        break;
    case PoolWindow::PoolMarquee:
        // The marquee, like the background window, is passed ui::ColorCount().
        RunDialog<MarqueeWindow>(m_context, this, ui::ColorCount());
        break;
    case PoolWindow::PicksheetStandard:
        RunDialog<StandardPicksheet>(m_context, this);
        break;
    case PoolWindow::PicksheetTopTen:
        RunDialog<TopTenPicksheet>(m_context, this);
        break;
    case PoolWindow::PicksheetTearoff:
        RunDialog<TearoffPicksheet>(m_context, this);
        break;
    case PoolWindow::PicksheetCompact:
        RunDialog<CompactPicksheet>(m_context, this);
        break;
    case PoolWindow::AllPicksReport:
        RunDialog<AllPicksWindow>(m_context, this);
        break;
    case PoolWindow::PlayerMatrix:
        RunDialog<PickMatrixWindow>(m_context, this);
        break;
    case PoolWindow::WeeklyResults:
        RunDialog<GameResultsWindow>(m_context, this);
        break;
    case PoolWindow::SportsBox:
        RunDialog<SportsBoxWindow>(m_context, this, ClockRandomSource());
        break;
    case PoolWindow::SportsBoxPrintout:
        RunDialog<SportsBoxPrintWindow>(m_context, this);
        break;
    // None opens nothing; quick tour steps use it for text-only pages.
    case PoolWindow::None:
        break;
    }
}

// Each step shows its text first, and Cancel ends the tour before that step's window opens.
void MainWindow::runQuickTour()
{
    const QString title = ui::ToQString(QuickTourTitle);
    for (const TourStep& step : QuickTourSteps()) {
        if (m_context.dialogs.message(this, ui::ToQString(step.text), title, ui::MsgCode::OkCancelInformation)
            == ui::Answer::Cancel)
            return;
        // A step with no window is only text; the tour moves to the next.
        if (step.window == PoolWindow::None)
            continue;
        if (step.window == PoolWindow::PoolMembers) {
            // TourActive is set only for the Pool Members window and cleared as soon as it closes.
            m_context.handOver.TourActive = true;
            openWindow(step.window);
            m_context.handOver.TourActive = false;
            // With still no players, later windows could be refused by openWindow's guard, so the
            // tour stops here with an explanation.
            if (m_context.season.NumPlayers() == 0) {
                m_context.dialogs.message(this, ui::ToQString(EndOfTourText), ui::ToQString(EndOfTourTitle),
                                          ui::MsgCode::Critical);
                return;
            }
            continue;
        }
        openWindow(step.window);
    }
}

void MainWindow::runTool(Tool tool)
{
    // An unset PATH becomes an empty string, so FindProgram is still called and fails only if no
    // candidate is found.
    const char* path = std::getenv("PATH");
    const auto program = FindProgram(ToolCandidates(tool), path != nullptr ? path : "");
    // Not finding the program and failing to start it give the same message.
    if (!program || !QProcess::startDetached(ui::PathToQString(*program), {})) {
        m_context.dialogs.message(this, ui::ToQString(MissingToolText(tool)), ui::ToQString(ProgramNotInstalledTitle),
                                  ui::MsgCode::Critical);
    }
}

void MainWindow::printerSetup()
{
    // With no printers the dialog is never shown and the stored printer name is unchanged.
    if (QPrinterInfo::availablePrinters().isEmpty()) {
        m_context.dialogs.message(this,
                                  QStringLiteral("No printer is installed on this computer. Printouts will be "
                                                 "written as PDF files to the pool folder."),
                                  QStringLiteral("Printer Setup"), ui::MsgCode::Information);
        return;
    }
    QPrinter printer;
    // Preselects the printer chosen last time; an empty name leaves QPrinter's default.
    if (!m_context.handOver.PrinterName.empty())
        printer.setPrinterName(ui::ToQString(m_context.handOver.PrinterName));
    QPrintDialog dialog(&printer, this);
    dialog.setWindowTitle(QStringLiteral("Printer Setup"));
    // The name is kept only when the dialog is accepted; Cancel leaves the previous choice.
    if (dialog.exec() == QDialog::Accepted)
        m_context.handOver.PrinterName = ui::ToStdString(printer.printerName());
}

void MainWindow::closeEvent(QCloseEvent* event)
{
    // The week is copied so the lambda captures an int, not the season.
    const int week = m_context.season.CurrentWeek;
    const Status status = SettingsFile(m_context.folder.settingsFile()).update([week](ProfileDocument& settings) {
        WriteCurrentWeek(week, settings);
    });
    // A failed save is reported, but the window still closes: the event is accepted below either
    // way.
    if (!status.ok()) {
        m_context.dialogs.message(this, ui::ToQString(status.message()), QStringLiteral("Exit"), ui::MsgCode::Critical);
    }
    // Stops the sign before the window goes away.
    m_face->ledSign->stop();
    // Every other window goes too, the last opened first.
    const auto windows = QApplication::topLevelWidgets();
    // Hidden windows and the main window itself are skipped.
    for (auto it = windows.rbegin(); it != windows.rend(); ++it) {
        if (*it != this && (*it)->isVisible())
            (*it)->close();
    }
    event->accept();
    // Emitted only after the event is accepted, so listeners see a window that is closing.
    Q_EMIT closed();
}

}  // namespace tailgate
