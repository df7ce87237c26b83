/*
 * A fixed-size box with the program's title, a picture scaled to 360 by 200, the version built
 * into the program and an OK button that accepts; ui::CenterForm places it once it is built.
 */
#include "gui/options/AboutWindow.h"

#include "gui/platform/Artwork.h"
#include "gui/platform/WindowHelpers.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace tailgate {

AboutWindow::AboutWindow(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmAbout"));
    setWindowTitle(QStringLiteral("The Unia Office Football Pool"));

    auto* title = new QLabel(QStringLiteral("The Unia Office Football Pool"), this);
    title->setObjectName(QStringLiteral("lblTitle"));
    title->setFont(QFont(QStringLiteral("Times New Roman"), 18, QFont::Bold));
    title->setAlignment(Qt::AlignCenter);
    auto* picture = new QLabel(this);
    picture->setObjectName(QStringLiteral("Image1"));
    picture->setPixmap(ui::Artwork(QStringLiteral("splash"), QSize(360, 200)));
    picture->setAlignment(Qt::AlignCenter);
    auto* aboutText
        = new QLabel(QStringLiteral("Tailgate, version %1\nRuns an office football pool for a whole season.")
                         .arg(QStringLiteral(TAILGATE_VERSION)),
                     this);
    aboutText->setAlignment(Qt::AlignCenter);
    auto* okButton = new QPushButton(QStringLiteral("&OK"), this);
    okButton->setObjectName(QStringLiteral("cmdOK"));
    okButton->setDefault(true);
    okButton->setMinimumWidth(ui::Twips(1215));

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(20, 16, 20, 16);
    layout->addWidget(title);
    layout->addWidget(picture);
    layout->addWidget(aboutText);
    layout->addWidget(okButton, 0, Qt::AlignHCenter);
    // The window takes its layout's size and cannot be resized.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    connect(okButton, &QPushButton::clicked, this, &AboutWindow::accept);
    ui::CenterForm(*this);
}

}  // namespace tailgate
