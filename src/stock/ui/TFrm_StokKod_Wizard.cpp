/*
 * Builds a stock code level by level, each level offering the blocks that belong to the block
 * chosen one level above. m_level is the open level and m_choice holds the chosen block of each
 * level, counted from 1. openLevel fills the grid, takeFocusedRow copies the focused row into
 * m_choice, and the code and name shown are joined from there. Moving forward or back clears the
 * choices that no longer apply before the grid is read again. Blocks are added and changed in an
 * overlay panel, and while it is visible, moving between levels and pasting do nothing.
 */
#include "stock/ui/TFrm_StokKod_Wizard.h"

#include <algorithm>

#include <QAction>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

#include "frame/DataModule.h"
#include "frame/Dialogs.h"
#include "frame/Rights.h"
#include "frame/ui/Action.h"
#include "frame/ui/DataGrid.h"
#include "frame/ui/Form.h"
#include "frame/ui/InputLimits.h"
#include "frame/ui/OverlayPanel.h"
#include "frame/ui/Require.h"
#include "stock/StockStore.h"
#include "stock/ui/TFrm_StokKod_List.h"

namespace {

using StockStore::Screen;

// These names serve the grid's columns, the reading of rows and the selection by id alike, so they
// have to match the fields that StockCodes::listSource delivers.
const QString Id = StockCodes::KeyField;
const QString Code = QStringLiteral("Kodu");
const QString Name = QStringLiteral("Adi");

} // namespace

TFrm_StokKod_Wizard::TFrm_StokKod_Wizard(QWidget *parent)
    : TFrm_Inherited(parent)
{
    setObjectName(QStringLiteral("Frm_StokKod_Wizard"));
    setRightsScreen(Screen);
    setWindowTitle(QStringLiteral("Stok Kodu Tanımlama"));

    lblBaslik = new QLabel(this);
    lblBaslik->setObjectName(QStringLiteral("lblBaslik"));
    lblBaslik->setStyleSheet(QStringLiteral("font-size: 15pt; font-weight: bold; color: #1B3A6B;"));
    buildGrid();

    // The code built so far, shown only.
    auto *built = new QGridLayout;
    built->setColumnStretch(1, 1);
    txtKodu = Form::lineEdit(built, QStringLiteral("Kodu"), QStringLiteral("txtKodu"));
    txtAdi = Form::lineEdit(built, QStringLiteral("Adı"), QStringLiteral("txtAdi"));
    for (QLineEdit *e : {txtKodu, txtAdi}) {
        e->setReadOnly(true);
        // The two fields only display the joined choices, so the keyboard focus passes them by.
        e->setFocusPolicy(Qt::NoFocus);
        e->setProperty("tag", 999);
    }

    btnEkle = Form::button(QStringLiteral("Ekle"), QStringLiteral("btnEkle"));
    btnSil = Form::button(QStringLiteral("Sil"), QStringLiteral("btnSil"));
    btnRaporlar = Form::button(QStringLiteral("Raporlar"), QStringLiteral("btnRaporlar"));
    btnGeri = Form::button(QStringLiteral("< Geri"), QStringLiteral("btnGeri"));
    btnIleri = Form::button(QStringLiteral("İleri >"), QStringLiteral("btnIleri"));
    btnAktar = Form::button(QStringLiteral("Aktar"), QStringLiteral("btnAktar"));
    btnKapat = Form::button(QStringLiteral("Kapat"), QStringLiteral("btnKapat"));

    auto *root = new QVBoxLayout(this);
    root->addWidget(lblBaslik);
    root->addWidget(grdSecim, 1);
    root->addLayout(built);
    root->addLayout(Form::buttonRow({btnEkle, btnSil, btnRaporlar}, {btnGeri, btnIleri, btnAktar, btnKapat}));
    resize(680, 540);

    // The panel has to exist before the first level is opened: the input limits need its two
    // edits, and showCaption writes its title.
    buildEntryPanel();
    connectActions();
    Action::run([this] {
        InputLimits::company(*TDataModul::instance(), QStringLiteral("dp_stokkod_tanim"),
                             {{txtGirisKodu, QStringLiteral("Kodu")}, {txtGirisAdi, QStringLiteral("Adi")}});
        // The argument is the id of the row to focus, not a level; 0 asks for none in particular.
        openLevel(0);
    });
    watchChanges(pnlGiris, btnGirisKaydet);
}

void TFrm_StokKod_Wizard::buildGrid()
{
    grdSecim = new DataGrid(this);
    grdSecim->setObjectName(QStringLiteral("grdSecim"));
    grdSecim->setColumns({
        Form::column(Id, QStringLiteral("Id"), -1, false),
        Form::column(Code, QStringLiteral("Kodu"), 120),
        Form::column(Name, QStringLiteral("Adı"), 360),
    });
    // Several blocks are copied at once.
    grdSecim->view()->setSelectionMode(QAbstractItemView::ExtendedSelection);
    mnKopyala = new QAction(QStringLiteral("Kopyala"), this);
    mnKopyala->setObjectName(QStringLiteral("mnKopyala"));
    mnKopyala->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_C));
    mnYapistir = new QAction(QStringLiteral("Yapıştır"), this);
    mnYapistir->setObjectName(QStringLiteral("mnYapistir"));
    mnYapistir->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_V));
    // The grid's own menu takes them over, after its export and column chooser.
    grdSecim->view()->addAction(mnKopyala);
    grdSecim->view()->addAction(mnYapistir);
    grdSecim->installPopup(QStringLiteral("StokKod_Wizard"));
    // The keys work while the grid has the focus, the menu closed.
    for (QAction *a : {mnKopyala, mnYapistir}) {
        a->setShortcutContext(Qt::WidgetWithChildrenShortcut);
        grdSecim->view()->addAction(a);
    }
}

void TFrm_StokKod_Wizard::buildEntryPanel()
{
    pnlGiris = new OverlayPanel(QString(), this);
    pnlGiris->setObjectName(QStringLiteral("pnlGiris"));
    auto *entryGrid = new QGridLayout;
    entryGrid->setColumnStretch(1, 1);
    txtGirisKodu = Form::lineEdit(entryGrid, QStringLiteral("Kodu"), QStringLiteral("txtGirisKodu"));
    txtGirisAdi = Form::lineEdit(entryGrid, QStringLiteral("Adı"), QStringLiteral("txtGirisAdi"));
    btnGirisKaydet = Form::button(QStringLiteral("Kaydet"), QStringLiteral("btnGirisKaydet"));
    btnGirisVazgec = Form::button(QStringLiteral("Vazgeç"), QStringLiteral("btnGirisVazgec"));
    pnlGiris->content()->addLayout(entryGrid);
    pnlGiris->content()->addLayout(Form::buttonRow({}, {btnGirisKaydet, btnGirisVazgec}));
}

// Adding, editing, pasting and saving a block name the write right, and deleting names the delete
// right. Copying and moving between levels name none, so someone without the write right can still
// put a code together.
void TFrm_StokKod_Wizard::connectActions()
{
    Action::connect(grdSecim, &DataGrid::currentRowChanged, this, [this] { takeFocusedRow(); });
    Action::connect(grdSecim, &DataGrid::rowActivated, this, {Screen, Rights::Write}, [this] { editEntry(); });
    Action::connect(mnKopyala, &QAction::triggered, this, [this] { copy(); });
    Action::connect(mnYapistir, &QAction::triggered, this, {Screen, Rights::Write}, [this] { paste(); });
    Action::connect(btnEkle, &QPushButton::clicked, this, {Screen, Rights::Write}, [this] { addEntry(); });
    Action::connect(btnSil, &QPushButton::clicked, this, {Screen, Rights::Delete}, [this] { removeEntry(); });
    Action::connect(btnRaporlar, &QPushButton::clicked, this, {Screen, Rights::View}, [this] { openPaths(); });
    Action::connect(btnIleri, &QPushButton::clicked, this, [this] { next(); });
    Action::connect(btnGeri, &QPushButton::clicked, this, [this] { back(); });
    connect(btnAktar, &QPushButton::clicked, this, [this] { handBack(); });
    connect(btnKapat, &QPushButton::clicked, this, &QDialog::reject);
    Action::connect(btnGirisKaydet, &QPushButton::clicked, this, {Screen, Rights::Write}, [this] { saveEntry(); });
    connect(btnGirisVazgec, &QPushButton::clicked, pnlGiris, &OverlayPanel::hidePanel);
    // Closing the panel enables every button again: the level's limits apply once more.
    connect(pnlGiris, &OverlayPanel::hidden, this, [this] { showCaption(); });
}

void TFrm_StokKod_Wizard::prepareForShow()
{
    TFrm_Inherited::prepareForShow();
    // The constructor has already set a title without the suffix, so the caption is composed again
    // once the suffix is known.
    if (wantsInfoSuffix())
        m_captionSuffix = infoSuffix();
    showCaption();
}

// --- levels ---------------------------------------------------------------------------------------

int TFrm_StokKod_Wizard::parentId() const
{
    // Blocks of the first level have no parent, hence 0. On level 3 the parent is the block chosen
    // on level 2.
    return m_level > 1 ? m_choice[m_level - 1].id : 0;
}

// Joins the choices of level 1 up to and including the open level. The end of the range is
// exclusive, which is why it has the extra 1: on level 3 it takes entries 1, 2 and 3. Entry 0 is
// never part of it.
QString TFrm_StokKod_Wizard::builtCode() const
{
    return StockCodes::joinedCode(QList<StockCodes::Block>(m_choice.begin() + 1, m_choice.begin() + m_level + 1));
}

// Uses the same range as builtCode, so the code and the name always describe the same levels.
QString TFrm_StokKod_Wizard::builtName() const
{
    return StockCodes::joinedName(QList<StockCodes::Block>(m_choice.begin() + 1, m_choice.begin() + m_level + 1));
}

// Shows the blocks of m_level under the current parent. The caller must have set m_level and the
// choice of the level above beforehand, because parentId() reads both.
void TFrm_StokKod_Wizard::openLevel(int focusId)
{
    showCaption();
    grdSecim->setSource(StockCodes::listSource(m_level, parentId()));
    grdSecim->reload();
    if (focusId)
        grdSecim->selectWhere(Id, focusId);
    // The focused row is taken explicitly, so the choice is also right when the list is empty and
    // there is no row to report. The displayed code and name are refreshed with it.
    takeFocusedRow();
}

void TFrm_StokKod_Wizard::showCaption()
{
    const QString name = StockCodes::levelName(m_level);
    lblBaslik->setText(name + QStringLiteral(" Seçim"));
    setWindowTitle(name + QStringLiteral(" Seçim") + m_captionSuffix);
    pnlGiris->title()->setText(name + QStringLiteral(" Tanımlama"));
    // While the panel is open these two buttons stay as the panel left them. Its hidden signal
    // calls this method again, and the limits are applied then: no way back from level 1, none
    // forward from the last.
    if (!pnlGiris->isVisible()) {
        btnGeri->setEnabled(m_level > 1);
        btnIleri->setEnabled(m_level < StockCodes::Levels);
    }
}

void TFrm_StokKod_Wizard::takeFocusedRow()
{
    StockCodes::Block &chosen = m_choice[m_level];
    // Emptied first, so that without a focused row the choice keeps id 0, which next() treats as
    // nothing chosen.
    chosen = {};
    if (grdSecim->currentRowIndex() >= 0) {
        chosen.id = grdSecim->currentValue(Id).toInt();
        chosen.parentId = parentId();
        chosen.level = m_level;
        chosen.code = grdSecim->currentValue(Code).toString();
        chosen.name = grdSecim->currentValue(Name).toString();
    }
    showChoices();
}

void TFrm_StokKod_Wizard::showChoices()
{
    txtKodu->setText(builtCode());
    txtAdi->setText(builtName());
}

// Goes one level down, under the block chosen here. It stays on the level and asks for an entry
// when the list is empty or no block is chosen, since the next level would have no parent.
void TFrm_StokKod_Wizard::next()
{
    if (pnlGiris->isVisible() || m_level >= StockCodes::Levels)
        return;
    const auto mustAdd = [this] {
        Dialogs::warning(QStringLiteral("Devam edebilmek için \"") + StockCodes::levelName(m_level) + QStringLiteral("\" ekleyiniz!"));
    };
    if (grdSecim->gridModel()->dataRowCount() == 0 || m_choice[m_level].id == 0) {
        mustAdd();
        return;
    }
    // The level is raised before the clearing, so the block just chosen survives as the parent.
    // Going from level 2 to 3 clears 3 and everything below, but not 2.
    ++m_level;
    for (int l = m_level; l <= StockCodes::Levels; ++l)
        m_choice[l] = {};
    openLevel(0);
    // The chosen block has nothing under it yet: the level is there to add to.
    if (grdSecim->gridModel()->dataRowCount() == 0)
        mustAdd();
}

void TFrm_StokKod_Wizard::back()
{
    if (pnlGiris->isVisible() || m_level <= 1)
        return;
    // Clears the level being left and those below it; the choice of the level returned to is kept.
    for (int l = m_level; l <= StockCodes::Levels; ++l)
        m_choice[l] = {};
    --m_level;
    // The id is passed by value, so the earlier block can still be focused even if the reload
    // changes m_choice on the way.
    openLevel(m_choice[m_level].id);
}

// With the panel open, Escape closes only the panel and drops its input; otherwise it leaves the
// window without handing back a code.
void TFrm_StokKod_Wizard::escapePressed()
{
    if (pnlGiris->isVisible())
        pnlGiris->hidePanel();
    else
        reject();
}

// --- blocks ---------------------------------------------------------------------------------------

void TFrm_StokKod_Wizard::addEntry()
{
    // Id 0 marks a new block. The proposed code depends on the level and the parent and is only a
    // starting value in the field.
    openEntry(0, StockCodes::proposedCode(*TDataModul::instance(), m_level, parentId()), QString());
}

void TFrm_StokKod_Wizard::editEntry()
{
    // Without a current row the value converts to 0, and there is nothing to edit.
    const int id = grdSecim->currentValue(Id).toInt();
    if (id == 0)
        return;
    openEntry(id, grdSecim->currentValue(Code).toString(), grdSecim->currentValue(Name).toString());
}

void TFrm_StokKod_Wizard::openEntry(int id, const QString &code, const QString &name)
{
    // Kept until saveEntry, which uses it to tell a change from an addition.
    m_entryId = id;
    txtGirisKodu->setText(code);
    txtGirisAdi->setText(name);
    pnlGiris->showOver({grdSecim, btnEkle, btnSil, btnRaporlar, btnGeri, btnIleri, btnAktar, btnKapat});
    // Comes after the fields are filled, so that the prefilled values count as the unchanged
    // state.
    markClean();
    txtGirisKodu->setFocus();
    txtGirisKodu->selectAll();
}

void TFrm_StokKod_Wizard::saveEntry()
{
    const QString name = StockCodes::levelName(m_level);
    Require::text(this, txtGirisKodu, name + QStringLiteral(" Kodu Giriniz!"));
    Require::text(this, txtGirisAdi, name + QStringLiteral(" Adı Giriniz!"));
    if (!Dialogs::ask(name + QStringLiteral(" Bilgilerini kaydetmek istiyor musunuz?")))
        return;
    StockCodes::Block block;
    block.id = m_entryId;
    // The parent cannot have moved since the panel was opened, because next() and back() return at
    // once while it is visible.
    block.parentId = parentId();
    block.level = m_level;
    block.code = txtGirisKodu->text().trimmed();
    block.name = txtGirisAdi->text().trimmed();
    int id = 0;
    // Only a Refusal is answered here, with the focus back on the code. Any other exception leaves
    // the method before the panel is closed.
    try {
        id = StockCodes::save(*TDataModul::instance(), block);
    } catch (const Refusal &refusal) {
        // The panel stays open with the input.
        Dialogs::warning(refusal.text());
        txtGirisKodu->setFocus();
        return;
    }
    // Closed before the level is opened again, since showCaption sets the limits of the back and
    // forward buttons only when the panel is hidden. The saved block then gets the focus.
    pnlGiris->hidePanel();
    openLevel(id);
}

void TFrm_StokKod_Wizard::removeEntry()
{
    if (grdSecim->currentRowIndex() < 0) {
        Dialogs::warning(QStringLiteral("Silinecek kayıt bulunamadı!"));
        return;
    }
    const QString entry = grdSecim->currentValue(Name).toString();
    if (!Dialogs::ask(u'"' + entry + QStringLiteral("\" silmek istiyor musunuz?")))
        return;
    // A refused deletion shows its reason and leaves the list and the choice untouched.
    try {
        StockCodes::remove(*TDataModul::instance(), grdSecim->currentValue(Id).toInt());
    } catch (const Refusal &refusal) {
        Dialogs::error(refusal.text());
        return;
    }
    // The deleted block must not remain in the built code. openLevel then fills the choice from
    // whichever row has the focus, if there is one.
    m_choice[m_level] = {};
    openLevel(0);
}

void TFrm_StokKod_Wizard::copy()
{
    m_copied.clear();
    const GridModel *model = grdSecim->gridModel();
    QList<int> rows;
    // View rows are translated to data rows, and those without one (a negative result) are
    // skipped.
    for (const QModelIndex &index : grdSecim->view()->selectionModel()->selectedRows())
        if (const int row = model->dataRow(index.row()); row >= 0)
            rows << row;
    // With no usable selection, the row that has the focus is copied alone.
    if (rows.isEmpty() && grdSecim->currentRowIndex() >= 0)
        rows << grdSecim->currentRowIndex();
    // The selection need not come in list order: rows picked as 5 and then 2 are copied as 2, 5.
    std::sort(rows.begin(), rows.end());
    for (int row : std::as_const(rows)) {
        // Each block is copied by value together with the level and parent it came from, so it can
        // be pasted after the grid has moved to another level.
        StockCodes::Block b;
        b.id = model->value(row, Id).toInt();
        b.level = m_level;
        b.parentId = parentId();
        b.code = model->value(row, Code).toString();
        b.name = model->value(row, Name).toString();
        m_copied << b;
    }
}

void TFrm_StokKod_Wizard::paste()
{
    if (m_copied.isEmpty() || pnlGiris->isVisible())
        return;
    if (!Dialogs::ask(QStringLiteral("Kopyalanan kayıtları yapıştırmak istiyor musunuz?")))
        return;
    // The target is the open level and its parent, not the place the blocks were copied from.
    // m_copied is not emptied here, so the same blocks can be pasted again under another parent.
    StockCodes::paste(*TDataModul::instance(), m_copied, m_level, parentId());
    // The block that was chosen before pasting gets the focus again.
    openLevel(m_choice[m_level].id);
}

// --- leaving --------------------------------------------------------------------------------------

void TFrm_StokKod_Wizard::handBack()
{
    // Stored before the window closes, so the caller finds it after an accepted dialog. The code
    // covers the levels up to the open one, so it can be handed back before the last level is
    // reached.
    m_code = builtCode();
    accept();
}

void TFrm_StokKod_Wizard::openPaths()
{
    // Runs modally over the wizard, whose level and choices are unchanged when the list is closed.
    TFrm_StokKod_List list(this);
    list.exec();
}
