/*
 * Shows the stock left per item in a grid, with filters above it and an option to split the
 * figures by depot. The constructor builds the widgets, fills the lists and sets the ungrouped
 * state before it connects signals, and prepareForShow runs the first query. Most changes of a
 * choice lead straight to search(), which makes a RemainingFilter from the widgets and reloads the
 * grid. Product group, brand and grouping first pass through handlers that bring dependent widgets
 * in line, then search once those are settled.
 */
#include "stock/ui/TFrm_Stok_KalanRapor.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include "frame/DataModule.h"
#include "frame/ui/Action.h"
#include "frame/ui/DataGrid.h"
#include "frame/ui/Form.h"
#include "frame/ui/ListWindow.h"
#include "frame/ui/LookupCombo.h"
#include "masterdata/SiteFeatures.h"
#include "masterdata/ui/DropDowns.h"
#include "stock/Depots.h"
#include "stock/StockMovements.h"

namespace {
using StockMovements::RemainingFilter;

// The three quantity columns share this width and a pattern with up to four decimals, so 3 shows
// as 3 and 2.75 keeps its decimals.
GridColumn quantity(const QString &field, const QString &caption)
{
    GridColumn c = Form::column(field, caption, 75);
    c.format = QStringLiteral("#,##0.####");
    return c;
}

// The name by which the grid is asked to show or hide the depot column; it is not the field name,
// DepoAdi. The constructor and groupingChanged must use the same one.
const QString DepotColumn = QStringLiteral("colDepoAdi");
} // namespace

// The caller chooses which screen's rights guard the window, as it can be reached from more than
// one menu.
TFrm_Stok_KalanRapor::TFrm_Stok_KalanRapor(int screen, QWidget *parent)
    : TFrm_Inherited(parent)
{
    setObjectName(QStringLiteral("Frm_Stok_KalanRapor"));
    // Must come before connectActions, which reads the screen back through rightsScreen() for the
    // report button.
    setRightsScreen(screen);
    setWindowTitle(QStringLiteral("Stok Kalan Raporu"));

    QLayout *filters = buildFilters();
    buildList();
    btnRaporlar = Form::button(QStringLiteral("Raporlar"), QStringLiteral("btnRaporlar"));
    btnKapat = Form::button(QStringLiteral("Kapat"), QStringLiteral("btnKapat"));

    auto *root = new QVBoxLayout(this);
    root->addLayout(filters);
    root->addWidget(grdList, 1);
    root->addLayout(Form::buttonRow({}, {btnRaporlar, btnKapat}));
    resize(1200, 700);

    // Filled before the drop-downs are connected: filling them runs no query.
    Action::run([this] {
        cmbDepo->setItems(Depots::items(*TDataModul::instance()));
        // All three levels are filled with parent 0, as no group or brand has been chosen yet;
        // productGroupChanged and brandChanged narrow them later.
        DropDowns::fillSiteFeatures(cmbUrunGrup, SiteFeatures::Level::Group, 0);
        DropDowns::fillSiteFeatures(cmbUrunMarka, SiteFeatures::Level::Brand, 0);
        DropDowns::fillSiteFeatures(cmbUrunModel, SiteFeatures::Level::Model, 0);
    });
    // The grouping box starts unticked, and groupingChanged runs only when it is toggled, so the
    // matching state of the depot list and column is set by hand here.
    cmbDepo->setEnabled(false);
    grdList->setColumnShown(DepotColumn, false);
    connectActions();
}

// Returns a layout without an owner for the constructor to install. Three pairs of caption and
// field fill grid columns 0 to 5, and the query buttons stand in column 6.
QLayout *TFrm_Stok_KalanRapor::buildFilters()
{
    txtStokKodu = Form::filterEdit(QStringLiteral("txtStokKodu"));
    txtStokAdi = Form::filterEdit(QStringLiteral("txtStokAdi"));
    cmbUrunGrup = Form::lookupCombo(QStringLiteral("cmbUrunGrup"));
    cmbUrunMarka = Form::lookupCombo(QStringLiteral("cmbUrunMarka"));
    cmbUrunModel = Form::lookupCombo(QStringLiteral("cmbUrunModel"));
    chkDepoGrupla = new QCheckBox(QStringLiteral("Depolara göre grupla"));
    chkDepoGrupla->setObjectName(QStringLiteral("chkDepoGrupla"));
    cmbDepo = Form::lookupCombo(QStringLiteral("cmbDepo"));
    cmbKalanDurum = new QComboBox;
    cmbKalanDurum->setObjectName(QStringLiteral("cmbKalanDurum"));
    // search() passes the position in this list on as the level, 0 for no restriction up to 3 for
    // below the minimum, so entries may not be reordered on their own.
    cmbKalanDurum->addItems({QStringLiteral("Tümü"), QStringLiteral("Min.Üstünde "), QStringLiteral("Min.Seviyesinde"),
                             QStringLiteral("Min.Altında")});
    chkVirmanHaric = new QCheckBox(QStringLiteral("Virman İşlemini Dahil Etme"));
    chkVirmanHaric->setObjectName(QStringLiteral("chkVirmanHaric"));
    btnSorgula = Form::button(QStringLiteral("Sorgula"), QStringLiteral("btnSorgula"));
    btnSorguTemizle = Form::button(QStringLiteral("Sorguyu\rTemizle"), QStringLiteral("btnSorguTemizle"));

    auto *g = new QGridLayout;
    const auto cell = [g](int row, int column, const QString &caption, QWidget *field) {
        // The label takes its name from the field by swapping the three-letter prefix: txtStokKodu
        // gives lblStokKodu. The field must therefore have its object name before it gets here.
        g->addWidget(Form::caption(caption, field, QStringLiteral("lbl") + field->objectName().mid(3)), row, column * 2);
        g->addWidget(field, row, column * 2 + 1);
    };
    cell(0, 0, QStringLiteral("Stok Kodu"), txtStokKodu);
    cell(0, 1, QStringLiteral("Stok Adı"), txtStokAdi);
    cell(0, 2, QStringLiteral("Stok Kalan Durumu"), cmbKalanDurum);
    cell(1, 0, QStringLiteral("Ürün Grup"), cmbUrunGrup);
    cell(1, 1, QStringLiteral("Ürün Marka"), cmbUrunMarka);
    cell(1, 2, QStringLiteral("Ürün Model"), cmbUrunModel);
    // The check box brings its own text, so it covers the places of both caption and field. The
    // depot list follows in columns 2 and 3, and the other check box covers 4 and 5 in the same
    // way.
    g->addWidget(chkDepoGrupla, 2, 0, 1, 2);
    cell(2, 1, QStringLiteral("Depo"), cmbDepo);
    g->addWidget(chkVirmanHaric, 2, 4, 1, 2);
    auto *queryButtons = new QVBoxLayout;
    queryButtons->addWidget(btnSorgula);
    queryButtons->addWidget(btnSorguTemizle);
    queryButtons->addStretch(1);
    g->addLayout(queryButtons, 0, 6, 3, 1);
    // Only the field columns grow with the window.
    for (int c : {1, 3, 5})
        g->setColumnStretch(c, 1);
    return g;
}

// The depot column is part of the list from the start and is merely hidden by the constructor, so
// grouping can switch it without building the columns again.
void TFrm_Stok_KalanRapor::buildList()
{
    grdList = new DataGrid(this);
    grdList->setObjectName(QStringLiteral("grdList"));
    using Form::column;
    grdList->setColumns({
        column(QStringLiteral("StokId"), QStringLiteral("Stok Id"), -1, false),
        column(QStringLiteral("DepoAdi"), QStringLiteral("Depo Adı"), 120),
        column(QStringLiteral("StokKodu"), QStringLiteral("Stok Kodu"), 110),
        column(QStringLiteral("StokAdi"), QStringLiteral("Stok Adı"), 220),
        column(QStringLiteral("BirimAdi"), QStringLiteral("Birimi"), 60),
        column(QStringLiteral("Minimum"), QStringLiteral("Minimum"), 60),
        quantity(QStringLiteral("GirisAdet"), QStringLiteral("Giriş Adet")),
        quantity(QStringLiteral("CikisAdet"), QStringLiteral("Çıkış Adet")),
        quantity(QStringLiteral("KalanAdet"), QStringLiteral("Kalan Adet")),
        column(QStringLiteral("GrupAdi"), QStringLiteral("Stok Grubu"), 110),
        column(QStringLiteral("UrunGrupAdi"), QStringLiteral("Ürün Grup"), 100),
        column(QStringLiteral("UrunMarkaAdi"), QStringLiteral("Ürün Marka"), 100),
        column(QStringLiteral("UrunModelAdi"), QStringLiteral("Ürün Model"), 100),
        column(QStringLiteral("OzelKod1Adi"), QStringLiteral("Özel Kod 1"), 90),
        column(QStringLiteral("OzelKod2Adi"), QStringLiteral("Özel Kod 2"), 90),
        column(QStringLiteral("OzelKod3Adi"), QStringLiteral("Özel Kod 3"), 90),
        column(QStringLiteral("OzelKod4Adi"), QStringLiteral("Özel Kod 4"), 90),
    });
    // The report's source decides the colour of nothing left and of less than nothing.
    grdList->gridModel()->setRowColourField(QStringLiteral("KalanRenk"));
    // Counts rows, so with grouping on, an item held in two depots can count twice.
    grdList->setFooterCount(QStringLiteral("StokAdi"), QStringLiteral("Toplam Kayıt : %1"));
    grdList->installPopup(QStringLiteral("Stok_Kalan_Rapor"));
}

void TFrm_Stok_KalanRapor::connectActions()
{
    // Unlike a list with cards to return to, this report keeps no row key, so a new search does
    // not try to find the old row.
    Action::connect(btnSorgula, &QPushButton::clicked, this, [this] { search(); });
    ListWindow::connectClearButton(this, grdList, btnSorguTemizle);
    Action::connect(chkDepoGrupla, &QCheckBox::toggled, this, [this] { groupingChanged(); });
    Action::connect(chkVirmanHaric, &QCheckBox::toggled, this, [this] { search(); });
    // The casts give the braced list one element type. Group and brand are left out on purpose:
    // they have to refill the lists below them before a search.
    for (QComboBox *c : {cmbKalanDurum, static_cast<QComboBox *>(cmbDepo), static_cast<QComboBox *>(cmbUrunModel)})
        Action::connect(c, &QComboBox::currentIndexChanged, this, [this] { search(); });
    Action::connect(cmbUrunGrup, &QComboBox::currentIndexChanged, this, [this] { productGroupChanged(); });
    Action::connect(cmbUrunMarka, &QComboBox::currentIndexChanged, this, [this] { brandChanged(); });
    // Uses the screen given to the constructor, so the reports follow the same rights as the
    // window.
    ListWindow::connectReportButton(this, grdList, btnRaporlar, rightsScreen(), StockMovements::RemainingReport);
    connect(btnKapat, &QPushButton::clicked, this, &QDialog::reject);
}

// The first query waits until the base class has done its own preparation.
void TFrm_Stok_KalanRapor::prepareForShow()
{
    TFrm_Inherited::prepareForShow();
    Action::run([this] { search(); });
}

// Ticking opens the depot list and shows its column; unticking hides the column and drops the
// chosen depot, so that ticking again starts from all depots.
void TFrm_Stok_KalanRapor::groupingChanged()
{
    const bool byDepot = chkDepoGrupla->isChecked();
    grdList->setColumnShown(DepotColumn, byDepot);
    if (!byDepot) {
        // Resetting the depot would otherwise fire currentIndexChanged and run a search of its own
        // before the one below. The blocker ends with this block, so later choices are heard
        // again.
        const QSignalBlocker quiet(cmbDepo);
        cmbDepo->selectId(0);
    }
    cmbDepo->setEnabled(byDepot);
    search();
}

// Brands are limited to the chosen group. The models go back to the list for parent 0, since those
// of the former brand may no longer fit.
void TFrm_Stok_KalanRapor::productGroupChanged()
{
    DropDowns::fillSiteFeatures(cmbUrunMarka, SiteFeatures::Level::Brand, cmbUrunGrup->selectedId());
    DropDowns::fillSiteFeatures(cmbUrunModel, SiteFeatures::Level::Model, 0);
    // Comes after both lists are refilled, so that search() reads the brand and model they now
    // hold.
    search();
}

// The level below the brand is the last one, so only the models are refilled.
void TFrm_Stok_KalanRapor::brandChanged()
{
    DropDowns::fillSiteFeatures(cmbUrunModel, SiteFeatures::Level::Model, cmbUrunMarka->selectedId());
    search();
}

// Collects the present state of all filters, whichever widget started the search.
void TFrm_Stok_KalanRapor::search()
{
    RemainingFilter f;
    f.code = txtStokKodu->text();
    f.name = txtStokAdi->text();
    f.productGroupId = cmbUrunGrup->selectedId();
    f.brandId = cmbUrunMarka->selectedId();
    f.modelId = cmbUrunModel->selectedId();
    f.byDepot = chkDepoGrupla->isChecked();
    // The depot counts only while grouping is on: with depot 4 chosen, a ticked box passes 4 and
    // an unticked one 0.
    f.depotId = f.byDepot ? cmbDepo->selectedId() : 0;
    // Turns the -1 of a box without a current entry into 0, the level that restricts nothing.
    f.level = qMax(0, cmbKalanDurum->currentIndex());
    f.withoutTransfers = chkVirmanHaric->isChecked();
    // Set first, because reload() has to fetch with the new filter.
    grdList->setSource(StockMovements::remainingSource(f));
    grdList->reload();
}
