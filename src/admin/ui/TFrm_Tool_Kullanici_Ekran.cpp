/*
 * Lists the numbered screens and lets one be entered or renamed through two fields below the grid.
 * Activating a row copies it into the fields, and save() stores the pair, reads the list again and
 * selects the saved number. The grid itself is never written to directly; it shows what the
 * database returns.
 */
#include "admin/ui/TFrm_Tool_Kullanici_Ekran.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "admin/UserStore.h"
#include "frame/DataModule.h"
#include "frame/Db.h"
#include "frame/Dialogs.h"
#include "frame/Rights.h"
#include "frame/ui/Action.h"
#include "frame/ui/DataGrid.h"
#include "frame/ui/Form.h"
#include "frame/ui/Require.h"

TFrm_Tool_Kullanici_Ekran::TFrm_Tool_Kullanici_Ekran(QWidget *parent)
    : TFrm_Inherited(parent)
{
    setObjectName(QStringLiteral("Frm_Tool_Kullanici_Ekran"));
    setRightsScreen(UserStore::UsersScreen);
    setWindowTitle(QStringLiteral("Ekranlar"));
    grdList = new DataGrid(this);
    grdList->setObjectName(QStringLiteral("grdList"));
    grdList->setColumns({
        {QStringLiteral("EkranNo"), QStringLiteral("Ekran No"), QStringLiteral("colEkranNo"), true, 80},
        {QStringLiteral("EkranAdi"), QStringLiteral("Ekran Adı"), QStringLiteral("colEkranAdi"), true, 280},
    });
    auto *grid = new QGridLayout;
    txtEkranNo = Form::lineEdit(grid, QStringLiteral("Ekran No"), QStringLiteral("txtEkranNo"));
    // The validator limits typing to whole numbers up to 99999, so the toInt() in save() stays
    // within range. The field owns it and deletes it.
    txtEkranNo->setValidator(new QIntValidator(1, 99999, txtEkranNo));
    txtEkranAdi = Form::lineEdit(grid, QStringLiteral("Ekran Adı"), QStringLiteral("txtEkranAdi"));
    txtEkranAdi->setMaxLength(100);
    btnKaydet = Form::button(QStringLiteral("Kaydet"), QStringLiteral("btnKaydet"));
    btnVazgec = Form::button(QStringLiteral("Vazgeç"), QStringLiteral("btnVazgec"));
    btnKapat = Form::button(QStringLiteral("Kapat"), QStringLiteral("btnKapat"));
    auto *buttons = Form::buttonRow({}, {btnKaydet, btnVazgec, btnKapat});
    grdList->installPopup(QStringLiteral("Tool_Kullanici_Ekran"));
    auto *root = new QVBoxLayout(this);
    root->addWidget(grdList);
    root->addLayout(grid);
    root->addLayout(buttons);
    resize(460, 560);

    // This only fills the editors. The number in the field, not the selected row, decides which
    // screen save() writes.
    connect(grdList, &DataGrid::rowActivated, this, [this] {
        txtEkranNo->setText(grdList->currentValue(QStringLiteral("EkranNo")).toString());
        txtEkranAdi->setText(grdList->currentValue(QStringLiteral("EkranAdi")).toString());
    });
    Action::connect(btnKaydet, &QPushButton::clicked, this, {UserStore::UsersScreen, Rights::Write}, [this] { save(); });
    connect(btnVazgec, &QPushButton::clicked, txtEkranAdi, &QLineEdit::clear);
    connect(btnKapat, &QPushButton::clicked, this, &QDialog::reject);
    Action::run([this] { reload(); });
}

void TFrm_Tool_Kullanici_Ekran::reload()
{
    Query q = UserStore::screensQuery(*TDataModul::instance());
    grdList->load(q);
}

void TFrm_Tool_Kullanici_Ekran::save()
{
    Require::text(this, txtEkranNo, QStringLiteral("Ekran No giriniz"));
    Require::text(this, txtEkranAdi, QStringLiteral("Ekran Adı giriniz"));
    const int number = txtEkranNo->text().toInt();
    UserStore::saveScreen(*TDataModul::instance(), number, txtEkranAdi->text());
    reload();
    // Selection follows the reload because the rows have just been replaced. The number was copied
    // beforehand, so clearing the fields afterwards does not affect it.
    grdList->selectWhere(QStringLiteral("EkranNo"), number);
    txtEkranNo->clear();
    txtEkranAdi->clear();
}
