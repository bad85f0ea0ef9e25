/*
 * Drives one list window for many kinds of code: the code type given at construction selects the
 * rows, the captions and whether a group is shown. Adding and editing share a panel laid over the
 * list, and a remembered id, 0 for a new entry, tells the save which case it has. Saving and
 * deleting both end in a reload, so the list shows what the database holds rather than a local
 * copy.
 */
#include "masterdata/ui/TFrm_Tanim_Genel.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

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
#include "masterdata/CodeStore.h"
#include "masterdata/ui/DropDowns.h"

TFrm_Tanim_Genel::TFrm_Tanim_Genel(int codeType, QWidget *parent)
    : TFrm_Inherited(parent)
    , m_type(codeType)
{
    setObjectName(QStringLiteral("Frm_Tanim_Genel"));
    setRightsScreen(Screen);
    // The name may be empty for a type, so each caption built from it has a form that reads well
    // alone, without a leading blank.
    const QString name = CodeStore::typeName(codeType);
    setWindowTitle((name.isEmpty() ? QString() : name + u' ') + QStringLiteral("Tanımlama"));

    // Only fault codes have a parent group. This flag controls the group column, the combo with
    // its caption and the filling of the combo; save() makes the same distinction by type.
    const bool grouped = codeType == CodeStore::Fault;
    grdList = new DataGrid(this);
    grdList->setObjectName(QStringLiteral("grdList"));
    grdList->setColumns({
        {QStringLiteral("KodId"), QStringLiteral("Id"), QStringLiteral("colKodId"), false},
        {QStringLiteral("KodAciklama"), (name.isEmpty() ? QString() : name + u' ') + QStringLiteral("Tanımları"),
         QStringLiteral("colKodAciklama"), true, 300},
        {QStringLiteral("GrupAdi"), QStringLiteral("Grup Adı"), QStringLiteral("colGrupAdi"), grouped, 200},
    });
    // One layout file per code type: their columns differ.
    grdList->installPopup(QStringLiteral("Tanim_Genel_%1").arg(codeType));

    btnEkle = Form::button(QStringLiteral("Ekle"), QStringLiteral("btnEkle"));
    btnSil = Form::button(QStringLiteral("Sil"), QStringLiteral("btnSil"));
    btnRaporlar = Form::button(QStringLiteral("Raporlar"), QStringLiteral("btnRaporlar"));
    btnKapat = Form::button(QStringLiteral("Kapat"), QStringLiteral("btnKapat"));
    // The button row is wrapped in a widget of its own, whose margins are removed so that it lines
    // up with the list.
    auto *buttonBox = new QWidget(this);
    buttonBox->setLayout(Form::buttonRow({btnEkle, btnSil}, {btnRaporlar, btnKapat}));
    buttonBox->layout()->setContentsMargins(0, 0, 0, 0);

    auto *root = new QVBoxLayout(this);
    root->addWidget(grdList);
    root->addWidget(buttonBox);
    resize(520, 560);

    pnlEdit = new OverlayPanel((name.isEmpty() ? QString() : name + u' ') + QStringLiteral("Tanımlama"), this);
    pnlEdit->setObjectName(QStringLiteral("pnlEdit"));
    auto *grid = new QGridLayout;
    cmbGrup = Form::addRow(grid, QStringLiteral("Grup"), new LookupCombo, QStringLiteral("cmbGrup"));
    cmbGrup->setVisible(grouped);
    // The caption is found through the last grid row, so this must run before another row is
    // added. Hiding the combo alone would leave its caption standing.
    grid->itemAtPosition(grid->rowCount() - 1, 0)->widget()->setVisible(grouped); // its caption
    txtKodAciklama = Form::lineEdit(grid, name.isEmpty() ? QStringLiteral("Tanım") : name, QStringLiteral("txtKodAciklama"));
    txtKodAciklama->setMinimumWidth(280);
    btnKaydet = Form::button(QStringLiteral("Kaydet"), QStringLiteral("btnKaydet"));
    btnVazgec = Form::button(QStringLiteral("Vazgeç"), QStringLiteral("btnVazgec"));
    pnlEdit->content()->addLayout(grid);
    pnlEdit->content()->addLayout(Form::buttonRow({}, {btnKaydet, btnVazgec}));

    // The list prints as report type 141 (data set "Kodlar").
    ListWindow::connectReportButton(this, grdList, btnRaporlar, Screen, 141);
    Action::connect(btnEkle, &QPushButton::clicked, this, {Screen, Rights::Write}, [this] { add(); });
    Action::connect(btnSil, &QPushButton::clicked, this, {Screen, Rights::Delete}, [this] { remove(); });
    Action::connect(grdList, &DataGrid::rowActivated, this, {Screen, Rights::Write}, [this] { edit(); });
    connect(btnKapat, &QPushButton::clicked, this, &QDialog::reject);
    Action::connect(btnKaydet, &QPushButton::clicked, this, {Screen, Rights::Write}, [this] { save(); });
    connect(btnVazgec, &QPushButton::clicked, pnlEdit, &OverlayPanel::hidePanel);
    // The groups are loaded before the list and only for the type that shows them; for other types
    // the combo stays unfilled and hidden.
    Action::run([this, grouped] {
        InputLimits::company(*TDataModul::instance(), QStringLiteral("kodlar"), {{txtKodAciklama, QStringLiteral("KodAciklama")}});
        if (grouped)
            DropDowns::fillCodes(cmbGrup, CodeStore::FaultGroup);
        reload();
    });
    watchChanges(pnlEdit, btnKaydet);
}

// The source depends only on the code type, which never changes in a window, so it is set once and
// later calls just fetch the rows again. A selectId of 0 requests no particular row.
void TFrm_Tanim_Genel::reload(int selectId)
{
    if (!grdList->hasSource())
        grdList->setSource(CodeStore::listSource(m_type));
    grdList->reload();
    if (selectId)
        grdList->selectWhere(QStringLiteral("KodId"), selectId);
}

// With the panel open, Escape only leaves the entry; a second press closes the window.
void TFrm_Tanim_Genel::escapePressed()
{
    if (pnlEdit->isVisible())
        pnlEdit->hidePanel();
    else
        reject();
}

// Last step of both add() and edit(), which must set the fields and the id beforehand: the state
// is marked clean here, so values filled in later could count as changes by the user. The text is
// selected so that typing replaces it.
void TFrm_Tanim_Genel::showPanel()
{
    pnlEdit->showOver({grdList, btnEkle, btnSil, btnKapat});
    markClean();
    txtKodAciklama->setFocus();
    txtKodAciklama->selectAll();
}

void TFrm_Tanim_Genel::add()
{
    m_editId = 0;
    txtKodAciklama->clear();
    cmbGrup->selectId(0);
    showPanel();
}

void TFrm_Tanim_Genel::edit()
{
    const int id = grdList->currentValue(QStringLiteral("KodId")).toInt();
    // An id of 0 stands for no usable row, so the panel does not open and the remembered id is
    // kept.
    if (id == 0)
        return;
    m_editId = id;
    txtKodAciklama->setText(grdList->currentValue(QStringLiteral("KodAciklama")).toString());
    // The group id is taken from the row's data although the list has no column for it; what the
    // user sees is the group's name.
    cmbGrup->selectId(grdList->currentValue(QStringLiteral("UstId")).toInt());
    showPanel();
}

// Looks for the same text within the type before writing, leaving out the entry being edited, so
// that it can be saved unchanged. Both this check and a refusal at the write lead to the same
// message, with the panel open and the text focused.
void TFrm_Tanim_Genel::save()
{
    Require::text(this, txtKodAciklama, pnlEdit->title()->text() + QStringLiteral(" giriniz!"));
    TDataModul &dm = *TDataModul::instance();
    const auto inUse = [this] {
        Dialogs::messageBox(QStringLiteral("Girmiş olduğunuz kayıt sistemde mevcuttur!"), Dialogs::Warning);
        txtKodAciklama->setFocus();
    };
    if (CodeStore::exists(dm, m_type, txtKodAciklama->text(), m_editId)) {
        inUse();
        return;
    }
    // A save that fails leaves the panel open with the input; another workstation that saved the
    // same entry first is refused by the server's unique key.
    const std::optional<int> id = Sql::saveUnlessDuplicate([&] {
        // Types without groups always store 0 as the parent, whatever the hidden combo holds.
        return CodeStore::save(dm, m_editId, m_type, txtKodAciklama->text(), m_type == CodeStore::Fault ? cmbGrup->selectedId() : 0);
    });
    if (!id) {
        inUse();
        return;
    }
    // Reached only after a successful save. The returned id is also known for a new entry, so the
    // reload can put the focus on it.
    pnlEdit->hidePanel();
    reload(*id);
}

// Asks before deleting, and reads the id before the question so that the answer applies to the row
// that was focused when the button was pressed.
void TFrm_Tanim_Genel::remove()
{
    const int id = grdList->currentValue(QStringLiteral("KodId")).toInt();
    if (id == 0)
        return;
    if (Dialogs::messageBox(Dialogs::DeleteQuestion, Dialogs::Question) != Dialogs::Yes)
        return;
    CodeStore::remove(*TDataModul::instance(), id);
    reload();
}
