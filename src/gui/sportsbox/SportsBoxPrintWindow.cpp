/*
 * Shows a small dialog that picks a week and a digits option, then prints that week's blank
 * selection sheet. The week shown is the season's CurrentWeek itself. The constructor clamps it,
 * stepping goes through ui::StepShownWeek, and print reads CurrentWeek again rather than the
 * label. Print runs the printout and closes the dialog with accept; Cancel closes it with reject.
 */
#include "gui/sportsbox/SportsBoxPrintWindow.h"

#include "gui/platform/Dialogs.h"
#include "gui/platform/PoolContext.h"
#include "gui/platform/Printing.h"
#include "gui/platform/SpinButton.h"
#include "gui/platform/WindowHelpers.h"
#include "model/season/season_data.h"
#include "model/sportsbox/sports_box_print.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace tailgate {

SportsBoxPrintWindow::SportsBoxPrintWindow(PoolContext& context, QWidget* parent) : QDialog(parent), m_context(context)
{
    setObjectName(QStringLiteral("frmSBPrint"));
    setWindowTitle(QStringLiteral("The Sports Box"));
    // The clamp is written back to the season, so opening the dialog corrects CurrentWeek even if
    // it is then cancelled. For example, 0 becomes 1 and a value above NumWeeks becomes NumWeeks.
    context.season.CurrentWeek = static_cast<std::int16_t>(std::clamp<int>(context.season.CurrentWeek, 1, NumWeeks));

    auto* title = new QLabel(QStringLiteral("The Sports Box Selection Sheet"), this);
    title->setObjectName(QStringLiteral("Label1"));
    QFont titleFont = title->font();
    titleFont.setBold(true);
    titleFont.setPointSize(titleFont.pointSize() + 3);
    title->setFont(titleFont);
    title->setAlignment(Qt::AlignCenter);

    auto* weekCaption = new QLabel(QStringLiteral("Week"), this);
    weekCaption->setObjectName(QStringLiteral("Label48"));
    m_weekLabel = ui::WeekNumberLabel(QStringLiteral("lblWeek"), this);
    m_weekLabel->setText(QString::number(context.season.CurrentWeek));
    auto* weekSpin = new ui::SpinButton(this);
    weekSpin->setObjectName(QStringLiteral("SpinButton1"));
    weekSpin->setValueLabel(m_weekLabel);
    auto* week = new QHBoxLayout;
    week->addStretch();
    week->addWidget(weekCaption);
    week->addWidget(m_weekLabel);
    week->addWidget(weekSpin);
    week->addStretch();

    m_digitsCheck = new QCheckBox(QStringLiteral("Print &Digits on Sides of Box"), this);
    m_digitsCheck->setObjectName(QStringLiteral("ckDigits"));

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    QPushButton* printButton = ui::AddButton(*buttons, this, QStringLiteral("&Print"), QStringLiteral("cmdPrint"));
    QPushButton* cancelButton = ui::AddButton(*buttons, this, QStringLiteral("&Cancel"), QStringLiteral("cmdCancel"));
    buttons->addStretch();

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(title);
    layout->addLayout(week);
    layout->addWidget(m_digitsCheck, 0, Qt::AlignHCenter);
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    connect(weekSpin, &ui::SpinButton::stepped, this, &SportsBoxPrintWindow::stepWeek);
    connect(printButton, &QPushButton::clicked, this, &SportsBoxPrintWindow::print);
    connect(cancelButton, &QPushButton::clicked, this, &SportsBoxPrintWindow::reject);
    ui::CenterForm(*this);
}

void SportsBoxPrintWindow::stepWeek(int step)
{
    // ui::StepShownWeek is given a copy of the current week. The label changes only when it
    // reports success.
    int next = m_context.season.CurrentWeek;
    if (!ui::StepShownWeek(m_context, next, step))
        return;
    m_weekLabel->setText(QString::number(next));
}

void SportsBoxPrintWindow::print()
{
    // The week and the digits choice are read before printing; the print routine captures them and
    // the season by reference.
    const int week = m_context.season.CurrentWeek;
    const bool digits = m_digitsCheck->isChecked();
    ui::RunPrintout(m_context, this, "SelectionSheet" + std::to_string(week),
                    QStringLiteral("Unable To Print, Please Check Your Printer"),
                    [&](PrintSurface& surface) { PrintSelectionSheet(surface, week, digits, m_context.season); });
    // The dialog closes as soon as the printout call returns.
    accept();
}

}  // namespace tailgate
