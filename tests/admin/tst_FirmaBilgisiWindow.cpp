#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "admin/FirmInfo.h"
#include "admin/ui/TFrm_Tool_FirmaBilgisi.h"
#include "frame/Catalogue.h"
#include "frame/Dialogs.h"
#include "frame/Rights.h"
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

        TFrm_Tool_FirmaBilgisi again;
        QCOMPARE(again.field(QStringLiteral("EFaturaUser"))->text(), QStringLiteral("koral"));
    }
};

VK_TEST(TestFirmaBilgisiWindow)
#include "tst_FirmaBilgisiWindow.moc"
