#pragma once

#include <QList>
#include <QString>
#include <QVariant>
#include <QVector>

// Writes one sheet of a spreadsheet file (XLSX): a header row and rows of values. Numbers stay
// numbers (money with its display format), dates stay dates, everything else is text.
class XlsxWriter
{
public:
    struct Column
    {
        QString caption;
        bool money = false;
        int width = 0; // in characters; 0: chosen from the caption
    };

    // Writes the file; false (and the reason) when it cannot be written.
    static bool write(const QString &path, const QString &sheetName, const QList<Column> &columns,
                      const QVector<QVector<QVariant>> &rows, const QString &moneyFormat, QString *error = nullptr);
};
