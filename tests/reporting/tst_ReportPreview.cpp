#include <algorithm>

#include <QComboBox>
#include <QLineEdit>
#include <QPrinter>
#include <QProcess>
#include <QScrollArea>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include "frame/platform/ProgramFolder.h"
#include "reporting/engine/DefaultTemplates.h"
#include "reporting/engine/Renderer.h"
#include "reporting/engine/ui/ReportPreview.h"
#include "support/Screenshot.h"
#include "support/TestRegistry.h"

using namespace Report;

namespace {

// Two pages of users on the base template.
RenderedDocument usersDocument(const QString &title)
{
    DataSet users(QStringLiteral("Kullanici"), {QStringLiteral("KullaniciAdi"), QStringLiteral("AdiSoyadi")});
    users.setCaption(QStringLiteral("KullaniciAdi"), QStringLiteral("Kullanıcı Adı"));
    users.setCaption(QStringLiteral("AdiSoyadi"), QStringLiteral("Adı Soyadı"));
    for (int i = 1; i <= 80; ++i)
        users.addRow({QStringLiteral("kullanici%1").arg(i), QStringLiteral("Ayşe Çağlar %1").arg(i)});
    DataSets sets;
    sets.add(users);
    ReportTemplate t = Defaults::withTable(Defaults::frame(), users);
    t.name = title;
    t.findObject(QStringLiteral("RaporBaslik"))->text = title;
    return Renderer::render(t, sets);
}

// The width of the pages' desk in the scroll area: it follows the zoom.
int deskWidth(ReportPreview &p)
{
    return p.findChild<QScrollArea *>(QStringLiteral("scrSayfalar"))->widget()->width();
}

} // namespace

class TestReportPreview : public QObject
{
    Q_OBJECT
private:
    QTemporaryDir m_home;

private slots:
    // The preview stores its position in the program folder: a folder of the test's own.
    void initTestCase() { ProgramFolder::set(m_home.path()); }

    void typedZooms_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<double>("zoom");
        QTest::addColumn<QString>("shown");
        QTest::newRow("number") << "135" << 1.35 << "135";
        QTest::newRow("with percent sign") << "%80" << 0.8 << "80";
        QTest::newRow("percent sign after") << "60 %" << 0.6 << "60";
        QTest::newRow("decimal comma") << "87,5" << 0.875 << "87,5";
        QTest::newRow("an entry of the list") << "%200" << 2.0 << "200";
        QTest::newRow("page width") << "Sayfa Genişliği" << -1.0 << "";
    }
    // Typing a zoom into the zoom box and pressing Enter zooms the pages.
    void typedZooms()
    {
        QFETCH(QString, typed);
        QFETCH(double, zoom);
        QFETCH(QString, shown);
        ReportPreview p(usersDocument(QStringLiteral("Kullanıcılar")));
        p.show();
        QVERIFY(QTest::qWaitForWindowExposed(&p));
        p.setZoom(1.0);
        const int widthAt100 = deskWidth(p);
        auto *box = p.findChild<QComboBox *>(QStringLiteral("cmbYakinlik"));
        QVERIFY(box->lineEdit());
        box->lineEdit()->selectAll();
        const bool ascii = std::all_of(typed.begin(), typed.end(), [](QChar c) { return c.unicode() < 0x80; });
        if (ascii)
            QTest::keyClicks(box->lineEdit(), typed);
        else
            box->lineEdit()->setText(typed); // the test keyboard types ASCII only
        QTest::keyClick(box->lineEdit(), Qt::Key_Return);
        if (zoom < 0) {
            // The whole width of the page fits the window.
            QVERIFY(p.zoom() != 1.0);
            QVERIFY(deskWidth(p) <= p.findChild<QScrollArea *>(QStringLiteral("scrSayfalar"))->viewport()->width());
            return;
        }
        QCOMPARE(p.zoom(), zoom);
        QVERIFY(qAbs(deskWidth(p) - 32 - (widthAt100 - 32) * zoom) <= 2);
        QCOMPARE(box->currentText(), QStringLiteral("%") + shown);
    }

    // Something that is no zoom leaves the zoom as it was, and the box shows it again.
    void aTypedTextThatIsNoZoomChangesNothing()
    {
        ReportPreview p(usersDocument(QStringLiteral("Kullanıcılar")));
        p.show();
        QVERIFY(QTest::qWaitForWindowExposed(&p));
        p.setZoom(1.25);
        auto *box = p.findChild<QComboBox *>(QStringLiteral("cmbYakinlik"));
        box->lineEdit()->selectAll();
        QTest::keyClicks(box->lineEdit(), QStringLiteral("buyuk"));
        QTest::keyClick(box->lineEdit(), Qt::Key_Return);
        QCOMPARE(p.zoom(), 1.25);
        QCOMPARE(box->currentText(), QStringLiteral("%125"));
    }

    // Choosing an entry of the zoom box (here with the arrow keys) zooms the pages.
    void chosenZoom()
    {
        ReportPreview p(usersDocument(QStringLiteral("Kullanıcılar")));
        p.show();
        QVERIFY(QTest::qWaitForWindowExposed(&p));
        p.setZoom(1.0);
        const int widthAt100 = deskWidth(p);
        auto *box = p.findChild<QComboBox *>(QStringLiteral("cmbYakinlik"));
        box->setFocus();
        QTest::keyClick(box, Qt::Key_Down);
        QCOMPARE(p.zoom(), 1.25);
        QTest::keyClick(box, Qt::Key_Down);
        QCOMPARE(p.zoom(), 1.5);
        QVERIFY(deskWidth(p) > widthAt100);
        saveScreenshot(&p, QStringLiteral("report_preview_zoom150"));
    }

    // The print dialog's "print to file" name comes from the document name: the safe form of the
    // report's title, so a "/" in it names no folder; the printed document keeps its title.
    void printToFileNameIsTheSafeName()
    {
        const QString title = QStringLiteral("Ciro 2025/2026: Bakım");
        ReportPreview p(usersDocument(title));
        QTemporaryDir dir;
        const QString target = dir.filePath(QStringLiteral("cikti.pdf"));
        QString offered;
        ReportPreview::setPrintSetup([&](QPrinter *printer) {
            offered = printer->docName();
            printer->setOutputFormat(QPrinter::PdfFormat);
            printer->setOutputFileName(target);
            return true;
        });
        const bool printed = p.print();
        ReportPreview::setPrintSetup({});
        QVERIFY(printed);
        QCOMPARE(offered, QStringLiteral("Ciro_2025_2026_Bakim"));
        const QString pdfinfo = QStandardPaths::findExecutable(QStringLiteral("pdfinfo"));
        QVERIFY2(!pdfinfo.isEmpty(), "pdfinfo (poppler-utils) bulunamadı");
        QProcess info;
        info.start(pdfinfo, {target});
        QVERIFY(info.waitForFinished(60000));
        const QString text = QString::fromUtf8(info.readAllStandardOutput());
        QString printedTitle;
        for (const QString &line : text.split(u'\n'))
            if (line.startsWith(QLatin1String("Title:")))
                printedTitle = line.mid(6).trimmed();
        QCOMPARE(printedTitle, title);
    }
};

VK_TEST(TestReportPreview)
#include "tst_ReportPreview.moc"
