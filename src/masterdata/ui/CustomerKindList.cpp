/*
 * Shows the firm cards of one kind in a filtered grid and opens, adds and deletes them. The
 * constructor builds the filters, the grid and the buttons from the setup, wires them and runs the
 * first query. From then on each change goes through edit or remove, which both end in reload, so
 * the grid is read again from the database instead of being patched row by row. The customer id
 * ties this together: currentId takes it from the selected row, openCard returns it for a saved
 * card, and 0 stands for no row or a new card.
 */
#include "masterdata/ui/CustomerKindList.h"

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
#include "masterdata/CustomerStore.h"

// The setup is copied into a constant member, so the caller may pass a temporary; the build steps
// below and the later actions read that copy. The derived class is not constructed yet at this
// point, so openCard must not be called from here.
CustomerKindList::CustomerKindList(const Setup &setup, QWidget *parent)
    : TFrm_Inherited(parent)
    , m_setup(setup)
{
    setObjectName(m_setup.name);
    setRightsScreen(m_setup.screen);
    setWindowTitle(m_setup.caption);
    auto *root = new QVBoxLayout(this);
    buildFilters(root);
    buildList(root);
    // Needs the buttons and the grid from the two build steps, since connecting uses their
    // pointers.
    connectActions();
    resize(1100, 640);
    // Comes last because reload reads the filter inputs and fills the grid.
    Action::run([this] { reload(); });
}

void CustomerKindList::buildFilters(QVBoxLayout *root)
{
    // Typing in a filter runs the query shortly after (tag 77).
    auto *filters = new QGridLayout;
    txtCariKod = Form::lineEdit(filters, m_setup.codeCaption, QStringLiteral("txtCariKod"));
    txtUnvani = Form::lineEdit(filters, QStringLiteral("Ünvanı"), QStringLiteral("txtUnvani"));
    txtYetkili = Form::lineEdit(filters, QStringLiteral("Yetkili Adı"), QStringLiteral("txtYetkili"));
    for (QLineEdit *e : {txtCariKod, txtUnvani, txtYetkili}) {
        e->setProperty("tag", 77);
        e->setMaximumWidth(320);
    }
    btnSorgula = Form::button(QStringLiteral("Sorgula"), QStringLiteral("btnSorgula"));
    btnSorguTemizle = Form::button(QStringLiteral("Sorguyu\rTemizle"), QStringLiteral("btnSorguTemizle"));
    // Both buttons span three grid rows to stand beside the three filters; the empty column 4
    // takes the spare width, so the inputs stay at the left.
    filters->addWidget(btnSorgula, 0, 2, 3, 1);
    filters->addWidget(btnSorguTemizle, 0, 3, 3, 1);
    filters->setColumnStretch(4, 1);
    root->addLayout(filters);
}

void CustomerKindList::buildList(QVBoxLayout *root)
{
    grdList = new DataGrid(this);
    grdList->setObjectName(QStringLiteral("grdList"));
    QList<GridColumn> columns{
        {CustomerStore::KeyField, QStringLiteral("Id"), QStringLiteral("colCariId"), false},
        {QStringLiteral("CariKod"), m_setup.codeCaption, QStringLiteral("colCariKod"), true, m_setup.codeWidth},
        {QStringLiteral("Unvani"), QStringLiteral("Ünvanı"), QStringLiteral("colUnvani"), true, 240},
    };
    // The kind's own columns go in at two places: here after the title, and below just ahead of
    // the balance, which therefore stays last in the list.
    columns += m_setup.afterTitle;
    columns += QList<GridColumn>{
        {QStringLiteral("IlceAdi"), QStringLiteral("İlçe"), QStringLiteral("colIlceAdi"), true, 100},
        {QStringLiteral("IlAdi"), QStringLiteral("İl"), QStringLiteral("colIlAdi"), true, 100},
        {QStringLiteral("Yetkili"), QStringLiteral("Yetkili Adı"), QStringLiteral("colYetkili"), true, 140},
        {QStringLiteral("YUnvan"), QStringLiteral("Yetkili Ünvan"), QStringLiteral("colYUnvan"), false, 110},
        {QStringLiteral("YTelefon"), QStringLiteral("Telefon"), QStringLiteral("colYTelefon"), true, 110},
        {QStringLiteral("YCep"), QStringLiteral("Cep Telefonu"), QStringLiteral("colYCep"), true, 110},
        {QStringLiteral("YFaks"), QStringLiteral("Faks"), QStringLiteral("colYFaks"), false, 110},
        {QStringLiteral("YEPosta"), QStringLiteral("E-Posta"), QStringLiteral("colYEPosta"), true, 160},
        {QStringLiteral("VDaire"), QStringLiteral("Vergi Dairesi"), QStringLiteral("colVDaire"), false, 110},
        {QStringLiteral("VNo"), QStringLiteral("Vergi No"), QStringLiteral("colVNo"), false, 100},
    };
    columns += m_setup.beforeBalance;
    columns.append(GridColumn{QStringLiteral("Bakiye"), QStringLiteral("Güncel Bakiye"), QStringLiteral("colBakiye"), true, 120, true});
    grdList->setColumns(columns);
    grdList->installPopup(m_setup.layout);
    grdList->setFooterCount(QStringLiteral("CariKod"), m_setup.footer);
    root->addWidget(grdList, 1);

    btnEkle = Form::button(QStringLiteral("Ekle"), QStringLiteral("btnEkle"));
    btnDegistir = Form::button(QStringLiteral("Değiştir"), QStringLiteral("btnDegistir"));
    btnSil = Form::button(QStringLiteral("Sil"), QStringLiteral("btnSil"));
    btnRaporlar = Form::button(QStringLiteral("Raporlar"), QStringLiteral("btnRaporlar"));
    btnKapat = Form::button(QStringLiteral("Kapat"), QStringLiteral("btnKapat"));
    root->addLayout(Form::buttonRow({btnEkle, btnDegistir, btnSil}, {btnRaporlar, btnKapat}));
}

void CustomerKindList::connectActions()
{
    const int screen = m_setup.screen;
    // Passes the current id so that the same row is selected again after the query, if the filters
    // still list it.
    Action::connect(btnSorgula, &QPushButton::clicked, this, {screen, Rights::View}, [this] { reload(currentId()); });
    ListWindow::connectClearButton(this, grdList, btnSorguTemizle);
    Action::connect(btnEkle, &QPushButton::clicked, this, {screen, Rights::Write}, [this] { edit(0); });
    // Shared by the button and by activating a row. Without the check, an empty selection would
    // pass 0 to edit and open a new card instead of changing one.
    const auto change = [this] {
        if (currentId())
            edit(currentId());
    };
    Action::connect(btnDegistir, &QPushButton::clicked, this, {screen, Rights::Write}, change);
    Action::connect(grdList, &DataGrid::rowActivated, this, {screen, Rights::Write}, change);
    Action::connect(btnSil, &QPushButton::clicked, this, {screen, Rights::Delete}, [this] { remove(); });
    ListWindow::connectReportButton(this, grdList, btnRaporlar, screen, m_setup.reportType, m_setup.reportDetails);
    // Closing is connected directly, without a screen right, unlike the actions above.
    connect(btnKapat, &QPushButton::clicked, this, &QDialog::reject);
}

int CustomerKindList::currentId() const
{
    // A value that does not convert to a number becomes 0, which the callers treat as no
    // selection.
    return grdList->currentValue(CustomerStore::KeyField).toInt();
}

void CustomerKindList::reload(int selectId)
{
    // The source is built anew on each call, so the query follows the filter texts as they stand
    // now, without blanks at either end.
    grdList->setSource(CustomerStore::kindListSource(m_setup.kind, txtCariKod->text().trimmed(),
                                                     txtUnvani->text().trimmed(), txtYetkili->text().trimmed()));
    grdList->reload();
    // Selecting has to wait until the rows are loaded; 0 asks for no particular row.
    if (selectId)
        grdList->selectWhere(CustomerStore::KeyField, selectId);
}

void CustomerKindList::edit(int customerId)
{
    const int saved = openCard(customerId);
    // Saved or not, the list shows what the server holds now (a site or a file may have been added).
    reload(saved ? saved : customerId);
}

void CustomerKindList::remove()
{
    // Read once before the questions, so the id deleted is the one that was current when they were
    // asked.
    const int id = currentId();
    if (id == 0)
        return;
    // The second question appears after a Yes to the first; any other answer to either leaves the
    // card as it is.
    if (Dialogs::messageBox(m_setup.deleteQuestion, Dialogs::Question) != Dialogs::Yes
        || Dialogs::messageBox(m_setup.deleteWarning, Dialogs::Question) != Dialogs::Yes)
        return;
    CustomerStore::remove(*TDataModul::instance(), id);
    // Called without an id, since the row that was selected no longer exists.
    reload();
}
