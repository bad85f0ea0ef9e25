#pragma once

#include <QString>
#include <QUrl>

#include <functional>

// Opening addresses and files with the desktop's programs.
namespace Desktop {

// Opens a web address in the default browser; an empty address tells the user that it is not set.
void openAddress(const QString &url);
// Opens an address the program built (pages of the web gateway); an invalid one tells the user
// that it cannot be opened.
void openAddress(const QUrl &url);

// Opens a local file with the desktop's program for its kind. Programs and scripts are refused
// (the user is told); so is a file that does not exist.
void openFile(const QString &path);

// What hands addresses to the default browser; tests put a recorder in its place. Returns the
// previous one; an empty function restores the desktop's own.
using Opener = std::function<bool(const QUrl &)>;
Opener setOpener(Opener opener);

} // namespace Desktop
