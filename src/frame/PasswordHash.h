#pragma once

#include <QString>

// Stored user passwords (kullanici.Sifre). New and changed passwords are a salted PBKDF2-HMAC-SHA256
// digest computed here, so the password never travels to the server:
//     pbkdf2-sha256$<iterations>$<salt, base64>$<digest, base64>
// A stored value of 32 hexadecimal characters is the MD5 digest older installations wrote; it is
// still accepted. That, and a digest made with fewer iterations than the program makes now, is
// replaced by the new form at the user's next successful login.
namespace PasswordHash {

// PBKDF2-HMAC-SHA256 iterations of new digests (OWASP's figure for this function).
constexpr int Iterations = 600000;

// The stored form of a password (tests may ask for another iteration count).
QString make(const QString &password, int iterations = Iterations);
bool verify(const QString &password, const QString &stored);
// The MD5 digest of older installations.
bool isLegacy(const QString &stored);
// The stored form is weaker than what make() writes now (MD5, or fewer iterations).
bool needsRehash(const QString &stored);

// A random password of the given length from letters and digits (no look-alike characters).
QString generate(int length = 16);

} // namespace PasswordHash
