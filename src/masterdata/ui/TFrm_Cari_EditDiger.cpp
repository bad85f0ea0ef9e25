/*
 * Shows the extra numbers of one customer and writes single additions, changes and deletions
 * through CustomerStore. add() and edit() set m_editId and fill the fields, openPanel() lays the
 * panel over the list, and save() hands the fields to the store and reloads the list on the id it
 * returns. An m_editId of 0 means a new number. The input snapshot taken when the panel opens
 * decides whether done() must ask before a rejected close.
 */
#include "masterdata/ui/TFrm_Cari_EditDiger.h"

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
#include "frame/ui/InputLimits.h"
#include "frame/ui/OverlayPanel.h"
#include "frame/ui/Require.h"
#include "masterdata/CustomerStore.h"

namespace {
using CustomerStore::CustomerScreen;
const QString KeyField = QStringLiteral("CARITELID");
} // namespace

TFrm_Cari_EditDiger::TFrm_Cari_EditDiger(int customerId, QWidget *parent)
    : TFrm_Inherited(parent)
    , m_customerId(customerId)
{
    setObjectName(QStringLiteral("Frm_Cari_EditDiger"));
    setRightsScreen(CustomerScreen);
    setWindowTitle(QStringLiteral("Diğer İletişim Bilgileri"));

    // The field names are repeated in reload() and edit(), so a rename has to reach all three. The
    // key column carries the id that edit() and remove() act on.
    grdList = new DataGrid(this);
    grdList->setObjectName(QStringLiteral("grdList"));
    grdList->setColumns({
        {KeyField, QStringLiteral("Id"), QStringLiteral("colCariTelId"), false},
        {QStringLiteral("ACIKLAMA"), QStringLiteral("Açıklama"), QStringLiteral("colAciklama"), true, 180},
        {QStringLiteral("TELEFON"), QStringLiteral("Telefon"), QStringLiteral("colTelefon"), true, 140},
        {QStringLiteral("NOTLAR"), QStringLiteral("Notlar"), QStringLiteral("colNotlar"), true, 260},
    });

    btnEkle = Form::button(QStringLiteral("Ekle"), QStringLiteral("btnEkle"));
    btnDegistir = Form::button(QStringLiteral("Değiştir"), QStringLiteral("btnDegistir"));
    btnSil = Form::button(QStringLiteral("Sil"), QStringLiteral("btnSil"));
    btnKapat = Form::button(QStringLiteral("Kapat"), QStringLiteral("btnKapat"));
    auto *root = new QVBoxLayout(this);
    root->addWidget(grdList, 1);
    root->addLayout(Form::buttonRow({btnEkle, btnDegistir, btnSil}, {btnKapat}));
    resize(640, 420);

    // The panel is a child of the window but is in no layout, so it lies over the list and takes
    // no room from it.
    pnlEdit = new OverlayPanel(QStringLiteral("Telefon Bilgisi"), this);
    pnlEdit->setObjectName(QStringLiteral("pnlEdit"));
    auto *grid = new QGridLayout;
    txtAciklama = Form::lineEdit(grid, QStringLiteral("Açıklama"), QStringLiteral("txtAciklama"));
    txtTelefon = Form::lineEdit(grid, QStringLiteral("Telefon"), QStringLiteral("txtTelefon"));
    txtNotlar = Form::lineEdit(grid, QStringLiteral("Notlar"), QStringLiteral("txtNotlar"));
    btnKaydet = Form::button(QStringLiteral("Kaydet"), QStringLiteral("btnKaydet"));
    btnVazgec = Form::button(QStringLiteral("Vazgeç"), QStringLiteral("btnVazgec"));
    pnlEdit->content()->addLayout(grid);
    pnlEdit->content()->addLayout(Form::buttonRow({}, {btnKaydet, btnVazgec}));
    pnlEdit->setMinimumWidth(420);

    Action::connect(btnEkle, &QPushButton::clicked, this, {CustomerScreen, Rights::Write}, [this] { add(); });
    Action::connect(btnDegistir, &QPushButton::clicked, this, {CustomerScreen, Rights::Write}, [this] { edit(); });
    Action::connect(grdList, &DataGrid::rowActivated, this, {CustomerScreen, Rights::Write}, [this] { edit(); });
    Action::connect(btnSil, &QPushButton::clicked, this, {CustomerScreen, Rights::Delete}, [this] { remove(); });
    // reject() ends in done() with Rejected, so closing here still raises the question about an
    // unsaved number.
    connect(btnKapat, &QPushButton::clicked, this, &QDialog::reject);
    Action::connect(btnKaydet, &QPushButton::clicked, this, {CustomerScreen, Rights::Write}, [this] { save(); });
    connect(btnVazgec, &QPushButton::clicked, pnlEdit, &OverlayPanel::hidePanel);

    // The lists and limits need the database, so both run under Action::run; if reading the limits
    // throws, reload() is not reached.
    Action::run([this] {
        InputLimits::company(*TDataModul::instance(), QStringLiteral("cariteldiger"),
                             {{txtAciklama, QStringLiteral("ACIKLAMA")},
                              {txtTelefon, QStringLiteral("TELEFON")},
                              {txtNotlar, QStringLiteral("NOTLAR")}});
        reload();
    });
}

void TFrm_Cari_EditDiger::reload(int selectId)
{
    QVector<QVector<QVariant>> rows;
    // The values stand in the same order as the field names given to setRows() below.
    for (const CustomerStore::Phone &p : CustomerStore::phones(*TDataModul::instance(), m_customerId))
        rows.append({p.id, p.label, p.phone, p.notes});
    grdList->setRows({KeyField, QStringLiteral("ACIKLAMA"), QStringLiteral("TELEFON"), QStringLiteral("NOTLAR")}, rows);
    if (selectId)
        grdList->selectWhere(KeyField, selectId);
}

bool TFrm_Cari_EditDiger::hasPendingEdit() const
{
    // Hiding the panel is enough to drop an edit: with the panel hidden, differing field text no
    // longer counts as pending.
    return pnlEdit->isVisible() && m_panelInputs.changed();
}

void TFrm_Cari_EditDiger::openPanel()
{
    pnlEdit->showOver({grdList, btnEkle, btnDegistir, btnSil, btnKapat});
    // Taken after add() or edit() has filled the fields; taken earlier, the loaded text itself
    // would count as a change.
    m_panelInputs.take(pnlEdit);
    txtAciklama->setFocus();
}

void TFrm_Cari_EditDiger::add()
{
    m_editId = 0;
    txtAciklama->clear();
    txtTelefon->clear();
    txtNotlar->clear();
    openPanel();
}

void TFrm_Cari_EditDiger::edit()
{
    // With no current row the value converts to 0, and there is nothing to edit.
    const int id = grdList->currentValue(KeyField).toInt();
    if (id == 0)
        return;
    m_editId = id;
    txtAciklama->setText(grdList->currentValue(QStringLiteral("ACIKLAMA")).toString());
    txtTelefon->setText(grdList->currentValue(QStringLiteral("TELEFON")).toString());
    txtNotlar->setText(grdList->currentValue(QStringLiteral("NOTLAR")).toString());
    openPanel();
}

void TFrm_Cari_EditDiger::save()
{
    Require::text(this, txtTelefon, QStringLiteral("Telefon numarası giriniz!"));
    CustomerStore::Phone p;
    p.id = m_editId;
    p.label = txtAciklama->text();
    // Only the number is trimmed, so " 555 10 " is passed on as "555 10"; label and notes go as
    // typed.
    p.phone = txtTelefon->text().trimmed();
    p.notes = txtNotlar->text();
    const int id = CustomerStore::savePhone(*TDataModul::instance(), m_customerId, p);
    // Hidden only after the store has returned, so a save that throws leaves the panel open with
    // the typed text.
    pnlEdit->hidePanel();
    reload(id);
}

void TFrm_Cari_EditDiger::remove()
{
    const int id = grdList->currentValue(KeyField).toInt();
    if (id == 0)
        return;
    if (Dialogs::messageBox(QStringLiteral("Kaydı Silmek İstediğinize Emin misiniz?"), Dialogs::Question) != Dialogs::Yes)
        return;
    // The customer's id goes along with the number's id, and the list is then reloaded with no row
    // asked for.
    CustomerStore::removePhone(*TDataModul::instance(), m_customerId, id);
    reload();
}

void TFrm_Cari_EditDiger::escapePressed()
{
    // Esc drops the number being typed first, then closes the window.
    if (pnlEdit->isVisible())
        pnlEdit->hidePanel();
    else
        reject();
}

// Yes saves and then closes, Cancel keeps the window open, and the remaining answer closes without
// saving. A result other than Rejected asks nothing.
void TFrm_Cari_EditDiger::done(int result)
{
    if (result == QDialog::Rejected && hasPendingEdit()) {
        const int answer = Dialogs::yesNoCancel(Dialogs::caption(), PendingQuestion);
        if (answer == Dialogs::Cancel)
            return;
        if (answer == Dialogs::Yes) {
            bool saved = false;
            // This save does not pass through btnKaydet, so the write right is named again here.
            // The flag is set only when save() runs to its end; otherwise the window stays open
            // with the input.
            Action::run({CustomerScreen, Rights::Write}, [this, &saved] {
                save();
                saved = true;
            });
            if (!saved)
                return;
        }
    }
    TFrm_Inherited::done(result);
}
