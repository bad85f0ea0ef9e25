// The site list of a large firm: 20,000 customers with 50,000 sites over 4 regions, with
// inspection labels, positions and 500,000 ledger movements. Each step of the list (opening it,
// the filters a user types and picks) is timed in the data grid as a user sees it, beside the bare
// read of the very statement the grid runs and the server's own time for it.
//
//   bash bench/run.sh sites          (starts a throwaway server, as the tests do)

#include <QApplication>
#include <QElapsedTimer>

#include <cstdio>

#include "BenchSupport.h"
#include "frame/DataModule.h"
#include "frame/Db.h"
#include "frame/ui/DataGrid.h"
#include "frame/ui/Form.h"
#include "masterdata/SiteStore.h"
#include "support/Screenshot.h"
#include "support/TestDb.h"

namespace {

// Every value is worked out from seq, the row number of MariaDB's sequence tables, so each run
// gets the same rows. Customers, staff and codes go in before the sites, which refer to customers
// and staff by numbers counted from 1; that fits tables that start empty.
void generate(TDataModul &dm)
{
    Query q = dm.newCompanyQuery();
    q.exec(QStringLiteral(
        "INSERT INTO cari (CariTip, CariKod, Unvani, Yetkili, YCep, DovizId) "
        "SELECT 1, CONCAT('C', LPAD(seq, 6, '0')), "
        "CONCAT(ELT(1 + seq % 8, 'Güneş', 'Yıldız', 'Marmara', 'Lale', 'Çınar', 'Deniz', 'Zambak', 'Park'), ' ', "
        "ELT(1 + seq % 5, 'Apartmanı', 'Sitesi', 'İş Merkezi', 'Rezidans', 'Konakları'), ' ', seq), "
        "CONCAT(ELT(1 + seq % 6, 'Ahmet', 'Ayşe', 'Mehmet', 'Zeynep', 'Ali', 'Elif'), ' ', "
        "ELT(1 + seq % 6, 'Yılmaz', 'Kaya', 'Demir', 'Şahin', 'Çelik', 'Öztürk')), CONCAT('0532 ', 1000000 + seq), 1 "
        "FROM seq_1_to_20000"));
    q.exec(QStringLiteral("INSERT INTO personel (AdiSoyadi, GorevBakim, GorevAriza, Telefon1) "
                          "SELECT CONCAT('Teknisyen ', seq), 1, 1, CONCAT('0555 ', 100000 + seq) FROM seq_1_to_40"));
    // The sites insert picks TipId and Sinif as MIN(KodId) + seq % 2, so the two rows of type 9,
    // and likewise of type 10, need neighbouring ids. Of type 8 it uses the lowest id alone.
    q.exec(QStringLiteral("INSERT INTO kodlar (KodTipi, KodAciklama) VALUES (9, 'Elektrikli'), (9, 'Hidrolik'), "
                          "(10, 'İnsan'), (10, 'Yük'), (8, 'Otis'), (8, 'Kone')"));
    // Each modulus sets the share of rows a filter can find. One site in ten (5,000) gets
    // DurumBakim 0 and a past SFesih, one in three (16,666) has 0 for both coordinates, and
    // KontrolTarih reaches back up to 399 days from 2026-12-15, the day main() passes as today.
    q.exec(QStringLiteral(
        "INSERT INTO tesis (CariId, TesisKodu, ProjeKodu, KimlikNo, SicilNo, TesisAdi, BolgeId, Adres, TipId, Sinif, MarkaId, "
        "Durak, Daire, BakimUcret, BakimPerId, ArizaPerId, DurumBakim, SFesih, DovizId, KontrolTarih, KontrolRenk, "
        "Latitude, Longitude, YetkiliAdi, YCep) "
        "SELECT 1 + seq % 20000, CONCAT('T', seq), CONCAT('P', seq % 900), CONCAT('34-', seq), CONCAT('S', seq), "
        "CONCAT(ELT(1 + seq % 6, 'Lale', 'Gül', 'Menekşe', 'Papatya', 'Nergis', 'Sümbül'), ' Blok ', seq), 1 + seq % 4, "
        "CONCAT('Bağdat Caddesi No: ', seq % 300), (SELECT MIN(KodId) FROM kodlar WHERE KodTipi = 9) + seq % 2, "
        "(SELECT MIN(KodId) FROM kodlar WHERE KodTipi = 10) + seq % 2, (SELECT MIN(KodId) FROM kodlar WHERE KodTipi = 8), "
        "4 + seq % 10, 8 + seq % 30, 500 + seq % 1500, 1 + seq % 40, 1 + seq % 40, IF(seq % 10 = 0, 0, 1), "
        "IF(seq % 10 = 0, '2025-06-30', '2050-01-01'), 1, DATE_SUB('2026-12-15', INTERVAL seq % 400 DAY), seq % 5, "
        "IF(seq % 3 = 0, 0, 41 + (seq % 1000) / 10000), IF(seq % 3 = 0, 0, 29 + (seq % 1000) / 10000), "
        "'Kapıcı', CONCAT('0533 ', 1000000 + seq) FROM seq_1_to_50000"));
    // Two batches, 1 to 250,000 and 250,001 to 500,000, keep the single statements smaller. Each
    // customer gets 25 movements, and because 5 divides 20,000 they all fall on one side: CariId
    // 1, 6, 11 and so on get Alacak, the others Borc.
    for (int from = 1; from <= 500000; from += 250000)
        q.exec(QStringLiteral("INSERT INTO ch_carihareket (CariId, Tarih, KayitTipi, Borc, Alacak) "
                              "SELECT 1 + seq % 20000, DATE_ADD('2025-01-01', INTERVAL seq % 700 DAY), IF(seq % 5 = 0, 2, 1), "
                              "IF(seq % 5 = 0, 0, 100 + seq % 900), IF(seq % 5 = 0, 80 + seq % 700, 0) FROM seq_%1_to_%2")
                   .arg(from)
                   .arg(from + 249999));
    // Bulk inserts can leave the optimizer's statistics behind; refreshing them keeps the timed
    // statements from running on plans chosen for nearly empty tables.
    for (const char *table : {"cari", "tesis", "ch_carihareket", "personel", "kodlar"})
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
    Bench::report("generate 50,000 sites", t.elapsed());

    DataGrid grid;
    GridColumn label = Form::column(QStringLiteral("Etiket"), QStringLiteral("Etiket"), 70);
    // Set before setColumns(), whose braced list takes a copy of label; a later change here would
    // not reach the grid.
    label.colourField = QStringLiteral("EtiketRenk");
    GridColumn days = Form::column(QStringLiteral("KontrolKalanGun"), QStringLiteral("Kontrol Kalan Gün"), 80);
    days.colourField = QStringLiteral("KalanRenk");
    grid.setColumns({
        Form::column(QStringLiteral("CariKod"), QStringLiteral("Cari Kodu"), 90),
        Form::column(QStringLiteral("Unvani"), QStringLiteral("Ünvanı"), 200),
        label,
        Form::column(QStringLiteral("TesisAdi"), QStringLiteral("Tesis Adı"), 160),
        Form::column(QStringLiteral("SonrakiKontrolTarih"), QStringLiteral("Sonraki Kontrol"), 100),
        days,
        Form::column(QStringLiteral("BolgeAdi"), QStringLiteral("Bölge"), 90),
        Form::column(QStringLiteral("BakimPerAdi"), QStringLiteral("Bakım Personeli"), 110),
        Form::column(QStringLiteral("CariBakiye"), QStringLiteral("Cari Bakiye"), 100),
    });
    grid.installPopup(QStringLiteral("Bench_Tesis_List"));
    grid.resize(1100, 600);
    grid.show();
    // Lets the pending show and layout events run now, so that they don't count in the first timed
    // step.
    app.processEvents();
    DataGrid::setFirstScreenWait(DataGrid::DefaultFirstScreenWait);

    SiteStore::ListFilter open;
    // A fixed day instead of the clock's, so that the days left to an inspection are the same on
    // each run.
    open.today = QDate(2026, 12, 15);
    SiteStore::ListFilter byName = open;
    // Names with Menekşe have seq % 6 = 2, so the ones that begin this way are 122, 128, 17 from
    // 1202 to 1298 and 167 from 12002 to 12998: 186 sites, before the contract filter.
    byName.name = QStringLiteral("Menekşe Blok 12");
    SiteStore::ListFilter byCodes = open;
    // ProjeKodu is P plus seq % 900, so P77 and P770 to P779 contain this text, on 606 sites in
    // all.
    byCodes.codes = QStringLiteral("P77");
    SiteStore::ListFilter byStaff = open;
    byStaff.maintenanceStaffId = 7;
    SiteStore::ListFilter noPosition = open;
    noPosition.position = SiteStore::ListFilter::WithoutPosition;
    SiteStore::ListFilter all = open;
    all.contract = SiteStore::ListFilter::AllContracts;
    struct Case { const char *name; SiteStore::ListFilter filter; };
    const Case cases[] = {
        {"open: contracts in force", open},
        {"every contract", all},
        {"site name contains 'Menekşe Blok 12'", byName},
        {"'T.Kod/P.Kod/Kimlik' contains 'P77'", byCodes},
        {"maintenance staff", byStaff},
        {"without position", noPosition},
    };
    for (const Case &c : cases) {
        grid.setSource(SiteStore::listSource(c.filter));
        Bench::timeGridStep(app, dm, grid, c.name);
    }
    // The loop leaves its last case in the grid, so the opening filter is set again.
    // finishLoading() comes before the screenshot so that the picture shows loaded rows.
    grid.setSource(SiteStore::listSource(open));
    grid.reload();
    grid.finishLoading();
    saveScreenshot(&grid, QStringLiteral("bench_site_list"));
    return 0;
}
