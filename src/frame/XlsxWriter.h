#pragma once

#include <QDateTime>
#include <QHash>
#include <QList>
#include <QString>
#include <QVariant>
#include <QVector>

struct lxw_workbook;
struct lxw_worksheet;
struct lxw_format;

// The program's one spreadsheet writer (XLSX): the grids, the free reports and the report engine's
// export all write through it. A workbook of one sheet, written cell by cell. Cells hold text,
// numbers or dates, never formulas: a text that starts with "=" is written as that text.
class XlsxWriter
{
public:
    struct Column
    {
        QString caption;
        bool money = false;
        int width = 0; // in characters; 0: chosen from the caption
    };

    // Starts the workbook; the sheet name is made one that a spreadsheet accepts (at most 31
    // characters, none of []:*?/\, no apostrophe at either end), else the sheet keeps its default.
    // Streaming: each row goes to a temporary file as soon as the next row is begun, so a million
    // rows take no more memory than one; rows must then be written in order (the header first).
    XlsxWriter(const QString &path, const QString &sheetName, bool streaming = false);
    // A workbook that was not closed is closed here (its result is lost: call close()).
    ~XlsxWriter();
    XlsxWriter(const XlsxWriter &) = delete;
    XlsxWriter &operator=(const XlsxWriter &) = delete;

    void setColumnWidth(int column, double characters);
    void writeText(int row, int column, const QString &text, bool bold = false);
    // `numberFormat` as the spreadsheet knows it ("#,##0.00"); empty: the general format.
    void writeNumber(int row, int column, double value, const QString &numberFormat = {}, bool bold = false);
    // An invalid date leaves the cell empty (a zero date is "not set").
    void writeDate(int row, int column, const QDateTime &value, bool withTime);
    // A caption of a column header row (bold, the grids' header colour, a thin border).
    void writeHeader(int row, int column, const QString &caption);
    // Text, number or date by the value's type; `moneyFormat` for numbers given one.
    void writeValue(int row, int column, const QVariant &value, const QString &numberFormat = {});

    // Writes the file. False (and the reason) when it cannot be written or a cell could not be
    // stored (a text longer than a cell holds, a row beyond the sheet's last).
    bool close(QString *error = nullptr);

    // One sheet: a header row of captions and rows of values. Numbers stay numbers (money with
    // its display format), dates stay dates, everything else is text.
    static bool write(const QString &path, const QString &sheetName, const QList<Column> &columns,
                      const QVector<QVector<QVariant>> &rows, const QString &moneyFormat, QString *error = nullptr);

private:
    lxw_format *format(const QString &numberFormat, bool bold);
    void noteError(int result, int row, int column);

    QString m_path;
    lxw_workbook *m_book = nullptr;
    lxw_worksheet *m_sheet = nullptr;
    lxw_format *m_header = nullptr;
    QHash<QString, lxw_format *> m_formats;
    QString m_error;
};
