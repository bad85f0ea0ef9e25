/*
 * Lets a window be created from its class name alone: find() looks the name up in a table of
 * factory functions that is built at first use. The entries made by plain() pass on the parent and
 * ignore the QVariant.
 */
#include "app/WindowCatalog.h"

#include <QHash>

#include "admin/ui/TFrm_Connections.h"
#include "admin/ui/TFrm_Tool_FirmaBilgisi.h"
#include "admin/ui/TFrm_Tool_Kullanici_List.h"
#include "frame/ui/TFrm_Tool_Ayarlar.h"

namespace WindowCatalog {

namespace {
template <typename W>
Factory plain()
{
    return [](QWidget *parent, const QVariant &) -> QDialog * { return new W(parent); };
}

const QHash<QString, Factory> &catalog()
{
    static const QHash<QString, Factory> c{
        {QStringLiteral("TFrm_Connections"), plain<TFrm_Connections>()},
        {QStringLiteral("TFrm_Tool_FirmaBilgisi"), plain<TFrm_Tool_FirmaBilgisi>()},
        {QStringLiteral("TFrm_Tool_Kullanici_List"), plain<TFrm_Tool_Kullanici_List>()},
        {QStringLiteral("TFrm_Tool_Ayarlar"), plain<TFrm_Tool_Ayarlar>()},
    };
    return c;
}
} // namespace

const Factory *find(const QString &className)
{
    auto it = catalog().constFind(className);
    // The pointer stays valid until the program ends, since the table is static and never changes.
    return it == catalog().constEnd() ? nullptr : &it.value();
}

} // namespace WindowCatalog
