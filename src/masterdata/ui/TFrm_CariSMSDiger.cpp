/*
 * Keeps the list of extra mobile numbers of one customer and edits them in a panel laid over the
 * grid. Adding and changing share that panel: m_editId, set by add or edit before the panel opens,
 * tells save whether the entry is new (0) or an existing one. Saving and deleting go straight to
 * CustomerStore, and each is followed by a reload, so the grid shows what is stored. There is no
 * save step for the window as a whole; closing it discards at most what stands in the open panel.
 */
#include "masterdata/ui/TFrm_CariSMSDiger.h"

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
#include "frame/ui/InputLimits.h"
#include "frame/ui/OverlayPanel.h"
#include "frame/ui/Require.h"
#include "masterdata/CustomerStore.h"

namespace {
using CustomerStore::CustomerScreen;
// The same name serves as column field, as row field in reload and as the key for reading and
// selecting a row, so the three cannot drift apart.
const QString KeyField = QStringLiteral("SMSTelId");
} // namespace

TFrm_CariSMSDiger::TFrm_CariSMSDiger(int customerId, QWidget *parent)
    : TFrm_Inherited(parent)
    , m_customerId(customerId)
{
    setObjectName(QStringLiteral("Frm_CariSMSDiger"));
    setRightsScreen(CustomerScreen);
    setWindowTitle(QStringLiteral("Diğer SMS Listesi"));

    grdList = new DataGrid(this);
    grdList->setObjectName(QStringLiteral("grdList"));
    grdList->setColumns({
        {KeyField, QStringLiteral("Id"), QStringLiteral("colSMSTelId"), false},
        {QStringLiteral("AdSoyad"), QStringLiteral("Adı Soyadı"), QStringLiteral("colAdSoyad"), true, 220},
        {QStringLiteral("CepTel"), QStringLiteral("Cep Telefonu"), QStringLiteral("colCepTel"), true, 150},
        {QStringLiteral("Aktif"), QStringLiteral("Aktif"), QStringLiteral("colAktif"), true, 60, false, true},
    });

    btnEkle = Form::button(QStringLiteral("Ekle"), QStringLiteral("btnEkle"));
    btnSil = Form::button(QStringLiteral("Sil"), QStringLiteral("btnSil"));
    btnKapat = Form::button(QStringLiteral("Kapat"), QStringLiteral("btnKapat"));
    auto *root = new QVBoxLayout(this);
    root->addWidget(grdList, 1);
    root->addLayout(Form::buttonRow({btnEkle, btnSil}, {btnKapat}));
    resize(560, 400);

    // The panel is created after the layout and is not added to it, so it can lie over the grid
    // instead of taking space beside it.
    pnlEdit = new OverlayPanel(QStringLiteral("SMS İçin Cep Telefonu Ekleme / Düzeltme"), this);
    pnlEdit->setObjectName(QStringLiteral("pnlEdit"));
    auto *grid = new QGridLayout;
    txtAdSoyad = Form::lineEdit(grid, QStringLiteral("Adı Soyadı"), QStringLiteral("txtAdSoyad"));
    txtCepTel = Form::lineEdit(grid, QStringLiteral("Cep Telefonu"), QStringLiteral("txtCepTel"));
    chkAktif = new QCheckBox(QStringLiteral("Aktif"));
    chkAktif->setObjectName(QStringLiteral("chkAktif"));
    grid->addWidget(chkAktif, grid->rowCount(), 1);
    btnPanelEkle = Form::button(QStringLiteral("Ekle"), QStringLiteral("btnPanelEkle"));
    btnPanelVazgec = Form::button(QStringLiteral("Vazgeç"), QStringLiteral("btnPanelVazgec"));
    pnlEdit->content()->addLayout(grid);
    pnlEdit->content()->addLayout(Form::buttonRow({}, {btnPanelEkle, btnPanelVazgec}));
    pnlEdit->setMinimumWidth(420);

    // Adding, editing and saving ask for the write right and deleting for the delete right.
    // Activating a row starts an edit, so it needs the write right too, unlike a list that merely
    // shows a record.
    Action::connect(btnEkle, &QPushButton::clicked, this, {CustomerScreen, Rights::Write}, [this] { add(); });
    Action::connect(grdList, &DataGrid::rowActivated, this, {CustomerScreen, Rights::Write}, [this] { edit(); });
    Action::connect(btnSil, &QPushButton::clicked, this, {CustomerScreen, Rights::Delete}, [this] { remove(); });
    connect(btnKapat, &QPushButton::clicked, this, &QDialog::reject);
    Action::connect(btnPanelEkle, &QPushButton::clicked, this, {CustomerScreen, Rights::Write}, [this] { save(); });
    connect(btnPanelVazgec, &QPushButton::clicked, pnlEdit, &OverlayPanel::hidePanel);

    Action::run([this] {
        InputLimits::company(*TDataModul::instance(), QStringLiteral("cari_sms_diger"),
                             {{txtAdSoyad, QStringLiteral("AdSoyad")}, {txtCepTel, QStringLiteral("CepTel")}});
        reload();
    });
}

// Reads all numbers of the customer again and selects the given one. With 0, the default, no row
// is selected on purpose.
void TFrm_CariSMSDiger::reload(int selectId)
{
    QVector<QVector<QVariant>> rows;
    // The values must stand in the same order as the field names given to setRows. The active flag
    // goes in as 1 or 0, which is what edit compares with.
    for (const CustomerStore::SmsNumber &n : CustomerStore::smsNumbers(*TDataModul::instance(), m_customerId))
        rows.append({n.id, n.name, n.mobile, n.active ? 1 : 0});
    grdList->setRows({KeyField, QStringLiteral("AdSoyad"), QStringLiteral("CepTel"), QStringLiteral("Aktif")}, rows);
    if (selectId)
        grdList->selectWhere(KeyField, selectId);
}

void TFrm_CariSMSDiger::add()
{
    // The 0 marks the entry as new for save. It has to be reset here, because an earlier edit
    // leaves its id behind, even after a cancel, and save would then write to that number.
    m_editId = 0;
    txtAdSoyad->clear();
    txtCepTel->clear();
    // A new number starts as active; the other inputs are emptied because the panel keeps its last
    // contents.
    chkAktif->setChecked(true);
    pnlEdit->showOver({grdList, btnEkle, btnSil, btnKapat});
    txtAdSoyad->setFocus();
}

void TFrm_CariSMSDiger::edit()
{
    const int id = grdList->currentValue(KeyField).toInt();
    // An empty list or no current row gives id 0, which save would take for a new number, so the
    // panel does not open.
    if (id == 0)
        return;
    m_editId = id;
    txtAdSoyad->setText(grdList->currentValue(QStringLiteral("AdSoyad")).toString());
    txtCepTel->setText(grdList->currentValue(QStringLiteral("CepTel")).toString());
    chkAktif->setChecked(grdList->currentValue(QStringLiteral("Aktif")).toInt() == 1);
    pnlEdit->showOver({grdList, btnEkle, btnSil, btnKapat});
    txtAdSoyad->setFocus();
}

void TFrm_CariSMSDiger::save()
{
    // The mobile number is the one required input; the name may stay empty.
    Require::text(this, txtCepTel, QStringLiteral("Cep telefonu giriniz!"));
    CustomerStore::SmsNumber n;
    n.id = m_editId;
    n.name = txtAdSoyad->text().trimmed();
    n.mobile = txtCepTel->text().trimmed();
    n.active = chkAktif->isChecked();
    // The store returns the id of the saved number, so after an insert the reload can select a row
    // whose id was not known before.
    const int id = CustomerStore::saveSmsNumber(*TDataModul::instance(), m_customerId, n);
    // The panel closes after the store call. If that call throws, the panel stays open with the
    // input still in it.
    pnlEdit->hidePanel();
    reload(id);
}

void TFrm_CariSMSDiger::remove()
{
    const int id = grdList->currentValue(KeyField).toInt();
    if (id == 0)
        return;
    // Anything but a clear Yes, such as closing the question, leaves the number in place.
    if (Dialogs::messageBox(Dialogs::DeleteQuestion, Dialogs::Question) != Dialogs::Yes)
        return;
    CustomerStore::removeSmsNumber(*TDataModul::instance(), m_customerId, id);
    reload();
}

// Escape closes the innermost thing first: the edit panel if it is open, otherwise the window.
// Without this an Escape meant for the panel would close the whole window.
void TFrm_CariSMSDiger::escapePressed()
{
    if (pnlEdit->isVisible())
        pnlEdit->hidePanel();
    else
        reject();
}
