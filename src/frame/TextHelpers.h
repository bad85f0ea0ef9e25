#pragma once

#include <QByteArray>
#include <QDate>
#include <QDateTime>
#include <QString>

// Small text helpers shared by the whole program. They keep no state and show nothing.
namespace TextHelpers {

// The amount in Turkish words, as collection receipts print it: groups of three digits with their
// scale words ("Bin " alone for one thousand), then the main-unit text; the sub-units (hundredths,
// rounded to the kuruş like every amount, Money::round) in words with the sub-unit text. Callers pass " TL" and " KR".
// 0 gives "Sıfır" + main unit; an amount below one gives only its sub-units.
QString amountInWords(double amount, const QString &mainUnit, const QString &subUnit);
// Words of a whole number from 1 (each word followed by a blank); empty for 0.
QString numberInWords(qint64 number);

// "OCAK" ... "ARALIK" for 1 to 12, empty otherwise; the mixed-case forms "Ocak" ... "Aralık".
QString monthName(int month);
QString monthNameMixed(int month);

// Turkish letters to their plain Latin letters and blanks to "_" (names that become file names).
QString plainFileName(const QString &text);

// "yyyy-MM-dd" of a date typed or shown as "dd.MM.yyyy"; empty for an empty text, "0" or a text
// that is not a date.
QString dateText(const QString &shown);
// "yyyy-MM-dd hh:mm:ss"; empty for a date-time that is not set.
QString dateTimeText(const QDateTime &dateTime);

// The LIKE pattern of a filter field: "%" + the trimmed text + "%", or "%" alone. % and _ typed by
// the user are escaped so they match themselves (the pattern is always a bound value, with
// ESCAPE '\\').
QString filterPattern(const QString &text);
// % and _ and the escape character escaped with a backslash.
QString likeEscape(const QString &text);

// The whole file as text: its encoding from its byte-order mark (UTF-8, UTF-16 LE/BE), UTF-8
// without one. A missing file gives an empty text.
QString readTextFile(const QString &path);
// A new file, or any file when overwrite is set, is written as UTF-8 with a byte-order mark;
// otherwise the text is appended in the encoding the file's byte-order mark tells, Windows-1254
// (the Turkish ANSI code page) when it has none. False when the file cannot be written.
bool writeTextFile(const QString &text, const QString &path, bool overwrite);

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
