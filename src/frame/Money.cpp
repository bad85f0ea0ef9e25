/*
 * Rounds, compares and formats amounts on their decimal digits instead of on the binary double.
 * round() prints the value as text, lets roundDigits() work on the digit string and reads the
 * result back; sameKurus() and format() build on it. roundSql() writes the matching expression for
 * the server, while the VAT functions calculate without rounding.
 */
#include "frame/Money.h"

#include <QLocale>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "frame/Settings.h"

namespace Money {

namespace {

// Rounds the decimal digits (most significant first, the decimal point after `integerDigits` of
// them) half away from zero so that `decimals` digits stay after the point. Digits may grow by one
// in front ("999.5" -> "1000").
void roundDigits(QByteArray &digits, int &integerDigits, int decimals)
{
    const int keep = integerDigits + decimals;
    if (keep < 0) {
        digits = "0";
        integerDigits = 1;
        return;
    }
    if (keep >= digits.size())
        return;
    // The first dropped digit alone decides. For 1.005 to two decimals, keep is 3, the digit there
    // is '5', and "100" becomes "101", which is 1.01.
    const bool up = digits.at(keep) >= '5';
    digits.truncate(keep);
    if (up) {
        // Carries leftwards through the nines. If all kept digits were nines, i ends at -1 and a
        // new leading digit is needed, which moves the point by one.
        int i = keep - 1;
        for (; i >= 0; --i) {
            if (digits[i] == '9') {
                digits[i] = '0';
            } else {
                ++digits[i];
                break;
            }
        }
        if (i < 0) {
            digits.prepend('1');
            ++integerDigits;
        }
    }
    // Happens when no digit is kept and nothing is carried, as for 0.3 to zero decimals. For 0.7
    // the carry has already put a "1" here.
    if (digits.isEmpty()) {
        digits = "0";
        integerDigits = qMax(integerDigits, 1);
    }
}

} // namespace

double round(double value, int decimals)
{
    if (!std::isfinite(value) || value == 0.0)
        return value;
    decimals = qBound(0, decimals, 6);
    // 15 significant digits: the decimal value the double stands for, without its binary tail.
    char text[40];
    // One digit before the point and 14 after it make the 15. The exponent then places the point:
    // 0.05 prints as 5.00000000000000e-02, so integerDigits is -1 and one zero goes in front.
    std::snprintf(text, sizeof text, "%.14e", std::fabs(value));
    const char *e = std::strchr(text, 'e');
    const int exponent = std::atoi(e + 1);
    QByteArray digits;
    for (const char *c = text; c < e; ++c)
        if (*c >= '0' && *c <= '9')
            digits.append(*c);
    int integerDigits = exponent + 1;
    if (integerDigits < 0) { // 0.000…: leading zeros after the point
        digits.prepend(QByteArray(-integerDigits, '0'));
        integerDigits = 0;
    }
    // The two passes can differ from a single one: 0.4999999 first becomes 0.500000 and then 1 at
    // zero decimals, while one pass would give 0.
    roundDigits(digits, integerDigits, 6);
    roundDigits(digits, integerDigits, decimals);
    QByteArray number = integerDigits > 0 ? digits.left(integerDigits) : QByteArray("0");
    if (digits.size() > integerDigits)
        number += '.' + digits.mid(qMax(integerDigits, 0));
    const double magnitude = std::strtod(number.constData(), nullptr);
    return value < 0 ? -magnitude : magnitude;
}

QString roundSql(const QString &expression, int decimals)
{
    // The expression goes into the statement as it stands, so it must be SQL and not a typed
    // value.
    return QStringLiteral("ROUND(CAST(%1 AS DECIMAL(20,6)), %2)").arg(expression).arg(qBound(0, decimals, 6));
}

bool sameKurus(double a, double b)
{
    // Comparing doubles with == works here because equal rounded digits are read back by the same
    // conversion into the same double.
    return round(a, 2) == round(b, 2);
}

double withVat(double price, double ratePercent)
{
    return price * (1.0 + ratePercent / 100.0);
}

double withoutVat(double grossPrice, double ratePercent)
{
    // At -100 the divisor below would be zero, and under it negative, so the price is returned
    // unchanged. An ordinary case: 118 at 18 percent gives 118 / 118 × 100 = 100.
    if (ratePercent <= -100.0)
        return grossPrice;
    return grossPrice / (ratePercent + 100.0) * 100.0;
}

void decimalsOf(const QString &format, int *minimum, int *maximum)
{
    const qsizetype dot = format.indexOf(u'.');
    int zeros = 0, hashes = 0;
    if (dot >= 0)
        for (QChar c : format.mid(dot + 1)) {
            if (c == u'0')
                ++zeros;
            else if (c == u'#')
                ++hashes;
        }
    *minimum = zeros;
    *maximum = zeros + hashes;
}

QString format(double value, const QString &pattern)
{
    int minimum = 2, maximum = 2;
    decimalsOf(pattern.isEmpty() ? QStringLiteral("#,##0.00") : pattern, &minimum, &maximum);
    static const QLocale turkish(QLocale::Turkish, QLocale::Turkey);
    QLocale locale = turkish;
    // Grouping follows the comma in the pattern. The option is set on a copy because the shared
    // Turkish locale is constant.
    if (!pattern.contains(u','))
        locale.setNumberOptions(QLocale::OmitGroupSeparator);
    QString text = locale.toString(round(value, maximum), 'f', maximum);
    // Optional decimals ('#') are dropped when they are zero.
    const QChar decimal = locale.decimalPoint().at(0);
    // The text starts with the maximum of decimals and loses zeros down to the minimum: with
    // "0.00##", 12.5 goes from "12,5000" to "12,50" and 12.345 from "12,3450" to "12,345".
    if (maximum > minimum) {
        const qsizetype point = text.indexOf(decimal);
        if (point >= 0) {
            qsizetype keep = text.size();
            while (keep > point + 1 + minimum && text.at(keep - 1) == u'0')
                --keep;
            // With a minimum of 0 all decimals may be gone, and then the separator goes too.
            if (keep == point + 1)
                --keep;
            text.truncate(keep);
        }
    }
    return text;
}

QString format(double value)
{
    return format(value, Settings::current().kurusFormat());
}

} // namespace Money
