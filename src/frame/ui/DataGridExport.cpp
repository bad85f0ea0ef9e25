// The grid's export: the rows it shows, in its order, as a spreadsheet file.

#include "frame/ui/DataGrid.h"

#include <QDate>
#include <QDateTime>

#include "frame/Settings.h"
#include "frame/XlsxWriter.h"
#include "frame/platform/ProgramFolder.h"
#include "frame/ui/ExportDialog.h"
#include "frame/ui/GridHeader.h"

bool DataGrid::exportXlsx(const QString &path, QString *error) const
{
    QList<int> shown;
    for (int v = 0; v < m_header->count(); ++v) {
        const int l = m_header->logicalIndex(v);
        if (!m_header->isSectionHidden(l))
            shown << l;
    }
    QList<XlsxWriter::Column> columns;
    for (int l : shown)
        columns << XlsxWriter::Column{m_model->columns()[l].caption, m_model->columns()[l].money,
                                      qMax(8, m_header->sectionSize(l) / 7)};
    QVector<QVector<QVariant>> rows;
    rows.reserve(m_model->dataRowCount());
    // Every row the filter lets through, whatever groups are collapsed, in the grid's order.
    QVector<int> order;
    if (m_model->groupField().isEmpty()) {
        for (int r = 0; r < m_model->dataRowCount(); ++r)
            order << r;
    } else {
        GridModel copy;
        copy.setColumns(m_model->columns());
        copy.setRows(m_model->fields(), m_model->rows());
        copy.setGroupField(m_model->groupField());
        for (int v = 0; v < copy.rowCount(); ++v)
            if (copy.dataRow(v) >= 0)
                order << copy.dataRow(v);
    }
    for (int r : order) {
        if (!passesFilter(r))
            continue; // what the grid's filter hides is not exported either
        QVector<QVariant> row;
        for (int l : shown) {
            const GridColumn &c = m_model->columns()[l];
            const QVariant v = m_model->value(r, c.field);
            if ((v.typeId() == QMetaType::QDate && !v.toDate().isValid())
                || (v.typeId() == QMetaType::QDateTime && !v.toDateTime().isValid()))
                row << QVariant(); // a zero date is not set
            else
                row << v;
        }
        rows << row;
    }
    return XlsxWriter::write(path, windowTitle().isEmpty() ? m_layoutName : window()->windowTitle(), columns, rows,
                             Settings::current().kurusFormat(), error);
}

void DataGrid::exportWithDialog()
{
    ExportDialog::save(this, QStringLiteral("Excel'e Aktar"), ProgramFolder::exportFolder(),
                       QStringLiteral("Excel Dosyaları (*.xls *.xlsx)"), {QStringLiteral(".xlsx"), QStringLiteral(".xls")},
                       [this](const QString &path, QString *error) { return exportXlsx(path, error); });
}
