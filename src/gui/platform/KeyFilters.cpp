#include "gui/platform/KeyFilters.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QValidator>

namespace tailgate::ui {
namespace {

// In a box that takes a decimal point, a decimal comma or the locale's own
// decimal sign means the point: "3,5" is three and a half, never 35.
bool IsDecimalSign(QChar c, const QString& characters)
{
    return characters.contains(QLatin1Char('.')) && (c == QLatin1Char(',') || QLocale().decimalPoint() == QString(c));
}

class HelpKeyFilter final : public QObject {
public:
    explicit HelpKeyFilter(QObject* parent) : QObject(parent) { }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::KeyPress || !watched->isWidgetType())
            return false;
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() != Qt::Key_F1 || key->modifiers() != Qt::NoModifier)
            return false;
        const QWidget* window = static_cast<QWidget*>(watched)->window();
        // A window's children hold the windows it opened: only its own
        // button counts.
        for (QPushButton* button : window->findChildren<QPushButton*>(QStringLiteral("cmdHelp"))) {
            if (button->window() == window && button->isVisible() && button->isEnabled()) {
                button->click();
                return true;
            }
        }
        return false;
    }
};

class CharacterFilter final : public QObject {
public:
    CharacterFilter(const QString& characters, bool beep, QObject* parent)
        : QObject(parent), m_characters(characters), m_beep(beep)
    {
    }

protected:
    bool eventFilter(QObject* /*watched*/, QEvent* event) override
    {
        if (event->type() != QEvent::KeyPress)
            return false;
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)
            return true;  // Enter types nothing here and must not press a button either
        const QString text = key->text();
        if (text.isEmpty() || !text.at(0).isPrint() || key->modifiers().testFlag(Qt::ControlModifier))
            return false;  // moving, deleting, Backspace, shortcuts
        if (m_characters.contains(text.at(0)) || IsDecimalSign(text.at(0), m_characters))
            return false;  // a decimal sign becomes the point in the validator
        if (m_beep)
            QApplication::beep();
        return true;
    }

private:
    QString m_characters;
    bool m_beep;
};

// Refuses any text, typed or pasted, that holds a character outside the set.
class CharacterValidator final : public QValidator {
public:
    CharacterValidator(const QString& characters, QObject* parent) : QValidator(parent), m_characters(characters) { }

    State validate(QString& input, int& /*position*/) const override
    {
        for (QChar& c : input) {
            if (IsDecimalSign(c, m_characters))
                c = QLatin1Char('.');
            if (!m_characters.contains(c))
                return Invalid;
        }
        return Acceptable;
    }

private:
    QString m_characters;
};

class KeyAction final : public QObject {
public:
    KeyAction(std::initializer_list<int> keys, std::function<void()> action, QObject* parent)
        : QObject(parent), m_keys(keys), m_action(std::move(action))
    {
    }

protected:
    bool eventFilter(QObject* /*watched*/, QEvent* event) override
    {
        if (event->type() != QEvent::KeyPress || !m_keys.contains(static_cast<QKeyEvent*>(event)->key()))
            return false;
        m_action();
        return true;
    }

private:
    QList<int> m_keys;
    std::function<void()> m_action;
};

}  // namespace

void OnKeys(QWidget& widget, std::initializer_list<int> keys, std::function<void()> action)
{
    widget.installEventFilter(new KeyAction(keys, std::move(action), &widget));
}

void AcceptOnly(QLineEdit& box, const QString& characters, bool beep)
{
    box.installEventFilter(new CharacterFilter(characters, beep, &box));
    box.setValidator(new CharacterValidator(characters, &box));
}

void PressHelpOnF1(QApplication& app)
{
    app.installEventFilter(new HelpKeyFilter(&app));
}

}  // namespace tailgate::ui
