#pragma once

#include <QByteArray>

#include <memory>

typedef struct evp_pkey_st EVP_PKEY;

// Keys and detached signatures made in a test, as the maker would sign a program.
struct SigningKey
{
    // A new key: EVP_PKEY_ED25519 or EVP_PKEY_RSA (2048 bits).
    static SigningKey make(int type);
    // The public key as PEM, as it is set up for an installation.
    QByteArray publicPem() const;
    // The raw signature of the bytes (Ed25519; RSA over SHA-256).
    QByteArray sign(const QByteArray &data) const;

    std::shared_ptr<EVP_PKEY> pkey;
};

// Writes the key's PEM into P/<name> and names it in P/Ayarlar.ini [Imza] AcikAnahtar.
void installSigningKey(const QString &programFolder, const QByteArray &publicPem, const QString &name = QStringLiteral("imza.pem"));
