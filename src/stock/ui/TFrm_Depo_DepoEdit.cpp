/*
 * Lists the depots and edits one of them at a time in the fields below the grid. Activating a row
 * loads the stored depot into the fields, and m_editId remembers which one it is, with 0 standing
 * for a new depot. Saving builds a depot from the fields, passes it to Depots and re-reads the
 * list with the saved row selected. The tick box, the staff list and the name field depend on each
 * other through signals, so the order in which they are set matters wherever fields are filled or
 * emptied.
 */
#include "stock/ui/TFrm_Depo_DepoEdit.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "frame/DataModule.h"
#include "frame/Dialogs.h"
#include "frame/Rights.h"
#include "frame/ui/Action.h"
#include "frame/ui/DataGrid.h"
#include "frame/ui/Form.h"
#include "frame/ui/LookupCombo.h"
#include "frame/ui/Require.h"
#include "masterdata/Lookups.h"
#include "masterdata/ui/DropDowns.h"
#include "stock/Depots.h"

namespace {
using Depots::KeyField;
using Depots::Screen;
} // namespace

TFrm_Depo_DepoEdit::TFrm_Depo_DepoEdit(const QString &name, QWidget *parent)
    : TFrm_Inherited(parent)
{
    setObjectName(QStringLiteral("Frm_Depo_DepoEdit"));
    setRightsScreen(Screen);
    setWindowTitle(QStringLiteral("Depo Tanımlama"));

    buildList();
    QLayout *fields = buildFields();
    btnKaydet = Form::button(QStringLiteral("Kaydet"), QStringLiteral("btnKaydet"));
    btnSil = Form::button(QStringLiteral("Sil"), QStringLiteral("btnSil"));
    btnKapat = Form::button(QStringLiteral("Kapat"), QStringLiteral("btnKapat"));

    auto *root = new QVBoxLayout(this);
    root->addWidget(grdList, 1);
    root->addLayout(fields);
    root->addLayout(Form::buttonRow({btnSil}, {btnKaydet, btnKapat}));
    resize(640, 520);

    Action::run([this] {
        DropDowns::fillStaff(cmbPersonel, Lookups::AnyDuty, true);
        reload();
    });
    // No signal is connected yet, so the unticked state is applied by hand. It leaves the staff
    // list disabled and the name field writable before the name passed in is filled in.
    staffTicked(false);
    txtDepoAdi->setText(name.trimmed());
    connectActions();
}

void TFrm_Depo_DepoEdit::buildList()
{
    grdList = new DataGrid(this);
    grdList->setObjectName(QStringLiteral("grdList"));
    grdList->setColumns({
        Form::column(KeyField, QStringLiteral("Id"), -1, false),
        Form::column(QStringLiteral("DepoTipi"), QStringLiteral("Depo Tipi"), 80),
        Form::column(QStringLiteral("DepoAdi"), QStringLiteral("Depo Adı"), 200),
        Form::column(QStringLiteral("Aciklama"), QStringLiteral("Açıklama"), 260),
    });
    grdList->installPopup(QStringLiteral("Depo_DepoEdit"));
}

QLayout *TFrm_Depo_DepoEdit::buildFields()
{
    auto *grid = new QGridLayout;
    chkPersonel = new QCheckBox(QStringLiteral("Personel"));
    chkPersonel->setObjectName(QStringLiteral("chkPersonel"));
    cmbPersonel = new LookupCombo;
    cmbPersonel->setObjectName(QStringLiteral("cmbPersonel"));
    grid->addWidget(chkPersonel, 0, 0);
    grid->addWidget(cmbPersonel, 0, 1);
    txtDepoAdi = Form::lineEdit(grid, QStringLiteral("Depo Adı"), QStringLiteral("txtDepoAdi"));
    txtAciklama = Form::lineEdit(grid, QStringLiteral("Açıklama"), QStringLiteral("txtAciklama"));
    grid->setColumnStretch(1, 1);
    return grid;
}

void TFrm_Depo_DepoEdit::connectActions()
{
    connect(chkPersonel, &QCheckBox::toggled, this, [this](bool on) { staffTicked(on); });
    // The name follows the staff list only while the box is ticked. Without that test, the reset
    // of the list on unticking would empty the name field.
    connect(cmbPersonel, &QComboBox::currentIndexChanged, this, [this] {
        if (chkPersonel->isChecked())
            txtDepoAdi->setText(cmbPersonel->selectedId() > 0 ? cmbPersonel->currentText() : QString());
    });
    connect(grdList, &DataGrid::rowActivated, this, [this] { Action::run([this] { loadCurrent(); }); });
    Action::connect(btnKaydet, &QPushButton::clicked, this, {Screen, Rights::Write}, [this] { save(); });
    Action::connect(btnSil, &QPushButton::clicked, this, {Screen, Rights::Delete}, [this] { remove(); });
    connect(btnKapat, &QPushButton::clicked, this, &QDialog::reject);
}

// Ticking replaces the name with the selected staff member's, or empties it when none is selected.
// Unticking drops the staff member but keeps the text, which can then be edited as the name of an
// ordinary depot.
void TFrm_Depo_DepoEdit::staffTicked(bool on)
{
    cmbPersonel->setEnabled(on);
    // A van stock is named after its staff member.
    txtDepoAdi->setReadOnly(on);
    if (on)
        txtDepoAdi->setText(cmbPersonel->selectedId() > 0 ? cmbPersonel->currentText() : QString());
    else
        cmbPersonel->selectId(0);
}

void TFrm_Depo_DepoEdit::reload(int selectId)
{
    // The source is set on the first call only; later calls re-read the same one.
    if (!grdList->hasSource())
        grdList->setSource(Depots::listSource());
    grdList->reload();
    if (selectId)
        grdList->selectWhere(KeyField, selectId);
}

void TFrm_Depo_DepoEdit::loadCurrent()
{
    const int id = grdList->currentValue(KeyField).toInt();
    if (id == 0)
        return;
    const Depots::Depot d = Depots::load(*TDataModul::instance(), id);
    // The depot was deleted since the list was read. The list is refreshed, while the fields and
    // m_editId stay as they were.
    if (d.id == 0) {
        reload();
        return;
    }
    m_editId = d.id;
    // A van stock of someone no longer active still shows its staff member.
    if (d.staffId > 0 && cmbPersonel->findData(d.staffId) < 0)
        cmbPersonel->addItem(d.name, d.staffId);
    // Ticking the box and selecting the staff member both rewrite the name through their signals,
    // so the stored name is set after them.
    chkPersonel->setChecked(d.staffId > 0);
    cmbPersonel->selectId(d.staffId);
    txtDepoAdi->setText(d.name);
    txtAciklama->setText(d.note);
    (d.staffId > 0 ? static_cast<QWidget *>(cmbPersonel) : txtDepoAdi)->setFocus();
}

void TFrm_Depo_DepoEdit::clearFields()
{
    // With the id back at 0, the next save adds a depot instead of changing the last one.
    m_editId = 0;
    chkPersonel->setChecked(false);
    cmbPersonel->selectId(0);
    txtDepoAdi->clear();
    txtAciklama->clear();
}

void TFrm_Depo_DepoEdit::save()
{
    if (chkPersonel->isChecked())
        Require::choice(this, cmbPersonel, QStringLiteral("Personel Seçiniz!"));
    else
        Require::text(this, txtDepoAdi, QStringLiteral("Depo Adı Giriniz!"));
    Depots::Depot d;
    d.id = m_editId;
    d.staffId = chkPersonel->isChecked() ? cmbPersonel->selectedId() : 0;
    d.name = txtDepoAdi->text().trimmed();
    d.note = txtAciklama->text().trimmed();
    const int id = Depots::save(*TDataModul::instance(), d);
    m_savedId = id;
    clearFields();
    reload(id);
}

// Deletes the depot of the grid's current row, which need not be the one loaded in the fields.
void TFrm_Depo_DepoEdit::remove()
{
    const int id = grdList->currentValue(KeyField).toInt();
    if (id == 0)
        return;
    if (Dialogs::messageBox(Dialogs::DeleteQuestion, Dialogs::Question) != Dialogs::Yes)
        return;
    Depots::remove(*TDataModul::instance(), id);
    // Fields showing the deleted depot are emptied, so that a later save does not carry its id.
    // Input for another depot is kept.
    if (id == m_editId)
        clearFields();
    reload();
}
