#pragma once

// Small pieces the benchmarks share: a report line beside its yardstick, the server's own time for
// a statement, and the bare read of a statement on the program's connection.

#include <QElapsedTimer>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSqlRecord>
#include <QVector>

#include <algorithm>
#include <cstdio>

#include "frame/DataModule.h"
#include "frame/Db.h"

namespace Bench {

inline void report(const char *step, qint64 ms, qint64 yardstick = 0, const char *against = nullptr)
{
    if (yardstick > 0 && against)
        std::printf("%-34s %8lld ms  %6.2fx %s\n", step, static_cast<long long>(ms), double(ms) / double(yardstick), against);
    else
        std::printf("%-34s %8lld ms\n", step, static_cast<long long>(ms));
    std::fflush(stdout);
}

// The server's own time for a statement, as it reports it (ANALYZE runs the statement in full, the
// sort included, and sends no rows back). Run once to warm, then measured. Bound values are not
// supported: the statement carries its values.
inline qint64 serverMs(TDataModul &dm, const QString &sql)
{
    Query q = dm.newCompanyQuery();
    const QString analyze = QStringLiteral("ANALYZE FORMAT=JSON ") + sql;
    q.exec(analyze);
    q.exec(analyze);
    if (!q.next())
        return 0;
    const QJsonObject block = QJsonDocument::fromJson(q.value(0).toString().toUtf8()).object().value(QStringLiteral("query_block")).toObject();
    return qRound64(block.value(QStringLiteral("r_total_time_ms")).toDouble());
}

// The bare read: the prepared statement on the program's connection, every value read; the median
// of three runs (this machine's times wander by a third from run to run). `rows` gets the count.
inline qint64 bareReadMs(TDataModul &dm, const QString &sql, const QVariantList &binds, int *rows = nullptr)
{
    QVector<qint64> runs;
    QElapsedTimer t;
    for (int run = 0; run < 3; ++run) {
        t.restart();
        int n = 0;
        Query bare = dm.newCompanyQuery();
        bare.execList(sql, binds);
        const int fields = bare.raw().record().count();
        QVariant v;
        while (bare.next()) {
            for (int i = 0; i < fields; ++i)
                v = bare.value(i);
            ++n;
        }
        runs << t.elapsed();
        if (rows)
            *rows = n;
    }
    std::sort(runs.begin(), runs.end());
    return runs[1];
}

} // namespace Bench
