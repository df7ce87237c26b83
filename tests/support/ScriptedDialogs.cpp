/*
 * Answers dialog requests from queues a test filled. message, input and chooseFolder each log what
 * was asked, then hand out the front entry of their own queue. When that queue is empty, they log
 * the box as unexpected and return Cancel or nothing. The destructor reports the unexpected boxes,
 * so the double has to go while the test function still runs.
 */
#include "support/ScriptedDialogs.h"

#include <QTest>

namespace tailgate::test {

ScriptedDialogs::~ScriptedDialogs()
{
    failOnUnexpectedBoxes();
}

ui::Answer ScriptedDialogs::message(QWidget* /*parent*/, const QString& text, const QString& title, int code)
{
    boxes.append({title, text, code});
    if (m_answers.empty()) {
        // The box stays in boxes too, so a test sees every box in order, scripted or not.
        unexpected.append(boxes.last());
        return ui::Answer::Cancel;
    }
    const ui::Answer next = m_answers.front();
    m_answers.pop_front();
    return next;
}

std::optional<QString> ScriptedDialogs::input(QWidget* /*parent*/, const QString& prompt, const QString& title,
                                              const QString& /*value*/)
{
    boxes.append({title, prompt, -1});
    if (m_texts.empty()) {
        unexpected.append(boxes.last());
        return std::nullopt;
    }
    std::optional<QString> next;
    // swap moves the scripted value out, including a scripted std::nullopt, which reaches the
    // caller as Cancel.
    next.swap(m_texts.front());
    m_texts.pop_front();
    return next;
}

std::optional<QString> ScriptedDialogs::chooseFolder(QWidget* /*parent*/, const QString& title, const QString& start)
{
    folderTitles.append(title + QStringLiteral(" @ ") + start);
    if (m_folders.empty()) {
        unexpected.append({title, start, -2});
        return std::nullopt;
    }
    std::optional<QString> next;
    next.swap(m_folders.front());
    m_folders.pop_front();
    return next;
}

// Runs as the test's fixture goes, still inside the test function. A test
// that already failed only lists the boxes: its own failure says more.
void ScriptedDialogs::failOnUnexpectedBoxes() const
{
    // Outside a running test function there is no test for qFail to mark.
    if (unexpected.isEmpty() || m_unscriptedAllowed || !QTest::runningTest())
        return;
    QString report = QStringLiteral("%1 unexpected box(es):").arg(unexpected.size());
    for (const Box& box : unexpected)
        report += QStringLiteral("\n  %1 \"%2\": %3")
                      .arg(box.code < 0 ? QStringLiteral("input box") : QStringLiteral("message box"), box.title,
                           box.text);
    if (QTest::currentTestFailed())
        qWarning("%s", qPrintable(report));
    else
        QTest::qFail(qPrintable(report), __FILE__, __LINE__);
}

}  // namespace tailgate::test
