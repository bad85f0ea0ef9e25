/*
 * Exercises the customer card store in two ways: rule functions that need no database are fed from
 * data tables, while saving, deleting, bulk changes, the list query, risk figures and quick sites
 * run against a real company database. Each database test builds its own fixture, installs it,
 * logs in to the company and only then takes the data module that the store calls and checks
 * share. Rows that the tests need in other tables go in by plain SQL through the small helpers, so
 * the store's answers are compared with data it did not write itself. Results are then read back
 * through the store or by direct queries.
 */
#include <QTest>

#include "frame/DataModule.h"
#include "frame/Db.h"
#include "frame/Dialogs.h"
#include "frame/IdentityNumbers.h"
#include "masterdata/CustomerStore.h"
#include "support/TestDb.h"
#include "support/TestRegistry.h"

using CustomerStore::Customer;

namespace {

// For queries that yield one number, such as COUNT(*). QVariant::toInt turns NULL or non-numeric
// text into 0, so the query should be one that is sure to return a row with a number.
int scalarInt(TDataModul &dm, const QString &sql)
{
    return dm.newCompanyQuery().exec(sql).scalar().toInt();
}

// Builds a card in memory only; the caller passes it to save. Fields not set here keep the
// defaults of Customer, so a test that depends on a limit, ratio or address sets it afterwards.
Customer card(int kind, const QString &code, const QString &title)
{
    Customer c;
    c.kind = kind;
    c.code = code;
    c.title = title;
    c.currencyId = 1;
    return c;
}

// Inserts straight into tesis, bypassing the store, and returns the new id so that service lines
// or barcodes can be attached. The callers pass 2050-01-01 for a running contract.
int addSite(TDataModul &dm, int customerId, int durumBakim, const QString &fesih)
{
    Query q = dm.newCompanyQuery();
    // Only three of the five values are bound, in the order customer, DurumBakim, SFesih; the name
    // and the fee of 100 are fixed in the text.
    q.prepare(QStringLiteral("INSERT INTO tesis (CariId, TesisAdi, DurumBakim, SFesih, BakimUcret) VALUES (?, 'Blok', ?, ?, 100)"));
    q.addBind(customerId).addBind(durumBakim).addBind(fesih).exec();
    return q.lastInsertId().toInt();
}

// Debit raises the customer's balance and credit lowers it. The order of calls matters for
// movements on the same date, because the list takes the later one as the last collection.
void addMovement(TDataModul &dm, int customerId, const QString &date, int kind, double debit, double credit,
                 const QString &collector = QString())
{
    Query q = dm.newCompanyQuery();
    q.prepare(QStringLiteral("INSERT INTO ch_carihareket (CariId, Tarih, KayitTipi, Borc, Alacak, Tahsildar) VALUES (?, ?, ?, ?, ?, ?)"));
    q.addBind(customerId).addBind(date).addBind(kind).addBind(debit).addBind(credit).addBind(collector).exec();
}

// Runs a list query as the store built it and returns the key column. The binds must be added in
// their list order, since they fill positional placeholders.
QList<int> listedIds(TDataModul &dm, const ListQuery &l)
{
    Query q = dm.newCompanyQuery();
    // Sorting by the first column gives a fixed order to compare with. It is appended to the text,
    // so the store's SQL must not end in an ORDER BY of its own.
    q.prepare(l.sql + QStringLiteral(" ORDER BY 1"));
    for (const QVariant &b : l.binds)
        q.addBind(b);
    q.exec();
    QList<int> ids;
    while (q.next())
        ids << q.value(l.keyField).toInt();
    return ids;
}

} // namespace

// Qt Test runs each private slot as a test and feeds it row by row from the slot of the same name
// ending in _data. The names and types in QFETCH must match the columns added there.
class TestCustomers : public QObject
{
    Q_OBJECT
private slots:
    void identityNumbers_data()
    {
        QTest::addColumn<QString>("tax");
        QTest::addColumn<QString>("id");
        QTest::addColumn<QString>("mail");
        QTest::addColumn<int>("problems");
        // The tax number is written with spaces, which must not count as a problem. In 10000000146
        // the tenth digit is (1+1)×7 = 14, so 4, and the last is 1+1+4 = 6.
        QTest::newRow("all fine") << "784 853 1941" << "10000000146" << "info@koral.com.tr" << 0;
        QTest::newRow("empty fields raise nothing") << "" << "" << "" << 0;
        // Differs from the valid number above only in its last digit, so the check digit alone
        // causes the problem.
        QTest::newRow("tax check digit") << "7848531942" << "" << "" << 1;
        // The tax field also takes an eleven-digit identity number, as long as its own check
        // digits hold.
        QTest::newRow("identity number in the tax field") << "10000000146" << "" << "" << 0;
        QTest::newRow("identity check digits") << "" << "10000000147" << "" << 1;
        QTest::newRow("identity starting with 0") << "" << "01000000146" << "" << 1;
        // Problems add up over the fields: one call reports both the number and the mail address,
        // which has no dot after the @.
        QTest::newRow("foreign number and bad mail") << "DE811115368" << "" << "info@koral" << 2;
    }
    void identityNumbers()
    {
        QFETCH(QString, tax);
        QFETCH(QString, id);
        QFETCH(QString, mail);
        QFETCH(int, problems);
        // Only the number of problems is compared, so rewording a message does not break this
        // test.
        QCOMPARE(IdentityNumbers::problems(tax, id, mail).size(), problems);
    }

    // The single query decides on a next step, while the bulk query only yields a number to send.
    // An empty bulk column means that the customer has none.
    void registrationRules_data()
    {
        QTest::addColumn<QString>("tax");
        QTest::addColumn<QString>("id");
        QTest::addColumn<int>("single");
        QTest::addColumn<QString>("bulk");
        QTest::newRow("tax number") << "784 853 1941" << "" << int(CustomerStore::SingleQuery::Send) << "7848531941";
        // Eight characters are too short for a tax number, so both paths turn to the identity
        // number. The bulk number comes out without the space.
        QTest::newRow("8 characters: identity") << "12345678" << "1000000 0146" << int(CustomerStore::SingleQuery::AskIdentity) << "10000000146";
        // Ten digits would fit a tax number but are one short of an identity number. With nothing
        // else to fall back on, the single query refuses.
        QTest::newRow("short identity refused") << "" << "1234567890" << int(CustomerStore::SingleQuery::Refuse) << "";
    }
    void registrationRules()
    {
        QFETCH(QString, tax);
        QFETCH(QString, id);
        QFETCH(int, single);
        QFETCH(QString, bulk);
        QCOMPARE(int(CustomerStore::singleQuery(tax, id).step), single);
        // value_or maps a missing number to empty text, which lets the table express it as "".
        QCOMPARE(CustomerStore::bulkQueryNumber(tax, id).value_or(QString()), bulk);
    }

    // A customer counts as registered only when the status is Ok and the text is more than blanks.
    // The refused row carries text on purpose: text alone must not be enough.
    void registeredReplies_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("registered");
        QTest::newRow("plain text") << int(WebGateway::Reply::Ok) << "KAYITLI" << true;
        QTest::newRow("empty reply") << int(WebGateway::Reply::Ok) << "  " << false;
        QTest::newRow("refused") << int(WebGateway::Reply::Refused) << "!!!Hata:x" << false;
        QTest::newRow("no connection") << int(WebGateway::Reply::NetworkError) << "" << false;
    }
    void registeredReplies()
    {
        QFETCH(int, status);
        QFETCH(QString, text);
        QFETCH(bool, registered);
        WebGateway::Reply r;
        // The table holds the status as a plain int, so it is cast back to the enum here.
        r.status = WebGateway::Reply::Status(status);
        r.text = text;
        QCOMPARE(CustomerStore::isRegistered(r), registered);
    }

    void riskMessage_data()
    {
        QTest::addColumn<double>("limit1");
        QTest::addColumn<double>("limit2");
        QTest::addColumn<double>("invoiced");
        QTest::addColumn<double>("uninvoiced");
        QTest::addColumn<QString>("message");
        // The limit is compared with both amounts together: 600 + 400 = 1000 is above 500. Limit 2
        // is 0, which means no limit, so it gets no line.
        QTest::newRow("limit 1 exceeded")
            << 500.0 << 0.0 << 600.0 << 400.0
            << QStringLiteral("RiskLimit 1 : 500,00  Aşılmış \nFaturalandırılmış ve Faturalandırılmamış \nToplam Bakiye : 1.000,00");
        // 1000 exceeds 500 and 800, so each limit gets its own line while the total appears once.
        // Amounts use a dot for thousands and a comma for decimals.
        QTest::newRow("both limits") << 500.0 << 800.0 << 1000.0 << 0.0
                                     << QStringLiteral("RiskLimit 1 : 500,00  Aşılmış \nRiskLimit 2 : 800,00  Aşılmış \n"
                                                       "Faturalandırılmış ve Faturalandırılmamış \nToplam Bakiye : 1.000,00");
        QTest::newRow("no limits") << 0.0 << 0.0 << 1000.0 << 0.0 << QString();
        // In binary doubles 0.1 + 0.2 comes out slightly above 0.3. A bare comparison would report
        // an exceeded limit here, so this row pins down that equal amounts stay silent.
        QTest::newRow("debt equal to the limit") << 0.3 << 0.0 << 0.1 << 0.2 << QString();
    }
    void riskMessage()
    {
        QFETCH(double, limit1);
        QFETCH(double, limit2);
        QFETCH(double, invoiced);
        QFETCH(double, uninvoiced);
        QFETCH(QString, message);
        QCOMPARE(CustomerStore::riskMessage({limit1, limit2, invoiced, uninvoiced}), message);
    }

    // The running number goes into the code and the matching letter into the name: site 3 gets
    // C10-3 and C BLOK. With 26 sites the last one reaches Z, the end of the alphabet.
    void quickSiteNames()
    {
        const auto names = CustomerStore::quickSiteNames(QStringLiteral("C10"), QStringLiteral("Yıldız"), 3);
        QCOMPARE(names.size(), 3);
        QCOMPARE(names.at(0), qMakePair(QStringLiteral("C10-1"), QStringLiteral("Yıldız - A BLOK")));
        QCOMPARE(names.at(2), qMakePair(QStringLiteral("C10-3"), QStringLiteral("Yıldız - C BLOK")));
        QCOMPARE(CustomerStore::quickSiteNames(QStringLiteral("K"), QStringLiteral("K"), 26).last().second,
                 QStringLiteral("K - Z BLOK"));
    }

    void codesAreUniquePerKind()
    {
        VK_REQUIRE_DB();
        TestDb::Fixture fx;
        fx.install();
        fx.loginToCompany();
        TDataModul &dm = fx.dm();
        const int first = CustomerStore::save(dm, card(CustomerStore::Maintenance, QStringLiteral("C001"), QStringLiteral("Güneş Sitesi")));
        QVERIFY(first > 0);
        QCOMPARE(CustomerStore::load(dm, first)->code, QStringLiteral("C001"));
        try {
            // Differs from C001 in case and by a trailing space, and still has to collide.
            CustomerStore::save(dm, card(CustomerStore::Maintenance, QStringLiteral("c001 "), QStringLiteral("Başka")));
            QFAIL("a second maintenance customer took the code");
        } catch (const DbError &e) {
            // isCodeTaken tells a duplicate code from other database errors, so a failure of
            // another sort does not pass as the expected one.
            QVERIFY(CustomerStore::isCodeTaken(e));
        }
        // Another kind may hold the code; empty codes repeat.
        QVERIFY(CustomerStore::save(dm, card(CustomerStore::Supplier, QStringLiteral("C001"), QStringLiteral("Tedarikçi"))) > first);
        CustomerStore::save(dm, card(CustomerStore::PhoneBook, QString(), QStringLiteral("Ali Usta")));
        CustomerStore::save(dm, card(CustomerStore::PhoneBook, QString(), QStringLiteral("Veli Usta")));
        // The maintenance customer, the supplier and two phone book entries make 4; the refused
        // card left no row. The count covers the whole table, so the fixture must start without
        // customers.
        QCOMPARE(scalarInt(dm, QStringLiteral("SELECT COUNT(*) FROM cari")), 4);
        // Changing a card keeps its id and its own code.
        Customer c = *CustomerStore::load(dm, first);
        c.title = QStringLiteral("Güneş Sitesi Yönetimi");
        QCOMPARE(CustomerStore::save(dm, c), first);
    }

    // With withholding on, the denominator must lie from 1 to 100 and the numerator may not exceed
    // it. With withholding off the ratio is ignored, so even 0/0 passes.
    void withholdingRule_data()
    {
        QTest::addColumn<bool>("on");
        QTest::addColumn<int>("numerator");
        QTest::addColumn<int>("denominator");
        QTest::addColumn<bool>("refused");
        QTest::newRow("9/10") << true << 9 << 10 << false;
        QTest::newRow("denominator 0") << true << 0 << 0 << true;
        QTest::newRow("numerator above denominator") << true << 11 << 10 << true;
        QTest::newRow("above 100") << true << 1 << 101 << true;
        QTest::newRow("off") << false << 0 << 0 << false;
    }
    void withholdingRule()
    {
        QFETCH(bool, on);
        QFETCH(int, numerator);
        QFETCH(int, denominator);
        QFETCH(bool, refused);
        Customer c = card(CustomerStore::Maintenance, QStringLiteral("T1"), QStringLiteral("T"));
        c.withholding = on;
        c.ratioNumerator = numerator;
        c.ratioDenominator = denominator;
        QCOMPARE(CustomerStore::withholdingProblem(c).has_value(), refused);
    }

    // MblUpdate = 0 marks a customer row as changed for the phones. Each way of writing through
    // the store has to reset it, including writes to the phone and SMS tables, which are not
    // columns of the card.
    void everyWriteTellsThePhones()
    {
        VK_REQUIRE_DB();
        TestDb::Fixture fx;
        fx.install();
        fx.loginToCompany();
        TDataModul &dm = fx.dm();
        const int id = CustomerStore::save(dm, card(CustomerStore::Maintenance, QStringLiteral("M1"), QStringLiteral("Mavi Apt.")));
        // The lambdas capture dm and id by reference, so they may only run inside this test. The
        // "card" entry saves exactly what it loaded: the flag must drop even when no value
        // differs. A new writing function in the store belongs in this list.
        const QList<std::pair<const char *, std::function<void()>>> writes = {
            {"card", [&] { CustomerStore::save(dm, *CustomerStore::load(dm, id)); }},
            {"notes", [&] { CustomerStore::saveNotes(dm, id, QStringLiteral("not")); }},
            {"bulk", [&] { CustomerStore::BulkChange b; b.riskLimit1 = 5.0; CustomerStore::bulkUpdate(dm, {id}, b); }},
            {"phone", [&] { CustomerStore::savePhone(dm, id, {0, QStringLiteral("Ev"), QStringLiteral("0212"), {}}); }},
            {"sms", [&] { CustomerStore::saveSmsNumber(dm, id, {0, QStringLiteral("Ayşe"), QStringLiteral("0532"), true}); }},
            {"e-invoice", [&] { CustomerStore::markEInvoiceUsers(dm, {id}); }},
        };
        for (const auto &[name, write] : writes) {
            // Set to 1 before each write, as the 0 left by the previous write would otherwise
            // satisfy the check.
            dm.newCompanyQuery().exec(QStringLiteral("UPDATE cari SET MblUpdate = 1"));
            write();
            // The entry's name is the failure message and tells which write left the flag alone.
            QVERIFY2(scalarInt(dm, QStringLiteral("SELECT MblUpdate FROM cari WHERE CariId = %1").arg(id)) == 0, name);
        }
    }

    // Covers refusal for a customer, refusal for a single site, and a full delete once nothing
    // holds the customer.
    void deleteRefusedWhileRecordsHoldTheCustomer()
    {
        VK_REQUIRE_DB();
        TestDb::Fixture fx;
        fx.install();
        fx.loginToCompany();
        TDataModul &dm = fx.dm();
        const int held = CustomerStore::save(dm, card(CustomerStore::Maintenance, QStringLiteral("H1"), QStringLiteral("Borçlu")));
        const int site = addSite(dm, held, 1, QStringLiteral("2050-01-01"));
        addMovement(dm, held, QStringLiteral("2026-01-05"), 1, 100, 0);
        // The service record knows only the site, so the store has to look through the customer's
        // sites to find it.
        dm.newCompanyQuery().exec(QStringLiteral("INSERT INTO arzbkm (TesisId, KayitTipi) VALUES (%1, 0)").arg(site));
        try {
            CustomerStore::remove(dm, held);
            // Reached only if remove did not throw. QFAIL records the failure and leaves the test.
            QFAIL("a customer with records was deleted");
        } catch (const Refusal &r) {
            // The text names each kind of record with its count. The site itself is not listed,
            // since it does not block the delete.
            QCOMPARE(r.text(), QStringLiteral("Bu cari 1 cari harekette ve 1 arıza-bakım kaydında kullanılıyor; silinemez."));
        }
        // A refusal must leave everything in place, the site as well as the card.
        QCOMPARE(scalarInt(dm, QStringLiteral("SELECT COUNT(*) FROM cari WHERE CariId = %1").arg(held)), 1);
        QCOMPARE(scalarInt(dm, QStringLiteral("SELECT COUNT(*) FROM tesis WHERE CariId = %1").arg(held)), 1);
        // A site alone is held by its own records the same way.
        try {
            CustomerStore::removeSite(dm, site);
            QFAIL("a site with a service record was deleted");
        } catch (const Refusal &r) {
            // The ledger movement belongs to the customer, so it does not appear in the site's
            // message.
            QCOMPARE(r.text(), QStringLiteral("Bu tesis 1 arıza-bakım kaydında kullanılıyor; silinemez."));
        }

        // Without records the customer goes with its own rows, its sites' own rows too.
        const int free = CustomerStore::save(dm, card(CustomerStore::Maintenance, QStringLiteral("F1"), QStringLiteral("Serbest")));
        // This id is kept because the barcode rows can only be looked up by site, and the site row
        // is gone after the delete.
        const int freeSite = addSite(dm, free, 1, QStringLiteral("2050-01-01"));
        dm.newCompanyQuery().exec(QStringLiteral("INSERT INTO tesis_barkod (TesisId, BarkodNo) VALUES (%1, 'B1')").arg(freeSite));
        CustomerStore::savePhone(dm, free, {0, QStringLiteral("İş"), QStringLiteral("0216"), {}});
        CustomerStore::saveSmsNumber(dm, free, {0, QStringLiteral("Ali"), QStringLiteral("0533"), true});
        dm.newCompanyQuery().exec(QStringLiteral("INSERT INTO cari_dosya (DosyaTipi, CariId) VALUES (1, %1)").arg(free));
        CustomerStore::remove(dm, free);
        // Each table that holds rows of the customer is checked by his id, including the site
        // counts in cari_tesis_sayisi. A failure prints the query concerned.
        for (const QString &sql : {QStringLiteral("SELECT COUNT(*) FROM cari WHERE CariId = %1"),
                                   QStringLiteral("SELECT COUNT(*) FROM tesis WHERE CariId = %1"),
                                   QStringLiteral("SELECT COUNT(*) FROM cariteldiger WHERE CARIID = %1"),
                                   QStringLiteral("SELECT COUNT(*) FROM cari_sms_diger WHERE CariId = %1"),
                                   QStringLiteral("SELECT COUNT(*) FROM cari_dosya WHERE CariId = %1"),
                                   QStringLiteral("SELECT COUNT(*) FROM cari_tesis_sayisi WHERE CariId = %1")})
            QVERIFY2(scalarInt(dm, sql.arg(free)) == 0, qPrintable(sql));
        QCOMPARE(scalarInt(dm, QStringLiteral("SELECT COUNT(*) FROM tesis_barkod WHERE TesisId = %1").arg(freeSite)), 0);
    }

    void bulkUpdateChangesOnlyTickedValues()
    {
        VK_REQUIRE_DB();
        TestDb::Fixture fx;
        fx.install();
        fx.loginToCompany();
        TDataModul &dm = fx.dm();
        Customer a = card(CustomerStore::Maintenance, QStringLiteral("A1"), QStringLiteral("A"));
        // Values other than the defaults, so that a bulk change that overwrote them with defaults
        // would show.
        a.riskLimit2 = 70;
        a.priceLevel = 2;
        const int ida = CustomerStore::save(dm, a);
        const int idb = CustomerStore::save(dm, card(CustomerStore::Maintenance, QStringLiteral("B1"), QStringLiteral("B")));
        const int other = CustomerStore::save(dm, card(CustomerStore::Maintenance, QStringLiteral("C1"), QStringLiteral("C")));
        // Joins the columns that must stay untouched into one text, so a single comparison before
        // and after covers them all.
        const QString rest = QStringLiteral("SELECT CONCAT_WS('|', RiskLimit2, FiyatTipi, DovizId, Tevkifat, OranPay, MobilFatura) FROM cari WHERE CariId = %1");
        const QVariant restA = dm.newCompanyQuery().exec(rest.arg(ida)).scalar();

        CustomerStore::BulkChange change;
        // A value counts as ticked once it is set; the others stay unset and must neither be
        // written nor be listed by fieldNames.
        change.riskLimit1 = 1234.5;
        QCOMPARE(CustomerStore::fieldNames(change), QStringList{QStringLiteral("Risk Limit 1")});
        // Returns the number of customers changed. The third card is not in the list and keeps its
        // limit of 0.
        QCOMPARE(CustomerStore::bulkUpdate(dm, {ida, idb}, change), 2);
        QCOMPARE(CustomerStore::load(dm, ida)->riskLimit1, 1234.5);
        QCOMPARE(CustomerStore::load(dm, idb)->riskLimit1, 1234.5);
        QCOMPARE(CustomerStore::load(dm, other)->riskLimit1, 0.0);
        QCOMPARE(dm.newCompanyQuery().exec(rest.arg(ida)).scalar(), restA);

        // Withholding needs a valid ratio, given or already on every card.
        CustomerStore::BulkChange on;
        on.withholding = true;
        // The card has no ratio yet and the change brings none, so switching withholding on is
        // refused.
        QVERIFY_THROWS_EXCEPTION(Refusal, CustomerStore::bulkUpdate(dm, {ida}, on));
        // The pair is numerator, then denominator. 9/0 is refused by the same rule as on a single
        // card, and 9/10 then goes through and is stored.
        on.ratio = qMakePair(9, 0);
        QVERIFY_THROWS_EXCEPTION(Refusal, CustomerStore::bulkUpdate(dm, {ida}, on));
        on.ratio = qMakePair(9, 10);
        CustomerStore::bulkUpdate(dm, {ida}, on);
        QVERIFY(CustomerStore::load(dm, ida)->withholding);
        QCOMPARE(CustomerStore::load(dm, ida)->ratioDenominator, 10);
    }

    void listFiltersSiteStateAndColours()
    {
        VK_REQUIRE_DB();
        TestDb::Fixture fx;
        fx.install();
        fx.loginToCompany();
        TDataModul &dm = fx.dm();
        const int none = CustomerStore::save(dm, card(CustomerStore::Maintenance, QStringLiteral("N1"), QStringLiteral("Tesissiz")));
        const int active = CustomerStore::save(dm, card(CustomerStore::Maintenance, QStringLiteral("A1"), QStringLiteral("Aktif")));
        const int ended = CustomerStore::save(dm, card(CustomerStore::Maintenance, QStringLiteral("E1"), QStringLiteral("Bitmiş")));
        // A supplier is saved as well, to show that the default filter lists maintenance customers
        // only: his id is in none of the expected lists.
        CustomerStore::save(dm, card(CustomerStore::Supplier, QStringLiteral("S1"), QStringLiteral("Tedarikçi")));
        addSite(dm, active, 1, QStringLiteral("2050-01-01"));
        const int endedSite = addSite(dm, ended, 1, QStringLiteral("2050-01-01"));
        // The counts follow the sites' changes.
        dm.newCompanyQuery().exec(QStringLiteral("UPDATE tesis SET SFesih = '2020-01-31' WHERE TesisId = %1").arg(endedSite));
        // The contract end was changed by plain SQL, without the store, so the database itself
        // keeps these counts up to date.
        QCOMPARE(scalarInt(dm, QStringLiteral("SELECT TPasif FROM cari_tesis_sayisi WHERE CariId = %1").arg(ended)), 1);

        using F = CustomerStore::ListFilter;
        // Starts from a fresh filter for each state, so no setting carries over from one call to
        // the next.
        auto ids = [&](int state) {
            F f;
            f.siteState = state;
            return listedIds(dm, CustomerStore::listSource(f));
        };
        QCOMPARE(ids(F::AllSites), (QList<int>{none, active, ended}));
        QCOMPARE(ids(F::NoSites), QList<int>{none});
        QCOMPARE(ids(F::ContractActive), QList<int>{active});
        QCOMPARE(ids(F::ContractEnded), QList<int>{ended});

        // Last collection: the latest date, of two on that date the later one; a collection four
        // months ago with a balance above 0 paints the row and passes the payment filter.
        const QDate today(2026, 12, 15);
        // The balance becomes 500 − 100 − 50 = 350. Both collections share a date, so the one
        // entered last, by Veli, has to win.
        addMovement(dm, active, QStringLiteral("2026-08-10"), 1, 500, 0);
        addMovement(dm, active, QStringLiteral("2026-08-14"), 2, 0, 100, QStringLiteral("Ali"));
        addMovement(dm, active, QStringLiteral("2026-08-14"), 2, 0, 50, QStringLiteral("Veli"));
        F f;
        f.today = today;
        f.noCollectionFor3Months = true;
        const ListQuery l = CustomerStore::listSource(f);
        // Run by hand instead of through listedIds, because the collector, balance and colour
        // columns are needed too.
        Query q = dm.newCompanyQuery();
        q.prepare(l.sql);
        for (const QVariant &b : l.binds)
            q.addBind(b);
        q.exec();
        QVERIFY(q.next());
        QCOMPARE(q.value(QStringLiteral("CariId")).toInt(), active);
        QCOMPARE(q.value(QStringLiteral("Tahsildar")).toString(), QStringLiteral("Veli"));
        QCOMPARE(q.value(QStringLiteral("Bakiye")).toDouble(), 350.0);
        QCOMPARE(q.value(QStringLiteral("RenkKod")).toInt(), CustomerStore::NoCollectionColour);
        // The other two customers have no movements and so no balance above 0; the filter must
        // leave them out.
        QVERIFY(!q.next());
        // The same filter goes on with the payment condition off. Code N finds the customer
        // without sites, who gets a colour of his own.
        f.noCollectionFor3Months = false;
        f.code = QStringLiteral("N");
        const ListQuery byCode = CustomerStore::listSource(f);
        q.prepare(byCode.sql);
        for (const QVariant &b : byCode.binds)
            q.addBind(b);
        q.exec();
        QVERIFY(q.next());
        QCOMPARE(q.value(QStringLiteral("RenkKod")).toInt(), CustomerStore::NoSiteColour);
    }

    void riskFiguresComeFromLedgerAndOpenServiceLines()
    {
        VK_REQUIRE_DB();
        TestDb::Fixture fx;
        fx.install();
        fx.loginToCompany();
        TDataModul &dm = fx.dm();
        Customer c = card(CustomerStore::Maintenance, QStringLiteral("R1"), QStringLiteral("Riskli"));
        // Without a limit the message at the end would be empty, whatever the debt.
        c.riskLimit1 = 500;
        const int id = CustomerStore::save(dm, c);
        const int site = addSite(dm, id, 1, QStringLiteral("2050-01-01"));
        addMovement(dm, id, QStringLiteral("2026-03-01"), 1, 880, 0);
        // 2 × 50 with 20 % VAT not invoiced: 120; an invoiced and a warranty line do not count.
        for (const QString &values : {QStringLiteral("1, %1, 0, 0, 2, 50, 1, 20, 0"), QStringLiteral("1, %1, 9, 9, 1, 70, 1, 20, 0"),
                                      QStringLiteral("1, %1, 0, 0, 1, 70, 1, 20, 1")})
            dm.newCompanyQuery().exec(QStringLiteral("INSERT INTO arzbkm_detay (ArzBkmId, TesisId, FaturaId, FaturaDetayId, Adet, "
                                                     "BirimFiyat, DovizKur, Kdv, Garanti) VALUES (") + values.arg(site) + u')');
        // The ledger gives 880. Of the service lines only the first counts: 2 × 50 × rate 1 = 100,
        // plus 20 % = 120. The second carries invoice ids and the third has the warranty flag set.
        const auto r = CustomerStore::risk(dm, id);
        QVERIFY(r);
        QCOMPARE(r->invoiced, 880.0);
        QCOMPARE(r->uninvoiced, 120.0);
        // 880 + 120 = 1000 is above the limit of 500. Only the end is compared, as the full
        // wording is covered by the table test.
        QVERIFY(CustomerStore::riskMessage(*r).endsWith(QStringLiteral("Toplam Bakiye : 1.000,00")));
    }

    void quickSitesInOneGoOrNone()
    {
        VK_REQUIRE_DB();
        TestDb::Fixture fx;
        fx.install();
        fx.loginToCompany();
        TDataModul &dm = fx.dm();
        Customer c = card(CustomerStore::Maintenance, QStringLiteral("C10"), QStringLiteral("Yıldız"));
        c.address = QStringLiteral("Bağdat Cad. No 5");
        const int id = CustomerStore::save(dm, c);
        CustomerStore::QuickSites s;
        // One more than the 26 letters available for block names, so the whole request is refused.
        s.count = 27;
        s.code = c.code;
        s.name = c.title;
        s.stops = 4;
        s.fee = 750;
        QVERIFY_THROWS_EXCEPTION(Refusal, CustomerStore::createQuickSites(dm, id, s));
        // Not even the first 26 sites may remain after the refusal.
        QCOMPARE(CustomerStore::siteCount(dm, id), 0);
        s.count = 3;
        QCOMPARE(CustomerStore::createQuickSites(dm, id, s).size(), 3);
        Query q = dm.newCompanyQuery();
        // Ordering by id returns the sites in the order they were created, which the comparison of
        // codes below relies on. The columns are read by position, so a change here must be
        // carried into the loop.
        q.prepare(QStringLiteral("SELECT TesisKodu, TesisAdi, Adres, Durak, BakimUcret, DurumBakim, BakimAyList FROM tesis "
                                 "WHERE CariId = ? ORDER BY TesisId"));
        q.addBind(id).exec();
        QStringList codes;
        while (q.next()) {
            codes << q.value(0).toString() + u'/' + q.value(1).toString();
            // The address was not part of the request; it has to come from the customer's card.
            QCOMPARE(q.value(2).toString(), c.address);
            QCOMPARE(q.value(3).toInt(), 4);
            QCOMPARE(q.value(4).toDouble(), 750.0);
            QCOMPARE(q.value(5).toInt(), 1);
            QVERIFY(q.value(6).toString().endsWith(QStringLiteral("12=1")));
        }
        QCOMPARE(codes, (QStringList{QStringLiteral("C10-1/Yıldız - A BLOK"), QStringLiteral("C10-2/Yıldız - B BLOK"),
                                     QStringLiteral("C10-3/Yıldız - C BLOK")}));
        QCOMPARE(scalarInt(dm, QStringLiteral("SELECT TAktif FROM cari_tesis_sayisi WHERE CariId = %1").arg(id)), 3);
        // Each site has its general barcode, made from its own id.
        QCOMPARE(scalarInt(dm, QStringLiteral("SELECT COUNT(*) FROM tesis_barkod b JOIN tesis t ON t.TesisId = b.TesisId "
                                              "WHERE b.BarkodNo = CONCAT('T-', t.TesisId, '-G') AND t.CariId = %1")
                                   .arg(id)),
                 3);
    }

    // Works on the card in memory, with no database involved.
    void numbersChangeClearsTheRegistration()
    {
        Customer c = card(CustomerStore::Maintenance, QStringLiteral("E1"), QStringLiteral("E"));
        c.taxNumber = QStringLiteral("7848531941");
        c.eInvoiceUser = true;
        // The same number with spaces is not a change, so the registration stays.
        CustomerStore::setNumbers(c, QStringLiteral("784 853 1941"), QString());
        QVERIFY(c.eInvoiceUser);
        // The registration was found for the old number and says nothing about a new one, so it
        // has to be cleared.
        CustomerStore::setNumbers(c, QStringLiteral("9152487053"), QString());
        QVERIFY(!c.eInvoiceUser);
    }
};

// Registers the class with the test runner. The moc file must be included below because a class
// with Q_OBJECT is defined in this source file and not in a header.
VK_TEST(TestCustomers)
#include "tst_Customers.moc"
