/*
 * Checks the records of faults and maintenance visits: their duration and summary texts, the order
 * of refusals, the stock moved by part lines, invoiced lines, deletion, numbering and the mail
 * about repeated faults. A fault goes through saveFault, its lines are saved under the id that
 * call fills in, and the tests then query the tables to see what the program and the server's
 * routines left behind. Each fault test builds a company of its own with the ids its statements
 * need. The settings are shared state outside that company, so they are emptied after each of
 * these tests.
 */
#include <QTest>

#include "frame/DataModule.h"
#include "frame/Db.h"
#include "frame/Dialogs.h"
#include "frame/Settings.h"
#include "messaging/MailAccounts.h"
#include "service/ServiceRecords.h"
#include "support/OtherWorkstation.h"
#include "support/SmtpPeer.h"
#include "support/TestCa.h"
#include "support/TestDb.h"
#include "support/TestRegistry.h"

using namespace ServiceRecords;

namespace {

// Runs one statement on a query of its own and returns its single value. The binds fill the
// question marks strictly in order, so the list has to follow the statement from left to right.
QVariant scalar(TDataModul &dm, const QString &sql, const QVariantList &binds = {})
{
    Query q = dm.newCompanyQuery();
    q.prepare(sql);
    for (const QVariant &v : binds)
        q.addBind(v);
    return q.exec().scalar();
}

// The counterpart for statements whose result is not needed, including a SELECT of a stored
// function that is run for what it writes.
void exec(TDataModul &dm, const QString &sql, const QVariantList &binds = {})
{
    Query q = dm.newCompanyQuery();
    q.prepare(sql);
    for (const QVariant &v : binds)
        q.addBind(v);
    q.exec();
}

// Takes minutes but no seconds. A text that is no real date, such as "0000-00-00 00:00", gives an
// invalid QDateTime, which the durations test uses as its missing start.
QDateTime at(const QString &text)
{
    return QDateTime::fromString(text, QStringLiteral("yyyy-MM-dd hh:mm"));
}

// A company with a customer, a site, a technician with a van depot, a store depot and one part
// with 10 pieces in the store.
struct Firm
{
    TestDb::Fixture fx;
    // Filled in by the constructor, except part: its stock id is fixed at 42 and written into the
    // insert itself.
    int customer = 0, site = 0, technician = 0, van = 0, store = 0, part = 42;

    Firm()
    {
        // The order matters: the database has to be installed before the login, and the settings
        // are read through the data module of the company logged in to.
        fx.install();
        fx.loginToCompany();
        TDataModul &dm = fx.dm();
        Settings::load(dm);
        exec(dm, QStringLiteral("INSERT INTO cari (CariTip, CariKod, Unvani) VALUES (0, 'C001', 'Çınar Yönetimi')"));
        // Each id is read back as the highest of its table straight after the insert, which holds
        // because nothing else adds rows at this point.
        customer = scalar(dm, QStringLiteral("SELECT MAX(CariId) FROM cari")).toInt();
        exec(dm, QStringLiteral("INSERT INTO tesis (CariId, TesisKodu, TesisAdi, BakimUcret) VALUES (?, 'T001', 'Çınar Apt. A Blok', 1500)"),
             {customer});
        site = scalar(dm, QStringLiteral("SELECT MAX(TesisId) FROM tesis")).toInt();
        exec(dm, QStringLiteral("INSERT INTO personel (AdiSoyadi) VALUES ('Ali Usta')"));
        technician = scalar(dm, QStringLiteral("SELECT MAX(PerId) FROM personel")).toInt();
        // PerId tells the depots apart: 0 marks the store, a staff id the van of that person. A
        // fault assigned to the technician takes its parts from the van found this way.
        exec(dm, QStringLiteral("INSERT INTO dp_depo (PerId, DepoAdi) VALUES (0, 'Merkez'), (?, 'Ali Usta Araç')"), {technician});
        store = scalar(dm, QStringLiteral("SELECT DepoId FROM dp_depo WHERE PerId = 0")).toInt();
        van = scalar(dm, QStringLiteral("SELECT DepoId FROM dp_depo WHERE PerId = ?"), {technician}).toInt();
        exec(dm, QStringLiteral("INSERT INTO dp_stok (StokId, StokKodu, StokAdi) VALUES (?, 'KNT-01', 'Kontaktör')"), {part});
        // The receipt of 10 pieces goes through the server's procedure, and the total in dp_stok
        // builds on it: after 3 pieces are used, partLinesMoveStock reads 7.
        exec(dm, QStringLiteral("CALL dp_shareket_iu(13, 1, 900, 1, 0, 0, '2026-01-02', '', 'G1', ?, ?, 'KNT-01', 'Kontaktör', "
                                "'Adet', 0, 100, 'TL', 1, 10, 20)"),
             {store, part});
    }
    // Empties the settings loaded by the constructor, because they would outlive this object.
    ~Firm() { Settings::setCurrent({}); }

    TDataModul &dm() { return fx.dm(); }

    // Sets number, date, time, site and complaint and leaves the rest at the defaults of
    // FaultRecord, so nobody is assigned until a test sets staffId. The default number is a null
    // string, which stands for a record without a number.
    FaultRecord fault(const QString &number = QString()) const
    {
        FaultRecord f;
        f.number = number;
        f.date = QDate(2026, 3, 2);
        f.time = QTime(9, 30);
        f.siteId = site;
        f.complaint = QStringLiteral("Kabin katta durmuyor");
        return f;
    }

    // A line for the part in stock, not saved yet. The line id is left at its default, so a test
    // that wants to rewrite the same line has to store the id returned by saveProductLine first.
    Line part_line(int record, double quantity) const
    {
        Line l;
        l.recordId = record;
        l.siteId = site;
        l.date = QDate(2026, 3, 2);
        l.stockId = part;
        l.code = QStringLiteral("KNT-01");
        l.name = QStringLiteral("Kontaktör");
        l.unit = QStringLiteral("Adet");
        l.price = 100;
        l.quantity = quantity;
        l.vat = 20;
        return l;
    }

    // Pieces received minus pieces taken out in one depot. A depot without rows gives 0 through
    // IFNULL, and the result may be negative: 3 pieces used from a van that never received any
    // give -3.
    double remaining(int depot)
    {
        return scalar(dm(), QStringLiteral("SELECT IFNULL(SUM(GirisAdet - CikisAdet), 0) FROM dp_stokkalan WHERE StokId = ? AND DepoId = ?"),
                      {part, depot})
            .toDouble();
    }
};

} // namespace

// Durations and texts of a record, the same in the program and on the server.
class TestServiceTexts : public QObject
{
    Q_OBJECT
    std::unique_ptr<TestDb::Fixture> m_fx;
private slots:
    // Drops the fixture shared by the rows of durations() while the test run is still going,
    // rather than when the test object is destroyed.
    void cleanupTestCase() { m_fx.reset(); }

    // Qt Test pairs this with durations() by name and runs that once per row. Each row holds one
    // pair of times and the two texts expected for it.
    void durations_data()
    {
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("to");
        QTest::addColumn<QString>("fault");
        QTest::addColumn<QString>("maintenance");
        // Below one hour the texts differ: the fault text gives plain minutes, the maintenance
        // text keeps the clock form with a leading 00.
        QTest::newRow("59 minutes") << "2026-03-02 10:00" << "2026-03-02 10:59" << "59 Dakika" << "00:59 Saat";
        QTest::newRow("one hour") << "2026-03-02 10:00" << "2026-03-02 11:00" << "1:00 Saat" << "1:00 Saat";
        // 65 minutes are 1 hour and 5 minutes. The fault text pads the minutes to two digits, the
        // maintenance text writes the bare 5, and this row holds both forms fixed.
        QTest::newRow("hour and 5 minutes") << "2026-03-02 10:00" << "2026-03-02 11:05" << "1:05 Saat" << "1:5 Saat";
        QTest::newRow("40 minutes") << "2026-03-02 10:00" << "2026-03-02 10:40" << "40 Dakika" << "00:40 Saat";
        // From 2 March 10:00 to 10 March 12:00 is 8 days and 2 hours, split into 1 week, 1 day and
        // 2 hours. Here both kinds read the same.
        QTest::newRow("8 days 2 hours") << "2026-03-02 10:00" << "2026-03-10 12:00" << "1 Hafta 1 Gün 2:00 Saat"
                                        << "1 Hafta 1 Gün 2:00 Saat";
        // 1439 minutes stay one short of a day, so the hours run up to 23 and no day part appears.
        QTest::newRow("a day less a minute") << "2026-03-02 10:00" << "2026-03-03 09:59" << "23:59 Saat" << "23:59 Saat";
        QTest::newRow("no time at all") << "2026-03-02 10:00" << "2026-03-02 10:00" << "00 Dakika" << "00:00 Saat";
        // The two times of the 65-minute row swapped: the texts stay the same, because the length
        // counts and not the direction.
        QTest::newRow("end before start") << "2026-03-02 11:05" << "2026-03-02 10:00" << "1:05 Saat" << "1:5 Saat";
        // A missing start gives an empty text, unlike two equal times, which give a written zero.
        QTest::newRow("zero start") << "0000-00-00 00:00" << "2026-03-02 10:00" << "" << "";
    }
    void durations()
    {
        QFETCH(QString, from);
        QFETCH(QString, to);
        QFETCH(QString, fault);
        QFETCH(QString, maintenance);
        // Both comparisons stand before the database is asked for, so the program's own
        // calculation is tested first and without the server.
        QCOMPARE(faultDuration(at(from), at(to)), fault);
        QCOMPARE(maintenanceDuration(at(from), at(to)), maintenance);

        // the server writes the same texts into the duration table
        VK_REQUIRE_DB();
        // Built for the first row that gets here and kept for the rows after it, so the database
        // is not installed again for each one.
        if (!m_fx) {
            m_fx = std::make_unique<TestDb::Fixture>();
            m_fx->install();
            m_fx->loginToCompany();
        }
        Query q = m_fx->dm().newCompanyQuery();
        // The last argument picks the wording, 0 for the fault text and 1 for the maintenance
        // text. The times are bound as texts, so the zero start reaches the server as written; as
        // a QDateTime it would already be invalid.
        q.prepare(QStringLiteral("SELECT arzbkm_sure_metin(arzbkm_zaman(?), arzbkm_zaman(?), 0), "
                                 "arzbkm_sure_metin(arzbkm_zaman(?), arzbkm_zaman(?), 1)"));
        // The four question marks take from and to twice, each with seconds added to make a full
        // time stamp.
        q.addBind(from + QStringLiteral(":00")).addBind(to + QStringLiteral(":00"));
        q.addBind(from + QStringLiteral(":00")).addBind(to + QStringLiteral(":00")).exec();
        QVERIFY(q.next());
        QCOMPARE(q.value(0).toString(), fault);
        QCOMPARE(q.value(1).toString(), maintenance);
    }

    // Needs no database: the lines are made in memory and compared with texts written out in full.
    void summaries()
    {
        auto lineOf = [](int kind, const QString &code, const QString &name, const QString &place, double qty,
                         const QString &unit = QStringLiteral("Adet")) {
            Line l;
            l.kind = kind;
            l.code = code;
            l.name = name;
            l.place = place;
            l.quantity = qty;
            l.unit = unit;
            return l;
        };
        // Each line covers another case: a name with spaces around it is trimmed, a repair line
        // shows its place but no quantity, a part without a place gets no parentheses and keeps
        // its own unit (12.5 m), and a quantity of 0.5 is left out.
        const QList<Line> fault{lineOf(ProductLine, QStringLiteral("KNT"), QStringLiteral(" Kontaktör "), QStringLiteral("Makine dairesi"), 2),
                                lineOf(RepairLine, QString(), QStringLiteral("Kapı ayarı"), QStringLiteral("3. kat"), 1),
                                lineOf(ProductLine, QStringLiteral("HLT"), QStringLiteral("Halat"), QString(), 12.5, QStringLiteral("m")),
                                lineOf(ProductLine, QStringLiteral("X"), QStringLiteral("Yağ"), QString(), 0.5)};
        QCOMPARE(faultSummary(fault), QStringLiteral("Kontaktör (Makine dairesi) [2 Adet] + Kapı ayarı (3. kat) + Halat [12.5 m] + Yağ"));
        // lines without names leave no dangling separator
        QCOMPARE(faultSummary({fault.first(), lineOf(RepairLine, QString(), QString(), QString(), 1),
                               lineOf(RepairLine, QString(), QStringLiteral("  "), QString(), 1)}),
                 QStringLiteral("Kontaktör (Makine dairesi) [2 Adet]"));
        // Month 2 gives the opening "ŞUBAT Ayı Bakımı Yapıldı", and the BKM line does not appear
        // as an item of its own. The rope is written as [3 Adet] although its unit is m, where the
        // fault text keeps the unit of the line.
        QCOMPARE(maintenanceSummary({lineOf(ProductLine, QStringLiteral("BKM"), QStringLiteral("Bakım"), QString(), 1),
                                     lineOf(ProductLine, QStringLiteral("HLT"), QStringLiteral("Halat"), QString(), 3, QStringLiteral("m"))},
                                    2),
                 QStringLiteral("ŞUBAT Ayı Bakımı Yapıldı + Halat [3 Adet]"));
        // Applied twice on purpose: the second call must leave a text that already ends in the
        // suffix alone.
        QCOMPARE(withRiskSuffix(withRiskSuffix(QStringLiteral("Kapı açılmıyor"))), QStringLiteral("Kapı açılmıyor") + RiskSuffix);
    }
};

// Saving, deleting and the server's follow-ups of fault records.
class TestFaultRecords : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test calls this after each test function, passed or failed, so settings loaded by one
    // test do not reach the next.
    void cleanup() { Settings::setCurrent({}); }

    // The first refusal wins, in the window's order; nothing is written.
    void refusalsInOrder()
    {
        VK_REQUIRE_DB();
        Firm firm;
        // Occupies number 500, so that the sixth refusal has a record to collide with.
        FaultRecord taken = firm.fault(QStringLiteral("500"));
        saveFault(firm.dm(), taken);

        FaultRecord f = firm.fault(QStringLiteral("500"));
        // From here the record is made wrong in several ways at once. It is notified at 11:00 but
        // started at 10:00, and ended at 09:00 before it started; site and complaint are missing,
        // the number is 0, and the form is delivered without a date.
        f.siteId = 0;
        f.notified = at(QStringLiteral("2026-03-02 11:00"));
        f.started = at(QStringLiteral("2026-03-02 10:00"));
        f.ended = at(QStringLiteral("2026-03-02 09:00"));
        f.complaint.clear();
        f.resultId = 1;
        f.number = QStringLiteral("0");
        f.formDelivered = true;
        // One text per round. Entry i is the refusal that repair i removes, so both lists have to
        // be changed together; the empty string at the end means that nothing is left to refuse.
        const QStringList expected{QStringLiteral("Tesis Seçiniz!"),
                                   QStringLiteral("Servis Gidiş Zamanı, Arıza Bildirim Zamanından Küçük olamaz!"),
                                   QStringLiteral("Servis Bitiş Zamanı, Servis Gidiş Zamanından Küçük olamaz!"),
                                   QStringLiteral("Arıza Tanımlaması Giriniz!"),
                                   QStringLiteral("Fiş Numarası Giriniz!"),
                                   numberTakenText(),
                                   QStringLiteral("Form Teslim Tarihi Girmediniz"),
                                   QStringLiteral("Form Teslim Tarihi, Bitiş Tarihinden Küçük Olamaz!"),
                                   QString()};
        // The lambdas hold f by reference, so each repair changes the very record that the next
        // round checks. The number needs two of them: 0 counts as no number, 500 is taken, 501 is
        // free. So does the delivery: 10:30 is before the end at 11:00, the next morning is not.
        const QList<std::function<void()>> mend{
            [&] { f.siteId = firm.site; },
            [&] { f.notified = at(QStringLiteral("2026-03-02 09:45")); },
            [&] { f.ended = at(QStringLiteral("2026-03-02 11:00")); },
            [&] { f.complaint = QStringLiteral("Kapı açılmıyor"); },
            [&] { f.number = QStringLiteral("500"); },
            [&] { f.number = QStringLiteral("501"); },
            [&] { f.deliveredAt = at(QStringLiteral("2026-03-02 10:30")); },
            [&] { f.deliveredAt = at(QStringLiteral("2026-03-03 08:00")); },
        };
        // Checks first and repairs afterwards. There are nine texts and eight repairs, so the last
        // round has nothing to mend and the size test keeps the index in range.
        for (int i = 0; i < expected.size(); ++i) {
            QCOMPARE(faultRefusal(firm.dm(), f), expected.at(i));
            if (i < mend.size())
                mend.at(i)();
        }
        // Only the record saved at the start is there: the other one was checked nine times but
        // not saved.
        QCOMPARE(scalar(firm.dm(), QStringLiteral("SELECT COUNT(*) FROM arzbkm")).toInt(), 1);
    }

    // Over risk limit 2 the fault is saved without staff, and the complaint carries the note once
    // however often it is saved.
    void riskLimitSuffixOnce()
    {
        VK_REQUIRE_DB();
        Firm firm;
        FaultRecord f = firm.fault();
        f.staffId = firm.technician;
        f.notified = at(QStringLiteral("2026-03-02 09:35"));
        f.riskLimited = true;
        // The same object is saved twice and a loaded copy once, which covers both ways the note
        // could double: from the text held in memory and from the text already stored.
        saveFault(firm.dm(), f);
        saveFault(firm.dm(), f);
        FaultRecord again = *loadFault(firm.dm(), f.id);
        // Set again by hand, so that the third save takes the same path whatever the loaded record
        // says about the limit.
        again.riskLimited = true;
        saveFault(firm.dm(), again);
        const FaultRecord stored = *loadFault(firm.dm(), f.id);
        QCOMPARE(stored.complaint, QStringLiteral("Kabin katta durmuyor") + RiskSuffix);
        // Staff and notification time were both filled in above, so the save itself must have
        // cleared them.
        QCOMPARE(stored.staffId, 0);
        QVERIFY(!stored.notified.isValid());
    }

    // A part line moves stock out of the technician's van (depot 0 while nobody is assigned),
    // follows the record's staff and number, and goes with its line; the service items move nothing.
    void partLinesMoveStock()
    {
        VK_REQUIRE_DB();
        Firm firm;
        TDataModul &dm = firm.dm();
        FaultRecord f = firm.fault(QStringLiteral("700"));
        saveFault(dm, f);
        // The line id is kept because the stock movement refers to it as DetayId and removeLine
        // needs it at the end.
        const int line = saveProductLine(dm, firm.part_line(f.id, 3), f.number, FaultVoucher);
        // Nobody is assigned yet, so the 3 pieces leave depot 0, which never received any and goes
        // to -3. The total of the part falls from 10 to 7 all the same.
        QCOMPARE(firm.remaining(0), -3.0);
        QCOMPARE(scalar(dm, QStringLiteral("SELECT KalanAdet FROM dp_stok WHERE StokId = ?"), {firm.part}).toDouble(), 7.0);

        // Only the record is saved here, not the line. The existing movement has to follow the new
        // staff: depot 0 returns to 0 and the van takes over the -3.
        f.staffId = firm.technician;
        saveFault(dm, f);
        QCOMPARE(firm.remaining(0), 0.0);
        QCOMPARE(firm.remaining(firm.van), -3.0);
        // Joins three columns so that one comparison covers them. The last one, 700, is the number
        // of the fault and not an id.
        QCOMPARE(scalar(dm, QStringLiteral("SELECT CONCAT(KayitTipi, '/', IslemTipi, '/', BelgeNo) FROM dp_shareket WHERE DetayId = ? AND KayitTipi = 10"),
                        {line}).toString(),
                 QStringLiteral("10/2/700"));

        // the record's summary follows its lines with the next save
        QCOMPARE(loadFault(dm, f.id)->summary, QStringLiteral("Kontaktör [3 Adet]"));
        // Passing 0 as the line id adds a new repair line; invoicedLinesFrozen passes an existing
        // id there to rewrite one. The record is saved again afterwards, since that is when the
        // summary takes the line in.
        saveRepairLine(dm, f.id, 0, 1, QStringLiteral("Kapı ayarı"), QStringLiteral("Zemin kat"));
        saveFault(dm, f);
        QCOMPARE(loadFault(dm, f.id)->summary, QStringLiteral("Kontaktör [3 Adet] + Kapı ayarı (Zemin kat)"));

        Line fee = firm.part_line(f.id, 1);
        // Turns the part into one of the service items. The count below stays at 1, the movement
        // of the first line, so this one took no stock.
        fee.stockId = 2;
        fee.code = QStringLiteral("ARZ");
        saveProductLine(dm, fee, f.number, FaultVoucher);
        QCOMPARE(scalar(dm, QStringLiteral("SELECT COUNT(*) FROM dp_shareket WHERE KayitTipi = 10")).toInt(), 1);

        // Removing the line is enough to take its movement away and bring the van back to 0; the
        // record is not saved again.
        removeLine(dm, line);
        QCOMPARE(firm.remaining(firm.van), 0.0);
        QCOMPARE(scalar(dm, QStringLiteral("SELECT COUNT(*) FROM dp_shareket WHERE KayitTipi = 10")).toInt(), 0);
    }

    // An invoiced line is frozen: not rewritten, not deleted, and it keeps its record.
    void invoicedLinesFrozen()
    {
        VK_REQUIRE_DB();
        Firm firm;
        TDataModul &dm = firm.dm();
        FaultRecord f = firm.fault(QStringLiteral("710"));
        saveFault(dm, f);
        Line l = firm.part_line(f.id, 1);
        // The returned id makes the second saveProductLine below a rewrite of this line instead of
        // a new one.
        l.id = saveProductLine(dm, l, f.number, FaultVoucher);
        const int repair = saveRepairLine(dm, f.id, 0, 1, QStringLiteral("Kapı ayarı"), QString());
        exec(dm, QStringLiteral("INSERT INTO ch_fatura (FaturaId, KayitTipi, IslemTipi, CariId) VALUES (77, 0, 2, ?)"), {firm.customer});
        // Puts both lines of the record on invoice 77, the product line as well as the repair
        // line.
        exec(dm, QStringLiteral("UPDATE arzbkm_detay SET FaturaId = 77 WHERE ArzBkmId = ?"), {f.id});

        l.quantity = 5;
        // The forbidden rewrite of the product line arrives as a DbError, the other three attempts
        // as a Refusal, so a caller has to be ready for both types.
        QVERIFY_THROWS_EXCEPTION(DbError, saveProductLine(dm, l, f.number, FaultVoucher));
        QVERIFY_THROWS_EXCEPTION(Refusal, saveRepairLine(dm, f.id, repair, 1, QStringLiteral("Başka"), QString()));
        QVERIFY_THROWS_EXCEPTION(Refusal, removeLine(dm, repair));
        QVERIFY(hasInvoicedLine(dm, f.id));
        QVERIFY_THROWS_EXCEPTION(Refusal, removeRecord(dm, f.id));
        // Two lines of one piece each. A sum of 6 would mean that the quantity of 5 had got
        // through, a sum of 1 that a line had been deleted.
        QCOMPARE(scalar(dm, QStringLiteral("SELECT SUM(Adet) FROM arzbkm_detay WHERE ArzBkmId = ?"), {f.id}).toDouble(), 2.0);

        // archived lines do not hold the record
        exec(dm, QStringLiteral("UPDATE arzbkm_detay SET FaturaId = -1 WHERE ArzBkmId = ?"), {f.id});
        removeRecord(dm, f.id);
        QCOMPARE(scalar(dm, QStringLiteral("SELECT COUNT(*) FROM arzbkm_detay")).toInt(), 0);
    }

    // Deleting a record takes everything that hangs on it and frees what pointed at it.
    void deleteCascades()
    {
        VK_REQUIRE_DB();
        Firm firm;
        TDataModul &dm = firm.dm();
        // The only warning in the table. The fault below refers to it by id 1, and the check after
        // the save fails if it was given another id.
        exec(dm, QStringLiteral("INSERT INTO ikazemir (TesisId, Ariza, Aciklama) VALUES (?, 1, 'Kapı kilidi kontrol')"), {firm.site});
        FaultRecord f = firm.fault(QStringLiteral("720"));
        f.staffId = firm.technician;
        f.warningIds = {1};
        f.formDelivered = true;
        f.deliveredAt = at(QStringLiteral("2026-03-03 10:00"));
        saveFault(dm, f);
        saveProductLine(dm, firm.part_line(f.id, 2), f.number, FaultVoucher);
        exec(dm, QStringLiteral("INSERT INTO arzbkm_personel (KayitTipi, KayitId, PerId) VALUES (1, ?, 99)"), {f.id});
        exec(dm, QStringLiteral("INSERT INTO bakimkriter_kontrol (ArzBkmId, TesisId, KontrolId, Yil, Ay, Sonuc) VALUES (?, ?, 1, 2026, 3, 1)"),
             {f.id, firm.site});
        // These checks come before the delete, so that the zeros at the end prove a removal and
        // not rows that were never written.
        QCOMPARE(scalar(dm, QStringLiteral("SELECT ArzBkmId FROM ikazemir")).toInt(), f.id);
        QCOMPARE(scalar(dm, QStringLiteral("SELECT COUNT(*) FROM arzbkmsure_ist WHERE ArzBkmId = ?"), {f.id}).toInt(), 1);
        QCOMPARE(firm.remaining(firm.van), -2.0);

        // a maintenance visit of the same site marks its month, and its delete frees it again
        exec(dm, QStringLiteral("SELECT arzBkm_bakim_iu(0, '9001', '2026-03-05', ?, ?, '', '', 1, '', 3, '', '', 0, 0, '', '', 0, 0)"),
             {firm.site, firm.technician});
        // exec() drops the id the function may return, so it is read back here; this visit is the
        // only record with KayitTipi 1.
        const int visit = scalar(dm, QStringLiteral("SELECT MAX(ArzBkmId) FROM arzbkm WHERE KayitTipi = 1")).toInt();
        // The visit is dated 5 March, so the flag of the third month is the one that has to be set
        // now and cleared after the delete.
        QCOMPARE(scalar(dm, QStringLiteral("SELECT BakimAy3 FROM tesis_bakimay WHERE TesisId = ?"), {firm.site}).toInt(), 1);

        removeRecord(dm, f.id);
        removeRecord(dm, visit);
        // The name is appended to the count statement, which lets the last entry carry its own
        // WHERE. It is needed there because the receipt booked by Firm has another KayitTipi and
        // stays in the table.
        for (const QString &table : {QStringLiteral("arzbkm"), QStringLiteral("arzbkm_detay"), QStringLiteral("arzbkm_personel"),
                                     QStringLiteral("arzbkm_form_teslim"), QStringLiteral("bakimkriter_kontrol"),
                                     QStringLiteral("arzbkmsure_ist"), QStringLiteral("dp_shareket WHERE KayitTipi = 10")})
            QVERIFY2(scalar(dm, QStringLiteral("SELECT COUNT(*) FROM ") + table).toInt() == 0, qPrintable(table));
        // The warning itself survives the delete; only its link to the fault goes back to 0, so it
        // can be taken up by another record.
        QCOMPARE(scalar(dm, QStringLiteral("SELECT ArzBkmId FROM ikazemir")).toInt(), 0);
        QCOMPARE(scalar(dm, QStringLiteral("SELECT BakimAy3 FROM tesis_bakimay WHERE TesisId = ?"), {firm.site}).toInt(), 0);
        QCOMPARE(firm.remaining(firm.van), 0.0);
    }

    // A closing result puts an out-of-service site back in service and closes its open record; a
    // result of follow-up puts the site under follow-up.
    void putBackInService()
    {
        VK_REQUIRE_DB();
        Firm firm;
        TDataModul &dm = firm.dm();
        FaultRecord open = firm.fault(QStringLiteral("730"));
        open.resultId = 3; // out of service
        saveFault(dm, open);
        QCOMPARE(scalar(dm, QStringLiteral("SELECT DurumServisDisi FROM tesis WHERE TesisId = ?"), {firm.site}).toInt(), 3);

        FaultRecord closing = firm.fault(QStringLiteral("731"));
        closing.resultId = 1;
        closing.putBackInService = false; // the user said No: the result is saved all the same
        saveFault(dm, closing);
        QCOMPARE(loadFault(dm, closing.id)->resultId, 1);
        // Result 1 is stored, yet the site keeps state 3, because the change of state depends on
        // putBackInService as well as on the result.
        QCOMPARE(scalar(dm, QStringLiteral("SELECT DurumServisDisi FROM tesis WHERE TesisId = ?"), {firm.site}).toInt(), 3);

        // Saving the same record again with consent is enough: the state goes from 3 to 0, and the
        // open record now points to the one that closed it.
        closing.putBackInService = true;
        saveFault(dm, closing);
        QCOMPARE(scalar(dm, QStringLiteral("SELECT DurumServisDisi FROM tesis WHERE TesisId = ?"), {firm.site}).toInt(), 0);
        QCOMPARE(scalar(dm, QStringLiteral("SELECT IlgiliFisId FROM arzbkm WHERE ArzBkmId = ?"), {open.id}).toInt(), closing.id);
    }

    // Two workstations saving the same number: the server refuses the second. A number the user
    // typed is refused with the window's message; the proposed one moves on to the next free number.
    void sameNumberFromTwoWorkstations()
    {
        VK_REQUIRE_DB();
        Firm firm;
        TDataModul &dm = firm.dm();
        exec(dm, QStringLiteral("UPDATE ") + dm.central(QStringLiteral("ayarlar"))
                     + QStringLiteral(" SET OtoArizaFisNo = 1, SonArizaFisNo = 800"));
        // Firm has already loaded the settings in its constructor, so the changed row takes effect
        // only after this second load.
        Settings::load(dm);

        // A plain insert that does not go through saveFault, so it is left to the server to keep
        // the two equal numbers apart.
        const QString insert = QStringLiteral("INSERT INTO ") + firm.fx.companyDb()
                               + QStringLiteral(".arzbkm (KayitTipi, FisNo, Tarih, TesisId) VALUES (0, ?, '2026-03-02', ?)");
        {
            // The other insert is started before saveFault and finished after it, so the two
            // overlap. started() is checked first, because without it the save would have nothing
            // to collide with.
            OtherWorkstation other(firm.fx, insert, {QStringLiteral("800"), firm.site});
            QVERIFY2(other.started(), qPrintable(other.failure()));
            FaultRecord typed = firm.fault(QStringLiteral("800"));
            QVERIFY_THROWS_EXCEPTION(Refusal, saveFault(dm, typed));
            other.finish();
        }
        {
            OtherWorkstation other(firm.fx, insert, {QStringLiteral("801"), firm.site});
            QVERIFY2(other.started(), qPrintable(other.failure()));
            FaultRecord proposed = firm.fault(QStringLiteral("801"));
            // Marks 801 as a suggestion of the program and not an entry of the user. With 801 held
            // by the other workstation, the save goes on to 802 and mentions it in numberNote
            // instead of throwing.
            proposed.numberProposed = true;
            const SaveResult r = saveFault(dm, proposed);
            other.finish();
            QCOMPARE(r.number, QStringLiteral("802"));
            QVERIFY(r.numberNote.contains(QStringLiteral("802")));
        }
        // 800 and 801 come from the other workstation and 802 from the proposal; the refused
        // record left no row. The stored counter then stands at 803, one past the last number
        // used.
        QCOMPARE(scalar(dm, QStringLiteral("SELECT COUNT(*) FROM arzbkm WHERE KayitTipi = 0")).toInt(), 3);
        QCOMPARE(scalar(dm, QStringLiteral("SELECT COUNT(DISTINCT FisNo) FROM arzbkm WHERE KayitTipi = 0")).toInt(), 3);
        QCOMPARE(scalar(dm, QStringLiteral("SELECT SonArizaFisNo FROM ") + dm.central(QStringLiteral("ayarlar"))).toInt(), 803);
        // records without a number repeat freely; so do a fault and a maintenance visit of one number
        FaultRecord a = firm.fault(), b = firm.fault(QStringLiteral("0"));
        // These last three statements have no comparison of their own: the test passes if none of
        // them throws. A null number and "0" both count as no number, and the visit may share 800
        // with a fault.
        saveFault(dm, a);
        saveFault(dm, b);
        exec(dm, QStringLiteral("SELECT arzBkm_bakim_iu(0, '800', '2026-03-05', ?, 0, '', '', 0, '', 3, '', '', 0, 0, '', '', 0, 0)"),
             {firm.site});
    }

    // The second fault of a site within 30 days sends nothing; the third mails the notice to the
    // address of the settings from the account they name, after the record is saved.
    void thirdFaultIn30DaysMails()
    {
        VK_REQUIRE_DB();
        // The certificate of the mail peer is issued by an authority made for this test, so it has
        // to exist before the peer is started with it.
        TestCa ca;
        SmtpPeer::Options o;
        o.tls = SmtpPeer::Tls::StartTls;
        o.certificate = ca.serverCertificate();
        QVERIFY2(ca.ok(), qPrintable(ca.error()));
        o.user = QStringLiteral("ariza");
        o.password = QStringLiteral("p@ss");
        SmtpPeer peer(o);
        QVERIFY2(peer.ok(), qPrintable(peer.error()));
        Firm firm;
        TDataModul &dm = firm.dm();
        // The workstation has to be given the certificate of the test authority before the first
        // mail, or the encrypted connection to the peer would not be accepted.
        QVERIFY(firm.fx.setWorkstationSetting(QStringLiteral("EPosta"), QStringLiteral("GuvenilenSertifika"), ca.caFile()));
        MailAccounts::Account a;
        // The settings below name the sender by this same text, which is how the notice finds its
        // account. Change both together.
        a.senderName = QStringLiteral("Arıza Bildirim");
        a.address = QStringLiteral("ariza@asansor.example");
        a.user = o.user;
        a.password = o.password;
        a.host = QStringLiteral("127.0.0.1");
        a.port = peer.port();
        MailAccounts::save(dm, a);
        exec(dm, QStringLiteral("UPDATE ") + dm.central(QStringLiteral("ayarlar"))
                     + QStringLiteral(" SET ArizaEPostaGonder = 1, ArizaEPostaGonderen = 'Arıza Bildirim', "
                                      "ArizaEPostaAlan = 'teknik@asansor.example'"));

        // A fixed day passed to saveFault, so the 30-day count does not depend on the clock of the
        // machine.
        const QDate today(2026, 3, 20);
        // 38 days before the fixed day, 18 in February and 20 in March, so it must not be counted.
        exec(dm, QStringLiteral("INSERT INTO arzbkm (KayitTipi, Tarih, TesisId) VALUES (0, '2026-02-10', ?)"), {firm.site});
        int counts[2] = {0, 0};
        // Faults on 20 and 19 March bring the count to 1 and then 2; the record being saved is
        // included in it.
        for (int i = 0; i < 2; ++i) {
            FaultRecord f = firm.fault();
            f.date = today.addDays(-i);
            const SaveResult r = saveFault(dm, f, today);
            counts[i] = r.recentFaults;
            // saveFault only reports the count and leaves the mail to its caller. With 1 and 2
            // this branch is not entered, so the peer must still be without messages after the
            // loop.
            if (r.recentFaults > 2)
                QCOMPARE(sendRepeatNotice(dm, repeatNoticeText(QStringLiteral("Çınar Yönetimi"), QStringLiteral("Çınar Apt. A Blok"),
                                                               r.recentFaults, today)),
                         QString());
        }
        // the record of 2026-02-10 is older than 30 days
        QCOMPARE(counts[0], 1);
        QCOMPARE(counts[1], 2);
        QVERIFY(peer.messages().isEmpty());

        FaultRecord third = firm.fault();
        third.date = today;
        const SaveResult r = saveFault(dm, third, today);
        QCOMPARE(r.recentFaults, 3);
        const QString text = repeatNoticeText(QStringLiteral("Çınar Yönetimi"), QStringLiteral("Çınar Apt. A Blok"), 3, today);
        // The two figures come from the same count: 3 - 1 = 2 faults opened before, and the third
        // record made now.
        QVERIFY(text.contains(QStringLiteral("2 Defa Arıza Kaydı Açılmış")));
        QVERIFY(text.contains(QStringLiteral("3. Kaydı Oluşturulmuştur")));
        // An empty string means that the mail was sent; otherwise the reason comes back as text.
        QCOMPARE(sendRepeatNotice(dm, text), QString());
        // Waits up to 10 seconds for the peer to take the message in before reading it, and shows
        // the log of the peer if none arrives.
        QVERIFY2(peer.waitForMessages(1, 10000), qPrintable(peer.log()));
        const SmtpPeer::Received m = peer.messages().first();
        QCOMPARE(m.rcptTo, QStringList{QStringLiteral("teknik@asansor.example")});
        QCOMPARE(m.subject, QStringLiteral("Vinkoral Otomatik Asansör - Arıza Bildirimi"));
        QVERIFY(m.body.contains(QStringLiteral("[ Çınar Yönetimi - Çınar Apt. A Blok ]")));

        // a mail server that refuses leaves the record saved and says why
        exec(dm, QStringLiteral("UPDATE ") + dm.central(QStringLiteral("eposta_ayarlar")) + QStringLiteral(" SET Port = 1"));
        QVERIFY(!sendRepeatNotice(dm, text).isEmpty());
        QVERIFY(loadFault(dm, r.id));
    }
};

// Both classes carry Q_OBJECT inside a .cpp file, so the output of moc has to be included after
// their definitions, as the last line does.
VK_TEST(TestServiceTexts)
VK_TEST(TestFaultRecords)
#include "tst_ServiceRecords.moc"
