/*
 * Drives the firm data window as a user would: fills fields by column name, clicks save or closes,
 * and reads the result back through FirmInfo. Message boxes are answered by ScriptedDialogs, which
 * also keeps their texts, so a test can check which questions came up and in what order. An answer
 * has to be set before the click or reject() that raises the question, because the question is
 * asked inside that call. Each test logs in to a company of its own fixture first.
 */
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QTest>

#include "admin/FirmInfo.h"
#include "admin/ui/TFrm_Tool_FirmaBilgisi.h"
#include "frame/Catalogue.h"
#include "frame/Dialogs.h"
#include "frame/Rights.h"
#include "frame/ui/StatusMessage.h"
#include "support/ScriptedDialogs.h"
#include "support/Screenshot.h"
#include "support/TestDb.h"
#include "support/TestRegistry.h"

class TestFirmaBilgisiWindow : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        // Qt Test runs this once before the tests. The texts compared below are Turkish, so the
        // catalogue has to be loaded before a window is built.
        Catalogue::instance().load(qEnvironmentVariable("VINKORAL_SOURCE_DIR") + u'/', QStringLiteral("Turkish"));
    }

    void requiresTheNameAndSavesEveryField()
    {
        VK_REQUIRE_DB();
        TestDb::Fixture fx;
        fx.install();
        fx.loginToCompany();
        Rights::load(fx.dm(), 1);
        ScriptedDialogs dialogs;
        TFrm_Tool_FirmaBilgisi w;
        w.show();
        // hasFocus() is true only in an active window, so the focus check after the refused save
        // depends on this wait.
        QVERIFY(QTest::qWaitForWindowActive(&w));
        // Secrets never show on screen.
        QCOMPARE(w.field(QStringLiteral("EFaturaPassword"))->echoMode(), QLineEdit::Password);
        QCOMPARE(w.field(QStringLiteral("EFaturaApiKey"))->echoMode(), QLineEdit::Password);
        QVERIFY(w.field(QStringLiteral("FirmaAdi"))->text().isEmpty());

        w.btnKaydet->click();
        QCOMPARE(dialogs.texts(), QStringList{QStringLiteral("Firma Adı Giriniz!")});
        QVERIFY(w.field(QStringLiteral("FirmaAdi"))->hasFocus());
        QVERIFY(w.isVisible());

        w.field(QStringLiteral("FirmaAdi"))->setText(QStringLiteral("Koral Asansör Ltd. Şti."));
        // A tax number whose check digit fails is pointed out; No keeps the window to mend it.
        w.field(QStringLiteral("VNo"))->setText(QStringLiteral("1234567891"));
        dialogs.answer(Dialogs::No);
        w.btnKaydet->click();
        QVERIFY(dialogs.texts().last().startsWith(QStringLiteral("Vergi numarası (1234567891) doğrulanamadı")));
        QVERIFY(w.isVisible());
        // Answering No must also leave the database untouched, not just keep the window open.
        QVERIFY(FirmInfo::load(fx.dm()).FirmaAdi.isEmpty());
        // Differs from the refused number only in its last digit, the check digit: 1 fails and 0
        // passes, so this save asks nothing.
        w.field(QStringLiteral("VNo"))->setText(QStringLiteral("1234567890"));
        w.field(QStringLiteral("EFaturaUser"))->setText(QStringLiteral("koral"));
        w.field(QStringLiteral("EFaturaPassword"))->setText(QStringLiteral("çok gizli"));
        saveScreenshot(&w, QStringLiteral("firma_bilgisi"));
        w.btnKaydet->click();
        QCOMPARE(w.result(), int(QDialog::Accepted));
        const FirmInfo f = FirmInfo::load(fx.dm());
        QCOMPARE(f.FirmaAdi, QStringLiteral("Koral Asansör Ltd. Şti."));
        QCOMPARE(f.VNo, QStringLiteral("1234567890"));
        QCOMPARE(f.EFaturaPassword, QStringLiteral("çok gizli"));

        // A new window fills its fields while it is constructed, so the stored value can be read
        // without showing it.
        TFrm_Tool_FirmaBilgisi again;
        QCOMPARE(again.field(QStringLiteral("EFaturaUser"))->text(), QStringLiteral("koral"));
    }

    // Every field holds as much as its column: over-long text is cut at the input, so the server
    // never refuses the save; the saved window says so in the status bar.
    void overLongFieldsAreCutAndTheSaveIsConfirmed()
    {
        VK_REQUIRE_DB();
        TestDb::Fixture fx;
        fx.install();
        fx.loginToCompany();
        QStringList status;
        StatusMessage::setSink([&status](const QString &text) { status << text; });
        // A failing QVERIFY or QCOMPARE returns from the test at once. The guard still removes the
        // sink then, and does so before the list it refers to is destroyed.
        const auto unhook = qScopeGuard([] { StatusMessage::setSink({}); });
        ScriptedDialogs dialogs;
        TFrm_Tool_FirmaBilgisi w;
        w.show();
        const QStringList columns{QStringLiteral("FirmaAdi"), QStringLiteral("Telefon1"), QStringLiteral("VNo"),
                                  QStringLiteral("IBAN"), QStringLiteral("EFaturaSeri"), QStringLiteral("EFaturaPassword")};
        // 400 characters exceed the longest column checked, 255. The letter takes two bytes in
        // UTF-8, so the sizes below also show that the limits count characters: 255 of them are
        // kept, which is 510 bytes.
        for (const QString &c : columns)
            w.field(c)->setText(QString(400, u'Ş'));
        // Letters are no tax number: asked once, and saved on Yes.
        dialogs.answer(Dialogs::Yes);
        w.btnKaydet->click();
        QCOMPARE(dialogs.texts().size(), 1);
        QVERIFY(dialogs.texts().constFirst().startsWith(QStringLiteral("Vergi numarası")));
        QCOMPARE(w.result(), int(QDialog::Accepted));
        QCOMPARE(status, QStringList{QStringLiteral("Firma bilgileri kaydedildi.")});
        const FirmInfo f = FirmInfo::load(fx.dm());
        QCOMPARE(f.FirmaAdi.size(), 255);
        QCOMPARE(f.Telefon1.size(), 30);
        QCOMPARE(f.VNo.size(), 20);
        QCOMPARE(f.IBAN.size(), 50);
        QCOMPARE(f.EFaturaSeri.size(), 10);
        QCOMPARE(f.EFaturaPassword, QString(255, u'Ş'));
    }

    // Evet saves before closing, but only a save that goes through closes the window.
    void unsavedChangesAskBeforeClosing()
    {
        VK_REQUIRE_DB();
        TestDb::Fixture fx;
        fx.install();
        fx.loginToCompany();
        ScriptedDialogs dialogs;
        TFrm_Tool_FirmaBilgisi w;
        w.show();
        w.field(QStringLiteral("Il"))->setText(QStringLiteral("İzmir"));
        // The firm's name is still empty: the save is refused and the window stays.
        dialogs.answer(Dialogs::Yes);
        w.reject();
        // The order matters: first the question about unsaved changes, then, since Yes started a
        // save, the message that refuses it.
        QCOMPARE(dialogs.texts(), (QStringList{QStringLiteral("Kaydedilmemiş değişiklikler var. Kaydetmek istiyor musunuz?"),
                                               QStringLiteral("Firma Adı Giriniz!")}));
        QVERIFY(w.isVisible());
        w.field(QStringLiteral("FirmaAdi"))->setText(QStringLiteral("Koral Asansör"));
        dialogs.answer(Dialogs::Yes);
        w.reject();
        QVERIFY(!w.isVisible());
        QCOMPARE(FirmInfo::load(fx.dm()).Il, QStringLiteral("İzmir"));

        TFrm_Tool_FirmaBilgisi again;
        again.show();
        again.field(QStringLiteral("Il"))->setText(QStringLiteral("Ankara"));
        // No closes without saving, so the stored city stays the one from the first window.
        dialogs.answer(Dialogs::No);
        again.reject();
        QVERIFY(!again.isVisible());
        QCOMPARE(FirmInfo::load(fx.dm()).Il, QStringLiteral("İzmir"));
    }
};

VK_TEST(TestFirmaBilgisiWindow)
#include "tst_FirmaBilgisiWindow.moc"
