/*
 * Shows the barcodes of sites in a filtered grid and offers deleting, label printing, the site's
 * own window and the bulk creation. The constructor builds the widgets, lays them out and connects
 * them last; the first search runs when the window is prepared for showing. search() is the one
 * place that turns filters into a grid source, and the actions that can change the data call it
 * afterwards. remove() and print() both take their rows from selectedIds(), and a site id given to
 * the constructor narrows each search to that site.
 */
#include "masterdata/ui/TFrm_Tesis_BarkodList.h"

#include <QCheckBox>
#include <QGridLayout>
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
#include "frame/ui/WindowCatalog.h"
#include "masterdata/SiteBarcodes.h"
#include "masterdata/ui/DropDowns.h"
#include "masterdata/ui/SiteBarcodesPanel.h"
#include "masterdata/ui/TFrm_Tesis_BarkodEdit.h"

namespace {

constexpr int Screen = SiteBarcodes::Screen;
constexpr int MaintenanceDuty = 3;

// Builds one of the four kind filters, ticked from the start. The tick is set before
// connectActions() runs, so it starts no search.
QCheckBox *kindBox(const QString &caption, const QString &name)
{
    auto *box = new QCheckBox(caption);
    box->setObjectName(name);
    box->setChecked(true);
    // The kinds shown stay as they are when the filters are cleared.
    box->setProperty("tag", 999);
    return box;
}

} // namespace

TFrm_Tesis_BarkodList::TFrm_Tesis_BarkodList(int siteId, QWidget *parent)
    : TFrm_Inherited(parent)
    , m_siteId(siteId)
{
    setObjectName(QStringLiteral("Frm_Tesis_BarkodList"));
    setRightsScreen(Screen);
    setWindowTitle(QStringLiteral("Asansör ( Tesis ) Barkod Listesi"));

    // The three builders create the widgets that the layouts below put in place; the pointers are
    // null before this.
    buildFilters();
    buildList();
    buildButtons();

    auto *filters = new QGridLayout;
    filters->addWidget(Form::caption(QStringLiteral("Tesis Adı"), txtTesisAdi, QStringLiteral("lblTesisAdi")), 0, 0);
    filters->addWidget(txtTesisAdi, 0, 1);
    filters->addWidget(Form::caption(QStringLiteral("Bölge"), cmbBolge, QStringLiteral("lblBolge")), 0, 2);
    filters->addWidget(cmbBolge, 0, 3);
    filters->addWidget(Form::caption(QStringLiteral("Bakım Personeli"), cmbBakimPer, QStringLiteral("lblBakimPer")), 0, 4);
    filters->addWidget(cmbBakimPer, 0, 5);
    filters->addWidget(Form::caption(QStringLiteral("Cari Kod"), txtCariKod, QStringLiteral("lblCariKod")), 1, 0);
    filters->addWidget(txtCariKod, 1, 1);
    filters->addWidget(Form::caption(QStringLiteral("Ünvanı"), txtUnvani, QStringLiteral("lblUnvani")), 1, 2);
    filters->addWidget(txtUnvani, 1, 3, 1, 3);
    auto *kinds = new QHBoxLayout;
    for (QCheckBox *box : {chkBarkodG, chkBarkodU, chkBarkodK, chkBarkodM})
        kinds->addWidget(box);
    kinds->addStretch(1);
    filters->addLayout(kinds, 2, 1, 1, 5);
    auto *queryButtons = new QVBoxLayout;
    queryButtons->addWidget(btnSorgula);
    queryButtons->addWidget(btnSorguTemizle);
    queryButtons->addStretch(1);
    filters->addLayout(queryButtons, 0, 6, 3, 1);
    for (int c : {1, 3, 5})
        filters->setColumnStretch(c, 1);

    auto *root = new QVBoxLayout(this);
    root->addLayout(filters);
    root->addWidget(grdList, 1);
    root->addLayout(Form::buttonRow({btnDegistir, btnBarkodSil, btnBarkodOlustur}, {btnRaporlar, btnKapat}));
    resize(1180, 680);

    // Comes last because filling the drop-downs and ticking the boxes emit change signals, and
    // search() needs grdList and the other filters to exist.
    connectActions();
}

void TFrm_Tesis_BarkodList::buildFilters()
{
    txtTesisAdi = Form::filterEdit(QStringLiteral("txtTesisAdi"));
    txtCariKod = Form::filterEdit(QStringLiteral("txtCariKod"));
    txtUnvani = Form::filterEdit(QStringLiteral("txtUnvani"));
    cmbBolge = new LookupCombo;
    cmbBolge->setObjectName(QStringLiteral("cmbBolge"));
    cmbBakimPer = new LookupCombo;
    cmbBakimPer->setObjectName(QStringLiteral("cmbBakimPer"));
    chkBarkodG = kindBox(QStringLiteral("Genel"), QStringLiteral("chkBarkodG"));
    chkBarkodU = kindBox(QStringLiteral("Kabin ve Durak Kapıları"), QStringLiteral("chkBarkodU"));
    chkBarkodK = kindBox(QStringLiteral("Kuyu Dibi && Kuyu"), QStringLiteral("chkBarkodK"));
    chkBarkodM = kindBox(QStringLiteral("Makina Dairesi"), QStringLiteral("chkBarkodM"));
    btnSorgula = Form::button(QStringLiteral("Sorgula"), QStringLiteral("btnSorgula"));
    btnSorguTemizle = Form::button(QStringLiteral("Sorguyu\rTemizle"), QStringLiteral("btnSorguTemizle"));
    Action::run([this] {
        DropDowns::fillRegions(cmbBolge);
        DropDowns::fillStaff(cmbBakimPer, MaintenanceDuty, false);
    });
}

void TFrm_Tesis_BarkodList::buildList()
{
    grdList = new DataGrid(this);
    grdList->setObjectName(QStringLiteral("grdList"));
    // Field names are plain Latin letters and can pass as char pointers, while the Turkish
    // captions need QStringLiteral to keep their characters.
    const auto col = [](const char *field, const QString &caption, int width, bool visible = true) {
        return Form::column(QLatin1String(field), caption, width, visible);
    };
    // openSite() also reads TesisId and CariId from the current row, although no column is defined
    // for them here, so the list source has to keep supplying both.
    grdList->setColumns({
        col("BarkodId", QStringLiteral("Id"), -1, false),
        col("BarkodNo", QStringLiteral("Barkod No"), 120),
        col("BarkodTipiAdi", QStringLiteral("Barkod Tipi"), 150),
        col("CariKod", QStringLiteral("Cari Kod"), 90),
        col("Unvani", QStringLiteral("Ünvanı"), 200),
        col("TesisKodu", QStringLiteral("Tesis Kodu"), 80),
        col("TesisAdi", QStringLiteral("Tesis Adı"), 180),
        col("Aciklama", QStringLiteral("Açıklama"), 200),
        col("BolgeAdi", QStringLiteral("Bölge"), 110),
        col("BakimPerAdi", QStringLiteral("Bakım Personeli"), 120),
        col("Adres", QStringLiteral("Adres"), 200),
        col("MahalleAdi", QStringLiteral("Mahalle"), 100),
        col("IlceAdi", QStringLiteral("İlçe"), 90),
        col("IlAdi", QStringLiteral("İl"), 80),
    });
    grdList->setFooterCount(QStringLiteral("Unvani"), QStringLiteral("Toplam Barkod : %1"));
    // Several barcodes are deleted or printed at once.
    grdList->view()->setSelectionMode(QAbstractItemView::ExtendedSelection);
    grdList->installPopup(QStringLiteral("Tesis_BarkodList"));
}

void TFrm_Tesis_BarkodList::buildButtons()
{
    btnDegistir = Form::button(QStringLiteral("Tesis Bilgileri"), QStringLiteral("btnDegistir"));
    btnBarkodSil = Form::button(QStringLiteral("Barkod Sil"), QStringLiteral("btnBarkodSil"));
    btnBarkodOlustur = Form::button(QStringLiteral("Barkod Oluştur"), QStringLiteral("btnBarkodOlustur"));
    btnRaporlar = Form::button(QStringLiteral("Raporlar"), QStringLiteral("btnRaporlar"));
    btnKapat = Form::button(QStringLiteral("Kapat"), QStringLiteral("btnKapat"));
    // The site window belongs to another part of the program; without it there is nothing to open.
    btnDegistir->setEnabled(WindowCatalog::find(SiteWindow) != nullptr);
    // Without a way to print a query the button would lead to nothing, so it is switched off once
    // at the start.
    btnRaporlar->setEnabled(ListWindow::canPrintQuery());
}

void TFrm_Tesis_BarkodList::connectActions()
{
    // Passes the current barcode's id along, so the same row is selected again after the reload if
    // it still matches the filters. The drop-downs and kind boxes below search without an id.
    Action::connect(btnSorgula, &QPushButton::clicked, this,
                    [this] { search(grdList->currentValue(SiteBarcodes::KeyField).toInt()); });
    ListWindow::connectClearButton(this, grdList, btnSorguTemizle);
    for (LookupCombo *combo : {cmbBolge, cmbBakimPer})
        Action::connect(combo, &QComboBox::currentIndexChanged, this, [this] { search(); });
    for (QCheckBox *box : {chkBarkodG, chkBarkodU, chkBarkodK, chkBarkodM})
        Action::connect(box, &QCheckBox::toggled, this, [this] { search(); });

    Action::connect(btnDegistir, &QPushButton::clicked, this, {Screen, Rights::View}, [this] { openSite(); });
    // A double click goes through the button instead of calling openSite() directly, so it meets
    // the same view right and does nothing while the button is disabled.
    connect(grdList, &DataGrid::rowActivated, this, [this] {
        if (btnDegistir->isEnabled())
            btnDegistir->click();
    });
    // Deleting cuts the phones off from the site: the delete right, not only the write right.
    Action::connect(btnBarkodSil, &QPushButton::clicked, this, {Screen, Rights::Delete}, [this] { remove(); });
    Action::connect(btnBarkodOlustur, &QPushButton::clicked, this, {Screen, Rights::Write}, [this] { openBulk(); });
    Action::connect(btnRaporlar, &QPushButton::clicked, this, {Screen, Rights::Report}, [this] { print(); });
    connect(btnKapat, &QPushButton::clicked, this, &QDialog::reject);
}

void TFrm_Tesis_BarkodList::prepareForShow()
{
    TFrm_Inherited::prepareForShow();
    Action::run([this] { search(); });
}

// Builds the filter, reloads the grid and then looks for selectId. The default 0 means that no
// particular row is wanted.
void TFrm_Tesis_BarkodList::search(int selectId)
{
    SiteBarcodes::SiteFilter f;
    f.siteName = txtTesisAdi->text();
    f.regionId = cmbBolge->selectedId();
    f.customerCode = txtCariKod->text();
    f.customerTitle = txtUnvani->text();
    f.maintenanceStaffId = cmbBakimPer->selectedId();
    // Fixed for the life of the window; 0 sets no limit to one site.
    f.siteId = m_siteId;
    QList<int> kinds;
    // The position in this list is the kind number handed to listSource(). With chkBarkodG and
    // chkBarkodM ticked, kinds becomes 0 and 3.
    const QList<QCheckBox *> boxes{chkBarkodG, chkBarkodU, chkBarkodK, chkBarkodM};
    for (int kind = 0; kind < boxes.size(); ++kind)
        if (boxes[kind]->isChecked())
            kinds << kind;
    // No box ticked filters nothing.
    grdList->setSource(SiteBarcodes::listSource(f, kinds));
    grdList->reload();
    // Has to follow reload(), since the selection is looked up among the new rows.
    if (selectId)
        grdList->selectWhere(SiteBarcodes::KeyField, selectId);
}

// Collects the data rows behind the selection, skipping view rows that stand for none, sorts them
// because the selection model gives no order, and then reads their ids. The result is empty when
// nothing is selected.
QList<int> TFrm_Tesis_BarkodList::selectedIds() const
{
    QList<int> rows;
    const GridModel *model = grdList->gridModel();
    for (const QModelIndex &index : grdList->view()->selectionModel()->selectedRows()) {
        const int row = model->dataRow(index.row());
        if (row >= 0)
            rows << row;
    }
    std::sort(rows.begin(), rows.end());
    QList<int> ids;
    for (int row : std::as_const(rows))
        ids << model->value(row, SiteBarcodes::KeyField).toInt();
    return ids;
}

void TFrm_Tesis_BarkodList::openSite()
{
    // Without a current row the value converts to 0, and there is no site to open.
    const int siteId = grdList->currentValue(QStringLiteral("TesisId")).toInt();
    if (siteId == 0)
        return;
    // Remembered before the site window opens, because search() replaces the rows and needs the id
    // to find the place again.
    const int current = grdList->currentValue(SiteBarcodes::KeyField).toInt();
    // The list is reloaded just when the window reports success. SablonTesisId 0 means no
    // template; the site exists already.
    if (WindowCatalog::exec(this, SiteWindow,
                            QVariantMap{{QStringLiteral("TesisId"), siteId},
                                        {QStringLiteral("CariId"), grdList->currentValue(QStringLiteral("CariId")).toInt()},
                                        {QStringLiteral("SablonTesisId"), 0}}))
        search(current);
}

void TFrm_Tesis_BarkodList::remove()
{
    // The ids are taken before the question and used after it, so what is deleted is the selection
    // the user was asked about.
    const QList<int> ids = selectedIds();
    if (ids.isEmpty()) {
        Dialogs::warning(QStringLiteral("Silmek istediğiniz Barkodları seçiniz!"));
        return;
    }
    if (!Dialogs::ask(SiteBarcodesPanel::DeleteQuestion))
        return;
    SiteBarcodes::remove(*TDataModul::instance(), ids);
    // Called without an id, since the selected rows have just been deleted.
    search();
}

void TFrm_Tesis_BarkodList::print()
{
    // A count of 0 proves nothing while rows are still arriving, so the warning waits for a
    // finished load.
    if (grdList->gridModel()->dataRowCount() == 0 && !grdList->isLoading()) {
        Dialogs::warning(QStringLiteral("Yazdırılacak kayıt bulunamadı!"));
        return;
    }
    // The chosen rows, or every row of the list (its filter and order) when none is chosen.
    ExtraCondition chosen;
    const QList<int> ids = selectedIds();
    // With no selection the condition stays blank, which avoids an IN () with nothing inside and
    // lets the whole list print.
    if (!ids.isEmpty()) {
        QStringList marks;
        // One placeholder and one bind value are added per id, in the same order: ids 12 and 15
        // give "IN (?, ?)" with the binds 12 and 15.
        for (int id : ids) {
            marks << QStringLiteral("?");
            chosen.binds << id;
        }
        chosen.sql = SiteBarcodes::KeyField + QStringLiteral(" IN (") + marks.join(QStringLiteral(", ")) + u')';
    }
    QVariantList binds;
    // The grid combines its own query with the chosen condition and fills binds to match the
    // placeholders of the returned text.
    const QString sql = grdList->reportSql(chosen, &binds);
    ListWindow::printQuery(this, SiteBarcodes::LabelReport, sql, binds);
}

// Opens the bulk creation as a modal window and searches again however it was closed, because
// barcodes may have been created before the user pressed the close button.
void TFrm_Tesis_BarkodList::openBulk()
{
    TFrm_Tesis_BarkodEdit bulk(this);
    bulk.exec();
    search(grdList->currentValue(SiteBarcodes::KeyField).toInt());
}
