#pragma once

#include "model/text/report_table.h"

#include <QAbstractTableModel>
#include <QTableView>

namespace tailgate::ui {

// A report table as a Qt model: one item per cell, so a screen reader reads
// a row cell by cell under the column titles ("W 10, L 4").
class ReportRows final : public QAbstractTableModel {
public:
    // The row's whole fixed-width line, as the text export writes it.
    static constexpr int LineRole = Qt::UserRole;

    using QAbstractTableModel::QAbstractTableModel;

    void setTable(ReportTable table);
    [[nodiscard]] const ReportTable& table() const { return m_table; }

    [[nodiscard]] int rowCount(const QModelIndex& parent = {}) const override;
    [[nodiscard]] int columnCount(const QModelIndex& parent = {}) const override;
    [[nodiscard]] QVariant data(const QModelIndex& index, int role) const override;
    [[nodiscard]] QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    [[nodiscard]] QString spokenTitle(std::size_t column) const;

    ReportTable m_table;
};

// A row as a screen reader says it: each cell after its column's title,
// cells that hold nothing left out ("Week 3, Best, Member Ann, W 9, L 5").
QString SpokenRow(const ReportTable& table, std::size_t row);

// The rows of a report drawn as the lines of its text layout, exactly as a
// list of those lines looks, but kept in columns for screen readers and the
// arrow keys. Up, Down, Home, End and the page keys move between rows as in
// a list; Left and Right between a row's cells; Tab leaves.
class ReportView final : public QTableView {
public:
    explicit ReportView(QWidget* parent);

    void setTable(ReportTable table);
    [[nodiscard]] const ReportTable& table() const { return m_rows->table(); }
    [[nodiscard]] int rowCount() const { return m_rows->rowCount(); }
    // The row's line as it is drawn.
    [[nodiscard]] QString lineAt(int row) const;

protected:
    QModelIndex moveCursor(CursorAction cursorAction, Qt::KeyboardModifiers modifiers) override;

private:
    void sizeColumns();

    ReportRows* m_rows;
};

}  // namespace tailgate::ui
