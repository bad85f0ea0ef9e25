/*
 * Edits one site with its technical data, special fees, barcodes and files on the tabs of a single
 * window. load() fetches the site, a copy of a template or a blank one into m_loaded, and
 * showSite() puts it into the inputs. saveSite() checks the inputs, merges them over m_loaded in
 * siteFromInputs() and stores site, barcodes and fees in one request. An m_id of 0 marks a site
 * not stored yet; the panels that need an id reach saveSite() through their ensure-saved
 * callbacks. A refused save leaves by throwing AbortAction, so the steps after it do not run.
 */
#include "masterdata/ui/TFrm_Tesis_Edit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QVBoxLayout>

#include "frame/DataModule.h"
#include "frame/Db.h"
#include "frame/Dialogs.h"
#include "frame/Documents.h"
#include "frame/Money.h"
#include "frame/Numbering.h"
#include "frame/Rights.h"
#include "frame/Session.h"
#include "frame/Settings.h"
#include "frame/WebGateway.h"
#include "frame/ui/Action.h"
#include "frame/ui/DataGrid.h"
#include "frame/ui/Editors.h"
#include "frame/ui/FilesPanel.h"
#include "frame/ui/Form.h"
#include "frame/ui/InputLimits.h"
#include "frame/ui/LookupCombo.h"
#include "frame/ui/Require.h"
#include "frame/ui/WindowCatalog.h"
#include "masterdata/Lookups.h"
#include "masterdata/RegionStore.h"
#include "masterdata/ui/DropDowns.h"
#include "masterdata/ui/MonthsBox.h"
#include "masterdata/ui/SiteBarcodesPanel.h"
#include "masterdata/ui/SiteFeaturesPanel.h"
#include "masterdata/ui/TFrm_Tanim_Bolge.h"
#include "masterdata/ui/TFrm_WebBrowser.h"

namespace {

using SiteStore::Screen;

// Code type numbers given to both fillCodes() and enableAddMissingCode(). Both calls for a
// drop-down need the same number, so that an added entry belongs to the list being shown.
constexpr int StreetCodes = 4;
constexpr int QuarterCodes = 3;
constexpr int ProvinceCodes = 1;
constexpr int CountryCodes = 7;

// Hidden column of the fee grid that holds the position in m_fees, not a database id. It leads
// from a grid row back to its fee.
const QString FeeKey = QStringLiteral("Sira");

// Common grid for captions in column 0 and inputs in column 1; the inputs take the extra width.
QGridLayout *fieldGrid()
{
    auto *grid = new QGridLayout;
    grid->setColumnStretch(1, 1);
    grid->setVerticalSpacing(4);
    return grid;
}

// Setting the layout makes the box the parent of the widgets in it. saveSite() climbs this parent
// chain to find the tab a refused field is on.
QGroupBox *group(const QString &title, const QString &name, QLayout *layout)
{
    auto *box = new QGroupBox(title);
    box->setObjectName(name);
    box->setLayout(layout);
    return box;
}

// Adds the box below the last row, in the input column, because its caption is part of the check
// box itself.
QCheckBox *checkRow(QGridLayout *grid, const QString &caption, const QString &name)
{
    auto *box = new QCheckBox(caption);
    box->setObjectName(name);
    grid->addWidget(box, grid->rowCount(), 1);
    return box;
}

// Puts two inputs into one grid cell with equal width. The margins are zero so that the pair lines
// up with the single inputs above and below.
QWidget *pair(QWidget *a, QWidget *b)
{
    auto *box = new QWidget;
    auto *row = new QHBoxLayout(box);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(a, 1);
    row->addWidget(b, 1);
    return box;
}

// For values the window shows but does not let the user change. Without focus the field is also
// skipped when moving with Tab.
QLineEdit *readOnly(QGridLayout *grid, const QString &caption, const QString &name)
{
    QLineEdit *edit = Form::lineEdit(grid, caption, name);
    edit->setReadOnly(true);
    edit->setFocusPolicy(Qt::NoFocus);
    return edit;
}

// Staff names in the region question: between double quotes, a space inside each quote.
QString quoted(const QString &name)
{
    return QStringLiteral("\" ") + name + QStringLiteral(" \"");
}

} // namespace

// A siteId of 0 opens a new site for customerId. templateId matters for the first load alone and
// is therefore passed on instead of being kept.
TFrm_Tesis_Edit::TFrm_Tesis_Edit(int siteId, int customerId, int templateId, QWidget *parent)
    : TFrm_Inherited(parent)
    , m_id(siteId)
    , m_customerId(customerId)
{
    setObjectName(QStringLiteral("Frm_Tesis_Edit"));
    setRightsScreen(Screen);
    setWindowTitle(QStringLiteral("Tesis Bilgileri"));

    pgTesis = new QTabWidget;
    pgTesis->setObjectName(QStringLiteral("pgTesis"));
    // The main page has to stay at index 0: saveSite() switches to that index before it checks the
    // fields there.
    pgTesis->addTab(buildMainPage(), QStringLiteral("Tesis Bilgileri"));
    pgTesis->addTab(buildTechnicalPage(), QStringLiteral("Teknik Bilgiler"));
    pgTesis->addTab(buildFeesPage(), QStringLiteral("Özel Bakım Ücretleri"));
    pnlBarkod = new SiteBarcodesPanel;
    pgTesis->addTab(pnlBarkod, QStringLiteral("Barkodlar"));
    pnlDosya = new FilesPanel(Screen, SiteStore::SiteFiles, Documents::Customer);
    pnlDosya->setKinds({{SiteStore::SiteFiles, QStringLiteral("Dosya")},
                        {21, QStringLiteral("Durum Tespit Raporu")},
                        {22, QStringLiteral("Seyir Defteri")},
                        {23, QStringLiteral("Kurtarma Talimatı")},
                        {24, QStringLiteral("Sözleşme")}});
    pgTesis->addTab(pnlDosya, QStringLiteral("Dosyalar"));

    btnKaydet = Form::button(QStringLiteral("Kaydet"), QStringLiteral("btnKaydet"));
    btnKapat = Form::button(QStringLiteral("Kapat"), QStringLiteral("btnKapat"));
    auto *root = new QVBoxLayout(this);
    root->addWidget(pgTesis, 1);
    root->addLayout(Form::buttonRow({}, {btnKaydet, btnKapat}));
    resize(1240, 800);

    // Signals are connected before the data arrives, so filling the inputs sets off some of these
    // handlers; m_loading tells them apart from changes by the user.
    connectActions();
    Action::run([this, templateId] {
        TDataModul &dm = *TDataModul::instance();
        // Pairs the text inputs with the columns of the tesis table whose limits they have to
        // respect, before any text is loaded into them.
        InputLimits::company(dm, QStringLiteral("tesis"),
                             {{txtTesisKodu, QStringLiteral("TesisKodu")},   {txtProjeKodu, QStringLiteral("ProjeKodu")},
                              {txtTesisAdi, QStringLiteral("TesisAdi")},     {txtSicilNo, QStringLiteral("SicilNo")},
                              {txtKimlikNo, QStringLiteral("KimlikNo")},     {memAdres, QStringLiteral("Adres")},
                              {txtPostaKodu, QStringLiteral("PostaKodu")},   {txtSozlesmeNo, QStringLiteral("SozlesmeNo")},
                              {txtDurumArizaAck, QStringLiteral("DurumArizaAck")},
                              {txtYTcKimlik, QStringLiteral("YTcKimlik")},   {txtYetkiliAdi, QStringLiteral("YetkiliAdi")},
                              {txtYUnvan, QStringLiteral("YUnvan")},         {txtYTelefon, QStringLiteral("YTelefon")},
                              {txtYCep, QStringLiteral("YCep")},             {txtYFax, QStringLiteral("YFax")},
                              {txtYEPosta, QStringLiteral("YEPosta")},       {txtNoBody, QStringLiteral("NoBody")},
                              {txtNoBodyFirma, QStringLiteral("NoBodyFirma")}, {txtSeriNo, QStringLiteral("SeriNo")},
                              {txtUcretAciklama, QStringLiteral("Aciklama")}});
        // The lists have to be filled before load(), because showSite() selects their entries by
        // id. If filling them throws, the load is not attempted.
        fillDropDowns();
        load(templateId);
    });
    watchChanges(this, btnKaydet);
}

// Keys absent from the map turn into 0, so an argument with just CariId opens a new site without a
// template. The caller receives the window and its parent owns it, if one was given.
TFrm_Tesis_Edit *TFrm_Tesis_Edit::fromArgument(const QVariant &argument, QWidget *parent)
{
    const QVariantMap m = argument.toMap();
    return new TFrm_Tesis_Edit(m.value(QStringLiteral("TesisId")).toInt(), m.value(QStringLiteral("CariId")).toInt(),
                               m.value(QStringLiteral("SablonTesisId")).toInt(), parent);
}

// --- building -------------------------------------------------------------------------------------

QWidget *TFrm_Tesis_Edit::buildMainPage()
{
    // Lays out three columns with the stretches 10, 10 and 9. The inputs are made without a parent
    // and get one when their layouts are attached to the page.
    auto *page = new QWidget;
    page->setObjectName(QStringLiteral("tsTesisBilgileri"));
    auto *columns = new QHBoxLayout(page);
    columns->setSpacing(12);

    // Where and what the site is.
    QGridLayout *g1 = fieldGrid();
    txtTesisKodu = Form::lineEdit(g1, QStringLiteral("Asansör Kodu"), QStringLiteral("txtTesisKodu"));
    txtProjeKodu = Form::lineEdit(g1, QStringLiteral("Proje Kodu"), QStringLiteral("txtProjeKodu"));
    txtTesisAdi = Form::lineEdit(g1, QStringLiteral("Asansör Adı"), QStringLiteral("txtTesisAdi"));
    txtSicilNo = Form::lineEdit(g1, QStringLiteral("Tesis Sicil No"), QStringLiteral("txtSicilNo"));
    txtKimlikNo = Form::lineEdit(g1, QStringLiteral("Kimlik Numarası"), QStringLiteral("txtKimlikNo"));
    cmbBolge = Form::addRow(g1, QStringLiteral("Bölge"), new LookupCombo, QStringLiteral("cmbBolge"));
    memAdres = Form::addRow(g1, QStringLiteral("Adres"), new QPlainTextEdit, QStringLiteral("memAdres"));
    memAdres->setFixedHeight(50);
    // Tab moves on to the next input instead of being typed into the address.
    memAdres->setTabChangesFocus(true);
    Form::captionAtTop(g1, memAdres);
    cmbCadde = Form::addRow(g1, QStringLiteral("Cadde"), new LookupCombo, QStringLiteral("cmbCadde"));
    cmbMahalle = Form::addRow(g1, QStringLiteral("Mahalle"), new LookupCombo, QStringLiteral("cmbMahalle"));
    cmbIlce = Form::addRow(g1, QStringLiteral("İlçe"), new LookupCombo, QStringLiteral("cmbIlce"));
    cmbIl = Form::addRow(g1, QStringLiteral("İl"), new LookupCombo, QStringLiteral("cmbIl"));
    cmbUlke = Form::addRow(g1, QStringLiteral("Ülke"), new LookupCombo, QStringLiteral("cmbUlke"));
    txtPostaKodu = Form::lineEdit(g1, QStringLiteral("Posta Kodu"), QStringLiteral("txtPostaKodu"));
    cmbTesisTip = Form::addRow(g1, QStringLiteral("Tesis Tipi"), new LookupCombo, QStringLiteral("cmbTesisTip"));
    cmbSinif = Form::addRow(g1, QStringLiteral("Sınıf"), new LookupCombo, QStringLiteral("cmbSinif"));
    cmbMarka = Form::addRow(g1, QStringLiteral("Marka"), new LookupCombo, QStringLiteral("cmbMarka"));
    cmbTip = Form::addRow(g1, QStringLiteral("Asansör Tipi"), new LookupCombo, QStringLiteral("cmbTip"));
    // These four get their object names here, because addRow() below names just the panel that
    // holds a pair.
    spnDaire = new QSpinBox;
    spnDaire->setObjectName(QStringLiteral("spnDaire"));
    spnDurak = new QSpinBox;
    spnDurak->setObjectName(QStringLiteral("spnDurak"));
    spnKapasite = new QSpinBox;
    spnKapasite->setObjectName(QStringLiteral("spnKapasite"));
    edtHiz = new QDoubleSpinBox;
    edtHiz->setObjectName(QStringLiteral("edtHiz"));
    // A spin box stops at 99 unless told otherwise and silently cuts larger values: a stored
    // capacity of 630 would be shown, and later saved, as 99.
    spnDaire->setRange(0, 9999);
    spnDurak->setRange(0, 999);
    spnKapasite->setRange(0, 999999);
    spnKapasite->setSuffix(QStringLiteral(" kg"));
    edtHiz->setRange(0, 99);
    edtHiz->setDecimals(2);
    edtHiz->setSuffix(QStringLiteral(" m/s"));
    Form::addRow(g1, QStringLiteral("Daire / Durak"), pair(spnDaire, spnDurak), QStringLiteral("pnlDaireDurak"));
    Form::addRow(g1, QStringLiteral("Kapasite / Hız"), pair(spnKapasite, edtHiz), QStringLiteral("pnlKapasiteHiz"));
    // The stretch goes to an empty row after the last one, so spare height gathers at the bottom
    // and the inputs stay together.
    g1->setRowStretch(g1->rowCount(), 1);

    // Contract, fees and staff.
    QGridLayout *gc = fieldGrid();
    txtSozlesmeNo = Form::lineEdit(gc, QStringLiteral("Sözleşme No"), QStringLiteral("txtSozlesmeNo"));
    dtSBaslama = Form::addRow(gc, QStringLiteral("Başlama Tarihi"), new DateEdit, QStringLiteral("dtSBaslama"));
    dtSBitis = Form::addRow(gc, QStringLiteral("Bitiş Tarihi"), new DateEdit, QStringLiteral("dtSBitis"));
    chkDurumBakim = checkRow(gc, QStringLiteral("Sözleşmesi Devam Ediyor"), QStringLiteral("chkDurumBakim"));
    dtSFesih = Form::addRow(gc, QStringLiteral("Fesih Tarihi"), new DateEdit, QStringLiteral("dtSFesih"));
    chkDurumAriza = checkRow(gc, QStringLiteral("Arıza Hizmeti Verilebilir."), QStringLiteral("chkDurumAriza"));
    txtDurumArizaAck = Form::lineEdit(gc, QStringLiteral("Açıklama"), QStringLiteral("txtDurumArizaAck"));
    cmbDoviz = Form::addRow(gc, QStringLiteral("Para Birimi"), new LookupCombo, QStringLiteral("cmbDoviz"));
    edtBakimUcret = new MoneyEdit;
    edtBakimUcret->setObjectName(QStringLiteral("edtBakimUcret"));
    edtBakimUcretKdvli = new MoneyEdit;
    edtBakimUcretKdvli->setObjectName(QStringLiteral("edtBakimUcretKdvli"));
    edtServisUcret = new MoneyEdit;
    edtServisUcret->setObjectName(QStringLiteral("edtServisUcret"));
    edtServisUcretKdvli = new MoneyEdit;
    edtServisUcretKdvli->setObjectName(QStringLiteral("edtServisUcretKdvli"));
    // The limits are set before any value is loaded, as a spin box cuts a value outside its range
    // without a message. The calculated fields need the wide range as well.
    for (MoneyEdit *m : {edtBakimUcret, edtBakimUcretKdvli, edtServisUcret, edtServisUcretKdvli})
        m->setRange(0, 999999999.0);
    // The amounts including VAT are results of updateVatViews() and are not written to the site,
    // so they cannot be edited or reached with Tab.
    for (MoneyEdit *m : {edtBakimUcretKdvli, edtServisUcretKdvli}) {
        m->setReadOnly(true);
        m->setFocusPolicy(Qt::NoFocus);
        m->setButtonSymbols(QAbstractSpinBox::NoButtons);
        m->setToolTip(QStringLiteral("KDV Dahil"));
    }
    Form::addRow(gc, QStringLiteral("Bakım Ücreti / KDV'li"), pair(edtBakimUcret, edtBakimUcretKdvli),
                 QStringLiteral("pnlBakimUcret"));
    Form::addRow(gc, QStringLiteral("Servis Ücreti / KDV'li"), pair(edtServisUcret, edtServisUcretKdvli),
                 QStringLiteral("pnlServisUcret"));
    cmbBakimPer = Form::addRow(gc, QStringLiteral("Bakım Personeli"), new LookupCombo, QStringLiteral("cmbBakimPer"));
    cmbArizaPer = Form::addRow(gc, QStringLiteral("Arıza Personeli"), new LookupCombo, QStringLiteral("cmbArizaPer"));
    chkGaranti = checkRow(gc, QStringLiteral("Garantili"), QStringLiteral("chkGaranti"));
    dtGarantiTarih = Form::addRow(gc, QStringLiteral("Garanti Bitiş Tarihi"), new DateEdit, QStringLiteral("dtGarantiTarih"));
    grpBakimAylari = new MonthsBox;
    // Takes both the caption and the input column, since the months box has no caption at its
    // side.
    gc->addWidget(grpBakimAylari, gc->rowCount(), 0, 1, 2);
    gc->setRowStretch(gc->rowCount(), 1);

    // Inspection label, position and the site's contact.
    QGridLayout *gk = fieldGrid();
    txtKontrolTarih = readOnly(gk, QStringLiteral("Son Kontrol Tarihi"), QStringLiteral("txtKontrolTarih"));
    pnlEtiket = new QFrame;
    pnlEtiket->setObjectName(QStringLiteral("pnlEtiket"));
    pnlEtiket->setFrameShape(QFrame::Box);
    pnlEtiket->setMinimumHeight(24);
    lblEtiket = new QLabel;
    lblEtiket->setObjectName(QStringLiteral("lblEtiket"));
    lblEtiket->setAlignment(Qt::AlignCenter);
    auto *labelRow = new QHBoxLayout(pnlEtiket);
    labelRow->setContentsMargins(1, 1, 1, 1);
    labelRow->addWidget(lblEtiket);
    Form::addRow(gk, QStringLiteral("Muayene Etiketi"), pnlEtiket, QStringLiteral("pnlEtiketSatir"));
    txtSonrakiKontrol = readOnly(gk, QStringLiteral("Sonraki Kontrol"), QStringLiteral("txtSonrakiKontrol"));
    btnKontrolRaporlari = Form::button(QStringLiteral("Tüm Kontrol Raporları"), QStringLiteral("btnKontrolRaporlari"));
    gk->addWidget(btnKontrolRaporlari, gk->rowCount(), 1);
    // Text fields rather than spin boxes, so that an unknown position can be left empty. Whether
    // the text is a number is checked in saveSite().
    txtLatitude = Form::lineEdit(gk, QStringLiteral("Enlem"), QStringLiteral("txtLatitude"));
    txtLongitude = Form::lineEdit(gk, QStringLiteral("Boylam"), QStringLiteral("txtLongitude"));
    btnKoordinatAyarla = Form::button(QStringLiteral("Haritada Koordinat Ayarla"), QStringLiteral("btnKoordinatAyarla"));
    gk->addWidget(btnKoordinatAyarla, gk->rowCount(), 1);
    auto *inspection = group(QStringLiteral("Yıllık Kontrol ve Konum"), QStringLiteral("grpKontrol"), gk);

    QGridLayout *gy = fieldGrid();
    txtYetkiliAdi = Form::lineEdit(gy, QStringLiteral("Adı Soyadı"), QStringLiteral("txtYetkiliAdi"));
    txtYTcKimlik = Form::lineEdit(gy, QStringLiteral("TC Kimlik No"), QStringLiteral("txtYTcKimlik"));
    txtYUnvan = Form::lineEdit(gy, QStringLiteral("Ünvanı"), QStringLiteral("txtYUnvan"));
    txtYTelefon = Form::lineEdit(gy, QStringLiteral("Telefon"), QStringLiteral("txtYTelefon"));
    txtYCep = Form::lineEdit(gy, QStringLiteral("Cep Telefonu"), QStringLiteral("txtYCep"));
    txtYFax = Form::lineEdit(gy, QStringLiteral("Faks"), QStringLiteral("txtYFax"));
    txtYEPosta = Form::lineEdit(gy, QStringLiteral("E-Posta"), QStringLiteral("txtYEPosta"));
    auto *contact = group(QStringLiteral("Görevli Bilgileri"), QStringLiteral("grpGorevli"), gy);

    memAciklama = new QPlainTextEdit;
    memAciklama->setObjectName(QStringLiteral("memAciklama"));
    memAciklama->setTabChangesFocus(true);
    auto *notesLayout = new QVBoxLayout;
    notesLayout->addWidget(memAciklama);
    auto *notes = group(QStringLiteral("Açıklama"), QStringLiteral("grpAciklama"), notesLayout);

    auto *third = new QVBoxLayout;
    third->addWidget(inspection);
    third->addWidget(contact);
    third->addWidget(notes, 1);

    columns->addLayout(g1, 10);
    columns->addLayout(gc, 10);
    columns->addLayout(third, 9);
    return page;
}

// Builds the second tab: the elevator's data beside its stop names, with the features panel below
// taking the remaining height. The number of stops itself is entered on the first tab and limits
// the names here.
QWidget *TFrm_Tesis_Edit::buildTechnicalPage()
{
    auto *page = new QWidget;
    page->setObjectName(QStringLiteral("tsTeknikBilgiler"));

    QGridLayout *gt = fieldGrid();
    cmbStandart = Form::addRow(gt, QStringLiteral("Montaj Standardı"), new QComboBox, QStringLiteral("cmbStandart"));
    // The standard is stored as text and not as an id, so one that is missing from the list can
    // simply be typed.
    cmbStandart->setEditable(true);
    spnMontajYili = Form::addRow(gt, QStringLiteral("Montaj Yılı"), new QSpinBox, QStringLiteral("spnMontajYili"));
    spnMontajYili->setRange(0, 2100);
    // Shows the minimum, 0, as a blank, which stands for an unknown year. It has to be a space: Qt
    // treats an empty special text as none and would show 0.
    spnMontajYili->setSpecialValueText(QStringLiteral(" "));
    chkAnahtar = checkRow(gt, QStringLiteral("Anahtar Firmada"), QStringLiteral("chkAnahtar"));
    chkCE = checkRow(gt, QStringLiteral("CE?"), QStringLiteral("chkCE"));
    txtNoBody = Form::lineEdit(gt, QStringLiteral("Onaylanmış Kuruluş No"), QStringLiteral("txtNoBody"));
    txtNoBodyFirma = Form::lineEdit(gt, QStringLiteral("Onaylanmış Kuruluş"), QStringLiteral("txtNoBodyFirma"));
    txtSeriNo = Form::lineEdit(gt, QStringLiteral("Seri No"), QStringLiteral("txtSeriNo"));
    gt->setRowStretch(gt->rowCount(), 1);
    auto *data = group(QStringLiteral("Asansör Bilgileri"), QStringLiteral("grpAsansor"), gt);

    lstDurak = new QListWidget;
    lstDurak->setObjectName(QStringLiteral("lstDurak"));
    txtDurakAdi = new QLineEdit;
    txtDurakAdi->setObjectName(QStringLiteral("txtDurakAdi"));
    txtDurakAdi->setPlaceholderText(QStringLiteral("Kat Adı"));
    btnDurakEkle = Form::button(QStringLiteral("Ekle"), QStringLiteral("btnDurakEkle"));
    btnDurakSil = Form::button(QStringLiteral("Sil"), QStringLiteral("btnDurakSil"));
    auto *stopsLayout = new QVBoxLayout;
    stopsLayout->addWidget(lstDurak, 1);
    auto *stopRow = new QHBoxLayout;
    stopRow->addWidget(txtDurakAdi, 1);
    stopRow->addWidget(btnDurakEkle);
    stopRow->addWidget(btnDurakSil);
    stopsLayout->addLayout(stopRow);
    auto *stops = group(QStringLiteral("Durak İsimleri"), QStringLiteral("grpDurak"), stopsLayout);

    auto *top = new QHBoxLayout;
    top->addWidget(data, 3);
    top->addWidget(stops, 2);

    pnlOzellik = new SiteFeaturesPanel;
    auto *layout = new QVBoxLayout(page);
    layout->addLayout(top);
    layout->addWidget(pnlOzellik, 1);
    return page;
}

// Builds the third tab: the list of special fees above and the inputs for one fee below. The
// inputs work on m_fees, and the grid is redrawn from that list by showFees().
QWidget *TFrm_Tesis_Edit::buildFeesPage()
{
    auto *page = new QWidget;
    page->setObjectName(QStringLiteral("tsOzelUcret"));
    grdUcret = new DataGrid(page);
    grdUcret->setObjectName(QStringLiteral("grdUcret"));
    grdUcret->setColumns({
        Form::column(FeeKey, QStringLiteral("Sıra"), 0, false),
        Form::column(QStringLiteral("BaslamaTarihi"), QStringLiteral("Başlangıç Tarihi"), 120),
        Form::column(QStringLiteral("BitisTarihi"), QStringLiteral("Bitiş Tarihi"), 120),
        [] {
            // The lambda is called on the spot, because the money flag has to be set on the column
            // before it enters the list.
            GridColumn fee = Form::column(QStringLiteral("Ucret"), QStringLiteral("Ücret"), 110);
            fee.money = true;
            return fee;
        }(),
        Form::column(QStringLiteral("Aciklama"), QStringLiteral("Açıklama"), 380),
    });
    QGridLayout *g = fieldGrid();
    dtUcretBaslama = Form::addRow(g, QStringLiteral("Başlangıç Tarihi"), new DateEdit, QStringLiteral("dtUcretBaslama"));
    dtUcretBitis = Form::addRow(g, QStringLiteral("Bitiş Tarihi"), new DateEdit, QStringLiteral("dtUcretBitis"));
    edtUcret = Form::addRow(g, QStringLiteral("Ücret"), new MoneyEdit, QStringLiteral("edtUcret"));
    edtUcret->setRange(0, 999999999.0);
    txtUcretAciklama = Form::lineEdit(g, QStringLiteral("Açıklama"), QStringLiteral("txtUcretAciklama"));
    btnUcretEkle = Form::button(QStringLiteral("Ücret Ekle"), QStringLiteral("btnUcretEkle"));
    btnUcretSil = Form::button(QStringLiteral("Ücret Sil"), QStringLiteral("btnUcretSil"));
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(btnUcretEkle);
    buttons->addWidget(btnUcretSil);
    buttons->addStretch();
    g->addLayout(buttons, g->rowCount(), 1);
    auto *inputs = new QWidget;
    inputs->setLayout(g);
    inputs->setMaximumWidth(520);

    auto *layout = new QVBoxLayout(page);
    layout->addWidget(grdUcret, 1);
    layout->addWidget(inputs);
    return page;
}

// Changes that stay within the inputs use plain connections, while most buttons name the right
// they need. The panels receive callbacks here that store a new site before they work on it.
void TFrm_Tesis_Edit::connectActions()
{
    // Ticking the box and leaving the termination date drive each other: contractToggled() enables
    // or clears the date, and terminationLeft() sets the box from the date.
    connect(chkDurumBakim, &QCheckBox::toggled, this, [this] { contractToggled(); });
    connect(dtSFesih, &DateEdit::editingFinished, this, [this] { terminationLeft(); });
    // The explanation is wanted when fault service is refused, so the field is enabled while the
    // box is not ticked.
    connect(chkDurumAriza, &QCheckBox::toggled, this, [this](bool on) { txtDurumArizaAck->setEnabled(!on); });
    connect(chkGaranti, &QCheckBox::toggled, this, [this](bool on) { dtGarantiTarih->setEnabled(on); });
    connect(edtBakimUcret, &QDoubleSpinBox::valueChanged, this, [this] { updateVatViews(); });
    connect(edtServisUcret, &QDoubleSpinBox::valueChanged, this, [this] { updateVatViews(); });
    // Qt emits activated for a choice by the user and not for changes made in code, so showing a
    // loaded site does not bring up the staff questions. Code that selects a region and wants the
    // proposals has to call regionChosen() itself, as regionTyped() does.
    connect(cmbBolge, &LookupCombo::activated, this, [this] { Action::run([this] { regionChosen(); }); });
    cmbBolge->setMissingTextHandler([this](const QString &name) { Action::run([this, name] { regionTyped(name); }); });
    // Districts belong to a province, so choosing another province replaces the district list.
    connect(cmbIl, &LookupCombo::activated, this, [this] { DropDowns::fillDistricts(cmbIlce, cmbIl->selectedId()); });
    connect(cmbTip, &LookupCombo::activated, this, [this] {
        // While a site is being shown the features panel is left alone; load() sets the elevator
        // type itself once the panel knows its site.
        if (!m_loading)
            Action::run([this] { pnlOzellik->setElevatorType(cmbTip->selectedId()); });
    });

    Action::connect(btnDurakEkle, &QPushButton::clicked, this, {Screen, Rights::Write}, [this] { addStop(); });
    // Return presses the button instead of calling addStop(), so the write right is asked for in
    // this way too.
    connect(txtDurakAdi, &QLineEdit::returnPressed, btnDurakEkle, &QPushButton::click);
    Action::connect(btnDurakSil, &QPushButton::clicked, this, {Screen, Rights::Write}, [this] { removeStop(); });
    connect(lstDurak, &QListWidget::itemDoubleClicked, this, [this] { pickStop(); });

    // alignPeriod() may change both dates through its references, so both are written back. The
    // flag says which end was edited: true for the start here, false for the end in the next
    // handler.
    connect(dtUcretBaslama, &DateEdit::editingFinished, this, [this] {
        QDate from = dtUcretBaslama->value(), to = dtUcretBitis->value();
        SiteStore::alignPeriod(from, to, true);
        dtUcretBaslama->setValue(from);
        dtUcretBitis->setValue(to);
    });
    connect(dtUcretBitis, &DateEdit::editingFinished, this, [this] {
        QDate from = dtUcretBaslama->value(), to = dtUcretBitis->value();
        SiteStore::alignPeriod(from, to, false);
        dtUcretBaslama->setValue(from);
        dtUcretBitis->setValue(to);
    });
    Action::connect(btnUcretEkle, &QPushButton::clicked, this, {Screen, Rights::Write}, [this] { addFee(); });
    connect(grdUcret, &DataGrid::rowActivated, this, [this] { pickFee(); });
    // Asks for the delete right, because removing a stored fee takes effect in the database at
    // once and does not wait for the save button.
    Action::connect(btnUcretSil, &QPushButton::clicked, this, {Screen, Rights::Delete}, [this] { removeFee(); });

    Action::connect(btnKoordinatAyarla, &QPushButton::clicked, this, {Screen, Rights::Write}, [this] { setCoordinates(); });
    Action::connect(btnKontrolRaporlari, &QPushButton::clicked, this, {Screen, Rights::View}, [this] { openInspections(); });
    // Without an inspection window in the catalogue there is nothing to open, so the button is
    // off.
    btnKontrolRaporlari->setEnabled(WindowCatalog::find(InspectionWindow) != nullptr);

    Action::connect(btnKaydet, &QPushButton::clicked, this, {Screen, Rights::Write}, [this] { saveAndClose(); });
    connect(btnKapat, &QPushButton::clicked, this, &QDialog::reject);

    // Files are filed under the site's id, so a new site has to be stored first. ensureSaved()
    // puts the question, and a false result tells the panel to stop.
    pnlDosya->setEnsureSaved([this] {
        return ensureSaved(QStringLiteral("Tesis bigileri Kaydedilmeden Dosya Girişi Yapılamaz") + LineBreaks
                           + QStringLiteral("Tesis bilgilerini kaydettikten sonra Dosya Eklemek ister misiniz?"));
    });
    pnlBarkod->setEnsureSaved([this] {
        // The panel asked its own question; the save makes the standard barcodes.
        if (m_id > 0)
            return true;
        // Set before saving, so that saveSite() skips its own question about missing barcodes and
        // requests their creation. If the save is refused the flag stays set, and the next attempt
        // still creates them.
        m_barcodesRequested = true;
        saveSite();
        return m_id > 0;
    });
    pnlOzellik->setEnsureSaved([this] {
        // The panel asked its own question already.
        if (m_id > 0)
            return true;
        saveSite();
        return m_id > 0;
    });
}

// Fills the lists that showSite() selects from. It runs once, before the first load.
void TFrm_Tesis_Edit::fillDropDowns()
{
    DropDowns::fillCurrencies(cmbDoviz, true);
    DropDowns::fillRegions(cmbBolge);
    DropDowns::fillCodes(cmbCadde, StreetCodes);
    DropDowns::fillCodes(cmbMahalle, QuarterCodes);
    DropDowns::fillCodes(cmbIl, ProvinceCodes);
    // The province is not known yet, so the list is filled for province 0 here and again in
    // showSite() for the province of the site.
    DropDowns::fillDistricts(cmbIlce, 0);
    DropDowns::fillCodes(cmbUlke, CountryCodes);
    const QList<QPair<LookupCombo *, int>> codes{{cmbTesisTip, SiteStore::SiteTypeCodes},
                                                 {cmbSinif, SiteStore::ClassCodes},
                                                 {cmbMarka, SiteStore::BrandCodes},
                                                 {cmbTip, SiteStore::ElevatorTypeCodes}};
    for (const auto &[combo, type] : codes) {
        DropDowns::fillCodes(combo, type);
        DropDowns::enableAddMissingCode(combo, type);
    }
    // These lists were filled above, by different calls, and just need the ability to add a
    // missing entry.
    for (const auto &[combo, type] : QList<QPair<LookupCombo *, int>>{{cmbCadde, StreetCodes},
                                                                      {cmbMahalle, QuarterCodes},
                                                                      {cmbIl, ProvinceCodes},
                                                                      {cmbIlce, DropDowns::DistrictCodes},
                                                                      {cmbUlke, CountryCodes}})
        DropDowns::enableAddMissingCode(combo, type);
    DropDowns::fillStaff(cmbBakimPer, Lookups::Maintenance, true);
    DropDowns::fillStaff(cmbArizaPer, Lookups::Fault, true);

    // The installation standards are stored as their text.
    Query q = TDataModul::instance()->newCompanyQuery();
    q.prepare(QStringLiteral("SELECT KodAciklama FROM kodlar WHERE KodTipi = ? ORDER BY KodAciklama"));
    q.addBind(SiteStore::StandardCodes).exec();
    cmbStandart->clear();
    // The blank first entry lets the user choose to have no standard at all.
    cmbStandart->addItem(QString());
    while (q.next())
        cmbStandart->addItem(q.value(0).toString());
}

// --- loading --------------------------------------------------------------------------------------

void TFrm_Tesis_Edit::load(int templateId)
{
    // Finds the data in a fixed order: the stored site, then a template if the user agrees, then a
    // blank site. With siteId 0 and templateId 40, answering yes copies site 40 and answering no
    // gives a blank one.
    TDataModul &dm = *TDataModul::instance();
    std::optional<SiteStore::Site> site;
    if (m_id > 0) {
        site = SiteStore::load(dm, m_id);
        if (!site) {
            // From here on the window behaves as for a new site: it may offer the template, it
            // proposes a number, and a save is made with id 0.
            m_id = 0;
            Dialogs::messageBox(QStringLiteral("Tesis kaydı bulunamadı; başka bir bilgisayardan silinmiş olabilir."),
                                Dialogs::Warning);
        } else {
            // The customer stored with the site takes precedence over the one passed to the
            // constructor.
            m_customerId = site->value(QStringLiteral("CariId")).toInt();
        }
    }
    // The conditions are tested from left to right, so the question does not appear for a stored
    // site or when there is no template.
    if (!site && templateId > 0
        && Dialogs::messageBox(QStringLiteral("Son Kaydettiğiniz tesis bilgilerini yüklemek ister misiniz?"), Dialogs::Question)
               == Dialogs::Yes)
        site = SiteStore::fromTemplate(dm, templateId, m_customerId);
    if (!site)
        site = SiteStore::newSite(dm, m_customerId);
    // A new site gets the proposed registration number, which also replaces a number copied from a
    // template. Without a proposal the value stays as it was. saveSite() checks later whether the
    // number is taken.
    if (m_id == 0) {
        if (const auto proposal = Numbering::propose(dm, Numbering::Site))
            site->insert(QStringLiteral("SicilNo"), proposal->number);
    }
    // Kept as the base for siteFromInputs(), which returns columns without an input from here.
    m_loaded = *site;

    Query q = dm.newCompanyQuery();
    q.prepare(QStringLiteral("SELECT CariKod, Unvani FROM cari WHERE CariId = ?"));
    q.addBind(m_customerId).exec();
    if (q.next()) {
        m_customerCode = q.value(0).toString();
        m_customerTitle = q.value(1).toString();
    }
    // Comes before the panels are set up, because the site name and the elevator type are read
    // back from the inputs below.
    showSite(m_loaded);
    // A site without an id has no stored fees or barcodes, so the database is not asked and empty
    // lists are used.
    m_fees = m_id > 0 ? SiteStore::loadFees(dm, m_id) : QList<SiteStore::SpecialFee>();
    showFees();
    pnlBarkod->setSite(m_id, txtTesisAdi->text());
    pnlBarkod->setRows(m_id > 0 ? SiteBarcodes::load(dm, m_id) : QList<SiteBarcode>());
    pnlDosya->setOwner(m_customerId, m_id, 0, txtTesisAdi->text());
    pnlOzellik->setSite(m_id, m_customerId, m_customerCode, m_customerTitle);
    // Called explicitly, after setSite(), because the drop-down's handler stays quiet while the
    // site is being loaded.
    pnlOzellik->setElevatorType(cmbTip->selectedId());
    setWindowTitle(QStringLiteral("Tesis Bilgileri - ") + m_customerTitle);
    // Last, so that the values just filled in do not count as changes by the user.
    markClean();
}

// Copies a site into the inputs with m_loading set, so that handlers do not take this for editing.
// A column missing from the site reads as empty text, 0 or no date. siteFromInputs() is the way
// back, and a new input has to be added to both.
void TFrm_Tesis_Edit::showSite(const SiteStore::Site &s)
{
    m_loading = true;
    const auto text = [&s](const char *column) { return s.value(QLatin1String(column)).toString(); };
    const auto number = [&s](const char *column) { return s.value(QLatin1String(column)).toInt(); };
    const auto date = [&s](const char *column) { return s.value(QLatin1String(column)).toDate(); };
    txtTesisKodu->setText(text("TesisKodu"));
    txtProjeKodu->setText(text("ProjeKodu"));
    txtTesisAdi->setText(text("TesisAdi"));
    txtSicilNo->setText(text("SicilNo"));
    txtKimlikNo->setText(text("KimlikNo"));
    cmbBolge->selectId(number("BolgeId"));
    memAdres->setPlainText(text("Adres"));
    cmbCadde->selectId(number("CaddeId"));
    cmbMahalle->selectId(number("MahalleId"));
    cmbIl->selectId(number("IlId"));
    // The province's districts have to be in the list before the stored district can be selected.
    DropDowns::fillDistricts(cmbIlce, number("IlId"));
    cmbIlce->selectId(number("IlceId"));
    cmbUlke->selectId(number("UlkeId"));
    txtPostaKodu->setText(text("PostaKodu"));
    cmbTesisTip->selectId(number("TesisTipId"));
    cmbSinif->selectId(number("Sinif"));
    cmbMarka->selectId(number("MarkaId"));
    cmbTip->selectId(number("TipId"));
    spnDaire->setValue(number("Daire"));
    spnDurak->setValue(number("Durak"));
    spnKapasite->setValue(number("Kapasite"));
    edtHiz->setValue(s.value(QStringLiteral("Hiz")).toDouble());

    txtSozlesmeNo->setText(text("SozlesmeNo"));
    dtSBaslama->setValue(date("SBaslama"));
    dtSBitis->setValue(date("SBitis"));
    // A contract in force is stored with the date openEnd(). The comparison looks at the year
    // alone, so a date anywhere in that year is shown as empty.
    const QDate end = date("SFesih");
    // A contract in force shows no termination date.
    dtSFesih->setValue(end.isValid() && end.year() != SiteStore::openEnd().year() ? end : QDate());
    chkDurumBakim->setChecked(number("DurumBakim") == 1);
    chkDurumAriza->setChecked(number("DurumAriza") == 1);
    txtDurumArizaAck->setText(text("DurumArizaAck"));
    // Set directly, because toggled is not emitted when the box already had the loaded state. The
    // warranty date below is treated the same way.
    txtDurumArizaAck->setEnabled(!chkDurumAriza->isChecked());
    cmbDoviz->selectId(number("DovizId"));
    edtBakimUcret->setValue(s.value(QStringLiteral("BakimUcret")).toDouble());
    edtServisUcret->setValue(s.value(QStringLiteral("ServisUcret")).toDouble());
    cmbBakimPer->selectId(number("BakimPerId"));
    cmbArizaPer->selectId(number("ArizaPerId"));
    chkGaranti->setChecked(number("Garanti") == 1);
    dtGarantiTarih->setValue(date("GarantiTarih"));
    dtGarantiTarih->setEnabled(chkGaranti->isChecked());
    grpBakimAylari->setList(text("BakimAyList"));
    showLabel(date("KontrolTarih"), number("KontrolRenk"));
    // A coordinate of 0 means not set and is shown as empty; others get seven decimals, so 41.5
    // appears as 41.5000000. coordinate() turns the empty text back into 0.
    const auto position = [](double v) { return v == 0 ? QString() : QString::number(v, 'f', 7); };
    txtLatitude->setText(position(s.value(QStringLiteral("Latitude")).toDouble()));
    txtLongitude->setText(position(s.value(QStringLiteral("Longitude")).toDouble()));

    txtYTcKimlik->setText(text("YTcKimlik"));
    txtYetkiliAdi->setText(text("YetkiliAdi"));
    txtYUnvan->setText(text("YUnvan"));
    txtYTelefon->setText(text("YTelefon"));
    txtYCep->setText(text("YCep"));
    txtYFax->setText(text("YFax"));
    txtYEPosta->setText(text("YEPosta"));
    memAciklama->setPlainText(text("Aciklama"));

    chkAnahtar->setChecked(number("Anahtar") == 1);
    const QString standard = text("Standart");
    // A stored standard that has left the code list is added again, so it stays available in the
    // list for this site.
    if (!standard.isEmpty() && cmbStandart->findText(standard) < 0)
        cmbStandart->addItem(standard);
    cmbStandart->setCurrentText(standard);
    spnMontajYili->setValue(number("MontajYili"));
    chkCE->setChecked(number("CE") == 1);
    txtNoBody->setText(text("NoBody"));
    txtNoBodyFirma->setText(text("NoBodyFirma"));
    txtSeriNo->setText(text("SeriNo"));
    lstDurak->clear();
    // stopNames() splits the stored text into names; stopList() in siteFromInputs() joins them
    // again.
    lstDurak->addItems(SiteStore::stopNames(text("DurakList")));
    // Runs while m_loading is still set, so it adjusts whether the termination date is enabled
    // without clearing the date just shown.
    contractToggled();
    // Needed even though the fee inputs are connected to it: a fee equal to the value already
    // shown emits no signal, and the amounts with VAT would stay out of date.
    updateVatViews();
    m_loading = false;
}

// Shows the last inspection, its label and the date of the next one, which is calculated from the
// other two. It is separate from showSite() so that openInspections() can refresh these fields
// alone. Without a valid date the text fields are left empty.
void TFrm_Tesis_Edit::showLabel(const QDate &inspected, int label)
{
    txtKontrolTarih->setText(inspected.isValid() ? inspected.toString(QStringLiteral("dd.MM.yyyy")) : QString());
    const QDate next = SiteStore::nextInspection(inspected, label);
    txtSonrakiKontrol->setText(next.isValid() ? next.toString(QStringLiteral("dd.MM.yyyy")) : QString());
    lblEtiket->setText(SiteStore::labelName(label));
    const QColor colour = QColor::fromRgb(QRgb(SiteStore::labelColour(label)));
    // Labels 2 and 4 get white text and the others black, to stand out from their background
    // colour.
    lblEtiket->setStyleSheet(QStringLiteral("QLabel { background-color: %1; color: %2; font-weight: bold; padding: 2px; }")
                                 .arg(colour.name(), label == 2 || label == 4 ? QStringLiteral("white") : QStringLiteral("black")));
}

// Starts from the loaded site and overwrites the columns that have an input. Drop-downs give ids,
// check boxes give 1 or 0, and most texts are trimmed. It changes nothing in the window and checks
// nothing, so saveSite() calls it after its checks.
SiteStore::Site TFrm_Tesis_Edit::siteFromInputs() const
{
    // What the window does not show (notes on the states, the out-of-service state, the inspection)
    // goes back as it was loaded.
    SiteStore::Site s = m_loaded;
    s.insert(QStringLiteral("TesisId"), m_id);
    s.insert(QStringLiteral("CariId"), m_customerId);
    s.insert(QStringLiteral("TesisKodu"), txtTesisKodu->text().trimmed());
    s.insert(QStringLiteral("ProjeKodu"), txtProjeKodu->text().trimmed());
    s.insert(QStringLiteral("TesisAdi"), txtTesisAdi->text().trimmed());
    s.insert(QStringLiteral("SicilNo"), txtSicilNo->text().trimmed());
    s.insert(QStringLiteral("KimlikNo"), txtKimlikNo->text().trimmed());
    s.insert(QStringLiteral("BolgeId"), cmbBolge->selectedId());
    s.insert(QStringLiteral("Adres"), memAdres->toPlainText().trimmed());
    s.insert(QStringLiteral("CaddeId"), cmbCadde->selectedId());
    s.insert(QStringLiteral("MahalleId"), cmbMahalle->selectedId());
    s.insert(QStringLiteral("IlceId"), cmbIlce->selectedId());
    s.insert(QStringLiteral("IlId"), cmbIl->selectedId());
    s.insert(QStringLiteral("UlkeId"), cmbUlke->selectedId());
    s.insert(QStringLiteral("PostaKodu"), txtPostaKodu->text().trimmed());
    s.insert(QStringLiteral("TesisTipId"), cmbTesisTip->selectedId());
    s.insert(QStringLiteral("Sinif"), cmbSinif->selectedId());
    s.insert(QStringLiteral("MarkaId"), cmbMarka->selectedId());
    s.insert(QStringLiteral("TipId"), cmbTip->selectedId());
    s.insert(QStringLiteral("Daire"), spnDaire->value());
    s.insert(QStringLiteral("Durak"), spnDurak->value());
    // The names are taken in list order, which is the order they will be shown in again.
    QStringList stops;
    for (int i = 0; i < lstDurak->count(); ++i)
        stops << lstDurak->item(i)->text();
    s.insert(QStringLiteral("DurakList"), SiteStore::stopList(stops));
    s.insert(QStringLiteral("Kapasite"), spnKapasite->value());
    s.insert(QStringLiteral("Hiz"), edtHiz->value());
    s.insert(QStringLiteral("Anahtar"), chkAnahtar->isChecked() ? 1 : 0);
    s.insert(QStringLiteral("DovizId"), cmbDoviz->selectedId());
    s.insert(QStringLiteral("BakimAyList"), grpBakimAylari->list());
    s.insert(QStringLiteral("BakimUcret"), edtBakimUcret->value());
    s.insert(QStringLiteral("BakimPerId"), cmbBakimPer->selectedId());
    s.insert(QStringLiteral("ServisUcret"), edtServisUcret->value());
    s.insert(QStringLiteral("ArizaPerId"), cmbArizaPer->selectedId());
    s.insert(QStringLiteral("Garanti"), chkGaranti->isChecked() ? 1 : 0);
    // A date may still stand in the disabled field after the warranty box was cleared; it is
    // dropped here so that no warranty means no date.
    s.insert(QStringLiteral("GarantiTarih"), chkGaranti->isChecked() ? dtGarantiTarih->value() : QDate());
    s.insert(QStringLiteral("CE"), chkCE->isChecked() ? 1 : 0);
    s.insert(QStringLiteral("NoBody"), txtNoBody->text().trimmed());
    s.insert(QStringLiteral("NoBodyFirma"), txtNoBodyFirma->text().trimmed());
    s.insert(QStringLiteral("SeriNo"), txtSeriNo->text().trimmed());
    s.insert(QStringLiteral("Standart"), cmbStandart->currentText().trimmed());
    s.insert(QStringLiteral("Latitude"), coordinate(txtLatitude));
    s.insert(QStringLiteral("Longitude"), coordinate(txtLongitude));
    s.insert(QStringLiteral("SozlesmeNo"), txtSozlesmeNo->text().trimmed());
    s.insert(QStringLiteral("SBaslama"), dtSBaslama->value());
    s.insert(QStringLiteral("SBitis"), dtSBitis->value());
    // A contract in force gets the far date instead of an empty one, and showSite() turns that
    // back into an empty field. A terminated contract stores the date entered by the user.
    s.insert(QStringLiteral("SFesih"), chkDurumBakim->isChecked() ? SiteStore::openEnd() : dtSFesih->value());
    s.insert(QStringLiteral("DurumBakim"), chkDurumBakim->isChecked() ? 1 : 0);
    s.insert(QStringLiteral("DurumAriza"), chkDurumAriza->isChecked() ? 1 : 0);
    // The explanation belongs to refused fault service, so it is emptied when the service is
    // allowed, even if text is left in the disabled field.
    s.insert(QStringLiteral("DurumArizaAck"), chkDurumAriza->isChecked() ? QString() : txtDurumArizaAck->text().trimmed());
    s.insert(QStringLiteral("YTcKimlik"), txtYTcKimlik->text().trimmed());
    s.insert(QStringLiteral("YetkiliAdi"), txtYetkiliAdi->text().trimmed());
    s.insert(QStringLiteral("YUnvan"), txtYUnvan->text().trimmed());
    s.insert(QStringLiteral("YTelefon"), txtYTelefon->text().trimmed());
    s.insert(QStringLiteral("YCep"), txtYCep->text().trimmed());
    s.insert(QStringLiteral("YFax"), txtYFax->text().trimmed());
    s.insert(QStringLiteral("YEPosta"), txtYEPosta->text().trimmed());
    s.insert(QStringLiteral("Aciklama"), memAciklama->toPlainText());
    s.insert(QStringLiteral("MontajYili"), spnMontajYili->value());
    return s;
}

// --- dependent fields -----------------------------------------------------------------------------

void TFrm_Tesis_Edit::contractToggled()
{
    // A contract in force has no termination date, so the field is disabled and emptied when the
    // user ticks the box. During loading it is not emptied, because the date comes from the stored
    // site.
    dtSFesih->setEnabled(!chkDurumBakim->isChecked());
    if (chkDurumBakim->isChecked() && !m_loading)
        dtSFesih->clearDate();
}

// Sets the box from the date: a valid date ends the contract, and an empty one puts it back in
// force. Leaving the field empty after clearing the box therefore ticks the box again, which
// disables the date through contractToggled().
void TFrm_Tesis_Edit::terminationLeft()
{
    chkDurumBakim->setChecked(!dtSFesih->value().isValid());
}

// Derives both amounts including VAT from the net fees and the rate in the settings. At a rate of
// 20 a fee of 1250.50 gives 1250.50 * 1.20 = 1500.60.
void TFrm_Tesis_Edit::updateVatViews()
{
    const double rate = Settings::current().kdvOran();
    edtBakimUcretKdvli->setValue(Money::round(edtBakimUcret->value() * (1.0 + rate / 100.0)));
    edtServisUcretKdvli->setValue(Money::round(edtServisUcret->value() * (1.0 + rate / 100.0)));
}

// Offers the maintenance and fault staff of the chosen region for the site, one after the other.
// If no region is found for the selected id, the staff stay as they are.
void TFrm_Tesis_Edit::regionChosen()
{
    const std::optional<RegionStore::Region> region = RegionStore::load(*TDataModul::instance(), cmbBolge->selectedId());
    if (!region)
        return;
    proposeStaff(cmbBakimPer, region->BakimPerId, QStringLiteral("Tesis Bakım Personeli : "),
                 QStringLiteral("Tesis Bakım Personeli, Bölge Bakım Personeli "));
    proposeStaff(cmbArizaPer, region->ArizaPerId, QStringLiteral("Tesis Arıza Personeli : "),
                 QStringLiteral("Tesis Arıza Personeli, Bölge Arıza Personeli "));
}

// Does nothing when the region names nobody or the same person, and fills an empty choice without
// asking. A different person is put to the user: with 5 selected and 8 at the region, yes leaves 8
// and no leaves 5.
void TFrm_Tesis_Edit::proposeStaff(LookupCombo *combo, int regionStaff, const QString &currentText, const QString &regionText)
{
    if (regionStaff <= 0 || combo->selectedId() == regionStaff)
        return;
    if (combo->selectedId() <= 0) {
        combo->selectId(regionStaff);
        return;
    }
    const QString current = combo->currentText();
    // The name of the region's person is read by selecting the entry for a moment. The old choice
    // is put back before the question, so that answering no needs no further step.
    const int keep = combo->selectedId();
    combo->selectId(regionStaff);
    const QString proposed = combo->currentText();
    combo->selectId(keep);
    if (proposed.isEmpty())
        return; // the region's staff member has left: nothing to propose
    const QString question = currentText + quoted(current) + QStringLiteral(" olarak atanmış...") + LineBreaks + regionText
                             + quoted(proposed) + QStringLiteral(" olarak değiştirilsin mi?");
    if (Dialogs::messageBox(question, Dialogs::Question) == Dialogs::Yes)
        combo->selectId(regionStaff);
}

// Handles a region name that is not in the list: after a confirmation it opens the region window
// with a new entry carrying that name. It asks for the right of the region screen, because the
// entry is made there and not on the site.
void TFrm_Tesis_Edit::regionTyped(const QString &name)
{
    if (Dialogs::messageBox(name + QStringLiteral(" Eklensin mi?"), Dialogs::Question) != Dialogs::Yes)
        return;
    if (!Rights::check(SiteStore::RegionScreen, Rights::Write))
        return;
    TFrm_Tanim_Bolge window(this);
    window.btnEkle->click();
    window.txtBolgeAdi->setText(name);
    window.exec();
    // The list is read again however the window was closed. The name can be selected just when
    // such a region now exists, and then its staff are proposed as after a normal choice.
    DropDowns::fillRegions(cmbBolge);
    if (cmbBolge->selectText(name))
        regionChosen();
}

// --- stop names -----------------------------------------------------------------------------------

void TFrm_Tesis_Edit::addStop()
{
    // Adds a name or, after a double click on a stop, renames that one. An empty name or one that
    // nameProblem() objects to is refused with the focus put back, and the typed text is kept.
    const QString name = txtDurakAdi->text().trimmed();
    if (name.isEmpty()) {
        Dialogs::messageBox(QStringLiteral("Kat Adı Giriniz"), Dialogs::Warning);
        txtDurakAdi->setFocus();
        return;
    }
    if (const QString why = SiteStore::nameProblem(name); !why.isEmpty()) {
        Dialogs::messageBox(why, Dialogs::Warning);
        txtDurakAdi->setFocus();
        return;
    }
    // The position is checked against the current count before it is used. Renaming skips the
    // limit below, because it does not make the list longer.
    if (m_pickedStop >= 0 && m_pickedStop < lstDurak->count()) {
        lstDurak->item(m_pickedStop)->setText(name);
    } else {
        // With 5 stops entered on the first tab, a sixth name is refused. saveSite() tests this
        // again, since the number can be lowered after the names were added.
        if (lstDurak->count() >= spnDurak->value()) {
            Dialogs::messageBox(QString::number(spnDurak->value()) + QStringLiteral(" Adet durak adı girebilirsiniz"),
                                Dialogs::Warning);
            return;
        }
        lstDurak->addItem(name);
    }
    // Ends the renaming, so that the next name is added as a new one.
    m_pickedStop = -1;
    txtDurakAdi->clear();
    txtDurakAdi->setFocus();
}

// Copies the double-clicked name into the input and remembers its row; addStop() then replaces it
// instead of adding. A row of -1 leaves the input alone.
void TFrm_Tesis_Edit::pickStop()
{
    m_pickedStop = lstDurak->currentRow();
    if (m_pickedStop >= 0)
        txtDurakAdi->setText(lstDurak->item(m_pickedStop)->text());
}

void TFrm_Tesis_Edit::removeStop()
{
    if (lstDurak->count() == 0) {
        Dialogs::messageBox(QStringLiteral("Silinecek kayıt bulunamadı!"), Dialogs::Warning);
        return;
    }
    if (lstDurak->currentRow() < 0) {
        Dialogs::messageBox(QStringLiteral("Silmek istediğiniz kaydı seçiniz!"), Dialogs::Warning);
        return;
    }
    if (Dialogs::messageBox(QStringLiteral("Seçili kat ismini silmek istiyor musunuz?"), Dialogs::Question) != Dialogs::Yes)
        return;
    // takeItem() removes the entry from the list and hands it to the caller, who has to delete it.
    delete lstDurak->takeItem(lstDurak->currentRow());
    // The rows after the removed one move up, so a remembered position could now point at another
    // stop.
    m_pickedStop = -1;
}

// --- special fees ---------------------------------------------------------------------------------

void TFrm_Tesis_Edit::showFees()
{
    // Rebuilds the grid from m_fees, with the position in that list as the key. It has to be
    // called after each change to the list, or the keys would lead to the wrong fee.
    QList<QVariantList> rows;
    for (int i = 0; i < m_fees.size(); ++i) {
        const SiteStore::SpecialFee &f = m_fees[i];
        rows.append({i, f.from, f.to, f.fee, f.note});
    }
    grdUcret->setRows({FeeKey, QStringLiteral("BaslamaTarihi"), QStringLiteral("BitisTarihi"), QStringLiteral("Ucret"),
                       QStringLiteral("Aciklama")},
                      rows);
}

// Loads the activated fee into the inputs and remembers its position, so that addFee() replaces
// it. An invalid key or one past the end of the list is ignored.
void TFrm_Tesis_Edit::pickFee()
{
    const QVariant row = grdUcret->currentValue(FeeKey);
    if (!row.isValid() || row.toInt() >= m_fees.size())
        return;
    m_pickedFee = row.toInt();
    const SiteStore::SpecialFee &f = m_fees[m_pickedFee];
    dtUcretBaslama->setValue(f.from);
    dtUcretBitis->setValue(f.to);
    edtUcret->setValue(f.fee);
    txtUcretAciklama->setText(f.note);
}

// Adds a fee or replaces the picked one, in memory; the database gets it with the next save. Both
// dates are required first, and the period is aligned again because the values are read afresh
// from the inputs.
void TFrm_Tesis_Edit::addFee()
{
    Require::date(this, dtUcretBaslama, QStringLiteral("Özel Bakım Ücreti Başlangıç Tarihi giriniz!"));
    Require::date(this, dtUcretBitis, QStringLiteral("Özel Bakım Ücreti Bitiş Tarihi giriniz!"));
    QDate from = dtUcretBaslama->value(), to = dtUcretBitis->value();
    SiteStore::alignPeriod(from, to, true);
    SiteStore::SpecialFee fee;
    // Starting from the picked fee keeps its id, so the change still refers to the same stored
    // record. A new fee keeps the default id.
    if (m_pickedFee >= 0 && m_pickedFee < m_fees.size())
        fee = m_fees[m_pickedFee];
    fee.from = from;
    fee.to = to;
    fee.fee = edtUcret->value();
    fee.note = txtUcretAciklama->text().trimmed();
    // The change is tried on a copy. If the periods overlap, m_fees and the user's inputs remain
    // as they were and the dates can be corrected.
    QList<SiteStore::SpecialFee> after = m_fees;
    if (m_pickedFee >= 0 && m_pickedFee < after.size())
        after[m_pickedFee] = fee;
    else
        after.append(fee);
    if (const QString why = SiteStore::overlapProblem(after); !why.isEmpty()) {
        Dialogs::messageBox(why, Dialogs::Warning);
        dtUcretBaslama->setFocus();
        return;
    }
    // Sorted by start date for display. This can move fees to other positions, which is why the
    // picked position is forgotten below.
    std::sort(after.begin(), after.end(), [](const auto &a, const auto &b) { return a.from < b.from; });
    m_fees = after;
    // The fee inputs are emptied afterwards, so this flag is what reminds hasUnsavedChanges() of
    // the fee.
    m_feesChanged = true;
    m_pickedFee = -1;
    showFees();
    dtUcretBaslama->clearDate();
    dtUcretBitis->clearDate();
    edtUcret->setValue(0);
    txtUcretAciklama->clear();
}

// Removes the current fee after a question. One with an id is deleted from the database
// immediately, while one that was just added exists in m_fees alone and is simply dropped.
void TFrm_Tesis_Edit::removeFee()
{
    if (m_fees.isEmpty()) {
        Dialogs::messageBox(QStringLiteral("Silinecek Kayıt Bulunamadı!"), Dialogs::Warning);
        return;
    }
    const QVariant row = grdUcret->currentValue(FeeKey);
    if (!row.isValid())
        return;
    if (Dialogs::messageBox(QStringLiteral("Seçili Bakım Ücretini silmek istiyor musunuz?"), Dialogs::Question)
        != Dialogs::Yes)
        return;
    const int index = row.toInt();
    // The database goes first: if that throws, the fee is still in the list and on the screen.
    if (m_fees[index].id > 0)
        SiteStore::removeFee(*TDataModul::instance(), m_fees[index].id);
    m_fees.removeAt(index);
    // The positions after the removed fee have shifted, so a picked one no longer holds.
    m_pickedFee = -1;
    showFees();
}

// --- saving ---------------------------------------------------------------------------------------

bool TFrm_Tesis_Edit::hasUnsavedChanges() const
{
    // Fees and pending barcodes are kept in lists of their own, so they are asked for in addition
    // to the changes the base class reports.
    return TFrm_Inherited::hasUnsavedChanges() || m_feesChanged || pnlBarkod->hasPending();
}

double TFrm_Tesis_Edit::coordinate(QLineEdit *edit) const
{
    QString text = edit->text().trimmed();
    if (text.isEmpty())
        return 0;
    text.replace(u',', u'.');
    return text.toDouble();
}

// accept() is reached just when saveSite() returns; a refusal throws past it and leaves the window
// open.
void TFrm_Tesis_Edit::saveAndClose()
{
    saveSite();
    accept();
}

// Checks, asks, stores and then refreshes, in that order, so a refusal or a cancelled question
// leaves the stored site untouched. It returns normally after a successful save; the callers rely
// on this and do not look at a result. Afterwards m_id holds the id of the stored site.
void TFrm_Tesis_Edit::saveSite()
{
    TDataModul &dm = *TDataModul::instance();
    // Shows the message, climbs from the field through its parents until one of them is a tab
    // page, opens that tab and sets the focus. The focus would be of no use on a hidden page. The
    // exception then ends the whole action, so code after a call to this does not run.
    const auto refuse = [this](const QString &message, QWidget *field) {
        Dialogs::messageBox(message, Dialogs::Warning);
        for (QWidget *w = field; w; w = w->parentWidget())
            if (int tab = pgTesis->indexOf(w); tab >= 0) {
                pgTesis->setCurrentIndex(tab);
                break;
            }
        field->setFocus();
        throw AbortAction{};
    };
    // The site's own id is passed along so that its present number does not count as taken by
    // itself.
    if (SiteStore::registrationTaken(dm, txtSicilNo->text(), m_id))
        refuse(SiteStore::registrationTakenText(), txtSicilNo);
    // The required fields tested next are on the first page, which has to be visible for the user
    // to see what is missing.
    pgTesis->setCurrentIndex(0);
    Require::text(this, txtTesisAdi, QStringLiteral("Asansör Adı Giriniz!"));
    Require::choice(this, cmbTip, QStringLiteral("Asansör Tipi Seçiniz!"));
    if (spnDurak->value() < 2)
        refuse(QStringLiteral("Durak Sayısı 2 den Küçük Olamaz!"), spnDurak);
    // The number of stops may have been lowered since the names were added; the surplus has to be
    // removed by the user and is not cut off here.
    if (lstDurak->count() > spnDurak->value())
        refuse(QString::number(spnDurak->value()) + QStringLiteral(" Adet durak adı girebilirsiniz"), lstDurak);
    if (chkGaranti->isChecked() && !dtGarantiTarih->value().isValid())
        refuse(QStringLiteral("Garanti Bitiş Tarihi Giriniz!"), dtGarantiTarih);
    Require::choice(this, cmbBakimPer, QStringLiteral("Bakım Personeli Seçiniz!"));
    // The text is converted in a copy, so the field keeps what the user typed. Empty is accepted
    // as no position, while "41,5" passes and "41.5 N" is refused.
    for (QLineEdit *edit : {txtLatitude, txtLongitude}) {
        bool ok = true;
        QString text = edit->text().trimmed();
        if (!text.isEmpty())
            text.replace(u',', u'.').toDouble(&ok);
        if (!ok)
            refuse(QStringLiteral("Koordinat bir sayı olmalıdır (örneğin 41.0082376)!"), edit);
    }
    for (QLineEdit *edit : {txtTesisAdi, txtTesisKodu})
        if (const QString why = SiteStore::nameProblem(edit->text()); !why.isEmpty())
            refuse(why, edit);

    const bool automatic = Settings::current().integer(QStringLiteral("OtoTesisBarkod")) == 1;
    // The question appears when there are no barcodes, none were requested and the settings do not
    // create them. Answering yes opens the barcode tab and stops this save; the flag then makes
    // the next save create them without asking again. Answering no saves without barcodes.
    if (pnlBarkod->isEmpty() && !m_barcodesRequested && !automatic
        && Dialogs::messageBox(QStringLiteral("Tesise ait barkod tanımlanmadı! Mobil Cihazınızdan işlem yapabilmek için "
                                              "Tesise ait EN AZ BİR ADET Barkod tanımlanmış olmalıdır.")
                                   + LineBreaks + QStringLiteral("Şimdi Barkod Tanımlamak ister misiniz? "),
                               Dialogs::Question)
               == Dialogs::Yes) {
        pgTesis->setCurrentWidget(pnlBarkod);
        m_barcodesRequested = true;
        throw AbortAction{};
    }
    // Saving a terminated contract blocks further records for the site, so it has to be confirmed.
    // The date is demanded after the confirmation, since siteFromInputs() stores it as it stands
    // in the field.
    if (!chkDurumBakim->isChecked()) {
        const QString ended = QStringLiteral("\"SÖZLEŞMESİ FESH EDİLDİ\"");
        const QString question = QStringLiteral("DİKKAT!!!") + LineBreaks + QStringLiteral("Tesis durumunu ") + ended
                                 + QStringLiteral(" olarak kaydetmek üzeresiniz!\nTesis durumu ") + ended
                                 + QStringLiteral(" olarak kaydedildiğinde Tesis ile ilgili ARIZA ve BAKIM kaydı yapılamaz!")
                                 + LineBreaks + QStringLiteral("Kayıt İşlemine devam etmek istiyor musunuz?");
        if (Dialogs::messageBox(question, Dialogs::Question) != Dialogs::Yes)
            throw AbortAction{};
        if (!dtSFesih->value().isValid())
            refuse(QStringLiteral("Sözleşme Fesih Tarihi Giriniz!"), dtSFesih);
    }
    // The map page writes the position straight into the site: take it over unless typed since.
    if (m_mapUsed && m_id > 0) {
        // Filled into the inputs before siteFromInputs() reads them; otherwise the older position
        // still standing there would be written over the one set on the map.
        if (const auto stored = SiteStore::storedPosition(dm, m_id)) {
            txtLatitude->setText(stored->first == 0 ? QString() : QString::number(stored->first, 'f', 7));
            txtLongitude->setText(stored->second == 0 ? QString() : QString::number(stored->second, 'f', 7));
        }
    }

    SiteStore::SaveRequest request;
    request.site = siteFromInputs();
    request.barcodes = pnlBarkod->rows();
    // Barcodes are created either by the setting or because the user asked for them, in the
    // question above or in the barcode panel.
    request.createBarcodes = automatic || m_barcodesRequested;
    request.fees = m_fees;
    // The number was free at the first check, but another workstation may have taken it since. The
    // store reports this with its own exception, which ends in the same message and focus.
    try {
        m_id = SiteStore::save(dm, request);
    } catch (const SiteStore::RegistrationTaken &) {
        refuse(SiteStore::registrationTakenText(), txtSicilNo);
    }
    // The saved state becomes the new base, so a second save from the open window builds on it.
    m_loaded = request.site;
    m_fees = request.fees;
    m_feesChanged = false;
    m_mapUsed = false;
    showFees();
    pnlBarkod->setSite(m_id, txtTesisAdi->text().trimmed());
    // Read from the database again, because the save may have created barcodes that the panel has
    // not seen.
    pnlBarkod->setRows(SiteBarcodes::load(dm, m_id));
    pnlDosya->setOwner(m_customerId, m_id, 0, txtTesisAdi->text().trimmed());
    pnlOzellik->setSite(m_id, m_customerId, m_customerCode, m_customerTitle);
    // Comes after the panels were refreshed, so that their new contents do not count as unsaved
    // changes.
    markClean();
}

// Returns true at once for a stored site, even if there are unsaved edits: the callers need an id,
// not the latest inputs. For a new site it checks the write right, then asks, then saves. A
// refused save leaves by exception and does not return false.
bool TFrm_Tesis_Edit::ensureSaved(const QString &question)
{
    if (m_id > 0)
        return true;
    if (!Rights::check(Screen, Rights::Write))
        return false;
    if (Dialogs::messageBox(question, Dialogs::Question) != Dialogs::Yes)
        return false;
    saveSite();
    return m_id > 0;
}

// --- other windows --------------------------------------------------------------------------------

void TFrm_Tesis_Edit::setCoordinates()
{
    // The map page is addressed by the site's id, so a new site has to be saved first; this is
    // asked of the user and not done on the way.
    if (m_id == 0) {
        Dialogs::messageBox(QStringLiteral("Harita Koordinak bilgilerini ayarlamak için öncelikle tesis kaydediniz!"),
                            Dialogs::Warning);
        return;
    }
    const WebGateway gateway;
    if (const std::optional<QString> why = gateway.unreachable()) {
        Dialogs::messageBox(*why, Dialogs::Warning);
        return;
    }
    // Tells the next save to fetch the stored position, which the map page may have changed behind
    // this window.
    m_mapUsed = true;
    WebPages::show(gateway.siteMap(Session::login().companyDb, m_id), txtTesisAdi->text().trimmed(), this);
}

// Opens the inspections of a stored site and then takes over the resulting label. The catalogue is
// asked first, so that a new site is not saved for a window that cannot be opened.
void TFrm_Tesis_Edit::openInspections()
{
    if (!WindowCatalog::find(InspectionWindow))
        return;
    if (!ensureSaved(QStringLiteral("Tesis bigileri Kaydedilmeden Kontrol Bilgisi Girişi Yapılamaz") + LineBreaks
                     + QStringLiteral("Tesis bilgilerini kaydettikten sonra Kontrol Bilgisi Eklemek ister misiniz?")))
        return;
    WindowCatalog::exec(this, InspectionWindow, QVariantMap{{QStringLiteral("TesisId"), m_id}});
    // The inspection window writes the label: read the site again.
    if (const auto site = SiteStore::load(*TDataModul::instance(), m_id)) {
        // Just the two inspection columns are taken over, so edits not yet saved stay in the
        // inputs. They have to go into m_loaded as well as onto the screen, because
        // siteFromInputs() takes them from there and would otherwise write the old inspection
        // back.
        m_loaded.insert(QStringLiteral("KontrolTarih"), site->value(QStringLiteral("KontrolTarih")));
        m_loaded.insert(QStringLiteral("KontrolRenk"), site->value(QStringLiteral("KontrolRenk")));
        showLabel(site->value(QStringLiteral("KontrolTarih")).toDate(), site->value(QStringLiteral("KontrolRenk")).toInt());
    }
}
