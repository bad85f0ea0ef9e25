/*
 * Reads and writes whole files and creates folders. A write goes to a temporary file first and
 * reaches its target name only after every step before has succeeded.
 */
#include "frame/platform/FileSystem.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>

#include <cstdio>

namespace FileSystem {

bool writeAtomically(const QString &path, const QByteArray &content, bool ownerOnly)
{
    const QFileInfo target(path);
    // QTemporaryFile creates its file with mode 0600, so a secret never sits readable by others.
    QTemporaryFile tmp(target.absolutePath() + QLatin1String("/.") + target.fileName() + QLatin1String(".XXXXXX"));
    // Until the rename has succeeded, each early return deletes the temporary file, so a failed
    // write leaves the target untouched and no remains beside it.
    tmp.setAutoRemove(true);
    if (!tmp.open())
        return false;
    // flush() pushes Qt's buffer out, so a full disk shows here and not after the old file has
    // been replaced.
    if (tmp.write(content) != content.size() || !tmp.flush())
        return false;
    const QFileDevice::Permissions perms = ownerOnly
        ? (QFileDevice::ReadOwner | QFileDevice::WriteOwner)
        : (QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther);
    if (!tmp.setPermissions(perms))
        return false;
    tmp.close();
    // rename(2) replaces the target in one step; QFile::rename refuses to overwrite.
    if (std::rename(QFile::encodeName(tmp.fileName()).constData(), QFile::encodeName(target.absoluteFilePath()).constData()) != 0)
        return false;
    tmp.setAutoRemove(false);
    return true;
}

QByteArray readAll(const QString &path, bool *ok)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) {
        if (ok)
            *ok = false;
        return {};
    }
    if (ok)
        *ok = true;
    return f.readAll();
}

bool ensureFolder(const QString &path)
{
    return QDir().mkpath(path);
}

} // namespace FileSystem
