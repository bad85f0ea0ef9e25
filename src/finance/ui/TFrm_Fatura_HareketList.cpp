/*
 * Lists the invoices of one direction and leads from a row to the entry window and back. filter()
 * gathers the inputs, search() turns them into the grid's source and reloads it, and both a closed
 * entry window and a deletion end in another search(), so the grid shows what is stored. The
 * constructor builds the inputs and the grid first and connects the signals last; the first query
 * waits for prepareForShow(). openInvoiceEntry() stands outside the class because the report
 * window uses it too, and it reaches the entry window by class name through the catalog, without
 * its header.
 */
#include "finance/ui/TFrm_Fatura_HareketList.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include "frame/DataModule.h"
#include "frame/Dialogs.h"
#include "frame/Rights.h"
#include "frame/ui/Action.h"
#include "frame/ui/DataGrid.h"
#include "frame/ui/Editors.h"
#include "frame/ui/Form.h"
#include "frame/ui/ListWindow.h"
#include "frame/ui/WindowCatalog.h"

namespace {

using Invoices::KeyField;
using Invoices::Screen;

DateEdit *dateFilter(const QString &name)
{
    auto *d = new DateEdit;
    d->setObjectName(name);
    return d;
}

} // namespace

// The two empty results differ for the callers: nothing means no window was opened and the grid
// may stay as it is, 0 means the window was open but saved nothing, and the callers search again.
std::optional<int> openInvoiceEntry(QWidget *parent, int direction, int invoiceId, int lineId)
{
    const QString window = TFrm_Fatura_HareketList::EntryWindow;
    if (!WindowCatalog::find(window)) {
        Dialogs::warning(WindowCatalog::notInstalledText());
        return std::nullopt;
    }
    QVariant saved;
    WindowCatalog::exec(parent, window,
                        QVariantMap{{QStringLiteral("IslemTipi"), direction},
                                    {KeyField, invoiceId},
                                    {Invoices::LineKeyField, lineId}},
                        "savedId", &saved);
    // A QVariant that was never filled converts to 0, the same answer as an entry window closed
    // without saving.
    return saved.toInt();
}

// A direction other than Purchase counts as Sales, so m_direction holds one of the two; the -1
// that openInvoiceEntry() accepts has no meaning here.
TFrm_Fatura_HareketList::TFrm_Fatura_HareketList(int direction, QWidget *parent)
    : TFrm_Inherited(parent)
    , m_direction(direction == Invoices::Purchase ? Invoices::Purchase : Invoices::Sales)
{
    setObjectName(QStringLiteral("Frm_Fatura_HareketList"));
    setRightsScreen(Screen);
    setWindowTitle(QStringLiteral("Fatura Hareket İşlemleri"));

    lblBaslik = new QLabel(Invoices::entryTitle(m_direction));
    lblBaslik->setObjectName(QStringLiteral("lblBaslik"));
    lblBaslik->setStyleSheet(QStringLiteral("font-size: 14pt; font-weight: bold; color: #1B3A6B;"));
    QWidget *filters = buildFilters();
    buildList();
    btnEkle = Form::button(QStringLiteral("Ekle"), QStringLiteral("btnEkle"));
    btnDegistir = Form::button(QStringLiteral("Değiştir"), QStringLiteral("btnDegistir"));
    btnSil = Form::button(QStringLiteral("Sil"), QStringLiteral("btnSil"));
    btnRaporlar = Form::button(QStringLiteral("Raporlar"), QStringLiteral("btnRaporlar"));
    btnKapat = Form::button(QStringLiteral("Kapat"), QStringLiteral("btnKapat"));

    auto *root = new QVBoxLayout(this);
    root->addWidget(lblBaslik);
    root->addWidget(filters);
    root->addWidget(grdList, 1);
    root->addLayout(Form::buttonRow({btnEkle, btnDegistir, btnSil}, {btnRaporlar, btnKapat}));
    resize(1180, 720);
    // Connected last: buildFilters() sets the state list's index, which would otherwise start a
    // query before the window is complete.
    connectActions();
}

QWidget *TFrm_Fatura_HareketList::buildFilters()
{
    dtTarih1 = dateFilter(QStringLiteral("dtTarih1"));
    dtTarih2 = dateFilter(QStringLiteral("dtTarih2"));
    // Read once for both ends, so that a window opened around midnight cannot mix two days. Opened
    // on 20 March, the range runs from 5 March to 20 March.
    const QDate today = QDate::currentDate();
    dtTarih1->setValue(today.addDays(-15));
    dtTarih2->setValue(today);
    txtFaturaNo = Form::filterEdit(QStringLiteral("txtFaturaNo"));
    txtCariKodu = Form::filterEdit(QStringLiteral("txtCariKodu"));
    txtUnvani = Form::filterEdit(QStringLiteral("txtUnvani"));
    txtAciklama = Form::filterEdit(QStringLiteral("txtAciklama"));
    txtIrsaliyeNo = Form::filterEdit(QStringLiteral("txtIrsaliyeNo"));
    for (QLineEdit *e : {txtFaturaNo, txtCariKodu, txtUnvani, txtAciklama, txtIrsaliyeNo})
        e->setMinimumWidth(150);
    cmbFaturaDurum = new QComboBox;
    cmbFaturaDurum->setObjectName(QStringLiteral("cmbFaturaDurum"));
    cmbFaturaDurum->addItems(Invoices::stateTexts());
    // The index itself goes into the filter as the state, so the order of stateTexts() has to
    // follow Invoices::StateFilter.
    cmbFaturaDurum->setCurrentIndex(Invoices::ActiveOnly);
    btnSorgula = Form::button(QStringLiteral("Sorgula"), QStringLiteral("btnSorgula"));
    btnSorguTemizle = Form::button(QStringLiteral("Sorguyu\rTemizle"), QStringLiteral("btnSorguTemizle"));

    QWidget *dates = Form::dateRange(dtTarih1, dtTarih2);

    auto *box = new QGroupBox;
    box->setObjectName(QStringLiteral("grpFiltre"));
    Form::FilterBox filters(box);
    QGridLayout *g = filters.grid;
    filters.cell(0, 0, QStringLiteral("Kayıt Tarihi"), dates, QStringLiteral("lblTarih"));
    filters.cell(1, 0, QStringLiteral("Fatura Seri/No"), txtFaturaNo, QStringLiteral("lblFaturaNo"));
    filters.cell(0, 1, QStringLiteral("Cari Kodu"), txtCariKodu, QStringLiteral("lblCariKodu"));
    filters.cell(1, 1, QStringLiteral("Cari Ünvanı"), txtUnvani, QStringLiteral("lblUnvani"));
    filters.cell(0, 2, QStringLiteral("Açıklama"), txtAciklama, QStringLiteral("lblAciklama"));
    filters.cell(1, 2, QStringLiteral("İrsaliye No"), txtIrsaliyeNo, QStringLiteral("lblIrsaliyeNo"));
    filters.cell(0, 3, QStringLiteral("Fatura Durumu"), cmbFaturaDurum, QStringLiteral("lblFaturaDurum"));
    auto *queryButtons = new QHBoxLayout;
    queryButtons->addWidget(btnSorgula);
    queryButtons->addWidget(btnSorguTemizle);
    // Each filter cell is reckoned as two grid columns, caption and input: cell column 3 is grid
    // columns 6 and 7, and the buttons take its free second row. The stretch below goes to the odd
    // columns, the inputs.
    g->addLayout(queryButtons, 1, 6, 1, 2);
    for (int c : {1, 3, 5, 7})
        g->setColumnStretch(c, 1);
    return box;
}

void TFrm_Fatura_HareketList::buildList()
{
    grdList = new DataGrid(this);
    grdList->setObjectName(QStringLiteral("grdList"));
    using Form::column;
    grdList->setColumns({
        column(KeyField, QStringLiteral("Id"), -1, false),
        column(QStringLiteral("Tarih"), QStringLiteral("Tarih"), 80),
        column(QStringLiteral("FaturaSeri"), QStringLiteral("Seri"), 50),
        column(QStringLiteral("FaturaNo"), QStringLiteral("Fatura No"), 90),
        column(QStringLiteral("CariKod"), QStringLiteral("Cari Kod"), 90),
        column(QStringLiteral("Unvani"), QStringLiteral("Cari Ünvanı"), 240),
        column(QStringLiteral("Aciklama"), QStringLiteral("Açıklama"), 240),
        column(QStringLiteral("IrsaliyeList"), QStringLiteral("İrsaliye No"), 110),
        column(QStringLiteral("FaturaDurumAck"), QStringLiteral("Durum"), 60),
    });
    grdList->setFooterCount(QStringLiteral("Unvani"), QStringLiteral("Toplam Fatura : %1"));
    // Purchase and sales lists register their popup under different names, although both come from
    // this class.
    grdList->installPopup(m_direction == Invoices::Purchase ? QStringLiteral("FaturaHareket_GirisList")
                                                            : QStringLiteral("FaturaHareket_CikisList"));
}

void TFrm_Fatura_HareketList::connectActions()
{
    // The id is read before search() replaces the source, so the query comes back to the invoice
    // the user stood on.
    const auto again = [this] { search(grdList->currentValue(KeyField).toInt()); };
    Action::connect(btnSorgula, &QPushButton::clicked, this, again);
    Action::connect(btnSorguTemizle, &QPushButton::clicked, this, [this] { clearQuery(); });
    Action::connect(cmbFaturaDurum, &QComboBox::currentIndexChanged, this, again);
    Action::connect(btnEkle, &QPushButton::clicked, this, {Screen, Rights::Write}, [this] { openEntry(0); });
    // The row check matters because openEntry() takes id 0 as a new invoice: "Değiştir" on an
    // empty list must not start one.
    const auto change = [this] {
        if (grdList->currentRowIndex() >= 0)
            openEntry(grdList->currentValue(KeyField).toInt());
    };
    Action::connect(btnDegistir, &QPushButton::clicked, this, {Screen, Rights::Write}, change);
    // A double-click asks for the same Write right as the button, since it opens the same window.
    Action::connect(grdList, &DataGrid::rowActivated, this, {Screen, Rights::Write}, change);
    Action::connect(btnSil, &QPushButton::clicked, this, {Screen, Rights::Delete}, [this] { remove(); });
    ListWindow::connectReportButton(this, grdList, btnRaporlar, Screen, Invoices::ListReportType,
                                    {{QStringLiteral("FDetay"), Invoices::reportLinesSql(), KeyField, KeyField}});
    connect(btnKapat, &QPushButton::clicked, this, &QDialog::reject);
}

void TFrm_Fatura_HareketList::prepareForShow()
{
    TFrm_Inherited::prepareForShow();
    Action::run([this] { search(); });
}

// The direction comes from the window and not from an input, so no filter setting can bring in
// invoices of the other direction. Texts are handed on as typed.
Invoices::ListFilter TFrm_Fatura_HareketList::filter() const
{
    Invoices::ListFilter f;
    f.direction = m_direction;
    f.from = dtTarih1->value();
    f.to = dtTarih2->value();
    f.number = txtFaturaNo->text();
    f.customerCode = txtCariKodu->text();
    f.customerTitle = txtUnvani->text();
    f.note = txtAciklama->text();
    f.dispatch = txtIrsaliyeNo->text();
    f.state = cmbFaturaDurum->currentIndex();
    return f;
}

// The inputs are read anew on each call, so a filter typed but not yet queried also takes effect
// when the search follows a save or a deletion.
void TFrm_Fatura_HareketList::search(int invoiceId)
{
    grdList->setSource(Invoices::listSource(filter()));
    grdList->reload();
    // The result is not checked: an invoice whose date was changed to lie outside the range is not
    // in the new list, and the grid then stays where the reload left it.
    if (invoiceId > 0)
        grdList->selectWhere(KeyField, invoiceId);
}

void TFrm_Fatura_HareketList::clearQuery()
{
    {
        // the state list would query on its own
        const QSignalBlocker quiet(cmbFaturaDurum);
        clearInputs();
    }
    // Filters set in the grid itself are separate from the inputs above, so they have to be
    // dropped here as well. The blocker has ended by now, and one search follows for all the
    // changes.
    grdList->setFilters({});
    search(grdList->currentValue(KeyField).toInt());
}

void TFrm_Fatura_HareketList::openEntry(int invoiceId)
{
    // A stored invoice brings its own direction along; a new one takes that of this list.
    const std::optional<int> saved = openInvoiceEntry(this, invoiceId > 0 ? -1 : m_direction, invoiceId, 0);
    if (!saved)
        return;
    // Invoice 42 closed without saving gives 0, and the list returns to 42. A new invoice saved as
    // 57 gives 57, and a new one given up gives search(0), with no row looked for.
    search(*saved > 0 ? *saved : invoiceId);
}

// Works on the grid's current row; no row and an id of 0 both end in the warning, before the
// question is asked.
void TFrm_Fatura_HareketList::remove()
{
    const int id = grdList->currentRowIndex() >= 0 ? grdList->currentValue(KeyField).toInt() : 0;
    if (id <= 0) {
        Dialogs::warning(QStringLiteral("Silinecek Kayıt bulunamadı!"));
        return;
    }
    if (!Dialogs::ask(Invoices::DeleteQuestion))
        return;
    Invoices::remove(*TDataModul::instance(), id);
    // No id is passed, because the row that was current no longer exists.
    search();
}
