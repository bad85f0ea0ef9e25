#pragma once

#include <QByteArray>
#include <QString>

// Reads one member of a zip file (XLSX, ODT) so tests can check what an export wrote.
// An empty result when the file or the member is missing.
QByteArray readZipEntry(const QString &zipPath, const QString &member);
