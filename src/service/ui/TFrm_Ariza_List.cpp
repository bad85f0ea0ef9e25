/*
 * Shows the fault records as a filtered list and keeps it current. The inputs become one filter,
 * which search() hands to both the list query and the counters. Buttons, ticks, the region and a
 * timer lead to search(), mostly with the id of the current record, so a new query does not lose
 * the user's place. The timer starts when the window is shown and is held by holdingRefresh()
 * while a window stands over the list. Row colours, text styles and progress marks are drawn from
 * fields the query delivers with each row.
 */
#include "service/ui/TFrm_Ariza_List.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QScopeGuard>
#include <QSignalBlocker>
#include <QStyledItemDelegate>
#include <QTimer>
#include <QVBoxLayout>

#include <memory>

#include "frame/DataModule.h"
#include "frame/Dialogs.h"
#include "frame/Rights.h"
#include "frame/ui/Action.h"
#include "frame/ui/DataGrid.h"
#include "frame/ui/Editors.h"
#include "frame/ui/Form.h"
#include "frame/ui/LookupCombo.h"
#include "frame/ui/WindowCatalog.h"
#include "masterdata/ui/DropDowns.h"
#include "reporting/ui/ReportLauncher.h"
#include "service/ServiceRecords.h"
#include "service/ui/RecordWindows.h"
#include "service/ui/TFrm_Ariza_Edit.h"

namespace {
using FaultList::KeyField;
using ServiceRecords::FaultScreen;

// Fields of the list query that steer the drawing: IconField holds the progress state, StyleField
// one of the FaultList text styles. The names have to match those of the query.
const QString IconField = QStringLiteral("IslemTip");
const QString StyleField = QStringLiteral("Yazi");

// The progress states the phones send, with the colour of their mark and the legend text. State 4
// is shown as state 2 in this list.
struct Progress
{
    // The key by which progressMark() finds the entry; buildLegend() also puts it into the name of
    // the legend label.
    int state;
    QColor colour;
    QString text;
};
// One table serves the marks in the rows and the legend, so the two cannot drift apart. Its order
// is the order of the legend. A state that is missing here gets neither a mark nor a legend text.
const QList<Progress> &progressStates()
{
    static const QList<Progress> states{
        {0, QColor(0x80, 0x80, 0x80), QStringLiteral("Mobil Cihaz Aldı")},
        {1, QColor(0x1E, 0x6F, 0xD9), QStringLiteral("Okudu")},
        {2, QColor(0xF0, 0x8C, 0x00), QStringLiteral("İşleme Başladı")},
        {3, QColor(0xD0, 0x20, 0x20), QStringLiteral("Müdahele Beklemede")},
        {5, QColor(0x10, 0xA0, 0x40), QStringLiteral("İşlem Tamamlandı")},
    };
    return states;
}

// Finds the mark of a state and keeps it in a static cache, because painting asks for it again and
// again. State 4 becomes 2 before the lookup, so both use one cache entry. An unknown state, 7 for
// instance, matches nothing in the loop: its null pixmap is cached too, and styleCell() then draws
// no mark. QPixmap belongs to the GUI thread, so call this only there.
QPixmap progressMark(int state)
{
    if (state == 4)
        state = 2;
    static QHash<int, QPixmap> cache;
    if (const auto it = cache.constFind(state); it != cache.constEnd())
        return *it;
    QPixmap pm;
    for (const Progress &p : progressStates()) {
        if (p.state != state)
            continue;
        pm = RecordWindows::progressMark(p.colour, state);
    }
    cache.insert(state, pm);
    return pm;
}

// Draws the progress mark in its column and the text of a row as the row's state asks: white on
// the follow-up colour, bold struck-out red for a fault held back by the customer's risk limit.
class FaultRowDelegate : public RecordWindows::ModelDelegate
{
public:
    using ModelDelegate::ModelDelegate;

protected:
    // Works in two steps: the mark goes into the IconField column alone, while the text colour and
    // font depend on the row and so apply to whichever of its cells is drawn. A state field that
    // is empty converts to 0 and shows the mark of state 0.
    void styleCell(QStyleOptionViewItem *option, int row, const QString &field) const override
    {
        if (field == IconField) {
            // The text of this cell is the bare state number. It is cleared before the mark is
            // looked up, so the number stays hidden even for a state without a mark.
            option->text.clear();
            const QPixmap mark = progressMark(m_model->value(row, IconField).toInt());
            if (!mark.isNull())
                RecordWindows::showMark(option, mark);
        }
        switch (m_model->value(row, StyleField).toInt()) {
        case FaultList::WhiteText:
            option->palette.setColor(QPalette::Text, Qt::white);
            break;
        case FaultList::RiskText:
            option->font.setBold(true);
            option->font.setStrikeOut(true);
            option->palette.setColor(QPalette::Text, Qt::red);
            break;
        default:
            // Renk is also the field that colours the row's background, see buildList(). On a
            // coloured row the text is set to black instead of being left to the desktop's
            // palette; with 0 or less the palette's own text colour stays.
            if (m_model->value(row, QStringLiteral("Renk")).toInt() > 0)
                option->palette.setColor(QPalette::Text, Qt::black);
            break;
        }
    }
};

// Starts at 0, so the counters show a number before the first search(). The minimum width leaves
// room for longer counts.
QLabel *counterValue(const QString &name)
{
    auto *l = new QLabel(QStringLiteral("0"));
    l->setObjectName(name);
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    l->setMinimumWidth(50);
    QFont f = l->font();
    f.setBold(true);
    l->setFont(f);
    return l;
}

// The tick is set here, before connectActions() connects the box, so the starting state runs no
// query.
QCheckBox *option(const QString &text, const QString &name, bool on)
{
    auto *c = new QCheckBox(text);
    c->setObjectName(name);
    c->setChecked(on);
    return c;
}

} // namespace

// Hands out a reference to one static function, so assigning to it changes the opener for all
// windows of this class until it is set back. Line id 0 is passed because the list knows records,
// not their lines. An empty function must not be assigned: the next add() or change() would throw
// std::bad_function_call.
TFrm_Ariza_List::FaultOpener &TFrm_Ariza_List::faultOpener()
{
    static FaultOpener opener = [](QWidget *parent, int recordId, int siteId) {
        return TFrm_Ariza_Edit::open(parent, recordId, 0, siteId);
    };
    return opener;
}

// The build methods create the widgets that the later steps use, so they have to run before the
// layout is put together and before connectActions(). No fault is queried here; the first search()
// comes with prepareForShow().
TFrm_Ariza_List::TFrm_Ariza_List(QWidget *parent)
    : TFrm_Inherited(parent)
{
    setObjectName(QStringLiteral("Frm_Ariza_List"));
    setRightsScreen(FaultScreen);
    setWindowTitle(QStringLiteral("Tesis Arıza Takibi"));

    QWidget *filters = buildFilters();
    QWidget *counters = buildCounters();
    buildList();
    QWidget *details = buildDetails();

    btnEkle = Form::button(QStringLiteral("Ekle"), QStringLiteral("btnEkle"));
    btnDegistir = Form::button(QStringLiteral("Değiştir"), QStringLiteral("btnDegistir"));
    btnSil = Form::button(QStringLiteral("Sil"), QStringLiteral("btnSil"));
    btnTesis = Form::button(QStringLiteral("Tesis Bilgileri"), QStringLiteral("btnTesis"));
    // The button works only if the catalogue knows a window under this name; otherwise openSite()
    // would have nothing to open.
    btnTesis->setEnabled(WindowCatalog::find(SiteWindow) != nullptr);
    btnRaporlar = Form::button(QStringLiteral("Raporlar"), QStringLiteral("btnRaporlar"));
    btnKapat = Form::button(QStringLiteral("Kapat"), QStringLiteral("btnKapat"));

    auto *top = new QHBoxLayout;
    top->addWidget(filters, 1);
    top->addWidget(counters);
    auto *root = new QVBoxLayout(this);
    root->addLayout(top);
    root->addWidget(grdList, 1);
    root->addWidget(buildLegend());
    root->addWidget(details);
    root->addLayout(Form::buttonRow({btnEkle, btnDegistir, btnSil, btnTesis}, {btnRaporlar, btnKapat}));
    resize(1360, 760);

    tmrYenile = new QTimer(this);
    tmrYenile->setObjectName(QStringLiteral("tmrYenile"));
    // Only the period is set. The timer starts in prepareForShow(), so a window that was built but
    // not shown does not query.
    tmrYenile->setInterval(DefaultRefreshMs);

    // Filled before the drop-down is connected: filling it runs no query.
    Action::run([this] { DropDowns::fillRegions(cmbBolge); });
    connectActions();
}

// Builds the inputs that filter() reads and clearQuery() resets. None is connected yet, so the
// starting values set here run no query.
QWidget *TFrm_Ariza_List::buildFilters()
{
    const auto date = [](const QString &name) {
        auto *d = new DateEdit;
        d->setObjectName(name);
        // An invalid date stands for an empty field, so the range starts open at both ends.
        d->setValue(QDate());
        return d;
    };
    dtTarih1 = date(QStringLiteral("dtTarih1"));
    dtTarih2 = date(QStringLiteral("dtTarih2"));
    txtFisNo = Form::filterEdit(QStringLiteral("txtFisNo"));
    txtTesisAdi = Form::filterEdit(QStringLiteral("txtTesisAdi"));
    txtCariKodu = Form::filterEdit(QStringLiteral("txtCariKodu"));
    txtUnvani = Form::filterEdit(QStringLiteral("txtUnvani"));
    cmbBolge = Form::lookupCombo(QStringLiteral("cmbBolge"));
    for (QWidget *text : {static_cast<QWidget *>(txtTesisAdi), static_cast<QWidget *>(txtCariKodu),
                          static_cast<QWidget *>(txtUnvani)})
        text->setMinimumWidth(170);
    btnSorgula = Form::button(QStringLiteral("Sorgula"), QStringLiteral("btnSorgula"));
    btnSorguTemizle = Form::button(QStringLiteral("Sorguyu\rTemizle"), QStringLiteral("btnSorguTemizle"));

    RecordWindows::FilterBox filters;
    QGridLayout *g = filters.grid;
    // Both dates sit in one widget, because a cell of the filter box takes a single field for its
    // caption.
    auto *dates = new QWidget;
    auto *dateRow = new QHBoxLayout(dates);
    dateRow->setContentsMargins(0, 0, 0, 0);
    dateRow->addWidget(dtTarih1, 1);
    dateRow->addWidget(new QLabel(QStringLiteral("-")));
    dateRow->addWidget(dtTarih2, 1);
    filters.cell(0, 0, QStringLiteral("Tarih Aralığı"), dates, QStringLiteral("lblTarih"));
    filters.cell(1, 0, QStringLiteral("Fiş Numarası"), txtFisNo, QStringLiteral("lblFisNo"));
    filters.cell(2, 0, QStringLiteral("Bölge"), cmbBolge, QStringLiteral("lblBolge"));
    filters.cell(0, 1, QStringLiteral("Tesis Adı"), txtTesisAdi, QStringLiteral("lblTesisAdi"));
    filters.cell(1, 1, QStringLiteral("Cari Kodu"), txtCariKodu, QStringLiteral("lblCariKodu"));
    filters.cell(2, 1, QStringLiteral("Cari Ünvanı"), txtUnvani, QStringLiteral("lblUnvani"));

    grpListe = new QGroupBox(QStringLiteral("Listeleme Şekli"));
    grpListe->setObjectName(QStringLiteral("grpListe"));
    // The starting ticks leave out only the fixed faults, so the first list shows the work still
    // open. clearQuery() goes back to the same ticks for the boxes it resets; change the two
    // places together.
    chkBildirilmeyen = option(QStringLiteral("Servisi Bildirilmeyen"), QStringLiteral("chkBildirilmeyen"), true);
    chkSonucGelmeyen = option(QStringLiteral("Servis Sonucu Gelmeyen"), QStringLiteral("chkSonucGelmeyen"), true);
    chkGiderilen = option(QStringLiteral("Giderilen Arıza"), QStringLiteral("chkGiderilen"), false);
    chkTakipte = option(QStringLiteral("Takipteki Arıza"), QStringLiteral("chkTakipte"), true);
    chkServisDisi = option(QStringLiteral("Servis Dışı"), QStringLiteral("chkServisDisi"), true);
    auto *options = new QGridLayout(grpListe);
    options->addWidget(chkBildirilmeyen, 0, 0);
    options->addWidget(chkSonucGelmeyen, 1, 0);
    options->addWidget(chkGiderilen, 2, 0);
    options->addWidget(chkTakipte, 0, 1);
    options->addWidget(chkServisDisi, 1, 1);
    g->addWidget(grpListe, 0, 4, 3, 1);

    auto *queryButtons = new QVBoxLayout;
    queryButtons->addWidget(btnSorgula);
    queryButtons->addWidget(btnSorguTemizle);
    queryButtons->addStretch(1);
    g->addLayout(queryButtons, 0, 5, 3, 1);
    g->setColumnStretch(1, 1);
    g->setColumnStretch(3, 1);
    return filters.box;
}

// Builds one line per counter: a colour mark, the caption and the number that search() fills in.
// The colours are the FaultList constants, so the marks act as a legend for the list.
QWidget *TFrm_Ariza_List::buildCounters()
{
    auto *box = new QGroupBox;
    box->setObjectName(QStringLiteral("grpSayac"));
    auto *g = new QGridLayout(box);
    g->setVerticalSpacing(2);
    const auto row = [g](const QString &caption, QLabel *value, const QColor &colour) {
        // An empty QGridLayout already reports one row, so the first line lands in row 1, the next
        // in row 2 and so on. Row 0 stays empty and takes up no line.
        const int r = g->rowCount();
        auto *mark = new QLabel;
        mark->setFixedSize(12, 12);
        // The total belongs to no state and passes an invalid colour; its mark stays blank but
        // keeps the captions aligned.
        if (colour.isValid())
            mark->setStyleSheet(QStringLiteral("background:%1;border:1px solid #808080;").arg(colour.name()));
        auto *label = new QLabel(caption);
        label->setObjectName(value->objectName() + QStringLiteral("Cap"));
        g->addWidget(mark, r, 0);
        g->addWidget(label, r, 1);
        g->addWidget(value, r, 2);
    };
    lblToplamAdet = counterValue(QStringLiteral("lblToplamAdet"));
    lblBildirilmeyen = counterValue(QStringLiteral("lblBildirilmeyen"));
    lblSonucGelmeyen = counterValue(QStringLiteral("lblSonucGelmeyen"));
    lblGiderilen = counterValue(QStringLiteral("lblGiderilen"));
    lblTakipte = counterValue(QStringLiteral("lblTakipte"));
    lblServisDisi = counterValue(QStringLiteral("lblServisDisi"));
    row(QStringLiteral("Toplam Adet"), lblToplamAdet, QColor());
    // QColor::fromRgb ignores the alpha byte and gives an opaque colour, so the constants need to
    // hold only red, green and blue.
    row(QStringLiteral("Servise Bildirilmeyen"), lblBildirilmeyen, QColor::fromRgb(QRgb(FaultList::NotDispatchedColour)));
    row(QStringLiteral("Servis Sonucu Gelmeyen"), lblSonucGelmeyen, QColor::fromRgb(QRgb(FaultList::NoResultColour)));
    row(QStringLiteral("Giderilen Arıza"), lblGiderilen, QColor::fromRgb(QRgb(FaultList::FixedColour)));
    row(QStringLiteral("Takipteki Tesisler"), lblTakipte, QColor::fromRgb(QRgb(FaultList::FollowUpColour)));
    row(QStringLiteral("Servis Dışı"), lblServisDisi, QColor::fromRgb(QRgb(FaultList::OutOfServiceColour)));
    return box;
}

// Sets up the grid without a source; search() gives it one. Besides the columns here, the query
// has to deliver fields that are read by name only: TesisId, CariId, SonucAckText, Yazi and Renk.
void TFrm_Ariza_List::buildList()
{
    grdList = new DataGrid(this);
    grdList->setObjectName(QStringLiteral("grdList"));
    using Form::column;
    // The columns passed with false start hidden. KeyField has to be among the data all the same,
    // because selecting, opening and deleting go by it.
    grdList->setColumns({
        column(KeyField, QStringLiteral("Id"), -1, false),
        column(IconField, QStringLiteral("Durum"), 56),
        column(QStringLiteral("FisNo"), QStringLiteral("Fiş No"), 70),
        column(QStringLiteral("Tarih"), QStringLiteral("Kayıt Tarih"), 80),
        column(QStringLiteral("Saat"), QStringLiteral("Saat"), 50),
        column(QStringLiteral("BolgeAdi"), QStringLiteral("Bölge"), 100),
        column(QStringLiteral("CariKod"), QStringLiteral("Cari Kod"), 80),
        column(QStringLiteral("Unvani"), QStringLiteral("Ünvanı"), 180),
        column(QStringLiteral("TesisKodu"), QStringLiteral("Tesis Kodu"), 80),
        column(QStringLiteral("ProjeKodu"), QStringLiteral("Proje Kodu"), 80),
        column(QStringLiteral("TesisAdi"), QStringLiteral("Tesis Adı"), 180),
        column(QStringLiteral("PersonelAdi"), QStringLiteral("Personel Adı"), 120),
        column(QStringLiteral("SerSaat"), QStringLiteral("Servis Saati"), 115),
        column(QStringLiteral("GidisSaat"), QStringLiteral("Gidiş Saati"), 115),
        column(QStringLiteral("GelisSaat"), QStringLiteral("Geliş Saati"), 115),
        column(QStringLiteral("Durum"), QStringLiteral("Sonuç Durumu"), -1, false),
        column(QStringLiteral("DurumServisDisi"), QStringLiteral("Servis Dışı Durumu"), -1, false),
        column(QStringLiteral("SikayetAck"), QStringLiteral("Bildirilen Şikayet"), -1, false),
    });
    grdList->setFooterCount(QStringLiteral("Unvani"), QStringLiteral("Toplam Kayıt : %1"));
    grdList->gridModel()->setRowColourField(QStringLiteral("Renk"));
    // A view does not take ownership of its delegate, so the view is passed as the parent and
    // deletes it.
    grdList->view()->setItemDelegate(new FaultRowDelegate(grdList->gridModel(), grdList->view()));
    grdList->installPopup(QStringLiteral("Ariza_List39"));
}

QWidget *TFrm_Ariza_List::buildDetails()
{
    auto *box = new QWidget;
    auto *g = new QGridLayout(box);
    g->setContentsMargins(0, 0, 0, 0);
    txtSikayet = new QLineEdit;
    txtSonuc = new QLineEdit;
    for (QLineEdit *e : {txtSikayet, txtSonuc}) {
        e->setReadOnly(true);
        e->setProperty("tag", 999); // shows the current row; "Sorguyu Temizle" leaves it
    }
    txtSikayet->setObjectName(QStringLiteral("txtSikayet"));
    txtSonuc->setObjectName(QStringLiteral("txtSonuc"));
    g->addWidget(Form::caption(QStringLiteral("Bildirilen Şikayet"), txtSikayet, QStringLiteral("lblSikayet")), 0, 0);
    g->addWidget(txtSikayet, 0, 1);
    g->addWidget(Form::caption(QStringLiteral("İşlem Sonucu"), txtSonuc, QStringLiteral("lblSonuc")), 1, 0);
    g->addWidget(txtSonuc, 1, 1);
    return box;
}

// Runs over the same table as the marks in the rows. The labels are named after the state,
// lblIslem5 for state 5; there is no lblIslem4, as that state is shown as 2.
QWidget *TFrm_Ariza_List::buildLegend()
{
    auto *box = new QWidget;
    box->setObjectName(QStringLiteral("pnlLegend"));
    auto *row = new QHBoxLayout(box);
    row->setContentsMargins(0, 0, 0, 0);
    for (const Progress &p : progressStates()) {
        auto *mark = new QLabel;
        mark->setPixmap(progressMark(p.state));
        auto *text = new QLabel(p.text);
        text->setObjectName(QStringLiteral("lblIslem%1").arg(p.state));
        row->addWidget(mark);
        row->addWidget(text);
        row->addSpacing(14);
    }
    row->addStretch(1);
    return box;
}

void TFrm_Ariza_List::connectActions()
{
    // Reads the current id when it runs, not when it is connected, so the query comes back to the
    // record the user stands on at that moment. Without a current record the id is 0 and nothing
    // is selected afterwards.
    const auto again = [this] { search(grdList->currentValue(KeyField).toInt()); };
    Action::connect(btnSorgula, &QPushButton::clicked, this, again);
    Action::connect(btnSorguTemizle, &QPushButton::clicked, this, [this] { clearQuery(); });
    Action::connect(cmbBolge, &QComboBox::currentIndexChanged, this, again);
    for (QCheckBox *c : {chkBildirilmeyen, chkSonucGelmeyen, chkGiderilen, chkTakipte, chkServisDisi})
        Action::connect(c, &QCheckBox::toggled, this, again);
    connect(grdList, &DataGrid::currentRowChanged, this, [this] { showCurrent(); });
    // A plain connection, so refresh() itself goes through Action::run for its query.
    connect(tmrYenile, &QTimer::timeout, this, [this] { refresh(); });

    Action::connect(btnEkle, &QPushButton::clicked, this, {FaultScreen, Rights::Write}, [this] { add(); });
    // Opening a record asks only for the View right, by button and by row alike, while adding
    // needs Write and deleting needs Delete.
    Action::connect(btnDegistir, &QPushButton::clicked, this, {FaultScreen, Rights::View}, [this] { change(); });
    Action::connect(grdList, &DataGrid::rowActivated, this, {FaultScreen, Rights::View}, [this] { change(); });
    Action::connect(btnSil, &QPushButton::clicked, this, {FaultScreen, Rights::Delete}, [this] { remove(); });
    Action::connect(btnTesis, &QPushButton::clicked, this, {FaultScreen, Rights::View}, [this] { openSite(); });
    Action::connect(btnRaporlar, &QPushButton::clicked, this, {FaultScreen, Rights::Report}, [this] { print(); });
    connect(btnKapat, &QPushButton::clicked, this, &QDialog::reject);
}

// The first query runs before the timer starts, so the first refresh comes a full period after it.
void TFrm_Ariza_List::prepareForShow()
{
    TFrm_Inherited::prepareForShow();
    Action::run([this] { search(); });
    tmrYenile->start();
}

// On a running timer QTimer begins the new period at once; a stopped timer stays stopped and uses
// the period at its next start.
void TFrm_Ariza_List::setRefreshInterval(int ms)
{
    tmrYenile->setInterval(ms);
}

// Only reads the inputs. Texts go on untrimmed, and an empty date goes on as an invalid QDate.
FaultList::Filter TFrm_Ariza_List::filter() const
{
    FaultList::Filter f;
    f.from = dtTarih1->value();
    f.to = dtTarih2->value();
    f.number = txtFisNo->text();
    f.siteName = txtTesisAdi->text();
    f.customerCode = txtCariKodu->text();
    f.customerTitle = txtUnvani->text();
    f.regionId = cmbBolge->selectedId();
    f.notDispatched = chkBildirilmeyen->isChecked();
    f.noResult = chkSonucGelmeyen->isChecked();
    f.fixed = chkGiderilen->isChecked();
    f.followUp = chkTakipte->isChecked();
    f.outOfService = chkServisDisi->isChecked();
    return f;
}

// The filter is read once and used for the list and the counters, so both answer the same question
// even though they are separate queries. The record is selected only after reload(), since the
// rows it is looked up in come from there.
void TFrm_Ariza_List::search(int selectId)
{
    const FaultList::Filter f = filter();
    grdList->setSource(FaultList::listSource(f));
    grdList->reload();
    if (selectId)
        grdList->selectWhere(KeyField, selectId);
    showTotal();
    const FaultList::Counters c = FaultList::counters(*TDataModul::instance(), f);
    lblBildirilmeyen->setText(QString::number(c.notDispatched));
    lblSonucGelmeyen->setText(QString::number(c.noResult));
    lblGiderilen->setText(QString::number(c.fixed));
    lblTakipte->setText(QString::number(c.followUp));
    lblServisDisi->setText(QString::number(c.outOfService));
    // Called directly instead of relying on currentRowChanged: after a reload the same row
    // position can hold another record or changed texts.
    showCurrent();
}

// Shows the rows loaded so far and calls itself every 200 ms while the grid still loads. A list of
// 1000 rows that has 200 so far shows 200 first and ends at 1000. With this as the context object,
// a pending call is dropped when the window is destroyed.
void TFrm_Ariza_List::showTotal()
{
    lblToplamAdet->setText(QString::number(grdList->gridModel()->dataRowCount()));
    // A long list comes in parts: the total follows until its last row.
    if (grdList->isLoading())
        QTimer::singleShot(200, this, [this] { showTotal(); });
}

// Resets inputs without a query for each of them and then runs a single search(). The inner block
// matters: the blockers have to be gone before the search.
void TFrm_Ariza_List::clearQuery()
{
    {
        // A changed tick would start a search through toggled. With fixed faults ticked and
        // follow-ups unticked, the reset would query twice before the real search. The date and
        // text fields have no such connection. QSignalBlocker cannot be copied, hence the shared
        // pointers in the list.
        const QList<QWidget *> quiet{cmbBolge, chkBildirilmeyen, chkSonucGelmeyen, chkGiderilen, chkTakipte};
        QList<std::shared_ptr<QSignalBlocker>> blockers;
        for (QWidget *w : quiet)
            blockers << std::make_shared<QSignalBlocker>(w);
        dtTarih1->clearDate();
        dtTarih2->clearDate();
        for (QLineEdit *e : {txtFisNo, txtTesisAdi, txtCariKodu, txtUnvani})
            e->clear();
        // "Servis Dışı" keeps its tick.
        chkBildirilmeyen->setChecked(true);
        chkSonucGelmeyen->setChecked(true);
        chkGiderilen->setChecked(false);
        chkTakipte->setChecked(true);
    }
    // These are filters held by the grid itself, which filter() does not cover; they are dropped
    // before the new query.
    grdList->setFilters({});
    search(grdList->currentValue(KeyField).toInt());
}

// The timer goes on while the window is hidden, so a tick is skipped here instead of querying for
// a list nobody sees.
void TFrm_Ariza_List::refresh()
{
    if (!isVisible())
        return;
    Action::run([this] { search(grdList->currentValue(KeyField).toInt()); });
}

// Fills the two lines below the list, or empties them when there is no current row, so texts of an
// earlier record do not stay behind.
void TFrm_Ariza_List::showCurrent()
{
    const bool row = grdList->currentRowIndex() >= 0;
    txtSikayet->setText(row ? grdList->currentValue(QStringLiteral("SikayetAck")).toString() : QString());
    txtSonuc->setText(row ? grdList->currentValue(QStringLiteral("SonucAckText")).toString() : QString());
    // setText leaves the cursor at the end and would scroll a long text there; position 0 shows
    // its beginning.
    txtSikayet->setCursorPosition(0);
    txtSonuc->setCursorPosition(0);
}

// A modal window runs its own event loop, in which the timer would go on firing. The guard starts
// it again also when fn throws. It restarts only a timer that ran before, and then with a full
// period.
void TFrm_Ariza_List::holdingRefresh(const std::function<void()> &fn)
{
    const bool running = tmrYenile->isActive();
    tmrYenile->stop();
    const auto restart = qScopeGuard([this, running] {
        if (running)
            tmrYenile->start();
    });
    fn();
}

// The opener reports only that something was saved, not the new id, so the newest fault is asked
// for and selected. After a cancel the list is left as it is.
void TFrm_Ariza_List::add()
{
    holdingRefresh([this] {
        if (faultOpener()(this, 0, 0))
            search(FaultList::newestFault(*TDataModul::instance()));
    });
}

// The id is taken before the window opens and used again for the search, so the list returns to
// the edited record. Id 0 means there is no current record.
void TFrm_Ariza_List::change()
{
    const int id = grdList->currentValue(KeyField).toInt();
    if (id == 0)
        return;
    holdingRefresh([this, id] {
        if (faultOpener()(this, id, grdList->currentValue(QStringLiteral("TesisId")).toInt()))
            search(id);
    });
}

// The search runs without an id, as the record to stand on is gone. It is reached only when
// removeRecord() returns normally.
void TFrm_Ariza_List::remove()
{
    const int id = grdList->currentValue(KeyField).toInt();
    if (id == 0)
        return;
    if (Dialogs::messageBox(Dialogs::DeleteQuestion, Dialogs::Question) != Dialogs::Yes)
        return;
    // a refusal (an invoiced line, a definition in use) is shown by the action and leaves the list as it is
    ServiceRecords::removeRecord(*TDataModul::instance(), id);
    search();
}

// The list is queried again whatever the window returns, because its result is not looked at. A
// row without a site opens nothing.
void TFrm_Ariza_List::openSite()
{
    const int siteId = grdList->currentValue(QStringLiteral("TesisId")).toInt();
    if (siteId == 0)
        return;
    const int current = grdList->currentValue(KeyField).toInt();
    holdingRefresh([&] {
        WindowCatalog::exec(this, SiteWindow,
                            QVariantMap{{QStringLiteral("TesisId"), siteId},
                                        {QStringLiteral("CariId"), grdList->currentValue(QStringLiteral("CariId")).toInt()},
                                        {QStringLiteral("SablonTesisId"), 0}});
    });
    search(current);
}

void TFrm_Ariza_List::print()
{
    // A list that is still loading may have no rows yet, so it counts as empty only once loading
    // has ended.
    if (grdList->gridModel()->dataRowCount() == 0 && !grdList->isLoading()) {
        Dialogs::warning(QStringLiteral("Yazdırılacak Kayıt Bulunamadı!"));
        return;
    }
    holdingRefresh([this] {
        Report::DataSets data;
        const QString main = QStringLiteral("Ariza");
        data.add(ReportLauncher::gridDataSet(main, grdList, {}));
        // The lines are tied to their fault by KeyField on both sides, so the report can group
        // them under the record of the main set.
        data.add(ReportLauncher::detailDataSet(
            main, {QStringLiteral("ArizaDetay"), FaultList::reportLinesSql(), KeyField, KeyField}, grdList, {}));
        ReportLauncher::openReportList(this, ServiceRecords::FaultReport, data);
    });
}
