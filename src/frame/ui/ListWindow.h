#pragma once

#include <functional>

#include "frame/GridQuery.h"

class DataGrid;
class QPushButton;
class QWidget;
class TFrm_Inherited;

// The buttons list windows share.
//   "Sorguyu\rTemizle": empties the filter inputs and the grid's filter (its sort stays) and runs
//   the window's query again (btnSorgula).
//   "Raporlar": needs the report right of the window's screen; opens the report list on the
//   grid's report query (the grid's rows in the grid's order).
namespace ListWindow {

using ReportLauncher = std::function<void(QWidget *window, DataGrid *grid, int reportType, const ExtraCondition &extra)>;

// Installed by the report catalogue; until then "Raporlar" buttons are disabled.
void setReportLauncher(ReportLauncher launcher);

void connectClearButton(TFrm_Inherited *window, DataGrid *grid, QPushButton *button);
void connectReportButton(TFrm_Inherited *window, DataGrid *grid, QPushButton *button, int screen, int reportType);

} // namespace ListWindow
