/*
 * Turns one invoice into a report: dataSets() runs the invoice's queries into named sets, a form
 * is prepared over them, and the two together are previewed, designed, rendered or exported.
 * print() is the interactive way in; it reads the data once, stops when the header set has no row,
 * and then takes one of three paths: form list, designer or preview. render() and toPdf() go
 * through the same dataSets() and defaultForm() without asking for the header row. No state is
 * kept here between calls.
 */
#include "finance/ui/InvoicePrint.h"

#include "finance/Invoices.h"
#include "frame/DataModule.h"
#include "frame/Db.h"
#include "frame/Dialogs.h"
#include "frame/Settings.h"
#include "reporting/ReportCatalog.h"
#include "reporting/engine/ReportExport.h"
#include "reporting/engine/TemplateLoader.h"
#include "reporting/ui/ReportLauncher.h"
#include "reporting/ui/ReportPrinting.h"
#include "reporting/ui/TFrm_Rpt_RaporList.h"

namespace InvoicePrint {

namespace {

const QString HeaderSet = QStringLiteral("FaturaSabit");

bool hasHeader(const Report::DataSets &data)
{
    // The set may be absent altogether, so the pointer is tested before the row count; a set with
    // zero rows counts as no invoice.
    const Report::DataSet *header = data.find(HeaderSet);
    return header && header->rowCount() > 0;
}

// The form list of the type over the invoice, with the customer's address ready for "E-Posta".
void chooseForm(QWidget *parent, TDataModul &dm, int invoiceId, const Report::DataSets &data)
{
    TFrm_Rpt_RaporList list(parent);
    list.setReportType(Invoices::PrintReportType);
    list.dataSets() = data;
    if (const auto invoice = Invoices::load(dm, invoiceId))
        list.setCustomerId(invoice->customerId);
    list.exec();
}

void designForm(QWidget *parent, TDataModul &dm, const Report::DataSets &data)
{
    const int id = ReportCatalog::defaultEntry(dm, Invoices::PrintReportType);
    const auto entry = ReportCatalog::load(dm, id);
    if (!entry)
        return;
    const Report::ReportTemplate form = Report::prepareTemplate(*entry, ReportCatalog::heading(dm), data);
    ReportPrinting::design(parent, form, data, [id](const Report::ReportTemplate &designed, QString *error) {
        try {
            Report::ReportTemplate stored = designed;
            // The stored form serves the whole report type, while the designed one was prepared
            // over this invoice's data, so the named objects are cleared on a copy before the text
            // is saved.
            Report::clearNamedObjects(stored);
            ReportCatalog::saveText(*TDataModul::instance(), id, stored.toXml());
            return true;
        } catch (const DbError &e) {
            *error = e.message();
            return false;
        }
    });
}

} // namespace

Report::DataSets dataSets(TDataModul &dm, int invoiceId)
{
    Report::DataSets data;
    // The lines print in a band of their own over all rows of "FaturaDetay" (one invoice), so the
    // two sets need no link.
    for (const Invoices::DataSetQuery &q : Invoices::printQueries(dm, invoiceId))
        data.add(ReportLauncher::queryDataSet(q.name, q.sql, q.binds));
    return data;
}

Report::ReportTemplate defaultForm(TDataModul &dm, const Report::DataSets &data)
{
    const int id = ReportCatalog::defaultEntry(dm, Invoices::PrintReportType);
    const auto entry = ReportCatalog::load(dm, id);
    if (!entry)
        return {};
    return Report::prepareTemplate(*entry, ReportCatalog::heading(dm), data);
}

Report::RenderedDocument render(TDataModul &dm, int invoiceId)
{
    const Report::DataSets data = dataSets(dm, invoiceId);
    return Report::Renderer::render(defaultForm(dm, data), data);
}

bool toPdf(TDataModul &dm, int invoiceId, const QString &path, QString *error)
{
    return Report::Export::toPdf(render(dm, invoiceId), path, error);
}

void print(QWidget *parent, int invoiceId, bool design, bool choose)
{
    TDataModul &dm = *TDataModul::instance();
    const Report::DataSets data = dataSets(dm, invoiceId);
    if (!hasHeader(data)) {
        Dialogs::warning(QStringLiteral("Yazdırılacak kayıt bulunamadı!"));
        return;
    }
    // The form list wins over `design`: with the setting on, a call with design = true still ends
    // in the list.
    if (choose || Settings::current().flag(QStringLiteral("CokluFatura"))) {
        chooseForm(parent, dm, invoiceId, data);
        return;
    }
    if (design) {
        designForm(parent, dm, data);
        return;
    }
    const QString folder = dm.programFolder();
    const QString printer = ReportCatalog::storedPrinter(folder, Invoices::PrintReportType);
    // preview() hands back a printer name; it is stored for the next time only when it is not
    // empty and differs from the one already stored.
    const QString used = ReportPrinting::preview(parent, defaultForm(dm, data), data, printer);
    if (!used.isEmpty() && used != printer)
        ReportCatalog::storePrinter(folder, Invoices::PrintReportType, used);
}

} // namespace InvoicePrint
