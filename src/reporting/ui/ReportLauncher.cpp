#include "reporting/ui/ReportLauncher.h"

#include "frame/DataModule.h"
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

void openReportList(QWidget *parent, int reportType, const Report::DataSets &data)
{
    TFrm_Rpt_RaporList list(parent);
    list.setReportType(reportType);
    list.dataSets() = data;
    list.exec();
}

void install()
{
    ListWindow::setReportLauncher([](QWidget *window, DataGrid *grid, int reportType, const ExtraCondition &extra) {
        Report::DataSets data;
        data.add(gridDataSet(ReportTypes::mainDataSet(reportType), grid, extra));
        openReportList(window, reportType, data);
    });
}

} // namespace ReportLauncher
