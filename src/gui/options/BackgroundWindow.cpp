/*
 * Chooses how the background graphic is drawn, shadowed, recessed or hidden. The checked option
 * starts from the season's BackgroundStyle through OptionForBackgroundStyle. Save maps the checked
 * id back with BackgroundStyleForOption and writes it to the settings file; only after that write
 * succeeds is the season's style changed and the window accepted. A line built from colorCount
 * tells the display depth, and Hint explains what colour depth gives a better graphic.
 */
#include "gui/options/BackgroundWindow.h"

#include "gui/platform/Dialogs.h"
#include "gui/platform/PoolContext.h"
#include "gui/platform/WindowHelpers.h"
#include "gui/platform/text.h"
#include "model/files/pool_folder.h"
#include "model/files/profile_file.h"
#include "model/files/season_load.h"
#include "model/season/appearance.h"
#include "model/season/season_data.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace tailgate {

BackgroundWindow::BackgroundWindow(PoolContext& context, double colorCount, QWidget* parent)
    : QDialog(parent), m_context(context)
{
    setObjectName(QStringLiteral("frmBgColor"));
    // No title text; the accessible name carries the window's name.
    setWindowTitle(QString());
    setAccessibleName(QStringLiteral("Background Graphic"));

    auto* graphicFrame = ui::Group(QStringLiteral("Show / Hide Graphic"), this);
    graphicFrame->setObjectName(QStringLiteral("SSFrame1"));
    QFont fixedsys(QStringLiteral("Fixedsys"), 10, QFont::Bold);
    fixedsys.setStyleHint(QFont::TypeWriter);
    graphicFrame->setFont(fixedsys);
    m_graphicOptions = new QButtonGroup(this);
    const QString captions[] = {QStringLiteral("Show Graphic \"Sh&adowed\""),
                                QStringLiteral("Show Graphic \"&Recessed\""), QStringLiteral("Hi&de Graphic")};
    auto* options = new QVBoxLayout(graphicFrame);
    // The ids 0 to 2 are the option numbers both mapping functions use; button() is dereferenced
    // at once, so OptionForBackgroundStyle has to return one of them.
    for (int i = 0; i < 3; ++i) {
        auto* option = new QRadioButton(captions[i], graphicFrame);
        option->setObjectName(QStringLiteral("OpGraphic%1").arg(i));
        m_graphicOptions->addButton(option, i);
        options->addWidget(option);
    }
    m_graphicOptions->button(OptionForBackgroundStyle(context.season.Options.BackgroundStyle))->setChecked(true);

    // colorCount goes to DisplayDepthText unchanged; the window does nothing else with it.
    auto* displayDepthLabel = new QLabel(ui::ToQString(DisplayDepthText(colorCount)), this);
    displayDepthLabel->setObjectName(QStringLiteral("lblDisplay"));
    displayDepthLabel->setAlignment(Qt::AlignCenter);

    auto* saveButton = new QPushButton(QStringLiteral("&Save At Startup"), this);
    saveButton->setObjectName(QStringLiteral("cmdSave"));
    saveButton->setDefault(true);
    auto* cancelButton = new QPushButton(QStringLiteral("&Cancel"), this);
    cancelButton->setObjectName(QStringLiteral("cmdCancel"));
    auto* hintButton = new QPushButton(QStringLiteral("&Hint"), this);
    hintButton->setObjectName(QStringLiteral("cmdHint"));

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(saveButton);
    buttons->addWidget(cancelButton);
    buttons->addWidget(hintButton);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(graphicFrame);
    layout->addWidget(displayDepthLabel);
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    connect(saveButton, &QPushButton::clicked, this, &BackgroundWindow::onSave);
    connect(cancelButton, &QPushButton::clicked, this, &BackgroundWindow::reject);
    connect(hintButton, &QPushButton::clicked, this, [this] {
        m_context.dialogs.message(this,
                                  QStringLiteral("You will get a much better football graphic if you have your "
                                                 "display set to 16 bit color or higher."),
                                  QStringLiteral("For Superior Graphics"), ui::MsgCode::Information);
    });
    ui::CenterForm(*this);
}

void BackgroundWindow::onSave()
{
    // One option is always checked, as the constructor checks one and the group allows only one.
    const std::string style = BackgroundStyleForOption(m_graphicOptions->checkedId());
    const Status status = SettingsFile(m_context.folder.settingsFile()).update([&style](ProfileDocument& settings) {
        WriteBackgroundStyle(style, settings);
    });
    // On failure the season keeps its old style and the window stays open, so memory and file do
    // not disagree.
    if (!status.ok()) {
        m_context.dialogs.message(this, ui::ToQString(status.message()), QStringLiteral("Background Graphic"),
                                  ui::MsgCode::Critical);
        return;
    }
    // Set only after the file holds the new style.
    m_context.season.Options.BackgroundStyle = style;
    accept();
}

}  // namespace tailgate
