/*
 * Writes one worksheet through libxlsxwriter. The constructor opens the workbook and its sheet,
 * the write methods put cells into it and close() produces the file. Errors do not stop the
 * writing: the first one is kept in m_error, and close() reports it. The static write() runs this
 * whole course for a table held in memory.
 */
#include "frame/XlsxWriter.h"

#include <QDate>
#include <QFile>

#include <xlsxwriter.h>

namespace {

lxw_datetime toLxw(const QDateTime &dt)
{
    lxw_datetime d{};
    d.year = dt.date().year();
    d.month = dt.date().month();
    d.day = dt.date().day();
    d.hour = dt.time().hour();
    d.min = dt.time().minute();
    d.sec = dt.time().second();
    return d;
}

// A sheet name the spreadsheet accepts, or empty for the default one.
QString sheetNameOf(const QString &title)
{
    QString name = title;
    for (QChar bad : {u'[', u']', u':', u'*', u'?', u'/', u'\\'})
        name.replace(bad, u' ');
    // Cutting at 31 characters can leave a space or an apostrophe at the new end, so the trimming
    // comes after the cut. The last trim takes off spaces that stood inside the apostrophes.
    name = name.left(31).trimmed();
    while (name.startsWith(u'\''))
        name.remove(0, 1);
    while (name.endsWith(u'\''))
        name.chop(1);
    return name.trimmed();
}

} // namespace

XlsxWriter::XlsxWriter(const QString &path, const QString &sheetName, bool streaming)
    : m_path(path)
{
    lxw_workbook_options options = {};
    options.constant_memory = streaming ? LXW_TRUE : LXW_FALSE;
    m_book = workbook_new_opt(QFile::encodeName(path).constData(), &options);
    // With no workbook m_sheet stays null too, so the write methods do nothing and the caller
    // learns of the failure from close().
    if (!m_book) {
        m_error = QStringLiteral("Dosya oluşturulamadı: ") + path;
        return;
    }
    const QByteArray name = sheetNameOf(sheetName).toUtf8();
    // An empty or refused name becomes a null pointer, for which libxlsxwriter picks its own sheet
    // name.
    const bool valid = !name.isEmpty() && workbook_validate_sheet_name(m_book, name.constData()) == LXW_NO_ERROR;
    m_sheet = workbook_add_worksheet(m_book, valid ? name.constData() : nullptr);
    if (!m_sheet)
        m_error = QStringLiteral("Dosya oluşturulamadı: ") + path;
}

XlsxWriter::~XlsxWriter()
{
    if (m_book)
        workbook_close(m_book);
}

// Returns null for the plain case, which libxlsxwriter takes as the default format. Other formats
// are made once per pair of number format and boldness and found again by key: bold "#,##0.00" is
// stored under "b|#,##0.00". The workbook owns them, so they are not freed here.
lxw_format *XlsxWriter::format(const QString &numberFormat, bool bold)
{
    if (numberFormat.isEmpty() && !bold)
        return nullptr;
    const QString key = (bold ? QStringLiteral("b|") : QStringLiteral("|")) + numberFormat;
    auto it = m_formats.constFind(key);
    if (it != m_formats.constEnd())
        return *it;
    lxw_format *f = workbook_add_format(m_book);
    if (bold)
        format_set_bold(f);
    if (!numberFormat.isEmpty())
        format_set_num_format(f, numberFormat.toUtf8().constData());
    m_formats.insert(key, f);
    return f;
}

// Keeps the first error only. Rows and columns count from 0 here and from 1 in the message, so row
// 0 is reported as 1.
void XlsxWriter::noteError(int result, int row, int column)
{
    if (result == LXW_NO_ERROR || !m_error.isEmpty())
        return;
    m_error = QStringLiteral("Hücre yazılamadı (satır %1, sütun %2): %3")
                  .arg(row + 1)
                  .arg(column + 1)
                  .arg(QString::fromUtf8(lxw_strerror(lxw_error(result))));
}

void XlsxWriter::setColumnWidth(int column, double characters)
{
    if (m_sheet)
        worksheet_set_column(m_sheet, lxw_col_t(column), lxw_col_t(column), characters, nullptr);
}

void XlsxWriter::writeText(int row, int column, const QString &text, bool bold)
{
    if (!m_sheet)
        return;
    // Always a string cell: the spreadsheet never takes it for a formula, whatever it starts with.
    noteError(worksheet_write_string(m_sheet, lxw_row_t(row), lxw_col_t(column), text.toUtf8().constData(), format({}, bold)),
              row, column);
}

void XlsxWriter::writeNumber(int row, int column, double value, const QString &numberFormat, bool bold)
{
    if (m_sheet)
        noteError(worksheet_write_number(m_sheet, lxw_row_t(row), lxw_col_t(column), value, format(numberFormat, bold)), row,
                  column);
}

void XlsxWriter::writeDate(int row, int column, const QDateTime &value, bool withTime)
{
    if (!m_sheet || !value.isValid())
        return;
    lxw_datetime d = toLxw(value);
    noteError(worksheet_write_datetime(m_sheet, lxw_row_t(row), lxw_col_t(column), &d,
                                       format(withTime ? QStringLiteral("dd.mm.yyyy hh:mm") : QStringLiteral("dd.mm.yyyy"), false)),
              row, column);
}

void XlsxWriter::writeHeader(int row, int column, const QString &caption)
{
    if (!m_sheet)
        return;
    if (!m_header) {
        m_header = workbook_add_format(m_book);
        format_set_bold(m_header);
        format_set_bg_color(m_header, 0xB8BFD3);
        format_set_border(m_header, LXW_BORDER_THIN);
    }
    noteError(worksheet_write_string(m_sheet, lxw_row_t(row), lxw_col_t(column), caption.toUtf8().constData(), m_header), row,
              column);
}

// A null value leaves the cell empty. The numeric types go through double, so integers beyond 2^53
// can lose their last digits; types not listed, such as bool, are written as their text.
void XlsxWriter::writeValue(int row, int column, const QVariant &v, const QString &numberFormat)
{
    if (v.isNull() || !v.isValid())
        return;
    switch (v.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Double:
    case QMetaType::Float:
        writeNumber(row, column, v.toDouble(), numberFormat);
        break;
    case QMetaType::QDate:
        writeDate(row, column, QDateTime(v.toDate(), QTime(0, 0)), false);
        break;
    case QMetaType::QDateTime:
        writeDate(row, column, v.toDateTime(), true);
        break;
    default:
        writeText(row, column, v.toString());
    }
}

bool XlsxWriter::close(QString *error)
{
    if (!m_book) {
        if (error)
            *error = m_error;
        return false;
    }
    const lxw_error result = workbook_close(m_book);
    // workbook_close() frees the workbook even when it fails, so the pointer is cleared or the
    // destructor would close it again. Nothing may be written afterwards, since the sheet went
    // with it.
    m_book = nullptr;
    if (m_error.isEmpty() && result != LXW_NO_ERROR)
        m_error = QStringLiteral("Dosya yazılamadı: %1 (%2)").arg(m_path, QString::fromUtf8(lxw_strerror(result)));
    if (!m_error.isEmpty()) {
        if (error)
            *error = m_error;
        return false;
    }
    return true;
}

bool XlsxWriter::write(const QString &path, const QString &sheetName, const QList<Column> &columns,
                       const QVector<QVector<QVariant>> &rows, const QString &moneyFormat, QString *error)
{
    XlsxWriter book(path, sheetName);
    const QString money = moneyFormat.isEmpty() ? QStringLiteral("#,##0.00") : moneyFormat;
    for (int c = 0; c < columns.size(); ++c) {
        book.writeHeader(0, c, columns[c].caption);
        // A caption of 5 characters gives max(10, 7) = 10, one of 14 gives 16.
        book.setColumnWidth(c, columns[c].width > 0 ? columns[c].width : qMax(10, int(columns[c].caption.size()) + 2));
    }
    // Sheet row 0 holds the captions, so values start one row lower; cells missing from a short
    // row stay empty.
    for (int r = 0; r < rows.size(); ++r)
        for (int c = 0; c < columns.size() && c < rows[r].size(); ++c)
            book.writeValue(r + 1, c, rows[r][c], columns[c].money ? money : QString());
    return book.close(error);
}
