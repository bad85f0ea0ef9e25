/*
 * Tests the composing of e-mails and their delivery over SMTP. The first test class works on
 * strings and bytes alone: it runs address lists, header encoders and whole messages through Mail
 * and undoes the encodings with the strict helpers of the anonymous namespace, which fail where a
 * forgiving reader would not. The second one makes its certificates and one attachment file once,
 * in initTestCase(), and shares them between its tests. Tests that need a server start an
 * SmtpPeer, send to it with Mail::send() and compare what the peer recorded with what went in.
 */
#include <QDir>
#include <QFile>
#include <QLocale>
#include <QRegularExpression>
#include <QStringDecoder>
#include <QTemporaryDir>
#include <QTest>
#include <QTimeZone>

#include "messaging/MailMessage.h"
#include "messaging/SmtpClient.h"
#include "support/SmtpPeer.h"
#include "support/TestCa.h"
#include "support/TestRegistry.h"

namespace {

// Serves as sender, as login name on both sides of the SMTP tests, and again as a literal in the
// expected Reply-To, From and receipt headers, which have to change along with it.
const QString Sender = QStringLiteral("servis@koral.com.tr");
const QString SenderName = QStringLiteral("Koral Asansör Servis");
// Ş, ğ, İ and the long dash are all outside Latin-1, so the text cannot reach a header without
// being encoded as UTF-8.
const QString TurkishSubject = QStringLiteral("Şubat ayı bakım raporu – Çağrı İğdır");

// A message that passes Mail::check() as it stands. Tests that expect a refusal change a field of
// it, so that the error can be put down to that change.
Mail::Message basicMessage()
{
    Mail::Message m;
    m.from = Sender;
    m.to = QStringList{QStringLiteral("musteri@example.com")};
    m.subject = QStringLiteral("Rapor");
    m.body = QStringLiteral("Merhaba");
    return m;
}

// The header section of a composed message, one entry per header with its folds undone.
QStringList unfoldedHeaders(const QByteArray &data)
{
    const QString head = QString::fromLatin1(data.left(data.indexOf("\r\n\r\n")));
    QStringList headers;
    for (const QString &line : head.split(QStringLiteral("\r\n"))) {
        // Unfolding takes away the CRLF but keeps the blank that starts the continuation: "A:
        // b\r\n c" becomes "A: b c". The first line has to be a header, as a continuation needs an
        // entry to be added to.
        if (line.startsWith(u' ') || line.startsWith(u'\t'))
            headers.last() += line;
        else
            headers << line;
    }
    return headers;
}

// Every line ends with CRLF (no lone CR or LF) and none is longer than `limit`; the first
// offending line otherwise.
QString badLine(const QByteArray &data, int limit)
{
    // Once all CRLF pairs are gone, any CR or LF still there had no partner: "a\r\r\nb" leaves
    // "a\rb". The copies are needed because replace() works in place and `data` is const.
    if (QByteArray(data).replace("\r\n", "").contains('\r') || QByteArray(data).replace("\r\n", "").contains('\n'))
        return QStringLiteral("a lone CR or LF");
    for (const QByteArray &line : data.split('\n')) {
        // Splitting at LF leaves the CR at the end of each line, hence the minus one: 76
        // characters plus CR have size 77 and still pass a limit of 76. The piece after the last
        // CRLF is empty and passes too. Callers that test a fragment add a CRLF of their own so
        // that this count holds.
        if (line.size() - 1 > limit)
            return QString::fromLatin1(line);
    }
    return {};
}

// The text of encoded words, failing when one of them is not whole UTF-8 on its own.
std::optional<QString> decodeWords(const QString &value)
{
    // Anchored at both ends, so a token that is partly plain text does not match, and neither does
    // a word with an empty payload.
    static const QRegularExpression Word(QStringLiteral("^=\\?UTF-8\\?B\\?([A-Za-z0-9+/=]+)\\?=$"));
    QString text;
    // Blanks between encoded words belong to the folding and are dropped, as mail readers do. A
    // blank of the text itself must therefore be inside a word, or the decoded text comes out
    // shorter than the original.
    for (const QString &token : value.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts)) {
        const QRegularExpressionMatch m = Word.match(token);
        if (!m.hasMatch())
            return std::nullopt;
        // A new stateless decoder for each word carries no half character over to the next. If a
        // two-byte letter were cut between two words, both halves would count as errors, though
        // the joined bytes would be fine.
        QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
        // The decoder's call gives a lazy result; the conversion to QString is what decodes.
        // Storing it with `auto` would leave hasError() below with nothing to report yet.
        const QString part = utf8(QByteArray::fromBase64(m.captured(1).toLatin1()));
        if (utf8.hasError())
            return std::nullopt;
        text += part;
    }
    return text;
}

// The value of a percent-encoded RFC 2231 section, failing when it is not whole UTF-8 on its own.
std::optional<QString> decodeSection(const QByteArray &value)
{
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    // "%C5%9F" gives ş, while "%C5" alone is half a character and makes the result std::nullopt.
    const QString text = utf8(QByteArray::fromPercentEncoding(value));
    if (utf8.hasError())
        return std::nullopt;
    return text;
}

} // namespace

// Addresses, checks and the composed message, without a network.
class TestMailMessage : public QObject
{
    Q_OBJECT
private slots:
    void addressLists_data()
    {
        // Qt Test runs addressLists() once per row. An empty `error` marks a valid message;
        // `envelope` is looked at only then, so the empty lists in the refused rows are just
        // fillers.
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("to");
        QTest::addColumn<QString>("cc");
        QTest::addColumn<QString>("bcc");
        QTest::addColumn<QStringList>("envelope");
        QTest::addColumn<QString>("error");
        const QString ali = QStringLiteral("ali@firma.com.tr");
        const QString veli = QStringLiteral("veli@firma.com.tr");
        const QString ayse = QStringLiteral("ayse@example.com");
        const QString invalid = QStringLiteral("Geçersiz e-posta adresi: ");
        const QString noRecipient = QStringLiteral("Alıcı (Kime) e-posta adresi giriniz!");

        QTest::newRow("comma, semicolon and blanks separate")
            << Sender << " ali@firma.com.tr ,veli@firma.com.tr;ayse@example.com " << "" << ""
            << QStringList{ali, veli, ayse} << "";
        QTest::newRow("empty entries are skipped") << Sender << ";, ali@firma.com.tr ,,;" << "" << "" << QStringList{ali} << "";
        QTest::newRow("copies join the envelope once, domains in any case")
            << Sender << "ali@firma.com.tr" << "veli@firma.com.tr; ali@FIRMA.com.tr" << "ayse@example.com, veli@firma.com.tr"
            << QStringList{ali, veli, ayse} << "";
        // Just the label with the Turkish letters is converted; "com" and "tr" are ASCII already
        // and stay as they are.
        QTest::newRow("international domain goes in its ASCII form")
            << Sender << "ali@çağrı.com.tr" << "" << "" << QStringList{QStringLiteral("ali@xn--ar-3ia9t9c.com.tr")} << "";
        QTest::newRow("only separators is no recipient") << Sender << " ;, " << "" << "" << QStringList{} << noRecipient;
        QTest::newRow("a copy alone is no recipient") << Sender << "" << ali << ayse << QStringList{} << noRecipient;
        QTest::newRow("no sender") << " " << ali << "" << "" << QStringList{} << "Gönderen e-posta adresi giriniz!";
        QTest::newRow("sender without a domain") << "muhasebe" << ali << "" << "" << QStringList{} << invalid + "muhasebe";
        QTest::newRow("blank inside") << Sender << "ali veli@firma.com.tr" << "" << "" << QStringList{}
                                      << invalid + "ali veli@firma.com.tr";
        QTest::newRow("name with angle brackets") << Sender << "Ali <ali@firma.com.tr>" << "" << "" << QStringList{}
                                                  << invalid + "Ali <ali@firma.com.tr>";
        // A line break is not a separator. The whole string counts as one address and is refused
        // with its break intact, instead of being split or trimmed into something acceptable.
        QTest::newRow("a line break that would add a header")
            << Sender << "ali@firma.com.tr\r\nBcc: gizli@example.com" << "" << "" << QStringList{}
            << invalid + "ali@firma.com.tr\r\nBcc: gizli@example.com";
        QTest::newRow("quoted local part") << Sender << "\"ali\"@firma.com.tr" << "" << "" << QStringList{}
                                           << invalid + "\"ali\"@firma.com.tr";
        QTest::newRow("no dot in the domain") << Sender << "ali@localhost" << "" << "" << QStringList{} << invalid + "ali@localhost";
        QTest::newRow("two at signs") << Sender << "ali@veli@firma.com.tr" << "" << "" << QStringList{}
                                      << invalid + "ali@veli@firma.com.tr";
        QTest::newRow("doubled dot") << Sender << "ali..veli@firma.com.tr" << "" << "" << QStringList{}
                                     << invalid + "ali..veli@firma.com.tr";
        QTest::newRow("domain label starting with a hyphen") << Sender << "ali@-firma.com.tr" << "" << "" << QStringList{}
                                                             << invalid + "ali@-firma.com.tr";
        // The message quotes the bad entry alone, not the list it stands in, and blind copies are
        // checked like the other recipients.
        QTest::newRow("invalid blind copy is named") << Sender << ali << "" << "veli@firma.com.tr; gizli@" << QStringList{}
                                                     << invalid + "gizli@";
    }
    void addressLists()
    {
        QFETCH(QString, from);
        QFETCH(QString, to);
        QFETCH(QString, cc);
        QFETCH(QString, bcc);
        QFETCH(QStringList, envelope);
        QFETCH(QString, error);
        Mail::Message m = basicMessage();
        m.from = from;
        // The list as typed goes in as a single element, so splitting it at commas and semicolons
        // is left to Mail.
        m.to = QStringList{to};
        m.cc = QStringList{cc};
        m.bcc = QStringList{bcc};
        // check() gives no value for a valid message, which value_or() turns into the empty string
        // of the valid rows. One comparison thus covers both outcomes.
        QCOMPARE(Mail::check(m).value_or(QString()), error);
        if (error.isEmpty())
            QCOMPARE(Mail::envelopeRecipients(m), envelope);
    }

    // Nothing of the data may end a header line; compose refuses what check() refuses.
    void refusedContent_data()
    {
        QTest::addColumn<QString>("subject");
        QTest::addColumn<QString>("fromName");
        QTest::addColumn<QString>("attachment");
        QTest::addColumn<QString>("error");
        // Relies on this folder not existing below the temporary path, so that the file cannot be
        // opened.
        const QString missing = QDir::tempPath() + QStringLiteral("/vinkoral-yok/rapor.pdf");
        QTest::newRow("line feed in the subject") << "Rapor\nBcc: gizli@example.com" << "" << "" << "Konu satır sonu içeremez!";
        QTest::newRow("carriage return in the subject") << "Rapor\rX-Priority: 1" << "" << "" << "Konu satır sonu içeremez!";
        QTest::newRow("line break in the sender's name") << "Rapor" << "Koral\r\nBcc: gizli@example.com" << ""
                                                         << "Gönderen adı satır sonu içeremez!";
        QTest::newRow("missing attachment") << "Rapor" << "" << missing << "Ek dosya okunamadı: " + missing;
        // The path exists here, unlike in the row above, so a test for existence alone would not
        // be enough to refuse it.
        QTest::newRow("a folder as attachment") << "Rapor" << "" << QDir::tempPath()
                                                << "Ek dosya okunamadı: " + QDir::tempPath();
    }
    void refusedContent()
    {
        QFETCH(QString, subject);
        QFETCH(QString, fromName);
        QFETCH(QString, attachment);
        QFETCH(QString, error);
        Mail::Message m = basicMessage();
        m.subject = subject;
        m.fromName = fromName;
        // An empty column means no attachment. Adding it anyway would put an empty path in the
        // list and could bring up the attachment error in the rows about line breaks.
        if (!attachment.isEmpty())
            m.attachments << attachment;
        QCOMPARE(Mail::check(m).value_or(QString()), error);
        QString why;
        // compose() is called without acting on check() first: it has to return no value by itself
        // and report the same words through `why`.
        QVERIFY(!Mail::compose(m, QDateTime::currentDateTime(), &why));
        QCOMPARE(why, error);
    }

    void encodedHeaderText_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("displayName");
        QTest::addColumn<bool>("staysPlain");
        // 29 characters times 5, less the trailing blank, are 144. With the 9 of "Subject: " that
        // makes 153, one more than two lines of 76 can hold, so the text needs at least two folds.
        const QString longAscii = QStringLiteral("Aylik bakim raporu ve ekleri ").repeated(5).trimmed();
        QTest::newRow("plain ASCII stays") << "Aylik bakim raporu" << false << true;
        QTest::newRow("long plain ASCII is folded at its blanks") << longAscii << false << true;
        QTest::newRow("Turkish letters and a dash") << TurkishSubject << false << false;
        // The text ends with a blank, which has to survive the encoding as well, because the
        // decoded text is compared without trimming.
        QTest::newRow("long Turkish text") << (TurkishSubject + u' ').repeated(4) << false << false;
        // ş takes 2 bytes in UTF-8 and the lift sign 4, so 25 pairs are 150 bytes or 200 base64
        // characters, too many for one line. A cut made by counting bytes could land inside a
        // character, and one made by counting QChars could part the surrogate pair of the sign.
        QTest::newRow("four-byte letters across every boundary")
            << QStringLiteral("ş🛗").repeated(25) << false << false;
        // Pure ASCII, yet it may not stay plain: a reader would decode it and show something other
        // than what was typed.
        QTest::newRow("text that looks like an encoded word") << "=?UTF-8?B?SGk=?=" << false << false;
        QTest::newRow("a name of plain words") << "Koral Asansor Servis" << true << true;
        // A bare comma in an address header separates two addresses, so the name would fall apart
        // if it were left as it is.
        QTest::newRow("a name with a comma is encoded") << "Koral, Ltd" << true << false;
        QTest::newRow("a Turkish name") << SenderName << true << false;
    }
    void encodedHeaderText()
    {
        QFETCH(QString, text);
        QFETCH(bool, displayName);
        QFETCH(bool, staysPlain);
        const QByteArray prefix = displayName ? "From: " : "Subject: ";
        // The encoders are told how much of the first line is taken already, 6 characters for
        // "From: " and 9 for "Subject: ". The line check below therefore runs on the prefix and
        // the encoded text together.
        const QByteArray encoded = displayName ? Mail::encodeDisplayName(text, int(prefix.size()))
                                               : Mail::encodeHeaderText(text, int(prefix.size()));
        const QString line = badLine(prefix + encoded + "\r\n", 76);
        QVERIFY2(line.isEmpty(), qPrintable(line));
        // Just the CRLFs are removed. For text that stays plain the result must equal the input,
        // which proves that folds were put before blanks already present and that no blank was
        // added or lost.
        const QString unfolded = QString::fromLatin1(QByteArray(encoded).replace("\r\n", ""));
        if (staysPlain) {
            QCOMPARE(unfolded, text);
            return;
        }
        const std::optional<QString> decoded = decodeWords(unfolded);
        QVERIFY2(decoded, qPrintable(unfolded));
        QCOMPARE(*decoded, text);
    }

    void filenameParameters_data()
    {
        QTest::addColumn<QString>("fileName");
        QTest::addColumn<QString>("fallback");
        QTest::addColumn<bool>("split"); // into numbered sections
        QTest::newRow("short Turkish name") << "Şubat raporu.pdf" << "Subat raporu.pdf" << false;
        // Quotes would end the quoted fall-back early and turn into underscores. The semicolon can
        // stay, since it has no meaning inside the quotes.
        QTest::newRow("signs that end a parameter") << "rapor \"son\"; 2.pdf" << "rapor _son_; 2.pdf" << false;
        // The fall-back is cut to 60 characters, 56 of the name and 4 for ".pdf". With the leading
        // blank, filename=" and the closing quote its line has 72, within the 76 checked in the
        // test.
        QTest::newRow("long Turkish name in sections, fall-back cut before the extension")
            << "İğdır Çağrı Asansör Bakım Sözleşmesi ve Şubat ayı periyodik kontrol raporu.pdf"
            << "Igdir Cagri Asansor Bakim Sozlesmesi ve Subat ayi periyo.pdf" << true;
        // The lift sign is two QChars but one character, and the fall-back has one underscore for
        // it, not two.
        QTest::newRow("four-byte letters across every boundary") << QStringLiteral("ğ🛗").repeated(12) + ".bin"
                                                                 << QStringLiteral("g_").repeated(12) + ".bin" << true;
    }
    void filenameParameters()
    {
        QFETCH(QString, fileName);
        QFETCH(QString, fallback);
        QFETCH(bool, split);
        const QByteArray parameters = Mail::filenameParameters(fileName);
        // The parameters are measured where they stand in a message, on continuation lines whose
        // leading blank counts towards the 76.
        const QString line = badLine("Content-Disposition: attachment;\r\n " + parameters + "\r\n", 76);
        QVERIFY2(line.isEmpty(), qPrintable(line));

        // Takes both filename*= and the numbered filename*0*=, filename*1*= and so on. Group 2
        // holds the number and stays empty for the unnumbered form; group 3 is the encoded value.
        static const QRegularExpression Parameter(QStringLiteral("^(filename\\*(?:(\\d+)\\*)?)=(.*)$"));
        QString name;
        QString ascii;
        int seen = 0;
        for (QString p : QString::fromLatin1(parameters).split(QStringLiteral(";\r\n "))) {
            if (p.startsWith(QLatin1String("filename=\""))) {
                // filename=" has 10 characters and the closing quote makes 11: for
                // filename="a.pdf", 16 long, this takes 5 characters from position 10, a.pdf.
                ascii = p.mid(10, p.size() - 11);
                continue;
            }
            const QRegularExpressionMatch m = Parameter.match(p);
            QVERIFY2(m.hasMatch(), qPrintable(p));
            QString value = m.captured(3);
            // The charset prefix UTF-8'' (7 characters) stands once, in the unnumbered form or in
            // section 0. If a later section repeated it, it would end up in the name and fail the
            // comparison at the end.
            if (m.captured(2).isEmpty() || m.captured(2) == QLatin1String("0")) {
                QVERIFY2(value.startsWith(QLatin1String("UTF-8''")), qPrintable(p));
                value = value.mid(7);
            }
            // Sections have to come as 0, 1, 2 without a gap or a swap. `seen` remains 0 for the
            // unnumbered form, so the comparison with `split` below can tell the two apart.
            if (!m.captured(2).isEmpty())
                QCOMPARE(m.captured(2).toInt(), seen++);
            // Each section is whole characters: readers that decode sections one by one still work.
            const std::optional<QString> decoded = decodeSection(value.toLatin1());
            QVERIFY2(decoded, qPrintable(p));
            name += *decoded;
        }
        QCOMPARE(name, fileName);
        QCOMPARE(seen > 1, split);
        QCOMPARE(ascii, fallback);
    }

    // Priority and read receipt as headers; the date in English whatever the locale; CRLF only.
    void composedHeaders_data()
    {
        QTest::addColumn<int>("priority");
        QTest::addColumn<bool>("readReceipt");
        QTest::addColumn<QDateTime>("date");
        QTest::addColumn<QStringList>("expected");
        QTest::addColumn<QStringList>("absent");
        // The offset is given in seconds: 3 * 3600 has to appear as +0300.
        QTest::newRow("highest, with read receipt")
            << int(Mail::Priority::Highest) << true << QDateTime(QDate(2026, 2, 3), QTime(14, 5, 9), QTimeZone(3 * 3600))
            << QStringList{"Date: Tue, 03 Feb 2026 14:05:09 +0300", "X-Priority: 1 (Highest)", "Importance: High",
                           "Disposition-Notification-To: servis@koral.com.tr"}
            << QStringList{};
        // The minus covers hours and minutes together: -(10800 + 1800) is -12600 seconds, written
        // -0330. The date lies one second before midnight at year's end, so a conversion to UTC
        // would show in the day, the month and the year.
        QTest::newRow("normal, no read receipt")
            << int(Mail::Priority::Normal) << false << QDateTime(QDate(2026, 12, 31), QTime(23, 59, 59), QTimeZone(-(3 * 3600 + 1800)))
            << QStringList{"Date: Thu, 31 Dec 2026 23:59:59 -0330", "X-Priority: 3 (Normal)", "Importance: Normal"}
            << QStringList{"Disposition-Notification-To:"};
        QTest::newRow("lowest")
            << int(Mail::Priority::Lowest) << false << QDateTime(QDate(2026, 5, 1), QTime(8, 0), QTimeZone(0))
            << QStringList{"Date: Fri, 01 May 2026 08:00:00 +0000", "X-Priority: 5 (Lowest)", "Importance: Low"}
            << QStringList{"Disposition-Notification-To:"};
    }
    void composedHeaders()
    {
        QFETCH(int, priority);
        QFETCH(bool, readReceipt);
        QFETCH(QDateTime, date);
        QFETCH(QStringList, expected);
        QFETCH(QStringList, absent);
        const QLocale previous;
        // With a Turkish default locale, day and month names would come out in Turkish if the date
        // were formatted with the default, and the expected "Tue, 03 Feb" would not be found.
        QLocale::setDefault(QLocale(QLocale::Turkish, QLocale::Turkey));
        Mail::Message m = basicMessage();
        m.fromName = SenderName;
        m.cc = QStringList{QStringLiteral("bilgi@example.com")};
        m.bcc = QStringList{QStringLiteral("gizli@example.com")};
        m.subject = TurkishSubject;
        // Holds a lone CR, a lone LF and a CRLF pair. Each must arrive as one line end; the pair
        // may not be doubled.
        m.body = QStringLiteral("Birinci satır\rİkinci satır\nÜçüncü satır\r\nSon");
        m.priority = Mail::Priority(priority);
        m.readReceipt = readReceipt;
        QString why;
        const std::optional<QByteArray> data = Mail::compose(m, date, &why);
        // Put back before the first check, because a failing QVERIFY2 returns from the function at
        // once and would leave the Turkish locale to the tests that follow.
        QLocale::setDefault(previous);
        QVERIFY2(data, qPrintable(why));

        const QString line = badLine(*data, 76);
        QVERIFY2(line.isEmpty(), qPrintable(line));
        const QStringList headers = unfoldedHeaders(*data);
        // Expected headers are compared as whole unfolded entries, so it does not matter where
        // compose() folded them. The absent ones are just names and are searched for in the raw
        // bytes.
        for (const QString &header : expected)
            QVERIFY2(headers.contains(header), qPrintable(header + u'\n' + headers.join(u'\n')));
        for (const QString &header : absent)
            QVERIFY2(!data->contains(header.toLatin1()), qPrintable(header));
        QVERIFY(headers.contains(QStringLiteral("Reply-To: servis@koral.com.tr")));
        QVERIFY(headers.contains(QStringLiteral("Cc: bilgi@example.com")));
        // The body is base64, whose alphabet has no @, so a hit could only come from the headers.
        QVERIFY(!data->contains("gizli@"));
        // The typed line ends of any kind arrive as CRLF.
        const qsizetype bodyStart = data->indexOf("\r\n\r\n") + 4;
        // Without attachments everything after the blank line is the encoded body, and
        // fromBase64() skips the line ends between its lines.
        QCOMPARE(QString::fromUtf8(QByteArray::fromBase64(data->mid(bodyStart))),
                 QStringLiteral("Birinci satır\r\nİkinci satır\r\nÜçüncü satır\r\nSon"));
    }
};

// Sending to a real SMTP server on 127.0.0.1, with certificates of a throwaway authority.
class TestMailSend : public QObject
{
    Q_OBJECT

    TestCa m_ca;
    // All three are filled in initTestCase(). m_otherHost comes from the same authority as
    // m_trusted but names another host, so it separates a check of the host name from a check of
    // the issuer.
    TestCa::Certificate m_trusted;
    TestCa::Certificate m_untrusted;
    TestCa::Certificate m_otherHost;
    // A member, so that the folder and the attachment in it last for all tests; it is removed
    // together with the object.
    QTemporaryDir m_files;
    QString m_attachment;
    QByteArray m_attachmentBytes;

    // The client's side of a connection. The default password has to match the one in
    // peerOptions(); passing another gives a wrong login. The port is the peer's own, so the peer
    // must be up first.
    Mail::Server server(const SmtpPeer &peer, bool implicitTls, const QString &password = QStringLiteral("Gizli-Şifre-42")) const
    {
        Mail::Server s;
        s.host = QStringLiteral("127.0.0.1");
        s.port = peer.port();
        s.implicitTls = implicitTls;
        s.user = Sender;
        s.password = password;
        // Names the throwaway authority as the issuer to accept, which lets m_trusted pass while
        // m_untrusted still fails.
        s.caFile = m_ca.caFile();
        s.connectTimeoutSeconds = 10;
        return s;
    }

    // The peer's side, with the one login it accepts. sendFails() adds refused recipients to the
    // result before it starts the peer.
    static SmtpPeer::Options peerOptions(SmtpPeer::Tls tls, const TestCa::Certificate &certificate)
    {
        SmtpPeer::Options o;
        o.tls = tls;
        o.certificate = certificate;
        o.user = Sender;
        o.password = QStringLiteral("Gizli-Şifre-42");
        return o;
    }

private slots:
    // Qt Test runs this before the other tests and skips them all if a check in it fails.
    void initTestCase()
    {
        QVERIFY2(m_ca.ok(), qPrintable(m_ca.error()));
        m_trusted = m_ca.serverCertificate();
        m_untrusted = m_ca.untrustedCertificate();
        m_otherHost = m_ca.serverCertificate({QStringLiteral("DNS:posta.example.org")});
        // Asked a second time so that a failure while making the certificates stops here with its
        // own message, rather than later as a puzzling TLS error.
        QVERIFY2(m_ca.ok(), qPrintable(m_ca.error()));
        // Every byte value, long enough for several base64 lines, with what would end an SMTP
        // message if it were sent as it is.
        for (int i = 0; i < 3; ++i)
            for (int b = 0; b < 256; ++b)
                m_attachmentBytes += char(b);
        // Follows the 768 bytes of the loop and brings the total to 783, or 1044 base64
        // characters.
        m_attachmentBytes += "\r\n.\r\n%PDF-1.4\r\n";
        m_attachment = m_files.filePath(QStringLiteral("Şubat Raporu – İğdır Çağrı.pdf"));
        QFile f(m_attachment);
        QVERIFY(f.open(QIODevice::WriteOnly));
        // The file closes when `f` goes out of scope, which writes out the buffered bytes before a
        // test opens the path.
        f.write(m_attachmentBytes);
    }

    // Subject, text and a binary attachment with a Turkish name arrive as sent, read by Python's
    // e-mail parser; the login went over TLS; progress reaches the whole size.
    void delivers_data()
    {
        QTest::addColumn<int>("tls");
        QTest::newRow("implicit TLS") << int(SmtpPeer::Tls::Implicit);
        QTest::newRow("STARTTLS") << int(SmtpPeer::Tls::StartTls);
    }
    void delivers()
    {
        QFETCH(int, tls);
        // The same `tls` value sets the peer here and the client's implicitTls flag below; the two
        // have to agree for a connection to come about.
        SmtpPeer peer(peerOptions(SmtpPeer::Tls(tls), m_trusted));
        QVERIFY2(peer.ok(), qPrintable(peer.error()));
        Mail::Message m;
        m.from = Sender;
        m.fromName = SenderName;
        m.to = QStringList{QStringLiteral("musteri@example.com, yetkili@example.com")};
        m.cc = QStringList{QStringLiteral("bilgi@example.com")};
        m.subject = TurkishSubject;
        // Besides the mixed line ends, the text has a line with a single dot, which ends the
        // message in SMTP when sent as it is. It has to arrive as an ordinary line with Çağrı
        // after it.
        m.body = QStringLiteral("Sayın yetkili,\rŞubat ayı bakım raporu ektedir.\nİyi çalışmalar.\n.\nÇağrı");
        m.attachments = QStringList{m_attachment};
        // -1 stands for "never called". The check lastTotal > 0 at the end is needed because two
        // untouched values would be equal and pass the last comparison.
        qint64 lastSent = -1;
        qint64 lastTotal = -1;
        const Mail::SendResult result = Mail::send(server(peer, tls == int(SmtpPeer::Tls::Implicit)), m,
                                                   [&](qint64 sent, qint64 total) {
                                                       lastSent = sent;
                                                       lastTotal = total;
                                                       return true;
                                                   });
        QVERIFY2(result.ok, qPrintable(result.error + u'\n' + peer.log()));
        // The peer may have the parsed message ready a little after send() returns, so reading
        // messages() at once could find an empty list.
        QVERIFY(peer.waitForMessages(1, 5000));

        const QList<SmtpPeer::Received> received = peer.messages();
        QCOMPARE(received.size(), 1);
        const SmtpPeer::Received &r = received.first();
        QCOMPARE(peer.authAttempts(), 1);
        QCOMPARE(r.mailFrom, Sender);
        // One entry of `to` held two addresses and gives two recipients, followed by the copy. The
        // outer parentheses keep the macro from taking the commas in the braces as its own.
        QCOMPARE(r.rcptTo, (QStringList{"musteri@example.com", "yetkili@example.com", "bilgi@example.com"}));
        QVERIFY2(r.parseError.isEmpty(), qPrintable(r.parseError));
        // To Python, filename*= and the ASCII filename= are one parameter given twice; it keeps
        // the first (the UTF-8 name, checked below) and notes the second. Nothing else may be odd.
        const QStringList defects = r.defects.filter(QRegularExpression(QStringLiteral("^(?!Content-Disposition: .*duplicate parameter)")));
        // The negative look-ahead lets through whatever does not begin like the known duplicate,
        // so a defect of another kind stays in the list and fails here.
        QVERIFY2(defects.isEmpty(), qPrintable(defects.join(u'\n')));
        QCOMPARE(r.subject, TurkishSubject);
        QCOMPARE(r.fromHeader, SenderName + QStringLiteral(" <servis@koral.com.tr>"));
        QCOMPARE(r.body, QStringLiteral("Sayın yetkili,\r\nŞubat ayı bakım raporu ektedir.\r\nİyi çalışmalar.\r\n.\r\nÇağrı"));
        QCOMPARE(r.attachments.size(), 1);
        QCOMPARE(r.attachments.first().fileName, QStringLiteral("Şubat Raporu – İğdır Çağrı.pdf"));
        QCOMPARE(r.attachments.first().contentType, QStringLiteral("application/pdf"));
        QCOMPARE(r.attachments.first().bytes, m_attachmentBytes);
        QVERIFY(lastTotal > 0);
        QCOMPARE(lastSent, lastTotal);
    }

    void blindCopiesOnlyInTheEnvelope()
    {
        SmtpPeer peer(peerOptions(SmtpPeer::Tls::StartTls, m_trusted));
        QVERIFY2(peer.ok(), qPrintable(peer.error()));
        Mail::Message m = basicMessage();
        m.bcc = QStringList{QStringLiteral("gizli1@example.com; gizli2@example.com")};
        const Mail::SendResult result = Mail::send(server(peer, false), m);
        QVERIFY2(result.ok, qPrintable(result.error + u'\n' + peer.log()));
        QVERIFY(peer.waitForMessages(1, 5000));
        // value(0) gives an empty entry if nothing arrived, so the comparisons fail instead of
        // reading past the list.
        const SmtpPeer::Received r = peer.messages().value(0);
        QCOMPARE(r.rcptTo, (QStringList{"musteri@example.com", "gizli1@example.com", "gizli2@example.com"}));
        // Header names may be written in any case, so "BCC" would count as well. The search for
        // "gizli" after it covers the addresses turning up under another header.
        QVERIFY2(!r.headerNames.contains(QStringLiteral("Bcc"), Qt::CaseInsensitive), qPrintable(r.headerNames.join(u',')));
        QVERIFY(!r.data.contains("gizli"));
    }

    // Every one fails with a reason, delivers nothing, and the login only reaches a server that
    // proved its identity over TLS.
    void sendFails_data()
    {
        // `error` needs to be just a part of the reported text. `logins` is the number of login
        // attempts the peer saw: 0 where sending must stop before the password goes out, 1 where
        // the failure comes later.
        QTest::addColumn<int>("tls");
        QTest::addColumn<QString>("certificate");
        QTest::addColumn<QString>("password");
        QTest::addColumn<QStringList>("refused");
        QTest::addColumn<QString>("error");
        QTest::addColumn<int>("logins");
        const QString password = QStringLiteral("Gizli-Şifre-42");
        const QString unverified = QStringLiteral("Sunucunun sertifikası doğrulanamadı.");
        QTest::newRow("untrusted certificate, implicit TLS")
            << int(SmtpPeer::Tls::Implicit) << "untrusted" << password << QStringList{} << unverified << 0;
        QTest::newRow("untrusted certificate, STARTTLS")
            << int(SmtpPeer::Tls::StartTls) << "untrusted" << password << QStringList{} << unverified << 0;
        QTest::newRow("certificate for another host name")
            << int(SmtpPeer::Tls::StartTls) << "otherHost" << password << QStringList{} << unverified << 0;
        // The peer offers no encryption at all. The client has to give up rather than log in over
        // the open connection, hence 0 logins.
        QTest::newRow("server without STARTTLS") << int(SmtpPeer::Tls::None) << "" << password << QStringList{}
                                                 << "Sunucu şifreli bağlantı (STARTTLS) sunmuyor" << 0;
        QTest::newRow("wrong password") << int(SmtpPeer::Tls::StartTls) << "trusted" << "Yanlış-Şifre-99" << QStringList{}
                                        << "Sunucunun yanıtı: 535 5.7.8 Authentication credentials invalid" << 1;
        // The login succeeds and the other recipient is accepted, yet one refusal fails the whole
        // message: nobody gets it.
        QTest::newRow("refused recipient")
            << int(SmtpPeer::Tls::Implicit) << "trusted" << password << QStringList{"yok@example.com"}
            << "Sunucunun yanıtı: 550 5.1.1 <yok@example.com>: Recipient address rejected" << 1;
    }
    void sendFails()
    {
        QFETCH(int, tls);
        QFETCH(QString, certificate);
        QFETCH(QString, password);
        QFETCH(QStringList, refused);
        QFETCH(QString, error);
        QFETCH(int, logins);
        // An empty or "trusted" name ends up with m_trusted.
        SmtpPeer::Options options = peerOptions(SmtpPeer::Tls(tls), certificate == QLatin1String("untrusted") ? m_untrusted
                                                                    : certificate == QLatin1String("otherHost") ? m_otherHost
                                                                                                                 : m_trusted);
        options.refusedRecipients = refused;
        SmtpPeer peer(options);
        QVERIFY2(peer.ok(), qPrintable(peer.error()));
        Mail::Message m = basicMessage();
        // The second recipient is there in all rows, but just the "refused recipient" row tells
        // the peer to turn it away.
        m.to << QStringLiteral("yok@example.com");
        const Mail::SendResult result = Mail::send(server(peer, tls == int(SmtpPeer::Tls::Implicit), password), m);
        QVERIFY(!result.ok);
        QVERIFY(!result.cancelled);
        QVERIFY2(result.error.contains(error), qPrintable(result.error));
        // The error text may be shown to a user, so it must not repeat the password, not even the
        // wrong one.
        QVERIFY2(!result.error.contains(password), qPrintable(result.error));
        QCOMPARE(peer.authAttempts(), logins);
        QCOMPARE(peer.messages().size(), 0);
    }

    void invalidServerIsRefusedBeforeConnecting_data()
    {
        QTest::addColumn<QString>("host");
        QTest::addColumn<int>("port");
        QTest::addColumn<QString>("error");
        QTest::newRow("no host") << "" << 587 << "SMTP sunucusu giriniz!";
        QTest::newRow("blanks for a host") << "   " << 587 << "SMTP sunucusu giriniz!";
        QTest::newRow("port 0") << "127.0.0.1" << 0 << "Geçersiz SMTP portu: 0";
        // Needs a range check on the full int: cut to 16 bits, 65536 would become 0 and -25 would
        // become 65511, a port that looks valid.
        QTest::newRow("port above 65535") << "127.0.0.1" << 65536 << "Geçersiz SMTP portu: 65536";
        QTest::newRow("negative port") << "127.0.0.1" << -25 << "Geçersiz SMTP portu: -25";
        // The host has to be a bare name or address. A path or a login around it, as in a URL, is
        // refused and quoted in full instead of being stripped.
        QTest::newRow("a path after the host") << "127.0.0.1/x" << 587 << "Geçersiz SMTP sunucusu: 127.0.0.1/x";
        QTest::newRow("a login before the host") << "ali:sifre@127.0.0.1" << 587 << "Geçersiz SMTP sunucusu: ali:sifre@127.0.0.1";
    }
    void invalidServerIsRefusedBeforeConnecting()
    {
        QFETCH(QString, host);
        QFETCH(int, port);
        QFETCH(QString, error);
        Mail::Server s;
        s.host = host;
        s.port = port;
        // Keeps the test short should a connection be tried after all.
        s.connectTimeoutSeconds = 2;
        bool contacted = false;
        // The callback would also stop a send that got this far, and `contacted` would show it.
        // The exact error compared below leaves no room for a failure from the network.
        const Mail::SendResult result = Mail::send(s, basicMessage(), [&](qint64, qint64) {
            contacted = true;
            return false;
        });
        QVERIFY(!result.ok);
        QCOMPARE(result.error, error);
        QVERIFY(!contacted);
    }

    void progressCanStopTheSend()
    {
        SmtpPeer peer(peerOptions(SmtpPeer::Tls::StartTls, m_trusted));
        QVERIFY2(peer.ok(), qPrintable(peer.error()));
        Mail::Message m = basicMessage();
        m.attachments = QStringList{m_attachment};
        // Certificate and login are right here, so the callback's false is the sole reason to
        // stop. The result then has `cancelled` set, which the failures in sendFails() must not
        // have.
        const Mail::SendResult result = Mail::send(server(peer, false), m, [](qint64, qint64) { return false; });
        QVERIFY(!result.ok);
        QVERIFY(result.cancelled);
        QCOMPARE(result.error, QStringLiteral("E-posta gönderimi durduruldu."));
        QCOMPARE(peer.messages().size(), 0);
    }
};

// Both classes use Q_OBJECT inside a .cpp file, so the moc output has to be included here, after
// their definitions.
VK_TEST(TestMailMessage)
VK_TEST(TestMailSend)

#include "tst_Mail.moc"
