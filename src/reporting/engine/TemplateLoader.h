#pragma once

#include "reporting/ReportCatalog.h"
#include "reporting/engine/ReportData.h"
#include "reporting/engine/ReportTemplate.h"

// Turning a catalogue entry into the template that prints or opens in the designer.
namespace Report {

// The entry's own design; an entry never designed takes the shipped design of its type (invoice,
// dispatch note) or else the base template with the caller's master data set laid out as a table.
// A stored text that cannot be read prints what could be read. The named objects are filled.
ReportTemplate prepareTemplate(const ReportCatalog::Entry &entry, const ReportCatalog::Heading &heading, const DataSets &data);

// RaporBaslik = title, FirmaAdres = the address when it is to be added, LogoResim = the stored
// logo when it is to be added. Brackets in the texts print as they are.
void fillNamedObjects(ReportTemplate &report, const QString &title, const ReportCatalog::Heading &heading);
// Empties the three again, so a stored template never carries a copy of the heading.
void clearNamedObjects(ReportTemplate &report);

} // namespace Report
