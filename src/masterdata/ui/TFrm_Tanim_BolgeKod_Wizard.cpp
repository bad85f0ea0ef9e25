/*
 * Runs a two-page dialog whose whole state is the current level, one remembered choice per level
 * and the id of the entry in the input panel. Moving the list focus writes the choice of the
 * current level, and the code and path shown at the top are recomputed from levels 1 up to the
 * current one, so no partial code is stored that could go stale. Each level's list is filtered by
 * the id chosen one level up, so a level can be opened only after its parent has been chosen.
 * After the last level the second page adds the user's suffix to the built code and saves the
 * region. Closing with success happens only after that save.
 */
#include "masterdata/ui/TFrm_Tanim_BolgeKod_Wizard.h"

#include <algorithm>

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

#include "frame/ColumnSizes.h"
#include "frame/DataModule.h"
#include "frame/Db.h"
#include "frame/Dialogs.h"
#include "frame/Rights.h"
#include "frame/ui/Action.h"
#include "frame/ui/DataGrid.h"
#include "frame/ui/Form.h"
#include "frame/ui/InputLimits.h"
#include "frame/ui/LookupCombo.h"
#include "frame/ui/OverlayPanel.h"
#include "frame/ui/Require.h"
#include "masterdata/Lookups.h"
#include "masterdata/RegionStore.h"
#include "masterdata/ui/DropDowns.h"

TFrm_Tanim_BolgeKod_Wizard::TFrm_Tanim_BolgeKod_Wizard(int regionId, int faultPerId, QWidget *parent)
    : TFrm_Inherited(parent)
    , m_regionId(regionId)
    , m_faultPerId(faultPerId)
{
    setObjectName(QStringLiteral("Frm_Tanim_BolgeKod_Wizard"));
    setRightsScreen(Screen);
    setWindowTitle(QStringLiteral("Bölge Kodu Oluştur"));

    lblBaslik = new QLabel(this);
    lblBaslik->setObjectName(QStringLiteral("lblBaslik"));
    lblBaslik->setStyleSheet(QStringLiteral("font-size: 15pt; font-weight: bold; color: #1B3A6B;"));
    auto *head = new QGridLayout;
    txtKod = Form::lineEdit(head, QStringLiteral("Bölge Kodu"), QStringLiteral("txtKod"));
    txtYol = Form::lineEdit(head, QStringLiteral("Adres"), QStringLiteral("txtYol"));
    // Both fields only display what showChoices() derives from the choices, so they take neither
    // input nor focus.
    for (QLineEdit *e : {txtKod, txtYol}) {
        e->setReadOnly(true);
        e->setFocusPolicy(Qt::NoFocus);
        e->setProperty("tag", 999);
    }

    // Page 1: the entries of the current level.
    grdSecim = new DataGrid;
    grdSecim->setObjectName(QStringLiteral("grdSecim"));
    // The hidden Id column matters: the focused row's Id is what becomes the parent of the next
    // level and what edit and delete act on.
    grdSecim->setColumns({
        {QStringLiteral("Id"), QStringLiteral("Id"), QStringLiteral("colId"), false},
        {QStringLiteral("Kodu"), QStringLiteral("Kodu"), QStringLiteral("colKodu"), true, 90},
        {QStringLiteral("KisaAd"), QStringLiteral("Kısa Adı"), QStringLiteral("colKisaAd"), true, 120},
        {QStringLiteral("Adi"), QStringLiteral("Adı"), QStringLiteral("colAdi"), true, 260},
    });
    grdSecim->installPopup(QStringLiteral("Tanim_BolgeKod_Secim"));

    // Page 2: the region built from the choices.
    pnlBolge = new QWidget;
    pnlBolge->setObjectName(QStringLiteral("pnlBolge"));
    auto *regionGrid = new QGridLayout;
    txtBolgeOnEk = new QLineEdit;
    txtBolgeOnEk->setObjectName(QStringLiteral("txtBolgeOnEk"));
    txtBolgeOnEk->setReadOnly(true);
    txtBolgeOnEk->setProperty("tag", 999);
    txtBolgeEk = new QLineEdit;
    txtBolgeEk->setObjectName(QStringLiteral("txtBolgeEk"));
    // The fixed prefix and the typed suffix sit side by side in one form row, so that they read as
    // a single code. Only the suffix can be edited; saveRegion() joins the two again from
    // builtCode(), not from the prefix field.
    auto *codeBox = new QWidget;
    auto *codeRow = new QHBoxLayout(codeBox);
    codeRow->setContentsMargins(0, 0, 0, 0);
    codeRow->addWidget(txtBolgeOnEk, 2);
    codeRow->addWidget(txtBolgeEk, 1);
    Form::addRow(regionGrid, QStringLiteral("Bölge Kodu"), codeBox, QStringLiteral("pnlBolgeKodu"));
    txtBolgeAdi = Form::lineEdit(regionGrid, QStringLiteral("Bölge Adı"), QStringLiteral("txtBolgeAdi"));
    cmbBakimPer = Form::addRow(regionGrid, QStringLiteral("Bakım Personeli"), new LookupCombo, QStringLiteral("cmbBakimPer"));
    txtOpsiyon = Form::lineEdit(regionGrid, QStringLiteral("Opsiyon"), QStringLiteral("txtOpsiyon"));
    txtOncelik = Form::lineEdit(regionGrid, QStringLiteral("Sıra"), QStringLiteral("txtOncelik"));
    for (QLineEdit *e : {txtOpsiyon, txtOncelik}) {
        e->setReadOnly(true);
        e->setMaximumWidth(80);
    }
    btnBolgeKaydet = Form::button(QStringLiteral("Kaydet"), QStringLiteral("btnBolgeKaydet"));
    grdBolgeler = new DataGrid;
    grdBolgeler->setObjectName(QStringLiteral("grdBolgeler"));
    grdBolgeler->setColumns({
        {QStringLiteral("BolgeId"), QStringLiteral("Id"), QStringLiteral("colBolgeId"), false},
        {QStringLiteral("BolgeKodu"), QStringLiteral("Bölge Kodu"), QStringLiteral("colBolgeKodu"), true, 130},
        {QStringLiteral("BolgeAdi"), QStringLiteral("Bölge Adı"), QStringLiteral("colBolgeAdi"), true, 180},
        {QStringLiteral("Aciklama"), QStringLiteral("Açıklama"), QStringLiteral("colAciklama"), true, 220},
        {QStringLiteral("PerAdi"), QStringLiteral("Personel"), QStringLiteral("colPerAdi"), true, 150},
    });
    grdBolgeler->installPopup(QStringLiteral("Tanim_BolgeKod_Bolgeler"));
    auto *regionPage = new QVBoxLayout(pnlBolge);
    regionPage->setContentsMargins(0, 0, 0, 0);
    regionPage->addLayout(regionGrid);
    regionPage->addLayout(Form::buttonRow({}, {btnBolgeKaydet}));
    auto *taken = new QLabel(QStringLiteral("Bu kodla başlayan bölgeler"));
    taken->setObjectName(QStringLiteral("lblBolgeler"));
    regionPage->addWidget(taken);
    regionPage->addWidget(grdBolgeler, 1);

    stack = new QStackedWidget(this);
    // The first page added becomes the current one, so the wizard starts on the list. Both pages
    // were created without a parent; the stack takes ownership of them here.
    stack->addWidget(grdSecim);
    stack->addWidget(pnlBolge);

    btnEkle = Form::button(QStringLiteral("Ekle"), QStringLiteral("btnEkle"));
    btnSil = Form::button(QStringLiteral("Sil"), QStringLiteral("btnSil"));
    btnGeri = Form::button(QStringLiteral("< Geri"), QStringLiteral("btnGeri"));
    btnIleri = Form::button(QStringLiteral("İleri >"), QStringLiteral("btnIleri"));
    btnKapat = Form::button(QStringLiteral("Kapat"), QStringLiteral("btnKapat"));
    auto *root = new QVBoxLayout(this);
    root->addWidget(lblBaslik);
    root->addLayout(head);
    root->addWidget(stack, 1);
    root->addLayout(Form::buttonRow({btnEkle, btnSil}, {btnGeri, btnIleri, btnKapat}));
    resize(720, 560);

    // The entry panel of a level.
    pnlGiris = new OverlayPanel(QString(), this);
    pnlGiris->setObjectName(QStringLiteral("pnlGiris"));
    auto *entryGrid = new QGridLayout;
    txtGirisKodu = Form::lineEdit(entryGrid, QStringLiteral("Kodu"), QStringLiteral("txtGirisKodu"));
    txtGirisKisaAd = Form::lineEdit(entryGrid, QStringLiteral("Kısa Adı"), QStringLiteral("txtGirisKisaAd"));
    txtGirisAdi = Form::lineEdit(entryGrid, QStringLiteral("Adı"), QStringLiteral("txtGirisAdi"));
    btnGirisKaydet = Form::button(QStringLiteral("Kaydet"), QStringLiteral("btnGirisKaydet"));
    btnGirisVazgec = Form::button(QStringLiteral("Vazgeç"), QStringLiteral("btnGirisVazgec"));
    pnlGiris->content()->addLayout(entryGrid);
    pnlGiris->content()->addLayout(Form::buttonRow({}, {btnGirisKaydet, btnGirisVazgec}));

    // Following the focus and moving between levels need no write or delete right, because they
    // change only the choices in memory. The handlers that store or remove something name the
    // right they require.
    Action::connect(grdSecim, &DataGrid::currentRowChanged, this, [this] { takeFocusedRow(); });
    Action::connect(grdSecim, &DataGrid::rowActivated, this, {Screen, Rights::Write}, [this] { editEntry(); });
    Action::connect(btnEkle, &QPushButton::clicked, this, {Screen, Rights::Write}, [this] { addEntry(); });
    Action::connect(btnSil, &QPushButton::clicked, this, {Screen, Rights::Delete}, [this] { removeEntry(); });
    Action::connect(btnIleri, &QPushButton::clicked, this, [this] { next(); });
    Action::connect(btnGeri, &QPushButton::clicked, this, [this] { back(); });
    connect(btnKapat, &QPushButton::clicked, this, &QDialog::reject);
    Action::connect(btnGirisKaydet, &QPushButton::clicked, this, {Screen, Rights::Write}, [this] { saveEntry(); });
    connect(btnGirisVazgec, &QPushButton::clicked, pnlGiris, &OverlayPanel::hidePanel);
    Action::connect(btnBolgeKaydet, &QPushButton::clicked, this, {Screen, Rights::Write}, [this] { saveRegion(); });

    // The first level is opened last, when the handlers are connected and the input limits and
    // staff list are set. Opening it also fills the code and path fields from the row that has the
    // focus.
    Action::run([this] {
        TDataModul &dm = *TDataModul::instance();
        InputLimits::company(dm, QStringLiteral("prm_ulke"),
                             {{txtGirisKodu, QStringLiteral("Kodu")}, {txtGirisKisaAd, QStringLiteral("KisaAd")},
                              {txtGirisAdi, QStringLiteral("Adi")}});
        InputLimits::company(dm, QStringLiteral("bolge"), {{txtBolgeAdi, QStringLiteral("BolgeAdi")}});
        DropDowns::fillStaff(cmbBakimPer, Lookups::Maintenance, true);
        openLevel(0);
    });
    // Watching starts after the initial fill. The two panels are registered separately, each with
    // its own save button.
    watchChanges(pnlGiris, btnGirisKaydet);
    watchChanges(pnlBolge, btnBolgeKaydet);
}

bool TFrm_Tanim_BolgeKod_Wizard::regionPanelOpen() const
{
    return stack->currentWidget() == pnlBolge;
}

// Joins the codes of levels 1 to the current one without a separator: choices "90", "34" and "07"
// at level 3 give "903407". Choices left over from deeper levels are ignored, which is why going
// back shortens the code at once.
QString TFrm_Tanim_BolgeKod_Wizard::builtCode() const
{
    QString code;
    for (int l = 1; l <= m_level; ++l)
        code += m_choice[l].code;
    return code;
}

// Joins the names in the same level order as the code, but leaves out empty ones so that no
// doubled separator appears: "A", "", "C" gives "A / C". saveRegion() stores this text as the
// region's note.
QString TFrm_Tanim_BolgeKod_Wizard::builtPath() const
{
    QString path;
    for (int l = 1; l <= m_level; ++l) {
        const QString &name = m_choice[l].name;
        if (name.isEmpty())
            continue;
        if (!path.isEmpty())
            path += QStringLiteral(" / ");
        path += name;
    }
    return path;
}

// Every change of level and every change to the entries ends here, so title, list and choice stay
// in step. A focusId of 0 keeps whatever row the reload leaves focused. The id is passed by value
// on purpose: back() hands over the stored choice, which a row change during the reload may
// overwrite.
void TFrm_Tanim_BolgeKod_Wizard::openLevel(int focusId)
{
    const QString name = RegionStore::levelName(m_level);
    lblBaslik->setText(name + QStringLiteral(" Seçim"));
    pnlGiris->title()->setText(name + QStringLiteral(" Tanımlama"));
    btnGeri->setEnabled(m_level > 1);
    // Level 1 has no parent and uses 0; level 3, for example, lists the places under the id chosen
    // at level 2.
    grdSecim->setSource(RegionStore::placeListSource(m_level, m_level > 1 ? m_choice[m_level - 1].id : 0));
    grdSecim->reload();
    if (focusId)
        grdSecim->selectWhere(QStringLiteral("Id"), focusId);
    // Called directly as well as through the row signal, so that the code and path are refreshed
    // even when the reload signals no row change, as with an empty list.
    takeFocusedRow();
}

void TFrm_Tanim_BolgeKod_Wizard::takeFocusedRow()
{
    // Without a focused row the stored choice is left as it was. Callers that may meet an empty
    // list must therefore clear the choice first, as next() and removeEntry() do.
    if (grdSecim->currentRowIndex() >= 0)
        m_choice[m_level] = {grdSecim->currentValue(QStringLiteral("Id")).toInt(), grdSecim->currentValue(QStringLiteral("Kodu")).toString(),
                             grdSecim->currentValue(QStringLiteral("Adi")).toString()};
    showChoices();
}

void TFrm_Tanim_BolgeKod_Wizard::showChoices()
{
    txtKod->setText(builtCode());
    txtYol->setText(builtPath());
}

// Public, so it guards itself against a call on the region page instead of relying on the disabled
// button.
void TFrm_Tanim_BolgeKod_Wizard::next()
{
    if (regionPanelOpen())
        return;
    // An empty list means there is no choice at this level, and going on would leave a gap in the
    // code and give the next level no parent.
    if (grdSecim->gridModel()->dataRowCount() == 0) {
        Dialogs::messageBox(QStringLiteral("Devam edebilmek için \"") + RegionStore::levelName(m_level) + QStringLiteral("\" ekleyiniz!"),
                            Dialogs::Warning);
        return;
    }
    // The level is not raised for the region page. It stays at LastLevel, so builtCode() still
    // covers all four choices and closing the page returns to the same list.
    if (m_level >= LastLevel) {
        openRegionPanel();
        return;
    }
    ++m_level;
    // Choices below the old level belong to the former parent. Moving from level 1 to 2 clears 2
    // to 7, so that an empty list at the new level cannot keep a place from another branch.
    for (int l = m_level; l < int(m_choice.size()); ++l)
        m_choice[l] = {};
    openLevel(0);
}

// Undoes one step: from the region page to the last list, otherwise one level up with the earlier
// choice focused again. Level 1 is the floor, since index 0 of the choices is unused.
void TFrm_Tanim_BolgeKod_Wizard::back()
{
    if (regionPanelOpen()) {
        closeRegionPanel();
        return;
    }
    if (m_level <= 1)
        return;
    --m_level;
    openLevel(m_choice[m_level].id);
}

// Escape closes the innermost thing first: an open entry panel is hidden and the wizard stays, and
// only without one is the dialog rejected.
void TFrm_Tanim_BolgeKod_Wizard::escapePressed()
{
    if (pnlGiris->isVisible())
        pnlGiris->hidePanel();
    else
        reject();
}

void TFrm_Tanim_BolgeKod_Wizard::addEntry()
{
    if (regionPanelOpen())
        return;
    // An id of 0 marks a new entry; saveEntry() passes it on both to the duplicate check and to
    // the store.
    m_entryId = 0;
    txtGirisKodu->clear();
    txtGirisKisaAd->clear();
    txtGirisAdi->clear();
    pnlGiris->showOver({stack, btnEkle, btnSil, btnGeri, btnIleri, btnKapat});
    // Comes after the fields have been filled, so that filling them does not count as a change
    // made by the user.
    markClean();
    txtGirisKodu->setFocus();
}

// Loads the focused row into the same panel that adding uses; only the remembered id tells
// saveEntry() which of the two it is. A row id of 0 is taken as no row, and the panel stays
// closed.
void TFrm_Tanim_BolgeKod_Wizard::editEntry()
{
    const int id = grdSecim->currentValue(QStringLiteral("Id")).toInt();
    if (id == 0)
        return;
    m_entryId = id;
    txtGirisKodu->setText(grdSecim->currentValue(QStringLiteral("Kodu")).toString());
    txtGirisKisaAd->setText(grdSecim->currentValue(QStringLiteral("KisaAd")).toString());
    txtGirisAdi->setText(grdSecim->currentValue(QStringLiteral("Adi")).toString());
    pnlGiris->showOver({stack, btnEkle, btnSil, btnGeri, btnIleri, btnKapat});
    markClean();
    txtGirisKodu->setFocus();
}

// Checks the input, asks for confirmation and tests the code before writing. Answering no or
// meeting a used code returns with the panel still open, so nothing typed is lost.
void TFrm_Tanim_BolgeKod_Wizard::saveEntry()
{
    const QString name = RegionStore::levelName(m_level);
    Require::text(this, txtGirisKodu, name + QStringLiteral(" Kodu Giriniz!"));
    Require::text(this, txtGirisAdi, name + QStringLiteral(" Adı Giriniz!"));
    if (Dialogs::messageBox(name + QStringLiteral(" Bilgilerini kaydetmek istiyor musunuz?"), Dialogs::Question) != Dialogs::Yes)
        return;
    TDataModul &dm = *TDataModul::instance();
    // The parent is the choice one level up, the same id that filters the list, so a new entry
    // appears in the list it was added from.
    const int parentId = m_level > 1 ? m_choice[m_level - 1].id : 0;
    const auto codeInUse = [this, &name] {
        Dialogs::messageBox(QStringLiteral("Girmiş olduğunuz ") + name + QStringLiteral(" kodu kullanılmaktadır! Kayıtlarınızı kontrol ediniz!"),
                            Dialogs::Warning);
        txtGirisKodu->setFocus();
    };
    // The entry's own id goes along so that an edited place does not collide with itself. This
    // early test cannot rule out another user taking the code before the write, so the save below
    // reports duplicates too and both paths share one message.
    if (RegionStore::placeCodeInUse(dm, m_level, parentId, txtGirisKodu->text(), m_entryId)) {
        codeInUse();
        return;
    }
    RegionStore::Place place;
    place.id = m_entryId;
    place.UstId = parentId;
    place.Tipi = m_level;
    place.Kodu = txtGirisKodu->text();
    place.KisaAd = txtGirisKisaAd->text();
    place.Adi = txtGirisAdi->text();
    // A failed save leaves the panel open with the input.
    const std::optional<int> id = Sql::saveUnlessDuplicate([&] { return RegionStore::savePlace(dm, place); });
    if (!id) {
        codeInUse();
        return;
    }
    txtGirisKodu->clear();
    txtGirisAdi->clear();
    pnlGiris->hidePanel();
    // Reloads and focuses the saved entry, which also makes it the choice of this level. After an
    // edit this brings the changed code and name into the fields at the top.
    openLevel(*id);
}

void TFrm_Tanim_BolgeKod_Wizard::removeEntry()
{
    if (regionPanelOpen())
        return;
    if (grdSecim->currentRowIndex() < 0) {
        Dialogs::messageBox(QStringLiteral("Silinecek kayıt bulunamadı!"), Dialogs::Warning);
        return;
    }
    const QString entry = grdSecim->currentValue(QStringLiteral("Adi")).toString();
    if (Dialogs::messageBox(u'"' + entry + QStringLiteral("\" silmek istiyor musunuz?"), Dialogs::Question) != Dialogs::Yes)
        return;
    const QString name = RegionStore::levelName(m_level);
    // A false result means that related records still refer to the place. The choice and the list
    // are then left untouched.
    if (!RegionStore::removePlace(*TDataModul::instance(), grdSecim->currentValue(QStringLiteral("Id")).toInt())) {
        Dialogs::messageBox(QStringLiteral("Silmek istediğiniz ") + name + QStringLiteral(" kaydı ile ilişkili kayıtlar bulunduğu için ") + name
                                + QStringLiteral(" kaydı silinemez! \n") + name
                                + QStringLiteral(" Kaydını silmek için önceliklie ilişkili kayıtları siliniz. "),
                            Dialogs::Error);
        return;
    }
    // Must come before the reload: if the deleted entry was the last one, no row gets the focus
    // and takeFocusedRow() would keep the deleted place in the code and path.
    m_choice[m_level] = {};
    openLevel(0);
}

// Prepares the second page from the four choices and then switches to it. The prefix, the suffix
// length and the list of taken codes all depend on builtCode(), so they are worked out anew at
// each opening, as the user may have gone back and chosen differently.
void TFrm_Tanim_BolgeKod_Wizard::openRegionPanel()
{
    TDataModul &dm = *TDataModul::instance();
    txtBolgeOnEk->setText(builtCode());
    // The suffix fills the room the built code leaves in the region code's column.
    const qint64 room = ColumnSizes::of(dm, dm.connAsansor().databaseName(), QStringLiteral("bolge"), QStringLiteral("BolgeKodu")).characters;
    // With a column of 20 characters and a built code of 9, the suffix may have 11. A column of 50
    // would leave 41, which is cut to 30, and 30 also applies when no column size is known.
    txtBolgeEk->setMaxLength(int(std::clamp<qint64>(room > 0 ? room - builtCode().size() : 30, 1, 30)));
    // Without a region id nothing is loaded. A region that cannot be found is handled like a new
    // one and gets the starting values below.
    const auto region = m_regionId > 0 ? RegionStore::load(dm, m_regionId) : std::nullopt;
    if (region) {
        txtBolgeAdi->setText(region->BolgeAdi);
        cmbBakimPer->selectId(region->BakimPerId);
        txtOpsiyon->setText(QString::number(region->Opsiyon));
        txtOncelik->setText(QString::number(region->Oncelik));
    } else {
        txtOpsiyon->setText(QStringLiteral("0"));
        txtOncelik->setText(QString::number(RegionStore::nextOrder(dm)));
    }
    // Lists the regions whose code begins with the same prefix, so the user can see which suffixes
    // are already in use.
    grdBolgeler->setSource(RegionStore::regionsWithPrefix(builtCode()));
    grdBolgeler->reload();
    stack->setCurrentWidget(pnlBolge);
    lblBaslik->setText(QStringLiteral("Bölge Bilgileri"));
    // The shared buttons act on the list page, so all but the way back and closing are switched
    // off here; closeRegionPanel() must restore each of them.
    btnIleri->setEnabled(false);
    btnGeri->setEnabled(true);
    btnEkle->setEnabled(false);
    btnSil->setEnabled(false);
    markClean();
    txtBolgeEk->setFocus();
}

// Goes back without reloading: level, choices and focused row have not changed while the region
// page was open. The title and button states are set to what openLevel() would give for this
// level.
void TFrm_Tanim_BolgeKod_Wizard::closeRegionPanel()
{
    stack->setCurrentWidget(grdSecim);
    lblBaslik->setText(RegionStore::levelName(m_level) + QStringLiteral(" Seçim"));
    btnIleri->setEnabled(true);
    btnGeri->setEnabled(m_level > 1);
    btnEkle->setEnabled(true);
    btnSil->setEnabled(true);
}

void TFrm_Tanim_BolgeKod_Wizard::saveRegion()
{
    Require::text(this, txtBolgeEk, QStringLiteral("Bölge Kodu Giriniz!"));
    Require::text(this, txtBolgeAdi, QStringLiteral("Bölge Adı Giriniz!"));
    Require::choice(this, cmbBakimPer, QStringLiteral("Personel Seçiniz!"));
    TDataModul &dm = *TDataModul::instance();
    // Only the suffix is trimmed, so stray blanks around it do not end up in the code. Prefix
    // "903407" with " 5 " becomes "9034075".
    const QString code = builtCode() + txtBolgeEk->text().trimmed();
    // The region being edited does not count as its own duplicate, so it can be saved again.
    const auto duplicate = [this] {
        Dialogs::messageBox(QStringLiteral("Bölge Adı ve Kodu Tekrarı !"), Dialogs::Warning);
        txtBolgeEk->setFocus();
    };
    if (RegionStore::duplicate(dm, code, txtBolgeAdi->text(), m_regionId)) {
        duplicate();
        return;
    }
    // An id of 0 makes this a new region, otherwise the existing one is written. The note is the
    // address path, and the fault staff member comes from the constructor because the page has no
    // field for it.
    RegionStore::Region r;
    r.id = m_regionId;
    r.BolgeKodu = code;
    r.BolgeAdi = txtBolgeAdi->text();
    r.Aciklama = builtPath();
    r.Oncelik = txtOncelik->text().toInt();
    r.BakimPerId = cmbBakimPer->selectedId();
    r.ArizaPerId = m_faultPerId;
    const std::optional<int> id = Sql::saveUnlessDuplicate([&] { return RegionStore::save(dm, r); });
    if (!id) {
        duplicate();
        // A duplicate found only at the write means the region appeared after the first check, so
        // the list is reloaded to show it.
        grdBolgeler->reload();
        return;
    }
    // Set before the dialog closes, so that the caller can read savedId() as soon as the dialog
    // returns.
    m_savedId = *id;
    accept();
}
