/*
 * Checks the scrambled connection settings from the byte level up to the file on disk. The first
 * tests pin ConfigScrambler to known bytes and to an exact round trip; the next ones create, save
 * and reopen TUnit_ConnectIni objects in temporary folders and look at what the file reveals.
 * Damaged content must lead to the default values with unreadable() set. The last test covers
 * IniFile, the plain format found under the scrambling.
 */
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include "frame/ConnectIni.h"
#include "frame/IniFile.h"
#include "support/TestRegistry.h"

class TestConnectIni : public QObject
{
    Q_OBJECT
private slots:
    void scrambleKnownVector()
    {
        // Worked by hand: 'A' ^ 0x6C = 0x2D; the key then becomes 0xCD0E, so 'B' ^ 0xCD = 0x8F.
        QCOMPARE(ConfigScrambler::scramble("AB").toHex(), QByteArray("2d8f"));
        QCOMPARE(ConfigScrambler::scramble("[###]\nsv=127.0.0.1\n").toHex(),
                 QByteArray("374ef88ebdd1122c9d23f12f56bd809f93c89c"));
    }

    void scrambleRoundTrip_data()
    {
        QTest::addColumn<QByteArray>("plain");
        QTest::newRow("empty") << QByteArray();
        QTest::newRow("ini") << QByteArray("[###]\nsv=10.0.0.5\nps=gizli şifre\n");
        // Includes the zero byte, so neither direction may treat its input as text that ends at a
        // terminator.
        QByteArray all;
        for (int i = 0; i < 256; ++i)
            all.append(char(i));
        QTest::newRow("every byte") << all;
    }
    void scrambleRoundTrip()
    {
        QFETCH(QByteArray, plain);
        const QByteArray s = ConfigScrambler::scramble(plain);
        // Scrambling replaces bytes one for one: there is no header, padding or length field.
        QCOMPARE(s.size(), plain.size());
        QCOMPARE(ConfigScrambler::unscramble(s), plain);
    }

    void freshFolderGetsDefaults()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("mysql.config"));
        {
            // Nothing in this block calls DosyaKaydet(), yet the file must exist after it, so the
            // defaults are written during the lifetime of this object.
            TUnit_ConnectIni ini(path);
            QCOMPARE(ini.Host(), QStringLiteral("127.0.0.1"));
            QCOMPARE(ini.User(), QStringLiteral("root"));
            QCOMPARE(ini.Pass(), QString());
            QCOMPARE(ini.Port(), 3306);
            QCOMPARE(ini.WebPort(), 80);
            QCOMPARE(ini.OnEk(), QString());
        }
        QVERIFY(QFile::exists(path));
        // The mask keeps the read and write bits of group and others; none may be set, because the
        // file holds a password.
        QCOMPARE(QFile::permissions(path) & (QFile::ReadGroup | QFile::ReadOther | QFile::WriteGroup | QFile::WriteOther),
                 QFile::Permissions());
        QFile f(path);
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QByteArray stored = f.readAll();
        QVERIFY(!stored.contains("127.0.0.1"));
        const IniFile plain = IniFile::fromBytes(ConfigScrambler::unscramble(stored));
        QCOMPARE(plain.value(QStringLiteral("###"), QStringLiteral("sv")), QStringLiteral("127.0.0.1"));
        QCOMPARE(plain.value(QStringLiteral("###"), QStringLiteral("pr")), QStringLiteral("3306"));
        QCOMPARE(plain.value(QStringLiteral("###"), QStringLiteral("webprt")), QStringLiteral("80"));
        // The default password is empty, so the value alone could not tell a stored empty entry
        // from a missing one.
        QVERIFY(plain.hasKey(QStringLiteral("###"), QStringLiteral("ps")));
    }

    void savedValuesComeBackAndNothingPlainOnDisk()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("mysql.config"));
        {
            TUnit_ConnectIni ini(path);
            ini.setHost(QStringLiteral("sunucu.firma.local"));
            // The equals sign, the semicolon and the Turkish letters are characters at which an
            // INI parser could split the line or an encoding could lose data.
            ini.setPass(QStringLiteral("Çok=gizli;şifre"));
            ini.setPort(3307);
            ini.setOnEk(QStringLiteral("firma_"));
            QVERIFY(ini.DosyaKaydet());
        }
        TUnit_ConnectIni again(path);
        QVERIFY(!again.unreadable());
        QCOMPARE(again.Host(), QStringLiteral("sunucu.firma.local"));
        QCOMPARE(again.Pass(), QStringLiteral("Çok=gizli;şifre"));
        QCOMPARE(again.Port(), 3307);
        QCOMPARE(again.OnEk(), QStringLiteral("firma_"));
        // Only the scrambled file exists: no working copy was left in the folder.
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("mysql.config")});
        QFile f(path);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QVERIFY(!f.readAll().contains("gizli"));
    }

    void damagedFilesFallBackToDefaults_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::newRow("empty file") << QByteArray();
        // This is valid INI text, but it is unscrambled like other content on loading and so turns
        // into noise.
        QTest::newRow("plain text, not scrambled") << QByteArray("[###]\nsv=1.2.3.4\n");
        QTest::newRow("random bytes") << QByteArray("\x01\xff\x10 garbage \x7f\x80", 14);
    }
    void damagedFilesFallBackToDefaults()
    {
        QFETCH(QByteArray, content);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("mysql.config"));
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(content);
        // Closing flushes the bytes to disk before the object below opens the same path.
        f.close();
        TUnit_ConnectIni ini(path);
        QVERIFY(ini.unreadable());
        QCOMPARE(ini.Host(), QStringLiteral("127.0.0.1"));
        QCOMPARE(ini.Port(), 3306);
    }

    void iniFileKeepsWindowsSemantics()
    {
        // The input has a byte order mark, Windows line ends and the same key twice in different
        // case. The first entry wins, so the result is 10 and not 99, and lookups ignore case.
        // Commas do not split a value into a list.
        IniFile ini = IniFile::fromBytes("\xEF\xBB\xBF[Screen]\r\nLeft=10\r\nleft=99\r\nList=a,b,c\r\n");
        QCOMPARE(ini.intValue(QStringLiteral("screen"), QStringLiteral("LEFT")), 10);
        QCOMPARE(ini.value(QStringLiteral("Screen"), QStringLiteral("List")), QStringLiteral("a,b,c"));
        // A line break inside a value would start a new line in the file, so it is stored as a
        // space.
        ini.setValue(QStringLiteral("Screen"), QStringLiteral("Note"), QStringLiteral("two\nlines"));
        const IniFile back = IniFile::fromBytes(ini.toBytes());
        QCOMPARE(back.value(QStringLiteral("Screen"), QStringLiteral("Note")), QStringLiteral("two lines"));
        // Left, List and Note make three: the second spelling of Left does not count as a key of
        // its own.
        QCOMPARE(back.keys(QStringLiteral("Screen")).size(), 3);
    }
};

VK_TEST(TestConnectIni)
#include "tst_ConnectIni.moc"
