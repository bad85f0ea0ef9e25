#pragma once

#include <QDate>
#include <QDateTime>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QVariant>
#include <QVector>

#include <functional>
#include <optional>
#include <stdexcept>

// A failed database operation. The message is the server's (or the driver's) text; what was being
// done is added by whoever shows it.
class DbError : public std::runtime_error
{
public:
    DbError(const QString &message, int nativeCode, const QString &sql);

    QString message() const { return m_message; }
    int nativeCode() const { return m_code; }
    QString sql() const { return m_sql; }
    // The connection to the server is gone (server restarted, thread killed, network lost).
    bool connectionLost() const;
    // The server refused a value that a unique key already holds (error 1062).
    bool duplicateKey() const { return m_code == 1062; }

private:
    QString m_message;
    int m_code;
    QString m_sql;
};

// A query on one connection that throws DbError instead of returning false. Values always travel
// as bound parameters; SQL text carries only our own identifiers and numbers.
class Query
{
public:
    explicit Query(const QSqlDatabase &db);

    // Rows are read once, front to back (large lists: no second copy in the driver).
    void setForwardOnly(bool on) { m_q.setForwardOnly(on); }

    // Prepares a statement with named (":name") or positional ("?") parameters.
    Query &prepare(const QString &sql);
    Query &bind(const QString &name, const QVariant &value);
    Query &bind(int position, const QVariant &value);
    Query &addBind(const QVariant &value);
    // Runs the prepared statement.
    Query &exec();
    // Runs a statement without parameters (DDL, scripts, CALL): plain text protocol.
    Query &exec(const QString &sql);

    // DECIMAL columns without lost digits (call before exec()): the server's text of a DECIMAL
    // value becomes a double when a double holds every one of its digits, and stays that exact
    // text otherwise ("12345678901234567.89"). DOUBLE columns read as doubles either way.
    void setExactDecimals();
    // Runs a list's statement as lists are read: front to back, exact decimals, bound values.
    Query &execList(const QString &sql, const QVariantList &binds);

    bool next() { return m_q.next(); }
    bool first() { return m_q.first(); }
    QVariant value(int i) const;
    QVariant value(const QString &name) const { return m_q.value(name); }
    int numRowsAffected() const { return m_q.numRowsAffected(); }
    QVariant lastInsertId() const { return m_q.lastInsertId(); }
    QSqlQuery &raw() { return m_q; }
    QString sql() const { return m_sql; }

    // First column of the first row, or an invalid value when there is no row.
    QVariant scalar();

private:
    [[noreturn]] void fail();
    void noteDecimalColumns();

    QSqlQuery m_q;
    QString m_sql;
    bool m_exactDecimals = false;
    // With exact decimals: per column 0 as read, 1 a double read as text, 2 a DECIMAL.
    QVector<char> m_columnKinds;
};

namespace Sql {

// A DECIMAL value's text as the program holds it: a double when a double holds every digit (at
// most 15 significant ones), else the text itself, so no digit is lost.
QVariant exactDecimal(const QString &text);

// Checks that a name may be put into SQL text ([A-Za-z0-9_]+) and quotes it with backticks.
// Throws DbError for anything else.
QString ident(const QString &name);
bool isPlainName(const QString &name);

// Qualified central table: `<central>`.`table`.
QString qualified(const QString &database, const QString &table);

// Dates bound to SQL: an invalid date ("not set") becomes the zero date.
QVariant date(const QDate &d);
QVariant dateTime(const QDateTime &dt);

// The id a save returned, or nothing when the server refused the save as a duplicate of a unique
// key (another workstation saved the same value first); every other error is thrown on.
std::optional<int> saveUnlessDuplicate(const std::function<int()> &save);

// A transaction on one connection: commits in commit(), rolls back when left without commit.
class Transaction
{
public:
    explicit Transaction(QSqlDatabase db);
    ~Transaction();
    void commit();
    Transaction(const Transaction &) = delete;
    Transaction &operator=(const Transaction &) = delete;

private:
    QSqlDatabase m_db;
    bool m_open = false;
};

} // namespace Sql
