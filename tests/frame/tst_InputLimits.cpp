/*
 * Checks that text sizes are read from the database schema and that input widgets are held to
 * them. ColumnSizes looks up a column's limit in characters and bytes and keeps it until forget(),
 * ColumnSize::fits() decides whether a text stays within both, and InputLimits::company() applies
 * the limits to widgets. The Tables helper makes two databases with a table of the same name, so a
 * lookup that ignored the database would give a wrong size. The last test ends by inserting what
 * the widgets let through.
 */
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>

#include "frame/ColumnSizes.h"
#include "frame/DataModule.h"
#include "frame/Db.h"
#include "frame/ui/InputLimits.h"
#include "support/TestDb.h"
#include "support/TestRegistry.h"

class TestInputLimits : public QObject
{
    Q_OBJECT
private:
    // Two databases of one fixture, each with a table `kart` whose `Ad` differs in size.
    struct Tables
    {
        // Declared before the names because members are initialised in this order and both names
        // are built from fx.prefix().
        TestDb::Fixture fx;
        QString first, second;
        Tables()
            : first(fx.prefix() + QStringLiteral("bir"))
            , second(fx.prefix() + QStringLiteral("iki"))
        {
            fx.adminExec(QStringLiteral("CREATE DATABASE ") + Sql::ident(first) + QStringLiteral(" CHARACTER SET utf8mb4"));
            fx.adminExec(QStringLiteral("CREATE DATABASE ") + Sql::ident(second) + QStringLiteral(" CHARACTER SET utf8mb4"));
            // One column for each case: Ad and Kod are limited in characters, Notlar in bytes, and
            // Sayi is no text and has no limit.
            fx.adminExec(QStringLiteral("CREATE TABLE ") + Sql::qualified(first, QStringLiteral("kart"))
                         + QStringLiteral(" (Id INT AUTO_INCREMENT PRIMARY KEY, Ad VARCHAR(5), Notlar TINYTEXT, Kod CHAR(3), Sayi INT)"));
            fx.adminExec(QStringLiteral("CREATE TABLE ") + Sql::qualified(second, QStringLiteral("kart"))
                         + QStringLiteral(" (Id INT AUTO_INCREMENT PRIMARY KEY, Ad VARCHAR(8))"));
            // The first database becomes the current company, which the widget test relies on: its
            // limits and its unqualified INSERT INTO kart both mean this table.
            fx.dm().switchCompany(first);
            // Sizes outlive a test, so any kept from earlier are dropped before these tables are
            // asked about.
            ColumnSizes::forget();
        }
    };

private slots:
    void sizesAreReadOncePerTableAndDatabase()
    {
        VK_REQUIRE_DB();
        Tables t;
        TDataModul &dm = t.fx.dm();
        QCOMPARE(ColumnSizes::of(dm, t.first, QStringLiteral("kart"), QStringLiteral("Ad")).characters, qint64(5));
        // Asks for "ad" although the column is Ad: the lookup ignores case. The 8 instead of 5
        // shows that the database is part of what a size is kept under.
        QCOMPARE(ColumnSizes::of(dm, t.second, QStringLiteral("kart"), QStringLiteral("ad")).characters, qint64(8));
        QCOMPARE(ColumnSizes::of(dm, t.first, QStringLiteral("kart"), QStringLiteral("Notlar")).bytes, qint64(255));
        QCOMPARE(ColumnSizes::of(dm, t.first, QStringLiteral("kart"), QStringLiteral("Kod")).characters, qint64(3));
        // A number column and a column that does not exist both give an unknown size, not an
        // error.
        QVERIFY(!ColumnSizes::of(dm, t.first, QStringLiteral("kart"), QStringLiteral("Sayi")).isKnown());
        QVERIFY(!ColumnSizes::of(dm, t.first, QStringLiteral("kart"), QStringLiteral("Yok")).isKnown());
        // Read once: a change of the schema is seen only after forget().
        t.fx.adminExec(QStringLiteral("ALTER TABLE ") + Sql::qualified(t.first, QStringLiteral("kart"))
                       + QStringLiteral(" MODIFY Ad VARCHAR(20)"));
        QCOMPARE(ColumnSizes::of(dm, t.first, QStringLiteral("kart"), QStringLiteral("Ad")).characters, qint64(5));
        ColumnSizes::forget();
        QCOMPARE(ColumnSizes::of(dm, t.first, QStringLiteral("kart"), QStringLiteral("Ad")).characters, qint64(20));
    }

    void fits_data()
    {
        QTest::addColumn<qint64>("characters");
        QTest::addColumn<qint64>("bytes");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("fits");
        QTest::newRow("five letters in five") << qint64(5) << qint64(20) << QStringLiteral("Şükrü") << true;
        // Six letters take 10 bytes in UTF-8, well under 20, so it is the character limit that
        // refuses them.
        QTest::newRow("six letters in five") << qint64(5) << qint64(20) << QStringLiteral("Şükrüş") << false;
        // The sign is two UTF-16 units in a QString but one character and four UTF-8 bytes, so
        // counting with size() would refuse it.
        QTest::newRow("a pair of surrogates is one character") << qint64(1) << qint64(4) << QStringLiteral("😀") << true;
        // 127 letters of two bytes make 254 of the 255 bytes; one more makes 256 and fails,
        // although 128 is far below 255 characters.
        QTest::newRow("TINYTEXT: 127 two-byte letters") << qint64(255) << qint64(255) << QString(127, u'ş') << true;
        QTest::newRow("TINYTEXT: 128 two-byte letters") << qint64(255) << qint64(255) << QString(128, u'ş') << false;
        // Zero means that no limit is known, not that nothing fits.
        QTest::newRow("no limit known") << qint64(0) << qint64(0) << QString(100000, u'x') << true;
    }
    void fits()
    {
        QFETCH(qint64, characters);
        QFETCH(qint64, bytes);
        QFETCH(QString, text);
        QFETCH(bool, fits);
        // The extra parentheses keep the preprocessor from taking the comma inside the braces as
        // one between macro arguments.
        QCOMPARE((ColumnSize{characters, bytes}.fits(text)), fits);
    }

    // What the inputs let through is what the table takes: strict mode would refuse anything longer.
    void inputsHoldWhatTheirColumnHolds()
    {
        VK_REQUIRE_DB();
        Tables t;
        TDataModul &dm = t.fx.dm();
        // The window owns the inputs, which are deleted with it at the end of the test.
        QWidget window;
        auto *name = new QLineEdit(&window);
        auto *code = new QComboBox(&window);
        code->setEditable(true);
        auto *note = new QPlainTextEdit(&window);
        auto *number = new QLineEdit(&window);
        InputLimits::company(dm, QStringLiteral("kart"),
                             {{name, QStringLiteral("Ad")}, {code, QStringLiteral("Kod")}, {note, QStringLiteral("Notlar")},
                              {number, QStringLiteral("Sayi")}});
        // Compared with a fresh QLineEdit, so the test does not depend on Qt's default length.
        QCOMPARE(number->maxLength(), QLineEdit().maxLength()); // no text column: left alone
        window.show();
        // Nine characters go in and the first five stay: a line edit cuts a long text, while the
        // memo below refuses it.
        name->insert(QStringLiteral("Şükrü Bey")); // typed or pasted
        QCOMPARE(name->text(), QStringLiteral("Şükrü"));
        code->setCurrentText(QStringLiteral("ABCD"));
        QCOMPARE(code->currentText(), QStringLiteral("ABC"));

        // A memo takes text up to its column's bytes, and refuses a change beyond them.
        note->setPlainText(QString(126, u'ş'));
        // The memo holds 126 letters, 252 bytes. The first insert brings it to 254 and is taken;
        // the second would make 256 and leaves the text as it was.
        note->moveCursor(QTextCursor::End);
        note->insertPlainText(QStringLiteral("ş"));
        note->insertPlainText(QStringLiteral("ş"));
        QCOMPARE(note->toPlainText(), QString(127, u'ş'));
        // One byte is still free and the leading "y" would fit, yet nothing is added: a change
        // that is too long is refused whole, not cut.
        note->insertPlainText(QStringLiteral("yapıştırılan uzun metin"));
        QCOMPARE(note->toPlainText(), QString(127, u'ş'));
        // After a refusal the memo still takes a text that fits.
        note->setPlainText(QStringLiteral("kısa not"));
        QCOMPARE(note->toPlainText(), QStringLiteral("kısa not"));
        note->setPlainText(QString(127, u'ş'));

        Query q = dm.newCompanyQuery();
        q.prepare(QStringLiteral("INSERT INTO kart (Ad, Notlar, Kod) VALUES (?, ?, ?)"));
        q.addBind(name->text()).addBind(note->toPlainText()).addBind(code->currentText()).exec();
        // CHAR_LENGTH counts characters, hence 127; in bytes the stored text is 254 long. The
        // table was empty before the insert, so the one row read is this one.
        QCOMPARE(dm.newCompanyQuery().exec(QStringLiteral("SELECT CHAR_LENGTH(Notlar) FROM kart")).scalar().toInt(), 127);
    }
};

VK_TEST(TestInputLimits)
#include "tst_InputLimits.moc"
