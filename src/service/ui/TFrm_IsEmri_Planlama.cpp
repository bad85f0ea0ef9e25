/*
 * Plans a month's maintenance in one window: the upper grid lists the staff with their figures for
 * the chosen year and month, the lower one the sites of the current staff row. A change of year,
 * month or staff box reloads the staff, which resets the ticks and then reloads the sites; the
 * site filters reload the lower grid alone. The ticks choose whose plans are made or deleted,
 * while the current row decides whose sites are shown and reordered. Writes go through the
 * Planning functions with ids read from the grids, and the lists are then loaded again rather than
 * patched in place. Questions and warnings come before the write, so a refusal leaves the data as
 * it was.
 */
#include "service/ui/TFrm_IsEmri_Planlama.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDrag>
#include <QDropEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QMouseEvent>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QSplitter>
#include <QVBoxLayout>

#include <functional>

#include "frame/DataModule.h"
#include "frame/Dialogs.h"
#include "frame/Rights.h"
#include "frame/Session.h"
#include "frame/TextHelpers.h"
#include "frame/ui/Action.h"
#include "frame/ui/DataGrid.h"
#include "frame/ui/Editors.h"
#include "frame/ui/Form.h"
#include "frame/ui/LookupCombo.h"
#include "frame/ui/OverlayPanel.h"
#include "masterdata/Lookups.h"
#include "masterdata/ui/DropDowns.h"
#include "service/FaultSite.h"
#include "service/ui/RecordWindows.h"

namespace {

using Planning::Screen;
using Planning::SiteKeyField;
using Planning::StaffKeyField;
using Planning::TickField;

const QString NameField = QStringLiteral("AdiSoyadi");
// The format marks a drag as started by this window's site list. The payload is a dummy byte,
// because the drop handler takes the sites from the grid's selection and not from the drag data.
const QString MimeType = QStringLiteral("application/x-vinkoral-planning-sites");

TDataModul &dm() { return *TDataModul::instance(); }

// The inspection label's colours on the "Etiket" cell.
class LabelDelegate : public RecordWindows::ModelDelegate
{
public:
    using ModelDelegate::ModelDelegate;

protected:
    // Selected cells are left alone so that the selection colour stays readable over the label
    // colour. Other fields return at once and keep what the base delegate gave them.
    void styleCell(QStyleOptionViewItem *option, int row, const QString &field) const override
    {
        if (field != QLatin1String("Etiket") || (option->state & QStyle::State_Selected))
            return;
        // KontrolRenk is read by field name and is not among the columns set for the grid. A null
        // value converts to 0 and is passed on as colour number 0.
        const Planning::LabelColours c = Planning::labelColours(m_model->value(row, QStringLiteral("KontrolRenk")).toInt());
        option->backgroundBrush = QColor::fromRgb(QRgb(c.background));
        option->palette.setColor(QPalette::Text, QColor::fromRgb(QRgb(c.text)));
    }
};

// Dragging selected sites of the list onto another site: the view starts the drag itself (the
// grid's rows are not draggable items) and reports the drop; the window writes the new order.
class SiteDrag : public QObject
{
public:
    // The view becomes the parent and deletes the filter with itself, which is why the window can
    // create one without keeping the pointer. The callback may therefore use the window only while
    // the view lives.
    SiteDrag(QTableView *view, std::function<void(int targetRow)> dropped)
        : QObject(view)
        , m_view(view)
        , m_dropped(std::move(dropped))
    {
        // Mouse and drop events of an item view arrive at its viewport, so a filter on the view
        // itself would miss them. Without setAcceptDrops the viewport would get no drag events at
        // all.
        view->viewport()->installEventFilter(this);
        view->viewport()->setAcceptDrops(true);
    }

protected:
    // Returning false hands the event on to the view, so a press still selects rows as usual.
    // Returning true keeps it from the view, which is done once a drag has run and for the drag
    // and drop events handled here.
    bool eventFilter(QObject *, QEvent *event) override
    {
        switch (event->type()) {
        case QEvent::MouseButtonPress: {
            auto *e = static_cast<QMouseEvent *>(event);
            // A left press arms the drag by storing its position. Another button stores (-1, -1),
            // the mark for "no drag pending" that the move branch tests through x() < 0.
            m_pressedAt = e->button() == Qt::LeftButton ? e->position().toPoint() : QPoint(-1, -1);
            return false;
        }
        case QEvent::MouseMove: {
            auto *e = static_cast<QMouseEvent *>(event);
            // A drag starts only with the left button held, a stored press and enough distance,
            // measured as horizontal plus vertical pixels. With a start distance of 10, moving 4
            // across and 3 down counts as 7 and is still a click; 7 and 3 makes 10 and starts the
            // drag.
            if (!(e->buttons() & Qt::LeftButton) || m_pressedAt.x() < 0
                || (e->position().toPoint() - m_pressedAt).manhattanLength() < QApplication::startDragDistance())
                return false;
            // Disarmed before exec(), which runs its own event loop until the drop. Later moves
            // cannot start a second drag until the next left press.
            m_pressedAt = QPoint(-1, -1);
            auto *drag = new QDrag(m_view);
            auto *data = new QMimeData;
            data->setData(MimeType, QByteArray("1"));
            // The drag object takes ownership of the mime data, so it is not deleted here.
            drag->setMimeData(data);
            drag->exec(Qt::MoveAction);
            return true;
        }
        case QEvent::DragEnter:
        case QEvent::DragMove: {
            // Enter and move events derive from QDropEvent, so one cast serves both. The drag is
            // taken only with this window's format and over an existing row; the empty area below
            // the last row refuses it.
            auto *e = static_cast<QDropEvent *>(event);
            if (e->mimeData()->hasFormat(MimeType) && m_view->indexAt(e->position().toPoint()).isValid())
                e->acceptProposedAction();
            else
                e->ignore();
            return true;
        }
        case QEvent::Drop: {
            auto *e = static_cast<QDropEvent *>(event);
            const QModelIndex at = m_view->indexAt(e->position().toPoint());
            // The drag is told that no action took place, because the callback has the new order
            // stored and reloads the list. Qt then has no move of rows to finish on the source
            // side.
            e->setDropAction(Qt::IgnoreAction);
            e->accept();
            // The row is a position in the view, not in the data; the receiver has to map it
            // before it reads a value.
            if (at.isValid())
                m_dropped(at.row());
            return true;
        }
        default:
            return false;
        }
    }

private:
    QTableView *m_view;
    std::function<void(int)> m_dropped;
    QPoint m_pressedAt{-1, -1};
};

// Makes the right-aligned value label of one figure. It has no parent yet and gets one when the
// layout holding it is installed in the panel.
QLabel *figureLabel(const QString &name, const QString &hint)
{
    auto *l = new QLabel;
    l->setObjectName(name);
    l->setToolTip(hint);
    l->setMinimumWidth(60);
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return l;
}

// field is the column name in the staff data, caption the heading and hint the explanation shown
// to the user.
struct Figure
{
    QString field, caption, hint;
};

// Both the staff grid's columns and the labels of the detail panel are built from this list, so a
// figure added here appears in both. Its order matters, because showDetails pairs the entries with
// m_figures by index.
const QList<Figure> &figures()
{
    // Built on first use and shared afterwards. The formulas in the hints are text only; the
    // numbers themselves come ready from the staff source, so a changed calculation needs its hint
    // changed here by hand.
    static const QList<Figure> list{
        {QStringLiteral("GunlukBakim"), QStringLiteral("Günlük"), QStringLiteral("Personelin bir günde yapabileceği bakım sayısı")},
        {QStringLiteral("TakvimGun"), QStringLiteral("İş Günü"),
         QStringLiteral("Takvimdeki iş günleri (içinde bulunulan ayda bugünden itibaren)")},
        {QStringLiteral("AylikBakim"), QStringLiteral("Aylık Yapabileceği Bakım "), QStringLiteral("Günlük × İş Günü")},
        {QStringLiteral("TToplam"), QStringLiteral("Toplam Bakım(Tesis) Sayısı"),
         QStringLiteral("Personelin bakım müşterilerine ait tüm tesisleri")},
        {QStringLiteral("TServisDisi"), QStringLiteral("Servis Dışı Tesis Sayısı"), QStringLiteral("Servis dışı olan tesisler")},
        {QStringLiteral("TSFesih"), QStringLiteral("S.Fesih Edilen Tesis Sayısı"), QStringLiteral("Sözleşmesi fesih edilen tesisler")},
        {QStringLiteral("TBakim"), QStringLiteral("Bakım Yapılacak Tesis Sayısı"), QStringLiteral("Bu ay bakımı yapılacak tesisler")},
        {QStringLiteral("TEmir"), QStringLiteral("Planlanan Kayıt(Emir) Sayısı"), QStringLiteral("Bu ay için planlanmış kayıtlar")},
        {QStringLiteral("TKalan"), QStringLiteral("Kalan"), QStringLiteral("Toplam − Servis Dışı − S.Fesih − Planlanan")},
        {QStringLiteral("TFazla"), QStringLiteral("Fazla"),
         QStringLiteral("Toplam − Servis Dışı − S.Fesih − Aylık Yapabileceği Bakım (Günlük sayı girilmişse)")},
    };
    return list;
}

} // namespace

// The order counts: the widgets are made first, then the stored switches are put into the boxes,
// and the signals are connected last. No data is queried here; that waits for prepareForShow.
TFrm_IsEmri_Planlama::TFrm_IsEmri_Planlama(QWidget *parent)
    : TFrm_Inherited(parent)
{
    setObjectName(QStringLiteral("Frm_IsEmri_Planlama"));
    setRightsScreen(Screen);
    setWindowTitle(QStringLiteral("İş Emri - Bakım Planlama"));

    auto *split = new QSplitter(Qt::Vertical);
    split->setObjectName(QStringLiteral("splPlanlama"));
    split->addWidget(buildStaffPart());
    split->addWidget(buildSitePart());
    // Extra height is shared 2 to 3, so of 100 additional pixels about 40 go to the staff and 60
    // to the sites.
    split->setStretchFactor(0, 2);
    split->setStretchFactor(1, 3);

    btnBakimPlanla = Form::button(QStringLiteral("Bakım\rPlanla"), QStringLiteral("btnBakimPlanla"));
    btnPersonelPlanSil = Form::button(QStringLiteral("Personel\rPlanı Sil"), QStringLiteral("btnPersonelPlanSil"));
    btnAylikPlanSil = Form::button(QStringLiteral("Aylık\rPlanı Sil"), QStringLiteral("btnAylikPlanSil"));
    btnAylikPlanSil->setToolTip(QStringLiteral("Tüm Personellerin Planını Sil"));
    btnKapat = Form::button(QStringLiteral("Kapat"), QStringLiteral("btnKapat"));

    auto *root = new QVBoxLayout(this);
    root->addWidget(split, 1);
    root->addLayout(Form::buttonRow({btnBakimPlanla, btnPersonelPlanSil, btnAylikPlanSil}, {btnKapat}));
    resize(1280, 860);

    // The panels are children of the window but are not added to its layout, so they take no room
    // from the lists and appear when showOver is called.
    buildDetailPanel();
    buildUpdatePanel();
    buildFreePanel();
    buildProgressPanel();

    // Four of the five site switches are restored from the file that mayClose writes. The red
    // label box is not stored and starts unticked. As nothing is connected yet, setChecked sets
    // off no reload.
    const Planning::Switches s = Planning::readSwitches(Planning::switchesFile());
    chkServisDisi->setChecked(s.outOfService);
    chkLimit1->setChecked(s.limit1);
    chkLimit2->setChecked(s.limit2);
    chkSozlesme->setChecked(s.contractEnded);
    connectActions();
}

QWidget *TFrm_IsEmri_Planlama::buildStaffPart()
{
    spnYil = new QSpinBox;
    spnYil->setObjectName(QStringLiteral("spnYil"));
    // The range must be set before the value: a new spin box ends at 99, so a year such as 2024
    // would be cut down to 99.
    spnYil->setRange(2000, 2100);
    // The year chosen at login wins; the current year is used only when the login holds none.
    spnYil->setValue(Session::login().year > 0 ? Session::login().year : m_today.year());
    cmbAy = new QComboBox;
    cmbAy->setObjectName(QStringLiteral("cmbAy"));
    // Each entry carries its month number as data, since the index is one lower. Code that needs
    // the month reads currentData(), so June gives 6 while its index is 5.
    for (int m = 1; m <= 12; ++m)
        cmbAy->addItem(TextHelpers::monthNameMixed(m), m);
    cmbAy->setCurrentIndex(m_today.month() - 1);
    cmbHazirlayan = Form::lookupCombo(QStringLiteral("cmbHazirlayan"));
    chkPlanlanacak = new QCheckBox(QStringLiteral("Tüm Personel"));
    chkPlanlanacak->setObjectName(QStringLiteral("chkPlanlanacak"));
    btnTumunuSec = Form::button(QStringLiteral("Tümünü Seç"), QStringLiteral("btnTumunuSec"));
    btnHicbiriniSecme = Form::button(QStringLiteral("Hiçbirini Seçme"), QStringLiteral("btnHicbiriniSecme"));
    btnDetaylar = Form::button(QStringLiteral("Detaylar"), QStringLiteral("btnDetaylar"));

    auto *head = new QHBoxLayout;
    head->addWidget(Form::caption(QStringLiteral("Yıl"), spnYil, QStringLiteral("lblYil")));
    head->addWidget(spnYil);
    head->addWidget(Form::caption(QStringLiteral("Ay"), cmbAy, QStringLiteral("lblAy")));
    head->addWidget(cmbAy);
    head->addWidget(Form::caption(QStringLiteral("Hazırlayan"), cmbHazirlayan, QStringLiteral("lblHazirlayan")));
    head->addWidget(cmbHazirlayan, 1);
    head->addSpacing(12);
    head->addWidget(chkPlanlanacak);
    head->addStretch(1);
    head->addWidget(btnTumunuSec);
    head->addWidget(btnHicbiriniSecme);
    head->addWidget(btnDetaylar);

    grdPersonel = new DataGrid(this);
    grdPersonel->setObjectName(QStringLiteral("grdPersonel"));
    using Form::column;
    // The tick is an ordinary field of the row holding 1 or 0. tickAll writes it and tickedStaff
    // reads it, so the column needs the same field name as both.
    GridColumn tick = column(TickField, QStringLiteral("Seç"), 40);
    tick.checkBox = true;
    QList<GridColumn> columns{column(StaffKeyField, QStringLiteral("Id"), -1, false), tick,
                              column(NameField, QStringLiteral("Personel"), 170)};
    // The figure columns follow the name in the order of figures(), the same one the detail panel
    // uses.
    for (const Figure &f : figures())
        columns << column(f.field, f.caption, 95);
    grdPersonel->setColumns(columns);
    grdPersonel->gridModel()->setEditableChecks(true);
    grdPersonel->installPopup(QStringLiteral("IsEmri_Planlama_Personel"));

    auto *box = new QWidget;
    auto *v = new QVBoxLayout(box);
    v->setContentsMargins(0, 0, 0, 0);
    v->addLayout(head);
    v->addWidget(grdPersonel, 1);
    return box;
}

// Builds the filters, the site grid and its buttons as a widget without a parent; the splitter in
// the constructor takes it over.
QWidget *TFrm_IsEmri_Planlama::buildSitePart()
{
    auto *title = new QLabel(QStringLiteral("Bakım Planması Yapılacak Tesisler"));
    title->setObjectName(QStringLiteral("lblTesisler"));
    title->setStyleSheet(QStringLiteral("QLabel { font-weight: bold; }"));
    cmbBolge = Form::lookupCombo(QStringLiteral("cmbBolge"));
    txtCariKodu = Form::filterEdit(QStringLiteral("txtCariKodu"));
    txtUnvani = Form::filterEdit(QStringLiteral("txtUnvani"));
    txtTesisAdi = Form::filterEdit(QStringLiteral("txtTesisAdi"));
    const auto check = [](const QString &caption, const QString &name) {
        auto *c = new QCheckBox(caption);
        c->setObjectName(name);
        return c;
    };
    chkSozlesme = check(QStringLiteral("Sözleşmesi Bitenleri Göster"), QStringLiteral("chkSozlesme"));
    chkServisDisi = check(QStringLiteral("Servis Dışı Asansörleri Dahil Et"), QStringLiteral("chkServisDisi"));
    chkKirmiziEtiket = check(QStringLiteral("Kırmızı Etiketli Asansörleri Dahil Et"), QStringLiteral("chkKirmiziEtiket"));
    chkLimit1 = check(QStringLiteral("Risk Limit 1 Geçenleri Dahil Et"), QStringLiteral("chkLimit1"));
    chkLimit2 = check(QStringLiteral("Risk Limit 2 Geçenleri Dahil Et"), QStringLiteral("chkLimit2"));

    RecordWindows::FilterBox filters;
    filters.cell(0, 0, QStringLiteral("Bölge"), cmbBolge, QStringLiteral("lblBolge"));
    filters.cell(0, 1, QStringLiteral("Cari Kodu"), txtCariKodu, QStringLiteral("lblCariKodu"));
    filters.cell(0, 2, QStringLiteral("Cari Ünvanı"), txtUnvani, QStringLiteral("lblUnvani"));
    filters.cell(0, 3, QStringLiteral("Tesis Adı"), txtTesisAdi, QStringLiteral("lblTesisAdi"));
    auto *switches = new QHBoxLayout;
    for (QCheckBox *c : {chkSozlesme, chkServisDisi, chkKirmiziEtiket, chkLimit1, chkLimit2})
        switches->addWidget(c);
    switches->addStretch(1);
    // The switches sit in the second row across all eight columns of the four caption and editor
    // pairs. The odd columns hold the editors and take the spare width, so the captions stay
    // narrow.
    filters.grid->addLayout(switches, 1, 0, 1, 8);
    for (int c : {1, 3, 5, 7})
        filters.grid->setColumnStretch(c, 1);

    grdTesis = new DataGrid(this);
    grdTesis->setObjectName(QStringLiteral("grdTesis"));
    using Form::column;
    grdTesis->setColumns({
        column(SiteKeyField, QStringLiteral("Id"), -1, false),
        column(QStringLiteral("Sira"), QStringLiteral("Tesis Sıra"), 65),
        column(QStringLiteral("CariKod"), QStringLiteral("Cari Kodu"), 80),
        column(QStringLiteral("Unvani"), QStringLiteral("Ünvanı"), 190),
        column(QStringLiteral("TesisKodu"), QStringLiteral("Tesis Kodu"), 75),
        column(QStringLiteral("TesisAdi"), QStringLiteral("Tesis Adı"), 190),
        column(QStringLiteral("BolgeAdi"), QStringLiteral("Bölge"), 110),
        column(QStringLiteral("Etiket"), QStringLiteral("Etiket"), 70),
        column(QStringLiteral("ServisDisi"), QStringLiteral("Servis Dışı"), 70),
        column(QStringLiteral("SBaslama"), QStringLiteral("Sözl.Başlama"), 85),
        column(QStringLiteral("SBitis"), QStringLiteral("Sözl.Bitiş"), 85),
        column(QStringLiteral("Adres"), QStringLiteral("Adres"), 220),
    });
    grdTesis->setFooterCount(QStringLiteral("Unvani"), QStringLiteral("Toplam Tesis : %1"));
    // A view does not own its delegate, so the delegate is given the view as parent to be deleted
    // with it.
    grdTesis->view()->setItemDelegate(new LabelDelegate(grdTesis->gridModel(), grdTesis->view()));
    // Several sites can be marked at once, which dragging, the bulk update and the free planning
    // rely on through selectedSites.
    grdTesis->view()->setSelectionMode(QAbstractItemView::ExtendedSelection);
    grdTesis->installPopup(QStringLiteral("IsEmri_Planlama_Tesis"));
    // Runs when sites are dropped on a row. The view row is mapped to its data row, and a negative
    // result means there is no site behind it. Target and selection are read before the action
    // starts and are captured by value, so what is written is what was marked at the drop.
    new SiteDrag(grdTesis->view(), [this](int viewRow) {
        const int row = grdTesis->gridModel()->dataRow(viewRow);
        if (row < 0)
            return;
        const int target = grdTesis->gridModel()->value(row, SiteKeyField).toInt();
        const QList<int> sites = selectedSites();
        Action::run({Screen, Rights::Write}, [this, sites, target] { dropSites(sites, target); });
    });

    btnSiraNo = Form::button(QStringLiteral("Sıra No Değiştir"), QStringLiteral("btnSiraNo"));
    btnYenidenSirala = Form::button(QStringLiteral("Yeniden Sırala"), QStringLiteral("btnYenidenSirala"));
    btnBolgeSirala = Form::button(QStringLiteral("Bölge Sırala"), QStringLiteral("btnBolgeSirala"));
    btnTesisGuncelle = Form::button(QStringLiteral("Tesis Güncelle"), QStringLiteral("btnTesisGuncelle"));
    btnSerbestPlanlama = Form::button(QStringLiteral("Serbest Planlama"), QStringLiteral("btnSerbestPlanlama"));

    auto *box = new QWidget;
    auto *v = new QVBoxLayout(box);
    v->setContentsMargins(0, 0, 0, 0);
    v->addWidget(title);
    v->addWidget(filters.box);
    v->addWidget(grdTesis, 1);
    v->addLayout(Form::buttonRow({btnSiraNo, btnYenidenSirala, btnBolgeSirala}, {btnTesisGuncelle, btnSerbestPlanlama}));
    return box;
}

// Creates one row per figure and fills m_figures in the same order. It must run once only, since a
// second run would append further labels and showDetails would go on writing to the first ones.
void TFrm_IsEmri_Planlama::buildDetailPanel()
{
    pnlDetay = new OverlayPanel(QStringLiteral("Detaylar"), this);
    pnlDetay->setObjectName(QStringLiteral("pnlDetay"));
    lblDetayPersonel = new QLabel;
    lblDetayPersonel->setObjectName(QStringLiteral("lblDetayPersonel"));
    lblDetayPersonel->setStyleSheet(QStringLiteral("QLabel { font-weight: bold; }"));
    auto *grid = new QGridLayout;
    for (const Figure &f : figures()) {
        QLabel *value = figureLabel(QStringLiteral("lblDeger") + f.field, f.hint);
        // Taken once per figure, because adding the first widget makes rowCount() grow and the
        // three parts would land on different rows. An empty grid already counts one row, so the
        // first figure goes to row 1.
        const int row = grid->rowCount();
        // One caption ends in a space, which is trimmed here so that the colon follows at the same
        // distance everywhere.
        auto *caption = new QLabel(f.caption.trimmed() + QStringLiteral(" :"));
        caption->setObjectName(QStringLiteral("lblBaslik") + f.field);
        caption->setToolTip(f.hint);
        auto *hint = new QLabel(f.hint);
        hint->setObjectName(QStringLiteral("lblIpucu") + f.field);
        hint->setStyleSheet(QStringLiteral("QLabel { color: #606060; }"));
        grid->addWidget(caption, row, 0);
        grid->addWidget(value, row, 1);
        grid->addWidget(hint, row, 2);
        m_figures << value;
    }
    spnGunlukBakim = new QSpinBox;
    spnGunlukBakim->setObjectName(QStringLiteral("spnGunlukBakim"));
    // Zero is allowed. A stored number above 999 would be shown as 999, and saving would then
    // write that.
    spnGunlukBakim->setRange(0, 999);
    btnGunlukKaydet = Form::button(QStringLiteral("Günlük Bakım Sayısını Güncelle"), QStringLiteral("btnGunlukKaydet"));
    auto *capacity = new QHBoxLayout;
    capacity->addWidget(Form::caption(QStringLiteral("Günlük Bakım Sayısı"), spnGunlukBakim, QStringLiteral("lblGunlukBakim")));
    capacity->addWidget(spnGunlukBakim);
    capacity->addWidget(btnGunlukKaydet);
    capacity->addStretch(1);
    btnTakvim = Form::button(QStringLiteral("Takvim"), QStringLiteral("btnTakvim"));
    btnDetayKapat = Form::button(QStringLiteral("Kapat"), QStringLiteral("btnDetayKapat"));
    pnlDetay->content()->addWidget(lblDetayPersonel);
    pnlDetay->content()->addLayout(grid);
    pnlDetay->content()->addLayout(capacity);
    pnlDetay->content()->addLayout(Form::buttonRow({btnTakvim}, {btnDetayKapat}));
    pnlDetay->setMinimumWidth(620);
}

// Each tick box decides whether the choice beside it is applied. The combos stay empty here and
// are filled by showUpdate at each opening, so the choices are current.
void TFrm_IsEmri_Planlama::buildUpdatePanel()
{
    pnlTesisGuncelle = new OverlayPanel(QStringLiteral("Tesis Güncelle"), this);
    pnlTesisGuncelle->setObjectName(QStringLiteral("pnlTesisGuncelle"));
    auto *grid = new QGridLayout;
    chkYeniPersonel = new QCheckBox(QStringLiteral("Bakım Personeli"));
    chkYeniPersonel->setObjectName(QStringLiteral("chkYeniPersonel"));
    cmbYeniPersonel = Form::lookupCombo(QStringLiteral("cmbYeniPersonel"));
    chkYeniBolge = new QCheckBox(QStringLiteral("Bölge"));
    chkYeniBolge->setObjectName(QStringLiteral("chkYeniBolge"));
    cmbYeniBolge = Form::lookupCombo(QStringLiteral("cmbYeniBolge"));
    grid->addWidget(chkYeniPersonel, 0, 0);
    grid->addWidget(cmbYeniPersonel, 0, 1);
    grid->addWidget(chkYeniBolge, 1, 0);
    grid->addWidget(cmbYeniBolge, 1, 1);
    btnGuncelle = Form::button(QStringLiteral("Güncelle"), QStringLiteral("btnGuncelle"));
    btnGuncelleVazgec = Form::button(QStringLiteral("Vazgeç"), QStringLiteral("btnGuncelleVazgec"));
    pnlTesisGuncelle->content()->addLayout(grid);
    pnlTesisGuncelle->content()->addLayout(Form::buttonRow({}, {btnGuncelle, btnGuncelleVazgec}));
    pnlTesisGuncelle->setMinimumWidth(420);
}

// Only builds the inputs; showFree fills the lists and sets the defaults each time the panel
// opens.
void TFrm_IsEmri_Planlama::buildFreePanel()
{
    pnlSerbest = new OverlayPanel(QStringLiteral("Serbest Planlama"), this);
    pnlSerbest->setObjectName(QStringLiteral("pnlSerbest"));
    auto *grid = new QGridLayout;
    dtpPlanTarih = Form::addRow(grid, QStringLiteral("Plan Tarihi"), new DateEdit, QStringLiteral("dtpPlanTarih"));
    cmbSerbestHazirlayan = Form::addRow(grid, QStringLiteral("Hazırlayan"), new LookupCombo, QStringLiteral("cmbSerbestHazirlayan"));
    cmbSerbestPersonel = Form::addRow(grid, QStringLiteral("Bakım Personeli"), new LookupCombo, QStringLiteral("cmbSerbestPersonel"));
    btnSerbestKaydet = Form::button(QStringLiteral("Kaydet"), QStringLiteral("btnSerbestKaydet"));
    btnSerbestVazgec = Form::button(QStringLiteral("Vazgeç"), QStringLiteral("btnSerbestVazgec"));
    pnlSerbest->content()->addLayout(grid);
    pnlSerbest->content()->addLayout(Form::buttonRow({}, {btnSerbestKaydet, btnSerbestVazgec}));
    pnlSerbest->setMinimumWidth(420);
}

// The panel has no button and is left out of escapePressed: plan() shows it and must hide it again
// on every way out, errors included.
void TFrm_IsEmri_Planlama::buildProgressPanel()
{
    pnlIslem = new OverlayPanel(QStringLiteral("Bakım Planlama İşlemi Yapılırken Lütfen Bekleyiniz"), this);
    pnlIslem->setObjectName(QStringLiteral("pnlIslem"));
    lblIslem = new QLabel;
    lblIslem->setObjectName(QStringLiteral("lblIslem"));
    lblIslem->setMinimumWidth(420);
    pnlIslem->content()->addWidget(lblIslem);
}

// All four panels pass this one list to showOver. A new button on the main part belongs here too,
// so that it is treated like the others while a panel is open.
QList<QWidget *> TFrm_IsEmri_Planlama::mainWidgets() const
{
    return {grdPersonel, grdTesis, btnBakimPlanla, btnPersonelPlanSil, btnAylikPlanSil, btnKapat, btnSiraNo,
            btnYenidenSirala, btnBolgeSirala, btnTesisGuncelle, btnSerbestPlanlama, btnTumunuSec, btnHicbiriniSecme,
            btnDetaylar};
}

// Handlers that write to the plans, sites or capacities are connected with the write right.
// Ticking, details, the calendar and the region window need no such right at this point.
void TFrm_IsEmri_Planlama::connectActions()
{
    // Both helpers read the current id at the moment they run, before the reload replaces the
    // rows, so the user stays on the same person or site if it is still listed.
    const auto staffAgain = [this] { reloadStaff(currentStaff()); };
    const auto sitesAgain = [this] { reloadSites(grdTesis->currentValue(SiteKeyField).toInt()); };
    Action::connect(spnYil, &QSpinBox::valueChanged, this, staffAgain);
    Action::connect(cmbAy, &QComboBox::currentIndexChanged, this, staffAgain);
    // The caption names the list now shown: all staff when unticked, the staff to be planned when
    // ticked. The reload then queries with the new state.
    Action::connect(chkPlanlanacak, &QCheckBox::toggled, this, [this] {
        chkPlanlanacak->setText(chkPlanlanacak->isChecked() ? QStringLiteral("Planlanacak Personel") : QStringLiteral("Tüm Personel"));
        reloadStaff(currentStaff());
    });
    // "Select all" passes true, which still leaves out staff with an excess; those have to be
    // ticked by hand.
    Action::connect(btnTumunuSec, &QPushButton::clicked, this, [this] { tickAll(true); });
    Action::connect(btnHicbiriniSecme, &QPushButton::clicked, this, [this] { tickAll(false); });
    Action::connect(btnDetaylar, &QPushButton::clicked, this, [this] { showDetails(); });
    Action::connect(grdPersonel, &DataGrid::rowActivated, this, [this] { showDetails(); });
    // Called without a site id, because the new person's sites are a different list and there is
    // no old row to return to.
    connect(grdPersonel, &DataGrid::currentRowChanged, this, [this] { Action::run([this] { reloadSites(); }); });

    Action::connect(cmbBolge, &QComboBox::currentIndexChanged, this, sitesAgain);
    for (QLineEdit *e : {txtCariKodu, txtUnvani, txtTesisAdi})
        Action::connect(e, &QLineEdit::textChanged, this, sitesAgain);
    for (QCheckBox *c : {chkSozlesme, chkServisDisi, chkKirmiziEtiket, chkLimit1, chkLimit2})
        Action::connect(c, &QCheckBox::toggled, this, sitesAgain);

    // The right is passed to the connection instead of being tested in each handler, so methods
    // such as plan() and updateSites() contain no check of their own. A new caller has to ask for
    // the right itself.
    const Action::Needs write{Screen, Rights::Write};
    Action::connect(btnSiraNo, &QPushButton::clicked, this, write, [this] { askNumber(); });
    Action::connect(btnYenidenSirala, &QPushButton::clicked, this, write, [this] { renumberSites(); });
    Action::connect(btnBolgeSirala, &QPushButton::clicked, this, [this] { sortRegions(); });
    Action::connect(btnTesisGuncelle, &QPushButton::clicked, this, write, [this] { showUpdate(); });
    Action::connect(btnGuncelle, &QPushButton::clicked, this, write, [this] { updateSites(); });
    connect(btnGuncelleVazgec, &QPushButton::clicked, pnlTesisGuncelle, &OverlayPanel::hidePanel);
    Action::connect(btnSerbestPlanlama, &QPushButton::clicked, this, write, [this] { showFree(); });
    Action::connect(btnSerbestKaydet, &QPushButton::clicked, this, write, [this] { planFree(); });
    connect(btnSerbestVazgec, &QPushButton::clicked, pnlSerbest, &OverlayPanel::hidePanel);

    Action::connect(btnGunlukKaydet, &QPushButton::clicked, this, write, [this] { saveCapacity(); });
    Action::connect(btnTakvim, &QPushButton::clicked, this, [this] { openCalendar(currentStaff()); });
    connect(btnDetayKapat, &QPushButton::clicked, pnlDetay, &OverlayPanel::hidePanel);

    Action::connect(btnBakimPlanla, &QPushButton::clicked, this, write, [this] { plan(); });
    Action::connect(btnPersonelPlanSil, &QPushButton::clicked, this, write, [this] { deleteStaffPlans(); });
    Action::connect(btnAylikPlanSil, &QPushButton::clicked, this, write, [this] { deleteMonthPlans(); });
    connect(btnKapat, &QPushButton::clicked, this, &QDialog::reject);
}

// Fills the lists and loads the data just before the window appears. The staff load comes last,
// since it also loads the sites and reads the filters set up before it.
void TFrm_IsEmri_Planlama::prepareForShow()
{
    TFrm_Inherited::prepareForShow();
    Action::run([this] {
        DropDowns::fillStaff(cmbHazirlayan, Lookups::AnyDuty, true);
        // Suggests the logged-in user as preparer. If no staff member is chosen this way, plan()
        // stops at its preparer check until one is picked.
        cmbHazirlayan->selectId(FaultSite::staffIdByName(dm(), Session::login().userName));
        {
            // Filling the combo changes its index, which would start a site query before any staff
            // is loaded. The preparer combo needs no such guard because nothing listens to it.
            const QSignalBlocker quiet(cmbBolge);
            DropDowns::fillRegions(cmbBolge);
        }
        // Has to come before reloadStaff, so that the lists read the site order as this call
        // leaves it.
        Planning::completeOrders(dm());
        reloadStaff();
    });
}

// Stores the four switches that the constructor restores. They are written before the base class
// answers, so they are kept whatever the result and even when closing is refused.
bool TFrm_IsEmri_Planlama::mayClose(int result)
{
    Planning::Switches s;
    s.outOfService = chkServisDisi->isChecked();
    s.limit1 = chkLimit1->isChecked();
    s.limit2 = chkLimit2->isChecked();
    s.contractEnded = chkSozlesme->isChecked();
    Planning::writeSwitches(Planning::switchesFile(), s);
    return TFrm_Inherited::mayClose(result);
}

// One press closes one open panel and returns; only with none of the three open does it close the
// window.
void TFrm_IsEmri_Planlama::escapePressed()
{
    for (OverlayPanel *p : {pnlDetay, pnlTesisGuncelle, pnlSerbest})
        if (p->isVisible()) {
            p->hidePanel();
            return;
        }
    reject();
}

// --- the staff list ----------------------------------------------------------------------------------

int TFrm_IsEmri_Planlama::currentStaff() const
{
    // Returns 0 when there is no current row, and the callers treat 0 as "nobody chosen".
    return grdPersonel->currentRowIndex() >= 0 ? grdPersonel->currentValue(StaffKeyField).toInt() : 0;
}

// Loads the staff with their figures, ticks them afresh, returns to the given person and loads
// that person's sites. Ticks set by hand are lost with every call, including those after a save or
// delete.
void TFrm_IsEmri_Planlama::reloadStaff(int staffId)
{
    grdPersonel->setSource(Planning::staffSource(spnYil->value(), cmbAy->currentData().toInt(), chkPlanlanacak->isChecked(), m_today));
    grdPersonel->reload();
    // tickAll and the selection below work on the rows in the model, so all of them have to be
    // there first.
    grdPersonel->finishLoading();
    tickAll(true);
    // Falls back to the first row when no person was given or the person is not in the new list,
    // for example after the box was switched to the staff to be planned. An empty list stays
    // without a current row.
    if (staffId == 0 || !grdPersonel->selectWhere(StaffKeyField, staffId))
        if (grdPersonel->gridModel()->dataRowCount() > 0)
            grdPersonel->selectWhere(StaffKeyField, grdPersonel->gridModel()->value(0, StaffKeyField));
    // Needed even if the same person stays current, because the year or month may have changed and
    // the sites are filtered by both.
    reloadSites();
}

// With true, only rows whose TFazla is 0 are ticked: a person with 0 gets 1, one with 4 gets 0.
// With false every row gets 0. It walks the data rows, so the view's order plays no part.
void TFrm_IsEmri_Planlama::tickAll(bool withoutExcess)
{
    GridModel *m = grdPersonel->gridModel();
    // Before any data is loaded the tick field may be absent, and there is nothing to set.
    const int tick = m->fieldIndex(TickField);
    if (tick < 0)
        return;
    for (int r = 0; r < m->dataRowCount(); ++r) {
        const bool on = withoutExcess && m->value(r, QStringLiteral("TFazla")).toInt() == 0;
        m->setValue(r, TickField, on ? 1 : 0);
    }
    grdPersonel->view()->viewport()->update();
}

QList<Planning::StaffRow> TFrm_IsEmri_Planlama::tickedStaff() const
{
    // Copies the ticked rows into plain records, so the checks and the planning loop keep their
    // numbers even if the grid is reloaded meanwhile. An empty result means nobody is ticked,
    // which the callers must handle.
    QList<Planning::StaffRow> rows;
    const GridModel *m = grdPersonel->gridModel();
    // in the grid's order
    for (int v = 0; v < m->rowCount(); ++v) {
        const int r = m->dataRow(v);
        // Rows of the view without a data row give a negative number and are passed over, as is
        // any tick value other than 1.
        if (r < 0 || m->value(r, TickField).toInt() != 1)
            continue;
        Planning::StaffRow s;
        s.id = m->value(r, StaffKeyField).toInt();
        s.name = m->value(r, NameField).toString();
        s.capacity = m->value(r, QStringLiteral("GunlukBakim")).toInt();
        s.days = m->value(r, QStringLiteral("TakvimGun")).toInt();
        s.remaining = m->value(r, QStringLiteral("TKalan")).toInt();
        s.excess = m->value(r, QStringLiteral("TFazla")).toInt();
        rows << s;
    }
    return rows;
}

void TFrm_IsEmri_Planlama::showDetails()
{
    if (currentStaff() == 0)
        return;
    lblDetayPersonel->setText(grdPersonel->currentValue(NameField).toString());
    // Label and figure are matched by position alone; this holds because buildDetailPanel walked
    // the same list.
    for (int i = 0; i < figures().size(); ++i)
        m_figures[i]->setText(grdPersonel->currentValue(figures()[i].field).toString());
    spnGunlukBakim->setValue(grdPersonel->currentValue(QStringLiteral("GunlukBakim")).toInt());
    pnlDetay->showOver(mainWidgets());
}

// Stores the daily number after a question, then reloads and reopens the details on the same
// person, because other figures depend on it. By the hints, 5 a day over 22 working days gives 110
// for the month.
void TFrm_IsEmri_Planlama::saveCapacity()
{
    const int staff = currentStaff();
    if (staff == 0)
        return;
    const int n = spnGunlukBakim->value();
    if (!Dialogs::ask(Planning::capacityQuestion(grdPersonel->currentValue(NameField).toString(), n)))
        return;
    Planning::setCapacity(dm(), staff, n);
    reloadStaff(staff);
    showDetails();
}

// A staffId of 0 opens the calendar for no particular person, as plan() does when calendars are
// missing. The staff are reloaded afterwards because their working days, and the figures built on
// them, may have changed.
void TFrm_IsEmri_Planlama::openCalendar(int staffId)
{
    RecordWindows::openByClass(this, Planning::CalendarWindow,
                               QVariantMap{{QStringLiteral("Yil"), spnYil->value()},
                                           {QStringLiteral("Ay"), cmbAy->currentData().toInt()},
                                           {QStringLiteral("PerId"), staffId}});
    reloadStaff(currentStaff());
}

// --- planning ----------------------------------------------------------------------------------------

void TFrm_IsEmri_Planlama::plan()
{
    // The checks run from preparer to month, staff, calendar and excess, and each can end the run
    // before anything is written. Year and month are read once here for the checks and questions.
    const int year = spnYil->value();
    const int month = cmbAy->currentData().toInt();
    const int preparer = cmbHazirlayan->selectedId();
    if (preparer == 0) {
        Dialogs::warning(Planning::noPreparerText());
        return;
    }
    if (Planning::isPastMonth(year, month, m_today)) {
        Dialogs::warning(Planning::pastMonthText());
        return;
    }
    const QList<Planning::StaffRow> staff = tickedStaff();
    if (staff.isEmpty()) {
        Dialogs::warning(Planning::noStaffText());
        return;
    }
    // Either answer ends this run. The ticked rows were read before the calendar was filled in and
    // still hold the old number of days, so planning has to be started again with the reloaded
    // figures.
    const QString calendar = Planning::missingCalendarQuestion(year, month, staff);
    if (!calendar.isEmpty()) {
        if (Dialogs::ask(calendar))
            openCalendar(0);
        return;
    }
    // An excess does not forbid planning; it only has to be confirmed. Staff with an excess get
    // here only when ticked by hand, as the automatic ticks leave them out.
    const QString excess = Planning::excessQuestion(staff);
    if (!excess.isEmpty() && !Dialogs::ask(excess))
        return;

    // The filters are read once before the loop and passed along for each person, together with
    // that person's own row.
    Planning::SiteFilter filter = siteFilter();
    pnlIslem->showOver(mainWidgets());
    for (const Planning::StaffRow &s : staff) {
        lblIslem->setText(s.name + QStringLiteral(" Bakım Planlaması yapılıyor..."));
        // The loop runs in the window's own thread, so the label would not be painted without this
        // call. Keyboard and mouse events are held back, which keeps a click from starting another
        // action halfway through.
        QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        try {
            Planning::planStaff(dm(), s, filter, preparer, m_today);
        } catch (...) {
            // Hides the panel, which would otherwise stay over the window, and reloads the lists,
            // since people handled before the failure may already have their plans. The exception
            // is then passed on to the caller.
            pnlIslem->hidePanel();
            reloadStaff(currentStaff());
            throw;
        }
    }
    pnlIslem->hidePanel();
    // Reached only when every ticked person was planned. The window closes with the accepted
    // result, so no reload is needed here.
    accept();
}

// --- the sites ---------------------------------------------------------------------------------------

Planning::SiteFilter TFrm_IsEmri_Planlama::siteFilter() const
{
    // Collects the inputs as they stand now; the texts are passed untrimmed. staffId is 0 when
    // there is no current staff row.
    Planning::SiteFilter f;
    f.staffId = currentStaff();
    f.year = spnYil->value();
    f.month = cmbAy->currentData().toInt();
    f.regionId = cmbBolge->selectedId();
    f.customerCode = txtCariKodu->text();
    f.customerTitle = txtUnvani->text();
    f.siteName = txtTesisAdi->text();
    f.contractEnded = chkSozlesme->isChecked();
    f.outOfService = chkServisDisi->isChecked();
    f.redLabel = chkKirmiziEtiket->isChecked();
    f.overLimit1 = chkLimit1->isChecked();
    f.overLimit2 = chkLimit2->isChecked();
    return f;
}

// Queries the current person's sites again. With a siteId of 0 no row is selected on purpose, and
// a site that the filters now leave out is simply not found.
void TFrm_IsEmri_Planlama::reloadSites(int siteId)
{
    grdTesis->setSource(Planning::sitesSource(siteFilter()));
    // Set again at each load, so the list returns to the stored site order after a move or
    // renumbering, whatever sorting was in use before.
    grdTesis->setSorts({{QStringLiteral("Sira"), false}});
    grdTesis->reload();
    if (siteId > 0)
        grdTesis->selectWhere(SiteKeyField, siteId);
}

QList<int> TFrm_IsEmri_Planlama::selectedSites() const
{
    // The marked sites count; only if none is marked does the current row stand in for them. The
    // result is empty only when there is no current row either.
    QList<int> ids = grdTesis->selectedIds(SiteKeyField);
    if (ids.isEmpty() && grdTesis->currentRowIndex() >= 0)
        ids << grdTesis->currentValue(SiteKeyField).toInt();
    return ids;
}

// Stops if a marked site is itself the target: with sites 3, 5 and 8 marked, a drop on 5 gives no
// place to move to. After the move the first moved site is made current.
void TFrm_IsEmri_Planlama::dropSites(const QList<int> &siteIds, int targetSite)
{
    const int staff = currentStaff();
    if (staff == 0 || siteIds.isEmpty() || siteIds.contains(targetSite))
        return;
    Planning::moveSites(dm(), staff, siteIds, targetSite, m_today);
    reloadSites(siteIds.first());
}

void TFrm_IsEmri_Planlama::askNumber()
{
    const int staff = currentStaff();
    // Takes the current row only, even with several sites marked, because one typed number can
    // belong to one site.
    const int site = grdTesis->currentRowIndex() >= 0 ? grdTesis->currentValue(SiteKeyField).toInt() : 0;
    if (staff == 0 || site == 0)
        return;
    const std::optional<QString> typed = Dialogs::inputBox(QStringLiteral("Sıra No Değiştir"), QStringLiteral("Tesis Sıra Numarasını Giriniz : "),
                                                           grdTesis->currentValue(QStringLiteral("Sira")).toString());
    if (!typed)
        return;
    bool ok = false;
    // Spaces around the number are accepted, so " 7 " gives 7. An empty text, "abc", 0 and -3 end
    // the action without a message and without a write.
    const int number = typed->trimmed().toInt(&ok);
    if (!ok || number < 1)
        return;
    Planning::setNumber(dm(), staff, site, number, m_today);
    reloadSites(site);
}

// Turns the order seen in the grid into the stored order. Only sites that pass the current filters
// are in the list handed over.
void TFrm_IsEmri_Planlama::renumberSites()
{
    const int staff = currentStaff();
    if (staff == 0 || grdTesis->gridModel()->dataRowCount() == 0)
        return;
    if (!Dialogs::ask(Planning::renumberQuestion()))
        return;
    // All rows must be loaded before the ids are gathered, as sites not yet in the grid would be
    // missing from the new order.
    grdTesis->finishLoading();
    QList<int> ids;
    const GridModel *m = grdTesis->gridModel();
    // Walks the view rows, not the data rows, to keep the visible order: sites shown as 40, 12, 33
    // are passed in exactly that sequence.
    for (int v = 0; v < m->rowCount(); ++v)
        if (const int r = m->dataRow(v); r >= 0)
            ids << m->value(r, SiteKeyField).toInt();
    Planning::renumber(dm(), staff, ids);
    reloadSites(grdTesis->currentValue(SiteKeyField).toInt());
}

// The region window gets the current person, or 0 when there is none. The sites are reloaded
// afterwards because their order may have changed there.
void TFrm_IsEmri_Planlama::sortRegions()
{
    RecordWindows::openByClass(this, Planning::RegionWindow, QVariantMap{{QStringLiteral("PerId"), currentStaff()}});
    reloadSites(grdTesis->currentValue(SiteKeyField).toInt());
}

// Fills both lists anew and clears both boxes, so a choice from the last time cannot be applied by
// accident. With no site in the grid the panel does not open.
void TFrm_IsEmri_Planlama::showUpdate()
{
    if (grdTesis->gridModel()->dataRowCount() == 0)
        return;
    DropDowns::fillStaff(cmbYeniPersonel, Lookups::Maintenance, true);
    DropDowns::fillRegions(cmbYeniBolge);
    chkYeniPersonel->setChecked(false);
    chkYeniBolge->setChecked(false);
    pnlTesisGuncelle->showOver(mainWidgets());
}

void TFrm_IsEmri_Planlama::updateSites()
{
    const bool staff = chkYeniPersonel->isChecked();
    const bool region = chkYeniBolge->isChecked();
    if (!staff && !region)
        return;
    // A ticked box needs a choice, because 0 is what the update receives for a box that is not
    // ticked; an empty choice could not be told from it.
    if (staff && cmbYeniPersonel->selectedId() == 0) {
        Dialogs::warning(QStringLiteral("Bakım Personeli Seçiniz!"));
        return;
    }
    if (region && cmbYeniBolge->selectedId() == 0) {
        Dialogs::warning(QStringLiteral("Bölge Seçiniz!"));
        return;
    }
    if (!Dialogs::ask(Planning::updateQuestion(staff ? cmbYeniPersonel->currentText() : QString(),
                                               region ? cmbYeniBolge->currentText() : QString())))
        return;
    // An unticked field goes in as 0, a ticked one with its id: staff 12 and no region gives 12
    // and 0. The sites are the marked ones or, with none marked, the current one.
    Planning::updateSites(dm(), selectedSites(), staff ? cmbYeniPersonel->selectedId() : 0,
                          region ? cmbYeniBolge->selectedId() : 0);
    pnlTesisGuncelle->hidePanel();
    // The staff are reloaded and not just the sites, since giving sites to another person changes
    // the counts of both.
    reloadStaff(currentStaff());
}

void TFrm_IsEmri_Planlama::showFree()
{
    if (grdTesis->gridModel()->dataRowCount() == 0) {
        Dialogs::warning(QStringLiteral("Planlanacak Kayıt Bulunamadı!"));
        return;
    }
    // Opens with today, the preparer of the main window and the current person. Each list is
    // filled before its selectId call, because an id can only be found among the entries already
    // there.
    dtpPlanTarih->setValue(m_today);
    DropDowns::fillStaff(cmbSerbestHazirlayan, Lookups::AnyDuty, true);
    cmbSerbestHazirlayan->selectId(cmbHazirlayan->selectedId());
    DropDowns::fillStaff(cmbSerbestPersonel, Lookups::Maintenance, false);
    cmbSerbestPersonel->selectId(currentStaff());
    pnlSerbest->showOver(mainWidgets());
}

// Plans the marked sites for one person on one day, past the month's automatic planning and its
// checks of capacity and calendar. Preparer, staff and date are required, in that order of
// warnings.
void TFrm_IsEmri_Planlama::planFree()
{
    if (cmbSerbestHazirlayan->selectedId() == 0) {
        Dialogs::warning(Planning::noPreparerText());
        return;
    }
    if (cmbSerbestPersonel->selectedId() == 0) {
        Dialogs::warning(QStringLiteral("Bakım Personeli Seçiniz!"));
        return;
    }
    if (dtpPlanTarih->isEmpty()) {
        Dialogs::warning(QStringLiteral("Plan Tarihi Giriniz!"));
        return;
    }
    const QString question = QStringLiteral("Seçili Tesisler için  Bakım Planını  \"") + cmbSerbestPersonel->currentText()
                             + QStringLiteral("\" - \"") + dtpPlanTarih->value().toString(QStringLiteral("dd.MM.yyyy"))
                             + QStringLiteral("\" olarak Kaydetmek istiyor musunuz?");
    if (!Dialogs::ask(question))
        return;
    // The month comes from the window's month box and the day from the date field, so they can
    // differ: with June chosen and 3 July entered, 6 and 3 July are passed.
    Planning::planOnDay(dm(), cmbSerbestPersonel->selectedId(), cmbAy->currentData().toInt(), cmbSerbestHazirlayan->selectedId(),
                        dtpPlanTarih->value(), selectedSites());
    pnlSerbest->hidePanel();
    reloadStaff(currentStaff());
}

// Works on the ticked staff, not on the current row. After each reload people with an excess are
// unticked, so their plans are deleted only if they are ticked by hand.
void TFrm_IsEmri_Planlama::deleteStaffPlans()
{
    QList<int> ids;
    for (const Planning::StaffRow &s : tickedStaff())
        ids << s.id;
    // This check must stay: deleteMonthPlans passes an empty list to the same function to delete
    // the plans of all staff, so going on without ids would clear the whole month.
    if (ids.isEmpty()) {
        Dialogs::warning(QStringLiteral("Bakım Planlamasını silmek istediğiniz Personelleri Seçiniz!"));
        return;
    }
    const int year = spnYil->value();
    const int month = cmbAy->currentData().toInt();
    if (!Dialogs::ask(QStringLiteral("Seçili Personeller için ") + QString::number(year) + QStringLiteral(" - ")
                      + TextHelpers::monthNameMixed(month) + QStringLiteral(" Ayına Ait Bakım Emirlerini Silmek İstiyor musunuz?")))
        return;
    Planning::deletePlans(dm(), year, month, ids);
    reloadStaff(currentStaff());
}

void TFrm_IsEmri_Planlama::deleteMonthPlans()
{
    const int year = spnYil->value();
    const int month = cmbAy->currentData().toInt();
    if (!Dialogs::ask(QString::number(year) + QStringLiteral(" - ") + TextHelpers::monthNameMixed(month)
                      + QStringLiteral(" Ayına Ait Tüm Bakım Emirlerini Silmek İstiyor musunuz?")))
        return;
    // The empty list stands for all staff, as the question says. Neither the ticks nor the site
    // filters narrow this down; only year and month do.
    Planning::deletePlans(dm(), year, month, {});
    reloadStaff(currentStaff());
}
