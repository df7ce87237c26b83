/*
 * Edits every member's picks, confidence points and game-of-the-week tiebreak, one member and one
 * week at a time. The constructor copies each player's season into m_working, and all editing
 * works on that copy. showWeek loads the current member's week into the radio buttons and boxes
 * and records what it showed. takeWeek reads the controls back, calling markChanged for any
 * difference and writing to the copy only when asked to store. saveWorkingCopy writes the copy
 * into the season and saves the pool. Confidence boxes are watched by eventFilter: m_uncheckedBox
 * names a box that has been typed in but not yet checked for duplicates and range, and
 * finishBoxEdit or checkConfidenceBox must clear it before the editor moves to another member.
 */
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

// Button ids in each game's QButtonGroup. checkedId() gives -1 when no button is checked, and
// takeWeek treats that the same as kNone: no pick, stored as team 0.
enum SideId { kAway = 0, kHome = 1, kNone = 2 };
// Shared by the Help button and setHelpTopic, so both open the same topic.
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
    // m_working is indexed like season.Players, and that index, not the list position, is what
    // each member-list item carries as data.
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
    // stable_sort keeps members with equal names in their file order.
    std::vector<int> order(players.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(),
                     [&players](int a, int b) { return ListOrderLess(players[a].Name, players[b].Name); });
    std::vector<std::pair<QString, int>> members;
    members.reserve(order.size());
    for (const int index : order)
        members.emplace_back(ui::ToQString(TrimmedName(players[static_cast<std::size_t>(index)])), index);
    ui::FillMemberList(*m_memberChooser, members);
    // SelPlayer is clamped to a valid position. With 3 members a stored 7 becomes 2. With no
    // members max(0, -1) gives 0, and the combo stays empty.
    const int position = std::clamp<int>(context.handOver.SelPlayer, 0, std::max(0, m_memberChooser->count() - 1));
    m_memberChooser->setCurrentIndex(position);
    // With an empty list currentData() is invalid and toInt() gives 0. showWeek and takeWeek
    // return early when m_working is empty, so this 0 is never used as an index.
    m_player = m_memberChooser->currentData().toInt();
    m_loading = false;
    // m_loading stops this handler from reacting to the fill above. Before switching members, any
    // confidence box still waiting for its check is checked.
    connect(m_memberChooser, &QComboBox::currentIndexChanged, this, [this] {
        if (m_loading)
            return;
        if (!finishBoxEdit()) {
            // Stay with the member whose box is being corrected.
            const QSignalBlocker blocker(m_memberChooser);
            // The signal blocker keeps this reset from re-entering the handler. findData turns the
            // member's index back into a list position.
            m_memberChooser->setCurrentIndex(m_memberChooser->findData(m_player));
            return;
        }
        // selectPlayer stores the shown week for the old member before loading the new one.
        selectPlayer(m_memberChooser->currentData().toInt());
    });

    // Runs only after the member list is filled and m_player is set.
    start();
    adjustSize();
    ui::CenterForm(*this);
    // After centring, the form is moved up 100 twips when the confidence column and buttons are
    // shown.
    if (isConfidencePool())
        move(x(), y() - ui::Twips(100));
}

bool PicksEditor::isConfidencePool() const
{
    return RulesOf(m_context.season.Options).confidence();
}

// The game is always looked up in the week currently shown.
const GameRec& PicksEditor::gameOf(int game) const
{
    return m_context.season.Games[week()][game];
}

// showWeek hides the panel of every unscheduled game, so panel visibility doubles as the "game is
// scheduled" test for every loop that skips missing games.
bool PicksEditor::gameShown(int game) const
{
    return !m_pickPanels[game]->isHidden();
}

void PicksEditor::buildControls()
{
    const PoolRules rules = RulesOf(m_context.season.Options);
    const bool confidence = isConfidencePool();

    m_memberChooser = new QComboBox(this);
    m_memberChooser->setObjectName(QStringLiteral("Combo1"));
    m_memberChooser->setMinimumWidth(ui::Twips(3000));
    auto* weekCaption = ui::BoldLabel(QStringLiteral("Week"), QStringLiteral("lblWeeks"), this);
    // The caption depends on which side the pool's spread entry is set to show points for.
    auto* pointsSideLabel
        = ui::BoldLabel(rules.spreadEntry == SpreadSide::Favorite ? QStringLiteral(" Favorite Shows Points ")
                                                                  : QStringLiteral(" Underdog Shows Points "),
                        QStringLiteral("lblFavUnd"), this);
    auto* top = new QHBoxLayout;
    top->addWidget(m_memberChooser);
    top->addStretch();
    top->addWidget(pointsSideLabel);
    top->addStretch();
    top->addWidget(weekCaption);
    top->addWidget(weekLabel());
    top->addWidget(spinButton());

    auto* games = new QGridLayout;
    games->setVerticalSpacing(2);
    m_availableHeader = ui::BoldLabel(QStringLiteral("Available"), QStringLiteral("lblHeader"), this);
    games->addWidget(m_availableHeader, 0, 2, Qt::AlignCenter);
    for (int game = 0; game < GamesPerWeek; ++game) {
        const QString index = QString::number(game);
        auto* panel = new QFrame(this);
        panel->setObjectName(QStringLiteral("Picture1_") + index);
        panel->setFrameStyle(QFrame::StyledPanel | QFrame::Raised);
        m_pickPanels[game] = panel;
        m_awayButtons[game] = new QRadioButton(panel);
        m_awayButtons[game]->setObjectName(QStringLiteral("OpAway") + index);
        m_homeButtons[game] = new QRadioButton(panel);
        m_homeButtons[game]->setObjectName(QStringLiteral("OpHome") + index);
        m_noPickButtons[game] = new QRadioButton(QStringLiteral("None"), panel);
        m_noPickButtons[game]->setObjectName(QStringLiteral("OpNone") + index);
        // The group is exclusive, so checking one side unchecks the other two.
        m_sides[game] = new QButtonGroup(panel);
        m_sides[game]->addButton(m_awayButtons[game], kAway);
        m_sides[game]->addButton(m_homeButtons[game], kHome);
        m_sides[game]->addButton(m_noPickButtons[game], kNone);
        ui::TabToCheckedButton(*m_sides[game]);
        auto* row = new QHBoxLayout(panel);
        row->setContentsMargins(6, 1, 6, 1);
        m_awayButtons[game]->setMinimumWidth(ui::Twips(2850));
        m_homeButtons[game]->setMinimumWidth(ui::Twips(2850));
        row->addWidget(m_awayButtons[game]);
        row->addWidget(m_homeButtons[game]);
        row->addWidget(m_noPickButtons[game]);

        m_confidenceBoxes[game] = new QLineEdit(this);
        m_confidenceBoxes[game]->setObjectName(QStringLiteral("Text1_") + index);
        m_confidenceBoxes[game]->setAccessibleName(QStringLiteral("Confidence points, game %1").arg(game + 1));
        m_confidenceBoxes[game]->setFixedWidth(ui::Twips(500));
        m_confidenceBoxes[game]->setAlignment(Qt::AlignCenter);
        // Boxes take at most two digits. Digit keys are handled in eventFilter rather than by the
        // box itself.
        ui::AcceptOnly(*m_confidenceBoxes[game], ui::Digits);
        m_confidenceBoxes[game]->setMaxLength(2);
        m_confidenceBoxes[game]->installEventFilter(this);
        // Pasted text counts as typed.
        connect(m_confidenceBoxes[game], &QLineEdit::textEdited, this, [this, game] {
            m_typedSinceFocus[game] = true;
            m_uncheckedBox = game;
        });

        m_availableLabels[game] = new QLabel(QString::number(game + 1), this);
        m_availableLabels[game]->setObjectName(QStringLiteral("lblNotUsed") + index);
        m_availableLabels[game]->setAlignment(Qt::AlignCenter);

        games->addWidget(panel, game + 1, 0);
        games->addWidget(m_confidenceBoxes[game], game + 1, 1);
        games->addWidget(m_availableLabels[game], game + 1, 2);
        m_confidenceBoxes[game]->setVisible(confidence);
        m_availableLabels[game]->setVisible(confidence);
    }
    m_availableHeader->setVisible(confidence);

    // Game of the week tiebreaker.
    auto* gameOfWeekLabel = ui::BoldLabel(QStringLiteral("Game of the Week"), QStringLiteral("lblMonNite"), this);
    m_tiebreakLabel = new QLabel(rules.gameOfWeek == GameOfWeekScore::TotalPoints ? QStringLiteral("Total Points")
                                                                                  : QStringLiteral("Winning Margin"),
                                 this);
    m_tiebreakLabel->setObjectName(QStringLiteral("lblTiebreaker"));
    m_tiebreakBox = new QLineEdit(this);
    m_tiebreakBox->setObjectName(QStringLiteral("txtMP"));
    m_tiebreakBox->setAccessibleName(QStringLiteral("Game of the Week ") + m_tiebreakLabel->text());
    m_tiebreakBox->setFixedWidth(ui::Twips(600));
    m_tiebreakBox->setAlignment(Qt::AlignCenter);
    ui::AcceptOnly(*m_tiebreakBox, ui::Digits, true);
    m_tiebreakBox->setMaxLength(2);
    ui::SelectAllText(*m_tiebreakBox);
    // If an edit leaves more than two characters, only the first two are kept and the cursor goes
    // to the end.
    connect(m_tiebreakBox, &QLineEdit::textEdited, this, [this](const QString& text) {
        if (text.size() > 2) {
            m_tiebreakBox->setText(text.left(2));
            m_tiebreakBox->setCursorPosition(2);
        }
    });
    // Tiebreak label and box are shown only when the pool uses a second tiebreak.
    const bool tiebreaker = rules.secondTiebreak != SecondTiebreak::None;
    m_tiebreakLabel->setVisible(tiebreaker);
    m_tiebreakBox->setVisible(tiebreaker);
    auto* monday = new QHBoxLayout;
    monday->addWidget(gameOfWeekLabel);
    monday->addWidget(m_tiebreakLabel);
    monday->addWidget(m_tiebreakBox);
    monday->addStretch();

    // Quick picks.
    auto* quickPicksFrame = ui::Group(QStringLiteral("Quick Picks"), this);
    quickPicksFrame->setObjectName(QStringLiteral("frQuikPix"));
    auto* quick = new QGridLayout(quickPicksFrame);
    auto* underdogsButton = ui::MakeButton(QStringLiteral("&Underdogs"), QStringLiteral("cmdUnd"), quickPicksFrame);
    auto* awayButton = ui::MakeButton(QStringLiteral("&Away"), QStringLiteral("cmdAway"), quickPicksFrame);
    auto* clearButton = ui::MakeButton(QStringLiteral("C&lear"), QStringLiteral("cmdClear"), quickPicksFrame);
    auto* homeButton = ui::MakeButton(QStringLiteral("Ho&me"), QStringLiteral("cmdHome"), quickPicksFrame);
    auto* favoritesButton = ui::MakeButton(QStringLiteral("&Favorites"), QStringLiteral("cmdFav"), quickPicksFrame);
    auto* randomPicksButton = ui::MakeButton(QStringLiteral("&Random"), QStringLiteral("cmdGms"), quickPicksFrame);
    quick->addWidget(underdogsButton, 0, 0);
    quick->addWidget(awayButton, 0, 1);
    quick->addWidget(clearButton, 0, 2);
    quick->addWidget(homeButton, 1, 0);
    quick->addWidget(favoritesButton, 1, 1);
    quick->addWidget(randomPicksButton, 1, 2);

    // Confidence points.
    auto* confidenceFrame = ui::Group(QStringLiteral("Confidence Points"), this);
    confidenceFrame->setObjectName(QStringLiteral("frConfidence"));
    m_confidenceFrame = confidenceFrame;
    auto* conf = new QGridLayout(confidenceFrame);
    auto* descendButton = ui::MakeButton(QStringLiteral("De&scend"), QStringLiteral("cmdCDescend"), confidenceFrame);
    auto* clearPointsButton = ui::MakeButton(QStringLiteral("Cl&ear"), QStringLiteral("cmdCClear"), confidenceFrame);
    auto* ascendButton = ui::MakeButton(QStringLiteral("Ascen&d"), QStringLiteral("cmdCAscend"), confidenceFrame);
    auto* randomPointsButton = ui::MakeButton(QStringLiteral("Ra&ndom"), QStringLiteral("CmdPts"), confidenceFrame);
    conf->addWidget(descendButton, 0, 0);
    conf->addWidget(clearPointsButton, 0, 1);
    conf->addWidget(ascendButton, 1, 0);
    conf->addWidget(randomPointsButton, 1, 1);
    confidenceFrame->setVisible(confidence);

    auto* okButton = ui::MakeButton(QStringLiteral("&OK"), QStringLiteral("cmdOK"), this);
    auto* cancelButton = ui::MakeButton(QStringLiteral("&Cancel"), QStringLiteral("cmdCancel"), this);
    // Clicking Cancel must not first check a confidence box being typed in;
    // Escape, the close box and Alt+C still do.
    cancelButton->setFocusPolicy(Qt::NoFocus);
    // The filter sees Cancel's mouse press and drops a pending box check before the click is
    // handled.
    cancelButton->installEventFilter(this);
    auto* helpButton = ui::MakeButton(QStringLiteral("&Help"), QStringLiteral("cmdHelp"), this);
    auto* buttons = new QVBoxLayout;
    buttons->addWidget(okButton);
    buttons->addWidget(cancelButton);
    buttons->addWidget(helpButton);

    auto* bottom = new QHBoxLayout;
    bottom->addWidget(quickPicksFrame);
    bottom->addWidget(confidenceFrame);
    bottom->addStretch();
    bottom->addLayout(buttons);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addLayout(games);
    layout->addLayout(monday);
    layout->addLayout(bottom);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    // Away, Home and Clear set every game, shown or not.
    connect(awayButton, &QPushButton::clicked, this, [this] {
        for (int game = 0; game < GamesPerWeek; ++game)
            setSide(game, PickSide::Away);
    });
    connect(homeButton, &QPushButton::clicked, this, [this] {
        for (int game = 0; game < GamesPerWeek; ++game)
            setSide(game, PickSide::Home);
    });
    connect(clearButton, &QPushButton::clicked, this, [this] {
        for (int game = 0; game < GamesPerWeek; ++game)
            setSide(game, PickSide::None);
        // Clear marks the week changed even when every game was already at None.
        markChanged();
    });
    // quickPick applies the given chooser to each scheduled game's record.
    connect(favoritesButton, &QPushButton::clicked, this, [this] { quickPick(&FavoritePick); });
    connect(underdogsButton, &QPushButton::clicked, this, [this] { quickPick(&UnderdogPick); });
    // Random sides are drawn only for scheduled games, one draw per shown game in game order.
    connect(randomPicksButton, &QPushButton::clicked, this, [this] {
        for (int game = 0; game < GamesPerWeek; ++game) {
            if (gameShown(game))
                setSide(game, RandomPick(m_random));
        }
        markChanged();
    });
    connect(clearPointsButton, &QPushButton::clicked, this, &PicksEditor::clearConfidence);
    // Ascend and Descend fill values from the week's range. Random uses the count of scheduled
    // games and the pool's maximum confidence points.
    connect(ascendButton, &QPushButton::clicked, this, [this] { fillConfidence(AscendingValues(m_range)); });
    connect(descendButton, &QPushButton::clicked, this, [this] { fillConfidence(DescendingValues(m_range)); });
    connect(randomPointsButton, &QPushButton::clicked, this,
            [this] { fillConfidence(RandomValues(m_games, m_context.season.Options.MaxCPoints, m_random)); });
    connect(okButton, &QPushButton::clicked, this, &PicksEditor::save);
    connect(cancelButton, &QPushButton::clicked, this, &PicksEditor::reject);
    connect(helpButton, &QPushButton::clicked, this, [this] { m_context.help.showTopic(this, kHelpTopic); });
    setHelpTopic(kHelpTopic);
}

// Any side other than Away or Home checks None.
void PicksEditor::setSide(int game, PickSide side)
{
    QRadioButton* button = side == PickSide::Away ? m_awayButtons[game]
        : side == PickSide::Home                  ? m_homeButtons[game]
                                                  : m_noPickButtons[game];
    button->setChecked(true);
}

// Hidden (unscheduled) games are left as they are.
void PicksEditor::quickPick(PickSide (*choose)(const GameRec&))
{
    for (int game = 0; game < GamesPerWeek; ++game) {
        if (gameShown(game))
            setSide(game, choose(gameOf(game)));
    }
}

// takeWeek must run while m_player still names the old member, or the edits shown would be stored
// under the new one.
void PicksEditor::selectPlayer(int index)
{
    takeWeek(week(), true);
    m_player = index;
    showWeek(week());
}

// Resets the record of shown picks and the scheduled-game count, then loads each scheduled game.
// Unscheduled games keep 0 in m_shownPicks and are skipped later.
void PicksEditor::showWeek(int week)
{
    m_shownPicks.fill(0);
    m_games = 0;
    const bool confidence = isConfidencePool();
    const Season& season = m_context.season;
    // With no members every game panel is hidden, and no other control is changed.
    if (m_working.empty()) {
        for (QFrame* panel : m_pickPanels)
            panel->hide();
        return;
    }
    PlayerWeeks& player = m_working[static_cast<std::size_t>(m_player)];
    // All available labels are shown first. Each value already used, and each value outside the
    // range, is hidden below.
    for (QLabel* label : m_availableLabels)
        label->setVisible(confidence);

    for (int game = 0; game < GamesPerWeek; ++game) {
        const GameRec& record = season.Games[week][game];
        // A team number of 0 on either side means the game slot is empty this week.
        const bool scheduled = record.AwayTeam != 0 && record.HomeTeam != 0;
        m_pickPanels[game]->setVisible(scheduled);
        m_confidenceBoxes[game]->setVisible(scheduled && confidence);
        if (!scheduled)
            continue;
        ++m_games;
        if (confidence) {
            const int value = player.conf[week][game];
            m_confidenceBoxes[game]->setText(value > 0 ? QString::number(value) : QString());
            // A stored value of 5 hides label 5. Values above GamesPerWeek have no label and hide
            // nothing.
            if (value >= 1 && value <= GamesPerWeek)
                m_availableLabels[value - 1]->hide();
        }
        const auto captions = CaptionsForGame(record, season.TeamNames[record.AwayTeam],
                                              season.TeamNames[record.HomeTeam], season.Options.PSEntrys);
        m_awayButtons[game]->setText(ui::ToQString(captions.away));
        m_homeButtons[game]->setText(ui::ToQString(captions.home));

        // The pick is a team number, matched against this game's two teams.
        const std::uint8_t pick = player.picks[week][game];
        m_shownPicks[game] = pick;
        if (pick == record.HomeTeam) {
            setSide(game, PickSide::Home);
        } else if (pick == record.AwayTeam) {
            setSide(game, PickSide::Away);
        } else if (pick == 0) {
            setSide(game, PickSide::None);
            // A game with no pick loses any confidence points in the working copy too, without
            // markChanged being called.
            player.conf[week][game] = 0;
            m_confidenceBoxes[game]->clear();
        } else {
            // A pick of a team no longer in this game: nothing is selected.
            m_sides[game]->setExclusive(false);
            for (QAbstractButton* button : m_sides[game]->buttons())
                button->setChecked(false);
            m_sides[game]->setExclusive(true);
        }
    }
    // m_shownTiebreak holds the exact text shown, so takeWeek can tell whether the box was edited.
    m_tiebreakBox->setText(QString::number(player.tiebreak[week]));
    m_shownTiebreak = m_tiebreakBox->text();
    // The range depends on how many games are scheduled this week and on MaxCPoints.
    m_range = RangeForWeek(m_games, season.Options.MaxCPoints);
    if (confidence) {
        for (int value = 1; value <= GamesPerWeek; ++value) {
            if (value < m_range.lowest || value > m_range.highest)
                m_availableLabels[value - 1]->hide();
        }
    }
}

// With store false the controls are only compared, so changes are flagged but the working copy
// stays as it was.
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
        // An unchecked group (checkedId -1) also gives 0. For example, a stored pick of team 12
        // that belongs to neither team shows nothing checked, reads back as 0, differs from the
        // shown 12, and so marks the week changed. With store true it also replaces the 12 with 0.
        const std::uint8_t pick = side == kAway ? record.AwayTeam : side == kHome ? record.HomeTeam : 0;
        if (pick != m_shownPicks[game])
            markChanged();
        if (store)
            player.picks[week][game] = pick;
        if (confidence) {
            // The box text becomes a number through ValueOfText and is then narrowed to a byte.
            const auto value = static_cast<std::uint8_t>(ValueOfText(ui::ToStdString(m_confidenceBoxes[game]->text())));
            // Confidence points typed by hand are changes too, so closing asks.
            if (value != player.conf[week][game])
                markChanged();
            if (store)
                player.conf[week][game] = value;
        }
    }
    // A stored value the two-digit box cannot show (an older file's 150)
    // stays as it is unless the box is edited.
    const auto tiebreak = m_tiebreakBox->text() != m_shownTiebreak
        ? static_cast<std::uint8_t>(ValueOfText(ui::ToStdString(m_tiebreakBox->text())))
        : player.tiebreak[week];
    // Both paths above give the stored value when the box is untouched, so no change is flagged.
    if (tiebreak != player.tiebreak[week])
        markChanged();
    if (store)
        player.tiebreak[week] = tiebreak;
}

// Only indices present in both the season and the working copy are copied. Confidence points go
// back only in a confidence pool, so otherwise the season's Conf values stay as loaded. The result
// is the status from SaveSeasonPool.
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

// Shows exactly the labels whose values fall inside the current range, whatever the boxes hold.
void PicksEditor::resetAvailable()
{
    for (int value = 1; value <= GamesPerWeek; ++value)
        m_availableLabels[value - 1]->setVisible(value >= m_range.lowest && value <= m_range.highest);
}

// A pending box check is dropped because the box is being cleared anyway. Hidden boxes are cleared
// too.
void PicksEditor::clearConfidence()
{
    m_uncheckedBox = -1;
    for (QLineEdit* box : m_confidenceBoxes) {
        // Only a box holding a positive value counts as a change.
        if (ValueOfText(ui::ToStdString(box->text())) > 0)
            markChanged();
        box->clear();
    }
    resetAvailable();
}

// Values go to the scheduled games in game order. For example, with games 0, 1 and 3 shown and
// values {3, 2, 1}, game 0 gets 3, game 1 gets 2 and game 3 gets 1, and surplus values are
// ignored. Hidden boxes keep their text.
void PicksEditor::fillConfidence(const std::vector<int>& values)
{
    m_uncheckedBox = -1;
    // Labels are rebuilt from nothing. Each value placed is hidden, and then every value outside
    // the range is hidden.
    for (QLabel* label : m_availableLabels)
        label->show();
    std::size_t next = 0;
    for (int game = 0; game < GamesPerWeek && next < values.size(); ++game) {
        if (!gameShown(game))
            continue;
        const int value = values[next++];
        m_confidenceBoxes[game]->setText(QString::number(value));
        if (value >= 1 && value <= GamesPerWeek)
            m_availableLabels[value - 1]->hide();
    }
    for (int value = 1; value <= GamesPerWeek; ++value) {
        if (value < m_range.lowest || value > m_range.highest)
            m_availableLabels[value - 1]->hide();
    }
    markChanged();
}

// The Cancel check matches on object name because only the button's local pointer exists. The
// press is still passed on, so the click goes ahead.
bool PicksEditor::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseButtonPress && watched->objectName() == QLatin1String("cmdCancel")) {
        m_uncheckedBox = -1;
        return WeekEditor::eventFilter(watched, event);
    }
    const auto it = std::find(m_confidenceBoxes.begin(), m_confidenceBoxes.end(), watched);
    if (it == m_confidenceBoxes.end())
        return WeekEditor::eventFilter(watched, event);
    const int game = static_cast<int>(it - m_confidenceBoxes.begin());
    QLineEdit* box = *it;
    switch (event->type()) {
    case QEvent::FocusIn:
        m_typedSinceFocus[game] = false;
        // Selecting the text is deferred to the event loop, so it runs after the box has finished
        // handling its own focus change.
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
            // Returning true consumes the key, so the box does not insert the digit again.
            return true;
        }
        // Backspace marks the box for checking but still reaches the box, which deletes the
        // character.
        if (key->key() == Qt::Key_Backspace) {
            m_typedSinceFocus[game] = true;
            m_uncheckedBox = game;
        }
        break;
    }
    case QEvent::FocusOut: {
        // A message box or another program taking the focus is no way out.
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        // Only the box whose check is pending schedules one, so leaving an untouched box asks
        // nothing.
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

// True when no box is waiting or the waiting box passes its check. A false result means the user
// chose to correct the box, and the caller must not go on.
bool PicksEditor::finishBoxEdit()
{
    return m_uncheckedBox < 0 || checkConfidenceBox(m_uncheckedBox);
}

bool PicksEditor::checkConfidenceBox(int game)
{
    // The pending mark is cleared before any message box opens, so the focus moves those boxes
    // cause cannot schedule a second check.
    m_uncheckedBox = -1;
    m_typedSinceFocus[game] = false;
    QLineEdit* box = m_confidenceBoxes[game];
    const QString text = box->text();
    // Empty boxes and boxes of unscheduled games always pass.
    if (text.isEmpty() || !gameShown(game))
        return true;
    // Boxes above first, then those below.
    for (int other = 0; other < GamesPerWeek; ++other) {
        if (other == game || !gameShown(other) || m_confidenceBoxes[other]->text() != text)
            continue;
        // Each duplicate asks again. Any answer but Yes goes on to the next box and then to the
        // range test.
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
    // With a range of 1 to 12, for example, a typed 14 asks. Declining keeps the 14, and its label
    // stays as it was.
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
    // Only an accepted in-range value hides its available label.
    if (value >= 1 && value <= GamesPerWeek)
        m_availableLabels[value - 1]->hide();
    return true;
}

void PicksEditor::done(int result)
{
    // The hand-over position is reset to 0 whenever the editor closes, whatever the result.
    m_context.handOver.SelPlayer = 0;
    WeekEditor::done(result);
}

}  // namespace tailgate
