/*
 * Searches the stock-code paths by three filter texts and shows the result in a grid. The
 * constructor only builds and connects the window; the first search runs when it is about to be
 * shown, later ones from the Sorgula button. Each search builds a new source from the texts as
 * they stand at that moment.
 */
#include "stock/ui/TFrm_StokKod_List.h"

#include <QGridLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "frame/ui/Action.h"
#include "frame/ui/DataGrid.h"
#include "frame/ui/Form.h"
#include "frame/ui/ListWindow.h"
#include "stock/StockCodes.h"
#include "stock/StockStore.h"

TFrm_StokKod_List::TFrm_StokKod_List(QWidget *parent)
    : TFrm_Inherited(parent)
{
    setObjectName(QStringLiteral("Frm_StokKod_List"));
    setRightsScreen(StockStore::Screen);
    setWindowTitle(QStringLiteral("Stok Kod Listesi"));

    txtUstGrup = Form::filterEdit(QStringLiteral("txtUstGrup"));
    txtGrup = Form::filterEdit(QStringLiteral("txtGrup"));
    txtAltGrup = Form::filterEdit(QStringLiteral("txtAltGrup"));
    btnSorgula = Form::button(QStringLiteral("Sorgula"), QStringLiteral("btnSorgula"));
    btnSorguTemizle = Form::button(QStringLiteral("Sorguyu\rTemizle"), QStringLiteral("btnSorguTemizle"));
    auto *filters = new QGridLayout;
    int column = 0;
    // Each filter takes two grid columns, label then edit, and only the edit stretches. The
    // label's object name comes from the edit's: "txtUstGrup" without its first three letters
    // gives "lblUstGrup". After three filters column is 6, so the buttons land in columns 6 and 7.
    for (const auto &[caption, edit] : {std::pair{QStringLiteral("Üst Grup"), txtUstGrup},
                                        std::pair{QStringLiteral("Grup"), txtGrup},
                                        std::pair{QStringLiteral("Alt Grup"), txtAltGrup}}) {
        filters->addWidget(Form::caption(caption, edit, QStringLiteral("lbl") + edit->objectName().mid(3)), 0, column);
        filters->addWidget(edit, 0, column + 1);
        filters->setColumnStretch(column + 1, 1);
        column += 2;
    }
    filters->addWidget(btnSorgula, 0, column);
    filters->addWidget(btnSorguTemizle, 0, column + 1);

    grdList = new DataGrid(this);
    grdList->setObjectName(QStringLiteral("grdList"));
    QList<GridColumn> columns{
        Form::column(QStringLiteral("UstGrupAdi"), QStringLiteral("Üst Grup Adı"), 150),
        Form::column(QStringLiteral("GrupAdi"), QStringLiteral("Grup Adı"), 150),
        Form::column(QStringLiteral("AltGrupAdi"), QStringLiteral("Alt Grup Adı"), 150),
    };
    // The data columns are Ozellik1Adi to Ozellik5Adi; the loop number goes into both the field
    // name and the caption.
    for (int i = 1; i <= 5; ++i)
        columns << Form::column(QStringLiteral("Ozellik%1Adi").arg(i), QStringLiteral("Özellik %1").arg(i), 110);
    grdList->setColumns(columns);
    grdList->installPopup(QStringLiteral("StokKod_List"));

    btnKapat = Form::button(QStringLiteral("Kapat"), QStringLiteral("btnKapat"));
    auto *root = new QVBoxLayout(this);
    root->addLayout(filters);
    root->addWidget(grdList, 1);
    root->addLayout(Form::buttonRow({}, {btnKapat}));
    resize(1100, 600);

    Action::connect(btnSorgula, &QPushButton::clicked, this, [this] { search(); });
    ListWindow::connectClearButton(this, grdList, btnSorguTemizle);
    connect(btnKapat, &QPushButton::clicked, this, &QDialog::reject);
}

// The base class prepares the window first, then the list is filled with the filters as they are,
// empty unless something was set after construction.
void TFrm_StokKod_List::prepareForShow()
{
    TFrm_Inherited::prepareForShow();
    Action::run([this] { search(); });
}

void TFrm_StokKod_List::search()
{
    // The filter texts are fixed in the source when it is built, so a reload alone would not pick
    // up newly typed ones.
    grdList->setSource(StockCodes::pathsSource(txtUstGrup->text(), txtGrup->text(), txtAltGrup->text()));
    grdList->reload();
}
