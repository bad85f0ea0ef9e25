/*
 * Checks the data module against a live MySQL server: script splitting, connecting, database
 * names, company switches, failure reports and the values passed between SQL and Qt types. A
 * database test builds a TestDb::Fixture, installs it and logs in to a company where it needs
 * tables, then works through the fixture's data module or one of its own. ErrorHandler, Session
 * and Rights are shared between tests, so a test that depends on the error counter or on rights
 * sets them first. The lost-connection tests kill the server thread and watch Action::run either
 * repeat or report.
 */
#include <QFile>
#include <QTest>

#include "frame/Catalogue.h"
#include "frame/ConnectIni.h"
#include "frame/DataModule.h"
#include "frame/Db.h"
#include "frame/Dialogs.h"
#include "frame/ErrorHandler.h"
#include "frame/Money.h"
#include "frame/Rights.h"
#include "frame/ui/Action.h"
#include "frame/Session.h"
#include "frame/SqlScript.h"
#include "frame/Startup.h"
#include "frame/platform/ProgramFolder.h"
#include "support/ScriptedDialogs.h"
#include "support/TestDb.h"
#include "support/TestRegistry.h"

class TestDataModule : public QObject
{
    Q_OBJECT
private:
    // Gives the server's thread id of the company connection, the number KILL CONNECTION needs. A
    // re-opened connection has a new id, so a stored one goes stale.
    static int companyThreadId(TDataModul &dm) { return dm.newCompanyQuery().exec(QStringLiteral("SELECT CONNECTION_ID()")).scalar().toInt(); }

private slots:
    void scriptSplitting_data()
    {
        QTest::addColumn<QString>("script");
        QTest::addColumn<int>("pieces");
        QTest::newRow("two statements") << "SELECT 1\nGO\nSELECT 2\nGO\n" << 2;
        // The empty piece before the first GO is not counted, the second GO separates despite its
        // case and spaces, and the last piece counts without a closing GO, which makes 2.
        QTest::newRow("leading GO, lower case, spaces") << "GO\nSELECT 1;\n  go  \nSELECT 2" << 2;
        QTest::newRow("comments only piece dropped") << "-- header\nGO\nSELECT 1" << 1;
        // GO separates when it has the line to itself; as a quoted value or the start of GOAL it
        // is ordinary text.
        QTest::newRow("GO inside a word stays") << "SELECT 'GO' AS GOAL\nGO" << 1;
        QTest::newRow("routine body with semicolons") << "CREATE FUNCTION f() RETURNS INT\nBEGIN\n  DECLARE x INT;\n  RETURN 1;\nEND\nGO" << 1;
    }
    void scriptSplitting()
    {
        QFETCH(QString, script);
        QFETCH(int, pieces);
        QCOMPARE(SqlScript::split(script).size(), pieces);
    }

    void connectReadsConfigAndPrefixNamesCentral()
    {
        VK_REQUIRE_DB();
        TestDb::Fixture fx;
        fx.install();
        // Write the fixture's settings into mysql.config and let a new data module read them.
        {
            // The settings must be saved before the data module below is built, because its
            // constructor reads them from this same folder.
            TUnit_ConnectIni ini(fx.home() + QStringLiteral("mysql.config"));
            const DbSettings s = TestDb::settings(fx.prefix());
            ini.setHost(s.host);
            ini.setUser(s.user);
            ini.setPass(s.password);
            ini.setPort(s.port);
            ini.setWebPort(8080);
            ini.setOnEk(fx.prefix());
            QVERIFY(ini.DosyaKaydet());
        }
        TDataModul dm(fx.home());
        QCOMPARE(dm.centralName(), fx.prefix() + QStringLiteral("vinkoral"));
        QCOMPARE(Session::connection().centralName, fx.centralName());
        QCOMPARE(Session::connection().webPortText, QStringLiteral("8080"));
        // No company is chosen yet, so all three connections start on the central database, as
        // does the company query below.
        QCOMPARE(dm.connAsansor().databaseName(), fx.centralName());
        QCOMPARE(dm.connScript().databaseName(), fx.centralName());
        QCOMPARE(dm.connImg().databaseName(), fx.centralName());
        QVERIFY(Startup::probeCentral(dm));
        QCOMPARE(dm.newCompanyQuery().exec(QStringLiteral("SELECT DATABASE()")).scalar().toString(), fx.centralName());
        // Session settings that zero dates and Turkish text rely on.
        Query q = dm.newCompanyQuery();
        q.exec(QStringLiteral("SELECT @@SESSION.sql_mode, @@character_set_connection"));
        QVERIFY(q.next());
        QVERIFY(q.value(0).toString().contains(QLatin1String("STRICT_TRANS_TABLES")));
        QCOMPARE(q.value(1).toString(), QStringLiteral("utf8mb4"));

        DbSettings plain = TestDb::settings();
        plain.webPort = 80;
        dm.configure(plain);
        QCOMPARE(Session::connection().webPortText, QString());
    }

    void probeFailsClearly_data()
    {
        QTest::addColumn<QString>("what");
        QTest::newRow("wrong password") << "password";
        QTest::newRow("no central database for prefix") << "prefix";
        QTest::newRow("prefix with bad characters") << "badprefix";
        QTest::newRow("nothing listens on the port") << "port";
    }
    void probeFailsClearly()
    {
        VK_REQUIRE_DB();
        QFETCH(QString, what);
        TestDb::Fixture fx;
        DbSettings s = TestDb::settings(fx.prefix());
        // Three of the rows spoil a setting here. The prefix row needs no branch: this test does
        // not call install(), so its prefix has no central database.
        if (what == QLatin1String("password"))
            s.password += QStringLiteral("x");
        else if (what == QLatin1String("badprefix"))
            s.prefix = QStringLiteral("a`; DROP DATABASE x; -- ");
        else if (what == QLatin1String("port"))
            s.port = 1;
        fx.dm().configure(s);
        QString error;
        QVERIFY(!Startup::probeCentral(fx.dm(), &error));
        QVERIFY2(!error.isEmpty(), "the reason must be reported");
    }

    void companySwitchAndCentralNamesOnOneConnection()
    {
        VK_REQUIRE_DB();
        TestDb::Fixture fx;
        fx.install();
        fx.loginToCompany();
        TDataModul &dm = fx.dm();
        QCOMPARE(dm.newCompanyQuery().exec(QStringLiteral("SELECT DATABASE()")).scalar().toString(), fx.companyDb());
        // Unqualified names reach the company database, central-qualified names the central one.
        QCOMPARE(dm.newCompanyQuery().exec(QStringLiteral("SELECT COUNT(*) FROM versiyon")).scalar().toInt(), 1);
        // central() qualifies the table name, so this connection can read the central table while
        // the company database stays its default.
        QCOMPARE(dm.newCompanyQuery()
                     .exec(QStringLiteral("SELECT Sirket FROM ") + dm.central(QStringLiteral("sirketler")))
                     .scalar()
                     .toString(),
                 fx.companyDb());
        QCOMPARE(dm.connImg().databaseName(), fx.companyDb());

        // A switch to a database that does not exist leaves the previous company in use.
        QVERIFY_THROWS_EXCEPTION(DbError, dm.switchCompany(fx.prefix() + QStringLiteral("yok_2020")));
        // Both connections are checked, since moving one without the other would mix the data of
        // two databases.
        QCOMPARE(dm.newCompanyQuery().exec(QStringLiteral("SELECT DATABASE()")).scalar().toString(), fx.companyDb());
        QCOMPARE(dm.connImg().databaseName(), fx.companyDb());
        QVERIFY_THROWS_EXCEPTION(DbError, dm.switchCompany(QStringLiteral("x`; DROP DATABASE y")));
    }

    void helpers()
    {
        VK_REQUIRE_DB();
        TestDb::Fixture fx;
        fx.install();
        fx.loginToCompany();
        ScriptedDialogs dialogs;
        TDataModul &dm = fx.dm();
        // Without a database name the search covers the company database, so sirketler is found
        // only when the central name is given. An unknown database gives false, not an exception.
        QVERIFY(dm.tableExists(QStringLiteral("versiyon"), QString()));
        QVERIFY(dm.tableExists(QStringLiteral("sirketler"), fx.centralName()));
        QVERIFY(!dm.tableExists(QStringLiteral("sirketler"), QString()));
        QVERIFY(!dm.tableExists(QStringLiteral("versiyon"), QStringLiteral("no_such_db")));
        QVERIFY(dm.runStatement(QStringLiteral("UPDATE versiyon SET VNo = VNo"), true));
        // The second argument decides whether a failure is shown: the same bad statement returns
        // false twice, but the dialog count rises from 0 to 1 only with true.
        QVERIFY(!dm.runStatement(QStringLiteral("SELECT * FROM tablo_yok"), false));
        QVERIFY(dialogs.shown.isEmpty());
        QVERIFY(!dm.runStatement(QStringLiteral("SELECT * FROM tablo_yok"), true));
        QCOMPARE(dialogs.shown.size(), 1);
        QVERIFY(dialogs.shown[0].text.startsWith(QLatin1String("HATA : ( Sorgu = SELECT * FROM tablo_yok ) ")));
        QVERIFY(dialogs.shown[0].text.contains(QLatin1String("tablo_yok")));
        QCOMPARE(dialogs.shown[0].kind, int(Dialogs::Error));
    }

    // A reading action that loses its connection re-opens it and runs once more without a word,
    // the first four times in a run; after that the loss is shown and logged.
    void lostConnectionInAReadIsRepeatedQuietly()
    {
        VK_REQUIRE_DB();
        TestDb::Fixture fx;
        fx.install();
        fx.loginToCompany();
        ScriptedDialogs dialogs;
        ErrorHandler &handler = ErrorHandler::instance();
        // The handler is shared, so losses counted in earlier tests would use up some of the four
        // quiet repeats. An old log would break the check that rounds 1 to 4 write none.
        handler.resetCounter();
        QFile::remove(ErrorHandler::logFile());
        for (int round = 1; round <= 5; ++round) {
            // The id is asked for in each round because the round before re-opened the connection.
            // The client meets the loss at its next statement, inside the action.
            fx.adminExec(QStringLiteral("KILL CONNECTION %1").arg(companyThreadId(fx.dm())));
            int runs = 0;
            QString read;
            // In rounds 1 to 4 the first run fails on the dead connection and the second succeeds,
            // so runs ends at 2. In round 5 the four quiet repeats are used up, so the body runs
            // once and the error is shown.
            Action::run([&] {
                ++runs;
                // The query is created inside the action so that the repeat starts with a fresh
                // one. The result also proves that the re-opened connection is back in the company
                // database, not the central one.
                read = fx.dm().newCompanyQuery().exec(QStringLiteral("SELECT DATABASE()")).scalar().toString();
            });
            if (round <= 4) {
                QCOMPARE(runs, 2);
                QCOMPARE(read, fx.companyDb());
                QCOMPARE(handler.connectionErrors(), round);
                QVERIFY(dialogs.shown.isEmpty());
                QVERIFY(!QFile::exists(ErrorHandler::logFile()));
            } else {
                QCOMPARE(runs, 1);
                QCOMPARE(dialogs.shown.size(), 1);
                QCOMPARE(dialogs.shown[0].kind, int(Dialogs::Error));
            }
        }
        QFile log(ErrorHandler::logFile());
        QVERIFY(log.open(QIODevice::ReadOnly));
        // No log existed before round 5, so the first line is that round's entry: a dotted date
        // with a four-digit year, the time with seconds, a colon between spaces, then the message.
        const QList<QByteArray> lines = log.readAll().trimmed().split('\n');
        QVERIFY(QRegularExpression(QStringLiteral("^\\d\\d\\.\\d\\d\\.\\d{4} \\d\\d:\\d\\d:\\d\\d : .+"))
                    .match(QString::fromUtf8(lines[0])).hasMatch());
        // The connection is back for the next action.
        QCOMPARE(fx.dm().newCompanyQuery().exec(QStringLiteral("SELECT DATABASE()")).scalar().toString(), fx.companyDb());
        handler.resetCounter();
    }

    // A writing action that loses its connection is never repeated and never silent: the user is
    // told that nothing was saved, even the first time in a run.
    void lostConnectionInAWriteSaysNotSaved()
    {
        VK_REQUIRE_DB();
        TestDb::Fixture fx;
        fx.install();
        fx.loginToCompany();
        Rights::load(fx.dm(), 1);
        ScriptedDialogs dialogs;
        ErrorHandler::instance().resetCounter();
        fx.adminExec(QStringLiteral("KILL CONNECTION %1").arg(companyThreadId(fx.dm())));
        int runs = 0;
        // Rights::Write marks this as a writing action, so it must not be repeated even with the
        // counter at zero. After a lost connection the client cannot tell whether the statement
        // took effect, and a second run could insert the row twice.
        Action::run({141, Rights::Write}, [&] {
            ++runs;
            Query q = fx.dm().newCompanyQuery();
            q.prepare(QStringLiteral("INSERT INTO kodlar (KodTipi, KodAciklama) VALUES (8, ?)"));
            q.addBind(QStringLiteral("Kayıp Marka")).exec();
        });
        QCOMPARE(runs, 1);
        QCOMPARE(dialogs.shown.size(), 1);
        QCOMPARE(dialogs.shown[0].kind, int(Dialogs::Error));
        QVERIFY2(dialogs.shown[0].text.startsWith(QStringLiteral("Kaydedilmedi: sunucu ile bağlantı koptu")), qPrintable(dialogs.shown[0].text));
        QCOMPARE(fx.dm().newCompanyQuery().exec(QStringLiteral("SELECT COUNT(*) FROM kodlar WHERE KodAciklama = 'Kayıp Marka'")).scalar().toInt(), 0);
        Rights::set({});
    }

    // A double keeps 15 significant decimal digits, so exactDecimal() gives a double up to that
    // length and the text beyond it. 1234567890123.45 has 13 + 2 = 15 digits and becomes a double;
    // 99999999999999.99 has 14 + 2 = 16 and stays text.
    void decimalsKeepEveryDigit_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QVariant>("held");
        QTest::newRow("money of DECIMAL(20,6)") << "12.130000" << QVariant(12.13);
        QTest::newRow("negative") << "-12.125000" << QVariant(-12.125);
        QTest::newRow("zero") << "0.000000" << QVariant(0.0);
        QTest::newRow("fifteen digits") << "1234567890123.45" << QVariant(1234567890123.45);
        QTest::newRow("sixteen digits stay text") << "99999999999999.99" << QVariant(QStringLiteral("99999999999999.99"));
        QTest::newRow("twenty digits") << "12345678901234567.89" << QVariant(QStringLiteral("12345678901234567.89"));
    }
    void decimalsKeepEveryDigit()
    {
        QFETCH(QString, text);
        QFETCH(QVariant, held);
        const QVariant v = Sql::exactDecimal(text);
        // QVariant can call different numeric types equal, so the type is compared separately;
        // zero must be a double, not an integer.
        QCOMPARE(v.typeId(), held.typeId());
        QCOMPARE(v, held);
    }

    void decimalColumnsAreReadWithoutLosingDigits()
    {
        VK_REQUIRE_DB();
        TestDb::Fixture fx;
        Query q = fx.dm().newScriptQuery(QStringLiteral("information_schema"));
        q.setExactDecimals();
        q.exec(QStringLiteral("SELECT CAST(12345678901234567.89 AS DECIMAL(20,2)), ") + Money::roundSql(QStringLiteral("12.125"))
               + QStringLiteral(", CAST(0.1 AS DOUBLE) + CAST(0.2 AS DOUBLE), 7, 'metin'"));
        QVERIFY(q.next());
        QCOMPARE(q.value(0), QVariant(QStringLiteral("12345678901234567.89")));
        // The half is rounded away from zero: 12.125 gives 12.13, where rounding half to even
        // would give 12.12.
        QCOMPARE(q.value(1), QVariant(12.13));
        QCOMPARE(q.value(2).typeId(), int(QMetaType::Double));
        QCOMPARE(q.value(2).toDouble(), 0.1 + 0.2);
        QCOMPARE(q.value(3).toInt(), 7);
        QCOMPARE(q.value(4).toString(), QStringLiteral("metin"));
    }

    void zeroDateAndTurkishTextRoundTrip()
    {
        VK_REQUIRE_DB();
        TestDb::Fixture fx;
        fx.install();
        fx.loginToCompany();
        Query q = fx.dm().newCompanyQuery();
        // A temporary table exists only in the connection that made it, so the statements below
        // depend on staying on that connection. Its zero default also needs an SQL mode that
        // accepts zero dates.
        q.exec(QStringLiteral("CREATE TEMPORARY TABLE t (d DATE NOT NULL DEFAULT '0000-00-00', s VARCHAR(50))"));
        q.prepare(QStringLiteral("INSERT INTO t (d, s) VALUES (:d, :s)"));
        q.bind(QStringLiteral(":d"), Sql::date(QDate())).bind(QStringLiteral(":s"), QStringLiteral("İĞÜŞÖÇ ığüşöç")).exec();
        // An invalid QDate alone does not show what is stored, so the column is also fetched as
        // text.
        q.exec(QStringLiteral("SELECT d, s, CAST(d AS CHAR) FROM t"));
        QVERIFY(q.next());
        QVERIFY(!q.value(0).toDate().isValid());
        QCOMPARE(q.value(1).toString(), QStringLiteral("İĞÜŞÖÇ ığüşöç"));
        QCOMPARE(q.value(2).toString(), QStringLiteral("0000-00-00"));
    }
};

VK_TEST(TestDataModule)
#include "tst_DataModule.moc"
