/*
 * Checks how WindowPlacement::place() fits a stored window rectangle into the available screen
 * area, leaving room for the window frame around it. The data function lists stored rectangles
 * with the place expected for them. The test then requires that the framed window lies inside the
 * area and that placing the result again changes nothing.
 */
#include <QTest>

#include "frame/WindowPlacement.h"
#include "support/TestRegistry.h"

class TestWindowPlacement : public QObject
{
    Q_OBJECT
private slots:
    void placedRect_data()
    {
        QTest::addColumn<QRect>("stored");
        QTest::addColumn<QRect>("available");
        QTest::addColumn<QMargins>("frame");
        QTest::addColumn<QRect>("placed");
        const QRect screen(0, 0, 1600, 1000);
        // QMargins takes left, top, right, bottom, so the title bar's 24 is the top margin.
        const QMargins frame(4, 24, 4, 4); // borders and a title bar
        QTest::newRow("fits: kept exactly") << QRect(100, 120, 400, 300) << screen << frame << QRect(100, 120, 400, 300);
        QTest::newRow("title bar above the top") << QRect(100, 10, 400, 300) << screen << frame << QRect(100, 24, 400, 300);
        // The right edge is pulled in by the window and its border: 1600 - 4 - 400 = 1196.
        QTest::newRow("right of a smaller screen") << QRect(2000, 100, 400, 300) << screen << frame << QRect(1196, 100, 400, 300);
        // Same rule downwards: 1000 - 4 - 300 = 696.
        QTest::newRow("below the bottom") << QRect(100, 900, 400, 300) << screen << frame << QRect(100, 696, 400, 300);
        // A window too large for the screen shrinks to what the frame leaves: 1600 - 4 - 4 = 1592
        // and 1000 - 24 - 4 = 972.
        QTest::newRow("larger than the screen") << QRect(0, 0, 2000, 1500) << screen << frame << QRect(4, 24, 1592, 972);
        QTest::newRow("frame not known yet") << QRect(0, 0, 400, 300) << screen << QMargins() << QRect(0, 0, 400, 300);
        QTest::newRow("second screen to the right") << QRect(1700, 50, 400, 300) << QRect(1600, 0, 1280, 1000) << QMargins()
                                                    << QRect(1700, 50, 400, 300);
        QTest::newRow("second screen gone, back on the first") << QRect(1700, 50, 400, 300) << screen << QMargins()
                                                               << QRect(1200, 50, 400, 300);
        // Screen coordinates may be negative: -1280 plus the left border of 4 gives -1276.
        QTest::newRow("screen to the left of the primary") << QRect(-1300, 100, 400, 300) << QRect(-1280, 0, 1280, 1024)
                                                           << frame << QRect(-1276, 100, 400, 300);
        // The area starts at 32, below the panel, so the top is 32 + 24 = 56.
        QTest::newRow("panel at the top of the screen") << QRect(100, 20, 400, 300) << QRect(0, 32, 1600, 968) << frame
                                                        << QRect(100, 56, 400, 300);
    }
    void placedRect()
    {
        QFETCH(QRect, stored);
        QFETCH(QRect, available);
        QFETCH(QMargins, frame);
        QFETCH(QRect, placed);
        const QRect result = WindowPlacement::place(stored, available, frame);
        QCOMPARE(result, placed);
        QVERIFY(available.contains(result.marginsAdded(frame)));
        // Stored again and reopened, the window stays where it is.
        QCOMPARE(WindowPlacement::place(result, available, frame), result);
    }
};

VK_TEST(TestWindowPlacement)
#include "tst_WindowPlacement.moc"
