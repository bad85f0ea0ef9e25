#pragma once

#include <QObject>
#include <QSqlDatabase>
#include <QString>

#include <optional>

#include "frame/Db.h"

// The settings one connection is opened with.
struct DbSettings
{
    QString host = QStringLiteral("127.0.0.1");
    QString user = QStringLiteral("root");
    QString password;
    int port = 3306;
    int webPort = 80;
    QString prefix;
    // The account free reports run on: it may only SELECT, and only in company databases. Empty
    // when none is set up; free reports are then refused.
    QString reportUser;
    QString reportPassword;

    QString centralName() const { return prefix + QStringLiteral("vinkoral"); }
};

// The data module: owns the program's four connections to the main machine and the helpers
// through which every part of the program runs SQL.
//   connAsansor  the company connection; every window's queries. Central database until login,
//                the company database after it.
//   connImg      second connection to the company database for large binary columns.
//   connScript   schema scripts; its default database is switched per step.
//   connTest     only for trying out settings typed into the connection windows.
// Connections open on first use. All of them speak UTF-8 (utf8mb4), use protocol compression, a
// 50 s connect time-out, and the strict session settings the zero dates need.
class TDataModul : public QObject
{
    Q_OBJECT
public:
    // Creates the connections and runs baglan() on P/mysql.config.
    explicit TDataModul(const QString &programFolder, QObject *parent = nullptr);
    ~TDataModul() override;

    static TDataModul *instance();

    // The settings of a mysql.config file (defaults for what it does not hold).
    static DbSettings readSettings(const QString &file);
    // Writes every setting, the report account's too, into a mysql.config file (scrambled, readable
    // by its owner only); other keys of the file stay. False when the file cannot be written.
    static bool writeSettings(const QString &file, const DbSettings &settings);

    // Reads mysql.config, stores host, prefix, central name, port and web port in the session,
    // and points connAsansor, connScript and connImg at the central database (closed).
    void baglan();
    // The same from given settings (connection windows, tests); nothing is read or written.
    void configure(const DbSettings &settings);

    QSqlDatabase connAsansor() const;
    QSqlDatabase connImg() const;
    QSqlDatabase connScript() const;
    QSqlDatabase connTest() const;

    // A query on the company connection, opened first when needed. Throws DbError when the
    // connection cannot be opened.
    Query newCompanyQuery();
    // Executes a statement on the company connection; on error false, and when asked the error box
    // "HATA : ( Sorgu = <sql> ) <message>".
    bool runStatement(const QString &sql, bool reportErrors);
    // A query on connScript after giving it the database as default (empty: the company database).
    Query newScriptQuery(const QString &database);
    // Whether the table exists in the database (empty: connScript's default); never throws.
    bool tableExists(const QString &table, const QString &database);

    // `central`.`table` for SQL text.
    QString central(const QString &table) const;
    QString centralName() const { return m_settings.centralName(); }
    const DbSettings &settings() const { return m_settings; }

    // Opens the connection when it is closed and sets the session variables; throws DbError.
    static void ensureOpen(QSqlDatabase db);
    // Re-opens the company connection (after the server dropped it).
    void reconnectCompany();
    // Points the company and image connections at another database and opens them.
    void switchCompany(const QString &database);
    // Tries settings on connTest: the program's account on the central database, then the report
    // account (when one is set) without a default database. The server's message on failure (for
    // the report account led by its name), nothing on success.
    std::optional<QString> tryConnection(const DbSettings &settings);
    // Closes script, image and company connections, in that order.
    void disconnectAll();

    QString programFolder() const { return m_folder; }

private:
    static void setup(QSqlDatabase db, const DbSettings &s, const QString &database);

    QString m_folder;
    QString m_suffix;
    DbSettings m_settings;
};
