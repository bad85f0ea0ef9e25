/*
 * Builds and runs the card window of one installation firm: the constructor lays out the widgets,
 * wires them, loads the record and then starts watching for changes. The state shared by the
 * methods is m_id, where 0 means that no saved firm stands behind the card yet; the sites grid,
 * the files panel and the closing question depend on it. Sites and files need a saved firm, so
 * both ask ensureSaved() first, which may run store(). On closing, mayClose() can lead to a first
 * site made from the firm's own data.
 */
#include "masterdata/ui/TFrm_Cari_MontajEdit.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include "frame/Catalogue.h"
#include "frame/DataModule.h"
#include "frame/Dialogs.h"
#include "frame/Documents.h"
#include "frame/Numbering.h"
#include "frame/Rights.h"
#include "frame/ui/Action.h"
#include "frame/ui/DataGrid.h"
#include "frame/ui/FilesPanel.h"
#include "frame/ui/Form.h"
#include "frame/ui/LookupCombo.h"
#include "masterdata/CustomerStore.h"
#include "masterdata/Lookups.h"
#include "masterdata/ui/CustomerCardSave.h"
#include "masterdata/ui/DropDowns.h"
#include "masterdata/ui/TFrm_Cari_MontajTesisEdit.h"

namespace {
constexpr int Screen = CustomerStore::InstallerScreen;
constexpr int SiteScreen = CustomerStore::InstallerSiteScreen;
constexpr int Kind = CustomerStore::Installer;
// The same list number has to be used for a combo in load() and in connectActions(), otherwise a
// code added from the combo would land in a different list than the one it shows.
constexpr int ProvinceCodes = 1;
constexpr int DistrictCodes = 2;
constexpr int QuarterCodes = 3;
// Names the id column in the grid, in the reads of the focused row and in the reselection after a
// reload, so these must stay in step.
const QString SiteKey = QStringLiteral("TesisId");

} // namespace

TFrm_Cari_MontajEdit::TFrm_Cari_MontajEdit(int customerId, QWidget *parent)
    : TFrm_Inherited(parent)
    , m_id(customerId)
{
    setObjectName(QStringLiteral("Frm_Cari_MontajEdit"));
    setRightsScreen(Screen);
    setWindowTitle(QStringLiteral("Montaj & Revizyon Tesis Bilgileri"));
    // Has to come first: the widget pointers are null until buildCard() has run, and
    // connectActions() and load() use them directly.
    buildCard();
    connectActions();
    Action::run([this] { load(); });
    // Comes after load(), so that filling the inputs from the record does not count as an edit by
    // the user.
    watchChanges(this, btnKaydet);
}

void TFrm_Cari_MontajEdit::buildCard()
{
    auto *firm = new QGridLayout;
    txtCariKod = Form::lineEdit(firm, QStringLiteral("Cari Kodu"), QStringLiteral("txtCariKod"));
    txtUnvani = Form::lineEdit(firm, QStringLiteral("Ünvanı"), QStringLiteral("txtUnvani"));
    memAdres = Form::addRow(firm, QStringLiteral("Adres"), new QPlainTextEdit, QStringLiteral("memAdres"));
    // Tab moves on to the next field instead of putting a tab character into the text.
    memAdres->setTabChangesFocus(true);
    // Room for three text lines plus 12 pixels; with a line spacing of 16 the box is 60 pixels
    // high.
    memAdres->setFixedHeight(memAdres->fontMetrics().lineSpacing() * 3 + 12);
    Form::captionAtTop(firm, memAdres);
    cmbMahalle = Form::addRow(firm, QStringLiteral("Mahalle"), new LookupCombo, QStringLiteral("cmbMahalle"));
    cmbIl = Form::addRow(firm, QStringLiteral("İl"), new LookupCombo, QStringLiteral("cmbIl"));
    cmbIlce = Form::addRow(firm, QStringLiteral("İlçe"), new LookupCombo, QStringLiteral("cmbIlce"));
    txtVDaire = Form::lineEdit(firm, QStringLiteral("Vergi Dairesi"), QStringLiteral("txtVDaire"));
    txtVNo = Form::lineEdit(firm, QStringLiteral("Vergi No"), QStringLiteral("txtVNo"));
    cmbFiyatTipi = Form::addRow(firm, QStringLiteral("Fiyat Tipi"), new QComboBox, QStringLiteral("cmbFiyatTipi"));
    // The position in this list is the stored price level (0 for "1.Fiyat", 2 for "3.Fiyat"), as
    // load() and store() use the index itself. Reordering the entries would change the meaning of
    // saved cards.
    cmbFiyatTipi->addItems({QStringLiteral("1.Fiyat"), QStringLiteral("2.Fiyat"), QStringLiteral("3.Fiyat")});
    // The empty row below the last field takes up the spare height, which keeps the fields
    // together at the top.
    firm->setRowStretch(firm->rowCount(), 1);
    auto *firmBox = new QGroupBox(QStringLiteral("Firma Bilgileri"));
    firmBox->setObjectName(QStringLiteral("grpFirma"));
    firmBox->setLayout(firm);

    auto *contact = new QGridLayout;
    txtYetkili = Form::lineEdit(contact, QStringLiteral("Yetkili Adı"), QStringLiteral("txtYetkili"));
    txtYUnvan = Form::lineEdit(contact, QStringLiteral("Yetkili Ünvanı"), QStringLiteral("txtYUnvan"));
    txtYDepartman = Form::lineEdit(contact, QStringLiteral("Departman"), QStringLiteral("txtYDepartman"));
    txtYTcKimlik = Form::lineEdit(contact, QStringLiteral("TC Kimlik No"), QStringLiteral("txtYTcKimlik"));
    txtYEPosta = Form::lineEdit(contact, QStringLiteral("E-Posta"), QStringLiteral("txtYEPosta"));
    txtYTelefon = Form::lineEdit(contact, QStringLiteral("Telefon"), QStringLiteral("txtYTelefon"));
    txtYFaks = Form::lineEdit(contact, QStringLiteral("Faks"), QStringLiteral("txtYFaks"));
    txtYCep = Form::lineEdit(contact, QStringLiteral("Cep Telefonu"), QStringLiteral("txtYCep"));
    memNotlar = Form::addRow(contact, QStringLiteral("Notlar"), new QPlainTextEdit, QStringLiteral("memNotlar"));
    memNotlar->setTabChangesFocus(true);
    memNotlar->setFixedHeight(memNotlar->fontMetrics().lineSpacing() * 3 + 12);
    Form::captionAtTop(contact, memNotlar);
    contact->setRowStretch(contact->rowCount(), 1);
    auto *contactBox = new QGroupBox(QStringLiteral("Yetkili Bilgileri"));
    contactBox->setObjectName(QStringLiteral("grpYetkili"));
    contactBox->setLayout(contact);

    auto *cards = new QHBoxLayout;
    cards->addWidget(firmBox, 1);
    cards->addWidget(contactBox, 1);

    tabDetay = new QTabWidget;
    tabDetay->setObjectName(QStringLiteral("tabDetay"));
    tabDetay->addTab(buildSites(), QStringLiteral("Tesisler"));
    pnlDosya = new FilesPanel(Screen, CustomerStore::InstallerFiles, Documents::Customer, this);
    pnlDosya->setObjectName(QStringLiteral("pnlDosya"));
    tabDetay->addTab(pnlDosya, QStringLiteral("Dosyalar"));

    btnKaydet = Form::button(QStringLiteral("Kaydet"), QStringLiteral("btnKaydet"));
    btnKapat = Form::button(QStringLiteral("Kapat"), QStringLiteral("btnKapat"));

    auto *root = new QVBoxLayout(this);
    root->addLayout(cards);
    root->addWidget(tabDetay, 1);
    root->addLayout(Form::buttonRow({}, {btnKaydet, btnKapat}));
    resize(920, 700);
}

// The page is created without a parent; the tab widget takes ownership when buildCard() adds it.
QWidget *TFrm_Cari_MontajEdit::buildSites()
{
    auto *page = new QWidget;
    page->setObjectName(QStringLiteral("tsTesis"));
    grdTesis = new DataGrid(page);
    grdTesis->setObjectName(QStringLiteral("grdTesis"));
    grdTesis->setColumns({
        {SiteKey, QStringLiteral("Id"), QStringLiteral("colTesisId"), false},
        {QStringLiteral("TesisAdi"), QStringLiteral("Tesis Adı"), QStringLiteral("colTesisAdi"), true, 200},
        {QStringLiteral("YetkiliAdi"), QStringLiteral("Yetkili Adı"), QStringLiteral("colYetkiliAdi"), true, 140},
        {QStringLiteral("YTelefon"), QStringLiteral("Telefon"), QStringLiteral("colYTelefon"), true, 110},
        {QStringLiteral("YCep"), QStringLiteral("Cep Telefonu"), QStringLiteral("colYCep"), true, 110},
        {QStringLiteral("YEPosta"), QStringLiteral("E-Posta"), QStringLiteral("colYEPosta"), true, 150},
        {QStringLiteral("Adres"), QStringLiteral("Adres"), QStringLiteral("colAdres"), true, 200},
        {QStringLiteral("IlceAdi"), QStringLiteral("İlçe"), QStringLiteral("colIlceAdi"), true, 90},
        {QStringLiteral("IlAdi"), QStringLiteral("İl"), QStringLiteral("colIlAdi"), true, 90},
    });
    grdTesis->installPopup(QStringLiteral("Cari_MontajEdit_Tesis"));
    btnTesisEkle = Form::button(QStringLiteral("Tesis Ekle"), QStringLiteral("btnTesisEkle"));
    btnTesisDegistir = Form::button(QStringLiteral("Tesis Değiştir"), QStringLiteral("btnTesisDegistir"));
    btnTesisSil = Form::button(QStringLiteral("Tesis Sil"), QStringLiteral("btnTesisSil"));
    auto *layout = new QVBoxLayout(page);
    layout->addWidget(grdTesis, 1);
    layout->addLayout(Form::buttonRow({btnTesisEkle, btnTesisDegistir, btnTesisSil}, {}));
    return page;
}

void TFrm_Cari_MontajEdit::connectActions()
{
    // A false from store() skips accept(), so the window stays open with everything the user
    // typed.
    Action::connect(btnKaydet, &QPushButton::clicked, this, {Screen, Rights::Write}, [this] {
        if (store())
            accept();
    });
    connect(btnKapat, &QPushButton::clicked, this, &QDialog::reject);
    Action::connect(cmbIl, &QComboBox::currentIndexChanged, this, [this] { fillDistricts(); });
    DropDowns::enableAddMissingCode(cmbIl, ProvinceCodes);
    DropDowns::enableAddMissingCode(cmbIlce, DistrictCodes);
    DropDowns::enableAddMissingCode(cmbMahalle, QuarterCodes);
    pnlDosya->setEnsureSaved([this] {
        return ensureSaved(QStringLiteral("Cari bigileri Kaydedilmeden Dosya Girişi Yapılamaz, Cari Kaydedilip Dosya Eklensin mi?"));
    });

    // The firm is saved before the site window opens, because editSite() passes m_id on as the
    // site's firm. Site id 0 asks for a new site.
    Action::connect(btnTesisEkle, &QPushButton::clicked, this, {SiteScreen, Rights::Write}, [this] {
        if (ensureSaved(QStringLiteral("Cari bigileri Kaydedilmeden Tesis Girişi Yapılamaz, Kaydedilip Tesis Eklensin mi?")))
            editSite(0);
    });
    // Shared by the button and by activating a row. With no focused site the id reads as 0 and
    // nothing opens.
    const auto changeSite = [this] {
        if (const int id = grdTesis->currentValue(SiteKey).toInt())
            editSite(id);
    };
    Action::connect(btnTesisDegistir, &QPushButton::clicked, this, {SiteScreen, Rights::View}, changeSite);
    Action::connect(grdTesis, &DataGrid::rowActivated, this, {SiteScreen, Rights::View}, changeSite);
    Action::connect(btnTesisSil, &QPushButton::clicked, this, {SiteScreen, Rights::Delete}, [this] { removeSite(); });
}

// Refills the districts for the selected province. Runs whenever the province index changes, and
// once directly from load().
void TFrm_Cari_MontajEdit::fillDistricts()
{
    DropDowns::fillDistricts(cmbIlce, cmbIl->selectedId());
}

void TFrm_Cari_MontajEdit::load()
{
    TDataModul &dm = *TDataModul::instance();
    CustomerCardSave::limitInputs(dm, inputs());
    DropDowns::fillCodes(cmbMahalle, QuarterCodes);
    {
        // Filling the provinces would otherwise set off fillDistricts() through the index signal.
        // The block ends with this scope, so a province chosen later still refreshes the
        // districts.
        const QSignalBlocker block(cmbIl);
        DropDowns::fillCodes(cmbIl, ProvinceCodes);
    }
    fillDistricts();

    // Id 0 skips the query, so a new firm and a firm that is no longer found take the same path
    // below.
    const std::optional<CustomerStore::Customer> c = m_id ? CustomerStore::load(dm, m_id) : std::nullopt;
    if (!c) {
        m_id = 0; // a new firm, or one deleted meanwhile on another workstation: saved as new
        // The proposed number is only a starting value in an editable field; without a proposal
        // the field is left as it is.
        if (const auto proposal = Numbering::propose(dm, CustomerStore::numberingKind(Kind)))
            txtCariKod->setText(proposal->number);
        pnlDosya->setOwner(0, 0, 0, QString());
        reloadSites();
        return;
    }
    CustomerCardSave::show(inputs(), *c);
    cmbMahalle->selectId(c->quarterId);
    // Keeps a stored level within the three entries: 5 shows the third price and -1 the first. The
    // next save writes the index shown.
    cmbFiyatTipi->setCurrentIndex(qBound(0, c->priceLevel, 2));
    pnlDosya->setOwner(m_id, 0, 0, c->title);
    reloadSites();
}

// The source is set again on each call because m_id changes from 0 to a real id with the first
// save. A selectId of 0 asks for no particular row.
void TFrm_Cari_MontajEdit::reloadSites(int selectId)
{
    grdTesis->setSource(CustomerStore::firmSitesSource(m_id));
    grdTesis->reload();
    if (selectId)
        grdTesis->selectWhere(SiteKey, selectId);
}

// The order must match the members of Inputs. Many neighbours are line edits, so two swapped
// fields would still compile and end up in each other's place. The quarter and the price level are
// not included; load() and store() handle them separately.
CustomerCardSave::Inputs TFrm_Cari_MontajEdit::inputs() const
{
    return {txtCariKod, txtUnvani, memAdres, cmbIl, cmbIlce, txtVDaire, txtVNo, txtYetkili, txtYUnvan,
            txtYDepartman, txtYTcKimlik, txtYEPosta, txtYTelefon, txtYFaks, txtYCep, memNotlar};
}

bool TFrm_Cari_MontajEdit::store()
{
    // Adds the two values that inputs() does not carry.
    const auto ownInputs = [this](CustomerStore::Customer &c) {
        c.quarterId = cmbMahalle->selectedId();
        c.priceLevel = cmbFiyatTipi->currentIndex();
    };
    // The lines below and ensureSaved() count on m_id holding the saved firm's id after this call,
    // also when it was 0 before.
    const std::optional<CustomerStore::Customer> saved = CustomerCardSave::save(
        this, Kind, m_id, inputs(),
        {QStringLiteral("Cari Kodu Giriniz!"), QStringLiteral("Cari Ünvanı Giriniz!"), CodeInUseMessage}, ownInputs);
    if (!saved)
        return false;
    // Moves the files panel from owner 0 to the firm after a first save and passes on the saved
    // title.
    pnlDosya->setOwner(m_id, 0, 0, saved->title);
    // Without this the closing window would still ask about changes that have just been written.
    markClean();
    return true;
}

bool TFrm_Cari_MontajEdit::ensureSaved(const QString &question)
{
    // A firm that already has an id passes at once, even with unsaved edits in the card.
    if (m_id)
        return true;
    if (Dialogs::messageBox(question, Dialogs::Question) != Dialogs::Yes)
        return false;
    // Stays false unless store() ran and succeeded, so the caller does not go on after a refused
    // or failed save.
    bool saved = false;
    Action::run({Screen, Rights::Write}, [this, &saved] { saved = store(); });
    // Points the grid at the new firm id before a site is added.
    if (saved)
        reloadSites();
    return saved && m_id != 0;
}

void TFrm_Cari_MontajEdit::editSite(int siteId)
{
    TFrm_Cari_MontajTesisEdit w(m_id, siteId, this);
    w.exec();
    // Reloads after a cancelled edit as well. A new site saved as 57 is selected by that id; a new
    // one given up leaves 0 on both sides, so no row is sought.
    reloadSites(w.siteId() ? w.siteId() : siteId);
}

void TFrm_Cari_MontajEdit::removeSite()
{
    // The id is taken before the question is shown, so the answer applies to the row that was
    // focused at the click.
    const int id = grdTesis->currentValue(SiteKey).toInt();
    if (id == 0)
        return;
    if (Dialogs::messageBox(Dialogs::DeleteQuestion, Dialogs::Question) != Dialogs::Yes)
        return;
    CustomerStore::removeSite(*TDataModul::instance(), id);
    reloadSites();
}

// The result is ignored, so closing after a save and closing with Kapat are treated alike.
bool TFrm_Cari_MontajEdit::mayClose(int)
{
    return offerFirstSite();
}

bool TFrm_Cari_MontajEdit::offerFirstSite()
{
    // Without a saved firm there is nothing a site could belong to.
    if (m_id == 0)
        return true;
    TDataModul &dm = *TDataModul::instance();
    bool hasSites = true; // a count that cannot be read does not hold the window
    Action::run([&] { hasSites = CustomerStore::siteCount(dm, m_id) > 0; });
    if (hasSites)
        return true;
    // No closes without a site, Yes creates one first, and any other answer keeps the window open.
    const int answer = Dialogs::yesNoCancel(QStringLiteral("Vin-Koral"), NoSiteQuestion);
    if (answer == Dialogs::No)
        return true;
    if (answer != Dialogs::Yes)
        return false;
    bool finished = false; // a failed save keeps the window open
    // The site is built from the firm as stored, read again here, and not from the inputs on the
    // card.
    Action::run({SiteScreen, Rights::Write}, [&] {
        // A firm deleted meanwhile on another workstation needs no site.
        if (const std::optional<CustomerStore::Customer> firm = CustomerStore::load(dm, m_id)) {
            CustomerStore::saveFirmSite(dm, CustomerStore::siteFromFirm(*firm));
            reloadSites();
        }
        // Set last, so an error while loading or saving leaves it false. It is also reached when
        // the firm is gone, which lets the window close.
        finished = true;
    });
    return finished;
}
