/*
 * Shows one site of an installation firm as a modal form and writes it back through CustomerStore.
 * The constructor builds the inputs, connects them and only then loads, because loading relies on
 * the province handler being connected. m_siteId carries the state: 0 means the site is still to
 * be created, and a successful save replaces it with the stored id, which the caller reads through
 * siteId(). Loading fills the drop-downs before it selects ids in them, and saving collects the
 * inputs into a new FirmSite.
 */
#include "masterdata/ui/TFrm_Cari_MontajTesisEdit.h"

#include <QGridLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "frame/DataModule.h"
#include "frame/Rights.h"
#include "frame/ui/Action.h"
#include "frame/ui/Form.h"
#include "frame/ui/InputLimits.h"
#include "frame/ui/LookupCombo.h"
#include "frame/ui/Require.h"
#include "masterdata/CurrencyStore.h"
#include "masterdata/CustomerStore.h"
#include "masterdata/Lookups.h"
#include "masterdata/ui/DropDowns.h"

namespace {
// The same screen number is set on the window and checked with the write right on Kaydet, so the
// two can't drift apart.
constexpr int Screen = CustomerStore::InstallerSiteScreen;
// Code group numbers. Filling a list and adding a missing code to it must use the same group, or
// an added province would land in another list.
constexpr int ProvinceCodes = 1;
constexpr int DistrictCodes = 2;
constexpr int QuarterCodes = 3;

} // namespace

TFrm_Cari_MontajTesisEdit::TFrm_Cari_MontajTesisEdit(int customerId, int siteId, QWidget *parent)
    : TFrm_Inherited(parent)
    , m_customerId(customerId)
    , m_siteId(siteId)
{
    setObjectName(QStringLiteral("Frm_Cari_MontajTesisEdit"));
    setRightsScreen(Screen);
    setWindowTitle(QStringLiteral("Montaj Firması Tesis Bilgileri"));
    buildForm();
    Action::connect(btnKaydet, &QPushButton::clicked, this, {Screen, Rights::Write}, [this] { save(); });
    connect(btnKapat, &QPushButton::clicked, this, &QDialog::reject);
    // Connected before load runs: selecting the stored province there must refill the districts
    // through this handler.
    Action::connect(cmbIl, &QComboBox::currentIndexChanged, this, [this] { fillDistricts(); });
    DropDowns::enableAddMissingCode(cmbIl, ProvinceCodes);
    DropDowns::enableAddMissingCode(cmbIlce, DistrictCodes);
    DropDowns::enableAddMissingCode(cmbMahalle, QuarterCodes);
    Action::run([this] { load(); });
    // Comes after load, so the values load puts into the inputs are in place before changes are
    // watched.
    watchChanges(this, btnKaydet);
}

void TFrm_Cari_MontajTesisEdit::buildForm()
{
    auto *grid = new QGridLayout;
    txtTesisAdi = Form::lineEdit(grid, QStringLiteral("Tesis Adı"), QStringLiteral("txtTesisAdi"));
    txtYetkiliAdi = Form::lineEdit(grid, QStringLiteral("Yetkili Adı"), QStringLiteral("txtYetkiliAdi"));
    txtYTcKimlik = Form::lineEdit(grid, QStringLiteral("TC Kimlik No"), QStringLiteral("txtYTcKimlik"));
    txtYTelefon = Form::lineEdit(grid, QStringLiteral("Telefon"), QStringLiteral("txtYTelefon"));
    txtYCep = Form::lineEdit(grid, QStringLiteral("Cep Telefonu"), QStringLiteral("txtYCep"));
    txtYFax = Form::lineEdit(grid, QStringLiteral("Faks"), QStringLiteral("txtYFax"));
    txtYEPosta = Form::lineEdit(grid, QStringLiteral("E-Posta"), QStringLiteral("txtYEPosta"));
    memAdres = Form::addRow(grid, QStringLiteral("Adres"), new QPlainTextEdit, QStringLiteral("memAdres"));
    // Tab moves on to the next input instead of typing a tab character into the address.
    memAdres->setTabChangesFocus(true);
    // Room for three lines of text plus 12 pixels for frame and margins: a line spacing of 16
    // gives 16 * 3 + 12 = 60.
    memAdres->setFixedHeight(memAdres->fontMetrics().lineSpacing() * 3 + 12);
    Form::captionAtTop(grid, memAdres);
    cmbMahalle = Form::addRow(grid, QStringLiteral("Mahalle"), new LookupCombo, QStringLiteral("cmbMahalle"));
    cmbIl = Form::addRow(grid, QStringLiteral("İl"), new LookupCombo, QStringLiteral("cmbIl"));
    cmbIlce = Form::addRow(grid, QStringLiteral("İlçe"), new LookupCombo, QStringLiteral("cmbIlce"));
    cmbDoviz = Form::addRow(grid, QStringLiteral("Döviz Tipi"), new LookupCombo, QStringLiteral("cmbDoviz"));
    memAciklama = Form::addRow(grid, QStringLiteral("Açıklama"), new QPlainTextEdit, QStringLiteral("memAciklama"));
    memAciklama->setTabChangesFocus(true);
    memAciklama->setMinimumHeight(memAciklama->fontMetrics().lineSpacing() * 3 + 12);
    Form::captionAtTop(grid, memAciklama);
    // The last row is the notes memo, the one with only a minimum height, so it takes the spare
    // height when the window grows.
    grid->setRowStretch(grid->rowCount() - 1, 1);
    grid->setColumnStretch(1, 1);

    btnKaydet = Form::button(QStringLiteral("Kaydet"), QStringLiteral("btnKaydet"));
    btnKapat = Form::button(QStringLiteral("Kapat"), QStringLiteral("btnKapat"));
    auto *root = new QVBoxLayout(this);
    root->addLayout(grid, 1);
    root->addLayout(Form::buttonRow({}, {btnKaydet, btnKapat}));
    resize(520, 560);
}

void TFrm_Cari_MontajTesisEdit::fillDistricts()
{
    DropDowns::fillDistricts(cmbIlce, cmbIl->selectedId());
}

void TFrm_Cari_MontajTesisEdit::load()
{
    TDataModul &dm = *TDataModul::instance();
    // Pairs each text input with its column in tesis; a new text input needs its pair here too.
    // The combos are left out because they yield ids, not typed text.
    InputLimits::company(dm, QStringLiteral("tesis"),
                         {{txtTesisAdi, QStringLiteral("TesisAdi")}, {txtYetkiliAdi, QStringLiteral("YetkiliAdi")},
                          {txtYTcKimlik, QStringLiteral("YTcKimlik")}, {txtYTelefon, QStringLiteral("YTelefon")},
                          {txtYCep, QStringLiteral("YCep")}, {txtYFax, QStringLiteral("YFax")},
                          {txtYEPosta, QStringLiteral("YEPosta")}, {memAdres, QStringLiteral("Adres")},
                          {memAciklama, QStringLiteral("Aciklama")}});
    // Quarters are filled once as a whole list; they don't follow the chosen province or district.
    DropDowns::fillCodes(cmbMahalle, QuarterCodes);
    {
        // Filling the list changes its current index, which would run fillDistricts in the middle
        // of the fill. With the signal held back, the districts are filled once, by the call after
        // this block.
        const QSignalBlocker block(cmbIl);
        DropDowns::fillCodes(cmbIl, ProvinceCodes);
    }
    fillDistricts();
    DropDowns::fillCurrencies(cmbDoviz, true);

    const std::optional<CustomerStore::FirmSite> s = m_siteId ? CustomerStore::loadFirmSite(dm, m_siteId) : std::nullopt;
    if (!s) {
        // Reached for a new site and also for an id that no longer finds a record; clearing the id
        // makes save create a site instead of updating a missing one.
        m_siteId = 0;
        // A new site starts where the firm is.
        if (const std::optional<CustomerStore::Customer> firm = CustomerStore::load(dm, m_customerId)) {
            memAdres->setPlainText(firm->address);
            cmbMahalle->selectId(firm->quarterId);
            cmbIl->selectId(firm->provinceId);
            cmbIlce->selectId(firm->districtId);
        }
        cmbDoviz->selectId(CurrencyStore::BaseCurrency);
        return;
    }
    txtTesisAdi->setText(s->name);
    txtYetkiliAdi->setText(s->contact);
    txtYTcKimlik->setText(s->nationalId);
    txtYTelefon->setText(s->phone);
    txtYCep->setText(s->mobile);
    txtYFax->setText(s->fax);
    txtYEPosta->setText(s->email);
    memAdres->setPlainText(s->address);
    cmbMahalle->selectId(s->quarterId);
    // Province before district: selecting the province refills cmbIlce, so a district selected
    // earlier would be lost with the old list.
    cmbIl->selectId(s->provinceId);
    cmbIlce->selectId(s->districtId);
    cmbDoviz->selectId(s->currencyId);
    memAciklama->setPlainText(s->notes);
}

void TFrm_Cari_MontajTesisEdit::save()
{
    // No result is tested here, so stopping the save on an empty name rests on Require::text not
    // returning.
    Require::text(this, txtTesisAdi, QStringLiteral("Tesis Adı Giriniz!"));
    // Built from scratch, not from the loaded site: a field added to FirmSite must be set here as
    // well, or its default goes to the store.
    CustomerStore::FirmSite s;
    s.id = m_siteId;
    s.customerId = m_customerId;
    s.name = txtTesisAdi->text().trimmed();
    s.contact = txtYetkiliAdi->text();
    s.nationalId = txtYTcKimlik->text().trimmed();
    s.phone = txtYTelefon->text();
    s.mobile = txtYCep->text();
    s.fax = txtYFax->text();
    s.email = txtYEPosta->text().trimmed();
    s.address = memAdres->toPlainText();
    s.quarterId = cmbMahalle->selectedId();
    s.provinceId = cmbIl->selectedId();
    s.districtId = cmbIlce->selectedId();
    // A site always gets a currency: with none selected the id is 0 and the base currency takes
    // its place.
    s.currencyId = cmbDoviz->selectedId() ? cmbDoviz->selectedId() : CurrencyStore::BaseCurrency;
    s.notes = memAciklama->toPlainText();
    // Keeps the id for the caller. If the store throws, m_siteId stays as it was and the form
    // stays open with the typed values.
    m_siteId = CustomerStore::saveFirmSite(*TDataModul::instance(), s);
    markClean();
    accept();
}
