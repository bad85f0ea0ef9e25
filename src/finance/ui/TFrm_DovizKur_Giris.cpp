/*
 * Lets the user type, change, delete and list exchange rates by currency and day, and fetch
 * today's rates in one step. The entry inputs and the list filters are independent of each other;
 * m_editId ties the entry to a stored rate. edit() copies the current grid row into the inputs and
 * sets that id, save() writes under it, and newRate() puts it back to 0. After a save or a delete
 * the list is read again through query() with the filters as they stand, while a download first
 * sets the filters to today.
 */
#include "finance/ui/TFrm_DovizKur_Giris.h"

#include <QApplication>
#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "finance/ExchangeRates.h"
#include "frame/DataModule.h"
#include "frame/Db.h"
#include "frame/Dialogs.h"
#include "frame/Rights.h"
#include "frame/ui/Action.h"
#include "frame/ui/DataGrid.h"
#include "frame/ui/Editors.h"
#include "frame/ui/Form.h"
#include "frame/ui/LookupCombo.h"
#include "frame/ui/Require.h"
#include "masterdata/ui/DropDowns.h"
#include "masterdata/ui/TFrm_Doviz_List.h"

TFrm_DovizKur_Giris::TFrm_DovizKur_Giris(QWidget *parent)
    : TFrm_Inherited(parent)
{
    setObjectName(QStringLiteral("Frm_DovizKur_Giris"));
    setRightsScreen(Screen);
    setWindowTitle(QStringLiteral("Döviz Kur Giriş"));

    auto *entry = new QGroupBox(QStringLiteral("Kur Girişi"));
    entry->setObjectName(QStringLiteral("grpKurGirisi"));
    auto *entryGrid = new QGridLayout(entry);
    cmbDovizTipi = Form::addRow(entryGrid, QStringLiteral("Döviz Tipi"), new LookupCombo, QStringLiteral("cmbDovizTipi"));
    btnDovizEkle = Form::button(QStringLiteral("+"), QStringLiteral("btnDovizEkle"));
    btnDovizEkle->setToolTip(QStringLiteral("Döviz Tanımlama"));
    btnDovizEkle->setMaximumWidth(32);
    // The button joins the row that was just added, which is the last one, hence rowCount() - 1.
    entryGrid->addWidget(btnDovizEkle, entryGrid->rowCount() - 1, 2);
    dtpKurTarihi = Form::addRow(entryGrid, QStringLiteral("Kur Tarihi"), new DateEdit, QStringLiteral("dtpKurTarihi"));
    // Rates keep four decimals whatever the money format of the settings says.
    txtKur = new MoneyEdit;
    txtKur->setProperty("tag", 0);
    txtKur->setMoney(4, QStringLiteral("#,##0.0000"));
    txtKur->setRange(0, 1e9);
    auto *rateRow = new QHBoxLayout;
    rateRow->addWidget(txtKur, 1);
    rateRow->addWidget(new QLabel(QStringLiteral("TL")));
    auto *rateLabel = new QLabel(QStringLiteral("Döviz Kuru"));
    rateLabel->setObjectName(QStringLiteral("lblKur"));
    rateLabel->setBuddy(txtKur);
    txtKur->setObjectName(QStringLiteral("txtKur"));
    // The row number is taken once, before the label goes in. With rowCount() at 2 the label lands
    // in row 2 and rowCount() becomes 3, so asking again would put the field one row below its
    // label.
    const int rateLine = entryGrid->rowCount();
    entryGrid->addWidget(rateLabel, rateLine, 0);
    entryGrid->addLayout(rateRow, rateLine, 1);
    btnKaydet = Form::button(QStringLiteral("Kaydet"), QStringLiteral("btnKaydet"));
    btnSil = Form::button(QStringLiteral("Sil"), QStringLiteral("btnSil"));
    entryGrid->addLayout(Form::buttonRow({}, {btnKaydet, btnSil}), entryGrid->rowCount(), 0, 1, 3);
    entryGrid->setColumnStretch(1, 1);

    auto *filter = new QGroupBox(QStringLiteral("Sorgu"));
    filter->setObjectName(QStringLiteral("grpSorgu"));
    auto *filterGrid = new QGridLayout(filter);
    cmbFiltreDoviz = Form::addRow(filterGrid, QStringLiteral("Döviz Tipi"), new LookupCombo, QStringLiteral("cmbFiltreDoviz"));
    dtpBaslangic = Form::addRow(filterGrid, QStringLiteral("Kur Tarihi"), new DateEdit, QStringLiteral("dtpBaslangic"));
    dtpBitis = new DateEdit;
    dtpBitis->setObjectName(QStringLiteral("dtpBitis"));
    // The end date sits beside the start date, in column 2 of the same row, so one caption serves
    // the pair.
    filterGrid->addWidget(dtpBitis, filterGrid->rowCount() - 1, 2);
    btnSorgula = Form::button(QStringLiteral("Sorgula"), QStringLiteral("btnSorgula"));
    btnTemizle = Form::button(QStringLiteral("Sorguyu\rTemizle"), QStringLiteral("btnTemizle"));
    filterGrid->addLayout(Form::buttonRow({}, {btnSorgula, btnTemizle}), filterGrid->rowCount(), 0, 1, 3);
    filterGrid->setColumnStretch(1, 1);
    filterGrid->setColumnStretch(2, 1);

    grdList = new DataGrid(this);
    grdList->setObjectName(QStringLiteral("grdList"));
    GridColumn rate{QStringLiteral("Kur"), QStringLiteral("Kur"), QStringLiteral("colKur"), true, 120};
    rate.format = QStringLiteral("#,##0.0000");
    rate.suffix = QStringLiteral(" TL");
    grdList->setColumns({
        {QStringLiteral("DovizKurId"), QStringLiteral("Id"), QStringLiteral("colDovizKurId"), false},
        {QStringLiteral("DovizId"), QStringLiteral("Döviz Id"), QStringLiteral("colDovizId"), false},
        {QStringLiteral("DovizTipi"), QStringLiteral("Döviz Simge"), QStringLiteral("colDovizTipi"), true, 90},
        {QStringLiteral("KisaAdi"), QStringLiteral("Kısa Adı"), QStringLiteral("colKisaAdi"), true, 80},
        {QStringLiteral("DovizAdi"), QStringLiteral("Döviz Adı"), QStringLiteral("colDovizAdi"), true, 180},
        {QStringLiteral("Tarih"), QStringLiteral("Tarih"), QStringLiteral("colTarih"), true, 100},
        rate,
    });
    grdList->installPopup(QStringLiteral("DovizKur_Giris"));

    btnTCMB = Form::button(QStringLiteral("TCMB'den\rKurları Al"), QStringLiteral("btnTCMB"));
    btnKapat = Form::button(QStringLiteral("Kapat"), QStringLiteral("btnKapat"));

    auto *top = new QHBoxLayout;
    top->addWidget(entry, 1);
    top->addWidget(filter, 1);
    auto *root = new QVBoxLayout(this);
    root->addLayout(top);
    root->addWidget(grdList, 1);
    root->addLayout(Form::buttonRow({btnTCMB}, {btnKapat}));
    resize(760, 560);

    // Loading a row into the inputs asks for no right; the write right belongs to btnKaydet, which
    // is what changes data.
    Action::connect(grdList, &DataGrid::rowActivated, this, [this] { edit(); });
    Action::connect(btnDovizEkle, &QPushButton::clicked, this, [this] { openCurrencies(); });
    Action::connect(btnKaydet, &QPushButton::clicked, this, {Screen, Rights::Write}, [this] { save(); });
    Action::connect(btnSil, &QPushButton::clicked, this, {Screen, Rights::Delete}, [this] { remove(); });
    Action::connect(btnSorgula, &QPushButton::clicked, this, [this] { query(); });
    connect(btnTemizle, &QPushButton::clicked, this, [this] { clearFilters(); });
    Action::connect(btnTCMB, &QPushButton::clicked, this, {Screen, Rights::Write}, [this] { download(); });
    connect(btnKapat, &QPushButton::clicked, this, &QDialog::reject);

    // The lists must be filled first: newRate() picks the first real currency by its index, and
    // showToday() resets the currency filter before it queries.
    Action::run([this] {
        fillCurrencies();
        newRate();
        showToday();
    });
}

void TFrm_DovizKur_Giris::fillCurrencies()
{
    // Both selections are read before the refill replaces the items. The entry selection is
    // restored only when there was one, otherwise the combo keeps what the refill left; the filter
    // is restored even at 0, which stands for all currencies.
    const int entryId = cmbDovizTipi->selectedId();
    const int filterId = cmbFiltreDoviz->selectedId();
    DropDowns::fillCurrencies(cmbDovizTipi, false);
    DropDowns::fillCurrencies(cmbFiltreDoviz, false);
    if (entryId)
        cmbDovizTipi->selectId(entryId);
    cmbFiltreDoviz->selectId(filterId);
}

void TFrm_DovizKur_Giris::clearFilters()
{
    // Clearing does not query: the grid keeps its rows until "Sorgula" is pressed or another
    // action reloads it.
    cmbFiltreDoviz->selectId(0);
    dtpBaslangic->clearDate();
    dtpBitis->clearDate();
}

// All currencies, today's rates.
void TFrm_DovizKur_Giris::showToday()
{
    clearFilters();
    dtpBaslangic->setValue(QDate::currentDate());
    dtpBitis->setValue(QDate::currentDate());
    query();
}

void TFrm_DovizKur_Giris::query()
{
    grdList->setSource(ExchangeRates::listSource(cmbFiltreDoviz->selectedId(), dtpBaslangic->value(), dtpBitis->value()));
    grdList->reload();
}

void TFrm_DovizKur_Giris::newRate()
{
    // With the id at 0 the next save() is for a new rate, whatever row is current in the grid.
    m_editId = 0;
    txtKur->setValue(0);
    dtpKurTarihi->setValue(QDate::currentDate());
    // The first currency after the empty item.
    if (cmbDovizTipi->count() > 1)
        cmbDovizTipi->setCurrentIndex(1);
    cmbDovizTipi->setFocus();
}

void TFrm_DovizKur_Giris::edit()
{
    // No current row, or an id that does not convert, reads as 0 and leaves the inputs as they
    // were.
    const int id = grdList->currentValue(QStringLiteral("DovizKurId")).toInt();
    if (id == 0)
        return;
    m_editId = id;
    cmbDovizTipi->selectId(grdList->currentValue(QStringLiteral("DovizId")).toInt());
    dtpKurTarihi->setValue(grdList->currentValue(QStringLiteral("Tarih")).toDate());
    txtKur->setValue(grdList->currentValue(QStringLiteral("Kur")).toDouble());
    txtKur->setFocus();
    txtKur->selectAll();
}

void TFrm_DovizKur_Giris::save()
{
    // The inputs are checked from top to bottom, before anything is read from them for the write.
    Require::choice(this, cmbDovizTipi, QStringLiteral("Döviz Tipi Seçiniz!"));
    Require::date(this, dtpKurTarihi, QStringLiteral("Kur Tarihi Giriniz!"));
    Require::amount(this, txtKur, QStringLiteral("Döviz Kuru Giriniz!"));
    TDataModul &dm = *TDataModul::instance();
    const int currency = cmbDovizTipi->selectedId();
    const QDate day = dtpKurTarihi->value();
    // The 1 returned here merely gives the optional a value. An empty optional means the currency
    // already has a rate for that day; the inputs and m_editId then stay as they are, so the user
    // can change the date or the currency and save again.
    const std::optional<int> saved = Sql::saveUnlessDuplicate([&] {
        ExchangeRates::save(dm, m_editId, currency, day, txtKur->value());
        return 1;
    });
    if (!saved) {
        Dialogs::warning(QStringLiteral("Seçilen döviz için bu tarihte kur girilmiştir; listedeki kuru değiştiriniz."));
        return;
    }
    // The grid is reloaded before the row is selected, because the selection has to be made among
    // the fresh rows. newRate() comes last since it overwrites the inputs.
    query();
    grdList->selectWhere(QStringLiteral("DovizId"), currency);
    newRate();
}

void TFrm_DovizKur_Giris::remove()
{
    // The rate deleted is the current grid row, which need not be the one loaded into the inputs.
    const int id = grdList->currentValue(QStringLiteral("DovizKurId")).toInt();
    if (id == 0)
        return;
    if (Dialogs::messageBox(QStringLiteral("Aktif Kuru Silmek İstediğinize Emin misiniz?"), Dialogs::Question) != Dialogs::Yes)
        return;
    ExchangeRates::remove(*TDataModul::instance(), id);
    // When the deleted rate is also the one being changed, the inputs are reset; otherwise the
    // next save() would go to an id that no longer exists.
    if (m_editId == id)
        newRate();
    query();
}

void TFrm_DovizKur_Giris::openCurrencies()
{
    TFrm_Doviz_List window(this);
    window.exec();
    // The lists are refilled however the window was closed, since currencies may have been added
    // or changed in it. The user's selections survive, see fillCurrencies().
    fillCurrencies();
}

void TFrm_DovizKur_Giris::download()
{
    // The download reports its failures in its result; it throws nothing.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const ExchangeRates::Result r = ExchangeRates::downloadToday(*TDataModul::instance());
    // The cursor is restored before any message box opens, so the user does not answer a dialog
    // under the wait cursor.
    QApplication::restoreOverrideCursor();
    // Only Done goes on to the list. A missing connection is a warning with its own text; any
    // other status is an error behind the common prefix. In both cases the list and its filters
    // stay untouched.
    switch (r.status) {
    case ExchangeRates::Result::Done:
        break;
    case ExchangeRates::Result::NoInternet:
        Dialogs::warning(r.error);
        return;
    default:
        Dialogs::error(DownloadFailedMessage + r.error);
        return;
    }
    // The filters are replaced by today's date and all currencies, so the rates just stored come
    // into view even if the user was looking at another period.
    showToday();
    QString text = DownloadedMessage;
    if (!r.withoutRate.isEmpty())
        text += QStringLiteral("\rKuru yayımlanmadığı için alınamayan dövizler: ") + r.withoutRate.join(QStringLiteral(", "));
    Dialogs::info(text);
}
