#pragma once

#include <QList>

#include "reporting/engine/ReportData.h"

class QWidget;
class TDataModul;

namespace JobSheets {

// The job sheets of the orders and their sites (the work-order list's "Bakım Formu"): fills the
// work tables, builds the data sets and opens the report list of report type 152.
void print(QWidget *parent, const QList<int> &orderIds, const QList<int> &siteIds);

// The data sets over the prepared work tables with their links, and "BakimKontrolListesi": the
// lines of BakimKriterleri as a detail of BakimTesis by TesisId, with the group's name in
// GrupBaslik on the first line of each group, which the shipped design prints per site.
Report::DataSets dataSets(TDataModul &dm, int year);

} // namespace JobSheets
