/*
 * Turns what a list window shows into report data sets and opens the report list on them.
 * install() registers two callbacks with ListWindow: one builds a main set from the grid's own
 * query plus one set for each detail, the other runs a ready SELECT. Both end in openReportList(),
 * and each query opens the connAsansor() connection first.
 */
#include "reporting/ui/ReportLauncher.h"

#include "frame/DataModule.h"
#include "frame/Dialogs.h"
#include "frame/ui/DataGrid.h"
#include "frame/ui/ListWindow.h"
#include "reporting/ReportTypes.h"
#include "reporting/ui/TFrm_Rpt_RaporList.h"

namespace ReportLauncher {

Report::DataSet gridDataSet(const QString &name, DataGrid *grid, const ExtraCondition &extra)
{
    QVariantList binds;
    const QString sql = grid->reportSql(extra, &binds);
    TDataModul &dm = *TDataModul::instance();
    TDataModul::ensureOpen(dm.connAsansor());
    Report::DataSet set = Report::DataSet::fromQuery(name, dm.connAsansor(), sql, binds);
    // Everything starts hidden, so a field the query returns without a grid column, such as a bare
    // key, stays hidden after the loop below.
    for (const QString &field : set.fields())
        set.setHidden(field, true);
    for (const GridColumn &c : grid->gridModel()->columns()) {
        set.setCaption(c.field, c.caption);
        set.setHidden(c.field, !(c.visible && grid->isColumnShown(c.name)));
    }
    // The report stands on the row the grid stands on, so a form of one record prints that one.
    const QString key = grid->source().keyField;
    if (!key.isEmpty())
        set.locate(key, grid->currentValue(key));
    return set;
}

Report::DataSet detailDataSet(const QString &masterName, const ListWindow::ReportDetail &detail, DataGrid *grid,
                              const ExtraCondition &extra)
{
    QVariantList binds;
    // The grid's query becomes a subquery that yields the keys alone: masterKey "Id" gives SELECT
    // lst.`Id` FROM (...) lst. That text replaces %1 in the detail statement, and the binds passed
    // on are those of the grid's query, so the detail statement brings no values of its own.
    const QString keys = QStringLiteral("SELECT lst.`%1` FROM (%2) lst").arg(detail.masterKey, grid->reportSql(extra, &binds));
    TDataModul &dm = *TDataModul::instance();
    TDataModul::ensureOpen(dm.connAsansor());
    Report::DataSet set = Report::DataSet::fromQuery(detail.name, dm.connAsansor(), detail.sql.arg(keys), binds);
    set.setMaster(masterName, detail.masterKey, detail.detailKey);
    return set;
}

Report::DataSet queryDataSet(const QString &name, const QString &sql, const QVariantList &binds)
{
    TDataModul &dm = *TDataModul::instance();
    TDataModul::ensureOpen(dm.connAsansor());
    return Report::DataSet::fromQuery(name, dm.connAsansor(), sql, binds);
}

void openReportList(QWidget *parent, int reportType, const Report::DataSets &data)
{
    TFrm_Rpt_RaporList list(parent);
    // Type and data must be set before exec(), because showing the window already reads the
    // printer and the reports of that type.
    list.setReportType(reportType);
    list.dataSets() = data;
    list.exec();
}

void install()
{
    ListWindow::setReportLauncher([](QWidget *window, DataGrid *grid, int reportType, const ExtraCondition &extra,
                                     const QList<ListWindow::ReportDetail> &details) {
        Report::DataSets data;
        const QString main = ReportTypes::mainDataSet(reportType);
        data.add(gridDataSet(main, grid, extra));
        for (const ListWindow::ReportDetail &d : details)
            data.add(detailDataSet(main, d, grid, extra));
        openReportList(window, reportType, data);
    });
    ListWindow::setQueryReportLauncher([](QWidget *window, int reportType, const QString &sql, const QVariantList &binds) {
        Report::DataSets data;
        data.add(queryDataSet(ReportTypes::mainDataSet(reportType), sql, binds));
        // first() is valid even without rows, since one set was just added.
        if (data.all().first().rowCount() == 0) {
            Dialogs::warning(QStringLiteral("Yazdırılacak kayıt bulunamadı!"));
            return;
        }
        openReportList(window, reportType, data);
    });
}

} // namespace ReportLauncher
