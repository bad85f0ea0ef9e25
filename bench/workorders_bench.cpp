// The planning desk of a large firm: 50,000 maintained sites of 200 technicians and 600,000 plans
// and work orders (a year of monthly plans). Timed: the planning window's staff figures and one
// technician's sites to plan, and the work-order list of the month and of one technician's year, as
// a user sees them in the data grid beside the bare read and the server's own time; then the
// automatic plan of 20 technicians' 5,000 sites beside 5,000 plain inserts of the same rows.
//
//   bash bench/run.sh workorders          (starts a throwaway server, as the tests do)

#include <QApplication>
#include <QElapsedTimer>

#include <cstdio>

#include "BenchSupport.h"
#include "frame/DataModule.h"
#include "frame/Db.h"
#include "frame/Settings.h"
#include "frame/ui/DataGrid.h"
#include "frame/ui/Form.h"
#include "service/Planning.h"
#include "service/WorkOrders.h"
#include "support/Screenshot.h"
#include "support/TestDb.h"

namespace {

constexpr int Sites = 50000;
constexpr int Staff = 200;
// The December plans, the calendar and the timed loop in main() all use this bound, so they stay
// in step when it changes. With 50,000 / 200 = 250 sites a technician, 20 of them make the 5,000.
constexpr int StaffToPlan = 20; // technicians 1..20: their 5,000 sites have no December plan yet
// Used instead of the clock, so that the whole of the planned month lies ahead on each run.
// generate() and main() write the same year and month as literals, so these have to change
// together.
const QDate Today(2026, 12, 1);

// The order matters: sites name customers, regions and staff by number, the plans are selected
// from the sites, the filler rows are sized by counting those plans, and the statistics are
// refreshed last. A plan day is the first of the month plus TesisId % 27 days, so it falls between
// the 1st and the 27th, inside even February.
void generate(TDataModul &dm)
{
    Query q = dm.newCompanyQuery();
    q.exec(QStringLiteral("INSERT INTO cari (CariTip, CariKod, Unvani) SELECT 1, CONCAT('C', LPAD(seq, 6, '0')), "
                          "CONCAT('Yönetim ', seq) FROM seq_1_to_%1")
               .arg(Sites / 4));
    q.exec(QStringLiteral("INSERT INTO bolge (BolgeKodu, BolgeAdi) SELECT CONCAT('B', seq), CONCAT('Bölge ', seq) FROM seq_1_to_50"));
    // Even numbers get GunlukBakim 0, odd ones 12. main() repeats this rule by hand for
    // row.capacity, so change both together.
    q.exec(QStringLiteral("INSERT INTO personel (AdiSoyadi, GorevBakim, GunlukBakim) SELECT CONCAT('Teknisyen ', LPAD(seq, 3, '0')), 1, "
                          "IF(seq % 2 = 0, 0, 12) FROM seq_1_to_%1")
               .arg(Staff));
    // QString::arg() fills the lowest marker first, so the calls go %1, %2, %3 although %1 stands
    // last in the text. The remainder sign of the SQL needs its space: seq %5 would read as a
    // marker. Each technician gets 250 sites, each customer four.
    q.exec(QStringLiteral("INSERT INTO tesis (CariId, TesisKodu, TesisAdi, DurumBakim, BakimPerId, BolgeId, BakimUcret, "
                          "SBaslama, SBitis, SFesih, DurumServisDisi, KontrolRenk) "
                          "SELECT 1 + seq % %2, CONCAT('T', LPAD(seq, 6, '0')), CONCAT(ELT(1 + seq % 5, 'Çınar', 'Lale', "
                          "'Gül', 'Papatya', 'Menekşe'), ' Apt. ', seq), 1, 1 + seq % %3, 1 + seq % 50, 1000, "
                          "'2025-01-01', '2027-06-30', '2050-01-01', IF(seq % 97 = 0, 3, 0), seq % 5 FROM seq_1_to_%1")
               .arg(Sites)
               .arg(Sites / 4)
               .arg(Staff));
    // A year of plans: completed on their plan day, December still open; technicians 1..20 not yet
    // planned in December.
    for (int month = 1; month <= 12; ++month)
        q.exec(QStringLiteral("INSERT INTO ikazemir (TesisId, Tarih, PerId, BakimAyi, Aciklama, PlanTarih, EmrTarih, TmmTarih, HazirlayanId) "
                              "SELECT t.TesisId, '2026-%1-01', t.BakimPerId, %2, CONCAT(arzbkm_ay_adi(%2), ' Ayı Periyodik Bakımı'), "
                              "DATE_ADD('2026-%1-01', INTERVAL t.TesisId % 27 DAY), '2026-%1-01', "
                              "IF(%2 = 12, '0000-00-00', DATE_ADD('2026-%1-01', INTERVAL t.TesisId % 27 DAY)), 1 "
                              "FROM tesis t WHERE %2 < 12 OR t.BakimPerId > %3")
                   .arg(month, 2, 10, QChar(u'0'))
                   .arg(month)
                   .arg(StaffToPlan));
    // Warnings and work orders up to 600,000 rows.
    const int plans = q.exec(QStringLiteral("SELECT COUNT(*) FROM ikazemir")).scalar().toInt();
    // The loop above writes 11 x 50,000 plans and, for December, 180 x 250 = 45,000, which leaves
    // 5,000 rows to fill. The difference has to stay positive, as it ends up in the sequence
    // table's name. An odd seq gives an IsEmri row, an even one an Ariza row, and every tenth has
    // PerId 0. No TmmTarih is written.
    q.exec(QStringLiteral("INSERT INTO ikazemir (TesisId, Tarih, PerId, IsEmri, Ariza, Aciklama, PlanTarih, EmrTarih, HazirlayanId) "
                          "SELECT 1 + seq * 7 % %1, DATE_ADD('2026-01-01', INTERVAL seq % 340 DAY), IF(seq % 10 = 0, 0, 1 + seq % %2), "
                          "seq % 2, 1 - seq % 2, 'Kapı kontakları kontrol edilecek', DATE_ADD('2026-01-03', INTERVAL seq % 340 DAY), "
                          "DATE_ADD('2026-01-01', INTERVAL seq % 340 DAY), 1 FROM seq_1_to_%3")
               .arg(Sites)
               .arg(Staff)
               .arg(600000 - plans));
    // The planned technicians' December: Sundays off.
    q.exec(QStringLiteral("INSERT INTO ikazemir_takvim (PerId, Yil, Ay, Gun, Tatil) SELECT p.seq, 2026, 12, d.seq, "
                          "IF(DAYOFWEEK(DATE_ADD('2026-11-30', INTERVAL d.seq DAY)) = 1, 1, 0) "
                          "FROM seq_1_to_%1 p JOIN seq_1_to_31 d")
               .arg(StaffToPlan));
    q.exec(QStringLiteral("CALL tesis_sira_tamamla()"));
    // Comes after the last write, so that the optimizer plans the timed statements with statistics
    // of the filled tables.
    for (const char *table : {"ikazemir", "tesis", "cari", "personel", "tesis_sira", "ikazemir_takvim"})
        q.exec(QStringLiteral("ANALYZE TABLE ") + QLatin1String(table));
}

} // namespace

int main(int argc, char **argv)
{
    // Comes before QApplication, because Qt chooses its platform plugin while that object is
    // built.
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
    Bench::report("generate 50,000 sites, 600,000 plans", t.elapsed());
    DataGrid::setFirstScreenWait(DataGrid::DefaultFirstScreenWait);

    DataGrid staff;
    staff.setColumns({Form::column(QStringLiteral("AdiSoyadi"), QStringLiteral("Personel"), 160),
                      Form::column(QStringLiteral("TakvimGun"), QStringLiteral("İş Günü"), 60),
                      Form::column(QStringLiteral("TToplam"), QStringLiteral("Toplam"), 60),
                      Form::column(QStringLiteral("TBakim"), QStringLiteral("Bakım"), 60),
                      Form::column(QStringLiteral("TEmir"), QStringLiteral("Emir"), 60),
                      Form::column(QStringLiteral("TKalan"), QStringLiteral("Kalan"), 60),
                      Form::column(QStringLiteral("TFazla"), QStringLiteral("Fazla"), 60)});
    staff.resize(900, 500);
    staff.show();
    staff.setSource(Planning::staffSource(2026, 12, false, Today));
    Bench::timeGridStep(app, dm, staff, "planning: staff figures of December");
    // The same grid and month with the flag turned on. In the generated data, technicians 1 to 20
    // are the ones without December plans.
    staff.setSource(Planning::staffSource(2026, 12, true, Today));
    Bench::timeGridStep(app, dm, staff, "planning: staff still to plan");

    DataGrid sites;
    sites.setColumns({Form::column(QStringLiteral("Sira"), QStringLiteral("Sıra"), 50),
                      Form::column(QStringLiteral("CariKod"), QStringLiteral("Cari Kodu"), 80),
                      Form::column(QStringLiteral("TesisAdi"), QStringLiteral("Tesis Adı"), 160),
                      Form::column(QStringLiteral("Etiket"), QStringLiteral("Etiket"), 60)});
    sites.resize(900, 500);
    sites.show();
    Planning::SiteFilter filter;
    filter.staffId = 1;
    filter.year = 2026;
    filter.month = 12;
    sites.setSource(Planning::sitesSource(filter));
    Bench::timeGridStep(app, dm, sites, "planning: one technician's sites");

    DataGrid list;
    list.setColumns({Form::column(QStringLiteral("PersonelAdi"), QStringLiteral("Personel"), 120),
                     Form::column(QStringLiteral("TesisAdi"), QStringLiteral("Tesis Adı"), 160),
                     Form::column(QStringLiteral("KayitTipiAck"), QStringLiteral("Kayıt Tipi"), 120),
                     Form::column(QStringLiteral("PlanTarih"), QStringLiteral("Plan Tarih"), 80)});
    list.resize(1200, 600);
    list.show();
    WorkOrders::ListFilter month;
    // Plan days in this range belong to the 45,000 December plans and to 112 filler rows, whose
    // plan days run up to 8 December. The state is left at its default here; the two filters below
    // set AllStates.
    month.planFrom = QDate(2026, 12, 1);
    month.planTo = QDate(2026, 12, 31);
    list.setSource(WorkOrders::listSource(month));
    Bench::timeGridStep(app, dm, list, "work orders: December, open");
    WorkOrders::ListFilter year;
    // A number above 20, so December is planned too: 12 x 250 plans and 25 filler rows, 3,025 in
    // all.
    year.staffId = 150;
    year.state = WorkOrders::AllStates;
    list.setSource(WorkOrders::listSource(year));
    Bench::timeGridStep(app, dm, list, "work orders: one technician, all");
    WorkOrders::ListFilter march;
    march.kind = WorkOrders::PeriodicOnly;
    march.month = 3;
    // The 50,000 March plans are all completed, so a list of open ones would leave them out.
    march.state = WorkOrders::AllStates;
    list.setSource(WorkOrders::listSource(march));
    Bench::timeGridStep(app, dm, list, "work orders: March plans");
    list.reload();
    list.finishLoading();
    saveScreenshot(&list, QStringLiteral("bench_workorders_list"));

    // The automatic plan of 20 technicians, as the window runs it, beside plain inserts of as many rows.
    t.restart();
    // Adds up what planStaff() returns. The sum then sets the number of plain inserts, so that
    // both timings cover equally many rows.
    int planned = 0;
    for (int id = 1; id <= StaffToPlan; ++id) {
        Planning::StaffRow row;
        row.id = id;
        row.capacity = id % 2 == 0 ? 0 : 12;
        Planning::SiteFilter f = filter;
        f.staffId = id;
        const QList<int> due = Planning::sitesToPlan(dm, f);
        row.remaining = int(due.size());
        // The generated calendar marks December's Sundays (6, 13, 20 and 27) as off, which leaves
        // 27 days from Today on.
        row.days = int(Planning::workingDays(dm, id, 2026, 12, Today).size());
        planned += Planning::planStaff(dm, row, f, 1, Today);
    }
    // Includes the lookups of due sites and working days, not the planning calls alone.
    const qint64 plan = t.elapsed();
    t.restart();
    {
        Query q = dm.newCompanyQuery();
        // The enclosing block ends the transaction before the clock is read, so the bare time
        // includes the rollback but no commit.
        Sql::Transaction tx(dm.connAsansor());
        q.prepare(QStringLiteral("INSERT INTO ikazemir (TesisId, Tarih, PerId, BakimAyi, Aciklama, PlanTarih, EmrTarih, HazirlayanId) "
                                 "VALUES (?, '2026-12-01', 1, 11, 'x', '2027-11-02', '2026-12-01', 1)"));
        for (int i = 0; i < planned; ++i)
            q.bind(0, 1 + i).exec();
        // left without commit: rolled back
    }
    const qint64 bare = t.elapsed();
    std::printf("automatic plan (%d sites)\n", planned);
    Bench::report("  plan of 20 technicians", plan, bare, "plain inserts");
    Bench::report("  plain inserts in one transaction", bare);
    // Technician 1 already went through the loop above, so this times a repeat. Looking up the due
    // sites and working days isn't part of it, unlike in the figure for the 20 technicians.
    const qint64 again = [&] {
        QElapsedTimer c;
        c.start();
        Planning::SiteFilter f = filter;
        f.staffId = 1;
        Planning::StaffRow row;
        row.id = 1;
        row.capacity = 12;
        Planning::planStaff(dm, row, f, 1, Today);
        return c.elapsed();
    }();
    Bench::report("  planning a technician again", again);
    return 0;
}
