/*
 * Encrypts and decrypts a text with a key kept in a file of the user's. protect() makes the key
 * when there is none, draws a fresh nonce, and packs nonce, tag and cipher into one prefixed text;
 * unprotect() cuts that text apart in the same order and gives a value only when the tag matches.
 * On failure the first returns an empty string and the second nothing.
 */
#include "frame/platform/SecretStore.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>

#include <openssl/evp.h>
#include <openssl/rand.h>

#include "frame/platform/FileSystem.h"

namespace {

QString g_keyFolder;
// These sizes set the key length and where unprotect() cuts the stored bytes, so changing one
// makes values already stored unreadable.
constexpr int KeySize = 32;
constexpr int NonceSize = 12;
constexpr int TagSize = 16;
const char kPrefix[] = "vk1:";

QString keyFile()
{
    QString folder = g_keyFolder;
    if (folder.isEmpty())
        folder = QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation);
    return folder + QStringLiteral("/secret.key");
}

// The user's key; created (0600) when missing. Empty when it can be neither read nor made.
QByteArray userKey(bool create)
{
    const QString path = keyFile();
    bool ok = false;
    QByteArray key = FileSystem::readAll(path, &ok);
    if (ok && key.size() == KeySize)
        return key;
    // Opening a stored value never makes a key, since a new one could not decrypt it. A key file
    // of the wrong length counts as missing, and protect() then replaces it.
    if (!create)
        return {};
    key.resize(KeySize);
    if (RAND_bytes(reinterpret_cast<unsigned char *>(key.data()), KeySize) != 1)
        return {};
    FileSystem::ensureFolder(QFileInfo(path).absolutePath());
    if (!FileSystem::writeAtomically(path, key, true))
        return {};
    return key;
}

} // namespace

namespace SecretStore {

void setKeyFolder(const QString &folder) { g_keyFolder = folder; }

QString protect(const QString &plain)
{
    const QByteArray key = userKey(true);
    if (key.isEmpty())
        return QString(); // nothing is better than a readable password
    QByteArray nonce(NonceSize, Qt::Uninitialized);
    if (RAND_bytes(reinterpret_cast<unsigned char *>(nonce.data()), NonceSize) != 1)
        return QString(); // never encrypt under a nonce that may repeat
    const QByteArray in = plain.toUtf8();
    // GCM output is as long as its input; the extra bytes are spare room and truncate() drops
    // them.
    QByteArray out(in.size() + 16, Qt::Uninitialized);
    QByteArray tag(TagSize, Qt::Uninitialized);
    EVP_CIPHER_CTX *ctx = EVP_CIPHER_CTX_new();
    int len = 0, total = 0;
    // The nonce length must be set before the nonce is passed, so the cipher is chosen in one call
    // and key and nonce follow in another.
    bool ok = ctx && EVP_EncryptInit_ex(ctx, EVP_aes_256_gcm(), nullptr, nullptr, nullptr) == 1
        && EVP_CIPHER_CTX_ctrl(ctx, EVP_CTRL_GCM_SET_IVLEN, NonceSize, nullptr) == 1
        && EVP_EncryptInit_ex(ctx, nullptr, nullptr, reinterpret_cast<const unsigned char *>(key.constData()),
                              reinterpret_cast<const unsigned char *>(nonce.constData())) == 1
        && EVP_EncryptUpdate(ctx, reinterpret_cast<unsigned char *>(out.data()), &len,
                             reinterpret_cast<const unsigned char *>(in.constData()), int(in.size())) == 1;
    total = len;
    ok = ok && EVP_EncryptFinal_ex(ctx, reinterpret_cast<unsigned char *>(out.data()) + total, &len) == 1;
    total += len;
    // The tag exists only once EVP_EncryptFinal_ex() has run.
    ok = ok && EVP_CIPHER_CTX_ctrl(ctx, EVP_CTRL_GCM_GET_TAG, TagSize, tag.data()) == 1;
    EVP_CIPHER_CTX_free(ctx);
    if (!ok)
        return QString();
    out.truncate(total);
    // 8 ASCII characters give 12 + 16 + 8 = 36 bytes, 48 characters in base64 and 52 with the
    // prefix.
    return QLatin1String(kPrefix) + QString::fromLatin1((nonce + tag + out).toBase64());
}

std::optional<QString> unprotect(const QString &stored)
{
    if (!stored.startsWith(QLatin1String(kPrefix)))
        return std::nullopt;
    // sizeof counts the closing zero byte, so 5 - 1 = 4 characters are skipped.
    const QByteArray blob = QByteArray::fromBase64(stored.mid(int(sizeof(kPrefix)) - 1).toLatin1());
    // Exactly 28 bytes is what a protected empty text takes.
    if (blob.size() < NonceSize + TagSize)
        return std::nullopt;
    const QByteArray key = userKey(false);
    if (key.isEmpty())
        return std::nullopt;
    const QByteArray nonce = blob.left(NonceSize);
    QByteArray tag = blob.mid(NonceSize, TagSize);
    const QByteArray cipher = blob.mid(NonceSize + TagSize);
    QByteArray out(cipher.size() + 16, Qt::Uninitialized);
    EVP_CIPHER_CTX *ctx = EVP_CIPHER_CTX_new();
    int len = 0, total = 0;
    bool ok = ctx && EVP_DecryptInit_ex(ctx, EVP_aes_256_gcm(), nullptr, nullptr, nullptr) == 1
        && EVP_CIPHER_CTX_ctrl(ctx, EVP_CTRL_GCM_SET_IVLEN, NonceSize, nullptr) == 1
        && EVP_DecryptInit_ex(ctx, nullptr, nullptr, reinterpret_cast<const unsigned char *>(key.constData()),
                              reinterpret_cast<const unsigned char *>(nonce.constData())) == 1
        && EVP_DecryptUpdate(ctx, reinterpret_cast<unsigned char *>(out.data()), &len,
                             reinterpret_cast<const unsigned char *>(cipher.constData()), int(cipher.size())) == 1;
    total = len;
    // EVP_DecryptFinal_ex() compares the tag, so the tag must be set before it; until that call
    // succeeds the bytes in out are unverified and must not be used.
    ok = ok && EVP_CIPHER_CTX_ctrl(ctx, EVP_CTRL_GCM_SET_TAG, TagSize, tag.data()) == 1
        && EVP_DecryptFinal_ex(ctx, reinterpret_cast<unsigned char *>(out.data()) + total, &len) == 1;
    total += len;
    EVP_CIPHER_CTX_free(ctx);
    if (!ok)
        return std::nullopt;
    out.truncate(total);
    return QString::fromUtf8(out);
}

} // namespace SecretStore
