/*
 * Drives the VAT calculator, the stock card, the stock-code wizard and the stock search through
 * their own widgets, then checks what the user sees and what reached the database. A database test
 * builds a StockEnv first, then inserts its settings, codes, blocks and cards, and creates the
 * window after that, so that the window reads them as it opens. Message boxes are recorded by
 * ScriptedDialogs, and an answer has to be queued before the click that brings up its question. A
 * window that opens on top of another is handled by a whenShown callback, registered before the
 * click or the call that opens it, since that call does not return until the callback has closed
 * the window. Paired _data methods supply the rows that Qt Test feeds to the method of the same
 * name.
 */
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>

#include <cmath>

#include "frame/Catalogue.h"
#include "frame/DataModule.h"
#include "frame/Db.h"
#include "frame/Dialogs.h"
#include "frame/Money.h"
#include "frame/Rights.h"
#include "frame/Settings.h"
#include "frame/ui/DataGrid.h"
#include "frame/ui/Editors.h"
#include "frame/ui/LookupCombo.h"
#include "frame/ui/OverlayPanel.h"
#include "masterdata/SiteFeatures.h"
#include "frame/ui/WindowCatalog.h"
#include "masterdata/ui/TFrm_Tesis_Ozellik_MarkaList.h"
#include "masterdata/ui/TFrm_Tool_KdvHesapla.h"
#include "stock/StockCodes.h"
#include "stock/StockStore.h"
#include "stock/ui/TFrm_StokKod_List.h"
#include "stock/ui/TFrm_StokKod_Wizard.h"
#include "stock/ui/TFrm_Stok_Bul.h"
#include "stock/ui/TFrm_Stok_Edit.h"
#include "support/ModalHelper.h"
#include "support/ScriptedDialogs.h"
#include "support/Screenshot.h"
#include "support/TestDb.h"
#include "support/TestRegistry.h"

namespace {

// Runs one statement on the company database and returns the executed query, so that insert and
// scalar below can each read their kind of result from it. The binds go to the ? marks in list
// order.
Query run(TDataModul &dm, const QString &sql, const QVariantList &binds = {})
{
    Query q = dm.newCompanyQuery();
    q.prepare(sql);
    for (const QVariant &v : binds)
        q.addBind(v);
    q.exec();
    return q;
}

// Returns the id the server generated for the new row. Tests need it to link rows, such as a block
// to its parent, and to open a card by its id.
int insert(TDataModul &dm, const QString &sql, const QVariantList &binds = {})
{
    return run(dm, sql, binds).lastInsertId().toInt();
}

// Gives the single value of a query, such as a COUNT(*), so that a test can compare the stored
// state without going through the window under test.
QVariant scalar(TDataModul &dm, const QString &sql, const QVariantList &binds = {})
{
    return run(dm, sql, binds).scalar();
}

// Changes the settings row and loads the settings again, because StockEnv has already loaded the
// old values. Call it before creating the window that is to use them. The assignments are pasted
// into the statement as SQL text, for example "OtoStokKod = 0".
void setSettings(TDataModul &dm, const QString &assignments)
{
    dm.newCompanyQuery().exec(QStringLiteral("UPDATE ") + dm.central(QStringLiteral("ayarlar")) + QStringLiteral(" SET ")
                              + assignments);
    QVERIFY(Settings::load(dm));
}

// A goods card in lira with 18 % VAT; an empty barcode is stored as none.
int addCard(TDataModul &dm, const QString &code, const QString &name, const QString &shortName = QString(),
            const QString &barcode = QString())
{
    // The row is written directly, not through the window or the store. Other tests build on the
    // fixed values: existingCardMobileChangeInforms expects the first sale price 55.5 and the
    // mobile flag set. An invalid QVariant is bound as NULL, which is how "no barcode" gets in.
    return insert(dm,
                  QStringLiteral("INSERT INTO dp_stok (StokKodu, StokAdi, KisaAdi, Barkod, DovizId, Kdv, Alis, Satis1, MobilGoster) "
                                 "VALUES (?, ?, ?, ?, 1, 18, 40, 55.5, 1)"),
                  {code, name, shortName, barcode.isEmpty() ? QVariant() : QVariant(barcode)});
}

// One block of the stock-code tree. A block of level 1 has parent 0; a deeper one takes the id
// returned for the block above it, so a tree has to be built from the top down. Level and parent
// are passed in the opposite order to the columns, and the bind list below swaps them.
int addBlock(TDataModul &dm, int level, int parentId, const QString &code, const QString &name)
{
    return insert(dm, QStringLiteral("INSERT INTO dp_stokkod_tanim (UstId, Tipi, Kodu, Adi) VALUES (?, ?, ?, ?)"),
                  {parentId, level, code, name});
}

// An entry in one of the lists behind the card's drop-downs. The type decides which list, so pass
// one of the StockStore constants, for instance GroupCodes or UnitCodes.
int addCode(TDataModul &dm, int type, const QString &text)
{
    return insert(dm, QStringLiteral("INSERT INTO kodlar (KodTipi, KodAciklama) VALUES (?, ?)"), {type, text});
}

// Reads the rows from top to bottom, so a comparison with the result checks the order and the
// number of rows as well as the values. A NULL field comes out as an empty string.
QStringList gridColumn(DataGrid *grid, const QString &field)
{
    QStringList values;
    for (int i = 0; i < grid->gridModel()->dataRowCount(); ++i)
        values << grid->gridModel()->value(i, field).toString();
    return values;
}

// Whether the focus of the window is in the input (a typed drop-down holds it in its text field).
bool focusIn(QWidget *window, QWidget *input)
{
    // QWidget::focusWidget names the child that last received the focus inside this window, even
    // while the window is inactive or not shown. That lets requiredFieldsInOrder check the focus
    // without ever showing the card.
    QWidget *f = window->focusWidget();
    return f && (f == input || input->isAncestorOf(f));
}

// A window shown and active, so that keys and shortcuts reach it as they reach the user.
bool showActive(QWidget *w)
{
    // Activation is only a request to the window system, so the result of the wait has to be
    // checked: false means the window did not become active in time and key presses might not
    // arrive.
    w->show();
    w->activateWindow();
    return QTest::qWaitForWindowActive(w);
}

// A company with the user's rights and the settings loaded.
struct StockEnv
{
    // Declared before the dialogs, so it is destroyed after them: the fixture is still there while
    // everything else of the environment goes away.
    TestDb::Fixture fx;
    ScriptedDialogs dialogs;
    StockEnv()
    {
        // The order matters: the database is installed, then the company is logged in to, and then
        // the rights and the settings are read through the data module of that login.
        fx.install();
        fx.loginToCompany();
        Rights::load(fx.dm(), 1);
        Settings::load(fx.dm());
    }
    // The current settings are shared by the whole process. Emptying them keeps the values of this
    // test, such as a VAT rate or a code counter, from reaching the next one.
    ~StockEnv() { Settings::setCurrent({}); }
    TDataModul &dm() { return fx.dm(); }
};

} // namespace

// --- the VAT calculator ------------------------------------------------------------------------------

class TestVatCalculator : public QObject
{
    Q_OBJECT
private slots:
    // Runs once before the tests of the class. The expected texts below are Turkish literals, so
    // the Turkish catalogue has to be loaded before any window is created. Every test class here
    // does this itself and so does not depend on another class having run first.
    void initTestCase()
    {
        Catalogue::instance().load(qEnvironmentVariable("VINKORAL_SOURCE_DIR") + u'/', QStringLiteral("Turkish"));
    }

    // Opened with a price and a rate; a price typed on one side and the button of the other side.
    void bothDirections_data()
    {
        // The first two columns go to the constructor, the next three describe what the user does,
        // and the last four what must come out, as numbers and as displayed text.
        QTest::addColumn<double>("price");
        QTest::addColumn<double>("rate");
        QTest::addColumn<QString>("typedInto"); // "gross", "net" or "" (nothing typed)
        QTest::addColumn<double>("typed");
        // Holds the caption of the button, which the test compares with the captions of the
        // window.
        QTest::addColumn<QString>("press");     // "Kdv Çıkar", "Kdv Ekle" or ""
        QTest::addColumn<double>("net");
        QTest::addColumn<double>("gross");
        QTest::addColumn<QString>("netShown");
        QTest::addColumn<QString>("grossShown");
        // With nothing typed or pressed, the gross price must already be worked out on opening: 50
        // × 1.20 = 60.
        QTest::newRow("opened: the price is the net") << 50.0 << 20.0 << QString() << 0.0 << QString() << 50.0 << 60.0
                                                      << QStringLiteral("50,00") << QStringLiteral("60,00");
        // Taking the VAT out divides by the gross percentage: 118 / 118 × 100 = 100. Subtracting
        // 18 % of 118 would give 96.76 instead.
        QTest::newRow("118 with 18 % is 100 without") << 0.0 << 18.0 << QStringLiteral("gross") << 118.0
                                                      << QStringLiteral("Kdv Çıkar") << 100.0 << 118.0
                                                      << QStringLiteral("100,00") << QStringLiteral("118,00");
        // The net stays unrounded: with the VAT added again it gives the typed gross price back.
        QTest::newRow("100 with 18 %: net unrounded, shown rounded")
            << 0.0 << 18.0 << QStringLiteral("gross") << 100.0 << QStringLiteral("Kdv Çıkar") << 100.0 / 118.0 * 100.0 << 100.0
            << QStringLiteral("84,75") << QStringLiteral("100,00");
        // Adding the VAT goes the other way: 250 × 1.08 = 270, with the typed net price left as it
        // was.
        QTest::newRow("250 without 8 % is 270 with") << 0.0 << 8.0 << QStringLiteral("net") << 250.0 << QStringLiteral("Kdv Ekle")
                                                     << 250.0 << 270.0 << QStringLiteral("250,00") << QStringLiteral("270,00");
        // The edge case of the division: 75 / 100 × 100 = 75, so both sides show the same price.
        QTest::newRow("rate 0 changes nothing") << 0.0 << 0.0 << QStringLiteral("gross") << 75.0 << QStringLiteral("Kdv Çıkar")
                                                << 75.0 << 75.0 << QStringLiteral("75,00") << QStringLiteral("75,00");
    }
    void bothDirections()
    {
        QFETCH(double, price);
        QFETCH(double, rate);
        QFETCH(QString, typedInto);
        QFETCH(double, typed);
        QFETCH(QString, press);
        QFETCH(double, net);
        QFETCH(double, gross);
        QFETCH(QString, netShown);
        QFETCH(QString, grossShown);
        // No database is used here, so the settings are emptied by hand. The window then behaves
        // the same whichever test ran before.
        Settings::setCurrent({});
        TFrm_Tool_KdvHesapla w(price, rate);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QCOMPARE(w.edtKdvOran->value(), rate);
        // Setting one side alone does not name a direction; the button pressed next decides which
        // side is computed from the other.
        if (typedInto == QLatin1String("gross"))
            w.edtKdvDahil->setValue(typed);
        else if (typedInto == QLatin1String("net"))
            w.edtKdvHaric->setValue(typed);
        // The button is found by its caption. The row that presses nothing has an empty text here,
        // matches neither caption and leaves the prices as they were on opening.
        if (press == w.btnKdvCikar->text())
            w.btnKdvCikar->click();
        else if (press == w.btnKdvEkle->text())
            w.btnKdvEkle->click();
        // QCOMPARE allows doubles a tiny relative difference, enough for the last bits of 100 /
        // 118 × 100 = 84.7457…, but far too small to let a net price rounded to 84.75 pass. The
        // displayed texts two lines down are where the rounding to two decimals is expected.
        QCOMPARE(w.netPrice(), net);
        QCOMPARE(w.grossPrice(), gross);
        QCOMPARE(w.edtKdvHaric->text(), netShown);
        QCOMPARE(w.edtKdvDahil->text(), grossShown);
        // The tag must equal the name of the data row letter for letter; if the row is renamed
        // here or above, the screenshot is no longer taken and no test fails.
        if (QTest::currentDataTag() == QByteArray("100 with 18 %: net unrounded, shown rounded"))
            saveScreenshot(&w, QStringLiteral("stock-vat-calculator"));
    }

    // "Aktar" hands the net price back; "Kapat" nothing.
    void handsBackTheNetPrice_data()
    {
        QTest::addColumn<bool>("transfer");
        QTest::newRow("Aktar") << true;
        QTest::newRow("Kapat") << false;
    }
    void handsBackTheNetPrice()
    {
        QFETCH(bool, transfer);
        Settings::setCurrent({});
        // Registered before ask, which blocks until the window closes. The flag is captured by
        // value, so the callback does not depend on the life of the local variable.
        whenShown<TFrm_Tool_KdvHesapla>([transfer](TFrm_Tool_KdvHesapla *w) {
            // Price and rate both replace what the window was opened with (12 and 20 %). The
            // result, 59 / 118 × 100 = 50, can therefore come only from the values entered here.
            w->edtKdvDahil->setValue(59);
            w->edtKdvOran->setValue(18);
            w->btnKdvCikar->click();
            (transfer ? w->btnAktar : w->btnKapat)->click();
        });
        const std::optional<double> net = TFrm_Tool_KdvHesapla::ask(nullptr, 12, 20);
        // "Kapat" must give an empty optional and not 0, since a net price of 0 is a value a
        // caller could really be handed. The conversion was done in this case too, so it is the
        // closing button that decides.
        if (transfer)
            QCOMPARE(net, std::optional<double>(50.0));
        else
            QVERIFY(!net);
    }
};

// --- the stock card ----------------------------------------------------------------------------------

class TestStockCardWindow : public QObject
{
    Q_OBJECT
private:
    // Fills what a new card needs besides its code.
    static void fillName(TFrm_Stok_Edit &w, const QString &name)
    {
        w.txtStokAdi->setText(name);
    }

private slots:
    void initTestCase()
    {
        Catalogue::instance().load(qEnvironmentVariable("VINKORAL_SOURCE_DIR") + u'/', QStringLiteral("Turkish"));
    }

    // A new card: the proposed code, the settings' VAT rate, shown on mobiles, the first currency.
    void newCardProposesCodeAndVat()
    {
        // Stands before the StockEnv in every database test, because the environment installs its
        // fixture as soon as it is constructed.
        VK_REQUIRE_DB();
        StockEnv env;
        // 1042 is the stored counter and is proposed as it stands, not increased by one;
        // saveWritesTheCard below shows that it moves on when a card is saved.
        setSettings(env.dm(), QStringLiteral("OtoStokKod = 1, SonStokKod = 1042, KdvOran = 18"));
        // Id 0 opens the window for a new card; any other id loads that card. stokId() stays 0
        // until a save succeeds, which the refusal tests below use as proof that nothing was
        // stored.
        TFrm_Stok_Edit w(0);
        QCOMPARE(w.txtStokKodu->text(), QStringLiteral("1042"));
        QCOMPARE(w.edtKdv->text(), QStringLiteral("18"));
        QVERIFY(w.chkMobilGoster->isChecked());
        QVERIFY(w.cmbDoviz->selectedId() > 0);
        QVERIFY(!w.txtStokKodu->isReadOnly());
        QCOMPARE(w.lblUyari->text(), TFrm_Stok_Edit::Note);
        QCOMPARE(w.stokId(), 0);
    }

    // The checks before anything is written, in their order.
    void requiredFieldsInOrder()
    {
        VK_REQUIRE_DB();
        StockEnv env;
        // Without the automatic code the field starts empty, and so the first of the checks can be
        // reached.
        setSettings(env.dm(), QStringLiteral("OtoStokKod = 0"));
        TFrm_Stok_Edit w(0);
        // Clears the recorded boxes before each press, so that every comparison sees just the
        // messages of its own attempt. Each step then fixes one input and expects the complaint
        // about the next.
        const auto pressSave = [&] {
            env.dialogs.clear();
            w.btnKaydet->click();
            return env.dialogs.texts();
        };
        QCOMPARE(pressSave(), QStringList{QStringLiteral("Stok Kodu Giriniz!")});
        QVERIFY(focusIn(&w, w.txtStokKodu));
        w.txtStokKodu->setText(QStringLiteral("P-1"));
        QCOMPARE(pressSave(), QStringList{QStringLiteral("Stok Adı Giriniz!")});
        fillName(w, QStringLiteral("Kapı Kilidi"));
        // A new card has a currency chosen already, so it has to be taken away to reach the third
        // check.
        w.cmbDoviz->selectId(0);
        QCOMPARE(pressSave(), QStringList{QStringLiteral("Döviz Tipi Seçiniz!")});
        // The test adds no card, so these 3 are the ones the company starts with. The same number
        // afterwards means that none of the refused attempts wrote a row.
        QCOMPARE(scalar(env.dm(), QStringLiteral("SELECT COUNT(*) FROM dp_stok")).toInt(), 3);
        QVERIFY(w.result() != QDialog::Accepted);
    }

    // Every input reaches the card; the id is handed back and the code counter moves on.
    void saveWritesTheCard()
    {
        VK_REQUIRE_DB();
        StockEnv env;
        TDataModul &dm = env.dm();
        // The code counter starts at 7 so that the step to 8 can be checked at the end.
        setSettings(dm, QStringLiteral("OtoStokKod = 1, SonStokKod = 7, KdvOran = 20"));
        // The codes, the product tree and the currency all have to exist before the window is
        // created, because its drop-downs are then chosen by the ids returned here.
        const int group = addCode(dm, StockStore::GroupCodes, QStringLiteral("Yedek Parça"));
        const int unit = addCode(dm, StockStore::UnitCodes, QStringLiteral("Adet"));
        // Index 2 is the third special code. The same zero-based index is used for the drop-down
        // and in the loaded card, where the other three places must stay 0; a mix-up between the
        // four would show there.
        const int special3 = addCode(dm, StockStore::SpecialCodes[2], QStringLiteral("İthal"));
        // Group, brand and model hang on each other by id: the brand belongs to this group and the
        // model to this brand. The window can offer them just along that chain.
        const int productGroup = SiteFeatures::saveGroup(dm, 0, QStringLiteral("Kapı"));
        const int brand = SiteFeatures::saveBrand(dm, 0, productGroup, QStringLiteral("Wittur"));
        const int model = SiteFeatures::saveModel(dm, 0, brand, QStringLiteral("Hydra Plus"));
        const int euro = insert(dm, QStringLiteral("INSERT INTO doviz (DovizTipi, KisaAdi, DovizAdi) VALUES ('EUR', '€', 'Euro')"));

        TFrm_Stok_Edit w(0);
        QCOMPARE(w.txtStokKodu->text(), QStringLiteral("7"));
        // The proposed 7 is overwritten by a code of the user's own, and the counter is still
        // expected to move on after the save.
        w.txtStokKodu->setText(QStringLiteral("P-0007"));
        w.txtStokAdi->setText(QStringLiteral("Kapı Kilidi"));
        w.txtKisaAdi->setText(QStringLiteral("Kilit"));
        w.txtMuhasebeKodu->setText(QStringLiteral("153.01"));
        w.txtBarkod->setText(QStringLiteral("8690001"));
        w.cmbGrup->selectId(group);
        w.cmbBirim->selectId(unit);
        w.cmbOzelKod[2]->selectId(special3);
        // Group, brand and model must be chosen in this order, since each choice fills the list
        // the next one is taken from.
        w.cmbUrunGrup->selectId(productGroup);
        QCOMPARE(w.cmbUrunMarka->count(), 2); // the empty entry and the group's brand
        w.cmbUrunMarka->selectId(brand);
        w.cmbUrunModel->selectId(model);
        w.cmbDoviz->selectId(euro);
        w.edtKdv->setText(QStringLiteral("8"));
        // Three decimals on purpose: the stored price is compared with 40.125 below, so rounding
        // to the two decimals of a money display would be noticed.
        w.edtAlis->setValue(40.125);
        w.edtSatis[0]->setValue(55.5);
        // The second sale price is left out, so the loaded card must show 55.5, 0 and 70. Prices
        // that slipped by one place would not match.
        w.edtSatis[2]->setValue(70);
        w.edtMinimum->setText(QStringLiteral("5"));
        w.memAciklama->setPlainText(QStringLiteral("Raf 3"));
        w.chkMobilGoster->setChecked(false);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        saveScreenshot(&w, QStringLiteral("stock-card"));
        w.btnKaydet->click();

        QCOMPARE(env.dialogs.texts(), QStringList());
        QCOMPARE(w.result(), int(QDialog::Accepted));
        // The ids up to LastServiceItem belong to the service items, so a goods card must get a
        // higher one.
        QVERIFY(w.stokId() > StockStore::LastServiceItem);
        // The id is also offered as a property, which code that knows the window just as a QDialog
        // can read by name.
        QCOMPARE(w.property("stokId").toInt(), w.stokId());
        // Loaded from the database again, so the comparisons below test what was stored and not
        // what the widgets still hold.
        const std::optional<StockStore::Card> c = StockStore::load(dm, w.stokId());
        QVERIFY(c);
        QCOMPARE(c->code, QStringLiteral("P-0007"));
        QCOMPARE(c->name, QStringLiteral("Kapı Kilidi"));
        QCOMPARE(c->shortName, QStringLiteral("Kilit"));
        QCOMPARE(c->accountCode, QStringLiteral("153.01"));
        QCOMPARE(c->barcode, QStringLiteral("8690001"));
        QCOMPARE(c->groupId, group);
        QCOMPARE(c->unitId, unit);
        // The extra parentheses are needed: QCOMPARE is a macro, and the preprocessor would take
        // the commas inside the braces for separators between its arguments.
        QCOMPARE(c->special, (std::array<int, 4>{0, 0, special3, 0}));
        QCOMPARE(c->productGroupId, productGroup);
        QCOMPARE(c->brandId, brand);
        QCOMPARE(c->modelId, model);
        QCOMPARE(c->currencyId, euro);
        QCOMPARE(c->vat, 8);
        QCOMPARE(c->purchase, 40.125);
        QCOMPARE(c->sale, (std::array<double, 3>{55.5, 0, 70}));
        QCOMPARE(c->minimum, 5);
        QCOMPARE(c->note, QStringLiteral("Raf 3"));
        QVERIFY(!c->mobile);
        // Moved from 7 to 8 by the save, although the card was stored under P-0007.
        QCOMPARE(scalar(dm, QStringLiteral("SELECT SonStokKod FROM ") + dm.central(QStringLiteral("ayarlar"))).toInt(), 8);
    }

    // An existing card shows as stored, brand and model lists filled; changing its mobile flag
    // tells the user to update the phones.
    void existingCardMobileChangeInforms()
    {
        VK_REQUIRE_DB();
        StockEnv env;
        TDataModul &dm = env.dm();
        const int productGroup = SiteFeatures::saveGroup(dm, 0, QStringLiteral("Kabin"));
        const int brand = SiteFeatures::saveBrand(dm, 0, productGroup, QStringLiteral("Otis"));
        const int model = SiteFeatures::saveModel(dm, 0, brand, QStringLiteral("Gen2"));
        const int id = addCard(dm, QStringLiteral("K-1"), QStringLiteral("Kabin Lambası"));
        // addCard sets no product group, brand or model, so they are added to the row here, before
        // the window loads it.
        run(dm, QStringLiteral("UPDATE dp_stok SET UrunGrupId = ?, UrunMarkaId = ?, UrunModelId = ? WHERE StokId = ?"),
            {productGroup, brand, model, id});

        TFrm_Stok_Edit w(id);
        QCOMPARE(w.txtStokAdi->text(), QStringLiteral("Kabin Lambası"));
        QCOMPARE(w.cmbUrunMarka->currentText(), QStringLiteral("Otis"));
        QCOMPARE(w.cmbUrunModel->currentText(), QStringLiteral("Gen2"));
        QCOMPARE(w.edtSatis[0]->value(), 55.5);
        QVERIFY(w.chkMobilGoster->isChecked());
        // Another group empties brand and model.
        w.cmbUrunGrup->selectId(0);
        // One entry is the empty one: with no group chosen there is no brand to offer.
        QCOMPARE(w.cmbUrunMarka->count(), 1);
        QCOMPARE(w.cmbUrunModel->selectedId(), 0);
        // Puts the product group and brand back after the detour, and shows that choosing them
        // fills the lists again.
        w.cmbUrunGrup->selectId(productGroup);
        w.cmbUrunMarka->selectId(brand);
        // The empty entry and "Gen2", the one model of this brand.
        QCOMPARE(w.cmbUrunModel->count(), 2);

        w.chkMobilGoster->setChecked(false);
        w.btnKaydet->click();
        // The box only informs. The save goes through all the same, as the accepted result, the
        // unchanged id and the stored flag 0 below show.
        QCOMPARE(env.dialogs.texts(), QStringList{StockStore::mobileChangedText()});
        QCOMPARE(env.dialogs.shown.value(0).kind, int(Dialogs::Information));
        QCOMPARE(w.result(), int(QDialog::Accepted));
        QCOMPARE(w.stokId(), id);
        QCOMPARE(scalar(dm, QStringLiteral("SELECT MobilGoster FROM dp_stok WHERE StokId = ?"), {id}).toInt(), 0);
    }

    // A group, unit or special code typed that is not in its list is offered for adding.
    void typedCodeIsAdded_data()
    {
        // The drop-down is given by its object name, because the test looks it up with findChild.
        // The number type in the second column is the list the new code must end up in.
        QTest::addColumn<QString>("combo");
        QTest::addColumn<int>("codeType");
        QTest::newRow("Stok Grup") << QStringLiteral("cmbGrup") << StockStore::GroupCodes;
        QTest::newRow("Stok Birimi") << QStringLiteral("cmbBirim") << StockStore::UnitCodes;
        // The object names count from 1 and the array from 0, so cmbOzelKod4 belongs to
        // SpecialCodes[3].
        QTest::newRow("Özel Kod 4") << QStringLiteral("cmbOzelKod4") << StockStore::SpecialCodes[3];
    }
    void typedCodeIsAdded()
    {
        QFETCH(QString, combo);
        QFETCH(int, codeType);
        VK_REQUIRE_DB();
        StockEnv env;
        TDataModul &dm = env.dm();
        TFrm_Stok_Edit w(0);
        auto *c = w.findChild<LookupCombo *>(combo);
        // findChild returns null for an unknown name, so this stops the test before the pointer is
        // used.
        QVERIFY(c);
        c->setEditText(QStringLiteral("Conta"));
        env.dialogs.answer(Dialogs::Yes);
        // Sends the signal of the Enter key directly. The window is not shown here, so a real key
        // press would need a focus it does not have.
        emit c->lineEdit()->returnPressed();
        QCOMPARE(env.dialogs.texts(), QStringList{QStringLiteral("Conta Eklensin mi?")});
        // Searches by the type of the row as well as by the text. A code added to the wrong list
        // is not found, the value becomes 0 and the next check fails.
        const int id = scalar(dm, QStringLiteral("SELECT KodId FROM kodlar WHERE KodTipi = ? AND KodAciklama = 'Conta'"), {codeType}).toInt();
        QVERIFY(id > 0);
        QCOMPARE(c->selectedId(), id);
    }

    // "Marka - Model Tanımla": afterwards the groups are read again, the group stays chosen and its
    // brands (with one added meanwhile) are offered with none chosen.
    void brandWindowRefillsTheLists()
    {
        VK_REQUIRE_DB();
        StockEnv env;
        TDataModul &dm = env.dm();
        const int productGroup = SiteFeatures::saveGroup(dm, 0, QStringLiteral("Kabin"));
        const int brand = SiteFeatures::saveBrand(dm, 0, productGroup, QStringLiteral("Otis"));
        const int model = SiteFeatures::saveModel(dm, 0, brand, QStringLiteral("Gen2"));
        // Makes the brand window known under the name the card uses for it. This is done before
        // the card is created, and the card's button is then expected to be enabled.
        WindowCatalog::add(TFrm_Stok_Edit::BrandWindow, [](QWidget *parent, const QVariant &) -> QDialog * {
            return new TFrm_Tesis_Ozellik_MarkaList(parent);
        });
        TFrm_Stok_Edit w(0);
        w.cmbUrunGrup->selectId(productGroup);
        w.cmbUrunMarka->selectId(brand);
        w.cmbUrunModel->selectId(model);
        QVERIFY(w.btnMarkaModel->isEnabled());
        // The new group and brand are written straight to the database while the brand window is
        // open, with no signal to the card. The card can show them just by reading its lists again
        // after that window has closed.
        whenShown<TFrm_Tesis_Ozellik_MarkaList>([&](TFrm_Tesis_Ozellik_MarkaList *brands) {
            SiteFeatures::saveGroup(dm, 0, QStringLiteral("Makine"));
            SiteFeatures::saveBrand(dm, 0, productGroup, QStringLiteral("Schindler"));
            brands->btnKapat->click();
        });
        w.btnMarkaModel->click();
        // Greater than 0 rather than 0 or more: findText gives -1 when nothing matches, and the
        // first place belongs to the empty entry.
        QVERIFY(w.cmbUrunGrup->findText(QStringLiteral("Makine")) > 0);
        QCOMPARE(w.cmbUrunGrup->selectedId(), productGroup);
        // The empty entry, Otis and Schindler. The brand and model chosen before are dropped
        // although they still exist, so the brand id is 0 and the model list is down to its empty
        // entry.
        QCOMPARE(w.cmbUrunMarka->count(), 3);
        QCOMPARE(w.cmbUrunMarka->selectedId(), 0);
        QCOMPARE(w.cmbUrunModel->count(), 1);
    }

    // Closing asks only when an input changed since the card was shown.
    void closingAsksAboutChanges_data()
    {
        QTest::addColumn<bool>("change");
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("closed");
        QTest::addColumn<QString>("stored");
        // Cancel is queued on purpose although no question is expected. If the window asked all
        // the same, the answer would keep it open and the test would fail.
        QTest::newRow("untouched closes at once") << false << int(Dialogs::Cancel) << true << QStringLiteral("Yağ");
        QTest::newRow("changed, Evet saves") << true << int(Dialogs::Yes) << true << QStringLiteral("Yağ Filtresi");
        QTest::newRow("changed, Hayır drops it") << true << int(Dialogs::No) << true << QStringLiteral("Yağ");
        QTest::newRow("changed, İptal stays") << true << int(Dialogs::Cancel) << false << QStringLiteral("Yağ");
    }
    void closingAsksAboutChanges()
    {
        QFETCH(bool, change);
        QFETCH(int, answer);
        QFETCH(bool, closed);
        QFETCH(QString, stored);
        VK_REQUIRE_DB();
        StockEnv env;
        TDataModul &dm = env.dm();
        const int id = addCard(dm, QStringLiteral("G-1"), QStringLiteral("Yağ"));
        TFrm_Stok_Edit w(id);
        // The window has to be really shown: changes count from that moment, and the visibility is
        // later used to tell whether it closed.
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        if (change)
            w.txtStokAdi->setText(QStringLiteral("Yağ Filtresi"));
        env.dialogs.answer(answer);
        w.btnKapat->click();
        // The number of boxes matters as much as the outcome, since an untouched card must close
        // without any.
        QCOMPARE(env.dialogs.shown.size(), change ? 1 : 0);
        QCOMPARE(w.isVisible(), !closed);
        // Read from the database, because "Evet" and "Hayır" both close the window and differ just
        // in what is stored.
        QCOMPARE(scalar(dm, QStringLiteral("SELECT StokAdi FROM dp_stok WHERE StokId = ?"), {id}).toString(), stored);
    }

    // A new card whose code another card holds: nothing saved, the focus on the code.
    void newCardWithCodeInUseIsRefused()
    {
        VK_REQUIRE_DB();
        StockEnv env;
        TDataModul &dm = env.dm();
        addCard(dm, QStringLiteral("A1"), QStringLiteral("Halat"));
        TFrm_Stok_Edit w(0);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        w.txtStokKodu->setText(QStringLiteral("A1"));
        fillName(w, QStringLiteral("Başka Halat"));
        // The focus is put somewhere else first. Otherwise it could still be on the code from
        // before, and the check after the save would prove nothing.
        w.txtStokAdi->setFocus();
        w.btnKaydet->click();
        QCOMPARE(env.dialogs.texts(), QStringList{StockStore::codeTakenText()});
        QVERIFY(focusIn(&w, w.txtStokKodu));
        QVERIFY(w.isVisible());
        QCOMPARE(w.stokId(), 0);
        // The one row is the card "Halat" added above; a second one would mean that the refused
        // card was written.
        QCOMPARE(scalar(dm, QStringLiteral("SELECT COUNT(*) FROM dp_stok WHERE StokKodu = 'A1'")).toInt(), 1);
    }

    // Enter walks the inputs; in the barcode it first checks the number.
    void enterInTheInputs_data()
    {
        // Both the input that gets the key and the one expected to hold the focus afterwards are
        // given by object name. The texts column lists the boxes the key press may bring up.
        QTest::addColumn<QString>("input");
        QTest::addColumn<QString>("barcode");
        QTest::addColumn<QStringList>("texts");
        QTest::addColumn<QString>("focusAfter");
        QTest::newRow("name moves on") << QStringLiteral("txtStokAdi") << QString() << QStringList() << QStringLiteral("txtKisaAdi");
        QTest::newRow("free barcode moves to the group") << QStringLiteral("txtBarkod") << QStringLiteral("8690009") << QStringList()
                                                         << QStringLiteral("cmbGrup");
        QTest::newRow("barcode in use stays") << QStringLiteral("txtBarkod") << QStringLiteral("8690001")
                                              << QStringList{StockStore::barcodeTakenText()} << QStringLiteral("txtBarkod");
    }
    void enterInTheInputs()
    {
        QFETCH(QString, input);
        QFETCH(QString, barcode);
        QFETCH(QStringList, texts);
        QFETCH(QString, focusAfter);
        VK_REQUIRE_DB();
        StockEnv env;
        // Holds the barcode 8690001, so that one data row meets a number in use and the other,
        // 8690009, a free one.
        addCard(env.dm(), QStringLiteral("B-1"), QStringLiteral("Buton"), QString(), QStringLiteral("8690001"));
        TFrm_Stok_Edit w(0);
        // This test sends a real key press and follows the focus, so the window has to be active
        // and not just visible.
        QVERIFY(showActive(&w));
        w.txtBarkod->setText(barcode);
        auto *from = w.findChild<QWidget *>(input);
        from->setFocus();
        QTest::keyClick(from, Qt::Key_Return);
        QCOMPARE(env.dialogs.texts(), texts);
        // On failure the name of the input that did get the focus is printed, which says more than
        // a plain false.
        QVERIFY2(focusIn(&w, w.findChild<QWidget *>(focusAfter)), qPrintable(w.focusWidget()->objectName()));
    }

    // The save refuses a barcode another card holds, also when Enter was never pressed in it.
    void barcodeInUseIsRefusedOnSave()
    {
        VK_REQUIRE_DB();
        StockEnv env;
        TDataModul &dm = env.dm();
        addCard(dm, QStringLiteral("B-1"), QStringLiteral("Buton"), QString(), QStringLiteral("8690001"));
        TFrm_Stok_Edit w(0);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        w.txtStokKodu->setText(QStringLiteral("B-2"));
        fillName(w, QStringLiteral("Buton Sarı"));
        // setText sends no Enter, so the check that runs on that key is passed by, and the save
        // has to find the duplicate itself.
        w.txtBarkod->setText(QStringLiteral("8690001"));
        // Moves the focus away from the barcode, so that finding it there afterwards shows the
        // refusal put it back.
        w.txtStokAdi->setFocus();
        w.btnKaydet->click();
        QCOMPARE(env.dialogs.texts(), QStringList{StockStore::barcodeTakenText()});
        QVERIFY(focusIn(&w, w.txtBarkod));
        QVERIFY(w.isVisible());
        QCOMPARE(scalar(dm, QStringLiteral("SELECT COUNT(*) FROM dp_stok WHERE StokKodu = 'B-2'")).toInt(), 0);
    }

    // Each price with VAT follows its price and the rate; a rate that is no number counts as 0.
    void vatCompanionsFollowPriceAndRate_data()
    {
        QTest::addColumn<QString>("rate");
        QTest::addColumn<double>("purchase");
        QTest::addColumn<double>("sale2");
        QTest::addColumn<QString>("purchaseShown");
        QTest::addColumn<QString>("sale2Shown");
        // 100 × 1.18 = 118 and 12.5 × 1.18 = 14.75.
        QTest::newRow("18 %") << QStringLiteral("18") << 100.0 << 12.5 << QStringLiteral("118,00") << QStringLiteral("14,75");
        // 1250 × 1.08 = 1350 checks the thousands point, and 0.1 × 1.08 = 0.108, shown as 0,11,
        // the rounding.
        QTest::newRow("8 %") << QStringLiteral("8") << 1250.0 << 0.1 << QStringLiteral("1.350,00") << QStringLiteral("0,11");
        QTest::newRow("empty rate") << QString() << 100.0 << 12.5 << QStringLiteral("100,00") << QStringLiteral("12,50");
    }
    void vatCompanionsFollowPriceAndRate()
    {
        QFETCH(QString, rate);
        QFETCH(double, purchase);
        QFETCH(double, sale2);
        QFETCH(QString, purchaseShown);
        QFETCH(QString, sale2Shown);
        VK_REQUIRE_DB();
        StockEnv env;
        TFrm_Stok_Edit w(0);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        // The prices first (no VAT yet), then the rate: both refresh the views.
        w.edtKdv->setText(QStringLiteral("0"));
        w.edtAlis->setValue(purchase);
        w.edtSatis[1]->setValue(sale2);
        // At rate 0 the price with VAT equals the price. This also proves that it follows a change
        // of the price, before the next step changes the rate alone.
        QCOMPARE(w.edtAlisKdvli->value(), purchase);
        w.edtKdv->setText(rate);
        QCOMPARE(w.edtAlisKdvli->text(), purchaseShown);
        QCOMPARE(w.edtSatisKdvli[1]->text(), sale2Shown);
        // The first sale price was never set, so its companion must stay at zero; a value here
        // would mean the fields are wired to the wrong price.
        QCOMPARE(w.edtSatisKdvli[0]->text(), QStringLiteral("0,00"));
        QVERIFY(w.edtAlisKdvli->isReadOnly());
    }

    // The button beside a price opens the calculator with the price and the rate; "Aktar" puts the
    // unrounded net price in.
    void calculatorSetsThePrice()
    {
        VK_REQUIRE_DB();
        StockEnv env;
        TFrm_Stok_Edit w(0);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        w.edtKdv->setText(QStringLiteral("18"));
        // A price unlike any other in the test, so that the calculator can be seen to open with
        // the one beside its button.
        w.edtSatis[2]->setValue(3);
        // Start values the calculator is not opened with. If the callback never ran, the two
        // comparisons after the click would fail instead of passing unnoticed.
        double openedWith = -1, openedRate = -1;
        whenShown<TFrm_Tool_KdvHesapla>([&](TFrm_Tool_KdvHesapla *c) {
            openedWith = c->netPrice();
            openedRate = c->ratePercent();
            c->edtKdvDahil->setValue(100);
            c->btnKdvCikar->click();
            c->btnAktar->click();
        });
        w.btnSatisKdv[2]->click();
        QCOMPARE(openedWith, 3.0);
        QCOMPARE(openedRate, 18.0);
        // 100 / 118 × 100 = 84.745763, while the rounded 84.75 is more than 0.004 away and fails
        // the limit of 1e-6. The field still shows 84,75, and its companion gets back to the
        // 100,00 that was typed.
        QVERIFY(std::abs(w.edtSatis[2]->value() - 100.0 / 118.0 * 100.0) < 1e-6);
        QCOMPARE(w.edtSatis[2]->text(), QStringLiteral("84,75"));
        QCOMPARE(w.edtSatisKdvli[2]->text(), QStringLiteral("100,00"));

        // "Kapat" leaves the price alone.
        whenShown<TFrm_Tool_KdvHesapla>([](TFrm_Tool_KdvHesapla *c) {
            // The calculator does hold a new net price when it closes, so the unchanged purchase
            // price below shows that "Kapat" discards it.
            c->edtKdvDahil->setValue(500);
            c->btnKdvCikar->click();
            c->btnKapat->click();
        });
        w.btnAlisKdv->click();
        QCOMPARE(w.edtAlis->value(), 0.0);
    }

    // The service items of the settings keep their code and name; goods cards do not.
    void serviceItemsKeepCodeAndName_data()
    {
        QTest::addColumn<bool>("serviceItem");
        QTest::newRow("card 2") << true;
        QTest::newRow("goods card") << false;
    }
    void serviceItemsKeepCodeAndName()
    {
        QFETCH(bool, serviceItem);
        VK_REQUIRE_DB();
        StockEnv env;
        // Card 2 is one the company starts with, so it is not added here; the goods card is.
        const int id = serviceItem ? 2 : addCard(env.dm(), QStringLiteral("G-1"), QStringLiteral("Yağ"));
        TFrm_Stok_Edit w(id);
        QCOMPARE(w.txtStokKodu->isReadOnly(), serviceItem);
        QCOMPARE(w.txtStokAdi->isReadOnly(), serviceItem);
        QCOMPARE(w.btnKodOlustur->isEnabled(), !serviceItem);
        // The lock covers the code, the name and the code wizard's button. The short name stays
        // open for service items too.
        QVERIFY(!w.txtKisaAdi->isReadOnly());
    }

    // "Kod Oluştur": the code the wizard hands back replaces the typed one.
    void codeWizardFillsTheCode()
    {
        VK_REQUIRE_DB();
        StockEnv env;
        TDataModul &dm = env.dm();
        // The code is put together from the blocks of the two levels, so "10" and "05" make
        // "1005". The leading zero shows that they are joined as text and not as numbers.
        const int top = addBlock(dm, 1, 0, QStringLiteral("10"), QStringLiteral("Kapı"));
        addBlock(dm, 2, top, QStringLiteral("05"), QStringLiteral("Kilit"));
        TFrm_Stok_Edit w(0);
        w.txtStokKodu->setText(QStringLiteral("eski"));
        whenShown<TFrm_StokKod_Wizard>([](TFrm_StokKod_Wizard *wz) {
            // The wizard starts on the first block of level 1. One step down puts it on the first
            // block below, and "Aktar" hands over the code built so far, without going through all
            // levels.
            wz->next();
            wz->btnAktar->click();
        });
        w.btnKodOlustur->click();
        QCOMPARE(w.txtStokKodu->text(), QStringLiteral("1005"));
        // Closed without "Aktar", the code stays.
        whenShown<TFrm_StokKod_Wizard>([](TFrm_StokKod_Wizard *wz) { wz->btnKapat->click(); });
        w.btnKodOlustur->click();
        QCOMPARE(w.txtStokKodu->text(), QStringLiteral("1005"));
    }

    // An error of the server while saving: "Hata : " with its message, the window stays open.
    void serverErrorKeepsTheWindowOpen()
    {
        VK_REQUIRE_DB();
        StockEnv env;
        TDataModul &dm = env.dm();
        TFrm_Stok_Edit w(0);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        w.txtStokKodu->setText(QStringLiteral("E-1"));
        fillName(w, QStringLiteral("Ekran"));
        // Removed after the window has opened, so that loading works and the error first turns up
        // when the card is saved.
        run(dm, QStringLiteral("DROP FUNCTION dp_stok_iu"));
        w.btnKaydet->click();
        // The count is checked first because the lines below reach into the list by index.
        QCOMPARE(env.dialogs.shown.size(), 1);
        // Just the beginning is compared, since the rest is the server's own message and can
        // differ with its version and language.
        QVERIFY2(env.dialogs.shown[0].text.startsWith(QStringLiteral("Hata : ")), qPrintable(env.dialogs.shown[0].text));
        QCOMPARE(env.dialogs.shown[0].kind, int(Dialogs::Error));
        QVERIFY(w.isVisible());
        QCOMPARE(w.txtStokAdi->text(), QStringLiteral("Ekran"));
        QCOMPARE(w.stokId(), 0);
    }
};

// --- the stock-code wizard ---------------------------------------------------------------------------

class TestStockCodeWizard : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        Catalogue::instance().load(qEnvironmentVariable("VINKORAL_SOURCE_DIR") + u'/', QStringLiteral("Turkish"));
    }

    // Level-1 blocks "01" (with a block below) and "02" (without): "İleri" on "02" goes down and
    // asks for a "Stok Grup"; on the empty level it stays.
    void nextAsksForBlocksBelow_data()
    {
        QTest::addColumn<QString>("chosen");
        QTest::addColumn<QStringList>("texts");
        QTest::addColumn<QStringList>("below");
        QTest::newRow("01 has blocks below") << QStringLiteral("01") << QStringList() << QStringList{QStringLiteral("A")};
        QTest::newRow("02 has none") << QStringLiteral("02")
                                     << QStringList{QStringLiteral("Devam edebilmek için \"Stok Grup\" ekleyiniz!")}
                                     << QStringList();
    }
    void nextAsksForBlocksBelow()
    {
        QFETCH(QString, chosen);
        QFETCH(QStringList, texts);
        QFETCH(QStringList, below);
        VK_REQUIRE_DB();
        StockEnv env;
        TDataModul &dm = env.dm();
        const int first = addBlock(dm, 1, 0, QStringLiteral("01"), QStringLiteral("Kapı"));
        addBlock(dm, 1, 0, QStringLiteral("02"), QStringLiteral("Motor"));
        addBlock(dm, 2, first, QStringLiteral("A"), QStringLiteral("Kilit"));
        TFrm_StokKod_Wizard w;
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QCOMPARE(w.lblBaslik->text(), QStringLiteral("Stok Üst Grup Seçim"));
        QVERIFY(w.windowTitle().startsWith(QStringLiteral("Stok Üst Grup Seçim")));
        // There is nothing above level 1 to return to.
        QVERIFY(!w.btnGeri->isEnabled());
        // The row is chosen by its code, so the test does not depend on the order of the list.
        // False means that there is no such row.
        QVERIFY(w.grdSecim->selectWhere(QStringLiteral("Kodu"), chosen));
        w.btnIleri->click();
        QCOMPARE(env.dialogs.texts(), texts);
        // Level 2 is reached in both rows. The message about the missing blocks is given after
        // going down, not instead of it, because the user has to be on that level to add one.
        QCOMPARE(w.level(), 2);
        QCOMPARE(w.lblBaslik->text(), QStringLiteral("Stok Grup Seçim"));
        QCOMPARE(gridColumn(w.grdSecim, QStringLiteral("Kodu")), below);
        QVERIFY(w.btnGeri->isEnabled());
        // Pressing again on the empty level gives the same message and goes no deeper, since
        // without a chosen block there is no parent for level 3.
        if (below.isEmpty()) {
            env.dialogs.clear();
            w.btnIleri->click();
            QCOMPARE(env.dialogs.texts(), texts);
            QCOMPARE(w.level(), 2);
        }
    }

    // "Ekle" proposes the code after the largest of the level and parent.
    void proposedCode_data()
    {
        QTest::addColumn<QStringList>("codes");
        QTest::addColumn<QString>("proposed");
        // The number at the end is raised and may grow a digit: 9 becomes 10, and the letter in
        // front is kept.
        QTest::newRow("after A9") << QStringList{QStringLiteral("A9")} << QStringLiteral("A10");
        // Compared as text, "A9" is larger than "A10", and the proposal would be the A10 that is
        // already there. The numbers have to be compared as numbers.
        QTest::newRow("A10 counts above A9") << QStringList{QStringLiteral("A10"), QStringLiteral("A9")} << QStringLiteral("A11");
        QTest::newRow("first block") << QStringList() << QStringLiteral("1");
        // 02 + 1 = 3, filled up with zeros to the width of the old number.
        QTest::newRow("leading zeros kept") << QStringList{QStringLiteral("01"), QStringLiteral("02")} << QStringLiteral("03");
    }
    void proposedCode()
    {
        QFETCH(QStringList, codes);
        QFETCH(QString, proposed);
        VK_REQUIRE_DB();
        StockEnv env;
        for (const QString &code : codes)
            addBlock(env.dm(), 1, 0, code, code + QStringLiteral(" grubu"));
        TFrm_StokKod_Wizard w;
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        w.btnEkle->click();
        QVERIFY(w.pnlGiris->isVisible());
        QCOMPARE(w.pnlGiris->title()->text(), QStringLiteral("Stok Üst Grup Tanımlama"));
        QCOMPARE(w.txtGirisKodu->text(), proposed);
        // Just the code is proposed; the name is for the user to enter.
        QVERIFY(w.txtGirisAdi->text().isEmpty());
    }

    // The code and name built from the chosen blocks; "Geri" returns to the block chosen there and
    // forgets the levels below; "Aktar" hands the code back.
    void buildsCodeAndName()
    {
        VK_REQUIRE_DB();
        StockEnv env;
        TDataModul &dm = env.dm();
        const int top = addBlock(dm, 1, 0, QStringLiteral("01"), QStringLiteral("Asansör"));
        addBlock(dm, 2, top, QStringLiteral("A"), QStringLiteral("Ana"));
        // The block without a name adds to the code but must not leave an empty part between two
        // slashes in the name.
        const int b = addBlock(dm, 2, top, QStringLiteral("B"), QString());
        addBlock(dm, 3, b, QStringLiteral("X"), QStringLiteral("Kapı"));
        addBlock(dm, 3, b, QStringLiteral("Y"), QStringLiteral("Kabin"));
        TFrm_StokKod_Wizard w;
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        // The first block is current as soon as the wizard opens, so there is a code before any
        // button is pressed.
        QCOMPARE(w.txtKodu->text(), QStringLiteral("01"));
        w.btnIleri->click();
        QCOMPARE(w.txtKodu->text(), QStringLiteral("01A"));
        QCOMPARE(w.txtAdi->text(), QStringLiteral("Asansör / Ana"));
        // Choosing a row is enough to rebuild the code and the name; "İleri" is needed just to
        // reach the next level.
        QVERIFY(w.grdSecim->selectWhere(QStringLiteral("Kodu"), QStringLiteral("B")));
        w.btnIleri->click();
        QVERIFY(w.grdSecim->selectWhere(QStringLiteral("Kodu"), QStringLiteral("Y")));
        // The block without a name leaves no empty part in the name.
        QCOMPARE(w.txtKodu->text(), QStringLiteral("01BY"));
        QCOMPARE(w.txtAdi->text(), QStringLiteral("Asansör / Kabin"));
        QVERIFY(w.txtKodu->isReadOnly() && w.txtAdi->isReadOnly());
        saveScreenshot(&w, QStringLiteral("stock-code-wizard"));

        w.btnGeri->click();
        QCOMPARE(w.level(), 2);
        // The way back has to find "B" again and not the first row "A", or the code would change
        // without the user choosing anything.
        QCOMPARE(w.grdSecim->currentValue(QStringLiteral("Kodu")).toString(), QStringLiteral("B"));
        // The "Y" of level 3 is gone from the code. It must not come along when the code is handed
        // back from level 2.
        QCOMPARE(w.txtKodu->text(), QStringLiteral("01B"));
        w.btnAktar->click();
        QCOMPARE(w.result(), int(QDialog::Accepted));
        QCOMPARE(w.code(), QStringLiteral("01B"));
    }

    // "Kaydet" in the panel: required code and name, the question, a code the level and parent
    // already have; then the list shows the new block.
    void savingABlock()
    {
        VK_REQUIRE_DB();
        StockEnv env;
        TDataModul &dm = env.dm();
        addBlock(dm, 1, 0, QStringLiteral("01"), QStringLiteral("Kapı"));
        TFrm_StokKod_Wizard w;
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        // Records the messages of a single press. Clearing leaves a queued answer in place, which
        // the steps below need, since they queue "Yes" before calling this.
        const auto pressSave = [&] {
            env.dialogs.clear();
            w.btnGirisKaydet->click();
            return env.dialogs.texts();
        };
        w.btnEkle->click();
        // "Ekle" has already proposed a code, so it must be removed to get to the first check.
        w.txtGirisKodu->clear();
        QCOMPARE(pressSave(), QStringList{QStringLiteral("Stok Üst Grup Kodu Giriniz!")});
        w.txtGirisKodu->setText(QStringLiteral("01"));
        QCOMPARE(pressSave(), QStringList{QStringLiteral("Stok Üst Grup Adı Giriniz!")});
        w.txtGirisAdi->setText(QStringLiteral("Motor"));
        const QString question = QStringLiteral("Stok Üst Grup Bilgilerini kaydetmek istiyor musunuz?");
        // No answer is queued here, and the question alone appears: without a yes the save goes no
        // further, so the code in use is not even reported.
        QCOMPARE(pressSave(), QStringList{question});
        env.dialogs.answer(Dialogs::Yes);
        // The duplicate is looked for after the question was answered, which gives two boxes in
        // this order. The panel stays open, so the code can be corrected and saved again.
        QCOMPARE(pressSave(), (QStringList{question, StockCodes::codeTakenText(1)}));
        QVERIFY(w.pnlGiris->isVisible());
        saveScreenshot(&w, QStringLiteral("stock-code-wizard-panel"));
        w.txtGirisKodu->setText(QStringLiteral("02"));
        env.dialogs.answer(Dialogs::Yes);
        QCOMPARE(pressSave(), QStringList{question});
        QVERIFY(!w.pnlGiris->isVisible());
        QCOMPARE(gridColumn(w.grdSecim, QStringLiteral("Kodu")), (QStringList{QStringLiteral("01"), QStringLiteral("02")}));
        // The list is read again after the save, and the new block, not the first row, is the
        // current one.
        QCOMPARE(w.grdSecim->currentValue(QStringLiteral("Adi")).toString(), QStringLiteral("Motor"));
        QVERIFY(!w.btnGeri->isEnabled());

        // A double click opens the panel on the block; its own code is no duplicate.
        w.grdSecim->rowActivated(w.grdSecim->currentRowIndex());
        QVERIFY(w.pnlGiris->isVisible());
        QCOMPARE(w.txtGirisKodu->text(), QStringLiteral("02"));
        w.txtGirisAdi->setText(QStringLiteral("Makine"));
        env.dialogs.answer(Dialogs::Yes);
        // Just the question appears. The check for a code in use has to leave out the block being
        // edited, otherwise no block could be saved again under its own code.
        QCOMPARE(pressSave(), QStringList{question});
        QCOMPARE(gridColumn(w.grdSecim, QStringLiteral("Adi")), (QStringList{QStringLiteral("Kapı"), QStringLiteral("Makine")}));
    }

    // Ctrl+C on blocks of one parent and Ctrl+V under another: the codes it has already are passed over.
    void pasteSkipsCodesThatAreThere()
    {
        VK_REQUIRE_DB();
        StockEnv env;
        TDataModul &dm = env.dm();
        // Codes need to be unique under one parent and not across the whole level, so "B" can
        // stand under both of these blocks.
        const int from = addBlock(dm, 1, 0, QStringLiteral("01"), QStringLiteral("Kapı"));
        const int to = addBlock(dm, 1, 0, QStringLiteral("02"), QStringLiteral("Kabin"));
        addBlock(dm, 2, from, QStringLiteral("A"), QStringLiteral("Kilit"));
        addBlock(dm, 2, from, QStringLiteral("B"), QStringLiteral("Menteşe"));
        addBlock(dm, 2, from, QStringLiteral("C"), QStringLiteral("Ray"));
        addBlock(dm, 2, to, QStringLiteral("B"), QStringLiteral("Buton"));
        TFrm_StokKod_Wizard w;
        // The copy and paste keys are sent to the grid as real shortcuts, so the window has to be
        // active.
        QVERIFY(showActive(&w));
        // The wizard opens on "01", so this goes down to the three blocks that are to be copied.
        w.btnIleri->click();
        w.grdSecim->view()->setFocus();
        w.grdSecim->view()->selectAll();
        QTest::keyClick(w.grdSecim->view(), Qt::Key_C, Qt::ControlModifier);
        // The copied blocks are kept by the wizard, and have to survive going back and down again
        // under the other parent.
        QCOMPARE(w.copied().size(), 3);
        w.btnGeri->click();
        QVERIFY(w.grdSecim->selectWhere(QStringLiteral("Kodu"), QStringLiteral("02")));
        w.btnIleri->click();
        env.dialogs.answer(Dialogs::Yes);
        w.grdSecim->view()->setFocus();
        QTest::keyClick(w.grdSecim->view(), Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(env.dialogs.texts(), QStringList{QStringLiteral("Kopyalanan kayıtları yapıştırmak istiyor musunuz?")});
        // A and C were added. B is there once, and its name "Buton" in the next comparison shows
        // that the block already present was kept and not overwritten by "Menteşe".
        QCOMPARE(gridColumn(w.grdSecim, QStringLiteral("Kodu")),
                 (QStringList{QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")}));
        QCOMPARE(gridColumn(w.grdSecim, QStringLiteral("Adi")),
                 (QStringList{QStringLiteral("Kilit"), QStringLiteral("Buton"), QStringLiteral("Ray")}));
        // The menu holds both, after the grid's own items.
        const QList<QAction *> menu = w.grdSecim->popupMenu()->actions();
        QVERIFY(menu.contains(w.mnKopyala) && menu.contains(w.mnYapistir));
        // No to the question pastes nothing.
        env.dialogs.clear();
        env.dialogs.answer(Dialogs::No);
        w.mnYapistir->trigger();
        QCOMPARE(scalar(dm, QStringLiteral("SELECT COUNT(*) FROM dp_stokkod_tanim WHERE UstId = ?"), {to}).toInt(), 3);
    }

    // "Sil": a block with blocks below is refused with an error box; a bare one is deleted.
    void deleting_data()
    {
        QTest::addColumn<QString>("chosen"); // empty: no block
        QTest::addColumn<QStringList>("texts");
        // The kind of the last box shown: for a successful delete that is the question itself,
        // since no message follows it.
        QTest::addColumn<int>("lastKind");
        QTest::addColumn<QStringList>("left");
        const QString question = QStringLiteral("\"%1\" silmek istiyor musunuz?");
        // The question comes first here as well. The blocks below are noticed when the delete is
        // tried, so the error is the second box and both rows remain.
        QTest::newRow("with blocks below") << QStringLiteral("01")
                                           << QStringList{question.arg(QStringLiteral("Kapı")), StockCodes::hasChildrenText(1)}
                                           << int(Dialogs::Error) << QStringList{QStringLiteral("01"), QStringLiteral("02")};
        QTest::newRow("bare block") << QStringLiteral("02") << QStringList{question.arg(QStringLiteral("Motor"))}
                                    << int(Dialogs::Question) << QStringList{QStringLiteral("01")};
        QTest::newRow("none chosen") << QString() << QStringList{QStringLiteral("Silinecek kayıt bulunamadı!")}
                                     << int(Dialogs::Warning) << QStringList{QStringLiteral("01"), QStringLiteral("02")};
    }
    void deleting()
    {
        QFETCH(QString, chosen);
        QFETCH(QStringList, texts);
        QFETCH(int, lastKind);
        QFETCH(QStringList, left);
        VK_REQUIRE_DB();
        StockEnv env;
        TDataModul &dm = env.dm();
        const int first = addBlock(dm, 1, 0, QStringLiteral("01"), QStringLiteral("Kapı"));
        addBlock(dm, 1, 0, QStringLiteral("02"), QStringLiteral("Motor"));
        addBlock(dm, 2, first, QStringLiteral("A"), QStringLiteral("Kilit"));
        TFrm_StokKod_Wizard w;
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        if (chosen.isEmpty())
            w.grdSecim->clearCurrent();
        else
            QVERIFY(w.grdSecim->selectWhere(QStringLiteral("Kodu"), chosen));
        // Queued for every row. With no block chosen the question never comes, and the answer is
        // left unused.
        env.dialogs.answer(Dialogs::Yes);
        w.btnSil->click();
        QCOMPARE(env.dialogs.texts(), texts);
        QCOMPARE(env.dialogs.shown.last().kind, lastKind);
        QCOMPARE(gridColumn(w.grdSecim, QStringLiteral("Kodu")), left);
    }

    // "Raporlar" lists the complete paths; the filters narrow them by the top three names.
    void pathList_data()
    {
        QTest::addColumn<QString>("upper");
        QTest::addColumn<QString>("group");
        QTest::addColumn<QString>("subGroup");
        QTest::addColumn<QStringList>("groups");
        // One row for each path that goes no further down, ordered by the codes: Kapı/Kilit,
        // Kapı/Ray, Motor/Sürücü.
        QTest::newRow("all") << QString() << QString() << QString()
                             << QStringList{QStringLiteral("Kilit"), QStringLiteral("Ray"), QStringLiteral("Sürücü")};
        // The lower-case "kapı" must find "Kapı", and "sürü" in the row below must find "Sürücü":
        // the case does not count, and a part of the name is enough.
        QTest::newRow("upper group") << QStringLiteral("kapı") << QString() << QString()
                                     << QStringList{QStringLiteral("Kilit"), QStringLiteral("Ray")};
        QTest::newRow("group") << QString() << QStringLiteral("sürü") << QString() << QStringList{QStringLiteral("Sürücü")};
        QTest::newRow("sub-group") << QString() << QString() << QStringLiteral("Otomatik") << QStringList{QStringLiteral("Kilit")};
    }
    void pathList()
    {
        QFETCH(QString, upper);
        QFETCH(QString, group);
        QFETCH(QString, subGroup);
        QFETCH(QStringList, groups);
        VK_REQUIRE_DB();
        StockEnv env;
        TDataModul &dm = env.dm();
        // Builds three paths of different depth: Kapı/Kilit/Otomatik/Paslanmaz, Kapı/Ray and
        // Motor/Sürücü/Frekans. Blocks in the middle, such as "Otomatik", must not give rows of
        // their own.
        const int door = addBlock(dm, 1, 0, QStringLiteral("01"), QStringLiteral("Kapı"));
        const int motor = addBlock(dm, 1, 0, QStringLiteral("02"), QStringLiteral("Motor"));
        const int lock = addBlock(dm, 2, door, QStringLiteral("A"), QStringLiteral("Kilit"));
        addBlock(dm, 2, door, QStringLiteral("B"), QStringLiteral("Ray"));
        const int drive = addBlock(dm, 2, motor, QStringLiteral("A"), QStringLiteral("Sürücü"));
        const int automatic = addBlock(dm, 3, lock, QStringLiteral("1"), QStringLiteral("Otomatik"));
        addBlock(dm, 4, automatic, QStringLiteral("X"), QStringLiteral("Paslanmaz"));
        addBlock(dm, 3, drive, QStringLiteral("1"), QStringLiteral("Frekans"));
        TFrm_StokKod_Wizard wizard;
        // The comparisons are made inside the callback, so without this flag the test would pass
        // if the list never opened.
        bool opened = false;
        whenShown<TFrm_StokKod_List>([&](TFrm_StokKod_List *list) {
            opened = true;
            list->txtUstGrup->setText(upper);
            list->txtGrup->setText(group);
            list->txtAltGrup->setText(subGroup);
            list->btnSorgula->click();
            QCOMPARE(gridColumn(list->grdList, QStringLiteral("GrupAdi")), groups);
            if (upper.isEmpty() && group.isEmpty() && subGroup.isEmpty()) {
                // The name of level 4 is filled just for the path that reaches it; the two shorter
                // ones leave the column empty but are still listed.
                QCOMPARE(gridColumn(list->grdList, QStringLiteral("Ozellik1Adi")),
                         (QStringList{QStringLiteral("Paslanmaz"), QString(), QString()}));
                saveScreenshot(list, QStringLiteral("stock-code-list"));
            }
            // Needed to let the click on "Raporlar" return, which waits for this window.
            list->btnKapat->click();
        });
        wizard.btnRaporlar->click();
        QVERIFY(opened);
    }
};

// --- the stock search --------------------------------------------------------------------------------

class TestStockSearch : public QObject
{
    Q_OBJECT
private:
    // The search needs cards to find, so this adds two to the StockEnv. The base is constructed
    // first, and the company is therefore ready when the cards are inserted.
    struct Env : StockEnv
    {
        // The ids of the two cards. The expected result is compared with the id, which the server
        // assigns and the test cannot know beforehand.
        int lock = 0, rope = 0;
        Env()
        {
            // Each text searched for in findsByAnyField is chosen to fit one of the two cards:
            // they differ in every field, the barcodes in the last digit.
            lock = addCard(dm(), QStringLiteral("P-100"), QStringLiteral("Kapı Kilidi"), QStringLiteral("Kilit"), QStringLiteral("8690001"));
            rope = addCard(dm(), QStringLiteral("P-200"), QStringLiteral("Çelik Halat"), QStringLiteral("Halat 8mm"),
                           QStringLiteral("8690002"));
        }
    };

private slots:
    void initTestCase()
    {
        Catalogue::instance().load(qEnvironmentVariable("VINKORAL_SOURCE_DIR") + u'/', QStringLiteral("Turkish"));
    }

    // The text is looked for in the code, name, short name and barcode; the service items never show.
    void findsByAnyField_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("codes");
        // A part is enough: "P-1" is found in P-100 but not in P-200.
        QTest::newRow("code") << QStringLiteral("P-1") << QStringList{QStringLiteral("P-100")};
        // The lower-case "ç" has to match "Çelik", so ignoring the case must also work for letters
        // outside ASCII.
        QTest::newRow("name, any case") << QStringLiteral("çelik") << QStringList{QStringLiteral("P-200")};
        QTest::newRow("short name") << QStringLiteral("8mm") << QStringList{QStringLiteral("P-200")};
        QTest::newRow("barcode") << QStringLiteral("8690001") << QStringList{QStringLiteral("P-100")};
        // An empty text sets no limit, yet the cards the company starts with are missing from the
        // result: they are left out by more than the text.
        QTest::newRow("empty: every goods card") << QString() << QStringList{QStringLiteral("P-100"), QStringLiteral("P-200")};
        QTest::newRow("service item code") << QStringLiteral("HZM") << QStringList();
    }
    void findsByAnyField()
    {
        QFETCH(QString, text);
        QFETCH(QStringList, codes);
        VK_REQUIRE_DB();
        Env env;
        // The text given to the constructor is searched for as the window opens, with no key or
        // button needed.
        TFrm_Stok_Bul w(text);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QCOMPARE(gridColumn(w.grdList, QStringLiteral("StokKodu")), codes);
        if (text.isEmpty())
            saveScreenshot(&w, QStringLiteral("stock-search"));
    }

    // "Seç", a double click and Enter hand the card back; "Kapat" hands back 0.
    void handsBackTheChosenCard_data()
    {
        QTest::addColumn<QString>("how");
        QTest::addColumn<bool>("chosen");
        QTest::newRow("Seç") << QStringLiteral("button") << true;
        QTest::newRow("double click") << QStringLiteral("double click") << true;
        QTest::newRow("Enter in the list") << QStringLiteral("enter") << true;
        QTest::newRow("Enter in the text, then in the list") << QStringLiteral("enter twice") << true;
        QTest::newRow("Kapat") << QStringLiteral("close") << false;
    }
    void handsBackTheChosenCard()
    {
        QFETCH(QString, how);
        QFETCH(bool, chosen);
        VK_REQUIRE_DB();
        Env env;
        // Registered before exec, which does not return until one of these ways has closed the
        // window. Each branch must therefore end in something that closes it.
        whenShown<TFrm_Stok_Bul>([how](TFrm_Stok_Bul *w) {
            w->activateWindow();
            if (how == QLatin1String("enter twice")) {
                w->txtArama->setText(QStringLiteral("halat"));
                w->txtArama->setFocus();
                // The first Enter searches for "halat", and the second goes to the list, where the
                // one card found must already be the current row, since the test selects none.
                QTest::keyClick(w->txtArama, Qt::Key_Return);
                QTest::keyClick(w->grdList->view(), Qt::Key_Return);
                return;
            }
            // Takes the second row, so a window that handed back the first card would fail.
            w->grdList->selectWhere(QStringLiteral("StokKodu"), QStringLiteral("P-200"));
            if (how == QLatin1String("button"))
                w->btnSec->click();
            else if (how == QLatin1String("double click"))
                emit w->grdList->rowActivated(w->grdList->currentRowIndex());
            else if (how == QLatin1String("enter")) {
                w->grdList->view()->setFocus();
                QTest::keyClick(w->grdList->view(), Qt::Key_Return);
            } else
                w->btnKapat->click();
        });
        // The braces matter: with round brackets, w(QString()) would be read as the declaration of
        // a function instead of a window.
        TFrm_Stok_Bul w{QString()};
        const int result = w.exec();
        QCOMPARE(result, int(chosen ? QDialog::Accepted : QDialog::Rejected));
        // Read as a property, as on the stock card. A card was selected in the "Kapat" row too, so
        // the 0 shows that closing discards the selection.
        QCOMPARE(w.property("stokId").toInt(), chosen ? env.rope : 0);
    }
};

// Registers the four classes for the test program. The .moc file included after them is needed
// because classes with Q_OBJECT are defined in a .cpp file, so their generated code has to be
// compiled along with it.
VK_TEST(TestVatCalculator)
VK_TEST(TestStockCardWindow)
VK_TEST(TestStockCodeWizard)
VK_TEST(TestStockSearch)

#include "tst_StockCardWindows.moc"
