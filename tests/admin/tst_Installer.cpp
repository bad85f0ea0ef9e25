/*
 * Tests the installer: creating the central and company databases, filling a demo company and
 * setting up the two server accounts. Plain installs are checked by the returned report and by
 * reading the tables back. The wording of the grants is checked from a plan alone, without a
 * server. Installs with an administrator are checked twice over, by listing each account's grants
 * and by connecting as that account to see what the server lets it do. Many tests run the
 * installer again on the same fixture, because a repeated run may add only what is missing.
 */
#include <QTest>

#include <QScopeGuard>
#include <QSqlDatabase>

#include "admin/FirmInfo.h"
#include "admin/Installer.h"
#include "admin/ServerAccounts.h"
#include "frame/DataModule.h"
#include "frame/Db.h"
#include "frame/PasswordHash.h"
#include "frame/Session.h"
#include "support/TestDb.h"
#include "support/TestRegistry.h"

namespace {

// The rows of a query on a connection of its own, as the given account; the server's refusal as
// the only row when it refuses. The connection is removed again.
QStringList rowsAs(const DbSettings &server, const QString &user, const QString &password, const QString &sql)
{
    // Connection names are shared by the whole process, so the name is built from the account to
    // keep it apart from the program's own connections. Removing it at the end lets the next call
    // for the same account use it again.
    const QString name = QStringLiteral("vk_as_") + user;
    QStringList out;
    {
        // The handle and the query live in this inner block because Qt wants no copy of a
        // connection in use when removeDatabase is called.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QMYSQL"), name);
        db.setHostName(server.host);
        db.setPort(server.port);
        db.setUserName(user);
        db.setPassword(password);
        try {
            TDataModul::ensureOpen(db);
            Query q(db);
            q.exec(sql);
            while (q.next())
                out << q.value(0).toString();
        } catch (const DbError &e) {
            // Replaces the rows read so far, so a refusal is the only entry. A statement without a
            // result set, such as CREATE DATABASE, gives an empty list when it succeeds; the
            // callers tell the two apart by the "REFUSED" start.
            out = QStringList{QStringLiteral("REFUSED: ") + e.message()};
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(name);
    return out;
}

QStringList showGrants(QSqlDatabase admin, const QString &user)
{
    // Splits the text into one entry per grant, so the callers can count the grants as well as
    // compare them. The accounts are looked up under the host '%'.
    return ServerAccounts::currentGrants(admin, user, QStringLiteral("%")).split(u'\n', Qt::SkipEmptyParts);
}

// A GRANT line of SHOW GRANTS without the stored password.
QString withoutPassword(QString line)
{
    // The server may add the password hash to the USAGE line. Cutting there leaves "GRANT USAGE ON
    // *.* TO `user`@`%`", which can be compared; a line without a hash is returned whole.
    const qsizetype at = line.indexOf(QLatin1String(" IDENTIFIED BY PASSWORD"));
    return at < 0 ? line : line.left(at);
}

} // namespace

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

        // Another password on purpose: if the second run wrote it, the stored hash would no longer
        // match the first one further down.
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
        // Exactly one row: the second run must not register the company again.
        QVERIFY(!q.next());

        // The first user keeps the first password and holds every right on every screen and company.
        q.exec(QStringLiteral("SELECT KullaniciId, Sifre FROM ") + dm.central(QStringLiteral("kullanici")));
        QVERIFY(q.next());
        const int userId = q.value(0).toInt();
        QVERIFY(PasswordHash::verify(QStringLiteral("ilk-şifre"), q.value(1).toString()));
        QVERIFY(!q.next());
        // Starts from the screens and joins the rights to them, so a screen without a rights row
        // still counts in COUNT(*) but adds nothing to the sum. With 40 screens the sum must be
        // 160; one screen without its row would leave 156.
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

        // The company database is stamped with the version of the program that installed it.
        q.exec(QStringLiteral("SELECT VNo FROM ") + Sql::qualified(fx.companyDb(), QStringLiteral("versiyon")));
        QVERIFY(q.next());
        QCOMPARE(q.value(0).toString(), Session::programVersion());
    }

    // The options hold no administrator password, since the user already exists. The one user must
    // be let into both companies, which makes two rows with Yetki = 1.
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
        // The text goes unquoted behind FROM, so a caller can pass a table, a table with a WHERE,
        // a join or a subquery. A subquery needs an alias, hence the single letters after the
        // closing brackets below.
        auto count = [&](const QString &db, const QString &table) {
            return fx.dm().newScriptQuery(db).exec(QStringLiteral("SELECT COUNT(*) FROM ") + table).scalar().toInt();
        };
        QCOMPARE(count(o.companyDb, QStringLiteral("personel")), 4);
        QVERIFY(count(o.companyDb, QStringLiteral("kodlar WHERE KodTipi = 16 AND UstId > 0")) >= 6);
        // The sample free report's stored query runs and names every region.
        const QString reportSql = fx.dm().newScriptQuery(o.companyDb).exec(QStringLiteral("SELECT RaporSQL FROM tool_serbestrapor")).scalar().toString();
        // Runs the stored report as a subquery and counts its rows. A query that does not run
        // fails here, and one that drops or repeats a region gives another count than the table of
        // regions.
        QCOMPARE(count(o.companyDb, u'(' + reportSql + QStringLiteral(") r")), count(o.companyDb, QStringLiteral("bolge")));
        // Customers of every kind with Turkish names, sites under the maintenance customers, their counts.
        for (int kind : {1, 2, 3, 4})
            QVERIFY(count(o.companyDb, QStringLiteral("cari WHERE CariTip = %1 AND Unvani <> ''").arg(kind)) >= 6);
        QVERIFY(count(o.companyDb, QStringLiteral("cari WHERE CariTip = 1 AND IlId > 0 AND IlceId > 0")) >= 20);
        QVERIFY(count(o.companyDb, QStringLiteral("tesis")) >= 200);
        // Every lift of a maintenance customer has its general barcode, a registration number and a
        // position in the list view; some have special fees and technical features.
        const QString maintenanceSites = QStringLiteral("tesis t JOIN cari c ON c.CariId = t.CariId AND c.CariTip = 1");
        QCOMPARE(count(o.companyDb, QStringLiteral("tesis_barkod WHERE BarkodTipi = 0")), count(o.companyDb, maintenanceSites));
        // The shared text ends inside the ON clause of its join, so a WHERE can be added to it.
        // Equal counts with and without the condition mean that no lift lacks such a number.
        QCOMPARE(count(o.companyDb, maintenanceSites + QStringLiteral(" WHERE t.SicilNo LIKE 'TS-%'")),
                 count(o.companyDb, maintenanceSites));
        QCOMPARE(count(o.companyDb, QStringLiteral("tesis_list_vw")), count(o.companyDb, QStringLiteral("tesis")));
        QVERIFY(count(o.companyDb, QStringLiteral("tesis_bakimucret")) > 0);
        QVERIFY(count(o.companyDb, QStringLiteral("tesis_ozellik_detay")) > 0);
        QVERIFY(count(o.companyDb, QStringLiteral("(SELECT DISTINCT BolgeId FROM tesis WHERE BolgeId > 0) b")) >= 4);
        // Customers without a lift may have a row with zeros, so only rows above zero are compared
        // with the customers that own a lift.
        QCOMPARE(count(o.companyDb, QStringLiteral("cari_tesis_sayisi WHERE TAktif + TPasif > 0")),
                 count(o.companyDb, QStringLiteral("(SELECT DISTINCT CariId FROM tesis) t")));
        // A warehouse: a few hundred cards with stock in the store room and three vans, the remaining
        // quantities kept as the movements say, some cards at or below their minimum, labels for some goods.
        QVERIFY(count(o.companyDb, QStringLiteral("dp_stok WHERE StokId > 3")) >= 200);
        QCOMPARE(count(o.companyDb, QStringLiteral("dp_depo")), 4);
        // Matches the number of stores above, so each store has at least one card in stock.
        QCOMPARE(count(o.companyDb, QStringLiteral("(SELECT DISTINCT DepoId FROM dp_stokkalan_vw WHERE KalanAdet > 0) d")), 4);
        // Recomputes the quantity of each card from its movements: 10 in and 3 out must leave 7.
        // The sum is NULL for a card without movements, and a plain <> would then give NULL and
        // pass over the row. With <=> a card that holds 5 and has no movement is counted as wrong,
        // while NULL against NULL agrees.
        QCOMPARE(count(o.companyDb, QStringLiteral("dp_stok s WHERE s.StokId > 3 AND NOT s.KalanAdet <=> (SELECT SUM(IF(h.IslemTipi = 1, "
                                                   "h.Adet, -h.Adet)) FROM dp_shareket h WHERE h.StokId = s.StokId)")),
                 0);
        QVERIFY(count(o.companyDb, QStringLiteral("dp_stok WHERE Minimum > 0 AND KalanAdet <= Minimum")) > 0);
        QVERIFY(count(o.companyDb, QStringLiteral("dp_shareket_barkod")) > 0);
        QVERIFY(count(o.companyDb, QStringLiteral("dp_stokkod_tanim_vw")) > 0);
        // A year of fault calls: most closed with parts from the vans (their stock movements written by
        // the server) and repairs, some still waiting for a technician or a result, each with its
        // durations; the voucher counter goes on after the last number.
        QVERIFY(count(o.companyDb, QStringLiteral("arzbkm WHERE KayitTipi = 0")) >= 500);
        QVERIFY(count(o.companyDb, QStringLiteral("arzbkm WHERE KayitTipi = 0 AND PerId = 0")) > 0);
        QVERIFY(count(o.companyDb, QStringLiteral("arzbkm WHERE KayitTipi = 0 AND PerId > 0 AND SonucId = 0")) > 0);
        // One movement for each part used: a part line whose movement was not written, or was
        // written twice, makes the counts differ.
        QCOMPARE(count(o.companyDb, QStringLiteral("arzbkm_detay d WHERE d.KayitTipi = 0 AND d.StokId > 3")),
                 count(o.companyDb, QStringLiteral("dp_shareket WHERE KayitTipi = 10")));
        QVERIFY(count(o.companyDb, QStringLiteral("arzbkm_detay WHERE KayitTipi = 1")) > 0);
        QCOMPARE(count(o.companyDb, QStringLiteral("arzbkmsure_ist")), count(o.companyDb, QStringLiteral("arzbkm")));
        // Voucher numbers are stored as text, so they are cast before MAX; as text "999" would
        // come after "1000". The counter must lie above the highest number used, so with 1000 as
        // the last it has to be at least 1001. Exactly one settings row may pass. Without any
        // voucher MAX is NULL, no row passes and the check fails too.
        for (const auto &[counter, kind] : {std::pair{"SonArizaFisNo", 0}, std::pair{"SonBakimFisNo", 1}})
            QCOMPARE(count(o.companyDb, fx.centralName()
                                            + QStringLiteral(".ayarlar WHERE %1 > (SELECT MAX(CAST(FisNo AS UNSIGNED)) FROM %2.arzbkm "
                                                             "WHERE KayitTipi = %3)")
                                                  .arg(QLatin1String(counter), o.companyDb)
                                                  .arg(kind)),
                     1);
        // A visit to every maintained lift in each month so far, with its fee line and its filled
        // checklist; some defects open; the due list's months marked.
        QVERIFY(count(o.companyDb, QStringLiteral("arzbkm WHERE KayitTipi = 1")) >= 2000);
        // Counts the visits that have no checklist line at all; there must be none.
        QCOMPARE(count(o.companyDb, QStringLiteral("arzbkm a WHERE a.KayitTipi = 1 AND NOT EXISTS (SELECT 1 FROM bakimkriter_kontrol c "
                                                   "WHERE c.ArzBkmId = a.ArzBkmId)")),
                 0);
        QVERIFY(count(o.companyDb, QStringLiteral("bakimkriter_kontrol WHERE Sonuc = 1 AND IlkArzBkmId > 0")) > 0);
        QVERIFY(count(o.companyDb, QStringLiteral("arzbkm_detay WHERE StokId = 3 AND BakimAy > 0")) >= 2000);
        // Compares the marks of month 1 with the visits made for it. This agrees only if each lift
        // had a single visit for that month and no mark was set without one.
        QCOMPARE(count(o.companyDb, QStringLiteral("tesis_bakimay WHERE BakimAy1 = 1")),
                 count(o.companyDb, QStringLiteral("arzbkm WHERE KayitTipi = 1 AND BakimAy = 1")));
        // Every visit was planned; the technicians' visiting order and this month's calendar are kept,
        // open plans hold their own pre-assigned numbers, and a few warnings and work orders are open.
        QVERIFY(count(o.companyDb, QStringLiteral("ikazemir WHERE BakimAyi > 0")) >= count(o.companyDb, QStringLiteral("arzbkm WHERE KayitTipi = 1")));
        // The join keeps only order rows whose technician is also the one assigned to the lift. A
        // row left under another technician, or a maintained lift missing from the order, makes
        // the counts differ.
        QCOMPARE(count(o.companyDb, QStringLiteral("tesis_sira s JOIN tesis t ON t.TesisId = s.TesisId AND t.BakimPerId = s.PerId")),
                 count(o.companyDb, maintenanceSites + QStringLiteral(" WHERE t.DurumBakim = 1 AND t.BakimPerId > 0")));
        QVERIFY(count(o.companyDb, QStringLiteral("ikazemir_takvim WHERE Tatil = 0")) > 0);
        // As many different numbers as rows, so no number was handed out twice.
        QCOMPARE(count(o.companyDb, QStringLiteral("ikazemir_fistakip")), count(o.companyDb, QStringLiteral("(SELECT DISTINCT FisNo FROM ikazemir_fistakip) f")));
        QVERIFY(count(o.companyDb, QStringLiteral("ikazemir WHERE BakimAyi = 0 AND TmmTarih = '0000-00-00'")) >= 5);
        // The demo firm's own data is filled in, named after the company.
        const FirmInfo firm = FirmInfo::load(fx.dm());
        QCOMPARE(firm.FirmaAdi, QStringLiteral("Demo 2027"));
        QVERIFY(!firm.VNo.isEmpty() && !firm.Adres.isEmpty() && !firm.Il.isEmpty());
        // The company installed without the option, and the demo company run again, get nothing new.
        QCOMPARE(count(fx.companyDb(), QStringLiteral("personel")), 0);
        // Leaves a trace that a second fill would wipe out: the demo company had 4 people and must
        // still have 3 after the next run, although the demo option stays set.
        fx.dm().newScriptQuery(o.companyDb).exec(QStringLiteral("DELETE FROM personel WHERE PerId = 4"));
        // This company was installed without demo records. Running the installer for it with the
        // option on must not fill it, because it is no longer new.
        o.companyDb = fx.companyDb();
        Installer(fx.dm()).install(o);
        QCOMPARE(count(fx.companyDb(), QStringLiteral("personel")), 0);
        o.companyDb = fx.prefix() + QStringLiteral("demo_2027");
        Installer(fx.dm()).install(o);
        QCOMPARE(count(o.companyDb, QStringLiteral("personel")), 3);
        // A firm that has its own data keeps it when another demo company is installed.
        FirmInfo own = FirmInfo::load(fx.dm());
        // Stands for a firm that has entered its own name. If the demo data were written over it,
        // the name would become the caption of the third company.
        own.FirmaAdi = QStringLiteral("Koral Asansör");
        own.save(fx.dm());
        o.companyDb = fx.prefix() + QStringLiteral("demo_2028");
        o.companyCaption = QStringLiteral("Demo 2028");
        Installer(fx.dm()).install(o);
        QCOMPARE(FirmInfo::load(fx.dm()).FirmaAdi, QStringLiteral("Koral Asansör"));
    }

    // In the database name of a GRANT, "_" and "%" are wildcards. A literal underscore is
    // therefore escaped: the prefix firma_ becomes the pattern `firma\_%`, which takes in
    // firma_2026 but not firmaX2026. The program account gets one pattern where that is possible,
    // the report account SELECT on each company by name.
    void accountGrants_data()
    {
        QTest::addColumn<QString>("prefix");
        QTest::addColumn<QStringList>("companies");
        QTest::addColumn<QStringList>("grants");
        const QString program = QStringLiteral(" TO 'vinkoral'@'%'");
        const QString report = QStringLiteral(" TO 'vinkoral_rapor'@'%'");
        QTest::newRow("prefix: one pattern, report per company")
            << QStringLiteral("firma_") << QStringList{QStringLiteral("firma_2026"), QStringLiteral("firma_2027")}
            << QStringList{QStringLiteral("GRANT ALL PRIVILEGES ON `firma\\_%`.*") + program,
                           QStringLiteral("GRANT SELECT ON `firma\\_2026`.*") + report,
                           QStringLiteral("GRANT SELECT ON `firma\\_2027`.*") + report};
        // "%" alone would take in every database of the server, `mysql` too.
        QTest::newRow("no prefix: each database by name")
            << QString() << QStringList{QStringLiteral("demo_2026")}
            << QStringList{QStringLiteral("GRANT ALL PRIVILEGES ON `vinkoral`.*") + program,
                           QStringLiteral("GRANT ALL PRIVILEGES ON `demo\\_2026`.*") + program,
                           QStringLiteral("GRANT SELECT ON `demo\\_2026`.*") + report};
        // The prefix "a" makes the central database avinkoral, so the first company in the list is
        // the central one and gets no report grant. a2026 and A2026 differ only in case and count
        // as one company, granted once.
        QTest::newRow("the central database is never a report database")
            << QStringLiteral("a") << QStringList{QStringLiteral("avinkoral"), QStringLiteral("a2026"), QStringLiteral("A2026")}
            << QStringList{QStringLiteral("GRANT ALL PRIVILEGES ON `a%`.*") + program,
                           QStringLiteral("GRANT SELECT ON `a2026`.*") + report};
        // The pattern `my%` would also match the server's own mysql database, so the central
        // database and each company are granted by name.
        QTest::newRow("a prefix that mysql starts with: by name")
            << QStringLiteral("my") << QStringList{QStringLiteral("my2026")}
            << QStringList{QStringLiteral("GRANT ALL PRIVILEGES ON `myvinkoral`.*") + program,
                           QStringLiteral("GRANT ALL PRIVILEGES ON `my2026`.*") + program,
                           QStringLiteral("GRANT SELECT ON `my2026`.*") + report};
        // Upper case makes no difference: `S%` is held to match sys. With no company in the list
        // only the central database remains, its name keeping the capital.
        QTest::newRow("a prefix that sys starts with: by name")
            << QStringLiteral("S") << QStringList()
            << QStringList{QStringLiteral("GRANT ALL PRIVILEGES ON `Svinkoral`.*") + program};
        // The pattern does not cover eski_2025, so the program account needs a grant of its own
        // for it beside the pattern.
        QTest::newRow("a company outside the prefix: by name")
            << QStringLiteral("firma_") << QStringList{QStringLiteral("eski_2025")}
            << QStringList{QStringLiteral("GRANT ALL PRIVILEGES ON `firma\\_%`.*") + program,
                           QStringLiteral("GRANT ALL PRIVILEGES ON `eski\\_2025`.*") + program,
                           QStringLiteral("GRANT SELECT ON `eski\\_2025`.*") + report};
        QTest::newRow("no company yet") << QStringLiteral("f_") << QStringList()
                                        << QStringList{QStringLiteral("GRANT ALL PRIVILEGES ON `f\\_%`.*") + program};
    }

    void accountGrants()
    {
        QFETCH(QString, prefix);
        QFETCH(QStringList, companies);
        QFETCH(QStringList, grants);
        ServerAccounts::Plan plan;
        plan.prefix = prefix;
        plan.programUser = QStringLiteral("vinkoral");
        plan.reportUser = QStringLiteral("vinkoral_rapor");
        plan.companies = companies;
        // Compares whole lists, so the order of the statements counts too: the program account's
        // grants first, then the report account's.
        QCOMPARE(ServerAccounts::grants(plan), grants);
        // The statements for a firm's own server: the two accounts, then the same grants.
        const QStringList script = ServerAccounts::script(plan);
        // The first two entries create the accounts, as a grant needs an existing account;
        // everything from the third on must equal the grants above. The CREATE USER lines are
        // compared only up to the opening quote of the password.
        QCOMPARE(script.mid(2), grants);
        QVERIFY(script[0].startsWith(QLatin1String("CREATE USER 'vinkoral'@'%' IDENTIFIED BY '")));
        QVERIFY(script[1].startsWith(QLatin1String("CREATE USER 'vinkoral_rapor'@'%' IDENTIFIED BY '")));
    }

    // Each row spoils one value and keeps the others good, so the refusal can come only from that
    // value. The names end up inside quotes or backticks in the statement, where such a character
    // would close the name and turn the rest into SQL. The two accounts must also differ in more
    // than upper and lower case.
    void badAccountNamesAreRefused_data()
    {
        QTest::addColumn<QString>("programUser");
        QTest::addColumn<QString>("reportUser");
        QTest::addColumn<QString>("host");
        QTest::addColumn<QString>("company");
        const QString p = QStringLiteral("vinkoral"), r = QStringLiteral("vinkoral_rapor"), h = QStringLiteral("%"),
                      c = QStringLiteral("demo_2026");
        QTest::newRow("quote in a user") << QStringLiteral("vk'@'%' IDENTIFIED BY 'x") << r << h << c;
        QTest::newRow("quote in the host") << p << r << QStringLiteral("%' OR '1") << c;
        QTest::newRow("wildcard in a company") << p << r << h << QStringLiteral("demo%");
        QTest::newRow("backtick in a company") << p << r << h << QStringLiteral("a`.* TO x; --");
        QTest::newRow("report account is the program's") << p << QStringLiteral("VINKORAL") << h << c;
        QTest::newRow("no report account") << p << QString() << h << c;
    }

    void badAccountNamesAreRefused()
    {
        QFETCH(QString, programUser);
        QFETCH(QString, reportUser);
        QFETCH(QString, host);
        QFETCH(QString, company);
        ServerAccounts::Plan plan;
        plan.host = host;
        plan.programUser = programUser;
        plan.reportUser = reportUser;
        plan.companies = {company};
        // Both ways to the statements have to refuse the plan, since each can be called without
        // the other.
        QVERIFY_THROWS_EXCEPTION(DbError, ServerAccounts::grants(plan));
        QVERIFY_THROWS_EXCEPTION(DbError, ServerAccounts::script(plan));
    }

    // The stored form of mysql_native_password, as the server computes it.
    void nativeHashIsTheServers()
    {
        VK_REQUIRE_DB();
        TestDb::Fixture fx;
        // A fixed known value first: an asterisk and 40 hex digits. The loop then compares with
        // the server itself, for letters outside ASCII, where the bytes that are hashed depend on
        // the encoding, and for quotes, a backslash and a semicolon.
        QCOMPARE(ServerAccounts::nativeHash(QStringLiteral("test")), QStringLiteral("*94BDCEBE19083CE2A1F959FD02F964C7AF4CFC29"));
        for (const QString &password : {QStringLiteral("şifre İĞÜ"), QStringLiteral("a'b\\\"c;--")}) {
            Query q(fx.adminConnection());
            q.prepare(QStringLiteral("SELECT PASSWORD(?)"));
            QCOMPARE(ServerAccounts::nativeHash(password), q.addBind(password).exec().scalar().toString());
        }
    }

    void installWithAdministratorGivesLeastRights()
    {
        VK_REQUIRE_DB();
        TestDb::Fixture fx;
        fx.installWithAccounts();
        TDataModul &dm = fx.dm();
        QSqlDatabase admin = fx.adminConnection();
        const DbSettings s = dm.settings();
        QCOMPARE(s.user, fx.programUser());
        QCOMPARE(s.reportUser, fx.reportUser());
        // The fixture's settings now hold a password for each account, both long and different
        // from each other, so knowing the report account's does not open the program's.
        QVERIFY(s.password.size() >= 20);
        QVERIFY(s.reportPassword.size() >= 20);
        QVERIFY(s.password != s.reportPassword);

        // Exactly these rights: nothing on the server, no GRANT OPTION, nothing on `mysql`.
        const QString escapedPrefix = QString(fx.prefix()).replace(u'_', QLatin1String("\\_"));
        const QString escapedCompany = QString(fx.companyDb()).replace(u'_', QLatin1String("\\_"));
        QStringList program = showGrants(admin, fx.programUser());
        // SHOW GRANTS begins with a USAGE line, which stands for no rights at all. Two lines
        // therefore mean exactly one real grant.
        QCOMPARE(program.size(), 2);
        QCOMPARE(withoutPassword(program[0]), QStringLiteral("GRANT USAGE ON *.* TO `%1`@`%`").arg(fx.programUser()));
        QCOMPARE(program[1], QStringLiteral("GRANT ALL PRIVILEGES ON `%1%`.* TO `%2`@`%`").arg(escapedPrefix, fx.programUser()));
        QStringList report = showGrants(admin, fx.reportUser());
        QCOMPARE(report.size(), 2);
        QCOMPARE(withoutPassword(report[0]), QStringLiteral("GRANT USAGE ON *.* TO `%1`@`%`").arg(fx.reportUser()));
        QCOMPARE(report[1], QStringLiteral("GRANT SELECT ON `%1`.* TO `%2`@`%`").arg(escapedCompany, fx.reportUser()));

        // The routines and triggers are the program account's own, so its dumps hold their bodies.
        const QString definer = fx.programUser() + QStringLiteral("@%");
        Query q(admin);
        // Grouping gives one row for each definer. A first row with the program account and no
        // second row prove that not one routine was created under the administrator.
        q.prepare(QStringLiteral("SELECT DEFINER, COUNT(*) FROM information_schema.ROUTINES WHERE ROUTINE_SCHEMA IN (?, ?) GROUP BY DEFINER"));
        q.addBind(fx.centralName()).addBind(fx.companyDb()).exec();
        QVERIFY(q.next());
        QCOMPARE(q.value(0).toString(), definer);
        QVERIFY(q.value(1).toInt() >= 5);
        QVERIFY(!q.next());
        q.prepare(QStringLiteral("SELECT DEFINER, COUNT(*) FROM information_schema.TRIGGERS WHERE TRIGGER_SCHEMA = ? GROUP BY DEFINER"));
        q.addBind(fx.companyDb()).exec();
        QVERIFY(q.next());
        QCOMPARE(q.value(0).toString(), definer);
        QVERIFY(!q.next());

        // What each account can do on the server.
        const QString central = Sql::qualified(fx.centralName(), QStringLiteral("kullanici"));
        const QString company = Sql::qualified(fx.companyDb(), QStringLiteral("doviz"));
        const auto asProgram = [&](const QString &sql) { return rowsAs(s, s.user, s.password, sql); };
        const auto asReport = [&](const QString &sql) { return rowsAs(s, s.reportUser, s.reportPassword, sql); };
        QCOMPARE(asProgram(QStringLiteral("SELECT KullaniciAdi FROM ") + central), QStringList{QStringLiteral("admin")});
        QVERIFY(asProgram(QStringLiteral("SELECT User FROM mysql.user")).value(0).startsWith(QLatin1String("REFUSED")));
        // The "x" in front puts the name outside the prefix pattern, so the program account may
        // not create it.
        QVERIFY(asProgram(QStringLiteral("CREATE DATABASE ") + Sql::ident(QStringLiteral("x") + fx.prefix() + QStringLiteral("yabanci")))
                    .value(0).startsWith(QLatin1String("REFUSED")));
        // A next year's company of the prefix can be made by the program itself.
        const QString next = Sql::ident(fx.prefix() + QStringLiteral("demo_2027"));
        // An empty list is success here, as neither statement returns rows. The second one also
        // removes the database again.
        QCOMPARE(asProgram(QStringLiteral("CREATE DATABASE ") + next), QStringList());
        QCOMPARE(asProgram(QStringLiteral("DROP DATABASE ") + next), QStringList());
        // toInt() gives 0 for a text, so a refusal fails this check just as an empty table does;
        // the message then runs the query again to show what came back.
        QVERIFY2(asReport(QStringLiteral("SELECT COUNT(*) FROM ") + company).value(0).toInt() > 0,
                 qPrintable(asReport(QStringLiteral("SELECT COUNT(*) FROM ") + company).join(u' ')));
        QVERIFY(asReport(QStringLiteral("SELECT Sifre FROM ") + central).value(0).startsWith(QLatin1String("REFUSED")));
        QVERIFY(asReport(QStringLiteral("DELETE FROM ") + company).value(0).startsWith(QLatin1String("REFUSED")));
    }

    // An installation made by the older start script gave the program account every right on the
    // server; the next run with an administrator takes them away again, and a run that finds
    // everything in place says that nothing changed.
    void rerunBringsTheAccountsBackToTheirRights()
    {
        VK_REQUIRE_DB();
        TestDb::Fixture fx;
        fx.installWithAccounts();
        const DbSettings s = fx.dm().settings();
        // Sets up both things the next run has to mend: a program account with far too many
        // rights, and a report account that no longer exists.
        fx.adminExec(QStringLiteral("GRANT ALL PRIVILEGES ON *.* TO '%1'@'%' WITH GRANT OPTION").arg(s.user));
        fx.adminExec(QStringLiteral("DROP USER '%1'@'%'").arg(s.reportUser));

        Installer::Options o;
        o.companyDb = fx.companyDb();
        o.companyCaption = QStringLiteral("Test Asansör");
        o.year = 2026;
        Installer::Accounts a;
        // The program account exists, so its password is passed along. The report account was
        // dropped and gets none here, which leaves the installer to make a new password for it.
        a.programUser = s.user;
        a.programPassword = s.password;
        a.reportUser = s.reportUser;
        const Installer::Report again = Installer(fx.dm()).install(o, fx.adminConnection(), a);
        QVERIFY(again.changed);
        QStringList program = showGrants(fx.adminConnection(), s.user);
        QCOMPARE(program.size(), 2);
        QVERIFY2(!program.join(u' ').contains(QLatin1String("GRANT OPTION")), qPrintable(program.join(u'\n')));
        QVERIFY(program[1].startsWith(QLatin1String("GRANT ALL PRIVILEGES ON `")));
        QCOMPARE(fx.dm().settings().password, s.password); // other workstations keep working
        // The new password has to be found in the saved settings, and the connection below proves
        // that it is the one the server holds.
        const QString newReportPassword = fx.dm().settings().reportPassword;
        QVERIFY(!newReportPassword.isEmpty());
        QCOMPARE(rowsAs(s, s.reportUser, newReportPassword, QStringLiteral("SELECT 1")), QStringList{QStringLiteral("1")});

        // With this password added, the accounts and databases are all in place, so the following
        // run has nothing to do and must say so in its first line.
        a.reportPassword = newReportPassword;
        const Installer::Report unchanged = Installer(fx.dm()).install(o, fx.adminConnection(), a);
        QVERIFY(!unchanged.changed);
        QVERIFY2(unchanged.lines.value(0).contains(QStringLiteral("değişmedi")), qPrintable(unchanged.lines.join(u'\n')));
    }

    // An account that exists is never given a new password nobody knows: the workstations that use
    // it would be locked out.
    void existingAccountWithoutItsPasswordIsRefused()
    {
        VK_REQUIRE_DB();
        TestDb::Fixture fx;
        fx.installWithAccounts();
        const DbSettings s = fx.dm().settings();
        Installer::Options o;
        o.companyDb = fx.companyDb();
        o.year = 2026;
        // The program account's password is left out on purpose, while the report account's is
        // given. The refusal can then concern only the program account, and its message has to
        // name it.
        Installer::Accounts a;
        a.programUser = s.user;
        a.reportUser = s.reportUser;
        a.reportPassword = s.reportPassword;
        try {
            Installer(fx.dm()).install(o, fx.adminConnection(), a);
            // Reached only if no exception was thrown; QFAIL records the failure and leaves the
            // test.
            QFAIL("an existing account got a generated password");
        } catch (const DbError &e) {
            QVERIFY2(e.message().contains(s.user), qPrintable(e.message()));
        }
        // The old password must still open a connection: the refusal has to come before the
        // account is touched.
        QCOMPARE(rowsAs(s, s.user, s.password, QStringLiteral("SELECT 1")), QStringList{QStringLiteral("1")});
    }

    // A company added later gets the report account's grant when the installer runs for it with the
    // administrator; the central database stays closed to reports.
    void laterCompanyGetsItsReportGrant()
    {
        VK_REQUIRE_DB();
        TestDb::Fixture fx;
        fx.installWithAccounts();
        const DbSettings s = fx.dm().settings();
        Installer::Options o;
        o.companyDb = fx.prefix() + QStringLiteral("demo_2027");
        o.companyCaption = QStringLiteral("Demo 2027");
        o.year = 2027;
        Installer::Accounts a;
        a.programUser = s.user;
        a.programPassword = s.password;
        a.reportUser = s.reportUser;
        a.reportPassword = s.reportPassword;
        Installer(fx.dm()).install(o, fx.adminConnection(), a);
        // Returns the count as text, or the refusal. Only the beginning is tested, so an empty
        // table would pass as well: the question is access, not content.
        const auto asReport = [&](const QString &db, const QString &table) {
            return rowsAs(s, s.reportUser, s.reportPassword, QStringLiteral("SELECT COUNT(*) FROM ") + Sql::qualified(db, table)).value(0);
        };
        QVERIFY(!asReport(fx.companyDb(), QStringLiteral("doviz")).startsWith(QLatin1String("REFUSED")));
        QVERIFY(!asReport(o.companyDb, QStringLiteral("doviz")).startsWith(QLatin1String("REFUSED")));
        QVERIFY(asReport(fx.centralName(), QStringLiteral("sirketler")).startsWith(QLatin1String("REFUSED")));
        // The USAGE line and one SELECT grant for each of the two companies. The first company's
        // grant must stay when the second one's is added.
        QCOMPARE(showGrants(fx.adminConnection(), s.reportUser).size(), 3);
    }

    void badNamesNeverReachTheServer()
    {
        VK_REQUIRE_DB();
        TestDb::Fixture fx;
        Installer::Options o;
        // The backtick would end the quoted database name and let the rest run as statements of
        // its own. The installer has to answer with a DbError instead of quoting the name and
        // trying.
        o.companyDb = QStringLiteral("demo`; DROP DATABASE mysql; --");
        o.adminPassword = QStringLiteral("x");
        QVERIFY_THROWS_EXCEPTION(DbError, Installer(fx.dm()).install(o));
    }
};

VK_TEST(TestInstaller)
#include "tst_Installer.moc"
