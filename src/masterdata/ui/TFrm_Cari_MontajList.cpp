#include "masterdata/ui/TFrm_Cari_MontajList.h"

#include <QGridLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "frame/DataModule.h"
#include "frame/Dialogs.h"
#include "frame/Rights.h"
#include "frame/ui/Action.h"
#include "frame/ui/DataGrid.h"
#include "frame/ui/Form.h"
#include "frame/ui/ListWindow.h"
#include "masterdata/CustomerStore.h"
#include "masterdata/ui/TFrm_Cari_MontajEdit.h"

namespace {
constexpr int Screen = CustomerStore::InstallerScreen;
}

TFrm_Cari_MontajList::TFrm_Cari_MontajList(QWidget *parent)
    : TFrm_Inherited(parent)
{
    setObjectName(QStringLiteral("Frm_Cari_MontajList"));
    setRightsScreen(Screen);
    setWindowTitle(QStringLiteral("Revizyon & Montaj Tesis Listesi"));
    auto *root = new QVBoxLayout(this);
    buildFilters(root);
    buildList(root);
    connectActions();
    resize(1100, 640);
    Action::run([this] { reload(); });
}

void TFrm_Cari_MontajList::buildFilters(QVBoxLayout *root)
{
    // Typing in a filter runs the query shortly after (tag 77).
    auto *filters = new QGridLayout;
    txtCariKod = Form::lineEdit(filters, QStringLiteral("Cari Kodu"), QStringLiteral("txtCariKod"));
    txtUnvani = Form::lineEdit(filters, QStringLiteral("Ünvanı"), QStringLiteral("txtUnvani"));
    txtYetkili = Form::lineEdit(filters, QStringLiteral("Yetkili Adı"), QStringLiteral("txtYetkili"));
    for (QLineEdit *e : {txtCariKod, txtUnvani, txtYetkili}) {
        e->setProperty("tag", 77);
        e->setMaximumWidth(320);
    }
    btnSorgula = Form::button(QStringLiteral("Sorgula"), QStringLiteral("btnSorgula"));
    btnSorguTemizle = Form::button(QStringLiteral("Sorguyu\rTemizle"), QStringLiteral("btnSorguTemizle"));
    filters->addWidget(btnSorgula, 0, 2, 3, 1);
    filters->addWidget(btnSorguTemizle, 0, 3, 3, 1);
    filters->setColumnStretch(4, 1);
    root->addLayout(filters);
}

void TFrm_Cari_MontajList::buildList(QVBoxLayout *root)
{
    grdList = new DataGrid(this);
    grdList->setObjectName(QStringLiteral("grdList"));
    grdList->setColumns({
        {CustomerStore::KeyField, QStringLiteral("Id"), QStringLiteral("colCariId"), false},
        {QStringLiteral("CariKod"), QStringLiteral("Cari Kodu"), QStringLiteral("colCariKod"), true, 110},
        {QStringLiteral("Unvani"), QStringLiteral("Ünvanı"), QStringLiteral("colUnvani"), true, 240},
        {QStringLiteral("MahalleAdi"), QStringLiteral("Mahalle"), QStringLiteral("colMahalleAdi"), true, 100},
        {QStringLiteral("IlceAdi"), QStringLiteral("İlçe"), QStringLiteral("colIlceAdi"), true, 100},
        {QStringLiteral("IlAdi"), QStringLiteral("İl"), QStringLiteral("colIlAdi"), true, 100},
        {QStringLiteral("Yetkili"), QStringLiteral("Yetkili Adı"), QStringLiteral("colYetkili"), true, 140},
        {QStringLiteral("YUnvan"), QStringLiteral("Yetkili Ünvan"), QStringLiteral("colYUnvan"), false, 110},
        {QStringLiteral("YTelefon"), QStringLiteral("Telefon"), QStringLiteral("colYTelefon"), true, 110},
        {QStringLiteral("YCep"), QStringLiteral("Cep Telefonu"), QStringLiteral("colYCep"), true, 110},
        {QStringLiteral("YFaks"), QStringLiteral("Faks"), QStringLiteral("colYFaks"), false, 110},
        {QStringLiteral("YEPosta"), QStringLiteral("E-Posta"), QStringLiteral("colYEPosta"), true, 160},
        {QStringLiteral("VDaire"), QStringLiteral("Vergi Dairesi"), QStringLiteral("colVDaire"), false, 110},
        {QStringLiteral("VNo"), QStringLiteral("Vergi No"), QStringLiteral("colVNo"), false, 100},
        {QStringLiteral("FiyatTipiAck"), QStringLiteral("Fiyat Tipi"), QStringLiteral("colFiyatTipiAck"), false, 90},
        {QStringLiteral("Bakiye"), QStringLiteral("Güncel Bakiye"), QStringLiteral("colBakiye"), true, 120, true},
    });
    grdList->installPopup(QStringLiteral("Cari_MontajList"));
    grdList->setFooterCount(QStringLiteral("CariKod"), QStringLiteral("Toplam Cari : %1"));
    root->addWidget(grdList, 1);

    btnEkle = Form::button(QStringLiteral("Ekle"), QStringLiteral("btnEkle"));
    btnDegistir = Form::button(QStringLiteral("Değiştir"), QStringLiteral("btnDegistir"));
    btnSil = Form::button(QStringLiteral("Sil"), QStringLiteral("btnSil"));
    btnRaporlar = Form::button(QStringLiteral("Raporlar"), QStringLiteral("btnRaporlar"));
    btnKapat = Form::button(QStringLiteral("Kapat"), QStringLiteral("btnKapat"));
    root->addLayout(Form::buttonRow({btnEkle, btnDegistir, btnSil}, {btnRaporlar, btnKapat}));
}

void TFrm_Cari_MontajList::connectActions()
{
    Action::connect(btnSorgula, &QPushButton::clicked, this, {Screen, Rights::View}, [this] { reload(currentId()); });
    ListWindow::connectClearButton(this, grdList, btnSorguTemizle);
    Action::connect(btnEkle, &QPushButton::clicked, this, {Screen, Rights::Write}, [this] { edit(0); });
    Action::connect(btnDegistir, &QPushButton::clicked, this, {Screen, Rights::Write}, [this] {
        if (currentId())
            edit(currentId());
    });
    Action::connect(grdList, &DataGrid::rowActivated, this, {Screen, Rights::Write}, [this] {
        if (currentId())
            edit(currentId());
    });
    Action::connect(btnSil, &QPushButton::clicked, this, {Screen, Rights::Delete}, [this] { remove(); });
    // The report carries the firms' sites too.
    ListWindow::connectReportButton(this, grdList, btnRaporlar, Screen, ReportType,
                                    {{QStringLiteral("Tesis"), CustomerStore::reportSitesSql(), CustomerStore::KeyField,
                                      CustomerStore::KeyField}});
    connect(btnKapat, &QPushButton::clicked, this, &QDialog::reject);
}

int TFrm_Cari_MontajList::currentId() const
{
    return grdList->currentValue(CustomerStore::KeyField).toInt();
}

void TFrm_Cari_MontajList::reload(int selectId)
{
    grdList->setSource(CustomerStore::kindListSource(CustomerStore::Installer, txtCariKod->text().trimmed(),
                                                     txtUnvani->text().trimmed(), txtYetkili->text().trimmed()));
    grdList->reload();
    if (selectId)
        grdList->selectWhere(CustomerStore::KeyField, selectId);
}

void TFrm_Cari_MontajList::edit(int customerId)
{
    TFrm_Cari_MontajEdit w(customerId, this);
    w.exec();
    // Saved or not, the list shows what the server holds now (a site or file may have been added).
    reload(w.customerId() ? w.customerId() : customerId);
}

void TFrm_Cari_MontajList::remove()
{
    const int id = currentId();
    if (id == 0)
        return;
    if (Dialogs::messageBox(QStringLiteral("Seçili Cari bilgilerini ve Tüm Detaylarını Silmek İstediğinize Emin misiniz?"),
                            Dialogs::Question)
            != Dialogs::Yes
        || Dialogs::messageBox(QStringLiteral("DİKKAT! CARİ ile ilişkili tüm TESİS, FATURA, ÖDEME Bilgiler silinecektir. "
                                              "Kayıt silme işlemine devam edilsin mi?"),
                               Dialogs::Question)
            != Dialogs::Yes)
        return;
    CustomerStore::remove(*TDataModul::instance(), id);
    reload();
}
