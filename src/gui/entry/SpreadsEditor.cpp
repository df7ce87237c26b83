/*
 * Edits point spreads for each week's games. Each game's spread is held in m_working as an away
 * and home value, and the boxes show or take them as the pool's PSEntrys option places them.
 * BoxesForSpreads turns a stored pair into box values for showWeek, and SpreadsFromBoxes turns
 * typed box values back into the pair for takeWeek. KeepOneSize fixes the window's size across
 * weeks, and the constructor sets the placement heading from the rules' spreadEntry.
 * saveWorkingCopy writes only AwaySpread and HomeSpread back through saveGames.
 */
#include "gui/entry/SpreadsEditor.h"

#include "gui/platform/HelpViewer.h"
#include "gui/platform/KeyFilters.h"
#include "gui/platform/PoolContext.h"
#include "gui/platform/SpinButton.h"
#include "gui/platform/WindowHelpers.h"
#include "gui/platform/text.h"
#include "model/entry/entry_rules.h"
#include "model/files/pool_folder.h"
#include "model/files/season_load.h"
#include "model/season/pool_rules.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace tailgate {

namespace {
// Used both by the Help button and by setHelpTopic, so both open the same page.
constexpr int kHelpTopic = 3;

// The window keeps one size for every week, so that its week arrows stay
// under the mouse while the user pages: rows of unscheduled games keep
// their space, and the name columns are as wide as the widest team name.
void KeepOneSize(const GameRows& rows, const std::array<std::string, NumTeams>& teamNames)
{
    // Measured as a label shows the name, margins and rounding included.
    QLabel probe;
    // The probe uses the name labels' font, so each width is what that label would need.
    probe.setFont(rows.awayNames[0]->font());
    int widest = 0;
    for (const std::string& name : teamNames) {
        probe.setText(ui::ToQString(name));
        widest = std::max(widest, probe.sizeHint().width());
    }
    for (int game = 0; game < GamesPerWeek; ++game) {
        for (QWidget* widget : std::initializer_list<QWidget*>{rows.awayNames[game], rows.awayBoxes[game],
                                                               rows.homeBoxes[game], rows.homeNames[game]}) {
            QSizePolicy policy = widget->sizePolicy();
            // Hidden widgets keep their space, so a week with fewer scheduled games leaves its
            // empty rows in place.
            policy.setRetainSizeWhenHidden(true);
            widget->setSizePolicy(policy);
        }
        for (QLabel* label : {rows.awayNames[game], rows.homeNames[game]})
            label->setMinimumWidth(std::max(label->minimumWidth(), widest));
    }
}

}  // namespace

SpreadsEditor::SpreadsEditor(PoolContext& context, QWidget* parent)
    : WeekEditor(context, QStringLiteral("The Point Spreads have been changed."),
                 QStringLiteral("Cancel Point Spreads"), parent)
{
    setObjectName(QStringLiteral("frmSpreads"));
    setWindowTitle(QStringLiteral("Enter Point Spreads"));
    // The rules decide which heading is shown; showWeek and takeWeek read the PSEntrys option
    // directly.
    const SpreadSide entry = RulesOf(context.season.Options).spreadEntry;

    auto* placementLabel
        = new QLabel(entry == SpreadSide::Underdog ? QStringLiteral(" Place Point Spreads Next to Underdog ")
                                                   : QStringLiteral("Place Point Spreads Next to Favorite"),
                     this);
    placementLabel->setObjectName(QStringLiteral("lblFavUnd"));
    placementLabel->setAlignment(Qt::AlignCenter);
    QFont bold = placementLabel->font();
    bold.setBold(true);
    placementLabel->setFont(bold);

    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(10);
    grid->setVerticalSpacing(3);
    auto* awayHead = new QLabel(QStringLiteral("Away"), this);
    auto* homeHead = new QLabel(QStringLiteral("Home"), this);
    awayHead->setAlignment(Qt::AlignRight);
    grid->addWidget(awayHead, 0, 0);
    grid->addWidget(homeHead, 0, 3);
    // Digits plus '.', so spreads with a fraction such as 3.5 can be typed.
    m_rows.build(this, grid, 1, ui::Digits + QStringLiteral("."), QStringLiteral("Spread"));
    // Must follow build, since it sizes the labels and boxes that build creates.
    KeepOneSize(m_rows, context.season.TeamNames);
    // Both away and home boxes share onTextEdited, so the same text rule applies on both sides.
    for (QLineEdit* box : m_rows.awayBoxes)
        connect(box, &QLineEdit::textEdited, this, [this, box] { onTextEdited(box); });
    for (QLineEdit* box : m_rows.homeBoxes)
        connect(box, &QLineEdit::textEdited, this, [this, box] { onTextEdited(box); });

    auto* helpButton = new QPushButton(QStringLiteral("&Help"), this);
    helpButton->setObjectName(QStringLiteral("cmdHelp"));
    auto* bottom = weekBar(QStringLiteral("Week"), QStringLiteral("Label200"), QStringLiteral("cmdOK"),
                           QStringLiteral("cmdCancel"), {helpButton});

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(placementLabel);
    layout->addLayout(grid);
    layout->addLayout(bottom);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    connect(helpButton, &QPushButton::clicked, this, [this] { m_context.help.showTopic(this, kHelpTopic); });

    for (int week = 0; week < NumWeeks; ++week)
        for (int game = 0; game < GamesPerWeek; ++game)
            m_working[week][game]
                = {context.season.Games[week][game].AwaySpread, context.season.Games[week][game].HomeSpread};
    setHelpTopic(kHelpTopic);
    start();
    adjustSize();
    ui::CenterForm(*this);
    // After centring, the window is moved 200 twips higher.
    move(x(), y() - ui::Twips(200));
}

void SpreadsEditor::onTextEdited(QLineEdit* box)
{
    const std::string text = ui::ToStdString(box->text());
    // SettleSpreadText decides what the box may hold. When it changes the text, the cursor goes to
    // the end so the next key is added after the kept characters.
    const std::string ruled = SettleSpreadText(text);
    if (ruled != text) {
        box->setText(ui::ToQString(ruled));
        box->setCursorPosition(static_cast<int>(box->text().size()));
    }
}

void SpreadsEditor::showWeek(int week)
{
    const std::string& entry = m_context.season.Options.PSEntrys;
    for (int game = 0; game < GamesPerWeek; ++game) {
        const GameRec& record = m_context.season.Games[week][game];
        if (!m_rows.showGame(game, record, m_context.season.TeamNames))
            continue;
        // m_working holds the spread per team. BoxesForSpreads decides from the entry option which
        // box shows it, so the same pair can appear beside the underdog or beside the favourite.
        const auto boxes = BoxesForSpreads(m_working[week][game].away, m_working[week][game].home, entry);
        m_rows.awayBoxes[game]->setText(ui::ToQString(SpreadText(boxes.awayBox)));
        m_rows.homeBoxes[game]->setText(ui::ToQString(SpreadText(boxes.homeBox)));
    }
    if (!m_rows.awayBoxes[0]->isHidden())
        m_rows.awayBoxes[0]->setFocus();
}

void SpreadsEditor::takeWeek(int week, bool store)
{
    const std::string& entry = m_context.season.Options.PSEntrys;
    for (int game = 0; game < GamesPerWeek; ++game) {
        // A hidden home box means the game was not shown for this week; its working spreads are
        // left as they are.
        if (m_rows.homeBoxes[game]->isHidden())
            continue;
        // Each box's text is read as a number and narrowed to float, matching the Spreads fields.
        const SpreadBoxes boxes{static_cast<float>(ValueOfText(ui::ToStdString(m_rows.awayBoxes[game]->text()))),
                                static_cast<float>(ValueOfText(ui::ToStdString(m_rows.homeBoxes[game]->text())))};
        Spreads typed;
        // Reverses BoxesForSpreads, so the stored pair is compared on the same terms as the one
        // showWeek displayed.
        SpreadsFromBoxes(boxes, entry, typed.away, typed.home);
        Spreads& working = m_working[week][game];
        // The floats are compared exactly; any difference marks the window changed even when store
        // is false.
        if (typed.away != working.away || typed.home != working.home)
            markChanged();
        if (store)
            working = typed;
    }
}

Status SpreadsEditor::saveWorkingCopy()
{
    return saveGames([this](GameRec& record, int week, int game) {
        record.AwaySpread = m_working[week][game].away;
        record.HomeSpread = m_working[week][game].home;
    });
}

}  // namespace tailgate
