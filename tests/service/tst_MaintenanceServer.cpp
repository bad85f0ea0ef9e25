#include <QTest>

#include "frame/DataModule.h"
#include "frame/Db.h"
#include "support/TestDb.h"
#include "support/TestRegistry.h"

namespace {

Query run(TDataModul &dm, const QString &sql, const QVariantList &binds = {})
{
    Query q = dm.newCompanyQuery();
    q.prepare(sql);
    for (const QVariant &v : binds)
        q.addBind(v);
    q.exec();
    return q;
}

QVariant scalar(TDataModul &dm, const QString &sql, const QVariantList &binds = {})
{
    return run(dm, sql, binds).scalar();
}

// The twelve months of a site in tesis_bakimay as one text, "0000111..."; "-" when it has no row.
QString months(TDataModul &dm, int site)
{
    Query q = run(dm, QStringLiteral("SELECT CONCAT(BakimAy1, BakimAy2, BakimAy3, BakimAy4, BakimAy5, BakimAy6, BakimAy7, "
                                     "BakimAy8, BakimAy9, BakimAy10, BakimAy11, BakimAy12) FROM tesis_bakimay WHERE TesisId = ?"),
                  {site});
    return q.next() ? q.value(0).toString() : QStringLiteral("-");
}

int addSite(TDataModul &dm, const QString &code, const QVariant &start, const QVariant &end, int currency = 1)
{
    run(dm, QStringLiteral("INSERT INTO tesis (CariId, TesisKodu, TesisAdi, BakimUcret, DovizId, SBaslama, SFesih) "
                           "VALUES (1, ?, ?, 1000, ?, ?, ?)"),
        {code, code, currency, start, end});
    return scalar(dm, QStringLiteral("SELECT MAX(TesisId) FROM tesis")).toInt();
}

int addVisit(TDataModul &dm, int site, const QString &date, int month)
{
    return scalar(dm, QStringLiteral("SELECT arzBkm_bakim_iu(0, ?, ?, ?, 1, '', '', 0, '', ?, '', '', 0, 0, '', '', 20, 0)"),
                  {QStringLiteral("B%1-%2").arg(site).arg(month), date, site, month})
        .toInt();
}

} // namespace

// What the server keeps for maintenance visits: the months of the due list and the fee line.
class TestMaintenanceServer : public QObject
{
    Q_OBJECT
    std::unique_ptr<TestDb::Fixture> m_fx;
    TDataModul &dm() { return m_fx->dm(); }

private slots:
    void initTestCase()
    {
        m_fx = std::make_unique<TestDb::Fixture>();
        m_fx->install();
        m_fx->loginToCompany();
        run(dm(), QStringLiteral("INSERT INTO cari (CariId, CariTip, CariKod, Unvani) VALUES (1, 1, 'C001', 'Çınar Yönetimi')"));
        run(dm(), QStringLiteral("INSERT INTO doviz (DovizId, DovizTipi, KisaAdi) VALUES (2, '€', 'EUR')"));
    }
    void cleanupTestCase() { m_fx.reset(); }

    // The rebuild follows the year it is given (the company's working year), not the calendar: a
    // contract that starts in May of that year leaves January to April not due, one of an earlier
    // year leaves every month due, and an ended contract drops out. The triggers then keep the
    // months: a visit marks its month, and deleting it gives the month back as it was.
    void monthsRebuiltForTheWorkingYear()
    {
        const int mayStart = addSite(dm(), QStringLiteral("T-MAY"), QStringLiteral("2025-05-01"), QStringLiteral("2050-01-01"));
        const int older = addSite(dm(), QStringLiteral("T-OLD"), QStringLiteral("2024-03-01"), QStringLiteral("2050-01-01"));
        const int ended = addSite(dm(), QStringLiteral("T-END"), QStringLiteral("2024-03-01"), QStringLiteral("2025-01-31"));
        const int june = addVisit(dm(), mayStart, QStringLiteral("2025-06-10"), 6);
        const int march = addVisit(dm(), mayStart, QStringLiteral("2025-03-10"), 3);
        addVisit(dm(), older, QStringLiteral("2025-01-20"), 1);

        run(dm(), QStringLiteral("CALL tesis_bakimay_yenile(2025)"));
        QCOMPARE(months(dm(), mayStart), QStringLiteral("221201000000")); // a visit before the start still counts
        QCOMPARE(months(dm(), older), QStringLiteral("100000000000"));
        QCOMPARE(months(dm(), ended), QStringLiteral("-"));

        run(dm(), QStringLiteral("CALL arzbkm_sil(?)"), {march});
        run(dm(), QStringLiteral("CALL arzbkm_sil(?)"), {june});
        QCOMPARE(months(dm(), mayStart), QStringLiteral("222200000000"));
        addVisit(dm(), mayStart, QStringLiteral("2025-07-02"), 7);
        QCOMPARE(months(dm(), mayStart), QStringLiteral("222200100000"));
    }

    // The fee of the month: the special fee whose period holds the 1st of the month, in the site's
    // currency. A foreign currency without a rate of the day is not taken at 1: nothing is written
    // until the caller gives the rate. A second call for the month adds nothing.
    void feeLineCurrencyAndPeriod()
    {
        const int site = addSite(dm(), QStringLiteral("T-EUR"), QStringLiteral("2024-01-01"), QStringLiteral("2050-01-01"), 2);
        run(dm(), QStringLiteral("INSERT INTO tesis_bakimucret (TesisId, BaslamaTarihi, BitisTarihi, Ucret) "
                                 "VALUES (?, '2025-04-01', '2025-04-14', 80)"),
            {site});
        const int visit = addVisit(dm(), site, QStringLiteral("2025-04-20"), 4);
        const QString fee = QStringLiteral("SELECT arzbkm_bakim_ucreti(?, 3, 'BKM', 'Bakım Ücreti', 20, ?)");

        QCOMPARE(scalar(dm(), fee, {visit, 0}).toInt(), -1);
        QCOMPARE(scalar(dm(), QStringLiteral("SELECT COUNT(*) FROM arzbkm_detay WHERE ArzBkmId = ?"), {visit}).toInt(), 0);

        run(dm(), QStringLiteral("INSERT INTO dovizkur (DovizId, Tarih, Kur) VALUES (2, '2025-04-20', 36.5)"));
        const int line = scalar(dm(), fee, {visit, 0}).toInt();
        QVERIFY(line > 0);
        Query q = run(dm(), QStringLiteral("SELECT BirimFiyat, DovizTipi, DovizKur, StokAdi, BakimAy, Aciklama FROM arzbkm_detay "
                                           "WHERE AbDetayId = ?"),
                      {line});
        QVERIFY(q.next());
        QCOMPARE(q.value(0).toDouble(), 80.0);
        QCOMPARE(q.value(1).toString(), QStringLiteral("€"));
        QCOMPARE(q.value(2).toDouble(), 36.5);
        QCOMPARE(q.value(3).toString(), QStringLiteral("NİSAN Bakım Ücreti"));
        QCOMPARE(q.value(4).toInt(), 4);
        QCOMPARE(q.value(5).toString(), QStringLiteral("B%1-4 Nolu Bakım Fişi").arg(site));

        QCOMPARE(scalar(dm(), fee, {visit, 40.0}).toInt(), 0);
        QCOMPARE(scalar(dm(), QStringLiteral("SELECT COUNT(*) FROM arzbkm_detay WHERE ArzBkmId = ?"), {visit}).toInt(), 1);
    }

    // A period below one month is refused by the server itself.
    void periodBelowOneRefused()
    {
        QVERIFY_THROWS_EXCEPTION(DbError, run(dm(), QStringLiteral("INSERT INTO bakimkriter_kriter (Ust_Id, Adi, Ay) VALUES (1, 'x', 0)")));
    }
};

VK_TEST(TestMaintenanceServer)

#include "tst_MaintenanceServer.moc"
