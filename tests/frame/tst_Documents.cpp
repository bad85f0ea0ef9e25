/*
 * Checks how document contents are stored in cari_dosya rows and how a stored document is opened
 * as a local copy, edited and written back. Documents does the database work; DocumentOpener makes
 * the copy, hands it to a launcher, notices later saves and asks whether to overwrite the row, add
 * a new one or do nothing. The opener is one shared instance, so its launcher and quiet time are
 * set once before the tests and its copies are removed after each test. ScriptedDialogs supplies
 * the answers and records what was shown.
 */
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>

#include "frame/DataModule.h"
#include "frame/Db.h"
#include "frame/Dialogs.h"
#include "frame/Documents.h"
#include "frame/ui/DocumentOpener.h"
#include "support/ScriptedDialogs.h"
#include "support/TestDb.h"
#include "support/TestRegistry.h"

namespace {
// The array starts uninitialized because the loop fills it all. Values run from 0 to 255, so zero
// bytes and invalid UTF-8 can occur and treating the content as text would show up.
QByteArray randomBytes(int n)
{
    QByteArray b(n, Qt::Uninitialized);
    for (char &c : b)
        c = char(QRandomGenerator::global()->bounded(256));
    return b;
}

// Truncating keeps the tail of a longer old content from surviving. The file is closed on return,
// so the new bytes are there for the next reader.
void rewrite(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
}
} // namespace

class TestDocuments : public QObject
{
    Q_OBJECT
private:
    // Paths passed to the launcher, kept across test functions, so a test clears the list before
    // checking it.
    QStringList m_launched;

private slots:
    void initTestCase()
    {
        // The 400 ms wait in editAndWriteBack must stay longer than this quiet time, or a question
        // could still be pending when the test looks for one.
        DocumentOpener::instance().setQuietTime(150);
        // Records the path and reports success, so no outside program starts during the tests.
        DocumentOpener::instance().setLauncher([this](const QString &path) {
            m_launched << path;
            return true;
        });
    }
    void cleanup() { DocumentOpener::instance().removeCopies(); }

    void contentRoundTrip()
    {
        VK_REQUIRE_DB();
        TestDb::Fixture fx;
        fx.install();
        fx.loginToCompany();
        QTemporaryDir dir;
        // These 307,200 bytes exceed the 65,535 that a plain MySQL BLOB can hold, so a column of
        // that type would fail the round trip.
        const QByteArray bytes = randomBytes(300 * 1024);
        const QString path = dir.filePath(QStringLiteral("tarama.pdf"));
        rewrite(path, bytes);
        const int id = Documents::saveFile(fx.dm(), 2, 5, 7, 0, path, QDateTime::currentDateTime());
        QCOMPARE(Documents::content(fx.dm(), id), bytes);
        Query q = fx.dm().newCompanyQuery();
        q.prepare(QStringLiteral("SELECT DosyaAdi, DosyaTipi, CariId, TesisId FROM cari_dosya WHERE DosyaId = ?"));
        q.addBind(id).exec();
        QVERIFY(q.next());
        QCOMPARE(q.value(0).toString(), QStringLiteral("tarama.pdf")); // no folder
        QCOMPARE(q.value(3).toInt(), 7);

        // Stored again from a changed file.
        rewrite(path, "yeni");
        // The content shrinks from 307,200 bytes to 4, so any remainder of the old one would be
        // seen.
        Documents::storeContent(fx.dm(), id, path);
        QCOMPARE(Documents::content(fx.dm(), id), QByteArray("yeni"));
    }

    void aRowNeverStaysWithoutItsContent()
    {
        VK_REQUIRE_DB();
        TestDb::Fixture fx;
        fx.install();
        fx.loginToCompany();
        TDataModul &dm = fx.dm();
        const QString countRows = QStringLiteral("SELECT COUNT(*) FROM cari_dosya");

        // A file that cannot be read writes nothing.
        QVERIFY_THROWS_EXCEPTION(DbError, Documents::saveFile(dm, 2, 5, 7, 0, QStringLiteral("/yok/boyle/bir/dosya.pdf"),
                                                             QDateTime::currentDateTime()));
        QCOMPARE(dm.newCompanyQuery().exec(countRows).scalar().toInt(), 0);

        // The content is refused after the row was made: the row goes too.
        dm.newCompanyQuery().exec(QStringLiteral("CREATE TRIGGER cari_dosya_icerik_bu BEFORE UPDATE ON cari_dosya FOR EACH ROW "
                                                 "SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'icerik yazilamadi'"));
        // The trigger refuses updates but not inserts, so the row is created first and the step
        // that stores its content then fails. A plain try block is used because the message must
        // also carry the server's own text.
        try {
            Documents::saveRow(dm, 0, 1, 9, 0, 0, QStringLiteral("sozlesme.pdf"), QDateTime::currentDateTime(), "içerik");
            QFAIL("the refused content was reported as saved");
        } catch (const DbError &e) {
            QVERIFY2(e.message().contains(QLatin1String("icerik yazilamadi")), qPrintable(e.message()));
        }
        QCOMPARE(dm.newCompanyQuery().exec(countRows).scalar().toInt(), 0);

        // With the trigger gone the same call succeeds, and a count of 1 shows that the failed
        // attempt left no row behind.
        dm.newCompanyQuery().exec(QStringLiteral("DROP TRIGGER cari_dosya_icerik_bu"));
        const int id = Documents::saveRow(dm, 0, 1, 9, 0, 0, QStringLiteral("sozlesme.pdf"), QDateTime::currentDateTime(), "içerik");
        QCOMPARE(Documents::content(dm, id), QByteArray("içerik"));
        QCOMPARE(dm.newCompanyQuery().exec(countRows).scalar().toInt(), 1);
    }

    void editAndWriteBack()
    {
        VK_REQUIRE_DB();
        TestDb::Fixture fx;
        fx.install();
        fx.loginToCompany();
        TDataModul &dm = fx.dm();
        ScriptedDialogs dialogs;
        // The old fixed time lets the test see later that writing back moved Tarih forward.
        const int id = Documents::saveRow(dm, 0, 1, 9, 0, 0, QStringLiteral("Sözleşme ÖRNEK.docx"), QDateTime(QDate(2026, 1, 1), QTime(9, 0)), "ilk");
        int refreshed = 0;
        QObject owner;
        m_launched.clear();
        QVERIFY(DocumentOpener::instance().open(id, QStringLiteral("Sözleşme ÖRNEK.docx"), QStringLiteral("Koral A.Ş."), Documents::Customer,
                                                &owner, [&refreshed] { ++refreshed; }));
        const QString copy = DocumentOpener::instance().copyOf(id);
        // The copy gets a plain ASCII name: Turkish letters lose their marks and the space becomes
        // an underscore. The row keeps the original name, as the new row further down shows.
        QCOMPARE(QFileInfo(copy).fileName(), QStringLiteral("Sozlesme_ORNEK.docx"));
        QVERIFY(copy.startsWith(DocumentOpener::instance().folder()));
        QCOMPARE(m_launched, QStringList{copy});
        QCOMPARE(QFile::permissions(copy) & (QFile::ReadGroup | QFile::ReadOther), QFile::Permissions());

        // Saved without a change: no question.
        rewrite(copy, "ilk");
        // The file was written again with equal bytes. The wait lets the opener react, so an empty
        // dialog list means it compared contents and not just file times.
        QTest::qWait(400);
        QVERIFY(dialogs.shown.isEmpty());

        // Changed, Yes: the row gets the content and a new time.
        dialogs.answer(Dialogs::Yes);
        // The answer is set before the file changes because the question comes up while
        // QTRY_COMPARE runs the event loop, with no chance to answer it later.
        rewrite(copy, "ikinci");
        QTRY_COMPARE(dialogs.shown.size(), 1);
        QCOMPARE(dialogs.shown[0].caption, QStringLiteral("Onay"));
        QVERIFY(dialogs.shown[0].text.startsWith(QStringLiteral("Koral A.Ş. isimli Cariye Ait\n\nSozlesme_ORNEK.docx\n\n")));
        QCOMPARE(Documents::content(dm, id), QByteArray("ikinci"));
        QVERIFY(dm.newCompanyQuery().exec(QStringLiteral("SELECT Tarih FROM cari_dosya WHERE DosyaId = %1").arg(id)).scalar().toDateTime()
                > QDateTime(QDate(2026, 1, 1), QTime(9, 0)));
        QCOMPARE(refreshed, 1);

        // Changed, No: a new row of the same owner and name; the old row stays as it was.
        dialogs.answer(Dialogs::No);
        rewrite(copy, "üçüncü");
        QTRY_COMPARE(dialogs.shown.size(), 2);
        QCOMPARE(Documents::content(dm, id), QByteArray("ikinci"));
        Query q = dm.newCompanyQuery();
        q.exec(QStringLiteral("SELECT DosyaId, CariId, DosyaAdi, Icerik FROM cari_dosya WHERE DosyaId <> %1").arg(id));
        QVERIFY(q.next());
        const int second = q.value(0).toInt();
        QCOMPARE(q.value(1).toInt(), 9);
        QCOMPARE(q.value(2).toString(), QStringLiteral("Sözleşme ÖRNEK.docx"));
        QCOMPARE(q.value(3).toByteArray(), QString(QStringLiteral("üçüncü")).toUtf8());
        QCOMPARE(refreshed, 2);

        // Cancel writes nothing; later saves go to the new row.
        dialogs.answer(Dialogs::Cancel);
        // After No, the same copy belongs to the new row. Cancel leaves that link in place, so the
        // next save asks again and "son" reaches the second row while the first keeps "ikinci".
        rewrite(copy, "iptal");
        QTRY_COMPARE(dialogs.shown.size(), 3);
        QCOMPARE(Documents::content(dm, second), QString(QStringLiteral("üçüncü")).toUtf8());
        dialogs.answer(Dialogs::Yes);
        rewrite(copy, "son");
        QTRY_COMPARE(dialogs.shown.size(), 4);
        QCOMPARE(Documents::content(dm, second), QByteArray("son"));
        QCOMPARE(Documents::content(dm, id), QByteArray("ikinci"));
    }

    void refreshOnlyWhileTheOwnerExists()
    {
        VK_REQUIRE_DB();
        TestDb::Fixture fx;
        fx.install();
        fx.loginToCompany();
        ScriptedDialogs dialogs;
        const int id = Documents::saveRow(fx.dm(), 0, 3, 0, 0, 4, QStringLiteral("ehliyet.jpg"), QDateTime::currentDateTime(), "a");
        int refreshed = 0;
        // Allocated on the heap so that it can be destroyed while the copy is still open. The
        // callback is tied to this object and must not run once it is gone.
        auto *owner = new QObject;
        QVERIFY(DocumentOpener::instance().open(id, QStringLiteral("ehliyet.jpg"), QStringLiteral("Ali"), Documents::Staff, owner,
                                                [&refreshed] { ++refreshed; }));
        delete owner; // the window was closed while the file was open
        dialogs.answer(Dialogs::Yes);
        rewrite(DocumentOpener::instance().copyOf(id), "b");
        QTRY_COMPARE(dialogs.shown.size(), 1);
        QVERIFY(dialogs.shown[0].text.startsWith(QLatin1String("Ali isimli Personele Ait")));
        QCOMPARE(Documents::content(fx.dm(), id), QByteArray("b")); // written all the same
        QCOMPARE(refreshed, 0);
    }

    void namesStayInsideThePrivateFolder()
    {
        VK_REQUIRE_DB();
        TestDb::Fixture fx;
        fx.install();
        fx.loginToCompany();
        ScriptedDialogs dialogs;
        const int a = Documents::saveRow(fx.dm(), 0, 2, 1, 1, 0, QStringLiteral("x"), QDateTime::currentDateTime(), "x");
        const int b = Documents::saveRow(fx.dm(), 0, 2, 1, 1, 0, QStringLiteral("x"), QDateTime::currentDateTime(), "x");
        QVERIFY(DocumentOpener::instance().open(a, QStringLiteral("../../etc/passwd"), QStringLiteral("T"), Documents::Site, nullptr, {}));
        // Backslashes count as separators on every platform, so only the last part, rapor.txt,
        // remains.
        QVERIFY(DocumentOpener::instance().open(b, QStringLiteral("..\\..\\rapor.txt"), QStringLiteral("T"), Documents::Site, nullptr, {}));
        // Canonical paths resolve links and dot parts, so the real locations are compared. The
        // added slash keeps a sibling folder whose name merely begins the same from matching.
        const QString folder = QDir(DocumentOpener::instance().folder()).canonicalPath();
        for (int id : {a, b}) {
            const QString copy = QFileInfo(DocumentOpener::instance().copyOf(id)).canonicalFilePath();
            QVERIFY2(copy.startsWith(folder + u'/'), qPrintable(copy));
        }
        QCOMPARE(QFileInfo(DocumentOpener::instance().copyOf(a)).fileName(), QStringLiteral("passwd"));
        QCOMPARE(QFileInfo(DocumentOpener::instance().copyOf(b)).fileName(), QStringLiteral("rapor.txt"));

        // Two rows of the same name never share a file.
        const int c = Documents::saveRow(fx.dm(), 0, 2, 1, 1, 0, QStringLiteral("rapor.txt"), QDateTime::currentDateTime(), "r");
        QVERIFY(DocumentOpener::instance().open(c, QStringLiteral("rapor.txt"), QStringLiteral("T"), Documents::Site, nullptr, {}));
        QVERIFY(DocumentOpener::instance().copyOf(c) != DocumentOpener::instance().copyOf(b));

        // Programs are never started.
        m_launched.clear();
        // The last ending decides, whatever its case, so Fatura.pdf.BAT is refused as well. Each
        // of the four refusals shows one dialog.
        for (const char *name : {"kurulum.exe", "betik.sh", "Fatura.pdf.BAT", "uygulama.desktop"}) {
            QVERIFY(!DocumentOpener::instance().open(c, QLatin1String(name), QStringLiteral("T"), Documents::Site, nullptr, {}));
        }
        QVERIFY(m_launched.isEmpty());
        QCOMPARE(dialogs.shown.size(), 4);

        // The copies go with the program.
        DocumentOpener::instance().removeCopies();
        // The folder goes along with the copies. cleanup() calls removeCopies() again afterwards,
        // so it must cope with nothing being left.
        QVERIFY(!QDir(folder).exists());
    }

    void kinds()
    {
        QVERIFY(Documents::isOfficeKind(QStringLiteral("a.xlsx")));
        QVERIFY(Documents::isOfficeKind(QStringLiteral("a.doc")));
        QVERIFY(!Documents::isOfficeKind(QStringLiteral("a.XLS"))); // case as written
        QVERIFY(!Documents::isOfficeKind(QStringLiteral("a.pdf")));
        // Leading dots are dropped: ".gizli" becomes "gizli", while ".." leaves nothing and falls
        // back to "dosya".
        QCOMPARE(Documents::safeFileName(QStringLiteral("..")), QStringLiteral("dosya"));
        QCOMPARE(Documents::safeFileName(QStringLiteral(".gizli")), QStringLiteral("gizli"));
    }
};

VK_TEST(TestDocuments)
#include "tst_Documents.moc"
