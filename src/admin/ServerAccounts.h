#pragma once

#include <QSqlDatabase>
#include <QString>
#include <QStringList>

// The two database accounts of an installation and their rights on the server.
//   program account  everything on its own databases: the central database (prefix + "vinkoral")
//                    and the company databases. With a prefix that is every database whose name
//                    starts with it (so the program can create the next year's company); without
//                    one, or with one that a system database's name starts with ("m" would take in
//                    `mysql`), each database by name; so is a company outside the prefix. Nothing on
//                    the server itself: no FILE, SUPER, PROCESS or GRANT OPTION, nothing on `mysql`.
//   report account   SELECT only, in each company database by name: never the central database,
//                    which holds the users' passwords and the firm's keys. Free reports run on it.
namespace ServerAccounts {

struct Plan
{
    QString host = QStringLiteral("%"); // host part of both accounts ('%', '192.168.1.%', '127.0.0.1')
    QString prefix;                     // database-name prefix of the installation
    QString programUser;
    QString reportUser;
    QStringList companies;              // company databases

    QString centralName() const { return prefix + QStringLiteral("vinkoral"); }
};

// A database name as GRANT reads it, in backticks: "_" and "%" are wildcards there, so they are
// escaped and the grant names that one database. Throws DbError for a name that is not plain.
QString grantName(const QString &database);
// Whether the pattern of the prefix takes in no database of the server's own (`mysql`, `sys`,
// `performance_schema`, `information_schema`); false without a prefix.
bool prefixCoversOwnDatabasesOnly(const QString &prefix);
// The pattern of every database that starts with the prefix (never empty: throws without one).
QString prefixPattern(const QString &prefix);
// 'user'@'host' for SQL text; the user must be a plain name, the host letters, digits and . % _ : / -.
QString account(const QString &user, const QString &host);

// The GRANT statements that give both accounts their rights, in order.
QStringList grants(const Plan &plan);
// The statements an administrator runs on a firm's own server: both accounts with placeholders
// for their passwords, then the grants.
QStringList script(const Plan &plan);

// The stored form of a password for mysql_native_password ("*" and 40 hexadecimal digits), so
// the password itself never appears in SQL text.
QString nativeHash(const QString &password);

// On an administrator's connection: creates both accounts when missing, sets their passwords, takes
// every right they held and gives them exactly those of grants(). Safe to repeat. Throws DbError.
void apply(const QSqlDatabase &admin, const Plan &plan, const QString &programPassword,
           const QString &reportPassword);

// SHOW GRANTS of an account, one statement a line (with its stored password form); empty when the
// account does not exist. Compares one state of the accounts with another.
QString currentGrants(const QSqlDatabase &admin, const QString &user, const QString &host);

// The company databases registered in the central database `sirketler`, read on the given
// connection; none when the central database does not exist yet.
QStringList registeredCompanies(const QSqlDatabase &db, const QString &centralName);

} // namespace ServerAccounts
