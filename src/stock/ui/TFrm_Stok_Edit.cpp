/*
 * Edits one stock card: the constructor builds the inputs and loads the card, and save writes it
 * and closes the window. m_loaded keeps the card as read; showCard copies it into the inputs, and
 * cardFromInputs lays the inputs over a copy of it. Product group, brand and model form a chain in
 * which each choice refills the lists below, while m_loading holds those refills back when code
 * sets the combos. Prices are entered without VAT; the amounts with VAT are worked out from them
 * for display and are not read back.
 */
#include "stock/ui/TFrm_Stok_Edit.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "frame/DataModule.h"
#include "frame/Db.h"
#include "frame/Dialogs.h"
#include "frame/Money.h"
#include "frame/Rights.h"
#include "frame/Settings.h"
#include "frame/ui/Action.h"
#include "frame/ui/Editors.h"
#include "frame/ui/Form.h"
#include "frame/ui/InputLimits.h"
#include "frame/ui/LookupCombo.h"
#include "frame/ui/Require.h"
#include "frame/ui/WindowCatalog.h"
#include "masterdata/SiteFeatures.h"
#include "masterdata/ui/DropDowns.h"
#include "masterdata/ui/TFrm_Tool_KdvHesapla.h"
#include "stock/ui/TFrm_StokKod_Wizard.h"

namespace {

using StockStore::Screen;

// Prices keep what the calculator hands back (more decimals than the money format shows).
constexpr int PriceDecimals = 6;

// Column 1 holds the inputs and takes the spare width; captions in column 0 keep theirs.
QGridLayout *fieldGrid()
{
    auto *grid = new QGridLayout;
    grid->setColumnStretch(1, 1);
    grid->setVerticalSpacing(4);
    return grid;
}

// The box takes over the layout, and the widgets already added to it become children of the box.
QGroupBox *group(const QString &title, const QString &name, QLayout *layout)
{
    auto *box = new QGroupBox(title);
    box->setObjectName(name);
    box->setLayout(layout);
    return box;
}

// A price as typed: the money format of the settings, but more decimals kept than it shows.
MoneyEdit *priceEdit(const QString &name)
{
    auto *edit = new MoneyEdit;
    edit->setObjectName(name);
    edit->setProperty("tag", 0);
    // Six decimals let a net price lead back to its gross price. 100 with 18% VAT is 84.745763
    // net, which gives 100.00 again, while a net price cut to 84.75 would give 100.005.
    edit->setMoney(PriceDecimals, Settings::current().kurusFormat());
    return edit;
}

// The price with VAT beside a price: shown only.
MoneyEdit *grossView(const QString &name)
{
    auto *edit = new MoneyEdit;
    edit->setObjectName(name);
    edit->setReadOnly(true);
    // Without focus, Tab and Enter pass over an amount that cannot be edited.
    edit->setFocusPolicy(Qt::NoFocus);
    return edit;
}

// The calculator button beside a price; Enter passes it by like the other helper buttons.
QPushButton *calculatorButton(const QString &name)
{
    QPushButton *b = Form::button(QStringLiteral("..."), name);
    b->setToolTip(QStringLiteral("Kdv Hesapla"));
    b->setFocusPolicy(Qt::NoFocus);
    b->setStyleSheet(QStringLiteral("QPushButton { padding: 4px 2px; }"));
    b->setFixedWidth(34);
    return b;
}

// The name becomes the text shown, and the id is what selectId, selectedId and findData work with.
LookupCombo::Items itemsOf(const QList<SiteFeatures::Item> &items)
{
    LookupCombo::Items out;
    for (const SiteFeatures::Item &i : items)
        out.append({i.name, i.id});
    return out;
}

// Anything that is not a whole number counts as 0: " 18 " gives 18, while empty text and "12,5"
// give 0. An emptied VAT or minimum field therefore reads as 0.
int wholeNumber(const QString &text)
{
    bool ok = false;
    const int n = text.trimmed().toInt(&ok);
    return ok ? n : 0;
}

} // namespace

// An id above 0 opens that card; any other id starts a new one.
TFrm_Stok_Edit::TFrm_Stok_Edit(int stockId, QWidget *parent)
    : TFrm_Inherited(parent)
    , m_id(stockId)
{
    setObjectName(QStringLiteral("Frm_Stok_Edit"));
    setRightsScreen(Screen);
    setWindowTitle(QStringLiteral("Stok Bilgileri"));

    lblUyari = new QLabel(Note);
    lblUyari->setObjectName(QStringLiteral("lblUyari"));
    lblUyari->setStyleSheet(QStringLiteral("QLabel { color: #C00000; font-weight: bold; }"));
    lblUyari->setWordWrap(true);

    auto *boxes = new QHBoxLayout;
    boxes->addWidget(buildCardBox(), 3);
    boxes->addWidget(buildPriceBox(), 2);

    auto *notes = fieldGrid();
    memAciklama = Form::addRow(notes, QStringLiteral("Açıklama"), new QPlainTextEdit, QStringLiteral("memAciklama"));
    memAciklama->setFixedHeight(60);
    // Tab leaves the notes for the next input instead of writing a tab character.
    memAciklama->setTabChangesFocus(true);
    Form::captionAtTop(notes, memAciklama);
    chkMobilGoster = new QCheckBox(QStringLiteral("Mobil'de Göster"));
    chkMobilGoster->setObjectName(QStringLiteral("chkMobilGoster"));
    notes->addWidget(chkMobilGoster, notes->rowCount(), 1);

    btnKaydet = Form::button(QStringLiteral("Kaydet"), QStringLiteral("btnKaydet"));
    btnKapat = Form::button(QStringLiteral("Kapat"), QStringLiteral("btnKapat"));
    auto *root = new QVBoxLayout(this);
    root->addWidget(lblUyari);
    root->addLayout(boxes);
    root->addLayout(notes);
    root->addStretch(1);
    root->addLayout(Form::buttonRow({}, {btnKaydet, btnKapat}));
    resize(960, 560);

    // setTabOrder needs both widgets in the same window, so this comes after the layouts are
    // attached to it.
    orderFocus();
    // The signals are already connected when load fills the inputs below, which is why showCard
    // has to set m_loading.
    connectActions();
    // The order is needed: load selects ids in the combos, so the lists must have been filled
    // before it.
    Action::run([this] {
        TDataModul &dm = *TDataModul::instance();
        InputLimits::company(dm, QStringLiteral("dp_stok"),
                             {{txtStokKodu, QStringLiteral("StokKodu")},
                              {txtStokAdi, QStringLiteral("StokAdi")},
                              {txtKisaAdi, QStringLiteral("KisaAdi")},
                              {txtMuhasebeKodu, QStringLiteral("MuhasebeKodu")},
                              {txtBarkod, QStringLiteral("Barkod")},
                              {memAciklama, QStringLiteral("Aciklama")}});
        fillDropDowns();
        load();
    });
    // Set up after load, so filling the inputs is not taken for an edit by the user.
    watchChanges(this, btnKaydet);
}

// --- building -------------------------------------------------------------------------------------

QWidget *TFrm_Stok_Edit::buildCardBox()
{
    QGridLayout *g = fieldGrid();
    txtStokKodu = new QLineEdit;
    txtStokKodu->setObjectName(QStringLiteral("txtStokKodu"));
    btnKodOlustur = Form::button(QStringLiteral("Kod Oluştur"), QStringLiteral("btnKodOlustur"));
    btnKodOlustur->setFocusPolicy(Qt::NoFocus);
    auto *code = new QHBoxLayout;
    code->addWidget(txtStokKodu, 1);
    code->addWidget(btnKodOlustur);
    // Read once before anything is added. Adding the caption raises rowCount, so a second call
    // would put the input one row below its caption.
    const int codeRow = g->rowCount();
    g->addWidget(Form::caption(QStringLiteral("Stok Kodu"), txtStokKodu, QStringLiteral("lblStokKodu")), codeRow, 0);
    g->addLayout(code, codeRow, 1);
    txtStokAdi = Form::lineEdit(g, QStringLiteral("Stok Adı"), QStringLiteral("txtStokAdi"));
    txtKisaAdi = Form::lineEdit(g, QStringLiteral("Kısa Adı"), QStringLiteral("txtKisaAdi"));
    txtMuhasebeKodu = Form::lineEdit(g, QStringLiteral("Muhasebe Kodu"), QStringLiteral("txtMuhasebeKodu"));
    txtBarkod = Form::lineEdit(g, QStringLiteral("Barkod"), QStringLiteral("txtBarkod"));
    cmbGrup = Form::addRow(g, QStringLiteral("Stok Grup"), new LookupCombo, QStringLiteral("cmbGrup"));
    cmbBirim = Form::addRow(g, QStringLiteral("Stok Birimi"), new LookupCombo, QStringLiteral("cmbBirim"));
    for (int i = 0; i < 4; ++i)
        cmbOzelKod[i] = Form::addRow(g, QStringLiteral("Özel Kod %1").arg(i + 1), new LookupCombo,
                                     QStringLiteral("cmbOzelKod%1").arg(i + 1));
    cmbUrunGrup = Form::addRow(g, QStringLiteral("Ürün Grup"), new LookupCombo, QStringLiteral("cmbUrunGrup"));
    cmbUrunMarka = Form::addRow(g, QStringLiteral("Ürün Marka"), new LookupCombo, QStringLiteral("cmbUrunMarka"));
    cmbUrunModel = Form::addRow(g, QStringLiteral("Ürün Model"), new LookupCombo, QStringLiteral("cmbUrunModel"));
    btnMarkaModel = Form::button(QStringLiteral("Marka - Model Tanımla"), QStringLiteral("btnMarkaModel"));
    btnMarkaModel->setFocusPolicy(Qt::NoFocus);
    auto *brands = new QHBoxLayout;
    brands->addStretch(1);
    brands->addWidget(btnMarkaModel);
    g->addLayout(brands, g->rowCount(), 1);
    return group(QStringLiteral("Stok Bilgileri"), QStringLiteral("grpStok"), g);
}

// The columns are caption, price without VAT, price with VAT and calculator button; the empty
// column 4 takes the spare width.
QWidget *TFrm_Stok_Edit::buildPriceBox()
{
    auto *g = new QGridLayout;
    g->setVerticalSpacing(4);
    cmbDoviz = new LookupCombo;
    cmbDoviz->setObjectName(QStringLiteral("cmbDoviz"));
    g->addWidget(Form::caption(QStringLiteral("Döviz Tipi"), cmbDoviz, QStringLiteral("lblDoviz")), 0, 0);
    g->addWidget(cmbDoviz, 0, 1);
    edtKdv = new QLineEdit;
    edtKdv->setObjectName(QStringLiteral("edtKdv"));
    // Only whole percentages can be typed. An empty field is still possible and counts as 0 in
    // vatRate.
    edtKdv->setValidator(new QIntValidator(0, 100, edtKdv));
    edtKdv->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    g->addWidget(Form::caption(QStringLiteral("KDV %"), edtKdv, QStringLiteral("lblKdv")), 1, 0);
    g->addWidget(edtKdv, 1, 1);

    auto *net = new QLabel(QStringLiteral("KDV Hariç"));
    net->setObjectName(QStringLiteral("lblKdvHaric"));
    auto *gross = new QLabel(QStringLiteral("KDV Dahil"));
    gross->setObjectName(QStringLiteral("lblKdvDahil"));
    g->addWidget(net, 2, 1, Qt::AlignHCenter);
    g->addWidget(gross, 2, 2, Qt::AlignHCenter);

    // Builds one price row and stores its three widgets in members, which is why the pointers are
    // taken by reference. The name forms the object names: "Satis1" gives edtSatis1,
    // edtSatis1Kdvli, btnSatis1Kdv and lblSatis1.
    const auto priceRow = [g](const QString &caption, const QString &name, MoneyEdit *&price, MoneyEdit *&withVat,
                              QPushButton *&button) {
        const int row = g->rowCount();
        price = priceEdit(QStringLiteral("edt") + name);
        withVat = grossView(QStringLiteral("edt") + name + QStringLiteral("Kdvli"));
        button = calculatorButton(QStringLiteral("btn") + name + QStringLiteral("Kdv"));
        // The range of a money input would make it wide; prices need far less.
        for (MoneyEdit *e : {price, withVat}) {
            e->setMinimumWidth(80);
            e->setMaximumWidth(130);
        }
        g->addWidget(Form::caption(caption, price, QStringLiteral("lbl") + name), row, 0);
        g->addWidget(price, row, 1);
        g->addWidget(withVat, row, 2);
        g->addWidget(button, row, 3);
    };
    priceRow(QStringLiteral("Alış Fiyatı"), QStringLiteral("Alis"), edtAlis, edtAlisKdvli, btnAlisKdv);
    for (int i = 0; i < 3; ++i)
        priceRow(QStringLiteral("Satış Fiyatı %1").arg(i + 1), QStringLiteral("Satis%1").arg(i + 1), edtSatis[i], edtSatisKdvli[i],
                 btnSatisKdv[i]);

    edtMinimum = new QLineEdit;
    edtMinimum->setObjectName(QStringLiteral("edtMinimum"));
    edtMinimum->setValidator(new QIntValidator(0, 999999999, edtMinimum));
    edtMinimum->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    int row = g->rowCount();
    g->addWidget(Form::caption(QStringLiteral("Min. Stok"), edtMinimum, QStringLiteral("lblMinimum")), row, 0);
    g->addWidget(edtMinimum, row, 1);
    txtKalanAdet = new QLineEdit;
    txtKalanAdet->setObjectName(QStringLiteral("txtKalanAdet"));
    txtKalanAdet->setReadOnly(true);
    txtKalanAdet->setFocusPolicy(Qt::NoFocus);
    txtKalanAdet->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    row = g->rowCount();
    g->addWidget(Form::caption(QStringLiteral("Kalan Adet"), txtKalanAdet, QStringLiteral("lblKalanAdet")), row, 0);
    g->addWidget(txtKalanAdet, row, 1);
    // rowCount is one past the last used row, so an empty row takes the spare height and the
    // inputs stay at the top.
    g->setRowStretch(g->rowCount(), 1);
    g->setColumnStretch(4, 1);
    return group(QStringLiteral("Fiyat Bilgisi"), QStringLiteral("grpFiyat"), g);
}

// The helper buttons, the amounts with VAT and the remaining quantity are left out, since they
// take no focus. A new input must be added to the chain at its place, or it falls outside this
// order.
void TFrm_Stok_Edit::orderFocus()
{
    // Enter walks the inputs in this order, the notes last.
    QList<QWidget *> chain{txtStokKodu, txtStokAdi, txtKisaAdi, txtMuhasebeKodu, txtBarkod, cmbGrup, cmbBirim};
    for (LookupCombo *c : cmbOzelKod)
        chain << c;
    chain << cmbUrunGrup << cmbUrunMarka << cmbUrunModel << cmbDoviz << edtKdv << edtAlis;
    for (MoneyEdit *e : edtSatis)
        chain << e;
    chain << edtMinimum << memAciklama << chkMobilGoster << btnKaydet << btnKapat;
    for (int i = 1; i < chain.size(); ++i)
        QWidget::setTabOrder(chain[i - 1], chain[i]);
}

void TFrm_Stok_Edit::connectActions()
{
    // The rate affects all four amounts with VAT, so a change of it or of any price refreshes them
    // all.
    connect(edtKdv, &QLineEdit::textChanged, this, [this] { updateVatViews(); });
    connect(edtAlis, &QDoubleSpinBox::valueChanged, this, [this] { updateVatViews(); });
    for (MoneyEdit *e : edtSatis)
        connect(e, &QDoubleSpinBox::valueChanged, this, [this] { updateVatViews(); });
    Action::connect(btnAlisKdv, &QPushButton::clicked, this, [this] { calculate(edtAlis); });
    // The index is captured by value, because the loop variable is gone by the time the button is
    // clicked.
    for (int i = 0; i < 3; ++i)
        Action::connect(btnSatisKdv[i], &QPushButton::clicked, this, [this, i] { calculate(edtSatis[i]); });

    // The filter lets eventFilter see Enter in the barcode before the line edit handles it.
    txtBarkod->installEventFilter(this);
    connect(cmbUrunGrup, &QComboBox::currentIndexChanged, this, [this] {
        // While a card is being shown, a refill from here would drop the brand and model that
        // showCard is about to select.
        if (!m_loading)
            Action::run([this] { fillBrands(); });
    });
    connect(cmbUrunMarka, &QComboBox::currentIndexChanged, this, [this] {
        if (!m_loading)
            Action::run([this] { fillModels(); });
    });
    Action::connect(btnMarkaModel, &QPushButton::clicked, this, {SiteFeatures::DefinitionScreen, Rights::View},
                    [this] { openBrands(); });
    // Without BrandWindow in the catalog there is nothing to open, so the button is off.
    btnMarkaModel->setEnabled(WindowCatalog::find(BrandWindow) != nullptr);
    Action::connect(btnKodOlustur, &QPushButton::clicked, this, {Screen, Rights::Write}, [this] { buildCode(); });

    Action::connect(btnKaydet, &QPushButton::clicked, this, {Screen, Rights::Write}, [this] { save(); });
    connect(btnKapat, &QPushButton::clicked, this, &QDialog::reject);
}

// Fills the lists that do not depend on the card. Brands and models stay empty here, because they
// follow from the group chosen later.
void TFrm_Stok_Edit::fillDropDowns()
{
    DropDowns::fillCurrencies(cmbDoviz, true);
    DropDowns::fillCodes(cmbGrup, StockStore::GroupCodes);
    DropDowns::enableAddMissingCode(cmbGrup, StockStore::GroupCodes);
    DropDowns::fillCodes(cmbBirim, StockStore::UnitCodes);
    DropDowns::enableAddMissingCode(cmbBirim, StockStore::UnitCodes);
    for (int i = 0; i < 4; ++i) {
        DropDowns::fillCodes(cmbOzelKod[i], StockStore::SpecialCodes[i]);
        DropDowns::enableAddMissingCode(cmbOzelKod[i], StockStore::SpecialCodes[i]);
    }
    fillProductGroups();
}

// Reads the groups anew and empties both lists below them. The choice of group is not kept;
// openBrands remembers and restores it.
void TFrm_Stok_Edit::fillProductGroups()
{
    const bool loading = m_loading;
    m_loading = true;
    cmbUrunGrup->setItems(itemsOf(SiteFeatures::items(*TDataModul::instance(), SiteFeatures::Level::Group)));
    cmbUrunMarka->setItems({});
    cmbUrunModel->setItems({});
    m_loading = loading;
}

// Lists the brands of the chosen group and selects keepId. The id also goes into the query, so the
// card's own brand can be listed although it has been deleted.
void TFrm_Stok_Edit::fillBrands(int keepId)
{
    // The former value is put back at the end instead of false. showCard calls this with the flag
    // already set, and clearing it would let its later selections start refills.
    const bool loading = m_loading;
    m_loading = true;
    const int group = cmbUrunGrup->selectedId();
    // Without a group there is nothing to look up, so the list is emptied without a query.
    cmbUrunMarka->setItems(group > 0 ? itemsOf(SiteFeatures::items(*TDataModul::instance(), SiteFeatures::Level::Brand, group, keepId))
                                     : LookupCombo::Items{});
    cmbUrunMarka->selectId(keepId);
    m_loading = loading;
    // The change of brand above was held back by m_loading, so the models must be refilled here.
    // No model is asked for, as the old one may belong to another brand.
    fillModels();
}

// Works like fillBrands one level lower: no brand means an empty list, and keepId brings in and
// selects the card's own model.
void TFrm_Stok_Edit::fillModels(int keepId)
{
    const bool loading = m_loading;
    m_loading = true;
    const int brand = cmbUrunMarka->selectedId();
    cmbUrunModel->setItems(brand > 0 ? itemsOf(SiteFeatures::items(*TDataModul::instance(), SiteFeatures::Level::Model, brand, keepId))
                                     : LookupCombo::Items{});
    cmbUrunModel->selectId(keepId);
    m_loading = loading;
}

// --- loading --------------------------------------------------------------------------------------

void TFrm_Stok_Edit::load()
{
    // Reads the card for m_id, or starts a new one, then shows it and remembers it as the base for
    // saving.
    TDataModul &dm = *TDataModul::instance();
    std::optional<StockStore::Card> card;
    if (m_id > 0) {
        card = StockStore::load(dm, m_id);
        if (!card) {
            // With the id back at 0 the window goes on as a new card, and a later save does not
            // refer to the missing one.
            m_id = 0;
            Dialogs::warning(QStringLiteral("Stok kaydı bulunamadı; başka bir bilgisayardan silinmiş olabilir."));
        }
    }
    if (!card)
        card = StockStore::newCard(dm);
    m_loaded = *card;
    showCard(m_loaded);
    // The service items of the settings keep their code and name.
    const bool reserved = m_id > 0 && m_id <= StockStore::LastServiceItem;
    txtStokKodu->setReadOnly(reserved);
    txtStokAdi->setReadOnly(reserved);
    btnKodOlustur->setEnabled(!reserved);
    // Comes last, because filling the inputs has changed them without any edit by the user.
    markClean();
}

// The order follows the chain: the group is selected before its brands are listed, and the brand
// before its models.
void TFrm_Stok_Edit::showCard(const StockStore::Card &c)
{
    m_loading = true;
    txtStokKodu->setText(c.code);
    txtStokAdi->setText(c.name);
    txtKisaAdi->setText(c.shortName);
    txtMuhasebeKodu->setText(c.accountCode);
    txtBarkod->setText(c.barcode);
    cmbGrup->selectId(c.groupId);
    cmbBirim->selectId(c.unitId);
    for (int i = 0; i < 4; ++i)
        cmbOzelKod[i]->selectId(c.special[i]);
    // A group, brand or model deleted since is still shown as the card holds it.
    if (c.productGroupId > 0 && cmbUrunGrup->findData(c.productGroupId) < 0)
        cmbUrunGrup->setItems(itemsOf(SiteFeatures::items(*TDataModul::instance(), SiteFeatures::Level::Group, 0, c.productGroupId)));
    cmbUrunGrup->selectId(c.productGroupId);
    fillBrands(c.brandId);
    // fillBrands has already listed the models but selected none. This second call adds and
    // selects the model of the card.
    fillModels(c.modelId);
    cmbDoviz->selectId(c.currencyId);
    edtKdv->setText(QString::number(c.vat));
    edtAlis->setValue(c.purchase);
    for (int i = 0; i < 3; ++i)
        edtSatis[i]->setValue(c.sale[i]);
    edtMinimum->setText(QString::number(c.minimum));
    // A null quantity leaves the field blank, which differs from a known 0. Otherwise it is
    // written in Turkish form with no more decimals than needed, so 1250.5 appears as 1.250,5.
    txtKalanAdet->setText(c.remaining.isNull() ? QString()
                                               : QLocale(QLocale::Turkish).toString(c.remaining.toDouble(), 'f',
                                                                                    QLocale::FloatingPointShortest));
    memAciklama->setPlainText(c.note);
    chkMobilGoster->setChecked(c.mobile);
    m_loading = false;
    // Setting an input to the value it already holds sends no signal, so the amounts with VAT are
    // brought up to date here in any case.
    updateVatViews();
}

// Starts from the loaded card, so values without an input of their own, such as the remaining
// quantity, are carried along unchanged. A new input needs a line both here and in showCard, or
// its edits are lost.
StockStore::Card TFrm_Stok_Edit::cardFromInputs() const
{
    StockStore::Card c = m_loaded;
    c.id = m_id;
    c.code = txtStokKodu->text().trimmed();
    c.name = txtStokAdi->text().trimmed();
    c.shortName = txtKisaAdi->text().trimmed();
    c.accountCode = txtMuhasebeKodu->text().trimmed();
    c.barcode = txtBarkod->text().trimmed();
    c.groupId = cmbGrup->selectedId();
    c.unitId = cmbBirim->selectedId();
    for (int i = 0; i < 4; ++i)
        c.special[i] = cmbOzelKod[i]->selectedId();
    c.productGroupId = cmbUrunGrup->selectedId();
    c.brandId = cmbUrunMarka->selectedId();
    c.modelId = cmbUrunModel->selectedId();
    c.currencyId = cmbDoviz->selectedId();
    c.vat = vatRate();
    c.purchase = edtAlis->value();
    for (int i = 0; i < 3; ++i)
        c.sale[i] = edtSatis[i]->value();
    c.minimum = wholeNumber(edtMinimum->text());
    c.note = memAciklama->toPlainText();
    c.mobile = chkMobilGoster->isChecked();
    return c;
}

void TFrm_Stok_Edit::prepareForShow()
{
    TFrm_Inherited::prepareForShow();
    // The prices keep their own decimals; the base gave them none of the settings'.
    updateVatViews();
}

// In the barcode Enter runs the check in barcodeEntered, which places the focus itself.
bool TFrm_Stok_Edit::enterMovesFocus() const
{
    return focusWidget() != txtBarkod;
}

bool TFrm_Stok_Edit::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == txtBarkod && event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(event);
        // Enter on the number pad carries KeypadModifier, so that one is masked out and both keys
        // count. Enter with Shift, Ctrl or Alt goes on to the base class.
        if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)
            && (key->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
            // Used up here, so the key does not travel on and move the focus a second time.
            Action::run([this] { barcodeEntered(); });
            return true;
        }
    }
    return TFrm_Inherited::eventFilter(watched, event);
}

int TFrm_Stok_Edit::vatRate() const
{
    return wholeNumber(edtKdv->text());
}

// --- while editing --------------------------------------------------------------------------------

void TFrm_Stok_Edit::updateVatViews()
{
    const int rate = vatRate();
    edtAlisKdvli->setValue(Money::withVat(edtAlis->value(), rate));
    for (int i = 0; i < 3; ++i)
        edtSatisKdvli[i]->setValue(Money::withVat(edtSatis[i]->value(), rate));
}

// Passes the price and the current rate to the calculator. Without a result the price stays as it
// is; with one, setValue also refreshes the amounts with VAT through valueChanged.
void TFrm_Stok_Edit::calculate(MoneyEdit *price)
{
    if (const std::optional<double> net = TFrm_Tool_KdvHesapla::ask(this, price->value(), vatRate()))
        price->setValue(*net);
    price->setFocus();
}

// Checks the barcode as soon as it is entered; m_id tells the check which card is being edited. A
// taken one keeps the focus in the field, otherwise it moves to cmbGrup, the next input in the
// chain. save handles a taken barcode as well, since the field can be left without Enter.
void TFrm_Stok_Edit::barcodeEntered()
{
    if (StockStore::barcodeTaken(*TDataModul::instance(), txtBarkod->text().trimmed(), m_id)) {
        Dialogs::warning(StockStore::barcodeTakenText());
        txtBarkod->setFocus();
        return;
    }
    cmbGrup->setFocus();
}

void TFrm_Stok_Edit::buildCode()
{
    TFrm_StokKod_Wizard wizard(this);
    // Only a code handed back by the wizard replaces the typed one; closing it in any other way
    // leaves the text alone.
    if (wizard.exec() == QDialog::Accepted && !wizard.code().isEmpty())
        txtStokKodu->setText(wizard.code());
    txtStokKodu->setFocus();
}

void TFrm_Stok_Edit::openBrands()
{
    // Remembered before the window opens, since fillProductGroups empties the choice along with
    // the list.
    const int group = cmbUrunGrup->selectedId();
    WindowCatalog::exec(this, BrandWindow, {});
    // The lists as the brand window left them: the group stays chosen while it is there, brand and
    // model are chosen anew.
    fillProductGroups();
    // Held back here so that the brands are not read twice. The direct call to fillBrands also
    // covers a group that no longer exists: brand and model then become empty.
    m_loading = true;
    cmbUrunGrup->selectId(group);
    m_loading = false;
    fillBrands();
}

// --- saving ---------------------------------------------------------------------------------------

void TFrm_Stok_Edit::save()
{
    // The required inputs are checked before the card is put together from them.
    Require::text(this, txtStokKodu, QStringLiteral("Stok Kodu Giriniz!"));
    Require::text(this, txtStokAdi, QStringLiteral("Stok Adı Giriniz!"));
    Require::choice(this, cmbDoviz, QStringLiteral("Döviz Tipi Seçiniz!"));
    const StockStore::Card card = cardFromInputs();
    StockStore::SaveResult saved;
    try {
        saved = StockStore::save(*TDataModul::instance(), card);
    } catch (const StockStore::Taken &taken) {
        Dialogs::warning(taken.text());
        (taken.field() == StockStore::Taken::Code ? txtStokKodu : txtBarkod)->setFocus();
        // Leaves before m_id and m_loaded are touched, so the window stays open with the typed
        // values and saving can be tried again.
        throw AbortAction{};
    } catch (const DbError &) {
        // The action shows "Hata : " with the server's message; a lost connection says nothing was saved.
        throw;
    } catch (const Refusal &refusal) {
        Dialogs::error(QStringLiteral("Hata : ") + refusal.text());
        throw AbortAction{};
    } catch (const std::exception &e) {
        Dialogs::error(QStringLiteral("Hata : ") + QString::fromUtf8(e.what()));
        throw AbortAction{};
    }
    // A new card gets its id only from saving. Window and remembered card both take it over, so
    // they name the same record.
    m_id = saved.id;
    m_loaded = card;
    m_loaded.id = saved.id;
    // Marked clean before accept, so the window does not close with changes that still count as
    // unsaved.
    markClean();
    if (saved.mobileChanged)
        Dialogs::info(StockStore::mobileChangedText());
    accept();
}
