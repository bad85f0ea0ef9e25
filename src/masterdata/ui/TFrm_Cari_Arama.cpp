/*
 * Searches customers by kind, code, title and contact and returns the chosen one through
 * selectedId. Each search builds a new source from the current filters; it runs on opening, on the
 * button, on Enter in a text filter and on a change of kind. Choosing a row stores its id and
 * accepts the dialog, so a caller should read the id after an accepted result. A new customer can
 * be added from here through the card window of the selected kind, after which the list is
 * searched again with the new row selected.
 */
#include "masterdata/ui/TFrm_Cari_Arama.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <memory>

#include "frame/Dialogs.h"
#include "frame/Rights.h"
#include "frame/ui/Action.h"
#include "frame/ui/DataGrid.h"
#include "frame/ui/Form.h"
#include "frame/ui/WindowCatalog.h"
#include "masterdata/CustomerStore.h"

namespace {
// One screen id covers the window and its add button, whichever of the three kinds is involved.
constexpr int Screen = CustomerStore::CustomerScreen;

// The card window of a kind (1-3).
QString cardWindow(int kind)
{
    // Kind 0 (all kinds) and any unknown value give an empty name, so callers deal with "all"
    // before they look up a window.
    switch (kind) {
    case CustomerStore::Maintenance: return QStringLiteral("TFrm_Cari_Edit");
    case CustomerStore::Installer: return QStringLiteral("TFrm_Cari_MontajEdit");
    case CustomerStore::Supplier: return QStringLiteral("TFrm_Cari_TedarikciEdit");
    default: return QString();
    }
}
} // namespace

TFrm_Cari_Arama::TFrm_Cari_Arama(int kind, QWidget *parent)
    : TFrm_Inherited(parent)
{
    setObjectName(QStringLiteral("Frm_Cari_Arama"));
    setRightsScreen(Screen);
    setWindowTitle(QStringLiteral("Cari Arama"));

    auto *filters = new QGridLayout;
    cmbCariTip = Form::addRow(filters, QStringLiteral("Cari Tipi"), new QComboBox, QStringLiteral("cmbCariTip"));
    // In the order of CustomerStore::Kind.
    cmbCariTip->addItems({QStringLiteral("Tümü"), QStringLiteral("Bakım"), QStringLiteral("Montaj&Revizyon"),
                          QStringLiteral("Tedarikçi")});
    // A kind outside the list falls back to 0, all kinds: with four entries, 3 is kept while 4 and
    // -1 become 0. The index is set before the signal is connected, so this does not start a
    // search of its own.
    cmbCariTip->setCurrentIndex(kind >= 0 && kind < cmbCariTip->count() ? kind : 0);
    txtCariKod = Form::lineEdit(filters, QStringLiteral("Cari Kodu"), QStringLiteral("txtCariKod"));
    txtUnvani = Form::lineEdit(filters, QStringLiteral("Ünvanı"), QStringLiteral("txtUnvani"));
    txtYetkili = Form::lineEdit(filters, QStringLiteral("Yetkili Adı"), QStringLiteral("txtYetkili"));
    btnSorgula = Form::button(QStringLiteral("Sorgula"), QStringLiteral("btnSorgula"));
    // The last filter row is already filled in columns 0 and 1, so the button goes into column 2
    // beside the contact filter.
    filters->addWidget(btnSorgula, filters->rowCount() - 1, 2);
    filters->setColumnStretch(1, 1);

    grdList = new DataGrid(this);
    grdList->setObjectName(QStringLiteral("grdList"));
    grdList->setColumns({
        Form::column(QStringLiteral("CariId"), QStringLiteral("Id"), -1, false),
        Form::column(QStringLiteral("CariTipAck"), QStringLiteral("Cari Tipi"), 130),
        Form::column(QStringLiteral("CariKod"), QStringLiteral("Cari Kodu"), 110),
        Form::column(QStringLiteral("Unvani"), QStringLiteral("Ünvanı"), 260),
        Form::column(QStringLiteral("Yetkili"), QStringLiteral("Yetkili Adı"), 160),
    });
    grdList->installPopup(QStringLiteral("Cari_Arama"));

    btnYeniEkle = Form::button(QStringLiteral("Yeni Ekle"), QStringLiteral("btnYeniEkle"));
    btnKapat = Form::button(QStringLiteral("Kapat"), QStringLiteral("btnKapat"));

    auto *root = new QVBoxLayout(this);
    root->addLayout(filters);
    root->addWidget(grdList, 1);
    root->addLayout(Form::buttonRow({btnYeniEkle}, {btnKapat}));
    resize(760, 540);

    Action::connect(btnSorgula, &QPushButton::clicked, this, [this] { search(); });
    for (QLineEdit *e : {txtCariKod, txtUnvani, txtYetkili})
        Action::connect(e, &QLineEdit::returnPressed, this, [this] { search(); });
    // The button state and the rows both depend on the kind, so both follow each change.
    Action::connect(cmbCariTip, &QComboBox::currentIndexChanged, this, [this] {
        updateAddButton();
        search();
    });
    // Choosing a row changes no data and is connected without a right, whereas adding a customer
    // asks for the write right.
    connect(grdList, &DataGrid::rowActivated, this, [this] { choose(); });
    Action::connect(btnYeniEkle, &QPushButton::clicked, this, {Screen, Rights::Write}, [this] { addNew(); });
    connect(btnKapat, &QPushButton::clicked, this, &QDialog::reject);

    // The index was set before the connection, so the first button state and the first search have
    // to be started by hand.
    updateAddButton();
    Action::run([this] { search(); });
}

// An index of -1, a combo box without a selection, is treated as 0 and searches all kinds. The
// filter texts are passed on untrimmed.
void TFrm_Cari_Arama::search(int selectId)
{
    grdList->setSource(CustomerStore::searchSource(qMax(0, cmbCariTip->currentIndex()), txtCariKod->text(),
                                                   txtUnvani->text(), txtYetkili->text()));
    grdList->reload();
    if (selectId)
        grdList->selectWhere(CustomerStore::KeyField, selectId);
}

// The id is stored before accept ends the dialog, since the caller may read it as soon as exec
// returns. Without a current row the window stays open.
void TFrm_Cari_Arama::choose()
{
    const int id = grdList->currentValue(CustomerStore::KeyField).toInt();
    if (id == 0)
        return;
    m_selectedId = id;
    accept();
}

void TFrm_Cari_Arama::updateAddButton()
{
    // "Tümü" keeps the button, which then asks for a kind; a kind whose card window is missing has
    // nothing to open.
    const int kind = cmbCariTip->currentIndex();
    // For "all" one available card window is enough. If just the supplier window is registered,
    // the button is enabled for "all" and for supplier, and disabled for the other two kinds.
    bool any = false;
    for (int k : {CustomerStore::Maintenance, CustomerStore::Installer, CustomerStore::Supplier})
        any = any || WindowCatalog::find(cardWindow(k)) != nullptr;
    btnYeniEkle->setEnabled(kind <= 0 ? any : WindowCatalog::find(cardWindow(kind)) != nullptr);
}

// A card belongs to exactly one kind, so "all" has to be narrowed first; the focus moves to the
// kind box for that.
void TFrm_Cari_Arama::addNew()
{
    const int kind = cmbCariTip->currentIndex();
    if (kind <= 0) {
        Dialogs::warning(QStringLiteral("Cari Tanımlamak için Cari Tipi Seçiniz!"));
        cmbCariTip->setFocus();
        return;
    }
    const WindowCatalog::Factory *factory = WindowCatalog::find(cardWindow(kind));
    if (!factory)
        return;
    // The dialog is owned here because its customerId property is read after it has closed.
    std::unique_ptr<QDialog> card((*factory)(this, 0));
    // With delete-on-close set, closing would destroy the dialog, and both the property read and
    // the unique_ptr would then touch freed memory.
    card->setAttribute(Qt::WA_DeleteOnClose, false);
    card->exec();
    // A property that was not set yields an invalid value and so 0, in which case the search
    // selects nothing.
    const int saved = card->property("customerId").toInt();
    card.reset();
    // The current filters still apply, so a new customer that does not match them is not in the
    // list to be selected.
    search(saved);
}
