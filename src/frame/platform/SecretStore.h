#pragma once

#include <QString>

#include <optional>

// Per-user protection of a value kept on this workstation (the remembered login password): AES-256-GCM
// with a random key in a file only this user can read, created on first use in the user's
// configuration folder. A protected value reads "vk1:" followed by base64 of nonce, tag and cipher.
namespace SecretStore {

QString protect(const QString &plain);
// The plain value, or nothing when the text is not a value protected with this user's key.
std::optional<QString> unprotect(const QString &stored);

// Folder of the key file; tests point it at a temporary folder.
void setKeyFolder(const QString &folder);

} // namespace SecretStore
