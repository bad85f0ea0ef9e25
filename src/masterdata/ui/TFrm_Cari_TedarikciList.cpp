/*
 * Adapts the shared customer list window to suppliers. supplierList() is a free function because
 * its result is needed for the base class constructor, before this object has members of its own.
 * From then on the base class runs the list, and this class only supplies the card window.
 */
#include "masterdata/ui/TFrm_Cari_TedarikciList.h"

#include "masterdata/CustomerStore.h"
#include "masterdata/ui/TFrm_Cari_TedarikciEdit.h"

namespace {
// The supplier list's captions, report and delete questions.
CustomerKindList::Setup supplierList()
{
    CustomerKindList::Setup s;
    s.name = QStringLiteral("Frm_Cari_TedarikciList");
    s.caption = QStringLiteral("Tedarikçi Listesi");
    s.kind = CustomerStore::Supplier;
    s.screen = CustomerStore::SupplierScreen;
    s.codeCaption = QStringLiteral("Tedarikçi Kodu");
    s.codeWidth = 150;
    s.layout = QStringLiteral("Cari_TedarikciList");
    s.footer = QStringLiteral("Toplam Tedarikçi : %1");
    s.reportType = TFrm_Cari_TedarikciList::ReportType;
    s.deleteQuestion = QStringLiteral("Seçili Tedarikçi bilgilerini ve Tüm Detaylarını Silmek İstediğinize Emin misiniz?");
    s.deleteWarning = QStringLiteral("DİKKAT! TEDARİKÇİ ile ilişkili tüm bilgiler silinecektir. "
                                     "Kayıt silme işlemine devam edilsin mi?");
    return s;
}
} // namespace

TFrm_Cari_TedarikciList::TFrm_Cari_TedarikciList(QWidget *parent)
    : CustomerKindList(supplierList(), parent)
{
}

// The card is modal and lives on the stack, so its id has to be read after exec() returns and
// before w is destroyed. A new card closed without saving gives 0.
int TFrm_Cari_TedarikciList::openCard(int customerId)
{
    TFrm_Cari_TedarikciEdit w(customerId, this);
    w.exec();
    return w.customerId();
}
