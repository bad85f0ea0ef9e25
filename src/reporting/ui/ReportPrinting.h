#pragma once

#include <functional>

#include "reporting/engine/ReportData.h"
#include "reporting/engine/ReportTemplate.h"

class QWidget;

// Opens the report designer on a template over the caller's data sets, modally. `save` stores the
// template (a plain save); the preview inside the designer renders over the same data sets.
namespace ReportPrinting {

using SaveHandler = std::function<bool(const Report::ReportTemplate &report, QString *error)>;

void design(QWidget *parent, const Report::ReportTemplate &report, const Report::DataSets &data, const SaveHandler &save);

// Renders the template over the data sets and shows the preview; returns the printer printed on.
QString preview(QWidget *parent, const Report::ReportTemplate &report, const Report::DataSets &data, const QString &printer);

} // namespace ReportPrinting
