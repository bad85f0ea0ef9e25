/*
 * Maintains the definitions of kind ResultCodes::ResultCode, each a text with a state that says
 * what happens to the voucher. The grid lists them, and one overlay panel serves both adding and
 * editing; m_editId, set when the panel is opened, tells save() which of the two it is. A
 * successful save hides the panel and reloads the grid on the saved row, while a failed one leaves
 * both as they are. Loading, saving and deleting go through ResultCodes.
 */
#include "service/ui/TFrm_Tanim_ArizaSonuc.h"

#include <QComboBox>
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
#include "frame/ui/OverlayPanel.h"
#include "frame/ui/Require.h"
#include "service/ResultCodes.h"
#include "service/ServiceRecords.h"

namespace {
using ResultCodes::KeyField;
using ServiceRecords::DefinitionScreen;
} // namespace

TFrm_Tanim_ArizaSonuc::TFrm_Tanim_ArizaSonuc(QWidget *parent)
    : TFrm_Inherited(parent)
{
    setObjectName(QStringLiteral("Frm_Tanim_ArizaSonuc"));
    setRightsScreen(DefinitionScreen);
    setWindowTitle(QStringLiteral("Arıza Sonuç Tanımları"));

    grdList = new DataGrid(this);
    grdList->setObjectName(QStringLiteral("grdList"));
    grdList->setColumns({
        Form::column(KeyField, QStringLiteral("Id"), -1, false),
        Form::column(QStringLiteral("Sonuc"), QStringLiteral("Arıza Sonucu"), 320),
        Form::column(QStringLiteral("DurumAck"), QStringLiteral("Durum"), 140),
    });
    grdList->installPopup(QStringLiteral("Tanim_ArizaSonuc"));

    btnEkle = Form::button(QStringLiteral("Ekle"), QStringLiteral("btnEkle"));
    btnDegistir = Form::button(QStringLiteral("Değiştir"), QStringLiteral("btnDegistir"));
    btnSil = Form::button(QStringLiteral("Sil"), QStringLiteral("btnSil"));
    btnKapat = Form::button(QStringLiteral("Kapat"), QStringLiteral("btnKapat"));
    auto *root = new QVBoxLayout(this);
    root->addWidget(grdList, 1);
    root->addLayout(Form::buttonRow({btnEkle, btnDegistir, btnSil}, {btnKapat}));
    resize(560, 480);

    // Belongs to the window but not to its layout, so the grid keeps the full area and the panel
    // is laid over it when shown.
    pnlEdit = new OverlayPanel(QStringLiteral("Arıza Sonucu"), this);
    pnlEdit->setObjectName(QStringLiteral("pnlEdit"));
    auto *grid = new QGridLayout;
    txtSonuc = Form::lineEdit(grid, QStringLiteral("Arıza Sonucu"), QStringLiteral("txtSonuc"));
    cmbDurum = Form::addRow(grid, QStringLiteral("Durum"), new QComboBox, QStringLiteral("cmbDurum"));
    // Each entry carries its state as item data. save() stores that data and edit() searches for
    // it, so neither depends on the captions. Only the first entry has a role by position: it is
    // what add() preselects and what edit() falls back to.
    cmbDurum->addItem(QStringLiteral("Fişi Kapat"), int(ServiceRecords::Closes));
    cmbDurum->addItem(QStringLiteral("Takip Et"), int(ServiceRecords::FollowUp));
    cmbDurum->addItem(QStringLiteral("Servis Dışı"), int(ServiceRecords::OutOfService));
    btnKaydet = Form::button(QStringLiteral("Kaydet"), QStringLiteral("btnKaydet"));
    btnVazgec = Form::button(QStringLiteral("Vazgeç"), QStringLiteral("btnVazgec"));
    pnlEdit->content()->addLayout(grid);
    pnlEdit->content()->addLayout(Form::buttonRow({}, {btnKaydet, btnVazgec}));
    pnlEdit->setMinimumWidth(420);

    Action::connect(btnEkle, &QPushButton::clicked, this, {DefinitionScreen, Rights::Write}, [this] { add(); });
    Action::connect(btnDegistir, &QPushButton::clicked, this, {DefinitionScreen, Rights::Write}, [this] { edit(); });
    // Takes the same path as the edit button, with the same right.
    Action::connect(grdList, &DataGrid::rowActivated, this, {DefinitionScreen, Rights::Write}, [this] { edit(); });
    Action::connect(btnSil, &QPushButton::clicked, this, {DefinitionScreen, Rights::Delete}, [this] { remove(); });
    connect(btnKapat, &QPushButton::clicked, this, &QDialog::reject);
    Action::connect(btnKaydet, &QPushButton::clicked, this, {DefinitionScreen, Rights::Write}, [this] { save(); });
    connect(btnVazgec, &QPushButton::clicked, pnlEdit, &OverlayPanel::hidePanel);

    // The first load also gives the grid its source, see reload().
    Action::run([this] { reload(); });
    // Watches the fields of the panel; add() and edit() set the starting point with markClean().
    watchChanges(pnlEdit, btnKaydet);
}

// Sets the source once and afterwards only refreshes it. A selectId other than 0 moves the
// selection to that key after the rows are read, since a newly saved row does not exist in the
// grid before that.
void TFrm_Tanim_ArizaSonuc::reload(int selectId)
{
    if (!grdList->hasSource())
        grdList->setSource(ResultCodes::listSource(ResultCodes::ResultCode));
    grdList->reload();
    if (selectId)
        grdList->selectWhere(KeyField, selectId);
}

// Escape leaves the panel first and the window only when no panel is open. Hiding the panel saves
// nothing.
void TFrm_Tanim_ArizaSonuc::escapePressed()
{
    if (pnlEdit->isVisible())
        pnlEdit->hidePanel();
    else
        reject();
}

void TFrm_Tanim_ArizaSonuc::add()
{
    // Marks the panel as holding a new record; without this reset, save() would pass on the id of
    // the code edited before.
    m_editId = 0;
    txtSonuc->clear();
    cmbDurum->setCurrentIndex(0);
    pnlEdit->showOver({grdList, btnEkle, btnDegistir, btnSil, btnKapat});
    // Must follow the filling of the fields, or the preset values would count as the user's
    // changes.
    markClean();
    txtSonuc->setFocus();
}

// Reads the record again by its key before showing it, so the panel starts from the stored values
// and not from those in the grid.
void TFrm_Tanim_ArizaSonuc::edit()
{
    const int id = grdList->currentValue(KeyField).toInt();
    // An empty grid or no current row gives 0, and the panel stays closed.
    if (id == 0)
        return;
    const auto d = ResultCodes::load(*TDataModul::instance(), id);
    // The record no longer exists; refreshing the list removes the stale row.
    if (!d) {
        reload();
        return;
    }
    m_editId = id;
    txtSonuc->setText(d->text);
    // findData() returns -1 for a state that is not in the list, and qMax() turns this into index
    // 0, so the box is never left without a selection. State 2 is found at index 1, while a state
    // of 0 is not found and shows the first entry.
    cmbDurum->setCurrentIndex(qMax(0, cmbDurum->findData(d->state)));
    pnlEdit->showOver({grdList, btnEkle, btnDegistir, btnSil, btnKapat});
    markClean();
    txtSonuc->setFocus();
}

// The text is checked before anything is sent. The state needs no check, because the box is always
// set to one of its entries when the panel opens.
void TFrm_Tanim_ArizaSonuc::save()
{
    Require::text(this, txtSonuc, QStringLiteral("Arıza Sonuç giriniz!"));
    ResultCodes::Definition d;
    d.id = m_editId;
    // Has to match the kind used in reload(), otherwise the saved record would be missing from
    // this list.
    d.kind = ResultCodes::ResultCode;
    d.text = txtSonuc->text();
    d.state = cmbDurum->currentData().toInt();
    int id = 0;
    try {
        id = ResultCodes::save(*TDataModul::instance(), d);
    } catch (const DbError &e) {
        // The panel stays open with the input.
        Dialogs::error(QStringLiteral("Hata : ") + e.message());
        return;
    }
    pnlEdit->hidePanel();
    // The returned id also covers a new record, whose id was 0 until now, so its row can be
    // selected.
    reload(id);
}

// Stops without a current row or without an explicit yes. The reload comes last, so an exception
// from the delete skips it.
void TFrm_Tanim_ArizaSonuc::remove()
{
    const int id = grdList->currentValue(KeyField).toInt();
    if (id == 0)
        return;
    if (Dialogs::messageBox(Dialogs::DeleteQuestion, Dialogs::Question) != Dialogs::Yes)
        return;
    // a refusal (a result in use) and a database error are shown by the action; the list stays as it is
    ResultCodes::remove(*TDataModul::instance(), id);
    reload();
}
