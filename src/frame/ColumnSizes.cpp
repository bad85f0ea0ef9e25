/*
 * Reads the text limits of a table's columns from the schema and keeps them in a process-wide
 * cache under a mutex. The single-column lookup goes through the table lookup, so both share that
 * cache until forget() empties it.
 */
#include "frame/ColumnSizes.h"

#include <QMutex>

#include "frame/DataModule.h"
#include "frame/Db.h"

// Both limits must hold when both are known. "ğ😀" counts as 2 characters but takes 2 + 4 = 6 bytes
// in UTF-8, so it fails a byte limit of 5.
bool ColumnSize::fits(const QString &text) const
{
    if (characters > 0) {
        // Characters as the server counts them: a pair of surrogates is one character.
        qint64 count = 0;
        for (QChar c : text)
            if (!c.isLowSurrogate())
                ++count;
        if (count > characters)
            return false;
    }
    return bytes <= 0 || text.toUtf8().size() <= bytes;
}

namespace ColumnSizes {

namespace {
QMutex g_lock;
QHash<QString, QHash<QString, ColumnSize>> g_cache; // "database.table" (lower case) -> columns
} // namespace

QHash<QString, ColumnSize> of(TDataModul &dm, const QString &database, const QString &table)
{
    const QString key = (database + u'.' + table).toLower();
    {
        // The lock covers only the lookup, not the query that follows. Two threads may therefore
        // both read the same table, and the later insert replaces the earlier one.
        const QMutexLocker lock(&g_lock);
        const auto it = g_cache.constFind(key);
        if (it != g_cache.constEnd())
            return it.value();
    }
    Query q = dm.newCompanyQuery();
    q.prepare(QStringLiteral("SELECT COLUMN_NAME, CHARACTER_MAXIMUM_LENGTH, CHARACTER_OCTET_LENGTH "
                             "FROM information_schema.COLUMNS WHERE TABLE_SCHEMA = ? AND TABLE_NAME = ? "
                             "AND CHARACTER_MAXIMUM_LENGTH IS NOT NULL"));
    q.addBind(database).addBind(table).exec();
    QHash<QString, ColumnSize> sizes;
    while (q.next()) {
        ColumnSize s;
        s.characters = q.value(1).toLongLong();
        s.bytes = q.value(2).toLongLong();
        sizes.insert(q.value(0).toString().toLower(), s);
    }
    // A table that is not there (yet) is asked again next time.
    if (!sizes.isEmpty()) {
        const QMutexLocker lock(&g_lock);
        g_cache.insert(key, sizes);
    }
    return sizes;
}

ColumnSize of(TDataModul &dm, const QString &database, const QString &table, const QString &column)
{
    // The map's keys are in lower case, so the column name must be lowered too.
    return of(dm, database, table).value(column.toLower());
}

void forget()
{
    const QMutexLocker lock(&g_lock);
    g_cache.clear();
}

} // namespace ColumnSizes
