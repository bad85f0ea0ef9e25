/*
 * Tests the mail account window, the send window and MailAccounts::sendAs against a test database,
 * with SmtpPeer taking the mail where a message has to arrive. Each test builds its own
 * TestDb::Fixture, installs it and logs in to a company before it uses dm(), so no test counts on
 * accounts saved by another. Where mail is delivered, the peer is started first because the saved
 * account needs its port, and the test's certificate authority is entered as a workstation setting
 * before sending. ScriptedDialogs records the messages and gives the queued answers. Windows that
 * open inside a click are served by a whenShown callback registered before that click.
 */
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include "app/ProgramWindows.h"
#include "frame/Catalogue.h"
#include "frame/DataModule.h"
#include "frame/Db.h"
#include "frame/Rights.h"
#include "frame/TextHelpers.h"
#include "frame/ui/DataGrid.h"
#include "frame/ui/Desktop.h"
#include "frame/ui/LookupCombo.h"
#include "messaging/MailAccounts.h"
#include "messaging/ui/TFrm_EPosta_Ayarlar.h"
#include "messaging/ui/TFrm_EPosta_Gonder.h"
#include "reporting/ReportCatalog.h"
#include "reporting/engine/ReportData.h"
#include "reporting/ui/TFrm_Rpt_RaporList.h"
#include "support/ModalHelper.h"
#include "support/Screenshot.h"
#include "support/ScriptedDialogs.h"
#include "support/SmtpPeer.h"
#include "support/TestCa.h"
#include "support/TestDb.h"
#include "support/TestRegistry.h"

namespace {

// Runs the SQL on a fresh company query and returns its single value as text, which is why counts
// are compared with strings such as "0" and "1".
QString scalarText(TDataModul &dm, const QString &sql)
{
    return dm.newCompanyQuery().exec(sql).scalar().toString();
}

// Saves a sender account on 127.0.0.1 (the test's server).
void saveLocalAccount(TDataModul &dm, const QString &name, const QString &address, const QString &user,
                      const QString &password, int port, bool implicitTls = false)
{
    // Goes through MailAccounts::save and not through the account window, so a test can have an
    // account without passing the window's checks and messages.
    MailAccounts::Account a;
    a.senderName = name;
    a.address = address;
    a.user = user;
    a.password = password;
    a.host = QStringLiteral("127.0.0.1");
    a.port = port;
    // True goes with a peer that speaks TLS from the first byte. The default false is used for the
    // STARTTLS peer and for the port where nothing listens.
    a.useSsl = implicitTls;
    MailAccounts::save(dm, a);
}

// Fills six fields, of which name, password and port vary between the steps. chkSSL is left as it
// is, so a tick set by an earlier step is not undone here.
void fillAccount(TFrm_EPosta_Ayarlar &w, const QString &name, const QString &password, const QString &port)
{
    w.txtGonderenAdi->setText(name);
    w.txtEPostaAdi->setText(QStringLiteral("servis@asansor.example"));
    w.txtKullaniciAdi->setText(QStringLiteral("servis"));
    w.txtSifre->setText(password);
    w.txtSTMPSunucu->setText(QStringLiteral("127.0.0.1"));
    // setEditText puts free text into the editable box, so values that its list does not offer,
    // such as "abc" or "70000", reach the window's own check.
    w.cmbPort->setEditText(port);
}

} // namespace

// Qt Test runs the private slots in the order they are declared, after initTestCase. The class is
// declared in a .cpp file, so its moc output has to be included at the end of the file.
class TestMailWindows : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        // The dialog texts expected below are Turkish literals, so the Turkish catalogue is loaded
        // once before any window is built. The folder comes from VINKORAL_SOURCE_DIR.
        Catalogue::instance().load(qEnvironmentVariable("VINKORAL_SOURCE_DIR") + u'/', QStringLiteral("Turkish"));
    }

    // The account window stores user and password scrambled, never shows a stored password, keeps
    // it when the box is left empty, refuses bad ports and a sender name that another account has,
    // and does not delete the account of the automatic fault e-mail.
    void accountWindowKeepsThePasswordHidden()
    {
        VK_REQUIRE_DB();
        TestDb::Fixture fx;
        fx.install();
        fx.loginToCompany();
        TDataModul &dm = fx.dm();
        Rights::load(dm, 1);
        ScriptedDialogs dialogs;
        // Company queries run in the company's database while the accounts lie in the central one,
        // so the table name has to be qualified through central().
        const QString table = dm.central(QStringLiteral("eposta_ayarlar"));

        TFrm_EPosta_Ayarlar w;
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        // A new account starts with port 587 proposed.
        QCOMPARE(w.cmbPort->currentText(), QStringLiteral("587"));

        // Four ports that must be refused: no number, zero, a value above 65535 (the highest TCP
        // port) and a negative one. The messages are cleared in every pass, so the comparison
        // proves exactly one message per click.
        for (const QString &port : {QStringLiteral("abc"), QStringLiteral("0"), QStringLiteral("70000"), QStringLiteral("-25")}) {
            dialogs.clear();
            fillAccount(w, QStringLiteral("Servis"), QStringLiteral("gizli-Şifre1"), port);
            w.btnKaydet->click();
            QCOMPARE(dialogs.texts(), QStringList{QStringLiteral("STMP Port Giriniz!")});
        }
        // A host the send could not use.
        dialogs.clear();
        fillAccount(w, QStringLiteral("Servis"), QStringLiteral("gizli-Şifre1"), QStringLiteral("2525"));
        w.txtSTMPSunucu->setText(QStringLiteral("smtp sunucu/yerel"));
        w.btnKaydet->click();
        QCOMPARE(dialogs.texts(), QStringList{QStringLiteral("Geçersiz SMTP sunucusu: smtp sunucu/yerel")});
        // Five saves have been refused by now, four for the port and one for the host, and none of
        // them left a row behind.
        QCOMPARE(scalarText(dm, QStringLiteral("SELECT COUNT(*) FROM ") + table), QStringLiteral("0"));

        dialogs.clear();
        fillAccount(w, QStringLiteral("Servis"), QStringLiteral("gizli-Şifre1"), QStringLiteral("2525"));
        w.btnKaydet->click();
        QCOMPARE(dialogs.texts(), QStringList{});
        QCOMPARE(w.grdList->gridModel()->dataRowCount(), 1);
        QVERIFY(w.txtGonderenAdi->text().isEmpty()); // back to a new account
        const QString storedUser = scalarText(dm, QStringLiteral("SELECT KullaniciAdi FROM ") + table);
        const QString storedPassword = scalarText(dm, QStringLiteral("SELECT Sifre FROM ") + table);
        // Checked in the table itself, because the window and MailAccounts both hand out the
        // readable values.
        QVERIFY(storedUser != QStringLiteral("servis"));
        QVERIFY(!storedPassword.contains(QStringLiteral("gizli")));
        // Scrambling the stored text once more gives the typed password back, so the same function
        // serves both directions. The "Ş" checks that letters outside ASCII survive the round
        // trip.
        QCOMPARE(TextHelpers::scrambleCredential(storedPassword), QStringLiteral("gizli-Şifre1"));
        QCOMPARE(MailAccounts::findBySenderName(dm, QStringLiteral("Servis"))->password, QStringLiteral("gizli-Şifre1"));

        // Loaded for change: the user name as typed, the password box empty; saved as it is, the
        // stored password stays.
        emit w.grdList->rowActivated(0);
        // Loading gives the user name in readable form although the column holds it scrambled. The
        // password box stays empty, and that emptiness is what the next save takes as "unchanged".
        QCOMPARE(w.txtKullaniciAdi->text(), QStringLiteral("servis"));
        QVERIFY(w.txtSifre->text().isEmpty());
        QCOMPARE(w.cmbPort->currentText(), QStringLiteral("2525"));
        // SSL is the one thing changed before saving. UseSSL reading 1 afterwards proves that the
        // row was written, so the equal Sifre text means the password was kept and not that the
        // save did nothing.
        w.chkSSL->setChecked(true);
        w.btnKaydet->click();
        QCOMPARE(dialogs.texts(), QStringList{});
        QCOMPARE(scalarText(dm, QStringLiteral("SELECT Sifre FROM ") + table), storedPassword);
        QCOMPARE(scalarText(dm, QStringLiteral("SELECT UseSSL FROM ") + table), QStringLiteral("1"));

        // A new account needs a password; a sender name in use is refused by the server's key.
        fillAccount(w, QStringLiteral("servis"), QString(), QStringLiteral("587"));
        // The save before put the window back to a new account, so the empty password that passed
        // for the loaded account is refused now.
        w.btnKaydet->click();
        QCOMPARE(dialogs.texts(), QStringList{QStringLiteral("Kullanıcı Şifre Giriniz!")});
        dialogs.clear();
        // With a password the window's own checks pass and the insert reaches the server. "servis"
        // differs from the stored "Servis" only in the case of its first letter, and the key
        // counts both as one name.
        w.txtSifre->setText(QStringLiteral("x"));
        w.btnKaydet->click();
        QCOMPARE(dialogs.texts(), QStringList{TFrm_EPosta_Ayarlar::NameTakenMessage});
        QCOMPARE(scalarText(dm, QStringLiteral("SELECT COUNT(*) FROM ") + table), QStringLiteral("1"));

        // The account of the automatic fault e-mail stays.
        dm.newCompanyQuery().exec(QStringLiteral("UPDATE ") + dm.central(QStringLiteral("ayarlar"))
                                  + QStringLiteral(" SET ArizaEPostaGonder = 1, ArizaEPostaGonderen = 'Servis'"));
        dialogs.clear();
        // The row is chosen by its name and not by its position, so the step does not depend on
        // the list's order.
        w.grdList->selectWhere(QStringLiteral("GonderenAdi"), QStringLiteral("Servis"));
        w.btnSil->click();
        // A single warning and no question: the refusal comes before the user is asked to confirm.
        QCOMPARE(dialogs.shown.size(), 1);
        QCOMPARE(dialogs.shown.first().kind, int(Dialogs::Warning));
        QCOMPARE(scalarText(dm, QStringLiteral("SELECT COUNT(*) FROM ") + table), QStringLiteral("1"));
        saveScreenshot(&w, QStringLiteral("mail_accounts"));

        // Only the switch is turned off, and ArizaEPostaGonderen still names 'Servis'. The delete
        // goes through below, so an account is kept for being in use and not merely for being
        // named.
        dm.newCompanyQuery().exec(QStringLiteral("UPDATE ") + dm.central(QStringLiteral("ayarlar"))
                                  + QStringLiteral(" SET ArizaEPostaGonder = 0"));
        dialogs.clear();
        // The answer has to be queued before the click, because the question is asked while the
        // click is being handled.
        dialogs.answer(Dialogs::Yes);
        w.btnSil->click();
        QCOMPARE(dialogs.texts(), QStringList{QStringLiteral("E-Posta hesabını silmek istiyor musnuz?")});
        QCOMPARE(scalarText(dm, QStringLiteral("SELECT COUNT(*) FROM ") + table), QStringLiteral("0"));
        QCOMPARE(w.grdList->gridModel()->dataRowCount(), 0);
    }

    // From the report list a user mails the rendered report as a PDF to the customer through a
    // real SMTP server that requires STARTTLS.
    void reportListMailsThePdfThroughStartTls()
    {
        VK_REQUIRE_DB();
        TestCa ca;
        QVERIFY2(ca.ok(), qPrintable(ca.error()));
        SmtpPeer::Options o;
        // The options are complete before the peer is built from them. User and password are used
        // again for the saved account, so that the login matches what the peer expects.
        o.tls = SmtpPeer::Tls::StartTls;
        o.certificate = ca.serverCertificate();
        o.user = QStringLiteral("servis");
        o.password = QStringLiteral("gizli-Şifre1");
        SmtpPeer peer(o);
        QVERIFY2(peer.ok(), qPrintable(peer.error()));

        TestDb::Fixture fx;
        fx.install();
        fx.loginToCompany();
        TDataModul &dm = fx.dm();
        Rights::load(dm, 1);
        ProgramWindows::install();
        // The workstation trusts the test's certificate authority for its mail server.
        QVERIFY(fx.setWorkstationSetting(QStringLiteral("EPosta"), QStringLiteral("GuvenilenSertifika"), ca.caFile()));
        ScriptedDialogs dialogs;

        saveLocalAccount(dm, QStringLiteral("Servis Birimi"), QStringLiteral("servis@asansor.example"), o.user, o.password,
                         peer.port());
        dm.newCompanyQuery().exec(QStringLiteral("INSERT INTO cari (CariTip, CariKod, Unvani, YEPosta) "
                                                 "VALUES (0, 'C001', 'Çınar Apartmanı', 'yonetim@cinar.example')"));
        // Reads back the id of the customer inserted just before, the highest one in the table.
        const int customer = dm.newCompanyQuery().exec(QStringLiteral("SELECT MAX(CariId) FROM cari")).scalar().toInt();

        // A data set of one field and one row, handed over in memory, gives the report something
        // to print without running its own query.
        Report::DataSet set(QStringLiteral("Kullanici"), {QStringLiteral("KullaniciAdi")});
        set.addRow({QStringLiteral("admin")});
        TFrm_Rpt_RaporList list;
        // The list and the report added below use the same type, 143, so that the list can show
        // the report.
        list.setReportType(143);
        list.dataSets().add(set);
        // The recipient in the send window is taken from this customer's YEPosta, as the
        // comparison further down shows.
        list.setCustomerId(customer);
        const QString name = QStringLiteral("Kullanıcı Listesi");
        const int id = ReportCatalog::add(dm, name, 143);
        list.show();
        QVERIFY(QTest::qWaitForWindowExposed(&list));
        // The report was added before this call, so the list can find it by its id and make it the
        // current one, which enables the mail button.
        list.reload(id);
        QVERIFY(list.btnEPosta->isEnabled());

        QString subject, recipient;
        QStringList attachments;
        QString sender;
        // Registered before the click on the list's button, because that click does not return
        // until the send window is closed. The values are copied out by reference and compared
        // after it, when the window is gone.
        whenShown<TFrm_EPosta_Gonder>([&](TFrm_EPosta_Gonder *w) {
            subject = w->txtKonu->text();
            recipient = w->txtKime->text();
            attachments = w->attachments();
            sender = w->cmbGonderen->currentText(); // the one account is chosen
            w->txtBilgi->setText(QStringLiteral("muhasebe@asansor.example"));
            w->txtMesaj->setPlainText(QStringLiteral("Sayın yetkili,\nAylık raporunuz ektedir. İyi çalışmalar."));
            saveScreenshot(w, QStringLiteral("mail_send"));
            w->btnEPosta->click();
        });
        list.btnEPosta->click();

        QCOMPARE(subject, name);
        QCOMPARE(recipient, QStringLiteral("yonetim@cinar.example"));
        QCOMPARE(sender, QStringLiteral("Servis Birimi"));
        QCOMPARE(attachments.size(), 1);
        // The PDF is written to the export folder below the fixture's own home, not into a folder
        // of the user who runs the tests.
        QVERIFY(attachments.first().startsWith(QDir(fx.home()).filePath(QStringLiteral("export/"))));
        QCOMPARE(dialogs.texts(), QStringList{TFrm_EPosta_Gonder::DoneMessage});

        // The peer handles the connection on its own time, so the test waits up to 10 seconds for
        // one message before it reads the list.
        QVERIFY2(peer.waitForMessages(1, 10000), qPrintable(peer.log()));
        const SmtpPeer::Received m = peer.messages().first();
        QCOMPARE(m.mailFrom, QStringLiteral("servis@asansor.example"));
        // The envelope holds both people: first the address from txtKime, then the copy entered in
        // txtBilgi.
        QCOMPARE(m.rcptTo, (QStringList{QStringLiteral("yonetim@cinar.example"), QStringLiteral("muhasebe@asansor.example")}));
        QCOMPARE(m.subject, name);
        QVERIFY(m.body.contains(QStringLiteral("İyi çalışmalar.")));
        QCOMPARE(m.attachments.size(), 1);
        QVERIFY(m.attachments.first().fileName.endsWith(QStringLiteral(".pdf")));
        QVERIFY(m.attachments.first().bytes.startsWith("%PDF-"));
        QFile pdf(attachments.first());
        QVERIFY(pdf.open(QIODevice::ReadOnly));
        // Comparing the received bytes with the file on disk shows that encoding the attachment
        // for mail and decoding it again lost nothing.
        QCOMPARE(m.attachments.first().bytes, pdf.readAll());
        // One attempt means the first login was accepted and was not repeated.
        QCOMPARE(peer.authAttempts(), 1);
    }

    // The automatic fault e-mail sends from the account the settings name, over implicit TLS when
    // the account says so; an unknown name fails with the reason.
    void senderFoundByItsName()
    {
        VK_REQUIRE_DB();
        TestCa ca;
        SmtpPeer::Options o;
        o.tls = SmtpPeer::Tls::Implicit;
        o.certificate = ca.serverCertificate();
        QVERIFY2(ca.ok(), qPrintable(ca.error()));
        o.user = QStringLiteral("ariza");
        // The "@" and ";" check that such characters come through storing, reading back and the
        // login unchanged.
        o.password = QStringLiteral("p@ss;word");
        SmtpPeer peer(o);
        QVERIFY2(peer.ok(), qPrintable(peer.error()));
        TestDb::Fixture fx;
        fx.install();
        fx.loginToCompany();
        TDataModul &dm = fx.dm();
        // The workstation trusts the test's certificate authority for its mail server.
        QVERIFY(fx.setWorkstationSetting(QStringLiteral("EPosta"), QStringLiteral("GuvenilenSertifika"), ca.caFile()));

        saveLocalAccount(dm, QStringLiteral("Arıza Bildirim"), QStringLiteral("ariza@asansor.example"), o.user, o.password,
                         peer.port(), true);

        // The message carries no sender. sendAs takes address and name from the account, which the
        // checks on mailFrom and fromHeader confirm.
        Mail::Message m;
        m.to = {QStringLiteral("teknik@asansor.example")};
        m.subject = QStringLiteral("Tesis için 3. arıza kaydı");
        m.body = QStringLiteral("Gül Apartmanı A Blok\rSon 30 günde 3 arıza.");
        // The blanks around the name are deliberate: the lookup must ignore them, since the
        // account was saved without them.
        const Mail::SendResult sent = MailAccounts::sendAs(dm, QStringLiteral(" Arıza Bildirim "), m);
        QVERIFY2(sent.ok, qPrintable(sent.error));
        QVERIFY2(peer.waitForMessages(1, 10000), qPrintable(peer.log()));
        QCOMPARE(peer.messages().first().mailFrom, QStringLiteral("ariza@asansor.example"));
        QVERIFY(peer.messages().first().fromHeader.contains(QStringLiteral("Arıza Bildirim")));

        // No account has this name. The failure comes back in the result, with the name in its
        // text, and the peer's count stays at 1, so no other account was used in its place.
        const Mail::SendResult unknown = MailAccounts::sendAs(dm, QStringLiteral("Muhasebe"), m);
        QVERIFY(!unknown.ok);
        QVERIFY(unknown.error.contains(QStringLiteral("Muhasebe")));
        QCOMPARE(peer.messages().size(), 1);
    }

    // The send window checks every address before it connects, says why a send failed and stays
    // open, and never starts a program from the attachment list.
    void sendWindowChecksBeforeConnecting()
    {
        VK_REQUIRE_DB();
        TestDb::Fixture fx;
        fx.install();
        fx.loginToCompany();
        TDataModul &dm = fx.dm();
        Rights::load(dm, 1);
        ScriptedDialogs dialogs;

        // No account chosen.
        {
            // Built before any account exists, so the sender box has nothing to choose. The inner
            // block destroys this window before the account is saved; the next one is built
            // afterwards and finds it.
            TFrm_EPosta_Gonder w(nullptr, {{QStringLiteral("Kime"), QStringLiteral("a@b.example")}});
            w.show();
            w.btnEPosta->click();
            QCOMPARE(dialogs.shown.size(), 1);
            QVERIFY(dialogs.shown.first().text.startsWith(TFrm_EPosta_Gonder::FailureMessage));
        }

        // Nobody listens on the account's port: the message is refused before that when it is wrong,
        // and the failure names the reason when it is right.
        saveLocalAccount(dm, QStringLiteral("Servis"), QStringLiteral("servis@asansor.example"), QStringLiteral("servis"),
                         QStringLiteral("gizli"), 1); // nothing listens there

        TFrm_EPosta_Gonder w;
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QCOMPARE(w.cmbGonderen->currentText(), QStringLiteral("Servis"));
        // One row per refused message: recipient, copy, subject and the piece of text the warning
        // must contain. Separators alone count as no recipient, one bad address stops the message
        // although the other is right, and a line break in the copy field must not become a Bcc
        // header of its own.
        const struct
        {
            QString to, cc, subject, expected;
        } refused[] = {
            {QString(), QString(), QStringLiteral("Konu"), QStringLiteral("Alıcı")},
            {QStringLiteral(" ; , "), QString(), QStringLiteral("Konu"), QStringLiteral("Alıcı")},
            {QStringLiteral("a@b.example; yanlis adres"), QString(), QStringLiteral("Konu"), QStringLiteral("yanlis adres")},
            {QStringLiteral("a@b.example"), QStringLiteral("c@d.example\r\nBcc: x@y.example"), QStringLiteral("Konu"),
             QStringLiteral("Geçersiz")},
        };
        for (const auto &r : refused) {
            dialogs.clear();
            w.txtKime->setText(r.to);
            w.txtBilgi->setText(r.cc);
            w.txtKonu->setText(r.subject);
            w.btnEPosta->click();
            QCOMPARE(dialogs.shown.size(), 1);
            QVERIFY2(dialogs.shown.first().text.contains(r.expected), qPrintable(dialogs.shown.first().text));
            // The kind tells where the refusal came from. A warning is raised by the window's
            // checks before it connects; the unreachable server further down gives an error.
            QCOMPARE(dialogs.shown.first().kind, int(Dialogs::Warning));
        }
        // A subject with a line break never reaches a header.
        dialogs.clear();
        w.txtKime->setText(QStringLiteral("a@b.example"));
        // The last refused row left its bad copy address in the box. Without clearing it, the
        // warning could come from there and not from the subject.
        w.txtBilgi->clear();
        w.txtKonu->setText(QStringLiteral("Rapor\nBcc: x@y.example"));
        w.btnEPosta->click();
        QCOMPARE(dialogs.shown.size(), 1);
        QCOMPARE(dialogs.shown.first().kind, int(Dialogs::Warning));

        // Right, but the server cannot be reached: the error says so and the window stays open.
        dialogs.clear();
        w.txtKonu->setText(QStringLiteral("Rapor"));
        w.btnEPosta->click();
        QCOMPARE(dialogs.shown.size(), 1);
        QCOMPARE(dialogs.shown.first().kind, int(Dialogs::Error));
        QVERIFY(dialogs.shown.first().text.startsWith(TFrm_EPosta_Gonder::FailureMessage));
        // The fixed sentence alone would be exactly this long, so a longer text means a reason
        // follows it. The next check makes sure that this reason does not carry the password.
        QVERIFY(dialogs.shown.first().text.size() > TFrm_EPosta_Gonder::FailureMessage.size());
        QVERIFY(!dialogs.shown.first().text.contains(QStringLiteral("gizli")));
        QVERIFY(w.isVisible());

        // A double click on an attachment opens documents with their program, never a program.
        QStringList opened;
        // setOpener returns the opener it replaces. This one records paths in a local list, so the
        // previous one has to be put back before the test ends, or later calls would write to a
        // list that no longer exists.
        const Desktop::Opener previous = Desktop::setOpener([&](const QUrl &url) {
            opened << url.toLocalFile();
            return true;
        });
        QTemporaryDir dir;
        // A script behind a double ending, a program under a plain .pdf name and a real PDF whose
        // name has a blank and a Turkish letter.
        const QString script = dir.filePath(QStringLiteral("fatura.pdf.sh"));
        const QString elf = dir.filePath(QStringLiteral("rapor.pdf"));
        const QString pdf = dir.filePath(QStringLiteral("Bakım Raporu.pdf"));
        // The second and third file both end in .pdf, so the name cannot tell them apart and the
        // content has to be looked at. The ELF literal is split after "\x7f" because the "E" would
        // otherwise be read as another hex digit; 7 is the number of bytes in it.
        for (const auto &[path, bytes] : {std::pair{script, QByteArray("#!/bin/sh\necho\n")},
                                          std::pair{elf, QByteArray("\x7f" "ELF\x02\x01\x01", 7) + QByteArray(64, '\0')},
                                          std::pair{pdf, QByteArray("%PDF-1.4\n%%EOF\n")}}) {
            QFile f(path);
            // The file is closed when f goes out of scope at the end of the pass, so the bytes are
            // on disk before the first double click.
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(bytes);
        }
        for (const QString &path : {script, elf, pdf}) {
            w.lstEkler->clear();
            w.lstEkler->addItem(path);
            w.lstEkler->setCurrentRow(0);
            emit w.lstEkler->itemDoubleClicked(w.lstEkler->item(0));
        }
        Desktop::setOpener(previous);
        // Comparing the whole list shows both that the PDF was opened and that the other two were
        // not.
        QCOMPARE(opened, QStringList{pdf});
    }
};

VK_TEST(TestMailWindows)
#include "tst_MailWindows.moc"
