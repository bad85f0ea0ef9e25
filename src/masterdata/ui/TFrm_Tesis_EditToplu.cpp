/*
 * Builds a window that changes chosen fields of several sites in one update. The constructor
 * creates the inputs and registers one entry per field in m_entries: tick box, input, column and a
 * function that reads the value. That list then drives both the layout and the save. On "Kaydet",
 * save() has values() turn the ticked entries into column/value pairs, asks for confirmation with
 * the field names, and passes the pairs and site ids to SiteStore::bulkUpdate. The readers return
 * an invalid QVariant for "nothing entered", which values() checks.
 */
#include "masterdata/ui/TFrm_Tesis_EditToplu.h"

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
#include "frame/ui/Editors.h"
#include "frame/ui/Form.h"
#include "frame/ui/LookupCombo.h"
#include "masterdata/Lookups.h"
#include "masterdata/ui/DropDowns.h"
#include "masterdata/ui/MonthsBox.h"

namespace {
using SiteStore::Screen;

// Returns the pointer with its own type, so a widget can be created, named and assigned to its
// member in one expression.
template <typename W>
W *named(W *widget, const QString &name)
{
    widget->setObjectName(name);
    return widget;
}

QComboBox *stateCombo(const QString &passive, const QString &name)
{
    auto *c = named(new QComboBox, name);
    // The item order is the coding stateValue() relies on: index 0 is blank, index 1 is written as
    // 0 and index 2 as 1. Inserting or sorting items would change what is stored.
    c->addItems({QString(), passive, QStringLiteral("Aktif")});
    return c;
}

// 0 for "Pasif", 1 for "Aktif", invalid while nothing is chosen.
QVariant stateValue(const QComboBox *c)
{
    // Both the blank item (index 0) and a combo without a current item (index -1) count as no
    // choice.
    return c->currentIndex() > 0 ? QVariant(c->currentIndex() - 1) : QVariant();
}
} // namespace

// The steps depend on each other: the inputs must exist before the entries take their pointers,
// and the entries before the grid is laid out from them. The drop-downs are filled last.
TFrm_Tesis_EditToplu::TFrm_Tesis_EditToplu(QList<int> ids, QWidget *parent)
    : TFrm_Inherited(parent)
    , m_ids(std::move(ids))
{
    setObjectName(QStringLiteral("Frm_Tesis_EditToplu"));
    setRightsScreen(Screen);
    setWindowTitle(QStringLiteral("Toplu Tesis Bilgileri Güncelle"));

    lblSecili = named(new QLabel(QStringLiteral("Seçili Tesis Sayısı : %1").arg(m_ids.size())), QStringLiteral("lblSecili"));
    cmbBolge = named(new LookupCombo, QStringLiteral("cmbBolge"));
    cmbTip = named(new LookupCombo, QStringLiteral("cmbTip"));
    txtProjeKodu = named(new QLineEdit, QStringLiteral("txtProjeKodu"));
    txtSozlesmeNo = named(new QLineEdit, QStringLiteral("txtSozlesmeNo"));
    dtSBaslama = named(new DateEdit, QStringLiteral("dtSBaslama"));
    dtSBitis = named(new DateEdit, QStringLiteral("dtSBitis"));
    dtSFesih = named(new DateEdit, QStringLiteral("dtSFesih"));
    cmbDoviz = named(new LookupCombo, QStringLiteral("cmbDoviz"));
    edtBakimUcret = named(new MoneyEdit, QStringLiteral("edtBakimUcret"));
    cmbBakimPer = named(new LookupCombo, QStringLiteral("cmbBakimPer"));
    cmbBakimDurum = stateCombo(QStringLiteral("Pasif ( Bakım Yapılamaz! )"), QStringLiteral("cmbBakimDurum"));
    txtBakimDurumAck = named(new QLineEdit, QStringLiteral("txtBakimDurumAck"));
    edtArizaUcret = named(new MoneyEdit, QStringLiteral("edtArizaUcret"));
    cmbArizaPer = named(new LookupCombo, QStringLiteral("cmbArizaPer"));
    cmbArizaDurum = stateCombo(QStringLiteral("Pasif ( Arıza Yapılamaz! )"), QStringLiteral("cmbArizaDurum"));
    txtArizaDurumAck = named(new QLineEdit, QStringLiteral("txtArizaDurumAck"));
    grpBakimAylari = new MonthsBox;
    // Negative fees cannot be entered, and the largest fee is 999999999.
    for (MoneyEdit *m : {edtBakimUcret, edtArizaUcret})
        m->setRange(0, 999999999.0);
    // Starting without a date lets a ticked but untouched date be refused as missing, instead of
    // writing some default day to all the sites.
    for (DateEdit *d : {dtSBaslama, dtSBitis, dtSFesih})
        d->clearDate();

    // These helpers return a function bound to the input, not its present value; it runs when
    // values() calls it. Text is trimmed first, so a field of blanks counts as missing.
    const auto text = [](QLineEdit *e) {
        return [e]() -> QVariant { return e->text().trimmed().isEmpty() ? QVariant() : QVariant(e->text().trimmed()); };
    };
    // An id of 0 or less means that nothing is chosen and becomes the invalid value.
    const auto id = [](LookupCombo *c) {
        return [c]() -> QVariant { return c->selectedId() > 0 ? QVariant(c->selectedId()) : QVariant(); };
    };
    const auto date = [](DateEdit *d) {
        return [d]() -> QVariant { return d->value().isValid() ? QVariant(d->value()) : QVariant(); };
    };
    const auto money = [](MoneyEdit *m) {
        return [m]() -> QVariant {
            // Takes over text still being typed before the value is read. A fee has no missing
            // state: ticked and left at 0, it is written as 0.
            m->interpretText();
            return m->value();
        };
    };
    // The tick box is passed by reference because the member, such as chkBolge, is assigned here.
    // The input is passed by value and must exist already. The order of these calls is the order
    // of the rows, of the checks and of the names in the question.
    const auto entry = [this](QCheckBox *&tick, const QString &box, QWidget *input, const QString &name,
                              const QString &column, const QString &missing, std::function<QVariant()> value) {
        tick = named(new QCheckBox(name), box);
        m_entries.append({tick, input, name, column, missing, std::move(value)});
    };
    entry(chkBolge, QStringLiteral("chkBolge"), cmbBolge, QStringLiteral("Bölge"), QStringLiteral("BolgeId"),
          QStringLiteral("Bölge Seçiniz!"), id(cmbBolge));
    entry(chkTip, QStringLiteral("chkTip"), cmbTip, QStringLiteral("Asansör Tipi"), QStringLiteral("TipId"),
          QStringLiteral("Asansör Tipi Seçiniz!"), id(cmbTip));
    entry(chkProjeKodu, QStringLiteral("chkProjeKodu"), txtProjeKodu, QStringLiteral("Proje Kodu"),
          QStringLiteral("ProjeKodu"), QStringLiteral("Proje Kodu Giriniz!"), text(txtProjeKodu));
    entry(chkSozlesmeNo, QStringLiteral("chkSozlesmeNo"), txtSozlesmeNo, QStringLiteral("Sözleşme No"),
          QStringLiteral("SozlesmeNo"), QStringLiteral("Sözleşme No Giriniz!"), text(txtSozlesmeNo));
    entry(chkSBaslama, QStringLiteral("chkSBaslama"), dtSBaslama, QStringLiteral("Başlama Tarihi"),
          QStringLiteral("SBaslama"), QStringLiteral("Başlama Tarihi Giriniz!"), date(dtSBaslama));
    entry(chkSBitis, QStringLiteral("chkSBitis"), dtSBitis, QStringLiteral("Bitiş Tarihi"), QStringLiteral("SBitis"),
          QStringLiteral("Bitiş Tarihi Giriniz!"), date(dtSBitis));
    entry(chkSFesih, QStringLiteral("chkSFesih"), dtSFesih, QStringLiteral("Fesih Tarihi"), QStringLiteral("SFesih"),
          QStringLiteral("Fesih Tarihi Giriniz!"), date(dtSFesih));
    entry(chkDoviz, QStringLiteral("chkDoviz"), cmbDoviz, QStringLiteral("Para Birimi"), QStringLiteral("DovizId"),
          QStringLiteral("Para Birimi Giriniz!"), id(cmbDoviz));
    entry(chkBakimUcret, QStringLiteral("chkBakimUcret"), edtBakimUcret, QStringLiteral("Bakım Ücreti"),
          QStringLiteral("BakimUcret"), QStringLiteral("Bakım Ücreti Giriniz!"), money(edtBakimUcret));
    entry(chkBakimPer, QStringLiteral("chkBakimPer"), cmbBakimPer, QStringLiteral("Bakım Personeli"),
          QStringLiteral("BakimPerId"), QStringLiteral("Bakım Personeli Seçiniz!"), id(cmbBakimPer));
    entry(chkBakimDurum, QStringLiteral("chkBakimDurum"), cmbBakimDurum, QStringLiteral("Bakım Durumu"),
          QStringLiteral("DurumBakim"), QStringLiteral("Bakım Durumu Seçiniz!"),
          [this] { return stateValue(cmbBakimDurum); });
    // The empty message marks a value that may be blank: the reader gives a valid, possibly empty
    // string, so ticking the box without typing passes an empty explanation to the update.
    entry(chkBakimDurumAck, QStringLiteral("chkBakimDurumAck"), txtBakimDurumAck, QStringLiteral("Bakım Durum Açıklama"),
          QStringLiteral("DurumBakimAck"), QString(), [this] { return QVariant(txtBakimDurumAck->text().trimmed()); });
    entry(chkArizaUcret, QStringLiteral("chkArizaUcret"), edtArizaUcret, QStringLiteral("Arıza Ücreti"),
          QStringLiteral("ServisUcret"), QStringLiteral("Arıza Ücreti Giriniz!"), money(edtArizaUcret));
    entry(chkArizaPer, QStringLiteral("chkArizaPer"), cmbArizaPer, QStringLiteral("Arıza Personeli"),
          QStringLiteral("ArizaPerId"), QStringLiteral("Arıza Personeli Seçiniz!"), id(cmbArizaPer));
    entry(chkArizaDurum, QStringLiteral("chkArizaDurum"), cmbArizaDurum, QStringLiteral("Arıza Durumu"),
          QStringLiteral("DurumAriza"), QStringLiteral("Arıza Durumu Seçiniz!"),
          [this] { return stateValue(cmbArizaDurum); });
    entry(chkArizaDurumAck, QStringLiteral("chkArizaDurumAck"), txtArizaDurumAck, QStringLiteral("Arıza Durum Açıklama"),
          QStringLiteral("DurumArizaAck"), QString(), [this] { return QVariant(txtArizaDurumAck->text().trimmed()); });
    // No message here either, so the month list is taken over as it stands, even with no month
    // chosen.
    entry(chkBakimAylari, QStringLiteral("chkBakimAylari"), grpBakimAylari, QStringLiteral("Bakım Yapılacak Aylar"),
          QStringLiteral("BakimAyList"), QString(), [this] { return QVariant(grpBakimAylari->list()); });

    auto *grid = new QGridLayout;
    grid->setColumnStretch(1, 1);
    for (const Entry &e : m_entries) {
        // The row is read once before either widget is added: adding the tick box enlarges the
        // grid, so a second rowCount() would put the input one row lower.
        const int row = grid->rowCount();
        grid->addWidget(e.tick, row, 0, Qt::AlignTop);
        grid->addWidget(e.input, row, 1);
    }
    // Ticking the termination date proposes the open end of a contract in force.
    connect(chkSFesih, &QCheckBox::toggled, this, [this](bool on) {
        // A date already entered is kept; the proposal fills an empty field only.
        if (on && !dtSFesih->value().isValid())
            dtSFesih->setValue(SiteStore::openEnd());
    });
    // Choosing an item ticks its box, so the choice is not forgotten on save. QComboBox::activated
    // reports user choices and not changes made by code, so filling the lists below ticks nothing.
    for (const auto &[combo, tick] : QList<QPair<LookupCombo *, QCheckBox *>>{
             {cmbBolge, chkBolge}, {cmbTip, chkTip}, {cmbDoviz, chkDoviz}, {cmbBakimPer, chkBakimPer}, {cmbArizaPer, chkArizaPer}})
        connect(combo, &QComboBox::activated, tick, [tick] { tick->setChecked(true); });

    btnKaydet = Form::button(QStringLiteral("Kaydet"), QStringLiteral("btnKaydet"));
    btnKapat = Form::button(QStringLiteral("Kapat"), QStringLiteral("btnKapat"));
    // The widgets were created without a parent; putting them in this window's layout makes the
    // window their owner.
    auto *root = new QVBoxLayout(this);
    root->addWidget(lblSecili);
    root->addLayout(grid);
    root->addStretch(1);
    root->addLayout(Form::buttonRow({}, {btnKaydet, btnKapat}));
    resize(620, 780);

    Action::connect(btnKaydet, &QPushButton::clicked, this, {Screen, Rights::Write}, [this] { save(); });
    connect(btnKapat, &QPushButton::clicked, this, &QDialog::reject);
    Action::run([this] {
        DropDowns::fillRegions(cmbBolge);
        DropDowns::fillCodes(cmbTip, SiteStore::ElevatorTypeCodes);
        DropDowns::fillCurrencies(cmbDoviz, true);
        // Must follow the fill: it sets the currency back to id 0, which the reader treats as
        // missing, so a ticked box still demands a deliberate choice.
        cmbDoviz->selectId(0);
        DropDowns::fillStaff(cmbBakimPer, Lookups::Maintenance, true);
        DropDowns::fillStaff(cmbArizaPer, Lookups::Fault, true);
    });
}

// Walks the entries in row order and stops at the first ticked one that lacks its value, so one
// message appears at a time. The names may be null; if given, they match the returned values one
// to one.
QList<SiteStore::BulkValue> TFrm_Tesis_EditToplu::values(QStringList *names) const
{
    QList<SiteStore::BulkValue> values;
    for (const Entry &e : m_entries) {
        if (!e.tick->isChecked())
            continue;
        const QVariant v = e.value();
        // Refused only if the value is invalid and the entry has a message; entries without a
        // message accept blanks.
        if (!v.isValid() && !e.missing.isEmpty()) {
            Dialogs::warning(e.missing);
            e.input->setFocus();
            throw AbortAction{};
        }
        values.append({e.column, v});
        if (names)
            *names << e.name;
    }
    return values;
}

// The values are checked before the question, so the user confirms names whose values are
// complete. A missing value leaves through AbortAction from values(), and neither the question nor
// the update is reached.
void TFrm_Tesis_EditToplu::save()
{
    QStringList names;
    const QList<SiteStore::BulkValue> v = values(&names);
    if (v.isEmpty()) {
        Dialogs::warning(QStringLiteral("Güncellenecek alan seçiniz!"));
        return;
    }
    if (!Dialogs::ask(QStringLiteral("Seçilen kayıtlarda [ ") + names.join(QStringLiteral(", "))
                      + QStringLiteral(" ] alanlarını güncellemek istiyor musunuz?")))
        return;
    SiteStore::bulkUpdate(*TDataModul::instance(), m_ids, v);
    // Reached only once the update has returned; the accepted result tells the site list to
    // reload.
    accept();
}
