/*
 * Drives the user administration windows as a person at the screen would, clicking their buttons
 * and filling their inputs, and then checks what reached the database. Each test installs its own
 * database fixture, logs in to the company and loads the rights of user 1 before it creates a
 * window, so no test relies on rows left by another. Message boxes are answered by a
 * ScriptedDialogs object: answers are given before the step that asks, and the texts shown are
 * compared afterwards. Windows that open from within a click are handled by callbacks registered
 * before that click.
 */
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "admin/UserStore.h"
#include "admin/ui/TFrm_Tool_Kullanici_Edit.h"
#include "admin/ui/TFrm_Tool_Kullanici_List.h"
#include "admin/ui/TFrm_Tool_Kullanici_Yetki_Ekran.h"
#include "admin/ui/TFrm_Tool_Kullanici_Yetki_Sirket.h"
#include "frame/Catalogue.h"
#include "frame/DataModule.h"
#include "frame/Db.h"
#include "frame/Dialogs.h"
#include "frame/PasswordHash.h"
#include "frame/Rights.h"
#include "frame/Session.h"
#include "frame/ui/DataGrid.h"
#include "support/ModalHelper.h"
#include "support/OtherWorkstation.h"
#include "support/ScriptedDialogs.h"
#include "support/Screenshot.h"
#include "support/TestDb.h"
#include "support/TestRegistry.h"

class TestUserWindows : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        // Runs once, before the first test, because the expected messages are Turkish texts. With
        // the variable unset the path would be just "/".
        Catalogue::instance().load(qEnvironmentVariable("VINKORAL_SOURCE_DIR") + u'/', QStringLiteral("Turkish"));
    }

    void addUserThroughTheWindows()
    {
        VK_REQUIRE_DB();
        TestDb::Fixture fx;
        fx.install();
        fx.loginToCompany();
        TDataModul &dm = fx.dm();
        Rights::load(dm, 1);
        dm.newCompanyQuery().exec(QStringLiteral("INSERT INTO personel (AdiSoyadi, Unvani, Telefon1, EPosta) VALUES ('Ali Veli', 'Tekniker', '0212', 'ali@firma')"));
        ScriptedDialogs dialogs;
        TFrm_Tool_Kullanici_List list;
        list.show();
        // The fresh installation brings one user, so the count must go from 1 to 2 once "ali" is
        // saved.
        QCOMPARE(list.grdList->gridModel()->rowCount(), 1);

        bool rightsShown = false;
        // The callback has to be registered before btnEkle is clicked: the edit window opens
        // inside that click, and the checks straight after the click already rely on the callback
        // having run.
        whenShown<TFrm_Tool_Kullanici_Edit>([&](TFrm_Tool_Kullanici_Edit *edit) {
            QVERIFY(!edit->chkSifre->isVisible()); // a new user always sets a password
            // findText gives -1 for a missing entry, and "> 0" also rules out the first position,
            // so the staff member must come after some other entry.
            QVERIFY(edit->cmbPersonel->findText(QStringLiteral("Ali Veli")) > 0);
            edit->txtKullaniciAdi->setText(QStringLiteral("ali"));
            // Choosing the staff member offers to copy the contact data.
            dialogs.answer(Dialogs::Yes);
            edit->cmbPersonel->setCurrentIndex(edit->cmbPersonel->findText(QStringLiteral("Ali Veli")));
            // QComboBox emits activated only for a choice made by the user, not for
            // setCurrentIndex, so the signal is sent by hand. The Yes must be waiting by then,
            // because the question comes up during this call.
            emit edit->cmbPersonel->activated(edit->cmbPersonel->currentIndex());
            QCOMPARE(edit->txtUnvani->text(), QStringLiteral("Tekniker"));
            QCOMPARE(edit->txtEPosta->text(), QStringLiteral("ali@firma"));
            edit->txtSifre1->setText(QStringLiteral("bir"));
            edit->txtSifre2->setText(QStringLiteral("iki"));
            // "bir" and "iki" differ, so this save is refused: both password inputs are emptied
            // and the window stays open for the second try. The message itself is checked after
            // the window has closed.
            edit->btnKaydet->click();
            QVERIFY(edit->txtSifre1->text().isEmpty() && edit->txtSifre2->text().isEmpty());
            edit->txtSifre1->setText(QStringLiteral("aynı"));
            edit->txtSifre2->setText(QStringLiteral("aynı"));
            saveScreenshot(edit, QStringLiteral("kullanici_edit"));
            // Saving a new user leads on to the screen rights window, so its callback must be in
            // place before the second click on btnKaydet.
            whenShown<TFrm_Tool_Kullanici_Yetki_Ekran>([&](TFrm_Tool_Kullanici_Yetki_Ekran *rights) {
                rightsShown = true;
                // One click here is meant to give the view right on all screens and nothing else,
                // which the loop over the stored rights checks further down.
                rights->chkOkuma->click();
                saveScreenshot(rights, QStringLiteral("kullanici_yetki_ekran"));
                rights->btnKaydet->click();
            });
            edit->btnKaydet->click();
        });
        list.btnEkle->click();
        QVERIFY(rightsShown);
        QCOMPARE(list.grdList->gridModel()->rowCount(), 2);
        QCOMPARE(list.grdList->currentValue(QStringLiteral("KullaniciAdi")).toString(), QStringLiteral("ali"));
        // mid(1) skips the question about copying the contact data. Exactly one text may remain,
        // so any further message during the two saves would fail here.
        QCOMPARE(dialogs.texts().mid(1), QStringList{QStringLiteral("Girmiş olduğunuz Şifreler birbirinden farklıdır! Şifre bilgilerini kontrol ediniz.")});

        const int id = list.grdList->currentValue(QStringLiteral("KullaniciId")).toInt();
        const QList<UserStore::ScreenRight> rights = UserStore::screenRights(dm, id);
        // Without this check an empty list would let the loop below pass without testing anything.
        QVERIFY(!rights.isEmpty());
        for (const UserStore::ScreenRight &r : rights)
            QVERIFY(r.view && !r.write && !r.remove && !r.report);
        const auto stored = dm.newCompanyQuery();
        Query q = dm.newCompanyQuery();
        // A table name cannot be a bound parameter, so it is joined into the text, while the id is
        // bound. The users table belongs to the central database and is reached from the company
        // connection by its qualified name.
        q.prepare(QStringLiteral("SELECT Sifre, AdiSoyadi FROM ") + dm.central(QStringLiteral("kullanici")) + QStringLiteral(" WHERE KullaniciId = ?"));
        q.addBind(id).exec();
        QVERIFY(q.next());
        // The column holds a hash, so the password is verified against it instead of compared. The
        // "ı" also shows that a letter outside ASCII survives the way from input to hash.
        QVERIFY(PasswordHash::verify(QStringLiteral("aynı"), q.value(0).toString()));
        QCOMPARE(q.value(1).toString(), QStringLiteral("Ali Veli"));

        // The same login name again is refused.
        dialogs.clear();
        // Id 0 opens the window for a new user, whereas the tests further down pass 1 to edit the
        // installed one.
        TFrm_Tool_Kullanici_Edit again(0);
        again.txtKullaniciAdi->setText(QStringLiteral("Ali")); // letter case does not make another name
        again.cmbPersonel->setCurrentText(QStringLiteral("Başka Biri"));
        again.txtSifre1->setText(QStringLiteral("x"));
        again.txtSifre2->setText(QStringLiteral("x"));
        again.btnKaydet->click();
        QCOMPARE(dialogs.texts(), QStringList{QStringLiteral("Girmiş olduğunuz \"Kullanıcı Adı\" kullanılmaktadır! Farklı bir Kullanıcı Adı giriniz.")});
    }

    // Another workstation saves the same login name while this one saves: the check before writing
    // could not see it yet, the server's unique key refuses this save, and the window says so in its
    // own words, staying open with what was typed.
    void nameSavedMeanwhileElsewhereIsRefused()
    {
        VK_REQUIRE_DB();
        TestDb::Fixture fx;
        fx.install();
        fx.loginToCompany();
        Rights::load(fx.dm(), 1);
        ScriptedDialogs dialogs;
        TFrm_Tool_Kullanici_Edit w(0);
        w.txtKullaniciAdi->setText(QStringLiteral("ayşe"));
        w.cmbPersonel->setCurrentText(QStringLiteral("Ayşe Kaya"));
        w.txtSifre1->setText(QStringLiteral("x"));
        w.txtSifre2->setText(QStringLiteral("x"));
        // The other side writes 'Ayşe' while this window holds "ayşe", so the refusal must also
        // ignore letter case.
        OtherWorkstation other(fx, QStringLiteral("INSERT INTO ") + Sql::qualified(fx.centralName(), QStringLiteral("kullanici"))
                                       + QStringLiteral(" (KullaniciAdi, AdiSoyadi) VALUES ('Ayşe', 'Başka Ayşe')"),
                               QVariantList());
        // If the other insert had not started, the save below would meet no rival and the test
        // would prove nothing, so it stops here with the reason.
        QVERIFY2(other.started(), qPrintable(other.failure()));
        w.btnKaydet->click();
        other.finish();
        QCOMPARE(dialogs.texts(), QStringList{QStringLiteral("Girmiş olduğunuz \"Kullanıcı Adı\" kullanılmaktadır! Farklı bir Kullanıcı Adı giriniz.")});
        QVERIFY(w.result() != QDialog::Accepted);
        QCOMPARE(w.txtKullaniciAdi->text(), QStringLiteral("ayşe"));
        // Two users are the installed one and the one from the other workstation; a third would
        // mean that this window's row was written after all.
        QCOMPARE(UserStore::count(fx.dm()), 2);
    }

    void deleteAsksAndKeepsTheLastUser()
    {
        VK_REQUIRE_DB();
        TestDb::Fixture fx;
        fx.install();
        fx.loginToCompany();
        TDataModul &dm = fx.dm();
        Rights::load(dm, 1);
        ScriptedDialogs dialogs;
        TFrm_Tool_Kullanici_List list;
        // With one user left the refusal comes at once, without the delete question, since the
        // message is the only text shown.
        list.btnSil->click();
        QCOMPARE(dialogs.texts(), QStringList{QStringLiteral("En az bir Kullanıcı tanımlı olmak zorundadır!")});

        UserStore::User u;
        u.KullaniciAdi = QStringLiteral("ikinci");
        u.AdiSoyadi = QStringLiteral("İkinci");
        const int id = UserStore::save(dm, u, QStringLiteral("x"));
        // The list was built before this user was saved behind its back, so it must be reloaded
        // before the user can be deleted from it.
        list.reload(id);
        dialogs.clear();
        dialogs.answer(Dialogs::No);
        list.btnSil->click();
        QCOMPARE(dialogs.texts(), QStringList{Dialogs::DeleteQuestion});
        // No leaves both users in place; the Yes that follows brings the count down to 1.
        QCOMPARE(UserStore::count(dm), 2);
        dialogs.answer(Dialogs::Yes);
        list.btnSil->click();
        QCOMPARE(UserStore::count(dm), 1);
        QCOMPARE(list.grdList->gridModel()->rowCount(), 1);
    }

    void companyRightsWindow()
    {
        VK_REQUIRE_DB();
        TestDb::Fixture fx;
        fx.install();
        fx.loginToCompany();
        TDataModul &dm = fx.dm();
        Rights::load(dm, 1);
        TFrm_Tool_Kullanici_Yetki_Sirket w(1);
        w.show();
        QCOMPARE(w.grdList->gridModel()->rowCount(), 1);
        QCOMPARE(w.grdList->gridModel()->value(0, QStringLiteral("Yetki")).toInt(), 1);
        // The only company starts with the right on, so the first click changes nothing (1 stays
        // 1) and the second one turns it to 0. Saving after the first click alone would not show
        // that a change is written.
        w.chkYetki->click(); // ticked: all on
        w.chkYetki->click(); // unticked: all off
        saveScreenshot(&w, QStringLiteral("kullanici_yetki_sirket"));
        w.btnKaydet->click();
        QCOMPARE(UserStore::companyRights(dm, 1).first().Yetki, false);
    }

    // A name longer than the users table holds came back from the server as "Data too long for
    // column 'P_AdiSoyadi'": the inputs now hold what the columns hold.
    void overLongNamesAreCutToTheirColumns()
    {
        VK_REQUIRE_DB();
        TestDb::Fixture fx;
        fx.install();
        fx.loginToCompany();
        Rights::load(fx.dm(), 1);
        ScriptedDialogs dialogs;
        TFrm_Tool_Kullanici_Edit w(1);
        w.show();
        // The letters take two bytes each in UTF-8, so a limit counted in bytes would leave 50 of
        // them instead of the 100 expected below.
        w.cmbPersonel->setCurrentText(QString(150, u'Ş'));
        w.cmbDepartman->setCurrentText(QString(150, u'Ö'));
        w.txtUnvani->setText(QString(150, u'Ü'));
        w.txtTelefon1->setText(QString(50, u'5'));
        w.btnKaydet->click();
        // The cut is silent: 150 characters become 100, and the 50 digits of the telephone become
        // 30, with neither a message nor a server error.
        QCOMPARE(dialogs.texts(), QStringList());
        QCOMPARE(w.result(), int(QDialog::Accepted));
        const auto u = UserStore::load(fx.dm(), 1);
        QVERIFY(u);
        QCOMPARE(u->AdiSoyadi, QString(100, u'Ş'));
        QCOMPARE(u->Departman, QString(100, u'Ö'));
        QCOMPARE(u->Unvani, QString(100, u'Ü'));
        QCOMPARE(u->Telefon1, QString(30, u'5'));
    }

    void unsavedUserAsksBeforeClosing()
    {
        VK_REQUIRE_DB();
        TestDb::Fixture fx;
        fx.install();
        fx.loginToCompany();
        Rights::load(fx.dm(), 1);
        ScriptedDialogs dialogs;
        TFrm_Tool_Kullanici_Edit w(1);
        w.show();
        w.reject(); // nothing changed: no question
        QVERIFY(dialogs.texts().isEmpty());
        TFrm_Tool_Kullanici_Edit again(1);
        again.show();
        again.txtEPosta->setText(QStringLiteral("yonetici@firma"));
        // Cancel keeps the window open with the change unsaved; the Yes given later saves it and
        // lets the same reject() close the window.
        dialogs.answer(Dialogs::Cancel);
        again.reject();
        QVERIFY(again.isVisible());
        dialogs.answer(Dialogs::Yes);
        again.reject();
        QVERIFY(!again.isVisible());
        QCOMPARE(UserStore::load(fx.dm(), 1)->EPosta, QStringLiteral("yonetici@firma"));
    }
};

// The class has Q_OBJECT and lives in a .cpp file, so the generated moc code must be included
// after its declaration.
VK_TEST(TestUserWindows)
#include "tst_UserWindows.moc"
