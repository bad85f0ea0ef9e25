/*
 * Turns values into text and back for receipts, file names, SQL parameters, text files and stored
 * credentials. Amounts go through Money::round, are split into whole and hundredths, and each part
 * is spelled in groups of three digits. Reading and appending text files both look at the
 * byte-order mark first to choose the encoding. The credential scrambler runs the passphrase and
 * then the text through one running state, which makes the same call work in both directions.
 */
#include "frame/TextHelpers.h"

#include <QDateTime>
#include <QFile>

#include <cmath>
#include <QStringDecoder>
#include <QStringEncoder>

#include "frame/IniFile.h"
#include "frame/Money.h"
#include "frame/platform/ProgramFolder.h"

namespace TextHelpers {

void appendLogLine(const QString &file, const QString &text)
{
    QFile f(file);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Append))
        return;
    QString line = QDateTime::currentDateTime().toString(QStringLiteral("dd.MM.yyyy HH:mm:ss"))
        + QStringLiteral(" : ") + text;
    // Breaks inside the text become blanks, so that each entry stays on a single line of the log.
    line.replace(u'\r', u' ').replace(u'\n', u' ');
    f.write(line.toUtf8() + '\n');
}

} // namespace TextHelpers

namespace TextHelpers {

namespace {
const char *const kUnits[] = {"", "Bir ", "İki ", "Üç ", "Dört ", "Beş ", "Altı ", "Yedi ", "Sekiz ", "Dokuz "};
const char *const kTens[] = {"", "On ", "Yirmi ", "Otuz ", "Kırk ", "Elli ", "Altmış ", "Yetmiş ", "Seksen ", "Doksan "};
const char *const kScales[] = {"", "Bin ", "Milyon ", "Milyar ", "Trilyon ", "Katrilyon "};

// Expects 0 to 999, since the digits index the word tables directly. 345 gives "Üç Yüz Kırk Beş ",
// 100 gives "Yüz " without a leading "Bir", and 0 gives an empty text.
QString groupInWords(int n)
{
    QString out;
    const int hundreds = n / 100, tens = (n / 10) % 10, units = n % 10;
    if (hundreds == 1)
        out += QStringLiteral("Yüz ");
    else if (hundreds > 1)
        out += QString::fromUtf8(kUnits[hundreds]) + QStringLiteral("Yüz ");
    out += QString::fromUtf8(kTens[tens]);
    out += QString::fromUtf8(kUnits[units]);
    return out;
}
} // namespace

QString numberInWords(qint64 number)
{
    if (number <= 0)
        return QString();
    QList<int> groups; // from the lowest
    // Each group is put in front, so the highest ends up first: 1234567 becomes 1, 234, 567 with
    // scales 2, 1 and 0, which read Milyon, Bin and no scale word.
    while (number > 0) {
        groups.prepend(int(number % 1000));
        number /= 1000;
    }
    QString out;
    for (int i = 0; i < groups.size(); ++i) {
        const int scale = int(groups.size()) - 1 - i;
        const int g = groups[i];
        // An empty group must not leave its scale word behind: 1000005 is "Bir Milyon Beş ",
        // without "Bin".
        if (g == 0)
            continue;
        if (scale == 1 && g == 1)
            out += QStringLiteral("Bin "); // one thousand is "Bin", never "Bir Bin"
        else
            out += groupInWords(g) + QString::fromUtf8(kScales[qMin(scale, 5)]);
    }
    return out;
}

QString amountInWords(double amount, const QString &mainUnit, const QString &subUnit)
{
    // Spelled as it prints: rounded to the kuruş by the program's one rule.
    const double rounded = Money::round(amount, 2);
    if (rounded <= 0)
        return QStringLiteral("Sıfır") + mainUnit;
    const qint64 whole = qint64(std::floor(rounded));
    // Rounded rather than cut, because the difference is rarely exact in binary: 12.34 - 12 is
    // slightly below 0.34, and cutting would give 33 instead of 34.
    const qint64 sub = qRound64((rounded - double(whole)) * 100.0);
    if (sub == 0)
        return numberInWords(whole) + mainUnit;
    // An amount below one has only its sub-units (the receipt must not print an empty text).
    if (whole == 0)
        return numberInWords(sub) + subUnit;
    return numberInWords(whole) + mainUnit + numberInWords(sub) + subUnit;
}

QString monthName(int month)
{
    static const char *const names[] = {"OCAK", "ŞUBAT", "MART", "NİSAN", "MAYIS", "HAZİRAN", "TEMMUZ", "AĞUSTOS",
                                        "EYLÜL", "EKİM", "KASIM", "ARALIK"};
    return month >= 1 && month <= 12 ? QString::fromUtf8(names[month - 1]) : QString();
}

QString monthNameMixed(int month)
{
    static const char *const names[] = {"Ocak", "Şubat", "Mart", "Nisan", "Mayıs", "Haziran", "Temmuz", "Ağustos",
                                        "Eylül", "Ekim", "Kasım", "Aralık"};
    return month >= 1 && month <= 12 ? QString::fromUtf8(names[month - 1]) : QString();
}

// The two strings are paired by position, so they must keep the same length and order: "İ" at
// index 8 of the first becomes "I" at index 8 of the second. Characters in neither case stay as
// they are.
QString plainFileName(const QString &text)
{
    static const QString from = QStringLiteral("çğıöşüÇĞİÖŞÜ");
    static const QString to = QStringLiteral("cgiosuCGIOSU");
    QString out = text;
    for (QChar &c : out) {
        const qsizetype i = from.indexOf(c);
        if (i >= 0)
            c = to.at(i);
        else if (c == u' ')
            c = u'_';
    }
    return out;
}

QString dateText(const QString &shown)
{
    const QString t = shown.trimmed();
    if (t.isEmpty() || t == QLatin1String("0"))
        return QString();
    // The first format that yields a valid date wins. "5.3.2024" fails the two-digit form and is
    // taken by the second one, "2024-03-05" comes back unchanged, and "31.02.2024" fits none and
    // ends as an empty text.
    for (const char *format : {"dd.MM.yyyy", "d.M.yyyy", "dd.MM.yy", "yyyy-MM-dd"}) {
        const QDate d = QDate::fromString(t, QLatin1String(format));
        if (d.isValid())
            return d.toString(QStringLiteral("yyyy-MM-dd"));
    }
    return QString();
}

QString dateTimeText(const QDateTime &dateTime)
{
    return dateTime.isValid() ? dateTime.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")) : QString();
}

// Works character by character on the input, so the backslashes it adds are not escaped again:
// 50%_a becomes 50\%\_a.
QString likeEscape(const QString &text)
{
    QString out;
    out.reserve(text.size() + 4);
    for (QChar c : text) {
        if (c == u'\\' || c == u'%' || c == u'_')
            out += u'\\';
        out += c;
    }
    return out;
}

QString filterPattern(const QString &text)
{
    const QString t = text.trimmed();
    return t.isEmpty() ? QStringLiteral("%") : u'%' + likeEscape(t) + u'%';
}

QString readTextFile(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return QString();
    const QByteArray data = f.readAll();
    // The mark is cut off before decoding, so callers do not find it as an invisible first
    // character of the text.
    if (data.startsWith("\xEF\xBB\xBF"))
        return QString::fromUtf8(data.mid(3));
    if (data.startsWith("\xFF\xFE")) {
        QStringDecoder d(QStringDecoder::Utf16LE);
        return d(data.mid(2));
    }
    if (data.startsWith("\xFE\xFF")) {
        QStringDecoder d(QStringDecoder::Utf16BE);
        return d(data.mid(2));
    }
    return QString::fromUtf8(data);
}

bool writeTextFile(const QString &text, const QString &path, bool overwrite)
{
    QFile f(path);
    if (overwrite || !f.exists()) {
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return false;
        return f.write("\xEF\xBB\xBF") == 3 && f.write(text.toUtf8()) >= 0;
    }
    // Appended text has to match the encoding already in the file, so its first bytes are read and
    // the file is closed again before it is reopened for appending. No mark is written here, as it
    // belongs only at the start of a file.
    QByteArray head;
    if (f.open(QIODevice::ReadOnly)) {
        head = f.read(3);
        f.close();
    }
    QByteArray bytes;
    if (head.startsWith("\xEF\xBB\xBF")) {
        bytes = text.toUtf8();
    } else if (head.startsWith("\xFF\xFE")) {
        QStringEncoder e(QStringEncoder::Utf16LE);
        bytes = e(text);
    } else if (head.startsWith("\xFE\xFF")) {
        QStringEncoder e(QStringEncoder::Utf16BE);
        bytes = e(text);
    } else {
        // An encoder requested by name may not exist in every Qt build; Latin-1 then stands in,
        // which has no codes for letters such as "ğ" or "ş".
        QStringEncoder e("windows-1254");
        bytes = e.isValid() ? QByteArray(e(text)) : text.toLatin1();
    }
    if (!f.open(QIODevice::WriteOnly | QIODevice::Append))
        return false;
    return f.write(bytes) == bytes.size();
}

namespace {
// The default passphrase of an installation; each installation may set its own in Ayarlar.ini.
const char kDefaultPassphrase[] = "Vk8#r2Lq";
constexpr quint32 CounterBound = 251;

// The running state behind the scrambler. It starts at zero and moves on with each printable
// character, so every text needs a fresh object and the result for a character depends on all
// printable ones before it.
struct ScrambleState
{
    quint32 value = 0;
    quint32 counter = 0;

    int key() const
    {
        const quint32 mixed = value ^ (value >> 13) ^ (counter * 0x9E3779B1u);
        return int(mixed % 95);
    }
    // Advanced from input xor output, so both directions follow the same path.
    void advance(int in, int out)
    {
        value = value * 2u + quint32(in ^ out) * 0x01000193u + counter;
        value ^= value >> 7;
        counter = (counter + 1) % CounterBound;
    }
    // With p = c - 32, the result is (key - p) modulo 95, and applying it again with the same key
    // restores p. For key 10, "A" has p = 33 and gives -23, so 72 and the character "h"; then 10 -
    // 72 = -62 leads back to 33. The second "+ 95) % 95" is needed because C++ keeps the minus
    // sign in a remainder. Characters outside the range return early and leave the state alone.
    int apply(int c)
    {
        if (c < 32 || c > 126)
            return c;
        const int k = key();
        const int out = 32 + (((k - (c - 32)) % 95) + 95) % 95;
        advance(c, out);
        return out;
    }
};
} // namespace

QString credentialPassphrase()
{
    IniFile ini;
    ini.load(ProgramFolder::path() + QStringLiteral("Ayarlar.ini"));
    const QString p = ini.value(QStringLiteral("Sifreleme"), QStringLiteral("Anahtar"));
    // An empty setting falls back to the built-in passphrase, so changing either one makes
    // credentials stored under the old one unreadable.
    return p.isEmpty() ? QString::fromLatin1(kDefaultPassphrase) : p;
}

QString scrambleCredential(const QString &text)
{
    return scrambleCredential(text, credentialPassphrase());
}

QString scrambleCredential(const QString &text, const QString &passphrase)
{
    QStringEncoder encode("windows-1254");
    QStringDecoder decode("windows-1254");
    if (!encode.isValid() || !decode.isValid())
        return text;
    QByteArray bytes = encode(text.left(255));
    ScrambleState state;
    const QByteArray pass = encode(passphrase);
    // The outputs are dropped on purpose: this pass only brings the state to a point that depends
    // on the passphrase. It must come before the text and use the same state object.
    for (char c : pass)
        state.apply(quint8(c));
    for (char &c : bytes)
        c = char(state.apply(quint8(c)));
    return decode(bytes);
}

} // namespace TextHelpers
