/*
 * Builds the login window, fills it with the companies and the remembered login, and passes the
 * chosen company, user and password to Login::run. A different company or user first has the open
 * business windows closed, with the user's consent. Just a successful login accepts the window;
 * after other outcomes it stays open for another try. The company list is read afresh at login and
 * after the main-machine window, since it can change while this window is open.
 */
#include "frame/ui/TFrm_Tool_Giris.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <memory>

#include "frame/Catalogue.h"
#include "frame/DataModule.h"
#include "frame/Dialogs.h"
#include "frame/Login.h"
#include "frame/Session.h"
#include "frame/platform/UserSettings.h"
#include "frame/ui/Action.h"
#include "frame/ui/Form.h"
#include "frame/ui/Require.h"
#include "frame/ui/WindowCatalog.h"
#include "frame/ui/Windows.h"

TFrm_Tool_Giris::TFrm_Tool_Giris(QWidget *parent)
    : TFrm_Inherited(parent)
{
    // The base class builds the position file's name from this, scrFrm_Tool_Giris.ini, and stores
    // no position for a window without a name.
    setObjectName(QStringLiteral("Frm_Tool_Giris"));
    setWindowTitle(QStringLiteral("Giriş"));
    // Fixed border, no title-bar buttons: the window is left through its own buttons.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setSizeGripEnabled(false);

    auto *grid = new QGridLayout;
    cmbSirket = Form::addRow(grid, QStringLiteral("Şirket"), new QComboBox, QStringLiteral("cmbSirket"));
    txtKullaniciAdi = Form::lineEdit(grid, QStringLiteral("Kullanıcı"), QStringLiteral("txtKullaniciAdi"));
    txtSifre = Form::lineEdit(grid, QStringLiteral("Şifre"), QStringLiteral("txtSifre"), true);
    chkHatirla = new QCheckBox(QStringLiteral("Kullanıcı Bilgilerimi Hatırla"));
    chkHatirla->setObjectName(QStringLiteral("chkHatirla"));
    grid->addWidget(chkHatirla, grid->rowCount(), 1);
    cmbSirket->setMinimumWidth(260);

    btnGiris = Form::button(QStringLiteral("Giriş"), QStringLiteral("btnGiris"));
    btnKapat = Form::button(QStringLiteral("Kapat"), QStringLiteral("btnKapat"));
    btnAnaMakina = Form::button(QStringLiteral("Ana Makina Seç"), QStringLiteral("btnAnaMakina"));
    auto *buttons = Form::buttonRow({btnAnaMakina}, {btnGiris, btnKapat});

    auto *title = new QLabel(QStringLiteral("Vinkoral"));
    title->setObjectName(QStringLiteral("lblBaslik"));
    title->setStyleSheet(QStringLiteral("font-size: 16pt; font-weight: bold; color: #1B3A6B;"));
    auto *root = new QVBoxLayout(this);
    root->addWidget(title);
    root->addLayout(grid);
    root->addSpacing(8);
    root->addLayout(buttons);
    // Needs the finished layout, because sizeHint() comes from it. The width is at least 420 and
    // the height follows the contents: a hint of 380 x 210 becomes 420 x 210.
    setFixedSize(sizeHint().expandedTo(QSize(420, 0)));

    Action::connect(btnGiris, &QPushButton::clicked, this, [this] { giris(); });
    connect(btnKapat, &QPushButton::clicked, this, &QDialog::reject);
    Action::connect(btnAnaMakina, &QPushButton::clicked, this, [this] { anaMakina(); });
    // Enter in the password box logs in; elsewhere Enter does nothing.
    Action::connect(txtSifre, &QLineEdit::returnPressed, this, [this] { btnGiris->click(); });

    Action::run([this] { fillCompanies(); });
}

// Can run again on an open window: typed user and password stay, unless a remembered login
// overwrites them.
void TFrm_Tool_Giris::fillCompanies()
{
    cmbSirket->clear();
    for (const Login::Company &c : Login::companies(*TDataModul::instance()))
        cmbSirket->addItem(c.caption, c.id);
    const UserSettings::RememberedLogin r = UserSettings::readLogin();
    // The remembered company is matched by its caption, not its id. If it is no longer listed,
    // findText gives -1: with three companies none is selected, with one that one is taken.
    int current = r.lastCompany.isEmpty() ? -1 : cmbSirket->findText(r.lastCompany);
    // With only one company there is nothing to choose.
    if (current < 0 && cmbSirket->count() == 1)
        current = 0;
    // Needed for -1 too: the combo box selects its first item by itself when filled, and the user
    // could log in to a company never chosen.
    cmbSirket->setCurrentIndex(current);
    chkHatirla->setChecked(r.remember);
    if (r.remember) {
        txtKullaniciAdi->setText(r.user);
        txtSifre->setText(r.password);
    }
    cmbSirket->setFocus();
}

// QDialog would answer Enter by clicking its default button. The line edit passes Enter on after
// returnPressed, so without this one key press could act twice.
void TFrm_Tool_Giris::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        event->accept(); // the password box handles its own Enter
        return;
    }
    TFrm_Inherited::keyPressEvent(event);
}

// An empty company choice ends the action in Require::choice, so the code below can rely on a
// selected item.
void TFrm_Tool_Giris::giris()
{
    Require::choice(this, cmbSirket, catText(QStringLiteral("secSirket")));

    const Session::Login &current = Session::login();
    // Logging in again as the same user to the same company leaves the open windows alone. Outer
    // spaces don't count, but upper and lower case do.
    const bool sameLogin = cmbSirket->currentText().trimmed() == current.companyCaption.trimmed()
        && txtKullaniciAdi->text().trimmed() == current.userName.trimmed();
    if (!sameLogin) {
        const QList<QWidget *> others = Windows::openBusinessWindows({this});
        if (!others.isEmpty()) {
            if (Dialogs::messageBox(catText(QStringLiteral("OnayPencereAcik")), Dialogs::Question) != Dialogs::Yes)
                return;
            // A window with unsaved changes asks first; kept open there, the login waits.
            if (!Windows::closeAll(others))
                return;
        }
    }

    Login::Company company;
    TDataModul &dm = *TDataModul::instance();
    for (const Login::Company &c : Login::companies(dm))
        if (c.id == cmbSirket->currentData().toInt())
            company = c;
    // The id stays 0 when the fresh list no longer holds the selected one.
    if (company.id == 0) { // removed by another workstation since the list was filled
        Dialogs::messageBox(catText(QStringLiteral("secSirket")), Dialogs::Warning);
        fillCompanies();
        return;
    }

    switch (Login::run(dm, company, txtKullaniciAdi->text(), txtSifre->text(), chkHatirla->isChecked(),
                       cmbSirket->currentText())) {
    case Login::Result::Ok:
        // Accepting skips the base class's unsaved-changes question and still stores the window's
        // position.
        accept();
        break;
    case Login::Result::WrongCredentials:
        txtKullaniciAdi->setFocus();
        break;
    case Login::Result::NoCompanyRight:
        cmbSirket->setFocus();
        break;
    case Login::Result::CompanyUnreachable:
    case Login::Result::Failed:
        break;
    }
}

void TFrm_Tool_Giris::anaMakina()
{
    // The main-machine window belongs to the administration windows, which the program lists by name.
    if (const WindowCatalog::Factory *create = WindowCatalog::find(QStringLiteral("TFrm_Connections"))) {
        std::unique_ptr<QDialog> w((*create)(this, QVariant()));
        // The unique_ptr owns the window, so it must not also delete itself on closing.
        w->setAttribute(Qt::WA_DeleteOnClose, false);
        w->exec();
    }
    // Also runs after a cancelled or unlisted window, and puts the selection back to the
    // remembered company.
    fillCompanies();
}
