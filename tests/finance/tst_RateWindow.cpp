/*
 * Drives the exchange rate window as a user would: the tests fill its widgets, click its buttons
 * and then check the grid, the messages and the stored rates. TestDb::Fixture supplies the
 * database and must be installed and logged in before rights are loaded and the window is built.
 * ScriptedDialogs records the messages and supplies the answers, so it exists before the first
 * click and is cleared between steps. The download test adds a local peer with its own certificate
 * and points the window to it through a workstation setting.
 */
#include <QDoubleSpinBox>
#include <QPushButton>
#include <QTest>

#include "finance/ExchangeRates.h"
#include "finance/ui/TFrm_DovizKur_Giris.h"
#include "frame/Catalogue.h"
#include "frame/DataModule.h"
#include "frame/Db.h"
#include "frame/Rights.h"
#include "frame/platform/Network.h"
#include "frame/ui/DataGrid.h"
#include "frame/ui/Editors.h"
#include "frame/ui/LookupCombo.h"
#include "masterdata/CurrencyStore.h"
#include "support/RatePeer.h"
#include "support/Screenshot.h"
#include "support/ScriptedDialogs.h"
#include "support/TestCa.h"
#include "support/TestDb.h"
#include "support/TestRegistry.h"

namespace {
int rowsOf(TFrm_DovizKur_Giris &w)
{
    return w.grdList->gridModel()->dataRowCount();
}
} // namespace

class TestRateWindow : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        Catalogue::instance().load(qEnvironmentVariable("VINKORAL_SOURCE_DIR") + u'/', QStringLiteral("Turkish"));
    }

    // Typing, changing and deleting a rate by hand, and the list's filters.
    void ratesTypedByHand()
    {
        VK_REQUIRE_DB();
        TestDb::Fixture fx;
        fx.install();
        fx.loginToCompany();
        TDataModul &dm = fx.dm();
        Rights::load(dm, 1);
        const int usd = CurrencyStore::save(dm, 0, QStringLiteral("$"), QStringLiteral("USD"), QStringLiteral("Amerikan Doları"));
        const int eur = CurrencyStore::save(dm, 0, QStringLiteral("€"), QStringLiteral("EUR"), QStringLiteral("Euro"));
        const QDate today = QDate::currentDate();
        // Yesterday's rate stays out of the first list, which covers today, and turns up once the
        // date filters are cleared. It is also the row deleted at the end.
        ExchangeRates::save(dm, 0, usd, today.addDays(-1), 34.1);
        ScriptedDialogs dialogs;

        TFrm_DovizKur_Giris w;
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        // Today's rates of every currency: none yet. The entry starts on the first currency and today.
        QCOMPARE(rowsOf(w), 0);
        QCOMPARE(w.cmbDovizTipi->selectedId(), usd);
        QCOMPARE(w.dtpKurTarihi->value(), today);

        // The rate is still 0, so saving is refused with one message. The recorded texts pile up
        // until clear() is called, hence the clearing before the next check.
        w.btnKaydet->click();
        QCOMPARE(dialogs.texts(), QStringList{QStringLiteral("Döviz Kuru Giriniz!")});
        dialogs.clear();
        w.txtKur->setValue(34.5623);
        w.btnKaydet->click();
        QCOMPARE(dialogs.texts(), QStringList{});
        QCOMPARE(rowsOf(w), 1);
        QCOMPARE(w.txtKur->value(), 0.0); // ready for the next rate
        QCOMPARE(w.grdList->gridModel()->displayText(0, 6), QStringLiteral("34,5623 TL"));

        // The same currency and day typed again replaces the day's rate.
        w.txtKur->setValue(34.6);
        w.btnKaydet->click();
        QCOMPARE(rowsOf(w), 1);
        // A missing rate becomes 0 through value_or() and so fails the comparison.
        QCOMPARE(ExchangeRates::dailyRate(dm, usd, today).value_or(0), 34.6);

        // A row changed to a currency and day that has a rate already is refused.
        w.cmbDovizTipi->selectId(eur);
        w.txtKur->setValue(36.25);
        w.btnKaydet->click();
        QCOMPARE(rowsOf(w), 2);
        // The row is opened for editing by emitting the grid's signal, without a real double
        // click. An editId() above 0 shows that the form now holds a stored record and not a new
        // entry.
        w.grdList->selectWhere(QStringLiteral("DovizId"), eur);
        emit w.grdList->rowActivated(w.grdList->currentRowIndex());
        QVERIFY(w.editId() > 0);
        QCOMPARE(w.txtKur->value(), 36.25);
        dialogs.clear();
        w.cmbDovizTipi->selectId(usd);
        w.btnKaydet->click();
        // One message and no change to either rate: the euro keeps 36.25 and the dollar 34.6. A
        // new entry for a taken day replaces the rate, but an edited row may not overwrite another
        // one.
        QCOMPARE(dialogs.shown.size(), 1);
        QCOMPARE(ExchangeRates::dailyRate(dm, eur, today).value_or(0), 36.25);
        QCOMPARE(ExchangeRates::dailyRate(dm, usd, today).value_or(0), 34.6);

        // The filters: the whole history of one currency.
        w.cmbFiltreDoviz->selectId(usd);
        // Empty dates lift both limits, so the dollar's two days are listed, with the newest in
        // row 0.
        w.dtpBaslangic->clearDate();
        w.dtpBitis->clearDate();
        w.btnSorgula->click();
        QCOMPARE(rowsOf(w), 2);
        QCOMPARE(w.grdList->gridModel()->valueAt(0, w.grdList->gridModel()->fieldIndex(QStringLiteral("Tarih"))).toDate(), today);

        // Delete asks first.
        dialogs.clear();
        // The answer is queued before the click, because the question is asked while click() is
        // still running.
        dialogs.answer(Dialogs::Yes);
        w.grdList->selectWhere(QStringLiteral("Tarih"), today.addDays(-1));
        w.btnSil->click();
        QCOMPARE(dialogs.texts(), QStringList{QStringLiteral("Aktif Kuru Silmek İstediğinize Emin misiniz?")});
        QCOMPARE(rowsOf(w), 1);
        QVERIFY(!ExchangeRates::dailyRate(dm, usd, today.addDays(-1)));
    }

    // "TCMB'den Kurları Al" fetches the daily file from the bank's address in the settings, shows
    // today's rates and names a currency the file quotes without a rate; a failure says why.
    void ratesFromTheCentralBank()
    {
        VK_REQUIRE_DB();
        const QByteArray file = RatePeer::fixtureFile();
        QVERIFY(!file.isEmpty());
        TestCa ca;
        const TestCa::Certificate certificate = ca.serverCertificate();
        QVERIFY2(ca.ok(), qPrintable(ca.error()));
        // The test authority has to be accepted before the first request, and trust stays in scope
        // until the last download is done.
        TrustInProcess trust(ca.caFile());
        RatePeer peer(certificate, file);
        QVERIFY(peer.listening());

        TestDb::Fixture fx;
        fx.install();
        fx.loginToCompany();
        TDataModul &dm = fx.dm();
        Rights::load(dm, 1);
        // Four currencies are stored but three rows are expected later: XDR is there so that the
        // message has a currency without a rate to name.
        for (const auto &[symbol, code, name] : {std::tuple{"$", "USD", "Amerikan Doları"}, std::tuple{"€", "EUR", "Euro"},
                                                 std::tuple{"£", "GBP", "İngiliz Sterlini"}, std::tuple{"SDR", "XDR", "Özel Çekme Hakkı"}})
            CurrencyStore::save(dm, 0, QString::fromUtf8(symbol), QString::fromUtf8(code), QString::fromUtf8(name));
        QVERIFY(fx.setWorkstationSetting(QStringLiteral("Adresler"), QStringLiteral("TCMB"), peer.base()));
        ScriptedDialogs dialogs;

        TFrm_DovizKur_Giris w;
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));

        // With the override at 0 the window reports the missing connection and stops before it
        // sends a request, as the peer's empty target list shows.
        Network::setOverride(0);
        w.btnTCMB->click();
        QCOMPARE(dialogs.texts(), QStringList{ExchangeRates::NoInternetMessage});
        QVERIFY(peer.targets.isEmpty());

        Network::setOverride(1);
        dialogs.clear();
        // This error page serves one request. The second click sets no new answer and gets the
        // rate file again.
        peer.answer("<html>Hata</html>", 500);
        w.btnTCMB->click();
        QCOMPARE(dialogs.shown.size(), 1);
        QVERIFY(dialogs.shown.first().text.startsWith(TFrm_DovizKur_Giris::DownloadFailedMessage));
        QCOMPARE(rowsOf(w), 0);

        dialogs.clear();
        w.btnTCMB->click();
        // The peer keeps the targets of both downloads, the failed one and the good one, so the
        // same path is expected twice.
        QCOMPARE(peer.targets, (QStringList{QStringLiteral("/kurlar/today.xml"), QStringLiteral("/kurlar/today.xml")}));
        QCOMPARE(dialogs.shown.size(), 1);
        QVERIFY(dialogs.shown.first().text.startsWith(TFrm_DovizKur_Giris::DownloadedMessage));
        QVERIFY(dialogs.shown.first().text.contains(QStringLiteral("XDR")));
        QCOMPARE(rowsOf(w), 3);
        saveScreenshot(&w, QStringLiteral("rate_window"));
        // The override belongs to the process and not to the window; left at 1 it would carry over
        // into later tests.
        Network::setOverride(-1);
    }
};

VK_TEST(TestRateWindow)
#include "tst_RateWindow.moc"
