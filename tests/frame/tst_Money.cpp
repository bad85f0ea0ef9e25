/*
 * Checks rounding to two decimals, comparison and formatting of amounts against fixed examples.
 * Money::round and the SQL expression from Money::roundSql are held to the same table,
 * roundingCases(), so a case added there is demanded of both sides. Only the server half needs a
 * database.
 */
#include <QTest>

#include "frame/DataModule.h"
#include "frame/Db.h"
#include "frame/Money.h"
#include "support/TestDb.h"
#include "support/TestRegistry.h"

// The program's one rounding rule, in C++ and on the server, and what the office sees of it.
class TestMoney : public QObject
{
    Q_OBJECT
private:
    // The expected values follow the decimal number as written, not its binary form. 1.005 is held
    // slightly below the half and would round to 1.00 if taken literally, but 1.01 is required.
    static void roundingCases()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<double>("rounded");
        QTest::newRow("1.005 (binary 1.00499…)") << 1.005 << 1.01;
        QTest::newRow("2.675 (binary 2.67499…)") << 2.675 << 2.68;
        QTest::newRow("12.125") << 12.125 << 12.13;
        QTest::newRow("negative half away from zero") << -0.125 << -0.13;
        QTest::newRow("-1.005") << -1.005 << -1.01;
        QTest::newRow("0.1 + 0.2") << 0.1 + 0.2 << 0.3;
        QTest::newRow("below half") << 7.124999 << 7.12;
        // Rounding happens in two steps: 0.0049996 becomes 0.005000 at six decimals and then 0.01
        // at two. In one step it would give 0.00.
        QTest::newRow("six decimals first, as the server") << 0.0049996 << 0.01;
        QTest::newRow("carry into the whole") << 999.995 << 1000.0;
        QTest::newRow("large amount") << 12345678.905 << 12345678.91;
        QTest::newRow("whole") << 250.0 << 250.0;
        QTest::newRow("tiny") << 0.000001 << 0.0;
        QTest::newRow("zero") << 0.0 << 0.0;
    }

private slots:
    void roundsHalfAwayFromZeroOnTheDecimalValue_data() { roundingCases(); }
    void roundsHalfAwayFromZeroOnTheDecimalValue()
    {
        QFETCH(double, value);
        QFETCH(double, rounded);
        // QCOMPARE allows doubles a tiny relative difference, far less than one kuruş at these
        // amounts.
        QCOMPARE(Money::round(value, 2), rounded);
    }

    void theServerRoundsTheSame_data() { roundingCases(); }
    void theServerRoundsTheSame()
    {
        QFETCH(double, value);
        QFETCH(double, rounded);
        VK_REQUIRE_DB();
        TestDb::Fixture fx;
        // information_schema exists on the server by itself, so the fixture needs no install()
        // here.
        Query q = fx.dm().newScriptQuery(QStringLiteral("information_schema"));
        // The value travels as the double the program holds, like a stored DOUBLE column.
        q.prepare(QStringLiteral("SELECT ") + Money::roundSql(QStringLiteral("CAST(? AS DOUBLE)")));
        q.addBind(value).exec();
        QVERIFY(q.next());
        QCOMPARE(q.value(0).toDouble(), rounded);
        // Rounding the server's result again in C++ must not move it.
        QCOMPARE(Money::round(q.value(0).toDouble(), 2), rounded);
    }

    void comparesToTheKurus()
    {
        // In binary this sum leaves a tiny remainder instead of zero.
        QVERIFY(Money::sameKurus(0.1 + 0.2 - 0.3, 0.0));
        // Both sides are rounded before they are compared. 12.125 becomes 12.13 and matches, while
        // 12.124 becomes 12.12 and does not, although it is less than one kuruş away.
        QVERIFY(Money::sameKurus(12.125, 12.13));
        QVERIFY(!Money::sameKurus(12.124, 12.13));
        QVERIFY(Money::sameKurus(-0.004, 0.0));
    }

    void formatPrintsTheRoundedAmount_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("format");
        QTest::addColumn<QString>("text");
        QTest::newRow("half up") << 12.125 << "#,##0.00" << "12,13";
        QTest::newRow("binary tail") << 1.005 << "#,##0.00" << "1,01";
        QTest::newRow("negative") << -2.675 << "#,##0.00" << "-2,68";
        QTest::newRow("thousands") << 1234567.895 << "#,##0.00" << "1.234.567,90";
        QTest::newRow("no grouping") << 1234.5 << "0.00" << "1234,50";
        // The pattern is written with comma grouping and a decimal point, the text comes out the
        // Turkish way round. Decimals marked # appear only when needed, so 12.5 gives "12,50" and
        // not "12,5000".
        QTest::newRow("optional decimals") << 12.5 << "#,##0.00##" << "12,50";
    }

    void formatPrintsTheRoundedAmount()
    {
        QFETCH(double, value);
        QFETCH(QString, format);
        QFETCH(QString, text);
        QCOMPARE(Money::format(value, format), text);
    }
};

VK_TEST(TestMoney)
#include "tst_Money.moc"
