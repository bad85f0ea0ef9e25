/*
 * Lets the user find sites under contract and work on the maintenance records of the current one.
 * search() loads the upper grid from filter(), settles on a site and hands over to showRecords()
 * for the lower grid; moving in the upper grid calls showRecords() alone. Adding, changing and
 * deleting run search() again, because a record can also change the month cells of its site. The
 * two delegates colour cells from the row's values while painting and keep no state of their own.
 */
#include "service/ui/TFrm_Bakim_List.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSplitter>
#include <QStyledItemDelegate>
#include <QVBoxLayout>

#include "frame/DataModule.h"
#include "frame/Dialogs.h"
#include "frame/Rights.h"
#include "frame/Session.h"
#include "frame/TextHelpers.h"
#include "frame/ui/Action.h"
#include "frame/ui/DataGrid.h"
#include "frame/ui/Form.h"
#include "reporting/ui/ReportLauncher.h"
#include "service/ServiceRecords.h"
#include "service/ui/RecordWindows.h"
#include "service/ui/TFrm_Bakim_Edit.h"

namespace {

using Maintenance::KeyField;
using Maintenance::Screen;
using Maintenance::SiteKeyField;

const QString IconField = QStringLiteral("IslemTip");

// monthField(3) gives "BakimAy3". SiteRowDelegate goes the other way and reads the month from
// position 7 on, so the prefix has to stay seven characters long.
QString monthField(int month)
{
    return QStringLiteral("BakimAy%1").arg(month);
}

QColor rgb(int value)
{
    return QColor::fromRgb(QRgb(value));
}

// Paints the month cells by their state (done, done with the form delivered, due, not due) and the
// contract's end by the days left; a site out of service keeps its yellow row. The selected row
// keeps the selection's colours.
class SiteRowDelegate : public RecordWindows::ModelDelegate
{
public:
    using ModelDelegate::ModelDelegate;

protected:
    void styleCell(QStyleOptionViewItem *option, int row, const QString &field) const override
    {
        if (option->state & QStyle::State_Selected)
            return;
        // These rows keep the row colour taken from Renk in buildSiteGrid(); colours of single
        // cells on top would break up the row.
        const bool outOfService = m_model->value(row, QStringLiteral("DurumServisDisi")).toInt() == 3;
        if (outOfService)
            return;
        int colour = 0;
        if (field.startsWith(QStringLiteral("BakimAy"))) {
            const int month = field.mid(7).toInt();
            // The number is searched with a comma on both sides, so month 1 is not found in
            // ",11,12,". The list must therefore begin and end with a comma for its first and last
            // month to match.
            const bool form = m_model->value(row, QStringLiteral("formlar")).toString().contains(u',' + QString::number(month) + u',');
            colour = Maintenance::monthColour(m_model->value(row, field).toInt(), form, false);
        } else if (field == QLatin1String("SBitis") || field == QLatin1String("KalanGun")) {
            // Both columns are coloured by the days left, so the date and the count agree. The
            // value goes on as a QVariant, which keeps an empty value distinct from 0 days.
            colour = Maintenance::remainingDaysColour(m_model->value(row, QStringLiteral("KalanGun")));
        }
        if (colour > 0)
            option->backgroundBrush = rgb(colour);
    }
};

// The progress the technician's phone last sent, as a numbered mark (state 4 has its own colour here).
class ProgressDelegate : public RecordWindows::ModelDelegate
{
public:
    using ModelDelegate::ModelDelegate;

protected:
    void styleCell(QStyleOptionViewItem *option, int row, const QString &field) const override
    {
        if (field != IconField)
            return;
        // Cleared before the range check, so an unknown state shows an empty cell and not a bare
        // number.
        option->text.clear();
        const int state = m_model->value(row, IconField).toInt();
        // The position in the list is the state, so the order matters: state 3 takes the fourth
        // entry, the red one. The length also sets the valid range, 0 to 5; a further state needs
        // its colour at the end.
        static const QList<QColor> colours{QColor(0x80, 0x80, 0x80), QColor(0x1E, 0x6F, 0xD9), QColor(0xF0, 0x8C, 0x00),
                                           QColor(0xD0, 0x20, 0x20), QColor(0x8E, 0x44, 0xAD), QColor(0x10, 0xA0, 0x40)};
        if (state < 0 || state >= colours.size())
            return;
        RecordWindows::showMark(option, RecordWindows::progressMark(colours[state], state));
    }
};

QLabel *legend(const QString &text, const QString &name, int colour)
{
    auto *l = new QLabel(text);
    l->setObjectName(name);
    l->setAlignment(Qt::AlignCenter);
    l->setStyleSheet(QStringLiteral("QLabel { background: %1; color: black; border: 1px solid #808080; padding: 2px 8px; }")
                         .arg(rgb(colour).name()));
    return l;
}

} // namespace

TFrm_Bakim_List::TFrm_Bakim_List(QWidget *parent)
    : TFrm_Inherited(parent)
{
    setObjectName(QStringLiteral("Frm_Bakim_List"));
    setRightsScreen(Screen);
    setWindowTitle(QStringLiteral("Periyodik Bakım Takibi"));

    QWidget *filters = buildFilters();
    buildSiteGrid();
    buildRecordGrid();

    btnEkle = Form::button(QStringLiteral("Ekle"), QStringLiteral("btnEkle"));
    btnDegistir = Form::button(QStringLiteral("Değiştir"), QStringLiteral("btnDegistir"));
    btnSil = Form::button(QStringLiteral("Sil"), QStringLiteral("btnSil"));
    btnRaporlar = Form::button(QStringLiteral("Raporlar"), QStringLiteral("btnRaporlar"));
    btnKapat = Form::button(QStringLiteral("Kapat"), QStringLiteral("btnKapat"));

    auto *split = new QSplitter(Qt::Vertical);
    split->setObjectName(QStringLiteral("splList"));
    split->addWidget(grdList);
    split->addWidget(grdBakim);
    split->setStretchFactor(0, 3);
    split->setStretchFactor(1, 1);
    auto *root = new QVBoxLayout(this);
    root->addWidget(filters);
    root->addWidget(split, 1);
    root->addWidget(buildLegend());
    root->addLayout(Form::buttonRow({btnEkle, btnDegistir, btnSil}, {btnRaporlar, btnKapat}));
    resize(1360, 800);
    // Comes after cmbBakimAy was filled: adding its first item changes the current index, which
    // would already start a search if the signal were connected.
    connectActions();
}

QWidget *TFrm_Bakim_List::buildFilters()
{
    txtTesisAdi = Form::filterEdit(QStringLiteral("txtTesisAdi"));
    txtCariKodu = Form::filterEdit(QStringLiteral("txtCariKodu"));
    txtUnvani = Form::filterEdit(QStringLiteral("txtUnvani"));
    txtFisNo = Form::filterEdit(QStringLiteral("txtFisNo"));
    cmbBakimAy = new QComboBox;
    cmbBakimAy->setObjectName(QStringLiteral("cmbBakimAy"));
    cmbBakimAy->addItem(QStringLiteral("Tümü"), 0);
    for (int m = 1; m <= 12; ++m)
        cmbBakimAy->addItem(TextHelpers::monthNameMixed(m), m);
    cmbBakimAy->setToolTip(QStringLiteral("Seçilen Ay için Bakımı Yapılmamış Tesisleri "));
    btnSorgula = Form::button(QStringLiteral("Sorgula"), QStringLiteral("btnSorgula"));
    btnSorguTemizle = Form::button(QStringLiteral("Sorguyu\rTemizle"), QStringLiteral("btnSorguTemizle"));

    RecordWindows::FilterBox filters;
    QGridLayout *g = filters.grid;
    filters.cell(0, 0, QStringLiteral("Tesis Adı"), txtTesisAdi, QStringLiteral("lblTesisAdi"));
    filters.cell(1, 0, QStringLiteral("Fiş No"), txtFisNo, QStringLiteral("lblFisNo"));
    filters.cell(0, 1, QStringLiteral("Cari Kodu"), txtCariKodu, QStringLiteral("lblCariKodu"));
    filters.cell(1, 1, QStringLiteral("Bakım Ayı"), cmbBakimAy, QStringLiteral("lblBakimAy"));
    filters.cell(0, 2, QStringLiteral("Cari Ünvanı"), txtUnvani, QStringLiteral("lblUnvani"));
    auto *queryButtons = new QHBoxLayout;
    queryButtons->addWidget(btnSorgula);
    queryButtons->addWidget(btnSorguTemizle);
    g->addLayout(queryButtons, 0, 6, 2, 1);
    for (int c : {1, 3, 5})
        g->setColumnStretch(c, 1);
    return filters.box;
}

void TFrm_Bakim_List::buildSiteGrid()
{
    grdList = new DataGrid(this);
    grdList->setObjectName(QStringLiteral("grdList"));
    using Form::column;
    QList<GridColumn> columns{
        column(SiteKeyField, QStringLiteral("Id"), -1, false),
        column(QStringLiteral("CariKod"), QStringLiteral("Cari Kodu"), 80),
        column(QStringLiteral("Unvani"), QStringLiteral("Ünvanı"), 170),
        column(QStringLiteral("TesisKodu"), QStringLiteral("Tesis Kodu"), 75),
        column(QStringLiteral("ProjeKodu"), QStringLiteral("Proje Kodu"), 75),
        column(QStringLiteral("TesisAdi"), QStringLiteral("Tesis Adı"), 170),
    };
    for (int m = 1; m <= 12; ++m) {
        GridColumn c = column(monthField(m), TextHelpers::monthNameMixed(m), 48);
        c.checkBox = true;
        columns << c;
    }
    columns << column(QStringLiteral("SBitis"), QStringLiteral("Sözl.Bitiş"), 80)
            << column(QStringLiteral("Adres"), QStringLiteral("Adres"), 160)
            << column(QStringLiteral("MahalleAdi"), QStringLiteral("Mahalle"), 90)
            << column(QStringLiteral("IlceAdi"), QStringLiteral("İlçe"), 90)
            << column(QStringLiteral("IlAdi"), QStringLiteral("İl"), 80)
            << column(QStringLiteral("KalanGun"), QStringLiteral("Kalan Gün"), 65);
    grdList->setColumns(columns);
    grdList->setFooterCount(QStringLiteral("Unvani"), QStringLiteral("Toplam Tesis : %1"));
    // Renk is read from the row without having a column, so the source has to deliver it; the same
    // holds for formlar and DurumServisDisi, which the delegate reads.
    grdList->gridModel()->setRowColourField(QStringLiteral("Renk"));
    // A view does not take ownership of the delegate set on it; with the view as parent the
    // delegate is deleted together with it.
    grdList->view()->setItemDelegate(new SiteRowDelegate(grdList->gridModel(), grdList->view()));
    grdList->installPopup(QStringLiteral("Bakim_TesisList"));
}

void TFrm_Bakim_List::buildRecordGrid()
{
    grdBakim = new DataGrid(this);
    grdBakim->setObjectName(QStringLiteral("grdBakim"));
    using Form::column;
    // print() reads BakimAy from the current row although the grid shows BakimAyAck instead, so
    // the source must deliver both.
    grdBakim->setColumns({
        column(KeyField, QStringLiteral("Id"), -1, false),
        column(IconField, QStringLiteral("Durum"), 50),
        column(QStringLiteral("BakimAyAck"), QStringLiteral("Bakım Ay"), 80),
        column(QStringLiteral("FisNo"), QStringLiteral("Fiş No"), 70),
        column(QStringLiteral("Tarih"), QStringLiteral("Tarih"), 80),
        column(QStringLiteral("TesisAck"), QStringLiteral("Tesis"), 240),
        column(QStringLiteral("PersonelAdi"), QStringLiteral("Personel"), 130),
        column(QStringLiteral("GidisSaat"), QStringLiteral("Gidiş Saat"), 115),
        column(QStringLiteral("GelisSaat"), QStringLiteral("Geliş Saat"), 115),
        column(QStringLiteral("Aciklama"), QStringLiteral("Açıklama"), 260),
    });
    grdBakim->view()->setItemDelegate(new ProgressDelegate(grdBakim->gridModel(), grdBakim->view()));
    grdBakim->installPopup(QStringLiteral("Bakim_IkazEmir"));
}

QWidget *TFrm_Bakim_List::buildLegend()
{
    auto *box = new QWidget;
    box->setObjectName(QStringLiteral("pnlLegend"));
    auto *row = new QHBoxLayout(box);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(legend(QStringLiteral("Servis Dışı Olanlar"), QStringLiteral("lblServisDisi"), Maintenance::OutOfServiceColour));
    row->addWidget(legend(QStringLiteral("Sözleşme Bitişi 15 günden az olanlar"), QStringLiteral("lblSozlesme15"),
                          Maintenance::EndingSoonColour));
    row->addWidget(legend(QStringLiteral("Sözleşme Bitişi 15-30 gün olanlar"), QStringLiteral("lblSozlesme30"),
                          Maintenance::EndingColour));
    row->addStretch(1);
    return box;
}

void TFrm_Bakim_List::connectActions()
{
    // The key is read before search() replaces the rows, so the user stays on the same site as
    // long as it matches the query.
    const auto again = [this] { search(grdList->currentValue(SiteKeyField).toInt()); };
    Action::connect(btnSorgula, &QPushButton::clicked, this, again);
    Action::connect(btnSorguTemizle, &QPushButton::clicked, this, [this] { clearQuery(); });
    Action::connect(cmbBakimAy, &QComboBox::currentIndexChanged, this, again);
    connect(grdList, &DataGrid::currentRowChanged, this, [this] { Action::run([this] { showRecords(); }); });
    // The actions from here on name the right they need on this screen. Opening a record asks for
    // View, whether by the button or by activating the row; closing asks for none.
    Action::connect(btnEkle, &QPushButton::clicked, this, {Screen, Rights::Write}, [this] { add(); });
    Action::connect(btnDegistir, &QPushButton::clicked, this, {Screen, Rights::View}, [this] { change(); });
    Action::connect(grdBakim, &DataGrid::rowActivated, this, {Screen, Rights::View}, [this] { change(); });
    Action::connect(btnSil, &QPushButton::clicked, this, {Screen, Rights::Delete}, [this] { remove(); });
    Action::connect(btnRaporlar, &QPushButton::clicked, this, {Screen, Rights::Report}, [this] { print(); });
    connect(btnKapat, &QPushButton::clicked, this, &QDialog::reject);
}

void TFrm_Bakim_List::prepareForShow()
{
    TFrm_Inherited::prepareForShow();
    Action::run([this] { search(); });
}

Maintenance::ListFilter TFrm_Bakim_List::filter() const
{
    Maintenance::ListFilter f;
    f.siteName = txtTesisAdi->text();
    f.customerCode = txtCariKodu->text();
    f.customerTitle = txtUnvani->text();
    f.number = txtFisNo->text();
    f.month = cmbBakimAy->currentData().toInt();
    return f;
}

void TFrm_Bakim_List::search(int siteId)
{
    grdList->setSource(Maintenance::siteListSource(filter()));
    grdList->reload();
    // A site can drop out of the list, for instance when the filters were changed. Then
    // selectWhere() fails and the first row is taken; on an empty list no row is chosen.
    if (siteId == 0 || !grdList->selectWhere(SiteKeyField, siteId))
        if (grdList->gridModel()->dataRowCount() > 0)
            grdList->selectWhere(SiteKeyField, grdList->gridModel()->value(0, SiteKeyField));
    // a voucher number asked for: the record of that number
    const int site = grdList->currentValue(SiteKeyField).toInt();
    // Called even if the row change above already filled the lower grid, because that signal
    // passes on no record and need not come when the row stays the same. A result of 0 leaves the
    // selection to the grid.
    showRecords(Maintenance::recordByNumber(*TDataModul::instance(), site, txtFisNo->text()));
}

void TFrm_Bakim_List::showRecords(int recordId)
{
    // Without a current row the site is 0 and the grid is still reloaded, so that it does not stay
    // on the records of the site shown before.
    const int site = grdList->currentRowIndex() >= 0 ? grdList->currentValue(SiteKeyField).toInt() : 0;
    grdBakim->setSource(Maintenance::recordsSource(site));
    grdBakim->reload();
    if (recordId > 0)
        grdBakim->selectWhere(KeyField, recordId);
}

void TFrm_Bakim_List::clearQuery()
{
    {
        // Setting the index to 0 could otherwise emit the change signal and start a search of its
        // own. The blocker ends with the braces, and the one search below runs with all the boxes
        // reset.
        const QSignalBlocker quiet(cmbBakimAy);
        for (QLineEdit *e : {txtTesisAdi, txtCariKodu, txtUnvani, txtFisNo})
            e->clear();
        cmbBakimAy->setCurrentIndex(0);
    }
    // The grid has filters of its own besides the boxes above; left in place they would go on
    // hiding rows after the query was cleared.
    grdList->setFilters({});
    search(grdList->currentValue(SiteKeyField).toInt());
}

void TFrm_Bakim_List::add()
{
    const int site = grdList->currentRowIndex() >= 0 ? grdList->currentValue(SiteKeyField).toInt() : 0;
    if (site == 0) {
        Dialogs::warning(QStringLiteral("Bakım kaydı eklenecek Tesis seçiniz!"));
        return;
    }
    // Record id 0 asks for a new record. open() is true when something was saved, so closing
    // without saving costs no query.
    if (TFrm_Bakim_Edit::open(this, site, 0))
        search(site);
}

void TFrm_Bakim_List::change()
{
    const int id = grdBakim->currentRowIndex() >= 0 ? grdBakim->currentValue(KeyField).toInt() : 0;
    if (id == 0)
        return;
    const int site = grdList->currentValue(SiteKeyField).toInt();
    if (TFrm_Bakim_Edit::open(this, site, id)) {
        search(site);
        // search() settles the lower grid by the voucher number filter or by default, so the
        // changed record has to be selected again afterwards.
        showRecords(id);
    }
}

void TFrm_Bakim_List::remove()
{
    const int id = grdBakim->currentRowIndex() >= 0 ? grdBakim->currentValue(KeyField).toInt() : 0;
    if (id == 0)
        return;
    if (Dialogs::messageBox(Dialogs::DeleteQuestion, Dialogs::Question) != Dialogs::Yes)
        return;
    // a record with a line of an existing invoice is refused by the server; the action shows it
    ServiceRecords::removeRecord(*TDataModul::instance(), id);
    // The whole list is queried, not just the lower grid, because the month cell of the site can
    // change with the record.
    search(grdList->currentValue(SiteKeyField).toInt());
}

void TFrm_Bakim_List::print()
{
    const int id = grdBakim->currentRowIndex() >= 0 ? grdBakim->currentValue(KeyField).toInt() : 0;
    if (id == 0) {
        Dialogs::warning(QStringLiteral("Yazdırılacak Kayıt Bulunamadı!"));
        return;
    }
    TDataModul &dm = *TDataModul::instance();
    const int year = Session::login().year;
    // Kept ahead of reportQueries(): it prepares the site, the working year and the record's month
    // for the report, and the queries may rely on its result.
    Maintenance::prepareReport(dm, grdList->currentValue(SiteKeyField).toInt(), year,
                               grdBakim->currentValue(QStringLiteral("BakimAy")).toInt());
    Report::DataSets data;
    for (const Maintenance::ReportQuery &q : Maintenance::reportQueries(dm, id, year)) {
        Report::DataSet set = ReportLauncher::queryDataSet(q.name, q.sql, q.binds);
        // Links are made by query name. Detail rows follow the TesisBakim row with the same key;
        // criteria follow the group whose Id equals their Ust_Id, so the group with Id 4 gets the
        // criteria with Ust_Id 4. A query with another name stays unlinked, so renaming one in
        // reportQueries() must be repeated here.
        if (q.name == QLatin1String("TesisBakimDetay") || q.name == QLatin1String("TeknikUygunsuzluklar"))
            set.setMaster(QStringLiteral("TesisBakim"), KeyField, KeyField);
        else if (q.name == QLatin1String("BakimKriter"))
            set.setMaster(QStringLiteral("BakimGrup"), QStringLiteral("Id"), QStringLiteral("Ust_Id"));
        data.add(set);
    }
    ReportLauncher::openReportList(this, Maintenance::ReportType, data);
}
