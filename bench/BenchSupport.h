#pragma once

// Small pieces the benchmarks share: the start on a fresh company, a report line beside its
// yardstick, the server's own time for a statement, and the bare read of a statement on the
// program's connection.

#include <QElapsedTimer>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSqlRecord>
#include <QVector>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>

#include "frame/DataModule.h"
#include "frame/Db.h"
#include "frame/ui/DataGrid.h"
#include "support/TestDb.h"

namespace Bench {

// Draws offscreen unless a platform is chosen; call it before the application object is made.
inline void offscreen()
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
}

// A fresh company on the test server, logged in; null (after saying why) when there is no server.
inline std::unique_ptr<TestDb::Fixture> company()
{
    QString why;
    if (!TestDb::available(&why)) {
        std::fprintf(stderr, "%s\n", qPrintable(why));
        return nullptr;
    }
    auto fx = std::make_unique<TestDb::Fixture>();
    fx->install();
    fx->loginToCompany();
    return fx;
}

// The average of n calls, in milliseconds.
inline double averageMs(int n, const std::function<void(int)> &call)
{
    QElapsedTimer t;
    t.start();
    for (int i = 0; i < n; ++i)
        call(i);
    return double(t.nsecsElapsed()) / 1e6 / n;
}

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

// The statement with its bound values written in, for ANALYZE (the values are ours: numbers,
// dates and plain words).
inline QString inlined(QString sql, const QVariantList &binds)
{
    for (const QVariant &b : binds) {
        const qsizetype at = sql.indexOf(u'?');
        const QString value = b.typeId() == QMetaType::Int ? b.toString() : u'\'' + b.toString() + u'\'';
        sql.replace(at, 1, value);
    }
    return sql;
}

// One step of a list as a user sees it: the grid reloads on its source; the first screen and the
// whole list are timed beside the bare read of the grid's statement and the server's own time.
inline void timeGridStep(QCoreApplication &app, TDataModul &dm, DataGrid &grid, const char *name)
{
    QElapsedTimer clock;
    clock.start();
    grid.reload();
    while (grid.gridModel()->dataRowCount() == 0 && grid.isLoading())
        app.processEvents(QEventLoop::WaitForMoreEvents);
    app.processEvents();
    const qint64 first = clock.elapsed();
    while (grid.isLoading())
        app.processEvents(QEventLoop::WaitForMoreEvents);
    app.processEvents();
    const qint64 whole = clock.elapsed();
    QVariantList binds;
    const QString sql = grid.listSql(&binds);
    int rows = 0;
    const qint64 bare = bareReadMs(dm, sql, binds, &rows);
    const qint64 server = serverMs(dm, inlined(sql, binds));
    std::printf("%s (%d rows)\n", name, rows);
    report("  grid: first screen", first);
    report("  grid: whole list", whole, bare, "bare query");
    report("  bare query", bare, server, "server's time");
    report("  server's own time", server);
}

} // namespace Bench
