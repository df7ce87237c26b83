#include "gui/platform/OutputChooser.h"

#include "model/season/season_data.h"
#include "model/text/output_channel.h"
#include "gui/platform/Dialogs.h"
#include "gui/platform/PoolContext.h"
#include "gui/platform/WindowHelpers.h"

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
    : QObject(parent), ckNum(new QCheckBox(QStringLiteral("One &Per Player"), parent)),
      hsbNumCopies(new QScrollBar(Qt::Horizontal, parent)), lblNumCopies(new QLabel(initialNumber, parent)),
      lblNum(new QLabel(prompt, parent))
{
    ckNum->setObjectName(QStringLiteral("CkNum"));
    hsbNumCopies->setObjectName(QStringLiteral("hsbNumCopies"));
    hsbNumCopies->setRange(0, MaxCopies);
    hsbNumCopies->setPageStep(5);
    hsbNumCopies->setMinimumWidth(ui::Twips(2400));
    // Reached by Tab and moved by the arrow keys like any other control.
    hsbNumCopies->setFocusPolicy(Qt::StrongFocus);
    hsbNumCopies->setAccessibleName(QStringLiteral("Number of copies"));
    lblNumCopies->setObjectName(QStringLiteral("lblNumCopies"));
    lblNumCopies->setMinimumWidth(ui::Twips(500));
    lblNumCopies->setAlignment(Qt::AlignCenter);
    lblNum->setObjectName(QStringLiteral("lblNum"));

    connect(hsbNumCopies, &QScrollBar::valueChanged, this, [this](int value) {
        // Choosing a number of copies unticks one copy per member.
        if (lblNumCopies->text().toInt() > 0 && ckNum->isChecked()) {
            const QSignalBlocker blocker(ckNum);
            ckNum->setChecked(false);
            Q_EMIT onePerPlayerChanged(false);
        }
        lblNumCopies->setText(QString::number(value));
        Q_EMIT copiesChanged(value);
    });
    connect(ckNum, &QCheckBox::toggled, this, [this](bool checked) {
        if (checked) {
            lblNumCopies->clear();
        } else {
            const QSignalBlocker blocker(hsbNumCopies);
            hsbNumCopies->setValue(0);
            lblNumCopies->setText(QStringLiteral("0"));
        }
        showNumber(m_shown && !checked);
        Q_EMIT onePerPlayerChanged(checked);
    });
}

QHBoxLayout* CopiesControls::numberRow() const
{
    auto* row = new QHBoxLayout;
    row->addWidget(hsbNumCopies);
    row->addWidget(lblNumCopies);
    return row;
}

int CopiesControls::copies() const
{
    return lblNumCopies->text().toInt();
}

void CopiesControls::setFrame(QWidget* frame)
{
    m_frame = frame;
    m_frame->setVisible(m_shown);
}

void CopiesControls::showNumber(bool shown)
{
    lblNumCopies->setVisible(shown);
    hsbNumCopies->setVisible(shown);
    lblNum->setVisible(shown);
}

void CopiesControls::setVisible(bool visible)
{
    m_shown = visible;
    if (m_frame != nullptr)
        m_frame->setVisible(visible);
    ckNum->setVisible(visible);
    showNumber(visible && !ckNum->isChecked());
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

    auto* frame = new QGroupBox(QStringLiteral("Send Output To:"), this);
    frame->setObjectName(QStringLiteral("SSFrame3"));
    m_opOutput = new QButtonGroup(this);
    m_opOutput->setExclusive(true);
    auto* options = new QHBoxLayout(frame);
    const QString captions[] = {QStringLiteral("&Text File"), QStringLiteral("P&rinter"), QStringLiteral("C&lipboard")};
    for (int i = 0; i < 3; ++i) {
        auto* option = new QRadioButton(captions[i], frame);
        option->setObjectName(QStringLiteral("OpOutput%1").arg(i));
        m_opOutput->addButton(option, i);
        options->addWidget(option);
    }

    m_copies = new CopiesControls(this, QStringLiteral("Select # of Copies If Printing"), QStringLiteral("0"));
    connect(m_copies, &CopiesControls::onePerPlayerChanged, this,
            [this](bool checked) { m_context.handOver.OnePerPlayer = checked; });
    connect(m_opOutput, &QButtonGroup::idClicked, this, [this](int id) { m_copies->setVisible(id == 1); });

    QPushButton* cmdOK = nullptr;
    auto* buttons = OkCancelRow(this, cmdOK);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(frame);
    layout->addWidget(m_copies->ckNum);
    layout->addWidget(m_copies->lblNum);
    layout->addLayout(m_copies->numberRow());
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    connect(cmdOK, &QPushButton::clicked, this, &OutputChooser::onOK);
    ui::CenterForm(*this);
}

void OutputChooser::onOK()
{
    HandOver& handOver = m_context.handOver;
    switch (m_opOutput->checkedId()) {
    case 0:
        handOver.OutputToFile = true;
        accept();
        break;
    case 1:
        if (!m_copies->ckNum->isChecked() && m_copies->copies() == 0) {
            m_context.dialogs.message(this, QStringLiteral("You need to specify the number\nof copies to print"),
                                      kIncomplete, ui::MsgCode::Exclamation);
            return;
        }
        handOver.OutputToPrinter = true;
        handOver.Copies = static_cast<std::int16_t>(m_copies->copies());
        handOver.OnePerPlayer = m_copies->ckNum->isChecked();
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
    handOver.OutputToFile = handOver.OutputToPrinter = handOver.OutputToClipboard = false;
    handOver.OnePerPlayer = false;
    QDialog::reject();
}

CopiesDialog::CopiesDialog(PoolContext& context, CopiesChoice& choice, QWidget* parent)
    : QDialog(parent), m_context(context), m_choice(choice)
{
    setObjectName(QStringLiteral("frmCopies"));
    setWindowTitle(QString());
    m_copies = new CopiesControls(this, QStringLiteral("Select # of Copies to print"), QString());
    connect(m_copies, &CopiesControls::copiesChanged, this, [this](int copies) { m_choice.copies = copies; });
    connect(m_copies, &CopiesControls::onePerPlayerChanged, this,
            [this](bool checked) { m_choice.copies = checked ? m_context.season.NumPlayers() : 0; });

    QPushButton* cmdOK = nullptr;
    auto* buttons = OkCancelRow(this, cmdOK);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_copies->lblNum);
    layout->addLayout(m_copies->numberRow());
    layout->addWidget(m_copies->ckNum);
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    connect(cmdOK, &QPushButton::clicked, this, [this] {
        if (!m_copies->ckNum->isChecked() && m_copies->copies() == 0) {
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
    m_choice.copies = 0;
    m_choice.goToPrinter = false;
    QDialog::reject();
}

}  // namespace tailgate
