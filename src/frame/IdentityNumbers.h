#pragma once

#include <QString>
#include <QStringList>

// Turkish tax numbers (10 digits) and national identity numbers (11 digits) with the check digits
// of the published algorithms, and the points a customer or firm card raises before saving.
namespace IdentityNumbers {

// Blanks removed ("123 456 7890" -> "1234567890").
QString plain(const QString &number);
// Ten digits whose last one is the tax office's check digit.
bool isValidTaxNumber(const QString &number);
// Eleven digits, the first not 0, whose last two are the registry's check digits.
bool isValidNationalId(const QString &number);

// What looks wrong before a card is saved, one line each: a tax number whose check digit fails
// (an 11-digit tax number is read as an identity number), an identity number whose check digits
// fail, an e-mail address that is not one. Empty fields raise nothing. The caller asks whether to
// save anyway (a foreign number is not wrong).
QStringList problems(const QString &taxNumber, const QString &nationalId, const QString &email);
// The question for problems(): the lines, a blank line and "Yine de kaydedilsin mi?".
QString saveAnywayQuestion(const QStringList &problems);

} // namespace IdentityNumbers
