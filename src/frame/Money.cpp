#include "frame/Money.h"

#include <QLocale>

#include "frame/Settings.h"

namespace Money {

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
    if (!pattern.contains(u','))
        locale.setNumberOptions(QLocale::OmitGroupSeparator);
    QString text = locale.toString(value, 'f', maximum);
    // Optional decimals ('#') are dropped when they are zero.
    const QChar decimal = locale.decimalPoint().at(0);
    if (maximum > minimum) {
        const qsizetype point = text.indexOf(decimal);
        if (point >= 0) {
            qsizetype keep = text.size();
            while (keep > point + 1 + minimum && text.at(keep - 1) == u'0')
                --keep;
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
