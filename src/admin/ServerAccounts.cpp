/*
 * Builds and applies the SQL text that gives an installation its two database accounts. grants()
 * is the core: it checks the plan, then turns the prefix and the company list into GRANT
 * statements. script() puts CREATE USER lines with placeholders in front of them, and apply() runs
 * them on a connection after resetting both accounts. Names cannot be bound as parameters in such
 * statements, so account(), grantName() and prefixPattern() check them and throw DbError before
 * they enter the text.
 */
#include "admin/ServerAccounts.h"

#include <QCryptographicHash>
#include <QRegularExpression>

#include "frame/Db.h"

namespace ServerAccounts {

namespace {

DbError badName(const QString &what, const QString &name)
{
    return DbError(QStringLiteral("Geçersiz %1: \"%2\"").arg(what, name), 0, QString());
}

// Rejects a name that is not plain, then puts a backslash before each underscore: "vk_2024"
// becomes "vk\_2024", which GRANT matches literally.
QString escaped(const QString &name)
{
    if (!Sql::isPlainName(name))
        throw badName(QStringLiteral("veritabanı adı"), name);
    return QString(name).replace(u'_', QLatin1String("\\_"));
}

// Each company once, in the given order, never the central database.
QStringList companyDatabases(const Plan &plan)
{
    QStringList out;
    for (const QString &c : plan.companies)
        if (c.compare(plan.centralName(), Qt::CaseInsensitive) != 0 && !out.contains(c, Qt::CaseInsensitive))
            out << c;
    return out;
}

// Run for its exceptions; the texts it builds are dropped. Company names are not looked at here,
// they are checked when grants() quotes them.
void checkPlan(const Plan &plan)
{
    account(plan.programUser, plan.host);
    account(plan.reportUser, plan.host);
    if (plan.programUser.compare(plan.reportUser, Qt::CaseInsensitive) == 0)
        throw DbError(QStringLiteral("Program hesabı ile rapor hesabı aynı olamaz: \"%1\"").arg(plan.programUser), 0, QString());
    escaped(plan.centralName());
}

} // namespace

QString grantName(const QString &database)
{
    return u'`' + escaped(database) + u'`';
}

bool prefixCoversOwnDatabasesOnly(const QString &prefix)
{
    if (prefix.isEmpty())
        return false;
    // The test asks whether a system name starts with the prefix, not the reverse: "sys" is
    // refused, "sys_" passes because no listed name begins with it.
    for (const char *system : {"mysql", "sys", "performance_schema", "information_schema"})
        if (QLatin1String(system).startsWith(prefix, Qt::CaseInsensitive))
            return false;
    return true;
}

QString prefixPattern(const QString &prefix)
{
    if (prefix.isEmpty())
        throw badName(QStringLiteral("ön ek"), prefix);
    return u'`' + escaped(prefix) + QStringLiteral("%`");
}

QString account(const QString &user, const QString &host)
{
    if (!Sql::isPlainName(user))
        throw badName(QStringLiteral("hesap adı"), user);
    // The host lands between single quotes, so the pattern admits no quote, backslash or space.
    static const QRegularExpression hostPattern(QStringLiteral("^[A-Za-z0-9.%_:/-]+$"));
    if (!hostPattern.match(host).hasMatch())
        throw badName(QStringLiteral("hesap makinası"), host);
    return QStringLiteral("'%1'@'%2'").arg(user, host);
}

// With prefix "vk_" and companies "vk_2024" and "Eski" this gives four statements: ALL on the
// pattern, ALL on "Eski", then SELECT on each of the two for the report account. Without a prefix
// the central database and each company get an ALL line of their own.
QStringList grants(const Plan &plan)
{
    checkPlan(plan);
    const QString program = account(plan.programUser, plan.host);
    const QString report = account(plan.reportUser, plan.host);
    const QStringList companies = companyDatabases(plan);
    QStringList out;
    // The databases the prefix's pattern does not cover are granted by name.
    const bool pattern = prefixCoversOwnDatabasesOnly(plan.prefix);
    if (pattern)
        out << QStringLiteral("GRANT ALL PRIVILEGES ON %1.* TO %2").arg(prefixPattern(plan.prefix), program);
    // The comparison is case-sensitive: a name that differs from the prefix in case gets its own
    // grant beside the pattern.
    for (const QString &database : QStringList{plan.centralName()} + companies)
        if (!pattern || !database.startsWith(plan.prefix))
            out << QStringLiteral("GRANT ALL PRIVILEGES ON %1.* TO %2").arg(grantName(database), program);
    for (const QString &c : companies)
        out << QStringLiteral("GRANT SELECT ON %1.* TO %2").arg(grantName(c), report);
    return out;
}

QStringList script(const Plan &plan)
{
    checkPlan(plan);
    QStringList out;
    out << QStringLiteral("CREATE USER %1 IDENTIFIED BY '<program hesabının şifresi>'").arg(account(plan.programUser, plan.host));
    out << QStringLiteral("CREATE USER %1 IDENTIFIED BY '<rapor hesabının şifresi>'").arg(account(plan.reportUser, plan.host));
    out << grants(plan);
    return out;
}

QString nativeHash(const QString &password)
{
    // The second digest runs over the 20 raw bytes of the first, not over its hexadecimal text.
    const QByteArray once = QCryptographicHash::hash(password.toUtf8(), QCryptographicHash::Sha1);
    return u'*' + QString::fromLatin1(QCryptographicHash::hash(once, QCryptographicHash::Sha1).toHex().toUpper());
}

void apply(const QSqlDatabase &admin, const Plan &plan, const QString &programPassword, const QString &reportPassword)
{
    // Built before the first statement runs, so a bad name or a missing password throws while both
    // accounts are still untouched.
    const QStringList statements = grants(plan);
    if (programPassword.isEmpty() || reportPassword.isEmpty())
        throw DbError(QStringLiteral("Veritabanı hesapları şifresiz oluşturulmaz."), 0, QString());
    Query q(admin);
    for (const auto &[user, password] : {std::pair{plan.programUser, programPassword}, std::pair{plan.reportUser, reportPassword}}) {
        const QString who = account(user, plan.host);
        const QString identified = QStringLiteral(" IDENTIFIED WITH mysql_native_password AS '%1'").arg(nativeHash(password));
        // CREATE USER IF NOT EXISTS leaves an existing account as it is, so ALTER USER follows to
        // set the password in both cases.
        q.exec(QStringLiteral("CREATE USER IF NOT EXISTS ") + who + identified);
        q.exec(QStringLiteral("ALTER USER ") + who + identified);
        // Whatever the account held before (an older installation gave the program every right on
        // the server) goes; the grants below are all it keeps.
        q.exec(QStringLiteral("REVOKE ALL PRIVILEGES, GRANT OPTION FROM ") + who);
    }
    for (const QString &g : statements)
        q.exec(g);
}

QString currentGrants(const QSqlDatabase &admin, const QString &user, const QString &host)
{
    const QString who = account(user, host);
    Query q(admin);
    // SHOW GRANTS fails for an account the server does not know, hence the count first.
    q.prepare(QStringLiteral("SELECT COUNT(*) FROM mysql.user WHERE User = ? AND Host = ?"));
    q.addBind(user).addBind(host).exec();
    if (q.scalar().toInt() == 0)
        return QString();
    q.exec(QStringLiteral("SHOW GRANTS FOR ") + who);
    QStringList lines;
    while (q.next())
        lines << q.value(0).toString();
    return lines.join(u'\n');
}

QStringList registeredCompanies(const QSqlDatabase &db, const QString &centralName)
{
    Query q(db);
    // Looks for the table first, so a server without the central database gives an empty list
    // instead of an SQL error.
    q.prepare(QStringLiteral("SELECT TABLE_NAME FROM information_schema.TABLES WHERE TABLE_SCHEMA = ? AND TABLE_NAME = 'sirketler'"));
    q.addBind(centralName).exec();
    if (!q.next())
        return {};
    q.exec(QStringLiteral("SELECT `Sirket` FROM ") + Sql::qualified(centralName, QStringLiteral("sirketler"))
           + QStringLiteral(" ORDER BY `Id`"));
    QStringList out;
    while (q.next())
        out << q.value(0).toString().trimmed();
    return out;
}

} // namespace ServerAccounts
