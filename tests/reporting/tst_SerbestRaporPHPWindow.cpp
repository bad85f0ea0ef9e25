/*
 * Drives the window that lists, edits and runs web reports against a test database, through its
 * real buttons and fields. Each test installs its own database fixture, logs in to the company,
 * loads the rights and only then builds the window, so the list shows the rows that the test put
 * there. Results are read from the grid, the table, the scripted dialogs and the recorded
 * addresses. The browser opener, the session connection and the rights are program-wide state: the
 * recorder puts its opener back, while the connection and the rights stay as a test left them.
 */
#include <QCheckBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTcpServer>
#include <QTest>

#ifdef VINKORAL_WITH_WEBENGINE
#include <QWebEngineView>
#endif

#include "masterdata/ui/TFrm_WebBrowser.h"
#include "frame/Catalogue.h"
#include "frame/DataModule.h"
#include "frame/Db.h"
#include "frame/Dialogs.h"
#include "frame/Rights.h"
#include "frame/Session.h"
#include "frame/ui/DataGrid.h"
#include "frame/ui/Desktop.h"
#include "frame/ui/OverlayPanel.h"
#include "reporting/WebReportStore.h"
#include "reporting/ui/TFrm_Tool_SerbestRapor_PHP.h"
#include "support/ModalHelper.h"
#include "support/ScriptedDialogs.h"
#include "support/Screenshot.h"
#include "support/TestDb.h"
#include "support/TestRegistry.h"

namespace {

// Records the addresses handed to the default browser while it lives.
struct BrowserRecorder
{
    // Swaps in an opener that notes the address and reports success, so no real browser starts.
    // The lambda holds this object's address, so a recorder must stay where it was built.
    BrowserRecorder()
    {
        previous = Desktop::setOpener([this](const QUrl &url) {
            opened << QString::fromLatin1(url.toEncoded());
            return true;
        });
    }
    // Puts back the opener found at construction, before the captured object is gone. Nested
    // recorders unwind correctly because they are destroyed in reverse order.
    ~BrowserRecorder() { Desktop::setOpener(previous); }

    // Percent-encoded addresses in the order they were opened. The embedded-browser handler below
    // appends here too, so one comparison serves both kinds of build.
    QStringList opened;
    Desktop::Opener previous;
};

// Saves through the store instead of plain SQL and hands back the result of save.
int addReport(TDataModul &dm, const QString &name, const QString &description, const QString &php, const QString &type)
{
    WebReportStore::Report r;
    r.name = name;
    r.description = description;
    r.phpName = php;
    r.type = type;
    return WebReportStore::save(dm, r);
}

// Reads the names in row order, so comparing the list checks the sorting as well as the filter.
QStringList names(const DataGrid *grid)
{
    QStringList list;
    for (int i = 0; i < grid->gridModel()->dataRowCount(); ++i)
        list << grid->gridModel()->value(i, QStringLiteral("RaporAdi")).toString();
    return list;
}

} // namespace

class TestSerbestRaporPHPWindow : public QObject
{
    Q_OBJECT
private:
    // The web gateway of the main machine: a loopback port that accepts connections (the pages
    // themselves go to the recorded browser). Returns the address its pages start with.
    QString pointAtGateway()
    {
        // Listens once for the whole test object. No port is given, so the system picks a free
        // one, and later calls reuse it.
        if (!m_gateway.isListening())
            m_gateway.listen(QHostAddress::LocalHost);
        // Works on a copy of the current connection, so everything but the host and the web port
        // stays as the session had it.
        Session::Connection c = Session::connection();
        c.host = QStringLiteral("127.0.0.1");
        c.webPortText = QString::number(m_gateway.serverPort());
        Session::setConnection(c);
        return QStringLiteral("http://127.0.0.1:%1/vinkoral/").arg(m_gateway.serverPort());
    }
    QTcpServer m_gateway;

private slots:
    void initTestCase()
    {
        Catalogue::instance().load(qEnvironmentVariable("VINKORAL_SOURCE_DIR") + u'/', QStringLiteral("Turkish"));
#ifdef VINKORAL_WITH_WEBENGINE
        // The browser's sandbox does not start for root (CI containers).
        if (!qEnvironmentVariableIsSet("QTWEBENGINE_DISABLE_SANDBOX"))
            qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
#endif
    }

    void listsFiltersAndOpensReports()
    {
        VK_REQUIRE_DB();
        TestDb::Fixture fx;
        fx.install();
        fx.loginToCompany();
        TDataModul &dm = fx.dm();
        Rights::load(dm, 1);
        addReport(dm, QStringLiteral("Aylık Satış Özeti"), QStringLiteral("Satışlar ay ay"), QStringLiteral("raporlar/satis"),
                  QStringLiteral("E"));
        // This row and the next differ just where SQL wildcards would blur them: an unescaped
        // "%100" would also find "Bakım 1000 Tesis", and an unescaped "_özet" would also find
        // "bakım özet".
        addReport(dm, QStringLiteral("Bakım %100 Listesi"), QStringLiteral("bakım_özet"), QStringLiteral("bakim"), QStringLiteral("H"));
        addReport(dm, QStringLiteral("Bakım 1000 Tesis"), QStringLiteral("bakım özet"), QStringLiteral("tesis"), QString());
        // Plain SQL leaves the description and Tip to the column defaults, so the list must cope
        // with a row that did not come from the store.
        dm.newCompanyQuery().exec(QStringLiteral("INSERT INTO tool_serbestrapor_php (RaporAdi, PHPAdi) VALUES ('Arıza Haritası', 'ariza')"));
        const QString base = pointAtGateway();

        ScriptedDialogs dialogs;
        BrowserRecorder browser;
        TFrm_Tool_SerbestRapor_PHP w;
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        // "Arıza Haritası" was inserted last but is expected first: the list is ordered by name,
        // not by insertion.
        QCOMPARE(names(w.grdList), (QStringList{QStringLiteral("Arıza Haritası"), QStringLiteral("Aylık Satış Özeti"),
                                                QStringLiteral("Bakım %100 Listesi"), QStringLiteral("Bakım 1000 Tesis")}));
        QCOMPARE(w.grdList->layoutFile().section(u'/', -1), QStringLiteral("SerbestRapor_PHP.ini"));
        saveScreenshot(&w, QStringLiteral("serbestrapor_php"));

        // The typed "%" and "_" match only themselves.
        w.txtFiltreRaporAdi->setText(QStringLiteral("%100"));
        w.btnSorgula->click();
        QCOMPARE(names(w.grdList), QStringList{QStringLiteral("Bakım %100 Listesi")});
        w.txtFiltreRaporAdi->clear();
        w.txtFiltreRaporAck->setText(QStringLiteral("_özet"));
        w.btnSorgula->click();
        QCOMPARE(names(w.grdList), QStringList{QStringLiteral("Bakım %100 Listesi")});
        // Case must not matter, Turkish letters included: "bakım" finds "Bakım" and "ÖZET" finds
        // "özet". "Aylık Satış Özeti" stays out, as its name has no "bakım" and its description no
        // "özet".
        w.txtFiltreRaporAdi->setText(QStringLiteral("bakım"));
        w.txtFiltreRaporAck->setText(QStringLiteral("ÖZET"));
        w.btnSorgula->click();
        QCOMPARE(names(w.grdList), (QStringList{QStringLiteral("Bakım %100 Listesi"), QStringLiteral("Bakım 1000 Tesis")}));
        // One click must both empty the filter fields and list again; the four rows are back
        // without a click on the query button.
        w.btnSorguTemizle->click();
        QVERIFY(w.txtFiltreRaporAdi->text().isEmpty());
        QCOMPARE(w.grdList->gridModel()->dataRowCount(), 4);

        // "Çalıştır" and a double-click open the report of the company; Tip "E" goes to the
        // browser window titled with the report's name, which in a build without the embedded
        // browser is the default browser.
        QVERIFY(w.grdList->selectWhere(QStringLiteral("RaporAdi"), QStringLiteral("Aylık Satış Özeti")));
#ifdef VINKORAL_WITH_WEBENGINE
        QString shownTitle;
        // Registered before the click, because the page is shown and closed while the click is
        // still being handled; the title is checked right after it.
        whenShown<TFrm_WebBrowser>([&](TFrm_WebBrowser *page) {
            shownTitle = page->windowTitle();
            browser.opened << QString::fromLatin1(page->wbSayfa->url().toEncoded());
            page->close();
        });
#endif
        w.btnCalistir->click();
#ifdef VINKORAL_WITH_WEBENGINE
        QVERIFY(shownTitle.startsWith(QStringLiteral("Aylık Satış Özeti")));
#endif
        QVERIFY(w.grdList->selectWhere(QStringLiteral("RaporAdi"), QStringLiteral("Bakım %100 Listesi")));
        // Emits the grid's signal directly in place of a mouse double-click. This row has Tip "H",
        // so its address reaches the recorder in either build.
        emit w.grdList->rowActivated(w.grdList->currentRowIndex());
        // An address is the gateway base, the report's page folder, a slash and the company
        // database name, in the order the reports were run.
        QCOMPARE(browser.opened, (QStringList{base + QStringLiteral("raporlar/satis/") + fx.companyDb(),
                                              base + QStringLiteral("bakim/") + fx.companyDb()}));
        QVERIFY(dialogs.shown.isEmpty());

        // A page folder that leaves the gateway's folder is never opened.
        dm.newCompanyQuery().exec(QStringLiteral("UPDATE tool_serbestrapor_php SET PHPAdi = '../../admin' WHERE PHPAdi = 'ariza'"));
        // The row was changed behind the window's back, so the list has to be read again before
        // the new folder can be run.
        w.reload();
        QVERIFY(w.grdList->selectWhere(QStringLiteral("RaporAdi"), QStringLiteral("Arıza Haritası")));
        w.btnCalistir->click();
        // Still the two addresses from before; the refusal shows up as exactly one dialog instead.
        QCOMPARE(browser.opened.size(), 2);
        QCOMPARE(dialogs.shown.size(), 1);

        // Nothing listed: nothing to run.
        dialogs.clear();
        w.txtFiltreRaporAdi->setText(QStringLiteral("yok böyle bir rapor"));
        w.btnSorgula->click();
        w.btnCalistir->click();
        QCOMPARE(dialogs.texts(), QStringList{QStringLiteral("Yazdırılacak kayıt bulunamadı!")});
        QCOMPARE(browser.opened.size(), 2);
    }

    void reportsAreAddedChangedAndDeleted()
    {
        VK_REQUIRE_DB();
        TestDb::Fixture fx;
        fx.install();
        fx.loginToCompany();
        TDataModul &dm = fx.dm();
        Rights::load(dm, 1);
        // Only the session's gateway address is needed here, for the run further down, so the
        // returned base is dropped.
        pointAtGateway();
        ScriptedDialogs dialogs;
        TFrm_Tool_SerbestRapor_PHP w;
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QCOMPARE(w.grdList->gridModel()->dataRowCount(), 0);

        w.btnEkle->click();
        QVERIFY(w.pnlEdit->isVisible());
        QVERIFY(!w.grdList->isEnabled() && !w.btnSil->isEnabled());
        // Three saves are refused in turn: no name, no page folder, then a folder that goes one
        // level down and two up and so ends above its start. Each adds one dialog; for the third
        // only the count is checked, not its text.
        w.btnKaydet->click();
        w.txtRaporAdi->setText(QStringLiteral("Tahsilat Özeti"));
        w.btnKaydet->click();
        w.txtPHPAdi->setText(QStringLiteral("raporlar/../../gizli"));
        w.btnKaydet->click();
        QCOMPARE(dialogs.texts().mid(0, 2), (QStringList{QStringLiteral("Rapor Adı Giriniz!"), QStringLiteral("PHP Adı Giriniz!")}));
        QCOMPARE(dialogs.shown.size(), 3);
        QVERIFY(w.pnlEdit->isVisible());
        // The refused save leaves the cursor in the field that has to be corrected.
        QVERIFY(w.txtPHPAdi->hasFocus());
        w.txtPHPAdi->setText(QStringLiteral("raporlar/tahsilat"));
        w.memRaporAck->setPlainText(QStringLiteral("Günlük tahsilatlar, kasa ve banka"));
        // A new report starts with the box ticked, which is stored as Tip "E" and listed as
        // "Program İçinde".
        QVERIFY(w.chkTip->isChecked());
        saveScreenshot(&w, QStringLiteral("serbestrapor_php_panel"));
        w.btnKaydet->click();
        QVERIFY(!w.pnlEdit->isVisible());
        // After saving, the new record must be the current row; the id read here is used to fetch
        // it and to recognise it after the change.
        const int id = w.grdList->currentValue(QStringLiteral("RaporId")).toInt();
        QVERIFY(id > 0);
        QCOMPARE(w.grdList->currentValue(QStringLiteral("Gosterim")).toString(), QStringLiteral("Program İçinde"));
        // Reads the table itself, so that the check does not rest on what the grid shows.
        Query q = dm.newCompanyQuery();
        q.prepare(QStringLiteral("SELECT RaporAdi, RaporAck, PHPAdi, Tip FROM tool_serbestrapor_php WHERE RaporId = ?"));
        q.addBind(id).exec();
        QVERIFY(q.next());
        QCOMPARE(q.value(0).toString(), QStringLiteral("Tahsilat Özeti"));
        QCOMPARE(q.value(1).toString(), QStringLiteral("Günlük tahsilatlar, kasa ve banka"));
        QCOMPARE(q.value(2).toString(), QStringLiteral("raporlar/tahsilat"));
        QCOMPARE(q.value(3).toString(), QStringLiteral("E"));

        // A change keeps the row and its id; the report now opens in the default browser.
        w.btnDegistir->click();
        QCOMPARE(w.txtPHPAdi->text(), QStringLiteral("raporlar/tahsilat"));
        w.chkTip->setChecked(false);
        w.txtRaporAdi->setText(QStringLiteral("Tahsilatlar"));
        w.btnKaydet->click();
        QCOMPARE(w.grdList->gridModel()->dataRowCount(), 1);
        QCOMPARE(w.grdList->currentValue(QStringLiteral("RaporId")).toInt(), id);
        QCOMPARE(w.grdList->currentValue(QStringLiteral("Tip")).toString(), QStringLiteral("H"));
        QCOMPARE(w.grdList->currentValue(QStringLiteral("RaporAdi")).toString(), QStringLiteral("Tahsilatlar"));

        // Without the write and delete rights the list can still be run (report right), not changed.
        Rights::Screen viewOnly;
        viewOnly.number = TFrm_Tool_SerbestRapor_PHP::Screen;
        viewOnly.name = QStringLiteral("Raporlar");
        viewOnly.view = viewOnly.report = true;
        // Replaces the loaded rights with this single screen entry, so they have to be loaded
        // again before the delete steps.
        Rights::set({viewOnly});
        dialogs.clear();
        w.btnEkle->click();
        w.btnDegistir->click();
        w.btnSil->click();
        QCOMPARE(dialogs.shown.size(), 3);
        QVERIFY(!w.pnlEdit->isVisible());
        // Created only now because the report has just become Tip "H", which goes to the default
        // browser.
        BrowserRecorder browser;
        w.btnCalistir->click();
        QCOMPARE(browser.opened.size(), 1);

        // Deleting asks first; No keeps the row.
        Rights::load(dm, 1);
        dialogs.clear();
        // The answer is set before the click, since the question is asked and answered while the
        // click is being handled.
        dialogs.answer(Dialogs::No);
        w.btnSil->click();
        QCOMPARE(dialogs.texts(), QStringList{Dialogs::DeleteQuestion});
        QCOMPARE(w.grdList->gridModel()->dataRowCount(), 1);
        dialogs.answer(Dialogs::Yes);
        w.btnSil->click();
        QCOMPARE(w.grdList->gridModel()->dataRowCount(), 0);
        QCOMPARE(dm.newCompanyQuery().exec(QStringLiteral("SELECT COUNT(*) FROM tool_serbestrapor_php")).scalar().toInt(), 0);
    }

    // The edit panel holds what the table holds, and asks before the window closes unsaved.
    void editPanelHoldsWhatTheColumnsHoldAndAsksBeforeClosing()
    {
        VK_REQUIRE_DB();
        TestDb::Fixture fx;
        fx.install();
        fx.loginToCompany();
        TDataModul &dm = fx.dm();
        Rights::load(dm, 1);
        ScriptedDialogs dialogs;
        TFrm_Tool_SerbestRapor_PHP w;
        w.show();
        w.btnEkle->click();
        // Over-long input is cut as it is entered: 400 letters become 255. "Ş" takes two bytes in
        // UTF-8, so keeping 255 of them shows that the limit counts characters, not bytes.
        w.txtRaporAdi->setText(QString(400, u'Ş'));
        w.txtPHPAdi->setText(QStringLiteral("raporlar/") + QString(400, u'a'));
        // 40000 letters of two bytes each make 80000 bytes in UTF-8. Unlike the two fields above,
        // the description refuses such a text whole instead of cutting it, so it stays empty.
        w.memRaporAck->setPlainText(QString(40000, u'Ş'));
        QVERIFY(w.memRaporAck->toPlainText().isEmpty());
        // Closing now asks; İptal keeps the panel and what was typed.
        dialogs.answer(Dialogs::Cancel);
        w.reject();
        QCOMPARE(dialogs.texts(), QStringList{QStringLiteral("Kaydedilmemiş değişiklikler var. Kaydetmek istiyor musunuz?")});
        QVERIFY(w.isVisible() && w.pnlEdit->isVisible());
        // Saving must still work after the cancelled close, with the typed values intact; the row
        // read below proves it.
        w.btnKaydet->click();
        QVERIFY(!w.pnlEdit->isVisible());
        Query q = dm.newCompanyQuery();
        q.exec(QStringLiteral("SELECT RaporAdi, PHPAdi FROM tool_serbestrapor_php"));
        QVERIFY(q.next());
        QCOMPARE(q.value(0).toString(), QString(255, u'Ş'));
        QCOMPARE(q.value(1).toString().size(), 255);
        // Saved: the window closes without a question.
        dialogs.clear();
        w.reject();
        QVERIFY(dialogs.texts().isEmpty());
        QVERIFY(!w.isVisible());
    }
};

VK_TEST(TestSerbestRaporPHPWindow)

#include "tst_SerbestRaporPHPWindow.moc"
