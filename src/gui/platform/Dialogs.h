#pragma once

#include <QString>

#include <optional>

class QWidget;

namespace tailgate::ui {

// Answers of a message box, numbered as the program has always numbered them.
enum class Answer { OK = 1, Cancel = 2, Abort = 3, Retry = 4, Ignore = 5, Yes = 6, No = 7 };

// Message box codes: buttons (low bits) plus icon.
namespace MsgCode {
inline constexpr int OkOnly = 0;
inline constexpr int Critical = 16;              // OK, critical icon
inline constexpr int Exclamation = 48;           // OK, exclamation icon
inline constexpr int Information = 64;           // OK, information icon
inline constexpr int OkCancelInformation = 65;   // OK and Cancel, information icon
inline constexpr int YesNoCancelQuestion = 35;   // Yes, No and Cancel, question icon
inline constexpr int YesNoExclamation = 52;      // Yes and No, exclamation icon
inline constexpr int YesNoStop = 20;             // Yes and No, stop icon
inline constexpr int YesNoInformation = 68;      // Yes and No, information icon
inline constexpr int SecondButtonDefault = 256;  // added to a code: the second button is the default
}  // namespace MsgCode

// Message and input boxes, the beep and the busy pointer. Windows reach them
// only through this interface, so tests can answer from a script.
class Dialogs {
public:
    virtual ~Dialogs() = default;

    // Shows `text` in a box titled `title`; `code` picks buttons and icon.
    virtual Answer message(QWidget* parent, const QString& text, const QString& title, int code) = 0;
    // Asks for a line of text; nothing when the user cancels.
    virtual std::optional<QString> input(QWidget* parent, const QString& prompt, const QString& title,
                                         const QString& value)
        = 0;
    virtual void beep() = 0;
    // The hourglass while a window loads.
    virtual void setBusy(bool busy) = 0;
    // A folder the user chooses, starting at `start`; nothing on cancel.
    virtual std::optional<QString> chooseFolder(QWidget* parent, const QString& title, const QString& start) = 0;
    // Shows a file in the program the desktop opens it with (a page in the
    // browser); false when none could be started.
    virtual bool openFile(const QString& path) = 0;
};

// The close question of an editing window: `changed` ("The ... has been
// changed.") and "Would you like to save these changes?" on the next line,
// with Yes, No and Cancel.
Answer AskToSave(Dialogs& dialogs, QWidget* parent, const QString& changed, const QString& title);

// True when Windows-1252 can hold the whole text; otherwise says which of
// its characters `file` ("The pool file") cannot store, so a name is never
// stored other than shown, and asks for the `what` ("name") without them.
bool CanBeStored(Dialogs& dialogs, QWidget* parent, const QString& text, const QString& file, const QString& what,
                 const QString& title);

// The real boxes.
class QtDialogs final : public Dialogs {
public:
    Answer message(QWidget* parent, const QString& text, const QString& title, int code) override;
    std::optional<QString> input(QWidget* parent, const QString& prompt, const QString& title,
                                 const QString& value) override;
    void beep() override;
    void setBusy(bool busy) override;
    std::optional<QString> chooseFolder(QWidget* parent, const QString& title, const QString& start) override;
    bool openFile(const QString& path) override;

private:
    bool m_busy = false;
};

}  // namespace tailgate::ui
