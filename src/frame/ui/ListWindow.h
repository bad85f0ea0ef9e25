#pragma once

#include <functional>

#include <QList>
#include <QString>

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

void connectClearButton(TFrm_Inherited *window, DataGrid *grid, QPushButton *button);
void connectReportButton(TFrm_Inherited *window, DataGrid *grid, QPushButton *button, int screen, int reportType,
                         const QList<ReportDetail> &details = {});

} // namespace ListWindow
