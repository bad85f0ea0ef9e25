/*
 * Checks how settings are loaded and how document numbers are proposed, counted and compared.
 * Settings::load() combines the central ayarlar row, the three reserved dp_stok rows and the
 * workstation's ini file, and replaces Settings::current() only when it succeeds. Numbering keeps
 * its counters in the same ayarlar row: propose() offers the next number, and advance() moves the
 * counter once a number has been used. Tests on the database install a fixture and log in to the
 * company first; the rules for codes, formats and stock ids are pure functions checked by tables.
 */
#include <QFile>
#include <QTest>

#include "frame/DataModule.h"
#include "frame/Db.h"
#include "frame/ErrorHandler.h"
#include "frame/IniFile.h"
#include "frame/Numbering.h"
#include "frame/Settings.h"
#include "frame/TextHelpers.h"
#include "frame/platform/ProgramFolder.h"
#include "support/TestDb.h"
#include "support/TestRegistry.h"

class TestSettings : public QObject
{
    Q_OBJECT
private:
    // Changes one ayarlar column and reloads, because Settings::current() still holds the values
    // of the last load. The update has no WHERE and so relies on the table having one row. A
    // column name cannot be bound as a parameter, so it is quoted by Sql::ident while the value is
    // bound. Since the load has to succeed, call this before deleting any row it needs.
    static void setFlag(TestDb::Fixture &fx, const QString &column, int value)
    {
        Query q = fx.dm().newCompanyQuery();
        q.prepare(QStringLiteral("UPDATE ") + fx.dm().central(QStringLiteral("ayarlar")) + QStringLiteral(" SET ") + Sql::ident(column) + QStringLiteral(" = ?"));
        q.addBind(value).exec();
        QVERIFY(Settings::load(fx.dm()));
    }
    // Reads the column straight from the database, past the loaded settings, to show what was
    // really stored.
    static QVariant stored(TestDb::Fixture &fx, const QString &column)
    {
        return fx.dm().newCompanyQuery().exec(QStringLiteral("SELECT ") + Sql::ident(column) + QStringLiteral(" FROM ")
                                              + fx.dm().central(QStringLiteral("ayarlar"))).scalar();
    }

private slots:
    void firstLoadWritesTheWorkstationFile()
    {
        VK_REQUIRE_DB();
        TestDb::Fixture fx;
        fx.install();
        fx.loginToCompany();
        // The file has to be absent first, or finding it later would not prove that load() wrote
        // it.
        QVERIFY(!QFile::exists(Settings::iniFile()));
        QString why;
        QVERIFY2(Settings::load(fx.dm(), &why), qPrintable(why));
        IniFile ini;
        QVERIFY(ini.load(Settings::iniFile()));
        QCOMPARE(ini.value(QStringLiteral("Setting"), QStringLiteral("YedekSilGun")), QStringLiteral("0"));
        QCOMPARE(ini.value(QStringLiteral("Setting"), QStringLiteral("YedekAlma")), QStringLiteral("0"));
        QCOMPARE(ini.value(QStringLiteral("Setting"), QStringLiteral("YedekPath")), ProgramFolder::backupFolder());
        const ProgramSettings &s = Settings::current();
        // The path in memory ends in a separator, whatever form the file holds it in.
        QVERIFY(s.YedekPath.endsWith(u'/'));
        QVERIFY(s.YazdirFaturaCikis && !s.YazdirFaturaGiris && s.BakimOncesiKalem);
        QCOMPARE(s.text(QStringLiteral("HzmKod")), QStringLiteral("HZM"));
        // The ids stand in the order service, fault, maintenance and are found through the codes
        // HZM, ARZ and BKM.
        QCOMPARE((QList<int>{s.hizmetStokId, s.arizaStokId, s.bakimStokId}), (QList<int>{1, 2, 3}));
        QCOMPARE(s.kurusHane(), 2);

        // The workstation's own choices are read back, a missing separator added.
        ini.setValue(QStringLiteral("Setting"), QStringLiteral("YedekPath"), QStringLiteral("/srv/yedek"));
        ini.setBool(QStringLiteral("Setting"), QStringLiteral("YedekAlma"), true);
        // setValue() and setBool() change only this object. The file has to be saved before the
        // load, which reads it from disk.
        QVERIFY(ini.save(Settings::iniFile()));
        QVERIFY(Settings::load(fx.dm()));
        QCOMPARE(Settings::current().YedekPath, QStringLiteral("/srv/yedek/"));
        QVERIFY(Settings::current().YedekAlma);
    }

    void missingRowsKeepThePreviousSettings()
    {
        VK_REQUIRE_DB();
        TestDb::Fixture fx;
        fx.install();
        fx.loginToCompany();
        QVERIFY(Settings::load(fx.dm()));
        // 3 differs from the 2 a fresh installation has, so a failed load that fell back to
        // defaults would be noticed.
        setFlag(fx, QStringLiteral("KurusHane"), 3);
        QCOMPARE(Settings::current().kurusHane(), 3);
        // With no stock rows left, none of the three reserved ids can be found.
        fx.dm().newCompanyQuery().exec(QStringLiteral("DELETE FROM dp_stok"));
        QString why;
        QVERIFY(!Settings::load(fx.dm(), &why));
        QCOMPARE(Settings::current().kurusHane(), 3);
        // The second failure is the settings row itself, and the reason has to name the table.
        fx.dm().newCompanyQuery().exec(QStringLiteral("DELETE FROM ") + fx.dm().central(QStringLiteral("ayarlar")));
        QVERIFY(!Settings::load(fx.dm(), &why));
        QVERIFY(why.contains(QLatin1String("ayarlar")));
        QFile log(ErrorHandler::logFile());
        QVERIFY(log.open(QIODevice::ReadOnly));
        // The log is compared as raw bytes, so the text stops before the "ü", which takes two
        // bytes in UTF-8.
        QVERIFY(log.readAll().contains("Ayarlar y"));
    }

    void eachReservedStockRowMustExist_data()
    {
        QTest::addColumn<int>("missingId");
        QTest::addColumn<QString>("code");
        // Each case removes one reserved row and leaves the other two, so a load that checked only
        // some of them would be caught.
        QTest::newRow("service (HZM)") << 1 << "HZM";
        QTest::newRow("fault (ARZ)") << 2 << "ARZ";
        QTest::newRow("maintenance (BKM)") << 3 << "BKM";
    }
    void eachReservedStockRowMustExist()
    {
        VK_REQUIRE_DB();
        QFETCH(int, missingId);
        QFETCH(QString, code);
        TestDb::Fixture fx;
        fx.install();
        fx.loginToCompany();
        QVERIFY(Settings::load(fx.dm()));
        // The marker value has to be set while the stock rows are complete, since setFlag()
        // reloads the settings.
        setFlag(fx, QStringLiteral("KurusHane"), 3);
        Query q = fx.dm().newCompanyQuery();
        q.prepare(QStringLiteral("DELETE FROM dp_stok WHERE StokId = ?"));
        q.addBind(missingId).exec();

        // The charge code does not borrow another row's id: the load fails and the settings in
        // effect stay as they were.
        QString why;
        QVERIFY(!Settings::load(fx.dm(), &why));
        // The reason names the code whose row is missing, not just the table.
        QVERIFY2(why.contains(code), qPrintable(why));
        const ProgramSettings &s = Settings::current();
        QCOMPARE((QList<int>{s.hizmetStokId, s.arizaStokId, s.bakimStokId}), (QList<int>{1, 2, 3}));
        QCOMPARE(s.kurusHane(), 3);
        QFile log(ErrorHandler::logFile());
        QVERIFY(log.open(QIODevice::ReadOnly));
        // The log gets the same reason the caller gets. It is decoded from UTF-8 here because the
        // text has Turkish letters.
        QVERIFY(QString::fromUtf8(log.readAll()).contains(QStringLiteral("Ayarlar yüklenemedi: ") + why));
    }

    void reservedStockIds_data()
    {
        // ids and rowCodes run in parallel and describe the stock rows. settingCodes holds the
        // codes for service, fault and maintenance, and expected the id found for each, with 0 for
        // none.
        QTest::addColumn<QList<int>>("ids");
        QTest::addColumn<QStringList>("rowCodes");
        QTest::addColumn<QStringList>("settingCodes");
        QTest::addColumn<QList<int>>("expected");
        const QStringList standard{QStringLiteral("HZM"), QStringLiteral("ARZ"), QStringLiteral("BKM")};
        QTest::newRow("all three") << QList<int>{1, 2, 3} << standard << standard << QList<int>{1, 2, 3};
        // Row 1 is BKM, row 2 HZM and row 3 ARZ, so service gets 2, fault 3 and maintenance 1. The
        // code decides, not the position.
        QTest::newRow("rows in another order") << QList<int>{1, 2, 3} << QStringList{"BKM", "HZM", "ARZ"} << standard
                                               << QList<int>{2, 3, 1};
        // Letter case and surrounding blanks do not count: "hzm " is still HZM.
        QTest::newRow("case and blanks") << QList<int>{1, 2, 3} << QStringList{"hzm ", "Arz", "BKM"} << standard << QList<int>{1, 2, 3};
        QTest::newRow("renamed charge code") << QList<int>{1, 2, 3} << QStringList{"HZM", "ARIZA", "BKM"}
                                             << QStringList{"HZM", "ARIZA", "BKM"} << QList<int>{1, 2, 3};
        // A missing row leaves a 0 in its own place, and the other two ids do not move up.
        QTest::newRow("service row missing") << QList<int>{2, 3} << QStringList{"ARZ", "BKM"} << standard << QList<int>{0, 2, 3};
        QTest::newRow("fault row missing") << QList<int>{1, 3} << QStringList{"HZM", "BKM"} << standard << QList<int>{1, 0, 3};
        QTest::newRow("maintenance row missing") << QList<int>{1, 2} << QStringList{"HZM", "ARZ"} << standard << QList<int>{1, 2, 0};
        // The whole code has to match; BKM2 does not settle for BKM.
        QTest::newRow("code no row has") << QList<int>{1, 2, 3} << standard << QStringList{"HZM", "ARZ", "BKM2"} << QList<int>{1, 2, 0};
        // A row serves one charge only. Service takes row 1, so fault, asking for the same code,
        // gets 0. The unused ARZ row is not given to it instead.
        QTest::newRow("two charges, one row") << QList<int>{1, 2, 3} << standard << QStringList{"HZM", "HZM", "BKM"}
                                              << QList<int>{1, 0, 3};
        QTest::newRow("no rows") << QList<int>{} << QStringList{} << standard << QList<int>{0, 0, 0};
    }
    void reservedStockIds()
    {
        QFETCH(QList<int>, ids);
        QFETCH(QStringList, rowCodes);
        QFETCH(QStringList, settingCodes);
        QFETCH(QList<int>, expected);
        QList<QPair<int, QString>> rows;
        for (int i = 0; i < ids.size(); ++i)
            rows.append({ids[i], rowCodes[i]});
        const std::array<int, 3> got = Settings::reservedStockIds(rows, {settingCodes[0], settingCodes[1], settingCodes[2]});
        QCOMPARE((QList<int>{got[0], got[1], got[2]}), expected);
    }

    void numbering_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("oto");
        QTest::addColumn<QString>("seriesColumn");
        QTest::addColumn<QString>("numberColumn");
        // An empty series column marks a kind without a series. The invoice, the dispatch note and
        // the two vouchers have one.
        auto row = [](const char *name, int kind, const char *oto, const char *series, const char *number) {
            QTest::newRow(name) << kind << QString::fromLatin1(oto) << QString::fromLatin1(series) << QString::fromLatin1(number);
        };
        row("invoice", Numbering::Invoice, "OtoFaturaNo", "SonFaturaSeri", "SonFaturaNo");
        row("dispatch note", Numbering::DispatchNote, "OtoIrsaliyeNo", "SonIrsaliyeSeri", "SonIrsaliyeNo");
        row("stock code", Numbering::StockCode, "OtoStokKod", "", "SonStokKod");
        row("customer", Numbering::Customer, "OtoCariKod", "", "SonCariKod");
        row("site", Numbering::Site, "OtoTesisSicil", "", "SonTesisSicil");
        row("supplier", Numbering::Supplier, "OtoTedarikKod", "", "SonTedarikKod");
        row("installer", Numbering::Installer, "OtoMontajKod", "", "SonMontajKod");
        row("maintenance offer", Numbering::MaintenanceOffer, "OtoSozBakimKod", "", "SonSozBakimKod");
        row("fault voucher", Numbering::FaultVoucher, "OtoArizaFisNo", "SonArizaFisSeri", "SonArizaFisNo");
        row("maintenance voucher", Numbering::MaintenanceVoucher, "OtoBakimFisNo", "SonBakimFisSeri", "SonBakimFisNo");
        row("collection receipt", Numbering::CollectionReceipt, "OtoTahsilatKod", "", "SonTahsilatKod");
    }
    void numbering()
    {
        VK_REQUIRE_DB();
        QFETCH(int, kind);
        QFETCH(QString, oto);
        QFETCH(QString, seriesColumn);
        QFETCH(QString, numberColumn);
        TestDb::Fixture fx;
        fx.install();
        fx.loginToCompany();
        TDataModul &dm = fx.dm();
        QVERIFY(Settings::load(dm));

        // Switched off: no proposal and nothing stored.
        QVERIFY(!Numbering::propose(dm, kind));
        QVERIFY(!Numbering::advance(dm, kind, QStringLiteral("X"), QStringLiteral("1007")));
        // The counter still has its installed value, so the refused advance wrote nothing.
        QCOMPARE(stored(fx, numberColumn).toLongLong(), 1);

        setFlag(fx, oto, 1);
        Query q = dm.newCompanyQuery();
        // No reload follows this update, so the proposal of 1007 has to come from the database and
        // not from the loaded settings.
        q.prepare(QStringLiteral("UPDATE ") + dm.central(QStringLiteral("ayarlar")) + QStringLiteral(" SET ") + Sql::ident(numberColumn) + QStringLiteral(" = 1007"));
        q.exec();
        const auto proposal = Numbering::propose(dm, kind);
        QVERIFY(proposal);
        QCOMPARE(proposal->number, QStringLiteral("1007"));
        QCOMPARE(Numbering::hasSeries(kind), !seriesColumn.isEmpty());

        // The counter holds the next number to offer: once 1007 is used it becomes 1008, which is
        // also what advance() returns.
        QCOMPARE(*Numbering::advance(dm, kind, QStringLiteral("AB"), proposal->number), 1008);
        QCOMPARE(stored(fx, numberColumn).toLongLong(), 1008);
        if (!seriesColumn.isEmpty())
            QCOMPARE(stored(fx, seriesColumn).toString(), QStringLiteral("AB"));
        QCOMPARE(*Numbering::advance(dm, kind, QStringLiteral("AB"), QStringLiteral("2000")), 2001); // typed over the proposal
        QCOMPARE(stored(fx, numberColumn).toLongLong(), 2001);

        // A lower number (an older record saved late, another workstation behind) never moves the
        // counter back, and a number without trailing digits leaves it where it is.
        QCOMPARE(*Numbering::advance(dm, kind, QStringLiteral("AB"), QStringLiteral("1500")), 2001);
        QCOMPARE(stored(fx, numberColumn).toLongLong(), 2001);
        QCOMPARE(*Numbering::advance(dm, kind, QStringLiteral("CD"), QStringLiteral("ABC")), 2001);
        QCOMPARE(stored(fx, numberColumn).toLongLong(), 2001);
        // The series is stored even when the number leaves the counter alone, so the next proposal
        // can follow the series last used.
        if (!seriesColumn.isEmpty())
            QCOMPARE(stored(fx, seriesColumn).toString(), QStringLiteral("CD"));

        // The trailing digits are the number: "A12" on a counter below it gives 13.
        q.exec(QStringLiteral("UPDATE ") + dm.central(QStringLiteral("ayarlar")) + QStringLiteral(" SET ") + Sql::ident(numberColumn) + QStringLiteral(" = 5"));
        QCOMPARE(*Numbering::advance(dm, kind, QStringLiteral("AB"), QStringLiteral("A12")), 13);
        QCOMPARE(stored(fx, numberColumn).toLongLong(), 13);
    }

    void counterAfterASavedNumber_data()
    {
        QTest::addColumn<QString>("saved");
        QTest::addColumn<qint64>("next"); // -1: the counter stays where it is
        QTest::newRow("1007") << "1007" << qint64(1008);
        QTest::newRow("A12") << "A12" << qint64(13);
        // Leading zeros are lost: the digits 099 are read as 99 and the counter becomes 100.
        // nextCode() below does keep the width.
        QTest::newRow("STK-099") << "STK-099" << qint64(100);
        QTest::newRow("blanks around") << " 2000 " << qint64(2001);
        QTest::newRow("0") << "0" << qint64(1);
        // Digits count only at the very end, so "12A" has no number.
        QTest::newRow("digits inside only") << "12A" << qint64(-1);
        QTest::newRow("no digits") << "ABC" << qint64(-1);
        QTest::newRow("empty") << "" << qint64(-1);
        // Too large for a 64-bit counter, so it is treated like a text without a number.
        QTest::newRow("beyond a counter") << "99999999999999999999" << qint64(-1);
        // This value still fits, but adding one would overflow, so the counter is left alone. The
        // row after it is the highest number that has a successor.
        QTest::newRow("largest counter") << "9223372036854775807" << qint64(-1);
        QTest::newRow("one below the largest") << "9223372036854775806" << qint64(9223372036854775807LL);
    }
    void counterAfterASavedNumber()
    {
        QFETCH(QString, saved);
        QFETCH(qint64, next);
        const std::optional<qint64> after = Numbering::counterAfter(saved);
        // The digits are never negative, so -1 cannot be confused with a real counter value.
        QCOMPARE(after.value_or(-1), next);
    }

    void numberInUse_data()
    {
        QTest::addColumn<QString>("setup");   // statement creating the record holding the number
        QTest::addColumn<int>("kind");
        // Narrows the search depending on the kind: the series for invoices and dispatch notes,
        // the CariTip for customers and suppliers, the offer number for an offer's revision. It is
        // empty for the other kinds.
        QTest::addColumn<QString>("extra");
        QTest::addColumn<QString>("number");
        QTest::addColumn<bool>("inUseForOthers");
        // The placeholder is the IslemTipi: 2 makes an outgoing invoice, 1 an incoming one. Only
        // outgoing invoices use up the office's own numbers.
        const QString invoice = QStringLiteral("INSERT INTO ch_fatura (IslemTipi, FaturaSeri, FaturaNo) VALUES (%1, 'A', '100')");
        QTest::newRow("outgoing invoice") << invoice.arg(2) << int(Numbering::Invoice) << "A" << "100" << true;
        QTest::newRow("incoming invoice does not count") << invoice.arg(1) << int(Numbering::Invoice) << "A" << "100" << false;
        QTest::newRow("other series") << invoice.arg(2) << int(Numbering::Invoice) << "B" << "100" << false;
        QTest::newRow("number 0 never in use") << invoice.arg(2) << int(Numbering::Invoice) << "A" << "0" << false;
        QTest::newRow("empty number never in use") << invoice.arg(2) << int(Numbering::Invoice) << "A" << "" << false;
        QTest::newRow("dispatch note") << "INSERT INTO dp_dhareket (KayitTipi, IslemTipi, BelgeSeri, BelgeNo) VALUES (13, 2, 'I', '5')"
                                       << int(Numbering::DispatchNote) << "I" << "5" << true;
        QTest::newRow("stock code") << "INSERT INTO dp_stok (StokKodu) VALUES ('STK-1')" << int(Numbering::StockCode) << "" << "STK-1" << true;
        QTest::newRow("stock barcode") << "INSERT INTO dp_stok (StokKodu, Barkod) VALUES ('S2', '869')" << int(Numbering::StockBarcode) << "" << "869" << true;
        QTest::newRow("customer code of the same kind") << "INSERT INTO cari (CariTip, CariKod) VALUES (1, 'C1')" << int(Numbering::Customer) << "1" << "C1" << true;
        QTest::newRow("customer code of another kind") << "INSERT INTO cari (CariTip, CariKod) VALUES (3, 'C1')" << int(Numbering::Customer) << "1" << "C1" << false;
        QTest::newRow("supplier code") << "INSERT INTO cari (CariTip, CariKod) VALUES (3, 'T1')" << int(Numbering::Supplier) << "3" << "T1" << true;
        QTest::newRow("site register number") << "INSERT INTO tesis (SicilNo) VALUES ('34-1')" << int(Numbering::Site) << "" << "34-1" << true;
        QTest::newRow("offer and revision") << "INSERT INTO cari_sozlesme_bakim (SozlesmeNo, RevizyonNo) VALUES (7, 1)" << int(Numbering::MaintenanceOffer) << "7" << "1" << true;
        // The 0 is really in the table here, so the answer can only come from the rule that 0
        // counts as no number.
        QTest::newRow("offer revision 0 never in use") << "INSERT INTO cari_sozlesme_bakim (SozlesmeNo, RevizyonNo) VALUES (7, 0)" << int(Numbering::MaintenanceOffer) << "7" << "0" << false;
        // Fault and maintenance vouchers share the table arzbkm and are told apart by KayitTipi,
        // so the same FisNo may occur once in each kind.
        QTest::newRow("fault voucher") << "INSERT INTO arzbkm (KayitTipi, FisNo) VALUES (0, 'F1')" << int(Numbering::FaultVoucher) << "" << "F1" << true;
        QTest::newRow("maintenance voucher is another kind") << "INSERT INTO arzbkm (KayitTipi, FisNo) VALUES (0, 'F1')" << int(Numbering::MaintenanceVoucher) << "" << "F1" << false;
        QTest::newRow("collection receipt") << "INSERT INTO ch_carihareket (KayitTipi, MakbuzNo) VALUES (2, 'M9')" << int(Numbering::CollectionReceipt) << "" << "M9" << true;
        QTest::newRow("debit note with the same number") << "INSERT INTO ch_carihareket (KayitTipi, MakbuzNo) VALUES (3, 'M9')" << int(Numbering::CollectionReceipt) << "" << "M9" << false;
    }
    void numberInUse()
    {
        VK_REQUIRE_DB();
        QFETCH(QString, setup);
        QFETCH(int, kind);
        QFETCH(QString, extra);
        QFETCH(QString, number);
        QFETCH(bool, inUseForOthers);
        // One fixture serves all rows of this test and is built by the first row that gets here.
        // The rows therefore share a database, and each has to clear what the one before it left.
        static std::unique_ptr<TestDb::Fixture> fx;
        if (!fx) {
            fx = std::make_unique<TestDb::Fixture>();
            fx->install();
            fx->loginToCompany();
        }
        Query q = fx->dm().newCompanyQuery();
        q.exec(QStringLiteral("DELETE FROM ch_fatura"));
        q.exec(QStringLiteral("DELETE FROM dp_dhareket"));
        // The three reserved stock rows stay; only rows created by a test go.
        q.exec(QStringLiteral("DELETE FROM dp_stok WHERE StokId > 3"));
        q.exec(QStringLiteral("DELETE FROM cari"));
        q.exec(QStringLiteral("DELETE FROM tesis"));
        q.exec(QStringLiteral("DELETE FROM cari_sozlesme_bakim"));
        q.exec(QStringLiteral("DELETE FROM arzbkm"));
        q.exec(QStringLiteral("DELETE FROM ch_carihareket"));
        q.exec(setup);
        // Read directly after the insert, since another statement on this query would replace the
        // id.
        const int ownId = q.lastInsertId().toInt();
        // The last argument is the record to leave out. 0 leaves none out, as for a record not yet
        // saved.
        QCOMPARE(Numbering::inUse(fx->dm(), kind, extra, number, 0), inUseForOthers);
        QVERIFY(!Numbering::inUse(fx->dm(), kind, extra, number, ownId)); // the record itself never clashes
        // This has to be the tag of the last row, so the shared database is dropped when the final
        // row has used it. When a row is added behind it, the tag has to move along.
        if (QTest::currentDataTag() == QLatin1String("debit note with the same number"))
            fx.reset();
    }

    void nextCode_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("next");
        // The number keeps its width while it fits: 0009 becomes 0010. "A99" below has no room
        // left and grows to "A100".
        QTest::newRow("C0009") << "C0009" << "C0010";
        QTest::newRow("A99") << "A99" << "A100";
        // Without digits at the end a 1 is appended. That holds for an empty code and for "A1B",
        // whose digit is not at the end.
        QTest::newRow("ABC") << "ABC" << "ABC1";
        QTest::newRow("empty") << "" << "1";
        QTest::newRow("7") << "7" << "8";
        QTest::newRow("9") << "9" << "10";
        QTest::newRow("STK-099") << "STK-099" << "STK-100";
        QTest::newRow("digit inside") << "A1B" << "A1B1";
    }
    void nextCode()
    {
        QFETCH(QString, code);
        QFETCH(QString, next);
        QCOMPARE(Numbering::nextCode(code), next);
    }

    void moneyFormats_data()
    {
        QTest::addColumn<int>("decimals");
        QTest::addColumn<QString>("format");
        QTest::newRow("0") << 0 << "#,##0";
        QTest::newRow("2") << 2 << "#,##0.00";
        QTest::newRow("3") << 3 << "#,##0.000";
        // Two decimals are fixed at this size and the rest are optional: 4 gives two zeros and two
        // #, 9 gives two zeros and seven #. At 3 all of them are still fixed.
        QTest::newRow("4") << 4 << "#,##0.00##";
        QTest::newRow("9") << 9 << "#,##0.00#######";
    }
    void moneyFormats()
    {
        QFETCH(int, decimals);
        QFETCH(QString, format);
        QCOMPARE(Settings::moneyFormat(decimals), format);
    }

    void credentialScrambler()
    {
        const QString pass = QStringLiteral("Ab12#xyz");
        const QString plain = QStringLiteral("Gizli Şifre 123!\n~ {}");
        const QString scrambled = TextHelpers::scrambleCredential(plain, pass);
        QCOMPARE(scrambled.size(), plain.size());
        QVERIFY(scrambled != plain);
        // Scrambling twice with the same passphrase gives the text back, so one function serves
        // both directions. Texts already stored can be read only as long as this holds.
        QCOMPARE(TextHelpers::scrambleCredential(scrambled, pass), plain);
        // Outside 32-126 characters pass unchanged and stay where they were.
        QCOMPARE(scrambled.at(plain.indexOf(u'Ş')), QChar(u'Ş'));
        QCOMPARE(scrambled.at(plain.indexOf(u'\n')), QChar(u'\n'));
        // Printable characters stay printable, so the result gains no control characters; the line
        // break was in the input.
        for (QChar c : scrambled)
            QVERIFY(c.unicode() >= 32 || c == u'\n');
        // Another passphrase gives another text.
        QVERIFY(TextHelpers::scrambleCredential(plain, QStringLiteral("Zz99#abc")) != scrambled);
        // The result is cut at 255 characters. Of these 300 the last 45 are lost and cannot be
        // brought back.
        QCOMPARE(TextHelpers::scrambleCredential(QString(300, u'a'), pass).size(), 255);
    }
};

VK_TEST(TestSettings)
#include "tst_Settings.moc"
