#pragma once

#include "frame/GridQuery.h"
#include "frame/ui/ListWindow.h"
#include "reporting/engine/ReportData.h"

class DataGrid;
class QWidget;

// How list windows print: the grid's report query (its rows, filter and order) becomes the report
// type's main data set, with the grid's captions, and the report list opens on it.
namespace ReportLauncher {

// Makes "Raporlar" buttons of list windows open the report list, and data sets that windows
// prepared themselves (ListWindow::printQuery) print the same way.
void install();

// The rows of a SELECT over the company database as a data set of that name.
Report::DataSet queryDataSet(const QString &name, const QString &sql, const QVariantList &binds);

// The grid's rows as a data set of that name: shown columns with their captions, the rest hidden;
// its current row is the grid's focused row (found by the list query's key field).
Report::DataSet gridDataSet(const QString &name, DataGrid *grid, const ExtraCondition &extra);

// A detail set of a list's report: its rows for the keys of the grid's report rows, linked to the
// main set by key.
Report::DataSet detailDataSet(const QString &masterName, const ListWindow::ReportDetail &detail, DataGrid *grid,
                              const ExtraCondition &extra);

// Opens the report list of a type on data sets the caller prepared.
void openReportList(QWidget *parent, int reportType, const Report::DataSets &data);

} // namespace ReportLauncher
