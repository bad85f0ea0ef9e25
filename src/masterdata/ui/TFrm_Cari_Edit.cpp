/*
 * Edits the card of a maintenance customer, with its sites and files on tabs below. The inputs are
 * filled from m_card by showCard and turned back into a record by cardFromInputs; saveCard checks
 * that record, stores it and makes it the new m_card. m_id ties the parts together: 0 means not
 * saved yet, and actions that need an id either call ensureSaved or do nothing. Steps that must
 * stop a save throw AbortAction, so code after saveCard runs only when the save succeeded.
 * m_loading keeps the change handlers from clearing values while a card is being shown.
 */
#include "masterdata/ui/TFrm_Cari_Edit.h"

#include <QCheckBox>
#include <QColor>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>

#include "frame/DataModule.h"
#include "frame/Db.h"
#include "frame/Dialogs.h"
#include "frame/Documents.h"
#include "frame/IdentityNumbers.h"
#include "frame/Numbering.h"
#include "frame/Rights.h"
#include "frame/Session.h"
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
#include "masterdata/ui/DropDowns.h"
#include "masterdata/ui/QuickSitesPanel.h"
#include "masterdata/ui/TFrm_CariSMSDiger.h"
#include "masterdata/ui/TFrm_Cari_EditDiger.h"
#include "masterdata/ui/TFrm_WebBrowser.h"

namespace {

using CustomerStore::CustomerScreen;
using CustomerStore::LedgerScreen;
using CustomerStore::SiteScreen;

const QString SiteKey = QStringLiteral("TesisId");
const QString LineBreaks = QStringLiteral("\n\n");

// Address code types of the drop-downs.
constexpr int StreetCodes = 4;
constexpr int QuarterCodes = 3;
constexpr int DistrictCodes = 2;
constexpr int ProvinceCodes = 1;
constexpr int CountryCodes = 7;

// A field with a small widget to its right, as one grid cell.
QWidget *withSide(QWidget *field, QWidget *side)
{
    auto *box = new QWidget;
    auto *row = new QHBoxLayout(box);
    // Without zero margins the wrapped field would be inset and not line up with the plain inputs
    // above and below it.
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(field, 1);
    row->addWidget(side);
    return box;
}

QGridLayout *fieldGrid()
{
    auto *grid = new QGridLayout;
    // Column 1 holds the inputs and takes all the spare width; the captions in column 0 keep their
    // natural size.
    grid->setColumnStretch(1, 1);
    grid->setVerticalSpacing(4);
    return grid;
}

// A check box captioned like the other inputs of its grid: on the field's side of a new row.
QCheckBox *checkRow(QGridLayout *grid, const QString &caption, const QString &name)
{
    auto *box = new QCheckBox(caption);
    box->setObjectName(name);
    // rowCount is one past the last row index, so with rows 0 to 4 in use the box goes to row 5,
    // in the input column.
    grid->addWidget(box, grid->rowCount(), 1);
    return box;
}

} // namespace

// The order in here matters: widgets first, then the connections, then the data, and last the
// watching for changes.
TFrm_Cari_Edit::TFrm_Cari_Edit(int customerId, QWidget *parent)
    : TFrm_Inherited(parent)
    , m_id(customerId)
{
    setObjectName(QStringLiteral("Frm_Cari_Edit"));
    setRightsScreen(CustomerScreen);
    setWindowTitle(QStringLiteral("Cari Bilgi Değişikliği"));
    // The default record would otherwise carry no set kind; a loaded card replaces the whole of
    // m_card later.
    m_card.kind = CustomerStore::Maintenance;

    // Everything the card's save writes lives under one scope, so the quick-site panel does not
    // count as an unsaved change of the customer.
    m_cardScope = new QWidget(this);
    m_cardScope->setObjectName(QStringLiteral("pnlKart"));
    auto *scopeLayout = new QVBoxLayout(m_cardScope);
    scopeLayout->setContentsMargins(0, 0, 0, 0);
    scopeLayout->addWidget(buildCardFields());

    pgAlt = new QTabWidget;
    pgAlt->setObjectName(QStringLiteral("pgAlt"));
    pgAlt->addTab(buildSitesPage(), QStringLiteral("Tesisler"));
    // The file panel is created without an owner; loadCard gives it the customer id, and saveCard
    // does so again once a new card has one.
    pnlDosya = new FilesPanel(CustomerScreen, CustomerStore::CustomerFiles, Documents::Customer);
    pgAlt->addTab(pnlDosya, QStringLiteral("Dosyalar"));
    scopeLayout->addWidget(pgAlt, 1);

    m_foot = buildFoot();
    auto *root = new QVBoxLayout(this);
    root->addWidget(m_cardScope, 1);
    root->addWidget(m_foot);
    resize(1100, 750);

    // The panel must exist before connectActions, which connects to its signal. Its parent is the
    // window, not m_cardScope.
    pnlHizliTesis = new QuickSitesPanel(this);
    connectActions();

    // The drop-downs are filled before the card is loaded, because selecting an id needs the entry
    // to be in the list already.
    Action::run([this] {
        TDataModul &dm = *TDataModul::instance();
        InputLimits::company(dm, QStringLiteral("cari"),
                             {{txtCariKod, QStringLiteral("CariKod")},       {txtUnvani, QStringLiteral("Unvani")},
                              {memAdres, QStringLiteral("Adres")},           {txtPostaKodu, QStringLiteral("PostaKodu")},
                              {txtVDaire, QStringLiteral("VDaire")},         {txtVNo, QStringLiteral("VNo")},
                              {txtYTcKimlik, QStringLiteral("YTcKimlik")},   {txtYetkili, QStringLiteral("Yetkili")},
                              {txtYUnvan, QStringLiteral("YUnvan")},         {txtYDepartman, QStringLiteral("YDepartman")},
                              {txtYEPosta, QStringLiteral("YEPosta")},       {txtYTelefon, QStringLiteral("YTelefon")},
                              {txtYFaks, QStringLiteral("YFaks")},           {txtYCep, QStringLiteral("YCep")},
                              {memNotlar, QStringLiteral("Notlar")}});
        fillDropDowns();
        loadCard();
    });
    // The button states depend on m_id, which loadCard may have reset to 0, so they are set after
    // loading.
    updateButtons();
    // Watching begins when the inputs already hold their first values. The foot lies outside the
    // watched scope.
    watchChanges(m_cardScope, btnKaydet);
}

// --- building -------------------------------------------------------------------------------------

QWidget *TFrm_Cari_Edit::buildCardFields()
{
    auto *fields = new QWidget;
    // The fields may not grow beyond their preferred height, so extra window height goes to the
    // tabs below.
    fields->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);
    auto *columns = new QHBoxLayout(fields);
    columns->setContentsMargins(0, 0, 0, 0);
    columns->setSpacing(16);

    // Identity and address.
    QGridLayout *g1 = fieldGrid();
    txtCariKod = Form::lineEdit(g1, QStringLiteral("Cari Kodu"), QStringLiteral("txtCariKod"));
    txtUnvani = Form::lineEdit(g1, QStringLiteral("Ünvanı"), QStringLiteral("txtUnvani"));
    memAdres = Form::addRow(g1, QStringLiteral("Adres"), new QPlainTextEdit, QStringLiteral("memAdres"));
    memAdres->setFixedHeight(54);
    // Tab moves on to the next input instead of writing a tab character into the address; the
    // notes field does the same.
    memAdres->setTabChangesFocus(true);
    cmbCadde = Form::addRow(g1, QStringLiteral("Cadde"), new LookupCombo, QStringLiteral("cmbCadde"));
    cmbMahalle = Form::addRow(g1, QStringLiteral("Mahalle"), new LookupCombo, QStringLiteral("cmbMahalle"));
    cmbIlce = Form::addRow(g1, QStringLiteral("İlçe"), new LookupCombo, QStringLiteral("cmbIlce"));
    cmbIl = Form::addRow(g1, QStringLiteral("İl"), new LookupCombo, QStringLiteral("cmbIl"));
    cmbUlke = Form::addRow(g1, QStringLiteral("Ülke"), new LookupCombo, QStringLiteral("cmbUlke"));
    txtPostaKodu = Form::lineEdit(g1, QStringLiteral("Posta Kodu"), QStringLiteral("txtPostaKodu"));
    memNotlar = Form::addRow(g1, QStringLiteral("Notlar"), new QPlainTextEdit, QStringLiteral("memNotlar"));
    memNotlar->setFixedHeight(72);
    memNotlar->setTabChangesFocus(true);
    // An empty row takes the spare height, so the fields stay together at the top when a
    // neighbouring column is taller.
    g1->setRowStretch(g1->rowCount(), 1);

    // Tax numbers and the representative.
    QGridLayout *g2 = fieldGrid();
    txtVDaire = Form::lineEdit(g2, QStringLiteral("Vergi Dairesi"), QStringLiteral("txtVDaire"));
    txtVNo = Form::lineEdit(g2, QStringLiteral("Vergi No"), QStringLiteral("txtVNo"));
    txtYTcKimlik = Form::lineEdit(g2, QStringLiteral("TC Kimlik No"), QStringLiteral("txtYTcKimlik"));
    txtYetkili = Form::lineEdit(g2, QStringLiteral("Yetkili Adı"), QStringLiteral("txtYetkili"));
    txtYUnvan = Form::lineEdit(g2, QStringLiteral("Yetkili Ünvanı"), QStringLiteral("txtYUnvan"));
    txtYDepartman = Form::lineEdit(g2, QStringLiteral("Departman"), QStringLiteral("txtYDepartman"));
    txtYEPosta = Form::lineEdit(g2, QStringLiteral("E-Posta"), QStringLiteral("txtYEPosta"));
    txtYTelefon = Form::lineEdit(g2, QStringLiteral("Telefon"), QStringLiteral("txtYTelefon"));
    txtYFaks = Form::lineEdit(g2, QStringLiteral("Faks"), QStringLiteral("txtYFaks"));
    // This input is created by hand because it shares its cell with the SMS button. Form::addRow
    // gets the wrapper and the name pnlYCep, so the input is named separately after that.
    txtYCep = new QLineEdit;
    btnSMSDiger = Form::button(QStringLiteral("SMS +"), QStringLiteral("btnSMSDiger"));
    btnSMSDiger->setToolTip(QStringLiteral("SMS gönderilecek diğer cep telefonları"));
    Form::addRow(g2, QStringLiteral("Cep Telefonu"), withSide(txtYCep, btnSMSDiger), QStringLiteral("pnlYCep"));
    txtYCep->setObjectName(QStringLiteral("txtYCep"));
    g2->setRowStretch(g2->rowCount(), 1);

    // Trade terms, limits and e-invoice.
    QGridLayout *g3 = fieldGrid();
    cmbDoviz = Form::addRow(g3, QStringLiteral("Döviz Tipi"), new LookupCombo, QStringLiteral("cmbDoviz"));
    cmbFiyatTipi = Form::addRow(g3, QStringLiteral("Fiyat Tipi"), new QComboBox, QStringLiteral("cmbFiyatTipi"));
    // The index is the stored price level itself: 0 is the first price, 2 the third. Reordering
    // the entries would change the meaning of saved cards.
    cmbFiyatTipi->addItems({QStringLiteral("1.Fiyat"), QStringLiteral("2.Fiyat"), QStringLiteral("3.Fiyat")});
    cmbSorumluPer = Form::addRow(g3, QStringLiteral("Sorumlu Personel"), new LookupCombo, QStringLiteral("cmbSorumluPer"));
    edtRiskLimit1 = Form::addRow(g3, QStringLiteral("Risk Limit 1"), new MoneyEdit, QStringLiteral("edtRiskLimit1"));
    edtRiskLimit2 = Form::addRow(g3, QStringLiteral("Risk Limit 2"), new MoneyEdit, QStringLiteral("edtRiskLimit2"));
    edtRiskLimit1->setToolTip(QStringLiteral("Aşıldığında pencereler uyarır"));
    edtRiskLimit2->setToolTip(QStringLiteral("Aşıldığında arıza kaydı açılmaz, tesisler bakım planına alınmaz"));
    chkMobilFatura = checkRow(g3, QStringLiteral("Mobilden Fatura Kesilmesin"), QStringLiteral("chkMobilFatura"));
    chkEFatura = new QCheckBox(QStringLiteral("eFatura Kullanicisi"));
    chkEFatura->setObjectName(QStringLiteral("chkEFatura"));
    // Set only by the registration check: a click or a key does nothing to it.
    chkEFatura->setAttribute(Qt::WA_TransparentForMouseEvents);
    chkEFatura->setFocusPolicy(Qt::NoFocus);
    // A click that arrives by another route, such as a programmatic one, is undone: clicked
    // carries the new state, so a ticked box that turns to false is set back to true. setChecked
    // does not emit clicked, so this does not loop, and the registration check can still set the
    // box.
    connect(chkEFatura, &QCheckBox::clicked, chkEFatura, [this](bool checked) { chkEFatura->setChecked(!checked); });
    btnEFaturaKontrol = Form::button(QStringLiteral("eFatura Kullanicisi mi?"), QStringLiteral("btnEFaturaKontrol"));
    auto *eInvoice = new QWidget;
    auto *eRow = new QHBoxLayout(eInvoice);
    eRow->setContentsMargins(0, 0, 0, 0);
    eRow->addWidget(chkEFatura);
    eRow->addStretch();
    eRow->addWidget(btnEFaturaKontrol);
    g3->addWidget(eInvoice, g3->rowCount(), 0, 1, 2);

    auto *withholding = new QGroupBox(QStringLiteral("Tevkifat"));
    withholding->setObjectName(QStringLiteral("grpTevkifat"));
    auto *wg = fieldGrid();
    chkTevkifat = new QCheckBox(QStringLiteral("Tevkifatlı Fatura"));
    chkTevkifat->setObjectName(QStringLiteral("chkTevkifat"));
    wg->addWidget(chkTevkifat, 0, 0, 1, 2);
    spnOranPay = new QSpinBox;
    spnOranPay->setObjectName(QStringLiteral("spnOranPay"));
    spnOranPayda = new QSpinBox;
    spnOranPayda->setObjectName(QStringLiteral("spnOranPayda"));
    for (QSpinBox *s : {spnOranPay, spnOranPayda}) {
        // Numerator and denominator are whole numbers from 0 to 100. Both may be 0, which is also
        // what switching withholding off leaves; whether a ratio is acceptable is decided at save
        // time.
        s->setRange(0, 100);
        s->setMaximumWidth(70);
    }
    auto *ratio = new QWidget;
    auto *ratioRow = new QHBoxLayout(ratio);
    ratioRow->setContentsMargins(0, 0, 0, 0);
    ratioRow->addWidget(spnOranPay);
    ratioRow->addWidget(new QLabel(QStringLiteral("/")));
    ratioRow->addWidget(spnOranPayda);
    ratioRow->addStretch();
    Form::addRow(wg, QStringLiteral("Oran"), ratio, QStringLiteral("pnlOran"));
    chkTevMinimum = new QCheckBox(QStringLiteral("Belirli Tutar üzerine Tevkifat Uygula"));
    chkTevMinimum->setObjectName(QStringLiteral("chkTevMinimum"));
    wg->addWidget(chkTevMinimum, wg->rowCount(), 0, 1, 2);
    edtTevTutar = Form::addRow(wg, QStringLiteral("Tutar"), new MoneyEdit, QStringLiteral("edtTevTutar"));
    withholding->setLayout(wg);
    g3->addWidget(withholding, g3->rowCount(), 0, 1, 2);
    g3->setRowStretch(g3->rowCount(), 1);

    for (auto *money : {edtRiskLimit1, edtRiskLimit2, edtTevTutar}) {
        // Negative limits and amounts are ruled out, and the three money inputs share one upper
        // bound.
        money->setRange(0, 999999999999.0);
        money->setMaximumWidth(170);
    }

    // Spare width is shared 10 : 9 : 9, so the address column comes out slightly wider than the
    // other two.
    columns->addLayout(g1, 10);
    columns->addLayout(g2, 9);
    columns->addLayout(g3, 9);
    return fields;
}

// Builds the sites tab. The grid gets no rows here; reloadSites fills it once the customer is
// known.
QWidget *TFrm_Cari_Edit::buildSitesPage()
{
    auto *page = new QWidget;
    page->setObjectName(QStringLiteral("tsTesisler"));
    grdTesis = new DataGrid(page);
    grdTesis->setObjectName(QStringLiteral("grdTesis"));
    grdTesis->setColumns({
        {SiteKey, QStringLiteral("Id"), QStringLiteral("colTesisId"), false},
        {QStringLiteral("TesisKodu"), QStringLiteral("Asansör Kodu"), QStringLiteral("colTesisKodu"), true, 100},
        {QStringLiteral("TesisAdi"), QStringLiteral("Asansör Adı"), QStringLiteral("colTesisAdi"), true, 200},
        {QStringLiteral("YetkiliAdi"), QStringLiteral("Yetkili Adı (Görevli) "), QStringLiteral("colYetkiliAdi"), true, 140},
        {QStringLiteral("BolgeAdi"), QStringLiteral("Bölge"), QStringLiteral("colBolgeAdi"), true, 110},
        {QStringLiteral("SinifAdi"), QStringLiteral("Sınıf"), QStringLiteral("colSinifAdi"), true, 80},
        {QStringLiteral("TipAdi"), QStringLiteral("Tip"), QStringLiteral("colTipAdi"), true, 90},
        {QStringLiteral("MarkaAdi"), QStringLiteral("Marka"), QStringLiteral("colMarkaAdi"), true, 90},
        {QStringLiteral("Daire"), QStringLiteral("Daire"), QStringLiteral("colDaire"), true, 50},
        {QStringLiteral("Durak"), QStringLiteral("Durak"), QStringLiteral("colDurak"), true, 50},
        {QStringLiteral("Kapasite"), QStringLiteral("Kapasite"), QStringLiteral("colKapasite"), true, 60},
        {QStringLiteral("Hiz"), QStringLiteral("Hız"), QStringLiteral("colHiz"), true, 50},
        {QStringLiteral("BakimUcret"), QStringLiteral("Bakım Ücreti"), QStringLiteral("colBakimUcret"), true, 90, true},
        {QStringLiteral("ServisUcret"), QStringLiteral("Servis Ücreti"), QStringLiteral("colServisUcret"), true, 90, true},
        {QStringLiteral("PB"), QStringLiteral("PB"), QStringLiteral("colPB"), true, 40},
        {QStringLiteral("Garanti"), QStringLiteral("Garanti"), QStringLiteral("colGaranti"), true, 55, false, true},
        {QStringLiteral("GarantiTarih"), QStringLiteral("Garanti Tarihi"), QStringLiteral("colGarantiTarih"), true, 90},
        {QStringLiteral("CE"), QStringLiteral("CE"), QStringLiteral("colCE"), true, 40, false, true},
        {QStringLiteral("NoBody"), QStringLiteral("Onaylanmış Kuruluş No"), QStringLiteral("colNoBody"), true, 90},
        {QStringLiteral("NoBodyFirma"), QStringLiteral("Onaylanmış Kuruluş"), QStringLiteral("colNoBodyFirma"), true, 140},
        {QStringLiteral("SozlesmeNo"), QStringLiteral("Sözleşme No"), QStringLiteral("colSozlesmeNo"), true, 90},
        {QStringLiteral("SBaslama"), QStringLiteral("Başlama Tarihi"), QStringLiteral("colSBaslama"), true, 90},
        {QStringLiteral("SBitis"), QStringLiteral("Bitiş Tarihi"), QStringLiteral("colSBitis"), true, 90},
        {QStringLiteral("SFesih"), QStringLiteral("Fesih Tarihi"), QStringLiteral("colSFesih"), true, 90},
        {QStringLiteral("Aktif"), QStringLiteral("Aktif"), QStringLiteral("colAktif"), true, 45, false, true},
        {QStringLiteral("SicilNo"), QStringLiteral("Sicil No"), QStringLiteral("colSicilNo"), true, 90},
    });
    // The row colour comes from the field RenkKod of each row, which is not among the columns.
    grdTesis->gridModel()->setRowColourField(QStringLiteral("RenkKod"));
    grdTesis->setFooterCount(QStringLiteral("TesisAdi"), QStringLiteral("Toplam Tesis : %1"));
    grdTesis->installPopup(QStringLiteral("Cari_Edit_Tesis"));

    lblFeshEdilen = new QLabel(QStringLiteral("Sözleşmesi Fesh Edilenler"));
    lblFeshEdilen->setObjectName(QStringLiteral("lblFeshEdilen"));
    // The legend label uses the constant from CustomerStore, not a colour typed in again, so a
    // change there carries over. name() gives the #rrggbb form that the style sheet needs.
    const QColor ended = QColor::fromRgb(QRgb(CustomerStore::NoCollectionColour));
    lblFeshEdilen->setStyleSheet(QStringLiteral("QLabel { background-color: %1; border: 1px solid #9a9a9a; padding: 2px 8px; }")
                                     .arg(ended.name()));

    btnTesisEkle = Form::button(QStringLiteral("Tesis Ekle"), QStringLiteral("btnTesisEkle"));
    btnTesisDegistir = Form::button(QStringLiteral("Tesis Değiştir"), QStringLiteral("btnTesisDegistir"));
    btnTesisSil = Form::button(QStringLiteral("Tesis Sil"), QStringLiteral("btnTesisSil"));
    btnHizliTesis = Form::button(QStringLiteral("Hızlı Tesis Tanımlama"), QStringLiteral("btnHizliTesis"));
    btnHaritadaGoster = Form::button(QStringLiteral("Haritada Göster"), QStringLiteral("btnHaritadaGoster"));

    auto *layout = new QVBoxLayout(page);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addWidget(grdTesis, 1);
    layout->addLayout(Form::buttonRow({btnTesisEkle, btnTesisDegistir, btnTesisSil, btnHizliTesis, btnHaritadaGoster},
                                      {lblFeshEdilen}));
    return page;
}

QWidget *TFrm_Cari_Edit::buildFoot()
{
    btnDigerIletisim = Form::button(QStringLiteral("Diğer İletişim Bilgileri"), QStringLiteral("btnDigerIletisim"));
    btnCariHareket = Form::button(QStringLiteral("Cari Hareketler"), QStringLiteral("btnCariHareket"));
    btnCariSozlesme = Form::button(QStringLiteral("Cari Sözleşmeler"), QStringLiteral("btnCariSozlesme"));
    btnKaydet = Form::button(QStringLiteral("Kaydet"), QStringLiteral("btnKaydet"));
    btnKapat = Form::button(QStringLiteral("Kapat"), QStringLiteral("btnKapat"));

    // The foot is a widget of its own so that showQuickPanel can hand all its buttons over as one
    // area.
    auto *foot = new QWidget(this);
    foot->setLayout(Form::buttonRow({btnDigerIletisim, btnCariHareket, btnCariSozlesme}, {btnKaydet, btnKapat}));
    foot->layout()->setContentsMargins(0, 0, 0, 0);
    return foot;
}

void TFrm_Cari_Edit::connectActions()
{
    // These four follow the inputs without a right check. They also fire when code changes the
    // inputs, which is why their handlers look at m_loading.
    connect(chkTevkifat, &QCheckBox::toggled, this, [this] { withholdingToggled(); });
    connect(chkTevMinimum, &QCheckBox::toggled, this, [this] { minimumToggled(); });
    connect(txtVNo, &QLineEdit::textChanged, this, [this] { numberEdited(); });
    connect(txtYTcKimlik, &QLineEdit::textChanged, this, [this] { numberEdited(); });

    Action::connect(btnKaydet, &QPushButton::clicked, this, {CustomerScreen, Rights::Write}, [this] { saveAndClose(); });
    connect(btnKapat, &QPushButton::clicked, this, &QDialog::reject);
    // The check queries a registration and changes just the box on the card, so it asks for no
    // right; storing the result needs the write right of the save button.
    Action::connect(btnEFaturaKontrol, &QPushButton::clicked, this, [this] { checkEInvoice(); });

    Action::connect(btnTesisEkle, &QPushButton::clicked, this, {SiteScreen, Rights::Write}, [this] { addSite(); });
    Action::connect(btnTesisDegistir, &QPushButton::clicked, this, {SiteScreen, Rights::View}, [this] { changeSite(); });
    // A double-click reaches the grid even when the change button is greyed, so its state is
    // tested first. The action then asks for the same view right as the button.
    connect(grdTesis, &DataGrid::rowActivated, this, [this] {
        if (btnTesisDegistir->isEnabled())
            Action::run({SiteScreen, Rights::View}, [this] { changeSite(); });
    });
    Action::connect(btnTesisSil, &QPushButton::clicked, this, {SiteScreen, Rights::Delete}, [this] { removeSite(); });
    Action::connect(btnHizliTesis, &QPushButton::clicked, this, {SiteScreen, Rights::Write}, [this] { showQuickPanel(); });
    // The quick panel reports the first site it added, and the list is read again with that one
    // selected.
    connect(pnlHizliTesis, &QuickSitesPanel::sitesAdded, this, [this](int firstId) { reloadSites(firstId); });
    Action::connect(btnHaritadaGoster, &QPushButton::clicked, this, {CustomerScreen, Rights::View}, [this] { showMap(); });

    Action::connect(btnDigerIletisim, &QPushButton::clicked, this, {CustomerScreen, Rights::View}, [this] { openPhones(); });
    Action::connect(btnSMSDiger, &QPushButton::clicked, this, {CustomerScreen, Rights::Write}, [this] { openSmsNumbers(); });
    Action::connect(btnCariHareket, &QPushButton::clicked, this, {LedgerScreen, Rights::View}, [this] { openLedger(); });
    Action::connect(btnCariSozlesme, &QPushButton::clicked, this, {ContractsScreen, Rights::View}, [this] { openContracts(); });

    // Files need a customer id to belong to. The panel calls this before adding one, and saveCard
    // passes it the new id before ensureSaved returns.
    pnlDosya->setEnsureSaved([this] {
        return ensureSaved(QStringLiteral("Cari bigileri Kaydedilmeden Dosya Girişi Yapılamaz, Cari Kaydedilip Dosya Eklensin mi?"));
    });
}

void TFrm_Cari_Edit::fillDropDowns()
{
    DropDowns::fillCodes(cmbCadde, StreetCodes);
    DropDowns::fillCodes(cmbMahalle, QuarterCodes);
    DropDowns::fillCodes(cmbIlce, DistrictCodes);
    DropDowns::fillCodes(cmbIl, ProvinceCodes);
    DropDowns::fillCodes(cmbUlke, CountryCodes);
    DropDowns::fillCurrencies(cmbDoviz, true);
    // The list asked for here can lack a person who is still on a card; showCard adds that one
    // entry when needed.
    DropDowns::fillStaff(cmbSorumluPer, Lookups::AnyDuty, true);
}

// --- the card -------------------------------------------------------------------------------------

void TFrm_Cari_Edit::loadCard()
{
    // One path serves existing and new cards. An existing one is read and shown; whatever ends up
    // with id 0 is prepared as new.
    TDataModul &dm = *TDataModul::instance();
    if (m_id > 0) {
        const std::optional<CustomerStore::Customer> c = CustomerStore::load(dm, m_id);
        if (!c) {
            // With the id back at 0 the window turns into a blank new card instead of closing, and
            // a later save creates a customer.
            m_id = 0;
            Dialogs::messageBox(QStringLiteral("Cari kaydı bulunamadı; başka bir bilgisayardan silinmiş olabilir."),
                                Dialogs::Warning);
        } else {
            m_card = *c;
            showCard(m_card);
        }
    }
    // This is a second test and not an else, so a card that could not be found also gets a
    // proposed code.
    if (m_id == 0) {
        // A new card: the base currency, the first price level and the proposed code.
        withholdingToggled();
        // The proposal reserves nothing: the counter moves in saveCard, and another workstation
        // may be offered the same code. Without a proposal the code stays empty and must be typed.
        if (const auto proposal = Numbering::propose(dm, CustomerStore::numberingKind(CustomerStore::Maintenance)))
            txtCariKod->setText(proposal->number);
    }
    pnlDosya->setOwner(m_id, 0, 0, m_card.title);
    reloadSites();
    // Filling the inputs counts as a change like any other, so the window is marked clean as the
    // last step.
    markClean();
}

void TFrm_Cari_Edit::showCard(const CustomerStore::Customer &c)
{
    // While this flag is set, the handlers triggered by the lines below leave values alone.
    // Otherwise setting the tax number could clear the e-invoice box, and withholding that is off
    // would wipe the stored ratio.
    m_loading = true;
    txtCariKod->setText(c.code);
    txtUnvani->setText(c.title);
    memAdres->setPlainText(c.address);
    cmbCadde->selectId(c.streetId);
    cmbMahalle->selectId(c.quarterId);
    cmbIlce->selectId(c.districtId);
    cmbIl->selectId(c.provinceId);
    cmbUlke->selectId(c.countryId);
    txtPostaKodu->setText(c.postCode);
    txtVDaire->setText(c.taxOffice);
    txtVNo->setText(c.taxNumber);
    txtYTcKimlik->setText(c.nationalId);
    txtYetkili->setText(c.contact);
    txtYUnvan->setText(c.contactTitle);
    txtYDepartman->setText(c.department);
    txtYEPosta->setText(c.email);
    txtYTelefon->setText(c.phone);
    txtYFaks->setText(c.fax);
    txtYCep->setText(c.mobile);
    cmbDoviz->selectId(c.currencyId);
    // A stored level outside the three entries is moved to the nearest one: 5 becomes 2 and -1
    // becomes 0. Saving then writes the adjusted level.
    cmbFiyatTipi->setCurrentIndex(qBound(0, c.priceLevel, 2));
    cmbSorumluPer->selectId(c.responsibleStaffId);
    // The selection is read back to find out whether it worked. A difference means the person is
    // not in the list, and a second, wider staff list is searched.
    if (c.responsibleStaffId > 0 && cmbSorumluPer->selectedId() != c.responsibleStaffId) {
        // A responsible staff member who has left stays on the card until another one is chosen.
        for (const auto &[name, staffId] : Lookups::staff(*TDataModul::instance(), Lookups::AnyDuty, false))
            if (staffId == c.responsibleStaffId) {
                // The one entry is added to the list before it is selected. If the wider list does
                // not hold the id either, the box stays without that person.
                cmbSorumluPer->addItem(name, staffId);
                cmbSorumluPer->selectId(staffId);
                break;
            }
    }
    memNotlar->setPlainText(c.notes);
    chkTevkifat->setChecked(c.withholding);
    spnOranPay->setValue(c.ratioNumerator);
    spnOranPayda->setValue(c.ratioDenominator);
    chkTevMinimum->setChecked(c.withholdingAboveAmount);
    edtTevTutar->setValue(c.withholdingAmount);
    // setChecked emits toggled only when the state changes, so a card whose boxes match the
    // present state would leave the enabled states as they were. The direct call sets them in
    // every case.
    withholdingToggled();
    edtRiskLimit1->setValue(c.riskLimit1);
    edtRiskLimit2->setValue(c.riskLimit2);
    chkMobilFatura->setChecked(c.noMobileInvoice);
    chkEFatura->setChecked(c.eInvoiceUser);
    // The flag has to be lowered again, or edits by the user would no longer clear dependent
    // values.
    m_loading = false;
}

CustomerStore::Customer TFrm_Cari_Edit::cardFromInputs() const
{
    // What the window does not hold (invoicing months, IBAN, MERSIS) stays as it was loaded.
    CustomerStore::Customer c = m_card;
    // The id comes from m_id, not from the loaded record: after a card was not found, or for a new
    // one, it is 0.
    c.id = m_id;
    c.kind = CustomerStore::Maintenance;
    // Code and title are trimmed so that a stray space cannot make two equal codes look different
    // in the duplicate check.
    c.code = txtCariKod->text().trimmed();
    c.title = txtUnvani->text().trimmed();
    c.address = memAdres->toPlainText();
    c.streetId = cmbCadde->selectedId();
    c.quarterId = cmbMahalle->selectedId();
    c.districtId = cmbIlce->selectedId();
    c.provinceId = cmbIl->selectedId();
    c.countryId = cmbUlke->selectedId();
    c.postCode = txtPostaKodu->text();
    c.taxOffice = txtVDaire->text();
    c.taxNumber = txtVNo->text().trimmed();
    c.nationalId = txtYTcKimlik->text().trimmed();
    c.contact = txtYetkili->text();
    c.contactTitle = txtYUnvan->text();
    c.department = txtYDepartman->text();
    c.email = txtYEPosta->text().trimmed();
    c.phone = txtYTelefon->text();
    c.fax = txtYFaks->text();
    c.mobile = txtYCep->text();
    c.currencyId = cmbDoviz->selectedId();
    // The index is stored as it is, the counterpart of the qBound in showCard.
    c.priceLevel = cmbFiyatTipi->currentIndex();
    c.responsibleStaffId = cmbSorumluPer->selectedId();
    c.notes = memNotlar->toPlainText();
    c.withholding = chkTevkifat->isChecked();
    c.ratioNumerator = spnOranPay->value();
    c.ratioDenominator = spnOranPayda->value();
    c.withholdingAboveAmount = chkTevMinimum->isChecked();
    c.withholdingAmount = edtTevTutar->value();
    c.riskLimit1 = edtRiskLimit1->value();
    c.riskLimit2 = edtRiskLimit2->value();
    c.noMobileInvoice = chkMobilFatura->isChecked();
    // A changed number has already cleared the box; a check after the change set it again.
    c.eInvoiceUser = chkEFatura->isChecked();
    return c;
}

// Has to run again whenever m_id changes, since several buttons need a saved customer.
void TFrm_Cari_Edit::updateButtons()
{
    const bool saved = m_id > 0;
    const bool siteWindow = WindowCatalog::find(SiteWindow) != nullptr;
    // Adding a site stays possible on an unsaved card, because addSite offers to save first; it
    // just needs the site window to be available.
    btnTesisEkle->setEnabled(siteWindow);
    btnTesisDegistir->setEnabled(siteWindow);
    // Deleting a site needs no site window: the delete is refused while records hold the site.
    btnTesisSil->setEnabled(saved);
    btnHaritadaGoster->setEnabled(saved);
    // The ledger and contract windows are opened for an existing customer, so both an id and an
    // available window are required.
    btnCariHareket->setEnabled(saved && WindowCatalog::find(LedgerWindow) != nullptr);
    btnCariSozlesme->setEnabled(saved && WindowCatalog::find(ContractsWindow) != nullptr);
}

// Enables the ratio and the minimum box with the main box, and clears them when the user switches
// withholding off, so no hidden ratio is saved.
void TFrm_Cari_Edit::withholdingToggled()
{
    const bool on = chkTevkifat->isChecked();
    spnOranPay->setEnabled(on);
    spnOranPayda->setEnabled(on);
    chkTevMinimum->setEnabled(on);
    // During loading the values stay as stored, even where the box is off.
    if (!on && !m_loading) {
        spnOranPay->setValue(0);
        spnOranPayda->setValue(0);
        chkTevMinimum->setChecked(false);
        edtTevTutar->setValue(0);
    }
    // Called directly because clearing the minimum box above emits nothing if it was already off,
    // and the amount's enabled state depends on the main box too.
    minimumToggled();
}

void TFrm_Cari_Edit::minimumToggled()
{
    // The amount applies only when both boxes are ticked. With withholding off and the minimum box
    // still ticked from a loaded card, it is greyed but keeps its value.
    edtTevTutar->setEnabled(chkTevkifat->isChecked() && chkTevMinimum->isChecked());
    if (!chkTevMinimum->isChecked() && !m_loading)
        edtTevTutar->setValue(0);
}

void TFrm_Cari_Edit::numberEdited()
{
    // The registration belonged to the number it was checked with.
    if (m_loading || !chkEFatura->isChecked())
        return;
    // After this the box is off, so the next keystrokes return at the test above. The flag below
    // stays set until a registration check gets an answer.
    chkEFatura->setChecked(false);
    // saveAndClose uses this to ask about a new check; without it the lost registration would go
    // unnoticed.
    m_numberChanged = true;
}

// --- saving ---------------------------------------------------------------------------------------

void TFrm_Cari_Edit::saveAndClose()
{
    // Yes keeps the window open with the focus on the check button, so the user can run it first.
    // Any other answer saves with the e-invoice box cleared.
    if (m_numberChanged && Dialogs::messageBox(NumberChangedQuestion, Dialogs::Question) == Dialogs::Yes) {
        btnEFaturaKontrol->setFocus();
        return;
    }
    // A refused save throws out of saveCard, so accept is not reached and the window stays open
    // with its input.
    saveCard();
    accept();
}

// Used by both duplicate checks in saveCard. It does not return: the exception ends the save after
// the code has been selected for retyping.
void TFrm_Cari_Edit::refuseCode()
{
    Dialogs::messageBox(CodeTakenMessage, Dialogs::Warning);
    txtCariKod->setFocus();
    txtCariKod->selectAll();
    throw AbortAction{};
}

// The checks run from cheap to final: required inputs, code in use, withholding, then the identity
// numbers, which can be overruled. Only after them is anything written.
void TFrm_Cari_Edit::saveCard()
{
    Require::text(this, txtCariKod, QStringLiteral("Cari Kodu Giriniz!"));
    Require::text(this, txtUnvani, QStringLiteral("Cari Ünvanı Giriniz!"));
    TDataModul &dm = *TDataModul::instance();
    const int numbering = CustomerStore::numberingKind(CustomerStore::Maintenance);
    const QString kindText = QString::number(CustomerStore::Maintenance);
    // The inputs are read once, so what was checked is exactly what is stored and later kept in
    // m_card.
    const CustomerStore::Customer c = cardFromInputs();
    // The card's own id goes along, so that an existing customer can keep its code without
    // counting as a duplicate of itself.
    if (Numbering::inUse(dm, numbering, kindText, c.code, m_id))
        refuseCode();
    // A problem with the withholding data stops the save outright, unlike the identity numbers
    // below, where the user may go on.
    if (const std::optional<QString> why = CustomerStore::withholdingProblem(c)) {
        Dialogs::messageBox(*why, Dialogs::Warning);
        spnOranPay->setFocus();
        throw AbortAction{};
    }
    // These findings are collected and shown in one question. Any answer but Yes abandons the save
    // with nothing written.
    const QStringList problems = IdentityNumbers::problems(c.taxNumber, c.nationalId, c.email);
    if (!problems.isEmpty()
        && Dialogs::messageBox(IdentityNumbers::saveAnywayQuestion(problems), Dialogs::Question) != Dialogs::Yes)
        throw AbortAction{};

    // Has to be noted before m_id takes the new id, or the counter below would not move for a new
    // card.
    const bool isNew = m_id == 0;
    int id = 0;
    // The check above and this write are separate steps, so a duplicate can still turn up here.
    // Other database errors are passed on unchanged.
    try {
        id = CustomerStore::save(dm, c);
    } catch (const DbError &e) {
        // Another workstation saved a card with the code after the check above.
        if (!CustomerStore::isCodeTaken(e))
            throw;
        refuseCode();
    }
    // The window's state changes only after the store call came back, so after a failed save the
    // card still counts as new or as it was loaded.
    m_id = id;
    m_card = c;
    m_card.id = id;
    // The counter moves on after the first save of a new card only.
    if (isNew)
        Numbering::advance(dm, numbering, QString(), c.code);
    // A file panel that was waiting for a new card gets its owner here, and a changed title
    // reaches it as well.
    pnlDosya->setOwner(m_id, 0, 0, c.title);
    updateButtons();
    markClean();
}

// Guards actions that need a customer id. A saved card passes at once, even with unsaved edits,
// which are left as they are; a new one is saved after a question.
bool TFrm_Cari_Edit::ensureSaved(const QString &question)
{
    if (m_id > 0)
        return true;
    // The action itself may be open to someone without the right to write customers, so that right
    // is checked here before the save.
    if (!Rights::check(CustomerScreen, Rights::Write))
        return false;
    if (Dialogs::messageBox(question, Dialogs::Question) != Dialogs::Yes)
        return false;
    // A failed check inside throws past this function, which ends the caller's action as well; the
    // caller does not see a false in that case.
    saveCard();
    return m_id > 0;
}

// --- risk and e-invoice -----------------------------------------------------------------------------

void TFrm_Cari_Edit::showEvent(QShowEvent *event)
{
    // A window can be shown more than once, for instance after being minimised, so m_riskShown
    // limits the warning to the first time. A new card has no risk to look up.
    TFrm_Inherited::showEvent(event);
    if (m_riskShown || m_id == 0)
        return;
    // Set before the delayed call, so a second show event in between does not queue another. The
    // timer is tied to the window and does not fire once that is destroyed.
    m_riskShown = true;
    // Once the card is on the screen, the warning stands over it.
    QTimer::singleShot(0, this, [this] { Action::run([this] { showRisk(); }); });
}

void TFrm_Cari_Edit::showRisk()
{
    // Without risk data, or with an empty message, nothing is shown; the warning blocks no action
    // in this window.
    const std::optional<CustomerStore::Risk> risk = CustomerStore::risk(*TDataModul::instance(), m_id);
    if (!risk)
        return;
    const QString message = CustomerStore::riskMessage(*risk);
    if (!message.isEmpty())
        Dialogs::messageBox(message, Dialogs::Error);
}

// Works on the numbers as typed, so a new or changed number can be checked before it is saved. The
// result goes into the check box and reaches the database with the next save.
void TFrm_Cari_Edit::checkEInvoice()
{
    const QString taxNumber = IdentityNumbers::plain(txtVNo->text());
    const QString nationalId = IdentityNumbers::plain(txtYTcKimlik->text());
    // The two numbers lead to one of three courses: refuse, ask before using the national id
    // instead of the tax number, or query straight away.
    const CustomerStore::SingleQuery query = CustomerStore::singleQuery(taxNumber, nationalId);
    if (query.step == CustomerStore::SingleQuery::Refuse) {
        Dialogs::messageBox(QStringLiteral("Vergi Kimlik Numarası Doğru Değildir."), Dialogs::Error);
        txtVNo->setFocus();
        return;
    }
    if (query.step == CustomerStore::SingleQuery::AskIdentity
        && Dialogs::messageBox(QStringLiteral("Vergi Kimlik Numarası Doğru Değil .. TC Kimlik Numarası Kullanılacak"),
                               Dialogs::Question)
               != Dialogs::Yes)
        return;

    const WebGateway::Reply reply = WebGateway().registrationQuery(taxNumber, nationalId);
    // A refusal counts as an answer, because the service did reply about the number. Any other
    // status, such as a failed connection, must not be read as "not registered".
    const bool answered = reply.status == WebGateway::Reply::Ok || reply.status == WebGateway::Reply::Refused;
    if (!answered) {
        // Nothing is known about the number: the box stays as it is.
        Dialogs::messageBox(reply.message(QStringLiteral("E-Fatura kullanıcı kontrolü yapılamadı.")), Dialogs::Warning);
        return;
    }
    // Cleared for either answer, since the present number has now been checked and saving need not
    // ask again.
    m_numberChanged = false;
    if (CustomerStore::isRegistered(reply)) {
        chkEFatura->setChecked(true);
        Dialogs::messageBox(QStringLiteral("Cari E Fatura Sistemine Kayıtlı ") + LineBreaks + reply.text + LineBreaks
                                + QStringLiteral("Carisi Olarak Kesilecek"),
                            Dialogs::Information);
    } else {
        // A registration that has ended is removed from the card here, even if the number itself
        // did not change.
        chkEFatura->setChecked(false);
        Dialogs::messageBox(reply.message(QStringLiteral("Cari E Fatura Sistemine Kayıtlı Değildir")), Dialogs::Information);
    }
}

// --- sites ----------------------------------------------------------------------------------------

void TFrm_Cari_Edit::reloadSites(int selectId)
{
    // An unsaved customer has no sites; the grid gets its fields with no rows and no query is run.
    if (m_id == 0) {
        grdTesis->setRows({SiteKey, QStringLiteral("TesisAdi"), QStringLiteral("RenkKod")}, {});
        return;
    }
    // Without a given id the row that is current now is selected again. It must be read before the
    // reload replaces the rows.
    const int current = selectId ? selectId : grdTesis->currentValue(SiteKey).toInt();
    grdTesis->setSource(CustomerStore::sitesSource(m_id));
    grdTesis->reload();
    if (current)
        grdTesis->selectWhere(SiteKey, current);
}

// Serves adding and changing: siteId is 0 for a new site, and templateId is given only then.
void TFrm_Cari_Edit::openSite(int siteId, int templateId)
{
    WindowCatalog::exec(this, SiteWindow,
                      QVariantMap{{QStringLiteral("TesisId"), siteId},
                                  {QStringLiteral("CariId"), m_id},
                                  {QStringLiteral("SablonTesisId"), templateId}});
    // After adding, siteId is 0, so reloadSites falls back to the row that was current before.
    reloadSites(siteId);
}

void TFrm_Cari_Edit::addSite()
{
    if (!ensureSaved(QStringLiteral("Cari bigileri Kaydedilmeden Tesis Girişi Yapılamaz, Kaydedilip Tesis Eklensin mi?")))
        return;
    // The site selected in the list goes along as a template for the new one. With an empty list
    // this is 0, meaning none.
    openSite(0, grdTesis->currentValue(SiteKey).toInt());
}

void TFrm_Cari_Edit::changeSite()
{
    const int id = grdTesis->currentValue(SiteKey).toInt();
    if (id > 0)
        openSite(id, 0);
}

void TFrm_Cari_Edit::removeSite()
{
    // The id is read before the question, so the answer applies to the row the user had selected.
    const int id = grdTesis->currentValue(SiteKey).toInt();
    if (id == 0)
        return;
    if (Dialogs::messageBox(Dialogs::DeleteQuestion, Dialogs::Question) != Dialogs::Yes)
        return;
    CustomerStore::removeSite(*TDataModul::instance(), id);
    // No id is passed; the selection is looked up again among the rows that remain.
    reloadSites();
}

void TFrm_Cari_Edit::showQuickPanel()
{
    // The quick panel adds sites to m_id, so a new customer has to be saved first, with the same
    // question as in addSite.
    if (!ensureSaved(QStringLiteral("Cari bigileri Kaydedilmeden Tesis Girişi Yapılamaz, Kaydedilip Tesis Eklensin mi?")))
        return;
    // Whole areas are disabled, so buttons greyed on their own stay so when the panel closes.
    pnlHizliTesis->showFor(m_id, txtCariKod->text().trimmed(), txtUnvani->text().trimmed(), {m_cardScope, m_foot});
}

void TFrm_Cari_Edit::escapePressed()
{
    // While the quick panel is open, Escape closes just the panel. Otherwise it rejects the
    // dialog, as the close button does.
    if (pnlHizliTesis->isVisible())
        pnlHizliTesis->hidePanel();
    else
        reject();
}

// --- other windows --------------------------------------------------------------------------------

void TFrm_Cari_Edit::openPhones()
{
    // Unlike the SMS numbers, this does not offer to save; the user is told to complete the card
    // first.
    if (m_id == 0) {
        Dialogs::messageBox(QStringLiteral("İletişim bilgileri girmek için Kayıt işlemini tamamlayınız!"), Dialogs::Warning);
        return;
    }
    // The window lives on the stack and is modal, so it is gone when this method returns and needs
    // no further clean-up.
    TFrm_Cari_EditDiger window(m_id, this);
    window.exec();
}

void TFrm_Cari_Edit::openSmsNumbers()
{
    // The numbers are stored under the customer id by that window itself, so the id has to exist
    // before it opens.
    if (!ensureSaved(QStringLiteral("Cari bigileri Kaydedilmeden SMS için Telefon Girişi Yapılamaz, "
                                    "Kaydedilip SMS için Telefon Eklensin mi?")))
        return;
    TFrm_CariSMSDiger window(m_id, this);
    window.exec();
}

void TFrm_Cari_Edit::openLedger()
{
    if (m_id > 0)
        WindowCatalog::exec(this, LedgerWindow, QVariantMap{{QStringLiteral("CariId"), m_id}});
}

void TFrm_Cari_Edit::openContracts()
{
    if (m_id == 0)
        return;
    // Code and title come from m_card, the last loaded or saved state, not from the inputs: an
    // edited but unsaved code would not match the stored customer.
    WindowCatalog::exec(this, ContractsWindow,
                      QVariantMap{{QStringLiteral("CariKod"), m_card.code}, {QStringLiteral("Unvani"), m_card.title}});
    // Contract number, dates and cancellation are columns of the site list, so it is read again
    // after the contract window closes.
    reloadSites();
}

void TFrm_Cari_Edit::showMap()
{
    if (m_id == 0)
        return;
    const WebGateway gateway;
    // Asked before the page opens, so an unreachable service gives its reason in a message instead
    // of an empty browser window.
    if (const std::optional<QString> why = gateway.unreachable()) {
        Dialogs::messageBox(*why, Dialogs::Warning);
        return;
    }
    // The company database goes into the address together with the customer id, since the id is
    // looked up per company. The typed title serves only as a caption, so an unsaved change there
    // does no harm.
    WebPages::show(gateway.customerSitesMap(Session::login().companyDb, m_id), txtUnvani->text().trimmed(), this);
}
