/*
 * Follows monthly maintenance job sheets from planned orders in a company database to report data
 * sets and finally to rendered pages. Each test builds a JobSheetEnv, whose constructor inserts
 * the rows it needs, then takes one of two routes: print, which opens the report list dialog, or
 * prepare followed by dataSets with the same year. The resulting sets are read through the column
 * helper or handed to the renderer. Sites are passed in one order and expected back in the
 * opposite one, so sorting is covered along the way.
 */
#include <QTest>

#include "frame/Catalogue.h"
#include "frame/ui/DataGrid.h"
#include "reporting/engine/DefaultTemplates.h"
#include "reporting/engine/ReportPainter.h"
#include "reporting/engine/Renderer.h"
#include "reporting/ui/TFrm_Rpt_RaporList.h"
#include "service/JobSheets.h"
#include "service/ui/JobSheetPrint.h"
#include "support/ModalHelper.h"
#include "support/TestRegistry.h"

#include "FaultWindowFixture.h"

namespace {

// Two sites of Ali planned for March 2026: "Lale A Blok" (electric, visiting order 2) with an open
// warning, a pre-assigned voucher number and a nonconforming brake found in February, and "Gül
// Apartmanı" (hydraulic, visiting order 1). The checklist has a machine-room group with a monthly,
// a quarterly and a yearly criterion for electric lifts and a monthly one for hydraulic lifts, and
// a floor-check group.
struct JobSheetEnv : CompanyEnv
{
    // Row ids as returned by exec. Order ids come from ikazemir and site ids from tesis; print and
    // prepare take the orders first and the sites second, both as plain ints, so swapping them
    // would still compile.
    int ali = 0, lale = 0, gul = 0, laleOrder = 0, gulOrder = 0;
    int machineRoom = 0, brake = 0;

    JobSheetEnv()
    {
        // These two ids are used twice, as a site's TipId and as a criterion's AsansorTipi.
        // Matching the two decides which criteria a site gets.
        const int electric = exec(QStringLiteral("INSERT INTO kodlar (KodTipi, KodAciklama) VALUES (9, 'Elektrikli')"));
        const int hydraulic = exec(QStringLiteral("INSERT INTO kodlar (KodTipi, KodAciklama) VALUES (9, 'Hidrolik')"));
        const int customer = exec(QStringLiteral("INSERT INTO cari (CariTip, CariKod, Unvani, Yetkili) VALUES (1, 'C-100', 'Lale Sitesi Yönetimi', 'Ayşe Kaya')"));
        ali = exec(QStringLiteral("INSERT INTO personel (AdiSoyadi, GorevBakim) VALUES ('Ali Usta', 1)"));
        lale = exec(QStringLiteral("INSERT INTO tesis (CariId, TesisKodu, TesisAdi, Adres, TipId, SeriNo, Standart, BakimPerId, DurumBakim, "
                                   "YetkiliAdi, YCep) VALUES (?, 'T1', 'Lale A Blok', 'Çiçek Sok. 5', ?, 'SN-77', 'EN 81-20', ?, 1, "
                                   "'Mehmet Bekçi', '0533 444 55 66')"),
                    {customer, electric, ali});
        gul = exec(QStringLiteral("INSERT INTO tesis (CariId, TesisKodu, TesisAdi, TipId, BakimPerId, DurumBakim) "
                                  "VALUES (?, 'T2', 'Gül Apartmanı', ?, ?, 1)"),
                   {customer, hydraulic, ali});
        // The site inserted first, and passed first by the tests, gets visiting order 2. A result
        // sorted by id or by argument order would therefore fail.
        exec(QStringLiteral("INSERT INTO tesis_sira (TesisId, PerId, Sira) VALUES (?, ?, 2), (?, ?, 1)"), {lale, ali, gul, ali});
        // Tarih and EmrTarih lie in February while BakimAyi is 3 and PlanTarih is in March. A
        // sheet that took its month from the order date would pick voucher 4999 for the second
        // site instead of leaving its number empty.
        const QString plan = QStringLiteral("INSERT INTO ikazemir (TesisId, Tarih, PerId, BakimAyi, Aciklama, PlanTarih, EmrTarih) "
                                            "VALUES (?, '2026-02-25', ?, 3, 'MART Ayı Periyodik Bakımı', '2026-03-05', '2026-02-25')");
        laleOrder = exec(plan, {lale, ali});
        gulOrder = exec(plan, {gul, ali});
        // The warning sits in the same table as the orders, told apart by Bakim = 1 and by having
        // no technician, month or plan date.
        exec(QStringLiteral("INSERT INTO ikazemir (TesisId, Tarih, Bakim, Aciklama) VALUES (?, '2026-02-20', 1, 'Kapı kilidi arızalı, dikkat!')"),
             {lale});
        exec(QStringLiteral("INSERT INTO ikazemir_fistakip (TesisId, BakimAy, FisNo) VALUES (?, 3, 5001), (?, 2, 4999)"), {lale, gul});

        machineRoom = exec(QStringLiteral("INSERT INTO bakimkriter_grup (Adi, Kat_Kontrol, SiraNo) VALUES ('Makine Dairesi', 0, 1)"));
        const int floors = exec(QStringLiteral("INSERT INTO bakimkriter_grup (Adi, Kat_Kontrol, SiraNo) VALUES ('Kat Kontrolleri', 1, 2)"));
        // Periods are in months. For March, 3 is divisible by 1 and by 3 but not by 12, which fits
        // the expected list: brake and rope are due, the yearly load test is not.
        brake = criterion(machineRoom, QStringLiteral("Fren sistemi"), 1, 1, electric);
        criterion(machineRoom, QStringLiteral("Halat kontrolü"), 3, 2, electric);
        criterion(machineRoom, QStringLiteral("Yıllık yük testi"), 12, 3, electric);
        criterion(machineRoom, QStringLiteral("Hidrolik yağ seviyesi"), 1, 4, hydraulic);
        // Monthly and meant for electric lifts, so period and type alone would admit it. Its
        // absence from the results comes down to the Kat_Kontrol flag of its group.
        criterion(floors, QStringLiteral("Kat kapısı kilidi"), 1, 1, electric);
        // Dated one month before the sheets, so it must reach them as an open problem and not as a
        // result of March.
        exec(QStringLiteral("INSERT INTO bakimkriter_kontrol (TesisId, KontrolId, Kat, Yil, Ay, Sonuc, SebepAckList) "
                            "VALUES (?, ?, 0, 2026, 2, 1, 'Balata aşınmış')"),
             {lale, brake});
    }
    // Inserts the criterion and then its link to one lift type, which needs the new id. Without
    // the link row nothing would tie the criterion to a type. Period and order are adjacent ints,
    // so keep their sequence in calls.
    int criterion(int group, const QString &name, int period, int order, int type)
    {
        const int id = exec(QStringLiteral("INSERT INTO bakimkriter_kriter (Ust_Id, Adi, Ay, SiraNo) VALUES (?, ?, ?, ?)"),
                            {group, name, period, order});
        exec(QStringLiteral("INSERT INTO bakimkriter_kriter_tip (KriterId, AsansorTipi) VALUES (?, ?)"), {id, type});
        return id;
    }
};

// Returns one field of the rows in set order, as text. With keyField empty the key is ignored and
// every row counts; otherwise only rows whose keyField equals key do. A null value becomes an
// empty string, so a missing voucher number still takes its place in the list. The set must not be
// null.
QStringList column(const Report::DataSet *set, const QString &field, const QVariant &key = {}, const QString &keyField = {})
{
    QStringList values;
    for (int r = 0; r < set->rowCount(); ++r)
        if (keyField.isEmpty() || set->value(r, keyField) == key)
            values << set->value(r, field).toString();
    return values;
}

} // namespace

class TestJobSheets : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        Catalogue::instance().load(qEnvironmentVariable("VINKORAL_SOURCE_DIR") + u'/', QStringLiteral("Turkish"));
        DataGrid::setFirstScreenWait(-1);
    }

    // The print path: the report list of type 152 opens on the four described sets (and the
    // per-site checklist of the shipped design); sites in visiting order with their warnings,
    // pre-assigned number of the month and open problems.
    void printOpensTheSheetsOfTheSites()
    {
        // Has to precede the environment, whose constructor already writes to the database.
        VK_REQUIRE_DB();
        JobSheetEnv env;
        Report::DataSets data;
        int type = 0;
        // Registered before print, because the handler must be waiting when the dialog appears. It
        // copies the sets out and rejects the dialog so that print can return. If the dialog never
        // opened, type would stay 0 and the names empty, failing the checks below.
        whenShown<TFrm_Rpt_RaporList>([&](TFrm_Rpt_RaporList *r) {
            data = r->dataSets();
            type = r->reportType();
            r->reject();
        });
        JobSheets::print(nullptr, {env.laleOrder, env.gulOrder}, {env.lale, env.gul});
        QStringList names;
        for (const Report::DataSet &s : data.all())
            names << s.name();
        // The comparison includes the order of the sets: sites come before their groups, and
        // groups before their criteria.
        QCOMPARE(names, (QStringList{QStringLiteral("EmirList"), QStringLiteral("BakimTesis"), QStringLiteral("BakimGruplari"),
                                     QStringLiteral("BakimKriterleri"), QStringLiteral("BakimKontrolListesi")}));
        QCOMPARE(type, JobSheets::ReportType);

        const Report::DataSet *orders = data.find(QStringLiteral("EmirList"));
        QCOMPARE(column(orders, QStringLiteral("TesisAdi")), (QStringList{QStringLiteral("Gül Apartmanı"), QStringLiteral("Lale A Blok")}));
        QCOMPARE(column(orders, QStringLiteral("PersonelAdi")), (QStringList{QStringLiteral("Ali Usta"), QStringLiteral("Ali Usta")}));
        QCOMPARE(column(orders, QStringLiteral("Ikazlar"), env.lale, QStringLiteral("TesisId")),
                 QStringList{QStringLiteral("Kapı kilidi arızalı, dikkat!")});
        QCOMPARE(orders->value(0, QStringLiteral("PlanTarih")).toDate(), QDate(2026, 3, 5));

        const Report::DataSet *sites = data.find(QStringLiteral("BakimTesis"));
        // Fixes the row positions that the checks below rely on: row 0 is the hydraulic site, row
        // 1 the electric one.
        QCOMPARE(column(sites, QStringLiteral("TesisId")), (QStringList{QString::number(env.gul), QString::number(env.lale)}));
        QCOMPARE(column(sites, QStringLiteral("FisNo")), (QStringList{QString(), QStringLiteral("5001")})); // 4999 is February's
        QCOMPARE(column(sites, QStringLiteral("BakimAyAck")), (QStringList{QStringLiteral("MART"), QStringLiteral("MART")}));
        QCOMPARE(sites->value(1, QStringLiteral("SeriNo")).toString(), QStringLiteral("SN-77"));
        QCOMPARE(sites->value(1, QStringLiteral("Standart")).toString(), QStringLiteral("EN 81-20"));
        // The text joins the criterion's name with the stored reason in brackets. It comes from
        // the February row, which shows that an unresolved finding is carried into March.
        QVERIFY(sites->value(1, QStringLiteral("Sorunlar")).toString().contains(QStringLiteral("Fren sistemi (Balata aşınmış)")));
        QVERIFY(sites->value(0, QStringLiteral("Sorunlar")).toString().isEmpty());
        QCOMPARE(sites->value(1, QStringLiteral("Ikazlar")).toString(), QStringLiteral("Kapı kilidi arızalı, dikkat!"));
    }

    // The checklist of each site's month: the groups that apply, and per group the criteria due
    // in March for the site's elevator type (no yearly one, no floor checks); a stored result of
    // the month is carried with its reasons, once.
    void checklistOfTheSitesMonth()
    {
        VK_REQUIRE_DB();
        JobSheetEnv env;
        // A second row for the same criterion, now in the sheet's own month. The brake must still
        // be listed once, with this reason and not February's.
        env.exec(QStringLiteral("INSERT INTO bakimkriter_kontrol (TesisId, KontrolId, Kat, Yil, Ay, Sonuc, SebepAckList) "
                                "VALUES (?, ?, 0, 2026, 3, 1, 'Balata değişmeli')"),
                 {env.lale, env.brake});
        JobSheets::prepare(env.dm(), {env.laleOrder, env.gulOrder}, {env.lale, env.gul}, 2026);
        const Report::DataSets data = JobSheets::dataSets(env.dm(), 2026);
        const Report::DataSet *groups = data.find(QStringLiteral("BakimGruplari"));
        QCOMPARE(groups->masterSet(), QStringLiteral("BakimTesis"));
        // One row per site for the same group. The floor group yields none.
        QCOMPARE(column(groups, QStringLiteral("Adi")), (QStringList{QStringLiteral("Makine Dairesi"), QStringLiteral("Makine Dairesi")}));
        // The group id alone repeats across sites, so the key joins both: site 12 with group 3
        // gives "12-3". Criteria attach to their group through this key.
        const QString laleGroup = QStringLiteral("%1-%2").arg(env.lale).arg(env.machineRoom);
        QCOMPARE(column(groups, QStringLiteral("TesisGrup"), env.lale, QStringLiteral("TesisId")), QStringList{laleGroup});

        const Report::DataSet *criteria = data.find(QStringLiteral("BakimKriterleri"));
        QCOMPARE(criteria->masterSet(), QStringLiteral("BakimGruplari"));
        QCOMPARE(criteria->masterKey(), QStringLiteral("TesisGrup"));
        QCOMPARE(column(criteria, QStringLiteral("KriterAdi"), laleGroup, QStringLiteral("TesisGrup")),
                 (QStringList{QStringLiteral("Fren sistemi"), QStringLiteral("Halat kontrolü")}));
        // The brake has a March row with Sonuc 1 and reads as nonconforming; the rope has no row
        // and falls back to conforming.
        QCOMPARE(column(criteria, QStringLiteral("SonucAck"), laleGroup, QStringLiteral("TesisGrup")),
                 (QStringList{QStringLiteral("Uygun Değil"), QStringLiteral("Uygun")}));
        QCOMPARE(column(criteria, QStringLiteral("SebepAckList"), laleGroup, QStringLiteral("TesisGrup")).first(),
                 QStringLiteral("Balata değişmeli"));
        QCOMPARE(column(criteria, QStringLiteral("KriterAdi"), env.gul, QStringLiteral("TesisId")),
                 QStringList{QStringLiteral("Hidrolik yağ seviyesi")});

        const Report::DataSet *perSite = data.find(QStringLiteral("BakimKontrolListesi"));
        QCOMPARE(perSite->masterSet(), QStringLiteral("BakimTesis"));
        // Two criteria rows, but the group heading is filled only on the first, so it does not
        // repeat down the list.
        QCOMPARE(column(perSite, QStringLiteral("GrupBaslik"), env.lale, QStringLiteral("TesisId")),
                 (QStringList{QStringLiteral("Makine Dairesi"), QString()}));
    }

    // The shipped design prints a page per site in the list's order, each with its own number,
    // warnings, checklist and signatures.
    void shippedDesignPrintsAPagePerSite()
    {
        VK_REQUIRE_DB();
        JobSheetEnv env;
        JobSheets::prepare(env.dm(), {env.laleOrder, env.gulOrder}, {env.lale, env.gul}, 2026);
        const Report::DataSets data = JobSheets::dataSets(env.dm(), 2026);
        const Report::RenderedDocument doc = Report::Renderer::render(Report::Defaults::forType(JobSheets::ReportType), data);
        // One page per site, in visiting order: page 0 is the hydraulic site, page 1 the electric
        // one.
        QCOMPARE(doc.pages.size(), 2);
        const QStringList first = doc.pages.at(0).texts();
        const QStringList second = doc.pages.at(1).texts();
        QVERIFY2(first.contains(QStringLiteral("Hidrolik yağ seviyesi")), qPrintable(first.join(u'|')));
        QVERIFY(!first.contains(QStringLiteral("Fren sistemi")));
        // QStringList::contains compares whole entries, so each of these must be a text item of
        // its own on the page, not part of a longer one.
        for (const QString &expected : {QStringLiteral("5001"), QStringLiteral("MART"), QStringLiteral("Kapı kilidi arızalı, dikkat!"),
                                        QStringLiteral("Fren sistemi"), QStringLiteral("Halat kontrolü"), QStringLiteral("Makine Dairesi"),
                                        QStringLiteral("Ali Usta"), QStringLiteral("Bakımı Yapan")})
            QVERIFY2(second.contains(expected), qPrintable(expected + QStringLiteral(" yok: ") + second.join(u'|')));
        QVERIFY(!second.contains(QStringLiteral("Hidrolik yağ seviyesi")));
        // Optional picture for looking at the layout. Nothing is written unless the variable is
        // set, and the outcome of the save does not affect the test.
        const QString shots = qEnvironmentVariable("VINKORAL_SCREENSHOT_DIR");
        if (!shots.isEmpty())
            Report::pageImage(doc.pages.at(1), 90).save(shots + QStringLiteral("/service-job-sheet.png"));
    }
};

VK_TEST(TestJobSheets)
#include "tst_JobSheets.moc"
