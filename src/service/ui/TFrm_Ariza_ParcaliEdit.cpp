/*
 * Edits one product line of a fault record, new when the line id is 0. A stock card, entered by
 * code or found by search, fills name, unit, VAT, currency and price; the price follows the chosen
 * price kind until the user types another. The grid below shows earlier stock lines of the site,
 * whose prices can be taken over. After the window is shown, the site's warranty decides how a new
 * line is preset. save() checks the input, settles the exchange rate and stores the line, and
 * open() hands its id back.
 */
#include "service/ui/TFrm_Ariza_ParcaliEdit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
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
#include <QScopeGuard>
#include <QTimer>
#include <QVBoxLayout>

#include "finance/ExchangeRates.h"
#include "frame/DataModule.h"
#include "frame/Db.h"
#include "frame/Dialogs.h"
#include "frame/Money.h"
#include "frame/Rights.h"
#include "frame/Settings.h"
#include "frame/ui/Action.h"
#include "frame/ui/DataGrid.h"
#include "frame/ui/Editors.h"
#include "frame/ui/Form.h"
#include "frame/ui/LookupCombo.h"
#include "frame/ui/Require.h"
#include "masterdata/CustomerStore.h"
#include "masterdata/ui/DropDowns.h"
#include "masterdata/ui/TFrm_Tool_KdvHesapla.h"
#include "service/FaultSite.h"
#include "service/ServiceRecords.h"
#include "stock/StockStore.h"
#include "stock/ui/TFrm_Stok_Bul.h"

namespace {

using ServiceRecords::FaultScreen;

// Prices keep what the calculator hands back (more decimals than the money format shows).
constexpr int PriceDecimals = 6;

// Reads a whole number and gives 0 for anything else: " 18 " is 18, while an empty field and
// "18,5" both give 0. An empty VAT field therefore counts as no VAT.
int wholeNumber(const QString &text)
{
    bool ok = false;
    const int n = text.trimmed().toInt(&ok);
    return ok ? n : 0;
}

} // namespace

// Builds the window and then fills it in a fixed order: the currencies first, because loadLine()
// looks its currency up among them, then the date and the customer's price level as presets, and
// last the stored line, which overrides both.
TFrm_Ariza_ParcaliEdit::TFrm_Ariza_ParcaliEdit(int lineId, int recordId, int customerId, const QDate &date,
                                               const QString &voucherNumber, int month, int voucherKind, int siteId,
                                               QWidget *parent)
    : TFrm_Inherited(parent)
    , m_lineId(lineId)
    , m_recordId(recordId)
    , m_customerId(customerId)
    , m_voucherNumber(voucherNumber)
    , m_month(month)
    , m_voucherKind(voucherKind)
    , m_siteId(siteId)
{
    setObjectName(QStringLiteral("Frm_Ariza_ParcaliEdit"));
    setRightsScreen(FaultScreen);
    setWindowTitle(QStringLiteral("Stok Malzemesi Bilgileri"));

    auto *g = new QGridLayout;
    g->setVerticalSpacing(4);
    buildInputs(g);
    auto *box = new QGroupBox(QStringLiteral("Stok Malzemesi"));
    box->setObjectName(QStringLiteral("grpStok"));
    box->setLayout(g);

    chkTumHareketler = new QCheckBox(QStringLiteral("Tesise Ait Tüm Stok Hareketleri"));
    chkTumHareketler->setObjectName(QStringLiteral("chkTumHareketler"));
    grdGecmis = new DataGrid;
    grdGecmis->setObjectName(QStringLiteral("grdGecmis"));
    GridColumn price = Form::column(QStringLiteral("BirimFiyat"), QStringLiteral("Birim Fiyat"), 90);
    // Shows at least two and at most four decimals: 12.5 appears with two, 84.745763 is rounded to
    // four. The quantity format below shows decimals only where there are some.
    price.format = QStringLiteral("#,##0.00##");
    GridColumn quantity = Form::column(QStringLiteral("Adet"), QStringLiteral("Adet"), 55);
    quantity.format = QStringLiteral("#,##0.##");
    GridColumn warranty = Form::column(QStringLiteral("Garanti"), QStringLiteral("Garanti"), 55);
    warranty.checkBox = true;
    grdGecmis->setColumns({Form::column(QStringLiteral("Tarih"), QStringLiteral("Tarih"), 80),
                           Form::column(QStringLiteral("FisNo"), QStringLiteral("Fiş No"), 70),
                           Form::column(QStringLiteral("StokKodu"), QStringLiteral("Stok Kodu"), 90),
                           Form::column(QStringLiteral("StokAdi"), QStringLiteral("Stok Adı"), 200), quantity, price,
                           Form::column(QStringLiteral("DovizTipi"), QStringLiteral("PB"), 45), warranty,
                           Form::column(QStringLiteral("TakilanYer"), QStringLiteral("Takılan Yer"), 120)});
    auto *history = new QVBoxLayout;
    history->addWidget(chkTumHareketler);
    history->addWidget(grdGecmis, 1);
    auto *historyBox = new QGroupBox(QStringLiteral("Bu Tesis İle İlgili Önceki Stok İşlemleri"));
    historyBox->setObjectName(QStringLiteral("grpGecmis"));
    historyBox->setLayout(history);

    btnKaydet = Form::button(QStringLiteral("Kaydet"), QStringLiteral("btnKaydet"));
    btnKapat = Form::button(QStringLiteral("Kapat"), QStringLiteral("btnKapat"));
    auto *root = new QVBoxLayout(this);
    root->addWidget(box);
    root->addWidget(historyBox, 1);
    root->addLayout(Form::buttonRow({}, {btnKaydet, btnKapat}));
    resize(860, 720);

    connectActions();
    Action::run([this, date] {
        DropDowns::fillCurrencies(cmbDoviz, true);
        dtpTarih->setValue(date);
        // The customer's price level presets the price kind, held to the three entries: level 5
        // would select the third. If the customer is not found, the first entry stays. The flag
        // keeps priceKindChosen() out while this is set.
        if (const std::optional<CustomerStore::Customer> c = CustomerStore::load(*TDataModul::instance(), m_customerId)) {
            m_loading = true;
            cmbFiyatTipi->setCurrentIndex(qBound(0, c->priceLevel, 2));
            m_loading = false;
        }
        loadLine();
    });
    // Hidden until checkWarranty() knows whether the site is under warranty.
    lblGaranti->setVisible(false);
    // Comes after the filling, so that the presets and the loaded line do not count as changes by
    // the user.
    watchChanges(this, btnKaydet);
}

// Runs the window modally. savedLineId may be null and is written only after a save, so after a
// cancel the caller's variable keeps its value.
bool TFrm_Ariza_ParcaliEdit::open(QWidget *parent, int lineId, int recordId, int customerId, const QDate &date,
                                  const QString &voucherNumber, int month, int voucherKind, int siteId, int *savedLineId)
{
    TFrm_Ariza_ParcaliEdit w(lineId, recordId, customerId, date, voucherNumber, month, voucherKind, siteId, parent);
    const bool saved = w.exec() == QDialog::Accepted;
    if (saved && savedLineId)
        *savedLineId = w.lineId();
    return saved;
}

// The grid has two groups of caption, field and button: columns 0 to 2 and 3 to 5. A span of 2
// stretches a field over the unused button column, a span of 4 up to the end of the second field.
void TFrm_Ariza_ParcaliEdit::buildInputs(QGridLayout *g)
{
    // The caption's name comes from the field's: the three-letter prefix is replaced, so
    // edtBirimFiyat gets lblBirimFiyat.
    const auto add = [g](int row, int column, const QString &caption, QWidget *field, const QString &name, int span = 1) {
        field->setObjectName(name);
        g->addWidget(Form::caption(caption, field, QStringLiteral("lbl") + name.mid(3)), row, column);
        g->addWidget(field, row, column + 1, 1, span);
    };
    txtStokKodu = new QLineEdit;
    btnStokBul = Form::button(QStringLiteral("Stok Bul"), QStringLiteral("btnStokBul"));
    // The button takes no focus, so Tab goes from the code on to the next input and the search is
    // reached by mouse or through codeEntered().
    btnStokBul->setFocusPolicy(Qt::NoFocus);
    add(0, 0, QStringLiteral("Stok Kodu"), txtStokKodu, QStringLiteral("txtStokKodu"));
    g->addWidget(btnStokBul, 0, 2);
    dtpTarih = new DateEdit;
    add(0, 3, QStringLiteral("Tarih"), dtpTarih, QStringLiteral("dtpTarih"));
    txtStokAdi = new QLineEdit;
    txtStokAdi->setReadOnly(true);
    txtStokAdi->setFocusPolicy(Qt::NoFocus);
    add(1, 0, QStringLiteral("Stok Adı"), txtStokAdi, QStringLiteral("txtStokAdi"), 2);
    txtBirim = new QLineEdit;
    txtBirim->setReadOnly(true);
    txtBirim->setFocusPolicy(Qt::NoFocus);
    add(1, 3, QStringLiteral("Birim"), txtBirim, QStringLiteral("txtBirim"));
    txtMarka = new QLineEdit;
    add(2, 0, QStringLiteral("Marka"), txtMarka, QStringLiteral("txtMarka"), 2);
    txtSeriNo = new QLineEdit;
    add(2, 3, QStringLiteral("Seri No"), txtSeriNo, QStringLiteral("txtSeriNo"));
    txtTakilanYer = new QLineEdit;
    add(3, 0, QStringLiteral("Takılan Yer"), txtTakilanYer, QStringLiteral("txtTakilanYer"), 4);
    cmbFiyatTipi = new QComboBox;
    cmbFiyatTipi->addItems({QStringLiteral("Fiyat 1"), QStringLiteral("Fiyat 2"), QStringLiteral("Fiyat 3")});
    add(4, 0, QStringLiteral("Satış Fiyat"), cmbFiyatTipi, QStringLiteral("cmbFiyatTipi"), 2);
    cmbGaranti = new QComboBox;
    cmbGaranti->addItems({QStringLiteral("Faturaya Ekle"), QStringLiteral("Garanti Dahili")});
    add(4, 3, QStringLiteral("Faturalanacak"), cmbGaranti, QStringLiteral("cmbGaranti"));
    lblGaranti = new QLabel;
    lblGaranti->setObjectName(QStringLiteral("lblGaranti"));
    lblGaranti->setStyleSheet(QStringLiteral("QLabel { color: #C00000; font-weight: bold; }"));
    g->addWidget(lblGaranti, 5, 3, 1, 2);

    edtBirimFiyat = new MoneyEdit;
    edtBirimFiyat->setProperty("tag", 0);
    // A gross price of 100 at 18 per cent gives a net price of 84.745763. Kept with two decimals,
    // 84.75 would lead back to 100.005, so the field holds six.
    edtBirimFiyat->setMoney(PriceDecimals, Settings::current().kurusFormat());
    add(6, 0, QStringLiteral("Birim Fiyatı"), edtBirimFiyat, QStringLiteral("edtBirimFiyat"));
    cmbDoviz = new LookupCombo;
    add(6, 3, QStringLiteral("Döviz Tipi"), cmbDoviz, QStringLiteral("cmbDoviz"));
    edtKdv = new QLineEdit;
    edtKdv->setValidator(new QIntValidator(0, 100, edtKdv));
    edtKdv->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    add(7, 0, QStringLiteral("KDV %"), edtKdv, QStringLiteral("edtKdv"));
    edtKdvDahil = new MoneyEdit;
    edtKdvDahil->setReadOnly(true);
    edtKdvDahil->setFocusPolicy(Qt::NoFocus);
    btnKdv = Form::button(QStringLiteral("..."), QStringLiteral("btnKdv"));
    btnKdv->setToolTip(QStringLiteral("Kdv Hesapla"));
    btnKdv->setFixedWidth(34);
    btnKdv->setFocusPolicy(Qt::NoFocus);
    add(7, 3, QStringLiteral("( KDV Dahil Fiyatı )"), edtKdvDahil, QStringLiteral("edtKdvDahil"));
    g->addWidget(btnKdv, 7, 5);
    edtAdet = new QDoubleSpinBox;
    edtAdet->setRange(0, 999999999);
    edtAdet->setDecimals(2);
    // The Turkish locale makes the comma the decimal sign, whatever the system is set to.
    edtAdet->setLocale(QLocale(QLocale::Turkish));
    edtAdet->setButtonSymbols(QAbstractSpinBox::NoButtons);
    edtAdet->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    add(8, 0, QStringLiteral("Adet"), edtAdet, QStringLiteral("edtAdet"));
    memAciklama = new QPlainTextEdit;
    memAciklama->setFixedHeight(50);
    // Without this, Tab would put a tab character into the note instead of leaving the field.
    memAciklama->setTabChangesFocus(true);
    add(9, 0, QStringLiteral("Açıklama"), memAciklama, QStringLiteral("memAciklama"), 4);
    g->setColumnStretch(1, 1);
    g->setColumnStretch(4, 1);
}

// The event filter catches Enter in the code field. The price and VAT connections keep the gross
// price in step, so code that sets the price does not have to.
void TFrm_Ariza_ParcaliEdit::connectActions()
{
    txtStokKodu->installEventFilter(this);
    Action::connect(btnStokBul, &QPushButton::clicked, this, [this] { findCard(); });
    connect(edtBirimFiyat, &QDoubleSpinBox::valueChanged, this, [this] { showGross(); });
    connect(edtKdv, &QLineEdit::textChanged, this, [this] { showGross(); });
    // currentIndexChanged also fires when code sets the index. m_loading tells that apart from a
    // choice by the user, which alone may replace the price.
    connect(cmbFiyatTipi, &QComboBox::currentIndexChanged, this, [this] {
        if (!m_loading)
            priceKindChosen();
    });
    Action::connect(btnKdv, &QPushButton::clicked, this, [this] { calculate(); });
    Action::connect(chkTumHareketler, &QCheckBox::clicked, this, [this] { loadHistory(); });
    // Activating an earlier line takes over its price, and the value change updates the gross
    // price through the connection above. Without a valid value the price stays.
    connect(grdGecmis, &DataGrid::rowActivated, this, [this] {
        const QVariant price = grdGecmis->currentValue(QStringLiteral("BirimFiyat"));
        if (price.isValid())
            edtBirimFiyat->setValue(price.toDouble());
    });
    Action::connect(btnKaydet, &QPushButton::clicked, this, {FaultScreen, Rights::Write}, [this] { save(); });
    connect(btnKapat, &QPushButton::clicked, this, &QDialog::reject);
}

// Fills the inputs from the stored line; a new line has nothing to load and keeps the presets of
// the constructor.
void TFrm_Ariza_ParcaliEdit::loadLine()
{
    if (m_lineId <= 0)
        return;
    TDataModul &dm = *TDataModul::instance();
    const std::optional<ServiceRecords::Line> l = ServiceRecords::line(dm, m_lineId);
    if (!l) {
        // With the id back at 0 the window goes on as for a new line: checkWarranty() presets the
        // warranty and a save adds a line instead of changing the one that is gone.
        m_lineId = 0;
        Dialogs::warning(QStringLiteral("Malzeme satırı bulunamadı; başka bir bilgisayardan silinmiş olabilir."));
        return;
    }
    // Setting the price kind below would otherwise run priceKindChosen() and put the card's
    // present price into the field. The guard clears the flag on any way out, also when a query
    // throws.
    m_loading = true;
    const auto loaded = qScopeGuard([this] { m_loading = false; });
    m_stockId = l->stockId;
    // Ids up to LastServiceItem get no card prices here, and priceKindChosen() leaves their price
    // alone by the same limit. For other cards the prices are fetched now, so a later change of
    // the price kind has them at hand.
    if (m_stockId > StockStore::LastServiceItem)
        if (const std::optional<StockStore::Card> card = StockStore::load(dm, m_stockId))
            m_prices = card->sale;
    txtStokKodu->setText(l->code);
    txtStokAdi->setText(l->name);
    txtBirim->setText(l->unit);
    dtpTarih->setValue(l->date);
    txtMarka->setText(l->brand);
    txtSeriNo->setText(l->serial);
    txtTakilanYer->setText(l->place);
    cmbFiyatTipi->setCurrentIndex(qBound(0, l->priceKind, 2));
    cmbGaranti->setCurrentIndex(l->warranty ? 1 : 0);
    // The price stored with the line is shown, not the card's, which may have changed since.
    edtBirimFiyat->setValue(l->price);
    const int currency = cmbDoviz->findText(l->currency);
    // Entry 0 is the blank one, so a currency that is not found (-1) or is blank (0) falls back to
    // entry 1. If the list holds only the blank entry, qMin(1, 0) keeps that one.
    cmbDoviz->setCurrentIndex(currency > 0 ? currency : qMin(1, cmbDoviz->count() - 1));
    edtKdv->setText(QString::number(l->vat));
    edtAdet->setValue(l->quantity);
    memAciklama->setPlainText(l->note);
    showGross();
}

// A window can get more than one show event, so the flag limits the warranty check to the first.
// The short delay lets the window appear before a question opens over it; the timer is dropped if
// the window is destroyed sooner.
void TFrm_Ariza_ParcaliEdit::showEvent(QShowEvent *event)
{
    TFrm_Inherited::showEvent(event);
    if (m_warrantyChecked)
        return;
    m_warrantyChecked = true;
    showGross();
    QTimer::singleShot(100, this, [this] { Action::run([this] { checkWarranty(); }); });
}

// Asks about a warranty whose end has passed. On yes it is ended for the site and this line counts
// as outside warranty; on no the site is still treated as under warranty. A site that is not found
// counts as having none.
void TFrm_Ariza_ParcaliEdit::checkWarranty()
{
    TDataModul &dm = *TDataModul::instance();
    const std::optional<FaultSite::Site> site = FaultSite::load(dm, m_siteId);
    m_underWarranty = site && site->warranty;
    if (site && FaultSite::warrantyEndedForLine(*site, QDate::currentDate())) {
        if (Dialogs::ask(FaultSite::warrantyLineQuestion(site->warrantyEnd))) {
            FaultSite::endWarranty(dm, site->id);
            m_underWarranty = false;
        }
    }
    lblGaranti->setVisible(m_underWarranty);
    // m_underWarranty is true only when the site was loaded, so reading site here is allowed.
    if (m_underWarranty)
        lblGaranti->setText(QStringLiteral("Tesis GARANTİ BİTİŞ Tarihi = ") + site->warrantyEnd.toString(QStringLiteral("dd.MM.yyyy")));
    // Only a new line gets the preset; a stored one keeps the choice saved with it. markClean()
    // follows because the preset is not an edit by the user.
    if (m_lineId == 0) {
        cmbGaranti->setCurrentIndex(m_underWarranty ? 1 : 0);
        markClean();
    }
}

// In the code field Enter looks the card up, and codeEntered() decides where the focus goes next.
// In the other fields Enter moves on.
bool TFrm_Ariza_ParcaliEdit::enterMovesFocus() const
{
    return focusWidget() != txtStokKodu;
}

// Handles both the main Enter key and the one on the number pad. Returning true ends the event
// here, so the dialog does not react to the same key press.
bool TFrm_Ariza_ParcaliEdit::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == txtStokKodu && event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(event);
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            Action::run([this] { codeEntered(); });
            return true;
        }
    }
    return TFrm_Inherited::eventFilter(watched, event);
}

// --- the stock card -------------------------------------------------------------------------------

void TFrm_Ariza_ParcaliEdit::codeEntered()
{
    // An empty code is no error: the user passes on to the next input without a lookup, and a card
    // chosen earlier stays.
    const QString code = txtStokKodu->text().trimmed();
    if (code.isEmpty()) {
        txtMarka->setFocus();
        return;
    }
    const int id = StockStore::idOfCode(*TDataModul::instance(), code);
    if (id > 0) {
        chooseCard(id);
        txtMarka->setFocus();
        return;
    }
    // The typed code stays in the field, so findCard() can start its search with it.
    if (Dialogs::ask(NotFoundQuestion))
        findCard();
}

// The id is looked at instead of the dialog's result: with 0 no card was chosen and the line stays
// as it was.
void TFrm_Ariza_ParcaliEdit::findCard()
{
    TFrm_Stok_Bul search(txtStokKodu->text().trimmed(), this);
    search.exec();
    if (search.stokId() > 0)
        chooseCard(search.stokId());
}

// Takes a card over into the inputs. If it cannot be loaded, nothing changes, because the members
// are set only after that check. m_stockId is what save() relies on, so a card has to be chosen
// through here or come with the loaded line.
void TFrm_Ariza_ParcaliEdit::chooseCard(int stockId)
{
    TDataModul &dm = *TDataModul::instance();
    const std::optional<StockStore::Card> card = StockStore::load(dm, stockId);
    if (!card)
        return;
    m_stockId = card->id;
    m_prices = card->sale;
    txtStokKodu->setText(card->code);
    txtStokAdi->setText(card->name);
    txtBirim->setText(FaultSite::codeText(dm, card->unitId));
    edtKdv->setText(QString::number(card->vat));
    cmbDoviz->selectId(card->currencyId);
    // A card whose currency is not in the list would leave the blank entry selected; the first
    // real currency is taken then.
    if (cmbDoviz->selectedId() == 0 && cmbDoviz->count() > 1)
        cmbDoviz->setCurrentIndex(1);
    // Set directly, because choosing a card does not change the price kind and so sends no signal.
    // The clamp turns index -1, no selection, into 0, the first price.
    edtBirimFiyat->setValue(m_prices[qBound(0, cmbFiyatTipi->currentIndex(), 2)]);
    showGross();
    loadHistory();
}

// Replaces the price, typed or not, by the card's price of the chosen kind. Before a card is
// chosen the id is 0 and the field is left alone.
void TFrm_Ariza_ParcaliEdit::priceKindChosen()
{
    if (m_stockId > StockStore::LastServiceItem)
        edtBirimFiyat->setValue(m_prices[qBound(0, cmbFiyatTipi->currentIndex(), 2)]);
}

// The source takes 0 as all cards, so a missing card must not be passed as 0: with the box
// unticked and no card chosen, -1 is passed and matches nothing.
void TFrm_Ariza_ParcaliEdit::loadHistory()
{
    // All of the site's lines, or those of the chosen card (none before a card is chosen).
    const int card = chkTumHareketler->isChecked() ? 0 : (m_stockId > 0 ? m_stockId : -1);
    grdGecmis->setSource(FaultSite::stockHistorySource(m_siteId, card));
    grdGecmis->reload();
}

// The gross price is for display only and is not saved. A net price of 100 at 20 per cent shows
// 120.
void TFrm_Ariza_ParcaliEdit::showGross()
{
    edtKdvDahil->setValue(Money::withVat(edtBirimFiyat->value(), wholeNumber(edtKdv->text())));
}

// The calculator starts from the present price and returns a net price. If it is cancelled, no
// value comes back and the price stays.
void TFrm_Ariza_ParcaliEdit::calculate()
{
    if (const std::optional<double> net = TFrm_Tool_KdvHesapla::ask(this, edtBirimFiyat->value(), wholeNumber(edtKdv->text())))
        edtBirimFiyat->setValue(*net);
}

// --- saving ---------------------------------------------------------------------------------------

std::optional<double> TFrm_Ariza_ParcaliEdit::rateOfDay()
{
    // Without a currency the line is in TL, as save() writes it, and the rate is 1. An empty
    // result means that no rate could be had and the line must not be saved.
    const int currency = cmbDoviz->selectedId();
    if (currency <= 0)
        return 1.0;
    // The line's own date decides the rate, so a line entered later still gets the rate of its
    // day; an empty date means today.
    const QDate day = dtpTarih->value().isValid() ? dtpTarih->value() : QDate::currentDate();
    if (const std::optional<double> rate = ExchangeRates::dailyRate(*TDataModul::instance(), currency, day))
        return rate;
    // A foreign currency is never taken at 1: the user gives the rate of the day.
    const std::optional<QString> typed = Dialogs::inputBox(
        QStringLiteral("Döviz Kuru"),
        cmbDoviz->currentText() + QStringLiteral(" için ") + day.toString(QStringLiteral("dd.MM.yyyy"))
            + QStringLiteral(" tarihli kur kayıtlı değil.\nKuru giriniz:"));
    if (!typed)
        return std::nullopt;
    bool ok = false;
    // Accepts a decimal comma as well as a point: "34,25" becomes 34.25. With a thousands point,
    // "1.234,5" turns into "1.234.5", which is no number and is turned down, as are zero and
    // negative rates.
    const double rate = QString(*typed).trimmed().replace(u',', u'.').toDouble(&ok);
    if (!ok || rate <= 0)
        return std::nullopt;
    return rate;
}

// The checks run before anything is written. The rate comes last, because rateOfDay() may put a
// question to the user.
void TFrm_Ariza_ParcaliEdit::save()
{
    if (m_stockId <= 0) {
        Dialogs::error(QStringLiteral("Stok seçiniz!"));
        txtStokKodu->setFocus();
        return;
    }
    Require::amount(this, edtAdet, QStringLiteral("Adet Giriniz!"));
    const std::optional<double> rate = rateOfDay();
    if (!rate) {
        Dialogs::error(QStringLiteral("Döviz kuru girilmediği için kayıt yapılmadı!"));
        return;
    }
    ServiceRecords::Line l;
    // An id of 0 stands for a new line; saveProductLine() returns the id that is kept below.
    l.id = m_lineId;
    l.recordId = m_recordId;
    l.siteId = m_siteId;
    l.kind = ServiceRecords::ProductLine;
    l.date = dtpTarih->value();
    l.month = m_month;
    l.stockId = m_stockId;
    l.code = txtStokKodu->text().trimmed();
    l.name = txtStokAdi->text().trimmed();
    l.unit = txtBirim->text().trimmed();
    l.brand = txtMarka->text().trimmed();
    l.serial = txtSeriNo->text().trimmed();
    l.place = txtTakilanYer->text().trimmed();
    l.priceKind = cmbFiyatTipi->currentIndex();
    l.warranty = cmbGaranti->currentIndex() == 1;
    l.price = edtBirimFiyat->value();
    // Goes with rateOfDay(): without a selected currency the text is TL and the rate is 1. Keep
    // the two in step.
    l.currency = cmbDoviz->selectedId() > 0 ? cmbDoviz->currentText() : QStringLiteral("TL");
    l.rate = *rate;
    l.quantity = edtAdet->value();
    l.vat = wholeNumber(edtKdv->text());
    l.note = memAciklama->toPlainText();
    int id = 0;
    try {
        id = ServiceRecords::saveProductLine(*TDataModul::instance(), l, m_voucherNumber, m_voucherKind);
    } catch (const DbError &e) {
        // Not saved: the window stays open with the input.
        Dialogs::error(QStringLiteral("HATA : ") + e.message());
        return;
    } catch (const Refusal &r) {
        Dialogs::error(QStringLiteral("HATA : ") + r.text());
        return;
    }
    // Reached only after a successful save. The id is kept before accept(), since open() reads it
    // once exec() has returned, and markClean() tells the base class that nothing is left to save.
    m_lineId = id;
    markClean();
    accept();
}
