/*
 * Makes key pairs, signs bytes and sets up a public key through OpenSSL. A test calls make(),
 * passes publicPem() to installSigningKey() and signs its data with the same object. Copies of a
 * SigningKey share one key, freed with the last of them.
 */
#include "support/Signing.h"

#include <QFile>
#include <QString>

#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/rsa.h>

#include "frame/IniFile.h"

SigningKey SigningKey::make(int type)
{
    EVP_PKEY *raw = nullptr;
    std::unique_ptr<EVP_PKEY_CTX, decltype(&EVP_PKEY_CTX_free)> ctx(EVP_PKEY_CTX_new_id(type, nullptr), &EVP_PKEY_CTX_free);
    EVP_PKEY_keygen_init(ctx.get());
    if (type == EVP_PKEY_RSA)
        EVP_PKEY_CTX_set_rsa_keygen_bits(ctx.get(), 2048);
    EVP_PKEY_keygen(ctx.get(), &raw);
    return SigningKey{std::shared_ptr<EVP_PKEY>(raw, &EVP_PKEY_free)};
}

QByteArray SigningKey::publicPem() const
{
    std::unique_ptr<BIO, decltype(&BIO_free)> bio(BIO_new(BIO_s_mem()), &BIO_free);
    PEM_write_bio_PUBKEY(bio.get(), pkey.get());
    char *data = nullptr;
    // data points into memory the BIO owns, so the return copies it before the BIO is freed.
    const long n = BIO_get_mem_data(bio.get(), &data);
    return QByteArray(data, int(n));
}

QByteArray SigningKey::sign(const QByteArray &data) const
{
    std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> ctx(EVP_MD_CTX_new(), &EVP_MD_CTX_free);
    const bool edwards = EVP_PKEY_get_base_id(pkey.get()) == EVP_PKEY_ED25519;
    // Ed25519 does its own hashing and OpenSSL rejects a digest for it, hence the null.
    EVP_DigestSignInit(ctx.get(), nullptr, edwards ? nullptr : EVP_sha256(), nullptr, pkey.get());
    size_t length = 0;
    const auto *bytes = reinterpret_cast<const unsigned char *>(data.constData());
    // With no output buffer this call only reports the size needed: 64 bytes for Ed25519, 256 for
    // RSA with 2048 bits.
    EVP_DigestSign(ctx.get(), nullptr, &length, bytes, size_t(data.size()));
    QByteArray signature(qsizetype(length), '\0');
    EVP_DigestSign(ctx.get(), reinterpret_cast<unsigned char *>(signature.data()), &length, bytes, size_t(data.size()));
    // The second call stores the actual length, which may be below the reported maximum.
    signature.resize(qsizetype(length));
    return signature;
}

void installSigningKey(const QString &programFolder, const QByteArray &publicPem, const QString &name)
{
    // "P" and "P/" both become "P/", so names can simply be appended.
    const QString folder = programFolder.endsWith(u'/') ? programFolder : programFolder + u'/';
    QFile f(folder + name);
    if (f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        f.write(publicPem);
    IniFile ini;
    ini.load(folder + QStringLiteral("Ayarlar.ini"));
    ini.setValue(QStringLiteral("Imza"), QStringLiteral("AcikAnahtar"), name);
    ini.save(folder + QStringLiteral("Ayarlar.ini"));
}
