/*
 * Applies one set of changes to a fixed list of work orders. The constructor builds three pairs of
 * a check box and an editor and links them so that entering a value ticks its box. save() checks
 * the ticked pairs, gathers them in one WorkOrders::BulkChange, asks for confirmation and hands
 * the change and the ids to WorkOrders::bulkUpdate(). The second constructor turns a text of ids
 * into the list and delegates to the first, so both ways of opening share the same set-up.
 */
#include "service/ui/TFrm_IsEmri_TopluEdit.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QPushButton>
#include <QVBoxLayout>

#include "frame/DataModule.h"
#include "frame/Dialogs.h"
#include "frame/Rights.h"
#include "frame/ui/Action.h"
#include "frame/ui/Editors.h"
#include "frame/ui/Form.h"
#include "frame/ui/LookupCombo.h"
#include "masterdata/Lookups.h"
#include "service/WorkOrders.h"

namespace {

QCheckBox *tick(const QString &caption, const QString &name)
{
    auto *c = new QCheckBox(caption);
    c->setObjectName(name);
    return c;
}

} // namespace

TFrm_IsEmri_TopluEdit::TFrm_IsEmri_TopluEdit(const QList<int> &ids, QWidget *parent)
    : TFrm_Inherited(parent)
    , m_ids(ids)
{
    setObjectName(QStringLiteral("Frm_IsEmri_TopluEdit"));
    setRightsScreen(WorkOrders::Screen);
    setWindowTitle(QStringLiteral("İkaz ve İş Emirleri Toplu Düzenleme"));

    chkPersonel = tick(QStringLiteral("Verilen Personel"), QStringLiteral("chkPersonel"));
    cmbPersonel = Form::lookupCombo(QStringLiteral("cmbPersonel"));
    chkPlanTarih = tick(QStringLiteral("Planlanan Tarih"), QStringLiteral("chkPlanTarih"));
    dtpPlanTarih = new DateEdit;
    dtpPlanTarih->setObjectName(QStringLiteral("dtpPlanTarih"));
    // Starts without a date, so save() can tell through isEmpty() that a ticked field was never
    // filled in.
    dtpPlanTarih->clearDate();
    chkEmrTarih = tick(QStringLiteral("Emir Tarihi"), QStringLiteral("chkEmrTarih"));
    dtpEmrTarih = new DateEdit;
    dtpEmrTarih->setObjectName(QStringLiteral("dtpEmrTarih"));
    dtpEmrTarih->clearDate();
    btnKaydet = Form::button(QStringLiteral("Kaydet"), QStringLiteral("btnKaydet"));
    btnKapat = Form::button(QStringLiteral("Kapat"), QStringLiteral("btnKapat"));

    auto *g = new QGridLayout;
    g->addWidget(chkPersonel, 0, 0);
    g->addWidget(cmbPersonel, 0, 1);
    g->addWidget(chkPlanTarih, 1, 0);
    g->addWidget(dtpPlanTarih, 1, 1);
    g->addWidget(chkEmrTarih, 2, 0);
    g->addWidget(dtpEmrTarih, 2, 1);
    g->setColumnStretch(1, 1);
    auto *root = new QVBoxLayout(this);
    root->addLayout(g);
    root->addStretch(1);
    root->addLayout(Form::buttonRow({}, {btnKaydet, btnKapat}));
    resize(440, 190);

    // Filled before the handlers below are connected, so index changes made while the list loads
    // cannot tick the box.
    cmbPersonel->setItems(Lookups::staff(*TDataModul::instance(), Lookups::AnyDuty, true));
    // setting a value ticks its field
    connect(cmbPersonel, &QComboBox::currentIndexChanged, this, [this] {
        // The link works one way. Going back to an entry with id 0 leaves the box ticked, and
        // save() then asks for a staff member instead of dropping the field.
        if (cmbPersonel->selectedId() > 0)
            chkPersonel->setChecked(true);
    });
    connect(dtpPlanTarih, &QDateEdit::dateChanged, this, [this] {
        if (!dtpPlanTarih->isEmpty())
            chkPlanTarih->setChecked(true);
    });
    connect(dtpEmrTarih, &QDateEdit::dateChanged, this, [this] {
        if (!dtpEmrTarih->isEmpty())
            chkEmrTarih->setChecked(true);
    });
    // save() leaves by exception when it refuses, and Qt does not allow exceptions to escape from
    // a slot, so this button goes through Action::connect, unlike the close button.
    Action::connect(btnKaydet, &QPushButton::clicked, this, {WorkOrders::Screen, Rights::Write}, [this] { save(); });
    connect(btnKapat, &QPushButton::clicked, this, &QDialog::reject);
}

TFrm_IsEmri_TopluEdit::TFrm_IsEmri_TopluEdit(const QString &idText, QWidget *parent)
    : TFrm_IsEmri_TopluEdit(idsFromText(idText), parent)
{
}

// Splits at commas and keeps the positive whole numbers in their order, duplicates included. "12,
// 7,,x,-3" gives 12 and 7: the empty part is skipped, "x" fails to convert and -3 is not above 0.
// A text without a usable id gives an empty list.
QList<int> TFrm_IsEmri_TopluEdit::idsFromText(const QString &text)
{
    QList<int> ids;
    for (const QString &part : text.split(u',', Qt::SkipEmptyParts)) {
        bool ok = false;
        const int id = part.trimmed().toInt(&ok);
        if (ok && id > 0)
            ids << id;
    }
    return ids;
}

// Every check comes before the question and the update, so a refusal at the third field has
// written nothing for the first two.
void TFrm_IsEmri_TopluEdit::save()
{
    // Does not return to its caller: the exception ends save(), so the lines after a refuse() call
    // may rely on the check having passed.
    const auto refuse = [](const QString &text, QWidget *field) {
        Dialogs::warning(text);
        field->setFocus();
        throw AbortAction();
    };
    if (!chkPersonel->isChecked() && !chkPlanTarih->isChecked() && !chkEmrTarih->isChecked())
        refuse(QStringLiteral("Güncellenecek alan seçiniz!"), chkPersonel);
    WorkOrders::BulkChange c;
    if (chkPersonel->isChecked()) {
        if (cmbPersonel->selectedId() == 0)
            refuse(QStringLiteral("Personel Seçiniz!"), cmbPersonel);
        c.staffId = cmbPersonel->selectedId();
    }
    if (chkPlanTarih->isChecked()) {
        if (dtpPlanTarih->isEmpty())
            refuse(QStringLiteral("Plan Tarihi Giriniz!"), dtpPlanTarih);
        c.planDate = dtpPlanTarih->value();
    }
    if (chkEmrTarih->isChecked()) {
        if (dtpEmrTarih->isEmpty())
            refuse(QStringLiteral("Emir Tarihi Giriniz!"), dtpEmrTarih);
        c.orderDate = dtpEmrTarih->value();
    }
    // Answering no keeps the window open with its input.
    if (!Dialogs::ask(WorkOrders::bulkQuestion(c)))
        return;
    // accept() is reached only when the update returns normally; an exception from it leaves the
    // window open.
    WorkOrders::bulkUpdate(*TDataModul::instance(), m_ids, c);
    accept();
}
