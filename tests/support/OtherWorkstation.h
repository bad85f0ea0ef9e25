#pragma once

#include <QString>
#include <QVariantList>

#include <future>
#include <thread>

namespace TestDb {
class Fixture;
}

// Another workstation on a connection of its own (in a thread of its own): runs one statement in a
// transaction and commits it only once a transaction of this test waits for its lock (this test's
// write of the same key), so this test's check before writing cannot have seen it. That is the race
// the server's unique keys close.
class OtherWorkstation
{
public:
    OtherWorkstation(const TestDb::Fixture &fx, const QString &sql, const QVariantList &binds);
    ~OtherWorkstation();

    // The statement ran (and waits for its commit); otherwise failure() says why.
    bool started() const { return m_failure.isEmpty(); }
    QString failure() const { return m_failure; }
    // Waits until the other workstation has committed.
    void finish();

private:
    void work(const QString &sql, const QVariantList &binds);

    QString m_prefix;
    std::promise<QString> m_started;
    std::thread m_thread;
    QString m_failure;
};
