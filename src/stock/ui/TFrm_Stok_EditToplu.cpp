/*
 * Builds a dialog that applies one set of new values to many stock cards at once. The constructor
 * creates the inputs, lays them out, fills the drop-downs and then connects the self-ticking
 * boxes. While the inputs are built, each changeable value is also registered in m_entries with a
 * function that reads its widget. Saving walks that list to turn the ticked entries into one
 * StockStore::BulkChange, asks for confirmation with the collected names and hands the change to
 * the store together with m_ids.
 */
#include "stock/ui/TFrm_Stok_EditToplu.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "frame/DataModule.h"
#include "frame/Dialogs.h"
#include "frame/Rights.h"
#include "frame/ui/Action.h"
#include "frame/ui/Form.h"
#include "frame/ui/LookupCombo.h"
#include "masterdata/ui/DropDowns.h"

namespace {
using StockStore::PriceOp;

// Sets the object name and returns the same pointer with its concrete type, so a widget can be
// created, named and assigned in one expression.
template <typename W>
W *named(W *widget, const QString &name)
{
    widget->setObjectName(name);
    return widget;
}

// The operations in the order of PriceOp.
const QStringList OperationNames{QStringLiteral("Sabit Rakam"), QStringLiteral("Artır"), QStringLiteral("Artır (%)"),
                                 QStringLiteral("Düşür"), QStringLiteral("Düşür(%)")};

// The list index is cast straight to the enum, so index 2, "Artır (%)", becomes the PriceOp with
// value 2. Reordering either side alone would apply the wrong operation. An index of -1 (nothing
// selected) is raised to 0, the first operation.
PriceOp operationOf(const QComboBox *c) { return static_cast<PriceOp>(qMax(0, c->currentIndex())); }
} // namespace

TFrm_Stok_EditToplu::TFrm_Stok_EditToplu(QList<int> ids, QWidget *parent)
    : TFrm_Inherited(parent)
    , m_ids(std::move(ids))
{
    setObjectName(QStringLiteral("Frm_Stok_EditToplu"));
    setRightsScreen(StockStore::Screen);
    setWindowTitle(QStringLiteral("Stok Toplu Düzenleme"));

    // Must come before layoutInputs() and tickWhenGiven(), which both use the widget pointers
    // created here.
    buildInputs();
    btnKaydet = Form::button(QStringLiteral("Kaydet"), QStringLiteral("btnKaydet"));
    btnKapat = Form::button(QStringLiteral("Kapat"), QStringLiteral("btnKapat"));
    auto *root = new QVBoxLayout(this);
    root->addWidget(lblSecili);
    root->addLayout(layoutInputs());
    root->addStretch(1);
    root->addLayout(Form::buttonRow({}, {btnKaydet, btnKapat}));
    resize(560, 640);

    // Runs before tickWhenGiven(), so index changes caused by filling the lists cannot tick a box;
    // afterwards a change to a real choice does.
    Action::run([this] { fillDropDowns(); });
    tickWhenGiven();
    // The bulk updates of the lists need the write right of the site screen.
    Action::connect(btnKaydet, &QPushButton::clicked, this, {StockStore::BulkScreen, Rights::Write}, [this] { save(); });
    connect(btnKapat, &QPushButton::clicked, this, &QDialog::reject);
}

// Creates the four widgets of one price and connects the operation to its description. The name is
// the common part of the object names: "Satis1" gives chkSatis1, txtSatis1, cmbSatis1Islem and
// lblSatis1Islem.
TFrm_Stok_EditToplu::PriceInputs TFrm_Stok_EditToplu::priceInputs(const QString &caption, const QString &name)
{
    PriceInputs p;
    p.tick = named(new QCheckBox(caption), QStringLiteral("chk") + name);
    p.value = named(new QLineEdit, QStringLiteral("txt") + name);
    p.operation = named(new QComboBox, QStringLiteral("cmb") + name + QStringLiteral("Islem"));
    p.operation->addItems(OperationNames);
    // The operation is a choice, not a value: clearing the inputs leaves it.
    p.operation->setProperty("tag", 999);
    // Filling the combo above already selected its first entry, before the signal below is
    // connected, so the label needs its starting text set here.
    p.description = named(new QLabel(StockStore::priceOpText(PriceOp::Set)), QStringLiteral("lbl") + name + QStringLiteral("Islem"));
    p.description->setStyleSheet(QStringLiteral("color: #1f4e9c;"));
    QLabel *description = p.description;
    connect(p.operation, &QComboBox::currentIndexChanged, description, [description, op = p.operation] {
        description->setText(StockStore::priceOpText(operationOf(op)));
    });
    return p;
}

// Creates the widgets first and registers them in m_entries afterwards, because the readers copy
// the widget pointers. The order of the entry() calls is the order in which missing values are
// reported and names appear in the question. A new value needs an entry here as well as a row in
// layoutInputs().
void TFrm_Stok_EditToplu::buildInputs()
{
    lblSecili = named(new QLabel(QStringLiteral("Seçili Stok Sayısı : %1").arg(m_ids.size())), QStringLiteral("lblSecili"));
    chkGrup = named(new QCheckBox(QStringLiteral("Stok Grubu")), QStringLiteral("chkGrup"));
    cmbGrup = named(new LookupCombo, QStringLiteral("cmbGrup"));
    chkBirim = named(new QCheckBox(QStringLiteral("Stok Birimi")), QStringLiteral("chkBirim"));
    cmbBirim = named(new LookupCombo, QStringLiteral("cmbBirim"));
    chkDoviz = named(new QCheckBox(QStringLiteral("Para Birimi")), QStringLiteral("chkDoviz"));
    cmbDoviz = named(new LookupCombo, QStringLiteral("cmbDoviz"));
    chkKdv = named(new QCheckBox(QStringLiteral("Kdv %")), QStringLiteral("chkKdv"));
    txtKdv = named(new QLineEdit, QStringLiteral("txtKdv"));
    txtKdv->setMaximumWidth(80);
    alis = priceInputs(QStringLiteral("Alış Fiyatı"), QStringLiteral("Alis"));
    for (int i = 0; i < 3; ++i)
        satis[i] = priceInputs(QStringLiteral("Satış Fiyatı%1").arg(i + 1), QStringLiteral("Satis%1").arg(i + 1));
    for (int i = 0; i < 4; ++i) {
        chkOzelKod[i] = named(new QCheckBox(QStringLiteral("Özel Kod %1").arg(i + 1)), QStringLiteral("chkOzelKod%1").arg(i + 1));
        cmbOzelKod[i] = named(new LookupCombo, QStringLiteral("cmbOzelKod%1").arg(i + 1));
    }

    // Makes a reader for a drop-down. An id of 0 or below counts as no choice: it returns false
    // and leaves the target optional unset.
    const auto id = [](LookupCombo *c) {
        return [c](std::optional<int> &into) {
            if (c->selectedId() <= 0)
                return false;
            into = c->selectedId();
            return true;
        };
    };
    // The caption is read from the box at this moment and kept as the entry's name, so a later
    // change of the box's text does not reach the question.
    const auto entry = [this](QCheckBox *tick, QWidget *input, const QString &missing,
                              std::function<bool(StockStore::BulkChange &)> apply) {
        m_entries.append({tick, input, tick->text(), missing, std::move(apply)});
    };
    entry(chkGrup, cmbGrup, QStringLiteral("Stok Grubu Seçiniz!"),
          [f = id(cmbGrup)](StockStore::BulkChange &c) { return f(c.groupId); });
    entry(chkBirim, cmbBirim, QStringLiteral("Stok Birimi Seçiniz!"),
          [f = id(cmbBirim)](StockStore::BulkChange &c) { return f(c.unitId); });
    entry(chkDoviz, cmbDoviz, QStringLiteral("Para Birimi Seçiniz!"),
          [f = id(cmbDoviz)](StockStore::BulkChange &c) { return f(c.currencyId); });
    entry(chkKdv, txtKdv, QStringLiteral("Kdv Oranı Giriniz!"), [this](StockStore::BulkChange &c) {
        // The test is on the optional, not on the number, so a parsed 0 counts as a given rate.
        // Fractions are rounded to a whole rate: 17.6 is stored as 18.
        const std::optional<double> v = StockStore::parseNumber(txtKdv->text());
        if (!v)
            return false;
        c.vat = qRound(*v);
        return true;
    });
    // Copies the PriceInputs, which is just pointers, so value and operation are read when the
    // change is collected, not when the entry is registered.
    const auto price = [](const PriceInputs &p) {
        return [p](std::optional<StockStore::PriceChange> &into) {
            const std::optional<double> v = StockStore::parseNumber(p.value->text());
            if (!v)
                return false;
            into = StockStore::PriceChange{operationOf(p.operation), *v};
            return true;
        };
    };
    entry(alis.tick, alis.value, QStringLiteral("Alis Fiyatı Değişim Rakamını Giriniz!"),
          [f = price(alis)](StockStore::BulkChange &c) { return f(c.purchase); });
    for (int i = 0; i < 3; ++i)
        entry(satis[i].tick, satis[i].value, QStringLiteral("Satış Fiyatı %1 Değişim Rakamını Giriniz!").arg(i + 1),
              [f = price(satis[i]), i](StockStore::BulkChange &c) { return f(c.sale[i]); });
    for (int i = 0; i < 4; ++i)
        entry(chkOzelKod[i], cmbOzelKod[i], QStringLiteral("Özel Kod %1 Seçiniz!").arg(i + 1),
              [f = id(cmbOzelKod[i]), i](StockStore::BulkChange &c) { return f(c.special[i]); });
}

// The widgets were created without a parent; they become children of the dialog once this grid is
// added to its root layout, and are deleted with it.
QLayout *TFrm_Stok_EditToplu::layoutInputs()
{
    auto *grid = new QGridLayout;
    grid->setColumnStretch(1, 1);
    const auto row = [grid](QCheckBox *tick, QWidget *input) {
        // rowCount() is the next free row, and an empty grid already reports 1. The four plain
        // rows therefore take rows 1 to 4.
        const int r = grid->rowCount();
        grid->addWidget(tick, r, 0);
        grid->addWidget(input, r, 1, 1, 2);
    };
    const auto priceRows = [grid](const PriceInputs &p) {
        const int r = grid->rowCount();
        grid->addWidget(p.tick, r, 0);
        grid->addWidget(p.value, r, 1);
        grid->addWidget(p.operation, r, 2);
        // The description takes a second row, so each price uses two: the purchase price sits in
        // rows 5 and 6 and the first sales price starts at 7.
        grid->addWidget(p.description, r + 1, 1, 1, 2);
    };
    row(chkGrup, cmbGrup);
    row(chkBirim, cmbBirim);
    row(chkDoviz, cmbDoviz);
    row(chkKdv, txtKdv);
    priceRows(alis);
    for (const PriceInputs &p : satis)
        priceRows(p);
    for (int i = 0; i < 4; ++i)
        row(chkOzelKod[i], cmbOzelKod[i]);
    return grid;
}

void TFrm_Stok_EditToplu::fillDropDowns()
{
    DropDowns::fillCodes(cmbGrup, StockStore::GroupCodes);
    DropDowns::fillCodes(cmbBirim, StockStore::UnitCodes);
    DropDowns::fillCurrencies(cmbDoviz, true);
    // Id 0 is what the reader in buildInputs() treats as no currency chosen.
    cmbDoviz->selectId(0);
    for (int i = 0; i < 4; ++i)
        DropDowns::fillCodes(cmbOzelKod[i], StockStore::SpecialCodes[i]);
}

// Works in one direction: giving a value ticks its box, but clearing it does not untick. A box
// left ticked over an emptied input is then reported as missing by change(). Changing a price's
// operation alone ticks nothing.
void TFrm_Stok_EditToplu::tickWhenGiven()
{
    QList<QPair<LookupCombo *, QCheckBox *>> combos{{cmbGrup, chkGrup}, {cmbBirim, chkBirim}, {cmbDoviz, chkDoviz}};
    for (int i = 0; i < 4; ++i)
        combos.append({cmbOzelKod[i], chkOzelKod[i]});
    for (const auto &[combo, tick] : combos)
        connect(combo, &QComboBox::currentIndexChanged, tick, [combo, tick] {
            if (combo->selectedId() > 0)
                tick->setChecked(true);
        });
    QList<QPair<QLineEdit *, QCheckBox *>> edits{{txtKdv, chkKdv}, {alis.value, alis.tick}};
    for (const PriceInputs &p : satis)
        edits.append({p.value, p.tick});
    for (const auto &[edit, tick] : edits)
        connect(edit, &QLineEdit::textChanged, tick, [tick](const QString &text) {
            // Text made up of spaces alone does not count as a value.
            if (!text.trimmed().isEmpty())
                tick->setChecked(true);
        });
}

// Stops at the first ticked entry without a usable value, so one warning is shown at a time and no
// partly filled change is returned. Unticked entries are skipped even when their input holds a
// value, leaving their optional unset.
StockStore::BulkChange TFrm_Stok_EditToplu::change(QStringList *names) const
{
    StockStore::BulkChange change;
    for (const Entry &e : m_entries) {
        if (!e.tick->isChecked())
            continue;
        if (!e.apply(change)) {
            Dialogs::warning(e.missing);
            e.input->setFocus();
            throw AbortAction{};
        }
        // Added after apply() succeeded, so the names match the values in the change. A null list
        // is allowed when just the change is wanted.
        if (names)
            *names << e.name;
    }
    return change;
}

// With the group and VAT boxes ticked, the question lists "Stok Grubu, Kdv %". No ticked box or a
// declined question returns with the dialog still open, and an AbortAction from change() leaves
// before anything is written.
void TFrm_Stok_EditToplu::save()
{
    QStringList names;
    const StockStore::BulkChange c = change(&names);
    if (c.isEmpty()) {
        Dialogs::warning(QStringLiteral("Güncellenecek alan seçiniz!"));
        return;
    }
    if (!Dialogs::ask(QStringLiteral("Seçilen kayıtlarda [ ") + names.join(QStringLiteral(", "))
                      + QStringLiteral(" ] alanlarını güncellemek istiyor musunuz?")))
        return;
    StockStore::bulkUpdate(*TDataModul::instance(), m_ids, c);
    // Reached after bulkUpdate() has returned; an exception from it would skip this and keep the
    // dialog and its input.
    accept();
}
