/*
 * Edits one maintenance record of a site together with its lines, fee and checklist. The
 * constructor builds the boxes, fills the combos, loads the record or the site, and starts
 * watching the inputs last. m_id is 0 until the first save; the fee and the checklist hang on a
 * stored record, so their handlers get it saved first. The enabled state of btnKaydet doubles as
 * the mark for unsaved changes: edits and line changes switch it on, save switches it off, and
 * mayClose reads it to decide whether to ask.
 */
#include "service/ui/TFrm_Bakim_Edit.h"

#include <QAction>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "frame/DataModule.h"
#include "frame/Db.h"
#include "frame/Dialogs.h"
#include "frame/Numbering.h"
#include "frame/Rights.h"
#include "frame/Session.h"
#include "frame/Settings.h"
#include "frame/TextHelpers.h"
#include "frame/ui/Action.h"
#include "frame/ui/DataGrid.h"
#include "frame/ui/Editors.h"
#include "frame/ui/Form.h"
#include "frame/ui/LookupCombo.h"
#include "frame/ui/Require.h"
#include "frame/ui/WindowCatalog.h"
#include "masterdata/Lookups.h"
#include "masterdata/ui/DropDowns.h"
#include "service/FaultSite.h"
#include "service/ServiceRecords.h"

namespace {

using Maintenance::Screen;
using RecordWindows::openByClass;
using RecordWindows::shownOnly;

// The blank first entry has id 0 and stands for no month chosen; the other ids equal the month
// numbers 1 to 12. Selecting id 0 is how save clears a month that is already taken.
LookupCombo::Items monthItems()
{
    LookupCombo::Items items{{QString(), 0}};
    for (int m = 1; m <= 12; ++m)
        items.append({TextHelpers::monthName(m), m});
    return items;
}

} // namespace

// A recordId above 0 opens that record, and the site is then taken from it instead of from siteId.
// Otherwise a new record is prepared for siteId.
TFrm_Bakim_Edit::TFrm_Bakim_Edit(int siteId, int recordId, int lineId, QWidget *parent)
    : TFrm_Inherited(parent)
    , RecordWindowBase(QStringLiteral("Bakim_Edit"), QStringLiteral("Teknik\rEksiklikler"))
{
    setObjectName(QStringLiteral("Frm_Bakim_Edit"));
    setRightsScreen(Screen);
    setWindowTitle(QStringLiteral("Periyodik Bakım Takibi"));

    btnKaydet = Form::button(QStringLiteral("Kaydet"), QStringLiteral("btnKaydet"));
    btnKapat = Form::button(QStringLiteral("Kapat"), QStringLiteral("btnKapat"));
    auto *top = new QHBoxLayout;
    top->addWidget(buildSiteBox(), 5);
    top->addWidget(buildResultBox(), 4);
    auto *root = new QVBoxLayout(this);
    root->addLayout(top);
    root->addWidget(buildLines(), 1);
    root->addLayout(Form::buttonRow({}, {btnKaydet, btnKapat}));
    resize(1240, 800);

    connectActions();
    m_loading = true;
    Action::run([&] {
        TDataModul &dm = *TDataModul::instance();
        // The combos are filled before loadRecord or loadSite runs, because those select entries
        // by id. The date and the proposed number are defaults for a new record; loadRecord
        // overwrites both.
        DropDowns::fillStaff(cmbPersonel, Lookups::Maintenance, true);
        cmbSonuc->setItems(FaultSite::results(dm));
        cmbBakimAy->setItems(monthItems());
        dtpTarih->setValue(QDate::currentDate());
        if (const std::optional<Numbering::Proposal> p = Numbering::propose(dm, Numbering::MaintenanceVoucher))
            txtFisNo->setText(p->number);
        if (recordId > 0)
            loadRecord(recordId);
        else
            loadSite(siteId, true);
        reloadLines(lineId);
    });
    m_loading = false;
    watchInputs();
    // A new record also starts with the button off, which is why mayClose tests m_id as well.
    btnKaydet->setEnabled(false);
}

bool TFrm_Bakim_Edit::open(QWidget *parent, int siteId, int recordId, int lineId)
{
    return RecordWindows::openModal<TFrm_Bakim_Edit>(parent, siteId, recordId, lineId);
}

// --- building -------------------------------------------------------------------------------------

QWidget *TFrm_Bakim_Edit::buildSiteBox()
{
    auto *g = new QGridLayout;
    g->setColumnStretch(1, 1);
    txtFisNo = new QLineEdit;
    txtFisNo->setObjectName(QStringLiteral("txtFisNo"));
    dtpTarih = new DateEdit;
    dtpTarih->setObjectName(QStringLiteral("dtpTarih"));
    cmbBakimAy = Form::lookupCombo(QStringLiteral("cmbBakimAy"));
    txtFisNo->setMinimumWidth(90);
    cmbBakimAy->setMinimumWidth(110);
    auto *record = new QHBoxLayout;
    record->addWidget(txtFisNo, 1);
    record->addWidget(Form::caption(QStringLiteral("Tarih"), dtpTarih, QStringLiteral("lblTarih")));
    record->addWidget(dtpTarih);
    record->addWidget(Form::caption(QStringLiteral("Bakım Ayı"), cmbBakimAy, QStringLiteral("lblBakimAy")));
    record->addWidget(cmbBakimAy);
    g->addWidget(Form::caption(QStringLiteral("Fiş Numarası"), txtFisNo, QStringLiteral("lblFisNo")), 0, 0);
    g->addLayout(record, 0, 1);

    txtTesisKodu = shownOnly(new QLineEdit);
    txtTesisKodu->setObjectName(QStringLiteral("txtTesisKodu"));
    txtTesisAdi = shownOnly(new QLineEdit);
    txtTesisAdi->setObjectName(QStringLiteral("txtTesisAdi"));
    auto *site = new QHBoxLayout;
    site->addWidget(txtTesisKodu);
    site->addWidget(txtTesisAdi, 2);
    g->addWidget(Form::caption(QStringLiteral("Tesis"), txtTesisKodu, QStringLiteral("lblTesis")), 1, 0);
    g->addLayout(site, 1, 1);
    addCustomerRows(g, 48);
    // rowCount() is one past the last row in use, so an empty row takes up the spare height and
    // the fields stay together at the top.
    g->setRowStretch(g->rowCount(), 1);
    auto *box = new QGroupBox(QStringLiteral("Tesis Bilgileri"));
    box->setObjectName(QStringLiteral("grpTesis"));
    box->setLayout(g);
    return box;
}

QGroupBox *TFrm_Bakim_Edit::buildResultBox()
{
    auto *g = new QGridLayout;
    g->setColumnStretch(1, 1);
    cmbPersonel = Form::lookupCombo(QStringLiteral("cmbPersonel"));
    btnPersonelEkle = Form::button(QStringLiteral("+"), QStringLiteral("btnPersonelEkle"));
    btnPersonelEkle->setFixedWidth(34);
    // Tab then goes from the staff combo straight on to the start time.
    btnPersonelEkle->setFocusPolicy(Qt::NoFocus);
    auto *staff = new QHBoxLayout;
    staff->addWidget(cmbPersonel, 1);
    staff->addWidget(btnPersonelEkle);
    g->addWidget(Form::caption(QStringLiteral("Personel"), cmbPersonel, QStringLiteral("lblPersonel")), 0, 0);
    g->addLayout(staff, 0, 1);
    dtpBaslama = Form::addRow(g, QStringLiteral("Başlama Zamanı"), new DateTimeEdit, QStringLiteral("dtpBaslama"));
    dtpBitis = Form::addRow(g, QStringLiteral("Bitiş Zamanı"), new DateTimeEdit, QStringLiteral("dtpBitis"));
    cmbSonuc = Form::addRow(g, QStringLiteral("Sonuç"), new LookupCombo, QStringLiteral("cmbSonuc"));
    memAciklama = Form::addRow(g, QStringLiteral("Bakım Notları"), new QPlainTextEdit, QStringLiteral("memAciklama"));
    memAciklama->setTabChangesFocus(true);
    Form::captionAtTop(g, memAciklama);
    // The notes are the last row at this point, so they get the spare height. This has to come
    // before addDeliveryRow, which adds to the grid.
    g->setRowStretch(g->rowCount() - 1, 1);
    addDeliveryRow(g, QStringLiteral("Bakım Formu Teslim Edildi"));
    grpSonuc = new QGroupBox(QStringLiteral("Sonuç"));
    grpSonuc->setObjectName(QStringLiteral("grpSonuc"));
    grpSonuc->setLayout(g);
    return grpSonuc;
}

QWidget *TFrm_Bakim_Edit::buildLines()
{
    btnBakimUcret = Form::button(QStringLiteral("Bakım Ücreti Ekle"), QStringLiteral("btnBakimUcret"));
    lineParent = this;
    // Reads the fields at the time of the call, since m_id, the site, the date and the month are
    // still unset or can change after the panel is built. Without a site the site and customer ids
    // are 0.
    lineOwner = [this] {
        return Owner{m_id, m_site ? m_site->id : 0, m_site ? m_site->customerId : 0, dtpTarih->value(), txtFisNo->text().trimmed(),
                     cmbBakimAy->selectedId(), ServiceRecords::MaintenanceVoucher};
    };
    // Saves without closing, so that work which needs a stored record can go on in this window.
    saveRecord = [this] { return save(false); };
    linesChanged = [this] { btnKaydet->setEnabled(true); };
    return linesPanel({btnBakimUcret});
}

void TFrm_Bakim_Edit::connectActions()
{
    const Action::Needs write{Screen, Rights::Write};
    // Adding staff needs the write right on the staff screen, not on this one.
    Action::connect(btnPersonelEkle, &QPushButton::clicked, this, {ServiceRecords::StaffScreen, Rights::Write},
                    [this] { addStaff(); });
    Action::connect(btnStokEkle, &QPushButton::clicked, this, write, [this] { addProductLine(); });
    Action::connect(btnParcasizEkle, &QPushButton::clicked, this, write, [this] {
        addRepair(QStringLiteral("Kayıt İşlemi Tamamlanmadan Arıza Girişi Yapılamaz! İşlem Kaydedilip Arıza Eklensin mi?"));
    });
    Action::connect(btnKayitSil, &QPushButton::clicked, this, {Screen, Rights::Delete}, [this] { removeCurrentLine(); });
    Action::connect(btnBakimUcret, &QPushButton::clicked, this, write, [this] { addFee(); });
    Action::connect(btnDigerPersonel, &QPushButton::clicked, this, write, [this] {
        askOtherStaff(cmbPersonel->selectedId(), ServiceRecords::MaintenanceStaff, dtpBitis->value(), dtpBaslama->value());
    });
    Action::connect(btnTeknikEksik, &QPushButton::clicked, this, write, [this] { checklist(); });
    Action::connect(btnTakilanMalzeme, &QPushButton::clicked, this, {Screen, Rights::View}, [this] { fittedParts(); });
    Action::connect(mnIkazEmir, &QAction::triggered, this, {Screen, Rights::View}, [this] { warnings(); });
    connect(grdList, &DataGrid::rowActivated, this, [this] { Action::run({Screen, Rights::Write}, [this] { openCurrentLine(); }); });
    Action::connect(btnKaydet, &QPushButton::clicked, this, write, [this] { save(true); });
    connect(btnKapat, &QPushButton::clicked, this, [this] {
        // The close button skips the questions of mayClose, even with unsaved input. The flag is
        // set just around reject, so another way of closing still asks.
        m_closeQuietly = true;
        reject();
        m_closeQuietly = false;
    });
}

void TFrm_Bakim_Edit::watchInputs()
{
    RecordWindows::watchInputs(this, [this] { setChanged(); });
}

void TFrm_Bakim_Edit::setChanged()
{
    if (!m_loading)
        btnKaydet->setEnabled(true);
}

// --- loading --------------------------------------------------------------------------------------

void TFrm_Bakim_Edit::loadRecord(int id)
{
    const std::optional<Maintenance::Record> r = Maintenance::load(*TDataModul::instance(), id);
    if (!r) {
        Dialogs::warning(QStringLiteral("Bakım kaydı bulunamadı; başka bir bilgisayardan silinmiş olabilir."));
        return;
    }
    m_id = r->id;
    // Passing false keeps the site's usual staff member out of the combo; the record's own one is
    // selected further down.
    loadSite(r->siteId, false);
    cmbBakimAy->selectId(r->month);
    // a record never changes its month
    cmbBakimAy->setEnabled(false);
    dtpTarih->setValue(r->date);
    dtpBaslama->setValue(r->started);
    dtpBitis->setValue(r->ended);
    txtFisNo->setText(r->number);
    cmbPersonel->selectId(r->staffId);
    memAciklama->setPlainText(r->notes);
    cmbSonuc->selectId(r->resultId);
    showDelivery(r->formReceiver, r->formDelivered, r->deliveredAt);
}

// An unknown site leaves m_site empty, so code that needs the site tests it or falls back to id 0.
// The site's own staff member is proposed just for a new record, and if the site has one.
void TFrm_Bakim_Edit::loadSite(int siteId, bool forNewRecord)
{
    TDataModul &dm = *TDataModul::instance();
    m_site = Maintenance::loadSite(dm, siteId);
    if (!m_site)
        return;
    const Maintenance::Site &s = *m_site;
    showCustomer(s, FaultSite::balanceText(dm, s.customerId));
    if (forNewRecord && s.staffId > 0)
        cmbPersonel->selectId(s.staffId);
}

void TFrm_Bakim_Edit::reloadLines(int lineId)
{
    showLines(m_id, lineId);
}

// --- saving ---------------------------------------------------------------------------------------

Maintenance::Record TFrm_Bakim_Edit::recordFromInputs() const
{
    // An id of 0 marks a new record. putBackInService is not an input here; save decides it later.
    Maintenance::Record r;
    r.id = m_id;
    r.number = txtFisNo->text().trimmed();
    r.date = dtpTarih->value();
    r.siteId = m_site ? m_site->id : 0;
    r.staffId = cmbPersonel->selectedId();
    r.started = dtpBaslama->value();
    r.ended = dtpBitis->value();
    r.resultId = cmbSonuc->selectedId();
    r.month = cmbBakimAy->selectedId();
    r.notes = memAciklama->toPlainText();
    r.formReceiver = txtFisTeslimAlan->text().trimmed();
    r.formDelivered = chkFormTeslim->isChecked();
    r.deliveredAt = dtpFormTeslim->value();
    return r;
}

// Returns true only after the record is stored. A declined question, a refusal or an ordinary
// database error gives false and leaves the window open with its input, so callers such as addFee
// must stop on false.
bool TFrm_Bakim_Edit::save(bool closeAfter)
{
    TDataModul &dm = *TDataModul::instance();
    Require::date(this, dtpTarih, QStringLiteral("Tarih Giriniz!"));
    Require::choice(this, cmbBakimAy, QStringLiteral("Bakım Ayı Seçiniz!"));
    Maintenance::Record r = recordFromInputs();
    // An empty text means that month and date need no confirmation. If the user declines, the
    // focus goes to the date for correction and nothing is stored.
    if (const QString question = Maintenance::monthQuestion(r.month, r.date); !question.isEmpty() && !Dialogs::ask(question)) {
        dtpTarih->setFocus();
        return false;
    }
    if (const QString why = Maintenance::refusal(dm, r); !why.isEmpty()) {
        Dialogs::error(why);
        // A taken month is reset to the blank entry, so another one has to be chosen.
        // Maintenance::save can still refuse for the same reason, hence the same step in the catch
        // below.
        if (why == Maintenance::monthTakenText())
            cmbBakimAy->selectId(0);
        return false;
    }
    if (!mayDropDelivery(r.formDelivered))
        return false;
    Require::choice(this, cmbSonuc, QStringLiteral("Sonuç bilgisi giriniz!"));
    // With a closing result, an open out-of-service record other than this one makes the user
    // decide whether the site goes back into service. If there is none, the answer follows from
    // this record: yes when it is itself the open out-of-service one, otherwise no. A result that
    // does not close leaves the flag at its default.
    if (ServiceRecords::resultState(dm, r.resultId) == ServiceRecords::Closes) {
        if (const std::optional<Maintenance::OpenRecord> open = Maintenance::openOutOfService(dm, r.siteId, m_id))
            r.putBackInService = Dialogs::ask(Maintenance::putBackQuestion(*open));
        else
            r.putBackInService = Maintenance::isOpenOutOfService(dm, m_id);
    }

    Maintenance::SaveResult result;
    try {
        result = Maintenance::save(dm, r);
    } catch (const Refusal &refusal) {
        Dialogs::error(refusal.text());
        if (refusal.text() == Maintenance::monthTakenText())
            cmbBakimAy->selectId(0);
        return false;
    } catch (const DbError &e) {
        // A lost connection is passed on to the caller, while other database errors are shown here
        // and the user can try again.
        if (e.connectionLost())
            throw;
        Dialogs::warning(QStringLiteral("Hata : ") + e.message());
        return false;
    }
    // From here on the window holds a stored record: the next save goes to this id, and the month
    // is locked as in loadRecord.
    m_id = result.id;
    deliveryExisted = r.formDelivered;
    m_saved = true;
    cmbBakimAy->setEnabled(false);
    reloadLines(grdList->currentValue(ServiceRecords::LineKeyField).toInt());
    btnKaydet->setEnabled(false);
    // The record itself is saved; just its fee is missing for want of an exchange rate. The
    // warning comes before accept, while the user can still see the window.
    if (result.feeMissing && m_site)
        Dialogs::warning(m_site->currency + QStringLiteral(" için ") + r.date.toString(QStringLiteral("dd.MM.yyyy"))
                         + QStringLiteral(" tarihli kur kayıtlı olmadığından bakım ücreti eklenmedi.\n"
                                          "Bakım ücretini \"Bakım Ücreti Ekle\" ile ekleyiniz."));
    if (closeAfter)
        accept();
    return true;
}

// False keeps the window open. That happens when the user wanted to save but the save did not
// succeed, and when the checklist is opened from here.
bool TFrm_Bakim_Edit::mayClose(int result)
{
    if (m_closeQuietly)
        return true;
    bool stay = false;
    Action::run([&] {
        TDataModul &dm = *TDataModul::instance();
        // Accepting follows a successful save, so unsaved input is asked about on rejection alone.
        // Answering no closes at once and also skips the checklist question below.
        if (result == QDialog::Rejected && (m_id == 0 || btnKaydet->isEnabled())) {
            if (!Dialogs::ask(QStringLiteral("Bakım Kaydı Tamamlanmadı. Kaydetmek İster misiniz ?")))
                return;
            // done stays false when save is not run for lack of the right or stops early, and the
            // window then stays open.
            bool done = false;
            Action::run({Screen, Rights::Write}, [&] { done = save(false); });
            if (!done) {
                stay = true;
                return;
            }
        }
        // With the setting on, a stored record whose month has no checklist yet in the login year
        // prompts for one, whether the window was accepted or rejected. For month 3, a yes cancels
        // this close and opens the checklist for March; a no lets the window close.
        const int month = cmbBakimAy->selectedId();
        if (Settings::current().flag(QStringLiteral("TeknikEksiklik")) && m_id > 0 && m_site && month > 0
            && !Maintenance::checklistFrom(dm, m_site->id, Session::login().year, month)
            && Dialogs::ask(TextHelpers::monthName(month)
                            + QStringLiteral(" Ayı Bakım Kayıt işlemini tamamlamak için Teknik Eksiklikleri şimdi girmek ister misiniz?"))) {
            stay = true;
            checklist();
        }
    });
    return !stay;
}

// --- lines and other buttons ----------------------------------------------------------------------

void TFrm_Bakim_Edit::addProductLine()
{
    // Tested before addStockLine, which offers to save an unsaved record, and a save needs the
    // month.
    if (cmbBakimAy->selectedId() <= 0) {
        Dialogs::error(QStringLiteral("Bakım Ayını Seçiniz!"));
        return;
    }
    addStockLine(QStringLiteral("Kayıt İşlemi tamamlanmadan Ürün Girişi Yapılamaz! İşlemi Kaydedilip Ürün Eklensin mi?"));
}

std::optional<double> TFrm_Bakim_Edit::askRate()
{
    const QString currency = m_site ? m_site->currency : QString();
    const std::optional<QString> typed = Dialogs::inputBox(
        QStringLiteral("Döviz Kuru"), currency + QStringLiteral(" için ") + dtpTarih->value().toString(QStringLiteral("dd.MM.yyyy"))
                                          + QStringLiteral(" tarihli kur kayıtlı değil.\nKuru giriniz:"));
    if (!typed)
        return std::nullopt;
    bool ok = false;
    // Both decimal signs work: "34,25" becomes "34.25" and gives 34.25. Grouped input such as
    // "1.234,5" turns into "1.234.5" and fails to parse. That, zero, a negative rate and a
    // cancelled box give no value.
    const double rate = QString(*typed).trimmed().replace(u',', u'.').toDouble(&ok);
    if (!ok || rate <= 0)
        return std::nullopt;
    return rate;
}

void TFrm_Bakim_Edit::addFee()
{
    if (m_id == 0) {
        // With this setting the save adds the fee by itself, so the user is just told so.
        // Otherwise the record is saved first, on request, to get the m_id that the fee belongs
        // to.
        if (Settings::current().flag(QStringLiteral("OtoBakimEkle"))) {
            Dialogs::info(QStringLiteral("Kayıt İşlemi Tamamlanmadan Bakım Ücreti Girilemez! Kayıt İşlemi tamamlandığında Otomatik olarak "
                                         "Bakım Ücreti Eklenecektir!"));
            return;
        }
        if (!Dialogs::ask(QStringLiteral("Kayıt İşlemi Tamamlanmadan Bakım Ücreti Girilemez! Kayıt İşlemi yapıldıktan sonra Bakım "
                                         "Ücreti Girilsin mi?"))
            || !save(false))
            return;
    }
    TDataModul &dm = *TDataModul::instance();
    int lineId = 0;
    // The first try passes rate 0, meaning none given. If the answer is FeeNeedsRate, the user
    // types one and the call is repeated with it. The check for an existing fee further down
    // covers both tries.
    Maintenance::FeeResult fee = Maintenance::addFee(dm, m_id, 0, &lineId);
    if (fee == Maintenance::FeeNeedsRate) {
        // a foreign amount is never taken at 1: the user gives the rate of the day
        const std::optional<double> rate = askRate();
        if (!rate) {
            Dialogs::error(QStringLiteral("Döviz kuru girilmediği için bakım ücreti eklenmedi!"));
            return;
        }
        fee = Maintenance::addFee(dm, m_id, *rate, &lineId);
    }
    if (fee == Maintenance::FeeAlreadyThere) {
        Dialogs::warning(Maintenance::feeThereText(TextHelpers::monthName(cmbBakimAy->selectedId())));
        return;
    }
    reloadLines(lineId);
    btnKaydet->setEnabled(true);
}

void TFrm_Bakim_Edit::addStaff()
{
    if (!openByClass(this, RecordWindows::StaffWindow, 0))
        return;
    // Refilling the combo would lose the choice, so the id is kept and selected again. The person
    // just added is not chosen automatically.
    const int staff = cmbPersonel->selectedId();
    DropDowns::fillStaff(cmbPersonel, Lookups::Maintenance, true);
    cmbPersonel->selectId(staff);
}

void TFrm_Bakim_Edit::checklist()
{
    if (!ensureSaved(QStringLiteral("Kayıt İşlemi tamamlanmadan Teknik Eksiklik Girişi Yapılamaz! İşlemi Kaydedilip Teknik Eksiklik "
                                    "Girişi Yapılsın mı?")))
        return;
    // The year comes from the login, not from the record's date. mayClose looks up the checklist
    // with the same year, so the two have to change together.
    const int year = Session::login().year;
    const int month = cmbBakimAy->selectedId();
    // Rows of a later month bring a warning but do not stop the checklist window from opening.
    if (Maintenance::laterChecklistRows(*TDataModul::instance(), m_site->id, year, month))
        Dialogs::warning(QStringLiteral("Bu Ay İle ilgili Değişiklik Yapamazsınız! Sadece Teknik eksikileri görüntüleyebilirsiniz."));
    const QVariantMap argument{{QStringLiteral("TesisId"), m_site->id},
                               {QStringLiteral("ArzBkmId"), m_id},
                               {QStringLiteral("Yil"), year},
                               {QStringLiteral("Ay"), month}};
    if (openByClass(this, RecordWindows::ChecklistWindow, argument) == QDialog::Accepted)
        btnKaydet->setEnabled(true);
}

void TFrm_Bakim_Edit::warnings()
{
    if (m_site)
        showWarnings(m_site->name);
}

void TFrm_Bakim_Edit::fittedParts()
{
    if (!m_site)
        return;
    showFittedParts(m_site->id, m_site->name);
}
