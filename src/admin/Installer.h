#pragma once

#include <QSqlDatabase>
#include <QString>
#include <QStringList>

class TDataModul;
struct FirmInfo;

// Creates the central database (prefix + "vinkoral") and a company database on the server the data
// module points at, from the SQL scripts that travel inside the program, registers the company,
// and adds the first user with every right. Every step is safe to repeat: tables are created when
// missing, constant rows inserted when missing, an existing user is left alone.
class Installer
{
public:
    struct Options
    {
        QString companyDb;        // database name of the company
        QString companyCaption;   // caption shown at login
        int year = 0;
        QString adminLogin = QStringLiteral("admin");
        QString adminDisplayName = QStringLiteral("Yönetici");
        QString adminPassword;    // used only when the user does not exist yet
        bool demoData = false;    // sample records (sql/demo) in a company database created by this run
    };

    struct Report
    {
        bool centralCreated = false;
        bool companyCreated = false;
        bool companyRegistered = false;
        bool userCreated = false;
        bool changed = false;     // anything at all differs from before the run
        QStringList lines;        // what was done, one line per step, for the console
    };

    // The installation's two database accounts, made by a server administrator (ServerAccounts).
    // An empty password is generated for an account that does not exist yet; an existing account
    // is never given a password nobody knows (other workstations may use it): that is refused.
    struct Accounts
    {
        QString host = QStringLiteral("%"); // host part of both accounts
        QString programUser;
        QString programPassword;
        QString reportUser;
        QString reportPassword;
    };

    explicit Installer(TDataModul &dm);

    // Throws DbError on a failing statement; the steps before it stay done.
    Report install(const Options &options);

    // With an administrator's connection: first gives both accounts exactly their rights (the
    // program's on its own databases, the report account's SELECT on every registered company and
    // on options.companyDb), then installs as the program account, so that the routines, views and
    // triggers are its own: a dump made on that account holds their bodies. The data module is
    // left on the program account, with the report account set.
    Report install(const Options &options, const QSqlDatabase &admin, const Accounts &accounts);

    // Only the schema (tables, routines, constant rows) of one kind, into an existing or new database.
    void installCentral(const QString &database);
    void installCompany(const QString &database);

    // The script files of a kind ("central" or "company") in the order they run.
    static QStringList scriptFiles(const QString &kind);

    // The firm data of the demo company (its caption as the firm's name).
    static FirmInfo demoFirm(const QString &caption);

private:
    QString snapshot(const QString &database);
    bool databaseExists(const QString &database);
    void runScripts(const QString &kind, const QString &database);

    TDataModul &m_dm;
};
