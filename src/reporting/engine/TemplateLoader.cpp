/*
 * Chooses a design by falling through a chain, where each step is tried only if the one before
 * left a template without bands, and fills the named objects last, so that whichever design wins
 * gets the current title, address and logo. fillNamedObjects and clearNamedObjects both skip a
 * named object that the design does not have.
 */
#include "reporting/engine/TemplateLoader.h"

#include "reporting/engine/DefaultTemplates.h"

namespace Report {

namespace {
// Doubles opening brackets so that they are not taken for the start of an expression: "A [1]"
// becomes "A [[1]".
QString literal(const QString &text)
{
    QString out = text;
    return out.replace(u'[', QLatin1String("[["));
}

const QString TitleObject = QStringLiteral("RaporBaslik");
const QString AddressObject = QStringLiteral("FirmaAdres");
const QString LogoObject = QStringLiteral("LogoResim");
} // namespace

ReportTemplate prepareTemplate(const ReportCatalog::Entry &entry, const ReportCatalog::Heading &heading, const DataSets &data)
{
    ReportTemplate t;
    if (!entry.text.trimmed().isEmpty())
        t = ReportTemplate::fromXml(entry.text);
    // Tests for bands, not for a read error, so a partly readable text with one band is still
    // used.
    if (t.isEmpty()) {
        t = Defaults::forType(entry.type);
        if (t.isEmpty()) {
            const ReportTemplate base = ReportTemplate::fromXml(heading.baseTemplate);
            const DataSet *master = data.firstMaster();
            t = master ? Defaults::withTable(base, *master) : (base.isEmpty() ? Defaults::frame() : base);
        }
    }
    t.name = entry.name;
    fillNamedObjects(t, entry.name, heading);
    return t;
}

void fillNamedObjects(ReportTemplate &report, const QString &title, const ReportCatalog::Heading &heading)
{
    if (ReportObject *o = report.findObject(TitleObject))
        o->text = literal(title);
    if (ReportObject *o = report.findObject(AddressObject))
        o->text = heading.addressOn ? literal(heading.address) : QString();
    // The old picture goes first, so a logo that is switched off or cannot be decoded leaves none
    // behind.
    if (ReportObject *o = report.findObject(LogoObject)) {
        o->picture = QImage();
        if (heading.logoOn && !heading.logoBytes().isEmpty())
            o->picture = QImage::fromData(heading.logoBytes());
    }
}

void clearNamedObjects(ReportTemplate &report)
{
    if (ReportObject *o = report.findObject(TitleObject))
        o->text.clear();
    if (ReportObject *o = report.findObject(AddressObject))
        o->text.clear();
    if (ReportObject *o = report.findObject(LogoObject))
        o->picture = QImage();
}

} // namespace Report
