#include "app/ProgramWindows.h"

#include "admin/ui/TFrm_Connections.h"
#include "admin/ui/TFrm_Tool_FirmaBilgisi.h"
#include "admin/ui/TFrm_Tool_Kullanici_List.h"
#include "admin/ui/TFrm_Tool_Ayarlar.h"
#include "finance/ui/TFrm_DovizKur_Giris.h"
#include "finance/ui/TFrm_Fatura_HareketEdit.h"
#include "finance/ui/TFrm_Fatura_HareketList.h"
#include "finance/ui/TFrm_Fatura_Rapor.h"
#include "frame/ui/WindowCatalog.h"
#include "masterdata/ui/TFrm_Cari_Arama.h"
#include "masterdata/ui/TFrm_Cari_Edit.h"
#include "masterdata/ui/TFrm_Cari_EditToplu.h"
#include "masterdata/ui/TFrm_Cari_List.h"
#include "masterdata/ui/TFrm_Cari_MontajEdit.h"
#include "masterdata/ui/TFrm_Cari_MontajList.h"
#include "masterdata/ui/TFrm_Cari_Rehber_Edit.h"
#include "masterdata/ui/TFrm_Cari_Rehber_List.h"
#include "masterdata/ui/TFrm_Cari_TedarikciEdit.h"
#include "masterdata/ui/TFrm_Cari_TedarikciList.h"
#include "masterdata/ui/TFrm_Doviz_List.h"
#include "masterdata/ui/TFrm_Tanim_Bolge.h"
#include "masterdata/ui/TFrm_Tesis_Arama.h"
#include "masterdata/ui/TFrm_Tesis_BarkodEdit.h"
#include "masterdata/ui/TFrm_Tesis_BarkodList.h"
#include "masterdata/ui/TFrm_Tesis_Edit.h"
#include "masterdata/ui/TFrm_Tesis_List.h"
#include "masterdata/ui/TFrm_Tesis_Ozellik_GrupList.h"
#include "masterdata/ui/TFrm_Tesis_Ozellik_MarkaList.h"
#include "masterdata/ui/TFrm_Tanim_Genel.h"
#include "messaging/ui/TFrm_EPosta_Ayarlar.h"
#include "messaging/ui/TFrm_EPosta_Gonder.h"
#include "reporting/ui/TFrm_Rpt_RaporAyar.h"
#include "reporting/ui/TFrm_Rpt_RaporMobil.h"
#include "service/ui/TFrm_Ariza_Edit.h"
#include "service/ui/TFrm_Ariza_List.h"
#include "service/ui/TFrm_Ariza_TakilanMalzeme_List.h"
#include "service/ui/TFrm_Tanim_ArizaParcasiz.h"
#include "service/ui/TFrm_Bakim_Edit.h"
#include "service/ui/TFrm_Bakim_List.h"
#include "service/ui/TFrm_BakimKriterKontrol.h"
#include "service/ui/TFrm_BakimKriterTanimlama.h"
#include "service/ui/TFrm_Tanim_ArizaSonuc.h"
#include "service/ui/TFrm_IsEmri_Edit.h"
#include "service/ui/TFrm_IsEmri_List.h"
#include "service/ui/TFrm_IsEmri_Planlama.h"
#include "service/ui/TFrm_IsEmri_Takvim.h"
#include "service/ui/TFrm_IsEmri_TopluEdit.h"
#include "stock/StockMovements.h"
#include "stock/ui/TFrm_Depo_DepoEdit.h"
#include "stock/ui/TFrm_StokKod_List.h"
#include "stock/ui/TFrm_StokKod_Wizard.h"
#include "stock/ui/TFrm_Stok_BarkodEdit.h"
#include "stock/ui/TFrm_Stok_BarkodList.h"
#include "stock/ui/TFrm_Stok_Bul.h"
#include "stock/ui/TFrm_Stok_Edit.h"
#include "stock/ui/TFrm_Stok_HareketRapor.h"
#include "stock/ui/TFrm_Stok_KalanRapor.h"
#include "stock/ui/TFrm_Stok_List.h"
#include "reporting/ui/TFrm_Tool_SerbestRapor_List.h"
#include "reporting/ui/TFrm_Tool_SerbestRapor_PHP.h"

namespace ProgramWindows {

namespace {
template <typename W>
WindowCatalog::Factory plain()
{
    return [](QWidget *parent, const QVariant &) -> QDialog * { return new W(parent); };
}

// Windows opened on one record (a customer's id, 0 for a new one) or with one number (a kind).
template <typename W>
WindowCatalog::Factory withNumber()
{
    return [](QWidget *parent, const QVariant &number) -> QDialog * { return new W(number.toInt(), parent); };
}
} // namespace

void install()
{
    WindowCatalog::add(QStringLiteral("TFrm_Connections"), plain<TFrm_Connections>());
    WindowCatalog::add(QStringLiteral("TFrm_Tool_FirmaBilgisi"), plain<TFrm_Tool_FirmaBilgisi>());
    WindowCatalog::add(QStringLiteral("TFrm_Tool_Kullanici_List"), plain<TFrm_Tool_Kullanici_List>());
    WindowCatalog::add(QStringLiteral("TFrm_Tool_Ayarlar"), plain<TFrm_Tool_Ayarlar>());
    // The code-list window shows the code type the menu item names.
    WindowCatalog::add(QStringLiteral("TFrm_Tanim_Genel"), [](QWidget *parent, const QVariant &type) -> QDialog * {
        return new TFrm_Tanim_Genel(type.toInt(), parent);
    });
    // The regions; with QVariantMap{PerId} straight on that technician's route order.
    WindowCatalog::add(QStringLiteral("TFrm_Tanim_Bolge"), [](QWidget *parent, const QVariant &argument) -> QDialog * {
        const int staffId = argument.toMap().value(QStringLiteral("PerId")).toInt();
        return staffId > 0 ? new TFrm_Tanim_Bolge(staffId, parent) : new TFrm_Tanim_Bolge(parent);
    });
    WindowCatalog::add(QStringLiteral("TFrm_Doviz_List"), plain<TFrm_Doviz_List>());
    WindowCatalog::add(QStringLiteral("TFrm_Cari_List"), plain<TFrm_Cari_List>());
    WindowCatalog::add(QStringLiteral("TFrm_Cari_Edit"), withNumber<TFrm_Cari_Edit>());
    // The bulk update works on the ids the customer list hands over.
    WindowCatalog::add(QStringLiteral("TFrm_Cari_EditToplu"), [](QWidget *parent, const QVariant &ids) -> QDialog * {
        QList<int> list;
        for (const QVariant &id : ids.toList())
            list << id.toInt();
        return new TFrm_Cari_EditToplu(list, parent);
    });
    WindowCatalog::add(QStringLiteral("TFrm_Cari_Arama"), withNumber<TFrm_Cari_Arama>());
    WindowCatalog::add(QStringLiteral("TFrm_Cari_TedarikciList"), plain<TFrm_Cari_TedarikciList>());
    WindowCatalog::add(QStringLiteral("TFrm_Cari_TedarikciEdit"), withNumber<TFrm_Cari_TedarikciEdit>());
    WindowCatalog::add(QStringLiteral("TFrm_Cari_MontajList"), plain<TFrm_Cari_MontajList>());
    WindowCatalog::add(QStringLiteral("TFrm_Cari_MontajEdit"), withNumber<TFrm_Cari_MontajEdit>());
    WindowCatalog::add(QStringLiteral("TFrm_Cari_Rehber_List"), plain<TFrm_Cari_Rehber_List>());
    WindowCatalog::add(QStringLiteral("TFrm_Cari_Rehber_Edit"), withNumber<TFrm_Cari_Rehber_Edit>());
    // A site: QVariantMap{TesisId, CariId, SablonTesisId}.
    WindowCatalog::add(QStringLiteral("TFrm_Tesis_Edit"), [](QWidget *parent, const QVariant &argument) -> QDialog * {
        return TFrm_Tesis_Edit::fromArgument(argument, parent);
    });
    WindowCatalog::add(QStringLiteral("TFrm_Tesis_List"), [](QWidget *parent, const QVariant &picker) -> QDialog * {
        return new TFrm_Tesis_List(picker.toBool(), parent);
    });
    // The site pick: QVariantMap{CariTip, CariKod, Unvani}; the chosen site in property tesisId.
    WindowCatalog::add(QStringLiteral("TFrm_Tesis_Arama"), [](QWidget *parent, const QVariant &argument) -> QDialog * {
        return TFrm_Tesis_Arama::fromArgument(argument, parent);
    });
    // The barcode list of every site in force, or of one site (its id).
    WindowCatalog::add(QStringLiteral("TFrm_Tesis_BarkodList"), withNumber<TFrm_Tesis_BarkodList>());
    WindowCatalog::add(QStringLiteral("TFrm_Tesis_BarkodEdit"), plain<TFrm_Tesis_BarkodEdit>());
    WindowCatalog::add(QStringLiteral("TFrm_Tesis_Ozellik_GrupList"), plain<TFrm_Tesis_Ozellik_GrupList>());
    WindowCatalog::add(QStringLiteral("TFrm_Tesis_Ozellik_MarkaList"), plain<TFrm_Tesis_Ozellik_MarkaList>());
    WindowCatalog::add(QStringLiteral("TFrm_Stok_List"), [](QWidget *parent, const QVariant &picker) -> QDialog * {
        return new TFrm_Stok_List(picker.toBool(), parent);
    });
    WindowCatalog::add(QStringLiteral("TFrm_Stok_Edit"), withNumber<TFrm_Stok_Edit>());
    WindowCatalog::add(QStringLiteral("TFrm_Stok_Bul"), [](QWidget *parent, const QVariant &text) -> QDialog * {
        return new TFrm_Stok_Bul(text.toString(), parent);
    });
    WindowCatalog::add(QStringLiteral("TFrm_StokKod_Wizard"), plain<TFrm_StokKod_Wizard>());
    WindowCatalog::add(QStringLiteral("TFrm_StokKod_List"), plain<TFrm_StokKod_List>());
    // Windows with a depot list open it with a typed depot name to add.
    WindowCatalog::add(QStringLiteral("TFrm_Depo_DepoEdit"), [](QWidget *parent, const QVariant &name) -> QDialog * {
        return new TFrm_Depo_DepoEdit(name.toString(), parent);
    });
    WindowCatalog::add(QStringLiteral("TFrm_Stok_BarkodList"), plain<TFrm_Stok_BarkodList>());
    WindowCatalog::add(QStringLiteral("TFrm_Stok_BarkodEdit"), plain<TFrm_Stok_BarkodEdit>());
    WindowCatalog::add(QStringLiteral("TFrm_Stok_HareketRapor"), plain<TFrm_Stok_HareketRapor>());
    // The remaining-stock report follows the rights of the menu it was opened from.
    WindowCatalog::add(QStringLiteral("TFrm_Stok_KalanRapor"), [](QWidget *parent, const QVariant &screen) -> QDialog * {
        return new TFrm_Stok_KalanRapor(screen.toInt() > 0 ? screen.toInt() : StockMovements::Screen, parent);
    });
    WindowCatalog::add(QStringLiteral("TFrm_DovizKur_Giris"), plain<TFrm_DovizKur_Giris>());
    // The invoices of one direction (1 purchase, 2 sales), and all of them with their sums.
    WindowCatalog::add(QStringLiteral("TFrm_Fatura_HareketList"), withNumber<TFrm_Fatura_HareketList>());
    WindowCatalog::add(QStringLiteral("TFrm_Fatura_Rapor"), plain<TFrm_Fatura_Rapor>());
    // One invoice: its id (the direction read from it), or QVariantMap{IslemTipi, FaturaId,
    // FaturaDetayId} from the invoice windows, or {IslemTipi, KayitId, DetayId} from the stock
    // movement report (the line the grid stands on). Direction -1: read from the stored invoice.
    WindowCatalog::add(QStringLiteral("TFrm_Fatura_HareketEdit"), [](QWidget *parent, const QVariant &argument) -> QDialog * {
        const QVariantMap m = argument.toMap();
        if (m.isEmpty())
            return new TFrm_Fatura_HareketEdit(-1, argument.toInt(), 0, parent);
        const int id = m.value(QStringLiteral("FaturaId"), m.value(QStringLiteral("KayitId"))).toInt();
        const int line = m.value(QStringLiteral("FaturaDetayId"), m.value(QStringLiteral("DetayId"))).toInt();
        const int direction = m.contains(QStringLiteral("IslemTipi")) ? m.value(QStringLiteral("IslemTipi")).toInt() : -1;
        return new TFrm_Fatura_HareketEdit(id > 0 ? -1 : direction, id, line, parent);
    });
    WindowCatalog::add(QStringLiteral("TFrm_EPosta_Ayarlar"), plain<TFrm_EPosta_Ayarlar>());
    // The e-mail window comes filled in by the window that mails a document ("Konu", "Kime", "Ekler").
    WindowCatalog::add(QStringLiteral("TFrm_EPosta_Gonder"), [](QWidget *parent, const QVariant &fill) -> QDialog * {
        return new TFrm_EPosta_Gonder(parent, fill.toMap());
    });
    WindowCatalog::add(QStringLiteral("TFrm_Rpt_RaporAyar"), plain<TFrm_Rpt_RaporAyar>());
    WindowCatalog::add(QStringLiteral("TFrm_Tool_SerbestRapor_List"), plain<TFrm_Tool_SerbestRapor_List>());
    WindowCatalog::add(QStringLiteral("TFrm_Tool_SerbestRapor_PHP"), plain<TFrm_Tool_SerbestRapor_PHP>());
    WindowCatalog::add(QStringLiteral("TFrm_Rpt_RaporMobil"), plain<TFrm_Rpt_RaporMobil>());
    WindowCatalog::add(QStringLiteral("TFrm_Ariza_List"), plain<TFrm_Ariza_List>());
    // A fault opens by its id, or from a list of another part of the program by its record, line
    // and site (KayitId, DetayId, TesisId: the stock movement report, the site's history).
    WindowCatalog::add(QStringLiteral("TFrm_Ariza_Edit"), [](QWidget *parent, const QVariant &record) -> QDialog * {
        const QVariantMap m = record.toMap();
        if (m.isEmpty())
            return new TFrm_Ariza_Edit(record.toInt(), 0, 0, parent);
        return new TFrm_Ariza_Edit(m.value(QStringLiteral("KayitId")).toInt(), m.value(QStringLiteral("DetayId")).toInt(),
                                   m.value(QStringLiteral("TesisId")).toInt(), parent);
    });
    WindowCatalog::add(QStringLiteral("TFrm_Ariza_TakilanMalzeme_List"), [](QWidget *parent, const QVariant &siteId) -> QDialog * {
        return new TFrm_Ariza_TakilanMalzeme_List(siteId.toInt(), QString(), parent);
    });
    WindowCatalog::add(QStringLiteral("TFrm_Tanim_ArizaSonuc"), plain<TFrm_Tanim_ArizaSonuc>());
    WindowCatalog::add(QStringLiteral("TFrm_Tanim_ArizaParcasiz"), [](QWidget *parent, const QVariant &text) -> QDialog * {
        return new TFrm_Tanim_ArizaParcasiz(text.toString(), parent);
    });
    WindowCatalog::add(QStringLiteral("TFrm_Bakim_List"), plain<TFrm_Bakim_List>());
    // A maintenance visit opens by its id, or by its record, line and site (KayitId, DetayId, TesisId).
    WindowCatalog::add(QStringLiteral("TFrm_Bakim_Edit"), [](QWidget *parent, const QVariant &record) -> QDialog * {
        const QVariantMap m = record.toMap();
        if (m.isEmpty())
            return new TFrm_Bakim_Edit(0, record.toInt(), 0, parent);
        return new TFrm_Bakim_Edit(m.value(QStringLiteral("TesisId")).toInt(), m.value(QStringLiteral("KayitId")).toInt(),
                                   m.value(QStringLiteral("DetayId")).toInt(), parent);
    });
    WindowCatalog::add(QStringLiteral("TFrm_BakimKriterTanimlama"), plain<TFrm_BakimKriterTanimlama>());
    // The checklist of a site and month: QVariantMap{TesisId, ArzBkmId, Yil, Ay[, Ekran]}.
    WindowCatalog::add(QStringLiteral("TFrm_BakimKriterKontrol"), [](QWidget *parent, const QVariant &argument) -> QDialog * {
        return new TFrm_BakimKriterKontrol(argument.toMap(), parent);
    });
    // The work-order list: a site name (the "Tesis Adı" filter) or QVariantMap{TesisId}; the fault and
    // maintenance windows and the site list still open it under its older name.
    const WindowCatalog::Factory workOrders = [](QWidget *parent, const QVariant &argument) -> QDialog * {
        return new TFrm_IsEmri_List(argument, parent);
    };
    WindowCatalog::add(QStringLiteral("TFrm_IsEmri_List"), workOrders);
    WindowCatalog::add(QStringLiteral("TFrm_IkazEmir_List"), workOrders);
    // One work order by id (0: a new one); the saved id in the property savedId.
    WindowCatalog::add(QStringLiteral("TFrm_IsEmri_Edit"), [](QWidget *parent, const QVariant &id) -> QDialog * {
        return new TFrm_IsEmri_Edit(id.toInt(), parent);
    });
    // Bulk change of work orders: their ids joined by ",".
    WindowCatalog::add(QStringLiteral("TFrm_IsEmri_TopluEdit"), [](QWidget *parent, const QVariant &ids) -> QDialog * {
        return new TFrm_IsEmri_TopluEdit(ids.toString(), parent);
    });
    WindowCatalog::add(QStringLiteral("TFrm_IsEmri_Planlama"), plain<TFrm_IsEmri_Planlama>());
    // The working calendar: QVariantMap{Yil, Ay, PerId} (year 2010 or less: the current year; month 0:
    // the current month; PerId 0: every listed staff member).
    WindowCatalog::add(QStringLiteral("TFrm_IsEmri_Takvim"), [](QWidget *parent, const QVariant &argument) -> QDialog * {
        return new TFrm_IsEmri_Takvim(argument.toMap(), parent);
    });
}

} // namespace ProgramWindows
