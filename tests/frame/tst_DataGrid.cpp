#include <QHeaderView>
#include <QMenu>
#include <QTemporaryDir>
#include <QTest>

#include "frame/DataModule.h"
#include "frame/Db.h"
#include "frame/GridQuery.h"
#include "frame/TextHelpers.h"
#include "frame/IniFile.h"
#include "frame/platform/ProgramFolder.h"
#include "frame/ui/DataGrid.h"
#include "support/Screenshot.h"
#include "support/TestDb.h"
#include "support/TestRegistry.h"
#include "support/XlsxSheet.h"

Q_DECLARE_METATYPE(GridFilter)
Q_DECLARE_METATYPE(GridSort)

namespace {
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
        QFile::remove(ProgramFolder::settingsFolder() + name + QStringLiteral(".ini"));
        {
            DataGrid g;
            g.setColumns(design(banded));
            if (banded)
                g.setBands({QStringLiteral("Cari"), QStringLiteral("Tesis")});
            g.installPopup(name);
            QVERIFY(QFile::exists(g.layoutFile()));
            // The column the design hides has no entry in the chooser.
            QCOMPARE(chooserEntries(g), (QStringList{QStringLiteral("colA"), QStringLiteral("colB"), QStringLiteral("colC"), QStringLiteral("colD")}));
            g.setColumnShown(QStringLiteral("colB"), false);
            QHeaderView *h = g.view()->horizontalHeader();
            h->moveSection(h->visualIndex(3), h->visualIndex(2)); // D before C (same band)
            g.view()->setColumnWidth(3, 222);
        }
        DataGrid again;
        again.setColumns(design(banded));
        if (banded)
            again.setBands({QStringLiteral("Cari"), QStringLiteral("Tesis")});
        again.installPopup(name);
        QCOMPARE(visualOrder(again), (QStringList{QStringLiteral("colA"), QStringLiteral("colD"), QStringLiteral("colC")}));
        QVERIFY(!again.isColumnShown(QStringLiteral("colB")));
        QCOMPARE(again.view()->columnWidth(3), 222);
        IniFile ini;
        ini.load(again.layoutFile());
        if (banded) {
            QCOMPARE(ini.intValue(QStringLiteral("COUNT"), QStringLiteral("BANDCOUNT")), 2);
            QCOMPARE(ini.value(QStringLiteral("BAND_ORDER_1"), QStringLiteral("INDEX0")), QStringLiteral("colD"));
            QCOMPARE(ini.intValue(QStringLiteral("colD"), QStringLiteral("BANT_IDX")), 1);
            QCOMPARE(ini.intValue(QStringLiteral("colD"), QStringLiteral("POSITION")), 0);
        } else {
            QCOMPARE(ini.intValue(QStringLiteral("COUNT"), QStringLiteral("COLCOUNT")), 5);
            QCOMPARE(ini.value(QStringLiteral("ORDER"), QStringLiteral("INDEX2")), QStringLiteral("colD"));
        }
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
            DataGrid g;
            g.setColumns(design(false));
            g.installPopup(name);
            g.setColumnShown(QStringLiteral("colA"), false);
        }
        DataGrid g;
        g.setColumns(design(false, false)); // B is gone from the design
        g.installPopup(name);
        QVERIFY(g.isColumnShown(QStringLiteral("colA"))); // back to the design
        IniFile ini;
        ini.load(g.layoutFile());
        QVERIFY(!ini.hasSection(QStringLiteral("colB")));
        QCOMPARE(ini.intValue(QStringLiteral("COUNT"), QStringLiteral("COLCOUNT")), 4);
        // An unreadable file is rebuilt as well.
        QFile f(g.layoutFile());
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
        g.setColumns({{QStringLiteral("Ad"), QStringLiteral("Ad"), QStringLiteral("colAd")},
                      {QStringLiteral("Il"), QStringLiteral("İl"), QStringLiteral("colIl")},
                      {QStringLiteral("Tutar"), QStringLiteral("Tutar"), QStringLiteral("colTutar"), true, -1, true}});
        g.gridModel()->setRows({QStringLiteral("Ad"), QStringLiteral("Il"), QStringLiteral("Tutar")},
                               {{QStringLiteral("Çınar"), QStringLiteral("İzmir"), 10.0},
                                {QStringLiteral("Cem"), QStringLiteral("Ankara"), 20.5},
                                {QStringLiteral("Şule"), QStringLiteral("İzmir"), 1.25},
                                {QStringLiteral("Zeki"), QStringLiteral("Ankara"), 3.0}});
        g.gridModel()->sortRows({{QStringLiteral("Ad"), false}});
        // Turkish order: C, Ç, Ş, Z.
        QCOMPARE(g.gridModel()->value(1, QStringLiteral("Ad")).toString(), QStringLiteral("Çınar"));
        QCOMPARE(g.gridModel()->value(2, QStringLiteral("Ad")).toString(), QStringLiteral("Şule"));
        QCOMPARE(g.footerText(2), QStringLiteral("34,75"));
        g.setFooterCount(QStringLiteral("Ad"), QStringLiteral("Toplam : %1"));
        QCOMPARE(g.footerText(0), QStringLiteral("Toplam : 4"));
        g.setGroupField(QStringLiteral("Il"));
        QCOMPARE(g.gridModel()->rowCount(), 6); // two group rows
        QVERIFY(g.gridModel()->isGroupRow(0));
        QVERIFY(g.gridModel()->data(g.gridModel()->index(0, 0), Qt::DisplayRole).toString().contains(QLatin1String("(2)")));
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
        g.gridModel()->setEditableChecks(true);
        g.setColumns({{QStringLiteral("No"), QStringLiteral("No"), QStringLiteral("colNo")},
                      {QStringLiteral("Okuma"), QStringLiteral("Okuma"), QStringLiteral("colOkuma"), true, -1, false, true}});
        g.setRows({QStringLiteral("No"), QStringLiteral("Okuma")}, {{11, 0}, {12, 0}, {13, 0}});
        QVERIFY(g.gridModel()->setData(g.gridModel()->index(1, 1), Qt::Checked, Qt::CheckStateRole));
        g.setSorts({{QStringLiteral("No"), true}});
        g.setFilters({{QStringLiteral("No"), GridFilter::Greater, 11}});
        QCOMPARE(g.shownRowCount(), 2);
        g.clearFilter();
        g.setSorts({});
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
        const QStringList header{QStringLiteral("Tutar"), QStringLiteral("Ad")};
        QTest::newRow("no filter") << QList<GridFilter>{} << QList<GridSort>{} << QString()
                                   << QList<QStringList>{header,
                                                         {QStringLiteral("10"), QStringLiteral("Çınar")},
                                                         {QStringLiteral("20.5"), QStringLiteral("Cem")},
                                                         {QStringLiteral("1.25"), QStringLiteral("Şule")},
                                                         {QStringLiteral("3"), QStringLiteral("Zeki")}};
        QTest::newRow("filtered") << QList<GridFilter>{{QStringLiteral("Il"), GridFilter::Equals, QStringLiteral("izmir")}}
                                  << QList<GridSort>{} << QString()
                                  << QList<QStringList>{header,
                                                        {QStringLiteral("10"), QStringLiteral("Çınar")},
                                                        {QStringLiteral("1.25"), QStringLiteral("Şule")}};
        QTest::newRow("filtered and sorted") << QList<GridFilter>{{QStringLiteral("Tutar"), GridFilter::Greater, 2.0}}
                                             << QList<GridSort>{{QStringLiteral("Tutar"), true}} << QString()
                                             << QList<QStringList>{header,
                                                                   {QStringLiteral("20.5"), QStringLiteral("Cem")},
                                                                   {QStringLiteral("10"), QStringLiteral("Çınar")},
                                                                   {QStringLiteral("3"), QStringLiteral("Zeki")}};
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
        const QStringList names{QStringLiteral("Koral %5 'Asansör'"), QStringLiteral("Koral 5 Asansör"), QStringLiteral("Ali'nin %5 işi"),
                                QStringLiteral("Deneme_%5"), QStringLiteral("Başka"), QStringLiteral("%5 'İzmir'")};
        for (int i = 0; i < 60; ++i) {
            q.prepare(QStringLiteral("INSERT INTO liste VALUES (?, ?, ?, ?)"));
            q.addBind(i + 1).addBind(names[i % names.size()]).addBind(i % 3 ? QStringLiteral("İzmir") : QStringLiteral("Ankara")).addBind(i * 1.5).exec();
        }
        DataGrid g;
        g.setColumns({{QStringLiteral("Id"), QStringLiteral("Id"), QStringLiteral("colId")},
                      {QStringLiteral("Unvan"), QStringLiteral("Ünvan"), QStringLiteral("colUnvan")},
                      {QStringLiteral("Il"), QStringLiteral("İl"), QStringLiteral("colIl")},
                      {QStringLiteral("Tutar"), QStringLiteral("Tutar"), QStringLiteral("colTutar"), true, -1, true}});
        ListQuery source;
        source.sql = QStringLiteral("SELECT Id, Unvan, Il, Tutar FROM liste WHERE Tutar >= ?");
        source.binds = {3.0};
        source.keyField = QStringLiteral("Id");
        g.setSource(source);
        g.reload();
        QCOMPARE(g.gridModel()->dataRowCount(), 58);
        // A filter value with quotes and percent signs matches only itself.
        g.setFilters({{QStringLiteral("Unvan"), GridFilter::Contains, QStringLiteral("%5 '")}});
        g.setSorts({{QStringLiteral("Il"), true}, {QStringLiteral("Tutar"), false}});
        const int shown = g.gridModel()->dataRowCount();
        QVERIFY(shown > 0);
        for (int r = 0; r < shown; ++r)
            QVERIFY(g.gridModel()->value(r, QStringLiteral("Unvan")).toString().contains(QLatin1String("%5 '")));

        QVariantList binds;
        const QString sql = g.reportSql({}, &binds);
        Query report = dm.newCompanyQuery();
        report.prepare(sql);
        for (const QVariant &b : binds)
            report.addBind(b);
        report.exec();
        int r = 0;
        while (report.next()) {
            QCOMPARE(report.value(QStringLiteral("Id")), g.gridModel()->value(r, QStringLiteral("Id")));
            ++r;
        }
        QCOMPARE(r, shown);

        // An extra condition of the caller narrows the report only.
        ExtraCondition extra{QStringLiteral("grd.Id = ?"), {g.gridModel()->value(0, QStringLiteral("Id"))}};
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
        QTest::mouseClick(h->viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(h->sectionViewportPosition(2) + 5, 5));
        QTest::mouseClick(h->viewport(), Qt::LeftButton, Qt::ShiftModifier, QPoint(h->sectionViewportPosition(3) + 5, 5));
        QCOMPARE(g.sorts().size(), 2);
        QCOMPARE(g.sorts()[0].field, QStringLiteral("Il"));
        QCOMPARE(g.gridModel()->value(0, QStringLiteral("Il")).toString(), QStringLiteral("Ankara"));
        QVERIFY(g.gridModel()->value(0, QStringLiteral("Tutar")).toDouble() <= g.gridModel()->value(1, QStringLiteral("Tutar")).toDouble());
        saveScreenshot(&g, QStringLiteral("grid_sorted"));

        // Export: a real workbook of every row.
        const QString file = m_home.filePath(QStringLiteral("liste.xlsx"));
        QString error;
        QVERIFY2(g.exportXlsx(file, &error), qPrintable(error));
        QFile x(file);
        QVERIFY(x.open(QIODevice::ReadOnly));
        const QByteArray bytes = x.readAll();
        QVERIFY(bytes.startsWith("PK"));
        QVERIFY(bytes.contains("xl/worksheets/sheet1.xml"));
    }

    void filterSqlBindsEveryValue()
    {
        QVariantList binds;
        const QString sql = GridQuery::build({QStringLiteral("SELECT a FROM t"), {}, QStringLiteral("a"), {}},
                                             {{QStringLiteral("a"), GridFilter::Contains, QStringLiteral("x'; DROP TABLE t; --")}},
                                             {}, {}, &binds);
        QVERIFY(!sql.contains(QLatin1String("DROP")));
        QCOMPARE(binds, (QVariantList{QStringLiteral("%x'; DROP TABLE t; --%")}));
        QCOMPARE(TextHelpers::likeEscape(QStringLiteral("50%_a\\")), QStringLiteral("50\\%\\_a\\\\"));
        QVERIFY_THROWS_EXCEPTION(DbError, GridQuery::build({QStringLiteral("SELECT 1"), {}, {}, {}},
                                                           {{QStringLiteral("a`) OR 1 #"), GridFilter::Equals, 1}}, {}, {}, &binds));
    }
};

VK_TEST(TestDataGrid)
#include "tst_DataGrid.moc"
