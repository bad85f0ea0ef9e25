/*
 * Finds sites that lack barcodes, by kind or altogether, and creates the standard barcodes for the
 * selected ones in one go. The constructor builds the widgets, lays them out and connects their
 * signals last. The query button, the two drop-downs, the first showing and a finished creation
 * lead to search(), which turns the filters into a new grid source and reloads. create() gathers
 * the ticked kinds and the selected site ids, keeps the ids of the new barcodes in m_created and
 * can print those as labels.
 */
#include "masterdata/ui/TFrm_Tesis_BarkodEdit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

#include "frame/DataModule.h"
#include "frame/Dialogs.h"
#include "frame/Rights.h"
#include "frame/ui/Action.h"
#include "frame/ui/DataGrid.h"
#include "frame/ui/Form.h"
#include "frame/ui/ListWindow.h"
#include "frame/ui/LookupCombo.h"
#include "masterdata/SiteBarcodes.h"
#include "masterdata/ui/DropDowns.h"

namespace {

constexpr int Screen = SiteBarcodes::Screen;
// Names the hidden id column and is used again in create() to read the id back, so both places
// have to agree.
const QString SiteKey = QStringLiteral("TesisId");

} // namespace

TFrm_Tesis_BarkodEdit::TFrm_Tesis_BarkodEdit(QWidget *parent)
    : TFrm_Inherited(parent)
{
    setObjectName(QStringLiteral("Frm_Tesis_BarkodEdit"));
    setRightsScreen(Screen);
    setWindowTitle(QStringLiteral("Asansör ( Tesis ) Toplu Barkod Listesi Oluşturma"));

    // The builders fill the widget pointers, which are null until then; the layouts and
    // connections below dereference them.
    buildFilters();
    buildList();
    buildButtons();

    auto *filters = new QGridLayout;
    filters->addWidget(Form::caption(QStringLiteral("Tesis Adı"), txtTesisAdi, QStringLiteral("lblTesisAdi")), 0, 0);
    filters->addWidget(txtTesisAdi, 0, 1);
    filters->addWidget(Form::caption(QStringLiteral("Bölge"), cmbBolge, QStringLiteral("lblBolge")), 0, 2);
    filters->addWidget(cmbBolge, 0, 3);
    filters->addWidget(Form::caption(QStringLiteral("Cari Kod"), txtCariKod, QStringLiteral("lblCariKod")), 1, 0);
    filters->addWidget(txtCariKod, 1, 1);
    filters->addWidget(Form::caption(QStringLiteral("Ünvanı"), txtUnvani, QStringLiteral("lblUnvani")), 1, 2);
    filters->addWidget(txtUnvani, 1, 3);
    filters->addWidget(Form::caption(QStringLiteral("Olmayan Barkodlar"), cmbOlmayanBarkod, QStringLiteral("lblOlmayanBarkod")), 2, 0);
    filters->addWidget(cmbOlmayanBarkod, 2, 1);
    auto *queryButtons = new QVBoxLayout;
    queryButtons->addWidget(btnSorgula);
    queryButtons->addWidget(btnSorguTemizle);
    queryButtons->addStretch(1);
    filters->addLayout(queryButtons, 0, 4, 3, 1);
    filters->setColumnStretch(1, 1);
    filters->setColumnStretch(3, 1);

    auto *kinds = new QGroupBox(QStringLiteral("Oluşturulacak Barkod Tipi"));
    kinds->setObjectName(QStringLiteral("grpOlustur"));
    auto *kindRow = new QHBoxLayout(kinds);
    for (QCheckBox *box : {chkOlusturG, chkOlusturU, chkOlusturK, chkOlusturM})
        kindRow->addWidget(box);
    kindRow->addStretch(1);

    auto *root = new QVBoxLayout(this);
    root->addLayout(filters);
    root->addWidget(grdList, 1);
    root->addWidget(kinds);
    root->addLayout(Form::buttonRow({btnTumunuSec}, {btnBarkodOlustur, btnKapat}));
    resize(1000, 640);

    // Connected last on purpose: filling the regions changes the index of cmbBolge while grdList
    // does not exist yet, and a search started then would use a null grid.
    connectActions();
}

void TFrm_Tesis_BarkodEdit::buildFilters()
{
    txtTesisAdi = Form::filterEdit(QStringLiteral("txtTesisAdi"));
    txtCariKod = Form::filterEdit(QStringLiteral("txtCariKod"));
    txtUnvani = Form::filterEdit(QStringLiteral("txtUnvani"));
    cmbBolge = new LookupCombo;
    cmbBolge->setObjectName(QStringLiteral("cmbBolge"));
    cmbOlmayanBarkod = new QComboBox;
    cmbOlmayanBarkod->setObjectName(QStringLiteral("cmbOlmayanBarkod"));
    // Kept when the filters are cleared: the list always asks for some missing barcode.
    cmbOlmayanBarkod->setProperty("tag", 999);
    // The item data carries the kind number and the last entry carries NoBarcodeAtAll. search()
    // reads that data, so the caption and position of an entry have no influence on the query.
    for (int kind = 0; kind < SiteBarcodes::KindCount; ++kind)
        cmbOlmayanBarkod->addItem(SiteBarcodes::kindName(kind), kind);
    cmbOlmayanBarkod->addItem(QStringLiteral("Hiç Barkodu Olmayan Tesisler"), SiteBarcodes::NoBarcodeAtAll);
    btnSorgula = Form::button(QStringLiteral("Sorgula"), QStringLiteral("btnSorgula"));
    btnSorguTemizle = Form::button(QStringLiteral("Sorguyu\rTemizle"), QStringLiteral("btnSorguTemizle"));
    Action::run([this] { DropDowns::fillRegions(cmbBolge); });
}

void TFrm_Tesis_BarkodEdit::buildList()
{
    grdList = new DataGrid(this);
    grdList->setObjectName(QStringLiteral("grdList"));
    grdList->setColumns({
        Form::column(SiteKey, QStringLiteral("Id"), -1, false),
        Form::column(QStringLiteral("CariKod"), QStringLiteral("Cari Kod"), 90),
        Form::column(QStringLiteral("Unvani"), QStringLiteral("Ünvanı"), 220),
        Form::column(QStringLiteral("TesisKodu"), QStringLiteral("Tesis Kodu"), 80),
        Form::column(QStringLiteral("TesisAdi"), QStringLiteral("Tesis Adı"), 200),
        Form::column(QStringLiteral("BolgeAdi"), QStringLiteral("Bölge"), 110),
        Form::column(QStringLiteral("BakimPerAdi"), QStringLiteral("Bakım Personeli"), 120),
        Form::column(QStringLiteral("BarkodSayisi"), QStringLiteral("Barkod Sayısı"), 80),
        Form::column(QStringLiteral("Adres"), QStringLiteral("Adres"), 200),
    });
    grdList->setFooterCount(QStringLiteral("TesisAdi"), QStringLiteral("Toplam Tesis : %1"));
    grdList->view()->setSelectionMode(QAbstractItemView::ExtendedSelection);
    grdList->installPopup(QStringLiteral("Tesis_BarkodEdit"));
}

void TFrm_Tesis_BarkodEdit::buildButtons()
{
    const auto box = [](const QString &caption, const QString &name) {
        auto *b = new QCheckBox(caption);
        b->setObjectName(name);
        // The same tag as on cmbOlmayanBarkod, so that clearing the filters leaves these ticks
        // alone: they say what to create, not what to list.
        b->setProperty("tag", 999);
        return b;
    };
    chkOlusturG = box(QStringLiteral("Genel"), QStringLiteral("chkOlusturG"));
    chkOlusturU = box(QStringLiteral("Kabin ve Durak Kapıları"), QStringLiteral("chkOlusturU"));
    // The doubled ampersand shows as a single one; Qt would take a lone ampersand as a shortcut
    // mark.
    chkOlusturK = box(QStringLiteral("Kuyu Dibi && Kuyu"), QStringLiteral("chkOlusturK"));
    chkOlusturM = box(QStringLiteral("Makina Dairesi"), QStringLiteral("chkOlusturM"));
    // The kinds the settings ask for.
    const QList<int> standard = SiteBarcodes::standardKinds();
    // The position in this list is the kind number, and create() repeats the same order. With
    // standard kinds 0 and 2, chkOlusturG and chkOlusturK start ticked and the other two do not.
    const QList<QCheckBox *> boxes{chkOlusturG, chkOlusturU, chkOlusturK, chkOlusturM};
    for (int kind = 0; kind < boxes.size(); ++kind)
        boxes[kind]->setChecked(standard.contains(kind));
    btnTumunuSec = Form::button(QStringLiteral("Tümünü Seç"), QStringLiteral("btnTumunuSec"));
    btnBarkodOlustur = Form::button(QStringLiteral("Barkod Oluştur"), QStringLiteral("btnBarkodOlustur"));
    btnKapat = Form::button(QStringLiteral("Kapat"), QStringLiteral("btnKapat"));
}

void TFrm_Tesis_BarkodEdit::connectActions()
{
    Action::connect(btnSorgula, &QPushButton::clicked, this, [this] { search(); });
    ListWindow::connectClearButton(this, grdList, btnSorguTemizle);
    Action::connect(cmbBolge, &QComboBox::currentIndexChanged, this, [this] { search(); });
    Action::connect(cmbOlmayanBarkod, &QComboBox::currentIndexChanged, this, [this] { search(); });
    Action::connect(btnTumunuSec, &QPushButton::clicked, this, [this] {
        // selectAll() reaches just the rows the view already has, so loading is completed first;
        // when that does not succeed the selection stays as it was.
        if (grdList->finishLoading())
            grdList->view()->selectAll();
    });
    Action::connect(btnBarkodOlustur, &QPushButton::clicked, this, {Screen, Rights::Write}, [this] { create(); });
    connect(btnKapat, &QPushButton::clicked, this, &QDialog::reject);
}

void TFrm_Tesis_BarkodEdit::prepareForShow()
{
    TFrm_Inherited::prepareForShow();
    Action::run([this] { search(); });
}

// Replaces the grid's source with one built from the current filter values and reloads it. The
// text filters take effect here and not while typing, whereas the drop-downs call this on a
// change.
void TFrm_Tesis_BarkodEdit::search()
{
    SiteBarcodes::SiteFilter f;
    f.siteName = txtTesisAdi->text();
    f.regionId = cmbBolge->selectedId();
    f.customerCode = txtCariKod->text();
    f.customerTitle = txtUnvani->text();
    grdList->setSource(SiteBarcodes::missingSource(f, cmbOlmayanBarkod->currentData().toInt()));
    grdList->reload();
}

// Checks the kinds first, then the selection, so nothing is created until both are known. Kinds
// and sites are combined by createStandardForSites(): two ticked kinds and three selected rows
// hand over two kinds and three site ids.
void TFrm_Tesis_BarkodEdit::create()
{
    QList<int> kinds;
    const QList<QCheckBox *> boxes{chkOlusturG, chkOlusturU, chkOlusturK, chkOlusturM};
    for (int kind = 0; kind < boxes.size(); ++kind)
        if (boxes[kind]->isChecked())
            kinds << kind;
    if (kinds.isEmpty()) {
        Dialogs::warning(QStringLiteral("Oluşturulacak Barkod Tipi Seçiniz!"));
        return;
    }
    QList<int> rows;
    const GridModel *model = grdList->gridModel();
    // The view's row number is translated to a data row, and negative results are left out because
    // they stand for no site.
    for (const QModelIndex &index : grdList->view()->selectionModel()->selectedRows())
        if (const int row = model->dataRow(index.row()); row >= 0)
            rows << row;
    // The selection model promises no order, so rows picked as 7, 2, 5 are handled as 2, 5, 7, the
    // order of the data.
    std::sort(rows.begin(), rows.end());
    QList<int> sites;
    for (int row : std::as_const(rows))
        sites << model->value(row, SiteKey).toInt();
    if (sites.isEmpty()) {
        Dialogs::warning(QStringLiteral("Barkod oluşturmak istediğiniz kayıtları seçiniz!"));
        return;
    }
    // Replaces the ids of the previous run, so createdIds() tells about the latest creation alone.
    m_created = SiteBarcodes::createStandardForSites(*TDataModul::instance(), sites, kinds);
    // The list is refreshed before the message appears, so that the grid behind it already
    // reflects the new barcodes.
    search();
    // With no new barcode, or with printing unavailable, the question about labels would lead
    // nowhere, so the plain message is shown instead.
    if (m_created.isEmpty() || !ListWindow::canPrintQuery()) {
        Dialogs::info(DoneMessage);
        return;
    }
    if (!Dialogs::ask(DoneQuestion))
        return;
    // Printing takes the report right, as every print does.
    if (!Rights::check(Screen, Rights::Report))
        return;
    // labelSql() returns the statement and fills the matching bind values; the two belong together
    // and go to the printing as a pair.
    QVariantList binds;
    const QString sql = SiteBarcodes::labelSql(m_created, &binds);
    ListWindow::printQuery(this, SiteBarcodes::LabelReport, sql, binds);
}
