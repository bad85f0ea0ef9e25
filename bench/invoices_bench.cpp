// The invoices of a large firm: 20,000 customers, 200,000 invoices with 1,000,000 lines and their
// ledger movements. Timed: the invoice list of a month and of one customer, and the report window's
// month, as a user sees them in the data grid beside the bare read and the server's own time; then
// saving an invoice of 20 stock lines (header, lines, ledger and stock movements in one transaction)
// beside plain inserts of as many rows, and the print data of one invoice.
//
//   bash bench/run.sh invoices          (starts a throwaway server, as the tests do)

#include <QApplication>
#include <QElapsedTimer>

#include <cstdio>

#include "BenchSupport.h"
#include "finance/Invoices.h"
#include "frame/DataModule.h"
#include "frame/Db.h"
#include "frame/Settings.h"
#include "frame/ui/DataGrid.h"
#include "frame/ui/Form.h"
#include "support/Screenshot.h"
#include "support/TestDb.h"

namespace {

// The generate report in main spells the invoice and line totals out as text, so a change here
// needs one there.
constexpr int Customers = 20000;
constexpr int InvoiceCount = 200000;
// Feeds both the join that makes the lines and the header amounts, so the two agree: 5 lines of
// 100 give 500 net, 100 VAT and 600 in total.
constexpr int LinesPerInvoice = 5;

// Loads parents before children: customers, the depot and stock, then invoice headers, then the
// lines and ledger rows, which are selected from ch_fatura and so take over its real FaturaId. The
// CariId of an invoice and the DepoId and StokId of a line are computed instead, and count on
// those tables numbering their rows from 1.
void generate(TDataModul &dm)
{
    Query q = dm.newCompanyQuery();
    // The code carries the same seq that the invoices use for CariId, so customer 777 is C000777.
    // That customer gets the invoices where seq % 20000 = 776, which are 776, 20776 and so on up
    // to 180776: ten, each of them a sale.
    q.exec(QStringLiteral("INSERT INTO cari (CariTip, CariKod, Unvani) SELECT 1, CONCAT('C', LPAD(seq, 6, '0')), "
                          "CONCAT('Yönetim ', seq) FROM seq_1_to_%1")
               .arg(Customers));
    q.exec(QStringLiteral("INSERT INTO dp_depo (DepoAdi) VALUES ('Merkez Depo')"));
    // Two thousand stock rows cover the StokId values of the lines below, which run from 4 to
    // 1993.
    q.exec(QStringLiteral("INSERT INTO dp_stok (StokKodu, StokAdi, Kdv, Satis1) SELECT CONCAT('S', LPAD(seq, 5, '0')), "
                          "CONCAT('Parça ', seq), 20, 10 + seq % 90 FROM seq_1_to_2000"));
    // Two years of invoices, nine in ten sales; lines of 100 at 20 % each.
    q.exec(QStringLiteral("INSERT INTO ch_fatura (KayitTipi, IslemTipi, CariId, FaturaSeri, FaturaNo, Tarih, Saat, FaturaTutar, "
                          "KdvOran1, KdvTutar1, GenelToplam, Aciklama, FaturaDurum) "
                          "SELECT 12, IF(seq % 10 = 0, 1, 2), 1 + seq % %1, 'A', seq, DATE_ADD('2025-01-01', INTERVAL seq % 715 DAY), "
                          "'10:00:00', %2 * 100, 20, %2 * 20, %2 * 120, '', IF(seq % 50 = 0, 0, 1) FROM seq_1_to_%3")
               .arg(Customers)
               .arg(LinesPerInvoice)
               .arg(InvoiceCount));
    // Joining with the short sequence multiplies each header into its lines. Their StokId values
    // follow one another, so an invoice does not repeat a part: FaturaId 1 gets 12 to 16.
    q.exec(QStringLiteral("INSERT INTO ch_faturadetay (FaturaId, DepoId, Tarih, StokId, StokKodu, StokAdi, StokBirim, BirimFiyat, "
                          "DovizTipi, DovizKuru, Adet, KdvOran) "
                          "SELECT f.FaturaId, 1, f.Tarih, 4 + (f.FaturaId * 7 + l.seq) % 1990, 'S', 'Parça', 'AD', 100, 'TL', 1, 1, 20 "
                          "FROM ch_fatura f JOIN seq_1_to_%1 l")
               .arg(LinesPerInvoice));
    // Only invoices with FaturaDurum 1 reach the ledger: 196,000 rows, since each fiftieth has 0.
    // Those 4,000 all have IslemTipi 1, because 50 is a multiple of 10. A sale (IslemTipi 2) goes
    // to Borc, the other kind to Alacak.
    q.exec(QStringLiteral("INSERT INTO ch_carihareket (CariId, Tarih, MakbuzNo, KayitTipi, KayitId, Borc, Alacak, Aciklama) "
                          "SELECT CariId, Tarih, FaturaNo, 1, FaturaId, IF(IslemTipi = 2, GenelToplam, 0), "
                          "IF(IslemTipi = 1, GenelToplam, 0), CONCAT(FaturaNo, ' Nolu Fatura') FROM ch_fatura WHERE FaturaDurum = 1"));
    for (const char *table : {"ch_fatura", "ch_faturadetay", "ch_carihareket", "cari", "dp_stok"})
        q.exec(QStringLiteral("ANALYZE TABLE ") + QLatin1String(table));
}

} // namespace

// The lists are timed before the saves, on the generated data alone: the saved invoices are dated
// 2026-12-15 and would otherwise fall into the year report's range.
int main(int argc, char **argv)
{
    Bench::offscreen();
    QApplication app(argc, argv);
    const std::unique_ptr<TestDb::Fixture> fx = Bench::company();
    if (!fx)
        return 2;
    TDataModul &dm = fx->dm();
    Settings::load(dm);
    QElapsedTimer t;
    t.start();
    generate(dm);
    Bench::report("generate 200,000 invoices, 1,000,000 lines", t.elapsed());
    // The wait is a static setting of DataGrid, so it can be set before the list exists.
    DataGrid::setFirstScreenWait(DataGrid::DefaultFirstScreenWait);

    DataGrid list;
    list.setColumns({Form::column(QStringLiteral("Tarih"), QStringLiteral("Tarih"), 80),
                     Form::column(QStringLiteral("FaturaSeri"), QStringLiteral("Seri"), 50),
                     Form::column(QStringLiteral("FaturaNo"), QStringLiteral("Fatura No"), 80),
                     Form::column(QStringLiteral("CariKod"), QStringLiteral("Cari Kod"), 80),
                     Form::column(QStringLiteral("Unvani"), QStringLiteral("Cari Ünvanı"), 200),
                     Form::column(QStringLiteral("GenelToplam"), QStringLiteral("Genel Toplam"), 100),
                     Form::column(QStringLiteral("FaturaDurumAck"), QStringLiteral("Durum"), 60)});
    list.resize(1200, 600);
    list.show();
    // Invoice dates cycle through 715 days from 2025-01-01, up to 2026-12-16. November 2026
    // therefore lies inside the data and holds 8,370 invoices, 7,533 of them sales.
    Invoices::ListFilter month;
    month.direction = Invoices::Sales;
    month.from = QDate(2026, 11, 1);
    month.to = QDate(2026, 11, 30);
    list.setSource(Invoices::listSource(month));
    Bench::timeGridStep(app, dm, list, "sales invoices: one month, active");
    // A new filter rather than a copy of month, so the November dates do not carry over.
    Invoices::ListFilter customer;
    customer.direction = Invoices::Sales;
    customer.customerCode = QStringLiteral("C000777");
    customer.state = Invoices::AllStates;
    list.setSource(Invoices::listSource(customer));
    Bench::timeGridStep(app, dm, list, "sales invoices: one customer code, all");
    // The direction is left at its default here, and the range takes in about 98,000 of the
    // generated invoices.
    Invoices::ListFilter report;
    report.from = QDate(2026, 1, 1);
    report.to = QDate(2026, 12, 31);
    report.state = Invoices::AllStates;
    list.setSource(Invoices::listSource(report));
    Bench::timeGridStep(app, dm, list, "invoice report: a year, both directions");
    list.finishLoading();
    // The picture shows the year report, the last source set.
    saveScreenshot(&list, QStringLiteral("bench_invoices_list"));

    // One invoice of 20 stock lines, saved as the entry window saves it, beside plain inserts of the
    // header, the lines, the ledger row and the stock movements.
    Invoices::Invoice inv;
    inv.direction = Invoices::Sales;
    inv.customerId = 1;
    inv.series = QStringLiteral("B");
    inv.date = QDate(2026, 12, 15);
    inv.time = QTime(11, 0);
    // The lines vary on purpose-built cycles: quantities 1 to 3, prices 12.5 to 31.5, and VAT of
    // 10 on even and 20 on odd lines, so one invoice mixes two rates.
    for (int i = 0; i < 20; ++i) {
        Invoices::Line l;
        l.depotId = 1;
        l.stockId = 10 + i;
        l.code = QStringLiteral("S%1").arg(10 + i);
        l.name = QStringLiteral("Parça");
        l.quantity = 1 + i % 3;
        l.price = 12.5 + i;
        l.vat = i % 2 ? 20 : 10;
        inv.lines << l;
    }
    const int rounds = 20;
    // Each round saves a copy with its own number, from 900000 up, so inv stays a clean template
    // and the numbers stay clear of the generated 1 to 200000.
    const double save = Bench::averageMs(rounds, [&](int i) {
        Invoices::Invoice copy = inv;
        copy.number = QString::number(900000 + i);
        Invoices::save(dm, copy);
    });
    // The yardstick writes 42 rows a round: a header, 20 lines, 20 stock movements and a ledger
    // row. They share one transaction, as with autocommit each insert would pay for a commit of
    // its own. Series C and numbers from 800000 keep them apart from the other invoices.
    const double bare = Bench::averageMs(rounds, [&](int i) {
        Query q = dm.newCompanyQuery();
        Sql::Transaction tx(dm.connAsansor());
        q.prepare(QStringLiteral("INSERT INTO ch_fatura (KayitTipi, IslemTipi, CariId, FaturaSeri, FaturaNo, FaturaDurum) "
                                 "VALUES (12, 2, 1, 'C', ?, 1)"));
        q.bind(0, QString::number(800000 + i)).exec();
        // The header's new id ties the lines, the stock movements and the ledger row to it, so the
        // header goes in first.
        const int id = q.lastInsertId().toInt();
        Query l = dm.newCompanyQuery();
        l.prepare(QStringLiteral("INSERT INTO ch_faturadetay (FaturaId, DepoId, StokId, Adet, BirimFiyat, KdvOran) VALUES (?, 1, ?, 1, 10, 20)"));
        Query m = dm.newCompanyQuery();
        m.prepare(QStringLiteral("INSERT INTO dp_shareket (KayitTipi, IslemTipi, KayitId, DetayId, DepoId, StokId, Adet) "
                                 "VALUES (12, 2, ?, ?, 1, ?, 1)"));
        for (int k = 0; k < 20; ++k) {
            l.bind(0, id).bind(1, 10 + k).exec();
            // The stock movement needs the id of the line just inserted, so l has to run before m
            // in each turn.
            m.bind(0, id).bind(1, l.lastInsertId()).bind(2, 10 + k).exec();
        }
        Query c = dm.newCompanyQuery();
        c.prepare(QStringLiteral("INSERT INTO ch_carihareket (CariId, KayitTipi, KayitId, Borc) VALUES (1, 1, ?, 100)"));
        c.bind(0, id).exec();
        tx.commit();
    });
    std::printf("saving an invoice of 20 stock lines (average of %d)\n", rounds);
    // The casts drop the fraction before report divides: 12.9 and 4.2 ms print as 12 ms and 3.00x.
    // An average below 1 ms becomes 0, and report then leaves the ratio out.
    Bench::report("  Invoices::save", qint64(save), qint64(bare), "plain inserts");
    Bench::report("  plain inserts in one transaction", qint64(bare));

    // Invoices 1000 to 1019 are read, one a round. The time covers building the queries, preparing
    // them and fetching their rows to the end.
    const double print = Bench::averageMs(rounds, [&](int i) {
        for (const Invoices::DataSetQuery &s : Invoices::printQueries(dm, 1000 + i)) {
            Query q = dm.newCompanyQuery();
            q.prepare(s.sql);
            for (const QVariant &b : s.binds)
                q.addBind(b);
            q.exec();
            while (q.next()) {
            }
        }
    });
    // serverMs takes no bound values, so the id is written into the text. It rounds to whole
    // milliseconds; a result of 0 prints the line above without a ratio.
    const qint64 one = Bench::serverMs(dm, QStringLiteral("SELECT * FROM ch_faturadetay WHERE FaturaId = 1000"));
    Bench::report("print data of one invoice (average)", qint64(print), one, "the bare line read");
    return 0;
}
