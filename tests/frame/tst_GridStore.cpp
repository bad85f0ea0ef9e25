/*
 * Checks that a GridStore returns the cells it was given, and that a GridModel fed with such
 * stores keeps its groups right while rows still arrive. Test rows go through storeOf(), so they
 * reach a test as two joined parts, not as one plain fill. The first test compares type, null
 * state and value cell by cell, the second edits and reorders a small store, and the third hands
 * two batches to a grouped model. No database is needed, and each test builds its own store or
 * model.
 */
#include <QTest>

#include "frame/GridStore.h"
#include "frame/ui/GridModel.h"
#include "support/TestRegistry.h"

namespace {

// A store of the given field types holding `rows`, filled in two parts (as a list read in the
// background arrives) so that joining the parts is part of what is checked.
GridStore storeOf(const QVector<QMetaType> &types, const QVector<QVector<QVariant>> &rows)
{
    // Both parts are reset to the same field types before a row goes in, so their columns match
    // when they are joined.
    GridStore store, second;
    store.reset(types);
    second.reset(types);
    // The integer division puts the smaller half first: of 3 rows, row 0 goes to `store` and rows
    // 1 and 2 to `second`. A single row goes to `second` alone, which also covers joining onto an
    // empty store.
    for (int r = 0; r < rows.size(); ++r)
        (r < rows.size() / 2 ? store : second).appendRow(rows[r]);
    store.append(std::move(second));
    return store;
}

} // namespace

class TestGridStore : public QObject
{
    Q_OBJECT
private slots:
    // What goes in comes out as the same QVariant: type, value, NULL as a null of the field's type.
    void cellsComeBackAsTheyWent_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<QVariantList>("values");
        // A QVariant built from a QMetaType alone is null but still knows its type. In Qt 6 a
        // variant holding QDate() or QString() is not null, so the two kinds of "nothing" must
        // stay apart in the store.
        const auto null = [](QMetaType t) { return QVariant(t); };
        const QMetaType text = QMetaType::fromType<QString>();
        QTest::newRow("int") << (QMetaType::fromType<int>()).id() << QVariantList{1, -7, null(QMetaType::fromType<int>()), 2147483647};
        QTest::newRow("uint") << (QMetaType::fromType<uint>()).id() << QVariantList{4294967295u, 0u};
        // -9007199254740993 is -(2^53 + 1), which a double cannot hold; a detour through double
        // would come back ending in 992.
        QTest::newRow("longlong") << (QMetaType::fromType<qlonglong>()).id() << QVariantList{qlonglong(-9007199254740993LL), qlonglong(5)};
        QTest::newRow("ulonglong") << (QMetaType::fromType<qulonglong>()).id() << QVariantList{qulonglong(18446744073709551615ULL), qulonglong(3)};
        QTest::newRow("double") << (QMetaType::fromType<double>()).id() << QVariantList{1234.5678, -0.01, null(QMetaType::fromType<double>())};
        QTest::newRow("date") << (QMetaType::fromType<QDate>()).id()
                              << QVariantList{QDate(2026, 3, 5), QDate(), null(QMetaType::fromType<QDate>())};
        QTest::newRow("datetime") << (QMetaType::fromType<QDateTime>()).id()
                                  << QVariantList{QDateTime(QDate(2026, 12, 31), QTime(23, 59, 58, 7)), QDateTime()};
        // The 70000 letters exceed 65535, the most a 16-bit length could count, and the empty,
        // null and Turkish texts around them must keep their own bounds.
        QTest::newRow("text") << (text).id()
                              << QVariantList{QStringLiteral("Çankaya \"Yıldız\" Sitesi"), QString(), QStringLiteral(""), null(text),
                                              QStringLiteral("İĞÜŞÖÇ ığüşöç"), QString(70000, u'x')};
        // Exact decimals give a double, or the text when a double would lose digits: one column.
        QTest::newRow("mixed") << (QMetaType::fromType<double>()).id()
                               << QVariantList{12.5, QStringLiteral("12345678901234567.89"), null(QMetaType::fromType<double>()), 3.0};
        // The length is passed because the first byte is zero and would otherwise end the data at
        // once.
        QTest::newRow("bytes") << (QMetaType::fromType<QByteArray>()).id() << QVariantList{QByteArray("\x00\x01", 2), QByteArray()};
    }
    void cellsComeBackAsTheyWent()
    {
        QFETCH(int, type);
        QFETCH(QVariantList, values);
        // Each row is its own number in column 0 and the value under test in column 1.
        QVector<QVector<QVariant>> rows;
        for (const QVariant &v : values)
            rows.append({QVariant(int(rows.size())), v});
        const GridStore store = storeOf({QMetaType::fromType<int>(), QMetaType(type)}, rows);
        QCOMPARE(store.rowCount(), values.size());
        for (int r = 0; r < values.size(); ++r) {
            const QVariant got = store.value(r, 1);
            // The type is compared on its own because Qt 6 finds QVariants of different number
            // types equal when their values match, such as int 3 and double 3.0.
            QCOMPARE(got.metaType(), values[r].metaType());
            QCOMPARE(got.isNull(), values[r].isNull());
            QCOMPARE(got, values[r]);
            // A lost, doubled or swapped row at the join would show here, even where neighbouring
            // values look alike.
            QCOMPARE(store.value(r, 0).toInt(), r);
        }
    }

    void editsAndOrderKeepEveryCell()
    {
        const QMetaType text = QMetaType::fromType<QString>();
        GridStore store = storeOf({QMetaType::fromType<int>(), text, QMetaType::fromType<double>()},
                                  {{1, QStringLiteral("bir"), 1.5}, {2, QStringLiteral("iki"), QVariant(QMetaType::fromType<double>())},
                                   {3, QStringLiteral("üç"), 3.25}});
        // The new text is longer than the "iki" it replaces, so the cells around it must survive a
        // change of length.
        store.setValue(1, 1, QStringLiteral("İKİ (düzeltildi)"));
        store.setValue(0, 0, 10);
        // number() reads a null cell as 0.0; only value() tells it from a real zero, as the
        // isNull() check below does.
        QCOMPARE(store.number(1, 2), 0.0);
        QCOMPARE(store.number(2, 2), 3.25);
        // Entry i names the old row that moves to place i: old row 2 comes first, then old row 0
        // with its edited 10, then old row 1 with its edited text and null number.
        store.reorder({2, 0, 1});
        QCOMPARE(store.value(0, 1).toString(), QStringLiteral("üç"));
        QCOMPARE(store.value(1, 0).toInt(), 10);
        QCOMPARE(store.value(2, 1).toString(), QStringLiteral("İKİ (düzeltildi)"));
        QVERIFY(store.value(2, 2).isNull());
        QVERIFY(store.value(3, 0).isNull()); // beyond the last row
    }

    // Rows that arrive while the list is grouped join their groups; a closed group stays closed.
    void rowsArrivingJoinTheirGroups()
    {
        GridModel m;
        m.setColumns({{QStringLiteral("Il"), QStringLiteral("İl"), QStringLiteral("colIl")},
                      {QStringLiteral("No"), QStringLiteral("No"), QStringLiteral("colNo")}});
        const QVector<QMetaType> types{QMetaType::fromType<QString>(), QMetaType::fromType<int>()};
        m.beginRows({QStringLiteral("Il"), QStringLiteral("No")}, types);
        m.setGroupField(QStringLiteral("Il"));
        m.appendRows(storeOf(types, {{QStringLiteral("İzmir"), 1}, {QStringLiteral("Ankara"), 2}, {QStringLiteral("İzmir"), 3}}));
        // Two group headers, İzmir and Ankara, plus three data rows.
        QCOMPARE(m.rowCount(), 5);
        m.toggleGroup(0); // İzmir closed
        m.appendRows(storeOf(types, {{QStringLiteral("Ankara"), 4}, {QStringLiteral("İzmir"), 5}, {QStringLiteral("Bursa"), 6}}));
        QCOMPARE(m.dataRowCount(), 6);
        // İzmir (closed, 3 rows), Ankara with 2 rows, Bursa with 1.
        QCOMPARE(m.rowCount(), 1 + 3 + 2);
        QVERIFY(m.data(m.index(0, 0), Qt::DisplayRole).toString().contains(QLatin1String("(3)")));
        // Groups stand in order of first arrival, not by alphabet. The visible rows are 0 İzmir, 1
        // Ankara, 2 and 3 its rows, 4 Bursa, 5 its row; dataRow() turns such a position into the
        // row that value() expects.
        QCOMPARE(m.value(m.dataRow(2), QStringLiteral("No")).toInt(), 2);
        QCOMPARE(m.value(m.dataRow(3), QStringLiteral("No")).toInt(), 4);
        QVERIFY(m.isGroupRow(4));
    }
};

// The Q_OBJECT class is defined in a .cpp, so the moc output has to be included after it.
VK_TEST(TestGridStore)
#include "tst_GridStore.moc"
