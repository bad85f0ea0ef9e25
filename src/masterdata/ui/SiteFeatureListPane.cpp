/*
 * Drives one list of feature definitions, with the level deciding the columns, the key field, the
 * edit window and the source of the rows. Panes are chained from outside: currentChanged() tells
 * that the current row may be another one, and setParentRow() hands that row's id and name to a
 * dependent list. Adding, changing and moving end in reload() with the id concerned, so the row
 * stays current; when nothing was saved or moved, the list is not run again. Id 0 stands for "no
 * row" throughout.
 */
#include "masterdata/ui/SiteFeatureListPane.h"

#include <QPushButton>
#include <QVBoxLayout>

#include "frame/DataModule.h"
#include "frame/Dialogs.h"
#include "frame/Rights.h"
#include "frame/ui/Action.h"
#include "frame/ui/DataGrid.h"
#include "frame/ui/Form.h"
#include "masterdata/ui/TFrm_Tesis_Ozellik_AdEdit.h"
#include "masterdata/ui/TFrm_Tesis_Ozellik_KriterEdit.h"

using SiteFeatures::Level;

namespace {

constexpr int Screen = SiteFeatures::DefinitionScreen;

QList<GridColumn> columnsOf(Level level)
{
    // The key goes into a hidden column of every level, because currentId() and the reselection in
    // reload() look it up there.
    const QString key = SiteFeatures::keyField(level);
    switch (level) {
    case Level::Group:
        return {Form::column(key, QStringLiteral("Id"), -1, false), Form::column(QStringLiteral("GrupAdi"), QStringLiteral("Grup Adı"), 240)};
    case Level::Criterion: {
        GridColumn ce = Form::column(QStringLiteral("CE"), QStringLiteral("CE"), 36);
        ce.checkBox = true;
        return {Form::column(key, QStringLiteral("Id"), -1, false), Form::column(QStringLiteral("KriterAdi"), QStringLiteral("Kriter Adı"), 180),
                ce, Form::column(QStringLiteral("AsansorTipleri"), QStringLiteral("Asansör Tipleri"), 130),
                Form::column(QStringLiteral("Degerler"), QStringLiteral("Değerler"), 200)};
    }
    case Level::Brand:
        return {Form::column(key, QStringLiteral("Id"), -1, false), Form::column(QStringLiteral("MarkaAdi"), QStringLiteral("Marka Adı"), 220)};
    case Level::Model:
        return {Form::column(key, QStringLiteral("Id"), -1, false), Form::column(QStringLiteral("ModelAdi"), QStringLiteral("Model Adı"), 220)};
    }
    return {};
}

QString nameField(Level level)
{
    switch (level) {
    case Level::Criterion: return QStringLiteral("KriterAdi");
    case Level::Brand: return QStringLiteral("MarkaAdi");
    case Level::Model: return QStringLiteral("ModelAdi");
    default: return QStringLiteral("GrupAdi");
    }
}

// Adding below a list that has no parent row yet.
QString noParentText(Level level)
{
    switch (level) {
    case Level::Criterion: return QStringLiteral("Kriter Eklemek için öncelikle GRUP Ekleyiniz!");
    case Level::Brand: return QStringLiteral("Marka Eklemek için öncelikle Grup Ekleyiniz!");
    case Level::Model: return QStringLiteral("Model Eklemek için öncelikle Marka Ekleyiniz!");
    default: return QString();
    }
}

} // namespace

SiteFeatureListPane::SiteFeatureListPane(Level level, const QString &title, const QString &name, QWidget *parent)
    : QGroupBox(title, parent)
    , m_level(level)
{
    setObjectName(QStringLiteral("grp") + name);
    grdList = new DataGrid(this);
    grdList->setObjectName(QStringLiteral("grd") + name);
    grdList->setColumns(columnsOf(level));
    grdList->installPopup(QStringLiteral("Tesis_Ozellik_") + name);

    btnEkle = Form::button(QStringLiteral("Ekle"), QStringLiteral("btn%1Ekle").arg(name));
    btnDegistir = Form::button(QStringLiteral("Değiştir"), QStringLiteral("btn%1Degistir").arg(name));
    btnSil = Form::button(QStringLiteral("Sil"), QStringLiteral("btn%1Sil").arg(name));
    btnYukari = Form::button(QStringLiteral("Yukarı"), QStringLiteral("btn%1Yukari").arg(name));
    btnAsagi = Form::button(QStringLiteral("Aşağı"), QStringLiteral("btn%1Asagi").arg(name));
    auto *root = new QVBoxLayout(this);
    root->addWidget(grdList, 1);
    root->addLayout(Form::buttonRow({btnEkle, btnDegistir, btnSil}, {btnYukari, btnAsagi}));

    Action::connect(btnEkle, &QPushButton::clicked, this, {Screen, Rights::Write}, [this] { add(); });
    Action::connect(btnDegistir, &QPushButton::clicked, this, {Screen, Rights::Write}, [this] { edit(); });
    // Activating a row edits it, so it asks for the same write right as the button.
    Action::connect(grdList, &DataGrid::rowActivated, this, {Screen, Rights::Write}, [this] { edit(); });
    Action::connect(btnSil, &QPushButton::clicked, this, {Screen, Rights::Delete}, [this] { remove(); });
    Action::connect(btnYukari, &QPushButton::clicked, this, {Screen, Rights::Write}, [this] { moveCurrent(-1); });
    Action::connect(btnAsagi, &QPushButton::clicked, this, {Screen, Rights::Write}, [this] { moveCurrent(1); });
    connect(grdList, &DataGrid::currentRowChanged, this, [this] { emit currentChanged(); });
    // Groups have no parent and use 0. The other levels keep -1 until setParentRow() is called,
    // and add() refuses while their parent id is 0 or less.
    if (level == Level::Group)
        m_parentId = 0;
}

void SiteFeatureListPane::setParentRow(int parentId, const QString &parentName)
{
    // The name is stored before the early return: if the parent was only renamed, its id is
    // unchanged and the rows stay, but the edit windows still get the new name.
    m_parentName = parentName;
    // Without the hasSource() test, a first call with the initial id -1 would return here and
    // leave the list without a source.
    if (parentId == m_parentId && grdList->hasSource())
        return;
    m_parentId = parentId;
    grdList->setSource(SiteFeatures::listSource(m_level, parentId));
    grdList->reload();
    // Sent explicitly so that dependent lists follow even if the grid reports no change of its
    // current row, as may happen with an empty list.
    emit currentChanged();
}

void SiteFeatureListPane::reload(int selectId)
{
    // A list that never gets a parent, such as the groups, receives its source here on its first
    // reload.
    if (!grdList->hasSource())
        grdList->setSource(SiteFeatures::listSource(m_level, m_parentId));
    grdList->reload();
    if (selectId)
        grdList->selectWhere(SiteFeatures::keyField(m_level), selectId);
    emit currentChanged();
}

int SiteFeatureListPane::currentId() const
{
    // An invalid or null value converts to 0, which edit(), remove() and moveCurrent() take as
    // "nothing to do".
    return grdList->currentValue(SiteFeatures::keyField(m_level)).toInt();
}

QString SiteFeatureListPane::currentName() const
{
    return grdList->currentValue(nameField(m_level)).toString();
}

int SiteFeatureListPane::rowCount() const
{
    return grdList->gridModel()->dataRowCount();
}

int SiteFeatureListPane::openEdit(int id, const QString &name)
{
    // Criteria have an edit window of their own; the other three levels share the name window,
    // which is told the level. Both return through savedId().
    if (m_level == Level::Criterion) {
        TFrm_Tesis_Ozellik_KriterEdit w(id, m_parentId, m_parentName, window());
        w.exec();
        return w.savedId();
    }
    TFrm_Tesis_Ozellik_AdEdit w(m_level, id, name, m_parentId, m_parentName, window());
    w.exec();
    return w.savedId();
}

void SiteFeatureListPane::add()
{
    if (m_level != Level::Group && m_parentId <= 0) {
        Dialogs::warning(noParentText(m_level));
        return;
    }
    // Id 0 asks the window for a new row. A result of 0 means nothing was saved, and the list is
    // left alone.
    if (const int id = openEdit(0, QString()))
        reload(id);
}

void SiteFeatureListPane::edit()
{
    const int id = currentId();
    if (id == 0)
        return;
    if (const int saved = openEdit(id, currentName()))
        reload(saved);
}

void SiteFeatureListPane::remove()
{
    const int id = currentId();
    if (id == 0)
        return;
    if (Dialogs::messageBox(Dialogs::DeleteQuestion, Dialogs::Question) != Dialogs::Yes)
        return;
    SiteFeatures::remove(*TDataModul::instance(), m_level, id);
    // The current row is dropped first, since reload() without an id would otherwise try to return
    // to the row just deleted.
    grdList->clearCurrent();
    reload();
}

void SiteFeatureListPane::moveCurrent(int step)
{
    const int id = currentId();
    if (id == 0)
        return;
    // The step is -1 for up and 1 for down. The list is run again only if the move took place, and
    // the moved row stays current.
    if (SiteFeatures::move(*TDataModul::instance(), m_level, id, step))
        reload(id);
}
