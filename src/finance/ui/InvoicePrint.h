#pragma once

#include <QString>

#include "reporting/engine/ReportData.h"
#include "reporting/engine/Renderer.h"
#include "reporting/engine/ReportTemplate.h"

class QWidget;
class TDataModul;

// Printing one invoice on its form (report type 15): the header "FaturaSabit" and the lines
// "FaturaDetay". Without a choice the invoice prints on the first form of the type (a form
// "Fatura" is added when the type has none; a form never designed prints with the shipped design).
namespace InvoicePrint {

// The invoice's data sets as the form reads them.
Report::DataSets dataSets(TDataModul &dm, int invoiceId);

// The form an invoice prints on without a choice, prepared over the data sets (heading, logo,
// address).
Report::ReportTemplate defaultForm(TDataModul &dm, const Report::DataSets &data);

// The invoice laid out on its default form, as the preview and the printer get it; nothing is shown.
Report::RenderedDocument render(TDataModul &dm, int invoiceId);

// The invoice on its default form as a PDF file; false with the reason in *error.
bool toPdf(TDataModul &dm, int invoiceId, const QString &path, QString *error = nullptr);

// Prints one invoice: `choose` (or the setting "CokluFatura") opens the form list so the user picks
// the form; otherwise the default form opens in the preview, or in the designer with `design`.
// An invoice that is gone: "Yazdırılacak kayıt bulunamadı!".
void print(QWidget *parent, int invoiceId, bool design, bool choose);

} // namespace InvoicePrint
