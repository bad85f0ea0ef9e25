/*
 * Drives two main-menu items that lead to the main machine's web server, plus one that needs a
 * product site address, against a real main window. The address comes from the session: host and
 * web port are put into Session's connection, and the page addresses are built from them, the
 * company database and the user id. Desktop's opener is replaced by a lambda that records the
 * address instead of starting a browser, while ScriptedDialogs collects the messages the user
 * would see. Both replacements must be in place before an item is triggered, and the previous
 * opener goes back before the recording list leaves scope.
 */
#include <QAction>
#include <QTcpServer>
#include <QTest>
#include <QTimer>

#include <memory>

#ifdef VINKORAL_WITH_WEBENGINE
#include <QWebEngineView>
#endif

#include "masterdata/ui/TFrm_WebBrowser.h"
#include "app/TFrm_AsansorMain.h"
#include "frame/Catalogue.h"
#include "frame/Session.h"
#include "frame/ui/Desktop.h"
#include "support/ModalHelper.h"
#include "support/ScriptedDialogs.h"
#include "support/TestDb.h"
#include "support/TestRegistry.h"

// The two menu items that open pages of the web gateway on the main machine.
class TestGatewayMenuItems : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        // The assertions compare Turkish texts, so the catalogue must be loaded before the first
        // test. The source folder comes from the environment and needs the trailing slash added
        // here.
        Catalogue::instance().load(qEnvironmentVariable("VINKORAL_SOURCE_DIR") + u'/', QStringLiteral("Turkish"));
#ifdef VINKORAL_WITH_WEBENGINE
        // The browser's sandbox does not start for root (CI containers).
        if (!qEnvironmentVariableIsSet("QTWEBENGINE_DISABLE_SANDBOX"))
            qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
#endif
    }

    void salesManagementAndFixedAssetsOpenTheCompanysPages()
    {
        VK_REQUIRE_DB();
        TestDb::Fixture fx;
        fx.install();
        fx.loginToCompany();
        // The gateway's web server: something that accepts connections on a loopback port.
        QTcpServer web;
        // Without a port argument the system picks a free one, read back through serverPort().
        // Nobody has to accept: the system completes connections to a listening socket by itself.
        QVERIFY(web.listen(QHostAddress::LocalHost));
        Session::Connection c = Session::connection();
        c.host = QStringLiteral("127.0.0.1");
        c.webPortText = QString::number(web.serverPort());
        Session::setConnection(c);
        Session::Login l = Session::login();
        // The user id ends up in the sales address as user=7, so the expected list below depends
        // on this value.
        l.userId = 7;
        Session::setLogin(l);

        QStringList opened;
        const Desktop::Opener previous = Desktop::setOpener([&opened](const QUrl &url) {
            // The encoded form is recorded, so the comparison also covers the escaping of the
            // address.
            opened << QString::fromLatin1(url.toEncoded());
            return true;
        });
        ScriptedDialogs dialogs;
        auto *w = new TFrm_AsansorMain;
        // The start timer would bring up the login window in the middle of the test; the fixture
        // has already logged in.
        w->TimerGiris->stop();
        w->setConfirmExit(false);
        QAction *sales = w->menuItem(QStringLiteral("SatYnetimi2"));
        QAction *assets = w->menuItem(QStringLiteral("mmPersonelDemirbas"));
        QVERIFY(sales && sales->isEnabled());
        QVERIFY(assets && assets->isEnabled());
        sales->trigger();
#ifdef VINKORAL_WITH_WEBENGINE
        // Registered before the trigger, because the list is compared right after it without any
        // waiting. The callback adds the embedded page's address to the same list the opener
        // fills, so one expected list serves both builds.
        whenShown<TFrm_WebBrowser>([&opened](TFrm_WebBrowser *page) {
            QCOMPARE(page->windowTitle().left(24), QStringLiteral("Personel Demirbaş Takibi"));
            opened << QString::fromLatin1(page->wbSayfa->url().toEncoded());
            page->close();
        });
#endif
        assets->trigger(); // without the embedded browser the page goes to the default browser
        // The lambda holds a reference to the local list, so it must not stay installed beyond
        // this function.
        Desktop::setOpener(previous);
        delete w;

        const QString base = QStringLiteral("http://127.0.0.1:%1/vinkoral/").arg(web.serverPort());
        QCOMPARE(opened, (QStringList{base + QStringLiteral("SatisYonetimi/login/?sirket=%1&user=7").arg(fx.companyDb()),
                                      base + QStringLiteral("admin/demirbas/%1").arg(fx.companyDb())}));
        QVERIFY(dialogs.shown.isEmpty());
    }

    // Without a web server on the main machine, or without a product site, nothing is opened: the
    // user is told why and where the address is set.
    void pagesThatCannotBeReachedAreNotOpened()
    {
        VK_REQUIRE_DB();
        TestDb::Fixture fx;
        fx.install();
        fx.loginToCompany();
        quint16 closedPort = 0;
        {
            QTcpServer probe;
            // The system hands out a free port, and the probe closes at the end of this block. The
            // number then belongs to a port where nothing listens, so a connection to it is
            // refused.
            QVERIFY(probe.listen(QHostAddress::LocalHost));
            closedPort = probe.serverPort();
        }
        Session::Connection c = Session::connection();
        c.host = QStringLiteral("127.0.0.1");
        c.webPortText = QString::number(closedPort);
        Session::setConnection(c);
        QStringList opened;
        const Desktop::Opener previous = Desktop::setOpener([&opened](const QUrl &url) {
            opened << url.toString();
            return true;
        });
        ScriptedDialogs dialogs;
        std::unique_ptr<TFrm_AsansorMain> w(new TFrm_AsansorMain);
        w->TimerGiris->stop();
        w->setConfirmExit(false);
        // The first two items depend on the web port, the third on the product site setting; the
        // order fixes which message is expected at which index.
        for (const char *item : {"SatYnetimi2", "mmPersonelDemirbas", "mmVersiyonBilgilsi"})
            w->menuItem(QLatin1String(item))->trigger();
        Desktop::setOpener(previous);
        QVERIFY(opened.isEmpty());
        // One message for each item: a second one, or a silent failure, would shift the count.
        QCOMPARE(dialogs.shown.size(), 3);
        for (int i = 0; i < 2; ++i) {
            QVERIFY2(dialogs.shown[i].text.startsWith(QStringLiteral("Ana makinanın web modülüne ulaşılamadı")), qPrintable(dialogs.shown[i].text));
            QVERIFY(dialogs.shown[i].text.contains(QStringLiteral("Ana Makina Ayarları")));
        }
        // The third message has to name the setting that holds the address.
        QVERIFY(dialogs.shown[2].text.contains(QLatin1String("UrunSitesi")));
    }
};

VK_TEST(TestGatewayMenuItems)

#include "tst_GatewayMenuItems.moc"
