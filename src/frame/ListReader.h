#pragma once

#include <QAtomicInteger>
#include <QMetaType>
#include <QMutex>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <QVector>
#include <QWaitCondition>

#include <functional>
#include <memory>

#include "frame/GridStore.h"

class QThread;

// Reads a list query in a thread of its own, on a connection of its own made like the given one
// (Qt SQL connections belong to one thread), and hands the rows over in parts as they are read, so
// the window keeps answering while a large list comes in.
//
// With a first page, the first rows are read on their own ("LIMIT n": the server finds them by
// index without sorting the whole list) and then the rest, both in one read-only snapshot, so the
// two parts are exactly the list that one statement would give. That needs an order that is total
// (the list's key as the last sort key).
class ListReader : public QObject
{
    Q_OBJECT
public:
    struct Request
    {
        QString connection; // the name of the connection to copy: server, account, database
        QString sql;
        QVariantList binds;
        int firstPage = 0;  // rows read on their own first; 0: one statement
    };

    explicit ListReader(const Request &request, QObject *parent = nullptr);
    // Stops a read that is still going and waits for its thread.
    ~ListReader() override;

    void start();
    // Stops the read: the reader's connection is ended on the server with the statement running on
    // it (an account may end its own connections), rows not yet read are dropped.
    void cancel();

    // Waits until rows are ready or the read has ended, at most `ms` (negative: without limit).
    void waitForRows(int ms);
    // Waits until the read has ended, at most `ms` (negative: without limit).
    void waitForEnd(int ms);

    // The fields, once the statement has run.
    bool hasFields() const;
    QStringList fields() const;
    QVector<QMetaType> types() const;
    // The rows read since the last call.
    GridStore takeRows();
    bool finished() const;
    bool cancelled() const { return m_cancelled.loadRelaxed() != 0; }
    // The server's message when the read failed (empty when it did not, or was cancelled).
    QString error() const;
    int errorCode() const;

signals:
    // Rows are ready or the read has ended (sent from the reader's thread; once until takeRows()).
    void ready();

private:
    void run();
    // Waits (the mutex held while `reached` is asked) until it says so, at most `ms`.
    void waitUntil(int ms, const std::function<bool()> &reached);
    // Reads one statement, handing its rows over in parts; fewer rows than `wholeBelow` end the list.
    int readPart(class QSqlDatabase &db, const QString &sql, int wholeBelow);
    void hand(GridStore &part, bool last);

    const Request m_request;
    std::unique_ptr<QThread> m_thread;
    QAtomicInteger<int> m_cancelled = 0;
    QAtomicInteger<qint64> m_connectionId = 0;

    mutable QMutex m_mutex;
    QWaitCondition m_changed;
    bool m_hasFields = false;
    QStringList m_fields;
    QVector<QMetaType> m_types;
    GridStore m_rows;
    bool m_finished = false;
    bool m_notified = false;
    QString m_error;
    int m_errorCode = 0;
};
