/*
 * Builds the window for one e-mail and carries it from the typed fields to the mail server. The
 * constructor lays out the fields, copies in what the caller passed, wires the buttons and reads
 * the sender accounts last. On sending, the chosen account is loaded again by its id, the fields
 * become a Mail::Message, the account supplies the sender, and the whole is checked before it goes
 * to the server. Only a successful send closes the window as accepted; a failure or a cancel
 * leaves it open with everything typed still in place.
 */
#include "messaging/ui/TFrm_EPosta_Gonder.h"

#include <QFileDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "frame/DataModule.h"
#include "frame/Dialogs.h"
#include "frame/ui/Action.h"
#include "frame/ui/Form.h"
#include "frame/ui/LookupCombo.h"
#include "frame/ui/Desktop.h"
#include "messaging/MailAccounts.h"
#include "messaging/ui/MailSending.h"
#include "messaging/ui/TFrm_EPosta_Ayarlar.h"

TFrm_EPosta_Gonder::TFrm_EPosta_Gonder(QWidget *parent, const QVariantMap &fill)
    : TFrm_Inherited(parent)
{
    setObjectName(QStringLiteral("Frm_EPosta_Gonder"));
    setWindowTitle(QStringLiteral("E-Posta Gönderme"));

    auto *grid = new QGridLayout;
    txtKime = Form::lineEdit(grid, QStringLiteral("Kime"), QStringLiteral("txtKime"));
    txtBilgi = Form::lineEdit(grid, QStringLiteral("Bilgi"), QStringLiteral("txtBilgi"));
    txtGizli = Form::lineEdit(grid, QStringLiteral("Gizli"), QStringLiteral("txtGizli"));
    txtKonu = Form::lineEdit(grid, QStringLiteral("Konu"), QStringLiteral("txtKonu"));
    for (QLineEdit *e : {txtKime, txtBilgi, txtGizli})
        e->setPlaceholderText(QStringLiteral("adres@alan.com; ikinci@alan.com"));
    txtMesaj = Form::addRow(grid, QStringLiteral("Mesaj"), new QPlainTextEdit, QStringLiteral("txtMesaj"));
    // The message row was added last, so rowCount() - 1 is its index and it takes the spare
    // height. Done after the attachment rows, the stretch would land on one of those.
    grid->setRowStretch(grid->rowCount() - 1, 1);

    lstEkler = new QListWidget;
    lstEkler->setToolTip(QStringLiteral("Çift tıklayınca dosya ilişkili programla açılır."));
    Form::addRow(grid, QStringLiteral("Ekler"), lstEkler, QStringLiteral("lstEkler"));
    lstEkler->setMaximumHeight(90);
    btnEkEkle = Form::button(QStringLiteral("Ek Ekle"), QStringLiteral("btnEkEkle"));
    btnEkCikar = Form::button(QStringLiteral("Ek Çıkar"), QStringLiteral("btnEkCikar"));
    auto *attachButtons = new QHBoxLayout;
    attachButtons->addWidget(btnEkEkle);
    attachButtons->addWidget(btnEkCikar);
    attachButtons->addStretch();
    grid->addLayout(attachButtons, grid->rowCount(), 1);

    auto *sender = new QGroupBox(QStringLiteral("Gönderici Bilgileri"));
    sender->setObjectName(QStringLiteral("grpGonderici"));
    auto *senderGrid = new QGridLayout(sender);
    cmbGonderen = Form::addRow(senderGrid, QStringLiteral("Gönderici Adı"), new LookupCombo, QStringLiteral("cmbGonderen"));
    btnHesapAyarlari = Form::button(QStringLiteral("..."), QStringLiteral("btnHesapAyarlari"));
    btnHesapAyarlari->setToolTip(QStringLiteral("E-Posta Hesap Ayarları"));
    senderGrid->addWidget(btnHesapAyarlari, senderGrid->rowCount() - 1, 2);
    senderGrid->setColumnStretch(1, 1);

    btnEPosta = Form::button(QStringLiteral("E-Posta\rGönder"), QStringLiteral("btnEPosta"));
    btnKapat = Form::button(QStringLiteral("Kapat"), QStringLiteral("btnKapat"));

    auto *root = new QVBoxLayout(this);
    root->addWidget(sender);
    root->addLayout(grid, 1);
    root->addLayout(Form::buttonRow({}, {btnEPosta, btnKapat}));
    resize(680, 620);

    // A key the caller left out gives an invalid QVariant, which turns into an empty text or list,
    // so an empty map opens a blank window.
    txtKonu->setText(fill.value(QStringLiteral("Konu")).toString());
    txtKime->setText(fill.value(QStringLiteral("Kime")).toString());
    for (const QString &path : fill.value(QStringLiteral("Ekler")).toStringList())
        lstEkler->addItem(path);

    connect(lstEkler, &QListWidget::itemDoubleClicked, this, [this] { openAttachment(); });
    connect(btnEkEkle, &QPushButton::clicked, this, [this] { addAttachment(); });
    // Deleting an item also takes it out of its list. Without a current item the pointer is null,
    // and delete ignores that.
    connect(btnEkCikar, &QPushButton::clicked, this, [this] { delete lstEkler->currentItem(); });
    Action::connect(btnHesapAyarlari, &QPushButton::clicked, this, [this] { openAccounts(); });
    Action::connect(btnEPosta, &QPushButton::clicked, this, [this] { send(); });
    connect(btnKapat, &QPushButton::clicked, this, &QDialog::reject);
    // The combo box must exist by now, since fillSenders() reads its selection before filling it.
    Action::run([this] { fillSenders(); });
}

// The list widget is the only store of the attachments: an item's text is the file path itself, so
// it must not be shortened for display. A file added twice is returned twice.
QStringList TFrm_EPosta_Gonder::attachments() const
{
    QStringList paths;
    for (int i = 0; i < lstEkler->count(); ++i)
        paths << lstEkler->item(i)->text();
    return paths;
}

Mail::Message TFrm_EPosta_Gonder::message() const
{
    Mail::Message m;
    m.to = Mail::splitAddresses(txtKime->text());
    m.cc = Mail::splitAddresses(txtBilgi->text());
    m.bcc = Mail::splitAddresses(txtGizli->text());
    m.subject = txtKonu->text().trimmed();
    m.body = txtMesaj->toPlainText();
    m.attachments = attachments();
    // These two have no field in the window; they are the same for each message.
    m.readReceipt = true;
    m.priority = Mail::Priority::Highest;
    return m;
}

void TFrm_EPosta_Gonder::fillSenders()
{
    // Read before setItems() replaces the entries, so the choice can be put back afterwards. 0
    // stands for no choice.
    const int chosen = cmbGonderen->selectedId();
    LookupCombo::Items items;
    for (const auto &[id, name] : MailAccounts::senders(*TDataModul::instance()))
        items.append({name, id});
    cmbGonderen->setItems(items);
    // The one account there is, or the one chosen before the list was read again.
    if (chosen)
        cmbGonderen->selectId(chosen);
    else if (items.size() == 1)
        cmbGonderen->selectId(items.first().second);
}

void TFrm_EPosta_Gonder::openAccounts()
{
    TFrm_EPosta_Ayarlar window(this);
    window.exec();
    // Read again however the window was closed, because accounts may have been saved or deleted
    // while it was open.
    fillSenders();
}

void TFrm_EPosta_Gonder::addAttachment()
{
    // A cancelled dialog returns an empty list, so nothing is added.
    const QStringList files = QFileDialog::getOpenFileNames(this, QStringLiteral("Eklenecek Dosyalar"));
    for (const QString &f : files)
        lstEkler->addItem(f);
}

void TFrm_EPosta_Gonder::openAttachment()
{
    QListWidgetItem *item = lstEkler->currentItem();
    if (!item)
        return;
    // Attachments are opened for viewing; programs and scripts are never started from here.
    Desktop::openFile(item->text());
}

void TFrm_EPosta_Gonder::send()
{
    TDataModul &dm = *TDataModul::instance();
    const int id = cmbGonderen->selectedId();
    // Id 0 means no sender was chosen. A chosen account can also be gone by now, and both cases
    // end in the same message.
    const std::optional<MailAccounts::Account> account = id ? MailAccounts::load(dm, id) : std::nullopt;
    if (!account) {
        Dialogs::error(FailureMessage + QStringLiteral("\rGönderici hesabı seçilmedi."));
        cmbGonderen->setFocus();
        return;
    }
    Mail::Message m = message();
    // message() leaves the sender out, so it is set here, before Mail::check() looks at the
    // message.
    m.from = account->address.trimmed();
    m.fromName = account->senderName.trimmed();
    // Every address and the subject are checked before anything is connected.
    if (const std::optional<QString> why = Mail::check(m)) {
        Dialogs::warning(*why);
        return;
    }
    const Mail::SendResult result = MailSending::sendWithProgress(this, MailAccounts::server(*account), m);
    // Tested before ok, so that stopping the send is not reported as a failed connection.
    if (result.cancelled)
        return;
    if (!result.ok) {
        Dialogs::error(FailureMessage + result.error);
        return;
    }
    Dialogs::info(DoneMessage);
    accept();
}
