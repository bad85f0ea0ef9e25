#include "frame/XlsxWriter.h"

#include <QDate>
#include <QDateTime>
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
} // namespace

bool XlsxWriter::write(const QString &path, const QString &sheetName, const QList<Column> &columns,
                       const QVector<QVector<QVariant>> &rows, const QString &moneyFormat, QString *error)
{
    const QByteArray file = QFile::encodeName(path);
    lxw_workbook *book = workbook_new(file.constData());
    if (!book) {
        if (error)
            *error = QStringLiteral("Dosya oluşturulamadı: ") + path;
        return false;
    }
    // Sheet names are at most 31 characters and must not hold []:*?/\.
    QString name = sheetName.left(31);
    for (QChar bad : {u'[', u']', u':', u'*', u'?', u'/', u'\\'})
        name.replace(bad, u' ');
    lxw_worksheet *sheet = workbook_add_worksheet(book, name.isEmpty() ? nullptr : name.toUtf8().constData());
    lxw_format *header = workbook_add_format(book);
    format_set_bold(header);
    format_set_bg_color(header, 0xB8BFD3);
    format_set_border(header, LXW_BORDER_THIN);
    lxw_format *money = workbook_add_format(book);
    format_set_num_format(money, (moneyFormat.isEmpty() ? QStringLiteral("#,##0.00") : moneyFormat).toUtf8().constData());
    lxw_format *date = workbook_add_format(book);
    format_set_num_format(date, "dd.mm.yyyy");
    lxw_format *dateTime = workbook_add_format(book);
    format_set_num_format(dateTime, "dd.mm.yyyy hh:mm");

    for (int c = 0; c < columns.size(); ++c) {
        worksheet_write_string(sheet, 0, lxw_col_t(c), columns[c].caption.toUtf8().constData(), header);
        const int width = columns[c].width > 0 ? columns[c].width : qMax(10, int(columns[c].caption.size()) + 2);
        worksheet_set_column(sheet, lxw_col_t(c), lxw_col_t(c), width, nullptr);
    }
    for (int r = 0; r < rows.size(); ++r) {
        const lxw_row_t row = lxw_row_t(r + 1);
        for (int c = 0; c < columns.size() && c < rows[r].size(); ++c) {
            const QVariant &v = rows[r][c];
            const lxw_col_t col = lxw_col_t(c);
            if (v.isNull() || !v.isValid())
                continue;
            switch (v.typeId()) {
            case QMetaType::Int:
            case QMetaType::UInt:
            case QMetaType::LongLong:
            case QMetaType::ULongLong:
            case QMetaType::Double:
            case QMetaType::Float:
                worksheet_write_number(sheet, row, col, v.toDouble(), columns[c].money ? money : nullptr);
                break;
            case QMetaType::QDate:
                if (v.toDate().isValid()) {
                    lxw_datetime d = toLxw(QDateTime(v.toDate(), QTime(0, 0)));
                    worksheet_write_datetime(sheet, row, col, &d, date);
                }
                break;
            case QMetaType::QDateTime:
                if (v.toDateTime().isValid()) {
                    lxw_datetime d = toLxw(v.toDateTime());
                    worksheet_write_datetime(sheet, row, col, &d, dateTime);
                }
                break;
            default:
                worksheet_write_string(sheet, row, col, v.toString().toUtf8().constData(), nullptr);
            }
        }
    }
    const lxw_error result = workbook_close(book);
    if (result != LXW_NO_ERROR) {
        if (error)
            *error = QString::fromUtf8(lxw_strerror(result));
        return false;
    }
    return true;
}
