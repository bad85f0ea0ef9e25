#pragma once

#include <QString>

// Small text helpers shared by the whole program.
namespace TextHelpers {

// Appends "dd.MM.yyyy hh:mm:ss : text" as one line to the file, creating it when missing. Errors
// while writing are ignored: a log must never stop the program.
void appendLogLine(const QString &file, const QString &text);

// The reversible scrambler of credentials kept in database tables (backup targets, SMS and e-mail
// accounts). The same call scrambles and unscrambles; characters outside 32-126 pass unchanged.
// The text is first limited to 255 characters of the Turkish ANSI code page (Windows-1254).
// The passphrase is an installation setting: Ayarlar.ini [Sifreleme] Anahtar, 8 printable
// characters, the same on every workstation of an installation.
QString scrambleCredential(const QString &text);
QString scrambleCredential(const QString &text, const QString &passphrase);
QString credentialPassphrase();

} // namespace TextHelpers
