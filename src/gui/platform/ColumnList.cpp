#include "gui/platform/ColumnList.h"

#include "gui/platform/Fonts.h"

#include <QLabel>
#include <QListWidget>
#include <QVBoxLayout>

namespace tailgate::ui {

ColumnList::ColumnList(int columns, int height, QWidget* parent)
    : QGroupBox(parent), m_header(new QLabel(this)), m_list(new QListWidget(this))
{
    setFont(FixedPitchFont());
    m_list->setObjectName(QStringLiteral("lstPlayer"));
    m_list->setFont(FixedPitchFont());
    // Every row is one line of the same font: Qt need not measure each one.
    m_list->setUniformItemSizes(true);
    m_list->setMinimumSize(QFontMetrics(FixedPitchFont()).horizontalAdvance(QString(columns, QLatin1Char('M'))),
                           height);
    m_header->setObjectName(QStringLiteral("lblHeader"));
    m_header->setFont(FixedPitchFont());
    // The header's text starts where the rows' text starts.
    m_header->setIndent(m_list->frameWidth() + 3);
    auto* layout = new QVBoxLayout(this);
    layout->setSpacing(0);
    layout->addWidget(m_header);
    layout->addWidget(m_list);
}

void ColumnList::setHeader(const QString& header)
{
    m_header->setText(header);
}

}  // namespace tailgate::ui
