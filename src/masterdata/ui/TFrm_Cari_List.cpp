/*
 * Shows the customers that match the filters and starts the work on them: cards, deletion, bulk
 * change, ledger, reports, notes and the e-invoice check. Nearly every action ends in search(),
 * which rebuilds the source from the filters, reloads the grid and puts the selection back. The
 * note box belongs to the row whose id is in m_notesId, and a changed note is saved before that
 * row is left, the list reloads or the window closes. While m_checking is set, the e-invoice loop
 * is running and closing only asks it to stop.
 */
#include "masterdata/ui/TFrm_Cari_List.h"

#include <QColor>
#include <QComboBox>
#include <QCoreApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QScopeGuard>
#include <QVBoxLayout>

#include <memory>

#include "frame/DataModule.h"
#include "frame/Dialogs.h"
#include "frame/IniFile.h"
#include "frame/Rights.h"
#include "frame/WebGateway.h"
#include "frame/platform/FileSystem.h"
#include "frame/platform/ProgramFolder.h"
#include "frame/ui/Action.h"
#include "frame/ui/DataGrid.h"
#include "frame/ui/Form.h"
#include "frame/ui/ListWindow.h"
#include "frame/ui/WindowCatalog.h"
#include "masterdata/CustomerStore.h"
#include "masterdata/ui/TFrm_Cari_EditToplu.h"

namespace {
// Cards and ledger are looked up by name in the window catalog, so this list does not include
// their headers and copes with either being absent.
const QString CardWindow = QStringLiteral("TFrm_Cari_Edit");
const QString LedgerWindow = QStringLiteral("TFrm_Cari_Hareket_ListCari");
const QString ListSection = QStringLiteral("Liste");
const QString SiteStateKey = QStringLiteral("TesisDurum");
const QString FindCaption = QStringLiteral("eFatura Kullanicilarini Bul");
const QString StopCaption = QStringLiteral("İşlemi Bitir");

constexpr int Screen = CustomerStore::CustomerScreen;

// A legend label painted in a row colour of the list.
QLabel *legend(const QString &text, int rgb, const QString &name)
{
    auto *label = new QLabel(text);
    label->setObjectName(name);
    // QColor::fromRgb ignores the alpha part and name() gives the style sheet form, so 0xFF8000
    // becomes "#ff8000".
    label->setStyleSheet(QStringLiteral("background-color: %1; border: 1px solid #A0A0A0; padding: 2px 8px;")
                             .arg(QColor::fromRgb(QRgb(rgb)).name()));
    return label;
}
} // namespace

// The build steps create the widgets, the layouts below place them, and the signals are connected
// last. No customer is loaded here; the first search waits for prepareForShow().
TFrm_Cari_List::TFrm_Cari_List(QWidget *parent)
    : TFrm_Inherited(parent)
{
    setObjectName(QStringLiteral("Frm_Cari_List"));
    setRightsScreen(Screen);
    setWindowTitle(QStringLiteral("Müşteri Listesi"));

    buildFilters();
    buildList();
    buildButtons();

    auto *filters = new QGridLayout;
    filters->addWidget(Form::caption(QStringLiteral("Ünvanı"), txtUnvani, QStringLiteral("lblUnvani")), 0, 0);
    filters->addWidget(txtUnvani, 0, 1);
    filters->addWidget(Form::caption(QStringLiteral("Yetkili Adı"), txtYetkili, QStringLiteral("lblYetkili")), 0, 2);
    filters->addWidget(txtYetkili, 0, 3);
    filters->addWidget(Form::caption(QStringLiteral("Cari Kod"), txtCariKod, QStringLiteral("lblCariKod")), 0, 4);
    filters->addWidget(txtCariKod, 0, 5);
    filters->addWidget(Form::caption(QStringLiteral("Tesis Durumu"), cmbTesisDurum, QStringLiteral("lblTesisDurum")), 1, 0);
    filters->addWidget(cmbTesisDurum, 1, 1);
    filters->addWidget(Form::caption(QStringLiteral("Ödeme Durumu"), cmbOdemeDurum, QStringLiteral("lblOdemeDurum")), 1, 2);
    filters->addWidget(cmbOdemeDurum, 1, 3);
    auto *queryButtons = new QHBoxLayout;
    queryButtons->addStretch(1);
    queryButtons->addWidget(btnSorgula);
    queryButtons->addWidget(btnSorguTemizle);
    // The buttons stand in column 6 across both filter rows.
    filters->addLayout(queryButtons, 0, 6, 2, 1);
    for (int c : {1, 3, 5})
        filters->setColumnStretch(c, 1);
    txtCariKod->setMinimumWidth(140);

    auto *legendRow = new QHBoxLayout;
    legendRow->addWidget(lblTesisYok);
    legendRow->addWidget(lblTahsilatYok);
    legendRow->addStretch(1);
    legendRow->addWidget(lblSayac);

    auto *notesRow = new QHBoxLayout;
    auto *notesCaption = Form::caption(QStringLiteral("Notlar"), memNotlar, QStringLiteral("lblNotlar"));
    notesCaption->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    notesRow->addWidget(notesCaption);
    notesRow->addWidget(memNotlar, 1);
    notesRow->addWidget(btnNotKaydet, 0, Qt::AlignBottom);

    auto *root = new QVBoxLayout(this);
    root->addLayout(filters);
    root->addWidget(grdList, 1);
    root->addLayout(legendRow);
    root->addLayout(notesRow);
    root->addLayout(Form::buttonRow({btnEkle, btnDegistir, btnSil, btnDiger}, {btnCariHareket, btnRaporlar, btnKapat}));
    resize(1180, 700);

    connectActions();
    updateButtons();
}

QString TFrm_Cari_List::settingsFile()
{
    // The name is simply appended, so settingsFolder() has to end with a separator.
    return ProgramFolder::settingsFolder() + QStringLiteral("CariList.ini");
}

void TFrm_Cari_List::buildFilters()
{
    txtUnvani = Form::filterEdit(QStringLiteral("txtUnvani"));
    txtYetkili = Form::filterEdit(QStringLiteral("txtYetkili"));
    txtYetkili->setToolTip(QStringLiteral("Yetkili adı veya cep telefonu"));
    txtCariKod = Form::filterEdit(QStringLiteral("txtCariKod"));
    cmbTesisDurum = new QComboBox;
    cmbTesisDurum->setObjectName(QStringLiteral("cmbTesisDurum"));
    // In the order of CustomerStore::ListFilter::SiteState.
    cmbTesisDurum->addItems({QStringLiteral("Tüm Cariler"), QStringLiteral("Sözleşmesi Devam Edenler"),
                             QStringLiteral("Sözleşmesi Bitenler"), QStringLiteral("Tesis Olmayanlar")});
    cmbOdemeDurum = new QComboBox;
    cmbOdemeDurum->setObjectName(QStringLiteral("cmbOdemeDurum"));
    // search() tests for index 1, so the second entry must remain the one about missing
    // collections.
    cmbOdemeDurum->addItems({QStringLiteral("Tüm Cariler"), QStringLiteral("3 Aydır Tahsilat Yapılmayanlar")});
    btnSorgula = Form::button(QStringLiteral("Sorgula"), QStringLiteral("btnSorgula"));
    btnSorguTemizle = Form::button(QStringLiteral("Sorguyu\rTemizle"), QStringLiteral("btnSorguTemizle"));
}

void TFrm_Cari_List::buildList()
{
    grdList = new DataGrid(this);
    grdList->setObjectName(QStringLiteral("grdList"));
    // Field and object names are plain Latin-1 literals, while captions come as QString because
    // they hold Turkish letters.
    const auto col = [](const char *field, const QString &caption, const char *name, int width, bool money = false) {
        GridColumn c;
        c.field = QLatin1String(field);
        c.caption = caption;
        c.name = QLatin1String(name);
        c.width = width;
        c.money = money;
        return c;
    };
    // Limits are shown like money but never summed in the footer.
    const auto limit = [&col](const char *field, const QString &caption, const char *name) {
        GridColumn c = col(field, caption, name, 100);
        c.format = QStringLiteral("#,##0.00");
        return c;
    };
    GridColumn eInvoice = col("isEFaturaUser", QStringLiteral("E Fatura"), "colisEFaturaUser", 60);
    eInvoice.checkBox = true;
    // The id is read back through this field wherever a row is acted on, though the user does not
    // see the column.
    GridColumn hidden = col("CariId", QStringLiteral("Id"), "colCariId", -1);
    hidden.visible = false;
    grdList->setColumns({
        hidden,
        eInvoice,
        col("CariKod", QStringLiteral("Cari Kodu"), "colCariKod", 110),
        col("Unvani", QStringLiteral("Ünvanı"), "colUnvani", 240),
        col("MahalleAdi", QStringLiteral("Mahalle"), "colMahalleAdi", 110),
        col("IlceAdi", QStringLiteral("İlçe"), "colIlceAdi", 100),
        col("IlAdi", QStringLiteral("İl"), "colIlAdi", 90),
        col("UlkeAdi", QStringLiteral("Ülke "), "colUlkeAdi", 80),
        col("Yetkili", QStringLiteral("Yetkili Adı"), "colYetkili", 140),
        col("YUnvan", QStringLiteral("Yetkili Ünvan"), "colYUnvan", 110),
        col("YTelefon", QStringLiteral("Telefon"), "colYTelefon", 100),
        col("YCep", QStringLiteral("Cep Telefonu"), "colYCep", 100),
        col("Bakiye", QStringLiteral("Güncel Bakiye"), "colBakiye", 110, true),
        col("SonTarih", QStringLiteral("Son Tahsilat Tarihi"), "colSonTarih", 110),
        col("SonTahsilat", QStringLiteral("Son Tahsilat Tutar"), "colSonTahsilat", 110, true),
        col("Tahsildar", QStringLiteral("Son Tahsildar"), "colTahsildar", 110),
        col("ToplamBakimUcreti", QStringLiteral("Toplam Bakım Ücreti"), "colToplamBakimUcreti", 120, true),
        col("YTcKimlik", QStringLiteral("TcKimlik"), "colYTcKimlik", 100),
        limit("RiskLimit1", QStringLiteral("Risk Limit 1"), "colRiskLimit1"),
        limit("RiskLimit2", QStringLiteral("Risk Limit 2"), "colRiskLimit2"),
        col("SorumluPerAdi", QStringLiteral("Sorumlu Personel"), "colSorumluPerAdi", 130),
    });
    // A row carries more fields than there are columns: RenkKod is used for its colour, Notlar for
    // the note box, and VNo for the e-invoice check.
    grdList->gridModel()->setRowColourField(QStringLiteral("RenkKod"));
    grdList->setFooterCount(QStringLiteral("Unvani"), QStringLiteral("Toplam Cari : %1"));
    // Several customers can be chosen for a bulk change.
    grdList->view()->setSelectionMode(QAbstractItemView::ExtendedSelection);
    grdList->installPopup(QStringLiteral("Cari_List"));

    lblTesisYok = legend(QStringLiteral("Tesis Eklenmemiş Cariler"), CustomerStore::NoSiteColour,
                         QStringLiteral("lblTesisYok"));
    lblTahsilatYok = legend(QStringLiteral("3 Aydır Tahsilat Alınmayan Cariler"), CustomerStore::NoCollectionColour,
                            QStringLiteral("lblTahsilatYok"));
    lblSayac = new QLabel;
    lblSayac->setObjectName(QStringLiteral("lblSayac"));
    // Only the e-invoice check shows the counter, and hides it again at its end.
    lblSayac->setVisible(false);

    memNotlar = new QPlainTextEdit;
    memNotlar->setObjectName(QStringLiteral("memNotlar"));
    memNotlar->setProperty("tag", 999); // clearing the filters leaves the notes alone
    memNotlar->setFixedHeight(64);
    btnNotKaydet = Form::button(QStringLiteral("Notu Kaydet"), QStringLiteral("btnNotKaydet"));
}

void TFrm_Cari_List::buildButtons()
{
    btnEkle = Form::button(QStringLiteral("Ekle"), QStringLiteral("btnEkle"));
    btnDegistir = Form::button(QStringLiteral("Değiştir"), QStringLiteral("btnDegistir"));
    btnSil = Form::button(QStringLiteral("Sil"), QStringLiteral("btnSil"));
    btnDiger = Form::button(QStringLiteral("Diğer"), QStringLiteral("btnDiger"));
    mnDiger = new QMenu(btnDiger);
    mnDiger->setObjectName(QStringLiteral("mnDiger"));
    mnTopluGuncelle = mnDiger->addAction(QStringLiteral("Toplu Cari Bilgileri Güncelle"));
    mnTopluGuncelle->setObjectName(QStringLiteral("mnTopluGuncelle"));
    mnEFaturaBul = mnDiger->addAction(FindCaption);
    mnEFaturaBul->setObjectName(QStringLiteral("mnEFaturaBul"));
    // With a menu attached a press opens the menu. The e-invoice check detaches it so that the
    // same button can act as a stop button.
    btnDiger->setMenu(mnDiger);
    btnCariHareket = Form::button(QStringLiteral("Cari Hareketler"), QStringLiteral("btnCariHareket"));
    btnRaporlar = Form::button(QStringLiteral("Raporlar"), QStringLiteral("btnRaporlar"));
    btnKapat = Form::button(QStringLiteral("Kapat"), QStringLiteral("btnKapat"));

    // Cards and the ledger are windows of their own; without them their buttons have nothing to open.
    const bool cards = WindowCatalog::find(CardWindow) != nullptr;
    // The check later restores each button to the state it had, so a button disabled here stays
    // disabled afterwards.
    btnEkle->setEnabled(cards);
    btnDegistir->setEnabled(cards);
    btnCariHareket->setEnabled(WindowCatalog::find(LedgerWindow) != nullptr);
}

void TFrm_Cari_List::connectActions()
{
    // The current id is passed on so that the same customer is selected again if it is still in
    // the result.
    Action::connect(btnSorgula, &QPushButton::clicked, this, [this] { search(grdList->currentValue(CustomerStore::KeyField).toInt()); });
    ListWindow::connectClearButton(this, grdList, btnSorguTemizle);
    // A new choice in either drop-down searches at once, without asking for the old row.
    // prepareForShow() blocks this signal while it restores the saved state.
    for (QComboBox *combo : {cmbTesisDurum, cmbOdemeDurum})
        Action::connect(combo, &QComboBox::currentIndexChanged, this, [this] { search(); });

    Action::connect(btnEkle, &QPushButton::clicked, this, {Screen, Rights::Write}, [this] { openCard(0); });
    Action::connect(btnDegistir, &QPushButton::clicked, this, {Screen, Rights::Write}, [this] {
        // The id is 0 when no row is current, and then no card opens; openCard(0) would mean a new
        // customer.
        if (const int id = grdList->currentValue(CustomerStore::KeyField).toInt())
            openCard(id);
    });
    // Goes through the button's click, so its enabled state and its rights check hold for a double
    // click too.
    connect(grdList, &DataGrid::rowActivated, this, [this] {
        if (btnDegistir->isEnabled())
            btnDegistir->click();
    });
    Action::connect(btnSil, &QPushButton::clicked, this, {Screen, Rights::Delete}, [this] { remove(); });
    Action::connect(mnTopluGuncelle, &QAction::triggered, this, {Screen, Rights::Write}, [this] { bulkUpdate(); });
    Action::connect(mnEFaturaBul, &QAction::triggered, this, {Screen, Rights::Write}, [this] { findEInvoiceUsers(); });
    // While the check runs the menu button stops it (after the customer being asked about).
    connect(btnDiger, &QPushButton::clicked, this, [this] {
        // Outside a check the flag is left alone, since a click then only concerns the menu.
        if (m_checking)
            m_stopChecking = true;
    });
    // The ledger has a screen right of its own, separate from the right on the customer list.
    Action::connect(btnCariHareket, &QPushButton::clicked, this, {CustomerStore::LedgerScreen, Rights::View},
                    [this] { openLedger(); });
    ListWindow::connectReportButton(this, grdList, btnRaporlar, Screen, CustomerStore::ListReport,
                                    {{QStringLiteral("Tesis"), CustomerStore::reportSitesSql(), CustomerStore::KeyField,
                                      CustomerStore::KeyField}});
    connect(btnKapat, &QPushButton::clicked, this, &QDialog::reject);

    connect(grdList, &DataGrid::currentRowChanged, this, [this] { showNotes(); });
    Action::connect(btnNotKaydet, &QPushButton::clicked, this, {Screen, Rights::Write}, [this] { saveNotes(); });
    // Typing changes no row, so the save button has to be updated from the text itself.
    connect(memNotlar, &QPlainTextEdit::textChanged, this, [this] { updateButtons(); });
}

void TFrm_Cari_List::prepareForShow()
{
    TFrm_Inherited::prepareForShow();
    // The site state chosen last on this workstation.
    IniFile ini;
    ini.load(settingsFile());
    const int state = ini.intValue(ListSection, SiteStateKey, 0);
    {
        // Without the blocker, setting the index would start a search of its own just before the
        // one below.
        const QSignalBlocker quiet(cmbTesisDurum);
        // A saved number outside the list falls back to the first entry: with four entries, 7 or
        // -1 becomes 0.
        cmbTesisDurum->setCurrentIndex(state >= 0 && state < cmbTesisDurum->count() ? state : 0);
    }
    // Without the write right the note can be read but not typed into, so it does not become a
    // changed note.
    memNotlar->setReadOnly(!Rights::check(Screen, Rights::Write, true));
    Action::run([this] { search(); });
}

// Runs the query from the current filters. A selectId of 0 asks for no particular row; an id that
// the filters exclude cannot be selected again.
void TFrm_Cari_List::search(int selectId)
{
    // Comes before the reload, because afterwards the box is filled from the new rows and the
    // typed text would be gone.
    if (notesChanged())
        Action::run({Screen, Rights::Write}, [this] { saveNotes(); });
    // The site state is remembered with each search. The file is loaded before the key is set so
    // that its other entries survive, and without a usable folder the search simply goes on.
    if (FileSystem::ensureFolder(ProgramFolder::settingsFolder())) {
        IniFile ini;
        ini.load(settingsFile());
        ini.setInt(ListSection, SiteStateKey, cmbTesisDurum->currentIndex());
        ini.save(settingsFile());
    }
    CustomerStore::ListFilter f;
    f.title = txtUnvani->text();
    f.contactOrMobile = txtYetkili->text();
    f.code = txtCariKod->text();
    f.siteState = qMax(0, cmbTesisDurum->currentIndex());
    f.noCollectionFor3Months = cmbOdemeDurum->currentIndex() == 1;
    grdList->setSource(CustomerStore::listSource(f));
    m_notesId = 0; // the notes are shown again as the list now has them
    grdList->reload();
    if (selectId)
        grdList->selectWhere(CustomerStore::KeyField, selectId);
    // Called directly because the reload may leave the current row as it was, with no change
    // signalled.
    showNotes();
}

void TFrm_Cari_List::escapePressed()
{
    if (m_checking)
        m_stopChecking = true;
    else
        reject();
}

void TFrm_Cari_List::done(int result)
{
    // Closing during the e-invoice check stops it (after the customer being asked about); the
    // window stays to show what was found.
    if (m_checking) {
        // Returning without the base call keeps the window open. The loop sees the flag before it
        // turns to the next customer.
        m_stopChecking = true;
        return;
    }
    // A changed note is written as when its row is left.
    if (notesChanged())
        Action::run({Screen, Rights::Write}, [this] { saveNotes(); });
    TFrm_Inherited::done(result);
}

// --- notes ------------------------------------------------------------------------------------------

bool TFrm_Cari_List::notesChanged() const
{
    // An m_notesId of 0 means the box belongs to no customer, so its text is never taken as a
    // change.
    return m_notesId != 0 && memNotlar->toPlainText() != m_notesLoaded;
}

void TFrm_Cari_List::showNotes()
{
    const int id = grdList->currentValue(CustomerStore::KeyField).toInt();
    // A repeated signal for the same row must not overwrite text being typed. With id 0 the code
    // goes on, so the box is emptied and disabled.
    if (id == m_notesId && id != 0)
        return;
    // A note changed on the row left behind is written, as a note typed into a card would be.
    if (notesChanged())
        Action::run({Screen, Rights::Write}, [this] { saveNotes(); });
    // Moves on only after the save above, which writes under the old id. Going from customer 12 to
    // 15, the typed text is saved for 12 and then 15's note is loaded.
    m_notesId = id;
    m_notesLoaded = id ? grdList->currentValue(QStringLiteral("Notlar")).toString() : QString();
    // The box is filled silently, so the button state is refreshed explicitly at the end.
    const QSignalBlocker quiet(memNotlar);
    memNotlar->setPlainText(m_notesLoaded);
    memNotlar->setEnabled(id != 0);
    updateButtons();
}

// Shared by the save button, a change of row, search() and done(). It uses m_notesId and not the
// current grid row, which may already be another customer.
void TFrm_Cari_List::saveNotes()
{
    if (m_notesId == 0)
        return;
    const QString notes = memNotlar->toPlainText();
    CustomerStore::saveNotes(*TDataModul::instance(), m_notesId, notes);
    // Set after the store call, so a write that throws leaves the note marked as changed.
    m_notesLoaded = notes;
    // The grid's row keeps step with what was written.
    const int row = grdList->gridModel()->findRow(CustomerStore::KeyField, m_notesId);
    // showNotes() reads the note from the grid, so without this a return to the row would bring
    // back the old text.
    if (row >= 0)
        grdList->gridModel()->setValue(row, QStringLiteral("Notlar"), notes);
    updateButtons();
}

void TFrm_Cari_List::updateButtons()
{
    // Saving by button is held back during the check, even when the note differs from what was
    // loaded.
    btnNotKaydet->setEnabled(notesChanged() && !m_checking);
}

// --- actions ----------------------------------------------------------------------------------------

void TFrm_Cari_List::openCard(int id)
{
    const WindowCatalog::Factory *factory = WindowCatalog::find(CardWindow);
    if (!factory)
        return;
    // The unique_ptr owns the card. Delete-on-close is turned off because the card is still read
    // after exec() and would otherwise be deleted twice.
    std::unique_ptr<QDialog> card((*factory)(this, id));
    card->setAttribute(Qt::WA_DeleteOnClose, false);
    card->exec();
    // A card that set no such property gives 0.
    const int saved = card->property("customerId").toInt();
    card.reset();
    // Selects the saved customer, or else the one that was opened. A new card closed without
    // saving gives 0 for both, so no row is asked for. The list reloads in each case.
    search(saved ? saved : id);
}

void TFrm_Cari_List::remove()
{
    const int id = grdList->currentValue(CustomerStore::KeyField).toInt();
    if (id == 0)
        return;
    // Two separate questions, and a no to either one leaves the customer untouched.
    if (!Dialogs::ask(QStringLiteral("Seçili Cari bilgilerini ve Tüm Detaylarını Silmek İstediğinize Emin misiniz?")))
        return;
    if (!Dialogs::ask(QStringLiteral("DİKKAT! CARİ ile ilişkili tüm TESİS, FATURA, ÖDEME, ARIZA-BAKIM Bilgiler "
                                     "silinecektir. Kayıt silme işlemine devam edilsin mi?")))
        return;
    // Refused, with the records named, while records of the firm use the customer.
    CustomerStore::remove(*TDataModul::instance(), id);
    search();
}

void TFrm_Cari_List::bulkUpdate()
{
    QList<int> ids;
    const GridModel *model = grdList->gridModel();
    for (const QModelIndex &index : grdList->view()->selectionModel()->selectedRows()) {
        // The selection counts rows as displayed, while value() wants the row of the data, so each
        // index is translated; a negative result stands for no data row and is skipped.
        const int row = model->dataRow(index.row());
        if (row >= 0)
            ids << model->value(row, CustomerStore::KeyField).toInt();
    }
    if (ids.isEmpty()) {
        Dialogs::warning(QStringLiteral("Toplu olarak güncellemek istediğiniz kayıtları seçiniz!"));
        return;
    }
    // Read before the window opens; the reload after an accepted change returns to this customer,
    // not to the whole selection.
    const int current = grdList->currentValue(CustomerStore::KeyField).toInt();
    TFrm_Cari_EditToplu bulk(ids, this);
    if (bulk.exec() == QDialog::Accepted)
        search(current);
}

// Asks the gateway about each listed customer not yet marked, collects the registered ids and
// marks them together at the end. The loop runs on the interface thread and processes events
// between customers, which is why the window is locked and why it may even be gone when a call
// returns.
void TFrm_Cari_List::findEInvoiceUsers()
{
    if (m_checking)
        return;
    if (!Dialogs::ask(QStringLiteral("Listedeki Gözüken Tüm Cariler Kontrol Edilecek\nBu İşlem Biraz Zaman Alabilir\n"
                                     "Devam Etmek İstiyor musunuz ?")))
        return;
    // The rows are taken from the model below, so loading has to be complete first or customers
    // would be missed.
    if (!grdList->finishLoading())
        return;

    // The list as it is now: the rows are read before the first question goes out.
    struct Row
    {
        int id;
        bool marked;
        QString taxNumber;
        QString nationalId;
    };
    QList<Row> rows;
    const GridModel *model = grdList->gridModel();
    // Walks the data rows, not the displayed ones, so value() gets its row number without
    // translation.
    for (int r = 0; r < model->dataRowCount(); ++r)
        rows << Row{model->value(r, CustomerStore::KeyField).toInt(),
                    model->value(r, QStringLiteral("isEFaturaUser")).toInt() == 1,
                    model->value(r, QStringLiteral("VNo")).toString(), model->value(r, QStringLiteral("YTcKimlik")).toString()};

    // btnDiger is not in this list because it has to stay usable to stop the run.
    const QList<QWidget *> locked{txtUnvani, txtYetkili, txtCariKod, cmbTesisDurum, cmbOdemeDurum, btnSorgula,
                                  btnSorguTemizle, grdList, memNotlar, btnEkle, btnDegistir, btnSil,
                                  btnCariHareket, btnRaporlar, btnKapat};
    QList<QPair<QWidget *, bool>> states;
    for (QWidget *w : locked) {
        // The state is read before the widget is disabled, so each one gets back exactly what it
        // had.
        states << qMakePair(w, w->isEnabled());
        w->setEnabled(false);
    }
    m_checking = true;
    m_stopChecking = false;
    // A button with a menu would open it when pressed; without one, the press reaches the clicked
    // handler that sets m_stopChecking.
    btnDiger->setMenu(nullptr);
    btnDiger->setText(StopCaption);
    lblSayac->setVisible(true);
    updateButtons();

    // Turns null if the window is destroyed while events are processed, so it is tested before
    // members are touched again.
    const QPointer<TFrm_Cari_List> self(this);
    QList<int> registered;
    {
        // The window comes back as it was, however the run ends.
        const auto restore = qScopeGuard([&] {
            if (!self)
                return;
            m_checking = false;
            btnDiger->setText(QStringLiteral("Diğer"));
            btnDiger->setMenu(mnDiger);
            lblSayac->setVisible(false);
            for (const auto &s : states)
                s.first->setEnabled(s.second);
            updateButtons();
        });
        const WebGateway gateway;
        // The stop flag is tested before each customer, so a request already sent is still
        // evaluated.
        for (int i = 0; i < rows.size() && !m_stopChecking; ++i) {
            lblSayac->setText(QStringLiteral("%1 / %2").arg(i + 1).arg(rows.size()));
            // Paints the counter and lets the click on the stop button arrive; without it the
            // window would look frozen.
            QCoreApplication::processEvents();
            if (!self)
                return;
            // Marked customers cost no request but still move the counter, so it ends at the full
            // row count.
            if (rows[i].marked)
                continue;
            // An empty result means neither number can be asked about, and the customer is passed
            // over.
            const std::optional<QString> number = CustomerStore::bulkQueryNumber(rows[i].taxNumber, rows[i].nationalId);
            if (!number)
                continue;
            // The gateway picks the number by its length itself; one request per customer, and a
            // failed one simply leaves the customer unmarked.
            const WebGateway::Reply reply = gateway.registrationQuery(*number, *number);
            if (!self)
                return;
            if (CustomerStore::isRegistered(reply))
                registered << rows[i].id;
        }
    }

    // Also reached after a stop, so what was found up to then is kept. The locked state has
    // already been undone when the block above ended.
    const int marked = CustomerStore::markEInvoiceUsers(*TDataModul::instance(), registered);
    search(grdList->currentValue(CustomerStore::KeyField).toInt());
    // Reports the number returned by the store, not the length of the list sent to it.
    Dialogs::info(QString::number(marked) + QStringLiteral(" Adet Carinin Bilgisi E Fatura Olarak Güncellendi..."));
}

void TFrm_Cari_List::openLedger()
{
    const WindowCatalog::Factory *factory = WindowCatalog::find(LedgerWindow);
    const int id = grdList->currentValue(CustomerStore::KeyField).toInt();
    if (!factory || id == 0)
        return;
    // The ledger's factory gets the customer in a map under "CariId", where the card's factory
    // takes the bare id.
    std::unique_ptr<QDialog> ledger((*factory)(this, QVariantMap{{QStringLiteral("CariId"), id}}));
    ledger->setAttribute(Qt::WA_DeleteOnClose, false);
    ledger->exec();
    ledger.reset();
    // The ledger is destroyed first, then the list is reloaded on the same customer so that
    // changed balances show.
    search(id);
}
