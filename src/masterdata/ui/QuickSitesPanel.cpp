/*
 * Creates several elevator sites for one customer in a single step, from a panel laid over the
 * window. The window calls showFor, which remembers the customer and resets the inputs, so it has
 * to come before any adding. addSites then checks the inputs, asks for confirmation and hands the
 * values to CustomerStore in one call. Afterwards the panel hides and sitesAdded tells the
 * listeners which site came first.
 */
#include "masterdata/ui/QuickSitesPanel.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include "frame/DataModule.h"
#include "frame/Dialogs.h"
#include "frame/Money.h"
#include "frame/Rights.h"
#include "frame/Settings.h"
#include "frame/ui/Action.h"
#include "frame/ui/Editors.h"
#include "frame/ui/Form.h"
#include "frame/ui/LookupCombo.h"
#include "frame/ui/Require.h"
#include "masterdata/CustomerStore.h"
#include "masterdata/Lookups.h"
#include "masterdata/ui/DropDowns.h"

namespace {

constexpr int ElevatorTypeCodes = 9;

// A number that must be above 0: the warning, the focus, and the action ends.
void requireCount(QSpinBox *edit, const QString &message)
{
    if (edit->value() > 0)
        return;
    Dialogs::messageBox(message, Dialogs::Warning);
    edit->setFocus();
    edit->selectAll();
    // Throwing leaves addSites as well, so none of its later checks or writes run and the calls
    // there need no result to test.
    throw AbortAction{};
}

} // namespace

QuickSitesPanel::QuickSitesPanel(QWidget *window)
    : OverlayPanel(QStringLiteral("Hızlı Tesis Ekleme"), window)
{
    setObjectName(QStringLiteral("pnlHizliTesis"));
    buildFields();
    // Has to follow buildFields, which creates the widgets being connected.
    connectActions();
}

// --- building -------------------------------------------------------------------------------------

void QuickSitesPanel::buildFields()
{
    auto *grid = new QGridLayout;
    grid->setColumnStretch(1, 1);
    grid->setVerticalSpacing(4);
    cmbHBolge = Form::addRow(grid, QStringLiteral("Bölge"), new LookupCombo, QStringLiteral("cmbHBolge"));
    cmbHTip = Form::addRow(grid, QStringLiteral("Asansör Tipi"), new LookupCombo, QStringLiteral("cmbHTip"));
    spnHDurak = Form::addRow(grid, QStringLiteral("Durak Adedi"), new QSpinBox, QStringLiteral("spnHDurak"));
    txtHTesisKodu = Form::lineEdit(grid, QStringLiteral("Tesis Kodu"), QStringLiteral("txtHTesisKodu"));
    txtHTesisAdi = Form::lineEdit(grid, QStringLiteral("Asansör Adı"), QStringLiteral("txtHTesisAdi"));
    spnHTesisSayisi = Form::addRow(grid, QStringLiteral("Eklenecek Tesis Sayısı"), new QSpinBox, QStringLiteral("spnHTesisSayisi"));
    spnHDaire = Form::addRow(grid, QStringLiteral("Daire Sayısı"), new QSpinBox, QStringLiteral("spnHDaire"));
    buildFeeRow(grid);
    cmbHBakimPer = Form::addRow(grid, QStringLiteral("Bakım Personeli"), new LookupCombo, QStringLiteral("cmbHBakimPer"));
    cmbHArizaPer = Form::addRow(grid, QStringLiteral("Arıza Personeli"), new LookupCombo, QStringLiteral("cmbHArizaPer"));
    // Zero can be entered in all three boxes. addSites refuses it for the stops and the number of
    // sites, while zero flats is accepted.
    spnHDurak->setRange(0, 999);
    spnHDaire->setRange(0, 9999);
    spnHTesisSayisi->setRange(0, 999);
    for (QSpinBox *s : {spnHDurak, spnHDaire, spnHTesisSayisi})
        s->setMaximumWidth(90);

    btnHEkle = Form::button(QStringLiteral("Ekle"), QStringLiteral("btnHEkle"));
    btnHVazgec = Form::button(QStringLiteral("Vazgeç"), QStringLiteral("btnHVazgec"));
    content()->addLayout(grid);
    content()->addLayout(Form::buttonRow({}, {btnHEkle, btnHVazgec}));
    setMinimumWidth(520);
}

void QuickSitesPanel::buildFeeRow(QGridLayout *grid)
{
    edtHBakimUcret = new MoneyEdit;
    edtHBakimUcretKdvli = new MoneyEdit;
    edtHBakimUcretKdvli->setObjectName(QStringLiteral("edtHBakimUcretKdvli"));
    // This amount is calculated from the fee beside it, so it takes neither typing, arrow buttons
    // nor focus.
    edtHBakimUcretKdvli->setReadOnly(true);
    edtHBakimUcretKdvli->setButtonSymbols(QAbstractSpinBox::NoButtons);
    edtHBakimUcretKdvli->setFocusPolicy(Qt::NoFocus);
    edtHBakimUcretKdvli->setToolTip(QStringLiteral("KDV dahil bakım ücreti"));
    auto *vatCaption = new QLabel(QStringLiteral("KDV Dahil"));
    vatCaption->setObjectName(QStringLiteral("lblHKdvDahil"));
    // The two amounts and the caption share one container, so that they fit into a single form
    // row.
    auto *fee = new QWidget;
    auto *feeRow = new QHBoxLayout(fee);
    feeRow->setContentsMargins(0, 0, 0, 0);
    feeRow->addWidget(edtHBakimUcret, 1);
    feeRow->addWidget(vatCaption);
    feeRow->addWidget(edtHBakimUcretKdvli, 1);
    Form::addRow(grid, QStringLiteral("Bakım Ücreti (KDV Hariç)"), fee, QStringLiteral("pnlHBakimUcret"));
    // The row above gives its name to the container, so the fee input needs its own name here.
    edtHBakimUcret->setObjectName(QStringLiteral("edtHBakimUcret"));
    for (auto *money : {edtHBakimUcret, edtHBakimUcretKdvli})
        money->setRange(0, 999999999.0);
}

void QuickSitesPanel::connectActions()
{
    // Keeps the amount with VAT in step with each change of the fee, whether typed or set by code.
    connect(edtHBakimUcret, &QDoubleSpinBox::valueChanged, this, [this] { updateFeeWithVat(); });
    Action::connect(btnHEkle, &QPushButton::clicked, this, {CustomerStore::SiteScreen, Rights::Write}, [this] { addSites(); });
    // Cancelling hides the panel and writes nothing; the next showFor resets the inputs.
    connect(btnHVazgec, &QPushButton::clicked, this, &OverlayPanel::hidePanel);
}

// --- showing and adding ---------------------------------------------------------------------------

void QuickSitesPanel::showFor(int customerId, const QString &code, const QString &title, const QList<QWidget *> &disable)
{
    // Kept until addSites runs, which takes the customer from here and not from the window.
    m_customerId = customerId;
    // The lists are read again on each opening, so definitions and staff changed since the last
    // one show up.
    DropDowns::fillRegions(cmbHBolge);
    DropDowns::fillCodes(cmbHTip, ElevatorTypeCodes);
    DropDowns::fillStaff(cmbHBakimPer, Lookups::Maintenance, true);
    DropDowns::fillStaff(cmbHArizaPer, Lookups::Fault, true);
    // Preselects the first type after the empty entry; with no types defined the choice stays
    // empty and addSites refuses it.
    if (cmbHTip->count() > 1)
        cmbHTip->setCurrentIndex(1);
    // Two is also the lowest number of stops addSites accepts.
    spnHDurak->setValue(2);
    txtHTesisKodu->setText(code);
    txtHTesisAdi->setText(title);
    spnHTesisSayisi->setValue(1);
    spnHDaire->setValue(0);
    edtHBakimUcret->setValue(0);
    // Called directly because setting the fee to 0 sends no signal when it is 0 already, and the
    // VAT rate may have changed since the last opening.
    updateFeeWithVat();
    showOver(disable);
    spnHTesisSayisi->setFocus();
}

void QuickSitesPanel::updateFeeWithVat()
{
    // The rate is a percentage read on each call: at a rate of 20, a fee of 1000 gives 1000 * 1.2
    // = 1200.
    const double rate = Settings::current().kdvOran();
    edtHBakimUcretKdvli->setValue(Money::round(edtHBakimUcret->value() * (1.0 + rate / 100.0)));
}

void QuickSitesPanel::addSites()
{
    // The checks run one at a time and the first failure ends the action, so the user sees one
    // warning per attempt. Region, site code, flats and fault staff are not checked and may stay
    // empty or zero.
    requireCount(spnHTesisSayisi, QStringLiteral("Eklenecek Tesis Sayısı Giriniz!"));
    // The blocks are lettered from A to Z, which limits how many sites one call can create.
    if (spnHTesisSayisi->value() > CustomerStore::MaxQuickSites) {
        Dialogs::messageBox(QStringLiteral("Bir defada en fazla %1 tesis eklenebilir (bloklar A'dan Z'ye harflenir).")
                                .arg(CustomerStore::MaxQuickSites),
                            Dialogs::Warning);
        spnHTesisSayisi->setFocus();
        return;
    }
    Require::text(this, txtHTesisAdi, QStringLiteral("Asansör Adı Giriniz!"));
    Require::choice(this, cmbHTip, QStringLiteral("Asansör Tipi Seçiniz!"));
    requireCount(spnHDurak, QStringLiteral("Durak Adedi Giriniz!"));
    Require::choice(this, cmbHBakimPer, QStringLiteral("Bakım Personeli Seçiniz!"));
    Require::amount(this, edtHBakimUcret, QStringLiteral("Bakım Tutarı Giriniz!"));
    // Zero was already refused above, so this catches a single stop.
    if (spnHDurak->value() < 2) {
        Dialogs::messageBox(QStringLiteral("Durak Sayısı 2 den Küçük Olamaz!"), Dialogs::Warning);
        spnHDurak->setFocus();
        return;
    }
    // Taken once, so the number named in the question is the number created.
    const int count = spnHTesisSayisi->value();
    if (Dialogs::messageBox(QString::number(count)
                                + QStringLiteral(" Adet Asansör Kaydedilecektir... Kayıt işlemine devam etmek istiyor musunuz?"),
                            Dialogs::Question)
        != Dialogs::Yes)
        return;

    CustomerStore::QuickSites q;
    q.count = count;
    q.code = txtHTesisKodu->text().trimmed();
    q.name = txtHTesisAdi->text().trimmed();
    q.regionId = cmbHBolge->selectedId();
    q.typeId = cmbHTip->selectedId();
    q.stops = spnHDurak->value();
    q.flats = spnHDaire->value();
    // The fee without VAT is handed over; the amount with VAT is for display and is not passed on.
    q.fee = edtHBakimUcret->value();
    q.maintenanceStaffId = cmbHBakimPer->selectedId();
    q.faultStaffId = cmbHArizaPer->selectedId();
    // If this throws, the lines below are skipped: the panel stays open with its inputs and no
    // signal is sent.
    const QList<int> ids = CustomerStore::createQuickSites(*TDataModul::instance(), m_customerId, q);
    hidePanel();
    // Sent after the panel is hidden; listeners get the first new id, or 0 when no site was
    // created.
    emit sitesAdded(ids.isEmpty() ? 0 : ids.first());
}
