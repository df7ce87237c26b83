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
    auto* text = new QLabel(QStringLiteral("Tailgate, version %1\nRuns an office football pool for a whole season.")
                                .arg(QStringLiteral(TAILGATE_VERSION)),
                            this);
    text->setAlignment(Qt::AlignCenter);
    auto* cmdOK = new QPushButton(QStringLiteral("&OK"), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdOK->setDefault(true);
    cmdOK->setMinimumWidth(ui::Twips(1215));

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(20, 16, 20, 16);
    layout->addWidget(title);
    layout->addWidget(picture);
    layout->addWidget(text);
    layout->addWidget(cmdOK, 0, Qt::AlignHCenter);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    connect(cmdOK, &QPushButton::clicked, this, &AboutWindow::accept);
    ui::CenterForm(*this);
}

}  // namespace tailgate
