/*
 * Turns two arrow buttons and the Up and Down keys into one stepped(±1) signal, then tells screen
 * readers the resulting number. Clicks and keys both emit spinUp or spinDown, and each is
 * forwarded as stepped(1) or stepped(-1). A queued connection then runs announceValue, which reads
 * the number from the label given by setValueLabel and sends a value-change event.
 */
#include "gui/platform/SpinButton.h"

#include "gui/platform/Accessibility.h"

#include <QAccessible>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>
#include <QVBoxLayout>

namespace tailgate::ui {

SpinButton::SpinButton(QWidget* parent) : QWidget(parent)
{
    RegisterAccessibleInterfaces();
    // Tab reaches the control, but the arrows take no focus, so focus stays here where
    // keyPressEvent sees Up and Down.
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
    // An unset or destroyed label reads as null through the QPointer, which leaves the text empty.
    if (const auto* label = qobject_cast<const QLabel*>(m_valueLabel.data()))
        text = label->text();
    else if (const auto* box = qobject_cast<const QLineEdit*>(m_valueLabel.data()))
        text = box->text();
    bool number = false;
    // The trimmed text must be a whole integer: " 7 " gives 7, while "" or "Wk 7" gives an invalid
    // QVariant and no announcement.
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
    // Any other key, Tab included, goes to the base handler.
    if (event->key() == Qt::Key_Up)
        Q_EMIT spinUp();
    else if (event->key() == Qt::Key_Down)
        Q_EMIT spinDown();
    else
        QWidget::keyPressEvent(event);
}

}  // namespace tailgate::ui
