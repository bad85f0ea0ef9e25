/*
 * Lists the stock cards behind a panel of filters and starts adding, changing, deleting and bulk
 * updating them. The same window can serve as a picker, where activating a row stores its key and
 * accepts the dialog instead of opening the card. The constructor fills the drop-downs before it
 * connects them, and prepareForShow loads the first list. The filters and the card operations meet
 * in search(), which rebuilds the source, reloads the grid and returns to a given card where there
 * is one to return to.
 */
#include "stock/ui/TFrm_Stok_List.h"

#include <QGridLayout>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include "frame/DataModule.h"
#include "frame/Dialogs.h"
#include "frame/Rights.h"
#include "frame/ui/Action.h"
#include "frame/ui/DataGrid.h"
#include "frame/ui/Form.h"
#include "frame/ui/ListWindow.h"
#include "frame/ui/LookupCombo.h"
#include "frame/ui/WindowCatalog.h"
#include "masterdata/SiteFeatures.h"
#include "masterdata/ui/DropDowns.h"
#include "stock/StockStore.h"
#include "stock/ui/TFrm_Stok_EditToplu.h"

namespace {
using StockStore::KeyField;
using StockStore::Screen;

// A price column: shown with two decimals, never summed.
GridColumn price(const QString &field, const QString &caption)
{
    GridColumn c = Form::column(field, caption, 90);
    // The pattern keeps at least two decimals and allows four: 12.5 becomes 12.50, while 12.3456
    // stays whole.
    c.format = QStringLiteral("#,##0.00##");
    return c;
}
} // namespace

// The picker flag is only stored here; it takes effect when a row is activated. The buttons and
// filters are built the same way in both uses.
TFrm_Stok_List::TFrm_Stok_List(bool picker, QWidget *parent)
    : TFrm_Inherited(parent)
    , m_picker(picker)
{
    setObjectName(QStringLiteral("Frm_Stok_List"));
    setRightsScreen(Screen);
    setWindowTitle(QStringLiteral("Stok Listesi"));

    QLayout *filters = buildFilters();
    buildList();

    btnEkle = Form::button(QStringLiteral("Ekle"), QStringLiteral("btnEkle"));
    btnDegistir = Form::button(QStringLiteral("Değiştir"), QStringLiteral("btnDegistir"));
    btnSil = Form::button(QStringLiteral("Sil"), QStringLiteral("btnSil"));
    btnDiger = Form::button(QStringLiteral("Diğer\rİşlemler"), QStringLiteral("btnDiger"));
    mnDiger = new QMenu(btnDiger);
    mnDiger->setObjectName(QStringLiteral("mnDiger"));
    mnTopluGuncelle = mnDiger->addAction(QStringLiteral("Toplu Stok Bilgileri Güncelle"));
    mnTopluGuncelle->setObjectName(QStringLiteral("mnTopluGuncelle"));
    // With a menu set, a press on the button opens it, so connectActions connects the menu entry
    // and not the button.
    btnDiger->setMenu(mnDiger);
    btnRaporlar = Form::button(QStringLiteral("Raporlar"), QStringLiteral("btnRaporlar"));
    btnKapat = Form::button(QStringLiteral("Kapat"), QStringLiteral("btnKapat"));
    // The card window is a window of its own; without it there is nothing to add or change with.
    const bool cards = WindowCatalog::find(CardWindow) != nullptr;
    btnEkle->setEnabled(cards);
    // This also decides what activating a row does outside the picker, since that goes through
    // this button and checks whether it is enabled.
    btnDegistir->setEnabled(cards);

    // Belongs to the window from the start, so the widgets of the filter layout, made without a
    // parent, are adopted when it is added.
    auto *root = new QVBoxLayout(this);
    root->addLayout(filters);
    root->addWidget(grdList, 1);
    root->addLayout(Form::buttonRow({btnEkle, btnDegistir, btnSil, btnDiger}, {btnRaporlar, btnKapat}));
    resize(1280, 720);

    // Filled before the drop-downs are connected: filling them runs no query.
    Action::run([this] { fillDropDowns(); });
    // Must stay last: it uses the buttons, the menu entry and the grid, and from here on a change
    // in a drop-down runs a query.
    connectActions();
}

// The returned layout has no owner until the constructor adds it. Four pairs of caption and field
// use grid columns 0 to 7; the query buttons use column 8 across all three rows.
QLayout *TFrm_Stok_List::buildFilters()
{
    txtStokKodu = Form::filterEdit(QStringLiteral("txtStokKodu"));
    txtStokAdi = Form::filterEdit(QStringLiteral("txtStokAdi"));
    cmbGrup = Form::lookupCombo(QStringLiteral("cmbGrup"));
    cmbOzelKod1 = Form::lookupCombo(QStringLiteral("cmbOzelKod1"));
    cmbOzelKod2 = Form::lookupCombo(QStringLiteral("cmbOzelKod2"));
    cmbOzelKod3 = Form::lookupCombo(QStringLiteral("cmbOzelKod3"));
    cmbOzelKod4 = Form::lookupCombo(QStringLiteral("cmbOzelKod4"));
    cmbUrunGrup = Form::lookupCombo(QStringLiteral("cmbUrunGrup"));
    cmbUrunMarka = Form::lookupCombo(QStringLiteral("cmbUrunMarka"));
    cmbUrunModel = Form::lookupCombo(QStringLiteral("cmbUrunModel"));
    btnSorgula = Form::button(QStringLiteral("Sorgula"), QStringLiteral("btnSorgula"));
    btnSorguTemizle = Form::button(QStringLiteral("Sorguyu\rTemizle"), QStringLiteral("btnSorguTemizle"));

    auto *g = new QGridLayout;
    const auto cell = [g](int row, int column, const QString &caption, QWidget *field) {
        // Names the label after its field: cmbOzelKod1 loses its first three letters and becomes
        // lblOzelKod1. This works because each field already has its object name.
        g->addWidget(Form::caption(caption, field, QStringLiteral("lbl") + field->objectName().mid(3)), row, column * 2);
        g->addWidget(field, row, column * 2 + 1);
    };
    cell(0, 0, QStringLiteral("Stok Kodu"), txtStokKodu);
    cell(0, 1, QStringLiteral("Stok Adı"), txtStokAdi);
    cell(0, 2, QStringLiteral("Stok Grubu"), cmbGrup);
    cell(0, 3, QStringLiteral("Ürün Grup"), cmbUrunGrup);
    cell(1, 0, QStringLiteral("Özel Kod 1"), cmbOzelKod1);
    cell(1, 1, QStringLiteral("Özel Kod 2"), cmbOzelKod2);
    cell(1, 2, QStringLiteral("Özel Kod 3"), cmbOzelKod3);
    cell(1, 3, QStringLiteral("Ürün Marka"), cmbUrunMarka);
    // The third row leaves its first two places empty, which keeps product group, brand and model
    // below one another in the last column, in the order in which they depend on each other.
    cell(2, 2, QStringLiteral("Özel Kod 4"), cmbOzelKod4);
    cell(2, 3, QStringLiteral("Ürün Model"), cmbUrunModel);
    auto *queryButtons = new QVBoxLayout;
    queryButtons->addWidget(btnSorgula);
    queryButtons->addWidget(btnSorguTemizle);
    queryButtons->addStretch(1);
    g->addLayout(queryButtons, 0, 8, 3, 1);
    // Spare width goes to the fields, not to the captions or the buttons.
    for (int c : {1, 3, 5, 7})
        g->setColumnStretch(c, 1);
    return g;
}

void TFrm_Stok_List::buildList()
{
    grdList = new DataGrid(this);
    grdList->setObjectName(QStringLiteral("grdList"));
    using Form::column;
    // Made apart from the others because it needs a quantity pattern, with up to four decimals and
    // none for whole numbers.
    GridColumn remaining = column(QStringLiteral("KalanAdet"), QStringLiteral("Kalan Adet"), 80);
    remaining.format = QStringLiteral("#,##0.####");
    // The key starts hidden but has to be here, as searching, deleting and the picker all read it.
    // Minimum starts hidden as well, yet has a real width for when it is shown.
    grdList->setColumns({
        column(KeyField, QStringLiteral("Id"), -1, false),
        column(QStringLiteral("GrupAdi"), QStringLiteral("Stok Grubu"), 110),
        column(QStringLiteral("StokKodu"), QStringLiteral("Stok Kodu"), 110),
        column(QStringLiteral("StokAdi"), QStringLiteral("Stok Adı"), 220),
        column(QStringLiteral("KisaAdi"), QStringLiteral("Kısa Adı"), 110),
        column(QStringLiteral("Barkod"), QStringLiteral("Barkod"), 110),
        column(QStringLiteral("BirimAdi"), QStringLiteral("Birimi"), 60),
        column(QStringLiteral("DovizTipi"), QStringLiteral("PB"), 40),
        column(QStringLiteral("Kdv"), QStringLiteral("Kdv%"), 45),
        price(QStringLiteral("Alis"), QStringLiteral("Alış Fiyat")),
        price(QStringLiteral("AlisKdvDahil"), QStringLiteral("Alış (Kdv Dahil)")),
        price(QStringLiteral("Satis1"), QStringLiteral("Satış Fiyat 1")),
        price(QStringLiteral("Satis1KdvDahil"), QStringLiteral("Satış 1 (Kdv Dahil)")),
        price(QStringLiteral("Satis2"), QStringLiteral("Satış Fiyat 2")),
        price(QStringLiteral("Satis2KdvDahil"), QStringLiteral("Satış 2 (Kdv Dahil)")),
        price(QStringLiteral("Satis3"), QStringLiteral("Satış Fiyat 3")),
        price(QStringLiteral("Satis3KdvDahil"), QStringLiteral("Satış 3 (Kdv Dahil)")),
        column(QStringLiteral("Minimum"), QStringLiteral("Minimum"), 60, false),
        column(QStringLiteral("MuhasebeKodu"), QStringLiteral("Muhasebe Kodu"), 100),
        column(QStringLiteral("OzelKod1Adi"), QStringLiteral("Özel Kod 1"), 90),
        column(QStringLiteral("OzelKod2Adi"), QStringLiteral("Özel Kod 2"), 90),
        column(QStringLiteral("OzelKod3Adi"), QStringLiteral("Özel Kod 3"), 90),
        column(QStringLiteral("OzelKod4Adi"), QStringLiteral("Özel Kod 4"), 90),
        column(QStringLiteral("UrunGrupAdi"), QStringLiteral("Ürün Grup"), 100),
        column(QStringLiteral("UrunMarkaAdi"), QStringLiteral("Ürün Marka"), 100),
        column(QStringLiteral("UrunModelAdi"), QStringLiteral("Ürün Model"), 100),
        remaining,
    });
    // The number of cards found takes the place of %1 in the text.
    grdList->setFooterCount(QStringLiteral("StokAdi"), QStringLiteral("Toplam Stok : %1"));
    // The bulk update works on the selected cards.
    grdList->view()->setSelectionMode(QAbstractItemView::ExtendedSelection);
    grdList->installPopup(QStringLiteral("Stok_List"));
}

// Needs the combo boxes from buildFilters, and must run while they are still unconnected.
void TFrm_Stok_List::fillDropDowns()
{
    DropDowns::fillCodes(cmbGrup, StockStore::GroupCodes);
    // The order ties each box to its code list by position: index 2 pairs cmbOzelKod3 with the
    // third entry of SpecialCodes. That array needs an entry for each box here.
    const QList<LookupCombo *> special{cmbOzelKod1, cmbOzelKod2, cmbOzelKod3, cmbOzelKod4};
    for (int i = 0; i < special.size(); ++i)
        DropDowns::fillCodes(special[i], StockStore::SpecialCodes[i]);
    // Parent 0 stands for no choice above, so brands and models are not narrowed until a group or
    // brand is picked.
    DropDowns::fillSiteFeatures(cmbUrunGrup, SiteFeatures::Level::Group, 0);
    DropDowns::fillSiteFeatures(cmbUrunMarka, SiteFeatures::Level::Brand, 0);
    DropDowns::fillSiteFeatures(cmbUrunModel, SiteFeatures::Level::Model, 0);
}

void TFrm_Stok_List::connectActions()
{
    // The current key is taken before the reload, so the list can return to the same card
    // afterwards.
    Action::connect(btnSorgula, &QPushButton::clicked, this, [this] { search(grdList->currentValue(KeyField).toInt()); });
    ListWindow::connectClearButton(this, grdList, btnSorguTemizle);
    // The product group and the brand are missing here because each must refill the lists that
    // depend on it before searching.
    for (LookupCombo *c : {cmbGrup, cmbOzelKod1, cmbOzelKod2, cmbOzelKod3, cmbOzelKod4, cmbUrunModel})
        Action::connect(c, &QComboBox::currentIndexChanged, this, [this] { search(grdList->currentValue(KeyField).toInt()); });
    Action::connect(cmbUrunGrup, &QComboBox::currentIndexChanged, this, [this] { productGroupChanged(); });
    Action::connect(cmbUrunMarka, &QComboBox::currentIndexChanged, this, [this] { brandChanged(); });

    Action::connect(btnEkle, &QPushButton::clicked, this, {Screen, Rights::Write}, [this] { add(); });
    // View is enough to open a card from here, whereas adding one asks for Write.
    Action::connect(btnDegistir, &QPushButton::clicked, this, {Screen, Rights::View}, [this] { change(); });
    // Connected without a right of its own. In the picker no card is opened, and otherwise the
    // click on btnDegistir passes through the check attached to that button.
    connect(grdList, &DataGrid::rowActivated, this, [this] {
        if (m_picker) {
            m_chosen = grdList->currentValue(KeyField).toInt();
            // The dialog closes as accepted only with a real card; an activation without a key
            // leaves it open.
            if (m_chosen > 0)
                accept();
            return;
        }
        // Where no card window exists the button is disabled, and activating a row then does
        // nothing.
        if (btnDegistir->isEnabled())
            btnDegistir->click();
    });
    Action::connect(btnSil, &QPushButton::clicked, this, {Screen, Rights::Delete}, [this] { remove(); });
    // Guarded by the rights of the bulk screen, so a user may change single cards and still be
    // kept from this.
    Action::connect(mnTopluGuncelle, &QAction::triggered, this, {StockStore::BulkScreen, Rights::Write},
                    [this] { bulkUpdate(); });
    ListWindow::connectReportButton(this, grdList, btnRaporlar, Screen, StockStore::ListReport);
    connect(btnKapat, &QPushButton::clicked, this, &QDialog::reject);
}

// Loads the list after the base class has prepared the window; no card is given, as there is no
// earlier position to restore.
void TFrm_Stok_List::prepareForShow()
{
    TFrm_Inherited::prepareForShow();
    Action::run([this] { search(); });
}

// Refills both levels below the group, then searches once they are settled. The models return to
// parent 0, because the brand they belonged to may have left the list.
void TFrm_Stok_List::productGroupChanged()
{
    DropDowns::fillSiteFeatures(cmbUrunMarka, SiteFeatures::Level::Brand, cmbUrunGrup->selectedId());
    DropDowns::fillSiteFeatures(cmbUrunModel, SiteFeatures::Level::Model, 0);
    search(grdList->currentValue(KeyField).toInt());
}

// Only the models depend on the brand, so the group and the brand list stay as they are.
void TFrm_Stok_List::brandChanged()
{
    DropDowns::fillSiteFeatures(cmbUrunModel, SiteFeatures::Level::Model, cmbUrunMarka->selectedId());
    search(grdList->currentValue(KeyField).toInt());
}

// Takes the key of the card to stand on after loading; 0 leaves the position to the grid.
void TFrm_Stok_List::search(int selectId)
{
    StockStore::ListFilter f;
    f.code = txtStokKodu->text();
    f.name = txtStokAdi->text();
    f.groupId = cmbGrup->selectedId();
    // The order is the meaning here: the first id belongs to special code 1 and the fourth to
    // special code 4, as in fillDropDowns.
    f.special = {cmbOzelKod1->selectedId(), cmbOzelKod2->selectedId(), cmbOzelKod3->selectedId(), cmbOzelKod4->selectedId()};
    f.productGroupId = cmbUrunGrup->selectedId();
    f.brandId = cmbUrunMarka->selectedId();
    f.modelId = cmbUrunModel->selectedId();
    // The grid fetches from its source on reload, so the new one has to be in place first.
    grdList->setSource(StockStore::listSource(f));
    grdList->reload();
    if (selectId)
        grdList->selectWhere(KeyField, selectId);
}

// Opens the card window with key 0, as no card exists yet, and reads the key of the saved one back
// through CardProperty.
void TFrm_Stok_List::add()
{
    QVariant saved;
    WindowCatalog::exec(this, CardWindow, 0, CardProperty, &saved);
    // If the card reports key 57, the list stands on 57. If nothing was saved, the variant gives 0
    // and the row that was current before stays the target.
    search(saved.toInt() > 0 ? saved.toInt() : grdList->currentValue(KeyField).toInt());
}

// Reloads after the card closes without asking how it was closed, so saved changes appear and the
// same card is current again.
void TFrm_Stok_List::change()
{
    const int id = grdList->currentValue(KeyField).toInt();
    // Without a current row the key is 0, which add() uses for a new card, so it must not reach
    // the card window from here.
    if (id == 0)
        return;
    WindowCatalog::exec(this, CardWindow, id);
    search(id);
}

void TFrm_Stok_List::remove()
{
    const int id = grdList->currentValue(KeyField).toInt();
    if (id == 0)
        return;
    // Any answer but Yes, including closing the box, leaves the card alone.
    if (Dialogs::messageBox(Dialogs::DeleteQuestion, Dialogs::Question) != Dialogs::Yes)
        return;
    // The card list's refusals (a service item, a card in use) are error boxes.
    try {
        // Whether a card may go is decided in the store, which refuses by throwing; nothing is
        // tested beforehand here.
        StockStore::remove(*TDataModul::instance(), id);
    } catch (const Refusal &r) {
        // After a refusal the list is not reloaded, so the user keeps the place and the card in
        // question. Exceptions of other kinds are not caught here and pass to the caller.
        Dialogs::error(r.text());
        return;
    }
    // Called without a key, as the card that was current no longer exists.
    search();
}

// Works on the whole selection, while the current row serves only to find the place again
// afterwards.
void TFrm_Stok_List::bulkUpdate()
{
    const QList<int> ids = grdList->selectedIds(KeyField);
    // An empty selection gets a warning instead of a dialog with nothing to update.
    if (ids.isEmpty()) {
        Dialogs::warning(QStringLiteral("Toplu olarak güncellemek istediğiniz kayıtları seçiniz!"));
        return;
    }
    // Read before the dialog runs, so that the place is known when the list is loaded again.
    const int current = grdList->currentValue(KeyField).toInt();
    TFrm_Stok_EditToplu bulk(ids, this);
    // A cancelled dialog leaves the list and its selection untouched; only an accepted one is
    // worth a new query.
    if (bulk.exec() == QDialog::Accepted)
        search(current);
}
