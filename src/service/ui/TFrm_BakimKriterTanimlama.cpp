/*
 * Runs three dependent lists in which the current row of one decides what the next one shows. The
 * handlers are shared by the levels: each takes a Level, finds its grid through gridOf and its
 * parent id through parentOf, and changes data through ChecklistDefinitions or the edit dialog.
 * Afterwards reload refills that list, picks a current row and goes on to the lists below. A row
 * change by the user enters the same path one level down, so a list needs its current row before
 * the list under it is loaded.
 */
#include "service/ui/TFrm_BakimKriterTanimlama.h"

#include <QLabel>
#include <QPushButton>
#include <QSplitter>
#include <QVBoxLayout>

#include "frame/DataModule.h"
#include "frame/Dialogs.h"
#include "frame/Rights.h"
#include "frame/ui/Action.h"
#include "frame/ui/DataGrid.h"
#include "frame/ui/Form.h"
#include "service/ui/TFrm_BakimKriterTanimEkle.h"

using namespace ChecklistDefinitions;

TFrm_BakimKriterTanimlama::TFrm_BakimKriterTanimlama(QWidget *parent)
    : TFrm_Inherited(parent)
{
    setObjectName(QStringLiteral("Frm_BakimKriterTanimlama"));
    setRightsScreen(Screen);
    setWindowTitle(QStringLiteral("Bakım Kriterleri Tanımları"));

    grdGrup = new DataGrid(this);
    grdGrup->setObjectName(QStringLiteral("grdGrup"));
    grdGrup->setColumns({
        Form::column(KeyField, QStringLiteral("Id"), -1, false),
        Form::column(QStringLiteral("SiraNo"), QStringLiteral("Sıra No"), 60),
        Form::column(QStringLiteral("Adi"), QStringLiteral("Grup Adı"), 220),
        [] {
            GridColumn c = Form::column(QStringLiteral("Kat_Kontrol"), QStringLiteral("Kat Kontrol"), 70);
            c.checkBox = true;
            return c;
        }(),
    });
    grdGrup->installPopup(QStringLiteral("BakimKriter_Grup"));

    grdKriter = new DataGrid(this);
    grdKriter->setObjectName(QStringLiteral("grdKriter"));
    GridColumn safety = Form::column(QStringLiteral("GuvenlikAck"), QStringLiteral("Güvenlik Sınıfı"), 190);
    safety.colourField = QStringLiteral("GuvenlikRenk");
    grdKriter->setColumns({
        Form::column(KeyField, QStringLiteral("Id"), -1, false),
        Form::column(QStringLiteral("SiraNo"), QStringLiteral("Sıra No"), 60),
        Form::column(QStringLiteral("KriterAdi"), QStringLiteral("Kontrol Kriteri"), 240),
        Form::column(QStringLiteral("Ay"), QStringLiteral("Periyot"), 60),
        Form::column(QStringLiteral("Bakim_Grubu"), QStringLiteral("Bakım"), 50),
        safety,
        Form::column(QStringLiteral("Std_No"), QStringLiteral("Standart Madde No"), 120),
        Form::column(QStringLiteral("Std_Aciklama"), QStringLiteral("Standart Açıklama"), 240),
    });
    grdKriter->installPopup(QStringLiteral("BakimKriter_Kriter"));

    grdSebep = new DataGrid(this);
    grdSebep->setObjectName(QStringLiteral("grdSebep"));
    grdSebep->setColumns({
        Form::column(KeyField, QStringLiteral("Id"), -1, false),
        Form::column(QStringLiteral("SiraNo"), QStringLiteral("Sıra No"), 60),
        Form::column(QStringLiteral("Adi"), QStringLiteral("Uygunsuzluk Nedeni"), 360),
        Form::column(QStringLiteral("Risk_Faktoru"), QStringLiteral("Risk Faktörü"), 240),
    });
    grdSebep->installPopup(QStringLiteral("BakimKriter_Sebep"));

    auto *right = new QSplitter(Qt::Vertical);
    // buildList stores the new buttons in the members whose addresses are passed here. They are
    // null until then, so the lists are built before connectActions uses them.
    right->addWidget(buildList(CriterionLevel, QStringLiteral("Kontrol Kriterleri"), grdKriter, &btnKriterEkle, &btnKriterSil,
                               &btnKriterYukari, &btnKriterAsagi, QStringLiteral("Kriter")));
    right->addWidget(buildList(ReasonLevel, QStringLiteral("Uygunsuzluk Nedenleri"), grdSebep, &btnSebepEkle, &btnSebepSil,
                               &btnSebepYukari, &btnSebepAsagi, QStringLiteral("Sebep")));
    right->setStretchFactor(0, 3);
    right->setStretchFactor(1, 2);
    auto *split = new QSplitter(Qt::Horizontal);
    split->addWidget(buildList(GroupLevel, QStringLiteral("Gruplar"), grdGrup, &btnGrupEkle, &btnGrupSil, &btnGrupYukari,
                               &btnGrupAsagi, QStringLiteral("Grup")));
    split->addWidget(right);
    split->setStretchFactor(0, 1);
    split->setStretchFactor(1, 3);

    btnKapat = Form::button(QStringLiteral("Kapat"), QStringLiteral("btnKapat"));
    auto *root = new QVBoxLayout(this);
    root->addWidget(split, 1);
    root->addLayout(Form::buttonRow({}, {btnKapat}));
    resize(1180, 700);

    connectActions(GroupLevel, btnGrupEkle, btnGrupSil, btnGrupYukari, btnGrupAsagi);
    connectActions(CriterionLevel, btnKriterEkle, btnKriterSil, btnKriterYukari, btnKriterAsagi);
    connectActions(ReasonLevel, btnSebepEkle, btnSebepSil, btnSebepYukari, btnSebepAsagi);
    // A new current group reloads the criteria, and reload itself carries on to the reasons.
    connect(grdGrup, &DataGrid::currentRowChanged, this, [this] { Action::run([this] { reloadCriteria(); }); });
    connect(grdKriter, &DataGrid::currentRowChanged, this, [this] { Action::run([this] { reloadReasons(); }); });
    connect(btnKapat, &QPushButton::clicked, this, &QDialog::reject);

    Action::run([this] { reloadGroups(); });
}

// The grid comes in ready-made, while the four buttons are created here and handed back through
// the pointers. The stem becomes part of the object names: "Grup" gives lblGrupBaslik and
// btnGrupEkle. The box has no parent until the caller puts it into a splitter, which then owns it.
QWidget *TFrm_BakimKriterTanimlama::buildList(Level level, const QString &title, DataGrid *grid, QPushButton **add,
                                               QPushButton **remove, QPushButton **up, QPushButton **down, const QString &stem)
{
    Q_UNUSED(level);
    auto *box = new QWidget;
    auto *layout = new QVBoxLayout(box);
    layout->setContentsMargins(0, 0, 0, 0);
    auto *caption = new QLabel(title);
    caption->setObjectName(QStringLiteral("lbl") + stem + QStringLiteral("Baslik"));
    QFont f = caption->font();
    f.setBold(true);
    caption->setFont(f);
    layout->addWidget(caption);
    layout->addWidget(grid, 1);
    *add = Form::button(QStringLiteral("Ekle"), QStringLiteral("btn") + stem + QStringLiteral("Ekle"));
    *remove = Form::button(QStringLiteral("Sil"), QStringLiteral("btn") + stem + QStringLiteral("Sil"));
    *up = Form::button(QStringLiteral("Yukarı"), QStringLiteral("btn") + stem + QStringLiteral("Yukari"));
    *down = Form::button(QStringLiteral("Aşağı"), QStringLiteral("btn") + stem + QStringLiteral("Asagi"));
    layout->addLayout(Form::buttonRow({*add, *remove}, {*up, *down}));
    return box;
}

void TFrm_BakimKriterTanimlama::connectActions(Level level, QPushButton *add, QPushButton *remove, QPushButton *up, QPushButton *down)
{
    // The parameters add and remove hide the methods of the same name in this function, so these
    // two handlers call them through this->. The level is captured by value, as the handlers
    // outlive this call.
    Action::connect(add, &QPushButton::clicked, this, {Screen, Rights::Write}, [this, level] { this->add(level); });
    Action::connect(gridOf(level), &DataGrid::rowActivated, this, {Screen, Rights::Write}, [this, level] { edit(level); });
    Action::connect(remove, &QPushButton::clicked, this, {Screen, Rights::Delete}, [this, level] { this->remove(level); });
    Action::connect(up, &QPushButton::clicked, this, {Screen, Rights::Write}, [this, level] { move(level, true); });
    Action::connect(down, &QPushButton::clicked, this, {Screen, Rights::Write}, [this, level] { move(level, false); });
}

DataGrid *TFrm_BakimKriterTanimlama::gridOf(Level level) const
{
    return level == GroupLevel ? grdGrup : level == CriterionLevel ? grdKriter : grdSebep;
}

// The id of the current row in the list above. It is 0 for groups, which have no parent, and also
// when no row is current there, which add uses to turn down a new criterion or reason.
int TFrm_BakimKriterTanimlama::parentOf(Level level) const
{
    if (level == CriterionLevel)
        return grdGrup->currentValue(KeyField).toInt();
    if (level == ReasonLevel)
        return grdKriter->currentValue(KeyField).toInt();
    return 0;
}

void TFrm_BakimKriterTanimlama::reloadGroups(int selectId)
{
    reload(GroupLevel, selectId);
}

void TFrm_BakimKriterTanimlama::reloadCriteria(int selectId)
{
    reload(CriterionLevel, selectId);
}

void TFrm_BakimKriterTanimlama::reloadReasons(int selectId)
{
    reload(ReasonLevel, selectId);
}

void TFrm_BakimKriterTanimlama::reload(Level level, int selectId)
{
    DataGrid *grid = gridOf(level);
    // Read before the grid is refilled, while the old row is still current. After a change of
    // group this id belongs to the old group, is not found in the new list, and the first row is
    // taken instead.
    const int keep = selectId ? selectId : grid->currentValue(KeyField).toInt();
    const int parent = parentOf(level);
    grid->setSource(level == GroupLevel ? groupsSource() : level == CriterionLevel ? criteriaSource(parent) : reasonsSource(parent));
    {
        // Holds back currentRowChanged while rows are replaced and selected, as its handler would
        // reload the lower lists in the middle of this step. The block ends with the braces, and
        // the cascade below is called directly.
        const QSignalBlocker block(grid);
        grid->reload();
        if (keep == 0 || !grid->selectWhere(KeyField, keep)) {
            if (grid->gridModel()->dataRowCount() > 0)
                grid->selectWhere(KeyField, grid->gridModel()->value(0, KeyField));
        }
    }
    // Goes down one level per call and ends at the reasons. With id 0 a lower list keeps its own
    // current row if that still exists under the new parent.
    if (level == GroupLevel)
        reload(CriterionLevel, 0);
    else if (level == CriterionLevel)
        reload(ReasonLevel, 0);
}

void TFrm_BakimKriterTanimlama::add(Level level)
{
    const int parent = parentOf(level);
    if (level == CriterionLevel && parent == 0) {
        Dialogs::warning(QStringLiteral("Grup Seçiniz!"));
        return;
    }
    if (level == ReasonLevel && parent == 0) {
        Dialogs::warning(QStringLiteral("Kriter Seçiniz!"));
        return;
    }
    // Id 0 makes the dialog add an item; savedId then gives the new id, so the fresh row becomes
    // current.
    TFrm_BakimKriterTanimEkle w(level, 0, parent, this);
    if (w.exec() == QDialog::Accepted)
        reload(level, w.savedId());
}

void TFrm_BakimKriterTanimlama::edit(Level level)
{
    const int id = gridOf(level)->currentValue(KeyField).toInt();
    if (id == 0)
        return;
    TFrm_BakimKriterTanimEkle w(level, id, parentOf(level), this);
    if (w.exec() == QDialog::Accepted)
        reload(level, id);
}

void TFrm_BakimKriterTanimlama::remove(Level level)
{
    const int id = gridOf(level)->currentValue(KeyField).toInt();
    if (id == 0)
        return;
    if (Dialogs::messageBox(Dialogs::DeleteQuestion, Dialogs::Question) != Dialogs::Yes)
        return;
    ChecklistDefinitions::remove(*TDataModul::instance(), level, id);
    // The deleted row is still current in the grid, so its id is looked up in vain and the first
    // row is selected. If 7 is deleted from 4, 7, 9, the list ends on 4.
    reload(level, 0);
}

void TFrm_BakimKriterTanimlama::move(Level level, bool up)
{
    const int id = gridOf(level)->currentValue(KeyField).toInt();
    if (id == 0)
        return;
    // On false the lists stay as they are. Otherwise the reload follows the id, so the item stays
    // current at its new place and can be moved again.
    if (ChecklistDefinitions::move(*TDataModul::instance(), level, id, up))
        reload(level, id);
}
