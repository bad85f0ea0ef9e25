/*
 * Checks how the program talks to its web gateway: the page addresses it builds, the requests it
 * sends, how it judges the replies, and which staff ids it takes back from a web page. Requests go
 * to a FakeGateway, which hands out its prepared answers in order, one per request, and records
 * the targets it was asked for. The table-driven tests come in pairs, a _data function filling the
 * rows and a test of the same name run once per row. Only the tests of handed-back staff need the
 * database, because there an id counts only if that person still works for the company. With web
 * engine support the last test runs the same hand-back through the real browser window.
 */
#include <QElapsedTimer>
#include <QHash>
#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>

#include <deque>

#include "masterdata/StaffHandBack.h"
#include "frame/WebGateway.h"
#include "masterdata/ui/TFrm_WebBrowser.h"
#include "frame/Catalogue.h"
#include "frame/DataModule.h"
#include "frame/Db.h"
#include "support/FakeGateway.h"
#include "support/ScriptedDialogs.h"
#include "support/Screenshot.h"
#include "support/TestDb.h"
#include "support/TestRegistry.h"

namespace {

// The query of a request target read the way the gateway's PHP reads it: "&" separates, "+" is
// a blank, percent-escapes are decoded; a key without "=" has an empty value.
QHash<QString, QString> phpQuery(const QString &target)
{
    // Example: "/vinkoral/efatura.php?NoSorgula&vergino=A%26B" gives NoSorgula with an empty value
    // and vergino with "A&B". A target without "?" gives an empty hash.
    QHash<QString, QString> values;
    const qsizetype q = target.indexOf(u'?');
    if (q < 0)
        return values;
    // Splitting comes before decoding; the other way round an escaped "%26" inside a value would
    // turn into a separator.
    for (const QString &pair : target.mid(q + 1).split(u'&')) {
        const qsizetype eq = pair.indexOf(u'=');
        // "+" must become a blank before the percent-escapes are decoded, otherwise the real plus
        // that "%2B" stands for would be lost as well.
        auto decode = [](QString s) { return QUrl::fromPercentEncoding(s.replace(u'+', u' ').toLatin1()); };
        // Only the first "=" separates key from value, later ones belong to the value. When a key
        // is repeated, the last value wins.
        values.insert(decode(pair.left(eq < 0 ? pair.size() : eq)), eq < 0 ? QString() : decode(pair.mid(eq + 1)));
    }
    return values;
}

// Maps an invalid URL to an empty string, so the rows below can expect QString() wherever the
// gateway must refuse to build an address.
QString encoded(const QUrl &url)
{
    return url.isValid() ? QString::fromLatin1(url.toEncoded()) : QString();
}

// Returns the id the server gave the new row. The leaving date is a QVariant because callers pass
// a null date, a real date or the text "0000-00-00", which QDate cannot hold.
int addStaff(TDataModul &dm, const QString &name, const QVariant &leaving)
{
    Query q = dm.newCompanyQuery();
    q.prepare(QStringLiteral("INSERT INTO personel (AdiSoyadi, IstenCikis) VALUES (?, ?)"));
    q.addBind(name).addBind(leaving).exec();
    return q.lastInsertId().toInt();
}

} // namespace

class TestWebGateway : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        Catalogue::instance().load(qEnvironmentVariable("VINKORAL_SOURCE_DIR") + u'/', QStringLiteral("Turkish"));
#ifdef VINKORAL_WITH_WEBENGINE
        // The browser's sandbox does not start for root (CI containers); the pages here are ours.
        if (!qEnvironmentVariableIsSet("QTWEBENGINE_DISABLE_SANDBOX"))
            qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
#endif
    }

    void pageAddresses_data()
    {
        // The addresses are built while the rows are filled, so the test itself only compares two
        // strings and nothing goes over the network.
        QTest::addColumn<QString>("address");
        QTest::addColumn<QString>("expected");
        const QString db = QStringLiteral("firma_2026");
        const WebGateway plain(QStringLiteral("gw.firma.local"), QString());
        const WebGateway ported(QStringLiteral("gw.firma.local"), QStringLiteral("8080"));

        QTest::newRow("no web port, no colon") << encoded(plain.fixedAssets(db))
                                              << "http://gw.firma.local/vinkoral/admin/demirbas/firma_2026";
        QTest::newRow("web port after the host") << encoded(ported.fixedAssets(db))
                                                 << "http://gw.firma.local:8080/vinkoral/admin/demirbas/firma_2026";
        QTest::newRow("web report") << encoded(ported.webReport(QStringLiteral("SatisRaporu"), db))
                                    << "http://gw.firma.local:8080/vinkoral/SatisRaporu/firma_2026";
        // Blanks and slashes around the typed name are dropped, the inner slash stays a folder
        // step, and the rest is escaped: the blank becomes %20 and "ı" becomes %C4%B1.
        QTest::newRow("web report in a sub-folder, typed with slashes around")
            << encoded(plain.webReport(QStringLiteral(" /raporlar/satış özeti/ "), db))
            << "http://gw.firma.local/vinkoral/raporlar/sat%C4%B1%C5%9F%20%C3%B6zeti/firma_2026";
        // A ".." step could lead out of the report folder, so the whole name is refused instead of
        // being shortened. The empty step and the empty name in the next rows are refused in the
        // same way.
        QTest::newRow("web report leaving its folder") << encoded(plain.webReport(QStringLiteral("raporlar/../../etc"), db))
                                                       << QString();
        QTest::newRow("web report with an empty step") << encoded(plain.webReport(QStringLiteral("a//b"), db)) << QString();
        QTest::newRow("web report without a name") << encoded(plain.webReport(QStringLiteral(" / "), db)) << QString();
        QTest::newRow("sales management") << encoded(plain.salesManagement(db, 7))
                                          << "http://gw.firma.local/vinkoral/SatisYonetimi/login/?sirket=firma_2026&user=7";
        // Before a login there is no company database name, and without one no address is built.
        QTest::newRow("sales management before a login") << encoded(plain.salesManagement(QString(), 7)) << QString();
        QTest::newRow("nearest staff") << encoded(ported.nearestStaffMap(db, 15))
                                       << "http://gw.firma.local:8080/vinkoral/gmap/person_distance/firma_2026/15";
        // The slash and the "&" of the serial must be escaped as %2F and %26; left as they are,
        // the slash would start another path step.
        QTest::newRow("staff follow, serial kept in one step")
            << encoded(plain.staffFollowMap(QStringLiteral("AB 12/34&x=ç")))
            << "http://gw.firma.local/vinkoral/gmap/person_follow/AB%2012%2F34%26x%3D%C3%A7";
        QTest::newRow("site map") << encoded(plain.siteMap(db, 3)) << "http://gw.firma.local/vinkoral/gmap/get_map/firma_2026/3";
        QTest::newRow("sites of a customer") << encoded(plain.customerSitesMap(db, 9))
                                             << "http://gw.firma.local/vinkoral/gmap/get_all_tesis/firma_2026/9";
        QTest::newRow("all sites, company without a slash") << encoded(plain.allSitesMap(db))
                                                            << "http://gw.firma.local/vinkoral/gmap/get_all_tesisfirma_2026";
        // An IPv6 address needs brackets, otherwise its colons could not be told from the one
        // before the port.
        QTest::newRow("IPv6 host") << encoded(WebGateway(QStringLiteral("::1"), QStringLiteral("8080")).fixedAssets(db))
                                   << "http://[::1]:8080/vinkoral/admin/demirbas/firma_2026";
        // A bad host makes the whole address invalid, while in the next row a port that is no
        // number is merely left out.
        QTest::newRow("host that is no host name") << encoded(WebGateway(QStringLiteral("gw/x?y"), QString()).fixedAssets(db))
                                                   << QString();
        QTest::newRow("web port that is no number") << encoded(WebGateway(QStringLiteral("gw"), QStringLiteral("web")).fixedAssets(db))
                                                    << "http://gw/vinkoral/admin/demirbas/firma_2026";
    }

    void pageAddresses()
    {
        QFETCH(QString, address);
        QFETCH(QString, expected);
        QCOMPARE(address, expected);
    }

    void callsArriveIntact_data()
    {
        // The operation number picks the call in the switch of the test: 0 registrationQuery, 1
        // companyData, 2 senderAlias, 3 sendInvoice. The two middle ones take no arguments, so
        // their rows leave both empty.
        QTest::addColumn<int>("operation");
        QTest::addColumn<QString>("arg1");
        QTest::addColumn<QString>("arg2");
        QTest::addColumn<QString>("target");
        QTest::addColumn<QString>("key");   // a query value the gateway must read back ...
        QTest::addColumn<QString>("value"); // ... exactly as this

        // Both numbers are given here and the ten-digit tax number wins; in the next row the tax
        // number has only eight digits and the identity number is sent in its place.
        QTest::newRow("registration by tax number") << 0 << "1234567890" << "11111111111"
                                                    << "/vinkoral/efatura.php?NoSorgula&vergino=1234567890" << "vergino"
                                                    << "1234567890";
        QTest::newRow("registration by identity number when the tax number is short")
            << 0 << "12345678" << "98765432109" << "/vinkoral/efatura.php?NoSorgula&vergino=98765432109" << "vergino"
            << "98765432109";
        // Unescaped, the "&" would end the value after "A" and the "+" would be read as a blank.
        // Each delimiter is therefore sent as an escape, such as %26 and %2B, and the Turkish
        // letters as their UTF-8 bytes.
        QTest::newRow("registration value with delimiters and Turkish letters")
            << 0 << "A&B=C D+Ç ğüşİı" << QString()
            << "/vinkoral/efatura.php?NoSorgula&vergino=A%26B%3DC%20D%2B%C3%87%20%C4%9F%C3%BC%C5%9F%C4%B0%C4%B1"
            << "vergino" << "A&B=C D+Ç ğüşİı";
        // FirmaBilgi is a bare key without "=", which phpQuery reads as an empty value, hence the
        // empty expectation.
        QTest::newRow("company data") << 1 << QString() << QString() << "/vinkoral/efatura.php?FirmaBilgi" << "FirmaBilgi"
                                      << QString();
        QTest::newRow("sender alias") << 2 << QString() << QString() << "/vinkoral/efatura.php?GondericiBilgi"
                                      << "GondericiBilgi" << QString();
        QTest::newRow("send an invoice") << 3 << "firma_2026" << "42"
                                         << "/vinkoral/efatura.php?Gonder&sirket=firma_2026&faturaId=42" << "sirket"
                                         << "firma_2026";
    }

    void callsArriveIntact()
    {
        QFETCH(int, operation);
        QFETCH(QString, arg1);
        QFETCH(QString, arg2);
        QFETCH(QString, target);
        QFETCH(QString, key);
        QFETCH(QString, value);
        FakeGateway fake;
        // companyData and senderAlias parse their reply as JSON, so they need at least an empty
        // object; the other two calls accept plain text.
        fake.answer(operation == 1 || operation == 2 ? QByteArray("{}") : QByteArray("OK"));
        const WebGateway gw = fake.gateway();
        // Starts as false, so a row with an operation number outside the switch fails instead of
        // passing unnoticed.
        bool ok = false;
        switch (operation) {
        case 0: ok = gw.registrationQuery(arg1, arg2).ok(); break;
        case 1: ok = gw.companyData().has_value(); break;
        case 2: ok = gw.senderAlias().has_value(); break;
        case 3: ok = gw.sendInvoice(arg1, arg2.toInt()).ok(); break;
        }
        QVERIFY(ok);
        // Comparing the whole list also proves that the call sent exactly one request.
        QCOMPARE(fake.targets, QStringList{target});
        const QHash<QString, QString> query = phpQuery(fake.targets.value(0));
        // value() gives an empty string for a missing key too, so without this check the rows that
        // expect an empty value would pass even if the key was never sent.
        QVERIFY(query.contains(key));
        QCOMPARE(query.value(key), value);
    }

    void failureRule_data()
    {
        // A reply fails if it starts with "!!!Hata" in exactly this spelling, or if it contains
        // both "<" and ">" anywhere. Other text, even an empty reply, counts as success.
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<bool>("fails");
        QTest::newRow("error marker") << QByteArray("!!!Hata: Vergi numarası bulunamadı") << true;
        QTest::newRow("error marker alone") << QByteArray("!!!Hata") << true;
        // A byte-order mark is not text, so the marker behind it still counts as standing at the
        // start; a blank before the marker, as in the next row, does not get this treatment.
        QTest::newRow("error marker after a byte-order mark") << QByteArray("\xEF\xBB\xBF!!!Hata: yok") << true;
        QTest::newRow("marker not at the start") << QByteArray(" !!!Hata: yok") << false;
        QTest::newRow("marker in other case") << QByteArray("!!!HATA: yok") << false;
        QTest::newRow("error page") << QByteArray("<html><body>Fatal error</body></html>") << true;
        // The order of the brackets does not matter: here ">" comes first and there is no tag at
        // all, yet the reply is refused.
        QTest::newRow("brackets far apart") << QByteArray("a > b ... c < d") << true;
        QTest::newRow("only an opening bracket") << QByteArray("3 < 4") << false;
        QTest::newRow("only a closing bracket") << QByteArray("4 > 3") << false;
        QTest::newRow("registration reply") << QByteArray("urn:mail:defaultpk@koral.com.tr") << false;
        QTest::newRow("empty reply") << QByteArray() << false;
        QTest::newRow("Turkish text") << QByteArray("Kayıtlı: Şirket İçi Güncelleme") << false;
    }

    void failureRule()
    {
        QFETCH(QByteArray, body);
        QFETCH(bool, fails);
        FakeGateway fake;
        fake.answer(body);
        const WebGateway::Reply r = fake.gateway().registrationQuery(QStringLiteral("1234567890"), QString());
        QCOMPARE(r.ok(), !fails);
        QCOMPARE(r.status, fails ? WebGateway::Reply::Refused : WebGateway::Reply::Ok);
        // The text keeps the whole reply even when it is refused, marker included and only the
        // byte-order mark removed, because the message for the user is cut from it later.
        QCOMPARE(r.text, QString::fromUtf8(body).remove(QChar(0xFEFF)));
    }

    void failureMessage_data()
    {
        // The message is the caller's own sentence, then an empty line and what follows the first
        // colon of the reply, trimmed and limited to 200 characters. Without a colon the own
        // sentence stands alone.
        QTest::addColumn<QString>("reply");
        QTest::addColumn<QString>("message");
        const QString own = QStringLiteral("Cari E Fatura Sistemine Kayıtlı Değildir");
        QTest::newRow("text after the colon") << "!!!Hata: Mükellef bulunamadı" << own + "\n\nMükellef bulunamadı";
        QTest::newRow("after the first colon only") << "!!!Hata:Servis: kapalı" << own + "\n\nServis: kapalı";
        QTest::newRow("no colon") << "!!!Hata" << own;
        QTest::newRow("error page without colon") << "<html><b>500</b></html>" << own;
        // Of the 300 characters after the colon the first 200 stay: all 150 "a" and 50 of the "b".
        QTest::newRow("at most 200 characters") << "!!!Hata:" + QString(150, u'a') + QString(150, u'b')
                                               << own + "\n\n" + QString(150, u'a') + QString(50, u'b');
    }

    void failureMessage()
    {
        QFETCH(QString, reply);
        QFETCH(QString, message);
        const QString own = QStringLiteral("Cari E Fatura Sistemine Kayıtlı Değildir");
        // The rule is checked twice, once on the bare function and once through a reply that came
        // over the wire, so both ways must give the same words.
        QCOMPARE(WebGateway::failureMessage(own, reply), message);
        FakeGateway fake;
        fake.answer(reply.toUtf8());
        QCOMPARE(fake.gateway().registrationQuery(QStringLiteral("1234567890"), QString()).message(own), message);
    }

    void jsonRepliesTreatNullAsEmpty()
    {
        FakeGateway fake;
        fake.answer(R"({"title":"Koral Asansör Ltd. Şti.","telephone":null,"telefax":"null","electronicMail":"bilgi@koral.com.tr",
                       "websiteUri":"","partyTaxSchemeName":"Kadıköy","cityName":"İstanbul","streetName":"Moda Cd. 5"})");
        // The result is empty on failure and cannot say why, so the optional out parameter carries
        // the status and the text of the reply.
        WebGateway::Reply reply;
        const std::optional<WebGateway::CompanyData> d = fake.gateway().companyData(&reply);
        QVERIFY(d);
        QVERIFY(reply.ok());
        QCOMPARE(d->title, QStringLiteral("Koral Asansör Ltd. Şti."));
        QCOMPARE(d->telephone, QString());       // JSON null
        QCOMPARE(d->telefax, QString());         // the text "null"
        QCOMPARE(d->citySubDivisionName, QString()); // not sent at all
        QCOMPARE(d->electronicMail, QStringLiteral("bilgi@koral.com.tr"));
        QCOMPARE(d->partyTaxSchemeName, QStringLiteral("Kadıköy"));
        QCOMPARE(d->cityName, QStringLiteral("İstanbul"));
        QCOMPARE(d->streetName, QStringLiteral("Moda Cd. 5"));

        // These four answers are used up in this order by the four senderAlias calls below, so
        // adding or moving a call shifts the replies of the later ones.
        fake.answer(R"({"alias":"urn:mail:defaultgb@koral.com.tr"})");
        fake.answer(R"({"alias":"null"})");
        fake.answer("!!!Hata: Api anahtarı geçersiz");
        fake.answer("Bakım çalışması");
        const WebGateway gw = fake.gateway();
        QCOMPARE(gw.senderAlias(), std::optional<QString>(QStringLiteral("urn:mail:defaultgb@koral.com.tr")));
        // A "null" alias is a successful reply with an empty alias, which differs from the missing
        // value that the two failing calls below return.
        QCOMPARE(gw.senderAlias(), std::optional<QString>(QString()));
        QVERIFY(!gw.senderAlias(&reply));
        QCOMPARE(reply.status, WebGateway::Reply::Refused);
        QCOMPARE(reply.message(QStringLiteral("Gönderici bilgisi alınamadı.")),
                 QStringLiteral("Gönderici bilgisi alınamadı.\n\nApi anahtarı geçersiz"));
        QVERIFY(!gw.senderAlias(&reply)); // not JSON
        // "Bakım çalışması" has neither the marker nor brackets, so it passes the failure rule and
        // fails only when read as JSON. That is why the status is Unreadable and not Refused.
        QCOMPARE(reply.status, WebGateway::Reply::Unreadable);
    }

    void silentOrMissingGatewayFails()
    {
        FakeGateway fake;
        fake.stayQuiet();
        WebGateway gw = fake.gateway();
        // Shortens the wait so that the test does not sit through the normal time-out.
        gw.timeoutMs = 300;
        QElapsedTimer clock;
        clock.start();
        const WebGateway::Reply quiet = gw.sendInvoice(QStringLiteral("firma_2026"), 5);
        QCOMPARE(quiet.status, WebGateway::Reply::TimedOut);
        // The bound is far above the 300 ms, which leaves room for a slow machine while still
        // telling the two time-outs apart.
        QVERIFY2(clock.elapsed() < 5000, "the shortened time-out was not used");
        QVERIFY(quiet.message(QStringLiteral("Fatura gönderilemedi.")).startsWith(QStringLiteral("Fatura gönderilemedi.\n\n")));
        // The request did reach the fake gateway, so the failure comes from the missing reply and
        // not from a failed connection.
        QCOMPARE(fake.targets.size(), 1);

        // Nobody listening on the port any more.
        fake.close();
        const WebGateway::Reply refused = gw.sendInvoice(QStringLiteral("firma_2026"), 5);
        // A closed port must be reported as a network error and not as a time-out.
        QCOMPARE(refused.status, WebGateway::Reply::NetworkError);
        QVERIFY(!refused.error.isEmpty());

        // A host that is no host name never leaves the program.
        const WebGateway::Reply invalid = WebGateway(QStringLiteral("gw/x"), QString()).sendInvoice(QStringLiteral("firma_2026"), 5);
        QCOMPARE(invalid.status, WebGateway::Reply::NetworkError);
    }

    void sendingAnInvoiceReportsEveryFailure()
    {
        FakeGateway fake;
        fake.answer("!!!Hata: Fatura bulunamadı");
        fake.answer("<br /><b>Warning</b>: mysqli_connect(): Access denied");
        // The body has no marker and no brackets, so only the HTTP status 500 can make this call
        // fail.
        fake.answer("Sunucu hatası", 500);
        fake.answer("");
        const WebGateway gw = fake.gateway();
        const QString own = QStringLiteral("E-Fatura gönderilemedi.");

        const WebGateway::Reply missing = gw.sendInvoice(QStringLiteral("firma_2026"), 42);
        QVERIFY(!missing.ok());
        QCOMPARE(missing.message(own), own + QStringLiteral("\n\nFatura bulunamadı"));
        const WebGateway::Reply page = gw.sendInvoice(QStringLiteral("firma_2026"), 42);
        QVERIFY(!page.ok());
        // The tags vanish because they stand before the first colon; the later colon after
        // "mysqli_connect()" stays in the text.
        QCOMPARE(page.message(own), own + QStringLiteral("\n\nmysqli_connect(): Access denied"));
        const WebGateway::Reply serverError = gw.sendInvoice(QStringLiteral("firma_2026"), 42);
        QCOMPARE(serverError.status, WebGateway::Reply::NetworkError);
        QVERIFY(gw.sendInvoice(QStringLiteral("firma_2026"), 42).ok()); // completion: nothing more is relied on

        // Without an invoice nothing is sent.
        QVERIFY(!gw.sendInvoice(QStringLiteral("firma_2026"), 0).ok());
        // Five calls but four requests: the one with invoice id 0 failed before anything was sent.
        QCOMPARE(fake.targets.size(), 4);
    }

    void handBackParsing_data()
    {
        // An address hands something back if it contains "secilenPersonel=", whether in the query
        // or in the path. Slashes in what follows are dropped, and the rest must be plain digits
        // giving a positive int, so "/1/2/" is read as 12.
        QTest::addColumn<QString>("address");
        QTest::addColumn<bool>("handBack");
        QTest::addColumn<int>("staffId"); // 0: nothing handed back
        const QString page = QStringLiteral("http://gw/vinkoral/gmap/person_distance/firma_2026/15");
        QTest::newRow("id in the query") << page + "?secilenPersonel=12" << true << 12;
        QTest::newRow("trailing slash") << page + "/secilenPersonel=12/" << true << 12;
        QTest::newRow("slashes inside") << page + "?secilenPersonel=/1/2/" << true << 12;
        QTest::newRow("no id") << page + "?secilenPersonel=" << true << 0;
        // The value is not cut at the "&": "12&x=1" is not a number as a whole, so no id is taken,
        // although the address still counts as a hand-back.
        QTest::newRow("more parameters") << page + "?secilenPersonel=12&x=1" << true << 0;
        QTest::newRow("negative") << page + "?secilenPersonel=-3" << true << 0;
        QTest::newRow("zero") << page + "?secilenPersonel=0" << true << 0;
        QTest::newRow("text after the id") << page + "?secilenPersonel=12%20OR%201=1" << true << 0;
        // 99999999999 is above 2147483647, the largest int, and must be refused instead of
        // wrapping round to some other id.
        QTest::newRow("too large") << page + "?secilenPersonel=99999999999" << true << 0;
        // U+0663 is a digit to Unicode but not one of 0 to 9, so a check that accepts digits of
        // any script would let it through.
        QTest::newRow("other digits") << page + "?secilenPersonel=" + QChar(0x0663) << true << 0;
        QTest::newRow("other page") << page + "?personel=12" << false << 0;
    }

    void handBackParsing()
    {
        QFETCH(QString, address);
        QFETCH(bool, handBack);
        QFETCH(int, staffId);
        QCOMPARE(StaffHandBack::isHandBack(address), handBack);
        // An empty result is read as 0 here, which is why 0 in the column means that nothing was
        // handed back.
        QCOMPARE(StaffHandBack::staffId(address).value_or(0), staffId);
    }

    void handBackTakesOnlyActiveStaff()
    {
        VK_REQUIRE_DB();
        TestDb::Fixture fx;
        fx.install();
        fx.loginToCompany();
        TDataModul &dm = fx.dm();
        const QDate today = QDate::currentDate();
        // A null variant of type QDate is stored as SQL NULL: no leaving date, so the person is
        // still active. The zero date in the next row has to mean the same.
        const int open = addStaff(dm, QStringLiteral("Ali Açık"), QVariant(QMetaType(QMetaType::QDate)));
        const int zero = addStaff(dm, QStringLiteral("Veli Sıfır"), QStringLiteral("0000-00-00"));
        const int leaving = addStaff(dm, QStringLiteral("Ayşe Ayrılacak"), today.addDays(1));
        const int left = addStaff(dm, QStringLiteral("Fatma Ayrıldı"), today.addDays(-1));
        // The leaving day itself already counts as gone: a date of tomorrow is accepted, while
        // today and yesterday are refused.
        const int leftToday = addStaff(dm, QStringLiteral("Can Bugün"), today);
        auto address = [](int id) { return QStringLiteral("http://gw/vinkoral/gmap/person_distance/db/1?secilenPersonel=%1").arg(id); };

        for (int id : {open, zero, leaving})
            QCOMPARE(StaffHandBack::accept(dm, address(id)), std::optional<int>(id));
        // leftToday + 1000 lies beyond the ids just inserted, so it stands for a person who does
        // not exist.
        for (int id : {left, leftToday, leftToday + 1000})
            QCOMPARE(StaffHandBack::accept(dm, address(id)), std::optional<int>());

        // The browser window tells the user when it refuses what the page handed back.
        ScriptedDialogs dialogs;
        QCOMPARE(WebPages::takeHandBack(address(open)), std::optional<int>(open));
        // An accepted person brings no message, so the single warning counted below can only come
        // from the refusal.
        QVERIFY(dialogs.shown.isEmpty());
        QCOMPARE(WebPages::takeHandBack(address(left)), std::optional<int>());
        QCOMPARE(dialogs.shown.size(), 1);
        QCOMPARE(dialogs.shown[0].kind, int(Dialogs::Warning));
    }

#ifdef VINKORAL_WITH_WEBENGINE
    // The embedded browser: the nearest-staff page hands back an active staff member and the
    // window closes with it; a staff member who has left is refused and the window stays.
    void browserWindowHandsBackOnlyActiveStaff()
    {
        VK_REQUIRE_DB();
        TestDb::Fixture fx;
        fx.install();
        fx.loginToCompany();
        TDataModul &dm = fx.dm();
        const int active = addStaff(dm, QStringLiteral("Ali Açık"), QVariant(QMetaType(QMetaType::QDate)));
        const int left = addStaff(dm, QStringLiteral("Fatma Ayrıldı"), QDate::currentDate().addDays(-3));
        // The page sends itself to a hand-back address after 100 ms, as if the user had picked
        // someone on the map. The address starts with "/", so it stays on the host and port of the
        // fake gateway.
        auto page = [](int id) {
            return "<html><body><script>setTimeout(function() { location.href = '/vinkoral/gmap/secim?secilenPersonel="
                + QByteArray::number(id) + "/'; }, 100);</script><h2>En yak\xC4\xB1n personel</h2></body></html>";
        };
        FakeGateway fake;
        // The order matters: the first window gets the page with the person who has left, the
        // second one the page with the active person.
        fake.answerPage(page(left));
        fake.answerPage(page(active));
        const QUrl url = fake.gateway().nearestStaffMap(fx.companyDb(), 1);
        ScriptedDialogs dialogs;

        TFrm_WebBrowser refused(url, QStringLiteral("En Yakın Personel"), true);
        refused.show();
        // Loading and the jump inside the page happen while the event loop runs, so the test polls
        // for up to 20 seconds instead of checking once.
        QTRY_COMPARE_WITH_TIMEOUT(dialogs.shown.size(), 1, 20000);
        QCOMPARE(dialogs.shown[0].kind, int(Dialogs::Warning));
        QCOMPARE(refused.staffId(), 0);
        QVERIFY(refused.isVisible());
        saveScreenshot(&refused, QStringLiteral("web_browser"));
        refused.close();

        TFrm_WebBrowser taken(url, QStringLiteral("En Yakın Personel"), true);
        taken.show();
        QTRY_COMPARE_WITH_TIMEOUT(taken.staffId(), active, 20000);
        QCOMPARE(taken.result(), int(QDialog::Accepted));
        QVERIFY(!taken.isVisible());
        // Index 1 is the page load of the second window. Had the first window fetched the
        // hand-back address from the gateway, that request would stand here, so this also shows
        // that the jump was stopped inside the window.
        QCOMPARE(fake.targets.value(1), QStringLiteral("/vinkoral/gmap/person_distance/%1/1").arg(fx.companyDb()));
    }
#endif
};

VK_TEST(TestWebGateway)

#include "tst_WebGateway.moc"
