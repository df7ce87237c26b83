/*
 * Shows the pool options as grouped radio buttons and two check boxes, backed by an
 * OptionsControls value built from the season's options. Each click writes into m_controls, for
 * some groups through its choose/set methods, and showControls then re-checks every widget from
 * m_controls. m_opening keeps the starting state for spotting changes. Saving first refuses a
 * missing game-of-the-week scoring choice, and it skips the write when nothing changed. Otherwise
 * it writes the settings file and only then copies the new options into the season. OK saves, and
 * closing in any other way asks first whether to save changes.
 */
#include "gui/options/OptionsWindow.h"

#include "gui/platform/Dialogs.h"
#include "gui/platform/HelpViewer.h"
#include "gui/platform/PoolContext.h"
#include "gui/platform/WindowHelpers.h"
#include "gui/platform/text.h"
#include "model/files/pool_folder.h"
#include "model/files/profile_file.h"
#include "model/files/season_load.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace tailgate {
namespace {

// Help topic that the Help button opens.
constexpr int kHelpTopic = 5;

// Group box carrying an object name, built from a Latin-1 literal.
QGroupBox* Frame(const char* name, const QString& title, QWidget* parent)
{
    auto* frame = ui::Group(title, parent);
    frame->setObjectName(QString::fromLatin1(name));
    return frame;
}

// Radio button with its object name and tooltip; the caller adds it to a button group with an id.
QRadioButton* Option(const QString& name, const QString& caption, const QString& tip, QWidget* parent)
{
    auto* button = new QRadioButton(caption, parent);
    button->setObjectName(name);
    button->setToolTip(tip);
    return button;
}

// Checks the group's button with that id, or none of them for -1.
void SelectInGroup(QButtonGroup& group, int id)
{
    // An exclusive group will not uncheck its checked button. Exclusivity is turned off so that id
    // -1 can leave every button unchecked, then turned back on.
    group.setExclusive(false);
    for (QAbstractButton* button : group.buttons())
        button->setChecked(group.id(button) == id);
    group.setExclusive(true);
}

}  // namespace

// m_opening is copied from m_controls, which works only because m_controls is declared before
// m_opening in the class.
OptionsWindow::OptionsWindow(PoolContext& context, QWidget* parent)
    : QDialog(parent), m_context(context), m_controls(ControlsFromOptions(context.season.Options)),
      m_opening(m_controls)
{
    setObjectName(QStringLiteral("frmOptions"));
    setWindowTitle(QString());
    // No caption is shown; a screen reader still says what the window is.
    setAccessibleName(QStringLiteral("Pool Options"));
    // The controls must exist before showControls, which dereferences every widget pointer.
    buildControls();
    showControls();
    // layout() is the outer QVBoxLayout that buildControls set on the dialog, and the fixed-size
    // constraint keeps the dialog at its layout's size.
    layout()->setSizeConstraint(QLayout::SetFixedSize);
    ui::CenterForm(*this);
}

void OptionsWindow::buildControls()
{
    auto* outer = new QVBoxLayout(this);
    // The outer frame's font is made bold and one point larger. Child widgets inherit this font,
    // which is why each inner frame resets its font further down.
    auto* optionsFrame = Frame("SSFrame1", QStringLiteral("Unia Pool Options"), this);
    QFont titleFont = font();
    titleFont.setBold(true);
    titleFont.setPointSizeF(titleFont.pointSizeF() + 1);
    optionsFrame->setFont(titleFont);
    outer->addWidget(optionsFrame);
    auto* grid = new QGridLayout(optionsFrame);

    // Point spreads.
    auto* spreadsFrame = Frame("SSFrame2", QStringLiteral("Point Spreads"), optionsFrame);
    auto* underdogOption = Option(QStringLiteral("OpUnd"), QStringLiteral("&Underdog Gets Points"),
                                  QStringLiteral("When inputting spreads, Underdog gets the points."), spreadsFrame);
    auto* favoriteOption = Option(QStringLiteral("OpFav"), QStringLiteral("&Favorite Gets Points"),
                                  QStringLiteral("When inputting spreads, Favorite gets the points."), spreadsFrame);
    m_useSpreadsCheck = new QCheckBox(QStringLiteral("Use Point &Spreads in Pool"), spreadsFrame);
    m_useSpreadsCheck->setObjectName(QStringLiteral("ckPS"));
    m_useSpreadsCheck->setToolTip(QStringLiteral("Player must beat the spread to earn a win."));
    // Spread entry ids: 0 for underdog, 1 for favorite. The spreads check box stays outside the
    // group and is handled separately.
    m_spreadEntry = new QButtonGroup(this);
    m_spreadEntry->addButton(underdogOption, 0);
    m_spreadEntry->addButton(favoriteOption, 1);
    auto* spreads = new QVBoxLayout(spreadsFrame);
    spreads->addWidget(underdogOption);
    spreads->addWidget(favoriteOption);
    spreads->addWidget(m_useSpreadsCheck);

    // Game of the week scoring.
    auto* gameOfWeekFrame = Frame("frMonday", QStringLiteral("Game of the Week Tiebreaker"), optionsFrame);
    // Scoring ids: 0 for total points, 1 for winning margin.
    m_gameOfWeekPointsOptions = new QButtonGroup(this);
    m_gameOfWeekPointsOptions->addButton(Option(QStringLiteral("OpTb0"), QStringLiteral("Total &Points"),
                                                QStringLiteral("Add up both teams score."), gameOfWeekFrame),
                                         0);
    m_gameOfWeekPointsOptions->addButton(Option(QStringLiteral("OpTb1"), QStringLiteral("Winning &Margin"),
                                                QStringLiteral("Subtract loser's points from winners points."),
                                                gameOfWeekFrame),
                                         1);
    auto* monday = new QVBoxLayout(gameOfWeekFrame);
    for (QAbstractButton* button : m_gameOfWeekPointsOptions->buttons())
        monday->addWidget(button);

    // Pool winners.
    auto* winnersFrame = Frame("SSFrame4", QStringLiteral("Determine Pool Winners By"), optionsFrame);
    // Pool sort ids 0 to 2 become m_controls.poolSort directly.
    m_poolSortOptions = new QButtonGroup(this);
    m_poolSortOptions->addButton(Option(QStringLiteral("OpSort0"), QStringLiteral("&Winning Pct."),
                                        QStringLiteral("Primary pool sort is weekly winning pct."), winnersFrame),
                                 0);
    m_poolSortOptions->addButton(Option(QStringLiteral("OpSort1"), QStringLiteral("&Total Wins"),
                                        QStringLiteral("Primary pool sort are most weekly wins."), winnersFrame),
                                 1);
    m_poolSortOptions->addButton(Option(QStringLiteral("OpSort2"), QStringLiteral("Confi&dence Points"),
                                        QStringLiteral("Primary pool sort are confidence points won."), winnersFrame),
                                 2);
    auto* sort = new QVBoxLayout(winnersFrame);
    for (QAbstractButton* button : m_poolSortOptions->buttons())
        sort->addWidget(button);

    // Confidence points.
    auto* confidenceFrame = Frame("SSFrame5", QStringLiteral("Confidence Points"), optionsFrame);
    // Confidence ids: 0 for 15 down, 1 for one up to the number of games.
    m_confidenceRangeOptions = new QButtonGroup(this);
    m_confidenceRangeOptions->addButton(
        Option(QStringLiteral("OpCPts0"), QStringLiteral("15 Down To &XX"),
               QStringLiteral("Regardless of how many games are scheduled, top pick gets 15 points"), confidenceFrame),
        0);
    m_confidenceRangeOptions->addButton(Option(QStringLiteral("OpCPts1"), QStringLiteral("&1 To MaxGames"),
                                               QStringLiteral("Top pick is the number of games scheduled."),
                                               confidenceFrame),
                                        1);
    auto* confidence = new QVBoxLayout(confidenceFrame);
    for (QAbstractButton* button : m_confidenceRangeOptions->buttons())
        confidence->addWidget(button);

    // Tiebreakers.
    auto* tiebreakFrame = Frame("SSFrame6", QStringLiteral("Tiebreak Method"), optionsFrame);
    auto* first = new QLabel(QStringLiteral("FIRST TIEBREAKER"), tiebreakFrame);
    first->setObjectName(QStringLiteral("Label2_0"));
    auto* second = new QLabel(QStringLiteral("SECOND TIEBREAKER"), tiebreakFrame);
    second->setObjectName(QStringLiteral("Label2_1"));
    // Tiebreak ids 0 to 3. The grid below puts ids 0 and 1 in the left column and ids 2 and 3 in
    // the right one.
    m_tiebreakMethodOptions = new QButtonGroup(this);
    m_tiebreakMethodOptions->addButton(
        Option(QStringLiteral("OpTBMethod0"), QStringLiteral("&Game of the Week Tiebreaker"),
               QStringLiteral("Use the Game of the Week as Pool Tiebreaker"), tiebreakFrame),
        0);
    m_tiebreakMethodOptions->addButton(Option(QStringLiteral("OpTBMethod1"), QStringLiteral("Total W&ins"),
                                              QStringLiteral("Use a Player's Weekly total wins as Pool Tiebreaker"),
                                              tiebreakFrame),
                                       1);
    m_tiebreakMethodOptions->addButton(Option(QStringLiteral("OpTBMethod2"), QStringLiteral("Winni&ng Pct"),
                                              QStringLiteral("Use a Players Weekly Win Pct. as Pool Tiebreaker"),
                                              tiebreakFrame),
                                       2);
    m_tiebreakMethodOptions->addButton(Option(QStringLiteral("OpTBMethod3"), QStringLiteral("No Tie&breakers in Pool"),
                                              QStringLiteral("Don't use any tiebreakers in pool."), tiebreakFrame),
                                       3);
    m_secondTiebreakCheck = new QCheckBox(QStringLiteral("Use Game of the Wee&k Tiebreaker"), tiebreakFrame);
    m_secondTiebreakCheck->setObjectName(QStringLiteral("ckMondayAlso"));
    m_secondTiebreakCheck->setToolTip(QStringLiteral("Also include this as a secondary tiebreaker."));
    auto* tiebreak = new QGridLayout(tiebreakFrame);
    tiebreak->addWidget(first, 0, 0);
    tiebreak->addWidget(m_tiebreakMethodOptions->button(0), 1, 0);
    tiebreak->addWidget(m_tiebreakMethodOptions->button(1), 2, 0);
    tiebreak->addWidget(m_tiebreakMethodOptions->button(2), 1, 1);
    tiebreak->addWidget(m_tiebreakMethodOptions->button(3), 2, 1);
    tiebreak->addWidget(second, 3, 0);
    // The second-tiebreaker check box spans both columns under its label.
    tiebreak->addWidget(m_secondTiebreakCheck, 4, 0, 1, 2);

    // Only the outer title is bold.
    QFont plain = font();
    plain.setBold(false);
    plain.setPointSizeF(font().pointSizeF());
    // Setting a font on each inner frame stops it from inheriting the enlarged bold outer font,
    // and its own buttons inherit the plain one.
    for (QGroupBox* frame : {spreadsFrame, gameOfWeekFrame, winnersFrame, confidenceFrame, tiebreakFrame})
        frame->setFont(plain);
    // Two columns: spreads above game of the week on the left, winners above confidence on the
    // right, and tiebreaks across the bottom.
    grid->addWidget(spreadsFrame, 0, 0);
    grid->addWidget(winnersFrame, 0, 1);
    grid->addWidget(gameOfWeekFrame, 1, 0);
    grid->addWidget(confidenceFrame, 1, 1);
    grid->addWidget(tiebreakFrame, 2, 0, 1, 2);

    // Buttons: OK and Help show pictures, not words.
    auto* okButton = new QPushButton(QIcon(QStringLiteral(":/art/ok.svg")), QString(), this);
    okButton->setObjectName(QStringLiteral("cmdOK"));
    okButton->setToolTip(QStringLiteral("Exit and SAVE changes."));
    // With no text, the accessible name gives screen readers a word for the picture-only button.
    okButton->setAccessibleName(QStringLiteral("OK"));
    okButton->setDefault(true);
    auto* helpButton = new QPushButton(QIcon(QStringLiteral(":/art/help.svg")), QString(), this);
    helpButton->setObjectName(QStringLiteral("cmdHelp"));
    helpButton->setToolTip(QStringLiteral("The most important button in the program !"));
    helpButton->setAccessibleName(QStringLiteral("Help"));
    auto* cancelButton = new QPushButton(QStringLiteral("&Cancel"), this);
    cancelButton->setObjectName(QStringLiteral("cmdCancel"));
    cancelButton->setToolTip(QStringLiteral("Exit without saving changes."));
    for (auto* button : {okButton, helpButton, cancelButton}) {
        button->setMinimumSize(ui::Twips(1215), ui::Twips(495));
        button->setIconSize(QSize(22, 22));
    }
    auto* buttons = new QHBoxLayout;
    // Stretches on both sides center the three buttons.
    buttons->addStretch();
    buttons->addWidget(okButton);
    buttons->addWidget(helpButton);
    buttons->addWidget(cancelButton);
    buttons->addStretch();
    outer->addLayout(buttons);

    // Tab follows the eye: row by row, one stop per group of option buttons.
    QList<QWidget*> order{underdogOption, favoriteOption, m_useSpreadsCheck};
    for (QButtonGroup* group : {m_poolSortOptions, m_gameOfWeekPointsOptions, m_confidenceRangeOptions})
        for (QAbstractButton* button : group->buttons())
            order.append(button);
    // Ids in the order 0, 2, 1, 3 walk the tiebreak grid row by row: row 1 holds ids 0 and 2, and
    // row 2 holds ids 1 and 3.
    for (const int id : {0, 2, 1, 3})
        order.append(m_tiebreakMethodOptions->button(id));
    order.append({m_secondTiebreakCheck, okButton, helpButton, cancelButton});
    // Chains each widget to the next, so Tab visits the list in order.
    for (qsizetype i = 1; i < order.size(); ++i)
        QWidget::setTabOrder(order[i - 1], order[i]);
    for (QButtonGroup* group : {m_spreadEntry, m_poolSortOptions, m_gameOfWeekPointsOptions, m_confidenceRangeOptions,
                                m_tiebreakMethodOptions})
        ui::TabToCheckedButton(*group);

    connect(okButton, &QPushButton::clicked, this, &OptionsWindow::onOK);
    connect(cancelButton, &QPushButton::clicked, this, &OptionsWindow::reject);
    connect(helpButton, &QPushButton::clicked, this, [this] { m_context.help.showTopic(this, kHelpTopic); });

    // Every click goes through the model's coupling rules, then the controls
    // show the result.
    connect(m_useSpreadsCheck, &QCheckBox::clicked, this, [this](bool checked) {
        m_controls.usePointSpreads = checked;
        showControls();
    });
    connect(m_spreadEntry, &QButtonGroup::idClicked, this, [this](int id) {
        // Id 1 is the favorite button, so any other id means the underdog gets points.
        m_controls.favoriteGetsPoints = id == 1;
        showControls();
    });
    connect(m_gameOfWeekPointsOptions, &QButtonGroup::idClicked, this, [this](int id) {
        // Scoring goes through chooseGameOfWeekScoring, and the tiebreak choice and second check
        // box also go through methods on m_controls. showControls redraws every group, so any
        // change those methods make to other fields shows up too.
        m_controls.chooseGameOfWeekScoring(id);
        showControls();
    });
    connect(m_poolSortOptions, &QButtonGroup::idClicked, this, [this](int id) {
        m_controls.poolSort = id;
        showControls();
    });
    connect(m_confidenceRangeOptions, &QButtonGroup::idClicked, this, [this](int id) {
        m_controls.confidencePoints = id;
        showControls();
    });
    connect(m_tiebreakMethodOptions, &QButtonGroup::idClicked, this, [this](int id) {
        m_controls.chooseTiebreakMethod(id);
        showControls();
    });
    connect(m_secondTiebreakCheck, &QCheckBox::clicked, this, [this](bool checked) {
        m_controls.setGameOfWeekAlso(checked);
        showControls();
    });
}

// Rewrites every widget from m_controls, the only source of truth. Radio groups use SelectInGroup,
// so an id that matches no button clears the group.
void OptionsWindow::showControls()
{
    m_useSpreadsCheck->setChecked(m_controls.usePointSpreads);
    SelectInGroup(*m_spreadEntry, m_controls.favoriteGetsPoints ? 1 : 0);
    SelectInGroup(*m_gameOfWeekPointsOptions, m_controls.gameOfWeekScoring);
    SelectInGroup(*m_poolSortOptions, m_controls.poolSort);
    SelectInGroup(*m_confidenceRangeOptions, m_controls.confidencePoints);
    SelectInGroup(*m_tiebreakMethodOptions, m_controls.tiebreakMethod);
    m_secondTiebreakCheck->setChecked(m_controls.gameOfWeekAlso);
}

// The dialog closes only when save succeeds; otherwise it stays open after save has shown its
// message.
void OptionsWindow::onOK()
{
    if (save())
        accept();
}

bool OptionsWindow::save()
{
    // Checked before the change test, so a missing scoring choice blocks OK even when nothing was
    // changed.
    if (IsMissingGameOfWeekScoring(m_controls)) {
        m_context.dialogs.message(this,
                                  QStringLiteral("You need to specify if the Game of the Week Tiebreaker\n"
                                                 "uses Total Points or Winning Margin. "),
                                  QStringLiteral("Missing Data"), ui::MsgCode::Exclamation);
        return false;
    }
    // Unchanged options count as saved, and no file is written.
    if (m_controls == m_opening)
        return true;

    // Changes are applied to a copy, so a failed write leaves the season's options as they were.
    PoolSettings options = m_context.season.Options;
    ApplyControls(m_controls, options);
    const Status status = SettingsFile(m_context.folder.settingsFile()).update([&options](ProfileDocument& settings) {
        WritePoolOptions(options, settings);
    });
    if (!status.ok()) {
        m_context.dialogs.message(this, ui::ToQString(status.message()), QStringLiteral("Pool Options"),
                                  ui::MsgCode::Critical);
        return false;
    }
    // The season takes the new options only after the settings file was updated.
    m_context.season.Options = options;
    return true;
}

void OptionsWindow::reject()
{
    // Unchanged options close without asking.
    if (m_controls != m_opening) {
        const ui::Answer answer
            = ui::AskToSave(m_context.dialogs, this, QStringLiteral("The Pool Options has been changed."),
                            QStringLiteral("Pool Options"));
        // Cancel keeps the dialog open.
        if (answer == ui::Answer::Cancel)
            return;
        if (answer == ui::Answer::Yes) {
            // Yes closes only if save succeeds; a failed save leaves the dialog open with its
            // message shown. Any other answer falls through and discards the changes.
            if (save())
                accept();
            return;
        }
    }
    QDialog::reject();
}

}  // namespace tailgate
