#include "gui/sportsbox/SportsBoxPrintWindow.h"

#include "model/season/season_data.h"
#include "model/sportsbox/sports_box_print.h"
#include "gui/platform/Dialogs.h"
#include "gui/platform/PoolContext.h"
#include "gui/platform/Printing.h"
#include "gui/platform/SpinButton.h"
#include "gui/platform/WindowHelpers.h"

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
    context.season.CurrentWeek = static_cast<std::int16_t>(std::clamp<int>(context.season.CurrentWeek, 1, NumWeeks));

    auto* label1 = new QLabel(QStringLiteral("The Sports Box Selection Sheet"), this);
    label1->setObjectName(QStringLiteral("Label1"));
    QFont titleFont = label1->font();
    titleFont.setBold(true);
    titleFont.setPointSize(titleFont.pointSize() + 3);
    label1->setFont(titleFont);
    label1->setAlignment(Qt::AlignCenter);

    auto* label48 = new QLabel(QStringLiteral("Week"), this);
    label48->setObjectName(QStringLiteral("Label48"));
    m_lblWeek = ui::WeekNumberLabel(QStringLiteral("lblWeek"), this);
    m_lblWeek->setText(QString::number(context.season.CurrentWeek));
    auto* spin = new ui::SpinButton(this);
    spin->setObjectName(QStringLiteral("SpinButton1"));
    auto* week = new QHBoxLayout;
    week->addStretch();
    week->addWidget(label48);
    week->addWidget(m_lblWeek);
    week->addWidget(spin);
    week->addStretch();

    m_ckDigits = new QCheckBox(QStringLiteral("Print &Digits on Sides of Box"), this);
    m_ckDigits->setObjectName(QStringLiteral("ckDigits"));

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    QPushButton* cmdPrint = ui::AddButton(*buttons, this, QStringLiteral("&Print"), QStringLiteral("cmdPrint"));
    QPushButton* cmdCancel = ui::AddButton(*buttons, this, QStringLiteral("&Cancel"), QStringLiteral("cmdCancel"));
    buttons->addStretch();

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(label1);
    layout->addLayout(week);
    layout->addWidget(m_ckDigits, 0, Qt::AlignHCenter);
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    connect(spin, &ui::SpinButton::stepped, this, &SportsBoxPrintWindow::stepWeek);
    connect(cmdPrint, &QPushButton::clicked, this, &SportsBoxPrintWindow::print);
    connect(cmdCancel, &QPushButton::clicked, this, &SportsBoxPrintWindow::reject);
    ui::CenterForm(*this);
}

void SportsBoxPrintWindow::stepWeek(int step)
{
    int next = m_context.season.CurrentWeek;
    if (!ui::StepShownWeek(m_context, next, step))
        return;
    m_lblWeek->setText(QString::number(next));
}

void SportsBoxPrintWindow::print()
{
    const int week = m_context.season.CurrentWeek;
    const bool digits = m_ckDigits->isChecked();
    ui::RunPrintout(m_context, this, "SelectionSheet" + std::to_string(week),
                    QStringLiteral("Unable To Print, Please Check Your Printer"),
                    [&](PrintSurface& surface) { PrintSelectionSheet(surface, week, digits, m_context.season); });
    accept();
}

}  // namespace tailgate
