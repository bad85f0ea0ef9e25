/*
 * Collects new values for a fixed set of customers and writes the ticked ones in a single bulk
 * update. The constructor builds the rows, fills the drop-downs and only then connects the signals
 * that tick a box when its value changes. On save, half-typed numbers are settled first, change()
 * turns the ticked rows into a BulkChange, and the user confirms the names of its fields before
 * the store is called. An accepted close tells the caller that the update went through.
 */
#include "masterdata/ui/TFrm_Cari_EditToplu.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include "frame/DataModule.h"
#include "frame/Dialogs.h"
#include "frame/Rights.h"
#include "frame/ui/Action.h"
#include "frame/ui/Editors.h"
#include "frame/ui/Form.h"
#include "frame/ui/LookupCombo.h"
#include "masterdata/CustomerStore.h"
#include "masterdata/Lookups.h"
#include "masterdata/ui/DropDowns.h"

namespace {
constexpr int Screen = CustomerStore::CustomerScreen;

QCheckBox *tickBox(const QString &caption, const QString &name)
{
    auto *box = new QCheckBox(caption);
    box->setObjectName(name);
    return box;
}

// Hands back the same pointer with its own type, so a widget can be created, named, assigned to
// its typed member and placed in one expression.
template <typename W>
W *named(W *widget, const QString &name)
{
    widget->setObjectName(name);
    return widget;
}
} // namespace

TFrm_Cari_EditToplu::TFrm_Cari_EditToplu(QList<int> ids, QWidget *parent)
    : TFrm_Inherited(parent)
    , m_ids(std::move(ids))
{
    setObjectName(QStringLiteral("Frm_Cari_EditToplu"));
    setRightsScreen(Screen);
    setWindowTitle(QStringLiteral("Toplu Cari Bilgileri Güncelle"));

    // Both buttons must exist before buildFields(), which puts them into the bottom row.
    btnKaydet = Form::button(QStringLiteral("Kaydet"), QStringLiteral("btnKaydet"));
    btnKapat = Form::button(QStringLiteral("Kapat"), QStringLiteral("btnKapat"));
    buildFields();
    Action::connect(btnKaydet, &QPushButton::clicked, this, {Screen, Rights::Write}, [this] { save(); });
    connect(btnKapat, &QPushButton::clicked, this, &QDialog::reject);

    // The order matters: filling a drop-down can change its current entry, and with the ticks
    // already connected that could mark a field the user never touched.
    Action::run([this] { fillLists(); });
    connectTicks();
}

void TFrm_Cari_EditToplu::buildFields()
{
    // The count is written once; the ids do not change while the window lives.
    lblSecili = named(new QLabel(QStringLiteral("Seçilen Cari Sayısı : %1").arg(m_ids.size())), QStringLiteral("lblSecili"));
    auto *hint = named(new QLabel(QStringLiteral("Yalnız işaretli alanlar güncellenir.")), QStringLiteral("lblAciklama"));
    hint->setStyleSheet(QStringLiteral("color: #505050;"));

    auto *grid = new QGridLayout;
    grid->setColumnStretch(1, 1);
    // An empty QGridLayout already reports one row, so the first pair lands in row 1, the next in
    // row 2, and so on. New fields can be inserted between others without renumbering.
    const auto row = [grid](QCheckBox *tick, QWidget *value) {
        const int r = grid->rowCount();
        grid->addWidget(tick, r, 0);
        grid->addWidget(value, r, 1);
    };
    chkCadde = tickBox(QStringLiteral("Cadde"), QStringLiteral("chkCadde"));
    row(chkCadde, cmbCadde = named(new LookupCombo, QStringLiteral("cmbCadde")));
    chkMahalle = tickBox(QStringLiteral("Mahalle"), QStringLiteral("chkMahalle"));
    row(chkMahalle, cmbMahalle = named(new LookupCombo, QStringLiteral("cmbMahalle")));
    chkIlce = tickBox(QStringLiteral("İlçe"), QStringLiteral("chkIlce"));
    row(chkIlce, cmbIlce = named(new LookupCombo, QStringLiteral("cmbIlce")));
    chkIl = tickBox(QStringLiteral("İl"), QStringLiteral("chkIl"));
    row(chkIl, cmbIl = named(new LookupCombo, QStringLiteral("cmbIl")));
    chkUlke = tickBox(QStringLiteral("Ülke"), QStringLiteral("chkUlke"));
    row(chkUlke, cmbUlke = named(new LookupCombo, QStringLiteral("cmbUlke")));

    chkRiskLimit1 = tickBox(QStringLiteral("Risk Limit 1"), QStringLiteral("chkRiskLimit1"));
    row(chkRiskLimit1, edtRiskLimit1 = named(new MoneyEdit, QStringLiteral("edtRiskLimit1")));
    chkRiskLimit2 = tickBox(QStringLiteral("Risk Limit 2"), QStringLiteral("chkRiskLimit2"));
    row(chkRiskLimit2, edtRiskLimit2 = named(new MoneyEdit, QStringLiteral("edtRiskLimit2")));
    chkSorumluPer = tickBox(QStringLiteral("Sorumlu Personel"), QStringLiteral("chkSorumluPer"));
    row(chkSorumluPer, cmbSorumluPer = named(new LookupCombo, QStringLiteral("cmbSorumluPer")));
    chkDoviz = tickBox(QStringLiteral("Döviz Tipi"), QStringLiteral("chkDoviz"));
    row(chkDoviz, cmbDoviz = named(new LookupCombo, QStringLiteral("cmbDoviz")));
    chkFiyatTipi = tickBox(QStringLiteral("Fiyat Tipi"), QStringLiteral("chkFiyatTipi"));
    cmbFiyatTipi = named(new QComboBox, QStringLiteral("cmbFiyatTipi"));
    // The position is what change() writes, so "3.Fiyat" goes out as 2. Reordering these entries
    // would change the meaning of the stored level.
    cmbFiyatTipi->addItems({QStringLiteral("1.Fiyat"), QStringLiteral("2.Fiyat"), QStringLiteral("3.Fiyat")});
    row(chkFiyatTipi, cmbFiyatTipi);

    chkTevkifat = tickBox(QStringLiteral("Tevkifat"), QStringLiteral("chkTevkifat"));
    // The value is itself a check box here: the left box says whether the field is written, the
    // right one says what is written.
    row(chkTevkifat, chkTevkifatDeger = tickBox(QStringLiteral("Tevkifatlı Fatura"), QStringLiteral("chkTevkifatDeger")));
    chkOran = tickBox(QStringLiteral("Tevkifat Oranı"), QStringLiteral("chkOran"));
    // The two spin boxes share one plain widget because a row takes a single value widget.
    auto *ratio = new QWidget;
    auto *ratioRow = new QHBoxLayout(ratio);
    ratioRow->setContentsMargins(0, 0, 0, 0);
    spnOranPay = named(new QSpinBox, QStringLiteral("spnOranPay"));
    spnOranPayda = named(new QSpinBox, QStringLiteral("spnOranPayda"));
    for (QSpinBox *s : {spnOranPay, spnOranPayda}) {
        s->setRange(0, 100);
        s->setMinimumWidth(70);
    }
    ratioRow->addWidget(spnOranPay);
    ratioRow->addWidget(new QLabel(QStringLiteral("/")));
    ratioRow->addWidget(spnOranPayda);
    ratioRow->addStretch(1);
    row(chkOran, ratio);
    chkTevMinimum = tickBox(QStringLiteral("Tevkifat Minimum Rakam Uygula"), QStringLiteral("chkTevMinimum"));
    row(chkTevMinimum, chkTevMinimumDeger = tickBox(QStringLiteral("Belirli Tutar üzerine Tevkifat Uygula"),
                                                    QStringLiteral("chkTevMinimumDeger")));
    chkTevTutar = tickBox(QStringLiteral("Tevkifat Minimum Tutar"), QStringLiteral("chkTevTutar"));
    row(chkTevTutar, edtTevTutar = named(new MoneyEdit, QStringLiteral("edtTevTutar")));
    chkMobilFatura = tickBox(QStringLiteral("Mobil Fatura Kesilmesin"), QStringLiteral("chkMobilFatura"));
    row(chkMobilFatura, chkMobilFaturaDeger = tickBox(QStringLiteral("Mobilden Fatura Kesilmesin"),
                                                      QStringLiteral("chkMobilFaturaDeger")));
    for (MoneyEdit *e : {edtRiskLimit1, edtRiskLimit2, edtTevTutar})
        e->setMaximumWidth(160);

    auto *root = new QVBoxLayout(this);
    root->addWidget(lblSecili);
    root->addWidget(hint);
    root->addLayout(grid);
    root->addStretch(1);
    root->addLayout(Form::buttonRow({}, {btnKaydet, btnKapat}));
    resize(560, 560);
}

// Called under Action::run before connectTicks(); the numbers select which code list each
// drop-down gets.
void TFrm_Cari_EditToplu::fillLists()
{
    DropDowns::fillCodes(cmbCadde, 4);
    DropDowns::fillCodes(cmbMahalle, 3);
    DropDowns::fillCodes(cmbIlce, 2);
    DropDowns::fillCodes(cmbIl, 1);
    DropDowns::fillCodes(cmbUlke, 7);
    DropDowns::fillStaff(cmbSorumluPer, Lookups::AnyDuty, true);
    DropDowns::fillCurrencies(cmbDoviz, true);
    cmbDoviz->selectId(0); // nothing is proposed: a currency is written only when chosen
}

// Ticking is a convenience in one direction for most fields: setting a value back to empty or 0
// leaves the box ticked, and the user has to untick it. The check box pairs below are the
// exception.
void TFrm_Cari_EditToplu::connectTicks()
{
    // A drop-down ticks its box when a code is chosen.
    const QList<QPair<LookupCombo *, QCheckBox *>> combos{{cmbCadde, chkCadde},     {cmbMahalle, chkMahalle},
                                                          {cmbIlce, chkIlce},       {cmbIl, chkIl},
                                                          {cmbUlke, chkUlke},       {cmbSorumluPer, chkSorumluPer},
                                                          {cmbDoviz, chkDoviz}};
    for (const auto &pair : combos) {
        // The lambda outlives the local list, so it captures copies of the two pointers and not
        // the pair.
        LookupCombo *combo = pair.first;
        QCheckBox *tick = pair.second;
        connect(combo, &QComboBox::currentIndexChanged, this, [combo, tick] {
            // An entry without a positive id does not tick the box. To write such an entry to the
            // customers, the user ticks the box by hand.
            if (combo->selectedId() > 0)
                tick->setChecked(true);
        });
    }
    // An amount ticks its box when it is above 0, already while it is typed.
    const QList<QPair<MoneyEdit *, QCheckBox *>> amounts{
        {edtRiskLimit1, chkRiskLimit1}, {edtRiskLimit2, chkRiskLimit2}, {edtTevTutar, chkTevTutar}};
    for (const auto &pair : amounts) {
        MoneyEdit *edit = pair.first;
        QCheckBox *tick = pair.second;
        // Catches values that arrive by steps or from code; the connection to the inner line edit
        // below covers typing.
        connect(edit, &QDoubleSpinBox::valueChanged, this, [tick](double v) {
            if (v > 0)
                tick->setChecked(true);
        });
        // textEdited fires for the user's typing only, not for text set by code. The text is
        // converted by the editor itself, so its own number format applies.
        connect(edit->findChild<QLineEdit *>(), &QLineEdit::textEdited, this, [edit, tick](const QString &text) {
            if (edit->valueFromText(text) > 0)
                tick->setChecked(true);
        });
    }
    // A check box passes its own state to its box.
    const QList<QPair<QCheckBox *, QCheckBox *>> checks{
        {chkTevkifatDeger, chkTevkifat}, {chkTevMinimumDeger, chkTevMinimum}, {chkMobilFaturaDeger, chkMobilFatura}};
    // Both directions are passed on: ticking the value ticks the field, unticking it takes the
    // field out of the update. To write "no" to the customers, leave the right box empty and tick
    // the left one by hand.
    for (const auto &pair : checks)
        connect(pair.first, &QCheckBox::toggled, pair.second, &QCheckBox::setChecked);
    for (QSpinBox *s : {spnOranPay, spnOranPayda})
        connect(s, &QSpinBox::valueChanged, this, [this](int v) {
            // Either half is enough. Entering 7 in the first box ticks the field while the second
            // is still 0, and change() then sends both numbers as they stand.
            if (v > 0)
                chkOran->setChecked(true);
        });
    // There is no test for above 0, since index 0 is a real choice. As "1.Fiyat" is already
    // current at the start, writing it without first choosing another entry needs a tick by hand.
    connect(cmbFiyatTipi, &QComboBox::currentIndexChanged, chkFiyatTipi, [this] { chkFiyatTipi->setChecked(true); });
}

// Assigns a member only when its box is ticked, so an unticked field keeps what BulkChange starts
// with. A ticked field is assigned even when its value is 0 or false, which is how a value is
// cleared on many customers.
CustomerStore::BulkChange TFrm_Cari_EditToplu::change() const
{
    CustomerStore::BulkChange c;
    if (chkCadde->isChecked())
        c.streetId = cmbCadde->selectedId();
    if (chkMahalle->isChecked())
        c.quarterId = cmbMahalle->selectedId();
    if (chkIlce->isChecked())
        c.districtId = cmbIlce->selectedId();
    if (chkIl->isChecked())
        c.provinceId = cmbIl->selectedId();
    if (chkUlke->isChecked())
        c.countryId = cmbUlke->selectedId();
    if (chkRiskLimit1->isChecked())
        c.riskLimit1 = edtRiskLimit1->value();
    if (chkRiskLimit2->isChecked())
        c.riskLimit2 = edtRiskLimit2->value();
    if (chkSorumluPer->isChecked())
        c.responsibleStaffId = cmbSorumluPer->selectedId();
    if (chkDoviz->isChecked())
        c.currencyId = cmbDoviz->selectedId();
    // A combo box with no current entry reports -1, which is sent as level 0.
    if (chkFiyatTipi->isChecked())
        c.priceLevel = qMax(0, cmbFiyatTipi->currentIndex());
    if (chkTevkifat->isChecked())
        c.withholding = chkTevkifatDeger->isChecked();
    // The first number is the part before the slash, the second the part after it; 7 and 10 stand
    // for 7/10.
    if (chkOran->isChecked())
        c.ratio = qMakePair(spnOranPay->value(), spnOranPayda->value());
    if (chkTevMinimum->isChecked())
        c.withholdingAboveAmount = chkTevMinimumDeger->isChecked();
    if (chkTevTutar->isChecked())
        c.withholdingAmount = edtTevTutar->value();
    if (chkMobilFatura->isChecked())
        c.noMobileInvoice = chkMobilFaturaDeger->isChecked();
    return c;
}

// Nothing is written until at least one field is ticked and the user has agreed to the list of
// names.
void TFrm_Cari_EditToplu::save()
{
    // An amount still being typed counts as entered.
    for (MoneyEdit *e : {edtRiskLimit1, edtRiskLimit2, edtTevTutar})
        e->interpretText();
    // Has to come before change(): settling the text can emit valueChanged, which may still tick a
    // box that change() then reads.
    for (QSpinBox *s : {spnOranPay, spnOranPayda})
        s->interpretText();
    const CustomerStore::BulkChange c = change();
    // The names come from the collected change and not from the boxes, so the question lists what
    // is really handed to the store.
    const QStringList names = CustomerStore::fieldNames(c);
    if (names.isEmpty()) {
        Dialogs::warning(QStringLiteral("Güncellenecek alan seçiniz!"));
        return;
    }
    if (!Dialogs::ask(QStringLiteral("Seçilen kayıtlarda [ ") + names.join(QStringLiteral(", "))
                      + QStringLiteral(" ] alanlarını güncellemek istiyor musunuz?")))
        return;
    // A refused change (a withholding ratio that breaks the rule) leaves the window open.
    CustomerStore::bulkUpdate(*TDataModul::instance(), m_ids, c);
    // Reached only when the update did not throw. The customer list reloads on Accepted and does
    // nothing on another result.
    accept();
}
