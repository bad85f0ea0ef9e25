// The maintenance desk of a large firm: 50,000 maintained sites with four months of visits (200,000
// records) and 5,000,000 checklist rows. Timed: the month's due list as a user sees it in the data
// grid (as opened, and filtered to the sites still due in a month) beside the bare read of the same
// statement and the server's own time; a site's checklist of a month beside the bare call of the
// procedure; saving a checklist and a maintenance record beside the plainest round trip.
//
//   bash bench/run.sh maintenance          (starts a throwaway server, as the tests do)

#include <QApplication>
#include <QElapsedTimer>

#include <cstdio>

#include "BenchSupport.h"
#include "frame/DataModule.h"
#include "frame/Db.h"
#include "frame/Settings.h"
#include "frame/ui/DataGrid.h"
#include "frame/ui/Form.h"
#include "service/Checklist.h"
#include "service/Maintenance.h"
#include "support/Screenshot.h"
#include "support/TestDb.h"

namespace {

// Customers number a quarter of this, 12,500, so each gets four sites. The scattered site numbers
// in main are also taken modulo this value.
constexpr int Sites = 50000;
// Has to stay at 100 times Sites and a multiple of 1,000,000, the slice size. Rows count from 0 so
// that seq DIV 100 gives the site: 0 to 99 belong to site 1, and 4,999,999 to site 50,000. Row 140
// is site 2, month 2, criterion 14 on floor 2.
constexpr int ChecklistRows = 5000000;

// The data is built from formulas of seq, and TesisId, CariId and staff ids are computed rather
// than looked up, so they rely on those tables numbering their rows from 1. Visits leave out the
// sites whose number ends in the month's digit: site 13 has none in March, which gives the due
// filter in main something to find.
void generate(TDataModul &dm)
{
    Query q = dm.newCompanyQuery();
    q.exec(QStringLiteral("INSERT INTO kodlar (KodTipi, KodAciklama) VALUES (9, 'Elektrikli'), (9, 'Hidrolik'), (9, 'Makine Dairesiz')"));
    // The sites and the criteria use this id and the two after it, so the three types must have
    // consecutive ids starting at the lowest one of KodTipi 9.
    const int firstType = q.exec(QStringLiteral("SELECT MIN(KodId) FROM kodlar WHERE KodTipi = 9")).scalar().toInt();
    q.exec(QStringLiteral("INSERT INTO cari (CariTip, CariKod, Unvani) SELECT 1, CONCAT('C', LPAD(seq, 6, '0')), "
                          "CONCAT('Yönetim ', seq) FROM seq_1_to_%1")
               .arg(Sites / 4));
    // The place markers are filled by number, not by position: %1 is the site count at the very
    // end, %2 the customers, %3 the first type. SBitis runs from 2026-12-01 to 2027-02-28, so
    // main's today, 2026-12-15, finds some contracts past their end and most still running.
    q.exec(QStringLiteral("INSERT INTO tesis (CariId, TesisKodu, TesisAdi, TipId, Durak, DurumBakim, BakimPerId, BakimUcret, "
                          "SBaslama, SBitis, SFesih, DurumServisDisi) "
                          "SELECT 1 + seq % %2, CONCAT('T', LPAD(seq, 6, '0')), CONCAT(ELT(1 + seq % 5, 'Çınar', 'Lale', "
                          "'Gül', 'Papatya', 'Menekşe'), ' Apt. ', seq), %3 + seq % 3, 4 + seq % 12, 1, 1 + seq % 200, 1000, "
                          "'2025-01-01', DATE_ADD('2026-12-01', INTERVAL seq % 90 DAY), '2050-01-01', IF(seq % 97 = 0, 3, 0) "
                          "FROM seq_1_to_%1")
               .arg(Sites)
               .arg(Sites / 4)
               .arg(firstType));
    // Two hundred rows match the 1 + seq % 200 that sites and visits use as the staff id.
    q.exec(QStringLiteral("INSERT INTO personel (AdiSoyadi, GorevBakim) SELECT CONCAT('Teknisyen ', seq), 1 FROM seq_1_to_200"));
    // The checklist: three groups of four or five criteria and the floor check with two, every one
    // applying to every type.
    q.exec(QStringLiteral("INSERT INTO bakimkriter_grup (Id, Adi, Kat_Kontrol, SiraNo) VALUES (1, 'Makine Dairesi', 0, 1), "
                          "(2, 'Kuyu', 0, 2), (3, 'Kabin', 0, 3), (4, 'Kat Kapıları', 1, 4)"));
    // Criteria 1 to 5 go to group 1, 6 to 10 to group 2, 11 to 13 to group 3, and 14 and 15 to the
    // floor check, group 4. Criterion 13, for example, gives 1 + 12 DIV 5 = 3. The checklist rows
    // below repeat the split at 13, so the two change together.
    q.exec(QStringLiteral("INSERT INTO bakimkriter_kriter (Id, Ust_Id, Adi, Ay, SiraNo) SELECT seq, IF(seq > 13, 4, 1 + (seq - 1) DIV 5), "
                          "CONCAT('Kriter ', seq), IF(seq % 4 = 0, 3, 1), seq FROM seq_1_to_15"));
    // The join has no condition, so it pairs 15 criteria with 3 types into 45 rows.
    q.exec(QStringLiteral("INSERT INTO bakimkriter_kriter_tip (KriterId, AsansorTipi) SELECT k.seq, %1 + t.seq "
                          "FROM seq_1_to_15 k JOIN seq_0_to_2 t")
               .arg(firstType));
    // Visits of January to April; every record passes the server's triggers (months, durations).
    for (int month = 1; month <= 4; ++month)
        q.exec(QStringLiteral("INSERT INTO arzbkm (KayitTipi, FisNo, Tarih, TesisId, PerId, GidisSaat, GelisSaat, SonucId, BakimAy) "
                              "SELECT 1, CONCAT('B', %1 * 100000 + seq), DATE_ADD('2026-%2-01', INTERVAL seq % 27 DAY), seq, "
                              "1 + seq % 200, DATE_ADD('2026-%2-01 10:00', INTERVAL seq % 27 DAY), "
                              "DATE_ADD('2026-%2-01 11:00', INTERVAL seq % 27 DAY), 1, %1 FROM seq_1_to_%3 WHERE seq % 10 <> %1")
                   .arg(month)
                   .arg(month, 2, 10, QChar(u'0'))
                   .arg(Sites));
    // Called after the visits of the four months are in, and before tesis_bakimay is analyzed
    // below.
    q.exec(QStringLiteral("CALL tesis_bakimay_yenile(2026)"));
    // 100 rows per site: 25 a month over four months, 13 criteria and six stops of two floor checks.
    for (int from = 0; from < ChecklistRows; from += 1000000)
        q.exec(QStringLiteral("INSERT INTO bakimkriter_kontrol (ArzBkmId, TesisId, KontrolId, Kat, Yil, Ay, Sonuc, IlkArzBkmId, "
                              "SebepAckList) "
                              "SELECT 0, 1 + seq DIV 100, IF(seq % 25 < 13, 1 + seq % 25, 14 + (seq % 25 - 13) % 2), "
                              "IF(seq % 25 < 13, 0, 1 + (seq % 25 - 13) DIV 2), 2026, 1 + seq % 100 DIV 25, "
                              "IF(seq % 53 = 0, 1, 0), 0, IF(seq % 53 = 0, 'Aşınmış', NULL) FROM seq_%1_to_%2")
                   .arg(from)
                   .arg(from + 999999));
    // Statistics come last, once the tables hold their final row counts, so that the optimizer
    // does not plan for nearly empty ones.
    for (const char *table : {"arzbkm", "tesis", "tesis_bakimay", "cari", "bakimkriter_kontrol", "bakimkriter_kriter",
                              "arzbkm_form_teslim"})
        q.exec(QStringLiteral("ANALYZE TABLE ") + QLatin1String(table));
}

} // namespace

// The reads are timed before the saves, which add May checklist rows and December visits. Times
// below are kept as doubles and printed with three decimals, since Bench::report takes whole
// milliseconds and a round trip can be far shorter than one.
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
    Bench::report("generate 200,000 visits, 5,000,000 checklist rows", t.elapsed());

    DataGrid grid;
    QList<GridColumn> columns{
        Form::column(QStringLiteral("CariKod"), QStringLiteral("Cari Kodu"), 80),
        Form::column(QStringLiteral("Unvani"), QStringLiteral("Ünvanı"), 160),
        Form::column(QStringLiteral("TesisAdi"), QStringLiteral("Tesis Adı"), 160),
    };
    // Adds twelve narrow columns, BakimAy1 to BakimAy12, headed 1 to 12. The field names have to
    // match those the list's statement returns.
    for (int m = 1; m <= 12; ++m)
        columns << Form::column(QStringLiteral("BakimAy%1").arg(m), QString::number(m), 30);
    columns << Form::column(QStringLiteral("KalanGun"), QStringLiteral("Kalan Gün"), 60);
    grid.setColumns(columns);
    grid.installPopup(QStringLiteral("Bench_Bakim_TesisList"));
    grid.resize(1300, 600);
    grid.show();
    app.processEvents();
    DataGrid::setFirstScreenWait(DataGrid::DefaultFirstScreenWait);

    Maintenance::ListFilter open;
    // The fixed day keeps the remaining days and the due months the same on each run; the two
    // filters below copy it.
    open.today = QDate(2026, 12, 15);
    Maintenance::ListFilter due = open;
    // March has visits for 45,000 sites; the 5,000 whose number ends in 3 have none.
    due.month = 3;
    Maintenance::ListFilter name = open;
    name.siteName = QStringLiteral("Lale Apt. 1234");
    struct Case { const char *name; Maintenance::ListFilter filter; };
    const Case cases[] = {
        {"due list as opened", open},
        {"sites still due in March", due},
        {"one site name", name},
    };
    for (const Case &c : cases) {
        grid.setSource(Maintenance::siteListSource(c.filter));
        Bench::timeGridStep(app, dm, grid, c.name);
    }
    // Goes back from the single name to the list as opened, for the picture.
    grid.setSource(Maintenance::siteListSource(open));
    grid.reload();
    grid.finishLoading();
    saveScreenshot(&grid, QStringLiteral("bench_maintenance_list"));

    // The cheapest possible statement, averaged over 200 calls, is the divisor for the procedure
    // and for both saves.
    const double roundTrip = Bench::averageMs(200, [&](int) { dm.newCompanyQuery().exec(QStringLiteral("SELECT 1")); });
    // Steps of 977 spread the calls over 50 different sites (1, 978, 1955 and so on), so they do
    // not keep reading the same rows. April is the last month with generated checklist rows, 25 a
    // site. The empty loop fetches the result to its end.
    const double bareChecklist = Bench::averageMs(50, [&](int i) {
        Query q = dm.newCompanyQuery();
        q.prepare(QStringLiteral("CALL bakimkriter_kontrol_getir(?, 2026, 4)"));
        q.addBind(1 + (i * 977) % Sites);
        q.exec();
        while (q.next()) {
        }
    });
    // Uses the same sites and month as the bare call, so the ratio shows what loading through
    // Checklist costs on top of the procedure.
    const double checklist = Bench::averageMs(50, [&](int i) { Checklist::load(dm, 1 + (i * 977) % Sites, 2026, 4); });
    std::printf("%-34s %8.3f ms  %6.2fx %s\n", "a site's checklist (procedure)", bareChecklist, bareChecklist / roundTrip, "SELECT 1");
    std::printf("%-34s %8.3f ms  %6.2fx %s\n", "a site's checklist as loaded", checklist, checklist / bareChecklist, "procedure");

    // May has no generated checklist rows, and the 50 sites differ, so each round saves a month
    // not yet filled in. The site wraps round at the site count: i = 41 gives 50471, which becomes
    // site 472. The figure includes the load as well as the save.
    const double saveChecklist = Bench::averageMs(50, [&](int i) {
        const int site = 1 + (i * 1231) % Sites;
        Checklist::Sheet sheet = Checklist::load(dm, site, 2026, 5);
        // Marks each row as changed, so that the whole sheet is handed to save as edited.
        for (Checklist::Row &r : sheet.rows)
            r.changed = true;
        Checklist::save(dm, site, 0, 2026, 5, sheet.rows);
    });
    std::printf("%-34s %8.3f ms  %6.2fx %s\n", "load and save a May checklist", saveChecklist, saveChecklist / roundTrip, "SELECT 1");

    // The 200 visits go to 200 different sites and staff members, in a month the generated data
    // leaves empty, so no round meets a visit from an earlier one.
    const double saveVisit = Bench::averageMs(200, [&](int i) {
        Maintenance::Record r;
        r.date = QDate(2026, 12, 15);
        r.siteId = 1 + (i * 131) % Sites;
        r.staffId = 1 + i % 200;
        r.resultId = 1;
        r.month = 12;
        Maintenance::save(dm, r);
    });
    std::printf("%-34s %8.3f ms  %6.2fx %s\n", "new maintenance visit", saveVisit, saveVisit / roundTrip, "SELECT 1");
    return 0;
}
