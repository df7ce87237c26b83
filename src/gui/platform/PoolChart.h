#pragma once

#include <QChartView>
#include <QColor>
#include <QString>

#include <array>

class QBarCategoryAxis;
class QImage;
class QPainter;
class QValueAxis;

namespace tailgate::ui {

// The chart's 16 colours, numbered as the classic colour numbers: 0 black,
// 1 blue, 2 green, 3 cyan, 4 red, 5 magenta, 6 brown, 7 light grey, 8 dark
// grey, 9 light blue, 10 light green, 11 light cyan, 12 light red,
// 13 light magenta, 14 yellow, 15 white.
QColor ChartColor(int number);

// A chart of two series over the 24 weeks: bars with a 3-D look, or lines
// with their points labelled 1 to 24.
class PoolChart final : public QChartView {
    Q_OBJECT

public:
    enum class Type { Bar, Line };

    struct Series {
        QString name;
        std::array<double, 24> values{};
        // A line stops after this many weeks; bars always show all 24.
        int lineWeeks = 24;
    };

    explicit PoolChart(QWidget* parent = nullptr);

    // Draws the chart afresh. `axisTicks` is the number of steps from 0 to
    // `axisMaximum` on the value axis.
    void draw(Type type, const QString& title, const Series& first, const Series& second, double axisMaximum,
              int axisTicks);

    // The colours the two series are drawn in for a type.
    [[nodiscard]] static std::array<int, 2> seriesColors(Type type);

    // Paints the chart into `target` (device coordinates of the painter),
    // as it would look at its size on the screen.
    void paintInto(QPainter& painter, const QRectF& target);
    // The chart as a picture of its size on the screen.
    [[nodiscard]] QImage picture();

private:
    // The chart's name and its figures as text, for screen readers.
    void describe(Type type, const QString& title, const Series& first, const Series& second);

    QBarCategoryAxis* m_weeks = nullptr;
    QValueAxis* m_values = nullptr;
};

}  // namespace tailgate::ui
