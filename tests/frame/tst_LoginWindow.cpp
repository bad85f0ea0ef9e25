/*
 * Drives the login window with simulated typing and clicks, then checks what the user would see
 * and what the session holds. Remembered values are written through UserSettings before a window
 * is constructed, because the company list, the tick box and the credentials are already filled in
 * when the constructor returns. Message boxes end up in ScriptedDialogs, which records their texts
 * and gives the answers queued for it. An attempt that fails or is called off leaves the window's
 * result at 0 and the session alone; one that succeeds ends in Accepted with the new user in
 * Session::login().
 */
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSettings>
#include <QTest>

#include "frame/Catalogue.h"
#include "frame/DataModule.h"
#include "frame/Db.h"
#include "frame/Dialogs.h"
#include "frame/Session.h"
#include "frame/platform/UserSettings.h"
#include "frame/ui/TFrm_Inherited.h"
#include "frame/ui/TFrm_Tool_Giris.h"
#include "support/ScriptedDialogs.h"
#include "support/Screenshot.h"
#include "support/TestDb.h"
#include "support/TestRegistry.h"

class TestLoginWindow : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        // The expected messages are looked up with catText(), so the catalogue has to be loaded
        // before the first test. The folder comes from the environment; with the variable unset
        // the path would be just "/".
        Catalogue::instance().load(qEnvironmentVariable("VINKORAL_SOURCE_DIR") + u'/', QStringLiteral("Turkish"));
    }
    // Runs before each test, so a company or password remembered by one test does not prefill the
    // window of the next.
    void init() { QSettings(QStringLiteral("Vinkoral"), QStringLiteral("Ayarlar")).clear(); }

    void typeAndPressEnterInThePasswordBox()
    {
        VK_REQUIRE_DB();
        TestDb::Fixture fx;
        fx.install();
        ScriptedDialogs dialogs;
        // The company is stored although the remember flag is false, which is why the box is
        // expected unticked below while the company is still preselected.
        UserSettings::writeLogin(QStringLiteral("Test Asansör"), false, QString(), QString());

        TFrm_Tool_Giris w;
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QCOMPARE(w.windowTitle(), QStringLiteral("Giriş"));
        QCOMPARE(w.cmbSirket->count(), 1);
        QCOMPARE(w.cmbSirket->currentText(), QStringLiteral("Test Asansör")); // the last company
        QVERIFY(!w.chkHatirla->isChecked());
        QVERIFY(w.cmbSirket->hasFocus());

        QTest::keyClicks(w.txtKullaniciAdi, QStringLiteral("admin"));
        QTest::keyClick(w.txtKullaniciAdi, Qt::Key_Return); // Enter elsewhere does nothing
        QVERIFY(w.isVisible());
        QCOMPARE(w.result(), 0);

        // A refused login gives one message and moves the focus from the password box back to the
        // user name.
        QTest::keyClicks(w.txtSifre, QStringLiteral("yanlis"));
        QTest::keyClick(w.txtSifre, Qt::Key_Return);
        QCOMPARE(dialogs.texts(), QStringList{catText(QStringLiteral("UyariKullanici"))});
        QVERIFY(w.isVisible());
        QVERIFY(w.txtKullaniciAdi->hasFocus());

        saveScreenshot(&w, QStringLiteral("login"));
        // Without clearing, the right password could be typed behind the rejected one. The user
        // name is not typed again, so it has to have survived the refusal.
        w.txtSifre->clear();
        QTest::keyClicks(w.txtSifre, QStringLiteral("admin-pw"));
        QTest::keyClick(w.txtSifre, Qt::Key_Return);
        QCOMPARE(w.result(), int(QDialog::Accepted));
        QCOMPARE(Session::login().companyDb, fx.companyDb());
        // The session carries the display name, not the login name "admin" that was typed.
        QCOMPARE(Session::login().userName, QStringLiteral("Yönetici"));
    }

    void theOnlyCompanyIsChosenAlready()
    {
        VK_REQUIRE_DB();
        TestDb::Fixture fx;
        fx.install();
        // Nothing remembered (a first start): with one company there is nothing to choose.
        TFrm_Tool_Giris w;
        QCOMPARE(w.cmbSirket->count(), 1);
        QCOMPARE(w.cmbSirket->currentIndex(), 0);
        // With two companies and nothing remembered the user chooses.
        Query q = fx.dm().newCompanyQuery();
        q.exec(QStringLiteral("INSERT INTO ") + fx.dm().central(QStringLiteral("sirketler"))
               + QStringLiteral(" (Sirket, Sirket_Adi, Yili) VALUES ('ikinci_2026', 'İkinci', 2026)"));
        // A second window is built because the company was inserted after the first one had filled
        // its list.
        TFrm_Tool_Giris two;
        QCOMPARE(two.cmbSirket->count(), 2);
        // -1 is the combo box's "no selection", so neither company is suggested.
        QCOMPARE(two.cmbSirket->currentIndex(), -1);
    }

    void rememberedValuesFillTheWindow()
    {
        VK_REQUIRE_DB();
        TestDb::Fixture fx;
        fx.install();
        UserSettings::writeLogin(QStringLiteral("Test Asansör"), true, QStringLiteral("admin"), QStringLiteral("admin-pw"));
        TFrm_Tool_Giris w;
        QVERIFY(w.chkHatirla->isChecked());
        QCOMPARE(w.txtKullaniciAdi->text(), QStringLiteral("admin"));
        QCOMPARE(w.txtSifre->text(), QStringLiteral("admin-pw"));
        // The remembered password is in the box but stays masked.
        QCOMPARE(w.txtSifre->echoMode(), QLineEdit::Password);
    }

    void switchingAsksBeforeClosingOpenWindows()
    {
        VK_REQUIRE_DB();
        TestDb::Fixture fx;
        fx.install();
        // Logged in as somebody else: a switch to admin closes business windows, after asking.
        Session::Login previous;
        previous.userName = QStringLiteral("Başka");
        previous.companyCaption = QStringLiteral("Test Asansör");
        Session::setLogin(previous);
        ScriptedDialogs dialogs;
        // A QPointer turns null when its object is deleted. Together with WA_DeleteOnClose this
        // tells a window that was really closed from one that is merely hidden.
        QPointer<TFrm_Inherited> business = new TFrm_Inherited;
        business->setAttribute(Qt::WA_DeleteOnClose);
        business->show();

        TFrm_Tool_Giris w;
        w.show();
        w.cmbSirket->setCurrentIndex(0);
        w.txtKullaniciAdi->setText(QStringLiteral("admin"));
        w.txtSifre->setText(QStringLiteral("admin-pw"));
        // The answer has to be queued before the click, because the question is asked while
        // click() is still running.
        dialogs.answer(Dialogs::No);
        w.btnGiris->click();
        QCOMPARE(dialogs.texts(), QStringList{catText(QStringLiteral("OnayPencereAcik"))});
        // After No everything is as before: the business window is open, the old user is logged in
        // and the login window has no result.
        QVERIFY(business && business->isVisible());
        QCOMPARE(Session::login().userName, QStringLiteral("Başka"));
        QCOMPARE(w.result(), 0);

        dialogs.answer(Dialogs::Yes);
        w.btnGiris->click();
        // Qt deletes a WA_DeleteOnClose window through the event loop, not inside close(), so the
        // test keeps processing events until the pointer is null.
        QTRY_VERIFY(business.isNull());
        QCOMPARE(w.result(), int(QDialog::Accepted));
        QCOMPARE(Session::login().userName, QStringLiteral("Yönetici"));
    }

    void noCompanyChosen()
    {
        VK_REQUIRE_DB();
        TestDb::Fixture fx;
        fx.install();
        ScriptedDialogs dialogs;
        TFrm_Tool_Giris w;
        w.show();
        // Waits for the active window, not just an exposed one, since a widget reports focus only
        // while its window is active.
        QVERIFY(QTest::qWaitForWindowActive(&w));
        // The single company is preselected, so the selection has to be taken away to reach this
        // case.
        w.cmbSirket->setCurrentIndex(-1);
        w.btnGiris->click();
        QCOMPARE(dialogs.texts(), QStringList{catText(QStringLiteral("secSirket"))});
        QVERIFY(w.cmbSirket->hasFocus());
    }
};

VK_TEST(TestLoginWindow)
#include "tst_LoginWindow.moc"
