/*
 * Drives the report designer window with real mouse, key, drop and dialog input and checks the
 * template, the selection and the undo stack it leaves behind. Helpers build small templates and a
 * sample invoice, turn band lists into letter strings and back, and replay drags and drops on the
 * view's viewport. A test typically shows a designer, fixes zoom and grid so that positions in a
 * band map predictably to pixels, acts on it, then looks the objects up again by name. Modal
 * dialogs block their caller, so their answers are queued before the action that opens them. The
 * mouse test builds on itself: each position follows from the step before, so changing one number
 * shifts all that come after it.
 */
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFile>
#include <QFileDialog>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QLineEdit>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <QUndoStack>
#include <QWheelEvent>

#include "frame/Catalogue.h"
#include "frame/Dialogs.h"
#include "frame/platform/ProgramFolder.h"
#include "reporting/engine/DefaultTemplates.h"
#include "reporting/engine/Expression.h"
#include "reporting/engine/Renderer.h"
#include "reporting/engine/ui/DataPanel.h"
#include "reporting/engine/ui/DesignerScene.h"
#include "reporting/engine/ui/DesignerView.h"
#include "reporting/engine/ui/PropertyPanel.h"
#include "reporting/engine/ui/ReportDesigner.h"
#include "support/ModalHelper.h"
#include "support/ScriptedDialogs.h"
#include "support/Screenshot.h"
#include "support/TestRegistry.h"

using Report::Band;
using Report::BandType;
using Report::ObjectType;
using Report::ReportObject;
using Report::ReportTemplate;

namespace {

// The invoice's data sets as the invoice print hands them over: one header row and its lines.
Report::DataSets invoiceData()
{
    Report::DataSet head(QStringLiteral("FaturaSabit"),
                         {QStringLiteral("FaturaId"), QStringLiteral("FaturaNo"), QStringLiteral("Tarih"), QStringLiteral("Saat"),
                          QStringLiteral("Unvani"), QStringLiteral("Adres"), QStringLiteral("IlceAdi"), QStringLiteral("IlAdi"),
                          QStringLiteral("VDaire"), QStringLiteral("VNo"), QStringLiteral("AraToplam"), QStringLiteral("IndirimTutar"),
                          QStringLiteral("KdvToplam"), QStringLiteral("GenelToplam"), QStringLiteral("YaziIleTutar")});
    // The totals agree with the line rows below: 1700 + 1500 + 1000 = 4200, 20 percent tax is 840,
    // together 5040. Keep them in step when a row changes.
    head.addRow({7, QStringLiteral("VKR2026000041"), QDate(2026, 3, 14), QStringLiteral("10:30"), QStringLiteral("Yıldız Apartmanı Yönetimi"),
                 QStringLiteral("Bağdat Cad. No: 12"), QStringLiteral("Kadıköy"), QStringLiteral("İstanbul"), QStringLiteral("Kadıköy"),
                 QStringLiteral("1234567890"), 4200.0, 0.0, 840.0, 5040.0, QStringLiteral("Beşbinkırk TL")});
    head.setCaption(QStringLiteral("Unvani"), QStringLiteral("Ünvanı"));
    head.setCaption(QStringLiteral("GenelToplam"), QStringLiteral("Genel Toplam"));
    head.setHidden(QStringLiteral("FaturaId"), true);
    Report::DataSet lines(QStringLiteral("FaturaDetay"),
                          {QStringLiteral("FaturaId"), QStringLiteral("StokKodu"), QStringLiteral("StokAdi"), QStringLiteral("Adet"),
                           QStringLiteral("StokBirim"), QStringLiteral("BirimFiyatTL"), QStringLiteral("KdvOran"), QStringLiteral("AraToplam"),
                           QStringLiteral("Tarih")});
    // The value types matter, not just the values: a double makes a dropped field a number field
    // and a QDate makes it a date field, which fieldDrop checks through the format.
    lines.addRow({7, QStringLiteral("KAP-01"), QStringLiteral("Kapı kilidi"), 2.0, QStringLiteral("Adet"), 850.0, 20, 1700.0, QDate(2026, 3, 1)});
    lines.addRow({7, QStringLiteral("HLT-12"), QStringLiteral("Halat 12 mm"), 25.0, QStringLiteral("m"), 60.0, 20, 1500.0, QDate(2026, 3, 2)});
    lines.addRow({7, QStringLiteral("ISC"), QStringLiteral("İşçilik"), 1.0, QStringLiteral("Saat"), 1000.0, 20, 1000.0, QDate(2026, 3, 3)});
    lines.setCaption(QStringLiteral("StokAdi"), QStringLiteral("Stok Adı"));
    // fieldDrop expects this caption as the text when the field lands on the column header.
    lines.setCaption(QStringLiteral("BirimFiyatTL"), QStringLiteral("Birim Fiyat"));
    // Ties the lines to the header row through FaturaId, which is 7 on both sides.
    lines.setMaster(QStringLiteral("FaturaSabit"), QStringLiteral("FaturaId"), QStringLiteral("FaturaId"));
    Report::DataSets sets;
    sets.add(head);
    sets.add(lines);
    return sets;
}

// Sets name, rectangle and text; type, font, frame and the rest stay at the defaults of
// ReportObject. The rectangle is in millimetres from the top left corner of the band.
ReportObject box(const QString &name, const QRectF &rect, const QString &text = QString())
{
    ReportObject o;
    o.name = name;
    o.rect = rect;
    o.text = text;
    return o;
}

// A title band with two boxes over a master band with none.
ReportTemplate twoBands()
{
    ReportTemplate t;
    t.name = QStringLiteral("Deneme");
    Band title;
    title.type = BandType::ReportTitle;
    title.name = QStringLiteral("Baslik");
    title.height = 30;
    // The first box is off the 2.5 mm grid on purpose of the checks: snapping,
    // tenth-of-a-millimetre steps and paste offsets give results that differ from a box already on
    // the grid.
    title.objects << box(QStringLiteral("Kutu"), QRectF(12.3, 4.1, 20, 5), QStringLiteral("[FaturaSabit.\"Unvani\"]"))
                  << box(QStringLiteral("Diger"), QRectF(60, 10, 20, 5), QStringLiteral("Sabit"));
    Band rows;
    rows.type = BandType::MasterData;
    rows.name = QStringLiteral("Satir");
    rows.height = 10;
    rows.dataSet = QStringLiteral("FaturaDetay");
    t.bands << title << rows;
    return t;
}

// Band layouts written as letters: T title, H page header, C column header, G group header,
// M master, D detail, F group footer, S summary, P page footer.
BandType bandOf(QChar c)
{
    // Any letter without a case of its own gives a page footer, 'P' included.
    switch (c.unicode()) {
    case 'T': return BandType::ReportTitle;
    case 'H': return BandType::PageHeader;
    case 'C': return BandType::ColumnHeader;
    case 'G': return BandType::GroupHeader;
    case 'M': return BandType::MasterData;
    case 'D': return BandType::DetailData;
    case 'F': return BandType::GroupFooter;
    case 'S': return BandType::Summary;
    default: return BandType::PageFooter;
    }
}

// Names each band after its place in the string, B0, B1 and so on, so a test can still tell which
// band is which after sorting. "TMP" gives a title B0, a master B1 and a page footer B2.
ReportTemplate layout(const QString &letters)
{
    ReportTemplate t;
    for (int i = 0; i < letters.size(); ++i) {
        Band b;
        b.type = bandOf(letters.at(i));
        b.name = QStringLiteral("B%1").arg(i);
        t.bands << b;
    }
    return t;
}

QString lettersOf(const ReportTemplate &t)
{
    // The letters and the types below are parallel lists: the letter at i stands for types[i].
    // They must keep the same order and length as each other, and the loop bound 9 goes with them.
    // A band type outside the list would add no letter.
    const QString codes = QStringLiteral("THCGMDFSP");
    const BandType types[] = {BandType::ReportTitle, BandType::PageHeader, BandType::ColumnHeader, BandType::GroupHeader, BandType::MasterData,
                              BandType::DetailData,  BandType::GroupFooter, BandType::Summary, BandType::PageFooter};
    QString out;
    for (const Band &b : t.bands)
        for (int i = 0; i < 9; ++i)
            if (types[i] == b.type)
                out += codes.at(i);
    return out;
}

// Searches the bands from the top and returns the first object of that name, or null. The band
// index is written only on a match, so callers preset it. The pointer leads into the template's
// own lists and is good only until they change, hence the fresh lookup after each edit.
const ReportObject *object(const ReportTemplate &t, const QString &name, int *band = nullptr)
{
    for (int b = 0; b < t.bands.size(); ++b)
        for (const ReportObject &o : t.bands.at(b).objects)
            if (o.name == name) {
                if (band)
                    *band = b;
                return &o;
            }
    return nullptr;
}

// Replays a press, eight moves and a release. The moves divide the way evenly, so 80 pixels become
// steps of 10, and the eighth lands exactly on the end point before the button goes up. Modifiers
// go with press and release; the moves carry none.
void drag(QWidget *viewport, QPoint from, QPoint to, Qt::KeyboardModifiers modifiers = {})
{
    QTest::mousePress(viewport, Qt::LeftButton, modifiers, from);
    const int steps = 8;
    for (int i = 1; i <= steps; ++i)
        QTest::mouseMove(viewport, from + (to - from) * i / steps);
    QTest::mouseRelease(viewport, Qt::LeftButton, modifiers, to);
}

void sendDrop(QWidget *viewport, const QPoint &at, QMimeData *mime)
{
    // The events are sent straight to the viewport, because a real drag would run an event loop of
    // its own. Enter, move and drop come in the order Qt delivers them, since a widget that has
    // not accepted the enter gets no drop in a real drag. The mime data stays the caller's to
    // delete.
    QDragEnterEvent enter(at, Qt::CopyAction, mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(viewport, &enter);
    QDragMoveEvent move(at, Qt::CopyAction, mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(viewport, &move);
    QDropEvent drop(QPointF(at), Qt::CopyAction, mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(viewport, &drop);
}

// Types a path into a file dialog (the focused name field) and presses its button.
void typeFileName(QFileDialog *dialog, const QString &path)
{
    // This is the object name of the name field in Qt's own file dialog. QVERIFY returns from this
    // helper only; it marks the test failed but does not leave the calling test function.
    auto *name = dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
    QVERIFY(name);
    name->setText(path);
    // QFileDialog::accept() is protected, so it is called as a slot by name. The direct connection
    // runs it at once, before this helper returns.
    QMetaObject::invokeMethod(dialog, "accept", Qt::DirectConnection);
}

// An unknown name gives a rectangle of negative size that no test expects, so the comparison fails
// with readable values instead of following a null pointer.
QRectF rectOf(const ReportDesigner &d, const QString &name)
{
    const ReportObject *o = object(d.report(), name);
    return o ? o->rect : QRectF(-1, -1, -1, -1);
}

} // namespace

// Qt Test runs the private slots in the order they are declared, initTestCase() first, and calls a
// slot once per row where a _data slot of the same name fills a table. The tests build their own
// designers, so they don't depend on each other's templates.
class TestReportDesigner : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        // Window positions and exports go to a program folder of the test's own.
        QVERIFY(m_home.isValid());
        // Has to happen before a designer is created, so that nothing is written to the real
        // program folder.
        ProgramFolder::set(m_home.path());
        // The expected messages and default names in the tests are the Turkish ones, so they hold
        // only with this language loaded.
        Catalogue::instance().load(qEnvironmentVariable("VINKORAL_SOURCE_DIR") + u'/', QStringLiteral("Turkish"));
    }

    // The band order the layout and the designer rely on.
    void bandInsertIndex_data()
    {
        // near is the index of the chosen band, -1 for none. expected is the index the new band
        // would get, from 0 up to the number of bands, where the last value means appending.
        QTest::addColumn<QString>("bands");
        QTest::addColumn<QChar>("type");
        QTest::addColumn<int>("near");
        QTest::addColumn<int>("expected");
        QTest::newRow("title goes first") << "MDP" << QChar(u'T') << -1 << 0;
        QTest::newRow("column header after page header") << "THMP" << QChar(u'C') << -1 << 2;
        QTest::newRow("summary before page footer") << "TMDP" << QChar(u'S') << -1 << 3;
        QTest::newRow("page footer last") << "TMS" << QChar(u'P') << -1 << 3;
        // Bands are T0 G1 M2 D3 F4 S5 P6: a new master goes behind the whole first section, footer
        // included, and before the summary at 5.
        QTest::newRow("master after all data bands") << "TGMDFSP" << QChar(u'M') << -1 << 5;
        // The chosen band 3 is the second master, so the header takes index 3 and pushes that
        // master to 4. The next row reaches the same place with no choice, through the last
        // master.
        QTest::newRow("group header right before its master") << "TMDMP" << QChar(u'G') << 3 << 3;
        QTest::newRow("group header, no band chosen: last master") << "TMDMP" << QChar(u'G') << -1 << 3;
        // The chosen master is at 1 and has details at 2 and 3, so the new detail takes 4, ahead
        // of the group footer standing there.
        QTest::newRow("detail after the master's details") << "TMDDFMP" << QChar(u'D') << 1 << 4;
        QTest::newRow("detail chosen through a group footer") << "TGMDFSP" << QChar(u'D') << 4 << 4;
        // Choosing the detail at 3 picks the master at 2. The new footer takes 4, the place right
        // behind the details, and the older footer moves outward to 5.
        QTest::newRow("group footer innermost: before the outer footers") << "TGMDFMP" << QChar(u'F') << 3 << 4;
        // The header at 0 belongs to the master at 2. The new header goes directly before that
        // master, which makes it the innermost group.
        QTest::newRow("group header chosen through its own header") << "GGMD" << QChar(u'G') << 0 << 2;
        // With no section to join, the detail goes where data bands belong, between the title and
        // the summary.
        QTest::newRow("detail without any master") << "TSP" << QChar(u'D') << -1 << 1;
        QTest::newRow("empty report") << "" << QChar(u'M') << -1 << 0;
    }

    void bandInsertIndex()
    {
        QFETCH(QString, bands);
        QFETCH(QChar, type);
        QFETCH(int, near);
        QFETCH(int, expected);
        // Only the position is worked out here; nothing is inserted into the template.
        QCOMPARE(layout(bands).bandInsertIndex(bandOf(type), near), expected);
    }

    void sortBandsKeepsDataBandOrder()
    {
        // Page bands move to their places; the two master sections keep their inner order.
        ReportTemplate t = layout(QStringLiteral("PGMDSFTMDHC"));
        // The summary B4 stands between the first section's detail and its footer, and the title
        // B6 between the two sections. Taking them out must leave the data bands as G M D F M D.
        t.sortBands();
        QCOMPARE(lettersOf(t), QStringLiteral("THCGMDFMDSP"));
        QCOMPARE(t.bands.at(3).name, QStringLiteral("B1"));   // the group header still leads the first master
        QCOMPARE(t.bands.at(7).name, QStringLiteral("B7"));
        // Sorted, the bands are T0 H1 C2 G3 M4 D5 F6 M7 D8 S9 P10. The group header at 3 looks
        // down to its master at 4, the footer at 6 looks up to the same one, the detail at 8
        // belongs to 7, and the title has none, which is -1.
        QCOMPARE(t.sectionMaster(3), 4);
        QCOMPARE(t.sectionMaster(6), 4);
        QCOMPARE(t.sectionMaster(8), 7);
        QCOMPARE(t.sectionMaster(0), -1);
    }

    // Group bands added in the designer pair up as the layout reads them: a header added later is
    // the inner group, and its footer closes it before the outer group's footer.
    void groupsMadeInTheDesignerPrintInPairs()
    {
        // Region A has three rows in two places, T1 twice and T2 once; region B has one row in T3.
        // So the inner group changes once alone and once together with the outer one.
        Report::DataSet faults(QStringLiteral("Ariza"), {QStringLiteral("Bolge"), QStringLiteral("Tesis"), QStringLiteral("No")});
        faults.addRow({QStringLiteral("A"), QStringLiteral("T1"), 1});
        faults.addRow({QStringLiteral("A"), QStringLiteral("T1"), 2});
        faults.addRow({QStringLiteral("A"), QStringLiteral("T2"), 3});
        faults.addRow({QStringLiteral("B"), QStringLiteral("T3"), 4});
        Report::DataSets data;
        data.add(faults);
        ReportTemplate t;
        Band rows;
        rows.type = BandType::MasterData;
        rows.name = QStringLiteral("Satir");
        rows.dataSet = QStringLiteral("Ariza");
        rows.objects << box(QStringLiteral("No"), QRectF(0, 0, 20, 5), QStringLiteral("[Ariza.\"No\"]"));
        t.bands << rows;
        ReportDesigner d(t, data);
        d.show();
        QVERIFY(QTest::qWaitForWindowExposed(&d));
        ReportDesign::PropertyPanel *p = d.panel();
        // Adds a header and a footer around the master, each with one text box. The new band
        // becomes the current one and the new box the selected one, so the panel edits made in
        // between land on them.
        auto addGroup = [&](const QString &field, const QString &head, const QString &foot) {
            // The master is looked up by name each time, because every header inserted above it
            // moves it down by one.
            d.setCurrentBand(d.bandIndex(QStringLiteral("Satir")));
            d.addBand(BandType::GroupHeader);
            // One group expression is typed with brackets and the other without, so both ways of
            // entering it are covered.
            p->txtGroup->setText(field == QLatin1String("Tesis") ? QStringLiteral("[Ariza.\"Tesis\"]") : QStringLiteral("Ariza.\"%1\"").arg(field));
            // Setting the text from code does not emit editingFinished, and the panel takes the
            // expression over on that signal.
            emit p->txtGroup->editingFinished();
            d.addObject(ObjectType::Text);
            p->memText->setPlainText(head);
            // Adding the header made it the current band, so the master has to be chosen again
            // before the footer is added.
            d.setCurrentBand(d.bandIndex(QStringLiteral("Satir")));
            d.addBand(BandType::GroupFooter);
            d.addObject(ObjectType::Text);
            p->memText->setPlainText(foot);
        };
        // The order of these two calls decides the nesting: region is added first and becomes the
        // outer group, place comes second and settles inside it, next to the master.
        addGroup(QStringLiteral("Bolge"), QStringLiteral("B:[Ariza.\"Bolge\"]"), QStringLiteral("/B"));
        addGroup(QStringLiteral("Tesis"), QStringLiteral("T:[Ariza.\"Tesis\"]"), QStringLiteral("/T"));
        // A field dropped into the group box keeps its brackets; the group takes the expression.
        QCOMPARE(d.report().bands.at(1).groupExpression, QStringLiteral("Ariza.\"Tesis\""));
        // Letters alone don't tell the two footers apart; the printed text below does.
        QCOMPARE(lettersOf(d.report()), QStringLiteral("GGMFF"));
        const Report::RenderedDocument doc = Report::Renderer::render(d.report(), data);
        QCOMPARE(doc.pages.size(), 1);
        // From T1 to T2 only the inner group closes and opens. From T2 to T3 the region changes
        // too, so /T comes before /B, and then both headers print again, outer first. The end of
        // the data closes both in the same order.
        QCOMPARE(doc.pages.first().texts(), (QStringList{QStringLiteral("B:A"), QStringLiteral("T:T1"), QStringLiteral("1"), QStringLiteral("2"),
                                                         QStringLiteral("/T"), QStringLiteral("T:T2"), QStringLiteral("3"), QStringLiteral("/T"),
                                                         QStringLiteral("/B"), QStringLiteral("B:B"), QStringLiteral("T:T3"), QStringLiteral("4"),
                                                         QStringLiteral("/T"), QStringLiteral("/B")}));
    }

    void addingBandsAndObjects()
    {
        ScriptedDialogs dialogs;
        ReportDesigner d(ReportTemplate(), invoiceData());
        d.show();
        QVERIFY(QTest::qWaitForWindowExposed(&d));
        // Mouse positions are whole pixels, so the zoom decides how finely a millimetre position
        // can be hit. A fixed zoom keeps the positions below the same from run to run.
        d.setZoom(1.0);
        QVERIFY(!d.isModified());

        d.addBand(BandType::MasterData, QStringLiteral("FaturaDetay"));
        d.addBand(BandType::PageFooter);
        d.addBand(BandType::ReportTitle);
        // The bands were added as master, footer, title; each one went to the place its type calls
        // for.
        QCOMPARE(lettersOf(d.report()), QStringLiteral("TMP"));
        QCOMPARE(d.report().bands.at(1).dataSet, QStringLiteral("FaturaDetay"));
        QCOMPARE(d.report().bands.at(1).name, QStringLiteral("AnaVeri1"));
        QCOMPARE(d.currentBand(), 0);   // the new band is the current one
        QVERIFY(d.isModified());

        // A second title would never print: refused, nothing changes.
        const int steps = d.undoStack()->count();
        d.addBand(BandType::ReportTitle);
        QCOMPARE(dialogs.texts(), QStringList{QStringLiteral("Raporda zaten bir \"Rapor Başlığı\" bandı var.")});
        QCOMPARE(d.undoStack()->count(), steps);

        // A detail band joins the master it was asked for next to.
        d.setCurrentBand(1);
        d.addBand(BandType::DetailData, QStringLiteral("FaturaDetay"));
        QCOMPARE(lettersOf(d.report()), QStringLiteral("TMDP"));
        QCOMPARE(d.currentBand(), 2);

        // From the menu: a default-sized text in the current band, at the first free place.
        d.setCurrentBand(0);
        d.addObject(ObjectType::Text);
        // Chosen again so that the second text goes to the title on the strength of the band
        // alone, not of the text just added.
        d.setCurrentBand(0);
        d.addObject(ObjectType::Text);
        const Band &title = d.report().bands.at(0);
        QCOMPARE(title.objects.size(), 2);
        QCOMPARE(title.objects.at(0).name, QStringLiteral("Metin1"));
        QCOMPARE(title.objects.at(0).rect, QRectF(0, 0, 30, 5));
        QCOMPARE(title.objects.at(1).name, QStringLiteral("Metin2"));
        // The first text covers x 0 to 30 at the top of the band, so the next free place starts at
        // x 30.
        QCOMPARE(title.objects.at(1).rect, QRectF(30, 0, 30, 5));
        QCOMPARE(d.selectedObjectNames(), QStringList{QStringLiteral("Metin2")});

        // With a tool: a click in a band places the object at the grid point under the mouse.
        d.setGrid(true, 2.5);
        // objectTools is addressed by position here and below: 2 is the barcode, 4 is the line.
        QAction *barcode = d.objectTools.at(2);
        QCOMPARE(barcode->text(), QStringLiteral("Barkod"));
        barcode->trigger();
        // With a 2.5 mm grid 101.2 is nearest to 100 and 8.9 is nearest to 10, so the barcode
        // starts at (100, 10) and gets its default size, as the click gives none.
        QTest::mouseClick(d.view()->viewport(), Qt::LeftButton, {}, d.viewPoint(0, QPointF(101.2, 8.9)));
        const ReportObject *code = object(d.report(), QStringLiteral("Barkod1"));
        QVERIFY(code);
        QCOMPARE(code->type, ObjectType::Barcode);
        QCOMPARE(code->rect, QRectF(100, 10, 45, 15));
        QVERIFY(d.objectTools.at(2)->isChecked() == false);   // back to selecting

        // A dragged line runs across.
        d.objectTools.at(4)->trigger();
        drag(d.view()->viewport(), d.viewPoint(0, QPointF(5, 18)), d.viewPoint(0, QPointF(55, 19.5)));
        const ReportObject *line = object(d.report(), QStringLiteral("Cizgi1"));
        QVERIFY(line);
        // The start (5, 18) snaps to (5, 17.5) and the end (55, 19.5) to (55, 20). The line is
        // much wider than high, so the 2.5 mm of rise is dropped and the height becomes 0.
        QCOMPARE(line->rect, QRectF(5, 17.5, 50, 0));
    }

    void fieldDrop_data()
    {
        // at is the drop point and placed the expected top left corner, both in millimetres within
        // the band. The grid differs between rows to show that snapping follows the setting.
        QTest::addColumn<QString>("band");
        QTest::addColumn<QString>("set");
        QTest::addColumn<QString>("field");
        QTest::addColumn<double>("grid");
        QTest::addColumn<QPointF>("at");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QPointF>("placed");
        QTest::addColumn<QString>("format");
        // 23.0 / 2.5 is 9.2, so the left edge goes to 9 steps, 22.5; 1.0 is less than half a step
        // and goes to 0. A text field gets no format.
        QTest::newRow("field on the data band, 2.5 mm grid")
            << "AnaVeri" << "FaturaDetay" << "StokAdi" << 2.5 << QPointF(23.0, 1.0) << "[FaturaDetay.\"StokAdi\"]" << QPointF(22.5, 0) << "";
        QTest::newRow("number field, 1 mm grid")
            << "AnaVeri" << "FaturaDetay" << "BirimFiyatTL" << 1.0 << QPointF(23.7, 1.2) << "[FaturaDetay.\"BirimFiyatTL\"]" << QPointF(24, 1)
            << "number:#,##0.00";
        // On a 5 mm grid 61 goes to 60 and 12 to 10.
        QTest::newRow("date field gets the date format")
            << "Toplamlar" << "FaturaSabit" << "Tarih" << 5.0 << QPointF(61.0, 12.0) << "[FaturaSabit.\"Tarih\"]" << QPointF(60, 10) << "date";
        // A column header prints a heading and not a value, so the drop leaves the plain caption
        // without brackets or format.
        QTest::newRow("on the column header: the caption")
            << "SutunBaslik" << "FaturaDetay" << "BirimFiyatTL" << 2.5 << QPointF(151.0, 1.0) << "Birim Fiyat" << QPointF(150, 0) << "";
    }

    void fieldDrop()
    {
        QFETCH(QString, band);
        QFETCH(QString, set);
        QFETCH(QString, field);
        QFETCH(double, grid);
        QFETCH(QPointF, at);
        QFETCH(QString, text);
        QFETCH(QPointF, placed);
        QFETCH(QString, format);
        ReportDesigner d(Report::Defaults::invoice(), invoiceData());
        d.show();
        QVERIFY(QTest::qWaitForWindowExposed(&d));
        d.setZoom(1.0);
        d.setGrid(true, grid);
        const int b = d.bandIndex(band);
        QVERIFY(b >= 0);
        const int before = int(d.report().bands.at(b).objects.size());
        // What the field list hands to a drag.
        QTreeWidgetItem *item = d.fieldTree()->fieldItem(set, field);
        QVERIFY(item);
        // Builds the model index by rows: the data set is a top-level row and the field is a child
        // row below it. The model needs the index, not the item, to make the drag data.
        const QModelIndex index = d.fieldTree()->model()->index(item->parent()->indexOfChild(item), 0,
                                                                  d.fieldTree()->model()->index(d.fieldTree()->indexOfTopLevelItem(item->parent()), 0));
        // mimeData() returns a new object that belongs to the caller.
        std::unique_ptr<QMimeData> mime(d.fieldTree()->model()->mimeData({index}));
        QVERIFY(mime);
        // The band may lie outside the visible part of the page. Scrolling must come before
        // viewPoint() is called, because the pixel position depends on the scroll position.
        d.view()->ensureVisible(QRectF(d.scene()->toScene(b, at), QSizeF(1, 1)));
        sendDrop(d.view()->viewport(), d.viewPoint(b, at), mime.get());

        // Fetched after the drop, since the drop changed the band's list of objects.
        const Band &target = d.report().bands.at(b);
        QCOMPARE(target.objects.size(), before + 1);
        const ReportObject &o = target.objects.last();
        QCOMPARE(o.text, text);
        QCOMPARE(o.rect.topLeft(), placed);
        QCOMPARE(o.rect.size(), QSizeF(30, 5));
        QCOMPARE(o.format, format);
        QCOMPARE(d.selectedObjectNames(), QStringList{o.name});
        // Creating, placing and formatting the object must undo together.
        QCOMPARE(d.undoStack()->count(), 1);
    }

    void expressionDropAndInsert()
    {
        ReportDesigner d(Report::Defaults::invoice(), invoiceData());
        d.show();
        QVERIFY(QTest::qWaitForWindowExposed(&d));
        d.setZoom(1.0);
        const int footer = d.bandIndex(QStringLiteral("SayfaAltligi"));
        auto *mime = new QMimeData;
        // Bracketed text under the expression type is placed word for word, with the plain words
        // around the brackets.
        mime->setData(ReportDesign::Mime::Expression, QByteArrayLiteral("Sayfa [Page#] / [TotalPages#]"));
        d.view()->ensureVisible(QRectF(d.scene()->toScene(footer, QPointF(80, 2)), QSizeF(1, 1)));
        sendDrop(d.view()->viewport(), d.viewPoint(footer, QPointF(80.4, 2.1)), mime);
        // The drop only reads the data, so it is deleted here once the events have been handled.
        delete mime;
        QCOMPARE(d.report().bands.at(footer).objects.last().text, QStringLiteral("Sayfa [Page#] / [TotalPages#]"));
        // 80.4 is nearest to 80 and 2.1 is nearest to 2.5. No grid is set in this test, so the
        // position rests on the designer's own 2.5 mm default.
        QCOMPARE(d.report().bands.at(footer).objects.last().rect.topLeft(), QPointF(80, 2.5));

        // A double-clicked field goes into the selected text at the editor's cursor.
        d.selectObjects({QStringLiteral("ToplamEtiket1")});
        QPlainTextEdit *editor = d.panel()->memText;
        // textCursor() returns a copy; moving it has no effect on the editor until it is set back.
        QTextCursor c = editor->textCursor();
        c.movePosition(QTextCursor::End);
        editor->setTextCursor(c);
        // Stands in for the double click, which reports the field through this signal.
        emit d.fieldTree()->expressionActivated(QStringLiteral("[FaturaSabit.\"FaturaNo\"]"));
        QCOMPARE(object(d.report(), QStringLiteral("ToplamEtiket1"))->text, QStringLiteral("Toplam:[FaturaSabit.\"FaturaNo\"]"));
    }

    void mouseAndKeys()
    {
        ReportDesigner d(twoBands(), invoiceData());
        d.show();
        QVERIFY(QTest::qWaitForWindowExposed(&d));
        d.setZoom(1.0);
        d.setGrid(true, 2.5);
        QWidget *vp = d.view()->viewport();
        QUndoStack *undo = d.undoStack();

        // A drag moves on the grid and is one step, however many mouse moves it took.
        drag(vp, d.viewPoint(0, QPointF(22.3, 6.6)), d.viewPoint(0, QPointF(32.5, 9.6)));
        QCOMPARE(d.selectedObjectNames(), QStringList{QStringLiteral("Kutu")});
        // The mouse travels 10.2 and 3.0, which takes the box from (12.3, 4.1) to (22.5, 7.1). The
        // grid then pulls the top to 7.5. The position itself is snapped, not the distance.
        QCOMPARE(rectOf(d, QStringLiteral("Kutu")), QRectF(22.5, 7.5, 20, 5));
        QCOMPARE(undo->count(), 1);

        // Arrows step by the grid, Ctrl+arrow by a tenth of a millimetre; the steps merge.
        QTest::keyClick(d.view(), Qt::Key_Right);
        // 22.5 plus one grid step of 2.5.
        QCOMPARE(rectOf(d, QStringLiteral("Kutu")).topLeft(), QPointF(25, 7.5));
        QTest::keyClick(d.view(), Qt::Key_Right, Qt::ControlModifier);
        QTest::keyClick(d.view(), Qt::Key_Up, Qt::ControlModifier);
        QCOMPARE(rectOf(d, QStringLiteral("Kutu")).topLeft(), QPointF(25.1, 7.4));
        // Three key presses made one step, apart from the drag before them.
        QCOMPARE(undo->count(), 2);
        // Shift+arrow sizes.
        QTest::keyClick(d.view(), Qt::Key_Down, Qt::ShiftModifier);
        QTest::keyClick(d.view(), Qt::Key_Left, Qt::ShiftModifier | Qt::ControlModifier);
        // Shift+Down adds a grid step to the height, 5 to 7.5; with Ctrl added, Left takes a tenth
        // off the width, 20 to 19.9. The top left corner stays put.
        QCOMPARE(rectOf(d, QStringLiteral("Kutu")), QRectF(25.1, 7.4, 19.9, 7.5));
        // Sizing does not merge with the moves before it.
        QCOMPARE(undo->count(), 3);

        // The right handle moves the right edge onto the grid.
        drag(vp, d.viewPoint(0, QPointF(45.0, 11.15)), d.viewPoint(0, QPointF(49.4, 11.15)));
        // The handle sits at the middle of the right edge: 25.1 + 19.9 = 45.0 across and 7.4 + 7.5
        // / 2 = 11.15 down. Dropped at 49.4, the edge snaps to 50, so the width is 50 - 25.1 =
        // 24.9 while the left edge stays off the grid.
        QCOMPARE(rectOf(d, QStringLiteral("Kutu")), QRectF(25.1, 7.4, 24.9, 7.5));
        QCOMPARE(undo->count(), 4);

        // The band's bottom edge sets its height.
        drag(vp, d.viewPoint(0, QPointF(150, 30)), d.viewPoint(0, QPointF(150, 37.6)));
        // The edge starts at the band's height of 30 and is dropped at 37.6, which snaps to 37.5.
        QCOMPARE(d.report().bands.at(0).height, 37.5);
        QCOMPARE(undo->count(), 5);

        // Ctrl+click adds to the selection; a drag moves both by the same snapped step.
        d.selectObjects({QStringLiteral("Kutu")});
        // The click lands in the middle of the second box, 60 + 20 / 2 by 10 + 5 / 2.
        QTest::mouseClick(vp, Qt::LeftButton, Qt::ControlModifier, d.viewPoint(0, QPointF(70, 12.5)));
        QCOMPARE(d.selectedObjectNames(), (QStringList{QStringLiteral("Kutu"), QStringLiteral("Diger")}));
        drag(vp, d.viewPoint(0, QPointF(70, 12.5)), d.viewPoint(0, QPointF(75.3, 12.5)));
        // The drag of 5.3 would bring the grabbed box to 65.3, which snaps to 65, a step of 5. The
        // other box moves by the same 5, from 25.1 to 30.1, and is not snapped itself, so the
        // distance between the two is kept.
        QCOMPARE(rectOf(d, QStringLiteral("Diger")).topLeft(), QPointF(65, 10));
        QCOMPARE(rectOf(d, QStringLiteral("Kutu")).topLeft(), QPointF(30.1, 7.4));
        QCOMPARE(undo->count(), 6);

        // Dragged into the band below, the object changes band and stays selected.
        d.selectObjects({QStringLiteral("Kutu")});
        drag(vp, d.viewPoint(0, QPointF(35, 10)), d.viewPoint(1, QPointF(35, 6)));
        int band = -1;
        const ReportObject *moved = object(d.report(), QStringLiteral("Kutu"), &band);
        QVERIFY(moved);
        QCOMPARE(band, 1);
        QCOMPARE(d.report().bands.at(0).objects.size(), 1);
        // The box was grabbed 2.6 below its top edge, so dropping at 6 puts the top near 3.4, and
        // the grid then takes over. The check allows any grid line from 0 to 5 instead of one
        // exact value.
        QVERIFY(moved->rect.y() >= 0 && moved->rect.y() <= 5);
        // 0, 2.5 and 5 are exact in binary, so the remainder can be compared with 0 directly.
        QCOMPARE(std::fmod(moved->rect.y(), 2.5), 0.0);
        QCOMPARE(d.selectedObjectNames(), QStringList{QStringLiteral("Kutu")});
        QCOMPARE(undo->count(), 7);

        // A rubber band selects what it touches.
        d.selectObjects({});
        drag(vp, d.viewPoint(0, QPointF(55, 2)), d.viewPoint(0, QPointF(120, 20)));
        // The box at x 65 to 85 and y 10 to 15 lies inside the dragged area. The other one has
        // left this band, so the drag can start on empty ground.
        QCOMPARE(d.selectedObjectNames(), QStringList{QStringLiteral("Diger")});
        // Selecting is not an edit and adds no undo step.
        QCOMPARE(undo->count(), 7);

        // Delete removes, undo brings back.
        d.activateWindow();
        // Keyboard focus and shortcuts follow the active window, so the test waits for it before
        // it sends keys.
        QVERIFY(QTest::qWaitForWindowActive(&d));
        d.view()->setFocus();
        QTest::keyClick(d.view(), Qt::Key_Delete);
        QVERIFY(!object(d.report(), QStringLiteral("Diger")));
        d.actGeriAl->trigger();
        QVERIFY(object(d.report(), QStringLiteral("Diger")));
        // Undo brings back the selection with the object.
        QCOMPARE(d.selectedObjectNames(), QStringList{QStringLiteral("Diger")});

        // Delete in an input edits the input, not the page.
        d.panel()->txtName->setFocus();
        d.panel()->txtName->setCursorPosition(0);
        QTest::keyClick(d.panel()->txtName, Qt::Key_Delete);
        // The object is still found under its full name although the field has lost its first
        // letter: the name is taken over only when editing is finished.
        QVERIFY(object(d.report(), QStringLiteral("Diger")));
        QCOMPARE(d.panel()->txtName->text(), QStringLiteral("iger"));

        // Ctrl+wheel zooms; the zoom box follows and takes a typed value.
        QWheelEvent wheel(QPointF(200, 200), QPointF(vp->mapToGlobal(QPoint(200, 200))), QPoint(), QPoint(0, 120), Qt::NoButton,
                          Qt::ControlModifier, Qt::NoScrollPhase, false);
        // An angle of 120 is one notch of an ordinary wheel. One notch multiplies the zoom by
        // 1.15, so 1.0 becomes 1.15.
        QApplication::sendEvent(vp, &wheel);
        QCOMPARE(d.zoom(), 1.15);
        QCOMPARE(d.cmbZoom->currentText(), QStringLiteral("%115"));
        d.cmbZoom->setEditText(QStringLiteral("%200"));
        // Putting text into the box does not apply it; Return does, and this signal stands for it.
        emit d.cmbZoom->lineEdit()->returnPressed();
        QCOMPARE(d.zoom(), 2.0);
        // The view's scale is the zoom factor itself, so 2.0 here shows the typed value reached
        // the page and not just the box.
        QCOMPARE(d.view()->transform().m11(), 2.0);
    }

    void undoRedoRestoresExactly()
    {
        ScriptedDialogs dialogs;
        ReportDesigner d(Report::Defaults::invoice(), invoiceData());
        d.show();
        QVERIFY(QTest::qWaitForWindowExposed(&d));
        // states holds the whole template as XML, the untouched one first, so states[i] is the
        // design after i steps. Comparing the XML covers every property that is written to it.
        QStringList states{d.report().toXml()};
        auto step = [&](const std::function<void()> &action) {
            action();
            // Rejects an action that did nothing, which would otherwise put the list and the undo
            // stack out of step. The macro returns from this lambda only, but the test is marked
            // failed.
            QVERIFY2(d.report().toXml() != states.last(), "the step changed nothing");
            states << d.report().toXml();
        };
        // The actions build on each other: the QR code that follows goes into the band added here.
        step([&] { d.addBand(BandType::GroupHeader); });
        step([&] { d.addObject(ObjectType::QrCode); });
        // Choosing objects and moving them can share one step, because the selection leaves no
        // trace on the undo stack.
        step([&] {
            d.selectObjects({QStringLiteral("CariBilgi"), QStringLiteral("FaturaDeger1")});
            d.nudge(1, 1, 2.5, false);
        });
        step([&] { d.align(ReportDesigner::Align::Left); });
        step([&] {
            d.selectObjects({QStringLiteral("ToplamDeger4")});
            d.panel()->spnFontSize->setValue(14);
        });
        // Copying changes nothing in the template, so the step would fail if paste did nothing.
        step([&] {
            d.copy();
            d.paste();
        });
        step([&] {
            d.selectObjects({QStringLiteral("Baslik3"), QStringLiteral("Deger3")});
            d.deleteSelection();
        });
        step([&] {
            d.selectObjects({QStringLiteral("YaziIle")});
            d.bringToFront(false);
        });
        step([&] {
            d.setCurrentBand(d.bandIndex(QStringLiteral("AnaVeri")));
            d.moveBand(d.currentBand(), -1);
        });
        step([&] {
            // With no band chosen the panel shows the page, which is where the orientation
            // belongs.
            d.setCurrentBand(-1);
            d.panel()->cmbOrientation->setCurrentIndex(1);
            // QComboBox emits activated() only when a user picks an entry, so the test emits it
            // after setting the index.
            emit d.panel()->cmbOrientation->activated(1);
        });
        step([&] { d.deleteBand(0); });
        // Eleven actions give twelve states and eleven undo steps, so each action, even one on
        // several objects, is a single step.
        QCOMPARE(d.undoStack()->count(), states.size() - 1);

        // Starts at the state before the last one, as the last one is what the designer shows now.
        for (int i = int(states.size()) - 2; i >= 0; --i) {
            d.actGeriAl->trigger();
            QCOMPARE(d.report().toXml(), states.at(i));
        }
        // The modified mark goes out when undo gets back to the start, and redo sets it again
        // below.
        QVERIFY(!d.isModified());
        for (int i = 1; i < states.size(); ++i) {
            d.actYinele->trigger();
            QCOMPARE(d.report().toXml(), states.at(i));
        }
        QVERIFY(d.isModified());
        // None of the actions asks anything, deleting a band with its objects included.
        QVERIFY(dialogs.shown.isEmpty());
    }

    void propertyPanelEdits()
    {
        ScriptedDialogs dialogs;
        ReportDesigner d(Report::Defaults::invoice(), invoiceData());
        d.show();
        QVERIFY(QTest::qWaitForWindowExposed(&d));
        ReportDesign::PropertyPanel *p = d.panel();
        d.selectObjects({QStringLiteral("ToplamDeger4")});
        QCOMPARE(p->showing(), ReportDesign::PropertyPanel::Showing::Objects);
        QCOMPARE(p->txtName->text(), QStringLiteral("ToplamDeger4"));
        QCOMPARE(p->spnW->value(), 32.0);
        const QString original = d.report().toXml();

        // Typing in the text editor: every key changes the object, all of it is one undo step.
        p->memText->setFocus();
        // Selecting the old text first makes the typed text replace it.
        p->memText->selectAll();
        QTest::keyClicks(p->memText, QStringLiteral("[SUM(FaturaDetay.\"AraToplam\")]"));
        QCOMPARE(object(d.report(), QStringLiteral("ToplamDeger4"))->text, QStringLiteral("[SUM(FaturaDetay.\"AraToplam\")]"));
        // The keystrokes merge, so one undo takes the whole typed expression back.
        QCOMPARE(d.undoStack()->count(), 1);

        // The format chooser with its pattern.
        p->cmbFormat->setCurrentIndex(p->cmbFormat->findData(QStringLiteral("number")));
        // The entry is found by its stored key, not by its shown text. Choosing it writes the key
        // with a default pattern, "number:#,##0.00"; the pattern field then replaces only the part
        // after the colon.
        emit p->cmbFormat->activated(p->cmbFormat->currentIndex());
        QCOMPARE(object(d.report(), QStringLiteral("ToplamDeger4"))->format, QStringLiteral("number:#,##0.00"));
        p->txtFormatPattern->setText(QStringLiteral("#,##0.000"));
        emit p->txtFormatPattern->editingFinished();
        QCOMPARE(object(d.report(), QStringLiteral("ToplamDeger4"))->format, QStringLiteral("number:#,##0.000"));

        // Size, frame and alignment buttons.
        p->spnW->setValue(40);
        QCOMPARE(object(d.report(), QStringLiteral("ToplamDeger4"))->rect.width(), 40.0);
        p->btnFrameAll->click();
        QCOMPARE(object(d.report(), QStringLiteral("ToplamDeger4"))->frame, int(Report::FrameAll));
        p->btnFrameTop->click();
        // The single frame buttons toggle one side each, so clicking the top one with all four
        // sides on leaves the other three.
        QCOMPARE(object(d.report(), QStringLiteral("ToplamDeger4"))->frame, int(Report::FrameLeft | Report::FrameRight | Report::FrameBottom));
        p->findChild<QToolButton *>(QStringLiteral("btnAlignCenter"))->click();
        p->findChild<QToolButton *>(QStringLiteral("btnAlignTop"))->click();
        // The horizontal and the vertical button each set their own half of the alignment and
        // leave the other half alone.
        QCOMPARE(object(d.report(), QStringLiteral("ToplamDeger4"))->alignment, Qt::AlignHCenter | Qt::AlignTop);
        p->btnItalic->click();
        QVERIFY(object(d.report(), QStringLiteral("ToplamDeger4"))->italic);

        // A name another object has is refused; a free one is taken.
        p->txtName->setText(QStringLiteral("cariBILGI"));
        emit p->txtName->editingFinished();
        QCOMPARE(dialogs.texts(), QStringList{QStringLiteral("\"cariBILGI\" adı raporda başka bir nesne ya da bant tarafından kullanılıyor.")});
        // The refused text is replaced by the name the object still has.
        QCOMPARE(p->txtName->text(), QStringLiteral("ToplamDeger4"));
        p->txtName->setText(QStringLiteral("GenelToplam"));
        emit p->txtName->editingFinished();
        QVERIFY(object(d.report(), QStringLiteral("GenelToplam")));

        // Many objects: the change goes to all of them.
        d.selectObjects({QStringLiteral("ToplamEtiket1"), QStringLiteral("ToplamEtiket2")});
        // Names are unique in the report, so one name can't be given to several objects.
        QVERIFY(!p->txtName->isEnabled());
        p->spnFontSize->setValue(11);
        QCOMPARE(object(d.report(), QStringLiteral("ToplamEtiket1"))->fontSize, 11.0);
        QCOMPARE(object(d.report(), QStringLiteral("ToplamEtiket2"))->fontSize, 11.0);

        // A band's properties when the band alone is chosen.
        const int detail = d.bandIndex(QStringLiteral("AnaVeri"));
        // Choosing the band drops the object selection, which is what turns the panel to the
        // band's properties.
        d.setCurrentBand(detail);
        QCOMPARE(p->showing(), ReportDesign::PropertyPanel::Showing::Band);
        QCOMPARE(p->cmbDataSet->currentText(), QStringLiteral("FaturaDetay"));
        p->spnBandHeight->setValue(7);
        QCOMPARE(d.report().bands.at(detail).height, 7.0);
        p->chkBandGrow->click();
        // The box was ticked, as the invoice's data band can grow; the click toggles it off.
        QVERIFY(!d.report().bands.at(detail).canGrow);

        // A picture is loaded from a file into the picture object, and cleared again.
        QTemporaryDir dir;
        QImage logo(60, 30, QImage::Format_RGB32);
        logo.fill(Qt::darkBlue);
        QVERIFY(logo.save(dir.filePath(QStringLiteral("logo.png"))));
        d.selectObjects({QStringLiteral("LogoResim")});
        // isVisibleTo() asks whether the group would show inside the panel, whatever the state of
        // the windows around it.
        QVERIFY(p->grpPicture->isVisibleTo(p) && !p->grpFont->isVisibleTo(p));
        QVERIFY(!p->btnClearPicture->isEnabled());
        // Registered before the click, because the file dialog is modal and click() does not
        // return until it is closed.
        whenShown<QFileDialog>([&](QFileDialog *f) { typeFileName(f, dir.filePath(QStringLiteral("logo.png"))); });
        p->btnLoadPicture->click();
        QCOMPARE(object(d.report(), QStringLiteral("LogoResim"))->picture.size(), QSize(60, 30));
        QCOMPARE(p->lblPicture->text(), QStringLiteral("Gömülü resim: 60 × 30 piksel"));
        p->btnClearPicture->click();
        QVERIFY(object(d.report(), QStringLiteral("LogoResim"))->picture.isNull());

        // Every edit undoes back to the shipped design.
        while (d.undoStack()->canUndo())
            d.actGeriAl->trigger();
        QCOMPARE(d.report().toXml(), original);
    }

    void alignHelpers_data()
    {
        // The Align value passes through the table as an int and is cast back in the test. second
        // and third are the expected places of the boxes B and C.
        QTest::addColumn<int>("how");
        QTest::addColumn<QRectF>("second");
        QTest::addColumn<QRectF>("third");
        // The first selected box (10, 5, 40 x 6) is the reference.
        QTest::newRow("left") << int(ReportDesigner::Align::Left) << QRectF(10, 20, 20, 4) << QRectF(10, 12, 60, 10);
        // The reference ends at 10 + 40 = 50. B is 20 wide and moves to 30; C is 60 wide and moves
        // to -10, so aligning may push an object past the band's left edge.
        QTest::newRow("right") << int(ReportDesigner::Align::Right) << QRectF(30, 20, 20, 4) << QRectF(-10, 12, 60, 10);
        QTest::newRow("top") << int(ReportDesigner::Align::Top) << QRectF(70, 5, 20, 4) << QRectF(0, 5, 60, 10);
        // The reference ends at 5 + 6 = 11, so B with height 4 goes to 7 and C with height 10 goes
        // to 1.
        QTest::newRow("bottom") << int(ReportDesigner::Align::Bottom) << QRectF(70, 7, 20, 4) << QRectF(0, 1, 60, 10);
        // Sizes are taken from the reference while the top left corners stay where they are.
        QTest::newRow("same width") << int(ReportDesigner::Align::SameWidth) << QRectF(70, 20, 40, 4) << QRectF(0, 12, 40, 10);
        QTest::newRow("same height") << int(ReportDesigner::Align::SameHeight) << QRectF(70, 20, 20, 6) << QRectF(0, 12, 60, 6);
    }

    void alignHelpers()
    {
        QFETCH(int, how);
        QFETCH(QRectF, second);
        QFETCH(QRectF, third);
        ReportTemplate t;
        Band b;
        b.type = BandType::ReportTitle;
        b.name = QStringLiteral("Baslik");
        b.height = 40;
        b.objects << box(QStringLiteral("A"), QRectF(10, 5, 40, 6)) << box(QStringLiteral("B"), QRectF(70, 20, 20, 4))
                  << box(QStringLiteral("C"), QRectF(0, 12, 60, 10));
        t.bands << b;
        ReportDesigner d(t, {});
        // The order of the names counts: the first one is the reference the others follow.
        d.selectObjects({QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")});
        QVERIFY(d.actSolaHizala->isEnabled());
        d.align(ReportDesigner::Align(how));
        QCOMPARE(rectOf(d, QStringLiteral("A")), QRectF(10, 5, 40, 6));
        QCOMPARE(rectOf(d, QStringLiteral("B")), second);
        QCOMPARE(rectOf(d, QStringLiteral("C")), third);
        // Both changed boxes share one undo step.
        QCOMPARE(d.undoStack()->count(), 1);
    }

    void copyPaste()
    {
        ReportDesigner d(twoBands(), invoiceData());
        d.setGrid(true, 2.5);
        d.selectObjects({QStringLiteral("Kutu"), QStringLiteral("Diger")});
        d.copy();
        // Paste becomes available once objects have been copied.
        QVERIFY(d.actYapistir->isEnabled());
        // Into the same band: new names, a grid step aside; again: one more step.
        d.paste();
        QCOMPARE(d.selectedObjectNames(), (QStringList{QStringLiteral("Metin1"), QStringLiteral("Metin2")}));
        // One grid step of 2.5 both ways: 12.3 becomes 14.8 and 4.1 becomes 6.6.
        QCOMPARE(rectOf(d, QStringLiteral("Metin1")), QRectF(14.8, 6.6, 20, 5));
        QCOMPARE(object(d.report(), QStringLiteral("Metin1"))->text, QStringLiteral("[FaturaSabit.\"Unvani\"]"));
        d.paste();
        // The second paste made Metin3 and Metin4. It lies two grid steps from the source, so the
        // second box goes from (60, 10) to (65, 15) and does not cover the first copy.
        QCOMPARE(rectOf(d, QStringLiteral("Metin4")), QRectF(65, 15, 20, 5));
        // Into another band: where they were.
        d.setCurrentBand(1);
        d.paste();
        int band = -1;
        // The offset applies only in the band the objects came from; here nothing lies beneath
        // them.
        QCOMPARE(object(d.report(), QStringLiteral("Metin5"), &band)->rect, QRectF(12.3, 4.1, 20, 5));
        QCOMPARE(band, 1);
        // Cut leaves a copy on the clipboard and nothing on the page.
        d.selectObjects({QStringLiteral("Metin5"), QStringLiteral("Metin6")});
        d.cut();
        QCOMPARE(d.report().bands.at(1).objects.size(), 0);
        d.paste();
        QCOMPARE(d.report().bands.at(1).objects.size(), 2);
    }

    void saveHandlerAndClosing()
    {
        ScriptedDialogs dialogs;
        ReportDesigner d(Report::Defaults::invoice(), invoiceData());
        QList<QString> received;
        bool fail = true;
        // The handler reports failure by returning false and gives the reason in error. fail is
        // captured by reference, so the test can switch the outcome later without setting a new
        // handler.
        d.setSaveHandler([&](const ReportTemplate &t, QString *error) {
            received << t.toXml();
            if (fail)
                *error = QStringLiteral("Sunucu bağlantısı kesildi.");
            return !fail;
        });
        QList<QString> previewed;
        d.setPreviewHandler([&](QWidget *parent, const ReportTemplate &t) {
            QCOMPARE(parent, static_cast<QWidget *>(&d));
            previewed << t.toXml();
        });
        d.show();
        d.activateWindow();
        // The F5, Ctrl+S and Escape keys below need an active window.
        QVERIFY(QTest::qWaitForWindowActive(&d));
        d.addObject(ObjectType::Rectangle);
        QVERIFY(d.isModified());
        QVERIFY(d.windowTitle().startsWith(QStringLiteral("Rapor Tasarımı - Fatura *")));

        // F5 hands the current design to the preview.
        QTest::keyClick(d.view(), Qt::Key_F5);
        QCOMPARE(previewed, QStringList{d.report().toXml()});

        // A failing save says why and keeps the changes marked.
        QTest::keyClick(d.view(), Qt::Key_S, Qt::ControlModifier);
        // The handler got the design as it stands, and exactly once.
        QCOMPARE(received, QStringList{d.report().toXml()});
        // The designer puts its own sentence first and the handler's reason on the next line.
        QCOMPARE(dialogs.texts(), QStringList{QStringLiteral("Rapor kaydedilemedi.\nSunucu bağlantısı kesildi.")});
        QVERIFY(d.isModified());

        // Closing asks; Cancel stays.
        dialogs.clear();
        // Queued before close(), since the question is answered while close() is still running.
        dialogs.answer(Dialogs::Cancel);
        d.close();
        QVERIFY(d.isVisible());
        QCOMPARE(dialogs.shown.size(), 1);
        QVERIFY(dialogs.shown.first().text.startsWith(QStringLiteral("\"Fatura\" tasarımında kaydedilmemiş değişiklikler var.")));
        // Yes saves first; a failing save keeps the window open.
        dialogs.clear();
        dialogs.answer(Dialogs::Yes);
        QTest::keyClick(d.view(), Qt::Key_Escape);
        QVERIFY(d.isVisible());
        // One call from Ctrl+S and one from answering Yes. Escape goes through the same question
        // as closing the window.
        QCOMPARE(received.size(), 2);

        // Saved: nothing to ask, and the window reports it was saved.
        fail = false;
        d.actKaydet->trigger();
        QCOMPARE(received.size(), 3);
        QVERIFY(!d.isModified());
        QVERIFY(!d.windowTitle().contains(u'*'));
        dialogs.clear();
        d.close();
        QVERIFY(!d.isVisible());
        QVERIFY(dialogs.shown.isEmpty());
        // The result tells the caller whether a save took place, even though the window was closed
        // and not confirmed.
        QCOMPARE(d.result(), int(QDialog::Accepted));
    }

    void closingWithoutSaving()
    {
        ScriptedDialogs dialogs;
        ReportDesigner d(twoBands(), {});
        int saves = 0;
        // Counts the calls and reports success, as the count is above zero after the first
        // increment.
        d.setSaveHandler([&](const ReportTemplate &, QString *) { return ++saves > 0; });
        d.show();
        QVERIFY(QTest::qWaitForWindowExposed(&d));
        d.addBand(BandType::Summary);
        dialogs.answer(Dialogs::No);
        d.close();
        QVERIFY(!d.isVisible());
        QCOMPARE(saves, 0);
        // Declining to save gives the opposite result of a saved session, and the handler is never
        // called.
        QCOMPARE(d.result(), int(QDialog::Rejected));
    }

    void fileRoundTrip()
    {
        ScriptedDialogs dialogs;
        QTemporaryDir dir;
        ReportTemplate start = Report::Defaults::invoice();
        // A picture travels in the file too.
        QImage logo(40, 20, QImage::Format_ARGB32);
        logo.fill(QColor(0x2E, 0x4A, 0x6B));
        // Set before the designer is built, so the picture belongs to the starting design and not
        // to its undo history.
        start.findObject(QStringLiteral("LogoResim"))->picture = logo;
        ReportDesigner d(start, invoiceData());
        int saves = 0;
        d.setSaveHandler([&](const ReportTemplate &, QString *) { return ++saves > 0; });
        d.show();
        QVERIFY(QTest::qWaitForWindowExposed(&d));
        d.addObject(ObjectType::Text);
        const QString designed = d.report().toXml();

        const QString path = dir.filePath(QStringLiteral("fatura-formu"));
        // Also checks that the dialog asks for a file to save, not one to open, before the name is
        // typed.
        whenShown<QFileDialog>([&](QFileDialog *f) {
            QCOMPARE(f->acceptMode(), QFileDialog::AcceptSave);
            typeFileName(f, path);
        });
        d.actFarkliKaydet->trigger();
        // The name was typed without an ending; the designer added it.
        QFile file(path + QStringLiteral(".xml"));
        QVERIFY(file.open(QIODevice::ReadOnly));
        QString error;
        const ReportTemplate back = ReportTemplate::fromXml(QString::fromUtf8(file.readAll()), &error);
        QVERIFY(error.isEmpty());
        // Equal XML after writing and reading shows that nothing the format holds was lost on the
        // way.
        QCOMPARE(back.toXml(), designed);
        QVERIFY(!back.findObject(QStringLiteral("LogoResim"))->picture.isNull());
        // The catalogue was not touched: still unsaved there.
        QCOMPARE(saves, 0);
        // Writing a file does not count as saving: the save handler was not called and the changes
        // stay marked.
        QVERIFY(d.isModified());

        // Opening the file again replaces a changed design, undoably.
        d.addBand(BandType::PageHeader);
        const QString changed = d.report().toXml();
        whenShown<QFileDialog>([&](QFileDialog *f) {
            QCOMPARE(f->fileMode(), QFileDialog::ExistingFile);
            // The ending is given here, because the dialog accepts only a file that exists.
            typeFileName(f, path + QStringLiteral(".xml"));
        });
        d.actDosyadanAc->trigger();
        QCOMPARE(d.report().toXml(), designed);
        d.actGeriAl->trigger();
        // Loading the file was one undo step, so a single undo brings back the design with the
        // page header.
        QCOMPARE(d.report().toXml(), changed);

        // Not a template: said so, the design stays.
        QFile junk(dir.filePath(QStringLiteral("bozuk.xml")));
        QVERIFY(junk.open(QIODevice::WriteOnly));
        junk.write("<html><body>kayıt</body></html>");
        // Closed first so that the content is on disk when the designer reads it.
        junk.close();
        QString why;
        QVERIFY(!d.loadFile(junk.fileName(), &why));
        QVERIFY(why.contains(QStringLiteral("tanınmayan biçim")));
        QCOMPARE(d.report().toXml(), changed);

        // The design still has unsaved changes at this point; No is the answer to a question about
        // them.
        dialogs.answer(Dialogs::No);
    }

    void expressionHelpersParse()
    {
        // The list works without a designer; it needs only the data sets.
        ReportDesign::ExpressionList list;
        list.setDataSets(invoiceData());
        int checked = 0;
        for (int g = 0; g < list.topLevelItemCount(); ++g) {
            for (int i = 0; i < list.topLevelItem(g)->childCount(); ++i) {
                const QString text = list.topLevelItem(g)->child(i)->data(0, ReportDesign::ExpressionList::ExpressionRole).toString();
                QVERIFY2(Report::hasExpressions(text), qPrintable(text));
                int from = 0;
                // Takes each bracketed part in turn. In "Sayfa [Page#] / [TotalPages#]" the first
                // bracket is at 6 and its end at 12, so mid(7, 5) gives "Page#", and the search
                // goes on from 13.
                while ((from = int(text.indexOf(u'[', from))) >= 0) {
                    const int to = int(text.indexOf(u']', from));
                    const Report::Expression e(text.mid(from + 1, to - from - 1));
                    QVERIFY2(e.isValid(), qPrintable(text + QStringLiteral(": ") + e.error()));
                    from = to + 1;
                    ++checked;
                }
            }
        }
        // Guards against passing with an empty or nearly empty list, where the loops would check
        // nothing.
        QVERIFY(checked > 10);
        // Totals are offered over the number fields of the sets handed over.
        QVERIFY(!list.findItems(QStringLiteral("[SUM(FaturaDetay.\"Adet\")]"), Qt::MatchExactly | Qt::MatchRecursive, 1).isEmpty());
    }

    void screenshots()
    {
        ScriptedDialogs dialogs;
        ReportTemplate invoice = Report::Defaults::invoice();
        ReportDesigner d(invoice, invoiceData());
        d.setSaveHandler([](const ReportTemplate &, QString *) { return true; });
        d.setPreviewHandler([](QWidget *, const ReportTemplate &) {});
        d.show();
        QVERIFY(QTest::qWaitForWindowExposed(&d));
        d.resize(1440, 900);
        // Lets the new size reach the layout, because the zoom for the full width is worked out
        // from the view's actual width.
        QTest::qWait(50);
        d.setZoom(d.view()->fitWidthZoom());
        d.view()->centerOn(d.scene()->pageRect().center().x(), 0);
        auto shot = [&d](const QString &name) {
            // Gives the window time to repaint after the last change before it is captured.
            QTest::qWait(30);
            saveScreenshot(&d, name);
        };
        d.selectObjects({QStringLiteral("CariBilgi")});
        shot(QStringLiteral("report_designer_invoice"));
        d.setZoom(1.5);
        d.selectObjects({QStringLiteral("Deger2"), QStringLiteral("Deger3"), QStringLiteral("Deger4")});
        d.view()->centerOn(d.scene()->toScene(d.bandIndex(QStringLiteral("AnaVeri")), QPointF(60, 0)));
        shot(QStringLiteral("report_designer_zoomed"));
        d.setZoom(1.0);
        d.setCurrentBand(d.bandIndex(QStringLiteral("AnaVeri")));
        d.addObject(ObjectType::Barcode);
        // The new group header becomes the current band, so the QR code and the picture go into it
        // while the barcode stays in the data band.
        d.addBand(BandType::GroupHeader);
        d.addObject(ObjectType::QrCode);
        d.addObject(ObjectType::Picture);
        d.view()->centerOn(d.scene()->toScene(d.bandIndex(QStringLiteral("AnaVeri")), QPointF(90, 0)));
        shot(QStringLiteral("report_designer_objects"));
        d.setCurrentBand(d.bandIndex(QStringLiteral("AnaVeri")));
        shot(QStringLiteral("report_designer_band"));
        d.setCurrentBand(-1);
        d.view()->centerOn(0, 0);
        shot(QStringLiteral("report_designer_page"));
        // The count rises by one for the group header; the added objects don't change it.
        QVERIFY(d.report().bands.size() == invoice.bands.size() + 1);

        // A template never designed: the page says how to start.
        ReportDesigner empty(ReportTemplate(), invoiceData());
        empty.show();
        QVERIFY(QTest::qWaitForWindowExposed(&empty));
        empty.resize(1440, 900);
        QTest::qWait(50);
        saveScreenshot(&empty, QStringLiteral("report_designer_empty"));
        dialogs.answer(Dialogs::No);
    }

private:
    // Deleted with its contents when the test object goes, so it lasts through all the tests.
    QTemporaryDir m_home;
};

// The .moc file is included below because the class with Q_OBJECT is defined in this source file
// and not in a header.
VK_TEST(TestReportDesigner)
#include "tst_ReportDesigner.moc"
