/*
 * Takes the main window through its life: login at the start, the steps that begin the work,
 * changed connection settings and closing. Each test that needs data installs its own fixture, and
 * windows that block their caller are operated by callbacks registered beforehand. What happened
 * is read from the status panels, the session, the connections, the loaded rights and the recorded
 * dialogs. Session, rights, dialog caption and network override are shared by the whole process,
 * so the tests set the state they rely on before a window is created. The splash and the
 * connection window are also tested on their own.
 */
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include "admin/SchemaUpgrade.h"
#include "admin/ui/TFrm_Connections.h"
#include "finance/ExchangeRates.h"
#include "app/TFrm_AsansorMain.h"
#include "app/TFrm_Tool_Splash.h"
#include "frame/Catalogue.h"
#include "frame/ConnectIni.h"
#include "frame/DataModule.h"
#include "frame/Db.h"
#include "frame/Dialogs.h"
#include "frame/Rights.h"
#include "frame/Session.h"
#include "frame/platform/FileSystem.h"
#include "frame/platform/Network.h"
#include "frame/ui/TFrm_Tool_Giris.h"
#include "frame/platform/ProgramFolder.h"
#include "admin/ui/TFrm_Tool_FirmaBilgisi.h"
#include "frame/ui/StatusMessage.h"
#include "masterdata/CurrencyStore.h"
#include "support/ModalHelper.h"
#include "support/RatePeer.h"
#include "support/ScriptedDialogs.h"
#include "support/Screenshot.h"
#include "support/TestCa.h"
#include "support/TestDb.h"
#include "support/TestRegistry.h"

class TestMainWindow : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        // The variable must name the source folder; the expected texts, including those in the
        // data rows below, come from the catalogue loaded from there.
        const QString src = qEnvironmentVariable("VINKORAL_SOURCE_DIR");
        Catalogue::instance().load(src + u'/', QStringLiteral("Turkish"));
    }

    void mainWindowFrame()
    {
        VK_REQUIRE_DB();
        TestDb::Fixture fx;
        fx.install();
        ScriptedDialogs dialogs;
        // A caption different from the program's own is set first, so that the comparison after
        // construction shows that the main window replaces it.
        Dialogs::setCaption(QStringLiteral("Bilgi"));

        // The start timer opens the login window; log in through it as a user would.
        whenShown<TFrm_Tool_Giris>([](TFrm_Tool_Giris *login) {
            saveScreenshot(login, QStringLiteral("login_at_start"));
            login->cmbSirket->setCurrentIndex(login->cmbSirket->findText(QStringLiteral("Test Asansör")));
            login->txtKullaniciAdi->setText(QStringLiteral("admin"));
            // The box is emptied first, so that the typed characters are the whole password.
            // Return in this box then submits the login.
            login->txtSifre->clear();
            QTest::keyClicks(login->txtSifre, QStringLiteral("admin-pw"));
            QTest::keyClick(login->txtSifre, Qt::Key_Return);
        });
        // Closing deletes the window, and the QPointer lets the end of the test see that without
        // touching freed memory.
        QPointer<TFrm_AsansorMain> w = new TFrm_AsansorMain;
        QCOMPARE(Dialogs::caption(), QStringLiteral("Vin-Koral"));
        QCOMPARE(w->windowTitle(), QStringLiteral("Vinkoral - Asansör Arıza ve Bakım Takip Programı - Versiyon ")
                                       + Session::programVersion());
        // The timer already runs after construction, before the window is shown. Half a second
        // later it opens the login window, which the callback above fills in.
        QVERIFY(w->TimerGiris->isActive());
        QCOMPARE(w->TimerGiris->interval(), 500);
        // The tests rely on the positions: 2 is the year, 3 the company, 4 the user and 5 the
        // short message.
        QCOMPARE(w->statusPanels.size(), 6);
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w));
        QTRY_VERIFY(!w->TimerGiris->isActive());
        // The login goes through the database, so it gets up to ten seconds instead of the default
        // five.
        QTRY_COMPARE_WITH_TIMEOUT(Session::login().companyDb, fx.companyDb(), 10000);
        QTRY_COMPARE(w->statusPanels[2]->text(), QStringLiteral("Yıl : 2026"));
        QCOMPARE(w->statusPanels[3]->text(), QStringLiteral("Şirket : Test Asansör"));

        // A step number shows the panel with that step's text and moves the bar to it; -1 hides
        // the panel again.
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
        // The message must not push out the company shown two panels before it.
        QCOMPARE(w->statusPanels[3]->text(), QStringLiteral("Şirket : Test Asansör"));
        saveScreenshot(w, QStringLiteral("main_window_status_message"));

        // Closing asks; No keeps the window, Yes closes it and drops the connections.
        dialogs.answer(Dialogs::No);
        // The No queued above answers the question inside close(), so the window must still be
        // visible when the call returns.
        w->close();
        QVERIFY(w->isVisible());
        QCOMPARE(dialogs.texts().last(), catText(QStringLiteral("OnayCikis")));
        // An edit window with unsaved input asks as well; İptal there keeps the program running.
        auto *firm = new TFrm_Tool_FirmaBilgisi(w);
        firm->setAttribute(Qt::WA_DeleteOnClose);
        firm->show();
        // Changing a field is what makes the firm window count as unsaved, so that closing has a
        // second question to ask.
        firm->field(QStringLiteral("Il"))->setText(QStringLiteral("İzmir"));
        dialogs.clear();
        // Answers are used up in the order they are queued: Yes goes to the exit question, Cancel
        // to the one about unsaved input. One refusal is enough to keep both windows open.
        dialogs.answer(Dialogs::Yes);
        dialogs.answer(Dialogs::Cancel);
        w->close();
        QCOMPARE(dialogs.texts(), (QStringList{catText(QStringLiteral("OnayCikis")), catText(QStringLiteral("OnayKaydedilmemisDegisiklik"))}));
        QVERIFY(w->isVisible() && firm->isVisible());
        // This time No goes to the question about unsaved input: the change is dropped and closing
        // carries on.
        dialogs.answer(Dialogs::Yes);
        dialogs.answer(Dialogs::No);
        w->close();
        // Deletion happens through the event loop, so the check retries. Only after it has the
        // window gone and the company connection closed.
        QTRY_VERIFY(w.isNull());
        QVERIFY(!fx.dm().connAsansor().isOpen());
    }

    // Each start-of-work step says itself when it fails; the steps after it still run, so the
    // status bar and the rights are there and the progress panel goes away.
    void startOfWorkStepsReportTheirOwnFailures_data()
    {
        // One row per failing step: the fault to set up, how its message starts, and whether
        // rights are expected afterwards. The messages are given without their error detail, which
        // is why only the start is compared.
        QTest::addColumn<QString>("fault");
        QTest::addColumn<QString>("shownStart");
        QTest::addColumn<bool>("rightsLoaded");
        QTest::newRow("database needs an upgrade this program cannot run")
            << "upgrade" << catFormat(QStringLiteral("HataMySQLGuncelle"), {QString()}) << true;
        QTest::newRow("the program version cannot be stored")
            << "store" << catFormat(QStringLiteral("HataMySQLGuncelle"), {QString()}) << true;
        QTest::newRow("the rights cannot be read")
            << "rights" << QStringLiteral("Kullanıcı yetkileri yüklenemedi") << false;
    }

    void startOfWorkStepsReportTheirOwnFailures()
    {
        QFETCH(QString, fault);
        QFETCH(QString, shownStart);
        QFETCH(bool, rightsLoaded);
        VK_REQUIRE_DB();
        TestDb::Fixture fx;
        fx.install();
        fx.loginToCompany();
        TDataModul &dm = fx.dm();
        // Starts from a database whose version matches the program, so that the fault chosen below
        // is the only reason for a message.
        SchemaUpgrade::storeVersion(dm, Session::programVersion());
        if (fault == QLatin1String("upgrade")) {
            SchemaUpgrade::storeVersion(dm, QStringLiteral("5.0.0.1"));
        } else if (fault == QLatin1String("store")) {
            // The version has to be written before the trigger exists, because the trigger refuses
            // each insert into versiyon. SQLSTATE 45000 is the general state for errors raised by
            // SQL code itself.
            SchemaUpgrade::storeVersion(dm, QStringLiteral("6.0.0.4"));
            fx.adminExec(QStringLiteral("CREATE TRIGGER %1.versiyon_kilit BEFORE INSERT ON %1.versiyon FOR EACH ROW "
                                        "SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'salt okunur'")
                             .arg(fx.companyDb()));
        } else {
            // Without its table the rights query fails, while the version steps before it still
            // work.
            fx.adminExec(QStringLiteral("DROP TABLE %1.kullaniciyetki").arg(fx.centralName()));
        }
        // The previous user's rights must not survive a failed load.
        Rights::set({{11, QStringLiteral("Cariler"), true, true, true, true}});
        ScriptedDialogs dialogs;
        std::unique_ptr<TFrm_AsansorMain> w(new TFrm_AsansorMain);
        w->TimerGiris->stop();
        w->setConfirmExit(false);
        // Called directly because the timer is stopped; the fixture has done the login already.
        w->startOfWork(false);
        // Exactly one message: the broken step reports itself, and the others neither fail along
        // with it nor repeat the report.
        QCOMPARE(dialogs.shown.size(), 1);
        QVERIFY2(dialogs.shown[0].text.startsWith(shownStart), qPrintable(dialogs.shown[0].text));
        // The user panel is filled even though a step failed, which shows that the work went on
        // after it.
        QCOMPARE(w->statusPanels[4]->text(), catFormat(QStringLiteral("BilgiSBarKullanici"), {Session::login().userName}));
        QVERIFY(!w->pnlProgress->isVisible());
        // With the rights table gone, the row set by hand above must have been dropped: the list
        // is empty and right 11 is refused. In the other two rows the rights come from the
        // database and include writing for 11.
        QCOMPARE(!Rights::loaded().isEmpty(), rightsLoaded);
        QCOMPARE(Rights::check(11, Rights::Write, true), rightsLoaded);
        // The rights belong to the whole process, so they are emptied for the tests that follow.
        Rights::set({});
    }

    // With several currencies in use, the start of work fetches the day's rates once, silently:
    // a failure shows nothing and changes nothing, and a day that has rates is not fetched again.
    void startOfWorkFetchesTheDaysRatesSilently()
    {
        VK_REQUIRE_DB();
        // The peer serves this file as the bank's answer; an empty one would make the later rate
        // comparison meaningless.
        const QByteArray file = RatePeer::fixtureFile();
        QVERIFY(!file.isEmpty());
        TestCa ca;
        const TestCa::Certificate certificate = ca.serverCertificate();
        QVERIFY2(ca.ok(), qPrintable(ca.error()));
        // The peer's certificate comes from an authority made for this test, so the process has to
        // trust that authority before the first fetch.
        TrustInProcess trust(ca.caFile());
        RatePeer peer(certificate, file);
        QVERIFY(peer.listening());
        Network::setOverride(1);

        TestDb::Fixture fx;
        fx.install();
        fx.loginToCompany();
        TDataModul &dm = fx.dm();
        // With matching versions the upgrade step has nothing to report, and the dialog list can
        // be expected to stay empty.
        SchemaUpgrade::storeVersion(dm, Session::programVersion());
        dm.newCompanyQuery().exec(QStringLiteral("UPDATE ") + dm.central(QStringLiteral("ayarlar")) + QStringLiteral(" SET DovizKurDurum = 1"));
        // The returned id is the key for looking up the day's rate below.
        const int usd = CurrencyStore::save(dm, 0, QStringLiteral("$"), QStringLiteral("USD"), QStringLiteral("Amerikan Doları"));
        // Points the bank's address at the local peer, so that its list of requests shows each
        // fetch.
        QVERIFY(fx.setWorkstationSetting(QStringLiteral("Adresler"), QStringLiteral("TCMB"), peer.base()));

        ScriptedDialogs dialogs;
        // Each call builds a new main window and destroys it again, as if the program were started
        // anew. Nothing remembered inside a window can stop a second fetch.
        const auto startOfWork = [] {
            std::unique_ptr<TFrm_AsansorMain> w(new TFrm_AsansorMain);
            w->TimerGiris->stop();
            w->setConfirmExit(false);
            w->startOfWork(false);
        };
        // The bank's server fails: nothing is said, nothing is written.
        peer.answer("<html>Hata</html>", 500);
        // The error answer holds for one request: the next start gets the rate file without any
        // further setup.
        startOfWork();
        QCOMPARE(peer.targets.size(), 1);
        // The error page must not leave a rate behind, because a stored rate would keep the next
        // start from trying again.
        QVERIFY(!ExchangeRates::dailyRate(dm, usd, QDate::currentDate()));
        QCOMPARE(dialogs.texts(), QStringList{});

        startOfWork();
        // The failed attempt does not count as done for the day, so a second request goes out.
        QCOMPARE(peer.targets.size(), 2);
        // If the rate is absent, value_or turns it into 0 and the comparison fails with a readable
        // value.
        QCOMPARE(ExchangeRates::dailyRate(dm, usd, QDate::currentDate()).value_or(0), 34.5623);
        QCOMPARE(dialogs.texts(), QStringList{});

        // Today has its rates now.
        startOfWork();
        // The count stays at 2: the rate stored by the second start keeps the third from asking at
        // all.
        QCOMPARE(peer.targets.size(), 2);
        Network::setOverride(-1);
        Rights::set({});
    }

    void splashShowsVersionAndClosesOnClick()
    {
        // The splash deletes itself when clicked, so a QPointer is used and the test does not
        // delete it.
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
        // Sets up separate accounts for the program and for reports, so that each password can be
        // wrong on its own.
        fx.installWithAccounts();
        ScriptedDialogs dialogs;
        const QString config = fx.home() + QStringLiteral("mysql.config");
        // The working settings are kept as the reference; each failing case below spoils one of
        // them.
        const DbSettings good = fx.dm().settings();

        TFrm_Connections w;
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        saveScreenshot(&w, QStringLiteral("connections"));
        // The settings in use, the report account's too.
        QCOMPARE(w.txtKullanici->text(), good.user);
        QCOMPARE(w.txtRaporKullanici->text(), good.reportUser);
        QCOMPARE(w.txtRaporSifre->text(), good.reportPassword);
        QCOMPARE(w.txtRaporSifre->echoMode(), QLineEdit::Password);
        w.txtAnaMakina->setText(good.host);
        w.txtKullanici->setText(good.user);
        w.txtPort->setText(QString::number(good.port));
        w.txtOnEk->setText(fx.prefix());

        // The prefix box refuses characters that cannot be part of a database name.
        w.txtOnEk->clear();
        // Typed key by key, because a line edit's validator does not hold back setText(). The
        // quote, the space and the hyphen are dropped: ab'c d-e_1 becomes abcde_1.
        QTest::keyClicks(w.txtOnEk, QStringLiteral("ab'c d-e_1"));
        QCOMPARE(w.txtOnEk->text(), QStringLiteral("abcde_1"));
        w.txtOnEk->setText(fx.prefix());

        w.txtSifre->setText(good.password + QStringLiteral("yanlış"));
        // Remembers the file's bytes before the attempt; a file that does not exist counts as
        // empty. The same expression afterwards shows whether a failed save wrote anything.
        const QByteArray before = QFile::exists(config) ? FileSystem::readAll(config) : QByteArray();
        w.btnKaydet->click();
        QCOMPARE(dialogs.shown.size(), 1);
        QVERIFY(dialogs.shown[0].text.startsWith(catFormat(QStringLiteral("HataMysqlBaglanti"), {QString()})));
        QCOMPARE(QFile::exists(config) ? FileSystem::readAll(config) : QByteArray(), before);
        // After a failure the window stays open with its input, so the user can correct it.
        QVERIFY(w.isVisible());

        // The report account is tried too.
        dialogs.clear();
        // The main password is right again, so the only thing left to fail is the report account,
        // and the message has to name it.
        w.txtSifre->setText(good.password);
        w.txtRaporSifre->setText(QStringLiteral("yanlış"));
        w.btnKaydet->click();
        QCOMPARE(dialogs.shown.size(), 1);
        QVERIFY2(dialogs.shown[0].text.contains(QStringLiteral("Rapor hesabı ") + good.reportUser), qPrintable(dialogs.shown[0].text));
        QCOMPARE(QFile::exists(config) ? FileSystem::readAll(config) : QByteArray(), before);

        // A required field missing: warning, focus, nothing tried.
        dialogs.clear();
        // The report password is still wrong at this point. Since only the warning about the empty
        // host appears, the check for required fields must come before any connection attempt.
        w.txtAnaMakina->clear();
        w.btnKaydet->click();
        QCOMPARE(dialogs.texts(), QStringList{catText(QStringLiteral("UyariAnaMakina"))});
        QVERIFY(w.txtAnaMakina->hasFocus());

        dialogs.clear();
        w.txtAnaMakina->setText(good.host);
        // Now every value is right, and the save must get through both connection checks.
        w.txtRaporSifre->setText(good.reportPassword);
        w.btnKaydet->click();
        QCOMPARE(dialogs.texts(), QStringList{catText(QStringLiteral("Kaydedildi"))});
        QCOMPARE(w.result(), int(QDialog::Accepted));
        // Read back from the file itself, not from the window, so the comparison shows what a
        // later start would find.
        const DbSettings saved = TDataModul::readSettings(config);
        QCOMPARE(saved.host, good.host);
        QCOMPARE(saved.password, good.password);
        QCOMPARE(saved.prefix, fx.prefix());
        QCOMPARE(saved.reportUser, good.reportUser);
        QCOMPARE(saved.reportPassword, good.reportPassword);
        // The program's connection is open again after the save, on the central database and not
        // on a company's.
        QCOMPARE(fx.dm().connAsansor().databaseName(), fx.centralName());
        QVERIFY(fx.dm().connAsansor().isOpen());
    }

    // Saving the main machine's settings from the menu ends the login: the program asks for it
    // again, and afterwards the session and every connection name the same company. The program
    // works on its own account here, as installed, with no right beyond its databases.
    void savedConnectionSettingsLogInAgain()
    {
        VK_REQUIRE_DB();
        TestDb::Fixture fx;
        fx.installWithAccounts();
        fx.loginToCompany();
        // Gives the session some rights to lose; otherwise the count of 0 during the second login
        // would prove nothing.
        Rights::load(fx.dm(), 1);
        ScriptedDialogs dialogs;
        QPointer<TFrm_AsansorMain> w = new TFrm_AsansorMain;
        w->TimerGiris->stop();
        w->setConfirmExit(false);
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w));

        QString between;
        // The settings are saved unchanged: saving alone is enough to end the login. Both
        // callbacks are registered before the trigger, because the two windows follow each other
        // inside it.
        whenShown<TFrm_Connections>([](TFrm_Connections *c) { c->btnKaydet->click(); });
        whenShown<TFrm_Tool_Giris>([&](TFrm_Tool_Giris *login) {
            // Until the user logs in again nothing names the previous company, and no right holds.
            between = QStringLiteral("%1|%2|%3|%4").arg(Session::login().companyDb, fx.dm().connAsansor().databaseName(),
                                                        fx.dm().connImg().databaseName())
                                                    .arg(Rights::loaded().size());
            login->cmbSirket->setCurrentIndex(login->cmbSirket->findText(QStringLiteral("Test Asansör")));
            login->txtKullaniciAdi->setText(QStringLiteral("admin"));
            login->txtSifre->setText(QStringLiteral("admin-pw"));
            login->btnGiris->click();
        });
        w->menuItem(QStringLiteral("mmAnaMakinaAyarlari"))->trigger();
        // The parts are company, main connection, image connection and number of rights. With a
        // central database called abc the text must be |abc|abc|0: no company in the session, both
        // connections on the central database, no rights.
        QCOMPARE(between, QStringLiteral("|%1|%1|0").arg(fx.centralName()));
        QCOMPARE(Session::login().companyDb, fx.companyDb());
        // After the login the session and both connections must agree again. If one stayed on the
        // central database, later queries would go to the wrong place.
        QCOMPARE(fx.dm().connAsansor().databaseName(), fx.companyDb());
        QCOMPARE(fx.dm().connImg().databaseName(), fx.companyDb());
        QVERIFY(!Rights::loaded().isEmpty());
        QCOMPARE(w->statusPanels[3]->text(), QStringLiteral("Şirket : Test Asansör"));
        QVERIFY(w->isVisible());

        // Cancelling that login ends the program: it has no company left to work on.
        whenShown<TFrm_Connections>([](TFrm_Connections *c) { c->btnKaydet->click(); });
        // This time the login window is closed without logging in.
        whenShown<TFrm_Tool_Giris>([](TFrm_Tool_Giris *login) { login->btnKapat->click(); });
        w->menuItem(QStringLiteral("mmAnaMakinaAyarlari"))->trigger();
        // The window may be deleted or just hidden when the program ends, so either is accepted.
        QTRY_VERIFY(w.isNull() || !w->isVisible());
        QCOMPARE(Session::login().companyDb, QString());
        // If the window has already deleted itself the QPointer is null, and deleting null does
        // nothing.
        delete w;
    }
};

VK_TEST(TestMainWindow)
#include "tst_MainWindow.moc"
