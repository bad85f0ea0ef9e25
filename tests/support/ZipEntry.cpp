/*
 * Reads one member of a ZIP archive into memory, going through the central directory to its local
 * header and unpacking the data with zlib. Every failure gives an empty array, the same as an
 * empty member.
 */
#include "support/ZipEntry.h"

#include <QFile>
#include <QtEndian>

#include <zlib.h>

namespace {
// The caller checks that the bytes exist; any alignment is fine.
quint32 u32(const QByteArray &b, qsizetype at)
{
    return qFromLittleEndian<quint32>(b.constData() + at);
}
quint16 u16(const QByteArray &b, qsizetype at)
{
    return qFromLittleEndian<quint16>(b.constData() + at);
}
} // namespace

QByteArray readZipEntry(const QString &zipPath, const QString &member)
{
    QFile f(zipPath);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    const QByteArray zip = f.readAll();
    // The central directory lists every member with its sizes and where its local header is.
    const qsizetype end = zip.lastIndexOf(QByteArray("PK\x05\x06", 4));
    // 22 is the length of the end record without its comment.
    if (end < 0 || end + 22 > zip.size())
        return {};
    qsizetype at = u32(zip, end + 16);
    const int count = u16(zip, end + 10);
    for (int i = 0; i < count && at + 46 <= zip.size(); ++i) {
        const int method = u16(zip, at + 10);
        const quint32 packed = u32(zip, at + 20), size = u32(zip, at + 24);
        const int nameLength = u16(zip, at + 28), extra = u16(zip, at + 30), comment = u16(zip, at + 32);
        const quint32 local = u32(zip, at + 42);
        const QByteArray name = zip.mid(at + 46, nameLength);
        // Moves on before the name is compared, so that continue lands on the next entry.
        at += 46 + nameLength + extra + comment;
        if (QString::fromUtf8(name) != member)
            continue;
        // The local header's name and extra lengths are used because its extra field can differ
        // from the directory's.
        const qsizetype data = local + 30 + u16(zip, local + 26) + u16(zip, local + 28);
        const QByteArray raw = zip.mid(data, packed);
        if (method == 0)
            return raw;
        QByteArray out(qsizetype(size), Qt::Uninitialized);
        z_stream s{};
        s.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(raw.constData()));
        s.avail_in = uInt(raw.size());
        s.next_out = reinterpret_cast<Bytef *>(out.data());
        s.avail_out = uInt(out.size());
        // Negative window bits mean raw deflate data without a zlib header, as ZIP stores it.
        if (inflateInit2(&s, -MAX_WBITS) != Z_OK)
            return {};
        const int rc = inflate(&s, Z_FINISH);
        inflateEnd(&s);
        // Data that is cut off or larger than the stated size does not reach the stream's end.
        return rc == Z_STREAM_END ? out : QByteArray();
    }
    return {};
}
