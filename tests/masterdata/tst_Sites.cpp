/*
 * Checks the rules of SiteStore, first as plain functions on dates, colours and month lists, then
 * against a real company database. Each database test installs its own Fixture, logs in to the
 * company and takes the data module from it, in that order, before adding the customer its sites
 * refer to. The helpers start a site from SiteStore::newSite, pack it with its fees into a
 * SaveRequest and hand it to SiteStore::save. Results are read back with SiteStore::load or with
 * direct SQL, which also stands in for the other windows that write to the same tables.
 */
#include <QTest>

#include <functional>

#include "frame/DataModule.h"
#include "frame/Db.h"
#include "frame/Dialogs.h"
#include "frame/Settings.h"
#include "masterdata/SiteStore.h"
#include "support/TestDb.h"
#include "support/TestRegistry.h"

using SiteStore::Site;
using SiteStore::SpecialFee;

namespace {

// Runs SQL past SiteStore, so a test sees what the table holds and not what load() makes of it.
// The Query is a temporary; the value leaves as a QVariant before it is destroyed.
QVariant scalar(TDataModul &dm, const QString &sql)
{
    return dm.newCompanyQuery().exec(sql).scalar();
}

// Inserts the card with plain SQL and returns its id. The address is fixed because
// saveKeepsWhatOthersWrote() expects a new site of this customer to carry the same 'Moda Cd. 5'.
int addCustomer(TDataModul &dm, const QString &code)
{
    Query q = dm.newCompanyQuery();
    q.prepare(QStringLiteral("INSERT INTO cari (CariTip, CariKod, Unvani, Adres, DovizId) VALUES (1, ?, ?, 'Moda Cd. 5', 1)"));
    q.addBind(code).addBind(code + QStringLiteral(" Yönetimi")).exec();
    // The id has to come from the query that did the insert, hence the named Query here instead of
    // a temporary one.
    return q.lastInsertId().toInt();
}

// Builds an unsaved site: newSite() supplies the defaults taken from the customer, and the caller
// may overwrite more columns before save(). Without a registration the column is an empty text,
// which may repeat between sites.
Site site(TDataModul &dm, int customerId, const QString &name, const QString &registration = QString())
{
    Site s = SiteStore::newSite(dm, customerId);
    s.insert(QStringLiteral("TesisAdi"), name);
    s.insert(QStringLiteral("SicilNo"), registration);
    // Six stops leave room for the three stop names one test stores; a save with more names than
    // stops is refused.
    s.insert(QStringLiteral("Durak"), 6);
    return s;
}

// Returns the id of the saved site. Leaving out the fees sends an empty list, so a test that saves
// a loaded site again passes loadFees() along to keep its fee rows.
int save(TDataModul &dm, const Site &s, const QList<SpecialFee> &fees = {})
{
    SiteStore::SaveRequest r;
    r.site = s;
    r.fees = fees;
    return SiteStore::save(dm, r);
}

// The text of the refusal the call throws (empty when it throws none).
QString refusalOf(const std::function<void()> &call)
{
    // Only a Refusal is turned into text. An exception of another type, such as a database error,
    // passes through and fails the test instead of looking like an empty answer.
    try {
        call();
    } catch (const Refusal &r) {
        return r.text();
    }
    return {};
}

// Runs a list source as a grid would and returns the keys. The ORDER BY on the key makes the
// result comparable with a fixed list, whatever order the server finds the rows in.
QList<int> listed(TDataModul &dm, const ListQuery &l)
{
    Query q = dm.newCompanyQuery();
    q.prepare(l.sql + QStringLiteral(" ORDER BY ") + l.keyField);
    // The binds are positional, so they must be added in the order in which the source lists them.
    for (const QVariant &b : l.binds)
        q.addBind(b);
    q.exec();
    QList<int> ids;
    while (q.next())
        ids << q.value(l.keyField).toInt();
    return ids;
}

} // namespace

class TestSites : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test calls a slot ending in _data first and then runs the slot of the same name once for
    // each row, with QFETCH picking the columns by name.
    void nextInspection_data()
    {
        QTest::addColumn<int>("label");
        QTest::addColumn<QDate>("next");
        const QDate last(2024, 2, 29);
        QTest::newRow("green: a year, leap day to 28 February") << 1 << QDate(2025, 2, 28);
        QTest::newRow("blue: a year") << 2 << QDate(2025, 2, 28);
        // 120 days from 29 February 2024 is 28 June 2024: 31 days to the end of March, 61 to the
        // end of April, 92 to the end of May, and 28 more.
        QTest::newRow("yellow: 120 days") << 3 << last.addDays(120);
        // Written as a date to check the day count independently: 31 days lead to 31 March and 29
        // more to 29 April, 60 together.
        QTest::newRow("red: 60 days") << 4 << QDate(2024, 4, 29);
        QTest::newRow("no label: none") << 0 << QDate();
    }
    void nextInspection()
    {
        QFETCH(int, label);
        QFETCH(QDate, next);
        QCOMPARE(SiteStore::nextInspection(QDate(2024, 2, 29), label), next);
        // Without a last inspection there is no next one, whatever the label; this runs for every
        // row, label 0 included.
        QVERIFY(!SiteStore::nextInspection(QDate(), label).isValid());
    }

    // The rows sit on both sides of each limit: up to 15 days, overdue included, one colour; 16 to
    // 30 the second; from 31 the third.
    void daysLeftColour_data()
    {
        QTest::addColumn<int>("days");
        QTest::addColumn<int>("colour");
        QTest::newRow("overdue") << -3 << 0xFEB1B4;
        QTest::newRow("15") << 15 << 0xFEB1B4;
        QTest::newRow("16") << 16 << 0xFFFFB0;
        QTest::newRow("30") << 30 << 0xFFFFB0;
        QTest::newRow("31") << 31 << 0xC2FEB1;
    }
    void daysLeftColour()
    {
        QFETCH(int, days);
        QFETCH(int, colour);
        QCOMPARE(SiteStore::daysLeftColour(days), colour);
    }

    // startChanged tells which end the user edited. It matters only when the two ends cross: the
    // edited end keeps its month and the other one moves into that month.
    void feePeriods_data()
    {
        QTest::addColumn<QDate>("from");
        QTest::addColumn<QDate>("to");
        QTest::addColumn<bool>("startChanged");
        QTest::addColumn<QDate>("alignedFrom");
        QTest::addColumn<QDate>("alignedTo");
        QTest::newRow("mid-month to month ends") << QDate(2024, 1, 17) << QDate(2024, 2, 3) << true << QDate(2024, 1, 1)
                                                 << QDate(2024, 2, 29);
        QTest::newRow("February of a common year") << QDate(2025, 2, 10) << QDate(2025, 2, 10) << true
                                                   << QDate(2025, 2, 1) << QDate(2025, 2, 28);
        // The start was edited to June while the end is still in March, so the end jumps to 30
        // June and the period becomes that one month.
        QTest::newRow("start passes end: end follows") << QDate(2024, 6, 9) << QDate(2024, 3, 9) << true
                                                       << QDate(2024, 6, 1) << QDate(2024, 6, 30);
        // The same crossing with the end edited: February wins, the start moves back to the 1st,
        // and the leap year gives the 29th as the last day.
        QTest::newRow("end before start: start follows") << QDate(2024, 6, 9) << QDate(2024, 2, 9) << false
                                                         << QDate(2024, 2, 1) << QDate(2024, 2, 29);
    }
    void feePeriods()
    {
        QFETCH(QDate, from);
        QFETCH(QDate, to);
        QFETCH(bool, startChanged);
        // alignPeriod() changes both dates in place, so the fetched values serve as input here and
        // as result below.
        SiteStore::alignPeriod(from, to, startChanged);
        // QTEST compares the variable with the column of that name in the current data row.
        QTEST(from, "alignedFrom");
        QTEST(to, "alignedTo");
    }

    void monthsAndStops()
    {
        QList<bool> m(12, true);
        // Index 1 is February, since the list counts from 0 while the stored text counts months
        // from 01.
        m[1] = false;
        const QString list = SiteStore::monthList(m);
        QCOMPARE(list, QStringLiteral("01=1|02=0|03=1|04=1|05=1|06=1|07=1|08=1|09=1|10=1|11=1|12=1"));
        QCOMPARE(SiteStore::months(list), m);
        // An empty text means that no choice was stored, and it reads as all twelve months on, not
        // as none.
        QCOMPARE(SiteStore::months(QString()), QList<bool>(12, true));
        // The stop names are stored in one text with "|" between them, so a name holding that
        // character would come back as two.
        QVERIFY(!SiteStore::nameProblem(QStringLiteral("Zemin | Giriş")).isEmpty());
        QVERIFY(SiteStore::nameProblem(QStringLiteral("Zemin")).isEmpty());
    }

    // A save writes every column the window holds, keeps what the window does not show (notes of
    // other windows, inspection, out-of-service state) and puts fees on month boundaries.
    void saveKeepsWhatOthersWrote()
    {
        // The fixture has to outlive the data module reference below, which belongs to it.
        TestDb::Fixture fx;
        fx.install();
        fx.loginToCompany();
        TDataModul &dm = fx.dm();
        const int customer = addCustomer(dm, QStringLiteral("C1"));
        Site s = site(dm, customer, QStringLiteral("Güneş Apt."), QStringLiteral("TS-1"));
        s.insert(QStringLiteral("Latitude"), 40.9876543);
        s.insert(QStringLiteral("Longitude"), 29.0234567);
        s.insert(QStringLiteral("DurakList"), QStringLiteral("Otopark|Zemin|1. Kat"));
        // The period runs from 14 February to 2 March and is expected to be stored as 1 February
        // to 31 March: each end moves outwards to the edge of its own month.
        const int id = save(dm, s, {{0, QDate(2024, 2, 14), QDate(2024, 3, 2), 1500, QStringLiteral("Revizyon")}});
        QVERIFY(id > 0);
        // The test never sets an address on the site; it arrives from the customer card by way of
        // newSite().
        QCOMPARE(scalar(dm, QStringLiteral("SELECT Adres FROM tesis WHERE TesisId = %1").arg(id)).toString(),
                 QStringLiteral("Moda Cd. 5"));
        QCOMPARE(scalar(dm, QStringLiteral("SELECT CONCAT(BaslamaTarihi, '/', BitisTarihi) FROM tesis_bakimucret "
                                           "WHERE TesisId = %1").arg(id)).toString(),
                 QStringLiteral("2024-02-01/2024-03-31"));

        // The bulk window, the inspections and the service records write these meanwhile.
        dm.newCompanyQuery().exec(QStringLiteral("UPDATE tesis SET DurumBakimAck = 'Yönetim değişti', DurumServisDisi = 3, "
                                                 "DurumServisDisiAck = 'Halat değişecek', KontrolTarih = '2026-03-01', "
                                                 "KontrolRenk = 3 WHERE TesisId = %1").arg(id));
        // Loading after the update matters: the Site now carries the values written meanwhile, and
        // the save that follows must put them back unchanged.
        std::optional<Site> loaded = SiteStore::load(dm, id);
        QVERIFY(loaded);
        loaded->insert(QStringLiteral("TesisAdi"), QStringLiteral("Güneş Apartmanı"));
        save(dm, *loaded, SiteStore::loadFees(dm, id));
        // Even a caller that passes the notes empty does not erase them.
        Site blankNotes = *SiteStore::load(dm, id);
        blankNotes.insert(QStringLiteral("DurumBakimAck"), QString());
        blankNotes.insert(QStringLiteral("DurumServisDisiAck"), QString());
        save(dm, blankNotes, SiteStore::loadFees(dm, id));

        const Site after = *SiteStore::load(dm, id);
        QCOMPARE(after.value(QStringLiteral("TesisAdi")).toString(), QStringLiteral("Güneş Apartmanı"));
        QCOMPARE(after.value(QStringLiteral("DurumBakimAck")).toString(), QStringLiteral("Yönetim değişti"));
        QCOMPARE(after.value(QStringLiteral("DurumServisDisi")).toInt(), 3);
        QCOMPARE(after.value(QStringLiteral("DurumServisDisiAck")).toString(), QStringLiteral("Halat değişecek"));
        QCOMPARE(after.value(QStringLiteral("KontrolTarih")).toDate(), QDate(2026, 3, 1));
        QCOMPARE(after.value(QStringLiteral("KontrolRenk")).toInt(), 3);
        // Seven decimals must survive the round trip through the column; a narrower type would
        // shift the position on the map.
        QCOMPARE(after.value(QStringLiteral("Latitude")).toDouble(), 40.9876543);
        QCOMPARE(after.value(QStringLiteral("Longitude")).toDouble(), 29.0234567);
        QCOMPARE(SiteStore::stopNames(after.value(QStringLiteral("DurakList")).toString()).size(), 3);
        QCOMPARE(after.value(QStringLiteral("SFesih")).toDate(), SiteStore::openEnd());
        QVERIFY(!after.value(QStringLiteral("GarantiTarih")).toDate().isValid());
        // The fees were loaded and saved twice more, and one row remains: saving replaces or
        // updates the stored fees and does not add them again.
        QCOMPARE(scalar(dm, QStringLiteral("SELECT COUNT(*) FROM tesis_bakimucret WHERE TesisId = %1").arg(id)).toInt(), 1);
    }

    // Registration numbers are unique while set; empty and "0" repeat; the server refuses a
    // duplicate that passed the check (another workstation saved it first).
    void registrationNumbers()
    {
        TestDb::Fixture fx;
        fx.install();
        fx.loginToCompany();
        TDataModul &dm = fx.dm();
        const int customer = addCustomer(dm, QStringLiteral("C1"));
        // The id is kept so that the check below can leave this very site out of the search.
        const int first = save(dm, site(dm, customer, QStringLiteral("A"), QStringLiteral("TS-7")));
        // The number is found despite the spaces around it. The last argument is the site to
        // ignore: 0 ignores none, while the site's own id lets it keep its number when saved
        // again.
        QVERIFY(SiteStore::registrationTaken(dm, QStringLiteral(" TS-7 "), 0));
        QVERIFY(!SiteStore::registrationTaken(dm, QStringLiteral("TS-7"), first));
        QVERIFY_THROWS_EXCEPTION(SiteStore::RegistrationTaken,
                                 save(dm, site(dm, customer, QStringLiteral("B"), QStringLiteral("TS-7"))));
        // Both values appear twice, so the second round proves that each of them may repeat.
        for (const QString &free : {QString(), QStringLiteral("0"), QString(), QStringLiteral("0")})
            QVERIFY(save(dm, site(dm, customer, QStringLiteral("Boş"), free)) > 0);
        // A direct insert goes round the check in SiteStore, so the DbError shows that the table
        // itself holds the rule.
        QVERIFY_THROWS_EXCEPTION(DbError, dm.newCompanyQuery().exec(QStringLiteral(
                                              "INSERT INTO tesis (CariId, TesisAdi, SicilNo) VALUES (%1, 'X', 'TS-7')")
                                                                       .arg(customer)));
        QCOMPARE(scalar(dm, QStringLiteral("SELECT COUNT(*) FROM tesis WHERE SicilNo = 'TS-7'")).toInt(), 1);
    }

    // What a save refuses leaves nothing behind: not the site, not its fees.
    void refusedSavesWriteNothing()
    {
        TestDb::Fixture fx;
        fx.install();
        fx.loginToCompany();
        TDataModul &dm = fx.dm();
        const int customer = addCustomer(dm, QStringLiteral("C1"));
        Site tooManyStops = site(dm, customer, QStringLiteral("A"));
        tooManyStops.insert(QStringLiteral("Durak"), 2);
        // Three names for two stops. The number in the expected message is the stop count, not the
        // count of names.
        tooManyStops.insert(QStringLiteral("DurakList"), QStringLiteral("Zemin|1|2"));
        QCOMPARE(refusalOf([&] { save(dm, tooManyStops); }), QStringLiteral("2 Adet durak adı girebilirsiniz"));
        // Both periods contain June 2024, which is enough to count as an overlap.
        const QList<SpecialFee> overlapping{{0, QDate(2024, 1, 1), QDate(2024, 6, 30), 100, {}},
                                            {0, QDate(2024, 6, 1), QDate(2024, 12, 31), 200, {}}};
        QVERIFY(!SiteStore::overlapProblem(overlapping).isEmpty());
        // A period that starts on 1 July, the day after the first one ends on 30 June, is
        // accepted; neighbours may touch.
        QVERIFY(SiteStore::overlapProblem({overlapping[0], {0, QDate(2024, 7, 1), QDate(2024, 7, 31), 1, {}}}).isEmpty());
        QVERIFY(refusalOf([&] { save(dm, site(dm, customer, QStringLiteral("B")), overlapping); })
                    .startsWith(QStringLiteral("Özel bakım ücreti dönemleri çakışıyor")));
        Site piped = site(dm, customer, QStringLiteral("C | D"));
        QCOMPARE(refusalOf([&] { save(dm, piped); }), QStringLiteral("İsimlerde \"|\" karakteri kullanılamaz!"));
        // A fee row the server refuses rolls the site back with it.
        QVERIFY_THROWS_EXCEPTION(DbError, save(dm, site(dm, customer, QStringLiteral("E")),
                                               {{0, QDate(2024, 1, 1), QDate(2024, 1, 31), 100,
                                                 QString(300, QLatin1Char('x'))}}));
        // The counts have no WHERE and so cover every refused save above at once; they hold
        // because this test saves no site successfully.
        QCOMPARE(scalar(dm, QStringLiteral("SELECT COUNT(*) FROM tesis")).toInt(), 0);
        QCOMPARE(scalar(dm, QStringLiteral("SELECT COUNT(*) FROM tesis_bakimucret")).toInt(), 0);
    }

    // A template gives its data to a new site, but not what belongs to its own lift.
    void templateCopy()
    {
        TestDb::Fixture fx;
        fx.install();
        fx.loginToCompany();
        TDataModul &dm = fx.dm();
        const int customer = addCustomer(dm, QStringLiteral("C1"));
        // The template gets both kinds of columns: those that a similar lift shares, such as fee
        // and capacity, and those that identify this one lift or its place.
        Site t = site(dm, customer, QStringLiteral("A Blok"), QStringLiteral("TS-1"));
        for (const auto &[column, value] : QList<QPair<QString, QVariant>>{
                 {QStringLiteral("KimlikNo"), QStringLiteral("34-1")}, {QStringLiteral("SeriNo"), QStringLiteral("SN1")},
                 {QStringLiteral("Latitude"), 41.0}, {QStringLiteral("Longitude"), 29.0},
                 {QStringLiteral("BakimUcret"), 1250.0}, {QStringLiteral("Kapasite"), 630}})
            t.insert(column, value);
        const int templateId = save(dm, t);
        // Inspection and out-of-service state are set by SQL, as in the test of kept values, so
        // that the copy has something to drop.
        dm.newCompanyQuery().exec(QStringLiteral("UPDATE tesis SET KontrolTarih = '2026-01-10', KontrolRenk = 4, "
                                                 "DurumServisDisi = 3 WHERE TesisId = %1").arg(templateId));
        const Site copy = *SiteStore::fromTemplate(dm, templateId, customer);
        // Id 0 marks the copy as a site not yet stored, so saving it makes a new row and leaves
        // the template alone.
        QCOMPARE(copy.value(QStringLiteral("TesisId")).toInt(), 0);
        QCOMPARE(copy.value(QStringLiteral("BakimUcret")).toDouble(), 1250.0);
        QCOMPARE(copy.value(QStringLiteral("Kapasite")).toInt(), 630);
        for (const char *cleared : {"SicilNo", "KimlikNo", "SeriNo"})
            QVERIFY2(copy.value(QLatin1String(cleared)).toString().isEmpty(), cleared);
        // All four are read as numbers, so an absent value and a stored 0 count the same here.
        for (const char *zero : {"Latitude", "Longitude", "KontrolRenk", "DurumServisDisi"})
            QVERIFY2(copy.value(QLatin1String(zero)).toDouble() == 0, zero);
        QVERIFY(!copy.value(QStringLiteral("KontrolTarih")).toDate().isValid());
    }

    // The list: contract state, codes filter, staff, position; next inspection and its colours.
    void listFilters()
    {
        TestDb::Fixture fx;
        fx.install();
        fx.loginToCompany();
        TDataModul &dm = fx.dm();
        const int customer = addCustomer(dm, QStringLiteral("C1"));
        Site a = site(dm, customer, QStringLiteral("Lale"));
        a.insert(QStringLiteral("ProjeKodu"), QStringLiteral("PRJ-9"));
        // Only the latitude is set, and that alone is enough to keep this site out of
        // WithoutPosition below.
        a.insert(QStringLiteral("Latitude"), 41.0);
        const int ida = save(dm, a);
        Site b = site(dm, customer, QStringLiteral("Gül"));
        // The second site differs in each respect the filters look at: ended contract, no project
        // code, no position.
        b.insert(QStringLiteral("DurumBakim"), 0);
        b.insert(QStringLiteral("SFesih"), QDate(2025, 6, 30));
        const int idb = save(dm, b);
        dm.newCompanyQuery().exec(QStringLiteral("UPDATE tesis SET KontrolTarih = '2026-01-01', KontrolRenk = 4 "
                                                 "WHERE TesisId = %1").arg(ida));

        SiteStore::ListFilter f;
        // A fixed day keeps the count of days left the same whenever the test runs.
        f.today = QDate(2026, 2, 10);
        // The contract filter is left at its default here, which lists the running contracts.
        QCOMPARE(listed(dm, SiteStore::listSource(f)), QList<int>{ida});
        f.contract = SiteStore::ListFilter::Ended;
        QCOMPARE(listed(dm, SiteStore::listSource(f)), QList<int>{idb});
        f.contract = SiteStore::ListFilter::AllContracts;
        // The extra parentheses keep the comma inside the braces from splitting the macro
        // arguments.
        QCOMPARE(listed(dm, SiteStore::listSource(f)), (QList<int>{ida, idb}));
        // Part of the code in lower case finds "PRJ-9", so the match ignores case and need not
        // cover the whole code.
        f.codes = QStringLiteral("prj");
        QCOMPARE(listed(dm, SiteStore::listSource(f)), QList<int>{ida});
        // Cleared first, because the filters add up: with "prj" still set, the site without a code
        // could not appear.
        f.codes.clear();
        f.position = SiteStore::ListFilter::WithoutPosition;
        QCOMPARE(listed(dm, SiteStore::listSource(f)), QList<int>{idb});

        // Red label of 1 January: next inspection 2 March, 20 days from 10 February (yellow).
        f.position = SiteStore::ListFilter::AnyPosition;
        const ListQuery l = SiteStore::listSource(f);
        Query q = dm.newCompanyQuery();
        // The list source is used as a subquery. The id goes into the text and not into a bind, so
        // the source's own binds stay the only ones and keep their order.
        q.prepare(QStringLiteral("SELECT SonrakiKontrolTarih, KontrolKalanGun, KalanRenk, EtiketRenk FROM (") + l.sql
                  + QStringLiteral(") x WHERE TesisId = %1").arg(ida));
        for (const QVariant &v : l.binds)
            q.addBind(v);
        q.exec();
        QVERIFY(q.next());
        // 60 days from 1 January 2026: 30 to the end of January, 58 to the end of February, and 2
        // March makes 60. From 10 February that is 18 + 2 = 20 days.
        QCOMPARE(q.value(0).toDate(), QDate(2026, 3, 2));
        QCOMPARE(q.value(1).toInt(), 20);
        // The SQL works out its colours by itself; comparing with the C++ functions keeps the two
        // from drifting apart.
        QCOMPARE(q.value(2).toInt(), SiteStore::daysLeftColour(20));
        QCOMPARE(q.value(3).toInt(), SiteStore::labelColour(4));
    }

    // The bulk change writes only the ticked columns; a termination date sets the contract state.
    void bulkUpdate()
    {
        TestDb::Fixture fx;
        fx.install();
        fx.loginToCompany();
        TDataModul &dm = fx.dm();
        const int customer = addCustomer(dm, QStringLiteral("C1"));
        const int a = save(dm, site(dm, customer, QStringLiteral("A")));
        const int b = save(dm, site(dm, customer, QStringLiteral("B")));
        const int c = save(dm, site(dm, customer, QStringLiteral("C")));
        // Returns the number of sites changed. The last argument is today: 31 January lies before
        // 1 February, so both contracts count as ended.
        QCOMPARE(SiteStore::bulkUpdate(dm, {a, b},
                                       {{QStringLiteral("SFesih"), QDate(2026, 1, 31)},
                                        {QStringLiteral("BakimUcret"), 1234.5}},
                                       QDate(2026, 2, 1)),
                 2);
        // A and B fall to 0 and C stays at 1, which makes the sum over all three 1.
        QCOMPARE(scalar(dm, QStringLiteral("SELECT SUM(DurumBakim) FROM tesis")).toInt(), 1);
        QCOMPARE(scalar(dm, QStringLiteral("SELECT BakimUcret FROM tesis WHERE TesisId = %1").arg(b)).toDouble(), 1234.5);
        QCOMPARE(scalar(dm, QStringLiteral("SELECT BakimUcret FROM tesis WHERE TesisId = %1").arg(c)).toDouble(), 0.0);
        // The open end date takes the termination back, and the state returns to 1 without being
        // named in the change.
        SiteStore::bulkUpdate(dm, {a}, {{QStringLiteral("SFesih"), SiteStore::openEnd()}}, QDate(2026, 2, 1));
        QCOMPARE(scalar(dm, QStringLiteral("SELECT DurumBakim FROM tesis WHERE TesisId = %1").arg(a)).toInt(), 1);
        // The owner of a site is not among the columns a bulk change may write; such a name is
        // rejected with an exception.
        QVERIFY_THROWS_EXCEPTION(std::invalid_argument,
                                 SiteStore::bulkUpdate(dm, {a}, {{QStringLiteral("CariId"), 9}}));
    }
};

// The class is declared in a .cpp file, so the moc output has to be included below it for Q_OBJECT
// to link.
VK_TEST(TestSites)
#include "tst_Sites.moc"
