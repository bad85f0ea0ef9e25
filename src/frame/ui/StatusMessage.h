#pragma once

#include <QString>

#include <functional>

// A short confirmation in the main window's status bar ("Firma bilgileri kaydedildi."). The main
// window installs where the text goes; windows only call show(), so they need not know the main
// window. Without a main window the text goes nowhere.
namespace StatusMessage {

using Sink = std::function<void(const QString &text)>;

// Installs the receiver of the texts (an empty one removes it).
void setSink(Sink sink);
void show(const QString &text);

} // namespace StatusMessage
