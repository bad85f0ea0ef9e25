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
// PDF: codes that a real decoder reads back. PDFs are turned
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
