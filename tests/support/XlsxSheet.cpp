/*
 * Turns the XML parts of an XLSX file into a grid of cells that tests can query. read() takes the
 * sheet name from the workbook part, loads the shared string table, then walks the first worksheet
 * and places each cell by its reference. A part that is missing comes back from readZipEntry() as
 * empty bytes, which ends the XML loop at once and leaves that piece empty. The query methods work
 * on the stored grid and do not touch the file again.
 */
#include "support/XlsxSheet.h"

#include <QXmlStreamReader>

#include "support/ZipEntry.h"

namespace {

// "C12" -> (11, 2)
bool cellPosition(const QString &ref, int *row, int *column)
{
    // Letters count in base 26 with A as 1, not 0: "Z" is 26 and "AA" is 1 * 26 + 1 = 27, which
    // become columns 25 and 26.
    int c = 0;
    int i = 0;
    while (i < ref.size() && ref.at(i).isLetter()) {
        c = c * 26 + (ref.at(i).toUpper().unicode() - 'A' + 1);
        ++i;
    }
    bool ok = false;
    const int r = ref.mid(i).toInt(&ok);
    // A reference without letters or without a plain number after them is refused, and row and
    // column keep their old values.
    if (!ok || c == 0)
        return false;
    *row = r - 1;
    *column = c - 1;
    return true;
}

// Cells refer to these strings by position, so the order of the list must be that of the file.
QStringList sharedStrings(const QString &path)
{
    QStringList out;
    QXmlStreamReader xml(readZipEntry(path, QStringLiteral("xl/sharedStrings.xml")));
    QString current;
    bool inItem = false;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement() && xml.name() == QLatin1String("si")) {
            inItem = true;
            current.clear();
        } else if (xml.isStartElement() && xml.name() == QLatin1String("t") && inItem) {
            // An item with formatted text has several pieces, which are joined: "Ab" and "c" give
            // "Abc".
            current += xml.readElementText();
        } else if (xml.isEndElement() && xml.name() == QLatin1String("si")) {
            // Added even when empty, as a skipped item would shift the index of every later one.
            out << current;
            inItem = false;
        }
    }
    return out;
}

} // namespace

XlsxSheet XlsxSheet::read(const QString &path)
{
    XlsxSheet sheet;
    QXmlStreamReader book(readZipEntry(path, QStringLiteral("xl/workbook.xml")));
    while (!book.atEnd()) {
        book.readNext();
        if (book.isStartElement() && book.name() == QLatin1String("sheet")) {
            sheet.m_name = book.attributes().value(QLatin1String("name")).toString();
            // The first sheet element is enough. The cells below come from the part named
            // sheet1.xml, without following the workbook's links.
            break;
        }
    }
    const QStringList strings = sharedStrings(path);
    QXmlStreamReader xml(readZipEntry(path, QStringLiteral("xl/worksheets/sheet1.xml")));
    int row = -1, column = -1;
    QString type;
    Cell cell;
    bool inCell = false;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement()) {
            if (xml.name() == QLatin1String("c")) {
                // A cell whose reference cannot be read leaves inCell false, so its content and
                // its end tag are passed over.
                inCell = cellPosition(xml.attributes().value(QLatin1String("r")).toString(), &row, &column);
                type = xml.attributes().value(QLatin1String("t")).toString();
                cell = Cell();
                cell.number = type.isEmpty() || type == QLatin1String("n");
            } else if (inCell && xml.name() == QLatin1String("f")) {
                cell.formula = true;
                // Steps over the formula's own text. The stored result follows in <v> and becomes
                // the cell's text.
                xml.readElementText();
            } else if (inCell && xml.name() == QLatin1String("v")) {
                const QString v = xml.readElementText();
                // With type "s" the value is an index: "3" means the fourth shared string. An
                // index beyond the table gives an empty text.
                cell.text = type == QLatin1String("s") ? strings.value(v.toInt()) : v;
            } else if (inCell && xml.name() == QLatin1String("t")) {
                cell.text += xml.readElementText(); // inline strings
            }
        } else if (xml.isEndElement() && xml.name() == QLatin1String("c") && inCell) {
            // Files leave out empty rows and cells, so the gaps are filled here. If C12 is the
            // first cell, rows 0 to 10 are added empty and row 11 gets three cells, the last of
            // them this one.
            while (sheet.m_rows.size() <= row)
                sheet.m_rows.append(QList<Cell>());
            QList<Cell> &cells = sheet.m_rows[row];
            while (cells.size() <= column)
                cells.append(Cell());
            cells[column] = cell;
            inCell = false;
        }
    }
    return sheet;
}

XlsxSheet::Cell XlsxSheet::cell(int row, int column) const
{
    // value() gives a default for an index out of range, so any position may be asked for.
    return m_rows.value(row).value(column);
}

QStringList XlsxSheet::row(int row) const
{
    // Gaps before the last cell appear as empty strings, so an index in the list is a column
    // number. Rows can differ in length.
    QStringList out;
    for (const Cell &c : m_rows.value(row))
        out << c.text;
    return out;
}

QList<QStringList> XlsxSheet::rows() const
{
    QList<QStringList> out;
    for (int r = 0; r < m_rows.size(); ++r)
        out << row(r);
    return out;
}

bool XlsxSheet::anyFormula() const
{
    for (const QList<Cell> &cells : m_rows)
        for (const Cell &c : cells)
            if (c.formula)
                return true;
    return false;
}
