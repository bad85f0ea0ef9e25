/*
 * Prints the shipped barcode labels to a picture and has the external decoder zbarimg read them
 * back. Both tests put rows into a fresh database, let the program's labelSql build query and
 * binds, load them as the data set the report type expects, and then prepare the template, render
 * the page and save it as a PNG. The texts on the page are checked directly, the codes through
 * decode(). Its values are sorted, so the expected lists must be in ascending order too.
 */
#include <QImage>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>

#include "frame/DataModule.h"
#include "frame/Db.h"
#include "frame/Settings.h"
#include "masterdata/SiteBarcodes.h"
#include "stock/StockLabels.h"
#include "stock/StockMovements.h"
#include "reporting/ReportCatalog.h"
#include "reporting/ReportTypes.h"
#include "reporting/engine/ReportPainter.h"
#include "reporting/engine/Renderer.h"
#include "reporting/engine/TemplateLoader.h"
#include "support/TestDb.h"
#include "support/TestRegistry.h"

using namespace Report;

namespace {

// What zbarimg reads from a picture, one value per symbol found, sorted. A missing decoder is a
// failure (zbar-tools is in the package script), not a skip.
QStringList decode(const QString &image, QString *error)
{
    // Looks the program up in the PATH and gives an empty string when it is not there.
    const QString zbarimg = QStandardPaths::findExecutable(QStringLiteral("zbarimg"));
    if (zbarimg.isEmpty()) {
        *error = QStringLiteral("zbarimg bulunamadı (scripts/setup-packages.sh kurar)");
        // The empty list cannot equal the expected numbers, so the test fails here as well; the
        // error text carries the reason.
        return {};
    }
    QProcess p;
    // --raw prints the bare value without the symbol type in front, and -q leaves out the
    // statistics, so the output holds one value per line.
    p.start(zbarimg, {QStringLiteral("--raw"), QStringLiteral("-q"), image});
    // 4: no symbol found, which the caller's comparison reports.
    if (!p.waitForFinished(60000) || p.exitStatus() != QProcess::NormalExit || (p.exitCode() != 0 && p.exitCode() != 4)) {
        *error = QStringLiteral("zbarimg başarısız: ") + QString::fromLocal8Bit(p.readAllStandardError());
        return {};
    }
    // The output ends with a line break, which would give an empty last value if empty parts were
    // kept.
    QStringList values = QString::fromUtf8(p.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
    // The decoder may find the symbols in another order than they are printed, so the values are
    // put into a fixed order before they are compared.
    std::sort(values.begin(), values.end());
    return values;
}

// Runs one statement with its values bound to the question marks in list order. An empty list is
// fine for statements without any.
void exec(TDataModul &dm, const QString &sql, const QVariantList &binds)
{
    Query q = dm.newCompanyQuery();
    q.prepare(sql);
    for (const QVariant &v : binds)
        q.addBind(v);
    q.exec();
}

} // namespace

// The shipped label of the barcode labels (report type 31) as the report list prints it for rows
// the barcode windows hand over: a real decoder reads each label's QR code as its barcode number.
class TestBarcodeLabels : public QObject
{
    Q_OBJECT
    QTemporaryDir m_dir;

private slots:
    void initTestCase()
    {
        // The current settings are shared by the whole process. KurusHane is set before any label
        // is rendered, and cleanupTestCase puts empty settings back.
        ProgramSettings s;
        s.row.insert(QStringLiteral("KurusHane"), 2);
        Settings::setCurrent(s);
    }
    void cleanupTestCase() { Settings::setCurrent({}); }

    void qrCodeReadsAsTheBarcodeNumber_data()
    {
        // Each row lists the numbers to print, in ascending order because decode() sorts. The
        // Turkish row checks that letters outside ASCII pass through the QR code, and the last row
        // that two labels on a page stay apart.
        QTest::addColumn<QStringList>("numbers");
        QTest::newRow("standard number") << QStringList{QStringLiteral("T-0125-G")};
        QTest::newRow("typed with Turkish letters") << QStringList{QStringLiteral("ÇARŞI-İŞ/Ğ-07")};
        QTest::newRow("two labels") << QStringList{QStringLiteral("T-125-G"), QStringLiteral("T-125-U")};
    }
    void qrCodeReadsAsTheBarcodeNumber()
    {
        QFETCH(QStringList, numbers);
        VK_REQUIRE_DB();
        TestDb::Fixture fx;
        fx.install();
        fx.loginToCompany();
        TDataModul &dm = fx.dm();
        // The ids are given explicitly because the rows refer to each other: the site 125 names
        // customer 1, and the barcodes below name site 125.
        exec(dm, QStringLiteral("INSERT INTO cari (CariId, CariTip, CariKod, Unvani) VALUES (1, 1, 'C-LALE', 'Lale Yönetimi')"), {});
        exec(dm, QStringLiteral("INSERT INTO tesis (TesisId, CariId, TesisAdi, DurumBakim, SFesih) VALUES (125, 1, 'Lale Apt', 1, '2050-01-01')"),
             {});
        QList<int> ids;
        for (int i = 0; i < numbers.size(); ++i) {
            Query q = dm.newCompanyQuery();
            q.prepare(QStringLiteral("INSERT INTO tesis_barkod (TesisId, BarkodTipi, BarkodNo) VALUES (125, ?, ?)"));
            // The loop index serves as BarkodTipi, so two labels get the types 0 and 1. The new
            // ids are collected for labelSql.
            q.addBind(i).addBind(numbers[i]).exec();
            ids << q.lastInsertId().toInt();
        }

        // The rows must be registered under the name the template looks for, so the name is
        // checked before it is used.
        QCOMPARE(ReportTypes::mainDataSet(SiteBarcodes::LabelReport), QStringLiteral("Barkod"));
        QVariantList binds;
        // labelSql returns the statement and fills binds for it. The two belong together and are
        // handed on as a pair.
        const QString sql = SiteBarcodes::labelSql(ids, &binds);
        DataSets data;
        data.add(DataSet::fromQuery(ReportTypes::mainDataSet(SiteBarcodes::LabelReport), dm.connAsansor(), sql, binds));
        // A template never designed prints the shipped label.
        const ReportTemplate label = prepareTemplate({1, QStringLiteral("Barkod Etiketi"), SiteBarcodes::LabelReport, QString()},
                                                     ReportCatalog::Heading(), data);
        const RenderedDocument doc = Renderer::render(label, data);
        QCOMPARE(doc.pages.size(), 1);
        const QStringList texts = doc.pages.first().texts();
        for (const QString &n : numbers)
            QVERIFY2(texts.contains(n), qPrintable(texts.join(u'|')));
        // Owner and site stand once on each label, so their number on the page equals the number
        // of barcodes.
        QCOMPARE(texts.count(QStringLiteral("Lale Yönetimi")), numbers.size());
        QCOMPARE(texts.count(QStringLiteral("Lale Apt")), numbers.size());
        QVERIFY(texts.contains(QStringLiteral("Genel")));

        // The picture is named after the data row, which keeps the pictures of the rows apart. The
        // blanks in the tag become underscores.
        const QString image = m_dir.filePath(QString::fromLatin1(QTest::currentDataTag()).replace(u' ', u'_') + QStringLiteral(".png"));
        QVERIFY(pageImage(doc.pages.first(), 200).save(image));
        // An extra picture for people to look at, written only when the variable is set. Its
        // result is not checked, so it cannot fail the test.
        if (const QByteArray dir = qgetenv("VINKORAL_SCREENSHOT_DIR"); !dir.isEmpty())
            pageImage(doc.pages.first(), 100).save(QString::fromLocal8Bit(dir) + QStringLiteral("/barkod_etiket_")
                                                    + QString::number(numbers.size()) + QStringLiteral(".png"));
        QString error;
        QCOMPARE(decode(image, &error), numbers);
        QVERIFY2(error.isEmpty(), qPrintable(error));
    }

    // The shipped label of goods received (report type 30): the scanner reads each label's
    // barcode as the label's number.
    void stockLabelReadsAsItsNumber()
    {
        VK_REQUIRE_DB();
        TestDb::Fixture fx;
        fx.install();
        fx.loginToCompany();
        TDataModul &dm = fx.dm();
        exec(dm, QStringLiteral("INSERT INTO dp_stok (StokId, StokKodu, StokAdi) VALUES (42, '01K001', 'Kat Kapısı Kilidi')"), {});
        StockMovements::Movement m;
        m.kind = StockMovements::DispatchNote;
        m.direction = StockMovements::In;
        m.documentId = 1;
        m.lineId = 1;
        m.date = QDate(2026, 12, 1);
        m.number = QStringLiteral("IRS-7");
        m.stockId = 42;
        // The quantity decides how many labels are made: two pieces give two labels, which is what
        // create() must report.
        m.quantity = 2;
        StockMovements::write(dm, m);
        Query q = dm.newCompanyQuery();
        // The database is fresh and holds just the movement written above, so the query needs no
        // condition.
        const int movement = q.exec(QStringLiteral("SELECT SHareketId FROM dp_shareket")).scalar().toInt();
        QCOMPARE(StockLabels::create(dm, {movement}), 2);
        QList<int> ids;
        // Ordered by SiraNo so that the ids are passed on in the order of the labels.
        q.exec(QStringLiteral("SELECT BarkodId FROM dp_shareket_barkod ORDER BY SiraNo"));
        while (q.next())
            ids << q.value(0).toInt();

        QVariantList binds;
        const QString sql = StockLabels::labelSql(ids, &binds);
        DataSets data;
        data.add(DataSet::fromQuery(ReportTypes::mainDataSet(StockLabels::LabelReport), dm.connAsansor(), sql, binds));
        const ReportTemplate label = prepareTemplate({1, QStringLiteral("Stok Barkod Etiketi"), StockLabels::LabelReport, QString()},
                                                     ReportCatalog::Heading(), data);
        const RenderedDocument doc = Renderer::render(label, data);
        QCOMPARE(doc.pages.size(), 1);
        const QStringList texts = doc.pages.first().texts();
        QCOMPARE(texts.count(QStringLiteral("Kat Kapısı Kilidi")), 2);
        QVERIFY2(texts.contains(QStringLiteral("İrsaliye IRS-7")), qPrintable(texts.join(u'|')));
        const QString image = m_dir.filePath(QStringLiteral("stok_etiket.png"));
        QVERIFY(pageImage(doc.pages.first(), 300).save(image));
        if (const QByteArray dir = qgetenv("VINKORAL_SCREENSHOT_DIR"); !dir.isEmpty())
            pageImage(doc.pages.first(), 100).save(QString::fromLocal8Bit(dir) + QStringLiteral("/stok_etiket.png"));
        QString error;
        // Both numbers contain the stock id 42 and differ in their last digits, 000001 for the
        // first piece and 000002 for the second. They stand in ascending order to match the sorted
        // result of decode().
        QCOMPARE(decode(image, &error), (QStringList{QStringLiteral("1000042000001"), QStringLiteral("1000042000002")}));
        QVERIFY2(error.isEmpty(), qPrintable(error));
    }
};

// Registers the class with the test program. The moc output follows because the class with
// Q_OBJECT is declared in this .cpp file.
VK_TEST(TestBarcodeLabels)
#include "tst_BarcodeLabels.moc"
