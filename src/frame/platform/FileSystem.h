#pragma once

#include <QByteArray>
#include <QString>

// File operations that the rest of the program must not do by hand.
namespace FileSystem {

// Writes the whole content to a temporary file beside the target and renames it over the target,
// so readers see either the old or the new file, never a half-written one. With ownerOnly the file
// is readable and writable by its owner only (mode 0600) from its first byte on.
bool writeAtomically(const QString &path, const QByteArray &content, bool ownerOnly);

// Reads a whole file; ok (when given) tells whether it could be read.
QByteArray readAll(const QString &path, bool *ok = nullptr);

// Creates a folder with its parents; true when it exists afterwards.
bool ensureFolder(const QString &path);

} // namespace FileSystem
