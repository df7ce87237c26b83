#include "gui/options/OptionsWindow.h"

#include "model/files/pool_folder.h"
#include "model/files/profile_file.h"
#include "model/season/settings_keys.h"
#include "gui/platform/Dialogs.h"
#include "gui/platform/HelpViewer.h"
#include "gui/platform/PoolContext.h"
#include "gui/platform/WindowHelpers.h"
#include "gui/platform/text.h"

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

constexpr int kHelpTopic = 5;

QGroupBox* Frame(const char* name, const QString& title, QWidget* parent)
{
    auto* frame = new QGroupBox(title, parent);
    frame->setObjectName(QString::fromLatin1(name));
    return frame;
}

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
    group.setExclusive(false);
    for (QAbstractButton* button : group.buttons())
        button->setChecked(group.id(button) == id);
    group.setExclusive(true);
}

}  // namespace

OptionsWindow::OptionsWindow(PoolContext& context, QWidget* parent)
    : QDialog(parent), m_context(context), m_controls(ControlsFromOptions(context.season.Options)),
      m_opening(m_controls)
{
    setObjectName(QStringLiteral("frmOptions"));
    setWindowTitle(QString());
    buildControls();
    showControls();
    layout()->setSizeConstraint(QLayout::SetFixedSize);
    ui::CenterForm(*this);
}

void OptionsWindow::buildControls()
{
    auto* outer = new QVBoxLayout(this);
    auto* ssFrame1 = Frame("SSFrame1", QStringLiteral("Unia Pool Options"), this);
    QFont titleFont = font();
    titleFont.setBold(true);
    titleFont.setPointSizeF(titleFont.pointSizeF() + 1);
    ssFrame1->setFont(titleFont);
    outer->addWidget(ssFrame1);
    auto* grid = new QGridLayout(ssFrame1);

    // Point spreads.
    auto* ssFrame2 = Frame("SSFrame2", QStringLiteral("Point Spreads"), ssFrame1);
    auto* opUnd = Option(QStringLiteral("OpUnd"), QStringLiteral("&Underdog Gets Points"),
                         QStringLiteral("When inputting spreads, Underdog gets the points."), ssFrame2);
    auto* opFav = Option(QStringLiteral("OpFav"), QStringLiteral("&Favorite Gets Points"),
                         QStringLiteral("When inputting spreads, Favorite gets the points."), ssFrame2);
    m_ckPS = new QCheckBox(QStringLiteral("Use Point &Spreads in Pool"), ssFrame2);
    m_ckPS->setObjectName(QStringLiteral("ckPS"));
    m_ckPS->setToolTip(QStringLiteral("Player must beat the spread to earn a win."));
    m_spreadEntry = new QButtonGroup(this);
    m_spreadEntry->addButton(opUnd, 0);
    m_spreadEntry->addButton(opFav, 1);
    auto* spreads = new QVBoxLayout(ssFrame2);
    spreads->addWidget(opUnd);
    spreads->addWidget(opFav);
    spreads->addWidget(m_ckPS);

    // Game of the week scoring.
    auto* frMonday = Frame("frMonday", QStringLiteral("Game of the Week Tiebreaker"), ssFrame1);
    m_opTb = new QButtonGroup(this);
    m_opTb->addButton(Option(QStringLiteral("OpTb0"), QStringLiteral("Total &Points"),
                             QStringLiteral("Add up both teams score."), frMonday),
                      0);
    m_opTb->addButton(Option(QStringLiteral("OpTb1"), QStringLiteral("Winning &Margin"),
                             QStringLiteral("Subtract loser's points from winners points."), frMonday),
                      1);
    auto* monday = new QVBoxLayout(frMonday);
    for (QAbstractButton* button : m_opTb->buttons())
        monday->addWidget(button);

    // Pool winners.
    auto* ssFrame4 = Frame("SSFrame4", QStringLiteral("Determine Pool Winners By"), ssFrame1);
    m_opSort = new QButtonGroup(this);
    m_opSort->addButton(Option(QStringLiteral("OpSort0"), QStringLiteral("&Winning Pct."),
                               QStringLiteral("Primary pool sort is weekly winning pct."), ssFrame4),
                        0);
    m_opSort->addButton(Option(QStringLiteral("OpSort1"), QStringLiteral("&Total Wins"),
                               QStringLiteral("Primary pool sort are most weekly wins."), ssFrame4),
                        1);
    m_opSort->addButton(Option(QStringLiteral("OpSort2"), QStringLiteral("Confi&dence Points"),
                               QStringLiteral("Primary pool sort are confidence points won."), ssFrame4),
                        2);
    auto* sort = new QVBoxLayout(ssFrame4);
    for (QAbstractButton* button : m_opSort->buttons())
        sort->addWidget(button);

    // Confidence points.
    auto* ssFrame5 = Frame("SSFrame5", QStringLiteral("Confidence Points"), ssFrame1);
    m_opCPts = new QButtonGroup(this);
    m_opCPts->addButton(Option(QStringLiteral("OpCPts0"), QStringLiteral("15 Down To &XX"),
                               QStringLiteral("Regardless of how many games are scheduled, top pick gets 15 points"),
                               ssFrame5),
                        0);
    m_opCPts->addButton(Option(QStringLiteral("OpCPts1"), QStringLiteral("&1 To MaxGames"),
                               QStringLiteral("Top pick is the number of games scheduled."), ssFrame5),
                        1);
    auto* confidence = new QVBoxLayout(ssFrame5);
    for (QAbstractButton* button : m_opCPts->buttons())
        confidence->addWidget(button);

    // Tiebreakers.
    auto* ssFrame6 = Frame("SSFrame6", QStringLiteral("Tiebreak Method"), ssFrame1);
    auto* first = new QLabel(QStringLiteral("FIRST TIEBREAKER"), ssFrame6);
    first->setObjectName(QStringLiteral("Label2_0"));
    auto* second = new QLabel(QStringLiteral("SECOND TIEBREAKER"), ssFrame6);
    second->setObjectName(QStringLiteral("Label2_1"));
    m_opTBMethod = new QButtonGroup(this);
    m_opTBMethod->addButton(Option(QStringLiteral("OpTBMethod0"), QStringLiteral("&Game of the Week Tiebreaker"),
                                   QStringLiteral("Use the Game of the Week as Pool Tiebreaker"), ssFrame6),
                            0);
    m_opTBMethod->addButton(Option(QStringLiteral("OpTBMethod1"), QStringLiteral("Total W&ins"),
                                   QStringLiteral("Use a Player's Weekly total wins as Pool Tiebreaker"), ssFrame6),
                            1);
    m_opTBMethod->addButton(Option(QStringLiteral("OpTBMethod2"), QStringLiteral("Winni&ng Pct"),
                                   QStringLiteral("Use a Players Weekly Win Pct. as Pool Tiebreaker"), ssFrame6),
                            2);
    m_opTBMethod->addButton(Option(QStringLiteral("OpTBMethod3"), QStringLiteral("No Tie&breakers in Pool"),
                                   QStringLiteral("Don't use any tiebreakers in pool."), ssFrame6),
                            3);
    m_ckMondayAlso = new QCheckBox(QStringLiteral("Use Game of the Wee&k Tiebreaker"), ssFrame6);
    m_ckMondayAlso->setObjectName(QStringLiteral("ckMondayAlso"));
    m_ckMondayAlso->setToolTip(QStringLiteral("Also include this as a secondary tiebreaker."));
    auto* tiebreak = new QGridLayout(ssFrame6);
    tiebreak->addWidget(first, 0, 0);
    tiebreak->addWidget(m_opTBMethod->button(0), 1, 0);
    tiebreak->addWidget(m_opTBMethod->button(1), 2, 0);
    tiebreak->addWidget(m_opTBMethod->button(2), 1, 1);
    tiebreak->addWidget(m_opTBMethod->button(3), 2, 1);
    tiebreak->addWidget(second, 3, 0);
    tiebreak->addWidget(m_ckMondayAlso, 4, 0, 1, 2);

    // Only the outer title is bold.
    QFont plain = font();
    plain.setBold(false);
    plain.setPointSizeF(font().pointSizeF());
    for (QGroupBox* frame : {ssFrame2, frMonday, ssFrame4, ssFrame5, ssFrame6})
        frame->setFont(plain);
    grid->addWidget(ssFrame2, 0, 0);
    grid->addWidget(ssFrame4, 0, 1);
    grid->addWidget(frMonday, 1, 0);
    grid->addWidget(ssFrame5, 1, 1);
    grid->addWidget(ssFrame6, 2, 0, 1, 2);

    // Buttons: OK and Help show pictures, not words.
    auto* cmdOK = new QPushButton(QIcon(QStringLiteral(":/art/ok.svg")), QString(), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdOK->setToolTip(QStringLiteral("Exit and SAVE changes."));
    cmdOK->setAccessibleName(QStringLiteral("OK"));
    cmdOK->setDefault(true);
    auto* cmdHelp = new QPushButton(QIcon(QStringLiteral(":/art/help.svg")), QString(), this);
    cmdHelp->setObjectName(QStringLiteral("cmdHelp"));
    cmdHelp->setToolTip(QStringLiteral("The most important button in the program !"));
    cmdHelp->setAccessibleName(QStringLiteral("Help"));
    auto* cmdCancel = new QPushButton(QStringLiteral("&Cancel"), this);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    cmdCancel->setToolTip(QStringLiteral("Exit without saving changes."));
    for (auto* button : {cmdOK, cmdHelp, cmdCancel}) {
        button->setMinimumSize(ui::Twips(1215), ui::Twips(495));
        button->setIconSize(QSize(22, 22));
    }
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdOK);
    buttons->addWidget(cmdHelp);
    buttons->addWidget(cmdCancel);
    buttons->addStretch();
    outer->addLayout(buttons);

    // Tab follows the eye: row by row, one stop per group of option buttons.
    QList<QWidget*> order{opUnd, opFav, m_ckPS};
    for (QButtonGroup* group : {m_opSort, m_opTb, m_opCPts})
        for (QAbstractButton* button : group->buttons())
            order.append(button);
    for (const int id : {0, 2, 1, 3})
        order.append(m_opTBMethod->button(id));
    order.append({m_ckMondayAlso, cmdOK, cmdHelp, cmdCancel});
    for (qsizetype i = 1; i < order.size(); ++i)
        QWidget::setTabOrder(order[i - 1], order[i]);
    for (QButtonGroup* group : {m_spreadEntry, m_opSort, m_opTb, m_opCPts, m_opTBMethod})
        ui::TabToCheckedButton(*group);

    connect(cmdOK, &QPushButton::clicked, this, &OptionsWindow::onOK);
    connect(cmdCancel, &QPushButton::clicked, this, &OptionsWindow::reject);
    connect(cmdHelp, &QPushButton::clicked, this, [this] { m_context.help.showTopic(this, kHelpTopic); });

    // Every click goes through the model's coupling rules, then the controls
    // show the result.
    connect(m_ckPS, &QCheckBox::clicked, this, [this](bool checked) {
        m_controls.usePointSpreads = checked;
        showControls();
    });
    connect(m_spreadEntry, &QButtonGroup::idClicked, this, [this](int id) {
        m_controls.favoriteGetsPoints = id == 1;
        showControls();
    });
    connect(m_opTb, &QButtonGroup::idClicked, this, [this](int id) {
        m_controls.chooseGameOfWeekScoring(id);
        showControls();
    });
    connect(m_opSort, &QButtonGroup::idClicked, this, [this](int id) {
        m_controls.poolSort = id;
        showControls();
    });
    connect(m_opCPts, &QButtonGroup::idClicked, this, [this](int id) {
        m_controls.confidencePoints = id;
        showControls();
    });
    connect(m_opTBMethod, &QButtonGroup::idClicked, this, [this](int id) {
        m_controls.chooseTiebreakMethod(id);
        showControls();
    });
    connect(m_ckMondayAlso, &QCheckBox::clicked, this, [this](bool checked) {
        m_controls.setGameOfWeekAlso(checked);
        showControls();
    });
}

void OptionsWindow::showControls()
{
    m_ckPS->setChecked(m_controls.usePointSpreads);
    SelectInGroup(*m_spreadEntry, m_controls.favoriteGetsPoints ? 1 : 0);
    SelectInGroup(*m_opTb, m_controls.gameOfWeekScoring);
    SelectInGroup(*m_opSort, m_controls.poolSort);
    SelectInGroup(*m_opCPts, m_controls.confidencePoints);
    SelectInGroup(*m_opTBMethod, m_controls.tiebreakMethod);
    m_ckMondayAlso->setChecked(m_controls.gameOfWeekAlso);
}

void OptionsWindow::onOK()
{
    if (save())
        accept();
}

bool OptionsWindow::save()
{
    if (IsMissingGameOfWeekScoring(m_controls)) {
        m_context.dialogs.message(this,
                                  QStringLiteral("You need to specify if the Game of the Week Tiebreaker\n"
                                                 "uses Total Points or Winning Margin. "),
                                  QStringLiteral("Missing Data"), ui::MsgCode::Exclamation);
        return false;
    }
    if (m_controls == m_opening)
        return true;

    PoolSettings options = m_context.season.Options;
    ApplyControls(m_controls, options);
    const Status status = SettingsFile(m_context.folder.settingsFile()).update([&](ProfileDocument& document) {
        for (const auto& [key, value] : OptionsToWrite(options))
            document.write(keys::Options, key, value);
    });
    if (!status.ok()) {
        m_context.dialogs.message(this, ui::ToQString(status.message()), QStringLiteral("Pool Options"),
                                  ui::MsgCode::Critical);
        return false;
    }
    m_context.season.Options = options;
    return true;
}

void OptionsWindow::reject()
{
    if (m_controls != m_opening) {
        const ui::Answer answer
            = ui::AskToSave(m_context.dialogs, this, QStringLiteral("The Pool Options has been changed."),
                            QStringLiteral("Pool Options"));
        if (answer == ui::Answer::Cancel)
            return;
        if (answer == ui::Answer::Yes) {
            if (save())
                accept();
            return;
        }
    }
    QDialog::reject();
}

}  // namespace tailgate
