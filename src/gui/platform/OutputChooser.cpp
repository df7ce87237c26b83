/*
 * CopiesControls bundles the widgets for choosing a number of printed copies or one copy per
 * player. It creates them on a parent widget and leaves their layout to the dialog that owns them.
 * OutputChooser asks where output goes and records the choice in the pool context's handOver
 * flags, showing the copies controls only for the printer. CopiesDialog asks only for copies and
 * writes them into a CopiesChoice. Both dialogs refuse OK when printing with no copies and no
 * one-per-player, and both undo their results on reject.
 */
#include "gui/platform/OutputChooser.h"

#include "gui/platform/Dialogs.h"
#include "gui/platform/PoolContext.h"
#include "gui/platform/WindowHelpers.h"
#include "model/season/season_data.h"
#include "model/text/output_channel.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QVBoxLayout>

namespace tailgate {

namespace {

const QString kIncomplete = QStringLiteral("Incomplete Data");

// Both dialogs share this row. OK is the default, so Enter presses it, and callers connect OK
// themselves because each checks its own input before accepting. Cancel calls the dialog's
// overridden reject, which clears its results.
QHBoxLayout* OkCancelRow(QDialog* dialog, QPushButton*& ok)
{
    ok = new QPushButton(QStringLiteral("&OK"), dialog);
    ok->setObjectName(QStringLiteral("cmdOK"));
    ok->setDefault(true);
    auto* cancel = new QPushButton(QStringLiteral("&Cancel"), dialog);
    cancel->setObjectName(QStringLiteral("cmdCancel"));
    cancel->setAutoDefault(false);
    QObject::connect(cancel, &QPushButton::clicked, dialog, &QDialog::reject);
    auto* row = new QHBoxLayout;
    row->addStretch();
    row->addWidget(ok);
    row->addWidget(cancel);
    return row;
}

}  // namespace

CopiesControls::CopiesControls(QWidget* parent, const QString& prompt, const QString& initialNumber)
    : QObject(parent), onePerPlayerCheck(new QCheckBox(QStringLiteral("One &Per Player"), parent)),
      copiesBar(new QScrollBar(Qt::Horizontal, parent)), copiesNumber(new QLabel(initialNumber, parent)),
      copiesPrompt(new QLabel(prompt, parent))
{
    onePerPlayerCheck->setObjectName(QStringLiteral("CkNum"));
    copiesBar->setObjectName(QStringLiteral("hsbNumCopies"));
    copiesBar->setRange(0, MaxCopies);
    copiesBar->setPageStep(5);
    copiesBar->setMinimumWidth(ui::Twips(2400));
    // Reached by Tab and moved by the arrow keys like any other control.
    copiesBar->setFocusPolicy(Qt::StrongFocus);
    copiesBar->setAccessibleName(QStringLiteral("Number of copies"));
    copiesNumber->setObjectName(QStringLiteral("lblNumCopies"));
    copiesNumber->setMinimumWidth(ui::Twips(500));
    copiesNumber->setAlignment(Qt::AlignCenter);
    copiesPrompt->setObjectName(QStringLiteral("lblNum"));

    connect(copiesBar, &QScrollBar::valueChanged, this, [this](int value) {
        // Choosing a number of copies unticks one copy per member.
        if (copiesNumber->text().toInt() > 0 && onePerPlayerCheck->isChecked()) {
            // The blocker stops the check box's own toggled handler, which would reset the bar to
            // 0 in the middle of the move, so the change is announced here by hand.
            const QSignalBlocker blocker(onePerPlayerCheck);
            onePerPlayerCheck->setChecked(false);
            Q_EMIT onePerPlayerChanged(false);
        }
        copiesNumber->setText(QString::number(value));
        Q_EMIT copiesChanged(value);
    });
    connect(onePerPlayerCheck, &QCheckBox::toggled, this, [this](bool checked) {
        if (checked) {
            // An empty label makes copies() read 0 while one per player is ticked.
            copiesNumber->clear();
        } else {
            // Blocked so that resetting the bar does not run the bar's handler and emit
            // copiesChanged.
            const QSignalBlocker blocker(copiesBar);
            copiesBar->setValue(0);
            copiesNumber->setText(QStringLiteral("0"));
        }
        // The number row reappears only if the controls as a whole are being shown.
        showNumber(m_shown && !checked);
        Q_EMIT onePerPlayerChanged(checked);
    });
}

QHBoxLayout* CopiesControls::numberRow() const
{
    auto* row = new QHBoxLayout;
    row->addWidget(copiesBar);
    row->addWidget(copiesNumber);
    return row;
}

int CopiesControls::copies() const
{
    // Reads the label with toInt, so an empty label (one per player, or no initial number) counts
    // as 0.
    return copiesNumber->text().toInt();
}

void CopiesControls::setFrame(QWidget* frame)
{
    m_copiesFrame = frame;
    m_copiesFrame->setVisible(m_shown);
}

void CopiesControls::showNumber(bool shown)
{
    copiesNumber->setVisible(shown);
    copiesBar->setVisible(shown);
    copiesPrompt->setVisible(shown);
}

void CopiesControls::setVisible(bool visible)
{
    m_shown = visible;
    if (m_copiesFrame != nullptr)
        m_copiesFrame->setVisible(visible);
    onePerPlayerCheck->setVisible(visible);
    // While one per player is ticked, the number row stays hidden even when the group is shown.
    showNumber(visible && !onePerPlayerCheck->isChecked());
}

void CopiesControls::showCheckBoxOnly()
{
    setVisible(true);
    showNumber(false);
}

OutputChooser::OutputChooser(PoolContext& context, QWidget* parent) : QDialog(parent), m_context(context)
{
    setObjectName(QStringLiteral("frmPNFLResults"));
    setWindowTitle(QString());
    setAccessibleName(QStringLiteral("Send Output To"));

    auto* destinationFrame = ui::Group(QStringLiteral("Send Output To:"), this);
    destinationFrame->setObjectName(QStringLiteral("SSFrame3"));
    m_destinationOptions = new QButtonGroup(this);
    m_destinationOptions->setExclusive(true);
    auto* destinationRow = new QHBoxLayout(destinationFrame);
    const QString captions[] = {QStringLiteral("&Text File"), QStringLiteral("P&rinter"), QStringLiteral("C&lipboard")};
    // The button ids 0, 1 and 2 are the cases onOK switches on: file, printer and clipboard.
    for (int i = 0; i < 3; ++i) {
        auto* destinationOption = new QRadioButton(captions[i], destinationFrame);
        destinationOption->setObjectName(QStringLiteral("OpOutput%1").arg(i));
        m_destinationOptions->addButton(destinationOption, i);
        destinationRow->addWidget(destinationOption);
    }

    m_copies = new CopiesControls(this, QStringLiteral("Select # of Copies If Printing"), QStringLiteral("0"));
    connect(m_copies, &CopiesControls::onePerPlayerChanged, this,
            [this](bool checked) { m_context.handOver.OnePerPlayer = checked; });
    // The copies controls follow the printer option; the other destinations hide them.
    connect(m_destinationOptions, &QButtonGroup::idClicked, this, [this](int id) { m_copies->setVisible(id == 1); });

    QPushButton* okButton = nullptr;
    auto* buttons = OkCancelRow(this, okButton);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(destinationFrame);
    layout->addWidget(m_copies->onePerPlayerCheck);
    layout->addWidget(m_copies->copiesPrompt);
    layout->addLayout(m_copies->numberRow());
    layout->addLayout(buttons);
    // A fixed size lets the dialog shrink and grow as the copies controls hide and show.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    connect(okButton, &QPushButton::clicked, this, &OutputChooser::onOK);
    ui::CenterForm(*this);
}

void OutputChooser::onOK()
{
    HandOver& handOver = m_context.handOver;
    switch (m_destinationOptions->checkedId()) {
    case 0:
        handOver.OutputToFile = true;
        accept();
        break;
    case 1:
        // Printing needs a count above 0 or one per player; otherwise a box explains the problem
        // and the dialog stays open.
        if (!m_copies->onePerPlayerCheck->isChecked() && m_copies->copies() == 0) {
            m_context.dialogs.message(this, QStringLiteral("You need to specify the number\nof copies to print"),
                                      kIncomplete, ui::MsgCode::Exclamation);
            return;
        }
        handOver.OutputToPrinter = true;
        handOver.Copies = static_cast<std::int16_t>(m_copies->copies());
        handOver.OnePerPlayer = m_copies->onePerPlayerCheck->isChecked();
        accept();
        break;
    case 2:
        handOver.OutputToClipboard = true;
        accept();
        break;
    default:
        break;  // nothing chosen: the dialog stays
    }
}

void OutputChooser::reject()
{
    HandOver& handOver = m_context.handOver;
    // Clearing every destination and one per player tells the caller that nothing is to be output,
    // whatever earlier clicks set.
    handOver.OutputToFile = handOver.OutputToPrinter = handOver.OutputToClipboard = false;
    handOver.OnePerPlayer = false;
    QDialog::reject();
}

CopiesDialog::CopiesDialog(PoolContext& context, CopiesChoice& choice, QWidget* parent)
    : QDialog(parent), m_context(context), m_choice(choice)
{
    setObjectName(QStringLiteral("frmCopies"));
    setWindowTitle(QString());
    setAccessibleName(QStringLiteral("Copies to Print"));
    m_copies = new CopiesControls(this, QStringLiteral("Select # of Copies to print"), QString());
    connect(m_copies, &CopiesControls::copiesChanged, this, [this](int copies) { m_choice.copies = copies; });
    connect(m_copies, &CopiesControls::onePerPlayerChanged, this,
            [this](bool checked) { m_choice.copies = checked ? m_context.season.NumPlayers() : 0; });

    QPushButton* okButton = nullptr;
    auto* buttons = OkCancelRow(this, okButton);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_copies->copiesPrompt);
    layout->addLayout(m_copies->numberRow());
    layout->addWidget(m_copies->onePerPlayerCheck);
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    connect(okButton, &QPushButton::clicked, this, [this] {
        // Same rule as in OutputChooser: a count or one per player is needed before goToPrinter is
        // set.
        if (!m_copies->onePerPlayerCheck->isChecked() && m_copies->copies() == 0) {
            m_context.dialogs.message(this, QStringLiteral("You need to specify the number\nof Picksheets to print"),
                                      kIncomplete, ui::MsgCode::Exclamation);
            return;
        }
        m_choice.goToPrinter = true;
        accept();
    });
    ui::CenterForm(*this);
}

void CopiesDialog::reject()
{
    // Copies are zeroed because the handlers above change m_choice.copies while the dialog is
    // open.
    m_choice.copies = 0;
    m_choice.goToPrinter = false;
    QDialog::reject();
}

}  // namespace tailgate
