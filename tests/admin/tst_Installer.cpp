#include <QTest>

#include "admin/Installer.h"
#include "frame/DataModule.h"
#include "frame/Db.h"
#include "frame/PasswordHash.h"
#include "frame/Session.h"
#include "support/TestDb.h"
#include "support/TestRegistry.h"

class TestInstaller : public QObject
{
    Q_OBJECT
private slots:
    void installTwiceChangesNothing()
    {
        VK_REQUIRE_DB();
        TestDb::Fixture fx;
        Installer installer(fx.dm());
        Installer::Options o;
        o.companyDb = fx.companyDb();
        o.companyCaption = QStringLiteral("Demo Asansör");
        o.year = 2026;
        o.adminPassword = QStringLiteral("ilk-şifre");

        const Installer::Report first = installer.install(o);
        QVERIFY(first.centralCreated);
        QVERIFY(first.companyCreated);
        QVERIFY(first.companyRegistered);
        QVERIFY(first.userCreated);
        QVERIFY(first.changed);

        o.adminPassword = QStringLiteral("başka");
        const Installer::Report second = installer.install(o);
        QVERIFY(!second.centralCreated);
        QVERIFY(!second.companyCreated);
        QVERIFY(!second.companyRegistered);
        QVERIFY(!second.userCreated);
        QVERIFY(!second.changed);

        TDataModul &dm = fx.dm();
        Query q = dm.newCompanyQuery();
        q.exec(QStringLiteral("SELECT Sirket, Sirket_Adi, Yili FROM ") + dm.central(QStringLiteral("sirketler")));
        QVERIFY(q.next());
        QCOMPARE(q.value(0).toString(), fx.companyDb());
        QCOMPARE(q.value(1).toString(), QStringLiteral("Demo Asansör"));
        QCOMPARE(q.value(2).toInt(), 2026);
        QVERIFY(!q.next());

        // The first user keeps the first password and holds every right on every screen and company.
        q.exec(QStringLiteral("SELECT KullaniciId, Sifre FROM ") + dm.central(QStringLiteral("kullanici")));
        QVERIFY(q.next());
        const int userId = q.value(0).toInt();
        QVERIFY(PasswordHash::verify(QStringLiteral("ilk-şifre"), q.value(1).toString()));
        QVERIFY(!q.next());
        q.prepare(QStringLiteral("SELECT COUNT(*), SUM(y.Okuma + y.Yazma + y.Silme + y.Rapor) FROM ")
                  + dm.central(QStringLiteral("kullaniciekran")) + QStringLiteral(" e LEFT JOIN ")
                  + dm.central(QStringLiteral("kullaniciyetki")) + QStringLiteral(" y ON y.EkranNo = e.EkranNo AND y.KullaniciId = ?"));
        q.addBind(userId).exec();
        QVERIFY(q.next());
        QVERIFY(q.value(0).toInt() >= 40);
        QCOMPARE(q.value(1).toInt(), 4 * q.value(0).toInt());
        q.prepare(QStringLiteral("SELECT Yetki FROM ") + dm.central(QStringLiteral("kullanicisirket")) + QStringLiteral(" WHERE KullaniciId = ?"));
        q.addBind(userId).exec();
        QVERIFY(q.next());
        QCOMPARE(q.value(0).toInt(), 1);

        q.exec(QStringLiteral("SELECT VNo FROM ") + Sql::qualified(fx.companyDb(), QStringLiteral("versiyon")));
        QVERIFY(q.next());
        QCOMPARE(q.value(0).toString(), Session::programVersion());
    }

    void secondCompanyIsOpenToExistingUsers()
    {
        VK_REQUIRE_DB();
        TestDb::Fixture fx;
        fx.install();
        Installer::Options o;
        o.companyDb = fx.prefix() + QStringLiteral("demo_2027");
        o.companyCaption = QStringLiteral("Demo 2027");
        o.year = 2027;
        const Installer::Report r = Installer(fx.dm()).install(o);
        QVERIFY(r.companyCreated);
        QVERIFY(!r.userCreated);
        QVERIFY(r.changed);
        Query q = fx.dm().newCompanyQuery();
        q.exec(QStringLiteral("SELECT COUNT(*) FROM ") + fx.dm().central(QStringLiteral("kullanicisirket")) + QStringLiteral(" WHERE Yetki = 1"));
        QCOMPARE(q.scalar().toInt(), 2);
    }

    void demoRecordsOnlyIntoANewCompany()
    {
        VK_REQUIRE_DB();
        TestDb::Fixture fx;
        fx.install();
        Installer::Options o;
        o.companyDb = fx.prefix() + QStringLiteral("demo_2027");
        o.companyCaption = QStringLiteral("Demo 2027");
        o.year = 2027;
        o.demoData = true;
        Installer(fx.dm()).install(o);
        auto count = [&](const QString &db, const QString &table) {
            return fx.dm().newScriptQuery(db).exec(QStringLiteral("SELECT COUNT(*) FROM ") + table).scalar().toInt();
        };
        QCOMPARE(count(o.companyDb, QStringLiteral("personel")), 4);
        QVERIFY(count(o.companyDb, QStringLiteral("kodlar WHERE KodTipi = 16 AND UstId > 0")) >= 6);
        // The sample free report's stored query runs and names every region.
        const QString reportSql = fx.dm().newScriptQuery(o.companyDb).exec(QStringLiteral("SELECT RaporSQL FROM tool_serbestrapor")).scalar().toString();
        QCOMPARE(count(o.companyDb, u'(' + reportSql + QStringLiteral(") r")), count(o.companyDb, QStringLiteral("bolge")));
        // The company installed without the option, and the demo company run again, get nothing new.
        QCOMPARE(count(fx.companyDb(), QStringLiteral("personel")), 0);
        fx.dm().newScriptQuery(o.companyDb).exec(QStringLiteral("DELETE FROM personel WHERE PerId = 4"));
        o.companyDb = fx.companyDb();
        Installer(fx.dm()).install(o);
        QCOMPARE(count(fx.companyDb(), QStringLiteral("personel")), 0);
        o.companyDb = fx.prefix() + QStringLiteral("demo_2027");
        Installer(fx.dm()).install(o);
        QCOMPARE(count(o.companyDb, QStringLiteral("personel")), 3);
    }

    void badNamesNeverReachTheServer()
    {
        VK_REQUIRE_DB();
        TestDb::Fixture fx;
        Installer::Options o;
        o.companyDb = QStringLiteral("demo`; DROP DATABASE mysql; --");
        o.adminPassword = QStringLiteral("x");
        QVERIFY_THROWS_EXCEPTION(DbError, Installer(fx.dm()).install(o));
    }
};

VK_TEST(TestInstaller)
#include "tst_Installer.moc"
