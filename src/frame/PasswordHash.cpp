/*
 * Makes and checks password hashes, each stored as one text with four parts divided by "$":
 * scheme, iteration count, salt and digest. verify() derives the digest again with the count and
 * salt found in the text, so existing hashes still match after the default count changes, and
 * needsRehash() tells which ones should be renewed. Plain MD5 digests are recognised by their
 * shape and take a path of their own.
 */
#include "frame/PasswordHash.h"

#include <QCryptographicHash>
#include <QRandomGenerator>
#include <QRegularExpression>

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>

namespace {

QByteArray pbkdf2(const QByteArray &password, const QByteArray &salt, int iterations)
{
    QByteArray out(32, Qt::Uninitialized);
    // A failed derivation gives an empty array, which cannot equal the non-empty digest that
    // verify() requires.
    if (PKCS5_PBKDF2_HMAC(password.constData(), int(password.size()),
                          reinterpret_cast<const unsigned char *>(salt.constData()), int(salt.size()),
                          iterations, EVP_sha256(), int(out.size()),
                          reinterpret_cast<unsigned char *>(out.data())) != 1)
        return {};
    return out;
}

bool equalConstantTime(const QByteArray &a, const QByteArray &b)
{
    // Sizes are compared first because CRYPTO_memcmp reads the same number of bytes from both. Its
    // running time does not show where the first difference lies.
    return a.size() == b.size() && CRYPTO_memcmp(a.constData(), b.constData(), size_t(a.size())) == 0;
}

} // namespace

namespace PasswordHash {

QString make(const QString &password, int iterations)
{
    QByteArray salt(16, Qt::Uninitialized);
    // If OpenSSL gives no random bytes, the salt is filled from the system generator instead.
    if (RAND_bytes(reinterpret_cast<unsigned char *>(salt.data()), int(salt.size())) != 1) {
        for (char &c : salt)
            c = char(QRandomGenerator::system()->bounded(256));
    }
    const QByteArray digest = pbkdf2(password.toUtf8(), salt, iterations);
    // Base64 contains no "$", so splitting the text gives exactly four parts again.
    return QStringLiteral("pbkdf2-sha256$%1$%2$%3")
        .arg(iterations)
        .arg(QString::fromLatin1(salt.toBase64()), QString::fromLatin1(digest.toBase64()));
}

bool isLegacy(const QString &stored)
{
    static const QRegularExpression md5(QStringLiteral("^[0-9A-Fa-f]{32}$"));
    return md5.match(stored.trimmed()).hasMatch();
}

bool needsRehash(const QString &stored)
{
    if (isLegacy(stored))
        return true;
    const QStringList parts = stored.split(u'$');
    // An unreadable count converts to 0 and so also asks for a new hash.
    return parts.size() == 4 && parts[0] == QLatin1String("pbkdf2-sha256") && parts[1].toInt() < Iterations;
}

bool verify(const QString &password, const QString &stored)
{
    if (isLegacy(stored)) {
        const QByteArray mine = QCryptographicHash::hash(password.toUtf8(), QCryptographicHash::Md5).toHex();
        // toHex() writes lower case, so the stored digest is brought to that form first.
        return equalConstantTime(mine, stored.trimmed().toLower().toLatin1());
    }
    const QStringList parts = stored.split(u'$');
    if (parts.size() != 4 || parts[0] != QLatin1String("pbkdf2-sha256"))
        return false;
    bool ok = false;
    const int iterations = parts[1].toInt(&ok);
    // The upper limit keeps a damaged count from blocking the login with an endless calculation.
    if (!ok || iterations < 1 || iterations > 10000000)
        return false;
    const QByteArray salt = QByteArray::fromBase64(parts[2].toLatin1());
    const QByteArray expected = QByteArray::fromBase64(parts[3].toLatin1());
    // Without this test, an empty stored digest would equal the empty result of a failed
    // derivation.
    if (salt.isEmpty() || expected.isEmpty())
        return false;
    return equalConstantTime(pbkdf2(password.toUtf8(), salt, iterations), expected);
}

QString generate(int length)
{
    // Characters easily mistaken for one another, such as l, I, 1, O and 0, are left out. The size
    // is reduced by one for the terminating null.
    static const char alphabet[] = "abcdefghjkmnpqrstuvwxyzABCDEFGHJKLMNPQRSTUVWXYZ23456789";
    const int n = int(sizeof(alphabet)) - 1;
    QString out;
    for (int i = 0; i < length; ++i)
        out += QLatin1Char(alphabet[QRandomGenerator::system()->bounded(n)]);
    return out;
}

} // namespace PasswordHash
