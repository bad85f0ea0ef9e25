/*
 * Renders a template over its data sets and runs the preview as a modal window on the stack, then
 * hands back the printer name that window ends with, so the caller can remember it.
 */
#include "reporting/ui/ReportDesign.h"

#include "reporting/engine/Renderer.h"
#include "reporting/engine/ui/ReportPreview.h"

namespace ReportDesign {

void open(QWidget *parent, const Report::ReportTemplate &report, const Report::DataSets &data, const SaveHandler &save)
{
    // Wired to the designer window when it lands.
    Q_UNUSED(parent) Q_UNUSED(report) Q_UNUSED(data) Q_UNUSED(save)
}

QString preview(QWidget *parent, const Report::ReportTemplate &report, const Report::DataSets &data, const QString &printer)
{
    ReportPreview window(Report::Renderer::render(report, data), parent);
    window.setPrinterName(printer);
    window.exec();
    return window.printerName();
}

} // namespace ReportDesign
