/*
 * Holds the two installed report launchers and wires the clear and report buttons of list windows
 * to them. The report catalogue hands its functions in through the setters, so list windows can
 * start a report without depending on it. A launcher is looked up at the moment of use, and an
 * empty one means no report opens.
 */
#include "frame/ui/ListWindow.h"

#include <QPushButton>

#include "frame/Dialogs.h"
#include "frame/Rights.h"
#include "frame/ui/Action.h"
#include "frame/ui/DataGrid.h"
#include "frame/ui/TFrm_Inherited.h"

namespace ListWindow {

namespace {
// A local static is built on first call, so a launcher can be installed even during start-up of
// other static objects.
ReportLauncher &launcher()
{
    static ReportLauncher l;
    return l;
}
QueryReportLauncher &queryLauncher()
{
    static QueryReportLauncher l;
    return l;
}
} // namespace

void setQueryReportLauncher(QueryReportLauncher l)
{
    queryLauncher() = std::move(l);
}

bool canPrintQuery()
{
    return bool(queryLauncher());
}

bool printQuery(QWidget *window, int reportType, const QString &sql, const QVariantList &binds)
{
    if (!queryLauncher())
        return false;
    queryLauncher()(window, reportType, sql, binds);
    return true;
}

void setReportLauncher(ReportLauncher l)
{
    launcher() = std::move(l);
}

void connectClearButton(TFrm_Inherited *window, DataGrid *grid, QPushButton *button)
{
    // The inputs are emptied before the query button is clicked, so the new query reads empty
    // filters.
    Action::connect(button, &QPushButton::clicked, window, [window, grid] {
        window->clearInputs();
        grid->setFilters({}); // a list grid queries again below
        if (auto *query = window->findChild<QPushButton *>(QStringLiteral("btnSorgula")))
            query->click();
    });
}

void connectReportButton(TFrm_Inherited *window, DataGrid *grid, QPushButton *button, int screen, int reportType,
                         const QList<ReportDetail> &details)
{
    // Decided once, here: a launcher installed later does not enable a button already connected.
    button->setEnabled(bool(launcher()));
    Action::connect(button, &QPushButton::clicked, window, {screen, Rights::Report}, [window, grid, reportType, details] {
        if (!launcher())
            return;
        // No rows during a background load may only mean that none have arrived yet, so the
        // warning waits for a finished load.
        if (grid->gridModel()->dataRowCount() == 0 && !grid->isLoading()) {
            Dialogs::warning(QStringLiteral("Yazdırılacak kayıt bulunamadı!"));
            return;
        }
        launcher()(window, grid, reportType, {}, details);
    });
}

} // namespace ListWindow
