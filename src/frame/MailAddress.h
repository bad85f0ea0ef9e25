#pragma once

#include <QChar>
#include <QString>

// E-mail addresses as the program accepts them: a local part of plain characters (dots between
// them), "@", and a dotted host name, which may be international.
namespace MailAddress {

// The address with its domain in ASCII form (punycode); empty when it is not a valid address.
QString ascii(const QString &address);
bool isValid(const QString &address);
// A character that may stand in an address's local part or an unquoted name (RFC 5322 atext).
bool isAtomChar(QChar c);

} // namespace MailAddress
