#pragma once

#include "frame/Dialogs.h"

// Message and input boxes shown with Qt widgets, parented to the active window.
class QtDialogs final : public Dialogs::Provider
{
public:
    int messageBox(const QString &caption, const QString &text, int kind) override;
    std::optional<QString> inputBox(const QString &caption, const QString &prompt, const QString &initial,
                                    bool password) override;
    int yesNoCancel(const QString &caption, const QString &text) override;

    // Installs the provider for the whole program.
    static void install();
};
