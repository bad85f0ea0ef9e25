/*
 * Checks how texts are found in the language files and how the message boxes use kinds, answers
 * and captions. Lookup tests write small ini files into a temporary program folder, load the
 * catalogue from it and compare the result; others read the shipped files from the source folder.
 * The catalogue is one shared instance, so a test that looks up texts loads its own first, and the
 * final cleanup empties the lists.
 */
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include "frame/Catalogue.h"
#include "frame/Dialogs.h"
#include "support/ScriptedDialogs.h"
#include "support/TestRegistry.h"

namespace {
void writeFile(const QString &path, const QByteArray &content)
{
    // Opening a file for writing does not create missing folders, so the path is made first.
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(content);
}
} // namespace

class TestCatalogue : public QObject
{
    Q_OBJECT
private:
    QTemporaryDir m_home;

    // A null primary leaves out the Deutsch folder altogether, whereas an empty but non-null one
    // would still write a file. The row about the missing language folder depends on this
    // difference.
    void loadWith(const QByteArray &primary, const QByteArray &turkish, const QString &language = QStringLiteral("Deutsch"))
    {
        const QString p = m_home.path() + u'/';
        // The temporary folder serves all the tests of this class, so files from an earlier row
        // have to go first.
        QDir(p + QStringLiteral("languages")).removeRecursively();
        writeFile(p + QStringLiteral("languages/Turkish/Turkish.ini"), turkish);
        if (!primary.isNull())
            writeFile(p + QStringLiteral("languages/Deutsch/Deutsch.ini"), primary);
        Catalogue::instance().load(p, language);
    }

private slots:
    void cleanupTestCase() { Catalogue::instance().setLists({}, {}); }

    void lookup_data()
    {
        QTest::addColumn<QByteArray>("primary");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("expected");
        // Leer has a key without a value and NurTurkisch has no key here; both must end up at the
        // Turkish text.
        const QByteArray de = "Gruss=Hallo\nLeer=\nZeilen=eins#13zwei\nMixedKey=wert\n";
        QTest::newRow("primary wins") << de << "Gruss" << "Hallo";
        QTest::newRow("empty value falls back") << de << "Leer" << "Boş değil";
        QTest::newRow("missing key falls back") << de << "NurTurkisch" << "Yalnız Türkçe";
        QTest::newRow("#13 breaks the line") << de << "Zeilen" << "eins\nzwei";
        QTest::newRow("key case ignored") << de << "MIXEDKEY" << "wert";
        QTest::newRow("unknown key is empty") << de << "YokBoyle" << "";
        QTest::newRow("language folder missing") << QByteArray() << "Gruss" << "Merhaba";
    }
    void lookup()
    {
        QFETCH(QByteArray, primary);
        QFETCH(QString, key);
        QFETCH(QString, expected);
        // Gruss differs between the two files, so the result shows which of them was used.
        loadWith(primary, "Gruss=Merhaba\nLeer=Boş değil\nNurTurkisch=Yalnız Türkçe\n");
        QCOMPARE(Catalogue::instance().text(key), expected);
    }

    void turkishBesideProgramWhenNoLanguagesFolderFile()
    {
        const QString p = m_home.path() + u'/';
        QDir(p + QStringLiteral("languages")).removeRecursively();
        QDir().mkpath(p + QStringLiteral("languages"));
        // The languages folder exists but is empty, so the file directly in the program folder is
        // the one that must be found.
        writeFile(p + QStringLiteral("Turkish.ini"), "Gruss=Selam\n");
        Catalogue::instance().load(p, QStringLiteral("Turkish"));
        QCOMPARE(Catalogue::instance().text(QStringLiteral("gruss")), QStringLiteral("Selam"));
        // The next test expects no language file anywhere in this folder.
        QFile::remove(p + QStringLiteral("Turkish.ini"));
    }

    void builtInTurkishWhenNoFileAtAll()
    {
        const QString p = m_home.path() + u'/';
        QDir(p + QStringLiteral("languages")).removeRecursively();
        QDir().mkpath(p + QStringLiteral("languages"));
        Catalogue::instance().load(p, QStringLiteral("Turkish"));
        QCOMPARE(Catalogue::instance().text(QStringLiteral("OnayCikis")),
                 QStringLiteral("Programdan çıkmak istediğinize emin misiniz?"));
    }

    void rightToLeft()
    {
        loadWith("RTL=1\n", "RTL=0\n");
        QVERIFY(Catalogue::instance().rightToLeft());
        // An empty RTL is treated like an empty text: the Turkish 0 takes its place and the
        // direction is left to right.
        loadWith("RTL=\n", "RTL=0\n");
        QVERIFY(!Catalogue::instance().rightToLeft());
    }

    void formats()
    {
        QCOMPARE(formatText(QStringLiteral("Yıl %d, şirket %s, %% tamam"), {2026, QStringLiteral("Demo")}),
                 QStringLiteral("Yıl 2026, şirket Demo, % tamam"));
        // A placeholder without an argument becomes empty, and the text around it stays.
        QCOMPARE(formatText(QStringLiteral("eksik %s"), {}), QStringLiteral("eksik "));
    }

    void shippedCataloguesCoverTheSameKeys()
    {
        const QString src = qEnvironmentVariable("VINKORAL_SOURCE_DIR");
        if (src.isEmpty())
            QSKIP("source folder unknown");
        // Keys are cut at the first equals sign, lower-cased and sorted, so neither case nor order
        // in the files matters. Doubles are kept, which lets the last check find a key defined
        // twice. A file that cannot be opened gives an empty list and fails the checks below.
        auto keysOf = [](const QString &path) {
            QFile f(path);
            if (!f.open(QIODevice::ReadOnly))
                return QStringList();
            QStringList keys;
            for (const QByteArray &line : f.readAll().split('\n'))
                if (line.contains('='))
                    keys << QString::fromUtf8(line.left(line.indexOf('='))).trimmed().toLower();
            keys.sort();
            return keys;
        };
        const QStringList tr = keysOf(src + QStringLiteral("/languages/Turkish/Turkish.ini"));
        const QStringList en = keysOf(src + QStringLiteral("/languages/English/English.ini"));
        QVERIFY(tr.size() > 40);
        QCOMPARE(en, tr);
        QCOMPARE(QSet<QString>(tr.begin(), tr.end()).size(), tr.size());
    }

    // Qt's own dialogs (file, print, standard buttons) speak the catalogue's language.
    void qtDialogsFollowTheCatalogueLanguage()
    {
        const QString src = qEnvironmentVariable("VINKORAL_SOURCE_DIR") + u'/';
        Catalogue::instance().load(src, QStringLiteral("Turkish"));
        QCOMPARE(QCoreApplication::translate("QPlatformTheme", "Cancel"), QStringLiteral("İptal"));
        QCOMPARE(QCoreApplication::translate("QFileDialog", "Look in:"), QStringLiteral("Arama konumu:"));
        // Switching to English must also remove the Turkish translation loaded before, otherwise
        // Cancel would still read İptal.
        Catalogue::instance().load(src, QStringLiteral("English"));
        QCOMPARE(QCoreApplication::translate("QPlatformTheme", "Cancel"), QStringLiteral("Cancel"));
        Catalogue::instance().load(src, QStringLiteral("Turkish"));
    }

    void messageBoxKindsAndCaption()
    {
        ScriptedDialogs dialogs;
        Dialogs::setCaption(QStringLiteral("Bilgi"));
        // 5 and 0 are not accepted as kinds: the call returns None and shows nothing.
        QCOMPARE(Dialogs::messageBox(QStringLiteral("x"), 5), int(Dialogs::None));
        QCOMPARE(Dialogs::messageBox(QStringLiteral("x"), 0), int(Dialogs::None));
        QVERIFY(dialogs.shown.isEmpty());
        QCOMPARE(Dialogs::messageBox(QStringLiteral("bilgi"), Dialogs::Information), int(Dialogs::Ok));
        // One answer is queued, and the first question uses it up. The second question finds none
        // and gets No.
        dialogs.answer(Dialogs::Yes);
        QCOMPARE(Dialogs::messageBox(QStringLiteral("soru"), Dialogs::Question), int(Dialogs::Yes));
        QCOMPARE(Dialogs::messageBox(QStringLiteral("soru"), Dialogs::Question), int(Dialogs::No));
        Dialogs::setCaption(QStringLiteral("Vin-Koral"));
        QCOMPARE(Dialogs::messageBox(QStringLiteral("hata"), Dialogs::Error), int(Dialogs::Ok));
        // The information, the two questions and the error make 4; the two calls with unknown
        // kinds are not recorded.
        QCOMPARE(dialogs.shown.size(), 4);
        QCOMPARE(dialogs.shown.first().caption, QStringLiteral("Bilgi"));
        QCOMPARE(dialogs.shown.last().caption, QStringLiteral("Vin-Koral"));
        QCOMPARE(dialogs.shown.last().kind, int(Dialogs::Error));
        // The caption outlasts this test, so it is set back to the value used at the start.
        Dialogs::setCaption(QStringLiteral("Bilgi"));
    }
};

VK_TEST(TestCatalogue)
#include "tst_Catalogue.moc"
