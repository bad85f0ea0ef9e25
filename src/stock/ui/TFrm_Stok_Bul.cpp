/*
 * Searches stock cards by one text and hands the id of the chosen card back to the caller. The
 * text given to the constructor is searched when the window is prepared for showing, and later
 * searches come from the button or from Enter. The button, a double click and Enter on a row all
 * end in choose, which stores the key in m_chosen and accepts. The caller reads stokId after exec;
 * 0 means no card.
 */
#include "stock/ui/TFrm_Stok_Bul.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

#include "frame/ui/Action.h"
#include "frame/ui/DataGrid.h"
#include "frame/ui/Form.h"
#include "stock/StockStore.h"

namespace {

// Prices differ from the other columns by the money flag, set here once for all four of them.
GridColumn moneyColumn(const QString &field, const QString &caption)
{
    GridColumn c = Form::column(field, caption, 90);
    c.money = true;
    return c;
}

} // namespace

TFrm_Stok_Bul::TFrm_Stok_Bul(const QString &text, QWidget *parent)
    : TFrm_Inherited(parent)
{
    setObjectName(QStringLiteral("Frm_Stok_Bul"));
    setRightsScreen(StockStore::Screen);
    setWindowTitle(QStringLiteral("Stok Arama"));

    txtArama = Form::filterEdit(QStringLiteral("txtArama"));
    txtArama->setText(text);
    txtArama->setPlaceholderText(QStringLiteral("Stok Kodu, Stok Adı, Kısa Adı veya Barkod"));
    btnSorgula = Form::button(QStringLiteral("Ara"), QStringLiteral("btnSorgula"));
    auto *filter = new QHBoxLayout;
    filter->addWidget(Form::caption(QStringLiteral("Aranacak"), txtArama, QStringLiteral("lblArama")));
    filter->addWidget(txtArama, 1);
    filter->addWidget(btnSorgula);

    grdList = new DataGrid(this);
    grdList->setObjectName(QStringLiteral("grdList"));
    using Form::column;
    GridColumn rate = column(QStringLiteral("Kdv"), QStringLiteral("Kdv%"), 50);
    GridColumn remaining = column(QStringLiteral("KalanAdet"), QStringLiteral("Kalan Adet"), 80);
    remaining.format = QStringLiteral("#,##0.####");
    grdList->setColumns({
        column(StockStore::KeyField, QStringLiteral("Id"), -1, false),
        column(QStringLiteral("StokKodu"), QStringLiteral("Stok Kodu"), 110),
        column(QStringLiteral("StokAdi"), QStringLiteral("Stok Adı"), 220),
        column(QStringLiteral("KisaAdi"), QStringLiteral("Kısa Adı"), 110),
        column(QStringLiteral("Barkod"), QStringLiteral("Barkod"), 110),
        column(QStringLiteral("GrupAdi"), QStringLiteral("Stok Grubu"), 110),
        column(QStringLiteral("BirimAdi"), QStringLiteral("Birimi"), 60),
        column(QStringLiteral("DovizTipi"), QStringLiteral("PB"), 40),
        rate,
        moneyColumn(QStringLiteral("Alis"), QStringLiteral("Alış Fiyat")),
        moneyColumn(QStringLiteral("Satis1"), QStringLiteral("Satış Fiyat 1")),
        moneyColumn(QStringLiteral("Satis2"), QStringLiteral("Satış Fiyat 2")),
        moneyColumn(QStringLiteral("Satis3"), QStringLiteral("Satış Fiyat 3")),
        remaining,
    });
    grdList->setFooterCount(QStringLiteral("StokAdi"), QStringLiteral("Toplam Stok : %1"));
    grdList->installPopup(QStringLiteral("Stok_Bul"));

    btnSec = Form::button(QStringLiteral("Seç"), QStringLiteral("btnSec"));
    btnKapat = Form::button(QStringLiteral("Kapat"), QStringLiteral("btnKapat"));
    auto *root = new QVBoxLayout(this);
    root->addLayout(filter);
    root->addWidget(grdList, 1);
    root->addLayout(Form::buttonRow({}, {btnSec, btnKapat}));
    resize(1100, 580);

    Action::connect(btnSorgula, &QPushButton::clicked, this, [this] { search(); });
    // Enter in the text searches at once and takes the keys to the list, where Enter chooses.
    connect(txtArama, &QLineEdit::returnPressed, this, [this] {
        // Stopping the timer first keeps its timeout from coming after this search, when the user
        // is already in the list.
        timerButtonSorgula->stop();
        Action::run([this] { search(); });
        // With no rows the focus stays in the text, so it can be corrected and searched again with
        // Enter.
        if (grdList->gridModel()->dataRowCount() > 0)
            grdList->view()->setFocus();
    });
    connect(grdList, &DataGrid::rowActivated, this, [this] { choose(); });
    connect(btnSec, &QPushButton::clicked, this, [this] { choose(); });
    connect(btnKapat, &QPushButton::clicked, this, [this] {
        // Clears a card left from an earlier run of the same dialog object, so stokId gives 0
        // after "Kapat".
        m_chosen = 0;
        reject();
    });
}

// The base class prepares the window first; then the text passed by the caller is searched without
// a key press.
void TFrm_Stok_Bul::prepareForShow()
{
    TFrm_Inherited::prepareForShow();
    Action::run([this] { search(); });
}

// Each call builds a new source from the text as it stands, so it can be repeated at will.
void TFrm_Stok_Bul::search()
{
    grdList->setSource(StockStore::searchSource(txtArama->text()));
    grdList->reload();
}

// Without a current row the value converts to 0, and the window then stays open instead of
// accepting without a card.
void TFrm_Stok_Bul::choose()
{
    m_chosen = grdList->currentValue(StockStore::KeyField).toInt();
    if (m_chosen > 0)
        accept();
}
