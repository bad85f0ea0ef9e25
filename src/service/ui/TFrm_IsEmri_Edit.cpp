/*
 * Edits one order of a site, new or stored. The constructor fills the lists, loads the order or
 * the presets of a new one, then connects the signals and marks the window clean. The chosen kind
 * rules the other inputs: kindChosen() enables, clears or presets them, after loading as well as
 * on a click, and monthChosen() writes the standard description. m_loading keeps values set by
 * code from being taken for the user's. save() turns the inputs into an Order, has it checked,
 * stores it and closes; open() hands the saved id to the caller.
 */
#include "service/ui/TFrm_IsEmri_Edit.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include "frame/DataModule.h"
#include "frame/Dialogs.h"
#include "frame/Rights.h"
#include "frame/Session.h"
#include "frame/TextHelpers.h"
#include "frame/ui/Action.h"
#include "frame/ui/Editors.h"
#include "frame/ui/Form.h"
#include "frame/ui/LookupCombo.h"
#include "masterdata/CustomerStore.h"
#include "masterdata/Lookups.h"
#include "masterdata/ui/TFrm_Tesis_Arama.h"
#include "service/FaultSite.h"
#include "service/ui/RecordWindows.h"
#include "service/ui/TFrm_ArzBkm_Diger_Personel.h"

namespace {

using WorkOrders::Screen;

// The kind of work-order rows in the extra-staff window.
constexpr int ExtraStaffKind = 3;

QRadioButton *radio(const QString &caption, const QString &name)
{
    auto *r = new QRadioButton(caption);
    r->setObjectName(name);
    return r;
}

DateEdit *dateEdit(const QString &name)
{
    auto *d = new DateEdit;
    d->setObjectName(name);
    d->clearDate();
    return d;
}

} // namespace

TFrm_IsEmri_Edit::TFrm_IsEmri_Edit(int id, QWidget *parent)
    : TFrm_Inherited(parent)
    , m_id(id)
{
    setObjectName(QStringLiteral("Frm_IsEmri_Edit"));
    setRightsScreen(Screen);
    setWindowTitle(QStringLiteral("İkaz ve İş Emri Bilgileri"));

    btnDigerPersonel = Form::button(QStringLiteral("Diğer Personel"), QStringLiteral("btnDigerPersonel"));
    btnKaydet = Form::button(QStringLiteral("Kaydet"), QStringLiteral("btnKaydet"));
    btnKapat = Form::button(QStringLiteral("Kapat"), QStringLiteral("btnKapat"));

    auto *root = new QVBoxLayout(this);
    root->addWidget(buildSiteBox());
    root->addWidget(buildOrderBox(), 1);
    root->addLayout(Form::buttonRow({btnDigerPersonel}, {btnKaydet, btnKapat}));
    resize(760, 620);

    TDataModul &dm = *TDataModul::instance();
    // The lists have to be filled before the order is loaded, because selectId() looks for its
    // entry among them.
    const LookupCombo::Items staff = Lookups::staff(dm, Lookups::AnyDuty, true);
    cmbPersonel->setItems(staff);
    cmbHazirlayan->setItems(staff);
    // The blank entry with id 0 stands for no month; kindChosen() selects it for the kinds that
    // have none.
    LookupCombo::Items months{{QString(), 0}};
    for (int m = 1; m <= 12; ++m)
        months << qMakePair(TextHelpers::monthName(m), m);
    cmbBakimAy->setItems(months);

    if (m_id > 0)
        loadOrder(m_id);
    else
        loadNew();
    connectActions();
    watchChanges(this, btnKaydet);
    // Presets made while loading, such as today's dates, must not count as changes by the user, so
    // this is the last step.
    markClean();
}

// An argument that is not a number converts to 0 and opens a new order.
TFrm_IsEmri_Edit::TFrm_IsEmri_Edit(const QVariant &argument, QWidget *parent)
    : TFrm_IsEmri_Edit(argument.toInt(), parent)
{
}

int TFrm_IsEmri_Edit::open(QWidget *parent, int id)
{
    TFrm_IsEmri_Edit w(id, parent);
    w.exec();
    return w.savedId();
}

QWidget *TFrm_IsEmri_Edit::buildSiteBox()
{
    auto *box = new QGroupBox(QStringLiteral("Tesis"));
    box->setObjectName(QStringLiteral("grpTesis"));
    auto *g = new QGridLayout(box);
    btnTesisAra = Form::button(QStringLiteral("Tesis Ara"), QStringLiteral("btnTesisAra"));
    // The site's texts are for display; the order's site is m_siteId, which loadOrder() and
    // chooseSite() set together with them.
    txtCariKod = RecordWindows::shownOnly(new QLineEdit);
    txtUnvani = RecordWindows::shownOnly(new QLineEdit);
    txtTesisKodu = RecordWindows::shownOnly(new QLineEdit);
    txtTesisAdi = RecordWindows::shownOnly(new QLineEdit);
    g->addWidget(Form::caption(QStringLiteral("Cari"), txtCariKod, QStringLiteral("lblCariKod")), 0, 0);
    txtCariKod->setObjectName(QStringLiteral("txtCariKod"));
    txtUnvani->setObjectName(QStringLiteral("txtUnvani"));
    txtTesisKodu->setObjectName(QStringLiteral("txtTesisKodu"));
    txtTesisAdi->setObjectName(QStringLiteral("txtTesisAdi"));
    txtCariKod->setMaximumWidth(110);
    txtTesisKodu->setMaximumWidth(110);
    g->addWidget(txtCariKod, 0, 1);
    g->addWidget(txtUnvani, 0, 2);
    g->addWidget(Form::caption(QStringLiteral("Tesis"), txtTesisKodu, QStringLiteral("lblTesisKodu")), 1, 0);
    g->addWidget(txtTesisKodu, 1, 1);
    g->addWidget(txtTesisAdi, 1, 2);
    g->addWidget(btnTesisAra, 1, 3);
    g->setColumnStretch(2, 1);
    return box;
}

QWidget *TFrm_IsEmri_Edit::buildOrderBox()
{
    auto *w = new QWidget;
    auto *h = new QHBoxLayout(w);
    h->setContentsMargins(0, 0, 0, 0);

    auto *g = new QGridLayout;
    dtpTarih = Form::addRow(g, QStringLiteral("Tarih"), dateEdit(QStringLiteral("dtpTarih")), QStringLiteral("dtpTarih"));
    dtpEmrTarih = Form::addRow(g, QStringLiteral("Veriliş Tarihi"), dateEdit(QStringLiteral("dtpEmrTarih")), QStringLiteral("dtpEmrTarih"));
    cmbPersonel = Form::addRow(g, QStringLiteral("Personel"), Form::lookupCombo(QStringLiteral("cmbPersonel")), QStringLiteral("cmbPersonel"));
    cmbHazirlayan = Form::addRow(g, QStringLiteral("Hazırlayan"), Form::lookupCombo(QStringLiteral("cmbHazirlayan")),
                                 QStringLiteral("cmbHazirlayan"));
    txtIlgili = Form::lineEdit(g, QStringLiteral("İlgili"), QStringLiteral("txtIlgili"));
    dtpPlanTarih = Form::addRow(g, QStringLiteral("Plan Tarihi"), dateEdit(QStringLiteral("dtpPlanTarih")), QStringLiteral("dtpPlanTarih"));
    dtpTmmTarih = Form::addRow(g, QStringLiteral("Tamamlanma Tarihi"), dateEdit(QStringLiteral("dtpTmmTarih")),
                               QStringLiteral("dtpTmmTarih"));
    memAciklama = Form::addRow(g, QStringLiteral("Açıklama"), new QPlainTextEdit, QStringLiteral("memAciklama"));
    Form::captionAtTop(g, memAciklama);
    g->setRowStretch(g->rowCount() - 1, 1);

    pnlForm = new QGroupBox(QStringLiteral("Bağlı Kayıt"));
    pnlForm->setObjectName(QStringLiteral("pnlForm"));
    auto *fg = new QGridLayout(pnlForm);
    txtFormTip = Form::lineEdit(fg, QStringLiteral("Form"), QStringLiteral("txtFormTip"));
    txtFisNo = Form::lineEdit(fg, QStringLiteral("Fiş No"), QStringLiteral("txtFisNo"));
    RecordWindows::shownOnly(txtFormTip);
    RecordWindows::shownOnly(txtFisNo);
    pnlForm->hide();

    auto *right = new QVBoxLayout;
    right->addWidget(buildKindBox());
    right->addWidget(pnlForm);
    right->addStretch(1);
    h->addLayout(g, 1);
    h->addLayout(right);
    return w;
}

QGroupBox *TFrm_IsEmri_Edit::buildKindBox()
{
    grpTip = new QGroupBox(QStringLiteral("Kayıt Tipi"));
    grpTip->setObjectName(QStringLiteral("grpTip"));
    rbIsEmri = radio(QStringLiteral("İş Emri"), QStringLiteral("rbIsEmri"));
    rbPeriyodik = radio(QStringLiteral("Periyodik Bakım"), QStringLiteral("rbPeriyodik"));
    rbUyar = radio(QStringLiteral("Arıza - Bakım Sürecinde Uyar"), QStringLiteral("rbUyar"));
    rbYillik = radio(QStringLiteral("Yıllık Periyodik Kontrol Randevu"), QStringLiteral("rbYillik"));
    rbParcaTalep = radio(QStringLiteral("Parça Talep / Modernizasyon"), QStringLiteral("rbParcaTalep"));
    cmbBakimAy = Form::lookupCombo(QStringLiteral("cmbBakimAy"));
    chkBakim = new QCheckBox(QStringLiteral("Bakım Sürecinde Uyar"));
    chkBakim->setObjectName(QStringLiteral("chkBakim"));
    chkAriza = new QCheckBox(QStringLiteral("Arıza Kaydında Uyar"));
    chkAriza->setObjectName(QStringLiteral("chkAriza"));
    // All five radio buttons end up as children of grpTip, rbPeriyodik through the nested row, and
    // Qt then lets one of them be checked at a time. Moving one to another box would take it out
    // of that exclusion.
    auto *v = new QVBoxLayout(grpTip);
    v->addWidget(rbIsEmri);
    auto *month = new QHBoxLayout;
    month->addWidget(rbPeriyodik);
    month->addWidget(cmbBakimAy);
    v->addLayout(month);
    v->addWidget(rbUyar);
    auto *warnings = new QVBoxLayout;
    warnings->setContentsMargins(22, 0, 0, 0);
    warnings->addWidget(chkBakim);
    warnings->addWidget(chkAriza);
    v->addLayout(warnings);
    v->addWidget(rbYillik);
    v->addWidget(rbParcaTalep);
    return grpTip;
}

void TFrm_IsEmri_Edit::connectActions()
{
    // A change of kind emits toggled twice, off for the old button and on for the new; reacting to
    // on runs kindChosen() once.
    for (QRadioButton *r : {rbIsEmri, rbPeriyodik, rbUyar, rbYillik, rbParcaTalep})
        connect(r, &QRadioButton::toggled, this, [this](bool on) {
            if (on && !m_loading)
                kindChosen();
        });
    connect(cmbBakimAy, &QComboBox::currentIndexChanged, this, [this] {
        if (!m_loading)
            monthChosen();
    });
    // Once the user has typed, monthChosen() leaves the text alone. Text set by code must not get
    // here, hence m_loading and the signal blocker in monthChosen().
    connect(memAciklama, &QPlainTextEdit::textChanged, this, [this] {
        if (!m_loading)
            m_descriptionTyped = true;
    });
    Action::connect(btnTesisAra, &QPushButton::clicked, this, [this] { searchSite(); });
    Action::connect(btnDigerPersonel, &QPushButton::clicked, this, {Screen, Rights::Write}, [this] { otherStaff(); });
    Action::connect(btnKaydet, &QPushButton::clicked, this, {Screen, Rights::Write}, [this] { save(); });
    connect(btnKapat, &QPushButton::clicked, this, &QDialog::reject);
}

void TFrm_IsEmri_Edit::loadNew()
{
    m_loading = true;
    const QDate today = QDate::currentDate();
    dtpTarih->setValue(today);
    dtpEmrTarih->setValue(today);
    cmbHazirlayan->selectId(FaultSite::staffIdByName(*TDataModul::instance(), Session::login().userName));
    // A part request cannot be started here; loadOrder() can still show a stored one.
    rbParcaTalep->setEnabled(false);
    rbIsEmri->setChecked(true);
    btnDigerPersonel->setEnabled(false);
    m_loading = false;
    // Brings the other inputs in line with the preset kind: for a work order no month, no warnings
    // and today as the plan date.
    kindChosen();
}

void TFrm_IsEmri_Edit::loadOrder(int id)
{
    TDataModul &dm = *TDataModul::instance();
    const std::optional<WorkOrders::Order> o = WorkOrders::load(dm, id);
    // Thrown out of the constructor, so open() does not reach exec() and the exception goes on to
    // its caller.
    if (!o)
        throw Refusal(QStringLiteral("Kayıt bulunamadı; başka bir kullanıcı silmiş olabilir."));
    m_loading = true;
    if (const std::optional<WorkOrders::Site> s = WorkOrders::loadSite(dm, o->siteId)) {
        m_siteId = s->id;
        txtCariKod->setText(s->customerCode);
        txtUnvani->setText(s->customerTitle);
        txtTesisKodu->setText(s->code);
        txtTesisAdi->setText(s->name);
    }
    dtpTarih->setValue(o->date);
    dtpEmrTarih->setValue(o->orderDate);
    cmbPersonel->selectId(o->staffId);
    cmbHazirlayan->selectId(o->preparerId);
    txtIlgili->setText(o->contact);
    // Periodic orders and warnings share a stored kind and differ by the month: with month 5 the
    // order is periodic, with month 0 it is a warning. orderFromInputs() writes them by the same
    // rule, so both places must change together.
    QRadioButton *kind = o->kind == WorkOrders::WorkOrder     ? rbIsEmri
                         : o->kind == WorkOrders::Inspection  ? rbYillik
                         : o->kind == WorkOrders::PartRequest ? rbParcaTalep
                         : o->month > 0                       ? rbPeriyodik
                                                              : rbUyar;
    kind->setChecked(true);
    cmbBakimAy->selectId(o->month);
    chkBakim->setChecked(o->warnMaintenance);
    chkAriza->setChecked(o->warnFault);
    dtpPlanTarih->setValue(o->planDate);
    dtpTmmTarih->setValue(o->doneDate);
    memAciklama->setPlainText(o->description);
    // A stored text equal to the standard one for its month counts as not typed, so switching from
    // month 3 to month 4 replaces it. Any other text is kept.
    m_descriptionTyped = !o->description.isEmpty() && o->description != WorkOrders::periodicDescription(o->month);
    // a part request stays one
    if (o->kind == WorkOrders::PartRequest)
        for (QRadioButton *r : {rbIsEmri, rbPeriyodik, rbUyar, rbYillik, rbParcaTalep})
            r->setEnabled(false);
    else
        rbParcaTalep->setEnabled(false);
    if (const std::optional<WorkOrders::Attached> a = WorkOrders::attachedRecord(dm, o->recordId)) {
        txtFormTip->setText(a->kind);
        txtFisNo->setText(a->number);
        pnlForm->show();
    }
    m_loading = false;
    // Needed although the kind is already checked, since this enables the inputs that belong to
    // it. It can also preset an empty plan date; the constructor marks the window clean
    // afterwards.
    kindChosen();
}

void TFrm_IsEmri_Edit::kindChosen()
{
    const bool periodic = rbPeriyodik->isChecked();
    const bool warning = rbUyar->isChecked();
    const bool planned = !warning;
    const QDate today = QDate::currentDate();
    // The flag silences the month handler while values are set below. The former state is put back
    // instead of false, so that a call made during loading would not end the loading early.
    const bool wasLoading = m_loading;
    m_loading = true;
    cmbBakimAy->setEnabled(periodic);
    if (!periodic)
        cmbBakimAy->selectId(0);
    chkBakim->setEnabled(warning);
    chkAriza->setEnabled(warning);
    if (!warning) {
        chkBakim->setChecked(false);
        chkAriza->setChecked(false);
    }
    // A warning has no plan date. The other kinds get today when the box is empty, and a date
    // already there is left alone.
    dtpPlanTarih->setEnabled(planned);
    if (!planned)
        dtpPlanTarih->clearDate();
    else if (dtpPlanTarih->isEmpty())
        dtpPlanTarih->setValue(today);
    // Disabled but not cleared: a completion date already there stays visible, and
    // orderFromInputs() still passes it on.
    dtpTmmTarih->setEnabled(!periodic);
    // A periodic order needs a month, so the current one is preset, in May month 5. monthChosen()
    // is called directly because m_loading holds back the handler of the box.
    if (periodic && cmbBakimAy->selectedId() == 0) {
        cmbBakimAy->selectId(today.month());
        monthChosen();
    }
    m_loading = wasLoading;
}

void TFrm_IsEmri_Edit::monthChosen()
{
    const int month = cmbBakimAy->selectedId();
    if (month == 0 || m_descriptionTyped)
        return;
    // setPlainText() emits textChanged, which would mark the standard text as typed by the user;
    // the next month chosen would then no longer replace it.
    const QSignalBlocker quiet(memAciklama);
    memAciklama->setPlainText(WorkOrders::periodicDescription(month));
}

void TFrm_IsEmri_Edit::searchSite()
{
    TFrm_Tesis_Arama search(CustomerStore::Maintenance, QString(), QString(), this);
    search.exec();
    if (search.siteId() > 0)
        chooseSite(search.siteId());
}

// Takes over the site's staff entry and contact too, replacing what was entered. loadOrder()
// therefore fills the site boxes itself and keeps the order's own staff and contact.
void TFrm_IsEmri_Edit::chooseSite(int siteId)
{
    const std::optional<WorkOrders::Site> s = WorkOrders::loadSite(*TDataModul::instance(), siteId);
    if (!s)
        return;
    m_siteId = s->id;
    txtCariKod->setText(s->customerCode);
    txtUnvani->setText(s->customerTitle);
    txtTesisKodu->setText(s->code);
    txtTesisAdi->setText(s->name);
    cmbPersonel->selectId(s->staffId);
    txtIlgili->setText(s->contact);
}

WorkOrders::Order TFrm_IsEmri_Edit::orderFromInputs() const
{
    WorkOrders::Order o;
    o.id = m_id;
    o.siteId = m_siteId;
    o.date = dtpTarih->value();
    o.staffId = cmbPersonel->selectedId();
    o.preparerId = cmbHazirlayan->selectedId();
    o.contact = txtIlgili->text().trimmed();
    o.description = memAciklama->toPlainText();
    // rbPeriyodik has no branch of its own and falls to Warning together with rbUyar; the month
    // below tells the two apart.
    o.kind = rbIsEmri->isChecked()       ? WorkOrders::WorkOrder
             : rbYillik->isChecked()     ? WorkOrders::Inspection
             : rbParcaTalep->isChecked() ? WorkOrders::PartRequest
                                         : WorkOrders::Warning;
    o.month = rbPeriyodik->isChecked() ? cmbBakimAy->selectedId() : 0;
    o.warnMaintenance = rbUyar->isChecked() && chkBakim->isChecked();
    o.warnFault = rbUyar->isChecked() && chkAriza->isChecked();
    // kindChosen() disables the box for a warning, so a null date is stored then, whatever the box
    // holds.
    o.planDate = dtpPlanTarih->isEnabled() ? dtpPlanTarih->value() : QDate();
    o.orderDate = dtpEmrTarih->value();
    o.doneDate = dtpTmmTarih->value();
    return o;
}

// The site has no input to type in, so the focus goes to its search button. With nullptr save()
// shows the message and leaves the focus alone.
QWidget *TFrm_IsEmri_Edit::fieldOf(WorkOrders::Field field) const
{
    switch (field) {
    case WorkOrders::SiteField:
        return btnTesisAra;
    case WorkOrders::MonthField:
        return cmbBakimAy;
    case WorkOrders::DoneDateField:
        return dtpTmmTarih;
    case WorkOrders::PreparerField:
        return cmbHazirlayan;
    case WorkOrders::OrderDateField:
        return dtpEmrTarih;
    case WorkOrders::DescriptionField:
        return memAciklama;
    default:
        return nullptr;
    }
}

void TFrm_IsEmri_Edit::save()
{
    WorkOrders::Order o = orderFromInputs();
    // Passed separately because a periodic order without a month has the same kind and month 0 as
    // a plain warning; from the Order alone the two look alike.
    const bool periodic = rbPeriyodik->isChecked();
    if (const auto r = WorkOrders::refusal(o, periodic, QDate::currentDate())) {
        Dialogs::warning(r->text);
        if (QWidget *w = fieldOf(r->field))
            w->setFocus();
        return;
    }
    TDataModul &dm = *TDataModul::instance();
    // The server refuses the same for a save that slipped in between.
    if (periodic && o.id == 0 && WorkOrders::monthPlanned(dm, o)) {
        Dialogs::error(WorkOrders::monthPlannedText(o.month));
        return;
    }
    // A refused save shows its text and leaves the window open with the inputs untouched. Other
    // exceptions pass on to the caller.
    try {
        m_savedId = WorkOrders::save(dm, o);
    } catch (const Refusal &r) {
        Dialogs::error(r.text());
        return;
    }
    m_id = m_savedId;
    markClean();
    accept();
}

void TFrm_IsEmri_Edit::otherStaff()
{
    if (m_id <= 0)
        return;
    // The completion date serves for both time arguments: 14 May gives midnight of 14 May twice,
    // and an empty date gives two null values.
    const QDateTime done = dtpTmmTarih->isEmpty() ? QDateTime() : QDateTime(dtpTmmTarih->value(), QTime(0, 0));
    TFrm_ArzBkm_Diger_Personel::open(this, ExtraStaffKind, m_id, done, done);
}
