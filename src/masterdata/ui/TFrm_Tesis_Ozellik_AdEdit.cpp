/*
 * Edits the name of one group, brand or model. The level given to the constructor decides the
 * captions, whether a parent is shown, which table supplies the input limits and which function
 * save() calls. save() checks the name, writes it, keeps the returned id and accepts the dialog,
 * after which the caller can read savedId().
 */
#include "masterdata/ui/TFrm_Tesis_Ozellik_AdEdit.h"

#include <QGridLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "frame/DataModule.h"
#include "frame/Rights.h"
#include "frame/ui/Action.h"
#include "frame/ui/Form.h"
#include "frame/ui/InputLimits.h"
#include "frame/ui/Require.h"

using SiteFeatures::Level;

namespace {

// The result is more than a caption: the constructor also builds the column name for the input
// limits from it, so changing a text here changes that lookup too. Group is covered by the
// default.
QString levelName(Level level)
{
    switch (level) {
    case Level::Brand: return QStringLiteral("Marka");
    case Level::Model: return QStringLiteral("Model");
    default: return QStringLiteral("Grup");
    }
}

} // namespace

TFrm_Tesis_Ozellik_AdEdit::TFrm_Tesis_Ozellik_AdEdit(Level level, int id, const QString &name, int parentId,
                                                     const QString &parentName, QWidget *parent)
    : TFrm_Inherited(parent)
    , m_level(level)
    , m_id(id)
    , m_parentId(parentId)
{
    setObjectName(QStringLiteral("Frm_Tesis_Ozellik_AdEdit"));
    setRightsScreen(SiteFeatures::DefinitionScreen);
    const QString what = levelName(level);
    setWindowTitle(QStringLiteral("Tesis Özellik - ") + what);

    auto *grid = new QGridLayout;
    // A group has no parent, so txtUst stays null at that level and must not be used there.
    if (level != Level::Group) {
        txtUst = Form::lineEdit(grid, level == Level::Model ? QStringLiteral("Marka") : QStringLiteral("Grup"),
                                QStringLiteral("txtUst"));
        txtUst->setText(parentName);
        txtUst->setReadOnly(true);
        txtUst->setProperty("tag", 999);
        txtUst->setFocusPolicy(Qt::NoFocus);
    }
    txtAdi = Form::lineEdit(grid, what + QStringLiteral(" Adı"), QStringLiteral("txtAdi"));
    txtAdi->setText(name);
    txtAdi->setMinimumWidth(300);
    grid->setColumnStretch(1, 1);

    btnKaydet = Form::button(QStringLiteral("Kaydet"), QStringLiteral("btnKaydet"));
    btnKapat = Form::button(QStringLiteral("Kapat"), QStringLiteral("btnKapat"));
    auto *root = new QVBoxLayout(this);
    root->addLayout(grid);
    root->addStretch();
    root->addLayout(Form::buttonRow({}, {btnKaydet, btnKapat}));
    resize(440, 110);

    Action::connect(btnKaydet, &QPushButton::clicked, this, {SiteFeatures::DefinitionScreen, Rights::Write},
                    [this] { save(); });
    connect(btnKapat, &QPushButton::clicked, this, &QDialog::reject);
    const QString table = level == Level::Group ? QStringLiteral("tesis_ozellik_grup")
                          : level == Level::Brand ? QStringLiteral("tesis_ozellik_marka")
                                                  : QStringLiteral("tesis_ozellik_model");
    // The column name is the level's name plus "Adi": for a brand, "Marka" gives "MarkaAdi" in
    // tesis_ozellik_marka.
    Action::run([this, table, what] {
        InputLimits::company(*TDataModul::instance(), table, {{txtAdi, what + QStringLiteral("Adi")}});
    });
    watchChanges(this, btnKaydet);
    markClean();
}

void TFrm_Tesis_Ozellik_AdEdit::save()
{
    // Checked before anything is written; the message names the level, as in "Marka Adı Giriniz!".
    Require::text(this, txtAdi, levelName(m_level) + QStringLiteral(" Adı Giriniz!"));
    TDataModul &dm = *TDataModul::instance();
    // An m_id of 0 adds a row, another id renames that row. Groups are saved without a parent.
    switch (m_level) {
    case Level::Brand: m_savedId = SiteFeatures::saveBrand(dm, m_id, m_parentId, txtAdi->text()); break;
    case Level::Model: m_savedId = SiteFeatures::saveModel(dm, m_id, m_parentId, txtAdi->text()); break;
    default: m_savedId = SiteFeatures::saveGroup(dm, m_id, txtAdi->text()); break;
    }
    // From here on the dialog stands for the stored row, so a further save() would not pass 0
    // again.
    m_id = m_savedId;
    markClean();
    accept();
}
