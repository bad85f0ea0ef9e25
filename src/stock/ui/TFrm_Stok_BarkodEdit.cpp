/*
 * Lists stock movements that match a date range, document, item and label state, and makes labels
 * for the whole list in one go. The constructor builds the filters and the grid before it connects
 * them, and prepareForShow runs the first search. Each search packs the inputs into a
 * MovementFilter and gives the grid a new source. create works from that same source, so the
 * filter last searched decides which movements get labels, not text typed since. After a creation
 * the window closes as accepted and keeps the count for its caller.
 */
#include "stock/ui/TFrm_Stok_BarkodEdit.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "frame/DataModule.h"
#include "frame/Dialogs.h"
#include "frame/Rights.h"
#include "frame/ui/Action.h"
#include "frame/ui/DataGrid.h"
#include "frame/ui/Editors.h"
#include "frame/ui/Form.h"
#include "frame/ui/ListWindow.h"
#include "stock/StockLabels.h"

namespace {
using StockLabels::Screen;

// Cleared at once, so a date filter starts without a date until the user enters one.
DateEdit *dateFilter(const QString &name)
{
    auto *d = new DateEdit;
    d->setObjectName(name);
    d->clearDate();
    return d;
}
} // namespace

TFrm_Stok_BarkodEdit::TFrm_Stok_BarkodEdit(QWidget *parent)
    : TFrm_Inherited(parent)
{
    setObjectName(QStringLiteral("Frm_Stok_BarkodEdit"));
    setRightsScreen(Screen);
    setWindowTitle(QStringLiteral("Stok Barkod Tanımlama"));

    // Both builders must run before the connections below, because they create the buttons, the
    // combo and the grid that are connected there.
    QLayout *filters = buildFilters();
    buildList();
    lblBarkodsuz = new QLabel(QStringLiteral("Barkodsuz Ürünler"));
    lblBarkodsuz->setObjectName(QStringLiteral("lblBarkodsuz"));
    // The legend uses the header's constant as six hex digits: 0xFEB1B4 becomes #feb1b4. The zero
    // padding keeps six digits for a colour with little red, so 0x00B1B4 would become #00b1b4 and
    // not #b1b4.
    lblBarkodsuz->setStyleSheet(QStringLiteral("QLabel { background: #%1; border: 1px solid #b08080; padding: 3px 8px; }")
                                    .arg(MissingColour, 6, 16, QLatin1Char('0')));
    btnBarkodOlustur = Form::button(QStringLiteral("Barkod\rOluştur"), QStringLiteral("btnBarkodOlustur"));
    btnKapat = Form::button(QStringLiteral("Kapat"), QStringLiteral("btnKapat"));

    auto *root = new QVBoxLayout(this);
    root->addLayout(filters);
    root->addWidget(grdList, 1);
    root->addLayout(Form::buttonRow({lblBarkodsuz}, {btnBarkodOlustur, btnKapat}));
    resize(1100, 640);

    Action::connect(btnSorgula, &QPushButton::clicked, this, [this] { search(); });
    ListWindow::connectClearButton(this, grdList, btnSorguTemizle);
    // Choosing another state searches at once. The connection is made after addItems has moved the
    // index from -1 to 0, so building the window starts no search.
    Action::connect(cmbBarkodDurum, &QComboBox::currentIndexChanged, this, [this] { search(); });
    Action::connect(btnBarkodOlustur, &QPushButton::clicked, this, {Screen, Rights::Write}, [this] { create(); });
    connect(btnKapat, &QPushButton::clicked, this, &QDialog::reject);
}

// Lays caption and input pairs on columns 0 to 5 and the two query buttons in column 6 across both
// rows. The returned layout belongs to no widget until the constructor adds it to the root layout.
QLayout *TFrm_Stok_BarkodEdit::buildFilters()
{
    dtTarih1 = dateFilter(QStringLiteral("dtTarih1"));
    dtTarih2 = dateFilter(QStringLiteral("dtTarih2"));
    txtBelgeNo = Form::filterEdit(QStringLiteral("txtBelgeNo"));
    txtStokKodu = Form::filterEdit(QStringLiteral("txtStokKodu"));
    txtStokAdi = Form::filterEdit(QStringLiteral("txtStokAdi"));
    cmbBarkodDurum = new QComboBox;
    cmbBarkodDurum->setObjectName(QStringLiteral("cmbBarkodDurum"));
    // The order matters: search takes index 1 as the wish for movements without labels.
    cmbBarkodDurum->addItems({QStringLiteral("Tüm Kayıtlar"), QStringLiteral("Barkodsuzlar")});
    btnSorgula = Form::button(QStringLiteral("Sorgula"), QStringLiteral("btnSorgula"));
    btnSorguTemizle = Form::button(QStringLiteral("Sorguyu\rTemizle"), QStringLiteral("btnSorguTemizle"));

    auto *dates = new QWidget;
    auto *dateRow = new QHBoxLayout(dates);
    dateRow->setContentsMargins(0, 0, 0, 0);
    dateRow->addWidget(dtTarih1);
    dateRow->addWidget(new QLabel(QStringLiteral("-")));
    dateRow->addWidget(dtTarih2);

    auto *g = new QGridLayout;
    g->addWidget(Form::caption(QStringLiteral("Kayıt Tarihi"), dtTarih1, QStringLiteral("lblTarih")), 0, 0);
    g->addWidget(dates, 0, 1);
    g->addWidget(Form::caption(QStringLiteral("Barkod Durumu"), cmbBarkodDurum, QStringLiteral("lblBarkodDurum")), 0, 2);
    g->addWidget(cmbBarkodDurum, 0, 3);
    g->addWidget(Form::caption(QStringLiteral("Belge No"), txtBelgeNo, QStringLiteral("lblBelgeNo")), 1, 0);
    g->addWidget(txtBelgeNo, 1, 1);
    g->addWidget(Form::caption(QStringLiteral("Stok Kodu"), txtStokKodu, QStringLiteral("lblStokKodu")), 1, 2);
    g->addWidget(txtStokKodu, 1, 3);
    g->addWidget(Form::caption(QStringLiteral("Stok Adı"), txtStokAdi, QStringLiteral("lblStokAdi")), 1, 4);
    g->addWidget(txtStokAdi, 1, 5);
    auto *queryButtons = new QVBoxLayout;
    queryButtons->addWidget(btnSorgula);
    queryButtons->addWidget(btnSorguTemizle);
    queryButtons->addStretch(1);
    g->addLayout(queryButtons, 0, 6, 2, 1);
    // Only the input columns share spare width; captions and buttons keep their size.
    for (int c : {1, 3, 5})
        g->setColumnStretch(c, 1);
    return g;
}

void TFrm_Stok_BarkodEdit::buildList()
{
    grdList = new DataGrid(this);
    grdList->setObjectName(QStringLiteral("grdList"));
    using Form::column;
    // Built apart from the others because it needs its own format: up to four decimals, and none
    // for a whole quantity.
    GridColumn quantity = column(QStringLiteral("Adet"), QStringLiteral("Stok Adet"), 70);
    quantity.format = QStringLiteral("#,##0.####");
    grdList->setColumns({
        column(StockLabels::MovementKey, QStringLiteral("Id"), -1, false),
        column(QStringLiteral("StokKodu"), QStringLiteral("Stok Kodu"), 110),
        column(QStringLiteral("StokAdi"), QStringLiteral("Stok Adı"), 220),
        quantity,
        column(QStringLiteral("BarkodAdet"), QStringLiteral("Barkod Adet"), 75),
        column(QStringLiteral("KayitTipiAck"), QStringLiteral("Kayıt Tipi"), 90),
        column(QStringLiteral("Tarih"), QStringLiteral("Kayıt Tarihi"), 85),
        column(QStringLiteral("BelgeSeri"), QStringLiteral("Belge Seri"), 60),
        column(QStringLiteral("BelgeNo"), QStringLiteral("Belge No"), 90),
        column(QStringLiteral("CariKod"), QStringLiteral("Cari Kodu"), 90),
        column(QStringLiteral("Unvani"), QStringLiteral("Ünvanı"), 220),
    });
    // The list's source decides the colour of a movement whose labels do not match its quantity.
    grdList->gridModel()->setRowColourField(QStringLiteral("Renk"));
    grdList->setFooterCount(QStringLiteral("StokAdi"), QStringLiteral("Toplam Kayıt : %1"));
    grdList->installPopup(QStringLiteral("Stok_BarkodEdit"));
}

// The first search waits for the base class to prepare the window, so the list is not read while
// the window is still being constructed.
void TFrm_Stok_BarkodEdit::prepareForShow()
{
    TFrm_Inherited::prepareForShow();
    Action::run([this] { search(); });
}

void TFrm_Stok_BarkodEdit::search()
{
    StockLabels::MovementFilter f;
    f.from = dtTarih1->value();
    f.to = dtTarih2->value();
    f.document = txtBelgeNo->text();
    f.code = txtStokKodu->text();
    f.name = txtStokAdi->text();
    // Index 0, and -1 for no choice, leave the list unrestricted.
    f.onlyMissing = cmbBarkodDurum->currentIndex() == 1;
    grdList->setSource(StockLabels::movementsSource(f));
    grdList->reload();
}

// Turns the query behind the list into movement ids and has labels made for all of them in one
// call. The grid's selection is not read, so marking single rows does not narrow the work.
void TFrm_Stok_BarkodEdit::create()
{
    TDataModul &dm = *TDataModul::instance();
    // Every movement the list holds with its filter, also rows still being read.
    QVariantList binds;
    const QString sql = grdList->listSql(&binds);
    // Without a source there is no query to run; the empty list then ends in the warning below.
    const QList<int> movements = grdList->hasSource() ? StockLabels::movementsOf(dm, sql, binds) : QList<int>();
    if (movements.isEmpty()) {
        Dialogs::warning(QStringLiteral("Barkod oluşturmak istediğiniz kayıtları seçiniz!"));
        return;
    }
    // The count is stored before accept, so the caller can read createdCount once exec returns. If
    // the creation throws, accept is not reached and the window stays open.
    m_created = StockLabels::create(dm, movements);
    accept();
}
