/*
 * Checks a program file against a detached signature and the installation's public key, using
 * OpenSSL. verifyProgram() finds and reads the three files and hands their bytes to verify(),
 * which does the cryptographic work without touching the disk. An empty optional means success
 * throughout; a string is the reason for refusal.
 */
#include "frame/CodeSignature.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <openssl/evp.h>
#include <openssl/pem.h>

#include <memory>

#include "frame/IniFile.h"
#include "frame/platform/ProgramFolder.h"

namespace CodeSignature {

namespace {

// Files larger than this are not programs we expect (and are not read into memory).
constexpr qint64 MaxProgramSize = 512LL * 1024 * 1024;

// The size is tested before reading, so an oversized file never reaches memory; one of exactly the
// limit is accepted. An empty file gives an empty array, which differs from the nullopt of a
// failure.
std::optional<QByteArray> readFile(const QString &path, qint64 limit)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly) || f.size() > limit)
        return std::nullopt;
    return f.readAll();
}

} // namespace

// The settings are read anew on each call, so a changed key path takes effect without a restart.
QString publicKeyFile()
{
    IniFile ini;
    ini.load(ProgramFolder::path() + QStringLiteral("Ayarlar.ini"));
    const QString name = ini.value(QStringLiteral("Imza"), QStringLiteral("AcikAnahtar")).trimmed();
    if (name.isEmpty())
        return QString();
    return QDir::isAbsolutePath(name) ? name : ProgramFolder::path() + name;
}

QString signatureFile(const QString &program)
{
    return program + QStringLiteral(".sig");
}

std::optional<QString> verify(const QByteArray &data, const QByteArray &signature, const QByteArray &publicKeyPem)
{
    // The BIO reads straight from publicKeyPem without copying it, so the array must outlive it.
    // The unique_ptrs release the OpenSSL objects on every early return.
    std::unique_ptr<BIO, decltype(&BIO_free)> bio(BIO_new_mem_buf(publicKeyPem.constData(), int(publicKeyPem.size())), &BIO_free);
    if (!bio)
        return QStringLiteral("açık anahtar okunamadı");
    std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)> key(PEM_read_bio_PUBKEY(bio.get(), nullptr, nullptr, nullptr),
                                                             &EVP_PKEY_free);
    if (!key)
        return QStringLiteral("açık anahtar okunamadı");
    std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> ctx(EVP_MD_CTX_new(), &EVP_MD_CTX_free);
    if (!ctx)
        return QStringLiteral("imza denetlenemedi");
    // Ed25519 signs the message itself; the other kinds sign its SHA-256 digest.
    const bool edwards = EVP_PKEY_get_base_id(key.get()) == EVP_PKEY_ED25519;
    // Ed25519 requires a null digest here; passing SHA-256 would make the initialisation fail.
    if (EVP_DigestVerifyInit(ctx.get(), nullptr, edwards ? nullptr : EVP_sha256(), nullptr, key.get()) != 1)
        return QStringLiteral("imza denetlenemedi");
    // The one-shot call is needed because Ed25519 cannot take its message in pieces through the
    // update functions.
    const int ok = EVP_DigestVerify(ctx.get(), reinterpret_cast<const unsigned char *>(signature.constData()),
                                    size_t(signature.size()), reinterpret_cast<const unsigned char *>(data.constData()),
                                    size_t(data.size()));
    // Only 1 means a match. A mismatch gives 0 and other errors may be negative, so testing for
    // non-zero would accept some failures.
    if (ok != 1)
        return QStringLiteral("imza doğrulanamadı");
    return std::nullopt;
}

// Stops at the first obstacle, in the order key setting, key file, signature file, program. The
// small files come first, so a missing signature is reported without reading a large program.
std::optional<QString> verifyProgram(const QString &program)
{
    const QString keyFile = publicKeyFile();
    if (keyFile.isEmpty())
        return QStringLiteral("İmza denetimi için açık anahtar ayarlanmamış (Ayarlar.ini [Imza] AcikAnahtar).");
    const std::optional<QByteArray> key = readFile(keyFile, 64 * 1024);
    if (!key)
        return QStringLiteral("Açık anahtar dosyası okunamadı: ") + keyFile;
    const std::optional<QByteArray> signature = readFile(signatureFile(program), 64 * 1024);
    if (!signature)
        return QStringLiteral("İmza dosyası bulunamadı: ") + signatureFile(program);
    const std::optional<QByteArray> data = readFile(program, MaxProgramSize);
    if (!data)
        return QStringLiteral("Program dosyası okunamadı: ") + program;
    // The two-argument arg() fills both places at once, so a "%2" inside the file name is not
    // replaced by the reason.
    if (const std::optional<QString> why = verify(*data, *signature, *key))
        return QStringLiteral("%1 dosyasının imzası geçersiz (%2).").arg(QFileInfo(program).fileName(), *why);
    return std::nullopt;
}

} // namespace CodeSignature
