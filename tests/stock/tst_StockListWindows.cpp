#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QScopeGuard>
#include <QTest>

#include <memory>
#include <optional>

#include "frame/Catalogue.h"
#include "frame/DataModule.h"
#include "frame/Db.h"
#include "frame/Dialogs.h"
#include "frame/Rights.h"
#include "frame/Settings.h"
#include "frame/ui/DataGrid.h"
#include "frame/ui/LookupCombo.h"
#include "frame/ui/WindowCatalog.h"
#include "masterdata/SiteFeatures.h"
#include "stock/Depots.h"
#include "stock/StockLabels.h"
#include "stock/StockMovements.h"
#include "stock/StockStore.h"
#include "stock/ui/TFrm_Depo_DepoEdit.h"
#include "stock/ui/TFrm_Stok_BarkodEdit.h"
#include "stock/ui/TFrm_Stok_BarkodList.h"
#include "stock/ui/TFrm_Stok_EditToplu.h"
#include "stock/ui/TFrm_Stok_HareketRapor.h"
#include "stock/ui/TFrm_Stok_KalanRapor.h"
#include "stock/ui/TFrm_Stok_List.h"
#include "support/ModalHelper.h"
#include "support/ScriptedDialogs.h"
#include "support/Screenshot.h"
#include "support/TestDb.h"
#include "support/TestRegistry.h"

namespace {

// Binds the values in the order of the question marks. The result is the new row's id after an
// INSERT into a table that numbers its rows; callers that run an UPDATE ignore it.
int exec(TDataModul &dm, const QString &sql, const QVariantList &binds = {})
{
    Query q = dm.newCompanyQuery();
    q.prepare(sql);
    for (const QVariant &v : binds)
        q.addBind(v);
    q.exec();
    return q.lastInsertId().toInt();
}

// For queries with one value in one row, such as a COUNT or a lookup by id; the caller converts
// the variant.
QVariant scalar(TDataModul &dm, const QString &sql, const QVariantList &binds = {})
{
    Query q = dm.newCompanyQuery();
    q.prepare(sql);
    for (const QVariant &v : binds)
        q.addBind(v);
    return q.exec().scalar();
}

// Reads the first column and nothing else, in the order the query gives. A test that wants several
// columns joins them in SQL, as the depot test does with CONCAT.
QStringList strings(TDataModul &dm, const QString &sql, const QVariantList &binds = {})
{
    Query q = dm.newCompanyQuery();
    q.prepare(sql);
    for (const QVariant &v : binds)
        q.addBind(v);
    q.exec();
    QStringList out;
    while (q.next())
        out << q.value(0).toString();
    return out;
}

// The id returned is what a card stores in GrupId or OzelKod1, so codes have to be written before
// the cards that use them.
int addCode(TDataModul &dm, int type, const QString &text)
{
    return exec(dm, QStringLiteral("INSERT INTO kodlar (KodTipi, KodAciklama) VALUES (?, ?)"), {type, text});
}

// A goods card with a purchase price and a minimum; the codes only when given.
struct CardRow
{
    // Chosen by the test and not by the database, so that expected lists can name the cards as
    // plain numbers.
    int id;
    QString code;
    QString name;
    // Equal to the fixed sales prices in addCard, so one expected figure, 200, stands for an
    // untouched price in all four columns.
    double purchase = 200;
    int minimum = 0;
    int group = 0;
    int special1 = 0;
    // The fields are filled by position. To give a card these three, the ones before them have to
    // be written out too, as the zero for special1 in addGoods shows.
    int productGroup = 0, brand = 0, model = 0;
};
void addCard(TDataModul &dm, const CardRow &c)
{
    // The three sales prices (200) and the VAT rate (20) are fixed here. The bulk update tests
    // count on both: 20 is the rate they expect on a card that was not changed.
    exec(dm, QStringLiteral("INSERT INTO dp_stok (StokId, StokKodu, StokAdi, Alis, Satis1, Satis2, Satis3, Kdv, Minimum, GrupId, "
                            "OzelKod1, UrunGrupId, UrunMarkaId, UrunModelId, DovizId) VALUES (?, ?, ?, ?, 200, 200, 200, 20, ?, ?, ?, ?, ?, ?, 1)"),
         {c.id, c.code, c.name, c.purchase, c.minimum, c.group, c.special1, c.productGroup, c.brand, c.model});
}

// The id comes from the save itself, so movements can refer to the depot without a lookup by name.
int addDepot(TDataModul &dm, const QString &name)
{
    Depots::Depot d;
    d.name = name;
    return Depots::save(dm, d);
}

// Writes one movement and returns its id.
struct Move
{
    // Kind, direction, document and line together identify a movement when addMove reads its id
    // back.
    int kind;
    int direction;
    int document;
    int line;
    int depot;
    int stock;
    // May be a fraction; the label test uses 2.5.
    double quantity;
    double price = 0;
    int vat = 0;
    bool warranty = false;
};
// Writes through the same function the program offers for movements, not by a bare INSERT, so the
// rows get the form the reports read.
int addMove(TDataModul &dm, const Move &m)
{
    StockMovements::Movement w;
    w.kind = m.kind;
    w.direction = m.direction;
    w.documentId = m.document;
    w.lineId = m.line;
    // One date for all movements, so a report sorted by date and then kind shows them in kind
    // order.
    w.date = QDate(2026, 3, 2);
    // Built from the document id: document 2 gets the number B-2.
    w.number = QStringLiteral("B-%1").arg(m.document);
    w.depotId = m.depot;
    w.stockId = m.stock;
    w.quantity = m.quantity;
    w.price = m.price;
    w.currency = QStringLiteral("TL");
    w.vat = m.vat;
    w.warranty = m.warranty;
    StockMovements::write(dm, w);
    // The four values have to be unique within a test, or the id of another movement could come
    // back. The two halves of a transfer share kind, document and line and differ in direction
    // alone.
    return scalar(dm, QStringLiteral("SELECT SHareketId FROM dp_shareket WHERE KayitTipi = ? AND IslemTipi = ? AND KayitId = ? "
                                     "AND DetayId = ?"),
                  {m.kind, m.direction, m.document, m.line})
        .toInt();
}

// Walks the model's data rows, not the selection or the visible part, so the result holds the
// whole list in the order the model keeps it.
QStringList column(DataGrid *grid, const QString &field)
{
    QStringList values;
    for (int r = 0; r < grid->gridModel()->dataRowCount(); ++r)
        values << grid->gridModel()->value(r, field).toString();
    return values;
}

// The same walk as column, but for keys. A value that is no number becomes 0.
QList<int> ids(DataGrid *grid, const QString &field)
{
    QList<int> out;
    for (int r = 0; r < grid->gridModel()->dataRowCount(); ++r)
        out << grid->gridModel()->value(r, field).toInt();
    return out;
}

// Makes the rows with the keys the grid's selection (the first one current).
void selectRows(DataGrid *grid, const QString &field, const QList<int> &keys)
{
    // What an earlier step selected must not stay, since the bulk update and the label deletion
    // act on the whole selection.
    grid->view()->clearSelection();
    bool first = true;
    for (int key : keys) {
        if (first) {
            // The first key goes through selectWhere because that also makes its row current; the
            // later ones are added to the selection without moving the current row.
            QVERIFY(grid->selectWhere(field, key));
            first = false;
            continue;
        }
        // findRow answers with a data row while index() is addressed here by view row, so the
        // number has to be translated between the two.
        const int row = grid->gridModel()->viewRow(grid->gridModel()->findRow(field, key));
        // Select without Clear keeps the rows chosen before; Rows widens the one cell to its whole
        // row.
        grid->view()->selectionModel()->select(grid->gridModel()->index(row, 0),
                                               QItemSelectionModel::Select | QItemSelectionModel::Rows);
    }
}

// The column name is joined into the SQL text because a placeholder can stand for a value but not
// for a name. The refusal test also uses it to read Kdv.
double price(TDataModul &dm, int card, const QString &column)
{
    return scalar(dm, QStringLiteral("SELECT ") + column + QStringLiteral(" FROM dp_stok WHERE StokId = ?"), {card}).toDouble();
}

// A stand-in for a window of another part of the program, opened through the window catalogue: it
// records what it was opened with, runs the test's step and closes. Afterwards the window the
// catalogue had is put back; without one the stand-in stays, only closing.
struct StandIn
{
    QString window;
    // Stays empty when the catalogue had no window of this name, and the destructor then has
    // nothing to put back.
    std::optional<WindowCatalog::Factory> previous;
    struct State
    {
        // Turned off by the destructor. A factory left in the catalogue then stops recording and
        // no longer runs a step whose captured references may be gone.
        bool active = true;
        // One entry for each opening while active, in order, so its size also tells whether a
        // window was opened at all.
        QList<QVariant> openedWith;
        std::function<int(const QVariant &)> step; // returns the id handed back
    };
    // Shared with the factory in the catalogue, which can outlive this object; a plain member
    // would leave the factory with a dangling reference.
    std::shared_ptr<State> state = std::make_shared<State>();
    StandIn(const QString &name, const char *property)
        : window(name)
    {
        // The old factory is copied before add() is called for the same name, because find() hands
        // out a pointer into the catalogue.
        if (const WindowCatalog::Factory *had = WindowCatalog::find(window))
            previous = *had;
        // Captures the shared state and not this. The property name is kept as a bare pointer, so
        // it has to be a literal or another string that lives as long as the program.
        WindowCatalog::add(window, [s = state, property](QWidget *parent, const QVariant &argument) -> QDialog * {
            auto *d = new QDialog(parent);
            if (s->active) {
                s->openedWith << argument;
                // The step runs while the window is being created, so its changes to the database
                // and the id in the property are in place before the window closes.
                if (s->step)
                    d->setProperty(property, s->step(argument));
            }
            // Queued, so that the dialog is accepted from the event loop after the caller has
            // received it. A direct call would accept it before the caller could start running it.
            QMetaObject::invokeMethod(d, &QDialog::accept, Qt::QueuedConnection);
            return d;
        });
    }
    ~StandIn()
    {
        // Comes first and without a condition, as the factory stays reachable when there is no
        // previous one to restore.
        state->active = false;
        if (previous)
            WindowCatalog::add(window, *previous);
    }
};

// Starts with a space because it is joined to "Bu stok kartı" or "Bu depo". The count in it is 1,
// so a test that uses it has to give the card or depot exactly one movement.
const QString InUse = QStringLiteral(" 1 stok hareketinde kullanılıyor; silinemez.");

} // namespace

// Qt Test runs the private slots as tests, and a slot with a partner ending in _data once for each
// row of it. Nearly every test inserts the same ids from 11 upwards, so each run builds its own
// Env and counts on tables without those ids.
class TestStockListWindows : public QObject
{
    Q_OBJECT
private:
    // A company with all rights and the settings loaded.
    struct Env
    {
        TestDb::Fixture fx;
        // Keeps the boxes shown, with text, caption and kind, and gives back the queued answers.
        // Being declared after fx, it is destroyed before it.
        ScriptedDialogs dialogs;
        Env()
        {
            // The order matters: the login needs the installed database, and rights and settings
            // are both read through the data module of the company logged in to.
            fx.install();
            fx.loginToCompany();
            Rights::load(fx.dm(), 1);
            Settings::load(fx.dm());
        }
        // The current settings are global. Without this, the exchange rates switched on by the
        // movement report test would reach the tests after it.
        ~Env() { Settings::setCurrent({}); }
        TDataModul &dm() { return fx.dm(); }
    };

    // Three goods cards at 200: KB-100 and KB-200 of the group "Kabin" (KB-200 also "İthal" as
    // special code 1), MT-10 of the group "Motor" with the product group "Kapı", brand "Fermator",
    // model "VVVF-4".
    static void addGoods(TDataModul &dm)
    {
        // Codes and product features come before the cards because the cards store their ids. The
        // card ids start at 11, clear of the service items, so a query can leave those out with
        // StokId > 10.
        const int cabin = addCode(dm, StockStore::GroupCodes, QStringLiteral("Kabin"));
        const int motor = addCode(dm, StockStore::GroupCodes, QStringLiteral("Motor"));
        const int imported = addCode(dm, StockStore::SpecialCodes[0], QStringLiteral("İthal"));
        // Saved from the top down: the brand needs the id of its group and the model the id of its
        // brand. The drop-downs in the list follow the same chain.
        const int door = SiteFeatures::saveGroup(dm, 0, QStringLiteral("Kapı"));
        const int brand = SiteFeatures::saveBrand(dm, 0, door, QStringLiteral("Fermator"));
        const int model = SiteFeatures::saveModel(dm, 0, brand, QStringLiteral("VVVF-4"));
        addCard(dm, {11, QStringLiteral("KB-100"), QStringLiteral("Kabin Butonu"), 200, 0, cabin});
        addCard(dm, {12, QStringLiteral("KB-200"), QStringLiteral("Kabin Lambası"), 200, 0, cabin, imported});
        // The zero keeps the place of the special code; without it the product group would land in
        // OzelKod1.
        addCard(dm, {13, QStringLiteral("MT-10"), QStringLiteral("Motor Rulmanı"), 200, 0, motor, 0, door, brand, model});
    }

private slots:
    void initTestCase()
    {
        // Loaded once before the first test, since the expected titles and messages are compared
        // in Turkish. The folder comes from the environment, so the tests do not depend on the
        // directory they are started in.
        Catalogue::instance().load(qEnvironmentVariable("VINKORAL_SOURCE_DIR") + u'/', QStringLiteral("Turkish"));
    }

    // --- stock list --------------------------------------------------------------------------------

    // Goods only (never the service items); texts contain, drop-downs search at once, the product
    // brand and model lists follow the group and brand chosen.
    void listFilters_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("group");
        QTest::addColumn<QString>("special1");
        QTest::addColumn<bool>("model");
        QTest::addColumn<QStringList>("expected");
        // An empty text means the filter is left alone; the test touches a drop-down only when its
        // text is not empty.
        const QString none;
        QTest::newRow("all goods") << none << none << none << none << false
                                   << QStringList{QStringLiteral("KB-100"), QStringLiteral("KB-200"), QStringLiteral("MT-10")};
        // Lower case against KB-200: the part "b-2" is found in the middle and without regard to
        // case. KB-100 has "B-1" at that place and MT-10 no B at all.
        QTest::newRow("code contains") << QStringLiteral("b-2") << none << none << none << false
                                       << QStringList{QStringLiteral("KB-200")};
        QTest::newRow("name contains, any case") << none << QStringLiteral("LAMBA") << none << none << false
                                                 << QStringList{QStringLiteral("KB-200")};
        QTest::newRow("group") << none << none << QStringLiteral("Kabin") << none << false
                               << QStringList{QStringLiteral("KB-100"), QStringLiteral("KB-200")};
        // Both filters have to hold: the group alone gives KB-100 and KB-200, and the special code
        // leaves KB-200.
        QTest::newRow("group and special code") << none << none << QStringLiteral("Kabin") << QStringLiteral("İthal") << false
                                                << QStringList{QStringLiteral("KB-200")};
        // A flag instead of texts, because reaching the model takes three choices one after the
        // other.
        QTest::newRow("product model") << none << none << none << none << true << QStringList{QStringLiteral("MT-10")};
    }
    void listFilters()
    {
        QFETCH(QString, code);
        QFETCH(QString, name);
        QFETCH(QString, group);
        QFETCH(QString, special1);
        QFETCH(bool, model);
        QFETCH(QStringList, expected);
        // Stands before Env, whose constructor already works with the database.
        VK_REQUIRE_DB();
        Env env;
        addGoods(env.dm());
        TFrm_Stok_List w;
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        // Compares the first 12 characters, the length of "Stok Listesi", so whatever the window
        // adds after them does not matter.
        QCOMPARE(w.windowTitle().left(12), QStringLiteral("Stok Listesi"));

        w.txtStokKodu->setText(code);
        w.txtStokAdi->setText(name);
        // The typed texts take effect with this click. The drop-downs below are not followed by
        // another one, which is how the test shows that they search by themselves.
        w.btnSorgula->click();
        if (!group.isEmpty())
            QVERIFY(w.cmbGrup->selectText(group));
        if (!special1.isEmpty())
            QVERIFY(w.cmbOzelKod1->selectText(special1));
        if (model) {
            QCOMPARE(w.cmbUrunMarka->count(), 1); // no group chosen: no brands
            // The order is fixed: the group fills the brands and the brand fills the models. Each
            // choice is checked because selectText reports whether the text was in the list.
            QVERIFY(w.cmbUrunGrup->selectText(QStringLiteral("Kapı")));
            QVERIFY(w.cmbUrunMarka->selectText(QStringLiteral("Fermator")));
            QVERIFY(w.cmbUrunModel->selectText(QStringLiteral("VVVF-4")));
        }
        // Compares the order of the rows as well as their number.
        QCOMPARE(column(w.grdList, QStringLiteral("StokKodu")), expected);
        QVERIFY2(env.dialogs.shown.isEmpty(), qPrintable(env.dialogs.texts().join(u'|')));
        // The data rows share this function, so the picture is taken for the unfiltered list
        // alone.
        if (QByteArray(QTest::currentDataTag()) == "all goods")
            saveScreenshot(&w, QStringLiteral("stok_list"));
    }

    // The delete question first; a service item and a card in use are refused with an error box
    // that says why, and the card stays.
    void deleteRefusals_data()
    {
        QTest::addColumn<int>("card");
        QTest::addColumn<QString>("refusal");
        // Card 2 comes with the database and not from addGoods; its refusal is a text of its own,
        // not the one about movements.
        QTest::newRow("service item") << 2 << StockStore::serviceItemText();
        QTest::newRow("card with a movement") << 12 << QStringLiteral("Bu stok kartı") + InUse;
    }
    void deleteRefusals()
    {
        QFETCH(int, card);
        QFETCH(QString, refusal);
        VK_REQUIRE_DB();
        Env env;
        TDataModul &dm = env.dm();
        addGoods(dm);
        // Written for both rows of data, but it belongs to card 12. It is the single movement that
        // the count in InUse stands for.
        addMove(dm, {StockMovements::Invoice, StockMovements::In, 1, 1, 0, 12, 5});
        TFrm_Stok_List w;
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        // The list leaves service items out, so the grid is given a row with this key to let the
        // delete button act on it. The code "ARZ" is just filling.
        if (card <= StockStore::LastServiceItem) // not listed: a row standing for it
            w.grdList->setRows({StockStore::KeyField, QStringLiteral("StokKodu")}, {{card, QStringLiteral("ARZ")}});
        QVERIFY(w.grdList->selectWhere(StockStore::KeyField, card));
        // Yes, so that the refusal comes from the checks behind the question and not from the
        // answer.
        env.dialogs.answer(Dialogs::Yes);
        w.btnSil->click();
        QCOMPARE(env.dialogs.texts(), (QStringList{Dialogs::DeleteQuestion, refusal}));
        QCOMPARE(env.dialogs.shown.last().kind, int(Dialogs::Error));
        // The message alone would not prove it: the row has to be in the table still.
        QCOMPARE(scalar(dm, QStringLiteral("SELECT COUNT(*) FROM dp_stok WHERE StokId = ?"), {card}).toInt(), 1);
    }

    void deleteAsksThenRemovesCard()
    {
        VK_REQUIRE_DB();
        Env env;
        TDataModul &dm = env.dm();
        addGoods(dm);
        TFrm_Stok_List w;
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QVERIFY(w.grdList->selectWhere(StockStore::KeyField, 12));
        // With No the list must keep all three cards; the same button is then pressed again with
        // Yes on the row that is still current.
        env.dialogs.answer(Dialogs::No);
        w.btnSil->click();
        QCOMPARE(ids(w.grdList, StockStore::KeyField), (QList<int>{11, 12, 13}));
        env.dialogs.answer(Dialogs::Yes);
        w.btnSil->click();
        QCOMPARE(env.dialogs.texts(), (QStringList{Dialogs::DeleteQuestion, Dialogs::DeleteQuestion}));
        // The test does not search again, so the window itself has to bring the list up to date.
        QCOMPARE(ids(w.grdList, StockStore::KeyField), (QList<int>{11, 13}));
        QCOMPARE(scalar(dm, QStringLiteral("SELECT COUNT(*) FROM dp_stok WHERE StokId = 12")).toInt(), 0);
    }

    // "Ekle" opens an empty card and stands on the card it hands back; "Değiştir" and a double
    // click open the current card and come back to it with what was saved.
    void addAndChangeOpenTheCardWindow()
    {
        VK_REQUIRE_DB();
        Env env;
        TDataModul &dm = env.dm();
        addGoods(dm);
        // Put in place before the list window is built, and declared after env so that it is
        // destroyed first, while the data module its step refers to still exists.
        StandIn card(TFrm_Stok_List::CardWindow, TFrm_Stok_List::CardProperty);
        // Argument 0 is the request for a new card, any other number the id of the card to change.
        // Either way the id goes back to the list through the property.
        card.state->step = [&dm](const QVariant &argument) {
            if (argument.toInt() == 0)
                return exec(dm, QStringLiteral("INSERT INTO dp_stok (StokKodu, StokAdi) VALUES ('AA-1', 'Ara Kablo')"));
            exec(dm, QStringLiteral("UPDATE dp_stok SET StokAdi = 'Kabin Butonu Yeni' WHERE StokId = ?"), {argument});
            return argument.toInt();
        };
        TFrm_Stok_List w;
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QVERIFY(w.btnEkle->isEnabled() && w.btnDegistir->isEnabled());
        // Stands on another card first, so that being on the new one after "Ekle" is a real move.
        QVERIFY(w.grdList->selectWhere(StockStore::KeyField, 13));

        w.btnEkle->click();
        const int added = scalar(dm, QStringLiteral("SELECT StokId FROM dp_stok WHERE StokKodu = 'AA-1'")).toInt();
        // The database numbers the new card itself, above the highest id written so far, which is
        // 13.
        QVERIFY(added > 13);
        QCOMPARE(w.grdList->currentValue(StockStore::KeyField).toInt(), added);

        QVERIFY(w.grdList->selectWhere(StockStore::KeyField, 11));
        // The signal is sent directly in place of a mouse double click, which saves working out
        // the position of a cell.
        emit w.grdList->rowActivated(w.grdList->currentRowIndex());
        // One opening for "Ekle" with 0 and one for the double click with the current card, in
        // that order.
        QCOMPARE(card.state->openedWith, (QList<QVariant>{0, 11}));
        QCOMPARE(w.grdList->currentValue(StockStore::KeyField).toInt(), 11);
        QCOMPARE(w.grdList->currentValue(QStringLiteral("StokAdi")).toString(), QStringLiteral("Kabin Butonu Yeni"));

        // As a picker a double click chooses the card.
        TFrm_Stok_List picker(true);
        picker.show();
        QVERIFY(QTest::qWaitForWindowExposed(&picker));
        QVERIFY(picker.grdList->selectWhere(StockStore::KeyField, 13));
        emit picker.grdList->rowActivated(picker.grdList->currentRowIndex());
        // result() is set although the picker was shown and not run as a modal window; the chosen
        // id is left in the property "stokId".
        QCOMPARE(picker.result(), int(QDialog::Accepted));
        QCOMPARE(picker.property("stokId").toInt(), 13);
        // Still two: in picker mode the double click must not open the card window as well.
        QCOMPARE(card.state->openedWith.size(), 2);
    }

    // --- bulk update ----------------------------------------------------------------------------------

    // From the list: the write right of the site screen, a selection, then the chosen values on
    // the selected cards only, and the list shows them.
    void bulkUpdateFromList()
    {
        VK_REQUIRE_DB();
        Env env;
        TDataModul &dm = env.dm();
        addGoods(dm);
        TFrm_Stok_List w;
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));

        // The stock card screen has all four rights and the site screen just the first. A refusal
        // can therefore come only from the site screen, which proves which of the two is asked.
        Rights::Screen cards{StockStore::Screen, QStringLiteral("Stok Kartları"), true, true, true, true};
        Rights::Screen sites{StockStore::BulkScreen, QStringLiteral("Tesisler (Asansörler)"), true, false, false, false};
        Rights::set({cards, sites});
        w.mnTopluGuncelle->trigger();
        QCOMPARE(env.dialogs.texts(), QStringList{Rights::missingRightText(sites.name, Rights::Write)});
        // Puts back the rights that set() replaced, or the next two steps would end at the same
        // refusal.
        Rights::load(dm, 1);

        env.dialogs.clear();
        // Done by hand because the list may have a selected row of its own after loading.
        w.grdList->view()->clearSelection();
        w.mnTopluGuncelle->trigger();
        QCOMPARE(env.dialogs.texts(), QStringList{QStringLiteral("Toplu olarak güncellemek istediğiniz kayıtları seçiniz!")});

        env.dialogs.clear();
        // Card 12 between them is left out and serves as the control for everything checked below.
        selectRows(w.grdList, StockStore::KeyField, {11, 13});
        QList<int> opened;
        // Has to be registered before the trigger: the bulk window is modal, so trigger() comes
        // back only after this step has saved and closed it.
        whenShown<TFrm_Stok_EditToplu>([&](TFrm_Stok_EditToplu *bulk) {
            // Copied out, since the window exists only while the step runs. The comparison outside
            // also fails if the step did not run.
            opened = bulk->ids();
            bulk->txtKdv->setText(QStringLiteral("18"));
            // The operations stand in the drop-down in the order of the enum, so its value serves
            // as the index.
            bulk->alis.operation->setCurrentIndex(int(StockStore::PriceOp::AddPercent));
            bulk->alis.value->setText(QStringLiteral("10"));
            saveScreenshot(bulk, QStringLiteral("stok_edittoplu"));
            env.dialogs.answer(Dialogs::Yes);
            bulk->btnKaydet->click();
        });
        w.mnTopluGuncelle->trigger();
        QCOMPARE(opened, (QList<int>{11, 13}));
        // A single question that names the ticked fields between brackets. VAT and purchase price
        // are in it although no box was ticked by hand.
        QCOMPARE(env.dialogs.texts(),
                 QStringList{QStringLiteral("Seçilen kayıtlarda [ Kdv %, Alış Fiyatı ] alanlarını güncellemek istiyor musunuz?")});
        // 200 plus 10 percent is 220 on the two selected cards; card 12 stays at 200.
        QCOMPARE(price(dm, 11, QStringLiteral("Alis")), 220.0);
        QCOMPARE(price(dm, 13, QStringLiteral("Alis")), 220.0);
        QCOMPARE(price(dm, 12, QStringLiteral("Alis")), 200.0);
        // Puts the rates of cards 11, 12 and 13 into one text in id order: 18, the untouched 20,
        // and 18.
        QCOMPARE(scalar(dm, QStringLiteral("SELECT GROUP_CONCAT(Kdv ORDER BY StokId) FROM dp_stok WHERE StokId > 10")).toString(),
                 QStringLiteral("18,20,18"));
        // Read from the grid without another search, so the list has to refresh after the bulk
        // window closes.
        QCOMPARE(column(w.grdList, QStringLiteral("Alis")), (QStringList{QStringLiteral("220"), QStringLiteral("200"), QStringLiteral("220")}));
    }

    // Each operation on the price it is chosen for; the other prices stay.
    void bulkPriceOperations_data()
    {
        QTest::addColumn<int>("price"); // 0 purchase, 1..3 sales
        QTest::addColumn<int>("operation");
        QTest::addColumn<QString>("value");
        QTest::addColumn<double>("expected");
        using Op = StockStore::PriceOp;
        // 200 + 200 * 10 / 100 = 220.
        QTest::newRow("purchase Artır (%) 10") << 0 << int(Op::AddPercent) << QStringLiteral("10") << 220.0;
        // The value is typed with a comma, as in Turkish: 200 - 12.5 = 187.5. The row for sale 2
        // uses a point, so both forms have to be understood.
        QTest::newRow("purchase Düşür 12,5") << 0 << int(Op::Subtract) << QStringLiteral("12,5") << 187.5;
        // Replaces the price whatever it was before.
        QTest::newRow("sale 1 Sabit Rakam 99,9") << 1 << int(Op::Set) << QStringLiteral("99,9") << 99.9;
        QTest::newRow("sale 2 Artır 0.5") << 2 << int(Op::Add) << QStringLiteral("0.5") << 200.5;
        // 200 - 200 * 25 / 100 = 150.
        QTest::newRow("sale 3 Düşür(%) 25") << 3 << int(Op::SubtractPercent) << QStringLiteral("25") << 150.0;
    }
    void bulkPriceOperations()
    {
        QFETCH(int, price);
        QFETCH(int, operation);
        QFETCH(QString, value);
        QFETCH(double, expected);
        VK_REQUIRE_DB();
        Env env;
        TDataModul &dm = env.dm();
        addGoods(dm);
        // Takes the ids directly, without the list or its rights check. The window need not be
        // shown: the widgets work and result() is set all the same.
        TFrm_Stok_EditToplu w({11, 12});
        // Price 0 is the purchase price; 1 to 3 are the sales prices, which the window keeps from
        // index 0.
        const TFrm_Stok_EditToplu::PriceInputs &p = price == 0 ? w.alis : w.satis[price - 1];
        p.operation->setCurrentIndex(operation);
        // The description beside the value has to change along with the operation.
        QCOMPARE(p.description->text(), StockStore::priceOpText(StockStore::PriceOp(operation)));
        p.value->setText(value);
        env.dialogs.answer(Dialogs::Yes);
        w.btnKaydet->click();
        QCOMPARE(w.result(), int(QDialog::Accepted));
        const QStringList columns{QStringLiteral("Alis"), QStringLiteral("Satis1"), QStringLiteral("Satis2"), QStringLiteral("Satis3")};
        // Goes through all four prices on all three cards, so a change in a wrong column or on
        // card 13, which was not passed in, is found too.
        for (int i = 0; i < columns.size(); ++i) {
            // The local value called price hides the helper, hence the leading colons. Comparing
            // doubles with QCOMPARE allows for rounding, which 99.9 needs.
            QCOMPARE(::price(dm, 11, columns[i]), i == price ? expected : 200.0);
            QCOMPARE(::price(dm, 12, columns[i]), i == price ? expected : 200.0);
            QCOMPARE(::price(dm, 13, columns[i]), 200.0);
        }
    }

    // A value typed or chosen ticks its box; the empty choice and the operation do not.
    void bulkBoxesTickThemselves()
    {
        VK_REQUIRE_DB();
        Env env;
        // The codes have to exist before the window is built, because its drop-downs offer what is
        // in the table at that time.
        addCode(env.dm(), StockStore::GroupCodes, QStringLiteral("Kabin"));
        addCode(env.dm(), StockStore::UnitCodes, QStringLiteral("Adet"));
        TFrm_Stok_EditToplu w({11});
        QVERIFY(w.cmbBirim->selectText(QStringLiteral("Adet")));
        QVERIFY(w.chkBirim->isChecked());
        // Cleared by hand so that the next line can show that going back to the empty entry does
        // not tick it again.
        w.chkBirim->setChecked(false);
        w.cmbBirim->setCurrentIndex(0);
        // Choosing how a price would change is no change yet; the box has to wait for a value.
        w.satis[1].operation->setCurrentIndex(2);
        QVERIFY(!w.satis[1].tick->isChecked() && !w.chkBirim->isChecked());
        QVERIFY(w.cmbGrup->selectText(QStringLiteral("Kabin")));
        w.satis[1].value->setText(QStringLiteral("5"));
        QVERIFY(w.chkGrup->isChecked() && w.satis[1].tick->isChecked());
        // The boxes of fields nobody touched stay empty, so ticking works field by field.
        QVERIFY(!w.chkKdv->isChecked() && !w.alis.tick->isChecked());
    }

    // The checks in their order; nothing is written and the window stays open.
    void bulkUpdateRefusals_data()
    {
        QTest::addColumn<bool>("group");
        QTest::addColumn<bool>("purchase");
        QTest::addColumn<QString>("purchaseValue");
        QTest::addColumn<QString>("vat");
        QTest::addColumn<QString>("expected");
        QTest::newRow("nothing ticked") << false << false << QString() << QString() << QStringLiteral("Güncellenecek alan seçiniz!");
        QTest::newRow("ticked price without value")
            << false << true << QString() << QString() << QStringLiteral("Alis Fiyatı Değişim Rakamını Giriniz!");
        // A text that is no number gets the same message as an empty value, so it is not taken as
        // 0.
        QTest::newRow("price not a number")
            << false << true << QStringLiteral("on beş") << QString() << QStringLiteral("Alis Fiyatı Değişim Rakamını Giriniz!");
        // Both fields are incomplete, but just the group is reported: the checks stop at the first
        // one that fails, and the group comes before the price.
        QTest::newRow("group checked before price")
            << true << true << QString() << QString() << QStringLiteral("Stok Grubu Seçiniz!");
        // The test queues no answer for this question; a question without a scripted answer must
        // not count as Yes.
        QTest::newRow("question answered No")
            << false << false << QString() << QStringLiteral("18")
            << QStringLiteral("Seçilen kayıtlarda [ Kdv % ] alanlarını güncellemek istiyor musunuz?");
    }
    void bulkUpdateRefusals()
    {
        QFETCH(bool, group);
        QFETCH(bool, purchase);
        QFETCH(QString, purchaseValue);
        QFETCH(QString, vat);
        QFETCH(QString, expected);
        VK_REQUIRE_DB();
        Env env;
        TDataModul &dm = env.dm();
        addGoods(dm);
        TFrm_Stok_EditToplu w({11});
        // Ticked by hand because no group is chosen, which is the state the message is about.
        w.chkGrup->setChecked(group);
        w.alis.value->setText(purchaseValue);
        // Set after the text on purpose: typing a value ticks the box by itself, so the row of
        // data has to have the last word.
        w.alis.tick->setChecked(purchase);
        // A rate given here ticks its own box, which is why "[ Kdv % ]" shows up in the question.
        w.txtKdv->setText(vat);
        w.btnKaydet->click();
        QCOMPARE(env.dialogs.texts(), QStringList{expected});
        // A window that was not accepted has not closed with success, so the user can correct the
        // entry.
        QVERIFY(w.result() != QDialog::Accepted);
        QCOMPARE(price(dm, 11, QStringLiteral("Alis")), 200.0);
        QCOMPARE(price(dm, 11, QStringLiteral("Kdv")), 20.0);
    }

    // --- depots ---------------------------------------------------------------------------------------

    // A named depot and a staff member's van stock (named after them); a double click loads a
    // depot and the save changes it; the window hands back the depot saved last.
    void depotSaveNamedAndStaff()
    {
        VK_REQUIRE_DB();
        Env env;
        TDataModul &dm = env.dm();
        const int staff = exec(dm, QStringLiteral("INSERT INTO personel (AdiSoyadi) VALUES ('Ali Usta')"));
        // The name handed in has a space on both sides; the field has to show it trimmed.
        TFrm_Depo_DepoEdit w(QStringLiteral(" Yedek Parça "));
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QCOMPARE(w.windowTitle().left(14), QStringLiteral("Depo Tanımlama"));
        QCOMPARE(w.txtDepoAdi->text(), QStringLiteral("Yedek Parça"));
        // Clears the boxes first, so the texts returned belong to this one save. An empty list
        // means that it went through without a message.
        const auto pressSave = [&] {
            env.dialogs.clear();
            w.btnKaydet->click();
            return env.dialogs.texts();
        };
        w.txtDepoAdi->clear();
        QCOMPARE(pressSave(), QStringList{QStringLiteral("Depo Adı Giriniz!")});
        w.txtDepoAdi->setText(QStringLiteral("Ana Depo"));
        w.txtAciklama->setText(QStringLiteral("Zemin kat"));
        QCOMPARE(pressSave(), QStringList{});
        // The window hands back the id of the depot through this property and stays open for the
        // next one.
        const int store = w.property("depoId").toInt();
        QVERIFY(store > 0);
        // The fields are emptied after a save, so the next entry does not start with the old
        // texts.
        QVERIFY(w.txtDepoAdi->text().isEmpty() && w.txtAciklama->text().isEmpty());

        w.chkPersonel->setChecked(true);
        // With the staff box ticked the name is taken from the person, so it can no longer be
        // typed.
        QVERIFY(w.cmbPersonel->isEnabled() && w.txtDepoAdi->isReadOnly());
        QCOMPARE(pressSave(), QStringList{QStringLiteral("Personel Seçiniz!")});
        w.cmbPersonel->selectId(staff);
        QCOMPARE(w.txtDepoAdi->text(), QStringLiteral("Ali Usta"));
        QCOMPARE(pressSave(), QStringList{});
        const int van = w.property("depoId").toInt();
        // A higher id shows that a second row was written and the first depot was not overwritten.
        QVERIFY(van > store);
        QVERIFY(!w.chkPersonel->isChecked());
        // The van stands before the depot although it was saved after it: the grid does not follow
        // the order of saving, and "Ali Usta" comes before "Ana Depo" by name.
        QCOMPARE(column(w.grdList, QStringLiteral("DepoTipi")), (QStringList{QStringLiteral("Personel"), QStringLiteral("Depo")}));
        // A plain depot has PerId 0 and a van the id of its staff member. IFNULL is needed because
        // CONCAT gives NULL as soon as one part is NULL.
        QCOMPARE(strings(dm, QStringLiteral("SELECT CONCAT(PerId, '|', DepoAdi, '|', IFNULL(Aciklama, '')) FROM dp_depo ORDER BY DepoId")),
                 (QStringList{QStringLiteral("0|Ana Depo|Zemin kat"), QStringLiteral("%1|Ali Usta|").arg(staff)}));
        saveScreenshot(&w, QStringLiteral("depo_depoedit"));

        // Loading goes through the double click signal; a selected row alone would not put the
        // depot into the fields.
        QVERIFY(w.grdList->selectWhere(Depots::KeyField, store));
        emit w.grdList->rowActivated(w.grdList->currentRowIndex());
        QCOMPARE(w.txtDepoAdi->text(), QStringLiteral("Ana Depo"));
        QCOMPARE(w.txtAciklama->text(), QStringLiteral("Zemin kat"));
        w.txtDepoAdi->setText(QStringLiteral("Merkez Depo"));
        QCOMPARE(pressSave(), QStringList{});
        // The same id as before: saving a loaded depot changes its row and adds none. The names
        // read below confirm it with two rows.
        QCOMPARE(w.property("depoId").toInt(), store);
        QCOMPARE(strings(dm, QStringLiteral("SELECT DepoAdi FROM dp_depo ORDER BY DepoId")),
                 (QStringList{QStringLiteral("Merkez Depo"), QStringLiteral("Ali Usta")}));
    }

    void depotDeleteRefusedWhileUsed()
    {
        VK_REQUIRE_DB();
        Env env;
        TDataModul &dm = env.dm();
        addCard(dm, {11, QStringLiteral("KB-100"), QStringLiteral("Kabin Butonu")});
        const int used = addDepot(dm, QStringLiteral("Ana Depo"));
        const int unused = addDepot(dm, QStringLiteral("Boş Depo"));
        // The one movement that keeps the first depot from being deleted.
        addMove(dm, {StockMovements::Invoice, StockMovements::In, 1, 1, used, 11, 4});
        TFrm_Depo_DepoEdit w;
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QVERIFY(w.grdList->selectWhere(Depots::KeyField, used));
        env.dialogs.answer(Dialogs::Yes);
        w.btnSil->click();
        // The question comes before the check here too, as with the cards.
        QCOMPARE(env.dialogs.texts(), (QStringList{Dialogs::DeleteQuestion, QStringLiteral("Bu depo") + InUse}));
        QCOMPARE(ids(w.grdList, Depots::KeyField), (QList<int>{used, unused}));

        // Starts the texts afresh, so the second deletion can be seen to raise the question and
        // nothing else.
        env.dialogs.clear();
        QVERIFY(w.grdList->selectWhere(Depots::KeyField, unused));
        env.dialogs.answer(Dialogs::Yes);
        w.btnSil->click();
        QCOMPARE(env.dialogs.texts(), QStringList{Dialogs::DeleteQuestion});
        QCOMPARE(ids(w.grdList, Depots::KeyField), QList<int>{used});
    }

    // --- labels ---------------------------------------------------------------------------------------

    // From the label list: the creation window lists incoming movements (those lacking labels
    // coloured), makes the missing labels of every listed one numbered on after the item's largest
    // number, closes, and the list shows them. A second run makes nothing.
    void labelsMadeFromEditWindow()
    {
        VK_REQUIRE_DB();
        Env env;
        TDataModul &dm = env.dm();
        addCard(dm, {42, QStringLiteral("RL-42"), QStringLiteral("Kapı Rölesi")});
        addCard(dm, {43, QStringLiteral("KS-43"), QStringLiteral("Kablo Sargısı")});
        // A movement of one piece that gets its one label by hand below, with running number 7.
        // That gives the item a largest number to continue from and a movement that lacks nothing.
        const int earlier = addMove(dm, {StockMovements::Invoice, StockMovements::In, 1, 1, 0, 42, 1});
        // The number is a 1, the item id in six digits and the running number in six digits: item
        // 42 with number 7 gives 1000042000007.
        exec(dm, QStringLiteral("INSERT INTO dp_shareket_barkod (SHareketId, StokId, BarkodNo, SiraNo) VALUES (?, 42, ?, 7)"),
             {earlier, StockLabels::number(42, 7)});
        // Three pieces of the same item, so three labels are due, and they have to start at 8.
        const int three = addMove(dm, {StockMovements::Invoice, StockMovements::In, 2, 1, 0, 42, 3});
        // Of 2.5 pieces two labels are due: the fraction gets none.
        const int fraction = addMove(dm, {StockMovements::DispatchNote, StockMovements::In, 3, 1, 0, 43, 2.5});
        // An outgoing movement; it has to stay out of the creation window.
        addMove(dm, {StockMovements::DispatchNote, StockMovements::Out, 4, 1, 0, 42, 1});

        TFrm_Stok_BarkodList list;
        list.show();
        QVERIFY(QTest::qWaitForWindowExposed(&list));
        QCOMPARE(column(list.grdList, QStringLiteral("BarkodNo")), QStringList{QStringLiteral("1000042000007")});
        QList<int> listed;
        QStringList colours;
        // Starts at a value no run can produce, so a step that did not run is told apart from one
        // that made nothing.
        int made = -1;
        // Registered before the click on the list, because the creation window is modal and
        // everything inside it has to happen in this step.
        whenShown<TFrm_Stok_BarkodEdit>([&](TFrm_Stok_BarkodEdit *edit) {
            listed = ids(edit->grdList, StockLabels::MovementKey);
            // The colour is written in hexadecimal to be readable below: 0 for the movement that
            // has its label, feb1b4 for the two that lack some.
            for (int row = 0; row < edit->grdList->gridModel()->dataRowCount(); ++row)
                colours << QString::number(edit->grdList->gridModel()->value(row, QStringLiteral("Renk")).toInt(), 16);
            saveScreenshot(edit, QStringLiteral("stok_barkodedit"));
            edit->btnBarkodOlustur->click();
            // Read after the click, while the window object still exists.
            made = edit->createdCount();
        });
        list.btnBarkodOlustur->click();
        QCOMPARE(listed, (QList<int>{earlier, three, fraction}));
        QCOMPARE(colours, (QStringList{QStringLiteral("0"), QStringLiteral("feb1b4"), QStringLiteral("feb1b4")}));
        // Three for the item with three pieces and two for the 2.5; the movement labelled before
        // adds none.
        QCOMPARE(made, 5);
        QCOMPARE(strings(dm, QStringLiteral("SELECT BarkodNo FROM dp_shareket_barkod WHERE SHareketId = ? ORDER BY SiraNo"), {three}),
                 (QStringList{QStringLiteral("1000042000008"), QStringLiteral("1000042000009"), QStringLiteral("1000042000010")}));
        // Numbering runs per item, so item 43 starts at 1 although item 42 has reached 10.
        QCOMPARE(strings(dm, QStringLiteral("SELECT BarkodNo FROM dp_shareket_barkod WHERE SHareketId = ? ORDER BY SiraNo"), {fraction}),
                 (QStringList{QStringLiteral("1000043000001"), QStringLiteral("1000043000002")}));
        // The label made by hand and the five new ones, shown without a new search.
        QCOMPARE(list.grdList->gridModel()->dataRowCount(), 6);
        saveScreenshot(&list, QStringLiteral("stok_barkodlist"));

        TFrm_Stok_BarkodEdit again;
        again.show();
        QVERIFY(QTest::qWaitForWindowExposed(&again));
        QCOMPARE(column(again.grdList, QStringLiteral("Renk")), (QStringList{QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("0")}));
        again.btnBarkodOlustur->click();
        // Rows are listed but nothing is missing: the window makes none and still closes as
        // accepted, and the table stays at six.
        QCOMPARE(again.createdCount(), 0);
        QCOMPARE(again.result(), int(QDialog::Accepted));
        QCOMPARE(scalar(dm, QStringLiteral("SELECT COUNT(*) FROM dp_shareket_barkod")).toInt(), 6);
        QVERIFY(env.dialogs.shown.isEmpty());

        // Nothing listed: nothing to make, the window stays.
        TFrm_Stok_BarkodEdit none;
        none.show();
        QVERIFY(QTest::qWaitForWindowExposed(&none));
        // With every incoming movement labelled by now, this choice of label state leaves the list
        // empty.
        none.cmbBarkodDurum->setCurrentIndex(1);
        QCOMPARE(none.grdList->gridModel()->dataRowCount(), 0);
        none.btnBarkodOlustur->click();
        // An empty list is treated differently from a list with nothing missing: there is a
        // message and the window stays open.
        QCOMPARE(env.dialogs.texts(), QStringList{QStringLiteral("Barkod oluşturmak istediğiniz kayıtları seçiniz!")});
        QVERIFY(none.isVisible());
    }

    // A new number another label carries is refused; a free one is stored; without a row there is
    // nothing to change. Deleting takes the selected labels after the question.
    void labelRenumberAndDelete()
    {
        VK_REQUIRE_DB();
        Env env;
        TDataModul &dm = env.dm();
        addCard(dm, {42, QStringLiteral("RL-42"), QStringLiteral("Kapı Rölesi")});
        const int movement = addMove(dm, {StockMovements::Invoice, StockMovements::In, 1, 1, 0, 42, 3});
        // Three pieces give the numbers ending in 1, 2 and 3, which the steps below refer to.
        QCOMPARE(StockLabels::create(dm, {movement}), 3);
        // The ids in order of running number, so labels[0] carries ...001 and labels[2] carries
        // ...003. The lambda is called on the spot to let the list be const.
        const QList<int> labels = [&] {
            QList<int> out;
            for (const QString &id : strings(dm, QStringLiteral("SELECT BarkodId FROM dp_shareket_barkod ORDER BY SiraNo")))
                out << id.toInt();
            return out;
        }();
        TFrm_Stok_BarkodList w;
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));

        // A text no label contains empties the list, so the change button has no current row to
        // work on.
        w.txtBarkodNo->setText(QStringLiteral("yok"));
        w.btnSorgula->click();
        w.btnDegistir->click();
        QCOMPARE(env.dialogs.texts(), QStringList{QStringLiteral("Düzenlenecek kayıt bulunamadı!")});
        w.txtBarkodNo->clear();
        w.btnSorgula->click();

        env.dialogs.clear();
        QVERIFY(w.grdList->selectWhere(StockLabels::KeyField, labels[0]));
        // This number belongs to labels[2], so it cannot go to labels[0]. The answer is queued
        // first because the click opens the input box.
        env.dialogs.answerInput(QStringLiteral("1000042000003"));
        w.btnDegistir->click();
        // The input prompt is recorded like a message and comes first; the refusal follows once
        // the number has been looked up.
        QCOMPARE(env.dialogs.texts(), (QStringList{QStringLiteral("Yeni Barkod Numarasını giriniz!"), StockLabels::takenText()}));
        QCOMPARE(env.dialogs.shown.first().caption, QStringLiteral("Barkod No Düzenleme"));
        // Letters are accepted as well as digits, and the spaces around the text are cut off
        // before it is stored.
        env.dialogs.answerInput(QStringLiteral(" RL-ÖZEL-1 "));
        w.btnDegistir->click();
        QCOMPARE(w.grdList->currentValue(QStringLiteral("BarkodNo")).toString(), QStringLiteral("RL-ÖZEL-1"));
        QCOMPARE(strings(dm, QStringLiteral("SELECT BarkodNo FROM dp_shareket_barkod ORDER BY SiraNo")),
                 (QStringList{QStringLiteral("RL-ÖZEL-1"), QStringLiteral("1000042000002"), QStringLiteral("1000042000003")}));

        env.dialogs.clear();
        // Two of three labels, and not the renamed one, so the row that stays can be recognised by
        // its id.
        selectRows(w.grdList, StockLabels::KeyField, {labels[1], labels[2]});
        env.dialogs.answer(Dialogs::No);
        w.btnBarkodSil->click();
        QCOMPARE(scalar(dm, QStringLiteral("SELECT COUNT(*) FROM dp_shareket_barkod")).toInt(), 3);
        env.dialogs.answer(Dialogs::Yes);
        w.btnBarkodSil->click();
        // The label list asks with a text of its own and not with the general delete question; it
        // is raised for both clicks.
        QCOMPARE(env.dialogs.texts(), (QStringList{TFrm_Stok_BarkodList::DeleteQuestion, TFrm_Stok_BarkodList::DeleteQuestion}));
        QCOMPARE(ids(w.grdList, StockLabels::KeyField), QList<int>{labels[0]});
    }

    // --- movement report ------------------------------------------------------------------------------

    // Kind (index i is kind 9 + i), direction and depot narrow the movements, in date and kind order.
    void movementReportFilters_data()
    {
        // Positions in the drop-downs and not the stored values: 0 means no restriction, and for
        // the direction 1 is in and 2 is out.
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("direction");
        QTest::addColumn<QString>("depot");
        QTest::addColumn<QString>("expected"); // the movements a to e of the fixture
        QTest::newRow("all") << 0 << 0 << QString() << QStringLiteral("abcde");
        QTest::newRow("Fatura") << 3 << 0 << QString() << QStringLiteral("b");
        // The two halves of a transfer are separate movements; the incoming one is e.
        QTest::newRow("Depo Virman, Giriş") << 5 << 1 << QString() << QStringLiteral("e");
        QTest::newRow("Çıkış") << 0 << 2 << QString() << QStringLiteral("acd");
        // The van sees the part used from it (a) and the half of the transfer that arrived (e),
        // not the half that left the store.
        QTest::newRow("van stock depot") << 0 << 0 << QStringLiteral("Araç Ali") << QStringLiteral("ae");
    }
    void movementReportFilters()
    {
        QFETCH(int, kind);
        QFETCH(int, direction);
        QFETCH(QString, depot);
        QFETCH(QString, expected);
        VK_REQUIRE_DB();
        Env env;
        TDataModul &dm = env.dm();
        // The ids are given by the database, so the expected order is written in letters and
        // translated through this table.
        QHash<int, QChar> letters;
        addMovementFixture(dm, &letters);
        TFrm_Stok_HareketRapor w;
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        // Makes sure the position really stands for the kind the data row is named after, before
        // it is used.
        QCOMPARE(w.cmbKayitTipi->itemText(kind), QStringList({QStringLiteral("Tümü"), QStringLiteral("Arıza Fişi"),
                                                              QStringLiteral("Bakım Fişi"), QStringLiteral("Fatura"),
                                                              QStringLiteral("İrsaliye"), QStringLiteral("Depo Virman")})[kind]);
        w.cmbKayitTipi->setCurrentIndex(kind);
        w.cmbIslemTipi->setCurrentIndex(direction);
        if (!depot.isEmpty())
            QVERIFY(w.cmbDepo->selectText(depot));
        QString shown;
        // An id that is not in the table adds a null character, so a foreign movement in the list
        // makes the comparison fail.
        for (int id : ids(w.grdList, StockMovements::KeyField))
            shown += letters.value(id);
        QCOMPARE(shown, expected);
        QVERIFY(env.dialogs.shown.isEmpty());
    }

    // Lira amounts summed below; warranty rows coloured; prices in the document's currency only
    // with exchange rates on; a double click opens the row's document and comes back to the row.
    void movementReportAmountsAndDocuments()
    {
        VK_REQUIRE_DB();
        Env env;
        TDataModul &dm = env.dm();
        QHash<int, QChar> letters;
        addMovementFixture(dm, &letters);
        // The reverse lookup from letter to id works because each letter is given once.
        const int invoiceRow = letters.key(u'b');
        const int warrantyRow = letters.key(u'a');
        StandIn invoice(TFrm_Stok_HareketRapor::documentWindow(StockMovements::Invoice), "unused");

        // Held by pointer because the window is replaced at the end by one built under changed
        // settings.
        auto w = std::make_unique<TFrm_Stok_HareketRapor>();
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w.get()));
        // Looks through w at the time of the call, so it also works for the second window. The
        // result -1 means that the column does not exist at all, not that it is hidden.
        const auto columnOf = [&](const QString &field) {
            const QList<GridColumn> &columns = w->grdList->gridModel()->columns();
            for (int c = 0; c < columns.size(); ++c)
                if (columns[c].field == field)
                    return c;
            return -1;
        };
        for (const char *rateField : {"BirimFiyat", "DovizTipi", "DovizKuru"})
            QCOMPARE(columnOf(QLatin1String(rateField)), -1);
        // The invoice alone has a price: 10 pieces at 50 make 500, 20 percent VAT makes 100 and
        // the total is 600. The currency sign is removed to compare the figures alone.
        QCOMPARE(w->grdList->footerText(columnOf(QStringLiteral("AraToplamTL"))).remove(QStringLiteral(" TL")), QStringLiteral("500,00"));
        QCOMPARE(w->grdList->footerText(columnOf(QStringLiteral("KdvTutarTL"))).remove(QStringLiteral(" TL")), QStringLiteral("100,00"));
        QCOMPARE(w->grdList->footerText(columnOf(QStringLiteral("ToplamTutarTL"))).remove(QStringLiteral(" TL")), QStringLiteral("600,00"));
        // Belongs to the first window. It and the lambda that uses it must not be used after w is
        // replaced.
        const GridModel *model = w->grdList->gridModel();
        const auto background = [&](int id) {
            // The row is found by key and translated to its place in the view, because data() is
            // asked through a view index.
            const int row = model->viewRow(model->findRow(StockMovements::KeyField, id));
            return model->data(model->index(row, columnOf(QStringLiteral("StokAdi"))), Qt::BackgroundRole).value<QColor>();
        };
        // The same red as feb1b4 in the label window. The invoice row is checked too, or a grid
        // coloured throughout would pass.
        QCOMPARE(background(warrantyRow), QColor(254, 177, 180));
        QVERIFY(background(invoiceRow) != QColor(254, 177, 180));
        QVERIFY(w->grdList->selectWhere(StockMovements::KeyField, invoiceRow));
        saveScreenshot(w.get(), QStringLiteral("stok_hareketrapor"));
        // Moves the amount columns into view for a second picture.
        w->grdList->view()->scrollTo(model->index(0, columnOf(QStringLiteral("ToplamTutarTL"))));
        saveScreenshot(w.get(), QStringLiteral("stok_hareketrapor_tutarlar"));

        // Selected again so that the row does not depend on what the pictures and the scrolling
        // did.
        QVERIFY(w->grdList->selectWhere(StockMovements::KeyField, invoiceRow));
        emit w->grdList->rowActivated(w->grdList->currentRowIndex());
        QCOMPARE(invoice.state->openedWith.size(), 1);
        // The document is passed as a map of kind, document and line. The 2 and the 1 are the
        // document and line of movement b in the fixture.
        const QVariantMap opened = invoice.state->openedWith.first().toMap();
        QCOMPARE(opened.value(QStringLiteral("KayitTipi")).toInt(), int(StockMovements::Invoice));
        QCOMPARE(opened.value(QStringLiteral("KayitId")).toInt(), 2);
        QCOMPARE(opened.value(QStringLiteral("DetayId")).toInt(), 1);
        QCOMPARE(w->grdList->currentValue(StockMovements::KeyField).toInt(), invoiceRow);
        // A document whose window the program does not have yet: nothing opens, nothing is said.
        QVERIFY(w->grdList->selectWhere(StockMovements::KeyField, warrantyRow));
        // Asks the catalogue first: the silence can be checked only while no window is registered
        // for this kind.
        if (!WindowCatalog::find(TFrm_Stok_HareketRapor::documentWindow(StockMovements::FaultVoucher))) {
            emit w->grdList->rowActivated(w->grdList->currentRowIndex());
            QVERIFY(env.dialogs.shown.isEmpty());
            QCOMPARE(invoice.state->openedWith.size(), 1);
        }

        // The switch is in a table of the central database, so the data module has to supply the
        // full table name. The running program sees the change only after the settings are loaded
        // again.
        exec(dm, QStringLiteral("UPDATE ") + dm.central(QStringLiteral("ayarlar")) + QStringLiteral(" SET DovizKurDurum = 1"));
        QVERIFY(Settings::load(dm));
        // Also when the column layout was first written without them.
        w = std::make_unique<TFrm_Stok_HareketRapor>();
        // Column names with "col" in front are used here, whereas columnOf works with field names.
        for (const char *rateColumn : {"colBirimFiyat", "colDovizTipi", "colDovizKuru"})
            QVERIFY(w->grdList->isColumnShown(QLatin1String(rateColumn)));
        // The position matters as well: the price has to stand behind the item name. A missing
        // column would give -1 and fail here too.
        QVERIFY(columnOf(QStringLiteral("BirimFiyat")) > columnOf(QStringLiteral("StokAdi")));
    }

    // --- remaining report -----------------------------------------------------------------------------

    // Per item or per depot and item, against the minimum; transfers left out on request.
    void remainingReport_data()
    {
        // Expected rows read "item in-out=left", with the depot in between when grouped. They
        // follow from the movements in addRemainingFixture.
        QTest::addColumn<bool>("byDepot");
        QTest::addColumn<int>("level");
        QTest::addColumn<bool>("withoutTransfers");
        QTest::addColumn<QStringList>("expected");
        using F = StockMovements::RemainingFilter;
        // A-1 came in 10 + 2 + 1 and went out 3 + 4 + 1, so 13-8=5. The transferred piece counts
        // on both sides and leaves the remainder as it is.
        QTest::newRow("per item") << false << int(F::All) << false
                                  << QStringList{QStringLiteral("A-1 13-8=5"), QStringLiteral("B-1 2-0=2"), QStringLiteral("C-1 4-4=0"),
                                                 QStringLiteral("D-1 4-0=4")};
        QTest::newRow("per item above minimum") << false << int(F::AboveMinimum) << false << QStringList{QStringLiteral("D-1 4-0=4")};
        // A-1 has 5 left with a minimum of 5, C-1 has 0 with a minimum of 0. Being exactly at the
        // minimum is neither above nor below it.
        QTest::newRow("per item at minimum") << false << int(F::AtMinimum) << false
                                             << QStringList{QStringLiteral("A-1 13-8=5"), QStringLiteral("C-1 4-4=0")};
        QTest::newRow("per item below minimum") << false << int(F::BelowMinimum) << false << QStringList{QStringLiteral("B-1 2-0=2")};
        // Here the transfer matters: Ana gives one away, 10-(3+1)=6, and Yedek receives one,
        // (2+1)-4=-1. The two add up to the 5 per item.
        QTest::newRow("per depot")
            << true << int(F::All) << false
            << QStringList{QStringLiteral("A-1 Ana Depo 10-4=6"), QStringLiteral("A-1 Yedek Depo 3-4=-1"),
                           QStringLiteral("B-1 Ana Depo 2-0=2"), QStringLiteral("C-1 Yedek Depo 4-4=0"),
                           QStringLiteral("D-1 Ana Depo 4-0=4")};
        // The minimum of the item is held against each depot by itself: A-1 is below 5 in Yedek
        // with -1 but not in Ana with 6.
        QTest::newRow("per depot below minimum")
            << true << int(F::BelowMinimum) << false
            << QStringList{QStringLiteral("A-1 Yedek Depo 3-4=-1"), QStringLiteral("B-1 Ana Depo 2-0=2")};
        // Without the transferred piece A-1 is 10-3=7 in Ana and 2-4=-2 in Yedek; the other items
        // were not transferred and stay the same.
        QTest::newRow("per depot without transfers")
            << true << int(F::All) << true
            << QStringList{QStringLiteral("A-1 Ana Depo 10-3=7"), QStringLiteral("A-1 Yedek Depo 2-4=-2"),
                           QStringLiteral("B-1 Ana Depo 2-0=2"), QStringLiteral("C-1 Yedek Depo 4-4=0"),
                           QStringLiteral("D-1 Ana Depo 4-0=4")};
    }
    void remainingReport()
    {
        QFETCH(bool, byDepot);
        QFETCH(int, level);
        QFETCH(bool, withoutTransfers);
        QFETCH(QStringList, expected);
        VK_REQUIRE_DB();
        Env env;
        addRemainingFixture(env.dm());
        TFrm_Stok_KalanRapor w;
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        // Ties the enum value used as position to the entry shown. The space after "Min.Üstünde"
        // is part of the text.
        QCOMPARE(w.cmbKalanDurum->itemText(level),
                 (QStringList{QStringLiteral("Tümü"), QStringLiteral("Min.Üstünde "), QStringLiteral("Min.Seviyesinde"),
                              QStringLiteral("Min.Altında")})[level]);
        // The report follows the three inputs directly; the test presses no search button.
        w.chkDepoGrupla->setChecked(byDepot);
        w.cmbKalanDurum->setCurrentIndex(level);
        w.chkVirmanHaric->setChecked(withoutTransfers);
        QCOMPARE(remainingRows(w.grdList, byDepot), expected);
        QVERIFY(env.dialogs.shown.isEmpty());
    }

    // The depot column and list follow the grouping; nothing left and less than nothing are
    // coloured; the screen guarding the window is the one it was opened for.
    void remainingReportDepotsAndColours()
    {
        VK_REQUIRE_DB();
        Env env;
        addRemainingFixture(env.dm());
        TFrm_Stok_KalanRapor w;
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QCOMPARE(w.rightsScreen(), StockMovements::Screen);
        // Per item there is no single depot to show or to choose, so the column is hidden and the
        // list disabled.
        QVERIFY(!w.grdList->isColumnShown(QStringLiteral("colDepoAdi")));
        QVERIFY(!w.cmbDepo->isEnabled());
        w.chkDepoGrupla->setChecked(true);
        QVERIFY(w.grdList->isColumnShown(QStringLiteral("colDepoAdi")));
        QVERIFY(w.cmbDepo->isEnabled());
        saveScreenshot(&w, QStringLiteral("stok_kalanrapor"));
        // The rows in order have 6, -1, 2, 0 and 4 left: less than nothing is red, nothing left is
        // yellow and the others are plain. The colours are compared as decimal numbers because
        // that is how the grid value reads as text.
        QCOMPARE(column(w.grdList, QStringLiteral("KalanRenk")),
                 (QStringList{QStringLiteral("0"), QString::number(0xFEB1B4), QStringLiteral("0"), QString::number(0xFFFFB0),
                              QStringLiteral("0")}));
        QVERIFY(w.cmbDepo->selectText(QStringLiteral("Yedek Depo")));
        QCOMPARE(remainingRows(w.grdList, true),
                 (QStringList{QStringLiteral("A-1 Yedek Depo 3-4=-1"), QStringLiteral("C-1 Yedek Depo 4-4=0")}));
        // Ungrouping also has to drop the chosen depot. Otherwise the list would keep counting
        // Yedek alone, with two items instead of four.
        w.chkDepoGrupla->setChecked(false);
        QCOMPARE(w.cmbDepo->selectedId(), 0);
        QCOMPARE(w.grdList->gridModel()->dataRowCount(), 4);

        // The same window can be reached from two places, and the screen passed in decides whose
        // rights apply.
        TFrm_Stok_KalanRapor fromReports(StockMovements::ReportsScreen);
        QCOMPARE(fromReports.rightsScreen(), StockMovements::ReportsScreen);
    }

private:
    // Depots "Ana Depo" and "Araç Ali" (a van stock); a: a part used on a fault voucher under
    // warranty from the van, b: 10 bought on an invoice at 50 with 20 % VAT, c: 2 sent on a dispatch
    // note, d and e: 3 moved from the store to the van.
    static void addMovementFixture(TDataModul &dm, QHash<int, QChar> *letters)
    {
        // The movements are written in rising order of kind, which on one common date is the order
        // the report shows, so the unfiltered list reads abcde.
        addCard(dm, {11, QStringLiteral("KB-100"), QStringLiteral("Kabin Butonu")});
        addCard(dm, {12, QStringLiteral("KB-200"), QStringLiteral("Kabin Lambası")});
        const int store = addDepot(dm, QStringLiteral("Ana Depo"));
        const int van = addDepot(dm, QStringLiteral("Araç Ali"));
        using namespace StockMovements;
        // The two zeros are price and VAT; they have to be written to reach the warranty flag
        // behind them.
        letters->insert(addMove(dm, {FaultVoucher, Out, 1, 1, van, 11, 1, 0, 0, true}), u'a');
        // The one movement with a price, so the sums in the report footer come from it alone.
        letters->insert(addMove(dm, {Invoice, In, 2, 1, store, 11, 10, 50, 20}), u'b');
        letters->insert(addMove(dm, {DispatchNote, Out, 3, 1, store, 12, 2}), u'c');
        letters->insert(addMove(dm, {Transfer, Out, 4, 1, store, 11, 3}), u'd');
        letters->insert(addMove(dm, {Transfer, In, 4, 1, van, 11, 3}), u'e');
    }

    // Items A-1 (minimum 5), B-1 (3), C-1 (0), D-1 (1) in "Ana Depo" and "Yedek Depo"; A-1 also
    // moved once from Ana to Yedek.
    static void addRemainingFixture(TDataModul &dm)
    {
        // The minimums are chosen so that the items land on all sides of them: A-1 and C-1 at it,
        // B-1 below and D-1 above.
        addCard(dm, {11, QStringLiteral("A-1"), QStringLiteral("Askı Halatı"), 200, 5});
        addCard(dm, {12, QStringLiteral("B-1"), QStringLiteral("Buton Paneli"), 200, 3});
        addCard(dm, {13, QStringLiteral("C-1"), QStringLiteral("Cam Kapı"), 200, 0});
        addCard(dm, {14, QStringLiteral("D-1"), QStringLiteral("Durak Göstergesi"), 200, 1});
        const int main = addDepot(dm, QStringLiteral("Ana Depo"));
        const int spare = addDepot(dm, QStringLiteral("Yedek Depo"));
        using namespace StockMovements;
        addMove(dm, {Invoice, In, 1, 1, main, 11, 10});
        addMove(dm, {DispatchNote, Out, 2, 1, main, 11, 3});
        addMove(dm, {Invoice, In, 1, 2, spare, 11, 2});
        // Takes 4 out of a depot that received 2, which makes the negative remainder the colour
        // test needs.
        addMove(dm, {FaultVoucher, Out, 3, 1, spare, 11, 4});
        addMove(dm, {Invoice, In, 1, 3, main, 12, 2});
        addMove(dm, {Invoice, In, 1, 4, spare, 13, 4});
        // Uses up all that came in, so C-1 ends at exactly zero.
        addMove(dm, {MaintenanceVoucher, Out, 4, 1, spare, 13, 4});
        addMove(dm, {Invoice, In, 1, 5, main, 14, 4});
        // One piece moved with two entries. They cancel out per item, but not per depot.
        addMove(dm, {Transfer, Out, 5, 1, main, 11, 1});
        addMove(dm, {Transfer, In, 5, 1, spare, 11, 1});
    }

    // "code [depot ]in-out=left" per row.
    static QStringList remainingRows(DataGrid *grid, bool byDepot)
    {
        // Numbers are written without trailing zeros, so 13.0 becomes 13 and -1.0 becomes -1, the
        // form used in the expected rows.
        QStringList rows;
        const GridModel *m = grid->gridModel();
        for (int r = 0; r < m->dataRowCount(); ++r)
            rows << m->value(r, QStringLiteral("StokKodu")).toString() + u' '
                        + (byDepot ? m->value(r, QStringLiteral("DepoAdi")).toString() + u' ' : QString())
                        + QString::number(m->value(r, QStringLiteral("GirisAdet")).toDouble()) + u'-'
                        + QString::number(m->value(r, QStringLiteral("CikisAdet")).toDouble()) + u'='
                        + QString::number(m->value(r, QStringLiteral("KalanAdet")).toDouble());
        return rows;
    }
};

// Makes the class known to the test runner. The moc file is included after it because a class with
// Q_OBJECT declared in a source file needs its generated code in the same translation unit.
VK_TEST(TestStockListWindows)
#include "tst_StockListWindows.moc"
