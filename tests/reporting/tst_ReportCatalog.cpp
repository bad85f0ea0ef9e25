/*
 * Exercises report templates from storage to printed page: named entries per report type, the
 * shared heading with logo and address, and the windows that list, design, preview and print them.
 * The tests that need the database check for it first, then install their own fixture and log in
 * before taking the data module from it. Windows opened by a click are driven by a whenShown
 * callback registered before that click; it notes what it sees in captured variables and closes
 * the window, and the checks follow once the click has returned. Questions and warnings go to
 * ScriptedDialogs, where answers are queued beforehand and the shown texts are read back. The
 * report launcher and the status sink are set through static calls, so the tests that install them
 * also take them out again.
 */
#include <QBuffer>
#include <QCheckBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QSet>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QImage>
#include <QPrinter>
#include <QTemporaryDir>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTest>
#include <QThread>


#include "admin/ui/TFrm_Tool_Kullanici_List.h"
#include "frame/Catalogue.h"
#include "frame/DataModule.h"
#include "frame/Db.h"
#include "frame/Dialogs.h"
#include "frame/Rights.h"
#include "frame/platform/ProgramFolder.h"
#include "frame/ui/DataGrid.h"
#include "frame/ui/ListWindow.h"
#include "frame/ui/OverlayPanel.h"
#include "frame/ui/StatusMessage.h"
#include "masterdata/CustomerStore.h"
#include "masterdata/ui/TFrm_Cari_List.h"
#include "reporting/ReportCatalog.h"
#include "reporting/engine/DefaultTemplates.h"
#include "reporting/engine/Renderer.h"
#include "reporting/engine/TemplateLoader.h"
#include "reporting/engine/ui/ReportDesigner.h"
#include "reporting/engine/ui/ReportPreview.h"
#include "reporting/ui/ReportLauncher.h"
#include "reporting/ui/TFrm_Rpt_RaporAyar.h"
#include "reporting/ui/TFrm_Rpt_RaporList.h"
#include "support/ModalHelper.h"
#include "support/OtherWorkstation.h"
#include "support/Screenshot.h"
#include "support/ScriptedDialogs.h"
#include "support/TestDb.h"
#include "support/TestRegistry.h"

using namespace Report;

namespace {
// Returns a real encoded picture rather than placeholder bytes, because the heading window
// inspects the content of a logo and prepareTemplate has to turn the bytes into a picture again.
QByteArray jpeg(const QColor &color)
{
    QImage image(40, 20, QImage::Format_RGB32);
    image.fill(color);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    // QImage::save needs a device that is already open for writing. QBuffer writes straight into
    // the byte array, so the result is complete without a temporary file.
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPEG");
    return bytes;
}

// Two rows that cover the awkward cases of a data set: a hidden key column, a column whose caption
// differs from its field name, and a value in square brackets. Brackets mark field expressions in
// a template, so "[ayşe]" shows whether data is printed as it stands.
DataSets staffSet()
{
    DataSet set(QStringLiteral("Kullanici"), {QStringLiteral("KullaniciId"), QStringLiteral("KullaniciAdi")});
    set.setHidden(QStringLiteral("KullaniciId"), true);
    set.setCaption(QStringLiteral("KullaniciAdi"), QStringLiteral("Kullanıcı Adı"));
    set.addRow({1, QStringLiteral("admin")});
    set.addRow({2, QStringLiteral("[ayşe]")});
    DataSets sets;
    sets.add(set);
    return sets;
}

// Counts the template rows in the central database directly, past ReportCatalog, so a check does
// not depend on the code it checks. The condition is pasted into the SQL unescaped: pass constant
// text with its own quotes.
int countOf(TDataModul &dm, const QString &where)
{
    return dm.newCompanyQuery().exec(QStringLiteral("SELECT COUNT(*) FROM ") + dm.central(QStringLiteral("raporlar")) + QStringLiteral(" WHERE ") + where)
        .scalar()
        .toInt();
}
} // namespace

// Qt Test finds the private slots by name: initTestCase runs once before the others, and a slot
// ending in _data supplies the rows for the test of the same name instead of running as a test. A
// new test has to be declared in this section to be run.
class TestReportCatalog : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        // The expected messages are compared in Turkish, so the language has to be loaded before
        // the first window is created.
        Catalogue::instance().load(qEnvironmentVariable("VINKORAL_SOURCE_DIR") + u'/', QStringLiteral("Turkish"));
    }

    // Takes one entry through its life using the store alone, without a window, reading the row
    // back after each kind of change.
    void entriesAddRenameCopyDelete()
    {
        VK_REQUIRE_DB();
        TestDb::Fixture fx;
        fx.install();
        fx.loginToCompany();
        TDataModul &dm = fx.dm();
        // "Müşteri Listesi" is added first and gets the lower id, yet the list below has "Adres
        // Listesi" in front. That tells sorting by name from insertion order.
        const int a = ReportCatalog::add(dm, QStringLiteral("Müşteri Listesi"), 143);
        const int b = ReportCatalog::add(dm, QStringLiteral("Adres Listesi"), 143);
        // An entry of another type, which has to stay out of the list for 143.
        ReportCatalog::add(dm, QStringLiteral("Başka Tür"), 141);
        QVERIFY(a > 0 && b > a);
        ReportCatalog::saveText(dm, a, QStringLiteral("<report version=\"1\"/>"));
        QList<QString> names;
        for (const auto &e : ReportCatalog::list(dm, 143))
            names << e.name;
        QCOMPARE(names, (QList<QString>{QStringLiteral("Adres Listesi"), QStringLiteral("Müşteri Listesi")}));

        // Rename keeps the design; a copy carries the design and the type under the new name.
        ReportCatalog::rename(dm, a, QStringLiteral("Kullanıcılar 'özel'"), 143);
        QCOMPARE(ReportCatalog::load(dm, a)->text, QStringLiteral("<report version=\"1\"/>"));
        const int c = ReportCatalog::copy(dm, a, QStringLiteral("Kopya"));
        const auto copied = ReportCatalog::load(dm, c);
        QCOMPARE(copied->text, QStringLiteral("<report version=\"1\"/>"));
        QCOMPARE(copied->type, 143);
        // Read after the copy was made, so it also shows that copying left the source's name
        // alone. The apostrophes would break the statement if the name were pasted into the SQL
        // unquoted.
        QCOMPARE(ReportCatalog::load(dm, a)->name, QStringLiteral("Kullanıcılar 'özel'"));
        // Copying an id that has no row is an error, not a silent empty entry. Loading a removed
        // id, further down, gives an empty result instead of throwing.
        QVERIFY_THROWS_EXCEPTION(DbError, ReportCatalog::copy(dm, 999999, QStringLiteral("Yok")));
        ReportCatalog::remove(dm, c);
        QVERIFY(!ReportCatalog::load(dm, c));

        // Invoice and dispatch note get their default entry once.
        const int invoice = ReportCatalog::defaultEntry(dm, 15);
        // The second call has to find the entry made by the first and return the same id. With
        // type 16 that makes three calls and two rows, which the count below confirms.
        QCOMPARE(ReportCatalog::defaultEntry(dm, 15), invoice);
        QCOMPARE(ReportCatalog::load(dm, invoice)->name, QStringLiteral("Fatura"));
        QCOMPARE(ReportCatalog::load(dm, ReportCatalog::defaultEntry(dm, 16))->name, QStringLiteral("İrsaliye"));
        QCOMPARE(countOf(dm, QStringLiteral("RaporTipi IN (15, 16)")), 2);
    }

    // Covers two separate stores: the heading, one row in the central database, and the printer
    // choice, an ini file in a folder handed in by the caller.
    void headingKeepsLogoBytesAndPrintersPerType()
    {
        VK_REQUIRE_DB();
        TestDb::Fixture fx;
        fx.install();
        fx.loginToCompany();
        TDataModul &dm = fx.dm();
        QVERIFY(!ReportCatalog::heading(dm).exists);
        // The base template is saved while no heading exists yet, so this call has to create the
        // row. The later heading saves then update that same row.
        ReportCatalog::saveBaseTemplate(dm, QStringLiteral("<report/>"));
        // Every byte value, a "|" inside the picture and a zero byte come back unchanged.
        QByteArray bytes;
        for (int i = 0; i < 256; ++i)
            bytes.append(char(i));
        // The length is given because the text contains a zero byte, at which a plain C string
        // would end: 3 characters, the zero and 3 more make 7. Together with the loop the logo is
        // 263 bytes long.
        bytes.append("|x|\0end", 7);
        ReportCatalog::Heading h = ReportCatalog::heading(dm);
        h.setLogo(QStringLiteral(".jpg"), bytes);
        h.address = QStringLiteral("Bağdat Cad. No:5\nKadıköy");
        h.addressOn = false;
        ReportCatalog::saveHeading(dm, h);
        ReportCatalog::saveHeading(dm, h); // update, still one row
        const ReportCatalog::Heading back = ReportCatalog::heading(dm);
        QCOMPARE(back.logoBytes(), bytes);
        QCOMPARE(back.logoExtension(), QStringLiteral(".jpg"));
        QCOMPARE(back.address, h.address);
        QVERIFY(!back.addressOn);
        QCOMPARE(back.baseTemplate, QStringLiteral("<report/>")); // the heading leaves the base template alone
        QCOMPARE(dm.newCompanyQuery().exec(QStringLiteral("SELECT COUNT(*) FROM ") + dm.central(QStringLiteral("raporayar"))).scalar().toInt(), 1);

        QTemporaryDir folder;
        // A type without a stored printer gives an empty name, not an error, even though the
        // folder has no ini file yet.
        QCOMPARE(ReportCatalog::storedPrinter(folder.path(), 15), QString());
        ReportCatalog::storePrinter(folder.path(), 15, QStringLiteral("Muhasebe Lazer"));
        ReportCatalog::storePrinter(folder.path(), 16, QStringLiteral("Depo Nokta Vuruşlu"));
        QCOMPARE(ReportCatalog::storedPrinter(folder.path(), 15), QStringLiteral("Muhasebe Lazer"));
        QCOMPARE(ReportCatalog::storedPrinter(folder.path(), 16), QStringLiteral("Depo Nokta Vuruşlu"));
        // Reads the file itself, because a round trip through storePrinter and storedPrinter would
        // still pass if both changed the format together. The report type is part of the key, so
        // type 15 is kept under AktifYazici_Rapor_15 and does not collide with 16.
        QFile ini(QDir(folder.path()).filePath(QStringLiteral("YaziciAyar.ini")));
        QVERIFY(ini.open(QIODevice::ReadOnly));
        const QString text = QString::fromUtf8(ini.readAll());
        QVERIFY(text.contains(QStringLiteral("[AktifYazici]")));
        QVERIFY(text.contains(QStringLiteral("AktifYazici_Rapor_15=Muhasebe Lazer")));
    }

    // Works on prepareTemplate and the renderer without a database. An entry with empty text
    // borrows its layout from the heading's base template, or from a form belonging to its type.
    void templateNeverDesignedPrintsTheBaseWithTheCallersData()
    {
        ReportCatalog::Heading heading;
        ReportTemplate base = Defaults::frame();
        // Changes the shipped frame before storing it as the base, so that "ÖZEL ALTLIK" on the
        // page proves the stored base was used and not the built-in one.
        base.findObject(QStringLiteral("RaporTarihi"))->text = QStringLiteral("ÖZEL ALTLIK");
        heading.baseTemplate = base.toXml();
        // The address and the entry name below both contain brackets. They are user text, so they
        // have to reach the page literally and not be evaluated as fields.
        heading.address = QStringLiteral("Moda [Kadıköy]");
        heading.setLogo(QStringLiteral(".jpg"), jpeg(Qt::red));
        const DataSets data = staffSet();

        ReportCatalog::Entry entry{7, QStringLiteral("Kullanıcılar [Tümü]"), 143, QString()};
        ReportTemplate t = prepareTemplate(entry, heading, data);
        // The logo is already in the template before rendering: prepareTemplate fills in the
        // heading, and the renderer deals with the finished template.
        QVERIFY(!t.findObject(QStringLiteral("LogoResim"))->picture.isNull());
        const QStringList texts = Renderer::render(t, data).pages.first().texts();
        for (const QString &expected : {QStringLiteral("Kullanıcılar [Tümü]"), QStringLiteral("Moda [Kadıköy]"), QStringLiteral("ÖZEL ALTLIK"),
                                        QStringLiteral("Kullanıcı Adı"), QStringLiteral("admin"), QStringLiteral("[ayşe]")})
            QVERIFY2(texts.contains(expected), qPrintable(expected + QStringLiteral(" yok: ") + texts.join(u'|')));

        // Address and logo only when asked for.
        heading.addressOn = false;
        heading.logoOn = false;
        t = prepareTemplate(entry, heading, data);
        QVERIFY(t.findObject(QStringLiteral("LogoResim"))->picture.isNull());
        QVERIFY(!Renderer::render(t, data).pages.first().texts().contains(QStringLiteral("Moda [Kadıköy]")));

        // An invoice never designed prints the shipped invoice form; a stored design is used as it is.
        QVERIFY(prepareTemplate({1, QStringLiteral("Fatura"), 15, QString()}, heading, {}).findObject(QStringLiteral("FaturaDeger1")));
        // A stored design with a single band and a title object without text. One band after
        // loading shows that nothing of the base was mixed in, while the blank title still
        // receives the entry name "Benim".
        ReportTemplate own;
        Band b;
        b.type = BandType::ReportTitle;
        ReportObject o;
        o.name = QStringLiteral("RaporBaslik");
        b.objects << o;
        own.bands << b;
        const ReportTemplate loaded = prepareTemplate({2, QStringLiteral("Benim"), 143, own.toXml()}, heading, data);
        QCOMPARE(loaded.bands.size(), 1);
        QCOMPARE(loaded.findObject(QStringLiteral("RaporBaslik"))->text, QStringLiteral("Benim"));
        // A stored text that is no template: the base frame still prints, nothing fails.
        QVERIFY(!prepareTemplate({3, QStringLiteral("Bozuk"), 143, QStringLiteral("TPF0\x01\x02")}, heading, data).isEmpty());
    }

    // Follows a user through the list window in one sitting: print and export, rename and design,
    // add, delete. Each part starts from the rows and the selection left by the part before it, so
    // the order of the blocks matters.
    void reportListWindowFlows()
    {
        VK_REQUIRE_DB();
        TestDb::Fixture fx;
        fx.install();
        fx.loginToCompany();
        TDataModul &dm = fx.dm();
        Rights::load(dm, 1);
        ScriptedDialogs dialogs;
        ReportCatalog::add(dm, QStringLiteral("Ana Liste"), 143);
        // Stored before the window exists, since the window is expected to show this printer as
        // soon as it is open.
        ReportCatalog::storePrinter(dm.programFolder(), 143, QStringLiteral("Kat 2 Yazıcı"));

        TFrm_Rpt_RaporList w;
        // Type and data are handed over before show. The type decides which entries and which
        // printer appear, and the data is what the preview and the designer work on.
        w.setReportType(143);
        w.dataSets() = staffSet();
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QCOMPARE(w.grdList->gridModel()->dataRowCount(), 1);
        QCOMPARE(w.printer(), QStringLiteral("Kat 2 Yazıcı"));

        // Print: the preview shows the caller's rows on the base template, starts on the stored
        // printer and exports.
        QString proposed;
        int pages = 0;
        QString startPrinter;
        // Has to be registered before the click, because the checks after it rely on the preview
        // having been opened and closed by then. The watch for the file dialog is nested for the
        // same reason: it must be in place before exportAs opens that dialog.
        whenShown<ReportPreview>([&](ReportPreview *p) {
            pages = p->pageCount();
            startPrinter = p->printerName();
            saveScreenshot(p, QStringLiteral("report_preview"));
            dialogs.answer(Dialogs::No); // do not open the file
            whenShown<QFileDialog>([&](QFileDialog *d) {
                proposed = d->selectedFiles().value(0);
                // QFileDialog makes accept protected while QDialog has it public. The cast gives
                // access, and as the function is virtual the file dialog's own version still runs.
                static_cast<QDialog *>(d)->accept(); // as if "Kaydet" was pressed
            });
            QVERIFY(p->exportAs(Export::Format::Pdf));
            p->accept();
        });
        w.btnYazdir->click();
        QCOMPARE(pages, 1);
        QCOMPARE(startPrinter, QStringLiteral("Kat 2 Yazıcı"));
        // The report's name as the file name, in the export folder; the file is a PDF.
        QCOMPARE(proposed, QDir(ProgramFolder::exportFolder()).filePath(QStringLiteral("Ana_Liste.pdf")));
        QFile pdf(proposed);
        QVERIFY(pdf.open(QIODevice::ReadOnly));
        QVERIFY(pdf.read(5) == "%PDF-");

        // Rename through the panel keeps the entry; an empty name is refused.
        dialogs.clear();
        // The old dialog texts have just been cleared, so the comparison after the empty name sees
        // that one message alone. The refused save leaves the panel usable, and the next name goes
        // into the same field.
        w.renameEntry();
        QVERIFY(w.pnlRapor->isVisible());
        QCOMPARE(w.txtRaporAdi->text(), QStringLiteral("Ana Liste"));
        w.txtRaporAdi->clear();
        w.btnKaydet->click();
        QCOMPARE(dialogs.texts(), QStringList{QStringLiteral("Rapor Adı Giriniz!")});
        w.txtRaporAdi->setText(QStringLiteral("Kullanıcı Listesi"));
        saveScreenshot(&w, QStringLiteral("report_list_panel"));
        // Saving the name opens the designer on the template; a plain save there stores the design
        // without the filled heading.
        QString designedTitle;
        whenShown<ReportDesigner>([&](ReportDesigner *d) {
            designedTitle = d->report().findObject(QStringLiteral("RaporBaslik"))->text;
            // The band is chosen first so that the new object has a known place. It gets the
            // generated name "Metin1", by which it is found again in the stored design.
            d->setCurrentBand(d->bandIndex(QStringLiteral("AnaVeri")));
            d->addObject(ObjectType::Text);
            QVERIFY(d->save());
            d->close();
        });
        w.btnKaydet->click();
        QVERIFY(!w.pnlRapor->isVisible());
        QCOMPARE(designedTitle, QStringLiteral("Kullanıcı Listesi"));
        QCOMPARE(w.grdList->currentValue(QStringLiteral("RaporAdi")).toString(), QStringLiteral("Kullanıcı Listesi"));
        // The designer showed "Kullanıcı Listesi" as the title, yet the stored title is empty.
        // Keeping the name out of the design lets a later rename reach the printout, since
        // loadCurrent fills the title in again.
        const ReportTemplate stored = ReportTemplate::fromXml(ReportCatalog::load(dm, w.currentId())->text);
        QVERIFY(!stored.isEmpty());
        QCOMPARE(stored.findObject(QStringLiteral("RaporBaslik"))->text, QString());
        QVERIFY(stored.findObject(QStringLiteral("Metin1")));
        QVERIFY(Renderer::render(w.loadCurrent(), w.dataSets()).pages.first().texts().contains(QStringLiteral("Kullanıcı Listesi")));

        // "Ekle" makes an empty entry and opens the designer on the base template with the data.
        int designerBands = 0;
        // This time the designer is closed without saving. The entry therefore exists, but its
        // text stays empty, and it would go on printing with the base template.
        whenShown<ReportDesigner>([&](ReportDesigner *d) {
            designerBands = int(d->report().bands.size());
            d->close();
        });
        w.btnEkle->click();
        w.txtRaporAdi->setText(QStringLiteral("Yeni"));
        w.btnKaydet->click();
        QVERIFY(designerBands >= 4); // title, page footer, column header, data, summary
        QCOMPARE(w.grdList->currentValue(QStringLiteral("RaporAdi")).toString(), QStringLiteral("Yeni"));
        QCOMPARE(ReportCatalog::load(dm, w.currentId())->text, QString());
        ReportCatalog::remove(dm, w.currentId());
        // The row was removed through the store, behind the window's back, so the grid has to be
        // read again before the remaining entry can be selected for the delete test.
        w.reload();
        w.grdList->selectWhere(QStringLiteral("RaporAdi"), QStringLiteral("Kullanıcı Listesi"));

        // Delete needs both confirmations.
        dialogs.clear();
        dialogs.answer(Dialogs::Yes);
        dialogs.answer(Dialogs::No);
        // Yes to the first question and No to the second: both are shown and the row stays. The
        // first names the design in question, the second is the general delete question.
        w.btnSil->click();
        QCOMPARE(dialogs.shown.size(), 2);
        QVERIFY(dialogs.texts().first().startsWith(QStringLiteral("DİKKAT!!! [ Kullanıcı Listesi ] tasarımını SİLMEK")));
        QCOMPARE(dialogs.texts().last(), Dialogs::DeleteQuestion);
        QCOMPARE(w.grdList->gridModel()->dataRowCount(), 1);
        dialogs.clear();
        dialogs.answer(Dialogs::Yes);
        dialogs.answer(Dialogs::Yes);
        w.btnSil->click();
        QCOMPARE(w.grdList->gridModel()->dataRowCount(), 0);
        QCOMPARE(countOf(dm, QStringLiteral("RaporTipi = 143")), 0);
        w.close();
    }

    // Follows the heading window from an empty table through its first save to clearing the logo
    // again. Two files are prepared: a real JPEG and one that merely carries the extension.
    void headingWindowTakesOnlyJpegLogos()
    {
        VK_REQUIRE_DB();
        TestDb::Fixture fx;
        fx.install();
        fx.loginToCompany();
        TDataModul &dm = fx.dm();
        Rights::load(dm, 1);
        ScriptedDialogs dialogs;
        QTemporaryDir dir;
        const QString good = dir.filePath(QStringLiteral("logo.jpeg"));
        const QString bad = dir.filePath(QStringLiteral("sahte.jpg"));
        QFile g(good);
        QVERIFY(g.open(QIODevice::WriteOnly));
        g.write(jpeg(Qt::blue));
        g.close();
        QFile b(bad);
        QVERIFY(b.open(QIODevice::WriteOnly));
        // The name ends in .jpg but the content starts like a GIF, so the refusal has to come from
        // looking at the bytes.
        b.write("GIF89a not a jpeg");
        b.close();

        TFrm_Rpt_RaporAyar w;
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QVERIFY(w.chkLogoEkle->isChecked() && w.chkAdresEkle->isChecked()); // defaults without a row
        // Called directly, without the file dialog, to test the check by itself. After the refusal
        // the heading still has no logo.
        w.loadPicture(bad);
        QCOMPARE(dialogs.texts(), QStringList{QStringLiteral("Logo olarak yalnızca JPEG resim seçilebilir.")});
        QVERIFY(w.heading().logoBytes().isEmpty());
        // "Logo Ekle" asks for the picture file.
        whenShown<QFileDialog>([&](QFileDialog *d) {
            // Typed into the name box, as a user would.
            d->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"))->setText(good);
            static_cast<QDialog *>(d)->accept();
        });
        w.btnLogoEkle->click();
        QVERIFY(!w.heading().logoBytes().isEmpty());
        w.txtAdres->setPlainText(QStringLiteral("Koral Asansör\nKadıköy / İstanbul"));
        w.chkAdresEkle->setChecked(false);
        saveScreenshot(&w, QStringLiteral("report_heading"));
        // The first save creates the row and opens the designer on the base template at once.
        QString designTitle;
        whenShown<ReportDesigner>([&](ReportDesigner *d) {
            // The base template belongs to no entry, so the designer shows a fixed title where a
            // report's name would be.
            designTitle = d->report().findObject(QStringLiteral("RaporBaslik"))->text;
            saveScreenshot(d, QStringLiteral("report_designer_base"));
            d->addObject(ObjectType::Text);
            QVERIFY(d->save());
            d->close();
        });
        w.btnKaydet->click();
        QCOMPARE(designTitle, QStringLiteral("RAPOR DİZAYN"));
        const ReportTemplate base = ReportTemplate::fromXml(ReportCatalog::heading(dm).baseTemplate);
        QVERIFY(!base.isEmpty());
        // Title and logo are filled in for the designer and taken out again when it saves.
        // Otherwise the base would hold a copy of the logo that no longer follows the heading.
        QCOMPARE(base.findObject(QStringLiteral("RaporBaslik"))->text, QString());
        QVERIFY(base.findObject(QStringLiteral("LogoResim"))->picture.isNull());
        const ReportCatalog::Heading stored = ReportCatalog::heading(dm);
        QFile again(good);
        QVERIFY(again.open(QIODevice::ReadOnly));
        // The stored logo equals the file byte for byte, so it is taken over as it is and not
        // encoded again. The extension is kept as in the file name, ".jpeg" with its dot.
        QCOMPARE(stored.logoBytes(), again.readAll());
        QCOMPARE(stored.logoExtension(), QStringLiteral(".jpeg"));
        QVERIFY(!stored.addressOn);
        QCOMPARE(stored.address, QStringLiteral("Koral Asansör\nKadıköy / İstanbul"));
        w.btnLogoTemizle->click();
        // No designer watch is set here: the row and its base template exist by now, so this is a
        // plain save that carries the cleared logo into the database.
        w.btnKaydet->click();
        QVERIFY(ReportCatalog::heading(dm).logo.isEmpty());
        w.close();
    }

    // Covers the way from an ordinary list window to the printed page: the launcher turns the grid
    // into a data set and opens the report list with it.
    void usersListPrintsItsRows()
    {
        VK_REQUIRE_DB();
        TestDb::Fixture fx;
        fx.install();
        fx.loginToCompany();
        TDataModul &dm = fx.dm();
        Rights::load(dm, 1);
        ScriptedDialogs dialogs;
        // Installed before the window is created, and the report button is expected to be enabled.
        // The hook is set on ListWindow statically and is removed at the end so that it does not
        // reach into later tests.
        ReportLauncher::install();
        TFrm_Tool_Kullanici_List users;
        users.show();
        QVERIFY(QTest::qWaitForWindowExposed(&users));
        QVERIFY(users.btnRaporlar->isEnabled());
        QStringList texts;
        QStringList sets;
        whenShown<TFrm_Rpt_RaporList>([&](TFrm_Rpt_RaporList *list) {
            for (const DataSet &s : list->dataSets().all())
                sets << s.name();
            saveScreenshot(list, QStringLiteral("report_list"));
            // No template yet: add one, then print it.
            const int id = ReportCatalog::add(*TDataModul::instance(), QStringLiteral("Kullanıcılar"), list->reportType());
            // Passing the id makes the new entry the current one, so loadCurrent below prepares
            // exactly that template.
            list->reload(id);
            texts = Renderer::render(list->loadCurrent(), list->dataSets()).pages.first().texts();
            // Closes the report list so that the click which opened it can return to the checks.
            list->reject();
        });
        users.btnRaporlar->click();
        QCOMPARE(sets, QStringList{QStringLiteral("Kullanici")});
        QVERIFY2(texts.contains(QStringLiteral("admin")), qPrintable(texts.join(u'|')));
        QVERIFY(texts.contains(QStringLiteral("Kullanıcı Adı")));
        QVERIFY(texts.contains(QStringLiteral("Kullanıcılar")));
        // The hidden key column travels with the data but gets no column on the page, so its field
        // name does not appear as a heading.
        QVERIFY(!texts.contains(QStringLiteral("KullaniciId")));
        ListWindow::setReportLauncher({});
        users.close();
    }

    // The customer list prints its customers with their sites as a linked set: the sites of the
    // listed customers only. An empty list is not printed.
    void customerListPrintsItsSites()
    {
        VK_REQUIRE_DB();
        TestDb::Fixture fx;
        fx.install();
        fx.loginToCompany();
        TDataModul &dm = fx.dm();
        Rights::load(dm, 1);
        ScriptedDialogs dialogs;
        ReportLauncher::install();
        // A failing Qt Test check returns from the function at once. The guard removes the
        // launcher on that path too, where a call on the last line would be skipped.
        const auto unhook = qScopeGuard([] { ListWindow::setReportLauncher({}); });
        QList<int> ids;
        for (const QString &title : {QStringLiteral("Yıldız Apt."), QStringLiteral("Yıldız Sitesi"), QStringLiteral("Güneş Apt.")}) {
            CustomerStore::Customer c;
            // The size is read before the new id is appended, so the codes run C1, C2, C3.
            c.code = QStringLiteral("C%1").arg(ids.size() + 1);
            c.title = title;
            ids << CustomerStore::save(dm, c);
            for (int block = 0; block < 2; ++block)
                dm.newCompanyQuery().exec(QStringLiteral("INSERT INTO tesis (CariId, TesisAdi) VALUES (%1, '%2 blok')").arg(ids.last()).arg(block));
        }
        TFrm_Cari_List list;
        list.show();
        QVERIFY(QTest::qWaitForWindowExposed(&list));
        // Two of the three titles contain "Yıldız". The third customer has sites as well, which
        // makes it visible if the sites are not limited to the listed customers.
        list.txtUnvani->setText(QStringLiteral("Yıldız"));
        list.btnSorgula->click();
        QCOMPARE(list.grdList->gridModel()->dataRowCount(), 2);
        QStringList sets;
        int customers = 0;
        QSet<int> siteOwners;
        int sites = 0;
        QString master;
        whenShown<TFrm_Rpt_RaporList>([&](TFrm_Rpt_RaporList *reports) {
            for (const DataSet &set : reports->dataSets().all())
                sets << set.name();
            customers = reports->dataSets().find(QStringLiteral("Cari"))->rowCount();
            // The pointer leads into the report window's data, so numbers and ids are copied out
            // here while that window is open.
            const DataSet *s = reports->dataSets().find(QStringLiteral("Tesis"));
            sites = s->rowCount();
            for (int r = 0; r < s->rowCount(); ++r)
                siteOwners << s->value(r, QStringLiteral("CariId")).toInt();
            master = s->masterSet() + u'.' + s->masterKey();
            reports->reject();
        });
        list.btnRaporlar->click();
        QCOMPARE(sets, (QStringList{QStringLiteral("Cari"), QStringLiteral("Tesis")}));
        QCOMPARE(customers, 2);
        // Three customers with two sites each make six rows in the table. The two listed ones
        // account for four, and the owner ids confirm which four.
        QCOMPARE(sites, 4);
        QCOMPARE(siteOwners, (QSet<int>{ids.at(0), ids.at(1)}));
        QCOMPARE(master, QStringLiteral("Cari.CariId"));

        // No customer matches, and no watch for the report list is set: the click is expected to
        // end in the message alone.
        list.txtUnvani->setText(QStringLiteral("Yok Böyle"));
        list.btnSorgula->click();
        list.btnRaporlar->click();
        QCOMPARE(dialogs.texts().last(), QStringLiteral("Yazdırılacak kayıt bulunamadı!"));
        list.close();
    }

    // The heading window confirms a save in the status bar, asks before closing unsaved (a new
    // logo counts), and its address holds what the column holds.
    void headingSaveIsConfirmedAndUnsavedChangesAsk()
    {
        VK_REQUIRE_DB();
        TestDb::Fixture fx;
        fx.install();
        fx.loginToCompany();
        TDataModul &dm = fx.dm();
        Rights::load(dm, 1);
        ReportCatalog::Heading h;
        h.address = QStringLiteral("Eski adres");
        // With a row already stored the window starts from a known address, and the save below
        // counts as an update, not as the first save that opens the designer.
        ReportCatalog::saveHeading(dm, h);
        QStringList status;
        // The sink keeps a reference to the local list. The guard is declared after the list and
        // is therefore destroyed before it, so the sink is gone before the list is; keep that
        // order.
        StatusMessage::setSink([&status](const QString &text) { status << text; });
        const auto unhook = qScopeGuard([] { StatusMessage::setSink({}); });
        ScriptedDialogs dialogs;
        TFrm_Rpt_RaporAyar w;
        w.show();
        // The limit concerns encoded bytes, not characters: "Ş" takes two in UTF-8, so 40000 of
        // them make 80000 bytes. The whole text is turned down and the former address comes back,
        // not a shortened one.
        w.txtAdres->setPlainText(QString(40000, u'Ş')); // more than TEXT holds: refused
        QCOMPARE(w.txtAdres->toPlainText(), QStringLiteral("Eski adres"));
        w.txtAdres->setPlainText(QStringLiteral("Yeni adres"));
        dialogs.answer(Dialogs::Cancel);
        // The queued Cancel means neither saving nor closing, so the window stays open with the
        // edit, and the save button can still store it.
        w.reject();
        QCOMPARE(dialogs.texts(), QStringList{QStringLiteral("Kaydedilmemiş değişiklikler var. Kaydetmek istiyor musunuz?")});
        QVERIFY(w.isVisible());
        w.btnKaydet->click();
        QCOMPARE(status, QStringList{QStringLiteral("Rapor başlık ayarları kaydedildi.")});
        QCOMPARE(ReportCatalog::heading(dm).address, QStringLiteral("Yeni adres"));

        QTemporaryDir dir;
        const QString logo = dir.filePath(QStringLiteral("logo.jpg"));
        QFile f(logo);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(jpeg(Qt::red));
        f.close();
        // After the save the window counts as unchanged, so the question that follows is caused by
        // the logo alone. Answering No closes the window and leaves the stored logo empty.
        w.loadPicture(logo);
        dialogs.clear();
        dialogs.answer(Dialogs::No);
        w.reject();
        QCOMPARE(dialogs.texts().size(), 1);
        QVERIFY(!w.isVisible());
        QVERIFY(ReportCatalog::heading(dm).logo.isEmpty());
    }

    // A name is once per type: "Ekle", "Rapor Adı Değiştir" and the copy refuse a name the type
    // already has (compared as the server compares), and the panel keeps what was typed. A rename
    // may keep its own name; another type may have the same one.
    void sameNameTwiceInATypeIsRefused_data()
    {
        // One row per case: which action opens the panel, which entry is selected at that moment,
        // what is typed, and whether the save should go through.
        QTest::addColumn<QString>("mode");
        QTest::addColumn<QString>("selected");
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("add") << "add" << "Adres Listesi" << "Ana Liste" << false;
        // Surrounding blanks and letter case do not make a name different: "  ANA LİSTE " still
        // meets "Ana Liste", including the Turkish dotted capital.
        QTest::newRow("add, other case and blanks") << "add" << "Adres Listesi" << "  ANA LİSTE " << false;
        QTest::newRow("rename onto another") << "rename" << "Adres Listesi" << "Ana Liste" << false;
        QTest::newRow("copy") << "copy" << "Adres Listesi" << "ana liste" << false;
        // The typed name matches only the entry being renamed, so the check has to leave that
        // entry out.
        QTest::newRow("rename keeps its own") << "rename" << "Ana Liste" << "ANA LİSTE" << true;
        // The test stores "Bölge Listesi" under type 142, while the window works on 143.
        QTest::newRow("name of another type") << "add" << "Adres Listesi" << "Bölge Listesi" << true;
    }
    void sameNameTwiceInATypeIsRefused()
    {
        QFETCH(QString, mode);
        QFETCH(QString, selected);
        QFETCH(QString, name);
        QFETCH(bool, accepted);
        VK_REQUIRE_DB();
        TestDb::Fixture fx;
        fx.install();
        fx.loginToCompany();
        TDataModul &dm = fx.dm();
        Rights::load(dm, 1);
        ScriptedDialogs dialogs;
        ReportCatalog::add(dm, QStringLiteral("Ana Liste"), 143);
        ReportCatalog::add(dm, QStringLiteral("Adres Listesi"), 143);
        ReportCatalog::add(dm, QStringLiteral("Bölge Listesi"), 142);

        TFrm_Rpt_RaporList w;
        w.setReportType(143);
        w.dataSets() = staffSet();
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        // Rename and copy act on the current row, so the selection has to come before the panel is
        // opened.
        QVERIFY(w.grdList->selectWhere(QStringLiteral("RaporAdi"), selected));
        if (mode == QLatin1String("add"))
            w.addEntry();
        else if (mode == QLatin1String("rename"))
            w.renameEntry();
        else
            w.copyEntry();
        w.txtRaporAdi->setText(name);
        // A stored name opens the designer; the watch ends before the next case starts.
        auto designed = std::make_shared<bool>(false);
        // The flag is shared and captured by value because the watch may stay alive for up to 1000
        // ms. If a check returns early, a late callback still writes to valid memory and not to a
        // variable that is gone.
        whenShown<ReportDesigner>([designed](ReportDesigner *d) {
            *designed = true;
            d->close();
        }, 1000);
        w.btnKaydet->click();
        if (accepted) {
            QVERIFY(dialogs.texts().isEmpty());
            QVERIFY(*designed);
            QVERIFY(!w.pnlRapor->isVisible());
            return;
        }
        // Longer than the 1000 ms of the watch, so a designer that opens late is still noticed,
        // and the expired watch cannot catch the designer of the next case. Accepted names return
        // earlier, as their watch has already been used.
        QTest::qWait(1100);
        QCOMPARE(dialogs.texts(), QStringList{TFrm_Rpt_RaporList::NameTakenMessage});
        QCOMPARE(dialogs.shown.first().kind, int(Dialogs::Warning));
        QVERIFY(!*designed);
        QVERIFY(w.pnlRapor->isVisible());
        // Compared with the untrimmed input: the refusal leaves the field as it was typed, blanks
        // included.
        QCOMPARE(w.txtRaporAdi->text(), name);
        // Two rows rule out an added or copied third entry. The next check rules out a rename,
        // because "Adres Listesi" would then be gone.
        QCOMPARE(countOf(dm, QStringLiteral("RaporTipi = 143")), 2);
        QCOMPARE(countOf(dm, QStringLiteral("RaporTipi = 143 AND RaporAdi = 'Adres Listesi'")), 1);
        if (mode == QLatin1String("copy"))
            saveScreenshot(&w, QStringLiteral("report_list_name_taken"));
        w.close();
    }

    // Two workstations save the same name at once: the check of this one ran before the other's
    // row was committed, so the server's unique key refuses the insert, and the window says so in
    // its own words (not "Hata : " and the server's text).
    void aNameSavedMeanwhileOnAnotherWorkstationIsRefused()
    {
        VK_REQUIRE_DB();
        TestDb::Fixture fx;
        fx.install();
        fx.loginToCompany();
        TDataModul &dm = fx.dm();
        Rights::load(dm, 1);
        ScriptedDialogs dialogs;
        // The store alone: the second insert of a name in a type is the server's duplicate.
        ReportCatalog::add(dm, QStringLiteral("Tek"), 143);
        // The names differ in case alone, so the unique key compares without regard to it.
        // isNameTaken has to recognise this error, since the window uses that to tell a duplicate
        // from other database failures.
        try {
            ReportCatalog::add(dm, QStringLiteral("tek"), 143);
            QFAIL("the second \"tek\" was stored");
        } catch (const DbError &e) {
            QVERIFY2(ReportCatalog::isNameTaken(e), qPrintable(e.message()));
        }

        TFrm_Rpt_RaporList w;
        w.setReportType(143);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        w.addEntry();
        w.txtRaporAdi->setText(QStringLiteral("Yeni Liste"));

        auto designed = std::make_shared<bool>(false);
        whenShown<ReportDesigner>([designed](ReportDesigner *d) {
            *designed = true; // the name was stored twice
            d->close();
        }, 1000);
        // The other workstation holds the name uncommitted until this one's insert waits for it.
        OtherWorkstation other(fx, QStringLiteral("INSERT INTO ") + Sql::qualified(fx.centralName(), QStringLiteral("raporlar"))
                                       + QStringLiteral(" (RaporAdi, RaporTipi, Rapor) VALUES (?, 143, '')"),
                               {QStringLiteral("Yeni Liste")});
        // The other row has to be in place, uncommitted, before the click. Without it the save
        // would meet no conflict and the test would show nothing.
        QVERIFY2(other.started(), qPrintable(other.failure()));
        w.btnKaydet->click();
        other.finish();
        QTest::qWait(1100);
        // The same message as when the window's own check finds the name, although here the
        // refusal comes from the insert. The single row counted below is the one from the other
        // workstation.
        QCOMPARE(dialogs.texts(), QStringList{TFrm_Rpt_RaporList::NameTakenMessage});
        QVERIFY(!*designed);
        QVERIFY(w.pnlRapor->isVisible());
        QCOMPARE(countOf(dm, QStringLiteral("RaporTipi = 143 AND RaporAdi = 'Yeni Liste'")), 1);
        w.close();

        // An invoice printed on two workstations at once: both find no template, one creates
        // "Fatura", the other prints with that one.
        OtherWorkstation first(fx, QStringLiteral("INSERT INTO ") + Sql::qualified(fx.centralName(), QStringLiteral("raporlar"))
                                       + QStringLiteral(" (RaporAdi, RaporTipi, Rapor) VALUES (?, 15, '')"),
                               {QStringLiteral("Fatura")});
        QVERIFY2(first.started(), qPrintable(first.failure()));
        // The insert for type 15 runs into the uncommitted "Fatura". The duplicate must not
        // surface as an exception here: the call returns the id of the row that won.
        const int used = ReportCatalog::defaultEntry(dm, 15);
        first.finish();
        QCOMPARE(countOf(dm, QStringLiteral("RaporTipi = 15")), 1);
        QCOMPARE(ReportCatalog::load(dm, used)->name, QStringLiteral("Fatura"));
    }

    // "Raporlar" on a list hands over the grid's rows standing on the focused one: a template of
    // one record prints the user the list stands on, not the first one listed.
    void reportFromAListStandsOnTheFocusedRow()
    {
        VK_REQUIRE_DB();
        TestDb::Fixture fx;
        fx.install();
        fx.loginToCompany();
        TDataModul &dm = fx.dm();
        Rights::load(dm, 1);
        ScriptedDialogs dialogs;
        Query q = dm.newCompanyQuery();
        q.prepare(QStringLiteral("INSERT INTO ") + dm.central(QStringLiteral("kullanici"))
                  + QStringLiteral(" (KullaniciAdi, AdiSoyadi) VALUES (?, ?), (?, ?)"));
        // The values fill the placeholders from left to right, two for each user. With the
        // existing admin the list then holds three users.
        q.addBind(QStringLiteral("berk")).addBind(QStringLiteral("Berk Şahin")).addBind(QStringLiteral("cemile")).addBind(QStringLiteral("Cemile Işık")).exec();
        // A card of one user: its fields sit in the title, over no band of the set.
        ReportTemplate card;
        Band title;
        title.type = BandType::ReportTitle;
        title.name = QStringLiteral("Kart");
        title.height = 10;
        ReportObject o;
        o.name = QStringLiteral("Ad");
        o.rect = QRectF(0, 0, 120, 6);
        // The set name comes before the dot and the quoted field after it. With no data band to
        // step through the rows, the values come from the row the set stands on.
        o.text = QStringLiteral("[Kullanici.\"KullaniciAdi\"] - [Kullanici.\"AdiSoyadi\"]");
        title.objects << o;
        card.bands << title;
        const int cardId = ReportCatalog::add(dm, QStringLiteral("Kullanıcı Kartı"), 143);
        ReportCatalog::saveText(dm, cardId, card.toXml());
        ReportLauncher::install();

        TFrm_Tool_Kullanici_List users;
        users.show();
        QVERIFY(QTest::qWaitForWindowExposed(&users));
        users.grdList->setSorts({{QStringLiteral("KullaniciAdi"), true}}); // cemile, berk, admin
        // Sorted in descending order, "berk" is at index 1, neither first nor last. A report that
        // simply took the first row would print cemile and fail the comparison.
        QVERIFY(users.grdList->selectWhere(QStringLiteral("KullaniciAdi"), QStringLiteral("berk")));
        QCOMPARE(users.grdList->currentRowIndex(), 1);
        QStringList texts;
        int rows = 0;
        whenShown<TFrm_Rpt_RaporList>([&](TFrm_Rpt_RaporList *list) {
            rows = list->dataSets().find(QStringLiteral("Kullanici"))->rowCount();
            list->reload(cardId);
            texts = Renderer::render(list->loadCurrent(), list->dataSets()).pages.first().texts();
            list->reject();
        });
        users.btnRaporlar->click();
        QCOMPARE(rows, 3); // the whole list still travels, for the templates that list it
        // The page holds exactly one text, so the title is printed once even though three rows
        // were handed over.
        QCOMPARE(texts, QStringList{QStringLiteral("berk - Berk Şahin")});
        ListWindow::setReportLauncher({});
        users.close();
    }
};

// The Q_OBJECT class is defined in a .cpp file, so its generated moc code is included below, where
// the class is already complete.
VK_TEST(TestReportCatalog)
#include "tst_ReportCatalog.moc"
