#include "support/ScriptedDialogs.h"

namespace tailgate::test {

ui::Answer ScriptedDialogs::message(QWidget* /*parent*/, const QString& text, const QString& title, int code)
{
    boxes.append({title, text, code});
    if (m_answers.empty()) {
        ++unexpected;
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
        ++unexpected;
        return std::nullopt;
    }
    std::optional<QString> next;
    next.swap(m_texts.front());
    m_texts.pop_front();
    return next;
}

}  // namespace tailgate::test
