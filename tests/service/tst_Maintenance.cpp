#include <QSqlRecord>
#include <QTest>

#include "service/Maintenance.h"
#include "service/ServiceRecords.h"
#include "support/TestRegistry.h"

#include "FaultWindowFixture.h"

namespace {

// A new visit of the fixture's site for the month, dated in that month, saved as the window does.
Maintenance::Record visit(const FaultWindowEnv &env, int month, const QString &number)
{
    Maintenance::Record r;
    r.number = number;
    r.date = QDate(QDate::currentDate().year(), month, 10);
    r.siteId = env.site;
    r.staffId = env.ali;
    r.resultId = 1;
    r.month = month;
    return r;
}

int feeLines(FaultWindowEnv &env, int recordId)
{
    return env.scalar(QStringLiteral("SELECT COUNT(*) FROM arzbkm_detay WHERE ArzBkmId = ? AND StokId = ?"),
                      {recordId, Settings::current().bakimStokId})
        .toInt();
}

} // namespace

class TestMaintenance : public QObject
{
    Q_OBJECT
private slots:
    // The month question is asked only when the date lies in another month than the chosen one.
    void monthQuestion()
    {
        QCOMPARE(Maintenance::monthQuestion(2, QDate(2026, 3, 3)),
                 QStringLiteral("\"ŞUBAT\" Ayı Bakım işlemini \"MART\" ( 03.03.2026 ) tarihli kaydetmek istiyor musunuz?\n"
                                "Dikkat! Bu işlem istatistik bilgileriniz için önemlidir..."));
        QVERIFY(Maintenance::monthQuestion(3, QDate(2026, 3, 31)).isEmpty());
    }

    // The cells of the due list: done (with and without the delivered form), due, not due, out of
    // service; and the contract's end by the days left.
    void listColours_data()
    {
        QTest::addColumn<int>("value");
        QTest::addColumn<bool>("form");
        QTest::addColumn<bool>("outOfService");
        QTest::addColumn<int>("colour");
        QTest::newRow("done") << 1 << false << false << Maintenance::DoneColour;
        QTest::newRow("done, form delivered") << 1 << true << false << Maintenance::DoneWithFormColour;
        QTest::newRow("due") << 0 << true << false << Maintenance::DueColour;
        QTest::newRow("before the contract") << 2 << false << false << Maintenance::NotDueColour;
        QTest::newRow("out of service") << 1 << false << true << Maintenance::OutOfServiceColour;
    }
    void listColours()
    {
        QFETCH(int, value);
        QFETCH(bool, form);
        QFETCH(bool, outOfService);
        QFETCH(int, colour);
        QCOMPARE(Maintenance::monthColour(value, form, outOfService), colour);
    }
    void remainingDays()
    {
        QCOMPARE(Maintenance::remainingDaysColour(QVariant()), 0);
        QCOMPARE(Maintenance::remainingDaysColour(-40), Maintenance::EndingSoonColour);
        QCOMPARE(Maintenance::remainingDaysColour(15), Maintenance::EndingSoonColour);
        QCOMPARE(Maintenance::remainingDaysColour(16), Maintenance::EndingColour);
        QCOMPARE(Maintenance::remainingDaysColour(30), Maintenance::EndingColour);
        QCOMPARE(Maintenance::remainingDaysColour(31), 0);
    }

    // A second record of the same site and month is refused: by the check before saving, and by the
    // server's key when another workstation saved first (the check did not see it).
    void secondRecordOfTheMonthIsRefused()
    {
        VK_REQUIRE_DB();
        FaultWindowEnv env;
        const int first = env.addMaintenance(4, QStringLiteral("700"), QDate(2026, 4, 2), env.ali);
        Maintenance::Record r = visit(env, 4, QStringLiteral("701"));
        QCOMPARE(Maintenance::refusal(env.dm(), r), Maintenance::monthTakenText());
        try {
            Maintenance::save(env.dm(), r);
            QFAIL("saved a second record of the month");
        } catch (const Refusal &e) {
            QCOMPARE(e.text(), Maintenance::monthTakenText());
        }
        QCOMPARE(env.scalar(QStringLiteral("SELECT COUNT(*) FROM arzbkm WHERE KayitTipi = 1")).toInt(), 1);
        // the record itself may be saved again in its month
        Maintenance::Record own = *Maintenance::load(env.dm(), first);
        QCOMPARE(Maintenance::refusal(env.dm(), own), QString());
        QCOMPARE(Maintenance::save(env.dm(), own).id, first);
    }

    // A number another maintenance record holds: the check says so, and the server's key refuses
    // it when the check was passed by a race.
    void numberOfAnotherVisitIsRefused()
    {
        VK_REQUIRE_DB();
        FaultWindowEnv env;
        env.addMaintenance(1, QStringLiteral("800"), QDate(2026, 1, 5), env.ali);
        Maintenance::Record r = visit(env, 2, QStringLiteral("800"));
        QCOMPARE(Maintenance::refusal(env.dm(), r), ServiceRecords::numberTakenText());
        QVERIFY_THROWS_EXCEPTION(Refusal, Maintenance::save(env.dm(), r));
        // a fault's number does not count
        env.addFault(QStringLiteral("801"), QDate(2026, 2, 1));
        r.number = QStringLiteral("801");
        QCOMPARE(Maintenance::refusal(env.dm(), r), QString());
    }

    // The fee button adds the fee of the month also when a part was already fitted in that month
    // (only the maintenance item's own line counts), and never a second fee line.
    void feeAfterAPartOfTheMonth()
    {
        VK_REQUIRE_DB();
        FaultWindowEnv env;
        env.exec(QStringLiteral("UPDATE tesis SET BakimUcret = 400 WHERE TesisId = ?"), {env.site});
        Maintenance::Record r = visit(env, 5, QStringLiteral("900"));
        const int id = Maintenance::save(env.dm(), r).id;
        ServiceRecords::Line part;
        part.recordId = id;
        part.siteId = env.site;
        part.date = r.date;
        part.month = 5;
        part.stockId = env.card;
        part.code = QStringLiteral("HAL-01");
        part.name = QStringLiteral("Halat 8 mm");
        part.quantity = 1;
        part.price = 100;
        ServiceRecords::saveProductLine(env.dm(), part, r.number, ServiceRecords::MaintenanceVoucher);
        int lineId = 0;
        QCOMPARE(Maintenance::addFee(env.dm(), id, 0, &lineId), Maintenance::FeeAdded);
        const std::optional<ServiceRecords::Line> fee = ServiceRecords::line(env.dm(), lineId);
        QVERIFY(fee);
        QCOMPARE(fee->month, 5);
        QCOMPARE(fee->price, 400.0);
        QCOMPARE(fee->name, QStringLiteral("MAYIS Bakım Ücreti"));
        QCOMPARE(fee->note, QStringLiteral("900 Nolu Bakım Fişi"));
        QCOMPARE(Maintenance::addFee(env.dm(), id, 0), Maintenance::FeeAlreadyThere);
        QCOMPARE(feeLines(env, id), 1);
        // the summary of the next save names the month's maintenance
        Maintenance::save(env.dm(), r);
        QVERIFY(r.summary.contains(QStringLiteral("MAYIS Ayı Bakımı Yapıldı")));
    }

    // A month invoiced before the visit: the fee line, added by the button or by the save itself, is
    // stored linked to that invoice line, so the month is not billed twice; a cancelled invoice does
    // not count.
    void feeOfAMonthInvoicedInAdvance_data()
    {
        QTest::addColumn<int>("invoiceState");
        QTest::addColumn<bool>("automatic");
        QTest::addColumn<bool>("linked");
        QTest::newRow("active invoice, fee button") << 1 << false << true;
        QTest::newRow("cancelled invoice, fee button") << 0 << false << false;
        QTest::newRow("active invoice, automatic fee") << 1 << true << true;
        QTest::newRow("cancelled invoice, automatic fee") << 0 << true << false;
    }
    void feeOfAMonthInvoicedInAdvance()
    {
        QFETCH(int, invoiceState);
        QFETCH(bool, automatic);
        QFETCH(bool, linked);
        VK_REQUIRE_DB();
        FaultWindowEnv env;
        FaultWindowEnv::setSetting(QStringLiteral("OtoBakimEkle"), automatic ? 1 : 0);
        const int stock = Settings::current().bakimStokId;
        const int invoice = env.exec(QStringLiteral("INSERT INTO ch_fatura (IslemTipi, FaturaNo, Tarih, CariId, FaturaDurum) "
                                                    "VALUES (2, 'A-100', '2026-01-02', ?, ?)"),
                                     {env.customer, invoiceState});
        const int invoiceLine = env.exec(QStringLiteral("INSERT INTO ch_faturadetay (FaturaId, TesisId, StokId, BakimAy) VALUES (?, ?, ?, 6)"),
                                         {invoice, env.site, stock});
        Maintenance::Record r = visit(env, 6, QStringLiteral("910"));
        const int id = Maintenance::save(env.dm(), r).id;
        int lineId = 0;
        if (automatic)
            lineId = env.scalar(QStringLiteral("SELECT AbDetayId FROM arzbkm_detay WHERE ArzBkmId = ? AND StokId = ?"), {id, stock}).toInt();
        else
            QCOMPARE(Maintenance::addFee(env.dm(), id, 0, &lineId), Maintenance::FeeAdded);
        QCOMPARE(feeLines(env, id), 1);
        QCOMPARE(env.scalar(QStringLiteral("SELECT FaturaId FROM arzbkm_detay WHERE AbDetayId = ?"), {lineId}).toInt(),
                 linked ? invoice : 0);
        QCOMPARE(env.scalar(QStringLiteral("SELECT FaturaDetayId FROM arzbkm_detay WHERE AbDetayId = ?"), {lineId}).toInt(),
                 linked ? invoiceLine : 0);
    }

    // A site billed in a foreign currency without a rate of the record's day: the fee is not taken
    // at 1; the rate given by the user is used.
    void foreignFeeNeedsTheRate()
    {
        VK_REQUIRE_DB();
        FaultWindowEnv env;
        env.exec(QStringLiteral("UPDATE tesis SET BakimUcret = 50, DovizId = ? WHERE TesisId = ?"), {env.usd, env.site});
        Maintenance::Record r = visit(env, 7, QStringLiteral("920"));
        const int id = Maintenance::save(env.dm(), r).id;
        QCOMPARE(Maintenance::addFee(env.dm(), id, 0), Maintenance::FeeNeedsRate);
        QCOMPARE(feeLines(env, id), 0);
        int lineId = 0;
        QCOMPARE(Maintenance::addFee(env.dm(), id, 32.5, &lineId), Maintenance::FeeAdded);
        const std::optional<ServiceRecords::Line> fee = ServiceRecords::line(env.dm(), lineId);
        QCOMPARE(fee->currency, QStringLiteral("USD"));
        QCOMPARE(fee->rate, 32.5);
    }

    // With the automatic fee the save adds the month's fee line once, however often it is saved;
    // without a rate of the day for a foreign currency it adds none and says so.
    void automaticFeeOnce()
    {
        VK_REQUIRE_DB();
        FaultWindowEnv env;
        FaultWindowEnv::setSetting(QStringLiteral("OtoBakimEkle"), 1);
        env.exec(QStringLiteral("UPDATE tesis SET BakimUcret = 300 WHERE TesisId = ?"), {env.site});
        Maintenance::Record r = visit(env, 8, QStringLiteral("930"));
        QVERIFY(!Maintenance::save(env.dm(), r).feeMissing);
        r.notes = QStringLiteral("İkinci kayıt");
        QVERIFY(!Maintenance::save(env.dm(), r).feeMissing);
        QCOMPARE(feeLines(env, r.id), 1);

        env.exec(QStringLiteral("UPDATE tesis SET DovizId = ? WHERE TesisId = ?"), {env.usd, env.site});
        Maintenance::Record foreign = visit(env, 9, QStringLiteral("931"));
        QVERIFY(Maintenance::save(env.dm(), foreign).feeMissing);
        QCOMPARE(feeLines(env, foreign.id), 0);
    }

    // The due list: a site with a record of the month is left out when that month is asked for,
    // the voucher number finds its site, and the month reads 1 after the save.
    void dueListFilters()
    {
        VK_REQUIRE_DB();
        FaultWindowEnv env;
        const int other = env.exec(QStringLiteral("INSERT INTO tesis (CariId, TesisKodu, TesisAdi) VALUES (?, 'T2', 'Lale B Blok')"),
                                   {env.customer});
        env.addMaintenance(3, QStringLiteral("555"), QDate(2026, 3, 4), env.ali);
        const auto sites = [&](const Maintenance::ListFilter &f) {
            const ListQuery q = Maintenance::siteListSource(f);
            Query query = env.dm().newCompanyQuery();
            query.prepare(q.sql + QStringLiteral(" ORDER BY v.TesisId"));
            for (const QVariant &v : q.binds)
                query.addBind(v);
            query.exec();
            QList<QPair<int, int>> rows; // site, its March
            while (query.next())
                rows.append({query.value(QStringLiteral("TesisId")).toInt(), query.value(QStringLiteral("BakimAy3")).toInt()});
            return rows;
        };
        Maintenance::ListFilter all;
        QCOMPARE(sites(all), (QList<QPair<int, int>>{{env.site, 1}, {other, 0}}));
        Maintenance::ListFilter march;
        march.month = 3;
        QCOMPARE(sites(march), (QList<QPair<int, int>>{{other, 0}}));
        Maintenance::ListFilter number;
        number.number = QStringLiteral("555");
        QCOMPARE(sites(number), (QList<QPair<int, int>>{{env.site, 1}}));
        // an ended contract is not listed
        env.exec(QStringLiteral("UPDATE tesis SET SFesih = '2020-01-01' WHERE TesisId = ?"), {other});
        QCOMPARE(sites(all).size(), 1);
    }

    // The report of a record: the record with its open problems, the checklist of the latest month
    // with rows (applicable criteria without a row print as conforming), and the record's
    // nonconformities with the record in which each was first found.
    void reportDataSets()
    {
        VK_REQUIRE_DB();
        FaultWindowEnv env;
        const int type = env.exec(QStringLiteral("INSERT INTO kodlar (KodTipi, KodAciklama) VALUES (9, 'İnsan Asansörü')"));
        env.exec(QStringLiteral("UPDATE tesis SET TipId = ? WHERE TesisId = ?"), {type, env.site});
        const int group = env.exec(QStringLiteral("INSERT INTO bakimkriter_grup (Adi, SiraNo) VALUES ('Kuyu', 1)"));
        const int rope = env.exec(QStringLiteral("INSERT INTO bakimkriter_kriter (Ust_Id, Adi, Ay, GuvenlikSinifi, SiraNo) "
                                                 "VALUES (?, 'Halat', 1, 1, 1)"), {group});
        const int light = env.exec(QStringLiteral("INSERT INTO bakimkriter_kriter (Ust_Id, Adi, Ay, SiraNo) VALUES (?, 'Aydınlatma', 1, 2)"),
                                   {group});
        for (int k : {rope, light})
            env.exec(QStringLiteral("INSERT INTO bakimkriter_kriter_tip (KriterId, AsansorTipi) VALUES (?, ?)"), {k, type});
        const int march = env.addMaintenance(3, QStringLiteral("603"), QDate(2026, 3, 5), env.ali);
        const int april = env.addMaintenance(4, QStringLiteral("604"), QDate(2026, 4, 5), env.ali);
        env.exec(QStringLiteral("INSERT INTO bakimkriter_kontrol (ArzBkmId, TesisId, KontrolId, Kat, Yil, Ay, Sonuc, IlkArzBkmId, "
                                "SebepAckList) VALUES (?, ?, ?, 0, 2026, 4, 1, ?, 'Aşınmış')"),
                 {april, env.site, rope, march});
        Maintenance::prepareReport(env.dm(), env.site, 2026, 4);
        QMap<QString, QList<QVariantMap>> rows;
        for (const Maintenance::ReportQuery &r : Maintenance::reportQueries(env.dm(), april, 2026)) {
            Query q = env.dm().newCompanyQuery();
            q.prepare(r.sql);
            for (const QVariant &v : r.binds)
                q.addBind(v);
            q.exec();
            QList<QVariantMap> list;
            while (q.next()) {
                QVariantMap m;
                for (const QString &f : {QStringLiteral("ArzBkmId"), QStringLiteral("KayitTipiAck"), QStringLiteral("Sorunlar"),
                                         QStringLiteral("KriterAdi"), QStringLiteral("SonucAck"), QStringLiteral("Uygunsuzluk"),
                                         QStringLiteral("IlkFisNo"), QStringLiteral("IlkKayitTipi")})
                    if (q.raw().record().indexOf(f) >= 0)
                        m.insert(f, q.value(f));
                list << m;
            }
            rows.insert(r.name, list);
        }
        QCOMPARE(rows.keys().size(), 5);
        QCOMPARE(rows[QStringLiteral("TesisBakim")].size(), 1);
        QCOMPARE(rows[QStringLiteral("TesisBakim")][0][QStringLiteral("KayitTipiAck")].toString(), QStringLiteral("Bakım"));
        QVERIFY(rows[QStringLiteral("TesisBakim")][0][QStringLiteral("Sorunlar")].toString().contains(QStringLiteral("Halat")));
        const QList<QVariantMap> &checklist = rows[QStringLiteral("BakimKriter")];
        QCOMPARE(checklist.size(), 2);
        QCOMPARE(checklist[0][QStringLiteral("KriterAdi")].toString(), QStringLiteral("Halat (*)"));
        QCOMPARE(checklist[0][QStringLiteral("SonucAck")].toString(), QStringLiteral("Uygun Degil"));
        QCOMPARE(checklist[1][QStringLiteral("KriterAdi")].toString(), QStringLiteral("Aydınlatma"));
        QCOMPARE(checklist[1][QStringLiteral("SonucAck")].toString(), QStringLiteral("Uygun"));
        const QList<QVariantMap> &problems = rows[QStringLiteral("TeknikUygunsuzluklar")];
        QCOMPARE(problems.size(), 1);
        QCOMPARE(problems[0][QStringLiteral("Uygunsuzluk")].toString(), QStringLiteral("Kuyu - Halat *  (Aşınmış)"));
        QCOMPARE(problems[0][QStringLiteral("IlkFisNo")].toString(), QStringLiteral("603"));
        QCOMPARE(problems[0][QStringLiteral("IlkKayitTipi")].toString(), QStringLiteral("Bakım"));
    }
};

VK_TEST(TestMaintenance)
#include "tst_Maintenance.moc"
