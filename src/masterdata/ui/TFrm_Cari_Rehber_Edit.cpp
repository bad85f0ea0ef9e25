/*
 * Edits the contact fields of one customer card of whatever kind, or creates a phone-book contact.
 * m_card holds the card as loaded or the defaults of a new contact; load copies it into the
 * inputs, and save lays the inputs over a copy of it, so fields without an input pass through
 * unchanged. m_card is replaced only after the store has accepted that copy. The id saved is kept
 * apart in m_savedId, which is how the caller tells a saved card from a cancelled one.
 */
#include "masterdata/ui/TFrm_Cari_Rehber_Edit.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "frame/DataModule.h"
#include "frame/Db.h"
#include "frame/Dialogs.h"
#include "frame/IdentityNumbers.h"
#include "frame/ui/Action.h"
#include "frame/ui/Form.h"
#include "frame/ui/InputLimits.h"
#include "frame/ui/LookupCombo.h"
#include "frame/ui/Require.h"
#include "masterdata/ui/DropDowns.h"

namespace {
const QString CodeInUse =
    QStringLiteral("Girmiş olduğunuz Cari Kodu kullanılmaktadır! Kayıt bilgilerini kontrol ediniz.");
}

TFrm_Cari_Rehber_Edit::TFrm_Cari_Rehber_Edit(int customerId, QWidget *parent)
    : TFrm_Inherited(parent)
{
    setObjectName(QStringLiteral("Frm_Cari_Rehber_Edit"));
    setWindowTitle(QStringLiteral("Telefon Rehberi"));
    buildFields();

    // The phone book checks no rights.
    Action::connect(btnKaydet, &QPushButton::clicked, this, [this] { save(); });
    connect(btnVazgec, &QPushButton::clicked, this, &QDialog::reject);
    // Must be connected before load, which counts on the province selection to fill the districts.
    Action::connect(cmbIl, &QComboBox::currentIndexChanged, this, [this] { fillDistricts(); });

    // A new contact is a phone-book entry without a currency.
    m_card.kind = CustomerStore::PhoneBook;
    // These defaults are set before load runs, because load replaces m_card as a whole when it
    // finds the customer. They last only for a new contact or an id that finds nothing.
    m_card.currencyId = 0;
    Action::run([this, customerId] {
        InputLimits::company(*TDataModul::instance(), QStringLiteral("cari"),
                             {{txtCariKod, QStringLiteral("CariKod")},
                              {txtUnvani, QStringLiteral("Unvani")},
                              {txtYetkili, QStringLiteral("Yetkili")},
                              {txtYUnvan, QStringLiteral("YUnvan")},
                              {txtYDepartman, QStringLiteral("YDepartman")},
                              {txtYTcKimlik, QStringLiteral("YTcKimlik")},
                              {memAdres, QStringLiteral("Adres")},
                              {txtYEPosta, QStringLiteral("YEPosta")},
                              {txtYTelefon, QStringLiteral("YTelefon")},
                              {txtYFaks, QStringLiteral("YFaks")},
                              {txtYCep, QStringLiteral("YCep")},
                              {txtVDaire, QStringLiteral("VDaire")},
                              {txtVNo, QStringLiteral("VNo")},
                              {memNotlar, QStringLiteral("Notlar")}});
        {
            // Keeps the index changes made while the list fills from running fillDistricts; the
            // call after this block does it once.
            const QSignalBlocker quiet(cmbIl);
            DropDowns::fillCodes(cmbIl, 1);
        }
        // Needed even though load selects a province: for a card without one the index may not
        // change, no signal comes, and the district list would stay empty.
        fillDistricts();
        load(customerId);
    });
    // Watching starts after the inputs hold the card, so filling them is not taken for a change by
    // the user.
    watchChanges(this, btnKaydet);
}

void TFrm_Cari_Rehber_Edit::buildFields()
{
    auto *left = new QGridLayout;
    txtCariKod = Form::lineEdit(left, QStringLiteral("Cari Kodu"), QStringLiteral("txtCariKod"));
    txtUnvani = Form::lineEdit(left, QStringLiteral("Ünvanı"), QStringLiteral("txtUnvani"));
    txtYetkili = Form::lineEdit(left, QStringLiteral("Adı Soyadı"), QStringLiteral("txtYetkili"));
    txtYUnvan = Form::lineEdit(left, QStringLiteral("Görevi / Ünvanı"), QStringLiteral("txtYUnvan"));
    txtYDepartman = Form::lineEdit(left, QStringLiteral("Departman"), QStringLiteral("txtYDepartman"));
    txtYTcKimlik = Form::lineEdit(left, QStringLiteral("TC Kimlik No"), QStringLiteral("txtYTcKimlik"));
    txtVDaire = Form::lineEdit(left, QStringLiteral("Vergi Dairesi"), QStringLiteral("txtVDaire"));
    txtVNo = Form::lineEdit(left, QStringLiteral("Vergi No"), QStringLiteral("txtVNo"));
    left->setColumnStretch(1, 1);

    auto *right = new QGridLayout;
    txtYTelefon = Form::lineEdit(right, QStringLiteral("Telefon"), QStringLiteral("txtYTelefon"));
    txtYCep = Form::lineEdit(right, QStringLiteral("Cep Telefonu"), QStringLiteral("txtYCep"));
    txtYFaks = Form::lineEdit(right, QStringLiteral("Faks"), QStringLiteral("txtYFaks"));
    txtYEPosta = Form::lineEdit(right, QStringLiteral("E-Posta"), QStringLiteral("txtYEPosta"));
    cmbIl = Form::addRow(right, QStringLiteral("İl"), new LookupCombo, QStringLiteral("cmbIl"));
    cmbIlce = Form::addRow(right, QStringLiteral("İlçe"), new LookupCombo, QStringLiteral("cmbIlce"));
    memAdres = Form::addRow(right, QStringLiteral("Adres"), new QPlainTextEdit, QStringLiteral("memAdres"));
    memAdres->setFixedHeight(58);
    right->setColumnStretch(1, 1);

    auto *columns = new QHBoxLayout;
    columns->addLayout(left, 1);
    columns->addSpacing(16);
    columns->addLayout(right, 1);

    // The notes have a grid of their own below the two columns, so they span the full width; their
    // stretch in the root layout gives them the spare height.
    auto *bottom = new QGridLayout;
    memNotlar = Form::addRow(bottom, QStringLiteral("Notlar"), new QPlainTextEdit, QStringLiteral("memNotlar"));
    memNotlar->setMinimumHeight(70);
    bottom->setColumnStretch(1, 1);

    btnKaydet = Form::button(QStringLiteral("Kaydet"), QStringLiteral("btnKaydet"));
    btnVazgec = Form::button(QStringLiteral("Vazgeç"), QStringLiteral("btnVazgec"));

    // Adding the layouts to the root makes their widgets children of this dialog. The caption loop
    // at the end uses findChildren and so must come after it.
    auto *root = new QVBoxLayout(this);
    root->addLayout(columns);
    root->addLayout(bottom, 1);
    root->addLayout(Form::buttonRow({}, {btnKaydet, btnVazgec}));
    resize(820, 420);

    // Captions of memos stand at their top line.
    for (QLabel *label : findChildren<QLabel *>())
        if (label->buddy() == memAdres || label->buddy() == memNotlar)
            label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
}

void TFrm_Cari_Rehber_Edit::fillDistricts()
{
    DropDowns::fillDistricts(cmbIlce, cmbIl->selectedId());
}

// With id 0, or an id that finds no card, m_card keeps the constructor's defaults and the form
// opens as a new contact.
void TFrm_Cari_Rehber_Edit::load(int id)
{
    if (id > 0) {
        if (const auto card = CustomerStore::load(*TDataModul::instance(), id))
            m_card = *card;
    }
    txtCariKod->setText(m_card.code);
    txtUnvani->setText(m_card.title);
    txtYetkili->setText(m_card.contact);
    txtYUnvan->setText(m_card.contactTitle);
    txtYDepartman->setText(m_card.department);
    txtYTcKimlik->setText(m_card.nationalId);
    txtVDaire->setText(m_card.taxOffice);
    txtVNo->setText(m_card.taxNumber);
    txtYTelefon->setText(m_card.phone);
    txtYCep->setText(m_card.mobile);
    txtYFaks->setText(m_card.fax);
    txtYEPosta->setText(m_card.email);
    memAdres->setPlainText(m_card.address);
    memNotlar->setPlainText(m_card.notes);
    cmbIl->selectId(m_card.provinceId); // fills the districts under it
    // Has to follow the province: the selection above refills this list, and a district chosen
    // before that would be dropped.
    cmbIlce->selectId(m_card.districtId);
    markClean();
}

// Checks the inputs, asks about doubtful numbers, then stores a changed copy of the card. Each
// early return leaves the window open with what was typed, and m_card as it was.
void TFrm_Cari_Rehber_Edit::save()
{
    // The name is required for all kinds, the code only for some: a phone-book contact with an
    // empty code passes, a supplier with an empty code is stopped below.
    Require::text(this, txtYetkili, QStringLiteral("Adı Soyadı Giriniz!"));
    // Customers, installers and suppliers are found by their code everywhere else.
    if (m_card.kind != CustomerStore::PhoneBook && m_card.kind != CustomerStore::Prospect)
        Require::text(this, txtCariKod, QStringLiteral("Cari Kodu Giriniz!"));
    // Doubtful numbers warn but don't forbid. With no problems found no question is asked;
    // otherwise only Yes goes on to the save.
    const QStringList problems = IdentityNumbers::problems(txtVNo->text(), txtYTcKimlik->text(), txtYEPosta->text());
    if (!problems.isEmpty()
        && Dialogs::messageBox(IdentityNumbers::saveAnywayQuestion(problems), Dialogs::Question) != Dialogs::Yes)
        return;

    // Works on a copy so that a failed save doesn't alter m_card; the next attempt starts again
    // from the loaded card.
    CustomerStore::Customer c = m_card;
    // Only the code is trimmed here: " C-10 " is stored as "C-10", so stray spaces don't make it a
    // different code.
    c.code = txtCariKod->text().trimmed();
    c.title = txtUnvani->text();
    c.contact = txtYetkili->text();
    c.contactTitle = txtYUnvan->text();
    c.department = txtYDepartman->text();
    c.address = memAdres->toPlainText();
    c.provinceId = cmbIl->selectedId();
    c.districtId = cmbIlce->selectedId();
    c.email = txtYEPosta->text();
    c.phone = txtYTelefon->text();
    c.fax = txtYFaks->text();
    c.mobile = txtYCep->text();
    c.taxOffice = txtVDaire->text();
    c.notes = memNotlar->toPlainText();
    // Another number is another tax payer: its e-invoice registration is not known yet.
    CustomerStore::setNumbers(c, txtVNo->text(), txtYTcKimlik->text());

    int id = 0;
    try {
        id = CustomerStore::save(*TDataModul::instance(), c);
    } catch (const DbError &e) {
        // Only a duplicate code is handled here, since the user can correct it at once. Other
        // database errors are passed on to the caller, the Action handler of the button.
        if (!CustomerStore::isCodeTaken(e))
            throw;
        Dialogs::warning(CodeInUse);
        txtCariKod->setFocus();
        return;
    }
    // A new contact gets its id from the store, so the copy takes it over before it becomes the
    // current card.
    c.id = id;
    m_card = c;
    // The only place that sets the saved id. After Vazgeç, customerId() still returns 0, even for
    // an existing customer.
    m_savedId = id;
    markClean();
    accept();
}
