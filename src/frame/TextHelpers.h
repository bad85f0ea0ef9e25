#pragma once

#include <QString>

// Small text helpers shared by the whole program.
namespace TextHelpers {

// Appends "dd.MM.yyyy hh:mm:ss : text" as one line to the file, creating it when missing. Errors
// while writing are ignored: a log must never stop the program.
void appendLogLine(const QString &file, const QString &text);

} // namespace TextHelpers
