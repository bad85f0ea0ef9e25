#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>

#include <optional>

#include "frame/GridQuery.h"

class TDataModul;

// Free SQL reports: queries the firm writes itself and keeps in the company table
// tool_serbestrapor (name, description, query text). A report runs its query as it is stored and
// shows the rows; the rows go to a spreadsheet, or to a CSV file when a workbook would be too big.
namespace FreeReports {

struct Report
{
    int id = 0;
    QString name;        // RaporAdi
    QString description; // RaporAck
    QString sql;         // RaporSQL, run as it is stored
};

// The stored reports whose name and description contain the typed texts (an empty text: any).
ListQuery listSource(const QString &nameContains, const QString &descriptionContains);
std::optional<Report> load(TDataModul &dm, int id);
// Inserts a report (id 0) or changes it; returns its id.
int save(TDataModul &dm, const Report &report);
void remove(TDataModul &dm, int id);

// The columns and rows of a query.
struct Result
{
    QStringList fields;
    QVector<QVector<QVariant>> rows;
};

// Runs a stored query text unchanged on the company database. It runs as the report account of
// the connection settings, which may only SELECT, and only in company databases: writing a file
// (INTO OUTFILE, INTO DUMPFILE), changing the server (SET GLOBAL) and reading the central database
// (users' passwords, the firm's keys) are refused by the server. Reading a file (LOAD_FILE) would
// only give NULL there, so a text that calls it is refused before it runs. Without a report account
// nothing runs (NoReportAccountText).
// The connection is one of its own whose session is read-only, inside START TRANSACTION READ ONLY
// ... ROLLBACK, as one server-side prepared statement: a write of any kind fails with the server's
// error, a statement that would commit implicitly only starts another read-only transaction, and
// a second statement behind a ";" is refused by the server. The company connection and its
// session are never touched. Throws DbError with the server's message.
Result run(TDataModul &dm, const QString &sql);

// Why a free report does not run without a report account, and where to set one.
extern const QString NoReportAccountText;
// Why a free report that reads files does not run.
extern const QString FileReadText;

// Up to this many rows a result is saved as a workbook; above it as a CSV file.
constexpr qsizetype XlsxRowLimit = 200000;

enum class ExportKind { Xlsx, Csv };
ExportKind exportKind(qsizetype rowCount);

// The file name an export proposes: the report name made a plain file name (Turkish letters plain,
// blanks as "_", no folder parts) with ".xlsx" or ".csv".
QString exportFileName(const QString &reportName, ExportKind kind);

// Writes the rows as the kind their count asks for: a workbook with one sheet named after the
// report, or a CSV file. False (and the reason) when the file cannot be written.
bool exportRows(const QString &path, const QString &reportName, const QStringList &fields,
                const QVector<QVector<QVariant>> &rows, QString *error = nullptr);

// CSV as spreadsheet programs here read it: UTF-8 with a byte-order mark (so Turkish letters
// survive), ";" between fields, CR LF between lines, a header line with the field names. The file
// is written in one go through a buffer and replaces the target only when complete.
bool writeCsv(const QString &path, const QStringList &fields, const QVector<QVector<QVariant>> &rows,
              QString *error = nullptr);
// One field of a CSV line: dates as dd.MM.yyyy (a zero date empty), numbers as numbers (decimals
// with a comma, negative ones with their sign), text as it is; quoted (inner quotes doubled) when
// it holds ";", a quote or a line break. A text that starts with "=", "+", "-", "@" or a tab gets
// a leading apostrophe, so a spreadsheet shows it as text and never runs it as a formula.
QString csvField(const QVariant &value);

} // namespace FreeReports
