#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QStringList>

#include <optional>

// An e-mail as the program sends it: plain UTF-8 text with file attachments. Blind copies go only
// to the SMTP envelope, never into the headers.
namespace Mail {

// Priorities in the order the sending windows number them: 0 highest ... 4 lowest (X-Priority 1..5).
enum class Priority { Highest = 0, High, Normal, Low, Lowest };

struct Message
{
    QString from;        // sender address (also Reply-To and the read-receipt address)
    QString fromName;    // shown beside the address; may be empty
    QStringList to;      // addresses, each checked
    QStringList cc;
    QStringList bcc;     // envelope only
    QString subject;
    QString body;
    QStringList attachments; // file paths; each file is read when the message is built
    bool readReceipt = false;
    Priority priority = Priority::Normal;
};

// The addresses of a typed list: "," and ";" separate, blanks around each are dropped, empty
// entries are skipped.
QStringList splitAddresses(const QString &text);

// Whether text is one plain address (local@domain, printable ASCII without blanks, quotes, angle
// brackets or line breaks, a dotted domain; an international domain name counts in its ASCII form).
// The local part is dot-separated words of letters, digits and !#$%&'*+-/=?^_`{|}~.
bool isValidAddress(const QString &address);

// Why the message cannot be sent, in the words shown to the user, or nullopt when it can: no
// recipient in "Kime", no sender, an invalid address (named), a line break in the subject or the
// sender's name, an attachment that cannot be read (named). Entries of to, cc and bcc may each
// hold a typed list.
std::optional<QString> check(const Message &message);

// The envelope sender: the sender's address, an international domain in its ASCII form.
QString envelopeSender(const Message &message);

// Every envelope recipient: to, cc and bcc (each entry may hold a typed list), each once, an
// international domain in its ASCII form.
QStringList envelopeRecipients(const Message &message);

// The encoded-word form of a header text (RFC 2047, UTF-8, base64), folded to lines of at most
// 76 characters; printable ASCII without "=?" stays as it is (folded at its blanks). Encoded words
// never split a character. headerNameLength: what already stands on the first line ("Subject: ").
QByteArray encodeHeaderText(const QString &text, int headerNameLength = 0);
// A name shown beside an address (From): words of plain letters, digits and atom signs stay as
// they are, anything else becomes encoded words as above.
QByteArray encodeDisplayName(const QString &name, int headerNameLength = 0);
// The filename parameters of an attachment's Content-Disposition, one to a line after "; CRLF ":
// filename*=UTF-8''... (RFC 2231, split into numbered sections filename*0*=, filename*1*= ...
// when long, never inside a character) and, for old readers, an ASCII filename="..." (Turkish
// letters as their base letters, dashes as "-", other signs as "_", cut to 60 characters before
// the extension).
QByteArray filenameParameters(const QString &fileName);

// The whole message as sent (RFC 5322 with MIME, CRLF line ends), or nullopt with the reason in
// *error when check() refuses it or an attachment cannot be read.
std::optional<QByteArray> compose(const Message &message, const QDateTime &date, QString *error);

} // namespace Mail
