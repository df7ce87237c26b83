#pragma once

#include <QAbstractButton>
#include <QTest>

namespace tailgate::test {

// The window's control of that name; a missing control ends the test run.
template <typename T> T* Find(QWidget& window, const QString& name)
{
    auto* widget = window.findChild<T*>(name);
    if (widget == nullptr)
        qFatal("no control %s", qPrintable(name));
    return widget;
}

template <typename T> T* Find(QWidget& window, const char* name)
{
    return Find<T>(window, QString::fromLatin1(name));
}

// Clicks a button as a person would. Option buttons and check boxes react
// only to clicks on their mark or caption, so they are clicked on the mark.
inline void Click(QAbstractButton* button)
{
    if (button == nullptr)
        qFatal("no such button");
    const bool hasMark = button->inherits("QRadioButton") || button->inherits("QCheckBox");
    const QPoint at = hasMark ? QPoint(8, button->height() / 2) : button->rect().center();
    QTest::mouseClick(button, Qt::LeftButton, Qt::NoModifier, at);
}

}  // namespace tailgate::test

#include <QApplication>
#include <QDialog>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTimer>

#include <functional>
#include <memory>
#include <source_location>

namespace tailgate::test {

// What a test scripted for the next modal dialog. Dropping it before a dialog
// came up for it fails the running test at the line that made the script.
class ModalScript {
public:
    struct State {
        std::function<void(QDialog&)> action;
        bool acted = false;
        bool gaveUp = false;   // no dialog came up in the time allowed
        bool dropped = false;  // the test no longer waits for one
    };

    ModalScript(std::shared_ptr<State> state, std::source_location made) : m_state(std::move(state)), m_made(made) { }
    ModalScript(const ModalScript&) = delete;
    ModalScript& operator=(const ModalScript&) = delete;
    ModalScript(ModalScript&&) = default;
    ModalScript& operator=(ModalScript&&) = delete;

    ~ModalScript()
    {
        if (!m_state)
            return;
        m_state->dropped = true;
        if (m_state->acted || !QTest::runningTest() || QTest::currentTestFailed())
            return;
        QTest::qFail(m_state->gaveUp ? "no modal dialog came up in time for this script"
                                     : "the test went on without the modal dialog this script waits for",
                     m_made.file_name(), int(m_made.line()));
    }

private:
    std::shared_ptr<State> m_state;
    std::source_location m_made;
};

// Looks for a modal dialog every 10 ms while the event loop runs, as long as
// `owner` (the window under test) lives.
inline void PollForModal(QObject* owner, std::shared_ptr<ModalScript::State> state, int attempts)
{
    QTimer::singleShot(10, owner, [owner, state = std::move(state), attempts]() mutable {
        if (state->dropped)
            return;
        if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
            state->acted = true;
            state->action(*dialog);
            return;
        }
        if (attempts > 0)
            PollForModal(owner, std::move(state), attempts - 1);
        else
            state->gaveUp = true;
    });
}

// Acts on the next modal dialog once it is up (for windows opened with
// exec()). Keep the result until the dialog has come: the test fails if none
// comes while `owner` lives and before the given attempts (10 ms each) run out.
[[nodiscard]] inline ModalScript OnNextModal(QObject* owner, std::function<void(QDialog&)> action, int attempts = 50,
                                             std::source_location made = std::source_location::current())
{
    auto state = std::make_shared<ModalScript::State>();
    state->action = std::move(action);
    PollForModal(owner, state, attempts);
    return {std::move(state), made};
}

// Answers the output dialog when it comes up: channel 0 text file, 1
// printer, 2 clipboard; for the printer, the number of copies or "One Per
// Player". Keep the result as for OnNextModal.
[[nodiscard]] inline ModalScript ChooseOutput(QWidget* owner, int channel, int copies = 0, bool onePerPlayer = false,
                                              std::source_location made = std::source_location::current())
{
    return OnNextModal(
        owner,
        [channel, copies, onePerPlayer](QDialog& dialog) {
            Click(Find<QRadioButton>(dialog, channel == 0 ? "OpOutput0" : channel == 1 ? "OpOutput1" : "OpOutput2"));
            Find<QScrollBar>(dialog, "hsbNumCopies")->setValue(copies);
            if (onePerPlayer)
                Click(Find<QAbstractButton>(dialog, "CkNum"));
            Click(Find<QPushButton>(dialog, "cmdOK"));
        },
        50, made);
}

}  // namespace tailgate::test
