/*
 * Drives the list, edit and bulk-change windows of the work orders against a company database and
 * checks what they show, ask and write. A test builds a WorkOrderEnv first, then inserts its
 * orders, and only then constructs a window, so the window's first query already finds the rows.
 * User actions are direct calls, widget changes or mouse clicks. Questions are answered through
 * the environment's dialogs: the answer is queued before the action that asks, and the recorded
 * texts are cleared between actions. Results are read from the widgets or, where the stored value
 * matters, straight from the tables.
 */
#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <algorithm>

#include "frame/Catalogue.h"
#include "frame/Rights.h"
#include "frame/TextHelpers.h"
#include "frame/ui/DataGrid.h"
#include "frame/ui/Editors.h"
#include "frame/ui/LookupCombo.h"
#include "frame/ui/OverlayPanel.h"
#include "frame/ui/WindowCatalog.h"
#include "service/WorkOrders.h"
#include "service/ui/TFrm_IsEmri_Edit.h"
#include "service/ui/TFrm_IsEmri_List.h"
#include "service/ui/TFrm_IsEmri_TopluEdit.h"
#include "support/Screenshot.h"
#include "support/TestRegistry.h"

#include "FaultWindowFixture.h"

namespace {

// Tests that check isVisible() on a child panel depend on this, because a child counts as visible
// only when its window is shown too. The result is false when the window is not exposed within
// Qt's default wait.
bool shows(QWidget *w)
{
    // show() returns at once where exec() would block in a modal loop, so the test can go on
    // working with the open window.
    w->show();
    return QTest::qWaitForWindowExposed(w);
}

// Expected values follow the day of the run, because the windows under test preset their fields
// from the current date.
QDate today()
{
    return QDate::currentDate();
}

// A day of the current month (the list's preset plan dates).
QDate day(int n)
{
    // The number has to exist in whatever month the test runs, so it must stay at 28 or below.
    // QDate(2026, 2, 30), for example, is invalid and would compare as an empty date.
    return QDate(today().year(), today().month(), n);
}

// Selects the grid rows of the ids (several at once, as with Ctrl).
void selectIds(DataGrid *grid, const QList<int> &ids)
{
    // The selection is set on the view's own model, which is where a user's clicks end up as well.
    QItemSelectionModel *s = grid->view()->selectionModel();
    // The Select flag below only adds rows, so without clearing first a row left from an earlier
    // step would still belong to the selection.
    s->clearSelection();
    // Rows are searched by data row but selected by view row, and viewRow() translates between the
    // two, as the display order may differ. The Rows flag widens the index in column 0 to the full
    // row. An id that is not listed is skipped without a message.
    for (int row = 0; row < grid->gridModel()->dataRowCount(); ++row)
        if (ids.contains(grid->gridModel()->value(row, WorkOrders::KeyField).toInt()))
            s->select(grid->gridModel()->index(grid->gridModel()->viewRow(row), 0),
                      QItemSelectionModel::Select | QItemSelectionModel::Rows);
}

// Sorting makes the comparison independent of the display order. The expected lists are written in
// insertion order, so they match because rows inserted later carry larger ids.
QList<int> listedIds(DataGrid *grid)
{
    // Reads the grid's model and not the table, so the result holds just what the current filters
    // let through.
    QList<int> ids;
    for (int row = 0; row < grid->gridModel()->dataRowCount(); ++row)
        ids << grid->gridModel()->value(row, WorkOrders::KeyField).toInt();
    std::sort(ids.begin(), ids.end());
    return ids;
}

// Rows like a working month: planned maintenance of Ali's sites, a work order and an inspection at
// Gül, a warning without staff, and one done.
struct ListRows
{
    // The ids that addOrder() returned, by which the tests name their rows. Ids rise in the order
    // of the inserts below.
    int periodicA = 0, periodicB = 0, order = 0, inspection = 0, warning = 0, done = 0;

    // The environment must outlive the rows' use, since sites and staff are taken from it.
    // Constructing this object is what writes to the database; the list window has to be created
    // or queried afterwards to see the rows.
    explicit ListRows(WorkOrderEnv &env)
    {
        // The periodic rows belong to the running month, which is also the month the list presets
        // when the periodic kind is chosen.
        const int m = today().month();
        // The arguments after the staff member are maintenance month, kind number, plan date,
        // completion date, the maintenance and fault flags, and the text. A kind of 0 with a month
        // is periodic maintenance; 1 is a work order and 2 an inspection.
        periodicA = env.addOrder(env.siteA, env.ali, m, 0, day(3), QDate(), 0, 0, WorkOrders::periodicDescription(m));
        periodicB = env.addOrder(env.siteB, env.ali, m, 0, day(4), QDate(), 0, 0, WorkOrders::periodicDescription(m));
        order = env.addOrder(env.siteGul, env.veli, 0, 1, day(5), QDate(), 0, 0, QStringLiteral("Kabin aydınlatması değişecek"));
        inspection = env.addOrder(env.siteGul, env.veli, 0, 2, day(6), QDate(), 0, 0, QStringLiteral("A tipi muayene randevusu"));
        // Kind 0 without a month and with both flags set is a warning. Staff 0 leaves it
        // unassigned, which makes it the row expected to be coloured in the list.
        warning = env.addOrder(env.siteA, 0, 0, 0, day(7), QDate(), 1, 1, QStringLiteral("Kat kapısı kilidi sorunlu"));
        // The one row with a completion date. It separates the open rows (five) from all rows
        // (six) in the tests below.
        done = env.addOrder(env.siteB, env.ali, 0, 1, day(1), day(2), 0, 0, QStringLiteral("Halat kontrolü"));
        // Gives the work order a progress entry of state 2 by its own technician, so the list also
        // has a row with work begun on it.
        env.exec(QStringLiteral("INSERT INTO arzbkm_islemsure (EmirId, PerId, IslemTip, BaslatSure) VALUES (?, ?, 2, NOW())"),
                 {order, env.veli});
    }
};

} // namespace

// Every test creates its own environment and counts from an empty order table, for example
// orderCount() is 0 after refusals alone. No test may rely on rows another one has left.
class TestWorkOrderWindows : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test calls this once, before the first test, so the settings made here hold for the whole
    // class.
    void initTestCase()
    {
        // The expected window and dialog texts are Turkish literals, so the Turkish catalogue has
        // to be loaded before a window is built.
        Catalogue::instance().load(qEnvironmentVariable("VINKORAL_SOURCE_DIR") + u'/', QStringLiteral("Turkish"));
        DataGrid::setFirstScreenWait(-1);
    }

    // The list opens on the open rows of this month, an open row without staff on its colour.
    void listOpensOnTheMonth()
    {
        VK_REQUIRE_DB();
        WorkOrderEnv env;
        ListRows rows(env);
        TFrm_IsEmri_List list;
        QVERIFY(shows(&list));
        // Compares the first 19 characters, exactly the length of the expected text, so anything
        // that follows in the title does not matter.
        QCOMPARE(list.windowTitle().left(19), QStringLiteral("İkaz ve İş Emirleri"));
        QCOMPARE(list.dtPlanTarih1->value(), day(1));
        // The first day plus the month's length less one is its last day: in a month of 31 days,
        // day 1 plus 30 gives day 31.
        QCOMPARE(list.dtPlanTarih2->value(), day(1).addDays(day(1).daysInMonth() - 1));
        // The completed row is planned for day 1, inside the preset dates, so it is its state that
        // keeps it out.
        QCOMPARE(listedIds(list.grdList), (QList<int>{rows.periodicA, rows.periodicB, rows.order, rows.inspection, rows.warning}));
        GridModel *m = list.grdList->gridModel();
        for (int row = 0; row < m->dataRowCount(); ++row) {
            // The colour is read as the view would ask for it, through the background role of a
            // cell in the row, here column 3.
            const QColor shown = m->data(m->index(m->viewRow(row), 3), Qt::BackgroundRole).value<QColor>();
            const bool unassigned = m->value(row, WorkOrders::KeyField).toInt() == rows.warning;
            // Comparing two truth values checks both directions at once: the unassigned row must
            // have the colour and each of the others must not.
            QCOMPARE(shown == QColor(0xFF, 0xDF, 0x00), unassigned);
        }
        saveScreenshot(&list, QStringLiteral("TFrm_IsEmri_List"));
    }

    // Every filter queries at once and stays on the row: ticking "without staff" empties the
    // staff; the periodic kind takes the current month and empties the dates.
    void filtersQueryAtOnce()
    {
        VK_REQUIRE_DB();
        WorkOrderEnv env;
        ListRows rows(env);
        // Same month number and staff as the periodic rows, but planned a year earlier. The preset
        // plan dates hide it, so it shows up only once those dates are emptied.
        const int lastYear = env.addOrder(env.siteA, env.ali, today().month(), 0, day(3).addYears(-1));
        TFrm_IsEmri_List list;
        QVERIFY(shows(&list));
        // Makes the work order the current row, to see below that a new query does not lose it.
        list.grdList->selectWhere(WorkOrders::KeyField, rows.order);

        // Adds the completed row to the five open ones, giving six. The row of last year stays out
        // because the dates still apply.
        list.rbDurumTum->setChecked(true);
        QCOMPARE(listedIds(list.grdList).size(), 6);
        QCOMPARE(list.grdList->currentValue(WorkOrders::KeyField).toInt(), rows.order);

        // Narrows to one technician while the dates and the state "all" stay in force, so three of
        // the four rows of Ali are listed.
        list.cmbPersonel->selectId(env.ali);
        QCOMPARE(listedIds(list.grdList), (QList<int>{rows.periodicA, rows.periodicB, rows.done}));
        // A staff member and "without staff" exclude each other, so the combo has to fall back to
        // 0; otherwise the two conditions together could match no row.
        list.chkAtanmamis->setChecked(true);
        QCOMPARE(list.cmbPersonel->selectedId(), 0);
        QCOMPARE(listedIds(list.grdList), (QList<int>{rows.warning}));
        // Unticking does not bring the earlier staff member back, so the queries from here on
        // cover all staff.
        list.chkAtanmamis->setChecked(false);

        // Choosing this kind replaces the date range by a month without a year. That is why the
        // row of last year joins the two of this month.
        list.rbPeriyodik->setChecked(true);
        QVERIFY(list.cmbBakimAy->isEnabled());
        QCOMPARE(list.cmbBakimAy->selectedId(), today().month());
        QVERIFY(list.dtPlanTarih1->isEmpty() && list.dtPlanTarih2->isEmpty());
        QCOMPARE(listedIds(list.grdList), (QList<int>{rows.periodicA, rows.periodicB, lastYear}));

        // The month no longer applies to work orders, and its combo is disabled. Both the open and
        // the completed order are listed, since the state is still "all".
        list.rbIsEmri->setChecked(true);
        QVERIFY(!list.cmbBakimAy->isEnabled());
        QCOMPARE(listedIds(list.grdList), (QList<int>{rows.order, rows.done}));
        // The state is added to the kind chosen before. Of the two work orders only the completed
        // one is left.
        list.rbTamamlanan->setChecked(true);
        QCOMPARE(listedIds(list.grdList), (QList<int>{rows.done}));
    }

    // The site argument: a name fills "Tesis Adı", a site id fills its name; the list shows that site.
    void siteArgument_data()
    {
        // One flag is enough, because the two forms of the argument differ in type: a plain string
        // holds a name, a map holds the id under "TesisId".
        QTest::addColumn<bool>("byId");
        QTest::newRow("site name") << false;
        QTest::newRow("site id") << true;
    }
    void siteArgument()
    {
        QFETCH(bool, byId);
        VK_REQUIRE_DB();
        WorkOrderEnv env;
        ListRows rows(env);
        // Both branches are wrapped in a QVariant, since the conditional expression needs one type
        // for its two results.
        const QVariant argument = byId ? QVariant(QVariantMap{{QStringLiteral("TesisId"), env.siteGul}}) : QVariant(QStringLiteral("Gül"));
        TFrm_IsEmri_List list(argument);
        QVERIFY(shows(&list));
        // A given name stays as it was passed, while an id is turned into the site's full name.
        // The list below is the same either way, so part of a name is enough to find the site.
        QCOMPARE(list.txtTesisAdi->text(), byId ? QStringLiteral("Gül Apt.") : QStringLiteral("Gül"));
        QCOMPARE(listedIds(list.grdList), (QList<int>{rows.order, rows.inspection}));
    }

    // Without the see right of the list's screen the window does not open.
    void listNeedsTheSeeRight()
    {
        VK_REQUIRE_DB();
        WorkOrderEnv env;
        // Works on a copy of the loaded rights and changes one flag of one screen. The changed
        // list must be put in place before the window is opened, since the opening is what is
        // refused.
        QList<Rights::Screen> screens = Rights::loaded();
        for (Rights::Screen &s : screens)
            if (s.number == WorkOrders::Screen)
                s.view = false;
        Rights::set(screens);
        TFrm_IsEmri_List list;
        // exec() is used here because the refusal shows in its result. If the window did open, the
        // call would wait in its modal loop.
        QCOMPARE(list.exec(), int(QDialog::Rejected));
        QVERIFY(!list.isVisible());
        // The user must be told once, not left with a window that silently fails to appear.
        QCOMPARE(env.dialogs.shown.size(), 1);
    }

    // Deleting a selection asks with the count and deletes exactly those rows; one row gets the
    // standard question.
    void deleteSelection()
    {
        VK_REQUIRE_DB();
        WorkOrderEnv env;
        ListRows rows(env);
        TFrm_IsEmri_List list;
        QVERIFY(shows(&list));
        selectIds(list.grdList, {rows.periodicA, rows.order});
        // The question is asked inside remove(), so its answer has to be ready before the call.
        env.dialogs.answer(Dialogs::Yes);
        list.remove();
        // The number in the text is the count of selected rows, here two. Comparing the whole list
        // also proves that nothing else was asked or reported.
        QCOMPARE(env.dialogs.texts(),
                 QStringList{QStringLiteral("DİKKAT!! [ 2 ] Adet kayıt silinecektir!\n\nKayıt Silme işlemine devam etmek istiyor musunuz?")});
        QCOMPARE(listedIds(list.grdList), (QList<int>{rows.periodicB, rows.inspection, rows.warning}));

        // The recorded texts add up, so without this the next comparison would still contain the
        // first question.
        env.dialogs.clear();
        list.grdList->selectWhere(WorkOrders::KeyField, rows.warning);
        env.dialogs.answer(Dialogs::No);
        list.remove();
        QCOMPARE(env.dialogs.texts(), QStringList{Dialogs::DeleteQuestion});
        // Six rows less the two deleted ones. The count comes from the table and so includes the
        // completed row, which the list does not show.
        QCOMPARE(env.orderCount(), 4);
    }

    // Shifting needs a selection, asks the days and moves the selected plan dates.
    void shiftPlanDays()
    {
        VK_REQUIRE_DB();
        WorkOrderEnv env;
        ListRows rows(env);
        TFrm_IsEmri_List list;
        QVERIFY(shows(&list));
        // Empties the selection whatever the opening of the list has left selected, so that the
        // refusal can be reached.
        list.grdList->view()->selectionModel()->clearSelection();
        list.shiftPlanDays();
        QCOMPARE(env.dialogs.texts(), QStringList{QStringLiteral("Plan Tarihini Kaydırmak istediğiniz kayıtları seçiniz!")});

        env.dialogs.clear();
        selectIds(list.grdList, {rows.order, rows.warning});
        // Supplies the number of days typed into the prompt. A negative number moves the plan
        // dates earlier.
        env.dialogs.answerInput(QStringLiteral("-2"));
        list.shiftPlanDays();
        // Takes the last text, because the prompt may have been recorded before the closing
        // message.
        QCOMPARE(env.dialogs.texts().last(), QStringLiteral("Plan Gün Kaydırma işlemi Tamamlandı."));
        // Reads the stored date, so the check does not depend on the grid having been refreshed.
        const auto plan = [&](int id) {
            return env.scalar(QStringLiteral("SELECT PlanTarih FROM ikazemir WHERE IkazEmirId = ?"), {id}).toDate();
        };
        // Day 5 becomes day 3 and day 7 becomes day 5. The periodic row was not selected and keeps
        // day 3.
        QCOMPARE(plan(rows.order), day(5).addDays(-2));
        QCOMPARE(plan(rows.warning), day(7).addDays(-2));
        QCOMPARE(plan(rows.periodicA), day(3));
    }

    // The copy panel refuses in its order, copies, and leaves the list on the target month.
    void copyPanel()
    {
        VK_REQUIRE_DB();
        WorkOrderEnv env;
        ListRows rows(env);
        const int source = today().month();
        // The month after the source, wrapping at the end of the year: 5 gives 6 and 12 gives 1.
        // It never equals the source month.
        const int target = source % 12 + 1;
        TFrm_IsEmri_List list;
        QVERIFY(shows(&list));
        list.showCopyPanel();
        QVERIFY(list.pnlKopyala->isVisible());
        QCOMPARE(list.cmbKopyaHazirlayan->selectedId(), env.preparer);
        // The panel presets the user as preparer, so the field has to be emptied to reach the
        // first refusal.
        list.cmbKopyaHazirlayan->selectId(0);
        // Returns the first text of one click, or an empty string when no dialog came up. The
        // clearing keeps texts of earlier clicks out of the result.
        const auto press = [&] {
            env.dialogs.clear();
            QTest::mouseClick(list.btnKopyala, Qt::LeftButton);
            return env.dialogs.texts().value(0);
        };
        // From here each step fills just the field complained about, so the next refusal shows
        // which check follows.
        QCOMPARE(press(), QStringLiteral("Hazırlayan Personel Seçiniz!"));
        list.cmbKopyaHazirlayan->selectId(env.preparer);
        QCOMPARE(press(), QStringLiteral("Kopyalanacak Ay Seçiniz!"));
        list.cmbKaynakAy->selectId(source);
        QCOMPARE(press(), QStringLiteral("Planlanacak Ay Seçiniz!"));
        list.cmbHedefAy->selectId(target);
        QCOMPARE(press(), QStringLiteral("Kopyalanacak Personel Seçiniz"));
        // "Tümünü Seç" ticks every staff member of maintenance duty (Ali and Veli)
        list.lstKopyaPersonel->item(0)->setCheckState(Qt::Checked);
        // Three entries are the "select all" line plus two staff members. Item 2 is ticked without
        // being touched, which shows that item 0 passes its state on.
        QCOMPARE(list.lstKopyaPersonel->count(), 3);
        QCOMPARE(list.lstKopyaPersonel->item(2)->checkState(), Qt::Checked);
        QCOMPARE(press(), WorkOrders::copyDoneText(TextHelpers::monthName(target)));
        // Success closes the panel and moves the list's filters to the copied month, so the user
        // sees the result at once.
        QVERIFY(!list.pnlKopyala->isVisible());
        QVERIFY(list.rbPeriyodik->isChecked());
        QCOMPARE(list.cmbBakimAy->selectedId(), target);
        // With the old plan dates still set, copies planned for the following month would fall
        // outside the range and the list would look empty.
        QVERIFY(list.dtPlanTarih1->isEmpty() && list.dtEmrTarih2->isEmpty());
        // Only the two periodic rows belong to the source month; the other four have month 0 and
        // are not copied.
        QCOMPARE(list.grdList->gridModel()->dataRowCount(), 2); // Lale A and B
        Q_UNUSED(rows);
    }

    // Bulk change and shifting need a selection; the job sheets take the selection, or every
    // listed row when fewer than two are selected, with their sites once each.
    void selectionActions()
    {
        VK_REQUIRE_DB();
        WorkOrderEnv env;
        ListRows rows(env);
        TFrm_IsEmri_List list;
        QVERIFY(shows(&list));
        list.grdList->view()->selectionModel()->clearSelection();
        list.bulkChange();
        QCOMPARE(env.dialogs.texts(), QStringList{QStringLiteral("Toplu olarak güncellemek istediğiniz kayıtları seçiniz!")});

        // Filled by the replacement printer below, so the test sees what would have gone to print.
        QList<int> orders, sites;
        // jobSheetPrinter() hands out a reference to a setting shared by all list windows. The
        // original is kept and put back at the end, because the replacement refers to local
        // variables that are gone after the test.
        const TFrm_IsEmri_List::JobSheetPrinter saved = TFrm_IsEmri_List::jobSheetPrinter();
        TFrm_IsEmri_List::jobSheetPrinter() = [&](QWidget *, const QList<int> &o, const QList<int> &s) {
            orders = o;
            sites = s;
        };
        // A single selected row counts as no selection, so all five listed rows are passed. They
        // lie at three different sites.
        selectIds(list.grdList, {rows.order});
        list.printJobSheets();
        QCOMPARE(orders.size(), 5);
        QCOMPARE(sites.size(), 3);
        // Two rows are enough to count as a selection. Both are at the same site, which must be
        // passed once.
        selectIds(list.grdList, {rows.order, rows.inspection});
        list.printJobSheets();
        QCOMPARE(orders, (QList<int>{rows.order, rows.inspection}));
        QCOMPARE(sites, QList<int>{env.siteGul});
        TFrm_IsEmri_List::jobSheetPrinter() = saved;
    }

    // A window of another part that is not there says so.
    void inspectionWindowMissing()
    {
        VK_REQUIRE_DB();
        WorkOrderEnv env;
        // Must come before the call, which looks the window up by its name in the catalogue.
        WindowCatalog::remove(TFrm_IsEmri_List::InspectionWindow);
        TFrm_IsEmri_List list;
        list.openInspection();
        QCOMPARE(env.dialogs.texts(), QStringList{WindowCatalog::notInstalledText()});
    }

    // A new row: today's dates, the user as preparer, kind "İş Emri"; the part request cannot be
    // chosen. The site fills customer, technician and both contacts.
    void newRowAndSite()
    {
        VK_REQUIRE_DB();
        WorkOrderEnv env;
        // Id 0 opens the window for a new row; an existing row is opened with its own id.
        TFrm_IsEmri_Edit w(0);
        QVERIFY(shows(&w));
        QCOMPARE(w.windowTitle().left(25), QStringLiteral("İkaz ve İş Emri Bilgileri"));
        QCOMPARE(w.dtpTarih->value(), today());
        QCOMPARE(w.dtpEmrTarih->value(), today());
        QCOMPARE(w.cmbHazirlayan->selectedId(), env.preparer);
        QVERIFY(w.rbIsEmri->isChecked());
        QVERIFY(!w.rbParcaTalep->isEnabled());
        QVERIFY(!w.chkAriza->isEnabled());
        QCOMPARE(w.dtpPlanTarih->value(), today());
        w.chooseSite(env.siteA);
        QCOMPARE(w.txtCariKod->text(), QStringLiteral("C-100"));
        QCOMPARE(w.txtTesisAdi->text(), QStringLiteral("Lale A Blok"));
        QCOMPARE(w.cmbPersonel->selectedId(), env.ali);
        // The two contacts of the site are joined with " - ". Choosing another site replaces the
        // text and does not add to it.
        QCOMPARE(w.txtIlgili->text(), QStringLiteral("Ayşe Kaya - Mehmet Bekçi"));
        w.chooseSite(env.siteB); // the same contact once
        QCOMPARE(w.txtIlgili->text(), QStringLiteral("Ayşe Kaya"));

        // the month writes the description until the user writes one
        w.rbPeriyodik->setChecked(true);
        // The completion date cannot be entered for periodic maintenance, whereas the work order
        // kind lets it be filled.
        QVERIFY(!w.dtpTmmTarih->isEnabled());
        QCOMPARE(w.cmbBakimAy->selectedId(), today().month());
        QCOMPARE(w.memAciklama->toPlainText(), WorkOrders::periodicDescription(today().month()));
        // The text still is the one the window generated for the previous month, so it is
        // rewritten for April.
        w.cmbBakimAy->selectId(4);
        QCOMPARE(w.memAciklama->toPlainText(), QStringLiteral("NİSAN Ayı Periyodik Bakımı"));
        w.memAciklama->setPlainText(QStringLiteral("Yıllık bakım ile birlikte"));
        // The text now differs from the generated one and counts as the user's, so a change of
        // month must leave it alone.
        w.cmbBakimAy->selectId(5);
        QCOMPARE(w.memAciklama->toPlainText(), QStringLiteral("Yıllık bakım ile birlikte"));
        saveScreenshot(&w, QStringLiteral("TFrm_IsEmri_Edit"));
    }

    // The refusals come in their order, each one alone; nothing is saved until all pass.
    void refusalsInOrder()
    {
        VK_REQUIRE_DB();
        WorkOrderEnv env;
        TFrm_IsEmri_Edit w(0);
        QVERIFY(shows(&w));
        // Breaks several rules at once, with a completion date of tomorrow as one of them. The
        // order of the refusals can be seen only when more than one rule is broken at the time of
        // saving.
        w.dtpTmmTarih->setValue(today().addDays(1));
        w.cmbHazirlayan->selectId(0);
        w.dtpEmrTarih->clearDate();
        w.rbPeriyodik->setChecked(true);
        w.cmbBakimAy->selectId(0);
        w.memAciklama->setPlainText(QString());
        // Joins all texts of one save with "|". Two refusals at once would give "a|b" and fail the
        // comparison, which proves that each comes alone.
        const auto save = [&] {
            env.dialogs.clear();
            w.save();
            return env.dialogs.texts().join(u'|');
        };
        QCOMPARE(save(), QStringLiteral("Tesis Seçiniz!"));
        w.chooseSite(env.siteA);
        QCOMPARE(save(), QStringLiteral("Bakım Ayı Seçiniz!"));
        // Leaving the periodic kind drops the need for a month. The completion date entered at the
        // start now counts again and causes the next refusal.
        w.rbIsEmri->setChecked(true);
        QCOMPARE(save(), QStringLiteral("Tamamlanma Tarihi Bugünden büyük olamaz!!!"));
        w.dtpTmmTarih->clearDate();
        QCOMPARE(save(), QStringLiteral("Hazırlayan Personel Seçiniz!"));
        w.cmbHazirlayan->selectId(env.preparer);
        QCOMPARE(save(), QStringLiteral("Veriliş Tarihi Giriniz!"));
        w.dtpEmrTarih->setValue(today());
        QCOMPARE(save(), QStringLiteral("Açıklama Giriniz!"));
        // Six attempts were refused by now, and none may have left a row behind.
        QCOMPARE(env.orderCount(), 0);
        w.memAciklama->setPlainText(QStringLiteral("Kapı kontrolü"));
        // An empty text means that saving raised no dialog at all.
        QCOMPARE(save(), QString());
        QCOMPARE(w.result(), int(QDialog::Accepted));
        QVERIFY(w.savedId() > 0);
        QCOMPARE(env.orderCount(), 1);
    }

    // A save of each kind: the values that reach ikazemir.
    void saveEachKind_data()
    {
        // Holds the object name of the radio button, by which the test finds it in the window.
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("stored"); // IsEmri|BakimAyi|Bakim|Ariza|PlanTarih
        // A new row presets today as its plan date, and the test does not change it, so today is
        // what must be stored.
        const QString plan = today().toString(QStringLiteral("yyyy-MM-dd"));
        QTest::newRow("work order") << "rbIsEmri" << "1|0|0|0|" + plan;
        QTest::newRow("periodic maintenance") << "rbPeriyodik" << "0|3|0|0|" + plan;
        // A warning is stored without a plan date; the "-" is what the query below puts in place
        // of NULL. It shares the kind number 0 with periodic maintenance and differs by month 0
        // and its flags.
        QTest::newRow("warnings") << "rbUyar" << "0|0|1|1|-";
        QTest::newRow("inspection appointment") << "rbYillik" << "2|0|0|0|" + plan;
    }
    void saveEachKind()
    {
        QFETCH(QString, kind);
        QFETCH(QString, stored);
        VK_REQUIRE_DB();
        WorkOrderEnv env;
        TFrm_IsEmri_Edit w(0);
        w.chooseSite(env.siteA);
        w.findChild<QRadioButton *>(kind)->setChecked(true);
        // The enabled state tells which inputs belong to the chosen kind, so one body serves all
        // four. The window is not shown here, which isEnabled() does not need.
        if (w.cmbBakimAy->isEnabled())
            w.cmbBakimAy->selectId(3);
        if (w.chkBakim->isEnabled()) {
            w.chkBakim->setChecked(true);
            w.chkAriza->setChecked(true);
        }
        // Periodic maintenance has already received its generated text, which must be kept for the
        // last check. A kind that left the field empty needs some text, as saving without one is
        // refused.
        if (w.memAciklama->toPlainText().isEmpty())
            w.memAciklama->setPlainText(QStringLiteral("Not"));
        w.save();
        QVERIFY(env.dialogs.texts().isEmpty());
        const int id = w.savedId();
        QVERIFY(id > 0);
        // CONCAT_WS leaves out NULL values together with their separator, so IFNULL is needed to
        // keep the fifth place in the result.
        QCOMPARE(env.scalar(QStringLiteral("SELECT CONCAT_WS('|', IsEmri, BakimAyi, Bakim, Ariza, IFNULL(PlanTarih, '-')) "
                                           "FROM ikazemir WHERE IkazEmirId = ?"),
                            {id})
                     .toString(),
                 stored);
        // Tarih and EmrTarih are both today, hence %4 stands twice in the expected text and is
        // filled by one arg() call. A row that is not completed holds the zero date, not NULL.
        QCOMPARE(env.scalar(QStringLiteral("SELECT CONCAT_WS('|', TesisId, PerId, HazirlayanId, Tarih, EmrTarih, TmmTarih, Ilgili) "
                                           "FROM ikazemir WHERE IkazEmirId = ?"),
                            {id})
                     .toString(),
                 QStringLiteral("%1|%2|%3|%4|%4|0000-00-00|Ayşe Kaya - Mehmet Bekçi")
                     .arg(env.siteA)
                     .arg(env.ali)
                     .arg(env.preparer)
                     .arg(today().toString(QStringLiteral("yyyy-MM-dd"))));
        if (kind == QLatin1String("rbPeriyodik"))
            QCOMPARE(env.scalar(QStringLiteral("SELECT Aciklama FROM ikazemir WHERE IkazEmirId = ?"), {id}).toString(),
                     QStringLiteral("MART Ayı Periyodik Bakımı"));
    }

    // A second periodic maintenance of the site and month is refused as an error and nothing is
    // saved; the window stays open with the input.
    void secondPeriodicRefused()
    {
        VK_REQUIRE_DB();
        WorkOrderEnv env;
        // Planned in March of the current year. The new window presets today as plan date, so both
        // fall in the same plan year and collide.
        env.addOrder(env.siteA, env.ali, 3, 0, QDate(today().year(), 3, 10));
        TFrm_IsEmri_Edit w(0);
        w.chooseSite(env.siteA);
        w.rbPeriyodik->setChecked(true);
        w.cmbBakimAy->selectId(3);
        w.save();
        QCOMPARE(env.dialogs.shown.size(), 1);
        QCOMPARE(env.dialogs.shown.first().text, QStringLiteral("Bu Tesis İçin MART Ayı ile ilgili Daha Önceden Bakım Planlanmış"));
        QCOMPARE(env.dialogs.shown.first().kind, int(Dialogs::Error));
        // The id stays 0 as long as nothing has been saved, so a caller can tell a refused save
        // from a successful one.
        QCOMPARE(w.savedId(), 0);
        QCOMPARE(env.orderCount(), 1);
    }

    // An existing row shows its values and the record it is attached to; a part request keeps its kind.
    void existingRowLoads()
    {
        VK_REQUIRE_DB();
        WorkOrderEnv env;
        // Kind 3 is the part request. Its row is inserted directly, because the window does not
        // let a new row take that kind.
        const int id = env.addOrder(env.siteGul, env.veli, 0, 3, day(5), QDate(), 0, 0, QStringLiteral("Kapı motoru talebi"));
        // exec() yields the id of the inserted record, which the next statement uses to attach the
        // order to it.
        const int record = env.exec(QStringLiteral("INSERT INTO arzbkm (KayitTipi, FisNo, Tarih, TesisId, BakimAy) VALUES (1, 'B-77', ?, ?, 0)"),
                                    {day(5), env.siteGul});
        env.exec(QStringLiteral("UPDATE ikazemir SET ArzBkmId = ? WHERE IkazEmirId = ?"), {record, id});
        TFrm_IsEmri_Edit w(id);
        QVERIFY(shows(&w));
        QVERIFY(w.rbParcaTalep->isChecked());
        // The kind is fixed once a row exists, so all five buttons are disabled, the checked one
        // included.
        for (QRadioButton *r : {w.rbIsEmri, w.rbPeriyodik, w.rbUyar, w.rbYillik, w.rbParcaTalep})
            QVERIFY(!r->isEnabled());
        QCOMPARE(w.cmbPersonel->selectedId(), env.veli);
        QCOMPARE(w.memAciklama->toPlainText(), QStringLiteral("Kapı motoru talebi"));
        QVERIFY(w.pnlForm->isVisible());
        QCOMPARE(w.txtFormTip->text(), QStringLiteral("Bakım"));
        QCOMPARE(w.txtFisNo->text(), QStringLiteral("B-77"));
        QVERIFY(w.btnDigerPersonel->isEnabled());
    }

    // Bulk change: its refusals, the question naming the ticked fields, No changes nothing, Yes
    // writes the rows and closes with OK.
    void bulkEdit()
    {
        VK_REQUIRE_DB();
        WorkOrderEnv env;
        ListRows rows(env);
        // The ids arrive as one text separated by commas and must come out as numbers in the same
        // order.
        TFrm_IsEmri_TopluEdit w(QStringLiteral("%1,%2").arg(rows.periodicA).arg(rows.order), nullptr);
        QCOMPARE(w.ids(), (QList<int>{rows.periodicA, rows.order}));
        QVERIFY(shows(&w));
        // Clears the recorded texts before clicking. An answer queued before this call has to
        // outlast that clearing.
        const auto save = [&] {
            env.dialogs.clear();
            QTest::mouseClick(w.btnKaydet, Qt::LeftButton);
            return env.dialogs.texts().join(u'|');
        };
        QCOMPARE(save(), QStringLiteral("Güncellenecek alan seçiniz!"));
        w.chkPersonel->setChecked(true);
        QCOMPARE(save(), QStringLiteral("Personel Seçiniz!"));
        w.cmbPersonel->selectId(env.veli);
        w.chkPlanTarih->setChecked(true);
        QCOMPARE(save(), QStringLiteral("Plan Tarihi Giriniz!"));
        // The order date is ticked while still empty and the plan date is filled, so the refusal
        // moves on to the next field.
        w.chkEmrTarih->setChecked(true);
        w.dtpPlanTarih->setValue(day(20));
        QCOMPARE(save(), QStringLiteral("Emir Tarihi Giriniz!"));
        // Takes the order date out again, so the question must name two fields and not three.
        w.chkEmrTarih->setChecked(false);
        saveScreenshot(&w, QStringLiteral("TFrm_IsEmri_TopluEdit"));
        const QString question = QStringLiteral("Seçilen kayıtlarda Personel, Plan Tarihi alanlarını güncellemek istiyor musunuz?");
        env.dialogs.answer(Dialogs::No);
        QCOMPARE(save(), question);
        // Checked before the same question is answered with Yes, since afterwards the row could
        // not show what No did.
        QCOMPARE(env.scalar(QStringLiteral("SELECT PerId FROM ikazemir WHERE IkazEmirId = ?"), {rows.periodicA}).toInt(), env.ali);
        env.dialogs.answer(Dialogs::Yes);
        QCOMPARE(save(), question);
        QCOMPARE(w.result(), int(QDialog::Accepted));
        // Requires both values in the same row. No row was planned for day 20 before, so a count
        // of 2 means that just the two given rows were written.
        const QString changed = QStringLiteral("SELECT COUNT(*) FROM ikazemir WHERE PerId = ? AND PlanTarih = ?");
        QCOMPARE(env.scalar(changed, {env.veli, day(20)}).toInt(), 2);
        QCOMPARE(env.scalar(QStringLiteral("SELECT PerId FROM ikazemir WHERE IkazEmirId = ?"), {rows.periodicB}).toInt(), env.ali);
    }
};

VK_TEST(TestWorkOrderWindows)
#include "tst_WorkOrderWindows.moc"
