/*
 * Shows the stored mail accounts in a list and lets the user add, change or delete them. The boxes
 * and the list are tied by m_editId: 0 means the boxes describe a new account, otherwise it is the
 * id of the account that edit() loaded. save() checks the boxes before storing them through
 * MailAccounts. Both save() and remove() read the list again after changing the database.
 */
#include "messaging/ui/TFrm_EPosta_Ayarlar.h"

#include <QCheckBox>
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
#include "frame/ui/Require.h"
#include "messaging/MailAccounts.h"
#include "messaging/MailMessage.h"

TFrm_EPosta_Ayarlar::TFrm_EPosta_Ayarlar(QWidget *parent)
    : TFrm_Inherited(parent)
{
    setObjectName(QStringLiteral("Frm_EPosta_Ayarlar"));
    setRightsScreen(Screen);
    setWindowTitle(QStringLiteral("E-Posta Hesap Ayarları"));

    auto *grid = new QGridLayout;
    txtGonderenAdi = Form::lineEdit(grid, QStringLiteral("Gönderen Adı"), QStringLiteral("txtGonderenAdi"));
    txtEPostaAdi = Form::lineEdit(grid, QStringLiteral("E-Posta Hesabı"), QStringLiteral("txtEPostaAdi"));
    txtKullaniciAdi = Form::lineEdit(grid, QStringLiteral("Kullanıcı Adı"), QStringLiteral("txtKullaniciAdi"));
    txtSifre = Form::lineEdit(grid, QStringLiteral("Şifre"), QStringLiteral("txtSifre"), true);
    txtSTMPSunucu = Form::lineEdit(grid, QStringLiteral("STMP Sunucusu"), QStringLiteral("txtSTMPSunucu"));
    cmbPort = Form::addRow(grid, QStringLiteral("Port"), new QComboBox, QStringLiteral("cmbPort"));
    // The list offers just 587 and 25; another port, such as 465 for TLS from the start, is typed
    // in, so save() has to parse the text.
    cmbPort->setEditable(true);
    cmbPort->addItems({QStringLiteral("587"), QStringLiteral("25")});
    cmbPort->setMaximumWidth(120);
    chkSSL = new QCheckBox(QStringLiteral("SSL Kullan"));
    chkSSL->setObjectName(QStringLiteral("chkSSL"));
    chkSSL->setToolTip(QStringLiteral("İşaretliyse bağlantı baştan TLS ile kurulur (genellikle port 465); "
                                      "değilse sunucunun STARTTLS desteği zorunludur."));
    grid->addWidget(chkSSL, grid->rowCount(), 1);
    txtGonderenAdi->setMaxLength(100);
    for (QLineEdit *e : {txtEPostaAdi, txtKullaniciAdi, txtSifre, txtSTMPSunucu})
        e->setMaxLength(255);

    grdList = new DataGrid(this);
    grdList->setObjectName(QStringLiteral("grdList"));
    // The first names are the keys by which reload() fills the rows and edit() and remove() read
    // the current one; they must stay the same in all of these places.
    grdList->setColumns({
        {QStringLiteral("EPostaId"), QStringLiteral("Id"), QStringLiteral("colEPostaId"), false},
        {QStringLiteral("GonderenAdi"), QStringLiteral("Gönderen Adı"), QStringLiteral("colGonderenAdi"), true, 160},
        {QStringLiteral("EPostaAdi"), QStringLiteral("E-Posta Hesabı"), QStringLiteral("colEPostaAdi"), true, 200},
        {QStringLiteral("KullaniciAdi"), QStringLiteral("Kullanıcı Adı"), QStringLiteral("colKullaniciAdi"), true, 160},
        {QStringLiteral("Port"), QStringLiteral("Port"), QStringLiteral("colPort"), true, 60},
    });

    btnKaydet = Form::button(QStringLiteral("Kaydet"), QStringLiteral("btnKaydet"));
    btnSil = Form::button(QStringLiteral("Sil"), QStringLiteral("btnSil"));
    btnKapat = Form::button(QStringLiteral("Kapat"), QStringLiteral("btnKapat"));

    auto *root = new QVBoxLayout(this);
    root->addWidget(grdList, 1);
    root->addLayout(grid);
    root->addLayout(Form::buttonRow({}, {btnKaydet, btnSil, btnKapat}));
    resize(640, 520);

    // Loading a row into the boxes names no right; storing and deleting below name Write and
    // Delete on this screen.
    Action::connect(grdList, &DataGrid::rowActivated, this, [this] { edit(); });
    Action::connect(btnKaydet, &QPushButton::clicked, this, {Screen, Rights::Write}, [this] { save(); });
    Action::connect(btnSil, &QPushButton::clicked, this, {Screen, Rights::Delete}, [this] { remove(); });
    connect(btnKapat, &QPushButton::clicked, this, &QDialog::reject);
    Action::run([this] { reload(); });
    newAccount();
    watchChanges(this, btnKaydet);
}

// Replaces the rows with what the database holds now. A selectId other than 0 puts the selection
// on that account; 0 asks for no selection.
void TFrm_EPosta_Ayarlar::reload(int selectId)
{
    // A handful of rows, shown with the user names as typed rather than as stored.
    QVector<QVector<QVariant>> rows;
    // The values stand in the order of the column names given to setRows() below; change both
    // together.
    for (const MailAccounts::Account &a : MailAccounts::all(*TDataModul::instance()))
        rows.append({a.id, a.senderName, a.address, a.user, a.port});
    grdList->setRows({QStringLiteral("EPostaId"), QStringLiteral("GonderenAdi"), QStringLiteral("EPostaAdi"),
                      QStringLiteral("KullaniciAdi"), QStringLiteral("Port")},
                     rows);
    if (selectId)
        grdList->selectWhere(QStringLiteral("EPostaId"), selectId);
}

// Puts the form into its new-account state. With m_editId at 0 the next save() demands a password
// and stores under id 0 instead of an existing account's id.
void TFrm_EPosta_Ayarlar::newAccount()
{
    m_editId = 0;
    clearInputs();
    // Comes after clearInputs() so that the port box ends on the first entry, 587, even when
    // edit() had put another number there.
    cmbPort->setCurrentIndex(0);
    chkSSL->setChecked(false);
    // Removes the hint about a stored password that edit() may have left; a new account has none.
    txtSifre->setPlaceholderText(QString());
    markClean();
    txtGonderenAdi->setFocus();
}

// Loads the current row's account into the boxes. It is read from the database by id because the
// list lacks the server and the SSL choice. With no current row the id is 0, and then, or when the
// account no longer exists, the boxes and m_editId stay as they were.
void TFrm_EPosta_Ayarlar::edit()
{
    const int id = grdList->currentValue(QStringLiteral("EPostaId")).toInt();
    const std::optional<MailAccounts::Account> a = id ? MailAccounts::load(*TDataModul::instance(), id) : std::nullopt;
    if (!a)
        return;
    m_editId = a->id;
    txtGonderenAdi->setText(a->senderName);
    txtEPostaAdi->setText(a->address);
    txtKullaniciAdi->setText(a->user);
    // The stored password is not put into the box; leaving it empty tells save() to keep the old
    // one.
    txtSifre->clear();
    txtSifre->setPlaceholderText(QStringLiteral("Kayıtlı şifre (değiştirmek için yazınız)"));
    txtSTMPSunucu->setText(a->host);
    // Sets the text rather than an index, since the stored port need not be among the listed ones.
    cmbPort->setEditText(QString::number(a->port));
    chkSSL->setChecked(a->useSsl);
    markClean();
    txtGonderenAdi->setFocus();
}

// Checks the boxes from cheap to costly, then stores. The refusals below return before m_editId or
// the boxes change, so the user can correct the input and save again.
void TFrm_EPosta_Ayarlar::save()
{
    Require::text(this, txtGonderenAdi, QStringLiteral("Gönderen Adı Giriniz!"));
    Require::text(this, txtEPostaAdi, QStringLiteral("Gönderen E-Posta Hesabı Giriniz!"));
    Require::text(this, txtKullaniciAdi, QStringLiteral("Kullanıcı Adı Giriniz!"));
    // A changed account keeps its stored password when the box is left empty.
    if (m_editId == 0)
        Require::text(this, txtSifre, QStringLiteral("Kullanıcı Şifre Giriniz!"));
    Require::text(this, txtSTMPSunucu, QStringLiteral("STMP Sunucu Bilgileri Giriniz!"));
    bool ok = false;
    const int port = cmbPort->currentText().trimmed().toInt(&ok);
    // Two cases are refused here: text that is no number, such as "abc", and a number outside
    // 1..65535, such as 70000, which toInt() accepts.
    if (!ok || !Mail::isValidPort(port)) {
        Dialogs::warning(QStringLiteral("STMP Port Giriniz!"));
        cmbPort->setFocus();
        return;
    }
    // Trimmed first because isValidAddress() refuses blanks, and one left by pasting should not
    // count as an error.
    if (!Mail::isValidAddress(txtEPostaAdi->text().trimmed())) {
        Dialogs::warning(QStringLiteral("Geçersiz e-posta adresi: ") + txtEPostaAdi->text().trimmed());
        txtEPostaAdi->setFocus();
        return;
    }

    MailAccounts::Account a;
    // 0 for a new account, otherwise the account being changed.
    a.id = m_editId;
    a.senderName = txtGonderenAdi->text();
    a.address = txtEPostaAdi->text();
    a.user = txtKullaniciAdi->text();
    a.password = txtSifre->text();
    a.host = txtSTMPSunucu->text();
    a.port = port;
    a.useSsl = chkSSL->isChecked();
    // A host the send could not use is refused now, not when the first message goes out.
    if (const std::optional<QString> why = Mail::checkServer(MailAccounts::server(a))) {
        Dialogs::warning(*why);
        txtSTMPSunucu->setFocus();
        return;
    }
    const std::optional<int> id = Sql::saveUnlessDuplicate([&] { return MailAccounts::save(*TDataModul::instance(), a); });
    // No id means the save met a duplicate; the sender name is selected so that typing replaces
    // it.
    if (!id) {
        Dialogs::warning(NameTakenMessage);
        txtGonderenAdi->setFocus();
        txtGonderenAdi->selectAll();
        return;
    }
    // Leaves the changed account before the list is read, so pressing Kaydet again does not write
    // to it. The saved row is then selected but not loaded: m_editId stays 0.
    newAccount();
    reload(*id);
}

// Deletes the account of the current row, which need not be the one loaded in the boxes.
void TFrm_EPosta_Ayarlar::remove()
{
    const int id = grdList->currentValue(QStringLiteral("EPostaId")).toInt();
    if (id == 0)
        return;
    TDataModul &dm = *TDataModul::instance();
    // The fault e-mail setting is matched by sender name, not by id, so the name is taken from the
    // same row.
    const QString name = grdList->currentValue(QStringLiteral("GonderenAdi")).toString();
    // The automatic fault e-mail names its account; it is not taken away from under it.
    if (MailAccounts::sendsFaultNotices(dm, name)) {
        Dialogs::warning(QStringLiteral("Bu hesap, Genel Ayarlar'daki otomatik arıza e-postasının gönderici hesabıdır; "
                                        "önce orada başka bir hesap seçiniz."));
        return;
    }
    if (Dialogs::messageBox(QStringLiteral("E-Posta hesabını silmek istiyor musnuz?"), Dialogs::Question) != Dialogs::Yes)
        return;
    MailAccounts::remove(dm, id);
    // If the deleted account was being edited, m_editId would still hold its id and a later save
    // would aim at a missing account. Input for a different account is left alone.
    if (m_editId == id)
        newAccount();
    reload();
}
