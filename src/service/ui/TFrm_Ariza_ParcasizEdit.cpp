/*
 * Edits one repair line that carries no stock part: a definition from the combo and, where that
 * definition needs it, a place. The constructor fills the definitions and then the stored line,
 * and save() writes both values and accepts the dialog, which is how open() knows it succeeded.
 * m_definitions is the cached list that definitionChosen() searches to switch the place field on
 * or off. That enabled state then serves save() as the rule for whether a place is required. While
 * m_loading is set, index changes made by code do not count as a choice by the user.
 */
#include "service/ui/TFrm_Ariza_ParcasizEdit.h"

#include <QGridLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "frame/DataModule.h"
#include "frame/Db.h"
#include "frame/Dialogs.h"
#include "frame/Rights.h"
#include "frame/ui/Action.h"
#include "frame/ui/Form.h"
#include "frame/ui/LookupCombo.h"
#include "service/ServiceRecords.h"
#include "service/ui/TFrm_Tanim_ArizaParcasiz.h"

TFrm_Ariza_ParcasizEdit::TFrm_Ariza_ParcasizEdit(int recordId, int lineId, QWidget *parent)
    : TFrm_Inherited(parent)
    , m_recordId(recordId)
    , m_lineId(lineId)
{
    setObjectName(QStringLiteral("Frm_Ariza_ParcasizEdit"));
    setRightsScreen(ServiceRecords::FaultScreen);
    setWindowTitle(QStringLiteral("Parçasız Arıza Giderme"));

    auto *g = new QGridLayout;
    g->setColumnStretch(1, 1);
    cmbArizaTanimi = Form::addRow(g, QStringLiteral("Arıza Tanımı"), new LookupCombo, QStringLiteral("cmbArizaTanimi"));
    cmbArizaTanimi->setEditable(true);
    txtTakilanYer = Form::lineEdit(g, QStringLiteral("Takılan Yer"), QStringLiteral("txtTakilanYer"));
    txtTakilanYer->setEnabled(false);
    btnKaydet = Form::button(QStringLiteral("Kaydet"), QStringLiteral("btnKaydet"));
    btnKapat = Form::button(QStringLiteral("Kapat"), QStringLiteral("btnKapat"));
    auto *root = new QVBoxLayout(this);
    root->addLayout(g);
    root->addStretch(1);
    root->addLayout(Form::buttonRow({}, {btnKaydet, btnKapat}));
    resize(560, 170);

    connect(cmbArizaTanimi, &QComboBox::currentIndexChanged, this, [this] {
        if (!m_loading)
            definitionChosen();
    });
    cmbArizaTanimi->setMissingTextHandler([this](const QString &text) { Action::run([this, text] { definitionTyped(text); }); });
    Action::connect(btnKaydet, &QPushButton::clicked, this, {ServiceRecords::FaultScreen, Rights::Write}, [this] { save(); });
    connect(btnKapat, &QPushButton::clicked, this, &QDialog::reject);

    Action::run([this] {
        fillDefinitions();
        if (m_lineId <= 0)
            return;
        const std::optional<ServiceRecords::Line> l = ServiceRecords::line(*TDataModul::instance(), m_lineId);
        if (!l) {
            // Dropping the id turns the window into one for a new line, so a later save does not
            // address the line that was not found.
            m_lineId = 0;
            Dialogs::warning(QStringLiteral("Arıza satırı bulunamadı; başka bir bilgisayardan silinmiş olabilir."));
            return;
        }
        // The flag keeps definitionChosen() out of the way: here the place and its enabled state
        // come from the stored line.
        m_loading = true;
        cmbArizaTanimi->selectId(l->stockId);
        m_loading = false;
        txtTakilanYer->setText(l->place);
        txtTakilanYer->setEnabled(!l->place.trimmed().isEmpty());
    });
    watchChanges(this, btnKaydet);
}

bool TFrm_Ariza_ParcasizEdit::open(QWidget *parent, int recordId, int lineId, int *savedLineId)
{
    TFrm_Ariza_ParcasizEdit w(recordId, lineId, parent);
    const bool saved = w.exec() == QDialog::Accepted;
    // The caller's variable is written only after an accepted save; on cancel it keeps its old
    // value.
    if (saved && savedLineId)
        *savedLineId = w.lineId();
    return saved;
}

void TFrm_Ariza_ParcasizEdit::fillDefinitions()
{
    m_definitions = FaultSite::repairDefinitions(*TDataModul::instance());
    LookupCombo::Items items;
    for (const FaultSite::RepairDefinition &d : m_definitions)
        items.append({d.text, d.id});
    // The previous flag is kept and put back, so a call made during a load does not end that
    // load's muting. Without the muting, replacing the items could move the index and clear the
    // place.
    const bool loading = m_loading;
    m_loading = true;
    cmbArizaTanimi->setItems(items);
    m_loading = loading;
}

// An id that is not in the list counts as needing no place. Moving from a definition with a place
// to one without also empties the field, so the old text cannot be saved with the new definition.
void TFrm_Ariza_ParcasizEdit::definitionChosen()
{
    const int id = cmbArizaTanimi->selectedId();
    bool needsPlace = false;
    for (const FaultSite::RepairDefinition &d : m_definitions)
        if (d.id == id)
            needsPlace = d.needsPlace;
    txtTakilanYer->setEnabled(needsPlace);
    if (!needsPlace)
        txtTakilanYer->clear();
}

void TFrm_Ariza_ParcasizEdit::definitionTyped(const QString &text)
{
    if (!Dialogs::ask(text + QStringLiteral(" Eklensin mi?")))
        return;
    Action::run({ServiceRecords::DefinitionScreen, Rights::Write}, [this, text] {
        TFrm_Tanim_ArizaParcasiz definitions(text, this);
        definitions.exec();
        fillDefinitions();
        cmbArizaTanimi->selectText(text);
        // Called directly because selectText() raises no index change when the entry is already
        // current. Running twice does no harm, as the result depends only on the selected id.
        definitionChosen();
    });
}

void TFrm_Ariza_ParcasizEdit::save()
{
    const int id = cmbArizaTanimi->selectedId();
    if (id <= 0) {
        Dialogs::error(QStringLiteral("Arıza Tanımı Seçiniz!"));
        cmbArizaTanimi->setFocus();
        return;
    }
    if (txtTakilanYer->isEnabled() && txtTakilanYer->text().trimmed().isEmpty()) {
        Dialogs::error(QStringLiteral("Yer Belirtmek Zorundasınız!"));
        txtTakilanYer->setFocus();
        return;
    }
    try {
        // The returned id replaces m_lineId, so a new line goes in as 0 and open() can hand back
        // its real id. On either exception the window stays open with the input kept.
        m_lineId = ServiceRecords::saveRepairLine(*TDataModul::instance(), m_recordId, m_lineId, id,
                                                  cmbArizaTanimi->currentText().trimmed(), txtTakilanYer->text().trimmed());
    } catch (const DbError &e) {
        Dialogs::error(QStringLiteral("HATA : ") + e.message());
        return;
    } catch (const Refusal &r) {
        Dialogs::error(QStringLiteral("HATA : ") + r.text());
        return;
    }
    markClean();
    accept();
}
