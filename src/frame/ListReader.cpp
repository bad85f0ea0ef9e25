#include "frame/ListReader.h"

#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QSqlDatabase>
#include <QSqlField>
#include <QSqlRecord>
#include <QThread>

#include <limits>

#include "frame/DataModule.h"
#include "frame/Db.h"

#ifdef __GLIBC__
#include <malloc.h>
#endif

namespace {

QAtomicInt g_readers;

// A part goes to the window at least this often while rows come in, and at most this large.
constexpr int PartMs = 250;
constexpr int PartRows = 100000;

} // namespace

ListReader::ListReader(const Request &request, QObject *parent)
    : QObject(parent)
    , m_request(request)
{
}

ListReader::~ListReader()
{
    if (!m_thread)
        return;
    cancel();
    m_thread->wait();
}

void ListReader::start()
{
    m_thread.reset(QThread::create([this] { run(); }));
    m_thread->start();
}

void ListReader::cancel()
{
    // The flag and the connection's id are each written before the other is read, on both sides
    // with read-modify-write operations: either the reader sees the flag before its first
    // statement, or its connection is ended here.
    if (!m_cancelled.testAndSetOrdered(0, 1))
        return;
    const qint64 id = m_connectionId.fetchAndAddOrdered(0);
    if (id <= 0)
        return;
    // The reader's connection is ended, with whatever statement the server is working on (a sort
    // of a million rows) or is about to start; the reader's thread sees it fail and stops.
    try {
        QSqlDatabase db = QSqlDatabase::database(m_request.connection, false);
        if (db.isOpen())
            Query(db).exec(QStringLiteral("KILL CONNECTION %1").arg(id));
    } catch (const DbError &) {
        // the connection has ended by itself
    }
}

void ListReader::waitForRows(int ms)
{
    waitUntil(ms, [this] { return m_finished || m_rows.rowCount() > 0; });
}

void ListReader::waitForEnd(int ms)
{
    waitUntil(ms, [this] { return m_finished; });
}

void ListReader::waitUntil(int ms, const std::function<bool()> &reached)
{
    QMutexLocker lock(&m_mutex);
    const QDeadlineTimer deadline = ms < 0 ? QDeadlineTimer(QDeadlineTimer::Forever) : QDeadlineTimer(ms);
    while (!reached())
        if (!m_changed.wait(&m_mutex, deadline))
            return;
}

bool ListReader::hasFields() const
{
    QMutexLocker lock(&m_mutex);
    return m_hasFields;
}

QStringList ListReader::fields() const
{
    QMutexLocker lock(&m_mutex);
    return m_fields;
}

QVector<QMetaType> ListReader::types() const
{
    QMutexLocker lock(&m_mutex);
    return m_types;
}

GridStore ListReader::takeRows()
{
    QMutexLocker lock(&m_mutex);
    GridStore rows = std::move(m_rows);
    m_rows.reset(m_types);
    m_notified = false;
    return rows;
}

bool ListReader::finished() const
{
    QMutexLocker lock(&m_mutex);
    return m_finished;
}

QString ListReader::error() const
{
    QMutexLocker lock(&m_mutex);
    return m_error;
}

int ListReader::errorCode() const
{
    QMutexLocker lock(&m_mutex);
    return m_errorCode;
}

void ListReader::hand(GridStore &part, bool last)
{
    bool notify = false;
    {
        QMutexLocker lock(&m_mutex);
        m_rows.append(std::move(part));
        part.reset(m_types);
        m_finished = last;
        notify = !m_notified;
        m_notified = true;
        m_changed.wakeAll();
    }
    if (notify)
        emit ready();
}

int ListReader::readPart(QSqlDatabase &db, const QString &sql, int wholeBelow)
{
    Query q(db);
    q.execList(sql, m_request.binds);
    const QSqlRecord rec = q.raw().record();
    const int n = rec.count();
    {
        QMutexLocker lock(&m_mutex);
        if (!m_hasFields) {
            for (int i = 0; i < n; ++i) {
                m_fields << rec.fieldName(i);
                m_types << rec.field(i).metaType();
            }
            m_rows.reset(m_types);
            m_hasFields = true;
        }
    }
    GridStore part;
    part.reset(types());
    // The driver knows how many rows came: room for them (or for one part) at once.
    const int expected = q.raw().size();
    if (expected > 0)
        part.reserve(qMin(expected, PartRows), 16);
    QVector<QVariant> row(n);
    QElapsedTimer since;
    since.start();
    int count = 0;
    while (q.next()) {
        if (cancelled())
            break;
        for (int i = 0; i < n; ++i)
            row[i] = q.value(i);
        part.appendRow(row);
        ++count;
        if (part.rowCount() >= PartRows || ((count & 1023) == 0 && since.elapsed() >= PartMs)) {
            hand(part, false);
            if (expected > count)
                part.reserve(qMin(expected - count, PartRows), 16);
            since.restart();
        }
    }
    // Fewer rows than asked for: the list is whole, and the window knows it with these rows.
    hand(part, count < wholeBelow || cancelled());
    return count;
}

void ListReader::run()
{
    const QString name = QStringLiteral("connListe#%1").arg(g_readers.fetchAndAddRelaxed(1));
    QString error;
    int code = 0;
    {
        QSqlDatabase db = QSqlDatabase::cloneDatabase(m_request.connection, name);
        try {
            TDataModul::ensureOpen(db);
            Query id(db);
            id.exec(QStringLiteral("SELECT CONNECTION_ID()"));
            m_connectionId.fetchAndStoreOrdered(id.scalar().toLongLong());
            if (m_cancelled.fetchAndAddOrdered(0) == 0) {
                if (m_request.firstPage > 0) {
                    Query tx(db);
                    tx.exec(QStringLiteral("SET SESSION TRANSACTION ISOLATION LEVEL REPEATABLE READ"));
                    tx.exec(QStringLiteral("START TRANSACTION WITH CONSISTENT SNAPSHOT, READ ONLY"));
                    const int first = readPart(db, m_request.sql + QStringLiteral("\nLIMIT %1").arg(m_request.firstPage),
                                               m_request.firstPage);
                    if (first == m_request.firstPage && !cancelled())
                        readPart(db, m_request.sql + QStringLiteral("\nLIMIT %1, 18446744073709551615").arg(m_request.firstPage),
                                 std::numeric_limits<int>::max());
                    tx.exec(QStringLiteral("COMMIT"));
                } else {
                    readPart(db, m_request.sql, std::numeric_limits<int>::max());
                }
            }
        } catch (const DbError &e) {
            error = e.message();
            code = e.nativeCode();
        } catch (const std::exception &e) {
            error = QStringLiteral("Liste okunamadı: ") + QString::fromLocal8Bit(e.what()); // out of memory, say
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(name);
#ifdef __GLIBC__
    // The driver held the whole result while it was read; what it freed goes back to the system.
    malloc_trim(0);
#endif
    {
        QMutexLocker lock(&m_mutex);
        if (m_finished)
            return; // the rows were whole before the connection was put away
        if (!cancelled()) {
            m_error = error;
            m_errorCode = code;
        }
    }
    GridStore none;
    hand(none, true);
}
