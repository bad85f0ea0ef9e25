/*
 * Prints job sheets: the work tables are filled for the chosen orders and sites, queried into
 * report data sets, and handed to the report list. print has to call prepare before dataSets,
 * since the queries read those tables. The checklist criteria go in twice, once as queried and
 * once flattened with a link straight to the site.
 */
#include "service/ui/JobSheetPrint.h"

#include "frame/DataModule.h"
#include "frame/Session.h"
#include "reporting/ui/ReportLauncher.h"
#include "service/JobSheets.h"

namespace JobSheets {

namespace {

Report::DataSet checklistPerSite(const Report::DataSet &criteria)
{
    QStringList fields = criteria.fields();
    fields << QStringLiteral("GrupBaslik");
    Report::DataSet flat(QStringLiteral("BakimKontrolListesi"), fields);
    const int site = criteria.fieldIndex(QStringLiteral("TesisId"));
    const int group = criteria.fieldIndex(QStringLiteral("GrupId"));
    const int groupName = criteria.fieldIndex(QStringLiteral("GrupAdi"));
    for (int r = 0; r < criteria.rowCount(); ++r) {
        QVariantList row;
        for (int f = 0; f < criteria.fields().size(); ++f)
            row << criteria.value(r, f);
        // Only the row before is compared, so the rows must arrive ordered by site and group.
        // Site/group pairs 5/1, 5/1, 5/2, 6/2 get title, empty, title, title; the site test is
        // what repeats the title for 6/2.
        const bool first = r == 0 || criteria.value(r - 1, site) != criteria.value(r, site)
                        || criteria.value(r - 1, group) != criteria.value(r, group);
        row << (first ? criteria.value(r, groupName).toString() : QString());
        flat.addRow(row);
    }
    flat.setMaster(QStringLiteral("BakimTesis"), QStringLiteral("TesisId"), QStringLiteral("TesisId"));
    return flat;
}

} // namespace

Report::DataSets dataSets(TDataModul &dm, int year)
{
    Report::DataSets data;
    for (const DataSetQuery &q : queries(dm, year)) {
        Report::DataSet set = ReportLauncher::queryDataSet(q.name, q.sql, q.binds);
        if (!q.masterSet.isEmpty())
            set.setMaster(q.masterSet, q.masterKey, q.detailKey);
        data.add(set);
        if (q.name == QLatin1String("BakimKriterleri"))
            data.add(checklistPerSite(set));
    }
    return data;
}

void print(QWidget *parent, const QList<int> &orderIds, const QList<int> &siteIds)
{
    TDataModul &dm = *TDataModul::instance();
    const int year = Session::login().year;
    prepare(dm, orderIds, siteIds, year);
    ReportLauncher::openReportList(parent, ReportType, dataSets(dm, year));
}

} // namespace JobSheets
