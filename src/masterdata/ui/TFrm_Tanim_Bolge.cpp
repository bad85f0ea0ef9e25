/*
 * Maintains the service regions in a list with two panels laid over it, one for a region's data
 * and one for the route order of a technician. The list gives the id, RegionStore loads and writes
 * the record, and the list is then read again with that region selected. m_editId and m_opsiyon
 * belong to the region in the edit panel and are set each time add() or edit() opens it. The route
 * panel works on region ids kept in its table rows and writes order changes at once, so closing it
 * only has to refresh the list.
 */
#include "masterdata/ui/TFrm_Tanim_Bolge.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include "frame/ui/WindowCatalog.h"
#include "frame/DataModule.h"
#include "frame/Db.h"
#include "frame/Dialogs.h"
#include "frame/Rights.h"
#include "frame/ui/Action.h"
#include "frame/ui/DataGrid.h"
#include "frame/ui/Form.h"
#include "frame/ui/InputLimits.h"
#include "frame/ui/ListWindow.h"
#include "frame/ui/LookupCombo.h"
#include "frame/ui/OverlayPanel.h"
#include "frame/ui/Require.h"
#include "masterdata/Lookups.h"
#include "masterdata/RegionStore.h"
#include "masterdata/ui/DropDowns.h"
#include "masterdata/ui/RouteTable.h"
#include "masterdata/ui/TFrm_Tanim_BolgeKod_Wizard.h"

namespace {
const QString StaffEditWindow = QStringLiteral("TFrm_Personel_Edit");

// A field with a small button to its right, as one grid cell.
QWidget *withButton(QWidget *field, QPushButton *button)
{
    auto *box = new QWidget;
    auto *row = new QHBoxLayout(box);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(field, 1);
    row->addWidget(button);
    return box;
}
} // namespace

// The other constructor has finished completely when this body runs, so the widgets and
// connections exist. The zero timer waits for the event loop, because showRoute() sizes and
// centres its panel by the window's size. With this as the context object, the call is dropped if
// the window is destroyed first.
TFrm_Tanim_Bolge::TFrm_Tanim_Bolge(int routeStaffId, QWidget *parent)
    : TFrm_Tanim_Bolge(parent)
{
    // once shown, the route panel comes up on the technician
    QTimer::singleShot(0, this, [this, routeStaffId] { showRoute(routeStaffId); });
}

TFrm_Tanim_Bolge::TFrm_Tanim_Bolge(QWidget *parent)
    : TFrm_Inherited(parent)
{
    setObjectName(QStringLiteral("Frm_Tanim_Bolge"));
    setRightsScreen(Screen);
    setWindowTitle(QStringLiteral("Bölgeler"));

    grdList = new DataGrid(this);
    grdList->setObjectName(QStringLiteral("grdList"));
    grdList->setColumns({
        {QStringLiteral("BolgeId"), QStringLiteral("Id"), QStringLiteral("colBolgeId"), false},
        {QStringLiteral("BolgeKodu"), QStringLiteral("Bölge Kodu"), QStringLiteral("colBolgeKodu"), true, 130},
        {QStringLiteral("BolgeAdi"), QStringLiteral("Bölge Adı"), QStringLiteral("colBolgeAdi"), true, 200},
        {QStringLiteral("BakimPerAdi"), QStringLiteral("Bakım Personeli"), QStringLiteral("colBakimPerAdi"), true, 160},
        {QStringLiteral("ArizaPerAdi"), QStringLiteral("Arıza Personeli"), QStringLiteral("colArizaPerAdi"), true, 160},
        {QStringLiteral("Oncelik"), QStringLiteral("Sıra"), QStringLiteral("colOncelik"), true, 50},
        {QStringLiteral("Aciklama"), QStringLiteral("Açıklama"), QStringLiteral("colAciklama"), true, 220},
    });
    grdList->installPopup(QStringLiteral("Tanim_Bolge"));

    btnEkle = Form::button(QStringLiteral("Ekle"), QStringLiteral("btnEkle"));
    btnDegistir = Form::button(QStringLiteral("Değiştir"), QStringLiteral("btnDegistir"));
    btnSil = Form::button(QStringLiteral("Sil"), QStringLiteral("btnSil"));
    btnSirala = Form::button(QStringLiteral("Bölge Sırala"), QStringLiteral("btnSirala"));
    btnRaporlar = Form::button(QStringLiteral("Raporlar"), QStringLiteral("btnRaporlar"));
    btnKapat = Form::button(QStringLiteral("Kapat"), QStringLiteral("btnKapat"));
    // The button row sits in a widget of its own, whose margins are removed so that it lines up
    // with the list above.
    auto *buttonBox = new QWidget(this);
    buttonBox->setLayout(Form::buttonRow({btnEkle, btnDegistir, btnSil, btnSirala}, {btnRaporlar, btnKapat}));
    buttonBox->layout()->setContentsMargins(0, 0, 0, 0);

    auto *root = new QVBoxLayout(this);
    root->addWidget(grdList);
    root->addWidget(buttonBox);
    resize(960, 600);

    // The edit panel.
    pnlEdit = new OverlayPanel(QStringLiteral("Bölge Bilgileri"), this);
    pnlEdit->setObjectName(QStringLiteral("pnlEdit"));
    auto *grid = new QGridLayout;
    txtBolgeKodu = new QLineEdit;
    btnKodOlustur = Form::button(QStringLiteral("Kod Oluştur"), QStringLiteral("btnKodOlustur"));
    // The name passed here goes with the box around field and button, so the field gets its own
    // name separately. The two staff rows below do the same.
    Form::addRow(grid, QStringLiteral("Bölge Kodu"), withButton(txtBolgeKodu, btnKodOlustur), QStringLiteral("pnlBolgeKodu"));
    txtBolgeKodu->setObjectName(QStringLiteral("txtBolgeKodu"));
    txtBolgeAdi = Form::lineEdit(grid, QStringLiteral("Bölge Adı"), QStringLiteral("txtBolgeAdi"));
    cmbBakimPer = new LookupCombo;
    btnBakimPerEkle = Form::button(QStringLiteral("+"), QStringLiteral("btnBakimPerEkle"));
    Form::addRow(grid, QStringLiteral("Bakım Personeli"), withButton(cmbBakimPer, btnBakimPerEkle), QStringLiteral("pnlBakimPer"));
    cmbBakimPer->setObjectName(QStringLiteral("cmbBakimPer"));
    cmbArizaPer = new LookupCombo;
    btnArizaPerEkle = Form::button(QStringLiteral("+"), QStringLiteral("btnArizaPerEkle"));
    Form::addRow(grid, QStringLiteral("Arıza Personeli"), withButton(cmbArizaPer, btnArizaPerEkle), QStringLiteral("pnlArizaPer"));
    cmbArizaPer->setObjectName(QStringLiteral("cmbArizaPer"));
    txtOncelik = Form::lineEdit(grid, QStringLiteral("Sıra"), QStringLiteral("txtOncelik"));
    // The order is shown but not typed: add() fills in the next one, edit() the stored one, and
    // the route panel is where it is changed.
    txtOncelik->setReadOnly(true);
    txtOncelik->setMaximumWidth(80);
    memAciklama = Form::addRow(grid, QStringLiteral("Açıklama"), new QPlainTextEdit, QStringLiteral("memAciklama"));
    memAciklama->setFixedHeight(70);
    for (QPushButton *b : {btnBakimPerEkle, btnArizaPerEkle}) {
        b->setFixedWidth(36);
        // Staff cards are kept in the staff window; without it the buttons have nothing to open.
        b->setEnabled(WindowCatalog::find(StaffEditWindow) != nullptr);
    }
    btnKaydet = Form::button(QStringLiteral("Kaydet"), QStringLiteral("btnKaydet"));
    btnVazgec = Form::button(QStringLiteral("Vazgeç"), QStringLiteral("btnVazgec"));
    pnlEdit->content()->addLayout(grid);
    pnlEdit->content()->addLayout(Form::buttonRow({}, {btnKaydet, btnVazgec}));
    pnlEdit->setMinimumWidth(480);

    // The route panel.
    pnlSira = new OverlayPanel(QStringLiteral("Bölge Sırala"), this);
    pnlSira->setObjectName(QStringLiteral("pnlSira"));
    auto *routeGrid = new QGridLayout;
    cmbSiraPer = Form::addRow(routeGrid, QStringLiteral("Bakım Personeli"), new LookupCombo, QStringLiteral("cmbSiraPer"));
    tblSira = new RouteTable;
    tblSira->setObjectName(QStringLiteral("tblSira"));
    tblSira->setColumnCount(3);
    tblSira->setHorizontalHeaderLabels({QStringLiteral("Sıra"), QStringLiteral("Bölge Kodu"), QStringLiteral("Bölge Adı")});
    tblSira->setColumnWidth(0, 50);
    tblSira->setColumnWidth(1, 130);
    tblSira->setMinimumSize(460, 320);
    btnYenidenSirala = Form::button(QStringLiteral("Yeniden Sırala"), QStringLiteral("btnYenidenSirala"));
    btnSiraKapat = Form::button(QStringLiteral("Kapat"), QStringLiteral("btnSiraKapat"));
    pnlSira->content()->addLayout(routeGrid);
    pnlSira->content()->addWidget(tblSira, 1);
    pnlSira->content()->addLayout(Form::buttonRow({btnYenidenSirala}, {btnSiraKapat}));

    const QList<QWidget *> mainInputs{grdList, btnEkle, btnDegistir, btnSil, btnSirala, btnKapat};
    // The list prints as report type 142 (data set "Bolge").
    ListWindow::connectReportButton(this, grdList, btnRaporlar, Screen, 142);
    Action::connect(btnEkle, &QPushButton::clicked, this, {Screen, Rights::Write}, [this] { add(); });
    Action::connect(btnDegistir, &QPushButton::clicked, this, {Screen, Rights::Write}, [this] { edit(); });
    // Activating a row opens the same panel as Değiştir, so it asks for the same write right.
    Action::connect(grdList, &DataGrid::rowActivated, this, {Screen, Rights::Write}, [this] { edit(); });
    Action::connect(btnSil, &QPushButton::clicked, this, {Screen, Rights::Delete}, [this] { remove(); });
    Action::connect(btnSirala, &QPushButton::clicked, this, [this] { showRoute(); });
    connect(btnKapat, &QPushButton::clicked, this, &QDialog::reject);
    Action::connect(btnKaydet, &QPushButton::clicked, this, {Screen, Rights::Write}, [this] { save(); });
    connect(btnVazgec, &QPushButton::clicked, pnlEdit, &OverlayPanel::hidePanel);
    Action::connect(btnKodOlustur, &QPushButton::clicked, this, [this] { buildCode(); });
    // Adding staff is checked against the staff screen's right, not the one for regions. Both
    // buttons call the same method, as it refreshes both combos.
    Action::connect(btnBakimPerEkle, &QPushButton::clicked, this, {StaffScreen, Rights::Write}, [this] { addStaff(); });
    Action::connect(btnArizaPerEkle, &QPushButton::clicked, this, {StaffScreen, Rights::Write}, [this] { addStaff(); });
    // Each change of technician reads the route again. showRoute() blocks this signal while it
    // fills the combo.
    Action::connect(cmbSiraPer, &QComboBox::currentIndexChanged, this, [this] { reloadRoute(); });
    // The signal's row numbers are needed by the handler, so the connection is a plain one and the
    // right is checked inside Action::run. The list is captured by value.
    connect(tblSira, &RouteTable::rowsDropped, this,
            [this](const QList<int> &rows, int target) {
                Action::run({Screen, Rights::Write}, [this, rows, target] { dropRouteRows(rows, target); });
            });
    Action::connect(btnYenidenSirala, &QPushButton::clicked, this, {Screen, Rights::Write}, [this] { renumberRoute(); });
    Action::connect(btnSiraKapat, &QPushButton::clicked, this, [this] { closeRoute(); });

    Action::run([this] {
        InputLimits::company(*TDataModul::instance(), QStringLiteral("bolge"),
                             {{txtBolgeKodu, QStringLiteral("BolgeKodu")}, {txtBolgeAdi, QStringLiteral("BolgeAdi")},
                              {memAciklama, QStringLiteral("Aciklama")}});
        // The combos are filled before a region can be opened, since add() and edit() only select
        // ids in them.
        fillStaff();
        reload();
    });
    // Only the edit panel is watched, because Kaydet belongs to it; choosing a technician in the
    // route panel is not input to be saved by that button.
    watchChanges(pnlEdit, btnKaydet);
}

// Refilling would lose the current choices, so both ids are read first and selected again
// afterwards. This lets addStaff() refresh the combos while a region is being edited.
void TFrm_Tanim_Bolge::fillStaff()
{
    const int bakim = cmbBakimPer->selectedId();
    const int ariza = cmbArizaPer->selectedId();
    DropDowns::fillStaff(cmbBakimPer, Lookups::Maintenance, true);
    DropDowns::fillStaff(cmbArizaPer, Lookups::Fault, true);
    cmbBakimPer->selectId(bakim);
    cmbArizaPer->selectId(ariza);
}

// The source is set on the first call only. A selectId of 0 leaves the choice of row to the grid,
// as after a delete.
void TFrm_Tanim_Bolge::reload(int selectId)
{
    if (!grdList->hasSource())
        grdList->setSource(RegionStore::listSource());
    grdList->reload();
    if (selectId)
        grdList->selectWhere(QStringLiteral("BolgeId"), selectId);
}

// One press closes one layer: the edit panel first, then the route panel, and the window only when
// neither is open. The route panel goes through closeRoute() so that the list is refreshed just as
// with its button.
void TFrm_Tanim_Bolge::escapePressed()
{
    if (pnlEdit->isVisible())
        pnlEdit->hidePanel();
    else if (pnlSira->isVisible())
        closeRoute();
    else
        reject();
}

void TFrm_Tanim_Bolge::add()
{
    // Both values are reset because they may still hold those of the region edited last; a
    // leftover id would turn the new region into a change of that one.
    m_editId = 0;
    m_opsiyon = 0;
    txtBolgeKodu->clear();
    txtBolgeAdi->clear();
    memAciklama->clear();
    cmbBakimPer->selectId(0);
    cmbArizaPer->selectId(0);
    txtOncelik->setText(QString::number(RegionStore::nextOrder(*TDataModul::instance())));
    pnlEdit->showOver({grdList, btnEkle, btnDegistir, btnSil, btnSirala, btnKapat});
    // The clean mark comes after the fields are filled, so that the prepared values, such as the
    // next order, do not count as the user's input.
    markClean();
    txtBolgeKodu->setFocus();
}

void TFrm_Tanim_Bolge::edit()
{
    const int id = grdList->currentValue(QStringLiteral("BolgeId")).toInt();
    if (id == 0)
        return;
    // The record is loaded afresh instead of being taken from the list, which may be out of date.
    // If the region no longer exists, the list is read again and no panel opens.
    const auto region = RegionStore::load(*TDataModul::instance(), id);
    if (!region) {
        reload();
        return;
    }
    m_editId = id;
    // Opsiyon has no field in the panel. It is kept here so that save() can write it back
    // unchanged.
    m_opsiyon = region->Opsiyon;
    txtBolgeKodu->setText(region->BolgeKodu);
    txtBolgeAdi->setText(region->BolgeAdi);
    memAciklama->setPlainText(region->Aciklama);
    cmbBakimPer->selectId(region->BakimPerId);
    cmbArizaPer->selectId(region->ArizaPerId);
    txtOncelik->setText(QString::number(region->Oncelik));
    pnlEdit->showOver({grdList, btnEkle, btnDegistir, btnSil, btnSirala, btnKapat});
    markClean();
    txtBolgeAdi->setFocus();
}

void TFrm_Tanim_Bolge::save()
{
    Require::text(this, txtBolgeKodu, QStringLiteral("Bölge Kodu Giriniz!"));
    Require::text(this, txtBolgeAdi, QStringLiteral("Bölge Adı Giriniz!"));
    TDataModul &dm = *TDataModul::instance();
    // Shared by the check before the write and by a duplicate found during the write, so both give
    // the same message and put the cursor back on the code.
    const auto duplicate = [this] {
        Dialogs::messageBox(QStringLiteral("Bölge Adı ve Kodu Tekrarı !"), Dialogs::Warning);
        txtBolgeKodu->setFocus();
    };
    // Also a changed region may not take the code and name of another one (the wizard refuses it too).
    if (RegionStore::duplicate(dm, txtBolgeKodu->text(), txtBolgeAdi->text(), m_editId)) {
        duplicate();
        return;
    }
    RegionStore::Region r;
    r.id = m_editId;
    r.BolgeKodu = txtBolgeKodu->text();
    r.BolgeAdi = txtBolgeAdi->text();
    r.Aciklama = memAciklama->toPlainText();
    r.Oncelik = txtOncelik->text().toInt();
    r.Opsiyon = m_opsiyon;
    r.BakimPerId = cmbBakimPer->selectedId();
    r.ArizaPerId = cmbArizaPer->selectedId();
    // A failed save leaves the panel open with the input.
    const std::optional<int> id = Sql::saveUnlessDuplicate([&] { return RegionStore::save(dm, r); });
    if (!id) {
        duplicate();
        return;
    }
    pnlEdit->hidePanel();
    // The returned id is used instead of m_editId, which is still 0 for a region just added.
    reload(*id);
}

void TFrm_Tanim_Bolge::remove()
{
    const int id = grdList->currentValue(QStringLiteral("BolgeId")).toInt();
    if (id == 0)
        return;
    if (Dialogs::messageBox(Dialogs::DeleteQuestion, Dialogs::Question) != Dialogs::Yes)
        return;
    RegionStore::remove(*TDataModul::instance(), id);
    reload();
}

// The wizard replaces the edit panel, so that is hidden first. Only the region's id and the chosen
// fault technician are passed on; other text typed in the panel is not. If the wizard saved
// nothing, the list returns to the edited region, or to no particular one when m_editId is 0.
void TFrm_Tanim_Bolge::buildCode()
{
    pnlEdit->hidePanel();
    TFrm_Tanim_BolgeKod_Wizard wizard(m_editId, cmbArizaPer->selectedId(), this);
    wizard.exec();
    reload(wizard.savedId() ? wizard.savedId() : m_editId);
}

void TFrm_Tanim_Bolge::addStaff()
{
    // The staff window is looked up by name, so this code does not depend on its class. The
    // buttons are disabled when it is not in the catalog, and the test here keeps a null factory
    // from being called.
    const WindowCatalog::Factory *factory = WindowCatalog::find(StaffEditWindow);
    if (!factory)
        return;
    QDialog *window = (*factory)(this, 0);
    // The window is deleted by hand after exec(). If it also deleted itself on closing, the delete
    // below would free it a second time.
    window->setAttribute(Qt::WA_DeleteOnClose, false);
    window->exec();
    delete window;
    fillStaff();
}

void TFrm_Tanim_Bolge::showRoute(int staffId)
{
    // Opens on the route of the given technician, else of the region's technician the list stands on.
    const QSignalBlocker quiet(cmbSiraPer);
    DropDowns::fillStaff(cmbSiraPer, Lookups::Maintenance, true);
    cmbSiraPer->selectId(staffId > 0 ? staffId : grdList->currentValue(QStringLiteral("BakimPerId")).toInt());
    reloadRoute();
    pnlSira->showOver({grdList, btnEkle, btnDegistir, btnSil, btnSirala, btnKapat});
    // The height is 520 at most and otherwise 20 less than the window: a window 600 high gives
    // 520, one 400 high gives 380. The move comes after the resize because it centres the panel by
    // its new size; 520 in 600 puts the top at 40.
    pnlSira->resize(pnlSira->width(), qMin(height() - 20, 520));
    pnlSira->move((width() - pnlSira->width()) / 2, (height() - pnlSira->height()) / 2);
    cmbSiraPer->setFocus();
}

// Fills the table from the store and then selects the rows whose ids are in selectIds. Ids are
// used because a region may be on another row than before; those not in this route are passed
// over.
void TFrm_Tanim_Bolge::reloadRoute(const QList<int> &selectIds)
{
    const auto rows = RegionStore::route(*TDataModul::instance(), cmbSiraPer->selectedId());
    // A selection belongs to row positions, so without this the old one could remain on rows that
    // now show other regions.
    tblSira->clearSelection();
    tblSira->setRowCount(int(rows.size()));
    for (int i = 0; i < rows.size(); ++i) {
        auto *order = new QTableWidgetItem(QString::number(rows[i].Oncelik));
        // The region id is stored on the item of column 0, where dropRouteRows() and
        // renumberRoute() read it. Rows must keep that item and its data.
        order->setData(Qt::UserRole, rows[i].id);
        order->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        tblSira->setItem(i, 0, order);
        tblSira->setItem(i, 1, new QTableWidgetItem(rows[i].BolgeKodu));
        tblSira->setItem(i, 2, new QTableWidgetItem(rows[i].BolgeAdi));
    }
    bool first = true;
    for (int i = 0; i < rows.size(); ++i) {
        if (!selectIds.contains(rows[i].id))
            continue;
        // The first match becomes the current row and clears what was selected; the later ones are
        // only added. Using setCurrentCell() with the same flags for each would leave just the
        // last row selected.
        if (first)
            tblSira->setCurrentCell(i, 0, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
        else
            tblSira->selectionModel()->select(tblSira->model()->index(i, 0),
                                              QItemSelectionModel::Select | QItemSelectionModel::Rows);
        first = false;
    }
}

void TFrm_Tanim_Bolge::dropRouteRows(const QList<int> &rows, int target)
{
    TDataModul &dm = *TDataModul::instance();
    // The orders are worked out on the table as stored now, not as it was last shown.
    const auto route = RegionStore::route(dm, cmbSiraPer->selectedId());
    // The dropped row numbers refer to the table on screen, while the stored route may have
    // changed since. Each number is therefore turned into a region id and then into its index in
    // the stored route. With 5, 8, 9 shown and 8, 5, 9 stored, dropping row 0 on row 2 means
    // region 5, index 1, onto region 9, index 2.
    QList<int> shownIds;
    for (int i = 0; i < tblSira->rowCount(); ++i)
        shownIds << tblSira->item(i, 0)->data(Qt::UserRole).toInt();
    // A row outside the table gives id 0, which matches no stored region, and so -1. A region that
    // has left the route since it was shown gives -1 too.
    auto indexOf = [&](int shownRow) {
        const int id = shownRow >= 0 && shownRow < shownIds.size() ? shownIds[shownRow] : 0;
        for (int i = 0; i < route.size(); ++i)
            if (route[i].id == id)
                return i;
        return -1;
    };
    QList<int> selected, movedIds;
    for (int r : rows) {
        // Moved regions that are no longer in the route are left out, and the others are still
        // moved.
        const int i = indexOf(r);
        if (i >= 0) {
            selected << i;
            movedIds << route[i].id;
        }
    }
    const int targetIndex = indexOf(target);
    // Nothing is written if the target or all moved regions are gone. The table is read again in
    // either case, so it shows the stored route with the moved regions selected.
    if (!selected.isEmpty() && targetIndex >= 0)
        RegionStore::applyOrders(dm, RegionStore::dropOrders(route, selected, targetIndex));
    reloadRoute(movedIds);
}

// Unlike a drop, this takes the sequence as it stands on screen and hands the ids over from top to
// bottom. The table is then read again to show the stored orders.
void TFrm_Tanim_Bolge::renumberRoute()
{
    QList<int> ids;
    for (int i = 0; i < tblSira->rowCount(); ++i)
        ids << tblSira->item(i, 0)->data(Qt::UserRole).toInt();
    RegionStore::renumber(*TDataModul::instance(), ids);
    reloadRoute();
}

void TFrm_Tanim_Bolge::closeRoute()
{
    pnlSira->hidePanel();
    // The order column of the list may be out of date after work in the route panel. The current
    // id is read before reload() starts, so the same region is selected again.
    reload(grdList->currentValue(QStringLiteral("BolgeId")).toInt());
}
