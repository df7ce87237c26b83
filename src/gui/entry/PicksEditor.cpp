#include "gui/entry/PicksEditor.h"

#include "gui/platform/Dialogs.h"
#include "gui/platform/HelpViewer.h"
#include "gui/platform/KeyFilters.h"
#include "gui/platform/PoolContext.h"
#include "gui/platform/SpinButton.h"
#include "gui/platform/WindowHelpers.h"
#include "gui/platform/text.h"
#include "model/files/pool_folder.h"
#include "model/files/season_load.h"
#include "model/season/pool_rules.h"
#include "model/text/plain_text.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QTimer>
#include <QVBoxLayout>

#include <numeric>

namespace tailgate {

namespace {

enum SideId { kAway = 0, kHome = 1, kNone = 2 };
constexpr int kHelpTopic = 23;

}  // namespace

PicksEditor::PicksEditor(PoolContext& context, RandomSource random, QWidget* parent)
    : WeekEditor(context, QStringLiteral("The Player Selections have been changed."),
                 QStringLiteral("Cancel Player Picks"), parent),
      m_random(std::move(random))
{
    setObjectName(QStringLiteral("frmPicks"));
    setWindowTitle(QStringLiteral("Player Selections"));

    // The working copy of every member's season.
    const auto& players = context.season.Players;
    m_working.resize(players.size());
    for (std::size_t p = 0; p < players.size(); ++p) {
        for (int week = 0; week < NumWeeks; ++week) {
            for (int game = 0; game < GamesPerWeek; ++game) {
                m_working[p].picks[week][game] = players[p].Picks[week][game];
                m_working[p].conf[week][game] = players[p].Conf[week][game];
            }
            m_working[p].tiebreak[week] = players[p].Tiebreak[week];
        }
    }
    buildControls();

    // The member list is sorted by name; SelPlayer is a position in it.
    m_loading = true;
    std::vector<int> order(players.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(),
                     [&players](int a, int b) { return ListOrderLess(players[a].Name, players[b].Name); });
    std::vector<std::pair<QString, int>> members;
    members.reserve(order.size());
    for (const int index : order)
        members.emplace_back(ui::ToQString(TrimmedName(players[static_cast<std::size_t>(index)])), index);
    ui::FillMemberList(*m_combo, members);
    const int position = std::clamp<int>(context.handOver.SelPlayer, 0, std::max(0, m_combo->count() - 1));
    m_combo->setCurrentIndex(position);
    m_player = m_combo->currentData().toInt();
    m_loading = false;
    connect(m_combo, &QComboBox::currentIndexChanged, this, [this] {
        if (m_loading)
            return;
        if (!finishBoxEdit()) {
            // Stay with the member whose box is being corrected.
            const QSignalBlocker blocker(m_combo);
            m_combo->setCurrentIndex(m_combo->findData(m_player));
            return;
        }
        selectPlayer(m_combo->currentData().toInt());
    });

    start();
    adjustSize();
    ui::CenterForm(*this);
    if (isConfidencePool())
        move(x(), y() - ui::Twips(100));
}

bool PicksEditor::isConfidencePool() const
{
    return RulesOf(m_context.season.Options).sort == SortKey::Confidence;
}

const GameRec& PicksEditor::gameOf(int game) const
{
    return m_context.season.Games[week()][game];
}

bool PicksEditor::gameShown(int game) const
{
    return !m_panel[game]->isHidden();
}

void PicksEditor::buildControls()
{
    const PoolSettings& options = m_context.season.Options;
    const bool confidence = isConfidencePool();

    m_combo = new QComboBox(this);
    m_combo->setObjectName(QStringLiteral("Combo1"));
    m_combo->setMinimumWidth(ui::Twips(3000));
    auto* lblWeeks = ui::BoldLabel(QStringLiteral("Week"), QStringLiteral("lblWeeks"), this);
    auto* lblFavUnd = ui::BoldLabel(RulesOf(options).spreadEntry == SpreadSide::Favorite
                                        ? QStringLiteral(" Favorite Shows Points ")
                                        : QStringLiteral(" Underdog Shows Points "),
                                    QStringLiteral("lblFavUnd"), this);
    auto* top = new QHBoxLayout;
    top->addWidget(m_combo);
    top->addStretch();
    top->addWidget(lblFavUnd);
    top->addStretch();
    top->addWidget(lblWeeks);
    top->addWidget(weekLabel());
    top->addWidget(spinButton());

    auto* games = new QGridLayout;
    games->setVerticalSpacing(2);
    m_lblHeader = ui::BoldLabel(QStringLiteral("Available"), QStringLiteral("lblHeader"), this);
    games->addWidget(m_lblHeader, 0, 2, Qt::AlignCenter);
    for (int game = 0; game < GamesPerWeek; ++game) {
        const QString index = QString::number(game);
        auto* panel = new QFrame(this);
        panel->setObjectName(QStringLiteral("Picture1_") + index);
        panel->setFrameStyle(QFrame::StyledPanel | QFrame::Raised);
        m_panel[game] = panel;
        m_opAway[game] = new QRadioButton(panel);
        m_opAway[game]->setObjectName(QStringLiteral("OpAway") + index);
        m_opHome[game] = new QRadioButton(panel);
        m_opHome[game]->setObjectName(QStringLiteral("OpHome") + index);
        m_opNone[game] = new QRadioButton(QStringLiteral("None"), panel);
        m_opNone[game]->setObjectName(QStringLiteral("OpNone") + index);
        m_sides[game] = new QButtonGroup(panel);
        m_sides[game]->addButton(m_opAway[game], kAway);
        m_sides[game]->addButton(m_opHome[game], kHome);
        m_sides[game]->addButton(m_opNone[game], kNone);
        ui::TabToCheckedButton(*m_sides[game]);
        auto* row = new QHBoxLayout(panel);
        row->setContentsMargins(6, 1, 6, 1);
        m_opAway[game]->setMinimumWidth(ui::Twips(2850));
        m_opHome[game]->setMinimumWidth(ui::Twips(2850));
        row->addWidget(m_opAway[game]);
        row->addWidget(m_opHome[game]);
        row->addWidget(m_opNone[game]);

        m_text1[game] = new QLineEdit(this);
        m_text1[game]->setObjectName(QStringLiteral("Text1_") + index);
        m_text1[game]->setFixedWidth(ui::Twips(500));
        m_text1[game]->setAlignment(Qt::AlignCenter);
        ui::AcceptOnly(*m_text1[game], ui::Digits);
        m_text1[game]->setMaxLength(2);
        m_text1[game]->installEventFilter(this);
        // Pasted text counts as typed.
        connect(m_text1[game], &QLineEdit::textEdited, this, [this, game] {
            m_typedSinceFocus[game] = true;
            m_uncheckedBox = game;
        });

        m_lblNotUsed[game] = new QLabel(QString::number(game + 1), this);
        m_lblNotUsed[game]->setObjectName(QStringLiteral("lblNotUsed") + index);
        m_lblNotUsed[game]->setAlignment(Qt::AlignCenter);

        games->addWidget(panel, game + 1, 0);
        games->addWidget(m_text1[game], game + 1, 1);
        games->addWidget(m_lblNotUsed[game], game + 1, 2);
        m_text1[game]->setVisible(confidence);
        m_lblNotUsed[game]->setVisible(confidence);
    }
    m_lblHeader->setVisible(confidence);

    // Game of the week tiebreaker.
    auto* lblMonNite = ui::BoldLabel(QStringLiteral("Game of the Week"), QStringLiteral("lblMonNite"), this);
    m_lblTiebreaker
        = new QLabel(RulesOf(options).gameOfWeek == GameOfWeekScore::TotalPoints ? QStringLiteral("Total Points")
                                                                                 : QStringLiteral("Winning Margin"),
                     this);
    m_lblTiebreaker->setObjectName(QStringLiteral("lblTiebreaker"));
    m_txtMP = new QLineEdit(this);
    m_txtMP->setObjectName(QStringLiteral("txtMP"));
    m_txtMP->setFixedWidth(ui::Twips(600));
    m_txtMP->setAlignment(Qt::AlignCenter);
    ui::AcceptOnly(*m_txtMP, ui::Digits, true);
    m_txtMP->setMaxLength(2);
    ui::SelectAllText(*m_txtMP);
    connect(m_txtMP, &QLineEdit::textEdited, this, [this](const QString& text) {
        if (text.size() > 2) {
            m_txtMP->setText(text.left(2));
            m_txtMP->setCursorPosition(2);
        }
    });
    const bool tiebreaker = RulesOf(options).secondTiebreak != SecondTiebreak::None;
    m_lblTiebreaker->setVisible(tiebreaker);
    m_txtMP->setVisible(tiebreaker);
    auto* monday = new QHBoxLayout;
    monday->addWidget(lblMonNite);
    monday->addWidget(m_lblTiebreaker);
    monday->addWidget(m_txtMP);
    monday->addStretch();

    // Quick picks.
    auto* frQuikPix = new QGroupBox(QStringLiteral("Quick Picks"), this);
    frQuikPix->setObjectName(QStringLiteral("frQuikPix"));
    auto* quick = new QGridLayout(frQuikPix);
    auto* cmdUnd = ui::MakeButton(QStringLiteral("&Underdogs"), QStringLiteral("cmdUnd"), frQuikPix);
    auto* cmdAway = ui::MakeButton(QStringLiteral("&Away"), QStringLiteral("cmdAway"), frQuikPix);
    auto* cmdClear = ui::MakeButton(QStringLiteral("C&lear"), QStringLiteral("cmdClear"), frQuikPix);
    auto* cmdHome = ui::MakeButton(QStringLiteral("Ho&me"), QStringLiteral("cmdHome"), frQuikPix);
    auto* cmdFav = ui::MakeButton(QStringLiteral("&Favorites"), QStringLiteral("cmdFav"), frQuikPix);
    auto* cmdGms = ui::MakeButton(QStringLiteral("&Random"), QStringLiteral("cmdGms"), frQuikPix);
    quick->addWidget(cmdUnd, 0, 0);
    quick->addWidget(cmdAway, 0, 1);
    quick->addWidget(cmdClear, 0, 2);
    quick->addWidget(cmdHome, 1, 0);
    quick->addWidget(cmdFav, 1, 1);
    quick->addWidget(cmdGms, 1, 2);

    // Confidence points.
    auto* frConfidence = new QGroupBox(QStringLiteral("Confidence Points"), this);
    frConfidence->setObjectName(QStringLiteral("frConfidence"));
    m_frConfidence = frConfidence;
    auto* conf = new QGridLayout(frConfidence);
    auto* cmdCDescend = ui::MakeButton(QStringLiteral("De&scend"), QStringLiteral("cmdCDescend"), frConfidence);
    auto* cmdCClear = ui::MakeButton(QStringLiteral("Cl&ear"), QStringLiteral("cmdCClear"), frConfidence);
    auto* cmdCAscend = ui::MakeButton(QStringLiteral("Ascen&d"), QStringLiteral("cmdCAscend"), frConfidence);
    auto* cmdPts = ui::MakeButton(QStringLiteral("Ra&ndom"), QStringLiteral("CmdPts"), frConfidence);
    conf->addWidget(cmdCDescend, 0, 0);
    conf->addWidget(cmdCClear, 0, 1);
    conf->addWidget(cmdCAscend, 1, 0);
    conf->addWidget(cmdPts, 1, 1);
    frConfidence->setVisible(confidence);

    auto* cmdOK = ui::MakeButton(QStringLiteral("&OK"), QStringLiteral("cmdOK"), this);
    auto* cmdCancel = ui::MakeButton(QStringLiteral("&Cancel"), QStringLiteral("cmdCancel"), this);
    // Clicking Cancel must not first check a confidence box being typed in;
    // Escape, the close box and Alt+C still do.
    cmdCancel->setFocusPolicy(Qt::NoFocus);
    cmdCancel->installEventFilter(this);
    auto* cmdHelp = ui::MakeButton(QStringLiteral("&Help"), QStringLiteral("cmdHelp"), this);
    auto* buttons = new QVBoxLayout;
    buttons->addWidget(cmdOK);
    buttons->addWidget(cmdCancel);
    buttons->addWidget(cmdHelp);

    auto* bottom = new QHBoxLayout;
    bottom->addWidget(frQuikPix);
    bottom->addWidget(frConfidence);
    bottom->addStretch();
    bottom->addLayout(buttons);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addLayout(games);
    layout->addLayout(monday);
    layout->addLayout(bottom);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    connect(cmdAway, &QPushButton::clicked, this, [this] {
        for (int game = 0; game < GamesPerWeek; ++game)
            setSide(game, PickSide::Away);
    });
    connect(cmdHome, &QPushButton::clicked, this, [this] {
        for (int game = 0; game < GamesPerWeek; ++game)
            setSide(game, PickSide::Home);
    });
    connect(cmdClear, &QPushButton::clicked, this, [this] {
        for (int game = 0; game < GamesPerWeek; ++game)
            setSide(game, PickSide::None);
        markChanged();
    });
    connect(cmdFav, &QPushButton::clicked, this, [this] { quickPick(&FavoritePick); });
    connect(cmdUnd, &QPushButton::clicked, this, [this] { quickPick(&UnderdogPick); });
    connect(cmdGms, &QPushButton::clicked, this, [this] {
        for (int game = 0; game < GamesPerWeek; ++game) {
            if (gameShown(game))
                setSide(game, RandomPick(m_random));
        }
        markChanged();
    });
    connect(cmdCClear, &QPushButton::clicked, this, &PicksEditor::clearConfidence);
    connect(cmdCAscend, &QPushButton::clicked, this, [this] { fillConfidence(AscendingValues(m_range)); });
    connect(cmdCDescend, &QPushButton::clicked, this, [this] { fillConfidence(DescendingValues(m_range)); });
    connect(cmdPts, &QPushButton::clicked, this,
            [this] { fillConfidence(RandomValues(m_games, m_context.season.Options.MaxCPoints, m_random)); });
    connect(cmdOK, &QPushButton::clicked, this, &PicksEditor::save);
    connect(cmdCancel, &QPushButton::clicked, this, &PicksEditor::reject);
    connect(cmdHelp, &QPushButton::clicked, this, [this] { m_context.help.showTopic(this, kHelpTopic); });
    setHelpTopic(kHelpTopic);
}

void PicksEditor::setSide(int game, PickSide side)
{
    QRadioButton* button = side == PickSide::Away ? m_opAway[game]
        : side == PickSide::Home                  ? m_opHome[game]
                                                  : m_opNone[game];
    button->setChecked(true);
}

void PicksEditor::quickPick(PickSide (*choose)(const GameRec&))
{
    for (int game = 0; game < GamesPerWeek; ++game) {
        if (gameShown(game))
            setSide(game, choose(gameOf(game)));
    }
}

void PicksEditor::selectPlayer(int index)
{
    takeWeek(week(), true);
    m_player = index;
    showWeek(week());
}

void PicksEditor::showWeek(int week)
{
    m_shownPicks.fill(0);
    m_games = 0;
    const bool confidence = isConfidencePool();
    const Season& season = m_context.season;
    if (m_working.empty()) {
        for (QFrame* panel : m_panel)
            panel->hide();
        return;
    }
    PlayerWeeks& player = m_working[static_cast<std::size_t>(m_player)];
    for (QLabel* label : m_lblNotUsed)
        label->setVisible(confidence);

    for (int game = 0; game < GamesPerWeek; ++game) {
        const GameRec& record = season.Games[week][game];
        const bool scheduled = record.AwayTeam != 0 && record.HomeTeam != 0;
        m_panel[game]->setVisible(scheduled);
        m_text1[game]->setVisible(scheduled && confidence);
        if (!scheduled)
            continue;
        ++m_games;
        if (confidence) {
            const int value = player.conf[week][game];
            m_text1[game]->setText(value > 0 ? QString::number(value) : QString());
            if (value >= 1 && value <= GamesPerWeek)
                m_lblNotUsed[value - 1]->hide();
        }
        const auto captions = CaptionsForGame(record, season.TeamNames[record.AwayTeam],
                                              season.TeamNames[record.HomeTeam], season.Options.PSEntrys);
        m_opAway[game]->setText(ui::ToQString(captions.away));
        m_opHome[game]->setText(ui::ToQString(captions.home));

        const std::uint8_t pick = player.picks[week][game];
        m_shownPicks[game] = pick;
        if (pick == record.HomeTeam) {
            setSide(game, PickSide::Home);
        } else if (pick == record.AwayTeam) {
            setSide(game, PickSide::Away);
        } else if (pick == 0) {
            setSide(game, PickSide::None);
            player.conf[week][game] = 0;
            m_text1[game]->clear();
        } else {
            // A pick of a team no longer in this game: nothing is selected.
            m_sides[game]->setExclusive(false);
            for (QAbstractButton* button : m_sides[game]->buttons())
                button->setChecked(false);
            m_sides[game]->setExclusive(true);
        }
    }
    m_txtMP->setText(QString::number(player.tiebreak[week]));
    m_range = RangeForWeek(m_games, season.Options.MaxCPoints);
    if (confidence) {
        for (int value = 1; value <= GamesPerWeek; ++value) {
            if (value < m_range.lowest || value > m_range.highest)
                m_lblNotUsed[value - 1]->hide();
        }
    }
}

void PicksEditor::takeWeek(int week, bool store)
{
    if (m_working.empty())
        return;
    PlayerWeeks& player = m_working[static_cast<std::size_t>(m_player)];
    const bool confidence = isConfidencePool();
    for (int game = 0; game < GamesPerWeek; ++game) {
        if (!gameShown(game))
            continue;
        const GameRec& record = m_context.season.Games[week][game];
        const int side = m_sides[game]->checkedId();
        const std::uint8_t pick = side == kAway ? record.AwayTeam : side == kHome ? record.HomeTeam : 0;
        if (pick != m_shownPicks[game])
            markChanged();
        if (store)
            player.picks[week][game] = pick;
        if (confidence) {
            const auto value = static_cast<std::uint8_t>(ValueOfText(ui::ToStdString(m_text1[game]->text())));
            // Confidence points typed by hand are changes too, so closing asks.
            if (value != player.conf[week][game])
                markChanged();
            if (store)
                player.conf[week][game] = value;
        }
    }
    const auto tiebreak = static_cast<std::uint8_t>(ValueOfText(ui::ToStdString(m_txtMP->text())));
    if (tiebreak != player.tiebreak[week])
        markChanged();
    if (store)
        player.tiebreak[week] = tiebreak;
}

Status PicksEditor::saveWorkingCopy()
{
    auto& players = m_context.season.Players;
    const bool confidence = isConfidencePool();
    for (std::size_t p = 0; p < players.size() && p < m_working.size(); ++p) {
        for (int week = 0; week < NumWeeks; ++week) {
            for (int game = 0; game < GamesPerWeek; ++game) {
                players[p].Picks[week][game] = m_working[p].picks[week][game];
                if (confidence)
                    players[p].Conf[week][game] = m_working[p].conf[week][game];
            }
            players[p].Tiebreak[week] = m_working[p].tiebreak[week];
        }
    }
    return SaveSeasonPool(m_context.season, m_context.folder);
}

void PicksEditor::resetAvailable()
{
    for (int value = 1; value <= GamesPerWeek; ++value)
        m_lblNotUsed[value - 1]->setVisible(value >= m_range.lowest && value <= m_range.highest);
}

void PicksEditor::clearConfidence()
{
    m_uncheckedBox = -1;
    for (QLineEdit* box : m_text1) {
        if (ValueOfText(ui::ToStdString(box->text())) > 0)
            markChanged();
        box->clear();
    }
    resetAvailable();
}

void PicksEditor::fillConfidence(const std::vector<int>& values)
{
    m_uncheckedBox = -1;
    for (QLabel* label : m_lblNotUsed)
        label->show();
    std::size_t next = 0;
    for (int game = 0; game < GamesPerWeek && next < values.size(); ++game) {
        if (!gameShown(game))
            continue;
        const int value = values[next++];
        m_text1[game]->setText(QString::number(value));
        if (value >= 1 && value <= GamesPerWeek)
            m_lblNotUsed[value - 1]->hide();
    }
    for (int value = 1; value <= GamesPerWeek; ++value) {
        if (value < m_range.lowest || value > m_range.highest)
            m_lblNotUsed[value - 1]->hide();
    }
    markChanged();
}

bool PicksEditor::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseButtonPress && watched->objectName() == QLatin1String("cmdCancel")) {
        m_uncheckedBox = -1;
        return WeekEditor::eventFilter(watched, event);
    }
    const auto it = std::find(m_text1.begin(), m_text1.end(), watched);
    if (it == m_text1.end())
        return WeekEditor::eventFilter(watched, event);
    const int game = static_cast<int>(it - m_text1.begin());
    QLineEdit* box = *it;
    switch (event->type()) {
    case QEvent::FocusIn:
        m_typedSinceFocus[game] = false;
        QTimer::singleShot(0, box, &QLineEdit::selectAll);
        break;
    case QEvent::KeyPress: {
        const auto* key = static_cast<QKeyEvent*>(event);
        const QString text = key->text();
        if (text.size() == 1 && text.at(0).isDigit()) {
            const std::string typed
                = TypeConfidenceDigit(ui::ToStdString(box->text()), static_cast<char>(text.at(0).unicode()),
                                      m_typedSinceFocus[game] && !box->hasSelectedText());
            box->setText(ui::ToQString(typed));
            m_typedSinceFocus[game] = true;
            m_uncheckedBox = game;
            return true;
        }
        if (key->key() == Qt::Key_Backspace) {
            m_typedSinceFocus[game] = true;
            m_uncheckedBox = game;
        }
        break;
    }
    case QEvent::FocusOut: {
        // A message box or another program taking the focus is no way out.
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        if (m_uncheckedBox == game && reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason) {
            // After the focus has moved, so a box asked about can take it
            // back; a button that acts first runs the check itself, once.
            QTimer::singleShot(0, this, [this, game] {
                if (m_uncheckedBox == game)
                    checkConfidenceBox(game);
            });
        }
        break;
    }
    default:
        break;
    }
    return WeekEditor::eventFilter(watched, event);
}

bool PicksEditor::finishBoxEdit()
{
    return m_uncheckedBox < 0 || checkConfidenceBox(m_uncheckedBox);
}

bool PicksEditor::checkConfidenceBox(int game)
{
    m_uncheckedBox = -1;
    m_typedSinceFocus[game] = false;
    QLineEdit* box = m_text1[game];
    const QString text = box->text();
    if (text.isEmpty() || !gameShown(game))
        return true;
    // Boxes above first, then those below.
    for (int other = 0; other < GamesPerWeek; ++other) {
        if (other == game || !gameShown(other) || m_text1[other]->text() != text)
            continue;
        if (m_context.dialogs.message(this,
                                      QStringLiteral("You have entered a duplicate number.\nWould you like to "
                                                     "correct it ?"),
                                      QStringLiteral("Duplicate Value"), ui::MsgCode::YesNoStop)
            == ui::Answer::Yes) {
            box->clear();
            box->setFocus();
            return false;
        }
    }
    const int value = text.toInt();
    if (value > m_range.highest || value < m_range.lowest) {
        const QString question = QStringLiteral("You should be entering a value between %1 and %2. Would you like "
                                                "to correct it ?")
                                     .arg(m_range.lowest)
                                     .arg(m_range.highest);
        if (m_context.dialogs.message(this, question, QStringLiteral("Possible Incorrect Entry"),
                                      ui::MsgCode::YesNoInformation)
            == ui::Answer::Yes) {
            box->clear();
            box->setFocus();
            return false;
        }
        return true;
    }
    if (value >= 1 && value <= GamesPerWeek)
        m_lblNotUsed[value - 1]->hide();
    return true;
}

void PicksEditor::done(int result)
{
    m_context.handOver.SelPlayer = 0;
    WeekEditor::done(result);
}

}  // namespace tailgate
