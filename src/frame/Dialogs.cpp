/*
 * Routes every message, question and input request to the one installed provider, falling back to
 * a console provider that writes messages to standard error and waits for nobody. The provider
 * pointer is never null, so the calls need no check.
 */
#include "frame/Dialogs.h"

#include <cstdio>

namespace {

class ConsoleProvider final : public Dialogs::Provider
{
public:
    int messageBox(const QString &caption, const QString &text, int kind) override
    {
        std::fprintf(stderr, "%s: %s\n", qPrintable(caption), qPrintable(text));
        // Nobody can answer here, so a question counts as No and ask() returns false; an action
        // that needs consent does not run.
        return kind == Dialogs::Question ? Dialogs::No : Dialogs::Ok;
    }
    std::optional<QString> inputBox(const QString &, const QString &, const QString &, bool) override
    {
        return std::nullopt;
    }
    int yesNoCancel(const QString &caption, const QString &text) override
    {
        std::fprintf(stderr, "%s: %s\n", qPrintable(caption), qPrintable(text));
        return Dialogs::Cancel;
    }
};

ConsoleProvider g_console;
Dialogs::Provider *g_provider = &g_console;
QString g_caption = QStringLiteral("Bilgi");

} // namespace

namespace Dialogs {

Provider *setProvider(Provider *p)
{
    // The console provider is reported as nullptr, so handing the result back to setProvider
    // restores the earlier state in either case. A provider must outlive its installation.
    Provider *old = g_provider == &g_console ? nullptr : g_provider;
    g_provider = p ? p : &g_console;
    return old;
}

Provider *provider() { return g_provider; }

void setCaption(const QString &caption) { g_caption = caption; }
QString caption() { return g_caption; }

int messageBox(const QString &text, int kind)
{
    return messageBox(text, kind, g_caption);
}

int messageBox(const QString &text, int kind, const QString &ownCaption)
{
    if (kind < Information || kind > Error)
        return None;
    return g_provider->messageBox(ownCaption, text, kind);
}

std::optional<QString> inputBox(const QString &caption, const QString &prompt, const QString &initial, bool password)
{
    return g_provider->inputBox(caption, prompt, initial, password);
}

int yesNoCancel(const QString &caption, const QString &text)
{
    return g_provider->yesNoCancel(caption, text);
}

} // namespace Dialogs
