/*
 * Puts itself in place as the dialog provider and hands back the previous one on destruction, so
 * nested instances must end in reverse order. Each call is logged in shown before its answer is
 * taken from a queue.
 */
#include "support/ScriptedDialogs.h"

ScriptedDialogs::ScriptedDialogs()
    : m_previous(Dialogs::setProvider(this))
{
}

ScriptedDialogs::~ScriptedDialogs()
{
    Dialogs::setProvider(m_previous);
}

int ScriptedDialogs::messageBox(const QString &caption, const QString &text, int kind)
{
    shown.append({caption, text, kind});
    // Other kinds return Ok and leave the queue untouched.
    if (kind == Dialogs::Question)
        return m_answers.isEmpty() ? Dialogs::No : m_answers.takeFirst();
    return Dialogs::Ok;
}

std::optional<QString> ScriptedDialogs::inputBox(const QString &caption, const QString &prompt, const QString &, bool)
{
    shown.append({caption, prompt, 0});
    return m_inputs.isEmpty() ? std::nullopt : m_inputs.takeFirst();
}

QStringList ScriptedDialogs::texts() const
{
    QStringList out;
    for (const Shown &s : shown)
        out << s.text;
    return out;
}

int ScriptedDialogs::yesNoCancel(const QString &caption, const QString &text)
{
    shown.append({caption, text, Dialogs::Question});
    // Shares its queue with messageBox(), but an empty one means Cancel here.
    return m_answers.isEmpty() ? Dialogs::Cancel : m_answers.takeFirst();
}
