/*
 * Edits one user's rights per screen as a grid of four tick columns. load() turns the stored
 * rights into rows of 0 and 1, the tick boxes above the grid set a whole column, and save() reads
 * every row back and stores the full list. Until then all changes live in the grid model only, so
 * closing the window drops them. After saving, the rights held in memory for the logged-in user
 * are read again.
 */
#include "admin/ui/TFrm_Tool_Kullanici_Yetki_Ekran.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "admin/UserStore.h"
#include "admin/ui/TFrm_Tool_Kullanici_Ekran.h"
#include "frame/DataModule.h"
#include "frame/Rights.h"
#include "frame/Session.h"
#include "frame/ui/Action.h"
#include "frame/ui/DataGrid.h"
#include "frame/ui/Form.h"

namespace {
// load() appends its values in exactly this order, so a change here needs the same change there.
// setAll() and save() address the columns by these names.
const QStringList kFields{QStringLiteral("EkranNo"), QStringLiteral("EkranAdi"), QStringLiteral("Okuma"),
                          QStringLiteral("Yazma"), QStringLiteral("Silme"), QStringLiteral("Rapor")};
}

TFrm_Tool_Kullanici_Yetki_Ekran::TFrm_Tool_Kullanici_Yetki_Ekran(int userId, QWidget *parent)
    : TFrm_Inherited(parent)
    , m_userId(userId)
{
    setObjectName(QStringLiteral("Frm_Tool_Kullanici_Yetki_Ekran"));
    setRightsScreen(UserStore::UsersScreen);
    setWindowTitle(QStringLiteral("Kullanıcı Tanımlama"));

    lblKullanici = new QLabel(this);
    lblKullanici->setObjectName(QStringLiteral("lblKullanici"));
    lblKullanici->setStyleSheet(QStringLiteral("font-weight: bold;"));
    auto *ticks = new QHBoxLayout;
    ticks->addWidget(lblKullanici);
    ticks->addStretch();
    // Each pair holds the address of the member pointer, so the loop can assign the new box to it.
    // The caption does triple duty as label, object name ("chkOkuma") and grid field, so changing
    // it alone would break the link to the column.
    for (auto [box, caption] : {std::pair{&chkOkuma, "Okuma"}, std::pair{&chkYazma, "Yazma"},
                                std::pair{&chkSilme, "Silme"}, std::pair{&chkRapor, "Rapor"}}) {
        *box = new QCheckBox(QLatin1String(caption), this);
        (*box)->setObjectName(QStringLiteral("chk") + QLatin1String(caption));
        ticks->addWidget(*box);
        const QString field = QLatin1String(caption);
        // clicked is sent for the user's own clicks and carries the new state. The field name is
        // captured by value because the loop variable is gone when the click comes.
        connect(*box, &QCheckBox::clicked, this, [this, field](bool on) { setAll(field, on); });
    }

    grdList = new DataGrid(this);
    grdList->setObjectName(QStringLiteral("grdList"));
    grdList->gridModel()->setEditableChecks(true);
    grdList->setColumns({
        {QStringLiteral("EkranNo"), QStringLiteral("Ekran No"), QStringLiteral("colEkranNo"), true, 80},
        {QStringLiteral("EkranAdi"), QStringLiteral("Ekran Adı"), QStringLiteral("colEkranAdi"), true, 260},
        {QStringLiteral("Okuma"), QStringLiteral("Okuma"), QStringLiteral("colOkuma"), true, 70, false, true},
        {QStringLiteral("Yazma"), QStringLiteral("Yazma"), QStringLiteral("colYazma"), true, 70, false, true},
        {QStringLiteral("Silme"), QStringLiteral("Silme"), QStringLiteral("colSilme"), true, 70, false, true},
        {QStringLiteral("Rapor"), QStringLiteral("Rapor"), QStringLiteral("colRapor"), true, 70, false, true},
    });
    grdList->view()->setEditTriggers(QAbstractItemView::AllEditTriggers);

    btnEkranTanimla = Form::button(QStringLiteral("Ekran Tanımla"), QStringLiteral("btnEkranTanimla"));
    // The button shows only when the program was started with "ekranyetki" as its first argument.
    btnEkranTanimla->setVisible(Session::firstArgument() == QLatin1String("ekranyetki"));
    btnKaydet = Form::button(QStringLiteral("Kaydet"), QStringLiteral("btnKaydet"));
    btnKapat = Form::button(QStringLiteral("Kapat"), QStringLiteral("btnKapat"));
    auto *buttons = Form::buttonRow({btnEkranTanimla}, {btnKaydet, btnKapat});

    grdList->installPopup(QStringLiteral("Tool_Kullanici_Yetki_Ekran"));
    auto *root = new QVBoxLayout(this);
    root->addLayout(ticks);
    root->addWidget(grdList);
    root->addLayout(buttons);
    resize(700, 620);

    Action::connect(btnKaydet, &QPushButton::clicked, this, {UserStore::UsersScreen, Rights::Write}, [this] { save(); });
    // The rows are loaded again so that newly defined screens appear. This replaces the grid's
    // contents with the stored rights, including ticks not yet saved.
    Action::connect(btnEkranTanimla, &QPushButton::clicked, this, [this] {
        TFrm_Tool_Kullanici_Ekran w(this);
        w.exec();
        load();
    });
    connect(btnKapat, &QPushButton::clicked, this, &QDialog::reject);
    Action::run([this] { load(); });
}

void TFrm_Tool_Kullanici_Yetki_Ekran::load()
{
    TDataModul &dm = *TDataModul::instance();
    // If no user is found the label stays empty, but the rights are still read.
    if (const auto u = UserStore::load(dm, m_userId))
        lblKullanici->setText(u->KullaniciAdi);
    QVector<QVector<QVariant>> rows;
    // The flags become 0 or 1 because save() counts a cell as ticked only when it equals 1.
    for (const UserStore::ScreenRight &r : UserStore::screenRights(dm, m_userId))
        rows.append({r.number, r.name, int(r.view), int(r.write), int(r.remove), int(r.report)});
    grdList->setRows(kFields, rows);
}

// With 40 screens, ticking Okuma writes 1 into that column of all 40 rows, and unticking writes 0,
// whatever the single rows held before.
void TFrm_Tool_Kullanici_Yetki_Ekran::setAll(const QString &field, bool on)
{
    GridModel *m = grdList->gridModel();
    for (int r = 0; r < m->rowCount(); ++r)
        m->setValue(r, field, on ? 1 : 0);
}

void TFrm_Tool_Kullanici_Yetki_Ekran::save()
{
    GridModel *m = grdList->gridModel();
    QList<UserStore::ScreenRight> rights;
    // The values fill ScreenRight by position: number, name, view, write, remove, report. Rows
    // without a tick are passed on as well, so a right taken away reaches the store as false.
    for (int r = 0; r < m->rowCount(); ++r)
        rights.append({m->value(r, QStringLiteral("EkranNo")).toInt(), m->value(r, QStringLiteral("EkranAdi")).toString(),
                       m->value(r, QStringLiteral("Okuma")).toInt() == 1, m->value(r, QStringLiteral("Yazma")).toInt() == 1,
                       m->value(r, QStringLiteral("Silme")).toInt() == 1, m->value(r, QStringLiteral("Rapor")).toInt() == 1});
    TDataModul &dm = *TDataModul::instance();
    UserStore::saveScreenRights(dm, m_userId, rights);
    // The rights in memory are the logged-in user's, read again as the database now holds them.
    Rights::load(dm, Session::login().userId);
    accept();
}
