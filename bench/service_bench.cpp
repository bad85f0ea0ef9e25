// The fault desk of a large firm: 50,000 sites, 200,000 fault records with 1,000,000 lines and
// 400,000 progress events from the phones. Timed: the fault list as a user sees it in the data grid
// (its default options, one month, one site name) beside the bare read of the same statement and the
// server's own time; the counters above the list; the 30-second refresh; and saving a fault and a
// part line through the server's functions and triggers, beside the plainest round trip.
//
//   bash bench/run.sh service          (starts a throwaway server, as the tests do)

#include <QApplication>
#include <QElapsedTimer>

#include <cstdio>

#include "BenchSupport.h"
#include "frame/DataModule.h"
#include "frame/Db.h"
#include "frame/Settings.h"
#include "frame/ui/DataGrid.h"
#include "frame/ui/Form.h"
#include "service/FaultList.h"
#include "service/ServiceRecords.h"
#include "support/Screenshot.h"
#include "support/TestDb.h"

namespace {

constexpr int Sites = 50000;
constexpr int Records = 200000;
constexpr int Lines = 1000000;
constexpr int Events = 400000;

void generate(TDataModul &dm)
{
    Query q = dm.newCompanyQuery();
    q.exec(QStringLiteral("INSERT INTO bolge (BolgeKodu, BolgeAdi) SELECT CONCAT('B', seq), CONCAT('Bölge ', seq) FROM seq_1_to_40"));
    q.exec(QStringLiteral("INSERT INTO cari (CariTip, CariKod, Unvani) SELECT 1, CONCAT('C', LPAD(seq, 6, '0')), "
                          "CONCAT('Yönetim ', seq) FROM seq_1_to_%1")
               .arg(Sites / 4));
    q.exec(QStringLiteral("INSERT INTO tesis (CariId, TesisKodu, TesisAdi, BolgeId, DurumServisDisi) "
                          "SELECT 1 + seq % %2, CONCAT('T', LPAD(seq, 6, '0')), CONCAT(ELT(1 + seq % 5, 'Çınar', 'Lale', "
                          "'Gül', 'Papatya', 'Menekşe'), ' Apt. ', seq), 1 + seq % 40, IF(seq % 97 = 0, 3, 0) FROM seq_1_to_%1")
               .arg(Sites)
               .arg(Sites / 4));
    q.exec(QStringLiteral("INSERT INTO personel (AdiSoyadi, GorevAriza) SELECT CONCAT('Teknisyen ', seq), 1 FROM seq_1_to_200"));
    q.exec(QStringLiteral("INSERT INTO dp_depo (PerId, DepoAdi) SELECT seq, CONCAT('Araç ', seq) FROM seq_1_to_200"));
    q.exec(QStringLiteral("INSERT INTO dp_stok (StokKodu, StokAdi, DovizId) SELECT CONCAT('P', LPAD(seq, 5, '0')), "
                          "CONCAT('Parça ', seq), 1 FROM seq_1_to_2000"));
    // Every record passes the server's triggers (durations, phones' notices), as a saved fault does.
    // The newest thousand have no result, some of them no staff.
    for (int from = 1; from <= Records; from += 50000)
        q.exec(QStringLiteral(
                   "INSERT INTO arzbkm (KayitTipi, FisNo, Tarih, Saat, TesisId, Sikayet, PerId, SerSaat, GidisSaat, GelisSaat, "
                   "SonucId, SonucAck) "
                   "SELECT 0, IF(seq > %3 - 1000, NULL, seq), DATE_ADD('2026-01-01', INTERVAL seq * 350 DIV %3 DAY), '10:00', "
                   "1 + (seq * 7919) % %4, 'Asansör çalışmıyor', IF(seq > %3 - 300, 0, 1 + seq % 200), "
                   "DATE_ADD('2026-01-01 10:10', INTERVAL seq * 350 DIV %3 DAY), DATE_ADD('2026-01-01 10:50', INTERVAL seq * 350 DIV %3 DAY), "
                   "DATE_ADD('2026-01-01 12:00', INTERVAL seq * 350 DIV %3 DAY), IF(seq > %3 - 1000, 0, 1 + (seq % 40 = 0) + (seq % 90 = 0)), "
                   "'Kontaktör [1 Adet]' FROM seq_%1_to_%2")
                   .arg(from)
                   .arg(from + 49999)
                   .arg(Records)
                   .arg(Sites));
    // Lines: a part in one of five (with its stock movement out of the van), repairs otherwise.
    for (int from = 1; from <= Lines; from += 100000)
        q.exec(QStringLiteral(
                   "INSERT INTO arzbkm_detay (ArzBkmId, TesisId, KayitTipi, Tarih, StokId, StokKodu, StokAdi, StokBirim, BirimFiyat, "
                   "DovizTipi, DovizKur, Adet, Kdv) "
                   "SELECT a.ArzBkmId, a.TesisId, IF(seq % 5 = 0, 0, 1), a.Tarih, IF(seq % 5 = 0, 4 + seq % 1990, 1), 'P', "
                   "'Parça', 'Adet', 100, 'TL', 1, 1, 20 FROM seq_%1_to_%2 s JOIN arzbkm a ON a.ArzBkmId = 1 + s.seq % %3")
                   .arg(from)
                   .arg(from + 99999)
                   .arg(Records));
    q.exec(QStringLiteral("INSERT INTO arzbkm_islemsure (ArzBkmId, TesisId, PerId, BaslatSure, IslemTip) "
                          "SELECT a.ArzBkmId, a.TesisId, a.PerId, DATE_ADD(a.SerSaat, INTERVAL s.seq % 2 * 20 MINUTE), "
                          "IF(s.seq % 2 = 0, 2, 5) FROM seq_1_to_%1 s JOIN arzbkm a ON a.ArzBkmId = 1 + s.seq DIV 2 % %2")
               .arg(Events)
               .arg(Records));
    for (const char *table : {"arzbkm", "arzbkm_detay", "arzbkm_islemsure", "tesis", "cari", "sonuc", "personel", "bolge"})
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
    Settings::load(dm);
    QElapsedTimer t;
    t.start();
    generate(dm);
    Bench::report("generate 200,000 faults, 1,000,000 lines", t.elapsed());

    DataGrid grid;
    grid.setColumns({
        Form::column(QStringLiteral("FisNo"), QStringLiteral("Fiş No"), 70),
        Form::column(QStringLiteral("Tarih"), QStringLiteral("Kayıt Tarih"), 85),
        Form::column(QStringLiteral("CariKod"), QStringLiteral("Cari Kod"), 80),
        Form::column(QStringLiteral("Unvani"), QStringLiteral("Ünvanı"), 160),
        Form::column(QStringLiteral("TesisAdi"), QStringLiteral("Tesis Adı"), 160),
        Form::column(QStringLiteral("PerAdi"), QStringLiteral("Personel Adı"), 120),
        Form::column(QStringLiteral("IslemTip"), QStringLiteral("Durum"), 50),
    });
    grid.installPopup(QStringLiteral("Bench_Ariza_List"));
    grid.resize(1100, 600);
    grid.show();
    app.processEvents();
    DataGrid::setFirstScreenWait(DataGrid::DefaultFirstScreenWait);

    FaultList::Filter open; // the options the list opens with
    FaultList::Filter month;
    month.from = QDate(2026, 11, 1);
    month.to = QDate(2026, 11, 30);
    month.fixed = true;
    FaultList::Filter site;
    site.siteName = QStringLiteral("Lale Apt. 1234");
    site.fixed = true;
    FaultList::Filter everything = month;
    everything.from = QDate();
    everything.to = QDate();
    struct Case { const char *name; FaultList::Filter filter; };
    const Case cases[] = {
        {"fault list as opened", open},
        {"one month, every option", month},
        {"one site name, every option", site},
        {"the whole year, every option", everything},
    };
    for (const Case &c : cases) {
        grid.setSource(FaultList::listSource(c.filter));
        Bench::timeGridStep(app, dm, grid, c.name);
    }
    grid.setSource(FaultList::listSource(open));
    grid.reload();
    grid.finishLoading();
    saveScreenshot(&grid, QStringLiteral("bench_fault_list"));

    const double roundTrip = Bench::averageMs(200, [&](int) { dm.newCompanyQuery().exec(QStringLiteral("SELECT 1")); });
    const double counters = Bench::averageMs(20, [&](int) { FaultList::counters(dm, open); });
    std::printf("%-34s %8.3f ms  %6.2fx %s\n", "counters above the list", counters, counters / roundTrip, "SELECT 1");
    // The 30-second refresh: the list as opened, read again with its counters.
    t.restart();
    grid.reload();
    grid.finishLoading();
    FaultList::counters(dm, open);
    Bench::report("30-second refresh (list + counters)", t.elapsed());

    const double save = Bench::averageMs(200, [&](int i) {
        ServiceRecords::FaultRecord f;
        f.date = QDate(2026, 12, 15);
        f.time = QTime(9, 0);
        f.siteId = 1 + (i * 131) % Sites;
        f.staffId = 1 + i % 200;
        f.complaint = QStringLiteral("Kapı kapanmıyor");
        ServiceRecords::saveFault(dm, f);
        ServiceRecords::Line l;
        l.recordId = f.id;
        l.siteId = f.siteId;
        l.date = f.date;
        l.stockId = 4 + i % 1990;
        l.code = QStringLiteral("P");
        l.name = QStringLiteral("Parça");
        l.quantity = 1;
        l.price = 100;
        ServiceRecords::saveProductLine(dm, l, f.number, ServiceRecords::FaultVoucher);
    });
    std::printf("%-34s %8.3f ms  %6.2fx %s\n", "new fault with one part line", save, save / roundTrip, "SELECT 1");
    return 0;
}
