/*
 * Saves a rendered document as PDF, spreadsheet or text document. The PDF paints the pages as they
 * were laid out, while the other two go through tableOf(), which rebuilds rows and columns from
 * the positions of the texts. The exporters return false on failure and put a message for the user
 * in the error string.
 */
#include "reporting/engine/ReportExport.h"

#include <QFile>
#include <QPainter>
#include <QPdfWriter>
#include <QRegularExpression>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextDocumentWriter>
#include <QTextTable>

#include <algorithm>

#include "frame/XlsxWriter.h"
#include "reporting/engine/ReportPainter.h"

namespace Report::Export {

namespace {

// The error pointer is optional, so callers that just need the result may pass null.
void setError(QString *error, const QString &text)
{
    if (error)
        *error = text;
}

// Decides which items belong in the table: texts with visible content. Page footers are dropped,
// and page and column headers stay on the first page (page 0) alone, so that they do not repeat
// among the data.
bool keep(const RenderedItem &it, int page)
{
    if (it.type != ObjectType::Text || it.text.trimmed().isEmpty())
        return false;
    if (it.bandType == BandType::PageFooter)
        return false;
    if (page > 0 && (it.bandType == BandType::PageHeader || it.bandType == BandType::ColumnHeader))
        return false;
    return true;
}

// "1.234,56" or "-12" as a number; false for anything else.
bool turkishNumber(const QString &text, double *value)
{
    // The first form takes dots as thousands separators in groups of three, the second plain
    // digits. "1.234" is therefore 1234, while "12.5" does not match and stays text.
    static const QRegularExpression re(QStringLiteral("^-?\\d{1,3}(\\.\\d{3})*(,\\d+)?$|^-?\\d+(,\\d+)?$"));
    const QString t = text.trimmed();
    if (!re.match(t).hasMatch())
        return false;
    QString plain = t;
    // The dots must go before the comma becomes one; the other way round the decimal point would
    // be removed too. "1.234,56" becomes "1234.56".
    plain.remove(u'.').replace(u',', u'.');
    bool ok = false;
    *value = plain.toDouble(&ok);
    return ok;
}

} // namespace

// Columns are found over all pages first, so that a column has the same number on each page; then
// each page is cut into rows. The cells point at items inside the document, which must outlive the
// table.
Table tableOf(const RenderedDocument &doc)
{
    Table table;
    QList<double> lefts;
    for (int p = 0; p < doc.pages.size(); ++p)
        for (const RenderedItem &it : doc.pages.at(p).items)
            if (keep(it, p))
                lefts << it.rect.left();
    std::sort(lefts.begin(), lefts.end());
    // A left edge more than 1 mm right of the last column's start opens a new column. Edges at 10,
    // 10.8 and 11.5 give columns at 10 and 11.5, since the distance is taken from the column's
    // start and not from the edge before.
    for (double x : lefts)
        if (table.columns.isEmpty() || x - table.columns.last() > 1.0)
            table.columns << x;
    // The last column that starts no more than 1 mm to the right of x.
    auto columnOf = [&table](double x) {
        int best = 0;
        for (int c = 0; c < table.columns.size(); ++c)
            if (table.columns.at(c) <= x + 1.0)
                best = c;
        return best;
    };
    for (int p = 0; p < doc.pages.size(); ++p) {
        QList<const RenderedItem *> items;
        for (const RenderedItem &it : doc.pages.at(p).items)
            if (keep(it, p))
                items << &it;
        // Sorted from top to bottom; the stable sort leaves texts of equal height in the order
        // they were printed.
        std::stable_sort(items.begin(), items.end(), [](const RenderedItem *a, const RenderedItem *b) {
            return a->rect.top() < b->rect.top() - 0.01;
        });
        // Far above any item, so the first text of each page opens a new row and no row spans two
        // pages.
        double rowTop = -1e9;
        for (const RenderedItem *it : items) {
            // Measured from the text that opened the row: tops at 20, 21 and 22 put the first two
            // in one row and the third in the next.
            if (it->rect.top() - rowTop > 1.5 || table.rows.isEmpty()) {
                table.rows.append(QList<Cell>());
                rowTop = it->rect.top();
            }
            QList<Cell> &row = table.rows.last();
            int column = columnOf(it->rect.left());
            // Two texts in one cell: the second moves right when there is room.
            while (std::any_of(row.begin(), row.end(), [column](const Cell &c) { return c.column == column; })
                   && column + 1 < table.columns.size())
                ++column;
            row.append(Cell{column, it});
        }
    }
    // A text may have been moved right or printed out of order, so the cells are put in column
    // order at the end.
    for (QList<Cell> &row : table.rows)
        std::sort(row.begin(), row.end(), [](const Cell &a, const Cell &b) { return a.column < b.column; });
    return table;
}

bool toPdf(const RenderedDocument &doc, const QString &path, QString *error)
{
    QPdfWriter writer(path);
    writer.setResolution(300);
    writer.setTitle(doc.title);
    writer.setCreator(QStringLiteral("Vinkoral"));
    // No margins here, because the item positions already include those of the template.
    writer.setPageLayout(QPageLayout(QPageSize(doc.page.size), doc.page.orientation, QMarginsF()));
    QPainter p;
    if (!p.begin(&writer)) {
        setError(error, QStringLiteral("PDF dosyası yazılamadı: %1").arg(path));
        return false;
    }
    // Dots per millimetre, about 11.8. It has to use the same resolution as the writer above, or
    // the pages come out at the wrong scale.
    const double k = 300 / 25.4;
    for (int i = 0; i < doc.pages.size(); ++i) {
        // The writer starts with a page open, so a new one is asked for from the second page on.
        if (i > 0)
            writer.newPage();
        paintPage(&p, doc.pages.at(i), k);
    }
    // Ending the painter finishes the file, which is why the check for it comes after.
    p.end();
    if (!QFile::exists(path)) {
        setError(error, QStringLiteral("PDF dosyası yazılamadı: %1").arg(path));
        return false;
    }
    return true;
}

bool toXlsx(const RenderedDocument &doc, const QString &path, QString *error)
{
    const Table table = tableOf(doc);
    XlsxWriter book(path, doc.title);
    for (int c = 0; c < table.columns.size(); ++c) {
        // A column reaches to the start of the next one; the last has no neighbour and is taken as
        // 30 mm wide.
        const double next = c + 1 < table.columns.size() ? table.columns.at(c + 1) : table.columns.at(c) + 30;
        // Columns starting at 10 and 48 are 38 mm apart and give a width of 20. The limits keep
        // narrow columns readable and wide ones from filling the sheet.
        book.setColumnWidth(c, qBound(4.0, (next - table.columns.at(c)) / 1.9, 80.0));
    }
    for (int r = 0; r < table.rows.size(); ++r) {
        for (const Cell &cell : table.rows.at(r)) {
            const RenderedItem &it = *cell.item;
            double value = 0;
            // A text has to be right-aligned as well as look like a number. A left-aligned code
            // such as 00123 stays text and keeps its zeros.
            if ((it.alignment & Qt::AlignRight) && turkishNumber(it.text, &value)) {
                // Whole numbers stay whole; amounts keep their two decimals.
                const bool decimals = it.text.contains(u',');
                book.writeNumber(r, cell.column, value, decimals ? QStringLiteral("#,##0.00") : QString(), it.font.bold());
            } else {
                book.writeText(r, cell.column, it.text, it.font.bold());
            }
        }
    }
    QString reason;
    if (!book.close(&reason)) {
        setError(error, QStringLiteral("Excel dosyası yazılamadı: %1").arg(reason));
        return false;
    }
    return true;
}

bool toOdt(const RenderedDocument &doc, const QString &path, QString *error)
{
    QTextDocument text;
    text.setDefaultFont(QFont(QStringLiteral("DejaVu Sans"), 9));
    QTextCursor cursor(&text);
    // Pictures of the first page (the logo) go above the table.
    int imageNo = 0;
    if (!doc.pages.isEmpty()) {
        for (const RenderedItem &it : doc.pages.first().items) {
            if (it.type != ObjectType::Picture || it.image.isNull())
                continue;
            const QString name = QStringLiteral("resim%1.png").arg(++imageNo);
            // The format inserted below refers to the picture by name, so the image must be
            // registered under that same name.
            text.addResource(QTextDocument::ImageResource, QUrl(name), it.image);
            QTextImageFormat f;
            f.setName(name);
            // From millimetres to pixels at 96 per inch: a picture 25.4 mm wide becomes 96.
            f.setWidth(it.rect.width() / 25.4 * 96);
            f.setHeight(it.rect.height() / 25.4 * 96);
            cursor.insertImage(f);
            // Starts a new paragraph, so the next picture or the table does not end up beside this
            // one.
            cursor.insertBlock();
        }
    }
    const Table table = tableOf(doc);
    // insertTable() gives no table for zero rows or columns, and the loop below would then use a
    // null pointer.
    if (!table.rows.isEmpty() && !table.columns.isEmpty()) {
        QTextTableFormat tf;
        tf.setBorder(0);
        tf.setCellPadding(2);
        tf.setCellSpacing(0);
        tf.setWidth(QTextLength(QTextLength::PercentageLength, 100));
        QTextTable *t = cursor.insertTable(int(table.rows.size()), int(table.columns.size()), tf);
        for (int r = 0; r < table.rows.size(); ++r) {
            for (const Cell &cell : table.rows.at(r)) {
                QTextCursor c = t->cellAt(r, cell.column).firstCursorPosition();
                QTextCharFormat cf;
                cf.setFont(cell.item->font);
                cf.setForeground(cell.item->color);
                QTextBlockFormat bf;
                // Paragraphs take a horizontal alignment; the item's vertical flags are masked
                // out.
                bf.setAlignment(cell.item->alignment & Qt::AlignHorizontal_Mask);
                c.setBlockFormat(bf);
                c.insertText(cell.item->text, cf);
            }
        }
    }
    // The format is named outright, so the path's suffix does not decide what is written.
    QTextDocumentWriter writer(path, "odf");
    if (!writer.write(&text)) {
        setError(error, QStringLiteral("Belge yazılamadı: %1").arg(path));
        return false;
    }
    return true;
}

bool save(Format format, const RenderedDocument &doc, const QString &path, QString *error)
{
    switch (format) {
    case Format::Pdf: return toPdf(doc, path, error);
    case Format::Xlsx: return toXlsx(doc, path, error);
    case Format::Odt: return toOdt(doc, path, error);
    }
    // Reached just for a value outside the enum; the error text is then left as it was.
    return false;
}

// Without the dot. The suffixes must stay in step with the patterns in filter().
QString extension(Format format)
{
    switch (format) {
    case Format::Pdf: return QStringLiteral("pdf");
    case Format::Xlsx: return QStringLiteral("xlsx");
    case Format::Odt: return QStringLiteral("odt");
    }
    return {};
}

// In the form Qt's file dialogs expect, a name for the user followed by the pattern in brackets.
QString filter(Format format)
{
    switch (format) {
    case Format::Pdf: return QStringLiteral("PDF Dosyası (*.pdf)");
    case Format::Xlsx: return QStringLiteral("Excel Dosyası (*.xlsx)");
    case Format::Odt: return QStringLiteral("Metin Belgesi (*.odt)");
    }
    return {};
}

} // namespace Report::Export
