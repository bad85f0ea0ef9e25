#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include "admin/ui/TFrm_Connections.h"
#include "app/TFrm_AsansorMain.h"
#include "app/TFrm_Tool_Splash.h"
#include "frame/Catalogue.h"
#include "frame/ConnectIni.h"
#include "frame/Dialogs.h"
#include "frame/Session.h"
#include "frame/platform/FileSystem.h"
#include "frame/ui/TFrm_Tool_Giris.h"
#include "frame/platform/ProgramFolder.h"
#include "admin/ui/TFrm_Tool_FirmaBilgisi.h"
#include "frame/ui/StatusMessage.h"
#include "support/ModalHelper.h"
#include "support/ScriptedDialogs.h"
#include "support/Screenshot.h"
#include "support/TestDb.h"
#include "support/TestRegistry.h"

class TestMainWindow : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        const QString src = qEnvironmentVariable("VINKORAL_SOURCE_DIR");
        Catalogue::instance().load(src + u'/', QStringLiteral("Turkish"));
    }

    void mainWindowFrame()
    {
        VK_REQUIRE_DB();
        TestDb::Fixture fx;
        fx.install();
        ScriptedDialogs dialogs;
        Dialogs::setCaption(QStringLiteral("Bilgi"));

        // The start timer opens the login window; log in through it as a user would.
        whenShown<TFrm_Tool_Giris>([](TFrm_Tool_Giris *login) {
            saveScreenshot(login, QStringLiteral("login_at_start"));
            login->cmbSirket->setCurrentIndex(login->cmbSirket->findText(QStringLiteral("Test Asansör")));
            login->txtKullaniciAdi->setText(QStringLiteral("admin"));
            login->txtSifre->clear();
            QTest::keyClicks(login->txtSifre, QStringLiteral("admin-pw"));
            QTest::keyClick(login->txtSifre, Qt::Key_Return);
        });
        QPointer<TFrm_AsansorMain> w = new TFrm_AsansorMain;
        QCOMPARE(Dialogs::caption(), QStringLiteral("Vin-Koral"));
        QCOMPARE(w->windowTitle(), QStringLiteral("Vinkoral - Asansör Arıza ve Bakım Takip Programı - Versiyon ")
                                       + Session::programVersion());
        QVERIFY(w->TimerGiris->isActive());
        QCOMPARE(w->TimerGiris->interval(), 500);
        QCOMPARE(w->statusPanels.size(), 6);
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w));
        QTRY_VERIFY(!w->TimerGiris->isActive());
        QTRY_COMPARE_WITH_TIMEOUT(Session::login().companyDb, fx.companyDb(), 10000);
        QTRY_COMPARE(w->statusPanels[2]->text(), QStringLiteral("Yıl : 2026"));
        QCOMPARE(w->statusPanels[3]->text(), QStringLiteral("Şirket : Test Asansör"));

        w->progress(3);
        QVERIFY(w->pnlProgress->isVisible());
        QCOMPARE(w->lblProgress->text(), catText(QStringLiteral("BilgiProgramInternetKontrol")));
        QCOMPARE(w->progressBar1->value(), 3);
        saveScreenshot(w, QStringLiteral("main_window_progress"));
        w->progress(-1);
        QVERIFY(!w->pnlProgress->isVisible());

        // A window's short confirmation stands in the last, otherwise empty panel.
        StatusMessage::show(QStringLiteral("Firma bilgileri kaydedildi."));
        QCOMPARE(w->statusPanels[5]->text(), QStringLiteral("Firma bilgileri kaydedildi."));
        QCOMPARE(w->statusPanels[3]->text(), QStringLiteral("Şirket : Test Asansör"));
        saveScreenshot(w, QStringLiteral("main_window_status_message"));

        // Closing asks; No keeps the window, Yes closes it and drops the connections.
        dialogs.answer(Dialogs::No);
        w->close();
        QVERIFY(w->isVisible());
        QCOMPARE(dialogs.texts().last(), catText(QStringLiteral("OnayCikis")));
        // An edit window with unsaved input asks as well; İptal there keeps the program running.
        auto *firm = new TFrm_Tool_FirmaBilgisi(w);
        firm->setAttribute(Qt::WA_DeleteOnClose);
        firm->show();
        firm->field(QStringLiteral("Il"))->setText(QStringLiteral("İzmir"));
        dialogs.clear();
        dialogs.answer(Dialogs::Yes);
        dialogs.answer(Dialogs::Cancel);
        w->close();
        QCOMPARE(dialogs.texts(), (QStringList{catText(QStringLiteral("OnayCikis")), catText(QStringLiteral("OnayKaydedilmemisDegisiklik"))}));
        QVERIFY(w->isVisible() && firm->isVisible());
        dialogs.answer(Dialogs::Yes);
        dialogs.answer(Dialogs::No);
        w->close();
        QTRY_VERIFY(w.isNull());
        QVERIFY(!fx.dm().connAsansor().isOpen());
    }

    void splashShowsVersionAndClosesOnClick()
    {
        QPointer<TFrm_Tool_Splash> splash = new TFrm_Tool_Splash;
        splash->show();
        QVERIFY(QTest::qWaitForWindowExposed(splash));
        QCOMPARE(splash->lblVersiyon->text(), QStringLiteral("Versiyon : ") + Session::programVersion());
        saveScreenshot(splash, QStringLiteral("splash"));
        QTest::mouseClick(splash->imgSplash, Qt::LeftButton);
        QTRY_VERIFY(splash.isNull());
    }

    void connectionWindowSavesOnlyWorkingSettings()
    {
        VK_REQUIRE_DB();
        TestDb::Fixture fx;
        fx.install();
        ScriptedDialogs dialogs;
        const QString config = fx.home() + QStringLiteral("mysql.config");
        const DbSettings good = TestDb::settings(fx.prefix());

        TFrm_Connections w;
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        saveScreenshot(&w, QStringLiteral("connections"));
        w.txtAnaMakina->setText(good.host);
        w.txtKullanici->setText(good.user);
        w.txtPort->setText(QString::number(good.port));
        w.txtOnEk->setText(fx.prefix());

        // The prefix box refuses characters that cannot be part of a database name.
        w.txtOnEk->clear();
        QTest::keyClicks(w.txtOnEk, QStringLiteral("ab'c d-e_1"));
        QCOMPARE(w.txtOnEk->text(), QStringLiteral("abcde_1"));
        w.txtOnEk->setText(fx.prefix());

        w.txtSifre->setText(good.password + QStringLiteral("yanlış"));
        const QByteArray before = QFile::exists(config) ? FileSystem::readAll(config) : QByteArray();
        w.btnKaydet->click();
        QCOMPARE(dialogs.shown.size(), 1);
        QVERIFY(dialogs.shown[0].text.startsWith(catFormat(QStringLiteral("HataMysqlBaglanti"), {QString()})));
        QCOMPARE(QFile::exists(config) ? FileSystem::readAll(config) : QByteArray(), before);
        QVERIFY(w.isVisible());

        // A required field missing: warning, focus, nothing tried.
        dialogs.clear();
        w.txtAnaMakina->clear();
        w.btnKaydet->click();
        QCOMPARE(dialogs.texts(), QStringList{catText(QStringLiteral("UyariAnaMakina"))});
        QVERIFY(w.txtAnaMakina->hasFocus());

        dialogs.clear();
        w.txtAnaMakina->setText(good.host);
        w.txtSifre->setText(good.password);
        w.btnKaydet->click();
        QCOMPARE(dialogs.texts(), QStringList{catText(QStringLiteral("Kaydedildi"))});
        QCOMPARE(w.result(), int(QDialog::Accepted));
        TUnit_ConnectIni saved(config);
        QCOMPARE(saved.Host(), good.host);
        QCOMPARE(saved.Pass(), good.password);
        QCOMPARE(saved.OnEk(), fx.prefix());
        QCOMPARE(fx.dm().connAsansor().databaseName(), fx.centralName());
        QVERIFY(fx.dm().connAsansor().isOpen());
    }
};

VK_TEST(TestMainWindow)
#include "tst_MainWindow.moc"
