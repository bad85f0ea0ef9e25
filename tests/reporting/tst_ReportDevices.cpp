#include <QDir>
#include <QImage>
#include <QPrinter>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include "frame/Settings.h"
#include "reporting/engine/Renderer.h"
#include "reporting/engine/ReportExport.h"
#include "reporting/engine/ReportPainter.h"
#include "support/TestRegistry.h"

using namespace Report;

// What the engine draws on the screen (the preview's page pictures), on the printer and into the
// PDF: the same texts in the same places, and codes that a real decoder reads back. PDFs are turned
// into pictures by pdftoppm and codes are read by zbarimg (poppler-utils and zbar-tools, both in
// the package script): a missing tool is a failure, not a skip.
namespace {

QString tool(const QString &name)
{
    return QStandardPaths::findExecutable(name);
}

// Runs a tool and returns its standard output; a failure (or a missing tool) in `error`.
QByteArray run(const QString &program, const QStringList &arguments, QString *error, QList<int> okCodes = {0})
{
    const QString path = tool(program);
    if (path.isEmpty()) {
        *error = program + QStringLiteral(" bulunamadı (scripts/setup-packages.sh kurar)");
        return {};
    }
    QProcess p;
    p.start(path, arguments);
    if (!p.waitForFinished(120000) || p.exitStatus() != QProcess::NormalExit || !okCodes.contains(p.exitCode())) {
        *error = program + QStringLiteral(" başarısız: ") + QString::fromLocal8Bit(p.readAllStandardError());
        return {};
    }
    return p.readAllStandardOutput();
}

// The first page of a PDF as a picture at a resolution.
QImage rasterise(const QString &pdf, int dpi, QString *error)
{
    const QString base = pdf + QStringLiteral("-sayfa");
    run(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QString::number(dpi), QStringLiteral("-f"), QStringLiteral("1"),
                                     QStringLiteral("-l"), QStringLiteral("1"), QStringLiteral("-png"), QStringLiteral("-singlefile"), pdf, base},
        error);
    return error->isEmpty() ? QImage(base + QStringLiteral(".png")) : QImage();
}

// What zbarimg reads from a picture (one value per symbol found).
QStringList decode(const QString &image, QString *error)
{
    // 4: no symbol found, which the caller's comparison reports.
    const QByteArray out = run(QStringLiteral("zbarimg"), {QStringLiteral("--quiet"), QStringLiteral("--raw"), image}, error, {0, 4});
    QStringList values = QString::fromUtf8(out).split(u'\n', Qt::SkipEmptyParts);
    return values;
}

bool printToPdf(const RenderedDocument &doc, const QString &path, QString *error)
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(path);
    return Report::print(doc, &printer, error);
}

ReportObject textObject(const QString &name, double x, double y, const QString &value, double points, bool bold = false)
{
    ReportObject o;
    o.name = name;
    o.text = value;
    o.fontSize = points;
    o.bold = bold;
    // As wide as the text needs, the way the table layout sizes its columns: what fits in the PDF
    // must fit on the screen too.
    o.rect = QRectF(x, y, Renderer::textWidth(o.font(), value), Renderer::textHeight(o.font(), value, 500, false));
    return o;
}

// A page of texts sized by the renderer's measure: headings, a wrapped paragraph, a row of codes
// and amounts, captions of several sizes.
ReportTemplate textSheet()
{
    Band b;
    b.type = BandType::MasterData;
    b.name = QStringLiteral("Sayfa");
    b.height = 200;
    b.objects << textObject(QStringLiteral("Baslik"), 0, 0, QStringLiteral("BAKIM SÖZLEŞMELERİ VE YILLIK KONTROL TARİHLERİ"), 14, true)
              << textObject(QStringLiteral("AltBaslik"), 0, 12, QStringLiteral("Kullanıcı Tanımlı Rapor Listesi - Şubat 2026"), 11);
    ReportObject wrapped;
    wrapped.name = QStringLiteral("Paragraf");
    wrapped.text = QStringLiteral("Kadıköy bölgesindeki tesislerin bakım ve arıza kayıtları, yıllık kontrol raporları ile birlikte "
                                  "her ayın ilk iş gününde gözden geçirilir; eksiklikler Şişli şubesine bildirilir.");
    wrapped.fontSize = 10;
    wrapped.wordWrap = true;
    wrapped.rect = QRectF(0, 24, 62, Renderer::textHeight(wrapped.font(), wrapped.text, 62, true));
    b.objects << wrapped;
    double x = 0;
    const QStringList codes{QStringLiteral("STK-000123-ÇĞ"), QStringLiteral("ASN/2026/00042"), QStringLiteral("WWMMWWMMWW"),
                            QStringLiteral("ılıilıiltfjrı"), QStringLiteral("1.234.567,89")};
    for (int i = 0; i < codes.size(); ++i) {
        ReportObject o = textObject(QStringLiteral("Kod%1").arg(i), x, 70, codes.at(i), 8);
        x += o.rect.width() + 4;
        b.objects << o;
    }
    x = 0;
    const QList<double> sizes{7, 9, 10.5, 12};
    for (int i = 0; i < sizes.size(); ++i) {
        ReportObject o = textObject(QStringLiteral("Etiket%1").arg(i), x, 82, QStringLiteral("Cep Telefonu Ünvanı"), sizes.at(i), i % 2);
        x += o.rect.width() + 4;
        b.objects << o;
    }
    ReportTemplate t;
    t.name = QStringLiteral("Yazı Sayfası");
    t.bands << b;
    return t;
}

// The box of ink (dark pixels) of an item on a page picture; an empty rectangle when there is none.
QRect inkBox(const QImage &image, const QRectF &mm, int dpi)
{
    const double k = dpi / 25.4;
    const QRect area = QRectF(mm.x() * k, mm.y() * k, mm.width() * k, mm.height() * k).toAlignedRect().adjusted(-2, -2, 2, 2)
                           .intersected(image.rect());
    int left = INT_MAX, top = INT_MAX, right = -1, bottom = -1;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (qGray(image.pixel(x, y)) < 140) {
                left = qMin(left, x);
                right = qMax(right, x);
                top = qMin(top, y);
                bottom = qMax(bottom, y);
            }
    return right < 0 ? QRect() : QRect(QPoint(left, top), QPoint(right, bottom));
}

QString boxText(const QRect &r)
{
    return QStringLiteral("(%1,%2)-(%3,%4)").arg(r.left()).arg(r.top()).arg(r.right()).arg(r.bottom());
}

// A label of one code: a QR code, or a barcode of a kind.
ReportTemplate label(const QString &kind, const QString &value)
{
    ReportObject o;
    o.name = QStringLiteral("Kod");
    o.text = value;
    if (kind == QLatin1String("QR")) {
        o.type = ObjectType::QrCode;
        o.rect = QRectF(10, 10, 45, 45);
    } else {
        o.type = ObjectType::Barcode;
        o.barcodeKind = kind;
        o.rect = QRectF(10, 10, 90, 30);
    }
    Band b;
    b.type = BandType::MasterData;
    b.name = QStringLiteral("Etiket");
    b.height = 70;
    b.objects << o;
    ReportTemplate t;
    t.name = QStringLiteral("Etiket");
    t.page.size = QPageSize::A5;
    t.bands << b;
    return t;
}

} // namespace

class TestReportDevices : public QObject
{
    Q_OBJECT
private:
    QTemporaryDir m_dir;

private slots:
    void initTestCase()
    {
        ProgramSettings s;
        s.row.insert(QStringLiteral("KurusHane"), 2);
        Settings::setCurrent(s);
    }

    // The preview's page picture, the PDF and the printer put every text in the same box: the same
    // lines, cut nowhere, at the zooms the preview offers.
    void previewPrinterAndPdfLayTextsOutAlike_data()
    {
        QTest::addColumn<int>("dpi");
        QTest::newRow("75 %") << 72;
        QTest::newRow("100 %") << 96;
        QTest::newRow("125 %") << 120;
        QTest::newRow("150 %") << 144;
    }
    void previewPrinterAndPdfLayTextsOutAlike()
    {
        QFETCH(int, dpi);
        const RenderedDocument doc = Renderer::render(textSheet(), DataSets());
        QCOMPARE(doc.pages.size(), 1);
        const RenderedPage &page = doc.pages.first();
        const QString pdf = m_dir.filePath(QStringLiteral("yazi-%1.pdf").arg(dpi));
        const QString printed = m_dir.filePath(QStringLiteral("yazici-%1.pdf").arg(dpi));
        QString error;
        QVERIFY2(Export::toPdf(doc, pdf, &error), qPrintable(error));
        QVERIFY2(printToPdf(doc, printed, &error), qPrintable(error));
        const QImage fromPdf = rasterise(pdf, dpi, &error);
        QVERIFY2(error.isEmpty(), qPrintable(error));
        const QImage fromPrinter = rasterise(printed, dpi, &error);
        QVERIFY2(error.isEmpty(), qPrintable(error));
        const QImage screen = pageImage(page, dpi);
        // The page sizes may differ by the rounding of the last pixel.
        QVERIFY(qAbs(screen.width() - fromPdf.width()) <= 1 && qAbs(screen.height() - fromPdf.height()) <= 1);
        const QString shots = qEnvironmentVariable("VINKORAL_SCREENSHOT_DIR");
        if (!shots.isEmpty() && dpi == 96) {
            QDir().mkpath(shots);
            screen.save(shots + QStringLiteral("/report_text_screen.png"));
            fromPdf.save(shots + QStringLiteral("/report_text_pdf.png"));
        }
        // Anti-aliasing may move an edge by a pixel; a different line break or a cut text moves it
        // by a character or a line.
        const int tolerance = 2;
        for (const RenderedItem &it : page.items) {
            const QRect want = inkBox(fromPdf, it.rect, dpi);
            QVERIFY2(!want.isEmpty(), qPrintable(it.objectName));
            for (const auto &[device, image] : {std::pair{QStringLiteral("ekran"), screen}, std::pair{QStringLiteral("yazıcı"), fromPrinter}}) {
                const QRect got = inkBox(image, it.rect, dpi);
                const QString what = QStringLiteral("%1 on the %2 at %3 dpi: %4, in the PDF %5")
                                         .arg(it.objectName, device)
                                         .arg(dpi)
                                         .arg(boxText(got), boxText(want));
                QVERIFY2(!got.isEmpty(), qPrintable(what));
                QVERIFY2(qAbs(got.left() - want.left()) <= tolerance && qAbs(got.right() - want.right()) <= tolerance
                             && qAbs(got.top() - want.top()) <= tolerance && qAbs(got.bottom() - want.bottom()) <= tolerance,
                         qPrintable(what));
            }
        }
    }

    // Codes on a label read back as their value with a real decoder, from the PDF export, from
    // the printer's output and from the preview's picture.
    void codesReadBackOnEveryDevice_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("decoded");
        QTest::newRow("QR short") << "QR" << "T2" << "T2";
        QTest::newRow("QR ASCII URL") << "QR" << "https://servis.vinkoral.com.tr/tesis?id=4711&kod=ASN-0042"
                                      << "https://servis.vinkoral.com.tr/tesis?id=4711&kod=ASN-0042";
        QTest::newRow("QR URL with ö") << "QR" << "https://örnek.com.tr/tesis?id=42" << "https://örnek.com.tr/tesis?id=42";
        QTest::newRow("QR Turkish address") << "QR" << "Bağdat Cad. Şişli Apt. No:5 D:3 Göztepe, Kadıköy/İSTANBUL Çağrı: Ümit Işık"
                                            << "Bağdat Cad. Şişli Apt. No:5 D:3 Göztepe, Kadıköy/İSTANBUL Çağrı: Ümit Işık";
        const QString longUrl = QStringLiteral("https://servis.vinkoral.com.tr/mobil/tesis/kart?firma=demo_2026&tesis=000123&bolge=KADIKOY"
                                               "&yil=2026&ay=02&personel=ahmet.yilmaz&imza=9f86d081884c7d659a2feaa0c55ad015a3bf4f1b2b0b822cd15d6c15b0f00a08");
        QTest::newRow("QR long URL") << "QR" << longUrl << longUrl;
        QTest::newRow("Code 128") << "Code128" << "STK-099/2026" << "STK-099/2026";
        QTest::newRow("Code 128 digits") << "Code128" << "ASN000123456" << "ASN000123456";
        QTest::newRow("EAN-13 with check digit") << "EAN13" << "869123456789" << "8691234567890";
    }
    void codesReadBackOnEveryDevice()
    {
        QFETCH(QString, kind);
        QFETCH(QString, value);
        QFETCH(QString, decoded);
        const RenderedDocument doc = Renderer::render(label(kind, value), DataSets());
        QCOMPARE(doc.pages.size(), 1);
        const QString name = QString::fromLatin1(QTest::currentDataTag()).replace(u' ', u'_');
        const QString pdf = m_dir.filePath(name + QStringLiteral(".pdf"));
        const QString printed = m_dir.filePath(name + QStringLiteral("-yazici.pdf"));
        const QString screen = m_dir.filePath(name + QStringLiteral("-ekran.png"));
        QString error;
        QVERIFY2(Export::toPdf(doc, pdf, &error), qPrintable(error));
        QVERIFY2(printToPdf(doc, printed, &error), qPrintable(error));
        QVERIFY(pageImage(doc.pages.first(), 200).save(screen));
        for (const QString &file : {pdf, printed}) {
            const QImage page = rasterise(file, 200, &error);
            QVERIFY2(error.isEmpty(), qPrintable(error));
            QVERIFY(page.save(file + QStringLiteral(".png")));
            QCOMPARE(decode(file + QStringLiteral(".png"), &error), QStringList{decoded});
            QVERIFY2(error.isEmpty(), qPrintable(error));
        }
        QCOMPARE(decode(screen, &error), QStringList{decoded});
        QVERIFY2(error.isEmpty(), qPrintable(error));
    }
};

VK_TEST(TestReportDevices)
#include "tst_ReportDevices.moc"
