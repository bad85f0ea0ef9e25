/*
 * Turns the shared customer list window into the list of installation firms. installerList()
 * gathers the captions, columns, report and delete texts in a Setup, the constructor hands it to
 * CustomerKindList, and openCard() supplies the card window for one firm.
 */
#include "masterdata/ui/TFrm_Cari_MontajList.h"

#include "masterdata/CustomerStore.h"
#include "masterdata/ui/TFrm_Cari_MontajEdit.h"

namespace {
// The firm list's captions, extra columns, report with the sites and delete questions.
CustomerKindList::Setup installerList()
{
    CustomerKindList::Setup s;
    s.name = QStringLiteral("Frm_Cari_MontajList");
    s.caption = QStringLiteral("Revizyon & Montaj Tesis Listesi");
    // Kind and screen belong together: the card window uses the same pair for saving and for its
    // rights.
    s.kind = CustomerStore::Installer;
    s.screen = CustomerStore::InstallerScreen;
    s.codeCaption = QStringLiteral("Cari Kodu");
    s.codeWidth = 110;
    s.afterTitle = {{QStringLiteral("MahalleAdi"), QStringLiteral("Mahalle"), QStringLiteral("colMahalleAdi"), true, 100}};
    s.beforeBalance = {
        {QStringLiteral("FiyatTipiAck"), QStringLiteral("Fiyat Tipi"), QStringLiteral("colFiyatTipiAck"), false, 90}};
    s.layout = QStringLiteral("Cari_MontajList");
    // The %1 is a placeholder for a value and has to stay in the text.
    s.footer = QStringLiteral("Toplam Cari : %1");
    s.reportType = TFrm_Cari_MontajList::ReportType;
    // The report carries the firms' sites too.
    s.reportDetails = {{QStringLiteral("Tesis"), CustomerStore::reportSitesSql(), CustomerStore::KeyField,
                        CustomerStore::KeyField}};
    s.deleteQuestion = QStringLiteral("Seçili Cari bilgilerini ve Tüm Detaylarını Silmek İstediğinize Emin misiniz?");
    s.deleteWarning = QStringLiteral("DİKKAT! CARİ ile ilişkili tüm TESİS, FATURA, ÖDEME Bilgiler silinecektir. "
                                     "Kayıt silme işlemine devam edilsin mi?");
    return s;
}
} // namespace

TFrm_Cari_MontajList::TFrm_Cari_MontajList(QWidget *parent)
    : CustomerKindList(installerList(), parent)
{
}

int TFrm_Cari_MontajList::openCard(int customerId)
{
    TFrm_Cari_MontajEdit w(customerId, this);
    w.exec();
    // Returns the card's id, not the argument: a new firm opened with 0 comes back with its saved
    // id, or with 0 if it was never saved.
    return w.customerId();
}
