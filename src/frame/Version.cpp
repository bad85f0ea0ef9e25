/*
 * Compares two dotted versions part by part as numbers, not as text, so 1.9 is older than 1.10.
 */
#include "frame/Version.h"

#include <QStringList>

namespace Version {

bool isOlder(const QString &a, const QString &b)
{
    const QString ta = a.trimmed();
    if (ta.isEmpty())
        return true;
    const QStringList pa = ta.split(u'.');
    const QStringList pb = b.trimmed().split(u'.');
    const qsizetype n = qMax(pa.size(), pb.size());
    for (qsizetype i = 0; i < n; ++i) {
        // toLongLong gives 0 for a part that is not a number, so "2.x" compares equal to "2.0".
        const qlonglong x = i < pa.size() ? pa[i].trimmed().toLongLong() : 0;
        const qlonglong y = i < pb.size() ? pb[i].trimmed().toLongLong() : 0;
        if (x != y)
            return x < y;
    }
    return false;
}

} // namespace Version
