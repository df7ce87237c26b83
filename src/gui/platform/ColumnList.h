#pragma once

#include "model/text/report_table.h"

#include <QGroupBox>

class QLabel;

namespace tailgate::ui {

class ReportView;

// A framed report of fixed-pitch rows under a column header that lines up
// with the rows' columns.
class ColumnList final : public QGroupBox {
public:
    // `columns` and `height`: the size the rows need, in characters and pixels.
    ColumnList(int columns, int height, QWidget* parent);

    void setHeader(const QString& header);
    void setTable(ReportTable table);
    [[nodiscard]] ReportView* view() const { return m_view; }

private:
    QLabel* m_header;
    ReportView* m_view;
};

}  // namespace tailgate::ui
