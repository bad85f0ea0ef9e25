/*
 * Stores the free reports, runs one and exports its rows. The stored texts are read and written
 * over the company connection, while run() executes a text on a short-lived ReportConnection and
 * copies the complete result into memory. exportRows() takes such fields and rows and chooses
 * between workbook and CSV by their number; in a CSV file the header and the cells alike pass
 * through csvField(). Database errors leave as DbError exceptions, whereas the file functions
 * return false and give the reason through the error pointer, if there is one.
 */
#include "reporting/FreeReports.h"

#include <QAtomicInt>
#include <QDate>
#include <QDateTime>
#include <QLocale>
#include <QRegularExpression>
#include <QSaveFile>
#include <QSqlDatabase>
#include <QSqlRecord>
#include <QTime>

#include "frame/DataModule.h"
#include "frame/Db.h"
#include "frame/Documents.h"
#include "frame/TextHelpers.h"
#include "frame/XlsxWriter.h"

namespace FreeReports {

namespace {

// A connection of its own for one run of a report, made like the company connection and removed
// again afterwards. Its session is read-only, so whatever the stored text does, every transaction
// on it (also one that an implicit commit starts) is read-only.
class ReportConnection
{
public:
    // Qt keeps connections by name, so each run needs a name of its own: the first is
    // connSerbestRapor#0, the next connSerbestRapor#1. The atomic counter keeps the names distinct
    // even when runs overlap, so one run cannot close the connection of another.
    explicit ReportConnection(TDataModul &dm)
        : m_name(QStringLiteral("connSerbestRapor#%1").arg(s_counter.fetchAndAddRelaxed(1)))
    {
        const DbSettings &s = dm.settings();
        // None, or the program's own account (which may write): nothing runs.
        if (s.reportUser.isEmpty() || s.reportUser.compare(s.user, Qt::CaseInsensitive) == 0)
            throw DbError(NoReportAccountText, 0, QString());
        // The company connection's server and database, on the report account.
        QSqlDatabase clone = QSqlDatabase::cloneDatabase(dm.connAsansor(), m_name);
        // The clone starts with the company connection's user and password, so both are replaced
        // before ensureOpen() opens it.
        clone.setUserName(s.reportUser);
        clone.setPassword(s.reportPassword);
        // The destructor does not run for an object whose constructor throws, so the registered
        // connection is released here before the error goes on.
        try {
            TDataModul::ensureOpen(db());
            Query(db()).exec(QStringLiteral("SET SESSION TRANSACTION READ ONLY"));
        } catch (...) {
            release();
            throw;
        }
    }
    ~ReportConnection() { release(); }
    // A copy would close and remove the same named connection a second time.
    ReportConnection(const ReportConnection &) = delete;
    ReportConnection &operator=(const ReportConnection &) = delete;

    // The false keeps the lookup from opening the connection, which is left to ensureOpen().
    QSqlDatabase db() const { return QSqlDatabase::database(m_name, false); }

private:
    void release()
    {
        // The handle is a temporary that is gone at the end of this statement, because Qt expects
        // no handle to be in use when removeDatabase() is called.
        db().close();
        QSqlDatabase::removeDatabase(m_name);
    }

    static inline QAtomicInt s_counter;
    QString m_name;
};

// Goes by the type of the value, not its content: the integer -5 is a number, the text "-5" is
// not, and csvField() treats the two differently.
bool isNumber(const QVariant &v)
{
    switch (v.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::Double:
    case QMetaType::Float:
        return true;
    default:
        return false;
    }
}

// A zero date arrives as a date value that is not valid. A null of a date type counts as well.
bool isZeroDate(const QVariant &v)
{
    return (v.typeId() == QMetaType::QDate && !v.toDate().isValid())
        || (v.typeId() == QMetaType::QDateTime && !v.toDateTime().isValid());
}

// The plain text of a value, before quoting and the apostrophe of csvField(). exportRows() also
// uses it to measure column widths.
QString csvText(const QVariant &v)
{
    if (v.isNull() || !v.isValid())
        return QString();
    switch (v.typeId()) {
    case QMetaType::QDate:
        return v.toDate().isValid() ? v.toDate().toString(QStringLiteral("dd.MM.yyyy")) : QString();
    case QMetaType::QDateTime: {
        const QDateTime dt = v.toDateTime();
        if (!dt.isValid())
            return QString();
        // A time of midnight is left out: 5 March 2024 00:00:00 becomes 05.03.2024, while 08:30 on
        // that day becomes 05.03.2024 08:30:00.
        return dt.time() == QTime(0, 0) ? dt.date().toString(QStringLiteral("dd.MM.yyyy"))
                                        : dt.toString(QStringLiteral("dd.MM.yyyy HH:mm:ss"));
    }
    case QMetaType::QTime:
        return v.toTime().toString(QStringLiteral("HH:mm:ss"));
    case QMetaType::Double:
    case QMetaType::Float:
        // The shortest form that reads back the same, never with an exponent, with a decimal comma.
        return QLocale::c().toString(v.toDouble(), 'f', QLocale::FloatingPointShortest).replace(u'.', u',');
    case QMetaType::Bool:
        return v.toBool() ? QStringLiteral("1") : QStringLiteral("0");
    default:
        return v.toString();
    }
}

// The column count decides how many fields a line has, not the row: with 3 columns the row 1, a
// becomes "1;a;", and values beyond the last column are dropped.
void appendLine(QByteArray &out, const QVector<QVariant> &values, int columns)
{
    QString line;
    for (int c = 0; c < columns; ++c) {
        if (c > 0)
            line += u';';
        if (c < values.size())
            line += csvField(values[c]);
    }
    line += QLatin1String("\r\n");
    out += line.toUtf8();
}

} // namespace

ListQuery listSource(const QString &nameContains, const QString &descriptionContains)
{
    ListQuery l;
    // COALESCE is needed because NULL LIKE anything is NULL, which would hide reports without a
    // description even under an empty filter. The four backslashes in the source reach the server
    // as two, which it reads as the single escape character.
    l.sql = QStringLiteral("SELECT RaporId, RaporAdi, RaporAck FROM tool_serbestrapor "
                           "WHERE COALESCE(RaporAdi, '') LIKE ? ESCAPE '\\\\' AND COALESCE(RaporAck, '') LIKE ? ESCAPE '\\\\'");
    l.binds = {TextHelpers::filterPattern(nameContains), TextHelpers::filterPattern(descriptionContains)};
    l.keyField = QStringLiteral("RaporId");
    l.defaultOrder = QStringLiteral("RaporAdi");
    return l;
}

std::optional<Report> load(TDataModul &dm, int id)
{
    Query q = dm.newCompanyQuery();
    q.prepare(QStringLiteral("SELECT RaporId, RaporAdi, RaporAck, RaporSQL FROM tool_serbestrapor WHERE RaporId = ?"));
    q.addBind(id).exec();
    if (!q.next())
        return std::nullopt;
    return Report{q.value(0).toInt(), q.value(1).toString(), q.value(2).toString(), q.value(3).toString()};
}

// Only the name is trimmed; the query text is stored exactly as given. For a change the id comes
// back unchanged, whether or not a row still had it.
int save(TDataModul &dm, const Report &report)
{
    Query q = dm.newCompanyQuery();
    if (report.id == 0) {
        q.prepare(QStringLiteral("INSERT INTO tool_serbestrapor (RaporAdi, RaporAck, RaporSQL) VALUES (?, ?, ?)"));
        q.addBind(report.name.trimmed()).addBind(report.description).addBind(report.sql).exec();
        return q.lastInsertId().toInt();
    }
    q.prepare(QStringLiteral("UPDATE tool_serbestrapor SET RaporAdi = ?, RaporAck = ?, RaporSQL = ? WHERE RaporId = ?"));
    q.addBind(report.name.trimmed()).addBind(report.description).addBind(report.sql).addBind(report.id).exec();
    return report.id;
}

void remove(TDataModul &dm, int id)
{
    Query q = dm.newCompanyQuery();
    q.prepare(QStringLiteral("DELETE FROM tool_serbestrapor WHERE RaporId = ?"));
    q.addBind(id).exec();
}

const QString NoReportAccountText = QStringLiteral(
    "Serbest raporlar için rapor hesabı tanımlı değil. Rapor hesabını \"Ana Makina Ayarları\" penceresinde "
    "girin ya da kurulumu sunucu yöneticisiyle tekrar çalıştırın.");
const QString FileReadText = QStringLiteral("Serbest raporlar dosya okuyamaz (LOAD_FILE).");

Result run(TDataModul &dm, const QString &sql)
{
    // Without the FILE right the server answers LOAD_FILE with NULL, which reads like an empty
    // file: the text is refused instead, so nobody takes the NULL for the file's contents.
    static const QRegularExpression loadFile(QStringLiteral("\\bload_file\\b"), QRegularExpression::CaseInsensitiveOption);
    // Matches the whole word in either case, wherever it stands, so a text that only mentions it
    // in a string or comment is refused too. A longer name such as my_load_file does not match,
    // because the underscore counts as a word character.
    if (loadFile.match(sql).hasMatch())
        throw DbError(FileReadText, 0, sql);
    // Declared before the queries so that it is destroyed after them: they must let go of the
    // connection before it is removed. This also holds when a statement throws.
    ReportConnection conn(dm);
    Query transaction(conn.db());
    transaction.exec(QStringLiteral("START TRANSACTION READ ONLY"));
    Result result;
    {
        // Prepared on the server: one statement only, so nothing can follow the report's own
        // statement (the client allows several statements in one plain text).
        Query report(conn.db());
        report.setForwardOnly(true);
        report.setExactDecimals();
        report.prepare(sql);
        report.exec();
        // The names come from the statement and not from a row, so an empty result still has its
        // columns. Values are read by position, which keeps two columns of the same name apart.
        const QSqlRecord record = report.raw().record();
        const int n = record.count();
        for (int i = 0; i < n; ++i)
            result.fields << record.fieldName(i);
        while (report.next()) {
            QVector<QVariant> row(n);
            for (int i = 0; i < n; ++i)
                row[i] = report.value(i);
            result.rows.append(std::move(row));
        }
    }
    // The block above has ended, so the report's statement is already closed when the transaction
    // ends.
    transaction.exec(QStringLiteral("ROLLBACK"));
    return result;
}

ExportKind exportKind(qsizetype rowCount)
{
    return rowCount > XlsxRowLimit ? ExportKind::Csv : ExportKind::Xlsx;
}

// exportRows() goes by the row count and not by the ending of the path, so the kind passed here
// has to come from exportKind() with the same count.
QString exportFileName(const QString &reportName, ExportKind kind)
{
    return Documents::fileNameFromTitle(reportName) + (kind == ExportKind::Csv ? QStringLiteral(".csv") : QStringLiteral(".xlsx"));
}

QString csvField(const QVariant &value)
{
    QString text = csvText(value);
    static const QString formulaStarts = QStringLiteral("=+-@\t");
    // Comes before the quoting so that the apostrophe ends up inside the quotes: the text =1;2
    // becomes "'=1;2".
    if (!isNumber(value) && !text.isEmpty() && formulaStarts.contains(text.front()))
        text.prepend(u'\'');
    if (text.contains(u';') || text.contains(u'"') || text.contains(u'\n') || text.contains(u'\r'))
        return u'"' + text.replace(u'"', QLatin1String("\"\"")) + u'"';
    return text;
}

bool writeCsv(const QString &path, const QStringList &fields, const QVector<QVector<QVariant>> &rows, QString *error)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        if (error)
            *error = file.errorString();
        return false;
    }
    const int columns = int(fields.size());
    // One mebibyte. A line is appended before the size is tested, so the extra 4096 bytes leave
    // room for the one that crosses the mark.
    constexpr qsizetype chunk = 1 << 20;
    QByteArray buffer;
    buffer.reserve(chunk + 4096);
    buffer += "\xEF\xBB\xBF";
    QVector<QVariant> header;
    for (const QString &f : fields)
        header << f;
    appendLine(buffer, header, columns);
    // A failed write is remembered by the file: commit() then fails and the target stays as it was.
    for (const QVector<QVariant> &row : rows) {
        appendLine(buffer, row, columns);
        if (buffer.size() >= chunk) {
            if (file.write(buffer) != buffer.size())
                break;
            buffer.clear();
        }
    }
    // Writes the last partial chunk, or the whole file if it stayed below one chunk. After a
    // failed write the buffer is still full, and the error test keeps it from being written again.
    if (!buffer.isEmpty() && file.error() == QFileDevice::NoError)
        file.write(buffer);
    if (!file.commit()) {
        if (error)
            *error = file.errorString();
        return false;
    }
    return true;
}

bool exportRows(const QString &path, const QString &reportName, const QStringList &fields,
                const QVector<QVector<QVariant>> &rows, QString *error)
{
    if (exportKind(rows.size()) == ExportKind::Csv)
        return writeCsv(path, fields, rows, error);

    // Column widths from the field name and the first rows' texts.
    QList<XlsxWriter::Column> columns;
    // Only the first 200 rows are measured, which bounds the work. The field Tarih asks for 5 + 2
    // = 7, a date below it for 10 + 2 = 12, so the column gets 12; the result is kept between 8
    // and 60.
    for (int c = 0; c < fields.size(); ++c) {
        int width = int(fields[c].size()) + 2;
        for (qsizetype r = 0; r < rows.size() && r < 200; ++r)
            if (c < rows[r].size() && !isZeroDate(rows[r][c]))
                width = qMax(width, int(csvText(rows[r][c]).size()) + 2);
        columns << XlsxWriter::Column{fields[c], false, qBound(8, width, 60)};
    }
    // Zero dates are left empty by the writer (they are no dates).
    return XlsxWriter::write(path, reportName, columns, rows, QString(), error);
}

} // namespace FreeReports
