/*
 * Builds a group box holding a fixed-pitch header label stacked directly on top of a ReportView.
 * setHeader and setTable pass their text and table straight through to these two children.
 */
#include "gui/platform/ColumnList.h"

#include "gui/platform/Fonts.h"
#include "gui/platform/ReportView.h"

#include <QLabel>
#include <QVBoxLayout>

#include <utility>

namespace tailgate::ui {

ColumnList::ColumnList(int columns, int height, QWidget* parent)
    : QGroupBox(parent), m_header(new QLabel(this)), m_view(new ReportView(this))
{
    setFont(FixedPitchFont());
    m_view->setObjectName(QStringLiteral("lstPlayer"));
    // The minimum width is the advance of `columns` copies of 'M' in the fixed-pitch font, so 40
    // columns give the width of 40 characters.
    m_view->setMinimumSize(QFontMetrics(FixedPitchFont()).horizontalAdvance(QString(columns, QLatin1Char('M'))),
                           height);
    m_header->setObjectName(QStringLiteral("lblHeader"));
    m_header->setFont(FixedPitchFont());
    // The header's text starts where the rows' text starts.
    m_header->setIndent(m_view->frameWidth() + 3);
    auto* layout = new QVBoxLayout(this);
    // With no spacing, the header sits directly above the first row.
    layout->setSpacing(0);
    layout->addWidget(m_header);
    layout->addWidget(m_view);
}

void ColumnList::setHeader(const QString& header)
{
    m_header->setText(header);
}

void ColumnList::setTable(ReportTable table)
{
    m_view->setTable(std::move(table));
}

}  // namespace tailgate::ui
