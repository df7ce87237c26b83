/*
 * Draws two series across 24 weeks in a Qt chart view, either as paired bars or as two lines. The
 * constructor sets up the chart's look and its two axes once. Each draw removes the previous
 * series, sets the title and the screen-reader text, rescales the value axis and attaches the new
 * series to both axes. ChartColor turns the numbers 0 to 15 into the fixed colours used for the
 * series, the plot area and the grid. paintInto and picture render what the view currently shows,
 * for a printout or an image.
 */
#include "gui/platform/PoolChart.h"

#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QImage>
#include <QLegend>
#include <QLineSeries>
#include <QLinearGradient>
#include <QPainter>
#include <QValueAxis>

#include <algorithm>

namespace tailgate::ui {
namespace {

// The plot area is dark so that every series colour, white included, stands
// out on it.
constexpr int kPlotAreaColor = 1;
// Entry 8 of the ChartColor table is mid grey (128, 128, 128), drawn dotted for the value axis
// grid.
constexpr int kGridColor = 8;

// The category names "1" to "24". A category axis places index 0 of a series under "1", so week
// index w shows as week w + 1.
QStringList WeekLabels()
{
    QStringList labels;
    for (int week = 1; week <= 24; ++week)
        labels << QString::number(week);
    return labels;
}

// A bar lit from the left: its left edge lighter, its right edge darker,
// with a dark outline, so flat bars read as solid blocks.
QBrush BarBrush(const QColor& color)
{
    // ObjectBoundingMode makes 0 and 1 the left and right edges of each bar, so every bar gets the
    // whole gradient however wide it is. lighter(135) is 35% brighter; darker(190) is much darker.
    QLinearGradient gradient(0, 0, 1, 0);
    gradient.setCoordinateMode(QGradient::ObjectBoundingMode);
    gradient.setColorAt(0, color.lighter(135));
    gradient.setColorAt(0.35, color);
    gradient.setColorAt(1, color.darker(190));
    return QBrush(gradient);
}

QBarSet* BarSet(const PoolChart::Series& series, int color)
{
    // Each of the 24 values becomes a bar, filled with the gradient and outlined in a much darker
    // shade of the same colour.
    auto* set = new QBarSet(series.name);
    for (const double value : series.values)
        set->append(value);
    set->setColor(ChartColor(color));
    set->setBrush(BarBrush(ChartColor(color)));
    set->setBorderColor(ChartColor(color).darker(260));
    return set;
}

QLineSeries* LineSeries(const PoolChart::Series& series, int color)
{
    auto* line = new QLineSeries;
    line->setName(series.name);
    // Only the first lineWeeks values become points, clamped to 0..24 so the array is never
    // overrun. For example, lineWeeks 10 gives points at indexes 0 to 9 (weeks 1 to 10), and a
    // negative count gives an empty line.
    const auto weeks = static_cast<std::size_t>(std::clamp(series.lineWeeks, 0, 24));
    for (std::size_t week = 0; week < weeks; ++week)
        line->append(static_cast<double>(week), series.values[week]);
    QPen pen(ChartColor(color));
    pen.setWidth(3);
    line->setPen(pen);
    line->setPointsVisible(true);
    line->setMarkerSize(7);
    return line;
}

}  // namespace

QColor ChartColor(int number)
{
    static const std::array<QColor, 16> colors = {
        QColor(0, 0, 0),       QColor(0, 0, 128),   QColor(0, 128, 0),   QColor(0, 128, 128),
        QColor(128, 0, 0),     QColor(128, 0, 128), QColor(128, 128, 0), QColor(192, 192, 192),
        QColor(128, 128, 128), QColor(0, 0, 255),   QColor(0, 255, 0),   QColor(0, 255, 255),
        QColor(255, 0, 0),     QColor(255, 0, 255), QColor(255, 255, 0), QColor(255, 255, 255),
    };
    // Out-of-range numbers fall back to the nearest end: -3 draws black (entry 0) and 20 draws
    // white (entry 15).
    return colors[static_cast<std::size_t>(std::clamp(number, 0, 15))];
}

PoolChart::PoolChart(QWidget* parent) : QChartView(parent)
{
    setRenderHint(QPainter::Antialiasing);
    chart()->setAnimationOptions(QChart::NoAnimation);
    chart()->setPlotAreaBackgroundBrush(ChartColor(kPlotAreaColor));
    chart()->setPlotAreaBackgroundVisible(true);
    chart()->legend()->setAlignment(Qt::AlignBottom);
    QFont title = chart()->titleFont();
    // The title is four points larger than the default, and bold.
    title.setPointSize(title.pointSize() + 4);
    title.setBold(true);
    chart()->setTitleFont(title);

    // The axes stay; each drawing changes the value axis and the series.
    m_weeks = new QBarCategoryAxis;
    m_weeks->append(WeekLabels());
    m_weeks->setTitleText(QStringLiteral("Week Number"));
    m_weeks->setGridLineVisible(false);
    // Small labels: "24" must fit under its bars, and a label must fit
    // between two of the 16 ticks of the wins scale (a label that does not
    // fit is shown as "...").
    QFont labels = m_weeks->labelsFont();
    // A font already smaller than 8 points is kept; only larger ones are brought down to 8.
    labels.setPointSizeF(std::min(labels.pointSizeF(), 8.0));
    m_weeks->setLabelsFont(labels);
    m_values = new QValueAxis;
    m_values->setLabelsFont(labels);
    // The value axis shows whole numbers only.
    m_values->setLabelFormat(QStringLiteral("%.0f"));
    QPen grid(ChartColor(kGridColor));
    grid.setStyle(Qt::DotLine);
    m_values->setGridLinePen(grid);
    // The axes belong to the chart, not to a series, so removeAllSeries in draw leaves them in
    // place.
    chart()->addAxis(m_weeks, Qt::AlignBottom);
    chart()->addAxis(m_values, Qt::AlignLeft);
}

std::array<int, 2> PoolChart::seriesColors(Type type)
{
    // Bars are white (15) and red (12); lines are green (10) and red (12). The second series keeps
    // the same colour in both types.
    return type == Type::Bar ? std::array<int, 2>{15, 12} : std::array<int, 2>{10, 12};
}

void PoolChart::draw(Type type, const QString& title, const Series& first, const Series& second, double axisMaximum,
                     int axisTicks)
{
    QChart& graph = *chart();
    // removeAllSeries also deletes the old series objects, so each draw starts from an empty chart
    // that still has its two axes.
    graph.removeAllSeries();
    graph.setTitle(title);
    describe(type, title, first, second);
    m_values->setRange(0, axisMaximum);
    // The tick count counts lines, not steps: axisMaximum 16 with axisTicks 16 gives 17 lines at
    // 0, 1, ..., 16.
    m_values->setTickCount(axisTicks + 1);

    const auto colors = seriesColors(type);
    if (type == Type::Bar) {
        auto* bars = new QBarSeries;
        bars->append(BarSet(first, colors[0]));
        bars->append(BarSet(second, colors[1]));
        // Each week's pair of bars takes 80% of its category width, which leaves a gap between
        // weeks.
        bars->setBarWidth(0.8);
        // The series must be in the chart before attachAxis can tie it to the chart's axes.
        graph.addSeries(bars);
        bars->attachAxis(m_weeks);
        bars->attachAxis(m_values);
        return;
    }
    // The lines go on the same two axes as the bars, so switching type keeps the week labels and
    // the scale.
    for (QLineSeries* line : {LineSeries(first, colors[0]), LineSeries(second, colors[1])}) {
        graph.addSeries(line);
        line->attachAxis(m_weeks);
        line->attachAxis(m_values);
    }
}

void PoolChart::describe(Type type, const QString& title, const Series& first, const Series& second)
{
    // What a screen reader says instead of the picture: the title, then the
    // figures drawn, week by week.
    setAccessibleName(QStringLiteral("Chart: ") + title);
    QStringList weeks;
    for (int week = 0; week < 24; ++week) {
        QStringList figures;
        for (const Series* series : {&first, &second}) {
            // Bars give both figures every week; a line gives its figure only for weeks before its
            // lineWeeks, and a week that no series reaches is left out altogether. Example entry:
            // "Week 3: Wins 4.0, Picks 2.5".
            if (type == Type::Bar || week < series->lineWeeks)
                figures << QStringLiteral("%1 %2").arg(series->name).arg(series->values[week], 0, 'f', 1);
        }
        if (!figures.isEmpty())
            weeks << QStringLiteral("Week %1: %2").arg(week + 1).arg(figures.join(QStringLiteral(", ")));
    }
    setAccessibleDescription(weeks.join(QStringLiteral("; ")));
}

void PoolChart::paintInto(QPainter& painter, const QRectF& target)
{
    // The source is the viewport's rectangle in the view's coordinates. KeepAspectRatio fits it
    // inside target without stretching, so a target of other proportions gets blank margins.
    render(&painter, target, viewport()->rect(), Qt::KeepAspectRatio);
}

QImage PoolChart::picture()
{
    // A new QImage has undefined pixels, so it is filled white before the chart paints over it.
    QImage image(viewport()->size(), QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    paintInto(painter, QRectF(image.rect()));
    // Painting is ended before the image is returned, while the painter still refers to it.
    painter.end();
    return image;
}

}  // namespace tailgate::ui
