/*
 * Checks stock movements, barcode labels, stock cards, depots and code blocks against a company
 * database, with a few pure rules checked in memory first. A database test creates a fixture,
 * installs it, logs in to the company and only then takes the data module that the calls under
 * test work through. The helpers write rows through that module or with plain SQL, and read back
 * what was stored as numbers or text that can be compared. Movements drive the kept quantities and
 * the labels, so those tests write movements first and compare afterwards with a recount or with
 * the numbers expected. Refusals arrive as exceptions, which a helper turns into text.
 */
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTest>

#include <thread>

#include "frame/DataModule.h"
#include "frame/Db.h"
#include "frame/Dialogs.h"
#include "frame/Settings.h"
#include "stock/Depots.h"
#include "stock/StockCodes.h"
#include "stock/StockLabels.h"
#include "stock/StockMovements.h"
#include "stock/StockStore.h"
#include "support/OtherWorkstation.h"
#include "support/TestDb.h"
#include "support/TestRegistry.h"

namespace {

// Values are bound by position, so the list must follow the order of the question marks in the
// statement.
QVariant scalar(TDataModul &dm, const QString &sql, const QVariantList &binds = {})
{
    Query q = dm.newCompanyQuery();
    q.prepare(sql);
    for (const QVariant &v : binds)
        q.addBind(v);
    return q.exec().scalar();
}

void exec(TDataModul &dm, const QString &sql, const QVariantList &binds = {})
{
    Query q = dm.newCompanyQuery();
    q.prepare(sql);
    for (const QVariant &v : binds)
        q.addBind(v);
    q.exec();
}

// The row goes in by plain SQL and not through StockStore::save, so the checks on code and barcode
// do not run and the test picks the id itself. KalanAdet is not set here; it is left to the
// movements.
int addItem(TDataModul &dm, int id, const QString &code, int minimum = 0)
{
    exec(dm, QStringLiteral("INSERT INTO dp_stok (StokId, StokKodu, StokAdi, Minimum, DovizId) VALUES (?, ?, ?, ?, 1)"),
         {id, code, code + QStringLiteral(" Parça"), minimum});
    return id;
}

// Goes through Depots::save, so the name must not be empty: a depot without staff and without a
// name is refused. The id that comes back is what movements take as their depot.
int addDepot(TDataModul &dm, const QString &name)
{
    Depots::Depot d;
    d.name = name;
    return Depots::save(dm, d);
}

// A dispatch-note movement of one line.
StockMovements::Movement movement(int line, int direction, int depot, int item, double quantity)
{
    // The document id is fixed at 1, so within a test the line number and the direction tell one
    // movement from another. Calling this again with the same line and direction describes the
    // same movement, and writing it replaces the earlier row.
    StockMovements::Movement m;
    m.kind = StockMovements::DispatchNote;
    m.direction = direction;
    m.documentId = 1;
    m.lineId = line;
    m.date = QDate(2026, 12, 1);
    m.number = QStringLiteral("IRS-1");
    m.depotId = depot;
    m.stockId = item;
    m.quantity = quantity;
    return m;
}

// What the server keeps, against a full recount: each card's KalanAdet (0 for NULL) and the
// per-depot sums, as "item:depot=in/out" lines.
QString keptState(TDataModul &dm)
{
    // Both parts are sorted, so equal contents give equal text. Numbers are written with
    // QString::number, which keeps six significant digits; two states that differ beyond that
    // compare as equal.
    Query q = dm.newCompanyQuery();
    q.exec(QStringLiteral("SELECT StokId, IFNULL(KalanAdet, 0) FROM dp_stok ORDER BY StokId"));
    QStringList out;
    while (q.next())
        out << q.value(0).toString() + u'=' + QString::number(q.value(1).toDouble());
    // A depot row whose line count is down to zero is skipped, so it makes no difference to the
    // comparison whether such a row is still there or not.
    q.exec(QStringLiteral("SELECT StokId, DepoId, GirisAdet, CikisAdet, VirmanGiris, VirmanCikis, VirmanSatir FROM dp_stokkalan "
                          "WHERE Satir > 0 ORDER BY StokId, DepoId"));
    while (q.next()) {
        out << q.value(0).toString() + u':' + q.value(1).toString() + u'=';
        // Columns 2 to 6 are the five sums, with a slash after each but the last: 10, 0, 0, 0, 0
        // becomes "10/0/0/0/0".
        for (int i = 2; i < 7; ++i)
            out.last() += QString::number(q.value(i).toDouble()) + (i < 6 ? QStringLiteral("/") : QString());
    }
    return out.join(u' ');
}

// Sorted by SiraNo, so a test can compare the list with the numbers in the order they were given
// out.
QStringList labelNumbers(TDataModul &dm, int movementId)
{
    Query q = dm.newCompanyQuery();
    q.prepare(QStringLiteral("SELECT BarkodNo FROM dp_shareket_barkod WHERE SHareketId = ? ORDER BY SiraNo"));
    q.addBind(movementId).exec();
    QStringList out;
    while (q.next())
        out << q.value(0).toString();
    return out;
}

// Finds a row written from movement(): document 1, and 13 as the stored kind of a dispatch note.
// The direction is 1 for in and 2 for out, and it is needed because the same line may exist once
// in each direction.
int movementId(TDataModul &dm, int line, int direction = 1)
{
    return scalar(dm, QStringLiteral("SELECT SHareketId FROM dp_shareket WHERE KayitTipi = 13 AND KayitId = 1 AND DetayId = ? AND IslemTipi = ?"),
                  {line, direction})
        .toInt();
}

// An empty result means the call went through. Only Refusal is caught; an exception of another
// kind leaves this function and is not mistaken for a refusal.
QString refusalOf(const std::function<void()> &f)
{
    try {
        f();
    } catch (const Refusal &r) {
        return r.text();
    }
    return QString();
}

} // namespace

// The remaining quantities the server keeps from the movements, and the minimum-stock warning.
class TestStockRemaining : public QObject
{
    Q_OBJECT
private slots:
    // The limit itself already warns: 5 left with a minimum of 5 gives the text, 6 gives none. A
    // minimum of 0 means no limit, so even -3 stays silent. Fractions are shown with a decimal
    // comma, and the lines are parted by a carriage return alone.
    void warningText_data()
    {
        QTest::addColumn<int>("minimum");
        QTest::addColumn<double>("remaining");
        QTest::addColumn<QString>("text");
        QTest::newRow("at the minimum") << 5 << 5.0
                                        << QStringLiteral("\"Kapı Kilidi\" Ürünü için Minimum adet sınırına geldiniz!\r"
                                                          "Ürün Minimum Adet : 5\rÜrün Kalan Adet   : 5");
        QTest::newRow("below, fractional") << 5 << 2.5
                                           << QStringLiteral("\"Kapı Kilidi\" Ürünü için Minimum adet sınırına geldiniz!\r"
                                                             "Ürün Minimum Adet : 5\rÜrün Kalan Adet   : 2,5");
        QTest::newRow("above") << 5 << 6.0 << QString();
        QTest::newRow("no minimum") << 0 << -3.0 << QString();
    }
    void warningText()
    {
        QFETCH(int, minimum);
        QFETCH(double, remaining);
        QFETCH(QString, text);
        QCOMPARE(StockStore::minimumWarningText(QStringLiteral("Kapı Kilidi"), minimum, remaining), text);
    }

    // The warning compares the total over all depots, not one depot's row.
    void warningCountsEveryDepot_data()
    {
        // In the 3 + 3 row each depot alone is below the minimum of 5, but the total of 6 is above
        // it, so a check by depot would wrongly warn. 3 + 2 makes exactly 5 and warns.
        QTest::addColumn<QList<double>>("perDepot");
        QTest::addColumn<bool>("warns");
        QTest::newRow("5 in one depot") << QList<double>{5} << true;
        QTest::newRow("6 in one depot") << QList<double>{6} << false;
        QTest::newRow("3 + 3 in two depots") << QList<double>{3, 3} << false;
        QTest::newRow("3 + 2 in two depots") << QList<double>{3, 2} << true;
    }
    void warningCountsEveryDepot()
    {
        QFETCH(QList<double>, perDepot);
        QFETCH(bool, warns);
        VK_REQUIRE_DB();
        TestDb::Fixture fx;
        fx.install();
        fx.loginToCompany();
        TDataModul &dm = fx.dm();
        addItem(dm, 42, QStringLiteral("KK-1"), 5);
        // Two depots are enough because a data row holds at most two quantities; a longer row
        // would read past this list.
        const QList<int> depots{addDepot(dm, QStringLiteral("Merkez")), addDepot(dm, QStringLiteral("Araç 1"))};
        for (int i = 0; i < perDepot.size(); ++i)
            StockMovements::write(dm, movement(i + 1, StockMovements::In, depots[i], 42, perDepot[i]));
        QCOMPARE(!StockStore::minimumWarning(dm, 42).isEmpty(), warns);
        // An item id that has no card gives an empty text, not an error.
        QCOMPARE(StockStore::minimumWarning(dm, 4242), QString());
    }

    // Inserting, writing a line again (other quantity, depot and item) and deleting keep the
    // card totals and per-depot sums equal to a full recount; a line written twice counts once.
    void keptEqualsRecount()
    {
        VK_REQUIRE_DB();
        TestDb::Fixture fx;
        fx.install();
        fx.loginToCompany();
        TDataModul &dm = fx.dm();
        addItem(dm, 10, QStringLiteral("A"));
        addItem(dm, 11, QStringLiteral("B"));
        const int d1 = addDepot(dm, QStringLiteral("Merkez"));
        const int d2 = addDepot(dm, QStringLiteral("Araç"));
        using StockMovements::In;
        using StockMovements::Out;
        StockMovements::write(dm, movement(1, In, d1, 10, 10));
        StockMovements::write(dm, movement(2, Out, d1, 10, 3.5));
        StockMovements::write(dm, movement(3, In, d2, 11, 4));
        // 10 in minus 3.5 out.
        QCOMPARE(scalar(dm, QStringLiteral("SELECT KalanAdet FROM dp_stok WHERE StokId = 10")).toDouble(), 6.5);

        // The same line again replaces it: another quantity, depot and item.
        StockMovements::write(dm, movement(2, Out, d2, 11, 1));
        // Writing the identical line once more must not take the 1 off a second time.
        StockMovements::write(dm, movement(2, Out, d2, 11, 1));
        QCOMPARE(scalar(dm, QStringLiteral("SELECT COUNT(*) FROM dp_shareket")).toInt(), 3);
        QCOMPARE(scalar(dm, QStringLiteral("SELECT KalanAdet FROM dp_stok WHERE StokId = 10")).toDouble(), 10.0);
        QCOMPARE(scalar(dm, QStringLiteral("SELECT KalanAdet FROM dp_stok WHERE StokId = 11")).toDouble(), 3.0);
        StockMovements::removeLine(dm, StockMovements::DispatchNote, In, 1, 1);
        // Has to be read before the recount, which writes the totals anew; read afterwards, the
        // comparison would only hold the recount against itself.
        const QString kept = keptState(dm);
        StockStore::recount(dm);
        QCOMPARE(keptState(dm), kept);
        // After the recount a card without movements holds no number.
        QVERIFY(scalar(dm, QStringLiteral("SELECT KalanAdet FROM dp_stok WHERE StokId = 10")).isNull());

        // The remaining report per item and per depot, with the levels against the minimum; a
        // transfer of 2 from the van to the store room moves stock between depots only.
        exec(dm, QStringLiteral("UPDATE dp_stok SET Minimum = 3 WHERE StokId = 11"));
        StockMovements::write(dm, movement(4, In, d1, 11, 5));
        // A transfer is a pair of movements with the same line number, out of one depot and into
        // the other. Both rows stay because the direction is part of what identifies a line.
        for (const auto &[direction, depot] : {std::pair{Out, d2}, std::pair{In, d1}}) {
            StockMovements::Movement t = movement(9, direction, depot, 11, 2);
            t.kind = StockMovements::Transfer;
            StockMovements::write(dm, t);
        }
        const QString withTransfer = keptState(dm);
        StockStore::recount(dm);
        QCOMPARE(keptState(dm), withTransfer);
        // With the filter left as it is, the report gives one row per item. Item 11 has 4 - 1 + 5
        // = 8, as the transfer's two halves cancel out, and item 10 does not appear because it has
        // no movements left.
        StockMovements::RemainingFilter f;
        Query q = dm.newCompanyQuery();
        ListQuery l = StockMovements::remainingSource(f);
        // The source ends without an ORDER BY, so the caller can add its own; the binds belong to
        // the text and must travel with it.
        q.execList(l.sql + QStringLiteral(" ORDER BY StokId"), l.binds);
        QVERIFY(q.next());
        QCOMPARE(q.value(QStringLiteral("StokId")).toInt(), 11);
        QCOMPARE(q.value(QStringLiteral("KalanAdet")).toDouble(), 8.0);
        QVERIFY(!q.next());
        const auto perDepot = [&](bool withoutTransfers) {
            StockMovements::RemainingFilter g;
            g.byDepot = true;
            g.withoutTransfers = withoutTransfers;
            const ListQuery s = StockMovements::remainingSource(g);
            Query r = dm.newCompanyQuery();
            r.execList(s.sql + QStringLiteral(" ORDER BY DepoId"), s.binds);
            QStringList rows;
            while (r.next())
                rows << r.value(QStringLiteral("DepoAdi")).toString() + u'=' + r.value(QStringLiteral("KalanAdet")).toString();
            return rows;
        };
        // The store room has 5 received plus 2 transferred, the van 4 - 1 - 2 = 1.
        QCOMPARE(perDepot(false), (QStringList{QStringLiteral("Merkez=7"), QStringLiteral("Araç=1")}));
        // Leaving the transfer out gives 5 and 4 - 1 = 3, so the sum over both depots is 8 either
        // way.
        QCOMPARE(perDepot(true), (QStringList{QStringLiteral("Merkez=5"), QStringLiteral("Araç=3")}));
        // By depot, the level is judged on each depot's own quantity against the card's minimum of
        // 3: 7 is above, 1 is below and none is equal. The total of 8 plays no part here, unlike
        // in the warning.
        const auto countAt = [&](int level) {
            StockMovements::RemainingFilter g;
            g.byDepot = true;
            g.level = level;
            const ListQuery s = StockMovements::remainingSource(g);
            Query c = dm.newCompanyQuery();
            // The source is used as a derived table, for which MySQL requires an alias, hence the
            // x.
            c.execList(QStringLiteral("SELECT COUNT(*) FROM (") + s.sql + QStringLiteral(") x"), s.binds);
            return c.scalar().toInt();
        };
        QCOMPARE(countAt(StockMovements::RemainingFilter::AboveMinimum), 1);
        QCOMPARE(countAt(StockMovements::RemainingFilter::AtMinimum), 0);
        QCOMPARE(countAt(StockMovements::RemainingFilter::BelowMinimum), 1);
    }

    // Two workstations writing movements of the same item at the same moment lose nothing.
    void twoConnectionsAtOnce()
    {
        VK_REQUIRE_DB();
        TestDb::Fixture fx;
        fx.install();
        fx.loginToCompany();
        TDataModul &dm = fx.dm();
        addItem(dm, 10, QStringLiteral("A"));
        const int depot = addDepot(dm, QStringLiteral("Merkez"));
        constexpr int Lines = 150;
        // Settings and database name are fetched before the threads start, so the workers need
        // neither the fixture's connection nor dm. Qt allows a connection to be used only in the
        // thread that created it.
        const DbSettings settings = TestDb::settings(fx.prefix());
        const QString database = fx.companyDb();
        const auto workstation = [&](int document, QString *failure) {
            // The document number makes the connection name differ between the threads. With a
            // shared name, the second addDatabase would replace the first thread's connection.
            const QString name = QStringLiteral("istasyon_%1_").arg(document) + fx.prefix();
            {
                // The inner block ends the life of the connection object and the query before
                // removeDatabase runs; Qt warns that the connection is still in use if copies or
                // queries outlive it.
                QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QMYSQL"), name);
                db.setHostName(settings.host);
                db.setPort(settings.port);
                db.setUserName(settings.user);
                db.setPassword(settings.password);
                db.setDatabaseName(database);
                if (!db.open()) {
                    *failure = db.lastError().text();
                } else {
                    QSqlQuery q(db);
                    // In on even lines, out on odd ones; each line then written again with 1 more.
                    for (int line = 1; line <= Lines && failure->isEmpty(); ++line) {
                        for (double quantity : {double(line), double(line + 1)}) {
                            // The question marks stand for direction, document, line, depot and
                            // quantity, in the order bound below. Item 10 is written into the
                            // text, so both threads keep updating the same card and depot sums.
                            q.prepare(QStringLiteral("CALL dp_shareket_iu(13, ?, ?, ?, 0, 0, '2026-12-01', '', '', ?, 10, 'A', 'A', '', "
                                                     "0, 0, 'TL', 1, ?, 20)"));
                            q.addBindValue(line % 2 ? 2 : 1);
                            q.addBindValue(document);
                            q.addBindValue(line);
                            q.addBindValue(depot);
                            q.addBindValue(quantity);
                            // The error text goes out through the pointer and also stops the loop
                            // before the next line; the test thread looks at it after the join.
                            if (!q.exec())
                                *failure = q.lastError().text();
                        }
                    }
                }
                db.close();
            }
            // By now the block above has released the connection object and its query.
            QSqlDatabase::removeDatabase(name);
        };
        QString failure1, failure2;
        // The workers hold references to this function's locals and write to the failure strings,
        // so the function must not be left before both have ended.
        std::thread first(workstation, 1, &failure1);
        std::thread second(workstation, 2, &failure2);
        // Both joins stand before the first check. A failing QVERIFY2 returns at once, and
        // destroying a thread that has not been joined ends the whole program.
        first.join();
        second.join();
        QVERIFY2(failure1.isEmpty(), qPrintable(failure1));
        QVERIFY2(failure2.isEmpty(), qPrintable(failure2));
        // Per document: in 3 + 5 + ... minus out 2 + 4 + ...: +1 per pair of lines.
        double expected = 0;
        for (int line = 1; line <= Lines; ++line)
            expected += (line % 2 ? -1 : 1) * double(line + 1);
        expected *= 2;
        QCOMPARE(scalar(dm, QStringLiteral("SELECT KalanAdet FROM dp_stok WHERE StokId = 10")).toDouble(), expected);
        // The total alone could hide an error in the depot sums, so these are compared with a
        // recount as well.
        const QString kept = keptState(dm);
        StockStore::recount(dm);
        QCOMPARE(keptState(dm), kept);
    }
};

// Barcode labels for goods received.
class TestStockLabels : public QObject
{
    Q_OBJECT
private slots:
    void number_data()
    {
        // A number is a 1, then the item id, then the sequence, each filled with zeros to six
        // digits: 42 and 7 give 1, 000042, 000007. Six is a minimum width, and longer values are
        // written out uncut.
        QTest::addColumn<int>("item");
        QTest::addColumn<int>("sequence");
        QTest::addColumn<QString>("number");
        QTest::newRow("six digits each") << 42 << 7 << QStringLiteral("1000042000007");
        QTest::newRow("longer numbers in full") << 1234567 << 1000001 << QStringLiteral("112345671000001");
    }
    void number()
    {
        QFETCH(int, item);
        QFETCH(int, sequence);
        QFETCH(QString, number);
        QCOMPARE(StockLabels::number(item, sequence), number);
    }

    // Labels continue after the item's largest number; a second run adds nothing; a fractional
    // quantity counts its whole units; outgoing movements get none.
    void createContinuesAndRepeatsNothing()
    {
        VK_REQUIRE_DB();
        TestDb::Fixture fx;
        fx.install();
        fx.loginToCompany();
        TDataModul &dm = fx.dm();
        addItem(dm, 42, QStringLiteral("KK-42"));
        const int depot = addDepot(dm, QStringLiteral("Merkez"));
        StockMovements::write(dm, movement(1, StockMovements::In, depot, 42, 7));
        StockMovements::write(dm, movement(2, StockMovements::In, depot, 42, 3));
        StockMovements::write(dm, movement(3, StockMovements::In, depot, 42, 2.5));
        StockMovements::write(dm, movement(4, StockMovements::Out, depot, 42, 4));
        const int first = movementId(dm, 1);
        // The return value counts the labels added, not the movements handled. This run uses
        // sequences 1 to 7.
        QCOMPARE(StockLabels::create(dm, {first}), 7);
        QCOMPARE(StockLabels::create(dm, {movementId(dm, 2)}), 3);
        QCOMPARE(labelNumbers(dm, movementId(dm, 2)),
                 (QStringList{QStringLiteral("1000042000008"), QStringLiteral("1000042000009"), QStringLiteral("1000042000010")}));
        // Both movements already have as many labels as units, so there is nothing to add.
        QCOMPARE(StockLabels::create(dm, {first, movementId(dm, 2)}), 0);
        // The 2.5 units give two labels, 11 and 12, and the outgoing movement gives none although
        // its id was passed in.
        QCOMPARE(StockLabels::create(dm, {movementId(dm, 3), movementId(dm, 4, 2)}), 2);
        // 7 + 3 + 2 labels.
        QCOMPARE(scalar(dm, QStringLiteral("SELECT COUNT(*) FROM dp_shareket_barkod")).toInt(), 12);

        // The edit window lists the incoming movements, "Barkodsuzlar" only those short of labels.
        StockLabels::MovementFilter f;
        // Missing is judged by whole units too: movement 3 has two labels for 2.5 units and counts
        // as complete. The outgoing movement is not listed either, so the first result is empty.
        f.onlyMissing = true;
        ListQuery l = StockLabels::movementsSource(f);
        QCOMPARE(StockLabels::movementsOf(dm, l.sql, l.binds), QList<int>{});
        // The same source text is run again below, and now finds the one movement that has no
        // labels yet.
        StockMovements::write(dm, movement(5, StockMovements::In, depot, 42, 2));
        QCOMPARE(StockLabels::movementsOf(dm, l.sql, l.binds), QList<int>{movementId(dm, 5)});

        // A number given by hand is passed over by the creation, and may not be given twice.
        const int label = scalar(dm, QStringLiteral("SELECT BarkodId FROM dp_shareket_barkod WHERE BarkodNo = '1000042000001'")).toInt();
        // Gives the first label a number just past the largest, which is 12. The next creation
        // therefore starts at 14; without this step it would have started at 13.
        StockLabels::renumber(dm, label, QStringLiteral("1000042000013"));
        QCOMPARE(StockLabels::create(dm, {movementId(dm, 5)}), 2);
        QCOMPARE(labelNumbers(dm, movementId(dm, 5)), (QStringList{QStringLiteral("1000042000014"), QStringLiteral("1000042000015")}));
        // Sequence 8 still belongs to the first label of movement 2.
        QCOMPARE(refusalOf([&] { StockLabels::renumber(dm, label, QStringLiteral("1000042000008")); }), StockLabels::takenText());
    }

    // Another workstation made the labels a moment before: this run waits for it, counts them
    // and makes no second set.
    void otherWorkstationFirst()
    {
        VK_REQUIRE_DB();
        TestDb::Fixture fx;
        fx.install();
        fx.loginToCompany();
        TDataModul &dm = fx.dm();
        addItem(dm, 42, QStringLiteral("KK-42"));
        const int depot = addDepot(dm, QStringLiteral("Merkez"));
        StockMovements::write(dm, movement(1, StockMovements::In, depot, 42, 2));
        const int id = movementId(dm, 1);
        // Puts in two complete labels for the two units received, with the very numbers this item
        // would get first. The table is named with its database, so the statement does not depend
        // on which database is selected.
        OtherWorkstation other(fx, QStringLiteral("INSERT INTO ") + fx.companyDb()
                                       + QStringLiteral(".dp_shareket_barkod (SHareketId, StokId, BarkodNo, SiraNo) "
                                                        "VALUES (?, 42, '1000042000001', 1), (?, 42, '1000042000002', 2)"),
                               {id, id});
        QVERIFY2(other.started(), qPrintable(other.failure()));
        // Called before other.finish(), while the other workstation is still part of the scene.
        // Both units are already covered, so the count of new labels is 0.
        QCOMPARE(StockLabels::create(dm, {id}), 0);
        other.finish();
        // Exactly the two labels of the other workstation, so neither a repeated nor a continued
        // set was added.
        QCOMPARE(labelNumbers(dm, id), (QStringList{QStringLiteral("1000042000001"), QStringLiteral("1000042000002")}));
    }
};

// Stock cards, depots and the code blocks.
class TestStockCards : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test runs this after each test function and data row. The current settings are shared by
    // the whole program, so the automatic code switched on in one test would otherwise carry over
    // into the next.
    void cleanup() { Settings::setCurrent({}); }

    void saveChecksCodeAndBarcode()
    {
        VK_REQUIRE_DB();
        TestDb::Fixture fx;
        fx.install();
        fx.loginToCompany();
        TDataModul &dm = fx.dm();
        StockStore::Card a = StockStore::newCard(dm);
        a.code = QStringLiteral("A1");
        a.name = QStringLiteral("Kapı Kilidi");
        a.barcode = QStringLiteral("8690001");
        a.sale = {100, 110, 120};
        // The id is put back into the card, so that later saves change this card and the barcode
        // check can leave it out.
        a.id = StockStore::save(dm, a).id;
        StockStore::Card b = StockStore::newCard(dm);
        b.code = QStringLiteral("B1");
        b.name = QStringLiteral("Halat");
        b.id = StockStore::save(dm, b).id;
        StockStore::Card c = StockStore::newCard(dm);
        c.code = QStringLiteral("C1");
        c.name = QStringLiteral("Buton");
        // Empty barcodes repeat.
        c.id = StockStore::save(dm, c).id;
        QVERIFY(c.id > 0);
        QCOMPARE(StockStore::load(dm, a.id)->sale[2], 120.0);

        // Gives the field that save reports as taken, or -1 when the card was saved. The card is
        // passed by value, so a save here does not touch the caller's copy.
        const auto taken = [&](StockStore::Card card) -> int {
            try {
                StockStore::save(dm, card);
            } catch (const StockStore::Taken &t) {
                return t.field();
            }
            return -1;
        };
        StockStore::Card copy = StockStore::newCard(dm);
        copy.code = QStringLiteral("A1");
        copy.name = QStringLiteral("Kopya");
        QCOMPARE(taken(copy), int(StockStore::Taken::Code));
        // An existing card is checked for its barcode too, leaving itself out.
        b.barcode = QStringLiteral(" 8690001 ");
        // The spaces typed around the barcode do not make it a different one.
        QCOMPARE(taken(b), int(StockStore::Taken::Barcode));
        a.name = QStringLiteral("Kapı Kilidi 2");
        // Card a keeps its own code and barcode, and neither counts as taken.
        QCOMPARE(taken(a), -1);
        // Another card's code on an existing card: the server's key refuses it.
        b.barcode.clear();
        b.code = QStringLiteral("A1");
        QCOMPARE(taken(b), int(StockStore::Taken::Code));
        // Cards b and c. An empty barcode is stored as NULL, and the refused saves of b left its
        // row as it was. Ids up to 3 are kept out of the count.
        QCOMPARE(scalar(dm, QStringLiteral("SELECT COUNT(*) FROM dp_stok WHERE Barkod IS NULL AND StokId > 3")).toInt(), 2);
    }

    // A renamed code reaches the card's own invoice lines that show the old code, nothing else.
    void renamedCodeReachesInvoiceLines()
    {
        VK_REQUIRE_DB();
        TestDb::Fixture fx;
        fx.install();
        fx.loginToCompany();
        TDataModul &dm = fx.dm();
        addItem(dm, 10, QStringLiteral("A1"));
        addItem(dm, 11, QStringLiteral("X"));
        // Three cases in one insert: the card's own line with the current code, its own line with
        // a different text, and another card's line that happens to show the same code. Only the
        // first may change.
        exec(dm, QStringLiteral("INSERT INTO ch_faturadetay (FaturaId, StokId, StokKodu) VALUES (1, 10, 'A1'), (1, 10, 'ESKI'), "
                                "(2, 11, 'A1')"));
        StockStore::Card card = *StockStore::load(dm, 10);
        card.code = QStringLiteral("A2");
        StockStore::save(dm, card);
        Query q = dm.newCompanyQuery();
        // Read in the order of insertion, so each result lines up with its case above.
        q.exec(QStringLiteral("SELECT StokKodu FROM ch_faturadetay ORDER BY FaturaDetayId"));
        QStringList codes;
        while (q.next())
            codes << q.value(0).toString();
        QCOMPARE(codes, (QStringList{QStringLiteral("A2"), QStringLiteral("ESKI"), QStringLiteral("A1")}));
    }

    // The counter of automatic stock codes follows a saved code's trailing digits.
    void counterAdvancesByTrailingDigits()
    {
        VK_REQUIRE_DB();
        TestDb::Fixture fx;
        fx.install();
        fx.loginToCompany();
        TDataModul &dm = fx.dm();
        // The settings are loaded first, so the copy changed below holds the whole row and differs
        // in one key only.
        QVERIFY(Settings::load(dm));
        ProgramSettings s = Settings::current();
        s.row.insert(QStringLiteral("OtoStokKod"), 1);
        Settings::setCurrent(s);
        Query q = dm.newCompanyQuery();
        // The counter is kept in the central settings table, not in the company's database.
        q.exec(QStringLiteral("UPDATE ") + dm.central(QStringLiteral("ayarlar")) + QStringLiteral(" SET SonStokKod = 5"));
        QCOMPARE(StockStore::newCard(dm).code, QStringLiteral("5"));
        StockStore::Card card = StockStore::newCard(dm);
        card.code = QStringLiteral("STK-0012");
        card.name = QStringLiteral("Kabin Lambası");
        StockStore::save(dm, card);
        // The digits at the end of STK-0012 are read as 12, which is past the counter's 5, so the
        // next proposal is 13. The prefix and the zeros are not carried into it.
        QCOMPARE(StockStore::newCard(dm).code, QStringLiteral("13"));
    }

    // Master data in use stays; the refusal names where it is used.
    void removeRefusedWhileUsed()
    {
        VK_REQUIRE_DB();
        TestDb::Fixture fx;
        fx.install();
        fx.loginToCompany();
        TDataModul &dm = fx.dm();
        addItem(dm, 10, QStringLiteral("A"));
        addItem(dm, 11, QStringLiteral("B"));
        addItem(dm, 12, QStringLiteral("C"));
        const int used = addDepot(dm, QStringLiteral("Merkez"));
        const int transfer = addDepot(dm, QStringLiteral("Araç"));
        const int unused = addDepot(dm, QStringLiteral("Boş"));
        StockMovements::write(dm, movement(1, StockMovements::In, used, 10, 2));
        // The row names one depot as DepoId and the other as VirmanId, so that each way of using a
        // depot is covered.
        exec(dm, QStringLiteral("INSERT INTO dp_dhdetay (DHareketId, DepoId, VirmanId, StokId) VALUES (1, ?, ?, 10)"), {used, transfer});
        // A non-stock repair carries a repair definition's id in StokId: not a use of card 11.
        exec(dm, QStringLiteral("INSERT INTO arzbkm_detay (ArzBkmId, KayitTipi, StokId) VALUES (1, 1, 11), (1, 0, 12)"));

        // Card 2 is refused with a text of its own, which names no places of use.
        QCOMPARE(refusalOf([&] { StockStore::remove(dm, 2); }), StockStore::serviceItemText());
        // The sentence lists only the places where something was found, each with its count.
        QCOMPARE(refusalOf([&] { StockStore::remove(dm, 10); }),
                 QStringLiteral("Bu stok kartı 1 stok hareketinde ve 1 irsaliye satırında kullanılıyor; silinemez."));
        QCOMPARE(refusalOf([&] { StockStore::remove(dm, 12); }),
                 QStringLiteral("Bu stok kartı 1 servis fişi satırında kullanılıyor; silinemez."));
        // Nothing else refers to card 11, so this call really deletes it.
        QCOMPARE(refusalOf([&] { StockStore::remove(dm, 11); }), QString());
        QCOMPARE(refusalOf([&] { Depots::remove(dm, used); }),
                 QStringLiteral("Bu depo 1 stok hareketinde ve 1 irsaliye satırında kullanılıyor; silinemez."));
        // Being the other depot of a transfer is enough to keep a depot, even without any
        // movement.
        QCOMPARE(refusalOf([&] { Depots::remove(dm, transfer); }),
                 QStringLiteral("Bu depo 1 irsaliye satırında kullanılıyor; silinemez."));
        QCOMPARE(refusalOf([&] { Depots::remove(dm, unused); }), QString());
        // Card 10 is still there and card 11 is gone.
        QCOMPARE(scalar(dm, QStringLiteral("SELECT COUNT(*) FROM dp_stok WHERE StokId IN (11, 10)")).toInt(), 1);
        // Of the three depots only the unused one was deleted.
        QCOMPARE(scalar(dm, QStringLiteral("SELECT COUNT(*) FROM dp_depo")).toInt(), 2);
    }

    void depotOfStaffTakesTheName()
    {
        VK_REQUIRE_DB();
        TestDb::Fixture fx;
        fx.install();
        fx.loginToCompany();
        TDataModul &dm = fx.dm();
        exec(dm, QStringLiteral("INSERT INTO personel (PerId, AdiSoyadi) VALUES (7, 'Ali Yılmaz')"));
        Depots::Depot d;
        d.staffId = 7;
        d.name = QStringLiteral("yazılan");
        // The staff member's name wins over the typed one, which is not kept.
        QCOMPARE(Depots::load(dm, Depots::save(dm, d)).name, QStringLiteral("Ali Yılmaz"));
        // With neither staff nor name, it is the name that is asked for.
        QCOMPARE(refusalOf([&] { Depots::save(dm, Depots::Depot{}); }), QStringLiteral("Depo Adı Giriniz!"));
        // No staff row has id 99. The typed name is still filled in, but it does not stand in for
        // the missing person.
        d.staffId = 99;
        QCOMPARE(refusalOf([&] { Depots::save(dm, d); }), QStringLiteral("Personel Seçiniz!"));
    }

    void priceOperations_data()
    {
        // The results start from a price of 200, so 10 percent is 20 and 25 percent is 50. The
        // numbers are given as typed, with a decimal comma.
        QTest::addColumn<int>("op");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<double>("after");
        using Op = StockStore::PriceOp;
        QTest::newRow("Sabit Rakam") << int(Op::Set) << QStringLiteral("150") << 150.0;
        QTest::newRow("Artır") << int(Op::Add) << QStringLiteral("5,5") << 205.5;
        QTest::newRow("Artır (%) 10") << int(Op::AddPercent) << QStringLiteral("10") << 220.0;
        QTest::newRow("Düşür 12,5") << int(Op::Subtract) << QStringLiteral("12,5") << 187.5;
        QTest::newRow("Düşür(%) 25") << int(Op::SubtractPercent) << QStringLiteral("25") << 150.0;
    }
    // The rule in C++ and the bulk update on the server give the same price, for the chosen
    // cards only.
    void priceOperations()
    {
        QFETCH(int, op);
        QFETCH(QString, typed);
        QFETCH(double, after);
        const std::optional<double> v = StockStore::parseNumber(typed);
        // Must come before the value is used below, as text that is no number leaves it empty.
        QVERIFY(v);
        QCOMPARE(StockStore::applyPriceOp(200, StockStore::PriceOp(op), *v), after);
        VK_REQUIRE_DB();
        TestDb::Fixture fx;
        fx.install();
        fx.loginToCompany();
        TDataModul &dm = fx.dm();
        addItem(dm, 10, QStringLiteral("A"));
        addItem(dm, 11, QStringLiteral("B"));
        // Both cards get the same purchase and sale price, so a change that reaches the wrong card
        // or the wrong price shows up.
        exec(dm, QStringLiteral("UPDATE dp_stok SET Alis = 200, Satis2 = 200"));
        StockStore::BulkChange change;
        // Only the purchase price and the VAT rate are set; what is left unset in the change must
        // stay as it is on the card.
        change.purchase = StockStore::PriceChange{StockStore::PriceOp(op), *v};
        change.vat = 8;
        QCOMPARE(StockStore::bulkUpdate(dm, {10}, change), 1);
        QCOMPARE(scalar(dm, QStringLiteral("SELECT Alis FROM dp_stok WHERE StokId = 10")).toDouble(), after);
        // The VAT rate is now 8, while the sale price is still 200.
        QCOMPARE(scalar(dm, QStringLiteral("SELECT CONCAT(Kdv, '/', Satis2) FROM dp_stok WHERE StokId = 10")).toString(), QStringLiteral("8/200"));
        QCOMPARE(scalar(dm, QStringLiteral("SELECT Alis FROM dp_stok WHERE StokId = 11")).toDouble(), 200.0);
    }

    // Such text gives no value at all instead of 0, so a caller can tell a typing error from a
    // real zero.
    void notNumbersAreNotTaken()
    {
        for (const QString &t : {QString(), QStringLiteral("abc"), QStringLiteral("1,2,3"), QStringLiteral("--1")})
            QVERIFY2(!StockStore::parseNumber(t), qPrintable(t));
    }

    // The code blocks: proposals, duplicates, deletes and pasting.
    void codeBlocks()
    {
        // A block is written as id, parent id, level, code and name, with parent 0 at the top
        // level. Codes are joined without a separator, whereas names get a slash between them and
        // an empty name is left out together with its slash.
        QCOMPARE(StockCodes::joinedCode({{1, 0, 1, QStringLiteral("01"), QStringLiteral("Kapı")},
                                         {2, 1, 2, QStringLiteral("A"), QString()},
                                         {3, 2, 3, QStringLiteral("07"), QStringLiteral("Kilit")}}),
                 QStringLiteral("01A07"));
        QCOMPARE(StockCodes::joinedName({{1, 0, 1, QStringLiteral("01"), QStringLiteral("Kapı")},
                                         {2, 1, 2, QStringLiteral("A"), QString()},
                                         {3, 2, 3, QStringLiteral("07"), QStringLiteral("Kilit")}}),
                 QStringLiteral("Kapı / Kilit"));
        VK_REQUIRE_DB();
        TestDb::Fixture fx;
        fx.install();
        fx.loginToCompany();
        TDataModul &dm = fx.dm();
        // With no blocks yet, the proposal starts at 1.
        QCOMPARE(StockCodes::proposedCode(dm, 1, 0), QStringLiteral("1"));
        const int top = StockCodes::save(dm, {0, 0, 1, QStringLiteral("01"), QStringLiteral("Kapı")});
        StockCodes::save(dm, {0, 0, 1, QStringLiteral("02"), QStringLiteral("Kabin")});
        StockCodes::save(dm, {0, top, 2, QStringLiteral("A9"), QStringLiteral("Kilit")});
        // The number at the end grows and the letters before it stay.
        QCOMPARE(StockCodes::proposedCode(dm, 2, top), QStringLiteral("A10"));
        StockCodes::save(dm, {0, top, 2, QStringLiteral("A10"), QStringLiteral("Menteşe")});
        // The largest code is found by number: as text A9 sorts after A10, and the proposal would
        // be A10 once more.
        QCOMPARE(StockCodes::proposedCode(dm, 2, top), QStringLiteral("A11"));
        // The leading zero is kept, so 02 is followed by 03 and not by 3.
        QCOMPARE(StockCodes::proposedCode(dm, 1, 0), QStringLiteral("03"));
        // A code may occur once under the same parent. Under another parent it is allowed, which
        // the pasting below relies on.
        QCOMPARE(refusalOf([&] { StockCodes::save(dm, {0, top, 2, QStringLiteral("A9"), QStringLiteral("Başka")}); }),
                 QStringLiteral("Girmiş olduğunuz Stok Grup kodu kullanılmaktadır! Kayıtlarınızı kontrol ediniz!"));
        QCOMPARE(refusalOf([&] { StockCodes::save(dm, {0, top, 2, QString(), QStringLiteral("Başka")}); }),
                 QStringLiteral("Stok Grup Kodu Giriniz!"));
        // Two blocks hang below this one, so it has to stay.
        QCOMPARE(refusalOf([&] { StockCodes::remove(dm, top); }),
                 QStringLiteral("Silmek istediğiniz Stok Üst Grup kaydı ile ilişkili kayıtlar bulunduğu için Stok Üst Grup kaydı silinemez! \r"));
        // Pasting the two level-2 blocks under "02" and again: the second time adds nothing.
        const int second = StockCodes::blocks(dm, 1, 0).at(1).id;
        // Read once and used for both pastes, so the second one offers the same two blocks again.
        // The return value counts the blocks added.
        const QList<StockCodes::Block> copied = StockCodes::blocks(dm, 2, top);
        QCOMPARE(StockCodes::paste(dm, copied, 2, second), 2);
        QCOMPARE(StockCodes::paste(dm, copied, 2, second), 0);
        QCOMPARE(StockCodes::blocks(dm, 2, second).size(), 2);
        // Complete paths: the two blocks under each top block.
        QCOMPARE(scalar(dm, QStringLiteral("SELECT COUNT(*) FROM dp_stokkod_tanim_vw")).toInt(), 4);
        // Ordered as text, so 01A10 comes before 01A9.
        QCOMPARE(scalar(dm, QStringLiteral("SELECT Kodu FROM dp_stokkod_tanim_vw ORDER BY Kodu LIMIT 1")).toString(), QStringLiteral("01A10"));
    }
};

// Classes with Q_OBJECT that are declared in a .cpp file need the generated moc file included
// after them, which is why it stands at the end.
VK_TEST(TestStockRemaining)
VK_TEST(TestStockLabels)
VK_TEST(TestStockCards)
#include "tst_Stock.moc"
