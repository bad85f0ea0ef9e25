#pragma once

#include "reporting/engine/ReportData.h"
#include "reporting/engine/ReportTemplate.h"

// Designs the program ships: the page frame that a base template starts from, and ready forms for
// the invoice and the dispatch note that a firm can print at once and adjust in the designer.
namespace Report::Defaults {

// Title band with the logo (LogoResim), the report name (RaporBaslik), the address (FirmaAdres)
// and the date; page footer with "Sayfa n / m".
ReportTemplate frame(QPageLayout::Orientation orientation = QPageLayout::Portrait);

// Invoice over "FaturaSabit" (one row) and "FaturaDetay" (its lines).
ReportTemplate invoice();
// Dispatch note over "DepoSabit" and "DepoDetay".
ReportTemplate dispatchNote();

// Barcode labels over "Barkod" (report type 31), one label per row: the QR code of the barcode
// number with the number, the kind, the customer and the site beside it.
ReportTemplate barcodeLabels();
// The labels of goods received (report type 30): item, code and the label number as a Code 128 barcode.
ReportTemplate stockLabels();

// A template for data that has no design of its own: the base template `base` (the built-in frame
// when it is empty) with the data set laid out under it as a table, one column per shown field.
ReportTemplate withTable(const ReportTemplate &base, const DataSet &set);

// The maintenance form (report type 40) over "TesisBakim" (the visit), its lines "TesisBakimDetay",
// the checklist groups "BakimGrup" with their results "BakimKriter", the outcome, the open
// deficiencies (Sorunlar) and the signatures.
ReportTemplate maintenanceForm();

// The job sheets of the work-order list (report type 152): a page per site of "BakimTesis" with the
// customer, the site, the contact, the technician, the month, the dates, the pre-assigned voucher
// number, the warnings and open problems, the checklist lines "BakimKontrolListesi" with empty
// boxes to tick, and the signatures.
ReportTemplate jobSheets();

// The shipped design of a report type (15 invoice, 16 dispatch note, 31 barcode labels, 40
// maintenance form, 152 job sheets), or an empty template when the type has none.
ReportTemplate forType(int reportType);

} // namespace Report::Defaults
