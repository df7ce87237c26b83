#include "gui/platform/SpinButton.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>
#include <QVBoxLayout>

namespace tailgate::ui {
namespace {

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
            Q_EMIT button()->stepped(now.toInt() < wanted ? 1 : -1);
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

QAccessibleInterface* SpinButtonInterface(const QString& className, QObject* object)
{
    if (className == QLatin1String("tailgate::ui::SpinButton") && object != nullptr && object->isWidgetType())
        return new SpinButtonAccessible(static_cast<SpinButton*>(object));
    return nullptr;
}

}  // namespace

SpinButton::SpinButton(QWidget* parent) : QWidget(parent)
{
    // Registered once for the whole program, the first time a spin button is made.
    static const bool registered = [] {
        QAccessible::installFactory(SpinButtonInterface);
        return true;
    }();
    Q_UNUSED(registered);
    setFocusPolicy(Qt::TabFocus);
    // Nearly every spin button steps a week; the others are renamed where
    // they are made.
    setAccessibleName(QStringLiteral("Week"));
    auto* up = new QToolButton(this);
    up->setObjectName(QStringLiteral("spinUp"));
    up->setArrowType(Qt::UpArrow);
    up->setAccessibleName(QStringLiteral("Up"));
    up->setAutoRepeat(true);
    up->setFocusPolicy(Qt::NoFocus);
    auto* down = new QToolButton(this);
    down->setObjectName(QStringLiteral("spinDown"));
    down->setArrowType(Qt::DownArrow);
    down->setAccessibleName(QStringLiteral("Down"));
    down->setAutoRepeat(true);
    down->setFocusPolicy(Qt::NoFocus);
    for (QToolButton* button : {up, down})
        button->setFixedSize(26, 16);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(1);
    layout->addWidget(up);
    layout->addWidget(down);
    connect(up, &QToolButton::clicked, this, &SpinButton::spinUp);
    connect(down, &QToolButton::clicked, this, &SpinButton::spinDown);
    connect(this, &SpinButton::spinUp, this, [this] { Q_EMIT stepped(1); });
    connect(this, &SpinButton::spinDown, this, [this] { Q_EMIT stepped(-1); });
    // After the window's own handler has moved the label.
    connect(this, &SpinButton::stepped, this, &SpinButton::announceValue, Qt::QueuedConnection);
}

void SpinButton::setValueLabel(QWidget* label)
{
    m_valueLabel = label;
}

QVariant SpinButton::shownValue() const
{
    QString text;
    if (const auto* label = qobject_cast<const QLabel*>(m_valueLabel.data()))
        text = label->text();
    else if (const auto* box = qobject_cast<const QLineEdit*>(m_valueLabel.data()))
        text = box->text();
    bool number = false;
    const int value = text.trimmed().toInt(&number);
    return number ? QVariant(value) : QVariant();
}

void SpinButton::announceValue()
{
    const QVariant value = shownValue();
    if (!value.isValid() || !QAccessible::isActive())
        return;
    QAccessibleValueChangeEvent event(this, value);
    QAccessible::updateAccessibility(&event);
}

void SpinButton::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Up)
        Q_EMIT spinUp();
    else if (event->key() == Qt::Key_Down)
        Q_EMIT spinDown();
    else
        QWidget::keyPressEvent(event);
}

}  // namespace tailgate::ui
