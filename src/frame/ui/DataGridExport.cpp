// The grid's export: the rows it shows, in its order, as a spreadsheet file.

#include "frame/ui/DataGrid.h"

#include <QDate>
#include <QDateTime>
#include <QFile>
#include <QProgressDialog>

#include "frame/Settings.h"
#include "frame/XlsxWriter.h"
#include "frame/platform/ProgramFolder.h"
#include "frame/ui/ExportDialog.h"
#include "frame/ui/GridHeader.h"

// Works in two passes: the visible columns and the rows that pass the filter are fixed first, then
// the cells are written from those two lists. The progress function is called in both phases,
// first with the rows read and a total of 0, then with the rows written and the real total; an
// empty function means no reporting.
bool DataGrid::exportXlsx(const QString &path, QString *error, const std::function<bool(int done, int total)> &progress)
{
    // A list still being read is read to its end first (progress: rows read, total 0); one read in part is not exported as if it
    // were whole.
    if (!finishLoading([&](int rows) { return !progress || progress(rows, 0); }) || m_partial) {
        if (error)
            *error = QStringLiteral("Listenin tamamı okunmadı; listeyi yenileyip yeniden deneyin.");
        return false;
    }
    // Model column numbers stored in screen order, so shown[c] is the model column behind sheet
    // column c. With three columns, the last dragged to the front and the first hidden, the list
    // is 2, 1.
    QList<int> shown;
    for (int v = 0; v < m_header->count(); ++v) {
        const int l = m_header->logicalIndex(v);
        if (!m_header->isSectionHidden(l))
            shown << l;
    }
    // Every row the filter lets through, whatever groups are collapsed, in the grid's order.
    QVector<int> order;
    // Without groups a row number is already a data row number, so the rows can be walked
    // directly.
    if (m_model->groupField().isEmpty()) {
        order.reserve(m_model->dataRowCount());
        for (int r = 0; r < m_model->dataRowCount(); ++r)
            if (passesFilter(r))
                order << r;
    } else {
        // A scratch model with the same columns, rows and group field yields the grouped order
        // without touching the groups on screen. Its dataRow() is negative for a line that holds
        // no data. The other values index the rows copied from m_model, so the filter and
        // valueAt() below can use them unchanged.
        GridModel copy;
        copy.setColumns(m_model->columns());
        copy.setRows(m_model->fields(), m_model->rows());
        copy.setGroupField(m_model->groupField());
        for (int v = 0; v < copy.rowCount(); ++v)
            if (copy.dataRow(v) >= 0 && passesFilter(copy.dataRow(v)))
                order << copy.dataRow(v);
    }
    const QString money = Settings::current().kurusFormat().isEmpty() ? QStringLiteral("#,##0.00") : Settings::current().kurusFormat();
    XlsxWriter book(path, windowTitle().isEmpty() ? m_layoutName : window()->windowTitle(), true);
    QVector<int> fields;
    for (int c = 0; c < shown.size(); ++c) {
        const GridColumn &col = m_model->columns()[shown[c]];
        book.writeHeader(0, c, col.caption);
        // Pixels divided by 7, but at least 8: a section of 140 pixels gives 20, one of 40 gives 5
        // and is raised to 8.
        book.setColumnWidth(c, qMax(8, m_header->sectionSize(shown[c]) / 7));
        // Looked up once per column, not once per cell; fields runs parallel to shown.
        fields << m_model->fieldIndex(col.field);
    }
    const int total = int(order.size());
    for (int i = 0; i < total; ++i) {
        // Asked at rows 0, 2000, 4000 and so on, so 4500 rows ask three times and an empty list
        // never does. On a stop the book is closed before the file is removed, so that closing
        // cannot leave a file behind.
        if (progress && i % 2000 == 0 && !progress(i, total)) {
            book.close();
            QFile::remove(path);
            if (error)
                *error = QStringLiteral("Aktarım durduruldu.");
            return false;
        }
        for (int c = 0; c < shown.size(); ++c) {
            const QVariant v = m_model->valueAt(order[i], fields[c]);
            if ((v.typeId() == QMetaType::QDate && !v.toDate().isValid())
                || (v.typeId() == QMetaType::QDateTime && !v.toDateTime().isValid()))
                continue; // a zero date is not set
            // Row 0 holds the captions, so the first data row goes to row 1.
            book.writeValue(i + 1, c, v, m_model->columns()[shown[c]].money ? money : QString());
        }
    }
    return book.close(error);
}

void DataGrid::exportWithDialog()
{
    ExportDialog::save(this, QStringLiteral("Excel'e Aktar"), ProgramFolder::exportFolder(),
                       QStringLiteral("Excel Dosyaları (*.xls *.xlsx)"), {QStringLiteral(".xlsx"), QStringLiteral(".xls")},
                       [this](const QString &path, QString *error) {
                           // A long export shows how far it is and can be stopped.
                           QProgressDialog bar(QStringLiteral("Excel'e aktarılıyor..."), QStringLiteral("Vazgeç"), 0, 0, this);
                           bar.setObjectName(QStringLiteral("frmAktarim"));
                           bar.setWindowModality(Qt::WindowModal);
                           bar.setMinimumDuration(500);
                           return exportXlsx(path, error, [&bar](int done, int total) {
                               bar.setLabelText(total == 0 ? QStringLiteral("Liste okunuyor... %1 satır").arg(done)
                                                           : QStringLiteral("Excel'e aktarılıyor..."));
                               // A maximum of 0 turns the bar into a busy indicator while the row
                               // count is still unknown.
                               bar.setMaximum(total);
                               bar.setValue(total == 0 ? 0 : done);
                               // Lets a click on the cancel button arrive before wasCanceled() is
                               // read.
                               QCoreApplication::processEvents();
                               return !bar.wasCanceled();
                           });
                       });
}
