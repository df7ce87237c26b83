#pragma once

#include <QGroupBox>

class QLabel;
class QListWidget;

namespace tailgate::ui {

// A framed list of fixed-pitch rows under a column header that lines up
// with the rows' columns.
class ColumnList final : public QGroupBox {
public:
    // `columns` and `rows`: the size the list needs, in characters and pixels.
    ColumnList(int columns, int height, QWidget* parent);

    void setHeader(const QString& header);
    [[nodiscard]] QListWidget* list() const { return m_list; }

private:
    QLabel* m_header;
    QListWidget* m_list;
};

}  // namespace tailgate::ui
