/*
 * Modal window for creating or editing one fault call: the site, the call details, the outcome,
 * the fee and a grid of lines. The constructor builds the widgets, connects them and fills them
 * under m_loading, and only then starts watching for edits. A site comes in through chooseSite and
 * loadSite, which unlock the input groups; save gathers the widgets into a FaultRecord and passes
 * it to ServiceRecords. An m_id of 0 means the call isn't stored yet. The enabled state of
 * btnKaydet doubles as the "unsaved changes" flag that mayClose reads.
 */
#include "service/ui/TFrm_Ariza_Edit.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimeEdit>
#include <QTimer>
#include <QVBoxLayout>

#include "frame/DataModule.h"
#include "frame/Db.h"
#include "frame/Dialogs.h"
#include "frame/Money.h"
#include "frame/Numbering.h"
#include "frame/Rights.h"
#include "frame/Session.h"
#include "frame/Settings.h"
#include "frame/WebGateway.h"
#include "frame/ui/Action.h"
#include "frame/ui/DataGrid.h"
#include "frame/ui/Editors.h"
#include "frame/ui/Form.h"
#include "frame/ui/LookupCombo.h"
#include "frame/ui/WindowCatalog.h"
#include "masterdata/CodeStore.h"
#include "masterdata/CustomerStore.h"
#include "masterdata/Lookups.h"
#include "masterdata/ui/DropDowns.h"
#include "masterdata/ui/TFrm_Tesis_Arama.h"
#include "masterdata/ui/TFrm_Tool_KdvHesapla.h"
#include "masterdata/ui/TFrm_WebBrowser.h"
#include "reporting/ui/ReportLauncher.h"

namespace {

using ServiceRecords::FaultScreen;
using RecordWindows::openByClass;
using RecordWindows::shownOnly;

// Column 1 takes the spare width, so captions in column 0 keep their natural size. The grid has no
// parent until a widget takes it through setLayout.
QGridLayout *fieldGrid()
{
    auto *grid = new QGridLayout;
    grid->setColumnStretch(1, 1);
    grid->setVerticalSpacing(4);
    return grid;
}

// setLayout hands the layout and the widgets in it to the box; the box itself has no parent until
// the caller adds it to a layout.
QGroupBox *group(const QString &title, const QString &name, QLayout *layout)
{
    auto *box = new QGroupBox(title);
    box->setObjectName(name);
    box->setLayout(layout);
    return box;
}

} // namespace

// A recordId above 0 opens that record with its own site, and siteId is then ignored. With
// recordId 0, siteId preselects the site: (0, 0, 57) starts a new call for site 57. With both 0
// the input groups stay locked until a site is picked.
TFrm_Ariza_Edit::TFrm_Ariza_Edit(int recordId, int lineId, int siteId, QWidget *parent)
    : TFrm_Inherited(parent)
    , RecordWindowBase(QStringLiteral("Ariza_Edit"), QStringLiteral("Teknik Eksiklikler"))
    , m_lineId(lineId)
{
    setObjectName(QStringLiteral("Frm_Ariza_Edit"));
    setRightsScreen(FaultScreen);
    setWindowTitle(QStringLiteral("Arıza Kayıt"));

    auto *left = new QVBoxLayout;
    left->addWidget(buildSiteBox());
    left->addWidget(buildRecordBox());
    left->addWidget(buildDetailBox(), 1);
    auto *right = new QVBoxLayout;
    right->addWidget(buildResultBox(), 1);
    right->addWidget(buildFeeBox());
    auto *top = new QHBoxLayout;
    top->addLayout(left, 5);
    top->addLayout(right, 4);

    btnYazdir = Form::button(QStringLiteral("Yazdır"), QStringLiteral("btnYazdir"));
    btnKaydet = Form::button(QStringLiteral("Kaydet"), QStringLiteral("btnKaydet"));
    btnKapat = Form::button(QStringLiteral("Kapat"), QStringLiteral("btnKapat"));

    auto *root = new QVBoxLayout(this);
    root->addLayout(top);
    root->addWidget(buildLines(), 1);
    root->addLayout(Form::buttonRow({btnYazdir}, {btnKaydet, btnKapat}));
    resize(1280, 860);

    // Needs the widgets from the build steps above, since it connects to their pointers.
    connectActions();
    // The signals are already connected, so this flag keeps the handlers from treating the initial
    // fill as user input.
    m_loading = true;
    Action::run([&] {
        TDataModul &dm = *TDataModul::instance();
        fillDropDowns();
        // A new record: now, the logged-in user took the call, the next voucher number.
        dtpTarih->setDate(QDate::currentDate());
        // Seconds are dropped to match the HH:mm display: 14:37:52 becomes 14:37:00.
        tmSaat->setTime(QTime(QTime::currentTime().hour(), QTime::currentTime().minute()));
        cmbKayitAlan->selectId(FaultSite::staffIdByName(dm, Session::login().userName));
        if (const std::optional<Numbering::Proposal> p = Numbering::propose(dm, Numbering::FaultVoucher))
            txtFisNo->setText(p->number);
        // Keeps the proposed number so that recordFromInputs can tell whether the user typed a
        // different one. loadRecord later replaces m_loaded as a whole.
        m_loaded.number = txtFisNo->text();
        enableSiteGroups(false);
        if (siteId > 0 && recordId == 0)
            loadSite(siteId, true);
        if (recordId > 0)
            loadRecord(recordId);
        reloadLines(m_lineId);
    });
    m_loading = false;
    // Watching starts after the fill, and the button is then switched off, so the window opens
    // with no unsaved changes.
    watchInputs();
    btnKaydet->setEnabled(false);
}

bool TFrm_Ariza_Edit::open(QWidget *parent, int recordId, int lineId, int siteId)
{
    return RecordWindows::openModal<TFrm_Ariza_Edit>(parent, recordId, lineId, siteId);
}

// --- building -------------------------------------------------------------------------------------

QWidget *TFrm_Ariza_Edit::buildSiteBox()
{
    QGridLayout *g = fieldGrid();
    txtFisNo = new QLineEdit;
    txtFisNo->setObjectName(QStringLiteral("txtFisNo"));
    dtpTarih = new QDateEdit;
    dtpTarih->setObjectName(QStringLiteral("dtpTarih"));
    dtpTarih->setCalendarPopup(true);
    dtpTarih->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
    tmSaat = new QTimeEdit;
    tmSaat->setObjectName(QStringLiteral("tmSaat"));
    tmSaat->setDisplayFormat(QStringLiteral("HH:mm"));
    txtFisNo->setMinimumWidth(90);
    auto *number = new QHBoxLayout;
    number->addWidget(txtFisNo, 1);
    number->addWidget(Form::caption(QStringLiteral("Tarih"), dtpTarih, QStringLiteral("lblTarih")));
    number->addWidget(dtpTarih);
    number->addWidget(Form::caption(QStringLiteral("Saat"), tmSaat, QStringLiteral("lblSaat")));
    number->addWidget(tmSaat);
    g->addWidget(Form::caption(QStringLiteral("Fiş Numarası"), txtFisNo, QStringLiteral("lblFisNo")), 0, 0);
    g->addLayout(number, 0, 1);

    txtTesisKodu = shownOnly(new QLineEdit);
    txtTesisKodu->setObjectName(QStringLiteral("txtTesisKodu"));
    btnTesisAra = Form::button(QStringLiteral("..."), QStringLiteral("btnTesisAra"));
    btnTesisAra->setToolTip(QStringLiteral("Tesis Ara"));
    btnTesisAra->setFixedWidth(34);
    txtTesisAdi = shownOnly(new QLineEdit);
    txtTesisAdi->setObjectName(QStringLiteral("txtTesisAdi"));
    auto *site = new QHBoxLayout;
    site->addWidget(txtTesisKodu);
    site->addWidget(btnTesisAra);
    site->addWidget(txtTesisAdi, 2);
    g->addWidget(Form::caption(QStringLiteral("Tesis"), txtTesisKodu, QStringLiteral("lblTesis")), 1, 0);
    g->addLayout(site, 1, 1);

    addCustomerRows(g, 44);
    auto *w = new QWidget;
    w->setLayout(g);
    // This widget has no frame, so default margins would only indent its rows against the group
    // boxes below.
    g->setContentsMargins(0, 0, 0, 0);
    return w;
}

QGroupBox *TFrm_Ariza_Edit::buildRecordBox()
{
    QGridLayout *g = fieldGrid();
    cmbArayan = Form::addRow(g, QStringLiteral("Arayan"), new QComboBox, QStringLiteral("cmbArayan"));
    // Callers the site doesn't list can be typed in. For listed ones, the item data holds the
    // phone number.
    cmbArayan->setEditable(true);
    txtTelefon = Form::lineEdit(g, QStringLiteral("Telefon"), QStringLiteral("txtTelefon"));
    cmbKayitAlan = Form::addRow(g, QStringLiteral("Kaydı Alan Personel"), new LookupCombo, QStringLiteral("cmbKayitAlan"));
    grpKayit = group(QStringLiteral("Arıza Kayıt Bilgileri"), QStringLiteral("grpKayit"), g);
    return grpKayit;
}

QGroupBox *TFrm_Ariza_Edit::buildDetailBox()
{
    QGridLayout *g = fieldGrid();
    // Hidden and not placed in the grid, yet still needed: loadRecord puts the stored group id
    // into it and recordFromInputs reads it back for saving.
    cmbArizaGrup = Form::lookupCombo(QStringLiteral("cmbArizaGrup"));
    cmbArizaGrup->setVisible(false);
    cmbAriza = Form::addRow(g, QStringLiteral("Arıza"), new LookupCombo, QStringLiteral("cmbAriza"));
    cmbAriza->setEditable(true);
    memSikayet = Form::addRow(g, QStringLiteral("Şikayet"), new QPlainTextEdit, QStringLiteral("memSikayet"));
    // Tab moves to the next field instead of putting a tab character into the text.
    memSikayet->setTabChangesFocus(true);
    Form::captionAtTop(g, memSikayet);
    g->setRowStretch(g->rowCount() - 1, 1);
    grpDetay = group(QStringLiteral("Arıza Detayı"), QStringLiteral("grpDetay"), g);
    return grpDetay;
}

QGroupBox *TFrm_Ariza_Edit::buildResultBox()
{
    QGridLayout *g = fieldGrid();
    cmbPersonel = Form::lookupCombo(QStringLiteral("cmbPersonel"));
    btnPersonelEkle = Form::button(QStringLiteral("+"), QStringLiteral("btnPersonelEkle"));
    btnPersonelEkle->setFixedWidth(34);
    // Keeps the keyboard path going from the staff combo to the dates without stopping at the
    // helper buttons.
    btnPersonelEkle->setFocusPolicy(Qt::NoFocus);
    btnEnYakinPersonel = Form::button(QStringLiteral("En Yakın Personel"), QStringLiteral("btnEnYakinPersonel"));
    btnEnYakinPersonel->setFocusPolicy(Qt::NoFocus);
    auto *staff = new QHBoxLayout;
    staff->addWidget(cmbPersonel, 1);
    staff->addWidget(btnPersonelEkle);
    staff->addWidget(btnEnYakinPersonel);
    g->addWidget(Form::caption(QStringLiteral("Personel"), cmbPersonel, QStringLiteral("lblPersonel")), 0, 0);
    g->addLayout(staff, 0, 1);
    dtpBildirim = Form::addRow(g, QStringLiteral("Bildirim Zamanı"), new DateTimeEdit, QStringLiteral("dtpBildirim"));
    dtpGidis = Form::addRow(g, QStringLiteral("Servis Gidiş Zamanı"), new DateTimeEdit, QStringLiteral("dtpGidis"));
    dtpBitis = Form::addRow(g, QStringLiteral("Servis Bitiş Zamanı"), new DateTimeEdit, QStringLiteral("dtpBitis"));
    cmbSonuc = Form::addRow(g, QStringLiteral("Sonuç"), new LookupCombo, QStringLiteral("cmbSonuc"));
    memAciklama = Form::addRow(g, QStringLiteral("Arıza Notları"), new QPlainTextEdit, QStringLiteral("memAciklama"));
    memAciklama->setTabChangesFocus(true);
    Form::captionAtTop(g, memAciklama);
    // Must come before addDeliveryRow: rowCount() - 1 has to mean the notes row, which should take
    // the spare height.
    g->setRowStretch(g->rowCount() - 1, 1);
    addDeliveryRow(g, QStringLiteral("Arıza Formu Teslim Edildi"));
    grpSonuc = group(QStringLiteral("Sonuç"), QStringLiteral("grpSonuc"), g);
    return grpSonuc;
}

// The net fee is the input. The VAT-inclusive field is read-only, filled by showFee, and isn't
// part of what recordFromInputs saves.
QGroupBox *TFrm_Ariza_Edit::buildFeeBox()
{
    auto *g = new QHBoxLayout;
    chkUcretlendir = new QCheckBox(QStringLiteral("Arızayı Ücretlendir"));
    chkUcretlendir->setObjectName(QStringLiteral("chkUcretlendir"));
    edtServisUcret = new MoneyEdit;
    edtServisUcret->setObjectName(QStringLiteral("edtServisUcret"));
    edtServisUcretKdvli = new MoneyEdit;
    edtServisUcretKdvli->setObjectName(QStringLiteral("edtServisUcretKdvli"));
    edtServisUcretKdvli->setReadOnly(true);
    edtServisUcretKdvli->setFocusPolicy(Qt::NoFocus);
    for (MoneyEdit *e : {edtServisUcret, edtServisUcretKdvli})
        e->setMaximumWidth(130);
    btnUcretKdv = Form::button(QStringLiteral("..."), QStringLiteral("btnUcretKdv"));
    btnUcretKdv->setToolTip(QStringLiteral("Kdv Hesapla"));
    btnUcretKdv->setFixedWidth(34);
    btnUcretKdv->setFocusPolicy(Qt::NoFocus);
    g->addWidget(chkUcretlendir);
    g->addSpacing(12);
    g->addWidget(Form::caption(QStringLiteral("Arıza Servis Ücreti"), edtServisUcret, QStringLiteral("lblServisUcret")));
    g->addWidget(edtServisUcret);
    g->addWidget(Form::caption(QStringLiteral("KDV Dahil"), edtServisUcretKdvli, QStringLiteral("lblServisUcretKdvli")));
    g->addWidget(edtServisUcretKdvli);
    g->addWidget(btnUcretKdv);
    g->addStretch(1);
    grpBilgi = group(QStringLiteral("Arıza Bilgileri"), QStringLiteral("grpBilgi"), g);
    return grpBilgi;
}

// Sets the hooks that the line handling calls back into, then builds the panel. The lambdas read
// the window when they are called, not now, so they see the current id, site, date and number.
QWidget *TFrm_Ariza_Edit::buildLines()
{
    lineParent = this;
    // Before the first save the record id is 0, and without a site both the site id and the
    // customer id are 0.
    lineOwner = [this] {
        return Owner{m_id, m_site ? m_site->id : 0, m_site ? m_site->customerId : 0, dtpTarih->date(), txtFisNo->text().trimmed(), 0,
                     ServiceRecords::FaultVoucher};
    };
    // Stores the call but leaves the window open, so that work on lines can go on with a valid
    // record id.
    saveRecord = [this] { return save(false); };
    // Enables saving directly, without the m_loading test that setChanged makes.
    linesChanged = [this] { btnKaydet->setEnabled(true); };
    return linesPanel({});
}

// Field reactions use plain connect. Buttons go through Action::connect, with a screen and a right
// where the step demands one.
void TFrm_Ariza_Edit::connectActions()
{
    Action::connect(btnTesisAra, &QPushButton::clicked, this, [this] { searchSite(); });
    // activated fires when the user picks an entry, not when code changes the combo. Refilling the
    // callers in loadSite therefore leaves the phone number alone, with no m_loading test.
    connect(cmbArayan, &QComboBox::activated, this, [this](int index) {
        txtTelefon->setText(cmbArayan->itemData(index).toString());
    });
    // currentIndexChanged also fires when code changes the selection. Without the test, refilling
    // the list in addStaff would reset the notification time.
    connect(cmbPersonel, &QComboBox::currentIndexChanged, this, [this] {
        if (!m_loading)
            staffChosen();
    });
    connect(dtpGidis, &QDateTimeEdit::dateTimeChanged, this, [this] {
        if (!m_loading)
            startChosen();
    });
    // Runs while loading too, because the gross field is derived and has to follow each change of
    // the net fee.
    connect(edtServisUcret, &QDoubleSpinBox::valueChanged, this, [this] { showFee(); });
    Action::connect(btnUcretKdv, &QPushButton::clicked, this, [this] { calculateFee(); });
    Action::connect(btnEnYakinPersonel, &QPushButton::clicked, this, [this] { nearestStaff(); });
    // Asks for the write right on the staff screen rather than the fault screen, since the button
    // opens the staff window.
    Action::connect(btnPersonelEkle, &QPushButton::clicked, this, {ServiceRecords::StaffScreen, Rights::Write},
                    [this] { addStaff(); });

    const Action::Needs write{FaultScreen, Rights::Write};
    Action::connect(btnStokEkle, &QPushButton::clicked, this, write, [this] {
        addStockLine(QStringLiteral("Kayıt işlemi tamamlanmadan Ürün Girişi Yapılamaz, Kayıt işlemi tamamlanıp Ürün Eklensin mi?"));
    });
    Action::connect(btnParcasizEkle, &QPushButton::clicked, this, write, [this] {
        addRepair(QStringLiteral("Kayıt işlemi tamamlanmadan Arıza Girişi Yapılamaz, Kayıt işlemi tamamlanıp Arıza Eklensin mi?"));
    });
    Action::connect(btnKayitSil, &QPushButton::clicked, this, {FaultScreen, Rights::Delete}, [this] { removeCurrentLine(); });
    Action::connect(btnDigerPersonel, &QPushButton::clicked, this, write, [this] {
        askOtherStaff(cmbPersonel->selectedId(), ServiceRecords::FaultStaff, dtpBitis->value(), dtpGidis->value());
    });
    Action::connect(btnTeknikEksik, &QPushButton::clicked, this, write, [this] { checklist(); });
    Action::connect(btnTakilanMalzeme, &QPushButton::clicked, this, {FaultScreen, Rights::View}, [this] { fittedParts(); });
    Action::connect(mnIkazEmir, &QAction::triggered, this, {FaultScreen, Rights::View}, [this] { warnings(); });
    connect(grdList, &DataGrid::rowActivated, this, [this] {
        Action::run({FaultScreen, Rights::Write}, [this] { openCurrentLine(); });
    });
    Action::connect(btnYazdir, &QPushButton::clicked, this, {FaultScreen, Rights::Report}, [this] { print(); });
    Action::connect(btnKaydet, &QPushButton::clicked, this, write, [this] { save(true); });
    // Ends with Rejected, the one result for which mayClose asks about unsaved changes.
    connect(btnKapat, &QPushButton::clicked, this, &QDialog::reject);
}

void TFrm_Ariza_Edit::watchInputs()
{
    RecordWindows::watchInputs(this, [this] { setChanged(); });
}

// Marks the record as changed by enabling btnKaydet; fills done under m_loading don't count.
void TFrm_Ariza_Edit::setChanged()
{
    if (!m_loading)
        btnKaydet->setEnabled(true);
}

// Has to run before a selectId call, because an id can only be selected once its entry is in the
// list.
void TFrm_Ariza_Edit::fillDropDowns()
{
    TDataModul &dm = *TDataModul::instance();
    DropDowns::fillStaff(cmbPersonel, Lookups::Fault, true);
    DropDowns::fillStaff(cmbKayitAlan, Lookups::AnyDuty, true);
    cmbSonuc->setItems(FaultSite::results(dm));
    DropDowns::fillCodes(cmbArizaGrup, CodeStore::FaultGroup);
    // Changes just the text of the first entry; its stored id stays as it was.
    cmbArizaGrup->setItemText(0, QStringLiteral("TÜM GRUPLAR"));
    DropDowns::fillCodes(cmbAriza, CodeStore::Fault);
    DropDowns::enableAddMissingCode(cmbAriza, CodeStore::Fault);
}

// Locks everything that makes sense only for a known site. The site box isn't in the list, so a
// site can still be searched for while the rest is locked.
void TFrm_Ariza_Edit::enableSiteGroups(bool on)
{
    for (QWidget *w : {static_cast<QWidget *>(grpKayit), static_cast<QWidget *>(grpDetay), static_cast<QWidget *>(grpSonuc),
                       static_cast<QWidget *>(grpBilgi)})
        w->setEnabled(on);
    mnIkazEmir->setEnabled(on);
}

// --- loading --------------------------------------------------------------------------------------

void TFrm_Ariza_Edit::showEvent(QShowEvent *event)
{
    TFrm_Inherited::showEvent(event);
    // A window gets further show events, for example when it is restored after being minimised;
    // the search should open by itself once at most.
    if (m_searchedOnShow)
        return;
    m_searchedOnShow = true;
    showFee();
    // The short delay lets the window appear before the search covers it. The user may have picked
    // a site or closed the window meanwhile, so both are tested again. Passing this as context
    // drops the call if the window is destroyed.
    QTimer::singleShot(250, this, [this] {
        if (!m_site && isVisible())
            Action::run([this] { searchSite(); });
    });
}

// Replaces the whole content of the window with a stored record. If the record is gone, it warns
// and leaves the window as it was.
void TFrm_Ariza_Edit::loadRecord(int id)
{
    TDataModul &dm = *TDataModul::instance();
    const std::optional<ServiceRecords::FaultRecord> r = ServiceRecords::loadFault(dm, id);
    if (!r) {
        Dialogs::warning(QStringLiteral("Arıza kaydı bulunamadı; başka bir bilgisayardan silinmiş olabilir."));
        return;
    }
    // The old value is restored at the end rather than set to false, because the constructor calls
    // this while its own loading is still running.
    const bool loading = m_loading;
    m_loading = true;
    m_id = r->id;
    m_warningIds.clear();
    // Goes first, since it unlocks the groups and refills the callers; the record's values then go
    // on top. Passing false keeps the site's default fee and staff out of a stored call.
    loadSite(r->siteId, false);
    txtFisNo->setText(r->number);
    dtpTarih->setDate(r->date);
    tmSaat->setTime(r->time);
    cmbArayan->setEditText(r->caller);
    txtTelefon->setText(r->phone);
    cmbKayitAlan->selectId(r->takenById);
    cmbArizaGrup->selectId(r->groupId);
    cmbAriza->selectId(r->faultId);
    memSikayet->setPlainText(r->complaint);
    cmbPersonel->selectId(r->staffId);
    dtpBildirim->setValue(r->notified);
    // With m_loading set, startChosen stays quiet, so a record stored with a start but no
    // notification time is shown with that gap.
    dtpGidis->setValue(r->started);
    dtpBitis->setValue(r->ended);
    cmbSonuc->selectId(r->resultId);
    memAciklama->setPlainText(r->notes);
    chkUcretlendir->setChecked(r->charged);
    edtServisUcret->setValue(r->fee);
    showDelivery(r->formReceiver, r->formDelivered, r->deliveredAt);
    // Also keeps the summary, which has no widget here and is passed back unchanged on save.
    m_loaded = *r;
    m_loading = loading;
    showFee();
    btnKaydet->setEnabled(false);
}

// Makes a site current and shows its customer data, then runs the checks that may ask questions.
// An unknown site clears the fields and leaves the groups locked. forNewRecord also applies the
// site's defaults and offers its open warnings.
void TFrm_Ariza_Edit::loadSite(int siteId, bool forNewRecord)
{
    TDataModul &dm = *TDataModul::instance();
    const bool loading = m_loading;
    m_loading = true;
    m_riskLimited = false;
    m_site = FaultSite::load(dm, siteId);
    enableSiteGroups(m_site.has_value());
    if (!m_site) {
        for (QLineEdit *e : {txtTesisKodu, txtTesisAdi, txtCariKod, txtUnvani, txtYonetici})
            e->clear();
        memAdres->clear();
        lblBakiye->clear();
        m_loading = loading;
        return;
    }
    const FaultSite::Site &s = *m_site;
    // A site fee of 350 is entered and ticks the charge box; a fee of 0 leaves it unticked. The
    // notification time is set by hand because staffChosen is muted by m_loading.
    if (forNewRecord) {
        edtServisUcret->setValue(s.fee);
        chkUcretlendir->setChecked(s.fee > 0);
        if (s.staffId > 0) {
            cmbPersonel->selectId(s.staffId);
            dtpBildirim->setValue(QDateTime::currentDateTime());
        }
    }
    // clear() also empties the typed text, and the first item added to an empty combo becomes
    // current. The caller's name is therefore saved here and put back after the list is filled.
    const QString caller = cmbArayan->currentText();
    cmbArayan->clear();
    for (const FaultSite::Caller &c : s.callers)
        cmbArayan->addItem(c.name, c.phone);
    cmbArayan->setEditText(caller);
    showCustomer(s, FaultSite::balanceText(dm, s.customerId));
    m_loading = loading;
    showFee();

    const FaultSite::RiskCheck risk = FaultSite::riskCheck(dm, s.customerId);
    // Remembered for save, which removes the chosen staff member when this is set. The message is
    // tested separately, so it can appear without this limit being exceeded.
    m_riskLimited = risk.limit2Exceeded;
    if (!risk.message.isEmpty())
        Dialogs::error(risk.message);

    if (forNewRecord) {
        const QList<QPair<int, QString>> open = FaultSite::openWarnings(dm, s.id);
        // Ids taken over from a previously chosen site must not be attached to this one. The
        // accepted ids stay in memory until the first save.
        m_warningIds.clear();
        if (!open.isEmpty() && Dialogs::ask(QStringLiteral("Tesise Ait İkaz Kaydı Bulundu, Eklensin mi?"))) {
            for (const auto &w : open)
                m_warningIds << w.first;
            memSikayet->setPlainText(FaultSite::withWarnings(memSikayet->toPlainText(), open));
        }
    }
    // Also runs when a stored call is opened. A yes ends the warranty right here, independent of
    // btnKaydet, and m_site is updated to match.
    if (FaultSite::warrantyEndedForFault(s, QDate::currentDate())
        && Dialogs::ask(FaultSite::warrantyFaultQuestion(s.warrantyEnd))) {
        FaultSite::endWarranty(dm, s.id);
        m_site->warranty = false;
    }
}

void TFrm_Ariza_Edit::reloadLines(int lineId)
{
    showLines(m_id, lineId);
}

// The rate is read from the settings on each call, so a changed rate shows at the next
// recalculation.
void TFrm_Ariza_Edit::showFee()
{
    edtServisUcretKdvli->setValue(Money::withVat(edtServisUcret->value(), Settings::current().kdvOran()));
}

// --- while editing --------------------------------------------------------------------------------

void TFrm_Ariza_Edit::searchSite()
{
    TFrm_Tesis_Arama search(CustomerStore::Maintenance, QString(), QString(), this);
    search.exec();
    // The dialog's result code isn't used; a positive site id is what tells that something was
    // chosen.
    if (search.siteId() > 0)
        chooseSite(search.siteId());
}

// Loads the site into a local first, so that each refusal below leaves m_site and the inputs
// untouched. loadSite makes the switch once the checks have passed.
void TFrm_Ariza_Edit::chooseSite(int siteId)
{
    TDataModul &dm = *TDataModul::instance();
    const std::optional<FaultSite::Site> site = FaultSite::load(dm, siteId);
    if (!site)
        return;
    // Lines stored with the call belong to its current site. Picking the same site again is
    // allowed, and so is changing the site of a call that is unsaved or has no lines.
    if (m_id > 0 && m_site && m_site->id != siteId && grdList->gridModel()->dataRowCount() > 0) {
        Dialogs::error(QStringLiteral("Kayıtlı malzeme satırları olan arıza kaydının tesisi değiştirilemez!"));
        return;
    }
    if (!site->faultService
        && !Dialogs::ask(QStringLiteral("Tesis için Arıza Hizmeti Kapatılmıştır.\n\n\"") + site->faultServiceNote
                         + QStringLiteral("\"\nArıza Kayıt İşlemine devam etmek istiyor musunuz?")))
        return;
    // Yes turns this window over to the open call, with new values and a new m_id, which is why
    // the grid is reloaded. No goes on with the chosen site.
    if (const int open = ServiceRecords::openFaultOf(dm, siteId, m_id);
        open > 0 && Dialogs::ask(QStringLiteral("Tesis için Kapatılmamış Arıza Kaydı mevcuttur!\n\nİlgili Arıza Kaydını açmak ister misiniz?"))) {
        loadRecord(open);
        reloadLines(0);
        return;
    }
    // A call already stored keeps its own fee and staff when its site changes; an unsaved one gets
    // the site's defaults.
    loadSite(siteId, m_id == 0);
    // Needed because loadSite fills the fields under m_loading, which doesn't mark a change.
    setChanged();
}

// Each choice stamps the current time, replacing an earlier one; choosing nobody empties the
// field.
void TFrm_Ariza_Edit::staffChosen()
{
    dtpBildirim->setValue(cmbPersonel->selectedId() > 0 ? QDateTime::currentDateTime() : QDateTime());
}

// Only fills a gap. A start of 14:30 with no notification time sets that to 14:30 as well, while
// an existing 13:50 stays.
void TFrm_Ariza_Edit::startChosen()
{
    if (dtpBildirim->isEmpty() && !dtpGidis->isEmpty())
        dtpBildirim->setValue(dtpGidis->value());
}

void TFrm_Ariza_Edit::nearestStaff()
{
    if (!m_site) {
        Dialogs::error(QStringLiteral("Tesis Seçiniz!"));
        return;
    }
    const WebGateway gateway;
    if (const std::optional<QString> why = gateway.unreachable()) {
        Dialogs::warning(*why);
        return;
    }
    const int staffId = WebPages::pickStaff(gateway.nearestStaffMap(Session::login().companyDb, m_site->id),
                                            QStringLiteral("En Yakın Personel"), this);
    if (staffId > 0) {
        // The combo starts with fault staff only, but the map can return someone else. Refilling
        // it with staff of any duty lets the id be selected.
        if (cmbPersonel->findData(staffId) < 0)
            DropDowns::fillStaff(cmbPersonel, Lookups::AnyDuty, true);
        // Not under m_loading, so a new selection also stamps the notification time through
        // staffChosen.
        cmbPersonel->selectId(staffId);
    }
}

void TFrm_Ariza_Edit::addStaff()
{
    if (!openByClass(this, RecordWindows::StaffWindow, 0))
        return;
    // Refilling the lists loses the selections, so both ids are saved and selected again.
    // m_loading keeps staffChosen from overwriting the notification time meanwhile.
    const int staff = cmbPersonel->selectedId();
    const int taker = cmbKayitAlan->selectedId();
    const bool loading = m_loading;
    m_loading = true;
    DropDowns::fillStaff(cmbPersonel, Lookups::Fault, true);
    DropDowns::fillStaff(cmbKayitAlan, Lookups::AnyDuty, true);
    cmbPersonel->selectId(staff);
    cmbKayitAlan->selectId(taker);
    m_loading = loading;
}

// Cancelling returns no value and leaves the fee alone. Setting a new net fee updates the gross
// field through valueChanged.
void TFrm_Ariza_Edit::calculateFee()
{
    if (const std::optional<double> net = TFrm_Tool_KdvHesapla::ask(this, edtServisUcret->value(), Settings::current().kdvOran()))
        edtServisUcret->setValue(*net);
}

// --- saving ---------------------------------------------------------------------------------------

ServiceRecords::FaultRecord TFrm_Ariza_Edit::recordFromInputs() const
{
    ServiceRecords::FaultRecord f;
    f.id = m_id;
    f.number = txtFisNo->text().trimmed();
    // True only for an unsaved call whose number was left alone: with "1045" proposed, "1045"
    // gives true and "2000" gives false.
    f.numberProposed = m_id == 0 && f.number == m_loaded.number;
    f.date = dtpTarih->date();
    f.time = tmSaat->time();
    f.siteId = m_site ? m_site->id : 0;
    f.caller = cmbArayan->currentText().trimmed();
    f.phone = txtTelefon->text().trimmed();
    f.takenById = cmbKayitAlan->selectedId();
    f.groupId = cmbArizaGrup->selectedId();
    f.faultId = cmbAriza->selectedId();
    f.complaint = memSikayet->toPlainText();
    f.staffId = cmbPersonel->selectedId();
    f.notified = dtpBildirim->value();
    f.started = dtpGidis->value();
    f.ended = dtpBitis->value();
    f.resultId = cmbSonuc->selectedId();
    f.summary = m_loaded.summary;
    f.notes = memAciklama->toPlainText();
    f.formReceiver = txtFisTeslimAlan->text().trimmed();
    f.charged = chkUcretlendir->isChecked();
    f.fee = edtServisUcret->value();
    f.formDelivered = chkFormTeslim->isChecked();
    f.deliveredAt = dtpFormTeslim->value();
    // Warnings are linked at the first save only; later saves send an empty list.
    f.warningIds = m_id == 0 ? m_warningIds : QList<int>();
    f.riskLimited = m_riskLimited;
    return f;
}

// Returns false when the save is refused or the user backs out, leaving the window open with its
// changes still marked. With closeAfter false, a successful save keeps the window open too.
bool TFrm_Ariza_Edit::save(bool closeAfter)
{
    TDataModul &dm = *TDataModul::instance();
    // Has to come before recordFromInputs, so that the record is built without the staff member.
    // Selecting id 0 also clears the notification time through staffChosen.
    if (m_riskLimited) {
        if (cmbPersonel->selectedId() == 0) {
            Dialogs::error(QStringLiteral("Carinin Risk Limiti Aşılmış\n"));
        } else {
            Dialogs::error(QStringLiteral("Carinin Risk Limiti Aşılmış\nArıza Kaydı için Seçtiğiniz Personel Silinecek\n"));
            cmbPersonel->selectId(0);
        }
    }
    ServiceRecords::FaultRecord f = recordFromInputs();
    if (const QString why = ServiceRecords::faultRefusal(dm, f); !why.isEmpty()) {
        Dialogs::error(why);
        return false;
    }
    if (!mayDropDelivery(f.formDelivered))
        return false;
    // Asked only when the chosen result closes the call and there is a question for the site's
    // out-of-service state.
    if (ServiceRecords::resultState(dm, f.resultId) == ServiceRecords::Closes) {
        const QString question = FaultSite::putBackQuestion(FaultSite::outOfServiceState(dm, f.siteId));
        f.putBackInService = !question.isEmpty() && Dialogs::ask(question);
    }

    // Taken before m_id receives the stored id, since the later steps must still know this was a
    // first save. One date serves the save and the texts, even across midnight.
    const bool isNew = m_id == 0;
    const QDate today = QDate::currentDate();
    ServiceRecords::SaveResult result;
    // A refusal leaves m_id, m_loaded and btnKaydet as they were, so the user can correct the
    // number and try again.
    try {
        result = ServiceRecords::saveFault(dm, f, today);
    } catch (const Refusal &refusal) {
        Dialogs::error(refusal.text());
        txtFisNo->setFocus();
        return false;
    }
    // What was stored is what the window shows from now on.
    const bool loading = m_loading;
    m_loading = true;
    m_id = result.id;
    f.id = result.id;
    f.number = result.number;
    // The stored number can differ from the typed one; numberNote carries the message about it.
    txtFisNo->setText(result.number);
    if (f.riskLimited)
        memSikayet->setPlainText(ServiceRecords::withRiskSuffix(memSikayet->toPlainText()));
    m_loading = loading;
    deliveryExisted = f.formDelivered;
    m_warningIds.clear();
    m_loaded = f;
    m_saved = true;
    btnKaydet->setEnabled(false);

    if (!result.numberNote.isEmpty())
        Dialogs::info(result.numberNote);
    // Starts at three recent calls: 2 does nothing, 3 sends the notice and shows the warning. The
    // call is already stored by now, so a failed e-mail only produces a message.
    if (isNew && result.recentFaults > 2 && m_site) {
        const QString notice = ServiceRecords::repeatNoticeText(m_site->customerTitle, m_site->name, result.recentFaults, today);
        const QString failed = ServiceRecords::sendRepeatNotice(dm, notice);
        if (!failed.isEmpty())
            Dialogs::warning(QStringLiteral("E-posta gönderilemedi: ") + failed);
        Dialogs::warning(ServiceRecords::repeatWarningText(result.recentFaults, today));
    }
    // The grid was loaded for id 0 and has to be bound to the id just given.
    if (isNew)
        reloadLines(0);
    if (closeAfter)
        accept();
    return true;
}

// Asks only on a reject with unsaved changes. No closes and drops them; yes closes only if the
// save succeeds. done starts as false, so a save that doesn't run or fails keeps the window open.
bool TFrm_Ariza_Edit::mayClose(int result)
{
    if (result != QDialog::Rejected || !btnKaydet->isEnabled())
        return true;
    if (!Dialogs::ask(QStringLiteral("Değişiklik Yaptınız Bilgileri Kaydetmek İstiyor musunuz ?")))
        return true;
    bool done = false;
    Action::run({FaultScreen, Rights::Write}, [&] { done = save(false); });
    return done;
}

// --- lines and other buttons ----------------------------------------------------------------------

void TFrm_Ariza_Edit::checklist()
{
    // The checklist is opened with the call's id, so an unsaved call has to be stored first.
    if (!ensureSaved(QStringLiteral("Kayıt İşlemi tamamlanmadan Teknik Eksiklik Girişi Yapılamaz! İşlemi Kaydedilip Teknik Eksiklik "
                                    "Girişi Yapılsın mı?")))
        return;
    // The month follows the actual visit when there is one: a call dated 31.03 with a start on
    // 01.04 uses April. Without a start, the call's own date counts.
    const QDate start = dtpGidis->isEmpty() ? dtpTarih->date() : dtpGidis->value().date();
    // This only informs the user; the checklist window still opens.
    if (FaultSite::laterChecklistRows(*TDataModul::instance(), m_site->id, start.year(), start.month()))
        Dialogs::warning(QStringLiteral("Bu Ay İle ilgili Değişiklik Yapamazsınız! Sadece Teknik eksikileri görüntüleyebilirsiniz."));
    const QVariantMap argument{{QStringLiteral("TesisId"), m_site->id},
                               {QStringLiteral("ArzBkmId"), m_id},
                               {QStringLiteral("Yil"), Session::login().year},
                               {QStringLiteral("Ay"), start.month()},
                               {QStringLiteral("Ekran"), ServiceRecords::FaultScreen}};
    if (openByClass(this, RecordWindows::ChecklistWindow, argument) == QDialog::Accepted)
        btnKaydet->setEnabled(true);
}

void TFrm_Ariza_Edit::warnings()
{
    if (m_site)
        showWarnings(m_site->name);
}

// Needs a site but no saved call, because the list is looked up by site.
void TFrm_Ariza_Edit::fittedParts()
{
    if (!m_site) {
        Dialogs::error(QStringLiteral("Tesis Seçiniz!"));
        return;
    }
    showFittedParts(m_site->id, m_site->name);
}

// Both data sets are queried by m_id, so the report shows the stored state and not edits still
// waiting in the window.
void TFrm_Ariza_Edit::print()
{
    if (m_id <= 0) {
        Dialogs::warning(QStringLiteral("Yazdırılacak Kayıt Bulunamadı!"));
        return;
    }
    Report::DataSets data;
    data.add(ReportLauncher::queryDataSet(QStringLiteral("Ariza"), FaultSite::recordReportSql(), {m_id}));
    const ListQuery lines = ServiceRecords::linesSource(m_id);
    Report::DataSet detail = ReportLauncher::queryDataSet(QStringLiteral("ArizaDetay"), lines.sql, lines.binds);
    // Ties the lines to the call by the key field on both sides. The master name must match the
    // data set added above as "Ariza".
    detail.setMaster(QStringLiteral("Ariza"), ServiceRecords::KeyField, ServiceRecords::KeyField);
    data.add(detail);
    ReportLauncher::openReportList(this, ServiceRecords::FaultReport, data);
}
