#include <QAction>
#include <QTest>
#include <QTimer>

#ifdef VINKORAL_WITH_WEBENGINE
#include <QWebEngineView>
#endif

#include "admin/ui/TFrm_WebBrowser.h"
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
        Session::Connection c = Session::connection();
        c.host = QStringLiteral("anamakina");
        c.webPortText = QString(); // port 80: no port in the address
        Session::setConnection(c);
        Session::Login l = Session::login();
        l.userId = 7;
        Session::setLogin(l);

        QStringList opened;
        const Desktop::Opener previous = Desktop::setOpener([&opened](const QUrl &url) {
            opened << QString::fromLatin1(url.toEncoded());
            return true;
        });
        ScriptedDialogs dialogs;
        auto *w = new TFrm_AsansorMain;
        w->TimerGiris->stop();
        w->setConfirmExit(false);
        QAction *sales = w->menuItem(QStringLiteral("SatYnetimi2"));
        QAction *assets = w->menuItem(QStringLiteral("mmPersonelDemirbas"));
        QVERIFY(sales && sales->isEnabled());
        QVERIFY(assets && assets->isEnabled());
        sales->trigger();
#ifdef VINKORAL_WITH_WEBENGINE
        whenShown<TFrm_WebBrowser>([&opened](TFrm_WebBrowser *page) {
            QCOMPARE(page->windowTitle().left(24), QStringLiteral("Personel Demirbaş Takibi"));
            opened << QString::fromLatin1(page->wbSayfa->url().toEncoded());
            page->close();
        });
#endif
        assets->trigger(); // without the embedded browser the page goes to the default browser
        Desktop::setOpener(previous);
        delete w;

        QCOMPARE(opened, (QStringList{QStringLiteral("http://anamakina/vinkoral/SatisYonetimi/login/?sirket=%1&user=7").arg(fx.companyDb()),
                                      QStringLiteral("http://anamakina/vinkoral/admin/demirbas/%1").arg(fx.companyDb())}));
        QVERIFY(dialogs.shown.isEmpty());
    }
};

VK_TEST(TestGatewayMenuItems)

#include "tst_GatewayMenuItems.moc"
