/*
 * Edits one sales or purchase invoice, new or stored, with its header, lines, discount,
 * withholding and totals. The lines live in m_lines, with m_tmpKeys running parallel to it;
 * showLines() redraws the grid from them and recalculate() derives the totals from them and the
 * inputs. Line changes stay in memory until save() builds a whole invoice and writes it. m_loading
 * and m_settingDiscount tell the signal handlers that the program, not the user, is changing a
 * field. The widgets are built first, then connected, then filled, and only after that watched for
 * changes.
 */
#include "finance/ui/TFrm_Fatura_HareketEdit.h"

#include <QCheckBox>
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
#include <QRegularExpressionValidator>
#include <QScopeGuard>
#include <QSignalBlocker>
#include <QTimeEdit>
#include <QTimer>
#include <QVBoxLayout>

#include "finance/ExchangeRates.h"
#include "finance/ui/InvoicePrint.h"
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
#include "frame/ui/WindowCatalog.h"
#include "masterdata/CustomerStore.h"
#include "masterdata/Lookups.h"
#include "masterdata/ui/DropDowns.h"
#include "masterdata/ui/TFrm_Cari_Arama.h"
#include "masterdata/ui/TFrm_Tool_KdvHesapla.h"
#include "stock/Depots.h"
#include "stock/StockStore.h"


namespace {

using Invoices::Screen;

// Prices keep what the VAT calculator hands back; quantities up to six decimals.
constexpr int PriceDecimals = 6;
// Also the precision of edtMiktar: a quantity typed with more than six decimals is cut to six by
// the spin box.
constexpr int QuantityDecimals = 6;
constexpr int RateDecimals = 4;
// Id of the home currency. Ids up to this one get the rate 1 and need no stored rate; higher ids
// are foreign currencies.
constexpr int BaseCurrency = 1;

// These two fields travel in each grid row without being columns. They lead from the current grid
// row back to its entry in m_lines, see rowOfKey().
const QString IdField = QStringLiteral("FaturaDetayId");
const QString TmpField = QStringLiteral("TmpRecNo");

int wholeNumber(const QString &text)
{
    // Empty or non-numeric text counts as 0, so callers need no check of their own: " 8 " gives 8,
    // while "" and "7,5" give 0.
    bool ok = false;
    const int n = text.trimmed().toInt(&ok);
    return ok ? n : 0;
}

MoneyEdit *totalField(const QString &name)
{
    auto *m = new MoneyEdit;
    m->setObjectName(name);
    m->setReadOnly(true);
    m->setFocusPolicy(Qt::NoFocus);
    m->setButtonSymbols(QAbstractSpinBox::NoButtons);
    // A spin box clamps setValue() to its range, so the range is wide and reaches below zero; a
    // narrower one would silently show a wrong total.
    m->setRange(-1e12, 1e12);
    return m;
}

QLineEdit *readOnlyText(const QString &name)
{
    auto *e = new QLineEdit;
    e->setObjectName(name);
    // Read-only stops typing only; setText() from the program still works, and without focus the
    // field is left out of the Tab order.
    e->setReadOnly(true);
    e->setFocusPolicy(Qt::NoFocus);
    return e;
}

GridColumn numberColumn(const QString &field, const QString &caption, int width, const QString &format, bool visible = true)
{
    GridColumn c = Form::column(field, caption, width, visible);
    c.format = format;
    return c;
}

GridColumn moneyColumn(const QString &field, const QString &caption, int width)
{
    GridColumn c = Form::column(field, caption, width);
    c.money = true;
    return c;
}

} // namespace

TFrm_Fatura_HareketEdit::TFrm_Fatura_HareketEdit(int direction, int invoiceId, int lineId, QWidget *parent)
    : TFrm_Inherited(parent)
    , m_direction(direction)
    , m_id(invoiceId)
{
    setObjectName(QStringLiteral("Frm_Fatura_HareketEdit"));
    setRightsScreen(Screen);
    setWindowTitle(QStringLiteral("Fatura Kayıt"));
    // The direction has to be settled before the widgets are built, because the title, the site
    // columns and the grid popup depend on it. If the invoice cannot be read, the window stays on
    // Sales.
    if (m_direction != Invoices::Purchase && m_direction != Invoices::Sales) {
        // The stored invoice says which way it goes.
        m_direction = Invoices::Sales;
        if (m_id > 0)
            Action::run([this] {
                if (const std::optional<Invoices::Invoice> i = Invoices::load(*TDataModul::instance(), m_id))
                    m_direction = i->direction;
            });
    }

    lblBaslik = new QLabel(Invoices::entryTitle(m_direction));
    lblBaslik->setObjectName(QStringLiteral("lblBaslik"));
    lblBaslik->setStyleSheet(QStringLiteral("QLabel { background: #2E4A6B; color: white; font-weight: bold; padding: 6px 8px; }"));

    auto *top = new QHBoxLayout;
    top->addWidget(buildHeader(), 3);
    top->addWidget(buildLineInputs(), 2);
    buildGrid();
    auto *root = new QVBoxLayout(this);
    root->addWidget(lblBaslik);
    root->addLayout(top);
    root->addWidget(grdList, 1);
    root->addWidget(buildTotals());
    resize(1280, 860);

    // This must come after the build calls, since it dereferences the widgets they create, and
    // before the filling, so that the handlers already react to what is loaded.
    connectActions();
    // The lists come first because the reset selects the base currency in one of them, and the
    // reset comes before the load so that it cannot wipe anything the load puts in.
    Action::run([this, lineId] {
        fillLists();
        resetLineInputs();
        if (m_id > 0)
            loadInvoice(lineId);
        else
            startNew();
    });
    // The watch starts after the fields are filled, and the state is then marked clean, so
    // proposed numbers and loaded values do not count as the user's changes.
    watchChanges(this, btnKaydet);
    markClean();
}

// --- the layout -------------------------------------------------------------------------------------

QWidget *TFrm_Fatura_HareketEdit::buildHeader()
{
    auto *g = new QGridLayout;
    g->setVerticalSpacing(4);
    const auto caption = [g](int row, int column, const QString &text, QWidget *buddy, const QString &name) {
        g->addWidget(Form::caption(text, buddy, name), row, column);
    };
    dtpTarih = new DateEdit;
    dtpTarih->setObjectName(QStringLiteral("dtpTarih"));
    tmSaat = new QTimeEdit;
    tmSaat->setObjectName(QStringLiteral("tmSaat"));
    tmSaat->setDisplayFormat(QStringLiteral("HH:mm"));
    caption(0, 0, QStringLiteral("Tarih / Saat"), dtpTarih, QStringLiteral("lblTarih"));
    auto *dateRow = new QHBoxLayout;
    dateRow->addWidget(dtpTarih, 1);
    dateRow->addWidget(tmSaat);
    g->addLayout(dateRow, 0, 1);

    txtFaturaSeri = new QLineEdit;
    txtFaturaSeri->setObjectName(QStringLiteral("txtFaturaSeri"));
    txtFaturaSeri->setMaxLength(16);
    txtFaturaSeri->setFixedWidth(70);
    txtFaturaNo = new QLineEdit;
    txtFaturaNo->setObjectName(QStringLiteral("txtFaturaNo"));
    // The number is a whole number.
    txtFaturaNo->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,18}")), txtFaturaNo));
    caption(1, 0, QStringLiteral("Seri / No"), txtFaturaSeri, QStringLiteral("lblFaturaNo"));
    auto *numberRow = new QHBoxLayout;
    numberRow->addWidget(txtFaturaSeri);
    numberRow->addWidget(txtFaturaNo, 1);
    g->addLayout(numberRow, 1, 1);

    chkAktif = new QCheckBox(QStringLiteral("Aktif"));
    chkAktif->setObjectName(QStringLiteral("chkAktif"));
    chkAktif->setChecked(true);
    g->addWidget(chkAktif, 0, 3);
    txtIrsaliyeNo = new QLineEdit;
    txtIrsaliyeNo->setObjectName(QStringLiteral("txtIrsaliyeNo"));
    caption(1, 2, QStringLiteral("İrsaliye No"), txtIrsaliyeNo, QStringLiteral("lblIrsaliyeNo"));
    g->addWidget(txtIrsaliyeNo, 1, 3);
    txtEFaturaNo = readOnlyText(QStringLiteral("txtEFaturaNo"));
    caption(2, 2, QStringLiteral("eFatura/eArsiv"), txtEFaturaNo, QStringLiteral("lblEFaturaNo"));
    g->addWidget(txtEFaturaNo, 2, 3);

    txtCariKod = new QLineEdit;
    txtCariKod->setObjectName(QStringLiteral("txtCariKod"));
    btnCariBul = Form::button(QStringLiteral("Cari Bul"), QStringLiteral("btnCariBul"));
    // Without focus the button is skipped by Tab, and the keyboard path runs through the typing
    // fields; the search is still reached by a click or by Enter on an unknown code.
    btnCariBul->setFocusPolicy(Qt::NoFocus);
    caption(2, 0, QStringLiteral("Cari Kodu"), txtCariKod, QStringLiteral("lblCariKod"));
    auto *customerRow = new QHBoxLayout;
    customerRow->addWidget(txtCariKod, 1);
    customerRow->addWidget(btnCariBul);
    g->addLayout(customerRow, 2, 1);
    txtUnvani = readOnlyText(QStringLiteral("txtUnvani"));
    caption(3, 0, QStringLiteral("Ünvanı"), txtUnvani, QStringLiteral("lblUnvani"));
    g->addWidget(txtUnvani, 3, 1, 1, 3);
    txtAdres = readOnlyText(QStringLiteral("txtAdres"));
    caption(4, 0, QStringLiteral("Adres"), txtAdres, QStringLiteral("lblAdres"));
    g->addWidget(txtAdres, 4, 1, 1, 3);
    txtVDaire = readOnlyText(QStringLiteral("txtVDaire"));
    caption(5, 0, QStringLiteral("V.Dairesi"), txtVDaire, QStringLiteral("lblVDaire"));
    g->addWidget(txtVDaire, 5, 1);
    txtVNo = readOnlyText(QStringLiteral("txtVNo"));
    caption(5, 2, QStringLiteral("Vergi No"), txtVNo, QStringLiteral("lblVNo"));
    g->addWidget(txtVNo, 5, 3);
    memAciklama = new QPlainTextEdit;
    memAciklama->setObjectName(QStringLiteral("memAciklama"));
    memAciklama->setFixedHeight(48);
    // Tab leaves the note for the next field instead of putting a tab character into it.
    memAciklama->setTabChangesFocus(true);
    caption(6, 0, QStringLiteral("Açıklama"), memAciklama, QStringLiteral("lblAciklama"));
    g->addWidget(memAciklama, 6, 1, 1, 3);
    g->setColumnStretch(1, 3);
    g->setColumnStretch(3, 2);

    auto *box = new QGroupBox(QStringLiteral(" Kayıt Bilgileri "));
    box->setObjectName(QStringLiteral("grpKayit"));
    box->setLayout(g);
    return box;
}

QWidget *TFrm_Fatura_HareketEdit::buildLineInputs()
{
    auto *g = new QGridLayout;
    g->setVerticalSpacing(4);
    const auto add = [g](int row, int column, const QString &text, QWidget *field, const QString &name, int span = 1) {
        field->setObjectName(name);
        // The label's name is made from the field's by swapping the three-letter prefix: "cmbDepo"
        // gives "lblDepo". Names passed to this helper therefore need a prefix of exactly three
        // letters.
        g->addWidget(Form::caption(text, field, QStringLiteral("lbl") + name.mid(3)), row, column);
        g->addWidget(field, row, column + 1, 1, span);
    };
    cmbDepo = new LookupCombo;
    add(0, 0, QStringLiteral("Depo Adı"), cmbDepo, QStringLiteral("cmbDepo"), 2);
    chkSerbestFatura = new QCheckBox(QStringLiteral("Serbest Fatura"));
    chkSerbestFatura->setObjectName(QStringLiteral("chkSerbestFatura"));
    g->addWidget(chkSerbestFatura, 0, 3);

    cmbDoviz = new LookupCombo;
    add(1, 0, QStringLiteral("Para Birimi"), cmbDoviz, QStringLiteral("cmbDoviz"));
    edtDovizKuru = new QDoubleSpinBox;
    edtDovizKuru->setRange(0, 1e9);
    edtDovizKuru->setDecimals(RateDecimals);
    // The Turkish locale sets the decimal comma, so 1.25 is shown and typed as "1,25".
    edtDovizKuru->setLocale(QLocale(QLocale::Turkish));
    edtDovizKuru->setButtonSymbols(QAbstractSpinBox::NoButtons);
    edtDovizKuru->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    add(1, 3, QStringLiteral("Döviz Kuru"), edtDovizKuru, QStringLiteral("edtDovizKuru"));

    txtStokKodu = new QLineEdit;
    add(2, 0, QStringLiteral("Stok Kodu"), txtStokKodu, QStringLiteral("txtStokKodu"));
    btnStokBul = Form::button(QStringLiteral("..."), QStringLiteral("btnStokBul"));
    btnStokBul->setToolTip(QStringLiteral("Stok Bul"));
    btnStokBul->setFixedWidth(34);
    btnStokBul->setFocusPolicy(Qt::NoFocus);
    g->addWidget(btnStokBul, 2, 2, Qt::AlignLeft);
    txtStokAdi = new QLineEdit;
    add(3, 0, QStringLiteral("Stok Adı"), txtStokAdi, QStringLiteral("txtStokAdi"), 3);

    edtBirimFiyat = new MoneyEdit;
    edtBirimFiyat->setProperty("tag", 0);
    // The field holds six decimals whatever the settings' format shows, so a net price from the
    // VAT calculator is not cut to two.
    edtBirimFiyat->setMoney(PriceDecimals, Settings::current().kurusFormat());
    add(4, 0, QStringLiteral("Birim Fiyatı"), edtBirimFiyat, QStringLiteral("edtBirimFiyat"));
    btnKdvHesapla = Form::button(QStringLiteral("..."), QStringLiteral("btnKdvHesapla"));
    btnKdvHesapla->setToolTip(QStringLiteral("Kdv Hesapla"));
    btnKdvHesapla->setFixedWidth(34);
    btnKdvHesapla->setFocusPolicy(Qt::NoFocus);
    g->addWidget(btnKdvHesapla, 4, 2, Qt::AlignLeft);
    edtKdv = new QLineEdit;
    // The validator still lets the field be empty while typing; wholeNumber() reads that as 0
    // percent.
    edtKdv->setValidator(new QIntValidator(0, 100, edtKdv));
    edtKdv->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    add(4, 3, QStringLiteral("Kdv%"), edtKdv, QStringLiteral("edtKdv"));

    edtMiktar = new QDoubleSpinBox;
    edtMiktar->setRange(0, 1e9);
    edtMiktar->setDecimals(QuantityDecimals);
    edtMiktar->setLocale(QLocale(QLocale::Turkish));
    edtMiktar->setButtonSymbols(QAbstractSpinBox::NoButtons);
    edtMiktar->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    add(5, 0, QStringLiteral("Miktar"), edtMiktar, QStringLiteral("edtMiktar"));
    txtBirim = readOnlyText(QStringLiteral("txtBirim"));
    add(5, 3, QStringLiteral("Birim"), txtBirim, QStringLiteral("txtBirim"));

    btnUrunEkle = Form::button(QStringLiteral("Ürün Ekle"), QStringLiteral("btnUrunEkle"));
    btnUrunSil = Form::button(QStringLiteral("Ürün Sil"), QStringLiteral("btnUrunSil"));
    btnIptalEt = Form::button(QStringLiteral("İptal Et"), QStringLiteral("btnIptalEt"));
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(btnUrunEkle);
    buttons->addWidget(btnUrunSil);
    buttons->addWidget(btnIptalEt);
    g->addLayout(buttons, 6, 0, 1, 5);
    g->setColumnStretch(1, 1);
    g->setColumnStretch(4, 1);

    auto *box = new QGroupBox(QStringLiteral("Stok Bilgileri"));
    box->setObjectName(QStringLiteral("grpStok"));
    box->setLayout(g);
    return box;
}

void TFrm_Fatura_HareketEdit::buildGrid()
{
    // Without the currency setting the price, currency and rate columns are hidden and the TL
    // columns remain. The columns are set up once here, so both conditions must be known by now.
    const bool currencies = Settings::current().flag(QStringLiteral("DovizKurDurum"));
    const bool sites = m_direction == Invoices::Sales;
    grdList = new DataGrid;
    grdList->setObjectName(QStringLiteral("grdList"));
    grdList->setColumns({
        Form::column(QStringLiteral("DepoAdi"), QStringLiteral("Depo Adı"), 110),
        Form::column(QStringLiteral("TesisKodu"), QStringLiteral("Tesis Kodu"), 70, sites),
        Form::column(QStringLiteral("TesisAdi"), QStringLiteral("Tesis Adı"), 130, sites),
        Form::column(QStringLiteral("StokKodu"), QStringLiteral("Stok Kodu"), 90),
        Form::column(QStringLiteral("StokAdi"), QStringLiteral("Stok Adı"), 200),
        Form::column(QStringLiteral("StokBirim"), QStringLiteral("Birim"), 50),
        numberColumn(QStringLiteral("Adet"), QStringLiteral("Miktar"), 65, QStringLiteral("#,##0.######")),
        numberColumn(QStringLiteral("BirimFiyat"), QStringLiteral("Birim Fiyat"), 90, QStringLiteral("#,##0.00####"), currencies),
        Form::column(QStringLiteral("DovizTipi"), QStringLiteral("PB"), 40, currencies),
        numberColumn(QStringLiteral("DovizKuru"), QStringLiteral("Döviz Kuru"), 70, QStringLiteral("#,##0.0000"), currencies),
        numberColumn(QStringLiteral("BirimFiyatTL"), QStringLiteral("Birim Fiyat(TL)"), 95, QStringLiteral("#,##0.00####")),
        moneyColumn(QStringLiteral("AraToplamTL"), QStringLiteral("Ara Toplam(TL)"), 100),
        Form::column(QStringLiteral("KdvOran"), QStringLiteral("Kdv%"), 45),
        moneyColumn(QStringLiteral("KdvTutarTL"), QStringLiteral("Kdv Tutar(TL)"), 95),
        moneyColumn(QStringLiteral("ToplamTutarTL"), QStringLiteral("Toplam Tutar(TL)"), 105),
    });
    grdList->installPopup(m_direction == Invoices::Purchase ? QStringLiteral("CariFatura_Genel_Giris")
                                                            : QStringLiteral("CariFatura_Genel_Cikis"));
    grdList->setFooterVisible(true);
    // m_lines is still empty here, but the call already gives the grid its field names, including
    // the two key fields that have no column.
    showLines();
}

QWidget *TFrm_Fatura_HareketEdit::buildTotals()
{
    auto *g = new QGridLayout;
    g->setVerticalSpacing(3);
    const auto caption = [g](int row, int column, const QString &text, QWidget *buddy, const QString &name) {
        g->addWidget(Form::caption(text, buddy, name), row, column);
    };
    edtFaturaTutar = totalField(QStringLiteral("edtFaturaTutar"));
    caption(0, 0, QStringLiteral("Fatura Tutar"), edtFaturaTutar, QStringLiteral("lblFaturaTutar"));
    g->addWidget(edtFaturaTutar, 0, 1, 1, 2);
    chkKdvDahil = new QCheckBox(QStringLiteral("KDV Tutarı Kadar İndirim Uygula"));
    chkKdvDahil->setObjectName(QStringLiteral("chkKdvDahil"));
    g->addWidget(chkKdvDahil, 1, 0, 1, 3);
    edtIndirimOran = new QDoubleSpinBox;
    edtIndirimOran->setObjectName(QStringLiteral("edtIndirimOran"));
    edtIndirimOran->setRange(0, 100);
    edtIndirimOran->setDecimals(2);
    edtIndirimOran->setPrefix(QStringLiteral("% "));
    edtIndirimOran->setLocale(QLocale(QLocale::Turkish));
    edtIndirimOran->setButtonSymbols(QAbstractSpinBox::NoButtons);
    edtIndirimOran->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    edtIndirimTutar = new MoneyEdit;
    edtIndirimTutar->setObjectName(QStringLiteral("edtIndirimTutar"));
    edtIndirimTutar->setButtonSymbols(QAbstractSpinBox::NoButtons);
    // A discount is entered as a positive amount; unlike the totals, this field does not go below
    // zero.
    edtIndirimTutar->setRange(0, 1e12);
    caption(2, 0, QStringLiteral("İndirim Tutar"), edtIndirimTutar, QStringLiteral("lblIndirimTutar"));
    g->addWidget(edtIndirimOran, 2, 1);
    g->addWidget(edtIndirimTutar, 2, 2);
    edtAraToplam = totalField(QStringLiteral("edtAraToplam"));
    caption(3, 0, QStringLiteral("Ara Toplam"), edtAraToplam, QStringLiteral("lblAraToplam"));
    g->addWidget(edtAraToplam, 3, 1, 1, 2);

    // The form has room for three VAT rates, matching the three slots recalculate() reads. Slot 0
    // becomes "edtKdvOran1" and "edtKdvTutar1" in grid row 0.
    for (int i = 0; i < 3; ++i) {
        edtKdvOran[i] = readOnlyText(QStringLiteral("edtKdvOran%1").arg(i + 1));
        edtKdvOran[i]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        edtKdvOran[i]->setFixedWidth(50);
        edtKdvTutar[i] = totalField(QStringLiteral("edtKdvTutar%1").arg(i + 1));
        caption(i, 3, QStringLiteral("Kdv %"), edtKdvOran[i], QStringLiteral("lblKdvOran%1").arg(i + 1));
        g->addWidget(edtKdvOran[i], i, 4);
        g->addWidget(edtKdvTutar[i], i, 5);
    }
    edtToplamKdv = totalField(QStringLiteral("edtToplamKdv"));
    caption(3, 3, QStringLiteral("Toplam Kdv"), edtToplamKdv, QStringLiteral("lblToplamKdv"));
    g->addWidget(edtToplamKdv, 3, 4, 1, 2);

    chkTevkifat = new QCheckBox(QStringLiteral("Tevkifat"));
    chkTevkifat->setObjectName(QStringLiteral("chkTevkifat"));
    g->addWidget(chkTevkifat, 0, 6);
    // Both halves of the withholding fraction accept whole numbers from 0 to 100, at most three
    // digits; 5 and 10 read as 5/10.
    const auto ratio = [](const QString &name) {
        auto *e = new QLineEdit;
        e->setObjectName(name);
        e->setValidator(new QIntValidator(0, 100, e));
        e->setMaxLength(3);
        e->setFixedWidth(40);
        e->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        return e;
    };
    edtOranPay = ratio(QStringLiteral("edtOranPay"));
    edtOranPayda = ratio(QStringLiteral("edtOranPayda"));
    auto *ratioRow = new QHBoxLayout;
    ratioRow->addWidget(edtOranPay);
    ratioRow->addWidget(new QLabel(QStringLiteral("/")));
    ratioRow->addWidget(edtOranPayda);
    ratioRow->addStretch(1);
    g->addLayout(ratioRow, 0, 7);
    edtTevkifatTutar = totalField(QStringLiteral("edtTevkifatTutar"));
    caption(1, 6, QStringLiteral("Tevkifat Tutar"), edtTevkifatTutar, QStringLiteral("lblTevkifatTutar"));
    g->addWidget(edtTevkifatTutar, 1, 7);
    edtGenelToplam = totalField(QStringLiteral("edtGenelToplam"));
    edtGenelToplam->setStyleSheet(QStringLiteral("QDoubleSpinBox { font-weight: bold; }"));
    caption(2, 6, QStringLiteral("Genel Toplam"), edtGenelToplam, QStringLiteral("lblGenelToplam"));
    g->addWidget(edtGenelToplam, 2, 7);
    chkEFatura = new QCheckBox(QStringLiteral("E Fatura"));
    chkEFatura->setObjectName(QStringLiteral("chkEFatura"));
    chkEFaturaIade = new QCheckBox(QStringLiteral("E Fatura İade"));
    chkEFaturaIade->setObjectName(QStringLiteral("chkEFaturaIade"));
    // It stays hidden until "E Fatura" is ticked; the handler in connectActions() shows it and
    // also unticks it again.
    chkEFaturaIade->setVisible(false);
    auto *eRow = new QHBoxLayout;
    eRow->addWidget(chkEFatura);
    eRow->addWidget(chkEFaturaIade);
    eRow->addStretch(1);
    g->addLayout(eRow, 3, 6, 1, 2);

    // In a button text "&&" shows one ampersand; a single one would mark a shortcut letter.
    btnKaydet = Form::button(QStringLiteral("Kaydet && Yazdır"), QStringLiteral("btnKaydet"));
    btnKaydet->setMinimumHeight(40);
    chkYazdir = new QCheckBox(QStringLiteral("Faturayı Yazdır"));
    chkYazdir->setObjectName(QStringLiteral("chkYazdir"));
    btnSil = Form::button(QStringLiteral("Fatura Sil"), QStringLiteral("btnSil"));
    btnKapat = Form::button(QStringLiteral("Kapat"), QStringLiteral("btnKapat"));
    auto *saveColumn = new QVBoxLayout;
    saveColumn->addWidget(btnKaydet);
    saveColumn->addWidget(chkYazdir);
    saveColumn->addWidget(btnSil);
    saveColumn->addWidget(btnKapat);
    saveColumn->addStretch(1);
    g->addLayout(saveColumn, 0, 8, 4, 1);
    g->setColumnStretch(2, 1);
    g->setColumnStretch(5, 1);
    g->setColumnStretch(7, 1);

    auto *box = new QGroupBox;
    box->setObjectName(QStringLiteral("grpToplam"));
    box->setLayout(g);
    return box;
}

void TFrm_Fatura_HareketEdit::connectActions()
{
    // These six fields handle Enter themselves in eventFilter(). enterMovesFocus() names the same
    // six, so a field added here belongs there too, or the general Enter handling will compete
    // with its own.
    txtCariKod->installEventFilter(this);
    txtStokKodu->installEventFilter(this);
    edtIndirimOran->installEventFilter(this);
    edtIndirimTutar->installEventFilter(this);
    edtOranPay->installEventFilter(this);
    edtOranPayda->installEventFilter(this);

    Action::connect(btnCariBul, &QPushButton::clicked, this, [this] { findCustomer(); });
    Action::connect(btnStokBul, &QPushButton::clicked, this, [this] { findCard(); });
    Action::connect(btnKdvHesapla, &QPushButton::clicked, this, [this] { calculateVat(); });
    // activated comes only from a pick by the user. Setting the currency from code therefore does
    // not replace the rate, which editCurrentLine() relies on to keep the line's own rate.
    connect(cmbDoviz, &QComboBox::activated, this, [this] { Action::run([this] { currencyChosen(); }); });
    connect(chkSerbestFatura, &QCheckBox::toggled, this, [this](bool on) { freeLineToggled(on); });
    cmbDepo->setMissingTextHandler([this](const QString &name) { Action::run([this, name] { depotNameMissing(name); }); });

    Action::connect(btnUrunEkle, &QPushButton::clicked, this, {Screen, Rights::Write}, [this] { addLine(); });
    // Deleting a line is checked against a screen of its own, so a user may be able to add lines
    // and still not remove them.
    Action::connect(btnUrunSil, &QPushButton::clicked, this, {Invoices::LineDeleteScreen, Rights::Delete},
                    [this] { removeCurrentLine(); });
    Action::connect(btnIptalEt, &QPushButton::clicked, this, [this] { resetLineInputs(); });
    connect(grdList, &DataGrid::rowActivated, this,
            [this] { Action::run({Screen, Rights::Write}, [this] { editCurrentLine(); }); });

    connect(chkAktif, &QCheckBox::toggled, this, [this](bool on) { activeToggled(on); });
    connect(chkYazdir, &QCheckBox::toggled, this, [this](bool on) { printToggled(on); });
    // The return box is unticked when it is hidden, so a mark the user can no longer see does not
    // stay set.
    connect(chkEFatura, &QCheckBox::toggled, this, [this](bool on) {
        chkEFaturaIade->setVisible(on);
        if (!on)
            chkEFaturaIade->setChecked(false);
    });
    connect(chkKdvDahil, &QCheckBox::toggled, this, [this](bool on) { Action::run([this, on] { vatInclusiveToggled(on); }); });
    connect(chkTevkifat, &QCheckBox::toggled, this, [this](bool on) { Action::run([this, on] { withholdingToggled(on); }); });
    // A discount field the user typed in counts when it is left (or on Enter, see eventFilter()).
    connect(edtIndirimOran, &QDoubleSpinBox::valueChanged, this, [this] { m_percentTyped = !m_settingDiscount; });
    // valueChanged also fires when the program sets the value. m_settingDiscount is up during such
    // changes, so the flag ends up true only after typing.
    connect(edtIndirimTutar, &QDoubleSpinBox::valueChanged, this, [this] { m_amountTyped = !m_settingDiscount; });
    // editingFinished also fires when the field is merely left. Without the flag, tabbing through
    // would call discountEdited() and make this field the deciding one.
    connect(edtIndirimOran, &QAbstractSpinBox::editingFinished, this, [this] {
        if (m_percentTyped)
            discountEdited(true);
    });
    connect(edtIndirimTutar, &QAbstractSpinBox::editingFinished, this, [this] {
        if (m_amountTyped)
            discountEdited(false);
    });
    // textEdited fires for typing but not for setText() or clear(), so filling the ratio from a
    // customer or an invoice does not start a calculation halfway.
    for (QLineEdit *ratio : {edtOranPay, edtOranPayda})
        connect(ratio, &QLineEdit::textEdited, this, [this] { Action::run([this] { recalculate(); }); });

    Action::connect(btnKaydet, &QPushButton::clicked, this, {Screen, Rights::Write}, [this] { save(); });
    Action::connect(btnSil, &QPushButton::clicked, this, {Screen, Rights::Delete}, [this] { removeInvoice(); });
    connect(btnKapat, &QPushButton::clicked, this, &QDialog::reject);
}

// --- opening ----------------------------------------------------------------------------------------

void TFrm_Fatura_HareketEdit::fillLists()
{
    TDataModul &dm = *TDataModul::instance();
    cmbDoviz->setItems(Lookups::currencies(dm, true));
    cmbDoviz->selectId(BaseCurrency);
    cmbDepo->setItems(Depots::items(dm));
}

void TFrm_Fatura_HareketEdit::startNew()
{
    const QDateTime now = QDateTime::currentDateTime();
    dtpTarih->setValue(now.date());
    // Seconds are dropped so that the stored time equals the "HH:mm" on the screen.
    tmSaat->setTime(QTime(now.time().hour(), now.time().minute()));
    // Without a proposal both fields stay empty, and save() insists on a number being typed.
    if (const std::optional<Invoices::NumberProposal> p = Invoices::proposeNumber(*TDataModul::instance(), m_direction)) {
        txtFaturaSeri->setText(p->series);
        txtFaturaNo->setText(p->number);
    }
    const ProgramSettings &s = Settings::current();
    chkYazdir->setChecked(m_direction == Invoices::Purchase ? s.YazdirFaturaGiris : s.YazdirFaturaCikis);
    // Called directly because toggled fires only on a change: the box starts unticked, so a
    // setting of false would otherwise leave "Kaydet && Yazdır" on the button.
    printToggled(chkYazdir->isChecked());
}

void TFrm_Fatura_HareketEdit::loadInvoice(int lineId)
{
    const std::optional<Invoices::Invoice> loaded = Invoices::load(*TDataModul::instance(), m_id);
    if (!loaded) {
        // Forgetting the id turns the window into one for a new invoice, so a later save() does
        // not aim at the record that is gone.
        m_id = 0;
        Dialogs::warning(QStringLiteral("Fatura bulunamadı; başka bir bilgisayardan silinmiş olabilir."));
        startNew();
        return;
    }
    // While this is set the handlers neither recalculate nor clear inputs. The guard lowers it on
    // every way out, an exception included; if it stayed up, totals would stop following the
    // user's changes.
    m_loading = true;
    const auto done = qScopeGuard([this] { m_loading = false; });
    const Invoices::Invoice &i = *loaded;
    // The whole record is kept because invoiceFromInputs() starts from it; fields without an input
    // survive a save that way.
    m_loaded = i;
    m_direction = i.direction;
    lblBaslik->setText(Invoices::entryTitle(m_direction));
    // The customer goes first: chooseCustomer() also sets the withholding, its ratio and the print
    // box from the customer's card, and the invoice's own values below must overwrite them.
    chooseCustomer(i.customerId);
    txtFaturaSeri->setText(i.series);
    txtFaturaNo->setText(i.number);
    showElectronicNumber(i);
    dtpTarih->setValue(i.date);
    tmSaat->setTime(i.time);
    memAciklama->setPlainText(i.note);
    txtIrsaliyeNo->setText(i.dispatchList);
    chkAktif->setChecked(i.active);
    // The box starts ticked, so for an active invoice toggled does not fire; the direct call sets
    // the caption in both cases.
    activeToggled(i.active);
    // save() compares against this to refuse making a stored passive invoice active again.
    m_loadedActive = i.active;
    m_eState = i.eState;
    // The invoice's own discount and withholding win over the customer's.
    chkKdvDahil->setChecked(i.pricesIncludeVat);
    // A stored percentage above 0 makes the percent field the deciding one; otherwise the amount
    // decides. This matches what invoiceFromInputs() writes, where at most one of the two is
    // filled.
    m_discountByPercent = i.discountPercent > 0;
    showDiscount(i.discountAmount, i.discountPercent);
    // The box is set before the ratio: unticking it runs withholdingToggled(), which clears both
    // ratio fields and would wipe values filled in earlier.
    chkTevkifat->setChecked(i.withholding);
    edtOranPay->setText(i.ratioNumerator > 0 ? QString::number(i.ratioNumerator) : QString());
    edtOranPayda->setText(i.ratioDenominator > 0 ? QString::number(i.ratioDenominator) : QString());
    chkYazdir->setChecked(false);
    printToggled(false);
    m_lines = i.lines;
    // Each stored line gets the key -1, because it is found by its database id; the list must
    // still have one entry for each line.
    m_tmpKeys.clear();
    for (int n = 0; n < m_lines.size(); ++n)
        m_tmpKeys << -1;
    showLines();
    // m_loading is still up, so a fourth VAT rate in a stored invoice is not announced while the
    // window opens.
    recalculate();
    if (lineId > 0)
        grdList->selectWhere(IdField, lineId);
    // Locking comes last, after the handlers that enable and disable some of the same fields have
    // run.
    if (locked())
        lockInputs();
}

void TFrm_Fatura_HareketEdit::showElectronicNumber(const Invoices::Invoice &invoice)
{
    // Trimming removes the joining space when one part is empty, and with both empty the field
    // stays blank.
    const QString text = (invoice.eSeries + u' ' + invoice.eNumber).trimmed();
    txtEFaturaNo->setText(text);
}

// Save and delete are not disabled here; they stay clickable and answer with the reason from
// save() and removeInvoice(). The print box and "Kapat" also keep working.
void TFrm_Fatura_HareketEdit::lockInputs()
{
    // Sent electronically: shown as it was sent.
    for (QWidget *w : std::initializer_list<QWidget *>{
             dtpTarih, tmSaat, txtFaturaSeri, txtFaturaNo, txtIrsaliyeNo, chkAktif, txtCariKod, btnCariBul, memAciklama,
             cmbDepo, chkSerbestFatura, cmbDoviz, edtDovizKuru, txtStokKodu, btnStokBul, txtStokAdi, edtBirimFiyat,
             btnKdvHesapla, edtKdv, edtMiktar, btnUrunEkle, btnUrunSil, btnIptalEt, chkKdvDahil, edtIndirimOran,
             edtIndirimTutar, chkTevkifat, edtOranPay, edtOranPayda})
        w->setEnabled(false);
}

void TFrm_Fatura_HareketEdit::showEvent(QShowEvent *event)
{
    TFrm_Inherited::showEvent(event);
    // A window can get more than one show event, for instance after being hidden; the question
    // about the rates belongs to the first one only.
    if (m_shown)
        return;
    m_shown = true;
    // The zero timer runs the question from the event loop, once the show event is finished,
    // instead of opening a modal box in the middle of it.
    QTimer::singleShot(0, this, [this] { Action::run([this] { askDailyRate(); }); });
}

void TFrm_Fatura_HareketEdit::askDailyRate()
{
    // The setting is tested first, so without currency support the rates are not looked up at all.
    // Saying no has no lasting effect here: the next invoice window asks again while rates are
    // needed.
    if (!Settings::current().flag(QStringLiteral("DovizKurDurum")))
        return;
    if (!ExchangeRates::todayNeedsRates(*TDataModul::instance()))
        return;
    if (Dialogs::ask(DailyRateQuestion))
        WindowCatalog::exec(this, QStringLiteral("TFrm_DovizKur_Giris"), {});
}

// --- keys -------------------------------------------------------------------------------------------

bool TFrm_Fatura_HareketEdit::enterMovesFocus() const
{
    QWidget *f = focusWidget();
    // For the two spin boxes the focus widget may be the box or the editor inside it, so both are
    // tested. With no focus widget at all the result is true.
    return f != txtCariKod && f != txtStokKodu && f != edtOranPay && f != edtOranPayda && !edtIndirimOran->isAncestorOf(f)
           && f != edtIndirimOran && !edtIndirimTutar->isAncestorOf(f) && f != edtIndirimTutar;
}

bool TFrm_Fatura_HareketEdit::eventFilter(QObject *watched, QEvent *event)
{
    // Only key presses are handled here; everything else goes to the base class unchanged.
    if (event->type() != QEvent::KeyPress)
        return TFrm_Inherited::eventFilter(watched, event);
    const int key = static_cast<QKeyEvent *>(event)->key();
    const bool enter = key == Qt::Key_Return || key == Qt::Key_Enter;
    if (enter && watched == txtCariKod) {
        Action::run([this] { customerCodeEntered(); });
        // Returning true ends the key press here. Passed on, the same Enter could also move the
        // focus or press a button of the window.
        return true;
    }
    if (enter && watched == txtStokKodu) {
        Action::run([this] { stockCodeEntered(); });
        return true;
    }
    const bool discount = watched == edtIndirimOran || watched == edtIndirimTutar;
    if (discount && enter) {
        // Enter in one discount field clears the other; only once there is an invoice amount.
        if (m_totals.total > 0)
            discountEdited(watched == edtIndirimOran);
        // Enter is swallowed even when there is no amount yet, so it has no effect rather than a
        // different one.
        return true;
    }
    // Delete in either discount field removes the whole discount, not one digit; Backspace still
    // edits the text.
    if (discount && key == Qt::Key_Delete) {
        discountCleared();
        return true;
    }
    if (enter && (watched == edtOranPay || watched == edtOranPayda)) {
        // The result is brought up to date before the focus moves on, so leaving the ratio by
        // Enter always shows the matching totals.
        Action::run([this] { recalculate(); });
        focusNextChild();
        return true;
    }
    return TFrm_Inherited::eventFilter(watched, event);
}

// --- the customer -----------------------------------------------------------------------------------

void TFrm_Fatura_HareketEdit::customerCodeEntered()
{
    // An empty code just moves on and keeps the chosen customer. A known code loads the customer,
    // and an unknown one offers the search; after a "no" the focus stays on the code for
    // correction.
    const QString code = txtCariKod->text().trimmed();
    if (code.isEmpty()) {
        focusNextChild();
        return;
    }
    if (const int id = Invoices::customerIdOfCode(*TDataModul::instance(), code); id > 0) {
        chooseCustomer(id);
        focusNextChild();
        return;
    }
    if (Dialogs::ask(CustomerNotFoundQuestion))
        findCustomer();
}

void TFrm_Fatura_HareketEdit::findCustomer()
{
    TFrm_Cari_Arama search(CustomerStore::AllKinds, this);
    search.exec();
    // Closing the search without a choice leaves the present customer in place.
    if (search.selectedId() > 0)
        chooseCustomer(search.selectedId());
}

void TFrm_Fatura_HareketEdit::chooseCustomer(int customerId)
{
    // Typing a code, the search and the loading of an invoice all end up here. An id that cannot
    // be loaded changes nothing, so the earlier customer's data never mixes with a new id.
    const std::optional<CustomerStore::Customer> c = CustomerStore::load(*TDataModul::instance(), customerId);
    if (!c)
        return;
    m_customerId = c->id;
    txtCariKod->setText(c->code);
    txtUnvani->setText(c->title);
    txtAdres->setText(c->address);
    txtVDaire->setText(c->taxOffice);
    txtVNo->setText(c->taxNumber);
    // The level is used by chooseCard() as an index into the card's sale prices, so it is held to
    // 0..2: a level of 5 becomes 2 and -1 becomes 0. Lines already entered and the price now in
    // the input are not repriced.
    m_priceKind = qBound(0, c->priceLevel, 2);
    // The minimum is only remembered here; save() uses it once the grand total is known.
    m_withholdingMinimumOn = c->withholdingAboveAmount;
    m_withholdingMinimum = c->withholdingAmount;
    {
        // With signals on, changing the box would run withholdingToggled(), which may clear the
        // ratio and recalculates with half of the customer's data. The blocker ends with this
        // block.
        const QSignalBlocker quiet(chkTevkifat);
        chkTevkifat->setChecked(c->withholding);
    }
    // A ratio part of 0 is shown as an empty field, which wholeNumber() reads back as 0.
    edtOranPay->setText(c->ratioNumerator > 0 ? QString::number(c->ratioNumerator) : QString());
    edtOranPayda->setText(c->ratioDenominator > 0 ? QString::number(c->ratioDenominator) : QString());
    chkEFatura->setChecked(c->eInvoiceUser);
    chkEFaturaIade->setChecked(false);
    // An e-invoice user gets the document electronically, not on paper.
    chkYazdir->setChecked(!c->eInvoiceUser);
    // During a load the invoice's own values are still to come, and loadInvoice() calculates once
    // at its end.
    if (!m_loading)
        recalculate();
}

// --- the line inputs --------------------------------------------------------------------------------

void TFrm_Fatura_HareketEdit::stockCodeEntered()
{
    const QString code = txtStokKodu->text().trimmed();
    // On a free line the code is plain text without a card behind it, so it is not looked up.
    if (code.isEmpty() || chkSerbestFatura->isChecked()) {
        focusNextChild();
        return;
    }
    if (const int id = StockStore::idOfCode(*TDataModul::instance(), code); id > 0) {
        chooseCard(id);
        return;
    }
    if (Dialogs::ask(StockNotFoundQuestion))
        findCard();
}

void TFrm_Fatura_HareketEdit::findCard()
{
    QVariant chosen;
    // A false result means the window could not be opened. Closing it without a choice returns
    // true with `chosen` still at 0, and the line inputs stay as they are.
    if (!WindowCatalog::exec(this, QStringLiteral("TFrm_Stok_Bul"), txtStokKodu->text().trimmed(), "stokId", &chosen)) {
        Dialogs::warning(WindowCatalog::notInstalledText());
        return;
    }
    if (chosen.toInt() > 0)
        chooseCard(chosen.toInt());
}

void TFrm_Fatura_HareketEdit::chooseCard(int stockId)
{
    TDataModul &dm = *TDataModul::instance();
    const std::optional<StockStore::Card> card = StockStore::load(dm, stockId);
    if (!card)
        return;
    m_stockId = card->id;
    // The sale prices are kept beside the card id, so that the price of the customer's level can
    // be picked from them below.
    m_salePrices = card->sale;
    txtStokKodu->setText(card->code);
    txtStokAdi->setText(card->name);
    QString unit;
    // The card holds the unit as an id, so its text is looked up in the code list. Id 0 means no
    // unit and leaves the field empty, even if the list has an entry with that id.
    for (const auto &[text, id] : Lookups::codes(dm, StockStore::UnitCodes))
        if (id == card->unitId && id > 0)
            unit = text;
    txtBirim->setText(unit);
    edtKdv->setText(QString::number(card->vat));
    // The currency is selected before the rate is read, because the rate depends on the selection.
    // A card without a currency counts as TL; a missing rate becomes 0, which addLine() refuses
    // for a foreign currency.
    cmbDoviz->selectId(card->currencyId > 0 ? card->currencyId : BaseCurrency);
    edtDovizKuru->setValue(rateOfDay(cmbDoviz->selectedId()).value_or(0));
    // Purchases start from the card's purchase price, sales from the price of the customer's
    // level. With level 1 this is the second sale price, since the index starts at 0.
    edtBirimFiyat->setValue(m_direction == Invoices::Purchase ? card->purchase : m_salePrices[m_priceKind]);
    edtBirimFiyat->setFocus();
    edtBirimFiyat->selectAll();
}

std::optional<double> TFrm_Fatura_HareketEdit::rateOfDay(int currencyId) const
{
    // This also covers 0, when no currency is selected. An empty result further down means that
    // the day has no stored rate.
    if (currencyId <= BaseCurrency)
        return 1.0;
    // The rate follows the invoice date, not the day of typing; today stands in only while the
    // date field holds no valid date.
    const QDate day = dtpTarih->value().isValid() ? dtpTarih->value() : QDate::currentDate();
    return ExchangeRates::dailyRate(*TDataModul::instance(), currencyId, day);
}

void TFrm_Fatura_HareketEdit::currencyChosen()
{
    // A currency without a stored rate for the day is not taken at 1: the rate stays to be typed.
    edtDovizKuru->setValue(rateOfDay(cmbDoviz->selectedId()).value_or(0));
}

void TFrm_Fatura_HareketEdit::freeLineToggled(bool free)
{
    cmbDepo->setEnabled(!free && !locked());
    btnStokBul->setEnabled(!free && !locked());
    // editCurrentLine() fills the inputs itself while loading, so they must not be cleared here;
    // only the enabled state is set.
    if (m_loading)
        return;
    // A free line has neither depot nor stock card, so a card chosen earlier is dropped together
    // with its texts. Unticking the box does not bring them back.
    if (free) {
        cmbDepo->selectId(0);
        m_stockId = 0;
        txtStokKodu->clear();
        txtStokAdi->clear();
        txtBirim->clear();
    }
}

void TFrm_Fatura_HareketEdit::calculateVat()
{
    // The calculator starts from the typed price and VAT rate. An empty result leaves the price as
    // it was.
    if (const std::optional<double> net = TFrm_Tool_KdvHesapla::ask(this, edtBirimFiyat->value(), wholeNumber(edtKdv->text())))
        edtBirimFiyat->setValue(*net);
}

void TFrm_Fatura_HareketEdit::depotNameMissing(const QString &name)
{
    if (!Dialogs::ask(name + QStringLiteral(" Eklensin mi?")))
        return;
    // Adding a depot needs the right for the depot screen, which is checked on its own here; being
    // allowed to write invoices is not enough.
    Action::run({Depots::Screen, Rights::Write}, [this, name] {
        QVariant saved;
        if (!WindowCatalog::exec(this, QStringLiteral("TFrm_Depo_DepoEdit"), name, "depoId", &saved)) {
            Dialogs::warning(WindowCatalog::notInstalledText());
            return;
        }
        // The list is refilled before selecting, since the new depot is not in the old items. The
        // saved id is the sure way to find it; without one the typed name is tried.
        cmbDepo->setItems(Depots::items(*TDataModul::instance()));
        if (saved.toInt() > 0)
            cmbDepo->selectId(saved.toInt());
        else
            cmbDepo->selectText(name);
    });
}

void TFrm_Fatura_HareketEdit::resetLineInputs()
{
    // With -1 here the next addLine() appends. Forgetting this after a change would make the next
    // product overwrite the line just edited.
    m_editRow = -1;
    m_stockId = 0;
    {
        // The signal is blocked and freeLineToggled() called directly below, so it runs exactly
        // once, whether or not the box was ticked before.
        const QSignalBlocker quiet(chkSerbestFatura);
        chkSerbestFatura->setChecked(false);
    }
    freeLineToggled(false);
    cmbDepo->selectId(0);
    cmbDoviz->selectId(BaseCurrency);
    edtDovizKuru->setValue(1);
    txtStokKodu->clear();
    txtStokAdi->clear();
    txtBirim->clear();
    edtBirimFiyat->setValue(0);
    // 18 is the starting VAT rate until a card is chosen or the user types another one.
    edtKdv->setText(QStringLiteral("18"));
    edtMiktar->setValue(1);
    btnUrunEkle->setText(QStringLiteral("Ürün Ekle"));
}

// --- the lines --------------------------------------------------------------------------------------

void TFrm_Fatura_HareketEdit::addLine()
{
    // Serves both adding and changing: m_editRow tells which. A free line needs only a name, while
    // a stock line needs a depot and a card; quantity and rate are checked for both.
    const bool free = chkSerbestFatura->isChecked();
    if (free) {
        Require::text(this, txtStokAdi, QStringLiteral("Stok Adı Giriniz!"));
    } else {
        // The combo can hold typed text that differs from its current item. The text is compared
        // as well, so a half-typed name is not saved as the depot selected before.
        if (cmbDepo->selectedId() <= 0 || cmbDepo->currentText().trimmed() != cmbDepo->itemText(cmbDepo->currentIndex())) {
            Dialogs::warning(QStringLiteral("Depo seçiniz!"));
            cmbDepo->setFocus();
            return;
        }
        if (m_stockId <= 0) {
            Dialogs::warning(QStringLiteral("Stok Seçiniz!"));
            btnStokBul->setFocus();
            return;
        }
    }
    if (edtMiktar->value() == 0) {
        Dialogs::warning(QStringLiteral("Miktar Giriniz!"));
        edtMiktar->setFocus();
        return;
    }
    const int currency = cmbDoviz->selectedId();
    // The base currency needs no rate; for a foreign one a rate of 0 would turn every TL amount of
    // the line into 0.
    if (currency > BaseCurrency && edtDovizKuru->value() <= 0) {
        Dialogs::warning(QStringLiteral("Döviz Kuru Giriniz!"));
        edtDovizKuru->setFocus();
        return;
    }
    TDataModul &dm = *TDataModul::instance();
    // The minimum stock message informs and does not stop: the line is added afterwards all the
    // same.
    if (!free && m_direction == Invoices::Sales && Settings::current().flag(QStringLiteral("StokMinUyari")))
        if (const QString warning = StockStore::minimumWarning(dm, m_stockId); !warning.isEmpty())
            Dialogs::warning(QString(warning).replace(u'\r', u'\n'));

    // A changed line starts from its old content, so what has no input here, such as the database
    // id and the site, is kept.
    Invoices::Line l = m_editRow >= 0 ? m_lines.at(m_editRow) : Invoices::Line();
    l.depotId = free ? 0 : cmbDepo->selectedId();
    l.depotName = free ? QString() : cmbDepo->currentText();
    l.stockId = free ? 0 : m_stockId;
    l.code = txtStokKodu->text().trimmed();
    l.name = txtStokAdi->text().trimmed();
    l.unit = txtBirim->text().trimmed();
    l.priceKind = m_priceKind;
    l.price = edtBirimFiyat->value();
    // The line stores the currency as text, not as an id; editCurrentLine() looks it up again by
    // that text.
    l.currency = currency > 0 ? cmbDoviz->currentText() : QStringLiteral("TL");
    // In the base currency the rate is 1 whatever the field says, so a leftover 35 from another
    // product does not multiply the price.
    l.rate = currency > BaseCurrency ? edtDovizKuru->value() : 1.0;
    l.quantity = edtMiktar->value();
    l.vat = wholeNumber(edtKdv->text());
    // A new line gets its temporary key in the same step, which keeps both lists the same length.
    // A changed line keeps the key it has.
    if (m_editRow >= 0) {
        m_lines[m_editRow] = l;
    } else {
        m_lines << l;
        m_tmpKeys << m_nextTmpKey++;
    }
    // The row is worked out before resetLineInputs() sets m_editRow to -1. When a fourth line is
    // appended, the size is 4 and the row 3.
    const int row = m_editRow >= 0 ? m_editRow : int(m_lines.size()) - 1;
    m_linesChanged = true;
    showLines();
    // showLines() has replaced the grid rows, so the line is selected again by its key: the
    // database id when it is stored, the temporary key when it is not.
    if (m_lines.at(row).id > 0)
        grdList->selectWhere(IdField, m_lines.at(row).id);
    else
        grdList->selectWhere(TmpField, m_tmpKeys.at(row));
    recalculate();
    resetLineInputs();
    txtStokKodu->setFocus();
}

int TFrm_Fatura_HareketEdit::rowOfKey(int detailId, int tmpKey) const
{
    // A positive database id decides alone; the temporary key counts only without one. So (57, -1)
    // finds the line with id 57, (0, 3) the unsaved line with key 3, and (0, -1) finds nothing.
    for (int n = 0; n < m_lines.size(); ++n)
        if ((detailId > 0 && m_lines.at(n).id == detailId) || (detailId <= 0 && tmpKey > 0 && m_tmpKeys.at(n) == tmpKey))
            return n;
    return -1;
}

void TFrm_Fatura_HareketEdit::editCurrentLine()
{
    if (grdList->currentRowIndex() < 0)
        return;
    bool okId = false, okTmp = false;
    const int detailId = grdList->currentValue(IdField).toInt(&okId);
    const int tmpKey = grdList->currentValue(TmpField).toInt(&okTmp);
    // The line is found by its keys and not by the grid's row index, so the grid's order does not
    // have to match m_lines. A key that does not convert to a number counts as not found.
    const int row = okId && okTmp ? rowOfKey(detailId, tmpKey) : -1;
    if (row < 0) {
        Dialogs::warning(QStringLiteral("Düzenleme işleminde bir hata oluştu!"));
        resetLineInputs();
        return;
    }
    // The reset has to come before m_editRow is set, because it puts it back to -1. It also clears
    // what an earlier, unfinished edit left in the inputs.
    resetLineInputs();
    const Invoices::Line &l = m_lines.at(row);
    m_editRow = row;
    m_loading = true;
    const auto done = qScopeGuard([this] { m_loading = false; });
    // No depot is the mark of a free line. The direct call that follows is needed because toggled
    // stays silent when the box already has the right state.
    chkSerbestFatura->setChecked(l.depotId <= 0);
    freeLineToggled(l.depotId <= 0);
    cmbDepo->selectId(l.depotId);
    m_stockId = l.stockId;
    // Ids up to LastServiceItem are not loaded as cards; for them m_salePrices keeps its earlier
    // content. The price shown comes from the line in either case.
    if (l.stockId > StockStore::LastServiceItem)
        if (const std::optional<StockStore::Card> card = StockStore::load(*TDataModul::instance(), l.stockId))
            m_salePrices = card->sale;
    txtStokKodu->setText(l.code);
    txtStokAdi->setText(l.name);
    txtBirim->setText(l.unit);
    const int currency = cmbDoviz->findText(l.currency);
    // Index 0 and "not found" (-1) both fall back to the base currency, so an unknown currency
    // text does not leave the combo without a selection.
    cmbDoviz->setCurrentIndex(currency > 0 ? currency : cmbDoviz->findData(BaseCurrency));
    // The line keeps the rate it was entered with; the day's rate is not read again. It changes
    // only if the user picks a currency or types a rate.
    edtDovizKuru->setValue(l.rate);
    edtBirimFiyat->setValue(l.price);
    edtKdv->setText(QString::number(l.vat));
    edtMiktar->setValue(l.quantity);
    // The caption tells the user that the button now replaces the line; resetLineInputs() puts the
    // old caption back.
    btnUrunEkle->setText(QStringLiteral("Ürün Değiştir"));
    edtBirimFiyat->setFocus();
}

void TFrm_Fatura_HareketEdit::removeCurrentLine()
{
    if (m_lines.isEmpty() || grdList->currentRowIndex() < 0) {
        Dialogs::warning(QStringLiteral("Silinecek kayıt bulunamadı!"));
        return;
    }
    const int row = rowOfKey(grdList->currentValue(IdField).toInt(), grdList->currentValue(TmpField).toInt());
    if (row < 0)
        return;
    if (!Dialogs::ask(LineDeleteQuestion))
        return;
    // The stored line goes with the next "Kaydet"; closing without saving keeps it.
    m_lines.removeAt(row);
    // Both lists lose the same index. If they slipped against each other, rowOfKey() would return
    // a different unsaved line than the one selected.
    m_tmpKeys.removeAt(row);
    // If the line being edited is removed, the inputs are reset. If an earlier one goes, the index
    // moves up with its line: editing row 4 and deleting row 1 leaves 3.
    if (m_editRow == row)
        resetLineInputs();
    else if (m_editRow > row)
        --m_editRow;
    m_linesChanged = true;
    showLines();
    recalculate();
}

void TFrm_Fatura_HareketEdit::showLines()
{
    // The names must stand in the same order as the values appended below; inserting one without
    // the other shifts every column after it.
    static const QStringList fields{IdField,
                                    TmpField,
                                    QStringLiteral("DepoAdi"),
                                    QStringLiteral("TesisKodu"),
                                    QStringLiteral("TesisAdi"),
                                    QStringLiteral("StokKodu"),
                                    QStringLiteral("StokAdi"),
                                    QStringLiteral("StokBirim"),
                                    QStringLiteral("Adet"),
                                    QStringLiteral("BirimFiyat"),
                                    QStringLiteral("DovizTipi"),
                                    QStringLiteral("DovizKuru"),
                                    QStringLiteral("BirimFiyatTL"),
                                    QStringLiteral("AraToplamTL"),
                                    QStringLiteral("KdvOran"),
                                    QStringLiteral("KdvTutarTL"),
                                    QStringLiteral("ToplamTutarTL")};
    QVector<QVector<QVariant>> rows;
    for (int n = 0; n < m_lines.size(); ++n) {
        const Invoices::Line &l = m_lines.at(n);
        const double amount = l.amount();
        const double vat = InvoiceTotals::lineVat(amount, l.vat);
        // The unit price in TL is price times rate: 10 at a rate of 30 shows 300. The last value
        // adds the VAT to the line amount and rounds: 100 with 18 VAT gives 118. A missing
        // temporary key reads as -1.
        rows.append({l.id, m_tmpKeys.value(n, -1), l.depotName, l.siteCode, l.siteName, l.code, l.name, l.unit, l.quantity,
                     l.price, l.currency, l.rate, l.price * l.rate, amount, l.vat, vat, Money::round(amount + vat)});
    }
    grdList->setRows(fields, rows);
}

// --- the totals -------------------------------------------------------------------------------------

InvoiceTotals::Input TFrm_Fatura_HareketEdit::totalsInput() const
{
    // Used for both the calculation and the saving, so the stored discount and ratio are the ones
    // the shown totals come from.
    InvoiceTotals::Input in;
    for (const Invoices::Line &l : m_lines)
        in.lines << InvoiceTotals::Line{l.price, l.rate, l.quantity, l.vat};
    in.pricesIncludeVat = chkKdvDahil->isChecked();
    // At most one discount is passed on. With prices including VAT neither is, since the discount
    // then follows from the calculation.
    if (!in.pricesIncludeVat) {
        // The field the user typed in decides; the other one shows what follows from it.
        if (m_discountByPercent)
            in.discountPercent = edtIndirimOran->value();
        else
            in.discountAmount = edtIndirimTutar->value();
    }
    in.withholding = chkTevkifat->isChecked();
    in.ratioNumerator = wholeNumber(edtOranPay->text());
    in.ratioDenominator = wholeNumber(edtOranPayda->text());
    return in;
}

void TFrm_Fatura_HareketEdit::recalculate()
{
    const InvoiceTotals::Input in = totalsInput();
    // The result is kept because eventFilter() needs the total and save() the status and the grand
    // total.
    m_totals = InvoiceTotals::compute(in);
    const InvoiceTotals::Result &r = m_totals;
    edtFaturaTutar->setValue(r.total);
    // With prices including VAT the discount is the gap between the two totals: 118 gross against
    // 100 shows 18. Otherwise the fields are rewritten only after a successful calculation with a
    // discount, so a refused entry stays visible for correction.
    if (in.pricesIncludeVat)
        showDiscount(r.grossTotal - r.total, r.discountPercent);
    else if (r.ok() && (in.discountAmount > 0 || in.discountPercent > 0))
        showDiscount(r.discount, r.discountPercent);
    edtAraToplam->setValue(r.subTotal);
    for (int i = 0; i < 3; ++i) {
        // An unused slot, or one at 0 percent, shows an empty rate field instead of a 0.
        edtKdvOran[i]->setText(r.rates[i] > 0 ? QString::number(r.rates[i]) : QString());
        edtKdvTutar[i]->setValue(r.vat[i]);
    }
    edtToplamKdv->setValue(r.vatTotal);
    edtTevkifatTutar->setValue(r.withheld);
    edtGenelToplam->setValue(r.grandTotal);
    // The fourth VAT rate is told at once; the other statuses when saving.
    if (r.status == InvoiceTotals::FourthRate && !m_loading)
        Dialogs::warning(InvoiceTotals::statusText(r.status));
}

void TFrm_Fatura_HareketEdit::showDiscount(double amount, double percent)
{
    // The handlers run inside setValue(), so the flag must be up around both calls. The typed
    // marks are cleared afterwards as well, because setting an equal value fires no signal and
    // would leave an old mark standing.
    m_settingDiscount = true;
    edtIndirimTutar->setValue(amount);
    edtIndirimOran->setValue(percent);
    m_settingDiscount = false;
    m_amountTyped = false;
    m_percentTyped = false;
}

void TFrm_Fatura_HareketEdit::discountEdited(bool byPercent)
{
    // The choice of field lasts until the other one is edited. If an amount decides and the
    // percentage comes out as 33.3333, the field shows 33.33, but the next calculation reads the
    // amount again and no rounding error builds up.
    m_discountByPercent = byPercent;
    if (byPercent)
        showDiscount(0, edtIndirimOran->value());
    else
        showDiscount(edtIndirimTutar->value(), 0);
    Action::run([this] { recalculate(); });
}

void TFrm_Fatura_HareketEdit::discountCleared()
{
    // With the amount deciding and both fields at 0 the calculation has no discount, and
    // recalculate() does not write into the fields again.
    m_discountByPercent = false;
    showDiscount(0, 0);
    Action::run([this] { recalculate(); });
}

void TFrm_Fatura_HareketEdit::vatInclusiveToggled(bool on)
{
    // While the box is on the discount is a result, so typing into it is closed off.
    edtIndirimOran->setEnabled(!on && !locked());
    edtIndirimTutar->setEnabled(!on && !locked());
    // The derived discount is wiped when the box goes off; otherwise it would be read as one the
    // user had typed.
    if (!on && !m_loading) {
        showDiscount(0, 0);
        m_discountByPercent = false;
    }
    if (!m_loading)
        recalculate();
}

void TFrm_Fatura_HareketEdit::withholdingToggled(bool on)
{
    // Turning withholding off drops the ratio. Code that sets both must therefore tick the box
    // first, as loadInvoice() does, or block the signal, as chooseCustomer() does.
    if (!on) {
        edtOranPay->clear();
        edtOranPayda->clear();
    }
    if (!m_loading)
        recalculate();
}

void TFrm_Fatura_HareketEdit::activeToggled(bool active)
{
    chkAktif->setText(active ? QStringLiteral("Aktif") : QStringLiteral("Pasif"));
    // When the user makes an invoice passive, printing is switched off with it, and made active
    // again it is switched on. A load sets the print box itself.
    if (!m_loading)
        chkYazdir->setChecked(active);
}

void TFrm_Fatura_HareketEdit::printToggled(bool print)
{
    btnKaydet->setText(print ? QStringLiteral("Kaydet && Yazdır") : QStringLiteral("Kaydet"));
}

// --- saving and deleting ----------------------------------------------------------------------------

bool TFrm_Fatura_HareketEdit::hasUnsavedChanges() const
{
    // The lines live in m_lines and not in an input field, so their changes need a flag of their
    // own beside the base class's check.
    return m_linesChanged || TFrm_Inherited::hasUnsavedChanges();
}

Invoices::Invoice TFrm_Fatura_HareketEdit::invoiceFromInputs() const
{
    // For a stored invoice this carries over the fields that the window does not show; the
    // assignments below replace the rest.
    Invoices::Invoice i = m_loaded;
    i.id = m_id;
    i.direction = m_direction;
    i.customerId = m_customerId;
    i.userId = 0;
    i.series = txtFaturaSeri->text().trimmed();
    i.number = txtFaturaNo->text().trimmed();
    i.date = dtpTarih->value();
    i.time = tmSaat->time();
    i.note = memAciklama->toPlainText().trimmed();
    i.dispatchList = txtIrsaliyeNo->text().trimmed();
    i.active = chkAktif->isChecked();
    // Only the deciding discount field has a value here. Storing both would lose which one the
    // user typed, and loadInvoice() reads that from the percentage.
    const InvoiceTotals::Input in = totalsInput();
    i.discountAmount = in.discountAmount;
    i.discountPercent = in.discountPercent;
    i.pricesIncludeVat = in.pricesIncludeVat;
    i.withholding = in.withholding;
    i.ratioNumerator = in.ratioNumerator;
    i.ratioDenominator = in.ratioDenominator;
    // A new invoice typed by hand is not part of a bulk run, so those fields are reset explicitly.
    if (m_id <= 0) {
        i.bulkMaintenance = false;
        i.bulkCount = 0;
        i.bulkAmount = 0;
        i.bulkText.clear();
    }
    i.lines = m_lines;
    // Each line takes the invoice date, so changing the date on a stored invoice moves its old
    // lines along.
    for (Invoices::Line &l : i.lines)
        l.date = i.date;
    return i;
}

void TFrm_Fatura_HareketEdit::save()
{
    // The checks run from the state of the invoice to its content, and each one returns before
    // anything is written. The focus goes to the input concerned where there is one.
    if (locked()) {
        Dialogs::error(Invoices::LockedText);
        return;
    }
    if (m_id > 0 && !m_loadedActive && chkAktif->isChecked()) {
        Dialogs::error(Invoices::ReactivateText);
        return;
    }
    if (m_lines.isEmpty()) {
        Dialogs::warning(Invoices::NoLinesText);
        return;
    }
    Require::date(this, dtpTarih, QStringLiteral("Fatura Tarihi Giriniz"));
    // An empty number and "000" both convert to 0 and are refused. The field's limit of 18 digits
    // keeps the value inside 64 bits.
    if (txtFaturaNo->text().trimmed().toLongLong() == 0) {
        Dialogs::warning(QStringLiteral("Fatura Numarası Giriniz"));
        txtFaturaNo->setFocus();
        return;
    }
    if (m_customerId <= 0) {
        Dialogs::warning(QStringLiteral("Cari Kart Seçiniz!"));
        btnCariBul->setFocus();
        return;
    }
    // Calculated once more, so that the checks below and the stored values rest on the fields as
    // they are now and not on the last event that happened to recalculate.
    recalculate();
    if (!m_totals.ok()) {
        if (m_totals.status != InvoiceTotals::FourthRate) // that one was just shown
            Dialogs::warning(InvoiceTotals::statusText(m_totals.status));
        return;
    }
    // The customer's minimum is compared with the grand total just calculated. The user may go on
    // regardless; a "no" returns to the window with everything still typed in.
    if (Invoices::belowWithholdingMinimum(chkTevkifat->isChecked(), m_withholdingMinimumOn, m_withholdingMinimum,
                                          m_totals.grandTotal)
        && !Dialogs::ask(Invoices::withholdingMinimumQuestion(m_withholdingMinimum)))
        return;

    TDataModul &dm = *TDataModul::instance();
    const Invoices::Invoice invoice = invoiceFromInputs();
    Invoices::Saved saved;
    try {
        saved = Invoices::save(dm, invoice);
    } catch (const Refusal &r) {
        // Nothing written: the window stays open with everything typed.
        Dialogs::error(r.text());
        // The refusal is recognised by its text, so the comparison must use the same constant that
        // Invoices::save() reports.
        if (r.text() == Invoices::NumberInUseText)
            txtFaturaNo->setFocus();
        return;
    } catch (const DbError &e) {
        Dialogs::error(QStringLiteral("Kaydedilemedi: ") + e.message());
        return;
    }
    m_id = saved.id;
    m_savedId = saved.id;
    // The window is marked clean as soon as the data is stored, before numbering and printing, so
    // that closing it later does not ask about changes already saved.
    m_linesChanged = false;
    markClean();
    // Numbering moves on only after a successful save that reports a new sale; a refused or failed
    // one uses up no number.
    if (saved.newSales)
        Invoices::advanceNumbering(dm, invoice);
    // print() reads the invoice back from the database by its id, so it has to follow the save.
    // The window closes after the preview returns.
    if (chkYazdir->isChecked())
        InvoicePrint::print(this, saved.id, false, false);
    accept();
}

void TFrm_Fatura_HareketEdit::removeInvoice()
{
    if (locked()) {
        Dialogs::error(Invoices::LockedText);
        return;
    }
    if (!Dialogs::ask(Invoices::DeleteQuestion))
        return;
    // An invoice never saved has no row to delete; in that case the answer simply discards what
    // was typed. Clearing the change marks keeps the closing window from asking about unsaved
    // input.
    if (m_id > 0)
        Invoices::remove(*TDataModul::instance(), m_id);
    m_linesChanged = false;
    markClean();
    accept();
}
