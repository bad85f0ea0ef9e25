// Loads a list of 100,000 rows into the data grid and reports the times against the bare query:
// open, sort by a column, filter, export. With VINKORAL_SCREENSHOT_DIR set it also saves a picture
// of the grid after each step.
//
//   VINKORAL_TEST_DB_PORT=... VINKORAL_TEST_DB_USER=... VINKORAL_TEST_DB_PASSWORD=... build/bin/bench_grid [rows]

#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <cstdio>

#include "frame/DataModule.h"
#include "frame/Db.h"
#include "frame/platform/ProgramFolder.h"
#include "frame/ui/DataGrid.h"
#include "support/Screenshot.h"
#include "support/TestDb.h"

namespace {
void report(const char *step, qint64 ms) { std::printf("%-34s %7lld ms\n", step, static_cast<long long>(ms)); }
}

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
                          "Tarih DATE, Bakiye DOUBLE)"));
    q.exec(QStringLiteral("INSERT INTO bench_liste SELECT seq, CONCAT('C', LPAD(seq, 6, '0')), CONCAT('Müşteri Asansör ', seq), "
                          "ELT(1 + seq % 5, 'İstanbul', 'Ankara', 'İzmir', 'Bursa', 'Çanakkale'), "
                          "DATE_ADD('2026-01-01', INTERVAL seq % 365 DAY), (seq * 37 % 100000) / 7 FROM seq_1_to_")
           + QString::number(rows));
    report("generate rows", t.elapsed());

    const QString sql = QStringLiteral("SELECT Id, CariKod, Unvani, Il, Tarih, Bakiye FROM bench_liste");
    t.restart();
    Query bare = dm.newCompanyQuery();
    bare.setForwardOnly(true);
    bare.exec(sql + QStringLiteral(" ORDER BY Id"));
    int n = 0;
    while (bare.next())
        ++n;
    report("bare query (read every row)", t.elapsed());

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
    t.restart();
    grid.reload();
    app.processEvents();
    report("grid: open", t.elapsed());
    saveScreenshot(&grid, QStringLiteral("bench_open"));

    t.restart();
    grid.setSorts({{QStringLiteral("Il"), false}, {QStringLiteral("Bakiye"), true}});
    app.processEvents();
    report("grid: sort by two columns", t.elapsed());
    saveScreenshot(&grid, QStringLiteral("bench_sorted"));

    t.restart();
    grid.setFilters({{QStringLiteral("Unvani"), GridFilter::Contains, QStringLiteral("99")}});
    app.processEvents();
    report("grid: filter (contains)", t.elapsed());
    saveScreenshot(&grid, QStringLiteral("bench_filtered"));

    t.restart();
    grid.clearFilter();
    app.processEvents();
    report("grid: filter removed", t.elapsed());

    QTemporaryDir dir;
    t.restart();
    QString error;
    const bool ok = grid.exportXlsx(dir.filePath(QStringLiteral("liste.xlsx")), &error);
    report("grid: export to XLSX", t.elapsed());
    std::printf("rows: %d (bare) %d (grid), export %s\n", n, grid.gridModel()->dataRowCount(), ok ? "ok" : qPrintable(error));
    return ok ? 0 : 1;
}
