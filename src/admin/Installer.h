#pragma once

#include <QString>
#include <QStringList>

class TDataModul;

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

    explicit Installer(TDataModul &dm);

    // Throws DbError on a failing statement; the steps before it stay done.
    Report install(const Options &options);

    // Only the schema (tables, routines, constant rows) of one kind, into an existing or new database.
    void installCentral(const QString &database);
    void installCompany(const QString &database);

    // The script files of a kind ("central" or "company") in the order they run.
    static QStringList scriptFiles(const QString &kind);

private:
    QString snapshot(const QString &database);
    bool databaseExists(const QString &database);
    void runScripts(const QString &kind, const QString &database);

    TDataModul &m_dm;
};
