#pragma once

#include <functional>

#include <QList>
#include <QString>
#include <QVariantList>

#include "frame/GridQuery.h"

class DataGrid;
class QPushButton;
class QWidget;
class TFrm_Inherited;

// The buttons list windows share.
//   "Sorguyu\rTemizle": empties the filter inputs and the grid's filter (its sort stays) and runs
//   the window's query again (btnSorgula).
//   "Raporlar": needs the report right of the window's screen; an empty list gives "Yazdırılacak
//   kayıt bulunamadı!"; otherwise the report list opens on the grid's report query (the grid's
//   rows in the grid's order) and the detail sets given.
namespace ListWindow {

// A data set a list's report carries besides the list's rows, linked to them by key: `sql` is a
// SELECT over the company database with one "%1" where the list's keys go (as a sub-query, with the
// list's filter and order), e.g. "SELECT ... FROM tesis WHERE CariId IN (%1)".
struct ReportDetail
{
    QString name;
    QString sql;
    QString masterKey; // field of the list's rows
    QString detailKey; // field of the detail rows
};

using ReportLauncher = std::function<void(QWidget *window, DataGrid *grid, int reportType, const ExtraCondition &extra,
                                          const QList<ReportDetail> &details)>;

// Installed by the report catalogue; until then "Raporlar" buttons are disabled.
void setReportLauncher(ReportLauncher launcher);

// Printing a data set a window prepared itself (the rows chosen in it, rows it has just made): a
// SELECT over the company database with its bound values becomes the report type's main data set
// and the report list opens on it. The caller checks the report right first.
using QueryReportLauncher = std::function<void(QWidget *window, int reportType, const QString &sql, const QVariantList &binds)>;

// Installed by the report catalogue, like the list launcher.
void setQueryReportLauncher(QueryReportLauncher launcher);
bool canPrintQuery();
// Opens the report list on the query's rows ("Yazdırılacak kayıt bulunamadı!" when it has none);
// false when no launcher is installed.
bool printQuery(QWidget *window, int reportType, const QString &sql, const QVariantList &binds);

void connectClearButton(TFrm_Inherited *window, DataGrid *grid, QPushButton *button);
void connectReportButton(TFrm_Inherited *window, DataGrid *grid, QPushButton *button, int screen, int reportType,
                         const QList<ReportDetail> &details = {});

} // namespace ListWindow
