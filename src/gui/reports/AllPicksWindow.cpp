#include "gui/reports/AllPicksWindow.h"

#include "model/files/pool_folder.h"
#include "model/files/profile_file.h"
#include "model/reports/all_picks.h"
#include "gui/platform/OutputChooser.h"
#include "model/text/output_channel.h"
#include "gui/platform/Dialogs.h"
#include "gui/platform/HelpViewer.h"
#include "gui/platform/PoolContext.h"
#include "gui/platform/Printing.h"
#include "gui/platform/SpinButton.h"
#include "gui/platform/WindowHelpers.h"
#include "gui/platform/text.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QVBoxLayout>

#include <algorithm>

namespace tailgate {
namespace {

constexpr int kHelpTopic = 6;
const QString kIncomplete = QStringLiteral("Incomplete Data");

QRadioButton* Option(const QString& caption, const QString& name, QWidget* parent)
{
    auto* option = new QRadioButton(caption, parent);
    option->setObjectName(name);
    return option;
}

}  // namespace

AllPicksWindow::AllPicksWindow(PoolContext& context, QWidget* parent) : QDialog(parent), m_context(context)
{
    setObjectName(QStringLiteral("frmMatrix"));
    setWindowTitle(QStringLiteral("All-Picks Report"));
    ProfileDocument settings;
    (void)SettingsFile(context.folder.settingsFile()).load(settings);
    const AllPicksChoice choice = ReadAllPicksChoice(settings);

    auto* frame = new QGroupBox(QStringLiteral("THE  ALL- PICKS  REPORT"), this);
    frame->setObjectName(QStringLiteral("SSFrame1"));
    QFont titleFont = frame->font();
    titleFont.setBold(true);
    frame->setFont(titleFont);

    auto* label1 = new QLabel(QStringLiteral("Week"), frame);
    label1->setObjectName(QStringLiteral("Label1"));
    m_lblWeek = new QLabel(frame);
    m_lblWeek->setObjectName(QStringLiteral("lblWeek"));
    auto* spin = new ui::SpinButton(frame);
    spin->setObjectName(QStringLiteral("SpinButton1"));
    auto* lblPool = new QLabel(QStringLiteral("Pool Size"), frame);
    lblPool->setObjectName(QStringLiteral("lblPool"));
    auto* lblPoolNum = new QLabel(QString::number(context.season.NumPlayers()), frame);
    lblPoolNum->setObjectName(QStringLiteral("lblPoolNum"));
    auto* lblActive = new QLabel(QStringLiteral("Played This Week"), frame);
    lblActive->setObjectName(QStringLiteral("lblActive"));
    m_lblActiveNum = new QLabel(frame);
    m_lblActiveNum->setObjectName(QStringLiteral("lblActiveNum"));
    auto* counts = new QGridLayout;
    counts->addWidget(label1, 0, 0);
    counts->addWidget(m_lblWeek, 0, 1);
    counts->addWidget(spin, 0, 2);
    counts->addWidget(lblPool, 1, 0);
    counts->addWidget(lblPoolNum, 1, 1);
    counts->addWidget(lblActive, 2, 0);
    counts->addWidget(m_lblActiveNum, 2, 1);

    auto* frame3 = new QGroupBox(QStringLiteral("PRINT OPTIONS "), frame);
    frame3->setObjectName(QStringLiteral("frame3"));
    m_opActive = Option(QStringLiteral("&Active Players Only"), QStringLiteral("OpActive"), frame3);
    auto* opEntire = Option(QStringLiteral("Print &Entire Pool"), QStringLiteral("OpEntire"), frame3);
    auto* range = new QVBoxLayout(frame3);
    range->addWidget(m_opActive);
    range->addWidget(opEntire);
    (choice.activeOnly ? m_opActive : opEntire)->setChecked(true);

    auto* ssFrame5 = new QGroupBox(QStringLiteral("Sort Players By"), frame);
    ssFrame5->setObjectName(QStringLiteral("SSFrame5"));
    const std::string& sort = context.season.Options.PoolSort;
    m_opStandings = Option(sort == "WinPct"     ? QStringLiteral("&Winning Percentage")
                               : sort == "Wins" ? QStringLiteral("Total &Wins")
                                                : QStringLiteral("Co&nfidence Points"),
                           QStringLiteral("OpSort0"), ssFrame5);
    auto* opNames = Option(QStringLiteral("Alpha&betical Order"), QStringLiteral("OpSort1"), ssFrame5);
    auto* order = new QVBoxLayout(ssFrame5);
    order->addWidget(m_opStandings);
    order->addWidget(opNames);
    (choice.standingsOrder ? m_opStandings : opNames)->setChecked(true);

    auto* ssFrame4 = new QGroupBox(QStringLiteral("COPIES"), frame);
    ssFrame4->setObjectName(QStringLiteral("SSFrame4"));
    m_copies = new CopiesControls(ssFrame4, QStringLiteral("Select # of Copies to Print"), QStringLiteral("0"));
    auto* copies = new QVBoxLayout(ssFrame4);
    copies->addWidget(m_copies->copiesPrompt);
    copies->addLayout(m_copies->numberRow());
    copies->addWidget(m_copies->onePerPlayerCheck);

    auto* ssFrame3 = new QGroupBox(QStringLiteral(" Send Output To: "), frame);
    ssFrame3->setObjectName(QStringLiteral("SSFrame3"));
    m_output = new QButtonGroup(this);
    auto* toFile = Option(QStringLiteral("&Text File"), QStringLiteral("OpOutput0"), ssFrame3);
    auto* toPrinter = Option(QStringLiteral("P&rinter"), QStringLiteral("OpOutput1"), ssFrame3);
    m_output->addButton(toFile, 0);
    m_output->addButton(toPrinter, 1);
    auto* output = new QVBoxLayout(ssFrame3);
    output->addWidget(toFile);
    output->addWidget(toPrinter);
    // The copies belong to the printer only: hidden, frame and all, until it is chosen.
    m_copies->setFrame(ssFrame4);
    m_copies->setVisible(false);
    connect(m_output, &QButtonGroup::idToggled, this, [this](int id, bool checked) {
        if (checked)
            m_copies->setVisible(id == 1);
    });

    auto* grid = new QGridLayout(frame);
    grid->addLayout(counts, 0, 0);
    grid->addWidget(ssFrame3, 0, 1);
    grid->addWidget(frame3, 1, 0);
    grid->addWidget(ssFrame5, 1, 1);
    grid->addWidget(ssFrame4, 2, 0, 1, 2);
    // Only the banner is bold.
    QFont plain = frame->font();
    plain.setBold(false);
    for (QWidget* inner : std::initializer_list<QWidget*>{frame3, ssFrame5, ssFrame4, ssFrame3, label1, lblPool,
                                                          lblActive, lblPoolNum, m_lblActiveNum})
        inner->setFont(plain);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(frame);
    const auto [cmdHelp, cmdOK, cmdCancel] = ui::AddHelpOkCancel(*layout, this);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    connect(spin, &ui::SpinButton::stepped, this, &AllPicksWindow::stepWeek);
    connect(cmdOK, &QPushButton::clicked, this, &AllPicksWindow::run);
    connect(cmdCancel, &QPushButton::clicked, this, &AllPicksWindow::reject);
    connect(cmdHelp, &QPushButton::clicked, this, [this] { m_context.help.showTopic(this, kHelpTopic); });

    context.season.CurrentWeek = static_cast<std::int16_t>(std::clamp<int>(context.season.CurrentWeek, 1, NumWeeks));
    countPlayers();
    ui::CenterForm(*this);
}

void AllPicksWindow::countPlayers()
{
    const int week = m_context.season.CurrentWeek;
    m_lblWeek->setText(QString::number(week));
    const auto& players = m_context.season.Players;
    m_lblActiveNum->setText(QString::number(std::count_if(
        players.begin(), players.end(), [week](const PlayerRec& player) { return HasPicksInWeek(player, week - 1); })));
}

void AllPicksWindow::stepWeek(int step)
{
    int next = m_context.season.CurrentWeek;
    if (ui::StepShownWeek(m_context, next, step))
        countPlayers();
}

void AllPicksWindow::run()
{
    const int channel = m_output->checkedId();
    if (channel < 0) {
        m_context.dialogs.message(this, QStringLiteral("You need to specify where you want the output to go."),
                                  kIncomplete, ui::MsgCode::Exclamation);
        return;
    }
    if (channel == 1 && !m_copies->onePerPlayerCheck->isChecked() && m_copies->copies() == 0) {
        m_context.dialogs.message(this, QStringLiteral("You need to specify the number\nof copies to print"),
                                  kIncomplete, ui::MsgCode::Exclamation);
        return;
    }
    AllPicksChoice choice;
    choice.standingsOrder = m_opStandings->isChecked();
    choice.activeOnly = m_opActive->isChecked();
    const int week = m_context.season.CurrentWeek;
    m_context.dialogs.setBusy(true);
    const AllPicksReport report(m_context.season, week, choice);
    m_context.dialogs.setBusy(false);
    // A text file that could not be written keeps the window open to try again.
    bool done = true;
    if (channel == 0) {
        const Status status = WriteTextExport(m_context.folder.path(), report.textFileName(), report.textFile());
        m_context.dialogs.message(
            this, ui::ToQString(status.ok() ? TextFileCreatedMessage(report.textFileName()) : status.message()),
            QStringLiteral("Selection Sheet Text File"),
            status.ok() ? ui::MsgCode::Information : ui::MsgCode::Critical);
        done = status.ok();
    } else {
        const int copies
            = CopyCount(m_copies->onePerPlayerCheck->isChecked(), m_copies->copies(), m_context.season.NumPlayers());
        // A printer error is reported; the settings are saved and the window closes all the same.
        ui::RunPrintout(m_context, this, "Pks" + std::to_string(week),
                        QStringLiteral("Unable To Print, Please Check Your Printer"),
                        [&](PrintSurface& surface) { report.print(surface, copies); });
    }
    const Status saved = SettingsFile(m_context.folder.settingsFile()).update([&choice](ProfileDocument& settings) {
        WriteAllPicksChoice(choice, settings);
    });
    if (!saved.ok())
        m_context.dialogs.message(this, ui::ToQString(saved.message()), QStringLiteral("Save Failed"),
                                  ui::MsgCode::Critical);
    if (done)
        accept();
}

}  // namespace tailgate
