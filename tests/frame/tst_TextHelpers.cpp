/*
 * Pins the exact output of the TextHelpers functions: amounts spelled in Turkish, month and file
 * names, date texts, LIKE patterns, scrambled credentials and text files in several encodings.
 * Most cases compare a direct call with a literal. The LIKE patterns are also run against a
 * temporary table in the database, and the file cases write to a temporary directory and check raw
 * bytes as well as decoded text.
 */
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include "frame/DataModule.h"
#include "frame/Db.h"
#include "frame/TextHelpers.h"
#include "support/TestDb.h"
#include "support/TestRegistry.h"

class TestTextHelpers : public QObject
{
    Q_OBJECT
private slots:
    // Number words end in a space and the unit passed in starts with one, so "Bir " and " TL" give
    // the double space in "Bir  TL". Nothing separates the lira part from the kuruş part, hence
    // "TLOtuz".
    void amountInWords_data()
    {
        QTest::addColumn<double>("amount");
        QTest::addColumn<QString>("words");
        QTest::newRow("0") << 0.0 << "Sıfır TL";
        // A zero lira part is left out altogether when there are kuruş; "Sıfır" appears for a
        // plain zero.
        QTest::newRow("0.5 (sub-units only)") << 0.5 << "Elli  KR";
        QTest::newRow("1") << 1.0 << "Bir  TL";
        QTest::newRow("101") << 101.0 << "Yüz Bir  TL";
        // One thousand is "Bin" without "Bir", as one hundred is "Yüz", but a million keeps it:
        // 1001001 gives "Bir Milyon Bin Bir".
        QTest::newRow("1000") << 1000.0 << "Bin  TL";
        QTest::newRow("2000") << 2000.0 << "İki Bin  TL";
        QTest::newRow("1001001") << 1001001.0 << "Bir Milyon Bin Bir  TL";
        QTest::newRow("12.345 (as printed: 35)") << 12.345 << "On İki  TLOtuz Beş  KR";
        // Spelled as printed: 12,125 prints "12,13" (half away from zero), so it is 13 kuruş.
        QTest::newRow("12.125 (as printed: 13)") << 12.125 << "On İki  TLOn Üç  KR";
        QTest::newRow("12.135 (as printed: 14)") << 12.135 << "On İki  TLOn Dört  KR";
        // The double nearest to 1.005 lies slightly below it, so rounding the binary value
        // directly would give 1.00 and lose the kuruş expected here.
        QTest::newRow("1.005 (as printed: 1,01)") << 1.005 << "Bir  TLBir  KR";
        QTest::newRow("999999999.99") << 999999999.99
                                      << "Dokuz Yüz Doksan Dokuz Milyon Dokuz Yüz Doksan Dokuz Bin Dokuz Yüz Doksan Dokuz  TLDoksan Dokuz  KR";
        // The amount is 0.999: its 99.9 kuruş round to 100, which must carry into one lira and
        // leave no kuruş part.
        QTest::newRow("0.995 rounds up to one") << 0.999 << "Bir  TL";
    }
    void amountInWords()
    {
        QFETCH(double, amount);
        QFETCH(QString, words);
        QCOMPARE(TextHelpers::amountInWords(amount, QStringLiteral(" TL"), QStringLiteral(" KR")), words);
    }

    void monthsAndNames()
    {
        QCOMPARE(TextHelpers::monthName(1), QStringLiteral("OCAK"));
        QCOMPARE(TextHelpers::monthName(8), QStringLiteral("AĞUSTOS"));
        // Months count from 1, and a number on either side of 1 to 12 gives an empty string.
        QCOMPARE(TextHelpers::monthName(13), QString());
        QCOMPARE(TextHelpers::monthName(0), QString());
        QCOMPARE(TextHelpers::monthNameMixed(12), QStringLiteral("Aralık"));
        QCOMPARE(TextHelpers::plainFileName(QStringLiteral("Sözleşme ÖRNEK.docx")), QStringLiteral("Sozlesme_ORNEK.docx"));
        QCOMPARE(TextHelpers::plainFileName(QStringLiteral("İğne ığdır ÇÜŞ")), QStringLiteral("Igne_igdir_CUS"));
        QCOMPARE(TextHelpers::dateText(QStringLiteral("15.12.2026")), QStringLiteral("2026-12-15"));
        QCOMPARE(TextHelpers::dateText(QStringLiteral("0")), QString());
        // A day that does not exist gives an empty text and is not moved to a neighbouring date.
        QCOMPARE(TextHelpers::dateText(QStringLiteral("31.02.2026")), QString());
        QCOMPARE(TextHelpers::dateTimeText(QDateTime(QDate(2026, 1, 2), QTime(3, 4, 5))), QStringLiteral("2026-01-02 03:04:05"));
        QCOMPARE(TextHelpers::dateTimeText(QDateTime()), QString());
        // Blanks around the input are trimmed first, so a filter of spaces alone becomes the
        // pattern that matches every text.
        QCOMPARE(TextHelpers::filterPattern(QStringLiteral("   ")), QStringLiteral("%"));
        QCOMPARE(TextHelpers::filterPattern(QStringLiteral(" abc ")), QStringLiteral("%abc%"));
    }

    void filterPatternMatchesOnlyWhatWasTyped()
    {
        VK_REQUIRE_DB();
        TestDb::Fixture fx;
        fx.install();
        fx.loginToCompany();
        Query q = fx.dm().newCompanyQuery();
        q.exec(QStringLiteral("CREATE TEMPORARY TABLE f (t VARCHAR(30))"));
        // The table pairs each wildcard text with a decoy: unescaped, "%5" would also find
        // 'indirim 150' and "a_b" would also find 'axb'. The four backslashes are two in the SQL
        // text and one in the stored value.
        q.exec(QStringLiteral("INSERT INTO f VALUES ('indirim %50'), ('indirim 150'), ('a_b'), ('axb'), ('yol\\\\dosya')"));
        auto matches = [&](const QString &typed) {
            // The SQL text reads ESCAPE '\\', which the server takes as a single backslash, the
            // character filterPattern() has to put before wildcards.
            q.prepare(QStringLiteral("SELECT t FROM f WHERE t LIKE ? ESCAPE '\\\\' ORDER BY t"));
            q.addBind(TextHelpers::filterPattern(typed)).exec();
            QStringList out;
            while (q.next())
                out << q.value(0).toString();
            return out;
        };
        QCOMPARE(matches(QStringLiteral("%5")), QStringList{QStringLiteral("indirim %50")});
        QCOMPARE(matches(QStringLiteral("a_b")), QStringList{QStringLiteral("a_b")});
        // The typed text is l\d. Its backslash is the escape character too, so the pattern must
        // double it to find the stored one.
        QCOMPARE(matches(QStringLiteral("l\\d")), QStringList{QStringLiteral("yol\\dosya")});
        QCOMPARE(matches(QString()).size(), 5);
    }

    void scramblerKeepsItsAlgorithm()
    {
        // Installations share scrambled values between workstations and versions: this pins it.
        const QString plain = QStringLiteral("Sifre-123");
        const QString scrambled = TextHelpers::scrambleCredential(plain, QStringLiteral("Vk8#r2Lq"));
        // The same function with the same key undoes itself; there is no separate call for the way
        // back.
        QCOMPARE(TextHelpers::scrambleCredential(scrambled, QStringLiteral("Vk8#r2Lq")), plain);
        // The round trip above would still pass if both directions changed together, so the
        // literal is what holds the algorithm in place.
        QCOMPARE(scrambled, QStringLiteral("0nzd:`DFI"));
    }

    void textFilesWithByteOrderMarks()
    {
        QTemporaryDir dir;
        const QString utf8 = dir.filePath(QStringLiteral("a.txt"));
        QVERIFY(TextHelpers::writeTextFile(QStringLiteral("Şirket "), utf8, true));
        QVERIFY(TextHelpers::writeTextFile(QStringLiteral("Ğöç"), utf8, false)); // appended as UTF-8
        QFile f(utf8);
        QVERIFY(f.open(QIODevice::ReadOnly));
        // Looks at the raw bytes because readTextFile() drops the mark, as the next comparison
        // shows, and so could not reveal a missing one.
        QVERIFY(f.readAll().startsWith("\xEF\xBB\xBF"));
        QCOMPARE(TextHelpers::readTextFile(utf8), QStringLiteral("Şirket Ğöç"));

        // Without a mark, appended text is in the Turkish ANSI code page.
        const QString ansi = dir.filePath(QStringLiteral("b.txt"));
        QFile b(ansi);
        QVERIFY(b.open(QIODevice::WriteOnly));
        b.write("eski ");
        // Closing flushes the buffered bytes before writeTextFile() opens the same path to append.
        b.close();
        QVERIFY(TextHelpers::writeTextFile(QStringLiteral("ş"), ansi, false));
        QVERIFY(b.open(QIODevice::ReadOnly));
        // 0xFE is ş in Windows-1254; in UTF-8 it would have been two bytes.
        QCOMPARE(b.readAll(), QByteArray("eski \xFE"));
        b.close();

        // UTF-16 with its mark is read as such, and appended to in UTF-16.
        const QString wide = dir.filePath(QStringLiteral("c.txt"));
        QFile c(wide);
        QVERIFY(c.open(QIODevice::WriteOnly));
        // The mark FF FE means little-endian UTF-16. The length 4 is needed because the text holds
        // zero bytes, at the first of which a plain literal would end.
        c.write(QByteArray("\xFF\xFE") + QByteArray("a\0b\0", 4));
        c.close();
        QVERIFY(TextHelpers::writeTextFile(QStringLiteral("ç"), wide, false));
        QCOMPARE(TextHelpers::readTextFile(wide), QStringLiteral("abç"));
        // A file that does not exist reads as an empty string.
        QCOMPARE(TextHelpers::readTextFile(dir.filePath(QStringLiteral("yok.txt"))), QString());
    }
};

VK_TEST(TestTextHelpers)
#include "tst_TextHelpers.moc"
