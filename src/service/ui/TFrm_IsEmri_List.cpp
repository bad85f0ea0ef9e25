/*
 * Shows the warnings and work orders as a filtered grid and starts the work on them: adding,
 * changing, deleting, printing, bulk changes, shifting plan dates and copying a month's
 * maintenance plan. The constructor builds the inputs first and connects them last, and the
 * m_ready flag keeps filter signals from searching until prepareForShow runs the first search.
 * From then on a change of a date, choice, tick or radio button leads to search(), which turns the
 * inputs into a ListFilter through filter(), loads the grid from it and restores the selection.
 * The actions take their rows from the grid, are bound to a screen and a right in connectActions,
 * and search again after a change.
 */
#include "service/ui/TFrm_IsEmri_List.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QVBoxLayout>
#include <QVariantMap>

#include "frame/DataModule.h"
#include "frame/Dialogs.h"
#include "frame/Rights.h"
#include "frame/Session.h"
#include "frame/TextHelpers.h"
#include "frame/ui/Action.h"
#include "frame/ui/DataGrid.h"
#include "frame/ui/Editors.h"
#include "frame/ui/Form.h"
#include "frame/ui/LookupCombo.h"
#include "frame/ui/OverlayPanel.h"
#include "frame/ui/WindowCatalog.h"
#include "masterdata/Lookups.h"
#include "reporting/ui/ReportLauncher.h"
#include "service/FaultSite.h"
#include "service/ui/JobSheetPrint.h"
#include "service/ui/RecordWindows.h"
#include "service/ui/TFrm_IsEmri_Edit.h"
#include "service/ui/TFrm_IsEmri_TopluEdit.h"

namespace {

using WorkOrders::KeyField;
using WorkOrders::PlanScreen;
using WorkOrders::ProgressField;
using WorkOrders::Screen;
using WorkOrders::SiteKeyField;

// The button has no parent yet. It joins an exclusive set once a layout places it in a box,
// because Qt lets sibling radio buttons exclude each other.
QRadioButton *radio(const QString &caption, const QString &name)
{
    auto *r = new QRadioButton(caption);
    r->setObjectName(name);
    return r;
}

// The list starts with an empty entry of id 0, so selectedId() is 0 while no month is chosen and 1
// to 12 otherwise. The filter and copyPlan both rely on this.
LookupCombo::Items monthItems()
{
    LookupCombo::Items items{{QString(), 0}};
    for (int m = 1; m <= 12; ++m)
        items << qMakePair(TextHelpers::monthName(m), m);
    return items;
}

// The year chosen at login wins over the calendar, and the current year serves only when the login
// carries none (0 or less).
int workingYear()
{
    const int year = Session::login().year;
    return year > 0 ? year : QDate::currentDate().year();
}

// The progress the technician's phone last sent, as a numbered mark.
class ProgressDelegate : public RecordWindows::ModelDelegate
{
public:
    using ModelDelegate::ModelDelegate;

protected:
    void styleCell(QStyleOptionViewItem *option, int row, const QString &field) const override
    {
        // The delegate sees the cells of every column, so the others are left as they are.
        if (field != ProgressField)
            return;
        // The raw number is removed before the range check, so a state without a colour leaves an
        // empty cell instead of a bare number.
        option->text.clear();
        const int state = m_model->value(row, ProgressField).toInt();
        // The position in the list is the state, so the order matters: state 2 takes the third
        // colour, orange. A further state needs a further colour here, otherwise its cell stays
        // empty.
        static const QList<QColor> colours{QColor(0x80, 0x80, 0x80), QColor(0x1E, 0x6F, 0xD9), QColor(0xF0, 0x8C, 0x00),
                                           QColor(0xD0, 0x20, 0x20), QColor(0x8E, 0x44, 0xAD), QColor(0x10, 0xA0, 0x40)};
        if (state < 0 || state >= colours.size())
            return;
        RecordWindows::showMark(option, RecordWindows::progressMark(colours[state], state));
    }
};

} // namespace

// Returns a reference to one static function object, so a caller can put another printer in its
// place, and that stays in force for all windows of the process. Until then the job sheets go to
// JobSheets::print.
TFrm_IsEmri_List::JobSheetPrinter &TFrm_IsEmri_List::jobSheetPrinter()
{
    static JobSheetPrinter printer = [](QWidget *parent, const QList<int> &orderIds, const QList<int> &siteIds) {
        JobSheets::print(parent, orderIds, siteIds);
    };
    return printer;
}

// The argument presets the site filter. The order of the steps matters: the menu hangs on
// btnDiger, and the connect methods need every widget and menu entry to exist.
TFrm_IsEmri_List::TFrm_IsEmri_List(const QVariant &argument, QWidget *parent)
    : TFrm_Inherited(parent)
{
    setObjectName(QStringLiteral("Frm_IsEmri_List"));
    setRightsScreen(Screen);
    setWindowTitle(QStringLiteral("İkaz ve İş Emirleri"));

    QWidget *filters = buildFilters();
    buildGrid();

    btnEkle = Form::button(QStringLiteral("Ekle"), QStringLiteral("btnEkle"));
    btnDegistir = Form::button(QStringLiteral("Değiştir"), QStringLiteral("btnDegistir"));
    btnSil = Form::button(QStringLiteral("Sil"), QStringLiteral("btnSil"));
    btnRaporlar = Form::button(QStringLiteral("Raporlar"), QStringLiteral("btnRaporlar"));
    btnBakimFormu = Form::button(QStringLiteral("Bakım\rFormu"), QStringLiteral("btnBakimFormu"));
    btnDiger = Form::button(QStringLiteral("Diğer\rİşlemler"), QStringLiteral("btnDiger"));
    btnKapat = Form::button(QStringLiteral("Kapat"), QStringLiteral("btnKapat"));
    buildOtherMenu();
    buildCopyPanel();

    auto *root = new QVBoxLayout(this);
    root->addWidget(filters);
    root->addWidget(grdList, 1);
    root->addLayout(Form::buttonRow({btnEkle, btnDegistir, btnSil}, {btnRaporlar, btnBakimFormu, btnDiger, btnKapat}));
    resize(1400, 800);

    TDataModul &dm = *TDataModul::instance();
    cmbPersonel->setItems(Lookups::staff(dm, Lookups::AnyDuty, false));
    cmbBolge->setItems(Lookups::regions(dm));
    // A map names the site by its id, which is looked up as a name because the filter works on the
    // name text. Any other argument is taken as the name itself, and an empty one leaves the
    // filter blank.
    if (argument.typeId() == QMetaType::QVariantMap)
        txtTesisAdi->setText(WorkOrders::siteName(dm, argument.toMap().value(SiteKeyField).toInt()));
    else
        txtTesisAdi->setText(argument.toString());
    // Connected only after the combos are filled and the site name is set, so the presets do not
    // run the change handlers.
    connectFilters();
    connectActions();
}

// Creates the filter inputs with their starting values. The plan dates cover the current month and
// the order dates stay empty.
QWidget *TFrm_IsEmri_List::buildFilters()
{
    const QDate today = QDate::currentDate();
    const int year = workingYear();
    dtPlanTarih1 = new DateEdit;
    dtPlanTarih1->setObjectName(QStringLiteral("dtPlanTarih1"));
    // The month comes from today but the year from the login: with login year 2024 and today in
    // March 2025 the range is that of March 2024.
    dtPlanTarih1->setValue(WorkOrders::monthStart(year, today.month()));
    dtPlanTarih2 = new DateEdit;
    dtPlanTarih2->setObjectName(QStringLiteral("dtPlanTarih2"));
    dtPlanTarih2->setValue(WorkOrders::monthEnd(year, today.month()));
    dtEmrTarih1 = new DateEdit;
    dtEmrTarih1->setObjectName(QStringLiteral("dtEmrTarih1"));
    dtEmrTarih1->clearDate();
    dtEmrTarih2 = new DateEdit;
    dtEmrTarih2->setObjectName(QStringLiteral("dtEmrTarih2"));
    dtEmrTarih2->clearDate();
    cmbPersonel = Form::lookupCombo(QStringLiteral("cmbPersonel"));
    cmbBolge = Form::lookupCombo(QStringLiteral("cmbBolge"));
    txtCariKodu = Form::filterEdit(QStringLiteral("txtCariKodu"));
    txtUnvani = Form::filterEdit(QStringLiteral("txtUnvani"));
    txtTesisAdi = Form::filterEdit(QStringLiteral("txtTesisAdi"));
    chkAtanmamis = new QCheckBox(QStringLiteral("Personel Ataması Yapılmamış Kayıtlar"));
    chkAtanmamis->setObjectName(QStringLiteral("chkAtanmamis"));
    btnSorgula = Form::button(QStringLiteral("Sorgula"), QStringLiteral("btnSorgula"));

    auto pair = [](QWidget *a, QWidget *b) {
        auto *w = new QWidget;
        auto *h = new QHBoxLayout(w);
        h->setContentsMargins(0, 0, 0, 0);
        h->addWidget(a);
        h->addWidget(b);
        return w;
    };
    RecordWindows::FilterBox f;
    f.cell(0, 0, QStringLiteral("Plan Tarihi"), pair(dtPlanTarih1, dtPlanTarih2), QStringLiteral("lblPlanTarih"));
    f.cell(1, 0, QStringLiteral("Emir Tarihi"), pair(dtEmrTarih1, dtEmrTarih2), QStringLiteral("lblEmrTarih"));
    f.cell(2, 0, QStringLiteral("Personel"), cmbPersonel, QStringLiteral("lblPersonel"));
    f.grid->addWidget(chkAtanmamis, 3, 1);
    f.cell(0, 1, QStringLiteral("Bölge"), cmbBolge, QStringLiteral("lblBolge"));
    f.cell(1, 1, QStringLiteral("Cari Kodu"), txtCariKodu, QStringLiteral("lblCariKodu"));
    f.cell(2, 1, QStringLiteral("Cari Ünvanı"), txtUnvani, QStringLiteral("lblUnvani"));
    f.cell(3, 1, QStringLiteral("Tesis Adı"), txtTesisAdi, QStringLiteral("lblTesisAdi"));
    f.grid->addWidget(buildKindBox(), 0, 4, 4, 1);
    f.grid->addWidget(buildStateBox(), 0, 5, 4, 1);
    f.grid->addWidget(btnSorgula, 0, 6);
    f.grid->setColumnStretch(1, 1);
    f.grid->setColumnStretch(3, 1);
    return f.box;
}

// The kind decides which branch filter() takes, and the month combo belongs to the periodic kind
// alone.
QWidget *TFrm_IsEmri_List::buildKindBox()
{
    auto *box = new QGroupBox(QStringLiteral("Kayıt Tipi"));
    box->setObjectName(QStringLiteral("grpKayitTipi"));
    rbTumKayit = radio(QStringLiteral("Tüm Kayıtlar"), QStringLiteral("rbTumKayit"));
    rbPeriyodik = radio(QStringLiteral("Periyodik Bakım"), QStringLiteral("rbPeriyodik"));
    rbIsEmri = radio(QStringLiteral("İş Emirleri"), QStringLiteral("rbIsEmri"));
    rbYillik = radio(QStringLiteral("Yıllık Kotrol"), QStringLiteral("rbYillik"));
    cmbBakimAy = Form::lookupCombo(QStringLiteral("cmbBakimAy"));
    cmbBakimAy->setItems(monthItems());
    // Matches the starting choice "Tüm Kayıtlar". From then on the toggled handler of rbPeriyodik
    // switches the combo, and copyPlan does so by hand.
    cmbBakimAy->setEnabled(false);
    rbTumKayit->setChecked(true);
    auto *v = new QVBoxLayout(box);
    v->addWidget(rbTumKayit);
    // Nesting the layout keeps the button a child of the same box as the other three, so it still
    // excludes them. A container widget of its own would break that.
    auto *periodic = new QHBoxLayout;
    periodic->addWidget(rbPeriyodik);
    periodic->addWidget(cmbBakimAy);
    v->addLayout(periodic);
    v->addWidget(rbIsEmri);
    v->addWidget(rbYillik);
    return box;
}

QWidget *TFrm_IsEmri_List::buildStateBox()
{
    auto *box = new QGroupBox(QStringLiteral("Durum"));
    box->setObjectName(QStringLiteral("grpDurum"));
    rbDurumTum = radio(QStringLiteral("Tüm Kayıtlar"), QStringLiteral("rbDurumTum"));
    rbYapilacak = radio(QStringLiteral("Yapılacaklar"), QStringLiteral("rbYapilacak"));
    rbTamamlanan = radio(QStringLiteral("Tamamlananlar"), QStringLiteral("rbTamamlanan"));
    // The window opens on the unfinished records, the same state filter() falls back to when
    // neither of the other two buttons is checked.
    rbYapilacak->setChecked(true);
    auto *v = new QVBoxLayout(box);
    v->addWidget(rbDurumTum);
    v->addWidget(rbYapilacak);
    v->addWidget(rbTamamlanan);
    return box;
}

// Builds the columns and the row behaviour only. The data source is set by search(), so the grid
// stays empty until the first search.
void TFrm_IsEmri_List::buildGrid()
{
    grdList = new DataGrid(this);
    grdList->setObjectName(QStringLiteral("grdList"));
    using Form::column;
    auto check = [](const QString &field, const QString &caption) {
        GridColumn c = column(field, caption, 50);
        c.checkBox = true;
        return c;
    };
    grdList->setColumns({
        column(KeyField, QStringLiteral("Id"), -1, false),
        column(ProgressField, QStringLiteral("Durum"), 45),
        column(QStringLiteral("PersonelAdi"), QStringLiteral("Personel"), 120),
        column(QStringLiteral("BolgeAdi"), QStringLiteral("Bölge"), 90),
        column(QStringLiteral("CariKod"), QStringLiteral("Cari Kodu"), 75),
        column(QStringLiteral("Unvani"), QStringLiteral("Ünvanı"), 160),
        column(QStringLiteral("ProjeKodu"), QStringLiteral("Proje Kodu"), 70),
        column(QStringLiteral("TesisAdi"), QStringLiteral("Tesis Adı"), 150),
        column(QStringLiteral("MahalleAdi"), QStringLiteral("Mahalle"), 90),
        column(QStringLiteral("IlceAdi"), QStringLiteral("İlçe"), 80),
        check(QStringLiteral("IsEmriVar"), QStringLiteral("İş Emri")),
        check(QStringLiteral("Bakim"), QStringLiteral("Bakım")),
        check(QStringLiteral("Ariza"), QStringLiteral("Arıza")),
        column(QStringLiteral("KayitTipiAck"), QStringLiteral("Kayıt Tipi"), 120),
        column(QStringLiteral("BakimAyAck"), QStringLiteral("Bakım Ayı"), 70),
        column(QStringLiteral("Aciklama"), QStringLiteral("Açıklama"), 200),
        column(QStringLiteral("EmrTarih"), QStringLiteral("Emir Tarih"), 80),
        column(QStringLiteral("PlanTarih"), QStringLiteral("Plan Tarih"), 80),
        column(QStringLiteral("TmmTarih"), QStringLiteral("Tmm.Tarih"), 80),
        column(QStringLiteral("HazirlayanAdi"), QStringLiteral("Hazırlayan"), 110),
        column(QStringLiteral("Ilgili"), QStringLiteral("İlgili"), 110),
    });
    grdList->setFooterCount(QStringLiteral("Unvani"), QStringLiteral("Toplam Kayıt : %1"));
    // Renk is not among the columns. It is read from the row only to colour it.
    grdList->gridModel()->setRowColourField(QStringLiteral("Renk"));
    grdList->view()->setItemDelegate(new ProgressDelegate(grdList->gridModel(), grdList->view()));
    // Several rows must be selectable because deleting, bulk change, date shifting and job sheets
    // work on selectedIds().
    grdList->view()->setSelectionMode(QAbstractItemView::ExtendedSelection);
    grdList->installPopup(QStringLiteral("IkazEmir39"));
}

// Only creates the entries. Their handlers and rights are set in connectActions, so opening the
// menu needs no right of its own.
void TFrm_IsEmri_List::buildOtherMenu()
{
    mnDiger = new QMenu(btnDiger);
    mnDiger->setObjectName(QStringLiteral("mnDiger"));
    auto item = [this](const QString &caption, const QString &name) {
        QAction *a = mnDiger->addAction(caption);
        a->setObjectName(name);
        return a;
    };
    mnTopluDegistir = item(QStringLiteral("Toplu Değiştir"), QStringLiteral("mnTopluDegistir"));
    mnPlanlama = item(QStringLiteral("Periyodik Bakım Planlama"), QStringLiteral("mnPlanlama"));
    mnKopyala = item(QStringLiteral("Önceki Aylardan Kopyala"), QStringLiteral("mnKopyala"));
    mnKaydir = item(QStringLiteral("Plan Günlerini Kaydır"), QStringLiteral("mnKaydir"));
    mnYillikKontrol = item(QStringLiteral("Yıllık Kontrol Randevu Kayıt"), QStringLiteral("mnYillikKontrol"));
    // The menu position is given in screen coordinates, and the point (0, height) puts its top
    // left corner at the lower left corner of the button.
    connect(btnDiger, &QPushButton::clicked, this, [this] { mnDiger->popup(btnDiger->mapToGlobal(QPoint(0, btnDiger->height()))); });
}

// Builds the panel once and leaves it hidden. The staff list and the preparer are filled by
// showCopyPanel each time, while the months and the copy options keep their last choice.
void TFrm_IsEmri_List::buildCopyPanel()
{
    pnlKopyala = new OverlayPanel(QStringLiteral("Bakım Plan Kopyalama"), this);
    pnlKopyala->setObjectName(QStringLiteral("pnlKopyala"));
    cmbKaynakAy = Form::lookupCombo(QStringLiteral("cmbKaynakAy"));
    cmbKaynakAy->setItems(monthItems());
    cmbHedefAy = Form::lookupCombo(QStringLiteral("cmbHedefAy"));
    cmbHedefAy->setItems(monthItems());
    cmbKopyaHazirlayan = Form::lookupCombo(QStringLiteral("cmbKopyaHazirlayan"));
    lstKopyaPersonel = new QListWidget;
    lstKopyaPersonel->setObjectName(QStringLiteral("lstKopyaPersonel"));
    lstKopyaPersonel->setMinimumHeight(160);
    rbPlanTarihKopyala = radio(QStringLiteral("Planan Tarihi Kopyala"), QStringLiteral("rbPlanTarihKopyala"));
    rbTmmTarihKopyala = radio(QStringLiteral("Tamamlanan Tarihi Kopyala"), QStringLiteral("rbTmmTarihKopyala"));
    rbBakimPersonel = radio(QStringLiteral("Bakım Personeli Kopyala"), QStringLiteral("rbBakimPersonel"));
    rbTamamlayanPersonel = radio(QStringLiteral("Tamamlayan Personeli Kopyala"), QStringLiteral("rbTamamlayanPersonel"));
    rbPlanTarihKopyala->setChecked(true);
    rbBakimPersonel->setChecked(true);
    btnKopyala = Form::button(QStringLiteral("Kopyala"), QStringLiteral("btnKopyala"));
    btnKopyaVazgec = Form::button(QStringLiteral("Vazgeç"), QStringLiteral("btnKopyaVazgec"));

    auto *g = new QGridLayout;
    Form::addRow(g, QStringLiteral("Koplayalanacak Ay"), cmbKaynakAy, QStringLiteral("cmbKaynakAy"));
    Form::addRow(g, QStringLiteral("Yeni Planlanacak Ay"), cmbHedefAy, QStringLiteral("cmbHedefAy"));
    Form::addRow(g, QStringLiteral("Hazırlayan Personel"), cmbKopyaHazirlayan, QStringLiteral("cmbKopyaHazirlayan"));
    Form::addRow(g, QStringLiteral("Kopyalanacak Personel"), lstKopyaPersonel, QStringLiteral("lstKopyaPersonel"));
    Form::captionAtTop(g, lstKopyaPersonel);
    // Each pair needs its own box: in a shared one all four buttons would exclude each other, and
    // choosing a date option would clear the staff option.
    auto group = [](const QString &title, const QString &name, QRadioButton *a, QRadioButton *b) {
        auto *box = new QGroupBox(title);
        box->setObjectName(name);
        auto *v = new QVBoxLayout(box);
        v->addWidget(a);
        v->addWidget(b);
        return box;
    };
    auto *options = new QHBoxLayout;
    options->addWidget(group(QStringLiteral("Planlama Tarihleri"), QStringLiteral("grpKopyaTarih"), rbPlanTarihKopyala, rbTmmTarihKopyala));
    options->addWidget(group(QStringLiteral("Personel"), QStringLiteral("grpKopyaPersonel"), rbBakimPersonel, rbTamamlayanPersonel));
    pnlKopyala->content()->addLayout(g);
    pnlKopyala->content()->addLayout(options);
    pnlKopyala->content()->addLayout(Form::buttonRow({}, {btnKopyala, btnKopyaVazgec}));
    pnlKopyala->setMinimumWidth(460);
    pnlKopyala->hide();

    // "Tümünü Seç" ticks or unticks every staff member
    connect(lstKopyaPersonel, &QListWidget::itemChanged, this, [this](QListWidgetItem *item) {
        // Row 0 is the "Tümünü Seç" entry. A tick on a single staff member ends here and leaves
        // that entry unchanged.
        if (lstKopyaPersonel->row(item) != 0)
            return;
        // Without the blocker each setCheckState below would raise itemChanged again and call this
        // handler once per row.
        const QSignalBlocker quiet(lstKopyaPersonel);
        for (int i = 1; i < lstKopyaPersonel->count(); ++i)
            lstKopyaPersonel->item(i)->setCheckState(item->checkState());
    });
    connect(btnKopyaVazgec, &QPushButton::clicked, pnlKopyala, &OverlayPanel::hidePanel);
}

// Makes the filters search on change and keeps contradictory ones apart. Where a handler corrects
// another input it blocks that input's signals, so one user action leads to one search. The text
// fields start no search here, and their content counts at the next one.
void TFrm_IsEmri_List::connectFilters()
{
    // While m_ready is false the window is still being set up, and a change must not load the
    // grid.
    const auto again = [this] {
        if (m_ready)
            Action::run([this] { search(); });
    };
    for (DateEdit *d : {dtPlanTarih1, dtPlanTarih2, dtEmrTarih1, dtEmrTarih2})
        connect(d, &QDateEdit::dateChanged, this, again);
    connect(cmbBolge, &QComboBox::currentIndexChanged, this, again);
    connect(cmbPersonel, &QComboBox::currentIndexChanged, this, [this, again] {
        // A chosen staff member and "without staff" contradict each other, so the later choice
        // wins. Going back to the empty entry (id 0) leaves the tick alone.
        if (cmbPersonel->selectedId() > 0 && chkAtanmamis->isChecked()) {
            const QSignalBlocker quiet(chkAtanmamis);
            chkAtanmamis->setChecked(false);
        }
        again();
    });
    connect(chkAtanmamis, &QCheckBox::toggled, this, [this, again](bool on) {
        // The reverse of the staff handler: the tick resets the combo to its empty entry, so the
        // screen shows what filter() uses.
        if (on) {
            const QSignalBlocker quiet(cmbPersonel);
            cmbPersonel->selectId(0);
        }
        again();
    });
    // Choosing a month empties the date filters; the periodic kind starts on the current month.
    connect(cmbBakimAy, &QComboBox::currentIndexChanged, this, [this, again] {
        // Going back to the empty month does not restore the dates cleared earlier.
        if (cmbBakimAy->selectedId() > 0) {
            for (DateEdit *d : {dtPlanTarih1, dtPlanTarih2, dtEmrTarih1, dtEmrTarih2}) {
                const QSignalBlocker quiet(d);
                d->clearDate();
            }
        }
        again();
    });
    // This handler must be connected before the loop below. Qt calls slots in the order of
    // connection, so the month and the dates are already set when the loop's handler searches, and
    // this one needs no search itself.
    connect(rbPeriyodik, &QRadioButton::toggled, this, [this](bool on) {
        cmbBakimAy->setEnabled(on);
        // A month chosen earlier is kept, and in that case the date filters are not cleared
        // either.
        if (on && cmbBakimAy->selectedId() == 0) {
            const QSignalBlocker quiet(cmbBakimAy);
            cmbBakimAy->selectId(QDate::currentDate().month());
            for (DateEdit *d : {dtPlanTarih1, dtPlanTarih2, dtEmrTarih1, dtEmrTarih2}) {
                const QSignalBlocker quietDate(d);
                d->clearDate();
            }
        }
    });
    for (QRadioButton *r : {rbTumKayit, rbPeriyodik, rbIsEmri, rbYillik, rbDurumTum, rbYapilacak, rbTamamlanan})
        connect(r, &QRadioButton::toggled, this, [again](bool on) {
            // Switching a radio button raises toggled twice, off for the old one and on for the
            // new one. Reacting only to "on" gives one search per switch.
            if (on)
                again();
        });
}

// Binds each action to the right it needs. The planning and copying entries ask for rights on
// PlanScreen, the others on this window's own Screen, so a user may hold one set without the
// other.
void TFrm_IsEmri_List::connectActions()
{
    Action::connect(btnSorgula, &QPushButton::clicked, this, [this] { search(); });
    Action::connect(btnEkle, &QPushButton::clicked, this, {Screen, Rights::Write}, [this] { add(); });
    Action::connect(btnDegistir, &QPushButton::clicked, this, {Screen, Rights::Write}, [this] { change(); });
    // Activating a row does the same as "Değiştir" and therefore asks for the same write right.
    Action::connect(grdList, &DataGrid::rowActivated, this, {Screen, Rights::Write}, [this] { change(); });
    Action::connect(btnSil, &QPushButton::clicked, this, {Screen, Rights::Delete}, [this] { remove(); });
    Action::connect(btnRaporlar, &QPushButton::clicked, this, {Screen, Rights::Report}, [this] { print(); });
    Action::connect(btnBakimFormu, &QPushButton::clicked, this, {Screen, Rights::Report}, [this] { printJobSheets(); });
    Action::connect(mnTopluDegistir, &QAction::triggered, this, {Screen, Rights::Write}, [this] { bulkChange(); });
    Action::connect(mnPlanlama, &QAction::triggered, this, {PlanScreen, Rights::View}, [this] { openPlanning(); });
    Action::connect(mnKopyala, &QAction::triggered, this, {PlanScreen, Rights::Write}, [this] { showCopyPanel(); });
    // The write right is named here as well as on the menu entry that opens the panel, because
    // this button is the one that writes.
    Action::connect(btnKopyala, &QPushButton::clicked, this, {PlanScreen, Rights::Write}, [this] { copyPlan(); });
    Action::connect(mnKaydir, &QAction::triggered, this, {Screen, Rights::Write}, [this] { shiftPlanDays(); });
    Action::connect(mnYillikKontrol, &QAction::triggered, this, {Screen, Rights::Write}, [this] { openInspection(); });
    connect(btnKapat, &QPushButton::clicked, this, &QDialog::reject);
}

// The menu entry of this window names no right: the window asks for the see right itself.
bool TFrm_IsEmri_List::mayOpen()
{
    // The answer is kept as 1 or -1, with 0 meaning not asked yet. Since exec() and setVisible()
    // both come here, the right is checked only once per window.
    if (m_rightChecked == 0)
        m_rightChecked = Rights::check(Screen, Rights::View) ? 1 : -1;
    return m_rightChecked > 0;
}

int TFrm_IsEmri_List::exec()
{
    // Must be refused before the base call: QDialog::exec would start its event loop although
    // setVisible() declines to show the window, and nothing would be on screen to end it.
    if (!mayOpen())
        return QDialog::Rejected;
    return TFrm_Inherited::exec();
}

void TFrm_IsEmri_List::setVisible(bool visible)
{
    // Covers the windows opened with show() instead of exec(). Hiding is let through without a
    // check.
    if (visible && !mayOpen()) {
        // A window that was never shown is never closed, so the delete-on-close attribute would
        // not take effect. Deletion is deferred because the caller is still inside a call on this
        // object.
        if (testAttribute(Qt::WA_DeleteOnClose))
            deleteLater();
        return;
    }
    TFrm_Inherited::setVisible(visible);
}

void TFrm_IsEmri_List::prepareForShow()
{
    TFrm_Inherited::prepareForShow();
    // Set after the base class has finished its preparation and just before the first search, so
    // changes to the filters up to here load nothing.
    m_ready = true;
    Action::run([this] { search(); });
}

// Reads the inputs without changing them. With "Tüm Kayıtlar" as the kind, f.kind keeps the
// default of ListFilter.
WorkOrders::ListFilter TFrm_IsEmri_List::filter() const
{
    WorkOrders::ListFilter f;
    f.planFrom = dtPlanTarih1->value();
    f.planTo = dtPlanTarih2->value();
    f.orderFrom = dtEmrTarih1->value();
    f.orderTo = dtEmrTarih2->value();
    f.unassigned = chkAtanmamis->isChecked();
    // The tick overrides the combo, so the two conditions can never both be set.
    f.staffId = f.unassigned ? 0 : cmbPersonel->selectedId();
    f.regionId = cmbBolge->selectedId();
    f.customerCode = txtCariKodu->text();
    f.customerTitle = txtUnvani->text();
    f.siteName = txtTesisAdi->text();
    if (rbPeriyodik->isChecked()) {
        f.kind = WorkOrders::PeriodicOnly;
        // The month counts only for the periodic kind. A month left in the disabled combo has no
        // effect on the other kinds.
        f.month = cmbBakimAy->selectedId();
    } else if (rbIsEmri->isChecked()) {
        f.kind = WorkOrders::WorkOrdersOnly;
    } else if (rbYillik->isChecked()) {
        f.kind = WorkOrders::InspectionsOnly;
    }
    f.state = rbDurumTum->isChecked() ? WorkOrders::AllStates
              : rbTamamlanan->isChecked() ? WorkOrders::DoneOnly
                                          : WorkOrders::OpenOnly;
    return f;
}

// Loads the grid for the current filters and then selects the row with selectId. With 0 it tries
// to stay on the row that was current before.
void TFrm_IsEmri_List::search(int selectId)
{
    // The id must be read before the new source is set, because it comes from the old rows.
    if (selectId == 0 && grdList->currentRowIndex() >= 0)
        selectId = grdList->currentValue(KeyField).toInt();
    grdList->setSource(WorkOrders::listSource(filter()));
    grdList->reload();
    // The wanted row may no longer match the filter. If order 57 was just completed while only
    // open records are shown, selectWhere fails and the first row is selected instead. An empty
    // result leaves nothing selected.
    if (selectId == 0 || !grdList->selectWhere(KeyField, selectId))
        if (grdList->gridModel()->dataRowCount() > 0)
            grdList->selectWhere(KeyField, grdList->gridModel()->value(0, KeyField));
}

// Gives the selected ids, or the current row's id when nothing is selected. Ids of 0 are dropped,
// so the result may be empty.
QList<int> TFrm_IsEmri_List::selectedOrCurrent() const
{
    QList<int> ids = grdList->selectedIds(KeyField);
    if (ids.isEmpty() && grdList->currentRowIndex() >= 0)
        ids << grdList->currentValue(KeyField).toInt();
    ids.removeAll(0);
    return ids;
}

void TFrm_IsEmri_List::add()
{
    const int id = TFrm_IsEmri_Edit::open(this, 0);
    // An id of 0 means nothing was saved, so the grid is left as it is. Otherwise the new row is
    // selected, provided the filters let it through.
    if (id > 0)
        search(id);
}

// Serves both the button and the activation of a row. Without a current row it does nothing.
void TFrm_IsEmri_List::change()
{
    if (grdList->currentRowIndex() < 0)
        return;
    const int id = TFrm_IsEmri_Edit::open(this, grdList->currentValue(KeyField).toInt());
    if (id > 0)
        search(id);
}

void TFrm_IsEmri_List::remove()
{
    const QList<int> selected = grdList->selectedIds(KeyField);
    QList<int> ids;
    // Several selected rows are confirmed with their number. With one or none selected, the
    // current row is the one deleted, after the standard question.
    if (selected.size() > 1) {
        if (!Dialogs::ask(WorkOrders::removeQuestion(int(selected.size()))))
            return;
        ids = selected;
    } else {
        if (grdList->currentRowIndex() < 0)
            return;
        if (Dialogs::messageBox(Dialogs::DeleteQuestion, Dialogs::Question) != Dialogs::Yes)
            return;
        ids << grdList->currentValue(KeyField).toInt();
    }
    WorkOrders::remove(*TDataModul::instance(), ids);
    // search() would otherwise pick up the id of a deleted row as the one to return to.
    grdList->clearCurrent();
    search();
}

void TFrm_IsEmri_List::print()
{
    // An empty grid that is still loading is not refused, since its rows may yet arrive.
    if (grdList->gridModel()->dataRowCount() == 0 && !grdList->isLoading()) {
        Dialogs::warning(QStringLiteral("Yazdırılacak Kayıt Bulunamadı!"));
        return;
    }
    Report::DataSets data;
    data.add(ReportLauncher::gridDataSet(QStringLiteral("IkazEmir"), grdList, {}));
    ReportLauncher::openReportList(this, WorkOrders::ReportType, data);
}

// Prints the selected orders, or the whole list when fewer than two are selected. One selected row
// out of 40 therefore still prints all 40.
void TFrm_IsEmri_List::printJobSheets()
{
    QList<int> orders = grdList->selectedIds(KeyField);
    QList<int> sites;
    if (orders.size() < 2) {
        orders.clear();
        // The whole list is wanted here, so the remaining rows must be loaded before they are
        // counted. If loading does not finish, nothing is printed.
        if (!grdList->finishLoading())
            return;
        for (int row = 0; row < grdList->gridModel()->dataRowCount(); ++row)
            orders << grdList->gridModel()->value(row, KeyField).toInt();
    }
    if (orders.isEmpty()) {
        Dialogs::warning(QStringLiteral("Yazdırılacak Kayıt Bulunamadı!"));
        return;
    }
    // the sites in the order of their rows, each once
    QHash<int, int> siteOfOrder;
    // Maps each order to its site in one pass, so the loop below need not search the grid for
    // every id.
    for (int row = 0; row < grdList->gridModel()->dataRowCount(); ++row)
        siteOfOrder.insert(grdList->gridModel()->value(row, KeyField).toInt(), grdList->gridModel()->value(row, SiteKeyField).toInt());
    for (int id : orders) {
        // Orders 11, 12 and 13 with sites 5, 7 and 5 give the sites 5 and 7. An order without a
        // site stays in the order list but adds no site.
        const int site = siteOfOrder.value(id);
        if (site > 0 && !sites.contains(site))
            sites << site;
    }
    jobSheetPrinter()(this, orders, sites);
}

// Works on selected rows only. Unlike deleting, it does not fall back to the current row.
void TFrm_IsEmri_List::bulkChange()
{
    const QList<int> ids = grdList->selectedIds(KeyField);
    if (ids.isEmpty()) {
        Dialogs::warning(QStringLiteral("Toplu olarak güncellemek istediğiniz kayıtları seçiniz!"));
        return;
    }
    TFrm_IsEmri_TopluEdit bulk(ids, this);
    if (bulk.exec() == QDialog::Accepted)
        search();
}

void TFrm_IsEmri_List::openPlanning()
{
    RecordWindows::openByClass(this, PlanningWindow, QVariant());
    // Searches whatever the outcome, because no result of the planning window is looked at here.
    search();
}

// Refills the preparer and the staff list before showing the panel, so earlier ticks are lost at
// each opening.
void TFrm_IsEmri_List::showCopyPanel()
{
    TDataModul &dm = *TDataModul::instance();
    const LookupCombo::Items staff = Lookups::staff(dm, Lookups::AnyDuty, true);
    // The preparer is preset by looking up the login's user name among the staff. copyPlan refuses
    // if the combo ends up on id 0.
    cmbKopyaHazirlayan->setItems(staff);
    cmbKopyaHazirlayan->selectId(FaultSite::staffIdByName(dm, Session::login().userName));
    {
        // Filling the list changes check states, which would otherwise run the "Tümünü Seç"
        // handler on a half-built list.
        const QSignalBlocker quiet(lstKopyaPersonel);
        lstKopyaPersonel->clear();
        // This entry must stay in row 0: the tick handler recognises it by that position, and
        // copyPlan starts reading at row 1.
        auto *all = new QListWidgetItem(QStringLiteral("Tümünü Seç"), lstKopyaPersonel);
        all->setFlags(all->flags() | Qt::ItemIsUserCheckable);
        all->setCheckState(Qt::Unchecked);
        for (const auto &[name, id] : Lookups::staff(dm, Lookups::Maintenance, true)) {
            // Entries with id 0 stand for no staff member. Leaving them out keeps 0 from reaching
            // the ids that copyPlan collects.
            if (id == 0)
                continue;
            auto *item = new QListWidgetItem(name, lstKopyaPersonel);
            // copyPlan reads the id back from this role, as the visible text is only the name.
            item->setData(Qt::UserRole, id);
            item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
            item->setCheckState(Qt::Unchecked);
        }
    }
    pnlKopyala->showOver({grdList, btnEkle, btnDegistir, btnSil, btnRaporlar, btnBakimFormu, btnDiger, btnKapat});
}

// Collects the panel's inputs, refuses incomplete ones, copies the plan and then turns the list to
// the target month so that the result is visible.
void TFrm_IsEmri_List::copyPlan()
{
    WorkOrders::CopyRequest r;
    r.sourceMonth = cmbKaynakAy->selectedId();
    r.targetMonth = cmbHedefAy->selectedId();
    r.preparerId = cmbKopyaHazirlayan->selectedId();
    for (int i = 1; i < lstKopyaPersonel->count(); ++i)
        if (lstKopyaPersonel->item(i)->checkState() == Qt::Checked)
            r.staffIds << lstKopyaPersonel->item(i)->data(Qt::UserRole).toInt();
    r.fromCompletionDate = rbTmmTarihKopyala->isChecked();
    r.completingStaff = rbTamamlayanPersonel->isChecked();
    // The exception ends copyPlan at the first missing input, before anything is written, and the
    // panel stays open with the focus on that field. The method therefore has to run inside an
    // action, as connectActions arranges.
    const auto refuse = [](const QString &text, QWidget *field) {
        Dialogs::warning(text);
        field->setFocus();
        throw AbortAction();
    };
    if (r.preparerId == 0)
        refuse(QStringLiteral("Hazırlayan Personel Seçiniz!"), cmbKopyaHazirlayan);
    if (r.sourceMonth == 0)
        refuse(QStringLiteral("Kopyalanacak Ay Seçiniz!"), cmbKaynakAy);
    if (r.targetMonth == 0)
        refuse(QStringLiteral("Planlanacak Ay Seçiniz!"), cmbHedefAy);
    if (r.staffIds.isEmpty())
        refuse(QStringLiteral("Kopyalanacak Personel Seçiniz"), lstKopyaPersonel);

    // Done before the panel closes and the filters change: if the copy throws, the user's inputs
    // and the list stay as they were.
    WorkOrders::copyPlan(*TDataModul::instance(), r);
    pnlKopyala->hidePanel();
    {
        // The kind, month and date changes are made silently, so the list is loaded once by the
        // search below and not after each step.
        const QSignalBlocker quietKind(rbPeriyodik);
        const QSignalBlocker quietMonth(cmbBakimAy);
        rbPeriyodik->setChecked(true);
        // The toggled handler of rbPeriyodik normally enables the combo, but its signal is blocked
        // here.
        cmbBakimAy->setEnabled(true);
        cmbBakimAy->selectId(r.targetMonth);
        for (DateEdit *d : {dtPlanTarih1, dtPlanTarih2, dtEmrTarih1, dtEmrTarih2}) {
            const QSignalBlocker quietDate(d);
            d->clearDate();
        }
    }
    search();
    Dialogs::info(WorkOrders::copyDoneText(TextHelpers::monthName(r.targetMonth)));
}

void TFrm_IsEmri_List::shiftPlanDays()
{
    const QList<int> ids = grdList->selectedIds(KeyField);
    if (ids.isEmpty()) {
        Dialogs::warning(QStringLiteral("Plan Tarihini Kaydırmak istediğiniz kayıtları seçiniz!"));
        return;
    }
    // The result is empty when the input was cancelled, which is different from an empty text.
    const std::optional<QString> typed =
        Dialogs::inputBox(QStringLiteral("Plan Tarihi Kaydırma"), QStringLiteral("Kaydırılacak Gün Sayısı : "), QStringLiteral("1"));
    if (!typed)
        return;
    bool whole = false;
    // Blanks around the number are accepted and a negative one is passed on, so " -3 " gives -3.
    // Input such as "1.5" or "abc" is no whole number and ends the action without a message, as
    // does 0.
    const int days = typed->trimmed().toInt(&whole);
    if (!whole || days == 0)
        return;
    WorkOrders::shiftPlanDays(*TDataModul::instance(), ids, days);
    search();
    Dialogs::info(QStringLiteral("Plan Gün Kaydırma işlemi Tamamlandı."));
}

void TFrm_IsEmri_List::openInspection()
{
    // Checked first so that a missing window gives an explanation instead of an attempt to open
    // it.
    if (!WindowCatalog::find(InspectionWindow)) {
        Dialogs::info(WindowCatalog::notInstalledText());
        return;
    }
    // Only an accepted window can have added something worth showing, so a cancelled one leaves
    // the grid untouched.
    if (WindowCatalog::exec(this, InspectionWindow, QVariant()) == QDialog::Accepted)
        search();
}
