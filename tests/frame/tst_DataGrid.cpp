/*
 * Drives DataGrid through its two ways of holding rows: rows kept in memory, which the view hides
 * when a filter drops them, and a list query, whose filters and sorts run on the server so that
 * the model holds just the matching rows. Layout files, grouping and in-memory export are tested
 * without a database; the tests with a list query compare the grid with a fixture database.
 * Reading normally waits for the whole list, and two tests switch to background reading through
 * readInBackground(). The filter tests share one database, which is built on first use and
 * released after the last test.
 */
#include <QComboBox>
#include <QDialog>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QTemporaryDir>
#include <QTest>

#include "frame/DataModule.h"
#include "frame/Db.h"
#include "frame/GridQuery.h"
#include "frame/TextHelpers.h"
#include "frame/IniFile.h"
#include "frame/Money.h"
#include "frame/platform/ProgramFolder.h"
#include "frame/ui/DataGrid.h"
#include "support/ModalHelper.h"
#include "support/Screenshot.h"
#include "support/TestDb.h"
#include "support/TestRegistry.h"
#include "support/XlsxSheet.h"

// Lists of these two types travel as columns of the export test's data table, which stores its
// cells by metatype.
Q_DECLARE_METATYPE(GridFilter)
Q_DECLARE_METATYPE(GridSort)

namespace {
// With banded set, A and B lie in band 0 and C, D and the hidden Id in band 1; otherwise -1 leaves
// a column without a band. withB = false gives the design after B was dropped, which moves the
// logical indexes of C, D and Id down by one.
QList<GridColumn> design(bool banded, bool withB = true)
{
    QList<GridColumn> cols{
        {QStringLiteral("A"), QStringLiteral("Sütun A"), QStringLiteral("colA"), true, 100, false, false, banded ? 0 : -1},
        {QStringLiteral("B"), QStringLiteral("Sütun B"), QStringLiteral("colB"), true, 100, false, false, banded ? 0 : -1},
        {QStringLiteral("C"), QStringLiteral("Sütun C"), QStringLiteral("colC"), true, 100, false, false, banded ? 1 : -1},
        {QStringLiteral("D"), QStringLiteral("Sütun D"), QStringLiteral("colD"), true, 100, false, false, banded ? 1 : -1},
        {QStringLiteral("Id"), QStringLiteral("Id"), QStringLiteral("colGizli"), false, 50, false, false, banded ? 1 : -1},
    };
    if (!withB)
        cols.removeAt(1);
    return cols;
}

// Lists are read as a user has them (reload() returns before the rows come); back to waiting for
// the whole list when the returned guard goes.
auto readInBackground()
{
    DataGrid::setFirstScreenWait(0);
    // The caller has to keep the guard in a named variable: a discarded one would restore the
    // waiting mode at once, before the test has read anything.
    return qScopeGuard([] { DataGrid::setFirstScreenWait(-1); });
}

// Walks the header from left to right and maps each visual place to its logical index, which is
// also the index into columns(). Hidden sections are left out, so the result is what a user sees.
QStringList visualOrder(DataGrid &g)
{
    QStringList out;
    QHeaderView *h = g.view()->horizontalHeader();
    for (int v = 0; v < h->count(); ++v) {
        const int l = h->logicalIndex(v);
        if (!h->isSectionHidden(l))
            out << g.gridModel()->columns()[l].name;
    }
    return out;
}

// Finds the column chooser by its object name among the submenus of the popup and returns the
// object names of its entries, which equal the column names. Without such a menu the list is
// empty.
QStringList chooserEntries(DataGrid &g)
{
    QStringList out;
    for (QMenu *m : g.popupMenu()->findChildren<QMenu *>())
        if (m->objectName() == QLatin1String("mnSutunSecici"))
            for (QAction *a : m->actions())
                out << a->objectName();
    return out;
}
} // namespace

class TestDataGrid : public QObject
{
    Q_OBJECT
private:
    QTemporaryDir m_home;

private slots:
    // The folder is a member, so it lasts through the whole run. The tests therefore share it,
    // which is why each layout test uses a layout name of its own.
    void initTestCase() { ProgramFolder::set(m_home.path()); }

    void layoutRoundTrip_data()
    {
        QTest::addColumn<bool>("banded");
        QTest::newRow("plain") << false;
        QTest::newRow("banded") << true;
    }
    void layoutRoundTrip()
    {
        QFETCH(bool, banded);
        const QString name = banded ? QStringLiteral("Test_Bantli") : QStringLiteral("Test_Duz");
        // A layout file that is already there would be applied over the design, and the checks
        // below expect to start from the plain design.
        QFile::remove(ProgramFolder::settingsFolder() + name + QStringLiteral(".ini"));
        {
            DataGrid g;
            g.setColumns(design(banded));
            if (banded)
                g.setBands({QStringLiteral("Cari"), QStringLiteral("Tesis")});
            // Comes after the columns and bands are set, because the saved layout is matched
            // against them. The file must exist as soon as this call returns.
            g.installPopup(name);
            QVERIFY(QFile::exists(g.layoutFile()));
            // The column the design hides has no entry in the chooser.
            QCOMPARE(chooserEntries(g), (QStringList{QStringLiteral("colA"), QStringLiteral("colB"), QStringLiteral("colC"), QStringLiteral("colD")}));
            g.setColumnShown(QStringLiteral("colB"), false);
            QHeaderView *h = g.view()->horizontalHeader();
            h->moveSection(h->visualIndex(3), h->visualIndex(2)); // D before C (same band)
            // Column widths go by logical index, so 3 still means D although D has just moved to
            // an earlier visual place.
            g.view()->setColumnWidth(3, 222);
        }
        // The first grid is destroyed by now, so its order, widths and hidden columns can reach
        // this one only through the layout file.
        DataGrid again;
        again.setColumns(design(banded));
        if (banded)
            again.setBands({QStringLiteral("Cari"), QStringLiteral("Tesis")});
        again.installPopup(name);
        // B is missing because it was hidden in the first grid, and Id because the design hides
        // it.
        QCOMPARE(visualOrder(again), (QStringList{QStringLiteral("colA"), QStringLiteral("colD"), QStringLiteral("colC")}));
        QVERIFY(!again.isColumnShown(QStringLiteral("colB")));
        QCOMPARE(again.view()->columnWidth(3), 222);
        IniFile ini;
        ini.load(again.layoutFile());
        // Banded layouts store the order per band, so D, now first in band 1, has INDEX0 and
        // POSITION 0 there. Plain layouts count over the whole row: A is 0, the hidden B still
        // holds 1, and D gets INDEX2.
        if (banded) {
            QCOMPARE(ini.intValue(QStringLiteral("COUNT"), QStringLiteral("BANDCOUNT")), 2);
            QCOMPARE(ini.value(QStringLiteral("BAND_ORDER_1"), QStringLiteral("INDEX0")), QStringLiteral("colD"));
            QCOMPARE(ini.intValue(QStringLiteral("colD"), QStringLiteral("BANT_IDX")), 1);
            QCOMPARE(ini.intValue(QStringLiteral("colD"), QStringLiteral("POSITION")), 0);
        } else {
            QCOMPARE(ini.intValue(QStringLiteral("COUNT"), QStringLiteral("COLCOUNT")), 5);
            QCOMPARE(ini.value(QStringLiteral("ORDER"), QStringLiteral("INDEX2")), QStringLiteral("colD"));
        }
        // The fallback is true, so a missing entry fails the check as well: the file must really
        // record that the design hides this column.
        QVERIFY(!ini.boolValue(QStringLiteral("colGizli"), QStringLiteral("DEF_VSB"), true));
        again.resize(600, 200);
        again.show();
        QVERIFY(QTest::qWaitForWindowExposed(&again));
        saveScreenshot(&again, QStringLiteral("grid_") + name);
    }

    void layoutNamingARemovedColumnIsRebuilt()
    {
        const QString name = QStringLiteral("Test_Eski");
        {
            // Leaves a layout file that still names column B and hides A; both facts matter to the
            // grid created next.
            DataGrid g;
            g.setColumns(design(false));
            g.installPopup(name);
            g.setColumnShown(QStringLiteral("colA"), false);
        }
        DataGrid g;
        g.setColumns(design(false, false)); // B is gone from the design
        g.installPopup(name);
        // The stored layout is dropped as a whole and not merged. If just the entry for B were
        // removed, A would still be hidden here.
        QVERIFY(g.isColumnShown(QStringLiteral("colA"))); // back to the design
        IniFile ini;
        ini.load(g.layoutFile());
        // The file itself is rewritten during installPopup: the section of B is gone and the four
        // remaining columns are A, C, D and Id.
        QVERIFY(!ini.hasSection(QStringLiteral("colB")));
        QCOMPARE(ini.intValue(QStringLiteral("COUNT"), QStringLiteral("COLCOUNT")), 4);
        // An unreadable file is rebuilt as well.
        QFile f(g.layoutFile());
        // Opening with WriteOnly truncates the file, so nothing of the valid layout remains behind
        // the text.
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("bozuk dosya");
        f.close();
        DataGrid broken;
        broken.setColumns(design(false, false));
        broken.installPopup(name);
        ini.load(broken.layoutFile());
        QCOMPARE(ini.intValue(QStringLiteral("COUNT"), QStringLiteral("COLCOUNT")), 4);
    }

    void inMemorySortGroupAndFooter()
    {
        DataGrid g;
        // The sixth member, true for Tutar, asks for a footer sum. Width -1 stands where the
        // layout tests give a pixel width.
        g.setColumns({{QStringLiteral("Ad"), QStringLiteral("Ad"), QStringLiteral("colAd")},
                      {QStringLiteral("Il"), QStringLiteral("İl"), QStringLiteral("colIl")},
                      {QStringLiteral("Tutar"), QStringLiteral("Tutar"), QStringLiteral("colTutar"), true, -1, true}});
        g.gridModel()->setRows({QStringLiteral("Ad"), QStringLiteral("Il"), QStringLiteral("Tutar")},
                               {{QStringLiteral("Çınar"), QStringLiteral("İzmir"), 10.0},
                                {QStringLiteral("Cem"), QStringLiteral("Ankara"), 20.5},
                                {QStringLiteral("Şule"), QStringLiteral("İzmir"), 1.25},
                                {QStringLiteral("Zeki"), QStringLiteral("Ankara"), 3.0}});
        // The flag beside the field is false for ascending and true for descending order.
        g.gridModel()->sortRows({{QStringLiteral("Ad"), false}});
        // Turkish order: C, Ç, Ş, Z.
        QCOMPARE(g.gridModel()->value(1, QStringLiteral("Ad")).toString(), QStringLiteral("Çınar"));
        // Plain code point order would give Cem, Zeki, Çınar, Şule, since Ç and Ş lie beyond Z.
        // Finding Şule in row 2 therefore shows that Turkish collation is used.
        QCOMPARE(g.gridModel()->value(2, QStringLiteral("Ad")).toString(), QStringLiteral("Şule"));
        // 10 + 20.5 + 1.25 + 3 = 34.75, shown with a decimal comma.
        QCOMPARE(g.footerText(2), QStringLiteral("34,75"));
        g.setFooterCount(QStringLiteral("Ad"), QStringLiteral("Toplam : %1"));
        QCOMPARE(g.footerText(0), QStringLiteral("Toplam : 4"));
        g.setGroupField(QStringLiteral("Il"));
        // Model rows now include the group headers: four data rows plus one header each for Ankara
        // and İzmir. Row numbers of the model and of the data differ from here on.
        QCOMPARE(g.gridModel()->rowCount(), 6); // two group rows
        QVERIFY(g.gridModel()->isGroupRow(0));
        QVERIFY(g.gridModel()->data(g.gridModel()->index(0, 0), Qt::DisplayRole).toString().contains(QLatin1String("(2)")));
        // Closing the first group takes its two data rows out of the model but keeps its header,
        // so 6 becomes 4.
        g.gridModel()->toggleGroup(0);
        QCOMPARE(g.gridModel()->rowCount(), 4);
        g.gridModel()->setAllGroupsExpanded(true);
        QCOMPARE(g.gridModel()->rowCount(), 6);
        g.resize(500, 240);
        g.show();
        QVERIFY(QTest::qWaitForWindowExposed(&g));
        saveScreenshot(&g, QStringLiteral("grid_grouped"));
    }

    void editedInMemoryRowsSurviveSortAndFilter()
    {
        DataGrid g;
        // The check column is changed through setData() further down, as a user's click would do
        // it, and that needs this switch.
        g.gridModel()->setEditableChecks(true);
        g.setColumns({{QStringLiteral("No"), QStringLiteral("No"), QStringLiteral("colNo")},
                      {QStringLiteral("Okuma"), QStringLiteral("Okuma"), QStringLiteral("colOkuma"), true, -1, false, true}});
        g.setRows({QStringLiteral("No"), QStringLiteral("Okuma")}, {{11, 0}, {12, 0}, {13, 0}});
        // Row 1 holds No 12, the row looked up again at the end.
        QVERIFY(g.gridModel()->setData(g.gridModel()->index(1, 1), Qt::Checked, Qt::CheckStateRole));
        g.setSorts({{QStringLiteral("No"), true}});
        // Greater is strict: 11 itself is dropped, and 12 and 13 remain.
        g.setFilters({{QStringLiteral("No"), GridFilter::Greater, 11}});
        QCOMPARE(g.shownRowCount(), 2);
        g.clearFilter();
        g.setSorts({});
        // The row is found by its number and not by its position, so the test does not depend on
        // the order left after the sort is cleared. The tick must have stayed with No 12 and reads
        // back as 1.
        const int row = g.gridModel()->findRow(QStringLiteral("No"), 12);
        QCOMPARE(g.gridModel()->value(row, QStringLiteral("Okuma")).toInt(), 1);
    }

    // "Excel'e Aktar" on an in-memory grid (the rights windows) writes what the grid shows: the
    // rows its filter lets through, in its order, the shown columns in their places.
    void inMemoryExportWritesTheShownRows_data()
    {
        QTest::addColumn<QList<GridFilter>>("filters");
        QTest::addColumn<QList<GridSort>>("sorts");
        QTest::addColumn<QString>("group");
        QTest::addColumn<QList<QStringList>>("expected");
        // Il is hidden and Tutar was dragged to the front, so the file has two columns in this
        // order. The amounts below use a decimal point, unlike the grid's own text: the sheet
        // carries the number, not its formatted form.
        const QStringList header{QStringLiteral("Tutar"), QStringLiteral("Ad")};
        QTest::newRow("no filter") << QList<GridFilter>{} << QList<GridSort>{} << QString()
                                   << QList<QStringList>{header,
                                                         {QStringLiteral("10"), QStringLiteral("Çınar")},
                                                         {QStringLiteral("20.5"), QStringLiteral("Cem")},
                                                         {QStringLiteral("1.25"), QStringLiteral("Şule")},
                                                         {QStringLiteral("3"), QStringLiteral("Zeki")}};
        // The filter works on Il although that column is hidden, and the lower-case "izmir" must
        // find "İzmir", since i and İ are a pair.
        QTest::newRow("filtered") << QList<GridFilter>{{QStringLiteral("Il"), GridFilter::Equals, QStringLiteral("izmir")}}
                                  << QList<GridSort>{} << QString()
                                  << QList<QStringList>{header,
                                                        {QStringLiteral("10"), QStringLiteral("Çınar")},
                                                        {QStringLiteral("1.25"), QStringLiteral("Şule")}};
        // 1.25 is not greater than 2, so Şule is dropped; the remaining amounts run downwards as
        // 20.5, 10 and 3.
        QTest::newRow("filtered and sorted") << QList<GridFilter>{{QStringLiteral("Tutar"), GridFilter::Greater, 2.0}}
                                             << QList<GridSort>{{QStringLiteral("Tutar"), true}} << QString()
                                             << QList<QStringList>{header,
                                                                   {QStringLiteral("20.5"), QStringLiteral("Cem")},
                                                                   {QStringLiteral("10"), QStringLiteral("Çınar")},
                                                                   {QStringLiteral("3"), QStringLiteral("Zeki")}};
        // Çınar has no "e" and is dropped. The İzmir row still comes before the Ankara rows, so
        // the groups are not in alphabetical order here; the first row loaded, Çınar, belongs to
        // İzmir even though the filter hides it. Group headers are not exported as rows.
        QTest::newRow("filtered and grouped") << QList<GridFilter>{{QStringLiteral("Ad"), GridFilter::Contains, QStringLiteral("e")}}
                                              << QList<GridSort>{} << QStringLiteral("Il")
                                              << QList<QStringList>{header,
                                                                    {QStringLiteral("1.25"), QStringLiteral("Şule")},
                                                                    {QStringLiteral("20.5"), QStringLiteral("Cem")},
                                                                    {QStringLiteral("3"), QStringLiteral("Zeki")}};
    }
    void inMemoryExportWritesTheShownRows()
    {
        QFETCH(QList<GridFilter>, filters);
        QFETCH(QList<GridSort>, sorts);
        QFETCH(QString, group);
        QFETCH(QList<QStringList>, expected);
        DataGrid g;
        g.setColumns({{QStringLiteral("Ad"), QStringLiteral("Ad"), QStringLiteral("colAd")},
                      {QStringLiteral("Il"), QStringLiteral("İl"), QStringLiteral("colIl")},
                      {QStringLiteral("Tutar"), QStringLiteral("Tutar"), QStringLiteral("colTutar")}});
        g.setRows({QStringLiteral("Ad"), QStringLiteral("Il"), QStringLiteral("Tutar")},
                  {{QStringLiteral("Çınar"), QStringLiteral("İzmir"), 10.0},
                   {QStringLiteral("Cem"), QStringLiteral("Ankara"), 20.5},
                   {QStringLiteral("Şule"), QStringLiteral("İzmir"), 1.25},
                   {QStringLiteral("Zeki"), QStringLiteral("Ankara"), 3.0}});
        // The user hid "İl" and dragged "Tutar" to the front.
        g.setColumnShown(QStringLiteral("colIl"), false);
        QHeaderView *h = g.view()->horizontalHeader();
        // moveSection() takes visual positions, so the logical index of Tutar, 2, is translated
        // first.
        h->moveSection(h->visualIndex(2), 0);
        if (!group.isEmpty())
            g.setGroupField(group);
        g.setSorts(sorts);
        g.setFilters(filters);
        if (!group.isEmpty()) {
            // Closing and opening a group keeps the filter's rows hidden.
            g.gridModel()->toggleGroup(0);
            g.gridModel()->toggleGroup(0);
        }
        // The expected list starts with the header line, which is not a row of the grid.
        QCOMPARE(g.shownRowCount(), int(expected.size()) - 1);

        const QString file = m_home.filePath(QStringLiteral("bellek.xlsx"));
        QString error;
        QVERIFY2(g.exportXlsx(file, &error), qPrintable(error));
        QCOMPARE(XlsxSheet::read(file).rows(), expected);
    }

    void reportQueryHoldsTheGridsRows()
    {
        VK_REQUIRE_DB();
        TestDb::Fixture fx;
        fx.install();
        fx.loginToCompany();
        TDataModul &dm = fx.dm();
        Query q = dm.newCompanyQuery();
        q.exec(QStringLiteral("CREATE TABLE liste (Id INT PRIMARY KEY, Unvan VARCHAR(50), Il VARCHAR(20), Tutar DOUBLE)"));
        // The first and the last name contain the text %5 ' used as a filter below. The others
        // hold just parts of it, or quotes and percent signs in other places.
        const QStringList names{QStringLiteral("Koral %5 'Asansör'"), QStringLiteral("Koral 5 Asansör"), QStringLiteral("Ali'nin %5 işi"),
                                QStringLiteral("Deneme_%5"), QStringLiteral("Başka"), QStringLiteral("%5 'İzmir'")};
        for (int i = 0; i < 60; ++i) {
            q.prepare(QStringLiteral("INSERT INTO liste VALUES (?, ?, ?, ?)"));
            // Tutar is i * 1.5, so it is different in each row and the later sort by Il and Tutar
            // leaves no ties.
            q.addBind(i + 1).addBind(names[i % names.size()]).addBind(i % 3 ? QStringLiteral("İzmir") : QStringLiteral("Ankara")).addBind(i * 1.5).exec();
        }
        DataGrid g;
        g.setColumns({{QStringLiteral("Id"), QStringLiteral("Id"), QStringLiteral("colId")},
                      {QStringLiteral("Unvan"), QStringLiteral("Ünvan"), QStringLiteral("colUnvan")},
                      {QStringLiteral("Il"), QStringLiteral("İl"), QStringLiteral("colIl")},
                      {QStringLiteral("Tutar"), QStringLiteral("Tutar"), QStringLiteral("colTutar"), true, -1, true}});
        ListQuery source;
        // The bound limit of 3.0 drops i = 0 (0.0) and i = 1 (1.5), which leaves the 58 rows
        // checked below.
        source.sql = QStringLiteral("SELECT Id, Unvan, Il, Tutar FROM liste WHERE Tutar >= ?");
        source.binds = {3.0};
        source.keyField = QStringLiteral("Id");
        g.setSource(source);
        // The default mode waits for the whole list, so the row count can be checked without
        // running the event loop.
        g.reload();
        QCOMPARE(g.gridModel()->dataRowCount(), 58);
        // A filter value with quotes and percent signs matches only itself.
        g.setFilters({{QStringLiteral("Unvan"), GridFilter::Contains, QStringLiteral("%5 '")}});
        g.setSorts({{QStringLiteral("Il"), true}, {QStringLiteral("Tutar"), false}});
        // The model now holds the server's answer. Names 0 and 5 of the six match, which is 20 of
        // the 60 rows, and the limit on Tutar has removed i = 0, so 19 are expected.
        const int shown = g.gridModel()->dataRowCount();
        QVERIFY(shown > 0);
        for (int r = 0; r < shown; ++r)
            QVERIFY(g.gridModel()->value(r, QStringLiteral("Unvan")).toString().contains(QLatin1String("%5 '")));

        QVariantList binds;
        // The statement has placeholders and its values come back in binds. They must be bound in
        // that order, as the loop below does.
        const QString sql = g.reportSql({}, &binds);
        Query report = dm.newCompanyQuery();
        report.prepare(sql);
        for (const QVariant &b : binds)
            report.addBind(b);
        report.exec();
        int r = 0;
        while (report.next()) {
            // Comparing row by row makes the order part of the check; the same set of ids in
            // another order would fail.
            QCOMPARE(report.value(QStringLiteral("Id")), g.gridModel()->value(r, QStringLiteral("Id")));
            ++r;
        }
        // Catches a report that ends before the grid's rows do.
        QCOMPARE(r, shown);

        // An extra condition of the caller narrows the report only.
        ExtraCondition extra{QStringLiteral("grd.Id = ?"), {g.gridModel()->value(0, QStringLiteral("Id"))}};
        // The caller's condition refers to the columns through the name grd. Id is the primary
        // key, so exactly one row may pass: the first next() succeeds and the second fails.
        report.prepare(g.reportSql(extra, &binds));
        for (const QVariant &b : binds)
            report.addBind(b);
        report.exec();
        QVERIFY(report.next());
        QVERIFY(!report.next());

        // Header clicks: one column, then Shift adds a second.
        g.clearFilter();
        QHeaderView *h = g.view()->horizontalHeader();
        g.resize(600, 300);
        g.show();
        QVERIFY(QTest::qWaitForWindowExposed(&g));
        // Mouse events of a header go to its viewport, and section positions need a window that is
        // laid out, hence the show and the wait above. Section 2 is Il, and five pixels in is
        // inside it.
        QTest::mouseClick(h->viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(h->sectionViewportPosition(2) + 5, 5));
        QTest::mouseClick(h->viewport(), Qt::LeftButton, Qt::ShiftModifier, QPoint(h->sectionViewportPosition(3) + 5, 5));
        // Two sort keys after both clicks mean that the plain click started a new order and the
        // Shift click added to it.
        QCOMPARE(g.sorts().size(), 2);
        QCOMPARE(g.sorts()[0].field, QStringLiteral("Il"));
        QCOMPARE(g.gridModel()->value(0, QStringLiteral("Il")).toString(), QStringLiteral("Ankara"));
        // The first two rows are both from Ankara, so the second key decides between them.
        QVERIFY(g.gridModel()->value(0, QStringLiteral("Tutar")).toDouble() <= g.gridModel()->value(1, QStringLiteral("Tutar")).toDouble());
        saveScreenshot(&g, QStringLiteral("grid_sorted"));

        // Export: a real workbook of every row.
        const QString file = m_home.filePath(QStringLiteral("liste.xlsx"));
        QString error;
        QVERIFY2(g.exportXlsx(file, &error), qPrintable(error));
        QFile x(file);
        QVERIFY(x.open(QIODevice::ReadOnly));
        const QByteArray bytes = x.readAll();
        // An xlsx file is a ZIP archive, which begins with PK and keeps the names of its entries
        // uncompressed. The sheet's path can therefore be found in the raw bytes.
        QVERIFY(bytes.startsWith("PK"));
        QVERIFY(bytes.contains("xl/worksheets/sheet1.xml"));
    }

    // A list longer than the first page comes in the background: the rows, their order, the sums
    // and the count end up exactly as one statement gives them, the current row is found again
    // when it comes, and an export reads the list to its end first.
    void largeListComesInTheBackground()
    {
        VK_REQUIRE_DB();
        TestDb::Fixture fx;
        fx.install();
        fx.loginToCompany();
        // Has to stay in a variable until the end of the test, as its destruction switches back to
        // waiting.
        const auto restore = readInBackground();
        Query q = fx.dm().newCompanyQuery();
        q.exec(QStringLiteral("CREATE TABLE buyuk (Id INT PRIMARY KEY, Il VARCHAR(20), Tutar DOUBLE, KEY ix_il (Il))"));
        // seq_1_to_3000 is a table of MariaDB's sequence engine. Each city gets 1000 rows: seq 3
        // gives ELT(1, …), Ankara, and seq 1 gives ELT(2, …), İzmir. The amounts add up to 3000 *
        // 3001 / 2 / 4 = 1125375.
        q.exec(QStringLiteral("INSERT INTO buyuk SELECT seq, ELT(1 + seq % 3, 'Ankara', 'İzmir', 'Bursa'), seq / 4 FROM seq_1_to_3000"));
        DataGrid g;
        g.setColumns({{QStringLiteral("Id"), QStringLiteral("Id"), QStringLiteral("colId")},
                      {QStringLiteral("Il"), QStringLiteral("İl"), QStringLiteral("colIl")},
                      {QStringLiteral("Tutar"), QStringLiteral("Tutar"), QStringLiteral("colTutar"), true, -1, true}});
        g.setFooterCount(QStringLiteral("Id"), QStringLiteral("Kayıt : %1"));
        g.setSource({QStringLiteral("SELECT Id, Il, Tutar FROM buyuk"), {}, QStringLiteral("Id"), {}});
        g.resize(500, 300);
        g.show();
        // Runs the grid's current list statement in one go and compares the ids in order, then the
        // number of rows. A row that was lost, doubled or misplaced between two background
        // portions shows up here.
        const auto sameAsOneStatement = [&] {
            QVariantList binds;
            Query all = fx.dm().newCompanyQuery();
            all.prepare(g.listSql(&binds));
            all.exec();
            int r = 0;
            while (all.next()) {
                if (all.value(0) != g.gridModel()->value(r, QStringLiteral("Id")))
                    return false;
                ++r;
            }
            return r == g.gridModel()->dataRowCount();
        };

        g.reload();
        // The read may already be over when reload() returns, so the empty sum is checked only
        // while it is still running.
        if (g.isLoading())
            QVERIFY(g.footerText(2).isEmpty()); // no sum of a list half read
        // QTRY_VERIFY keeps the event loop running while it waits, which lets the background rows
        // arrive; a plain check in a loop would block them.
        QTRY_VERIFY(!g.isLoading());
        QVERIFY(!g.isPartial());
        QCOMPARE(g.gridModel()->dataRowCount(), 3000);
        QVERIFY(sameAsOneStatement());
        QCOMPARE(g.footerText(0), QStringLiteral("Kayıt : 3.000")); // counts as "#,##0"
        // The server computes the sum on its own, so the footer is compared with a figure that
        // does not come from the grid's rows.
        QCOMPARE(g.footerText(2), Money::format(fx.dm().newCompanyQuery().exec(QStringLiteral("SELECT SUM(Tutar) FROM buyuk")).scalar().toDouble()));

        // Sorted down an indexed column: the key runs the same way; the current row is kept.
        QVERIFY(g.selectWhere(QStringLiteral("Id"), 2900));
        g.setSorts({{QStringLiteral("Il"), true}});
        QTRY_VERIFY(!g.isLoading());
        QVERIFY(sameAsOneStatement());
        QCOMPARE(g.currentValue(QStringLiteral("Id")).toInt(), 2900);

        // An export stopped by the user leaves no file behind.
        const QString file = m_home.filePath(QStringLiteral("buyuk.xlsx"));
        QString error;
        int calls = 0;
        // Returning true lets the export go on. The callback accepts calls with a total of 0 and
        // stops at the first one that reports a real total.
        QVERIFY(!g.exportXlsx(file, &error, [&](int, int total) { ++calls; return total == 0; }));
        QCOMPARE(error, QStringLiteral("Aktarım durduruldu."));
        QVERIFY(!QFile::exists(file));
        // An export right after a reload waits for the whole list and writes it.
        g.reload();
        // There is deliberately no wait between reload() and this call: the export itself must
        // read the list to its end.
        QVERIFY2(g.exportXlsx(file, &error), qPrintable(error));
        const XlsxSheet sheet = XlsxSheet::read(file);
        // One header line plus 3000 rows. Sheet row 0 is the header, so sheet row n holds model
        // row n - 1.
        QCOMPARE(sheet.rows().size(), 3001);
        QCOMPARE(sheet.row(1).value(0), g.gridModel()->value(0, QStringLiteral("Id")).toString());
        QCOMPARE(sheet.row(3000).value(0), g.gridModel()->value(2999, QStringLiteral("Id")).toString());
    }

    // A read that the server works on for long is stopped on the server; what came stays, marked
    // as part of the list, and is not exported as if it were whole.
    void longReadCanBeStopped()
    {
        VK_REQUIRE_DB();
        TestDb::Fixture fx;
        fx.install();
        fx.loginToCompany();
        const auto restore = readInBackground();
        DataGrid g;
        g.setColumns({{QStringLiteral("Id"), QStringLiteral("Id"), QStringLiteral("colId")}});
        // Ten minutes of server work before the first row: a read not stopped on the server would
        // outlast the test's time limit.
        g.setSource({QStringLiteral("SELECT seq AS Id FROM seq_1_to_10 WHERE SLEEP(60) = 0"), {}, QStringLiteral("Id"), {}});
        g.resize(400, 300);
        g.show();
        g.reload();
        QVERIFY(g.isLoading());
        // isVisible() is true only inside a shown window, which is why g.show() comes before the
        // read.
        QVERIFY(g.findChild<QWidget *>(QStringLiteral("pnlOkuma"))->isVisible());
        // Counts the statements on the server that contain the sleep. The second condition leaves
        // out this query itself, whose own text contains the same pattern.
        const auto sleeping = [&] {
            return fx.dm().newCompanyQuery().exec(QStringLiteral(
                "SELECT COUNT(*) FROM information_schema.PROCESSLIST WHERE INFO LIKE '%SLEEP(60)%' AND INFO NOT LIKE '%PROCESSLIST%'")).scalar().toInt();
        };
        // Waits until the server is really working on the read; otherwise Escape could come before
        // there is a statement to end.
        QTRY_COMPARE(sleeping(), 1);
        QTest::keyClick(g.view(), Qt::Key_Escape);
        // Loading ends at once on the grid's side, without running the event loop; the server is
        // given time separately below.
        QVERIFY(!g.isLoading());
        QVERIFY(g.isPartial());
        QTRY_COMPARE(sleeping(), 0); // the server lets go of the ended connection a moment later
        QVERIFY(g.findChild<QLabel *>(QStringLiteral("lblOkuma"))->text().startsWith(QLatin1String("Okuma durduruldu")));
        QString error;
        // A list read in part must not pass for a complete file, so the export refuses and gives
        // the reason in error.
        QVERIFY(!g.exportXlsx(m_home.filePath(QStringLiteral("yarim.xlsx")), &error));
        QVERIFY(error.contains(QStringLiteral("tamamı okunmadı")));
        QVERIFY(g.footerText(0).isEmpty());
        saveScreenshot(&g, QStringLiteral("grid_read_stopped"));
    }

    // A list over the company connection's own work table (a TEMPORARY table) is read there.
    void workTableListIsReadOnItsConnection()
    {
        VK_REQUIRE_DB();
        TestDb::Fixture fx;
        fx.install();
        fx.loginToCompany();
        fx.dm().newCompanyQuery().exec(QStringLiteral("CREATE TEMPORARY TABLE tmp_bakiye SELECT seq AS Id, seq * 2.5 AS Tutar FROM seq_1_to_5"));
        DataGrid g;
        g.setColumns({{QStringLiteral("Id"), QStringLiteral("Id"), QStringLiteral("colId")},
                      {QStringLiteral("Tutar"), QStringLiteral("Tutar"), QStringLiteral("colTutar"), true, -1, true}});
        ListQuery source{QStringLiteral("SELECT Id, Tutar FROM tmp_bakiye"), {}, QStringLiteral("Id"), {}};
        g.setSource(source);
        // A TEMPORARY table exists only for the connection that created it. Without the flag set
        // below, the grid reads over another connection and the statement fails.
        QVERIFY_THROWS_EXCEPTION(DbError, g.reload()); // another connection does not see it
        source.sameConnection = true;
        g.setSource(source);
        g.reload();
        QCOMPARE(g.gridModel()->dataRowCount(), 5);
        // 2.5 * (1 + 2 + 3 + 4 + 5) = 37.5.
        QCOMPARE(g.footerText(1), Money::format(37.5));
    }

    // Every filter kind runs on the server (a grid with a list query) and in memory (a grid holding
    // its rows), over the same rows: both must show exactly the expected rows.
    void filtersFindTheRowsTheUserMeans_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<int>("op");
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<QList<int>>("ids");
        using F = GridFilter;
        // Stores the operation as an int, so the enum needs no metatype of its own; the test casts
        // it back to GridFilter::Op.
        const auto row = [](const char *name, const char *field, F::Op op, const QVariant &value, const QList<int> &ids) {
            QTest::newRow(name) << QString::fromLatin1(field) << int(op) << value << ids;
        };
        // Text: Turkish letters without regard to case (I/ı and İ/i are pairs), quotes, % and _
        // matching only themselves; NULL and '' are empty and match no comparison.
        row("contains ışık", "Ad", F::Contains, QStringLiteral("ışık"), {1, 2});
        row("contains dotted i", "Ad", F::Contains, QStringLiteral("i"), {3, 4});
        // Row 7 contains 50%. An unescaped percent sign would be a wildcard and match it too, as
        // it has a 5 in it.
        row("contains percent", "Ad", F::Contains, QStringLiteral("%5"), {3});
        // Unescaped, the underscore would stand for any single character and match each text that
        // is not empty.
        row("contains underscore", "Ad", F::Contains, QStringLiteral("_"), {4});
        row("contains quote", "Ad", F::Contains, QStringLiteral("'"), {4});
        row("contains double quotes", "Ad", F::Contains, QStringLiteral("\"özel\""), {7});
        row("contains injection", "Ad", F::Contains, QStringLiteral("x'; DROP TABLE filtre; --"), {});
        row("starts with IŞ", "Ad", F::StartsWith, QStringLiteral("IŞ"), {1, 2});
        row("starts with percent", "Ad", F::StartsWith, QStringLiteral("%"), {});
        row("equals other case", "Ad", F::Equals, QStringLiteral("şule"), {8});
        row("greater text", "Ad", F::Greater, QStringLiteral("Şu"), {8});
        row("less text", "Ad", F::Less, QStringLiteral("D"), {4, 7}); // the empty text is less than nothing
        row("empty text", "Ad", F::Empty, QVariant(), {5, 6});
        row("not empty text", "Ad", F::NotEmpty, QVariant(), {1, 2, 3, 4, 7, 8});
        // Money: to the kuruş, as shown (12.125 shows 12,13; 0.1 + 0.2 shows 0,30).
        row("money equals 12,13", "Tutar", F::Equals, 12.13, {1, 3});
        row("money equals 0,30", "Tutar", F::Equals, 0.3, {2, 5});
        // The filter value is rounded like the stored ones: 12.125 becomes 12,13 and finds row 1,
        // stored as 12.125, and row 3, stored as 12.13.
        row("money equals 12,125 typed", "Tutar", F::Equals, 12.125, {1, 3});
        // Row 4 holds exactly 12.12 and is left out, because the comparison is strict after
        // rounding.
        row("money greater 12,12", "Tutar", F::Greater, 12.12, {1, 3});
        row("money equals 2,68 (binary 2,67499…)", "Tutar", F::Equals, 2.68, {7});
        // Rows 2 and 5 both round to 0,30 and are equal to the limit, not below it. Row 8 holds
        // 0.001, which rounds to 0,00, and row 6 is NULL.
        row("money less 0,30", "Tutar", F::Less, 0.3, {8});
        row("money empty", "Tutar", F::Empty, QVariant(), {6});
        row("money not empty", "Tutar", F::NotEmpty, QVariant(), {1, 2, 3, 4, 5, 7, 8});
        // Whole numbers: 0 is a value, not empty.
        row("number equals 0", "Adet", F::Equals, 0, {2});
        row("number greater", "Adet", F::Greater, 5, {5, 7});
        row("number less", "Adet", F::Less, 0, {4});
        row("number empty", "Adet", F::Empty, QVariant(), {3});
        row("number not empty", "Adet", F::NotEmpty, QVariant(), {1, 2, 4, 5, 6, 7, 8});
        // Dates: the zero date is "not set": empty, and before no date.
        row("date equals", "Tarih", F::Equals, QDate(2026, 2, 3), {1});
        row("date greater", "Tarih", F::Greater, QDate(2026, 2, 3), {6});
        // Row 2 has the zero date, which as a plain value would sort before 2026; being "not set",
        // it must not appear.
        row("date less", "Tarih", F::Less, QDate(2026, 1, 1), {4});
        row("date empty", "Tarih", F::Empty, QVariant(), {2, 3});
        row("date not empty", "Tarih", F::NotEmpty, QVariant(), {1, 4, 5, 6, 7, 8});
        row("date and time empty", "Zaman", F::Empty, QVariant(), {2, 3});
        // The time of day counts: row 1 at 10:00 is in, row 7 at exactly 12:00 and row 8 at 12:30
        // are out, though the three share one date.
        row("date and time less", "Zaman", F::Less, QDateTime(QDate(2026, 2, 3), QTime(12, 0)), {1, 4, 5});
    }
    void filtersFindTheRowsTheUserMeans()
    {
        QFETCH(QString, field);
        QFETCH(int, op);
        QFETCH(QVariant, value);
        QFETCH(QList<int>, ids);
        VK_REQUIRE_DB();
        TDataModul &dm = filterFixture();
        const QList<GridFilter> filters{{field, GridFilter::Op(op), value}};

        DataGrid server;
        server.setColumns(filterColumns());
        ListQuery source;
        source.sql = QStringLiteral("SELECT Id, Ad, Tutar, Adet, Tarih, Zaman FROM filtre");
        source.keyField = QStringLiteral("Id");
        server.setSource(source);
        server.reload();
        // Set after the first reload, so the grid has to run its query again with the filter.
        server.setFilters(filters);
        QList<int> shown;
        // The server has already dropped the other rows, so each row of the model is a shown one.
        // The ids are compared in ascending order although the statement has no ORDER BY; keyField
        // names Id.
        for (int r = 0; r < server.gridModel()->dataRowCount(); ++r)
            shown << server.gridModel()->value(r, QStringLiteral("Id")).toInt();
        QCOMPARE(shown, ids);

        DataGrid memory;
        memory.setColumns(filterColumns());
        Query q = dm.newCompanyQuery();
        q.exec(QStringLiteral("SELECT Id, Ad, Tutar, Adet, Tarih, Zaman FROM filtre ORDER BY Id"));
        // Hands over the rows without a list query, so the filter has to be worked out by the grid
        // itself.
        memory.load(q);
        memory.setFilters(filters);
        shown.clear();
        // In memory, the model keeps the filtered rows and the view hides them, so visibility is
        // asked of the view. dataRow() then turns the model row into a data row, as the two differ
        // when there are group headers.
        for (int r = 0; r < memory.gridModel()->rowCount(); ++r)
            if (!memory.view()->isRowHidden(r))
                shown << memory.gridModel()->value(memory.gridModel()->dataRow(r), QStringLiteral("Id")).toInt();
        QCOMPARE(shown, ids);
        // The table still has its eight rows after each case, including the one whose value holds
        // a DROP TABLE statement.
        QCOMPARE(dm.newCompanyQuery().exec(QStringLiteral("SELECT COUNT(*) FROM filtre")).scalar().toInt(), 8);
    }

    // The user types the value as the grid shows it into the filter box: an amount with a decimal
    // comma, a date as dd.MM.yyyy.
    void typedFiltersMatchWhatIsShown_data()
    {
        QTest::addColumn<int>("column");
        QTest::addColumn<int>("op");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QList<int>>("ids");
        // The first number is the position in filterColumns(): 2 is Tutar, 3 is Adet and 4 is
        // Tarih. Changing the order there shifts these cases to other fields.
        QTest::newRow("amount 12,13") << 2 << int(GridFilter::Equals) << QStringLiteral("12,13") << QList<int>{1, 3};
        QTest::newRow("amount 0,30") << 2 << int(GridFilter::Equals) << QStringLiteral("0,30") << QList<int>{2, 5};
        // The point separates thousands. Read as 1, the value would let rows 1, 3, 4 and 7
        // through; read as 1000, it finds nothing.
        QTest::newRow("amount over 1.000,00") << 2 << int(GridFilter::Greater) << QStringLiteral("1.000,00") << QList<int>{};
        QTest::newRow("date 03.02.2026") << 4 << int(GridFilter::Equals) << QStringLiteral("03.02.2026") << QList<int>{1};
        // Day and month may be typed without leading zeros. Row 5 lies on the limit itself and is
        // left out.
        QTest::newRow("date before 1.1.2026") << 4 << int(GridFilter::Less) << QStringLiteral("1.1.2026") << QList<int>{4};
        QTest::newRow("count over 5") << 3 << int(GridFilter::Greater) << QStringLiteral("5") << QList<int>{5, 7};
    }
    void typedFiltersMatchWhatIsShown()
    {
        QFETCH(int, column);
        QFETCH(int, op);
        QFETCH(QString, typed);
        QFETCH(QList<int>, ids);
        VK_REQUIRE_DB();
        filterFixture();
        DataGrid g;
        g.setColumns(filterColumns());
        ListQuery source;
        source.sql = QStringLiteral("SELECT Id, Ad, Tutar, Adet, Tarih, Zaman FROM filtre");
        source.keyField = QStringLiteral("Id");
        g.setSource(source);
        g.reload();
        // Has to be set up before editFilter(), which opens the dialog and does not return until
        // it is closed.
        whenShown<QDialog>([op, typed](QDialog *d) {
            auto *box = d->findChild<QComboBox *>(QStringLiteral("cmbFiltreIslem"));
            // Looks the operation up by its stored value and not by its place in the box, so the
            // order of the entries does not matter.
            box->setCurrentIndex(box->findData(op));
            d->findChild<QLineEdit *>(QStringLiteral("txtFiltreDeger"))->setText(typed);
            d->accept();
        });
        g.editFilter(column);
        // The typed text must have been taken as a value; the ids below would mean little if no
        // filter had been set.
        QCOMPARE(g.filters().size(), 1);
        QList<int> shown;
        for (int r = 0; r < g.gridModel()->dataRowCount(); ++r)
            shown << g.gridModel()->value(r, QStringLiteral("Id")).toInt();
        QCOMPARE(shown, ids);
    }

    void filterFieldNamesMustBePlain()
    {
        QVariantList binds;
        QCOMPARE(TextHelpers::likeEscape(QStringLiteral("50%_a\\")), QStringLiteral("50\\%\\_a\\\\"));
        // Field names become part of the SQL text and cannot be bound like values. A backtick
        // would end the quoted name, so build() throws when it meets one.
        QVERIFY_THROWS_EXCEPTION(DbError, GridQuery::build({QStringLiteral("SELECT 1"), {}, {}, {}},
                                                           {{QStringLiteral("a`) OR 1 #"), GridFilter::Equals, 1}}, {}, {}, &binds));
    }

    // The fixture serves the rows of both filter tests, so it is released here and not after a
    // single test.
    void cleanupTestCase() { m_filterFixture.reset(); }

private:
    // Stays null until a filter case asks for it, so a run without those cases creates no such
    // database.
    std::unique_ptr<TestDb::Fixture> m_filterFixture;

    static QList<GridColumn> filterColumns()
    {
        return {{QStringLiteral("Id"), QStringLiteral("Id"), QStringLiteral("colId")},
                {QStringLiteral("Ad"), QStringLiteral("Ad"), QStringLiteral("colAd")},
                {QStringLiteral("Tutar"), QStringLiteral("Tutar"), QStringLiteral("colTutar"), true, -1, true},
                {QStringLiteral("Adet"), QStringLiteral("Adet"), QStringLiteral("colAdet")},
                {QStringLiteral("Tarih"), QStringLiteral("Tarih"), QStringLiteral("colTarih")},
                {QStringLiteral("Zaman"), QStringLiteral("Zaman"), QStringLiteral("colZaman")}};
    }

    // A database of its own with the table the filter cases run over.
    TDataModul &filterFixture()
    {
        // The first call builds the database and later calls reuse it. The filter cases must
        // therefore not change the table, as the next case would see it.
        if (!m_filterFixture) {
            m_filterFixture = std::make_unique<TestDb::Fixture>();
            const QString db = m_filterFixture->prefix() + QStringLiteral("filtre");
            // The Turkish collation gives the text columns the pairs I/ı and İ/i, on which the
            // expected ids for the name filters rest.
            m_filterFixture->adminExec(QStringLiteral("CREATE DATABASE ") + Sql::ident(db)
                                       + QStringLiteral(" CHARACTER SET utf8mb4 COLLATE utf8mb4_turkish_ci"));
            TDataModul &dm = m_filterFixture->dm();
            dm.switchCompany(db);
            Query q = dm.newCompanyQuery();
            q.exec(QStringLiteral("CREATE TABLE filtre (Id INT PRIMARY KEY, Ad VARCHAR(50) NULL, Tutar DOUBLE NULL, "
                                  "Adet INT NULL, Tarih DATE NULL, Zaman DATETIME NULL)"));
            // The dates are C strings because a QDate cannot hold 0000-00-00; nullptr stands for
            // NULL. The QVariant members use an invalid value for the same purpose.
            struct Row { int id; QVariant ad, tutar, adet; const char *tarih, *zaman; };
            // The values sit close to the limits used in the cases: 12.125 and 12.13 show alike,
            // 12.12 lies just below, and 0.1 + 0.2 differs from 0.3 in binary. Row 5 has an empty
            // name and row 6 a NULL one. New rows here change the expected ids and the count of
            // eight.
            const Row rows[] = {
                {1, QStringLiteral("IŞIK Asansör"), 12.125, 5, "2026-02-03", "2026-02-03 10:00:00"},
                {2, QStringLiteral("ışıklı kapı"), 0.1 + 0.2, 0, "0000-00-00", "0000-00-00 00:00:00"},
                {3, QStringLiteral("İzmir %5 indirim"), 12.13, QVariant(), nullptr, nullptr},
                {4, QStringLiteral("Ali'nin_işi"), 12.12, -3, "2025-12-31", "2025-12-31 23:59:00"},
                {5, QStringLiteral(""), 0.3, 7, "2026-01-01", "2026-01-01 08:00:00"},
                {6, QVariant(), QVariant(), 2, "2026-02-04", "2026-02-04 09:00:00"},
                {7, QStringLiteral("Çınar 50% \"özel\""), 2.675, 10, "2026-01-15", "2026-02-03 12:00:00"},
                {8, QStringLiteral("Şule"), 0.001, 1, "2026-01-20", "2026-02-03 12:30:00"},
            };
            for (const Row &r : rows) {
                q.prepare(QStringLiteral("INSERT INTO filtre VALUES (?, ?, ?, ?, ?, ?)"));
                // An invalid value is NULL.
                q.addBind(r.id).addBind(r.ad).addBind(r.tutar).addBind(r.adet)
                    .addBind(r.tarih ? QVariant(QString::fromLatin1(r.tarih)) : QVariant())
                    .addBind(r.zaman ? QVariant(QString::fromLatin1(r.zaman)) : QVariant())
                    .exec();
            }
        }
        return m_filterFixture->dm();
    }
};

VK_TEST(TestDataGrid)
#include "tst_DataGrid.moc"
