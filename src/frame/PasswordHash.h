#pragma once

#include <QString>

// Stored user passwords (kullanici.Sifre). New and changed passwords are a salted PBKDF2-HMAC-SHA256
// digest computed here, so the password never travels to the server:
//     pbkdf2-sha256$<iterations>$<salt, base64>$<digest, base64>
// A stored value of 32 hexadecimal characters is the MD5 digest older installations wrote; it is
// still accepted and should be replaced by the new form after a successful login.
namespace PasswordHash {

constexpr int Iterations = 120000;

QString make(const QString &password);
bool verify(const QString &password, const QString &stored);
bool isLegacy(const QString &stored);

// A random password of the given length from letters and digits (no look-alike characters).
QString generate(int length = 16);

} // namespace PasswordHash
