/*
 * Wraps Qt's SQL classes so that every failed prepare, execution, transaction start or commit
 * arrives as a DbError with the server's text, its error number and the statement. A Query keeps
 * its SQL text for that purpose and, after each execution, notes which columns need decimal
 * handling, which value(int) then applies. The Sql helpers cover what parameters cannot: object
 * names, zero dates and transactions that roll back unless committed.
 */
#include "frame/Db.h"

#include <QRegularExpression>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlField>
#include <QSqlRecord>
#include <QStringDecoder>

DbError::DbError(const QString &message, int nativeCode, const QString &sql)
    : std::runtime_error(message.toStdString())
    , m_message(message)
    , m_code(nativeCode)
    , m_sql(sql)
{
}

bool DbError::connectionLost() const
{
    // 2006 server has gone away, 2013 lost connection during query, 2055 lost connection (reading
    // initial packet / system error); the texts cover drivers that give no number.
    return m_code == 2006 || m_code == 2013 || m_code == 2055
        || m_message.contains(QLatin1String("gone away"), Qt::CaseInsensitive)
        || m_message.contains(QLatin1String("Lost connection"), Qt::CaseInsensitive);
}

Query::Query(const QSqlDatabase &db)
    : m_q(db)
{
}

Query &Query::prepare(const QString &sql)
{
    // Stored before the attempt, so that fail() can put the text into the error.
    m_sql = sql;
    if (!m_q.prepare(sql))
        fail();
    return *this;
}

Query &Query::bind(const QString &name, const QVariant &value)
{
    // Binding reports no error of its own; a wrong name or position shows up when exec() runs.
    m_q.bindValue(name, value);
    return *this;
}

Query &Query::bind(int position, const QVariant &value)
{
    m_q.bindValue(position, value);
    return *this;
}

Query &Query::addBind(const QVariant &value)
{
    m_q.addBindValue(value);
    return *this;
}

Query &Query::exec()
{
    if (!m_q.exec())
        fail();
    // The columns are known only after execution, and each run may return different ones, so the
    // notes are made anew every time.
    noteDecimalColumns();
    return *this;
}

Query &Query::exec(const QString &sql)
{
    m_sql = sql;
    if (!m_q.exec(sql))
        fail();
    noteDecimalColumns();
    return *this;
}

void Query::setExactDecimals()
{
    m_exactDecimals = true;
    // Makes the driver hand numbers over as text, before a conversion to double could drop digits.
    m_q.setNumericalPrecisionPolicy(QSql::HighPrecision);
}

Query &Query::execList(const QString &sql, const QVariantList &binds)
{
    // Qt expects the forward-only mode to be set before the statement is prepared, so this stays
    // first.
    setForwardOnly(true);
    setExactDecimals();
    prepare(sql);
    for (const QVariant &b : binds)
        addBind(b);
    return exec();
}

void Query::noteDecimalColumns()
{
    m_columnKinds.clear();
    if (!m_exactDecimals)
        return;
    const QSqlRecord rec = m_q.record();
    m_columnKinds.resize(rec.count());
    for (int i = 0; i < rec.count(); ++i) {
        const QSqlField f = rec.field(i);
        // The record still describes these columns as Double although their values arrive as text;
        // the kinds 1 and 2 tell value() how to convert them.
        if (f.metaType().id() != QMetaType::Double)
            continue;
        // The MySQL field types DECIMAL (0) and NEWDECIMAL (246); FLOAT and DOUBLE are doubles.
        m_columnKinds[i] = f.typeID() == 0 || f.typeID() == 246 ? 2 : 1;
    }
}

QVariant Query::value(int i) const
{
    const QVariant v = m_q.value(i);
    // Without exact decimals the list of kinds is empty, so every value leaves here unchanged.
    // NULL stays NULL instead of becoming 0.
    if (i < 0 || i >= m_columnKinds.size() || m_columnKinds[i] == 0 || v.isNull() || v.typeId() != QMetaType::QString)
        return v;
    if (m_columnKinds[i] == 1)
        return v.toString().toDouble();
    return Sql::exactDecimal(v.toString());
}

QVariant Query::scalar()
{
    // first() cannot go back on a forward-only query, so there this has to be called before
    // next().
    if (m_q.isSelect() && m_q.first())
        return m_q.value(0);
    return {};
}

namespace {
// The MySQL driver reads the message of a failed prepared statement as Latin-1 although the
// server sends UTF-8, so "Döviz" would arrive as "DÃ¶viz". A text that holds only Latin-1
// characters whose bytes are valid UTF-8 is read again as UTF-8.
QString serverText(const QString &text)
{
    bool plain = true;
    for (const QChar c : text) {
        // Characters above 0xFF cannot come from a Latin-1 reading, so the text was decoded
        // correctly already.
        if (c.unicode() > 0xFF)
            return text;
        plain = plain && c.unicode() < 0x80;
    }
    if (plain)
        return text;
    QStringDecoder utf8(QStringDecoder::Utf8);
    const QString decoded = utf8(text.toLatin1());
    // A correctly read "Döviz" holds the byte F6, which is not valid UTF-8; the decoder reports an
    // error and the text is kept.
    return utf8.hasError() ? text : decoded;
}
} // namespace

void Query::fail()
{
    const QSqlError e = m_q.lastError();
    QString text = serverText(e.databaseText().trimmed());
    if (text.isEmpty())
        text = e.text().trimmed();
    if (text.isEmpty())
        text = QStringLiteral("Bilinmeyen veritabanı hatası");
    // An error code that is not a number becomes 0; connectionLost() then depends on the message
    // text.
    throw DbError(text, e.nativeErrorCode().toInt(), m_sql);
}

namespace Sql {

// Counts digits from the first non-zero one and takes off zeros ending the fraction. "1500.00" has
// 6 digits less 2, so 4, and becomes a double; "0.050" counts 1. "12345678901234567.89" has 19 and
// stays text.
QVariant exactDecimal(const QString &text)
{
    int significant = 0;
    bool leading = true, afterPoint = false;
    int trailingZeros = 0; // zeros at the end of the fraction do not count
    for (QChar c : text) {
        if (c == u'.') {
            afterPoint = true;
            continue;
        }
        if (!c.isDigit())
            continue;
        if (leading && c == u'0')
            continue;
        leading = false;
        ++significant;
        trailingZeros = (afterPoint && c == u'0') ? trailingZeros + 1 : 0;
    }
    if (!afterPoint)
        trailingZeros = 0;
    bool ok = false;
    const double d = text.toDouble(&ok);
    if (ok && significant - trailingZeros <= 15)
        return d;
    return text;
}

bool isPlainName(const QString &name)
{
    static const QRegularExpression re(QStringLiteral("^[A-Za-z0-9_]+$"));
    return re.match(name).hasMatch();
}

// Names cannot be bound as parameters, so they go into the SQL text through this check. The
// backticks let a reserved word serve as a name.
QString ident(const QString &name)
{
    if (!isPlainName(name))
        throw DbError(QStringLiteral("Geçersiz veritabanı nesne adı: \"%1\"").arg(name), 0, QString());
    return u'`' + name + u'`';
}

QString qualified(const QString &database, const QString &table)
{
    return ident(database) + u'.' + ident(table);
}

QVariant date(const QDate &d)
{
    return d.isValid() ? QVariant(d.toString(QStringLiteral("yyyy-MM-dd"))) : QVariant(QStringLiteral("0000-00-00"));
}

QVariant dateTime(const QDateTime &dt)
{
    // Milliseconds are cut off, so a value read back may differ from the one bound.
    return dt.isValid() ? QVariant(dt.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")))
                        : QVariant(QStringLiteral("0000-00-00 00:00:00"));
}

std::optional<int> saveUnlessDuplicate(const std::function<int()> &save)
{
    try {
        return save();
    } catch (const DbError &e) {
        if (e.duplicateKey())
            return std::nullopt;
        throw;
    }
}

Transaction::Transaction(QSqlDatabase db)
    : m_db(db)
{
    if (!m_db.transaction()) {
        const QSqlError e = m_db.lastError();
        throw DbError(e.databaseText().isEmpty() ? e.text() : e.databaseText(), e.nativeErrorCode().toInt(),
                      QStringLiteral("START TRANSACTION"));
    }
    // Reached only when the server accepted the start. After a throw above, the object never
    // existed and its destructor does not run.
    m_open = true;
}

Transaction::~Transaction()
{
    if (m_open)
        m_db.rollback();
}

void Transaction::commit()
{
    if (!m_db.commit()) {
        const QSqlError e = m_db.lastError();
        m_db.rollback();
        // Already rolled back, so the destructor must not do it a second time.
        m_open = false;
        throw DbError(e.databaseText().isEmpty() ? e.text() : e.databaseText(), e.nativeErrorCode().toInt(),
                      QStringLiteral("COMMIT"));
    }
    m_open = false;
}

} // namespace Sql
