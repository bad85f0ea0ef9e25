/*
 * Maintains the currencies in one window, with the entry fields above the list. Activating a row
 * copies it into the fields and keeps its id in m_editId; saving hands that id to CurrencyStore,
 * so 0 adds a currency and another value changes that one. After a save the list is read again and
 * the entry goes back to the state for a new currency. The window's id and its fields must change
 * together, or a save would write the typed text to another currency.
 */
#include "masterdata/ui/TFrm_Doviz_List.h"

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
#include "frame/ui/InputLimits.h"
#include "frame/ui/Require.h"
#include "masterdata/CurrencyStore.h"

TFrm_Doviz_List::TFrm_Doviz_List(QWidget *parent)
    : TFrm_Inherited(parent)
{
    setObjectName(QStringLiteral("Frm_Doviz_List"));
    setRightsScreen(Screen);
    setWindowTitle(QStringLiteral("Döviz Tanımlama"));

    auto *grid = new QGridLayout;
    txtDovizTipi = Form::lineEdit(grid, QStringLiteral("Döviz Simge"), QStringLiteral("txtDovizTipi"));
    txtKisaAdi = Form::lineEdit(grid, QStringLiteral("Kısa Adı"), QStringLiteral("txtKisaAdi"));
    txtDovizAdi = Form::lineEdit(grid, QStringLiteral("Döviz Adı"), QStringLiteral("txtDovizAdi"));
    txtDovizTipi->setMaximumWidth(80);
    txtKisaAdi->setMaximumWidth(80);

    grdList = new DataGrid(this);
    grdList->setObjectName(QStringLiteral("grdList"));
    grdList->setColumns({
        {QStringLiteral("DovizId"), QStringLiteral("Id"), QStringLiteral("colDovizId"), false},
        {QStringLiteral("DovizTipi"), QStringLiteral("Döviz Simge"), QStringLiteral("colDovizTipi"), true, 90},
        {QStringLiteral("KisaAdi"), QStringLiteral("Kısa Adı"), QStringLiteral("colKisaAdi"), true, 90},
        {QStringLiteral("DovizAdi"), QStringLiteral("Döviz Adı"), QStringLiteral("colDovizAdi"), true, 220},
    });
    grdList->installPopup(QStringLiteral("Doviz_List"));

    btnKaydet = Form::button(QStringLiteral("Kaydet"), QStringLiteral("btnKaydet"));
    btnVazgec = Form::button(QStringLiteral("Vazgeç"), QStringLiteral("btnVazgec"));
    btnSil = Form::button(QStringLiteral("Sil"), QStringLiteral("btnSil"));
    btnKapat = Form::button(QStringLiteral("Kapat"), QStringLiteral("btnKapat"));

    auto *root = new QVBoxLayout(this);
    root->addLayout(grid);
    root->addLayout(Form::buttonRow({}, {btnKaydet, btnVazgec}));
    root->addWidget(grdList, 1);
    root->addLayout(Form::buttonRow({btnSil}, {btnKapat}));
    resize(480, 480);

    // Activating a row asks for no right because edit() only copies values into the fields. The
    // write right is asked for when Kaydet is clicked.
    Action::connect(grdList, &DataGrid::rowActivated, this, [this] { edit(); });
    Action::connect(btnKaydet, &QPushButton::clicked, this, {Screen, Rights::Write}, [this] { save(); });
    connect(btnVazgec, &QPushButton::clicked, this, [this] { clearEntry(); });
    Action::connect(btnSil, &QPushButton::clicked, this, {Screen, Rights::Delete}, [this] { remove(); });
    connect(btnKapat, &QPushButton::clicked, this, &QDialog::reject);
    // The limits are tied to the three entry fields, so this has to come after they are created.
    Action::run([this] {
        InputLimits::company(*TDataModul::instance(), QStringLiteral("doviz"),
                             {{txtDovizTipi, QStringLiteral("DovizTipi")}, {txtKisaAdi, QStringLiteral("KisaAdi")},
                              {txtDovizAdi, QStringLiteral("DovizAdi")}});
        reload();
    });
    watchChanges(this, btnKaydet);
}

void TFrm_Doviz_List::reload(int selectId)
{
    // The source is set once, on the first call from the constructor; later calls only read it
    // again. A selectId of 0 asks for no particular row.
    if (!grdList->hasSource())
        grdList->setSource(CurrencyStore::listSource());
    grdList->reload();
    if (selectId)
        grdList->selectWhere(QStringLiteral("DovizId"), selectId);
}

void TFrm_Doviz_List::edit()
{
    // Without a usable current row the value converts to 0, which is never taken as a currency to
    // change.
    const int id = grdList->currentValue(QStringLiteral("DovizId")).toInt();
    if (id == 0)
        return;
    m_editId = id;
    txtDovizTipi->setText(grdList->currentValue(QStringLiteral("DovizTipi")).toString());
    txtKisaAdi->setText(grdList->currentValue(QStringLiteral("KisaAdi")).toString());
    txtDovizAdi->setText(grdList->currentValue(QStringLiteral("DovizAdi")).toString());
    // Filling the fields from code also changes them, so the clean mark comes after the last
    // setText(); set earlier, the copied values could count as the user's own input.
    markClean();
    txtDovizTipi->setFocus();
}

void TFrm_Doviz_List::clearEntry()
{
    // With 0 here the next save adds a currency instead of changing the one edited before.
    m_editId = 0;
    txtDovizTipi->clear();
    txtKisaAdi->clear();
    txtDovizAdi->clear();
    markClean();
    txtDovizTipi->setFocus();
}

void TFrm_Doviz_List::save()
{
    // No result is tested, so stopping the save on an empty field is left to Require::text itself.
    Require::text(this, txtDovizTipi, QStringLiteral("Döviz Simge Giriniz!"));
    Require::text(this, txtKisaAdi, QStringLiteral("Döviz Kısa Adı Giriniz!"));
    Require::text(this, txtDovizAdi, QStringLiteral("Döviz Adı Giriniz!"));
    const int id = CurrencyStore::save(*TDataModul::instance(), m_editId, txtDovizTipi->text(), txtKisaAdi->text(),
                                             txtDovizAdi->text());
    // The list is read with the id the store returned, so a new currency is selected too, although
    // m_editId was still 0 for it.
    reload(id);
    clearEntry();
}

void TFrm_Doviz_List::remove()
{
    const int id = grdList->currentValue(QStringLiteral("DovizId")).toInt();
    if (id == 0)
        return;
    // The base currency is refused before the delete question, so the user is not asked to confirm
    // something that will not happen.
    if (id == CurrencyStore::BaseCurrency) {
        Dialogs::messageBox(QStringLiteral("\"TL\" Döviz tnımlaması silinemez!"), Dialogs::Error);
        return;
    }
    if (Dialogs::messageBox(Dialogs::DeleteQuestion, Dialogs::Question) != Dialogs::Yes)
        return;
    CurrencyStore::remove(*TDataModul::instance(), id);
    // If the deleted currency is also the one in the entry fields, they are emptied, since a later
    // save would otherwise carry the id of a deleted record. An entry for another currency stays
    // as typed.
    if (m_editId == id)
        clearEntry();
    reload();
}
