/*
 * Opens help pages compiled into the program's resources, in a new non-modal browser window for
 * each call. The window's Contents, Back and Close buttons are wired to the QTextBrowser's own
 * history.
 */
#include "gui/platform/HelpViewer.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QPushButton>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>

namespace tailgate::ui {
namespace {

QDialog* OpenHelpWindow(QWidget* owner, const QUrl& page)
{
    // Qt::Window makes a separate top-level window that still has the owner as its parent, so it
    // is deleted with the owner. WA_DeleteOnClose frees it as soon as it is closed.
    auto* window = new QDialog(owner, Qt::Window);
    window->setObjectName(QStringLiteral("frmHelp"));
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->setWindowTitle(QStringLiteral("Tailgate Help"));
    window->resize(620, 520);

    auto* browser = new QTextBrowser(window);
    browser->setObjectName(QStringLiteral("helpBrowser"));
    browser->setOpenExternalLinks(false);
    browser->setSource(page);

    auto* contents = new QPushButton(QStringLiteral("&Contents"), window);
    auto* back = new QPushButton(QStringLiteral("&Back"), window);
    auto* close = new QPushButton(QStringLiteral("C&lose"), window);
    QObject::connect(contents, &QPushButton::clicked, browser, &QTextBrowser::home);
    QObject::connect(back, &QPushButton::clicked, browser, &QTextBrowser::backward);
    // Back is enabled only while the browser has a page to go back to. It starts disabled because
    // a fresh browser has no history.
    QObject::connect(browser, &QTextBrowser::backwardAvailable, back, &QPushButton::setEnabled);
    QObject::connect(close, &QPushButton::clicked, window, &QDialog::close);
    back->setEnabled(false);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(contents);
    buttons->addWidget(back);
    buttons->addStretch();
    buttons->addWidget(close);
    auto* layout = new QVBoxLayout(window);
    layout->addWidget(browser);
    layout->addLayout(buttons);

    window->show();
    window->raise();
    window->activateWindow();
    return window;
}

}  // namespace

void HelpViewer::showContents(QWidget* owner)
{
    OpenHelpWindow(owner, QUrl(QStringLiteral("qrc:/help/index.html")));
}

void HelpViewer::showTopic(QWidget* owner, int topic)
{
    // Topic 12, for example, opens qrc:/help/topic12.html.
    OpenHelpWindow(owner, QUrl(QStringLiteral("qrc:/help/topic%1.html").arg(topic)));
}

}  // namespace tailgate::ui
