/*
 * Builds small in-memory data sets and report templates, renders them, and compares the resulting
 * pages, texts, positions and exported files with fixed Turkish-formatted expectations. Helper
 * functions and a stub expression context sit in the unnamed namespace; the test class below uses
 * them as its slots. Most data takes one path: rows go into a DataSet, sets into DataSets, the
 * renderer merges these with a template into a RenderedDocument, and the test inspects its items
 * or passes it to an exporter. Expression tests skip the renderer and expand text directly against
 * the stub. The settings made current in initTestCase() are shared by all slots.
 */
#include <QDate>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include "frame/Settings.h"
#include "reporting/engine/Codes.h"
#include "reporting/engine/DefaultTemplates.h"
#include "reporting/engine/Expression.h"
#include "reporting/engine/Renderer.h"
#include "reporting/engine/ReportExport.h"
#include "reporting/engine/ReportPainter.h"
#include "support/TestRegistry.h"
#include "support/XlsxSheet.h"
#include "support/ZipEntry.h"

using namespace Report;

namespace {

// Places the object at the top of its band with a fixed height of 5, so objects of one band differ
// only in x and width and sit side by side. Without a format the value is printed in its plain
// form.
ReportObject text(const QString &name, double x, double w, const QString &value, const QString &format = {})
{
    ReportObject o;
    o.name = name;
    o.rect = QRectF(x, 0, w, 5);
    o.text = value;
    o.format = format;
    return o;
}

// A band made without a set name has an empty dataSet. For a MasterData band that matters: it then
// prints once instead of running over rows, as aFormOfOneRecordPrintsTheCurrentRow() shows.
Band band(BandType type, const QString &name, double height, const QString &set = {})
{
    Band b;
    b.type = type;
    b.name = name;
    b.height = height;
    b.dataSet = set;
    return b;
}

// Two invoices (2 and 1 lines) and the master/detail template over them.
DataSets invoices()
{
    DataSet head(QStringLiteral("Fatura"), {QStringLiteral("FaturaId"), QStringLiteral("FaturaNo"), QStringLiteral("Tarih"),
                                            QStringLiteral("GenelToplam")});
    head.addRow({1, QStringLiteral("A-1"), QDate(2026, 3, 5), 1234.5});
    // The null date must print as an empty text, not as some default day.
    head.addRow({2, QStringLiteral("A-2"), QDate(), 10.0});
    DataSet lines(QStringLiteral("FaturaDetay"), {QStringLiteral("FaturaId"), QStringLiteral("StokAdi"), QStringLiteral("Tutar")});
    // Invoice 2's line is stored before those of invoice 1, so the expected output can only come
    // from matching keys per master row, not from the storage order. The lines add up to 10 + 1000
    // + 234.5 = 1244.5, the same as the two invoice totals.
    lines.addRow({2, QStringLiteral("Kapı kontağı"), 10.0});
    lines.addRow({1, QStringLiteral("Halat"), 1000.0});
    lines.addRow({1, QStringLiteral("İşçilik"), 234.5});
    // The arguments are the master set, the key field in the master, then the key field in this
    // set. Here both keys share a name; the checklist test links Id to Ust_Id and shows the order.
    lines.setMaster(QStringLiteral("Fatura"), QStringLiteral("FaturaId"), QStringLiteral("FaturaId"));
    DataSets sets;
    sets.add(head);
    sets.add(lines);
    return sets;
}

// The position of each band in the list counts: bandsBreakAcrossPagesWithoutSplitting() changes
// the master band through index 1 and removes the detail band at index 2.
ReportTemplate invoiceTemplate()
{
    ReportTemplate t;
    t.name = QStringLiteral("Deneme");
    Band title = band(BandType::ReportTitle, QStringLiteral("Baslik"), 10);
    title.objects << text(QStringLiteral("B"), 0, 100, QStringLiteral("FATURA LİSTESİ"));
    Band master = band(BandType::MasterData, QStringLiteral("Ana"), 6, QStringLiteral("Fatura"));
    // Field names appear quoted here and unquoted in the detail band, so both spellings have to
    // resolve.
    master.objects << text(QStringLiteral("No"), 0, 30, QStringLiteral("No: [Fatura.\"FaturaNo\"]"))
                   << text(QStringLiteral("Tarih"), 30, 30, QStringLiteral("[Fatura.\"Tarih\"]"), QStringLiteral("date"))
                   << text(QStringLiteral("Toplam"), 60, 40, QStringLiteral("[Fatura.\"GenelToplam\"]"), QStringLiteral("money"));
    Band detail = band(BandType::DetailData, QStringLiteral("Detay"), 5, QStringLiteral("FaturaDetay"));
    // Line# restarts for each master row: the first invoice prints 1 and 2, the second starts at 1
    // again.
    detail.objects << text(QStringLiteral("Satir"), 5, 60, QStringLiteral("[Line#]. [FaturaDetay.StokAdi]"));
    Band summary = band(BandType::Summary, QStringLiteral("Ozet"), 6);
    // SUM takes a set and field while COUNT takes a band name. At the end of the report the detail
    // sum must cover the lines of both invoices, 1244.5, and not just the 10 of the last one.
    summary.objects << text(QStringLiteral("Sum"), 0, 80, QStringLiteral("Toplam [Money(SUM(Fatura.\"GenelToplam\"))] / [COUNT(Ana)] fatura / [Money(SUM(FaturaDetay.Tutar))]"));
    Band footer = band(BandType::PageFooter, QStringLiteral("Alt"), 6);
    footer.objects << text(QStringLiteral("Sayfa"), 0, 50, QStringLiteral("Sayfa [Page#] / [TotalPages#]"));
    t.bands << title << master << detail << summary << footer;
    return t;
}

// Stands in for the renderer when expressions are tested alone. It has no real rows: each pass of
// forEachRow() sees the same values, which makes aggregates easy to work out by hand.
class Context : public ExpressionContext
{
public:
    QVariant field(const QString &set, const QString &f) const override
    {
        if (set == QLatin1String("T"))
            return values.value(f);
        // Any set other than T gives an invalid QVariant, the same result that values.value()
        // gives for a missing field.
        return {};
    }
    // Page# is the sole variable known here and is fixed at 3.
    QVariant variable(const QString &name) const override { return name == QLatin1String("Page#") ? QVariant(3) : QVariant(); }
    void forEachRow(const QString &, const std::function<void()> &each) const override
    {
        // The set or band name is ignored and there are three passes, so COUNT gives 3 and
        // SUM(T.Adet) gives 3 × 2.5 = 7.5.
        for (int i = 0; i < 3; ++i)
            each();
    }
    // Filled by the test before expansion; the keys are bare field names without the T prefix.
    QVariantMap values;
};

} // namespace

class TestReportEngine : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls this once before the first test slot, so the setting is in place before
    // anything is rendered. The money texts expected below have two decimals.
    void initTestCase()
    {
        ProgramSettings s;
        s.row.insert(QStringLiteral("KurusHane"), 2);
        Settings::setCurrent(s);
    }

    // Checks the full text sequence of a master/detail report, then the vertical positions of its
    // bands.
    void masterAndDetailRenderInOrder()
    {
        const RenderedDocument doc = Renderer::render(invoiceTemplate(), invoices());
        QCOMPARE(doc.pages.size(), 1);
        // The comparison covers every item in print order, so the empty date of invoice A-2 still
        // takes a place in the list as an empty string.
        QCOMPARE(doc.pages.first().texts(),
                 (QStringList{QStringLiteral("FATURA LİSTESİ"), QStringLiteral("No: A-1"), QStringLiteral("05.03.2026"),
                              QStringLiteral("1.234,50"), QStringLiteral("1. Halat"), QStringLiteral("2. İşçilik"),
                              QStringLiteral("No: A-2"), QString(), QStringLiteral("10,00"), QStringLiteral("1. Kapı kontağı"),
                              QStringLiteral("Toplam 1.244,50 / 2 fatura / 1.244,50"), QStringLiteral("Sayfa 1 / 1")}));
        // Bands follow each other down the page from the top margin.
        const QList<RenderedItem> &items = doc.pages.first().items;
        // Item 0 is the title, items 1 to 3 share the first master row, and 4 and 5 are its two
        // details. With a top margin of 10 and band heights of 10, 6 and 5 the tops are 10, 10 +
        // 10 = 20, 20 + 6 = 26 and 26 + 5 = 31.
        QCOMPARE(items.at(0).rect.top(), 10.0);
        QCOMPARE(items.at(1).rect.top(), 20.0);
        QCOMPARE(items.at(4).rect.top(), 26.0);
        QCOMPARE(items.at(5).rect.top(), 31.0);
        // The footer is pinned to the bottom rather than following the summary: its top is the
        // page height less the margin of 10 and its own height of 6.
        QCOMPARE(items.last().rect.top(), doc.pages.first().size.height() - 10 - 6);
    }

    // Renders 40 rows of uneven height on a small page and checks that no row crosses into the
    // footer, gets lost or is printed twice at a page break.
    void bandsBreakAcrossPagesWithoutSplitting()
    {
        ReportTemplate t = invoiceTemplate();
        t.page.size = QPageSize::A6;   // 105 x 148 mm
        // This reference points into t.bands, so it must not be used after removeAt() below, which
        // changes the list and can leave it dangling.
        Band &master = t.bands[1];
        ReportObject note = text(QStringLiteral("Not"), 0, 40, QStringLiteral("[Fatura.\"Not\"]"));
        note.rect = QRectF(0, 0, 40, 5);
        // With canGrow and wordWrap set, the height of 5 is only a minimum for long notes: the
        // text wraps within 40 mm and the object gets taller.
        note.canGrow = true;
        note.wordWrap = true;
        // Replaces the three objects of the shared template. The number starts at x = 50, clear of
        // the note, which ends at 40.
        master.objects = {text(QStringLiteral("No"), 50, 30, QStringLiteral("[Fatura.\"FaturaNo\"]")), note};
        t.bands.removeAt(2); // no detail
        DataSet set(QStringLiteral("Fatura"), {QStringLiteral("FaturaNo"), QStringLiteral("Not")});
        // Rows 7, 14, 21, 28 and 35 get a long note of 6 × 18 = 108 characters; the others have an
        // empty one and keep their normal height.
        for (int i = 1; i <= 40; ++i)
            set.addRow({QStringLiteral("N%1").arg(i), i % 7 == 0 ? QStringLiteral("uzun bir açıklama ").repeated(6) : QString()});
        DataSets sets;
        sets.add(set);
        const RenderedDocument doc = Renderer::render(t, sets);
        // The footer starts at 148 - 16 = 132, leaving 122 mm per page below the top margin. Two
        // pages give 244 mm, less 10 for the title, but 40 rows of at least 6 mm need 240, so a
        // third page is unavoidable.
        QVERIFY(doc.pages.size() > 2);
        const double footerTop = doc.pages.first().size.height() - 10 - 6;
        QStringList numbers;
        for (int p = 0; p < doc.pages.size(); ++p) {
            for (const RenderedItem &it : doc.pages.at(p).items) {
                if (it.bandType == BandType::MasterData) {
                    // The small tolerance absorbs rounding from adding up band heights in floating
                    // point.
                    QVERIFY2(it.rect.bottom() <= footerTop + 0.001, qPrintable(it.text));
                    if (it.objectName == QLatin1String("No"))
                        numbers << it.text;
                    if (it.objectName == QLatin1String("Not") && !it.text.isEmpty())
                        QVERIFY(it.rect.height() > 10); // grew to hold its lines
                }
                // Page numbers start at 1, hence p + 1. The total has to be the final page count
                // even in the footer of page 1, although later pages follow it.
                if (it.objectName == QLatin1String("Sayfa"))
                    QCOMPARE(it.text, QStringLiteral("Sayfa %1 / %2").arg(p + 1).arg(doc.pages.size()));
            }
        }
        QStringList expected;
        for (int i = 1; i <= 40; ++i)
            expected << QStringLiteral("N%1").arg(i);
        QCOMPARE(numbers, expected); // every row once, in order
    }

    // Covers grouping by an expression: a header before each group's rows, a footer after them,
    // and aggregates limited to that group.
    void groupsPrintHeadersFootersAndSubtotals()
    {
        ReportTemplate t;
        Band gh = band(BandType::GroupHeader, QStringLiteral("GB"), 5);
        // The group expression is written bare, without the square brackets that mark expressions
        // inside object text.
        gh.groupExpression = QStringLiteral("S.\"Bolge\"");
        // The header comes before its rows but prints their count, so the group's extent must be
        // known before its first row is printed.
        gh.objects << text(QStringLiteral("G"), 0, 50, QStringLiteral("Bölge [S.Bolge] ([COUNT(Ana)])"));
        Band m = band(BandType::MasterData, QStringLiteral("Ana"), 5, QStringLiteral("S"));
        m.objects << text(QStringLiteral("M"), 0, 50, QStringLiteral("[S.Tesis]"));
        Band gf = band(BandType::GroupFooter, QStringLiteral("GA"), 5);
        // The money format applies to the value of the bracketed expression and leaves the words
        // around it alone: 100 + 50.25 prints as "Ara toplam 150,25".
        gf.objects << text(QStringLiteral("F"), 0, 50, QStringLiteral("Ara toplam [SUM(S.Tutar)]"), QStringLiteral("money"));
        t.bands << gh << m << gf;
        DataSet s(QStringLiteral("S"), {QStringLiteral("Bolge"), QStringLiteral("Tesis"), QStringLiteral("Tutar")});
        // Rows of one region are adjacent, so each region forms one unbroken group.
        s.addRow({QStringLiteral("Kadıköy"), QStringLiteral("T1"), 100.0});
        s.addRow({QStringLiteral("Kadıköy"), QStringLiteral("T2"), 50.25});
        s.addRow({QStringLiteral("Üsküdar"), QStringLiteral("T3"), 7.0});
        DataSets sets;
        sets.add(s);
        QCOMPARE(Renderer::render(t, sets).pages.first().texts(),
                 (QStringList{QStringLiteral("Bölge Kadıköy (2)"), QStringLiteral("T1"), QStringLiteral("T2"),
                              QStringLiteral("Ara toplam 150,25"), QStringLiteral("Bölge Üsküdar (1)"), QStringLiteral("T3"),
                              QStringLiteral("Ara toplam 7,00")}));
    }

    // Qt Test runs expressionsAndFormats() once for each row added here. The column names must
    // match those in its QFETCH lines, and the types must agree.
    void expressionsAndFormats_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("format");
        QTest::addColumn<QString>("expected");
        // The source value is 1234567.891: money rounds it to two decimals, while the integer
        // format below rounds it up to 1.234.568.
        QTest::newRow("money") << "[T.Tutar]" << "money" << "1.234.567,89";
        QTest::newRow("money negative") << "[T.Eksi]" << "money" << "-0,50";
        QTest::newRow("number pattern") << "[T.Adet]" << "number:#,##0.##" << "2,5";
        QTest::newRow("integer") << "[T.Tutar]" << "integer" << "1.234.568";
        QTest::newRow("date") << "[T.Tarih]" << "date" << "05.03.2026";
        // A date may arrive as the text 0000-00-00 or, in the next row, as a null QDate. Both must
        // print as nothing.
        QTest::newRow("zero date text") << "[T.Sifir]" << "date" << "";
        QTest::newRow("invalid date") << "[T.Bos]" << "date" << "";
        QTest::newRow("date pattern") << "[T.Tarih]" << "date:d MMMM yyyy" << "5 Mart 2026";
        QTest::newRow("plain double") << "[T.Adet]" << "" << "2,5";
        QTest::newRow("literal and two fields") << "No [T.No] - [T.Adi]" << "" << "No 7 - Ali";
        // 2.5 * 2 + 1 is computed as a floating-point number, yet a whole result prints as 6
        // without decimals.
        QTest::newRow("arithmetic") << "[T.Adet * 2 + 1]" << "" << "6";
        QTest::newRow("iif") << "[IIF(T.Tutar > 1000, 'büyük', 'küçük')]" << "" << "büyük";
        // Adet is 2.5, so the first condition holds; No is 7, so "No = 8" is false and its
        // negation true. Both sides hold and the first branch is taken.
        QTest::newRow("and/not") << "[IIF(T.Adet > 2 and not (T.No = 8), 'e', 'h')]" << "" << "e";
        QTest::newRow("text join") << "[T.Adi + ' Bey']" << "" << "Ali Bey";
        QTest::newRow("sum over rows") << "[SUM(T.Adet)]" << "" << "7,5";
        QTest::newRow("count") << "[COUNT(Bant)]" << "" << "3";
        QTest::newRow("page") << "Sayfa [Page#]" << "" << "Sayfa 3";
        // Upper-casing follows Turkish rules, where i becomes the dotted İ. Copy counts from 1 and
        // takes a length, so (1, 2) of Ali gives Al.
        QTest::newRow("functions") << "[UpperCase(T.Sehir)] [Copy(T.Adi, 1, 2)] [FormatFloat('#,##0.000', T.Adet)]" << ""
                                   << "İZMİR Al 2,500";
        QTest::newRow("words") << "[Words(T.Kucuk)]" << "" << "Bir TL Elli KR";
        // A doubled opening bracket prints one literal bracket, and the text up to the single
        // closing bracket is not evaluated.
        QTest::newRow("bracket escape") << "[[sabit] [T.No]" << "" << "[sabit] 7";
        // An expression that cannot be parsed stays in the output as typed, whereas a well-formed
        // reference to an unknown field, in the next row, prints as nothing.
        QTest::newRow("broken expression stays") << "a [T.] b" << "" << "a [T.] b";
        QTest::newRow("unknown field empty") << "<[T.Yok]>" << "" << "<>";
    }

    void expressionsAndFormats()
    {
        QFETCH(QString, text);
        QFETCH(QString, format);
        QFETCH(QString, expected);
        Context c;
        // The values differ in type on purpose of the cases: doubles, an int, strings, a valid and
        // a null QDate, and a date held as text.
        c.values = {{QStringLiteral("Tutar"), 1234567.891}, {QStringLiteral("Eksi"), -0.5}, {QStringLiteral("Adet"), 2.5},
                    {QStringLiteral("Tarih"), QDate(2026, 3, 5)}, {QStringLiteral("Sifir"), QStringLiteral("0000-00-00")},
                    {QStringLiteral("Bos"), QDate()}, {QStringLiteral("No"), 7}, {QStringLiteral("Adi"), QStringLiteral("Ali")},
                    {QStringLiteral("Sehir"), QStringLiteral("izmir")}, {QStringLiteral("Kucuk"), 1.5}};
        QCOMPARE(expandText(text, format, c), expected);
    }

    // Two rows with a barcode and a QR object each give four items: 0 and 1 for the first row, 2
    // and 3 for the second.
    void codesEncodeTheFieldValue()
    {
        ReportTemplate t;
        Band m = band(BandType::MasterData, QStringLiteral("Ana"), 30, QStringLiteral("S"));
        ReportObject bar;
        bar.type = ObjectType::Barcode;
        bar.name = QStringLiteral("Barkod");
        bar.rect = QRectF(0, 0, 60, 20);
        bar.text = QStringLiteral("[S.Kod]");
        bar.barcodeKind = QStringLiteral("EAN13");
        // The copy keeps the rectangle and barcodeKind of the barcode; only type, name and text
        // are replaced.
        ReportObject qr = bar;
        qr.type = ObjectType::QrCode;
        qr.name = QStringLiteral("Kare");
        qr.text = QStringLiteral("[S.Adres]");
        m.objects << bar << qr;
        t.bands << m;
        DataSet s(QStringLiteral("S"), {QStringLiteral("Kod"), QStringLiteral("Adres")});
        // Twelve digits leave the check digit to the encoder. Weighted 1 and 3 in turn they give
        // 37 + 3 × 31 = 130, a multiple of ten, so the digit is 0.
        s.addRow({QStringLiteral("869123456789"), QStringLiteral("https://örnek.com.tr/tesis?id=42")});
        s.addRow({QStringLiteral("12AB"), QStringLiteral("T2")});
        DataSets sets;
        sets.add(s);
        const QList<RenderedItem> items = Renderer::render(t, sets).pages.first().items;
        QCOMPARE(items.size(), 4);
        QVERIFY(items.at(0).barcode.ok());
        // The item's text stays the field value as stored; the completed number is found only in
        // barcode.text.
        QCOMPARE(items.at(0).text, QStringLiteral("869123456789"));
        QCOMPARE(items.at(0).barcode.text, QStringLiteral("8691234567890")); // check digit added
        QVERIFY(items.at(1).qr.ok());
        QCOMPARE(items.at(1).text, QStringLiteral("https://örnek.com.tr/tesis?id=42"));
        // The matrix is the encoder's for exactly that value (and differs for another one).
        QCOMPARE(items.at(1).qr.modules, Codes::qrCode(QStringLiteral("https://örnek.com.tr/tesis?id=42")).modules);
        QVERIFY(items.at(3).qr.modules != items.at(1).qr.modules);
        QVERIFY(!items.at(2).barcode.ok()); // letters are no EAN-13
        // A value that cannot be encoded carries its message on the item itself, and the rest of
        // the page is still rendered.
        QVERIFY(!items.at(2).barcode.error.isEmpty());
        QVERIFY(Codes::barcode(QStringLiteral("Code128"), QStringLiteral("STK-099 ç")).ok());
    }

    // Saves a changed template as XML and loads it again, then tries input that is not a template
    // and input that is empty.
    void templateTextRoundTrips()
    {
        ReportTemplate t = Defaults::invoice();
        t.page.orientation = QPageLayout::Landscape;
        t.findObject(QStringLiteral("LogoResim"))->picture = QImage(4, 3, QImage::Format_RGB32);
        // Markup characters, both kinds of quote and a line break must all survive escaping and
        // parsing.
        t.findObject(QStringLiteral("CariBilgi"))->text = QStringLiteral("<&> \"tırnak\" 'tek'\nikinci satır");
        const QString xml = t.toXml();
        QString error;
        const ReportTemplate back = ReportTemplate::fromXml(xml, &error);
        QVERIFY2(error.isEmpty(), qPrintable(error));
        // Equal XML shows that nothing written was lost on reading. It cannot show a property that
        // is never written, so orientation and picture size are also checked directly.
        QCOMPARE(back.toXml(), xml);
        QCOMPARE(back.page.orientation, QPageLayout::Landscape);
        QCOMPARE(back.findObject(QStringLiteral("LogoResim"))->picture.size(), QSize(4, 3));
        ReportTemplate::fromXml(QStringLiteral("TPF0 eski biçim"), &error);
        QVERIFY(!error.isEmpty());
        // Empty input counts as an empty template, not as an error. The failed load above left a
        // message in error, so this also shows that a successful call clears it.
        QVERIFY(ReportTemplate::fromXml(QString(), &error).isEmpty());
        QVERIFY(error.isEmpty());
    }

    // Checks the table generated from a data set's columns, first on an empty template and then
    // beneath a designed frame.
    void baseTemplateLaysTheMasterSetOutAsATable()
    {
        DataSet users(QStringLiteral("Kullanici"), {QStringLiteral("KullaniciId"), QStringLiteral("KullaniciAdi"), QStringLiteral("Bakiye")});
        // Only this column gets a caption. Bakiye has none, so its heading is expected to be the
        // field name itself.
        users.setCaption(QStringLiteral("KullaniciAdi"), QStringLiteral("Kullanıcı Adı"));
        users.setHidden(QStringLiteral("KullaniciId"), true);
        users.addRow({1, QStringLiteral("admin"), 10.5});
        users.addRow({2, QStringLiteral("ayse"), 2.0});
        DataSets sets;
        sets.add(users);
        ReportTemplate t = Defaults::withTable(ReportTemplate(), users);
        // The template passed in was empty, so withTable() has to supply the title object that is
        // looked up and dereferenced here.
        t.findObject(QStringLiteral("RaporBaslik"))->text = QStringLiteral("Kullanıcılar");
        const QStringList texts = Renderer::render(t, sets).pages.first().texts();
        // Checks presence only, not order. The 12,50 is the column total, 10.5 + 2.0.
        for (const QString &expected : {QStringLiteral("Kullanıcılar"), QStringLiteral("Kullanıcı Adı"), QStringLiteral("Bakiye"),
                                        QStringLiteral("admin"), QStringLiteral("10,50"), QStringLiteral("ayse"),
                                        QStringLiteral("Kayıt Sayısı: 2"), QStringLiteral("12,50"), QStringLiteral("Sayfa 1 / 1")})
            QVERIFY2(texts.contains(expected), qPrintable(expected + QStringLiteral(" yok: ") + texts.join(u'|')));
        QVERIFY(!texts.contains(QStringLiteral("KullaniciId")));
        // A designed base template keeps its frame and gets the table under it.
        ReportTemplate base = Defaults::frame();
        base.findObject(QStringLiteral("FirmaAdres"))->text = QStringLiteral("Kadıköy / İstanbul");
        const QStringList framed = Renderer::render(Defaults::withTable(base, users), sets).pages.first().texts();
        QVERIFY(framed.contains(QStringLiteral("Kadıköy / İstanbul")));
        QVERIFY(framed.contains(QStringLiteral("ayse")));
    }

    // The shipped maintenance form: the visit with its lines, then each checklist group with only its
    // own criteria, then the outcome and the open deficiencies.
    void maintenanceFormPrintsVisitAndChecklist()
    {
        DataSet visit(QStringLiteral("TesisBakim"), {QStringLiteral("ArzBkmId"), QStringLiteral("FisNo"), QStringLiteral("Unvani"),
                                                     QStringLiteral("TesisAdi"), QStringLiteral("BakimAyAck"),
                                                     QStringLiteral("PersonelAdi"), QStringLiteral("Sonuc"), QStringLiteral("Sorunlar")});
        visit.addRow({7, QStringLiteral("5064"), QStringLiteral("Güneş Yönetimi"), QStringLiteral("A Blok"), QStringLiteral("OCAK"),
                      QStringLiteral("Mehmet Demir"), QStringLiteral("Yağlama yapıldı."), QStringLiteral("Fren balataları aşınmış")});
        DataSet lines(QStringLiteral("TesisBakimDetay"), {QStringLiteral("ArzBkmId"), QStringLiteral("StokKodu"), QStringLiteral("StokAdi"),
                                                          QStringLiteral("Adet"), QStringLiteral("AraToplamTL")});
        lines.addRow({7, QStringLiteral("BKM"), QStringLiteral("OCAK Bakım Ücreti"), 1.0, 1800.0});
        // This line belongs to visit 8, which is not in the master set, so it must not be printed.
        lines.addRow({8, QStringLiteral("BKM"), QStringLiteral("ŞUBAT Bakım Ücreti"), 1.0, 1800.0});
        lines.setMaster(QStringLiteral("TesisBakim"), QStringLiteral("ArzBkmId"), QStringLiteral("ArzBkmId"));
        DataSet groups(QStringLiteral("BakimGrup"), {QStringLiteral("Id"), QStringLiteral("Adi")});
        groups.addRow({1, QStringLiteral("Makine Dairesi")});
        groups.addRow({2, QStringLiteral("Kabin")});
        DataSet criteria(QStringLiteral("BakimKriter"), {QStringLiteral("Ust_Id"), QStringLiteral("KriterAdi"), QStringLiteral("SonucAck"),
                                                         QStringLiteral("SebepAckList")});
        criteria.addRow({1, QStringLiteral("Fren sistemi (*)"), QStringLiteral("Uygun Degil"), QStringLiteral("Balatalar aşınmış")});
        criteria.addRow({2, QStringLiteral("Alarm butonu (*)"), QStringLiteral("Uygun"), QVariant()});
        // Each criterion points to its group through Ust_Id, which matches Id in the master. The
        // groups have no link to the visit.
        criteria.setMaster(QStringLiteral("BakimGrup"), QStringLiteral("Id"), QStringLiteral("Ust_Id"));
        DataSets sets;
        for (const DataSet &set : {visit, lines, groups, criteria})
            sets.add(set);

        const RenderedDocument doc = Renderer::render(Defaults::forType(40), sets);
        QCOMPARE(doc.pages.size(), 1);
        const QStringList texts = doc.pages.first().texts();
        for (const QString &expected : {QStringLiteral("PERİYODİK BAKIM FORMU"), QStringLiteral("5064"), QStringLiteral("OCAK"),
                                        QStringLiteral("1.800,00"), QStringLiteral("Yağlama yapıldı."),
                                        QStringLiteral("Fren balataları aşınmış"), QStringLiteral("Mehmet Demir")})
            QVERIFY2(texts.contains(expected), qPrintable(expected + QStringLiteral(" yok: ") + texts.join(u'|')));
        QVERIFY(!texts.contains(QStringLiteral("ŞUBAT Bakım Ücreti"))); // another visit's line
        // Finds the first item whose whole text equals the argument; the literals are UTF-8 and
        // need converting before the comparison.
        const auto at = [&texts](const char *text) { return texts.indexOf(QString::fromUtf8(text)); };
        QVERIFY(at("OCAK Bakım Ücreti") < at("Makine Dairesi"));
        QVERIFY(at("Makine Dairesi") < at("Fren sistemi (*)"));
        QVERIFY(at("Fren sistemi (*)") < at("Kabin"));
        QVERIFY(at("Kabin") < at("Alarm butonu (*)"));
        // Printed once: the criterion must not turn up again under the second group.
        QCOMPARE(texts.count(QStringLiteral("Fren sistemi (*)")), 1);
        // A picture is saved only when this variable is set; the result of the test does not
        // depend on it.
        const QString shots = qEnvironmentVariable("VINKORAL_SCREENSHOT_DIR");
        if (!shots.isEmpty())
            pageImage(doc.pages.first(), 90).save(shots + QStringLiteral("/report_maintenance_form.png"));
    }

    // Takes a long invoice through rendering and all three exporters, then opens the written files
    // to check their content.
    void exportsAThousandLineInvoice()
    {
        DataSet head(QStringLiteral("FaturaSabit"), {QStringLiteral("FaturaNo"), QStringLiteral("Unvani"), QStringLiteral("GenelToplam"),
                                                     QStringLiteral("Tarih")});
        head.addRow({QStringLiteral("F-1"), QStringLiteral("Koral Asansör"), 118000.0, QDate(2026, 12, 1)});
        DataSet lines(QStringLiteral("FaturaDetay"), {QStringLiteral("StokKodu"), QStringLiteral("StokAdi"), QStringLiteral("Adet"),
                                                      QStringLiteral("BirimFiyatTL"), QStringLiteral("AraToplam")});
        for (int i = 1; i <= 1000; ++i)
            lines.addRow({QStringLiteral("STK-%1").arg(i), QStringLiteral("Parça %1").arg(i), 1.0, 100.0, 100.0});
        DataSets sets;
        sets.add(head);
        sets.add(lines);
        // Started after the data is built, so the limit of 8 seconds covers rendering and the
        // three exports together.
        QElapsedTimer timer;
        timer.start();
        const RenderedDocument doc = Renderer::render(Defaults::invoice(), sets);
        // The directory and the exported files are removed when this object goes out of scope, so
        // the files must be read back before the slot ends.
        QTemporaryDir dir;
        QString error;
        const QString pdf = dir.filePath(QStringLiteral("fatura.pdf"));
        const QString xlsx = dir.filePath(QStringLiteral("fatura.xlsx"));
        const QString odt = dir.filePath(QStringLiteral("fatura.odt"));
        QVERIFY2(Export::toPdf(doc, pdf, &error), qPrintable(error));
        QVERIFY2(Export::toXlsx(doc, xlsx, &error), qPrintable(error));
        QVERIFY2(Export::toOdt(doc, odt, &error), qPrintable(error));
        QVERIFY2(timer.elapsed() < 8000, qPrintable(QString::number(timer.elapsed())));
        QVERIFY(doc.pages.size() > 10);
        const QString shots = qEnvironmentVariable("VINKORAL_SCREENSHOT_DIR");
        if (!shots.isEmpty())
            pageImage(doc.pages.first(), 90).save(shots + QStringLiteral("/report_invoice_page1.png"));

        QFile f(pdf);
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QByteArray bytes = f.readAll();
        QVERIFY(bytes.startsWith("%PDF-"));
        // Counts page objects by the character after the name. A plain search for "/Type /Page"
        // would also match the "/Type /Pages" tree node and give too many.
        QCOMPARE(int(bytes.count("/Type /Page\n") + bytes.count("/Type /Page\r") + bytes.count("/Type /Page ")
                     + bytes.count("/Type /Page/") + bytes.count("/Type /Page>")),
                 int(doc.pages.size()));

        // The spreadsheet holds every line once, amounts as numbers.
        const QString strings = QString::fromUtf8(readZipEntry(xlsx, QStringLiteral("xl/sharedStrings.xml")));
        QVERIFY(strings.contains(QStringLiteral("Parça 1000")));
        QVERIFY(strings.contains(QStringLiteral("Koral Asansör")));
        QCOMPARE(strings.count(QStringLiteral("Sayfa ")), 0); // page footers left out
        QCOMPARE(strings.count(QStringLiteral("<t>Stok Kodu</t>")), 1); // the column header once
        const QString sheet = QString::fromUtf8(readZipEntry(xlsx, QStringLiteral("xl/worksheets/sheet1.xml")));
        // The cell holds the raw number without the thousands separators used in print.
        QVERIFY(sheet.contains(QStringLiteral("<v>118000</v>")));
        QVERIFY(QString::fromUtf8(readZipEntry(odt, QStringLiteral("content.xml"))).contains(QStringLiteral("Parça 999")));
    }

    // A form of one record (no band runs over the set) prints the row the window stood on; a band
    // over the set still prints every row from the first.
    void aFormOfOneRecordPrintsTheCurrentRow()
    {
        DataSet users(QStringLiteral("Kullanici"), {QStringLiteral("KullaniciId"), QStringLiteral("KullaniciAdi")});
        users.addRow({1, QStringLiteral("admin")});
        users.addRow({7, QStringLiteral("ayşe")});
        users.addRow({9, QStringLiteral("mehmet")});
        // Called before the set is added to sets, so it goes in already standing on the found row.
        QVERIFY(users.locate(QStringLiteral("KullaniciId"), 7.0)); // a key read back as a double
        QCOMPARE(users.currentRow(), 1);
        DataSets sets;
        sets.add(users);

        ReportTemplate form;
        Band title = band(BandType::ReportTitle, QStringLiteral("Baslik"), 8);
        title.objects << text(QStringLiteral("Ad"), 0, 60, QStringLiteral("Kullanıcı: [Kullanici.\"KullaniciAdi\"]"));
        // No data set is given, so this band prints once and its fields read the current row.
        Band page = band(BandType::MasterData, QStringLiteral("Form"), 8);
        page.objects << text(QStringLiteral("No"), 0, 60, QStringLiteral("No [Kullanici.KullaniciId]"));
        form.bands << title << page;
        QCOMPARE(Renderer::render(form, sets).pages.first().texts(),
                 (QStringList{QStringLiteral("Kullanıcı: ayşe"), QStringLiteral("No 7")}));

        ReportTemplate list = form;
        // Giving the same band a data set is the only change, and it turns the form into a list
        // that ignores the current row.
        list.bands[1].dataSet = QStringLiteral("Kullanici");
        // mid(1) skips the title item, leaving the three rows of the band.
        QCOMPARE(Renderer::render(list, sets).pages.first().texts().mid(1),
                 (QStringList{QStringLiteral("No 1"), QStringLiteral("No 7"), QStringLiteral("No 9")}));

        // A key the set does not hold leaves it on its first row.
        QVERIFY(!users.locate(QStringLiteral("KullaniciId"), 99));
        // The failed search does not keep the earlier position: the set moves from row 1 back to
        // row 0.
        QCOMPARE(users.currentRow(), 0);
    }

    // The report's spreadsheet holds texts and numbers, never formulas, whatever a text starts with.
    void spreadsheetCellsAreTextsOrNumbers()
    {
        ReportTemplate t;
        Band m = band(BandType::MasterData, QStringLiteral("Ana"), 6, QStringLiteral("S"));
        ReportObject amount = text(QStringLiteral("Tutar"), 80, 30, QStringLiteral("[S.Tutar]"));
        amount.alignment = Qt::AlignRight | Qt::AlignVCenter;
        m.objects << text(QStringLiteral("Not"), 0, 60, QStringLiteral("[S.Not]")) << amount;
        t.bands << m;
        // Spreadsheet sheet names may not begin with an apostrophe or contain a slash. The leading
        // apostrophe is dropped, the slash becomes a space, and the apostrophe after Ciro stays.
        t.name = QStringLiteral("'Ciro' 2025/2026");
        DataSet s(QStringLiteral("S"), {QStringLiteral("Not"), QStringLiteral("Tutar")});
        // Both fields are strings, so a number in the sheet can only come from reading the printed
        // text: "1.234,50" in Turkish notation becomes 1234.5.
        s.addRow({QStringLiteral("=1+2"), QStringLiteral("1.234,50")});
        s.addRow({QStringLiteral("@SUM(A1:A2)"), QStringLiteral("=SUM(B1:B2)")});
        // A leading sign alone does not decide the type: the phone number stays text while -12
        // becomes a number.
        s.addRow({QStringLiteral("+90 532 000 00 00"), QStringLiteral("-12")});
        DataSets sets;
        sets.add(s);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("ciro.xlsx"));
        QString error;
        QVERIFY2(Export::toXlsx(Renderer::render(t, sets), path, &error), qPrintable(error));
        const XlsxSheet sheet = XlsxSheet::read(path);
        QVERIFY(!sheet.anyFormula());
        QCOMPARE(sheet.name(), QStringLiteral("Ciro' 2025 2026"));
        QCOMPARE(sheet.rows(), (QList<QStringList>{{QStringLiteral("=1+2"), QStringLiteral("1234.5")},
                                                   {QStringLiteral("@SUM(A1:A2)"), QStringLiteral("=SUM(B1:B2)")},
                                                   {QStringLiteral("+90 532 000 00 00"), QStringLiteral("-12")}}));
        // Cells are addressed by row and then column, both from 0. Column 1 is the amount, and its
        // middle row stays text because it is not a number.
        QVERIFY(sheet.cell(0, 1).number);
        QVERIFY(!sheet.cell(1, 1).number);
        QVERIFY(sheet.cell(2, 1).number);
        QVERIFY(!sheet.cell(2, 0).number);
    }
};

// The moc include below is needed because the class with Q_OBJECT is declared in this source file
// rather than in a header.
VK_TEST(TestReportEngine)
#include "tst_ReportEngine.moc"
