/*
 * Edits one supplier card together with the files attached to it. The inputs are handed as one
 * bundle to CustomerCardSave, which limits, shows and saves them, so this window keeps only the
 * layout, the supplier's kind and the link to the files panel. m_id is the shared state: 0 until
 * the supplier is stored, and the panel's owner has to be set again whenever it changes. Files
 * need a stored supplier, so the panel can call back through ensureSaved(), which saves the card
 * without closing it.
 */
#include "masterdata/ui/TFrm_Cari_TedarikciEdit.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "frame/DataModule.h"
#include "frame/Dialogs.h"
#include "frame/Documents.h"
#include "frame/Numbering.h"
#include "frame/Rights.h"
#include "frame/ui/Action.h"
#include "frame/ui/FilesPanel.h"
#include "frame/ui/Form.h"
#include "frame/ui/LookupCombo.h"
#include "masterdata/CustomerStore.h"
#include "masterdata/Lookups.h"
#include "masterdata/ui/CustomerCardSave.h"
#include "masterdata/ui/DropDowns.h"

namespace {
// Used for the window, the write right and the files panel, so all three refer to one screen.
constexpr int Screen = CustomerStore::SupplierScreen;
// Decides which number series a new code is proposed from as well as the kind the card is saved
// under; the two must agree.
constexpr int Kind = CustomerStore::Supplier;
constexpr int ProvinceCodes = 1;
constexpr int DistrictCodes = 2;

} // namespace

TFrm_Cari_TedarikciEdit::TFrm_Cari_TedarikciEdit(int customerId, QWidget *parent)
    : TFrm_Inherited(parent)
    , m_id(customerId)
{
    setObjectName(QStringLiteral("Frm_Cari_TedarikciEdit"));
    setRightsScreen(Screen);
    setWindowTitle(QStringLiteral("Tedarikçi Bilgileri"));
    buildCard();
    // Needs the widgets from buildCard, and must come before load so that the province handler is
    // already at work there.
    connectActions();
    Action::run([this] { load(); });
    watchChanges(this, btnKaydet);
}

void TFrm_Cari_TedarikciEdit::buildCard()
{
    auto *firm = new QGridLayout;
    txtCariKod = Form::lineEdit(firm, QStringLiteral("Tedarikçi Kodu"), QStringLiteral("txtCariKod"));
    txtUnvani = Form::lineEdit(firm, QStringLiteral("Ünvanı"), QStringLiteral("txtUnvani"));
    memAdres = Form::addRow(firm, QStringLiteral("Adres"), new QPlainTextEdit, QStringLiteral("memAdres"));
    memAdres->setTabChangesFocus(true);
    // Three lines of text plus 12 pixels for frame and margins: with a line spacing of 16 that is
    // 60.
    memAdres->setFixedHeight(memAdres->fontMetrics().lineSpacing() * 3 + 12);
    Form::captionAtTop(firm, memAdres);
    cmbIl = Form::addRow(firm, QStringLiteral("İl"), new LookupCombo, QStringLiteral("cmbIl"));
    cmbIlce = Form::addRow(firm, QStringLiteral("İlçe"), new LookupCombo, QStringLiteral("cmbIlce"));
    txtVDaire = Form::lineEdit(firm, QStringLiteral("Vergi Dairesi"), QStringLiteral("txtVDaire"));
    txtVNo = Form::lineEdit(firm, QStringLiteral("Vergi No"), QStringLiteral("txtVNo"));
    // rowCount() is the row after the last one used. Stretching this empty row pushes the inputs
    // to the top when the box is taller than they need.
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
    contact->setRowStretch(contact->rowCount(), 1);
    auto *contactBox = new QGroupBox(QStringLiteral("Yetkili Bilgileri"));
    contactBox->setObjectName(QStringLiteral("grpYetkili"));
    contactBox->setLayout(contact);

    auto *cards = new QHBoxLayout;
    cards->addWidget(firmBox, 1);
    cards->addWidget(contactBox, 1);

    auto *notes = new QGridLayout;
    memNotlar = Form::addRow(notes, QStringLiteral("Notlar"), new QPlainTextEdit, QStringLiteral("memNotlar"));
    memNotlar->setTabChangesFocus(true);
    memNotlar->setFixedHeight(memNotlar->fontMetrics().lineSpacing() * 3 + 12);
    Form::captionAtTop(notes, memNotlar);

    // Built without an owner; load sets it once it is known whether the supplier exists.
    pnlDosya = new FilesPanel(Screen, CustomerStore::SupplierFiles, Documents::Customer, this);
    pnlDosya->setObjectName(QStringLiteral("pnlDosya"));
    auto *filesBox = new QGroupBox(QStringLiteral("Dosyalar"));
    filesBox->setObjectName(QStringLiteral("grpDosya"));
    auto *filesLayout = new QVBoxLayout(filesBox);
    filesLayout->addWidget(pnlDosya);

    btnKaydet = Form::button(QStringLiteral("Kaydet"), QStringLiteral("btnKaydet"));
    btnKapat = Form::button(QStringLiteral("Kapat"), QStringLiteral("btnKapat"));

    auto *root = new QVBoxLayout(this);
    root->addLayout(cards);
    root->addLayout(notes);
    // The files box alone has a stretch, so it takes the height left over by the cards and the
    // notes.
    root->addWidget(filesBox, 1);
    root->addLayout(Form::buttonRow({}, {btnKaydet, btnKapat}));
    resize(860, 620);
}

void TFrm_Cari_TedarikciEdit::connectActions()
{
    Action::connect(btnKaydet, &QPushButton::clicked, this, {Screen, Rights::Write}, [this] {
        // The window closes only after a successful save; otherwise it stays open with the inputs
        // as typed.
        if (store())
            accept();
    });
    connect(btnKapat, &QPushButton::clicked, this, &QDialog::reject);
    Action::connect(cmbIl, &QComboBox::currentIndexChanged, this, [this] { fillDistricts(); });
    DropDowns::enableAddMissingCode(cmbIl, ProvinceCodes);
    DropDowns::enableAddMissingCode(cmbIlce, DistrictCodes);
    // Lets the panel have an unsaved supplier stored first, as a file needs an id to belong to.
    pnlDosya->setEnsureSaved([this] { return ensureSaved(); });
}

void TFrm_Cari_TedarikciEdit::fillDistricts()
{
    DropDowns::fillDistricts(cmbIlce, cmbIl->selectedId());
}

void TFrm_Cari_TedarikciEdit::load()
{
    TDataModul &dm = *TDataModul::instance();
    CustomerCardSave::limitInputs(dm, inputs());
    {
        // Holds back the index changes of the fill, which would run fillDistricts too early; the
        // call after this block fills the districts once.
        const QSignalBlocker block(cmbIl);
        DropDowns::fillCodes(cmbIl, ProvinceCodes);
    }
    fillDistricts();

    const std::optional<CustomerStore::Customer> c = m_id ? CustomerStore::load(dm, m_id) : std::nullopt;
    if (!c) {
        m_id = 0; // a new supplier, or one deleted meanwhile on another workstation: saved as new
        // A proposal is optional: without one the code stays empty and has to be typed before
        // saving. The proposed number can also be overwritten.
        if (const auto proposal = Numbering::propose(dm, CustomerStore::numberingKind(Kind)))
            txtCariKod->setText(proposal->number);
        // Owner 0 stands for a supplier not stored yet; store() sets the real id later.
        pnlDosya->setOwner(0, 0, 0, QString());
        return;
    }
    CustomerCardSave::show(inputs(), *c);
    pnlDosya->setOwner(m_id, 0, 0, c->title);
}

// The values are matched by position, so their order must be that of the members of Inputs.
// Swapping two line edits, say txtVDaire and txtVNo, would still compile and would mix up the tax
// office and the tax number.
CustomerCardSave::Inputs TFrm_Cari_TedarikciEdit::inputs() const
{
    return {txtCariKod, txtUnvani, memAdres, cmbIl, cmbIlce, txtVDaire, txtVNo, txtYetkili, txtYUnvan,
            txtYDepartman, txtYTcKimlik, txtYEPosta, txtYTelefon, txtYFaks, txtYCep, memNotlar};
}

// Saves the card without closing the window, for Kaydet and for ensureSaved alike. Returns false
// when nothing was saved.
bool TFrm_Cari_TedarikciEdit::store()
{
    // m_id goes in as the supplier to save, and the code after this call relies on it holding the
    // stored id, also for a new supplier.
    const std::optional<CustomerStore::Customer> saved = CustomerCardSave::save(
        this, Kind, m_id, inputs(),
        {QStringLiteral("Tedarikçi Kodu Giriniz!"), QStringLiteral("Ünvanı Giriniz!"), CodeInUseMessage});
    if (!saved)
        return false;
    // A first save turns owner 0 into a real id, and a later one may have changed the title, so
    // the panel is told after each save.
    pnlDosya->setOwner(m_id, 0, 0, saved->title);
    markClean();
    return true;
}

bool TFrm_Cari_TedarikciEdit::ensureSaved()
{
    // A stored supplier needs no question and no save, even if the inputs have changed since.
    if (m_id)
        return true;
    if (Dialogs::messageBox(QStringLiteral("Tedarikçi bilgileri Kaydedilmeden Dosya Girişi Yapılamaz, Kaydedilip Dosya Eklensin mi?"),
                            Dialogs::Question)
        != Dialogs::Yes)
        return false;
    bool saved = false;
    // Runs under the same write right as Kaydet. saved starts as false, so it still says no if
    // store() is not run or throws.
    Action::run({Screen, Rights::Write}, [this, &saved] { saved = store(); });
    // True only with a completed save and a real id, since the panel is about to attach a file to
    // that id.
    return saved && m_id != 0;
}
