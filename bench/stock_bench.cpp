// The warehouse of a large firm: 5,000 stock cards, 20 depots (a store room and the technicians'
// vans) and 1,000,000 stock movements. Timed: the remaining-stock report per item and per depot in
// the data grid as a user sees it (beside the bare read of the same statement and the server's own
// time), the movement report of one item, the minimum-stock check an outgoing line runs, writing
// one line's movement, and the full recount.
//
//   bash bench/run.sh stock          (starts a throwaway server, as the tests do)

#include <QApplication>
#include <QElapsedTimer>

#include <cstdio>

#include "BenchSupport.h"
#include "frame/DataModule.h"
#include "frame/Db.h"
#include "frame/ui/DataGrid.h"
#include "frame/ui/Form.h"
#include "stock/StockMovements.h"
#include "stock/StockStore.h"
#include "support/Screenshot.h"
#include "support/TestDb.h"

namespace {

constexpr int Items = 5000;
constexpr int Movements = 1000000;

void generate(TDataModul &dm)
{
    Query q = dm.newCompanyQuery();
    q.exec(QStringLiteral("INSERT INTO kodlar (KodTipi, KodAciklama) VALUES (17, 'Yedek Parça'), (18, 'Adet')"));
    q.exec(QStringLiteral(
        "INSERT INTO dp_stok (StokKodu, StokAdi, GrupId, BirimId, DovizId, Alis, Satis1, Kdv, Minimum) "
        "SELECT CONCAT('P', LPAD(seq, 6, '0')), CONCAT(ELT(1 + seq % 6, 'Kapı Kilidi', 'Buton', 'Halat', 'Kontaktör', "
        "'Fren Balatası', 'Fotosel'), ' ', seq), (SELECT MIN(KodId) FROM kodlar WHERE KodTipi = 17), "
        "(SELECT MIN(KodId) FROM kodlar WHERE KodTipi = 18), 1, 10 + seq % 500, 15 + seq % 700, 20, IF(seq % 4 = 0, 150 + seq % 150, 0) "
        "FROM seq_1_to_%1")
               .arg(Items));
    q.exec(QStringLiteral("INSERT INTO dp_depo (PerId, DepoAdi) SELECT IF(seq = 1, 0, seq), IF(seq = 1, 'Merkez Depo', "
                          "CONCAT('Araç ', seq)) FROM seq_1_to_20"));
    // Each movement passes the triggers that keep the remaining quantities, as the documents'
    // lines do: incoming lines two times in three, outgoing the rest.
    for (int from = 1; from <= Movements; from += 100000)
        q.exec(QStringLiteral(
                   "INSERT INTO dp_shareket (KayitTipi, IslemTipi, KayitId, DetayId, CariId, Tarih, BelgeNo, DepoId, StokId, "
                   "StokKodu, StokAdi, BirimFiyat, DovizTipi, DovizKuru, Adet, KdvOran) "
                   "SELECT 13, IF(seq % 3 = 0, 2, 1), seq DIV 10, seq, 0, DATE_ADD('2024-01-01', INTERVAL seq % 1000 DAY), "
                   "CONCAT('IRS-', seq DIV 10), 1 + seq % 20, 4 + seq % %3, '', '', 10 + seq % 90, 'TL', 1, 1 + seq % 5, 20 "
                   "FROM seq_%1_to_%2")
                   .arg(from)
                   .arg(from + 99999)
                   .arg(Items - 3));
    for (const char *table : {"dp_stok", "dp_depo", "dp_shareket", "dp_stokkalan", "kodlar"})
        q.exec(QStringLiteral("ANALYZE TABLE ") + QLatin1String(table));
}


} // namespace

int main(int argc, char **argv)
{
    Bench::offscreen();
    QApplication app(argc, argv);
    const std::unique_ptr<TestDb::Fixture> fx = Bench::company();
    if (!fx)
        return 2;
    TDataModul &dm = fx->dm();
    QElapsedTimer t;
    t.start();
    generate(dm);
    Bench::report("generate 1,000,000 movements", t.elapsed());

    DataGrid grid;
    GridColumn left = Form::column(QStringLiteral("KalanAdet"), QStringLiteral("Kalan Adet"), 80);
    left.colourField = QStringLiteral("KalanRenk");
    grid.setColumns({
        Form::column(QStringLiteral("StokKodu"), QStringLiteral("Stok Kodu"), 90),
        Form::column(QStringLiteral("StokAdi"), QStringLiteral("Stok Adı"), 200),
        Form::column(QStringLiteral("DepoAdi"), QStringLiteral("Depo Adı"), 120),
        Form::column(QStringLiteral("Minimum"), QStringLiteral("Minimum"), 60),
        Form::column(QStringLiteral("GirisAdet"), QStringLiteral("Giriş Adet"), 80),
        Form::column(QStringLiteral("CikisAdet"), QStringLiteral("Çıkış Adet"), 80),
        left,
    });
    grid.installPopup(QStringLiteral("Bench_Stok_Kalan"));
    grid.resize(1000, 600);
    grid.show();
    app.processEvents();
    DataGrid::setFirstScreenWait(DataGrid::DefaultFirstScreenWait);

    StockMovements::RemainingFilter perItem;
    StockMovements::RemainingFilter perDepot;
    perDepot.byDepot = true;
    StockMovements::RemainingFilter below = perItem;
    below.level = StockMovements::RemainingFilter::BelowMinimum;
    StockMovements::RemainingFilter noTransfers = perDepot;
    noTransfers.withoutTransfers = true;
    struct Case { const char *name; StockMovements::RemainingFilter filter; };
    const Case cases[] = {
        {"remaining per item", perItem},
        {"remaining per depot and item", perDepot},
        {"below the minimum", below},
        {"per depot, transfers left out", noTransfers},
    };
    for (const Case &c : cases) {
        grid.setSource(StockMovements::remainingSource(c.filter));
        Bench::timeGridStep(app, dm, grid, c.name);
    }
    grid.setSource(StockMovements::remainingSource(perDepot));
    grid.reload();
    grid.finishLoading();
    saveScreenshot(&grid, QStringLiteral("bench_stock_remaining"));

    // The movement report of one item: the server's time against the bare read.
    StockMovements::ReportFilter oneItem;
    oneItem.code = QStringLiteral("P000777");
    const ListQuery movements = StockMovements::reportSource(oneItem);
    int rows = 0;
    const qint64 bare = Bench::bareReadMs(dm, movements.sql, movements.binds, &rows);
    std::printf("movement report of one item (%d rows)\n", rows);
    Bench::report("  bare query", bare, Bench::serverMs(dm, Bench::inlined(movements.sql, movements.binds)), "server's time");

    // What an outgoing line costs: the minimum-stock check, beside the plainest round trip.
    const double roundTrip = Bench::averageMs(1000, [&](int) { dm.newCompanyQuery().exec(QStringLiteral("SELECT 1")); });
    const double check = Bench::averageMs(1000, [&](int i) { StockStore::minimumWarning(dm, 4 + (i * 37) % (Items - 3)); });
    std::printf("%-34s %8.3f ms  %6.2fx %s\n", "minimum-stock check per line", check, check / roundTrip, "SELECT 1");
    const double write = Bench::averageMs(1000, [&](int i) {
        StockMovements::Movement m;
        m.kind = StockMovements::DispatchNote;
        m.direction = StockMovements::Out;
        m.documentId = 900000;
        m.lineId = i % 500; // half of them replace a line written before
        m.date = QDate(2026, 12, 15);
        m.depotId = 1;
        m.stockId = 4 + i % 100;
        m.quantity = 1;
        StockMovements::write(dm, m);
    });
    std::printf("%-34s %8.3f ms  %6.2fx %s\n", "writing one line's movement", write, write / roundTrip, "SELECT 1");
    t.restart();
    StockStore::recount(dm);
    Bench::report("full recount of 1,000,000", t.elapsed());
    return 0;
}
