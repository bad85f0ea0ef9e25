/*
 * Shows the barcode labels that match three text filters and lets the user renumber, delete or
 * print them, or open the window that makes missing ones. Changing and deleting take label ids
 * from the grid's key field, pass them to StockLabels and then search again, so the grid shows
 * data read afresh and is not patched in place. search accepts an id to return to after the
 * reload; 0 means there is no row to return to.
 */
#include "stock/ui/TFrm_Stok_BarkodList.h"

#include <QGridLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "frame/DataModule.h"
#include "frame/Dialogs.h"
#include "frame/Rights.h"
#include "frame/ui/Action.h"
#include "frame/ui/DataGrid.h"
#include "frame/ui/Form.h"
#include "frame/ui/ListWindow.h"
#include "stock/StockLabels.h"
#include "stock/ui/TFrm_Stok_BarkodEdit.h"

namespace {
using StockLabels::KeyField;
using StockLabels::Screen;
} // namespace

TFrm_Stok_BarkodList::TFrm_Stok_BarkodList(QWidget *parent)
    : TFrm_Inherited(parent)
{
    setObjectName(QStringLiteral("Frm_Stok_BarkodList"));
    setRightsScreen(Screen);
    setWindowTitle(QStringLiteral("Stok Barkod Listesi"));

    // The filters, the grid and the buttons must all exist before connectActions runs at the end,
    // since it connects the members they are stored in.
    QLayout *filters = buildFilters();
    buildList();
    btnDegistir = Form::button(QStringLiteral("Değiştir"), QStringLiteral("btnDegistir"));
    btnBarkodSil = Form::button(QStringLiteral("Barkod Sil"), QStringLiteral("btnBarkodSil"));
    btnBarkodOlustur = Form::button(QStringLiteral("Barkod\rOluştur"), QStringLiteral("btnBarkodOlustur"));
    btnRaporlar = Form::button(QStringLiteral("Raporlar"), QStringLiteral("btnRaporlar"));
    btnKapat = Form::button(QStringLiteral("Kapat"), QStringLiteral("btnKapat"));

    auto *root = new QVBoxLayout(this);
    root->addLayout(filters);
    root->addWidget(grdList, 1);
    root->addLayout(Form::buttonRow({btnDegistir, btnBarkodSil, btnBarkodOlustur}, {btnRaporlar, btnKapat}));
    resize(1100, 640);
    connectActions();
}

QLayout *TFrm_Stok_BarkodList::buildFilters()
{
    txtStokKodu = Form::filterEdit(QStringLiteral("txtStokKodu"));
    txtStokAdi = Form::filterEdit(QStringLiteral("txtStokAdi"));
    txtBarkodNo = Form::filterEdit(QStringLiteral("txtBarkodNo"));
    btnSorgula = Form::button(QStringLiteral("Sorgula"), QStringLiteral("btnSorgula"));
    btnSorguTemizle = Form::button(QStringLiteral("Sorguyu\rTemizle"), QStringLiteral("btnSorguTemizle"));
    auto *g = new QGridLayout;
    g->addWidget(Form::caption(QStringLiteral("Stok Kodu"), txtStokKodu, QStringLiteral("lblStokKodu")), 0, 0);
    g->addWidget(txtStokKodu, 0, 1);
    g->addWidget(Form::caption(QStringLiteral("Stok Adı"), txtStokAdi, QStringLiteral("lblStokAdi")), 0, 2);
    g->addWidget(txtStokAdi, 0, 3);
    g->addWidget(Form::caption(QStringLiteral("Barkod No"), txtBarkodNo, QStringLiteral("lblBarkodNo")), 0, 4);
    g->addWidget(txtBarkodNo, 0, 5);
    g->addWidget(btnSorgula, 0, 6);
    g->addWidget(btnSorguTemizle, 0, 7);
    // Columns 1, 3 and 5 hold the inputs; they alone grow with the window.
    for (int c : {1, 3, 5})
        g->setColumnStretch(c, 1);
    return g;
}

void TFrm_Stok_BarkodList::buildList()
{
    grdList = new DataGrid(this);
    grdList->setObjectName(QStringLiteral("grdList"));
    using Form::column;
    grdList->setColumns({
        column(KeyField, QStringLiteral("Id"), -1, false),
        column(QStringLiteral("BarkodNo"), QStringLiteral("Barkod"), 120),
        column(QStringLiteral("StokKodu"), QStringLiteral("Stok Kodu"), 110),
        column(QStringLiteral("StokAdi"), QStringLiteral("Stok Adı"), 220),
        column(QStringLiteral("Tarih"), QStringLiteral("Tarih"), 85),
        column(QStringLiteral("BelgeTipi"), QStringLiteral("Belge Tipi"), 90),
        column(QStringLiteral("BelgeSeri"), QStringLiteral("Belge Seri"), 60),
        column(QStringLiteral("BelgeNo"), QStringLiteral("Belge No"), 90),
        column(QStringLiteral("CariKod"), QStringLiteral("Cari Kodu"), 90),
        column(QStringLiteral("Unvani"), QStringLiteral("Ünvanı"), 220),
    });
    grdList->setFooterCount(QStringLiteral("StokAdi"), QStringLiteral("Toplam Barkod : %1"));
    // Several labels are deleted at once.
    grdList->view()->setSelectionMode(QAbstractItemView::ExtendedSelection);
    grdList->installPopup(QStringLiteral("Stok_BarkodList"));
}

void TFrm_Stok_BarkodList::connectActions()
{
    // The current label's id is read before the reload, so the same label can be made current
    // again afterwards. An empty list gives 0, which skips that step.
    Action::connect(btnSorgula, &QPushButton::clicked, this, [this] { search(grdList->currentValue(KeyField).toInt()); });
    ListWindow::connectClearButton(this, grdList, btnSorguTemizle);
    Action::connect(btnDegistir, &QPushButton::clicked, this, {Screen, Rights::Write}, [this] { renumber(); });
    Action::connect(btnBarkodSil, &QPushButton::clicked, this, {Screen, Rights::Delete}, [this] { remove(); });
    // Viewing rights are enough to open the creation window, because its own create button asks
    // for Rights::Write.
    Action::connect(btnBarkodOlustur, &QPushButton::clicked, this, {Screen, Rights::View}, [this] { openCreation(); });
    // The labels as listed; the list carries what the label's QR code holds (KareKod).
    ListWindow::connectReportButton(this, grdList, btnRaporlar, Screen, StockLabels::LabelReport);
    connect(btnKapat, &QPushButton::clicked, this, &QDialog::reject);
}

void TFrm_Stok_BarkodList::prepareForShow()
{
    TFrm_Inherited::prepareForShow();
    Action::run([this] { search(); });
}

// Replaces the grid's source with one for the present filter texts. The row is looked up only
// after the reload, since the rows before it belong to the old source.
void TFrm_Stok_BarkodList::search(int selectId)
{
    grdList->setSource(StockLabels::listSource(txtStokKodu->text(), txtStokAdi->text(), txtBarkodNo->text()));
    grdList->reload();
    if (selectId)
        grdList->selectWhere(KeyField, selectId);
}

// Takes the selected keys, drops zeros and falls back to the current row if nothing remains.
// Selected keys 7, 0 and 9 give 7 and 9; a selection holding only 0 gives the current label. With
// no usable current row either, the result is empty, which callers must expect.
QList<int> TFrm_Stok_BarkodList::chosenIds() const
{
    QList<int> ids = grdList->selectedIds(KeyField);
    ids.removeAll(0);
    if (ids.isEmpty())
        if (const int current = grdList->currentValue(KeyField).toInt())
            ids << current;
    return ids;
}

// Changes the number of the current row only, even when several rows are selected.
void TFrm_Stok_BarkodList::renumber()
{
    const int id = grdList->currentValue(KeyField).toInt();
    if (id == 0) {
        Dialogs::warning(QStringLiteral("Düzenlenecek kayıt bulunamadı!"));
        return;
    }
    const std::optional<QString> number = Dialogs::inputBox(QStringLiteral("Barkod No Düzenleme"),
                                                             QStringLiteral("Yeni Barkod Numarasını giriniz!"),
                                                             grdList->currentValue(QStringLiteral("BarkodNo")).toString());
    // Cancelling gives no value and blank text gives an empty one; both leave the label as it was.
    if (!number || number->trimmed().isEmpty())
        return;
    // Outer spaces are dropped, so " 123 " is stored as "123". The label is found again by its id,
    // which stays valid although its number has changed.
    StockLabels::renumber(*TDataModul::instance(), id, number->trimmed());
    search(id);
}

// The ids are collected before the question is asked, so the answer applies to the rows marked at
// that time. Nothing chosen ends without a message, unlike in renumber.
void TFrm_Stok_BarkodList::remove()
{
    const QList<int> ids = chosenIds();
    if (ids.isEmpty())
        return;
    if (!Dialogs::ask(DeleteQuestion))
        return;
    StockLabels::remove(*TDataModul::instance(), ids);
    // No id is passed, because the rows that were chosen are the ones just deleted.
    search();
}

void TFrm_Stok_BarkodList::openCreation()
{
    // Remembered before the creation window opens. The list is searched again however that window
    // closes, and the label that was current is selected again if it is still listed.
    const int current = grdList->currentValue(KeyField).toInt();
    TFrm_Stok_BarkodEdit creation(this);
    creation.exec();
    search(current);
}
