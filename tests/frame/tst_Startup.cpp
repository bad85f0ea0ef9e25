/*
 * Runs Startup::prepareMobilSira against an installed database and checks PasswordHash without
 * one. The device test is one running story: addDevice() changes the device table,
 * prepareMobilSira() brings the order table into line, and order() reads the result back, so its
 * steps cannot be rearranged. The password tests take their cases from a data function and compare
 * what verify() says about each typed and stored pair.
 */
#include <QTest>

#include "frame/DataModule.h"
#include "frame/Db.h"
#include "frame/PasswordHash.h"
#include "frame/Startup.h"
#include "support/TestDb.h"
#include "support/TestRegistry.h"

class TestStartup : public QObject
{
    Q_OBJECT
private:
    // Sorting by sira makes the comparisons below check the sequence of the serials and not just
    // which ones are present.
    static QStringList order(TDataModul &dm)
    {
        Query q = dm.newCompanyQuery();
        q.exec(QStringLiteral("SELECT serino FROM ") + dm.central(QStringLiteral("mobilsira")) + QStringLiteral(" ORDER BY sira"));
        QStringList out;
        while (q.next())
            out << q.value(0).toString();
        return out;
    }
    // Writes to mobil alone and leaves mobilsira untouched, so a new device shows up in order()
    // only after the next prepareMobilSira() call.
    static void addDevice(TDataModul &dm, const QString &serial)
    {
        Query q = dm.newCompanyQuery();
        q.prepare(QStringLiteral("INSERT INTO ") + dm.central(QStringLiteral("mobil")) + QStringLiteral(" (SeriNo) VALUES (?)"));
        q.addBind(serial).exec();
    }

private slots:
    void mobilSiraFollowsTheDevices()
    {
        VK_REQUIRE_DB();
        TestDb::Fixture fx;
        fx.install();
        TDataModul &dm = fx.dm();

        // Missing table: created (MyISAM, as the mobile side expects), nothing else.
        QVERIFY(!dm.tableExists(QStringLiteral("mobilsira"), fx.centralName()));
        Startup::prepareMobilSira(dm);
        QVERIFY(dm.tableExists(QStringLiteral("mobilsira"), fx.centralName()));
        Query q = dm.newCompanyQuery();
        q.prepare(QStringLiteral("SELECT ENGINE FROM information_schema.TABLES WHERE TABLE_SCHEMA = ? AND TABLE_NAME = 'mobilsira'"));
        q.addBind(fx.centralName()).exec();
        QVERIFY(q.next());
        QCOMPARE(q.value(0).toString(), QStringLiteral("MyISAM"));

        // SN-B goes in before SN-A but comes out after it: devices that are new in the same run
        // are ordered by serial, not by insertion.
        addDevice(dm, QStringLiteral("SN-B"));
        addDevice(dm, QStringLiteral("SN-A"));
        Startup::prepareMobilSira(dm);
        QCOMPARE(order(dm), (QStringList{QStringLiteral("SN-A"), QStringLiteral("SN-B")}));

        // A removed device loses its row, a new one goes to the end, existing rows keep their place.
        dm.newCompanyQuery().exec(QStringLiteral("DELETE FROM ") + dm.central(QStringLiteral("mobil")) + QStringLiteral(" WHERE SeriNo = 'SN-A'"));
        // SN-0 would sort before SN-B by serial, so finding it last shows that appending wins over
        // sorting once rows exist.
        addDevice(dm, QStringLiteral("SN-0"));
        Startup::prepareMobilSira(dm);
        QCOMPARE(order(dm), (QStringList{QStringLiteral("SN-B"), QStringLiteral("SN-0")}));
        // A second run without any device change must leave the table exactly as it was.
        Startup::prepareMobilSira(dm);
        QCOMPARE(order(dm), (QStringList{QStringLiteral("SN-B"), QStringLiteral("SN-0")}));
    }

    void passwordDigests_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("accepted");
        const QString hashed = PasswordHash::make(QStringLiteral("Gizli-Şifre"));
        QTest::newRow("salted, right") << hashed << "Gizli-Şifre" << true;
        // Differs from the right password in letter case alone, including the non-ASCII Ş.
        QTest::newRow("salted, wrong") << hashed << "gizli-şifre" << false;
        QTest::newRow("salted, empty password") << PasswordHash::make(QString()) << "" << true;
        // MD5 digests written by older installations: md5("admin"), md5("").
        QTest::newRow("md5, right") << "21232f297a57a5a743894a0e4a801fc3" << "admin" << true;
        // The hex digits of a stored digest match in either case, while the password itself stays
        // case-sensitive, as the "Admin" row shows.
        QTest::newRow("md5 upper case, right") << "21232F297A57A5A743894A0E4A801FC3" << "admin" << true;
        QTest::newRow("md5, wrong") << "21232f297a57a5a743894a0e4a801fc3" << "Admin" << false;
        QTest::newRow("md5 of empty") << "d41d8cd98f00b204e9800998ecf8427e" << "" << true;
        // Has the prefix of a salted digest but no usable fields behind it; verify() has to answer
        // false for it.
        QTest::newRow("garbage never matches") << "pbkdf2-sha256$x$y$z" << "" << false;
        QTest::newRow("empty stored never matches") << "" << "" << false;
    }
    void passwordDigests()
    {
        QFETCH(QString, stored);
        QFETCH(QString, typed);
        QFETCH(bool, accepted);
        // The typed password comes first and the stored digest second. Both are QString, so
        // swapped arguments would still compile.
        QCOMPARE(PasswordHash::verify(typed, stored), accepted);
    }

    // Two digests of one password differ, so a stored digest cannot be checked by making a new one
    // and comparing the strings; verify() is needed.
    void saltedDigestsDiffer()
    {
        const QString a = PasswordHash::make(QStringLiteral("aynı"));
        const QString b = PasswordHash::make(QStringLiteral("aynı"));
        QVERIFY(a != b);
        QVERIFY(!PasswordHash::isLegacy(a));
        QVERIFY(!a.contains(QStringLiteral("aynı")));
    }
};

VK_TEST(TestStartup)
#include "tst_Startup.moc"
