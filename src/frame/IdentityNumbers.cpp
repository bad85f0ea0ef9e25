/*
 * Checks Turkish tax and identity numbers by recomputing their check digits, and collects messages
 * for a card's fields. Each check first strips blanks with plain() and tests length and digits, so
 * the arithmetic sees only 0 to 9.
 */
#include "frame/IdentityNumbers.h"

#include "frame/MailAddress.h"

namespace IdentityNumbers {

namespace {

// Accepts ASCII digits only, whereas digitValue() would also take digits of other scripts. An
// empty text fails.
bool allDigits(const QString &s)
{
    for (const QChar c : s) {
        if (c < u'0' || c > u'9')
            return false;
    }
    return !s.isEmpty();
}

} // namespace

QString plain(const QString &number)
{
    QString out = number;
    out.remove(u' ');
    return out.trimmed();
}

bool isValidTaxNumber(const QString &number)
{
    const QString n = plain(number);
    if (n.size() != 10 || !allDigits(n))
        return false;
    int sum = 0;
    for (int i = 0; i < 9; ++i) {
        const int t = (n.at(i).digitValue() + 9 - i) % 10;
        // Skipped before the remainder step, which would turn this 0 into 9. In 1234567890 each of
        // the first nine digits gives 0 here, so the sum is 0 and the check digit 0.
        if (t == 0)
            continue;
        // A remainder of 0 now means t was 9, and it counts as 9.
        int v = (t * (1 << (9 - i))) % 9;
        if (v == 0)
            v = 9;
        sum += v;
    }
    return (10 - sum % 10) % 10 == n.at(9).digitValue();
}

bool isValidNationalId(const QString &number)
{
    const QString n = plain(number);
    if (n.size() != 11 || !allDigits(n) || n.at(0) == u'0')
        return false;
    int d[11];
    for (int i = 0; i < 11; ++i)
        d[i] = n.at(i).digitValue();
    const int odd = d[0] + d[2] + d[4] + d[6] + d[8];
    const int even = d[1] + d[3] + d[5] + d[7];
    // The difference can be negative, and % keeps the sign in C++, hence the added 10. For
    // 10000000146, odd is 2 and even 0: 14 % 10 gives the tenth digit 4, and the ten digits add up
    // to 6, the last one.
    if (((odd * 7 - even) % 10 + 10) % 10 != d[9])
        return false;
    int sum = 0;
    for (int i = 0; i < 10; ++i)
        sum += d[i];
    return sum % 10 == d[10];
}

QStringList problems(const QString &taxNumber, const QString &nationalId, const QString &email)
{
    QStringList out;
    const QString tax = plain(taxNumber);
    if (!tax.isEmpty()) {
        // Any length other than 11 goes to the tax check, which rejects all but 10 digits.
        const bool ok = tax.size() == 11 ? isValidNationalId(tax) : isValidTaxNumber(tax);
        if (!ok)
            out << QStringLiteral("Vergi numarası (%1) doğrulanamadı: 10 haneli vergi numarası ya da 11 haneli "
                                  "T.C. kimlik numarası beklenir.").arg(tax);
    }
    const QString id = plain(nationalId);
    if (!id.isEmpty() && !isValidNationalId(id))
        out << QStringLiteral("T.C. kimlik numarası (%1) doğrulanamadı.").arg(id);
    const QString mail = email.trimmed();
    if (!mail.isEmpty() && !MailAddress::isValid(mail))
        out << QStringLiteral("E-posta adresi (%1) geçerli değil.").arg(mail);
    return out;
}

QString saveAnywayQuestion(const QStringList &problems)
{
    return problems.join(u'\n') + QStringLiteral("\n\nYine de kaydedilsin mi?");
}

} // namespace IdentityNumbers
