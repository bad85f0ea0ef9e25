/*
 * Turns a typed e-mail address into its ASCII form, or into an empty string when it breaks a rule,
 * so that checking and converting are one operation. ascii() tests the local part itself and
 * leaves the domain to asciiDomain(), which tests it label by label; isValid() only asks whether
 * the result is empty.
 */
#include "frame/MailAddress.h"

#include <QList>
#include <QUrl>

namespace MailAddress {

namespace {

bool isDomainLabel(QStringView label)
{
    if (label.isEmpty() || label.size() > 63 || label.startsWith(u'-') || label.endsWith(u'-'))
        return false;
    for (const QChar c : label) {
        const char16_t u = c.unicode();
        if (!((u >= u'a' && u <= u'z') || (u >= u'A' && u <= u'Z') || (u >= u'0' && u <= u'9') || u == u'-'))
            return false;
    }
    return true;
}

// The domain in its ASCII form (an international name as punycode), or empty when it is not a
// dotted host name.
QString asciiDomain(const QString &domain)
{
    QString ascii = domain;
    for (const QChar c : domain) {
        if (c.unicode() >= 0x80) {
            // One character outside ASCII is enough to convert the whole domain. A failed
            // conversion gives an empty text, which the next test refuses.
            ascii = QString::fromLatin1(QUrl::toAce(domain));
            break;
        }
    }
    if (ascii.isEmpty() || ascii.size() > 253)
        return {};
    const QList<QStringView> labels = QStringView(ascii).split(u'.');
    // "localhost" fails here with one label; "a..b" has three, but its empty middle label fails in
    // isDomainLabel().
    if (labels.size() < 2)
        return {};
    for (const QStringView label : labels) {
        if (!isDomainLabel(label))
            return {};
    }
    return ascii;
}

} // namespace

bool isAtomChar(QChar c)
{
    const char16_t u = c.unicode();
    if ((u >= u'a' && u <= u'z') || (u >= u'A' && u <= u'Z') || (u >= u'0' && u <= u'9'))
        return true;
    return QStringView(u"!#$%&'*+-/=?^_`{|}~").contains(c);
}

QString ascii(const QString &address)
{
    if (address.isEmpty() || address.size() > 254)
        return {};
    const qsizetype at = address.indexOf(u'@');
    // The position of "@" is also the length of the local part: -1 means no "@", 0 an empty local
    // part, and over 64 one that is too long.
    if (at <= 0 || at != address.lastIndexOf(u'@') || at > 64)
        return {};
    const QStringView local = QStringView(address).left(at);
    if (local.startsWith(u'.') || local.endsWith(u'.') || local.contains(u".."))
        return {};
    for (const QChar c : local) {
        if (c != u'.' && !isAtomChar(c))
            return {};
    }
    const QString domain = asciiDomain(address.mid(at + 1));
    return domain.isEmpty() ? QString() : local.toString() + u'@' + domain;
}

bool isValid(const QString &address)
{
    return !ascii(address).isEmpty();
}

} // namespace MailAddress
