/*
 * Edits which two teams meet in each game of each week, kept as away and home team numbers in
 * m_working, copied from the season's games when the window opens. The overrides showWeek and
 * takeWeek move one week between m_working and thirty combo boxes. All the boxes share one model
 * of team names in list order: each line carries its team number, and m_position maps a team
 * number back to its line. confirmSave warns when a team appears twice in a week, and
 * saveWorkingCopy writes only the away and home team fields back through saveGames.
 */
#include "gui/entry/ScheduleEditor.h"

#include "gui/platform/Accessibility.h"
#include "gui/platform/Dialogs.h"
#include "gui/platform/PoolContext.h"
#include "gui/platform/SpinButton.h"
#include "gui/platform/WindowHelpers.h"
#include "gui/platform/text.h"
#include "model/entry/entry_rules.h"
#include "model/files/pool_folder.h"
#include "model/files/season_load.h"
#include "model/season/team_table.h"
#include "model/text/plain_text.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QStandardItemModel>
#include <QVBoxLayout>

#include <algorithm>
#include <numeric>

namespace tailgate {

namespace {

// One bold, centred letter with the given object name, such as "Label3_0".
QLabel* Letter(QChar letter, const QString& name, QWidget* parent)
{
    auto* label = new QLabel(QString(letter), parent);
    label->setObjectName(name);
    label->setAlignment(Qt::AlignCenter);
    QFont font = label->font();
    font.setBold(true);
    label->setFont(font);
    return label;
}

// "AWAY" and "TEAM" (or "HOME" and "TEAM") down the edge, one letter a line.
QVBoxLayout* LetterColumn(const QString& word, const QString& arrayName, QWidget* parent)
{
    // The stretches above and below centre the letters vertically. Both words passed are four
    // letters long, so index 4 is where "TEAM" begins and gets the 12-pixel gap: A W A Y, gap, T E
    // A M, named arrayName0 to arrayName7.
    auto* column = new QVBoxLayout;
    column->addStretch();
    const QString letters = word + QStringLiteral("TEAM");
    for (int i = 0; i < letters.size(); ++i) {
        if (i == 4)
            column->addSpacing(12);
        column->addWidget(Letter(letters.at(i), arrayName + QString::number(i), parent));
    }
    column->addStretch();
    return column;
}

}  // namespace

ScheduleEditor::ScheduleEditor(PoolContext& context, QWidget* parent)
    : WeekEditor(context, QStringLiteral("The Schedule has been changed."),
                 QStringLiteral("Cancel Team Schedule Setup"), parent)
{
    setObjectName(QStringLiteral("frmSchedule"));
    setWindowTitle(QStringLiteral("Set Up Weekly Schedule"));
    // Must come before the loop below, which gives every chooser m_teams as its model.
    buildTeamList();

    auto* games = new QGridLayout;
    games->setVerticalSpacing(3);
    games->setHorizontalSpacing(12);
    for (int game = 0; game < GamesPerWeek; ++game) {
        for (int side = 0; side < 2; ++side) {
            // Boxes are indexed 2 * game + side, with away even and home odd: game 3 uses boxes 6
            // and 7. showWeek and takeWeek rely on the same indexing.
            const int element = 2 * game + side;
            auto* chooser = new QComboBox(this);
            chooser->setObjectName(QStringLiteral("Combo1_%1").arg(element));
            ui::NameChooser(*chooser,
                            QStringLiteral("%1 team, game %2")
                                .arg(side == 0 ? QStringLiteral("Away") : QStringLiteral("Home"))
                                .arg(game + 1));
            chooser->setModel(m_teams);
            chooser->setMaxVisibleItems(20);
            chooser->setMinimumWidth(ui::Twips(2700));
            // Sized for the longest team name, so the thirty lists need not
            // measure every team when the window opens.
            chooser->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
            chooser->setMinimumContentsLength(static_cast<int>(TeamNameLength));
            // Routes the box's key presses through eventFilter below, which handles the space key.
            chooser->installEventFilter(this);
            m_teamChoosers[element] = chooser;
        }
        // Only the game of the week moves down one row, so it sits under the bold heading placed
        // in row GameOfTheWeek below.
        const int row = game == GameOfTheWeek ? game + 1 : game;
        auto* number = new QLabel(QString::number(game + 1), this);
        number->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        games->addWidget(number, row, 0);
        games->addWidget(m_teamChoosers[2 * game], row, 1);
        games->addWidget(new QLabel(QStringLiteral("at"), this), row, 2);
        games->addWidget(m_teamChoosers[2 * game + 1], row, 3);
    }
    auto* gameOfWeekLabel = new QLabel(QStringLiteral("Game of the Week"), this);
    gameOfWeekLabel->setObjectName(QStringLiteral("Label1"));
    gameOfWeekLabel->setAlignment(Qt::AlignCenter);
    QFont bold = gameOfWeekLabel->font();
    bold.setBold(true);
    gameOfWeekLabel->setFont(bold);
    // The heading spans the away box, "at" and the home box (columns 1 to 3), not the number
    // column.
    games->addWidget(gameOfWeekLabel, GameOfTheWeek, 1, 1, 3);

    auto* body = new QHBoxLayout;
    // Away letters run down the left of the grid and home letters down the right, named
    // Label3_0..7 and Label4_0..7.
    body->addLayout(LetterColumn(QStringLiteral("AWAY"), QStringLiteral("Label3_"), this));
    body->addLayout(games);
    body->addLayout(LetterColumn(QStringLiteral("HOME"), QStringLiteral("Label4_"), this));

    auto* hintButton = new QPushButton(QStringLiteral("&Hint"), this);
    hintButton->setObjectName(QStringLiteral("cmdHint"));
    auto* bottom = weekBar(QStringLiteral("WEEK"), QStringLiteral("Label2"), QStringLiteral("CmdOK"),
                           QStringLiteral("CmdCancel"), {hintButton});

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(body);
    layout->addLayout(bottom);
    // The window takes its layout's size and cannot be resized.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    connect(hintButton, &QPushButton::clicked, this, [this] {
        m_context.dialogs.message(this,
                                  QStringLiteral("You can easily enter the weekly schedule by typing the first "
                                                 "letter of the team and then using the up/down arrow keys. Use the "
                                                 "TAB key to move from box to box."),
                                  QStringLiteral("Entering Schedule"), ui::MsgCode::Information);
    });

    // Only team numbers are copied; the season itself stays unchanged until saveWorkingCopy runs.
    for (int week = 0; week < NumWeeks; ++week)
        for (int game = 0; game < GamesPerWeek; ++game)
            m_working[week][game]
                = {context.season.Games[week][game].AwayTeam, context.season.Games[week][game].HomeTeam};
    setHelpTopic(20);
    start();
    adjustSize();
    ui::CenterForm(*this);
}

void ScheduleEditor::buildTeamList()
{
    // The lines sorted as a sorted list sorts them (blank "no team" first),
    // and where each team's line ended up.
    std::array<int, NumTeams> order{};
    // Starts as 0, 1, 2 and so on, including team 0, the blank "no team" line.
    std::iota(order.begin(), order.end(), 0);
    const auto& names = m_context.season.TeamNames;
    // A stable sort keeps team-number order among names that ListOrderLess ranks equal, so such
    // names always appear in the same order.
    std::stable_sort(order.begin(), order.end(), [&names](int a, int b) { return ListOrderLess(names[a], names[b]); });

    m_teams = new QStandardItemModel(this);
    for (int line = 0; line < NumTeams; ++line) {
        const int team = order[line];
        auto* item = new QStandardItem(ui::ToQString(names[team]));
        // The team number rides in UserRole; takeWeek reads it back through currentData.
        item->setData(team, Qt::UserRole);
        m_teams->appendRow(item);
        m_position[team] = line;
    }
}

void ScheduleEditor::showWeek(int week)
{
    for (int game = 0; game < GamesPerWeek; ++game) {
        // A pairing's team number becomes a list line through m_position, because the boxes list
        // teams in sorted order, not by number.
        m_teamChoosers[2 * game]->setCurrentIndex(m_position[m_working[week][game].away]);
        m_teamChoosers[2 * game + 1]->setCurrentIndex(m_position[m_working[week][game].home]);
    }
    m_teamChoosers[0]->setFocus();
}

void ScheduleEditor::takeWeek(int week, bool store)
{
    for (int game = 0; game < GamesPerWeek; ++game) {
        // currentData returns the UserRole team number, not the line; a QVariant with no value
        // converts to 0, the blank team.
        const auto away = static_cast<std::uint8_t>(m_teamChoosers[2 * game]->currentData().toInt());
        const auto home = static_cast<std::uint8_t>(m_teamChoosers[2 * game + 1]->currentData().toInt());
        Pairing& working = m_working[week][game];
        // A difference is flagged even when store is false, so a comparison alone can still mark
        // the week changed.
        if (away != working.away || home != working.home)
            markChanged();
        if (store)
            working = {away, home};
    }
}

bool ScheduleEditor::eventFilter(QObject* watched, QEvent* event)
{
    // A blank is part of a name ("ny g", "san f"): it searches the list like
    // any other character instead of opening it.
    auto* chooser = qobject_cast<QComboBox*>(watched);
    // Only a plain space is taken; Shift+Space and other keys keep their usual handling.
    if (chooser != nullptr && event->type() == QEvent::KeyPress
        && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Space
        && static_cast<QKeyEvent*>(event)->modifiers() == Qt::NoModifier) {
        QAbstractItemView* view = chooser->view();
        // Starts the view's search from the box's current line. keyboardSearch adds the blank to
        // the characters typed shortly before, so typing "ny", a space, then "g" keeps narrowing
        // the same search.
        view->setCurrentIndex(m_teams->index(chooser->currentIndex(), 0));
        view->keyboardSearch(QStringLiteral(" "));
        // The row the search landed on is copied back into the box.
        if (view->currentIndex().isValid())
            chooser->setCurrentIndex(view->currentIndex().row());
        // Consuming the event stops the combo box from opening its popup on Space.
        return true;
    }
    return WeekEditor::eventFilter(watched, event);
}

bool ScheduleEditor::confirmSave()
{
    // A copy of the season's games, with the working pairings laid in, so the check sees the
    // schedule that would be saved without changing the season.
    GameTable games = m_context.season.Games;
    for (int week = 0; week < NumWeeks; ++week) {
        for (int game = 0; game < GamesPerWeek; ++game) {
            games[week][game].AwayTeam = m_working[week][game].away;
            games[week][game].HomeTeam = m_working[week][game].home;
        }
    }
    // Each entry is one line of text; an empty list lets the save go ahead without asking.
    const std::vector<std::string> clashes = ScheduleClashes(games, m_context.season.TeamNames);
    if (clashes.empty())
        return true;
    QString list;
    for (const std::string& line : clashes)
        list += ui::ToQString(line) + QLatin1Char('\n');
    // Only Yes returns true; any other answer stops the save.
    return m_context.dialogs.message(this,
                                     QStringLiteral("A team is named more than once in a week:\n\n%1\nThe picks "
                                                    "window cannot tell such games apart. Save the schedule anyway?")
                                         .arg(list),
                                     QStringLiteral("Check Schedule"), ui::MsgCode::YesNoExclamation)
        == ui::Answer::Yes;
}

Status ScheduleEditor::saveWorkingCopy()
{
    // saveGames passes in each game's record; only the away and home team fields are changed.
    return saveGames([this](GameRec& record, int week, int game) {
        record.AwayTeam = m_working[week][game].away;
        record.HomeTeam = m_working[week][game].home;
    });
}

}  // namespace tailgate
