/*
 * Turns the program's numeric message codes into Qt message boxes, and offers two shared questions
 * built on the Dialogs interface. IconFor and ButtonsFor decode a code's icon bits and button
 * bits. QtDialogs::message builds the box from them and maps the clicked button back to an Answer.
 * QtDialogs keeps one busy flag so the wait cursor is pushed and popped in pairs, and message
 * hides it while a box is open.
 */
#include "gui/platform/Dialogs.h"

#include "model/text/text_codec.h"

#include <QApplication>
#include <QDesktopServices>
#include <QFileDialog>
#include <QInputDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QUrl>

#include <vector>

namespace tailgate::ui {
namespace {

QMessageBox::Icon IconFor(int code)
{
    // Bits 4 to 6 hold the icon: YesNoCancelQuestion (35) masks to 32, the question icon.
    switch (code & 0x70) {
    case 16:
        return QMessageBox::Critical;
    case 32:
        return QMessageBox::Question;
    case 48:
        return QMessageBox::Warning;
    case 64:
        return QMessageBox::Information;
    default:
        return QMessageBox::NoIcon;
    }
}

struct ButtonChoice {
    QMessageBox::StandardButton button;
    Answer answer;
};

std::vector<ButtonChoice> ButtonsFor(int code)
{
    // The low three bits hold the buttons, in display order; 35 masks to 3, giving Yes, No and
    // Cancel. Any value not listed falls back to a lone OK.
    switch (code & 0x7) {
    case 1:
        return {{QMessageBox::Ok, Answer::OK}, {QMessageBox::Cancel, Answer::Cancel}};
    case 2:
        return {{QMessageBox::Abort, Answer::Abort},
                {QMessageBox::Retry, Answer::Retry},
                {QMessageBox::Ignore, Answer::Ignore}};
    case 3:
        return {{QMessageBox::Yes, Answer::Yes}, {QMessageBox::No, Answer::No}, {QMessageBox::Cancel, Answer::Cancel}};
    case 4:
        return {{QMessageBox::Yes, Answer::Yes}, {QMessageBox::No, Answer::No}};
    case 5:
        return {{QMessageBox::Retry, Answer::Retry}, {QMessageBox::Cancel, Answer::Cancel}};
    default:
        return {{QMessageBox::Ok, Answer::OK}};
    }
}

}  // namespace

Answer AskToSave(Dialogs& dialogs, QWidget* parent, const QString& changed, const QString& title)
{
    return dialogs.message(parent, changed + QStringLiteral("\nWould you like to save these changes?"), title,
                           MsgCode::YesNoCancelQuestion);
}

bool CanBeStored(Dialogs& dialogs, QWidget* parent, const QString& text, const QString& file, const QString& what,
                 const QString& title)
{
    // An empty result means every character of the text can be stored, so no box is shown.
    const std::string unstorable = UnstorableCharacters(text.toStdString());
    if (unstorable.empty())
        return true;
    dialogs.message(parent,
                    QStringLiteral("%1 cannot store these characters of the %2: %3\nPlease type the %2 without them.")
                        .arg(file, what, QString::fromStdString(unstorable)),
                    title, MsgCode::Exclamation);
    return false;
}

Answer QtDialogs::message(QWidget* parent, const QString& text, const QString& title, int code)
{
    // A box must not show the hourglass over its buttons.
    const bool wasBusy = m_busy;
    setBusy(false);

    QMessageBox box(IconFor(code), title, text, QMessageBox::NoButton, parent);
    const auto choices = ButtonsFor(code);
    for (const auto& choice : choices)
        box.addButton(choice.button);
    // Bits 8 and 9 pick the default button (the first unless told).
    const auto defaultIndex = std::min<std::size_t>(static_cast<std::size_t>((code >> 8) & 0x3), choices.size() - 1);
    box.setDefaultButton(choices[defaultIndex].button);
    // Escape answers Cancel where there is one, else the only button.
    if (choices.size() == 1)
        box.setEscapeButton(choices.front().button);
    else if (choices.back().answer == Answer::Cancel)
        box.setEscapeButton(choices.back().button);
    box.exec();

    // A box closed without a button click, by Escape or the title bar, answers with the last
    // button's answer, such as Cancel for Yes, No and Cancel.
    Answer answer = choices.back().answer;
    for (const auto& choice : choices) {
        if (box.clickedButton() == box.button(choice.button))
            answer = choice.answer;
    }
    setBusy(wasBusy);
    return answer;
}

std::optional<QString> QtDialogs::input(QWidget* parent, const QString& prompt, const QString& title,
                                        const QString& value)
{
    bool accepted = false;
    const QString text = QInputDialog::getText(parent, title, prompt, QLineEdit::Normal, value, &accepted);
    if (!accepted)
        return std::nullopt;
    return text;
}

void QtDialogs::beep()
{
    QApplication::beep();
}

void QtDialogs::setBusy(bool busy)
{
    // Only a real change touches the override cursor, so each cursor that is set is restored
    // exactly once and repeated calls do not stack.
    if (busy == m_busy)
        return;
    m_busy = busy;
    if (busy)
        QApplication::setOverrideCursor(Qt::WaitCursor);
    else
        QApplication::restoreOverrideCursor();
}

std::optional<QString> QtDialogs::chooseFolder(QWidget* parent, const QString& title, const QString& start)
{
    const QString folder = QFileDialog::getExistingDirectory(parent, title, start);
    // An empty path from the folder dialog means it was cancelled.
    if (folder.isEmpty())
        return std::nullopt;
    return folder;
}

bool QtDialogs::openFile(const QString& path)
{
    return QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}

}  // namespace tailgate::ui
