/*
 * Edits one site's value for one criterion. The constructor builds the widgets, then load() reads
 * the criterion and the stored row into m_criterion and m_detail; these decide which value field
 * shows, which brands are offered and what save() writes. Models hang on the selected brand, so
 * the brand is filled first and a change of brand refills the models. Text missing from a list
 * goes to addBrand() or addModel(), which save the new definition at once, apart from "Kaydet".
 * After save() has accepted the dialog, savedId() gives the row's id.
 */
#include "masterdata/ui/TFrm_Tesis_OzellikDetay.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include "frame/DataModule.h"
#include "frame/Dialogs.h"
#include "frame/Rights.h"
#include "frame/ui/Action.h"
#include "frame/ui/Form.h"
#include "frame/ui/InputLimits.h"
#include "frame/ui/LookupCombo.h"

using SiteFeatures::Level;

namespace {

// Puts a blank entry with id 0 in front, so that a brand or model can be cleared again; two items
// give three entries.
LookupCombo::Items comboItems(const QList<SiteFeatures::Item> &items)
{
    LookupCombo::Items out{{QString(), 0}};
    for (const SiteFeatures::Item &i : items)
        out.append({i.name, i.id});
    return out;
}

} // namespace

TFrm_Tesis_OzellikDetay::TFrm_Tesis_OzellikDetay(int siteId, int criterionId, QWidget *parent)
    : TFrm_Inherited(parent)
{
    setObjectName(QStringLiteral("Frm_Tesis_OzellikDetay"));
    setRightsScreen(SiteFeatures::SiteScreen);
    setWindowTitle(QStringLiteral("Tesis Teknik Özellik"));
    // Only the two keys are known here; load() uses them to fetch the rest of the row.
    m_detail.siteId = siteId;
    m_detail.criterionId = criterionId;
    buildForm();

    Action::connect(btnKaydet, &QPushButton::clicked, this, {SiteFeatures::SiteScreen, Rights::Write}, [this] { save(); });
    connect(btnKapat, &QPushButton::clicked, this, &QDialog::reject);
    // Another brand makes the chosen model meaningless, so the models are refilled with nothing
    // selected.
    Action::connect(cmbMarka, &QComboBox::currentIndexChanged, this, [this] { fillModels(0); });
    cmbMarka->setMissingTextHandler([this](const QString &text) { Action::run([this, text] { addBrand(text); }); });
    cmbModel->setMissingTextHandler([this](const QString &text) { Action::run([this, text] { addModel(text); }); });
    Action::run([this] { load(); });
    // Comes after load(), so that filling the fields is not taken for an edit by the user.
    watchChanges(this, btnKaydet);
    markClean();
}

void TFrm_Tesis_OzellikDetay::buildForm()
{
    auto *grid = new QGridLayout;
    cmbMarka = Form::addRow(grid, QStringLiteral("Marka"), new LookupCombo, QStringLiteral("cmbMarka"));
    cmbModel = Form::addRow(grid, QStringLiteral("Model"), new LookupCombo, QStringLiteral("cmbModel"));
    cmbDeger = Form::addRow(grid, QStringLiteral("Değer"), new QComboBox, QStringLiteral("cmbDeger"));
    // Shares the last grid cell with cmbDeger; load() leaves just one of the two visible.
    txtDeger = new QLineEdit;
    txtDeger->setObjectName(QStringLiteral("txtDeger"));
    grid->addWidget(txtDeger, grid->rowCount() - 1, 1);
    grid->setColumnStretch(1, 1);

    grpCE = new QGroupBox(QStringLiteral("CE Belgeli Emniyet Komponenti"));
    grpCE->setObjectName(QStringLiteral("grpCE"));
    auto *ce = new QGridLayout(grpCE);
    txtSeriNo = Form::lineEdit(ce, QStringLiteral("Seri No"), QStringLiteral("txtSeriNo"));
    txtSertifikaNo = Form::lineEdit(ce, QStringLiteral("Sertifika (Uygunluk Beyan) No"), QStringLiteral("txtSertifikaNo"));
    txtIzlemeNo = Form::lineEdit(ce, QStringLiteral("Onaylanmış Kuruluş / No"), QStringLiteral("txtIzlemeNo"));
    ce->setColumnStretch(1, 1);

    btnKaydet = Form::button(QStringLiteral("Kaydet"), QStringLiteral("btnKaydet"));
    btnKapat = Form::button(QStringLiteral("Kapat"), QStringLiteral("btnKapat"));
    auto *root = new QVBoxLayout(this);
    root->addLayout(grid);
    root->addWidget(grpCE);
    root->addLayout(Form::buttonRow({}, {btnKaydet, btnKapat}));
    resize(520, 260);
}

void TFrm_Tesis_OzellikDetay::load()
{
    TDataModul &dm = *TDataModul::instance();
    InputLimits::company(dm, QStringLiteral("tesis_ozellik_detay"),
                         {{txtDeger, QStringLiteral("Detay")}, {txtSeriNo, QStringLiteral("SeriNo")},
                          {txtSertifikaNo, QStringLiteral("SertifikaNo")}, {txtIzlemeNo, QStringLiteral("IzlemeNo")}});
    InputLimits::company(dm, QStringLiteral("tesis_ozellik_marka"), {{cmbMarka, QStringLiteral("MarkaAdi")}});
    InputLimits::company(dm, QStringLiteral("tesis_ozellik_model"), {{cmbModel, QStringLiteral("ModelAdi")}});

    // When no criterion is found, m_criterion keeps its default values.
    if (const std::optional<SiteFeatures::Criterion> c = SiteFeatures::criterion(dm, m_detail.criterionId))
        m_criterion = *c;
    setWindowTitle(m_criterion.groupName + QStringLiteral(" - ") + m_criterion.name);
    // The whole struct is replaced; both keys are read from the old one before the assignment.
    m_detail = SiteFeatures::detail(dm, m_detail.siteId, m_detail.criterionId);

    // The order matters: fillModels() reads the brand selected in cmbMarka. fillBrands() blocks
    // that combo's signals, so the stored model has to be passed on explicitly here.
    fillBrands(m_detail.brandId);
    fillModels(m_detail.modelId);

    const bool listed = !m_criterion.values.isEmpty();
    cmbDeger->setVisible(listed);
    txtDeger->setVisible(!listed);
    if (listed) {
        // The blank entry at index 0 stands for no value.
        cmbDeger->addItem(QString());
        cmbDeger->addItems(m_criterion.values);
        // A value kept from before the list changed stays as it is.
        if (!m_detail.value.isEmpty() && cmbDeger->findText(m_detail.value, Qt::MatchFixedString) < 0)
            cmbDeger->addItem(m_detail.value);
        // The match ignores case. With the values "Var" and "Yok" at 1 and 2, a stored "var"
        // selects 1 and is saved back as "Var", while a stored "Eski" was appended above and
        // selects 3. qMax turns a failed search (-1) into the blank entry.
        cmbDeger->setCurrentIndex(qMax(0, cmbDeger->findText(m_detail.value, Qt::MatchFixedString)));
    } else {
        txtDeger->setText(m_detail.value);
    }
    grpCE->setVisible(m_criterion.ce);
    txtSeriNo->setText(m_detail.serialNo);
    txtSertifikaNo->setText(m_detail.certificateNo);
    txtIzlemeNo->setText(m_detail.notifiedBody);
    // The window is as tall as its fields (with or without the CE numbers); only its width changes.
    setMaximumHeight(sizeHint().height());
}

// Signals are blocked because the refill would otherwise trigger fillModels(0) and drop the model.
// A caller that changes the brand must therefore refill the models itself.
void TFrm_Tesis_OzellikDetay::fillBrands(int selectId)
{
    const QSignalBlocker quiet(cmbMarka);
    cmbMarka->setItems(comboItems(SiteFeatures::items(*TDataModul::instance(), Level::Brand, m_criterion.groupId, selectId)));
    cmbMarka->selectId(selectId);
}

// Lists the models of the brand now selected in cmbMarka. Without a brand the list is left empty,
// without even the blank entry; a selectId of 0 means no model.
void TFrm_Tesis_OzellikDetay::fillModels(int selectId)
{
    const QSignalBlocker quiet(cmbModel);
    const int brandId = cmbMarka->selectedId();
    cmbModel->setItems(brandId > 0 ? comboItems(SiteFeatures::items(*TDataModul::instance(), Level::Model, brandId, selectId))
                                   : LookupCombo::Items{});
    cmbModel->selectId(selectId);
}

// Saves the brand under the criterion's group after a confirmation, then reloads the list with the
// new id selected. The brand stays defined even if the dialog is closed with "Kapat" afterwards.
void TFrm_Tesis_OzellikDetay::addBrand(const QString &text)
{
    if (Dialogs::messageBox(text + QStringLiteral(" Eklensin mi?"), Dialogs::Question) != Dialogs::Yes)
        return;
    Action::run({SiteFeatures::DefinitionScreen, Rights::Write}, [&] {
        const int id = SiteFeatures::saveBrand(*TDataModul::instance(), 0, m_criterion.groupId, text);
        fillBrands(id);
        // Needed because fillBrands() keeps the change of brand silent; the old brand's models
        // would stay listed.
        fillModels(0);
    });
}

void TFrm_Tesis_OzellikDetay::addModel(const QString &text)
{
    // A model is stored under its brand, so one must be selected before the question is asked.
    const int brandId = cmbMarka->selectedId();
    if (brandId <= 0) {
        Dialogs::warning(QStringLiteral("Model Eklemek için öncelikle Marka Seçiniz!"));
        return;
    }
    if (Dialogs::messageBox(text + QStringLiteral(" Eklensin mi?"), Dialogs::Question) != Dialogs::Yes)
        return;
    Action::run({SiteFeatures::DefinitionScreen, Rights::Write}, [&] {
        const int id = SiteFeatures::saveModel(*TDataModul::instance(), 0, brandId, text);
        fillModels(id);
    });
}

// Works on a copy, so m_detail keeps the loaded state if saveDetail() throws. The copy also
// carries over what the dialog does not edit: the keys, the row id and, for criteria without CE,
// the stored numbers.
void TFrm_Tesis_OzellikDetay::save()
{
    SiteFeatures::Detail d = m_detail;
    d.brandId = cmbMarka->selectedId();
    // A model is never kept without its brand.
    d.modelId = d.brandId > 0 ? cmbModel->selectedId() : 0;
    // The same test as in load(), so the value comes from the field that is visible.
    d.value = m_criterion.values.isEmpty() ? txtDeger->text() : cmbDeger->currentText();
    if (m_criterion.ce) {
        d.serialNo = txtSeriNo->text();
        d.certificateNo = txtSertifikaNo->text();
        d.notifiedBody = txtIzlemeNo->text();
    }
    d.id = SiteFeatures::saveDetail(*TDataModul::instance(), d);
    // Taken over with the returned id, which savedId() reports to the caller.
    m_detail = d;
    markClean();
    accept();
}
