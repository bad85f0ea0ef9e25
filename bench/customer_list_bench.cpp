// The customer list of a large firm: 20,000 customers, 50,000 sites and 1,000,000 ledger movements
// (200,000 of them collections). Each step of the list (opening it, the filters a user types and
// picks) is timed in the data grid as a user sees it, beside the bare read of the very statement the
// grid runs (same connection, every value read) and the server's own time for it.
//
//   bash bench/run.sh customers          (starts a throwaway server, as the tests do)

#include <QApplication>
#include <QElapsedTimer>

#include <cstdio>

#include "BenchSupport.h"
#include "frame/DataModule.h"
#include "frame/Db.h"
#include "frame/ui/DataGrid.h"
#include "masterdata/CustomerStore.h"
#include "support/Screenshot.h"
#include "support/TestDb.h"

namespace {

// Fills the company by INSERT ... SELECT over MariaDB's seq_N_to_M tables, so each value is a
// formula of seq and comes out the same on each run. Sites and movements compute CariId from seq
// instead of looking it up, which holds only while cari hands out ids from 1 in seq order. Keep
// the space after a modulo sign in SQL that goes through QString::arg: a percent sign with a digit
// right behind it is a place marker.
void generate(TDataModul &dm)
{
    Query q = dm.newCompanyQuery();
    // Titles pair two word lists by seq % 8 and seq % 5, so 'Yıldız Sitesi' comes where seq % 40 =
    // 1: 1, 41, 81 and so on, 500 of the 20,000. Mobile numbers hold 1000000 + seq, so '0532 1001'
    // begins those of customers 1000 to 1999. The filters in main use both texts.
    q.exec(QStringLiteral(
        "INSERT INTO cari (CariTip, CariKod, Unvani, Adres, IlId, IlceId, Yetkili, YTelefon, YCep, DovizId, VNo, RiskLimit1) "
        "SELECT IF(seq <= 18000, 1, 2 + seq % 3), CONCAT(IF(seq <= 18000, 'C', 'X'), LPAD(seq, 6, '0')), "
        "CONCAT(ELT(1 + seq % 8, 'Güneş', 'Yıldız', 'Marmara', 'Lale', 'Çınar', 'Deniz', 'Zambak', 'Park'), ' ', "
        "ELT(1 + seq % 5, 'Apartmanı', 'Sitesi', 'İş Merkezi', 'Rezidans', 'Konakları'), ' ', seq), "
        "CONCAT('Bağdat Caddesi No: ', seq % 300), 0, 0, "
        "CONCAT(ELT(1 + seq % 6, 'Ahmet', 'Ayşe', 'Mehmet', 'Zeynep', 'Ali', 'Elif'), ' ', "
        "ELT(1 + seq % 6, 'Yılmaz', 'Kaya', 'Demir', 'Şahin', 'Çelik', 'Öztürk')), "
        "CONCAT('0216 ', 1000000 + seq), CONCAT('0532 ', 1000000 + seq), 1, LPAD(seq, 10, '7'), IF(seq % 10 = 0, 5000, 0) "
        "FROM seq_1_to_20000"));
    // Sites under the first 16,000 maintenance customers; a tenth with a terminated contract.
    q.exec(QStringLiteral(
        "INSERT INTO tesis (CariId, TesisKodu, TesisAdi, BolgeId, BakimUcret, DurumBakim, SFesih, DovizId) "
        "SELECT 1 + seq % 16000, CONCAT('T', seq), CONCAT('Blok ', seq), 1 + seq % 4, 500 + seq % 1500, "
        "IF(seq % 10 = 0, 0, 1), IF(seq % 10 = 0, '2025-06-30', '2050-01-01'), 1 FROM seq_1_to_50000"));
    // Movements in slices: one statement over a million rows outgrows the server's undo space.
    for (int from = 1; from <= 1000000; from += 200000) {
        // As 18000 is a multiple of 5, collections (seq % 5 = 0) land only on customers 1, 6, 11
        // and so on, 3,600 in number; the other 14,400 maintenance customers have none. A paying
        // customer's last collection falls between 2026-08-24 and 2026-11-27, so on either side of
        // three months before main's today.
        q.exec(QStringLiteral(
                   "INSERT INTO ch_carihareket (CariId, Tarih, KayitTipi, Borc, Alacak, Tahsildar) "
                   "SELECT 1 + seq % 18000, DATE_ADD('2025-01-01', INTERVAL seq % 700 DAY), IF(seq % 5 = 0, 2, 1), "
                   "IF(seq % 5 = 0, 0, 100 + seq % 900), IF(seq % 5 = 0, 80 + seq % 700, 0), "
                   "IF(seq % 5 = 0, ELT(1 + seq % 3, 'Ahmet Yılmaz', 'Mehmet Demir', 'Hasan Çelik'), '') "
                   "FROM seq_%1_to_%2")
                   .arg(from)
                   .arg(from + 199999));
    }
    // Called once the sites are in, and before the loop below, which analyzes cari_tesis_sayisi
    // too.
    q.exec(QStringLiteral("CALL cari_tesis_sayi_guncelle(0)"));
    // Gathering statistics after the bulk load lets the optimizer plan with the real row counts.
    for (const char *table : {"cari", "tesis", "ch_carihareket", "cari_tesis_sayisi"})
        q.exec(QStringLiteral("ANALYZE TABLE ") + QLatin1String(table));
}

} // namespace

int main(int argc, char **argv)
{
    Bench::offscreen();
    QApplication app(argc, argv);
    // fx owns the company and is declared before the grid, so it is destroyed after it.
    const std::unique_ptr<TestDb::Fixture> fx = Bench::company();
    if (!fx)
        return 2;
    TDataModul &dm = fx->dm();
    QElapsedTimer t;
    t.start();
    generate(dm);
    Bench::report("generate 20,000 customers", t.elapsed());

    DataGrid grid;
    grid.setColumns({
        {QStringLiteral("CariKod"), QStringLiteral("Cari Kodu"), QStringLiteral("colCariKod"), true, 90},
        {QStringLiteral("Unvani"), QStringLiteral("Ünvanı"), QStringLiteral("colUnvani"), true, 220},
        {QStringLiteral("Yetkili"), QStringLiteral("Yetkili Adı"), QStringLiteral("colYetkili"), true, 120},
        {QStringLiteral("YCep"), QStringLiteral("Cep Telefonu"), QStringLiteral("colYCep"), true, 110},
        {QStringLiteral("Bakiye"), QStringLiteral("Güncel Bakiye"), QStringLiteral("colBakiye"), true, 110, true},
        {QStringLiteral("SonTarih"), QStringLiteral("Son Tahsilat Tarihi"), QStringLiteral("colSonTarih"), true, 100},
        {QStringLiteral("SonTahsilat"), QStringLiteral("Son Tahsilat Tutar"), QStringLiteral("colSonTahsilat"), true, 100, true},
        {QStringLiteral("ToplamBakimUcreti"), QStringLiteral("Toplam Bakım Ücreti"), QStringLiteral("colToplamBakimUcreti"), true, 110, true},
    });
    grid.gridModel()->setRowColourField(QStringLiteral("RenkKod"));
    grid.installPopup(QStringLiteral("Bench_Cari_List"));
    grid.resize(1100, 600);
    grid.show();
    // Lets the empty grid paint now, so that its first showing is not charged to the first case.
    app.processEvents();
    DataGrid::setFirstScreenWait(DataGrid::DefaultFirstScreenWait);

    // A fixed day, two weeks after the last movement (2026-12-01), keeps the date filters' results
    // the same whenever the benchmark runs.
    const QDate today(2026, 12, 15);
    struct Case { const char *name; CustomerStore::ListFilter filter; };
    CustomerStore::ListFilter all;
    all.today = today;
    // This and the next three filters start as copies of all, so each carries the fixed today.
    CustomerStore::ListFilter byTitle = all;
    byTitle.title = QStringLiteral("Yıldız Sitesi");
    CustomerStore::ListFilter noSites = all;
    noSites.siteState = CustomerStore::ListFilter::NoSites;
    CustomerStore::ListFilter noCollection = all;
    noCollection.noCollectionFor3Months = true;
    CustomerStore::ListFilter byContact = all;
    byContact.contactOrMobile = QStringLiteral("0532 1001");
    const Case cases[] = {
        {"open: whole list", all},
        {"title contains 'Yıldız Sitesi'", byTitle},
        {"representative or mobile", byContact},
        {"'Tesis Olmayanlar'", noSites},
        {"'3 Aydır Tahsilat Yapılmayanlar'", noCollection},
    };
    for (const Case &c : cases) {
        // Setting the source stays outside the clock, which timeGridStep starts just before its
        // reload.
        grid.setSource(CustomerStore::listSource(c.filter));
        Bench::timeGridStep(app, dm, grid, c.name);
    }
    // The loop leaves the grid on the collection filter; the picture is to show the whole list, so
    // that is loaded again and waited for.
    grid.setSource(CustomerStore::listSource(all));
    grid.reload();
    grid.finishLoading();
    saveScreenshot(&grid, QStringLiteral("bench_customer_list"));
    return 0;
}
