/*
 * Gives the program its database access: it registers four named MySQL connections, fills them
 * with settings read from the settings file, and opens each one only when a query is wanted.
 * Settings flow from readSettings through configure into setup, which needs a closed connection,
 * because host, account and database name take effect at the next open. Queries reach the server
 * through ensureOpen, which turns a failed open into DbError and prepares the session. The
 * QSqlDatabase values passed around are handles to the same registered connections, so a change
 * through one copy is seen by all.
 */
#include "frame/DataModule.h"

#include <QAtomicInt>
#include <QSqlError>

#include "frame/ConnectIni.h"
#include "frame/Dialogs.h"
#include "frame/Session.h"

namespace {
// The module created last. Destroying it leaves nullptr here, even if an earlier module still
// exists.
TDataModul *g_instance = nullptr;
// Gives each module its own name suffix (#0, #1, ...). Qt replaces a connection when a name is
// registered twice, so without it a second module would take over the first one's connections.
QAtomicInt g_counter;

const char *kOptions = "CLIENT_COMPRESS=1;MYSQL_OPT_CONNECT_TIMEOUT=50";
} // namespace

TDataModul::TDataModul(const QString &programFolder, QObject *parent)
    : QObject(parent)
    , m_folder(programFolder)
    , m_suffix(QStringLiteral("#") + QString::number(g_counter.fetchAndAddRelaxed(1)))
{
    for (const char *name : {"connAsansor", "connImg", "connScript", "connTest"}) {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QMYSQL"), QLatin1String(name) + m_suffix);
        db.setConnectOptions(QString::fromLatin1(kOptions));
    }
    g_instance = this;
    // Has to come after the loop, since it looks the connections up by name.
    baglan();
}

TDataModul::~TDataModul()
{
    disconnectAll();
    connTest().close();
    // Qt wants no handle or query on a connection left when it is removed, so queries taken from
    // this module must be gone by now.
    for (const char *name : {"connAsansor", "connImg", "connScript", "connTest"})
        QSqlDatabase::removeDatabase(QLatin1String(name) + m_suffix);
    if (g_instance == this)
        g_instance = nullptr;
}

TDataModul *TDataModul::instance() { return g_instance; }

// The false stops Qt from opening the connection during the lookup. Opened that way it would skip
// the name check and the session statements of ensureOpen.
QSqlDatabase TDataModul::connAsansor() const { return QSqlDatabase::database(QStringLiteral("connAsansor") + m_suffix, false); }
QSqlDatabase TDataModul::connImg() const { return QSqlDatabase::database(QStringLiteral("connImg") + m_suffix, false); }
QSqlDatabase TDataModul::connScript() const { return QSqlDatabase::database(QStringLiteral("connScript") + m_suffix, false); }
QSqlDatabase TDataModul::connTest() const { return QSqlDatabase::database(QStringLiteral("connTest") + m_suffix, false); }

DbSettings TDataModul::readSettings(const QString &file)
{
    TUnit_ConnectIni ini(file);
    DbSettings s;
    s.host = ini.Host();
    s.user = ini.User();
    s.password = ini.Pass();
    s.port = ini.Port();
    s.webPort = ini.WebPort();
    s.prefix = ini.OnEk().trimmed();
    // Trimmed so that a name of blanks counts as no report account in tryConnection. The passwords
    // stay untouched, because a space may belong to them.
    s.reportUser = ini.ReportUser().trimmed();
    s.reportPassword = ini.ReportPass();
    return s;
}

// Covers the same eight values as readSettings; a new setting has to be added to both, or it is
// lost on the way through the file.
bool TDataModul::writeSettings(const QString &file, const DbSettings &s)
{
    TUnit_ConnectIni ini(file);
    ini.setHost(s.host);
    ini.setUser(s.user);
    ini.setPass(s.password);
    ini.setPort(s.port);
    ini.setWebPort(s.webPort);
    ini.setOnEk(s.prefix);
    ini.setReportUser(s.reportUser);
    ini.setReportPass(s.reportPassword);
    return ini.DosyaKaydet();
}

void TDataModul::baglan()
{
    // The folder and the file name are joined as they are, so programFolder must end with a
    // separator.
    configure(readSettings(m_folder + QStringLiteral("mysql.config")));
}

void TDataModul::configure(const DbSettings &s)
{
    m_settings = s;
    Session::Connection c;
    c.host = s.host;
    c.portText = QString::number(s.port);
    // The default web port is stored as empty text: 80 gives "", 8080 gives "8080".
    c.webPortText = s.webPort == 80 ? QString() : QString::number(s.webPort);
    c.prefix = s.prefix;
    c.centralName = s.centralName();
    Session::setConnection(c);

    // Leads the company and image connections back to the central database even after
    // switchCompany. connTest is left out because tryConnection fills it on every attempt.
    for (QSqlDatabase db : {connAsansor(), connScript(), connImg()}) {
        db.close();
        setup(db, s, s.centralName());
    }
}

void TDataModul::setup(QSqlDatabase db, const DbSettings &s, const QString &database)
{
    db.setHostName(s.host);
    db.setUserName(s.user);
    db.setPassword(s.password);
    db.setPort(s.port);
    db.setDatabaseName(database);
    db.setConnectOptions(QString::fromLatin1(kOptions));
}

void TDataModul::ensureOpen(QSqlDatabase db)
{
    // isOpen() reports Qt's own state, not the server's: a connection the server dropped still
    // counts as open. That is why reconnectCompany closes before it calls this.
    if (db.isOpen())
        return;
    // A database name that is not a plain name never reaches the server.
    if (!db.databaseName().isEmpty() && !Sql::isPlainName(db.databaseName()))
        throw DbError(QStringLiteral("Geçersiz veritabanı adı: \"%1\"").arg(db.databaseName()), 0, QString());
    if (!db.open()) {
        const QSqlError e = db.lastError();
        QString text = e.databaseText().trimmed();
        if (text.isEmpty())
            text = e.text().trimmed();
        throw DbError(text, e.nativeErrorCode().toInt(), QString());
    }
    Query q(db);
    q.exec(QStringLiteral("SET NAMES utf8mb4"));
    // Session variables are lost with the connection, so they are set again after every open. The
    // mode is strict but leaves out NO_ZERO_DATE; with that added, the server would refuse the
    // "0000-00-00" that Sql::date binds for a date that is not set.
    q.exec(QStringLiteral("SET SESSION sql_mode = 'STRICT_TRANS_TABLES,ERROR_FOR_DIVISION_BY_ZERO,NO_ENGINE_SUBSTITUTION'"));
}

Query TDataModul::newCompanyQuery()
{
    QSqlDatabase db = connAsansor();
    ensureOpen(db);
    return Query(db);
}

// A connection that cannot be opened ends here as well, as the query is created inside the try.
// Exceptions other than DbError pass through.
bool TDataModul::runStatement(const QString &sql, bool reportErrors)
{
    try {
        newCompanyQuery().exec(sql);
        return true;
    } catch (const DbError &e) {
        if (reportErrors)
            Dialogs::messageBox(QStringLiteral("HATA : ( Sorgu = ") + sql + QStringLiteral(" ) ") + e.message(),
                                Dialogs::Error);
        return false;
    }
}

Query TDataModul::newScriptQuery(const QString &database)
{
    QSqlDatabase db = connScript();
    // A new default database counts only from the next open. Closing also ends earlier queries on
    // connScript, so finish reading one before asking for another.
    db.close();
    db.setDatabaseName(database.isEmpty() ? Session::login().companyDb : database);
    ensureOpen(db);
    return Query(db);
}

bool TDataModul::tableExists(const QString &table, const QString &database)
{
    try {
        Query q = newScriptQuery(database);
        // Read back after newScriptQuery, which has replaced an empty name by the company
        // database.
        const QString schema = connScript().databaseName();
        q.prepare(QStringLiteral("SELECT Table_Name FROM information_schema.TABLES WHERE Table_Schema = ? AND Table_Name = ?"));
        q.addBind(schema).addBind(table).exec();
        return q.next();
    } catch (...) {
        // An unreachable server gives the same answer as a missing table.
        return false;
    }
}

QString TDataModul::central(const QString &table) const
{
    return Sql::qualified(m_settings.centralName(), table);
}

void TDataModul::reconnectCompany()
{
    QSqlDatabase db = connAsansor();
    db.close();
    ensureOpen(db);
}

void TDataModul::switchCompany(const QString &database)
{
    // Checked before anything is closed, so a bad name leaves both connections working.
    if (!Sql::isPlainName(database))
        throw DbError(QStringLiteral("Geçersiz şirket veritabanı adı: \"%1\"").arg(database), 0, QString());
    QSqlDatabase company = connAsansor();
    QSqlDatabase img = connImg();
    const QString previous = company.databaseName();
    try {
        company.close();
        company.setDatabaseName(database);
        ensureOpen(company);
        img.close();
        setup(img, m_settings, database);
        ensureOpen(img);
    } catch (...) {
        // Never leave the program half switched: both connections go back to where they were.
        company.close();
        // Both connections stay closed after the way back; the next ensureOpen opens them on the
        // previous database.
        company.setDatabaseName(previous);
        img.close();
        setup(img, m_settings, previous);
        throw;
    }
}

std::optional<QString> TDataModul::tryConnection(const DbSettings &s)
{
    QSqlDatabase db = connTest();
    const auto attempt = [&db](const DbSettings &settings, const QString &database) -> std::optional<QString> {
        db.close();
        setup(db, settings, database);
        try {
            ensureOpen(db);
            db.close();
            return std::nullopt;
        } catch (const DbError &e) {
            db.close();
            return e.message();
        }
    };
    if (const auto error = attempt(s, s.centralName()))
        return error;
    if (s.reportUser.isEmpty())
        return std::nullopt;
    DbSettings report = s;
    report.user = s.reportUser;
    report.password = s.reportPassword;
    // The empty database name passes the check in ensureOpen and connects without a default
    // database, so only the account itself is tested.
    if (const auto error = attempt(report, QString()))
        return QStringLiteral("Rapor hesabı %1: %2").arg(s.reportUser, *error);
    return std::nullopt;
}

// The connections stay registered with their settings, so ensureOpen can open them again.
void TDataModul::disconnectAll()
{
    connScript().close();
    connImg().close();
    connAsansor().close();
}
