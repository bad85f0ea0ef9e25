/*
 * Gives each test its own databases on a shared server, told apart by a random name prefix. A
 * Fixture sets up a temporary program folder and a data module from the environment's settings;
 * install() or installWithAccounts() then creates the databases, and loginToCompany() needs one of
 * them to have run. The destructor finds the databases by prefix and drops them, then the
 * accounts, then the administrator's connection. The login, the program folder and the grid's wait
 * are set for the whole process, so fixtures should not overlap.
 */
#include "support/TestDb.h"

#include <QRandomGenerator>
#include <QSqlDatabase>
#include <QSqlQuery>

#include "admin/Installer.h"
#include "frame/ui/DataGrid.h"
#include "frame/Db.h"
#include "frame/IniFile.h"
#include "frame/Session.h"
#include "frame/platform/ProgramFolder.h"

namespace TestDb {

// Looks only at the environment and does not connect. The reason is optional and is left untouched
// on success.
bool available(QString *why)
{
    if (qEnvironmentVariableIsEmpty("VINKORAL_TEST_DB_PORT")) {
        if (why)
            *why = QStringLiteral("No test database server: run the tests through scripts/test.sh");
        return false;
    }
    return true;
}

DbSettings settings(const QString &prefix)
{
    DbSettings s;
    s.host = qEnvironmentVariable("VINKORAL_TEST_DB_HOST", QStringLiteral("127.0.0.1"));
    // A value that is no number gives port 0.
    s.port = qEnvironmentVariableIntValue("VINKORAL_TEST_DB_PORT");
    s.user = qEnvironmentVariable("VINKORAL_TEST_DB_USER", QStringLiteral("root"));
    s.password = qEnvironmentVariable("VINKORAL_TEST_DB_PASSWORD");
    s.prefix = prefix;
    return s;
}

QString uniquePrefix()
{
    // Six hex digits padded with zeros: 0x2a gives "t00002a_". The fixed length keeps one prefix
    // from being the start of another.
    return QStringLiteral("t%1_").arg(QRandomGenerator::global()->bounded(0x1000000), 6, 16, QLatin1Char('0'));
}

Fixture::Fixture()
    : m_prefix(uniquePrefix())
{
    ProgramFolder::set(m_home.path());
    m_dm = std::make_unique<TDataModul>(home());
    m_dm->configure(settings(m_prefix));
    Session::setLogin({});
    // The windows' tests read small lists and look at them at once: the grid waits for the whole
    // list. The grid's own tests set a short wait to see a list come in the background.
    DataGrid::setFirstScreenWait(-1);
}

Fixture::~Fixture()
{
    if (!m_dm)
        return;
    // An exception leaving a destructor would end the whole test run, so a failed clean-up is
    // swallowed here and below.
    try {
        Query q = m_dm->newScriptQuery(QStringLiteral("information_schema"));
        q.prepare(QStringLiteral("SELECT SCHEMA_NAME FROM information_schema.SCHEMATA WHERE SCHEMA_NAME LIKE ?"));
        // "_" matches any single character in LIKE, so it is escaped: "t00002a_" becomes
        // "t00002a\_%" and matches only names that begin with exactly this prefix.
        q.addBind(QString(m_prefix).replace(u'_', QLatin1String("\\_")) + u'%').exec();
        QStringList names;
        while (q.next())
            names << q.value(0).toString();
        // The names were collected first because the same query object runs the DROP statements,
        // which ends its result set.
        for (const QString &n : names)
            q.exec(QStringLiteral("DROP DATABASE IF EXISTS ") + Sql::ident(n));
    } catch (...) {
    }
    // Must come after the databases are dropped, which uses this module, and before its program
    // account is dropped below.
    m_dm.reset();
    Session::setLogin({});
    const QString admin = QStringLiteral("vk_admin_") + m_prefix;
    if (m_accounts) {
        try {
            for (const QString &user : {programUser(), reportUser()})
                adminExec(QStringLiteral("DROP USER IF EXISTS '%1'@'%'").arg(user));
        } catch (...) {
        }
    }
    // Last, because dropping the accounts may have opened this connection. The false keeps it from
    // being opened again just to be closed.
    if (QSqlDatabase::contains(admin)) {
        QSqlDatabase::database(admin, false).close();
        QSqlDatabase::removeDatabase(admin);
    }
}

void Fixture::install()
{
    Installer::Options o;
    o.companyDb = companyDb();
    o.companyCaption = QStringLiteral("Test Asansör");
    o.year = 2026;
    o.adminPassword = QStringLiteral("admin-pw");
    Installer(*m_dm).install(o);
}

void Fixture::loginToCompany()
{
    Session::Login l;
    // The ids are set directly, not looked up, and count on a fresh installation whose first user
    // and first company have id 1.
    l.userId = 1;
    l.userName = QStringLiteral("Yönetici");
    l.companyId = 1;
    l.companyDb = companyDb();
    l.companyCaption = QStringLiteral("Test Asansör");
    l.year = 2026;
    Session::setLogin(l);
    m_dm->switchCompany(companyDb());
}

QSqlDatabase Fixture::adminConnection()
{
    const QString name = QStringLiteral("vk_admin_") + m_prefix;
    // Later calls get the same connection back by its name, which the destructor also uses to find
    // it.
    if (QSqlDatabase::contains(name))
        return QSqlDatabase::database(name);
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QMYSQL"), name);
    const DbSettings s = settings();
    db.setHostName(s.host);
    db.setPort(s.port);
    db.setUserName(s.user);
    db.setPassword(s.password);
    TDataModul::ensureOpen(db);
    return db;
}

void Fixture::adminExec(const QString &sql)
{
    Query(adminConnection()).exec(sql);
}

void Fixture::installWithAccounts()
{
    Installer::Options o;
    o.companyDb = companyDb();
    o.companyCaption = QStringLiteral("Test Asansör");
    o.year = 2026;
    o.adminPassword = QStringLiteral("admin-pw");
    Installer::Accounts a;
    a.programUser = programUser();
    a.reportUser = reportUser();
    // Set before the installation, so that accounts made by one that fails halfway are dropped
    // too; DROP USER IF EXISTS copes with those never made.
    m_accounts = true;
    Installer(*m_dm).install(o, adminConnection(), a);
}

bool Fixture::setWorkstationSetting(const QString &section, const QString &key, const QString &value)
{
    IniFile ini;
    // The file is loaded first because save() writes from this object; the other keys would be
    // lost otherwise.
    ini.load(home() + QStringLiteral("Ayarlar.ini"));
    ini.setValue(section, key, value);
    return ini.save(home() + QStringLiteral("Ayarlar.ini"));
}

} // namespace TestDb
