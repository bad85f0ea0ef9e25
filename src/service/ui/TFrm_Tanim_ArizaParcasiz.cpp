/*
 * Maintains the repair definitions of kind ResultCodes::RepairDefinition in a grid with an edit
 * panel laid over it. add() and edit() fill the same panel and record in m_editId which definition
 * it stands for; save() reads both back, stores the definition and reloads the grid on the saved
 * row. The database work goes through ResultCodes, and the writing and deleting actions name the
 * right they need. A text given at construction makes the window open with the panel already in
 * adding mode.
 */
#include "service/ui/TFrm_Tanim_ArizaParcasiz.h"

#include <QCheckBox>
#include <QGridLayout>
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
#include "frame/ui/LookupCombo.h"
#include "frame/ui/OverlayPanel.h"
#include "frame/ui/Require.h"
#include "masterdata/ui/DropDowns.h"
#include "service/ResultCodes.h"
#include "service/ServiceRecords.h"

namespace {
using ResultCodes::KeyField;
using ServiceRecords::DefinitionScreen;
} // namespace

// The text is trimmed here, so one of blanks only counts as none and prepareForShow() shows the
// plain list.
TFrm_Tanim_ArizaParcasiz::TFrm_Tanim_ArizaParcasiz(const QString &initialText, QWidget *parent)
    : TFrm_Inherited(parent)
    , m_initialText(initialText.trimmed())
{
    setObjectName(QStringLiteral("Frm_Tanim_ArizaParcasiz"));
    setRightsScreen(DefinitionScreen);
    setWindowTitle(QStringLiteral("Parçasız Arıza Tanımları"));

    grdList = new DataGrid(this);
    grdList->setObjectName(QStringLiteral("grdList"));
    GridColumn place = Form::column(QStringLiteral("YerBelirt"), QStringLiteral("Yer Belirt"), 70);
    place.checkBox = true;
    grdList->setColumns({
        Form::column(KeyField, QStringLiteral("Id"), -1, false),
        Form::column(QStringLiteral("GrupAdi"), QStringLiteral("Asansör Grubu"), 170),
        Form::column(QStringLiteral("Sonuc"), QStringLiteral("Arıza Tanımı"), 300),
        place,
    });
    grdList->installPopup(QStringLiteral("Tanim_ArizaParcasiz"));

    btnEkle = Form::button(QStringLiteral("Ekle"), QStringLiteral("btnEkle"));
    btnDegistir = Form::button(QStringLiteral("Değiştir"), QStringLiteral("btnDegistir"));
    btnSil = Form::button(QStringLiteral("Sil"), QStringLiteral("btnSil"));
    btnKapat = Form::button(QStringLiteral("Kapat"), QStringLiteral("btnKapat"));
    auto *root = new QVBoxLayout(this);
    root->addWidget(grdList, 1);
    root->addLayout(Form::buttonRow({btnEkle, btnDegistir, btnSil}, {btnKapat}));
    resize(680, 520);

    // A child of the window that is not added to its layout, so it takes no space beside the grid
    // and can be laid over it by showOver().
    pnlEdit = new OverlayPanel(QStringLiteral("Parçasız Arıza Tanımı"), this);
    pnlEdit->setObjectName(QStringLiteral("pnlEdit"));
    auto *grid = new QGridLayout;
    cmbGrup = Form::addRow(grid, QStringLiteral("Asansör Grubu"), new LookupCombo, QStringLiteral("cmbGrup"));
    cmbGrup->setEditable(true);
    txtTanim = Form::lineEdit(grid, QStringLiteral("Arıza Tanımı"), QStringLiteral("txtTanim"));
    chkYerBelirt = new QCheckBox(QStringLiteral("Yer Belirt"));
    chkYerBelirt->setObjectName(QStringLiteral("chkYerBelirt"));
    grid->addWidget(chkYerBelirt, grid->rowCount(), 1);
    btnKaydet = Form::button(QStringLiteral("Kaydet"), QStringLiteral("btnKaydet"));
    btnVazgec = Form::button(QStringLiteral("Vazgeç"), QStringLiteral("btnVazgec"));
    pnlEdit->content()->addLayout(grid);
    pnlEdit->content()->addLayout(Form::buttonRow({}, {btnKaydet, btnVazgec}));
    pnlEdit->setMinimumWidth(460);

    Action::connect(btnEkle, &QPushButton::clicked, this, {DefinitionScreen, Rights::Write}, [this] { add(); });
    Action::connect(btnDegistir, &QPushButton::clicked, this, {DefinitionScreen, Rights::Write}, [this] { edit(); });
    // Activating a row runs the same edit() as the button and therefore asks for the same right.
    Action::connect(grdList, &DataGrid::rowActivated, this, {DefinitionScreen, Rights::Write}, [this] { edit(); });
    Action::connect(btnSil, &QPushButton::clicked, this, {DefinitionScreen, Rights::Delete}, [this] { remove(); });
    connect(btnKapat, &QPushButton::clicked, this, &QDialog::reject);
    Action::connect(btnKaydet, &QPushButton::clicked, this, {DefinitionScreen, Rights::Write}, [this] { save(); });
    connect(btnVazgec, &QPushButton::clicked, pnlEdit, &OverlayPanel::hidePanel);

    // The groups are loaded here, before the panel can open, because edit() picks the group by its
    // id and needs the entries to be present.
    Action::run([this] {
        DropDowns::fillCodes(cmbGrup, ResultCodes::FaultGroupCodes);
        DropDowns::enableAddMissingCode(cmbGrup, ResultCodes::FaultGroupCodes);
        reload();
    });
    // Works together with markClean(), which add() and edit() call once they have filled the
    // fields.
    watchChanges(pnlEdit, btnKaydet);
}

// Opening the panel here bypasses the add button, so the write right is named again for this path.
void TFrm_Tanim_ArizaParcasiz::prepareForShow()
{
    TFrm_Inherited::prepareForShow();
    if (!m_initialText.isEmpty())
        Action::run({DefinitionScreen, Rights::Write}, [this] { add(m_initialText); });
}

// The source is set on the first call only; later calls just read the rows again. With reload(17)
// the row whose key is 17 is selected afterwards, while 0 asks for no selection.
void TFrm_Tanim_ArizaParcasiz::reload(int selectId)
{
    if (!grdList->hasSource())
        grdList->setSource(ResultCodes::listSource(ResultCodes::RepairDefinition));
    grdList->reload();
    if (selectId)
        grdList->selectWhere(KeyField, selectId);
}

// Closes one layer at a time: the first Escape hides an open panel, the next one closes the
// window.
void TFrm_Tanim_ArizaParcasiz::escapePressed()
{
    if (pnlEdit->isVisible())
        pnlEdit->hidePanel();
    else
        reject();
}

void TFrm_Tanim_ArizaParcasiz::add(const QString &text)
{
    // Id 0 tells save() that the panel holds a new definition. It has to be reset here, since an
    // earlier edit() may have left its id behind.
    m_editId = 0;
    cmbGrup->selectId(0);
    txtTanim->setText(text);
    chkYerBelirt->setChecked(false);
    pnlEdit->showOver({grdList, btnEkle, btnDegistir, btnSil, btnKapat});
    // Comes after the fields are filled, so that values set by the code are not taken for changes
    // made by the user.
    markClean();
    // The group was just cleared and save() insists on one, so input starts there even when the
    // text is already given.
    cmbGrup->setFocus();
}

void TFrm_Tanim_ArizaParcasiz::edit()
{
    // Without a current row the value converts to 0, and nothing is opened.
    const int id = grdList->currentValue(KeyField).toInt();
    if (id == 0)
        return;
    // Read from the database and not from the grid row, which may be out of date and has no column
    // for the group's id.
    const auto d = ResultCodes::load(*TDataModul::instance(), id);
    // The definition is gone, for instance deleted at another workstation, so the list is read
    // again to drop its row.
    if (!d) {
        reload();
        return;
    }
    // Set only after the load has succeeded, so a vanished definition never becomes the target of
    // save().
    m_editId = id;
    cmbGrup->selectId(d->groupId);
    txtTanim->setText(d->text);
    chkYerBelirt->setChecked(d->placeRequired);
    pnlEdit->showOver({grdList, btnEkle, btnDegistir, btnSil, btnKapat});
    markClean();
    txtTanim->setFocus();
}

// Checks the group before the text and puts the focus on the group when it is missing; the panel
// stays open for the correction.
void TFrm_Tanim_ArizaParcasiz::save()
{
    if (cmbGrup->selectedId() == 0) {
        Dialogs::warning(QStringLiteral("Asansör Grubu Seçiniz!"));
        cmbGrup->setFocus();
        return;
    }
    Require::text(this, txtTanim, QStringLiteral("Arıza Tanımı Giriniz!"));
    ResultCodes::Definition d;
    // 0 for a new definition, otherwise the id that edit() loaded.
    d.id = m_editId;
    // The same kind that reload() lists; with another one the saved row would not appear in this
    // grid.
    d.kind = ResultCodes::RepairDefinition;
    d.groupId = cmbGrup->selectedId();
    d.text = txtTanim->text();
    d.placeRequired = chkYerBelirt->isChecked();
    int id = 0;
    // A database error is handled here so that the panel keeps its input. The steps after the try
    // block, including the new saved id, are reached only on success.
    try {
        id = ResultCodes::save(*TDataModul::instance(), d);
    } catch (const DbError &e) {
        Dialogs::error(QStringLiteral("Hata : ") + e.message());
        return;
    }
    // Read by the caller through savedId() or the sonucId property. A failed save leaves the
    // previous value.
    m_savedId = id;
    pnlEdit->hidePanel();
    reload(id);
}

// Only an explicit yes goes on to the delete, and the list is read again only when the delete
// returned without an exception.
void TFrm_Tanim_ArizaParcasiz::remove()
{
    const int id = grdList->currentValue(KeyField).toInt();
    if (id == 0)
        return;
    if (Dialogs::messageBox(Dialogs::DeleteQuestion, Dialogs::Question) != Dialogs::Yes)
        return;
    // a refusal (an invoiced line, a definition in use) is shown by the action and leaves the list as it is
    ResultCodes::remove(*TDataModul::instance(), id);
    reload();
}
