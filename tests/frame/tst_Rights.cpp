/*
 * Checks what a user may do on each screen and how an administrator grants it. Rights::check()
 * answers from a table in memory, filled either directly by Rights::set() or from the database by
 * Rights::load() for one user. Grants saved through UserStore therefore count only after a load
 * for that user, and logging in has to be followed by one. The last test fixes the order in which
 * a user's removal is refused or allowed.
 */
#include <QTest>

#include "admin/UserStore.h"
#include "frame/DataModule.h"
#include "frame/Db.h"
#include "frame/Dialogs.h"
#include "frame/Login.h"
#include "frame/Rights.h"
#include "frame/Session.h"
#include "support/ScriptedDialogs.h"
#include "support/TestDb.h"
#include "support/TestRegistry.h"

class TestRights : public QObject
{
    Q_OBJECT
private slots:
    void check_data()
    {
        QTest::addColumn<int>("screen");
        QTest::addColumn<int>("kind");
        QTest::addColumn<bool>("silent");
        QTest::addColumn<bool>("granted");
        QTest::addColumn<QString>("message");
        // Only this text is taken from Rights itself; the refusals below are written out in full,
        // so their wording is checked too.
        const QString unknown = Rights::unknownScreenText();
        QTest::newRow("granted view") << 11 << 0 << false << true << "";
        QTest::newRow("missing delete") << 11 << 2 << false << false << "\"Cariler\" ekranı için \"Silme\" yetkiniz yoktur!";
        QTest::newRow("missing report") << 11 << 3 << false << false << "\"Cariler\" ekranı için \"Rapor\" yetkiniz yoktur!";
        // Silent suppresses the message, not the refusal.
        QTest::newRow("missing, silent") << 11 << 2 << true << false << "";
        QTest::newRow("unknown screen") << 999 << 0 << false << false << unknown;
        QTest::newRow("unknown screen, silent") << 999 << 0 << true << false << "";
        // Screen 12 is in the table with nothing granted, so it is refused under its own name.
        // Screen 999 is not in the table and gets the general text.
        QTest::newRow("screen without a row: nothing granted") << 12 << 0 << false << false << "\"Tesisler\" ekranı için \"Görme\" yetkiniz yoktur!";
        // A kind that does not exist is refused like an unknown screen, even on a screen the user
        // may view.
        QTest::newRow("unknown kind") << 11 << 7 << false << false << unknown;
    }
    void check()
    {
        QFETCH(int, screen);
        QFETCH(int, kind);
        QFETCH(bool, silent);
        QFETCH(bool, granted);
        QFETCH(QString, message);
        // The first entry grants two kinds and denies delete and report. The second leaves its
        // flags out and relies on their defaults being "not granted".
        Rights::set({{11, QStringLiteral("Cariler"), true, true, false, false}, {12, QStringLiteral("Tesisler")}});
        ScriptedDialogs dialogs;
        QCOMPARE(Rights::check(screen, kind, silent), granted);
        // The whole list is compared, so a second message would fail as well as a wrong one.
        QCOMPARE(dialogs.texts(), message.isEmpty() ? QStringList() : QStringList{message});
        if (!message.isEmpty())
            QCOMPARE(dialogs.shown[0].kind, int(Dialogs::Warning));
    }

    void adminGivesRightsAndTheUserIsRefusedWhereExpected()
    {
        VK_REQUIRE_DB();
        TestDb::Fixture fx;
        fx.install();
        fx.loginToCompany();
        TDataModul &dm = fx.dm();
        Rights::load(dm, 1);
        QVERIFY(Rights::check(143, Rights::Delete, true));

        UserStore::User u;
        u.KullaniciAdi = QStringLiteral("teknik");
        u.AdiSoyadi = QStringLiteral("Teknik Servis");
        const int id = UserStore::save(dm, u, QStringLiteral("teknik-şifre"));
        // A new user gets an id of its own and does not land on user 1.
        QVERIFY(id > 1);
        // Customers: view and write; everything else nothing. Only the demo company.
        QList<UserStore::ScreenRight> screens = UserStore::screenRights(dm, id);
        for (UserStore::ScreenRight &s : screens)
            if (s.number == 11)
                s.view = s.write = true;
        UserStore::saveScreenRights(dm, id, screens);
        QList<UserStore::CompanyRight> companies = UserStore::companyRights(dm, id);
        QCOMPARE(companies.size(), 1);
        companies[0].Yetki = true;
        UserStore::saveCompanyRights(dm, id, companies);

        // Saving another user's rights leaves the logged-in user's rights as the database holds them.
        Rights::load(dm, Session::login().userId);
        QVERIFY(Rights::check(143, Rights::Delete, true));

        ScriptedDialogs dialogs;
        const Login::Company c = Login::companies(dm).first();
        QCOMPARE(Login::run(dm, c, QStringLiteral("teknik"), QStringLiteral("teknik-şifre"), false, c.caption), Login::Result::Ok);
        // Login::run() changes the session; the rights in memory are loaded separately, for the
        // user who is now logged in.
        Rights::load(dm, Session::login().userId);
        QVERIFY(Rights::check(11, Rights::View));
        QVERIFY(Rights::check(11, Rights::Write));
        QVERIFY(!Rights::check(11, Rights::Delete));
        QVERIFY(!Rights::check(143, Rights::View));
        // Granted checks are silent, so just the two refusals appear, in the order of the calls.
        QCOMPARE(dialogs.texts(), (QStringList{Rights::missingRightText(QStringLiteral("Cariler"), Rights::Delete),
                                               Rights::missingRightText(QStringLiteral("Kullanıcılar"), Rights::View)}));

        // Changing the user without a new password keeps the old one.
        u.id = id;
        u.Unvani = QStringLiteral("Tekniker");
        // With the id set, save() changes the existing user. An empty optional means "leave the
        // password", which the login below proves.
        UserStore::save(dm, u, std::nullopt);
        QCOMPARE(Login::run(dm, c, QStringLiteral("teknik"), QStringLiteral("teknik-şifre"), false, c.caption), Login::Result::Ok);
    }

    void userRemovalKeepsSomeoneWhoCanManageUsers()
    {
        VK_REQUIRE_DB();
        TestDb::Fixture fx;
        fx.install();
        fx.loginToCompany();
        TDataModul &dm = fx.dm();
        using UserStore::Removal;
        QCOMPARE(UserStore::count(dm), 1);
        // The arguments are the user to remove and the user who asks; 0 stands for nobody logged
        // in.
        QCOMPARE(UserStore::remove(dm, 1, 0), Removal::LastUser);

        UserStore::User u;
        u.KullaniciAdi = QStringLiteral("ikinci");
        u.AdiSoyadi = QStringLiteral("İkinci");
        // This user gets no screen rights, and the refusal for the last administrator further down
        // depends on that.
        const int second = UserStore::save(dm, u, QStringLiteral("x"));
        QVERIFY(UserStore::loginNameInUse(dm, QStringLiteral("İKİNCİ"), 0)); // Turkish letter case
        // The last argument is the user to leave out, so a user being edited does not clash with
        // their own name. The 0 above leaves nobody out.
        QVERIFY(!UserStore::loginNameInUse(dm, QStringLiteral("ikinci"), second));
        // The logged-in administrator cannot delete their own account ...
        QCOMPARE(UserStore::remove(dm, 1, 1), Removal::LoggedIn);
        // ... nor can another user delete the only one who may manage the users.
        QCOMPARE(UserStore::remove(dm, 1, second), Removal::LastAdministrator);
        // Neither refusal has deleted anything.
        QCOMPARE(UserStore::count(dm), 2);

        QCOMPARE(UserStore::remove(dm, second, 1), Removal::Removed);
        // The user's rights went with the user.
        Query q = dm.newCompanyQuery();
        // The counts of both tables are added, so a single 0 proves that neither still has a row
        // for this user.
        q.prepare(QStringLiteral("SELECT (SELECT COUNT(*) FROM ") + dm.central(QStringLiteral("kullaniciyetki"))
                  + QStringLiteral(" WHERE KullaniciId = ?) + (SELECT COUNT(*) FROM ") + dm.central(QStringLiteral("kullanicisirket"))
                  + QStringLiteral(" WHERE KullaniciId = ?)"));
        q.addBind(second).addBind(second).exec();
        QCOMPARE(q.scalar().toInt(), 0);

        // With a second administrator the first one may go.
        u.KullaniciAdi = QStringLiteral("ucuncu");
        const int third = UserStore::save(dm, u, QStringLiteral("x"));
        QList<UserStore::ScreenRight> screens = UserStore::screenRights(dm, third);
        for (UserStore::ScreenRight &s : screens)
            s.view = s.write = s.number == UserStore::UsersScreen;
        UserStore::saveScreenRights(dm, third, screens);
        // The one who asks is someone else and may manage users, so neither of the two refusals
        // applies.
        QCOMPARE(UserStore::remove(dm, 1, third), Removal::Removed);
        QCOMPARE(UserStore::count(dm), 1);
    }
};

VK_TEST(TestRights)
#include "tst_Rights.moc"
