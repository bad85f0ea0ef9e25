/*
 * Holds a row lock from a second connection until somebody waits for it. The constructor starts a
 * worker thread and blocks until the worker reports through the promise: an empty string once the
 * statement has run, or the error text. The worker then polls the server for a lock wait and
 * commits, while finish() or the destructor joins it.
 */
#include "support/OtherWorkstation.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QThread>

#include "support/TestDb.h"

OtherWorkstation::OtherWorkstation(const TestDb::Fixture &fx, const QString &sql, const QVariantList &binds)
    : m_prefix(fx.prefix())
{
    std::future<QString> started = m_started.get_future();
    // The lambda copies sql and binds because the thread outlives the constructor's arguments.
    m_thread = std::thread([this, sql, binds] { work(sql, binds); });
    m_failure = started.get();
}

OtherWorkstation::~OtherWorkstation()
{
    finish();
}

void OtherWorkstation::finish()
{
    if (m_thread.joinable())
        m_thread.join();
}

void OtherWorkstation::work(const QString &sql, const QVariantList &binds)
{
    const DbSettings settings = TestDb::settings(m_prefix);
    const QString connection = QStringLiteral("diger_istasyon_") + m_prefix;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QMYSQL"), connection);
        db.setHostName(settings.host);
        db.setPort(settings.port);
        db.setUserName(settings.user);
        db.setPassword(settings.password);
        if (!db.open()) {
            m_started.set_value(db.lastError().text());
        } else {
            QSqlQuery q(db);
            q.exec(QStringLiteral("START TRANSACTION"));
            q.prepare(sql);
            for (const QVariant &b : binds)
                q.addBindValue(b);
            if (!q.exec()) {
                m_started.set_value(q.lastError().text());
            } else {
                m_started.set_value(QString());
                // At most 3000 rounds of 10 ms, about 30 seconds plus query time; after that it
                // commits even if nobody waited, so finish() cannot hang on this loop.
                for (int i = 0; i < 3000; ++i) {
                    QSqlQuery w(db);
                    w.exec(QStringLiteral("SELECT COUNT(*) FROM information_schema.INNODB_TRX WHERE trx_state = 'LOCK WAIT'"));
                    if (w.next() && w.value(0).toInt() > 0)
                        break;
                    QThread::msleep(10);
                }
                q.exec(QStringLiteral("COMMIT"));
            }
        }
        db.close();
    }
    // Has to follow the inner block: Qt wants db and its queries destroyed before their connection
    // is removed.
    QSqlDatabase::removeDatabase(connection);
}
