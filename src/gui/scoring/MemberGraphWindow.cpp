/*
 * Builds the member graph dialog. A member list and two radio groups choose whose weeks to plot,
 * which figure to plot and whether to draw it as bars or lines. The chart and four read-only boxes
 * then show the result. The pool's record is read once, at the grading mode from the season's
 * options. Each change of member reads that member's record again, and each change of figure or
 * type replots from the two stored records. m_loading holds back every draw until the constructor
 * has set all three choices, so opening draws once. Print and Bitmap send the chart's picture to
 * the printer, or to a BMP file in the pool folder.
 */
#include "gui/scoring/MemberGraphWindow.h"

#include "gui/platform/Dialogs.h"
#include "gui/platform/HelpViewer.h"
#include "gui/platform/PoolChart.h"
#include "gui/platform/PoolContext.h"
#include "gui/platform/Printing.h"
#include "gui/platform/QtPrintSurface.h"
#include "gui/platform/WindowHelpers.h"
#include "gui/platform/text.h"
#include "model/entry/entry_rules.h"
#include "model/files/file_io.h"
#include "model/files/pool_folder.h"
#include "model/scoring/graded_season.h"
#include "model/text/plain_text.h"

#include <QBuffer>
#include <QButtonGroup>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace tailgate {
namespace {

// Topic opened by the Help button.
constexpr int kHelpTopic = 26;

// Puts one radio button per caption in a vertical layout inside the frame and adds it to a group
// owned by the frame. Ids follow the captions' order from 0, and object names append the id, so
// the third caption under "OpMethod" gets id 2 and the name "OpMethod2". QButtonGroup is exclusive
// by default, so one button at a time is checked.
QButtonGroup* OptionGroup(QGroupBox& frame, const QString& name, const std::vector<QString>& captions)
{
    auto* group = new QButtonGroup(&frame);
    auto* layout = new QVBoxLayout(&frame);
    int id = 0;
    for (const QString& caption : captions) {
        auto* option = new QRadioButton(caption, &frame);
        option->setObjectName(name + QString::number(id));
        group->addButton(option, id++);
        layout->addWidget(option);
    }
    return group;
}

// One figure of the plot, shown read-only and right-aligned in a box 1100 twips wide.
QLineEdit* FigureBox(const QString& name, QWidget* parent)
{
    auto* box = new QLineEdit(parent);
    box->setObjectName(name);
    box->setReadOnly(true);
    box->setAlignment(Qt::AlignRight);
    box->setFixedWidth(ui::Twips(1100));
    return box;
}

}  // namespace

MemberGraphWindow::MemberGraphWindow(PoolContext& context, QWidget* parent) : QDialog(parent), m_context(context)
{
    setObjectName(QStringLiteral("frmPGraph"));
    setWindowTitle(QStringLiteral("Player Graphs"));
    Season& season = context.season;
    // The mode is kept so that each member's record is later read at the same grading mode as the
    // pool's.
    m_mode = ModeForOptions(season.Options);
    // The pool's record doesn't depend on the member or the options, so it is read once here and
    // reused by every draw.
    m_pool = GetTotalPoolRecord(*context.grades.of(season, m_mode));

    auto* body = new QHBoxLayout;
    body->addLayout(buildChoices());
    m_chart = new ui::PoolChart(this);
    m_chart->setObjectName(QStringLiteral("chtGraph"));
    m_chart->setMinimumSize(ui::Twips(11000), ui::Twips(6600));
    body->addWidget(m_chart, 1);

    auto* buttons = new QHBoxLayout;
    QPushButton* helpButton = ui::AddButton(*buttons, this, QStringLiteral("&Help"), QStringLiteral("cmdHelp"));
    buttons->addStretch();
    QPushButton* printButton = ui::AddButton(*buttons, this, QStringLiteral("&Print"), QStringLiteral("cmdPrint"));
    QPushButton* bitmapButton = ui::AddButton(*buttons, this, QStringLiteral("&Bitmap"), QStringLiteral("cmdBMP"));
    QPushButton* okButton = ui::AddButton(*buttons, this, QStringLiteral("&OK"), QStringLiteral("cmdOK"));

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(body, 1);
    layout->addLayout(buttons);

    // Connected before the index is set below; the change that setting causes is then dropped by
    // the m_loading check in choosePlayer.
    connect(m_memberChooser, &QComboBox::currentIndexChanged, this, &MemberGraphWindow::choosePlayer);
    // idToggled fires for the button losing its check as well as for the one gaining it; drawing
    // only on the checked one gives one draw per switch.
    connect(m_figureOptions, &QButtonGroup::idToggled, this, [this](int, bool checked) {
        if (checked)
            draw();
    });
    connect(m_chartTypeOptions, &QButtonGroup::idToggled, this, [this](int, bool checked) {
        if (checked)
            draw();
    });
    ui::TabToCheckedButton(*m_figureOptions);
    ui::TabToCheckedButton(*m_chartTypeOptions);
    connect(printButton, &QPushButton::clicked, this, &MemberGraphWindow::printChart);
    connect(bitmapButton, &QPushButton::clicked, this, &MemberGraphWindow::saveBitmap);
    connect(helpButton, &QPushButton::clicked, this, [this] { m_context.help.showTopic(this, kHelpTopic); });
    connect(okButton, &QPushButton::clicked, this, &MemberGraphWindow::accept);

    // The first player, "Win Pct." and "BAR": nothing is drawn until all
    // three are chosen.
    m_memberChooser->setCurrentIndex(season.NumPlayers() > 0 ? 0 : -1);
    m_figureOptions->button(2)->setChecked(true);
    m_chartTypeOptions->button(0)->setChecked(true);
    // Cleared only after all three choices are set; choosePlayer then reads the first member and
    // draws once. With no members the index is -1 and nothing is drawn.
    m_loading = false;
    choosePlayer();

    adjustSize();
    ui::CenterForm(*this);
    // Lifts the centred window by 200 twips.
    move(x(), y() - ui::Twips(200));
}

// The member, what to draw and how, and the text boxes under them.
QLayout* MemberGraphWindow::buildChoices()
{
    // The captions' order fixes the ids read by method() and draw(): 0 Wins, 1 Confidence Points,
    // 2 Win Pct.; and 0 BAR, 1 LINE.
    auto* methodFrame = ui::Group(QStringLiteral("Graph"), this);
    m_figureOptions
        = OptionGroup(*methodFrame, QStringLiteral("OpMethod"),
                      {QStringLiteral("&Wins"), QStringLiteral("&Confidence Points"), QStringLiteral("Win Pc&t.")});
    auto* typeFrame = ui::Group(QStringLiteral("Type"), this);
    m_chartTypeOptions
        = OptionGroup(*typeFrame, QStringLiteral("OpType"), {QStringLiteral("B&AR"), QStringLiteral("&LINE")});
    auto* side = new QVBoxLayout;
    std::vector<QString> names;
    for (const PlayerRec& player : m_context.season.Players)
        names.push_back(ui::ToQString(TrimAndCut(player.Name, std::string::npos)));
    m_memberChooser = ui::AddMemberChooser(*side, this, names);
    side->addWidget(methodFrame);
    side->addWidget(typeFrame);

    m_playerTotalBox = FigureBox(QStringLiteral("txtPlTot"), this);
    m_playerAverageBox = FigureBox(QStringLiteral("TxtPlAvg"), this);
    m_poolTotalBox = FigureBox(QStringLiteral("txtPoolTot"), this);
    m_poolAverageBox = FigureBox(QStringLiteral("TxtPoolAvg"), this);
    m_playerTotalBox->setAccessibleName(QStringLiteral("Player total"));
    m_playerAverageBox->setAccessibleName(QStringLiteral("Player average"));
    m_poolTotalBox->setAccessibleName(QStringLiteral("Pool average total"));
    m_poolAverageBox->setAccessibleName(QStringLiteral("Pool average"));
    // Row 0 holds the column titles; rows 1 and 2 hold the member's and the pool average's
    // figures, with the total in column 1 and the average in column 2.
    auto* boxes = new QGridLayout;
    boxes->addWidget(new QLabel(QStringLiteral("Total"), this), 0, 1, Qt::AlignCenter);
    boxes->addWidget(new QLabel(QStringLiteral("Average"), this), 0, 2, Qt::AlignCenter);
    boxes->addWidget(new QLabel(QStringLiteral("Player"), this), 1, 0);
    boxes->addWidget(m_playerTotalBox, 1, 1);
    boxes->addWidget(m_playerAverageBox, 1, 2);
    boxes->addWidget(new QLabel(QStringLiteral("Pool Avg."), this), 2, 0);
    boxes->addWidget(m_poolTotalBox, 2, 1);
    boxes->addWidget(m_poolAverageBox, 2, 2);
    side->addLayout(boxes);
    side->addStretch();
    return side;
}

// Reads the data stored with the chosen entry, not the index itself, and gives -1 when nothing is
// chosen. saveBitmap uses the result to index season.Players.
int MemberGraphWindow::selectedPlayer() const
{
    return m_memberChooser->currentIndex() < 0 ? -1 : m_memberChooser->currentData().toInt();
}

GraphMethod MemberGraphWindow::method() const
{
    // checkedId() is -1 when no button is checked; that value and id 2 both fall to WinPct.
    switch (m_figureOptions->checkedId()) {
    case 0:
        return GraphMethod::Wins;
    case 1:
        return GraphMethod::ConfidencePoints;
    default:
        return GraphMethod::WinPct;
    }
}

// Re-reads the member's record from the graded season at m_mode on each change of member, then
// draws. The pool record stays as it was read in the constructor.
void MemberGraphWindow::choosePlayer()
{
    const int player = selectedPlayer();
    if (player < 0 || m_loading)
        return;
    m_player = GetPlayerGraphRecord(*m_context.grades.of(m_context.season, m_mode), player);
    draw();
}

void MemberGraphWindow::draw()
{
    if (m_loading || selectedPlayer() < 0)
        return;
    // The plot is rebuilt from the two stored records on each call, so switching figure or type
    // needs no new read of the grades.
    m_plot = PlotGraph(method(), m_player, m_pool);
    // Id 1 is LINE; any other id, including none checked, draws bars.
    const auto type = m_chartTypeOptions->checkedId() == 1 ? ui::PoolChart::Type::Line : ui::PoolChart::Type::Bar;
    // Each series carries its caption, the values copied from the plot, and the plot's week list
    // for line drawing.
    ui::PoolChart::Series player{QStringLiteral("Player"), {}, m_plot.playerLineWeeks};
    ui::PoolChart::Series pool{QStringLiteral("Pool Avg."), {}, m_plot.poolLineWeeks};
    std::copy(m_plot.player.begin(), m_plot.player.end(), player.values.begin());
    std::copy(m_plot.pool.begin(), m_plot.pool.end(), pool.values.begin());
    // The chart's title is the member's name as the list shows it; the axis maximum and tick count
    // come from the plot.
    m_chart->draw(type, m_memberChooser->currentText(), player, pool, m_plot.axisMaximum, m_plot.axisTicks);
    m_playerTotalBox->setText(ui::ToQString(m_plot.playerTotal));
    m_playerAverageBox->setText(ui::ToQString(m_plot.playerAverage));
    m_poolTotalBox->setText(ui::ToQString(m_plot.poolTotal));
    m_poolAverageBox->setText(ui::ToQString(m_plot.poolAverage));
}

// Prints the chart as one landscape page, stretched over the page's full width and height; the
// quoted text is the message given for a failed print.
void MemberGraphWindow::printChart()
{
    ui::RunQtPrintout(m_context, this, "Graph", QStringLiteral("Unable To Print, Please Check Your Printer"),
                      [this](ui::QtPrintSurface& surface) {
                          surface.setLandscape(true);
                          surface.drawPicture(
                              0, 0, surface.pageWidth(), surface.pageHeight(),
                              [this](QPainter& painter, const QRectF& area) { m_chart->paintInto(painter, area); });
                          surface.endDocument();
                      });
}

void MemberGraphWindow::saveBitmap()
{
    const int player = selectedPlayer();
    // No member means no file name to build, so the user is told to choose one first.
    if (player < 0) {
        m_context.dialogs.message(this, QStringLiteral("You First Need to Select a Player from the Listbox"),
                                  QStringLiteral("Wake Up!"), ui::MsgCode::Exclamation);
        return;
    }
    // The picture is encoded as BMP in memory first, so the file is written by a single
    // WriteFileAtomically call.
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    m_chart->picture().save(&buffer, "BMP");
    const PlayerRec& member = m_context.season.Players[static_cast<std::size_t>(player)];
    // The file goes in the pool folder, under the name GraphBitmapName builds for the member.
    const auto file = m_context.folder.path() / std::filesystem::path(GraphBitmapName(member));
    // On a failed write the status message is shown, and the success note below is skipped.
    if (const Status status = WriteFileAtomically(file, std::string_view(bytes.constData(), bytes.size()));
        !status.ok()) {
        m_context.dialogs.message(this, ui::ToQString(status.message()), QStringLiteral("Save Failed"),
                                  ui::MsgCode::Critical);
        return;
    }
    m_context.dialogs.message(this,
                              QStringLiteral("A Windows Bitmap file has been created showing ")
                                  + m_memberChooser->currentText() + QStringLiteral("'s")
                                  + QStringLiteral(" season record against the rest of the pool."),
                              QStringLiteral("Windows Bitmap"), ui::MsgCode::Information);
}

}  // namespace tailgate
