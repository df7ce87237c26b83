#include "gui/SplashScreen.h"

#include "gui/platform/Artwork.h"

#include <QLabel>
#include <QVBoxLayout>

namespace tailgate {

SplashScreen::SplashScreen(int delay, QWidget* parent) : QDialog(parent, Qt::SplashScreen | Qt::FramelessWindowHint)
{
    setObjectName(QStringLiteral("frmSplash"));
    setAutoFillBackground(true);
    QPalette colours = palette();
    colours.setColor(QPalette::Window, QColor(11, 20, 51));
    colours.setColor(QPalette::WindowText, QColor(242, 209, 58));
    setPalette(colours);

    auto* image1 = new QLabel(this);
    image1->setObjectName(QStringLiteral("Image1"));
    image1->setPixmap(ui::Artwork(QStringLiteral("splash"), QSize(432, 240)));
    auto* title = new QLabel(QStringLiteral("The Unia Office Football Pool"), this);
    title->setObjectName(QStringLiteral("lblTitle"));
    title->setFont(QFont(QStringLiteral("Times New Roman"), 20, QFont::Bold));
    title->setAlignment(Qt::AlignCenter);
    auto* loading = new QLabel(QStringLiteral("Loading Program... Please Wait"), this);
    loading->setObjectName(QStringLiteral("lblLoading"));
    loading->setFont(QFont(QStringLiteral("Arial"), 10));
    loading->setAlignment(Qt::AlignCenter);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(14, 14, 14, 14);
    layout->addWidget(image1);
    layout->addWidget(title);
    layout->addWidget(loading);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    m_timer1.setObjectName(QStringLiteral("Timer1"));
    m_timer1.setSingleShot(true);
    m_timer1.setInterval(delay);
    connect(&m_timer1, &QTimer::timeout, this, &SplashScreen::timerFired);
}

void SplashScreen::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (!m_timer1.isActive())
        m_timer1.start();
}

}  // namespace tailgate
