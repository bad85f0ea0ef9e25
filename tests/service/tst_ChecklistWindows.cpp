/*
 * Drives the checklist windows as a user would, by filling widgets and clicking buttons, and then
 * compares the grids and the database with what should have happened. Env writes its criteria and
 * reasons before a window is built, because the windows read them from the database. An editor
 * opened by a click is operated by a whenShown handler, and a question is answered through
 * env.dialogs; both have to be set up before the click that needs them. The messages collected in
 * env.dialogs also show that a step went through without complaint.
 */
#include <QComboBox>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTest>

#include "frame/Catalogue.h"
#include "frame/DataModule.h"
#include "frame/Db.h"
#include "frame/Dialogs.h"
#include "frame/Rights.h"
#include "frame/Settings.h"
#include "frame/ui/DataGrid.h"
#include "service/Checklist.h"
#include "service/ChecklistDefinitions.h"
#include "service/ui/TFrm_BakimKriterKontrol.h"
#include "service/ui/TFrm_BakimKriterKontrolKayit.h"
#include "service/ui/TFrm_BakimKriterTanimEkle.h"
#include "service/ui/TFrm_BakimKriterTanimlama.h"
#include "support/ModalHelper.h"
#include "support/ScriptedDialogs.h"
#include "support/Screenshot.h"
#include "support/TestDb.h"
#include "support/TestRegistry.h"
#include "FaultWindowFixture.h"

namespace {

// A site of the elevator type "Elektrikli" with three stops, two standards, a checklist group
// "Makine Dairesi" with a criterion "Halat kontrolü" (reasons "Halat aşınmış", "Halat gevşek") and
// "Motor yağı", and the floor-check group with "Kapı kilidi"; maintenance records of 2026 by month.
struct Env : ChecklistEnv
{
    int en81 = 0;
    int rope = 0, oil = 0, door = 0, worn = 0, loose = 0;

    // The base class is constructed first, so the groups machineRoom and floors exist when the
    // criteria are added to them. The reasons come last because their Ust_Id is the rope
    // criterion's id.
    Env()
    {
        en81 = exec(QStringLiteral("INSERT INTO kodlar (KodTipi, KodAciklama) VALUES (22, 'EN 81-20')"));
        exec(QStringLiteral("INSERT INTO kodlar (KodTipi, KodAciklama) VALUES (22, 'EN 81-80')"));
        // The last number is the safety class: 1 for the rope, 0 for the oil, 2 for the door. The
        // windows show it as a colour.
        rope = criterion(machineRoom, QStringLiteral("Halat kontrolü"), 1, 1, 0, 1);
        oil = criterion(machineRoom, QStringLiteral("Motor yağı"), 1, 2, 0, 0);
        door = criterion(floors, QStringLiteral("Kapı kilidi"), 1, 1, 0, 2);
        worn = exec(QStringLiteral("INSERT INTO bakimkriter_sebep (Ust_Id, Adi, SiraNo) VALUES (?, 'Halat aşınmış', 1)"), {rope});
        loose = exec(QStringLiteral("INSERT INTO bakimkriter_sebep (Ust_Id, Adi, SiraNo) VALUES (?, 'Halat gevşek', 2)"), {rope});
    }
    // A stored checklist row.
    void stored(int record, int criterion, int stop, int month, int result, const QString &ids, const QString &text, int first)
    {
        exec(QStringLiteral("INSERT INTO bakimkriter_kontrol (ArzBkmId, TesisId, KontrolId, Kat, Yil, Ay, Sonuc, SebepIdList, "
                            "SebepAckList, IlkArzBkmId) VALUES (?, ?, ?, ?, 2026, ?, ?, ?, ?, ?)"),
             {record, site, criterion, stop, month, result, ids, text, first});
    }
    // Results follow the order of the ids passed in, not that of the table: {machineRoom, floors}
    // giving {2, 1} means that the floors now come first. The table name is joined into the SQL
    // because a placeholder can stand for a value only.
    QList<int> orders(const QString &table, const QList<int> &ids)
    {
        QList<int> out;
        for (int id : ids)
            out << scalar(QStringLiteral("SELECT SiraNo FROM ") + table + QStringLiteral(" WHERE Id = ?"), {id}).toInt();
        return out;
    }
    // Deleting leaves the row in place and sets Sil, so adding up the flags counts the marked
    // rows: two marked reasons give 2. The sum says how many of the ids are marked, not which.
    int deleted(const QString &table, const QList<int> &ids)
    {
        int n = 0;
        for (int id : ids)
            n += scalar(QStringLiteral("SELECT Sil FROM ") + table + QStringLiteral(" WHERE Id = ?"), {id}).toInt();
        return n;
    }
};

// Reads the grid's model, not the database, so it shows what the window holds at that moment,
// unsaved entries included. Values come as text, ids too.
QStringList column(DataGrid *grid, const QString &field)
{
    QStringList values;
    for (int r = 0; r < grid->gridModel()->dataRowCount(); ++r)
        values << grid->gridModel()->value(r, field).toString();
    return values;
}

// The tests ask children for isVisible(), which is false as long as their window is not shown. A
// QVERIFY that fails here ends this helper, not the test that called it.
void show(QWidget &w)
{
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
}

// A double click on a cell of a grid's data row.
void activate(DataGrid *grid, int dataRow, int column)
{
    QTableView *view = grid->view();
    // The signal carries the row alone, so the clicked column has to be made the current one
    // first; in the floor grid it decides which stop is meant. viewRow turns the data row into the
    // row of the view, which may be numbered differently.
    view->setCurrentIndex(view->model()->index(grid->gridModel()->viewRow(dataRow), column));
    emit grid->rowActivated(dataRow);
}

} // namespace

class TestChecklistWindows : public QObject
{
    Q_OBJECT
private slots:
    // Runs once before the first test. The tests compare Turkish captions, so the catalogue has to
    // be loaded before any window is built.
    void initTestCase()
    {
        Catalogue::instance().load(qEnvironmentVariable("VINKORAL_SOURCE_DIR") + u'/', QStringLiteral("Turkish"));
        DataGrid::setFirstScreenWait(-1);
    }

    // --- definitions --------------------------------------------------------------------------------

    // A group, a criterion with its elevator types and one row per standard, and a reason are added
    // through the windows, each numbered after the last of its siblings.
    void definitionsAreAdded()
    {
        // Has to stand before Env, whose constructor already writes to the database.
        VK_REQUIRE_DB();
        Env env;
        TFrm_BakimKriterTanimlama w;
        show(w);
        // Only the first 26 characters are compared, the length of the expected text; whatever the
        // title adds after them is left open.
        QCOMPARE(w.windowTitle().left(26), QStringLiteral("Bakım Kriterleri Tanımları"));
        QVERIFY2(env.dialogs.shown.isEmpty(), qPrintable(env.dialogs.texts().join(u'|')));
        QCOMPARE(column(w.grdGrup, QStringLiteral("Adi")), (QStringList{"Makine Dairesi", "Kat Kontrolleri"}));
        // The first group is current when the window opens, so its criteria are listed. The rope
        // with safety class 1 has the mark (*), the oil with class 0 has not.
        QCOMPARE(column(w.grdKriter, QStringLiteral("KriterAdi")), (QStringList{"Halat kontrolü (*)", "Motor yağı"}));

        // Starts as true so that the check after the click also fails when the handler never ran.
        bool floorShown = true;
        whenShown<TFrm_BakimKriterTanimEkle>([&](TFrm_BakimKriterTanimEkle *e) {
            floorShown = !e->chkKatKontrol->isHidden(); // the floor-check group exists already
            e->txtGrupAdi->setText(QStringLiteral("Kabin"));
            e->btnKaydet->click();
        });
        // The click opens the editor and returns once the handler has closed it, so the lines
        // below see the finished result.
        w.btnGrupEkle->click();
        QVERIFY(!floorShown);
        const int cabin = env.scalar(QStringLiteral("SELECT Id FROM bakimkriter_grup WHERE Adi = 'Kabin'")).toInt();
        QVERIFY(cabin > 0);
        // The two groups of the fixture have the numbers 1 and 2, so the new one gets 3.
        QCOMPARE(env.scalar(QStringLiteral("SELECT SiraNo FROM bakimkriter_grup WHERE Id = ?"), {cabin}).toInt(), 3);
        // The new group becomes the current one, which is why the criteria grid is empty and why
        // the next criterion is added to this group.
        QCOMPARE(w.grdGrup->currentValue(QStringLiteral("Id")).toInt(), cabin);
        QCOMPARE(w.grdKriter->gridModel()->dataRowCount(), 0);

        whenShown<TFrm_BakimKriterTanimEkle>([&](TFrm_BakimKriterTanimEkle *e) {
            // One editor class serves groups, criteria and reasons and shows the panel for the
            // level it was opened at. isHidden() looks at the widget's own state, whether or not
            // its window is on screen yet.
            QVERIFY(!e->pnlKriter->isHidden() && e->pnlGrup->isHidden());
            e->txtKriterAdi->setText(QStringLiteral("Kabin aydınlatması"));
            e->spnPeriyot->setValue(3);
            // The index is only a position in the list; what is stored for it is checked below as
            // "Ü". For the safety class, index 2 is stored as the number 2.
            e->cmbBakimGrubu->setCurrentIndex(3);
            e->cmbGuvenlikSinifi->setCurrentIndex(2);
            QVERIFY(e->tickType(env.type));
            QVERIFY(e->tickType(env.otherType));
            // One tab for each of the two standards Env adds. Only the first is filled in, to see
            // what becomes of the other.
            QCOMPARE(e->tabStandartlar->count(), 2);
            QCOMPARE(e->tabStandartlar->tabText(0), QStringLiteral("EN 81-20"));
            e->standardClause(0)->setText(QStringLiteral("5.4.10"));
            e->standardText(0)->setPlainText(QStringLiteral("Kabin aydınlatması en az 100 lux"));
            saveScreenshot(e, QStringLiteral("bakimkriter_tanimekle_kriter"));
            e->btnKaydet->click();
        });
        w.btnKriterEkle->click();
        // The id is taken from the current row, so this works only if the window has selected the
        // new criterion after adding it. Reading it back from the database shows what was stored,
        // not what the grid displays.
        const auto c = ChecklistDefinitions::loadCriterion(env.dm(), w.grdKriter->currentValue(QStringLiteral("Id")).toInt());
        QVERIFY(c);
        QCOMPARE(c->groupId, cabin);
        QCOMPARE(c->name, QStringLiteral("Kabin aydınlatması"));
        QCOMPARE(c->period, 3);
        QCOMPARE(c->maintenanceGroup, QStringLiteral("Ü"));
        QCOMPARE(c->safetyClass, 2);
        QCOMPARE(c->elevatorTypes, (QList<int>{env.type, env.otherType}));
        QCOMPARE(c->standards.size(), 2); // an empty clause is stored too
        QCOMPARE(c->standards[0].standard, QStringLiteral("EN 81-20"));
        QCOMPARE(c->standards[0].clause, QStringLiteral("5.4.10"));
        // QString() equals any empty text in this comparison, null or not.
        QCOMPARE(c->standards[1].clause, QString());
        QCOMPARE(column(w.grdKriter, QStringLiteral("KriterAdi")), QStringList{"Kabin aydınlatması (*)"});

        whenShown<TFrm_BakimKriterTanimEkle>([&](TFrm_BakimKriterTanimEkle *e) {
            e->txtSebep->setText(QStringLiteral("Lamba yanmıyor"));
            e->txtRiskFaktoru->setText(QStringLiteral("Karanlıkta kalma"));
            e->btnKaydet->click();
        });
        w.btnSebepEkle->click();
        QCOMPARE(column(w.grdSebep, QStringLiteral("Adi")), QStringList{"Lamba yanmıyor"});
        // The reason belongs to the criterion that was current when the button was clicked.
        QCOMPARE(env.scalar(QStringLiteral("SELECT Ust_Id FROM bakimkriter_sebep WHERE Adi = 'Lamba yanmıyor'")).toInt(), c->id);
        QVERIFY2(env.dialogs.shown.isEmpty(), qPrintable(env.dialogs.texts().join(u'|')));

        // An edit keeps the name and rewrites the types.
        whenShown<TFrm_BakimKriterTanimEkle>([&](TFrm_BakimKriterTanimEkle *e) {
            QVERIFY(e->txtKriterAdi->isReadOnly());
            QCOMPARE(e->standardClause(0)->text(), QStringLiteral("5.4.10"));
            // Unticking one of two types and saving has to remove the stored type, not just add
            // new ones; the criterion is read afresh below to see it.
            e->tickType(env.otherType, false);
            e->btnKaydet->click();
        });
        // Row 0 is the cabin criterion, the only one in its group.
        activate(w.grdKriter, 0, 2);
        QCOMPARE(ChecklistDefinitions::loadCriterion(env.dm(), c->id)->elevatorTypes, QList<int>{env.type});
        saveScreenshot(&w, QStringLiteral("bakimkriter_tanimlama"));
    }

    // A period below one month and a missing name are refused with their messages; nothing is written.
    void criterionRefusals_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("period");
        QTest::addColumn<QString>("message");
        // Each row breaks one rule alone: this one has a name, the next a valid period of 1. That
        // makes it certain which check gave the message.
        QTest::newRow("period 0") << QStringLiteral("Fren kontrolü") << 0 << ChecklistDefinitions::periodText();
        QTest::newRow("no name") << QString() << 1 << QStringLiteral("Kriter Adı Giriniz!");
    }
    void criterionRefusals()
    {
        QFETCH(QString, name);
        QFETCH(int, period);
        QFETCH(QString, message);
        VK_REQUIRE_DB();
        Env env;
        // Env has already stored criteria, so the count is compared with this one and not with
        // zero.
        const int before = env.scalar(QStringLiteral("SELECT COUNT(*) FROM bakimkriter_kriter")).toInt();
        // Opened directly at the criterion level with the machine room as parent, without the
        // definitions window around it.
        TFrm_BakimKriterTanimEkle e(ChecklistDefinitions::CriterionLevel, 0, env.machineRoom);
        show(e);
        e.txtKriterAdi->setText(name);
        e.spnPeriyot->setValue(period);
        e.btnKaydet->click();
        QCOMPARE(env.dialogs.texts(), QStringList{message});
        // A refusal leaves the editor open, so the input can be corrected.
        QVERIFY(e.isVisible());
        QCOMPARE(env.scalar(QStringLiteral("SELECT COUNT(*) FROM bakimkriter_kriter")).toInt(), before);
        // the logic refuses the period too, whoever calls it
        ChecklistDefinitions::Criterion c;
        // Group and name are valid, so the period is the one thing left to refuse.
        c.groupId = env.machineRoom;
        c.name = QStringLiteral("Fren kontrolü");
        c.period = 0;
        QVERIFY_THROWS_EXCEPTION(Refusal, ChecklistDefinitions::saveCriterion(env.dm(), c));
    }

    // Deleting a criterion marks it and its reasons; deleting a group marks its criteria and their
    // reasons; other items stay.
    void deleteCascades()
    {
        VK_REQUIRE_DB();
        Env env;
        // Serves both halves of the test: it must survive the deletion of the rope, and later be
        // reached through group and criterion when the machine room is deleted.
        const int oilReason = env.exec(QStringLiteral("INSERT INTO bakimkriter_sebep (Ust_Id, Adi, SiraNo) VALUES (?, 'Yağ eksik', 1)"),
                                       {env.oil});
        TFrm_BakimKriterTanimlama w;
        show(w);
        // The delete button works on the current row, so the criterion is selected first.
        QVERIFY(w.grdKriter->selectWhere(QStringLiteral("Id"), env.rope));
        // The answer has to be waiting before the click, since the question is asked while click()
        // runs.
        env.dialogs.answer(Dialogs::Yes);
        w.btnKriterSil->click();
        QCOMPARE(env.dialogs.texts(), QStringList{Dialogs::DeleteQuestion});
        QCOMPARE(env.deleted(QStringLiteral("bakimkriter_kriter"), {env.rope}), 1);
        QCOMPARE(env.deleted(QStringLiteral("bakimkriter_sebep"), {env.worn, env.loose}), 2);
        // A sum of 0 means that neither the other criterion nor its reason was marked.
        QCOMPARE(env.deleted(QStringLiteral("bakimkriter_kriter"), {env.oil}) + env.deleted(QStringLiteral("bakimkriter_sebep"), {oilReason}),
                 0);
        QCOMPARE(column(w.grdKriter, QStringLiteral("KriterAdi")), QStringList{"Motor yağı"});

        // First a refusal, to see that "No" leaves the group unmarked; then the same click with
        // "Yes".
        env.dialogs.answer(Dialogs::No);
        QVERIFY(w.grdGrup->selectWhere(QStringLiteral("Id"), env.machineRoom));
        w.btnGrupSil->click();
        QCOMPARE(env.deleted(QStringLiteral("bakimkriter_grup"), {env.machineRoom}), 0);
        env.dialogs.answer(Dialogs::Yes);
        w.btnGrupSil->click();
        // Two ids and a sum of 1: one group is marked. The grid check at the end shows that the
        // floor checks are the group that stays.
        QCOMPARE(env.deleted(QStringLiteral("bakimkriter_grup"), {env.machineRoom, env.floors}), 1);
        // The oil is marked with its group, while the door belongs to the floor checks and is not.
        QCOMPARE(env.deleted(QStringLiteral("bakimkriter_kriter"), {env.oil, env.door}), 1);
        QCOMPARE(env.deleted(QStringLiteral("bakimkriter_sebep"), {oilReason}), 1);
        QCOMPARE(column(w.grdGrup, QStringLiteral("Adi")), QStringList{"Kat Kontrolleri"});
    }

    // "Yukarı" and "Aşağı" swap the numbers of neighbours of the same parent; at the end of the list
    // nothing moves.
    void upAndDownSwapNeighbours()
    {
        VK_REQUIRE_DB();
        Env env;
        // The number 5 leaves a gap after the oil's 2, so a move has to exchange the stored
        // numbers: adding 1 would give 3, not 5. The floor criterion below has 3, between the two,
        // and would be taken as the neighbour if the parent were ignored.
        const int third = env.criterion(env.machineRoom, QStringLiteral("Tampon"), 1, 5);
        env.criterion(env.floors, QStringLiteral("Kat butonu"), 1, 3); // another group's: never a neighbour
        TFrm_BakimKriterTanimlama w;
        show(w);
        QVERIFY(w.grdGrup->selectWhere(QStringLiteral("Id"), env.floors));
        w.btnGrupYukari->click();
        QCOMPARE(env.orders(QStringLiteral("bakimkriter_grup"), {env.machineRoom, env.floors}), (QList<int>{2, 1}));
        QCOMPARE(column(w.grdGrup, QStringLiteral("Adi")), (QStringList{"Kat Kontrolleri", "Makine Dairesi"}));
        // The selection follows the moved group, so the second click acts on the same group, now
        // at the top.
        QCOMPARE(w.grdGrup->currentValue(QStringLiteral("Id")).toInt(), env.floors);
        w.btnGrupYukari->click(); // already first
        QCOMPARE(env.orders(QStringLiteral("bakimkriter_grup"), {env.machineRoom, env.floors}), (QList<int>{2, 1}));

        // The group comes first because selecting it fills the criteria grid; only then can the
        // oil be found there.
        QVERIFY(w.grdGrup->selectWhere(QStringLiteral("Id"), env.machineRoom));
        QVERIFY(w.grdKriter->selectWhere(QStringLiteral("Id"), env.oil));
        w.btnKriterAsagi->click();
        // The oil goes from 2 to 5 and the third criterion from 5 to 2, while the rope keeps 1.
        QCOMPARE(env.orders(QStringLiteral("bakimkriter_kriter"), {env.rope, env.oil, third}), (QList<int>{1, 5, 2}));
        QCOMPARE(column(w.grdKriter, QStringLiteral("Id")),
                 (QStringList{QString::number(env.rope), QString::number(third), QString::number(env.oil)}));
        w.btnKriterAsagi->click(); // already last
        QCOMPARE(env.orders(QStringLiteral("bakimkriter_kriter"), {env.rope, env.oil, third}), (QList<int>{1, 5, 2}));
    }

    // --- the entry dialog ------------------------------------------------------------------------------

    // Ticking a reason makes the item nonconforming, unticking all makes it conforming again;
    // "Uygun " clears ticks and text; "Uygulama Yok" hides the reasons; "Diğer" shows its text.
    void entryDialogFollowsTheTicks()
    {
        VK_REQUIRE_DB();
        Env env;
        TFrm_BakimKriterKontrolKayit d(env.rope, QStringLiteral("Halat kontrolü"), 0, Checklist::Conforming, QString(), QString());
        show(d);
        QCOMPARE(d.windowTitle().left(23), QStringLiteral("Bakım Kriterleri Girişi"));
        // The rope's two stored reasons and, as the last entry, "Diğer", which opens the free
        // text.
        QCOMPARE(d.lstSebepler->count(), 3);
        QCOMPARE(d.lstSebepler->item(2)->text(), QStringLiteral("Diğer"));
        QVERIFY(!d.txtDiger->isVisible());

        // The result list is not touched here: the tick alone has to switch it.
        d.reasonItem(QStringLiteral("Halat gevşek"))->setCheckState(Qt::Checked);
        QCOMPARE(d.cmbSonuc->currentText(), QStringLiteral("Uygun Değil"));
        d.reasonItem(QStringLiteral("Diğer"))->setCheckState(Qt::Checked);
        QVERIFY(d.txtDiger->isVisible());
        d.txtDiger->setPlainText(QStringLiteral("Makara sesli"));
        // "Diğer" is ticked too but has no id in the list; what it stands for is returned by
        // otherText().
        QCOMPARE(d.reasonIds(), QString::number(env.loose));
        QCOMPARE(d.otherText(), QStringLiteral("Makara sesli"));
        saveScreenshot(&d, QStringLiteral("bakimkriter_kontrolkayit"));
        d.reasonItem(QStringLiteral("Halat gevşek"))->setCheckState(Qt::Unchecked);
        d.reasonItem(QStringLiteral("Diğer"))->setCheckState(Qt::Unchecked);
        // The entry in the list ends with a space, unlike the "Uygun" shown in the checklist grid,
        // so the comparison needs it.
        QCOMPARE(d.cmbSonuc->currentText(), QStringLiteral("Uygun "));

        d.reasonItem(QStringLiteral("Halat aşınmış"))->setCheckState(Qt::Checked);
        d.reasonItem(QStringLiteral("Diğer"))->setCheckState(Qt::Checked);
        d.txtDiger->setPlainText(QStringLiteral("Not"));
        // The ticks have moved the result to "Uygun Değil", so index 0 is a real change. A combo
        // box reports no index change when the index is already set, and nothing would be cleared.
        d.cmbSonuc->setCurrentIndex(0);
        QCOMPARE(d.reasonIds(), QString());
        QCOMPARE(d.otherText(), QString());
        QVERIFY(d.txtDiger->toPlainText().isEmpty());
        QCOMPARE(d.cmbSonuc->currentText(), QStringLiteral("Uygun "));

        d.cmbSonuc->setCurrentIndex(2);
        QVERIFY(!d.lstSebepler->isVisible());
        // Accepted without a reason, because only "Uygun Değil" asks for one.
        d.btnKaydet->click();
        QCOMPARE(d.result(), int(QDialog::Accepted));
    }

    // "Uygun Değil" needs a reason or a text; "Diğer" ticked without a text is no reason.
    void nonconformityNeedsAReason()
    {
        VK_REQUIRE_DB();
        Env env;
        TFrm_BakimKriterKontrolKayit d(env.rope, QStringLiteral("Halat kontrolü"), 0, Checklist::Conforming, QString(), QString());
        show(d);
        // Set by hand and not through a tick, which is the way to reach "Uygun Değil" with no
        // reason given.
        d.cmbSonuc->setCurrentIndex(1);
        d.reasonItem(QStringLiteral("Diğer"))->setCheckState(Qt::Checked);
        d.btnKaydet->click();
        QCOMPARE(env.dialogs.texts(), QStringList{"Uygun Olmayan Kriter için Sebep Girmediniz"});
        QCOMPARE(env.dialogs.shown.first().kind, int(Dialogs::Error));
        // The dialog stays open with its ticks, so adding the text is enough for the second
        // attempt.
        QVERIFY(d.isVisible());
        d.txtDiger->setPlainText(QStringLiteral("Makara sesli"));
        d.btnKaydet->click();
        QVERIFY(!d.isVisible());
        QCOMPARE(d.result(), int(QDialog::Accepted));
        QCOMPARE(d.otherText(), QStringLiteral("Makara sesli"));
    }

    // --- the checklist window ------------------------------------------------------------------------

    // March's nonconformity shows in April with its reasons; set right in April and saved, April
    // gets its own row that keeps March's record as the first one. A stop cell takes its entry too.
    void checklistCarriesAndSaves()
    {
        VK_REQUIRE_DB();
        Env env;
        const int march = env.maintenance(3), april = env.maintenance(4);
        // Result 1 with the worn rope as its reason. As March is where it was found, March's
        // record stands both as the row's own and as the first one.
        env.stored(march, env.rope, 0, 3, 1, QString::number(env.worn), QStringLiteral("Halat aşınmış"), march);
        // This constructor takes its values by name from a map; laterMonthRefusesSave uses the one
        // with plain arguments.
        TFrm_BakimKriterKontrol w(QVariantMap{{QStringLiteral("TesisId"), env.site},
                                              {QStringLiteral("ArzBkmId"), april},
                                              {QStringLiteral("Yil"), 2026},
                                              {QStringLiteral("Ay"), 4}});
        show(w);
        QCOMPARE(w.windowTitle().left(19), QStringLiteral("Bakım Kriter Takibi"));
        QVERIFY(!w.lblUyari->isVisible());
        QCOMPARE(column(w.grdGruplar, QStringLiteral("KriterAdi")), (QStringList{"Halat kontrolü", "Motor yağı"}));
        // The oil has no stored row in any month and starts as conforming.
        QCOMPARE(column(w.grdGruplar, QStringLiteral("SonucAck")), (QStringList{"Uygun Değil", "Uygun"}));
        QCOMPARE(column(w.grdGruplar, QStringLiteral("SebepAckList")).first(), QStringLiteral("Halat aşınmış"));
        QCOMPARE(w.grdGruplar->gridModel()->value(0, QStringLiteral("SonucRenk")).toInt(), 0xFF0000);
        QCOMPARE(w.grdGruplar->gridModel()->value(0, QStringLiteral("GuvenlikRenk")).toInt(), Checklist::safetyClassColour(1));
        // the floor checks: a column per stop, named by the site's list
        QStringList captions;
        // Two columns come before the stops, so stop n is in column n + 1: column 3 is stop 2.
        for (int c = 2; c < w.grdKatKontrol->gridModel()->columnCount(); ++c)
            captions << w.grdKatKontrol->gridModel()->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString();
        QCOMPARE(captions, (QStringList{"Zemin", "1. Kat", "Durak 3"}));
        QCOMPARE(column(w.grdKatKontrol, QStringLiteral("KriterAdi")), QStringList{"Kapı kilidi"});
        saveScreenshot(&w, QStringLiteral("bakimkriter_kontrol_acilis"));

        QStringList ticked;
        whenShown<TFrm_BakimKriterKontrolKayit>([&](TFrm_BakimKriterKontrolKayit *d) {
            // The ticks are collected before the result is changed, because choosing "Uygun "
            // clears them.
            for (int i = 0; i < d->lstSebepler->count(); ++i)
                if (d->lstSebepler->item(i)->checkState() == Qt::Checked)
                    ticked << d->lstSebepler->item(i)->text();
            d->cmbSonuc->setCurrentIndex(0);
            d->btnKaydet->click();
        });
        activate(w.grdGruplar, 0, 3);
        // Checked outside the handler, so an entry dialog that never opened fails here with an
        // empty list.
        QCOMPARE(ticked, QStringList{"Halat aşınmış"});
        // The grid takes the entry at once, although nothing has been saved yet.
        QCOMPARE(column(w.grdGruplar, QStringLiteral("SonucAck")).first(), QStringLiteral("Uygun"));

        whenShown<TFrm_BakimKriterKontrolKayit>([&](TFrm_BakimKriterKontrolKayit *d) {
            d->reasonItem(QStringLiteral("Diğer"))->setCheckState(Qt::Checked);
            d->txtDiger->setPlainText(QStringLiteral("Kilit dili kısa"));
            d->btnKaydet->click();
        });
        activate(w.grdKatKontrol, 0, 3); // stop 2
        // The entry must land in the clicked stop alone; the one before it still shows "Uygun".
        QCOMPARE(column(w.grdKatKontrol, QStringLiteral("Durak2")), QStringList{"Uygun Değil"});
        QCOMPARE(column(w.grdKatKontrol, QStringLiteral("Durak1")), QStringList{"Uygun"});
        saveScreenshot(&w, QStringLiteral("bakimkriter_kontrol"));

        w.btnKaydet->click();
        QVERIFY2(env.dialogs.shown.isEmpty(), qPrintable(env.dialogs.texts().join(u'|')));
        QVERIFY(w.saved());
        QCOMPARE(w.result(), int(QDialog::Accepted));
        Query q = env.dm().newCompanyQuery();
        // IFNULL makes a missing text and an empty one read alike. Sorting by id gives rope, oil,
        // door, the order in which Env creates them.
        q.prepare(QStringLiteral("SELECT KontrolId, Kat, Sonuc, ArzBkmId, IlkArzBkmId, IFNULL(SebepAckList, '') FROM bakimkriter_kontrol "
                                 "WHERE TesisId = ? AND Ay = 4 ORDER BY KontrolId, Kat"));
        q.addBind(env.site).exec();
        QStringList rows;
        // Turns ids that differ from run to run into fixed words. "kapi/2 1 nisan nisan Kilit dili
        // kısa" reads: door at stop 2, result 1, stored under April's record, first found under
        // April's record, then the text.
        while (q.next())
            rows << QStringLiteral("%1/%2 %3 %4 %5 %6")
                        .arg(q.value(0).toInt() == env.rope ? "halat" : q.value(0).toInt() == env.oil ? "yag" : "kapi")
                        .arg(q.value(1).toInt())
                        .arg(q.value(2).toInt())
                        .arg(q.value(3).toInt() == april ? "nisan" : "?")
                        .arg(q.value(4).toInt() == march ? "mart" : q.value(4).toInt() == april ? "nisan" : q.value(4).toString())
                        .arg(q.value(5).toString());
        // Five rows, one each for rope and oil and three for the door's stops, including those
        // nobody touched. The rope keeps March as its first record although it now conforms, the
        // new finding names April, and items that never had a finding hold 0. Rows without a text
        // end in a space from the pattern.
        QCOMPARE(rows, (QStringList{"halat/0 0 nisan mart ", "yag/0 0 nisan 0 ", "kapi/1 0 nisan 0 ", "kapi/2 1 nisan nisan Kilit dili kısa",
                                    "kapi/3 0 nisan 0 "}));
    }

    // With rows stored for May the April checklist shows the warning and can be looked at, but its
    // save is refused and writes nothing.
    void laterMonthRefusesSave()
    {
        VK_REQUIRE_DB();
        Env env;
        // A single row, for the oil only and conforming, is enough to close April for the whole
        // site.
        env.stored(env.maintenance(5), env.oil, 0, 5, 0, QString(), QString(), 0);
        const int april = env.maintenance(4);
        TFrm_BakimKriterKontrol w(env.site, april, 2026, 4);
        show(w);
        QVERIFY(w.lblUyari->isVisible());
        // The warning does not keep the grid from being filled: rope and oil are listed.
        QCOMPARE(w.grdGruplar->gridModel()->dataRowCount(), 2);
        saveScreenshot(&w, QStringLiteral("bakimkriter_kontrol_ileritarih"));
        w.btnKaydet->click();
        QCOMPARE(env.dialogs.texts(), QStringList{"Bu Ay İle ilgili Değişiklik Yapamazsınız!"});
        QCOMPARE(env.dialogs.shown.first().kind, int(Dialogs::Error));
        QVERIFY(w.isVisible());
        // saved() stays false and the window open, so whoever opened it cannot take the refusal
        // for a stored checklist.
        QVERIFY(!w.saved());
        QCOMPARE(env.scalar(QStringLiteral("SELECT COUNT(*) FROM bakimkriter_kontrol WHERE Ay = 4")).toInt(), 0);
    }
};

VK_TEST(TestChecklistWindows)
#include "tst_ChecklistWindows.moc"
