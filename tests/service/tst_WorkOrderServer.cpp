#include <QFile>
#include <QTest>

#include "frame/DataModule.h"
#include "frame/Db.h"
#include "frame/SqlScript.h"
#include "FaultWindowFixture.h"
#include "support/TestRegistry.h"

namespace {

QString numbers(CompanyEnv &env)
{
    return env.scalar(QStringLiteral("SELECT GROUP_CONCAT(CONCAT(TesisId, ':', FisNo) ORDER BY TesisId) FROM ikazemir_fistakip")).toString();
}

} // namespace

// What the server keeps for the plans: one pre-assigned number per voucher, one plan per site and month.
class TestWorkOrderServer : public QObject
{
    Q_OBJECT
    std::unique_ptr<CompanyEnv> m_env;
    TDataModul &dm() { return m_env->dm(); }
    int run(const QString &sql, const QVariantList &binds = {}) { return m_env->exec(sql, binds); }
    QVariant scalar(const QString &sql, const QVariantList &binds = {}) { return m_env->scalar(sql, binds); }

    int newPlan(int site, int month, const QString &planDate)
    {
        return scalar(QStringLiteral("SELECT ikazemir_iu(0, ?, '2026-03-01', 1, ?, 0, 0, 0, '', 'Plan', ?, '2026-03-01', '', 1)"),
                      {site, month, planDate})
            .toInt();
    }

private slots:
    void initTestCase()
    {
        m_env = std::make_unique<CompanyEnv>();
        run(QStringLiteral("INSERT INTO cari (CariId, CariTip, CariKod, Unvani) VALUES (1, 1, 'C001', 'Çınar Yönetimi')"));
        run(QStringLiteral("INSERT INTO tesis (TesisId, CariId, TesisAdi, BakimPerId, DurumBakim) "
                                 "VALUES (1, 1, 'A', 1, 1), (2, 1, 'B', 1, 1), (3, 1, 'C', 1, 1), (4, 1, 'D', 1, 1)"));
    }
    void cleanupTestCase() { m_env.reset(); }

    // A company updated from a version that numbered by the largest + 1 without a key may hold a
    // number twice, or 0: the update keeps the first holder's number and gives the others new numbers
    // after the largest, and from then on the key refuses a repeated number.
    void repeatedVoucherNumbersRenumbered()
    {
        run(QStringLiteral("ALTER TABLE ikazemir_fistakip DROP KEY uq_ikazemir_fistakip_FisNo"));
        run(QStringLiteral("INSERT INTO ikazemir_fistakip (TesisId, BakimAy, FisNo) VALUES (1, 3, 5), (2, 3, 5), (3, 3, 0), (4, 3, 7)"));

        QFile script(QStringLiteral(":/sql/company/178_workorders.sql"));
        QVERIFY(script.open(QIODevice::ReadOnly));
        dm().newScriptQuery(m_env->fx.companyDb());
        SqlScript::run(dm().connScript(), QString::fromUtf8(script.readAll()));

        QCOMPARE(numbers(*m_env), QStringLiteral("1:5,2:9,3:8,4:7"));
        QVERIFY_THROWS_EXCEPTION(DbError, run(QStringLiteral("UPDATE ikazemir_fistakip SET FisNo = 5 WHERE TesisId = 4")));
        run(QStringLiteral("DELETE FROM ikazemir_fistakip"));
    }

    // A second periodic maintenance of a site and month in the same plan year is refused by the server
    // with the window's text; another year, another month or a work order is not a second plan.
    void secondPlanOfTheMonthRefused()
    {
        QVERIFY(newPlan(1, 3, QStringLiteral("2026-03-10")) > 0);
        try {
            newPlan(1, 3, QStringLiteral("2026-03-20"));
            QFAIL("a second plan of March was saved");
        } catch (const DbError &e) {
            QVERIFY2(e.message().contains(QStringLiteral("Bu Tesis İçin MART Ayı ile ilgili Daha Önceden Bakım Planlanmış")),
                     qPrintable(e.message()));
        }
        QVERIFY(newPlan(1, 3, QStringLiteral("2027-03-10")) > 0);
        QVERIFY(newPlan(1, 4, QStringLiteral("2026-04-10")) > 0);
        QVERIFY(scalar(QStringLiteral("SELECT ikazemir_iu(0, 1, '2026-03-01', 1, 3, 1, 0, 0, '', 'İş emri', '2026-03-12', "
                                            "'2026-03-01', '', 1)"))
                    .toInt()
                > 0);
        QCOMPARE(scalar(QStringLiteral("SELECT COUNT(*) FROM ikazemir WHERE TesisId = 1 AND BakimAyi = 3 AND IsEmri = 0")).toInt(), 2);

        // Changing a plan keeps it (staff, dates, completion); moving April's plan onto March is refused.
        const QString change = QStringLiteral("SELECT ikazemir_iu(?, 1, '2026-03-01', 2, ?, 0, 0, 0, '', 'Plan', ?, '2026-03-01', ?, 1)");
        const int march = scalar(QStringLiteral("SELECT MIN(IkazEmirId) FROM ikazemir WHERE TesisId = 1 AND BakimAyi = 3")).toInt();
        QCOMPARE(scalar(change, {march, 3, QStringLiteral("2026-03-11"), QStringLiteral("2026-03-11")}).toInt(), march);
        const int april = scalar(QStringLiteral("SELECT IkazEmirId FROM ikazemir WHERE TesisId = 1 AND BakimAyi = 4")).toInt();
        QVERIFY_THROWS_EXCEPTION(DbError, scalar(change, {april, 3, QStringLiteral("2026-03-12"), QString()}));
        QCOMPARE(scalar(QStringLiteral("SELECT BakimAyi FROM ikazemir WHERE IkazEmirId = ?"), {april}).toInt(), 4);
    }

    // The planning call: a site planned once per month and plan year, with one pre-assigned number per
    // site and month, distinct across sites; planning again adds nothing.
    void planningASiteTwiceAddsNothing()
    {
        const QString plan = QStringLiteral("SELECT ikazemir_plan_ekle(?, 1, 5, ?, 1, 'MAYIS Ayı Periyodik Bakımı')");
        QVERIFY(scalar(plan, {2, QStringLiteral("2026-05-04")}).toInt() > 0);
        QVERIFY(scalar(plan, {3, QStringLiteral("2026-05-04")}).toInt() > 0);
        QCOMPARE(scalar(plan, {2, QStringLiteral("2026-05-06")}).toInt(), 0);
        QCOMPARE(scalar(QStringLiteral("SELECT COUNT(*) FROM ikazemir WHERE BakimAyi = 5")).toInt(), 2);
        QCOMPARE(numbers(*m_env), QStringLiteral("2:1,3:2"));
        QVERIFY_THROWS_EXCEPTION(DbError, run(plan, {4, QString()}));
    }

    // The job sheets' lists are split however long they are (a month's sheets name thousands of orders;
    // a recursive split stopped at the server's 1,000 iterations), and what is not a number is skipped.
    void longIdListsSplit()
    {
        QStringList ids{QStringLiteral("x"), QString(), QStringLiteral("99999999999")};
        for (int i = 1; i <= 3000; ++i)
            ids << QString::number(100000 + i);
        ids << scalar(QStringLiteral("SELECT MAX(IkazEmirId) FROM ikazemir")).toString();
        run(QStringLiteral("CALL ikazemir_tesis_ikazlist(?)"), {ids.join(u',')});
        QCOMPARE(scalar(QStringLiteral("SELECT COUNT(*) FROM ikazemir_tesisikazlisttmp")).toInt(), 1);
        ids << QStringLiteral("1") << QStringLiteral("4");
        run(QStringLiteral("CALL bakimkriter_tesis_sorunlist(?, 2026, 0)"), {ids.join(u',')});
        QCOMPARE(scalar(QStringLiteral("SELECT GROUP_CONCAT(TesisId ORDER BY TesisId) FROM bakimkriter_tesis_sorunlist_tmp")).toString(),
                 QStringLiteral("1,4"));
    }

    // The visiting order: sites without a place get one after their technician's last; a second
    // call (another workstation opening the planning window) changes nothing.
    void visitingOrderCompletedOnce()
    {
        run(QStringLiteral("INSERT INTO tesis_sira (TesisId, PerId, Sira) VALUES (3, 1, 40)"));
        run(QStringLiteral("CALL tesis_sira_tamamla()"));
        run(QStringLiteral("CALL tesis_sira_tamamla()"));
        QCOMPARE(scalar(QStringLiteral("SELECT GROUP_CONCAT(CONCAT(TesisId, ':', Sira) ORDER BY TesisId) FROM tesis_sira")).toString(),
                 QStringLiteral("1:41,2:42,3:40,4:43"));
    }
};

VK_TEST(TestWorkOrderServer)

#include "tst_WorkOrderServer.moc"
