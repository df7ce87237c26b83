/*
 * Edits each week's sports box: a grid of boxes, ten to a row, with ten digits along the top and
 * ten down the left, a list of box players, and the game whose score picks the winning box. The
 * constructor loads the digits, game numbers and boxes into m_grid and the players into m_list.
 * m_week, which counts from zero, picks the week that week() returns and every edit changes. Each
 * edit sets m_changed and repaints through showBox and showWinner, or through showWeek. m_unread
 * records which loads failed and goes with every save. OK saves the grid and closes only on
 * success; Cancel asks about unsaved changes.
 */
#include "gui/sportsbox/SportsBoxWindow.h"

#include "gui/platform/Dialogs.h"
#include "gui/platform/Fonts.h"
#include "gui/platform/HelpViewer.h"
#include "gui/platform/KeyFilters.h"
#include "gui/platform/OutputChooser.h"
#include "gui/platform/PoolContext.h"
#include "gui/platform/Printing.h"
#include "gui/platform/SpinButton.h"
#include "gui/platform/WindowHelpers.h"
#include "gui/platform/text.h"
#include "model/files/pool_folder.h"
#include "model/files/profile_file.h"
#include "model/files/season_load.h"
#include "model/sportsbox/sports_box_files.h"
#include "model/sportsbox/sports_box_print.h"

#include <QButtonGroup>
#include <QDragEnterEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QMimeData>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <algorithm>
#include <functional>

namespace tailgate {
namespace {

constexpr int kHelpTopic = 8;
// The one format that PlayerList puts on a drag and the only one a DropLabel accepts.
const QString kMime = QStringLiteral("application/x-tailgate-box-player");
const QString kCloseTitle = QStringLiteral("Cancel SportsBox Entries");

// A label that takes a dragged list line and answers a double-click.
class DropLabel final : public QLabel {
public:
    // The digit labels pass false, so only the boxes and the waste bin take a dragged line.
    DropLabel(QWidget* parent, bool acceptsDrops) : QLabel(parent) { setAcceptDrops(acceptsDrops); }

    std::function<void()> dropped;
    std::function<void()> pressed;
    std::function<void()> doubleClicked;

protected:
    // pressed runs before the base handling. Boxes use it to mark themselves and take the focus.
    void mousePressEvent(QMouseEvent* event) override
    {
        if (pressed)
            pressed();
        QLabel::mousePressEvent(event);
    }
    // Drags in any other format are not accepted, so the pointer shows they cannot be dropped
    // here.
    void dragEnterEvent(QDragEnterEvent* event) override
    {
        if (event->mimeData()->hasFormat(kMime))
            event->acceptProposedAction();
    }
    void dropEvent(QDropEvent* event) override
    {
        // The row carried in the drag is not read. dropOnBox and dropOnBin both use the list's
        // current row, which the press that started the drag selected.
        event->acceptProposedAction();
        if (dropped)
            dropped();
    }
    void mouseDoubleClickEvent(QMouseEvent* /*event*/) override
    {
        if (doubleClicked)
            doubleClicked();
    }
};

// The player list: a line pressed and moved is dragged; over anything but a
// box or the waste bin the pointer shows that it cannot be dropped there.
class PlayerList final : public QListWidget {
public:
    using QListWidget::QListWidget;

protected:
    [[nodiscard]] QStringList mimeTypes() const override { return {kMime}; }
    [[nodiscard]] QMimeData* mimeData(const QList<QListWidgetItem*>& items) const override
    {
        auto* mime = new QMimeData;
        // The data is the dragged row as text, or -1 when no item is given.
        mime->setData(kMime, QByteArray::number(items.isEmpty() ? -1 : row(items.first())));
        return mime;
    }
};

// The boxes' area. With the focus, the arrow keys move a marked box over
// the grid, Enter gives it the list's selected line and Delete empties it.
class BoxArea final : public QWidget {
public:
    explicit BoxArea(QWidget* parent) : QWidget(parent) { setFocusPolicy(Qt::StrongFocus); }

    // Filled by buildGrid. The keys and the painting index it by m_current.
    std::array<QLabel*, BoxesPerWeek> boxes{};
    std::function<void(int)> entered;
    std::function<void(int)> deleted;

    void setCurrent(int box)
    {
        // Clamped, so any value that reaches the mark stays between 0 and BoxesPerWeek - 1.
        m_current = std::clamp(box, 0, BoxesPerWeek - 1);
        describeCurrent();
        update();
    }
    // What a screen reader says of the marked box: its number and owner.
    void describeCurrent()
    {
        const QLabel* box = boxes[static_cast<std::size_t>(m_current)];
        // The tooltip holds the trimmed owner name set by showBox. An empty tooltip is read as an
        // empty box.
        const QString owner = box->toolTip().isEmpty() ? QStringLiteral("empty") : box->toolTip();
        setAccessibleDescription(QStringLiteral("Box %1: %2").arg(m_current).arg(owner));
    }

protected:
    void keyPressEvent(QKeyEvent* event) override
    {
        // Splits the index into row and column. Box 37 is row 3, column 7.
        const int row = m_current / 10;
        const int column = m_current % 10;
        switch (event->key()) {
        case Qt::Key_Left:
            // Moves stop at the edges and never wrap. Left from box 30 stays at 30, and Down from
            // box 95 stays at 95.
            setCurrent(row * 10 + std::max(column - 1, 0));
            break;
        case Qt::Key_Right:
            setCurrent(row * 10 + std::min(column + 1, 9));
            break;
        case Qt::Key_Up:
            setCurrent(std::max(row - 1, 0) * 10 + column);
            break;
        case Qt::Key_Down:
            setCurrent(std::min(row + 1, 9) * 10 + column);
            break;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            // entered and deleted are called without a check, so they must be set before the grid
            // gets keys. buildGrid sets both.
            entered(m_current);
            // Described again because the box's owner may just have changed.
            describeCurrent();
            break;
        case Qt::Key_Delete:
        case Qt::Key_Backspace:
            deleted(m_current);
            describeCurrent();
            break;
        default:
            // Other keys go to the base class and are not accepted, so keys such as Tab still move
            // the focus.
            QWidget::keyPressEvent(event);
            return;
        }
        event->accept();
    }
    void focusInEvent(QFocusEvent* event) override
    {
        describeCurrent();
        update();
        QWidget::focusInEvent(event);
    }
    void focusOutEvent(QFocusEvent* event) override
    {
        update();
        QWidget::focusOutEvent(event);
    }
    // The mark: a frame in the gap around the box, shown while the grid
    // has the focus.
    void paintEvent(QPaintEvent* /*event*/) override
    {
        // Nothing is drawn without the focus. That is how the mark disappears when focusOutEvent
        // calls update.
        if (!hasFocus())
            return;
        QPainter painter(this);
        painter.setPen(QPen(palette().color(QPalette::Highlight), 2));
        const QRect box = boxes[static_cast<std::size_t>(m_current)]->geometry();
        // Grown by one pixel on each side and drawn with a 2-pixel pen, so the frame lies in the
        // gap around the box's label.
        painter.drawRect(box.adjusted(-1, -1, 1, 1));
    }

private:
    int m_current = 0;
};

// Makes a named label, bold unless bold is false.
QLabel* Caption(const QString& text, const QString& name, QWidget* parent, bool bold = true)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    QFont font = label->font();
    font.setBold(bold);
    label->setFont(font);
    return label;
}

// The number of a game as the window shows and stores it: " 14".
QString GameNumberText(int number)
{
    // Only positive numbers get the leading space. 0 stays "0" and -2 stays "-2".
    return number > 0 ? QStringLiteral(" %1").arg(number) : QString::number(number);
}

}  // namespace

SportsBoxWindow::SportsBoxWindow(PoolContext& context, RandomSource random, QWidget* parent)
    : QDialog(parent), m_context(context), m_random(std::move(random))
{
    setObjectName(QStringLiteral("frmOffBar"));
    setWindowTitle(QStringLiteral("The Office Sports Bar"));

    // Load: the digits and game numbers, the player list, the boxes.
    // A file that cannot be read is never replaced by a save of what was
    // (not) loaded from it.
    ProfileDocument settings;
    // All three loads run even when an earlier one fails. Each failure is then reported in its own
    // message.
    const Status settingsRead = SettingsFile(context.folder.settingsFile()).load(settings);
    // Applied even when the settings failed to load, to whatever the document holds.
    ReadBoxSettings(m_grid, settings);
    const Status playersRead = LoadBoxPlayers(m_list, context.folder);
    const Status gridRead = LoadBoxGrid(m_grid, context.folder);
    m_unread.players = !playersRead.ok();
    // The grid counts as unread if either the grid or the settings failed, since the settings
    // carry its digits and game numbers.
    m_unread.grid = !gridRead.ok() || !settingsRead.ok();
    for (const Status* status : {&settingsRead, &playersRead, &gridRead}) {
        if (!status->ok())
            context.dialogs.message(this, ui::ToQString(status->message()), windowTitle(), ui::MsgCode::Critical);
    }

    // m_week counts from zero. CurrentWeek 5 gives 4, and 0 is clamped to 1, giving 0.
    m_week = std::clamp<int>(context.season.CurrentWeek, 1, NumWeeks) - 1;
    // The widgets must exist before fillList and showWeek write into them.
    buildControls();
    fillList();
    showWeek();
    // Cleared last, so the window opens with no change recorded.
    m_changed = false;
    adjustSize();
    ui::CenterForm(*this);
    move(x(), y() - ui::Twips(250));
}

QWidget* SportsBoxWindow::buildGrid()
{
    // Positions in twips from the grid's corner: box 0 at (1005, 1260),
    // 315 x 315 boxes 345 apart, the digits at top 900 and left 600.
    auto* grid = new BoxArea(this);
    grid->setObjectName(QStringLiteral("gridArea"));
    grid->setAccessibleName(QStringLiteral("Sports box grid"));
    grid->setToolTip(QStringLiteral("Arrow keys: choose a box; Enter: give it the selected player; Delete: empty it"));
    // Width covers the last box column (1005 + 9 * 345), one box (315) and a 120 margin: 4545 in
    // all. The height is worked out the same way from 1260.
    grid->setFixedSize(ui::Twips(1005 + 9 * 345 + 315 + 120), ui::Twips(1260 + 9 * 345 + 315 + 120));
    QFont digitFont = font();
    digitFont.setBold(true);
    digitFont.setPointSize(digitFont.pointSize() + 2);
    QFont boxFont = font();
    boxFont.setBold(true);
    for (int b = 0; b < BoxesPerWeek; ++b) {
        auto* box = new DropLabel(grid, true);
        box->setObjectName(QStringLiteral("lblBox%1").arg(b));
        box->setAccessibleName(QStringLiteral("Box %1").arg(b));
        // Box b sits at column b % 10 and row b / 10. Box 23 is at (1005 + 3 * 345, 1260 + 2 *
        // 345) = (2040, 1950).
        box->setGeometry(ui::Twips(1005 + 345 * (b % 10)), ui::Twips(1260 + 345 * (b / 10)), ui::Twips(315),
                         ui::Twips(315));
        box->setAlignment(Qt::AlignCenter);
        box->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        box->setAutoFillBackground(true);
        QPalette palette = box->palette();
        palette.setColor(QPalette::Window, Qt::white);
        box->setPalette(palette);
        box->setFont(boxFont);
        // A drop and the Enter key both go through dropOnBox, so the mouse and keyboard paths
        // behave the same.
        box->dropped = [this, b] { dropOnBox(b); };
        // Pressing a box marks it and gives the grid the focus, so the arrow keys carry on from
        // that box.
        box->pressed = [grid, b] {
            grid->setCurrent(b);
            grid->setFocus(Qt::MouseFocusReason);
        };
        // Reads the owner of the shown week at the moment of the click.
        box->doubleClicked = [this, b] {
            m_context.dialogs.message(this,
                                      ui::ToQString(TrimmedBoxName(week().boxes[static_cast<std::size_t>(b)].Name)),
                                      QStringLiteral("Box Owner"), ui::MsgCode::OkOnly);
        };
        m_boxes[static_cast<std::size_t>(b)] = box;
        grid->boxes[static_cast<std::size_t>(b)] = box;
    }
    grid->entered = [this](int box) { dropOnBox(box); };
    grid->deleted = [this](int box) { emptyBox(box); };
    const QString home = QStringLiteral("HOME TEAM");
    const QString away = QStringLiteral("AWAY TEAM");
    // Each column gets one letter from home.mid(i, 1). "HOME TEAM" has nine characters, so the
    // tenth caption is empty; the same holds for "AWAY TEAM" down the left side.
    for (int i = 0; i < 10; ++i) {
        auto* top = new DropLabel(grid, false);
        top->setObjectName(QStringLiteral("lblTop%1").arg(i));
        top->setGeometry(ui::Twips(1005 + 345 * i), ui::Twips(900), ui::Twips(315), ui::Twips(315));
        auto* left = new DropLabel(grid, false);
        left->setObjectName(QStringLiteral("lblLeft%1").arg(i));
        left->setGeometry(ui::Twips(600), ui::Twips(1260 + 345 * i), ui::Twips(315), ui::Twips(315));
        for (DropLabel* digit : {top, left}) {
            digit->setAlignment(Qt::AlignCenter);
            digit->setFont(digitFont);
            digit->setToolTip(QStringLiteral("Double-click to type this digit"));
        }
        // true edits the top digit string, false the left one.
        top->doubleClicked = [this, i] { askDigit(true, i); };
        left->doubleClicked = [this, i] { askDigit(false, i); };
        m_topDigits[static_cast<std::size_t>(i)] = top;
        m_leftDigits[static_cast<std::size_t>(i)] = left;

        auto* homeLetter = Caption(home.mid(i, 1), QStringLiteral("lblHome%1").arg(i), grid);
        homeLetter->setGeometry(ui::Twips(1005 + 345 * i), ui::Twips(540), ui::Twips(315), ui::Twips(315));
        homeLetter->setAlignment(Qt::AlignCenter);
        auto* awayLetter = Caption(away.mid(i, 1), QStringLiteral("lblAway%1").arg(i), grid);
        awayLetter->setGeometry(ui::Twips(240), ui::Twips(1260 + 345 * i), ui::Twips(315), ui::Twips(315));
        awayLetter->setAlignment(Qt::AlignCenter);
    }
    return grid;
}

void SportsBoxWindow::buildControls()
{
    auto* boxFrame = ui::Group(QStringLiteral("The Office Pool Sports Bo&x"), this);
    boxFrame->setObjectName(QStringLiteral("frMain"));
    auto* boxFrameLayout = new QVBoxLayout(boxFrame);
    boxFrameLayout->addWidget(buildGrid(), 0, Qt::AlignHCenter);

    // The deciding game, its score and the winner, under the grid.
    auto* game = new QGridLayout;
    game->addWidget(Caption(QStringLiteral("Away"), QStringLiteral("Label1"), boxFrame), 0, 0);
    m_awayTeamLabel = Caption(QString(), QStringLiteral("lblAwayTeam"), boxFrame, false);
    m_awayScoreLabel = Caption(QString(), QStringLiteral("lblAwaySc"), boxFrame);
    game->addWidget(m_awayTeamLabel, 0, 1);
    game->addWidget(m_awayScoreLabel, 0, 2);
    game->addWidget(Caption(QStringLiteral("Home"), QStringLiteral("Label3"), boxFrame), 1, 0);
    m_homeTeamLabel = Caption(QString(), QStringLiteral("lblHomeTeam"), boxFrame, false);
    m_homeScoreLabel = Caption(QString(), QStringLiteral("lblHomeSc"), boxFrame);
    game->addWidget(m_homeTeamLabel, 1, 1);
    game->addWidget(m_homeScoreLabel, 1, 2);
    game->addWidget(Caption(QStringLiteral("Winner"), QStringLiteral("lblWinnerCaption"), boxFrame), 2, 0);
    m_winnerLabel = Caption(QString(), QStringLiteral("lblWinner"), boxFrame);
    QPalette winnerPalette = m_winnerLabel->palette();
    winnerPalette.setColor(QPalette::WindowText, QColor(0, 0, 160));
    m_winnerLabel->setPalette(winnerPalette);
    game->addWidget(m_winnerLabel, 2, 1, 1, 2);
    game->setColumnStretch(1, 1);
    boxFrameLayout->addLayout(game);

    // Week and game spinners.
    auto* spinners = new QHBoxLayout;
    spinners->addWidget(Caption(QStringLiteral("WEEK"), QStringLiteral("Label2"), boxFrame));
    m_weekLabel = Caption(QString(), QStringLiteral("lblWeek"), boxFrame);
    m_weekLabel->setMinimumWidth(ui::Twips(400));
    m_weekLabel->setAlignment(Qt::AlignCenter);
    auto* weekSpin = new ui::SpinButton(boxFrame);
    weekSpin->setObjectName(QStringLiteral("SpinButton1"));
    weekSpin->setValueLabel(m_weekLabel);
    spinners->addWidget(m_weekLabel);
    spinners->addWidget(weekSpin);
    spinners->addStretch();
    spinners->addWidget(Caption(QStringLiteral("USE GAME"), QStringLiteral("lblGame"), boxFrame));
    m_gameNumberLabel = Caption(QString(), QStringLiteral("lblGameNo"), boxFrame);
    m_gameNumberLabel->setMinimumWidth(ui::Twips(400));
    m_gameNumberLabel->setAlignment(Qt::AlignCenter);
    auto* gameSpin = new ui::SpinButton(boxFrame);
    gameSpin->setObjectName(QStringLiteral("SpinButton2"));
    gameSpin->setValueLabel(m_gameNumberLabel);
    gameSpin->setAccessibleName(QStringLiteral("Game"));
    spinners->addWidget(m_gameNumberLabel);
    spinners->addWidget(gameSpin);
    boxFrameLayout->addLayout(spinners);
    connect(weekSpin, &ui::SpinButton::stepped, this, &SportsBoxWindow::stepWeek);
    connect(gameSpin, &ui::SpinButton::stepped, this, &SportsBoxWindow::stepGame);

    // The player list with the waste bin, then the fill modes.
    m_playerList = new PlayerList(this);
    m_playerList->setObjectName(QStringLiteral("lstPlayer"));
    m_playerList->setAccessibleName(QStringLiteral("Members"));
    m_playerList->setFont(ui::FixedPitchFont());
    m_playerList->setUniformItemSizes(true);
    m_playerList->setDragEnabled(true);
    m_playerList->setDragDropMode(QAbstractItemView::DragOnly);
    m_playerList->setDefaultDropAction(Qt::CopyAction);
    // Wide enough for 24 'M's in the fixed-pitch font, and at least Twips(3000) high.
    m_playerList->setMinimumSize(QFontMetrics(ui::FixedPitchFont()).horizontalAdvance(QString(24, QLatin1Char('M'))),
                                 ui::Twips(3000));
    auto* bin = new DropLabel(this, true);
    bin->setObjectName(QStringLiteral("Picture1"));
    bin->setPixmap(QIcon(QStringLiteral(":/art/wastebin.svg")).pixmap(40, 46));
    bin->setToolTip(QStringLiteral("Drop a player here to take him off the list"));
    bin->setAccessibleName(QStringLiteral("Waste bin"));
    bin->dropped = [this] { dropOnBin(); };
    // Delete in the list does the same as dropping the current line on the bin.
    ui::OnKeys(*m_playerList, {Qt::Key_Delete}, [this] { dropOnBin(); });
    auto* listRow = new QHBoxLayout;
    listRow->addWidget(m_playerList);
    listRow->addWidget(bin, 0, Qt::AlignBottom);

    auto* modesFrame = ui::Group(QStringLiteral("Fill the Boxes"), this);
    modesFrame->setObjectName(QStringLiteral("frModes"));
    auto* modesLayout = new QGridLayout(modesFrame);
    // The button ids 0 to 5 are cast to FillMode and compared with its values, so the order of
    // modes[] must follow FillMode.
    m_modes = new QButtonGroup(this);
    const std::pair<const char*, const char*> modes[] = {
        {"opOPB", "One Per &Box"},          {"opOPBox", "One Per Box + Randomi&ze"}, {"OpEqual", "&Equal Number"},
        {"OpREqual", "E&qual + Randomize"}, {"opGrid", "&Totally Randomized Grid"},  {"opDigits", "Randomize &Digits"},
    };
    for (int mode = 0; mode < 6; ++mode) {
        auto* option = new QRadioButton(QString::fromLatin1(modes[mode].second), modesFrame);
        option->setObjectName(QString::fromLatin1(modes[mode].first));
        m_modes->addButton(option, mode);
        // Row mode % 3 and column mode / 3 give two columns of three options.
        modesLayout->addWidget(option, mode % 3, mode / 3);
    }
    // The modes act when chosen; "Totally Randomized Grid" on every click.
    connect(m_modes, &QButtonGroup::idToggled, this, [this](int mode, bool checked) {
        // A click on a button that is already checked toggles nothing. That is why the grid mode
        // is run from idClicked, so it can be repeated, and is left out here.
        if (checked && mode != static_cast<int>(FillMode::TotallyRandom))
            chooseMode(mode, false);
    });
    connect(m_modes, &QButtonGroup::idClicked, this, [this](int mode) {
        if (mode == static_cast<int>(FillMode::TotallyRandom))
            chooseMode(mode, true);
    });

    auto* saveButton = ui::MakeButton(QStringLiteral("&Save Players to File"), QStringLiteral("cmdSave"), this);
    auto* addButton = ui::MakeButton(QStringLiteral("&Add"), QStringLiteral("cmdAdd"), this);
    auto* importButton = ui::MakeButton(QStringLiteral("&Import"), QStringLiteral("cmdImport"), this);
    auto* clearButton = ui::MakeButton(QStringLiteral("&Clear"), QStringLiteral("cmdClear"), this);
    auto* resetButton = ui::MakeButton(QStringLiteral("&Reset"), QStringLiteral("cmdReset"), this);
    auto* printButton = ui::MakeButton(QStringLiteral("&Print"), QStringLiteral("cmdPrint"), this);
    auto* helpButton = ui::MakeButton(QStringLiteral("&Help"), QStringLiteral("cmdHelp"), this);
    auto* okButton = ui::MakeButton(QStringLiteral("&OK"), QStringLiteral("cmdOK"), this);
    auto* cancelButton = ui::MakeButton(QStringLiteral("Ca&ncel"), QStringLiteral("cmdCancel"), this);

    auto* listButtons = new QHBoxLayout;
    listButtons->addWidget(addButton);
    listButtons->addWidget(importButton);
    listButtons->addWidget(saveButton);
    auto* right = new QVBoxLayout;
    QLabel* playersCaption = Caption(QStringLiteral("Sports Box P&layers"), QStringLiteral("lblPlayers"), this);
    playersCaption->setBuddy(m_playerList);
    right->addWidget(playersCaption);
    right->addLayout(listRow);
    right->addLayout(listButtons);
    right->addWidget(modesFrame);
    auto* gridButtons = new QHBoxLayout;
    gridButtons->addWidget(clearButton);
    gridButtons->addWidget(resetButton);
    gridButtons->addWidget(printButton);
    right->addLayout(gridButtons);
    right->addStretch();
    auto* closing = new QHBoxLayout;
    closing->addWidget(helpButton);
    closing->addStretch();
    closing->addWidget(okButton);
    closing->addWidget(cancelButton);
    right->addLayout(closing);

    auto* layout = new QHBoxLayout(this);
    layout->addWidget(boxFrame);
    layout->addLayout(right);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    connect(saveButton, &QPushButton::clicked, this, &SportsBoxWindow::savePlayers);
    connect(addButton, &QPushButton::clicked, this, &SportsBoxWindow::addPlayer);
    connect(importButton, &QPushButton::clicked, this, &SportsBoxWindow::importPool);
    // Clear empties the boxes but keeps the digits and leaves Randomize Digits checked.
    connect(clearButton, &QPushButton::clicked, this, [this] {
        m_changed = true;
        clearModes(false);
        ClearWeek(week());
        showBoxes();
        // The winner is cleared directly, since ClearWeek has just emptied the boxes.
        m_winnerLabel->clear();
    });
    // Reset also puts both digit strings back to DefaultDigits and unchecks every mode, including
    // the digits mode.
    connect(resetButton, &QPushButton::clicked, this, [this] {
        clearModes(true);
        week().top = std::string(DefaultDigits);
        week().left = std::string(DefaultDigits);
        m_changed = true;
        ClearWeek(week());
        showWeek();
        // Cleared after showWeek, overriding the winner that showWeek's call to showWinner has
        // just written.
        m_winnerLabel->clear();
    });
    connect(printButton, &QPushButton::clicked, this, &SportsBoxWindow::printGrid);
    connect(helpButton, &QPushButton::clicked, this, [this] { m_context.help.showTopic(this, kHelpTopic); });
    // The window closes only when the grid was saved. A failed save keeps it open.
    connect(okButton, &QPushButton::clicked, this, [this] {
        if (saveGrid())
            accept();
    });
    connect(cancelButton, &QPushButton::clicked, this, &SportsBoxWindow::reject);
}

void SportsBoxWindow::fillList()
{
    ui::SetRows(*m_playerList, m_list.lines());
}

void SportsBoxWindow::showWeek()
{
    m_weekLabel->setText(QString::number(m_week + 1));
    for (std::size_t i = 0; i < 10; ++i) {
        // A digit string shorter than ten leaves the remaining places blank. For example, "0123"
        // shows digits 0 to 3 only.
        m_topDigits[i]->setText(ui::ToQString(i < week().top.size() ? week().top.substr(i, 1) : std::string()));
        m_leftDigits[i]->setText(ui::ToQString(i < week().left.size() ? week().left.substr(i, 1) : std::string()));
    }
    m_gameNumberLabel->setText(ui::ToQString(week().gameNumber));
    showBoxes();
    showGame();
}

void SportsBoxWindow::showBoxes()
{
    for (int b = 0; b < BoxesPerWeek; ++b)
        showBox(b);
}

void SportsBoxWindow::showBox(int box)
{
    const BoxOwner& owner = week().boxes[static_cast<std::size_t>(box)];
    QLabel* label = m_boxes[static_cast<std::size_t>(box)];
    // An empty owner shows no text. Otherwise the box shows the owner's Id number.
    label->setText(owner.empty() ? QString() : QString::number(owner.Id));
    label->setToolTip(ui::ToQString(TrimmedBoxName(owner.Name)));
}

void SportsBoxWindow::showGame()
{
    // The deciding game is the week's slot from BoxGameSlot in Games[m_week].
    const GameRec& game
        = m_context.season.Games[static_cast<std::size_t>(m_week)][static_cast<std::size_t>(BoxGameSlot(week()))];
    const auto name = [this](std::uint8_t team) {
        // A team index of NumTeams or above shows a blank name.
        return team < NumTeams ? ui::ToQString(m_context.season.TeamNames[team]) : QString();
    };
    m_awayTeamLabel->setText(name(game.AwayTeam));
    m_homeTeamLabel->setText(name(game.HomeTeam));
    m_awayScoreLabel->setText(QString::number(game.AwayScore));
    m_homeScoreLabel->setText(QString::number(game.HomeScore));
    showWinner();
}

void SportsBoxWindow::showWinner()
{
    const GameRec& game
        = m_context.season.Games[static_cast<std::size_t>(m_week)][static_cast<std::size_t>(BoxGameSlot(week()))];
    // Only the box whose index equals winner.box is coloured. If no index matches, every box is
    // white.
    const BoxWinner winner = FindWinner(week(), game);
    m_winnerLabel->setText(ui::ToQString(winner.name));
    for (std::size_t b = 0; b < m_boxes.size(); ++b) {
        QPalette palette = m_boxes[b]->palette();
        palette.setColor(QPalette::Window,
                         static_cast<int>(b) == winner.box ? QColor(255, 236, 140) : QColor(Qt::white));
        m_boxes[b]->setPalette(palette);
    }
}

void SportsBoxWindow::dropOnBox(int box)
{
    const int row = m_playerList->currentRow();
    if (row < 0 || row >= static_cast<int>(m_list.entries().size()))
        return;
    // Row 0 empties the box instead of giving it an owner. A row outside the entries, or no row
    // (-1), does nothing.
    setOwner(box, row == 0 ? BoxOwner{} : m_list.entries()[static_cast<std::size_t>(row)]);
}

void SportsBoxWindow::emptyBox(int box)
{
    setOwner(box, BoxOwner{});
}

void SportsBoxWindow::setOwner(int box, const BoxOwner& owner)
{
    week().boxes[static_cast<std::size_t>(box)] = owner;
    m_changed = true;
    showBox(box);
    showWinner();
}

void SportsBoxWindow::dropOnBin()
{
    const int row = m_playerList->currentRow();
    // The list is redrawn only when remove reports that a line went. m_changed is not set, because
    // the player list is saved by its own button.
    if (!m_list.remove(row))
        return;
    fillList();
}

void SportsBoxWindow::chooseMode(int mode, bool byClick)
{
    static_cast<void>(byClick);
    // When FillWeek fails, every mode, including the one just chosen, is unchecked, and the user
    // is told that players are needed.
    if (!FillWeek(week(), static_cast<FillMode>(mode), m_list, m_random)) {
        clearModes(true);
        m_context.dialogs.message(this,
                                  QStringLiteral("You need to have at least one player in pool\nto use the "
                                                 "randomize button. "),
                                  QStringLiteral("Insufficient # of Players"), ui::MsgCode::Exclamation);
        return;
    }
    m_changed = true;
    showWeek();
}

void SportsBoxWindow::clearModes(bool digitsToo)
{
    // An exclusive group will not uncheck its checked button, so exclusivity is dropped while the
    // buttons are cleared. The blocker keeps idToggled from firing.
    m_modes->setExclusive(false);
    for (QAbstractButton* option : m_modes->buttons()) {
        // With digitsToo false, Randomize Digits keeps its check.
        if (digitsToo || m_modes->id(option) != static_cast<int>(FillMode::RandomDigits)) {
            const QSignalBlocker blocker(option);
            option->setChecked(false);
        }
    }
    m_modes->setExclusive(true);
}

void SportsBoxWindow::stepWeek(int step)
{
    int week = shownWeek();
    // A week outside the season beeps and leaves everything as it was.
    if (!StepWeek(week, step)) {
        m_context.dialogs.beep();
        return;
    }
    // No mode stays checked for the new week.
    clearModes(true);
    // Shown week 6 is stored as m_week 5 and as the season's CurrentWeek 6.
    m_week = week - 1;
    m_context.season.CurrentWeek = static_cast<std::int16_t>(week);
    showWeek();
}

void SportsBoxWindow::stepGame(int step)
{
    // The slot counts from zero and the game number from one. For slot 0 and step -1 the result is
    // 0, which beeps; slot 2 and step +1 gives game 4.
    const int next = BoxGameSlot(week()) + 1 + step;
    if (next < 1 || next > GamesPerWeek) {
        m_context.dialogs.beep();
        return;
    }
    m_changed = true;
    // Stored in the same text form it is shown in, for example " 4".
    week().gameNumber = ui::ToStdString(GameNumberText(next));
    m_gameNumberLabel->setText(GameNumberText(next));
    showGame();
}

void SportsBoxWindow::askDigit(bool top, int position)
{
    const auto answer = m_context.dialogs.input(
        this,
        QStringLiteral("Enter a Digit From 0 to 9. Make sure that after\nafter you are finished randomizing the "
                       "digits\nyou do not have duplications."),
        QStringLiteral("Manually Randomize Digits"), QString());
    // Only a single character from '0' to '9' passes. isDigit also accepts digits from other
    // scripts, which have codes above '9'. A cancelled dialog gets the same message.
    if (!answer || answer->size() != 1 || !answer->at(0).isDigit() || answer->at(0).unicode() > '9') {
        m_context.dialogs.message(this, QStringLiteral("You Need to Enter a Digit From 0 to 9."),
                                  QStringLiteral("Wake Up!"), ui::MsgCode::Critical);
        return;
    }
    std::string& digits = top ? week().top : week().left;
    // Padded with spaces to ten, so any place from 0 to 9 can be written.
    if (digits.size() < 10)
        digits.resize(10, ' ');
    digits[static_cast<std::size_t>(position)] = static_cast<char>(answer->at(0).unicode());
    // A digit typed by hand is a change too, so closing asks about it.
    m_changed = true;
    (top ? m_topDigits : m_leftDigits)[static_cast<std::size_t>(position)]->setText(*answer);
    // The winner is worked out again with the new digit.
    showWinner();
}

void SportsBoxWindow::addPlayer()
{
    const auto name = m_context.dialogs.input(
        this, QStringLiteral("Enter the name of Player you wish to include in the Office Sports Box"),
        QStringLiteral("Add Player To Weekly Sports Box"), QString());
    if (!name
        || !ui::CanBeStored(m_context.dialogs, this, *name, QStringLiteral("The sports box file"),
                            QStringLiteral("name"), QStringLiteral("Add Player To Weekly Sports Box")))
        return;
    // Changes are made on a copy. m_list and the season's counter change only after the new
    // counter has been saved.
    BoxPlayerList updated = m_list;
    // After addTyped, this counter is saved and then stored as the season's BoxPlayers.
    std::int16_t counter = m_context.season.BoxPlayers;
    if (!updated.addTyped(ui::ToStdString(*name), counter))
        return;
    // The new ID is recorded before any box can hold it.
    if (const Status status = SaveBoxPlayerCounter(counter, m_context.folder); !status.ok()) {
        m_context.dialogs.message(this, ui::ToQString(status.message()), QStringLiteral("Save Failed"),
                                  ui::MsgCode::Critical);
        return;
    }
    m_context.season.BoxPlayers = counter;
    m_list = std::move(updated);
    fillList();
}

void SportsBoxWindow::importPool()
{
    // The list is redrawn only when importPool reports that it added players from the season.
    if (m_list.importPool(m_context.season.Players) > 0)
        fillList();
}

void SportsBoxWindow::savePlayers()
{
    // m_unread goes with the save, along with the season's current box player counter.
    const Status status = SaveBoxPlayers(m_list, m_context.season.BoxPlayers, m_context.folder, m_unread);
    if (!status.ok())
        m_context.dialogs.message(this, ui::ToQString(status.message()), QStringLiteral("Save Failed"),
                                  ui::MsgCode::Critical);
}

bool SportsBoxWindow::saveGrid()
{
    const Status status = SaveBoxGrid(m_grid, m_context.folder, m_unread);
    if (!status.ok()) {
        // Nothing in memory is lost: the window stays open with its boxes.
        m_context.dialogs.message(this, ui::ToQString(status.message()), QStringLiteral("Save Failed"),
                                  ui::MsgCode::Critical);
        return false;
    }
    // m_changed is cleared only after a successful save, so a failed save still counts as unsaved
    // on Cancel.
    m_changed = false;
    return true;
}

void SportsBoxWindow::printGrid()
{
    CopiesChoice choice;
    CopiesDialog dialog(m_context, choice, this);
    dialog.exec();
    // Copies and GoToPrinter take the dialog's choice whether or not printing goes ahead.
    Copies = static_cast<std::int16_t>(choice.copies);
    GoToPrinter = choice.goToPrinter;
    if (!GoToPrinter)
        return;
    // The job name uses the week number counting from one. m_week 4 gives "SportsBox5".
    const int weekNumber = m_week + 1;
    ui::RunPrintout(m_context, this, "SportsBox" + std::to_string(weekNumber),
                    QStringLiteral("Unable To Print, Please Check Your Printer"), [&](PrintSurface& surface) {
                        PrintSportsBox(surface, week(), weekNumber, m_context.season, Copies);
                    });
}

void SportsBoxWindow::reject()
{
    // Yes saves and closes, but stays open if the save fails. No closes without saving, and Cancel
    // keeps the window open. An unchanged window closes at once.
    if (m_changed) {
        const ui::Answer answer = ui::AskToSave(m_context.dialogs, this,
                                                QStringLiteral("The Sports Boxes have been changed."), kCloseTitle);
        if (answer == ui::Answer::Cancel)
            return;
        if (answer == ui::Answer::Yes && !saveGrid())
            return;
    }
    QDialog::reject();
}

}  // namespace tailgate
