/*
 * Builds the pool room dialog: award buttons that fill three drop-down lists and one plain list
 * from the graded season, a shown week with its own spinner, and a between/and range of weeks.
 * Each button works out its table only when pressed, turns the rows into text lines and fills its
 * list. The range feeds only the hottest list; the other three use the season's current week.
 * Moving the shown week empties the three lists tied to it so they can't show an old week. Print
 * gathers the top line of each drop-down and every first-and-last line into one report for the
 * text file, the clipboard or the printer.
 */
#include "gui/scoring/PoolRoomWindow.h"

#include "gui/platform/Dialogs.h"
#include "gui/platform/Fonts.h"
#include "gui/platform/HelpViewer.h"
#include "gui/platform/PoolContext.h"
#include "gui/platform/Printing.h"
#include "gui/platform/ReportView.h"
#include "gui/platform/SpinButton.h"
#include "gui/platform/WindowHelpers.h"
#include "gui/platform/text.h"
#include "model/scoring/graded_season.h"
#include "model/scoring/pool_room.h"
#include "model/scoring/scoring.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QListView>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace tailgate {
namespace {

// Topic opened by the Help button.
constexpr int kHelpTopic = 13;
// Title that SendReport uses for both the text file and the clipboard.
const QString kTitle = QStringLiteral("The PoolRoom");

// The lines of the lists are 50 characters; room for two more keeps a
// longer points figure whole. The arrow comes on top of that.
constexpr int kListLineLength = 52;

// The fixed-pitch font keeps the columns of each line aligned. The box is sized to hold
// kListLineLength characters plus its icon.
QComboBox* AwardList(const QString& name, QWidget* parent)
{
    auto* list = new QComboBox(parent);
    list->setObjectName(name);
    list->setFont(ui::FixedPitchFont());
    list->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    list->setMinimumContentsLength(kListLineLength);
    return list;
}

// Every member's line at once, in one insertion of rows of one height.
void Fill(QComboBox& list, const std::vector<std::string>& lines)
{
    // Clearing first means a refill replaces the old lines rather than adding to them.
    list.clear();
    QStringList texts;
    texts.reserve(static_cast<qsizetype>(lines.size()));
    // Starts from the list's current minimum, so the width only grows: a 55-character line raises
    // 52 to 55, and a later fill of 50-character lines leaves it at 55.
    int longest = list.minimumContentsLength();
    for (const std::string& line : lines) {
        texts.append(ui::ToQString(line));
        longest = std::max(longest, static_cast<int>(texts.back().size()));
    }
    // A line longer than planned widens the list rather than losing its end.
    list.setMinimumContentsLength(longest);
    // Rows of one height let the popup view skip measuring each row; this applies only when the
    // view is a QListView.
    if (auto* view = qobject_cast<QListView*>(list.view()))
        view->setUniformItemSizes(true);
    list.addItems(texts);
    // The first line becomes the shown entry, and it is the one output() reports; an empty fill
    // leaves no selection.
    list.setCurrentIndex(list.count() > 0 ? 0 : -1);
}

// A label holding the icon resource drawn at 48 by 48 pixels.
QLabel* Picture(const QString& name, const QString& art, QWidget* parent)
{
    auto* picture = new QLabel(parent);
    picture->setObjectName(name);
    picture->setPixmap(QIcon(art).pixmap(48, 48));
    return picture;
}

}  // namespace

PoolRoomWindow::PoolRoomWindow(PoolContext& context, QWidget* parent) : QDialog(parent), m_context(context)
{
    setObjectName(QStringLiteral("frmPoolRoom"));
    setWindowTitle(QStringLiteral("THE POOL ROOM"));
    Season& season = context.season;
    // Forces the current week into 1..NumWeeks and writes it back. The hottest range starts as
    // that single week.
    season.CurrentWeek = static_cast<std::int16_t>(std::clamp<int>(season.CurrentWeek, 1, NumWeeks));
    m_start = m_end = season.CurrentWeek;

    m_weekLabel = ui::WeekNumberLabel(QStringLiteral("lblWeek"), this);
    m_startWeekLabel = ui::WeekNumberLabel(QStringLiteral("lblStartWeek"), this);
    m_endWeekLabel = ui::WeekNumberLabel(QStringLiteral("lblEndWeek"), this);
    // Spinner 0 moves the shown week, spinner 1 the start of the range and spinner 2 its end; each
    // is paired with the label in its row.
    ui::SpinButton* weekSpins[3];
    for (int i = 0; i < 3; ++i) {
        weekSpins[i] = new ui::SpinButton(this);
        weekSpins[i]->setObjectName(QStringLiteral("SpinButton%1").arg(i + 1));
    }
    auto* weeks = new QGridLayout;
    const std::pair<QString, QLabel*> weekRows[] = {{QStringLiteral("Week"), m_weekLabel},
                                                    {QStringLiteral("BETWEEN WEEK"), m_startWeekLabel},
                                                    {QStringLiteral("AND WEEK"), m_endWeekLabel}};
    for (int row = 0; row < 3; ++row)
        weekSpins[row]->setValueLabel(weekRows[row].second);
    weekSpins[1]->setAccessibleName(QStringLiteral("Between week"));
    weekSpins[2]->setAccessibleName(QStringLiteral("And week"));
    for (int row = 0; row < 3; ++row) {
        weeks->addWidget(new QLabel(weekRows[row].first, this), row, 0);
        weeks->addWidget(weekRows[row].second, row, 1);
        weeks->addWidget(weekSpins[row], row, 2);
    }

    // The lists stay empty until their buttons are pressed.
    m_hottestList = AwardList(QStringLiteral("cboHottest"), this);
    m_bestGameOfWeekList = AwardList(QStringLiteral("cboBestMN"), this);
    m_bestTiebreakList = AwardList(QStringLiteral("cboBestTB"), this);
    m_hottestList->setAccessibleName(QStringLiteral("The pool's 5 hottest players"));
    m_bestGameOfWeekList->setAccessibleName(QStringLiteral("Best Game of the Week record"));
    m_bestTiebreakList->setAccessibleName(QStringLiteral("Best Game of the Week tiebreak average"));
    auto* hottestButton
        = ui::MakeButton(QStringLiteral("THE POOLS 5 HOTTEST PLAYERS"), QStringLiteral("cmdHottest"), this);
    auto* bestGameOfWeekButton
        = ui::MakeButton(QStringLiteral("Best Game of the Week Record"), QStringLiteral("cmdBestMN"), this);
    auto* bestTiebreakButton
        = ui::MakeButton(QStringLiteral("Best Game of the Week Tiebreak Avg."), QStringLiteral("cmdBestTB"), this);
    auto* firstAndLastButton = ui::MakeButton(QStringLiteral("$$$ THE THRILL OF VICTORY $$$ THE AGONY OF DEFEAT"),
                                              QStringLiteral("cmdFirstLast"), this);
    auto* lists = new QGridLayout;
    lists->addWidget(hottestButton, 0, 0);
    lists->addWidget(m_hottestList, 0, 1);
    lists->addWidget(bestGameOfWeekButton, 1, 0);
    lists->addWidget(m_bestGameOfWeekList, 1, 1);
    lists->addWidget(bestTiebreakButton, 2, 0);
    lists->addWidget(m_bestTiebreakList, 2, 1);
    auto* tbAvg = new QLabel(QStringLiteral("TB Avg"), this);
    tbAvg->setAlignment(Qt::AlignRight);
    lists->addWidget(tbAvg, 3, 1);

    // The column header above the first-and-last list comes from the season.
    auto* statHeader = new QLabel(ui::ToQString(PoolRoomStatHeader(season)), this);
    statHeader->setObjectName(QStringLiteral("lblStat"));
    statHeader->setFont(ui::FixedPitchFont());
    m_firstAndLastList = new QListWidget(this);
    m_firstAndLastList->setUniformItemSizes(true);
    m_firstAndLastList->setObjectName(QStringLiteral("lstFirstLast"));
    m_firstAndLastList->setAccessibleName(QStringLiteral("The first and the last of each week"));
    m_firstAndLastList->setFont(ui::FixedPitchFont());
    // Wide enough for 54 'M' characters in the fixed font, and 3000 twips tall.
    m_firstAndLastList->setMinimumSize(
        QFontMetrics(ui::FixedPitchFont()).horizontalAdvance(QString(54, QLatin1Char('M'))), ui::Twips(3000));

    auto* pictures = new QHBoxLayout;
    pictures->addWidget(Picture(QStringLiteral("Image1"), QStringLiteral(":/art/crest.svg"), this));
    pictures->addWidget(Picture(QStringLiteral("Image2"), QStringLiteral(":/art/appicon.svg"), this));
    pictures->addStretch();
    pictures->addLayout(weeks);
    pictures->addStretch();
    pictures->addWidget(Picture(QStringLiteral("Image3"), QStringLiteral(":/art/appicon.svg"), this));
    pictures->addWidget(Picture(QStringLiteral("Image4"), QStringLiteral(":/art/goalpost.svg"), this));

    auto* buttons = new QHBoxLayout;
    QPushButton* helpButton = ui::AddButton(*buttons, this, QStringLiteral("&Help"), QStringLiteral("cmdHelp"));
    buttons->addStretch();
    QPushButton* printButton = ui::AddButton(*buttons, this, QStringLiteral("&Print"), QStringLiteral("cmdPrint"));
    QPushButton* okButton = ui::AddButton(*buttons, this, QStringLiteral("&OK"), QStringLiteral("cmdOK"));

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(pictures);
    layout->addLayout(lists);
    layout->addWidget(firstAndLastButton);
    layout->addWidget(statHeader);
    layout->addWidget(m_firstAndLastList);
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    connect(weekSpins[0], &ui::SpinButton::stepped, this, &PoolRoomWindow::stepWeek);
    // StepWeek decides whether a range end may move. A refused step beeps and leaves the label as
    // it was. Nothing is refilled here; the hottest list keeps its lines until its button is
    // pressed again.
    const auto moveRange = [this](int& week, QLabel* label, int step) {
        if (!StepWeek(week, step)) {
            m_context.dialogs.beep();
            return;
        }
        label->setText(QString::number(week));
    };
    connect(weekSpins[1], &ui::SpinButton::stepped, this,
            [this, moveRange](int step) { moveRange(m_start, m_startWeekLabel, step); });
    connect(weekSpins[2], &ui::SpinButton::stepped, this,
            [this, moveRange](int step) { moveRange(m_end, m_endWeekLabel, step); });
    connect(hottestButton, &QPushButton::clicked, this, &PoolRoomWindow::showHottest);
    connect(bestGameOfWeekButton, &QPushButton::clicked, this, &PoolRoomWindow::showBestRecord);
    connect(bestTiebreakButton, &QPushButton::clicked, this, &PoolRoomWindow::showBestTiebreak);
    connect(firstAndLastButton, &QPushButton::clicked, this, &PoolRoomWindow::showFirstAndLast);
    connect(printButton, &QPushButton::clicked, this, &PoolRoomWindow::output);
    connect(okButton, &QPushButton::clicked, this, &PoolRoomWindow::accept);
    connect(helpButton, &QPushButton::clicked, this, [this] { m_context.help.showTopic(this, kHelpTopic); });

    // Labels get their first values here, from the clamped week and the range set above.
    m_weekLabel->setText(QString::number(season.CurrentWeek));
    m_startWeekLabel->setText(QString::number(m_start));
    m_endWeekLabel->setText(QString::number(m_end));
    ui::CenterForm(*this);
    // Lifts the centred window by 150 twips.
    move(x(), y() - ui::Twips(150));
}

void PoolRoomWindow::showHottest()
{
    const Season& season = m_context.season;
    // Hottest rows cover m_start to m_end whatever week is shown; at most the first five are
    // listed.
    const auto rows = HottestPlayers(season, *m_context.grades.of(season), m_start, m_end);
    std::vector<std::string> lines;
    for (std::size_t i = 0; i < std::min<std::size_t>(rows.size(), 5); ++i)
        lines.push_back(PoolRoomRecordLine(season, rows[i]));
    Fill(*m_hottestList, lines);
}

void PoolRoomWindow::showBestRecord()
{
    const Season& season = m_context.season;
    std::vector<std::string> lines;
    // Rows for the season's current week, formatted like the hottest lines.
    for (const PoolRoomRow& row : BestGameOfTheWeek(season, season.CurrentWeek))
        lines.push_back(PoolRoomRecordLine(season, row));
    Fill(*m_bestGameOfWeekList, lines);
}

void PoolRoomWindow::showBestTiebreak()
{
    const Season& season = m_context.season;
    std::vector<std::string> lines;
    // Same week as the best record list, but these lines use the tiebreak format.
    for (const PoolRoomRow& row : BestTiebreakAverage(season, season.CurrentWeek))
        lines.push_back(PoolRoomTiebreakLine(season, row));
    Fill(*m_bestTiebreakList, lines);
}

void PoolRoomWindow::showFirstAndLast()
{
    const Season& season = m_context.season;
    // The table is kept so each line's spoken text can be taken from its cells.
    const ReportTable table = BestAndWorstTable(season, *m_context.grades.of(season), season.CurrentWeek);
    ui::SetRows(*m_firstAndLastList, BestAndWorstLines(table, season.CurrentWeek));
    // A screen reader hears each line by its columns' titles, and the
    // lines of dashes between weeks as what they mark.
    for (int line = 0; line < m_firstAndLastList->count(); ++line) {
        QListWidgetItem* item = m_firstAndLastList->item(line);
        const auto row = static_cast<std::size_t>(line - line / 3);
        QString spoken;
        if (line % 3 != 2)
            spoken = ui::SpokenRow(table, row);
        else if (item->text().contains(QLatin1String("POST SEASON")))
            spoken = QStringLiteral("Post season");
        else
            spoken = QStringLiteral("End of week %1").arg(ui::ToQString(table.rows[row - 1][0].text).trimmed());
        item->setData(Qt::AccessibleTextRole, spoken);
    }
}

void PoolRoomWindow::stepWeek(int step)
{
    // A copy of the week; StepShownWeek decides whether it moves, and on refusal nothing here
    // changes.
    int week = m_context.season.CurrentWeek;
    if (!ui::StepShownWeek(m_context, week, step))
        return;
    m_weekLabel->setText(QString::number(week));
    // The three lists tied to the shown week are emptied because they describe the old week. The
    // hottest list follows the range, so it is kept.
    m_firstAndLastList->clear();
    m_bestGameOfWeekList->clear();
    m_bestTiebreakList->clear();
}

void PoolRoomWindow::output()
{
    PoolRoomReport report;
    report.week = m_context.season.CurrentWeek;
    report.hotStart = m_start;
    report.hotEnd = m_end;
    // itemText(0) is the top line as Fill put it in, whatever entry the user has picked since.
    report.hottest = ui::ToStdString(m_hottestList->itemText(0));
    report.bestRecord = ui::ToStdString(m_bestGameOfWeekList->itemText(0));
    report.bestTiebreak = ui::ToStdString(m_bestTiebreakList->itemText(0));
    // Every first-and-last line, separators included, in the order shown.
    for (int row = 0; row < m_firstAndLastList->count(); ++row)
        report.firstAndLast.push_back(ui::ToStdString(m_firstAndLastList->item(row)->text()));
    const Season& season = m_context.season;
    // The print callback passes copies straight to PrintPoolRoom and reads season and report by
    // reference.
    ui::SendReport(
        m_context, this,
        {"PoolRoom.txt", PoolRoomTextFile(season, report), kTitle,
         QStringLiteral("A text file named PoolRoom.txt has been created."),
         ui::ToQString(PoolRoomClipboard(season, report)), kTitle,
         QStringLiteral("The PoolRoom Stats for Week %1 is on the Clipboard").arg(report.week), "PoolRoom",
         [&season, &report](PrintSurface& surface, int copies) { PrintPoolRoom(surface, season, report, copies); }});
}

}  // namespace tailgate
