/*
 * Keeps the connection settings in a scrambled ini file. The constructor reads and unscrambles the
 * file, or creates it with defaults when it does not exist. Getters and setters work on connFile
 * in memory, and changes reach the disk only through DosyaKaydet(), which scrambles the whole
 * content again.
 */
#include "frame/ConnectIni.h"

#include "frame/platform/FileSystem.h"

#include <QDateTime>
#include <QFile>

namespace ConfigScrambler {

// Derives the next key from the plain byte and the low byte of the current key. The sum wraps at
// 256: byte 200 with low byte 100 gives 300, so 44 goes into the multiplication. The result is cut
// to 16 bits. Changing any step makes existing files unreadable.
static inline quint16 nextKey(quint16 key, quint8 plain)
{
    const quint32 mixed = (quint32(plain) + (key & 0xFF)) & 0xFF;
    return quint16((mixed * Multiplier + Addend) & 0xFFFF);
}

// Each byte is XORed with the high byte of the running key. The output has the same length as the
// input, and empty input stays empty.
QByteArray scramble(const QByteArray &plain)
{
    QByteArray out(plain.size(), Qt::Uninitialized);
    quint16 key = StartKey;
    for (qsizetype i = 0; i < plain.size(); ++i) {
        const quint8 p = quint8(plain[i]);
        out[i] = char(p ^ (key >> 8));
        key = nextKey(key, p);
    }
    return out;
}

QByteArray unscramble(const QByteArray &scrambled)
{
    QByteArray out(scrambled.size(), Qt::Uninitialized);
    quint16 key = StartKey;
    for (qsizetype i = 0; i < scrambled.size(); ++i) {
        // XOR with the same key byte restores the plain byte, which must then drive nextKey() just
        // as it did in scramble(). Decoding therefore has to start at the first byte, and one
        // damaged byte can garble those after it.
        const quint8 p = quint8(quint8(scrambled[i]) ^ (key >> 8));
        out[i] = char(p);
        key = nextKey(key, p);
    }
    return out;
}

} // namespace ConfigScrambler

namespace {
const QString kSection = QString::fromLatin1(TUnit_ConnectIni::MainSection);

// The values for server, user and both ports match the fallbacks in the getters; change them
// together, or a new file and a missing key will behave differently.
void writeDefaults(IniFile &ini)
{
    ini.setValue(kSection, QStringLiteral("sv"), QStringLiteral("127.0.0.1"));
    ini.setValue(kSection, QStringLiteral("us"), QStringLiteral("root"));
    ini.setValue(kSection, QStringLiteral("ps"), QString());
    ini.setInt(kSection, QStringLiteral("pr"), 3306);
    ini.setInt(kSection, QStringLiteral("webprt"), 80);
}
} // namespace

TUnit_ConnectIni::TUnit_ConnectIni(const QString &AConnFileName)
    : sFileName(QString::number(QDateTime::currentSecsSinceEpoch()) + QStringLiteral("_###"))
    , sDefFileName(AConnFileName)
{
    // Existence is tested separately from opening, so a file that is there but cannot be opened is
    // marked unreadable instead of being replaced by defaults.
    if (!QFile::exists(AConnFileName)) {
        writeDefaults(connFile);
        DosyaKaydet(AConnFileName);
        return;
    }
    QFile f(AConnFileName);
    if (!f.open(QIODevice::ReadOnly)) {
        m_unreadable = true;
        return;
    }
    const QByteArray plain = ConfigScrambler::unscramble(f.readAll());
    connFile = IniFile::fromBytes(plain);
    // A file written by us always holds at least one section; anything else is damaged.
    m_unreadable = connFile.isEmpty();
}

// An empty name means the file given to the constructor. Returns false when that is empty too,
// otherwise the result of the write.
bool TUnit_ConnectIni::DosyaKaydet(const QString &AConnFileName)
{
    const QString target = AConnFileName.isEmpty() ? sDefFileName : AConnFileName;
    if (target.isEmpty())
        return false;
    return FileSystem::writeAtomically(target, ConfigScrambler::scramble(connFile.toBytes()), true);
}

QString TUnit_ConnectIni::Host() const { return connFile.value(kSection, QStringLiteral("sv"), QStringLiteral("127.0.0.1")); }
QString TUnit_ConnectIni::User() const { return connFile.value(kSection, QStringLiteral("us"), QStringLiteral("root")); }
QString TUnit_ConnectIni::Pass() const { return connFile.value(kSection, QStringLiteral("ps")); }
QString TUnit_ConnectIni::OnEk() const { return connFile.value(kSection, QStringLiteral("onek")); }
int TUnit_ConnectIni::Port() const { return connFile.intValue(kSection, QStringLiteral("pr"), 3306); }
int TUnit_ConnectIni::WebPort() const { return connFile.intValue(kSection, QStringLiteral("webprt"), 80); }
QString TUnit_ConnectIni::ReportUser() const { return connFile.value(kSection, QStringLiteral("rus")); }
QString TUnit_ConnectIni::ReportPass() const { return connFile.value(kSection, QStringLiteral("rps")); }
// The setters change memory only; call DosyaKaydet() afterwards to keep the values.
void TUnit_ConnectIni::setHost(const QString &v) { connFile.setValue(kSection, QStringLiteral("sv"), v); }
void TUnit_ConnectIni::setUser(const QString &v) { connFile.setValue(kSection, QStringLiteral("us"), v); }
void TUnit_ConnectIni::setPass(const QString &v) { connFile.setValue(kSection, QStringLiteral("ps"), v); }
void TUnit_ConnectIni::setOnEk(const QString &v) { connFile.setValue(kSection, QStringLiteral("onek"), v); }
void TUnit_ConnectIni::setPort(int v) { connFile.setInt(kSection, QStringLiteral("pr"), v); }
void TUnit_ConnectIni::setWebPort(int v) { connFile.setInt(kSection, QStringLiteral("webprt"), v); }
void TUnit_ConnectIni::setReportUser(const QString &v) { connFile.setValue(kSection, QStringLiteral("rus"), v); }
void TUnit_ConnectIni::setReportPass(const QString &v) { connFile.setValue(kSection, QStringLiteral("rps"), v); }
