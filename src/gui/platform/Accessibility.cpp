#include "gui/platform/Accessibility.h"

#include "gui/platform/SpinButton.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QAccessibleWidget>
#include <QComboBox>

namespace tailgate::ui {
namespace {

constexpr const char* kNamedChooser = "tailgateNamedChooser";

// The spin button as a spin box: its value is its label's number, and a
// screen reader may set it, which steps the button until the label shows it.
class SpinButtonAccessible final : public QAccessibleWidget, public QAccessibleValueInterface {
public:
    explicit SpinButtonAccessible(SpinButton* button) : QAccessibleWidget(button, QAccessible::SpinBox) { }

    void* interface_cast(QAccessible::InterfaceType type) override
    {
        if (type == QAccessible::ValueInterface)
            return static_cast<QAccessibleValueInterface*>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    [[nodiscard]] QString text(QAccessible::Text type) const override
    {
        if (type == QAccessible::Value)
            return shown().toString();
        return QAccessibleWidget::text(type);
    }

    [[nodiscard]] QVariant currentValue() const override { return shown(); }
    void setCurrentValue(const QVariant& value) override
    {
        const int wanted = value.toInt();
        // Bounded: a label that stops changing is at the end of its range.
        for (int step = 0; step < 100; ++step) {
            const QVariant now = shown();
            if (!now.isValid() || now.toInt() == wanted)
                return;
            // As the arrows do: windows listen to either signal.
            if (now.toInt() < wanted)
                Q_EMIT button()->spinUp();
            else
                Q_EMIT button()->spinDown();
            if (shown() == now)
                return;
        }
    }
    [[nodiscard]] QVariant maximumValue() const override { return {}; }
    [[nodiscard]] QVariant minimumValue() const override { return {}; }
    [[nodiscard]] QVariant minimumStepSize() const override { return 1; }

private:
    [[nodiscard]] SpinButton* button() const { return static_cast<SpinButton*>(widget()); }
    [[nodiscard]] QVariant shown() const { return button()->shownValue(); }
};

// A chooser named as it was told. Qt's own drop-down list is named by its
// current text on Linux; this one says its name, its choice as its value,
// and keeps the list of choices as its child.
class NamedChooserAccessible final : public QAccessibleWidget {
public:
    explicit NamedChooserAccessible(QComboBox* chooser) : QAccessibleWidget(chooser, QAccessible::ComboBox)
    {
        addControllingSignal(QStringLiteral("currentIndexChanged(int)"));
    }

    [[nodiscard]] QString text(QAccessible::Text type) const override
    {
        if (type == QAccessible::Name)
            return chooser()->accessibleName();
        if (type == QAccessible::Value)
            return chooser()->currentText();
        return QAccessibleWidget::text(type);
    }

    [[nodiscard]] int childCount() const override { return 1; }
    [[nodiscard]] QAccessibleInterface* child(int index) const override
    {
        return index == 0 ? QAccessible::queryAccessibleInterface(chooser()->view()) : nullptr;
    }
    [[nodiscard]] int indexOfChild(const QAccessibleInterface* child) const override
    {
        return child != nullptr && child->object() == chooser()->view() ? 0 : -1;
    }

    [[nodiscard]] QStringList actionNames() const override
    {
        return QStringList{showMenuAction()} + QAccessibleWidget::actionNames();
    }
    void doAction(const QString& action) override
    {
        if (action == showMenuAction() || action == pressAction())
            chooser()->showPopup();
        else
            QAccessibleWidget::doAction(action);
    }

private:
    [[nodiscard]] QComboBox* chooser() const { return static_cast<QComboBox*>(widget()); }
};

QAccessibleInterface* OurInterfaces(const QString& className, QObject* object)
{
    if (object == nullptr || !object->isWidgetType())
        return nullptr;
    if (className == QLatin1String("tailgate::ui::SpinButton"))
        return new SpinButtonAccessible(static_cast<SpinButton*>(object));
    if (className == QLatin1String("QComboBox") && object->property(kNamedChooser).toBool())
        return new NamedChooserAccessible(static_cast<QComboBox*>(object));
    return nullptr;
}

}  // namespace

void RegisterAccessibleInterfaces()
{
    // Once for the whole program, the first time a control needs one.
    static const bool registered = [] {
        QAccessible::installFactory(OurInterfaces);
        return true;
    }();
    Q_UNUSED(registered);
}

void NameChooser(QComboBox& chooser, const QString& name)
{
    RegisterAccessibleInterfaces();
    chooser.setProperty(kNamedChooser, true);
    chooser.setAccessibleName(name);
}

}  // namespace tailgate::ui
