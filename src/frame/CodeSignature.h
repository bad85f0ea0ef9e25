#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

// Programs that the firm's workstations receive from outside (the remote-support tool, updates)
// run only when they carry a detached signature that verifies against the public key of the
// installation. The signature file sits beside the program with the ending ".sig" and holds the raw
// signature over the program's bytes: Ed25519, or RSA / ECDSA over SHA-256.
namespace CodeSignature {

// The public key's file (PEM) from Ayarlar.ini [Imza] AcikAnahtar; a relative name is taken from the
// program folder. Empty when not set.
QString publicKeyFile();

// The detached signature file of a program: the program's path + ".sig".
QString signatureFile(const QString &program);

// Nothing when the signature of the bytes verifies against the PEM public key; otherwise why not.
std::optional<QString> verify(const QByteArray &data, const QByteArray &signature, const QByteArray &publicKeyPem);

// Nothing when the program's file, its ".sig" file and the installation's public key all exist and
// the signature verifies; otherwise the reason in Turkish, for the user.
std::optional<QString> verifyProgram(const QString &program);

} // namespace CodeSignature
