/*
 * Installs the central and company databases once through a shared fixture, then asks the server
 * itself whether they are as expected. Column types, keys, engines and routine parameters are read
 * from information_schema; uniqueness and default values are checked with real statements. Rows
 * inserted by one test stay for the tests after it, because nothing is rolled back, so the test
 * data must not reuse each other's numbers. Expected failures go through tryExec(), which turns
 * the exception into an error number that can be compared.
 */
#include <QTest>

#include <memory>

#include "frame/DataModule.h"
#include "frame/Db.h"
#include "support/TestDb.h"
#include "support/TestRegistry.h"

// The installed databases as the later windows rely on them: the columns and keys that matter
// most, the guards behind unique document numbers, and the zero date.
class TestSchema : public QObject
{
    Q_OBJECT
private:
    // Made in initTestCase() and dropped in cleanupTestCase(). The helpers below dereference it
    // unchecked, so they may be called only between the two.
    std::unique_ptr<TestDb::Fixture> m_fx;

    // Any kind other than exactly "central" selects the company database, so a misspelt kind in a
    // data row shows up as a missing column there.
    QString db(const QString &kind) const { return kind == QLatin1String("central") ? m_fx->centralName() : m_fx->companyDb(); }

    // Runs a statement on the company database; the server's error number, or 0 on success.
    int tryExec(const QString &sql)
    {
        // A test expects some statements to fail, so the exception must stop here; left to escape,
        // it would end the test function before the comparison.
        try {
            m_fx->dm().newCompanyQuery().exec(sql);
            return 0;
        } catch (const DbError &e) {
            // An error without a server number becomes -1, so that a failure is not mistaken for
            // the 0 of success.
            return e.nativeCode() ? e.nativeCode() : -1;
        }
    }

private slots:
    // Installing is done once for the whole class, since every test here reads or extends the same
    // two databases. The login follows the install and comes before the first use of
    // newCompanyQuery().
    void initTestCase()
    {
        VK_REQUIRE_DB();
        m_fx = std::make_unique<TestDb::Fixture>();
        m_fx->install();
        m_fx->loginToCompany();
    }
    // reset() on an empty pointer does nothing, so this also holds when the fixture was never
    // made.
    void cleanupTestCase() { m_fx.reset(); }

    // The type is only a prefix: "varchar" accepts any length while "varchar(255)" pins it, and
    // "int" matches both "int" and "int(11)", as servers differ in showing a display width. The
    // key is compared whole.
    void columns_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("column");
        QTest::addColumn<QString>("type");   // start of COLUMN_TYPE
        QTest::addColumn<QString>("key");    // COLUMN_KEY: PRI, UNI, MUL or empty
        // The row is named table.column, which is what a failure report shows. Qt Test stores a
        // const char * as a QString, so these values fit the QString columns added above.
        auto row = [](const char *kind, const char *table, const char *column, const char *type, const char *key) {
            QTest::addRow("%s.%s", table, column) << kind << table << column << type << key;
        };
        // UNI is shown for a unique index on the column alone. A unique index over several columns
        // may show as MUL instead, so widening such an index changes the expected key.
        row("central", "sirketler", "Sirket", "varchar", "UNI");
        row("central", "sirketler", "Yili", "int", "");
        row("central", "kullanici", "KullaniciAdi", "varchar", "UNI");
        row("central", "kullanici", "Sifre", "varchar(255)", "");
        // PRI is shown for every column of a primary key made of several columns, so this row does
        // not say that EkranNo is the whole key.
        row("central", "kullaniciyetki", "EkranNo", "int", "PRI");
        row("central", "ayarlar", "KurusFormat", "varchar", "");
        row("central", "ayarlar", "SonEFaturaNo", "bigint", "");
        row("central", "ayarlar", "ArizaEPostaGonderen", "varchar(255)", "");
        row("central", "firmabilgisi", "EFaturaApiKey", "varchar", "");
        row("central", "firmabilgisi", "EFaturaGIBUsers", "longtext", "");
        row("central", "sms_mesaj", "ileriTarih", "varchar(25)", "");
        row("central", "raporlar", "Rapor", "longtext", "");
        row("central", "raporayar", "Logo", "longblob", "");
        row("central", "yedekleme", "ZipSifre", "varchar", "");
        row("central", "mobil", "SeriNo", "varchar(250)", "PRI");
        row("company", "versiyon", "VNo", "varchar", "PRI");
        row("company", "kodlar", "KodTipi", "int", "MUL");
        row("company", "kodlar", "MblUpdate", "int", "");
        row("company", "doviz", "DovizTipi", "varchar(3)", "");
        row("company", "personel", "IstenCikis", "date", "MUL");
        row("company", "personel", "Resim", "longblob", "");
        row("company", "cari", "CariKod", "varchar(30)", "MUL");
        row("company", "cari", "Notlar", "mediumtext", "");
        row("company", "cari", "isEFaturaUser", "int", "");
        row("company", "cari_dosya", "Icerik", "longblob", "");
        row("company", "tesis", "SFesih", "date", "MUL");
        row("company", "tesis", "Hiz", "double", "");
        row("company", "tesis_barkod", "BarkodNo", "varchar", "UNI");
        row("company", "arzbkm_detay", "AbDetayId", "int", "PRI");
        row("company", "arzbkm", "KayitTipi", "int", "MUL");
        row("company", "ch_fatura", "eFaturaUUID", "varchar(36)", "MUL");
        row("company", "ch_fatura", "GenelToplam", "double", "");
        row("company", "ch_carihareket", "Borc", "double", "");
        row("company", "dovizkur", "Kur", "double", "");
        row("company", "dp_stok", "StokKodu", "varchar", "UNI");
        row("company", "dp_dhareket", "BelgeNo", "varchar", "");
        row("company", "tesis_kontrol", "Etiket", "tinyint", "");
        row("company", "tool_serbestrapor", "RaporId", "int", "PRI");
    }
    void columns()
    {
        QFETCH(QString, kind);
        QFETCH(QString, table);
        QFETCH(QString, column);
        QFETCH(QString, type);
        QFETCH(QString, key);
        // One connection serves both kinds: information_schema covers the whole server, and the
        // bound TABLE_SCHEMA picks the database.
        Query q = m_fx->dm().newCompanyQuery();
        // BINARY: names must match in their exact case, as the program writes them.
        q.prepare(QStringLiteral("SELECT COLUMN_TYPE, COLUMN_KEY FROM information_schema.COLUMNS "
                                 "WHERE TABLE_SCHEMA = ? AND BINARY TABLE_NAME = ? AND BINARY COLUMN_NAME = ?"));
        q.addBind(db(kind)).addBind(table).addBind(column).exec();
        QVERIFY2(q.next(), qPrintable(QStringLiteral("missing column %1.%2").arg(table, column)));
        QVERIFY2(q.value(0).toString().startsWith(type), qPrintable(q.value(0).toString()));
        // An empty key is checked too, so putting an index at the head of a column listed without
        // one fails here until its row is changed.
        QCOMPARE(q.value(1).toString(), key);
    }

    void everyTableHasAPrimaryKeyAndTurkishText()
    {
        for (const QString &schema : {m_fx->centralName(), m_fx->companyDb()}) {
            Query q = m_fx->dm().newCompanyQuery();
            // The subquery returns the number of columns in the primary key, as STATISTICS has one
            // row per indexed column: 0 means no key, 2 a key of two columns. Views are left out
            // because they have neither engine nor key.
            q.prepare(QStringLiteral(
                "SELECT t.TABLE_NAME, t.ENGINE, t.TABLE_COLLATION, "
                "  (SELECT COUNT(*) FROM information_schema.STATISTICS s WHERE s.TABLE_SCHEMA = t.TABLE_SCHEMA "
                "     AND s.TABLE_NAME = t.TABLE_NAME AND s.INDEX_NAME = 'PRIMARY') "
                "FROM information_schema.TABLES t WHERE t.TABLE_SCHEMA = ? AND t.TABLE_TYPE = 'BASE TABLE'"));
            q.addBind(schema).exec();
            int tables = 0;
            while (q.next()) {
                ++tables;
                const QString name = q.value(0).toString();
                QVERIFY2(q.value(3).toInt() > 0, qPrintable(name + QStringLiteral(" has no primary key")));
                QCOMPARE(q.value(1).toString(), QStringLiteral("InnoDB"));
                QCOMPARE(q.value(2).toString(), QStringLiteral("utf8mb4_turkish_ci"));
            }
            // Without this lower bound, a schema with no tables would skip the loop and pass.
            QVERIFY(tables > 10);
        }
    }

    // The saving functions take text as long as their columns do: an input limited to its column
    // must never be refused by a shorter parameter ("Data too long for column 'P_AdiSoyadi'").
    void savingFunctionsTakeWhatTheirColumnsHold()
    {
        int compared = 0;
        for (const QString &schema : {m_fx->centralName(), m_fx->companyDb()}) {
            Query q = m_fx->dm().newCompanyQuery();
            // Routine and table are paired by name: a routine cari_iu would lose its last three
            // characters and meet table cari, and P_AdiSoyadi read from its third character gives
            // column AdiSoyadi. The escaped underscores match a real underscore instead of any
            // character. Numbers and dates have no character length and are filtered out, and a
            // parameter without a column of its name drops out in the join.
            q.prepare(QStringLiteral(
                "SELECT p.SPECIFIC_NAME, p.PARAMETER_NAME, p.CHARACTER_MAXIMUM_LENGTH, c.CHARACTER_MAXIMUM_LENGTH "
                "FROM information_schema.PARAMETERS p "
                "JOIN information_schema.COLUMNS c ON c.TABLE_SCHEMA = p.SPECIFIC_SCHEMA "
                "  AND c.TABLE_NAME = LEFT(p.SPECIFIC_NAME, CHAR_LENGTH(p.SPECIFIC_NAME) - 3) "
                "  AND c.COLUMN_NAME = SUBSTRING(p.PARAMETER_NAME, 3) "
                "WHERE p.SPECIFIC_SCHEMA = ? AND p.SPECIFIC_NAME LIKE '%\\_iu' AND p.PARAMETER_NAME LIKE 'P\\_%' "
                "  AND p.CHARACTER_MAXIMUM_LENGTH IS NOT NULL AND c.CHARACTER_MAXIMUM_LENGTH IS NOT NULL"));
            q.addBind(schema).exec();
            while (q.next()) {
                ++compared;
                // 64-bit values are needed, because a longtext column reports a length of
                // 4294967295, which does not fit an int.
                QVERIFY2(q.value(2).toLongLong() >= q.value(3).toLongLong(),
                         qPrintable(QStringLiteral("%1(%2): %3 < column %4").arg(q.value(0).toString(), q.value(1).toString(),
                                                                                 q.value(2).toString(), q.value(3).toString())));
            }
        }
        // Counted over both databases together. If the naming rule changed and the join matched
        // nothing, the loop would pass without having compared anything.
        QVERIFY(compared > 20);
    }

    void constantRows()
    {
        TDataModul &dm = m_fx->dm();
        Query q = dm.newCompanyQuery();
        QCOMPARE(q.exec(QStringLiteral("SELECT COUNT(*) FROM ") + dm.central(QStringLiteral("ayarlar"))).scalar().toInt(), 1);
        QCOMPARE(q.exec(QStringLiteral("SELECT COUNT(*) FROM ") + dm.central(QStringLiteral("firmabilgisi"))).scalar().toInt(), 1);
        q.exec(QStringLiteral("SELECT HzmKod, ArzKod, BkmKod, KurusHane FROM ") + dm.central(QStringLiteral("ayarlar")));
        QVERIFY(q.next());
        // Joined into one text, the three codes are checked in a single comparison: HZM, ARZ and
        // BKM in the order they were selected.
        QCOMPARE(q.value(0).toString() + q.value(1).toString() + q.value(2).toString(), QStringLiteral("HZMARZBKM"));
        QCOMPARE(q.value(3).toInt(), 2);
        // The reserved stock rows carry the charge codes of the settings.
        q.exec(QStringLiteral("SELECT GROUP_CONCAT(StokKodu ORDER BY StokId) FROM dp_stok WHERE StokId BETWEEN 1 AND 3"));
        QCOMPARE(q.scalar().toString(), QStringLiteral("HZM,ARZ,BKM"));
        q.exec(QStringLiteral("SELECT DovizId FROM doviz WHERE DovizId = 1"));
        QVERIFY(q.next());
        q.exec(QStringLiteral("SELECT COUNT(*) FROM ") + dm.central(QStringLiteral("kullaniciekran"))
               + QStringLiteral(" WHERE EkranNo IN (11,12,13,15,16,17,21,31,32,41,42,46,47,51,52,61,62,71,72,73,81,82,83,84,"
                                "91,101,111,121,122,131,132,133,134,141,142,143,144,145,146,151,201,202)"));
        // The list above has 42 numbers, so one missing screen gives 41. Screens outside the list
        // are not counted; a number added to the list must raise this figure as well.
        QCOMPARE(q.scalar().toInt(), 42);
        // The settings window deletes and inserts without naming the key: still one row.
        QCOMPARE(tryExec(QStringLiteral("INSERT INTO ") + dm.central(QStringLiteral("ayarlar")) + QStringLiteral(" (KdvOran) VALUES (18)")), 1062);
    }

    void zeroDateRoundTrips()
    {
        Query q = m_fx->dm().newCompanyQuery();
        q.prepare(QStringLiteral("INSERT INTO tesis (CariId, TesisAdi, GarantiTarih, SBaslama) VALUES (1, 'Test', :g, :s)"));
        // The invalid QDate has to arrive as the zero date. This also needs a session that accepts
        // it: strict mode with NO_ZERO_DATE would refuse the insert.
        q.bind(QStringLiteral(":g"), Sql::date(QDate())).bind(QStringLiteral(":s"), Sql::date(QDate(2026, 3, 1))).exec();
        // Taken before q is prepared again, as the id belongs to the insert just run.
        const QVariant id = q.lastInsertId();
        q.prepare(QStringLiteral("SELECT GarantiTarih, SBaslama, CAST(GarantiTarih AS CHAR), SFesih FROM tesis WHERE TesisId = ?"));
        q.addBind(id).exec();
        QVERIFY(q.next());
        QVERIFY(!q.value(0).toDate().isValid());
        QCOMPARE(q.value(1).toDate(), QDate(2026, 3, 1));
        // The invalid date checked above could equally come from NULL, whose text would be empty;
        // only the cast shows that the zero date itself was stored.
        QCOMPARE(q.value(2).toString(), QStringLiteral("0000-00-00"));
        // SFesih was not named in the insert, so this value is supplied by the database.
        QCOMPARE(q.value(3).toDate(), QDate(2050, 1, 1)); // a contract in force until terminated
    }

    // Each row gives statements that must succeed and then one that must be refused with 1062 or
    // accepted. All rows write to the same tables, so each invoice case has series letters of its
    // own and each other case its own numbers or codes.
    void documentNumbersRefusedByTheServer_data()
    {
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("second");
        QTest::addColumn<bool>("refused");
        // The chained arg() calls fill the lowest placeholder first: arg(2), arg(1), arg("A",
        // "100") give VALUES (2, 1, 'A', '100'). IslemTipi 2 is the outgoing invoice and 1 the
        // incoming one.
        const QString inv = QStringLiteral("INSERT INTO ch_fatura (IslemTipi, CariId, FaturaSeri, FaturaNo) VALUES (%1, %2, '%3', '%4')");
        QTest::newRow("outgoing invoice, same series and number") << inv.arg(2).arg(1).arg("A", "100") << inv.arg(2).arg(2).arg("A", "100") << true;
        // The tables use a case-insensitive collation, under which "b" and "B" are the same
        // series.
        QTest::newRow("outgoing invoice, letter case only differs") << inv.arg(2).arg(1).arg("B", "7") << inv.arg(2).arg(2).arg("b", "7") << true;
        QTest::newRow("incoming invoices of two suppliers") << inv.arg(1).arg(1).arg("C", "55") << inv.arg(1).arg(2).arg("C", "55") << false;
        QTest::newRow("incoming and outgoing share a number") << inv.arg(1).arg(1).arg("D", "9") << inv.arg(2).arg(2).arg("D", "9") << false;
        // The number 0 counts as no number yet, so it may repeat within a series.
        QTest::newRow("outgoing without number, twice") << inv.arg(2).arg(1).arg("E", "0") << inv.arg(2).arg(2).arg("E", "0") << false;
        QTest::newRow("outgoing, same number in another series") << inv.arg(2).arg(1).arg("F", "1") << inv.arg(2).arg(2).arg("G", "1") << false;
        // The guard must hold for updates as well as inserts. The first field carries two
        // statements, an outgoing and an incoming H 3, which may stand side by side until the
        // update makes both outgoing.
        QTest::newRow("an invoice turned outgoing onto a used number")
            << inv.arg(2).arg(1).arg("H", "3") + QStringLiteral(";") + inv.arg(1).arg(2).arg("H", "3")
            << QStringLiteral("UPDATE ch_fatura SET IslemTipi = 2 WHERE FaturaSeri = 'H' AND IslemTipi = 1") << true;
        // Only KayitTipi 13 with IslemTipi 2 refuses a repeated number; an incoming note or a
        // record of type 14 may repeat it.
        const QString note = QStringLiteral("INSERT INTO dp_dhareket (KayitTipi, IslemTipi, BelgeSeri, BelgeNo) VALUES (%1, %2, 'I', '%3')");
        QTest::newRow("outgoing dispatch notes") << note.arg(13).arg(2).arg("500") << note.arg(13).arg(2).arg("500") << true;
        QTest::newRow("incoming dispatch notes") << note.arg(13).arg(1).arg("501") << note.arg(13).arg(1).arg("501") << false;
        QTest::newRow("transfers") << note.arg(14).arg(2).arg("502") << note.arg(14).arg(2).arg("502") << false;
        const QString ledger = QStringLiteral("INSERT INTO ch_carihareket (CariId, KayitTipi, MakbuzNo) VALUES (1, %1, '%2')");
        QTest::newRow("collection receipts") << ledger.arg(2).arg("T-1") << ledger.arg(2).arg("T-1") << true;
        QTest::newRow("debit notes") << ledger.arg(3).arg("T-2") << ledger.arg(3).arg("T-2") << false;
        QTest::newRow("site barcode") << QStringLiteral("INSERT INTO tesis_barkod (TesisId, BarkodNo) VALUES (1, 'BRK-1')")
                                      << QStringLiteral("INSERT INTO tesis_barkod (TesisId, BarkodNo) VALUES (2, 'BRK-1')") << true;
        QTest::newRow("stock code") << QStringLiteral("INSERT INTO dp_stok (StokKodu, StokAdi) VALUES ('STK-1', 'a')")
                                    << QStringLiteral("INSERT INTO dp_stok (StokKodu, StokAdi) VALUES ('STK-1', 'b')") << true;
        // The two rates differ, so the refusal rests on currency and day alone.
        QTest::newRow("exchange rate, same currency and day")
            << QStringLiteral("INSERT INTO dovizkur (DovizId, Tarih, Kur) VALUES (2, '2026-12-15', 35.1)")
            << QStringLiteral("INSERT INTO dovizkur (DovizId, Tarih, Kur) VALUES (2, '2026-12-15', 35.2)") << true;
    }
    void documentNumbersRefusedByTheServer()
    {
        QFETCH(QString, first);
        QFETCH(QString, second);
        QFETCH(bool, refused);
        // tryExec() takes one statement at a time, hence the split; no value in the data may
        // therefore contain a semicolon.
        for (const QString &statement : first.split(u';'))
            QCOMPARE(tryExec(statement), 0);
        // The exact number matters: a syntax error or a missing table would also refuse the
        // statement, but must not pass as a duplicate.
        QCOMPARE(tryExec(second), refused ? 1062 : 0);
    }
};

VK_TEST(TestSchema)
#include "tst_Schema.moc"
