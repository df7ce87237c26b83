/*
 * Dialog for the all-picks report. It shows the current week with a spin button, the pool size and
 * how many players have picks that week, and lets the user choose the range, sort order, output
 * destination and printer copies. Stepping the week writes the season's CurrentWeek and recounts
 * the active players. OK checks the destination and copy count, builds an AllPicksReport for the
 * current week, and writes it as a text file or prints it. It then saves the range and order
 * choice back to the settings file that the constructor read when the dialog opened.
 */
#include "gui/reports/AllPicksWindow.h"

#include "gui/platform/Dialogs.h"
#include "gui/platform/HelpViewer.h"
#include "gui/platform/OutputChooser.h"
#include "gui/platform/PoolContext.h"
#include "gui/platform/Printing.h"
#include "gui/platform/SpinButton.h"
#include "gui/platform/WindowHelpers.h"
#include "gui/platform/text.h"
#include "model/files/pool_folder.h"
#include "model/files/profile_file.h"
#include "model/files/text_export.h"
#include "model/reports/all_picks.h"
#include "model/scoring/graded_season.h"
#include "model/season/pool_rules.h"
#include "model/text/output_channel.h"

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

// The topic passed to the help viewer by the Help button.
constexpr int kHelpTopic = 6;
// The title of both messages that stop run before a report is built.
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
    // The load status is discarded, so a missing or unreadable file leaves settings as
    // constructed, and the saved choice is read from that.
    ProfileDocument settings;
    (void)SettingsFile(context.folder.settingsFile()).load(settings);
    const AllPicksChoice choice = ReadAllPicksChoice(settings);

    auto* reportFrame = ui::Group(QStringLiteral("THE  ALL- PICKS  REPORT"), this);
    reportFrame->setObjectName(QStringLiteral("SSFrame1"));
    QFont titleFont = reportFrame->font();
    titleFont.setBold(true);
    reportFrame->setFont(titleFont);

    auto* weekCaption = new QLabel(QStringLiteral("Week"), reportFrame);
    weekCaption->setObjectName(QStringLiteral("Label1"));
    m_weekLabel = new QLabel(reportFrame);
    m_weekLabel->setObjectName(QStringLiteral("lblWeek"));
    auto* weekSpin = new ui::SpinButton(reportFrame);
    weekSpin->setObjectName(QStringLiteral("SpinButton1"));
    // With the label set, each step announces the week number the label shows.
    weekSpin->setValueLabel(m_weekLabel);
    auto* poolSizeCaption = new QLabel(QStringLiteral("Pool Size"), reportFrame);
    poolSizeCaption->setObjectName(QStringLiteral("lblPool"));
    // The pool size is written once; only the week and the active count change later.
    auto* poolSizeCount = new QLabel(QString::number(context.season.NumPlayers()), reportFrame);
    poolSizeCount->setObjectName(QStringLiteral("lblPoolNum"));
    auto* activeCaption = new QLabel(QStringLiteral("Played This Week"), reportFrame);
    activeCaption->setObjectName(QStringLiteral("lblActive"));
    m_activeCount = new QLabel(reportFrame);
    m_activeCount->setObjectName(QStringLiteral("lblActiveNum"));
    auto* counts = new QGridLayout;
    counts->addWidget(weekCaption, 0, 0);
    counts->addWidget(m_weekLabel, 0, 1);
    counts->addWidget(weekSpin, 0, 2);
    counts->addWidget(poolSizeCaption, 1, 0);
    counts->addWidget(poolSizeCount, 1, 1);
    counts->addWidget(activeCaption, 2, 0);
    counts->addWidget(m_activeCount, 2, 1);

    auto* rangeFrame = ui::Group(QStringLiteral("PRINT OPTIONS "), reportFrame);
    rangeFrame->setObjectName(QStringLiteral("frame3"));
    m_activeOnlyOption = Option(QStringLiteral("&Active Players Only"), QStringLiteral("OpActive"), rangeFrame);
    auto* entirePoolOption = Option(QStringLiteral("Print &Entire Pool"), QStringLiteral("OpEntire"), rangeFrame);
    auto* range = new QVBoxLayout(rangeFrame);
    range->addWidget(m_activeOnlyOption);
    // Both options share rangeFrame as parent and are in no button group, so Qt's auto-exclusivity
    // keeps just one of them checked.
    range->addWidget(entirePoolOption);
    (choice.activeOnly ? m_activeOnlyOption : entirePoolOption)->setChecked(true);

    auto* sortFrame = ui::Group(QStringLiteral("Sort Players By"), reportFrame);
    sortFrame->setObjectName(QStringLiteral("SSFrame5"));
    const SortKey sort = SortKeyOf(context.season.Options.PoolSort);
    // The first option's caption follows the pool's sort key, but the choice records only whether
    // standings order or names order is picked.
    m_standingsOrderOption = Option(sort == SortKey::WinPct     ? QStringLiteral("&Winning Percentage")
                                        : sort == SortKey::Wins ? QStringLiteral("Total &Wins")
                                                                : QStringLiteral("Co&nfidence Points"),
                                    QStringLiteral("OpSort0"), sortFrame);
    auto* namesOrderOption = Option(QStringLiteral("Alpha&betical Order"), QStringLiteral("OpSort1"), sortFrame);
    auto* order = new QVBoxLayout(sortFrame);
    order->addWidget(m_standingsOrderOption);
    order->addWidget(namesOrderOption);
    (choice.standingsOrder ? m_standingsOrderOption : namesOrderOption)->setChecked(true);

    auto* copiesFrame = ui::Group(QStringLiteral("COPIES"), reportFrame);
    copiesFrame->setObjectName(QStringLiteral("SSFrame4"));
    m_copies = new CopiesControls(copiesFrame, QStringLiteral("Select # of Copies to Print"), QStringLiteral("0"));
    auto* copies = new QVBoxLayout(copiesFrame);
    copies->addWidget(m_copies->copiesPrompt);
    copies->addLayout(m_copies->numberRow());
    copies->addWidget(m_copies->onePerPlayerCheck);

    auto* destinationFrame = ui::Group(QStringLiteral(" Send Output To: "), reportFrame);
    destinationFrame->setObjectName(QStringLiteral("SSFrame3"));
    // Ids 0 (text file) and 1 (printer) are what run reads through checkedId; neither option
    // starts checked.
    m_destinationOptions = new QButtonGroup(this);
    auto* toFile = Option(QStringLiteral("&Text File"), QStringLiteral("OpOutput0"), destinationFrame);
    auto* toPrinter = Option(QStringLiteral("P&rinter"), QStringLiteral("OpOutput1"), destinationFrame);
    m_destinationOptions->addButton(toFile, 0);
    m_destinationOptions->addButton(toPrinter, 1);
    auto* output = new QVBoxLayout(destinationFrame);
    output->addWidget(toFile);
    output->addWidget(toPrinter);
    // The copies belong to the printer only: hidden, frame and all, until it is chosen.
    m_copies->setFrame(copiesFrame);
    m_copies->setVisible(false);
    // idToggled also fires for the button that loses the check; acting only on checked keeps the
    // copies visible only while the printer is chosen.
    connect(m_destinationOptions, &QButtonGroup::idToggled, this, [this](int id, bool checked) {
        if (checked)
            m_copies->setVisible(id == 1);
    });

    auto* grid = new QGridLayout(reportFrame);
    grid->addLayout(counts, 0, 0);
    grid->addWidget(destinationFrame, 0, 1);
    grid->addWidget(rangeFrame, 1, 0);
    grid->addWidget(sortFrame, 1, 1);
    grid->addWidget(copiesFrame, 2, 0, 1, 2);
    // Only the banner is bold.
    QFont plain = reportFrame->font();
    plain.setBold(false);
    // Children inherit the bold frame font, so each inner frame and count label is reset to the
    // plain variant.
    for (QWidget* inner :
         std::initializer_list<QWidget*>{rangeFrame, sortFrame, copiesFrame, destinationFrame, weekCaption,
                                         poolSizeCaption, activeCaption, poolSizeCount, m_activeCount})
        inner->setFont(plain);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(reportFrame);
    const auto [helpButton, okButton, cancelButton] = ui::AddHelpOkCancel(*layout, this);
    // A fixed-size layout makes the window follow its contents, so hiding or showing the copies
    // frame resizes it.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    connect(weekSpin, &ui::SpinButton::stepped, this, &AllPicksWindow::stepWeek);
    connect(okButton, &QPushButton::clicked, this, &AllPicksWindow::run);
    connect(cancelButton, &QPushButton::clicked, this, &AllPicksWindow::reject);
    connect(helpButton, &QPushButton::clicked, this, [this] { m_context.help.showTopic(this, kHelpTopic); });

    // CurrentWeek is clamped to 1..NumWeeks before anything shows it, so a stored 0 becomes 1.
    context.season.CurrentWeek = static_cast<std::int16_t>(std::clamp<int>(context.season.CurrentWeek, 1, NumWeeks));
    countPlayers();
    // Centred after the layout is complete; the window is not yet visible, so CenterForm sizes it
    // from the layout.
    ui::CenterForm(*this);
}

void AllPicksWindow::countPlayers()
{
    const int week = m_context.season.CurrentWeek;
    m_weekLabel->setText(QString::number(week));
    const auto& players = m_context.season.Players;
    // HasPicksInWeek takes a week counted from 0, so week 3 is looked up as 2.
    m_activeCount->setText(QString::number(std::count_if(
        players.begin(), players.end(), [week](const PlayerRec& player) { return HasPicksInWeek(player, week - 1); })));
}

void AllPicksWindow::stepWeek(int step)
{
    // StepShownWeek writes the new week into the season only on success; on a refusal it beeps and
    // the labels stay as they are.
    int next = m_context.season.CurrentWeek;
    if (ui::StepShownWeek(m_context, next, step))
        countPlayers();
}

void AllPicksWindow::run()
{
    // This is -1 while neither destination has been chosen.
    const int channel = m_destinationOptions->checkedId();
    if (channel < 0) {
        m_context.dialogs.message(this, QStringLiteral("You need to specify where you want the output to go."),
                                  kIncomplete, ui::MsgCode::Exclamation);
        return;
    }
    // The copy-count check applies only to the printer, and only when one copy per player is not
    // ticked.
    if (channel == 1 && !m_copies->onePerPlayerCheck->isChecked() && m_copies->copies() == 0) {
        m_context.dialogs.message(this, QStringLiteral("You need to specify the number\nof copies to print"),
                                  kIncomplete, ui::MsgCode::Exclamation);
        return;
    }
    AllPicksChoice choice;
    choice.standingsOrder = m_standingsOrderOption->isChecked();
    choice.activeOnly = m_activeOnlyOption->isChecked();
    const int week = m_context.season.CurrentWeek;
    // The busy state covers only building the report, which also takes the grades the context
    // keeps for this season.
    m_context.dialogs.setBusy(true);
    const AllPicksReport report(m_context.season, week, choice, *m_context.grades.of(m_context.season));
    m_context.dialogs.setBusy(false);
    // A text file that could not be written keeps the window open to try again.
    bool done = true;
    if (channel == 0) {
        // The file goes into the pool folder; the message shows the created name or the write
        // error, and done follows the status.
        const Status status = WriteTextExport(m_context.folder.path(), report.textFileName(), report.textFile());
        m_context.dialogs.message(
            this, ui::ToQString(status.ok() ? TextFileCreatedMessage(report.textFileName()) : status.message()),
            QStringLiteral("Selection Sheet Text File"),
            status.ok() ? ui::MsgCode::Information : ui::MsgCode::Critical);
        done = status.ok();
    } else {
        // CopyCount receives the per-player box, the typed count and the number of players. The
        // print job is named "Pks" plus the week, for example "Pks7", and the lambda borrows
        // report, which outlives the call.
        const int copies
            = CopyCount(m_copies->onePerPlayerCheck->isChecked(), m_copies->copies(), m_context.season.NumPlayers());
        // A printer error is reported; the settings are saved and the window closes all the same.
        ui::RunPrintout(m_context, this, "Pks" + std::to_string(week),
                        QStringLiteral("Unable To Print, Please Check Your Printer"),
                        [&](PrintSurface& surface) { report.print(surface, copies); });
    }
    // The range and order choice is saved after either output, including a text file that failed,
    // and before the window closes.
    const Status saved = SettingsFile(m_context.folder.settingsFile()).update([&choice](ProfileDocument& settings) {
        WriteAllPicksChoice(choice, settings);
    });
    if (!saved.ok())
        m_context.dialogs.message(this, ui::ToQString(saved.message()), QStringLiteral("Save Failed"),
                                  ui::MsgCode::Critical);
    // Only a written file or a print run closes the dialog as Accepted.
    if (done)
        accept();
}

}  // namespace tailgate
