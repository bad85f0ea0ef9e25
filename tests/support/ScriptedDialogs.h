#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include "frame/Dialogs.h"

// Answers message and input boxes from a script and records what was shown. Installed for the
// lifetime of the object; an unexpected question is answered No.
class ScriptedDialogs final : public Dialogs::Provider
{
public:
    struct Shown
    {
        QString caption;
        QString text;
        int kind;
    };

    ScriptedDialogs();
    ~ScriptedDialogs() override;

    int messageBox(const QString &caption, const QString &text, int kind) override;
    std::optional<QString> inputBox(const QString &caption, const QString &prompt, const QString &initial,
                                    bool password) override;
    int yesNoCancel(const QString &caption, const QString &text) override;

    // Answers for the next questions (Dialogs::Yes / Dialogs::No), in order.
    void answer(int result) { m_answers << result; }
    void answerInput(const std::optional<QString> &text) { m_inputs << text; }

    QList<Shown> shown;
    QStringList texts() const;
    void clear() { shown.clear(); }

private:
    QList<int> m_answers;
    QList<std::optional<QString>> m_inputs;
    Dialogs::Provider *m_previous;
};
