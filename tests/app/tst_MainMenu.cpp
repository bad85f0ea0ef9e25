/*
 * Checks the main window's menu against its item table, the right check in front of a window, the
 * remote support tool, the help addresses and the replacement of windows in WindowHost. The tests
 * that need a main window log in through the database fixture and then trigger items or call the
 * window directly. Rights, the network override and the signing key are set up by the test itself,
 * and the outcome is read from the scripted dialogs, the window host and the files on disk.
 * Answers and window callbacks have to be registered before the action that needs them.
 */
#include <QAction>
#include <QFile>
#include <QMenu>
#include <QPointer>
#include <QTest>
#include <QToolBar>

#include <openssl/evp.h>

#include "admin/ui/TFrm_Tool_Kullanici_List.h"
#include "app/MainMenu.h"
#include "app/TFrm_AsansorMain.h"
#include "frame/Catalogue.h"
#include "frame/CodeSignature.h"
#include "frame/Dialogs.h"
#include "frame/IniFile.h"
#include "frame/ProgramAddresses.h"
#include "frame/Rights.h"
#include "frame/platform/Network.h"
#include "frame/ui/DataGrid.h"
#include "frame/ui/TFrm_Inherited.h"
#include "frame/ui/WindowHost.h"
#include "support/ModalHelper.h"
#include "support/ScriptedDialogs.h"
#include "support/Signing.h"
#include "support/Screenshot.h"
#include "support/TestDb.h"
#include "support/TestRegistry.h"

class TestMainMenu : public QObject
{
    Q_OBJECT
private:
    // A main window that does not log in by itself (the tests log in through the fixture).
    static TFrm_AsansorMain *mainWindow()
    {
        // The window has no parent, so the caller owns it; the tests put it into a unique_ptr at
        // once.
        auto *w = new TFrm_AsansorMain;
        // A running timer would open the login window as soon as events are processed.
        w->TimerGiris->stop();
        w->setConfirmExit(false);
        return w;
    }

private slots:
    // Captions and messages are compared with catalogue texts, so these must be loaded before any
    // test runs.
    void initTestCase()
    {
        Catalogue::instance().load(qEnvironmentVariable("VINKORAL_SOURCE_DIR") + u'/', QStringLiteral("Turkish"));
    }

    void everyItemIsThereAndOnlyBuiltWindowsAreLive()
    {
        VK_REQUIRE_DB();
        TestDb::Fixture fx;
        fx.install();
        fx.loginToCompany();
        std::unique_ptr<TFrm_AsansorMain> w(mainWindow());
        // Each entry of the table must have an action with the same caption, whether enabled or
        // not. An entry added to the table without an action fails here under its own name.
        for (const MainMenu::Item &item : MainMenu::items()) {
            QAction *a = w->menuItem(item.name);
            QVERIFY2(a, qPrintable(item.name));
            QCOMPARE(a->text(), item.caption);
        }
        // Compares the menu bar with the list of top menus, so an extra top menu fails as well as
        // an absent one.
        QCOMPARE(w->AsansorMenu->actions().size(), int(MainMenu::topMenus().size()));
        QVERIFY(w->menuItem(QStringLiteral("mmKullaniciTanimlama"))->isEnabled());
        QVERIFY(w->menuItem(QStringLiteral("mmFirmaBilgisi"))->isEnabled());
        QVERIFY(w->menuItem(QStringLiteral("mmSirketDegistirme"))->isEnabled());
        QVERIFY(w->menuItem(QStringLiteral("mmCari_List"))->isEnabled());
        QVERIFY(w->menuItem(QStringLiteral("mmRehber"))->isEnabled());
        QVERIFY(w->menuItem(QStringLiteral("mmTesis_List"))->isEnabled());
        QVERIFY(w->menuItem(QStringLiteral("mmTesis_Ozellik_GrupList"))->isEnabled());
        for (const char *stock : {"mmStokList", "mmDepoTanimlama", "mmDepoStokGirisRapor", "mmDepoStokKalanRapor",
                                  "mmStokHareketBarkodTanimlama", "mmRapor_StokKalan"})
            QVERIFY2(w->menuItem(QLatin1String(stock))->isEnabled(), stock);
        for (const char *service : {"mmArizaKayit", "mmPeriyodikBakim", "mmTanim_BakimKriter"})
            QVERIFY2(w->menuItem(QLatin1String(service))->isEnabled(), service);
        QVERIFY(!w->menuItem(QStringLiteral("mmIrsaliyeGiris"))->isEnabled()); // dispatch notes come later
        QVERIFY(!w->menuItem(QStringLiteral("mmBakimYapilmayanTesisler"))->isEnabled()); // its window comes later
        // This one exists as an action, as the loop above demands, but is hidden instead of greyed
        // out.
        QVERIFY(!w->menuItem(QStringLiteral("mmStokKartBarkodTanimlama"))->isVisible());
        QCOMPARE(w->menuItem(QStringLiteral("mmCikis"))->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_X));
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w.get()));
        saveScreenshot(w.get(), QStringLiteral("main_menu"));
        // The definitions menu with its sub-menus, as a picture.
        if (auto *defs = w->findChild<QMenu *>(QStringLiteral("mnTanimlamalar"))) {
            // popup() returns at once, where exec() would block until the menu closes. The short
            // wait lets it be painted before the picture is taken.
            defs->popup(w->mapToGlobal(QPoint(400, 30)));
            QTest::qWait(50);
            saveScreenshot(defs, QStringLiteral("main_menu_tanimlamalar"));
            defs->hide();
        }
    }

    void menuItemChecksTheViewRight()
    {
        VK_REQUIRE_DB();
        TestDb::Fixture fx;
        fx.install();
        fx.loginToCompany();
        std::unique_ptr<TFrm_AsansorMain> w(mainWindow());
        ScriptedDialogs dialogs;
        // Only the first of the four flags is off, and the message expected below is the one for
        // the View right. The other rights being held must not open the window.
        Rights::set({{143, QStringLiteral("Kullanıcılar"), false, true, true, true}});
        w->menuItem(QStringLiteral("mmKullaniciTanimlama"))->trigger();
        QCOMPARE(dialogs.texts(), QStringList{Rights::missingRightText(QStringLiteral("Kullanıcılar"), Rights::View)});
        // The message alone is not enough: the host must hold no window under this name, which
        // shows that the check comes before the window is created.
        QVERIFY(!WindowHost::instance(QStringLiteral("TFrm_Tool_Kullanici_List")));

        dialogs.clear();
        Rights::set({{143, QStringLiteral("Kullanıcılar"), true, true, true, true}});
        bool opened = false;
        // The callback has to stand ready before the trigger, since the flag is checked directly
        // after it. It closes the list itself, so no window is left over.
        whenShown<TFrm_Tool_Kullanici_List>([&opened](TFrm_Tool_Kullanici_List *list) {
            opened = list->grdList->gridModel()->rowCount() == 1;
            saveScreenshot(list, QStringLiteral("kullanici_list"));
            list->close();
        });
        w->menuItem(QStringLiteral("mmKullaniciTanimlama"))->trigger();
        // The flag stays false if the list did not appear and also if it appeared with a row count
        // other than one, so this covers both.
        QVERIFY(opened);
        QVERIFY(dialogs.shown.isEmpty());
    }

    void remoteSupportAndHelpAddressesComeFromSettings()
    {
        VK_REQUIRE_DB();
        TestDb::Fixture fx;
        fx.install();
        fx.loginToCompany();
        std::unique_ptr<TFrm_AsansorMain> w(mainWindow());
        ScriptedDialogs dialogs;

        // 0 stands for no connection and 1 for a working one, so the result does not depend on the
        // network of the test machine. The -1 further down takes the override back.
        Network::setOverride(0);
        w->remoteSupport();
        QCOMPARE(dialogs.texts(), QStringList{catText(QStringLiteral("UyariBaglantiYok"))});

        // With a connection and no tool: the question; No does nothing more.
        Network::setOverride(1);
        dialogs.clear();
        // The answer is queued before the call that asks, because the question is answered inside
        // remoteSupport().
        dialogs.answer(Dialogs::No);
        w->remoteSupport();
        QCOMPARE(dialogs.texts(), QStringList{catText(QStringLiteral("OnayAmmy"))});

        // A tool in the program folder runs only with a signature of the installation's key.
        const QString tool = fx.home() + QStringLiteral("destek");
        const QString ran = fx.home() + QStringLiteral("destek-calisti");
        // The script's only effect is to create a marker file, so the marker's existence tells
        // whether the tool really ran.
        const QByteArray script = "#!/bin/sh\ntouch '" + ran.toUtf8() + "'\n";
        QFile f(tool);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(script);
        f.close();
        f.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        dialogs.clear();
        // The file is there and executable, yet without an installed key the call ends in a single
        // refusal. The question about the tool is not asked, since it is already in the folder.
        w->remoteSupport(); // no key set up
        QCOMPARE(dialogs.shown.size(), 1);
        QVERIFY2(dialogs.shown[0].text.startsWith(QStringLiteral("Uzaktan destek programı çalıştırılmadı")), qPrintable(dialogs.shown[0].text));
        const SigningKey key = SigningKey::make(EVP_PKEY_ED25519);
        // Only the public half goes into the program folder; the private half stays in the test to
        // sign with.
        installSigningKey(fx.home(), key.publicPem());
        QFile sig(CodeSignature::signatureFile(tool));
        QVERIFY(sig.open(QIODevice::WriteOnly));
        // The signature is well formed and covers the right bytes, but comes from a freshly made
        // second key. The refusal can therefore only come from checking it against the installed
        // one.
        sig.write(SigningKey::make(EVP_PKEY_ED25519).sign(script)); // signed with another key
        sig.close();
        dialogs.clear();
        w->remoteSupport();
        QCOMPARE(dialogs.shown.size(), 1);
        // A started tool would need a moment to create the marker. Without this wait the next
        // check could pass before a wrongly started script had run.
        QTest::qWait(300);
        QVERIFY(!QFile::exists(ran));
        // A refused tool stays where it is, unlike one that is signed but cannot be started, which
        // is removed below.
        QVERIFY(QFile::exists(tool));

        QVERIFY(sig.open(QIODevice::WriteOnly | QIODevice::Truncate));
        // The same script is signed with the installed key, so the signature is the only thing
        // that differs from the refused run.
        sig.write(key.sign(script));
        sig.close();
        dialogs.clear();
        w->remoteSupport();
        QVERIFY(dialogs.shown.isEmpty());
        // The script runs in a process of its own, so the marker may appear only after the call
        // has returned; hence the retrying check.
        QTRY_VERIFY(QFile::exists(ran));

        // A signed tool that cannot be started is removed, so it is fetched again next time.
        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write("not a program");
        f.close();
        // The execute permission is left out on purpose, so that starting the file fails.
        f.setPermissions(QFile::ReadOwner | QFile::WriteOwner);
        QVERIFY(sig.open(QIODevice::WriteOnly | QIODevice::Truncate));
        // The new content needs a matching signature. With the old one the call would stop at the
        // signature check and not reach the failing start.
        sig.write(key.sign("not a program"));
        sig.close();
        dialogs.clear();
        w->remoteSupport();
        QVERIFY(!QFile::exists(tool));
        QVERIFY(dialogs.shown.isEmpty());
        Network::setOverride(-1);

        IniFile ini;
        ini.setValue(QStringLiteral("Adresler"), QStringLiteral("YardimSitesi"), QStringLiteral("https://yardim.example/"));
        QVERIFY(ini.save(fx.home() + QStringLiteral("Ayarlar.ini")));
        // The form name loses its Frm_ prefix, underscores become hyphens and .html is added:
        // Frm_Tool_Kullanici_List gives Tool-Kullanici-List.html, appended to the address just
        // saved.
        QCOMPARE(ProgramAddresses::helpPage(QStringLiteral("Frm_Tool_Kullanici_List")),
                 QStringLiteral("https://yardim.example/Tool-Kullanici-List.html"));
    }

    // Opens two windows under one name. The host keeps one window per name, so the second call has
    // to get rid of the first.
    void sameWindowTwiceReplacesTheFirst()
    {
        auto create = [](QWidget *parent) { return new TFrm_Inherited(parent); };
        // The call returns while the window is still open, so the test can go on to the second
        // one. The QPointer turns null when the dialog is destroyed.
        QPointer<QDialog> first = WindowHost::open(QStringLiteral("TFrm_Test"), create, false);
        QVERIFY(first && first->isVisible());
        QPointer<QDialog> second = WindowHost::open(QStringLiteral("TFrm_Test"), create, false);
        // Checked without waiting: the first window must already be destroyed when the second
        // open() returns, not merely closed.
        QVERIFY(first.isNull());
        QVERIFY(second && second->isVisible());
        QCOMPARE(WindowHost::instance(QStringLiteral("TFrm_Test")), second.data());
        second->close();
        // Here the deletion may come later through the event loop, so the check retries. After
        // that the host must have forgotten the name too.
        QTRY_VERIFY(second.isNull());
        QVERIFY(!WindowHost::instance(QStringLiteral("TFrm_Test")));
    }
};

VK_TEST(TestMainMenu)
#include "tst_MainMenu.moc"
