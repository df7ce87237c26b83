/*
 * Edits each week's final scores on a full copy of the season's game table, m_working. showWeek
 * fills the two score boxes of each game that GameRows chooses to show. takeWeek reads the boxes
 * back for scheduled games, stores them through SetGameScores, and marks the window changed when
 * they differ. saveWorkingCopy copies the scores and the winner and loser fields into the saved
 * games, leaving teams and spreads untouched.
 */
#include "gui/entry/ScoresEditor.h"

#include "gui/platform/KeyFilters.h"
#include "gui/platform/PoolContext.h"
#include "gui/platform/SpinButton.h"
#include "gui/platform/WindowHelpers.h"
#include "gui/platform/text.h"
#include "model/entry/entry_rules.h"
#include "model/files/pool_folder.h"
#include "model/files/season_load.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace tailgate {

ScoresEditor::ScoresEditor(PoolContext& context, QWidget* parent)
    : WeekEditor(context, QStringLiteral("The Game Scores have been changed."), QStringLiteral("Cancel Game Scores"),
                 parent),
      m_working(context.season.Games)
{
    setObjectName(QStringLiteral("frmScores"));
    setWindowTitle(QStringLiteral("Enter Game Scores"));

    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(10);
    grid->setVerticalSpacing(3);
    auto* awayHead = new QLabel(QStringLiteral("Away"), this);
    awayHead->setAlignment(Qt::AlignRight);
    grid->addWidget(awayHead, 0, 0);
    grid->addWidget(new QLabel(QStringLiteral("Home"), this), 0, 3);
    // The game rows start at grid row 1, under the Away and Home headings, and their boxes accept
    // digits only.
    m_rows.build(this, grid, 1, ui::Digits, QStringLiteral("Score"));
    for (auto* boxes : {&m_rows.awayBoxes, &m_rows.homeBoxes}) {
        for (QLineEdit* box : *boxes) {
            // Each edit passes through CutScoreText. When it changes the text, the cursor goes to
            // the end so typing carries on after the kept characters.
            connect(box, &QLineEdit::textEdited, this, [box] {
                const std::string text = ui::ToStdString(box->text());
                const std::string cut = CutScoreText(text);
                if (cut != text) {
                    box->setText(ui::ToQString(cut));
                    box->setCursorPosition(static_cast<int>(box->text().size()));
                }
            });
        }
    }

    auto* bottom = weekBar(QStringLiteral("Week"), QStringLiteral("Label200"), QStringLiteral("cmdOK"),
                           QStringLiteral("cmdCancel"));

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addLayout(bottom);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    setHelpTopic(21);
    start();
    adjustSize();
    ui::CenterForm(*this);
}

void ScoresEditor::showWeek(int week)
{
    for (int game = 0; game < GamesPerWeek; ++game) {
        const GameRec& record = m_context.season.Games[week][game];
        // When showGame returns false, that game's boxes are not filled.
        if (!m_rows.showGame(game, record, m_context.season.TeamNames))
            continue;
        m_rows.awayBoxes[game]->setText(QString::number(m_working[week][game].AwayScore));
        m_rows.homeBoxes[game]->setText(QString::number(m_working[week][game].HomeScore));
    }
    // Focus goes to the first away box only if it is shown.
    if (!m_rows.awayBoxes[0]->isHidden())
        m_rows.awayBoxes[0]->setFocus();
}

void ScoresEditor::takeWeek(int week, bool store)
{
    for (int game = 0; game < GamesPerWeek; ++game) {
        GameRec& working = m_working[week][game];
        // A game with team 0 on either side is unscheduled; its boxes are not read and its stored
        // scores stay as they were.
        if (working.AwayTeam == 0 || working.HomeTeam == 0)
            continue;
        const auto home = static_cast<std::uint8_t>(ValueOfText(ui::ToStdString(m_rows.homeBoxes[game]->text())));
        const auto away = static_cast<std::uint8_t>(ValueOfText(ui::ToStdString(m_rows.awayBoxes[game]->text())));
        if (home != working.HomeScore || away != working.AwayScore)
            markChanged();
        // SetGameScores is used rather than assigning the two scores, because GameRec also holds
        // winner, loser and their scores, which saveWorkingCopy copies below.
        if (store)
            SetGameScores(working, away, home);
    }
}

Status ScoresEditor::saveWorkingCopy()
{
    // Six result fields are copied; team numbers and spreads in the target record are kept.
    return saveGames([this](GameRec& target, int week, int game) {
        const GameRec& source = m_working[week][game];
        target.HomeScore = source.HomeScore;
        target.AwayScore = source.AwayScore;
        target.WinScore = source.WinScore;
        target.LoseScore = source.LoseScore;
        target.Winner = source.Winner;
        target.Loser = source.Loser;
    });
}

}  // namespace tailgate
