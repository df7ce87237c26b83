#pragma once

#include "gui/platform/Dialogs.h"
#include "gui/platform/HelpViewer.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <deque>

namespace tailgate::test {

// Stands in for message boxes: records every box and answers from a script.
// A box is expected when the script holds an answer (or a text) for it. Any
// other box is answered Cancel and fails the running test when the double
// goes, naming the box, unless the test said such boxes may come.
class ScriptedDialogs final : public ui::Dialogs {
public:
    struct Box {
        QString title;
        QString text;
        int code;  // -1 for an input box, -2 for a folder chooser
    };

    ScriptedDialogs() = default;
    ScriptedDialogs(const ScriptedDialogs&) = delete;
    ScriptedDialogs& operator=(const ScriptedDialogs&) = delete;
    ~ScriptedDialogs() override;

    void answer(std::initializer_list<ui::Answer> answers) { m_answers.insert(m_answers.end(), answers); }
    // Texts the next input boxes return; nothing (Cancel) for std::nullopt.
    void type(std::initializer_list<std::optional<QString>> texts) { m_texts.insert(m_texts.end(), texts); }
    // Boxes beyond the script may come (answered Cancel) without failing the test.
    void allowUnscriptedBoxes() { m_unscriptedAllowed = true; }

    ui::Answer message(QWidget* parent, const QString& text, const QString& title, int code) override;
    std::optional<QString> input(QWidget* parent, const QString& prompt, const QString& title,
                                 const QString& value) override;
    // Folders the next folder choosers return; nothing (Cancel) for std::nullopt.
    void chooseFolders(std::initializer_list<std::optional<QString>> folders)
    {
        m_folders.insert(m_folders.end(), folders);
    }
    void beep() override { ++beeps; }
    void setBusy(bool isBusy) override { busy = isBusy; }
    std::optional<QString> chooseFolder(QWidget* parent, const QString& title, const QString& start) override;
    bool openFile(const QString& path) override
    {
        opened.append(path);
        return true;
    }

    QList<Box> boxes;
    QList<Box> unexpected;     // the boxes no script answered
    QStringList folderTitles;  // the folder choosers shown, with their starting folders
    QStringList opened;        // the files shown in their programs
    int beeps = 0;
    bool busy = false;
    [[nodiscard]] std::size_t answersLeft() const { return m_answers.size(); }

private:
    void failOnUnexpectedBoxes() const;

    std::deque<ui::Answer> m_answers;
    std::deque<std::optional<QString>> m_texts;
    std::deque<std::optional<QString>> m_folders;
    bool m_unscriptedAllowed = false;
};

// Remembers which help topics were asked for.
class RecordingHelp final : public ui::Help {
public:
    void showContents(QWidget* /*owner*/) override { topics.append(0); }
    void showTopic(QWidget* /*owner*/, int topic) override { topics.append(topic); }

    QList<int> topics;  // 0 for the contents
};

}  // namespace tailgate::test
