// Loads a list (100,000 rows unless told) into the data grid and reports each step beside its
// yardstick from the same run: the bare in-process read of the query, the server's own time for
// the same ORDER BY / WHERE, and the command-line client reading the whole result (its time, the
// bytes it prints, its peak memory). Memory is the grid's growth over the program before the list
// was opened. With VINKORAL_SCREENSHOT_DIR set it also saves a picture of the grid after each step.
//
//   bash bench/run.sh [rows]          (starts a throwaway server, as the tests do)
//   VINKORAL_TEST_DB_PORT=... VINKORAL_TEST_DB_USER=... VINKORAL_TEST_DB_PASSWORD=... build/bin/bench_grid [rows]

#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>

#include <cstdio>
#include <sys/resource.h>

#include "frame/DataModule.h"
#include "frame/Db.h"
#include "frame/platform/ProgramFolder.h"
#include "frame/ui/DataGrid.h"
#include "support/Screenshot.h"
#include "support/TestDb.h"

namespace {

void report(const char *step, qint64 ms, qint64 yardstick = 0, const char *against = nullptr)
{
    if (yardstick > 0 && against)
        std::printf("%-34s %8lld ms  %6.2fx %s\n", step, static_cast<long long>(ms), double(ms) / double(yardstick), against);
    else
        std::printf("%-34s %8lld ms\n", step, static_cast<long long>(ms));
    std::fflush(stdout);
}

// Resident memory of this process now and at its peak, in kB (Linux).
qint64 statusKb(const char *key)
{
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    const QByteArray wanted(key);
    for (const QByteArray &line : f.readAll().split('\n'))
        if (line.startsWith(wanted))
            return line.mid(wanted.size()).trimmed().split(' ').value(0).toLongLong();
    return 0;
}
qint64 residentKb() { return statusKb("VmRSS:"); }

// The server's own time for a statement, as it reports it (ANALYZE runs the statement in full, the
// sort included, and sends no rows back). Run once to warm, then measured.
qint64 serverMs(TDataModul &dm, const QString &sql)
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

struct ClientRun { qint64 ms = 0; qint64 bytes = 0; qint64 peakKb = 0; };

// The mariadb command-line client printing the whole result as tab-separated text.
ClientRun commandLineClient(const QString &database, const QString &sql)
{
    ClientRun run;
    const DbSettings db = TestDb::settings();
    QProcess client;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("MYSQL_PWD"), db.password);
    client.setProcessEnvironment(env);
    QElapsedTimer t;
    t.start();
    client.start(QStringLiteral("mariadb"), {QStringLiteral("--batch"), QStringLiteral("--quick"), QStringLiteral("-h"), db.host,
                                             QStringLiteral("-P"), QString::number(db.port), QStringLiteral("-u"), db.user,
                                             database, QStringLiteral("-e"), sql});
    if (!client.waitForStarted())
        return run;
    while (client.state() != QProcess::NotRunning) {
        client.waitForReadyRead(100);
        run.bytes += client.readAllStandardOutput().size();
    }
    run.bytes += client.readAllStandardOutput().size();
    run.ms = t.elapsed();
    struct rusage usage = {};
    if (getrusage(RUSAGE_CHILDREN, &usage) == 0)
        run.peakKb = usage.ru_maxrss;
    return run;
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QString why;
    if (!TestDb::available(&why)) {
        std::fprintf(stderr, "%s\n", qPrintable(why));
        return 2;
    }
    const int rows = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 100000;
    TestDb::Fixture fx;
    fx.install();
    fx.loginToCompany();
    TDataModul &dm = fx.dm();
    QElapsedTimer t;

    t.start();
    Query q = dm.newCompanyQuery();
    q.exec(QStringLiteral("CREATE TABLE bench_liste (Id INT PRIMARY KEY, CariKod VARCHAR(20), Unvani VARCHAR(100), Il VARCHAR(30), "
                          "Tarih DATE, Bakiye DOUBLE, KEY ix_bench_il (Il))"));
    // Rows in slices: one statement over a million rows outgrows the server's undo space.
    for (int from = 1; from <= rows; from += 200000) {
        const int to = qMin(rows, from + 199999);
        q.exec(QStringLiteral("INSERT INTO bench_liste SELECT seq, CONCAT('C', LPAD(seq, 7, '0')), CONCAT('Müşteri Asansör ', seq), "
                              "ELT(1 + seq % 5, 'İstanbul', 'Ankara', 'İzmir', 'Bursa', 'Çanakkale'), "
                              "DATE_ADD('2026-01-01', INTERVAL seq % 365 DAY), (seq * 37 % 100000) / 7 FROM seq_%1_to_%2")
                   .arg(from).arg(to));
    }
    q.exec(QStringLiteral("ANALYZE TABLE bench_liste"));
    report("generate rows", t.elapsed());

    const QString sql = QStringLiteral("SELECT Id, CariKod, Unvani, Il, Tarih, Bakiye FROM bench_liste");
    const QString ordered = sql + QStringLiteral(" ORDER BY Id");
    const ClientRun client = commandLineClient(fx.companyDb(), ordered);
    std::printf("%-34s %8lld ms  %lld bytes printed, peak %lld kB\n", "command-line client (whole list)",
                static_cast<long long>(client.ms), static_cast<long long>(client.bytes), static_cast<long long>(client.peakKb));

    DataGrid grid;
    grid.setColumns({{QStringLiteral("Id"), QStringLiteral("Id"), QStringLiteral("colId"), true, 70},
                     {QStringLiteral("CariKod"), QStringLiteral("Cari Kodu"), QStringLiteral("colCariKod"), true, 90},
                     {QStringLiteral("Unvani"), QStringLiteral("Ünvanı"), QStringLiteral("colUnvani"), true, 220},
                     {QStringLiteral("Il"), QStringLiteral("İl"), QStringLiteral("colIl"), true, 100},
                     {QStringLiteral("Tarih"), QStringLiteral("Tarih"), QStringLiteral("colTarih"), true, 90},
                     {QStringLiteral("Bakiye"), QStringLiteral("Bakiye"), QStringLiteral("colBakiye"), true, 110, true}});
    grid.installPopup(QStringLiteral("Bench_Liste"));
    grid.setSource({sql, {}, QStringLiteral("Id"), QStringLiteral("Id")});
    grid.resize(900, 600);
    grid.show();
    app.processEvents();
    const qint64 before = residentKb();
    t.restart();
    grid.reload();
    app.processEvents();
    const qint64 openMs = t.elapsed();
    const qint64 grown = residentKb() - before;
    saveScreenshot(&grid, QStringLiteral("bench_open"));

    t.restart();
    int n = 0;
    {
        Query bare = dm.newCompanyQuery();
        bare.setForwardOnly(true);
        bare.exec(ordered);
        while (bare.next())
            ++n;
    }
    const qint64 bareMs = t.elapsed();
    report("bare query (read every row)", bareMs);

    const qint64 sortServerMs = serverMs(dm, sql + QStringLiteral(" ORDER BY Il DESC, Bakiye"));
    const QString filterWhere = QStringLiteral(" WHERE Unvani LIKE '%99%'");
    const qint64 filterServerMs = serverMs(dm, sql + filterWhere + QStringLiteral(" ORDER BY Id"));
    report("server: ORDER BY Il DESC, Bakiye", sortServerMs);
    report("server: WHERE Unvani LIKE '%99%'", filterServerMs);

    report("grid: open", openMs, bareMs, "bare query");
    std::printf("%-34s %8lld kB  %6.2fx the client's printed bytes\n", "grid: memory growth",
                static_cast<long long>(grown), client.bytes > 0 ? grown * 1024.0 / double(client.bytes) : 0.0);

    t.restart();
    grid.setSorts({{QStringLiteral("Il"), true}, {QStringLiteral("Bakiye"), false}});
    app.processEvents();
    report("grid: sort by two columns", t.elapsed(), sortServerMs, "server's time");
    saveScreenshot(&grid, QStringLiteral("bench_sorted"));

    t.restart();
    grid.setSorts({});
    grid.setFilters({{QStringLiteral("Unvani"), GridFilter::Contains, QStringLiteral("99")}});
    app.processEvents();
    report("grid: filter (contains)", t.elapsed(), filterServerMs, "server's time");
    saveScreenshot(&grid, QStringLiteral("bench_filtered"));

    t.restart();
    grid.clearFilter();
    app.processEvents();
    report("grid: filter removed", t.elapsed(), bareMs, "bare query");

    QTemporaryDir dir;
    t.restart();
    QString error;
    const bool ok = grid.exportXlsx(dir.filePath(QStringLiteral("liste.xlsx")), &error);
    report("grid: export to XLSX", t.elapsed(), bareMs, "bare query");
    std::printf("rows: %d (bare) %d (grid), export %s; peak resident %lld kB\n", n, grid.gridModel()->dataRowCount(),
                ok ? "ok" : qPrintable(error), static_cast<long long>(statusKb("VmHWM:")));
    return ok ? 0 : 1;
}
