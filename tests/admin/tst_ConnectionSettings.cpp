/*
 * Checks how connection settings reach mysql.config and what saving them does to a running login.
 * The first test only writes and reads the file. The others log in to a company on the test
 * server, call ConnectionSettings::save and then compare the file, the session and the
 * connections, which must agree. A save that succeeds moves them all to the central database; one
 * that fails leaves them as they were. Each test builds its own fixture and looks for the file in
 * that fixture's home folder.
 */
#include <QFile>
#include <QTest>

#include "admin/ConnectionSettings.h"
#include "frame/ConnectIni.h"
#include "frame/DataModule.h"
#include "frame/Db.h"
#include "frame/Rights.h"
#include "frame/Session.h"
#include "frame/platform/FileSystem.h"
#include "support/TestDb.h"
#include "support/TestRegistry.h"

// Saving the main machine's settings: one writer of mysql.config (the installer uses it too), and
// after a save the session and every connection name the same database.
class TestConnectionSettings : public QObject
{
    Q_OBJECT
private slots:
    void everySettingIsWrittenAndReadBack()
    {
        TestDb::Fixture fx;
        const QString file = fx.home() + QStringLiteral("mysql.config");
        {
            // A key of another kind in the file stays.
            TUnit_ConnectIni ini(file);
            // Planted before writeSettings runs, in a block of its own so that this object is gone
            // when the file is written again. A writer that built the file from the settings alone
            // would lose the key, which is read back below.
            ini.connFile.setValue(QStringLiteral("###"), QStringLiteral("baska"), QStringLiteral("kalır"));
            QVERIFY(ini.DosyaKaydet());
        }
        DbSettings s;
        s.host = QStringLiteral("db.firma.local");
        s.user = QStringLiteral("vinkoral");
        // Holds the characters a key=value line could be split or cut at: an equals sign, a
        // semicolon, a space, quotes and a letter outside ASCII.
        s.password = QStringLiteral("p=a;ss \"ş\"");
        s.port = 3307;
        s.webPort = 8080;
        s.prefix = QStringLiteral("firma_");
        s.reportUser = QStringLiteral("vinkoral_rapor");
        s.reportPassword = QStringLiteral("rapor-şifre");
        QVERIFY(TDataModul::writeSettings(file, s));

        const DbSettings r = TDataModul::readSettings(file);
        QCOMPARE(r.host, s.host);
        QCOMPARE(r.user, s.user);
        QCOMPARE(r.password, s.password);
        QCOMPARE(r.port, s.port);
        QCOMPARE(r.webPort, s.webPort);
        QCOMPARE(r.prefix, s.prefix);
        QCOMPARE(r.reportUser, s.reportUser);
        QCOMPARE(r.reportPassword, s.reportPassword);
        QCOMPARE(TUnit_ConnectIni(file).connFile.value(QStringLiteral("###"), QStringLiteral("baska")), QStringLiteral("kalır"));
        // Scrambled and the owner's only, the report account's password too.
        const QByteArray raw = FileSystem::readAll(file);
        // Only the plain ASCII start of the password is searched for, so the check does not hang
        // on how its later letters would be encoded.
        QVERIFY(!raw.contains("rapor-"));
        QVERIFY(!raw.contains("vinkoral_rapor"));
        QCOMPARE(QFile::permissions(file) & (QFile::ReadGroup | QFile::ReadOther), QFile::Permissions());
    }

    void saveEndsTheLogin()
    {
        VK_REQUIRE_DB();
        TestDb::Fixture fx;
        fx.install();
        fx.loginToCompany();
        TDataModul &dm = fx.dm();
        Rights::load(dm, 1);
        // Shows that there are rights to lose; without this the empty check after the save would
        // prove nothing.
        QVERIFY(!Rights::loaded().isEmpty());
        QCOMPARE(dm.connAsansor().databaseName(), fx.companyDb());

        DbSettings s = TestDb::settings(fx.prefix());
        s.webPort = 8080;
        // An empty optional means success; a failure returns the text to show.
        QCOMPARE(ConnectionSettings::save(dm, s), std::optional<QString>());

        // The login named a company of the previous settings: it is over, rights and all, and
        // every connection is on the central database of the new settings.
        QVERIFY(!ConnectionSettings::loggedIn());
        QCOMPARE(Session::login().companyDb, QString());
        QCOMPARE(Session::login().userId, 0);
        QVERIFY(Rights::loaded().isEmpty());
        QVERIFY(!Rights::check(143, Rights::View, true));
        for (const QSqlDatabase &db : {dm.connAsansor(), dm.connImg(), dm.connScript()})
            QCOMPARE(db.databaseName(), fx.centralName());
        QVERIFY(dm.connAsansor().isOpen());
        QCOMPARE(Session::connection().centralName, fx.centralName());
        QCOMPARE(Session::connection().webPortText, QStringLiteral("8080"));
        QCOMPARE(TDataModul::readSettings(fx.home() + QStringLiteral("mysql.config")).webPort, 8080);
    }

    // An empty password keeps the right one, so each row spoils a single setting. The reason is
    // only the start of the expected message.
    void failedTrialChangesNothing_data()
    {
        QTest::addColumn<QString>("password");
        QTest::addColumn<QString>("reportUser");
        QTest::addColumn<QString>("reason");
        QTest::newRow("wrong password") << QStringLiteral("yanlış") << QString() << QStringLiteral("Access denied");
        QTest::newRow("report account does not connect") << QString() << QStringLiteral("olmayan_rapor")
                                                         << QStringLiteral("Rapor hesabı olmayan_rapor: Access denied");
        QTest::newRow("report account is the program's") << QString() << QStringLiteral("%PROGRAM%")
                                                         << QStringLiteral("Rapor hesabı program hesabından ayrı olmalı");
    }

    void failedTrialChangesNothing()
    {
        VK_REQUIRE_DB();
        QFETCH(QString, password);
        QFETCH(QString, reportUser);
        QFETCH(QString, reason);
        TestDb::Fixture fx;
        fx.install();
        fx.loginToCompany();
        const QString file = fx.home() + QStringLiteral("mysql.config");
        const QByteArray before = FileSystem::readAll(file);

        DbSettings s = TestDb::settings(fx.prefix());
        if (!password.isEmpty())
            s.password = password;
        // The program's account name is known only at run time, so the row carries a placeholder
        // that is replaced here.
        s.reportUser = reportUser == QLatin1String("%PROGRAM%") ? s.user : reportUser;
        const std::optional<QString> error = ConnectionSettings::save(fx.dm(), s);
        QVERIFY(error);
        // The server goes on after "Access denied" with the account and host, so only the
        // beginning can be compared.
        QVERIFY2(error->startsWith(reason), qPrintable(*error));

        // Compares the raw bytes, so even a rewrite with equal values in another form would count
        // as a change.
        QCOMPARE(FileSystem::readAll(file), before);
        QCOMPARE(Session::login().companyDb, fx.companyDb());
        QCOMPARE(fx.dm().connAsansor().databaseName(), fx.companyDb());
        QVERIFY(fx.dm().connAsansor().isOpen());
    }
};

VK_TEST(TestConnectionSettings)
#include "tst_ConnectionSettings.moc"
