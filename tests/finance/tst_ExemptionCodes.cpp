/*
 * Checks two separate things: the table of exemption codes and the company database's function
 * that spells an amount in words. The first class reads the table through all, ofCategory and find
 * and needs no fixture. The second shares one fixture, logged in to the company before its first
 * test and released after its last, and sends its amounts through inWords, which opens a fresh
 * company query per call. Functions ending in _data supply the rows for the test of the same name.
 */
#include <QRegularExpression>
#include <QSet>
#include <QTest>

#include "finance/ExemptionCodes.h"
#include "frame/DataModule.h"
#include "frame/Db.h"
#include "support/TestDb.h"
#include "support/TestRegistry.h"

class TestExemptionCodes : public QObject
{
    Q_OBJECT

private slots:
    void categoriesHoldTheirCodes_data()
    {
        QTest::addColumn<QString>("category");
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("first");
        QTest::addColumn<int>("last");
        // The counts add up to the 107 rows theTableIsComplete expects: 24 + 3 + 11 + 9 + 35 + 25.
        // A new code therefore changes its category's count here, both totals there, and the first
        // or last code if it lies at an end.
        QTest::newRow("withholding") << "TEVKIFAT" << 24 << 601 << 650;
        QTest::newRow("export registered") << "IHRACKAYITLI" << 3 << 701 << 703;
        QTest::newRow("special base") << "OZELMATRAH" << 11 << 801 << 811;
        QTest::newRow("excise exemption") << "OTV_ISTISNA" << 9 << 101 << 151;
        QTest::newRow("partial exemption") << "KISMI_ISTISNA" << 35 << 201 << 250;
        QTest::newRow("full exemption") << "TAM_ISTISNA" << 25 << 301 << 351;
    }
    void categoriesHoldTheirCodes()
    {
        QFETCH(QString, category);
        QFETCH(int, count);
        QFETCH(int, first);
        QFETCH(int, last);
        const QList<ExemptionCodes::Code> rows = ExemptionCodes::ofCategory(category);
        // The size goes first: first() and last() need a non-empty list, and a failed QCOMPARE
        // leaves the function before they are reached.
        QCOMPARE(rows.size(), count);
        QCOMPARE(rows.first().code, first);
        QCOMPARE(rows.last().code, last);
        // Strictly ascending, so a code repeated within its category fails too.
        for (qsizetype i = 1; i < rows.size(); ++i)
            QVERIFY2(rows[i - 1].code < rows[i].code, qPrintable(QString::number(rows[i].code)));
        for (const ExemptionCodes::Code &c : rows)
            QVERIFY2(!c.text.trimmed().isEmpty(), qPrintable(QString::number(c.code)));
    }

    void theTableIsComplete()
    {
        QCOMPARE(ExemptionCodes::all().size(), 107);
        QSet<int> codes;
        for (const ExemptionCodes::Code &c : ExemptionCodes::all())
            codes.insert(c.code);
        // The set is as large as the list, so no code occurs twice, not even in two categories,
        // and find has at most one row to return.
        QCOMPARE(codes.size(), 107);
        // This word is only the tail of three category names, so an empty result shows that whole
        // names are compared. Below, 624 and 220 are gaps inside the ranges 601 to 650 and 201 to
        // 250: find must not settle for a neighbour.
        QVERIFY(ExemptionCodes::ofCategory(QStringLiteral("ISTISNA")).isEmpty());
        QVERIFY(!ExemptionCodes::find(0));
        QVERIFY(!ExemptionCodes::find(624));
        QVERIFY(!ExemptionCodes::find(220));
    }

    void ratiosOnlyInWithholdingRows()
    {
        // Whole tenths from 1/10 to 9/10; 0/10, 10/10 and 5/100 do not match.
        static const QRegularExpression tenths(QStringLiteral("^([1-9])/10$"));
        for (const ExemptionCodes::Code &c : ExemptionCodes::all()) {
            if (c.category == QLatin1String("TEVKIFAT"))
                QVERIFY2(tenths.match(c.ratio).hasMatch(), qPrintable(QString::number(c.code) + u' ' + c.ratio));
            else
                QVERIFY2(c.ratio.isEmpty(), qPrintable(QString::number(c.code)));
        }
    }

    void tellingRows_data()
    {
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("category");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("ratio");
        // Texts are compared in full, so letter case, Turkish letters and spacing count. Rows
        // outside the withholding category expect an empty ratio.
        QTest::newRow("601") << 601 << "TEVKIFAT"
                             << "YAPIM İŞLERİ İLE BU İŞLERLE BİRLİKTE İFA EDİLEN MÜHENDİSLİK-MİMARLIK VE ETÜT-PROJE "
                                "HİZMETLERİ *GT 117-Bölüm (3.2.1)"
                             << "2/10";
        QTest::newRow("602") << 602 << "TEVKIFAT"
                             << "ETÜT, PLAN-PROJE, DANIŞMANLIK, DENETİM VE BENZERİ HİZMETLER *GT 117-Bölüm (3.2.2)"
                             << "9/10";
        QTest::newRow("603") << 603 << "TEVKIFAT"
                             << "MAKİNE, TEÇHİZAT, DEMİRBAŞ VE TAŞITLARA AİT TADİL, BAKIM VE ONARIM HİZMETLERİ *GT "
                                "117-Bölüm (3.2.3)"
                             << "5/10";
        QTest::newRow("612") << 612 << "TEVKIFAT" << "TEMİZLİK HİZMETİ *GT 117-Bölüm (3.2.10)" << "7/10";
        QTest::newRow("650") << 650 << "TEVKIFAT" << "DİĞERLERİ" << "5/10";
        QTest::newRow("250") << 250 << "KISMI_ISTISNA" << "Diğerleri" << "";
        QTest::newRow("351") << 351 << "TAM_ISTISNA" << "KDV -İstisna Olmayan Diğer" << "";
        QTest::newRow("151") << 151 << "OTV_ISTISNA" << "ÖTV - İstisna Olmayan Diğer" << "";
    }
    void tellingRows()
    {
        QFETCH(int, code);
        QFETCH(QString, category);
        QFETCH(QString, text);
        QFETCH(QString, ratio);
        const std::optional<ExemptionCodes::Code> c = ExemptionCodes::find(code);
        // Leaves the test when the code is missing, before the optional is dereferenced.
        QVERIFY(c);
        QCOMPARE(c->code, code);
        QCOMPARE(c->category, category);
        QCOMPARE(c->text, text);
        QCOMPARE(c->ratio, ratio);
    }
};

VK_TEST(TestExemptionCodes)

// The amount in words that the invoice print asks the company database for.
class TestAmountWords : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        VK_REQUIRE_DB();
        m_fx = std::make_unique<TestDb::Fixture>();
        m_fx->install();
        m_fx->loginToCompany();
    }
    // Releases the fixture here rather than with the test object; reset does nothing if the
    // pointer is still empty.
    void cleanupTestCase() { m_fx.reset(); }

    void spelled_data()
    {
        QTest::addColumn<double>("amount");
        QTest::addColumn<QString>("words");
        QTest::newRow("lira and kuruş") << 157.5 << "Yüz Elli Yedi TL Elli KR";
        // A single thousand is "Bin" without "Bir", also after millions, whereas the largest scale
        // below keeps its "Bir".
        QTest::newRow("one thousand") << 1000.0 << "Bin TL";
        QTest::newRow("thousand inside millions") << 2001001.0 << "İki Milyon Bin Bir TL";
        QTest::newRow("zero") << 0.0 << "Sıfır TL";
        QTest::newRow("kuruş only") << 0.05 << "Beş KR";
        // 146.375 is exact in binary, a true half that goes up to 38. The next row's 1.005 is
        // stored slightly below the half, so rounding the binary value would lose the kuruş.
        QTest::newRow("half kuruş rounds up") << 146.375 << "Yüz Kırk Altı TL Otuz Sekiz KR";
        QTest::newRow("decimal half, not binary") << 1.005 << "Bir TL Bir KR";
        QTest::newRow("rounds to the next lira") << 99.999 << "Yüz TL";
        QTest::newRow("below half a kuruş") << 0.004 << "Sıfır TL";
        QTest::newRow("teens and hundreds") << 111.11 << "Yüz On Bir TL On Bir KR";
        QTest::newRow("every group") << 987654321.99
                                     << "Dokuz Yüz Seksen Yedi Milyon Altı Yüz Elli Dört Bin Üç Yüz Yirmi Bir TL "
                                        "Doksan Dokuz KR";
        // Groups that are zero, here the millions and the thousands, leave no scale word behind.
        QTest::newRow("billions with empty groups") << 3000000020.0 << "Üç Milyar Yirmi TL";
        QTest::newRow("eleven thousand") << 11000.0 << "On Bir Bin TL";
        QTest::newRow("negative") << -25.4 << "Eksi Yirmi Beş TL Kırk KR";
        QTest::newRow("largest scale") << 1e15 << "Bir Katrilyon TL";
    }
    void spelled()
    {
        QFETCH(double, amount);
        QFETCH(QString, words);
        QCOMPARE(inWords(amount, 2), words);
    }

    void decimalsFromTheCaller()
    {
        // The count of decimals sets the rounding, not the unit: 12.345 at one decimal becomes
        // 12.3, still spelled as thirty kuruş.
        QCOMPARE(inWords(157.5, 0), QStringLiteral("Yüz Elli Sekiz TL"));
        QCOMPARE(inWords(12.345, 1), QStringLiteral("On İki TL Otuz KR"));
        Query q = m_fx->dm().newCompanyQuery();
        // Written out because inWords takes a double and cannot pass NULL; its toString() would
        // also hide the NULL result checked below.
        q.exec(QStringLiteral("SELECT _tooltutaryazicevir(NULL, 'TL', 'KR', 2)"));
        QCOMPARE(q.scalar().toString(), QStringLiteral("Sıfır TL"));
        // Past the scale words there is no text at all rather than a wrong one.
        q.exec(QStringLiteral("SELECT _tooltutaryazicevir(2e18, 'TL', 'KR', 2)"));
        QVERIFY(q.scalar().isNull());
    }

private:
    QString inWords(double amount, int decimals)
    {
        Query q = m_fx->dm().newCompanyQuery();
        // The unit names are fixed in the SQL; the two binds fill the placeholders in order,
        // amount first, then decimals.
        q.prepare(QStringLiteral("SELECT _tooltutaryazicevir(?, 'TL', 'KR', ?)"));
        q.addBind(amount).addBind(decimals).exec();
        return q.scalar().toString();
    }

    std::unique_ptr<TestDb::Fixture> m_fx;
};

VK_TEST(TestAmountWords)
#include "tst_ExemptionCodes.moc"
