/*
 * Edits one user record, or creates one when the id is 0. load() fills the lists and fields,
 * choosing a staff member can copy that person's data into the form, and save() checks the input
 * before handing the record to UserStore. Whether a password is written depends on m_userId and
 * chkSifre, and the same test enables the fields and steers saving. After a successful save
 * savedId() gives the caller the record's id, and a new user's screen rights are opened before the
 * window closes.
 */
#include "admin/ui/TFrm_Tool_Kullanici_Edit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "admin/UserStore.h"
#include "admin/ui/TFrm_Tool_Kullanici_Yetki_Ekran.h"
#include "frame/DataModule.h"
#include "frame/Db.h"
#include "frame/Dialogs.h"
#include "frame/Rights.h"
#include "frame/ui/Action.h"
#include "frame/ui/Form.h"
#include "frame/ui/InputLimits.h"
#include "frame/ui/Require.h"
#include "masterdata/Lookups.h"

TFrm_Tool_Kullanici_Edit::TFrm_Tool_Kullanici_Edit(int userId, QWidget *parent)
    : TFrm_Inherited(parent)
    , m_userId(userId)
{
    setObjectName(QStringLiteral("Frm_Tool_Kullanici_Edit"));
    setRightsScreen(UserStore::UsersScreen);
    setWindowTitle(QStringLiteral("Kullanıcı Tanımlama"));

    auto *grid = new QGridLayout;
    txtKullaniciAdi = Form::lineEdit(grid, QStringLiteral("Kullanıcı Adı"), QStringLiteral("txtKullaniciAdi"));
    txtSifre1 = Form::lineEdit(grid, QStringLiteral("Şifre"), QStringLiteral("txtSifre1"), true);
    txtSifre2 = Form::lineEdit(grid, QStringLiteral("Şifre ( Tekrar )"), QStringLiteral("txtSifre2"), true);
    chkSifre = new QCheckBox(QStringLiteral("Şifremi Değiştir"));
    chkSifre->setObjectName(QStringLiteral("chkSifre"));
    // rowCount() places the tick box in a new row below the password fields, in the column of the
    // editors.
    grid->addWidget(chkSifre, grid->rowCount(), 1);
    cmbPersonel = Form::addRow(grid, QStringLiteral("Adı Soyadı"), new QComboBox, QStringLiteral("cmbPersonel"));
    cmbPersonel->setEditable(true);
    // A typed name that is not in the list stays as the current text but is not added as an item.
    // save() reads the text, so such a name can be stored.
    cmbPersonel->setInsertPolicy(QComboBox::NoInsert);
    btnEklePersonel = Form::button(QStringLiteral("+"), QStringLiteral("btnEklePersonel"));
    btnEklePersonel->setToolTip(QStringLiteral("Personel kartını aç"));
    btnEklePersonel->setEnabled(false); // the staff card comes with the personnel windows
    // rowCount() - 1 is the row cmbPersonel has just been given, so this must stay ahead of the
    // next field added to the grid.
    grid->addWidget(btnEklePersonel, grid->rowCount() - 1, 2);
    txtUnvani = Form::lineEdit(grid, QStringLiteral("Ünvanı"), QStringLiteral("txtUnvani"));
    cmbDepartman = Form::addRow(grid, QStringLiteral("Departman"), new QComboBox, QStringLiteral("cmbDepartman"));
    cmbDepartman->setEditable(true);
    cmbDepartman->setInsertPolicy(QComboBox::NoInsert);
    txtTelefon1 = Form::lineEdit(grid, QStringLiteral("Telefon"), QStringLiteral("txtTelefon1"));
    txtTelefon2 = Form::lineEdit(grid, QStringLiteral("Cep Telefonu"), QStringLiteral("txtTelefon2"));
    txtEPosta = Form::lineEdit(grid, QStringLiteral("E-Posta"), QStringLiteral("txtEPosta"));

    btnKaydet = Form::button(QStringLiteral("Kaydet"), QStringLiteral("btnKaydet"));
    btnKapat = Form::button(QStringLiteral("Kapat"), QStringLiteral("btnKapat"));
    auto *buttons = Form::buttonRow({}, {btnKaydet, btnKapat});
    auto *root = new QVBoxLayout(this);
    root->addLayout(grid);
    root->addStretch();
    root->addLayout(buttons);
    resize(480, 400);

    Action::connect(btnKaydet, &QPushButton::clicked, this, {UserStore::UsersScreen, Rights::Write}, [this] { save(); });
    connect(btnKapat, &QPushButton::clicked, this, &QDialog::reject);
    connect(chkSifre, &QCheckBox::toggled, this, [this] { updatePasswordFields(); });
    // activated is sent when the user picks an entry, not when load() sets the text or index, so
    // filling the form does not raise the question in staffChosen().
    connect(cmbPersonel, qOverload<int>(&QComboBox::activated), this, [this](int i) { Action::run([this, i] { staffChosen(i); }); });
    Action::run([this] { load(); });
    watchChanges(this, btnKaydet);
}

void TFrm_Tool_Kullanici_Edit::load()
{
    m_loading = true;
    TDataModul &dm = *TDataModul::instance();
    InputLimits::central(dm, QStringLiteral("kullanici"),
                         {{txtKullaniciAdi, QStringLiteral("KullaniciAdi")}, {cmbPersonel, QStringLiteral("AdiSoyadi")},
                          {txtUnvani, QStringLiteral("Unvani")}, {cmbDepartman, QStringLiteral("Departman")},
                          {txtTelefon1, QStringLiteral("Telefon1")}, {txtTelefon2, QStringLiteral("Telefon2")},
                          {txtEPosta, QStringLiteral("EPosta")}});
    // The id travels as item data, which staffChosen() reads back to find the staff card.
    for (const auto &[text, id] : Lookups::staff(dm, Lookups::AnyDuty, true))
        cmbPersonel->addItem(text, id);
    for (const auto &[text, id] : Lookups::codes(dm, 50))
        cmbDepartman->addItem(text, id);
    // A new user needs a password in any case, so the choice to change it is offered for existing
    // users only.
    chkSifre->setVisible(m_userId != 0);
    if (m_userId != 0) {
        if (const auto u = UserStore::load(dm, m_userId)) {
            txtKullaniciAdi->setText(u->KullaniciAdi);
            // On an editable combo box this shows the stored name even when no list entry matches
            // it. The lists are filled first because adding items to an empty box can change its
            // current entry.
            cmbPersonel->setCurrentText(u->AdiSoyadi);
            txtUnvani->setText(u->Unvani);
            cmbDepartman->setCurrentText(u->Departman);
            txtTelefon1->setText(u->Telefon1);
            txtTelefon2->setText(u->Telefon2);
            txtEPosta->setText(u->EPosta);
        }
    } else {
        cmbPersonel->setCurrentIndex(0);
        cmbDepartman->setCurrentIndex(0);
    }
    updatePasswordFields();
    m_loading = false;
}

// For a new user the fields are always open; for user 7 they open only while chkSifre is ticked.
// Unticking leaves typed text in place, but save() makes the same test and ignores it.
void TFrm_Tool_Kullanici_Edit::updatePasswordFields()
{
    const bool setsPassword = m_userId == 0 || chkSifre->isChecked();
    txtSifre1->setEnabled(setsPassword);
    txtSifre2->setEnabled(setsPassword);
}

void TFrm_Tool_Kullanici_Edit::staffChosen(int index)
{
    // An index without item data gives 0 here and is ignored.
    const int perId = cmbPersonel->itemData(index).toInt();
    if (m_loading || perId == 0)
        return;
    if (Dialogs::messageBox(QStringLiteral("Seçtiğiniz Personel için tanımlı \"Ünvan\" - \"Departman\" - \"Telefon\" - "
                                           "\"E-Posta\" bilgilerini yüklemek ister misiniz? "),
                            Dialogs::Question) != Dialogs::Yes)
        return;
    // Only these contact fields are replaced, and only after a Yes. Without a card they keep their
    // contents, and the chosen name stays in either case.
    const std::optional<UserStore::StaffCard> card = UserStore::staffCard(*TDataModul::instance(), perId);
    if (!card)
        return;
    txtUnvani->setText(card->Unvani);
    cmbDepartman->setCurrentText(card->Departman);
    txtTelefon1->setText(card->Telefon1);
    txtTelefon2->setText(card->Telefon2);
    txtEPosta->setText(card->EPosta);
}

void TFrm_Tool_Kullanici_Edit::save()
{
    Require::text(this, txtKullaniciAdi, QStringLiteral("Kullanıcı Adı Giriniz!"));
    // This must stay in step with updatePasswordFields(), or the user could be asked for a
    // password in disabled fields.
    const bool setsPassword = m_userId == 0 || chkSifre->isChecked();
    if (setsPassword) {
        // The focus goes to the first empty field: with only the repetition missing, that is
        // txtSifre2.
        if (txtSifre1->text().isEmpty() || txtSifre2->text().isEmpty()) {
            Dialogs::messageBox(QStringLiteral("Şifre Alanlarının her ikisini de giriniz!"), Dialogs::Warning);
            (txtSifre1->text().isEmpty() ? txtSifre1 : txtSifre2)->setFocus();
            return;
        }
        if (txtSifre1->text() != txtSifre2->text()) {
            Dialogs::messageBox(QStringLiteral("Girmiş olduğunuz Şifreler birbirinden farklıdır! Şifre bilgilerini kontrol ediniz."),
                                Dialogs::Warning);
            txtSifre1->clear();
            txtSifre2->clear();
            txtSifre1->setFocus();
            return;
        }
    }
    Require::choice(this, cmbPersonel, QStringLiteral("Adı Soyadı giriniz!"));
    TDataModul &dm = *TDataModul::instance();
    // Used twice: for the check made before saving and for a duplicate reported by the save
    // itself, so both end with the same message and focus.
    const auto nameInUse = [this] {
        Dialogs::messageBox(QStringLiteral("Girmiş olduğunuz \"Kullanıcı Adı\" kullanılmaktadır! Farklı bir Kullanıcı Adı giriniz."),
                            Dialogs::Warning);
        txtKullaniciAdi->setFocus();
    };
    // The user's own id goes along so that keeping one's present login name can be told from
    // taking another user's.
    if (UserStore::loginNameInUse(dm, txtKullaniciAdi->text(), m_userId)) {
        nameInUse();
        return;
    }
    UserStore::User u;
    u.id = m_userId;
    u.KullaniciAdi = txtKullaniciAdi->text();
    u.AdiSoyadi = cmbPersonel->currentText();
    u.Unvani = txtUnvani->text();
    u.Departman = cmbDepartman->currentText();
    u.Telefon1 = txtTelefon1->text();
    u.Telefon2 = txtTelefon2->text();
    u.EPosta = txtEPosta->text();
    // Another workstation may have taken the name since the check: the server's unique key decides.
    const std::optional<int> saved = Sql::saveUnlessDuplicate(
        [&] { return UserStore::save(dm, u, setsPassword ? std::optional<QString>(txtSifre1->text()) : std::nullopt); });
    // An empty result means the name was taken in the meantime. The window stays open with the
    // input, and m_savedId is left unchanged.
    if (!saved) {
        nameInUse();
        return;
    }
    // Set before the rights window and accept(), because the list window reads savedId() after
    // this dialog returns to select the saved row.
    m_savedId = *saved;
    // The rights window needs an existing id, so it can open only after the save. The user is
    // already stored by then, and closing that window without saving does not undo it.
    if (m_userId == 0) {
        TFrm_Tool_Kullanici_Yetki_Ekran rights(m_savedId, this);
        rights.exec();
    }
    accept();
}
