#include "gui/platform/ReportView.h"

#include "gui/platform/Fonts.h"
#include "gui/platform/text.h"

#include <QApplication>
#include <QHash>
#include <QHeaderView>
#include <QPainter>
#include <QStaticText>
#include <QStyledItemDelegate>

#include <algorithm>
#include <utility>

namespace tailgate::ui {

void ReportRows::setTable(ReportTable table)
{
    beginResetModel();
    m_table = std::move(table);
    endResetModel();
}

int ReportRows::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(m_table.rows.size());
}

int ReportRows::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(m_table.columns.size());
}

QVariant ReportRows::data(const QModelIndex& index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid))
        return {};
    const auto row = static_cast<std::size_t>(index.row());
    // A cell holds what the line shows there, without the blanks that pad it.
    if (role == Qt::DisplayRole)
        return ToQString(m_table.rows[row][static_cast<std::size_t>(index.column())].text).trimmed();
    if (role == LineRole)
        return ToQString(TextLine(m_table, row));
    return {};
}

QVariant ReportRows::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || section < 0 || section >= columnCount())
        return {};
    const auto column = static_cast<std::size_t>(section);
    if (role == Qt::DisplayRole)
        return ToQString(m_table.columns[column].title);
    if (role == Qt::AccessibleTextRole)
        return spokenTitle(column);
    return {};
}

// A title shown twice ("Pct." of the week and of the season) is told apart
// by the column's key ("week pct", "pct").
QString ReportRows::spokenTitle(std::size_t column) const
{
    const std::string& title = m_table.columns[column].title;
    const auto sharing
        = std::ranges::count_if(m_table.columns, [&](const ReportColumn& other) { return other.title == title; });
    if (sharing < 2)
        return ToQString(title);
    return ToQString(m_table.columns[column].key).replace(QLatin1Char('_'), QLatin1Char(' '));
}

QString SpokenRow(const ReportTable& table, std::size_t row)
{
    QStringList said;
    for (std::size_t column = 0; column < table.columns.size(); ++column) {
        const QString cell = ToQString(table.rows[row][column].text).trimmed();
        if (cell.isEmpty())
            continue;
        const QString title = ToQString(table.columns[column].title);
        said << (title.isEmpty() ? cell : title + QLatin1Char(' ') + cell);
    }
    return said.join(QStringLiteral(", "));
}

namespace {

// Draws the row's whole line in each of its cells, clipped to the cell, so
// the columns show the text exactly where the line puts it (a name longer
// than its column pushes the rest along, as in the text export). The look is
// a list's: the style's row, selection and focus frame, the text after its
// margin; each row's text laid out once and kept while it is in view.
class LineDelegate final : public QStyledItemDelegate {
public:
    explicit LineDelegate(QTableView& view) : QStyledItemDelegate(&view), m_view(view)
    {
        connect(view.model(), &QAbstractItemModel::modelReset, this, [this] { m_lines.clear(); });
    }

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        QStyleOptionViewItem row = option;
        initStyleOption(&row, index);
        row.text.clear();
        row.features &= ~QStyleOptionViewItem::HasDisplay;
        row.viewItemPosition = QStyleOptionViewItem::OnlyOne;
        row.rect = rowRect(option.rect);
        // One focus frame round the current row, as a list draws it.
        const bool currentRow = m_view.hasFocus() && m_view.currentIndex().row() == index.row();
        row.state.setFlag(QStyle::State_HasFocus, currentRow);
        const QWidget* widget = option.widget;
        QStyle* style = widget != nullptr ? widget->style() : QApplication::style();
        painter->save();
        painter->setClipRect(option.rect, Qt::IntersectClip);
        style->drawControl(QStyle::CE_ItemViewItem, &row, painter, widget);
        drawLine(*painter, row, *style, index.row());
        painter->restore();
    }

private:
    [[nodiscard]] QRect rowRect(const QRect& cell) const
    {
        const int left = m_view.columnViewportPosition(0);
        const int right = std::max(m_view.viewport()->width(), left + m_view.horizontalHeader()->length());
        return {left, cell.top(), right - left, cell.height()};
    }

    // Where and in which colour a list item draws its text.
    void drawLine(QPainter& painter, const QStyleOptionViewItem& row, const QStyle& style, int index) const
    {
        const int margin = style.pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, row.widget) + 1;
        const QRect textRect = row.rect.adjusted(margin, 0, -margin, 0);
        const QSize textSize(textRect.width(), static_cast<int>(QFontMetricsF(row.font).height()));
        const QRect placed = QStyle::alignedRect(row.direction, row.displayAlignment, textSize, textRect);
        const QPalette::ColorGroup group = !row.state.testFlag(QStyle::State_Enabled) ? QPalette::Disabled
            : row.state.testFlag(QStyle::State_Active)                                ? QPalette::Normal
                                                                                      : QPalette::Inactive;
        const bool selected = row.state.testFlag(QStyle::State_Selected);
        painter.setPen(row.palette.color(group, selected ? QPalette::HighlightedText : QPalette::Text));
        painter.setFont(row.font);
        painter.drawStaticText(placed.topLeft(), lineOf(index));
    }

    [[nodiscard]] const QStaticText& lineOf(int row) const
    {
        // Enough for any screenful; a long scroll starts afresh.
        constexpr qsizetype kKept = 512;
        if (auto found = m_lines.constFind(row); found != m_lines.cend())
            return *found;
        if (m_lines.size() >= kKept)
            m_lines.clear();
        QStaticText line(m_view.model()->index(row, 0).data(ReportRows::LineRole).toString());
        line.setTextFormat(Qt::PlainText);
        line.setPerformanceHint(QStaticText::AggressiveCaching);
        return *m_lines.insert(row, line);
    }

    QTableView& m_view;
    mutable QHash<int, QStaticText> m_lines;
};

// The height a list gives a line of the font.
int LineHeight(const QWidget& view)
{
    QStyleOptionViewItem option;
    option.initFrom(&view);
    option.font = view.font();
    option.fontMetrics = QFontMetrics(view.font());
    option.features = QStyleOptionViewItem::HasDisplay;
    option.text = QStringLiteral("M");
    option.decorationSize = QSize();
    return view.style()->sizeFromContents(QStyle::CT_ItemViewItem, &option, QSize(), &view).height();
}

}  // namespace

ReportView::ReportView(QWidget* parent) : QTableView(parent), m_rows(new ReportRows(this))
{
    setFont(FixedPitchFont());
    setModel(m_rows);
    setItemDelegate(new LineDelegate(*this));
    setShowGrid(false);
    setWordWrap(false);
    setSelectionBehavior(SelectRows);
    setSelectionMode(SingleSelection);
    setEditTriggers(NoEditTriggers);
    setTabKeyNavigation(false);
    // The titles stay hidden: the frame above draws them as one line of the
    // text layout. Screen readers still read them as the columns' headers.
    horizontalHeader()->hide();
    horizontalHeader()->setStretchLastSection(true);
    verticalHeader()->hide();
    const int height = LineHeight(*this);
    verticalHeader()->setMinimumSectionSize(height);
    verticalHeader()->setDefaultSectionSize(height);
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
}

void ReportView::setTable(ReportTable table)
{
    m_rows->setTable(std::move(table));
    // A reset model leaves the columns at Qt's default width.
    sizeColumns();
}

QString ReportView::lineAt(int row) const
{
    return m_rows->index(row, 0).data(ReportRows::LineRole).toString();
}

// Each column as wide as its characters in the text layout; the first also
// holds the margin a list leaves before its text.
void ReportView::sizeColumns()
{
    const int advance = QFontMetrics(font()).horizontalAdvance(QLatin1Char('M'));
    const int margin = style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, this) + 1;
    const std::vector<ReportColumn>& columns = m_rows->table().columns;
    for (std::size_t column = 0; column < columns.size(); ++column) {
        const auto characters = static_cast<int>(columns[column].gap + columns[column].width);
        horizontalHeader()->resizeSection(static_cast<int>(column), characters * advance + (column == 0 ? margin : 0));
    }
}

QModelIndex ReportView::moveCursor(CursorAction cursorAction, Qt::KeyboardModifiers modifiers)
{
    const int column = std::max(currentIndex().column(), 0);
    if (cursorAction == MoveHome && rowCount() > 0)
        return m_rows->index(0, column);
    if (cursorAction == MoveEnd && rowCount() > 0)
        return m_rows->index(rowCount() - 1, column);
    return QTableView::moveCursor(cursorAction, modifiers);
}

}  // namespace tailgate::ui
