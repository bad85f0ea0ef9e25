#include "app/WindowCatalog.h"

#include <QHash>

#include "admin/ui/TFrm_Connections.h"
#include "admin/ui/TFrm_Tool_FirmaBilgisi.h"
#include "admin/ui/TFrm_Tool_Kullanici_List.h"
#include "frame/ui/TFrm_Tool_Ayarlar.h"
#include "masterdata/ui/TFrm_Doviz_List.h"
#include "masterdata/ui/TFrm_Tanim_Bolge.h"
#include "masterdata/ui/TFrm_Tanim_Genel.h"
#include "reporting/ui/TFrm_Rpt_RaporAyar.h"
#include "reporting/ui/TFrm_Tool_SerbestRapor_List.h"
#include "reporting/ui/TFrm_Tool_SerbestRapor_PHP.h"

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
        // The code-list window shows the code type the menu item names.
        {QStringLiteral("TFrm_Tanim_Genel"),
         [](QWidget *parent, const QVariant &type) -> QDialog * { return new TFrm_Tanim_Genel(type.toInt(), parent); }},
        {QStringLiteral("TFrm_Tanim_Bolge"), plain<TFrm_Tanim_Bolge>()},
        {QStringLiteral("TFrm_Doviz_List"), plain<TFrm_Doviz_List>()},
        {QStringLiteral("TFrm_Rpt_RaporAyar"), plain<TFrm_Rpt_RaporAyar>()},
        {QStringLiteral("TFrm_Tool_SerbestRapor_List"), plain<TFrm_Tool_SerbestRapor_List>()},
        {QStringLiteral("TFrm_Tool_SerbestRapor_PHP"), plain<TFrm_Tool_SerbestRapor_PHP>()},
    };
    return c;
}
} // namespace

const Factory *find(const QString &className)
{
    auto it = catalog().constFind(className);
    return it == catalog().constEnd() ? nullptr : &it.value();
}

} // namespace WindowCatalog
