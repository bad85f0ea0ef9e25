#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QPair>
#include <QString>

#include "frame/GridQuery.h"

class TDataModul;

// Attached files of customers, sites, inspection reports and staff, kept in the company table
// cari_dosya. Content always travels as bound bytes.
namespace Documents {

// Owner kinds of the write-back question.
enum OwnerKind { Customer = 1, Site = 2, Staff = 3 };

// A new row (or a changed one, for an id above 0) through cari_dosya_iu together with its content,
// in one transaction: a row never stays without its bytes. Returns the row id. Throws DbError.
int saveRow(TDataModul &dm, int id, int dosyaTipi, int cariId, int tesisId, int perId, const QString &fileName,
            const QDateTime &when, const QByteArray &content);
// A new row holding a file: its name (without folders), the given time and its bytes, read before
// anything is written. Returns the row id. Throws DbError; a file that cannot be read is a DbError too.
int saveFile(TDataModul &dm, int dosyaTipi, int cariId, int tesisId, int perId, const QString &path, const QDateTime &when);
// The file's bytes into the row. Throws DbError; a file that cannot be read is a DbError too.
void storeContent(TDataModul &dm, int id, const QString &path);
void storeBytes(TDataModul &dm, int id, const QByteArray &bytes);
QByteArray content(TDataModul &dm, int id);
// The files of an owner (DosyaId, DosyaAdi, Tarih) of one file kind, newest first; owner ids of 0
// are not conditions except the customer's.
ListQuery listSource(int dosyaTipi, int cariId, int tesisId, int perId);
// The files of several kinds, each row with its kind's name (DosyaTuru).
ListQuery listSource(const QList<QPair<int, QString>> &kinds, int cariId, int tesisId, int perId);
// Deletes the row with its content.
void remove(TDataModul &dm, int id);

// The write-backs after an edit: the row itself with the new content and the time now, or a new
// row of the same owner and name (the old row stays as it was). saveAsNew returns the new id.
void overwrite(TDataModul &dm, int id, const QByteArray &bytes);
int saveAsNew(TDataModul &dm, int id, const QByteArray &bytes);

// A file name that can only name a file in the folder it is put in: no folder parts, no "..",
// Turkish letters plain, blanks as "_", never empty.
QString safeFileName(const QString &name);
// A title (a report's name) as such a file name: its "/" and "\\" become "_" instead of cutting it,
// so "Ciro 2025/2026" stays "Ciro_2025_2026".
QString fileNameFromTitle(const QString &title);
// Programs and scripts: never started from an attached file.
bool isExecutableKind(const QString &name);
// Spreadsheet, word-processor and presentation files (".xls", ".doc", ".ppt" and their newer forms).
bool isOfficeKind(const QString &name);

// The question asked when an opened file was changed.
QString changedQuestion(const QString &ownerName, int ownerKind, const QString &fileName);

} // namespace Documents
