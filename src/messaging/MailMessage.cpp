/*
 * Turns a Mail::Message into the bytes and envelope addresses for sending. compose() first lets
 * check() look for a reason to refuse, then builds the headers, the text and the attachments.
 * Header values are made in two stages: the text is cut into tokens, at blanks or as encoded
 * words, and fold() puts line breaks between tokens but never inside one. Bcc addresses appear in
 * envelopeRecipients() and not in the headers.
 */
#include "messaging/MailMessage.h"

#include "frame/MailAddress.h"

#include <QFile>
#include <QFileInfo>
#include <QList>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QUrl>

namespace Mail {

namespace {

const QByteArray Crlf = "\r\n";
// Lines of headers and base64 text stay within this many characters.
constexpr int LineLimit = 76;
// UTF-8 bytes in one encoded word: 52 base64 characters, 64 with the markers, so that even the
// first line after a header's name stays within the limit.
constexpr int EncodedWordBytes = 39;
// Percent-encoded characters in one RFC 2231 section, and in an unsplit value.
constexpr int SectionChars = 50;
// A leading blank, the 17 characters of filename*=UTF-8'', 56 characters of value and a semicolon
// make 75, just within LineLimit.
constexpr int UnsplitChars = 56;
// The ASCII fall-back name of an attachment is cut to this length (its extension kept).
constexpr int FallbackChars = 60;

bool hasLineBreak(const QString &text)
{
    // A lone CR or LF counts as well, since either may be read as the end of a header line.
    return text.contains(u'\r') || text.contains(u'\n');
}

QString asciiAddress(const QString &address)
{
    // An empty result means that the address is invalid; isValidAddress() rests on this.
    return MailAddress::ascii(address);
}

// The addresses of list entries that may each hold a typed list.
QStringList addresses(const QStringList &entries)
{
    QStringList out;
    for (const QString &entry : entries)
        out += splitAddresses(entry);
    return out;
}

QString invalidAddress(const QString &address)
{
    return QStringLiteral("Geçersiz e-posta adresi: ") + address;
}

// Joins tokens into a header's value, folding before a token that starts with a blank when the
// line would grow past the limit. `used` is what already stands on the first line.
QByteArray fold(const QList<QByteArray> &tokens, int used)
{
    QByteArray out;
    qsizetype line = used;
    bool lineHasText = false;
    for (const QByteArray &token : tokens) {
        // A token of blanks alone never starts a line, because a header line must not consist of
        // white space only.
        const bool foldable = token.startsWith(' ') && !token.trimmed().isEmpty();
        // With "Subject: " 9 characters are used; a token of 40 makes 49, and a next one of 30
        // would make 79, so it opens a new line and the count restarts at 30. Its own leading
        // blank marks the continuation. A token longer than the limit stays whole.
        if (foldable && lineHasText && line + token.size() > LineLimit) {
            out += Crlf;
            line = 0;
        }
        out += token;
        line += token.size();
        lineHasText = lineHasText || !token.trimmed().isEmpty();
    }
    return out;
}

// Plain text cut before each blank, so that folding can happen there.
QList<QByteArray> blankTokens(const QByteArray &text)
{
    QList<QByteArray> tokens;
    qsizetype start = 0;
    // Starts at 1 so that a leading blank stays in the first token, and runs up to size() to emit
    // the last one. "Ali Veli" gives "Ali" and " Veli"; joined again, the tokens are exactly the
    // text, double blanks included. Empty text gives no token.
    for (qsizetype i = 1; i <= text.size(); ++i) {
        if (i == text.size() || text.at(i) == ' ') {
            tokens << text.mid(start, i - start);
            start = i;
        }
    }
    return tokens;
}

// The UTF-8 bytes of each character (a surrogate pair is one character).
QList<QByteArray> utf8Characters(const QString &text)
{
    QList<QByteArray> characters;
    for (qsizetype i = 0; i < text.size(); ++i) {
        // Both halves of a surrogate pair must be converted together; converted singly, each would
        // turn into a replacement character.
        const qsizetype length = (text.at(i).isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) ? 2 : 1;
        characters << text.mid(i, length).toUtf8();
        i += length - 1;
    }
    return characters;
}

// Encoded words of at most EncodedWordBytes bytes each, blank-separated.
QList<QByteArray> encodedWords(const QString &text)
{
    QList<QByteArray> words;
    QByteArray chunk;
    const auto flush = [&] {
        if (chunk.isEmpty())
            return;
        // Words after the first begin with a blank so that fold() can break there. Readers drop
        // the white space between neighbouring encoded words, so no gap appears in the decoded
        // text.
        words << (words.isEmpty() ? QByteArray() : QByteArray(" ")) + "=?UTF-8?B?" + chunk.toBase64() + "?=";
        chunk.clear();
    };
    for (const QByteArray &character : utf8Characters(text)) {
        // Cuts between characters, as each encoded word must decode on its own. With 38 bytes
        // collected, a two-byte "ş" would make 40, more than 39, and so opens the next word.
        if (chunk.size() + character.size() > EncodedWordBytes)
            flush();
        chunk += character;
    }
    flush();
    return words;
}

bool isPlainHeaderText(const QString &text)
{
    for (const QChar c : text) {
        if (c.unicode() < 0x20 || c.unicode() > 0x7E)
            return false;
    }
    // Plain text holding "=?" could be taken for an encoded word by the reader, so it gets encoded
    // as well.
    return !text.contains(QLatin1String("=?"));
}

QList<QByteArray> headerTextTokens(const QString &text)
{
    return isPlainHeaderText(text) ? blankTokens(text.toLatin1()) : encodedWords(text);
}

QList<QByteArray> displayNameTokens(const QString &name)
{
    // Collapses runs of white space and turns line breaks into blanks. The test is stricter than
    // for a subject: a comma, for instance, would end the address in a From line, so a name with
    // anything but atom characters and blanks is encoded.
    const QString simplified = name.simplified();
    bool atoms = true;
    for (const QChar c : simplified)
        atoms = atoms && (c == u' ' || MailAddress::isAtomChar(c));
    return atoms && !simplified.contains(QLatin1String("=?")) ? blankTokens(simplified.toLatin1()) : encodedWords(simplified);
}

QByteArray base64Lines(const QByteArray &data)
{
    const QByteArray encoded = data.toBase64();
    QByteArray out;
    // Room for the two bytes of CRLF after each line, a shorter last one included. 1000 bytes
    // become 1336 characters in 18 lines, and 1336 / 76 * 2 + 2 gives the 36 bytes needed. Empty
    // data gives no line at all.
    out.reserve(encoded.size() + encoded.size() / LineLimit * 2 + 2);
    for (qsizetype i = 0; i < encoded.size(); i += LineLimit)
        out += encoded.mid(i, LineLimit) + Crlf;
    return out;
}

// RFC 5322 date with English names, whatever the locale.
QByteArray rfc5322Date(const QDateTime &date)
{
    static const char *const Days[] = {"Mon", "Tue", "Wed", "Thu", "Fri", "Sat", "Sun"};
    static const char *const Months[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                         "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    const QDate d = date.date();
    const QTime t = date.time();
    // offsetFromUtc() is in seconds: 10800 becomes 180 minutes and is written as +0300. The sign
    // is taken off first so that hours and minutes are split from a positive number: -210 minutes
    // become -0330.
    const int offset = date.offsetFromUtc() / 60;
    const int absOffset = offset < 0 ? -offset : offset;
    // dayOfWeek() counts from 1 for Monday and month() from 1, while the tables start at 0.
    return QByteArray(Days[d.dayOfWeek() - 1]) + ", " + QByteArray::number(d.day()).rightJustified(2, '0') + ' '
        + Months[d.month() - 1] + ' ' + QByteArray::number(d.year()) + ' '
        + t.toString(QStringLiteral("HH:mm:ss")).toLatin1() + ' ' + (offset < 0 ? '-' : '+')
        + QByteArray::number(absOffset / 60).rightJustified(2, '0') + QByteArray::number(absOffset % 60).rightJustified(2, '0');
}

QByteArray randomHex(int bytes)
{
    QByteArray raw(bytes, Qt::Uninitialized);
    for (char &c : raw)
        c = char(QRandomGenerator::system()->bounded(256));
    // Gives two characters for each byte, so 12 bytes make 24 hex digits, which need no quoting in
    // a header.
    return raw.toHex();
}

// "Name: a@x, b@y" folded between the addresses.
QByteArray addressHeader(const QByteArray &name, const QStringList &list)
{
    QList<QByteArray> tokens;
    // The comma stays with the address before it and the blank leads the next one, so a fold falls
    // between the two. The 2 added below counts the colon and blank after the name.
    for (qsizetype i = 0; i < list.size(); ++i)
        tokens << (i ? QByteArray(" ") : QByteArray()) + asciiAddress(list.at(i)).toLatin1() + (i + 1 < list.size() ? "," : "");
    return name + ": " + fold(tokens, int(name.size()) + 2) + Crlf;
}

QByteArray contentType(const QString &fileName)
{
    // Goes by the extension alone, in either case; an extension not listed here is sent as plain
    // binary data.
    const QString suffix = QFileInfo(fileName).suffix().toLower();
    if (suffix == QLatin1String("pdf"))
        return "application/pdf";
    if (suffix == QLatin1String("png"))
        return "image/png";
    if (suffix == QLatin1String("jpg") || suffix == QLatin1String("jpeg"))
        return "image/jpeg";
    if (suffix == QLatin1String("xlsx"))
        return "application/vnd.openxmlformats-officedocument.spreadsheetml.sheet";
    if (suffix == QLatin1String("zip"))
        return "application/zip";
    return "application/octet-stream";
}

// The ASCII name for readers that do not know RFC 2231: Turkish letters become their base
// letters, dashes "-", anything else outside printable ASCII (and quotes, backslashes) "_".
QByteArray asciiFileName(const QString &fileName)
{
    QByteArray out;
    // Form D splits a letter such as "ş" into "s" and a combining mark, which is then dropped. "ı"
    // has no such decomposition and needs its own case below: "Işık.pdf" becomes "Isik.pdf".
    for (const char32_t u : fileName.normalized(QString::NormalizationForm_D).toUcs4()) {
        if (QChar::category(u) == QChar::Mark_NonSpacing)
            continue;
        if (u == U'ı')
            out += 'i';
        else if (u == U'–' || u == U'—')
            out += '-';
        else if (u < 0x20 || u > 0x7E || u == u'"' || u == u'\\')
            out += '_';
        else
            out += char(u);
    }
    if (out.size() > FallbackChars) {
        // An extension counts up to 10 characters with its dot, and only when something stands
        // before the dot. A name of 80 characters ending in .pdf keeps its first 56 and the 4 of
        // the extension.
        const qsizetype dot = out.lastIndexOf('.');
        const QByteArray extension = (dot > 0 && out.size() - dot <= 10) ? out.mid(dot) : QByteArray();
        out = out.left(FallbackChars - extension.size()) + extension;
    }
    // Reached with an empty name or one made of combining marks only, so the parameter never
    // stands empty.
    return out.isEmpty() ? QByteArray("ek") : out;
}

// A character as an RFC 2231 value: attribute characters as they are, the rest percent-encoded.
QByteArray percentEncoded(const QByteArray &character)
{
    static const QByteArray Allowed = "!#$&+-.^_`|~";
    QByteArray out;
    for (const char b : character) {
        // char may be signed, and a negative byte would give wrong hex digits. "ş" is the bytes C5
        // 9F and becomes %C5%9F; a blank becomes %20.
        const uchar u = uchar(b);
        if ((u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z') || (u >= '0' && u <= '9') || Allowed.contains(b))
            out += b;
        else
            out += '%' + QByteArray::number(u, 16).toUpper().rightJustified(2, '0');
    }
    return out;
}

} // namespace

QStringList splitAddresses(const QString &text)
{
    static const QRegularExpression Separators(QStringLiteral("[,;]"));
    QStringList out;
    for (const QString &part : text.split(Separators)) {
        const QString address = part.trimmed();
        // Drops the empty pieces left by doubled or trailing separators, so text of separators
        // only gives an empty list.
        if (!address.isEmpty())
            out << address;
    }
    return out;
}

bool isValidAddress(const QString &address)
{
    return !asciiAddress(address).isEmpty();
}

// Returns the first reason found, worded for the user, or nullopt when the message can go out. At
// least one To address is required even if Cc or Bcc has some. The attachments come last, after
// the checks that need no file access.
std::optional<QString> check(const Message &message)
{
    const QStringList to = addresses(message.to);
    if (to.isEmpty())
        return QStringLiteral("Alıcı (Kime) e-posta adresi giriniz!");
    const QString from = message.from.trimmed();
    if (from.isEmpty())
        return QStringLiteral("Gönderen e-posta adresi giriniz!");
    if (!isValidAddress(from))
        return invalidAddress(from);
    for (const QStringList &list : {to, addresses(message.cc), addresses(message.bcc)}) {
        for (const QString &address : list) {
            if (!isValidAddress(address))
                return invalidAddress(address);
        }
    }
    if (hasLineBreak(message.subject))
        return QStringLiteral("Konu satır sonu içeremez!");
    if (hasLineBreak(message.fromName))
        return QStringLiteral("Gönderen adı satır sonu içeremez!");
    for (const QString &path : message.attachments) {
        const QFileInfo info(path);
        if (!info.isFile() || !info.isReadable())
            return QStringLiteral("Ek dosya okunamadı: ") + path;
    }
    return std::nullopt;
}

QString envelopeSender(const Message &message)
{
    const QString from = message.from.trimmed();
    const QString ascii = asciiAddress(from);
    // After a successful check() the ASCII form exists; the fallback matters to callers that have
    // not checked the message.
    return ascii.isEmpty() ? from : ascii;
}

QStringList envelopeRecipients(const Message &message)
{
    QStringList out;
    QStringList seen;
    // To, Cc and Bcc are merged in this order, and the first occurrence of an address keeps its
    // place, so a person named twice gets one copy.
    for (const QString &address : addresses(message.to) + addresses(message.cc) + addresses(message.bcc)) {
        QString ascii = asciiAddress(address);
        if (ascii.isEmpty())
            ascii = address;
        // The local part may be case-sensitive, the domain never is.
        const qsizetype at = ascii.lastIndexOf(u'@');
        // Domains written ORNEK and ornek give one key, while Ali and ali before the @ remain two
        // recipients. The last @ counts because a quoted local part may hold one too.
        const QString key = ascii.left(at + 1) + ascii.mid(at + 1).toLower();
        if (seen.contains(key))
            continue;
        seen << key;
        out << ascii;
    }
    return out;
}

QByteArray encodeHeaderText(const QString &text, int headerNameLength)
{
    // headerNameLength has to include the colon and the blank, such as 9 for "Subject: ", or the
    // first line may grow past the limit.
    return fold(headerTextTokens(text), headerNameLength);
}

QByteArray encodeDisplayName(const QString &name, int headerNameLength)
{
    return fold(displayNameTokens(name), headerNameLength);
}

QByteArray filenameParameters(const QString &fileName)
{
    // Begins with one empty section, so last() is valid from the first character on and an empty
    // name still yields a value.
    QList<QByteArray> sections{QByteArray()};
    for (const QByteArray &character : utf8Characters(fileName)) {
        const QByteArray encoded = percentEncoded(character);
        // Sections break between whole characters, so no percent code or multi-byte character is
        // torn apart. At 48 characters, the 6 of %C5%9F would make 54 and so go into a new
        // section.
        if (sections.last().size() + encoded.size() > SectionChars)
            sections << QByteArray();
        sections.last() += encoded;
    }
    QList<QByteArray> parameters;
    const QByteArray whole = sections.join();
    // A value of 51 to 56 characters was cut into sections above but still fits on one line, so it
    // is sent unsplit.
    if (whole.size() <= UnsplitChars) {
        parameters << "filename*=UTF-8''" + whole;
    } else {
        // The sections are numbered from 0 without gaps so that the reader can join them; the
        // character set is named in section 0 alone.
        for (qsizetype i = 0; i < sections.size(); ++i)
            parameters << "filename*" + QByteArray::number(i) + "*=" + (i == 0 ? "UTF-8''" : "") + sections.at(i);
    }
    parameters << "filename=\"" + asciiFileName(fileName) + '"';
    // Each parameter gets its own line, and the blank after the line break makes that line a
    // continuation of the same header.
    return parameters.join(";\r\n ");
}

std::optional<QByteArray> compose(const Message &message, const QDateTime &date, QString *error)
{
    const auto fail = [error](const QString &why) -> std::optional<QByteArray> {
        // The error pointer may be null, when the caller wants no reason.
        if (error)
            *error = why;
        return std::nullopt;
    };
    // check() refuses line breaks in the subject and the name, and addresses are printable ASCII
    // without blanks: nothing of the data can end a header line.
    if (const std::optional<QString> why = check(message))
        return fail(*why);

    const QString from = envelopeSender(message);
    // An invalid date means now. One moment serves both the Date header and the Message-ID.
    const QDateTime when = date.isValid() ? date : QDateTime::currentDateTime();

    QByteArray head;
    head += "Date: " + rfc5322Date(when) + Crlf;
    // Random digits, the seconds since the epoch and the sender's domain together make the id
    // unique, even for messages composed in the same second.
    head += "Message-ID: <" + randomHex(12) + '.' + QByteArray::number(when.toSecsSinceEpoch()) + '@'
        + from.mid(from.lastIndexOf(u'@') + 1).toLatin1() + '>' + Crlf;
    // Without a name the bare address stands alone. Otherwise the address in angle brackets is one
    // more token with a leading blank, so a long name can fold before it; 6 is the length of
    // "From: ".
    if (message.fromName.trimmed().isEmpty())
        head += "From: " + from.toLatin1() + Crlf;
    else
        head += "From: " + fold(displayNameTokens(message.fromName) << " <" + from.toLatin1() + '>', 6) + Crlf;
    head += "Reply-To: " + from.toLatin1() + Crlf;
    head += addressHeader("To", addresses(message.to));
    const QStringList cc = addresses(message.cc);
    if (!cc.isEmpty())
        head += addressHeader("Cc", cc);
    head += "Subject: " + encodeHeaderText(message.subject, 9) + Crlf;
    head += "MIME-Version: 1.0" + Crlf;
    static const char *const PriorityNames[] = {"1 (Highest)", "2 (High)", "3 (Normal)", "4 (Low)", "5 (Lowest)"};
    // Clamped to the five table entries, so an unexpected value cannot index outside them. 0 and 1
    // count as High, 2 as Normal, 3 and 4 as Low.
    const int priority = qBound(0, int(message.priority), 4);
    head += QByteArray("X-Priority: ") + PriorityNames[priority] + Crlf;
    head += QByteArray("Importance: ") + (priority < 2 ? "High" : priority == 2 ? "Normal" : "Low") + Crlf;
    if (message.readReceipt)
        head += "Disposition-Notification-To: " + from.toLatin1() + Crlf;

    QString text = message.body;
    // Brings all line ends to a single LF first and only then to CRLF. Replacing LF directly would
    // turn an existing CRLF into CR CR LF.
    text.replace(QLatin1String("\r\n"), QLatin1String("\n")).replace(u'\r', u'\n').replace(QLatin1String("\n"), QLatin1String("\r\n"));
    // Begins with its own content headers, so it can follow the message headers directly or stand
    // as the first part of a multipart body.
    const QByteArray textPart = "Content-Type: text/plain; charset=utf-8" + Crlf + "Content-Transfer-Encoding: base64" + Crlf + Crlf
        + base64Lines(text.toUtf8());
    if (message.attachments.isEmpty())
        return head + textPart;

    // The underscore is not in the base64 alphabet, so no line of encoded content can be mistaken
    // for the boundary.
    const QByteArray boundary = "=_vinkoral_" + randomHex(12);
    QByteArray out = head + "Content-Type: multipart/mixed; boundary=\"" + boundary + '"' + Crlf + Crlf
        + "This is a multi-part message in MIME format." + Crlf;
    out += "--" + boundary + Crlf + textPart;
    for (const QString &path : message.attachments) {
        QFile file(path);
        // The file may have vanished or been locked since check() looked at it, so opening can
        // still fail here.
        if (!file.open(QIODevice::ReadOnly))
            return fail(QStringLiteral("Ek dosya okunamadı: ") + path);
        const QByteArray content = file.readAll();
        // readAll() returns what it got even after a read error; without this test a truncated
        // attachment would be sent.
        if (file.error() != QFileDevice::NoError)
            return fail(QStringLiteral("Ek dosya okunamadı: ") + path);
        // Only the bare name goes into the message, not the folder the file came from.
        const QString name = QFileInfo(path).fileName();
        out += "--" + boundary + Crlf;
        out += "Content-Type: " + contentType(name) + Crlf;
        out += "Content-Transfer-Encoding: base64" + Crlf;
        out += "Content-Disposition: attachment;" + Crlf + ' ' + filenameParameters(name) + Crlf + Crlf;
        // The encoded lines end with CRLF, and for an empty file the blank line after the headers
        // does, so the next boundary starts on a line of its own.
        out += base64Lines(content);
    }
    // The two dashes after the boundary mark the end of the last part.
    out += "--" + boundary + "--" + Crlf;
    return out;
}

} // namespace Mail
