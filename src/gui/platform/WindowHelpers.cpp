/*
 * Shared building blocks for the program's windows: placing them (centring, keeping on screen),
 * the growing-rectangle opening effect, focus behaviour for text boxes and option rows, stock
 * buttons, labels and button rows, and filling member lists. Most functions act once on the
 * widgets they are given. SelectAllText and TabToCheckedButton instead hook events and signals
 * that keep acting for the widget's life. ExplodeForm runs ExplodeEffect, which centres the dialog
 * through CenterForm, and then runs the dialog modally.
 */
#include "gui/platform/WindowHelpers.h"

#include "gui/platform/Dialogs.h"
#include "gui/platform/PoolContext.h"
#include "gui/platform/text.h"
#include "model/season/season_data.h"

#include <QAbstractButton>
#include <QApplication>
#include <QBoxLayout>
#include <QButtonGroup>
#include <QComboBox>
#include <QDialog>
#include <QEvent>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>
#include <QTimer>

#include <algorithm>
#include <cmath>

namespace tailgate::ui {
namespace {

class SelectAllOnFocus final : public QObject {
public:
    using QObject::QObject;

protected:
    // Returns false so the focus event still reaches the box; the filter only adds the deferred
    // selection.
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::FocusIn) {
            // The static cast relies on the filter being installed only on a QLineEdit, as
            // SelectAllText does.
            auto* box = static_cast<QLineEdit*>(watched);
            // After the click that gave the focus has placed the cursor.
            QTimer::singleShot(0, box, &QLineEdit::selectAll);
        }
        return false;
    }
};

QRect StepRect(const QRect& target, int step, int steps, bool fromCentre)
{
    // Sizes scale linearly with step/steps and never fall below 1 pixel. With a 400x300 target,
    // step 101 of 200 gives 202x151, centred on the target's centre or anchored at its top-left.
    const int width = std::max(1, target.width() * step / steps);
    const int height = std::max(1, target.height() * step / steps);
    if (!fromCentre)
        return {target.topLeft(), QSize(width, height)};
    return {target.center().x() - width / 2, target.center().y() - height / 2, width, height};
}

}  // namespace

void CenterForm(QWidget& window)
{
    // Before it is shown, a window's size comes from its layout.
    if (!window.isVisible())
        window.adjustSize();
    // Falls back to the primary screen when the window has none yet, and does nothing when there
    // is no screen at all.
    const QScreen* screen = window.screen() ? window.screen() : QGuiApplication::primaryScreen();
    if (screen == nullptr)
        return;
    const QRect area = screen->geometry();
    // In each dimension, the larger of the frame size and the client size is centred on the
    // screen's full geometry, task bar included.
    const QSize size = window.frameGeometry().size().expandedTo(window.size());
    window.move(area.x() + (area.width() - size.width()) / 2, area.y() + (area.height() - size.height()) / 2);
}

void TabToCheckedButton(QButtonGroup& group)
{
    const auto update = [&group] {
        const QList<QAbstractButton*> buttons = group.buttons();
        QAbstractButton* stop = group.checkedButton();
        // With nothing checked, the first button is the Tab stop; an empty group changes nothing.
        if (stop == nullptr && !buttons.isEmpty())
            stop = buttons.first();
        for (QAbstractButton* button : buttons)
            button->setFocusPolicy(button == stop ? Qt::StrongFocus : Qt::ClickFocus);
    };
    // The group is the connection's context, so the update ends with the group. Both the unchecked
    // and the newly checked button emit the signal, and each run recomputes every policy.
    QObject::connect(&group, &QButtonGroup::buttonToggled, &group, update);
    update();
}

void KeepOnScreen(QWidget& window)
{
    const QScreen* screen = window.screen() ? window.screen() : QGuiApplication::primaryScreen();
    if (screen == nullptr)
        return;
    const QRect area = screen->availableGeometry();
    const QRect frame = window.frameGeometry();
    const QSize size = frame.size().expandedTo(window.size());
    // Each coordinate is clamped so the far edge fits, and then the near edge wins. With an area
    // of 0..1919 and a 300-wide window at x 1800, x becomes 1620; a window wider than the area
    // goes to the left edge.
    const int x = std::max(area.left(), std::min(frame.x(), area.right() + 1 - size.width()));
    const int y = std::max(area.top(), std::min(frame.y(), area.bottom() + 1 - size.height()));
    if (x != frame.x() || y != frame.y())
        window.move(x, y);
}

void ExplodeEffect(QWidget& dialog, bool fromCentre)
{
    dialog.ensurePolished();
    // Centring first makes the dialog's position the place the rectangle grows into.
    CenterForm(dialog);

    // A frameless, always-on-top tooltip window that is shown without being activated, so it takes
    // no focus.
    QWidget rectangle(nullptr, Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    rectangle.setAttribute(Qt::WA_ShowWithoutActivating);
    rectangle.setAutoFillBackground(true);
    QPalette palette = rectangle.palette();
    palette.setColor(QPalette::Window, dialog.palette().color(QPalette::Window));
    rectangle.setPalette(palette);

    const QRect target(dialog.pos(), dialog.size());
    constexpr int kSteps = 200;
    rectangle.show();
    // Advances four steps per frame and redraws between frames; user input is held back until
    // later, so nothing reaches other windows during the effect.
    for (int step = 1; step <= kSteps; step += 4) {
        rectangle.setGeometry(StepRect(target, step, kSteps, fromCentre));
        QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    }
    rectangle.hide();
}

int ExplodeForm(QDialog& dialog, bool fromCentre)
{
    ExplodeEffect(dialog, fromCentre);
    return dialog.exec();
}

void SelectAllText(QLineEdit& box)
{
    // The filter is parented to the box, so it is destroyed with it.
    box.installEventFilter(new SelectAllOnFocus(&box));
}

QGroupBox* Group(const QString& title, QWidget* parent)
{
    auto* group = new QGroupBox(title, parent);
    // Strips mnemonic ampersands and outer spaces: " Send Output To: " becomes "Send Output To:",
    // and "&Options" becomes "Options".
    group->setAccessibleName(QString(title).remove(QLatin1Char('&')).trimmed());
    return group;
}

QPushButton* MakeButton(const QString& caption, const QString& name, QWidget* parent)
{
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(name);
    button->setAutoDefault(false);
    return button;
}

QPushButton* AddButton(QBoxLayout& row, QWidget* parent, const QString& caption, const QString& name)
{
    QPushButton* button = MakeButton(caption, name, parent);
    row.addWidget(button);
    return button;
}

QLabel* BoldLabel(const QString& text, const QString& name, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    QFont font = label->font();
    font.setBold(true);
    label->setFont(font);
    return label;
}

QLabel* WeekNumberLabel(const QString& name, QWidget* parent)
{
    auto* label = new QLabel(parent);
    label->setObjectName(name);
    QFont font = label->font();
    font.setBold(true);
    font.setPointSize(font.pointSize() + 4);
    label->setFont(font);
    // Twips(450) is (450 + 7) / 15 = 30 pixels of minimum width.
    label->setMinimumWidth(Twips(450));
    label->setAlignment(Qt::AlignCenter);
    return label;
}

HelpOkCancel AddHelpOkCancel(QBoxLayout& layout, QWidget* parent)
{
    return AddHelpOkCancel(layout, parent, QStringLiteral("&OK"), QStringLiteral("cmdOK"));
}

HelpOkCancel AddHelpOkCancel(QBoxLayout& layout, QWidget* parent, const QString& okCaption, const QString& okName)
{
    auto* row = new QHBoxLayout;
    HelpOkCancel buttons{};
    buttons.help = AddButton(*row, parent, QStringLiteral("&Help"), QStringLiteral("cmdHelp"));
    // The stretch between Help and the other buttons pushes OK and Cancel to the right edge.
    row->addStretch();
    buttons.ok = AddButton(*row, parent, okCaption, okName);
    buttons.cancel = AddButton(*row, parent, QStringLiteral("&Cancel"), QStringLiteral("cmdCancel"));
    layout.addLayout(row);
    return buttons;
}

PrintHelpOk AddPrintHelpOk(QBoxLayout& layout, QWidget* parent)
{
    auto* row = new QHBoxLayout;
    row->addStretch();
    PrintHelpOk buttons{};
    buttons.print = AddButton(*row, parent, QStringLiteral("&Print"), QStringLiteral("cmdPrint"));
    buttons.help = AddButton(*row, parent, QStringLiteral("&Help"), QStringLiteral("cmdHelp"));
    buttons.ok = AddButton(*row, parent, QStringLiteral("&OK"), QStringLiteral("cmdOK"));
    layout.addLayout(row);
    return buttons;
}

bool StepShownWeek(PoolContext& context, int& week, int step)
{
    // When StepWeek refuses the step, the program's current week is left as it was.
    if (!StepWeek(week, step)) {
        context.dialogs.beep();
        return false;
    }
    context.season.CurrentWeek = static_cast<std::int16_t>(week);
    return true;
}

void FillMemberList(QComboBox& chooser, const std::vector<std::pair<QString, int>>& members)
{
    // The width comes from NameLength characters instead of measuring every item, and uniform item
    // sizes let the view skip measuring rows as well.
    chooser.setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    chooser.setMinimumContentsLength(NameLength);
    if (auto* view = qobject_cast<QListView*>(chooser.view()))
        view->setUniformItemSizes(true);
    QStringList names;
    names.reserve(static_cast<qsizetype>(members.size()));
    for (const auto& member : members)
        names.append(member.first);
    // New items go after any already present: a chooser holding one item and given three members
    // puts them at rows 1 to 3.
    const int first = chooser.count();
    chooser.insertItems(first, names);
    for (std::size_t i = 0; i < members.size(); ++i)
        chooser.setItemData(first + static_cast<int>(i), members[i].second);
}

void SetRows(QListWidget& list, const std::vector<std::string>& rows)
{
    QStringList texts;
    texts.reserve(static_cast<qsizetype>(rows.size()));
    for (const std::string& row : rows)
        texts.append(ToQString(row));
    // Clears first, so the list holds only the given rows, in order.
    list.clear();
    list.addItems(texts);
}

QComboBox* AddMemberChooser(QBoxLayout& row, QWidget* parent, const std::vector<QString>& names)
{
    auto* chooser = new QComboBox(parent);
    chooser->setObjectName(QStringLiteral("Combo1"));
    std::vector<std::pair<QString, int>> members;
    members.reserve(names.size());
    // Each item's data is its position in names, counting from 0.
    for (std::size_t member = 0; member < names.size(); ++member)
        members.emplace_back(names[member], static_cast<int>(member));
    FillMemberList(*chooser, members);
    auto* caption = new QLabel(QStringLiteral("&Select a Player"), parent);
    caption->setBuddy(chooser);
    row.addWidget(caption);
    row.addWidget(chooser);
    return chooser;
}

QLabel* FigureLabel(const QString& name, QWidget* parent)
{
    auto* label = new QLabel(parent);
    label->setObjectName(name);
    label->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    label->setMinimumWidth(Twips(900));
    label->setAlignment(Qt::AlignCenter);
    return label;
}

double ColorCount()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    // Without a screen a depth of 24 is assumed, which gives 2^24 = 16777216 colours.
    const int depth = screen != nullptr ? screen->depth() : 24;
    return std::pow(2.0, depth);
}

}  // namespace tailgate::ui
