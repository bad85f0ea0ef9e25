#pragma once

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

// The first sheet of an XLSX file as a spreadsheet program reads it, so tests can check what an
// export wrote: each cell's text (shared strings resolved, numbers as stored), its kind, and the
// sheet's name.
class XlsxSheet
{
public:
    struct Cell
    {
        QString text;
        bool number = false;   // a numeric cell (no type, or "n")
        bool formula = false;  // the cell holds a formula (<f>)
    };

    // An empty sheet when the file or its parts are missing.
    static XlsxSheet read(const QString &path);

    QString name() const { return m_name; }
    int rowCount() const { return int(m_rows.size()); }
    // 0-based; an empty cell when there is none.
    Cell cell(int row, int column) const;
    // The texts of a row up to its last cell.
    QStringList row(int row) const;
    // Every row's texts.
    QList<QStringList> rows() const;
    bool anyFormula() const;

private:
    QString m_name;
    QList<QList<Cell>> m_rows;
};
