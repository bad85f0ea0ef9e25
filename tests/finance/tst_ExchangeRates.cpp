/*
 * Tests exchange rates from reading the bank's daily XML file, through downloading and storing it,
 * to hand entry, the list query and the upgrade of an older database. The sample file goes either
 * straight into ExchangeRates::parse or out through a RatePeer server that downloadToday is
 * pointed at. Tests that store rates install a database of their own, log in to a company and then
 * inspect the dovizkur table with the small helpers at the top. Locale, trusted authority and
 * network override are process-wide: the first two are set up once for the run, the override again
 * around each test row.
 */
#include <QElapsedTimer>
#include <QFile>
#include <QLocale>
#include <QTemporaryDir>
#include <QTest>

#include <clocale>
#include <cmath>
#include <memory>
#include <string>

#include "admin/SchemaUpgrade.h"
#include "finance/ExchangeRates.h"
#include "frame/DataModule.h"
#include "frame/Db.h"
#include "frame/Dialogs.h"
#include "frame/GridQuery.h"
#include "frame/IniFile.h"
#include "frame/Session.h"
#include "frame/platform/Network.h"
#include "frame/platform/ProgramFolder.h"
#include "masterdata/CurrencyStore.h"
#include "support/RatePeer.h"
#include "support/TestCa.h"
#include "support/TestDb.h"
#include "support/TestRegistry.h"

namespace {

// The currencies of a test company besides the lira. KZT is not in the daily file, XDR is there
// without a selling rate, GBP is typed in small letters, and one currency has no code at all.
struct Currencies
{
    // The ids that CurrencyStore::save returns; 0 until the currency is saved.
    int usd = 0, eur = 0, gbp = 0, jpy = 0, xdr = 0, kzt = 0, uncoded = 0;
};

// The download tests rely on these spellings: "gbp" has to match the file's GBP, and the last
// currency is saved with a null code. Four of the seven (dollar, euro, pound and yen) get a rate
// from the sample file, which is where the row count of 4 in those tests comes from.
Currencies addCurrencies(TDataModul &dm)
{
    Currencies c;
    c.usd = CurrencyStore::save(dm, 0, QStringLiteral("$"), QStringLiteral("USD"), QStringLiteral("Amerikan Doları"));
    c.eur = CurrencyStore::save(dm, 0, QStringLiteral("€"), QStringLiteral("EUR"), QStringLiteral("Euro"));
    c.gbp = CurrencyStore::save(dm, 0, QStringLiteral("£"), QStringLiteral("gbp"), QStringLiteral("İngiliz Sterlini"));
    c.jpy = CurrencyStore::save(dm, 0, QStringLiteral("¥"), QStringLiteral("JPY"), QStringLiteral("Japon Yeni"));
    c.xdr = CurrencyStore::save(dm, 0, QStringLiteral("SDR"), QStringLiteral("XDR"), QStringLiteral("Özel Çekme Hakkı"));
    c.kzt = CurrencyStore::save(dm, 0, QStringLiteral("₸"), QStringLiteral("KZT"), QStringLiteral("Kazak Tengesi"));
    c.uncoded = CurrencyStore::save(dm, 0, QStringLiteral("¤"), QString(), QStringLiteral("Kodsuz Döviz"));
    return c;
}

// Every rate row with its exact value, in id order: what "nothing changed" is compared with.
QStringList rateRows(TDataModul &dm)
{
    Query q = dm.newCompanyQuery();
    // The id is part of the snapshot, so a row that is deleted and inserted again with the same
    // rate still shows up as a change. The fixed order lets two snapshots be compared list against
    // list.
    q.exec(QStringLiteral("SELECT DovizKurId, DovizId, Tarih, Kur FROM dovizkur ORDER BY DovizKurId"));
    QStringList rows;
    // 17 significant digits are enough to tell any two doubles apart, so a rate that differs in
    // its last bit gives a different text.
    while (q.next())
        rows << QStringLiteral("%1 %2 %3 %4")
                    .arg(q.value(0).toInt())
                    .arg(q.value(1).toInt())
                    .arg(q.value(2).toDate().toString(Qt::ISODate))
                    .arg(q.value(3).toDouble(), 0, 'g', 17);
    return rows;
}

// The condition is pasted into the statement as SQL text. The default "1" is true for each row, so
// the whole table is counted.
int rateCount(TDataModul &dm, const QString &where = QStringLiteral("1"))
{
    return dm.newCompanyQuery().exec(QStringLiteral("SELECT COUNT(*) FROM dovizkur WHERE ") + where).scalar().toInt();
}

// The id of a currency's row of a day; 0 when there is none.
int rateId(TDataModul &dm, int dovizId, const QDate &day)
{
    // Would return just the first row found if a currency had two for a day. The tests that use it
    // therefore check rateCount as well.
    Query q = dm.newCompanyQuery();
    q.prepare(QStringLiteral("SELECT DovizKurId FROM dovizkur WHERE DovizId = ? AND Tarih = ?"));
    q.addBind(dovizId).addBind(Sql::date(day)).exec();
    return q.next() ? q.value(0).toInt() : 0;
}

// A rate compared bit for bit (QCOMPARE would compare doubles loosely).
#define COMPARE_RATE(actual, expected)                                                                          \
    do {                                                                                                       \
        const std::optional<double> a__ = (actual);                                                            \
        const double e__ = (expected);                                                                         \
        QVERIFY2(a__.has_value(), "no rate");                                                                  \
        QVERIFY2(*a__ == e__, qPrintable(QStringLiteral("%1 instead of %2").arg(*a__, 0, 'g', 17).arg(e__, 0, 'g', 17))); \
    } while (0)

// The text of the Refusal that fn throws; empty when it throws none.
template <typename Fn>
QString refusalOf(Fn fn)
{
    // Catches a Refusal alone. Another exception, such as a DbError that was not turned into a
    // Refusal, passes through and fails the test.
    try {
        fn();
    } catch (const Refusal &r) {
        return r.text();
    }
    return QString();
}

// Builds a well-formed daily file with a single dollar quote. Unit and selling rate are inserted
// as they are, so a row can pass blanks, nothing at all or a word. The buying rate is fixed at
// 34.4999, which no row expects, so reading the wrong element would be noticed.
QByteArray oneCurrency(const QByteArray &unit, const QByteArray &selling)
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Tarih_Date Tarih=\"15.12.2026\" Date=\"12/15/2026\" Bulten_No=\"2026/236\">"
           "<Currency CrossOrder=\"0\" Kod=\"USD\" CurrencyCode=\"USD\"><Unit>" + unit + "</Unit><Isim>ABD DOLARI</Isim>"
           "<ForexBuying>34.4999</ForexBuying><ForexSelling>" + selling + "</ForexSelling></Currency></Tarih_Date>\n";
}

} // namespace

// The members are filled once and then shared by the tests. Databases are not among them: a test
// that stores rates installs a new one, so its row counts start from an empty dovizkur table.
class TestExchangeRates : public QObject
{
    Q_OBJECT

    std::unique_ptr<TestCa> m_ca;
    // The peer shows this certificate in the ordinary downloads. The untrusted one below is for
    // the row in which the connection must fail.
    TestCa::Certificate m_trusted;
    TestCa::Certificate m_untrusted;
    std::unique_ptr<TrustInProcess> m_trust;
    QLocale m_savedLocale;
    std::string m_savedNumeric;
    // The sample file as read from disk. Tests that need a damaged or corrected version work on a
    // copy, so the tests after them still see the original.
    QByteArray m_file;

private slots:
    void initTestCase()
    {
        // The program runs under a Turkish locale, where "," is the decimal separator.
        m_savedLocale = QLocale();
        // In this locale the point separates groups of digits, so code that read "34.5623" by the
        // default locale would not arrive at 34.5623.
        QLocale::setDefault(QLocale(QLocale::Turkish, QLocale::Turkey));
        // Makes sure the default really changed; otherwise the tests would pass without having
        // tried the comma.
        QCOMPARE(QLocale().decimalPoint(), QStringLiteral(","));
        // With a null pointer setlocale just reports the current setting. The text it returns may
        // be overwritten by the next call, so it is copied before the locale is changed.
        if (const char *numeric = std::setlocale(LC_NUMERIC, nullptr))
            m_savedNumeric = numeric;
        // The C library has a numeric locale of its own beside Qt's. When the Turkish one is not
        // installed, the call returns null and changes nothing, and the tests go on with Qt's
        // locale alone.
        if (!std::setlocale(LC_NUMERIC, "tr_TR.UTF-8"))
            qInfo("tr_TR.UTF-8 is not installed: only Qt's default locale is Turkish");

        // Stops the run here when the file is not found, instead of letting the parsing and
        // download tests fail one by one with less telling messages.
        m_file = RatePeer::fixtureFile();
        QVERIFY2(!m_file.isEmpty(), "tests/finance/data/today.xml not found (set VINKORAL_SOURCE_DIR)");
        m_ca = std::make_unique<TestCa>();
        QVERIFY2(m_ca->ok(), qPrintable(m_ca->error()));
        m_trusted = m_ca->serverCertificate();
        m_untrusted = m_ca->untrustedCertificate();
        // Asked a second time so that trouble in issuing the two certificates is reported here and
        // not as a failed connection in some later test.
        QVERIFY2(m_ca->ok(), qPrintable(m_ca->error()));
        // This test process trusts the test authority, as a workstation trusts the real ones.
        m_trust = std::make_unique<TrustInProcess>(m_ca->caFile());
    }

    void cleanupTestCase()
    {
        // Given up while m_ca still exists, because the trust was set up from that object's
        // authority file.
        m_trust.reset();
        QLocale::setDefault(m_savedLocale);
        // Empty when initTestCase ended before reading the setting. Passing an empty name to
        // setlocale would select the environment's locale instead of restoring anything.
        if (!m_savedNumeric.empty())
            std::setlocale(LC_NUMERIC, m_savedNumeric.c_str());
    }

    // Runs before each data row, not just once per test function. The 0 that the offline row sets
    // therefore cannot carry over into the next row, and the other downloads do not depend on the
    // machine's own connection.
    void init() { Network::setOverride(1); }
    void cleanup() { Network::setOverride(-1); }

    // --- the daily file -------------------------------------------------------------------------

    void dailyFileIsRead()
    {
        QString error;
        const std::optional<ExchangeRates::DailyFile> file = ExchangeRates::parse(m_file, &error);
        QVERIFY2(file, qPrintable(error));
        QCOMPARE(file->date, QDate(2026, 12, 15));
        QStringList codes;
        for (const ExchangeRates::Quote &q : file->quotes)
            codes << q.code;
        // Fixes the order of the quotes as well as the codes. The indexes below depend on it: 0 is
        // the dollar, 3 the euro, 6 the yen and 7 the special drawing right.
        QCOMPARE(codes, (QStringList{"USD", "AUD", "DKK", "EUR", "GBP", "CHF", "JPY", "XDR"}));
        QCOMPARE(file->quotes[0].unit, 1);
        COMPARE_RATE(file->quotes[0].rate, 34.5623);
        COMPARE_RATE(file->quotes[3].rate, 36.2803);
        // The yen is quoted per 100 units.
        QCOMPARE(file->quotes[6].unit, 100);
        // The expected value is worked out by the same division, because the comparison is exact
        // and a literal 0.225806 might differ in the last bit.
        COMPARE_RATE(file->quotes[6].rate, 22.5806 / 100);
        // The special drawing right has no selling rate.
        QVERIFY(!file->quotes[7].rate.has_value());
    }

    void sellingRateReading_data()
    {
        QTest::addColumn<QByteArray>("unit");
        QTest::addColumn<QByteArray>("selling");
        // 0 can stand for "no rate" because a rate of 0 is itself never a valid result in this
        // table.
        QTest::addColumn<double>("rate"); // 0: no rate
        QTest::newRow("plain") << QByteArray("1") << QByteArray("34.5623") << 34.5623;
        // Blanks and line breaks around unit and rate are dropped before the numbers are read.
        QTest::newRow("blanks around it") << QByteArray(" 1 ") << QByteArray("\n\t 34.5623 ") << 34.5623;
        QTest::newRow("per 100 units") << QByteArray("100") << QByteArray("22.5806") << 22.5806 / 100;
        // An empty unit counts as one, whereas a unit of 0 or one that is not a number, further
        // down, costs the quote its rate.
        QTest::newRow("no unit: one") << QByteArray("") << QByteArray("34.5623") << 34.5623;
        QTest::newRow("whole number") << QByteArray("1") << QByteArray("35") << 35.0;
        QTest::newRow("empty") << QByteArray("1") << QByteArray("") << 0.0;
        // Under the Turkish locale this text would read as 34.5623, so the row fails if the parser
        // follows the locale.
        QTest::newRow("comma as separator") << QByteArray("1") << QByteArray("34,5623") << 0.0;
        QTest::newRow("two points") << QByteArray("1") << QByteArray("34.562.3") << 0.0;
        QTest::newRow("group and decimal") << QByteArray("1") << QByteArray("1,234.5") << 0.0;
        QTest::newRow("zero") << QByteArray("1") << QByteArray("0.0000") << 0.0;
        QTest::newRow("negative") << QByteArray("1") << QByteArray("-34.5623") << 0.0;
        QTest::newRow("word") << QByteArray("1") << QByteArray("yok") << 0.0;
        // Text conversion can accept "nan" as a number, and NaN is not less than or equal to 0, so
        // a check for rates at or below zero would let it through.
        QTest::newRow("not a number") << QByteArray("1") << QByteArray("nan") << 0.0;
        QTest::newRow("unit zero") << QByteArray("0") << QByteArray("34.5623") << 0.0;
        QTest::newRow("unit not a number") << QByteArray("yüz") << QByteArray("34.5623") << 0.0;
    }
    void sellingRateReading()
    {
        QFETCH(QByteArray, unit);
        QFETCH(QByteArray, selling);
        QFETCH(double, rate);
        QString error;
        // The file as a whole has to be accepted in each row. A bad number takes the rate from its
        // own quote and does not make the file unreadable.
        const std::optional<ExchangeRates::DailyFile> file = ExchangeRates::parse(oneCurrency(unit, selling), &error);
        QVERIFY2(file, qPrintable(error));
        // The quote stays in the list even without a rate, which is how a download can tell
        // "quoted without a rate" from "not quoted".
        QCOMPARE(file->quotes.size(), 1);
        if (rate == 0)
            QVERIFY2(!file->quotes[0].rate, qPrintable(QString::number(file->quotes[0].rate.value_or(0), 'g', 17)));
        else
            COMPARE_RATE(file->quotes[0].rate, rate);
    }

    void damagedFileIsRefused_data()
    {
        QTest::addColumn<QByteArray>("xml");
        const QByteArray file = RatePeer::fixtureFile();
        // Ends between two currencies. The quotes before the cut are complete, but the root
        // element is never closed, so they must not be returned as if they were the whole file.
        QTest::newRow("cut off") << file.left(file.indexOf("<Currency CrossOrder=\"4\""));
        // Four characters of the number remain, "34.5", which looks like a valid rate. A reader
        // that took what it had so far would store 34.5 for 34.5623.
        QTest::newRow("cut inside a rate") << file.left(file.indexOf("34.5623") + 4);
        QTest::newRow("empty") << QByteArray();
        QTest::newRow("not XML") << QByteArray("Sistem bakımda, lütfen daha sonra tekrar deneyiniz.");
        // This page is well-formed XML, so it can be refused only for not being a daily file, not
        // for its syntax.
        QTest::newRow("an error page") << QByteArray("<html><head><title>Hata</title></head><body>Sayfa bulunamadı</body></html>");
        // The rate is complete, but Currency is never closed before the root's end tag arrives.
        QTest::newRow("element left open")
            << QByteArray("<Tarih_Date Date=\"12/15/2026\"><Currency CurrencyCode=\"USD\"><ForexSelling>34.5623</ForexSelling></Tarih_Date>");
        // The sample file followed by a second root element, which XML does not allow. Catching it
        // means reading on to the end of the data instead of stopping when the first root closes.
        QTest::newRow("something after the root") << file + "<Tarih_Date/>";
    }
    void damagedFileIsRefused()
    {
        QFETCH(QByteArray, xml);
        QString error;
        // A damaged file gives an empty result and, as checked next, a reason that can be shown;
        // neither is enough without the other.
        QVERIFY(!ExchangeRates::parse(xml, &error));
        QVERIFY(!error.isEmpty());
    }

    void addressComesFromTheWorkstation()
    {
        const QString savedFolder = ProgramFolder::path();
        QTemporaryDir home;
        // The temporary folder is new and holds no Ayarlar.ini, so the first check sees the
        // built-in address.
        ProgramFolder::set(home.path());
        QCOMPARE(ExchangeRates::dailyFileAddress(), QUrl(QStringLiteral("https://www.tcmb.gov.tr/kurlar/today.xml")));
        IniFile ini;
        ini.setValue(QStringLiteral("Adresler"), QStringLiteral("TCMB"), QStringLiteral("https://kur.firma.local:8443/"));
        // The file name is appended without a separator, so path() has to end with one, although
        // the temporary folder's own path does not.
        QVERIFY(ini.save(ProgramFolder::path() + QStringLiteral("Ayarlar.ini")));
        // The setting names just the server. The path is added with a single slash although the
        // setting already ends in one, and the port is kept. The new value shows at the second
        // call, so the address is not fixed at first use.
        QCOMPARE(ExchangeRates::dailyFileAddress(), QUrl(QStringLiteral("https://kur.firma.local:8443/kurlar/today.xml")));
        ProgramFolder::set(savedFolder);
    }

    // --- the download ---------------------------------------------------------------------------

    void downloadStoresTheDay()
    {
        VK_REQUIRE_DB();
        TestDb::Fixture fx;
        fx.install();
        fx.loginToCompany();
        TDataModul &dm = fx.dm();
        const Currencies c = addCurrencies(dm);
        RatePeer server(m_trusted, m_file);
        QVERIFY(server.listening());

        ExchangeRates::Options o;
        // Points the download at the peer instead of the address from the workstation's settings.
        o.address = server.dailyFileAddress();
        const ExchangeRates::Result r = ExchangeRates::downloadToday(dm, o);
        QVERIFY2(r.ok(), qPrintable(r.error));
        QCOMPARE(server.targets, QStringList{QStringLiteral("/kurlar/today.xml")});
        // Codes are matched without regard to case but reported as the company typed them, hence
        // "gbp" here while the file says GBP.
        QCOMPARE(r.stored, (QStringList{"USD", "EUR", "gbp", "JPY"}));
        // Names currencies that the file quotes without a selling rate. The tenge, which the file
        // does not quote, and the currency without a code are not reported here.
        QCOMPARE(r.withoutRate, QStringList{QStringLiteral("XDR")});

        // The options name no day, so the rates are stored under the current date even though the
        // file is dated 15 December 2026.
        const QDate today = QDate::currentDate();
        COMPARE_RATE(ExchangeRates::dailyRate(dm, c.usd, today), 34.5623);
        COMPARE_RATE(ExchangeRates::dailyRate(dm, c.eur, today), 36.2803);
        COMPARE_RATE(ExchangeRates::dailyRate(dm, c.gbp, today), 43.8816);
        COMPARE_RATE(ExchangeRates::dailyRate(dm, c.jpy, today), 22.5806 / 100);
        // The server holds the digits of the file, not a rate read under the Turkish locale.
        Query q = dm.newCompanyQuery();
        // The server itself turns the number into text, so no conversion on this side can hide a
        // wrongly stored value.
        q.prepare(QStringLiteral("SELECT CAST(Kur AS CHAR) FROM dovizkur WHERE DovizId = ?"));
        q.addBind(c.usd).exec();
        QCOMPARE(q.scalar().toString(), QStringLiteral("34.5623"));
        // No rate, no row; a currency the file does not quote or that has no code gets none.
        QCOMPARE(rateCount(dm), 4);
        // The literal 1 is the id of the lira, which must not get a row either.
        QCOMPARE(rateCount(dm, QStringLiteral("DovizId IN (%1, %2, %3, 1)").arg(c.xdr).arg(c.kzt).arg(c.uncoded)), 0);
    }

    void downloadingTwiceKeepsOneRowPerCurrency()
    {
        VK_REQUIRE_DB();
        TestDb::Fixture fx;
        fx.install();
        fx.loginToCompany();
        TDataModul &dm = fx.dm();
        const Currencies c = addCurrencies(dm);
        RatePeer server(m_trusted, m_file);
        // The peer hands out its queued answers in turn: the first download gets the original file
        // and the second the corrected one.
        server.answer(m_file);
        // The bank corrects the morning's rate of the dollar.
        QByteArray corrected = m_file;
        // Works on a copy. Were the text not found, nothing would be replaced and the last check
        // of this test would miss 34.6012.
        corrected.replace("<ForexSelling>34.5623</ForexSelling>", "<ForexSelling>34.6012</ForexSelling>");
        server.answer(corrected);
        ExchangeRates::Options o;
        o.address = server.dailyFileAddress();

        QVERIFY(ExchangeRates::downloadToday(dm, o).ok());
        const int usdRow = rateId(dm, c.usd, QDate::currentDate());
        // Without this check the comparison of ids further down could succeed on two zeros, that
        // is, with no row at all.
        QVERIFY(usdRow > 0);
        const ExchangeRates::Result again = ExchangeRates::downloadToday(dm, o);
        QVERIFY2(again.ok(), qPrintable(again.error));
        // Both downloads asked the server; a second one that reused the first file would leave a
        // single request here.
        QCOMPARE(server.targets.size(), 2);
        QCOMPARE(rateCount(dm), 4);
        // The same id shows that the row was updated in place, not deleted and inserted again.
        QCOMPARE(rateId(dm, c.usd, QDate::currentDate()), usdRow);
        COMPARE_RATE(ExchangeRates::dailyRate(dm, c.usd, QDate::currentDate()), 34.6012);
    }

    void failedDownloadChangesNothing_data()
    {
        QTest::addColumn<QString>("trouble");
        // The status travels as an int, which spares the enumeration from being registered as a
        // type for test data.
        QTest::addColumn<int>("status");
        // Tells whether an HTTP request arrived, not just a connection. With an untrusted
        // certificate the handshake breaks off before a request is sent, so the peer records
        // nothing.
        QTest::addColumn<bool>("reachesServer");
        QTest::newRow("no internet") << "offline" << int(ExchangeRates::Result::NoInternet) << false;
        QTest::newRow("server error 500") << "500" << int(ExchangeRates::Result::DownloadFailed) << true;
        QTest::newRow("no answer in time") << "quiet" << int(ExchangeRates::Result::DownloadFailed) << true;
        QTest::newRow("certificate nobody trusts") << "untrusted" << int(ExchangeRates::Result::DownloadFailed) << false;
        QTest::newRow("address without TLS") << "http" << int(ExchangeRates::Result::DownloadFailed) << false;
        QTest::newRow("file cut off") << "cut" << int(ExchangeRates::Result::Unreadable) << true;
        QTest::newRow("an error page with status 200") << "page" << int(ExchangeRates::Result::Unreadable) << true;
    }
    void failedDownloadChangesNothing()
    {
        QFETCH(QString, trouble);
        QFETCH(int, status);
        QFETCH(bool, reachesServer);
        VK_REQUIRE_DB();
        TestDb::Fixture fx;
        fx.install();
        fx.loginToCompany();
        TDataModul &dm = fx.dm();
        const Currencies c = addCurrencies(dm);
        const QDate today = QDate::currentDate();
        // The rates on hand cover several ways to do damage: two that the file would replace, one
        // for a currency it does not quote and one from yesterday. An overwritten, deleted or
        // added row changes the snapshot.
        ExchangeRates::save(dm, 0, c.usd, today, 33.25);
        ExchangeRates::save(dm, 0, c.eur, today, 35.5);
        ExchangeRates::save(dm, 0, c.kzt, today, 0.0712);
        ExchangeRates::save(dm, 0, c.usd, today.addDays(-1), 33.1);
        const QStringList before = rateRows(dm);

        // The certificate has to be chosen when the peer is created, which is why "untrusted" does
        // not appear in the chain of cases below.
        RatePeer server(trouble == QLatin1String("untrusted") ? m_untrusted : m_trusted, m_file);
        ExchangeRates::Options o;
        o.address = server.dailyFileAddress();
        // A trouble name that matches no case would leave a healthy server behind, and the row
        // would fail because the download succeeds.
        if (trouble == QLatin1String("offline"))
            Network::setOverride(0);
        else if (trouble == QLatin1String("500"))
            server.answer("<html><body>Internal Server Error</body></html>", 500);
        else if (trouble == QLatin1String("quiet"))
            server.stayQuiet();
        else if (trouble == QLatin1String("http"))
            o.address.setScheme(QStringLiteral("http"));
        else if (trouble == QLatin1String("cut"))
            server.answer(m_file.left(m_file.indexOf("<Currency CrossOrder=\"4\"")));
        else if (trouble == QLatin1String("page"))
            server.answer("<!DOCTYPE html><html><body><h1>Erişim engellendi</h1></body></html>");
        // Short, because the row with the silent server has to wait for this time to run out.
        o.timeoutMs = 800;

        QElapsedTimer clock;
        clock.start();
        const ExchangeRates::Result r = ExchangeRates::downloadToday(dm, o);
        QCOMPARE(int(r.status), status);
        QVERIFY(!r.ok());
        QVERIFY(!r.error.isEmpty());
        QVERIFY(r.stored.isEmpty());
        // Ten times the 800 ms set above. That leaves room for a slow machine but still shows when
        // the option is ignored in favour of a much longer wait.
        QVERIFY2(clock.elapsed() < 8000, "the time-out of the options was not used");
        // Separates failures before the request, such as being offline, from failures after it,
        // such as a damaged answer.
        QCOMPARE(!server.targets.isEmpty(), reachesServer);
        QCOMPARE(rateRows(dm), before);
    }

    void ratesTheFileDoesNotGiveSurvive()
    {
        VK_REQUIRE_DB();
        TestDb::Fixture fx;
        fx.install();
        fx.loginToCompany();
        TDataModul &dm = fx.dm();
        const Currencies c = addCurrencies(dm);
        const QDate today = QDate::currentDate();
        // Typed in by hand this morning.
        ExchangeRates::save(dm, 0, c.usd, today, 30.0);
        ExchangeRates::save(dm, 0, c.kzt, today, 0.0712);
        ExchangeRates::save(dm, 0, c.xdr, today, 45.5);
        // Remembered so that the download can be seen to write into the row typed by hand.
        const int usdRow = rateId(dm, c.usd, today);
        RatePeer server(m_trusted, m_file);
        ExchangeRates::Options o;
        o.address = server.dailyFileAddress();

        const ExchangeRates::Result r = ExchangeRates::downloadToday(dm, o);
        QVERIFY2(r.ok(), qPrintable(r.error));
        // The quoted dollar is replaced in its own row; the tenge (not quoted) and the SDR (quoted
        // without a rate) keep what was typed.
        QCOMPARE(rateId(dm, c.usd, today), usdRow);
        COMPARE_RATE(ExchangeRates::dailyRate(dm, c.usd, today), 34.5623);
        COMPARE_RATE(ExchangeRates::dailyRate(dm, c.kzt, today), 0.0712);
        COMPARE_RATE(ExchangeRates::dailyRate(dm, c.xdr, today), 45.5);
        QCOMPARE(r.withoutRate, QStringList{QStringLiteral("XDR")});
        // Three rows were typed (dollar, tenge and SDR). The download adds euro, pound and yen and
        // reuses the dollar's row, which makes six.
        QCOMPARE(rateCount(dm), 6);
    }

    void databaseErrorWritesNothing()
    {
        VK_REQUIRE_DB();
        TestDb::Fixture fx;
        fx.install();
        fx.loginToCompany();
        TDataModul &dm = fx.dm();
        const Currencies c = addCurrencies(dm);
        const QDate today = QDate::currentDate();
        // The dollar has a row for today and the euro has none. Writing the dollar would therefore
        // change this 33.25, while the euro needs an insert, which is what the trigger below
        // stops.
        ExchangeRates::save(dm, 0, c.usd, today, 33.25);
        const QStringList before = rateRows(dm);
        // The server refuses the euro's row, after the dollar's was written.
        dm.newCompanyQuery().exec(QStringLiteral("CREATE TRIGGER tst_dovizkur_euro BEFORE INSERT ON dovizkur FOR EACH ROW "
                                                 "BEGIN IF NEW.DovizId = %1 THEN SIGNAL SQLSTATE '45000' "
                                                 "SET MESSAGE_TEXT = 'Euro kuru yazılamadı'; END IF; END")
                                      .arg(c.eur));
        RatePeer server(m_trusted, m_file);
        ExchangeRates::Options o;
        o.address = server.dailyFileAddress();

        const ExchangeRates::Result r = ExchangeRates::downloadToday(dm, o);
        // The database error comes back as a status of the result; downloadToday does not throw it
        // at the caller.
        QCOMPARE(int(r.status), int(ExchangeRates::Result::DatabaseFailed));
        QVERIFY2(r.error.contains(QStringLiteral("Euro kuru yazılamadı")), qPrintable(r.error));
        QVERIFY(r.stored.isEmpty());
        // The dollar is back at 33.25, so a download is stored as a whole or not at all. Without
        // that, the company would be left with some new rates and some old ones.
        QCOMPARE(rateRows(dm), before);
    }

    void todayNeedsRatesUntilADownload()
    {
        VK_REQUIRE_DB();
        TestDb::Fixture fx;
        fx.install();
        fx.loginToCompany();
        TDataModul &dm = fx.dm();
        // Only the lira: nothing to download.
        QVERIFY(!ExchangeRates::todayNeedsRates(dm));
        const Currencies c = addCurrencies(dm);
        ExchangeRates::save(dm, 0, c.usd, QDate::currentDate().addDays(-1), 34.1);
        // Yesterday's rate does not count: what matters is whether today has any.
        QVERIFY(ExchangeRates::todayNeedsRates(dm));

        // The address comes from the workstation's settings when the caller names none.
        RatePeer server(m_trusted, m_file);
        // Just the server's base address is stored, so the path seen in the request below was
        // added by the program.
        QVERIFY(fx.setWorkstationSetting(QStringLiteral("Adresler"), QStringLiteral("TCMB"), server.base()));
        const ExchangeRates::Result r = ExchangeRates::downloadToday(dm);
        QVERIFY2(r.ok(), qPrintable(r.error));
        QCOMPARE(server.targets, QStringList{QStringLiteral("/kurlar/today.xml")});
        // The tenge, the SDR and the currency without a code still have no rate for today, yet
        // nothing more is needed. The question is therefore not whether each currency has one.
        QVERIFY(!ExchangeRates::todayNeedsRates(dm));
    }

    // --- hand entry -----------------------------------------------------------------------------

    void procedureRefuses_data()
    {
        // The dollar's id is not known when the table is built, because its row is saved later, in
        // the test itself. -1 is replaced by that id there.
        QTest::addColumn<int>("currency"); // -1: the test's dollar
        QTest::addColumn<QString>("day");
        QTest::addColumn<double>("rate");
        QTest::addColumn<QString>("message");
        const QString notAboveZero = QStringLiteral("Döviz kuru sıfırdan büyük olmalıdır!");
        const QString noDay = QStringLiteral("Kur Tarihi Giriniz!");
        QTest::newRow("rate 0") << -1 << "2026-12-15" << 0.0 << notAboveZero;
        QTest::newRow("negative rate") << -1 << "2026-12-15" << -34.5623 << notAboveZero;
        QTest::newRow("the lira") << 1 << "2026-12-15" << 1.0 << QStringLiteral("Türk Lirası (ana para birimi) için döviz kuru girilmez!");
        QTest::newRow("no currency") << 0 << "2026-12-15" << 34.5 << QStringLiteral("Döviz Tipi Seçiniz!");
        // No currency has this id in a new company with one added currency. It gets the same
        // message as choosing none at all.
        QTest::newRow("unknown currency") << 999 << "2026-12-15" << 34.5 << QStringLiteral("Döviz Tipi Seçiniz!");
        // A day that does not exist. It can be tried here because the date travels as text; a
        // QDate could not carry it to the server.
        QTest::newRow("30 February") << -1 << "2026-02-30" << 34.5 << noDay;
        QTest::newRow("zero date") << -1 << "0000-00-00" << 34.5 << noDay;
        QTest::newRow("empty date") << -1 << "" << 34.5 << noDay;
        // The day-first order of a Turkish user has to be refused too, not read as some other
        // date.
        QTest::newRow("Turkish date order") << -1 << "15.12.2026" << 34.5 << noDay;
    }
    void procedureRefuses()
    {
        QFETCH(int, currency);
        QFETCH(QString, day);
        QFETCH(double, rate);
        QFETCH(QString, message);
        VK_REQUIRE_DB();
        TestDb::Fixture fx;
        fx.install();
        fx.loginToCompany();
        TDataModul &dm = fx.dm();
        const int usd = CurrencyStore::save(dm, 0, QStringLiteral("$"), QStringLiteral("USD"), QStringLiteral("Amerikan Doları"));
        // Sent as text, as the server's own message is what is compared (the driver reads the
        // message of a prepared statement as Latin-1).
        const QString call = QStringLiteral("CALL dovizkur_iu(0, %1, '%2', %3)")
                                 .arg(currency < 0 ? usd : currency)
                                 .arg(day)
                                 .arg(QString::number(rate, 'g', 17));
        try {
            dm.newCompanyQuery().exec(call);
            // Reached when the call raised no error, that is, when the procedure accepted the
            // values.
            QFAIL("the rate was taken");
        } catch (const DbError &e) {
            QCOMPARE(e.message(), message);
            // 1644 is the code MySQL reports for an error raised by SIGNAL. It shows that the
            // procedure itself refused, not a column type or a key.
            QCOMPARE(e.nativeCode(), 1644);
        }
        QCOMPARE(rateCount(dm), 0);
    }

    void saveRefuses_data()
    {
        // Much the same cases as for the procedure, but through ExchangeRates::save, where they
        // have to arrive as a Refusal and not as a DbError.
        QTest::addColumn<int>("currency"); // -1: the test's dollar
        QTest::addColumn<QDate>("day");
        QTest::addColumn<double>("rate");
        QTest::addColumn<QString>("message");
        const QDate day(2026, 12, 15);
        const QString notAboveZero = QStringLiteral("Döviz kuru sıfırdan büyük olmalıdır!");
        QTest::newRow("rate 0") << -1 << day << 0.0 << notAboveZero;
        QTest::newRow("negative rate") << -1 << day << -1.5 << notAboveZero;
        // NaN compares false with everything, so it is caught by asking whether the rate is above
        // zero, not by asking whether it is zero or less.
        QTest::newRow("not a number") << -1 << day << std::nan("") << notAboveZero;
        QTest::newRow("the lira") << 1 << day << 1.0 << QStringLiteral("Türk Lirası (ana para birimi) için döviz kuru girilmez!");
        // A default QDate is null, which stands for a date field left empty.
        QTest::newRow("no day") << -1 << QDate() << 34.5 << QStringLiteral("Kur Tarihi Giriniz!");
        // Refused by the server: its message reaches the user as a refusal.
        QTest::newRow("currency deleted meanwhile") << 999 << day << 34.5 << QStringLiteral("Döviz Tipi Seçiniz!");
    }
    void saveRefuses()
    {
        QFETCH(int, currency);
        QFETCH(QDate, day);
        QFETCH(double, rate);
        QFETCH(QString, message);
        VK_REQUIRE_DB();
        TestDb::Fixture fx;
        fx.install();
        fx.loginToCompany();
        TDataModul &dm = fx.dm();
        const int usd = CurrencyStore::save(dm, 0, QStringLiteral("$"), QStringLiteral("USD"), QStringLiteral("Amerikan Doları"));
        // An accepted rate would make refusalOf return an empty text, which matches none of the
        // messages in the table.
        QCOMPARE(refusalOf([&] { ExchangeRates::save(dm, 0, currency < 0 ? usd : currency, day, rate); }), message);
        QCOMPARE(rateCount(dm), 0);
    }

    void handEntryKeepsOneRowPerCurrencyAndDay()
    {
        VK_REQUIRE_DB();
        TestDb::Fixture fx;
        fx.install();
        fx.loginToCompany();
        TDataModul &dm = fx.dm();
        const int usd = CurrencyStore::save(dm, 0, QStringLiteral("$"), QStringLiteral("USD"), QStringLiteral("Amerikan Doları"));
        const QDate monday(2026, 12, 14), tuesday(2026, 12, 15);

        // An id of 0 means that no particular row is being changed; save then goes by currency and
        // day, as the second call for the same Monday shows.
        ExchangeRates::save(dm, 0, usd, monday, 30.5);
        const int row = rateId(dm, usd, monday);
        QVERIFY(row > 0);
        // Typed in again for the same day: the same row takes the new rate.
        ExchangeRates::save(dm, 0, usd, monday, 31.25);
        QCOMPARE(rateCount(dm), 1);
        QCOMPARE(rateId(dm, usd, monday), row);
        COMPARE_RATE(ExchangeRates::dailyRate(dm, usd, monday), 31.25);
        // A row loaded for change moves with its day.
        ExchangeRates::save(dm, row, usd, tuesday, 32.0);
        QCOMPARE(rateId(dm, usd, tuesday), row);
        // Monday has to be free again: the row was moved to Tuesday, not copied.
        QVERIFY(!ExchangeRates::dailyRate(dm, usd, monday));
        COMPARE_RATE(ExchangeRates::dailyRate(dm, usd, tuesday), 32.0);

        // Changing a row onto a day that another row of the currency holds is refused by the
        // unique key, for the window to say so.
        ExchangeRates::save(dm, 0, usd, monday, 33.0);
        const QStringList before = rateRows(dm);
        QCOMPARE(before.size(), 2);
        // A duplicate key comes back as an empty optional instead of an exception. The 1 that the
        // function returns would make the optional non-empty if the save went through.
        const std::optional<int> clash = Sql::saveUnlessDuplicate([&] {
            // With a row id given, save must not merge into the other Monday row, as it does when
            // the id is 0. Otherwise 33.0 would silently become 1.5.
            ExchangeRates::save(dm, row, usd, monday, 1.5);
            return 1;
        });
        QVERIFY(!clash);
        // Both rows are as they were: Monday at 33.0 and the changed row still on Tuesday at 32.0.
        QCOMPARE(rateRows(dm), before);

        // A row deleted at another workstation is not written back silently.
        ExchangeRates::remove(dm, row);
        QCOMPARE(rateCount(dm), 1);
        // Tuesday has no row any more, so a save that fell back to inserting would succeed and
        // bring the count to 2. It has to refuse instead.
        QVERIFY(!refusalOf([&] { ExchangeRates::save(dm, row, usd, tuesday, 34.0); }).isEmpty());
        QCOMPARE(rateCount(dm), 1);
    }

    void handEntryThenDownload()
    {
        VK_REQUIRE_DB();
        TestDb::Fixture fx;
        fx.install();
        fx.loginToCompany();
        TDataModul &dm = fx.dm();
        const Currencies c = addCurrencies(dm);
        RatePeer server(m_trusted, m_file);
        ExchangeRates::Options o;
        o.address = server.dailyFileAddress();
        // With a day given, the rates are stored under it instead of the current date.
        o.day = QDate(2026, 12, 15);
        QVERIFY(ExchangeRates::downloadToday(dm, o).ok());
        // The dollar corrected by hand for that day replaces the downloaded rate in its row.
        const int row = rateId(dm, c.usd, o.day);
        ExchangeRates::save(dm, 0, c.usd, o.day, 34.75);
        // A downloaded row and a typed one are the same kind of row: currency and day decide, not
        // where the rate came from.
        QCOMPARE(rateId(dm, c.usd, o.day), row);
        COMPARE_RATE(ExchangeRates::dailyRate(dm, c.usd, o.day), 34.75);
        QCOMPARE(rateCount(dm), 4);
    }

    void dailyRateOfADay()
    {
        VK_REQUIRE_DB();
        TestDb::Fixture fx;
        fx.install();
        fx.loginToCompany();
        TDataModul &dm = fx.dm();
        const int usd = CurrencyStore::save(dm, 0, QStringLiteral("$"), QStringLiteral("USD"), QStringLiteral("Amerikan Doları"));
        const QDate day(2026, 12, 15);
        // The base currency is always worth 1 of itself. That needs no row and, as the next check
        // shows, not even a valid day.
        COMPARE_RATE(ExchangeRates::dailyRate(dm, CurrencyStore::BaseCurrency, day), 1.0);
        COMPARE_RATE(ExchangeRates::dailyRate(dm, CurrencyStore::BaseCurrency, QDate()), 1.0);
        QVERIFY(!ExchangeRates::dailyRate(dm, usd, day));
        // A rate of 0 (written around the program) is no rate: never converted at it.
        dm.newCompanyQuery().exec(QStringLiteral("INSERT INTO dovizkur (DovizId, Tarih, Kur) VALUES (%1, '2026-12-15', 0)").arg(usd));
        QVERIFY(!ExchangeRates::dailyRate(dm, usd, day));
        // The row with 0 already occupies this currency and day, so the save has to take that row
        // over instead of adding a second one.
        ExchangeRates::save(dm, 0, usd, day, 34.5623);
        COMPARE_RATE(ExchangeRates::dailyRate(dm, usd, day), 34.5623);
        // A rate holds for its own day alone; the next day does not borrow it.
        QVERIFY(!ExchangeRates::dailyRate(dm, usd, day.addDays(1)));
        QVERIFY(!ExchangeRates::dailyRate(dm, usd, QDate()));
    }

    // --- the rate window's list -----------------------------------------------------------------

    void rateList_data()
    {
        QTest::addColumn<QString>("currency"); // KisaAdi, empty for all
        // A null date leaves that end of the range open. When dates are given, both ends belong to
        // the range, as the "one day" row shows with the same date twice.
        QTest::addColumn<QDate>("from");
        QTest::addColumn<QDate>("to");
        QTest::addColumn<QStringList>("rows");
        // Newest day first and, within a day, by currency id. On 15 December the euro comes before
        // the dollar because the test saves it first.
        const QStringList all{"USD 16.12", "EUR 15.12", "USD 15.12", "USD 14.12"};
        QTest::newRow("everything, newest first") << QString() << QDate() << QDate() << all;
        QTest::newRow("one currency") << "USD" << QDate() << QDate() << QStringList{"USD 16.12", "USD 15.12", "USD 14.12"};
        QTest::newRow("from a day") << QString() << QDate(2026, 12, 15) << QDate() << QStringList{"USD 16.12", "EUR 15.12", "USD 15.12"};
        QTest::newRow("up to a day") << QString() << QDate() << QDate(2026, 12, 14) << QStringList{"USD 14.12"};
        QTest::newRow("one day") << QString() << QDate(2026, 12, 15) << QDate(2026, 12, 15) << QStringList{"EUR 15.12", "USD 15.12"};
        // The euro's one rate is from 15 December, so a range starting on the 16th leaves nothing:
        // currency and days have to match together.
        QTest::newRow("currency and days") << "EUR" << QDate(2026, 12, 16) << QDate(2026, 12, 31) << QStringList{};
    }
    void rateList()
    {
        QFETCH(QString, currency);
        QFETCH(QDate, from);
        QFETCH(QDate, to);
        QFETCH(QStringList, rows);
        VK_REQUIRE_DB();
        TestDb::Fixture fx;
        fx.install();
        fx.loginToCompany();
        TDataModul &dm = fx.dm();
        // The euro gets the lower id, so within a day the list runs by currency.
        const int eur = CurrencyStore::save(dm, 0, QStringLiteral("€"), QStringLiteral("EUR"), QStringLiteral("Euro"));
        const int usd = CurrencyStore::save(dm, 0, QStringLiteral("$"), QStringLiteral("USD"), QStringLiteral("Amerikan Doları"));
        // Saved in the order 14, 16, 15, so a list that simply followed the row ids would not
        // pass.
        ExchangeRates::save(dm, 0, usd, QDate(2026, 12, 14), 34.4);
        ExchangeRates::save(dm, 0, usd, QDate(2026, 12, 16), 34.6);
        ExchangeRates::save(dm, 0, usd, QDate(2026, 12, 15), 34.5);
        ExchangeRates::save(dm, 0, eur, QDate(2026, 12, 15), 36.2);
        // A row of the lira, written around the program, is never listed.
        dm.newCompanyQuery().exec(QStringLiteral("INSERT INTO dovizkur (DovizId, Tarih, Kur) VALUES (1, '2026-12-15', 1)"));

        // 0 asks for all currencies. Otherwise the name is translated into the id given when the
        // currency was saved above.
        const int id = currency.isEmpty() ? 0 : currency == QLatin1String("USD") ? usd : eur;
        const ListQuery l = ExchangeRates::listSource(id, from, to);
        QVERIFY(!l.sql.contains(QLatin1String("2026"))); // the days travel as bound values
        QVariantList binds;
        // build fills binds with the values that belong to the placeholders in the returned text,
        // so the two have to be passed on together.
        const QString sql = GridQuery::build(l, {}, {}, {}, &binds);
        Query q = dm.newCompanyQuery();
        q.execList(sql, binds);
        QStringList listed;
        while (q.next()) {
            QVERIFY(!q.value(QStringLiteral("DovizAdi")).toString().isEmpty());
            QVERIFY(q.value(QStringLiteral("DovizKurId")).toInt() > 0);
            // The symbol has to belong to the currency of the same row, which would catch a wrong
            // join between rates and currencies.
            QCOMPARE(q.value(QStringLiteral("DovizTipi")).toString(),
                     q.value(QStringLiteral("DovizId")).toInt() == usd ? QStringLiteral("$") : QStringLiteral("€"));
            // The rates saved above lie between 34.4 and 36.2. The lira's row has exactly 1 and
            // would fail here if it were listed.
            QVERIFY(q.value(QStringLiteral("Kur")).toDouble() > 1);
            listed << q.value(QStringLiteral("KisaAdi")).toString() + u' '
                    + q.value(QStringLiteral("Tarih")).toDate().toString(QStringLiteral("dd.MM"));
        }
        QCOMPARE(listed, rows);
    }

    // --- existing company databases -------------------------------------------------------------

    void upgradeBringsTheRateProcedure()
    {
        VK_REQUIRE_DB();
        TestDb::Fixture fx;
        fx.install();
        fx.loginToCompany();
        TDataModul &dm = fx.dm();
        // A company database of a version before the procedure came.
        dm.newCompanyQuery().exec(QStringLiteral("DROP PROCEDURE dovizkur_iu"));
        // Without an older version on record the upgrade would have no difference to act on, and
        // the dropped procedure would stay away.
        SchemaUpgrade::storeVersion(dm, QStringLiteral("6.0.0.4"));
        QCOMPARE(int(SchemaUpgrade::checkAndUpgrade(dm, Session::programVersion())), int(SchemaUpgrade::Check::Stored));
        // The program's version is on record afterwards, so the next start finds nothing left to
        // do.
        QCOMPARE(SchemaUpgrade::recordedVersion(dm), Session::programVersion());
        const int usd = CurrencyStore::save(dm, 0, QStringLiteral("$"), QStringLiteral("USD"), QStringLiteral("Amerikan Doları"));
        // Saving and reading back a rate shows that the upgraded database can be used for rates
        // again, beyond merely carrying the new version.
        ExchangeRates::save(dm, 0, usd, QDate(2026, 12, 15), 34.5623);
        COMPARE_RATE(ExchangeRates::dailyRate(dm, usd, QDate(2026, 12, 15)), 34.5623);
    }
};

VK_TEST(TestExchangeRates)
#include "tst_ExchangeRates.moc"
