/*
 * Shows the companies of one user as a grid with a Yetki check on each row and stores the edited
 * checks. The constructor builds the widgets and connects them, then runs load(), which fills the
 * grid from UserStore. Edits stay in the grid model until save() reads it back and passes the list
 * to UserStore, so closing with Kapat writes nothing.
 */
#include "admin/ui/TFrm_Tool_Kullanici_Yetki_Sirket.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "admin/UserStore.h"
#include "frame/DataModule.h"
#include "frame/Rights.h"
#include "frame/ui/Action.h"
#include "frame/ui/DataGrid.h"
#include "frame/ui/Form.h"

TFrm_Tool_Kullanici_Yetki_Sirket::TFrm_Tool_Kullanici_Yetki_Sirket(int userId, QWidget *parent)
    : TFrm_Inherited(parent)
    , m_userId(userId)
{
    setObjectName(QStringLiteral("Frm_Tool_Kullanici_Yetki_Sirket"));
    setRightsScreen(UserStore::UsersScreen);
    setWindowTitle(QStringLiteral("Kullanıcı Şirket Yetki Tanımlama"));
    lblKullanici = new QLabel(this);
    lblKullanici->setObjectName(QStringLiteral("lblKullanici"));
    lblKullanici->setStyleSheet(QStringLiteral("font-weight: bold;"));
    chkYetki = new QCheckBox(QStringLiteral("Yetki"), this);
    chkYetki->setObjectName(QStringLiteral("chkYetki"));
    auto *top = Form::buttonRow({lblKullanici}, {chkYetki});

    grdList = new DataGrid(this);
    grdList->setObjectName(QStringLiteral("grdList"));
    grdList->gridModel()->setEditableChecks(true);
    grdList->view()->setEditTriggers(QAbstractItemView::AllEditTriggers);
    grdList->setColumns({
        {QStringLiteral("SirketId"), QStringLiteral("Id"), QStringLiteral("colSirketId"), false},
        {QStringLiteral("SirketAdi"), QStringLiteral("Şirket Adı"), QStringLiteral("colSirketAdi"), true, 300},
        {QStringLiteral("Yetki"), QStringLiteral("Yetki"), QStringLiteral("colYetki"), true, 70, false, true},
    });

    btnKaydet = Form::button(QStringLiteral("Kaydet"), QStringLiteral("btnKaydet"));
    btnKapat = Form::button(QStringLiteral("Kapat"), QStringLiteral("btnKapat"));
    auto *buttons = Form::buttonRow({}, {btnKaydet, btnKapat});
    grdList->installPopup(QStringLiteral("Tool_Kullanici_Yetki_Sirket"));
    auto *root = new QVBoxLayout(this);
    root->addLayout(top);
    root->addWidget(grdList);
    root->addLayout(buttons);
    resize(480, 420);

    // clicked fires on a user's click and not on setChecked(). Each row gets 1 or 0, the same
    // integers load() puts there and save() compares with 1.
    connect(chkYetki, &QCheckBox::clicked, this, [this](bool on) {
        for (int r = 0; r < grdList->gridModel()->rowCount(); ++r)
            grdList->gridModel()->setValue(r, QStringLiteral("Yetki"), on ? 1 : 0);
    });
    Action::connect(btnKaydet, &QPushButton::clicked, this, {UserStore::UsersScreen, Rights::Write}, [this] { save(); });
    connect(btnKapat, &QPushButton::clicked, this, &QDialog::reject);
    // Runs last because load() writes to lblKullanici and grdList, which must exist by then.
    Action::run([this] { load(); });
}

void TFrm_Tool_Kullanici_Yetki_Sirket::load()
{
    TDataModul &dm = *TDataModul::instance();
    // When no user is found for the id, the label stays empty and the grid is still filled.
    if (const auto u = UserStore::load(dm, m_userId))
        lblKullanici->setText(u->KullaniciAdi);
    QVector<QVector<QVariant>> rows;
    for (const UserStore::CompanyRight &r : UserStore::companyRights(dm, m_userId))
        rows.append({r.SirketId, r.SirketAdi, int(r.Yetki)});
    // Each row's values must stand in the order of these field names, which are also the ones
    // save() reads by.
    grdList->setRows({QStringLiteral("SirketId"), QStringLiteral("SirketAdi"), QStringLiteral("Yetki")}, rows);
}

void TFrm_Tool_Kullanici_Yetki_Sirket::save()
{
    GridModel *m = grdList->gridModel();
    QList<UserStore::CompanyRight> rights;
    // Unchecked companies are passed on too: a Yetki of 1 becomes true, 0 becomes false.
    for (int r = 0; r < m->rowCount(); ++r)
        rights.append({m->value(r, QStringLiteral("SirketId")).toInt(), m->value(r, QStringLiteral("SirketAdi")).toString(),
                       m->value(r, QStringLiteral("Yetki")).toInt() == 1});
    UserStore::saveCompanyRights(*TDataModul::instance(), m_userId, rights);
    // Reached only when the store call returns; if it throws, the dialog stays open with the
    // edits.
    accept();
}
