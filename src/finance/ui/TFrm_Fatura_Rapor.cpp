/*
 * Shows invoices of both directions in an upper grid with sums below it, and the lines of the
 * current invoice in a lower grid. search() drives the window: it builds the source from filter(),
 * reloads, makes a row current and then refreshes sums and lines. Moving to another row reloads
 * the lines alone, since the sums cover the whole list. Opening an invoice goes through
 * openInvoiceEntry() of the list window and ends, like a deletion, in a new search(), so that both
 * grids and the sums agree again; reprinting leaves them as they are.
 */
#include "finance/ui/TFrm_Fatura_Rapor.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSplitter>
#include <QStyledItemDelegate>
#include <QVBoxLayout>

#include "finance/ui/InvoicePrint.h"
#include "finance/ui/TFrm_Fatura_HareketList.h"
#include "frame/DataModule.h"
#include "frame/Dialogs.h"
#include "frame/Money.h"
#include "frame/Rights.h"
#include "frame/Settings.h"
#include "frame/ui/Action.h"
#include "frame/ui/DataGrid.h"
#include "frame/ui/Editors.h"
#include "frame/ui/Form.h"
#include "frame/ui/ListWindow.h"

namespace {

using Invoices::KeyField;
using Invoices::Screen;

// Shared by the column, the delegate and reprint(): the delegate finds its column by this name, so
// the three must stay the same.
const QString StateField = QStringLiteral("eFaturaDurumu");

DateEdit *dateFilter(const QString &name, const QDate &value)
{
    auto *d = new DateEdit;
    d->setObjectName(name);
    d->setValue(value);
    return d;
}

// Marks the column as money and leaves the number format to the grid; formatted() is for
// quantities, prices and rates that bring their own pattern.
GridColumn money(const QString &field, const QString &caption, int width = 95)
{
    GridColumn c = Form::column(field, caption, width);
    c.money = true;
    return c;
}

GridColumn formatted(const QString &field, const QString &caption, int width, const QString &format)
{
    GridColumn c = Form::column(field, caption, width);
    c.format = format;
    return c;
}

QLineEdit *totalField(const QString &name)
{
    auto *e = new QLineEdit;
    e->setObjectName(name);
    e->setReadOnly(true);
    e->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    e->setProperty("tag", 999); // the sums are not inputs
    return e;
}

// The electronic state of an invoice as a coloured mark with its text: -1 "Hata", 0 "Beklemede",
// above 0 sent (1 and 2 as the provider reported them).
class ElectronicStateDelegate : public QStyledItemDelegate
{
public:
    // The model is borrowed from the grid and not owned, so it has to live as long as the view
    // paints with this delegate.
    ElectronicStateDelegate(GridModel *model, QObject *parent)
        : QStyledItemDelegate(parent)
        , m_model(model)
    {
    }

protected:
    // Changes the style option instead of painting, so selection, focus and background are still
    // drawn by the standard delegate. The base call comes first because it fills text and icon
    // from the model and would overwrite what is set here.
    void initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const override
    {
        QStyledItemDelegate::initStyleOption(option, index);
        // The view's row is not the row of the data once the grid sorts or filters, and value()
        // expects the latter. Below 0 there is no data row behind the cell, and it keeps its plain
        // look.
        const int row = m_model->dataRow(index.row());
        if (row < 0 || m_model->columns().value(index.column()).field != StateField)
            return;
        // An empty value converts to 0 and so shows as "Beklemede", in the grey set below.
        const int state = m_model->value(row, StateField).toInt();
        QColor colour(0x90, 0x90, 0x90);
        QString text = QStringLiteral("Beklemede");
        if (state < 0) {
            colour = QColor(0xD0, 0x20, 0x20);
            text = QStringLiteral("Hata");
        } else if (state > 0) {
            // State 1 gives blue and "Gönderildi"; 2, like any higher value, gives green and
            // "Onaylandı".
            colour = state == 1 ? QColor(0x1E, 0x6F, 0xD9) : QColor(0x10, 0xA0, 0x40);
            text = state == 1 ? QStringLiteral("Gönderildi") : QStringLiteral("Onaylandı");
        }
        QPixmap mark(12, 12);
        // A new pixmap has undefined content, so it is cleared before drawing. The circle of 10 in
        // a square of 12 leaves a pixel on each side for its smoothed edge.
        mark.fill(Qt::transparent);
        QPainter p(&mark);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(colour);
        p.drawEllipse(1, 1, 10, 10);
        // The painter has to let go of the pixmap before the icon takes it over.
        p.end();
        option->icon = QIcon(mark);
        // Without this flag the style ignores the icon; the base call sets it only for cells whose
        // model supplies a decoration.
        option->features |= QStyleOptionViewItem::HasDecoration;
        option->decorationSize = mark.size();
        option->text = text;
    }

private:
    GridModel *m_model;
};

} // namespace

// The build steps create the widgets that the layout and connectActions() use, so they come first.
// Connecting last also keeps the index set in buildFilters() from starting a query.
TFrm_Fatura_Rapor::TFrm_Fatura_Rapor(QWidget *parent)
    : TFrm_Inherited(parent)
{
    setObjectName(QStringLiteral("Frm_Fatura_Rapor"));
    setRightsScreen(Screen);
    setWindowTitle(QStringLiteral("Fatura Rapor"));

    QWidget *filters = buildFilters();
    buildList();
    buildLines();
    QWidget *totals = buildTotals();
    btnFaturaSil = Form::button(QStringLiteral("Fatura Sil"), QStringLiteral("btnFaturaSil"));
    btnTekrarYazdir = Form::button(QStringLiteral("Tekrar Yazdır"), QStringLiteral("btnTekrarYazdir"));
    btnRaporlar = Form::button(QStringLiteral("Raporlar"), QStringLiteral("btnRaporlar"));
    btnKapat = Form::button(QStringLiteral("Kapat"), QStringLiteral("btnKapat"));

    // List and sums share one half of the splitter, so the sums stay under the list when the user
    // drags the divider.
    auto *upper = new QWidget;
    auto *upperLayout = new QVBoxLayout(upper);
    upperLayout->setContentsMargins(0, 0, 0, 0);
    upperLayout->addWidget(grdList, 1);
    upperLayout->addWidget(totals);
    auto *split = new QSplitter(Qt::Vertical);
    split->setObjectName(QStringLiteral("splDetay"));
    split->addWidget(upper);
    split->addWidget(grdDetay);
    // Height gained by enlarging the window is shared 3 to 1 between the invoices and their lines.
    split->setStretchFactor(0, 3);
    split->setStretchFactor(1, 1);

    auto *root = new QVBoxLayout(this);
    root->addWidget(filters);
    root->addWidget(split, 1);
    root->addLayout(Form::buttonRow({btnFaturaSil, btnTekrarYazdir}, {btnRaporlar, btnKapat}));
    resize(1400, 820);
    connectActions();
}

QWidget *TFrm_Fatura_Rapor::buildFilters()
{
    const QDate today = QDate::currentDate();
    // The range covers the whole current month, including days still to come: opened on 10
    // February 2024, it runs from the 1st to the 29th.
    dtTarih1 = dateFilter(QStringLiteral("dtTarih1"), QDate(today.year(), today.month(), 1));
    dtTarih2 = dateFilter(QStringLiteral("dtTarih2"), QDate(today.year(), today.month(), today.daysInMonth()));
    txtCari = Form::filterEdit(QStringLiteral("txtCari"));
    txtFaturaNo = Form::filterEdit(QStringLiteral("txtFaturaNo"));
    cmbIslemTipi = new QComboBox;
    cmbIslemTipi->setObjectName(QStringLiteral("cmbIslemTipi"));
    // The index goes into the filter unchanged as the direction: 0 for both, then purchase and
    // sales. The order here therefore has to match the values of Invoices::Purchase and
    // Invoices::Sales.
    cmbIslemTipi->addItems({QStringLiteral("Tümü"), Invoices::directionText(Invoices::Purchase),
                            Invoices::directionText(Invoices::Sales)});
    cmbFaturaDurum = new QComboBox;
    cmbFaturaDurum->setObjectName(QStringLiteral("cmbFaturaDurum"));
    cmbFaturaDurum->addItems(Invoices::stateTexts());
    cmbFaturaDurum->setCurrentIndex(Invoices::AllStates);
    btnSorgula = Form::button(QStringLiteral("Sorgula"), QStringLiteral("btnSorgula"));
    btnSorguTemizle = Form::button(QStringLiteral("Sorguyu\rTemizle"), QStringLiteral("btnSorguTemizle"));

    QWidget *dates = Form::dateRange(dtTarih1, dtTarih2);

    auto *box = new QGroupBox;
    box->setObjectName(QStringLiteral("grpFiltre"));
    Form::FilterBox filters(box);
    QGridLayout *g = filters.grid;
    filters.cell(0, 0, QStringLiteral("Fatura Tarih"), dates, QStringLiteral("lblTarih"));
    filters.cell(1, 0, QStringLiteral("Cari Kodu/Ünvanı"), txtCari, QStringLiteral("lblCari"));
    filters.cell(0, 1, QStringLiteral("Fatura Seri /No"), txtFaturaNo, QStringLiteral("lblFaturaNo"));
    filters.cell(1, 1, QStringLiteral("İşlem Tipi"), cmbIslemTipi, QStringLiteral("lblIslemTipi"));
    filters.cell(0, 2, QStringLiteral("Fatura Durumu"), cmbFaturaDurum, QStringLiteral("lblFaturaDurum"));
    auto *queryButtons = new QHBoxLayout;
    queryButtons->addWidget(btnSorgula);
    queryButtons->addWidget(btnSorguTemizle);
    g->addLayout(queryButtons, 1, 4, 1, 2);
    for (int c : {1, 3, 5})
        g->setColumnStretch(c, 1);
    return box;
}

void TFrm_Fatura_Rapor::buildList()
{
    grdList = new DataGrid(this);
    grdList->setObjectName(QStringLiteral("grdList"));
    using Form::column;
    // Prepared apart because the check box is a member to be set after column() has made the
    // column; it takes its place in the list below.
    GridColumn withholding = column(QStringLiteral("Tevkifat"), QStringLiteral("Tevkifat"), 55);
    withholding.checkBox = true;
    grdList->setColumns({
        column(KeyField, QStringLiteral("Id"), -1, false),
        column(QStringLiteral("IslemTipiAck"), QStringLiteral("İşlem Tipi"), 95),
        column(QStringLiteral("Tarih"), QStringLiteral("Tarih"), 80),
        column(QStringLiteral("Saat"), QStringLiteral("Saat"), 65),
        column(QStringLiteral("ShownSeri"), QStringLiteral("Seri"), 45),
        column(QStringLiteral("ShownNo"), QStringLiteral("Fatura No"), 110),
        column(QStringLiteral("FaturaDurumAck"), QStringLiteral("Durum"), 50),
        column(QStringLiteral("CariKod"), QStringLiteral("Cari Kodu"), 80),
        column(QStringLiteral("Unvani"), QStringLiteral("Cari Ünvanı"), 200),
        money(QStringLiteral("FaturaTutar"), QStringLiteral("Fatura Tutar")),
        money(QStringLiteral("IndirimTutar"), QStringLiteral("İndirim Tutar")),
        column(QStringLiteral("KdvOran1"), QStringLiteral("Kdv1%"), 45),
        money(QStringLiteral("KdvTutar1"), QStringLiteral("Kdv Tutar 1")),
        column(QStringLiteral("KdvOran2"), QStringLiteral("Kdv2%"), 45),
        money(QStringLiteral("KdvTutar2"), QStringLiteral("Kdv Tutar 2")),
        column(QStringLiteral("KdvOran3"), QStringLiteral("Kdv3%"), 45),
        money(QStringLiteral("KdvTutar3"), QStringLiteral("Kdv Tutar 3")),
        money(QStringLiteral("KdvToplam"), QStringLiteral("Toplam Kdv Tutar")),
        withholding,
        column(QStringLiteral("TevkifatOran"), QStringLiteral("Tevkifat Oran"), 70),
        money(QStringLiteral("KdvTevkifat"), QStringLiteral("Tevkifat Tutar")),
        money(QStringLiteral("GenelToplam"), QStringLiteral("Genel Toplam"), 105),
        column(StateField, QStringLiteral("eFatura"), 95),
    });
    grdList->setFooterCount(QStringLiteral("Unvani"), QStringLiteral("Toplam Fatura : %1"));
    // The view does not take ownership of a delegate, so the view is given as its parent and
    // deletes it. The delegate serves all columns and picks out its own.
    grdList->view()->setItemDelegate(new ElectronicStateDelegate(grdList->gridModel(), grdList->view()));
    grdList->installPopup(QStringLiteral("Fatura_Rapor_List"));
}

void TFrm_Fatura_Rapor::buildLines()
{
    grdDetay = new DataGrid(this);
    grdDetay->setObjectName(QStringLiteral("grdDetay"));
    using Form::column;
    const QString quantity = QStringLiteral("#,##0.######");
    GridColumn warranty = column(QStringLiteral("Garantili"), QStringLiteral("Garantili"), 60);
    warranty.checkBox = true;
    // Collected in a list first, because the columns in the middle depend on a setting and the
    // order of adding is the order on screen. The setting is read once, so a change shows when the
    // window is next created.
    QList<GridColumn> columns{
        column(Invoices::LineKeyField, QStringLiteral("Id"), -1, false),
        column(KeyField, QStringLiteral("Fatura Id"), -1, false),
        column(QStringLiteral("StokKodu"), QStringLiteral("Stok Kodu"), 100),
        column(QStringLiteral("StokAdi"), QStringLiteral("Stok Adı"), 260),
        column(QStringLiteral("StokBirim"), QStringLiteral("Birim"), 55),
        formatted(QStringLiteral("Adet"), QStringLiteral("Miktar"), 70, quantity),
    };
    // Prices in the line's currency only where the firm works with exchange rates.
    if (Settings::current().flag(QStringLiteral("DovizKurDurum")))
        columns << formatted(QStringLiteral("BirimFiyat"), QStringLiteral("Birim Fiyat"), 85, QStringLiteral("#,##0.00##"))
                << column(QStringLiteral("DovizTipi"), QStringLiteral("PB"), 40)
                << formatted(QStringLiteral("DovizKuru"), QStringLiteral("Döviz Kuru"), 75, QStringLiteral("#,##0.0000"));
    // The lira columns follow in both cases: with exchange rates they stand behind the price,
    // currency and rate they belong to, without them directly behind the quantity. The unit price
    // has at least two decimals and up to four.
    columns << formatted(QStringLiteral("BirimFiyatTL"), QStringLiteral("Birim Fiyat(TL)"), 95, QStringLiteral("#,##0.00##"))
            << money(QStringLiteral("AraToplamTL"), QStringLiteral("Ara Toplam(TL)"))
            << column(QStringLiteral("KdvOran"), QStringLiteral("Kdv%"), 45)
            << money(QStringLiteral("KdvTutarTL"), QStringLiteral("Kdv Tutar(TL)"))
            << money(QStringLiteral("GenelToplamTL"), QStringLiteral("Toplam Tutar(TL)"), 105)
            << warranty;
    grdDetay->setColumns(columns);
    grdDetay->setFooterCount(QStringLiteral("StokAdi"), QStringLiteral("Toplam Kalem : %1"));
    grdDetay->installPopup(QStringLiteral("Fatura_Rapor_Detay"));
}

QWidget *TFrm_Fatura_Rapor::buildTotals()
{
    txtFaturaTutar = totalField(QStringLiteral("txtFaturaTutar"));
    txtIndirimTutar = totalField(QStringLiteral("txtIndirimTutar"));
    txtAraToplam = totalField(QStringLiteral("txtAraToplam"));
    txtKdvTutar = totalField(QStringLiteral("txtKdvTutar"));
    txtTevkifatTutar = totalField(QStringLiteral("txtTevkifatTutar"));
    txtGenelToplam = totalField(QStringLiteral("txtGenelToplam"));
    auto *box = new QWidget;
    box->setObjectName(QStringLiteral("pnlToplam"));
    auto *row = new QHBoxLayout(box);
    row->setContentsMargins(0, 0, 0, 0);
    // The stretch comes before the fields and takes the spare width, which pushes the sums to the
    // right edge.
    row->addStretch(1);
    const auto add = [row](const QString &caption, QLineEdit *field, const QString &name) {
        row->addWidget(Form::caption(caption, field, name));
        row->addWidget(field);
        field->setMaximumWidth(130);
    };
    add(QStringLiteral("Fatura Tutar"), txtFaturaTutar, QStringLiteral("lblFaturaTutar"));
    add(QStringLiteral("İndirim Tutar"), txtIndirimTutar, QStringLiteral("lblIndirimTutar"));
    add(QStringLiteral("Ara Toplam"), txtAraToplam, QStringLiteral("lblAraToplam"));
    add(QStringLiteral("Kdv Tutar"), txtKdvTutar, QStringLiteral("lblKdvTutar"));
    add(QStringLiteral("Tevkifat Tutar"), txtTevkifatTutar, QStringLiteral("lblTevkifatTutar"));
    add(QStringLiteral("Genel Toplam"), txtGenelToplam, QStringLiteral("lblGenelToplam"));
    return box;
}

void TFrm_Fatura_Rapor::connectActions()
{
    // Carries the current invoice over the new query; search() falls back to another row when the
    // invoice is no longer listed.
    const auto again = [this] { search(grdList->currentValue(KeyField).toInt()); };
    Action::connect(btnSorgula, &QPushButton::clicked, this, again);
    Action::connect(btnSorguTemizle, &QPushButton::clicked, this, [this] { clearQuery(); });
    for (QComboBox *c : {cmbIslemTipi, cmbFaturaDurum})
        Action::connect(c, &QComboBox::currentIndexChanged, this, again);
    // Each move in the list fetches the lines of the invoice now current; the sums are left alone.
    connect(grdList, &DataGrid::currentRowChanged, this, [this] { Action::run([this] { showLines(); }); });
    // A double-click on an invoice opens it on no particular line, while one in the lower grid
    // passes the id of that line, so the entry window stands on it.
    Action::connect(grdList, &DataGrid::rowActivated, this, {Screen, Rights::Write}, [this] { openEntry(0); });
    Action::connect(grdDetay, &DataGrid::rowActivated, this, {Screen, Rights::Write},
                    [this] { openEntry(grdDetay->currentValue(Invoices::LineKeyField).toInt()); });
    Action::connect(btnFaturaSil, &QPushButton::clicked, this, {Screen, Rights::Delete}, [this] { remove(); });
    // Reprinting needs the Report right, not Write, so users who may not change invoices can still
    // be allowed to print them.
    Action::connect(btnTekrarYazdir, &QPushButton::clicked, this, {Screen, Rights::Report}, [this] { reprint(); });
    ListWindow::connectReportButton(this, grdList, btnRaporlar, Screen, Invoices::ListReportType,
                                    {{QStringLiteral("FDetay"), Invoices::reportLinesSql(), KeyField, KeyField}});
    connect(btnKapat, &QPushButton::clicked, this, &QDialog::reject);
}

void TFrm_Fatura_Rapor::prepareForShow()
{
    TFrm_Inherited::prepareForShow();
    Action::run([this] { search(); });
}

Invoices::ListFilter TFrm_Fatura_Rapor::filter() const
{
    Invoices::ListFilter f;
    // A combo box without a selection has index -1; it is read as 0, which stands for both
    // directions here.
    f.direction = qMax(0, cmbIslemTipi->currentIndex());
    f.from = dtTarih1->value();
    f.to = dtTarih2->value();
    // One input serves for code and title together, so it fills the combined customer field, where
    // the list window fills two separate ones.
    f.customer = txtCari->text();
    f.number = txtFaturaNo->text();
    f.state = qMax(0, cmbFaturaDurum->currentIndex());
    return f;
}

// Ends with a current row whenever the list has one, because the lines, the entry window, deletion
// and reprinting all work from it.
void TFrm_Fatura_Rapor::search(int invoiceId)
{
    grdList->setSource(Invoices::listSource(filter()));
    grdList->reload();
    // Without an id, or with one the filter has left out, the first row of the data is chosen by
    // its key. If invoice 42 now lies outside the dates, the selection goes to data row 0; an
    // empty list selects nothing.
    if (invoiceId <= 0 || !grdList->selectWhere(KeyField, invoiceId))
        if (grdList->gridModel()->dataRowCount() > 0)
            grdList->selectWhere(KeyField, grdList->gridModel()->value(0, KeyField));
    showTotals();
    // Called directly as well as through the row signal, so the lines are also right when the
    // reload leaves the grid without a row or on the same one.
    showLines();
}

void TFrm_Fatura_Rapor::showLines()
{
    // Without a current row the source is asked for id 0, so the lines of the invoice shown before
    // do not stay in the lower grid.
    const int id = grdList->currentRowIndex() >= 0 ? grdList->currentValue(KeyField).toInt() : 0;
    grdDetay->setSource(Invoices::linesSource(id));
    grdDetay->reload();
}

void TFrm_Fatura_Rapor::showTotals()
{
    // Every stored amount is already a kuruş figure; the sums are rounded once more so that a
    // long column of doubles still reads to the kuruş.
    const GridModel *m = grdList->gridModel();
    // Adds one field over the rows of the data, whatever the state of each invoice, so the state
    // filter also decides what the sums cover. An empty value counts as 0, and an empty list gives
    // 0.
    const auto sum = [m](const QString &field) {
        double total = 0;
        for (int r = 0; r < m->dataRowCount(); ++r)
            total += m->value(r, field).toDouble();
        return Money::round(total);
    };
    m_totals.amount = sum(QStringLiteral("FaturaTutar"));
    m_totals.discount = sum(QStringLiteral("IndirimTutar"));
    // Rounded again because the difference of two rounded doubles need not be exact: 0.30 less
    // 0.10 comes out slightly below 0.20.
    m_totals.subTotal = Money::round(m_totals.amount - m_totals.discount);
    m_totals.vat = sum(QStringLiteral("KdvToplam"));
    m_totals.withheld = sum(QStringLiteral("KdvTevkifat"));
    // Summed from the stored totals and not worked out from the figures above, so it agrees with
    // the column in the grid.
    m_totals.grandTotal = sum(QStringLiteral("GenelToplam"));
    txtFaturaTutar->setText(Money::format(m_totals.amount));
    txtIndirimTutar->setText(Money::format(m_totals.discount));
    txtAraToplam->setText(Money::format(m_totals.subTotal));
    txtKdvTutar->setText(Money::format(m_totals.vat));
    txtTevkifatTutar->setText(Money::format(m_totals.withheld));
    txtGenelToplam->setText(Money::format(m_totals.grandTotal));
}

void TFrm_Fatura_Rapor::clearQuery()
{
    {
        // Both lists start a search when their index changes; unblocked, clearing could run
        // queries while part of the old inputs still stood.
        const QSignalBlocker quietKind(cmbIslemTipi);
        const QSignalBlocker quietState(cmbFaturaDurum);
        clearInputs();
    }
    grdList->setFilters({});
    search(grdList->currentValue(KeyField).toInt());
}

// The line id comes from the lower grid and the invoice id from the upper one; they belong
// together because showLines() follows the current invoice.
void TFrm_Fatura_Rapor::openEntry(int lineId)
{
    const int id = grdList->currentRowIndex() >= 0 ? grdList->currentValue(KeyField).toInt() : 0;
    // An id of 0 would open an empty new invoice, which this window does not offer; the direction
    // passed below is therefore that of the stored invoice.
    if (id <= 0)
        return;
    const std::optional<int> saved = openInvoiceEntry(this, -1, id, lineId);
    if (!saved)
        return;
    // When nothing was saved the search returns to the invoice that was opened; when something
    // was, the sums and lines are fetched afresh with it.
    search(*saved > 0 ? *saved : id);
}

void TFrm_Fatura_Rapor::remove()
{
    const int id = grdList->currentRowIndex() >= 0 ? grdList->currentValue(KeyField).toInt() : 0;
    if (id <= 0) {
        Dialogs::warning(QStringLiteral("Silinecek Kayıt bulunamadı!"));
        return;
    }
    if (!Dialogs::ask(Invoices::DeleteQuestion))
        return;
    Invoices::remove(*TDataModul::instance(), id);
    // The deleted invoice cannot be selected again, so the search goes to the first row and the
    // sums are taken without it.
    search();
}

void TFrm_Fatura_Rapor::reprint()
{
    const int id = grdList->currentRowIndex() >= 0 ? grdList->currentValue(KeyField).toInt() : 0;
    if (id <= 0) {
        Dialogs::warning(QStringLiteral("Yazdırılacak kayıt bulunamasdı!"));
        return;
    }
    // States -1 and 0 are turned away with a hint to the e-invoice button; 1 and above go on to
    // print. An empty state counts as 0 and is turned away too.
    if (grdList->currentValue(StateField).toInt() <= 0) {
        Dialogs::warning(QStringLiteral("eFatura Tusunu Kullaniniz"));
        return;
    }
    // A sent invoice prints again on its form; the document as the provider stored it comes with
    // the electronic invoice's own viewer.
    InvoicePrint::print(this, id, false, false);
}
