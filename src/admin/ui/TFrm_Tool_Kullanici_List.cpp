/*
 * Lists the users and opens the windows that add, edit or delete them and set their rights. Each
 * action takes the user from the current grid row through currentId(), where 0 stands for no user.
 * Editing and deleting end in reload(), so the grid shows the database state again, while the two
 * rights windows leave the list as it is. The write and delete rights are attached where the
 * signals are connected, not inside the methods, so a new caller of those methods has to see to
 * them itself.
 */
#include "admin/ui/TFrm_Tool_Kullanici_List.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

#include "admin/UserStore.h"
#include "admin/ui/TFrm_Tool_Kullanici_Edit.h"
#include "admin/ui/TFrm_Tool_Kullanici_Yetki_Ekran.h"
#include "admin/ui/TFrm_Tool_Kullanici_Yetki_Sirket.h"
#include "frame/DataModule.h"
#include "frame/Db.h"
#include "frame/Dialogs.h"
#include "frame/Rights.h"
#include "frame/Session.h"
#include "frame/ui/Action.h"
#include "frame/ui/DataGrid.h"
#include "frame/ui/Form.h"
#include "frame/ui/ListWindow.h"

TFrm_Tool_Kullanici_List::TFrm_Tool_Kullanici_List(QWidget *parent)
    : TFrm_Inherited(parent)
{
    setObjectName(QStringLiteral("Frm_Tool_Kullanici_List"));
    setRightsScreen(Screen);
    setWindowTitle(QStringLiteral("Kullanıcı Listesi"));

    grdList = new DataGrid(this);
    grdList->setObjectName(QStringLiteral("grdList"));
    // currentId() and reload() find users by the KullaniciId field, so the name here has to match
    // theirs.
    grdList->setColumns({
        {QStringLiteral("KullaniciId"), QStringLiteral("Id"), QStringLiteral("colKullaniciId"), false},
        {QStringLiteral("KullaniciAdi"), QStringLiteral("Kullanıcı Adı"), QStringLiteral("colKullaniciAdi"), true, 140},
        {QStringLiteral("AdiSoyadi"), QStringLiteral("Adı Soyadı"), QStringLiteral("colAdiSoyadi"), true, 180},
        {QStringLiteral("Unvani"), QStringLiteral("Ünvanı"), QStringLiteral("colUnvani"), true, 130},
        {QStringLiteral("Departman"), QStringLiteral("Departman"), QStringLiteral("colDepartman"), true, 130},
        {QStringLiteral("Telefon1"), QStringLiteral("Telefon"), QStringLiteral("colTelefon1"), true, 110},
        {QStringLiteral("Telefon2"), QStringLiteral("Cep Telefonu"), QStringLiteral("colTelefon2"), true, 110},
        {QStringLiteral("EPosta"), QStringLiteral("E-Posta"), QStringLiteral("colEPosta"), true, 180},
    });

    btnEkle = Form::button(QStringLiteral("Ekle"), QStringLiteral("btnEkle"));
    btnDegistir = Form::button(QStringLiteral("Değiştir"), QStringLiteral("btnDegistir"));
    btnSil = Form::button(QStringLiteral("Sil"), QStringLiteral("btnSil"));
    btnEkranYetki = Form::button(QStringLiteral("Ekran\rYetki"), QStringLiteral("btnEkranYetki"));
    btnSirketYetki = Form::button(QStringLiteral("Şirket\rYetki"), QStringLiteral("btnSirketYetki"));
    btnRaporlar = Form::button(QStringLiteral("Raporlar"), QStringLiteral("btnRaporlar"));
    btnKapat = Form::button(QStringLiteral("Kapat"), QStringLiteral("btnKapat"));
    auto *buttons = new QHBoxLayout;
    for (QPushButton *b : {btnEkle, btnDegistir, btnSil, btnEkranYetki, btnSirketYetki})
        buttons->addWidget(b);
    buttons->addStretch();
    buttons->addWidget(btnRaporlar);
    buttons->addWidget(btnKapat);

    grdList->installPopup(QStringLiteral("Tool_Kullanici_List"));
    auto *root = new QVBoxLayout(this);
    root->addWidget(grdList);
    root->addLayout(buttons);
    resize(1000, 520);

    // The users print as report type 143 (data set "Kullanici").
    ListWindow::connectReportButton(this, grdList, btnRaporlar, Screen, 143);
    Action::connect(btnEkle, &QPushButton::clicked, this, {Screen, Rights::Write}, [this] { edit(0); });
    // The test for a current row matters because edit(0) would open the window for a new user
    // instead of doing nothing.
    Action::connect(btnDegistir, &QPushButton::clicked, this, {Screen, Rights::Write}, [this] {
        if (currentId())
            edit(currentId());
    });
    // Activating a row is a second way into the same edit, so it asks for the same write right as
    // the button.
    Action::connect(grdList, &DataGrid::rowActivated, this, {Screen, Rights::Write}, [this] {
        if (currentId())
            edit(currentId());
    });
    Action::connect(btnSil, &QPushButton::clicked, this, {Screen, Rights::Delete}, [this] { remove(); });
    Action::connect(btnEkranYetki, &QPushButton::clicked, this, {Screen, Rights::Write}, [this] { screenRights(); });
    Action::connect(btnSirketYetki, &QPushButton::clicked, this, {Screen, Rights::Write}, [this] { companyRights(); });
    connect(btnKapat, &QPushButton::clicked, this, &QDialog::reject);
    Action::run([this] { reload(); });
}

int TFrm_Tool_Kullanici_List::currentId() const
{
    return grdList->currentValue(QStringLiteral("KullaniciId")).toInt();
}

// The source is attached on the first call only; later calls read through it again. The selection
// comes after the reload because the row has to be in the grid to be found.
void TFrm_Tool_Kullanici_List::reload(int selectId)
{
    if (!grdList->hasSource())
        grdList->setSource(UserStore::listSource(*TDataModul::instance()));
    grdList->reload();
    if (selectId)
        grdList->selectWhere(QStringLiteral("KullaniciId"), selectId);
}

// The list is read again even after a cancelled edit. If a new user is saved as 12, row 12 is
// selected; if editing user 7 is cancelled, savedId() is 0 and row 7 is selected again; a
// cancelled new user gives reload(0).
void TFrm_Tool_Kullanici_List::edit(int userId)
{
    TFrm_Tool_Kullanici_Edit w(userId, this);
    w.exec();
    reload(w.savedId() ? w.savedId() : userId);
}

void TFrm_Tool_Kullanici_List::remove()
{
    // The id is taken once at the start, so the user who was current before the question is the
    // one deleted.
    const int id = currentId();
    if (id == 0)
        return;
    TDataModul &dm = *TDataModul::instance();
    // With a single user left the refusal comes before the delete question, so nobody confirms a
    // deletion that will not happen.
    if (UserStore::count(dm) <= 1) {
        Dialogs::messageBox(UserStore::removalText(UserStore::Removal::LastUser), Dialogs::Warning);
        return;
    }
    if (Dialogs::messageBox(Dialogs::DeleteQuestion, Dialogs::Question) != Dialogs::Yes)
        return;
    // The logged-in user's id goes along with the one to delete, so the store can compare the two.
    // It may still refuse, and the result then chooses the message.
    const UserStore::Removal result = UserStore::remove(dm, id, Session::login().userId);
    if (result != UserStore::Removal::Removed)
        Dialogs::messageBox(UserStore::removalText(result), Dialogs::Warning);
    // Runs after a refusal too, so the list matches the database in both cases.
    reload();
}

// No reload follows, since the list has no column that shows rights. The same holds for
// companyRights().
void TFrm_Tool_Kullanici_List::screenRights()
{
    if (currentId() == 0)
        return;
    TFrm_Tool_Kullanici_Yetki_Ekran w(currentId(), this);
    w.exec();
}

void TFrm_Tool_Kullanici_List::companyRights()
{
    if (currentId() == 0)
        return;
    TFrm_Tool_Kullanici_Yetki_Sirket w(currentId(), this);
    w.exec();
}
