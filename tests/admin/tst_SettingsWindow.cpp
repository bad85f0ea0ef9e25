/*
 * Drives the settings window through its own widgets and checks what a click on save leaves
 * behind: the single row of ayarlar, the settings in force, the workstation's ini file, the
 * language file and the backup targets. Scripted dialogs stand in for the message boxes, recording
 * their texts and giving prepared answers. The usual path is to fill the fields, click, check the
 * dialogs, then compare the stored row with what was typed. The catalogue is shared by the whole
 * process, so tests that may change the language load the Turkish one again at the end.
 */
#include <QCheckBox>
#include <QDir>
#include <QScopeGuard>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTest>

#include "admin/BackupTargets.h"
#include "frame/Catalogue.h"
#include "frame/DataModule.h"
#include "frame/Db.h"
#include "frame/Dialogs.h"
#include "frame/IniFile.h"
#include "frame/Rights.h"
#include "frame/Settings.h"
#include "frame/TextHelpers.h"
#include "frame/platform/ProgramFolder.h"
#include "frame/ui/DataGrid.h"
#include "frame/ui/StatusMessage.h"
#include "admin/ui/TFrm_Tool_Ayarlar.h"
#include "support/ScriptedDialogs.h"
#include "support/Screenshot.h"
#include "support/TestDb.h"
#include "support/TestRegistry.h"

// Each database test builds its own fixture, so a changed row or a renamed column does not reach
// the next test. The order is install, login, rights, scripted dialogs, window: the window reads
// the database when built, and saving needs the write right.
class TestSettingsWindow : public QObject
{
    Q_OBJECT
private:
    // The fixture's program folder gets the shipped Turkish and English catalogues.
    static void shipCatalogues(TestDb::Fixture &fx)
    {
        const QString src = qEnvironmentVariable("VINKORAL_SOURCE_DIR");
        for (const char *lang : {"Turkish", "English"}) {
            QVERIFY(QDir().mkpath(fx.home() + QStringLiteral("languages/") + QLatin1String(lang)));
            // Both placeholders take the same name, giving languages/Turkish/Turkish.ini.
            // QFile::copy() does not overwrite, so this can run only once for each fixture.
            QVERIFY(QFile::copy(src + QStringLiteral("/languages/%1/%1.ini").arg(QLatin1String(lang)),
                                fx.home() + QStringLiteral("languages/%1/%1.ini").arg(QLatin1String(lang))));
        }
    }

    // Returns the settings row as field name to value, or an empty map when the table has no row.
    // The names come from the result itself, so the key and any column unknown to
    // Settings::columns() are included.
    static QVariantMap row(TestDb::Fixture &fx)
    {
        Query q = fx.dm().newCompanyQuery();
        q.exec(QStringLiteral("SELECT * FROM ") + fx.dm().central(QStringLiteral("ayarlar")));
        QVariantMap m;
        if (q.next())
            for (int i = 0; i < q.raw().record().count(); ++i)
                m.insert(q.raw().record().fieldName(i), q.value(i));
        return m;
    }

private slots:
    void initTestCase()
    {
        Catalogue::instance().load(qEnvironmentVariable("VINKORAL_SOURCE_DIR") + u'/', QStringLiteral("Turkish"));
    }

    void everyColumnRoundTrips()
    {
        VK_REQUIRE_DB();
        TestDb::Fixture fx;
        fx.install();
        fx.loginToCompany();
        Rights::load(fx.dm(), 1);
        // Inserted before the window is built, so that the sender chosen further down already
        // exists.
        fx.dm().newCompanyQuery().exec(QStringLiteral("INSERT INTO ") + fx.dm().central(QStringLiteral("eposta_ayarlar"))
                                       + QStringLiteral(" (GonderenAdi) VALUES ('Servis'), ('Muhasebe')"));
        ScriptedDialogs dialogs;
        TFrm_Tool_Ayarlar w;
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));

        // Every text and number field gets a value of its own, every switch is turned on.
        QVariantMap expected;
        // The counter gives each field a different value, so two columns swapped in the save would
        // show up. With n at 14 a number field gets "14", and a text field such as HzmAck gets
        // "Hzm14".
        int n = 11;
        for (const QString &c : Settings::columns()) {
            if (QCheckBox *b = w.check(c)) {
                b->setChecked(true);
                expected.insert(c, 1);
            } else if (QLineEdit *e = w.edit(c); e && c != QLatin1String("KurusFormat")) {
                // A validator marks the number fields. setText() does not apply it, so the test
                // itself must supply a value that fits.
                const bool number = e->validator() != nullptr;
                const QString value = number ? QString::number(n++) : c.left(3) + QString::number(n++);
                e->setText(value.left(e->maxLength()));
                // Expected is what the field really holds, after any cut to its maximum length.
                expected.insert(c, e->text());
            }
        }
        // The charge codes name reserved stock cards: each takes the next one's code.
        const QStringList chargeColumns{QStringLiteral("HzmKod"), QStringLiteral("ArzKod"), QStringLiteral("BkmKod")};
        const QStringList rotated{QStringLiteral("ARZ"), QStringLiteral("BKM"), QStringLiteral("HZM")};
        // Replaces the made-up texts the loop has put into these three fields, because a code
        // without a reserved card would make the save refuse.
        for (int i = 0; i < 3; ++i) {
            w.edit(chargeColumns[i])->setText(rotated[i]);
            expected.insert(chargeColumns[i], rotated[i]);
        }
        w.spnKurusHane->setValue(4);
        expected.insert(QStringLiteral("KurusHane"), 4);
        // This is not typed anywhere: it follows from the 4 decimals set above, with two digits
        // always shown and two more only when needed.
        expected.insert(QStringLiteral("KurusFormat"), QStringLiteral("#,##0.00##"));
        w.rbBolumBarkod->setChecked(true);
        w.chkBarkodM->setChecked(true);
        w.chkBarkodU->setChecked(true);
        expected.insert(QStringLiteral("TesisBarkodTip"), 1);
        // The column joins the letters of the ticked boxes. M and U give "MU", with K left
        // unticked.
        expected.insert(QStringLiteral("BarkodTip"), QStringLiteral("MU"));
        w.cmbArizaEPostaGonderen->setCurrentText(QStringLiteral("Muhasebe"));
        expected.insert(QStringLiteral("ArizaEPostaGonderen"), QStringLiteral("Muhasebe"));
        expected.insert(QStringLiteral("OtoSMSGonder"), 1);
        // This and the next setting are not entered in expected, as they are checked apart from
        // the row: one in the ini file, the other in Settings::current().
        w.txtYedekSilGun->setText(QStringLiteral("15"));
        w.iniChecks.value(QStringLiteral("YazdirFaturaGiris"))->setChecked(true);

        for (int tab = 0; tab < w.pgAyarlar->count(); ++tab) {
            w.pgAyarlar->setCurrentIndex(tab);
            // Lets the event loop paint the newly chosen tab before the picture is taken.
            QTest::qWait(20);
            saveScreenshot(&w, QStringLiteral("ayarlar_%1").arg(tab + 1));
        }
        w.btnKaydet->click();
        // Checked before the result, so that a refused save reports its message instead of just a
        // wrong result code.
        QCOMPARE(dialogs.texts(), QStringList());
        QCOMPARE(w.result(), int(QDialog::Accepted));

        const QVariantMap saved = row(fx);
        // Catches a column that exists in the table but is missing from Settings::columns(), which
        // the loop below could not notice.
        QCOMPARE(saved.size(), Settings::columns().size() + 1); // every column and the key
        for (const QString &c : Settings::columns()) {
            // A column added to Settings::columns() without a field in the window stops here and
            // is named.
            QVERIFY2(expected.contains(c), qPrintable(QStringLiteral("the window does not write ") + c));
            // Compared as text, since the server may return a number in another type than the one
            // put into expected.
            QVERIFY2(saved.value(c).toString() == expected.value(c).toString(),
                     qPrintable(c + QStringLiteral(": ") + saved.value(c).toString() + QStringLiteral(" != ") + expected.value(c).toString()));
        }
        // In force at once, and the workstation's file holds its part.
        QCOMPARE(Settings::current().kurusHane(), 4);
        // The rotated codes lead to other cards: HzmKod is now ARZ, which is card 2, ArzKod is
        // BKM, card 3, and BkmKod is HZM, card 1.
        QCOMPARE((QList<int>{Settings::current().hizmetStokId, Settings::current().arizaStokId, Settings::current().bakimStokId}),
                 (QList<int>{2, 3, 1}));
        QVERIFY(Settings::current().YazdirFaturaGiris);
        IniFile ini;
        ini.load(Settings::iniFile());
        QCOMPARE(ini.value(QStringLiteral("Setting"), QStringLiteral("YedekSilGun")), QStringLiteral("15"));

        // Reopened, the window shows what was saved.
        TFrm_Tool_Ayarlar again;
        QCOMPARE(again.spnKurusHane->value(), 4);
        QVERIFY(again.rbBolumBarkod->isChecked() && again.chkBarkodM->isChecked() && !again.chkBarkodK->isChecked());
        // The number field can be edited because the loop turned on every switch, OtoFaturaNo
        // among them, and that was saved.
        QVERIFY(again.edit(QStringLiteral("SonFaturaNo"))->isEnabled());
    }

    void aFailedSaveKeepsTheRowAndTheWindow()
    {
        VK_REQUIRE_DB();
        TestDb::Fixture fx;
        fx.install();
        fx.loginToCompany();
        Rights::load(fx.dm(), 1);
        ScriptedDialogs dialogs;
        TFrm_Tool_Ayarlar w;
        w.show();
        // A column the window writes is gone: the insert fails after the delete, the old row stays.
        fx.dm().newCompanyQuery().exec(QStringLiteral("ALTER TABLE ") + fx.dm().central(QStringLiteral("ayarlar"))
                                       + QStringLiteral(" CHANGE BarkodTip BarkodTipEski VARCHAR(10)"));
        w.btnKaydet->click();
        QCOMPARE(dialogs.shown.size(), 1);
        QVERIFY(dialogs.shown[0].text.startsWith(QLatin1String("Hata : ")));
        QVERIFY(w.isVisible());
        // Still one row, although the save deletes before it inserts: the failed insert must undo
        // the delete as well.
        QCOMPARE(fx.dm().newCompanyQuery().exec(QStringLiteral("SELECT COUNT(*) FROM ") + fx.dm().central(QStringLiteral("ayarlar"))).scalar().toInt(), 1);

        // Without the write right on definitions nothing is saved.
        dialogs.clear();
        // The first flag stays on and the others are off, which leaves the screen without its
        // write right.
        Rights::set({{141, QStringLiteral("Tanımlamalar"), true, false, false, false}});
        w.btnKaydet->click();
        // The column is still renamed at this point, yet only the message about the right appears:
        // the right is checked before the database is touched.
        QCOMPARE(dialogs.texts(), QStringList{Rights::missingRightText(QStringLiteral("Tanımlamalar"), Rights::Write)});
    }

    void chargeCodeWithoutItsStockCardIsRefused()
    {
        VK_REQUIRE_DB();
        TestDb::Fixture fx;
        fx.install();
        fx.loginToCompany();
        Rights::load(fx.dm(), 1);
        ScriptedDialogs dialogs;
        TFrm_Tool_Ayarlar w;
        w.show();
        // Taken before anything is typed, so that the whole row can be compared after the refusal.
        const QVariantMap before = row(fx);
        // Saved, it would make every later load of the settings fail: nothing is written.
        w.edit(QStringLiteral("ArzKod"))->setText(QStringLiteral("ARZ2"));
        // A second, valid change: had the save written the good fields and left out the bad one,
        // the comparison with the old row would show it.
        w.spnKurusHane->setValue(4);
        w.btnKaydet->click();
        QCOMPARE(dialogs.texts(), QStringList{QStringLiteral("Hata : Ayrılmış stok kartlarında (1-3) olmayan kod: ARZ2. Ayarlar kaydedilmedi.")});
        QVERIFY(w.isVisible());
        QCOMPARE(row(fx), before);
        QVERIFY(Settings::load(fx.dm()));
    }

    void switchingToEnglishChangesTheMessages()
    {
        VK_REQUIRE_DB();
        TestDb::Fixture fx;
        fx.install();
        fx.loginToCompany();
        Rights::load(fx.dm(), 1);
        shipCatalogues(fx);
        Catalogue::instance().load(fx.home(), QStringLiteral("Turkish"));
        ScriptedDialogs dialogs;
        TFrm_Tool_Ayarlar w;
        w.show();
        QVERIFY(w.selectLanguage(QStringLiteral("en_US")));
        // The answer is set before the click, because the question opens while the click is still
        // being handled.
        dialogs.answer(Dialogs::No);
        w.btnKaydet->click();
        QCOMPARE(dialogs.texts(), QStringList{catText(QStringLiteral("OnayDilAyarlariDegisiyor"))});
        QVERIFY(w.isVisible());
        // After No the grid no longer stands on en_US, which is why the language has to be
        // selected again below.
        QVERIFY(w.grdDil->currentValue(QStringLiteral("Kod")).toString() != QLatin1String("en_US"));

        dialogs.clear();
        QVERIFY(w.selectLanguage(QStringLiteral("en_US")));
        dialogs.answer(Dialogs::Yes);
        w.btnKaydet->click();
        QCOMPARE(w.result(), int(QDialog::Accepted));
        // The question comes first, so the confirmation is the last text. It is already in
        // English, so the new catalogue must be loaded before the message is shown.
        QCOMPARE(dialogs.texts().last(), QStringLiteral("The program language has been changed. All texts change when the program is restarted."));
        QCOMPARE(catText(QStringLiteral("OnayCikis")), QStringLiteral("Do you really want to quit the program?"));
        const LanguageChoice choice = LanguageChoice::read(fx.home());
        QCOMPARE(choice.language, QStringLiteral("English"));
        QCOMPARE(choice.languageId, QStringLiteral("en_US"));
        Catalogue::instance().load(qEnvironmentVariable("VINKORAL_SOURCE_DIR") + u'/', QStringLiteral("Turkish"));
    }

    void backupTargetsKeepTheirPasswordScrambled()
    {
        VK_REQUIRE_DB();
        TestDb::Fixture fx;
        fx.install();
        fx.loginToCompany();
        Rights::load(fx.dm(), 1);
        ScriptedDialogs dialogs;
        TFrm_Tool_Ayarlar w;
        w.show();
        w.pgAyarlar->setCurrentIndex(5);
        QVERIFY(w.chkYeniKayit->isChecked());
        QCOMPARE(w.txtPass->echoMode(), QLineEdit::Password);
        w.cmbTip->setCurrentIndex(BackupTargets::GoogleDrive);
        // Setting the index from code does not emit activated(), which Qt keeps for a choice by
        // the user, so the test emits it by hand.
        emit w.cmbTip->activated(BackupTargets::GoogleDrive);
        QCOMPARE(dialogs.texts(), QStringList{QStringLiteral("Bu Seçenek Yapım Aşamasındadır")});
        // The refused choice falls back to Local, for which the user name field is disabled;
        // choosing Ftp enables it again.
        QCOMPARE(w.cmbTip->currentIndex(), int(BackupTargets::Local));
        QVERIFY(!w.txtUser->isEnabled());
        w.cmbTip->setCurrentIndex(BackupTargets::Ftp);
        emit w.cmbTip->activated(BackupTargets::Ftp);
        QVERIFY(w.txtPort->isEnabled() && w.txtUser->isEnabled());
        w.txtTanimAdi->setText(QStringLiteral("Ofis FTP"));
        w.txtSunucu->setText(QStringLiteral("ftp.firma.local"));
        w.txtUser->setText(QStringLiteral("yedek"));
        w.txtPass->setText(QStringLiteral("ftp-şifre"));
        // Days are counted from 0 and all start ticked. Clearing 1 and 6 gives the "1=0" and "6=0"
        // in the text compared below.
        w.chkGunler[1]->setChecked(false);
        w.chkGunler[6]->setChecked(false);
        saveScreenshot(&w, QStringLiteral("ayarlar_yedek"));
        w.btnYedekEkle->click();
        QCOMPARE(w.grdYedek->gridModel()->rowCount(), 1);
        QVERIFY(w.txtTanimAdi->text().isEmpty()); // back to a new target

        Query q = fx.dm().newCompanyQuery();
        q.exec(QStringLiteral("SELECT Pass, Gunler, Id FROM ") + fx.dm().central(QStringLiteral("yedekleme")));
        QVERIFY(q.next());
        QVERIFY(q.value(0).toString() != QStringLiteral("ftp-şifre"));
        // The same function turns the stored text back into the typed one, so it is its own
        // inverse: applying it twice changes nothing.
        QCOMPARE(TextHelpers::scrambleCredential(q.value(0).toString()), QStringLiteral("ftp-şifre"));
        QCOMPARE(q.value(1).toString(), QStringLiteral("0=1&1=0&2=1&3=1&4=1&5=1&6=0"));

        // Changing a loaded target keeps one row.
        w.grdYedek->selectWhere(QStringLiteral("Id"), q.value(2));
        emit w.grdYedek->rowActivated(0);
        QVERIFY(!w.chkYeniKayit->isChecked());
        // The field must hold the plain password and not the stored text, so that saving again
        // scrambles it exactly once.
        QCOMPARE(w.txtPass->text(), QStringLiteral("ftp-şifre"));
        w.txtSaat->setText(QStringLiteral("23:30"));
        w.btnYedekEkle->click();
        // With the box for a new record cleared, the button updates the loaded target. A second
        // insert would give 2 here.
        QCOMPARE(fx.dm().newCompanyQuery().exec(QStringLiteral("SELECT COUNT(*) FROM ") + fx.dm().central(QStringLiteral("yedekleme"))).scalar().toInt(), 1);
        QCOMPARE(BackupTargets::load(fx.dm(), q.value(2).toInt())->Saat, QStringLiteral("23:30"));
    }

    // Only the languages the program has a catalogue for are offered; the one in use is ticked
    // and chosen.
    void languagesAreThoseWithACatalogue()
    {
        VK_REQUIRE_DB();
        TestDb::Fixture fx;
        fx.install();
        fx.loginToCompany();
        Rights::load(fx.dm(), 1);
        shipCatalogues(fx);
        QDir().mkpath(fx.home() + QStringLiteral("languages/German")); // a folder without its catalogue
        IniFile lang;
        lang.setValue(QStringLiteral("language"), QStringLiteral("language"), QStringLiteral("English"));
        // Differs on purpose from en_US, the code under which the window offers English, so an
        // overwritten locale can be told from a kept one.
        lang.setValue(QStringLiteral("language"), QStringLiteral("languageId"), QStringLiteral("en_GB"));
        QVERIFY(lang.save(fx.home() + QStringLiteral("language.ini")));
        ScriptedDialogs dialogs;
        TFrm_Tool_Ayarlar w;
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        GridModel *m = w.grdDil->gridModel();
        // Two rows although there are three folders: German has no ini file and is left out.
        QCOMPARE(m->dataRowCount(), 2);
        QCOMPARE(m->value(0, QStringLiteral("Ingilizce")).toString(), QStringLiteral("English"));
        QCOMPARE(m->value(1, QStringLiteral("Ingilizce")).toString(), QStringLiteral("Turkish"));
        QCOMPARE(m->value(1, QStringLiteral("Dil")).toString(), QStringLiteral("Türkçe"));
        QCOMPARE(m->value(1, QStringLiteral("Kod")).toString(), QStringLiteral("tr_TR"));
        QCOMPARE(m->value(0, QStringLiteral("Secili")).toInt(), 1);
        QCOMPARE(m->value(1, QStringLiteral("Secili")).toInt(), 0);
        QCOMPARE(w.grdDil->currentValue(QStringLiteral("Ingilizce")).toString(), QStringLiteral("English"));
        saveScreenshot(&w, QStringLiteral("ayarlar_diller"));

        // Saved unchanged, the language file keeps the locale it had.
        w.btnKaydet->click();
        // Saving with the same language must not ask the question about changing it.
        QCOMPARE(dialogs.texts(), QStringList());
        QCOMPARE(LanguageChoice::read(fx.home()).languageId, QStringLiteral("en_GB"));
        Catalogue::instance().load(qEnvironmentVariable("VINKORAL_SOURCE_DIR") + u'/', QStringLiteral("Turkish"));
    }

    // A number the settings need is typed, never taken as 0 from an empty field: the save stops
    // on the field, on its own tab, and the stored row stays as it was.
    void numbersTheSaveNeedsAreRequired_data()
    {
        QTest::addColumn<QString>("column");
        QTest::addColumn<QString>("switchedOn");
        QTest::addColumn<QString>("message");
        QTest::addColumn<int>("tab");
        QTest::newRow("VAT rate") << QStringLiteral("KdvOran") << QString() << QStringLiteral("Kdv Oranı Giriniz!") << 1;
        QTest::newRow("next invoice number") << QStringLiteral("SonFaturaNo") << QStringLiteral("OtoFaturaNo")
                                             << QStringLiteral("Fatura Numarası için Sıradaki Numarayı Giriniz!") << 2;
        QTest::newRow("numbering off: no number needed") << QStringLiteral("SonCariKod") << QString() << QString() << 0;
    }
    void numbersTheSaveNeedsAreRequired()
    {
        QFETCH(QString, column);
        QFETCH(QString, switchedOn);
        QFETCH(QString, message);
        QFETCH(int, tab);
        VK_REQUIRE_DB();
        TestDb::Fixture fx;
        fx.install();
        fx.loginToCompany();
        Rights::load(fx.dm(), 1);
        ScriptedDialogs dialogs;
        TFrm_Tool_Ayarlar w;
        w.show();
        // A widget has the focus only while its window is active, so waiting until the window is
        // merely exposed would not do for the focus check below.
        QVERIFY(QTest::qWaitForWindowActive(&w));
        // The invoice number is needed only when automatic numbering is on, so the switch is set
        // before the field is emptied.
        if (!switchedOn.isEmpty())
            w.check(switchedOn)->setChecked(true);
        w.edit(column)->clear();
        w.btnKaydet->click();
        if (message.isEmpty()) {
            QCOMPARE(dialogs.texts(), QStringList());
            QCOMPARE(w.result(), int(QDialog::Accepted));
            return;
        }
        QCOMPARE(dialogs.texts(), QStringList{message});
        QVERIFY(w.isVisible());
        // The test never changes the tab itself, so the refused save must have brought up the one
        // that holds the field: 1 for the VAT rate, 2 for the invoice number.
        QCOMPARE(w.pgAyarlar->currentIndex(), tab);
        QVERIFY(w.edit(column)->hasFocus());
        // 20 is the installed rate. An emptied field saved as a number would have left 0 here.
        QCOMPARE(row(fx).value(QStringLiteral("KdvOran")).toInt(), 20);
        // Still 0, even in the case that turned the switch on: no part of a stopped save is
        // written.
        QCOMPARE(row(fx).value(QStringLiteral("OtoFaturaNo")).toInt(), 0);
        saveScreenshot(&w, QStringLiteral("ayarlar_gerekli_") + column);
    }

    // Text longer than its column is cut at the input, so the server never refuses it, and a
    // saved window says so in the main window's status bar.
    void overLongTextsAreCutAndTheSaveIsConfirmed()
    {
        VK_REQUIRE_DB();
        TestDb::Fixture fx;
        fx.install();
        fx.loginToCompany();
        Rights::load(fx.dm(), 1);
        QStringList status;
        StatusMessage::setSink([&status](const QString &text) { status << text; });
        // The sink refers to the local list above, so it must be removed on every way out,
        // including the early return of a failed check. Declared after the list, the guard runs
        // before the list is destroyed.
        const auto unhook = qScopeGuard([] { StatusMessage::setSink({}); });
        ScriptedDialogs dialogs;
        TFrm_Tool_Ayarlar w;
        w.show();
        QStringList texts;
        for (const QString &c : Settings::columns()) {
            QLineEdit *e = w.edit(c);
            // The charge codes must name the reserved stock cards, so they cannot take just any text.
            if (!e || e->validator() || c == QLatin1String("KurusFormat") || c == QLatin1String("HzmKod")
                || c == QLatin1String("ArzKod") || c == QLatin1String("BkmKod"))
                continue;
            // A line edit accepts 32767 characters unless told otherwise, so a field without its
            // own limit would keep all 400 and fail the next check. Ş takes two bytes in UTF-8,
            // while the column lengths count characters.
            e->setText(QString(400, u'Ş'));
            QVERIFY2(e->text().size() < 400, qPrintable(c));
            texts << c;
        }
        // Makes sure that the loop really tested fields and did not skip nearly all of them.
        QVERIFY(texts.size() >= 10);
        w.btnKaydet->click();
        QCOMPARE(dialogs.texts(), QStringList());
        QCOMPARE(w.result(), int(QDialog::Accepted));
        QCOMPARE(status, QStringList{QStringLiteral("Genel ayarlar kaydedildi.")});
        const QVariantMap saved = row(fx);
        // The stored text must be as long as the field allows and no shorter, which shows that the
        // limit fits in the column and that nothing was lost on the way.
        for (const QString &c : texts)
            QCOMPARE(saved.value(c).toString(), QString(w.edit(c)->maxLength(), u'Ş'));
        QCOMPARE(saved.value(QStringLiteral("SonEFaturaSeri")).toString().size(), 5);
    }

    void unsavedSettingsAskBeforeClosing()
    {
        VK_REQUIRE_DB();
        TestDb::Fixture fx;
        fx.install();
        fx.loginToCompany();
        Rights::load(fx.dm(), 1);
        ScriptedDialogs dialogs;
        TFrm_Tool_Ayarlar w;
        w.show();
        // A backup target being typed is saved with its own button: it does not count.
        w.txtTanimAdi->setText(QStringLiteral("Ofis"));
        w.reject();
        QVERIFY(dialogs.texts().isEmpty());
        QVERIFY(!w.isVisible());

        // A new window, because the first one has closed. Here a field of the settings row itself
        // is changed, which does count as unsaved.
        TFrm_Tool_Ayarlar again;
        again.show();
        again.edit(QStringLiteral("HzmAck"))->setText(QStringLiteral("Servis Bedeli"));
        // Cancel leaves the window open with its changes, so the same window can be asked again.
        dialogs.answer(Dialogs::Cancel);
        again.reject();
        QCOMPARE(dialogs.texts().size(), 1);
        QVERIFY(again.isVisible());
        dialogs.answer(Dialogs::Yes);
        again.reject();
        QVERIFY(!again.isVisible());
        // Yes does more than close: the row must hold the new text without a click on the save
        // button.
        QCOMPARE(row(fx).value(QStringLiteral("HzmAck")).toString(), QStringLiteral("Servis Bedeli"));
    }
};

VK_TEST(TestSettingsWindow)
#include "tst_SettingsWindow.moc"
