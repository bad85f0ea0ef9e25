/*
 * Lists customers and phone-book contacts under a set of filters and opens, adds or deletes them.
 * Every path ends in search(), which builds a new source from the current filters, reloads the
 * grid and can put the cursor back on a given customer. The combos search as soon as they change,
 * while the text filters are read at the next search. Editing goes through a modal
 * TFrm_Cari_Rehber_Edit, whose customerId() tells which row to select afterwards. Handlers are
 * connected before the first fill, so that fill holds back the province signal.
 */
#include "masterdata/ui/TFrm_Cari_Rehber_List.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "frame/DataModule.h"
#include "frame/Dialogs.h"
#include "frame/ui/Action.h"
#include "frame/ui/DataGrid.h"
#include "frame/ui/Form.h"
#include "frame/ui/ListWindow.h"
#include "frame/ui/LookupCombo.h"
#include "masterdata/CustomerStore.h"
#include "masterdata/ui/DropDowns.h"
#include "masterdata/ui/TFrm_Cari_Rehber_Edit.h"

TFrm_Cari_Rehber_List::TFrm_Cari_Rehber_List(QWidget *parent)
    : TFrm_Inherited(parent)
{
    setObjectName(QStringLiteral("Frm_Cari_Rehber_List"));
    setWindowTitle(QStringLiteral("Telefon Rehberi"));

    // The box's index is itself the kind given to the query, so its entries can't be reordered or
    // sorted: index 0 is all kinds, 3 the suppliers, 4 the phone book's own contacts.
    cmbCariTip = new QComboBox;
    cmbCariTip->setObjectName(QStringLiteral("cmbCariTip"));
    // In the order of CustomerStore::Kind.
    cmbCariTip->addItems({QStringLiteral("Tümü"), QStringLiteral("Bakım"), QStringLiteral("Montaj&Revizyon"),
                          QStringLiteral("Tedarikçi"), QStringLiteral("Telefon Rehberi")});
    cmbIl = new LookupCombo;
    cmbIl->setObjectName(QStringLiteral("cmbIl"));
    cmbIlce = new LookupCombo;
    cmbIlce->setObjectName(QStringLiteral("cmbIlce"));
    txtCariKod = Form::filterEdit(QStringLiteral("txtCariKod"));
    txtUnvani = Form::filterEdit(QStringLiteral("txtUnvani"));
    txtAdi = Form::filterEdit(QStringLiteral("txtAdi"));
    btnSorgula = Form::button(QStringLiteral("Sorgula"), QStringLiteral("btnSorgula"));
    btnSorguTemizle = Form::button(QStringLiteral("Sorguyu\rTemizle"), QStringLiteral("btnSorguTemizle"));

    auto *filters = new QGridLayout;
    filters->addWidget(Form::caption(QStringLiteral("Cari Tipi"), cmbCariTip, QStringLiteral("lblCariTip")), 0, 0);
    filters->addWidget(cmbCariTip, 0, 1);
    filters->addWidget(Form::caption(QStringLiteral("İl"), cmbIl, QStringLiteral("lblIl")), 0, 2);
    filters->addWidget(cmbIl, 0, 3);
    filters->addWidget(Form::caption(QStringLiteral("İlçe"), cmbIlce, QStringLiteral("lblIlce")), 0, 4);
    filters->addWidget(cmbIlce, 0, 5);
    filters->addWidget(Form::caption(QStringLiteral("Cari Kodu"), txtCariKod, QStringLiteral("lblCariKod")), 1, 0);
    filters->addWidget(txtCariKod, 1, 1);
    filters->addWidget(Form::caption(QStringLiteral("Ünvanı"), txtUnvani, QStringLiteral("lblUnvani")), 1, 2);
    filters->addWidget(txtUnvani, 1, 3);
    filters->addWidget(Form::caption(QStringLiteral("Adı Soyadı"), txtAdi, QStringLiteral("lblAdi")), 1, 4);
    filters->addWidget(txtAdi, 1, 5);
    auto *queryButtons = new QHBoxLayout;
    queryButtons->addWidget(btnSorgula);
    queryButtons->addWidget(btnSorguTemizle);
    // Starts at row 0, column 6 and spans two rows and one column, so the buttons stand beside
    // both filter rows.
    filters->addLayout(queryButtons, 0, 6, 2, 1);
    // Columns 1, 3 and 5 hold the inputs and share the spare width; the caption columns between
    // them keep their size.
    for (int c : {1, 3, 5})
        filters->setColumnStretch(c, 1);

    grdList = new DataGrid(this);
    grdList->setObjectName(QStringLiteral("grdList"));
    grdList->setColumns({
        Form::column(QStringLiteral("CariId"), QStringLiteral("Id"), -1, false),
        Form::column(QStringLiteral("CariTipAck"), QStringLiteral("Cari Tipi"), 130),
        Form::column(QStringLiteral("CariKod"), QStringLiteral("Cari Kodu"), 90),
        Form::column(QStringLiteral("Unvani"), QStringLiteral("Ünvanı"), 200),
        Form::column(QStringLiteral("Yetkili"), QStringLiteral("Adı Soyadı"), 150),
        Form::column(QStringLiteral("YUnvan"), QStringLiteral("Ünvan"), 100),
        Form::column(QStringLiteral("YDepartman"), QStringLiteral("Departman"), 100),
        Form::column(QStringLiteral("YTelefon"), QStringLiteral("Telefon"), 105),
        Form::column(QStringLiteral("YCep"), QStringLiteral("Cep Telefonu"), 105),
        Form::column(QStringLiteral("YFaks"), QStringLiteral("Faks"), 100),
        Form::column(QStringLiteral("YEPosta"), QStringLiteral("E-Posta"), 160),
        Form::column(QStringLiteral("IlceAdi"), QStringLiteral("İlçe"), 100),
        Form::column(QStringLiteral("IlAdi"), QStringLiteral("İl"), 90),
        Form::column(QStringLiteral("Adres"), QStringLiteral("Adres"), 200),
        Form::column(QStringLiteral("Notlar"), QStringLiteral("Notlar"), -1, false),
    });
    // The count of rows takes the place of %1: 25 rows show as "Toplam Kayıt : 25".
    grdList->setFooterCount(QStringLiteral("Unvani"), QStringLiteral("Toplam Kayıt : %1"));
    grdList->installPopup(QStringLiteral("Cari_Rehber_List"));

    btnEkle = Form::button(QStringLiteral("Ekle"), QStringLiteral("btnEkle"));
    btnDegistir = Form::button(QStringLiteral("Değiştir"), QStringLiteral("btnDegistir"));
    btnSil = Form::button(QStringLiteral("Sil"), QStringLiteral("btnSil"));
    btnKapat = Form::button(QStringLiteral("Kapat"), QStringLiteral("btnKapat"));

    auto *root = new QVBoxLayout(this);
    root->addLayout(filters);
    root->addWidget(grdList, 1);
    root->addLayout(Form::buttonRow({btnEkle, btnDegistir, btnSil}, {btnKapat}));
    resize(1100, 640);

    // The phone book checks no rights.
    Action::connect(btnSorgula, &QPushButton::clicked, this,
                    [this] { search(grdList->currentValue(CustomerStore::KeyField).toInt()); });
    ListWindow::connectClearButton(this, grdList, btnSorguTemizle);
    // Connected after the entries were added, so filling the box didn't start a search. A changed
    // filter passes no id, so no row is selected again.
    Action::connect(cmbCariTip, &QComboBox::currentIndexChanged, this, [this] { search(); });
    Action::connect(cmbIl, &QComboBox::currentIndexChanged, this, [this] {
        // Districts first, because search reads the selected district: in the other order the
        // query would pair the new province with a district of the old one.
        fillDistricts();
        // Called explicitly, so the list follows the province even when the refill leaves the
        // district's index, and with it the district's own signal, unchanged.
        search();
    });
    Action::connect(cmbIlce, &QComboBox::currentIndexChanged, this, [this] { search(); });
    // Id 0 asks the card for a new contact.
    Action::connect(btnEkle, &QPushButton::clicked, this, [this] { edit(0); });
    Action::connect(btnDegistir, &QPushButton::clicked, this, [this] {
        // An empty value converts to 0, and edit(0) would open a new contact; the test keeps
        // Değiştir from doing that when there is no current customer.
        if (const int id = grdList->currentValue(CustomerStore::KeyField).toInt())
            edit(id);
    });
    // Activating a row does the same as Değiştir, with the same guard against id 0.
    Action::connect(grdList, &DataGrid::rowActivated, this, [this] {
        if (const int id = grdList->currentValue(CustomerStore::KeyField).toInt())
            edit(id);
    });
    Action::connect(btnSil, &QPushButton::clicked, this, [this] { remove(); });
    connect(btnKapat, &QPushButton::clicked, this, &QDialog::reject);

    Action::run([this] {
        // Stays in force to the end of this lambda. Without it the fill would trigger searches of
        // its own before the districts are ready.
        const QSignalBlocker quiet(cmbIl);
        DropDowns::fillCodes(cmbIl, 1);
        fillDistricts();
        search();
    });
}

void TFrm_Cari_Rehber_List::fillDistricts()
{
    DropDowns::fillDistricts(cmbIlce, cmbIl->selectedId());
}

// selectId is the customer to put the cursor on after the reload; 0 leaves the cursor to the grid.
// Selecting must follow reload, since the row has to be in the new result to be found.
void TFrm_Cari_Rehber_List::search(int selectId)
{
    // currentIndex is -1 when nothing is selected; qMax turns that into 0, which means all kinds.
    grdList->setSource(CustomerStore::phoneBookSource(qMax(0, cmbCariTip->currentIndex()), cmbIl->selectedId(),
                                                      cmbIlce->selectedId(), txtCariKod->text(), txtUnvani->text(),
                                                      txtAdi->text()));
    grdList->reload();
    if (selectId)
        grdList->selectWhere(CustomerStore::KeyField, selectId);
}

// Opens the card for id, 0 for a new contact, and waits until it closes.
void TFrm_Cari_Rehber_List::edit(int id)
{
    TFrm_Cari_Rehber_Edit card(id, this);
    card.exec();
    // Reloads after a cancel too. A new contact saved as 57 gives search(57), customer 12 opened
    // and cancelled gives search(12), and a cancelled new contact gives search(0), which selects
    // nothing.
    search(card.customerId() ? card.customerId() : id);
}

// Acts on the current row only, and only after the user confirms.
void TFrm_Cari_Rehber_List::remove()
{
    const int id = grdList->currentValue(CustomerStore::KeyField).toInt();
    // Leaves before the question, so nobody is asked to confirm a delete with no customer
    // selected.
    if (id == 0)
        return;
    if (!Dialogs::ask(QStringLiteral("Seçili Kaydı Silmek İstediğinize Emin misiniz?")))
        return;
    // Refused, with the records named, while records of the firm use the customer.
    CustomerStore::remove(*TDataModul::instance(), id);
    // No id is passed, as the deleted row can't be selected again. If the removal throws, this
    // line is not reached and the grid keeps its rows and cursor.
    search();
}
