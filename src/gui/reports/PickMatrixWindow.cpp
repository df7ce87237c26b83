/*
 * Lists every member's picks of one week in a list view: MatrixListModel exposes the lines of a
 * PickMatrix as display text, and OutcomeDelegate shades and marks the graded picks on name lines.
 * fill builds a new matrix whenever the week or either check box changes; the window owns it while
 * the model only points to it. A name line opened by double-click or Enter hands that player to
 * the picks editor, after which the matrix is rebuilt for the season's current week. Print sends
 * the matrix's own file, clipboard and print texts through SendReport.
 */
#include "gui/reports/PickMatrixWindow.h"

#include "gui/entry/PicksEditor.h"
#include "gui/platform/Dialogs.h"
#include "gui/platform/Fonts.h"
#include "gui/platform/KeyFilters.h"
#include "gui/platform/PoolContext.h"
#include "gui/platform/Printing.h"
#include "gui/platform/SpinButton.h"
#include "gui/platform/WindowHelpers.h"
#include "gui/platform/text.h"
#include "model/files/text_export.h"
#include "model/text/output_channel.h"

#include <QAbstractListModel>
#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListView>
#include <QPainter>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QVBoxLayout>

#include <algorithm>

namespace tailgate {

// The matrix lines for a list view: thousands of members open at once,
// as nothing is built per line but its text.
class MatrixListModel final : public QAbstractListModel {
public:
    using QAbstractListModel::QAbstractListModel;

    // The reset makes attached views drop their rows and ask again; the model does not own the
    // matrix, so the pointer must stay valid until it is replaced.
    void setMatrix(const PickMatrix* matrix)
    {
        beginResetModel();
        m_matrix = matrix;
        endResetModel();
    }
    // Gives null when no matrix is set or the row is out of range, e.g. row -1 from an invalid
    // current index, so callers check before use.
    [[nodiscard]] const PickMatrix::Line* line(int row) const
    {
        return m_matrix != nullptr && row >= 0 && row < rowCount() ? &m_matrix->lines()[static_cast<std::size_t>(row)]
                                                                   : nullptr;
    }
    [[nodiscard]] int rowCount(const QModelIndex& parent = {}) const override
    {
        // A flat list: any valid parent has no children, and no matrix means no rows.
        return parent.isValid() || m_matrix == nullptr ? 0 : static_cast<int>(m_matrix->lines().size());
    }
    [[nodiscard]] QVariant data(const QModelIndex& index, int role) const override
    {
        // Only the display text is given; font and colours come from the view and the delegate.
        if (role != Qt::DisplayRole)
            return {};
        const PickMatrix::Line* entry = line(index.row());
        return entry != nullptr ? ui::ToQString(entry->text) : QVariant();
    }
    [[nodiscard]] const PickMatrix* matrix() const { return m_matrix; }

private:
    const PickMatrix* m_matrix = nullptr;
};

namespace {

// The mark of a graded pick, so the outcome reads without its colour.
QString OutcomeMark(PickOutcome outcome)
{
    // Pending maps to an empty string, which paintMarks skips.
    switch (outcome) {
    case PickOutcome::Win:
        return QStringLiteral("\u2713");
    case PickOutcome::Loss:
        return QStringLiteral("\u2717");
    case PickOutcome::Tie:
        return QStringLiteral("=");
    case PickOutcome::Pending:
        break;
    }
    return {};
}

// Shades each graded pick of a name line: green won, red lost, grey a tie or
// push; nothing while the game has no result. A mark in the cell's first
// column (blank, as team codes are right-aligned) says the same without
// colour. Only the screen has colours and marks.
class OutcomeDelegate final : public QStyledItemDelegate {
public:
    OutcomeDelegate(const MatrixListModel& model, QObject* parent) : QStyledItemDelegate(parent), m_model(model) { }

    // The shading is filled before the base paint so the text lands on top of it, and the marks
    // are drawn afterwards so they sit over the cell.
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        const PickMatrix::Line* entry = m_model.line(index.row());
        if (entry != nullptr && entry->kind == PickMatrix::LineKind::Name && m_model.matrix() != nullptr) {
            const auto outcomes = m_model.matrix()->outcomes(entry->player);
            // Cells are measured in widths of 'M' in the row's font; slot n starts 3 pixels plus
            // NameLength + 4n cells from the left and is 4 cells wide, e.g. slot 2 starts
            // NameLength + 8 cells in.
            const qreal cell = QFontMetricsF(option.font).horizontalAdvance(QLatin1Char('M'));
            for (std::size_t slot = 0; slot < outcomes.size(); ++slot) {
                // A default QColor is invalid, so pending slots get no fill.
                const QColor colour = outcomes[slot] == PickOutcome::Win ? QColor(190, 235, 190)
                    : outcomes[slot] == PickOutcome::Loss                ? QColor(245, 195, 195)
                    : outcomes[slot] == PickOutcome::Tie                 ? QColor(220, 220, 220)
                                                                         : QColor();
                if (!colour.isValid())
                    continue;
                const qreal x = option.rect.left() + 3 + cell * (NameLength + 4.0 * static_cast<double>(slot));
                painter->fillRect(QRectF(x, option.rect.top(), cell * 4, option.rect.height()), colour);
            }
        }
        QStyledItemDelegate::paint(painter, option, index);
        if (entry != nullptr && entry->kind == PickMatrix::LineKind::Name && m_model.matrix() != nullptr)
            paintMarks(painter, option, m_model.matrix()->outcomes(entry->player));
    }

private:
    static void paintMarks(QPainter* painter, const QStyleOptionViewItem& option,
                           const std::array<PickOutcome, GamesPerWeek>& outcomes)
    {
        const qreal cell = QFontMetricsF(option.font).horizontalAdvance(QLatin1Char('M'));
        // Font and pen changes are restored afterwards so they do not carry into the rows painted
        // next.
        painter->save();
        QFont markFont = option.font;
        markFont.setBold(true);
        painter->setFont(markFont);
        // The pen follows the selection so the marks stay readable on the highlight.
        painter->setPen(option.state.testFlag(QStyle::State_Selected) ? option.palette.color(QPalette::HighlightedText)
                                                                      : option.palette.color(QPalette::Text));
        for (std::size_t slot = 0; slot < outcomes.size(); ++slot) {
            const QString mark = OutcomeMark(outcomes[slot]);
            if (mark.isEmpty())
                continue;
            // Placed at the same x as the shading, one 'M' wide, and centred there.
            const qreal x = option.rect.left() + 3 + cell * (NameLength + 4.0 * static_cast<double>(slot));
            painter->drawText(QRectF(x, option.rect.top(), cell, option.rect.height()), Qt::AlignCenter, mark);
        }
        painter->restore();
    }

    const MatrixListModel& m_model;
};

// Header labels share the list's fixed-pitch font so their columns line up with the lines below;
// plain text keeps characters such as '<' from being read as markup.
QLabel* FixedLabel(const QString& name, QWidget* parent)
{
    auto* label = new QLabel(parent);
    label->setObjectName(name);
    label->setFont(ui::FixedPitchFont());
    label->setTextFormat(Qt::PlainText);
    return label;
}

}  // namespace

PickMatrixWindow::PickMatrixWindow(PoolContext& context, QWidget* parent) : QDialog(parent), m_context(context)
{
    setObjectName(QStringLiteral("frmPMatrix"));
    setWindowTitle(QStringLiteral("Player Matrix"));
    // Clamped into 1..NumWeeks before fill first uses it.
    m_week = std::clamp<int>(context.season.CurrentWeek, 1, NumWeeks);

    m_awayHeader = FixedLabel(QStringLiteral("lblAway"), this);
    m_pointsHeader = FixedLabel(QStringLiteral("lblPts"), this);
    m_homeHeader = FixedLabel(QStringLiteral("lblHome"), this);
    m_model = new MatrixListModel(this);
    m_matrixList = new QListView(this);
    m_matrixList->setObjectName(QStringLiteral("lstPlayer"));
    m_matrixList->setAccessibleName(QStringLiteral("Picks of the week"));
    m_matrixList->setFont(ui::FixedPitchFont());
    m_matrixList->setModel(m_model);
    m_matrixList->setItemDelegate(new OutcomeDelegate(*m_model, this));
    // With uniform sizes the view measures one row instead of every row, which keeps long matrices
    // cheap to lay out.
    m_matrixList->setUniformItemSizes(true);
    m_matrixList->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_matrixList->setToolTip(QStringLiteral("\u2713 won, \u2717 lost, = tie or push. Enter or a double-click on a "
                                            "name line opens that player's picks."));
    m_matrixList->setMinimumSize(QFontMetrics(ui::FixedPitchFont()).horizontalAdvance(QString(86, QLatin1Char('M'))),
                                 ui::Twips(4800));

    auto* weekCaption = new QLabel(QStringLiteral("Week"), this);
    weekCaption->setObjectName(QStringLiteral("Label48"));
    m_weekLabel = ui::WeekNumberLabel(QStringLiteral("lblWeek"), this);
    auto* weekSpin = new ui::SpinButton(this);
    weekSpin->setObjectName(QStringLiteral("SpinButton1"));
    weekSpin->setValueLabel(m_weekLabel);
    auto* poolSizeCaption = new QLabel(QStringLiteral("Pool Size"), this);
    poolSizeCaption->setObjectName(QStringLiteral("lblPool"));
    auto* poolSizeCount = new QLabel(QString::number(context.season.NumPlayers()), this);
    poolSizeCount->setObjectName(QStringLiteral("lblPoolNum"));
    auto* activeCaption = new QLabel(QStringLiteral("Played This Week"), this);
    activeCaption->setObjectName(QStringLiteral("lblActive"));
    m_activeCount = new QLabel(this);
    m_activeCount->setObjectName(QStringLiteral("lblActiveNum"));
    m_showAllCheck = new QCheckBox(QStringLiteral("Show &All Players"), this);
    m_showAllCheck->setObjectName(QStringLiteral("ckShowAll"));
    m_confidenceCheck = new QCheckBox(QStringLiteral("View &Confidence Points"), this);
    m_confidenceCheck->setObjectName(QStringLiteral("ckConPts"));

    auto* bar = new QHBoxLayout;
    bar->addWidget(weekCaption);
    bar->addWidget(m_weekLabel);
    bar->addWidget(weekSpin);
    bar->addSpacing(16);
    auto* counts = new QGridLayout;
    // The window's rows sit tight; a count still needs a blank before it.
    counts->setHorizontalSpacing(ui::Twips(120));
    counts->addWidget(poolSizeCaption, 0, 0);
    counts->addWidget(poolSizeCount, 0, 1);
    counts->addWidget(activeCaption, 1, 0);
    counts->addWidget(m_activeCount, 1, 1);
    bar->addLayout(counts);
    bar->addSpacing(16);
    auto* checks = new QVBoxLayout;
    checks->addWidget(m_showAllCheck);
    checks->addWidget(m_confidenceCheck);
    bar->addLayout(checks);
    bar->addStretch();
    QPushButton* printButton = ui::AddButton(*bar, this, QStringLiteral("&Print"), QStringLiteral("cmdPrint"));
    QPushButton* hintButton = ui::AddButton(*bar, this, QStringLiteral("&Hint"), QStringLiteral("cmdHint"));
    QPushButton* okButton = ui::AddButton(*bar, this, QStringLiteral("&OK"), QStringLiteral("cmdOK"));

    auto* layout = new QVBoxLayout(this);
    layout->setSpacing(0);
    for (QLabel* header : {m_awayHeader, m_pointsHeader, m_homeHeader})
        layout->addWidget(header);
    layout->addWidget(m_matrixList, 1);
    layout->addSpacing(8);
    layout->addLayout(bar);

    // Checked before the box is wired: the opening fills the matrix once.
    m_showAllCheck->setChecked(true);
    connect(m_showAllCheck, &QCheckBox::toggled, this, &PickMatrixWindow::fill);
    connect(m_confidenceCheck, &QCheckBox::toggled, this, &PickMatrixWindow::fill);
    connect(weekSpin, &ui::SpinButton::stepped, this, &PickMatrixWindow::stepWeek);
    // Double-click and Enter both go through openRow; an invalid index gives row -1, which line()
    // rejects.
    connect(m_matrixList, &QListView::doubleClicked, this, [this](const QModelIndex& index) { openRow(index.row()); });
    ui::OnKeys(*m_matrixList, {Qt::Key_Return, Qt::Key_Enter}, [this] { openRow(m_matrixList->currentIndex().row()); });
    connect(printButton, &QPushButton::clicked, this, &PickMatrixWindow::output);
    connect(okButton, &QPushButton::clicked, this, &PickMatrixWindow::accept);
    connect(hintButton, &QPushButton::clicked, this, [this] {
        m_context.dialogs.message(
            this,
            QStringLiteral("By double-clicking anywhere in a Players row\nyou will be able edit his "
                           "selections.\n\nNOTE: While this screen offers a simplified All-Picks "
                           "Report, you can get a much better one by selecting REPORTS from the "
                           "Main Menu."),
            QStringLiteral("Some Helpful Hints"), ui::MsgCode::Information);
    });
    fill();
    adjustSize();
    ui::CenterForm(*this);
}

PickMatrixWindow::~PickMatrixWindow() = default;

void PickMatrixWindow::fill()
{
    m_weekLabel->setText(QString::number(m_week));
    // Each call builds a whole new matrix from the season, the shown week and both check boxes.
    auto matrix = std::make_unique<PickMatrix>(m_context.season, m_week, m_showAllCheck->isChecked(),
                                               m_confidenceCheck->isChecked());
    // The model is switched to the new matrix before m_matrix takes it and frees the old one, so
    // the view is never left pointing at a freed matrix.
    m_model->setMatrix(matrix.get());
    m_matrix = std::move(matrix);
    // Headers and the played count are taken from the same matrix as the list.
    m_awayHeader->setText(ui::ToQString(m_matrix->screenAwayLabel()));
    m_pointsHeader->setText(ui::ToQString(m_matrix->screenPointsLabel()));
    m_homeHeader->setText(ui::ToQString(m_matrix->screenHomeLabel()));
    m_activeCount->setText(QString::number(m_matrix->playedCount()));
}

void PickMatrixWindow::openRow(int row)
{
    const PickMatrix::Line* entry = m_model->line(row);
    // Only name lines open the editor; other line kinds, and rows with no line, do nothing.
    if (entry == nullptr || entry->kind != PickMatrix::LineKind::Name)
        return;
    // The chosen member goes into the hand-over's SelPlayer before the editor is built.
    m_context.handOver.SelPlayer = static_cast<std::int16_t>(entry->player);
    // The busy state covers the editor's construction and is cleared before exec, so it is not
    // left on while the editor waits for the user.
    m_context.dialogs.setBusy(true);
    {
        // The block ends the editor's life before the matrix is rebuilt.
        PicksEditor picks(m_context, ClockRandomSource(), this);
        m_context.dialogs.setBusy(false);
        picks.exec();
    }
    // Whatever week was shown, the window returns to the season's current week after editing, and
    // fill rebuilds the matrix so changed picks show.
    m_week = std::clamp<int>(m_context.season.CurrentWeek, 1, NumWeeks);
    fill();
}

void PickMatrixWindow::stepWeek(int step)
{
    // StepShownWeek changes m_week in place; the matrix is rebuilt only when it returns true.
    if (ui::StepShownWeek(m_context, m_week, step))
        fill();
}

void PickMatrixWindow::output()
{
    // File text, clipboard text and printout all come from the matrix on screen, so they follow
    // the same week and check-box choices; the print callback holds a reference to that matrix.
    const PickMatrix& matrix = *m_matrix;
    ui::SendReport(m_context, this,
                   {matrix.textFileName(), matrix.textFile(), QStringLiteral("Player Selections Text File"),
                    ui::ToQString(TextFileCreatedMessage(matrix.textFileName())), ui::ToQString(matrix.clipboardText()),
                    QStringLiteral("Player Selections"), QStringLiteral("Player Selections are now on the Clipboard"),
                    "Picks" + std::to_string(m_week),
                    [&matrix](PrintSurface& surface, int copies) { matrix.print(surface, copies); }});
}

}  // namespace tailgate
