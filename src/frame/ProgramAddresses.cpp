/*
 * Each call reads Ayarlar.ini again, so an edited address counts from the next call on, without a
 * restart.
 */
#include "frame/ProgramAddresses.h"

#include "frame/IniFile.h"
#include "frame/platform/ProgramFolder.h"

namespace ProgramAddresses {

namespace {
QString read(const char *key)
{
    IniFile ini;
    ini.load(ProgramFolder::path() + QStringLiteral("Ayarlar.ini"));
    return ini.value(QStringLiteral("Adresler"), QLatin1String(key)).trimmed();
}

// Puts one "/" between the parts: "site/" and "/a.html" give "site/a.html". An empty base stays
// empty, so without a help site helpPage returns no half address such as "/a.html".
QString join(const QString &base, const QString &path)
{
    if (base.isEmpty())
        return QString();
    return (base.endsWith(u'/') ? base.chopped(1) : base) + u'/' + (path.startsWith(u'/') ? path.mid(1) : path);
}
} // namespace

QString helpSite() { return read("YardimSitesi"); }
QString productSite() { return read("UrunSitesi"); }
QString remoteSupport() { return read("UzaktanDestek"); }

QString centralBank()
{
    const QString set = read("TCMB");
    return set.isEmpty() ? QStringLiteral("https://www.tcmb.gov.tr") : set;
}

QString helpPage(const QString &windowName)
{
    QString page = windowName.startsWith(QLatin1String("Frm_")) ? windowName.mid(4) : windowName;
    page.replace(u'_', u'-');
    return join(helpSite(), page + QStringLiteral(".html"));
}

} // namespace ProgramAddresses
