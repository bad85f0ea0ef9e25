/*
 * Tests the data sets that the mobile report buttons hand to the report list. One test clicks the
 * buttons of the real window and reads the list that opens; the others insert rows and call
 * MobileReportSamples::build directly. Every one of these tests starts with its own Env, which
 * installs a database fixture and logs in, so that has to happen before any insert or build. The
 * ids returned by exec link later rows to earlier ones, and find and column pick a set and a field
 * out of the result for comparison. Expected texts are Turkish, from a catalogue loaded once
 * before the first test.
 */
#include <QPushButton>
#include <QTest>

#include "frame/Catalogue.h"
#include "frame/DataModule.h"
#include "frame/Db.h"
#include "frame/Rights.h"
#include "frame/TextHelpers.h"
#include "reporting/MobileReportSamples.h"
#include "reporting/ReportTypes.h"
#include "reporting/engine/ReportData.h"
#include "reporting/ui/TFrm_Rpt_RaporList.h"
#include "reporting/ui/TFrm_Rpt_RaporMobil.h"
#include "support/ModalHelper.h"
#include "support/ScriptedDialogs.h"
#include "support/Screenshot.h"
#include "support/TestDb.h"
#include "support/TestRegistry.h"

using MobileReportSamples::Table;

namespace {

// Binds fill the question marks from left to right, so their order must follow the VALUES list.
// The result is the id of the inserted row, which callers pass on as the foreign key of dependent
// rows.
int exec(TDataModul &dm, const QString &sql, const QVariantList &binds = {})
{
    Query q = dm.newCompanyQuery();
    q.prepare(sql);
    for (const QVariant &v : binds)
        q.addBind(v);
    q.exec();
    return q.lastInsertId().toInt();
}

// The pointer refers to an element inside the given list, so the caller must keep that list alive
// and unchanged while using it. Null means that no set has the name.
const Table *find(const QList<Table> &sets, const QString &name)
{
    for (const Table &t : sets)
        if (t.name == name)
            return &t;
    return nullptr;
}

// Gives one value per row in row order, so comparing the result with a literal list checks the row
// count and the sorting along with the values.
QVariantList column(const Table &t, const QString &field)
{
    QVariantList out;
    for (int r = 0; r < t.rows.size(); ++r)
        out << t.value(r, field);
    return out;
}

} // namespace

// Qt Test runs the private slots as tests, and a slot ending in _data supplies the rows for the
// slot of the same name without the suffix.
class TestMobileReports : public QObject
{
    Q_OBJECT
private:
    // Declared as a local in each test, so the fixture and the dialog script end with that test,
    // and no test may count on rows inserted by another.
    struct Env
    {
        TestDb::Fixture fx;
        ScriptedDialogs dialogs;
        int customer = 0, site = 0, staff = 0;
        Env()
        {
            // The order matters: the login works on the installed fixture, and the rights are read
            // through the data module once the company is open.
            fx.install();
            fx.loginToCompany();
            Rights::load(fx.dm(), 1);
        }
        TDataModul &dm() { return fx.dm(); }

        // A customer with a site and a technician; an older and a newer maintenance visit (the
        // newer with two lines and three checklist rows, one of them nonconforming) and a fault.
        void addServiceRecords()
        {
            TDataModul &d = dm();
            customer = exec(d, QStringLiteral("INSERT INTO cari (CariTip, CariKod, Unvani, Adres) VALUES (1, 'C-1', 'Lale Sitesi', 'Moda Cd. 5')"));
            site = exec(d, QStringLiteral("INSERT INTO tesis (CariId, TesisAdi) VALUES (?, 'Lale A Blok')"), {customer});
            staff = exec(d, QStringLiteral("INSERT INTO personel (AdiSoyadi) VALUES ('Ali Usta')"));
            const int door = exec(d, QStringLiteral("INSERT INTO kodlar (KodTipi, KodAciklama) VALUES (16, 'Kapı Arızası')"));
            // All three records get the same date, so Tarih can't tell the newer visit from the
            // older. B-2 differs from B-1 by being inserted later and by its BakimAy of 3 against
            // 2.
            const QString record = QStringLiteral("INSERT INTO arzbkm (KayitTipi, FisNo, Tarih, TesisId, PerId, BakimAy, ArizaId, Sikayet, "
                                                  "SonucId, SonucAck) VALUES (?, ?, '2026-03-10', ?, ?, ?, ?, ?, 1, ?)");
            exec(d, record, {1, QStringLiteral("B-1"), site, staff, 2, 0, QString(), QString()});
            const int visit = exec(d, record, {1, QStringLiteral("B-2"), site, staff, 3, 0, QString(), QStringLiteral("Halat değişti")});
            // The id of the kodlar row goes into ArizaId and the free text into Sikayet; the fault
            // form is expected to join both as "Kapı Arızası - Kapı açılmıyor".
            exec(d, record, {0, QStringLiteral("A-1"), site, staff, 0, door, QStringLiteral("Kapı açılmıyor"), QStringLiteral("Kontak")});
            const QString line = QStringLiteral("INSERT INTO arzbkm_detay (ArzBkmId, TesisId, StokId, StokAdi, Adet, BirimFiyat) VALUES (?, ?, ?, ?, 1, 10)");
            exec(d, line, {visit, site, 11, QStringLiteral("Halat")});
            exec(d, line, {visit, site, 12, QStringLiteral("Yağ")});
            // The groups are inserted in the SiraNo order 2, 3, 4, 1, so a result in insertion
            // order would put Makine Dairesi before Kuyu Dibi and fail. The rows with Kat_Kontrol
            // or Sil set to 1 must not appear in the form.
            const QString group = QStringLiteral("INSERT INTO bakimkriter_grup (Adi, Kat_Kontrol, Sil, SiraNo) VALUES (?, ?, ?, ?)");
            const int machine = exec(d, group, {QStringLiteral("Makine Dairesi"), 0, 0, 2});
            exec(d, group, {QStringLiteral("Kat Kontrolü"), 1, 0, 3});
            exec(d, group, {QStringLiteral("Silinmiş"), 0, 1, 4});
            const int pit = exec(d, group, {QStringLiteral("Kuyu Dibi"), 0, 0, 1});
            const QString criterion = QStringLiteral("INSERT INTO bakimkriter_kriter (Ust_Id, Adi, GuvenlikSinifi, SiraNo) VALUES (?, ?, ?, ?)");
            const int rope = exec(d, criterion, {machine, QStringLiteral("Halat gerginliği"), 1, 1});
            const int oil = exec(d, criterion, {machine, QStringLiteral("Yağ seviyesi"), 0, 2});
            const int light = exec(d, criterion, {pit, QStringLiteral("Kuyu aydınlatması"), 3, 1});
            // The three results are 1, 0 and 2, and only the row with 1 is expected among the
            // problems. Year and month match the date and BakimAy of visit B-2.
            const QString check = QStringLiteral("INSERT INTO bakimkriter_kontrol (ArzBkmId, TesisId, KontrolId, Yil, Ay, Sonuc, SebepAckList) "
                                                 "VALUES (?, ?, ?, 2026, 3, ?, ?)");
            exec(d, check, {visit, site, rope, 1, QStringLiteral("Halat aşınmış")});
            exec(d, check, {visit, site, oil, 0, QString()});
            exec(d, check, {visit, site, light, 2, QString()});
        }
    };

private slots:
    void initTestCase()
    {
        // The variable holds the directory without a trailing slash, which is added here. The
        // tests compare Turkish texts, so the language is fixed instead of taken from the machine.
        Catalogue::instance().load(qEnvironmentVariable("VINKORAL_SOURCE_DIR") + u'/', QStringLiteral("Turkish"));
    }

    // Each button opens the report list of its type with the type's data sets. On a company
    // without such records every set is there with its fields and no rows.
    void buttonsOpenTheirType_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("field"); // a field of the first set
        QTest::newRow("maintenance form") << QStringLiteral("btnBakimFormu") << 201 << QStringLiteral("SonucAck");
        QTest::newRow("fault form") << QStringLiteral("btnArizaFormu") << 202 << QStringLiteral("ArizaAck");
        QTest::newRow("receipt") << QStringLiteral("btnTahsilatMakbuzu") << 203 << QStringLiteral("YaziIleTutar");
        QTest::newRow("ledger") << QStringLiteral("btnCariHareket") << 204 << QStringLiteral("KayitTipiAck");
        QTest::newRow("invoice") << QStringLiteral("btnMobilFatura") << 205 << QStringLiteral("YaziIleTutar");
    }
    void buttonsOpenTheirType()
    {
        QFETCH(QString, button);
        QFETCH(int, type);
        QFETCH(QString, field);
        VK_REQUIRE_DB();
        Env env;
        TFrm_Rpt_RaporMobil w;
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        // These start with values that fail the comparisons below, so a click that opens no list
        // is noticed: opened stays 0, which is no valid type in the table.
        int opened = 0;
        QStringList names;
        QList<int> rows;
        bool hasField = false;
        // Registered before the click, since the list appears during it. The handler only records:
        // a failing QCOMPARE returns from the enclosing function, which here would be the lambda,
        // and reject() would be skipped with the list left open.
        whenShown<TFrm_Rpt_RaporList>([&](TFrm_Rpt_RaporList *list) {
            opened = list->reportType();
            for (const Report::DataSet &s : list->dataSets().all()) {
                names << s.name();
                rows << s.rowCount();
            }
            hasField = list->dataSets().all().first().fieldIndex(field) >= 0;
            list->reject();
        });
        w.findChild<QPushButton *>(button)->click();
        QCOMPARE(opened, type);
        QCOMPARE(names, ReportTypes::dataSets(type));
        QVERIFY(hasField);
        // Expects one zero for each set name, so a set with rows fails here as well as a differing
        // number of sets.
        QCOMPARE(rows, QList<int>(names.size(), 0));
        // An empty company must not raise a message either; if one was shown, its text becomes the
        // failure message.
        QVERIFY2(env.dialogs.shown.isEmpty(), qPrintable(env.dialogs.texts().join(u'|')));
        // The window is the same for every button, so one row of the table is enough for the
        // picture.
        if (type == 201)
            saveScreenshot(&w, QStringLiteral("rapor_mobil"));
    }

    // The forms show the newest visit or fault: one row per line with the record's texts, the
    // groups without the floor check in their order, the checklist rows under their groups and
    // the nonconforming ones as problems.
    void serviceForms()
    {
        VK_REQUIRE_DB();
        Env env;
        env.addServiceRecords();
        const QList<Table> visit = MobileReportSamples::build(env.dm(), MobileReportSamples::MaintenanceForm);
        const Table *record = find(visit, QStringLiteral("ArzBkm"));
        QVERIFY(record);
        // The number appears twice because visit B-2 has two lines and the record's fields are
        // repeated on each of them. B-1 must not show up at all.
        QCOMPARE(column(*record, QStringLiteral("FisNo")), (QVariantList{QStringLiteral("B-2"), QStringLiteral("B-2")}));
        QCOMPARE(column(*record, QStringLiteral("StokAdi")), (QVariantList{QStringLiteral("Halat"), QStringLiteral("Yağ")}));
        QCOMPARE(record->value(0, QStringLiteral("BakimAyAck")).toString(), QStringLiteral("MART"));
        QCOMPARE(record->value(0, QStringLiteral("Unvani")).toString(), QStringLiteral("Lale Sitesi"));
        QCOMPARE(record->value(0, QStringLiteral("PersonelAdi")).toString(), QStringLiteral("Ali Usta"));
        // The text joins "Fiş Kapanış" with the record's own SonucAck by a plus sign; the fault
        // below, which also has SonucId 1, follows the same pattern with "Kontak".
        QCOMPARE(record->value(0, QStringLiteral("SonucAck")).toString(), QStringLiteral("Fiş Kapanış + Halat değişti"));
        QCOMPARE(column(*find(visit, QStringLiteral("BakimGrup")), QStringLiteral("Adi")),
                 (QVariantList{QStringLiteral("Kuyu Dibi"), QStringLiteral("Makine Dairesi")}));
        const Table *criteria = find(visit, QStringLiteral("BakimKriter"));
        QCOMPARE(criteria->rows.size(), 3);
        // Joins the three parts of the link into one string, so a single comparison covers it:
        // Ust_Id of a checklist row points to Id in BakimGrup.
        QCOMPARE(criteria->masterSet + u'.' + criteria->masterKey + u'>' + criteria->detailKey, QStringLiteral("BakimGrup.Id>Ust_Id"));
        const Table *problems = find(visit, QStringLiteral("Sorunlar"));
        QCOMPARE(column(*problems, QStringLiteral("KriterAdi")), QVariantList{QStringLiteral("Halat gerginliği")});
        QCOMPARE(problems->value(0, QStringLiteral("SonucAck")).toString(), QStringLiteral("Uygun Değil"));
        QCOMPARE(problems->value(0, QStringLiteral("GuvenlikSinifiAck")).toString(), QStringLiteral("Ağır Kusurlu ( Kırmızı Etiket )"));
        QCOMPARE(problems->value(0, QStringLiteral("SebepAckList")).toString(), QStringLiteral("Halat aşınmış"));

        // The fault form: the fault without lines is one row with empty line fields.
        const QList<Table> fault = MobileReportSamples::build(env.dm(), MobileReportSamples::FaultForm);
        const Table *f = find(fault, QStringLiteral("ArzBkm"));
        QCOMPARE(f->rows.size(), 1);
        QCOMPARE(f->value(0, QStringLiteral("ArizaAck")).toString(), QStringLiteral("Kapı Arızası - Kapı açılmıyor"));
        QCOMPARE(f->value(0, QStringLiteral("SonucAck")).toString(), QStringLiteral("Fiş Kapanış + Kontak"));
        // Null, not merely an empty text: the record is kept although no arzbkm_detay row matches
        // it.
        QVERIFY(f->value(0, QStringLiteral("StokAdi")).isNull());
        QCOMPARE(find(fault, QStringLiteral("Sorunlar"))->rows.size(), 0);
    }

    // The receipt is the first collection with its amount in words; the ledger lists the movements
    // of that customer oldest first with their kind texts and the running balance.
    void receiptAndLedger()
    {
        VK_REQUIRE_DB();
        Env env;
        TDataModul &dm = env.dm();
        const int lale = exec(dm, QStringLiteral("INSERT INTO cari (CariTip, CariKod, Unvani) VALUES (1, 'C-1', 'Lale Sitesi')"));
        const int gul = exec(dm, QStringLiteral("INSERT INTO cari (CariTip, CariKod, Unvani) VALUES (1, 'C-2', 'Gül Apt.')"));
        // Rows are inserted out of date order and with another customer's row between them. That
        // separates "first inserted" from "oldest", and shows whether the ledger sorts by date and
        // keeps to one customer.
        const QString move = QStringLiteral("INSERT INTO ch_carihareket (CariId, Tarih, MakbuzNo, KayitTipi, Borc, Alacak) VALUES (?, ?, ?, ?, ?, ?)");
        exec(dm, move, {lale, QStringLiteral("2026-02-01"), QStringLiteral("F-1"), 1, 300.0, 0.0});
        exec(dm, move, {gul, QStringLiteral("2026-02-01"), QStringLiteral("M-9"), 2, 0.0, 99.0});
        exec(dm, move, {lale, QStringLiteral("2026-01-10"), QStringLiteral("M-1"), 2, 0.0, 1250.5});
        exec(dm, move, {lale, QStringLiteral("2026-01-01"), QString(), 0, 1000.0, 0.0});
        exec(dm, move, {lale, QStringLiteral("2026-02-05"), QStringLiteral("D-1"), 3, 0.1, 0.0});

        const Table receipt = MobileReportSamples::build(dm, MobileReportSamples::Receipt).first();
        QCOMPARE(receipt.name, QStringLiteral("Tahsilat"));
        QCOMPARE(receipt.rows.size(), 1);
        // M-9 is the first collection by insertion, although M-1 carries the earlier date
        // 2026-01-10.
        QCOMPARE(receipt.value(0, QStringLiteral("MakbuzNo")).toString(), QStringLiteral("M-9"));
        QCOMPARE(receipt.value(0, QStringLiteral("Unvani")).toString(), QStringLiteral("Gül Apt."));
        // simplified() trims the ends and reduces runs of whitespace to one space, so the exact
        // spacing of the generated words is not tested.
        QCOMPARE(receipt.value(0, QStringLiteral("YaziIleTutar")).toString().simplified(), QStringLiteral("Doksan Dokuz TL"));

        // The first movement is Lale's invoice: Lale's ledger.
        const Table ledger = MobileReportSamples::build(dm, MobileReportSamples::Ledger).first();
        QCOMPARE(ledger.name, QStringLiteral("CariHareket"));
        QCOMPARE(column(ledger, QStringLiteral("KayitTipiAck")),
                 (QVariantList{QStringLiteral("Devir"), QStringLiteral("Tahsilat"), QStringLiteral("Fatura"), QStringLiteral("Borç Dekontu")}));
        // Debit adds and credit subtracts, in date order: 1000, then 1000 - 1250.5 = -250.5, then
        // + 300 = 49.5, then + 0.1 = 49.6. The 99 of the other customer must not enter the sum.
        QCOMPARE(column(ledger, QStringLiteral("Bakiye")), (QVariantList{1000.0, -250.5, 49.5, 49.6}));
    }

    // With 1250.5 both parts are spelled, and no space stands between "TL" and the following
    // "Elli". With 0.75 the lira part is left out entirely instead of being written as zero.
    void amountInWords_data()
    {
        QTest::addColumn<double>("amount");
        QTest::addColumn<QString>("words");
        QTest::newRow("lira and kuruş") << 1250.5 << QStringLiteral("Bin İki Yüz Elli TLElli KR"); // as the program spells amounts everywhere
        QTest::newRow("kuruş only") << 0.75 << QStringLiteral("Yetmiş Beş KR");
    }
    void amountInWords()
    {
        QFETCH(double, amount);
        QFETCH(QString, words);
        VK_REQUIRE_DB();
        Env env;
        // Kind 2 makes the row a collection, which the receipt looks for. The test adds no
        // customer for it, as only the amount in words is read.
        exec(env.dm(), QStringLiteral("INSERT INTO ch_carihareket (CariId, Tarih, MakbuzNo, KayitTipi, Alacak) VALUES (1, '2026-01-01', 'M-1', 2, ?)"),
             {amount});
        const Table receipt = MobileReportSamples::build(env.dm(), MobileReportSamples::Receipt).first();
        QCOMPARE(receipt.value(0, QStringLiteral("YaziIleTutar")).toString().simplified(), words);
    }

    // The invoice is the newest one with its customer, and its lines linked to it.
    void invoiceWithLines()
    {
        VK_REQUIRE_DB();
        Env env;
        TDataModul &dm = env.dm();
        const int lale = exec(dm, QStringLiteral("INSERT INTO cari (CariTip, CariKod, Unvani, VNo) VALUES (1, 'C-1', 'Lale Sitesi', '123')"));
        const QString invoice = QStringLiteral("INSERT INTO ch_fatura (CariId, FaturaSeri, FaturaNo, GenelToplam) VALUES (?, 'A', ?, ?)");
        const int older = exec(dm, invoice, {lale, QStringLiteral("1"), 50.0});
        const int newer = exec(dm, invoice, {lale, QStringLiteral("2"), 36.02});
        // The binds are invoice, item name, unit price and quantity; the exchange rate is fixed at
        // 1 and the VAT rate at 20 percent.
        const QString line = QStringLiteral("INSERT INTO ch_faturadetay (FaturaId, StokAdi, BirimFiyat, DovizKuru, Adet, KdvOran) VALUES (?, ?, ?, 1, ?, 20)");
        exec(dm, line, {older, QStringLiteral("Eski"), 50.0, 1.0});
        // 3 times 10.005 is 30.015, which must round up to 30.02. As 10.005 has no exact binary
        // form, this half cent is a tight case for the rounding. The VAT is about 6.003, so 6.00,
        // and the two add up to the invoice total of 36.02.
        exec(dm, line, {newer, QStringLiteral("Kontak"), 10.005, 3.0});
        exec(dm, line, {newer, QStringLiteral("İşçilik"), 0.0, 1.0});
        const QList<Table> sets = MobileReportSamples::build(dm, MobileReportSamples::Invoice);
        const Table *head = find(sets, QStringLiteral("FaturaSabit"));
        QCOMPARE(head->rows.size(), 1);
        // Both invoices belong to the same customer, so the id shows that the later one was
        // picked. The same field is the master key that the lines refer to.
        QCOMPARE(head->value(0, QStringLiteral("FaturaId")).toInt(), newer);
        QCOMPARE(head->value(0, QStringLiteral("VNo")).toString(), QStringLiteral("123"));
        QCOMPARE(head->value(0, QStringLiteral("YaziIleTutar")).toString().simplified(), QStringLiteral("Otuz Altı TLİki KR"));
        const Table *lines = find(sets, QStringLiteral("FaturaDetay"));
        // The zero-priced line stays in the result, while "Eski" from the older invoice must be
        // absent.
        QCOMPARE(column(*lines, QStringLiteral("StokAdi")), (QVariantList{QStringLiteral("Kontak"), QStringLiteral("İşçilik")}));
        QCOMPARE(lines->value(0, QStringLiteral("Tutar")).toDouble(), 30.02);
        QCOMPARE(lines->value(0, QStringLiteral("KdvTutar")).toDouble(), 6.0);
        QCOMPARE(lines->masterSet + u'.' + lines->masterKey, QStringLiteral("FaturaSabit.FaturaId"));
    }
};

// The class with Q_OBJECT is defined in a .cpp file, so the moc output is included below, after
// the complete class; without it the meta-object code would be missing at link time.
VK_TEST(TestMobileReports)
#include "tst_MobileReports.moc"
