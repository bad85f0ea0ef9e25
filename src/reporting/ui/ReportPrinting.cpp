#include "reporting/ui/ReportPrinting.h"

#include "reporting/engine/Renderer.h"
#include "reporting/engine/ui/ReportDesigner.h"
#include "reporting/engine/ui/ReportPreview.h"

namespace ReportPrinting {

void design(QWidget *parent, const Report::ReportTemplate &report, const Report::DataSets &data, const SaveHandler &save)
{
    ReportDesigner designer(report, data, parent);
    designer.setSaveHandler(save);
    // The preview inside the designer shows the template as it is now, over the same data.
    designer.setPreviewHandler([&data](QWidget *owner, const Report::ReportTemplate &current) {
        preview(owner, current, data, QString());
    });
    designer.exec();
}

QString preview(QWidget *parent, const Report::ReportTemplate &report, const Report::DataSets &data, const QString &printer)
{
    ReportPreview window(Report::Renderer::render(report, data), parent);
    window.setPrinterName(printer);
    window.exec();
    return window.printerName();
}

} // namespace ReportPrinting
