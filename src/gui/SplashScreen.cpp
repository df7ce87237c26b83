/*
 * Builds a frameless splash dialog holding a picture, the pool's title and a loading line in a
 * fixed-size column. A single-shot timer, set to the given delay, starts when the splash is shown,
 * and its timeout is passed on as `timerFired`.
 */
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

    auto* picture = new QLabel(this);
    picture->setObjectName(QStringLiteral("Image1"));
    picture->setPixmap(ui::Artwork(QStringLiteral("splash"), QSize(432, 240)));
    auto* title = new QLabel(QStringLiteral("The Unia Office Football Pool"), this);
    // The dialog takes the title's text as its accessible name, so a screen reader names the
    // splash window itself.
    setAccessibleName(title->text());
    title->setObjectName(QStringLiteral("lblTitle"));
    title->setFont(QFont(QStringLiteral("Times New Roman"), 20, QFont::Bold));
    title->setAlignment(Qt::AlignCenter);
    auto* loading = new QLabel(QStringLiteral("Loading Program... Please Wait"), this);
    loading->setObjectName(QStringLiteral("lblLoading"));
    loading->setFont(QFont(QStringLiteral("Arial"), 10));
    loading->setAlignment(Qt::AlignCenter);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(14, 14, 14, 14);
    layout->addWidget(picture);
    layout->addWidget(title);
    layout->addWidget(loading);
    // SetFixedSize sizes the dialog to the layout's size hint and keeps it from being resized.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    m_openingTimer.setObjectName(QStringLiteral("Timer1"));
    m_openingTimer.setSingleShot(true);
    m_openingTimer.setInterval(delay);
    // A signal-to-signal connection: the timeout is emitted again as `timerFired`.
    connect(&m_openingTimer, &QTimer::timeout, this, &SplashScreen::timerFired);
}

void SplashScreen::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // The guard keeps a repeated show from restarting a countdown already running; once the single
    // shot has fired, a later show starts a new one.
    if (!m_openingTimer.isActive())
        m_openingTimer.start();
}

}  // namespace tailgate
