#include "frame/TextHelpers.h"

#include <QDateTime>
#include <QFile>
#include <QStringDecoder>
#include <QStringEncoder>

#include "frame/IniFile.h"
#include "frame/platform/ProgramFolder.h"

namespace TextHelpers {

void appendLogLine(const QString &file, const QString &text)
{
    QFile f(file);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Append))
        return;
    QString line = QDateTime::currentDateTime().toString(QStringLiteral("dd.MM.yyyy HH:mm:ss"))
        + QStringLiteral(" : ") + text;
    line.replace(u'\r', u' ').replace(u'\n', u' ');
    f.write(line.toUtf8() + '\n');
}

} // namespace TextHelpers

namespace TextHelpers {

namespace {
// The default passphrase of an installation; each installation may set its own in Ayarlar.ini.
const char kDefaultPassphrase[] = "Vk8#r2Lq";
constexpr quint32 CounterBound = 251;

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
    for (char c : pass)
        state.apply(quint8(c));
    for (char &c : bytes)
        c = char(state.apply(quint8(c)));
    return decode(bytes);
}

} // namespace TextHelpers
