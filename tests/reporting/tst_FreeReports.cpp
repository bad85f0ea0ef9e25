/*
 * Tests free reports, the SQL statements users store and run themselves: saving and listing them,
 * running them through the restricted report account, exporting the result and the three windows
 * around them. One database fixture serves the whole run; init() empties the report table and
 * reloads the rights before each test and data row. The refusal tests compare a snapshot from
 * before and after the statement, so a refusal counts only if nothing changed. Exports are opened
 * again and checked by content, workbooks through zipEntry and sheetCells. Tests that change
 * settings or accounts undo it through a scope guard, because the later tests share the fixture.
 */
#include <QDate>
#include <QElapsedTimer>
#include <QFile>
#include <QFileDialog>
#include <QLibrary>
#include <QLineEdit>
#include <QMap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QSqlDatabase>
#include <QTemporaryDir>
#include <QTest>
#include <QXmlStreamReader>

#include <memory>

#include "app/ProgramWindows.h"
#include "frame/Catalogue.h"
#include "frame/DataModule.h"
#include "frame/Db.h"
#include "frame/Dialogs.h"
#include "frame/Rights.h"
#include "frame/platform/ProgramFolder.h"
#include "frame/ui/DataGrid.h"
#include "frame/ui/WindowCatalog.h"
#include "reporting/FreeReports.h"
#include "reporting/ui/TFrm_Tool_SerbestRapor_Edit.h"
#include "reporting/ui/TFrm_Tool_SerbestRapor_List.h"
#include "reporting/ui/TFrm_Tool_SerbestRapor_Yazdir.h"
#include "support/ModalHelper.h"
#include "support/ScriptedDialogs.h"
#include "support/Screenshot.h"
#include "support/TestDb.h"
#include "support/TestRegistry.h"

namespace {

// One part of a zip archive, read through the minizip library that the workbook writer itself
// links: a workbook is checked by what it holds, not only by being a zip file.
QByteArray zipEntry(const QString &archive, const char *entry, QString *why)
{
    // The library is loaded at run time by name and major version 1, so the test program needs
    // neither its headers nor a link to it. The function types below therefore have to match
    // minizip's C declarations.
    QLibrary lib(QStringLiteral("minizip"), 1);
    using Open = void *(*)(const char *);
    using Locate = int (*)(void *, const char *, int);
    using OpenCurrent = int (*)(void *);
    using Read = int (*)(void *, void *, unsigned);
    using Close = int (*)(void *);
    // The first resolve() loads the library. A missing library and a missing symbol both give a
    // null pointer, so one check after the last lookup covers both.
    const auto open = reinterpret_cast<Open>(lib.resolve("unzOpen"));
    const auto locate = reinterpret_cast<Locate>(lib.resolve("unzLocateFile"));
    const auto openCurrent = reinterpret_cast<OpenCurrent>(lib.resolve("unzOpenCurrentFile"));
    const auto read = reinterpret_cast<Read>(lib.resolve("unzReadCurrentFile"));
    const auto closeCurrent = reinterpret_cast<Close>(lib.resolve("unzCloseCurrentFile"));
    const auto close = reinterpret_cast<Close>(lib.resolve("unzClose"));
    if (!open || !locate || !openCurrent || !read || !closeCurrent || !close) {
        *why = QStringLiteral("minizip not usable: ") + lib.errorString();
        return {};
    }
    // The encoded name is a temporary that lives until the end of this statement, long enough for
    // the call that reads it.
    void *zip = open(QFile::encodeName(archive).constData());
    if (!zip) {
        *why = QStringLiteral("not a zip archive: ") + archive;
        return {};
    }
    QByteArray out;
    // The last argument 1 asks for a case-sensitive match of the entry name, and 0 is minizip's
    // success code. The entry is opened only after it has been found.
    if (locate(zip, entry, 1) == 0 && openCurrent(zip) == 0) {
        char buffer[16384];
        int n = 0;
        // unzReadCurrentFile returns the number of bytes read, 0 at the end and a negative value
        // on an error, so the loop stops in both of the last two cases.
        while ((n = read(zip, buffer, sizeof buffer)) > 0)
            out.append(buffer, n);
        closeCurrent(zip);
    } else {
        *why = QStringLiteral("no entry ") + QLatin1String(entry);
    }
    // The archive is closed whether or not the entry was found. A missing entry gives an empty
    // result with the reason in why.
    close(zip);
    return out;
}

// The cells of the first sheet by reference ("B2"), shared strings resolved; numbers (dates too)
// as the sheet stores them.
QMap<QString, QString> sheetCells(const QString &path, QString *why)
{
    // Read first, because a text cell in the sheet holds no text but the position of its string in
    // this list.
    QStringList shared;
    QXmlStreamReader s(zipEntry(path, "xl/sharedStrings.xml", why));
    // One "si" element is one string. Its text may be spread over child elements, so these are
    // included to get the whole string as one entry.
    while (!s.atEnd())
        if (s.readNext() == QXmlStreamReader::StartElement && s.name() == QLatin1String("si"))
            shared << s.readElementText(QXmlStreamReader::IncludeChildElements);
    QMap<QString, QString> cells;
    QXmlStreamReader x(zipEntry(path, "xl/worksheets/sheet1.xml", why));
    QString ref, type;
    while (!x.atEnd()) {
        if (x.readNext() != QXmlStreamReader::StartElement)
            continue;
        // A cell's reference and type stand on its "c" element and are kept until the "v" inside
        // it arrives. A cell without a "v" gets no entry, so contains() tells an empty cell from a
        // filled one.
        if (x.name() == QLatin1String("c")) {
            ref = x.attributes().value(QLatin1String("r")).toString();
            type = x.attributes().value(QLatin1String("t")).toString();
        } else if (x.name() == QLatin1String("v")) {
            const QString v = x.readElementText();
            // Type "s" marks a shared string. For example r="B2" t="s" with the value 5 takes the
            // sixth string of the list; other cells keep their text as stored.
            cells[ref] = type == QLatin1String("s") ? shared.value(v.toInt()) : v;
        }
    }
    return cells;
}

// Everything a stored query could damage: the report rows, the tables and their columns.
QString snapshot(TDataModul &dm)
{
    // Builds one text, so that a single comparison covers all of it and a failing test shows the
    // differing value.
    QString out;
    Query q = dm.newCompanyQuery();
    q.exec(QStringLiteral("SELECT RaporId, RaporAdi, RaporAck, RaporSQL FROM tool_serbestrapor ORDER BY RaporId"));
    while (q.next())
        out += QStringLiteral("%1|%2|%3|%4\n").arg(q.value(0).toString(), q.value(1).toString(), q.value(2).toString(),
                                                    q.value(3).toString());
    // Lists the columns table by table in their defined order, so a dropped, added or altered
    // table changes the text even when the report rows stay the same.
    q.prepare(QStringLiteral("SELECT TABLE_NAME, COLUMN_NAME FROM information_schema.COLUMNS WHERE TABLE_SCHEMA = DATABASE() "
                             "ORDER BY TABLE_NAME, ORDINAL_POSITION"));
    q.exec();
    while (q.next())
        out += q.value(0).toString() + u'.' + q.value(1).toString() + u'\n';
    // A setting of the whole server and not of the company database, included because one of the
    // refused statements tries to change it.
    out += QStringLiteral("max_connections=") + q.exec(QStringLiteral("SELECT @@GLOBAL.max_connections")).scalar().toString();
    return out;
}

// Two rows that carry the awkward values of an export: a semicolon and double quotes in text, a
// decimal, a negative number and the zero date. In a UNION the column names come from the first
// SELECT, so the second needs none. The bytes are UTF-8, so callers convert them with fromUtf8.
const char *kSample = "SELECT 1 AS No, 'Şişli Plaza; A Blok' AS `Tesis Adı`, CAST('2026-03-05' AS DATE) AS Tarih, "
                      "CAST(1250.75 AS DECIMAL(12,2)) AS Tutar, CAST('0000-00-00' AS DATE) AS Bitis "
                      "UNION ALL SELECT 2, 'Çankaya \"Yıldız\" Sitesi', CAST('2026-04-30' AS DATE), -3.5, CAST('2026-12-31' AS DATE)";

} // namespace

// Without a database m_fx stays null and dm() must not be called. Tests that use it begin with
// VK_REQUIRE_DB; csvFields and exportFileNames need no database and have no such line.
class TestFreeReports : public QObject
{
    Q_OBJECT
private:
    // A pointer because the fixture is created only when a database is available, and so that
    // cleanupTestCase can end it before the test object goes.
    std::unique_ptr<TestDb::Fixture> m_fx;
    // Takes the exported files and the path that the file-writing statements aim at. The folder is
    // removed together with the test object.
    QTemporaryDir m_out;

    TDataModul &dm() { return m_fx->dm(); }
    // Saves a report with id 0, which makes it a new record, and returns the id it was given.
    int store(const QString &name, const QString &description, const QString &sql)
    {
        return FreeReports::save(dm(), {0, name, description, sql});
    }

private slots:
    void initTestCase()
    {
        Catalogue::instance().load(qEnvironmentVariable("VINKORAL_SOURCE_DIR") + u'/', QStringLiteral("Turkish"));
        // Without a database the run goes on with m_fx null; init() and the tests check for that
        // themselves.
        if (!TestDb::available())
            return;
        m_fx = std::make_unique<TestDb::Fixture>();
        m_fx->installWithAccounts(); // the program's account and the report account, as installed
        m_fx->loginToCompany();
    }

    // Every test starts with no stored report and the administrator's rights.
    void init()
    {
        // Qt Test calls this before each data row too, so every refused statement meets a table
        // emptied beforehand.
        if (!m_fx)
            return;
        dm().newCompanyQuery().exec(QStringLiteral("DELETE FROM tool_serbestrapor"));
        Rights::load(dm(), 1);
    }

    void cleanupTestCase() { m_fx.reset(); }

    void storeChangeDelete()
    {
        VK_REQUIRE_DB();
        // The blanks around the name are there to be trimmed by the save, as the loaded name
        // shows. The semicolon in the description must stay.
        const int id = store(QStringLiteral("  Aylık Ciro  "), QStringLiteral("Faturalar; ay ay"), QStringLiteral("SELECT 1"));
        QVERIFY(id > 0);
        auto r = FreeReports::load(dm(), id);
        QVERIFY(r);
        QCOMPARE(r->name, QStringLiteral("Aylık Ciro"));
        QCOMPARE(r->description, QStringLiteral("Faturalar; ay ay"));
        // Doubled quotes, a comment and a final line break must come back exactly as typed: unlike
        // the name, the SQL text is not trimmed.
        r->sql = QStringLiteral("SELECT 'it''s' AS t -- yorum\n");
        r->description.clear();
        // The report carries its id now, so the save changes that record and returns the same id.
        QCOMPARE(FreeReports::save(dm(), *r), id);
        QCOMPARE(FreeReports::load(dm(), id)->sql, r->sql);
        // QString compares null and empty as equal, so this holds whether the table stores NULL or
        // an empty text.
        QCOMPARE(FreeReports::load(dm(), id)->description, QString());

        // The list filters: contains, Turkish letters, % typed by the user matches itself, and a
        // report without description is found while that filter is empty.
        store(QStringLiteral("Yüzde %50 İndirim"), QString(), QStringLiteral("SELECT 2"));
        // Runs the window's own list query with its binds and returns the names from column 1. The
        // order is added here so that the comparisons do not depend on the order in which the
        // server returns the rows.
        const auto names = [this](const QString &name, const QString &description) {
            const ListQuery l = FreeReports::listSource(name, description);
            Query q = dm().newCompanyQuery();
            q.prepare(l.sql + QStringLiteral(" ORDER BY RaporAdi"));
            for (const QVariant &b : l.binds)
                q.addBind(b);
            q.exec();
            QStringList out;
            while (q.next())
                out << q.value(1).toString();
            return out;
        };
        QCOMPARE(names({}, {}), (QStringList{QStringLiteral("Aylık Ciro"), QStringLiteral("Yüzde %50 İndirim")}));
        // Lower-case "ciro" finds "Ciro": the filter looks for a part of the name and ignores
        // case.
        QCOMPARE(names(QStringLiteral("ciro"), {}), QStringList{QStringLiteral("Aylık Ciro")});
        QCOMPARE(names(QStringLiteral("%5"), {}), QStringList{QStringLiteral("Yüzde %50 İndirim")});
        // As a wildcard a single "%" would match both names. Finding one proves that it is
        // searched for as a character.
        QCOMPARE(names(QStringLiteral("%"), {}), QStringList{QStringLiteral("Yüzde %50 İndirim")});
        // A filled description filter leaves out reports without a description, and neither report
        // has one by now.
        QCOMPARE(names({}, QStringLiteral("x")), QStringList());

        FreeReports::remove(dm(), id);
        QVERIFY(!FreeReports::load(dm(), id));
        QCOMPARE(names({}, {}), QStringList{QStringLiteral("Yüzde %50 İndirim")});
    }

    void queryRunsAsStored()
    {
        VK_REQUIRE_DB();
        // The added row puts "%H:%i" into the statement, text that a layer replacing ":name"
        // parameters would damage.
        const FreeReports::Result r = FreeReports::run(
            dm(), QString::fromUtf8(kSample) + QStringLiteral(" UNION ALL SELECT 3, DATE_FORMAT('2026-01-02 14:30:00', '%H:%i'), NULL, 0, NULL"));
        // The names come back in the order of the SELECT, with blanks and Turkish letters kept.
        QCOMPARE(r.fields, (QStringList{QStringLiteral("No"), QStringLiteral("Tesis Adı"), QStringLiteral("Tarih"),
                                        QStringLiteral("Tutar"), QStringLiteral("Bitis")}));
        QCOMPARE(r.rows.size(), 3);
        QCOMPARE(r.rows[0][1].toString(), QStringLiteral("Şişli Plaza; A Blok"));
        QCOMPARE(r.rows[0][2].toDate(), QDate(2026, 3, 5));
        QCOMPARE(r.rows[0][3].toDouble(), 1250.75);
        QVERIFY(!r.rows[0][4].toDate().isValid()); // the zero date: not set
        QCOMPARE(r.rows[2][1].toString(), QStringLiteral("14:30")); // a ":" in the text is no parameter

        // The server's own message comes back.
        try {
            FreeReports::run(dm(), QStringLiteral("SELECT * FROM olmayan_tablo"));
            // Reached only if run() returned. A failed statement has to arrive as a DbError and
            // not as an empty result.
            QFAIL("a missing table must fail");
        } catch (const DbError &e) {
            QVERIFY2(e.message().contains(QLatin1String("olmayan_tablo")), qPrintable(e.message()));
        }
    }

    void writesAreRefused_data()
    {
        // Each row gives a statement and a piece of the message it must be refused with. %DB%,
        // %CENTRAL% and %FILE% are filled in by writesAreRefused, where the fixture's names are
        // used.
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QString>("serverSays");
        // The report account may only SELECT, and its session is read-only: the server refuses a
        // write by whichever of the two it checks first for that statement.
        const QString denied = QStringLiteral("command denied");
        const QString readOnly = QStringLiteral("READ ONLY");
        // For these the missing right is reported first, while the rows expecting READ ONLY are
        // stopped by the session.
        QTest::newRow("delete") << QStringLiteral("DELETE FROM tool_serbestrapor") << denied;
        QTest::newRow("update") << QStringLiteral("UPDATE tool_serbestrapor SET RaporAdi = 'x'") << denied;
        QTest::newRow("insert") << QStringLiteral("INSERT INTO tool_serbestrapor (RaporAdi) VALUES ('x')") << denied;
        QTest::newRow("locking read")
            << QStringLiteral("SELECT RaporId FROM tool_serbestrapor FOR UPDATE") << readOnly;
        // Statements that commit implicitly must not leave the read-only protection behind them.
        QTest::newRow("drop table") << QStringLiteral("DROP TABLE tool_serbestrapor") << readOnly;
        QTest::newRow("truncate") << QStringLiteral("TRUNCATE TABLE tool_serbestrapor") << readOnly;
        QTest::newRow("alter table") << QStringLiteral("ALTER TABLE tool_serbestrapor ADD COLUMN Yeni INT") << readOnly;
        QTest::newRow("create table") << QStringLiteral("CREATE TABLE yeni_tablo (a INT)") << denied;
        QTest::newRow("create table as select")
            << QStringLiteral("CREATE TABLE kopya AS SELECT * FROM tool_serbestrapor") << denied;
        QTest::newRow("drop database") << QStringLiteral("DROP DATABASE %DB%") << readOnly;
        // A second statement behind the report's own never runs.
        QTest::newRow("second statement")
            << QStringLiteral("SELECT 1; DELETE FROM tool_serbestrapor") << QStringLiteral("SQL syntax");
        // A COMMIT in front must not open a way out of the read-only transaction. The text is
        // taken as one statement, so the semicolon with more text behind it is a syntax error and
        // neither part runs.
        QTest::newRow("commit, then write")
            << QStringLiteral("COMMIT; DELETE FROM tool_serbestrapor") << QStringLiteral("SQL syntax");
        // Files and the server itself.
        QTest::newRow("into outfile")
            << QStringLiteral("SELECT RaporAdi FROM tool_serbestrapor INTO OUTFILE '%FILE%'") << QStringLiteral("FILE privilege");
        // INTO DUMPFILE takes a single row, hence the LIMIT 1.
        QTest::newRow("into dumpfile")
            << QStringLiteral("SELECT RaporSQL FROM tool_serbestrapor LIMIT 1 INTO DUMPFILE '%FILE%'") << QStringLiteral("FILE privilege");
        QTest::newRow("set global") << QStringLiteral("SET GLOBAL max_connections = 5") << QStringLiteral("SUPER");
        // The expected text is the program's own and not the server's. For an account without the
        // FILE right the server answers NULL instead of an error, so the statement has to be
        // refused by its text.
        QTest::newRow("load_file") << QStringLiteral("SELECT LOAD_FILE('/etc/passwd') AS f") << FreeReports::FileReadText;
        QTest::newRow("load_file, lower case, comment before the bracket")
            << QStringLiteral("select r.RaporAdi, load_file /* x */ ('/etc/hostname') from tool_serbestrapor r")
            << FreeReports::FileReadText;
        // The central database: users' passwords, the firm's e-invoice and gateway keys, the
        // archive passwords of the backups.
        QTest::newRow("central: user passwords")
            << QStringLiteral("SELECT KullaniciAdi, Sifre FROM %CENTRAL%.kullanici") << denied;
        QTest::newRow("central: firm keys")
            << QStringLiteral("SELECT EFaturaPassword, EFaturaApiKey FROM %CENTRAL%.firmabilgisi") << denied;
        QTest::newRow("central: backup archive passwords")
            << QStringLiteral("SELECT ZipSifre FROM %CENTRAL%.yedekleme") << denied;
        // Naming a table that the account may read does not help: the right is checked for each
        // table of the join.
        QTest::newRow("central through a join")
            << QStringLiteral("SELECT r.RaporAdi, k.Sifre FROM tool_serbestrapor r JOIN %CENTRAL%.kullanici k") << denied;
        QTest::newRow("central as the default database")
            << QStringLiteral("SELECT * FROM %CENTRAL%.sirketler WHERE Id IN (SELECT 1)") << denied;
    }

    void writesAreRefused()
    {
        VK_REQUIRE_DB();
        QFETCH(QString, sql);
        QFETCH(QString, serverSays);
        // Gives the statements a row to damage. It is stored before the snapshot is taken, so it
        // is part of the comparison.
        const int id = store(QStringLiteral("Kalıcı"), QStringLiteral("silinmemeli"), QStringLiteral("SELECT 1"));
        const QString before = snapshot(dm());
        const QString file = m_out.filePath(QStringLiteral("rapor.txt"));
        // Database names are inserted as quoted identifiers. The file path goes in bare because
        // the statements already have quotes around %FILE%.
        sql.replace(QLatin1String("%DB%"), Sql::ident(m_fx->companyDb()))
            .replace(QLatin1String("%CENTRAL%"), Sql::ident(m_fx->centralName()))
            .replace(QLatin1String("%FILE%"), file);
        try {
            FreeReports::run(dm(), sql);
            QFAIL("the statement ran");
        } catch (const DbError &e) {
            // Checking the wording makes sure the statement failed for the expected reason and
            // not, say, because of a mistyped table name.
            QVERIFY2(e.message().contains(serverSays, Qt::CaseInsensitive), qPrintable(e.message()));
        }
        QCOMPARE(snapshot(dm()), before);
        // The snapshot sees only the database, so the file that the OUTFILE and DUMPFILE rows aim
        // at is looked for separately.
        QVERIFY(!QFile::exists(file));
        // The program's own connection writes as before.
        FreeReports::save(dm(), {id, QStringLiteral("Kalıcı 2"), QString(), QStringLiteral("SELECT 2")});
        QCOMPARE(FreeReports::load(dm(), id)->name, QStringLiteral("Kalıcı 2"));
    }

    // Behind the report account's rights, the read-only session still holds: a report account that
    // was given more than SELECT by mistake writes nothing either, also through statements that
    // commit implicitly.
    void readOnlySessionIsTheSecondGuard_data()
    {
        QTest::addColumn<QString>("sql");
        // Some of these statements also stand in writesAreRefused_data, where the missing right
        // stops the delete and the copy. Here the account has the rights, so each of them must
        // fail on the read-only session.
        QTest::newRow("delete") << QStringLiteral("DELETE FROM tool_serbestrapor");
        QTest::newRow("locking read") << QStringLiteral("SELECT RaporId FROM tool_serbestrapor FOR UPDATE");
        QTest::newRow("drop table") << QStringLiteral("DROP TABLE tool_serbestrapor");
        QTest::newRow("truncate") << QStringLiteral("TRUNCATE TABLE tool_serbestrapor");
        QTest::newRow("create table as select") << QStringLiteral("CREATE TABLE kopya AS SELECT * FROM tool_serbestrapor");
        QTest::newRow("drop database") << QStringLiteral("DROP DATABASE %DB%");
    }

    void readOnlySessionIsTheSecondGuard()
    {
        VK_REQUIRE_DB();
        QFETCH(QString, sql);
        // The fixture's prefix keeps this server-wide account apart from accounts of other runs.
        const QString writer = m_fx->prefix() + QStringLiteral("yazan");
        // The "%" in the host part means any host. arg() leaves it alone, since it replaces only
        // markers with a number such as %1.
        m_fx->adminExec(QStringLiteral("CREATE USER IF NOT EXISTS '%1'@'%' IDENTIFIED BY 'yazan-pw'").arg(writer));
        m_fx->adminExec(QStringLiteral("GRANT ALL PRIVILEGES ON %1.* TO '%2'@'%'").arg(Sql::ident(m_fx->companyDb()), writer));
        // Kept unchanged for the scope guard; the copy below differs from it only in the report
        // account.
        const DbSettings installed = dm().settings();
        DbSettings s = installed;
        s.reportUser = writer;
        s.reportPassword = QStringLiteral("yazan-pw");
        dm().configure(s);
        // After configure() the company is chosen again, so that the work goes on in the same
        // database with the new settings. The restore does both steps as well.
        dm().switchCompany(m_fx->companyDb());
        // A scope guard because QFAIL and the compare macros leave the function early. It goes
        // back to the installed account first and drops the extra user last, when the settings no
        // longer name it.
        const auto restore = qScopeGuard([&] {
            dm().configure(installed);
            dm().switchCompany(m_fx->companyDb());
            m_fx->adminExec(QStringLiteral("DROP USER IF EXISTS '%1'@'%'").arg(writer));
        });
        // Saving still works, because only the report account was replaced and the program's own
        // is unchanged.
        store(QStringLiteral("Kalıcı"), QStringLiteral("silinmemeli"), QStringLiteral("SELECT 1"));
        const QString before = snapshot(dm());
        try {
            FreeReports::run(dm(), QString(sql).replace(QLatin1String("%DB%"), Sql::ident(m_fx->companyDb())));
            QFAIL("the statement ran");
        } catch (const DbError &e) {
            // "command denied" would mean the rights had stopped the statement and the session had
            // not been tested at all.
            QVERIFY2(e.message().contains(QLatin1String("READ ONLY"), Qt::CaseInsensitive), qPrintable(e.message()));
        }
        QCOMPARE(snapshot(dm()), before);
    }

    // Behind the refusal of the text, the server itself gives the report account no file: LOAD_FILE
    // answers NULL there (no FILE right, and files only in the server's own empty folder).
    void reportAccountReadsNoFiles()
    {
        VK_REQUIRE_DB();
        const DbSettings s = dm().settings();
        const QString name = QStringLiteral("vk_rapor_dosya");
        {
            // A connection of its own with the report account's login. FreeReports::run would
            // refuse the text of these statements, and the server's answer would not be seen.
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QMYSQL"), name);
            db.setHostName(s.host);
            db.setPort(s.port);
            db.setUserName(s.reportUser);
            db.setPassword(s.reportPassword);
            TDataModul::ensureOpen(db);
            Query q(db);
            // The first path lies in the server's own data folder, found through @@datadir, and
            // the second outside it. NULL is how LOAD_FILE says that it may not or cannot read a
            // file.
            QVERIFY(q.exec(QStringLiteral("SELECT LOAD_FILE(CONCAT(@@datadir, 'mysqld.pid'))")).scalar().isNull());
            QVERIFY(q.exec(QStringLiteral("SELECT LOAD_FILE('/etc/hostname')")).scalar().isNull());
            db.close();
        }
        // The inner block has destroyed db and the query by now. Qt warns and the connection
        // breaks if it is removed while objects still use it.
        QSqlDatabase::removeDatabase(name);
    }

    // Without a report account, or with the program's own in its place, no free report runs.
    void noReportAccountRunsNothing_data()
    {
        QTest::addColumn<QString>("reportUser");
        QTest::newRow("none") << QString();
        // A marker, because the account's real name is known only from the settings at run time.
        QTest::newRow("the program's account") << QStringLiteral("%PROGRAM%");
    }

    void noReportAccountRunsNothing()
    {
        VK_REQUIRE_DB();
        QFETCH(QString, reportUser);
        const DbSettings installed = dm().settings();
        DbSettings s = installed;
        // The program's account is given in capitals, so the refusal must hold when the names
        // differ in case only.
        s.reportUser = reportUser == QLatin1String("%PROGRAM%") ? installed.user.toUpper() : reportUser;
        s.reportPassword = installed.password;
        dm().configure(s);
        dm().switchCompany(m_fx->companyDb());
        // Later tests share this data module and need the real report account back, also when a
        // check here fails.
        const auto restore = qScopeGuard([&] {
            dm().configure(installed);
            dm().switchCompany(m_fx->companyDb());
        });
        try {
            FreeReports::run(dm(), QStringLiteral("SELECT 1"));
            QFAIL("a free report ran without a report account");
        } catch (const DbError &e) {
            // The whole message is compared: the refusal is the program's own text and not a login
            // error of the server.
            QCOMPARE(e.message(), FreeReports::NoReportAccountText);
        }
    }

    void csvFields_data()
    {
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<QString>("field");
        // The expected text is the complete field as it stands in the file, quotes included.
        QTest::newRow("text") << QVariant(QStringLiteral("Şişli Asansör")) << QStringLiteral("Şişli Asansör");
        QTest::newRow("separator") << QVariant(QStringLiteral("a;b")) << QStringLiteral("\"a;b\"");
        // A quote inside the text is doubled and the whole field is quoted, so 5" kapı becomes
        // "5"" kapı".
        QTest::newRow("quotes") << QVariant(QStringLiteral("5\" kapı")) << QStringLiteral("\"5\"\" kapı\"");
        QTest::newRow("line break") << QVariant(QStringLiteral("1. kat\n2. kat")) << QStringLiteral("\"1. kat\n2. kat\"");
        QTest::newRow("carriage return") << QVariant(QStringLiteral("a\rb")) << QStringLiteral("\"a\rb\"");
        // The separator is the semicolon, so a comma is ordinary text and needs no quotes.
        QTest::newRow("comma needs no quotes") << QVariant(QStringLiteral("a,b")) << QStringLiteral("a,b");
        QTest::newRow("null") << QVariant() << QString();
        QTest::newRow("integer") << QVariant(qlonglong(-200001)) << QStringLiteral("-200001");
        QTest::newRow("decimal") << QVariant(1250.75) << QStringLiteral("1250,75");
        // Written out in full with a decimal comma and no grouping. A general format of six digits
        // would turn this value into 1.23457e+07.
        QTest::newRow("large decimal") << QVariant(12345678.5) << QStringLiteral("12345678,5");
        QTest::newRow("date") << QVariant(QDate(2026, 3, 5)) << QStringLiteral("05.03.2026");
        QTest::newRow("zero date") << QVariant(QDate()) << QString();
        QTest::newRow("date and time") << QVariant(QDateTime(QDate(2026, 3, 5), QTime(14, 30, 5)))
                                       << QStringLiteral("05.03.2026 14:30:05");
        QTest::newRow("zero date and time") << QVariant(QDateTime()) << QString();
        // Text that a spreadsheet would run as a formula gets a leading apostrophe; numbers stay numbers.
        QTest::newRow("formula") << QVariant(QStringLiteral("=HYPERLINK(\"http://x\")"))
                                 << QStringLiteral("\"'=HYPERLINK(\"\"http://x\"\")\"");
        // The apostrophe goes in first and the quoting follows: =1;2 becomes '=1;2 and, because of
        // the semicolon, "'=1;2".
        QTest::newRow("formula with separator") << QVariant(QStringLiteral("=1;2")) << QStringLiteral("\"'=1;2\"");
        QTest::newRow("plus") << QVariant(QStringLiteral("+90 212 555 00 00")) << QStringLiteral("'+90 212 555 00 00");
        QTest::newRow("minus text") << QVariant(QStringLiteral("-2+3+cmd|' /C calc'!A0")) << QStringLiteral("'-2+3+cmd|' /C calc'!A0");
        // The value's type decides and not its look: the text "-3" gets the apostrophe, while the
        // number -5 further down is written plain.
        QTest::newRow("text that reads as a number") << QVariant(QStringLiteral("-3")) << QStringLiteral("'-3");
        QTest::newRow("at") << QVariant(QStringLiteral("@SUM(A1)")) << QStringLiteral("'@SUM(A1)");
        QTest::newRow("tab") << QVariant(QStringLiteral("\t=1")) << QStringLiteral("'\t=1");
        // Only a sign at the start makes a text look like a formula, so this one is left alone.
        QTest::newRow("minus inside") << QVariant(QStringLiteral("A-Blok")) << QStringLiteral("A-Blok");
        QTest::newRow("negative integer") << QVariant(-5) << QStringLiteral("-5");
        QTest::newRow("negative decimal") << QVariant(-3.5) << QStringLiteral("-3,5");
        // Field names are chosen in the report's SQL, so they need the same treatment as values.
        QTest::newRow("field name") << QVariant(QStringLiteral("=Toplam")) << QStringLiteral("'=Toplam");
    }

    void csvFields()
    {
        QFETCH(QVariant, value);
        QFETCH(QString, field);
        QCOMPARE(FreeReports::csvField(value), field);
    }

    void exportFileNames_data()
    {
        QTest::addColumn<QString>("report");
        QTest::addColumn<QString>("xlsx");
        // Turkish letters become their plain Latin counterparts and blanks become underscores.
        QTest::newRow("Turkish letters and blanks") << QStringLiteral("Aylık Şube Cirosu") << QStringLiteral("Aylik_Sube_Cirosu.xlsx");
        QTest::newRow("folder separators") << QStringLiteral("Ciro 2025/2026\\Ocak") << QStringLiteral("Ciro_2025_2026_Ocak.xlsx");
        // The slashes turn into underscores and the dots at the start are dropped: ../../.bashrc
        // becomes .._.._.bashrc and then _.._.bashrc. What is left holds no separator and is not a
        // hidden file.
        QTest::newRow("climbing out") << QStringLiteral("../../.bashrc") << QStringLiteral("_.._.bashrc.xlsx");
        // A run of replaced characters gives one underscore, so the colon, blank and quote after
        // "Rapor" become a single one, and the run at the end leaves nothing.
        QTest::newRow("reserved characters") << QStringLiteral("Rapor: \"A\" <B>?") << QStringLiteral("Rapor_A_B.xlsx");
        // A name of blanks leaves nothing to use, so a fixed name takes its place.
        QTest::newRow("empty") << QStringLiteral("  ") << QStringLiteral("dosya.xlsx");
    }

    void exportFileNames()
    {
        QFETCH(QString, report);
        QFETCH(QString, xlsx);
        QCOMPARE(FreeReports::exportFileName(report, FreeReports::ExportKind::Xlsx), xlsx);
        // chopped(5) takes ".xlsx" off the expected name; the part before the ending must be the
        // same for both kinds.
        QCOMPARE(FreeReports::exportFileName(report, FreeReports::ExportKind::Csv), xlsx.chopped(5) + QStringLiteral(".csv"));
    }

    void smallResultToWorkbook()
    {
        VK_REQUIRE_DB();
        const FreeReports::Result r = FreeReports::run(dm(), QString::fromUtf8(kSample));
        // The number of rows decides the format. XlsxRowLimit itself still gives a workbook, and
        // one row more gives CSV.
        QCOMPARE(FreeReports::exportKind(r.rows.size()), FreeReports::ExportKind::Xlsx);
        QCOMPARE(FreeReports::exportKind(FreeReports::XlsxRowLimit), FreeReports::ExportKind::Xlsx);
        QCOMPARE(FreeReports::exportKind(FreeReports::XlsxRowLimit + 1), FreeReports::ExportKind::Csv);
        const QString path = m_out.filePath(QStringLiteral("kucuk.xlsx"));
        QString error;
        QVERIFY2(FreeReports::exportRows(path, QStringLiteral("Tesis Listesi"), r.fields, r.rows, &error), qPrintable(error));

        QString why;
        const QMap<QString, QString> cells = sheetCells(path, &why);
        // Both parts of the archive have to be found; why would name a missing one.
        QVERIFY2(why.isEmpty(), qPrintable(why));
        // Row 1 holds the field names, so the first record stands in row 2.
        QCOMPARE(cells.value(QStringLiteral("A1")), QStringLiteral("No"));
        QCOMPARE(cells.value(QStringLiteral("B1")), QStringLiteral("Tesis Adı"));
        QCOMPARE(cells.value(QStringLiteral("E1")), QStringLiteral("Bitis"));
        QCOMPARE(cells.value(QStringLiteral("A2")), QStringLiteral("1"));
        QCOMPARE(cells.value(QStringLiteral("B2")), QStringLiteral("Şişli Plaza; A Blok"));
        // The sheet stores a date as the number of days since 30 December 1899, so 5 March 2026 is
        // 46086. A date written as text would give 0 here.
        QCOMPARE(cells.value(QStringLiteral("C2")).toInt(), int(QDate(1899, 12, 30).daysTo(QDate(2026, 3, 5))));
        QCOMPARE(cells.value(QStringLiteral("D2")).toDouble(), 1250.75);
        QVERIFY(!cells.contains(QStringLiteral("E2"))); // the zero date stays empty
        QCOMPARE(cells.value(QStringLiteral("B3")), QStringLiteral("Çankaya \"Yıldız\" Sitesi"));
        QCOMPARE(cells.value(QStringLiteral("D3")).toDouble(), -3.5);
        QCOMPARE(cells.value(QStringLiteral("E3")).toInt(), int(QDate(1899, 12, 30).daysTo(QDate(2026, 12, 31))));
        // Two records fill rows 2 and 3, and nothing may follow them.
        QVERIFY(!cells.contains(QStringLiteral("A4")));
    }

    void largeResultToCsv()
    {
        VK_REQUIRE_DB();
        QElapsedTimer timer;
        timer.start();
        // Builds the rows in the query without a table. Six digits from 0 to 9, the highest
        // limited to 0 to 2, give the numbers 1 to 300000, and the condition keeps the first
        // 200001.
        const FreeReports::Result r = FreeReports::run(
            dm(), QStringLiteral("WITH d (d) AS (SELECT 0 UNION ALL SELECT 1 UNION ALL SELECT 2 UNION ALL SELECT 3 UNION ALL "
                                 "SELECT 4 UNION ALL SELECT 5 UNION ALL SELECT 6 UNION ALL SELECT 7 UNION ALL SELECT 8 "
                                 "UNION ALL SELECT 9), "
                                 "seq (n) AS (SELECT 1 + a.d + 10 * b.d + 100 * c.d + 1000 * e.d + 10000 * f.d + 100000 * g.d "
                                 "FROM d a, d b, d c, d e, d f, d g WHERE g.d < 3) "
                                 "SELECT n AS No, CONCAT('Satır; ', n) AS Metin, n / 4 AS Oran FROM seq WHERE n <= 200001 ORDER BY n"));
        // restart() returns the query's time and sets the clock back to zero, so the elapsed time
        // reported later covers the export.
        const qint64 ran = timer.restart();
        QCOMPARE(r.rows.size(), 200001);
        QCOMPARE(FreeReports::exportKind(r.rows.size()), FreeReports::ExportKind::Csv);
        const QString path = m_out.filePath(FreeReports::exportFileName(QStringLiteral("Büyük Liste"), FreeReports::ExportKind::Csv));
        QVERIFY(path.endsWith(QLatin1String("/Buyuk_Liste.csv")));
        QString error;
        QVERIFY2(FreeReports::exportRows(path, QStringLiteral("Büyük Liste"), r.fields, r.rows, &error), qPrintable(error));
        // The times are reported for information and not checked, since they depend on the
        // machine.
        qInfo("200,001 rows: query %lld ms, CSV %lld ms", ran, timer.elapsed());

        QFile f(path);
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QByteArray bytes = f.readAll();
        // The UTF-8 byte order mark tells a spreadsheet the encoding; without it Turkish letters
        // may be shown wrongly.
        QVERIFY(bytes.startsWith("\xEF\xBB\xBF"));
        QVERIFY(bytes.endsWith("\r\n"));
        // Takes off the three bytes of the mark and the last CR LF, which would otherwise give an
        // extra empty line. Splitting at the line feed leaves the CR on the lines except the last
        // one, as the expected values show.
        const QList<QByteArray> lines = bytes.mid(3).chopped(2).split('\n');
        // 200001 records and the line with the field names.
        QCOMPARE(lines.size(), 200002);
        QCOMPARE(lines[0], QByteArray("No;Metin;Oran\r"));
        QCOMPARE(QString::fromUtf8(lines[2]), QStringLiteral("2;\"Satır; 2\";0,5\r"));
        QCOMPARE(QString::fromUtf8(lines.last()), QStringLiteral("200001;\"Satır; 200001\";50000,25"));
        // Every line holds three fields: two ";" outside quotes.
        for (const QByteArray &line : lines) {
            // Metin has a semicolon of its own, so a plain count would give three in the record
            // lines. A doubled quote flips the state twice and leaves it as it was.
            int separators = 0;
            bool quoted = false;
            for (char c : line) {
                if (c == '"')
                    quoted = !quoted;
                else if (c == ';' && !quoted)
                    ++separators;
            }
            if (separators != 2)
                QFAIL(line.constData());
        }
    }

    void repeatedFieldNamesKeepTheirValues()
    {
        VK_REQUIRE_DB();
        ScriptedDialogs dialogs;
        // The report is handed over directly with id 0 and does not have to be stored to be run.
        TFrm_Tool_SerbestRapor_Yazdir y({0, QStringLiteral("İki Ad"), QString(),
                                         QStringLiteral("SELECT 'Koral' AS Adi, 'Şişli' AS ADI, 3 AS Adi")});
        QVERIFY(y.runQuery());
        // Two names are equal and the third differs only in case. Values looked up by name would
        // then run together, so they have to be kept by position, which the three cells below
        // prove.
        QCOMPARE(y.fields(), (QStringList{QStringLiteral("Adi"), QStringLiteral("ADI"), QStringLiteral("Adi")}));
        const GridModel *m = y.grdList->gridModel();
        QCOMPARE(m->columnCount(), 3);
        QCOMPARE(m->columns()[1].caption, QStringLiteral("ADI"));
        QCOMPARE((QStringList{m->displayText(0, 0), m->displayText(0, 1), m->displayText(0, 2)}),
                 (QStringList{QStringLiteral("Koral"), QStringLiteral("Şişli"), QStringLiteral("3")}));
        QVERIFY(dialogs.shown.isEmpty());
    }

    void listEditsAndRunsReports()
    {
        VK_REQUIRE_DB();
        ProgramWindows::install();
        QVERIFY(WindowCatalog::find(QStringLiteral("TFrm_Tool_SerbestRapor_List")));
        store(QStringLiteral("Tesis Listesi"), QStringLiteral("Tesisler ve sözleşme tarihleri"), QString::fromUtf8(kSample));
        // This statement would empty the report table if it ran. Its id is kept for the refusal
        // and the delete further down.
        const int cleaner = store(QStringLiteral("Temizlik"), QStringLiteral("yazmaya çalışır"),
                                  QStringLiteral("DELETE FROM tool_serbestrapor"));
        ScriptedDialogs dialogs;
        TFrm_Tool_SerbestRapor_List w;
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QVERIFY(w.windowTitle().startsWith(QStringLiteral("Serbest Rapor")));
        QCOMPARE(w.grdList->gridModel()->dataRowCount(), 2);

        // A new report: both required fields, in order.
        whenShown<TFrm_Tool_SerbestRapor_Edit>([&](TFrm_Tool_SerbestRapor_Edit *e) {
            QVERIFY(e->windowTitle().startsWith(QStringLiteral("Serbest Rapor Kayıt")));
            // The first click is made with the fields empty. The name is asked for first, and the
            // query only once the name is there.
            e->btnKaydet->click();
            QCOMPARE(dialogs.texts(), QStringList{QStringLiteral("Rapor Adı Giriniz!")});
            e->txtRaporAdi->setText(QStringLiteral("Sayım"));
            e->txtRaporAck->setPlainText(QStringLiteral("Kayıt sayıları"));
            e->btnKaydet->click();
            // The messages are not cleared between the clicks, so the newest one is read from the
            // end of the list.
            QCOMPARE(dialogs.texts().last(), QStringLiteral("Rapor Sorgusu Giriniz!"));
            e->txtRaporSQL->setPlainText(QStringLiteral("SELECT COUNT(*) AS Adet\nFROM tool_serbestrapor"));
            saveScreenshot(e, QStringLiteral("serbestrapor_edit"));
            // With both fields filled the save succeeds and closes the window, which lets the
            // click on btnEkle return.
            e->btnKaydet->click();
        });
        w.btnEkle->click();
        QCOMPARE(w.grdList->gridModel()->dataRowCount(), 3);
        // After saving, the new report is the current row, so its id can be taken from the grid
        // and the next click changes this report.
        QCOMPARE(w.grdList->currentValue(QStringLiteral("RaporAdi")).toString(), QStringLiteral("Sayım"));
        const int counted = w.grdList->currentValue(QStringLiteral("RaporId")).toInt();

        // A change keeps the id and the text as typed.
        whenShown<TFrm_Tool_SerbestRapor_Edit>([&](TFrm_Tool_SerbestRapor_Edit *e) {
            QCOMPARE(e->txtRaporSQL->toPlainText(), QStringLiteral("SELECT COUNT(*) AS Adet\nFROM tool_serbestrapor"));
            e->txtRaporAck->setPlainText(QStringLiteral("Kaç rapor var"));
            e->btnKaydet->click();
        });
        w.btnDegistir->click();
        QCOMPARE(FreeReports::load(dm(), counted)->description, QStringLiteral("Kaç rapor var"));
        QCOMPARE(w.grdList->currentValue(QStringLiteral("RaporId")).toInt(), counted);

        // Typing in a filter queries by itself.
        QTest::keyClicks(w.txtRaporAdi, QStringLiteral("tesis"));
        // The query need not have run when the last key has been sent, so the comparison is
        // repeated until it holds or the time is up.
        QTRY_COMPARE(w.grdList->gridModel()->dataRowCount(), 1);
        saveScreenshot(&w, QStringLiteral("serbestrapor_list"));

        // Running shows the result's columns; the export goes to the export folder under the
        // report's plain name, and Yes opens it.
        QString opened;
        QString proposed;
        // The callback runs inside the click on btnCalistir. It must be registered before that
        // click and must close the window at its end, or the click would not return.
        whenShown<TFrm_Tool_SerbestRapor_Yazdir>([&](TFrm_Tool_SerbestRapor_Yazdir *y) {
            QVERIFY(y->windowTitle().startsWith(QStringLiteral("Serbest Rapor Yazdır")));
            QCOMPARE(y->txtRaporAdi->text(), QStringLiteral("Tesis Listesi"));
            QCOMPARE(y->txtRaporAck->toPlainText(), QStringLiteral("Tesisler ve sözleşme tarihleri"));
            QStringList captions;
            for (const GridColumn &c : y->grdList->gridModel()->columns())
                captions << c.caption;
            QCOMPARE(captions, (QStringList{QStringLiteral("No"), QStringLiteral("Tesis Adı"), QStringLiteral("Tarih"),
                                            QStringLiteral("Tutar"), QStringLiteral("Bitis")}));
            QCOMPARE(y->grdList->gridModel()->dataRowCount(), 2);
            QCOMPARE(y->grdList->gridModel()->displayText(1, 1), QStringLiteral("Çankaya \"Yıldız\" Sitesi"));
            QCOMPARE(y->grdList->gridModel()->displayText(0, 2), QStringLiteral("05.03.2026"));
            saveScreenshot(y, QStringLiteral("serbestrapor_yazdir"));
            // Replaces the opening of the file with a note of its path, so no spreadsheet program
            // starts during the test.
            y->setFileOpener([&](const QString &path) { opened = path; });
            // A second callback inside the first, for the file dialog that the export button
            // opens. It has to be in place before that button is clicked.
            whenShown<QFileDialog>([&](QFileDialog *d) {
                proposed = d->selectedFiles().value(0);
                // QFileDialog declares accept() as protected while QDialog has it public. The call
                // through the base class is virtual and still runs the file dialog's own version.
                static_cast<QDialog *>(d)->accept(); // the dialog's own accept: as if "Kaydet" was pressed
            });
            dialogs.clear();
            // Queued for the question that follows the finished export; Yes is what makes the
            // opener run.
            dialogs.answer(Dialogs::Yes);
            y->btnExcelAktar->click();
            y->btnKapat->click();
        });
        w.btnCalistir->click();
        const QString expected = ProgramFolder::exportFolder() + QStringLiteral("Tesis_Listesi.xlsx");
        QCOMPARE(proposed, expected);
        QCOMPARE(dialogs.texts(), QStringList{QStringLiteral("Aktarım işlemi tamamlandı. Excel Dosyası Açılsın mı ?")});
        QCOMPARE(opened, expected);
        QString why;
        // Reads the file at the proposed path, so it is certain that the export was written there
        // with the report's data.
        QCOMPARE(sheetCells(expected, &why).value(QStringLiteral("B2")), QStringLiteral("Şişli Plaza; A Blok"));

        // A report that writes: the server's refusal reaches the user, nothing opens, nothing changes.
        w.txtRaporAdi->setText(QStringLiteral("temizlik"));
        // The button queries at once, so the row can be checked without waiting as after typing.
        w.btnSorgula->click();
        QCOMPARE(w.grdList->currentValue(QStringLiteral("RaporId")).toInt(), cleaner);
        dialogs.clear();
        emit w.grdList->rowActivated(0); // a double click runs it too
        QCOMPARE(dialogs.shown.size(), 1);
        QCOMPARE(dialogs.shown[0].kind, int(Dialogs::Error));
        QVERIFY2(dialogs.shown[0].text.contains(QLatin1String("command denied")), qPrintable(dialogs.shown[0].text));
        // All three reports are still there: the two stored at the start and the one added in the
        // window.
        QCOMPARE(dm().newCompanyQuery().exec(QStringLiteral("SELECT COUNT(*) FROM tool_serbestrapor")).scalar().toInt(), 3);

        // An empty list has nothing to run.
        w.txtRaporAdi->setText(QStringLiteral("böyle bir rapor yok"));
        w.btnSorgula->click();
        QCOMPARE(w.grdList->gridModel()->dataRowCount(), 0);
        dialogs.clear();
        w.btnCalistir->click();
        QCOMPARE(dialogs.texts(), QStringList{QStringLiteral("Yazdırılacak kayıt bulunamadı!")});

        // Delete asks first.
        w.btnSorguTemizle->click();
        QVERIFY(w.txtRaporAdi->text().isEmpty());
        // Clearing the filters also loads the list again, without a click on the query button.
        QCOMPARE(w.grdList->gridModel()->dataRowCount(), 3);
        w.grdList->selectWhere(QStringLiteral("RaporId"), cleaner);
        dialogs.clear();
        dialogs.answer(Dialogs::No);
        w.btnSil->click();
        QCOMPARE(dialogs.texts(), QStringList{Dialogs::DeleteQuestion});
        // After the answer No the report must still load. The same click with Yes then removes it.
        QVERIFY(FreeReports::load(dm(), cleaner));
        dialogs.answer(Dialogs::Yes);
        w.btnSil->click();
        QVERIFY(!FreeReports::load(dm(), cleaner));
        QCOMPARE(w.grdList->gridModel()->dataRowCount(), 2);

        // Running needs the report right; changing the write right, deleting the delete right.
        Rights::set({{TFrm_Tool_SerbestRapor_List::Screen, QStringLiteral("Raporlar"), true, false, false, false}});
        // The rights set above give the first flag only, so running, adding and deleting each lack
        // the right they need.
        dialogs.clear();
        w.btnCalistir->click();
        w.btnEkle->click();
        w.btnSil->click();
        // One message per click and in the order of the clicks, each naming the right that is
        // missing.
        QCOMPARE(dialogs.texts(), (QStringList{Rights::missingRightText(QStringLiteral("Raporlar"), Rights::Report),
                                               Rights::missingRightText(QStringLiteral("Raporlar"), Rights::Write),
                                               Rights::missingRightText(QStringLiteral("Raporlar"), Rights::Delete)}));
        QCOMPARE(w.grdList->gridModel()->dataRowCount(), 2);
        // The rights are shared by the whole process, so the reduced set is not left behind.
        Rights::set({});
    }

    // The record window holds what the table holds: a name cut to its column, a description that
    // refuses text beyond what TEXT takes; the save goes through.
    void editWindowHoldsWhatTheColumnsHold()
    {
        VK_REQUIRE_DB();
        ScriptedDialogs dialogs;
        TFrm_Tool_SerbestRapor_Edit e(0);
        e.show();
        e.txtRaporAdi->setText(QString(400, u'Ş'));
        // "Ş" takes two bytes in UTF-8 and a TEXT column holds 65,535 bytes, so 40,000 letters do
        // not fit although their number is below the limit.
        e.txtRaporAck->setPlainText(QString(40000, u'Ş')); // 80,000 bytes
        // Text that is too long is refused as a whole and not cut, so the box is still empty.
        QVERIFY(e.txtRaporAck->toPlainText().isEmpty());
        e.txtRaporAck->setPlainText(QStringLiteral("Kısa açıklama"));
        e.txtRaporSQL->setPlainText(QStringLiteral("SELECT 1 AS Bir"));
        e.btnKaydet->click();
        QCOMPARE(dialogs.texts(), QStringList());
        QCOMPARE(e.result(), int(QDialog::Accepted));
        // 400 letters were entered and 255 arrive. This limit counts characters and not bytes,
        // since these letters take 510 bytes.
        QCOMPARE(FreeReports::load(dm(), e.savedId())->name, QString(255, u'Ş'));
    }

    void editWindowAsksBeforeClosingUnsaved()
    {
        VK_REQUIRE_DB();
        const int id = store(QStringLiteral("Tesisler"), QString(), QStringLiteral("SELECT 1"));
        ScriptedDialogs dialogs;
        TFrm_Tool_SerbestRapor_Edit e(id);
        e.show();
        // Makes the record differ from what was loaded, which is what brings up the question on
        // closing.
        e.txtRaporSQL->setPlainText(QStringLiteral("SELECT 2"));
        dialogs.answer(Dialogs::No);
        // Goes the way the window is closed without saving. The answer No has been queued before,
        // as the question is asked during this call.
        e.reject();
        QCOMPARE(dialogs.texts(), QStringList{QStringLiteral("Kaydedilmemiş değişiklikler var. Kaydetmek istiyor musunuz?")});
        QVERIFY(!e.isVisible());
        // The window closed and the stored text is the old one, so No drops the change and does
        // not merely cancel the closing.
        QCOMPARE(FreeReports::load(dm(), id)->sql, QStringLiteral("SELECT 1"));
    }
};

// Registers the class with the test program. The moc output follows because Q_OBJECT is used in a
// .cpp file.
VK_TEST(TestFreeReports)
#include "tst_FreeReports.moc"
