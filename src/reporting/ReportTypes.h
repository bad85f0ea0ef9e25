#pragma once

#include <QString>
#include <QStringList>

// The report types of the program and the data sets (by name) a printing window hands over.
namespace ReportTypes {

// The names in the order the window adds them; the first is the list's own rows. Empty for an
// unknown type.
QStringList dataSets(int type);
// The first data set's name, "Liste" for a type without a table entry.
QString mainDataSet(int type);

} // namespace ReportTypes
