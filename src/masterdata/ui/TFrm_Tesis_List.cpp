/*
 * Shows the lift sites in a filterable grid and starts the actions on them: opening a site's card,
 * bulk change, barcodes, history windows, reports and the map. The constructor builds filters,
 * grid and buttons and connects them last; prepareForShow() then fills the drop-downs and runs the
 * first search. Every query goes through search(), which copies the filter inputs into a
 * SiteStore::ListFilter, reloads the grid and can select a given site again. Most actions take the
 * site id of the current row, while the bulk change takes all selected rows. As a picker, the
 * window returns the activated row instead of opening its card.
 */
#include "masterdata/ui/TFrm_Tesis_List.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QVBoxLayout>

#include "frame/DataModule.h"
#include "frame/Dialogs.h"
#include "frame/Rights.h"
#include "frame/Session.h"
#include "frame/WebGateway.h"
#include "frame/ui/Action.h"
#include "frame/ui/DataGrid.h"
#include "frame/ui/Editors.h"
#include "frame/ui/Form.h"
#include "frame/ui/ListWindow.h"
#include "frame/ui/LookupCombo.h"
#include "frame/ui/WindowCatalog.h"
#include "masterdata/Lookups.h"
#include "masterdata/SiteStore.h"
#include "masterdata/ui/DropDowns.h"
#include "masterdata/ui/SiteHistoryWindow.h"
#include "masterdata/ui/TFrm_Tesis_BarkodList.h"
#include "masterdata/ui/TFrm_Tesis_EditToplu.h"
#include "masterdata/ui/TFrm_WebBrowser.h"

namespace {
using SiteStore::Screen;
// Serves both as the grid field holding the site id and as the argument name passed to catalogue
// windows, so the two must stay equal.
const QString Key = QStringLiteral("TesisId");

// The filter starts without a date; search() passes the value on as it is, so an unset end reaches
// the filter as an invalid date.
DateEdit *dateFilter(const QString &name)
{
    auto *d = new DateEdit;
    d->setObjectName(name);
    d->clearDate();
    return d;
}

// A range of two dates as one filter cell.
QWidget *range(DateEdit *from, DateEdit *to)
{
    // The layout makes the box the owner of both date inputs, and the zero margins keep them in
    // line with the single inputs of the same grid.
    auto *box = new QWidget;
    auto *row = new QHBoxLayout(box);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(from);
    row->addWidget(new QLabel(QStringLiteral("-")));
    row->addWidget(to);
    return box;
}
} // namespace

// The picker flag changes what activating a row does; the filters, buttons and menu are the same
// in both modes.
TFrm_Tesis_List::TFrm_Tesis_List(bool picker, QWidget *parent)
    : TFrm_Inherited(parent)
    , m_picker(picker)
{
    setObjectName(QStringLiteral("Frm_Tesis_List"));
    setRightsScreen(Screen);
    setWindowTitle(QStringLiteral("Asansör ( Tesis ) Listesi"));

    // The filter layout has no parent until it is added to the root layout below, which also hands
    // its widgets to this window.
    QLayout *filters = buildFilters();
    buildList();

    btnDegistir = Form::button(QStringLiteral("Değiştir"), QStringLiteral("btnDegistir"));
    btnBarkodList = Form::button(QStringLiteral("Barkod Listesi"), QStringLiteral("btnBarkodList"));
    btnHarita = Form::button(QStringLiteral("Tüm Tesisler Harita"), QStringLiteral("btnHarita"));
    btnDiger = Form::button(QStringLiteral("Diğer"), QStringLiteral("btnDiger"));
    // QPushButton::setMenu does not take ownership, so the menu gets the button as its parent and
    // is deleted with it.
    mnDiger = new QMenu(btnDiger);
    mnDiger->setObjectName(QStringLiteral("mnDiger"));
    mnTopluGuncelle = mnDiger->addAction(QStringLiteral("Toplu Tesis Bilgileri Güncelle"));
    mnTopluGuncelle->setObjectName(QStringLiteral("mnTopluGuncelle"));
    // The doubled ampersand shows as a single one; one alone would mark a keyboard shortcut. The
    // same holds for the fault and maintenance entry below.
    mnIkazEmir = mnDiger->addAction(QStringLiteral("İkaz && İş Emirleri"));
    mnIkazEmir->setObjectName(QStringLiteral("mnIkazEmir"));
    mnTakilanMalzeme = mnDiger->addAction(QStringLiteral("Takılan Malzemeler"));
    mnTakilanMalzeme->setObjectName(QStringLiteral("mnTakilanMalzeme"));
    mnArizaBakim = mnDiger->addAction(QStringLiteral("Arıza && Bakım Kayıtları"));
    mnArizaBakim->setObjectName(QStringLiteral("mnArizaBakim"));
    btnDiger->setMenu(mnDiger);
    btnRaporlar = Form::button(QStringLiteral("Raporlar"), QStringLiteral("btnRaporlar"));
    btnKapat = Form::button(QStringLiteral("Kapat"), QStringLiteral("btnKapat"));
    // A window missing from the catalogue leaves its button disabled. Activating a row respects
    // this too, since it goes through the same button.
    btnDegistir->setEnabled(WindowCatalog::find(SiteWindow) != nullptr);
    mnIkazEmir->setEnabled(WindowCatalog::find(WorkOrdersWindow) != nullptr);

    auto *root = new QVBoxLayout(this);
    root->addLayout(filters);
    root->addWidget(grdList, 1);
    root->addLayout(Form::buttonRow({btnDegistir, btnBarkodList, btnHarita, btnDiger}, {btnRaporlar, btnKapat}));
    resize(1280, 760);
    // Runs last because it uses the widgets made above, and because the combo presets in
    // buildFilters() would otherwise already start a search.
    connectActions();
}

QLayout *TFrm_Tesis_List::buildFilters()
{
    txtTesisAdi = Form::filterEdit(QStringLiteral("txtTesisAdi"));
    txtCariKod = Form::filterEdit(QStringLiteral("txtCariKod"));
    txtUnvani = Form::filterEdit(QStringLiteral("txtUnvani"));
    txtKodlar = Form::filterEdit(QStringLiteral("txtKodlar"));
    txtKodlar->setToolTip(QStringLiteral("Tesis kodu, proje kodu veya asansör kimlik numarası"));
    txtYetkili = Form::filterEdit(QStringLiteral("txtYetkili"));
    txtYetkili->setToolTip(QStringLiteral("Cari yetkilisi veya cep telefonu, tesis görevlisi veya cep telefonu"));
    cmbBolge = Form::lookupCombo(QStringLiteral("cmbBolge"));
    cmbSinif = Form::lookupCombo(QStringLiteral("cmbSinif"));
    cmbTip = Form::lookupCombo(QStringLiteral("cmbTip"));
    cmbBakimPer = Form::lookupCombo(QStringLiteral("cmbBakimPer"));
    cmbArizaPer = Form::lookupCombo(QStringLiteral("cmbArizaPer"));
    cmbDurum = new QComboBox;
    cmbDurum->setObjectName(QStringLiteral("cmbDurum"));
    // In the order of SiteStore::ListFilter::Contract.
    cmbDurum->addItems({QStringLiteral("Tüm Cariler"), QStringLiteral("Sözl. Bitenler"), QStringLiteral("Sözl. Devam Edenler")});
    // The enum value is used directly as the index, so the list opens with the contracts in force.
    cmbDurum->setCurrentIndex(SiteStore::ListFilter::InForce);
    cmbKoordinat = new QComboBox;
    cmbKoordinat->setObjectName(QStringLiteral("cmbKoordinat"));
    // The index goes into the filter as it is: 0 for all sites, 1 for those with coordinates, 2
    // for those without. Reordering the texts would change the query.
    cmbKoordinat->addItems({QStringLiteral("Tümü"), QStringLiteral("Koordinat Girilen Tesisler"),
                            QStringLiteral("Koordinatı Olmayanlar Tesisler")});
    dtBaslamaIlk = dateFilter(QStringLiteral("dtBaslamaIlk"));
    dtBaslamaSon = dateFilter(QStringLiteral("dtBaslamaSon"));
    dtBitisIlk = dateFilter(QStringLiteral("dtBitisIlk"));
    dtBitisSon = dateFilter(QStringLiteral("dtBitisSon"));
    dtFesihIlk = dateFilter(QStringLiteral("dtFesihIlk"));
    dtFesihSon = dateFilter(QStringLiteral("dtFesihSon"));
    btnSorgula = Form::button(QStringLiteral("Sorgula"), QStringLiteral("btnSorgula"));
    btnSorguTemizle = Form::button(QStringLiteral("Sorguyu\rTemizle"), QStringLiteral("btnSorguTemizle"));

    auto *g = new QGridLayout;
    // A logical column takes two grid columns, the caption at twice its number and the field right
    // after it. For example, cell(2, 3) puts the caption in grid column 6 and the field in column
    // 7.
    const auto cell = [g](int row, int column, const QString &caption, QWidget *field, const QString &name) {
        g->addWidget(Form::caption(caption, field, name), row, column * 2);
        g->addWidget(field, row, column * 2 + 1);
    };
    cell(0, 0, QStringLiteral("Tesis Adı"), txtTesisAdi, QStringLiteral("lblTesisAdi"));
    cell(0, 1, QStringLiteral("Cari Kod"), txtCariKod, QStringLiteral("lblCariKod"));
    cell(0, 2, QStringLiteral("Ünvanı"), txtUnvani, QStringLiteral("lblUnvani"));
    cell(0, 3, QStringLiteral("T.Kod/P.Kod/Kimlik"), txtKodlar, QStringLiteral("lblKodlar"));
    cell(1, 0, QStringLiteral("Bölge"), cmbBolge, QStringLiteral("lblBolge"));
    cell(1, 1, QStringLiteral("Sınıf"), cmbSinif, QStringLiteral("lblSinif"));
    cell(1, 2, QStringLiteral("Tip"), cmbTip, QStringLiteral("lblTip"));
    cell(1, 3, QStringLiteral("Yetkili"), txtYetkili, QStringLiteral("lblYetkili"));
    cell(2, 0, QStringLiteral("Bakım Personeli"), cmbBakimPer, QStringLiteral("lblBakimPer"));
    cell(2, 1, QStringLiteral("Arıza Personeli"), cmbArizaPer, QStringLiteral("lblArizaPer"));
    cell(2, 2, QStringLiteral("Sözleşme Durumu"), cmbDurum, QStringLiteral("lblDurum"));
    cell(2, 3, QStringLiteral("Koordinat"), cmbKoordinat, QStringLiteral("lblKoordinat"));
    cell(3, 0, QStringLiteral("Başlama Tarihi"), range(dtBaslamaIlk, dtBaslamaSon), QStringLiteral("lblBaslama"));
    cell(3, 1, QStringLiteral("Bitiş Tarihi"), range(dtBitisIlk, dtBitisSon), QStringLiteral("lblBitis"));
    cell(3, 2, QStringLiteral("Fesih Tarihi"), range(dtFesihIlk, dtFesihSon), QStringLiteral("lblFesih"));
    auto *queryButtons = new QVBoxLayout;
    queryButtons->addWidget(btnSorgula);
    queryButtons->addWidget(btnSorguTemizle);
    // The cells fill rows 0 to 3 and columns 0 to 7, so the query buttons take column 8 and span
    // all four rows.
    g->addLayout(queryButtons, 0, 8, 4, 1);
    // The odd columns hold the fields; they share the extra width while the captions keep their
    // size.
    for (int c : {1, 3, 5, 7})
        g->setColumnStretch(c, 1);
    return g;
}

void TFrm_Tesis_List::buildList()
{
    grdList = new DataGrid(this);
    grdList->setObjectName(QStringLiteral("grdList"));
    using Form::column;
    // Columns that need a colour field or money format are prepared here first, because column()
    // is given just field, caption and width; they are placed in the list below by name.
    GridColumn label = column(QStringLiteral("Etiket"), QStringLiteral("Etiket"), 80);
    // Names a field of the row that has no column of its own, so the list source has to deliver it
    // along with the label. KalanRenk does the same for the days left.
    label.colourField = QStringLiteral("EtiketRenk");
    GridColumn daysLeft = column(QStringLiteral("KontrolKalanGun"), QStringLiteral("Kontrol Kalan Gün"), 90);
    daysLeft.colourField = QStringLiteral("KalanRenk");
    GridColumn balance = column(QStringLiteral("CariBakiye"), QStringLiteral("Cari Bakiye"), 100);
    balance.money = true;
    GridColumn fee = column(QStringLiteral("BakimUcret"), QStringLiteral("Bakım Ücreti"), 90);
    fee.money = true;
    GridColumn service = column(QStringLiteral("ServisUcret"), QStringLiteral("Servis Ücreti"), 90);
    service.money = true;
    // The field names must match those of the list source. The site id comes first, since the
    // actions and the reselection after a search use it.
    grdList->setColumns({
        column(Key, QStringLiteral("Id"), -1, false),
        column(QStringLiteral("CariKod"), QStringLiteral("Cari Kodu"), 90),
        column(QStringLiteral("Unvani"), QStringLiteral("Ünvanı"), 200),
        label,
        column(QStringLiteral("KimlikNo"), QStringLiteral("Kimlik Numarası"), 100),
        column(QStringLiteral("TesisKodu"), QStringLiteral("Tesis Kodu"), 90),
        column(QStringLiteral("ProjeKodu"), QStringLiteral("Proje Kodu"), 90),
        column(QStringLiteral("TesisAdi"), QStringLiteral("Tesis Adı"), 200),
        column(QStringLiteral("KontrolTarih"), QStringLiteral("Kontrol Tarih"), 90),
        column(QStringLiteral("SonrakiKontrolTarih"), QStringLiteral("Sonraki Kontrol Tarih"), 110),
        daysLeft,
        column(QStringLiteral("SicilNo"), QStringLiteral("Sicil No"), 80),
        column(QStringLiteral("BolgeAdi"), QStringLiteral("Bölge"), 110),
        column(QStringLiteral("SinifAdi"), QStringLiteral("Sınıf"), 80),
        column(QStringLiteral("TipAdi"), QStringLiteral("Tip"), 90),
        column(QStringLiteral("MarkaAdi"), QStringLiteral("Marka"), 90),
        column(QStringLiteral("Daire"), QStringLiteral("Daire"), 50),
        column(QStringLiteral("Durak"), QStringLiteral("Durak"), 50),
        column(QStringLiteral("Kapasite"), QStringLiteral("Kapasite"), 60),
        column(QStringLiteral("Hiz"), QStringLiteral("Hız"), 50),
        column(QStringLiteral("Adres"), QStringLiteral("Adres"), 200),
        column(QStringLiteral("MahalleAdi"), QStringLiteral("Mahalle"), 100),
        column(QStringLiteral("IlceAdi"), QStringLiteral("İlçe"), 90),
        column(QStringLiteral("IlAdi"), QStringLiteral("İl"), 80),
        column(QStringLiteral("Yetkili"), QStringLiteral("Cari Yetkili"), 120),
        column(QStringLiteral("CariCep"), QStringLiteral("Cari Cep"), 100),
        column(QStringLiteral("YetkiliAdi"), QStringLiteral("Tesis Görevlisi"), 120),
        column(QStringLiteral("YCep"), QStringLiteral("Görevli Cep"), 100),
        fee,
        service,
        column(QStringLiteral("DovizTipi"), QStringLiteral("PB"), 40),
        column(QStringLiteral("BakimPerAdi"), QStringLiteral("Bakım Personeli"), 120),
        column(QStringLiteral("BakimPerTelefon1"), QStringLiteral("Bakım Per. Telefon"), 100),
        column(QStringLiteral("ArizaPerAdi"), QStringLiteral("Arıza Personeli"), 120),
        column(QStringLiteral("Garanti"), QStringLiteral("Garanti"), 55),
        column(QStringLiteral("GarantiTarih"), QStringLiteral("Garanti Tarihi"), 90),
        column(QStringLiteral("CE"), QStringLiteral("CE"), 40),
        column(QStringLiteral("SozlesmeNo"), QStringLiteral("Sözleşme No"), 90),
        column(QStringLiteral("SBaslama"), QStringLiteral("Başlama Tarihi"), 90),
        column(QStringLiteral("SBitis"), QStringLiteral("Bitiş Tarihi"), 90),
        column(QStringLiteral("SFesih"), QStringLiteral("Fesih Tarihi"), 90),
        column(QStringLiteral("Durum"), QStringLiteral("Durum"), 140),
        column(QStringLiteral("Latitude"), QStringLiteral("Enlem"), 90),
        column(QStringLiteral("Longitude"), QStringLiteral("Boylam"), 90),
        balance,
    });
    grdList->setFooterCount(QStringLiteral("TesisAdi"), QStringLiteral("Toplam Tesis : %1"));
    // Selecting several rows is what the bulk change needs; the other actions read the current
    // row.
    grdList->view()->setSelectionMode(QAbstractItemView::ExtendedSelection);
    grdList->installPopup(QStringLiteral("Tesis_List"));
}

void TFrm_Tesis_List::connectActions()
{
    // The current site's id is read before the reload replaces the rows, so the same site can be
    // selected again afterwards. Without a current row it is 0 and nothing is selected.
    Action::connect(btnSorgula, &QPushButton::clicked, this, [this] { search(grdList->currentValue(Key).toInt()); });
    ListWindow::connectClearButton(this, grdList, btnSorguTemizle);
    // These two combos search as soon as they change, while the other filters wait for "Sorgula".
    // The lambda drops the new index, which would otherwise arrive in search() as a site id.
    for (QComboBox *combo : {static_cast<QComboBox *>(cmbDurum), static_cast<QComboBox *>(cmbKoordinat)})
        Action::connect(combo, &QComboBox::currentIndexChanged, this, [this] { search(); });
    Action::connect(btnDegistir, &QPushButton::clicked, this, {Screen, Rights::View}, [this] { change(); });
    // A picker stores the id and closes as accepted; otherwise the card opens through the button's
    // click, so the button's enabled state and its View right apply here as well.
    connect(grdList, &DataGrid::rowActivated, this, [this] {
        if (m_picker) {
            m_chosen = grdList->currentValue(Key).toInt();
            // Without a valid id the picker stays open, so an accepted result comes with a real
            // site.
            if (m_chosen > 0)
                accept();
            return;
        }
        if (btnDegistir->isEnabled())
            btnDegistir->click();
    });
    Action::connect(btnBarkodList, &QPushButton::clicked, this, {Screen, Rights::View}, [this] { openBarcodes(); });
    Action::connect(btnHarita, &QPushButton::clicked, this, {Screen, Rights::View}, [this] { openAllSitesMap(); });
    // Writing is asked for already on opening the bulk window, whose own "Kaydet" asks for it
    // again.
    Action::connect(mnTopluGuncelle, &QAction::triggered, this, {Screen, Rights::Write}, [this] { bulkUpdate(); });
    Action::connect(mnIkazEmir, &QAction::triggered, this, {Screen, Rights::View}, [this] {
        WindowCatalog::exec(this, WorkOrdersWindow, QVariantMap{{Key, grdList->currentValue(Key)}});
    });
    Action::connect(mnTakilanMalzeme, &QAction::triggered, this, {Screen, Rights::View}, [this] {
        // Id 0 means that no row is current, and nothing opens. The window is modal and the list
        // is not reloaded after it; the fault and maintenance history below works the same way.
        if (const int id = grdList->currentValue(Key).toInt()) {
            TFrm_Tesis_TakilanMalzeme window(id, this);
            window.exec();
        }
    });
    Action::connect(mnArizaBakim, &QAction::triggered, this, {Screen, Rights::View}, [this] {
        if (const int id = grdList->currentValue(Key).toInt()) {
            TFrm_Tesis_ArizaBakimList window(id, this);
            window.exec();
        }
    });
    ListWindow::connectReportButton(this, grdList, btnRaporlar, Screen, SiteStore::ListReport);
    // Closing this way rejects the dialog, so a picker's caller can tell it from a choice.
    connect(btnKapat, &QPushButton::clicked, this, &QDialog::reject);
}

// The drop-downs are filled before the search because search() reads their selected ids. Filling
// them starts no query of its own, as these lookup combos are not connected to search().
void TFrm_Tesis_List::prepareForShow()
{
    TFrm_Inherited::prepareForShow();
    Action::run([this] {
        DropDowns::fillRegions(cmbBolge);
        DropDowns::fillCodes(cmbSinif, SiteStore::ClassCodes);
        DropDowns::fillCodes(cmbTip, SiteStore::ElevatorTypeCodes);
        DropDowns::fillStaff(cmbBakimPer, Lookups::Maintenance, false);
        DropDowns::fillStaff(cmbArizaPer, Lookups::Fault, false);
        search();
    });
}

// Takes the filters afresh from the inputs on each call, so changes typed since the last query
// count too, whatever triggered the search. A selectId of 0 means that no row is to be selected
// afterwards.
void TFrm_Tesis_List::search(int selectId)
{
    SiteStore::ListFilter f;
    f.name = txtTesisAdi->text();
    f.code = txtCariKod->text();
    f.title = txtUnvani->text();
    f.codes = txtKodlar->text();
    f.contact = txtYetkili->text();
    f.regionId = cmbBolge->selectedId();
    f.classId = cmbSinif->selectedId();
    f.typeId = cmbTip->selectedId();
    f.maintenanceStaffId = cmbBakimPer->selectedId();
    f.faultStaffId = cmbArizaPer->selectedId();
    // A combo without a current item has index -1; qMax turns that into 0, the first entry, which
    // stands for no restriction. The coordinate filter is treated the same way.
    f.contract = qMax(0, cmbDurum->currentIndex());
    f.position = qMax(0, cmbKoordinat->currentIndex());
    f.startFrom = dtBaslamaIlk->value();
    f.startTo = dtBaslamaSon->value();
    f.endFrom = dtBitisIlk->value();
    f.endTo = dtBitisSon->value();
    f.terminatedFrom = dtFesihIlk->value();
    f.terminatedTo = dtFesihSon->value();
    // The new source must be set before the reload, and the row can be selected only after it,
    // when the new rows are there. The site may no longer match the filters after an edit.
    grdList->setSource(SiteStore::listSource(f));
    grdList->reload();
    if (selectId)
        grdList->selectWhere(Key, selectId);
}

// Opens the card of the current site through the catalogue and searches again afterwards whatever
// the card returned, keeping the site selected. Without a current site it does nothing.
void TFrm_Tesis_List::change()
{
    const int id = grdList->currentValue(Key).toInt();
    if (id == 0)
        return;
    // CariId has no column in the grid, so the list source has to supply it as a field. Template
    // id 0 means that the card offers no data to copy, as this is an existing site.
    WindowCatalog::exec(this, SiteWindow,
                      QVariantMap{{Key, id},
                                  {QStringLiteral("CariId"), grdList->currentValue(QStringLiteral("CariId"))},
                                  {QStringLiteral("SablonTesisId"), 0}});
    search(id);
}

// Works on the selected rows, not just the current one, and refuses an empty selection before the
// window opens.
void TFrm_Tesis_List::bulkUpdate()
{
    const QList<int> ids = grdList->selectedIds(Key);
    if (ids.isEmpty()) {
        Dialogs::warning(QStringLiteral("Toplu olarak güncellemek istediğiniz kayıtları seçiniz!"));
        return;
    }
    // Remembered before the window opens, because the reload afterwards replaces the rows. The
    // current row serves only to restore the position; the update uses the selected ids.
    const int current = grdList->currentValue(Key).toInt();
    TFrm_Tesis_EditToplu bulk(ids, this);
    // The bulk window is accepted only after its update, so a cancelled change costs no new query.
    if (bulk.exec() == QDialog::Accepted)
        search(current);
}

// Passes the current site's id, or 0 without a current row; the window opens in both cases. It is
// modal, and the list is not reloaded when it closes.
void TFrm_Tesis_List::openBarcodes()
{
    TFrm_Tesis_BarkodList window(grdList->currentValue(Key).toInt(), this);
    window.exec();
}

// The map is asked for by the company database of the login; the list's filters and selection have
// no effect on it.
void TFrm_Tesis_List::openAllSitesMap()
{
    const WebGateway gateway;
    // The gateway is checked before the page is opened: a returned text is the reason it cannot be
    // reached, and the user sees that message instead of a page that fails to load.
    if (const std::optional<QString> why = gateway.unreachable()) {
        Dialogs::messageBox(*why, Dialogs::Warning);
        return;
    }
    WebPages::show(gateway.allSitesMap(Session::login().companyDb), windowTitle(), this);
}
