#pragma once

#include <QString>
#include <QTemporaryDir>

#include <memory>

#include "frame/DataModule.h"

// The test database server started by scripts/test.sh, and fixtures on it. Every fixture works
// under a database-name prefix of its own, so the central and company databases of one test never
// meet another's; they are dropped when the fixture ends.
namespace TestDb {

// False (with the reason) when the environment names no test server.
bool available(QString *why = nullptr);
DbSettings settings(const QString &prefix = QString());
// "t<6 hex>_" unique in this run.
QString uniquePrefix();

// A fresh program folder and a data module on the test server with its own prefix.
class Fixture
{
public:
    Fixture();
    ~Fixture();

    QString home() const { return m_home.path() + u'/'; }
    QString prefix() const { return m_prefix; }
    QString centralName() const { return m_prefix + QStringLiteral("vinkoral"); }
    QString companyDb() const { return m_prefix + QStringLiteral("demo_2026"); }
    TDataModul &dm() { return *m_dm; }

    // Installs central and company databases with the user admin/"admin-pw" (year 2026).
    void install();
    // The same as an installation with a server administrator does it: the test server's account
    // makes the fixture's program account (rights on the fixture's databases only) and report
    // account (SELECT on the company database), then the program account installs. The data module
    // works on the program account afterwards. Both accounts are dropped with the fixture.
    void installWithAccounts();
    QString programUser() const { return m_prefix + QStringLiteral("app"); }
    QString reportUser() const { return m_prefix + QStringLiteral("rep"); }
    // A connection of its own as the test server's administrator (named by the fixture's prefix);
    // closed and removed with the fixture.
    QSqlDatabase adminConnection();
    // Logs the data module in to the fixture's company (user admin) without the login window.
    void loginToCompany();
    // Runs SQL as the test server's administrator on a connection of its own.
    void adminExec(const QString &sql);
    // Sets a key of the workstation's Ayarlar.ini in the fixture's program folder, keeping the
    // others; false when the file cannot be written.
    bool setWorkstationSetting(const QString &section, const QString &key, const QString &value);

private:
    QTemporaryDir m_home;
    QString m_prefix;
    std::unique_ptr<TDataModul> m_dm;
    bool m_accounts = false;
};

} // namespace TestDb

// Fails the current test function when there is no test server.
#define VK_REQUIRE_DB()                                                                             \
    do {                                                                                            \
        QString why__;                                                                              \
        if (!TestDb::available(&why__))                                                             \
            QFAIL(qPrintable(why__));                                                               \
    } while (0)
