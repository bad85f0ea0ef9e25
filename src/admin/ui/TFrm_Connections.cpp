/*
 * Edits the server address, accounts, ports and database prefix the program connects with. The
 * constructor builds the fields and ends with loadCurrent(), which fills them from the running
 * TDataModul. The save button runs save(), which requires three fields, gathers all of them
 * through typedSettings() and hands the result to ConnectionSettings::save(). An error from there
 * keeps the window open with the typed values; success closes it with accept().
 */
#include "admin/ui/TFrm_Connections.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

#include "admin/ConnectionSettings.h"
#include "frame/Catalogue.h"
#include "frame/DataModule.h"
#include "frame/Dialogs.h"
#include "frame/ui/Action.h"
#include "frame/ui/Form.h"
#include "frame/ui/Require.h"

TFrm_Connections::TFrm_Connections(QWidget *parent)
    : TFrm_Inherited(parent)
{
    setObjectName(QStringLiteral("Frm_Connections"));
    setWindowTitle(QStringLiteral("Ana Makina Ayarları"));

    auto *grid = new QGridLayout;
    txtAnaMakina = Form::lineEdit(grid, QStringLiteral("Ana Makina IP / Adı"), QStringLiteral("txtAnaMakina"));
    txtKullanici = Form::lineEdit(grid, QStringLiteral("MySql Kullanıcı Adı"), QStringLiteral("txtKullanici"));
    txtSifre = Form::lineEdit(grid, QStringLiteral("MySql Şifre"), QStringLiteral("txtSifre"), true);
    txtPort = Form::lineEdit(grid, QStringLiteral("MySql Port"), QStringLiteral("txtPort"));
    txtWebPort = Form::lineEdit(grid, QStringLiteral("Web Port"), QStringLiteral("txtWebPort"));
    txtOnEk = Form::lineEdit(grid, QStringLiteral("Vinkoral DB ÖnEki"), QStringLiteral("txtOnEk"));
    txtRaporKullanici = Form::lineEdit(grid, QStringLiteral("Rapor Kullanıcı Adı"), QStringLiteral("txtRaporKullanici"));
    txtRaporSifre = Form::lineEdit(grid, QStringLiteral("Rapor Şifre"), QStringLiteral("txtRaporSifre"), true);
    txtRaporKullanici->setToolTip(QStringLiteral("Serbest raporların çalıştığı, yalnızca şirket veritabanlarını okuyabilen hesap"));
    // The range applies to typed numbers; an empty field is still possible, which save() and
    // typedSettings() deal with.
    txtPort->setValidator(new QIntValidator(1, 65535, txtPort));
    txtWebPort->setValidator(new QIntValidator(1, 65535, txtWebPort));
    // The prefix becomes part of database names: only letters, digits and "_" can be typed.
    txtOnEk->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[A-Za-z0-9_]{0,40}")), txtOnEk));

    btnKaydet = Form::button(QStringLiteral("Ayarları Kaydet"), QStringLiteral("btnKaydet"));
    btnKapat = Form::button(QStringLiteral("Kapat"), QStringLiteral("btnKapat"));
    auto *buttons = Form::buttonRow({}, {btnKaydet, btnKapat});

    auto *root = new QVBoxLayout(this);
    root->addLayout(grid);
    root->addStretch();
    root->addLayout(buttons);
    resize(460, 310);

    Action::connect(btnKaydet, &QPushButton::clicked, this, [this] { save(); });
    connect(btnKapat, &QPushButton::clicked, this, &QDialog::reject);
    // Comes last, since it writes into the fields created above.
    loadCurrent();
}

void TFrm_Connections::loadCurrent()
{
    // Without a data module the window opens with the default values of DbSettings.
    const DbSettings s = TDataModul::instance() ? TDataModul::instance()->settings() : DbSettings{};
    txtAnaMakina->setText(s.host);
    txtKullanici->setText(s.user);
    txtSifre->setText(s.password);
    txtPort->setText(QString::number(s.port));
    txtWebPort->setText(QString::number(s.webPort));
    txtOnEk->setText(s.prefix);
    txtRaporKullanici->setText(s.reportUser);
    txtRaporSifre->setText(s.reportPassword);
}

DbSettings TFrm_Connections::typedSettings() const
{
    DbSettings s;
    s.host = txtAnaMakina->text().trimmed();
    s.user = txtKullanici->text().trimmed();
    // Passwords are taken untrimmed, as a space can belong to them; the other texts are trimmed.
    s.password = txtSifre->text();
    bool ok = false;
    // toInt() gives 0 for a text it cannot read, so ok decides: an empty port becomes 3306, the
    // usual MySQL port, and an empty web port below becomes 80. save() asks for the first of them
    // but lets the web port stay empty.
    s.port = txtPort->text().toInt(&ok);
    if (!ok)
        s.port = 3306;
    s.webPort = txtWebPort->text().toInt(&ok);
    if (!ok)
        s.webPort = 80;
    s.prefix = txtOnEk->text().trimmed();
    s.reportUser = txtRaporKullanici->text().trimmed();
    s.reportPassword = txtRaporSifre->text();
    return s;
}

void TFrm_Connections::save()
{
    // Only these three are required; the passwords, the web port, the prefix and the report
    // account may stay empty.
    Require::text(this, txtAnaMakina, catText(QStringLiteral("UyariAnaMakina")));
    Require::text(this, txtKullanici, catText(QStringLiteral("UyariMySQLKullanici")));
    Require::text(this, txtPort, catText(QStringLiteral("UyariMySQLPort")));

    // A value means failure here: it is the error text that goes into the message.
    if (const auto error = ConnectionSettings::save(*TDataModul::instance(), typedSettings())) {
        Dialogs::messageBox(catFormat(QStringLiteral("HataMysqlBaglanti"), {*error}), Dialogs::Error);
        return;
    }
    Dialogs::messageBox(catText(QStringLiteral("Kaydedildi")), Dialogs::Information);
    accept();
}
