/*
 * Puts a panel of filters above a grid of stock movements and lets a row open the document it came
 * from. The constructor creates the widgets, fills the depots and connects the signals last, while
 * the first query waits for prepareForShow. search() turns the filter widgets into a ReportFilter,
 * gives the grid a source made from it and reloads, then can return to a row by its key.
 * openDocument maps the kind of the current row to a window name, runs that window and searches
 * again with the key it kept.
 */
#include "stock/ui/TFrm_Stok_HareketRapor.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "frame/DataModule.h"
#include "frame/Rights.h"
#include "frame/Settings.h"
#include "frame/ui/Action.h"
#include "frame/ui/DataGrid.h"
#include "frame/ui/Editors.h"
#include "frame/ui/Form.h"
#include "frame/ui/ListWindow.h"
#include "frame/ui/LookupCombo.h"
#include "frame/ui/WindowCatalog.h"
#include "stock/Depots.h"
#include "stock/StockMovements.h"

namespace {
using StockMovements::KeyField;
using StockMovements::Screen;

// The name is set here because the widget is made without a parent and gets its place only when
// the filter layout is installed.
DateEdit *dateFilter(const QString &name)
{
    auto *d = new DateEdit;
    d->setObjectName(name);
    // Cleared so that the box starts without a date the user did not choose; search() passes
    // whatever the box then holds as a bound of the range.
    d->clearDate();
    return d;
}

// For numbers that need a pattern of their own, such as quantities, unit prices and the exchange
// rate; lira totals go through money() instead.
GridColumn formatted(const QString &field, const QString &caption, int width, const QString &format)
{
    GridColumn c = Form::column(field, caption, width);
    c.format = format;
    return c;
}

// Lira totals share one width and the money flag of the column, so no pattern is given for them
// here.
GridColumn money(const QString &field, const QString &caption)
{
    GridColumn c = Form::column(field, caption, 100);
    c.money = true;
    return c;
}

const QString Quantity = QStringLiteral("#,##0.####");
} // namespace

// Maps by kind alone, so it can be asked without a window or a row. openDocument relies on the
// empty result to stop quietly. A new kind needs a case here, or its rows will open nothing.
QString TFrm_Stok_HareketRapor::documentWindow(int kind)
{
    switch (kind) {
    case StockMovements::FaultVoucher:
        return QStringLiteral("TFrm_Ariza_Edit");
    case StockMovements::MaintenanceVoucher:
        return QStringLiteral("TFrm_Bakim_Edit");
    case StockMovements::Invoice:
        return QStringLiteral("TFrm_Fatura_HareketEdit");
    // Both kinds share one window, which is why openDocument also hands over KayitTipi: the window
    // name no longer tells them apart.
    case StockMovements::DispatchNote:
    case StockMovements::Transfer:
        return QStringLiteral("TFrm_Depo_HareketEdit");
    default:
        return QString();
    }
}

// The order matters: the filters and the grid must exist before they are laid out, and the depots
// must be in their list before connectActions, or filling them could start a search while the
// window is still being built.
TFrm_Stok_HareketRapor::TFrm_Stok_HareketRapor(QWidget *parent)
    : TFrm_Inherited(parent)
{
    setObjectName(QStringLiteral("Frm_Stok_HareketRapor"));
    setRightsScreen(Screen);
    setWindowTitle(QStringLiteral("Stok Hareket Raporu"));

    QLayout *filters = buildFilters();
    buildList();
    btnRaporlar = Form::button(QStringLiteral("Raporlar"), QStringLiteral("btnRaporlar"));
    btnKapat = Form::button(QStringLiteral("Kapat"), QStringLiteral("btnKapat"));

    // Installed on the window at once, so the filter widgets, created without a parent, become its
    // children when their layout is added below.
    auto *root = new QVBoxLayout(this);
    root->addLayout(filters);
    // The stretch of 1 gives the grid the spare height; the filters and the button row keep their
    // own.
    root->addWidget(grdList, 1);
    root->addLayout(Form::buttonRow({}, {btnRaporlar, btnKapat}));
    resize(1280, 720);

    Action::run([this] { cmbDepo->setItems(Depots::items(*TDataModul::instance())); });
    connectActions();
}

// Returns a layout that has no owner yet; the constructor has to add it to the root layout. Four
// pairs of caption and field fill grid columns 0 to 7, and the query buttons stand in column 8.
QLayout *TFrm_Stok_HareketRapor::buildFilters()
{
    cmbKayitTipi = new QComboBox;
    cmbKayitTipi->setObjectName(QStringLiteral("cmbKayitTipi"));
    // Index i above 0 is the kind 9 + i.
    cmbKayitTipi->addItem(QStringLiteral("Tümü"));
    // The kinds must follow each other without a gap and in rising order, because search()
    // computes the kind back from the list position instead of storing it with the entry.
    for (int kind = StockMovements::FaultVoucher; kind <= StockMovements::Transfer; ++kind)
        cmbKayitTipi->addItem(StockMovements::kindText(kind));
    cmbIslemTipi = new QComboBox;
    cmbIslemTipi->setObjectName(QStringLiteral("cmbIslemTipi"));
    // The position in this list is itself passed on as the direction, 0 being both, so the order
    // of the entries must not change without search().
    cmbIslemTipi->addItems({QStringLiteral("Tümü"), StockMovements::directionText(StockMovements::In),
                            StockMovements::directionText(StockMovements::Out)});
    cmbDepo = new LookupCombo;
    cmbDepo->setObjectName(QStringLiteral("cmbDepo"));
    dtTarih1 = dateFilter(QStringLiteral("dtTarih1"));
    dtTarih2 = dateFilter(QStringLiteral("dtTarih2"));
    txtBelgeNo = Form::filterEdit(QStringLiteral("txtBelgeNo"));
    txtStokKodu = Form::filterEdit(QStringLiteral("txtStokKodu"));
    txtStokAdi = Form::filterEdit(QStringLiteral("txtStokAdi"));
    txtCariKod = Form::filterEdit(QStringLiteral("txtCariKod"));
    txtUnvani = Form::filterEdit(QStringLiteral("txtUnvani"));
    txtTesisAdi = Form::filterEdit(QStringLiteral("txtTesisAdi"));
    btnSorgula = Form::button(QStringLiteral("Sorgula"), QStringLiteral("btnSorgula"));
    btnSorguTemizle = Form::button(QStringLiteral("Sorguyu\rTemizle"), QStringLiteral("btnSorguTemizle"));

    // Joins both dates in one widget, so that the pair fits the single field place that cell()
    // offers.
    QWidget *dates = Form::dateRange(dtTarih1, dtTarih2);

    auto *g = new QGridLayout;
    // One logical column takes two grid columns, the caption at column * 2 and the field just
    // after it: the date range at logical column 3 lands in grid columns 6 and 7.
    const auto cell = [g](int row, int column, const QString &caption, QWidget *field, const QString &name) {
        g->addWidget(Form::caption(caption, field, name), row, column * 2);
        g->addWidget(field, row, column * 2 + 1);
    };
    cell(0, 0, QStringLiteral("Kayıt Tipi"), cmbKayitTipi, QStringLiteral("lblKayitTipi"));
    cell(0, 1, QStringLiteral("İşlem Tipi"), cmbIslemTipi, QStringLiteral("lblIslemTipi"));
    cell(0, 2, QStringLiteral("Depo"), cmbDepo, QStringLiteral("lblDepo"));
    cell(0, 3, QStringLiteral("Tarih"), dates, QStringLiteral("lblTarih"));
    cell(1, 0, QStringLiteral("Belge Seri/No"), txtBelgeNo, QStringLiteral("lblBelgeNo"));
    cell(1, 1, QStringLiteral("Stok Kodu"), txtStokKodu, QStringLiteral("lblStokKodu"));
    cell(1, 2, QStringLiteral("Stok Adı"), txtStokAdi, QStringLiteral("lblStokAdi"));
    cell(2, 0, QStringLiteral("Cari Kodu"), txtCariKod, QStringLiteral("lblCariKod"));
    cell(2, 1, QStringLiteral("Cari Unvanı"), txtUnvani, QStringLiteral("lblUnvani"));
    cell(2, 2, QStringLiteral("Tesis Adı"), txtTesisAdi, QStringLiteral("lblTesisAdi"));
    auto *queryButtons = new QVBoxLayout;
    queryButtons->addWidget(btnSorgula);
    queryButtons->addWidget(btnSorguTemizle);
    // Takes up the height left over from the three rows, so the two buttons stay together at the
    // top.
    queryButtons->addStretch(1);
    g->addLayout(queryButtons, 0, 8, 3, 1);
    // The odd columns hold the fields, so extra width goes to them and the captions stay as narrow
    // as their text.
    for (int c : {1, 3, 5, 7})
        g->setColumnStretch(c, 1);
    return g;
}

// Runs once, from the constructor, so the exchange rate setting read below is fixed for the life
// of the window and a later change shows in the next one opened.
void TFrm_Stok_HareketRapor::buildList()
{
    grdList = new DataGrid(this);
    grdList->setObjectName(QStringLiteral("grdList"));
    using Form::column;
    GridColumn warranty = column(QStringLiteral("Garanti"), QStringLiteral("Garanti"), 55);
    warranty.checkBox = true;
    // The first four columns start hidden. They are here for the code: the key finds a row again
    // after a reload, and the kind, record and detail numbers tell openDocument what to open.
    QList<GridColumn> columns{
        column(KeyField, QStringLiteral("Id"), -1, false),
        column(QStringLiteral("KayitTipi"), QStringLiteral("Kayıt Tipi No"), -1, false),
        column(QStringLiteral("KayitId"), QStringLiteral("Kayıt Id"), -1, false),
        column(QStringLiteral("DetayId"), QStringLiteral("Detay Id"), -1, false),
        column(QStringLiteral("KayitTipiAck"), QStringLiteral("Kayıt Tipi"), 85),
        column(QStringLiteral("IslemTipiAck"), QStringLiteral("İşlem Tipi"), 60),
        column(QStringLiteral("Tarih"), QStringLiteral("Tarih"), 80),
        column(QStringLiteral("BelgeSeri"), QStringLiteral("Belge Seri"), 60),
        column(QStringLiteral("BelgeNo"), QStringLiteral("Belge No"), 80),
        column(QStringLiteral("CariKod"), QStringLiteral("Cari Kodu"), 80),
        column(QStringLiteral("Unvani"), QStringLiteral("Ünvanı"), 180),
        column(QStringLiteral("TesisAdi"), QStringLiteral("Tesis Adı"), 140),
        column(QStringLiteral("DepoAdi"), QStringLiteral("Depo Adı"), 110),
        column(QStringLiteral("StokKodu"), QStringLiteral("Stok Kodu"), 100),
        column(QStringLiteral("StokAdi"), QStringLiteral("Stok Adı"), 180),
        column(QStringLiteral("StokBirim"), QStringLiteral("Birim"), 50),
        warranty,
    };
    // Prices in the document's currency only where the firm works with exchange rates; otherwise
    // the columns are not there at all (not even in the column chooser).
    if (Settings::current().flag(QStringLiteral("DovizKurDurum")))
        columns << formatted(QStringLiteral("BirimFiyat"), QStringLiteral("Birim Fiyat"), 85, QStringLiteral("#,##0.00##"))
                << column(QStringLiteral("DovizTipi"), QStringLiteral("PB"), 40)
                << formatted(QStringLiteral("DovizKuru"), QStringLiteral("Döviz Kur"), 70, QStringLiteral("#,##0.0000"));
    // Added after the optional currency columns, so the lira figures end the row whether or not
    // those are present.
    columns << formatted(QStringLiteral("GirisAdet"), QStringLiteral("Giriş Adet"), 70, Quantity)
            << formatted(QStringLiteral("CikisAdet"), QStringLiteral("Çıkış Adet"), 70, Quantity)
            << column(QStringLiteral("KdvOran"), QStringLiteral("Kdv %"), 45)
            << formatted(QStringLiteral("BirimFiyatTL"), QStringLiteral("Birim Fiyat TL"), 90, QStringLiteral("#,##0.00##"))
            << money(QStringLiteral("AraToplamTL"), QStringLiteral("Ara Toplam TL"))
            << money(QStringLiteral("KdvTutarTL"), QStringLiteral("Kdv Tutar TL"))
            << money(QStringLiteral("ToplamTutarTL"), QStringLiteral("Toplam Tutar TL"));
    // Handed over only when the list is complete, since the columns depend on the setting.
    grdList->setColumns(columns);
    // The report's source decides which rows stand out (parts replaced under warranty).
    grdList->gridModel()->setRowColourField(ColourField);
    // The count stands under the item name, with %1 as the place of the number.
    grdList->setFooterCount(QStringLiteral("StokAdi"), QStringLiteral("Toplam Kayıt : %1"));
    grdList->installPopup(QStringLiteral("Depo_StokHareket"));
}

void TFrm_Stok_HareketRapor::connectActions()
{
    // The key is read as the argument, before search() replaces the rows, so the user's place is
    // remembered from the old list.
    Action::connect(btnSorgula, &QPushButton::clicked, this, [this] { search(grdList->currentValue(KeyField).toInt()); });
    ListWindow::connectClearButton(this, grdList, btnSorguTemizle);
    // The cast is needed because a braced list in a loop must have one element type, and cmbDepo
    // is a LookupCombo. A choice in these three searches at once; the text boxes get no such
    // connection here.
    for (QComboBox *c : {cmbKayitTipi, cmbIslemTipi, static_cast<QComboBox *>(cmbDepo)})
        Action::connect(c, &QComboBox::currentIndexChanged, this, [this] { search(grdList->currentValue(KeyField).toInt()); });
    // Opening a document from the list asks for the View right on this screen.
    Action::connect(grdList, &DataGrid::rowActivated, this, {Screen, Rights::View}, [this] { openDocument(); });
    ListWindow::connectReportButton(this, grdList, btnRaporlar, Screen, StockMovements::MovementReport);
    connect(btnKapat, &QPushButton::clicked, this, &QDialog::reject);
}

// The base class prepares first, then the list is loaded with no row to return to.
void TFrm_Stok_HareketRapor::prepareForShow()
{
    TFrm_Inherited::prepareForShow();
    Action::run([this] { search(); });
}

// A selectId of 0 means there is no row to go back to. The filters are read afresh on each call,
// so text typed since the last search counts too, even when a drop-down or a closed document
// started this one.
void TFrm_Stok_HareketRapor::search(int selectId)
{
    StockMovements::ReportFilter f;
    // Undoes the order in which buildFilters added the kinds. With FaultVoucher at 10, index 1
    // gives 10 and index 5 gives 14; index 0, and the -1 of a box with no choice, give 0 for every
    // kind.
    f.kind = cmbKayitTipi->currentIndex() > 0 ? StockMovements::FaultVoucher - 1 + cmbKayitTipi->currentIndex() : 0;
    // A box with no current entry reports -1, which is raised to 0 and so means both directions.
    f.direction = qMax(0, cmbIslemTipi->currentIndex());
    f.depotId = cmbDepo->selectedId();
    f.from = dtTarih1->value();
    f.to = dtTarih2->value();
    f.document = txtBelgeNo->text();
    f.code = txtStokKodu->text();
    f.name = txtStokAdi->text();
    f.customerCode = txtCariKod->text();
    f.customerTitle = txtUnvani->text();
    f.siteName = txtTesisAdi->text();
    // The source must be set before the reload, otherwise the grid would fetch with the previous
    // filters.
    grdList->setSource(StockMovements::reportSource(f));
    grdList->reload();
    if (selectId)
        grdList->selectWhere(KeyField, selectId);
}

void TFrm_Stok_HareketRapor::openDocument()
{
    // Kept from before the document window opens, because the search at the end needs the key of
    // the row the user started from.
    const int id = grdList->currentValue(KeyField).toInt();
    // No current row gives 0, and then there is nothing to open.
    if (id == 0)
        return;
    const QString window = documentWindow(grdList->currentValue(QStringLiteral("KayitTipi")).toInt());
    // The document windows belong to other parts of the program; without one nothing opens.
    if (window.isEmpty() || !WindowCatalog::find(window))
        return;
    // A row stands for a detail of a document, so the detail number goes along with the record
    // number and the window can tell which one was meant.
    WindowCatalog::exec(this, window,
                        QVariantMap{{QStringLiteral("KayitTipi"), grdList->currentValue(QStringLiteral("KayitTipi"))},
                                    {QStringLiteral("IslemTipi"), grdList->currentValue(QStringLiteral("IslemTipi"))},
                                    {QStringLiteral("KayitId"), grdList->currentValue(QStringLiteral("KayitId"))},
                                    {QStringLiteral("DetayId"), grdList->currentValue(QStringLiteral("DetayId"))}});
    // Done however the window was closed, since its result is not looked at here; changes saved in
    // it show up either way.
    search(id);
}
