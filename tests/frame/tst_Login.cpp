/*
 * Exercises the way into the program: comparing versions, checking name, password and company
 * right, switching to the company's database, and then the column additions and version check made
 * on that database. Most tests install a fresh TestDb::Fixture, call the real function and look at
 * three things: the result, the dialogs caught by ScriptedDialogs, and the state left in Session
 * and on the connection. A refused login must leave that state as it was. The tests of the
 * remembered login and of version comparison need no database.
 */
#include <QCryptographicHash>
#include <QSettings>
#include <QTest>

#include "admin/FirmInfo.h"
#include "admin/SchemaUpgrade.h"
#include "frame/Catalogue.h"
#include "frame/DataModule.h"
#include "frame/Db.h"
#include "frame/Dialogs.h"
#include "frame/Login.h"
#include "frame/PasswordHash.h"
#include "frame/SchemaHelpers.h"
#include "frame/Session.h"
#include "frame/Version.h"
#include "frame/platform/SecretStore.h"
#include "frame/platform/UserSettings.h"
#include "support/ScriptedDialogs.h"
#include "support/TestDb.h"
#include "support/TestRegistry.h"

class TestLogin : public QObject
{
    Q_OBJECT
private:
    // Picks a company from the list that Login itself offers, so run() gets the same data as in
    // the program. Without a match it returns a default Company.
    static Login::Company company(TestDb::Fixture &fx, const QString &database)
    {
        for (const Login::Company &c : Login::companies(fx.dm()))
            if (c.database == database)
                return c;
        return {};
    }
    // Adds a user to the central database and returns its id. `stored` goes into Sifre exactly as
    // given, so a test can plant an old or weak digest. The right, when there is one, is given for
    // every registered company, because the INSERT selects from sirketler.
    static int addUser(TestDb::Fixture &fx, const QString &name, const QString &displayName, const QString &stored,
                       int companyRight /* -1: no row */)
    {
        TDataModul &dm = fx.dm();
        Query q = dm.newCompanyQuery();
        q.prepare(QStringLiteral("INSERT INTO ") + dm.central(QStringLiteral("kullanici")) + QStringLiteral(" (KullaniciAdi, AdiSoyadi, Sifre) VALUES (?, ?, ?)"));
        q.addBind(name).addBind(displayName).addBind(stored).exec();
        // Read before the same query is prepared again for the second insert.
        const int id = q.lastInsertId().toInt();
        if (companyRight >= 0) {
            q.prepare(QStringLiteral("INSERT INTO ") + dm.central(QStringLiteral("kullanicisirket")) + QStringLiteral(" (KullaniciId, SirketId, Yetki) SELECT ?, Id, ? FROM ")
                      + dm.central(QStringLiteral("sirketler")));
            q.addBind(id).addBind(companyRight).exec();
        }
        return id;
    }

private slots:
    // Qt Test runs this once before the other tests. The expected dialog texts are looked up in
    // this catalogue, so they follow its wording instead of repeating it.
    void initTestCase()
    {
        Catalogue::instance().load(qEnvironmentVariable("VINKORAL_SOURCE_DIR") + u'/', QStringLiteral("Turkish"));
    }

    void versionComparison_data()
    {
        QTest::addColumn<QString>("a");
        QTest::addColumn<QString>("b");
        QTest::addColumn<bool>("older");
        QTest::newRow("last part") << "5.0.0.1" << "5.0.0.2" << true;
        QTest::newRow("equal") << "6.0.0.4" << "6.0.0.4" << false;
        // As text "10" sorts before "9" and would count as older; the parts have to be compared as
        // numbers.
        QTest::newRow("numbers, not text") << "10.0.0.0" << "9.9.9.9" << false;
        QTest::newRow("below the oldest upgradable") << "3.9.7.2" << "3.9.7.3" << true;
        QTest::newRow("newer") << "6.0.0.8" << "6.0.0.7" << false;
        QTest::newRow("empty is older than anything") << "" << "0.0.0.1" << true;
        QTest::newRow("fewer parts") << "6.0" << "6.0.0.1" << true;
        QTest::newRow("fewer parts, equal") << "6.0" << "6.0.0.0" << false;
    }
    void versionComparison()
    {
        QFETCH(QString, a);
        QFETCH(QString, b);
        QFETCH(bool, older);
        QCOMPARE(Version::isOlder(a, b), older);
    }

    void loginDecisions_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("displayName");
        QTest::addColumn<QString>("stored");      // what kullanici.Sifre holds
        QTest::addColumn<int>("companyRight");    // -1: no kullanicisirket row
        QTest::addColumn<QString>("typedName");
        QTest::addColumn<QString>("typedPassword");
        QTest::addColumn<int>("result");
        QTest::addColumn<QString>("shownName");   // session display name on success
        // Made once and shared by the rows that need no special digest, so they differ only in
        // what is typed and in the company right.
        const QString hashed = PasswordHash::make(QStringLiteral("doğru-şifre"));
        const auto ok = int(Login::Result::Ok);
        QTest::newRow("right user and password") << "ayse" << "Ayşe Kaya" << hashed << 1 << "ayse" << "doğru-şifre" << ok << "Ayşe Kaya";
        QTest::newRow("wrong password") << "ayse" << "Ayşe Kaya" << hashed << 1 << "ayse" << "yanlış" << int(Login::Result::WrongCredentials) << "";
        // An unknown name gives the same result as a wrong password, and so the same message; the
        // user is not told which of the two was wrong.
        QTest::newRow("unknown user") << "ayse" << "Ayşe Kaya" << hashed << 1 << "mehmet" << "doğru-şifre" << int(Login::Result::WrongCredentials) << "";
        // A right of 0 and a missing row, the next case, are refused alike.
        QTest::newRow("company right 0") << "ayse" << "Ayşe Kaya" << hashed << 0 << "ayse" << "doğru-şifre" << int(Login::Result::NoCompanyRight) << "";
        QTest::newRow("no company right row") << "ayse" << "Ayşe Kaya" << hashed << -1 << "ayse" << "doğru-şifre" << int(Login::Result::NoCompanyRight) << "";
        QTest::newRow("empty display name shows the login name") << "ayse" << "" << hashed << 1 << "ayse" << "doğru-şifre" << ok << "ayse";
        // The name reaches the database as a value, so the quote neither breaks the statement nor
        // has to be escaped by the caller.
        QTest::newRow("quote in the name is only a character") << "o'brien" << "O'Brien" << hashed << 1 << "o'brien" << "doğru-şifre" << ok << "O'Brien";
        QTest::newRow("injection attempt finds nobody") << "ayse" << "Ayşe" << hashed << 1 << "x' OR '1'='1" << "x' OR '1'='1" << int(Login::Result::WrongCredentials) << "";
        // The older stored form: the plain MD5 of the password as hexadecimal text. Such a user
        // still gets in, and loginDecisions() checks that the digest has been replaced afterwards.
        const QString md5 = QString::fromLatin1(QCryptographicHash::hash("eski-şifre", QCryptographicHash::Md5).toHex());
        QTest::newRow("old MD5 digest") << "eski" << "Eski Kullanıcı" << md5 << 1 << "eski" << "eski-şifre" << ok << "Eski Kullanıcı";
        // A digest in today's form but with only 1000 iterations: it accepts the password, yet has
        // to be renewed.
        QTest::newRow("fewer iterations than now") << "eski2" << "Eski İki" << PasswordHash::make(QStringLiteral("eski-şifre"), 1000)
                                                   << 1 << "eski2" << "eski-şifre" << ok << "Eski İki";
        const QString emptyMd5 = QString::fromLatin1(QCryptographicHash::hash("", QCryptographicHash::Md5).toHex());
        QTest::newRow("empty password of an old user") << "bos" << "Boş" << emptyMd5 << 1 << "bos" << "" << ok << "Boş";
    }
    void loginDecisions()
    {
        VK_REQUIRE_DB();
        QFETCH(QString, name);
        QFETCH(QString, displayName);
        QFETCH(QString, stored);
        QFETCH(int, companyRight);
        QFETCH(QString, typedName);
        QFETCH(QString, typedPassword);
        QFETCH(int, result);
        QFETCH(QString, shownName);
        TestDb::Fixture fx;
        fx.install();
        const int userId = addUser(fx, name, displayName, stored, companyRight);
        // Has to exist before run(), whose messages it records in `shown`.
        ScriptedDialogs dialogs;
        const Login::Company c = company(fx, fx.companyDb());
        QCOMPARE(int(Login::run(fx.dm(), c, typedName, typedPassword, false, c.caption)), result);

        TDataModul &dm = fx.dm();
        if (result == int(Login::Result::Ok)) {
            // After success four things must agree: the user's id, the name to show, the company
            // and its year. The database is asked for as well, since the session alone would not
            // prove that the connection moved.
            QCOMPARE(Session::login().userId, userId);
            QCOMPARE(Session::login().userName, shownName);
            QCOMPARE(Session::login().companyDb, fx.companyDb());
            QCOMPARE(Session::login().year, 2026);
            QCOMPARE(dm.newCompanyQuery().exec(QStringLiteral("SELECT DATABASE()")).scalar().toString(), fx.companyDb());
            // An old or weaker digest has been replaced by today's form, which still accepts the password.
            Query q = dm.newCompanyQuery();
            q.prepare(QStringLiteral("SELECT Sifre FROM ") + dm.central(QStringLiteral("kullanici")) + QStringLiteral(" WHERE KullaniciId = ?"));
            q.addBind(userId).exec();
            QVERIFY(q.next());
            // Holds for each successful row: a current digest may stay, an outdated one must have
            // been rewritten during the login.
            QVERIFY(!PasswordHash::needsRehash(q.value(0).toString()));
            QVERIFY(PasswordHash::verify(typedPassword, q.value(0).toString()));
        } else {
            // After a refusal no user is logged in and the connection still stands on the central
            // database, where it was before the attempt.
            QCOMPARE(Session::login().userId, 0);
            QCOMPARE(dm.newCompanyQuery().exec(QStringLiteral("SELECT DATABASE()")).scalar().toString(), fx.centralName());
            // Exactly one message, and which one depends on the result: wrong credentials get a
            // general text, a missing right one that names the company.
            QCOMPARE(dialogs.shown.size(), 1);
            const QString expected = result == int(Login::Result::WrongCredentials)
                ? catText(QStringLiteral("UyariKullanici"))
                : catFormat(QStringLiteral("UyariSirket"), {c.caption});
            QCOMPARE(dialogs.shown[0].text, expected);
            QCOMPARE(dialogs.shown[0].kind, int(Dialogs::Warning));
        }
    }

    // A company right that cannot be read is no right: the login fails and nothing changes.
    void unreadableCompanyRightRefusesTheLogin()
    {
        VK_REQUIRE_DB();
        TestDb::Fixture fx;
        fx.install();
        const Login::Company c = company(fx, fx.companyDb());
        // With the table gone, the query for the right fails instead of finding no row. The result
        // must then be Failed, not NoCompanyRight, so that a database error is not reported as a
        // missing permission.
        fx.adminExec(QStringLiteral("DROP TABLE %1.kullanicisirket").arg(fx.centralName()));
        ScriptedDialogs dialogs;
        QCOMPARE(Login::run(fx.dm(), c, QStringLiteral("admin"), QStringLiteral("admin-pw"), false, c.caption), Login::Result::Failed);
        QCOMPARE(dialogs.shown.size(), 1);
        // Only the start is compared; the rest of the message may vary.
        QVERIFY(dialogs.shown[0].text.startsWith(catText(QStringLiteral("hataKullanici"))));
        QCOMPARE(Session::login().userId, 0);
        QCOMPARE(fx.dm().newCompanyQuery().exec(QStringLiteral("SELECT DATABASE()")).scalar().toString(), fx.centralName());
    }

    void failedSwitchKeepsThePreviousCompany()
    {
        VK_REQUIRE_DB();
        TestDb::Fixture fx;
        fx.install();
        TDataModul &dm = fx.dm();
        // A second company registered for a database that is not there; the first is last year's.
        Query q = dm.newCompanyQuery();
        // Only the entry in sirketler is made; no database of that name is created.
        q.prepare(QStringLiteral("INSERT INTO ") + dm.central(QStringLiteral("sirketler")) + QStringLiteral(" (Sirket, Sirket_Adi, Yili) VALUES (?, 'Kayıp', 2024)"));
        q.addBind(fx.prefix() + QStringLiteral("kayip_2024")).exec();
        // User 1 is given the right to the lost company, so that the login gets past that check
        // and stops at the missing database.
        q.exec(QStringLiteral("INSERT INTO ") + dm.central(QStringLiteral("kullanicisirket")) + QStringLiteral(" (KullaniciId, SirketId, Yetki) SELECT 1, Id, 1 FROM ")
               + dm.central(QStringLiteral("sirketler")) + QStringLiteral(" WHERE Sirket_Adi = 'Kayıp'"));
        q.exec(QStringLiteral("UPDATE ") + dm.central(QStringLiteral("sirketler")) + QStringLiteral(" SET Yili = 2025 WHERE Sirket_Adi <> 'Kayıp'"));

        ScriptedDialogs dialogs;
        const Login::Company good = company(fx, fx.companyDb());
        QCOMPARE(Login::run(dm, good, QStringLiteral("admin"), QStringLiteral("admin-pw"), false, good.caption), Login::Result::Ok);
        // A login can succeed and still show a message: for the company of 2025 it is the
        // UyariDevir text with that year.
        QCOMPARE(dialogs.texts(), QStringList{catFormat(QStringLiteral("UyariDevir"), {2025})});

        // Drops the message of the first login, so that the count below belongs to the second
        // alone.
        dialogs.clear();
        const Login::Company lost = company(fx, fx.prefix() + QStringLiteral("kayip_2024"));
        QCOMPARE(Login::run(dm, lost, QStringLiteral("admin"), QStringLiteral("admin-pw"), false, lost.caption),
                 Login::Result::CompanyUnreachable);
        QCOMPARE(dialogs.shown.size(), 1);
        // The first line is the catalogue text with the company's year, 2024; below it the message
        // names the database that could not be reached.
        QVERIFY(dialogs.shown[0].text.startsWith(catFormat(QStringLiteral("hataSirket"), {2024}) + u'\n'));
        QVERIFY(dialogs.shown[0].text.contains(QLatin1String("kayip_2024")));
        // The previous company has to survive in all three places: the session, the main
        // connection and the separate one behind connImg(). If one of them had moved, later reads
        // and writes would go to different databases.
        QCOMPARE(Session::login().companyDb, fx.companyDb());
        QCOMPARE(dm.newCompanyQuery().exec(QStringLiteral("SELECT DATABASE()")).scalar().toString(), fx.companyDb());
        QCOMPARE(dm.connImg().databaseName(), fx.companyDb());
    }

    void loginTimeColumnAdditions()
    {
        VK_REQUIRE_DB();
        TestDb::Fixture fx;
        fx.install();
        fx.loginToCompany();
        ScriptedDialogs dialogs;
        TDataModul &dm = fx.dm();
        Query q = dm.newCompanyQuery();
        // Takes away one column of a central table and one of a company table, so the additions
        // have work to do in both databases.
        q.exec(QStringLiteral("ALTER TABLE ") + dm.central(QStringLiteral("firmabilgisi")) + QStringLiteral(" DROP COLUMN EFaturaAl"));
        q.exec(QStringLiteral("ALTER TABLE personel DROP COLUMN BelgeNo"));
        // This customer exists before the additions run and has its flag set to 1; were the column
        // made anew or reset, the 1 would be lost.
        q.exec(QStringLiteral("INSERT INTO cari (CariTip, Unvani, isEFaturaUser) VALUES (1, 'x', 1)"));
        SchemaHelpers::loginTimeAdditions(dm);
        QVERIFY(dialogs.shown.isEmpty());
        // Reads a column's type as the server reports it. A missing column gives an empty string,
        // so the comparison fails with a readable value.
        auto columnType = [&](const QString &schema, const QString &table, const QString &column) {
            Query c = dm.newCompanyQuery();
            c.prepare(QStringLiteral("SELECT COLUMN_TYPE FROM information_schema.COLUMNS WHERE TABLE_SCHEMA = ? AND TABLE_NAME = ? AND COLUMN_NAME = ?"));
            c.addBind(schema).addBind(table).addBind(column).exec();
            return c.next() ? c.value(0).toString() : QString();
        };
        // Only the start is compared because some servers add a display width to the type, as in
        // tinyint(1).
        QVERIFY(columnType(fx.centralName(), QStringLiteral("firmabilgisi"), QStringLiteral("EFaturaAl")).startsWith(QLatin1String("tinyint")));
        QCOMPARE(columnType(fx.companyDb(), QStringLiteral("personel"), QStringLiteral("BelgeNo")), QStringLiteral("varchar(50)"));
        // Present columns keep their own type; the flag of the existing customer is left alone.
        QCOMPARE(columnType(fx.centralName(), QStringLiteral("firmabilgisi"), QStringLiteral("EFaturaApiKey")), QStringLiteral("varchar(255)"));
        QCOMPARE(dm.newCompanyQuery().exec(QStringLiteral("SELECT isEFaturaUser FROM cari WHERE Unvani = 'x'")).scalar().toInt(), 1);
        // A table that does not exist returns false without any message, unlike the failing type
        // below, which also returns false but is reported.
        QVERIFY(!SchemaHelpers::addColumnIfMissing(dm, QStringLiteral("tablo_yok"), QStringLiteral("x"), QStringLiteral("INT")));
        QVERIFY(dialogs.shown.isEmpty());
        // A failing addition is reported and logged, not thrown.
        QVERIFY(!SchemaHelpers::addColumnIfMissing(dm, QStringLiteral("cari"), QStringLiteral("Bozuk"), QStringLiteral("NOSUCHTYPE")));
        // The dialog names the table together with its database, while the log line checked below
        // has the bare table name.
        QCOMPARE(dialogs.shown.size(), 1);
        QVERIFY(dialogs.shown[0].text.startsWith(QStringLiteral("HATA : ( Alan Ekle > Tablo = ") + fx.companyDb() + QStringLiteral(".cari ) ")));
        QFile log(SchemaHelpers::upgradeLogFile());
        QVERIFY(log.open(QIODevice::ReadOnly));
        // A search through the whole log, so entries written before this one do no harm.
        QVERIFY(log.readAll().contains("Alan Ekle - Tablo : cari HATA : "));
    }

    void databaseVersionCheck_data()
    {
        QTest::addColumn<QString>("recorded"); // "-" for an empty table
        QTest::addColumn<int>("check");
        QTest::addColumn<QString>("after");
        const QString v = Session::programVersion();
        // An empty table counts as too old, and the check does not write a version into it.
        QTest::newRow("no version row") << "-" << int(SchemaUpgrade::Check::TooOld) << "-";
        QTest::newRow("too old") << "3.9.7.2" << int(SchemaUpgrade::Check::TooOld) << "3.9.7.2";
        // The check only reports that steps are needed: the recorded version stays at 5.0.0.1.
        QTest::newRow("old, steps to run") << "5.0.0.1" << int(SchemaUpgrade::Check::NeedsUpgrade) << "5.0.0.1";
        QTest::newRow("after the last step") << "6.0.0.4" << int(SchemaUpgrade::Check::Stored) << v;
        QTest::newRow("current") << v << int(SchemaUpgrade::Check::Current) << v;
        // A higher version than the program's counts as current and is not lowered.
        QTest::newRow("newer program wrote it") << "99.0.0.0" << int(SchemaUpgrade::Check::Current) << "99.0.0.0";
    }
    void databaseVersionCheck()
    {
        VK_REQUIRE_DB();
        QFETCH(QString, recorded);
        QFETCH(int, check);
        QFETCH(QString, after);
        TestDb::Fixture fx;
        fx.install();
        fx.loginToCompany();
        TDataModul &dm = fx.dm();
        // Removes the rows already in the table, so that "-" really means empty and a given
        // version is the only one recorded.
        dm.newCompanyQuery().exec(QStringLiteral("DELETE FROM versiyon"));
        if (recorded != QLatin1String("-"))
            SchemaUpgrade::storeVersion(dm, recorded);
        QCOMPARE(int(SchemaUpgrade::checkAndUpgrade(dm, Session::programVersion())), check);
        const QString now = SchemaUpgrade::recordedVersion(dm);
        // Turns the empty string of an empty table back into the "-" used by the data rows.
        QCOMPARE(now.isEmpty() ? QStringLiteral("-") : now, after);
    }

    void rememberedLoginIsProtected()
    {
        // Empties the whole settings store that UserSettings reads, so the test starts as on a
        // first run. Anything kept there before is gone.
        QSettings(QStringLiteral("Vinkoral"), QStringLiteral("Ayarlar")).clear();
        UserSettings::RememberedLogin fresh = UserSettings::readLogin();
        // With nothing stored the defaults apply: remembering is on, the name is admin and the
        // password is empty.
        QVERIFY(fresh.remember);
        QCOMPARE(fresh.user, QStringLiteral("admin"));
        QCOMPARE(fresh.password, QString());

        UserSettings::writeLogin(QStringLiteral("Demo Asansör"), true, QStringLiteral("ayse"), QStringLiteral("Gizli şifre"));
        QSettings raw(QStringLiteral("Vinkoral"), QStringLiteral("Ayarlar"));
        // Reads the stored entry past UserSettings, to see that the password was not written as
        // plain text.
        QVERIFY(!raw.value(QStringLiteral("pass")).toString().contains(QLatin1String("Gizli")));
        const UserSettings::RememberedLogin back = UserSettings::readLogin();
        QCOMPARE(back.lastCompany, QStringLiteral("Demo Asansör"));
        QCOMPARE(back.user, QStringLiteral("ayse"));
        QCOMPARE(back.password, QStringLiteral("Gizli şifre"));

        // A value that does not unprotect with this user's key never reaches the password box.
        for (const QString &stored : {QStringLiteral("eski düz şifre"), QStringLiteral("vk1:AAAA"),
                                      SecretStore::protect(QStringLiteral("Gizli şifre")).chopped(2) + QStringLiteral("xx")}) {
            // Three kinds of bad value are tried in turn: plain text without the vk1: mark, a
            // marked value that is too short, and a properly protected one whose last two
            // characters were replaced. Each must read back as an empty password.
            raw.setValue(QStringLiteral("pass"), stored);
            // Writes the value out before readLogin() goes to the store itself.
            raw.sync();
            QCOMPARE(UserSettings::readLogin().password, QString());
        }

        // With remembering off, name and password are passed in but must not come back. The name
        // then reads as empty, not as the admin of a first run.
        UserSettings::writeLogin(QStringLiteral("Demo Asansör"), false, QStringLiteral("ayse"), QStringLiteral("Gizli şifre"));
        const UserSettings::RememberedLogin forgotten = UserSettings::readLogin();
        QVERIFY(!forgotten.remember);
        QCOMPARE(forgotten.user, QString());
        QCOMPARE(forgotten.password, QString());
        // A value that cannot be unprotected gives no value at all, which the caller can tell from
        // a password that is empty.
        QVERIFY(!SecretStore::unprotect(QStringLiteral("vk1:AAAA")).has_value());
    }

    void firmInfoKeepsOneRow()
    {
        VK_REQUIRE_DB();
        TestDb::Fixture fx;
        fx.install();
        TDataModul &dm = fx.dm();
        FirmInfo f;
        f.FirmaAdi = QStringLiteral("Koral Asansör");
        f.EFaturaUser = QStringLiteral("kullanici");
        // The quote and the Turkish letter have to come back unchanged through both saves and the
        // load.
        f.EFaturaPassword = QStringLiteral("ş'ifre");
        const int first = f.save(dm);
        f.FirmaAdi = QStringLiteral("Koral Asansör Ltd.");
        f.IBAN = QStringLiteral("TR000000000000000000000001");
        f.EArsivNo = QStringLiteral("42");
        f.EFaturaApiKey = QStringLiteral("anahtar");
        // The same id again means that the second save changed the existing row; the count below
        // confirms that none was added.
        QCOMPARE(f.save(dm), first);
        QCOMPARE(dm.newCompanyQuery().exec(QStringLiteral("SELECT COUNT(*) FROM ") + dm.central(QStringLiteral("firmabilgisi"))).scalar().toInt(), 1);
        const FirmInfo back = FirmInfo::load(dm);
        QCOMPARE(back.FirmaAdi, QStringLiteral("Koral Asansör Ltd."));
        QCOMPARE(back.IBAN, f.IBAN);
        QCOMPARE(back.EArsivNo, QStringLiteral("42"));
        // Not touched between the two saves, so it also shows that updating other fields keeps
        // this one.
        QCOMPARE(back.EFaturaPassword, QStringLiteral("ş'ifre"));
        QCOMPARE(back.EFaturaApiKey, QStringLiteral("anahtar"));
    }
};

VK_TEST(TestLogin)
#include "tst_Login.moc"
