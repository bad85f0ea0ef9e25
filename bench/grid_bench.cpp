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
#include <QTimer>

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QSqlRecord>

#include <functional>

#include <cstdio>
#include <sys/resource.h>

#include "BenchSupport.h"
#include "frame/DataModule.h"
#include "frame/Db.h"
#include "frame/platform/ProgramFolder.h"
#include "frame/ui/DataGrid.h"
#include "support/Screenshot.h"
#include "support/TestDb.h"

using Bench::report;
using Bench::serverMs;

namespace {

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
    Bench::offscreen();
    QApplication app(argc, argv);
    const int rows = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 100000;
    const std::unique_ptr<TestDb::Fixture> fx = Bench::company();
    if (!fx)
        return 2;
    TDataModul &dm = fx->dm();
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
    // The grid as a user has it: the first rows after a moment, the rest in the background.
    DataGrid::setFirstScreenWait(DataGrid::DefaultFirstScreenWait);

    // The statement the grid runs, as the yardsticks run it too.
    QVariantList binds;
    const QString ordered = grid.listSql(&binds);
    const ClientRun client = commandLineClient(fx->companyDb(), ordered);
    std::printf("%-34s %8lld ms  %lld bytes printed, peak %lld kB\n", "command-line client (whole list)",
                static_cast<long long>(client.ms), static_cast<long long>(client.bytes), static_cast<long long>(client.peakKb));

    // The bare read: the same prepared statement on the program's connection, every value read.
    // This machine's times wander by a third from run to run: the median of three runs.
    int n = 0;
    QVector<qint64> bareRuns;
    for (int run = 0; run < 3; ++run) {
        t.restart();
        n = 0;
        Query bare = dm.newCompanyQuery();
        bare.execList(ordered, binds);
        const int fields = bare.raw().record().count();
        QVariant v;
        while (bare.next()) {
            for (int i = 0; i < fields; ++i)
                v = bare.value(i);
            ++n;
        }
        bareRuns << t.elapsed();
    }
    std::sort(bareRuns.begin(), bareRuns.end());
    const qint64 bareMs = bareRuns[1];
    std::printf("%-34s %8lld ms  (runs: %lld, %lld, %lld ms)\n", "bare query (read every row)", static_cast<long long>(bareMs),
                static_cast<long long>(bareRuns[0]), static_cast<long long>(bareRuns[1]), static_cast<long long>(bareRuns[2]));

    const QString sortedByIndex = sql + QStringLiteral(" ORDER BY Il, Id");
    const QString sortedTwo = sql + QStringLiteral(" ORDER BY Il DESC, Bakiye DESC, Id DESC");
    const QString filtered = sql + QStringLiteral(" WHERE Unvani LIKE '%99%' ORDER BY Id");
    const qint64 sortIndexServerMs = serverMs(dm, sortedByIndex);
    const qint64 sortServerMs = serverMs(dm, sortedTwo);
    const qint64 filterServerMs = serverMs(dm, filtered);
    report("server: ORDER BY Il (indexed)", sortIndexServerMs);
    report("server: ORDER BY Il DESC, Bakiye", sortServerMs);
    report("server: WHERE Unvani LIKE '%99%'", filterServerMs);

    // One step of the grid: the first screen (rows painted, the window free) and the whole list.
    // The longest the window did not answer while the rest of the list came: a timer asks every
    // 10 ms, and the widest gap between its turns is the figure.
    struct Step { qint64 firstMs = 0; qint64 wholeMs = 0; qint64 stallMs = 0; };
    const auto measure = [&](const std::function<void()> &action, const QString &firstScreenshot = {}) {
        Step step;
        QElapsedTimer clock;
        clock.start();
        action();
        while (grid.gridModel()->dataRowCount() == 0 && grid.isLoading())
            app.processEvents(QEventLoop::WaitForMoreEvents);
        app.processEvents();
        step.firstMs = clock.elapsed();
        if (!firstScreenshot.isEmpty())
            saveScreenshot(&grid, firstScreenshot);
        QElapsedTimer turn;
        turn.start();
        QTimer ticker;
        QObject::connect(&ticker, &QTimer::timeout, [&] {
            step.stallMs = qMax(step.stallMs, turn.restart());
        });
        ticker.start(10);
        while (grid.isLoading())
            app.processEvents(QEventLoop::WaitForMoreEvents);
        app.processEvents();
        step.wholeMs = clock.elapsed();
        return step;
    };

    const qint64 before = residentKb();
    const Step open = measure([&] { grid.reload(); }, QStringLiteral("bench_first_screen"));
    const qint64 grown = residentKb() - before;
    saveScreenshot(&grid, QStringLiteral("bench_open"));
    report("grid: open, first screen", open.firstMs);
    report("grid: open, whole list", open.wholeMs, bareMs, "bare query");
    report("grid: open, longest unanswered", open.stallMs);
    std::printf("%-34s %8lld kB  %6.2fx the client's printed bytes\n", "grid: memory growth",
                static_cast<long long>(grown), client.bytes > 0 ? grown * 1024.0 / double(client.bytes) : 0.0);

    const Step byIndex = measure([&] { grid.setSorts({{QStringLiteral("Il"), false}}); });
    report("grid: sort indexed, first screen", byIndex.firstMs, sortIndexServerMs, "server's time");
    report("grid: sort indexed, whole list", byIndex.wholeMs, sortIndexServerMs, "server's time");

    const Step two = measure([&] { grid.setSorts({{QStringLiteral("Il"), true}, {QStringLiteral("Bakiye"), true}}); });
    saveScreenshot(&grid, QStringLiteral("bench_sorted"));
    report("grid: sort two columns, first", two.firstMs, sortServerMs, "server's time");
    report("grid: sort two columns, whole", two.wholeMs, sortServerMs, "server's time");

    const Step unsorted = measure([&] { grid.setSorts({}); });
    report("grid: sort removed, first screen", unsorted.firstMs);
    report("grid: sort removed, whole list", unsorted.wholeMs, bareMs, "bare query");

    const Step filter = measure([&] { grid.setFilters({{QStringLiteral("Unvani"), GridFilter::Contains, QStringLiteral("99")}}); });
    saveScreenshot(&grid, QStringLiteral("bench_filtered"));
    report("grid: filter (contains), first", filter.firstMs, filterServerMs, "server's time");
    report("grid: filter (contains), whole", filter.wholeMs, filterServerMs, "server's time");

    const Step removed = measure([&] { grid.clearFilter(); });
    report("grid: filter removed, first", removed.firstMs);
    report("grid: filter removed, whole", removed.wholeMs, bareMs, "bare query");

    // The export's own memory: the peak is set back to what is held now first.
    const qint64 peakKb = statusKb("VmHWM:");
    QTemporaryDir dir;
    QFile clearRefs(QStringLiteral("/proc/self/clear_refs"));
    if (clearRefs.open(QIODevice::WriteOnly))
        clearRefs.write("5");
    clearRefs.close();
    const qint64 beforeExport = residentKb();
    t.restart();
    QString error;
    const bool ok = grid.exportXlsx(dir.filePath(QStringLiteral("liste.xlsx")), &error);
    report("grid: export to XLSX", t.elapsed(), bareMs, "bare query");
    std::printf("%-34s %8lld kB\n", "grid: export's peak memory", static_cast<long long>(statusKb("VmHWM:") - beforeExport));
    std::printf("rows: %d (bare) %d (grid), export %s; peak resident before the export %lld kB\n", n, grid.gridModel()->dataRowCount(),
                ok ? "ok" : qPrintable(error), static_cast<long long>(peakKb));
    return ok && n == grid.gridModel()->dataRowCount() ? 0 : 1;
}
