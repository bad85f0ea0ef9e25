/*
 * Edits one criterion. The constructor builds the inputs, load() fills them when an id is given,
 * and save() gathers them into a SiteFeatures::Criterion, stores it and closes the dialog as
 * accepted. Each elevator type row carries its code id as user data, and that id, not the row's
 * text or position, ties the list to the stored criterion. An id of 0 stands for a criterion that
 * is not stored yet.
 */
#include "masterdata/ui/TFrm_Tesis_Ozellik_KriterEdit.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "frame/DataModule.h"
#include "frame/Dialogs.h"
#include "frame/Rights.h"
#include "frame/ui/Action.h"
#include "frame/ui/Form.h"
#include "frame/ui/InputLimits.h"
#include "frame/ui/Require.h"
#include "masterdata/Lookups.h"
#include "masterdata/SiteFeatures.h"

TFrm_Tesis_Ozellik_KriterEdit::TFrm_Tesis_Ozellik_KriterEdit(int id, int groupId, const QString &groupName, QWidget *parent)
    : TFrm_Inherited(parent)
    , m_id(id)
    , m_groupId(groupId)
{
    setObjectName(QStringLiteral("Frm_Tesis_Ozellik_KriterEdit"));
    setRightsScreen(SiteFeatures::DefinitionScreen);
    setWindowTitle(QStringLiteral("Tesis Özellik - Kriter"));
    buildForm();
    // Shows the caller's group name at once; load() replaces it with the stored one for an
    // existing criterion.
    txtGrup->setText(groupName);
    Action::connect(btnKaydet, &QPushButton::clicked, this, {SiteFeatures::DefinitionScreen, Rights::Write},
                    [this] { save(); });
    connect(btnKapat, &QPushButton::clicked, this, &QDialog::reject);
    // Filling comes before watchChanges(), and markClean() comes last, so the loaded values are
    // the starting state and not an edit.
    Action::run([this] { load(); });
    watchChanges(this, btnKaydet);
    markClean();
}

void TFrm_Tesis_Ozellik_KriterEdit::buildForm()
{
    auto *grid = new QGridLayout;
    txtGrup = Form::lineEdit(grid, QStringLiteral("Grup"), QStringLiteral("txtGrup"));
    txtGrup->setReadOnly(true);
    txtGrup->setProperty("tag", 999);
    txtGrup->setFocusPolicy(Qt::NoFocus);
    txtKriterAdi = Form::lineEdit(grid, QStringLiteral("Kriter Adı"), QStringLiteral("txtKriterAdi"));
    chkCE = new QCheckBox(QStringLiteral("CE Belgeli Emniyet Komponenti"));
    chkCE->setObjectName(QStringLiteral("chkCE"));
    // rowCount() is one past the last used row, so the check box gets a row of its own.
    grid->addWidget(chkCE, grid->rowCount(), 1);
    lstAsansorTipi = Form::addRow(grid, QStringLiteral("Asansör Tipi"), new QListWidget, QStringLiteral("lstAsansorTipi"));
    lstAsansorTipi->setMinimumHeight(110);
    Form::captionAtTop(grid, lstAsansorTipi);
    memDegerler = Form::addRow(grid, QStringLiteral("Değerler\n(her satıra bir değer)"), new QPlainTextEdit,
                               QStringLiteral("memDegerler"));
    // Tab moves on to the next input instead of putting a tab character into a value.
    memDegerler->setTabChangesFocus(true);
    memDegerler->setMinimumHeight(130);
    Form::captionAtTop(grid, memDegerler);
    grid->setColumnStretch(1, 1);
    grid->setRowStretch(grid->rowCount() - 1, 1);

    btnKaydet = Form::button(QStringLiteral("Kaydet"), QStringLiteral("btnKaydet"));
    btnKapat = Form::button(QStringLiteral("Kapat"), QStringLiteral("btnKapat"));
    auto *root = new QVBoxLayout(this);
    root->addLayout(grid, 1);
    root->addLayout(Form::buttonRow({}, {btnKaydet, btnKapat}));
    resize(500, 460);
}

void TFrm_Tesis_Ozellik_KriterEdit::load()
{
    TDataModul &dm = *TDataModul::instance();
    InputLimits::company(dm, QStringLiteral("tesis_ozellik_kriter"), {{txtKriterAdi, QStringLiteral("KriterAdi")}});
    for (const auto &[text, typeId] : Lookups::codes(dm, SiteFeatures::ElevatorTypeCodes)) {
        // Entries with id 0 get no row, so a checked row yields a real type id.
        if (typeId == 0)
            continue;
        auto *item = new QListWidgetItem(text, lstAsansorTipi);
        item->setData(Qt::UserRole, typeId);
        // Without ItemIsSelectable a row can be checked but not selected; the check state alone
        // carries the choice.
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Unchecked);
    }
    if (m_id == 0)
        return;
    const std::optional<SiteFeatures::Criterion> c = SiteFeatures::criterion(dm, m_id);
    // When the id finds no record, it falls back to 0, so save() stores a new criterion in the
    // group the caller gave.
    if (!c) {
        m_id = 0;
        return;
    }
    // The stored group replaces the constructor's, so saving keeps an existing criterion in its
    // own group.
    m_groupId = c->groupId;
    txtGrup->setText(c->groupName);
    txtKriterAdi->setText(c->name);
    chkCE->setChecked(c->ce);
    for (int typeId : c->elevatorTypes)
        checkElevatorType(typeId);
    memDegerler->setPlainText(c->values.join(u'\n'));
}

// Searches the rows for the code id and stops at the first match; an unknown id leaves the list
// unchanged.
bool TFrm_Tesis_Ozellik_KriterEdit::checkElevatorType(int typeId, bool checked)
{
    for (int i = 0; i < lstAsansorTipi->count(); ++i)
        if (lstAsansorTipi->item(i)->data(Qt::UserRole).toInt() == typeId) {
            lstAsansorTipi->item(i)->setCheckState(checked ? Qt::Checked : Qt::Unchecked);
            return true;
        }
    return false;
}

void TFrm_Tesis_Ozellik_KriterEdit::save()
{
    Require::text(this, txtKriterAdi, QStringLiteral("Kriter Adı Giriniz!"));
    SiteFeatures::Criterion c;
    c.id = m_id;
    c.groupId = m_groupId;
    c.name = txtKriterAdi->text();
    c.ce = chkCE->isChecked();
    for (int i = 0; i < lstAsansorTipi->count(); ++i)
        if (lstAsansorTipi->item(i)->checkState() == Qt::Checked)
            c.elevatorTypes << lstAsansorTipi->item(i)->data(Qt::UserRole).toInt();
    // Tested before anything is stored; returning here keeps the dialog open with the inputs as
    // they are.
    if (c.elevatorTypes.isEmpty()) {
        Dialogs::warning(QStringLiteral("Asansör Tipi seçiniz!"));
        lstAsansorTipi->setFocus();
        return;
    }
    c.values = SiteFeatures::valuesFromLines(memDegerler->toPlainText());
    m_savedId = SiteFeatures::saveCriterion(*TDataModul::instance(), c);
    // From here on the dialog stands for the stored record, also when it began with id 0.
    m_id = m_savedId;
    markClean();
    accept();
}
